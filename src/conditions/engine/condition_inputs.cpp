/*
 * Gathers what the condition values read from the program-wide state; FillConditionInputs does the
 * whole job and leaves the prediction places and the archive figures to the other two functions.
 */
#include "conditions/engine/condition_inputs.h"

#include "core/program_state.h"

namespace kvt {

Bounded<std::int32_t, 0, 55> PredictionPositionsOf(const Bounded<std::int32_t, 0, 55>& prediction) {
  Bounded<std::int32_t, 0, 55> places;
  // Only numbers in the prediction use up a place: with 3, 10 and 20 set they get 5, 6 and 7. All
  // 55 set would end at 59.
  std::int32_t next = 5;
  for (int n = 1; n <= 55; ++n)
    if (prediction[n] >= 1) places[n] = next++;
  return places;
}

void CopyArchiveInputs(const ArchiveState& a, ConditionInputs& in) {
  in.CurrentDelays = a.CurrentDelays;
  in.RecomputedDelays = a.RecomputedDelays;
  in.PairDelays = a.PairDelays;
  in.NumberDrawnCount = a.NumberDrawnCount;
  in.NumberFrequency = a.NumberFrequency;
  in.NumberDelay = a.NumberDelay;
  in.NumberMaxDelay = a.NumberMaxDelay;
  in.NumberCycle = a.NumberCycle;
  in.NumberOutPercent = a.NumberOutPercent;
}

ConditionInputs FillConditionInputs(const ProgramState& s) {
  ConditionInputs in;
  in.ParityTable = s.tables.ParityTable;
  in.PredictionPositions = PredictionPositionsOf(s.system.Prediction);
  CopyArchiveInputs(s.archive, in);
  in.RecentDrawNumbers = s.conditions.RecentDrawNumbers;
  in.ParityPatterns = s.conditions.ParityPatterns;
  in.SequelaPatterns = s.conditions.SequelaPatterns;
  return in;
}

}  // namespace kvt
