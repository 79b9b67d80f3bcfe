// The level editor's core: how many recovery cells of the conditions in play
// carry each level, and how the editor reads a number from a grid cell.
#pragma once

#include <string_view>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// Entry l (1..40): level entries equal to l among the conditions in play;
// entry 0 stays 0. The rows of "Ritardi Vari" and "Ritardo Ambi" count
// whether or not their recovery interval is set.
Bounded<Long, 0, 40> CountLevelCells(const ProgramState& state);

// The number formed by the text's leading digits; 0 when it has none
// ("", "---"). Saturates instead of overflowing.
Long ReadLeadingNumber(std::string_view text);

// Lowers each level's limits to its cell count and takes every level
// without cells out of every mixed group, as the editor does on opening.
void FitLevelsToCells(ProgramState& state, const Bounded<Long, 0, 40>& cells);

// Sum of the cell counts of the member levels of group g; -1 when the group
// has no member ("Somma Liv." empty).
Long MixedGroupCellSum(const ProgramState& state, const Bounded<Long, 0, 40>& cells, int group);

}  // namespace kvt
