/*
 * Answers overlap questions by turning k-number subsets into ranks that index flat tables.
 * RankTables supplies the ranks and the position patterns; SubsetCountIndex counts columns per
 * rank, RecentColumnsIndex puts a sliding window on top of it, FirstRowIndex remembers the first
 * row per rank, and StoreRowsBySubset lists the rows per rank. Adding and asking must rank a
 * subset alike, so the numbers have to be ascending and within 1..55. Reset or Build fixes k and
 * sizes the tables before other calls.
 */
#include "development/overlap_index.h"

#include <algorithm>
#include <array>

#include "development/subset_ranks.h"

namespace kvt {

namespace {

// The rank is the sum of the contributions, so {1,2,3} gives 0 + 0 + 0 = 0, {1,2,4} gives 0 + 0 +
// 1 = 1 and {2,3,4} gives 1 + 1 + 1 = 3. Ranks are dense from 0, which lets them index arrays
// directly.
struct RankTables {
  // contribution[i][n] = C(n - 1, i + 1): number n at place i of the subset.
  std::array<std::array<std::uint32_t, 56>, 5> contribution{};
  std::array<std::uint32_t, 6> count{};
  std::array<PositionSubsets, 6> subsets{};
  RankTables() {
    std::uint64_t c[56][6] = {};
    for (int n = 0; n < 56; ++n) {
      c[n][0] = 1;
      for (int k = 1; k <= 5 && k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
    for (int i = 0; i < 5; ++i)
      for (int n = 1; n <= 55; ++n) contribution[i][n] = static_cast<std::uint32_t>(c[n - 1][i + 1]);
    for (int k = 0; k <= 5; ++k) count[k] = static_cast<std::uint32_t>(c[55][k]);
    for (int k = 1; k <= 5; ++k) {
      PositionSubsets& s = subsets[k];
      // Combinations of 0..4 in lexicographic order.
      int idx[5];
      for (int i = 0; i < k; ++i) idx[i] = i;
      for (;;) {
        for (int i = 0; i < k; ++i) s.positions[s.count][i] = static_cast<std::uint8_t>(idx[i]);
        ++s.count;
        // Finds the rightmost place that can still grow, raises it and restarts the places after
        // it. For k = 3, {0,1,4} has its last place at the maximum, so place 1 becomes 2 and the
        // next combination is {0,2,3}.
        int i = k - 1;
        while (i >= 0 && idx[i] == 5 - k + i) --i;
        if (i < 0) break;
        ++idx[i];
        for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
      }
    }
  }
};

// Built on first use; C++ makes that initialization safe between threads, and the tables are only
// read afterwards.
const RankTables& Tables() {
  static const RankTables t;
  return t;
}

// Only the upper end is clamped: 0 and negative values pass through and select the case where any
// column counts as sharing.
int ClampK(int k) { return std::min(k, 5); }

}  // namespace

std::uint32_t SubsetRank(const std::uint8_t* ascending, int k) {
  const RankTables& t = Tables();
  std::uint32_t r = 0;
  for (int i = 0; i < k; ++i) r += t.contribution[static_cast<std::size_t>(i)][ascending[i]];
  return r;
}

std::uint32_t SubsetRankCount(int k) { return Tables().count[static_cast<std::size_t>(k)]; }

std::uint32_t SubsetRankStep(int place, int n) {
  return Tables().contribution[static_cast<std::size_t>(place)][static_cast<std::size_t>(n)];
}

const PositionSubsets& SubsetsOfFive(int k) { return Tables().subsets[static_cast<std::size_t>(k)]; }

// --- SubsetCountIndex ---

void SubsetCountIndex::Reset(int k) {
  k_ = ClampK(k);
  columns_ = 0;
  counts_.assign(k_ > 0 ? SubsetRankCount(k_) : 0, 0);
  // One bit per rank, rounded up to whole words: 1485 pairs need 24 words.
  held_.assign((counts_.size() + 63) / 64, 0);
}

void SubsetCountIndex::Clear() {
  std::fill(counts_.begin(), counts_.end(), 0u);
  std::fill(held_.begin(), held_.end(), 0u);
  columns_ = 0;
}

// The bit in held_ must follow the count: it falls only when the last column holding the subset
// leaves. With {1,2,3,4,5} and {1,2,3,4,6} indexed, removing the first leaves 1-2-3-4 at count 1,
// still held. A delta of -1 works through unsigned wraparound, so a column may be removed only if
// it was added before; otherwise a count of 0 would wrap to a huge value.
void SubsetCountIndex::Change(const ColumnNumbers& column, int delta) {
  columns_ += delta;
  if (k_ <= 0) return;
  if (k_ == 4) {
    std::uint32_t ranks[5];
    // These ranks must agree with SubsetRank, since AddRow and SharesWithSubset reach the same
    // tables through it.
    FourSubsetRanks(column.data(), ranks);
    for (const std::uint32_t rank : ranks) {
      const std::uint32_t count = counts_[rank] += static_cast<std::uint32_t>(delta);
      const std::uint64_t bit = std::uint64_t{1} << (rank % 64);
      held_[rank / 64] = count != 0 ? held_[rank / 64] | bit : held_[rank / 64] & ~bit;
    }
    return;
  }
  const PositionSubsets& subsets = SubsetsOfFive(k_);
  for (int t = 0; t < subsets.count; ++t) {
    std::uint8_t numbers[5];
    for (int i = 0; i < k_; ++i) numbers[i] = column[subsets.positions[t][i]];
    const std::uint32_t rank = SubsetRank(numbers, k_);
    const std::uint32_t count = counts_[rank] += static_cast<std::uint32_t>(delta);
    const std::uint64_t bit = std::uint64_t{1} << (rank % 64);
    held_[rank / 64] = count != 0 ? held_[rank / 64] | bit : held_[rank / 64] & ~bit;
  }
}

void SubsetCountIndex::AddRow(const std::uint8_t* ascending, int size) {
  ++columns_;
  // A row shorter than k has no k-subset; it counts in columns_ but can never be found.
  if (k_ <= 0 || k_ > size) return;
  int idx[5];
  for (int i = 0; i < k_; ++i) idx[i] = i;
  for (;;) {
    std::uint8_t numbers[5];
    for (int i = 0; i < k_; ++i) numbers[i] = ascending[idx[i]];
    const std::uint32_t rank = SubsetRank(numbers, k_);
    ++counts_[rank];
    held_[rank / 64] |= std::uint64_t{1} << (rank % 64);
    int i = k_ - 1;
    while (i >= 0 && idx[i] == size - k_ + i) --i;
    if (i < 0) return;
    ++idx[i];
    for (int j = i + 1; j < k_; ++j) idx[j] = idx[j - 1] + 1;
  }
}

bool SubsetCountIndex::SharesWith(const ColumnNumbers& column) const {
  if (k_ <= 0) return columns_ > 0;
  if (k_ == 4) {
    std::uint32_t ranks[5];
    FourSubsetRanks(column.data(), ranks);
    return Held(ranks[0]) || Held(ranks[1]) || Held(ranks[2]) || Held(ranks[3]) || Held(ranks[4]);
  }
  const PositionSubsets& subsets = SubsetsOfFive(k_);
  for (int t = 0; t < subsets.count; ++t) {
    std::uint8_t numbers[5];
    for (int i = 0; i < k_; ++i) numbers[i] = column[subsets.positions[t][i]];
    if (Held(SubsetRank(numbers, k_))) return true;
  }
  return false;
}

bool SubsetCountIndex::SharesWithSubset(const std::uint8_t* ascending, int size) const {
  if (k_ <= 0) return columns_ > 0;
  if (k_ > size) return false;
  // The k-subsets of `size` numbers: walk the index combinations.
  int idx[5];
  for (int i = 0; i < k_; ++i) idx[i] = i;
  for (;;) {
    std::uint8_t numbers[5];
    for (int i = 0; i < k_; ++i) numbers[i] = ascending[idx[i]];
    if (Held(SubsetRank(numbers, k_))) return true;
    int i = k_ - 1;
    while (i >= 0 && idx[i] == size - k_ + i) --i;
    if (i < 0) return false;
    ++idx[i];
    for (int j = i + 1; j < k_; ++j) idx[j] = idx[j - 1] + 1;
  }
}

// --- RecentColumnsIndex ---

void RecentColumnsIndex::Reset(int k, std::size_t size) {
  index_.Reset(k);
  size_ = size;
  ring_.clear();
  ring_.reserve(size);
  next_ = 0;
}

void RecentColumnsIndex::Add(const ColumnNumbers& column) {
  // A window of 0 holds nothing, and the modulo below must not see a size of 0.
  if (size_ == 0) return;
  if (ring_.size() < size_) {
    ring_.push_back(column);
  } else {
    // The ring turns over: the oldest column leaves.
    index_.Remove(ring_[next_]);
    // The old column had to leave the index before its slot is overwritten. With size 3, the
    // fourth column replaces slot 0 and next_ becomes 1, where the oldest remaining column sits.
    ring_[next_] = column;
    next_ = (next_ + 1) % size_;
  }
  index_.Add(column);
}

// --- FirstRowIndex ---

void FirstRowIndex::Reset(int k) {
  // first_ may keep rows of an earlier run and a larger size than needed; clearing held_ is what
  // makes those entries invisible.
  k_ = ClampK(k);
  firstRow_ = 0;
  const std::size_t ranks = k_ > 0 ? SubsetRankCount(k_) : 0;
  held_.assign((ranks + 63) / 64, 0);
  // Left as it is: an entry is read only once its bit says it was written.
  if (firstSize_ < ranks) {
    first_ = std::make_unique_for_overwrite<Long[]>(ranks);
    firstSize_ = ranks;
  }
}

void FirstRowIndex::Add(Long row, const ColumnNumbers& column) {
  if (firstRow_ == 0) firstRow_ = row;
  if (k_ <= 0) return;
  const auto add = [&](std::uint32_t rank) {
    std::uint64_t& word = held_[rank / 64];
    const std::uint64_t bit = std::uint64_t{1} << (rank % 64);
    // Rows come in increasing order, so the first one to set the bit is the least and later ones
    // must not replace it.
    if (word & bit) return;
    word |= bit;
    first_[rank] = row;
  };
  if (k_ == 5) {
    add(SubsetRank(column.data(), 5));
    return;
  }
  if (k_ == 4) {
    std::uint32_t ranks[5];
    FourSubsetRanks(column.data(), ranks);
    for (const std::uint32_t rank : ranks) add(rank);
    return;
  }
  const PositionSubsets& subsets = SubsetsOfFive(k_);
  for (int t = 0; t < subsets.count; ++t) {
    std::uint8_t numbers[5];
    for (int i = 0; i < k_; ++i) numbers[i] = column[subsets.positions[t][i]];
    add(SubsetRank(numbers, k_));
  }
}

Long FirstRowIndex::FirstSharing(const ColumnNumbers& column) const {
  if (k_ <= 0) return firstRow_;
  // 0 doubles as "none", which is why rows are numbered from 1.
  Long best = 0;
  const auto look = [&](std::uint32_t rank) {
    if (!Held(rank)) return;
    const Long f = first_[rank];
    if (best == 0 || f < best) best = f;
  };
  if (k_ == 5) {
    look(SubsetRank(column.data(), 5));
    return best;
  }
  if (k_ == 4) {
    std::uint32_t ranks[5];
    FourSubsetRanks(column.data(), ranks);
    for (const std::uint32_t rank : ranks) look(rank);
    return best;
  }
  const PositionSubsets& subsets = SubsetsOfFive(k_);
  for (int t = 0; t < subsets.count; ++t) {
    std::uint8_t numbers[5];
    for (int i = 0; i < k_; ++i) numbers[i] = column[subsets.positions[t][i]];
    look(SubsetRank(numbers, k_));
  }
  return best;
}

// --- StoreRowsBySubset ---

void StoreRowsBySubset::Build(const ColumnMatrix& store, Long n, int k) {
  k_ = ClampK(k);
  n_ = n;
  start_.clear();
  end_.clear();
  rows_.clear();
  if (k_ <= 0) return;
  const std::uint32_t ranks = SubsetRankCount(k_);
  const PositionSubsets& subsets = SubsetsOfFive(k_);
  // A counting sort: the first pass counts entries per rank one slot further on, the running sum
  // turns counts into starts, and the second pass fills rows_. Counts of 2, 0 and 3 give starts 0,
  // 2, 2 and ends 2, 2, 5. Both passes must see the same rows, or the second would write outside
  // its groups.
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(ranks) + 1, 0);
  const auto rows = store.Rows();
  auto forEach = [&](auto&& f) {
    for (Long r = 1; r <= n; ++r) {
      const ColumnNumbers& c = rows[static_cast<std::size_t>(r)];
      if (c[0] == 0) continue;
      for (int t = 0; t < subsets.count; ++t) {
        std::uint8_t numbers[5];
        for (int i = 0; i < k_; ++i) numbers[i] = c[subsets.positions[t][i]];
        f(SubsetRank(numbers, k_), r);
      }
    }
  };
  forEach([&](std::uint32_t rank, Long) { ++counts[rank + 1]; });
  for (std::uint32_t i = 1; i <= ranks; ++i) counts[i] += counts[i - 1];
  rows_.resize(counts[ranks]);
  start_.assign(counts.begin(), counts.end() - 1);
  end_ = start_;
  // end_ serves as the write cursor and finishes at the true end of its group. Walking r upwards
  // leaves the rows of a group ascending, which the cursor in TakeSharing relies on.
  forEach([&](std::uint32_t rank, Long r) { rows_[end_[rank]++] = static_cast<std::uint32_t>(r); });
}

}  // namespace kvt
