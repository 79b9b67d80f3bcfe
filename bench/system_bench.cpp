// Saving and loading the columns of a full integral system of 55 numbers
// (3,478,761 columns), and writing / reading a system file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>


#include "core/program_state.h"
#include "core/shared_tables.h"
#include "system/columns_file.h"
#include "system/new_system.h"
#include "system/saved_systems.h"
#include "system/system_file.h"
#include "every_column.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

struct BenchFolder {
  kvt::testing::TempHome folder;
  // Initialised from `folder`, which must therefore stay declared before it.
  std::filesystem::path home = folder.path();
  BenchFolder() { std::filesystem::create_directories(home / "kvt"); }
};

// Fills the store with every column of 55 numbers, in rows 1 to 3,478,761 (the counter is raised
// before each write, so row 0 is not written). The StoreCapacity found in `s` must be at least
// that large. Both counts are set to the number written, which is also returned.
Long FillIntegralOf55(ProgramState& s) {
  s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
  Long c = 0;
  bench::ForEveryColumnOf55(
      [&](const ColumnNumbers& n) { s.columns.ColumnsStore.SetColumn(++c, n[0], n[1], n[2], n[3], n[4]); });
  s.columns.StoredColumnCount = s.columns.TotalColumnCount = c;
  return c;
}

void BM_SaveFullColumnsFile(benchmark::State& st) {
  BenchFolder folder;
  ProgramState s;
  s.home = folder.home;
  s.system.CurrentSystemName = "integrale";
  const Long n = FillIntegralOf55(s);
  for (auto _ : st) {
    if (!SaveColumnsFile(s)) st.SkipWithError("save failed");
  }
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_SaveFullColumnsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFullColumnsFile(benchmark::State& st) {
  BenchFolder folder;
  ProgramState s;
  s.home = folder.home;
  s.system.CurrentSystemName = "integrale";
  const Long n = FillIntegralOf55(s);
  // A failure here, ahead of the loop, makes the library run no timed pass at all.
  if (!SaveColumnsFile(s)) st.SkipWithError("save failed");
  for (auto _ : st) {
    // Put back before each load, so that every pass starts from the full count whatever the
    // previous load left in the state.
    s.columns.TotalColumnCount = n;
    if (!LoadColumnsFile(s)) st.SkipWithError("load failed");
  }
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_LoadFullColumnsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check every list of saved systems makes of each one (both files read
// through), on the full integral system saved with its columns.
void BM_ListAFullSavedSystem(benchmark::State& st) {
  BenchFolder folder;
  ProgramState s;
  s.home = folder.home;
  FillStartupSystemTables(s);
  ResetSystemSettings(s);
  // The name and the save flag are set after the reset, so that it cannot undo them.
  s.system.CurrentSystemName = "integrale";
  s.system.SaveColumnsWithSystem = 1;
  const Long n = FillIntegralOf55(s);
  s.columns.ColumnsToSave = -1;
  if (!WriteSystemFile(s)) st.SkipWithError("save failed");
  // No file here bears this name, so the single entry expected in the list is a saved system other
  // than the current one.
  s.system.CurrentSystemName = "altro";
  for (auto _ : st) {
    const std::vector<SavedSystem> list = ListSavedSystems(s);
    if (list.size() != 1 || !IsReadableSavedSystem(list[0])) st.SkipWithError("not listed whole");
  }
  st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(BM_ListAFullSavedSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes the system and reads it back into the same state, so each pass after the first writes
// what the previous read left. The argument is the number of filter columns; 0 gives the cost of
// the file without them.
void BM_SystemFileRoundTrip(benchmark::State& st) {
  BenchFolder folder;
  ProgramState s;
  s.home = folder.home;
  s.columns.StoreCapacity = 10;
  FillStartupSystemTables(s);
  ResetSystemSettings(s);
  s.system.CurrentSystemName = "filtri";
  const int F = static_cast<int>(st.range(0));
  s.filters.FilterColumnCount = F;
  s.filters.FilterColumnNumbers.Redim(0, F + 1, 0, 55);
  s.filters.FilterColumnPoints.Redim(0, F + 1, 0, 5);
  s.filters.FilterColumnConsecutives.Redim(0, F + 1, 0, 5);
  // Rows count from 1. Row 1 marks 8, 19, 30, 41 and 52, always five different numbers. Only 11
  // different sets arise: row 12 marks 30, 41, 52, 8 and 19, the same as row 1.
  for (int r = 1; r <= F; ++r)
    for (int k = 0; k < 5; ++k) s.filters.FilterColumnNumbers(r, 1 + (r * 7 + k * 11) % 55) = 1;
  for (auto _ : st) {
    if (!WriteSystemFile(s) || !ReadSystemFile(s)) st.SkipWithError("round trip failed");
  }
}
BENCHMARK(BM_SystemFileRoundTrip)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
