/*
 * Lays out a statistics grid as text, as a printed report or as a workbook. Each of the three
 * public functions gets the Layout of the report's kind from LayoutOf and reads the grid through
 * Cell, which turns a missing cell into an empty string. The range differs: the text holds every
 * grid row, while the printed report and the workbook follow the row limits in the Layout. The
 * layouts are static constants, so nothing carries over from one report to the next.
 */
#include "statistics/statistics_report.h"

#include <algorithm>

#include "conditions/editors/statistics_export.h"
#include "core/text_file.h"
#include "printing/easy_print.h"

namespace kvt {

namespace {

// The four tables in LayoutOf fill this struct by position, so a field added, removed or moved
// here has to be changed in each of them.
struct Layout {
  std::vector<std::size_t> textWidths;
  std::size_t printWidth;
  int printFirstRow, printLastRow;  // -1: the grid's last row
  // firstY lies one step above the first row, as the print loop adds `step` before printing: the
  // cycles start at 26 + 4.5 = 30.5.
  float rowX, firstY, step;
  std::string rule;
  float ruleX, ruleY;
  std::vector<std::string> headers;
  std::vector<float> headerY;
  float headerX;
  float closingRuleDy;  // < 0: no closing rule
  bool boldOffAtEnd;
  int workbookRows, workbookCols;
  double workbookWidth;
};

std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Rule(std::size_t blanks, std::size_t hyphens) { return Blanks(blanks) + std::string(hyphens, '-'); }

const Layout& LayoutOf(StatReportKind kind) {
  static const Layout kCycles{
      {10, 20, 25, 20, 21}, 6, 1, -1, 10, 26, 4.5f, Rule(1, 103), 8, 20,
      {" |      Val                 Cicli                  Cicli                 Cicli               Cicli      |",
       " |                          Consecutivi            Consec.Max            Usciti              Non Uscito |"},
      {23, 26}, 8, 3, false, 55, 5, 22};
  static const Layout kNumbers{
      {12, 17, 17, 17, 17, 17}, 6, 1, 55, 5, 24, 4, Rule(3, 102), 5, 19,
      {"|    Val    Usciti             Frequenza             Ritardo              Rit.Max             Ciclo  |"},
      {22}, 10, 4, true, 55, 6, 12};
  static const Layout kPairs{
      {12, 15, 15, 15, 15, 15}, 6, 1, 54, 5, 21, 3.5f, Rule(3, 102), 5, 17,
      {"|  Val      Usciti             Frequenza             Ritardo              Rit.Max             Ciclo  |"},
      {20}, 10, 2.8f, true, 54, 6, 12};
  static const Layout kTriples{
      {15, 15, 15, 15, 15, 15}, 18, 1, 1431, 5, 24, 2.8f, Rule(6, 93), 5, 20,
      {"        Val           Usciti             Frequenza          Ritardo           Rit.Max          Ciclo"},
      {23}, 5, -1, false, 1431, 6, 12};
  switch (kind) {
    case StatReportKind::Cycles: return kCycles;
    case StatReportKind::Pairs: return kPairs;
    case StatReportKind::Triples: return kTriples;
    case StatReportKind::Numbers: break;
  }
  // Numbers leaves the switch by break, so this return also serves a value outside the enum.
  return kNumbers;
}

std::string Cell(const StatGridTexts& grid, std::size_t row, std::size_t col) {
  if (row >= grid.size() || col >= grid[row].size()) return {};
  return grid[row][col];
}

std::string CycleTitle(const StatReportInfo& info, const char* tail) {
  return std::string(info.cycleMode == 1 ? "Statistiche sui numeri fredi, con Ciclo " : "Statistiche sui numeri Caldi, con Ciclo ") +
         tail + Str(info.cycleLength);
}

// Gaps and bars are sized to match the rule. For the cycles, 7 + 5 * 6 + 4 * 16 + 3 = 104
// characters, the length of Rule(1, 103); changing printWidth or a gap alone breaks that match.
std::string PrintedRow(const StatGridTexts& grid, std::size_t r, StatReportKind kind, std::size_t w) {
  auto f = [&](std::size_t c) { return FixedField(Cell(grid, r, c), w); };
  switch (kind) {
    case StatReportKind::Cycles:
      return "|      " + f(0) + Blanks(16) + f(1) + Blanks(16) + f(2) + Blanks(16) + f(3) + Blanks(16) + f(4) + "  |";
    case StatReportKind::Numbers:
      return "   |    " + f(0) + f(1) + Blanks(14) + f(2) + Blanks(15) + f(3) + Blanks(15) + f(4) + Blanks(15) + f(5) +
             " |";
    case StatReportKind::Pairs:
      return "   |  " + f(0) + Blanks(4) + f(1) + Blanks(12) + f(2) + Blanks(15) + f(3) + Blanks(15) + f(4) +
             Blanks(15) + f(5) + " |";
    case StatReportKind::Triples: break;
  }
  return Blanks(6) + f(0) + f(1) + f(2) + f(3) + f(4) + f(5);
}

}  // namespace

std::string StatisticsReportText(const StatGridTexts& grid, const StatReportInfo& info) {
  const Layout& l = LayoutOf(info.kind);
  std::string out = "\r\n" + Blanks(47);
  switch (info.kind) {
    case StatReportKind::Cycles: out += CycleTitle(info, "= ") + "\r\n\r\n"; break;
    case StatReportKind::Numbers: out += "Statistiche sui 55 Numeri\r\n\r\n"; break;
    case StatReportKind::Pairs: out += "Statistiche sugli Ambi\r\n\r\n"; break;
    case StatReportKind::Triples:
      out += "Statistiche sui Terni\r\n";
      // A chosenNumber of 0 leaves this line out; the printed report writes its own line in either
      // case.
      if (info.chosenNumber > 0) out += Blanks(51) + "Del Segno? " + Str(info.chosenNumber) + "\r\n";
      break;
  }
  // Starts at row 0: the text file takes its headers from the grid, while the printed report takes
  // them from the Layout.
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < l.textWidths.size(); ++c) out += FixedField(Cell(grid, r, c), l.textWidths[c]);
    out += "\r\n";
  }
  return out;
}

