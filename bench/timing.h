// Wall-clock timing shared by the benchmarks that report ratios of medians.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace kvt::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace kvt::bench
