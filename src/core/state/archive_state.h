// The draw archive as the rest of the program sees it.
#pragma once

#include <cstdint>

namespace kvt {

struct ArchiveState {
  std::int16_t ArchiveChoice = 0;     // 1 the 13:00 archive, 2 the 20:30 archive
  std::int32_t ArchiveDrawCount = 0;  // lines of the working archive
};

}  // namespace kvt
