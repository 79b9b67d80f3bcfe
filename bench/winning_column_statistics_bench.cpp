// The winning-column statistics of the various-delays editor: 6,000 archive
// lines (the first 1,000 passed over), the per-number counts, gaps and
// delays, and the six sums of each of 5,000 columns.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "random_archive.h"
#include "conditions/editors/number_stat_ranges.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

void BM_WinningColumnStatistics5000(benchmark::State& st) {
  const kvt::testing::TempHome folder;
  const auto path = folder / "archivio2.cna";
  bench::WriteRandomArchive(path, 6000, 5);
  for (auto _ : st) {
    auto s = ComputeWinningColumnStatistics(path, 6000);
    benchmark::DoNotOptimize(s.rows.data());
  }
}
BENCHMARK(BM_WinningColumnStatistics5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
