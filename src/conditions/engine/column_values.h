// The one definition of every condition's value for a column. Every engine,
// the statistics of the system in development and every window that shows a
// column's condition values ask ColumnEvaluator; an engine may carry partial
// values down its loops from the per-number and per-mask tables below, but
// the definitions live here only. The plain formulas over five numbers
// (sums, gaps, runs, digits...) that these values are made of are in
// core/column_formulas.h, shared with the archive editor.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/bounded_array.h"
#include "core/numeric.h"
#include "core/state/basic_types.h"

namespace kvt {

// What the condition values read besides the column. The caller copies them
// from the program-wide state once per run; the defaults are the start-up
// values (true parity, parity patterns not set, sequele of length 0).
struct ConditionInputs {
  ConditionInputs();

  Bounded<std::uint8_t, 0, 55> ParityTable;  // 1 even, 0 odd
  // Place of each prediction number in the ascending list of the prediction,
  // the first numbered 5; 0 for numbers outside the prediction.
  Bounded<std::int32_t, 0, 55> PredictionPositions;
  Bounded<std::int32_t, 0, 55> CurrentDelays;     // draws since each number came out
  Bounded<std::int32_t, 0, 55> RecomputedDelays;  // the same, recomputed after archive changes
  Bounded<std::int32_t, 0, 5555> PairDelays;      // entry 100 * a + b, a < b: 0..5000
  Bounded<std::int32_t, 0, 56> RecentDrawNumbers; // above 0: came out in the compared draws
  // Symbols per position: 0 odd, 1 even, 2 or more not set (matches nothing).
  Bounded2<std::uint8_t, 1, 11, 1, 5> ParityPatterns;
  // Entry 0 the length 1..5 (0 not set), entries 1..5: 0 odd, 1 even, 2 either.
  Bounded2<std::uint8_t, 1, 11, 0, 5> SequelaPatterns;
  // The six per-number archive statistics judged by "Ritardi Vari".
  Bounded<std::int32_t, 1, 55> NumberDrawnCount;
  Bounded<Currency, 1, 55> NumberFrequency;
  Bounded<std::int32_t, 1, 55> NumberDelay;
  Bounded<std::int32_t, 1, 55> NumberMaxDelay;
  Bounded<Currency, 1, 55> NumberCycle;
  Bounded<Currency, 1, 55> NumberOutPercent;
};

// The values of one column.
struct ColumnValues {
  // The value of each condition id that has one whole value. Ids without one
  // hold 0: the free ids, 42..44 (they pass every column), 0 and 143 (their
  // values depend on their own tables: FilterColumnScore, PicchettoEntrySum)
  // and 78 (see numberStatSums). 142 holds the total of the ten pair delays.
  Bounded<std::int32_t, 0, 200> value;
  // Id 142, rows as in its range table: [0] the total of the ten pair delays,
  // [1..10] the delay of pairs 1-2, 1-3, 1-4, 1-5, 2-3, 2-4, 2-5, 3-4, 3-5, 4-5.
  std::array<std::int32_t, 11> pairDelays{};
  // Id 78, rows 0..5: "Usciti", "Frequenza", "Ritardo", "Ritardo Max", "Ciclo",
  // "%Uscita" summed over the five numbers, in ten-thousandths (exact).
  std::array<std::int64_t, 6> numberStatSums{};
};

// The parity-sequence values of a column: a pure function of the five
// parities (and of the pattern tables), so one entry per 5-bit mask.
struct ParityProfile {
  std::uint8_t evenCount, longestEvenRun, oddCount, longestOddRun;  // ids 1..4
  std::uint8_t symmetryTotal, symmetryDirect, symmetryInverse;     // ids 9..11
  std::uint8_t changes, changesToEven, changesToOdd, longestChangeStretch;  // ids 15..18
  std::uint8_t evenLengthRuns, oddLengthRuns;                                // ids 21, 22
  std::uint8_t vortexDirect, armsDirect, vortexInverse, armsInverse;         // ids 34..37
  std::array<std::uint8_t, 11> sequela;  // ids 23..33
  std::array<std::uint8_t, 11> pattern;  // ids 51..61
};

// The values that depend only on which of the four gaps equal 1.
struct RunProfile {
  std::uint8_t consecutive4, consecutive3, consecutive2, consecutivePairs;  // ids 5..8
  std::array<std::uint8_t, 4> runsOfLength;                                  // ids 38..41
  std::uint8_t consecutiveTotal, consecutiveMax;                             // ids 63, 64
};

// One number's share of the column values.
struct NumberProfile {
  std::uint8_t parity;       // 1 even, 0 odd
  std::uint8_t tens, units;  // n div 10, n mod 10
  std::uint16_t tensFlag, unitsFlag;  // 1 << tens, 1 << units
  std::uint64_t digitCounts;  // occurrences of digit d in nibble d
  std::uint16_t digitFlags;   // bit d set when digit d is written in n
  std::uint8_t recent;        // came out in the compared draws
  std::uint8_t nearRecent;    // n - 1 or n + 1 came out in them
  std::int32_t predictionPosition;
  std::int32_t currentDelay, recomputedDelay;
  std::array<std::int64_t, 6> stats;  // the six statistics, ten-thousandths
};

// The share of a column's first four numbers in its values: every column
// that starts with them reuses it.
struct ColumnPrefix {
  std::array<std::uint8_t, 4> numbers{};
  int sum = 0, evenSum = 0, evenCount = 0;
  unsigned parityBits = 0;  // bit k-1: position k even
  std::uint64_t digitCounts = 0;
  unsigned digitFlags = 0, tensFlags = 0, unitsFlags = 0;
  int tensSum = 0, unitsSum = 0;
  std::int32_t recomputedDelays = 0, currentDelays = 0;
  std::array<std::int64_t, 6> stats{};
  int recent = 0, nearRecent = 0;
  // Delays of the pairs within the first four, at their places 1..10, and
  // their total.
  std::array<std::int32_t, 11> pairDelays{};
  // Gaps 2..4 (position k-1 to k): bit g for each gap value g, how many are
  // even, the smallest and largest, and bit k-2 for a gap k of 1 or of 2.
  std::uint64_t gapValues = 0;
  int evenGaps = 0, minGap = 0, maxGap = 0;
  unsigned unitGaps = 0, bridgeGaps = 0;
};

// Built once per run from the inputs (a few microseconds); afterwards it
// only reads, so several threads may share one.
class ColumnEvaluator {
 public:
  explicit ColumnEvaluator(const ConditionInputs& inputs);

