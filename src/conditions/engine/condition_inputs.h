// The inputs of the condition values, copied from the program-wide state
// once per run.
#pragma once

#include "conditions/engine/column_values.h"

namespace kvt {

struct ProgramState;

// Place of each prediction number (entry 1 or more in `prediction`) in the
// ascending list of the prediction, the first numbered 5; 0 elsewhere.
Bounded<std::int32_t, 0, 55> PredictionPositionsOf(const Bounded<std::int32_t, 0, 55>& prediction);

// Everything ConditionInputs holds, from the state: parity table, prediction
// places, delays and archive statistics, recent-draw numbers, parity
// patterns and sequele.
ConditionInputs FillConditionInputs(const ProgramState& state);

// The archive statistics of `archive` that it holds (delays recomputed
// after archive changes, pair delays, the six per-number statistics). A
// member the archive group does not hold yet keeps the inputs' default.
template <class Archive>
void CopyArchiveInputs(const Archive& a, ConditionInputs& in) {
  if constexpr (requires { a.CurrentDelays; }) in.CurrentDelays = a.CurrentDelays;
  if constexpr (requires { a.RecomputedDelays; }) in.RecomputedDelays = a.RecomputedDelays;
  if constexpr (requires { a.PairDelays; }) in.PairDelays = a.PairDelays;
  if constexpr (requires { a.NumberDrawnCount; }) in.NumberDrawnCount = a.NumberDrawnCount;
  if constexpr (requires { a.NumberFrequency; }) in.NumberFrequency = a.NumberFrequency;
  if constexpr (requires { a.NumberDelay; }) in.NumberDelay = a.NumberDelay;
  if constexpr (requires { a.NumberMaxDelay; }) in.NumberMaxDelay = a.NumberMaxDelay;
  if constexpr (requires { a.NumberCycle; }) in.NumberCycle = a.NumberCycle;
  if constexpr (requires { a.NumberOutPercent; }) in.NumberOutPercent = a.NumberOutPercent;
}

}  // namespace kvt
