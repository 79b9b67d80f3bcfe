/*
 * Feeds row selections and column cell texts to the statistics functions and checks the tables
 * against figures worked out by hand. Cells and Span place hits in known rows, and the Show
 * functions turn them into a StatTable. There the frequency is the number of cells divided by the
 * count, and the cycle is the delay, the rows since the last hit, divided by that frequency.
 */
#include "archive/value_statistics.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

// `rows` cells of `other`, with `value` in the rows listed (1-based).
std::vector<std::string> Cells(int rows, const std::string& value, std::vector<int> at,
                               const std::string& other = "0") {
  // Every r must lie in 1 to rows, as the subscript below is not checked.
  std::vector<std::string> c(static_cast<std::size_t>(rows), other);
  for (int r : at) c[static_cast<std::size_t>(r - 1)] = value;
  return c;
}
// Both ends are included: Span(364, 383) gives twenty rows. The step must be positive for the loop
// to end.
std::vector<int> Span(int from, int to, int step = 1) {
  std::vector<int> v;
  for (int i = from; i <= to; i += step) v.push_back(i);
  return v;
}

TEST(ValueStatistics, SelectedRows) {
  // Equal ends select the whole grid; rowCount includes the heading, so 4501 ends at row 4500.
  // Reversed ends are put in order, and a grid of one row gives 1 to 0, an empty range.
  struct Case { int current, end, rowCount, first, last; } cases[] = {
      {5, 5, 4501, 1, 4500}, {19, 10, 100, 10, 19}, {10, 19, 100, 10, 19}, {1, 1, 1, 1, 0}};
  for (const auto& c : cases) {
    SelectedDraws s = GetSelectedDraws(c.current, c.end, c.rowCount);
    EXPECT_EQ(s.SelectedFirstRow, c.first);
    EXPECT_EQ(s.SelectedLastRow, c.last);
  }
  EXPECT_EQ(GetSelectedDraws(19, 10, 100).Count(), 10);
}

TEST(ValueStatistics, NumbersOfTheSelectedRows) {
  auto cells = Cells(10, "05-06-07-08-09", {3, 7}, "10-20-30-40-50");
  cells[8] = "01-02-03-04-55";
  cells[9] = "01-02-03-04-11";  // 1 to 4 in two adjacent rows
  cells[5] = "03-03-99-04-05";  // not a draw: brings no number
  StatTable t = ShowNumberStatistics(cells, "Numeri usciti");
  EXPECT_EQ(t.gridRows, 56);
  ASSERT_EQ(t.rows.size(), 55u);
  // Entry i holds number i + 1. Two hits in ten rows give 10 / 2 = 5.00, and the delay of 3 gives
  // 3 / 5 = 0.60.
  const StatRow& five = t.rows[4];
  EXPECT_EQ(five.value, 5);
  EXPECT_EQ(five.count, 2);
  EXPECT_EQ(five.longest, 3);  // rows 4 to 6
  EXPECT_EQ(five.delay, 3);    // T − 7
  EXPECT_EQ(five.frequency, "5.00");
  EXPECT_EQ(five.cycle, "0.60");
  EXPECT_EQ(t.rows[0].delay, 0);
  // Rows 1 to 8 come before the first hit, so a leading absence counts too.
  EXPECT_EQ(t.rows[0].longest, 8);
  EXPECT_EQ(t.rows[10].delay, 0);
  const StatRow& never = t.rows[53];  // 54
  EXPECT_EQ(never.count, 0);
  EXPECT_EQ(never.frequency, "0.00");
  EXPECT_EQ(never.delay, 10);
  // Without a hit the longest absence stays 0, though the delay spans all ten rows, and the cycle
  // is 0.00.
  EXPECT_EQ(never.longest, 0);
  EXPECT_EQ(never.cycle, "0.00");
  EXPECT_EQ(never.cycleColour, kCycleBlack);
  EXPECT_FALSE(never.cycleBold);
  EXPECT_EQ(t.caption, "Numeri usciti   --    Num.Col.10");
  std::vector<std::string> many(4500, "01-02-03-04-05");
  EXPECT_EQ(ShowNumberStatistics(many, "Numeri usciti").caption, "Numeri usciti   --    Num.Col.4500");
}

TEST(ValueStatistics, CycleColours) {
  struct Case { int lastRow; const char* cycle; std::int32_t colour; bool bold; } cases[] = {
      {75, "2.50", kCycleRed, true}, {85, "1.50", kCycleOrange, true}, {91, "0.90", kCycleBlack, false}};
  for (const auto& c : cases) {
    // The count stays ten, so the frequency stays 10 and the last row alone sets the cycle: 75
    // leaves a delay of 25, hence 2.50.
    std::vector<int> at = Span(c.lastRow - 9, c.lastRow);  // ten rows
    StatTable t = ShowValueStatistics(Cells(100, "7", at), "Gemelli");
    const StatRow& r = t.rows[7];
    EXPECT_EQ(r.value, 7);
    EXPECT_EQ(r.count, 10);
    EXPECT_EQ(r.frequency, "10.00");
    EXPECT_EQ(r.cycle, c.cycle);
    EXPECT_EQ(r.cycleColour, c.colour) << c.cycle;
    EXPECT_EQ(r.cycleBold, c.bold) << c.cycle;
    EXPECT_EQ(t.gridRows, 57);
    EXPECT_EQ(t.rows.front().value, 0);
    EXPECT_EQ(t.rows.back().value, 55);
    EXPECT_EQ(t.caption, "Gemelli   --    Num.Col.100");
  }
}

