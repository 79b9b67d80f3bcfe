// The per-draw values of the archive editor's draw grid: the headers and
// layout of its 62 columns, and the 60 values (columns 2 to 61) of one draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/bounded_array.h"

namespace kvt {

inline constexpr int kDrawGridColumns = 62;

// Header of column c (0..61) of the draw grid, exactly as shown.
const char* DrawValueHeader(int column);

// What SetDrawValueHeaders lays out; the window applies it to its grid.
struct DrawGridLayout {
  std::array<int, kDrawGridColumns> columnWidthTwips{};
  int headerRowHeightTwips = 0;
  int rows = 0;                  // header row + draw rows
  int currentCellBackColour = 0; // entry of the 16-colour palette
  std::array<std::string, kDrawGridColumns> headers;
};
DrawGridLayout SetDrawValueHeaders(int drawRowCount);

// How many rows above the current one were computed since each number last
// came out; the caller keeps it from row to row, oldest first.
using RunningDelayTable = Bounded<std::int32_t, 0, 55>;

// The values of one draw by grid column (2..61; 0 and 1 stay 0).
using DrawValues = std::array<std::int32_t, kDrawGridColumns>;

// Computes every value of the draw N1..N5 (ascending) and updates
// RunningDelays ("Somma ritardi" reads it before the update). A number
// outside 0..55 reads as 0, as a blank field does.
DrawValues ComputeDrawValues(const std::array<int, 5>& numbers, RunningDelayTable& RunningDelays);

// Plain decimal text of a value as the grid shows it ("0", "17", "265").
std::string DrawValueText(std::int32_t value);

}  // namespace kvt
