// The editor's changes to single cells and settings: number placing with its
// two rules, clearing and blackening, the reset of the numbers, the grid
// size and the Avanzata choice. The window applies the texts and colours.
#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_editor.h"
#include "crossword/crossword_lines.h"

namespace kvt {

namespace {

// Both lists are indexed by guarantee code 0..6 and must keep the same order.
constexpr const char* kComboTexts[7] = {"Integrale",        "4 con 5 estratti", "3 con 5 estratti", "2 con 5 estratti",
                                        "4 con 4 estratti", "3 con 3 estratti", "2 con 2 estratti"};
// The list compares whole texts, trailing blanks included.
constexpr const char* kTableTexts[7] = {"Integrale        ", "4 con 5 Numeri ", "3 con 5 Numeri ", "2 con 5 Numeri ",
                                        "4 con 4 Numeri ",   "3 con 3 Numeri ", "2 con 2 Numeri "};

}  // namespace

const char* GuaranteeComboText(int code) { return kComboTexts[std::clamp(code, 0, 6)]; }
const char* GuaranteeTableText(int code) { return kTableTexts[std::clamp(code, 0, 6)]; }

// The match is exact: "Integrale" without its trailing blanks gives -1.
int GuaranteeCodeOfTableText(std::string_view text) {
  for (int code = 0; code <= 6; ++code)
    if (text == kTableTexts[code]) return code;
  return -1;
}

// ------------------------------------------------------------ placing

bool CrosswordEditor::FixedLimitRefuses(int row, int col, int ownCode) const {
  for (const CrosswordLine& line : CrosswordLines(cw_)) {
    // A negative index means that the line does not pass through the cell.
    const int i = line.IndexOf(row, col);
    if (i < 0) continue;
    // The run is the half-open range first..last.
    const LineRun run = RunThroughCell(cw_, line, i);
    // A secondary diagonal shorter than a line system holds no system.
    if (line.family == 4 && run.Length() < 5) continue;
    int fixedCount = 0;
    for (int j = run.first; j < run.last; ++j) {
      const int code = cw_.CrosswordGrid(line.RowAt(j), line.ColAt(j));
      // Refuses once three other fixed numbers stand in one run, so that a fourth cannot join
      // them. ownCode leaves out the number the cell already shows: with 103, 112 and 140 beside
      // it, a new fixed number is refused.
      if (IsFixedCell(code) && code != ownCode && ++fixedCount >= 3) return true;
    }
  }
  return false;
}

std::pair<int, int> CrosswordEditor::NextCellAfter(int row, int col) const {
  const int rows = cw_.CrosswordRows;
  const int cols = cw_.CrosswordColumns;
  int r = row;
  int c = col;
  // One full pass at most: a grid of black cells leaves the cell where it was.
  for (int step = 0; step < rows * cols; ++step) {
    // Moves right, then to the start of the next row, and from the last cell back to the first.
    // The final step of a full pass lands on the starting cell.
    if (c + 1 < cols) {
      ++c;
    } else if (r + 1 < rows) {
      ++r;
      c = 0;
    } else {
      r = 0;
      c = 0;
    }
    if (!IsBlackCell(cw_.CrosswordGrid(r, c))) return {r, c};
  }
  return {row, col};
}

CrosswordEditor::PlacementResult CrosswordEditor::PlaceNumber(int n, int row, int col, int textValue) {
  PlacementResult result;
  // A refused placement returns the result untouched, with no next cell set. A black target
  // changes nothing either, but still moves on to the next cell.
  if (n < 1 || n > 55 || row < 0 || col < 0 || row >= cw_.CrosswordRows || col >= cw_.CrosswordColumns)
    return result;
  auto& cell = cw_.CrosswordGrid(row, col);
  const bool fixed = PickAction == 2;
  if (IsBlackCell(cell)) {
    result.placement = Placement::BlackTarget;
  } else {
    if (fixed && FixedLimitRefuses(row, col, kFixedOffset + textValue)) return result;
    // CurrentLineNumbers must describe the runs through this very cell when the call is made; a
    // nonzero entry means that n already stands in one of them.
    const bool inRuns = CurrentLineNumbers[n] != 0;
    const int wanted = fixed ? FixedCellOf(n) : n;
    // Covers 12 placed plain on 12, or fixed on 112: nothing changes, so the crossword is not
    // marked as changed.
    if (cell == wanted) return result;
    // A number already in a run through the cell can only change kind, and
    // only in the cell where it stands.
    if (inRuns && textValue != n) return result;
    cell = static_cast<CellCode>(wanted);
    cw_.CrosswordChanged = 1;
    result.placement = inRuns ? (fixed ? Placement::MadeFixed : Placement::MadePlain)
                              : (fixed ? Placement::Fixed : Placement::Plain);
  }
  const auto [nextRow, nextCol] = NextCellAfter(row, col);
  result.nextRow = nextRow;
  result.nextCol = nextCol;
  return result;
}

// ------------------------------------------------------------ editing

void CrosswordEditor::ClearCell(int row, int col) {
  // Also empties a black cell, and the number kept in its code is lost. Row and column are not
  // checked here.
  cw_.CrosswordGrid(row, col) = kEmptyCell;
  cw_.CrosswordChanged = 1;
}

bool CrosswordEditor::BlackenCell(int row, int col) {
  auto& cell = cw_.CrosswordGrid(row, col);
  if (IsBlackCell(cell)) return false;
  // Codes 12 and 112 both become 212 and an empty cell becomes 200, so the fixed mark cannot be
  // recovered from a black cell.
  cell = BlackenedCell(cell);
  cw_.CrosswordChanged = 1;
  return true;
}

bool CrosswordEditor::GridHoldsNumbers() const {
  // Scans the full 26 by 26 store whatever the current size, so numbers left outside a reduced
  // grid count as well.
  for (int r = 0; r <= 25; ++r)
    for (int c = 0; c <= 25; ++c)
      if (IsNumberedCell(cw_.CrosswordGrid(r, c))) return true;
  return false;
}

void CrosswordEditor::EmptyNumberedCells() {
  CurrentLineNumbers.Fill(0);
  for (int c = 0; c < cw_.CrosswordColumns; ++c)
    for (int r = 0; r < cw_.CrosswordRows; ++r) {
      // Black cells keep their code and the number in it. Only cells within the current size are
      // emptied.
      if (IsBlackCell(cw_.CrosswordGrid(r, c))) continue;
      cw_.CrosswordChanged = 1;
      cw_.CrosswordGrid(r, c) = kEmptyCell;
    }
}

int CrosswordEditor::NumberBoxValue(std::string_view text) {
  const double v = Val(text);
  constexpr double kFar = 1e6;  // far past 55, whatever was typed
  // Limits the value before the cast, since converting a double beyond the int range is undefined.
  // The negated comparison also catches a NaN; a typed 1e30 gives 1000000.
  if (!(v < kFar)) return static_cast<int>(kFar);
  if (!(v > -kFar)) return -static_cast<int>(kFar);
  return static_cast<int>(RoundHalfEven(v));
}

// --------------------------------------------------------------- size

int GridLineTwips(int count) { return static_cast<int>(RoundHalfEven(6350.0 / std::max(1, count))); }

// Indexes 0 and 1 shrink and grow the columns, 2 and 3 the rows. Cell codes are not touched, so
// those outside a reduced grid stay stored.
void CrosswordEditor::StepGridSize(int index) {
  switch (index) {
    case 0: if (SizeColumns > kCrosswordMinSide) --SizeColumns; break;
    case 1: if (SizeColumns < kCrosswordMaxSide) ++SizeColumns; break;
    case 2: if (SizeRows > kCrosswordMinSide) --SizeRows; break;
    case 3: if (SizeRows < kCrosswordMaxSide) ++SizeRows; break;
    default: break;
  }
  // Clamped again because SizeColumns and SizeRows may come in out of range, and the value must be
  // within the limits before it is narrowed to a Byte.
  cw_.CrosswordColumns = static_cast<Byte>(std::clamp<std::int32_t>(SizeColumns, kCrosswordMinSide, kCrosswordMaxSide));
  cw_.CrosswordRows = static_cast<Byte>(std::clamp<std::int32_t>(SizeRows, kCrosswordMinSide, kCrosswordMaxSide));
}

// ---------------------------------------------------------- guarantees

int CrosswordEditor::ApplyAdvancedChoice(int row, int col, std::string_view listText, bool* applied) {
  // Reports whether Avanzata mode is on, even when the call then returns -1 for a wrong column,
  // row or text.
  if (applied) *applied = cw_.CrosswordMode == 3;
  if (cw_.CrosswordMode != 3 || col != 2) return -1;
  cw_.CrosswordChanged = 1;
  const int code = GuaranteeCodeOfTableText(listText);
  // Table rows run from 1 to 84, so row 0 is refused along with unknown texts and the table stays
  // as it was.
  if (code < 0 || row < 1 || row > kAdvancedTableRows) return -1;
  cw_.CrosswordAdvancedTable[row] = static_cast<Byte>(code);
  return code;
}

}  // namespace kvt
