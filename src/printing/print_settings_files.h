// The slip print window's settings files under zemo: the print options
// (variestampa.txt), the single-play and five-play calibrations (generic.txt,
// generic5.txt), the draw choice (orastampa.txt), and the universal slip's
// calibration (<name>.txx) and panel shape (<name>.txr). Every reader takes
// the file as outside input: a value that is missing or not a number keeps
// what it was; every writer replaces a file only once the new one is whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"

namespace kvt {

struct ProgramState;
struct SettingsState;

inline constexpr const char* kPrintOptionsFile = "zemo\\variestampa.txt";
inline constexpr const char* kSingleSlipCalibrationFile = "zemo\\generic.txt";
inline constexpr const char* kFiveSlipCalibrationFile = "zemo\\generic5.txt";
inline constexpr const char* kDrawChoiceFile = "zemo\\orastampa.txt";

// Line 1 of the print options file.
struct PrintOptions {
  std::int32_t PrintSlipNumber = 0;  // 1: every slip carries its label
  std::int32_t PrintMode = 0;        // 0 "Solo Schedine", 1 "Con Cedolina", 2 "Con Disegno"
  std::int32_t SlipPrintFlag = 0;
  std::int32_t InkLevel = 0;         // 1 black, 2 grey, 3 light grey marks
  friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

// The eight calibration values of a slip type, in the order of the files
// (slip page units: 20000 across, 28700 down).
struct SlipCalibration {
  std::int32_t OriginY = 0;
  std::int32_t OriginX = 0;
  std::int32_t NumberPitchX = 0;
  std::int32_t NumberPitchY = 0;
  std::int32_t MarkHeight = 0;
  std::int32_t CommentX = 0;
  std::int32_t CommentY = 0;
  std::int32_t MarkWidth = 0;
  friend bool operator==(const SlipCalibration&, const SlipCalibration&) = default;
};

// The panels of a universal slip as its calibration file keeps them.
struct PanelLayout {
  std::int32_t PanelGapX = 0;
  std::int32_t PanelGapY = 0;
  std::int32_t PanelsAcross = 0;
  std::int32_t PanelsDown = 0;
  friend bool operator==(const PanelLayout&, const PanelLayout&) = default;
};

// --- bytes of each file, and their parsers (false when the file did not
// hold everything it should, or a value out of its bounds, such as a print
// mode no option stands for; what was read in bounds is kept either way).

std::string PrintOptionsBytes(const PrintOptions& o);
bool ParsePrintOptions(std::string_view bytes, PrintOptions& o);

// generic.txt / generic5.txt: the eight values and the printer discrepancy,
// then nineteen zeros. The slip print window reads line 1 only.
std::string SlipCalibrationBytes(const SlipCalibration& c, std::int16_t printerDiscrepancy);
bool ParseSlipCalibration(std::string_view bytes, SlipCalibration& c, std::int16_t& printerDiscrepancy);

// orastampa.txt: the index of "Quale estrazione vuoi Giocare:" (0..3). An
// index outside 0..3 leaves `index` as it was. False when the file is not
// one ended line of one index in its bounds.
std::string DrawChoiceBytes(int index);
bool ParseDrawChoice(std::string_view bytes, int& index);

// <name>.txx: line 1 the eight values, line 2 the gaps, the panels across
// and down and sixteen reserved zeros. Panel counts no slip can hold
// (PanelCountsAllowed) are not taken and make the file damaged (false).
std::string UniversalCalibrationBytes(const SlipCalibration& c, const PanelLayout& layout);
bool ParseUniversalCalibration(std::string_view bytes, SlipCalibration& c, PanelLayout& layout);

// <name>.txr: line 1 the highest column and row holding a number, then one
// record for each cell (row by row): its number and its blocked state (200
// blocked, 0 free, in writing coordinates), then the count of numbers, a
// jump to column 15, the orientation (1 vertical, 0 horizontal) and the
// direction (1 forward, 0 backward).
struct PanelShapeFile {
  std::int32_t PanelColumns = 0;
  std::int32_t PanelRows = 0;
  std::array<std::array<std::int32_t, 16>, 16> numbers{};  // [row 0..15][column 0..15]
  std::array<std::array<std::int32_t, 16>, 16> blocked{};
  std::int32_t PanelNumberCount = 0;
  std::int32_t orientation = 0;
  std::int32_t direction = 1;
};
std::string PanelShapeBytes(const PanelShapeFile& f);
// The calibration panel's reading: line 1 dropped, the blocked states of
// the records (the numbers dropped), then the last line. A file that ends
// before its 256 records keeps the blocked cells read so far and sets
// neither the count nor the writing order; a count of 0 reads as 55.
struct PanelShapeReading {
  bool empty = true;         // nothing at all was read
  bool recordsWhole = false; // all 256 records were there
  bool lastLine = false;     // count, orientation and direction were read
  std::string damage;        // why the file does not read whole (PanelShapeDamage): nothing read
};
PanelShapeReading ParsePanelShapeForPanel(std::string_view bytes, PanelShapeFile& f);

// The panel shape of the program (the start-up's reading) as a file.
PanelShapeFile PanelShapeOf(const SettingsState& s);

// --- the slip print window's load and save (each step ignores its own
// failure and goes on with the next).

struct PrintSettings {
  PrintOptions options;
  SlipCalibration calibration;
  int drawChoice = 0;
  // The files the load found damaged (program paths), read as the shipped
  // copies: a save replaces them only once the user agrees.
  std::vector<std::string> damagedFiles;
};

// Reads the print options into `w.options` and SlipPrintFlag; by SlipType
// the calibration of the slip type (with PrinterDiscrepancy, or the
// universal panels into the program's PanelGap*/Panels*); the draw choice.
// A damaged print options or slip calibration file reads as the copy shipped
// with the program (the file itself is left until the next save).
void LoadPrintSettings(ProgramState& state, PrintSettings& w);
// The start-up's check of the print options and of the two slip
// calibrations: each one that is there but damaged is noted, to be told with
// the other damaged files.
void NoteDamagedPrintSettings(ProgramState& state);
// Writes the three files as one set (SlipPrintFlag from the program): all are
// replaced, or none. A calibration name that leaves zemo fails the set.
WriteResult SavePrintSettings(ProgramState& state, const PrintSettings& w);

// --- the universal calibration panel's files.

// Line 1 of the print options file into `o`; false when it is missing or
// does not read whole (a print mode out of its bounds is not taken).
bool ReadPrintOptions(const ProgramState& state, PrintOptions& o);
// Why the print options file, which is there, does not read whole (empty
// when it does or is missing): the calibration windows, which write it
// too, ask before they replace it.
std::string PrintOptionsDamage(const ProgramState& state);
// zemo\<UniversalCalibrationName>.txx: line 1 into `c`, the first four values
// of line 2 into the program's PanelGapX, PanelGapY, PanelsAcross and
// PanelsDown. False when missing, short or holding panel counts no slip can
// hold (what was read is kept, the counts only when allowed).
bool ReadUniversalCalibration(ProgramState& state, SlipCalibration& c);
// The panel's save, as one set (all three replaced, or none): the print
// options (values 1 and 2 as `kept` holds them, 0, `inkLevel`), the
// calibration file from `c` and the program's panels, and
// zemo\<UniversalCalibrationName>.txr from `shape`.
WriteResult WriteUniversalCalibration(ProgramState& state, const PrintOptions& kept, int inkLevel,
                                      const SlipCalibration& c, const PanelShapeFile& shape);
// The panel's reading of zemo\<UniversalCalibrationName>.txr; a file that
// does not read whole gives its damage and nothing of it.
PanelShapeReading ReadPanelShapeForPanel(const ProgramState& state, PanelShapeFile& f);

// The program path of the universal calibration's file with `extension`
// (".txx", ".txr"); empty when the calibration's name is not a safe file name.
std::string UniversalCalibrationFile(const ProgramState& state, const char* extension);

}  // namespace kvt
