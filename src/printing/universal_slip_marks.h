// The marks of one universal slip: PanelsAcross × PanelsDown identical
// panels laid out by the calibration, a filled mark on every number played
// in each panel, and on request the slip's label. Draws on the page being
// recorded and leaves it open.
#pragma once

#include <atomic>
#include <string>

namespace kvt {

class cPrinterPreview;
class MarkMatrix;
struct SettingsState;
struct SlipCalibration;

// Panel p (row k, column m, both from 1) is (k − 1) × PanelsAcross + m; the
// mark of grid cell (r, c) of panel p lies at
//   x = OriginX + (m − 1)(NumberPitchX × PanelColumns + PanelGapX) + (c − 1) NumberPitchX
//   y = OriginY + (k − 1)(NumberPitchY × PanelRows + PanelGapY) + (r − 1) NumberPitchY
// and is MarkWidth × MarkHeight. A number is marked when `marks` holds 1 at
// (p, number). The label (labelFlag 1) is written upright, black on white,
// at (CommentX, CommentY). A walk past the panels a slip can hold ends on
// `stop` (no label then): false when it was cut short.
bool DrawUniversalSlipMarks(cPrinterPreview& device, const SettingsState& layout, const SlipCalibration& cal,
                            int labelFlag, const MarkMatrix& marks, int inkLevel, const std::string& label,
                            const std::atomic<bool>* stop = nullptr);

}  // namespace kvt
