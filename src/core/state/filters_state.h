// The AND filter columns (condition id 0) and the twenty quadri A..T.
#pragma once

#include "core/bounded_array.h"
#include "core/state/basic_types.h"
#include "core/state/dynamic_table.h"

namespace kvt {

inline constexpr Long kMaxFilterColumns = 20000;
inline constexpr Long kMaxQuadroColumns = 1000;
inline constexpr Long kNoLimit = 111111;  // an equal-points maximum without limit

struct FiltersState {
  // --- filter columns ---
  Long FilterColumnCount = 0;  // 0..20,000
  // (filter column 0 To at least FilterColumnCount, number 0 To 55): 1 = belongs.
  DynamicByteTable FilterColumnNumbers{0, 1, 0, 55};
  // (filter column, points / consecutive count 0 To 5): cell states.
  DynamicByteTable FilterColumnPoints{0, 1, 0, 5};
  DynamicByteTable FilterColumnConsecutives{0, 1, 0, 5};
  // (0 points / 1 consecutives, filter column, value): recovery level 0..40.
  Bounded3<Byte, 0, 1, 0, 20000, 0, 5> FilterColumnLevels;
  // Per value, the least / greatest number of filter columns scoring it.
  Bounded<Long, 0, 5> EqualPointsMin;
  Bounded<Long, 0, 5> EqualPointsMax;
  Bounded<Long, 0, 5> EqualConsecutivesMin;
  Bounded<Long, 0, 5> EqualConsecutivesMax;

  // --- quadri, q = 1..20 ---
  Bounded<Byte, 0, 20> QuadroActive;     // 1 = in play
  Bounded<Byte, 0, 20> QuadriOrToGuess;  // entry n not 0: that count of satisfied OR quadri is allowed
  Bounded<Byte, 0, 20> QuadroLogic;      // 1 AND, 0 OR
  Bounded<Integer, 0, 20> QuadroAcceptedMin;
  Bounded<Integer, 0, 20> QuadroAcceptedMax;  // 0 = no limit
  Bounded<Integer, 0, 20> QuadroHitsMin;
  Bounded<Integer, 0, 20> QuadroHitsMax;      // 0 = no limit
  Bounded<Long, 0, 20> QuadroColumnCount;     // filter columns of each quadro, at most 1,000
  // Quadro q: (1 To QuadroColumnCount(q), 1 To 55), 1 = the number belongs to
  // that filter column; the empty shape is (0 To 0, 0 To 0). Entry 0 unused.
  Bounded<DynamicByteTable, 0, 20> QuadroColumns;
  // (quadro, filter column, hits 0..5): 1 = that many hits accepted.
  Bounded3<Byte, 1, 20, 1, 1000, 0, 5> QuadroPoints;

  friend bool operator==(const FiltersState&, const FiltersState&) = default;
};

}  // namespace kvt
