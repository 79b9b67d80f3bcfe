#include "development/cover_block.h"

#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <climits>
#include <span>
#include <type_traits>
#include <utility>

#include "core/cpu_features.h"
#include "core/worker_pool.h"
#include "development/subset_ranks.h"

#if KVT_HAS_AVX2_BUILD
#include <immintrin.h>
#endif

namespace kvt {

namespace {

int CrewSize() {
  const WorkerCrew* crew = WorkerCrew::Led();
  return crew ? crew->Size() : 1;
}

// The count of a row that left the block: far below any count, so that the
// decrements it may still get keep it below 1.
constexpr std::int32_t kLeft = -(1 << 30);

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

// The colex ranks of the k-subsets of a column's numbers (ascending, 1..55),
// in the order of kTables.picks[k].
void RanksOf(const std::array<std::uint8_t, 5>& numbers, int k, std::uint32_t* rank) {
  if (k == 4) {
    FourSubsetRanks(numbers.data(), rank);
    return;
  }
  const auto& picks = kTables.picks[static_cast<std::size_t>(k)];
  for (std::size_t p = 0; p < picks.size(); ++p) rank[p] = kTables.Rank(numbers, picks[p]);
}

// Five different numbers 1..55, or the subsets do not describe the column
// (the bits counted here: a plain build has no instruction for it).
KVT_ALWAYS_INLINE bool FiveOf55(std::uint64_t mask) {
  std::uint64_t x = mask - ((mask >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return (x * 0x0101010101010101ull) >> 56 == 5 && (mask & 1u) == 0 && (mask >> 56) == 0;
}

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

// The least place among the ids with the highest count (counts of rows that
// left are 0 or less, and some row is there), in one pass: each lane keeps
// its highest count and the least place holding it.
std::uint32_t FirstPlaceOfTop(const std::int32_t* live, const std::uint32_t* placeOf, std::size_t ids) {
  std::int32_t top = 0;
  std::uint32_t first = UINT32_MAX;
  for (std::size_t id = 0; id < ids; ++id) {
    if (live[id] > top) {
      top = live[id];
      first = placeOf[id];
    } else if (live[id] == top) {
      first = std::min(first, placeOf[id]);
    }
  }
  return first;
}

#if KVT_HAS_AVX2_BUILD
KVT_AVX2_TARGET std::uint32_t FirstPlaceOfTopAvx2(const std::int32_t* live, const std::uint32_t* placeOf,
                                                   std::size_t ids) {
  const std::size_t whole = ids / 8 * 8;
  __m256i tops = _mm256_setzero_si256();
  __m256i firsts = _mm256_set1_epi32(-1);
  for (std::size_t id = 0; id < whole; id += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(live + id));
    const __m256i place = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(placeOf + id));
    const __m256i above = _mm256_cmpgt_epi32(v, tops);
    const __m256i equal = _mm256_cmpeq_epi32(v, tops);
    // Above: this place; equal: the lesser; below: as it was.
    const __m256i lesser = _mm256_min_epu32(firsts, place);
    firsts = _mm256_blendv_epi8(_mm256_blendv_epi8(firsts, lesser, equal), place, above);
    tops = _mm256_max_epi32(tops, v);
  }
  alignas(32) std::int32_t laneTops[8];
  alignas(32) std::uint32_t laneFirsts[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(laneTops), tops);
  _mm256_store_si256(reinterpret_cast<__m256i*>(laneFirsts), firsts);
  std::int32_t top = 0;
  std::uint32_t first = UINT32_MAX;
  const auto take = [&](std::int32_t count, std::uint32_t place) {
    if (count > top) {
      top = count;
      first = place;
    } else if (count == top) {
      first = std::min(first, place);
    }
  };
  for (std::size_t lane = 0; lane < 8; ++lane) take(laneTops[lane], laneFirsts[lane]);
  for (std::size_t id = whole; id < ids; ++id) take(live[id], placeOf[id]);
  return first;
}
#endif

}  // namespace

namespace {

// The subset keys a scoring makes per new row: its k-subsets for k from
// the shared numbers to 4 (none for a scoring pair by pair).
std::size_t KeysPerRow(int sharedNumbers) {
  std::size_t keys = 0;
  for (int k = std::max(sharedNumbers, 1); k <= 4; ++k) keys += kTables.picks[static_cast<std::size_t>(k)].size();
  return keys;
}

}  // namespace

bool CoverBlock::ScoredOverACrew(std::size_t newRows, int sharedNumbers) {
  return sharedNumbers >= 1 && sharedNumbers <= 4 && newRows * KeysPerRow(sharedNumbers) >= kCrewKeys;
}

void CoverBlock::MakeFourKeys(const ColumnNumbers* columns, std::size_t n, std::vector<std::uint64_t>& keys,
                              std::vector<std::uint64_t>& scratch) {
  // Made in candidate order, then sorted by rank alone in two stable passes
  // of its low and high bits: the keys of one rank stay in candidate order.
  constexpr unsigned kLowBits = 10;
  constexpr std::size_t kLow = std::size_t{1} << kLowBits;
  constexpr std::size_t kHigh = (std::size_t{341055} >> kLowBits) + 1;  // C(55, 4) ranks
  std::array<std::uint32_t, kLow> low{};
  std::array<std::uint32_t, kHigh> high{};
  keys.resize(n * 5);
  scratch.resize(n * 5);
  std::uint32_t rank[5];
  for (std::size_t c = 0; c < n; ++c) {
    RanksOf(NumbersOf(ColumnMask(columns[c])), 4, rank);
    for (std::size_t p = 0; p < 5; ++p) {
      scratch[c * 5 + p] = static_cast<std::uint64_t>(rank[p]) << 32 | c << 4 | p;
      ++low[rank[p] & (kLow - 1)];
      ++high[rank[p] >> kLowBits];
    }
  }
  const auto starts = [](auto& counts) {
    std::uint32_t at = 0;
    for (std::uint32_t& count : counts) at += std::exchange(count, at);
  };
  starts(low);
  starts(high);
  for (const std::uint64_t key : std::span(scratch.data(), n * 5)) keys[low[(key >> 32) & (kLow - 1)]++] = key;
  for (const std::uint64_t key : std::span(keys.data(), n * 5)) scratch[high[(key >> 32) >> kLowBits]++] = key;
  keys.swap(scratch);
}

void CoverBlock::Reset(int sharedNumbers) {
  shared_ = sharedNumbers;
  made_ = {};
  rows_.clear();
  undescribed_ = 0;
  indexed_ = carried_ = carriable_ = false;
}

void CoverBlock::Add(const ColumnNumbers& column) {
  Unindex();
  rows_.push_back({column, ColumnMask(column), 0, 0});
  undescribed_ += !FiveOf55(rows_.back().mask);
}

void CoverBlock::Unindex() {
  if (!indexed_) return;
  for (Entry& e : rows_) e.live = live_[e.id];
  indexed_ = false;
  // The lists stay for the next scoring: the rows up to here are theirs.
  carriedRows_ = rows_.size();
  carried_ = carriable_;
}

bool CoverBlock::ScoreRows(const std::function<void()>& yield, const std::function<bool()>& stopped) {
  Unindex();
  const bool bySubsets = shared_ >= 1 && shared_ <= 4 && undescribed_ == 0;
  // A repeated column is seen by the scoring by subsets, which then leaves
  // the block to the scoring by pairs.
  bool repeated = false;
  if (bySubsets) {
    const bool done = ScoreBySubsets(yield, stopped, repeated);
    if (!repeated) return done;
  }
  return ScorePairs(yield, stopped);
}

bool CoverBlock::ScorePairs(const std::function<void()>& yield, const std::function<bool()>& stopped) {
  carried_ = carriable_ = false;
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

bool CoverBlock::ScoreBySubsets(const std::function<void()>& yield, const std::function<bool()>& stopped,
                                bool& repeated) {
  const int s = shared_;
  const std::size_t n = rows_.size();
  // Each row's k-subsets (k = s..4) as keys (rank, row, which subset),
  // sorted: a run of equal ranks is a subset and the rows holding it, read
  // in order instead of through a table of every subset. A row j != i
  // sharing t numbers with row i is counted C(t, k) times among the
  // k-subsets, and the sum over k = s..4 of (-1)^(k-s) C(k-1, s-1) C(t, k)
  // is 1 for t >= s and 0 below.
  //
  // The sort goes over the leader's crew: the rows' keys by chunks of rows
  // into bins of ranks, then each bin sorted and read on its own, each key's
  // result written to its row's own slot, so that no two chunks write the
  // same place and the result does not hang on who did what.
  //
  // With four shared numbers the rows kept from the last scoring bring their
  // keys along, already sorted: only the new rows' keys are made and sorted,
  // then merged in.
  const bool carry = carried_ && s == 4;
  carried_ = carriable_ = false;
  const std::size_t newRows = n - (carry ? carriedRows_ : 0);
  const int threads = newRows * KeysPerRow(s) >= crewKeys_ ? CrewSize() : 1;
  // The new rows' keys made elsewhere, sorted already: those of the
  // candidates that became rows, under their places, taken when they are
  // every new row's.
  const MadeKeys elsewhere = std::exchange(made_, MadeKeys{});
  bool madeElsewhere = false;
  if (carry && threads == 1 && elsewhere.keys && elsewhere.rows == newRows) {
    merged_.resize(elsewhere.keys->size() + 1);
    std::size_t at = 0;
    for (const std::uint64_t key : *elsewhere.keys) {
      const std::uint32_t row = (*elsewhere.rowOf)[static_cast<std::uint32_t>(key) >> 4];
      merged_[at] = (key & 0xFFFFFFFF0000000Full) | static_cast<std::uint64_t>(carriedRows_ + row) << 4;
      at += row != kNotAdded;
    }
    merged_.resize(at);
    madeElsewhere = at == newRows * 5;
  }
  scoringsWithMadeKeys_ += madeElsewhere;
  const std::size_t rowChunks = static_cast<std::size_t>(threads);
  const std::size_t tasks = threads > 1 ? static_cast<std::size_t>(threads) * 4 : 1;
  near_.assign(n, 0);
  bool repeats = false;
  for (int k = 4; k >= s; --k) {
    const auto& picks = kTables.picks[static_cast<std::size_t>(k)];
    const std::size_t per = picks.size();
    const std::size_t total = n * per;
    const std::uint32_t ranks = kTables.c[55][static_cast<std::size_t>(k)];
    // About 1,000 bins: a block's new keys are some thousands, and the bins'
    // counts and starts are summed on the leader alone.
    const int shift = std::max(0, static_cast<int>(std::bit_width(ranks)) - 10);
    const std::size_t bins = ((ranks - 1) >> shift) + 1;
    const std::size_t first = carry ? carriedRows_ : 0;  // the rows whose keys are made now
    const std::size_t made = n - first;
    std::vector<std::uint64_t>& fresh = carry ? merged_ : keys_;
    others_.resize(total);
    binCount_.resize(rowChunks * bins);
    const bool lists = k == s;
    if (lists) {
      listRows_.resize(total);
      runEnd_.resize(total);
      rowLists_.resize(total);
      listsPerRow_ = per;
    }
    const auto rowsOf = [&](std::size_t chunk, std::size_t from, std::size_t count) {
      return std::pair<std::size_t, std::size_t>{from + chunk * count / rowChunks, from + (chunk + 1) * count / rowChunks};
    };
    if (madeElsewhere) {
      // In merged_ already, as one bin.
      binStart_.assign(bins + 1, 0);
      binStart_[bins] = static_cast<std::uint32_t>(merged_.size());
    } else {
      keysBuffer_.resize(made * per);
      fresh.resize(made * per);
      ShareChunks(threads, rowChunks, [&](std::size_t chunk) {
        const auto [from, to] = rowsOf(chunk, first, made);
        std::uint32_t* count = binCount_.data() + chunk * bins;
        std::fill(count, count + bins, 0u);
        std::uint32_t rank[10];
        for (std::size_t i = from; i < to; ++i) {
          RanksOf(NumbersOf(rows_[i].mask), k, rank);
          for (std::size_t p = 0; p < per; ++p) {
            keysBuffer_[(i - first) * per + p] = static_cast<std::uint64_t>(rank[p]) << 32 | i << 4 | p;
            ++count[rank[p] >> shift];
          }
        }
      });
      // Where each chunk's keys of each bin go: bins in order, chunks in order
      // within a bin.
      binStart_.assign(bins + 1, 0);
      for (std::size_t chunk = 0; chunk < rowChunks; ++chunk) {
        const std::uint32_t* count = binCount_.data() + chunk * bins;
        for (std::size_t bin = 0; bin < bins; ++bin) binStart_[bin + 1] += count[bin];
      }
      for (std::size_t bin = 0; bin < bins; ++bin) binStart_[bin + 1] += binStart_[bin];
      binAt_.assign(binStart_.begin(), binStart_.end() - 1);
      for (std::size_t chunk = 0; chunk < rowChunks; ++chunk) {
        std::uint32_t* count = binCount_.data() + chunk * bins;
        for (std::size_t bin = 0; bin < bins; ++bin) {
          const std::uint32_t here = count[bin];
          count[bin] = binAt_[bin];
          binAt_[bin] += here;
        }
      }
      ShareChunks(threads, rowChunks, [&](std::size_t chunk) {
        const auto [from, to] = rowsOf(chunk, 0, made);
        std::uint32_t* place = binCount_.data() + chunk * bins;
        for (std::size_t e = from * per; e < to * per; ++e) {
          const std::uint64_t key = keysBuffer_[e];
          fresh[place[key >> (32 + shift)]++] = key;
        }
      });
    }
    // Bins in runs of about equal keys, a run each (by the carried keys, the
    // most, when they come).
    const std::size_t carried = carry ? keys_.size() : 0;
    taskBins_.assign(1, 0);
    for (std::size_t t = 1; t < tasks; ++t) {
      const std::size_t bin = carry ? carried == 0 ? 0 : (keys_[t * carried / tasks] >> 32) >> shift
                                    : static_cast<std::size_t>(std::upper_bound(binStart_.begin(), binStart_.end() - 1,
                                                                                static_cast<std::uint32_t>(t * made * per / tasks)) -
                                                               binStart_.begin());
      if (bin > taskBins_.back() && bin < bins) taskBins_.push_back(static_cast<std::uint32_t>(bin));
    }
    taskBins_.push_back(static_cast<std::uint32_t>(bins));
    const std::size_t taskCount = taskBins_.size() - 1;
    std::atomic<bool> repeatSeen{false};
    const std::uint32_t newFrom = static_cast<std::uint32_t>(first);  // the rows new to the lists
    // The runs of one rank in keys[from, to), sorted by rank, with the
    // level's questions settled outside the loops.
    const auto readRuns = [&](auto fourTag, auto listsTag, std::uint64_t* const keys, std::size_t from, std::size_t to) {
      constexpr bool four = decltype(fourTag)::value, withLists = decltype(listsTag)::value;
      std::uint32_t* const others = others_.data();
      std::uint32_t* const listRows = listRows_.data();
      std::uint32_t* const rowLists = rowLists_.data();
      std::uint32_t* const runEnd = runEnd_.data();
      const auto rowOf = [](std::uint64_t key) { return static_cast<std::uint32_t>(key) >> 4; };
      std::uint64_t* const last = keys + to;
      for (std::uint64_t* run = keys + from; run < last;) {
        const std::uint32_t rank = static_cast<std::uint32_t>(*run >> 32);
        std::uint64_t* end = run + 1;
        while (end < last && static_cast<std::uint32_t>(*end >> 32) == rank) ++end;
        const std::uint32_t more = static_cast<std::uint32_t>(end - run - 1);
        // A run of carried rows alone was looked at when they were scored
        // last; a carried scoring puts its new rows last in each run.
        if (four && more > 0 && rowOf(end[-1]) >= newFrom) {
          // The rows holding these four numbers differ in their fifth unless
          // a column repeats (all of them repeating: nothing beside the four).
          std::uint64_t common = ~std::uint64_t{0};
          for (const std::uint64_t* e = run; e < end; ++e) common &= rows_[rowOf(*e)].mask;
          std::uint64_t fifths = 0;
          for (const std::uint64_t* e = run; e < end; ++e) {
            const std::uint64_t fifth = rows_[rowOf(*e)].mask & ~common;
            if (fifth == 0 || (fifths & fifth) != 0) repeatSeen.store(true, std::memory_order_relaxed);
            fifths |= fifth;
          }
        }
        const std::uint32_t runStart = static_cast<std::uint32_t>(run - keys);
        for (const std::uint64_t* e = run; e < end; ++e) {
          const std::uint32_t row = rowOf(*e);
          const std::size_t slot = row * per + (*e & 15u);
          others[slot] = more;
          if constexpr (withLists) {
            listRows[e - keys] = row;
            rowLists[slot] = runStart;
          }
        }
        if constexpr (withLists) runEnd[runStart] = static_cast<std::uint32_t>(end - keys);
        run = end;
      }
    };
    const auto read = [&](std::uint64_t* keys, std::size_t from, std::size_t to) {
      using Yes = std::true_type;
      using No = std::false_type;
      if (k == 4) {
        if (lists) readRuns(Yes{}, Yes{}, keys, from, to);
        else readRuns(Yes{}, No{}, keys, from, to);
      } else {
        if (lists) readRuns(No{}, Yes{}, keys, from, to);
        else readRuns(No{}, No{}, keys, from, to);
      }
    };
    const auto sortBins = [&](std::size_t task) {
      if (madeElsewhere) return;
      for (std::size_t bin = taskBins_[task]; bin < taskBins_[task + 1]; ++bin)
        std::sort(fresh.data() + binStart_[bin], fresh.data() + binStart_[bin + 1]);
    };
    if (!carry) {
      ShareChunks(threads, taskCount, [&](std::size_t task) {
        sortBins(task);
        read(keys_.data(), binStart_[taskBins_[task]], binStart_[taskBins_[task + 1]]);
      });
    } else {
      // Each task's carried keys: those of the rows still here, under their
      // places now; where its merge goes.
      taskOld_.resize(taskCount + 1);
      taskOut_.resize(taskCount + 1);
      for (std::size_t t = 0; t < taskCount; ++t)
        taskOld_[t] = static_cast<std::uint32_t>(
            std::lower_bound(keys_.begin(), keys_.end(), static_cast<std::uint64_t>(taskBins_[t]) << shift << 32) - keys_.begin());
      taskOld_[taskCount] = static_cast<std::uint32_t>(keys_.size());
      ShareChunks(threads, taskCount, [&](std::size_t task) {
        sortBins(task);
        if (task + 1 == taskCount) return;  // the last one ends where every key does
        std::uint32_t kept = 0;
        for (std::size_t e = taskOld_[task]; e < taskOld_[task + 1]; ++e)
          kept += live_[static_cast<std::uint32_t>(keys_[e]) >> 4] > 0;
        taskOut_[task + 1] = kept + binStart_[taskBins_[task + 1]] - binStart_[taskBins_[task]];
      });
      taskOut_[0] = 0;
      for (std::size_t t = 1; t < taskCount; ++t) taskOut_[t] += taskOut_[t - 1];
      taskOut_[taskCount] = static_cast<std::uint32_t>(total);
      keysBuffer_.resize(total);
      ShareChunks(threads, taskCount, [&](std::size_t task) {
        std::uint64_t* out = keysBuffer_.data() + taskOut_[task];
        const std::uint64_t* old = keys_.data() + taskOld_[task];
        const std::uint64_t* const oldEnd = keys_.data() + taskOld_[task + 1];
        const std::uint64_t* add = fresh.data() + binStart_[taskBins_[task]];
        const std::uint64_t* const addEnd = fresh.data() + binStart_[taskBins_[task + 1]];
        // By rank, the carried keys of a rank before the new ones.
        while (old < oldEnd || add < addEnd) {
          if (add == addEnd || (old < oldEnd && (*old >> 32) <= (*add >> 32))) {
            const std::uint32_t id = static_cast<std::uint32_t>(*old) >> 4;
            if (live_[id] > 0)
              *out++ = (*old >> 32) << 32 | static_cast<std::uint64_t>(placeOf_[id]) << 4 | (*old & 15u);
            ++old;
          } else {
            *out++ = *add++;
          }
        }
        read(keysBuffer_.data(), taskOut_[task], taskOut_[task + 1]);
      });
      keys_.swap(keysBuffer_);
    }
    if (repeatSeen.load()) repeats = true;
    const std::int64_t weight = static_cast<std::int64_t>(kTables.c[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(s - 1)]);
    const std::int64_t signedWeight = (k - s) % 2 == 0 ? weight : -weight;
    live_.resize(n);
    placeOf_.resize(n);
    ShareChunks(threads, rowChunks, [&](std::size_t chunk) {
      const auto [from, to] = rowsOf(chunk, 0, n);
      for (std::size_t i = from; i < to; ++i) {
        std::int64_t sum = 0;
        for (std::size_t p = 0; p < per; ++p) sum += others_[i * per + p];
        near_[i] += signedWeight * sum;
        if (lists) {
          rows_[i].live = static_cast<Long>(1 + near_[i]);
          rows_[i].id = static_cast<std::uint32_t>(i);
          live_[i] = static_cast<std::int32_t>(rows_[i].live);
          placeOf_[i] = static_cast<std::uint32_t>(i);
        }
      }
    });
  }
  if (repeats) {
    repeated = true;
    return false;
  }
  for (std::size_t i = 201; i <= n; i += 201) {
    if (yield) yield();
    if (stopped && stopped()) return false;
  }
  if (s < 4) stamp_.assign(n, 0);  // four shared numbers need no visit marks
  stampNow_ = 0;
  picked_ = 0;
  indexed_ = true;
  carriable_ = s == 4;
  return true;
}

Long CoverBlock::PickBest() {
  if (rows_.empty()) return 0;
  if (indexed_) {
    // The highest count, then the first place holding it.
#if KVT_HAS_AVX2_BUILD
    const std::uint32_t first = ProcessorHasAvx2() ? FirstPlaceOfTopAvx2(live_.data(), placeOf_.data(), live_.size())
                                                   : FirstPlaceOfTop(live_.data(), placeOf_.data(), live_.size());
#else
    const std::uint32_t first = FirstPlaceOfTop(live_.data(), placeOf_.data(), live_.size());
#endif
    picked_ = rows_[first].id;
    return static_cast<Long>(first) + 1;
  }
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
  // The row just picked: its own lists, with no search.
  if (picked_ < live_.size() && live_[picked_] > 0 && rows_[placeOf_[picked_]].mask == mask) {
    ForEachListOfRow(picked_, visit);
    return;
  }
  const std::array<std::uint8_t, 5> numbers = NumbersOf(mask);
  for (const std::uint8_t pick : kTables.picks[static_cast<std::size_t>(shared_)]) {
    const std::uint32_t rank = kTables.Rank(numbers, pick);
    const auto found = std::lower_bound(keys_.begin(), keys_.end(), static_cast<std::uint64_t>(rank) << 32);
    if (found == keys_.end() || static_cast<std::uint32_t>(*found >> 32) != rank) continue;
    visit(static_cast<std::uint32_t>(found - keys_.begin()));
  }
}

template <class Visit>
void CoverBlock::ForEachListOfRow(std::uint32_t id, Visit&& visit) const {
  const std::uint32_t* lists = rowLists_.data() + static_cast<std::size_t>(id) * listsPerRow_;
  for (std::size_t t = 0, per = listsPerRow_; t < per; ++t) visit(lists[t]);
}

Long CoverBlock::RemoveNearBySubsets(std::uint64_t mask) {
  // The rows that leave: those sharing an s-subset with the column, each
  // marked as it is met (so met once).
  std::vector<std::uint32_t>& leaving = leaving_;
  leaving.clear();
  std::int32_t* live = live_.data();
  std::uint32_t* const rows = listRows_.data();
  std::uint32_t* const runEnd = runEnd_.data();
  ForEachListedSubset(mask, [&](std::uint32_t list) {
    for (const std::uint32_t* at = rows + list; at < rows + runEnd[list]; ++at) {
      const std::uint32_t id = *at;
      if (live[id] <= 0) continue;
      live[id] = kLeft;
      leaving.push_back(id);
    }
    runEnd[list] = list;  // every row of it leaves
  });
  std::size_t listed = 0;  // the list entries the rows that leave reach
  for (const std::uint32_t id : leaving) {
    const std::uint32_t* lists = rowLists_.data() + static_cast<std::size_t>(id) * listsPerRow_;
    for (std::size_t t = 0; t < listsPerRow_; ++t) listed += runEnd_[lists[t]] - lists[t];
  }
  // Each row that stays loses one for every leaving row near it: found
  // through the lists, or, when they are long, by counting the leaving
  // rows' subsets in a table that each staying row reads.
  const int s = shared_;
  std::size_t subsetsPerRow = 0;
  for (int k = s; k <= 4; ++k) subsetsPerRow += kTables.picks[static_cast<std::size_t>(k)].size();
  if (listed <= subsetsPerRow * (rows_.size() + leaving.size())) {
    if (s == 4) {
      // Two different columns share one 4-subset at most: a near row is
      // listed once among a leaving row's lists. The rows that left go on
      // down from kLeft, harmlessly.
      for (const std::uint32_t left : leaving)
        ForEachListOfRow(left, [&](std::uint32_t list) {
          for (const std::uint32_t *at = rows + list, *const end = rows + runEnd[list]; at < end; ++at) --live[*at];
        });
    } else {
      for (const std::uint32_t left : leaving) {
        ++stampNow_;
        ForEachListOfRow(left, [&](std::uint32_t list) {
          for (const std::uint32_t *at = rows + list, *const end = rows + runEnd[list]; at < end; ++at) {
            const std::uint32_t id = *at;
            if (live[id] <= 0 || stamp_[id] == stampNow_) continue;
            stamp_[id] = stampNow_;
            --live[id];
          }
        });
      }
    }
  } else {
    for (int k = s; k <= 4; ++k) {
      auto& counts = subsetCounts_[static_cast<std::size_t>(k)];
      if (counts.empty()) counts.assign(kTables.c[55][static_cast<std::size_t>(k)], 0);
    }
    const auto eachSubset = [&](std::uint64_t m, auto&& use) {
      const std::array<std::uint8_t, 5> numbers = NumbersOf(m);
      for (int k = s; k <= 4; ++k)
        for (const std::uint8_t pick : kTables.picks[static_cast<std::size_t>(k)])
          use(k, subsetCounts_[static_cast<std::size_t>(k)][kTables.Rank(numbers, pick)]);
    };
    for (const std::uint32_t left : leaving)
      eachSubset(rows_[placeOf_[left]].mask, [](int, std::uint32_t& count) { ++count; });
    for (std::size_t place = 0; place < rows_.size(); ++place) {
      const std::uint32_t id = rows_[place].id;
      if (live[id] <= 0) continue;
      std::int64_t lost = 0;
      eachSubset(rows_[place].mask, [&](int k, std::uint32_t& count) {
        const auto weight = static_cast<std::int64_t>(kTables.c[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(s - 1)]);
        lost += ((k - s) % 2 == 0 ? weight : -weight) * static_cast<std::int64_t>(count);
      });
      live[id] -= static_cast<std::int32_t>(lost);
    }
    for (const std::uint32_t left : leaving)
      eachSubset(rows_[placeOf_[left]].mask, [](int, std::uint32_t& count) { count = 0; });
  }
  // The last row moves into each freed place, in the order of the places.
  std::vector<std::uint32_t>& places = places_;
  places.clear();
  for (const std::uint32_t id : leaving) places.push_back(placeOf_[id]);
  std::sort(places.begin(), places.end());
  std::size_t size = rows_.size();
  for (const std::uint32_t p : places) {
    while (p < size && live[rows_[p].id] <= 0) {
      const std::size_t last = size - 1;
      if (last != p) {
        rows_[p] = rows_[last];
        placeOf_[rows_[p].id] = p;
      }
      --size;
    }
  }
  rows_.resize(size);
  return static_cast<Long>(leaving.size());
}

Long CoverBlock::RemoveNearByScan(std::uint64_t m) {
  Unindex();
  carried_ = carriable_ = false;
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
  undescribed_ = 0;
  for (const Entry& e : rows_) undescribed_ += !FiveOf55(e.mask);
  return static_cast<Long>(removed_.size());
}

}  // namespace kvt
