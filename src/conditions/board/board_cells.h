// The cells of the conditions board: caption, the window each opens and the
// CurrentConditionId handed to it, the colours the board paints.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "conditions/engine/condition_catalogue.h"

namespace kvt {

inline constexpr int kBoardRows = 21;
inline constexpr int kBoardCols = 2;

// Cell colours, red + 256·green + 65536·blue; 0 asks for the grid's own.
inline constexpr std::int32_t BoardStandard = 0;
inline constexpr std::int32_t BoardGrey = 159 | (159 << 8) | (159 << 16);
inline constexpr std::int32_t BoardYellow = 255 | (255 << 8) | (128 << 16);
inline constexpr std::int32_t BoardRed = 255;
inline constexpr std::int32_t BoardToolGreen = 192 | (255 << 8) | (192 << 16);

struct BoardCell {
  std::string_view caption;  // empty for the blank cell
  std::string_view opens;    // the window a left click opens; empty: nothing
  int handedId;              // CurrentConditionId, or kKeepCurrentConditionId
  bool tool;                 // light-green tool cell
};

// The cell at (column, row), both from 0; nullptr outside the board.
const BoardCell* BoardCellAt(int col, int row);

// The window the board opens for a cell and sets CurrentConditionId for it
// (left as it was when the table gives no value). Empty for the blank cell
// and outside the board: nothing is set then.
struct ProgramState;
std::string_view PrepareConditionEditor(ProgramState& state, int col, int row);

}  // namespace kvt
