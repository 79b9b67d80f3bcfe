// The scoring of a column on the filter columns and the equal-points limits,
// as the editor's tables reach the run.
#include <gtest/gtest.h>

#include "conditions/editors/filtercolumns/equal_points_limits.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/conditions_in_play.h"
#include "core/shared_tables.h"
#include "core/program_state.h"
#include "development/engine/filter_columns.h"

using namespace kvt;

namespace {

// Number n becomes bit n, so {1, 2} gives 6 and a number given twice counts once. The shift is on
// 64 bits, which keeps n to 0..63.
std::uint64_t Members(std::initializer_list<int> numbers) {
  std::uint64_t m = 0;
  for (int n : numbers) m |= 1ull << n;
  return m;
}

// Filter columns each holding `numbers`, every points value accepted.
void FilterColumns(ProgramState& s, int count, std::initializer_list<int> numbers) {
  auto& f = s.filters;
  // The count is one above the filled filter columns, as it takes in the empty one after them: 3
  // filled columns store 4.
  f.FilterColumnCount = count + 1;
  f.FilterColumnNumbers.Redim(0, count + 1, 0, 55);
  f.FilterColumnPoints.Redim(0, count + 1, 0, 5);
  f.FilterColumnConsecutives.Redim(0, count + 1, 0, 5);
  for (int k = 1; k <= count; ++k) {
    for (int n : numbers) f.FilterColumnNumbers(k, n) = 1;
    for (int v = 0; v <= 5; ++v) f.FilterColumnPoints(k, v) = 1;
  }
  s.conditions.ConditionActive[0] = 1;
}

// The lists and the set are built anew from the state at each call, so a limit or activation
// changed between two calls shows in the second result.
bool Passes(const ProgramState& s, const ColumnNumbers& column) {
  const ConditionsInPlay lists = ListConditionsInPlay(s.conditions, s.filters, 0);
  const FilterColumnSet set(s.filters, lists);
  auto counts = set.MakeCounts();
  ColumnRuleCounters c;
  return set.Judge(column, counts, c);
}

}  // namespace

TEST(FilterScoring, PointsAndConsecutivesOfTheExamples) {
  // The column shares 2, 10, 30 and 40 with the filter column: 4 points. The 2 consecutives are
  // not numeric neighbours: 2 and 10 stand side by side in the filter column, as do 30 and 40,
  // while the unmatched 20 parts the pairs. In the next case the unmatched 6 parts 5 from 7, which
  // leaves 1.
  const FilterColumnScore a = ScoreOnFilterColumn({2, 10, 15, 30, 40}, Members({1, 2, 10, 20, 30, 40}));
  EXPECT_EQ(a.points, 4);
  EXPECT_EQ(a.consecutives, 2);
  const FilterColumnScore b = ScoreOnFilterColumn({5, 7, 20, 33, 44}, Members({5, 6, 7}));
  EXPECT_EQ(b.points, 2);
  EXPECT_EQ(b.consecutives, 1);
  const FilterColumnScore c = ScoreOnFilterColumn({5, 6, 7, 20, 33}, Members({5, 6, 7}));
  EXPECT_EQ(c.points, 3);
  EXPECT_EQ(c.consecutives, 3);
}

TEST(FilterScoring, EqualPointsMaximumCountsTheFilterColumnsInPlay) {
  // No number of 1..5 is in {50, 51}, so each filter column gives 0 points. Three such columns
  // exceed the maximum of 2, while two just meet it.
  for (auto [filterColumns, passes] : std::vector<std::pair<int, bool>>{{3, false}, {2, true}}) {
    auto s = std::make_unique<ProgramState>();
    FillStartupSystemTables(*s);
    FilterColumns(*s, filterColumns, {50, 51});
    s->filters.EqualPointsMax[0] = 2;
    EXPECT_EQ(Passes(*s, {1, 2, 3, 4, 5}), passes) << filterColumns;  // 0 points on each
    // Out of play, neither the filter columns nor the limits count.
    s->conditions.ConditionActive[0] = 0;
    EXPECT_TRUE(Passes(*s, {1, 2, 3, 4, 5}));
  }
  // Maxima without limit: a minimum alone checks nothing.
  auto s = std::make_unique<ProgramState>();
  FillStartupSystemTables(*s);
  FilterColumns(*s, 2, {50, 51});
  s->filters.EqualPointsMin[3] = 1;
  EXPECT_TRUE(Passes(*s, {1, 2, 3, 4, 5}));
}

TEST(FilterScoring, EqualPointsWindowConversionsAndEnterableCounts) {
  auto s = std::make_unique<ProgramState>();
  FillStartupSystemTables(*s);
  FiltersState& f = s->filters;
  f.EqualPointsMax[2] = 4;
  ShowUnlimitedMaximaAsZero(f);
  EXPECT_EQ(f.EqualPointsMax[0], 0);
  EXPECT_EQ(f.EqualConsecutivesMax[5], 0);
  EXPECT_EQ(f.EqualPointsMax[2], 4);
  StoreZeroMaximaAsUnlimited(f);
  EXPECT_EQ(f.EqualPointsMax[0], kNoLimit);
  EXPECT_EQ(f.EqualPointsMax[2], 4);

  FilterColumns(*s, 5, {1, 2, 3});
  f.FilterColumnPoints(2, 3) = 0;
  f.FilterColumnConsecutives(1, 1) = 2;
  const auto enterable = EnterableFilterValues(f);
  // Filter column 2 refuses 3 points, which leaves 4 of the 5.
  EXPECT_EQ(enterable[0][3], 4);
  EXPECT_EQ(enterable[0][0], 5);
  // The 2 stored above counts as enterable just as a 1 would.
  EXPECT_EQ(enterable[1][1], 1);
  EXPECT_EQ(enterable[1][0], 0);
  // With 5 filter columns able to give 3 points.
  EXPECT_FALSE(EqualMinimumFails(2, 5, 3));
  // The arguments are minimum, able filter columns and maximum. Here 2 is over the maximum 0;
  // next, 6 is over the 5 columns.
  EXPECT_TRUE(EqualMinimumFails(2, 5, 0));
  EXPECT_TRUE(EqualMinimumFails(6, 5, 111));
  EXPECT_FALSE(EqualMinimumFails(0, 5, 0));
}
