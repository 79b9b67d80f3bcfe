// Changes to single cells: the two rules of number placing (a number once in
// the runs through a cell, three fixed numbers at most in a run), where the
// current cell goes next, blackening and clearing, the number box's value,
// the size steps and the Avanzata choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_editor.h"
#include "crossword_fixture.h"

namespace kvt {
namespace {

using testing::FillCrossword;
using P = CrosswordEditor::Placement;

class CrosswordEditing : public ::testing::Test {
 protected:
  ProgramState s;
  CrosswordState& cw = s.crossword;
  CrosswordEditor editor{s};

  // Places n in (r, c) as the palette does: the marks of the cell first, the
  // cell's shown text being its number.
  CrosswordEditor::PlacementResult Place(int n, int r, int c, bool fixed = false) {
    editor.MarkRunsThroughCell(r, c);
    editor.PickAction = fixed ? 2 : 0;
    return editor.PlaceNumber(n, r, c, CellNumber(cw.CrosswordGrid(r, c)));
  }
  void Empty(int rows, int cols) { FillCrossword(cw, rows, cols, [](int, int) { return 0; }); }
};

TEST_F(CrosswordEditing, ANumberStandsOnceInTheRunsThroughACell) {
  Empty(5, 7);
  cw.CrosswordGrid(0, 0) = 12;
  auto r = Place(12, 0, 4);
  EXPECT_EQ(r.placement, P::Refused);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 0);
  EXPECT_EQ(cw.CrosswordChanged, 0);
  // Across a black cell the row run ends: placed, and the cell moves on.
  cw.CrosswordGrid(0, 2) = 200;
  r = Place(12, 0, 4);
  EXPECT_EQ(r.placement, P::Plain);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 12);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  EXPECT_EQ(std::make_pair(r.nextRow, r.nextCol), std::make_pair(0, 5));
  // In its own cell it only changes kind: fixed with the right button, plain again with the left.
  r = Place(12, 0, 4, true);
  EXPECT_EQ(r.placement, P::MadeFixed);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 112);
  EXPECT_EQ(Place(12, 0, 4, true).placement, P::Refused);  // fixed already
  EXPECT_EQ(Place(12, 0, 4).placement, P::MadePlain);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 12);
  EXPECT_EQ(Place(12, 0, 4).placement, P::Refused);  // the same number, the same kind
  // A placement replaces whatever number the cell held.
  EXPECT_EQ(Place(30, 0, 4, true).placement, P::Fixed);
  EXPECT_EQ(cw.CrosswordGrid(0, 4), 130);
  // Anywhere else in the runs a number that stands there is refused, fixed or not.
  EXPECT_EQ(Place(30, 3, 4).placement, P::Refused);
  EXPECT_EQ(Place(30, 0, 6, true).placement, P::Refused);
}

TEST_F(CrosswordEditing, ARunHoldsThreeFixedNumbersAtMost) {
  Empty(6, 8);
  for (int c : {0, 2, 4}) cw.CrosswordGrid(1, c) = static_cast<std::int16_t>(101 + c);  // fixed 1, 3, 5
  EXPECT_EQ(Place(20, 1, 6, true).placement, P::Refused);
  EXPECT_EQ(cw.CrosswordGrid(1, 6), 0);
  EXPECT_EQ(Place(20, 1, 6).placement, P::Plain);
  // The target's own fixed number does not count: it may take another fixed number.
  EXPECT_EQ(Place(21, 1, 2, true).placement, P::Fixed);
  EXPECT_EQ(cw.CrosswordGrid(1, 2), 121);
  // A black cell splits the run; the column counts as well.
  cw.CrosswordGrid(1, 5) = 200;
  EXPECT_EQ(Place(22, 1, 7, true).placement, P::Fixed);
  for (int r : {2, 3}) cw.CrosswordGrid(r, 7) = static_cast<std::int16_t>(140 + r);
  EXPECT_EQ(Place(23, 5, 7, true).placement, P::Refused);
}

