// The tables of every condition, by condition id 0..200, as the editors
// write them, the engines read them and the system file keeps them.
// Cell states: 0 excluded, 1 accepted, 2 recovery. Levels: 0 none, 1..40.
#pragma once

#include <cstdint>

#include "core/bounded_array.h"
#include "core/numeric.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState {
  // --- catalogue tables ---
  Bounded<Byte, 0, 200> ConditionActive;               // 1 = in play
  Bounded2<Byte, 0, 100, 0, 5> ConditionCellState;     // generic ids 1..64, value 0..5
  Bounded2<Long, 0, 99, 0, 5> ConditionCellLevel;      // level of each recovery cell
  Bounded<Long, 100, 200> ConditionLevel;              // one level per condition from id 100
  Byte ConditionsModified = 0;  // 1: a condition changed after the columns were developed

  // --- value tables (ids 111..127, 145..154); levels in ConditionLevel ---
  Bounded2<Byte, 1, 4, 0, 265> SumTable;          // (id - 110, sum): total, even, odd, delays
  Bounded2<Byte, 1, 3, 0, 55> CentreTable;        // (id - 124, value)
  Bounded2<Byte, 1, 4, 0, 55> GapTable;           // (id - 114, value)
  Bounded2<Byte, 1, 5, 0, 55> BoxTable;           // (id - 118 = place, number)
  Bounded2<Byte, 1, 10, 0, 55> PairDistanceTable; // (id - 144 = pair, distance)

  // --- parity, remainder and sequence (ids 23..33, 51..61, 100..107) ---
  Bounded2<Byte, 0, 9, 0, 10> RemainderTable;  // (divisor - 2, remainder); levels in ConditionLevel
  // (sequela, 0) length 0..5; (sequela, 1..5) symbols 0 odd, 1 even, 2 either, 3 empty.
  Bounded2<Byte, 1, 11, 0, 5> SequelaPatterns;
  // (pattern, place) 0 odd, 1 even, 2 either (not set).
  Bounded2<Byte, 1, 11, 1, 5> ParityPatterns;

  // --- digits, tens and units (ids 79, 88..97, 110, 128..140) ---
  Bounded2<Byte, 0, 9, 0, 7> DigitPresenceState;    // (digit = id - 131, occurrences)
  Bounded2<Long, 0, 9, 0, 6> DigitPresenceLevels;
  Bounded<Byte, 0, 10> DigitCountState;             // id 110, different digits 0..10
  Bounded<Long, 0, 10> DigitCountLevels;
  Bounded2<Byte, 0, 9, 0, 10> DigitPositionState;   // (id - 88, digit)
  Bounded2<Integer, 0, 9, 0, 10> DigitPositionLevels;
  Bounded2<Byte, 0, 2, 0, 59> TensUnitsSumState;    // (id - 128, value); levels in ConditionLevel
  Bounded<Byte, 0, 10> TensUnitsDiffSumState;       // id 79
  Bounded<Byte, 0, 10> TensUnitsDiffSumLevels;

  // --- delays and picchetto (ids 78, 141..143) ---
  // (picchetto 1..10, number): the number's value in hundredths; row 11 unused.
  Bounded2<Long, 1, 11, 1, 55> PicchettoTable;
  Long PicchettoSumCount = 0;                        // entries in use, at most 55
  Bounded<Byte, 1, 55> PicchettoSumMode;             // 0 plain sum, 1..10 that picchetto
  Bounded3<Long, 1, 55, 1, 5, 1, 4> PicchettoSumRanges;  // (entry, OR row, bound), hundredths
  Bounded2<Byte, 1, 55, 1, 5> PicchettoSumLevels;    // (entry, OR row)
  Bounded2<Byte, 1, 55, 1, 55> PicchettoSumNumbers;  // (entry, number) 1 = in the entry's set
  Bounded<Long, 0, 210> AmbataDelaySumState;         // id 141; level in ConditionLevel(141)
  // Rows 0 total, 1..10 pairs; bounds Min1 Max1 Min2 Max2 Min3 Max3 recovery Min Max.
  Bounded2<Long, 0, 10, 1, 8> PairDelayRanges;
  Bounded<Long, 0, 10> PairDelayLevels;
  // Rows 0..5 of the six number statistics, bounds 1..8 as above; two decimals at most.
  Bounded2<Currency, 0, 5, 0, 8> NumberStatRanges;
  Bounded<Long, 0, 5> NumberStatLevels;

  // --- comparison with the last winning columns (ids 46, 47) ---
  Bounded<Long, 0, 56> RecentDrawNumbers;  // entry n = n when n came out, else 0
  Integer RecentDrawsCompared = 0;

  friend bool operator==(const ConditionsState&, const ConditionsState&) = default;
};

}  // namespace kvt
