// Random draws and a working archive of them, for the benchmarks of the
// statistics that read the archive file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace kvt::bench {

// `count` draws of five different numbers, each sorted, from a fixed seed.
inline std::vector<std::array<std::uint8_t, 5>> RandomDraws(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::array<std::uint8_t, 5>> draws;
  std::vector<int> pool(55);
  for (int i = 0; i < count; ++i) {
    for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    std::sort(pool.begin(), pool.begin() + 5);
    std::array<std::uint8_t, 5> d{};
    for (std::size_t k = 0; k < 5; ++k) d[k] = static_cast<std::uint8_t>(pool[k]);
    draws.push_back(d);
  }
  return draws;
}

// Writes `lines` random draws as archive lines "05-12-23-41-50    01-01-2020".
inline void WriteRandomArchive(const std::filesystem::path& path, int lines, unsigned seed) {
  std::ofstream f(path, std::ios::binary);
  for (const auto& d : RandomDraws(lines, seed)) {
    char line[64];
    std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    01-01-2020\r\n", d[0], d[1], d[2], d[3], d[4]);
    f << line;
  }
}

}  // namespace kvt::bench
