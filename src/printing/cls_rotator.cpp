#include "printing/cls_rotator.h"

#include "core/numeric.h"

namespace kvt {

void ClsRotator::SetDevice(PrintSurface* surface) {
  if (!surface) return;
  device_ = surface;
  const int mode = surface->ScaleMode();
  left_ = surface->ScaleLeft();
  top_ = surface->ScaleTop();
  const double right = left_ + surface->ScaleWidth();
  const double bottom = top_ + surface->ScaleHeight();
  // The pixel size of the surface, then its own system back.
  surface->SetScaleMode(3);
  const double widthPx = surface->ScaleWidth();
  const double heightPx = surface->ScaleHeight();
  if (mode == 0)
    surface->Scale(left_, top_, right, bottom);
  else
    surface->SetScaleMode(mode);
  if (right != left_) factorX_ = widthPx / (right - left_);
  if (bottom != top_) factorY_ = heightPx / (bottom - top_);
}

void ClsRotator::PrintText(std::string_view text) {
  if (!device_) throw PrintError(91, "Variabile oggetto o variabile del blocco With non impostata");
  const double x = device_->CurrentX();
  const double y = device_->CurrentY();
  // The size is taken as the cell height (other text sizes by the em), so
  // rotated text comes out smaller than ordinary text of the same size.
  const long long heightPx = IntDiv(device_->DotsPerInch() * device_->FontSize(), 72);
  TextLook look = device_->CurrentLook();
  look.cellMm = static_cast<double>(heightPx) * 25.4 / device_->DotsPerInch();
  look.angleTenths = angle_ * 10;
  const double px = static_cast<double>(RoundHalfEven((x - left_) * factorX_));
  const double py = static_cast<double>(RoundHalfEven((y - top_) * factorY_));
  device_->TextOutPixels(px, py, text, look);
}

}  // namespace kvt
