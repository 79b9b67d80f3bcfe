// The statistics of the 55 numbers, of the pairs and of the triples over
// the draws of the working archive: "Usciti", "Frequenza", "Ritardo",
// "Rit.Max" and the coloured "Ciclo", from the one value-statistics routine.
// Pairs and triples are counted per draw (the ten pairs and ten triples a
// draw holds), never every combination against every draw.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/value_statistics.h"
#include "statistics/statistics_draws.h"

namespace kvt {

// Progress of an engine: done out of total; it may be called from a worker.
using StatProgress = std::function<void(std::int64_t done, std::int64_t total)>;

struct CombinationRow {
  std::string label;  // "07", "07,03", "07,01,02"
  ValueStat stat;
};

// The 55 numbers over `draws`, delays counted down from `drawCount` (the
// draws the archive is said to hold).
std::vector<ValueStat> ComputeNumberStatistics(const std::vector<StatDraw>& draws, std::int32_t drawCount);

// `chosen` 1..55: the 54 pairs with that number (it comes first in the
// label); 0 ("Tutti"): the 1,485 pairs a < b. Empty when stopped.
std::vector<CombinationRow> ComputePairStatistics(const std::vector<StatDraw>& draws, std::int32_t drawCount,
                                                  int chosen, const std::atomic<bool>* stop = nullptr,
                                                  const StatProgress& progress = {});
// The 1,431 triples that hold `chosen` (1..55), the other two ascending.
std::vector<CombinationRow> ComputeTripleStatistics(const std::vector<StatDraw>& draws, std::int32_t drawCount,
                                                    int chosen, const std::atomic<bool>* stop = nullptr,
                                                    const StatProgress& progress = {});

// Two digits, a leading zero under 10.
std::string TwoDigits(int n);

}  // namespace kvt
