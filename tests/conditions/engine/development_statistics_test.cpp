/*
 * Tests of the tables that count how often each value of a column occurs. A column of five numbers
 * goes through a ColumnEvaluator built on chosen delays, then into AccumulateColumnStatistics,
 * which adds its entries to the fixture's statistics. The tests read the result back as
 * whole-table totals, row totals and single entries. Counts pile up over calls on the same object,
 * so later expectations in a test include the earlier columns.
 */
#include "conditions/engine/development_statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "core/program_state.h"

namespace kvt {
namespace {

// Sums the flat storage, so an entry landing in any row is noticed. The 0LL start value makes the
// addition run in long long instead of int.
template <class Table>
long long Total(const Table& t) {
  return std::accumulate(t.v.begin(), t.v.end(), 0LL);
}

// The bounds are deduced from the table's type, so each table is summed over its own second range
// and the caller passes only the row.
template <int Lo1, int Hi1, int Lo2, int Hi2>
long long RowTotal(const Bounded2<std::int32_t, Lo1, Hi1, Lo2, Hi2>& t, int row) {
  long long s = 0;
  for (int j = Lo2; j <= Hi2; ++j) s += t(row, j);
  return s;
}

// The casts are needed because braces refuse to narrow a run-time int to std::uint8_t.
ColumnNumbers Col(int a, int b, int c, int d, int e) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
          static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
}

// Inputs with delays that keep both delay sums inside their tables.
ConditionInputs SmallDelays() {
  // Five current delays sum to at most 5 * 6 = 30 and five recomputed ones to at most 5 * 10 = 50,
  // far below the last indexes 210 and 265.
  ConditionInputs in;
  for (int n = 1; n <= 55; ++n) {
    in.CurrentDelays[n] = n % 7;
    in.RecomputedDelays[n] = n % 11;
  }
  // The key is 100 * smaller + larger, so the pair 3 and 14 is stored at 314.
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) in.PairDelays[100 * a + b] = (a + b) % 97;
  return in;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own statistics
// object.
class DevelopmentStatisticsTest : public ::testing::Test {
 protected:
  // Big tables: kept off the stack.
  std::unique_ptr<DevelopmentStatistics> stats = std::make_unique<DevelopmentStatistics>();
};

TEST_F(DevelopmentStatisticsTest, OneColumnAddsOnePerQuantity) {
  const ColumnEvaluator evaluator{SmallDelays()};
  AccumulateColumnStatistics(*stats, evaluator, Col(3, 14, 25, 36, 47), 4, 7);
  const DevelopmentStatistics& s = *stats;

  // Rows 31 to 33 stay empty for this column; each other row gets exactly one entry.
  for (int r = 1; r <= 42; ++r)
    EXPECT_EQ(RowTotal(s.ConditionDistribution, r), (r >= 31 && r <= 33) ? 0 : 1) << "row " << r;
  for (int i = 1; i <= 11; ++i) {
    // The last two arguments, 4 and 7, decide how many pattern and sequele rows are filled,
    // counted from row 1.
    EXPECT_EQ(RowTotal(s.OddEvenPatternDistribution, i), i <= 4 ? 1 : 0) << i;
    EXPECT_EQ(RowTotal(s.OddEvenSequeleDistribution, i), i <= 7 ? 1 : 0) << i;
  }
  // Row 0 takes the five numbers themselves, hence five entries instead of one.
  EXPECT_EQ(RowTotal(s.ValueGridDistribution, 0), 5);
  for (int r = 1; r <= 24; ++r)
    EXPECT_EQ(RowTotal(s.ValueGridDistribution, r), (r == 9 || r == 11) ? 0 : 1) << "row " << r;
  for (int r = 0; r <= 3; ++r) EXPECT_EQ(RowTotal(s.SumDistribution, r), 1) << r;
  EXPECT_EQ(Total(s.RemainderDistribution2), 1);
  EXPECT_EQ(Total(s.RemainderDistribution5), 1);
  EXPECT_EQ(Total(s.RemainderDistribution9), 1);
  for (int d = 0; d <= 10; ++d) EXPECT_EQ(RowTotal(s.DigitDistribution, d), 1) << d;
  for (int r = 0; r <= 2; ++r) EXPECT_EQ(RowTotal(s.TensUnitsSumDistribution, r), 1) << r;
  EXPECT_EQ(Total(s.TensUnitsDiffSumDistribution), 1);
  EXPECT_EQ(Total(s.AmbataDelaySumDistribution), 1);
  // Five numbers form 5 * 4 / 2 = 10 pairs, each adding one entry.
  EXPECT_EQ(Total(s.PairDelayDistribution), 10);
  // Accumulating a column leaves this table alone; AccumulateDigitPositions fills it.
  EXPECT_EQ(Total(s.DigitPositionDistribution), 0);

  // The entries are the column's values: 3 14 25 36 47.
  EXPECT_EQ(s.ValueGridDistribution(0, 25), 1);
  EXPECT_EQ(s.ValueGridDistribution(2, 44), 1);   // extreme distance
  EXPECT_EQ(s.ValueGridDistribution(10, 11), 1);  // mean gap 44 / 4
  EXPECT_EQ(s.ValueGridDistribution(4, 3), 1);    // first box
  EXPECT_EQ(s.ValueGridDistribution(24, 11), 1);  // pair 4-5
  EXPECT_EQ(s.SumDistribution(0, 125), 1);
  EXPECT_EQ(s.RemainderDistribution9[125 % 9], 1);
  EXPECT_EQ(s.TensUnitsDiffSumDistribution[10], 1);
  EXPECT_EQ(s.ConditionDistribution(34, 5), 1);  // different tens
  EXPECT_EQ(s.ConditionDistribution(41, 1), 1);  // no consecutive numbers: total 1
  EXPECT_EQ(s.DigitDistribution(3, 2), 1);       // 3 and 36
  // The 3 is not read as 03 here, so digit 0 occurs zero times.
  EXPECT_EQ(s.DigitDistribution(0, 0), 1);
  EXPECT_EQ(s.PairDelayDistribution(1, (3 + 14) % 97), 1);
  // The delays are 3 + 0 + 4 + 1 + 5, so the entry is at 13.
  EXPECT_EQ(s.AmbataDelaySumDistribution[3 % 7 + 14 % 7 + 25 % 7 + 36 % 7 + 47 % 7], 1);
}

TEST_F(DevelopmentStatisticsTest, NoPatternsOrSequeleLeaveTheirTablesAndCountsAreClamped) {
  const ColumnEvaluator evaluator{SmallDelays()};
  AccumulateColumnStatistics(*stats, evaluator, Col(1, 2, 3, 4, 5), 0, 0);
  EXPECT_EQ(Total(stats->OddEvenPatternDistribution), 0);
  EXPECT_EQ(Total(stats->OddEvenSequeleDistribution), 0);
  // A count above 11 evaluates the eleven rows and goes on with the rest.
  AccumulateColumnStatistics(*stats, evaluator, Col(1, 2, 3, 4, 5), 12, 40);
  EXPECT_EQ(Total(stats->OddEvenPatternDistribution), 11);
  EXPECT_EQ(Total(stats->OddEvenSequeleDistribution), 11);
  // Ten pairs from each of the two calls: a pattern count of 0 skips only the pattern rows.
  EXPECT_EQ(Total(stats->PairDelayDistribution), 20);
  AccumulateColumnStatistics(*stats, evaluator, Col(1, 2, 3, 4, 5), -3, -1);
  // Negative counts act like 0, so the total stays at 11.
  EXPECT_EQ(Total(stats->OddEvenPatternDistribution), 11);
}

TEST_F(DevelopmentStatisticsTest, DelaySumsOutsideTheirTablesAddNothingThere) {
  ConditionInputs in = SmallDelays();
  // Recomputed delays summing to 300, current delays summing to 211.
  const int column[5] = {1, 2, 3, 4, 5};
  const int recomputed[5] = {60, 60, 60, 60, 60};
  // The sum is 211, just one past the last index, which tests the edge itself.
  const int current[5] = {50, 50, 50, 50, 11};
  for (int k = 0; k < 5; ++k) {
    in.RecomputedDelays[column[k]] = recomputed[k];
    in.CurrentDelays[column[k]] = current[k];
  }
  // 6 7 8 9 10: recomputed sum 265 and current sum 210, the last entries.
  const int inside[5] = {6, 7, 8, 9, 10};
  const int rec2[5] = {53, 53, 53, 53, 53};
  const int cur2[5] = {42, 42, 42, 42, 42};
  for (int k = 0; k < 5; ++k) {
    in.RecomputedDelays[inside[k]] = rec2[k];
    in.CurrentDelays[inside[k]] = cur2[k];
  }
  const ColumnEvaluator evaluator{in};
  AccumulateColumnStatistics(*stats, evaluator, Col(1, 2, 3, 4, 5), 11, 11);
  // A sum that is too large is dropped, not moved to the last entry, while the column's other
  // quantities are still counted.
  EXPECT_EQ(RowTotal(stats->SumDistribution, 3), 0);
  EXPECT_EQ(Total(stats->AmbataDelaySumDistribution), 0);
  EXPECT_EQ(RowTotal(stats->SumDistribution, 0), 1);
  EXPECT_EQ(Total(stats->PairDelayDistribution), 10);
  EXPECT_EQ(RowTotal(stats->OddEvenSequeleDistribution, 11), 1);

  AccumulateColumnStatistics(*stats, evaluator, Col(6, 7, 8, 9, 10), 0, 0);
  // Exactly 1 also shows that the first column left nothing in this last entry.
  EXPECT_EQ(stats->SumDistribution(3, 265), 1);
  EXPECT_EQ(stats->AmbataDelaySumDistribution[210], 1);
}

TEST_F(DevelopmentStatisticsTest, TwiceDoublesMergeAddsEraseZeroes) {
  const ColumnEvaluator evaluator{SmallDelays()};
  auto once = std::make_unique<DevelopmentStatistics>();
  AccumulateColumnStatistics(*once, evaluator, Col(2, 13, 24, 35, 46), 11, 11);
  ColumnValues values = evaluator.Evaluate(Col(2, 13, 24, 35, 46));
  AccumulateDigitPositions(*once, values);
  EXPECT_EQ(once->DigitPositionDistribution(0, 0), 1);  // tens digit of 2
  EXPECT_EQ(once->DigitPositionDistribution(9, 6), 1);  // units digit of 46

  AccumulateColumnStatistics(*stats, evaluator, Col(2, 13, 24, 35, 46), 11, 11);
  // This overload takes values already evaluated. It must add the same as the call above, or the
  // doubling below fails.
  AccumulateColumnStatistics(*stats, values, Col(2, 13, 24, 35, 46), 11, 11);
  for (std::size_t i = 0; i < stats->ValueGridDistribution.v.size(); ++i)
    EXPECT_EQ(stats->ValueGridDistribution.v[i], 2 * once->ValueGridDistribution.v[i]);
  EXPECT_EQ(Total(stats->ConditionDistribution), 2 * Total(once->ConditionDistribution));

  MergeDevelopmentStatistics(*stats, *once);
  // Two accumulated columns give 20 pair entries and the merged object adds 10.
  EXPECT_EQ(Total(stats->PairDelayDistribution), 30);
  // These ten come from the merge alone, one for each digit position of the five numbers.
  EXPECT_EQ(Total(stats->DigitPositionDistribution), 10);
  EXPECT_EQ(Total(stats->RemainderDistribution7), 3);

  ProgramState state;
  state.developmentStatistics = *stats;
  // The copied tables checked below all hold counts at this point, so the zeros come from the
  // erase.
  EraseDevelopmentStatistics(state.developmentStatistics);
  EXPECT_EQ(Total(state.developmentStatistics.ConditionDistribution), 0);
  EXPECT_EQ(Total(state.developmentStatistics.PairDelayDistribution), 0);
  EXPECT_EQ(Total(state.developmentStatistics.DigitPositionDistribution), 0);
  EXPECT_EQ(Total(state.developmentStatistics.RemainderDistribution2), 0);
}

}  // namespace
}  // namespace kvt
