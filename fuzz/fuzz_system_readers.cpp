// Readers of saved systems and tables outside the system load: the systems
// lists' summaries, a saved system scrutinised and loaded into the reduced
// editor, a text of columns imported, the
// reduced rows (columns file lines and the editor's row texts), a ready
// table loaded on a prediction and put into the store, and the filter
// columns' backup file restored. No read changes a file; whatever is read back as columns
// holds five numbers 1..55.
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "counting_hooks.h"
#include "fuzz_support.h"
#include "reduced/personal/personal_reduced_file.h"
#include "reduced/ready_made.h"
#include "analysis/scrutiny.h"
#include "system/columns_file.h"
#include "system/columns_text.h"
#include "system/current_system.h"
#include "system/saved_systems.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

bool IsColumn(const ColumnNumbers& c) {
  return std::all_of(c.begin(), c.end(), [](std::uint8_t n) { return n >= 1 && n <= 55; });
}

// kvt\uno.sse and kvt\uno.cna from the input: the list's summary and the
// reduced editor's load of the system.
void SavedSystems(const std::string& bytes, ProgramState& s) {
  const auto parts = Split(bytes, 2);
  Put(Home() / "kvt/uno.sse", parts[0]);
  Put(Home() / "kvt/uno.cna", parts[1]);
  const auto before = Snapshot();
  SavedSystem one;
  FUZZ_CHECK(ReadSavedSystemSummary(s, "uno", one));
  FUZZ_CHECK(!one.title.empty());
  const std::vector<SavedSystem> list = ListSavedSystems(s);
  FUZZ_CHECK(list.size() == 1 && list[0].name == "uno" && list[0].total == one.total);
  // One rule for every list: a system that does not read whole shows no count.
  FUZZ_CHECK(IsReadableSavedSystem(list[0]) == IsReadableSavedSystem(one));
  FUZZ_CHECK(IsReadableSavedSystem(one) || SavedSystemTotalText(one).empty());
  // A save asks before it replaces files that did not read whole, and only
  // those: never a system that reads whole.
  FUZZ_CHECK(!SavedFilesDoNotReadWhole(s, "uno") || !IsReadableSavedSystem(one));
  const EditorLoad load = LoadSystemIntoEditor(s, "uno");
  // What reads whole the editor opens, when it holds that many columns.
  if (IsReadableSavedSystem(one) && one.total <= kMaxEditorColumns)
    FUZZ_CHECK(load.status == EditorLoad::Status::Ok);
  FUZZ_CHECK(IsReadableSavedSystem(one) || load.status != EditorLoad::Status::Ok);
  FUZZ_CHECK(load.columns.size() <= static_cast<std::size_t>(kMaxEditorColumns));
  FUZZ_CHECK(static_cast<long long>(load.columns.size()) <= std::max(load.count, 0LL));
  for (const ColumnNumbers& c : load.columns) FUZZ_CHECK(IsColumn(c));
  // The .sse's bytes as a personal reduced system too: the list reads its
  // first line as the count of rows.
  std::filesystem::create_directories(Home() / "ridotti");
  Put(Home() / "ridotti/uno.rid", parts[0]);
  const auto rows = ListPersonalReducedSystems(s);
  FUZZ_CHECK(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r[0] == "Ridotto"; }) == 1);
  std::filesystem::remove(Home() / "ridotti/uno.rid");
  const std::vector<SavedSystem> columnar = ListColumnarSystems(s);
  FUZZ_CHECK(columnar.size() <= 1);
  Marks marks{};
  for (int n = 1; n <= 5; ++n) marks[n] = 1;
  const std::atomic<bool> stop{false};
  ResultRow row;
  bool stopped = false;
  (void)ScrutinizeSavedSystem(s, "uno", marks, stop, row, stopped);
  FUZZ_CHECK(!stopped);
  // The count a save over the system is weighed against.
  const std::optional<Long> saved = SavedColumnCount(s, "uno");
  FUZZ_CHECK(!saved || *saved == one.total || *saved == 0);
  // The numbers' counts of the column comparison's sign table: five a column.
  std::array<Long, 56> counts{};
  if (ReadColumnNumberCounts(Home() / "kvt/uno.cna", one.total, counts)) {
    Long sum = 0;
    for (const Long c : counts) sum += c;
    FUZZ_CHECK(counts[0] == 0 && sum % 5 == 0 && sum <= 5 * std::max<Long>(one.total, 0));
  }
  FUZZ_CHECK(Snapshot() == before);
}

