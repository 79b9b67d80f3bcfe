#include "conditions/engine/rules_in_use.h"

#include <algorithm>

#include "core/state/conditions_state.h"
#include "core/state/filters_state.h"
#include "core/state/rules_state.h"

namespace kvt {

void CountLinksInUse(RulesState& r, Bounded<Long, 1, 15>& LinkMemberCounts, Long& LinkCount,
                     Long& PointQuadroCount) {
  LinkCount = 0;
  PointQuadroCount = 0;
  for (int link = 1; link <= 15; ++link)
    if (r.LinkInUse[link] == 1) ++LinkCount;
  if (LinkCount == 0) r.LinkOfCondition.Fill(0);
  for (int k = 1; k <= LinkCount; ++k) {
    Long members = 0;
    for (int id = 1; id <= 200; ++id)
      if (r.LinkMembers(k, id) > 0) ++members;
    LinkMemberCounts[k] = members;
  }
  for (int quadro = 1; quadro <= 15; ++quadro)
    if (r.PointQuadroInUse[quadro] == 1) ++PointQuadroCount;
  if (PointQuadroCount == 0) r.PointConditionUsed.Fill(0);
  if (LinkCount == 0) {
    r.AllLinksErrorsMin = r.AllLinksErrorsMax = 0;
    r.WrongLinksMin = r.WrongLinksMax = 0;
  }
  if (PointQuadroCount == 0) r.WrongPointQuadriMin = r.WrongPointQuadriMax = 0;
}

void CountLevelEntriesInPlay(const ConditionsState& k, const FiltersState& f, BoundedRowLevels rows,
                             Bounded<Long, 1, 40>& LevelCellCounts) {
  LevelCellCounts.Fill(0);
  const bool everyRow = rows == BoundedRowLevels::Every;
  const auto add = [&LevelCellCounts](long long level) {
    if (level >= 1 && level <= 40) ++LevelCellCounts[static_cast<int>(level)];
  };
  const auto active = [&k](int id) { return k.ConditionActive[id] == 1; };

  if (active(78))
    for (int row = 0; row <= 5; ++row)
      if ((everyRow || k.NumberStatRanges(row, 8).tenThousandths > 0) && k.NumberStatLevels[row] > 0)
        add(k.NumberStatLevels[row]);
  if (active(142))
    for (int row = 0; row <= 10; ++row)
      if ((everyRow || k.PairDelayRanges(row, 8) > 0) && k.PairDelayLevels[row] > 0) add(k.PairDelayLevels[row]);
  if (active(143)) {
    const int entries = static_cast<int>(std::clamp<Long>(k.PicchettoSumCount, 0, 55));
    for (int entry = 1; entry <= entries; ++entry)
      for (int row = 1; row <= 5; ++row)
        if (k.PicchettoSumLevels(entry, row) != 0) add(k.PicchettoSumLevels(entry, row));
  }
  for (int digit = 0; digit <= 9; ++digit)
    if (active(131 + digit))
      for (int occurrences = 0; occurrences <= 6; ++occurrences)
        if (k.DigitPresenceLevels(digit, occurrences) > 0) add(k.DigitPresenceLevels(digit, occurrences));
  if (active(110))
    for (int v = 0; v <= 10; ++v)
      if (k.DigitCountLevels[v] > 0) add(k.DigitCountLevels[v]);
  for (int id = 100; id <= 200; ++id)
    if (active(id) && k.ConditionLevel[id] > 0) add(k.ConditionLevel[id]);
  for (int id = 1; id <= 87; ++id)
    if (active(id))
      for (int v = 0; v <= 5; ++v)
        if (k.ConditionCellLevel(id, v) > 0) add(k.ConditionCellLevel(id, v));
  for (int s = 0; s <= 9; ++s)
    if (active(88 + s))
      for (int digit = 0; digit <= 9; ++digit)
        if (k.DigitPositionLevels(s, digit) > 0) add(k.DigitPositionLevels(s, digit));
  // Id 79 keeps a level per value 0..10 in its own table, which its verdict
  // and its editor read: its recovery cells are counted from there.
  if (active(79))
    for (int v = 0; v <= 10; ++v)
      if (k.TensUnitsDiffSumLevels[v] > 0) add(k.TensUnitsDiffSumLevels[v]);
  if (active(0)) {
    const int count = static_cast<int>(std::clamp<Long>(f.FilterColumnCount, 0, 20000));
    for (int fc = 1; fc <= count; ++fc)
      for (int v = 0; v <= 5; ++v) {
        if (f.FilterColumnLevels(0, fc, v) != 0) add(f.FilterColumnLevels(0, fc, v));
        if (f.FilterColumnLevels(1, fc, v) != 0) add(f.FilterColumnLevels(1, fc, v));
      }
  }
}

void CountRecoveryLevelsInUse(const ConditionsState& k, const FiltersState& f, const RulesState& r,
                              Long& HighestLevelInUse, Bounded<Long, 1, 40>& LevelCellCounts,
                              Long& HighestMixedGroupInUse) {
  HighestLevelInUse = 0;
  HighestMixedGroupInUse = 0;
  CountLevelEntriesInPlay(k, f, BoundedRowLevels::WhereBoundSet, LevelCellCounts);

  for (int level = 40; level >= 1; --level)
    if (LevelCellCounts[level] > 0) {
      HighestLevelInUse = level;
      break;
    }
  for (int group = 40; group >= 0 && HighestMixedGroupInUse == 0; --group)
    for (int level = 1; level <= 40; ++level)
      if (r.MixedLevelMatrix(level, group) == 1) {
        HighestMixedGroupInUse = group;
        break;
      }
}

}  // namespace kvt
