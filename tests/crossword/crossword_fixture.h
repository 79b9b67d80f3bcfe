// Grids for the crossword tests: every cell numbered, then black cells and
// fixed numbers where a test puts them.
#pragma once

#include <functional>

#include "core/state/crossword_state.h"

namespace kvt::testing {

// rows x cols, cell (r, c) = 1 + (r * cols + c) % 55 unless `code` gives
// another value (return -1 to keep the number).
inline void FillCrossword(CrosswordState& cw, int rows, int cols,
                          const std::function<int(int, int)>& code = nullptr) {
  cw.CrosswordGrid.Fill(0);
  cw.CrosswordRows = static_cast<Byte>(rows);
  cw.CrosswordColumns = static_cast<Byte>(cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      int v = code ? code(r, c) : -1;
      if (v < 0) v = 1 + (r * cols + c) % 55;
      cw.CrosswordGrid(r, c) = static_cast<std::int16_t>(v);
    }
}

// The 25 x 25 grid whose black cells are those with (row + 4 col) mod 7 = 6.
inline void FillPatternedCrossword(CrosswordState& cw) {
  FillCrossword(cw, 25, 25, [](int r, int c) { return (r + 4 * c) % 7 == 6 ? 200 : -1; });
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordSecondaryDiagonals = 1;
}

}  // namespace kvt::testing
