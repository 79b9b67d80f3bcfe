// The ambata delay-sum statistics: 10,001 archive lines (the first passed
// over), the delays of each draw taken from the draw in which each number
// last came out, and the statistics of the 211 values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "conditions/editors/ambata_delay_sum.h"

namespace kvt {
namespace {

void BM_AmbataDelayStatistics10000(benchmark::State& st) {
  const auto path = std::filesystem::temp_directory_path() / "kvt_bench_ambata.cna";
  {
    std::mt19937 rng(7);
    std::vector<int> pool(55);
    std::ofstream f(path, std::ios::binary);
    for (int i = 0; i < 10001; ++i) {
      for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
      std::shuffle(pool.begin(), pool.end(), rng);
      std::sort(pool.begin(), pool.begin() + 5);
      char line[64];
      std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    01-01-2020\r\n", pool[0], pool[1], pool[2],
                    pool[3], pool[4]);
      f << line;
    }
  }
  for (auto _ : st) {
    AmbataDelayStatistics r;
    benchmark::DoNotOptimize(ComputeAmbataDelayStatistics(path, 10001, r));
    benchmark::DoNotOptimize(r.values.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_AmbataDelayStatistics10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
