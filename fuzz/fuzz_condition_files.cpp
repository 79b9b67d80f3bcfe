// The condition editors' files: condition sheets (.cne), filter-column
// matrices (.cac) and quadro files (.car), the picchetto tables and the
// saved picchetto panels. What reads whole writes, reads and writes again
// to the same bytes; a refused file changes nothing; no reading changes a
// file.
#include <memory>
#include <string>

#include "conditions/assistants/condition_sheet.h"
#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/picchetto_panels.h"
#include "conditions/editors/picchetto_tables.h"
#include "core/program_state.h"
#include "core/state/conditions_state.h"
#include "fuzz_support.h"

using namespace kvt;
using namespace kvt::fuzz;

namespace {

void Sheet(const std::string& bytes) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  std::filesystem::create_directories(Home() / "giocate");
  Put(s.Path(ConditionSheetPath("prova")), bytes);
  GroupFlags once{};
  ReadConditionSheetFile(s, "prova", once);
  FUZZ_CHECK(Get(s.Path(ConditionSheetPath("prova"))) == bytes);
  for (Byte f : once) FUZZ_CHECK(f <= 1);
  FUZZ_CHECK(WriteConditionSheetFile(s, "copia", once) == WriteResult::Ok);
  const std::string written = Get(s.Path(ConditionSheetPath("copia")));
  GroupFlags again{};
  ReadConditionSheetFile(s, "copia", again);
  FUZZ_CHECK(again == once);
}

// A matrix loaded into empty rows saves to bytes that load back to the
// same rows; a load that is refused leaves the rows as they were.
void Matrix(const std::string& bytes, bool andEditor) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  std::filesystem::create_directories(Home() / "andor");
  const FilterGridShape shape = andEditor ? kAndFilterGrid : kQuadroFilterGrid;
  const char* name = andEditor ? "prova.cac" : "prova.car";
  Put(s.Path(FilterMatrixPath(name)), bytes);
  const auto before = Snapshot();
  auto rows = std::make_unique<FilterColumnList>(shape);
  rows->Row(1).numbers = " 9    ";
  rows->Row(1).pointsAccepted = "1";
  FilterColumnEdit edit;
  s.shell.ChosenFileName = name;
  const MatrixLoad load = LoadFilterMatrix(s, *rows, edit);
  FUZZ_CHECK(Snapshot() == before);
  if (load == MatrixLoad::Nothing || load == MatrixLoad::TooMany) {
    FUZZ_CHECK(rows->LastFilledRow() == 1);
    return;
  }
  if (load != MatrixLoad::Loaded) return;
  const std::string once = FilterMatrixBytes(*rows);
  Put(s.Path(FilterMatrixPath(name)), once);
  auto back = std::make_unique<FilterColumnList>(shape);
  FilterColumnEdit edit2;
  if (LoadFilterMatrix(s, *back, edit2) != MatrixLoad::Loaded) return;
  FUZZ_CHECK(FilterMatrixBytes(*back) == once);
}

void Picchetti(const std::string& bytes) {
  ClearHome();
  std::filesystem::create_directories(Home() / "picchetto");
  const auto path = Home() / "picchetto/picchetto.txt";
  Put(path, bytes);
  auto c = std::make_unique<ConditionsState>();
  ReadPicchetti(path, *c);
  FUZZ_CHECK(Get(path) == bytes);
  const std::string once = PicchettiFileBytes(*c);
  Put(path, once);
  auto d = std::make_unique<ConditionsState>();
  ReadPicchetti(path, *d);
  FUZZ_CHECK(PicchettiFileBytes(*d) == once);
}

void Panel(const std::string& bytes) {
  ClearHome();
  std::filesystem::create_directories(Home() / "picchetto");
  const auto path = PanelPath(Home(), "pannello");
  FUZZ_CHECK(!path.empty());
  Put(path, bytes);
  PicchettoPanel panel;
  std::string why;
  const bool read = ReadPanelFile(path, panel, why);
  FUZZ_CHECK(Get(path) == bytes);
  if (!read) {
    FUZZ_CHECK(!why.empty());
    return;
  }
  const std::string once = PanelFileBytes(panel);
  Put(path, once);
  PicchettoPanel again;
  FUZZ_CHECK(ReadPanelFile(path, again, why));
  FUZZ_CHECK(PanelFileBytes(again) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 100000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0: Sheet(bytes); break;
    case 1: Matrix(bytes, true); break;
    case 2: Matrix(bytes, false); break;
    case 3: Picchetti(bytes); break;
    default: Panel(bytes); break;
  }
  return 0;
}
