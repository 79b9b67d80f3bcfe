// The statistics of the system in development: for every condition
// quantity, how many counted columns have each value. Zeroed before every
// development, recompute and reduction; read by the condition editors
// ("Distr.Sistema") and the system condition view.
#pragma once

#include <cstdint>

#include "core/bounded_array.h"

namespace kvt {

struct DevelopmentStatistics {
  // Rows 1..22 ids 1..22, rows 23..30 ids 34..41, rows 31..33 ids 42..44
  // (never filled), rows 34..39 ids 45..50, rows 40..42 ids 62..64.
  Bounded2<std::int32_t, 1, 42, 0, 5> ConditionDistribution;
  Bounded2<std::int32_t, 1, 11, 0, 5> OddEvenSequeleDistribution;  // sequela, occurrences
  Bounded2<std::int32_t, 1, 11, 0, 5> OddEvenPatternDistribution;  // pattern, matches
  // Row 0 each number; 1 largest gap; 2 extreme distance; 3 smallest gap;
  // 4..8 boxes; 10 mean gap; 12..14 centres; 15..24 pair distances.
  Bounded2<std::int32_t, 0, 24, 0, 55> ValueGridDistribution;
  Bounded2<std::int32_t, 0, 3, 0, 265> SumDistribution;  // total, even, odd, delays
  Bounded<std::int32_t, 0, 1> RemainderDistribution2;
  Bounded<std::int32_t, 0, 2> RemainderDistribution3;
  Bounded<std::int32_t, 0, 3> RemainderDistribution4;
  Bounded<std::int32_t, 0, 4> RemainderDistribution5;
  Bounded<std::int32_t, 0, 5> RemainderDistribution6;
  Bounded<std::int32_t, 0, 6> RemainderDistribution7;
  Bounded<std::int32_t, 0, 7> RemainderDistribution8;
  Bounded<std::int32_t, 0, 8> RemainderDistribution9;
  // Rows 0..9: occurrences of that digit; row 10: different digits.
  Bounded2<std::int32_t, 0, 10, 0, 10> DigitDistribution;
  Bounded2<std::int32_t, 0, 2, 0, 59> TensUnitsSumDistribution;  // tens, units, both
  Bounded<std::int32_t, 0, 10> TensUnitsDiffSumDistribution;
  Bounded<std::int32_t, 0, 210> AmbataDelaySumDistribution;
  Bounded2<std::int32_t, 1, 10, 0, 5000> PairDelayDistribution;  // pair, delay
  // Sub-condition (id - 88), digit; filled by the engines only.
  Bounded2<std::int32_t, 0, 9, 0, 9> DigitPositionDistribution;
};

}  // namespace kvt
