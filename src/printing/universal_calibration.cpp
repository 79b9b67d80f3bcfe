/*
 * Holds the rules for the universal slip calibration: it checks, resets and steps the values,
 * numbers the panel's cells, and moves a calibration document to and from its files. The measures
 * live in SlipCalibration and SettingsState, the blocked cells and writing direction in the
 * document. NumberPanelGrid turns those cells into a numbered grid, and ComputePanelShape copies
 * such a grid into the settings. Listing and deleting work directly on the files in the zemo
 * folder.
 */
#include "printing/universal_calibration.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "core/program_state.h"
#include "core/user_names.h"
#include "printing/slip_marks.h"
#include "printing/universal_slip_geometry.h"
#include "core/safe_file.h"
#include "core/settings_files.h"

namespace kvt {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

bool InRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// A value out of range takes the fallback, not the nearest bound: a pitch of 4001 becomes 30, not
// 4000.
void Check(std::int32_t& value, long long lo, long long hi, std::int32_t fallback) {
  if (!InRange(value, lo, hi)) value = fallback;
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // accented letters can have in a plain char.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// The table is kept in writing order, so for vertical writing its first index is the column: row
// 2, column 5 is found at blocked[5][2].
std::int32_t& BlockedEntry(PanelTable& blocked, int row, int column, bool vertical) {
  return vertical ? blocked[At(column)][At(row)] : blocked[At(row)][At(column)];
}

std::int32_t BlockedEntry(const PanelTable& blocked, int row, int column, bool vertical) {
  return vertical ? blocked[At(column)][At(row)] : blocked[At(row)][At(column)];
}

// Walks the lines in writing order and gives each free cell the next number up to count. Blocked
// cells use up no number, and free cells beyond count stay 0.
PanelTable NumberPanelGrid(const PanelTable& blocked, int count, PanelWriting writing) {
  PanelTable grid{};
  long long counter = 0;
  for (int line = 0; line < 16; ++line)
    for (int step = 0; step < 16; ++step) {
      // Backward writing runs each line from its far end, so on a line with no blocked cells the
      // first number lands at position 15. The order of the lines stays the same.
      const int position = writing.forward ? step : 15 - step;
      if (blocked[At(line)][At(position)] >= kBlockedCell) continue;
      // The counter stops rising just past count, and the 64-bit sum keeps count + 1 from
      // overflowing.
      if (counter <= static_cast<long long>(count) + 1) ++counter;
      if (counter > count) continue;
      const int row = writing.vertical ? position : line;
      const int column = writing.vertical ? line : position;
      grid[At(row)][At(column)] = static_cast<std::int32_t>(counter);
    }
  return grid;
}

void ComputePanelShape(SettingsState& s, const PanelTable& grid) {
  // The whole table is cleared first, so nothing of a larger earlier panel remains.
  for (int r = 0; r <= 22; ++r)
    for (int c = 0; c <= 22; ++c) s.PanelShape(r, c) = 0;
  s.PanelRows = 0;
  s.PanelColumns = 0;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      const std::int32_t v = grid[At(r)][At(c)];
      if (v <= 0) continue;
      // The shape counts from 1 and the grid from 0, hence the shift.
      s.PanelShape(r + 1, c + 1) = v;
      // Blocked cells are copied but do not widen the panel. The size reaches to the farthest
      // numbered cell: one at grid[10][4] gives at least 11 rows and 5 columns.
      if (v < kBlockedCell) {
        s.PanelColumns = std::max(s.PanelColumns, c + 1);
        s.PanelRows = std::max(s.PanelRows, r + 1);
      }
    }
}

// Gives 1 only for more than two panels down and more down than across: 3 down by 2 across gives
// 1, 3 by 3 gives 0.
std::int32_t ClosingSlipPrintFlag(const SettingsState& s) {
  return s.PanelsDown > 2 && s.PanelsDown > s.PanelsAcross ? 1 : 0;
}

UniversalDisplayChecks CheckUniversalValues(SlipCalibration& c, SettingsState& s, std::int32_t& inkLevel) {
  Check(c.OriginY, -1000, 20000, 1);
  Check(c.OriginX, -1000, 20000, 1);
  Check(c.NumberPitchX, 1, 4000, 30);
  Check(c.NumberPitchY, 1, 4000, 30);
  Check(c.MarkHeight, 1, 400, 280);
  Check(c.CommentX, 1, 9999, 1);
  Check(c.CommentY, 1, 9999, 1);
  Check(s.PanelGapX, 1, 5000, 200);
  Check(s.PanelGapY, 1, 5000, 200);
  if (inkLevel > 3 || inkLevel == 0) inkLevel = 1;
  UniversalDisplayChecks k;
  // Noted before the values are mended, so the caller learns what was wrong: 13 panels across
  // gives false here and then becomes 6.
  k.panelsAcross = InRange(s.PanelsAcross, 1, 12);
  k.panelsDown = InRange(s.PanelsDown, 1, 8);
  Check(s.PanelsAcross, 1, 12, 6);
  Check(s.PanelsDown, 1, 8, 1);
  return k;
}

// The panel counts and the ink level are not reset.
void ResetUniversalValues(SlipCalibration& c, SettingsState& s) {
  c.OriginY = 1340;
  c.OriginX = 1590;
  c.NumberPitchX = 450;
  c.NumberPitchY = 400;
  c.MarkHeight = 170;
  c.MarkWidth = 210;
  c.CommentX = 1000;
  c.CommentY = 1;
  s.PanelGapX = 400;
  s.PanelGapY = 400;
}

// Each button moves one value by a fixed step. An index without a button returns false and changes
// nothing.
bool StepUniversalValue(SlipCalibration& c, SettingsState& s, bool positionButton, int index) {
  // Lies below anything a 32-bit value and its step can reach, so a step without a floor is never
  // held back by it.
  constexpr long long kNone = -(1LL << 40);
  std::int32_t* value = nullptr;
  long long change = 0;
  long long floor = kNone;
  if (positionButton) {
    switch (index) {
      case 1: value = &c.OriginY, change = -10, floor = -1000; break;
      case 2: value = &c.OriginY, change = 10; break;
      case 3: value = &c.OriginX, change = -10, floor = -1000; break;
      case 4: value = &c.OriginX, change = 10; break;
      default: return false;
    }
  } else {
    switch (index) {
      case 1: value = &c.NumberPitchY, change = -1, floor = 0; break;
      case 2: value = &c.NumberPitchY, change = 1; break;
      case 3: value = &c.NumberPitchX, change = -1, floor = 0; break;
      case 4: value = &c.NumberPitchX, change = 1; break;
      case 5: value = &c.MarkHeight, change = -1; break;
      case 7: value = &c.MarkHeight, change = 1; break;
      case 6: value = &c.MarkWidth, change = -1; break;
      case 8: value = &c.MarkWidth, change = 1; break;
      case 12: value = &s.PanelGapY, change = -10, floor = 1; break;
      case 13: value = &s.PanelGapY, change = 10; break;
      case 14: value = &s.PanelGapX, change = -10, floor = 1; break;
      case 15: value = &s.PanelGapX, change = 10; break;
      default: return false;
    }
  }
  // Added in 64 bits, so a value at the edge of its type cannot overflow before the clamp.
  long long next = static_cast<long long>(*value) + change;
  // A step past the floor lands on it: an origin of -995 less 10 stops at -1000, and a gap of 5
  // less 10 stops at 1.
  if (next < floor) next = floor;
  *value = static_cast<std::int32_t>(std::clamp<long long>(next, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  return true;
}

std::vector<PreviewMark> UniversalPreviewMarks(const SettingsState& s, const SlipCalibration& c, std::size_t limit,
                                               bool& complete) {
  std::vector<PreviewMark> marks;
  complete = ForEachUniversalMark(s, c, [&](long long, int, long long left, long long top) {
    // Refuses only the mark after the limit, so a slip with exactly limit marks is walked to its
    // end.
    if (marks.size() >= limit) return false;
    marks.push_back({left, top});
    return true;
  });
  return marks;
}

MarkMatrix AllPanelsMarked() {
  // Panels count from 1, so 97 places hold 96 panels, which is the largest layout allowed: 12
  // across by 8 down.
  MarkMatrix m(97);
  for (int p = 1; p <= 96; ++p)
    for (int n = 1; n <= 55; ++n) m.Set(p, n, 1);
  return m;
}

void ReadUniversalOptions(const ProgramState& state, UniversalCalibrationDocument& d) {
  // Starts from the document's own values, so an option that the reading leaves alone keeps its
  // value.
  PrintOptions o{d.kept.PrintSlipNumber, d.kept.PrintMode, 0, d.InkLevel};
  ReadPrintOptions(state, o);
  d.kept.PrintSlipNumber = o.PrintSlipNumber;
  d.kept.PrintMode = o.PrintMode;
  d.InkLevel = o.InkLevel;
}

bool ReadUniversalShape(const ProgramState& state, UniversalCalibrationDocument& d, std::string* damage) {
  PanelShapeFile f;
  f.blocked = d.blocked;
  f.PanelNumberCount = d.PanelNumberCount;
  f.orientation = d.writing.vertical ? 1 : 0;
  f.direction = d.writing.forward ? 1 : 0;
  const PanelShapeReading r = ReadPanelShapeForPanel(state, f);
  if (damage) *damage = r.damage;
  // The blocked cells are taken over even when the last line is missing; the number count and the
  // writing are taken only from a complete file.
  d.blocked = f.blocked;
  if (!r.lastLine) return false;
  d.PanelNumberCount = f.PanelNumberCount;
  d.writing.vertical = f.orientation == 1;
  d.writing.forward = f.direction == 1;
  return true;
}

int SaveUniversalCalibration(ProgramState& state, const UniversalCalibrationDocument& d) {
  // Starts from the shape in the settings, so fields that the document does not carry keep their
  // present values.
  PanelShapeFile f = PanelShapeOf(state.settings);
  f.blocked = d.blocked;
  f.PanelNumberCount = d.PanelNumberCount;
  f.orientation = d.writing.vertical ? 1 : 0;
  f.direction = d.writing.forward ? 1 : 0;
  // The three files describe one calibration: all are replaced, or none.
  const WriteResult r = WriteUniversalCalibration(state, d.kept, d.InkLevel, d.calibration, f);
  if (r == WriteResult::Ok) return 0;
  const std::string what = "Impossibile salvare la taratura  " + state.settings.UniversalCalibrationName;
  const char* kept = "I valori restano in uso fino alla chiusura del programma.";
  if (r == WriteResult::DiskFull)
    ReportFileNotWritten(state, r, what, kept);
  else
    state.Message(113, "Errore:", what, "", kept);
  // As no file is replaced after a failure, the result is the full count of files and never a part
  // of it.
  return kUniversalCalibrationFiles;
}

std::vector<std::string> ListUniversalCalibrations(const ProgramState& state) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder or a read error ends the loop without an exception, and the names found so
  // far are returned.
  for (std::filesystem::directory_iterator it(state.Path("zemo"), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string lower = Lower(it->path().filename().string());
    // Names are listed in lower case without the extension: "Prova.TXX" becomes "prova".
    if (EndsWith(lower, ".txx")) names.push_back(lower.substr(0, lower.size() - 4));
  }
  // UniversalCalibrationListed searches by halves and relies on this order.
  std::sort(names.begin(), names.end());
  return names;
}

bool UniversalCalibrationListed(const ProgramState& state, const std::string& name) {
  const std::vector<std::string> names = ListUniversalCalibrations(state);
  // The name is lowered to match the listed form, so the case in which it was typed does not
  // matter.
  return std::binary_search(names.begin(), names.end(), Lower(name));
}

int DeleteUniversalCalibration(const ProgramState& state, const std::string& name) {
  // Tested before the name becomes part of a path; a refused name removes nothing.
  if (name.empty() || !IsValidUserFileName(name)) return 0;
  int removed = 0;
  for (const char* extension : {".txx", ".txr"}) {
    // Each file counts by itself, so the result runs from 0 to 2 and a failure on the first does
    // not spare the second.
    if (RemoveProgramFile(state.home, state.Path("zemo\\" + name + extension)) == ProgramFileStatus::Ok) ++removed;
  }
  return removed;
}

}  // namespace kvt
