#include "conditions/engine/condition_inputs.h"

#include "core/program_state.h"

namespace kvt {

Bounded<std::int32_t, 0, 55> PredictionPositionsOf(const Bounded<std::int32_t, 0, 55>& prediction) {
  Bounded<std::int32_t, 0, 55> places;
  std::int32_t next = 5;
  for (int n = 1; n <= 55; ++n)
    if (prediction[n] >= 1) places[n] = next++;
  return places;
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
