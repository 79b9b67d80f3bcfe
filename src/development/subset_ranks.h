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

// By place i and number n (any byte; 0 outside 1..55): what n adds to a
// rank at place i of a subset, C(n - 1, i + 1), and at place i - 1, C(n - 1, i).
struct FourRankParts {
  std::array<std::array<std::uint32_t, 256>, 5> kept{}, moved{};
  constexpr FourRankParts() {
    for (std::size_t i = 0; i < 5; ++i)
      for (std::size_t n = 1; n <= 55; ++n) {
        if (i < 4) kept[i][n] = kSubsetRanks.c[n - 1][i + 1];
        moved[i][n] = kSubsetRanks.c[n - 1][i];
      }
  }
};
inline constexpr FourRankParts kFourRankParts{};

// The ranks of the five 4-subsets of five ascending numbers: without the
// fifth, the fourth, .. the first. Leaving out place j, the places before it
// keep their index and those after it move down one.
inline void FourSubsetRanks(const std::uint8_t* numbers, std::uint32_t* rank) {
  const FourRankParts& t = kFourRankParts;
  const std::uint32_t k01 = t.kept[0][numbers[0]] + t.kept[1][numbers[1]], k012 = k01 + t.kept[2][numbers[2]];
  const std::uint32_t m34 = t.moved[3][numbers[3]] + t.moved[4][numbers[4]], m234 = t.moved[2][numbers[2]] + m34;
  rank[0] = k012 + t.kept[3][numbers[3]];
  rank[1] = k012 + t.moved[4][numbers[4]];
  rank[2] = k01 + m34;
  rank[3] = t.kept[0][numbers[0]] + m234;
  rank[4] = t.moved[1][numbers[1]] + m234;
}

}  // namespace kvt
