// "Presenza Cifra:" (CondizCifre): for each digit 0..9, how many times the
// five numbers of a column write it (ids 131..140, digit d on id 131 + d,
// counts 0..6). One grid of ten rows, each named "Segno d", with its
// activation as a last cell and a "<--Canc." cell beside it; the values come
// from the one evaluator (ColumnEvaluator).
#pragma once

#include "conditions/editors/value_cell_condition.h"

namespace kvt {

inline constexpr int kFirstDigitPresenceId = 131;

class DigitPresenceCondition : public ValueCellCondition {
 public:
  DigitPresenceCondition();
  // Always ids 131..140; CurrentConditionId is not read.
  std::vector<int> RowIds(ProgramState& state) const override;
  // DigitDistribution of the row's digit.
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  std::string RowLabel(int row) const override;
  // Even digits on light orange, odd ones on light red.
  std::int32_t RowLabelColour(int row) const override;
};

}  // namespace kvt
