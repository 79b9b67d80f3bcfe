// The inputs of the condition values, copied from the program-wide state
// once per run.
#pragma once

#include "conditions/engine/column_values.h"

namespace kvt {

struct ArchiveState;
struct ProgramState;

// Place of each prediction number (entry 1 or more in `prediction`) in the
// ascending list of the prediction, the first numbered 5; 0 elsewhere.
Bounded<std::int32_t, 0, 55> PredictionPositionsOf(const Bounded<std::int32_t, 0, 55>& prediction);

// Everything ConditionInputs holds, from the state: parity table, prediction
// places, delays and archive statistics, recent-draw numbers, parity
// patterns and sequele.
ConditionInputs FillConditionInputs(const ProgramState& state);

// The archive figures the condition values read: delays (current and
// recomputed), pair delays and the six per-number statistics.
void CopyArchiveInputs(const ArchiveState& archive, ConditionInputs& in);

}  // namespace kvt
