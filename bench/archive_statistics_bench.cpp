// The statistics windows over a long working archive: every pair, the
// triples of one number and the 55 numbers over 20,000 draws (counted per
// draw: the ten pairs and ten triples each draw holds), the cycles and the
// play on delays over the whole range.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "statistics/combination_statistics.h"
#include "statistics/cycle_frequency.h"
#include "statistics/delay_play.h"

namespace kvt {
namespace {

std::vector<StatDraw> Draws(int count) {
  std::mt19937 rng(3);
  std::vector<StatDraw> draws;
  std::vector<int> pool(55);
  for (int i = 0; i < count; ++i) {
    for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    std::sort(pool.begin(), pool.begin() + 5);
    StatDraw d;
    std::copy(pool.begin(), pool.begin() + 5, d.numbers.begin());
    draws.push_back(d);
  }
  return draws;
}

void BM_AllPairs20000(benchmark::State& st) {
  const auto draws = Draws(20000);
  for (auto _ : st) benchmark::DoNotOptimize(ComputePairStatistics(draws, 20000, 0).data());
}
BENCHMARK(BM_AllPairs20000)->Unit(benchmark::kMillisecond);

void BM_TriplesOfOneNumber20000(benchmark::State& st) {
  const auto draws = Draws(20000);
  for (auto _ : st) benchmark::DoNotOptimize(ComputeTripleStatistics(draws, 20000, 7).data());
}
BENCHMARK(BM_TriplesOfOneNumber20000)->Unit(benchmark::kMillisecond);

void BM_Numbers20000(benchmark::State& st) {
  const auto draws = Draws(20000);
  for (auto _ : st) benchmark::DoNotOptimize(ComputeNumberStatistics(draws, 20000).data());
}
BENCHMARK(BM_Numbers20000)->Unit(benchmark::kMillisecond);

void BM_Cycles12999(benchmark::State& st) {
  const auto draws = Draws(12999);
  for (auto _ : st) benchmark::DoNotOptimize(ComputeCycleFrequency(draws, 11, CycleMode::Hot).data());
}
BENCHMARK(BM_Cycles12999)->Unit(benchmark::kMillisecond);

void BM_DelayPlay12000N30(benchmark::State& st) {
  const auto draws = Draws(12000);
  for (auto _ : st) benchmark::DoNotOptimize(EvaluateDelayPlay(draws, {1, 12000}, 30).counts.data());
}
BENCHMARK(BM_DelayPlay12000N30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
