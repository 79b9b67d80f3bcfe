// "Decine + Unita Differenti" (ConDecPiuUniDiff): how many different tens
// digits (id 45, values 0..5), how many different units digits (id 62,
// 0..5) and their sum (id 79, 0..10) the five numbers of a column have.
// Three one-row grids headed "Decine", "Unità", "Tot.Uni.Dec."; the
// statistics always count the values 0..10 and follow the grid the pointer
// last entered. The values come from the one evaluator.
#pragma once

#include "conditions/editors/value_cell_condition.h"

namespace kvt {

inline constexpr int kDifferentTensId = 45;
inline constexpr int kDifferentUnitsId = 62;
inline constexpr int kTensUnitsDiffSumId = 79;

class TensUnitsDiffCondition : public ValueCellCondition {
 public:
  TensUnitsDiffCondition();
  // Always 45, 62 and 79; CurrentConditionId is not read.
  std::vector<int> RowIds(ProgramState& state) const override;
  // Slot 34 (tens) and 40 (units) of ConditionDistribution for the values
  // 0..5, TensUnitsDiffSumDistribution for the sum; none past a row's values.
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  int LastEditableValue(int id) const override;
  std::string RowLabel(int row) const override;
  std::int32_t RowLabelColour(int row) const override;
  // "Decine", "Unità", "Totale Unità + Decine".
  std::string StatisticsCaption(int row) const override;
};

}  // namespace kvt
