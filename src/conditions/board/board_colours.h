// What the conditions board and the check marks of the "&Condizioni" menu
// show, worked out afresh from the condition tables each time: a family is
// grey when in play, yellow when a member is set up but left out; "Livelli"
// yellow when a level in use lacks its limit; "Link" and "Punti tra
// Condiz." red when a member is out of play.
#pragma once

#include <array>
#include <cstdint>

#include "conditions/board/board_cells.h"

namespace kvt {

struct ProgramState;

inline constexpr std::int32_t kCellUntouched = -1;
inline constexpr int kMenuUntouched = -1;
inline constexpr int kConditionMenuEntries = 44;  // CondProgramma(1..44)

struct BoardColours {
  // [column][row]: the colour to paint, or kCellUntouched (the tool cells
  // and the blank cell keep theirs).
  std::array<std::array<std::int32_t, kBoardRows>, kBoardCols> cell{};
  // [entry 1..44]: 1 checked, 0 cleared, kMenuUntouched; entry 0 unused.
  std::array<int, kConditionMenuEntries + 1> menuCheck{};
};

// Colours and checks of the current tables. Level numbers outside 0..40,
// as a damaged file could bring, are passed over rather than trusted.
BoardColours ComputeBoardColours(const ProgramState& state);

// The menu entry that checks the family of a board cell; 0 for none.
int MenuEntryOfCell(int col, int row);

}  // namespace kvt
