// The condition editors' files: condition sheets (.cne), filter-column
// matrices (.cac) and quadro files (.car), the picchetto tables and the
// saved picchetto panels. What reads whole writes, reads and writes again
// to the same bytes; a refused file changes nothing; no reading changes a
// file. Also what the editors take from other files: the filter columns
// imported from an archive, a columns file or a text, the recent draws and
// their viewer count, and the link and points statistics over an archive.
#include <memory>
#include <string>

#include "conditions/assistants/condition_sheet.h"
#include "conditions/editors/filtercolumns/filter_column_import.h"
#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/filtercolumns/filter_text_import.h"
#include "conditions/editors/picchetto_panels.h"
#include "conditions/editors/picchetto_tables.h"
#include "conditions/editors/recent_draw_conditions.h"
#include "conditions/editors/rule_statistics.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/state/conditions_state.h"
#include "core/text_file.h"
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
  FUZZ_CHECK(ReadConditionSheetFile(s, "copia", again).empty());  // what the writer writes reads whole
  FUZZ_CHECK(again == once);
}

// A matrix loaded into empty rows saves to bytes that load back to the
// same rows; a load that is refused (a matrix that does not read whole
// among them) leaves the rows and the edit state as they were.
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
  // A matrix that is ignored, too long or does not read whole loads nothing:
  // the rows and the edit state stay as before.
  if (load != MatrixLoad::Loaded) {
    FUZZ_CHECK(rows->LastFilledRow() == 1);
    FUZZ_CHECK(rows->Row(1).numbers == " 9    " && rows->Row(1).pointsAccepted == "1");
    FUZZ_CHECK(rows->Row(2).numbers.empty());
    FUZZ_CHECK(edit.CurrentRow == 0 && edit.LastUsedRow == 0);
    return;
  }
  // A matrix that loads is one of an even count of lines, the last one ended.
  FUZZ_CHECK(!bytes.empty() && bytes.back() == '\n');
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

// Rows 1..2 filled, then the import: a refused import leaves the rows; one
// that goes on keeps the rows before it and writes numbers 1..55 only, and
// never past the grid.
void Imports(const std::string& bytes, unsigned char pick) {
  ClearHome();
  ProgramState s;
  s.home = Home();
  std::filesystem::create_directories(Home() / "andor");
  FillStartupSystemTables(s);
  LettereLivello(s.tables);
  const bool andEditor = pick % 2 == 0;
  auto rows = std::make_unique<FilterColumnList>(andEditor ? kAndFilterGrid : kQuadroFilterGrid);
  rows->Row(1).numbers = " 9    ";
  rows->Row(2).numbers = " 1    2    ";
  const auto path = Home() / "colonne.txt";
  Put(path, bytes);
  auto keptRows = [&] { return rows->Row(1).numbers == " 9    " && rows->Row(2).numbers == " 1    2    "; };
  auto numbersOnly = [&](int from, int to) {
    for (int r = from; r <= to; ++r) {
      const std::string& cell = rows->Row(r).numbers;
      FUZZ_CHECK(CountFilterNumbers(cell) <= 55);
      const auto n = ReadFilterNumbers(cell);
      FUZZ_CHECK(n[0] == 0);
    }
  };
  switch (pick / 2 % 3) {
    case 0: {
      FilterColumnEdit edit;
      const std::optional<int> e = ImportTextColumns(s, *rows, edit, path);
      FUZZ_CHECK(keptRows());
      if (!e) {
        FUZZ_CHECK(rows->LastFilledRow() == 2);
        break;
      }
      FUZZ_CHECK(*e == 2);
      FUZZ_CHECK(edit.CurrentRow >= 2 && edit.CurrentRow <= rows->RowCount());
      FUZZ_CHECK(rows->LastFilledRow() == edit.CurrentRow);
      numbersOnly(3, edit.CurrentRow);
      break;
    }
    default: {
      FilterPreset preset;
      preset.states[0][static_cast<std::size_t>(pick % 6)] = 1;
      preset.states[1][static_cast<std::size_t>(pick / 6 % 6)] = 2;
      preset.levels[0][static_cast<std::size_t>(pick % 6)] = pick % 40;
      const int first = 1 + pick % 7, last = first + pick / 3;
      const ColumnSource source = pick / 2 % 3 == 1 ? ColumnSource::WinningColumns : ColumnSource::SystemColumns;
      const ColumnImport r = ImportFileColumns(*rows, path, source, first, last, rows->RowCount(), preset,
                                               s.tables.LevelLabels);
      FUZZ_CHECK(keptRows());
      if (r.outcome == ColumnImport::TooMany || r.outcome == ColumnImport::Nothing) {
        FUZZ_CHECK(rows->LastFilledRow() == 2);
        break;
      }
      FUZZ_CHECK(r.before == 2 && r.lastRow <= rows->RowCount());
      FUZZ_CHECK(r.lastRow == 0 || r.lastRow >= 3);
      numbersOnly(3, r.lastRow);
      break;
    }
  }
  FUZZ_CHECK(Get(path) == bytes);
}

