/*
 * Converts model edges to 16-bit positions in the settings, and writes those positions out as text
 * with one number a line. The files carry no labels, so a value is known only by its line, and the
 * order of the loops is the file format. Saving builds the full text first and then replaces the
 * file; a failed write is reported and leaves the settings as they are. Only the ten play
 * distances are read back here.
 */
#include "printing/slip_positions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/text_file.h"

namespace kvt {

namespace {

void Put(TextWriter& w, long long v) { w.Number(v).EndLine(); }

// Shared by both saves: the text is complete before the file is touched, and the result tells the
// caller whether it was written.
bool SavePositions(ProgramState& state, const char* relPath, const std::string& bytes) {
  const WriteResult r = WriteFileReplacing(state.Path(relPath), bytes);
  if (r == WriteResult::Ok) return true;
  const std::string file = std::string("il file ") + relPath + " non è stato scritto:";
  const char* kept = "le posizioni restano in uso fino alla chiusura del programma.";
  if (r == WriteResult::DiskFull)
    state.Message(113, "Disco pieno:", "Spazio sul disco esaurito,", file, kept);
  else
    state.Message(113, "Errore:", "Impossibile salvare le posizioni delle caselle,", file, kept);
  return false;
}

// A whole number alone on its line, blanks around it allowed.
bool LineNumber(const std::string& line, long long& out) {
  const std::string t = TrimBlanks(line);
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // Text left over after the number, as in 12a, rejects the line. The 9e18 bound stays below the
  // largest long long, so the rounding result fits.
  if (end != t.c_str() + t.size() || !std::isfinite(v) || std::fabs(v) > 9e18) return false;
  out = RoundHalfEven(v);
  return true;
}

}  // namespace

std::string SinglePlayPositionsBytes(const SettingsState& s) {
  TextWriter w;
  for (int c = 1; c <= 60; ++c) {
    Put(w, s.SlipCellX[c]);
    Put(w, s.SlipCellY[c]);
  }
  for (int b = 1; b <= 15; ++b) {
    Put(w, s.SlipBoxX[b]);
    Put(w, s.SlipBoxY[b]);
  }
  return w.Bytes();
}

// Ten distances, 5 * 61 pairs and 15 box pairs make 10 + 610 + 30 = 650 lines.
std::string FivePlayPositionsBytes(const SettingsState& s, const PlayDistances& distances) {
  TextWriter w;
  for (long long d : distances) Put(w, d);
  for (int p = 1; p <= 5; ++p)
    for (int c = 0; c <= 60; ++c) {
      Put(w, s.Slip5CellX(p, c));
      Put(w, s.Slip5CellY(p, c));
    }
  for (int b = 1; b <= 15; ++b) {
    Put(w, s.Slip5BoxX[b]);
    Put(w, s.Slip5BoxY[b]);
  }
  return w.Bytes();
}

bool SaveSinglePlayPositions(ProgramState& state) {
  return SavePositions(state, kSingleSlipPositionsFile, SinglePlayPositionsBytes(state.settings));
}

bool SaveFivePlayPositions(ProgramState& state, const PlayDistances& distances) {
  return SavePositions(state, kFiveSlipPositionsFile, FivePlayPositionsBytes(state.settings, distances));
}

void ReadPlayDistances(const ProgramState& state, PlayDistances& distances) {
  TextReader r;
  // If the file cannot be opened, all ten entries keep what the caller put in them.
  if (!r.Open(state.Path(kFiveSlipPositionsFile))) return;
  std::string line;
  for (long long& d : distances) {
    // A bad line is still used up, so the next distance is read from its own line. A short file
    // leaves the remaining entries unchanged.
    if (!r.ReadRawLine(line)) return;
    long long v = 0;
    if (LineNumber(line, v)) d = v;
  }
}

std::int16_t StoredPosition(double edge) {
  constexpr double lo = std::numeric_limits<std::int16_t>::min();
  constexpr double hi = std::numeric_limits<std::int16_t>::max();
  // NaN fails both comparisons below, so it needs its own answer before the rounding.
  if (std::isnan(edge)) return 0;
  // The limits are applied before rounding, so a huge edge is not forced into an integer: 40000
  // gives 32767, while 1234.5 goes on and rounds to 1234.
  if (edge <= lo) return static_cast<std::int16_t>(lo);
  if (edge >= hi) return static_cast<std::int16_t>(hi);
  const long long v = RoundHalfEven(edge);
  return static_cast<std::int16_t>(v < lo ? lo : (v > hi ? hi : v));
}

void StoreCellPositions(SettingsState& s, const SinglePlayModel& model) {
  for (int c = 1; c <= 60; ++c) {
    const ModelMark& m = model.cells[static_cast<std::size_t>(c)];
    s.SlipCellX[c] = StoredPosition(m.left);
    // The 150 comes off before rounding and limiting, so a top of 1450 is stored as 1300 and a top
    // of 100 as -50.
    s.SlipCellY[c] = StoredPosition(m.top - 150);
  }
  for (int b = 1; b <= 15; ++b) {
    const ModelMark& m = model.boxes[static_cast<std::size_t>(b)];
    s.SlipBoxX[b] = StoredPosition(m.left);
    s.SlipBoxY[b] = StoredPosition(m.top - 150);
  }
}

void StoreCellPositions(SettingsState& s, const FivePlayModel& model) {
  for (int p = 1; p <= 5; ++p)
    for (int c = 1; c <= 60; ++c) {
      const ModelMark& m = model.cells[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)];
      s.Slip5CellX(p, c) = StoredPosition(m.left);
      s.Slip5CellY(p, c) = StoredPosition(m.top);
    }
  for (int b = 1; b <= 15; ++b) {
    const ModelMark& m = model.boxes[static_cast<std::size_t>(b)];
    s.Slip5BoxX[b] = StoredPosition(m.left);
    // Only the boxes are raised here, a top of 3460 becoming 3260; the cells above keep the
    // model's top.
    s.Slip5BoxY[b] = StoredPosition(m.top - 200);
  }
}

}  // namespace kvt
