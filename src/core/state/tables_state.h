// Program-wide tables filled at start-up: level codes, quadri letters, the
// parity of 0..55 and the combination counts.
#pragma once

#include <cstdint>
#include <string>

#include "core/bounded_array.h"

namespace kvt {

struct TablesState {
  Bounded<std::string, 0, 40> LevelLabels;   // "--", "A ".."V ", "AA".."VV"
  Bounded<std::string, 0, 20> QuadroLetters; // "", "A".."T"
  Bounded<std::uint8_t, 0, 55> ParityTable;  // 1 even, 0 odd
  Bounded<std::int32_t, 0, 55> CombinationCounts;
};

}  // namespace kvt
