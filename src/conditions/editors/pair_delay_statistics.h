// The statistics of the pair delays over the last draws of the working
// archive (at most 5000): for one of the ten position pairs of a draw
// (1-2, 1-3, 1-4, 1-5, 2-3, 2-4, 2-5, 3-4, 3-5, 4-5), how often each pair
// delay 1..1200 occurred, with its delay, longest gap, frequency, cycle and
// share, and the ten pair delays of the newest draw.
//
// The pair delay of draw j is j - m, m the newest earlier draw of the window
// that holds both numbers of the pair (j - 1 when none does), so it is at
// least 1; draw 1 has none. This is the archive's scale, one above the
// condition's value (0 for a pair of the newest draw).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/startup_statistics.h"
#include "archive/value_statistics.h"

namespace kvt {

inline constexpr int kPairCount = 10;
inline constexpr int kPairDelayValues = 1200;     // the values with a statistics row
inline constexpr std::int32_t kPairDelayDraws = kStatisticsWindow;  // the newest draws read

// The positions (0-based) of pair k (1..10).
std::pair<int, int> PairPositions(int pair);

// The ten pair delays of every draw, in order; all 0 for the first draw.
// One step per pair of each draw: the draw where each pair of numbers last
// came out is kept.
std::vector<std::array<std::int32_t, kPairCount>> DrawPairDelays(std::span<const DrawNumbers> draws);

struct PairDelayPass {
  bool completed = false;  // false: the pass ended on a failure, nothing to show
  bool skipped = false;    // more than 5000 draws: the first ones were left out
  std::int32_t windowSize = 0;          // w
  std::vector<ValueStat> values;        // values 1..1200 in order
  // The newest draw line's numbers and date; none when no line was read.
  std::optional<std::string> lastNumbers, lastDate;
  std::array<std::int32_t, kPairCount + 1> lastDelays{};  // [0] the total, [k] pair k
  // For the user: the line of the window left out as holding no draw, or
  // that the archive could not be read; empty when all is well.
  std::string notice;
};

// The pass over `archive` for `pair` (1..10). `archiveDrawCount` is the
// archive's draw count: at most its last 5000 lines after the skipped ones
// are the window, up to two more are accepted, more end the pass. A line
// that holds no draw is left out and named in `notice`; the newest draw is
// then the newest line holding one. With a count of 0 every value shows as
// for an empty archive.
PairDelayPass ComputePairDelayStatistics(const std::filesystem::path& archive, std::int32_t archiveDrawCount,
                                         int pair);

// "Ambo 1-2 = " .. "Ambo 4-5 = " (index 1..10) and "Tot. Ambi = " (index 0),
// each followed by the delay with its leading blank.
std::array<std::string, kPairCount + 1> PairDelayLabels(const std::array<std::int32_t, kPairCount + 1>& delays);

}  // namespace kvt
