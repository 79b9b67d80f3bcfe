// The universal calibration panel ("Taratura Universale:") without its
// window: the numbering of the panel grid from its blocked cells and writing
// order, the panel shape it hands to the slip print, the checks and steps of
// the calibration values, the on-screen preview's marks, and the loading and
// saving of a calibration's two files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "printing/print_settings_files.h"

namespace kvt {

struct ProgramState;
struct SettingsState;
class MarkMatrix;

// 16 × 16 by [row][column] (the grid) or [line][position] (blocked cells).
using PanelTable = std::array<std::array<std::int32_t, 16>, 16>;
inline constexpr std::int32_t kBlockedCell = 200;

// The writing order of the numbers.
struct PanelWriting {
  bool vertical = false;  // lines are columns
  bool forward = true;    // left to right, or top to bottom
};

// The blocked-cells entry of grid cell (row, column), both 0..15.
std::int32_t& BlockedEntry(PanelTable& blocked, int row, int column, bool vertical);
std::int32_t BlockedEntry(const PanelTable& blocked, int row, int column, bool vertical);

// The grid's numbers (0 = empty): the first `count` free cells in writing
// order hold 1..count.
PanelTable NumberPanelGrid(const PanelTable& blocked, int count, PanelWriting writing);

// PanelShape, PanelRows and PanelColumns from the grid's numbers.
void ComputePanelShape(SettingsState& s, const PanelTable& grid);

// The slip lies turned when it has more than two panels down and more down
// than across.
std::int32_t ClosingSlipPrintFlag(const SettingsState& s);

// The calibration view's values as the display step accepts them; a value
// out of its range takes its fallback. Ink above 3 or 0 becomes 1.
struct UniversalDisplayChecks {
  bool panelsAcross = true;
  bool panelsDown = true;
};
UniversalDisplayChecks CheckUniversalValues(SlipCalibration& c, SettingsState& s, std::int32_t& inkLevel);

// "Reset" of the view: the built-in positions, pitches, mark size, label
// place and gaps (ink and panel counts kept).
void ResetUniversalValues(SlipCalibration& c, SettingsState& s);

// A value button of the view: ComPosStampa(1..4) (position) or
// ComSpazAB(0..15) (otherwise). False for a button that changes no value.
bool StepUniversalValue(SlipCalibration& c, SettingsState& s, bool positionButton, int index);

// The on-screen preview: the top-left corners of the first `limit` marks
// with every number of every panel marked; `complete` tells whether every
// mark found a place.
struct PreviewMark {
  long long left = 0;
  long long top = 0;
};
std::vector<PreviewMark> UniversalPreviewMarks(const SettingsState& s, const SlipCalibration& c, std::size_t limit,
                                               bool& complete);

// Every number 1..55 of panels 1..96: the test print's marks.
MarkMatrix AllPanelsMarked();

// --- one calibration's files (the name is UniversalCalibrationName)

// What the panel holds of a calibration besides the program's panels. The
// calibration file is read by ReadUniversalCalibration.
struct UniversalCalibrationDocument {
  PrintOptions kept;  // values 1 and 2 written back as read
  std::int32_t InkLevel = 0;
  SlipCalibration calibration;
  PanelTable blocked{};
  std::int32_t PanelNumberCount = 0;
  PanelWriting writing;
};
// The print options: label option and mode kept aside, the ink.
void ReadUniversalOptions(const ProgramState& state, UniversalCalibrationDocument& d);
// The shape file into the blocked cells, count and writing order (a file
// ending early keeps what it gave). True when the writing order was read.
// A file that does not read whole gives nothing; `damage` gets why.
bool ReadUniversalShape(const ProgramState& state, UniversalCalibrationDocument& d, std::string* damage = nullptr);

// The print options, the calibration file and the shape file (from the
// program's panel shape and the document), saved as one set. A failure is
// told, every old file stays as it was and the values stay in memory.
// Returns the number of files not written: 0 or all of them.
inline constexpr int kUniversalCalibrationFiles = 3;
[[nodiscard]] int SaveUniversalCalibration(ProgramState& state, const UniversalCalibrationDocument& d);

// --- the calibration manager's folder

// The calibrations in zemo: the names of the files ending ".txx" (any
// letter case), lower-cased, without the extension, in alphabetical order.
std::vector<std::string> ListUniversalCalibrations(const ProgramState& state);
// Removes zemo\<name>.txx and zemo\<name>.txr, matched without regard to
// case; a missing file is passed over. An empty or unsafe name removes
// nothing. Returns the files removed.
int DeleteUniversalCalibration(const ProgramState& state, const std::string& name);
// Whether the calibration `name` is still in zemo: a file ending ".txx" whose
// name, lower-cased and without the extension, is `name` (as listed).
bool UniversalCalibrationListed(const ProgramState& state, const std::string& name);

}  // namespace kvt
