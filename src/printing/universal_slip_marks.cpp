#include "printing/universal_slip_marks.h"

#include <algorithm>

#include "core/state/settings_state.h"
#include "printing/print_settings_files.h"
#include "printing/printer_preview.h"
#include "printing/slip_marks.h"

namespace kvt {

void DrawUniversalSlipMarks(cPrinterPreview& device, const SettingsState& s, const SlipCalibration& cal,
                            int labelFlag, const MarkMatrix& marks, int inkLevel, const std::string& label) {
  SlipMarkPainter pen(device, inkLevel, 0, cal.MarkWidth, cal.MarkHeight);
  // The shape holds 16 × 16 cells; a larger stored extent reads no further.
  const int rows = std::min(s.PanelRows, 16);
  const int columns = std::min(s.PanelColumns, 16);
  const long long panelStepX = static_cast<long long>(cal.NumberPitchX) * s.PanelColumns + s.PanelGapX;
  const long long panelStepY = static_cast<long long>(cal.NumberPitchY) * s.PanelRows + s.PanelGapY;
  for (int k = 1; k <= s.PanelsDown; ++k)
    for (int m = 1; m <= s.PanelsAcross; ++m) {
      const long long p = static_cast<long long>(k - 1) * s.PanelsAcross + m;
      if (p >= marks.Rows()) continue;
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
          const int n = s.PanelShape(r, c);
          if (n <= 0 || marks.Get(static_cast<int>(p), n) != 1) continue;
          const long long left = cal.OriginX + (m - 1) * panelStepX + static_cast<long long>(c - 1) * cal.NumberPitchX;
          const long long top = cal.OriginY + (k - 1) * panelStepY + static_cast<long long>(r - 1) * cal.NumberPitchY;
          pen.Mark(left, top);
        }
    }
  if (labelFlag == 1) {
    device.SetFontAngle(0);
    pen.Comment(cal.CommentX, cal.CommentY, label);
  }
}

}  // namespace kvt
