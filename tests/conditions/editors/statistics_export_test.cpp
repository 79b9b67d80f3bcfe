// The exports of a value-table statistics grid: text file, printed table and
// workbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/capturing_ui.h"
#include "conditions/editors/statistics_export.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "printing/easy_print.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

// Builds 267 rows: the heading in row 0, then one row for each value 0 to 265. Value v therefore
// sits in row v + 1, an offset the line, page and cell numbers expected below depend on. Some
// cells carry a leading blank, as in " 12", so the exports are tried on padded text as well.
StatisticsGridTexts SumGrid() {
  StatisticsGridTexts g(267);
  g[0] = {"Distr.Sistema", "Val.", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo", "%"};
  for (int v = 0; v <= 265; ++v)
    g[static_cast<std::size_t>(v + 1)] = {" 12", std::to_string(v), " 3", "842.00", " 7", " 1900", "0.00", "0.11"};
  return g;
}

// Reads in binary so that CR LF pairs arrive unchanged. A file that cannot be opened gives an
// empty string, not an error, so a missing file shows up as a failed comparison in the caller.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct ExportTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path dir = folder_.path();
  // Lifts the simulated limit even when an ASSERT leaves the test body early; otherwise it could
  // make the next test's writes fail.
  void TearDown() override { SimulateDiskFullAfter(-1); }
};

TEST_F(ExportTest, TextFileHasTheVersionLineAndOneFixedLinePerRow) {
  auto grid = SumGrid();
  grid[5][3] = "123456789012345678";  // longer than its field
  grid[6][0] = "";
  ExportError error;
  const auto path = dir / "somma";  // no extension added
  ASSERT_TRUE(ExportStatisticsText(path, grid, error));
  const std::string text = ReadAll(path);
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Each round cuts one line at its CR LF and moves past the pair. What follows the last CR LF is
  // never pushed, so the check that `at` equals the text size proves that the last row is
  // terminated too.
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size());
  ASSERT_EQ(lines.size(), 270u);
  EXPECT_EQ(lines[0], "KVT-Marvendo  Versione: " + ProgramVersionText());
  EXPECT_TRUE(lines[1].empty() && lines[2].empty());
  // The width holds for the overlong cell and the empty one as well: a field is cut or padded and
  // never shifts the fields after it.
  for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 111u) << i;
  EXPECT_EQ(lines[3].substr(0, 16), "Distr.Sistema   ");
  EXPECT_EQ(lines[3].substr(101), "%         ");
  // Column 3 starts at offset 46 and is 15 wide, so the 18 digits put in grid row 5 lose their
  // last three.
  EXPECT_EQ(lines[3 + 5].substr(46, 15), "123456789012345");
  EXPECT_EQ(lines[3 + 6].substr(0, 16), std::string(16, ' '));
  EXPECT_EQ(ProgramVersionText().find_first_not_of("0123456789."), std::string::npos);

  // With false the text starts directly at the heading row, without the version line or the blank
  // lines.
  EXPECT_EQ(StatisticsText(grid, false).substr(0, 13), "Distr.Sistema");
}

TEST_F(ExportTest, AFailedWriteKeepsTheOldFileAndReportsTheError) {
  const auto path = dir / "somma.txt";
  { std::ofstream(path, std::ios::binary) << "vecchio"; }
  // The grid's text runs to over 30000 characters (267 rows of 111 plus CR LF), so this limit
  // stops the write before it is complete.
  SimulateDiskFullAfter(100);
  ExportError error;
  EXPECT_FALSE(ExportStatisticsText(path, SumGrid(), error));
  EXPECT_EQ(error.Text(), "61- Disco pieno");
  EXPECT_EQ(ReadAll(path), "vecchio");
  // The limit has to go first, so that the next error comes from the folder "manca", which does
  // not exist, and not from the full disk.
  SimulateDiskFullAfter(-1);
  EXPECT_FALSE(ExportStatisticsXlsx(dir / "manca" / "x.xlsx", SumGrid(), error));
  EXPECT_EQ(error.number, 75);
  // A folder where the workbook goes: the finished workbook cannot take its
  // place, and that is said, with no temporary left behind.
  error = {};
  // The subfolder keeps "cartella.xlsx" from being empty, and its survival is checked below: a
  // failed export must not clear what stands in its way.
  std::filesystem::create_directories(dir / "cartella.xlsx" / "dentro");
  EXPECT_FALSE(ExportStatisticsXlsx(dir / "cartella.xlsx", SumGrid(), error));
  EXPECT_EQ(error.number, 75);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "cartella.xlsx" / "dentro"));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so the names are sorted before the
  // comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"cartella.xlsx", "somma.txt"}));
}

