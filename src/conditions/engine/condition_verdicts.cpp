/*
 * Copies the rule tables into a RuleJudge, which then judges the counters a column has filled, and
 * reads cells, interval rows and picchetto entries out of the conditions state. The final tests
 * only read a ColumnRuleCounters, so they belong after the last verdict of a column and before its
 * counters are reset. The three Passes tests return as soon as the answer is known, while
 * ReportRules makes the same comparisons and runs on to the end. A change to a comparison
 * therefore has to be made in both places.
 */
#include "conditions/engine/condition_verdicts.h"

#include <algorithm>
#include <climits>

#include "core/state/conditions_state.h"
#include "core/state/rules_state.h"

namespace kvt {

int LastCellValue(int id) {
  if (id == 79 || (id >= 88 && id <= 97)) return 10;
  if (id >= 1 && id <= 64) return 5;
  if (id >= 100 && id <= 107) return 10;
  if (id == 110) return 10;
  if (id >= 111 && id <= 114) return 265;
  // 124 lies inside this span but has no table; VisitCellState leaves it out as well.
  if (id >= 115 && id <= 127 && id != 124) return 55;
  if (id >= 128 && id <= 130) return 59;
  if (id >= 131 && id <= 140) return 7;
  if (id == 141) return 210;
  if (id >= 145 && id <= 154) return 55;
  // With -1 every value is above the last cell, so the range checks of CellStateOf and CellLevelOf
  // turn these ids away. Without that, VisitCellState would take them for pair distances: 142
  // would read row -2.
  return -1;
}

int CellStateOf(const ConditionsState& k, int id, int v) {
  // Must come before the table is read, since VisitCellState does no range check of its own.
  if (v < 0 || v > LastCellValue(id)) return kCellExcluded;
  // The branches of VisitCellState must all return one type although the tables may differ in
  // theirs, so the lambda widens each element to 64 bits.
  const auto s = VisitCellState(k, id, v, [](const auto& e) { return static_cast<std::int64_t>(e); });
  return s == 1 ? kCellAccepted : s == 2 ? kCellRecovery : kCellExcluded;
}

long long CellLevelOf(const ConditionsState& k, int id, int v) {
  if (v < 0 || v > LastCellValue(id)) return 0;
  if (id == 79) return k.TensUnitsDiffSumLevels[v];
  if (id >= 88 && id <= 97) return k.DigitPositionLevels(id - 88, v);
  if (id >= 1 && id <= 64) return k.ConditionCellLevel(id, v);
  if (id == 110) return k.DigitCountLevels[v];
  // The states of these ids run to value 7 but the levels read here stop at 6, so a recovery at 7
  // gets level 0, which no level or group test looks at.
  if (id >= 131 && id <= 140) return v <= 6 ? k.DigitPresenceLevels(id - 131, v) : 0;
  // The remaining ids have one level for the whole condition, whichever cell the value falls in.
  return k.ConditionLevel[id];
}

RuleJudge::RuleJudge(const RulesState& r, const RuleCountsInUse& counts) {
  // The counts are loop limits and array indexes in every later test, so they are held to the size
  // of the flat arrays; a negative count becomes 0, meaning none in use.
  linkCount_ = static_cast<int>(std::clamp<Long>(counts.LinksInUseCount, 0, 15));
  quadroCount_ = static_cast<int>(std::clamp<Long>(counts.PointQuadriInUseCount, 0, 15));
  highestLevel_ = static_cast<int>(std::clamp<Long>(counts.HighestLevelInUse, 0, 40));
  highestGroup_ = static_cast<int>(std::clamp<Long>(counts.HighestMixedGroup, 0, 40));
  for (int id = 0; id <= 200; ++id) {
    const auto i = static_cast<std::size_t>(id);
    linkOf_[i] = r.LinkOfCondition[id];
    pointUsed_[i] = r.PointConditionUsed[id] == 1 ? 1 : 0;
    // Bit L stands for link L and bit 0 stays clear: an id in links 2 and 5 gets 4 + 32 = 36.
    // Links above linkCount_ are recorded too, but LinkError never reaches them.
    for (int L = 1; L <= 15; ++L)
      if (r.LinkMembers(L, id) >= 1) linksOf_[i] = static_cast<std::uint16_t>(linksOf_[i] | (1u << L));
    for (int q = 1; q <= 15; ++q)
      if (r.PointQuadroMembers(q, id) >= 1)
        quadriOf_[i] = static_cast<std::uint16_t>(quadriOf_[i] | (1u << q));
  }
  for (int l = 1; l <= 40; ++l) {
    const auto i = static_cast<std::size_t>(l);
    levelCells_[i] = counts.LevelCellsInUse[l];
    levelMin_[i] = r.LevelMin[l];
    levelMax_[i] = r.LevelMax[l];
  }
  for (int g = 0; g <= 40; ++g) {
    const auto i = static_cast<std::size_t>(g);
    // The mask has to be 64 bits wide because levels go up to 40. All levels are taken, even those
    // above highestLevel_, since a group sums the hits of its members whether or not they are
    // tested singly.
    for (int l = 1; l <= 40; ++l)
      if (r.MixedLevelMatrix(l, g) == 1) groupMembers_[i] |= 1ull << l;
    groupMin_[i] = r.MixedLevelMin[g];
    groupMax_[i] = r.MixedLevelMax[g];
  }
  for (int L = 0; L <= 15; ++L) {
    const auto i = static_cast<std::size_t>(L);
    linkFrom_[i] = r.LinkErrorRange(0, L);
    linkTo_[i] = r.LinkErrorRange(1, L);
    quadroFrom_[i] = r.PointQuadroRange(0, L);
    quadroTo_[i] = r.PointQuadroRange(1, L);
  }
  allLinksMin_ = r.AllLinksErrorsMin;
  allLinksMax_ = r.AllLinksErrorsMax;
  wrongLinksMin_ = r.WrongLinksMin;
  wrongLinksMax_ = r.WrongLinksMax;
  wrongQuadriMin_ = r.WrongPointQuadriMin;
  wrongQuadriMax_ = r.WrongPointQuadriMax;

  // A highest level above 0 is not enough to need the final checks: PassesLevelTest skips levels
  // without cells, so one level with a cell must exist, or else a group, link or quadro.
  bool levelsTested = false;
  for (int l = 1; l <= highestLevel_; ++l) levelsTested = levelsTested || levelCells_[static_cast<std::size_t>(l)] >= 1;
  idle_ = !levelsTested && highestGroup_ == 0 && linkCount_ == 0 && quadroCount_ == 0;
}

bool RuleJudge::PassesLevelTest(const ColumnRuleCounters& c) const {
  for (int l = 1; l <= highestLevel_; ++l) {
    const auto i = static_cast<std::size_t>(l);
    // A level without cells in use is left untested; otherwise a minimum above 0 would reject
    // columns that had no way to reach it.
    if (levelCells_[i] < 1) continue;
    if (c.ColumnLevelHits[i] < levelMin_[i] || c.ColumnLevelHits[i] > levelMax_[i]) return false;
  }
  for (int g = 1; g <= highestGroup_; ++g) {
    const auto i = static_cast<std::size_t>(g);
    std::int32_t total = 0;
    // Walks the set bits from the lowest up, m &= m - 1 clearing the one just used. For levels 2
    // and 5 the mask is 36: it gives 2, becomes 32, gives 5, becomes 0.
    for (std::uint64_t m = groupMembers_[i]; m != 0; m &= m - 1)
      total += c.ColumnLevelHits[static_cast<std::size_t>(__builtin_ctzll(m))];
    if (total < groupMin_[i] || total > groupMax_[i]) return false;
  }
  return true;
}

bool RuleJudge::PassesLinkTest(const ColumnRuleCounters& c) const {
  // With no link in use the limits below must not be applied, because a minimum above 0 would then
  // reject every column.
  if (linkCount_ == 0) return true;
  std::int32_t excess = 0, wrong = 0;
  for (int L = 1; L <= linkCount_; ++L) {
    const auto i = static_cast<std::size_t>(L);
    const std::int32_t errors = c.ColumnLinkErrors[i];
    if (errors >= linkFrom_[i] && errors <= linkTo_[i]) continue;
    ++wrong;
    // The distance to the nearer limit adds up over the links: with a range of 1..2, 5 errors add
    // 3 and 0 errors add 1. Too few errors thus make a link wrong just as too many do.
    excess += errors < linkFrom_[i] ? linkFrom_[i] - errors : errors - linkTo_[i];
  }
  if (excess < allLinksMin_ || excess > allLinksMax_) return false;
  return wrong >= wrongLinksMin_ && wrong <= wrongLinksMax_;
}

bool RuleJudge::PassesPointsTest(const ColumnRuleCounters& c) const {
  if (quadroCount_ == 0) return true;
  std::int32_t wrong = 0;
  for (int q = 1; q <= quadroCount_; ++q) {
    const auto i = static_cast<std::size_t>(q);
    // Unlike the links, a quadro outside its range counts as one wrong however far off it is.
    if (c.ColumnPointSums[i] < quadroFrom_[i] || c.ColumnPointSums[i] > quadroTo_[i]) ++wrong;
  }
  return wrong >= wrongQuadriMin_ && wrong <= wrongQuadriMax_;
}

namespace {
// A plain cast could wrap a huge level into a valid one, 4294967299 into 3. Clamped, it stays
// outside 0..40 and LevelSlot counts it under 0.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

NumberStatRule NumberStatRuleOf(const ConditionsState& k, int row) {
  NumberStatRule r;
  // Bound b goes to index b - 1, the order IntervalVerdict expects. The bounds are
  // ten-thousandths, so the value judged against them must be in the same unit.
  for (int b = 1; b <= 8; ++b) r.bounds[static_cast<std::size_t>(b - 1)] = k.NumberStatRanges(row, b).tenThousandths;
  r.level = Clamp32(k.NumberStatLevels[row]);
  return r;
}

PairDelayRule PairDelayRuleOf(const ConditionsState& k, int row) {
  PairDelayRule r;
  for (int b = 1; b <= 8; ++b) r.bounds[static_cast<std::size_t>(b - 1)] = k.PairDelayRanges(row, b);
  r.level = Clamp32(k.PairDelayLevels[row]);
  return r;
}

int PicchettoEntryCount(const ConditionsState& k) {
  return static_cast<int>(std::clamp<Long>(k.PicchettoSumCount, 0, 55));
}

PicchettoEntryRule PicchettoEntryRuleOf(const ConditionsState& k, int e) {
  PicchettoEntryRule p;
  for (int n = 1; n <= 55; ++n)
    if (k.PicchettoSumNumbers(e, n) == 1) p.members |= 1ull << n;
  // A mode above 10 falls back to the plain sum, so that it never picks a picchetto past the
  // tenth.
  p.mode = k.PicchettoSumMode[e] <= 10 ? k.PicchettoSumMode[e] : 0;
  for (int row = 1; row <= 5; ++row) {
    for (int b = 1; b <= 4; ++b)
      p.ranges[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(b - 1)] = k.PicchettoSumRanges(e, row, b);
    p.levels[static_cast<std::size_t>(row - 1)] = k.PicchettoSumLevels(e, row);
  }
  return p;
}

std::array<std::int32_t, 56> PicchettoValuesOf(const ConditionsState& k, int mode) {
  std::array<std::int32_t, 56> values{};
  for (int n = 1; n <= 55; ++n) values[static_cast<std::size_t>(n)] = k.PicchettoTable(mode, n);
  return values;
}

bool EntryVerdict(std::int64_t sum, const std::array<std::array<std::int64_t, 4>, 5>& ranges,
                  const std::array<int, 5>& levels, ColumnRuleCounters& c) {
  // All five accepted ranges are tried before any recovery range. With recovery 10..20 in row 1
  // and accepted 15..30 in row 3, a sum of 18 passes uncounted, while 12 adds a hit at the level
  // of row 1.
  for (const auto& r : ranges)
    if (r[1] >= 1 && r[0] <= sum && sum <= r[1]) return true;
  for (std::size_t row = 0; row < 5; ++row) {
    const auto& r = ranges[row];
    if (r[3] >= 1 && r[2] <= sum && sum <= r[3]) {
      ++c.ColumnLevelHits[RuleJudge::LevelSlot(levels[row])];
      return true;
    }
  }
  // Reached also when no range is in use, so an empty entry rejects every sum, whereas
  // IntervalVerdict lets everything pass when its row is empty.
  return false;
}

RuleReport ReportRules(const RuleJudge& j, const ColumnRuleCounters& c) {
  RuleReport out;
  for (int l = 1; l <= j.highestLevel_; ++l) {
    const auto i = static_cast<std::size_t>(l);
    if (j.levelCells_[i] < 1) continue;
    const std::int32_t hits = c.ColumnLevelHits[i];
    // Items are packed without gaps for the skipped levels, so the level is found in the item's
    // number and not from its position.
    out.levels[static_cast<std::size_t>(out.levelCount++)] = {l, hits, hits < j.levelMin_[i] || hits > j.levelMax_[i]};
  }
  for (int g = 1; g <= j.highestGroup_; ++g) {
    const auto i = static_cast<std::size_t>(g);
    std::int32_t total = 0;
    for (int l = 1; l <= 40; ++l)
      if ((j.groupMembers_[i] >> l) & 1u) total += c.ColumnLevelHits[static_cast<std::size_t>(l)];
    out.groups[static_cast<std::size_t>(out.groupCount++)] = {g, total, total < j.groupMin_[i] || total > j.groupMax_[i]};
  }
  for (int L = 1; L <= j.linkCount_; ++L) {
    const auto i = static_cast<std::size_t>(L);
    const std::int32_t errors = c.ColumnLinkErrors[i];
    const bool wrong = errors < j.linkFrom_[i] || errors > j.linkTo_[i];
    if (wrong) {
      ++out.wrongLinkCount;
      out.linkExcessTotal += errors < j.linkFrom_[i] ? j.linkFrom_[i] - errors : errors - j.linkTo_[i];
    }
    out.links[static_cast<std::size_t>(out.linkCount++)] = {L, errors, wrong};
  }
  // The test on linkCount_ stands in for the early return of PassesLinkTest: with no links both
  // totals are 0 and a minimum above 0 would report a failure.
  out.linkExcessFailed =
      j.linkCount_ > 0 && (out.linkExcessTotal < j.allLinksMin_ || out.linkExcessTotal > j.allLinksMax_);
  out.wrongLinksFailed =
      j.linkCount_ > 0 && (out.wrongLinkCount < j.wrongLinksMin_ || out.wrongLinkCount > j.wrongLinksMax_);
  out.linksFailed = out.linkExcessFailed || out.wrongLinksFailed;
  for (int q = 1; q <= j.quadroCount_; ++q) {
    const auto i = static_cast<std::size_t>(q);
    const std::int32_t points = c.ColumnPointSums[i];
    const bool wrong = points < j.quadroFrom_[i] || points > j.quadroTo_[i];
    if (wrong) ++out.wrongPointQuadroCount;
    out.pointQuadri[static_cast<std::size_t>(out.pointQuadroCount++)] = {q, points, wrong};
  }
  // Guarded by quadroCount_ for the same reason as the links above.
  out.pointsFailed = j.quadroCount_ > 0 && (out.wrongPointQuadroCount < j.wrongQuadriMin_ ||
                                            out.wrongPointQuadroCount > j.wrongQuadriMax_);
  return out;
}

}  // namespace kvt
