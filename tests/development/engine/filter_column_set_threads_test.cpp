// The filter columns' subset index marked on several threads of the worker
// pool against the same marked on one, and the index against the
// bit-sliced counts, column by column.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "conditions/engine/conditions_in_play.h"
#include "core/state/conditions_state.h"
#include "core/state/filters_state.h"
#include "development/engine/filter_columns.h"

namespace kvt {
namespace {

struct BuildCase {
  int count;
  int minHeld, maxHeld;  // numbers per filter column
  int maxM;              // each filter column allows m 1..maxM shared numbers
  bool recovery;         // a recovery cell: the counts judge, not the index
  int pointsRows;        // rows of the points table (fewer than count: read as 0 beyond)
};

struct Filters {
  std::unique_ptr<ConditionsState> k = std::make_unique<ConditionsState>();
  std::unique_ptr<FiltersState> f = std::make_unique<FiltersState>();
};

Filters MakeFilters(const BuildCase& c, unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Filters s;
  FiltersState& f = *s.f;
  s.k->ConditionActive[0] = 1;
  for (int v = 0; v <= 5; ++v) {
    f.EqualPointsMin[v] = f.EqualConsecutivesMin[v] = 0;
    f.EqualPointsMax[v] = f.EqualConsecutivesMax[v] = kNoLimit;
  }
  f.FilterColumnCount = c.count;
  f.FilterColumnNumbers.Redim(0, std::max(c.count, 1), 0, 55);
  f.FilterColumnPoints.Redim(0, std::max(c.pointsRows, 1), 0, 5);
  f.FilterColumnConsecutives.Redim(0, std::max(c.count, 1), 0, 5);
  for (int fc = 1; fc <= c.count; ++fc) {
    // The first filter column allows none of its two numbers.
    const int held = fc == 1 ? 2 : pick(c.minHeld, c.maxHeld);
    const int m = fc == 1 ? 0 : pick(1, c.maxM);
    for (int taken = 0; taken < held;) {
      const int n = pick(1, 55);
      if (f.FilterColumnNumbers(fc, n) == 0) f.FilterColumnNumbers(fc, n) = 1, ++taken;
    }
    for (int v = 0; v <= 5; ++v) {
      if (fc <= c.pointsRows) f.FilterColumnPoints(fc, v) = static_cast<Byte>(v <= m ? 1 : 0);
      f.FilterColumnConsecutives(fc, v) = 1;
      f.FilterColumnLevels(0, fc, v) = static_cast<Byte>(pick(1, 4));
      f.FilterColumnLevels(1, fc, v) = static_cast<Byte>(pick(1, 4));
    }
  }
  if (c.recovery && c.count > 1) f.FilterColumnPoints(c.count / 2, 4) = 2;
  return s;
}

TEST(FilterColumnSetThreads, ThreadsBuildTheSameSetAndTheIndexJudgesAsTheCounts) {
  // From none to the most filter columns, on both sides of a word; subsets
  // of one to five numbers marked, and (3000) enough marks for the pool.
  const BuildCase cases[] = {
      {0, 5, 5, 2, false, 0},       {1, 5, 5, 2, false, 1},        {63, 3, 9, 3, false, 63},
      {64, 5, 5, 2, false, 64},     {65, 1, 12, 4, false, 65},     {700, 1, 12, 4, false, 700},
      {2048, 5, 5, 3, false, 2048}, {2100, 4, 8, 4, false, 2000},  {4097, 3, 9, 3, true, 4097},
      {3000, 12, 14, 4, false, 3000}, {20000, 5, 5, 2, false, 20000}, {20000, 5, 5, 3, false, 20000},
  };
  std::mt19937 rng(5);
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " filter columns, m up to " + std::to_string(c.maxM));
    const Filters s = MakeFilters(c, static_cast<unsigned>(c.count) + 11u);
    const ConditionsInPlay lists = ListConditionsInPlay(*s.k, *s.f, 0);
    ASSERT_EQ(lists.FilterColumnsInPlay, c.count);
    const FilterColumnSet one(*s.f, lists, true, 1);
    EXPECT_EQ(one.UsesSubsetIndex(), !c.recovery);
    for (const int threads : {0, 2, 3, 8}) {
      EXPECT_TRUE(FilterColumnSet(*s.f, lists, true, threads) == one) << threads << " threads";
      EXPECT_TRUE(FilterColumnSet(*s.f, lists, false, threads) == FilterColumnSet(*s.f, lists, false, 1))
          << threads << " threads, counted";
    }
    if (!one.UsesSubsetIndex() || c.count > 2100) continue;
    // The index's verdicts against the counts' on columns drawn at random.
    const FilterColumnSet counted(*s.f, lists, false, 1);
    ASSERT_FALSE(counted.UsesSubsetIndex());
    FilterColumnSet::Counts ic = one.MakeCounts(), cc = counted.MakeCounts();
    int passed = 0;
    const int columns = 20000;
    for (int i = 0; i < columns; ++i) {
      ColumnNumbers column{};
      for (std::size_t taken = 0; taken < 5;) {
        const auto n = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 55)(rng));
        if (std::find(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(taken), n) ==
            column.begin() + static_cast<std::ptrdiff_t>(taken))
          column[taken++] = n;
      }
      std::sort(column.begin(), column.end());
      ColumnRuleCounters a, b;
      const bool byIndex = one.Judge(column, ic, a);
      ASSERT_EQ(byIndex, counted.Judge(column, cc, b))
          << int{column[0]} << " " << int{column[1]} << " " << int{column[2]} << " " << int{column[3]} << " "
          << int{column[4]};
      passed += byIndex;
    }
    if (c.count > 1) {
      EXPECT_LT(passed, columns);
    }
    if (c.count < 700) {
      EXPECT_GT(passed, 0);
    }
  }
}

}  // namespace
}  // namespace kvt