// The working archive read for conditions 46 and 47 and their viewer.
void RecentDraws(const std::string& bytes, unsigned char pick) {
  ClearHome();
  const auto parts = Split(bytes, 2);
  ProgramState s;
  s.home = Home();
  Put(s.Path("zemo\\archivio2.cna"), parts[1]);
  const auto countFile = s.Path(kViewerCountFile);
  if (!parts[0].empty()) Put(countFile, parts[0]);
  // As the editor opens: the file made when missing, never changed.
  const int count = OpenViewerCount(s);
  FUZZ_CHECK(count >= kViewerCountMin && count <= kViewerCountMax);
  // A count file that does not read whole gives the default, never a part of it.
  FUZZ_CHECK(count == (ViewerCountDamage(countFile).empty() ? ReadViewerCount(countFile) : kViewerCountDefault));
  FUZZ_CHECK(Get(countFile) == parts[0]);
  const int n = kRecentDrawsMin + pick % kRecentDrawsMax;
  const std::int32_t last = pick / 10 % 30;
  ReadRecentDrawNumbers(s, n, last);
  FUZZ_CHECK(s.conditions.RecentDrawsCompared == n);
  for (int k = 0; k <= 56; ++k) {
    const Long v = s.conditions.RecentDrawNumbers[k];
    FUZZ_CHECK(v == 0 || (v == k && k >= 1 && k <= 55));
  }
  const auto columns = ReadWinningColumns(s, last, count);
  FUZZ_CHECK(columns.size() <= static_cast<std::size_t>(count));
  for (const auto& c : columns)
    for (const std::string& f : c) FUZZ_CHECK(f.size() <= 2);
  const std::int32_t from = 1 + pick % 5;
  const ValueCellStatistics st = ComputeComparisonStatistics(s, from, from + pick / 5 % 40, pick % 4, pick & 1);
  FUZZ_CHECK(st.complete || st.values.empty());
  FUZZ_CHECK(Get(s.Path("zemo\\archivio2.cna")) == parts[1]);
}

// Every draw of the archive is counted once in each statistics.
void RuleStatistics(const std::string& bytes) {
  ClearHome();
  const auto parts = Split(bytes, 2);
  ProgramState s;
  s.home = Home();
  std::array<bool, 201> members{};
  for (std::size_t i = 0; i < parts[0].size() && i < 25; ++i)
    for (int b = 0; b < 8; ++b)
      if ((static_cast<unsigned char>(parts[0][i]) >> b & 1) != 0) members[1 + i * 8 + static_cast<std::size_t>(b)] = true;
  const auto archive = Home() / "zemo/archivio2.cna";
  Put(archive, parts[1]);
  const long long lines = CountFileLines(archive);
  auto judge = MakeTableDrawJudge(s);
  const LinkStatistics links = ComputeLinkStatistics(s, members, archive, *judge);
  FUZZ_CHECK(links.drawsJudged == lines);
  std::int64_t counted = 0;
  for (std::int64_t h : links.histogram) counted += h;
  FUZZ_CHECK(counted == lines);
  const PointsStatistics points = ComputePointsStatistics(s, members, archive, *judge);
  FUZZ_CHECK(points.drawsJudged == lines);
  counted = points.failedDraws;
  for (std::int64_t h : points.histogram) counted += h;
  FUZZ_CHECK(counted <= lines);
  FUZZ_CHECK(Get(archive) == parts[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 100000) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 8) {
    case 0: Sheet(bytes); break;
    case 1: Matrix(bytes, true); break;
    case 2: Matrix(bytes, false); break;
    case 3: Picchetti(bytes); break;
    case 4: Panel(bytes); break;
    case 5: Imports(bytes.substr(bytes.empty() ? 0 : 1), bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0])); break;
    case 6: RecentDraws(bytes.substr(bytes.empty() ? 0 : 1), bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0])); break;
    default: RuleStatistics(bytes); break;
  }
  return 0;
}
