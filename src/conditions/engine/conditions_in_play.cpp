/*
 * Works out which conditions a run has to judge, from the conditions and filters state. Most enter
 * when their table has something set and their ConditionActive entry is 1; the fixed prediction
 * and the parity patterns enter without that second test. The result holds two lists with separate
 * numberings, which ConditionIdOfCode and ConditionIdOfTableCode turn back into condition ids. The
 * offsets used when a code is added and those in the two functions must therefore change together.
 */
#include "conditions/engine/conditions_in_play.h"

#include <algorithm>

#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"

namespace kvt {

namespace {

// Six cells all at 0 would exclude every value, but here they mean that the condition was not
// filled in, and it stays out of play.
bool CellsSet(const ConditionsState& k, int id) {
  for (int v = 0; v <= 5; ++v)
    if (k.ConditionCellState(id, v) != 0) return true;
  return false;
}

// "Ritardi Vari": one of its intervals in use, that is a Max above 0 (the
// bounds keep their decimals: a Max of 0.5 is in use whichever interval
// holds it).
bool NumberStatsSet(const ConditionsState& k) {
  for (int row = 0; row <= 5; ++row) {
    if (AnyIntervalInUse(NumberStatRuleOf(k, row).bounds)) return true;
  }
  return false;
}

bool PairDelaysSet(const ConditionsState& k) {
  for (int row = 0; row <= 10; ++row) {
    // The even bounds are the Maxes, 8 being the recovery one; a row with nothing but Mins does
    // not count.
    if (k.PairDelayRanges(row, 8) > 0 || k.PairDelayRanges(row, 4) > 0) return true;
    if (k.PairDelayRanges(row, 6) != 0 || k.PairDelayRanges(row, 2) != 0) return true;
  }
  return false;
}

template <class Table>
bool RowSet(const Table& t, int row, int from, int to) {
  for (int v = from; v <= to; ++v)
    if (t(row, v) != 0) return true;
  return false;
}

template <class Table>
bool ListSet(const Table& t, int from, int to) {
  for (int v = from; v <= to; ++v)
    if (t[v] != 0) return true;
  return false;
}

}  // namespace

// Codes 51..58 stand for ids 100..107, so 53 gives 102; other codes are the id itself. There is no
// clash with ids 51..58, because the parity patterns are never put in this list and go under table
// code 3 instead.
int ConditionIdOfCode(Long code) { return code >= 51 && code <= 58 ? static_cast<int>(code) + 49 : static_cast<int>(code); }

int ConditionIdOfTableCode(Long kind) {
  if (kind >= 4 && kind <= 16) return static_cast<int>(kind) + 107;   // 111..123
  if (kind >= 18 && kind <= 23) return static_cast<int>(kind) + 107;  // 125..130
  if (kind == 24) return 110;
  if (kind >= 25 && kind <= 34) return static_cast<int>(kind) + 106;  // 131..140
  if (kind >= 37 && kind <= 46) return static_cast<int>(kind) + 108;  // 145..154
  // Codes 1, 2 and 3 end here as well as unknown ones. Since 0 is itself a condition id, the
  // result alone does not tell them apart.
  return 0;
}

ConditionsInPlay ListConditionsInPlay(const ConditionsState& k, const FiltersState& f,
                                      Long PredictionFixedCount) {
  ConditionsInPlay out;
  const auto active = [&k](int id) { return k.ConditionActive[id] == 1; };
  const auto addCondition = [&out](Long code) {
    // The count is raised before it is used as index, so the list starts at entry 1.
    out.ConditionCodes[static_cast<int>(++out.ConditionCodeCount)] = code;
  };
  const auto addTable = [&out](Long code) {
    out.TableCodes[static_cast<int>(++out.TableCodeCount)] = code;
  };

  // Every run judges patterns 1..ParityConditionCount: the highest pattern
  // with a cell set, so that one set after an empty pattern (a file not
  // packed by the pattern editor) is still judged.
  for (int pattern = 1; pattern <= 11; ++pattern)
    if (CellsSet(k, 50 + pattern)) out.ParityConditionCount = pattern;
  // This is a count, not a highest index: if only patterns 1 and 3 have a place below 2 it gives
  // 2. The break keeps a pattern with several such places from counting more than once.
  for (int pattern = 1; pattern <= 11; ++pattern)
    for (int place = 1; place <= 5; ++place)
      if (k.ParityPatterns(pattern, place) < 2) {
        ++out.ParityPatternCount;
        break;
      }
  for (int sequela = 1; sequela <= 11; ++sequela)
    if (k.SequelaPatterns(sequela, 0) > 0) ++out.SequelaCount;

  // A file may claim more filter columns than the tables can hold.
  const int filterCount = static_cast<int>(std::clamp<Long>(f.FilterColumnCount, 0, 20000));
  const auto holds = [](std::span<const std::uint8_t> cells, std::uint8_t value) {
    return std::find(cells.begin(), cells.end(), value) != cells.end();
  };
  const auto anySet = [](std::span<const std::uint8_t> cells) {
    return std::any_of(cells.begin(), cells.end(), [](std::uint8_t c) { return c != 0; });
  };
  for (int fc = 1; fc <= filterCount; ++fc) {
    // The first column without a number ends the count, even if later ones are filled: with five
    // columns and the third empty, two are in play. The flags below are still worked out for all
    // five.
    if (!holds(f.FilterColumnNumbers.RowCells(fc, 1, 55), 1)) break;
    if (active(0)) ++out.FilterColumnsInPlay;
  }
  // One entry more than there are columns, because they are numbered from 1.
  out.FilterPointsSet.assign(static_cast<std::size_t>(filterCount) + 1, 0);
  out.FilterConsecutivesSet.assign(static_cast<std::size_t>(filterCount) + 1, 0);
  for (int fc = 1; fc <= filterCount; ++fc) {
    out.FilterPointsSet[static_cast<std::size_t>(fc)] = anySet(f.FilterColumnPoints.RowCells(fc, 0, 5)) ? 1 : 0;
    out.FilterConsecutivesSet[static_cast<std::size_t>(fc)] =
        anySet(f.FilterColumnConsecutives.RowCells(fc, 0, 5)) ? 1 : 0;
  }

  for (int id = 1; id <= 50; ++id)
    if (CellsSet(k, id) && active(id)) addCondition(id);
  for (int id = 62; id <= 64; ++id)
    if (CellsSet(k, id) && active(id)) addCondition(id);
  if (NumberStatsSet(k) && active(78)) addCondition(78);
  for (int divisor = 2; divisor <= 9; ++divisor) {
    // Divisor 5, for example, has id 103, row 3 of the table and code 54, which ConditionIdOfCode
    // turns back into 103.
    const int id = 98 + divisor;  // 100..107, listed as 51..58
    if (RowSet(k.RemainderTable, divisor - 2, 0, 10) && active(id)) addCondition(id - 49);
  }
  for (int id = 88; id <= 97; ++id)
    if (RowSet(k.DigitPositionState, id - 88, 0, 9) && active(id)) addCondition(id);
  if (ListSet(k.TensUnitsDiffSumState, 0, 10) && active(79)) addCondition(79);

  if (PredictionFixedCount > 0) addTable(1);
  if (active(0)) addTable(2);
  if (out.ParityConditionCount > 0) addTable(3);
  for (int kind = 1; kind <= 4; ++kind)
    if (RowSet(k.SumTable, kind, 0, 265) && active(110 + kind)) addTable(kind + 3);
  // The search starts at 1, so a gap table with only value 0 set does not bring its condition into
  // play.
  for (int kind = 1; kind <= 4; ++kind)
    if (RowSet(k.GapTable, kind, 1, 55) && active(114 + kind)) addTable(kind + 7);
  for (int box = 1; box <= 5; ++box)
    if (RowSet(k.BoxTable, box, 0, 55) && active(118 + box)) addTable(box + 11);
  // Codes 37..46 are added before 18 and up, so the table list is not in ascending order of code.
  for (int pair = 1; pair <= 10; ++pair)
    if (RowSet(k.PairDistanceTable, pair, 0, 55) && active(144 + pair)) addTable(pair + 36);
  for (int kind = 1; kind <= 3; ++kind)
    if (RowSet(k.CentreTable, kind, 0, 55) && active(124 + kind)) addTable(kind + 17);
  for (int kind = 0; kind <= 2; ++kind)
    if (RowSet(k.TensUnitsSumState, kind, 0, 59) && active(128 + kind)) addTable(kind + 21);
  if (ListSet(k.DigitCountState, 0, 10) && active(110)) addTable(24);
  for (int digit = 0; digit <= 9; ++digit)
    if (RowSet(k.DigitPresenceState, digit, 0, 6) && active(131 + digit)) addTable(digit + 25);

  // One entry is enough here; whether it has any range in use is not looked at. Ids 143, 141 and
  // 142 join the condition list last, in that order.
  if (k.PicchettoSumCount > 0 && active(143)) addCondition(143);
  bool ambataSet = false;
  for (int v = 0; v <= 210 && !ambataSet; ++v) ambataSet = k.AmbataDelaySumState[v] > 0;
  if (ambataSet && active(141)) addCondition(141);
  if (PairDelaysSet(k) && active(142)) addCondition(142);
  return out;
}

ConditionsInPlay ListConditionsInPlay(const ProgramState& s) {
  return ListConditionsInPlay(s.conditions, s.filters, s.system.PredictionFixedCount);
}

}  // namespace kvt
