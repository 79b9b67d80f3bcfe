// The text file, printed report and workbook of the statistics grids.
#include "statistics/statistics_report.h"

#include <gtest/gtest.h>

#include "../support/capturing_ui.h"
#include "printing/easy_print.h"

namespace kvt::testing {
namespace {

StatGridTexts Grid(std::vector<std::string> headers, int rows, const std::string& label = "07,01,02") {
  StatGridTexts g;
  g.push_back(std::move(headers));
  for (int r = 1; r <= rows; ++r) g.push_back({label, " 1", "1250.00", " 3", " 4", "0.50"});
  return g;
}

// Cuts the text at each CR LF and leaves the mark out. A tail without the mark is not returned but
// fails the check below, since at then stops short of the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t e; (e = text.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(text.substr(at, e - at));
  EXPECT_EQ(at, text.size());  // every line ends with CR LF
  return out;
}

struct Placed {
  double x, y;
  std::string text;
};
// Keeps the left-aligned text commands in the order in which they were recorded, so the tests can
// address titles, rules and rows by index. std::get throws if a parameter holds another type,
// which fails the test.
std::vector<Placed> Texts(const ClsPagina& p) {
  std::vector<Placed> out;
  for (const ClsComandi& c : p.Param)
    if (c.Comando == cmd::kPrintLeft)
      out.push_back({std::get<double>(c.P1), std::get<double>(c.P2), std::get<std::string>(c.P3)});
  return out;
}

// Records a report on a fake printer with fixed text measures, so positions do not depend on the
// fonts of the machine. EndDoc has to come before the pages are taken from ui.
std::vector<ClsPagina> Print(const StatGridTexts& grid, const StatReportInfo& info) {
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::CapturingUi ui;
  EasyPrint doc(printer, ui);
  RecordStatisticsReport(doc, grid, info);
  doc.EndDoc();
  return ui.pages;
}

TEST(StatisticsReportText, LayoutsOfTheFourWindows) {
  const StatGridTexts numbers = Grid({"Val", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"}, 55, " 1");
  auto lines = Lines(StatisticsReportText(numbers, {StatReportKind::Numbers}));
  // Blank line, title and blank line, then the heading and 55 rows.
  ASSERT_EQ(lines.size(), 3u + 56u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], std::string(47, ' ') + "Statistiche sui 55 Numeri");
  EXPECT_EQ(lines[2], "");
  // A first field of 12 characters and five of 17 make 12 + 5 * 17 = 97; the last field therefore
  // starts at 12 + 4 * 17 = 80.
  for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 97u);
  EXPECT_EQ(lines[3].substr(0, 29), "Val         Usciti           ");
  EXPECT_EQ(lines[3].substr(80), "Ciclo            ");

  lines = Lines(StatisticsReportText(Grid({"Ambi", "a", "b", "c", "d", "e"}, 1485), {StatReportKind::Pairs}));
  ASSERT_EQ(lines.size(), 3u + 1486u);  // the text holds every row
  EXPECT_EQ(lines[1], std::string(47, ' ') + "Statistiche sugli Ambi");
  EXPECT_EQ(lines[4].size(), 87u);

  lines = Lines(StatisticsReportText(Grid({"Terni", "a", "b", "c", "d", "e"}, 2), {StatReportKind::Triples, 7}));
  ASSERT_EQ(lines.size(), 3u + 3u);
  // For the triples the third line names the chosen number where the other layouts leave it blank.
  EXPECT_EQ(lines[2], std::string(51, ' ') + "Del Segno?  7");
  EXPECT_EQ(lines[3].size(), 90u);

  StatGridTexts cycles{{"Val", "Cicli Consecutivi", "Cicli Consecutivi Max", "Cicli Usciti", "Cicli non Usciti"},
                       {" 1", "2", "3", "4", "5"}};
  // The last two values are the cycle and the choice between cold (1) and hot (0) numbers; the
  // print test below uses 0.
  lines = Lines(StatisticsReportText(cycles, {StatReportKind::Cycles, 0, 11, 1}));
  EXPECT_EQ(lines[1], std::string(47, ' ') + "Statistiche sui numeri fredi, con Ciclo =  11");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[4].size(), 96u);
  // The first field of this layout is 10 characters wide, so the second cell begins at position
  // 10.
  EXPECT_EQ(lines[4].substr(0, 11), " 1        2");
}

