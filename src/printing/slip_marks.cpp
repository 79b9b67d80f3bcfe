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

// One slip's drawing: the shift, the fill colour and the mark size.
class SlipPainter {
 public:
  SlipPainter(cPrinterPreview& device, const SettingsState& calibration, const SlipMarkRequest& r)
      : dev_(device), r_(r) {
    colour_ = SlipInkColour(r.inkLevel);
    dev_.SetFillColor(colour_);
    shift_ = (r.orientation == 0 && calibration.PrintAlignment == 1) ? kCentredSlipShift : 0;
  }

  void Mark(long long x, long long y) {
    if (r_.markWidth <= 0 || r_.markHeight <= 0) return;
    const long long x1 = x + shift_, x2 = x1 + r_.markWidth, y2 = y + r_.markHeight;
    if (!Fits16(x1) || !Fits16(y) || !Fits16(x2) || !Fits16(y2)) return;  // the device refuses it
    dev_.DrawRect(true, static_cast<int>(x1), static_cast<int>(y), static_cast<int>(x2), static_cast<int>(y2),
                  std::nullopt, colour_);
  }

  // Number n (1..55) of a play, as its row of the table asks.
  bool Played(int row, int number) const { return r_.marks && r_.marks->Get(row, number) == 1; }
  bool BoxAsked(int box) const { return r_.marks && r_.marks->Get(0, box) == 1; }

  void Comment() {
    if (r_.commentFlag != 1) return;
    if (r_.orientation == 0) {
      dev_.DrawText(r_.commentLeft + shift_, r_.commentTop, kSlipRight, kSlipBottom, r_.comment, dt::kNoClip,
                    kBlack, kWhite);
      return;
    }
    dev_.SetFontAngle(900);
    dev_.DrawText(r_.commentLeft, r_.commentTop + 4000, kSlipRight, kSlipBottom, r_.comment, dt::kNoClip, kBlack,
                  kWhite);
    dev_.SetFontAngle(0);
  }

 private:
  cPrinterPreview& dev_;
  const SlipMarkRequest& r_;
  std::uint32_t colour_ = kBlack;
  int shift_ = 0;
};

}  // namespace

std::uint32_t SlipInkColour(int inkLevel) {
  switch (inkLevel) {
    case 2: return kGrey;
    case 3: return kLightGrey;
    default: return kBlack;
  }
}

void DrawSinglePlaySlipMarks(cPrinterPreview& device, const SettingsState& s, const SlipMarkRequest& r) {
  SlipPainter p(device, s, r);
  for (int c = kFirstNumberCell; c <= 60; ++c)
    if (p.Played(1, c - 5)) p.Mark(s.SlipCellX[c], s.SlipCellY[c]);
  for (int b = 1; b <= 15; ++b)
    if (p.BoxAsked(b)) p.Mark(s.SlipBoxX[b], s.SlipBoxY[b]);
  p.Comment();
}

void DrawFivePlaySlipMarks(cPrinterPreview& device, const SettingsState& s, const SlipMarkRequest& r) {
  SlipPainter p(device, s, r);
  for (int play = 1; play <= 5; ++play)
    for (int c = kFirstNumberCell; c <= 60; ++c)
      if (p.Played(play, c - 5)) p.Mark(s.Slip5CellX(play, c), s.Slip5CellY(play, c));
  for (int b = 1; b <= 15; ++b)
    if (p.BoxAsked(b)) p.Mark(s.Slip5BoxX[b], s.Slip5BoxY[b]);
  p.Comment();
}

}  // namespace kvt
