// The subset-count kernel of the win analyses: for every set T of 1 to 5
// numbers, g(T) = how many columns hold T, built in one pass over the
// columns (31 counter updates a column, on the k-subset indexes of the
// development engine). From it the exact hit profile of any outcome S of k
// numbers follows without scanning the columns: with G_j the sum of g over
// the j-subsets of S (G_0 the column count), the columns with exactly h hits
// are c_h = sum over j = h..k of (-1)^(j-h) C(j, h) G_j. A whole analysis
// costs columns x 31 plus outcomes x 2^k, never columns x outcomes.
//
// Used by the win distribution, the wins chart, the comparison with the
// archive and the column comparison of the set operations:
//   SubsetCounts counts;
//   counts.Reset();
//   for (each column) if (!counts.Add(column)) -> a damaged column;
//   counts.Profile(ascendingNumbers, k)        -> exact hits of one outcome;
//   counts.ForEachOutcome(numbers, n, k, requiredMask, visit)
//                                              -> every k-subset of a list.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "development/overlap_index.h"

namespace kvt {

// exact[h]: the columns with exactly h hits, h = 0..k (0 above k).
struct HitProfile {
  std::array<long long, 6> exact{};
};

class SubsetCounts {
 public:
  SubsetCounts();  // no column yet (about 16 MB of tables)
  // Forgets every column.
  void Reset();
  // Counts one column. False (and nothing counted) when it is not five
  // different numbers 1..55; their order does not matter.
  bool Add(const ColumnNumbers& column);
  // Counts rows 1..count of the store; false at the first damaged row, with
  // the counts then incomplete. `stop`, when given, is read every few
  // thousand rows: false also when it was set.
  bool AddStoreRows(const ColumnMatrix& store, Long count, const std::atomic<bool>* stop = nullptr);
  long long Columns() const { return columns_; }

  // g(T) for the `size` ascending numbers (1..5); the column count for 0.
  long long Holding(const std::uint8_t* ascending, int size) const;
  // The exact hit profile of the k ascending, different numbers (k = 1..5).
  HitProfile Profile(const std::uint8_t* ascending, int k) const;

  // Every k-subset of the n ascending, different numbers 1..55 in
  // lexicographic order of positions that holds every number of `required`
  // (bit m for the number m; numbers not in the list are never met), with
  // its hit profile: visit(const std::uint8_t* outcome, const HitProfile&)
  // returns false to stop. Returns false when a visit stopped it.
  template <class Visit>
  bool ForEachOutcome(const std::uint8_t* numbers, int n, int k, std::uint64_t required, Visit&& visit) const;

 private:
  // The subsets of the numbers chosen so far: their ranks and sizes, and the
  // sums G_j over them.
  struct Level {
    std::array<std::uint32_t, 16> rank{};
    std::array<std::uint8_t, 16> size{};
    int count = 0;
    std::array<long long, 6> sum{};
    std::uint64_t mask = 0;
  };
  template <class Visit>
  bool Descend(const std::uint8_t* numbers, int n, int k, std::uint64_t required, std::array<Level, 5>& levels,
               std::uint8_t* outcome, int depth, int from, Visit& visit) const;
  static HitProfile ProfileOfSums(const std::array<long long, 6>& sums, int k);

  std::array<SubsetCountIndex, 6> index_;  // [j]: the j-subsets, j = 1..5
  std::array<std::array<std::uint32_t, 56>, 5> step_{};  // SubsetRankStep cached
  long long columns_ = 0;
};

template <class Visit>
bool SubsetCounts::ForEachOutcome(const std::uint8_t* numbers, int n, int k, std::uint64_t required,
                                  Visit&& visit) const {
  if (k < 1 || k > 5 || n < k) return true;
  std::array<Level, 5> levels;
  levels[0].count = 1;  // the empty set, rank 0
  levels[0].sum[0] = columns_;
  std::uint8_t outcome[5] = {};
  return Descend(numbers, n, k, required, levels, outcome, 0, 0, visit);
}

template <class Visit>
bool SubsetCounts::Descend(const std::uint8_t* numbers, int n, int k, std::uint64_t required,
                           std::array<Level, 5>& levels, std::uint8_t* outcome, int depth, int from,
                           Visit& visit) const {
  const Level& here = levels[static_cast<std::size_t>(depth)];
  const int slotsAfter = k - depth - 1;
  for (int i = from; i <= n - (k - depth); ++i) {
    const std::uint8_t x = numbers[i];
    const std::uint64_t mask = here.mask | (1ull << x);
    // A required number below x that the outcome lacks: so do all later x.
    const std::uint64_t upToX = x >= 63 ? ~0ull : (2ull << x) - 1;
    if ((required & upToX) & ~mask) break;
    // The required numbers above x must fit in the places left.
    if (__builtin_popcountll(required & ~upToX) > slotsAfter) continue;
    outcome[depth] = x;
    if (slotsAfter == 0) {
      std::array<long long, 6> sums = here.sum;
      for (int s = 0; s < here.count; ++s) {
        const int size = here.size[static_cast<std::size_t>(s)] + 1;
        sums[static_cast<std::size_t>(size)] += index_[static_cast<std::size_t>(size)].CountAtRank(
            here.rank[static_cast<std::size_t>(s)] + step_[static_cast<std::size_t>(size - 1)][x]);
      }
      if (!visit(static_cast<const std::uint8_t*>(outcome), ProfileOfSums(sums, k))) return false;
      continue;
    }
    Level& next = levels[static_cast<std::size_t>(depth) + 1];
    next.sum = here.sum;
    next.mask = mask;
    next.count = 2 * here.count;
    for (int s = 0; s < here.count; ++s) {
      const std::size_t a = static_cast<std::size_t>(s), b = static_cast<std::size_t>(s + here.count);
      const int size = here.size[a] + 1;
      next.rank[a] = here.rank[a];
      next.size[a] = here.size[a];
      next.rank[b] = here.rank[a] + step_[static_cast<std::size_t>(size - 1)][x];
      next.size[b] = static_cast<std::uint8_t>(size);
      next.sum[static_cast<std::size_t>(size)] += index_[static_cast<std::size_t>(size)].CountAtRank(next.rank[b]);
    }
    if (!Descend(numbers, n, k, required, levels, outcome, depth + 1, i + 1, visit)) return false;
  }
  return true;
}

}  // namespace kvt
