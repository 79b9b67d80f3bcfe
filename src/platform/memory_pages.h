// Touching memory ahead of use without writing it: the pages of a block are
// made present and writable, their contents untouched, so that it is safe
// while other threads write the block.
#pragma once

#include <cstddef>

namespace kvt {

// Best effort: does nothing where the system cannot do it.
void PrefaultWritable(void* start, std::size_t bytes);

}  // namespace kvt
