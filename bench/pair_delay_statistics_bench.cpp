// The pair-delay statistics panel reruns on every pair chosen: the pair
// delays of 5,000 draws (the draw where each pair of numbers last came out
// is kept, so one step per pair of a draw) and the statistics of 1,200
// values, in memory and through the working archive file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "conditions/editors/pair_delay_statistics.h"

namespace kvt {
namespace {

std::vector<DrawNumbers> RandomDraws(int count) {
  std::mt19937 rng(11);
  std::vector<DrawNumbers> draws;
  std::vector<int> pool(55);
  for (int i = 0; i < count; ++i) {
    for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    std::sort(pool.begin(), pool.begin() + 5);
    DrawNumbers d{};
    for (std::size_t k = 0; k < 5; ++k) d[k] = static_cast<std::uint8_t>(pool[k]);
    draws.push_back(d);
  }
  return draws;
}

void BM_DrawPairDelays5000(benchmark::State& st) {
  const auto draws = RandomDraws(5000);
  for (auto _ : st) {
    auto delays = DrawPairDelays(draws);
    benchmark::DoNotOptimize(delays.data());
  }
}
BENCHMARK(BM_DrawPairDelays5000)->Unit(benchmark::kMicrosecond);

// The whole pass of the panel: 5,001 lines read (the first skipped), the
// delays, the statistics of 1,200 values and the newest draw's delays.
void BM_PairDelayStatisticsPass(benchmark::State& st) {
  const auto path = std::filesystem::temp_directory_path() / "kvt_bench_pair_delays.cna";
  {
    std::ofstream f(path, std::ios::binary);
    for (const DrawNumbers& d : RandomDraws(5001)) {
      char line[64];
      std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    01-01-2020\r\n", d[0], d[1], d[2], d[3], d[4]);
      f << line;
    }
  }
  for (auto _ : st) {
    auto pass = ComputePairDelayStatistics(path, 5001, static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(pass.values.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PairDelayStatisticsPass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
