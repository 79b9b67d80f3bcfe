// The system file and its columns file in every read mode and in the previous
// version's layout, and as the column viewer reads a columnar pair (and
// copies a selection of it and saves it again): a load changes neither
// file; a refused load leaves the system in memory as it was; a system that
// loads whole saves, loads and saves again to the same bytes.
#include "analysis/column_viewer.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "counting_hooks.h"
#include "fuzz_support.h"
#include "system/system_file.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

void Fresh(ProgramState& s, CountingHooks& hooks, std::uint8_t mode) {
  s.home = Home();
  s.hooks = &hooks;
  s.columns.StoreCapacity = 200;  // small: the overflow file is used too
  FillStartupSystemTables(s);
  s.system.CurrentSystemName = "f";
  s.system.RecomputeRequest = mode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 200000) return 0;
  static const std::uint8_t kModes[] = {0, 1, 10};
  const std::uint8_t mode = kModes[data[0] % 3];
  // With this bit an empty second part is an empty columns file, not a
  // missing one.
  const bool emptyColumnsFile = (data[0] / 3) & 1;
  // With this bit the files are read as the previous version's layout (an
  // ordinary load).
  const bool previous = (data[0] / 6) & 1;
  const auto parts = Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 2);
  ClearHome();
  Put(Home() / "kvt/f.sse", parts[0]);
  if (!parts[1].empty() || emptyColumnsFile) Put(Home() / "kvt/f.cna", parts[1]);
  const auto before = Snapshot();

  {
    ProgramState v;
    v.home = Home();
    const ViewerLoad load = LoadViewerFromFiles(v, "f");
    FUZZ_CHECK(Snapshot() == before);
    if (load.outcome == ViewerLoad::Outcome::Loaded)
      FUZZ_CHECK(load.columns.empty() || static_cast<Long>(load.columns.size()) == load.headerCount);
    if (load.outcome == ViewerLoad::Outcome::Loaded && !load.columns.empty()) {
      // The whole list selected takes the prediction from the system file;
      // saved over a copy of the pair, keeping its first record, it loads
      // back as the same columns.
      ViewerColumns list;
      list.Assign(load.columns);
      ViewerResultMarks marks;
      ViewerSelection selection;
      FUZZ_CHECK(CopySelectedColumns(v, list, "f", 1, 1, marks, selection));
      FUZZ_CHECK(selection.columns == load.columns);
      std::filesystem::copy_file(Home() / "kvt/f.sse", Home() / "kvt/copia.sse");
      FUZZ_CHECK(SaveColumnarSystem(v, "copia", selection.columns, selection.prediction, true));
      const ViewerLoad again = LoadViewerFromFiles(v, "copia");
      FUZZ_CHECK(again.outcome == ViewerLoad::Outcome::Loaded && again.columns == load.columns);
      std::filesystem::remove(Home() / "kvt/copia.sse");
      std::filesystem::remove(Home() / "kvt/copia.cna");
      FUZZ_CHECK(Snapshot() == before);
    }
  }

  CountingHooks hooks;
  ProgramState s;
  Fresh(s, hooks, previous ? 0 : mode);
  // A system in memory, changed since its save: a refused load leaves it as
  // it was, columns, counters and marks.
  for (int n = 1; n <= 6; ++n) s.system.Prediction[n] = 1;
  s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
  s.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  s.columns.ColumnsStore.SetColumn(2, 2, 3, 4, 5, 6);
  s.columns.StoredColumnCount = s.columns.TotalColumnCount = s.columns.PassedColumnCount = 2;
  s.system.SystemModified = 1;
  const std::string systemBefore = BuildSystemFile(s);
  const bool loaded = previous ? ReadPreviousSystemFile(s) : ReadSystemFile(s);
  if (!loaded) {
    FUZZ_CHECK(BuildSystemFile(s) == systemBefore);
    FUZZ_CHECK(s.system.SystemModified == 1);
    FUZZ_CHECK(s.columns.StoredColumnCount == 2 && s.columns.TotalColumnCount == 2);
    FUZZ_CHECK(s.columns.ColumnsStore(2, 5) == 6);
  }
  // kvt\kvt.kvt (the overflow columns) is the load's own output.
  auto after = Snapshot();
  std::erase_if(after, [](const auto& f) { return f.first == "kvt/kvt.kvt"; });
  FUZZ_CHECK(after == before);
  if (!loaded || hooks.messages != 0 || (mode != 0 && !previous)) return 0;

  // Saved (a previous version's system in today's layout), loaded and saved
  // again: the same two files.
  s.columns.ColumnsToSave = -1;
  s.system.SaveColumnsWithSystem = 1;
  if (!WriteSystemFile(s)) return 0;
  const std::string sse = Get(Home() / "kvt/f.sse"), cna = Get(Home() / "kvt/f.cna");
  CountingHooks hooks2;
  ProgramState t;
  Fresh(t, hooks2, 0);
  FUZZ_CHECK(ReadSystemFile(t));
  FUZZ_CHECK(hooks2.messages == 0);
  t.columns.ColumnsToSave = -1;
  t.system.SaveColumnsWithSystem = 1;
  FUZZ_CHECK(WriteSystemFile(t));
  FUZZ_CHECK(Get(Home() / "kvt/f.sse") == sse);
  FUZZ_CHECK(Get(Home() / "kvt/f.cna") == cna);
  return 0;
}