// A workbook on a full disk is told as the text file is, by the full
// disk's own number, and the old workbook stays.
TEST_F(ExportTest, AWorkbookOnAFullDiskSaysTheDiskIsFull) {
  const auto path = dir / "somma.xlsx";
  { std::ofstream(path, std::ios::binary) << "vecchio"; }
  {
    // The hook lives only inside these braces, so the old workbook is read and the folder listed
    // after it has been destroyed.
    ScopedHook full(SimulateDiskFullAfter, 1000LL);
    ExportError error;
    EXPECT_FALSE(ExportStatisticsXlsx(path, SumGrid(), error));
    EXPECT_EQ(error.Text(), "61- Disco pieno");
  }
  EXPECT_EQ(ReadAll(path), "vecchio");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"somma.xlsx"}));
}

// Field k starts at 9 + 13 * k: field 0 at 9, field 5 at 74, field 7 at 100. Fields are 10 wide,
// so the 14 digits of field 5 are cut to 10, while the last one is stripped of its blanks and
// followed directly by the closing frame.
TEST(StatisticsPrint, RowsAreFramedAndTheLastFieldStripped) {
  const StatisticsGridRow cells{" 12", "7", " 3", "842.00", " 7", "12345678901234", "1.50", "  0.11 "};
  const std::string row = PrintedStatisticsRow(cells);
  EXPECT_EQ(row.substr(0, 9), "   |     ");
  EXPECT_EQ(row.substr(9, 10), " 12       ");
  EXPECT_EQ(row.substr(74, 10), "1234567890");
  EXPECT_EQ(row.substr(100), "0.11 |");
}

// The 266 values split into 90, 90 and 86 rows. The remaining texts are the heads, three on page 1
// and two on each later page, and the rule that closes page 3.
TEST(StatisticsPrint, SumTableFillsThreePagesAndClosesWithARule) {
  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::CapturingUi ui;
  EasyPrint doc(printer, ui);
  PrintStatisticsTable(doc, SumGrid());
  EXPECT_EQ(printer.PaperSize(), 9);
  doc.EndDoc();
  ASSERT_EQ(ui.pages.size(), 3u);
  struct Placed {
    double x, y;
    std::string text;
  };
  // Keeps only the left-aligned print commands, so the sizes checked below count texts and no
  // other drawing. P1, P2 and P3 must hold x, y and the text; std::get throws if one holds another
  // type.
  auto texts = [](const ClsPagina& p) {
    std::vector<Placed> out;
    for (const ClsComandi& c : p.Param)
      if (c.Comando == cmd::kPrintLeft)
        out.push_back({std::get<double>(c.P1), std::get<double>(c.P2), std::get<std::string>(c.P3)});
    return out;
  };
  const auto p1 = texts(ui.pages[0]), p2 = texts(ui.pages[1]), p3 = texts(ui.pages[2]);
  ASSERT_EQ(p1.size(), 3u + 90u);
  EXPECT_EQ(p1[0].text, "KVT-Marvendo   Versione: " + ProgramVersionText());
  EXPECT_EQ(p1[1].text, "   " + std::string(102, '-'));
  EXPECT_EQ(p1[2].text.size(), 103u);
  EXPECT_NEAR(p1[3].y, 17.8, 1e-3);
  EXPECT_EQ(p2.size(), 2u + 90u);
  EXPECT_EQ(p2[0].text, "    " + std::string(101, '-'));
  EXPECT_EQ(p2[1].text.size(), 105u);
  EXPECT_NEAR(p2[2].y, 15.8, 1e-3);
  ASSERT_EQ(p3.size(), 2u + 86u + 1u);
  // The closing rule repeats the one on page 1, three blanks and 102 dashes; the rule at the top
  // of page 2 has four blanks and 101 dashes. Both are 105 characters long.
  EXPECT_EQ(p3.back().text, p1[1].text);
  EXPECT_NEAR(p3.back().y, 257.8, 1e-3);
  EXPECT_NE(p3[2].text.find("| "), std::string::npos);
  // Offset 22 is field 1 (9 + 13), the value column; two full pages have used up the values 0 to
  // 179.
  EXPECT_EQ(p3[2].text.substr(22, 3), "180");  // the first row of page 3: value 180
}

