/*
 * Computes where each markable place of a slip lies from the window's calibration values, and
 * which places the sample picture shows. Columns, rows, sizes, colour and visibility are set by
 * separate methods on the same rectangles, so one value can change without redoing the rest.
 * StoreCellPositions then hands the left and top edges to the settings, which makes the layout
 * calls a precondition for useful stored positions. TestMarks stands apart: it builds a mark
 * matrix for a test print and reads no model.
 */
#include "printing/slip_model.h"

#include "core/state/settings_state.h"
#include "printing/slip_marks.h"

namespace kvt {

namespace {

// Where a box lies on the grid: across and down in column and row
// distances, and which play distances move it (0: none).
struct BoxPlace {
  bool laidOut = false;
  double across = 0;
  double down = 0;
  // Both offsets are indexes into PlayOffsets, so entry 0 of that array can serve as the value for
  // no offset.
  int acrossOffset = 0;
  int downOffset = 0;
  double slant = 0;  // the discrepancy's factor
};

BoxPlace SingleBox(int b) {
  switch (b) {
    case 1: return {true, 3.6, 14.69, 0, 0, 11.5};
    case 2: return {true, 4.4, 14.69, 0, 0, 11.5};
    case 3: return {true, 5.2, 14.69, 0, 0, 11.5};
    case 4: return {true, 6, 14.69, 0, 0, 11.5};
    case 5: return {true, 6.9, 14.69, 0, 0, 11.5};
    case 6: return {true, 7.7, 14.69, 0, 0, 11.5};
    case 7: return {true, 8.5, 14.69, 0, 0, 11.5};
    case 8: return {true, 9.3, 14.69, 0, 0, 11.5};
    case 9: return {true, 7.9, 7.85, 0, 0, 6.5};
    case 14: return {true, 6, 12.95, 0, 0, 6.5};
    case 15: return {true, 8.55, 12.95, 0, 0, 6.5};
    default: return {};
  }
}

// Boxes 9 to 13 go with plays 1 to 5: box 10 uses offsets 6 and 1, the same ones that move play 2.
// Their slant factors, 0.5 to 14.5 in steps of 3.5, equal those of the first row of the same play,
// so box and play lean together.
BoxPlace FiveBox(int b) {
  switch (b) {
    case 1: return {true, 9.3, 35.6, 10, 5, 18.5};
    case 2: return {true, 10.3, 35.6, 10, 5, 18.5};
    case 3: return {true, 11.3, 35.6, 10, 5, 18.5};
    case 4: return {true, 12.3, 35.6, 10, 5, 18.5};
    case 9: return {true, 11.3, 3.46, 0, 0, 0.5};
    case 10: return {true, 11.3, 9.88, 6, 1, 4.0};
    case 11: return {true, 11.3, 16.2, 7, 2, 7.5};
    case 12: return {true, 11.3, 22.7, 8, 3, 11.0};
    case 13: return {true, 11.3, 29.1, 9, 4, 14.5};
    case 14: return {true, 5.6, 34.9, 10, 5, 18.5};
    case 15: return {true, 7.7, 34.9, 10, 5, 18.5};
    default: return {};
  }
}

// Cells count from 1, hence the subtraction: cell 10 is row 1, column 9, and cell 11 is row 2,
// column 0. Rows count from 1 and columns from 0.
int Row(int cell) { return (cell - 1) / 10 + 1; }
int Column(int cell) { return (cell - 1) % 10; }

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

SlipModel::SlipModel(bool fivePlay) : fivePlay_(fivePlay) {
  // Cells 1..5 carry no number and are never shown; the boxes without a
  // place stay hidden at (0, 0).
  for (int p = 1; p <= Plays(); ++p)
    for (int c = 1; c <= 60; ++c) CellAt(p, c).visible = c > 5;
  for (int b = 1; b <= 15; ++b) boxes_[Index(b)].visible = BoxLaidOut(b);
}

bool SlipModel::BoxLaidOut(int box) const { return (fivePlay_ ? FiveBox(box) : SingleBox(box)).laidOut; }

// Computes every placed left edge afresh from the origin, so repeated calls with the same values
// give the same result. The discrepancy has to come last, because it is added to the edges just
// written.
void SlipModel::LayoutSlipColumns(const SlipModelValues& v) {
  const double x0 = static_cast<double>(v.PrintOriginX);
  const double dx = static_cast<double>(v.ColumnDistance);
  for (int p = 1; p <= Plays(); ++p) {
    // Play 1 is the fixed reference; plays 2 to 5 take the across offsets 6 to 9.
    const double h = p == 1 ? 0.0 : v.PlayOffsets[Index(4 + p)];
    for (int c = 1; c <= 60; ++c) CellAt(p, c).left = static_cast<float>(x0 + Column(c) * dx + h);
  }
  for (int b = 1; b <= 15; ++b) {
    const BoxPlace place = fivePlay_ ? FiveBox(b) : SingleBox(b);
    if (!place.laidOut) continue;
    const double offset = place.acrossOffset ? v.PlayOffsets[Index(place.acrossOffset)] : 0;
    boxes_[Index(b)].left = static_cast<float>(x0 + place.across * dx + offset);
  }
  if (v.PrinterDiscrepancy != 0) ApplyPrinterDiscrepancy(v.PrinterDiscrepancy);
}

// Adds to the present left edges and does not reset them, so a second call without a new column
// layout would add the slant twice.
void SlipModel::ApplyPrinterDiscrepancy(int discrepancy) {
  // Each row leans further the lower it lies; the boxes take fixed factors.
  for (int p = 1; p <= Plays(); ++p)
    for (int c = 1; c <= 60; ++c) {
      // Cell 25 of play 2 is in row 3, so its factor is 3.5 + 1.5 = 5, and a discrepancy of 10
      // moves it 50 units right. A negative discrepancy leans the slip to the left.
      const double factor = 3.5 * (p - 1) + 0.5 * Row(c);
      ModelRect& r = CellAt(p, c);
      r.left = static_cast<float>(r.left + discrepancy * factor);
    }
  for (int b = 1; b <= 15; ++b) {
    const BoxPlace place = fivePlay_ ? FiveBox(b) : SingleBox(b);
    if (!place.laidOut) continue;
    ModelRect& r = boxes_[Index(b)];
    r.left = static_cast<float>(r.left + discrepancy * place.slant);
  }
}

// Writes only top edges, so its order relative to LayoutSlipColumns does not matter.
void SlipModel::LayoutSlipRows(const SlipModelValues& v) {
  const double y0 = static_cast<double>(v.PrintOriginY);
  const double dy = static_cast<double>(v.RowDistance);
  for (int p = 1; p <= Plays(); ++p) {
    // Plays 2 to 5 take the down offsets 1 to 4; offset 5 moves only the boxes below the last
    // play.
    const double down = p == 1 ? 0.0 : v.PlayOffsets[Index(p - 1)];
    // Plays are 6.4 row distances apart, six rows and a gap. With origin 1000 and row distance
    // 450, row 1 of play 2 lies at 1000 + 7.4 * 450 = 4330, before its own offset.
    for (int c = 1; c <= 60; ++c) CellAt(p, c).top = static_cast<float>(y0 + ((p - 1) * 6.4 + Row(c)) * dy + down);
  }
  for (int b = 1; b <= 15; ++b) {
    const BoxPlace place = fivePlay_ ? FiveBox(b) : SingleBox(b);
    if (!place.laidOut) continue;
    const double offset = place.downOffset ? v.PlayOffsets[Index(place.downOffset)] : 0;
    boxes_[Index(b)].top = static_cast<float>(y0 + place.down * dy + offset);
  }
}

void SlipModel::SizeMarkers(const SlipModelValues& v) {
  const auto w = static_cast<float>(v.MarkerWidth);
  const auto h = static_cast<float>(v.MarkerHeight);
  for (int p = 1; p <= Plays(); ++p)
    for (int c = 1; c <= 60; ++c) {
      CellAt(p, c).width = w;
      CellAt(p, c).height = h;
    }
  for (int b = 1; b <= 15; ++b) {
    boxes_[Index(b)].width = w;
    boxes_[Index(b)].height = h;
  }
}

void SlipModel::ShadeMarkers(int inkLevel) {
  // Without this guard an unknown level would turn the marks black, since SlipInkColour falls back
  // to that.
  if (!InRange(inkLevel, 1, 3)) return;
  const std::uint32_t colour = SlipInkColour(inkLevel);
  for (int p = 1; p <= Plays(); ++p)
    for (int c = 1; c <= 60; ++c) CellAt(p, c).colour = colour;
  for (int b = 1; b <= 15; ++b) boxes_[Index(b)].colour = colour;
}

void SlipModel::ShowSampleMarks(bool metta) {
  // The inner cells of the middle rows; "Metta" spares the ink on them.
  auto inner = [](int c) { return InRange(c % 10, 2, 9) && InRange(c, 12, 49); };
  // The single-play branch sets visibility both ways, so either choice can follow the other
  // directly.
  if (!fivePlay_) {
    for (int c = 6; c <= 60; ++c) CellAt(1, c).visible = !(metta && inner(c));
    for (int b = 1; b <= 15; ++b)
      if (BoxLaidOut(b)) boxes_[Index(b)].visible = !(metta && InRange(b, 2, 7));
    return;
  }
  for (int p = 1; p <= 5; ++p)
    for (int c = 6; c <= 60; ++c) {
      if (!metta) {
        CellAt(p, c).visible = true;
        continue;
      }
      // Play 1 keeps its whole first row and play 5 its whole last row; the other plays lose the
      // inner part of both. This branch only hides, so cells hidden earlier come back through the
      // other choice. The boxes are not touched.
      const bool hide = (p >= 2 && InRange(c, 6, 9)) || inner(c) || (p <= 4 && InRange(c, 52, 59));
      if (hide) CellAt(p, c).visible = false;
    }
}

// Copies all 60 cells and 15 boxes whether visible or not, so the sample choice has no effect on
// what is stored.
void SlipModel::StoreCellPositions(SettingsState& s) const {
  if (fivePlay_) {
    FivePlayModel m;
    for (int p = 1; p <= 5; ++p)
      for (int c = 1; c <= 60; ++c) m.cells[Index(p)][Index(c)] = {Cell(p, c).left, Cell(p, c).top};
    for (int b = 1; b <= 15; ++b) m.boxes[Index(b)] = {Box(b).left, Box(b).top};
    // The qualification is needed: inside this member its own name hides the namespace functions
    // that take a model.
    kvt::StoreCellPositions(s, m);
    return;
  }
  SinglePlayModel m;
  for (int c = 1; c <= 60; ++c) m.cells[Index(c)] = {Cell(1, c).left, Cell(1, c).top};
  for (int b = 1; b <= 15; ++b) m.boxes[Index(b)] = {Box(b).left, Box(b).top};
  kvt::StoreCellPositions(s, m);
}

MarkMatrix TestMarks(bool fivePlay, bool metta) {
  // Row 0 holds the boxes and the plays start at row 1, so five plays need at least six rows and
  // one play needs two.
  MarkMatrix m(fivePlay ? 8 : 2);
  if (!fivePlay) {
    if (!metta) {
      for (int n = 1; n <= 60; ++n) m.Set(1, n, 1);
      for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15}) m.Set(0, b, 1);
    } else {
      for (int n : {1, 2, 3, 4, 5, 15, 16, 25, 26, 35, 36}) m.Set(1, n, 1);
      for (int n = 45; n <= 55; ++n) m.Set(1, n, 1);
      for (int b : {1, 8, 9, 14, 15}) m.Set(0, b, 1);
    }
    return m;
  }
  for (int b : {1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15}) m.Set(0, b, 1);
  for (int p = 1; p <= 5; ++p) {
    if (!metta) {
      for (int n = 1; n <= 60; ++n) m.Set(p, n, 1);
      continue;
    }
    for (int n : {1, 2, 3, 4, 5, 6, 15, 16, 25, 26, 35, 36, 45, 46, 55}) m.Set(p, n, 1);
  }
  // Adds the whole last row of numbers to play 5 alone; 46 and 55 are already set, and setting
  // them again changes nothing.
  if (metta)
    for (int n = 46; n <= 55; ++n) m.Set(5, n, 1);
  return m;
}

}  // namespace kvt
