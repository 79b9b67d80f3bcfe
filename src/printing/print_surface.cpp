#include "printing/print_surface.h"

#include "printing/meta_page.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {
constexpr double kMmPerPoint = 25.4 / 72.0;
}

void PrintSurface::SetScaleMode(int mode) {
  if (mode == 0) {
    scaleMode_ = 0;
    return;
  }
  scaleMode_ = mode == 3 ? 3 : 6;
  scaleLeft_ = 0;
  scaleTop_ = 0;
}

void PrintSurface::Scale(double left, double top, double right, double bottom) {
  scaleMode_ = 0;
  scaleLeft_ = left;
  scaleTop_ = top;
  userWidth_ = right - left;
  userHeight_ = bottom - top;
  if (userWidth_ == 0) userWidth_ = 1;
  if (userHeight_ == 0) userHeight_ = 1;
}

double PrintSurface::MmPerUnitX() const {
  switch (scaleMode_) {
    case 0: return WidthMm() / userWidth_;
    case 3: return 25.4 / DotsPerInch();
    default: return 1.0;
  }
}

double PrintSurface::MmPerUnitY() const {
  switch (scaleMode_) {
    case 0: return HeightMm() / userHeight_;
    case 3: return 25.4 / DotsPerInch();
    default: return 1.0;
  }
}

double PrintSurface::ScaleWidth() const { return scaleMode_ == 0 ? userWidth_ : WidthMm() / MmPerUnitX(); }
double PrintSurface::ScaleHeight() const { return scaleMode_ == 0 ? userHeight_ : HeightMm() / MmPerUnitY(); }

double PrintSurface::ToMmX(double x) const { return (x - scaleLeft_) * MmPerUnitX(); }
double PrintSurface::ToMmY(double y) const { return (y - scaleTop_) * MmPerUnitY(); }

double PrintSurface::CurrentX() const { return xMm_ / MmPerUnitX() + scaleLeft_; }
double PrintSurface::CurrentY() const { return yMm_ / MmPerUnitY() + scaleTop_; }
void PrintSurface::SetCurrentX(double x) { xMm_ = ToMmX(x); }
void PrintSurface::SetCurrentY(double y) { yMm_ = ToMmY(y); }

void PrintSurface::SetFontSize(double points) {
  if (!(points > 0) || points > 2048) throw PrintError(380, "Valore della proprietà non valido");
  fontSize_ = points;
}

void PrintSurface::SetDrawStyle(int s) {
  if (s < 0 || s > 6) throw PrintError(380, "Valore della proprietà non valido");
  drawStyle_ = s;
}

void PrintSurface::SetDrawWidth(int w) {
  if (w < 1) throw PrintError(380, "Valore della proprietà non valido");
  drawWidth_ = w;
}

TextLook PrintSurface::CurrentLook() const {
  TextLook look;
  look.face = face_;
  look.cellMm = CellMm();
  look.underline = underline_;
  look.strike = strike_;
  look.color = foreColor_;
  return look;
}

PenLook PrintSurface::CurrentPen() const { return PenLook{foreColor_, drawStyle_, static_cast<double>(drawWidth_)}; }

double PrintSurface::CellMm() const { return fontSize_ * kMmPerPoint * measurer_.CellPerEm(face_); }

double PrintSurface::TextWidth(std::string_view text) const {
  const double cell = CellMm();
  return measurer_.TextWidth(face_, text, cell) / MmPerUnitX();
}

double PrintSurface::TextHeight(std::string_view) const {
  const double cell = CellMm();
  return (cell + measurer_.ExternalLeading(face_, cell)) / MmPerUnitY();
}

void PrintSurface::Print(std::string_view text) {
  TextLook look = CurrentLook();
  if (!text.empty()) DoText(xMm_, yMm_, text, look);
  const double cell = look.cellMm;
  yMm_ += cell + measurer_.ExternalLeading(face_, cell);
  xMm_ = 0;
}

void PrintSurface::Line(double x1, double y1, double x2, double y2, bool box) {
  Line(x1, y1, x2, y2, foreColor_, box);
}

void PrintSurface::Line(double x1, double y1, double x2, double y2, std::uint32_t color, bool box) {
  PenLook pen = CurrentPen();
  pen.color = color & 0xFFFFFF;
  const double ax = ToMmX(x1), ay = ToMmY(y1), bx = ToMmX(x2), by = ToMmY(y2);
  if (box) {
    DoLine(ax, ay, bx, ay, pen);
    DoLine(bx, ay, bx, by, pen);
    DoLine(bx, by, ax, by, pen);
    DoLine(ax, by, ax, ay, pen);
  } else {
    DoLine(ax, ay, bx, by, pen);
  }
  xMm_ = bx;
  yMm_ = by;
}

void PrintSurface::Circle(double cx, double cy, double radius, double start, double end) {
  const double r = std::abs(radius) * MmPerUnitX();
  DoArc(ToMmX(cx), ToMmY(cy), r, start, end, CurrentPen());
  xMm_ = ToMmX(cx);
  yMm_ = ToMmY(cy);
}

void PrintSurface::PaintPicture(const PrintImage& picture, double x, double y, double width, double height) {
  const double w = width > 0 ? width * MmPerUnitX() : picture.WidthMm();
  const double h = height > 0 ? height * MmPerUnitY() : picture.HeightMm();
  DoPicture(ToMmX(x), ToMmY(y), w, h, picture);
}

void PrintSurface::TextOutPixels(double x, double y, std::string_view text, const TextLook& look) {
  const double mmPerPx = 25.4 / DotsPerInch();
  DoText(x * mmPerPx, y * mmPerPx, text, look);
}

bool PrinterSurface::DrawMetaPages(std::size_t count, const std::function<MetaPage(std::size_t)>& load,
                                   const std::atomic<bool>& stop, std::atomic<int>& drawn) {
  for (std::size_t p = 0; p < count; ++p) {
    if (stop.load()) return false;
    if (p > 0) NewPage();
    DrawMetaPage(load(p));
    drawn.store(static_cast<int>(p + 1));
  }
  return true;
}

}  // namespace kvt
