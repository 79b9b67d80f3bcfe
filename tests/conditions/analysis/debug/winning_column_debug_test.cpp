/*
 * Checks the calculation, files and printed text behind the winning column debug. Marks indexed by
 * number go through DebugWinningColumn, which gives 82 values in row order, or nothing unless five
 * numbers are marked; names and values then feed the text export and the page. Rows count from 1
 * while the arrays start at 0, so row r is at index r - 1. The file tests save and load marks and
 * count delays in a temporary home folder.
 */
#include "conditions/analysis/debug/winning_column_debug.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../../../support/temp_home.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt::testing {
namespace {

// Slot n stands for number n and slot 0 for none; it is cleared too because whole arrays are
// compared below.
DebugMarks MarksOf(std::initializer_list<int> numbers) {
  DebugMarks m{};
  for (int n = 0; n <= 55; ++n) m[n] = 0;
  for (int n : numbers) m[n] = 1;
  return m;
}

DebugDelays NoDelays() {
  DebugDelays d{};
  for (int n = 0; n <= 55; ++n) d[n] = 0;
  return d;
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(WinningColumnDebug, ValuesOfAKnownColumn) {
  const auto values = DebugWinningColumn(MarksOf({3, 8, 17, 24, 50}), NoDelays(), ConditionInputs());
  ASSERT_TRUE(values);
  // Rows 51 and 64 are left out because they are sums of delays, tested below. Rows 59 to 63 are
  // the five numbers, and 73 to 82 the gaps between each pair: row 82 is 50 - 24 = 26.
  const std::map<int, int> expected{
      {1, 3},   {2, 2},   {3, 2},   {4, 1},   {5, 0},   {6, 0},   {7, 0},   {8, 0},   {9, 2},   {10, 1},
      {11, 1},  {12, 4},  {13, 0},  {14, 0},  {15, 3},  {16, 2},  {17, 1},  {18, 3},  {19, 1},  {20, 3},
      {21, 1},  {22, 3},  {23, 2},  {24, 2},  {25, 3},  {26, 3},  {27, 5},  {28, 0},  {29, 0},  {30, 0},
      {31, 9},  {32, 5},  {33, 4},  {34, 30}, {35, 8},  {36, 22}, {37, 8},  {38, 1},  {39, 1},  {40, 1},
      {41, 1},  {42, 1},  {43, 1},  {44, 0},  {45, 1},  {46, 1},  {47, 0},  {48, 102}, {49, 82}, {50, 20},
      {52, 20}, {53, 27}, {54, 10}, {55, 47}, {56, 5},  {57, 26}, {58, 12}, {59, 3},  {60, 8},  {61, 17},
      {62, 24}, {63, 50}, {65, 0},  {66, 0},  {67, 2},  {68, 2},  {69, 0},  {70, 4},  {71, 6},  {72, 3},
      {73, 5},  {74, 14}, {75, 21}, {76, 47}, {77, 9},  {78, 16}, {79, 42}, {80, 7},  {81, 33}, {82, 26}};
  for (const auto& [row, value] : expected) EXPECT_EQ((*values)[static_cast<std::size_t>(row - 1)], value) << row;
}

TEST(WinningColumnDebug, RowsFollowTheEvaluatorAndTheWindowsDelays) {
  ConditionInputs in;
  for (int n = 1; n <= 55; ++n) in.CurrentDelays[n] = n;
  for (int n = 0; n <= 55; ++n) in.ParityTable[n] = 0;  // a changed table: the debug keeps true parity
  DebugDelays own = NoDelays();
  own[1] = 10;
  own[12] = 5;
  // c5 - c1 = 11: row 58 is condition 118's value, 11 / 4 rounded.
  const auto v = DebugWinningColumn(MarksOf({1, 2, 3, 4, 12}), own, in);
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[57], 3);
  EXPECT_EQ((*v)[0], 3);  // "Segni Pari": 2, 4, 12
  // Only 1 and 12 have delays of the window's own: 10 + 5 = 15. CurrentDelays[n] is n, so row 64
  // adds up to 22 and the two sources cannot be confused.
  EXPECT_EQ((*v)[50], 15);             // "Somma Ritardi": the window's own delays
  EXPECT_EQ((*v)[63], 1 + 2 + 3 + 4 + 12);  // "Ritardo somma Ambata": CurrentDelays
  // The same column twice gives the same values.
  EXPECT_EQ(*v, *DebugWinningColumn(MarksOf({1, 2, 3, 4, 12}), own, in));
}

TEST(WinningColumnDebug, OnlyFiveMarkedNumbersHaveValues) {
  EXPECT_FALSE(DebugWinningColumn(MarksOf({1, 2, 3, 4}), NoDelays(), ConditionInputs()));
  DebugMarks six = MarksOf({1, 2, 3, 4, 5});
  // A mark above 1 counts as well: were only marks of 1 counted, this set would pass as a valid
  // five.
  six[9] = 7;  // an edited file: a sixth number above 1
  EXPECT_FALSE(DebugWinningColumn(six, NoDelays(), ConditionInputs()));
}

TEST(WinningColumnDebug, NamesInRowOrder) {
  const auto& names = ConditionValueNames();
  EXPECT_EQ(names[0], "Segni Pari");
  EXPECT_EQ(names[37], "Presenza Cifra N° 0");
  EXPECT_EQ(names[57], "Distanza Media");
  EXPECT_EQ(names[58], " 1° Casella");
  EXPECT_EQ(names[81], "Distanza tra caselle 4 5");
  // The argument is a row counted from 1, not an index. Rows do not follow the order of the
  // condition ids, hence the lookup.
  EXPECT_EQ(DebugRowConditionId(51), 114);
  EXPECT_EQ(DebugRowConditionId(23), 34);
}

class DebugFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    s.home = home.path();
    std::filesystem::create_directories(home.path() / "zemo");
  }
  TempHome home;
  ProgramState s;
};