void RecordStatisticsReport(EasyPrint& doc, const StatGridTexts& grid, const StatReportInfo& info) {
  const Layout& l = LayoutOf(info.kind);
  doc.SetPrintQuality(-4);
  doc.SetColorMode(1);
  doc.SetPaperSize(9);
  doc.SetOrientation(1);
  doc.Anteprima(true);
  doc.SetFontSize(8);
  doc.SetFontBold(true);
  // Columns are aligned with blanks, which needs a fixed-pitch font.
  doc.SetFontName("Courier New");
  doc.SetFontSize(16);
  switch (info.kind) {
    case StatReportKind::Cycles: doc.PrintLeft(35, 14, CycleTitle(info, ""), 0, 0); break;
    case StatReportKind::Numbers: doc.PrintLeft(60, 11, "Statistiche sui 55 Numeri", 0, 0); break;
    case StatReportKind::Pairs: doc.PrintLeft(60, 11, "Statistiche sugli Ambi", 0, 0); break;
    case StatReportKind::Triples:
      doc.PrintLeft(60, 11, "Statistiche sui Terni", 0, 0);
      doc.PrintLeft(54, 15, "Analisi sul numero " + Str(info.chosenNumber), 0, 0);
      break;
  }
  doc.SetFontSize(9);
  doc.PrintLeft(l.ruleX, l.ruleY, l.rule, 0, 0);
  for (std::size_t h = 0; h < l.headers.size(); ++h) doc.PrintLeft(l.headerX, l.headerY[h], l.headers[h], 0, 0);
  const int gridLast = static_cast<int>(grid.size()) - 1;
  // Stops at the layout's limit or the grid's end, whichever comes first. An empty grid gives -1,
  // and no row is printed.
  const int last = l.printLastRow < 0 ? gridLast : std::min(l.printLastRow, gridLast);
  float y = l.firstY;
  int onPage = 0;
  for (int r = l.printFirstRow; r <= last; ++r) {
    y += l.step;
    doc.PrintLeft(l.rowX, y, PrintedRow(grid, static_cast<std::size_t>(r), info.kind, l.printWidth), 0, 0);
    // `onPage` grows only for the triples, the one kind that breaks pages here. 1431 rows fill 15
    // pages of 90 and leave 81 for the 16th.
    if (info.kind == StatReportKind::Triples && ++onPage == 90) {
      doc.NewPage();
      doc.PrintLeft(5, 8, Rule(5, 93), 0, 0);
      doc.PrintLeft(5, 11, l.headers[0], 0, 0);
      y = 13;
      onPage = 0;
    }
  }
  // y is still that of the last row: 55 numbers end at 24 + 55 * 4 = 244, so their rule goes to
  // 248.
  if (l.closingRuleDy >= 0) doc.PrintLeft(l.ruleX, y + l.closingRuleDy, l.rule, 0, 0);
  if (l.boldOffAtEnd) doc.SetFontBold(false);
}

XlsxTable StatisticsReportWorkbook(const StatGridTexts& grid, const StatReportInfo& info) {
  const Layout& l = LayoutOf(info.kind);
  XlsxTable t;
  const std::size_t cols = static_cast<std::size_t>(l.workbookCols);
  // The size comes from the Layout and not from the grid: the cycles get 56 rows, header included,
  // so a longer grid is cut and a shorter one leaves blanks.
  t.rows.assign(static_cast<std::size_t>(l.workbookRows) + 1, std::vector<std::string>(cols));
  for (std::size_t r = 0; r < t.rows.size(); ++r)
    for (std::size_t c = 0; c < cols; ++c) t.rows[r][c] = Cell(grid, r, c);
  t.fontName = "MS Sans Serif";
  t.bodyFontSize = 8;
  t.titleFill = 0x00FFFF;
  t.widthFirstColumn = 1;
  // Zero-based, so 5 columns give 4 and the width covers B to E.
  t.widthLastColumn = l.workbookCols - 1;
  t.columnWidth = l.workbookWidth;
  t.bodyRowHeight = 12;
  t.centred = true;
  return t;
}

}  // namespace kvt
