// A personal reduced system (ridotti\<name>.rid) laid onto the prediction:
// its columns become the current system, each value of the table rewritten as
// a number of the board, fixed values onto the board's fixed numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "core/state/columns_store.h"

namespace kvt {

struct ProgramState;

inline constexpr long kMaxPersonalReducedColumns = 1500;

// Reads ridotti\<ReducedKey> and, when it fits the board (same numbers in
// play, same fixed numbers), makes it the current system. Returns 1 on
// success, 0 after a failure already told to the user ("Ridotto
// inesistente:" or "Ridotto manomesso:"). A table that does not fit leaves the
// system untouched; any later failure leaves an empty store with zero
// counters.
int LoadPersonalReducedSystem(ProgramState& s);

// The mapping alone, on columns already read (tests and the loader): values
// of the table become board numbers. `board` is the prediction (0 out, 1 in
// play, 2 fixed) for 1..55. Outcome Ok, Missing ("inesistente") or Damaged
// ("manomesso"); `columns` holds the mapped columns, each sorted.
enum class ReducedMapOutcome { Ok, Missing, Damaged };
ReducedMapOutcome MapReducedColumns(std::vector<std::array<int, 5>>& columns,
                                    const std::array<int, 56>& board);

}  // namespace kvt
