/*
 * Runs tables of five-value rows through MapPositionsToNumbers, which rewrites the rows in place
 * with numbers taken from a board of marks. The marks tell numbers in play from fixed ones, and
 * the options choose how fixed values are found in the table and whether a lone row is replaced
 * outright. Rows that map come out in ascending order; for tables that fail only the outcome is
 * checked. CompactRowMarks, tested last, turns bit masks into rows of the same form.
 */
#include "reduced/position_mapper.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kvt {
namespace {

using Cols = std::vector<ColumnNumbers>;

// Index n of the result stands for number n: 0 unmarked, 1 in play, 2 fixed. The fixed list is
// written last, so a number in both lists ends up fixed.
NumberMarks Marks(std::initializer_list<int> inPlay, std::initializer_list<int> fixed = {}) {
  NumberMarks m{};
  for (int n : inPlay) m[static_cast<std::size_t>(n)] = 1;
  for (int n : fixed) m[static_cast<std::size_t>(n)] = 2;
  return m;
}

// In the first case positions 2 and 5 are numbers in play and map to themselves; 1, 3, 4, 6 and 7
// then take 9, 11, 14, 20 and 33. Row 1 2 3 6 7 becomes 9 2 11 20 33, stored sorted. With two
// fixed numbers, positions 1 and 2 take those first, even where 1 and 2 are in play: in the second
// case they become 7 and 40, and 3, 5, 7 take 1, 2, 9.
TEST(PositionMapper, PositionsBecomeNumbersOfThePrediction) {
  struct Case {
    const char* what;
    NumberMarks marks;
    Cols rows;
    Cols expected;
  } cases[] = {
      {"equal positions keep their number, the rest by first appearance", Marks({2, 5, 9, 11, 14, 20, 33}),
       {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}},
       {{2, 5, 9, 11, 14}, {2, 9, 11, 20, 33}}},
      {"fixed positions first", Marks({1, 2, 9, 33, 50}, {7, 40}), {{1, 2, 3, 5, 7}}, {{1, 2, 7, 9, 40}}},
      {"position 3 is a number in play", Marks({3, 10, 20, 30, 40, 41, 42, 50}),
       {{1, 2, 3, 4, 5}, {3, 4, 6, 7, 8}},
       {{3, 10, 20, 30, 40}, {3, 30, 41, 42, 50}}},
      {"fixed numbers no longer free are given in order of appearance", Marks({1, 2, 3, 5, 6, 8}, {4, 7}),
       {{1, 2, 7, 8, 4}, {1, 2, 3, 5, 6}},
       {{1, 2, 4, 7, 8}, {3, 4, 5, 6, 7}}},
      {"the no-table row with two fixed numbers", Marks({1, 2, 3, 4}, {50, 51}), {{1, 2, 3, 4, 5}},
       {{1, 3, 4, 50, 51}}},
  };
  // Not a const reference, because the mapper overwrites c.rows.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(MapPositionsToNumbers(c.rows, c.marks), PositionMapOutcome::Ok);
    EXPECT_EQ(c.rows, c.expected);
  }
}

// Without the option, the same row and marks give 1 3 4 50 51 (last case of the test above), since
// positions 3 and 4 keep their own numbers. Here 50 and 51 are joined by the three smallest
// numbers in play.
TEST(PositionMapper, TheSingleRowOptionTakesTheFixedAndTheSmallestNumbers) {
  Cols row{{1, 2, 3, 4, 5}};
  const PositionMapOptions single{FixedValueRule::LeadingPositions, true};
  ASSERT_EQ(MapPositionsToNumbers(row, Marks({1, 2, 3, 4}, {50, 51}), single), PositionMapOutcome::Ok);
  EXPECT_EQ(row, (Cols{{1, 2, 3, 50, 51}}));
  row = {{9, 9, 9, 9, 9}};  // the row is not read
  ASSERT_EQ(MapPositionsToNumbers(row, Marks({2, 5, 9, 30, 41}, {7}), single), PositionMapOutcome::Ok);
  EXPECT_EQ(row, (Cols{{2, 5, 7, 9, 30}}));
  row = {{1, 2, 3, 4, 5}};
  // Three marked numbers cannot fill five places.
  EXPECT_EQ(MapPositionsToNumbers(row, Marks({2, 5, 9}), single), PositionMapOutcome::Unplaced);
  // Two rows never take the option.
  Cols rows{{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}};
  ASSERT_EQ(MapPositionsToNumbers(rows, Marks({10, 11, 12, 13, 14, 15}), single), PositionMapOutcome::Ok);
  EXPECT_EQ(rows, (Cols{{10, 11, 12, 13, 14}, {11, 12, 13, 14, 15}}));
}

