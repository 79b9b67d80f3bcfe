/*
 * Converts the print settings to and from their text files, and moves them between disk, the
 * windows' structures and ProgramState. The Bytes functions and the parsers work on memory alone,
 * while the load and save functions add paths, fallbacks and writing as one set. SlipType decides
 * which calibration file a load or save uses. A parser may change its output before it returns
 * false, so callers either hand it a copy or accept the partial values. The universal slip's
 * panels live in the program's settings: reading its calibration sets them, and writing it takes
 * them from there.
 */
#include "printing/print_settings_files.h"

#include <vector>

#include "core/number_items.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "core/user_names.h"

namespace kvt {

namespace {

void Zeros(TextWriter& w, int count) {
  for (int i = 0; i < count; ++i) w.Number(0);
}

// The places stand in the order in which WriteCalibration writes the values. A change of order in
// one of the two alone would load values into the wrong fields with no error. The pointers lead
// into `c`, so they are good only while it lives.
std::vector<std::int32_t*> CalibrationPlaces(SlipCalibration& c) {
  return {&c.OriginY, &c.OriginX, &c.NumberPitchX, &c.NumberPitchY,
          &c.MarkHeight, &c.CommentX, &c.CommentY, &c.MarkWidth};
}

// The line is left open on purpose: the slip files add the discrepancy as a ninth value, while the
// universal file ends the line at once.
void WriteCalibration(TextWriter& w, const SlipCalibration& c) {
  for (std::int32_t v : {c.OriginY, c.OriginX, c.NumberPitchX, c.NumberPitchY, c.MarkHeight, c.CommentX,
                         c.CommentY, c.MarkWidth})
    w.Number(v);
}

// The values are matched to PanelLayout's fields by position, so the order here must follow the
// structure.
PanelLayout LayoutOf(const SettingsState& s) { return {s.PanelGapX, s.PanelGapY, s.PanelsAcross, s.PanelsDown}; }

// A line past the end reads as empty, so a short file fails for want of values and needs no
// separate test of its length.
std::string_view LineOf(const std::vector<std::string_view>& lines, std::size_t i) {
  return i < lines.size() ? lines[i] : std::string_view();
}

// A file's bytes; false when it is missing or cannot be read.
bool ReadProgramFile(const ProgramState& state, const std::string& rel, std::string& bytes) {
  // UniversalCalibrationFile gives an empty path for a name it refuses; here that counts as a
  // missing file.
  if (rel.empty()) return false;
  return ReadFileBytes(state.Path(rel), bytes);
}

// Writes files whole into existing folders, all replaced or none; a folder
// is never made.
WriteResult WriteProgramFileSet(const ProgramState& state,
                                const std::vector<std::pair<std::string, std::string>>& files) {
  ReplacingSet set;
  for (const auto& [rel, bytes] : files) {
    // An empty path, which stands for a refused calibration name, fails the whole set before
    // Commit, so the other files of the save are not replaced either.
    if (rel.empty()) return WriteResult::Failed;
    const auto path = state.Path(rel);
    std::error_code ec;
    // The form with an error code does not throw: a folder that is missing or cannot be examined
    // simply gives Failed.
    if (!std::filesystem::is_directory(path.parent_path(), ec)) return WriteResult::Failed;
    if (!set.AddBytes(path, bytes)) return set.Status();
  }
  return set.Commit();
}

// The slip calibration with its printer discrepancy, as one value.
struct SlipCalibrationFile {
  SlipCalibration calibration;
  std::int16_t discrepancy = 0;
};

// Gives the three-argument parser the two-argument form that ReadOrShipped calls.
bool ParseSlipCalibrationFile(std::string_view bytes, SlipCalibrationFile& f) {
  return ParseSlipCalibration(bytes, f.calibration, f.discrepancy);
}

// Reads a print settings file into `value`. A damaged file (not whole) gives
// way to the copy shipped with the program, so that slips never print from
// half a calibration; the user's file stays as it is until the next save.
// A missing file changes nothing (false).
template <typename Value, typename Parse>
bool ReadOrShipped(const ProgramState& state, const char* rel, Value& value, Parse parse,
                   std::vector<std::string>* damaged = nullptr) {
  std::string bytes;
  if (!ReadProgramFile(state, rel, bytes)) return false;
  // Parsing works on a copy because a parser can store some values before it fails.
  Value read = value;
  if (!parse(bytes, read)) {
    if (damaged) damaged->emplace_back(rel);
    // Starts again from the caller's value, not from `read`, so that nothing of the damaged file
    // mixes with the shipped one. The shipped values are taken only when that copy is read and
    // parses whole.
    Value shipped = value;
    std::string original;
    if (ReadFileBytes(ResolvePath(DefaultsFolder(), rel), original) && parse(original, shipped)) read = shipped;
  }
  value = read;
  // True means that the user's file was there, not that it was whole; damage is told only through
  // `damaged`.
  return true;
}

}  // namespace

std::string PrintOptionsBytes(const PrintOptions& o) {
  TextWriter w;
  w.Number(o.PrintSlipNumber).Number(o.PrintMode).Number(o.SlipPrintFlag).Number(o.InkLevel).EndLine();
  Zeros(w, 20);
  w.EndLine();
  return w.Bytes();
}

bool ParsePrintOptions(std::string_view bytes, PrintOptions& o) {
  if (bytes.find('\0') != std::string_view::npos) return false;  // not a text (a two-byte form)
  const auto lines = SplitFileLines(bytes);
  // The mode is read into a local so that one out of bounds never reaches `o`. The other three
  // values go straight in: a line "1 3 0 2" stores 1, 0 and 2, keeps the old mode and returns
  // false.
  std::int32_t mode = o.PrintMode;
  const std::size_t read = ReadLineNumbers<std::int32_t>(LineOf(lines, 0), kLongMin, kLongMax,
                                                         {&o.PrintSlipNumber, &mode, &o.SlipPrintFlag, &o.InkLevel});
  // A print mode no option stands for is not taken: the file is damaged.
  const bool modeInBounds = mode >= 0 && mode <= 2;
  if (modeInBounds) o.PrintMode = mode;
  // Four values and no more: a file whose line 1 is gone would give the
  // twenty zeros of line 2 as the options.
  NumberItems in(LineOf(lines, 0));
  // The count from ReadLineNumbers does not tell whether more values follow, so the line is walked
  // a second time, past the four, to see if it ends there.
  long long v = 0;
  for (int k = 0; k < 4; ++k) in.Next(kLongMin, kLongMax, v);
  return read == 4 && modeInBounds && in.AtEnd();
}

std::string SlipCalibrationBytes(const SlipCalibration& c, std::int16_t printerDiscrepancy) {
  TextWriter w;
  WriteCalibration(w, c);
  w.Number(printerDiscrepancy).EndLine();
  Zeros(w, 19);
  w.EndLine();
  return w.Bytes();
}

// The eight values are stored in `c` before the rest of the line is checked, so `c` can be changed
// even when the result is false. ReadOrShipped passes a copy for this reason.
bool ParseSlipCalibration(std::string_view bytes, SlipCalibration& c, std::int16_t& printerDiscrepancy) {
  const auto lines = SplitFileLines(bytes);
  const std::string_view line = LineOf(lines, 0);
  if (ReadLineNumbers(line, kLongMin, kLongMax, CalibrationPlaces(c)) != 8) return false;
  // The discrepancy is the ninth number of the same line.
  NumberItems in(line);
  long long v = 0;
  // Steps over the eight values already stored, only to reach the ninth.
  for (int k = 0; k < 8; ++k) in.Next(kLongMin, kLongMax, v);
  // The bounds are checked before the value is narrowed to sixteen bits. A missing or refused
  // ninth value leaves the discrepancy as it was.
  if (in.Next(kIntMin, kIntMax, v) != NumberItems::Got::Value) return false;
  printerDiscrepancy = static_cast<std::int16_t>(v);
  // Nine values and no more: a file whose line 1 is gone would give the
  // nineteen values of line 2 as the calibration.
  return in.AtEnd();
}

std::string DrawChoiceBytes(int index) {
  TextWriter w;
  w.Number(index).EndLine();
  return w.Bytes();
}

bool ParseDrawChoice(std::string_view bytes, int& index) {
  if (bytes.find('\0') != std::string_view::npos) return false;  // not a text (a two-byte form)
  NumberItems in(bytes);
  long long v = 0;
  if (in.Next(kLongMin, kLongMax, v) != NumberItems::Got::Value) return false;
  if (v < 0 || v > 3) return false;
  // The index is stored before the form of the file is checked: "2" with no line feed sets 2 and
  // still returns false.
  index = static_cast<int>(v);
  // One number, on one ended line.
  return in.AtEnd() && bytes.ends_with('\n') && SplitFileLines(bytes).size() == 1;
}

std::string UniversalCalibrationBytes(const SlipCalibration& c, const PanelLayout& layout) {
  TextWriter w;
  WriteCalibration(w, c);
  w.EndLine();
  w.Number(layout.PanelGapX).Number(layout.PanelGapY).Number(layout.PanelsAcross).Number(layout.PanelsDown);
  Zeros(w, 16);
  w.EndLine();
  return w.Bytes();
}

bool ParseUniversalCalibration(std::string_view bytes, SlipCalibration& c, PanelLayout& layout) {
  if (bytes.find('\0') != std::string_view::npos) return false;  // not a text (a two-byte form)
  const auto lines = SplitFileLines(bytes);
  const bool first = ReadLineNumbers(LineOf(lines, 0), kLongMin, kLongMax, CalibrationPlaces(c)) == 8;
  if (!first) return false;
  PanelLayout read = layout;
  const bool whole = ReadLineNumbers<std::int32_t>(LineOf(lines, 1), kLongMin, kLongMax,
                                                   {&read.PanelGapX, &read.PanelGapY, &read.PanelsAcross,
                                                    &read.PanelsDown}) == 4;
  // The gaps are stored before the counts are tested, so they are kept even when the counts are
  // refused. The two counts are taken together or not at all.
  layout.PanelGapX = read.PanelGapX;
  layout.PanelGapY = read.PanelGapY;
  // Panel counts no slip can hold are not taken: the file is damaged.
  if (!PanelCountsAllowed(read.PanelsAcross, read.PanelsDown)) return false;
  layout.PanelsAcross = read.PanelsAcross;
  layout.PanelsDown = read.PanelsDown;
  return whole;
}

std::string PanelShapeBytes(const PanelShapeFile& f) {
  TextWriter w;
  w.Number(f.PanelColumns).Number(f.PanelRows).EndLine();
  // Row by row, one line a cell, which makes 256 records between the first line and the last: 258
  // lines in all. ParsePanelShapeForPanel finds the cells and the last line by these positions.
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j)
      w.Number(f.numbers[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
          .Number(f.blocked[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
          .EndLine();
  w.Number(f.PanelNumberCount).NextZone().Number(f.orientation).Number(f.direction).EndLine();
  return w.Bytes();
}

PanelShapeReading ParsePanelShapeForPanel(std::string_view bytes, PanelShapeFile& f) {
  PanelShapeReading r;
  const auto lines = SplitFileLines(bytes);
  if (lines.empty()) return r;
  r.empty = false;
  // Line 1 is dropped; each record gives its blocked state.
  for (int k = 0; k < 256; ++k) {
    // Record k stands on line index k + 1, after the dropped first line. Record 37 is on index 38
    // and belongs to row 37 / 16 = 2, column 37 % 16 = 5.
    const std::size_t at = static_cast<std::size_t>(k) + 1;
    if (at >= lines.size()) return r;
    NumberItems in(lines[at]);
    long long number = 0, blocked = 0;
    // The number is read only to get to the blocked state behind it; `f.numbers` stays as it was.
    // A record lacking either value stops the reading, with the cells before it kept and
    // recordsWhole still false.
    if (in.Next(kLongMin, kLongMax, number) != NumberItems::Got::Value ||
        in.Next(kLongMin, kLongMax, blocked) != NumberItems::Got::Value)
      return r;
    f.blocked[static_cast<std::size_t>(k / 16)][static_cast<std::size_t>(k % 16)] = static_cast<std::int32_t>(blocked);
  }
  r.recordsWhole = true;
  // Read into locals first, so a last line with fewer than three values changes neither the count
  // nor the writing order. Its index is 257: one first line and 256 records.
  std::int32_t count = 0, orientation = 0, direction = 0;
  if (ReadLineNumbers<std::int32_t>(LineOf(lines, 257), kLongMin, kLongMax, {&count, &orientation, &direction}) != 3)
    return r;
  f.PanelNumberCount = count == 0 ? 55 : count;
  f.orientation = orientation;
  f.direction = direction;
  r.lastLine = true;
  return r;
}

// PanelShape counts rows and columns from 1 and the file structure from 0, so cell [0][0] comes
// from PanelShape(1, 1). The blocked states, the count, the orientation and the direction keep the
// structure's defaults.
PanelShapeFile PanelShapeOf(const SettingsState& s) {
  PanelShapeFile f;
  f.PanelColumns = s.PanelColumns;
  f.PanelRows = s.PanelRows;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j)
      f.numbers[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = s.PanelShape(i + 1, j + 1);
  return f;
}

std::string UniversalCalibrationFile(const ProgramState& state, const char* extension) {
  const std::string& name = state.settings.UniversalCalibrationName;
  if (!IsValidUserFileName(name)) return {};
  return "zemo\\" + name + extension;
}

// No shipped copy stands in here, unlike in LoadPrintSettings. On false `o` may already hold those
// values of a damaged line that could be read.
bool ReadPrintOptions(const ProgramState& state, PrintOptions& o) {
  std::string bytes;
  return ReadProgramFile(state, kPrintOptionsFile, bytes) && ParsePrintOptions(bytes, o);
}

std::string PrintOptionsDamage(const ProgramState& state) {
  std::string bytes;
  PrintOptions o;
  // A missing file and a whole one both give an empty answer, so an empty answer does not prove
  // that the file exists.
  if (!ReadProgramFile(state, kPrintOptionsFile, bytes) || ParsePrintOptions(bytes, o)) return {};
  return "la prima riga non dà le quattro impostazioni di stampa (una modalità 0, 1 o 2)";
}

bool ReadUniversalCalibration(ProgramState& state, SlipCalibration& c) {
  SettingsState& s = state.settings;
  std::string bytes;
  if (!ReadProgramFile(state, UniversalCalibrationFile(state, ".txx"), bytes)) return false;
  // Starting from the program's own panels means that a value the file does not give is written
  // back unchanged below, where all four are stored whatever the parser returned.
  PanelLayout layout = LayoutOf(s);
  const bool whole = ParseUniversalCalibration(bytes, c, layout);
  s.PanelGapX = layout.PanelGapX;
  s.PanelGapY = layout.PanelGapY;
  s.PanelsAcross = layout.PanelsAcross;
  s.PanelsDown = layout.PanelsDown;
  return whole;
}

WriteResult WriteUniversalCalibration(ProgramState& state, const PrintOptions& kept, int inkLevel,
                                      const SlipCalibration& c, const PanelShapeFile& shape) {
  const SettingsState& s = state.settings;
  // The fields are set by position: the label and the mode from `kept`, 0 for SlipPrintFlag, then
  // the ink level. The panels come from the program's settings, so they must be up to date before
  // this call.
  const PrintOptions options{kept.PrintSlipNumber, kept.PrintMode, 0, inkLevel};
  return WriteProgramFileSet(state, {{kPrintOptionsFile, PrintOptionsBytes(options)},
                                     {UniversalCalibrationFile(state, ".txx"), UniversalCalibrationBytes(c, LayoutOf(s))},
                                     {UniversalCalibrationFile(state, ".txr"), PanelShapeBytes(shape)}});
}

PanelShapeReading ReadPanelShapeForPanel(const ProgramState& state, PanelShapeFile& f) {
  std::string bytes;
  if (!ReadProgramFile(state, UniversalCalibrationFile(state, ".txr"), bytes)) return {};
  PanelShapeReading r;
  // The whole file is checked before any of it is parsed, so a damaged one leaves `f` untouched. A
  // missing file returns earlier with `empty` true and no damage, which lets the caller tell the
  // two apart.
  r.damage = PanelShapeDamage(bytes);
  if (!r.damage.empty()) {
    r.empty = false;
    return r;
  }
  return ParsePanelShapeForPanel(bytes, f);
}

void LoadPrintSettings(ProgramState& state, PrintSettings& w) {
  SettingsState& s = state.settings;
  std::string bytes;
  PrintOptions options = w.options;
  // The program's flag replaces the window's before the reading, so it is the value kept if the
  // file does not give one. When the file is missing, neither the window nor the program is
  // changed.
  options.SlipPrintFlag = s.SlipPrintFlag;
  w.damagedFiles.clear();
  if (ReadOrShipped(state, kPrintOptionsFile, options, ParsePrintOptions, &w.damagedFiles)) {
    w.options = options;
    s.SlipPrintFlag = options.SlipPrintFlag;
  }
  switch (s.SlipType) {
    case 0:
    case 1: {
      // Starts from the values in use, so a missing file leaves the calibration and the
      // discrepancy as they are, and the result need not be looked at.
      SlipCalibrationFile f{w.calibration, s.PrinterDiscrepancy};
      ReadOrShipped(state, s.SlipType == 0 ? kFiveSlipCalibrationFile : kSingleSlipCalibrationFile, f,
                    ParseSlipCalibrationFile, &w.damagedFiles);
      w.calibration = f.calibration;
      s.PrinterDiscrepancy = f.discrepancy;
      break;
    }
    // The universal calibration is read without a shipped copy to fall back on, and its damage is
    // not added to damagedFiles.
    case 2: ReadUniversalCalibration(state, w.calibration); break;
    default: break;
  }
  // The draw choice has no shipped copy either: an unusable index keeps the current choice, and
  // the file is only listed as damaged. A missing file is not damage.
  if (ReadProgramFile(state, kDrawChoiceFile, bytes) && !ParseDrawChoice(bytes, w.drawChoice))
    w.damagedFiles.emplace_back(kDrawChoiceFile);
}

void NoteDamagedPrintSettings(ProgramState& state) {
  // Each parser fills a value that is thrown away, since only its verdict counts here. An overlong
  // file is noted without being parsed, and one that could not be read is passed over.
  auto check = [&](const char* rel, auto parse) {
    const auto file = ReadSettingsFile(state, rel);
    if (file && (file->overlong || !parse(file->bytes)))
      NoteDamagedFile(state, rel, "incompleto o danneggiato: le schedine si stampano con i valori originali");
  };
  check(kPrintOptionsFile, [](const std::string& b) {
    PrintOptions o;
    return ParsePrintOptions(b, o);
  });
  check(kDrawChoiceFile, [](const std::string& b) {
    int index = 0;
    return ParseDrawChoice(b, index);
  });
  // Both slip calibrations are checked whatever the current SlipType, so damage in the one not in
  // use is told as well.
  for (const char* rel : {kSingleSlipCalibrationFile, kFiveSlipCalibrationFile})
    check(rel, [](const std::string& b) {
      SlipCalibrationFile f;
      return ParseSlipCalibrationFile(b, f);
    });
}

WriteResult SavePrintSettings(ProgramState& state, const PrintSettings& w) {
  const SettingsState& s = state.settings;
  PrintOptions o = w.options;
  // The flag comes from the program even if the window's options hold another value, as
  // LoadPrintSettings keeps it there too.
  o.SlipPrintFlag = s.SlipPrintFlag;
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back(kPrintOptionsFile, PrintOptionsBytes(o));
  // The cases must name the same files as in LoadPrintSettings, or a save would not be found by
  // the next load. Any other slip type writes just the options and the draw choice.
  switch (s.SlipType) {
    case 0: files.emplace_back(kFiveSlipCalibrationFile, SlipCalibrationBytes(w.calibration, s.PrinterDiscrepancy)); break;
    case 1: files.emplace_back(kSingleSlipCalibrationFile, SlipCalibrationBytes(w.calibration, s.PrinterDiscrepancy)); break;
    case 2:
      files.emplace_back(UniversalCalibrationFile(state, ".txx"), UniversalCalibrationBytes(w.calibration, LayoutOf(s)));
      break;
    default: break;
  }
  files.emplace_back(kDrawChoiceFile, DrawChoiceBytes(w.drawChoice));
  // One set: the options, the calibration and the draw choice always come
  // from the same save.
  return WriteProgramFileSet(state, files);
}

}  // namespace kvt
