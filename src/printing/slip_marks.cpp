/*
 * Turns a mark matrix and the stored cell and box positions into filled rectangles and one text
 * line on the print device. Both slip functions build a FixedSlip, which pairs the request with a
 * SlipMarkPainter, then walk cells and boxes, ask the matrix which are wanted and pass their
 * positions to the painter. The shift is worked out once per slip and used for marks and comment
 * alike, so they move together. The comment is drawn last, after the marks.
 */
#include "printing/slip_marks.h"

#include <algorithm>
#include <limits>

#include "core/state/settings_state.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"

namespace kvt {

namespace {

constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kLightGrey = 0xC0C0C0;
constexpr int kSlipRight = 20000;
constexpr int kSlipBottom = 28700;
constexpr int kFirstNumberCell = 6;  // number n lands on cell n + 5

bool Fits16(long long v) {
  return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

std::uint32_t SlipInkColour(int inkLevel) {
  switch (inkLevel) {
    case 2: return kGrey;
    case 3: return kLightGrey;
    default: return kBlack;
  }
}

SlipMarkPainter::SlipMarkPainter(cPrinterPreview& device, int inkLevel, int shift, int markWidth, int markHeight)
    : dev_(device), colour_(SlipInkColour(inkLevel)), shift_(shift), width_(markWidth), height_(markHeight) {
  dev_.SetFillColor(colour_);
}

void SlipMarkPainter::Mark(long long x, long long y) {
  if (width_ <= 0 || height_ <= 0) return;
  // The sums are made in long long, so the edges are tested at full size before any narrowing.
  // With x 30000 and shift 5500 the left edge is 35500, above 32767, and the mark is dropped
  // whole, not clipped.
  const long long x1 = x + shift_, x2 = x1 + width_, y2 = y + height_;
  if (!Fits16(x1) || !Fits16(y) || !Fits16(x2) || !Fits16(y2)) return;  // the device refuses it
  dev_.DrawRect(true, static_cast<int>(x1), static_cast<int>(y), static_cast<int>(x2), static_cast<int>(y2),
                std::nullopt, colour_);
}

void SlipMarkPainter::Comment(int left, int top, const std::string& text) {
  const int x = std::max(left + shift_, kSlipEdgeMargin), y = std::max(top, kSlipEdgeMargin);
  dev_.DrawText(x, y, kSlipRight, kSlipBottom, text, dt::kNoClip, kBlack, kWhite);
}

void SlipMarkPainter::TurnedComment(int left, int top, const std::string& text) {
  dev_.SetFontAngle(900);
  // Turned a quarter up, the line runs up from its corner and its letters
  // stand left of it.
  const int x = std::max(left + shift_, kSlipEdgeMargin + dev_.TextHeight(text));
  // For a text 6000 wide and a top of 4001, y becomes 6500, so the far end of the rising line
  // stops at 500.
  const int y = std::max(top, kSlipEdgeMargin + dev_.TextWidth(text));
  dev_.DrawText(x, y, kSlipRight, kSlipBottom, text, dt::kNoClip, kBlack, kWhite);
  dev_.SetFontAngle(0);
}

namespace {

// The marks and the comment of a single-play or five-play slip.
class FixedSlip {
 public:
  FixedSlip(cPrinterPreview& device, const SettingsState& s, const SlipMarkRequest& r)
      : r_(r), pen_(device, r.inkLevel, ShiftOf(s, r), r.markWidth, r.markHeight) {}
  // Static because the constructor needs the result while it is still building pen_.
  static int ShiftOf(const SettingsState& s, const SlipMarkRequest& r) {
    return (r.orientation == 0 && s.PrintAlignment == 1) ? kCentredSlipShift : 0;
  }
  // With a null matrix no cell or box is marked, yet the comment can still be drawn.
  bool Played(int row, int number) const { return r_.marks && r_.marks->Get(row, number) == 1; }
  bool BoxAsked(int box) const { return r_.marks && r_.marks->Get(0, box) == 1; }
  void Mark(long long x, long long y) { pen_.Mark(x, y); }
  void Comment() {
    if (r_.commentFlag != 1) return;
    // A vertical slip is not centred, so nothing is shifted there.
    if (r_.orientation == 0)
      pen_.Comment(r_.commentLeft, r_.commentTop, r_.comment);
    else
      pen_.TurnedComment(r_.commentLeft, r_.commentTop + 4000, r_.comment);
  }

 private:
  // Held by reference, so the request must outlive this object; both functions below keep it for
  // their whole call.
  const SlipMarkRequest& r_;
  SlipMarkPainter pen_;
};

}  // namespace

void DrawSinglePlaySlipMarks(cPrinterPreview& device, const SettingsState& s, const SlipMarkRequest& r) {
  FixedSlip p(device, s, r);
  // Cells 6 to 60 take numbers 1 to 55, so matrix entries 56 to 60 are not looked at here.
  for (int c = kFirstNumberCell; c <= 60; ++c)
    if (p.Played(1, c - 5)) p.Mark(s.SlipCellX[c], s.SlipCellY[c]);
  for (int b = 1; b <= 15; ++b)
    if (p.BoxAsked(b)) p.Mark(s.SlipBoxX[b], s.SlipBoxY[b]);
  p.Comment();
}

void DrawFivePlaySlipMarks(cPrinterPreview& device, const SettingsState& s, const SlipMarkRequest& r) {
  FixedSlip p(device, s, r);
  for (int play = 1; play <= 5; ++play)
    for (int c = kFirstNumberCell; c <= 60; ++c)
      if (p.Played(play, c - 5)) p.Mark(s.Slip5CellX(play, c), s.Slip5CellY(play, c));
  for (int b = 1; b <= 15; ++b)
    if (p.BoxAsked(b)) p.Mark(s.Slip5BoxX[b], s.Slip5BoxY[b]);
  p.Comment();
}

}  // namespace kvt
