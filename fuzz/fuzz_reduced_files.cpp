// The reduced systems' files: personal reduced systems (.rid), pyramid
// schemes (.psc), the large reduced tables (ridotti\<key>.cna), the
// ready-made catalogue (nomir.rid) and the play counter. What reads whole
// writes, reads and writes again to the same bytes; no reading changes a
// file.
#include <string>
#include <vector>

#include "core/program_state.h"
#include "fuzz_support.h"
#include "reduced/personal/personal_reduced_file.h"
#include "reduced/pyramid/pyramid_scheme.h"
#include "reduced/ready_catalogue.h"
#include "reduced/ready_made.h"
#include "reduced/table_file.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

bool IsColumn(const ColumnNumbers& c) {
  for (std::size_t k = 0; k < c.size(); ++k)
    if (c[k] < 1 || c[k] > 55) return false;
  return true;
}

void Personal(const std::string& bytes) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  std::filesystem::create_directories(Home() / "ridotti");
  Put(s.Path("ridotti\\prova.rid"), bytes);
  const auto before = Snapshot();
  const EditorLoad once = LoadPersonalReduced(s, "prova");
  FUZZ_CHECK(Snapshot() == before);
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
  ListPyramidSchemes(s);
  FUZZ_CHECK(Snapshot() == before);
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
  FUZZ_CHECK(Snapshot() == before);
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
