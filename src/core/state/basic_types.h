// The widths of the program-wide variables, under the names the tables use.
#pragma once

#include <array>
#include <cstdint>

#include "core/numeric.h"

namespace kvt {

using Byte = std::uint8_t;      // 0..255
using Integer = std::int16_t;   // flags held as -1 (true) / 0 (false) too
using Long = std::int32_t;
using Single = float;
// Currency: see core/numeric.h (64-bit count of ten-thousandths).

// A column: five numbers 1..55, ascending (positions 1..5 are [0]..[4]).
using ColumnNumbers = std::array<std::uint8_t, 5>;

}  // namespace kvt
