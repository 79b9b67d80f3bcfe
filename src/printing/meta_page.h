// One page recorded by the metafile print device: drawing operations in the
// pixels of the printer page, each carrying the font, pen and brush it was
// drawn with, so that a page plays alone exactly as it was recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/print_types.h"

namespace kvt {

struct MetaFont {
  std::string face = "System";
  int heightPx = 16;  // cell height
  int weight = 700;
  bool italic = false, underline = false, strike = false;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  friend bool operator==(const MetaFont&, const MetaFont&) = default;
};

struct MetaPen {
  int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame
  int widthPx = 0;
  std::uint32_t color = kBlack;
  friend bool operator==(const MetaPen&, const MetaPen&) = default;
};

struct MetaBrush {
  std::uint32_t color = kWhite;
  bool hollow = false;
  friend bool operator==(const MetaBrush&, const MetaBrush&) = default;
};

// Text alignment flags of the platform.
namespace align {
constexpr int kUpdateCp = 1;
constexpr int kRight = 2;
constexpr int kCenter = 6;
constexpr int kBottom = 8;
constexpr int kBaseline = 24;
}  // namespace align

// Text format flags of the platform's formatted text drawing.
namespace dt {
constexpr int kCenter = 1;
constexpr int kRight = 2;
constexpr int kVCenter = 4;
constexpr int kBottom = 8;
constexpr int kWordBreak = 16;
constexpr int kSingleLine = 32;
constexpr int kNoClip = 256;
}  // namespace dt

struct MetaOp {
  enum class Kind { TextOut, TextRect, Line, Rect, Ellipse, Bitmap };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // pixels of the printer page
  std::string text;
  MetaFont font;
  std::uint32_t textColor = kBlack;
  std::uint32_t bkColor = kWhite;
  int flags = 0;  // alignment (TextOut) or format (TextRect)
  MetaPen pen;
  MetaBrush brush;
  std::shared_ptr<const PrintImage> image;
  double srcX = 0, srcY = 0, srcW = 0, srcH = 0;
};

struct MetaPage {
  int widthPx = 0;  // the printable area in printer pixels
  int heightPx = 0;
  std::vector<MetaOp> ops;
};

// A picture box that shows one recorded page stretched over itself.
class MetaPageView {
 public:
  virtual ~MetaPageView() = default;
  virtual void ShowMetaPage(const MetaPage& page) = 0;
};

}  // namespace kvt
