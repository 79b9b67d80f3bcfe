// The ambata delay sum (id 141): the sum of the current delays of a
// column's five numbers, with a state for each value 0..210 in
// AmbataDelaySumState. A value-table condition of one kind whose every
// value counts as reachable, and the statistics of the value over the last
// draws of the working archive.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/value_statistics.h"
#include "conditions/editors/value_table_condition.h"
#include "core/state/basic_types.h"

namespace kvt {

inline constexpr int kHighestAmbataDelaySum = 210;
// The statistics look at no more than this many draws.
inline constexpr Long kAmbataStatisticsWindow = 10000;

class AmbataDelaySumCondition : public ValueTableCondition {
 public:
  AmbataDelaySumCondition();
  ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const override;
  bool DrawValues(const ProgramState& state, int kind, std::span<const DrawNumbers> draws,
                  std::vector<RowEntries>& out) const override;
  std::int32_t Distribution(const ProgramState& state, int kind, int v) const override;
};

struct AmbataDelayStatistics {
  std::vector<ValueStat> values;   // values 0..210
  std::array<Long, 5> lastDelays{};  // of the last draw
  Long lastSum = 0;
  std::string lastNumbers;  // characters 1-14 of the last line holding a draw
  std::string lastDate;     // characters 19-28
};

// The statistics over the last min(drawCount, 10000) lines of the working
// archive (the earlier lines passed over). Every draw after the first gets
// the delays of its numbers (draws back to the latest earlier draw holding
// the number, or back to the first draw when none does) and their sum; a
// draw whose five delays are all 1 only moves the countdown, a sum above
// 10000 is left out. A line that holds no draw (a number outside 1..55,
// repeated or out of order) is left out too, and `notice`, when given, names
// it in words; the last winning column is then the last line that holds a
// draw. False, `out` untouched, when the file cannot be read (`notice` says
// so) or holds more lines than the window has room for.
bool ComputeAmbataDelayStatistics(const std::filesystem::path& archive, Long drawCount, AmbataDelayStatistics& out,
                                  std::string* notice = nullptr);

}  // namespace kvt
