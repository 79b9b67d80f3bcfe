// The marks of one betting slip on the current page of the metafile print
// device: a filled rectangle on every calibrated cell whose number is played
// and on every extra box asked for, and, on request, one comment line.
// The routines only draw: the caller starts the document, sets the slip
// page's scale (0..20000 across, 0..28700 down) and moves to a new page.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

class cPrinterPreview;
struct SettingsState;

// The marks of one slip, rows by entries 0..60: row 0 the extra boxes
// (entry k is box k, 1..15), row p the numbers of play p (entry n is number
// n). Only an entry of exactly 1 asks for a mark; a row or entry the table
// lacks is no mark.
class MarkMatrix {
 public:
  static constexpr int kEntries = 61;
  explicit MarkMatrix(int rows = 7) : rows_(rows < 0 ? 0 : rows), v_(static_cast<std::size_t>(rows_) * kEntries) {}
  int Rows() const { return rows_; }
  int Get(int row, int entry) const {
    if (row < 0 || row >= rows_ || entry < 0 || entry >= kEntries) return 0;
    return v_[Index(row, entry)];
  }
  void Set(int row, int entry, int value) {
    if (row < 0 || row >= rows_ || entry < 0 || entry >= kEntries) return;
    v_[Index(row, entry)] = value;
  }
  void Clear() { std::fill(v_.begin(), v_.end(), 0); }

 private:
  static std::size_t Index(int row, int entry) {
    return static_cast<std::size_t>(row) * kEntries + static_cast<std::size_t>(entry);
  }
  int rows_;
  std::vector<int> v_;
};

// Fill colour of the marks by ink level: 2 grey, 3 light grey, else black.
std::uint32_t SlipInkColour(int inkLevel);

// The centring shift of "Stampa  Centrale" for a horizontal slip.
inline constexpr int kCentredSlipShift = 5500;

// What a slip's drawing is given besides the device and the calibration.
struct SlipMarkRequest {
  int commentFlag = 0;      // 1 writes the comment line
  int orientation = 0;      // SlipPrintFlag: 0 horizontal, else vertical
  const MarkMatrix* marks = nullptr;
  int commentLeft = 0;
  int commentTop = 0;
  int markHeight = 0;
  int markWidth = 0;
  int inkLevel = 1;
  std::string comment;
};

// How far the comment keeps from the page's edges, in the slip page's units
// (about 5 mm): the unprintable margin of common printers, so that a comment
// calibrated at the edge (the default top of 1) is printed whole.
inline constexpr int kSlipEdgeMargin = 500;

// The drawing pieces every slip shares: marks filled with the ink colour
// (which stays the device's fill colour), shifted across by a fixed amount,
// and the comment line, black on white from its corner to the page's end.
class SlipMarkPainter {
 public:
  SlipMarkPainter(cPrinterPreview& device, int inkLevel, int shift, int markWidth, int markHeight);
  // A mark whose top-left corner is (x + shift, y). A mark of zero or
  // negative width or height, or one beyond the device's 16-bit
  // coordinates, is not drawn.
  void Mark(long long x, long long y);
  // The comment at the device's current angle (the shift is added), its
  // corner kept kSlipEdgeMargin inside the page's top and left edges.
  void Comment(int left, int top, const std::string& text);
  // The comment turned a quarter up, wholly kSlipEdgeMargin inside the top
  // and left edges; the angle is 0 again afterwards.
  void TurnedComment(int left, int top, const std::string& text);

 private:
  cPrinterPreview& dev_;
  std::uint32_t colour_;
  int shift_, width_, height_;
};

// Number n of a play lands on calibrated cell n + 5. The marks are shifted
// by 5500 when the slip lies horizontally and PrintAlignment is 1. A mark
// of zero or negative width or height, or one beyond the device's 16-bit
// coordinates, is not drawn.
void DrawSinglePlaySlipMarks(cPrinterPreview& device, const SettingsState& calibration, const SlipMarkRequest& r);
void DrawFivePlaySlipMarks(cPrinterPreview& device, const SettingsState& calibration, const SlipMarkRequest& r);

}  // namespace kvt
