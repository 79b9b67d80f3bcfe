// Play on delays: before every draw, play the N numbers that have gone
// longest without coming out. For a chosen draw the lists before and after
// it; over a range of draws, in how many the play hit 0 to 5 numbers.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "statistics/statistics_draws.h"

namespace kvt {

// The window keeps the last 12,000 lines of the archive in use.
inline constexpr std::int64_t kDelayDrawLimit = 12000;
inline constexpr int kDelayCountMin = 3;
inline constexpr int kDelayCountMax = 30;

using NumberDelayTable = std::array<std::int32_t, 56>;  // 1..55

// One draw: every delay grows by 1, the draw's numbers go back to 0.
void AdvanceDelays(NumberDelayTable& delays, const StatDraw& draw);

struct DelayPick {
  int number = 0;  // 0: no number with a delay left
  std::int32_t delay = 0;
};
// The N most delayed, in falling order of delay; the smaller number first
// among equal delays.
std::vector<DelayPick> RankMostDelayed(const NumberDelayTable& delays, int n);

// The numbers of `list` among the draw's five numbers.
int DelayHits(const std::vector<DelayPick>& list, const StatDraw& draw);

struct DelayLists {
  std::vector<DelayPick> previous;  // after the draw before the chosen one (empty for the first)
  std::vector<DelayPick> play;      // after the chosen draw: the numbers to play next
  int hits = 0;                     // of the chosen draw against `previous`
};
// `chosen` is a position 1..draws.size().
DelayLists ComputeDelayLists(const std::vector<StatDraw>& draws, int chosen, int n);

// Positions of a range: a bound below 1 becomes 1, above `count` becomes
// `count`, and the first is not above the last.
struct DelayRange {
  int first = 1, last = 1;
};
DelayRange ClampDelayRange(int first, int last, int count);

// Draws read before `first` so that its delays rest on at most 100 draws.
int DelayWarmUp(int first);

// counts[h]: draws of first..last whose play hit h numbers. `progress`
// gets the draw being read (i − first + 1: zero or less during the
// warm-up). Stopped: `stopped` is set and the counts are those so far.
struct DelayPlayCounts {
  std::array<int, 6> counts{};
  bool stopped = false;
};
DelayPlayCounts EvaluateDelayPlay(const std::vector<StatDraw>& draws, DelayRange range, int n,
                                  const std::atomic<bool>* stop = nullptr,
                                  const std::function<void(int)>& progress = {});

}  // namespace kvt
