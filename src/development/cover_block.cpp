#include "development/cover_block.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/cpu_features.h"
#include "development/subset_ranks.h"

namespace kvt {

namespace {

// Per subset size the ways to take that many of a column's five places
// (bit j: place j).
struct SubsetTables {
  const std::array<std::array<std::uint32_t, 6>, 56>& c = kSubsetRanks.c;
  std::array<std::vector<std::uint8_t>, 6> picks;
  SubsetTables() {
    for (unsigned pick = 0; pick < 32; ++pick)
      picks[static_cast<std::size_t>(std::popcount(pick))].push_back(static_cast<std::uint8_t>(pick));
  }
  // The colex rank of the numbers at the picked places of `numbers`
  // (ascending, 1..55) among the subsets of their size.
  std::uint32_t Rank(const std::array<std::uint8_t, 5>& numbers, unsigned pick) const {
    std::uint32_t r = 0;
    std::size_t i = 0;
    for (std::size_t j = 0; j < 5; ++j)
      if ((pick >> j) & 1u) r += c[numbers[j] - 1u][++i];
    return r;
  }
};
const SubsetTables kTables;

std::array<std::uint8_t, 5> NumbersOf(std::uint64_t mask) {
  std::array<std::uint8_t, 5> out{};
  for (std::size_t j = 0; j < 5 && mask != 0; ++j, mask &= mask - 1)
    out[j] = static_cast<std::uint8_t>(std::countr_zero(mask));
  return out;
}

// The pair loops of the scoring by pairs: the plain and the AVX2 builds.
struct PairKernels {
  template <class Entry>
  KVT_ALWAYS_INLINE static void Score(std::vector<Entry>& rows, std::size_t i, int shared) {
    const std::uint64_t mi = rows[i].mask;
    Long si = 0;
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      const bool near = __builtin_popcountll(mi & rows[j].mask) >= shared;
      si += near;
      rows[j].live += near;
    }
    rows[i].live += si;
  }
};

template <class Entry>
void ScorePairRow(std::vector<Entry>& rows, std::size_t i, int shared) {
  PairKernels::Score(rows, i, shared);
}
template <class Entry>
KVT_AVX2_TARGET void ScorePairRowAvx2(std::vector<Entry>& rows, std::size_t i, int shared) {
  PairKernels::Score(rows, i, shared);
}

}  // namespace

void CoverBlock::Reset(int sharedNumbers) {
  shared_ = sharedNumbers;
  rows_.clear();
  indexed_ = false;
}

void CoverBlock::Add(const ColumnNumbers& column) {
  rows_.push_back({column, ColumnMask(column), 0, 0});
  indexed_ = false;
}

bool CoverBlock::ScoreRows(const std::function<void()>& yield, const std::function<bool()>& stopped) {
  indexed_ = false;
  bool bySubsets = shared_ >= 1 && shared_ <= 4;
  std::vector<std::uint64_t> masks;
  masks.reserve(rows_.size());
  for (const Entry& e : rows_) {
    // Five different numbers 1..55, or the subsets do not describe it.
    bySubsets = bySubsets && std::popcount(e.mask) == 5 && (e.mask & 1u) == 0 && (e.mask >> 56) == 0;
    masks.push_back(e.mask);
  }
  if (bySubsets) {
    std::sort(masks.begin(), masks.end());
    bySubsets = std::adjacent_find(masks.begin(), masks.end()) == masks.end();
  }
  return bySubsets ? ScoreBySubsets(yield, stopped) : ScorePairs(yield, stopped);
}

bool CoverBlock::ScorePairs(const std::function<void()>& yield, const std::function<bool()>& stopped) {
  const std::size_t n = rows_.size();
  for (Entry& e : rows_) e.live = 1;
  const bool avx2 = ProcessorHasAvx2();
  for (std::size_t i = 0; i < n; ++i) {
    if (avx2) ScorePairRowAvx2(rows_, i, shared_);
    else ScorePairRow(rows_, i, shared_);
    if ((i + 1) % 201 == 0) {
      if (yield) yield();
      if (stopped && stopped()) return false;
    }
  }
  return true;
}

