/*
 * Checks how ComputeBoardColours turns a ProgramState into a colour per board cell and a check
 * mark per menu entry. Each scenario starts from an empty state, writes the few fields that matter
 * and compares the result with fixed values. Two parameterised suites carry most of the rules: one
 * for the cells of condition families, one for the level cell at column 1, row 20. The link and
 * point cells have a test of their own, because it recomputes the colours as one state changes
 * step by step.
 */
#include "conditions/board/board_colours.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/program_state.h"

namespace kvt {
namespace {

// The cell array is indexed column first, then row; the casts avoid signed index conversions.
std::int32_t Cell(const BoardColours& c, int col, int row) {
  return c.cell[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

// Pins down the baseline the other cases rely on: with nothing set, a computed cell is standard
// and a computed entry is 0, while the rest keep a separate untouched marker.
TEST(BoardColours, EmptyTablesLeaveEveryCellStandardAndEveryEntryUnchecked) {
  auto s = std::make_unique<ProgramState>();
  const BoardColours c = ComputeBoardColours(*s);
  for (int col = 0; col < kBoardCols; ++col)
    for (int row = 0; row < kBoardRows; ++row) {
      // These five cells get no colour from the computation, which differs from being given the
      // standard one.
      const bool untouched = (col == 0 && (row == 8 || row == 19 || row == 20)) ||
                             (col == 1 && (row == 16 || row == 17));
      EXPECT_EQ(Cell(c, col, row), untouched ? kCellUntouched : BoardStandard) << col << "," << row;
    }
  for (int e = 1; e <= kConditionMenuEntries; ++e) {
    // Entries are numbered from 1, so slot 0 of menuCheck is not examined.
    const bool untouched = e == 9 || (e >= 36 && e <= 40) || e == 43 || e == 44;
    EXPECT_EQ(c.menuCheck[static_cast<std::size_t>(e)], untouched ? kMenuUntouched : 0) << e;
  }
}

// One scenario for one family: setUp changes an empty state, and the remaining fields say where to
// look and what to find there.
struct FamilyCase {
  // Becomes part of the test name through the lambda that closes the suite, so gtest needs it to
  // be unique and made of letters and digits.
  std::string name;
  // In the cases below the menu entry is row + 1 for column 0 and row + 20 for column 1, for
  // example (0, 16) gives 17 and (1, 8) gives 28.
  int col, row, menu;
  std::function<void(ProgramState&)> setUp;
  std::int32_t colour;
  // Kept apart from colour because the two can differ: a yellow cell is checked when another
  // member of its family is in play.
  int checked;
};

class FamilyColours : public ::testing::TestWithParam<FamilyCase> {};

// Also compares MenuEntryOfCell with the case's entry, so the cell and the check mark are known to
// belong together.
TEST_P(FamilyColours, ColourAndMenuCheck) {
  auto s = std::make_unique<ProgramState>();
  GetParam().setUp(*s);
  const BoardColours c = ComputeBoardColours(*s);
  EXPECT_EQ(Cell(c, GetParam().col, GetParam().row), GetParam().colour);
  EXPECT_EQ(c.menuCheck[static_cast<std::size_t>(GetParam().menu)], GetParam().checked);
  EXPECT_EQ(MenuEntryOfCell(GetParam().col, GetParam().row), GetParam().menu);
}

// Sizes the two filter tables to columns 0 to 2 and rows 0 to 5; a case must call this before it
// writes to them.
void Filter1(ProgramState& s) {
  s.filters.FilterColumnCount = 2;
  s.filters.FilterColumnPoints.Redim(0, 2, 0, 5);
  s.filters.FilterColumnConsecutives.Redim(0, 2, 0, 5);
}

// Grey stands for in play, yellow for set up but out of play. Many cases mark the edge of what is
// looked at: sum 240 counts and 250 does not, digit 5 counts and 7 does not. Value 0 counts for
// the centre table but not for the box, gap and pair distance tables. The ambata case shows that a
// negative entry is not a setting.
INSTANTIATE_TEST_SUITE_P(
    Board, FamilyColours,
    ::testing::Values(
        FamilyCase{"InPlayIsGrey", 0, 16, 17, [](ProgramState& s) { s.conditions.ConditionActive[1] = 1; },
                   BoardGrey, 1},
        FamilyCase{"SetUpOutOfPlayIsYellow", 0, 16, 17,
                   [](ProgramState& s) { s.conditions.ConditionCellState(2, 3) = 1; }, BoardYellow, 0},
        FamilyCase{"YellowFirstThenInPlayStaysYellowAndChecked", 0, 16, 17,
                   [](ProgramState& s) {
                     // Condition 1 makes the cell yellow; condition 2, in play, still sets the
                     // check mark but does not turn the cell grey.
                     s.conditions.ConditionCellState(1, 0) = 2;
                     s.conditions.ConditionActive[2] = 1;
                   },
                   BoardYellow, 1},
        FamilyCase{"InPlayFirstThenSetUpIsYellow", 0, 16, 17,
                   [](ProgramState& s) {
                     // The same mix in the opposite order: condition 1 gives grey first, then
                     // condition 2 overrides it with yellow.
                     s.conditions.ConditionActive[1] = 1;
                     s.conditions.ConditionCellState(2, 5) = 1;
                   },
                   BoardYellow, 1},
        FamilyCase{"InPlayAndSetUpCountsAsInPlay", 0, 12, 13,
                   [](ProgramState& s) {
                     // Both facts concern the same condition, so its setting does not count as out
                     // of play and the cell stays grey.
                     s.conditions.ConditionActive[12] = 1;
                     s.conditions.ConditionCellState(12, 1) = 1;
                   },
                   BoardGrey, 1},
        FamilyCase{"ActiveOtherThanOneIsNotInPlay", 0, 12, 13,
                   [](ProgramState& s) {
                     // In play means exactly 1. With 2 here, only the setting counts, giving
                     // yellow and no check mark.
                     s.conditions.ConditionActive[12] = 2;
                     s.conditions.ConditionCellState(12, 1) = 1;
                   },
                   BoardYellow, 0},
        FamilyCase{"FilterColumnOneCounts", 0, 2, 3,
                   [](ProgramState& s) {
                     Filter1(s);
                     // Consecutives count as a setting just as points do.
                     s.filters.FilterColumnConsecutives(1, 4) = 1;
                   },
                   BoardYellow, 0},
        FamilyCase{"OtherFilterColumnsDoNot", 0, 2, 3,
                   [](ProgramState& s) {
                     // Two filter columns exist here, yet the entry in column 2 leaves the cell
                     // standard.
                     Filter1(s);
                     s.filters.FilterColumnPoints(2, 4) = 1;
                   },
                   BoardStandard, 0},
        FamilyCase{"NoFilterRowsIsStandard", 0, 2, 3, [](ProgramState& s) { s.filters.FilterColumnPoints.Free(); },
                   BoardStandard, 0},
        FamilyCase{"QuadroOutOfPlayWithHitsYellowBesideOneInPlay", 1, 4, 24,
                   [](ProgramState& s) {
                     // Quadro 1 supplies the check mark, while quadro 2, with hits but out of
                     // play, supplies the yellow.
                     s.filters.QuadroActive[1] = 1;
                     // The middle index is the column within the quadro; the next case writes
                     // column 2 instead and gets no colour.
                     s.filters.QuadroPoints(2, 1, 3) = 1;
                   },
                   BoardYellow, 1},
        FamilyCase{"QuadroHitsOnSecondColumnIgnored", 1, 4, 24,
                   [](ProgramState& s) { s.filters.QuadroPoints(2, 2, 3) = 1; }, BoardStandard, 0},
        FamilyCase{"DigitPositionDigitsSixToNineIgnored", 1, 2, 22,
                   [](ProgramState& s) { s.conditions.DigitPositionState(3, 7) = 1; }, BoardStandard, 0},
        FamilyCase{"DigitPositionDigitFiveSeen", 1, 2, 22,
                   [](ProgramState& s) { s.conditions.DigitPositionState(3, 5) = 1; }, BoardYellow, 0},
        FamilyCase{"SumAbove240Ignored", 1, 8, 28, [](ProgramState& s) { s.conditions.SumTable(1, 250) = 1; },
                   BoardStandard, 0},
        FamilyCase{"SumDelaysSeen", 1, 8, 28, [](ProgramState& s) { s.conditions.SumTable(4, 240) = 1; },
                   BoardYellow, 0},
        FamilyCase{"BoxIgnoresValueZero", 0, 1, 2, [](ProgramState& s) { s.conditions.BoxTable(2, 0) = 1; },
                   BoardStandard, 0},
        FamilyCase{"GapIgnoresValueZero", 0, 10, 11, [](ProgramState& s) { s.conditions.GapTable(1, 0) = 1; },
                   BoardStandard, 0},
        FamilyCase{"PairDistanceIgnoresZero", 1, 9, 29,
                   [](ProgramState& s) { s.conditions.PairDistanceTable(3, 0) = 1; }, BoardStandard, 0},
        FamilyCase{"CentreCountsValueZero", 0, 0, 1, [](ProgramState& s) { s.conditions.CentreTable(3, 0) = 1; },
                   BoardYellow, 0},
        FamilyCase{"PicchettoEntryOneOnly", 1, 14, 34,
                   [](ProgramState& s) { s.conditions.PicchettoSumRanges(2, 1, 1) = 5; }, BoardStandard, 0},
        FamilyCase{"PicchettoEntryOne", 1, 14, 34,
                   [](ProgramState& s) { s.conditions.PicchettoSumRanges(1, 5, 4) = 5; }, BoardYellow, 0},
        FamilyCase{"TensUnitsDiffValueZeroIgnored", 1, 11, 31,
                   [](ProgramState& s) {
                     // Slot 0 is skipped, whereas slot 10 in the next case is seen. The cell state
                     // of condition 45 has no effect on this cell either.
                     s.conditions.TensUnitsDiffSumState[0] = 1;
                     s.conditions.ConditionCellState(45, 0) = 1;
                   },
                   BoardStandard, 0},
        FamilyCase{"TensUnitsDiffMember79", 1, 11, 31,
                   [](ProgramState& s) { s.conditions.TensUnitsDiffSumState[10] = 1; }, BoardYellow, 0},
        FamilyCase{"NumberStatRangesPositive", 1, 15, 35,
                   [](ProgramState& s) { s.conditions.NumberStatRanges(5, 8) = Currency{100}; }, BoardYellow, 0},
        FamilyCase{"AmbataNegativeIsNotSet", 0, 18, 19,
                   [](ProgramState& s) { s.conditions.AmbataDelaySumState[7] = -1; }, BoardStandard, 0}),
    [](const auto& info) { return info.param.name; });

// Reuses one state for three computations, so each block builds on the links and active flags left
// by the one before.
TEST(BoardColours, LinkAndPointCells) {
  auto s = std::make_unique<ProgramState>();
  s->rules.LinkMembers(3, 0) = 1;  // id 0 is never looked at
  BoardColours c = ComputeBoardColours(*s);
  EXPECT_EQ(Cell(c, 1, 18), BoardStandard);
  EXPECT_EQ(c.menuCheck[41], 0);

  // Two separate links with one member each; both members are then put in play, which gives grey.
  s->rules.LinkMembers(3, 12) = 1;
  s->rules.LinkMembers(5, 140) = 1;
  s->conditions.ConditionActive[12] = 1;
  s->conditions.ConditionActive[140] = 1;
  c = ComputeBoardColours(*s);
  EXPECT_EQ(Cell(c, 1, 18), BoardGrey);
  EXPECT_EQ(c.menuCheck[41], 1);
  EXPECT_EQ(Cell(c, 1, 19), BoardStandard);

  // Link 5 now has a member out of play, and that turns the cell red although link 3 is still
  // complete. The check mark stays.
  s->conditions.ConditionActive[140] = 0;
  // Nothing was put in play for this point row, so its cell goes red, and entry 42 is checked all
  // the same.
  s->rules.PointQuadroMembers(15, 200) = 2;
  c = ComputeBoardColours(*s);
  EXPECT_EQ(Cell(c, 1, 18), BoardRed);
  EXPECT_EQ(c.menuCheck[41], 1);
  EXPECT_EQ(Cell(c, 1, 19), BoardRed);
  EXPECT_EQ(c.menuCheck[42], 1);
}

// Needs no position or menu entry, as its cases all look at the same cell and compare the colour
// alone.
struct LevelCase {
  std::string name;
  std::function<void(ProgramState&)> setUp;
  std::int32_t colour;
};

class LevelColours : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelColours, LivelliCell) {
  auto s = std::make_unique<ProgramState>();
  GetParam().setUp(*s);
  EXPECT_EQ(Cell(ComputeBoardColours(*s), 1, 20), GetParam().colour);
}

// A level number stored with a condition is an index into LevelMin and LevelMax. Yellow means a
// level in use lacks the limits its kind of condition requires, grey that they are there. Which
// limits are required differs by kind, and that is what the cases separate.
INSTANTIATE_TEST_SUITE_P(
    Board, LevelColours,
    ::testing::Values(
        LevelCase{"GenericLevelWithMinOnlyIsYellow",
                  [](ProgramState& s) {
                    // The condition must be in play for its level to matter; the same level on an
                    // inactive condition leaves the cell standard.
                    s.conditions.ConditionActive[5] = 1;
                    s.conditions.ConditionCellLevel(5, 2) = 7;
                    // A minimum alone is not enough for this kind: level 7 has no maximum, hence
                    // yellow.
                    s.rules.LevelMin[7] = 3;
                  },
                  BoardYellow},
        LevelCase{"GenericLevelWithMaxIsGrey",
                  [](ProgramState& s) {
                    s.conditions.ConditionActive[5] = 1;
                    s.conditions.ConditionCellLevel(5, 2) = 7;
                    s.rules.LevelMax[7] = 3;
                  },
                  BoardGrey},
        LevelCase{"GenericLevelOutOfPlayIgnored",
                  [](ProgramState& s) { s.conditions.ConditionCellLevel(5, 2) = 7; }, BoardStandard},
        LevelCase{"ValueTableLevelWithMinOnlyIsGrey",
                  [](ProgramState& s) {
                    // Condition 111 takes its level from ConditionLevel rather than from the cell
                    // levels, and here a minimum alone is enough for grey.
                    s.conditions.ConditionActive[111] = 1;
                    s.conditions.ConditionLevel[111] = 7;
                    s.rules.LevelMin[7] = 3;
                  },
                  BoardGrey},
        LevelCase{"OnlyTheLowestValueTableIdIsJudged",
                  [](ProgramState& s) {
                    // Level 7 of condition 100 has a maximum, which gives grey, and condition 120
                    // is then not judged at all.
                    s.conditions.ConditionActive[100] = 1;
                    s.conditions.ConditionLevel[100] = 7;
                    s.rules.LevelMax[7] = 3;
                    s.conditions.ConditionActive[120] = 1;
                    s.conditions.ConditionLevel[120] = 8;  // no limits: would be yellow
                  },
                  BoardGrey},
        LevelCase{"DigitPositionLevelsNeverGrey",
                  [](ProgramState& s) {
                    // Level 4 has both limits, yet the cell stays standard: this kind can report a
                    // lacking maximum, as the next case does, but adds no grey.
                    s.conditions.ConditionActive[90] = 1;
                    s.conditions.DigitPositionLevels(2, 9) = 4;
                    s.rules.LevelMax[4] = 2;
                    s.rules.LevelMin[4] = 1;
                  },
                  BoardStandard},
        LevelCase{"DigitPositionLevelWithoutMaxIsYellow",
                  [](ProgramState& s) {
                    s.conditions.ConditionActive[90] = 1;
                    s.conditions.DigitPositionLevels(2, 9) = 4;
                  },
                  BoardYellow},
        LevelCase{"DigitCountJudgedOnAllItsMaxima",
                  [](ProgramState& s) {
                    // Value 3 uses level 6, which has no limits. The other values still hold level
                    // 0, so the maximum set on level 0 is what makes the cell grey.
                    s.conditions.ConditionActive[110] = 1;
                    s.conditions.DigitCountLevels[3] = 6;
                    s.rules.LevelMax[0] = 1;  // level 0 of the other values counts too
                  },
                  BoardGrey},
        LevelCase{"YellowBeatsALaterGrey",
                  [](ProgramState& s) {
                    // Condition 5 gives yellow, because level 7 has only a minimum. Condition 142
                    // with level 9 would give grey by itself but does not replace it.
                    s.conditions.ConditionActive[5] = 1;
                    s.conditions.ConditionCellLevel(5, 0) = 7;
                    s.rules.LevelMin[7] = 1;
                    s.conditions.ConditionActive[142] = 1;
                    s.conditions.PairDelayLevels[0] = 9;
                    s.rules.LevelMax[9] = 2;
                  },
                  BoardYellow},
        LevelCase{"FilterColumnLevels",
                  [](ProgramState& s) {
                    s.conditions.ConditionActive[0] = 1;
                    // The middle index of FilterColumnLevels is checked against this count: 3 is
                    // within 3, so level 2, which has no limits, gives yellow.
                    s.filters.FilterColumnCount = 3;
                    s.filters.FilterColumnLevels(1, 3, 5) = 2;
                  },
                  BoardYellow},
        LevelCase{"FilterColumnLevelsBeyondTheCountIgnored",
                  [](ProgramState& s) {
                    s.conditions.ConditionActive[0] = 1;
                    // The same level entry as before, but index 3 is now beyond the count of 2 and
                    // is not read.
                    s.filters.FilterColumnCount = 2;
                    s.filters.FilterColumnLevels(1, 3, 5) = 2;
                  },
                  BoardStandard},
        LevelCase{"DamagedLevelNumberIsPassedOver",
                  [](ProgramState& s) {
                    s.conditions.ConditionActive[5] = 1;
                    // 99 is not accepted as a level number. A usable level without limits would
                    // have made the cell yellow; this one leaves it standard.
                    s.conditions.ConditionCellLevel(5, 0) = 99;
                  },
                  BoardStandard}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kvt
