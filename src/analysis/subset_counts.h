// The subset-count kernel of the win analyses: for every set T of 1 to 5
// numbers, g(T) = how many columns hold T. From it the exact hit profile of
// any outcome S of k numbers follows without scanning the columns: with G_j
// the sum of g over the j-subsets of S (G_0 the column count), the columns
// with exactly h hits are c_h = sum over j = h..k of (-1)^(j-h) C(j, h) G_j.
// A whole analysis costs columns plus outcomes x 2^k, never columns x
// outcomes.
//
// A large set of columns is counted over the workers: each column adds one
// to the count of its own five numbers, and the counts of the smaller sets
// follow from those of the sets one larger (a column holding T holds 5 - |T|
// of the sets one larger over T), a pass that reads the table in order.
// Counts are sums, so the result never depends on how the work was shared.
//
// Used by the win distribution, the wins chart, the comparison with the
// archive, the column viewer and the column comparison of the set
// operations:
//   SubsetCounts counts;
//   counts.Build(columns, threads, &stop, &indexed)  -> every column at once;
//   counts.Add(column)                               -> one more column;
//   counts.Profile(ascendingNumbers, k)              -> exact hits of one outcome;
//   counts.ForEachOutcome(numbers, n, k, requiredMask, visit)
//                                                    -> every k-subset of a list, in order;
//   counts.ForEachOutcomeShared(..., threads, locals, visit)
//                                                    -> the same over the workers.
// The counts of the current system's columns are kept between analyses
// (CountsOfColumns, below).
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "core/worker_pool.h"

namespace kvt {

// exact[h]: the columns with exactly h hits, h = 0..k (0 above k).
struct HitProfile {
  std::array<long long, 6> exact{};
};

// From the sums G_j to the columns with exactly h hits: c[k][h][j] =
// (-1)^(j-h) C(j, h) for h <= j <= k, else 0.
struct HitSigns {
  long long c[6][6][6] = {};
  constexpr HitSigns() {
    long long choose[6][6] = {};
    for (int j = 0; j < 6; ++j) {
      choose[j][0] = 1;
      for (int h = 1; h <= j; ++h) choose[j][h] = choose[j - 1][h - 1] + (h <= j - 1 ? choose[j - 1][h] : 0);
    }
    for (int k = 0; k < 6; ++k)
      for (int h = 0; h <= k; ++h)
        for (int j = h; j <= k; ++j) c[k][h][j] = ((j - h) & 1 ? -1 : 1) * choose[j][h];
  }
};
inline constexpr HitSigns kHitSigns{};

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
  // Counts exactly `columns` (what was counted before goes) on the calling
  // thread and up to threads - 1 of the pool; `indexed`, when given, grows
  // by the columns counted as they are. False when a column is damaged (the
  // counts then incomplete) or `stop` was set meanwhile.
  bool Build(std::span<const ColumnNumbers> columns, int threads, const std::atomic<bool>* stop = nullptr,
             std::atomic<long long>* indexed = nullptr);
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

  // The same outcomes on the calling thread and up to threads - 1 of the
  // pool, in no fixed order: each thread visits into its own `Local`
  // (visit(Local&, const std::uint8_t* outcome, const HitProfile&), false
  // to stop every thread). `locals` is made one a thread, each a Local{};
  // what the caller merges from them must not depend on which thread took
  // which outcome (sums, least and greatest values). Returns false when a
  // visit stopped it.
  template <class Local, class Visit>
  bool ForEachOutcomeShared(const std::uint8_t* numbers, int n, int k, std::uint64_t required, int threads,
                            std::vector<Local>& locals, Visit&& visit) const;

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