  // Sections of the values, for an engine that reads only some of them.
  enum Part : unsigned {
    kParityPart = 1u << 0, kGapPart = 1u << 1, kNeighbourPart = 1u << 2, kDigitPart = 1u << 3,
    kSumPart = 1u << 4, kDistancePart = 1u << 5, kDelayPart = 1u << 6, kPairDelayPart = 1u << 7,
    kStatPart = 1u << 8, kRecentPart = 1u << 9, kDigitCountPart = 1u << 10, kDigitPositionPart = 1u << 11,
    kAllParts = (1u << 12) - 1
  };
  // The section that computes the value of `id` (78: numberStatSums, 142:
  // pairDelays); 0 for an id without a value.
  static unsigned PartOf(int id);

  // Every value of the column. `out` may be reused from column to column:
  // every id that has a value is written, the others are left as they are
  // (0 in a fresh ColumnValues).
  void Evaluate(const ColumnNumbers& column, ColumnValues& out) const { Evaluate(column, out, kAllParts); }
  // Only the values of the given sections.
  void Evaluate(const ColumnNumbers& column, ColumnValues& out, unsigned parts) const {
    ColumnPrefix prefix;
    StartColumn(column, prefix);
    Evaluate(prefix, column[4], out, parts);
  }
  // The same in two steps: the first four numbers once, then each fifth
  // (with no more sections than the first four were started for).
  void StartColumn(const ColumnNumbers& column, ColumnPrefix& prefix, unsigned parts = kAllParts) const;
  void Evaluate(const ColumnPrefix& prefix, int fifth, ColumnValues& out, unsigned parts) const;
  ColumnValues Evaluate(const ColumnNumbers& column) const {
    ColumnValues v;
    Evaluate(column, v);
    return v;
  }

