// Condition sets the development and recompute benchmarks share: a
// typical few (a sum range and a box) and draw-like filter columns.
#pragma once

#include "core/program_state.h"

namespace kvt::bench {

inline void FewConditions(ProgramState& s) {
  auto& k = s.conditions;
  k.ConditionActive[111] = 1;
  for (int v = 40; v <= 180; ++v) k.SumTable(1, v) = 1;
  k.ConditionActive[119] = 1;
  for (int n = 1; n <= 30; ++n) k.BoxTable(1, n) = 1;
}

// `count` filter columns.
inline void FilterColumns(ProgramState& s, int count, int maxPoints = 2) {
  auto& f = s.filters;
  s.conditions.ConditionActive[0] = 1;
  f.FilterColumnCount = count;
  f.FilterColumnNumbers.Redim(0, count, 0, 55);
  f.FilterColumnPoints.Redim(0, count, 0, 5);
  f.FilterColumnConsecutives.Redim(0, count, 0, 5);
  // Draw-like filter columns; a column may share at most `maxPoints`
  // numbers with each, and any consecutive count.
  unsigned seed = 7;
  for (int fc = 1; fc <= count; ++fc) {
    for (int taken = 0; taken < 5;) {
      seed = seed * 1103515245u + 12345u;
      const int n = 1 + static_cast<int>((seed >> 8) % 55);
      if (f.FilterColumnNumbers(fc, n) == 0) {
        f.FilterColumnNumbers(fc, n) = 1;
        ++taken;
      }
    }
    for (int v = 0; v <= 5; ++v) {
      f.FilterColumnPoints(fc, v) = v <= maxPoints ? 1 : 0;
      f.FilterColumnConsecutives(fc, v) = 1;
    }
  }
}

}  // namespace kvt::bench
