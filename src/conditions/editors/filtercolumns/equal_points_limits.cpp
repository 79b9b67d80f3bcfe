/*
 * Swaps the no-limit mark for 0 and back in the two maximum tables, and counts per value the
 * filter columns with a non-zero cell.
 */
#include "conditions/editors/filtercolumns/equal_points_limits.h"

#include <algorithm>

#include "core/state/filters_state.h"

namespace kvt {

void ShowUnlimitedMaximaAsZero(FiltersState& f) {
  for (int v = 0; v <= 5; ++v) {
    if (f.EqualPointsMax[v] == kNoLimit) f.EqualPointsMax[v] = 0;
    if (f.EqualConsecutivesMax[v] == kNoLimit) f.EqualConsecutivesMax[v] = 0;
  }
}

// A 0 typed by the user also becomes no limit, so a maximum of exactly 0 cannot be stored.
void StoreZeroMaximaAsUnlimited(FiltersState& f) {
  for (int v = 0; v <= 5; ++v) {
    if (f.EqualPointsMax[v] == 0) f.EqualPointsMax[v] = kNoLimit;
    if (f.EqualConsecutivesMax[v] == 0) f.EqualConsecutivesMax[v] = kNoLimit;
  }
}

std::array<std::array<Long, 6>, 2> EnterableFilterValues(const FiltersState& f) {
  std::array<std::array<Long, 6>, 2> out{};
  const int count = std::clamp<int>(f.FilterColumnCount, 0, static_cast<int>(kMaxFilterColumns));
  for (int k = 1; k <= count; ++k)
    for (int v = 0; v <= 5; ++v) {
      // The comparison adds 1 or 0: cells 1, 0 and 2 on three columns give 2.
      out[0][static_cast<std::size_t>(v)] += f.FilterColumnPoints.At(k, v) != 0;
      out[1][static_cast<std::size_t>(v)] += f.FilterColumnConsecutives.At(k, v) != 0;
    }
  return out;
}

}  // namespace kvt
