// Numbers in cycles: the draws, from the most recent backwards, cut per
// number into cycles of L draws; a cycle in which the number came out
// closes on that draw (which also opens the next cycle). The table tells
// hot ("Caldi") or cold ("Freddi") runs of cycles.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "statistics/statistics_draws.h"

namespace kvt {

// Draws read for the cycles: at most the most recent 12,999.
inline constexpr std::int64_t kCycleDrawLimit = 12999;

enum class CycleMode { Hot = 0, Cold = 1 };

// L as used: above the archive's draws it is lowered to them.
int EffectiveCycleLength(int chosen, std::int32_t archiveDrawCount);

// The cycles of `number`, cycle 1 the most recent: 1 came out, 0 did not.
// `newestFirst` are the draws from the most recent backwards. A cycle still
// open when the draws run out is not recorded.
std::vector<std::uint8_t> NumberCycles(const std::vector<StatDraw>& newestFirst, int number, int length);

// "Cicli Consecutivi", "Cicli Consecutivi Max", "Cicli Usciti", "Cicli non
// Usciti" of one number's cycles. A cycle that was never recorded stops
// the run of column 1 (it is neither 1 nor 0).
std::array<int, 4> CycleRowValues(const std::vector<std::uint8_t>& cycles, CycleMode mode);

// Rows 1..55 of the grid (index number − 1).
std::vector<std::array<int, 4>> ComputeCycleFrequency(const std::vector<StatDraw>& newestFirst, int length,
                                                      CycleMode mode);

}  // namespace kvt