TEST_F(CrosswordEditing, DiagonalsCountForTheFixedLimitWhenTheyHoldALineSystem) {
  Empty(10, 10);
  cw.CrosswordSecondaryDiagonals = 1;
  struct Case {
    std::vector<std::pair<int, int>> fixedCells;
    std::pair<int, int> target;
    bool refused;
  };
  const std::vector<Case> cases{
      // The anti-diagonal row + column = 4 has five cells: it counts.
      {{{0, 4}, {1, 3}, {2, 2}}, {4, 0}, true},
      // Row + column = 3 has four: no line system, no limit.
      {{{0, 3}, {1, 2}, {2, 1}}, {3, 0}, false},
      // The five-cell diagonals of the other corners.
      {{{5, 0}, {6, 1}, {7, 2}}, {9, 4}, true},
      {{{0, 5}, {1, 6}, {2, 7}}, {4, 9}, true},
      {{{5, 9}, {6, 8}, {7, 7}}, {9, 5}, true},
      // The corner-to-corner diagonal belongs to the main diagonals, off here.
      {{{0, 0}, {3, 3}, {6, 6}}, {9, 9}, false},
  };
  for (const Case& c : cases) {
    Empty(10, 10);
    for (auto [r, col] : c.fixedCells) cw.CrosswordGrid(r, col) = static_cast<std::int16_t>(101 + 10 * r + col);
    EXPECT_EQ(editor.FixedLimitRefuses(c.target.first, c.target.second, 100), c.refused)
        << c.target.first << "," << c.target.second;
  }
  // With the main diagonals on the corner-to-corner one counts too.
  cw.CrosswordMainDiagonals = 1;
  EXPECT_TRUE(editor.FixedLimitRefuses(9, 9, 100));
  for (int k : {0, 3, 6}) cw.CrosswordGrid(k, 9 - k) = static_cast<std::int16_t>(150 + k);
  EXPECT_TRUE(editor.FixedLimitRefuses(9, 0, 100));
}

TEST_F(CrosswordEditing, TheCurrentCellMovesOnToTheNextCellThatIsNotBlack) {
  Empty(5, 6);
  EXPECT_EQ(editor.NextCellAfter(0, 2), std::make_pair(0, 3));
  EXPECT_EQ(editor.NextCellAfter(0, 5), std::make_pair(1, 0));
  EXPECT_EQ(editor.NextCellAfter(4, 5), std::make_pair(0, 0));
  cw.CrosswordGrid(0, 0) = 200;
  cw.CrosswordGrid(0, 1) = 207;
  EXPECT_EQ(editor.NextCellAfter(4, 5), std::make_pair(0, 2));
  // A black target places nothing and moves on.
  cw.CrosswordGrid(2, 2) = 200;
  const auto r = Place(9, 2, 2);
  EXPECT_EQ(r.placement, P::BlackTarget);
  EXPECT_EQ(cw.CrosswordGrid(2, 2), 200);
  EXPECT_EQ(std::make_pair(r.nextRow, r.nextCol), std::make_pair(2, 3));
  // Every cell black: one pass, and the cell stays where it was.
  FillCrossword(cw, 5, 6, [](int, int) { return 200; });
  EXPECT_EQ(editor.NextCellAfter(3, 4), std::make_pair(3, 4));
}

