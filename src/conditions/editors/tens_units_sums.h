// The tens and units sums (ids 128..130): kind 1 the sum of the five tens
// digits, kind 2 of the five units digits, kind 3 of both, each with states
// for the values 0..59 in TensUnitsSumState. A value-table condition whose
// every value counts as reachable; CurrentConditionId names the kinds 0..2.
#pragma once

#include <array>

#include "conditions/editors/value_table_condition.h"

namespace kvt {

inline constexpr int kTensUnitsKinds = 3;
inline constexpr int kHighestTensUnitsSum = 59;

// The value of `kind` (1 tens, 2 units, 3 both) for five numbers; a
// number above 55 adds nothing.
int TensUnitsSumOf(const std::array<std::uint8_t, 5>& numbers, int kind);

class TensUnitsSumCondition : public ValueTableCondition {
 public:
  TensUnitsSumCondition();
  ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const override;
  bool DrawValues(const ProgramState& state, int kind, std::span<const DrawNumbers> draws,
                  std::vector<RowEntries>& out) const override;
  std::int32_t Distribution(const ProgramState& state, int kind, int v) const override;
};

}  // namespace kvt
