// The analysis of a set of chosen numbers over the working archive: every
// draw that holds all of them (an exit), the gaps between exits, current
// and largest delay, mean gap, cycle, the expected next exit, the exits per
// year and how often each number came out together with the set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/numeric.h"
#include "statistics/statistics_draws.h"

namespace kvt {

struct ChosenExit {
  std::int32_t index = 0;  // line of the draw, 1 the oldest
  std::string date;        // "12-03-2021"
  std::string column;      // "03-10-22-41-55"
  std::int32_t gap = 0;    // draws since the previous exit, this one included
};

struct ChosenAnalysis {
  std::vector<ChosenExit> exits;
  std::int32_t T = 0, E = 0, L = 0, D = 0, M = 0;
  Currency W, C;
  std::array<std::int32_t, 56> together{};  // per number
  std::vector<std::pair<std::string, std::int32_t>> years;  // in exit order
  // The measures grid's second column, rows 0 to 9 ("Estrazioni Esaminate:"
  // to "Uscita Prevista dal  N°:").
  std::array<std::string, 10> details;
};

// The labels of the measures grid.
extern const std::array<const char*, 10> kChosenDetailLabels;

// `chosen` per number 1..55; `drawCount` is T, the archive's draw count.
ChosenAnalysis AnalyseChosenNumbers(const std::vector<StatDraw>& draws, const std::array<bool, 56>& chosen,
                                    std::int32_t drawCount);

}  // namespace kvt
