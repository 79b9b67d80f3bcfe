/*
 * Checks how entries are counted per level, how the level rules are fitted to an array of such
 * counts, and how numbers are read from cell texts. Each test builds its own input, so none
 * depends on another.
 */
#include <gtest/gtest.h>

#include "conditions/editors/level_cells.h"
#include "core/program_state.h"

using namespace kvt;

TEST(LevelCells, CountsLevelEntriesOfConditionsInPlayOnly) {
  ProgramState s;
  auto& k = s.conditions;
  k.ConditionActive[100] = 1;
  k.ConditionLevel[100] = 3;
  k.ConditionLevel[101] = 3;  // out of play
  k.ConditionActive[1] = 1;
  k.ConditionCellLevel(1, 0) = 3;
  k.ConditionCellLevel(1, 4) = 21;
  k.ConditionActive[78] = 1;
  k.NumberStatLevels[2] = 5;  // counts whether or not its interval is set
  k.ConditionActive[0] = 1;
  s.filters.FilterColumnCount = 2;
  s.filters.FilterColumnLevels(0, 2, 4) = 5;
  s.filters.FilterColumnLevels(1, 2, 4) = 5;
  s.filters.FilterColumnLevels(1, 3, 4) = 5;  // beyond the filter columns in use
  k.ConditionActive[131] = 1;
  k.DigitPresenceLevels(0, 6) = 40;
  const auto c = CountLevelCells(s);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[3], 2);
  EXPECT_EQ(c[21], 1);
  // One entry from NumberStatLevels and two from FilterColumnLevels at column 2 make 3; the entry
  // at column 3 would make it 4.
  EXPECT_EQ(c[5], 3);
  EXPECT_EQ(c[40], 1);
}

TEST(LevelCells, FittingLowersLimitsAndClearsGroupsOfLevelsWithoutCells) {
  ProgramState s;
  Bounded<Long, 0, 40> cells;
  cells[1] = 3;
  s.rules.LevelMin[1] = 4;
  s.rules.LevelMax[1] = 5;
  s.rules.LevelMax[2] = 2;
  s.rules.MixedLevelMatrix(2, 7) = 1;
  s.rules.MixedLevelMatrix(1, 7) = 1;
  // Level 2 has no cells, so its maximum falls to 0 and it leaves group 7; level 1 has 3 and
  // stays.
  FitLevelsToCells(s, cells);
  EXPECT_EQ(s.rules.LevelMin[1], 3);
  EXPECT_EQ(s.rules.LevelMax[1], 3);
  EXPECT_EQ(s.rules.LevelMax[2], 0);
  EXPECT_EQ(s.rules.MixedLevelMatrix(2, 7), 0);
  EXPECT_EQ(s.rules.MixedLevelMatrix(1, 7), 1);
  EXPECT_EQ(MixedGroupCellSum(s, cells, 7), 3);
  // Group 8 holds no level: -1, distinct from a sum of 0.
  EXPECT_EQ(MixedGroupCellSum(s, cells, 8), -1);
}

TEST(LevelCells, CellTextsReadByTheirLeadingDigits) {
  EXPECT_EQ(ReadLeadingNumber(""), 0);
  EXPECT_EQ(ReadLeadingNumber("---"), 0);
  EXPECT_EQ(ReadLeadingNumber("12x"), 12);
  EXPECT_EQ(ReadLeadingNumber("99999999999"), 2147483647);
}
