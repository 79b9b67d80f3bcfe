#include "analysis/subset_counts.h"

#include <algorithm>
#include <mutex>

#include "development/overlap_index.h"
#include "development/subset_ranks.h"

namespace kvt {

namespace {

// kC.c[n][j] = C(n, j) for n = 0..55, j = 0..5.
constexpr const SubsetRanks& kC = kSubsetRanks;

// The column's numbers ascending; false when they are not five different
// numbers 1..55.
inline bool Ascending(const ColumnNumbers& column, std::uint8_t* out) {
  for (int i = 0; i < 5; ++i) out[i] = column[static_cast<std::size_t>(i)];
  if (!(out[0] < out[1] && out[1] < out[2] && out[2] < out[3] && out[3] < out[4])) std::sort(out, out + 5);
  if (out[0] < 1 || out[4] > 55) return false;
  for (int i = 1; i < 5; ++i)
    if (out[i] == out[i - 1]) return false;
  return true;
}

inline std::uint32_t RankOfFive(const std::uint8_t* a) {
  return kC.c[a[0] - 1][1] + kC.c[a[1] - 1][2] + kC.c[a[2] - 1][3] + kC.c[a[3] - 1][4] + kC.c[a[4] - 1][5];
}

// Below this many columns each column updates its 31 counts itself; above,
// the pass over the tables pays.
constexpr std::size_t kColumnsCountedOneByOne = 20000;
constexpr std::size_t kColumnsPerChunk = 1 << 15;
constexpr int kPrefetchBatch = 16;

}  // namespace

SubsetCounts::SubsetCounts() {
  for (int place = 0; place < 5; ++place)
    for (int n = 1; n <= 55; ++n)
      step_[static_cast<std::size_t>(place)][static_cast<std::size_t>(n)] = kC.c[n - 1][place + 1];
  for (int j = 1; j <= 5; ++j) counts_[static_cast<std::size_t>(j)].assign(kC.c[55][j], 0);
}

void SubsetCounts::Reset() {
  for (int j = 1; j <= 5; ++j) {
    auto& table = counts_[static_cast<std::size_t>(j)];
    std::fill(table.begin(), table.end(), 0u);
  }
  columns_ = 0;
}

bool SubsetCounts::Add(const ColumnNumbers& column) {
  std::uint8_t c[5];
  if (!Ascending(column, c)) return false;
  for (unsigned pick = 1; pick < 32; ++pick) {
    std::uint32_t rank = 0;
    int place = 0;
    for (int i = 0; i < 5; ++i)
      if ((pick >> i) & 1u) {
        rank += kC.c[c[i] - 1][place + 1];
        ++place;
      }
    ++counts_[static_cast<std::size_t>(place)][rank];
  }
  ++columns_;
  return true;
}

bool SubsetCounts::AddStoreRows(const ColumnMatrix& store, Long count, const std::atomic<bool>* stop) {
  const auto rows = store.Rows();
  const Long last = std::min<Long>(count, store.Capacity());
  if (columns_ == 0 && last >= 1)
    return Build(rows.subspan(1, static_cast<std::size_t>(last)), EngineThreadCount(), stop) && last == count;
  for (Long r = 1; r <= last; ++r) {
    if (stop && (r & 0xFFF) == 0 && stop->load(std::memory_order_relaxed)) return false;
    if (!Add(rows[static_cast<std::size_t>(r)])) return false;
  }
  return last == count;
}

bool SubsetCounts::Build(std::span<const ColumnNumbers> columns, int threads, const std::atomic<bool>* stop,
                         std::atomic<long long>* indexed) {
  Reset();
  if (columns.size() < kColumnsCountedOneByOne) {
    std::size_t done = 0;
    for (const ColumnNumbers& c : columns) {
      if (!Add(c)) return false;
      if ((++done & 0xFFF) == 0) {
        if (indexed) indexed->fetch_add(0x1000, std::memory_order_relaxed);
        if (stop && stop->load(std::memory_order_relaxed)) return false;
      }
    }
    if (indexed) indexed->fetch_add(static_cast<long long>(done & 0xFFF), std::memory_order_relaxed);
    return true;
  }
  // Each column adds one to the count of its five numbers; chunks of rows
  // go to the threads, the counts added atomically (a sum: the same however
  // the chunks fell).
  std::uint32_t* fives = counts_[5].data();
  std::atomic<bool> damaged{false};
  const std::size_t chunks = (columns.size() + kColumnsPerChunk - 1) / kColumnsPerChunk;
  ShareChunks(threads, chunks, [&](std::size_t chunk) {
    if (damaged.load(std::memory_order_relaxed) || (stop && stop->load(std::memory_order_relaxed))) return;
    const std::size_t from = chunk * kColumnsPerChunk, to = std::min(columns.size(), from + kColumnsPerChunk);
    std::uint32_t ranks[kPrefetchBatch];
    for (std::size_t i = from; i < to; i += kPrefetchBatch) {
      const int m = static_cast<int>(std::min<std::size_t>(kPrefetchBatch, to - i));
      for (int j = 0; j < m; ++j) {
        std::uint8_t c[5];
        if (!Ascending(columns[i + static_cast<std::size_t>(j)], c)) {
          damaged.store(true);
          return;
        }
        ranks[j] = RankOfFive(c);
        __builtin_prefetch(fives + ranks[j], 1);
      }
      for (int j = 0; j < m; ++j) __atomic_fetch_add(fives + ranks[j], 1u, __ATOMIC_RELAXED);
    }
    if (indexed) indexed->fetch_add(static_cast<long long>(to - from), std::memory_order_relaxed);
  });
  if (damaged.load() || (stop && stop->load())) return false;
  columns_ = static_cast<long long>(columns.size());
  CountSmallerSets(threads);
  return true;
}

void SubsetCounts::CountSmallerSets(int threads) {
  // The sets of four by their largest number m, each task writing the
  // counts of its own m only: the sets of five whose largest is m give
  // those of their four-subsets holding m, the sets of five made of a set
  // of four with largest m and a larger fifth number give that set's.
  std::uint32_t* four = counts_[4].data();
  const std::uint32_t* five = counts_[5].data();
  ShareChunks(threads, 52, [&](std::size_t task) {
    const int m = 55 - static_cast<int>(task);
    const std::uint32_t lo = kC.c[m - 1][4], hi = kC.c[m][4];
    for (int e = m + 1; e <= 55; ++e) {
      const std::uint32_t* from = five + kC.c[e - 1][5];
      for (std::uint32_t r = lo; r < hi; ++r) four[r] += from[r];
    }
    const int e = m;
    const std::uint32_t e5 = kC.c[e - 1][5], e4 = kC.c[e - 1][4];
    for (int d = 4; d < e; ++d) {
      const std::uint32_t d4 = kC.c[d - 1][4], d3 = kC.c[d - 1][3];
      for (int c = 3; c < d; ++c) {
        const std::uint32_t c3 = kC.c[c - 1][3], c2 = kC.c[c - 1][2];
        for (int b = 2; b < c; ++b) {
          const std::uint32_t b2 = kC.c[b - 1][2];
          const std::uint32_t* sets = five + e5 + d4 + c3 + b2;  // [a - 1]: {a, b, c, d, e}
          std::uint32_t* withoutB = four + e4 + d3 + c2;        // {a, c, d, e}
          std::uint32_t* withoutC = four + e4 + d3 + b2;        // {a, b, d, e}
          std::uint32_t* withoutD = four + e4 + c3 + b2;        // {a, b, c, e}
          std::uint32_t sum = 0;
          for (int a = 0; a < b - 1; ++a) {
            const std::uint32_t v = sets[a];
            sum += v;
            withoutB[a] += v;
            withoutC[a] += v;
            withoutD[a] += v;
          }
          four[e4 + d3 + c2 + static_cast<std::uint32_t>(b - 1)] += sum;  // {b, c, d, e}
        }
      }
    }
  });
  // The smaller tables, from each set one larger: every column holding a
  // set T of j numbers holds 5 - j of the sets of j + 1 over T.
  for (int j = 3; j >= 1; --j) {
    const std::vector<std::uint32_t>& larger = counts_[static_cast<std::size_t>(j) + 1];
    std::vector<std::uint32_t>& table = counts_[static_cast<std::size_t>(j)];
    int set[5];
    for (int i = 0; i <= j; ++i) set[i] = i + 1;
    for (std::uint32_t rank = 0; rank < larger.size(); ++rank) {
      if (const std::uint32_t v = larger[rank]) {
        for (int drop = 0; drop <= j; ++drop) {
          std::uint32_t r = 0;
          for (int i = 0, place = 0; i <= j; ++i)
            if (i != drop) r += kC.c[set[i] - 1][++place];
          table[r] += v;
        }
      }
      // The next set in colex order.
      int i = 0;
      while (i < j && set[i] + 1 == set[i + 1]) ++i;
      ++set[i];
      for (int l = 0; l < i; ++l) set[l] = l + 1;
    }
    for (std::uint32_t& v : table) v /= static_cast<std::uint32_t>(5 - j);
  }
}

long long SubsetCounts::Holding(const std::uint8_t* ascending, int size) const {
  if (size <= 0) return columns_;
  if (size > 5) return 0;
  return CountAtRank(size, SubsetRank(ascending, size));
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

namespace {

// A fingerprint of the columns' bytes, in pieces over the workers, the
// pieces' prints folded in order.
std::uint64_t FingerprintOf(std::span<const ColumnNumbers> columns, int threads) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(columns.data());
  const std::size_t size = columns.size() * sizeof(ColumnNumbers);
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  const std::size_t pieces = (size + kPiece - 1) / kPiece;
  std::vector<std::uint64_t> prints(pieces, 0);
  const auto mix = [](std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
  };
  ShareChunks(threads, pieces, [&](std::size_t p) {
    const std::size_t from = p * kPiece, to = std::min(size, from + kPiece);
    std::uint64_t lane[4] = {p + 1, 0x9e3779b97f4a7c15ULL, 0xbf58476d1ce4e5b9ULL, 0x94d049bb133111ebULL};
    std::size_t at = from;
    for (; at + 32 <= to; at += 32)
      for (int l = 0; l < 4; ++l) {
        std::uint64_t w;
        __builtin_memcpy(&w, bytes + at + 8 * static_cast<std::size_t>(l), 8);
        lane[l] = (lane[l] ^ w) * 0x9e3779b97f4a7c15ULL;
        lane[l] ^= lane[l] >> 29;
      }
    std::uint64_t tail = 0;
    for (; at < to; ++at) tail = (tail << 8 | bytes[at]) * 0x100000001b3ULL;
    prints[p] = mix(lane[0] ^ mix(lane[1] ^ mix(lane[2] ^ mix(lane[3] ^ tail))));
  });
  std::uint64_t h = mix(size);
  for (const std::uint64_t print : prints) h = mix(h ^ print);
  return h;
}

}  // namespace

std::shared_ptr<const SubsetCounts> CountsOfColumns(KeptSubsetCounts* kept, std::span<const ColumnNumbers> columns,
                                                    const std::atomic<bool>& stop, std::atomic<long long>* indexed,
                                                    bool* damaged) {
  if (damaged) *damaged = false;
  const int threads = EngineThreadCount();
  std::unique_lock<std::mutex> lock;
  std::uint64_t print = 0;
  if (kept) {
    lock = std::unique_lock<std::mutex>(kept->mutex);
    print = FingerprintOf(columns, threads);
    if (kept->counts && kept->columns == static_cast<long long>(columns.size()) && kept->fingerprint == print) {
      if (indexed) indexed->fetch_add(static_cast<long long>(columns.size()), std::memory_order_relaxed);
      return kept->counts;
    }
    kept->counts.reset();  // its memory goes before the new table's comes
  }
  auto counts = std::make_shared<SubsetCounts>();
  if (!counts->Build(columns, threads, &stop, indexed)) {
    if (damaged && !stop.load()) *damaged = true;
    return nullptr;
  }
  if (kept) {
    kept->counts = counts;
    kept->columns = static_cast<long long>(columns.size());
    kept->fingerprint = print;
  }
  return counts;
}

std::shared_ptr<const SubsetCounts> CountsOfStoreRows(KeptSubsetCounts* kept, const ColumnMatrix& store, Long count,
                                                      const std::atomic<bool>& stop, std::atomic<long long>* indexed,
                                                      bool* damaged) {
  if (damaged) *damaged = false;
  if (count <= 0) return CountsOfColumns(nullptr, {}, stop, indexed, damaged);
  if (count > store.Capacity()) {
    if (damaged) *damaged = true;
    return nullptr;
  }
  return CountsOfColumns(kept, store.Rows().subspan(1, static_cast<std::size_t>(count)), stop, indexed, damaged);
}

void SubsetCounts::Push(const TopLevel& from, TopLevel& to, int y, int offsets) const {
  to.count = 2 * from.count;
  to.sum = from.sum;
  to.mask = from.mask | (1ull << y);
  for (int s = 0; s < from.count; ++s) {
    const std::size_t a = static_cast<std::size_t>(s), b = static_cast<std::size_t>(s + from.count);
    to.size[a] = from.size[a];
    to.part[a] = from.part[a];
    const int size = from.size[a] + 1;
    to.size[b] = static_cast<std::uint8_t>(size);
    // y is the least number of U + {y}: o numbers below it put it at place o.
    for (int o = 0; o <= offsets; ++o)
      to.part[b][static_cast<std::size_t>(o)] = kC.c[y - 1][o + 1] + from.part[a][static_cast<std::size_t>(o) + 1];
    to.sum[static_cast<std::size_t>(size)] += CountAtRank(size, to.part[b][0]);
  }
}

}  // namespace kvt
