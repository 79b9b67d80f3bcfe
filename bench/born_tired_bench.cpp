// The born-tired statistics over a long working archive: the 37 families of
// 20,000 draws counted in one pass, the evaluator once per draw; and the
// whole computation from the archive file (read through its checks) to the
// rows of the listing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "conditions/assistants/born_tired_statistics.h"
#include "random_archive.h"
#include "statistics/statistics_draws.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

std::vector<StatDraw> Draws(int count) {
  std::vector<StatDraw> draws;
  for (const auto& d : bench::RandomDraws(count, 5)) {
    StatDraw s;
    for (std::size_t k = 0; k < 5; ++k) s.numbers[k] = d[k];
    draws.push_back(s);
  }
  return draws;
}

void BM_BornTiredCount37Families20000(benchmark::State& st) {
  const auto draws = Draws(20000);
  const ColumnEvaluator evaluator{ConditionInputs()};
  for (auto _ : st) benchmark::DoNotOptimize(CountArchiveFamilyValues(draws, 20000, evaluator)->outs(1, 2));
}
BENCHMARK(BM_BornTiredCount37Families20000)->Unit(benchmark::kMillisecond);

void BM_BornTiredWholeComputation20000(benchmark::State& st) {
  const kvt::testing::TempHome dir;
  BornTiredInput in;
  in.archive = dir / "archivio2.cna";
  in.archiveDrawCount = 20000;
  bench::WriteRandomArchive(in.archive, 20000, 5);
  // Every value present in a large system.
  for (int kind = 1; kind <= kBornTiredLastKind; ++kind)
    for (int v = 0; v <= 5; ++v) in.systemCounts(kind, v) = IsBornTiredKind(kind) ? 1000 * (kind + v) : 0;
  for (auto _ : st) benchmark::DoNotOptimize(ComputeBornTiredStatistics(in).rows.size());
}
BENCHMARK(BM_BornTiredWholeComputation20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
