// A personal reduced system (ridotti\<name>.rid) laid onto the prediction:
// its columns become the current system, each value of the table rewritten as
// a number of the board, fixed values onto the board's fixed numbers.
#pragma once

#include "core/state/columns_store.h"

namespace kvt {

struct ProgramState;

inline constexpr long kMaxPersonalReducedColumns = 1500;

// Reads ridotti\<ReducedKey> and, when it fits the board (same numbers in
// play, same fixed numbers), makes it the current system. Returns 1 on
// success (the system then takes a new name of its own, AdoptAsNewSystem), 0
// after a failure already told to the user ("Ridotto
// inesistente:" or "Ridotto manomesso:"). The table is read and mapped whole
// before anything changes: one that does not fit, cannot be read whole or
// does not map onto the board's numbers leaves the current system, its
// columns, name, marks and counters as they were.
int LoadPersonalReducedSystem(ProgramState& s);

}  // namespace kvt
