#include "conditions/editors/value_table_condition.h"

#include <algorithm>

#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"

namespace kvt {

Byte ValueTableCondition::State(const ConditionsState& c, int kind, int v) const {
  return VisitCellState(c, ConditionId(kind), v, [](const auto& cell) { return static_cast<Byte>(cell); });
}

void ValueTableCondition::SetState(ConditionsState& c, int kind, int v, Byte s) const {
  VisitCellState(c, ConditionId(kind), v, [s](auto& cell) { cell = s; });
}

bool ComputeArchiveStatistics(const ProgramState& state, const ValueTableCondition& condition, int kind,
                              std::vector<ValueStat>& out) {
  std::vector<DrawNumbers> all;
  if (!ReadDrawNumbers(state.Path("zemo\\archivio2.cna"), all)) return false;
  const std::int32_t n = std::max<std::int32_t>(0, state.archive.ArchiveDrawCount);
  std::span<const DrawNumbers> draws(all);
  if (draws.size() > static_cast<std::size_t>(n)) draws = draws.first(static_cast<std::size_t>(n));
  std::vector<RowEntries> rows;
  if (!condition.DrawValues(state, kind, draws, rows)) return false;
  ValueStatisticsOptions options;
  options.lo = condition.firstValue;
  options.hi = condition.lastValue;
  options.drawCount = n;
  options.cycleWidth = options.percentWidth = condition.statisticsCutWidth;
  out = ComputeValueStatistics(rows, options);
  return true;
}

}  // namespace kvt
