#include "conditions/editors/value_table_condition.h"

#include <algorithm>

#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

namespace {

// At most `limit` draws; an empty line reads as a draw without numbers
// (all 0), another line that is no valid draw fails the reading.
bool ReadDrawsWithEmptyLines(const std::filesystem::path& path, std::size_t limit, std::vector<DrawNumbers>& out) {
  out.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  LineSource in(path);
  if (!in.IsOpen()) return false;
  std::string_view line;
  while (out.size() < limit && in.Next(line)) {
    DrawNumbers n{};
    if (!Trim(line).empty()) {
      const Draw d = ParseDrawLine(line);
      if (!HasDrawNumbers(d)) return false;
      for (int k = 0; k < 5; ++k) n[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(d.numbers[k]);
    }
    out.push_back(n);
  }
  return !in.Failed();
}

}  // namespace

Byte ValueTableCondition::State(const ConditionsState& c, int kind, int v) const {
  return VisitCellState(c, ConditionId(kind), v, [](const auto& cell) { return static_cast<Byte>(cell); });
}

void ValueTableCondition::SetState(ConditionsState& c, int kind, int v, Byte s) const {
  VisitCellState(c, ConditionId(kind), v, [s](auto& cell) { cell = s; });
}

bool ComputeArchiveStatistics(const ProgramState& state, const ValueTableCondition& condition, int kind,
                              std::vector<ValueStat>& out) {
  std::vector<DrawNumbers> all;
  const std::int32_t n = std::max<std::int32_t>(0, state.archive.ArchiveDrawCount);
  if (condition.emptyLineIsDraw) {
    if (!ReadDrawsWithEmptyLines(state.Path("zemo\\archivio2.cna"), static_cast<std::size_t>(n), all)) return false;
  } else if (!ReadDrawNumbers(state.Path("zemo\\archivio2.cna"), all)) {
    return false;
  }
  std::span<const DrawNumbers> draws(all);
  if (draws.size() > static_cast<std::size_t>(n)) draws = draws.first(static_cast<std::size_t>(n));
  std::vector<RowEntries> rows;
  if (!condition.DrawValues(state, kind, draws, rows)) return false;
  ValueStatisticsOptions options;
  options.lo = condition.firstValue;
  options.hi = condition.lastValue;
  options.drawCount = n;
  options.cycleWidth = options.percentWidth = condition.statisticsCutWidth;
  options.cycleHeldToFourDecimals = condition.cycleHeldToFourDecimals;
  out = ComputeValueStatistics(rows, options);
  return true;
}

}  // namespace kvt
