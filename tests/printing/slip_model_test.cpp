// The on-screen slip model: its layout by the calibration values, the slant,
// the play distances, the sample marks and the positions it saves.
#include "printing/slip_model.h"

#include <gtest/gtest.h>

#include "core/state/settings_state.h"
#include "printing/slip_calibration.h"
#include "printing/slip_marks.h"

namespace kvt {
namespace {

// Default calibration in the form the layout calls take. SetDefaultCalibration also needs a
// discrepancy variable, and a local one keeps these tests independent of any settings.
SlipModelValues Defaults(bool fivePlay) {
  SlipCalibrationValues v;
  std::int16_t discrepancy = 0;
  SetDefaultCalibration(fivePlay, v, discrepancy);
  return ModelValues(v, 0);
}

// Rows set the tops, columns set the lefts together with the slant, and SizeMarkers sets width and
// height. The sizes do not affect the places.
SlipModel LaidOut(bool fivePlay, const SlipModelValues& v) {
  SlipModel m(fivePlay);
  m.LayoutSlipRows(v);
  m.LayoutSlipColumns(v);
  m.SizeMarkers(v);
  return m;
}

// The defaults start at 1070 across and 2418 down, with 800 between columns and 810 between rows.
// Cell 6 is therefore at 1070 + 5 * 800 = 5070 and 2418 + 810 = 3228; saving takes 150 off the
// top, which gives 3078. Cell 60 is five rows lower, at 7128.
TEST(SlipModel, SinglePlayDefaultsSaveTheCellsAndBoxesWhereTheSlipHasThem) {
  const SlipModel m = LaidOut(false, Defaults(false));
  EXPECT_FLOAT_EQ(m.Box(9).left, 7390);
  EXPECT_FLOAT_EQ(m.Box(9).top, 8776.5f);
  SettingsState s;
  m.StoreCellPositions(s);
  EXPECT_EQ(s.SlipCellX[6], 5070);
  EXPECT_EQ(s.SlipCellY[6], 3078);
  EXPECT_EQ(s.SlipCellX[60], 8270);
  EXPECT_EQ(s.SlipCellY[60], 7128);
  // Cells 1..5 carry no number but are saved like the others.
  EXPECT_EQ(s.SlipCellX[1], 1070);
  EXPECT_EQ(s.SlipCellY[1], 3078);
  EXPECT_EQ(s.SlipBoxY[9], 8626);  // 8626.5 to the even neighbour
  // These boxes are not part of the single-play slip and keep a place of 0, 0. They are saved all
  // the same, so the 150 taken off leaves -150.
  for (int b = 10; b <= 13; ++b) {
    EXPECT_EQ(s.SlipBoxX[b], 0) << b;
    EXPECT_EQ(s.SlipBoxY[b], -150) << b;
    EXPECT_FALSE(m.Box(b).visible) << b;
  }
}

TEST(SlipModel, FivePlayDefaultsSaveEachPlaySixPointFourRowsBelowTheLast) {
  const SlipModel m = LaidOut(true, Defaults(true));
  // 6547.2 - 3616 = 2931.2, which is 6.4 rows of 458. The fraction is kept in the model and
  // rounded only when stored.
  EXPECT_NEAR(m.Cell(2, 6).top, 6547.2, 1e-3);
  SettingsState s;
  m.StoreCellPositions(s);
  EXPECT_EQ(s.Slip5CellX(1, 6), 3760);
  EXPECT_EQ(s.Slip5CellY(1, 6), 3616);  // no amount taken off a cell's top
  EXPECT_EQ(s.Slip5CellY(2, 6), 6547);
  EXPECT_EQ(s.Slip5BoxX[9], 7792);
  EXPECT_EQ(s.Slip5BoxY[9], 4543);  // 4742.68 - 200
  // Boxes without a place on the five-play slip; a five-play box loses 200 from its top, hence 0 -
  // 200.
  for (int b = 5; b <= 8; ++b) {
    EXPECT_EQ(s.Slip5BoxX[b], 0) << b;
    EXPECT_EQ(s.Slip5BoxY[b], -200) << b;
  }
  EXPECT_EQ(s.Slip5CellX(1, 0), 0);  // cell 0 is never written
}

// How far each rectangle moved across between two models.
float Moved(const SlipModel& a, const SlipModel& b, int play, int cell) {
  // Positive means that b lies further right than a.
  return b.Cell(play, cell).left - a.Cell(play, cell).left;
}
float BoxMoved(const SlipModel& a, const SlipModel& b, int box) { return b.Box(box).left - a.Box(box).left; }

// A discrepancy of 10 moves things across in steps of 5, times a factor that grows down the slip.
// Single play: row r has factor r, boxes 9, 14 and 15 have 13, and boxes 1 to 8 have 23. Five
// plays: row r of play p has 7 * (p - 1) + r, so play 2's first row moves 8 * 5 = 40 and play 5's
// last 34 * 5 = 170. The sign only turns the direction.
TEST(SlipModel, TheDiscrepancySlantsRowsAndBoxesByTheirFactorsBothWays) {
  for (int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    SlipModelValues v = Defaults(false);
    const SlipModel plain = LaidOut(false, v);
    v.PrinterDiscrepancy = 10 * sign;
    const SlipModel slanted = LaidOut(false, v);
    for (int r = 1; r <= 6; ++r)
      for (int c = (r - 1) * 10 + 1; c <= r * 10; ++c) EXPECT_FLOAT_EQ(Moved(plain, slanted, 1, c), 5.0f * r * sign);
    for (int b : {9, 14, 15}) EXPECT_FLOAT_EQ(BoxMoved(plain, slanted, b), 65.0f * sign) << b;
    for (int b = 1; b <= 8; ++b) EXPECT_FLOAT_EQ(BoxMoved(plain, slanted, b), 115.0f * sign) << b;
    // The slant moves things across only; the tops have to stay exactly equal.
    for (int c = 1; c <= 60; ++c) EXPECT_EQ(plain.Cell(1, c).top, slanted.Cell(1, c).top);

    SlipModelValues f = Defaults(true);
    const SlipModel fivePlain = LaidOut(true, f);
    f.PrinterDiscrepancy = 10 * sign;
    const SlipModel fiveSlanted = LaidOut(true, f);
    EXPECT_FLOAT_EQ(BoxMoved(fivePlain, fiveSlanted, 9), 5.0f * sign);
    EXPECT_FLOAT_EQ(Moved(fivePlain, fiveSlanted, 5, 55), 170.0f * sign);
    EXPECT_FLOAT_EQ(Moved(fivePlain, fiveSlanted, 1, 6), 5.0f * sign);
    EXPECT_FLOAT_EQ(Moved(fivePlain, fiveSlanted, 2, 6), 40.0f * sign);
    EXPECT_FLOAT_EQ(BoxMoved(fivePlain, fiveSlanted, 13), 145.0f * sign);
    for (int b : {1, 2, 3, 4, 14, 15}) EXPECT_FLOAT_EQ(BoxMoved(fivePlain, fiveSlanted, b), 185.0f * sign) << b;
  }
}

// Each column layout starts again from the unslanted places. If the slant were added to the
// current lefts, 10 followed by 20 would leave the slant of 30.
TEST(SlipModel, ASecondSlantReplacesTheFirst) {
  SlipModelValues v = Defaults(true);
  v.PrinterDiscrepancy = 20;
  const SlipModel once = LaidOut(true, v);
  SlipModel twice = LaidOut(true, Defaults(true));
  v.PrinterDiscrepancy = 10;
  twice.LayoutSlipColumns(v);
  v.PrinterDiscrepancy = 20;
  twice.LayoutSlipColumns(v);
  for (int p = 1; p <= 5; ++p)
    for (int c = 1; c <= 60; ++c) EXPECT_EQ(once.Cell(p, c).left, twice.Cell(p, c).left);
}

TEST(SlipModel, EachPlayDistanceMovesItsOwnPlayAndBoxOnly) {
  const SlipModelValues base = Defaults(true);
  const SlipModel before = LaidOut(true, base);
  SlipModelValues v = base;
  // Index 1 is play 2's distance downwards: its cells and its box 10 move, and the other plays
  // stay where they are.
  v.PlayOffsets[1] = 100;
  const SlipModel down = LaidOut(true, v);
  for (int p = 1; p <= 5; ++p)
    for (int c = 1; c <= 60; ++c) {
      EXPECT_FLOAT_EQ(down.Cell(p, c).top - before.Cell(p, c).top, p == 2 ? 100.0f : 0.0f);
      EXPECT_EQ(down.Cell(p, c).left, before.Cell(p, c).left);
    }
  for (int b = 1; b <= 15; ++b) EXPECT_FLOAT_EQ(down.Box(b).top - before.Box(b).top, b == 10 ? 100.0f : 0.0f) << b;

  v = base;
  // Index 10 works across instead of down. It moves the boxes at the foot of the five-play slip
  // and none of play 5's cells, which are the ones checked here.
  v.PlayOffsets[10] = -50;
  const SlipModel left = LaidOut(true, v);
  for (int b = 1; b <= 15; ++b) {
    const bool moves = (b >= 1 && b <= 4) || b == 14 || b == 15;
    EXPECT_FLOAT_EQ(BoxMoved(before, left, b), moves ? -50.0f : 0.0f) << b;
  }
  for (int c = 1; c <= 60; ++c) EXPECT_EQ(left.Cell(5, c).left, before.Cell(5, c).left);
}

int VisibleCells(const SlipModel& m, int play) {
  int n = 0;
  for (int c = 1; c <= 60; ++c) n += m.Cell(play, c).visible;
  return n;
}
int VisibleBoxes(const SlipModel& m) {
  int n = 0;
  for (int b = 1; b <= 15; ++b) n += m.Box(b).visible;
  return n;
}

// No layout is needed, since visibility does not depend on places. The 23 cells are the 5 numbered
// ones of the first row, the 10 of the last and 2 in each of the 4 rows between. Showing all gives
// cells 6 to 60, which is 55, and 11 boxes, because 4 of the 15 are not on the slip.
TEST(SlipModel, MettaSparesTheInnerCellsAndTuttiShowsThemAgain) {
  SlipModel single(false);
  single.ShowSampleMarks(true);
  EXPECT_EQ(VisibleCells(single, 1), 23);
  EXPECT_EQ(VisibleBoxes(single), 5);
  for (int c : {6, 10, 20, 21, 50, 51, 60}) EXPECT_TRUE(single.Cell(1, c).visible) << c;
  for (int c : {1, 12, 19, 35, 49}) EXPECT_FALSE(single.Cell(1, c).visible) << c;
  single.ShowSampleMarks(false);
  EXPECT_EQ(VisibleCells(single, 1), 55);
  EXPECT_EQ(VisibleBoxes(single), 11);

  SlipModel five(true);
  five.ShowSampleMarks(true);
  // Play 1 keeps its first row; play 5 its last; every play the row ends.
  for (int c : {6, 9, 10, 11, 20, 51, 60}) EXPECT_TRUE(five.Cell(1, c).visible) << c;
  for (int c : {6, 9, 52, 59}) EXPECT_FALSE(five.Cell(3, c).visible) << c;
  for (int c : {52, 59}) EXPECT_TRUE(five.Cell(5, c).visible) << c;
  EXPECT_FALSE(five.Cell(5, 12).visible);
  EXPECT_EQ(VisibleBoxes(five), 11);
  // Called on the same model, so this also proves that cells hidden by the first call come back.
  five.ShowSampleMarks(false);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(VisibleCells(five, p), 55) << p;
}

TEST(SlipModel, SizeAndShadeChangeNoPlaceAndPlacesChangeNoSize) {
  SlipModelValues v = Defaults(false);
  SlipModel m = LaidOut(false, v);
  m.ShadeMarkers(2);
  // A copy, not a reference: the model changes afterwards, and a reference would compare the cell
  // with itself.
  const ModelRect before = m.Cell(1, 33);
  v.MarkerWidth = 111;
  v.MarkerHeight = 77;
  m.SizeMarkers(v);
  EXPECT_EQ(m.Cell(1, 33).left, before.left);
  EXPECT_EQ(m.Cell(1, 33).top, before.top);
  EXPECT_EQ(m.Box(12).width, 111);  // boxes without a place are sized too
  v.PrintOriginX += 40;
  m.LayoutSlipColumns(v);
  EXPECT_EQ(m.Cell(1, 33).width, 111);
  EXPECT_EQ(m.Cell(1, 33).colour, SlipInkColour(2));
  // Unlike SlipInkColour, which answers black for an unknown ink, ShadeMarkers leaves the present
  // colour alone.
  m.ShadeMarkers(4);  // no such ink: nothing changes
  EXPECT_EQ(m.Cell(1, 33).colour, SlipInkColour(2));
  m.ShadeMarkers(3);
  EXPECT_EQ(m.Box(15).colour, SlipInkColour(3));
}

// Columns of the matrix are numbers, not cells, and number n belongs to cell n + 5. So 15 and 16
// are cells 20 and 21, the end of one row and the start of the next. Row 0 holds the boxes, and
// those the slip does not have stay 0.
TEST(SlipModel, TestMarksOfEachChoice) {
  const MarkMatrix tutti = TestMarks(false, false);
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(tutti.Get(1, n), 1);
  for (int b = 10; b <= 13; ++b) EXPECT_EQ(tutti.Get(0, b), 0) << b;
  EXPECT_EQ(tutti.Get(0, 9), 1);
  const MarkMatrix metta = TestMarks(false, true);
  for (int b = 1; b <= 15; ++b) EXPECT_EQ(metta.Get(0, b), (b == 1 || b == 8 || b == 9 || b == 14 || b == 15) ? 1 : 0);
  for (int n : {1, 5, 15, 16, 45, 55}) EXPECT_EQ(metta.Get(1, n), 1) << n;
  for (int n : {6, 14, 44}) EXPECT_EQ(metta.Get(1, n), 0) << n;

  const MarkMatrix five = TestMarks(true, true);
  for (int p = 1; p <= 5; ++p) {
    EXPECT_EQ(five.Get(p, 6), 1);   // cell 11
    EXPECT_EQ(five.Get(p, 46), 1);  // cell 51
    // Number 47 is cell 52, inside the last row, which only play 5 keeps whole.
    EXPECT_EQ(five.Get(p, 47), p == 5 ? 1 : 0);
  }
  for (int b = 1; b <= 15; ++b) EXPECT_EQ(five.Get(0, b), (b >= 5 && b <= 8) ? 0 : 1) << b;
}

}  // namespace
}  // namespace kvt
