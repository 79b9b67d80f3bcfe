/*
 * Moves the filter columns between the text rows of the grid and the tables of FiltersState, and
 * copies those tables for comparing and putting back. StoreFilterColumns refuses only a gap
 * between rows, while CommitFilterColumns also questions missing levels and refuses rows without
 * values. Both finish checking before they resize the tables, so a refusal leaves the stored
 * tables as they were. StoreRow must run before StoreLevels, which reads the states it wrote.
 */
#include "conditions/editors/filtercolumns/filter_column_commit.h"

#include <algorithm>

#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

namespace {

constexpr int kRows = static_cast<int>(kMaxFilterColumns);

// The numbers cell read as a number at position 2 (the commit's test of an
// empty row).
bool ReadsAsNumber(const FilterColumnRowText& row) {
  int n = 0;
  // Index 0 is skipped and at most two digits are read: " 07" gives 7 and counts as filled, while
  // an empty cell or " 00" gives 0 and counts as empty.
  for (std::size_t i = 1; i <= 2 && i < row.numbers.size(); ++i) {
    const char c = row.numbers[i];
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n > 0;
}

void ShowGap(ProgramState& s, FilterCommitView& view, int r) {
  view.ShowRow(r);
  s.Message(113, "Colonna filtro mancante:", "Nella colonna N°" + Str(r),
            "Non e inserito nessuna colonna filtro.", "Non si devono lasciare spazi vuoti",
            "tra una colonna filtro e l'altra:");
}

// StoreRow writes only non-zero cells, so it depends on the tables starting at 0. The levels are
// not resized and have to be zeroed in full, or those of earlier columns would remain.
void RedimTables(FiltersState& f, int n) {
  f.FilterColumnNumbers.Redim(0, n, 0, 55);
  f.FilterColumnPoints.Redim(0, n, 0, 5);
  f.FilterColumnConsecutives.Redim(0, n, 0, 5);
  f.FilterColumnLevels.Fill(0);
}

void StoreRow(FiltersState& f, const FilterColumnRowText& row, int k) {
  const auto numbers = ReadFilterNumbers(row.numbers);
  for (int n = 1; n <= 55; ++n)
    if (numbers[static_cast<std::size_t>(n)]) f.FilterColumnNumbers(k, n) = 1;
  ForEachValueDigit(row.pointsAccepted, [&](int v) { f.FilterColumnPoints(k, v) = 1; });
  // Recovery is written after accepted, so a digit present in both cells ends as 2: accepted "13"
  // with recovery "3" gives 1 for value 1 and 2 for value 3.
  ForEachValueDigit(row.pointsRecovery, [&](int v) { f.FilterColumnPoints(k, v) = 2; });
  ForEachValueDigit(row.consecutivesAccepted, [&](int v) { f.FilterColumnConsecutives(k, v) = 1; });
  ForEachValueDigit(row.consecutivesRecovery, [&](int v) { f.FilterColumnConsecutives(k, v) = 2; });
}

// The levels of values in recovery, from their codes; others stay 0.
void StoreLevels(FiltersState& f, const FilterColumnRowText& row, int k, const LevelLabelTable& labels) {
  for (int v = 0; v <= 5; ++v) {
    // The maximum with 0 keeps a negative answer from LevelInCell out of the byte, where -1 would
    // turn into 255.
    if (f.FilterColumnPoints(k, v) == 2)
      f.FilterColumnLevels(0, k, v) = static_cast<Byte>(std::max(0, LevelInCell(row.pointsLevels, v, labels)));
    if (f.FilterColumnConsecutives(k, v) == 2)
      f.FilterColumnLevels(1, k, v) =
          static_cast<Byte>(std::max(0, LevelInCell(row.consecutivesLevels, v, labels)));
  }
}

// Cells 1, 0, 2, 1, 0, 0 give " 03" for state 1 and " 2" for state 2. With no match the text stays
// empty, without the leading blank.
std::string DigitsWithBlank(const DynamicByteTable& t, int k, Byte state) {
  std::string s;
  for (int v = 0; v <= 5; ++v)
    if (t(k, v) == state) s += static_cast<char>('0' + v);
  return s.empty() ? s : " " + s;
}

}  // namespace

void LoadFilterColumnsIntoGrid(const FiltersState& f, const LevelLabelTable& labels, FilterColumnList& rows) {
  rows.Clear();
  // A count outside the grid is cut to its rows, so a bad value cannot index past them.
  const int count = std::clamp<int>(f.FilterColumnCount, 0, rows.RowCount());
  for (int k = 1; k <= count; ++k) {
    FilterColumnRowText& row = rows.Row(k);
    std::array<Byte, 56> numbers{};
    for (int n = 1; n <= 55; ++n) numbers[static_cast<std::size_t>(n)] = f.FilterColumnNumbers.At(k, n);
    row.numbers = FilterNumbersText(numbers);
    // If the points table does not reach this row, only the numbers are shown. The consecutives
    // are not tested separately, as RedimTables gives both tables the same bounds.
    if (!f.FilterColumnPoints.InRange(k, 5)) continue;
    row.pointsAccepted = DigitsWithBlank(f.FilterColumnPoints, k, 1);
    row.pointsRecovery = DigitsWithBlank(f.FilterColumnPoints, k, 2);
    row.consecutivesAccepted = DigitsWithBlank(f.FilterColumnConsecutives, k, 1);
    row.consecutivesRecovery = DigitsWithBlank(f.FilterColumnConsecutives, k, 2);
    std::array<int, 6> points{}, consecutives{};
    for (int v = 0; v <= 5; ++v) {
      points[static_cast<std::size_t>(v)] = f.FilterColumnLevels(0, k, v);
      consecutives[static_cast<std::size_t>(v)] = f.FilterColumnLevels(1, k, v);
    }
    row.pointsLevels = LevelCellText(points, labels);
    row.consecutivesLevels = LevelCellText(consecutives, labels);
  }
}

bool StoreFilterColumns(ProgramState& s, FilterColumnList& rows, FilterCommitView& view) {
  const int r = rows.FirstEmptyRow();
  if (r <= kRows && rows.FilledRowAfter(r) != 0) {
    ShowGap(s, view, r);
    return false;
  }
  // With rows 1 to 3 filled, the first empty row is 4 and n is 3; an empty grid gives 0, and a
  // full one, where r lies beyond kRows, gives kRows.
  const int n = r <= kRows ? r - 1 : kRows;
  FiltersState& f = s.filters;
  RedimTables(f, n);
  for (int k = 1; k <= n; ++k) StoreRow(f, rows.Row(k), k);
  for (int k = 1; k <= n; ++k) {
    FilterColumnRowText& row = rows.Row(k);
    // Level codes mean something only beside a value in recovery, so leftovers are wiped from the
    // grid text too.
    if (Trim(row.pointsRecovery).empty()) row.pointsLevels.clear();
    if (Trim(row.consecutivesRecovery).empty()) row.consecutivesLevels.clear();
    StoreLevels(f, row, k, s.tables.LevelLabels);
  }
  f.FilterColumnCount = n;
  return true;
}

// Checks the rows from the top and stops at the first refusal, with that row shown. The grid text
// can change even when the result is false, since the cells of an empty row are cleared before the
// search for a gap.
bool CommitFilterColumns(ProgramState& s, FilterColumnList& rows, FilterCommitView& view) {
  int c = kRows;
  for (int r = 1; r <= kRows; ++r) {
    FilterColumnRowText& row = rows.Row(r);
    if (!ReadsAsNumber(row)) {
      for (int col = 2; col <= 7; ++col) row.Cell(col).clear();
      for (int later = r + 1; later <= kRows; ++later)
        if (ReadsAsNumber(rows.Row(later))) {
          ShowGap(s, view, r);
          return false;
        }
      c = r;
      break;
    }
    // A value in recovery whose level is "--": one question per row.
    bool asked = false;
    for (int kind = 0; kind <= 1 && !asked; ++kind) {
      const std::string recovery = TrimLeft(kind == 0 ? row.pointsRecovery : row.consecutivesRecovery);
      const std::string& levels = kind == 0 ? row.pointsLevels : row.consecutivesLevels;
      for (char d : recovery) {
        if (d < '0' || d > '5') continue;
        // Each value owns two characters of the level text: value 3 sits at positions 6 and 7. A
        // text too short to reach them raises no question.
        const std::size_t pos = static_cast<std::size_t>(2 * (d - '0'));
        if (pos + 2 > levels.size() || levels.compare(pos, 2, "--") != 0) continue;
        view.FocusLevelCombo(kind, d - '0');
        view.ShowRow(r);
        asked = true;
        const int answer =
            s.Message(102, "Recupero Senza Livello:", "Si e inserito un recupero (Casella Rossa), ma si e",
                      "dimenticato di inserire un livello, se non si inserisce un",
                      "livello la condizione verra processata come se fosse stata",
                      "inserita normalmente (di Colore blu). Inserire il Livello?");
        // Answer 1 abandons the commit, with the level box of that value already focused. Any
        // other answer accepts the row as it is, and asked then keeps the second kind from being
        // questioned.
        if (answer == 1) return false;
        break;
      }
    }
    // A row with numbers needs at least one value, accepted or in recovery, in either points or
    // consecutives.
    if (TrimLeft(row.pointsAccepted).empty() && TrimLeft(row.pointsRecovery).empty() &&
        TrimLeft(row.consecutivesAccepted).empty() && TrimLeft(row.consecutivesRecovery).empty()) {
      view.ShowRow(r);
      s.Message(113, "Punti o consecutivi mancanti:", "Nella colonna N°" + Str(r), "Non e inserito alcun valore.",
                "Bisogna inserire i punti da voler", "conseguire nella colonna filtro N°" + Str(r));
      return false;
    }
  }

  FiltersState& f = s.filters;
  RedimTables(f, c);
  for (int k = 1; k <= c; ++k) StoreRow(f, rows.Row(k), k);
  const LevelLabelTable& labels = s.tables.LevelLabels;
  for (int k = 1; k <= c; ++k) {
    FilterColumnRowText& row = rows.Row(k);
    for (int kind = 0; kind <= 1; ++kind) {
      std::string& cell = kind == 0 ? row.pointsLevels : row.consecutivesLevels;
      const DynamicByteTable& states = kind == 0 ? f.FilterColumnPoints : f.FilterColumnConsecutives;
      std::string rebuilt;
      for (int v = 0; v <= 5; ++v) {
        const std::size_t pos = static_cast<std::size_t>(2 * v);
        // Rebuilds the text to twelve characters, keeping codes only for values in recovery: with
        // value 1 alone in recovery, "aabbcc" becomes "--bb--------".
        std::string code = states(k, v) == 2 && pos < cell.size() ? cell.substr(pos, 2) : "--";
        // A text cut off in mid-code yields one character; the padding keeps the following codes
        // on their two-character positions.
        code.resize(2, ' ');
        rebuilt += code;
      }
      cell = rebuilt;
    }
    StoreLevels(f, row, k, labels);
  }
  f.FilterColumnCount = c;
  return true;
}

bool SameFilterTables(const FilterTablesCopy& a, const FilterTablesCopy& b) {
  auto sameLevels = [&] {
    // With a pointer missing, the copies match only if both are missing; otherwise the contents
    // are compared, not the addresses.
    if (!a.levels || !b.levels) return a.levels == b.levels;
    return *a.levels == *b.levels;
  };
  return a.FilterColumnCount == b.FilterColumnCount && a.active == b.active && a.numbers == b.numbers &&
         a.points == b.points && a.consecutives == b.consecutives && sameLevels();
}

FilterTablesCopy CopyFilterTables(const ProgramState& s) {
  const FiltersState& f = s.filters;
  FilterTablesCopy copy;
  copy.FilterColumnCount = f.FilterColumnCount;
  copy.numbers = f.FilterColumnNumbers;
  copy.points = f.FilterColumnPoints;
  copy.consecutives = f.FilterColumnConsecutives;
  // A separate object, so later edits of the live levels do not reach the copy.
  copy.levels = std::make_shared<decltype(FiltersState::FilterColumnLevels)>(f.FilterColumnLevels);
  // The activation lives outside FiltersState but belongs to the same undo. A field added here
  // must also be added to SameFilterTables and PutBackFilterTables.
  copy.active = s.conditions.ConditionActive[0];
  return copy;
}

void PutBackFilterTables(ProgramState& s, const FilterTablesCopy& copy) {
  FiltersState& f = s.filters;
  f.FilterColumnCount = copy.FilterColumnCount;
  f.FilterColumnNumbers = copy.numbers;
  f.FilterColumnPoints = copy.points;
  f.FilterColumnConsecutives = copy.consecutives;
  // A copy that holds no levels leaves the current ones in place.
  if (copy.levels) f.FilterColumnLevels = *copy.levels;
  s.conditions.ConditionActive[0] = copy.active;
}

}  // namespace kvt
