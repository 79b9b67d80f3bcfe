#include "printing/slip_calibration.h"

#include <algorithm>

#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/number_items.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "printing/print_settings_files.h"

namespace kvt {

namespace {

bool InRange(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// The calibration file holds the window's values by position: X of the first
// cell, Y origin, row distance, column distance, mark height, comment X and
// Y, mark width (the slip print window knows the same places under its own
// names and hands them on unread).
SlipCalibration FileOrder(const SlipCalibrationValues& v) {
  SlipCalibration c;
  c.OriginY = v.PrintOriginX;
  c.OriginX = v.PrintOriginY;
  c.NumberPitchX = v.RowDistance;
  c.NumberPitchY = v.ColumnDistance;
  c.MarkHeight = v.MarkerHeight;
  c.CommentX = v.CommentX;
  c.CommentY = v.CommentY;
  c.MarkWidth = v.MarkerWidth;
  return c;
}

void FromFileOrder(const SlipCalibration& c, SlipCalibrationValues& v) {
  v.PrintOriginX = c.OriginY;
  v.PrintOriginY = c.OriginX;
  v.RowDistance = c.NumberPitchX;
  v.ColumnDistance = c.NumberPitchY;
  v.MarkerHeight = c.MarkHeight;
  v.CommentX = c.CommentX;
  v.CommentY = c.CommentY;
  v.MarkerWidth = c.MarkWidth;
}

// Writes one file whole; a failure is told, and what the window holds stays.
bool WriteTold(ProgramState& state, const char* rel, const std::string& bytes) {
  const WriteResult r = WriteFileReplacing(state.Path(rel), bytes);
  if (r == WriteResult::Ok) return true;
  const std::string file = std::string("il file ") + rel + " non è stato scritto:";
  const char* kept = "la taratura resta in uso fino alla chiusura del programma.";
  if (r == WriteResult::DiskFull)
    state.Message(113, "Disco pieno:", "Spazio sul disco esaurito,", file, kept);
  else
    state.Message(113, "Errore:", "Impossibile salvare la taratura,", file, kept);
  return false;
}

}  // namespace

void SetDefaultCalibration(bool fivePlay, SlipCalibrationValues& v, std::int16_t& printerDiscrepancy) {
  if (fivePlay) {
    v.PrintOriginY = 3158;
    v.PrintOriginX = 560;
    v.RowDistance = 458;
    v.ColumnDistance = 640;
    v.MarkerHeight = 200;
    v.playDistances.fill(0);
  } else {
    v.PrintOriginY = 2418;
    v.PrintOriginX = 1070;
    v.RowDistance = 810;
    v.ColumnDistance = 800;
    v.MarkerHeight = 250;
  }
  v.MarkerWidth = 250;
  v.CommentX = 1500;
  v.CommentY = 1;
  printerDiscrepancy = 0;
}

const char* SlipCalibrationFileOf(bool fivePlay) {
  return fivePlay ? kFiveSlipCalibrationFile : kSingleSlipCalibrationFile;
}

void ReadSlipCalibrationFiles(ProgramState& state, bool fivePlay, SlipCalibrationValues& v, std::string* damage) {
  if (damage) damage->clear();
  SettingsState& s = state.settings;
  PrintOptions o{v.PrintSlipNumber, v.ReceiptMode, s.SlipPrintFlag, v.InkLevel};
  ReadPrintOptions(state, o);
  v.PrintSlipNumber = o.PrintSlipNumber;
  v.ReceiptMode = o.PrintMode;
  v.InkLevel = o.InkLevel;
  v.SavedPrintSlipNumber = v.PrintSlipNumber;
  // The test print always shows the comment.
  v.PrintSlipNumber = 1;
  if (!fivePlay) s.SlipPrintFlag = 0;

  std::string bytes;
  if (ReadFileBytes(state.Path(SlipCalibrationFileOf(fivePlay)), bytes)) {
    SlipCalibration c = FileOrder(v);
    if (!ParseSlipCalibration(bytes, c, s.PrinterDiscrepancy) && damage)
      *damage = "non dà i nove valori della taratura sulla prima riga";
    FromFileOrder(c, v);
  }
  if (fivePlay) ReadPlayDistances(state, v.playDistances);
}

CalibrationChecks CheckCalibrationValues(bool fivePlay, SlipCalibrationValues& v) {
  if (!InRange(v.PositionStep, 1, 10)) v.PositionStep = 1;
  if (!InRange(v.DistanceStep, 1, 10)) v.DistanceStep = 1;
  if (v.InkLevel > 3 || v.InkLevel == 0) v.InkLevel = 1;

  CalibrationChecks k;
  auto check = [](std::int32_t& value, long long lo, long long hi, std::int32_t fallback, bool& passed) {
    passed = InRange(value, lo, hi);
    if (!passed) value = fallback;
  };
  check(v.PrintOriginX, -1000, 20000, 1, k.originX);
  check(v.PrintOriginY, -1000, 20000, 1, k.originY);
  check(v.RowDistance, 1, 4000, 30, k.rowDistance);
  check(v.ColumnDistance, 1, 4000, 30, k.columnDistance);
  check(v.MarkerHeight, 1, 400, 280, k.markerHeight);
  check(v.CommentX, 1, fivePlay ? 9999 : 6999, 1, k.commentX);
  check(v.CommentY, 1, fivePlay ? 9999 : 20999, 1, k.commentY);
  return k;
}

std::int32_t StepValue(std::int32_t shown, std::int32_t step, bool raise, std::int32_t floor) {
  const long long next = static_cast<long long>(shown) + (raise ? step : -static_cast<long long>(step));
  if (raise) return static_cast<std::int32_t>(std::min<long long>(next, kLongMax));
  return static_cast<std::int32_t>(std::max<long long>(next, floor));
}

SlipModelValues ModelValues(const SlipCalibrationValues& v, int printerDiscrepancy) {
  SlipModelValues m;
  m.PrintOriginX = v.PrintOriginX;
  m.PrintOriginY = v.PrintOriginY;
  m.RowDistance = v.RowDistance;
  m.ColumnDistance = v.ColumnDistance;
  m.MarkerWidth = v.MarkerWidth;
  m.MarkerHeight = v.MarkerHeight;
  m.PrinterDiscrepancy = printerDiscrepancy;
  return m;
}

int SaveSlipCalibration(ProgramState& state, bool fivePlay, SlipCalibrationValues& v, const SlipModel& model) {
  SettingsState& s = state.settings;
  v.PrintSlipNumber = v.SavedPrintSlipNumber;
  int failed = 0;
  const PrintOptions o{v.PrintSlipNumber, v.ReceiptMode, fivePlay ? 0 : s.SlipPrintFlag, v.InkLevel};
  failed += !WriteTold(state, kPrintOptionsFile, PrintOptionsBytes(o));
  failed += !WriteTold(state, fivePlay ? kFiveSlipCalibrationFile : kSingleSlipCalibrationFile,
                       SlipCalibrationBytes(FileOrder(v), s.PrinterDiscrepancy));
  model.StoreCellPositions(s);
  failed += fivePlay ? !SaveFivePlayPositions(state, v.playDistances) : !SaveSinglePlayPositions(state);
  return failed;
}

}  // namespace kvt
