// The delays table, the analysis of chosen numbers, the frequency bands of
// the statistical prediction and the grid workbook.
#include <gtest/gtest.h>

#include "../support/capturing_ui.h"
#include "core/text_file.h"
#include "printing/easy_print.h"
#include "statistics/chosen_analysis.h"
#include "statistics/delays_table.h"
#include "statistics/grid_export.h"
#include "statistics/prediction_bands.h"
#include "statistics_fixture.h"

namespace kvt::testing {
namespace {

// Only text closed by CR LF becomes a line; anything after the last pair is left out. An empty
// text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t e; (e = text.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(text.substr(at, e - at));
  return out;
}

// The draws run oldest first, so the delay of a row is the number of draws after it: draw 8 of 10
// has delay 2.
TEST(DelaysTable, EachNumberOnceInTheRowOfItsLatestExit) {
  // Newest draw holds 1..5; draw 8 holds 6 and 7 (shared row); draws 9 and 10 show nothing new.
  auto draws = MakeDraws(10, {{8, {6, 7, 41, 42, 43}}, {10, {1, 2, 3, 4, 5}}, {3, {8, 41, 42, 43, 44}}});
  const auto rows = ComputeDelaysTable(draws);
  // Rows from draw 1 (fillers 41.. show their latest exit later) to draw 10.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().delay, 0);
  EXPECT_EQ(rows.back().numbers, (std::array<int, 5>{1, 2, 3, 4, 5}));
  // The last three rows are draws 10, 9 and 8. Counting back from the end avoids depending on how
  // many old rows were dropped.
  const DelaysRow& eight = rows[rows.size() - 3];
  EXPECT_EQ(eight.delay, 2);
  EXPECT_EQ(eight.numbers[0], 6);
  EXPECT_EQ(eight.numbers[1], 7);
  // Shown numbers are packed to the left and unused places are 0, so the 0 here means that none of
  // 41, 42 and 43 is shown in this row.
  EXPECT_EQ(eight.numbers[2], 0);  // 41 came out later
  // The oldest rows without a shown number are dropped.
  EXPECT_NE(rows.front().numbers, (std::array<int, 5>{}));
  EXPECT_TRUE(ComputeDelaysTable({}).empty());
}

TEST(DelaysTable, TextFileAndPrintedPages) {
  std::vector<DelaysRow> rows(300);
  for (int k = 0; k < 300; ++k) rows[static_cast<std::size_t>(k)] = {299 - k, {k % 55 + 1, 0, 0, 0, 0}};
  const StatGridTexts grid = DelaysGridTexts(rows);
  const auto lines = Lines(DelaysText(grid, "1.2.3"));
  // Five heading lines come before the 300 rows.
  ASSERT_EQ(lines.size(), 5u + 300u);
  EXPECT_EQ(lines[0], "KVT-Marvendo   Serovanta   Versione: 1.2.3");
  EXPECT_EQ(lines[2], std::string(47, ' ') + "Statistiche sui Ritardi");
  EXPECT_EQ(lines[4], " Rit.    1°        2°        3°        4°        5°        ");
  // The degree sign takes two bytes in UTF-8 but one in code page 1252, so the width has to be
  // measured after the conversion.
  EXPECT_EQ(Utf8ToCp1252(lines[4]).size(), 59u);
  for (std::size_t i = 5; i < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 58u);
  EXPECT_EQ(lines[5].substr(0, 12), " 299     1  ");

  test::FixedMeasurer measurer;
  test::FakePrinter printer{measurer};
  test::CapturingUi ui;
  EasyPrint doc(printer, ui);
  RecordDelaysPrint(doc, grid, "1.2.3");
  doc.EndDoc();
  ASSERT_EQ(ui.pages.size(), 4u);
  // Counts the table rows on a page by the left border that starts each row's text, leaving out
  // headings and other print commands.
  auto rowsOn = [&](std::size_t p) {
    int n = 0;
    for (const ClsComandi& c : ui.pages[p].Param)
      if (c.Comando == cmd::kPrintLeft && std::get<std::string>(c.P3).rfind("   | ", 0) == 0) ++n;
    return n;
  };
  // The first page has room for one row fewer than the next two. The counts must add up to all
  // 300: 90 + 91 + 91 + 28.
  EXPECT_EQ(rowsOn(0), 90);
  EXPECT_EQ(rowsOn(1), 91);
  EXPECT_EQ(rowsOn(2), 91);
  EXPECT_EQ(rowsOn(3), 28);
}

// Number 7 comes out in draws 3, 10 and 11. Each gap is the distance from the previous exit, the
// first from the start: 3, 7 and 1.
TEST(ChosenAnalysis, OneNumberOutThreeTimes) {
  const auto draws = MakeDraws(20, {{3, {7, 10, 20, 30, 40}}, {10, {1, 7, 9, 11, 12}}, {11, {2, 7, 9, 13, 14}}});
  std::array<bool, 56> chosen{};
  chosen[7] = true;
  const ChosenAnalysis a = AnalyseChosenNumbers(draws, chosen, 20);
  ASSERT_EQ(a.exits.size(), 3u);
  EXPECT_EQ(a.exits[0].gap, 3);
  EXPECT_EQ(a.exits[1].gap, 7);
  EXPECT_EQ(a.exits[2].gap, 1);
  EXPECT_EQ(a.exits[1].column, "01-07-09-11-12");
  // With 20 draws and 3 exits the average is 20 / 3 = 6.67. The delay is 20 - 11 = 9, the largest
  // gap 7, and 9 / 6.67 gives 1.35. Place 2 holds a date and is checked separately below.
  const std::array<std::string, 10> expected{" 20", " 3", "", "6.67", " 9", " 7", "1.35", " 2", " 0", " 17"};
  for (std::size_t r = 0; r < 10; ++r)
    if (r != 2) {
      EXPECT_EQ(a.details[r], expected[r]) << kChosenDetailLabels[r];
    }
  EXPECT_EQ(a.details[2], a.exits[2].date + "   N°11");
  // The chosen number counts itself in each of its exits, hence 3. Number 9 came with it in draws
  // 10 and 11.
  EXPECT_EQ(a.together[7], 3);
  EXPECT_EQ(a.together[9], 2);
  // The breakdown by year must account for each exit once.
  int years = 0;
  for (const auto& y : a.years) years += y.second;
  EXPECT_EQ(years, 3);

  // With a single exit these two details have no value and show a text instead. The two texts
  // differ by the final full stop, and the comparison is exact.
  const auto once = MakeDraws(20, {{4, {7, 10, 20, 30, 40}}});
  const ChosenAnalysis b = AnalyseChosenNumbers(once, chosen, 20);
  EXPECT_EQ(b.details[7], "Non Disp.");
  EXPECT_EQ(b.details[8], "Non Disp");

  // All chosen numbers must be in the same draw, and a draw holds five, so six can have no exit.
  // The delay is then the full 20 draws.
  std::array<bool, 56> six{};
  for (int x : {1, 2, 3, 4, 5, 6}) six[static_cast<std::size_t>(x)] = true;
  const ChosenAnalysis none = AnalyseChosenNumbers(draws, six, 20);
  EXPECT_TRUE(none.exits.empty());
  EXPECT_TRUE(none.years.empty());
  EXPECT_EQ(none.details[2], "");
  EXPECT_EQ(none.details[4], " 20");
  EXPECT_EQ(none.details[9], " 0");
}

TEST(FrequencyBands, ThreeBandsOfTenBesideThreeFixed) {
  // Number x came out 100 + x times in 1,000 draws: ascending count is number order.
  NumberCounts counts{};
  for (int x = 1; x <= 55; ++x) counts[static_cast<std::size_t>(x)] = 100 + x;
  NumberChoice choice{};
  choice[1] = choice[30] = choice[55] = 2;
  // Three bands of ten must give 30 different numbers: an overlap, or a fixed number taken into a
  // band, would lower the count.
  PickFrequencyBands(counts, 1000, 10, 10, 10, choice);
  int taken = 0;
  for (int x = 1; x <= 55; ++x) taken += choice[static_cast<std::size_t>(x)] == 1;
  EXPECT_EQ(taken, 30);
  EXPECT_EQ(choice[1], 2);
  EXPECT_EQ(choice[30], 2);
  // The middle band: places 22 to 31 of the candidates by ascending count
  // (the candidates skip the fixed 1 and 30): numbers 23..29 and 31..33.
  NumberChoice middle{};
  middle[1] = middle[30] = middle[55] = 2;
  // Three fixed numbers leave 52 candidates. A band of 10 in the middle has 21 candidates below it
  // and 21 above, which is why it starts at place 22.
  PickMiddleFrequency(counts, 1000, 10, middle);
  std::vector<int> band;
  for (int x = 1; x <= 55; ++x)
    if (middle[static_cast<std::size_t>(x)] == 1) band.push_back(x);
  EXPECT_EQ(band, (std::vector<int>{23, 24, 25, 26, 27, 28, 29, 31, 32, 33}));
}

TEST(FrequencyBands, TiesNeverAndAlwaysDrawnNumbers) {
  NumberCounts counts{};
  counts[5] = 10;  // out in every draw
  counts[6] = 4;
  counts[7] = 4;
  NumberChoice most{};
  PickMostFrequent(counts, 3, most);  // 5, then 6 before 7 (tie), never a zero count
  EXPECT_EQ(most[5], 1);
  EXPECT_EQ(most[6], 1);
  EXPECT_EQ(most[7], 1);
  NumberChoice two{};
  PickMostFrequent(counts, 4, two);
  int taken = 0;
  // Every choice here is 0 or 1, so the sum is the count of numbers taken.
  for (auto c : two) taken += c;
  EXPECT_EQ(taken, 3);  // a step finding no candidate takes nothing
  NumberChoice least{};
  // 54 places are enough for every number but 5, whose count of 10 equals the draw count.
  PickLeastFrequent(counts, 10, 54, least);
  EXPECT_EQ(least[5], 0);  // never below the draw count
  EXPECT_EQ(least[1], 1);
}

TEST(FrequencyBands, RandomActions) {
  std::array<std::int32_t, 56> p{};
  p[10] = 2;
  double v = 0;
  // A repeatable source in place of a random one: it adds 0.37 and drops the whole part, giving
  // about 0.37, 0.74, 0.11 and so on, always below 1.
  UniformSource seq = [&v] { v += 0.37; v -= static_cast<int>(v); return v; };
  EXPECT_FALSE(RandomPrediction(p, 0, seq));
  // Number 10 is fixed, so only 54 numbers are free and 55 cannot be met. A count of 0 is refused
  // too.
  EXPECT_FALSE(RandomPrediction(p, 55, seq));
  ASSERT_TRUE(RandomPrediction(p, 12, seq));
  int inPlay = 0;
  // The fixed number has value 2 and is not part of the 12.
  for (int x = 1; x <= 55; ++x) inPlay += p[static_cast<std::size_t>(x)] == 1;
  EXPECT_EQ(inPlay, 12);
  EXPECT_EQ(p[10], 2);
  std::array<std::int32_t, 56> full{};
  for (int x = 1; x <= 55; ++x) full[static_cast<std::size_t>(x)] = 1;
  // With all 55 in play there is nothing to add, and with none in play nothing to remove; both
  // calls report this by returning false.
  EXPECT_FALSE(AddRandomNumber(full, seq));
  EXPECT_TRUE(RemoveRandomNumber(full, seq));
  std::array<std::int32_t, 56> empty{};
  EXPECT_FALSE(RemoveRandomNumber(empty, seq));
}

TEST(GridExport, TheDelaysWindowSendsEveryRowAndItsSixColumns) {
  std::vector<DelaysRow> rows(300);
  const StatGridTexts grid = DelaysGridTexts(rows);
  // The settings are looked up by window name and come back as a pointer, so it is checked before
  // use.
  const GridExportParameters* p = FindGridExport("StatisticheS");
  ASSERT_NE(p, nullptr);
  const XlsxTable t = GridExportWorkbook(grid, *p);
  // One heading row plus the 300 rows of the grid.
  ASSERT_EQ(t.rows.size(), 301u);
  EXPECT_EQ(t.rows[0], (std::vector<std::string>{"Rit.", "1°", "2°", "3°", "4°", "5°"}));
  EXPECT_EQ(t.columnWidth, 8);
  EXPECT_EQ(t.widthLastColumn, 5);
  // An empty grid still gives a sheet with its heading.
  EXPECT_EQ(GridExportWorkbook(DelaysGridTexts({}), *p).rows.size(), 1u);
  // A fixed count: rows the grid lacks stay empty.
  const XlsxTable terni = GridExportWorkbook(grid, *FindGridExport("StataaTerni"));
  // The sheet has 1,432 rows although this grid offers only 300 below its heading.
  EXPECT_EQ(terni.rows.size(), 1432u);
  EXPECT_EQ(GridExportWindows().size(), 14u);
}

}  // namespace
}  // namespace kvt::testing