bool CoverBlock::ScoreBySubsets(const std::function<void()>& yield, const std::function<bool()>& stopped) {
  const int s = shared_;
  const std::size_t n = rows_.size();
  for (int k = s; k <= 4; ++k) {
    auto& counts = subsetCounts_[static_cast<std::size_t>(k)];
    if (counts.empty()) counts.assign(kTables.c[55][static_cast<std::size_t>(k)], 0);
  }
  const auto eachSubset = [&](std::size_t i, auto&& use) {
    const std::array<std::uint8_t, 5> numbers = NumbersOf(rows_[i].mask);
    for (int k = s; k <= 4; ++k)
      for (const std::uint8_t pick : kTables.picks[static_cast<std::size_t>(k)])
        use(k, subsetCounts_[static_cast<std::size_t>(k)][kTables.Rank(numbers, pick)]);
  };
  for (std::size_t i = 0; i < n; ++i) eachSubset(i, [](int, std::uint32_t& count) { ++count; });
  // A row j != i sharing t numbers with row i is counted C(t, k) times
  // among the k-subsets, and the sum over k = s..4 of
  // (-1)^(k-s) C(k-1, s-1) C(t, k) is 1 for t >= s and 0 below.
  bool whole = true;
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t near = 0;
    eachSubset(i, [&](int k, std::uint32_t& count) {
      const std::int64_t weight = static_cast<std::int64_t>(kTables.c[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(s - 1)]);
      near += ((k - s) % 2 == 0 ? weight : -weight) * (static_cast<std::int64_t>(count) - 1);
    });
    rows_[i].live = static_cast<Long>(1 + near);
    if ((i + 1) % 201 == 0) {
      if (yield) yield();
      if (stopped && stopped()) {
        whole = false;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) eachSubset(i, [](int, std::uint32_t& count) { count = 0; });
  if (!whole) return false;

  // The lists of rows by s-subset.
  if (listOf_.empty()) listOf_.assign(kTables.c[55][static_cast<std::size_t>(s)], -1);
  if (listOf_.size() != kTables.c[55][static_cast<std::size_t>(s)]) listOf_.assign(kTables.c[55][static_cast<std::size_t>(s)], -1);
  for (const std::uint32_t r : listedRanks_) listOf_[r] = -1;
  listedRanks_.clear();
  listStart_.clear();
  std::vector<std::uint32_t> rowLists;
  const auto& picks = kTables.picks[static_cast<std::size_t>(s)];
  rowLists.reserve(n * picks.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::array<std::uint8_t, 5> numbers = NumbersOf(rows_[i].mask);
    for (const std::uint8_t pick : picks) {
      const std::uint32_t r = kTables.Rank(numbers, pick);
      if (listOf_[r] < 0) {
        listOf_[r] = static_cast<std::int32_t>(listedRanks_.size());
        listedRanks_.push_back(r);
        listStart_.push_back(0);
      }
      const auto list = static_cast<std::uint32_t>(listOf_[r]);
      rowLists.push_back(list);
      ++listStart_[list];
    }
  }
  // Counts into starts, then the rows.
  std::uint32_t total = 0;
  for (std::uint32_t& start : listStart_) {
    const std::uint32_t count = start;
    start = total;
    total += count;
  }
  listStart_.push_back(total);
  listRows_.assign(total, 0);
  std::vector<std::uint32_t> fill(listStart_.begin(), listStart_.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t p = 0; p < picks.size(); ++p) listRows_[fill[rowLists[i * picks.size() + p]]++] = static_cast<std::uint32_t>(i);

  placeOf_.resize(n);
  gone_.assign(n, 0);
  stamp_.assign(n, 0);
  stampNow_ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    rows_[i].id = static_cast<std::uint32_t>(i);
    placeOf_[i] = static_cast<std::uint32_t>(i);
  }
  leaves_ = 1;
  while (leaves_ < n) leaves_ *= 2;
  countAt_.assign(leaves_, 0);
  winner_.assign(2 * leaves_, 0);
  for (std::size_t p = 0; p < leaves_; ++p) {
    countAt_[p] = p < n ? rows_[p].live : 0;
    winner_[leaves_ + p] = static_cast<std::uint32_t>(p);
  }
  for (std::size_t node = leaves_ - 1; node >= 1; --node) {
    const std::uint32_t l = winner_[2 * node], r = winner_[2 * node + 1];
    winner_[node] = countAt_[r] > countAt_[l] ? r : l;
  }
  indexed_ = true;
  return true;
}

void CoverBlock::SetCount(std::size_t place, Long count) {
  countAt_[place] = count;
  for (std::size_t node = (leaves_ + place) / 2; node >= 1; node /= 2) {
    const std::uint32_t l = winner_[2 * node], r = winner_[2 * node + 1];
    winner_[node] = countAt_[r] > countAt_[l] ? r : l;
  }
}

Long CoverBlock::PickBest() {
  if (rows_.empty()) return 0;
  if (indexed_) return static_cast<Long>(winner_[1]) + 1;
  // The first row with the highest count.
  std::size_t best = 0;
  for (std::size_t i = 1; i < rows_.size(); ++i)
    if (rows_[i].live > rows_[best].live) best = i;
  return static_cast<Long>(best) + 1;
}

Long CoverBlock::RemoveNear(const ColumnNumbers& column) {
  const std::uint64_t m = ColumnMask(column);
  const bool listed = std::popcount(m) == 5 && (m & 1u) == 0 && (m >> 56) == 0;
  return indexed_ && listed ? RemoveNearBySubsets(m) : RemoveNearByScan(m);
}

