/*
 * Rounds a block inward to whole pages and has the Linux kernel fault them in for writing.
 */
#include "platform/memory_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kvt {

void PrefaultWritable(void* start, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (start == nullptr || bytes == 0 || page == 0) return;
  // The whole pages inside the block.
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
  // With 4096-byte pages, start 5000 and 10000 bytes give 8192 to 12288, one page.
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)bytes;
#endif
}

}  // namespace kvt