  // The shared walk chooses the numbers from the largest down, so that the
  // last choice, the smallest number, moves every rank it reads by one: the
  // tables are read in order. A subset U of the numbers chosen so far gets
  // its rank once the numbers below it in the subset are known; part[o]
  // holds U's share of the rank when o numbers of the subset lie below U.
  struct TopLevel {
    int count = 0;  // 2^depth subsets
    std::array<std::uint8_t, 16> size{};
    std::array<std::array<std::uint32_t, 6>, 16> part{};
    std::array<long long, 6> sum{};  // G_j over the subsets complete so far
    std::uint64_t mask = 0;
  };
  // `to` = `from` with the number y chosen below every number of `from`;
  // `offsets` of part[] are kept.
  void Push(const TopLevel& from, TopLevel& to, int y, int offsets) const;
  template <class Local, class Visit>
  bool DescendFromTop(const std::uint8_t* numbers, int k, std::uint64_t required, std::array<TopLevel, 5>& levels,
                      std::uint8_t* outcome, int depth, int below, Local& local, Visit& visit,
                      const std::atomic<bool>& halt) const;
  static HitProfile ProfileOfSums(const std::array<long long, 6>& sums, int k) {
    HitProfile p;
    const auto& signs = kHitSigns.c[static_cast<std::size_t>(k)];
    for (std::size_t h = 0; h < 6; ++h) {
      long long c = 0;
      for (std::size_t j = 0; j < 6; ++j) c += signs[h][j] * sums[j];
      p.exact[h] = c;
    }
    return p;
  }
  std::uint32_t CountAtRank(int size, std::uint32_t rank) const {
    return counts_[static_cast<std::size_t>(size)][rank];
  }
  // The counts of the smaller sets from those of the sets of five.
  void CountSmallerSets(int threads);

  std::array<std::vector<std::uint32_t>, 6> counts_;  // [j][rank]: the j-subsets, j = 1..5
  std::array<std::array<std::uint32_t, 56>, 6> step_{};  // step_[p][n] = C(n - 1, p + 1)
  long long columns_ = 0;
};

// The counts of `columns`: the kept ones when `kept` holds those of the same
// columns, else built over the workers (`indexed` grows with the columns
// counted) and kept in `kept` for the next analysis (when given). Null when
// `stop` was set or a column is damaged (`damaged` then set).
std::shared_ptr<const SubsetCounts> CountsOfColumns(KeptSubsetCounts* kept, std::span<const ColumnNumbers> columns,
                                                    const std::atomic<bool>& stop,
                                                    std::atomic<long long>* indexed = nullptr,
                                                    bool* damaged = nullptr);
// The same for rows 1..count of the store (rows past its capacity damaged).
std::shared_ptr<const SubsetCounts> CountsOfStoreRows(KeptSubsetCounts* kept, const ColumnMatrix& store, Long count,
                                                      const std::atomic<bool>& stop,
                                                      std::atomic<long long>* indexed = nullptr,
                                                      bool* damaged = nullptr);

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
        sums[static_cast<std::size_t>(size)] +=
            CountAtRank(size, here.rank[static_cast<std::size_t>(s)] + step_[static_cast<std::size_t>(size - 1)][x]);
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
      next.sum[static_cast<std::size_t>(size)] += CountAtRank(size, next.rank[b]);
    }
    if (!Descend(numbers, n, k, required, levels, outcome, depth + 1, i + 1, visit)) return false;
  }
  return true;
}

