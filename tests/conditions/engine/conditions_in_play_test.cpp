#include "conditions/engine/conditions_in_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/program_state.h"
#include "core/shared_tables.h"

namespace kvt {
namespace {

class ConditionsInPlayTest : public ::testing::Test {
 protected:
  void SetUp() override { FillStartupSystemTables(*s); }
  std::vector<Long> Codes(const ConditionsInPlay& r) const {
    std::vector<Long> v;
    for (int i = 1; i <= r.ConditionCodeCount; ++i) v.push_back(r.ConditionCodes[i]);
    return v;
  }
  std::vector<Long> Tables(const ConditionsInPlay& r) const {
    std::vector<Long> v;
    for (int i = 1; i <= r.TableCodeCount; ++i) v.push_back(r.TableCodes[i]);
    return v;
  }
  void FilterColumn(int fc, std::initializer_list<int> numbers) {
    for (int n : numbers) s->filters.FilterColumnNumbers(fc, n) = 1;
  }
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
};

TEST_F(ConditionsInPlayTest, NothingSetGivesEmptyListsAndZeroCounts) {
  s->conditions.ConditionActive.Fill(1);  // in play but nothing set
  const ConditionsInPlay r = ListConditionsInPlay(*s);
  EXPECT_EQ(r.ConditionCodeCount, 0);
  // Only the filter columns (id 0 in play) are listed: they need no cell.
  EXPECT_EQ(Tables(r), (std::vector<Long>{2}));
  EXPECT_EQ(r.SequelaCount + r.ParityPatternCount + r.ParityConditionCount + r.FilterColumnsInPlay, 0);

  s->conditions.ConditionActive.Fill(0);
  const ConditionsInPlay none = ListConditionsInPlay(*s);
  EXPECT_EQ(none.ConditionCodeCount + none.TableCodeCount, 0);
}

TEST_F(ConditionsInPlayTest, GenericConditionsNeedBothACellAndPlay) {
  auto& k = s->conditions;
  k.ConditionActive[5] = 1;                              // in play, all cells 0
  k.ConditionCellState(7, 3) = 1;                        // set, out of play
  k.ConditionCellState(12, 5) = 2, k.ConditionActive[12] = 1;
  k.ConditionCellState(63, 0) = 1, k.ConditionActive[63] = 1;
  k.ConditionCellState(2, 0) = 1, k.ConditionActive[2] = 1;
  EXPECT_EQ(Codes(ListConditionsInPlay(*s)), (std::vector<Long>{2, 12, 63}));
}

TEST_F(ConditionsInPlayTest, CodesFollowTheListedOrderWithRemaindersRenumbered) {
  auto& k = s->conditions;
  for (int id : {0, 40, 78, 79, 88, 97, 100, 107, 141, 142, 143}) k.ConditionActive[id] = 1;
  k.ConditionCellState(40, 1) = 1;
  k.NumberStatRanges(3, 8) = Currency{10000};
  k.TensUnitsDiffSumState[10] = 1;
  k.DigitPositionState(0, 9) = 1;
  k.DigitPositionState(9, 0) = 1;
  k.RemainderTable(0, 1) = 1;   // divisor 2: id 100
  k.RemainderTable(7, 10) = 1;  // divisor 9: id 107
  k.PicchettoSumCount = 1;
  k.AmbataDelaySumState[210] = 1;
  k.PairDelayRanges(10, 2) = -3;  // a minimum other than 0 sets it
  EXPECT_EQ(Codes(ListConditionsInPlay(*s)),
            (std::vector<Long>{40, 78, 51, 58, 88, 97, 79, 143, 141, 142}));
}

TEST_F(ConditionsInPlayTest, RitardiVariNeedsAMaximumAboveZeroInAnyOfItsFourIntervals) {
  auto& k = s->conditions;
  k.ConditionActive[78] = 1;
  for (int row = 0; row <= 5; ++row) {
    k.NumberStatRanges(row, 1) = Currency{50000};  // minima only
    k.NumberStatRanges(row, 3) = Currency{50000};
  }
  EXPECT_EQ(ListConditionsInPlay(*s).ConditionCodeCount, 0);
  // Max1, Max2, Max3 and the recovery Max: a fraction of one puts the row in
  // play whichever of them holds it (it was rounded to 0 for Max1 and Max3).
  for (const int bound : {2, 4, 6, 8}) {
    for (const std::int64_t max : {100, 4000, 5000}) {  // 0.01, 0.4, 0.5
      SCOPED_TRACE("bound " + std::to_string(bound) + " max " + std::to_string(max));
      k.NumberStatRanges(4, bound) = Currency{max};
      EXPECT_EQ(Codes(ListConditionsInPlay(*s)), (std::vector<Long>{78}));
      k.NumberStatRanges(4, bound) = Currency{};
    }
  }
  EXPECT_EQ(ListConditionsInPlay(*s).ConditionCodeCount, 0);
}

TEST_F(ConditionsInPlayTest, TableCodesInAppendOrderWithTheirOwnValueRanges) {
  auto& k = s->conditions;
  s->system.PredictionFixedCount = 1;
  k.ConditionCellState(53, 2) = 1;  // parity pattern condition, not in play: still counted
  for (int id = 110; id <= 154; ++id) k.ConditionActive[id] = 1;
  k.SumTable(2, 265) = 1;       // code 5
  k.GapTable(1, 0) = 1;         // "Distanza" value 0 only: not looked at
  k.GapTable(4, 55) = 1;        // code 11
  k.BoxTable(3, 0) = 1;         // "Casella" number 0: listed, code 14
  k.PairDistanceTable(10, 0) = 1;  // code 46
  k.CentreTable(1, 7) = 1;      // code 18
  k.TensUnitsSumState(0, 59) = 1;  // code 21
  k.DigitCountState[0] = 1;     // code 24
  k.DigitPresenceState(9, 6) = 1;  // code 34
  k.DigitPresenceState(8, 7) = 1;  // occurrences 7 are not looked at
  const ConditionsInPlay r = ListConditionsInPlay(*s);
  EXPECT_EQ(Tables(r), (std::vector<Long>{1, 3, 5, 11, 14, 46, 18, 21, 24, 34}));
  EXPECT_EQ(r.ParityConditionCount, 3);  // the highest pattern set

  k.ConditionActive[115] = 0;
  k.ConditionActive[118] = 0;  // "Distanza" kind 4 out of play
  EXPECT_EQ(Tables(ListConditionsInPlay(*s)), (std::vector<Long>{1, 3, 5, 14, 46, 18, 21, 24, 34}));
}

TEST_F(ConditionsInPlayTest, PatternCountsAreCountsOfSetRows) {
  auto& k = s->conditions;
  k.ConditionCellState(51, 0) = 1;
  k.ConditionCellState(53, 5) = 2;
  k.ParityPatterns(1, 5) = 0;
  k.ParityPatterns(4, 1) = 1;
  k.ParityPatterns(6, 2) = 2;  // "either" only: not set
  k.SequelaPatterns(2, 0) = 3;
  const ConditionsInPlay r = ListConditionsInPlay(*s);
  EXPECT_EQ(r.ParityConditionCount, 3);  // pattern 3 is judged although pattern 2 is empty
  EXPECT_EQ(r.ParityPatternCount, 2);
  EXPECT_EQ(r.SequelaCount, 1);
  EXPECT_EQ(r.ConditionCodeCount, 0);  // parity patterns never appear among the condition codes
}

TEST_F(ConditionsInPlayTest, FilterColumnsStopAtTheFirstEmptyOneButFlagsCoverAll) {
  auto& f = s->filters;
  f.FilterColumnCount = 4;
  f.FilterColumnNumbers.Redim(0, 4, 0, 55);
  f.FilterColumnPoints.Redim(0, 4, 0, 5);
  f.FilterColumnConsecutives.Redim(0, 4, 0, 5);
  FilterColumn(1, {1, 2, 3});
  FilterColumn(2, {55});
  FilterColumn(4, {10, 20});
  f.FilterColumnPoints(4, 5) = 1;
  f.FilterColumnPoints(1, 0) = 2;
  f.FilterColumnConsecutives(3, 2) = 1;

  EXPECT_EQ(ListConditionsInPlay(*s).FilterColumnsInPlay, 0);  // id 0 out of play
  s->conditions.ConditionActive[0] = 1;
  const ConditionsInPlay r = ListConditionsInPlay(*s);
  EXPECT_EQ(r.FilterColumnsInPlay, 2);
  EXPECT_EQ(r.FilterPointsSet, (std::vector<Byte>{0, 1, 0, 0, 1}));
  EXPECT_EQ(r.FilterConsecutivesSet, (std::vector<Byte>{0, 0, 0, 1, 0}));
}

TEST_F(ConditionsInPlayTest, AFilterColumnCountBeyondTheTablesReadsThemAsEmpty) {
  s->conditions.ConditionActive[0] = 1;
  s->filters.FilterColumnCount = 25000;  // a damaged file
  const ConditionsInPlay r = ListConditionsInPlay(*s);
  EXPECT_EQ(r.FilterColumnsInPlay, 0);
  EXPECT_EQ(r.FilterPointsSet.size(), 20001u);
}

}  // namespace
}  // namespace kvt
