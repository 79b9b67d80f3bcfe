/*
 * Walks every numbered cell of the slip's panels, paints a mark where the matrix holds 1, then
 * writes the label if asked.
 */
#include "printing/universal_slip_marks.h"

#include "core/state/settings_state.h"
#include "printing/print_settings_files.h"
#include "printing/printer_preview.h"
#include "printing/slip_marks.h"
#include "printing/universal_slip_geometry.h"

namespace kvt {

bool DrawUniversalSlipMarks(cPrinterPreview& device, const SettingsState& s, const SlipCalibration& cal,
                            int labelFlag, const MarkMatrix& marks, int inkLevel, const std::string& label,
                            const std::atomic<bool>* stop) {
  SlipMarkPainter pen(device, inkLevel, 0, cal.MarkWidth, cal.MarkHeight);
  const bool whole = ForEachUniversalMark(
      s, cal,
      [&](long long p, int n, long long left, long long top) {
        // A panel past the matrix's last row stays blank; p is compared at full width, before it
        // is narrowed to int.
        if (p < marks.Rows() && marks.Get(static_cast<int>(p), n) == 1) pen.Mark(left, top);
        return true;
      },
      stop);
  // Marks drawn before the stop stay on the page.
  if (!whole) return false;
  if (labelFlag == 1) {
    device.SetFontAngle(0);
    pen.Comment(cal.CommentX, cal.CommentY, label);
  }
  return true;
}

}  // namespace kvt
