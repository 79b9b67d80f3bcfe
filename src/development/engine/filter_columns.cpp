#include "development/engine/filter_columns.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "conditions/engine/conditions_in_play.h"
#include "core/cpu_features.h"
#include "core/state/filters_state.h"
#include "core/worker_pool.h"
#include "development/subset_ranks.h"

namespace kvt {

namespace {

// Bit-sliced counts (bit 0, 1, 2 of each filter column's count) equal to v.
inline std::uint64_t CountIs(std::uint64_t p0, std::uint64_t p1, std::uint64_t p2, int v) {
  return ((v & 1) ? p0 : ~p0) & ((v & 2) ? p1 : ~p1) & ((v & 4) ? p2 : ~p2);
}

int StateOf(Byte stored) { return stored == 1 ? kCellAccepted : stored == 2 ? kCellRecovery : kCellExcluded; }

constexpr const SubsetRanks& kRank = kSubsetRanks;

// Cells 0..N-1 of row r of a table into `out`, as At reads them (0 outside
// the bounds), a whole row at once where the bounds hold it.
template <std::size_t N>
void ReadCells(const DynamicByteTable& t, int r, std::array<std::uint8_t, N>& out) {
  const std::span<const std::uint8_t> cells = t.RowCells(r, 0, static_cast<int>(N) - 1);
  if (cells.size() < N) out.fill(0);
  if (!cells.empty()) std::memcpy(out.data() + std::max(0, t.ColLo()), cells.data(), cells.size());
}

// Bit c set where cells[c] is 1.
std::uint64_t CellsEqualToOne(const std::array<std::uint8_t, 56>& cells) {
#if defined(__SSE2__)
  // Sixteen cells a compare; the last load takes cells 40..55.
  const __m128i one = _mm_set1_epi8(1);
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 48; k += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells.data() + k));
    bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, one)))) << k;
  }
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells.data() + 40));
  return bits | static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, one)))) << 40;
#else
  // Eight cells a word: a cell of 1 is a zero byte of the word xor 0x01..,
  // whose top bits are gathered by one multiply.
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kLow = 0x7f7f7f7f7f7f7f7full;
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 7; ++k) {
    std::uint64_t x;
    std::memcpy(&x, cells.data() + 8 * k, sizeof x);
    const std::uint64_t t = x ^ kOnes;
    const std::uint64_t zero = ~(((t & kLow) + kLow) | t | kLow);  // 0x80 in each zero byte
    bits |= (((zero >> 7) * 0x0102040810204080ull) >> 56) << (8 * k);
  }
  return bits;
#endif
}

// Every subset of `Left` more of held[from..n - 1], ascending, into `rank`
// (colex, its place-th number and on) and `bits`: f(rank, bits) each.
template <int Left, class F>
KVT_ALWAYS_INLINE void EachSubset(const std::uint8_t* held, int n, int from, std::size_t place,
                                  std::uint32_t rank, std::uint64_t bits, const F& f) {
  if constexpr (Left == 0) {
    f(rank, bits);
  } else {
    for (int i = from; i <= n - Left; ++i) {
      const std::uint8_t x = held[static_cast<std::size_t>(i)];
      EachSubset<Left - 1>(held, n, i + 1, place + 1, rank + kRank.c[x - 1u][place], bits | 1ull << x, f);
    }
  }
}

// The most marks the index takes: beyond it the counts serve better.
constexpr std::int64_t kMaxSubsetMarks = 20000000;

// The fewest marks a thread of the subset index takes, a millisecond's work
// or so: fewer are made on the calling thread alone, without waking the
// pool (reading the filter columns, at most a millisecond, is done there).
constexpr std::int64_t kMarksPerThread = 2000000;

// Chunks per thread: small enough that a thread woken late leaves its
// share to the others.
constexpr int kChunksPerThread = 4;

// The first largest number of part p of `parts` of the subsets of s
// numbers: the parts share the subsets of 1..55 alike, C(a - 1, s) of them
// ending below a.
int LargestFrom(std::size_t s, int p, int parts) {
  int a = 1;
  while (a <= 55 && static_cast<std::int64_t>(kRank.c[static_cast<std::size_t>(a - 1)][s]) * parts <
                        static_cast<std::int64_t>(kRank.c[55][s]) * p)
    ++a;
  return a;
}

