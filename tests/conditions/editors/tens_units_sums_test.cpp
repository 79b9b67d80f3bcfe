// The tens and units sums: the three values of a column and of archive
// draws, and what the editor frame is told about them.
#include <gtest/gtest.h>

#include "conditions/editors/tens_units_sums.h"
#include "core/program_state.h"

using namespace kvt;

namespace {

// The expected sums stand in the order of the kinds 1, 2 and 3 passed to TensUnitsSumOf.
struct Case {
  std::array<std::uint8_t, 5> numbers;
  int tens, units, both;
};

}  // namespace

// For 38-39-47-48-49 the tens give 3+3+4+4+4 = 18, the units 8+9+7+8+9 = 41, and both 59.
TEST(TensUnitsSums, ValuesOfAColumn) {
  const Case cases[] = {
      {{1, 2, 3, 4, 5}, 0, 15, 15},
      {{10, 20, 30, 40, 50}, 15, 0, 15},
      {{38, 39, 47, 48, 49}, 18, 41, 59},
      {{1, 2, 10, 11, 20}, 4, 4, 8},
      {{51, 52, 53, 54, 55}, 25, 15, 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TensUnitsSumOf(c.numbers, 1), c.tens);
    EXPECT_EQ(TensUnitsSumOf(c.numbers, 2), c.units);
    EXPECT_EQ(TensUnitsSumOf(c.numbers, 3), c.both);
  }
}

// Walks through all 3478761 ascending columns of five numbers from 1 to 55, so the extremes are
// proved and not sampled. The largest sum, 59, is also the last value the tables are used with.
TEST(TensUnitsSums, EveryColumnStaysInsideTheTable) {
  int least = 100, most = -1, mostTens = -1, mostUnits = -1;
  std::array<std::uint8_t, 5> leastAt{};
  for (int a = 1; a <= 51; ++a)
    for (int b = a + 1; b <= 52; ++b)
      for (int c = b + 1; c <= 53; ++c)
        for (int d = c + 1; d <= 54; ++d)
          for (int e = d + 1; e <= 55; ++e) {
            const std::array<std::uint8_t, 5> n{std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d),
                                                std::uint8_t(e)};
            const int both = TensUnitsSumOf(n, 3);
            // The strict comparison keeps the first column that reaches the minimum: 1-2-10-11-20
            // gives 1+2+1+2+2 = 8.
            if (both < least) {
              least = both;
              leastAt = n;
            }
            most = std::max(most, both);
            mostTens = std::max(mostTens, TensUnitsSumOf(n, 1));
            mostUnits = std::max(mostUnits, TensUnitsSumOf(n, 2));
          }
  EXPECT_EQ(least, 8);
  EXPECT_EQ(leastAt, (std::array<std::uint8_t, 5>{1, 2, 10, 11, 20}));
  EXPECT_EQ(most, 59);
  // 51 to 55 give five tens of 5, and 9-19-29-39-49 five units of 9.
  EXPECT_EQ(mostTens, 25);
  EXPECT_EQ(mostUnits, 45);
}

// Predictions count from 1 and the tables from 0: prediction 2 is row 1 of the states, prediction
// 3 is row 2 of the distribution, and the condition id is 127 plus the prediction.
TEST(TensUnitsSums, ConditionTablesAndDrawValues) {
  ProgramState s;
  const TensUnitsSumCondition c;
  EXPECT_EQ(c.ConditionId(1), 128);
  EXPECT_EQ(c.ConditionId(3), 130);
  // The frame writes the tens-units table through the condition id.
  c.SetState(s.conditions, 2, 59, 2);
  EXPECT_EQ(s.conditions.TensUnitsSumState(1, 59), 2);
  EXPECT_EQ(c.State(s.conditions, 2, 59), 2);
  // Every value is reachable, whatever the prediction.
  const ReachableRange r = c.ReachableRangeOf(s, 1);
  EXPECT_TRUE(r.Reachable(0));
  EXPECT_TRUE(r.Reachable(59));
  s.developmentStatistics.TensUnitsSumDistribution(2, 40) = 7;
  EXPECT_EQ(c.Distribution(s, 3, 40), 7);
  // 60 lies just past the last value, 59, and must read as 0.
  EXPECT_EQ(c.Distribution(s, 3, 60), 0);

  const std::vector<DrawNumbers> draws{{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}};
  std::vector<RowEntries> rows;
  ASSERT_TRUE(c.DrawValues(s, 1, draws, rows));
  ASSERT_EQ(rows.size(), 2u);
  // Prediction 1 is the tens sum: 0 for 01 to 05, and 1+2+3+4+5 = 15 for the second draw.
  EXPECT_EQ(rows[0].e[0], 0);
  EXPECT_EQ(rows[1].e[0], 15);
  // A line that is no draw ends the computation.
  const std::vector<DrawNumbers> bad{{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}};
  EXPECT_FALSE(c.DrawValues(s, 1, bad, rows));
}
