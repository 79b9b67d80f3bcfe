// What the statistics panels of both filter-column editors show: how often
// each number came out in the working archive, how the draws score against
// the highlighted filter column (summary and by year), and how the stored
// columns of the system split by that score. Read-only over the state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "archive/value_statistics.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
struct ColumnsState;

// The score a filter column gives a draw or a column: points, or the
// longest chain of successive members; any other kind scores 0 always.
enum class FilterScoreKind { Points = 0, Consecutives = 1, None = 2 };

// Bit n set for each number n (1..55) marked in `numbers`.
std::uint64_t FilterMembersMask(const std::array<Byte, 56>& numbers);

// Numbers 1..55 over the first ArchiveDrawCount draws of the working
// archive; false (and nothing) when it cannot be read. A line that holds no
// draw counts as a draw without numbers; `notice` then names it in words.
bool ComputeNumberFrequency(const ProgramState& state, std::vector<ValueStat>& out, std::string& notice);

struct HighlightedColumnStatistics {
  bool read = false;            // false: the archive could not be read
  std::vector<ValueStat> scores;  // scores 0..5
  YearTable years;              // "Media" empty: no year rows, or a blank year ended the reading
  std::string notice;           // a line that holds no draw (it scores 0), in words
};
HighlightedColumnStatistics ComputeHighlightedColumnStatistics(const ProgramState& state,
                                                               const std::array<Byte, 56>& numbers,
                                                               FilterScoreKind kind);

// Stored columns by score; over the limit nothing is counted.
inline constexpr Long kDistributionLimit = 2000000;
struct SystemDistribution {
  bool tooMany = false;
  std::array<std::int32_t, 6> counts{};
};
SystemDistribution ComputeSystemDistribution(const ColumnsState& columns, const std::array<Byte, 56>& numbers,
                                             FilterScoreKind kind);

}  // namespace kvt
