// The reduced systems' files: personal reduced systems (.rid), pyramid
// schemes (.psc), the large reduced tables (ridotti\<key>.cna), the
// ready-made catalogue (nomir.rid) and the play counter. What reads whole
// writes, reads and writes again to the same bytes; no reading changes a
// file.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/shared_tables.h"
#include "counting_hooks.h"
#include "fuzz_support.h"
#include "reduced/personal/personal_reduced_file.h"
#include "reduced/pyramid/pyramid_scheme.h"
#include "reduced/ready_catalogue.h"
#include "reduced/ready_made.h"
#include "reduced/table_file.h"
#include "system/reduced_load.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

bool IsColumn(const ColumnNumbers& c) {
  for (std::size_t k = 0; k < c.size(); ++k)
    if (c[k] < 1 || c[k] > 55) return false;
  return true;
}

// The table laid onto a board of as many numbers in play and fixed as its
// head says: a load that fails tells the user, one that succeeds puts the
// table's columns into the store, on numbers in play only.
void LayOntoBoard(ProgramState& s, const std::array<std::string, 5>& head) {
  CountingHooks hooks;
  s.hooks = &hooks;
  FillStartupSystemTables(s);
  const long long inPlay = std::clamp<long long>(std::atoll(head[0].c_str()), 0, 55);
  const long long fixed = std::clamp<long long>(std::atoll(head[2].c_str()), 0, inPlay);
  for (int n = 1; n <= inPlay; ++n) s.system.Prediction[n] = n <= fixed ? 2 : 1;
  s.system.PredictionFixedCount = static_cast<Long>(fixed);
  s.columns.StoreCapacity = 2000;
  s.reduced.ReducedKey = head[4];
  if (LoadPersonalReducedSystem(s) != 1) {
    FUZZ_CHECK(hooks.messages + hooks.platformMessages == 1);
    return;
  }
  FUZZ_CHECK(hooks.messages + hooks.platformMessages == 0);
  const auto rows = s.columns.ColumnsStore.Rows();
  for (Long r = 1; r <= s.columns.StoredColumnCount; ++r)
    for (std::uint8_t n : rows[static_cast<std::size_t>(r)]) FUZZ_CHECK(n >= 1 && n <= 55 && s.system.Prediction[n] > 0);
}

void Personal(const std::string& bytes) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  // The copy an earlier input saved must not stand in the list beside this one.
  std::filesystem::remove_all(Home() / "ridotti");
  std::filesystem::create_directories(Home() / "ridotti");
  Put(s.Path("ridotti\\prova.rid"), bytes);
  const auto before = Snapshot();
  const EditorLoad once = LoadPersonalReduced(s, "prova");
  const auto heads = ListPersonalReducedHeads(s);
  FUZZ_CHECK(Snapshot() == before);
  // The open dialog offers only what the editor reads whole.
  for (const auto& head : heads) {
    FUZZ_CHECK(head[4] == "prova.rid");
    FUZZ_CHECK(once.status != EditorLoad::Status::Damaged);
    LayOntoBoard(s, head);
  }
  FUZZ_CHECK(once.columns.size() <= static_cast<std::size_t>(kMaxEditorColumns));
  for (const ColumnNumbers& c : once.columns) FUZZ_CHECK(IsColumn(c));
  if (once.guarantee == 0) return;
  FUZZ_CHECK(SavePersonalReduced(s, "copia", 0, 0, once.guarantee, once.columns) == WriteResult::Ok);
  const EditorLoad again = LoadPersonalReduced(s, "copia");
  FUZZ_CHECK(again.guarantee == once.guarantee);
  FUZZ_CHECK(again.columns == once.columns);
}

void Pyramid(const std::string& bytes) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  std::filesystem::create_directories(Home() / "piramide");
  const auto path = s.Path(PyramidSchemePath("prova"));
  Put(path, bytes);
  const auto before = Snapshot();
  PyramidScheme once;
  const PyramidSchemeRead read = ReadPyramidSchemeFile(path, once);
  ReadPyramidSchemeCounts(path);
  ReadPyramidSchemePreview(path);
  const std::vector<PyramidSchemeEntry> listed = ListPyramidSchemes(s);
  FUZZ_CHECK(Snapshot() == before);
  // The reader and the list go by the one rule.
  FUZZ_CHECK(read.damaged == !PyramidSchemeDamage(path).empty());
  for (const PyramidSchemeEntry& e : listed) FUZZ_CHECK(!e.whole || !read.damaged);
  if (read.damaged || read.linesRead < kPyramidSchemeLines) return;
  const std::string written = PyramidSchemeBytes(once);
  Put(path, written);
  PyramidScheme again;
  FUZZ_CHECK(!ReadPyramidSchemeFile(path, again).damaged);
  FUZZ_CHECK(PyramidSchemeBytes(again) == written);
}

// A table file, the catalogue and the counter read from the folder: rows
// within the limit, and no file changed.
void Tables(const std::string& bytes) {
  ClearHome();
  std::filesystem::create_directories(Home() / "ridotti");
  std::filesystem::create_directories(Home() / "giocate");
  const auto parts = Split(bytes, 3);
  Put(Home() / "ridotti/R4N30F0G34V01.cna", parts[0]);
  Put(Home() / "zemo/nomir.rid", parts[1]);
  Put(Home() / "giocate/C7.txt", parts[2]);
  const auto before = Snapshot();
  for (const char* key : {"R5N30F1G45V01", "R4N30F0G34"}) {
    std::string k = key;
    std::vector<std::string> rows(1000);
    std::int32_t count = -1;
    LoadTableFile(Home(), k, rows, count);
    FUZZ_CHECK(count >= 0 && count < static_cast<std::int32_t>(rows.size()));
  }
  const std::vector<std::string> entries = ReadReducedCatalogue(Home());
  FUZZ_CHECK(entries.size() <= static_cast<std::size_t>(kReadyCatalogueSlots));
  FUZZ_CHECK(ReadCounterFile(Home(), 7) >= 0);
  // The third part also as a table distribution file, read for the
  // entry on its first line.
  Put(Home() / "ridotti/RidStat.txt", parts[2]);
  const std::string entry = parts[2].substr(0, parts[2].find_first_of("\r\n"));
  if (const auto d = ReadTableWinDistribution(Home(), entry)) {
    FUZZ_CHECK(d->rowCount >= 1 && d->rowCount <= 101);
    FUZZ_CHECK(static_cast<Long>(d->rows.size()) <= d->rowCount - 1);
  }
  std::filesystem::remove(Home() / "ridotti/RidStat.txt");
  FUZZ_CHECK(Snapshot() == before);

  // A played block appended to the record as found keeps the record whole
  // before it.
  Put(Home() / "giocate/c7.cna", parts[0]);
  FUZZ_CHECK(AppendPlayedSystem(Home(), 7, parts[1]));
  FUZZ_CHECK(Get(Home() / "giocate/c7.cna") == parts[0] + parts[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 200000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: Personal(bytes); break;
    case 1: Pyramid(bytes); break;
    default: Tables(bytes); break;
  }
  return 0;
}
