// Colex ranks of sets of up to five numbers 1..55: the set a1 < .. < ak has
// rank C(a1 - 1, 1) + .. + C(ak - 1, k) among the sets of k numbers, so a
// table of C(55, k) entries holds one entry per set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvt {

struct SubsetRanks {
  // C(n, k) for n 0..55, k 0..5.
  std::array<std::array<std::uint32_t, 6>, 56> c{};
  constexpr SubsetRanks() {
    for (std::size_t n = 0; n <= 55; ++n) {
      c[n][0] = 1;
      for (std::size_t k = 1; k <= 5 && k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
  }
};

inline constexpr SubsetRanks kSubsetRanks{};

}  // namespace kvt