TEST(ValueStatistics, CycleTextIsCutToTheTableWidth) {
  // 617 / (1000 / 20) = 12.34; 1646 / (2000 / 150 = 13.3333) = 123.4503.
  auto small = Cells(1000, "1", Span(364, 383));
  auto large = Cells(2000, "1", Span(205, 354));
  // Cycles keep five characters in the value table, four in the sum table and six in the number
  // table; the cut may leave a bare point.
  EXPECT_EQ(ShowValueStatistics(small, "x").rows[1].cycle, "12.34");
  EXPECT_EQ(ShowSumStatistics(small, "x").rows[1].cycle, "12.3");
  EXPECT_EQ(ShowValueStatistics(large, "x").rows[1].cycle, "123.4");
  EXPECT_EQ(ShowSumStatistics(large, "x").rows[1].cycle, "123.");
  EXPECT_EQ(ShowSumStatistics(large, "x").rows[1].frequency, "13.33");
  auto numbers = Cells(2000, "01-02-03-04-05", Span(205, 354), "06-07-08-09-10");
  StatTable t = ShowNumberStatistics(numbers, "Numeri usciti");
  EXPECT_EQ(t.rows[0].cycle, "123.45");
  // Currency counts ten-thousandths. The frequency is held as 13.3333 before dividing, so the
  // result ends in 03; an exact 2000 / 150 would give 123.4500.
  EXPECT_EQ(ComputeStatCycle(2000, 150, 1646), Currency{1234503});
  EXPECT_EQ(StatFrequencyOf(2000, 150), Currency{133333});
}

TEST(ValueStatistics, SumTableRunsToTwoHundredSixtyFive) {
  std::vector<std::string> cells = {"265", "15", "300", "264.6", "abc"};
  StatTable t = ShowSumStatistics(cells, "Somma totale");
  EXPECT_EQ(t.gridRows, 267);
  ASSERT_EQ(t.rows.size(), 266u);
  EXPECT_EQ(t.rows[265].value, 265);
  EXPECT_EQ(t.rows[265].count, 2);  // 264.6 rounds to 265
  EXPECT_EQ(t.rows[265].delay, 1);
  EXPECT_EQ(t.rows[15].count, 1);
  EXPECT_EQ(t.rows[0].count, 1);  // a text reads as 0
  int counted = 0;
  for (const auto& r : t.rows) counted += r.count;
  EXPECT_EQ(counted, 4);  // 300 has no row
  EXPECT_EQ(t.caption, "Somma totale   --    Num.Col.5");
}

TEST(ValueStatistics, WhichStatisticsServeAColumn) {
  EXPECT_EQ(StatisticsKindOfColumn(1), StatColumnKind::Numbers);
  for (int c : {48, 49, 50, 51, 54}) EXPECT_EQ(StatisticsKindOfColumn(c), StatColumnKind::Sums) << c;
  for (int c : {2, 30, 47, 52, 53, 55, 61}) EXPECT_EQ(StatisticsKindOfColumn(c), StatColumnKind::Values) << c;
  for (int c : {0, 62}) EXPECT_EQ(StatisticsKindOfColumn(c), StatColumnKind::None) << c;
}


// "%" shown with two decimals, from the quotient itself or from it first
// held with four.
TEST(ValueStatistics, PercentRoundedOnceOrHeldToFourDecimalsFirst) {
  struct Case {
    std::int32_t count, draws;
    bool held;
    const char* shown;
  };
  // Held as 0.8850, one in 113 rounds up to 0.89, while the full quotient gives 0.88. The text is
  // then cut to four characters: 66.67 shows as 66.6.
  const Case cases[] = {
      {1, 113, false, "0.88"}, {1, 113, true, "0.89"},    // 0.884956
      {1, 3, false, "33.3"},   {1, 3, true, "33.3"},
      {2, 3, true, "66.6"},    {0, 113, true, "0.00"},
      {113, 113, true, "100."}, {1, 8, true, "12.5"},
  };
  for (const Case& c : cases) {
    EntryTally tally(0, 0, c.draws);
    tally.counts[0] = c.count;
    ValueStatisticsOptions o;
    o.drawCount = c.draws;
    o.percentHeldToFourDecimals = c.held;
    EXPECT_EQ(ValueStatisticsOfTally(tally, o)[0].percentText, c.shown)
        << c.count << " of " << c.draws << (c.held ? " held" : "");
  }
}

}  // namespace
}  // namespace kvt
