// Draws for the statistics tests: filler draws that keep to 41..55, with
// chosen draws planted among them, written as archive lines when needed.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "archive/draw_line.h"
#include "statistics/statistics_draws.h"

namespace kvt::testing {

inline StatDraw Filler(int i) {
  static const std::array<std::array<int, 5>, 3> kSets{{{41, 42, 43, 44, 45}, {46, 47, 48, 49, 50}, {51, 52, 53, 54, 55}}};
  StatDraw d;
  d.numbers = kSets[static_cast<std::size_t>(i % 3)];
  return d;
}

// `count` draws; draw k (1-based) is planted[k] when given, else a filler.
inline std::vector<StatDraw> MakeDraws(int count, const std::map<int, std::array<int, 5>>& planted = {}) {
  std::vector<StatDraw> draws;
  for (int k = 1; k <= count; ++k) {
    StatDraw d = Filler(k);
    if (auto it = planted.find(k); it != planted.end()) d.numbers = it->second;
    draws.push_back(d);
  }
  return draws;
}

inline std::vector<StatDraw> RandomDraws(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<StatDraw> draws;
  for (int k = 0; k < count; ++k) {
    std::array<int, 55> all{};
    for (int n = 0; n < 55; ++n) all[static_cast<std::size_t>(n)] = n + 1;
    std::shuffle(all.begin(), all.end(), rng);
    StatDraw d;
    std::copy(all.begin(), all.begin() + 5, d.numbers.begin());
    std::sort(d.numbers.begin(), d.numbers.end());
    draws.push_back(d);
  }
  return draws;
}

// The archive line of draw k (a real date that moves on with k).
inline std::string LineOf(const StatDraw& s, int k) {
  Draw d;
  d.numbers = s.numbers;
  d.day = 1 + k % 28;
  d.month = 1 + (k / 28) % 12;
  d.year = 2000 + k / 336;
  return FormatDrawLine(d);
}

inline void WriteArchive(const std::filesystem::path& path, const std::vector<StatDraw>& draws) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  for (std::size_t i = 0; i < draws.size(); ++i) f << LineOf(draws[i], static_cast<int>(i) + 1) << "\r\n";
}

}  // namespace kvt::testing