// Per count of earlier numbers 0..4 and size 0..4, the ways to pick that
// many of them (bit j: the number at position j + 1).
struct Picks {
  std::array<std::array<std::vector<std::uint8_t>, 5>, 5> ways;
  Picks() {
    for (unsigned before = 0; before <= 4; ++before)
      for (unsigned pick = 0; pick < (1u << before); ++pick)
        ways[before][static_cast<std::size_t>(std::popcount(pick))].push_back(static_cast<std::uint8_t>(pick));
  }
};
const Picks kPicks;

// Four words at once: AVX2 registers in the AVX2 build, pairs of SSE2
// registers in the plain one. Word counts are padded to a multiple of 4.
using Words4 = std::uint64_t __attribute__((vector_size(32)));
constexpr std::size_t kLanes = 4;

// The counts of positions 1..position: `from` (position - 1) plus the
// filter columns holding the new number (`in`), into `to`; after the fourth
// position also the masks of the fifth number's verdict. False when some
// filter column's every reachable points value is excluded (`hopeless`
// null: none can be); the reject is tested once over all words.
struct EnterWords {
  const std::uint64_t* from;
  const std::uint64_t* in;
  std::uint64_t* to;
  std::size_t W;
  int position;
  const std::uint64_t* excluded;  // [value 0..5][word]
  std::uint64_t* lastOut;
  std::uint64_t* lastIn;
  const std::vector<std::uint64_t>* hopeless;  // [points 0..position]

  KVT_ALWAYS_INLINE bool Run() const {
    for (std::size_t w = 0; w < W; w += kLanes) {
      Words4 x, p0, p1, p2;
      std::memcpy(&x, in + w, sizeof x);
      std::memcpy(&p0, from + w, sizeof x);
      std::memcpy(&p1, from + W + w, sizeof x);
      std::memcpy(&p2, from + 2 * W + w, sizeof x);
      const Words4 c0 = p0 & x, c1 = p1 & c0;
      const Words4 q0 = p0 ^ x, q1 = p1 ^ c0, q2 = p2 ^ c1;
      std::memcpy(to + w, &q0, sizeof x);
      std::memcpy(to + W + w, &q1, sizeof x);
      std::memcpy(to + 2 * W + w, &q2, sizeof x);
    }
    if (position == 4) {
      // A count of 0 or 1 is also the consecutive count. Four numbers count
      // at most 4: bit 2 alone means 4.
      for (std::size_t w = 0; w < W; w += kLanes) {
        Words4 p0, p1, p2, e[6];
        std::memcpy(&p0, to + w, sizeof p0);
        std::memcpy(&p1, to + W + w, sizeof p0);
        std::memcpy(&p2, to + 2 * W + w, sizeof p0);
        for (std::size_t v = 0; v <= 5; ++v) std::memcpy(&e[v], excluded + v * W + w, sizeof p0);
        const Words4 none = ~(p0 | p1 | p2), one = p0 & ~p1 & ~p2, two = ~p0 & p1, three = p0 & p1;
        const Words4 out = (none & e[0]) | (one & e[1]) | (two & e[2]) | (three & e[3]) | (p2 & e[4]);
        const Words4 inside = (none & e[1]) | (one & e[2]) | (two & e[3]) | (three & e[4]) | (p2 & e[5]);
        std::memcpy(lastOut + w, &out, sizeof p0);
        std::memcpy(lastIn + w, &inside, sizeof p0);
      }
    }
    if (hopeless == nullptr) return true;
    Words4 reject{};
    for (std::size_t w = 0; w < W; w += kLanes) {
      Words4 p0, p1, p2;
      std::memcpy(&p0, to + w, sizeof p0);
      std::memcpy(&p1, to + W + w, sizeof p0);
      std::memcpy(&p2, to + 2 * W + w, sizeof p0);
      for (int p = 0; p <= position; ++p) {
        Words4 h;
        std::memcpy(&h, hopeless[p].data() + w, sizeof h);
        const Words4 is = ((p & 1) ? p0 : ~p0) & ((p & 2) ? p1 : ~p1) & ((p & 4) ? p2 : ~p2);
        reject |= is & h;
      }
    }
    return (reject[0] | reject[1] | reject[2] | reject[3]) == 0;
  }
};