  // Building blocks for engines that carry partial values down their loops.
  const NumberProfile& Number(int n) const { return numbers_[static_cast<std::size_t>(n)]; }
  // Bit k-1 set when the number in position k is even.
  const ParityProfile& ParityOf(unsigned parityMask) const { return parity_[parityMask & 31u]; }
  // Bit k-2 set when gap k (position k-1 to k) is 1.
  const RunProfile& RunsOf(unsigned unitGapMask) const { return runs_[unitGapMask & 15u]; }
  // "Ponte Passo n" from the mask of gaps equal to 2 (bit k-2 for gap k).
  std::uint8_t BridgePairsOf(unsigned bridgeMask) const { return bridgePairs_[bridgeMask & 15u]; }
  std::int32_t PairDelay(int a, int b) const { return pairDelays_[static_cast<std::size_t>(100 * a + b)]; }

  // The values that depend on one small key of the column only, for an
  // engine that judges them once per key instead of once per column.
  // Ids 1..4, 9..11, 15..18, 21..37 and 51..61: a function of the parity
  // mask (ParityOf).
  static bool ParityKeyed(int id) {
    return (id >= 1 && id <= 4) || (id >= 9 && id <= 11) || (id >= 15 && id <= 18) || (id >= 21 && id <= 37) ||
           (id >= 51 && id <= 61);
  }
  std::int32_t ParityValue(unsigned parityMask, int id) const {
    return parityById_[parityMask & 31u][static_cast<std::size_t>(id)];
  }
  // Ids 5..8, 38..41, 63, 64: a function of the mask of gaps equal to 1
  // (RunsOf); ids 48..50 the same of the mask of neighbours in the
  // prediction.
  static bool UnitGapKeyed(int id) { return (id >= 5 && id <= 8) || (id >= 38 && id <= 41) || id == 63 || id == 64; }
  static bool NeighbourKeyed(int id) { return id >= 48 && id <= 50; }
  std::int32_t RunValue(unsigned mask, int id) const { return runsById_[mask & 15u][static_cast<std::size_t>(id)]; }
  std::int32_t NeighbourValue(unsigned mask, int id) const { return RunValue(mask, id - 43); }
  // Ids 100..107 (remainders), 111 (the sum) and 125 (its centre): a
  // function of the sum of the five numbers.
  static bool SumKeyed(int id) { return (id >= 100 && id <= 107) || id == 111 || id == 125; }
  static constexpr std::int32_t SumValue(int sum, int id) {
    return id == 111 ? sum : id == 125 ? sum / 5 : sum % (id - 98);
  }
  // Values that depend on the first four numbers through one small key of
  // theirs and otherwise on the fifth number alone (sums and counts of
  // per-number shares, bridges and even gaps with the fourth number, the
  // mean distance from the first): an engine may judge every fifth number
  // of a key at once. FifthKeyCount(id) keys, 0 for any other id; the key
  // of a column's first four may fall outside them (a prefix no table
  // holds: judge its columns one by one).
  static unsigned FifthKeyCount(int id);
  // Whether every first four has a key below FifthKeyCount(id) (the delay
  // sums do not: a sum of four delays may pass their cell table).
  static bool FifthKeyAlwaysHeld(int id) { return id != 114 && id != 141; }
  static unsigned FifthKey(const ColumnPrefix& prefix, int id);
  // The value of `id` for every fifth number 1..55 (entry n) after a first
  // four of key `key`, from Evaluate on a first four that has that key.
  void FifthKeyedValues(unsigned key, int id, std::array<std::int32_t, 56>& out) const;

  // Bounds that hold the value of every column: each row of "Ritardi Vari"
  // (78) and "Ritardo Ambi" (142), for an engine that drops a row whose
  // accepted interval takes in every value.
  struct Bounds64 {
    std::int64_t lo = 0, hi = 0;
  };
  Bounds64 NumberStatBounds(int row) const;
  Bounds64 PairDelayBounds(int row) const;

