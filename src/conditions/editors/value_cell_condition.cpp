#include "conditions/editors/value_cell_condition.h"

#include <algorithm>

#include "conditions/editors/rule_statistics.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

std::optional<int> ValueCellCondition::DrawValue(const ColumnEvaluator& evaluator, const ColumnNumbers& draw,
                                                 int id) const {
  // One set of values per thread, reused from draw to draw: the section of
  // `id` is written afresh each time.
  thread_local ColumnValues values;
  evaluator.Evaluate(draw, values, ColumnEvaluator::PartOf(id));
  const std::int32_t v = values.value[id];
  if (v < firstValue || v > lastValue) return std::nullopt;
  return static_cast<int>(v);
}

ValueCellStatistics ComputeValueCellStatistics(const ProgramState& state, const ValueCellCondition& condition,
                                               int id) {
  ValueCellStatistics out;
  const std::int32_t n = std::max<std::int32_t>(0, state.archive.ArchiveDrawCount);
  ConditionInputs inputs = FillConditionInputs(state);
  condition.AdjustInputs(inputs);
  const ColumnEvaluator evaluator(inputs);
  std::vector<RowEntries> rows;
  std::vector<std::string> years;
  bool complete = true;
  if (n > 0) {
    TextReader reader;
    if (!reader.Open(state.Path("zemo\\archivio2.cna"))) {
      complete = false;
    } else {
      rows.reserve(static_cast<std::size_t>(n));
      years.reserve(static_cast<std::size_t>(n));
      std::string line;
      while (static_cast<std::int32_t>(rows.size()) < n && reader.ReadRawLine(line)) {
        ColumnNumbers draw{};
        if (!ReadStatisticsDraw(line, draw)) {
          complete = false;
          break;
        }
        RowEntries entry;
        if (const std::optional<int> v = condition.DrawValue(evaluator, draw, id)) entry.e[entry.n++] = *v;
        rows.push_back(entry);
        years.push_back(line.size() > 24 ? line.substr(24, 4) : std::string());
        if (Trim(years.back()).empty()) break;  // no year: the reading ends with this draw
      }
    }
  }
  out.years = ComputeYearTable(rows, years, condition.firstValue, condition.lastValue, complete);
  out.complete = complete;
  if (!complete) return out;
  ValueStatisticsOptions options;
  options.lo = condition.firstValue;
  options.hi = condition.lastValue;
  options.drawCount = n;
  out.values = ComputeValueStatistics(rows, options);
  return out;
}

}  // namespace kvt