TEST_F(ExportTest, WorkbookHoldsTheGridWithItsFormats) {
  if (std::system("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip not available";
  const auto path = dir / "somma";
  { std::ofstream(path, std::ios::binary) << "vecchio"; }
  ExportError error;
  ASSERT_TRUE(ExportStatisticsXlsx(path, SumGrid(), error)) << error.Text();
  EXPECT_EQ(ReadAll(path).substr(0, 2), "PK");
  // Returns one part of the workbook, which is a zip archive, as unzip prints it. If the command
  // cannot be started the result is empty, and the searches below then fail.
  auto member = [&](const char* name) {
    const std::string cmd = "unzip -p '" + path.string() + "' " + name;
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  };
  const std::string sheet = member("xl/worksheets/sheet1.xml");
  const std::string styles = member("xl/styles.xml");
  const std::string strings = member("xl/sharedStrings.xml");
  EXPECT_NE(sheet.find("<dimension ref=\"A1:H267\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<col min=\"2\" max=\"8\" width=\"12.7"), std::string::npos) << sheet.substr(0, 600);
  EXPECT_NE(sheet.find("ht=\"12\""), std::string::npos);
  EXPECT_NE(styles.find("FF00FFFF"), std::string::npos);
  EXPECT_NE(styles.find("MS Sans Serif"), std::string::npos);
  EXPECT_NE(styles.find("horizontal=\"center\""), std::string::npos);
  EXPECT_NE(strings.find("Distr.Sistema"), std::string::npos);
  // Numbers as numbers, shown with the grid's decimals; texts as texts.
  auto cell = [&](const std::string& ref) {
    // The closing quote belongs to the search text: without it "A2" would also match "A20".
    const std::size_t at = sheet.find("<c r=\"" + ref + "\"");
    return at == std::string::npos ? std::string() : sheet.substr(at, sheet.find("</c>", at) - at);
  };
  auto formatOf = [&](const std::string& c) {
    // The cell's style index into cellXfs, then that entry's number format.
    const std::size_t s = c.find(" s=\"");
    if (s == std::string::npos) return std::string("0");
    const int xf = std::stoi(c.substr(s + 4));
    std::size_t at = styles.find("<cellXfs");
    // Runs xf + 1 times, because index 0 is the first entry: s="2" stops at the third "<xf ".
    // Starting from "<cellXfs" leaves out the entries of any list before it, which would shift the
    // count.
    for (int i = 0; i <= xf && at != std::string::npos; ++i) at = styles.find("<xf ", at + 1);
    const std::size_t id = styles.find("numFmtId=\"", at);
    const std::string number = styles.substr(id + 10, styles.find('"', id + 10) - id - 10);
    // Formats 1 and 2 are built into the workbook standard and need no numFmt entry, so looking up
    // their formatCode could find nothing.
    if (number == "1") return std::string("0");  // built in
    if (number == "2") return std::string("0.00");
    const std::size_t code = styles.find("formatCode=\"", styles.find("<numFmt numFmtId=\"" + number + "\""));
    return styles.substr(code + 12, styles.find('"', code + 12) - code - 12);
  };
  EXPECT_EQ(strings.find("842.00"), std::string::npos);
  struct Want {
    const char* ref;
    const char* value;  // nullptr: a text
    const char* format;
  };
  // "842.00" must be stored as 842 with format 0.00, and " 12" as 12 with format 0: the decimals
  // move from the text to the format. F267 is the last grid row, value 265.
  for (const Want& w : {Want{"A1", nullptr, ""}, Want{"A2", "12", "0"}, Want{"C2", "3", "0"},
                        Want{"D2", "842", "0.00"}, Want{"H2", "0.11", "0.00"}, Want{"F267", "1900", "0"}}) {
    const std::string c = cell(w.ref);
    ASSERT_FALSE(c.empty()) << w.ref;
    if (w.value == nullptr) {
      EXPECT_NE(c.find("t=\"s\""), std::string::npos) << c;
      continue;
    }
    // A cell without a type attribute is numeric by default, so any t= here would mean the number
    // was written as something else.
    EXPECT_EQ(c.find("t=\""), std::string::npos) << c;
    EXPECT_NE(c.find(std::string("<v>") + w.value + "</v>"), std::string::npos) << c;
    EXPECT_EQ(formatOf(c), w.format) << c;
  }
}

}  // namespace
}  // namespace kvt
