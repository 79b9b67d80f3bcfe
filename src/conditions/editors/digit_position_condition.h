// "Posizione Unita e Decina:" (CondizCifrePerCasella): the tens and the
// units digit of each of the five numbers of a column, by position, as ten
// sub-conditions (ids 88..97: s = 2 g + r is the tens, r = 0, or the units,
// r = 1, of the number at position g + 1), digits 0..9 each. Five grids of
// two rows, each in its frame "Primo Numero:" .. "Quinto Numero:" with its
// two "Attiv." boxes; the statistics follow the sub-condition last made
// current, named in Label1. The values come from the one evaluator.
#pragma once

#include "conditions/editors/value_cell_condition.h"

namespace kvt {

inline constexpr int kFirstDigitPositionId = 88;

class DigitPositionCondition : public ValueCellCondition {
 public:
  DigitPositionCondition();
  // Always ids 88..97; CurrentConditionId is not read.
  std::vector<int> RowIds(ProgramState& state) const override;
  // DigitPositionDistribution of the sub-condition.
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  std::string GridCaption(int grid) const override;
  // "1°  Numero - Decina" .. "5°  Numero - Unita".
  std::string RowName(int row) const override;
};

}  // namespace kvt
