/*
 * Turns the marked numbers into a five-number column, has the condition evaluator compute its
 * values and picks out the 82 that the debug window lists. The table of names and condition ids
 * sets the row order for the names, the values, the text export and the printed page alike. The
 * delays are computed separately beforehand and passed in with the marks. The rest reads and
 * writes the pick file and lays out text; apart from constant tables nothing is kept between
 * calls.
 */
#include "conditions/analysis/debug/winning_column_debug.h"

#include "analysis/scrutiny.h"
#include "archive/archive_files.h"
#include "archive/startup_statistics.h"
#include "conditions/engine/column_values.h"
#include "core/text_file.h"
#include "core/program_state.h"

namespace kvt {

namespace {

// Keeps a row's label and condition id together, so the two cannot drift apart when rows move. The
// ids do not follow the row numbers: row 23 has id 34. Moving a row also changes which ones fit on
// the printed page.
struct DebugRow {
  const char* name;
  int id;
};

// Rows 1..82 in order.
constexpr std::array<DebugRow, kDebugRowCount> kRows{{
    {"Segni Pari", 1},
    {"Pari Consecutivi", 2},
    {"Segni Dispari", 3},
    {"Dispari Consecutivi", 4},
    {"Consecutivi 4", 5},
    {"Consecutivi 3", 6},
    {"Consecutivi 2", 7},
    {"Consecutivi 2  P.n ", 8},
    {"Simmetrie Totali", 9},
    {"Simmetrie Diretta", 10},
    {"Simmetrie Inversa", 11},
    {"Gemelli", 12},
    {"Ponte", 13},
    {"Ponte Passo n", 14},
    {"Interruzioni", 15},
    {"Interruzioni Pari", 16},
    {"Interruz. Dispari", 17},
    {"Interr. Consecutivi", 18},
    {"Distanze Pari", 19},
    {"Distanze Dispari", 20},
    {"Gruppi Pari", 21},
    {"Gruppi Dispari", 22},
    {"Vortice diretto", 34},
    {"Vortice Bracci diretto", 35},
    {"Vortice inverso", 36},
    {"Vortice Bracci inverso", 37},
    {"Sequenze 1", 38},
    {"Sequenze 2", 39},
    {"Sequenze 3", 40},
    {"Sequenze 4", 41},
    {"Somma Unita+Decine Differenti", 79},
    {"Unità Differenti", 62},
    {"Decine Differenti", 45},
    {"Somma Decina+Unità", 130},
    {"Somma Decina", 128},
    {"Somma Unità", 129},
    {"Numero di Cifre", 110},
    {"Presenza Cifra N° 0", 131},
    {"Presenza Cifra N° 1", 132},
    {"Presenza Cifra N° 2", 133},
    {"Presenza Cifra N° 3", 134},
    {"Presenza Cifra N° 4", 135},
    {"Presenza Cifra N° 5", 136},
    {"Presenza Cifra N° 6", 137},
    {"Presenza Cifra N° 7", 138},
    {"Presenza Cifra N° 8", 139},
    {"Presenza Cifra N° 9", 140},
    {"Somma Totale", 111},
    {"Somma Pari", 112},
    {"Somma Dispari", 113},
    {"Somma Ritardi", 114},
    {"Baricentro Totale", 125},
    {"Baricentro Pari", 126},
    {"Baricentro Dispari", 127},
    {"Distanza Estrema", 115},
    {"Distanza Minima", 116},
    {"Distanza Massima", 117},
    {"Distanza Media", 118},
    {" 1° Casella", 119},
    {" 2° Casella", 120},
    {" 3° Casella", 121},
    {" 4° Casella", 122},
    {" 5° Casella", 123},
    {"Ritardo somma Ambata", 141},
    {"Resto Diviso 2", 100},
    {"Resto Diviso 3", 101},
    {"Resto Diviso 4", 102},
    {"Resto Diviso 5", 103},
    {"Resto Diviso 6", 104},
    {"Resto Diviso 7", 105},
    {"Resto Diviso 8", 106},
    {"Resto Diviso 9", 107},
    {"Distanza tra caselle 1 2", 145},
    {"Distanza tra caselle 1 3", 146},
    {"Distanza tra caselle 1 4", 147},
    {"Distanza tra caselle 1 5", 148},
    {"Distanza tra caselle 2 3", 149},
    {"Distanza tra caselle 2 4", 150},
    {"Distanza tra caselle 2 5", 151},
    {"Distanza tra caselle 3 4", 152},
    {"Distanza tra caselle 3 5", 153},
    {"Distanza tra caselle 4 5", 154},
}};

constexpr int kDelaySumId = 114;

// Cuts or pads to exactly `width` bytes, which suits the values because digits take one byte each.
std::string Fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// Width in characters of UTF-8 text, for padding by the file's
// single-byte characters.
std::string FitChars(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t chars = 0, i = 0;
  while (i < text.size() && chars < width) {
    // The lead byte tells how many bytes the character has. In "Unità" the last letter starts with
    // 0xC3 and takes two, so the word counts as 5 characters in 6 bytes and is never cut inside a
    // letter.
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    out.append(text, i, len);
    i += len;
    ++chars;
  }
  // The loop stops at `width`, so this subtraction cannot go below zero.
  out.append(width - chars, ' ');
  return out;
}

// Row numbers start at 1. A row outside the list gives an empty text, printed as blanks; it is
// static so that the returned reference stays valid.
const std::string& At(const std::vector<std::string>& v, int row) {
  static const std::string empty;
  return row >= 1 && row <= static_cast<int>(v.size()) ? v[static_cast<std::size_t>(row - 1)] : empty;
}

}  // namespace

const std::array<std::string, kDebugRowCount>& ConditionValueNames() {
  // Built on the first call and kept for the program's life, so callers may hold the reference.
  static const std::array<std::string, kDebugRowCount> names = [] {
    std::array<std::string, kDebugRowCount> n;
    for (std::size_t i = 0; i < n.size(); ++i) n[i] = kRows[i].name;
    return n;
  }();
  return names;
}

int DebugRowConditionId(int row) {
  return row >= 1 && row <= kDebugRowCount ? kRows[static_cast<std::size_t>(row - 1)].id : 0;
}

// Walks the numbers upwards, so the column is in ascending order whatever order they were picked
// in.
std::optional<std::array<std::int32_t, kDebugRowCount>> DebugWinningColumn(const DebugMarks& marks,
                                                                            const DebugDelays& delays,
                                                                            const ConditionInputs& inputs) {
  ColumnNumbers column{};
  int count = 0;
  for (int n = 1; n <= 55; ++n) {
    if (marks[n] <= 0) continue;
    // Tested before storing, so the index never passes the column's fifth place.
    if (count == 5) return std::nullopt;  // a sixth number: nothing to show
    column[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(n);
  }
  if (count != 5) return std::nullopt;
  // True parity whatever the program's table holds, and the delay sum read
  // from the window's own delays in place of the recomputed ones.
  ConditionInputs own = inputs;
  own.ParityTable = ConditionInputs().ParityTable;
  own.RecomputedDelays = delays;
  // The evaluator must be given the adjusted copy; the caller's inputs stay as they were.
  const ColumnValues values = ColumnEvaluator(own).Evaluate(column);
  std::array<std::int32_t, kDebugRowCount> out{};
  // Values are indexed by condition id, not by row: out[22], row 23, takes value[34].
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = values.value[kRows[i].id];
  // Stops the build if "Somma Ritardi" leaves row 51, the row that depends on the delays put in
  // above.
  static_assert(kRows[50].id == kDelaySumId);
  return out;
}

void ComputeDebugNumberDelays(const ProgramState& s, DebugDelays& delays) {
  std::vector<DrawNumbers> draws;
  // Cleared before reading, so an archive that cannot be read leaves zeros and not the delays of
  // an earlier call.
  for (int n = 0; n <= 55; ++n) delays[n] = 0;
  if (!ReadDrawNumbers(s.Path(kWorkingArchive), draws)) return;
  ComputeNumberDelays(draws, delays);
}

void LoadDebugColumnFile(const ProgramState& s, DebugMarks& marks) {
  // Cleared first, so marks from before the call do not remain when the file is missing.
  for (int n = 0; n <= 55; ++n) marks[n] = 0;
  ReadMarksFile(s.Path(kDebugColumnFileRelPath), marks);
}

bool SaveDebugColumnFile(const ProgramState& s, const DebugMarks& marks, WriteResult* why) {
  return WriteMarksFile(s.Path(kDebugColumnFileRelPath), marks, why);
}

int CountDebugPicks(const DebugMarks& marks) { return CountMarked(marks); }

std::string DebugValuesText(const std::vector<std::string>& names, const std::vector<std::string>& values) {
  std::string out;
  // Each line has 35 + 8 characters plus CR LF, 45 in all; a longer name is cut so that the values
  // stay aligned.
  for (int r = 1; r <= kDebugRowCount; ++r) out += FitChars(At(names, r), 35) + Fit(At(values, r), 8) + "\r\n";
  return out;
}

std::vector<std::string> DebugPageLines(const DebugMarks& marks, const std::vector<std::string>& names,
                                        const std::vector<std::string>& values) {
  // Each number adds its text and " -" after the opening dash, so 3 and 8 give "- 3 - 8 -"; the
  // space before a number comes from Str.
  std::string column = "-";
  for (int n = 1; n <= 55; ++n)
    if (marks[n] > 0) column += Str(n) + " -";
  // Five heading lines; with the 25 below, the page has 30.
  std::vector<std::string> lines{"", std::string(35, ' ') + "DEBUG", "", std::string(24, ' ') + column, ""};
  for (int i = 1; i <= 25; ++i) {
    std::string line;
    for (int block = 0; block < 3; ++block)
      line += FitChars(At(names, i + 25 * block), 25) + Fit(At(values, i + 25 * block), 6);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kvt
