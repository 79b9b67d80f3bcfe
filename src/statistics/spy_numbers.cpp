/*
 * Ranks, for each number, the ten that follow it most or least often. One pass over the draws
 * fills a table of follower counts, in which a draw counts again for each spy draw it follows at a
 * ticked offset. A second pass picks the followers from that table, using up the counts as it
 * goes.
 */
#include "statistics/spy_numbers.h"

#include <algorithm>
#include <limits>

namespace kvt {

SpyResult ComputeSpyNumbers(const std::vector<StatDraw>& draws, const std::array<bool, 5>& offsets,
                            bool mostFrequent) {
  SpyResult result;
  int maxOffset = 0;
  for (int k = 1; k <= 5; ++k)
    if (offsets[static_cast<std::size_t>(k - 1)]) maxOffset = k;
  const int total = static_cast<int>(draws.size());
  // Keeps i + k inside `draws`: with 100 draws and a largest offset of 3, i ends at 96 and reaches
  // index 99.
  result.spyDrawCount = std::max(0, total - maxOffset);

  // follow[b][x]: x in the ticked draws after the spy draws of b.
  std::vector<std::array<int, 56>> follow(56);
  for (auto& row : follow) row.fill(0);
  for (int i = 0; i < result.spyDrawCount; ++i) {
    for (int b : draws[static_cast<std::size_t>(i)].numbers) {
      ++result.rows[static_cast<std::size_t>(b)].occurrences;
      for (int k = 1; k <= maxOffset; ++k) {
        if (!offsets[static_cast<std::size_t>(k - 1)]) continue;
        for (int x : draws[static_cast<std::size_t>(i + k)].numbers) ++follow[static_cast<std::size_t>(b)][static_cast<std::size_t>(x)];
      }
    }
  }

  constexpr int kUsed = std::numeric_limits<int>::max();
  for (int b = 1; b <= 55; ++b) {
    std::array<int, 56>& counts = follow[static_cast<std::size_t>(b)];
    SpyRow& row = result.rows[static_cast<std::size_t>(b)];
    for (SpyFollower& pick : row.followers) {
      // Strictly better than the best so far: the smaller number wins a tie.
      int best = mostFrequent ? 0 : kUsed, taken = 0;
      for (int n = 1; n <= 55; ++n) {
        const int c = counts[static_cast<std::size_t>(n)];
        if (mostFrequent ? c > best : c < best) {
          best = c;
          taken = n;
        }
      }
      pick.number = taken;
      pick.count = counts[static_cast<std::size_t>(taken)];
      // Takes the number out of the running for the next pick. In the most frequent ranking a
      // count of 0 can't beat the starting 0, so the last entries may stay at number 0; in the
      // least frequent one, zero counts rank first.
      if (taken > 0) counts[static_cast<std::size_t>(taken)] = mostFrequent ? 0 : kUsed;
    }
  }
  return result;
}

}  // namespace kvt
