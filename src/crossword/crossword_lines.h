// The lines of a crossword grid, family by family, in the one order every
// reader follows: the line-system count, the runs through a cell, the
// development and its index file, the scrutiny highlight and the prospectus.
//
//   marker  family                                  k  guarantee  line number
//   1000    columns, c = 0..C-1, top to bottom       2  2          c + 1
//   2000    rows, r = 0..R-1, left to right          1  1          r + 1
//   3000    main diagonal (k, k)                     3  3          R + 1
//   4000    main anti-diagonal (k, R-1-k)            3  3          R + 1
//   5000    down-right from (s, 0), s = R-5..0       4  4          s
//   6000    down-right from (0, s), s = 1..C         4  4          s
//   7000    down-left from (0, s), s = 4..C-1        4  4          s + 2
//   8000    down-left from (s, C-1), s = 1..R        4  4          s - 1
//
// 3000 and 4000 only in a square grid with the main diagonals on; 5000 to 8000
// only with the secondary diagonals on, and in a square grid without the two
// corner-to-corner lines (s = 0 of 5000, s = C-1 of 7000), which are the main
// diagonals. A line holds only the cells inside the grid (cells beyond it
// would be empty and end every run), so a few lines are short or empty.
#pragma once

#include <array>
#include <vector>

namespace kvt {

struct CrosswordState;

struct CrosswordLine {
  int marker = 0;            // 1000 .. 8000
  int family = 0;            // 1 rows, 2 columns, 3 main diagonals, 4 secondary diagonals
  int guaranteeElement = 0;  // element of CrosswordGuarantees of the Normale mode
  int lineNumber = 0;        // as the development's index file records it
  int startRow = 0;
  int startCol = 0;
  int dRow = 0;
  int dCol = 0;
  int length = 0;  // cells inside the grid
  int RowAt(int i) const { return startRow + i * dRow; }
  int ColAt(int i) const { return startCol + i * dCol; }
  // The place of (row, col) along the line, or -1.
  int IndexOf(int row, int col) const;
};

inline constexpr std::array<int, 8> kCrosswordLineMarkers{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};

// Whether the family of `marker` is walked for this grid and these options.
bool CrosswordFamilyWalked(int marker, int rows, int cols, bool mainDiagonals, bool secondaryDiagonals);

// Every walked line, in order (families, then lines within a family).
std::vector<CrosswordLine> CrosswordLines(int rows, int cols, bool mainDiagonals, bool secondaryDiagonals);
std::vector<CrosswordLine> CrosswordLines(const CrosswordState& crossword);

// Cells [first, last) of a run through cell `index` of `line`: the stretch
// between black cells or the ends of the line; empty cells belong to it.
// When the cell itself is black, the run that begins after it.
struct LineRun {
  int first = 0;
  int last = 0;
  int Length() const { return last - first; }
};
LineRun RunThroughCell(const CrosswordState& crossword, const CrosswordLine& line, int index);

}  // namespace kvt
