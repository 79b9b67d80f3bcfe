#include "conditions/editors/level_cells.h"

#include <algorithm>

#include "core/program_state.h"

namespace kvt {

Bounded<Long, 0, 40> CountLevelCells(const ProgramState& s) {
  Bounded<Long, 0, 40> counts;
  const auto& k = s.conditions;
  auto add = [&counts](long level) {
    if (level >= 1 && level <= 40) ++counts[static_cast<int>(level)];
  };
  auto inPlay = [&k](int id) { return k.ConditionActive[id] == 1; };
  for (int id = 100; id <= 200; ++id)
    if (inPlay(id)) add(k.ConditionLevel[id]);
  for (int id = 1; id <= 87; ++id)
    if (inPlay(id))
      for (int v = 0; v <= 5; ++v) add(k.ConditionCellLevel(id, v));
  for (int sub = 0; sub <= 9; ++sub)
    if (inPlay(88 + sub))
      for (int d = 0; d <= 9; ++d) add(k.DigitPositionLevels(sub, d));
  for (int d = 0; d <= 9; ++d)
    if (inPlay(131 + d))
      for (int v = 0; v <= 6; ++v) add(k.DigitPresenceLevels(d, v));
  if (inPlay(110))
    for (int v = 0; v <= 10; ++v) add(k.DigitCountLevels[v]);
  if (inPlay(79))
    for (int v = 0; v <= 10; ++v) add(k.TensUnitsDiffSumLevels[v]);
  if (inPlay(0)) {
    const Long n = std::min<Long>(s.filters.FilterColumnCount, 20000);
    for (int c = 1; c <= n; ++c)
      for (int v = 0; v <= 5; ++v)
        for (int kind = 0; kind <= 1; ++kind) add(s.filters.FilterColumnLevels(kind, c, v));
  }
  if (inPlay(143)) {
    const Long n = std::min<Long>(k.PicchettoSumCount, 55);
    for (int e = 1; e <= n; ++e)
      for (int r = 1; r <= 5; ++r) add(k.PicchettoSumLevels(e, r));
  }
  if (inPlay(78))
    for (int r = 0; r <= 5; ++r) add(k.NumberStatLevels[r]);
  if (inPlay(142))
    for (int r = 0; r <= 10; ++r) add(k.PairDelayLevels[r]);
  return counts;
}

Long ReadLeadingNumber(std::string_view text) {
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 2147483647LL) return 2147483647;
  }
  return static_cast<Long>(n);
}

void FitLevelsToCells(ProgramState& s, const Bounded<Long, 0, 40>& cells) {
  auto& r = s.rules;
  for (int l = 1; l <= 40; ++l) {
    if (cells[l] < r.LevelMin[l]) r.LevelMin[l] = cells[l];
    if (cells[l] < r.LevelMax[l]) r.LevelMax[l] = cells[l];
    if (cells[l] < 1)
      for (int g = 1; g <= 40; ++g) r.MixedLevelMatrix(l, g) = 0;
  }
}

Long MixedGroupCellSum(const ProgramState& s, const Bounded<Long, 0, 40>& cells, int group) {
  Long sum = -1;
  for (int l = 1; l <= 40; ++l) {
    if (s.rules.MixedLevelMatrix(l, group) == 1) sum = (sum < 0 ? 0 : sum) + cells[l];
  }
  return sum;
}

}  // namespace kvt
