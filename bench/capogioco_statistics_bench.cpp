// The combinations of a capogioco and the file of every combination of a
// size over 10,000 draws. The quintuple file (3,478,761 lines) is measured
// against the floor of writing the same bytes to the same disk in the same
// run: the counting should cost little beside the writing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/safe_file.h"
#include "statistics/capogioco_statistics.h"
#include "timing.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

std::vector<StatDraw> Draws(int count) {
  std::mt19937 rng(5);
  std::vector<StatDraw> draws;
  std::vector<int> pool(55);
  for (int i = 0; i < count; ++i) {
    for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
    std::shuffle(pool.begin(), pool.begin() + 55, rng);
    std::sort(pool.begin(), pool.begin() + 5);
    StatDraw d;
    std::copy(pool.begin(), pool.begin() + 5, d.numbers.begin());
    draws.push_back(d);
  }
  return draws;
}

void BM_QuintuplesOfACapogioco10000(benchmark::State& st) {
  const auto draws = Draws(10000);
  for (auto _ : st) {
    const DrawTable table = CollectCapogiocoDraws(draws, 7);
    benchmark::DoNotOptimize(ListCapogiocoCinquine(10000, 7, table).data());
  }
}
BENCHMARK(BM_QuintuplesOfACapogioco10000)->Unit(benchmark::kMillisecond);

void BM_QuadruplesOfACapogioco10000(benchmark::State& st) {
  const auto draws = Draws(10000);
  for (auto _ : st) {
    const DrawTable table = CollectCapogiocoDraws(draws, 7);
    benchmark::DoNotOptimize(ListCapogiocoQuaterne(10000, 7, table).data());
  }
}
BENCHMARK(BM_QuadruplesOfACapogioco10000)->Unit(benchmark::kMillisecond);

// Every quintuple to text; the counter "ratio_to_write_floor" is the save's
// time over the time of writing its bytes alone.
void BM_QuintupleFile10000(benchmark::State& st) {
  const auto draws = Draws(10000);
  const kvt::testing::TempHome dir;
  const auto file = dir / "cinquine.txt";
  std::vector<double> saves, floors;
  for (auto _ : st) {
    auto t0 = bench::Clock::now();
    const CombinationStatsRun run = WriteAllCombinationStats(file, 5, false, draws, 10000);
    saves.push_back(bench::Milliseconds(bench::Clock::now() - t0));
    benchmark::DoNotOptimize(run.linesWritten);
    st.PauseTiming();
    const std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file)), 'x');
    t0 = bench::Clock::now();
    {
      ReplacingFile raw(dir / "floor.txt");
      for (std::size_t at = 0; at < bytes.size(); at += 1u << 20)
        raw.Write(std::string_view(bytes).substr(at, 1u << 20));
      if (raw.Commit() != WriteResult::Ok) st.SkipWithError("floor file not written");
    }
    floors.push_back(bench::Milliseconds(bench::Clock::now() - t0));
    st.ResumeTiming();
  }
  st.counters["lines"] = 3478761;
  st.counters["ratio_to_write_floor"] = bench::Median(saves) / std::max(1e-9, bench::Median(floors));
}
BENCHMARK(BM_QuintupleFile10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kvt