TEST(StatisticsReportPrint, TheTriplesFillSixteenPages) {
  const auto pages = Print(Grid({"Terni", "a", "b", "c", "d", "e"}, 1431), {StatReportKind::Triples, 7});
  // 15 pages of 90 rows hold 1350 of the 1431 triples, and the 81 left over make the sixteenth.
  ASSERT_EQ(pages.size(), 16u);
  const auto first = Texts(pages[0]);
  ASSERT_EQ(first.size(), 2u + 2u + 90u);  // two titles, rule, header, rows
  EXPECT_EQ(first[1].text, "Analisi sul numero  7");
  EXPECT_EQ(first[2].text, std::string(6, ' ') + std::string(93, '-'));
  // Index 4 is the first row, after two titles, the rule and the heading. Later pages have no
  // titles, so their first row is index 2 and stands 11 higher, at 15.8.
  EXPECT_NEAR(first[4].y, 26.8, 1e-3);
  // The cell texts fill 18-character fields.
  EXPECT_EQ(first[4].text.substr(0, 24), "      07,01,02          ");
  for (std::size_t p = 1; p < 15; ++p) EXPECT_EQ(Texts(pages[p]).size(), 2u + 90u) << p;
  const auto last = Texts(pages[15]);
  ASSERT_EQ(last.size(), 2u + 81u);
  // The rule is indented by 5 blanks here and by 6 on the first page.
  EXPECT_EQ(last[0].text, std::string(5, ' ') + std::string(93, '-'));
  EXPECT_NEAR(last[2].y, 15.8, 1e-3);
}

TEST(StatisticsReportPrint, NumbersAndPairsPrintTheirFixedRangeAndClose) {
  const auto pages = Print(Grid({"Val", "a", "b", "c", "d", "e"}, 1485, "01,02"), {StatReportKind::Pairs});
  ASSERT_EQ(pages.size(), 1u);
  const auto t = Texts(pages[0]);
  // Title, rule and heading, the rows, then the closing rule. The grid holds 1485 rows, yet the
  // print stops at 54.
  ASSERT_EQ(t.size(), 1u + 2u + 54u + 1u);  // rows 1 to 54 only
  EXPECT_EQ(t[3].text.substr(0, 18), "   |  01,02      1");
  // A cell longer than its field is cut.
  EXPECT_NE(t[3].text.find("1250.0"), std::string::npos);
  // The field keeps six characters of the seven in "1250.00", so the last zero is lost.
  EXPECT_EQ(t[3].text.find("1250.00"), std::string::npos);
  EXPECT_EQ(t.back().text, t[1].text);
  // 54 rows of 3.5 below 21 end at 210, and the closing rule lies 2.8 further down, at 212.8.
  EXPECT_NEAR(t.back().y, 21 + 54 * 3.5 + 2.8, 1e-3);

  // Rows with a single cell are accepted although this layout has five columns.
  const auto cycles = Texts(Print({{"Val"}, {" 1"}, {" 2"}}, {StatReportKind::Cycles, 0, 11, 0})[0]);
  EXPECT_EQ(cycles[0].text, "Statistiche sui numeri Caldi, con Ciclo  11");
  EXPECT_EQ(cycles.size(), 1u + 1u + 2u + 2u + 1u);
}

TEST(StatisticsReportWorkbook, FixedRangesWidthsAndTheCyanTitleRow) {
  XlsxTable t = StatisticsReportWorkbook(Grid({"Ambi", "a", "b", "c", "d", "e"}, 1485), {StatReportKind::Pairs});
  // The heading and the same 54 rows as in print, however long the grid is.
  ASSERT_EQ(t.rows.size(), 55u);
  EXPECT_EQ(t.rows[0][0], "Ambi");
  EXPECT_EQ(t.titleFill, 0x00FFFF);
  EXPECT_EQ(t.columnWidth, 12);
  EXPECT_EQ(t.widthLastColumn, 5);
  EXPECT_EQ(t.bodyRowHeight, 12);
  t = StatisticsReportWorkbook({{"Val", "a", "b", "c", "d"}, {" 1", "1", "2", "3", "4"}}, {StatReportKind::Cycles});
  // The range is fixed from below too: a grid with one body row still yields the heading and 55
  // rows.
  ASSERT_EQ(t.rows.size(), 56u);
  EXPECT_EQ(t.rows[0].size(), 5u);
  EXPECT_EQ(t.rows[2][0], "");  // beyond the grid: empty
  EXPECT_EQ(t.columnWidth, 22);
}

}  // namespace
}  // namespace kvt::testing
