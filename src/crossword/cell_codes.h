// What one cell of the crossword grid holds: 0 empty, 1..55 a number,
// 101..155 a fixed number (number + 100), 200..255 a black cell (200 + the
// number it held, which no run sees any more).
#pragma once

#include <cstdint>

namespace kvt {

using CellCode = std::int16_t;

inline constexpr CellCode kEmptyCell = 0;
inline constexpr CellCode kFixedOffset = 100;
inline constexpr CellCode kBlackCell = 200;

constexpr bool IsBlackCell(int code) { return code >= kBlackCell; }
constexpr bool IsEmptyCell(int code) { return code == kEmptyCell; }
// A number or a fixed number: the cells that make runs of line systems.
constexpr bool IsNumberedCell(int code) { return code >= 1 && code < kBlackCell; }
constexpr bool IsFixedCell(int code) { return code > kFixedOffset && code < kBlackCell; }
constexpr bool IsPlainNumberCell(int code) { return code >= 1 && code <= 55; }
// The number a numbered cell stands for (a fixed number counts as its
// number); 0 for an empty or black cell.
constexpr int CellNumber(int code) {
  if (IsFixedCell(code)) return code - kFixedOffset;
  if (code >= 1 && code <= kFixedOffset) return code;
  return 0;
}
// The code of a cell made black: 200 + its number (a fixed number loses its
// mark); a black cell stays as it is.
constexpr CellCode BlackenedCell(int code) {
  if (IsBlackCell(code)) return static_cast<CellCode>(code);
  return static_cast<CellCode>(kBlackCell + (IsFixedCell(code) ? code - kFixedOffset : code));
}
constexpr CellCode FixedCellOf(int number) { return static_cast<CellCode>(number + kFixedOffset); }

// Row of the advanced table (and index of CrosswordAdvancedTable) of a line
// system of length 5..25 with 0..3 fixed numbers: 1..84.
constexpr int AdvancedTableRow(int length, int fixedCount) { return 1 + 4 * (length - 5) + fixedCount; }
constexpr int AdvancedRowLength(int row) { return 5 + (row - 1) / 4; }
constexpr int AdvancedRowFixed(int row) { return (row - 1) % 4; }
inline constexpr int kAdvancedTableRows = 84;

}  // namespace kvt