bool EnterPlain(const EnterWords& e) { return e.Run(); }
KVT_AVX2_TARGET bool EnterAvx2(const EnterWords& e) { return e.Run(); }

// The fifth number against the masks the first four left: true when some
// filter column rejects the column.
struct FifthWords {
  const std::uint64_t* lastOut;
  const std::uint64_t* lastIn;
  const std::uint64_t* last;
  std::size_t W;

  KVT_ALWAYS_INLINE bool Run() const {
    Words4 reject{};
    for (std::size_t w = 0; w < W; w += kLanes) {
      Words4 out, inside, x;
      std::memcpy(&out, lastOut + w, sizeof x);
      std::memcpy(&inside, lastIn + w, sizeof x);
      std::memcpy(&x, last + w, sizeof x);
      reject |= (out & ~x) | (inside & x);
    }
    return (reject[0] | reject[1] | reject[2] | reject[3]) != 0;
  }
};

bool FifthPlain(const FifthWords& f) { return f.Run(); }
KVT_AVX2_TARGET bool FifthAvx2(const FifthWords& f) { return f.Run(); }

}  // namespace

void FilterColumnSet::MarkSubsets(const std::vector<std::uint8_t>& sizeOf, int part, int parts) {
  // Per size s of the subsets completed (k - 1): the part's largest numbers.
  std::array<std::uint64_t, 5> share{};
  for (std::size_t s = 1; s <= 4; ++s) {
    const int from = LargestFrom(s, part, parts), to = LargestFrom(s, part + 1, parts);
    for (int a = from; a < to; ++a) share[s] |= 1ull << a;
  }
  std::array<std::uint8_t, 56> held{};
  for (std::size_t i = 0; i < sizeOf.size(); ++i) {
    const int k = sizeOf[i];
    if (k == 0) continue;
    const auto s = static_cast<std::size_t>(k - 1);
    std::uint64_t* table = completing_[static_cast<std::size_t>(k)].data();
    const std::uint64_t members = members_[i];
    if (s == 0) {
      if (part == 0) table[0] |= members;
      continue;
    }
    if ((members & share[s]) == 0) continue;
    int n = 0;
    for (std::uint64_t bits = members; bits != 0; bits &= bits - 1)
      held[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(std::countr_zero(bits));
    // A marked subset less any one of its numbers is a subset S of s of the
    // filter column's numbers, completed by that number: every number of
    // the filter column outside S completes S. S by its largest number a,
    // with s - 1 of the numbers below a.
    const auto mark = [table, members](std::uint32_t r, std::uint64_t set) { table[r] |= members & ~set; };
    for (int t = static_cast<int>(s) - 1; t < n; ++t) {
      const int a = held[static_cast<std::size_t>(t)];
      if (((share[s] >> a) & 1u) == 0) continue;
      const std::uint32_t r = kRank.c[static_cast<std::size_t>(a - 1)][s];
      const std::uint64_t bit = 1ull << a;
      switch (s) {
        case 1: EachSubset<0>(held.data(), t, 0, 1, r, bit, mark); break;
        case 2: EachSubset<1>(held.data(), t, 0, 1, r, bit, mark); break;
        case 3: EachSubset<2>(held.data(), t, 0, 1, r, bit, mark); break;
        default: EachSubset<3>(held.data(), t, 0, 1, r, bit, mark); break;
      }
    }
  }
}

bool FilterColumnSet::EnterBySubsets(int position, int number, Counts& counts) const {
  const auto d = static_cast<std::size_t>(position);
  counts.column[d - 1] = static_cast<std::uint8_t>(number);
  const std::uint64_t before = position == 1 ? (sizeInUse_[1] ? completing_[1][0] : 0) : counts.completing[d - 1];
  if ((before >> number) & 1u) {
    counts.depth = position - 1;
    return false;
  }
  counts.depth = position;
  if (position == 5) return true;
  // The subsets the new number ends: k - 2 of the numbers before it, and it.
  std::uint64_t completing = before;
  for (int k = 2; k <= position + 1 && k <= 5; ++k) {
    if (!sizeInUse_[static_cast<std::size_t>(k)]) continue;
    const std::vector<std::uint64_t>& table = completing_[static_cast<std::size_t>(k)];
    const std::uint32_t top = kRank.c[static_cast<std::size_t>(number - 1)][static_cast<std::size_t>(k - 1)];
    for (const std::uint8_t pick : kPicks.ways[d - 1][static_cast<std::size_t>(k - 2)]) {
      std::uint32_t r = top;
      std::size_t i = 0;
      for (std::size_t j = 0; j + 1 < d; ++j)
        if ((pick >> j) & 1u) r += kRank.c[counts.column[j] - 1u][++i];
      completing |= table[r];
    }
  }
  counts.completing[d] = completing;
  return true;
}

FilterColumnSet::FilterColumnSet(const FiltersState& f, const ConditionsInPlay& lists, bool subsetIndex,
                                 int buildThreads) {
  count_ = static_cast<int>(std::clamp<Long>(lists.FilterColumnsInPlay, 0, kMaxFilterColumns));
  words_ = static_cast<std::size_t>((count_ + 255) / 256 * 4);  // whole groups of four words
  avx2_ = ProcessorHasAvx2();
  members_.assign(static_cast<std::size_t>(count_), 0);
  levels_.assign(static_cast<std::size_t>(count_), Levels{});
  consecutiveStates_.assign(static_cast<std::size_t>(count_) * 6, static_cast<std::uint8_t>(kCellAccepted));
  for (auto& v : in_) v.assign(words_, 0);
  for (auto& v : pointsExcluded_) v.assign(words_, 0);
  for (auto& v : pointsRecovery_) v.assign(words_, 0);
  for (auto& v : consecutivesExcluded_) v.assign(words_, 0);
  for (auto& v : consecutivesRecovery_) v.assign(words_, 0);
  consecutivesJudged_.assign(words_, 0);

  std::vector<std::uint8_t> sizeOf(subsetIndex ? static_cast<std::size_t>(count_) : 0, 0);
  const Found found = ReadFilterColumns(f, lists, subsetIndex, sizeOf);
  anyRecovery_ = found.anyRecovery;

  // Per word, the six values whose points cell rejects, the counts 0 and 1
  // also by their consecutive cells, side by side.
  columnExcluded_.assign(6 * words_, 0);
  for (std::size_t w = 0; w < words_; ++w)
    for (std::size_t v = 0; v <= 5; ++v)
      columnExcluded_[v * words_ + w] = pointsExcluded_[v][w] | (v <= 1 ? consecutivesExcluded_[v][w] : 0);

  // Points only grow as positions fill: with p points after `depth` numbers
  // the column ends with p..p + 5 - depth.
  for (int depth = 1; depth <= 4; ++depth)
    for (int p = 0; p <= depth; ++p) {
      auto& mask = hopeless_[static_cast<std::size_t>(depth)][static_cast<std::size_t>(p)];
      mask.assign(words_, ~0ull);
      for (int v = p; v <= std::min(5, p + 5 - depth); ++v)
        for (std::size_t w = 0; w < words_; ++w) mask[w] &= pointsExcluded_[static_cast<std::size_t>(v)][w];
      for (std::uint64_t m : mask) prefixCanReject_[static_cast<std::size_t>(depth)] |= m != 0;
    }

  countsMatter_ = anyRecovery_;
  for (std::uint64_t m : consecutivesJudged_) countsMatter_ = countsMatter_ || m != 0;
  for (int v = 0; v <= 5; ++v) {
    const auto i = static_cast<std::size_t>(v);
    pointsMin_[i] = f.EqualPointsMin[v];
    pointsMax_[i] = f.EqualPointsMax[v];
    consecutivesMin_[i] = f.EqualConsecutivesMin[v];
    consecutivesMax_[i] = f.EqualConsecutivesMax[v];
    if (f.EqualPointsMax[v] != kNoLimit || f.EqualConsecutivesMax[v] != kNoLimit) equalLimitsInUse_ = true;
  }
  countsMatter_ = countsMatter_ || equalLimitsInUse_;

  // The index of subsets serves where each filter column rejects by its
  // count alone, and takes no more marks than the counts would serve.
  bool indexable =
      subsetIndex && found.indexable && !anyRecovery_ && !equalLimitsInUse_ && found.marks <= kMaxSubsetMarks;
  for (std::size_t w = 0; w < words_ && indexable; ++w)
    indexable = consecutivesJudged_[w] == 0 && consecutivesExcluded_[0][w] == 0 && consecutivesExcluded_[1][w] == 0;
  subsetIndex_ = indexable;
  if (subsetIndex_) {
    for (std::size_t k = 1; k <= 5; ++k)
      if (found.sizes[k]) {
        completing_[k].assign(kRank.c[55][k - 1], 0);
        sizeInUse_[k] = true;
      }
    int threads = buildThreads > 0               ? buildThreads
                  : WorkerPool::OnPoolThread() ? 1
                                               : static_cast<int>(std::min<std::int64_t>(
                                                     EngineThreadCount(), found.marks / kMarksPerThread));
    threads = std::max(threads, 1);
    const int chunks = threads == 1 ? 1 : threads * kChunksPerThread;
    ShareChunks(threads, static_cast<std::size_t>(chunks),
                [&](std::size_t c) { MarkSubsets(sizeOf, static_cast<int>(c), chunks); });
  }
}

FilterColumnSet::Found FilterColumnSet::ReadFilterColumns(const FiltersState& f, const ConditionsInPlay& lists,
                                                          bool sizes, std::vector<std::uint8_t>& sizeOf) {
  Found found;
  const auto flag = [](const std::vector<Byte>& v, int i) {
    return static_cast<std::size_t>(i) < v.size() && v[static_cast<std::size_t>(i)] == 1;
  };
  std::array<std::uint8_t, 56> numbers{};
  std::array<std::uint8_t, 6> points{}, consecutives{};
  for (int fc = 1; fc <= count_; ++fc) {
    const auto i = static_cast<std::size_t>(fc - 1);
    const std::size_t w = i / 64;
    const std::uint64_t bit = 1ull << (i % 64);
    ReadCells(f.FilterColumnNumbers, fc, numbers);
    const std::uint64_t members = CellsEqualToOne(numbers) & ~1ull;
    members_[i] = members;
    int held = 0;
    for (std::uint64_t bits = members; bits != 0; bits &= bits - 1, ++held)
      in_[static_cast<std::size_t>(std::countr_zero(bits))][w] |= bit;
    const bool judgePoints = flag(lists.FilterPointsSet, fc);
    const bool judgeConsecutives = flag(lists.FilterConsecutivesSet, fc);
    if (judgePoints) ReadCells(f.FilterColumnPoints, fc, points);
    if (judgeConsecutives) ReadCells(f.FilterColumnConsecutives, fc, consecutives);
    // Consecutive counts matter where some cell is not plainly accepted.
    bool consecutivesMatter = false;
    for (std::size_t v = 0; v <= 5 && judgeConsecutives; ++v)
      consecutivesMatter = consecutivesMatter || StateOf(consecutives[v]) != kCellAccepted;
    if (consecutivesMatter) consecutivesJudged_[w] |= bit;
    static_assert(sizeof(Byte) == 1);
    std::memcpy(levels_[i].points.data(), &f.FilterColumnLevels(0, fc, 0), 6);
    std::memcpy(levels_[i].consecutives.data(), &f.FilterColumnLevels(1, fc, 0), 6);
    for (int v = 0; v <= 5; ++v) {
      const auto vi = static_cast<std::size_t>(v);
      if (judgePoints) {
        const int s = StateOf(points[vi]);
        if (s == kCellExcluded) pointsExcluded_[vi][w] |= bit;
        if (s == kCellRecovery) pointsRecovery_[vi][w] |= bit, found.anyRecovery = true;
      }
      if (judgeConsecutives) {
        const int s = StateOf(consecutives[vi]);
        consecutiveStates_[i * 6 + vi] = static_cast<std::uint8_t>(s);
        if (v <= 1 && s == kCellExcluded) consecutivesExcluded_[vi][w] |= bit;
        if (v <= 1 && s == kCellRecovery) consecutivesRecovery_[vi][w] |= bit, found.anyRecovery = true;
      }
    }
    // For the index: the largest accepted count m, every larger one
    // excluded and every smaller one accepted; a column holding m + 1 of
    // the filter column's numbers is rejected.
    if (!sizes || !judgePoints || !found.indexable) continue;
    int m = 5;
    while (m >= 0 && StateOf(points[static_cast<std::size_t>(m)]) == kCellExcluded) --m;
    for (int v = 0; v <= m; ++v)
      found.indexable = found.indexable && StateOf(points[static_cast<std::size_t>(v)]) == kCellAccepted;
    if (m == 5 || held < m + 1) continue;
    sizeOf[i] = static_cast<std::uint8_t>(m + 1);
    found.sizes[static_cast<std::size_t>(m + 1)] = true;
    found.marks += kRank.c[static_cast<std::size_t>(held)][static_cast<std::size_t>(m + 1)] * (m + 1);
  }
  return found;
}

FilterColumnSet::Counts FilterColumnSet::MakeCounts() const {
  Counts counts;
  counts.planes.assign(6 * 3 * words_, 0);
  counts.lastOut.assign(words_, 0);
  counts.lastIn.assign(words_, 0);
  return counts;
}

bool FilterColumnSet::Enter(int position, int number, Counts& counts) const {
  if (subsetIndex_) return EnterBySubsets(position, number, counts);
  if (counts.planes.size() != 6 * 3 * words_) counts = MakeCounts();
  // The fifth number is judged against what the first four left.
  if (position == 5) {
    counts.column[4] = static_cast<std::uint8_t>(number);
    counts.depth = 5;
    return true;
  }
  EnterWords e{counts.planes.data() + Plane(position - 1, 0),
               in_[static_cast<std::size_t>(number)].data(),
               counts.planes.data() + Plane(position, 0),
               words_,
               position,
               columnExcluded_.data(),
               counts.lastOut.data(),
               counts.lastIn.data(),
               prefixCanReject_[static_cast<std::size_t>(position)] ? hopeless_[static_cast<std::size_t>(position)].data()
                                                                     : nullptr};
  counts.column[static_cast<std::size_t>(position - 1)] = static_cast<std::uint8_t>(number);
  counts.depth = position;
  return avx2_ ? EnterAvx2(e) : EnterPlain(e);
}

std::uint64_t FilterColumnSet::RejectedFifths(const Counts& counts) const {
  if (subsetIndex_) return counts.completing[4];
  // A filter column marked in lastOut rejects every number it does not
  // hold, one marked in lastIn every number it holds.
  std::uint64_t rejected = 0;
  for (std::size_t w = 0; w < words_ && rejected != ~0ull; ++w) {
    for (std::uint64_t bits = counts.lastIn[w]; bits != 0; bits &= bits - 1)
      rejected |= members_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
    for (std::uint64_t bits = counts.lastOut[w]; bits != 0; bits &= bits - 1)
      rejected |= ~members_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
  }
  return rejected;
}

bool FilterColumnSet::JudgeConsecutives(const ColumnNumbers& column, std::size_t f, int& consecutives,
                                        ColumnRuleCounters& c) const {
  consecutives = ScoreOnFilterColumn(column, members_[f]).consecutives;
  const auto v = static_cast<std::size_t>(consecutives);
  const int state = consecutiveStates_[f * 6 + v];
  if (state == kCellExcluded) return false;
  if (state == kCellRecovery) ++c.ColumnLevelHits[RuleJudge::LevelSlot(levels_[f].consecutives[v])];
  return true;
}

bool FilterColumnSet::Judge(const ColumnNumbers& column, Counts& counts, ColumnRuleCounters& c) const {
  if (subsetIndex_) {
    if (counts.depth == 5 && counts.column == column) return true;
    for (int k = 1; k <= 5; ++k)
      if (!Enter(k, column[static_cast<std::size_t>(k - 1)], counts)) return false;
    return true;
  }
  if (counts.depth != 5 || counts.column != column || counts.planes.size() != 6 * 3 * words_)
    for (int k = 1; k <= 5; ++k) Enter(k, column[static_cast<std::size_t>(k - 1)], counts);
  const std::size_t W = words_;
  const std::uint64_t* last = in_[column[4]].data();

  // Any excluded points value, or consecutive count 0 or 1 (which equal the
  // points there), rejects: the cheap pass first.
  const FifthWords fifth{counts.lastOut.data(), counts.lastIn.data(), last, W};
  if (avx2_ ? FifthAvx2(fifth) : FifthPlain(fifth)) return false;
  if (!countsMatter_) return true;

  // The counts of the whole column.
  const std::uint64_t* Q = counts.planes.data() + Plane(4, 0);
  std::uint64_t* P = counts.planes.data() + Plane(5, 0);
  for (std::size_t w = 0; w < W; ++w) {
    const std::uint64_t x = last[w], c0 = Q[w] & x, c1 = Q[W + w] & c0;
    P[w] = Q[w] ^ x;
    P[W + w] = Q[W + w] ^ c0;
    P[2 * W + w] = Q[2 * W + w] ^ c1;
  }

  std::array<std::int32_t, 6> pointsTally{}, consecutivesTally{};
  for (std::size_t w = 0; w < W; ++w) {
    const std::uint64_t p0 = P[w], p1 = P[W + w], p2 = P[2 * W + w];
    // The filter columns of this word (none in the padding).
    const std::size_t first = w * 64, count = static_cast<std::size_t>(count_);
    const std::uint64_t valid = first >= count ? 0 : count - first >= 64 ? ~0ull : (1ull << (count - first)) - 1;
    std::array<std::uint64_t, 6> is{};
    for (int v = 0; v <= 5; ++v) is[static_cast<std::size_t>(v)] = CountIs(p0, p1, p2, v) & valid;
    const auto hit = [&](std::uint64_t bits, auto levelOf) {
      for (; bits != 0; bits &= bits - 1) {
        const std::size_t f = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        ++c.ColumnLevelHits[RuleJudge::LevelSlot(levelOf(levels_[f]))];
      }
    };
    if (anyRecovery_) {
      for (std::size_t v = 0; v <= 5; ++v)
        hit(is[v] & pointsRecovery_[v][w], [v](const Levels& l) { return l.points[v]; });
      for (std::size_t v = 0; v <= 1; ++v)
        hit(is[v] & consecutivesRecovery_[v][w], [v](const Levels& l) { return l.consecutives[v]; });
    }
    // Two points or more: the consecutive count needs the filter column's
    // order, one filter column at a time.
    std::uint64_t twoOrMore = is[2] | is[3] | is[4] | is[5];
    if (!equalLimitsInUse_) twoOrMore &= consecutivesJudged_[w];
    for (; twoOrMore != 0; twoOrMore &= twoOrMore - 1) {
      const std::size_t f = w * 64 + static_cast<std::size_t>(std::countr_zero(twoOrMore));
      int consecutives = 0;
      if (!JudgeConsecutives(column, f, consecutives, c)) return false;
      ++consecutivesTally[static_cast<std::size_t>(consecutives)];
    }
    if (equalLimitsInUse_) {
      for (std::size_t v = 0; v <= 5; ++v) pointsTally[v] += std::popcount(is[v]);
      consecutivesTally[0] += std::popcount(is[0]);
      consecutivesTally[1] += std::popcount(is[1]);
    }
  }
  if (equalLimitsInUse_)
    for (std::size_t i = 0; i <= 5; ++i)
      if (consecutivesTally[i] < consecutivesMin_[i] || consecutivesTally[i] > consecutivesMax_[i] ||
          pointsTally[i] < pointsMin_[i] || pointsTally[i] > pointsMax_[i])
        return false;
  return true;
}

}  // namespace kvt
