/*
 * Turns the draws into a list of hit and missed cycles for each number, then reduces each list to
 * four figures, one grid row per number. The draws must come newest first, because the first
 * recorded cycle is taken as the current one.
 */
#include "statistics/cycle_frequency.h"

#include <algorithm>

namespace kvt {

int EffectiveCycleLength(int chosen, std::int32_t archiveDrawCount) {
  return chosen > archiveDrawCount ? static_cast<int>(archiveDrawCount) : chosen;
}

std::vector<std::uint8_t> NumberCycles(const std::vector<StatDraw>& newestFirst, int number, int length) {
  std::vector<std::uint8_t> cycles;
  // An empty archive lowers the length to 0 in EffectiveCycleLength, and no cycle can be cut from
  // that.
  if (length < 1) return cycles;
  int r = 0;
  for (const StatDraw& d : newestFirst) {
    if (std::find(d.numbers.begin(), d.numbers.end(), number) != d.numbers.end()) {
      cycles.push_back(1);
      r = 0;
    }
    // A miss is recorded only on reading the draw after a full cycle. With length 3 and no hit in
    // draws 1 to 3, the fourth draw records 0 if it lacks the number and 1 if it holds it.
    if (r == length) {
      cycles.push_back(0);
      r = 0;
    }
    ++r;
  }
  return cycles;
}

std::array<int, 4> CycleRowValues(const std::vector<std::uint8_t>& cycles, CycleMode mode) {
  const std::uint8_t wanted = mode == CycleMode::Hot ? 1 : 0;
  // Past the end the value is -1, which matches neither mode and so ends the run.
  auto at = [&](std::size_t c) -> int { return c >= 1 && c <= cycles.size() ? cycles[c - 1] : -1; };
  // Cycles from 2 on with the wanted value, up to the first other (or
  // missing) one.
  auto runFromTwo = [&] {
    int n = 0;
    for (std::size_t c = 2; at(c) == wanted; ++c) ++n;
    return n;
  };
  int consecutive = 0;
  if (mode == CycleMode::Hot) {
    if (at(1) == 1) consecutive = runFromTwo();
  } else if (!(at(1) == 1 && at(2) == 1)) {
    // A hit in cycle 1 is passed over: 1,0,0 gives 2, and so does 0,0,1.
    consecutive = (at(1) == 0 ? 1 : 0) + runFromTwo();
  }
  int longest = 0, run = 0, wantedCount = 0;
  for (std::uint8_t v : cycles) {
    if (v == wanted) {
      ++wantedCount;
      longest = std::max(longest, ++run);
    } else {
      run = 0;
    }
  }
  return {consecutive, longest, wantedCount, static_cast<int>(cycles.size()) - wantedCount};
}

std::vector<std::array<int, 4>> ComputeCycleFrequency(const std::vector<StatDraw>& newestFirst, int length,
                                                      CycleMode mode) {
  std::vector<std::array<int, 4>> rows;
  rows.reserve(55);
  for (int b = 1; b <= 55; ++b) rows.push_back(CycleRowValues(NumberCycles(newestFirst, b, length), mode));
  return rows;
}

}  // namespace kvt