TEST_F(DebugFiles, ColumnFileRoundTripsAndShortFilesReadAsZero) {
  const DebugMarks m = MarksOf({3, 8, 17, 24, 50});
  ASSERT_TRUE(SaveDebugColumnFile(s, m));
  const std::string bytes = Slurp(home / "zemo/colonnadebug.txt");
  EXPECT_EQ(bytes.size(), 55u * 5u);
  EXPECT_EQ(bytes.substr(0, 10), " 0 \r\n 0 \r\n");
  EXPECT_EQ(bytes.substr(2 * 5, 5), " 1 \r\n");
  // Loading must replace the marks already there: 1 and 2 have to be gone afterwards.
  DebugMarks back = MarksOf({1, 2});
  LoadDebugColumnFile(s, back);
  EXPECT_EQ(back, m);
  EXPECT_EQ(CountDebugPicks(back), 5);

  // 40 lines, one of them damaged: the rest reads as 0.
  std::string shortFile;
  for (int n = 1; n <= 40; ++n) shortFile += n == 3 ? " 1 \r\n" : n == 4 ? "xx\r\n" : n == 5 ? " 99 \r\n" : " 0 \r\n";
  std::ofstream(home / "zemo/colonnadebug.txt", std::ios::binary) << shortFile;
  DebugMarks full = MarksOf({41, 42, 43, 44, 45});
  LoadDebugColumnFile(s, full);
  EXPECT_EQ(full, MarksOf({3}));

  std::filesystem::remove(home / "zemo/colonnadebug.txt");
  LoadDebugColumnFile(s, full);
  EXPECT_EQ(CountDebugPicks(full), 0);
}

TEST_F(DebugFiles, DelaysCountEveryArchiveLine) {
  DebugDelays d = NoDelays();
  d[5] = 9;
  ComputeDebugNumberDelays(s, d);  // no archive: all 0
  EXPECT_EQ(d[5], 0);
  std::ofstream(home / "zemo/archivio2.cna", std::ios::binary)
      << "01-02-03-04-05    01-01-2020\r\n06-07-08-09-10    02-01-2020\r\n01-11-12-13-14    03-01-2020\r\n";
  ComputeDebugNumberDelays(s, d);
  EXPECT_EQ(d[1], 0);
  EXPECT_EQ(d[2], 2);
  EXPECT_EQ(d[6], 1);
  EXPECT_EQ(d[55], 3);
}

TEST(WinningColumnDebug, TextExportAndPrintedPage) {
  const auto& n = ConditionValueNames();
  std::vector<std::string> names(n.begin(), n.end()), values;
  for (int r = 1; r <= kDebugRowCount; ++r) values.push_back(std::to_string(r * 1000));
  // In code page 1252 the degree sign in some names is one byte, not two as in UTF-8, so the 43
  // bytes checked below are 43 characters.
  const std::string text = Utf8ToCp1252(DebugValuesText(names, values));
  std::size_t lines = 0, at = 0;
  while (at < text.size()) {
    const std::size_t e = text.find("\r\n", at);
    ASSERT_NE(e, std::string::npos);
    EXPECT_EQ(e - at, 43u);
    at = e + 2;
    ++lines;
  }
  EXPECT_EQ(lines, 82u);
  EXPECT_EQ(text.substr(0, 43), "Segni Pari                         1000    ");

  const auto page = DebugPageLines(MarksOf({3, 8, 17, 24, 50}), names, values);
  ASSERT_EQ(page.size(), 30u);
  EXPECT_EQ(page[1], std::string(35, ' ') + "DEBUG");
  EXPECT_EQ(page[3], std::string(24, ' ') + "- 3 - 8 - 17 - 24 - 50 -");
  EXPECT_EQ(page[5], "Segni Pari               1000  Vortice Bracci inverso   26000 Somma Ritardi            51000 ");
  EXPECT_EQ(page[29].substr(62), "Distanza tra caselle 1 4 75000 ");  // row 75, the last printed
  std::string all;
  for (const auto& l : page) all += l;
  EXPECT_EQ(all.find("76000"), std::string::npos);
}

}  // namespace
}  // namespace kvt::testing
