// The equal-points limits of the AND filter columns as their window edits
// them: while it is open a maximum without limit reads 0, elsewhere 111111.
#pragma once

#include <array>

#include "core/state/basic_types.h"

namespace kvt {

struct FiltersState;

// 111111 -> 0 in both maximum tables (opening of the window).
void ShowUnlimitedMaximaAsZero(FiltersState& filters);
// 0 -> 111111 in both maximum tables (a recount, the closing).
void StoreZeroMaximaAsUnlimited(FiltersState& filters);

// Per value 0..5: on how many filter columns 1..FilterColumnCount the points
// cell (kind 0) or the consecutives cell (kind 1) of that value is accepted
// or in recovery: the most filter columns a column can score it on.
std::array<std::array<Long, 6>, 2> EnterableFilterValues(const FiltersState& filters);

// A minimum fails above the count of its value or above its maximum (a
// maximum of 0, no limit, lets only a minimum of 0 pass).
constexpr bool EqualMinimumFails(Long minimum, Long enterable, Long maximum) {
  return minimum > enterable || minimum > maximum;
}

}  // namespace kvt