// Each line as a columns file line and as an editor row text: what reads
// as a column writes and reads back as itself. The same bytes as a text of
// columns imported after 3 stored ones: within the room left, numbers 1..55.
void ReducedRows(const std::string& bytes) {
  const auto text = Home() / "kvt/colonne.txt";
  Put(text, bytes);
  ColumnMatrix store;
  store.Allocate(100);
  const TextImportRead imported = ReadTextColumns(text, store, 3, 100);
  FUZZ_CHECK(imported.columns >= 0 && imported.columns <= 97);
  FUZZ_CHECK((imported.numbers & 1) == 0 && (imported.numbers >> 56) == 0);
  TextReader r(bytes);
  std::string line;
  while (r.ReadRawLine(line)) {
    ColumnNumbers c{};
    if (ParseReducedColumnLine(line, c)) {
      FUZZ_CHECK(IsColumn(c));
      std::string written;
      AppendColumnsFileLine(written, c);
      ColumnNumbers again{};
      FUZZ_CHECK(ParseReducedColumnLine(written.substr(0, written.find_first_of("\r\n")), again) && again == c);
    }
    if (ParseReducedRowText(line, c)) {
      FUZZ_CHECK(IsColumn(c));
      ColumnNumbers sorted = c;
      std::sort(sorted.begin(), sorted.end());
      ColumnNumbers again{};
      FUZZ_CHECK(ParseReducedRowText(ReducedRowText(c), again) && again == sorted);
    }
  }
}

// A ready table of ten numbers from ridotti\: loaded on the prediction 1..10
// its columns hold only those numbers, and the store takes as many as fit.
void ReadyTables(const std::string& bytes, ProgramState& s, unsigned char pick) {
  CountingHooks hooks;
  s.hooks = &hooks;
  std::filesystem::create_directories(Home() / "ridotti");
  const bool orthogonal = pick & 1;
  const std::string key = orthogonal ? "O5N10F0G35V01" : "R5N10F0G35V01";
  Put(Home() / ("ridotti/" + key + ".cna"), bytes);
  const auto before = Snapshot();
  s.system.SystemOriginTag = "N10F0";
  PredictionStates prediction{};
  for (int n = 1; n <= 10; ++n) prediction[n] = 1;
  const ReadyTable t = LoadReadyTable(s, key + "      5", orthogonal ? "Ortogonale" : "Ridotto", prediction);
  FUZZ_CHECK(Snapshot() == before);
  if (!t.Loaded()) {
    FUZZ_CHECK(t.columns.empty());
    return;
  }
  for (const ColumnNumbers& c : t.columns)
    for (std::uint8_t n : c) FUZZ_CHECK(n >= 1 && n <= 10);
  s.columns.StoreCapacity = 1 + (pick >> 1);
  LoadTableIntoStore(s, t.columns, pick & 0x80);
  FUZZ_CHECK(s.columns.StoredColumnCount ==
             std::min<Long>(static_cast<Long>(t.columns.size()), s.columns.StoreCapacity));
}

// The filter backup file: what reads whole is put back by the restore and
// written again reads as the same tables; a backup that does not read gives
// way to the copy kept in memory.
void FilterBackup(const std::string& bytes, ProgramState& s) {
  std::filesystem::create_directories(Home() / "andor");
  Put(s.Path(kFilterBackupFile), bytes);
  FilterTablesCopy once;
  if (!ReadFilterBackup(bytes, once)) {
    FilterTablesCopy opening;
    FUZZ_CHECK(ReadFilterBackup(FilterBackupBytes(s), opening));
    FUZZ_CHECK(!RestoreFilterBackup(s, opening));
    return;
  }
  FUZZ_CHECK(RestoreFilterBackup(s, once));
  FilterTablesCopy again;
  FUZZ_CHECK(ReadFilterBackup(FilterBackupBytes(s), again));
  FUZZ_CHECK(SameFilterTables(once, again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SteeredInput in;
  if (!TakeSteeredInput(data, size, in)) return 0;
  const std::string& bytes = in.bytes;
  ProgramState s;
  s.home = Home();
  switch (in.choice % 4) {
    case 0: SavedSystems(bytes, s); break;
    case 1: ReducedRows(bytes); break;
    case 2: ReadyTables(bytes, s, in.detail); break;
    default: FilterBackup(bytes, s); break;
  }
  return 0;
}
