// The win distribution's text file, workbook table and printed report.
#include "analysis/win_distribution_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "../support/capturing_ui.h"
#include "../support/temp_home.h"
#include "printing/easy_print.h"

namespace kvt {
namespace {

// The rows cover the forms an exporter meets: index 0 is the header, 1 a single-number row, 2 its
// summary, 3 a separator made of an empty row, 4 and 5 a block of four with its summary. The tests
// address rows by these indices, so inserting a row here moves the expected lines, cells and print
// heights.
WinGridTexts SmallGrid() {
  return {WinDistributionHeader(),
          {"Uno", "", "", "", "", " 1", "100.000"},
          {"Di Fare..", "", "", "", "", "100.000", "00.000"},
          {},
          {"Quattro", "", " 1", " 0", " 0", " 0", "100.000"},
          {"Di Fare..", "", "100.000", "00.000", "00.000", "00.000", "00.000"}};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // The position moves past each CR LF, so a last line without one leaves a rest behind and fails
  // the check below. A bare LF does not split a line.
  for (std::size_t e; (e = text.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(text.substr(at, e - at));
  EXPECT_EQ(at, text.size()) << "every line ends with CR LF";
  return out;
}

TEST(WinDistributionExport, TextFileLayout) {
  const std::vector<std::string> lines = Lines(WinDistributionText(SmallGrid()));
  ASSERT_EQ(lines.size(), 3u + 6u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], std::string(47, ' ') + "Distribuzione Vincite");
  EXPECT_EQ(lines[2], " ");
  // Seven cells of 15 characters make 105. A longer cell is cut, which turns the 17 characters of
  // "Numeri Indovinati" into "Numeri Indovina".
  EXPECT_EQ(lines[3].size(), 105u);
  EXPECT_EQ(lines[3].substr(0, 15), "Numeri Indovina");
  EXPECT_EQ(lines[3].substr(15, 15), "Cinque         ");
  // Cells 5 and 6 of the "Uno" row start at 5 * 15 = 75, and each is padded on the right to 15
  // characters.
  EXPECT_EQ(lines[4].substr(75, 30), " 1" + std::string(13, ' ') + "100.000        ");
  EXPECT_EQ(lines[6], std::string(111, '-'));
  EXPECT_EQ(lines[7].substr(0, 15), "Quattro        ");
  // A grid with its header alone: four lines.
  EXPECT_EQ(Lines(WinDistributionText({WinDistributionHeader()})).size(), 4u);
}

TEST(WinDistributionExport, WorkbookTable) {
  const XlsxTable t = WinDistributionXlsx(SmallGrid());
  ASSERT_EQ(t.rows.size(), 6u);
  EXPECT_EQ(t.rows[0][0], "Numeri Indovinati");
  EXPECT_EQ(t.rows[3], std::vector<std::string>(7, "--------"));
  EXPECT_EQ(t.rows[5][2], "100.000");
  EXPECT_EQ(t.titleFill, 0x00FFFF);
  EXPECT_EQ(t.fontName, "MS Sans Serif");
  EXPECT_EQ(t.bodyFontSize, 8);
  EXPECT_EQ(t.widthFirstColumn, 1);
  EXPECT_EQ(t.widthLastColumn, 6);
  EXPECT_EQ(t.columnWidth, 12);
  EXPECT_EQ(t.bodyRowHeight, 12);
  // At most 250 grid rows below the header.
  WinGridTexts big(300, WinGridRow{"Tre", " 1"});
  // The first of the 300 rows is taken as the header and 250 of the other 299 follow it, which
  // makes 251.
  EXPECT_EQ(WinDistributionXlsx(big).rows.size(), 251u);
}

TEST(WinDistributionExport, WorkbookHoldsTheSharesAsNumbers) {
  if (std::system("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip not available";
  // "08.571" among numbers was written as a text: a spreadsheet could not sum it.
  WinGridTexts grid = SmallGrid();
  // Row 2, cell 6 of the grid becomes sheet cell G3, because sheet rows count from 1 and columns
  // from A.
  grid[2][6] = "08.571";
  kvt::testing::TempHome home;
  const std::filesystem::path book = home / "vincite.xlsx";
  std::string error;
  ASSERT_EQ(WriteXlsxTable(book, WinDistributionXlsx(grid), error), WriteResult::Ok) << error;
  // Reads one member of the workbook through unzip's output; the text stays empty if the pipe
  // cannot be opened.
  auto member = [&](const char* name) {
    std::string out;
    if (FILE* p = popen(("unzip -p '" + book.string() + "' " + name).c_str(), "r")) {
      char buf[4096];
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  };
  const std::string sheet = member("xl/worksheets/sheet1.xml");
  const std::string strings = member("xl/sharedStrings.xml");
  auto cell = [&](const std::string& ref) {
    // The closing quote in the pattern keeps "G3" from matching "G30". A cell that is not found
    // gives an empty text, which then fails the value check in the loop below.
    const std::size_t at = sheet.find("<c r=\"" + ref + "\"");
    return at == std::string::npos ? std::string() : sheet.substr(at, sheet.find("</c>", at) - at);
  };
  struct Want {
    const char* ref;
    const char* value;
  };
  // The padding of the shares must be gone in the stored numbers: "08.571" becomes 8.571,
  // "100.000" becomes 100 and "00.000" becomes 0.
  for (const Want& w : {Want{"G3", "8.571"}, Want{"F3", "100"}, Want{"C6", "100"}, Want{"D6", "0"}}) {
    const std::string c = cell(w.ref);
    EXPECT_EQ(c.find("t=\""), std::string::npos) << c;  // no text
    EXPECT_NE(c.find(std::string("<v>") + w.value + "</v>"), std::string::npos) << c;
  }
  EXPECT_EQ(strings.find("08.571"), std::string::npos);
  EXPECT_EQ(strings.find("00.000"), std::string::npos);
  EXPECT_NE(cell("A3").find("t=\"s\""), std::string::npos);  // "Di Fare.." stays a text
}

TEST(WinDistributionExport, PrintedReport) {
  const WinGridRow quattro{"Quattro", "", " 1", " 0", " 0", " 0", "100.000"};
  const std::string row = PrintedWinDistributionRow(quattro);
  EXPECT_EQ(row.size(), 105u);
  EXPECT_EQ(row.substr(0, 14), "   |    Quattr");
  EXPECT_EQ(row.substr(101), "   |");
  // Three spaces, 25 groups of four characters and a last "--" make 3 + 100 + 2 = 105, the width
  // of a row with cells.
  std::string separator = "   ";
  for (int i = 0; i < 25; ++i) separator += "--  ";
  EXPECT_EQ(PrintedWinDistributionRow(WinGridRow{}), separator + "--");

  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::CapturingUi ui;
  EasyPrint doc(printer, ui);
  PrintWinDistributionReport(doc, SmallGrid(), "prova", ItalianLongDate(2026, 12, 17));
  EXPECT_EQ(printer.PaperSize(), 9);
  doc.EndDoc();
  ASSERT_EQ(ui.pages.size(), 1u);
  struct Placed {
    double x, y;
    std::string text;
  };
  std::vector<Placed> placed;
  for (const ClsComandi& c : ui.pages[0].Param)
    if (c.Comando == cmd::kPrintLeft)
      placed.push_back({std::get<double>(c.P1), std::get<double>(c.P2), std::get<std::string>(c.P3)});
  // Four heading texts, six grid rows and the closing rule. Grid row r is placed[r + 4] at height
  // 16 + 2.8 * (r + 1): the header lies at 18.8, the last row at 32.8 and the rule at 35.6.
  ASSERT_EQ(placed.size(), 4u + 6u + 1u);
  EXPECT_EQ(placed[0].text, "Nome Sistema = prova");
  EXPECT_EQ(placed[1].text, "giovedì 17 dicembre  2026");
  EXPECT_EQ(placed[2].text, std::string(39, ' ') + "DISTRIBUZIONE  VINCITE" + std::string(44, ' '));
  EXPECT_EQ(placed[3].text, "   " + std::string(102, '-'));
  EXPECT_EQ(placed[4].text.substr(8, 6), "Numeri");
  EXPECT_NEAR(placed[4].y, 18.8, 1e-3);
  EXPECT_EQ(placed[5].text.substr(8, 6), "Uno   ");
  EXPECT_EQ(placed[6].text.substr(8, 6), "Di Far");
  EXPECT_EQ(placed[7].text, separator + "--");
  EXPECT_NEAR(placed[9].y, 16 + 2.8 * 6, 1e-3);
  EXPECT_EQ(placed[10].text, placed[3].text);
  EXPECT_NEAR(placed[10].y, 16 + 2.8 * 7, 1e-3);
}

TEST(WinDistributionExport, ItalianDates) {
  // The day has no leading zero and two spaces stand before the year. The dates take in a leap day
  // and a January day of a century year that is itself a leap year.
  EXPECT_EQ(ItalianLongDate(2000, 1, 1), "sabato 1 gennaio  2000");
  EXPECT_EQ(ItalianLongDate(2024, 2, 29), "giovedì 29 febbraio  2024");
  EXPECT_EQ(ItalianLongDate(2026, 3, 2), "lunedì 2 marzo  2026");
}

}  // namespace
}  // namespace kvt
