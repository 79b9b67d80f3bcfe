// Spy numbers: for each number, the numbers that come out most (or least)
// often in the chosen draws after a draw holding it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "statistics/statistics_draws.h"

namespace kvt {

// The window keeps the most recent 10,000 draws of a longer archive.
inline constexpr std::int64_t kSpyDrawLimit = 10000;

struct SpyFollower {
  int number = 0;  // 0 when no number is left to rank
  int count = 0;
};

struct SpyRow {
  int occurrences = 0;  // spy draws holding the number
  std::array<SpyFollower, 10> followers{};
};

struct SpyResult {
  int spyDrawCount = 0;    // draws scanned as spy draws
  std::array<SpyRow, 56> rows{};  // 1..55
};

// `draws` oldest first; offsets[k − 1] true when the k-th draw after a spy
// draw counts (k 1..5).
SpyResult ComputeSpyNumbers(const std::vector<StatDraw>& draws, const std::array<bool, 5>& offsets,
                            bool mostFrequent);

}  // namespace kvt
