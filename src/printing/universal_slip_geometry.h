// Where the marks of a universal slip lie: PanelsAcross × PanelsDown panels,
// each the panel shape's grid, walked panel row by panel row, then panel
// column, grid row and grid column. Shared by the slip print and the
// calibration panel's on-screen preview.
#pragma once

#include <algorithm>
#include <atomic>

#include "core/settings_files.h"
#include "core/state/settings_state.h"
#include "printing/print_settings_files.h"

namespace kvt {

// Calls f(panel, number, left, top) for every numbered cell of every panel;
// f returns false to stop the walk. Returns false when it was stopped.
// Panel p of row k and column m (from 1) is (k − 1) × PanelsAcross + m.
// The panels a slip can hold are always walked whole; past them (a layout
// no calibration allows, which could take for ever) the walk also ends on
// `stop`.
template <class F>
bool ForEachUniversalMark(const SettingsState& s, const SlipCalibration& cal, F&& f,
                          const std::atomic<bool>* stop = nullptr) {
  constexpr long long kPanelsOfASlip = static_cast<long long>(kMaxPanelsAcross) * kMaxPanelsDown;
  // The shape holds 16 × 16 cells; a larger stored extent reads no further.
  const int rows = std::min(s.PanelRows, 16);
  const int columns = std::min(s.PanelColumns, 16);
  const long long panelStepX = static_cast<long long>(cal.NumberPitchX) * s.PanelColumns + s.PanelGapX;
  const long long panelStepY = static_cast<long long>(cal.NumberPitchY) * s.PanelRows + s.PanelGapY;
  for (int k = 1; k <= s.PanelsDown; ++k)
    for (int m = 1; m <= s.PanelsAcross; ++m) {
      const long long p = static_cast<long long>(k - 1) * s.PanelsAcross + m;
      if (stop && p > kPanelsOfASlip && stop->load(std::memory_order_relaxed)) return false;
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
          const int n = s.PanelShape(r, c);
          if (n <= 0) continue;
          const long long left = cal.OriginX + (m - 1) * panelStepX + static_cast<long long>(c - 1) * cal.NumberPitchX;
          const long long top = cal.OriginY + (k - 1) * panelStepY + static_cast<long long>(r - 1) * cal.NumberPitchY;
          if (!f(p, n, left, top)) return false;
        }
    }
  return true;
}

}  // namespace kvt
