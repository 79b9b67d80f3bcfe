/*
 * Works out the colours of the board cells and the check marks of their menu entries from the
 * program state, which it only reads. ComputeBoardColours marks everything as untouched, then
 * colours each entry of FamilyCells from ConditionActive and SetUp; the quadri, the levels and the
 * two link tables have functions of their own. In the family cells grey means in play, and yellow,
 * which wins over grey, means that some member is set up but out of play. In the levels cell
 * yellow points to missing limits instead.
 */
#include "conditions/board/board_colours.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/program_state.h"

namespace kvt {
namespace {

bool AnyCellState(const ConditionsState& k, int id, int from, int to) {
  for (int v = from; v <= to; ++v)
    if (k.ConditionCellState(id, v) != 0) return true;
  return false;
}

// Whether a member out of play is set up, by its family's own table.
bool SetUp(const ProgramState& s, int id) {
  // These checks are separate from ConditionHasSetting in activation_popups.cpp, and ids 0 and 143
  // read other tables there. A change to one function does not reach the other.
  const ConditionsState& k = s.conditions;
  auto any = [](int from, int to, auto&& f) {
    for (int v = from; v <= to; ++v)
      if (f(v)) return true;
    return false;
  };
  if (id == 0) {
    const FiltersState& f = s.filters;
    return any(0, 5, [&](int v) {
      return f.FilterColumnPoints.At(1, v) != 0 || f.FilterColumnConsecutives.At(1, v) != 0;
    });
  }
  if (id >= 125 && id <= 127) return any(0, 55, [&](int v) { return k.CentreTable(id - 124, v) != 0; });
  if (id >= 119 && id <= 123) return any(1, 55, [&](int v) { return k.BoxTable(id - 118, v) != 0; });
  if (id >= 115 && id <= 118) return any(1, 55, [&](int v) { return k.GapTable(id - 114, v) != 0; });
  if (id >= 111 && id <= 114) return any(0, 240, [&](int v) { return k.SumTable(id - 110, v) != 0; });
  if (id >= 145 && id <= 154) return any(1, 55, [&](int v) { return k.PairDistanceTable(id - 144, v) != 0; });
  if (id >= 100 && id <= 107) return any(0, 10, [&](int v) { return k.RemainderTable(id - 100, v) != 0; });
  if (id >= 131 && id <= 140) return any(0, 6, [&](int v) { return k.DigitPresenceState(id - 131, v) != 0; });
  if (id >= 88 && id <= 97) return any(0, 5, [&](int v) { return k.DigitPositionState(id - 88, v) != 0; });
  if (id >= 128 && id <= 130) return any(0, 59, [&](int v) { return k.TensUnitsSumState(id - 128, v) != 0; });
  switch (id) {
    case 110: return any(0, 10, [&](int v) { return k.DigitCountState[v] != 0; });
    case 141: return any(0, 210, [&](int v) { return k.AmbataDelaySumState[v] > 0; });
    case 142:
      return any(0, 10, [&](int r) { return any(1, 8, [&](int b) { return k.PairDelayRanges(r, b) > 0; }); });
    case 143:
      return any(1, 5, [&](int r) { return any(1, 4, [&](int b) { return k.PicchettoSumRanges(1, r, b) > 0; }); });
    case 78:
      return any(0, 5, [&](int r) {
        return any(1, 8, [&](int b) { return k.NumberStatRanges(r, b).tenThousandths > 0; });
      });
    // Without this case both ids would fall to the default, which also looks at value 0.
    case 45:
    case 62: return AnyCellState(k, id, 1, 5);
    case 79: return any(1, 10, [&](int v) { return k.TensUnitsDiffSumState[v] != 0; });
    default: return id >= 1 && id <= 64 && AnyCellState(k, id, 0, 5);
  }
}

// anyInPlay is returned apart from the colour because yellow hides it: with quadro 1 in play and
// quadro 2 out of play but holding points, the colour goes from grey to yellow while anyInPlay
// stays true.
std::int32_t QuadriColour(const ProgramState& s, bool& anyInPlay) {
  const FiltersState& f = s.filters;
  std::int32_t colour = BoardStandard;
  anyInPlay = false;
  for (int q = 1; q <= 20; ++q) {
    if (f.QuadroActive[q] == 1) {
      anyInPlay = true;
      // Grey replaces only the standard colour, so a yellow found earlier is kept.
      if (colour == BoardStandard) colour = BoardGrey;
    } else if (f.QuadroActive[q] == 0 && colour != BoardYellow) {
      for (int h = 0; h <= 5; ++h)
        if (f.QuadroPoints(q, 1, h) != 0) colour = BoardYellow;
    }
  }
  return colour;
}

struct Range {
  int from, to;
};
std::vector<int> Ids(std::initializer_list<Range> ranges) {
  std::vector<int> out;
  for (Range r : ranges)
    for (int id = r.from; id <= r.to; ++id) out.push_back(id);
  return out;
}

struct FamilyCell {
  int col, row, menu;
  std::vector<int> ids;  // empty: the quadri
};

// Built once, on the first call, and shared by reference afterwards. The menu number is the row
// plus 1 in the first column and the row plus 20 in the second, so the blank cell at row 8 leaves
// number 9 unused.
const std::vector<FamilyCell>& FamilyCells() {
  static const std::vector<FamilyCell> cells = {
      {0, 0, 1, Ids({{125, 127}})},   {0, 1, 2, Ids({{119, 123}})},   {0, 2, 3, {0}},
      {0, 3, 4, Ids({{46, 47}})},     {0, 4, 5, Ids({{63, 64}})},     {0, 5, 6, Ids({{5, 8}})},
      {0, 6, 7, Ids({{48, 50}})},     {0, 7, 8, {142}},               {0, 9, 10, Ids({{3, 4}})},
      {0, 10, 11, Ids({{115, 118}})}, {0, 11, 12, Ids({{19, 20}})},   {0, 12, 13, {12}},
      {0, 13, 14, Ids({{21, 22}})},   {0, 14, 15, Ids({{15, 18}})},   {0, 15, 16, {110}},
      {0, 16, 17, Ids({{1, 2}})},     {0, 17, 18, Ids({{51, 61}})},   {0, 18, 19, {141}},
      {1, 0, 20, Ids({{13, 14}})},    {1, 1, 21, Ids({{131, 140}})},  {1, 2, 22, Ids({{88, 97}})},
      {1, 3, 23, Ids({{100, 107}})},  {1, 4, 24, {}},                 {1, 5, 25, Ids({{9, 11}})},
      {1, 6, 26, Ids({{38, 41}})},    {1, 7, 27, Ids({{23, 33}})},    {1, 8, 28, Ids({{111, 114}})},
      {1, 9, 29, Ids({{145, 154}})},  {1, 10, 30, Ids({{128, 130}})}, {1, 11, 31, {45, 62, 79}},
      {1, 12, 32, Ids({{34, 35}})},   {1, 13, 33, Ids({{36, 37}})},   {1, 14, 34, {143}},
      {1, 15, 35, {78}},
  };
  return cells;
}

// Guards the index into LevelMax and LevelMin. It accepts 0, so code that needs a level actually
// in use also tests for a value above 0.
bool ValidLevel(long l) { return l >= 0 && l <= 40; }

// Looks at the levels used by conditions in play. Yellow beats grey in the result, so once yellow
// is set the later passes are skipped: they could not change the answer.
std::int32_t LevelsColour(const ProgramState& s) {
  const ConditionsState& k = s.conditions;
  const RulesState& r = s.rules;
  const auto active = [&](int id) { return k.ConditionActive[id] == 1; };
  const auto max = [&](long l) { return r.LevelMax[static_cast<int>(l)]; };
  const auto min = [&](long l) { return r.LevelMin[static_cast<int>(l)]; };
  bool yellow = false, grey = false;
  // A level tested on both limits: grey when either is set, yellow when neither.
  const auto both = [&](long l) {
    if (!ValidLevel(l) || l <= 0) return;
    if (max(l) > 0 || min(l) > 0) grey = true;
    else yellow = true;
  };

  for (int id = 1; id <= 87; ++id) {
    if (!active(id)) continue;
    for (int v = 0; v <= 5; ++v) {
      const long l = k.ConditionCellLevel(id, v);
      if (l <= 0 || !ValidLevel(l)) continue;
      // Both flags can come from one level. A minimum of 3 with a maximum of 0 sets grey and
      // yellow, so the cell ends yellow; the lambda above would call the same level grey.
      if (max(l) > 0 || min(l) > 0) grey = true;
      if (max(l) == 0) yellow = true;
    }
  }
  if (!yellow) {
    for (int sIdx = 0; sIdx <= 9; ++sIdx) {
      if (!active(88 + sIdx)) continue;
      for (int d = 0; d <= 9; ++d) {
        const long l = k.DigitPositionLevels(sIdx, d);
        // This pass can add only yellow; a level that has a maximum does not turn the cell grey
        // here.
        if (l > 0 && ValidLevel(l) && max(l) == 0) yellow = true;
      }
    }
  }
  if (!yellow) {
    for (int id = 100; id <= 200; ++id) {
      if (active(id) && k.ConditionLevel[id] > 0) {
        both(k.ConditionLevel[id]);
        // Only the first condition in play that has a level is judged; the ones after it are not
        // read.
        break;
      }
    }
  }
  // A whole condition judged on the maxima of all its levels.
  const auto whole = [&](auto&& level, int from, int to) {
    // One positive maximum among the levels is enough for the whole condition. With levels 3 and 4
    // in use and maxima 0 and 10 the result is grey, whereas judging level 3 alone could give
    // yellow. A condition that uses no level leaves both flags as they were.
    bool used = false, anyMax = false;
    for (int v = from; v <= to; ++v) used = used || level(v) > 0;
    if (!used) return;
    for (int v = from; v <= to; ++v) {
      const long l = level(v);
      if (ValidLevel(l) && max(l) > 0) anyMax = true;
    }
    if (anyMax) grey = true;
    else yellow = true;
  };
  if (!yellow && active(110)) whole([&](int v) { return static_cast<long>(k.DigitCountLevels[v]); }, 0, 10);
  for (int d = 0; d <= 9 && !yellow; ++d)
    if (active(131 + d)) whole([&](int v) { return static_cast<long>(k.DigitPresenceLevels(d, v)); }, 0, 6);
  if (!yellow && active(0)) {
    // The stored count is clamped because it becomes the loop's upper bound and so the table
    // index.
    const long count = std::clamp<long>(s.filters.FilterColumnCount, 0, kMaxFilterColumns);
    for (int kind = 0; kind <= 1; ++kind)
      for (long c = 1; c <= count; ++c)
        for (int v = 0; v <= 5; ++v) both(s.filters.FilterColumnLevels(kind, static_cast<int>(c), v));
  }
  if (!yellow && active(143)) {
    const long count = std::clamp<long>(k.PicchettoSumCount, 0, 55);
    for (long e = 1; e <= count; ++e)
      for (int row = 1; row <= 5; ++row) both(k.PicchettoSumLevels(static_cast<int>(e), row));
  }
  if (!yellow && active(79))
    for (int v = 0; v <= 10; ++v) both(k.TensUnitsDiffSumLevels[v]);
  if (!yellow && active(142))
    for (int v = 0; v <= 10; ++v) both(k.PairDelayLevels[v]);
  if (!yellow && active(78))
    for (int v = 0; v <= 5; ++v) both(k.NumberStatLevels[v]);
  return yellow ? BoardYellow : grey ? BoardGrey : BoardStandard;
}

// Takes any table that can be called with a group and a condition id. The first scan only asks
// whether there are members at all; the second returns red at the first member out of play.
// Members 5 and 12 with only 5 in play give red, both in play give grey, and an empty table gives
// the standard colour with hasMembers false.
template <typename Table>
std::int32_t MembersColour(const ProgramState& s, const Table& members, bool& hasMembers) {
  hasMembers = false;
  for (int j = 1; j <= 15 && !hasMembers; ++j)
    for (int id = 1; id <= 200 && !hasMembers; ++id) hasMembers = members(j, id) > 0;
  if (!hasMembers) return BoardStandard;
  for (int j = 1; j <= 15; ++j)
    for (int id = 1; id <= 200; ++id)
      if (members(j, id) > 0 && s.conditions.ConditionActive[id] == 0) return BoardRed;
  return BoardGrey;
}

}  // namespace

int MenuEntryOfCell(int col, int row) {
  for (const FamilyCell& f : FamilyCells())
    if (f.col == col && f.row == row) return f.menu;
  // Entries 41 and 42 are not in FamilyCells and must match the indexes ComputeBoardColours
  // writes. 0 means that the cell has no menu entry, as for the levels cell.
  if (col == 1 && row == 18) return 41;
  if (col == 1 && row == 19) return 42;
  return 0;
}

BoardColours ComputeBoardColours(const ProgramState& s) {
  BoardColours out;
  // Filling comes first, so the cells no step below writes, such as the blank one and the tools,
  // keep the untouched mark.
  for (auto& column : out.cell) column.fill(kCellUntouched);
  out.menuCheck.fill(kMenuUntouched);

  out.cell[1][20] = LevelsColour(s);
  for (const FamilyCell& f : FamilyCells()) {
    bool inPlay = false;
    std::int32_t colour = BoardStandard;
    if (f.ids.empty()) {
      colour = QuadriColour(s, inPlay);
    } else {
      colour = BoardStandard;
      inPlay = false;
      // The loop does not stop at yellow, because a later member may still be in play and the
      // check mark depends on it. For ids 5 to 8 with 5 in play, 6 set up but out and 7 in play,
      // the colour goes grey, yellow and stays yellow, and the entry is checked.
      for (int id : f.ids) {
        if (s.conditions.ConditionActive[id] == 1) {
          inPlay = true;
          if (colour == BoardStandard) colour = BoardGrey;
        } else if (colour != BoardYellow && SetUp(s, id)) {
          colour = BoardYellow;
        }
      }
    }
    out.cell[static_cast<std::size_t>(f.col)][static_cast<std::size_t>(f.row)] = colour;
    out.menuCheck[static_cast<std::size_t>(f.menu)] = inPlay ? 1 : 0;
  }
  // One variable serves both tables, since MembersColour resets it on entry; each check mark must
  // be written before the next call.
  bool has = false;
  out.cell[1][18] = MembersColour(s, s.rules.LinkMembers, has);
  out.menuCheck[41] = has ? 1 : 0;
  out.cell[1][19] = MembersColour(s, s.rules.PointQuadroMembers, has);
  out.menuCheck[42] = has ? 1 : 0;
  return out;
}

}  // namespace kvt
