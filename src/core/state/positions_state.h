// Saved places of the windows: pairs (left, top) in twips, kept in the
// settings files between runs; a few slots hold other small settings.
#pragma once

#include <cstdint>

#include "core/bounded_array.h"

namespace kvt {

struct PositionsState {
  Bounded<std::int32_t, 1, 120> FormPositions;
};

}  // namespace kvt
