// Prints one line of text turned by an angle on a drawing surface, in the
// surface's font, at the surface's current position.
#pragma once

#include <cstdint>
#include <string_view>

#include "printing/print_surface.h"

namespace kvt {

class ClsRotator {
 public:
  // Whole degrees, counter-clockwise from the left-to-right baseline.
  int Angle() const { return angle_; }
  void SetAngle(int degrees) { angle_ = static_cast<std::int16_t>(degrees); }
  // Takes the surface and its pixels-per-unit factors as they are now; a null
  // surface keeps the earlier one.
  void SetDevice(PrintSurface* surface);
  PrintSurface* Device() const { return device_; }
  // Prints the text once at the surface's current position, which stays put.
  void PrintText(std::string_view text);

 private:
  PrintSurface* device_ = nullptr;
  double left_ = 0, top_ = 0;
  double factorX_ = 1, factorY_ = 1;
  std::int16_t angle_ = 0;
};

}  // namespace kvt
