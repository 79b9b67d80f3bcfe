// The count that follows every edit of a crossword: the line systems of a
// full 25 x 25 grid with every family walked, then the column counts of the
// Globale, Normale and Avanzata modes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "core/state/crossword_state.h"
#include "crossword/crossword_development.h"
#include "crossword/crossword_scrutiny.h"
#include "enumeration_floor.h"
#include "timing.h"
#include "crossword/line_systems.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

void BM_CrosswordCount25(benchmark::State& st) {
  CrosswordState cw;
  cw.CrosswordRows = 25;
  cw.CrosswordColumns = 25;
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordSecondaryDiagonals = 1;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 25; ++c)
      cw.CrosswordGrid(r, c) = static_cast<std::int16_t>((r + 4 * c) % 7 == 6 ? 200 : 1 + (r * 25 + c) % 55);
  LineSystemColumnTable table;
  FillLineSystemColumns(table);
  CrosswordSystemCountTable counts;
  LineLengthCountTable lengths;
  for (auto _ : st) {
    CountLineSystems(cw, counts, lengths);
    const auto normal = CountFamilyColumns(counts, table, {0, 1, 2, 3, 4, 5}, 2);
    const auto advanced = CountAdvancedColumns(lengths, table, cw.CrosswordAdvancedTable);
    benchmark::DoNotOptimize(normal.total + advanced.total);
  }
}
BENCHMARK(BM_CrosswordCount25)->Unit(benchmark::kMicrosecond);

}  // namespace

// The development of a full 25 x 25 crossword, every line integral and the
// equal columns removed (about 2.7 million combinations), and the scrutiny
// of what it stored without a pause. Each reports "x_floor": its median time
// over the enumeration floor measured in the same run.
namespace {

using namespace kvt;

void FillDistinctLines(CrosswordState& cw) {
  cw.CrosswordRows = 25;
  cw.CrosswordColumns = 25;
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordMode = 2;
  cw.CrosswordRemoveDuplicates = 1;
  // Every row and every column holds 25 different numbers.
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 25; ++c) cw.CrosswordGrid(r, c) = static_cast<std::int16_t>(1 + (r * 7 + c * 3) % 55);
}

struct DevelopedCrossword {
  kvt::testing::TempHome folder;
  std::filesystem::path home = folder.path();
  CrosswordState cw;
  ColumnsState columns;
  ReducedState reduced;
  CrosswordRunResult Develop() {
    std::filesystem::create_directories(home / "andor");
    columns.StoredColumnCount = 0;
    std::atomic<bool> stop{false};
    CrosswordRunProgress progress;
    return RunCrosswordDevelopment({cw, home, home / "andor" / "nomecruc.s2k"}, columns, reduced, stop, progress);
  }
  DevelopedCrossword() {
    FillDistinctLines(cw);
    columns.StoreCapacity = kFullStoreCapacity;
    columns.ColumnsStore.Allocate(columns.StoreCapacity);
  }
};

void BM_CrosswordDevelopment25(benchmark::State& st) {
  static DevelopedCrossword d;
  std::vector<double> times;
  CrosswordRunResult r;
  for (auto _ : st) {
    const auto start = bench::Clock::now();
    r = d.Develop();
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  st.counters["columns"] = static_cast<double>(d.columns.StoredColumnCount);
  st.counters["removed"] = static_cast<double>(r.removed);
  st.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_CrosswordDevelopment25)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CrosswordScrutiny25(benchmark::State& st) {
  static DevelopedCrossword d;
  if (d.columns.StoredColumnCount == 0) d.Develop();
  const CrosswordIndex index = ReadCrosswordIndex(d.home / "andor" / "nomecruc.s2k");
  Bounded<Long, 0, 55> marks{};
  for (int n : {3, 17, 22, 40, 51}) marks[n] = 1;
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : st) {
    CrosswordScrutinyProgress progress;
    const auto start = bench::Clock::now();
    RunCrosswordScrutiny(index, d.columns.ColumnsStore, d.columns.StoredColumnCount, marks, stop, progress);
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    benchmark::DoNotOptimize(progress.rows.size());
  }
  st.counters["columns"] = static_cast<double>(d.columns.StoredColumnCount);
  st.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_CrosswordScrutiny25)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
