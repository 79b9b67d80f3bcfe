// The pair-delay statistics panel reruns on every pair chosen: the pair
// delays of 5,000 draws (the draw where each pair of numbers last came out
// is kept, so one step per pair of a draw) and the statistics of 1,200
// values, in memory and through the working archive file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "random_archive.h"
#include "conditions/editors/pair_delay_statistics.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

void BM_DrawPairDelays5000(benchmark::State& st) {
  const std::vector<DrawNumbers> draws = bench::RandomDraws(5000, 11);
  for (auto _ : st) {
    auto delays = DrawPairDelays(draws);
    benchmark::DoNotOptimize(delays.data());
  }
}
BENCHMARK(BM_DrawPairDelays5000)->Unit(benchmark::kMicrosecond);

// The whole pass of the panel: 5,001 lines read (the first skipped), the
// delays, the statistics of 1,200 values and the newest draw's delays.
void BM_PairDelayStatisticsPass(benchmark::State& st) {
  const kvt::testing::TempHome folder;
  const auto path = folder / "archivio2.cna";
  bench::WriteRandomArchive(path, 5001, 11);
  for (auto _ : st) {
    auto pass = ComputePairDelayStatistics(path, 5001, static_cast<int>(st.range(0)));
    benchmark::DoNotOptimize(pass.values.data());
  }
}
BENCHMARK(BM_PairDelayStatisticsPass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