TEST(PositionMapper, TablesThatDoNotFitFail) {
  struct Case {
    const char* what;
    NumberMarks marks;
    Cols rows;
    PositionMapOutcome expected;
  } cases[] = {
      {"12 positions on 10 numbers", Marks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {8, 9, 10, 11, 12}},
       PositionMapOutcome::Unplaced},
      {"an empty row", Marks({1, 2, 3, 4, 5, 6}), {{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}}, PositionMapOutcome::Unplaced},
      {"a row of four positions", Marks({1, 2, 3, 4, 5, 6}), {{1, 2, 3, 4, 0}}, PositionMapOutcome::Unplaced},
      {"a position above 55", Marks({1, 2, 3, 4, 5, 6}), {{1, 2, 3, 4, 60}}, PositionMapOutcome::Unplaced},
      {"six fixed numbers", Marks({1}, {2, 3, 4, 5, 6, 7}), {{1, 2, 3, 4, 5}}, PositionMapOutcome::Unplaced},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MapPositionsToNumbers(c.rows, c.marks), c.expected);
  }
}

TEST(PositionMapper, SharedFifthValuesFindTheFixedValues) {
  const PositionMapOptions personal{FixedValueRule::SharedFifthValues, false};
  // 3 stands in every row, fifth only in the first: mapped like any value.
  Cols rows{{1, 2, 4, 5, 3}, {1, 3, 4, 5, 6}};
  ASSERT_EQ(MapPositionsToNumbers(rows, Marks({10, 11, 12, 13, 14, 15}), personal), PositionMapOutcome::Ok);
  EXPECT_EQ(rows, (Cols{{10, 11, 12, 13, 14}, {10, 12, 13, 14, 15}}));
  // 9 is the fifth of every row: the fixed number.
  rows = {{1, 2, 3, 4, 9}, {2, 3, 4, 5, 9}};
  ASSERT_EQ(MapPositionsToNumbers(rows, Marks({20, 21, 22, 23, 24}, {7}), personal), PositionMapOutcome::Ok);
  EXPECT_EQ(rows, (Cols{{7, 20, 21, 22, 23}, {7, 21, 22, 23, 24}}));
  // A fixed value with no fixed number on the board; a number twice.
  rows = {{1, 2, 3, 4, 5}};
  // A lone row makes its own fifth value, 5, the fifth of every row, so it needs a fixed number
  // and the marks hold none.
  EXPECT_EQ(MapPositionsToNumbers(rows, Marks({1, 2, 3, 4, 5}), personal), PositionMapOutcome::OutOfRange);
  rows = {{1, 1, 2, 3, 4}, {1, 2, 3, 5, 6}};
  EXPECT_EQ(MapPositionsToNumbers(rows, Marks({1, 2, 3, 4, 5, 6}), personal), PositionMapOutcome::OutOfRange);
}

// Bit n of a mask stands for position n, so 0x7E is bits 1 to 6. Places left over are filled with
// 0, a value the mapper refuses in the cases above.
TEST(PositionMapper, MarksCompactToAscendingPositions) {
  const std::vector<RowMarks> marks{(1ull << 1) | (1ull << 5) | (1ull << 55), 0,
                                    0x7Eull};  // 1..6: the first five kept
  EXPECT_EQ(CompactRowMarks(marks), (Cols{{1, 5, 55, 0, 0}, {0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}}));
}

}  // namespace
}  // namespace kvt
