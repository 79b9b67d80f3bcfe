#include "conditions/editors/value_cell_condition.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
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

namespace {

// The working archive as the statistics read it. A grid of many rows asks
// for one row after another over the same draws (the pointer crossing the
// rows), so they are read once while the file's bytes stay the same (its
// time of writing is too coarse to tell two quick rewrites apart).
std::shared_ptr<const StatisticsArchiveRead> WorkingArchiveDraws(const ProgramState& state, std::int32_t n) {
  static std::mutex mutex;
  static std::filesystem::path cachedPath;
  static std::int32_t cachedCount = -1;
  static std::string cachedBytes;
  static std::shared_ptr<const StatisticsArchiveRead> cached;
  const std::filesystem::path path = state.Path(kWorkingArchive);
  std::string bytes;
  if (!ReadFileBytes(path, bytes))  // the reading says what failed
    return std::make_shared<const StatisticsArchiveRead>(ReadStatisticsArchive(path, kWorkingArchive, n));
  const std::lock_guard lock(mutex);
  if (cached == nullptr || cachedCount != n || cachedPath != path || cachedBytes != bytes) {
    cached = std::make_shared<const StatisticsArchiveRead>(ReadStatisticsArchive(path, kWorkingArchive, n));
    cachedPath = path;
    cachedCount = n;
    cachedBytes = std::move(bytes);
  }
  return cached;
}

}  // namespace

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
    const std::shared_ptr<const StatisticsArchiveRead> archive = WorkingArchiveDraws(state, n);
    complete = archive->readable;
    out.notice = archive->notice;
    rows.reserve(archive->lines.size());
    years.reserve(archive->lines.size());
    for (const StatisticsArchiveLine& line : archive->lines) {
      // A damaged line is a draw from which no value comes out.
      RowEntries entry;
      if (!line.damaged) {
        if (const std::optional<int> v = condition.DrawValue(evaluator, line.numbers, id)) entry.e[entry.n++] = *v;
      }
      rows.push_back(entry);
      years.push_back(line.Year());
      if (Trim(years.back()).empty()) break;  // no year: the reading ends with this draw
    }
  }
  out.years = ComputeYearTable(rows, years, condition.firstValue, condition.lastValue, complete);
  out.complete = complete;
  if (!complete) return out;
  ValueStatisticsOptions options;
  options.lo = condition.firstValue;
  options.hi = condition.lastValue;
  options.drawCount = n;
  options.percentHeldToFourDecimals = condition.percentHeldToFourDecimals;
  out.values = ComputeValueStatistics(rows, options);
  return out;
}

}  // namespace kvt
