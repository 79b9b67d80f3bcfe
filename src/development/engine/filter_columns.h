// The filter columns of a run (condition 0), up to 20,000 of them, judged
// all at once: every filter column is one bit of a few 64-bit words, and the
// count of a column's numbers in each filter column is kept bit-sliced in
// three words per 64 filter columns. The counts of the first k numbers are
// carried down the enumeration, so that a prefix whose points already
// leave every filter column's remaining values excluded is dropped whole.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_verdicts.h"
#include "core/cpu_features.h"

namespace kvt {

struct ConditionsInPlay;
struct FiltersState;

class FilterColumnSet {
 public:
  // The counts of positions 1..depth of one column; scratch of one caller.
  struct Counts {
    std::vector<std::uint64_t> planes;  // [depth 0..5][bit 0..2][word]
    // After four positions: the filter columns that reject the column
    // unless (lastOut) or if (lastIn) they hold its fifth number.
    std::vector<std::uint64_t> lastOut, lastIn;
    ColumnNumbers column{};
    int depth = 0;
    // By the subset index: after positions 1..d, the numbers that would
    // complete a marked subset with them (bit n for number n).
    std::array<std::uint64_t, 6> completing{};
  };

  FilterColumnSet() = default;
  // `subsetIndex` false keeps the bit-sliced counts even where the index of
  // subsets would serve. A large index is marked in chunks on
  // `buildThreads` threads, the calling one and the worker pool's (0: as
  // the engine's thread count and the marks to make call for). Whatever
  // the threads, the set built is the same.
  FilterColumnSet(const FiltersState& filters, const ConditionsInPlay& lists, bool subsetIndex = true,
                  int buildThreads = 0);
  friend bool operator==(const FilterColumnSet&, const FilterColumnSet&) = default;

  // Whether columns are judged by the index of the filter columns' subsets:
  // every filter column allows at most m shared numbers (an m of its own),
  // with no recovery cell, consecutive count or equal-points limit to judge.
  // A column is then rejected as soon as it holds m + 1 numbers of one
  // filter column, that is a marked subset of m + 1 numbers.
  bool UsesSubsetIndex() const { return subsetIndex_; }
  // The counts' loops by the plain build or the AVX2 one (the default where
  // the processor has it); tests compare the two.
  void UseAvx2(bool on) { avx2_ = on && ProcessorHasAvx2(); }

  Counts MakeCounts() const;
  // The number at `position` (1..5) joins the counts of the positions
  // before it; false when every column starting with these numbers is
  // rejected by the points of some filter column.
  bool Enter(int position, int number, Counts& counts) const;
  // Whether the fifth number's verdict is the same for every column that
  // shares the first four, so that RejectedFifths tells it whole.
  bool FifthsJudgedAtOnce() const { return subsetIndex_ || !countsMatter_; }
  // After four positions entered: the fifth numbers (bit n) some filter
  // column rejects. Only where FifthsJudgedAtOnce.
  std::uint64_t RejectedFifths(const Counts& counts) const;
  // The whole column: points and consecutive counts judged by each filter
  // column's cells, then the equal-points limits. Uses the counts when they
  // were entered for this column, else enters them.
  bool Judge(const ColumnNumbers& column, Counts& counts, ColumnRuleCounters& c) const;

 private:
  struct Levels {
    std::array<std::uint8_t, 6> points{}, consecutives{};
    friend bool operator==(const Levels&, const Levels&) = default;
  };
  // What the reading of the filter columns found.
  struct Found {
    bool anyRecovery = false;
    bool indexable = true;  // every judged points row is accepted up to some m, excluded beyond
    std::int64_t marks = 0;
    std::array<bool, 6> sizes{};
  };
  // The filter columns' numbers, cells and levels, and with `sizes` the
  // sizes of their marked subsets (`sizeOf`).
  Found ReadFilterColumns(const FiltersState& filters, const ConditionsInPlay& lists, bool sizes,
                          std::vector<std::uint8_t>& sizeOf);
  // Chunk `part` of `parts` of the subset index: the subsets whose largest
  // number falls in the chunk's share.
  void MarkSubsets(const std::vector<std::uint8_t>& sizeOf, int part, int parts);
  bool EnterBySubsets(int position, int number, Counts& counts) const;
  std::size_t Plane(int depth, int bit) const { return (static_cast<std::size_t>(depth) * 3 + bit) * words_; }
  // Consecutive count of filter column f, judged and tallied; false rejects.
  bool JudgeConsecutives(const ColumnNumbers& column, std::size_t f, int& consecutives,
                         ColumnRuleCounters& c) const;

  int count_ = 0;
  std::size_t words_ = 0;
  std::vector<std::uint64_t> members_;             // per filter column, bit n for number n
  std::vector<Levels> levels_;                     // per filter column
  std::vector<std::uint8_t> consecutiveStates_;    // per filter column x 6 (0 when not judged)
  std::array<std::vector<std::uint64_t>, 56> in_;  // per number, bit f: filter column f holds it
  // Per value 0..5, bit f: the points cell of that value excludes / is a
  // recovery cell; the same for the consecutive cells (values 0 and 1 only:
  // larger counts are worked out one filter column at a time).
  std::array<std::vector<std::uint64_t>, 6> pointsExcluded_, pointsRecovery_;
  std::array<std::vector<std::uint64_t>, 2> consecutivesExcluded_, consecutivesRecovery_;
  // The counts of a column themselves are needed: recovery cells, equal-
  // points limits or consecutive counts to judge.
  bool countsMatter_ = false;
  std::vector<std::uint64_t> consecutivesJudged_;
  // [value 0..5][word]: the points cell of the value excludes, or (0 and 1)
  // its consecutive cell does.
  std::vector<std::uint64_t> columnExcluded_;
  // [depth 1..4][points so far 0..depth]: filter columns whose every
  // reachable points value from there is excluded.
  std::array<std::array<std::vector<std::uint64_t>, 5>, 5> hopeless_;
  std::array<bool, 5> prefixCanReject_{};
  bool anyRecovery_ = false;
  bool equalLimitsInUse_ = false;
  std::array<std::int32_t, 6> pointsMin_{}, pointsMax_{}, consecutivesMin_{}, consecutivesMax_{};

  bool subsetIndex_ = false;
  bool avx2_ = false;
  // By marked subset size k 1..5, per subset S of k - 1 numbers (by colex
  // rank): the numbers that complete S into a marked subset.
  std::array<std::vector<std::uint64_t>, 6> completing_;
  std::array<bool, 6> sizeInUse_{};
};

}  // namespace kvt
