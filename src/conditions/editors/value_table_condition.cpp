/*
 * Gives value-table conditions access to their state cells and builds the archive statistics of
 * one kind. The statistics run reads the archive lines, has the condition value the undamaged
 * draws, puts the damaged lines back as empty rows and counts the result. `out` is assigned only
 * at the end, so each earlier return leaves it as it was.
 */
#include "conditions/editors/value_table_condition.h"

#include <algorithm>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

// The visitor takes the cell as auto because the tables behind the ids need not share one element
// type; the cast brings each to Byte.
Byte ValueTableCondition::State(const ConditionsState& c, int kind, int v) const {
  return VisitCellState(c, ConditionId(kind), v, [](const auto& cell) { return static_cast<Byte>(cell); });
}

void ValueTableCondition::SetState(ConditionsState& c, int kind, int v, Byte s) const {
  VisitCellState(c, ConditionId(kind), v, [s](auto& cell) { cell = s; });
}

bool ComputeArchiveStatistics(const ProgramState& state, const ValueTableCondition& condition, int kind,
                              std::vector<ValueStat>& out, std::string& notice) {
  // A negative count is read as no draws.
  const std::int32_t n = std::max<std::int32_t>(0, state.archive.ArchiveDrawCount);
  const StatisticsArchiveRead archive = ReadStatisticsArchive(state.Path(kWorkingArchive), kWorkingArchive, n);
  notice = archive.notice;
  if (!archive.readable) return false;
  // The condition values the draws; a damaged line is a draw without a
  // value, in its place.
  std::vector<DrawNumbers> draws;
  draws.reserve(archive.lines.size());
  for (const StatisticsArchiveLine& line : archive.lines)
    if (!line.damaged) draws.push_back(line.numbers);
  std::vector<RowEntries> values;
  // The size check protects the merge below, which takes one value per undamaged line without
  // testing the index.
  if (!condition.DrawValues(state, kind, draws, values) || values.size() != draws.size()) {
    // Nothing was counted here (a condition whose statistics come from its
    // own reading, which tells the archive's damage as it treats it).
    notice.clear();
    return false;
  }
  std::vector<RowEntries> rows;
  rows.reserve(archive.lines.size());
  std::size_t next = 0;
  // `next` moves only on undamaged lines: for good, damaged, good, the values {a, b} become a,
  // empty, b, keeping each draw at its archive position.
  for (const StatisticsArchiveLine& line : archive.lines) rows.push_back(line.damaged ? RowEntries{} : values[next++]);
  ValueStatisticsOptions options;
  options.lo = condition.firstValue;
  options.hi = condition.lastValue;
  options.drawCount = n;
  options.cycleWidth = options.percentWidth = condition.statisticsCutWidth;
  options.cycleHeldToFourDecimals = condition.cycleHeldToFourDecimals;
  options.percentHeldToFourDecimals = condition.percentHeldToFourDecimals;
  out = ComputeValueStatistics(rows, options);
  return true;
}

}  // namespace kvt
