// The ambata delay-sum statistics: 10,001 archive lines (the first passed
// over), the delays of each draw taken from the draw in which each number
// last came out, and the statistics of the 211 values.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "random_archive.h"
#include "conditions/editors/ambata_delay_sum.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

void BM_AmbataDelayStatistics10000(benchmark::State& st) {
  const kvt::testing::TempHome folder;
  const auto path = folder / "archivio2.cna";
  bench::WriteRandomArchive(path, 10001, 7);
  for (auto _ : st) {
    AmbataDelayStatistics r;
    benchmark::DoNotOptimize(ComputeAmbataDelayStatistics(path, 10001, r));
    benchmark::DoNotOptimize(r.values.data());
  }
}
BENCHMARK(BM_AmbataDelayStatistics10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