template <class Visit>
void CoverBlock::ForEachListedSubset(std::uint64_t mask, Visit&& visit) const {
  const std::array<std::uint8_t, 5> numbers = NumbersOf(mask);
  for (const std::uint8_t pick : kTables.picks[static_cast<std::size_t>(shared_)]) {
    const std::int32_t list = listOf_[kTables.Rank(numbers, pick)];
    if (list < 0) continue;
    for (std::uint32_t at = listStart_[static_cast<std::size_t>(list)];
         at < listStart_[static_cast<std::size_t>(list) + 1]; ++at)
      visit(listRows_[at]);
  }
}

Long CoverBlock::RemoveNearBySubsets(std::uint64_t mask) {
  // The rows that leave: those sharing an s-subset with the column.
  std::vector<std::uint32_t> leaving;
  ++stampNow_;
  ForEachListedSubset(mask, [&](std::uint32_t id) {
    if (gone_[id] || stamp_[id] == stampNow_) return;
    stamp_[id] = stampNow_;
    leaving.push_back(id);
  });
  std::size_t listed = 0;  // the list entries the rows that leave reach
  for (const std::uint32_t id : leaving) {
    gone_[id] = 1;
    rows_[placeOf_[id]].live = 0;
    SetCount(placeOf_[id], 0);
    ForEachListedSubset(rows_[placeOf_[id]].mask, [&](std::uint32_t) { ++listed; });
  }
  // Each row that stays loses one for every leaving row near it: found
  // through the lists, or, when they are long, by counting the leaving
  // rows' subsets in a table that each staying row reads.
  const int s = shared_;
  std::size_t subsetsPerRow = 0;
  for (int k = s; k <= 4; ++k) subsetsPerRow += kTables.picks[static_cast<std::size_t>(k)].size();
  if (listed <= subsetsPerRow * (rows_.size() + leaving.size())) {
    for (const std::uint32_t left : leaving) {
      ++stampNow_;
      ForEachListedSubset(rows_[placeOf_[left]].mask, [&](std::uint32_t id) {
        if (gone_[id] || stamp_[id] == stampNow_) return;
        stamp_[id] = stampNow_;
        const std::size_t place = placeOf_[id];
        SetCount(place, --rows_[place].live);
      });
    }
  } else {
    const auto eachSubset = [&](std::uint64_t m, auto&& use) {
      const std::array<std::uint8_t, 5> numbers = NumbersOf(m);
      for (int k = s; k <= 4; ++k)
        for (const std::uint8_t pick : kTables.picks[static_cast<std::size_t>(k)])
          use(k, subsetCounts_[static_cast<std::size_t>(k)][kTables.Rank(numbers, pick)]);
    };
    for (const std::uint32_t left : leaving)
      eachSubset(rows_[placeOf_[left]].mask, [](int, std::uint32_t& count) { ++count; });
    for (std::size_t place = 0; place < rows_.size(); ++place) {
      if (gone_[rows_[place].id]) continue;
      std::int64_t lost = 0;
      eachSubset(rows_[place].mask, [&](int k, std::uint32_t& count) {
        const auto weight = static_cast<std::int64_t>(kTables.c[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(s - 1)]);
        lost += ((k - s) % 2 == 0 ? weight : -weight) * static_cast<std::int64_t>(count);
      });
      if (lost != 0) SetCount(place, rows_[place].live -= static_cast<Long>(lost));
    }
    for (const std::uint32_t left : leaving)
      eachSubset(rows_[placeOf_[left]].mask, [](int, std::uint32_t& count) { count = 0; });
  }
  // The last row moves into each freed place, in the order of the places.
  std::vector<std::uint32_t> places;
  places.reserve(leaving.size());
  for (const std::uint32_t id : leaving) places.push_back(placeOf_[id]);
  std::sort(places.begin(), places.end());
  std::size_t size = rows_.size();
  for (const std::uint32_t p : places) {
    while (p < size && gone_[rows_[p].id]) {
      const std::size_t last = size - 1;
      if (last != p) {
        rows_[p] = rows_[last];
        placeOf_[rows_[p].id] = p;
        SetCount(p, rows_[p].live);
        SetCount(last, 0);
      }
      --size;
    }
  }
  rows_.resize(size);
  return static_cast<Long>(leaving.size());
}

Long CoverBlock::RemoveNearByScan(std::uint64_t m) {
  indexed_ = false;
  // The rows that leave, then the near counts of those that stay.
  removed_.clear();
  for (const Entry& e : rows_)
    if (SharedNumbers(m, e.mask) >= shared_) removed_.push_back(e.mask);
  for (Entry& e : rows_) {
    if (SharedNumbers(m, e.mask) >= shared_) continue;
    Long lost = 0;
    for (std::uint64_t r : removed_) lost += SharedNumbers(r, e.mask) >= shared_;
    e.live -= lost;
  }
  for (std::size_t i = 0; i < rows_.size();) {
    if (SharedNumbers(m, rows_[i].mask) >= shared_) {
      rows_[i] = rows_.back();
      rows_.pop_back();
    } else {
      ++i;
    }
  }
  return static_cast<Long>(removed_.size());
}

}  // namespace kvt
