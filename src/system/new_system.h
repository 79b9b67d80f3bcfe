// A new, empty system in memory.
#pragma once

#include <string>

namespace kvt {

struct ProgramState;

// Empties the prediction, every condition table (but ConditionLevel and the
// recent-draw comparison), the links, points and levels, the filter columns
// and quadri, the development settings (integral, 100 %), the columns and
// their counters; clears SystemModified; then redraws the prediction board.
// Leaves the overflow file, the name, EuroNumberChoice, ColumnsToSave,
// UnsavedColumns, RecomputeRequest and the options alone. The caller
// refreshes the conditions board when it wants it.
void ResetSystemSettings(ProgramState& s);

// Colours of the prediction board's "Col. ridotte" counter.
inline constexpr long kReducedCounterPink = 255 + 192 * 256 + 192 * 65536;        // 12632319
inline constexpr long kReducedCounterCyan = 128 + 255 * 256 + 255 * 65536;

}  // namespace kvt
