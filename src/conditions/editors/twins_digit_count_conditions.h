// The two value-cell conditions of the first editors of that frame:
// "Gemelli" (CondizSola), how many different gaps a column has between its
// consecutive numbers, on the row of a generic condition id (12 from every
// opener); and "Numero di Cifre" (CondizCifree, id 110), how many of the
// digits 0..9 the five numbers write. Their values come from the one
// evaluator (ColumnEvaluator).
#pragma once

#include "conditions/editors/value_cell_condition.h"

namespace kvt {

inline constexpr int kTwinsConditionId = 12;
inline constexpr int kDigitCountConditionId = 110;

class TwinsCondition : public ValueCellCondition {
 public:
  TwinsCondition();
  // The generic id that CurrentConditionId names (12 when it names none).
  std::vector<int> RowIds(ProgramState& state) const override;
  // Row 12 of ConditionDistribution for id 12, row 34 for id 45, row 40 for
  // id 62; none for any other id.
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
};

class DigitCountCondition : public ValueCellCondition {
 public:
  DigitCountCondition();
  // Always id 110, whatever the opener handed over: CurrentConditionId
  // becomes 110.
  std::vector<int> RowIds(ProgramState& state) const override;
  // Row 10 of DigitDistribution.
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
};

}  // namespace kvt