TEST_F(CrosswordEditing, BlackeningKeepsTheNumberAndClearingEmpties) {
  Empty(5, 5);
  cw.CrosswordGrid(0, 0) = 107;
  cw.CrosswordGrid(0, 1) = 7;
  EXPECT_TRUE(editor.BlackenCell(0, 0));
  EXPECT_TRUE(editor.BlackenCell(0, 1));
  EXPECT_TRUE(editor.BlackenCell(0, 2));
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 207);
  EXPECT_EQ(cw.CrosswordGrid(0, 1), 207);
  EXPECT_EQ(cw.CrosswordGrid(0, 2), 200);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  cw.CrosswordChanged = 0;
  EXPECT_FALSE(editor.BlackenCell(0, 0));
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 207);
  EXPECT_EQ(cw.CrosswordChanged, 0);
  // No number stands in the grid: black cells keep numbers no run sees.
  EXPECT_FALSE(editor.GridHoldsNumbers());
  cw.CrosswordGrid(3, 3) = 12;
  cw.CrosswordGrid(4, 4) = 140;
  EXPECT_TRUE(editor.GridHoldsNumbers());
  editor.EmptyNumberedCells();
  EXPECT_EQ(cw.CrosswordGrid(3, 3), 0);
  EXPECT_EQ(cw.CrosswordGrid(4, 4), 0);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 207);
  editor.ClearCell(0, 0);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
}

TEST_F(CrosswordEditing, TheNumberBoxReadsTheNumberItsTextBeginsWith) {
  const std::vector<std::pair<std::string, int>> cases{
      {"", 0}, {"abc", 0}, {"7", 7}, {"56", 56}, {" 12", 12}, {"9x", 9},
      {"12.5", 12}, {"13.5", 14}, {"0", 0}, {"-3", -3}, {"99999999999999999999", 1000000}};
  for (const auto& [text, value] : cases) EXPECT_EQ(CrosswordEditor::NumberBoxValue(text), value) << text;
}

TEST_F(CrosswordEditing, SizeStepsStayWithinFiveAndTwentyFive) {
  editor.SizeColumns = 25;
  editor.SizeRows = 5;
  editor.StepGridSize(1);
  editor.StepGridSize(2);
  EXPECT_EQ(cw.CrosswordColumns, 25);
  EXPECT_EQ(cw.CrosswordRows, 5);
  editor.StepGridSize(0);
  editor.StepGridSize(3);
  EXPECT_EQ(cw.CrosswordColumns, 24);
  EXPECT_EQ(cw.CrosswordRows, 6);
}

TEST_F(CrosswordEditing, TheAvanzataChoiceTakesTheCodeOfTheWholeText) {
  EXPECT_EQ(GuaranteeCodeOfTableText("3 con 3 Numeri "), 5);
  EXPECT_EQ(GuaranteeCodeOfTableText("Integrale        "), 0);
  EXPECT_EQ(GuaranteeCodeOfTableText("Integrale"), -1);  // the trailing blanks count
  bool applied = true;
  cw.CrosswordMode = 2;
  EXPECT_EQ(editor.ApplyAdvancedChoice(11, 2, "4 con 4 Numeri ", &applied), -1);
  EXPECT_FALSE(applied);
  EXPECT_EQ(cw.CrosswordAdvancedTable[11], 0);
  EXPECT_EQ(cw.CrosswordChanged, 0);
  cw.CrosswordMode = 3;
  EXPECT_EQ(editor.ApplyAdvancedChoice(11, 2, "4 con 4 Numeri ", &applied), 4);
  EXPECT_TRUE(applied);
  EXPECT_EQ(cw.CrosswordAdvancedTable[11], 4);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  // Nothing chosen: the code stays, the crossword is marked changed.
  cw.CrosswordChanged = 0;
  EXPECT_EQ(editor.ApplyAdvancedChoice(11, 2, "", &applied), -1);
  EXPECT_EQ(cw.CrosswordAdvancedTable[11], 4);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  // Another column: nothing changes.
  cw.CrosswordChanged = 0;
  EXPECT_EQ(editor.ApplyAdvancedChoice(11, 3, "Integrale        ", &applied), -1);
  EXPECT_EQ(cw.CrosswordAdvancedTable[11], 4);
  EXPECT_EQ(cw.CrosswordChanged, 0);
}

}  // namespace
}  // namespace kvt
