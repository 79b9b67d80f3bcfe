#include "crossword/crossword_lines.h"

#include <algorithm>

#include "core/state/crossword_state.h"
#include "crossword/cell_codes.h"

namespace kvt {

int CrosswordLine::IndexOf(int row, int col) const {
  for (int i = 0; i < length; ++i)
    if (RowAt(i) == row && ColAt(i) == col) return i;
  return -1;
}

bool CrosswordFamilyWalked(int marker, int rows, int cols, bool mainDiagonals, bool secondaryDiagonals) {
  switch (marker) {
    case 1000:
    case 2000: return true;
    case 3000:
    case 4000: return mainDiagonals && rows == cols;
    case 5000:
    case 6000:
    case 7000:
    case 8000: return secondaryDiagonals;
    default: return false;
  }
}

namespace {

// Cells from (r, c) stepping (dr, dc) while inside the grid.
int CellsInside(int rows, int cols, int r, int c, int dr, int dc) {
  int n = 0;
  while (r >= 0 && r < rows && c >= 0 && c < cols) {
    ++n;
    r += dr;
    c += dc;
  }
  return n;
}

}  // namespace

std::vector<CrosswordLine> CrosswordLines(int rows, int cols, bool mainDiagonals, bool secondaryDiagonals) {
  std::vector<CrosswordLine> lines;
  lines.reserve(static_cast<std::size_t>(3 * (rows + cols) + 4));
  const bool square = rows == cols;
  auto add = [&](int marker, int family, int element, int number, int r, int c, int dr, int dc) {
    CrosswordLine l;
    l.marker = marker;
    l.family = family;
    l.guaranteeElement = element;
    l.lineNumber = number;
    l.startRow = r;
    l.startCol = c;
    l.dRow = dr;
    l.dCol = dc;
    l.length = CellsInside(rows, cols, r, c, dr, dc);
    lines.push_back(l);
  };
  for (int c = 0; c < cols; ++c) add(1000, 2, 2, c + 1, 0, c, 1, 0);
  for (int r = 0; r < rows; ++r) add(2000, 1, 1, r + 1, r, 0, 0, 1);
  if (CrosswordFamilyWalked(3000, rows, cols, mainDiagonals, secondaryDiagonals)) {
    add(3000, 3, 3, rows + 1, 0, 0, 1, 1);
    add(4000, 3, 3, rows + 1, 0, rows - 1, 1, -1);
  }
  if (secondaryDiagonals) {
    for (int s = rows - 5; s >= 0; --s)
      if (!(square && s == 0)) add(5000, 4, 4, s, s, 0, 1, 1);
    for (int s = 1; s <= cols; ++s) add(6000, 4, 4, s, 0, s, 1, 1);
    for (int s = 4; s <= cols - 1; ++s)
      if (!(square && s == cols - 1)) add(7000, 4, 4, s + 2, 0, s, 1, -1);
    for (int s = 1; s <= rows; ++s) add(8000, 4, 4, s - 1, s, cols - 1, 1, -1);
  }
  return lines;
}

std::vector<CrosswordLine> CrosswordLines(const CrosswordState& cw) {
  return CrosswordLines(cw.CrosswordRows, cw.CrosswordColumns, cw.CrosswordMainDiagonals == 1,
                        cw.CrosswordSecondaryDiagonals == 1);
}

LineRun RunThroughCell(const CrosswordState& cw, const CrosswordLine& line, int index) {
  auto black = [&](int i) { return IsBlackCell(cw.CrosswordGrid(line.RowAt(i), line.ColAt(i))); };
  LineRun run;
  int j = index;
  for (;;) {
    if (black(j)) {
      run.first = j + 1;
      break;
    }
    if (j == 0) {
      run.first = 0;
      break;
    }
    --j;
  }
  run.last = run.first;
  while (run.last < line.length && !black(run.last)) ++run.last;
  return run;
}

}  // namespace kvt
