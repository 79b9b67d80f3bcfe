#include "conditions/editors/value_cell_condition.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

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

// The draws of the working archive as the statistics take them. A grid of
// many rows asks for one row after another over the same draws (the
// pointer crossing the rows), so they are parsed once while the file's
// bytes stay the same (its time of writing is too coarse to tell two quick
// rewrites apart).
struct ArchiveDraws {
  std::vector<ColumnNumbers> draws;
  std::vector<std::string> years;
  // False when the file could not be read or a line failed the checks.
  bool complete = true;
};

std::shared_ptr<const ArchiveDraws> ReadArchiveDraws(const std::filesystem::path& path, std::int32_t n) {
  auto out = std::make_shared<ArchiveDraws>();
  TextReader reader;
  if (!reader.Open(path)) {
    out->complete = false;
    return out;
  }
  out->draws.reserve(static_cast<std::size_t>(n));
  out->years.reserve(static_cast<std::size_t>(n));
  std::string line;
  while (static_cast<std::int32_t>(out->draws.size()) < n && reader.ReadRawLine(line)) {
    ColumnNumbers draw{};
    if (!ReadStatisticsDraw(line, draw)) {
      out->complete = false;
      break;
    }
    out->draws.push_back(draw);
    out->years.push_back(line.size() > 24 ? line.substr(24, 4) : std::string());
    if (Trim(out->years.back()).empty()) break;  // no year: the reading ends with this draw
  }
  return out;
}

std::shared_ptr<const ArchiveDraws> WorkingArchiveDraws(const ProgramState& state, std::int32_t n) {
  static std::mutex mutex;
  static std::filesystem::path cachedPath;
  static std::int32_t cachedCount = -1;
  static std::string cachedBytes;
  static std::shared_ptr<const ArchiveDraws> cached;
  const std::filesystem::path path = state.Path("zemo\\archivio2.cna");
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return ReadArchiveDraws(path, n);  // the reader says what failed
  const std::lock_guard lock(mutex);
  if (cached == nullptr || cachedCount != n || cachedPath != path || cachedBytes != bytes) {
    cached = ReadArchiveDraws(path, n);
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
  std::shared_ptr<const ArchiveDraws> archive;
  bool complete = true;
  if (n > 0) {
    archive = WorkingArchiveDraws(state, n);
    complete = archive->complete;
    rows.reserve(archive->draws.size());
    for (const ColumnNumbers& draw : archive->draws) {
      RowEntries entry;
      if (const std::optional<int> v = condition.DrawValue(evaluator, draw, id)) entry.e[entry.n++] = *v;
      rows.push_back(entry);
    }
  }
  static const std::vector<std::string> kNoYears;
  const std::vector<std::string>& years = archive != nullptr ? archive->years : kNoYears;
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