  // The masks themselves.
  unsigned ParityMaskOf(const ColumnNumbers& c) const {
    return Number(c[0]).parity | (Number(c[1]).parity << 1) | (Number(c[2]).parity << 2) |
           (Number(c[3]).parity << 3) | (Number(c[4]).parity << 4);
  }
  static unsigned UnitGapMaskOf(const ColumnNumbers& c) {
    return unsigned(c[1] - c[0] == 1) | (unsigned(c[2] - c[1] == 1) << 1) | (unsigned(c[3] - c[2] == 1) << 2) |
           (unsigned(c[4] - c[3] == 1) << 3);
  }
  // Places in the prediction start at 5, so a difference of 1 only joins
  // two prediction numbers.
  unsigned NeighbourMaskOf(const ColumnNumbers& c) const {
    const auto at = [this, &c](int k) { return Number(c[static_cast<std::size_t>(k)]).predictionPosition; };
    return unsigned(at(1) - at(0) == 1) | (unsigned(at(2) - at(1) == 1) << 1) | (unsigned(at(3) - at(2) == 1) << 2) |
           (unsigned(at(4) - at(3) == 1) << 3);
  }

 private:
  std::array<NumberProfile, 57> numbers_{};
  std::array<ParityProfile, 32> parity_{};
  std::array<RunProfile, 16> runs_{};
  // The same profiles laid out by condition id, copied in blocks.
  std::array<std::array<std::int32_t, 62>, 32> parityById_{};
  std::array<std::array<std::int32_t, 65>, 16> runsById_{};
  // Whole part of sum / count for count 1..5 (0 for count 0), for any sum
  // of five of 0..55.
  std::array<std::array<std::uint16_t, 6>, 276> centre_{};
  std::array<std::uint8_t, 16> bridgePairs_{};
  std::array<std::int32_t, 5556> pairDelays_{};
  // Ids 100..107 by the sum of the five numbers (any five of 0..55).
  std::array<std::array<std::int32_t, 8>, 276> remainders_{};
};

inline unsigned ColumnEvaluator::FifthKey(const ColumnPrefix& p, int id) {
  switch (id) {
    case 45: return p.tensFlags;
    case 62: return p.unitsFlags;
    case 110: return p.digitFlags;
    case 128: return static_cast<unsigned>(p.tensSum);
    case 129: return static_cast<unsigned>(p.unitsSum);
    case 130: return static_cast<unsigned>(p.tensSum + p.unitsSum);
    case 112: return static_cast<unsigned>(p.evenSum);
    case 113: return static_cast<unsigned>(p.sum - p.evenSum);
    case 126: return static_cast<unsigned>(p.evenSum * 5 + p.evenCount);
    case 127: return static_cast<unsigned>((p.sum - p.evenSum) * 5 + p.evenCount);
    case 114: return static_cast<unsigned>(p.recomputedDelays);
    case 141: return static_cast<unsigned>(p.currentDelays);
    case 46: return static_cast<unsigned>(p.recent);
    case 47: return static_cast<unsigned>(p.nearRecent);
    case 13: case 14: return p.bridgeGaps * 56u + p.numbers[3];
    case 19: case 20: return static_cast<unsigned>(p.evenGaps) * 56u + p.numbers[3];
    case 118: return p.numbers[0];
    default: break;
  }
  if (id >= 131 && id <= 140) return static_cast<unsigned>((p.digitCounts >> (4 * (id - 131))) & 15u);
  return ~0u;
}

// Points and consecutive count of a column on one filter column (id 0).
// `members` has bit n set for each number n of the filter column.
struct FilterColumnScore {
  int points;        // numbers of the column in the filter column, 0..5
  int consecutives;  // longest chain of successive members, 0..5
};
FilterColumnScore ScoreOnFilterColumn(const ColumnNumbers& column, std::uint64_t members);

// Sum of one entry of "Somma+Somma Picchetto" (id 143), in hundredths: over
// the column's numbers that belong to the entry (bit n of `members`), 100 ×
// the number for mode 0, its value in `picchettoValues` (index = number)
// for a picchetto mode 1..10.
std::int64_t PicchettoEntrySum(const ColumnNumbers& column, std::uint64_t members, int mode,
                               std::span<const std::int32_t, 56> picchettoValues);
// Bounds that hold that sum for every column.
ColumnEvaluator::Bounds64 PicchettoEntrySumBounds(std::uint64_t members, int mode,
                                                  std::span<const std::int32_t, 56> picchettoValues);

}  // namespace kvt
