// The statistics panel of "Condizioni uno:" recomputes for every row the
// pointer enters: one row's values over 20,000 draws of the working archive
// (parsed once while the file stays as it is), and the first pass that
// parses the file as well.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "conditions/editors/overview_conditions.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

struct OverviewArchive {
  kvt::testing::TempHome folder;
  ProgramState state;
  OverviewConditions overview;
  std::filesystem::path home = folder.path();

  explicit OverviewArchive(int draws) {
    FillStartupTables(state.tables);
    state.home = home;
    std::filesystem::create_directories(home / "zemo");
    for (int n : {3, 8, 9, 20, 33, 41}) state.system.Prediction[n] = 1;
    std::mt19937 rng(7);
    std::vector<int> pool(55);
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (int i = 0; i < draws; ++i) {
      for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
      std::shuffle(pool.begin(), pool.end(), rng);
      std::sort(pool.begin(), pool.begin() + 5);
      char line[64];
      std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    01-01-%04d\r\n", pool[0], pool[1], pool[2],
                    pool[3], pool[4], 1950 + i / 300);
      f << line;
    }
    state.archive.ArchiveDrawCount = draws;
  }
};

// The pointer crossing the rows: each pass one row, the file unchanged.
void BM_OverviewRowStatistics20000(benchmark::State& st) {
  OverviewArchive a(20000);
  int row = 1;
  for (auto _ : st) {
    const ValueCellStatistics s =
        ComputeValueCellStatistics(a.state, a.overview, OverviewConditions::RowToConditionId(row));
    benchmark::DoNotOptimize(s.values.data());
    row = row % kOverviewRows + 1;
  }
}
BENCHMARK(BM_OverviewRowStatistics20000)->Unit(benchmark::kMillisecond);

// The first pass after the working archive changed (here its draw count,
// one draw less every other pass): the file is parsed again.
void BM_OverviewRowStatisticsAfterChange20000(benchmark::State& st) {
  OverviewArchive a(20000);
  for (auto _ : st) {
    a.state.archive.ArchiveDrawCount = a.state.archive.ArchiveDrawCount == 20000 ? 19999 : 20000;
    const ValueCellStatistics s = ComputeValueCellStatistics(a.state, a.overview, 6);
    benchmark::DoNotOptimize(s.values.data());
  }
}
BENCHMARK(BM_OverviewRowStatisticsAfterChange20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
