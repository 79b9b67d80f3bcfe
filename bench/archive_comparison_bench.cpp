// The system compared with the archive: 5,000 draws against the integral
// system of 55 numbers (3,478,761 columns). The columns are read once into
// the subset-count kernel, so the run grows with columns + draws, never with
// their product; also with the counts kept between runs, cold and warm.
// Reports "x_floor", its time over the enumeration floor of the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "analysis/archive_comparison.h"
#include "enumeration_floor.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

struct Setup {
  ColumnMatrix store;
  kvt::testing::TempHome folder;
  std::filesystem::path archive = folder / "archivio2.cna";
  Setup() {
    store.Allocate(kFullStoreCapacity);
    bench::EnumerateIntoStore(store);
    std::ofstream f(archive, std::ios::binary);
    std::mt19937 rng(7);
    for (int i = 0; i < 5000; ++i) {
      std::uint64_t mask = 0;
      while (__builtin_popcountll(mask) < 5) mask |= 1ull << (1 + rng() % 55);
      char line[40];
      int k = 0, n[5];
      for (int x = 1; x <= 55; ++x)
        if (mask & (1ull << x)) n[k++] = x;
      std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    %02d-%02d-%04d\r\n", n[0], n[1], n[2], n[3], n[4],
                    1 + i % 28, 1 + i % 12, 1990 + i / 200);
      f << line;
    }
  }
};

Setup& TheSetup() {
  static Setup s;
  return s;
}

void BM_CompareSystemWithArchive(benchmark::State& state) {
  Setup& s = TheSetup();
  ComparisonInput in;
  in.store = &s.store;
  in.stored = in.total = 3478761;
  in.archiveFile = s.archive;
  in.drawCount = 5000;
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(CompareSystemWithArchive(in, stop));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  state.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_CompareSystemWithArchive)->Unit(benchmark::kMillisecond);

// The same with the store's counts kept between runs, as the window runs
// it: cold (counted afresh) and warm (kept).
void BM_CompareSystemWithArchiveKept(benchmark::State& state) {
  Setup& s = TheSetup();
  const bool warm = state.range(0) == 1;
  KeptSubsetCounts kept;
  ComparisonInput in;
  in.store = &s.store;
  in.stored = in.total = 3478761;
  in.archiveFile = s.archive;
  in.drawCount = 5000;
  in.kept = &kept;
  std::atomic<bool> stop{false};
  if (warm) benchmark::DoNotOptimize(CompareSystemWithArchive(in, stop));
  std::vector<double> times;
  for (auto _ : state) {
    if (!warm) kept.Drop();
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(CompareSystemWithArchive(in, stop));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  state.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_CompareSystemWithArchiveKept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
