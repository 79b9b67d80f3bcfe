// What the two slip calibration windows ("Taratura Schedine:") keep and how
// they load, check and save it: the window values, the print options of
// zemo\variestampa.txt, the slip calibration (zemo\generic.txt or
// zemo\generic5.txt) and the cell positions with, for the five-play slip,
// the play distances (zemo\stampaver.txt, zemo\stampaver2.txt).
#pragma once

#include <cstdint>
#include <string>

#include "printing/slip_model.h"
#include "printing/slip_positions.h"

namespace kvt {

struct ProgramState;

// The window-level values; every opening starts them at zero.
struct SlipCalibrationValues {
  std::int32_t PrintOriginX = 0;
  std::int32_t PrintOriginY = 0;
  std::int32_t RowDistance = 0;
  std::int32_t ColumnDistance = 0;
  std::int32_t MarkerHeight = 0;
  std::int32_t MarkerWidth = 0;
  std::int32_t CommentX = 0;
  std::int32_t CommentY = 0;
  std::int32_t InkLevel = 0;
  std::int32_t PositionStep = 0;
  std::int32_t DistanceStep = 0;
  std::int32_t PrintSlipNumber = 0;
  std::int32_t SavedPrintSlipNumber = 0;
  std::int32_t ReceiptMode = 0;
  PlayDistances playDistances{};  // five-play only
};

// The built-in calibration ("Impostazioni Originali"); ink, steps and
// print options are left as they are. PrinterDiscrepancy becomes 0.
void SetDefaultCalibration(bool fivePlay, SlipCalibrationValues& v, std::int16_t& printerDiscrepancy);

// Reads the print options and the calibration file of the slip (and, for
// the five-play slip, the play distances). A missing or short file leaves
// the values it did not supply as they were. The single-play window drops
// SlipPrintFlag to 0; the five-play window leaves it alone. `damage` gets
// why a calibration file there does not read whole (empty when it does, or
// when there is none): the window tells it, and asks before replacing it.
void ReadSlipCalibrationFiles(ProgramState& state, bool fivePlay, SlipCalibrationValues& v,
                              std::string* damage = nullptr);
// The calibration file of the slip: "zemo\generic5.txt" or "zemo\generic.txt".
const char* SlipCalibrationFileOf(bool fivePlay);

// What the range checks made of a value (false: it was replaced).
struct CalibrationChecks {
  bool originX = true, originY = true, rowDistance = true, columnDistance = true;
  bool markerHeight = true, commentX = true, commentY = true;
};
// Steps and ink brought into their ranges, then the range checks of the
// window's labels and sliders; a value out of its range takes its fallback.
CalibrationChecks CheckCalibrationValues(bool fivePlay, SlipCalibrationValues& v);

// A value button: the shown value less or plus the step; a lowered value
// stops at `floor`, a raised one has no limit.
std::int32_t StepValue(std::int32_t shown, std::int32_t step, bool raise, std::int32_t floor);

// The model's view of the window values.
SlipModelValues ModelValues(const SlipCalibrationValues& v, int printerDiscrepancy);

// "OK": the print options (the label option as read, the receipt mode, the
// single-play window's SlipPrintFlag or 0, the ink), the slip calibration,
// then the cell positions from the model (and the play distances). Each
// file is replaced only once it is whole; a failure is told and the values
// stay in memory. Returns the number of files not written.
[[nodiscard]] int SaveSlipCalibration(ProgramState& state, bool fivePlay, SlipCalibrationValues& v, const SlipModel& model);

}  // namespace kvt
