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

// CurrentSystemName := `ownName`, or the first free default name when it is
// empty, as "Nuovo" names a system; the captions follow.
void TakeNewSystemName(ProgramState& s, const std::string& ownName = {});

// Another system's columns now stand in place of the current ones (a
// ready-made or personal reduced table, a crossword): the system is a new one
// as far as its name goes (TakeNewSystemName), so that no save writes it over
// the saved system that was open.
// Counts of an earlier run that the adopted columns do not have (the
// represented columns and their ratio) go, and the prediction board is
// redrawn from the state, so that its counters describe the adopted system.
// The caller has set the columns and their counters before.
void AdoptAsNewSystem(ProgramState& s, const std::string& ownName = {});

// Colours of the prediction board's "Col. ridotte" counter.
inline constexpr long kReducedCounterPink = 255 + 192 * 256 + 192 * 65536;        // 12632319
inline constexpr long kReducedCounterCyan = 128 + 255 * 256 + 255 * 65536;

}  // namespace kvt
