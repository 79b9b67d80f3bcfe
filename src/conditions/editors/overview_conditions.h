// "Condizioni uno:" (Sequele1): the 28 generic conditions of a column in
// one grid, a row per condition with its caption, its six values 0..5, its
// activation as the last cell and its level boxes beside the grid. The
// values of the draws come from the one evaluator (ColumnEvaluator), so the
// statistics describe the conditions the engines judge.
#pragma once

#include <array>

#include "conditions/editors/value_cell_condition.h"

namespace kvt {

inline constexpr int kOverviewRows = 28;

class OverviewConditions : public ValueCellCondition {
 public:
  OverviewConditions();
  // Row N (1..28) edits condition RowToConditionId(N).
  static int RowToConditionId(int rowNumber);
  // The slot of ConditionDistribution that counts condition `id`.
  static int DistributionSlot(int id);
  // Always the 28 ids; CurrentConditionId is not read.
  std::vector<int> RowIds(ProgramState& state) const override;
  std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const override;
  std::string RowLabel(int row) const override;
  // Light red on the odd rows, light orange on the even ones.
  std::int32_t RowLabelColour(int row) const override;
  // The other way round.
  std::int32_t LevelBoxColour(int row) const override;
};

}  // namespace kvt
