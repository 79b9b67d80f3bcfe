#include "conditions/engine/quadri_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include "core/state/filters_state.h"

namespace kvt {
namespace {

// The test as the editor's tables state it, filter column by filter column.
Long ReferenceTest(const FiltersState& f, const ActiveQuadriList& list, Long orCount,
                   const ColumnNumbers& column) {
  Long result = 0;
  for (int e = 1; e <= list[0]; ++e) {
    const int q = static_cast<int>(list[e]);
    Long accepted = 0, total = 0;
    for (int fc = 1; fc <= f.QuadroColumnCount[q]; ++fc) {
      int hits = 0;
      for (std::uint8_t n : column) hits += f.QuadroColumns[q](fc, n) == 1;
      total += hits;
      if (f.QuadroPoints(q, fc, hits) == 1) ++accepted;
    }
    const bool ok = f.QuadroAcceptedMin[q] <= accepted && accepted <= f.QuadroAcceptedMax[q] &&
                    f.QuadroHitsMin[q] <= total && total <= f.QuadroHitsMax[q];
    if (f.QuadroLogic[q] == 1) {
      if (!ok) return kQuadriRejected;
    } else if (ok) {
      ++result;
    }
  }
  if (orCount > 0 && f.QuadriOrToGuess[static_cast<int>(result)] == 0) return kQuadriRejected;
  return result;
}

class QuadriTest : public ::testing::Test {
 protected:
  // Quadro q in play with the given filter columns; every hit count accepted.
  void Quadro(int q, bool isAnd, std::initializer_list<std::initializer_list<int>> columns) {
    f->QuadroActive[q] = 1;
    f->QuadroLogic[q] = isAnd ? 1 : 0;
    f->QuadroColumnCount[q] = static_cast<Long>(columns.size());
    f->QuadroColumns[q].Redim(1, static_cast<int>(columns.size()), 1, 55);
    int fc = 0;
    for (const auto& numbers : columns) {
      ++fc;
      for (int n : numbers) f->QuadroColumns[q](fc, n) = 1;
      for (int h = 0; h <= 5; ++h) f->QuadroPoints(q, fc, h) = 1;
    }
  }
  Long Run(const ColumnNumbers& column) {
    Long orCount = 0;
    ActiveQuadriList list;
    CountActiveQuadri(*f, orCount, list);
    const QuadriTester tester(*f, list, orCount);
    const Long result = tester.Test(column);
    EXPECT_EQ(result, ReferenceTest(*f, list, orCount, column));
    return result;
  }
  std::unique_ptr<FiltersState> f = std::make_unique<FiltersState>();
};

TEST_F(QuadriTest, CountActiveQuadriListsInPlayAscendingAndCountsOr) {
  f->QuadroActive[3] = f->QuadroActive[7] = f->QuadroActive[20] = 1;
  f->QuadroLogic[7] = 1;
  f->QuadroLogic[9] = 0;  // out of play: not counted
  Long orCount = -1;
  ActiveQuadriList list;
  list[5] = 99;
  CountActiveQuadri(*f, orCount, list);
  EXPECT_EQ(list[0], 3);
  EXPECT_EQ(list[1], 3);
  EXPECT_EQ(list[2], 7);
  EXPECT_EQ(list[3], 20);
  EXPECT_EQ(list[5], 0);
  EXPECT_EQ(orCount, 2);
}

TEST_F(QuadriTest, NoQuadroPasses) { EXPECT_EQ(Run({1, 2, 3, 4, 5}), 0); }

TEST_F(QuadriTest, OrQuadriAgainstTheAllowedCounts) {
  // Quadro 1 is satisfied by columns holding 1, quadro 2 by columns holding 2:
  // exactly one of its single filter column must accept.
  Quadro(1, false, {{1}});
  Quadro(2, false, {{2}});
  for (int q : {1, 2}) {
    for (int h = 0; h <= 5; ++h) f->QuadroPoints(q, 1, h) = h == 1 ? 1 : 0;
    f->QuadroAcceptedMin[q] = 1;
    f->QuadroAcceptedMax[q] = 1;
    f->QuadroHitsMax[q] = kQuadroNoLimit;
  }
  f->QuadriOrToGuess[1] = 1;  // only one satisfied OR quadro allowed
  EXPECT_EQ(Run({1, 2, 10, 20, 30}), kQuadriRejected);  // both
  EXPECT_EQ(Run({1, 3, 10, 20, 30}), 1);                // one
  EXPECT_EQ(Run({3, 4, 10, 20, 30}), kQuadriRejected);  // none

  f->QuadriOrToGuess.Fill(0);
  f->QuadriOrToGuess[0] = f->QuadriOrToGuess[2] = 1;
  EXPECT_EQ(Run({3, 4, 10, 20, 30}), 0);
  EXPECT_EQ(Run({1, 2, 10, 20, 30}), 2);
  EXPECT_EQ(Run({1, 3, 10, 20, 30}), kQuadriRejected);
}

TEST_F(QuadriTest, AFailedAndQuadroAfterASatisfiedOrOneRejects) {
  Quadro(1, false, {{1}});
  f->QuadroAcceptedMax[1] = f->QuadroHitsMax[1] = kQuadroNoLimit;
  Quadro(2, true, {{2}});
  f->QuadroAcceptedMax[2] = kQuadroNoLimit;
  f->QuadroHitsMin[2] = 1;  // the column must hold 2
  f->QuadroHitsMax[2] = kQuadroNoLimit;
  f->QuadriOrToGuess.Fill(1);
  EXPECT_EQ(Run({1, 3, 4, 5, 6}), kQuadriRejected);
  EXPECT_EQ(Run({1, 2, 4, 5, 6}), 1);
}

TEST_F(QuadriTest, EditorDefaultsPassEverythingOnlyWithTheRunsNoLimit) {
  Quadro(1, true, {{1, 2, 3, 4, 5, 6}, {30, 31}});
  // Maxima left at 0 and tested as they stand: only a column that no filter
  // column accepts and that has no hit at all passes, and here every filter
  // column accepts every hit count.
  EXPECT_EQ(Run({10, 11, 12, 13, 14}), kQuadriRejected);
  for (int h = 0; h <= 5; ++h) f->QuadroPoints(1, 1, h) = f->QuadroPoints(1, 2, h) = 0;
  EXPECT_EQ(Run({10, 11, 12, 13, 14}), 0);
  EXPECT_EQ(Run({1, 11, 12, 13, 14}), kQuadriRejected);

  for (int h = 0; h <= 5; ++h) f->QuadroPoints(1, 1, h) = f->QuadroPoints(1, 2, h) = 1;
  ApplyQuadriNoLimit(*f);
  EXPECT_EQ(f->QuadroAcceptedMax[1], kQuadroNoLimit);
  EXPECT_EQ(Run({10, 11, 12, 13, 14}), 0);
  EXPECT_EQ(Run({1, 2, 3, 4, 5}), 0);
}

TEST_F(QuadriTest, FiveHitsOnASixNumberFilterColumn) {
  Quadro(1, true, {{1, 2, 3, 4, 5, 6}});
  for (int h = 0; h <= 5; ++h) f->QuadroPoints(1, 1, h) = 0;
  f->QuadroPoints(1, 1, 5) = 1;
  f->QuadroAcceptedMin[1] = 1;
  f->QuadroAcceptedMax[1] = 1;
  f->QuadroHitsMax[1] = kQuadroNoLimit;
  EXPECT_EQ(Run({1, 2, 3, 4, 6}), 0);
  EXPECT_EQ(Run({1, 2, 3, 4, 7}), kQuadriRejected);
  f->QuadroPoints(1, 1, 5) = 2;  // any value other than 1 does not accept
  EXPECT_EQ(Run({1, 2, 3, 4, 6}), kQuadriRejected);
}

TEST_F(QuadriTest, AStopReturnsTheOrCountReachedSoFar) {
  Quadro(1, false, {{1}});
  f->QuadroAcceptedMax[1] = f->QuadroHitsMax[1] = kQuadroNoLimit;
  f->QuadriOrToGuess[5] = 1;  // the full test would reject
  Long orCount = 0;
  ActiveQuadriList list;
  CountActiveQuadri(*f, orCount, list);
  const QuadriTester tester(*f, list, orCount);
  std::atomic<bool> stop{true};
  EXPECT_EQ(TestQuadri(tester, {1, 2, 3, 4, 5}, stop), 0);
  stop = false;
  EXPECT_EQ(TestQuadri(tester, {1, 2, 3, 4, 5}, stop), kQuadriRejected);
}

// Many filter columns, every bound and accept pattern at random: the bit-
// sliced test agrees with the filter-column-by-filter-column reference.
TEST_F(QuadriTest, AgreesWithTheReferenceOnRandomQuadri) {
  std::mt19937 rng(12345);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int q = 1; q <= 20; ++q) {
    if (pick(0, 3) == 0) continue;
    const int columns = q == 1 ? 1000 : pick(1, 200);
    f->QuadroActive[q] = 1;
    f->QuadroLogic[q] = static_cast<Byte>(pick(0, 4) == 0 ? 1 : 0);
    f->QuadroColumnCount[q] = columns;
    f->QuadroColumns[q].Redim(1, columns, 1, 55);
    for (int fc = 1; fc <= columns; ++fc) {
      const int size = pick(1, 12);
      for (int i = 0; i < size; ++i) f->QuadroColumns[q](fc, pick(1, 55)) = 1;
      for (int h = 0; h <= 5; ++h) f->QuadroPoints(q, fc, h) = static_cast<Byte>(pick(0, 2));
    }
    // Bounds around the expected counts, so that columns fall on both sides.
    const int expectedAccepted = columns / 3, expectedHits = columns / 2;
    const bool wide = f->QuadroLogic[q] == 1;
    f->QuadroAcceptedMin[q] = static_cast<Integer>(wide ? 0 : pick(0, expectedAccepted));
    f->QuadroAcceptedMax[q] = static_cast<Integer>(wide ? columns : pick(expectedAccepted, columns));
    f->QuadroHitsMin[q] = static_cast<Integer>(wide ? 0 : pick(0, expectedHits));
    f->QuadroHitsMax[q] = static_cast<Integer>(wide ? 5 * columns : pick(expectedHits, 2 * expectedHits + 2));
  }
  for (int c = 0; c <= 20; ++c) f->QuadriOrToGuess[c] = static_cast<Byte>(c % 2);
  Long orCount = 0;
  ActiveQuadriList list;
  CountActiveQuadri(*f, orCount, list);
  const QuadriTester tester(*f, list, orCount);
  int rejected = 0;
  std::set<Long> results;
  for (int i = 0; i < 3000; ++i) {
    ColumnNumbers column{};
    std::array<bool, 56> used{};
    for (auto& n : column) {
      int v;
      do v = pick(1, 55); while (used[static_cast<std::size_t>(v)]);
      used[static_cast<std::size_t>(v)] = true;
      n = static_cast<std::uint8_t>(v);
    }
    std::sort(column.begin(), column.end());
    const Long expected = ReferenceTest(*f, list, orCount, column);
    // Both builds of the test, the plain one and the AVX2 one.
    ASSERT_EQ(tester.TestBy(false, column), expected) << "column " << i;
    ASSERT_EQ(tester.TestBy(true, column), expected) << "column " << i;
    rejected += expected == kQuadriRejected;
    results.insert(expected);
  }
  EXPECT_GE(results.size(), 3u);  // rejections and several OR counts
  EXPECT_GT(rejected, 0);
  EXPECT_LT(rejected, 3000);
}

}  // namespace
}  // namespace kvt