template <class Local, class Visit>
bool SubsetCounts::ForEachOutcomeShared(const std::uint8_t* numbers, int n, int k, std::uint64_t required,
                                        int threads, std::vector<Local>& locals, Visit&& visit) const {
  if (threads < 1 || WorkerPool::OnPoolThread()) threads = 1;
  locals.assign(static_cast<std::size_t>(threads), Local{});
  if (k < 1 || k > 5 || n < k) return true;
  // The work in pieces by the largest one or two numbers, the biggest
  // pieces first.
  struct Piece {
    int top = -1, next = -1;
    long long outcomes = 0;
  };
  std::vector<Piece> pieces;
  const int split = std::min(2, k - 1);
  if (split == 0) pieces.push_back({});
  for (int i0 = n - 1; split >= 1 && i0 >= k - 1; --i0) {
    if (split == 1) pieces.push_back({i0, -1, i0});
    else
      for (int i1 = i0 - 1; i1 >= k - 2; --i1) pieces.push_back({i0, i1, static_cast<long long>(i1) * i1});
  }
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.outcomes > b.outcomes; });
  std::atomic<std::size_t> next{0};
  std::atomic<bool> halt{false};
  const auto work = [&](Local& local) {
    std::array<TopLevel, 5> levels;
    std::uint8_t outcome[5] = {};
    for (std::size_t p; !halt.load(std::memory_order_relaxed) && (p = next.fetch_add(1)) < pieces.size();) {
      levels[0] = TopLevel{};
      levels[0].count = 1;
      levels[0].sum[0] = columns_;
      int depth = 0, below = n;
      bool fits = true;
      for (const int at : {pieces[p].top, pieces[p].next}) {
        if (at < 0 || depth >= split) break;
        const std::uint8_t y = numbers[at];
        const std::uint64_t mask = levels[static_cast<std::size_t>(depth)].mask | (1ull << y);
        const std::uint64_t above = y >= 63 ? 0 : ~((2ull << y) - 1);
        if ((required & above & ~mask) != 0 || __builtin_popcountll(required & ((1ull << y) - 1)) > k - depth - 1) {
          fits = false;
          break;
        }
        Push(levels[static_cast<std::size_t>(depth)], levels[static_cast<std::size_t>(depth) + 1], y, k - depth - 1);
        outcome[k - 1 - depth] = y;
        ++depth;
        below = at;
      }
      if (fits && !DescendFromTop(numbers, k, required, levels, outcome, depth, below, local, visit, halt))
        halt.store(true);
    }
  };
  if (threads == 1 || pieces.size() == 1) {
    work(locals[0]);
  } else {
    const int helpers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads - 1), pieces.size() - 1));
    WorkerPool::Shared().Share(helpers, [&](int w) { work(locals[static_cast<std::size_t>(w) + 1]); },
                               [&] { work(locals[0]); });
  }
  return !halt.load();
}

template <class Local, class Visit>
bool SubsetCounts::DescendFromTop(const std::uint8_t* numbers, int k, std::uint64_t required,
                                  std::array<TopLevel, 5>& levels, std::uint8_t* outcome, int depth, int below,
                                  Local& local, Visit& visit, const std::atomic<bool>& halt) const {
  const TopLevel& here = levels[static_cast<std::size_t>(depth)];
  if (depth == k - 1) {
    // The smallest number: every subset holding it is complete.
    if (halt.load(std::memory_order_relaxed)) return true;
    const std::uint64_t need = required & ~here.mask;
    if (__builtin_popcountll(need) > 1) return true;
    const std::uint32_t* table[16];
    std::uint8_t size[16];
    for (int s = 0; s < here.count; ++s) {
      const std::size_t at = static_cast<std::size_t>(s);
      size[at] = static_cast<std::uint8_t>(here.size[at] + 1);
      table[at] = counts_[size[at]].data() + here.part[at][1];  // [a - 1]: a adds C(a - 1, 1)
    }
    for (int i = 0; i < below; ++i) {
      const std::uint8_t a = numbers[i];
      if (need != 0 && need != (1ull << a)) continue;
      std::array<long long, 6> sums = here.sum;
      for (int s = 0; s < here.count; ++s) sums[size[s]] += table[s][a - 1];
      outcome[0] = a;
      if (!visit(local, static_cast<const std::uint8_t*>(outcome), ProfileOfSums(sums, k))) return false;
    }
    return true;
  }
  const int slotsAfter = k - depth - 1;
  for (int i = below - 1; i >= slotsAfter; --i) {
    const std::uint8_t y = numbers[i];
    const std::uint64_t mask = here.mask | (1ull << y);
    // A required number above y that the outcome lacks: so do all smaller y.
    const std::uint64_t above = y >= 63 ? 0 : ~((2ull << y) - 1);
    if (required & above & ~mask) break;
    if (__builtin_popcountll(required & ((1ull << y) - 1)) > slotsAfter) continue;
    Push(here, levels[static_cast<std::size_t>(depth) + 1], y, slotsAfter);
    outcome[k - 1 - depth] = y;
    if (!DescendFromTop(numbers, k, required, levels, outcome, depth + 1, i, local, visit, halt)) return false;
  }
  return true;
}


}  // namespace kvt
