#include "analysis/subset_counts.h"

#include <algorithm>

namespace kvt {

namespace {

constexpr long long kChoose[6][6] = {
    {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0},
    {1, 3, 3, 1, 0, 0}, {1, 4, 6, 4, 1, 0}, {1, 5, 10, 10, 5, 1},
};

}  // namespace

SubsetCounts::SubsetCounts() {
  for (int place = 0; place < 5; ++place)
    for (int n = 1; n <= 55; ++n)
      step_[static_cast<std::size_t>(place)][static_cast<std::size_t>(n)] = SubsetRankStep(place, n);
  Reset();
}

void SubsetCounts::Reset() {
  for (int j = 1; j <= 5; ++j) index_[static_cast<std::size_t>(j)].Reset(j);
  columns_ = 0;
}

bool SubsetCounts::Add(const ColumnNumbers& column) {
  ColumnNumbers c = column;
  std::sort(c.begin(), c.end());
  if (c[0] < 1 || c[4] > 55) return false;
  for (int i = 1; i < 5; ++i)
    if (c[static_cast<std::size_t>(i)] == c[static_cast<std::size_t>(i) - 1]) return false;
  for (int j = 1; j <= 5; ++j) index_[static_cast<std::size_t>(j)].Add(c);
  ++columns_;
  return true;
}

bool SubsetCounts::AddStoreRows(const ColumnMatrix& store, Long count, const std::atomic<bool>* stop) {
  const auto rows = store.Rows();
  const Long last = std::min<Long>(count, store.Capacity());
  for (Long r = 1; r <= last; ++r) {
    if (stop && (r & 0xFFF) == 0 && stop->load(std::memory_order_relaxed)) return false;
    if (!Add(rows[static_cast<std::size_t>(r)])) return false;
  }
  return last == count;
}

long long SubsetCounts::Holding(const std::uint8_t* ascending, int size) const {
  if (size <= 0) return columns_;
  if (size > 5) return 0;
  return index_[static_cast<std::size_t>(size)].Count(ascending);
}

HitProfile SubsetCounts::ProfileOfSums(const std::array<long long, 6>& sums, int k) {
  HitProfile p;
  for (int h = 0; h <= k; ++h) {
    long long c = 0;
    for (int j = h; j <= k; ++j) {
      const long long term = kChoose[j][h] * sums[static_cast<std::size_t>(j)];
      c += ((j - h) & 1) ? -term : term;
    }
    p.exact[static_cast<std::size_t>(h)] = c;
  }
  return p;
}

HitProfile SubsetCounts::Profile(const std::uint8_t* ascending, int k) const {
  HitProfile result;
  if (k < 1 || k > 5) {
    result.exact[0] = columns_;
    return result;
  }
  ForEachOutcome(ascending, k, k, 0, [&](const std::uint8_t*, const HitProfile& p) {
    result = p;
    return false;
  });
  return result;
}

}  // namespace kvt
