/*
 * Restarts the generator from the clock's current tick count.
 */
#include "core/program_random.h"

#include <chrono>

namespace kvt {

void ProgramRandom::SeedFromClock() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // seed_seq keeps only 32 bits of each value, so the high half goes in separately.
  std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
  gen_.seed(seq);
}

}  // namespace kvt
