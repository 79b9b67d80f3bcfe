#include "printing/default_calibrations.h"

#include "core/program_state.h"
#include "core/settings_files.h"
#include "printing/slip_calibration.h"
#include "printing/slip_model.h"
#include "printing/universal_calibration.h"

namespace kvt {

namespace {

int WriteSlip(ProgramState& state, bool fivePlay) {
  SlipCalibrationValues v;
  SetDefaultCalibration(fivePlay, v, state.settings.PrinterDiscrepancy);
  CheckCalibrationValues(fivePlay, v);
  SlipModel model(fivePlay);
  const SlipModelValues m = ModelValues(v, state.settings.PrinterDiscrepancy);
  model.LayoutSlipRows(m);
  model.LayoutSlipColumns(m);
  model.SizeMarkers(m);
  return SaveSlipCalibration(state, fivePlay, v, model);
}

int WriteUniversal(ProgramState& state) {
  SettingsState& s = state.settings;
  s.UniversalCalibrationName = kDefaultUniversalCalibration;
  s.PanelsAcross = 1;
  s.PanelsDown = 1;
  UniversalCalibrationDocument d;
  d.InkLevel = 1;
  ResetUniversalValues(d.calibration, s);
  // Ten numbers a line, as on the printed slips: the last six places of
  // every line are blocked.
  for (int row = 0; row < 16; ++row)
    for (int column = 10; column < 16; ++column) BlockedEntry(d.blocked, row, column, false) = kBlockedCell;
  d.PanelNumberCount = 55;
  ComputePanelShape(s, NumberPanelGrid(d.blocked, d.PanelNumberCount, d.writing));
  return SaveUniversalCalibration(state, d);
}

}  // namespace

int WriteDefaultCalibrations(ProgramState& state) {
  return WriteSlip(state, false) + WriteSlip(state, true) + WriteUniversal(state);
}

}  // namespace kvt
