#include "conditions/engine/condition_verdicts.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state/rules_state.h"

namespace kvt {
namespace {

// Failed conditions P = 5 and Q = 6; a column "fails" a condition by an
// excluded cell.
struct LinkCase {
  int from, to;             // the link's own range
  Long allMin, allMax;      // range of the summed excess
  Long wrongMin, wrongMax;  // range of wrong links
  std::vector<int> failed;  // conditions the column fails
  bool passes;
};

TEST(ConditionVerdicts, LinkTest) {
  const std::vector<LinkCase> cases = {
      {0, 1, 0, 0, 0, 0, {5}, true},        // one error inside 0..1
      {0, 1, 0, 0, 0, 0, {5, 6}, false},    // two errors: wrong by 1
      {0, 1, 0, 1, 0, 1, {5, 6}, true},     // the excess and one wrong link allowed
      {1, 2, 0, 0, 0, 0, {}, false},        // below its range
      {1, 2, 1, 1, 1, 1, {}, true},         // ... by exactly the allowed 1
      {2, 1, 0, 5, 0, 5, {5}, true},        // "Da" above "A": wrong, but allowed here
      {2, 1, 0, 0, 0, 0, {5}, false},
  };
  for (const LinkCase& t : cases) {
    RulesState r;
    r.LinkInUse[1] = 1;
    r.LinkMembers(1, 5) = 5;
    r.LinkMembers(1, 6) = 6;
    r.LinkOfCondition[5] = r.LinkOfCondition[6] = 1;
    r.LinkErrorRange(0, 1) = static_cast<Integer>(t.from);
    r.LinkErrorRange(1, 1) = static_cast<Integer>(t.to);
    r.AllLinksErrorsMin = t.allMin;
    r.AllLinksErrorsMax = t.allMax;
    r.WrongLinksMin = t.wrongMin;
    r.WrongLinksMax = t.wrongMax;
    RuleCountsInUse counts;
    counts.LinksInUseCount = 1;
    const RuleJudge judge(r, counts);
    ColumnRuleCounters c;
    for (int id : t.failed) EXPECT_TRUE(judge.Cell(id, 3, kCellExcluded, 0, c));
    EXPECT_EQ(judge.FinalChecks(c), t.passes) << t.from << ".." << t.to << " failed " << t.failed.size();
  }
}

TEST(ConditionVerdicts, ExcludedOutsideLinksRejectsAndLinksCountOncePerLink) {
  RulesState r;
  r.LinkInUse[1] = r.LinkInUse[2] = r.LinkInUse[3] = 1;
  r.LinkMembers(1, 9) = 9;
  r.LinkMembers(3, 9) = 9;
  r.LinkOfCondition[9] = 3;
  r.LinkOfCondition[12] = 4;  // says linked, but no link 1..3 holds it
  RuleCountsInUse counts;
  counts.LinksInUseCount = 3;
  const RuleJudge judge(r, counts);
  ColumnRuleCounters c;
  EXPECT_FALSE(judge.Cell(8, 1, kCellExcluded, 0, c));
  EXPECT_TRUE(judge.Cell(9, 1, kCellExcluded, 0, c));
  EXPECT_TRUE(judge.Cell(12, 1, kCellExcluded, 0, c));
  EXPECT_EQ(c.ColumnLinkErrors[1], 1);
  EXPECT_EQ(c.ColumnLinkErrors[2], 0);
  EXPECT_EQ(c.ColumnLinkErrors[3], 1);
  // A recovery value of a linked condition counts its level, no error.
  EXPECT_TRUE(judge.Cell(9, 1, kCellRecovery, 4, c));
  EXPECT_EQ(c.ColumnLinkErrors[1], 1);
  EXPECT_EQ(c.ColumnLevelHits[4], 1);
}

struct LevelCase {
  Long levelMin, levelMax;   // of level A (1); level B (2) has 0..9
  Long groupMin, groupMax;   // group 1 = {A, B}
  int hitsA, hitsB;
  bool cellsOfA;             // level A has cells in play
  bool passes;
};

TEST(ConditionVerdicts, LevelAndMixedLevelTest) {
  const std::vector<LevelCase> cases = {
      {1, 1, 0, 9, 1, 0, true, true},
      {1, 1, 0, 9, 0, 0, true, false},    // none of its cells met
      {0, 0, 0, 9, 1, 0, true, false},    // a maximum 0 acts as excluded
      {3, 2, 0, 9, 2, 0, true, false},    // min above max rejects all
      {3, 9, 0, 9, 0, 0, false, true},    // no cell in play: not tested
      {0, 9, 1, 2, 1, 1, true, true},
      {0, 9, 1, 2, 2, 1, true, false},
      {0, 9, 1, 2, 0, 0, true, false},
  };
  for (const LevelCase& t : cases) {
    RulesState r;
    r.LevelMin[1] = t.levelMin;
    r.LevelMax[1] = t.levelMax;
    r.LevelMax[2] = 9;
    r.MixedLevelMatrix(1, 1) = r.MixedLevelMatrix(2, 1) = 1;
    r.MixedLevelMin[1] = t.groupMin;
    r.MixedLevelMax[1] = t.groupMax;
    RuleCountsInUse counts;
    counts.HighestLevelInUse = 2;
    counts.LevelCellsInUse[1] = t.cellsOfA ? 2 : 0;
    counts.LevelCellsInUse[2] = 2;
    counts.HighestMixedGroup = 1;
    const RuleJudge judge(r, counts);
    ColumnRuleCounters c;
    c.ColumnLevelHits[1] = t.hitsA;
    c.ColumnLevelHits[2] = t.hitsB;
    c.ColumnLevelHits[0] = 7;  // recovery without level: never tested
    EXPECT_EQ(judge.PassesLevelTest(c), t.passes) << t.levelMin << " " << t.hitsA << " " << t.hitsB;
  }
}

TEST(ConditionVerdicts, EmptyGroupBelowTheHighestIsTestedWithZero) {
  RulesState r;
  r.MixedLevelMatrix(1, 3) = 1;
  r.MixedLevelMin[2] = 1;  // group 2 has no member
  RuleCountsInUse counts;
  counts.HighestMixedGroup = 3;
  r.MixedLevelMax[3] = 5;
  ColumnRuleCounters c;
  EXPECT_FALSE(RuleJudge(r, counts).PassesLevelTest(c));
  r.MixedLevelMin[2] = 0;
  EXPECT_TRUE(RuleJudge(r, counts).PassesLevelTest(c));
}

TEST(ConditionVerdicts, PointsAddValuesOfAcceptedAndRecoveryMembers) {
  RulesState r;
  r.PointQuadroInUse[1] = r.PointQuadroInUse[2] = 1;
  r.PointQuadroMembers(1, 1) = 1;  // "Segni Pari"
  r.PointQuadroMembers(1, 3) = 3;  // "Segni Dispari"
  r.PointQuadroMembers(2, 3) = 3;
  r.PointConditionUsed[1] = r.PointConditionUsed[3] = 1;
  r.LinkInUse[1] = 1;
  r.LinkMembers(1, 1) = 1;
  r.LinkOfCondition[1] = 1;
  r.LinkErrorRange(1, 1) = 1;
  r.PointQuadroRange(0, 1) = 5;
  r.PointQuadroRange(1, 1) = 5;
  r.PointQuadroRange(0, 2) = 0;
  r.PointQuadroRange(1, 2) = 5;
  RuleCountsInUse counts;
  counts.LinksInUseCount = 1;
  counts.PointQuadriInUseCount = 2;
  const RuleJudge judge(r, counts);
  {
    ColumnRuleCounters c;
    EXPECT_TRUE(judge.Cell(1, 2, kCellAccepted, 0, c));
    EXPECT_TRUE(judge.Cell(3, 3, kCellRecovery, 0, c));
    EXPECT_EQ(c.ColumnPointSums[1], 5);
    EXPECT_EQ(c.ColumnPointSums[2], 3);
    EXPECT_TRUE(judge.FinalChecks(c));
  }
  {
    // The even count fails inside its link: it adds no points, quadro 1 is wrong.
    ColumnRuleCounters c;
    EXPECT_TRUE(judge.Cell(1, 2, kCellExcluded, 0, c));
    EXPECT_TRUE(judge.Cell(3, 3, kCellAccepted, 0, c));
    EXPECT_EQ(c.ColumnPointSums[1], 3);
    EXPECT_TRUE(judge.PassesLinkTest(c));
    EXPECT_FALSE(judge.PassesPointsTest(c));
  }
}

TEST(ConditionVerdicts, IntervalVerdict) {
  struct Case {
    std::array<std::int32_t, 8> bounds;
    std::int32_t x;
    bool passes;
    int hits;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 999, true, 0},       // nothing in use
      {{10, 20, 0, 0, 0, 0, 0, 0}, 20, true, 0},      // bound included
      {{10, 20, 0, 0, 0, 0, 0, 0}, 21, false, 0},
      {{10, 20, 0, 0, 30, 40, 0, 0}, 35, true, 0},    // outside 1, inside 3
      {{0, 0, 0, 0, 0, 0, 5, 9}, 7, true, 1},         // recovery only
      {{0, 0, 0, 0, 0, 0, 5, 9}, 4, false, 0},
      {{1, 10, 0, 0, 0, 0, 5, 9}, 7, true, 0},        // accepted wins over recovery
      {{5, 0, 0, 0, 0, 0, 0, 0}, 1, true, 0},         // Max 0: not in use
  };
  for (const Case& t : cases) {
    ColumnRuleCounters c;
    EXPECT_EQ(IntervalVerdict<std::int32_t>(t.x, t.bounds, 3, c), t.passes) << t.x;
    EXPECT_EQ(c.ColumnLevelHits[3], t.hits);
  }
}

TEST(ConditionVerdicts, EntryVerdictOfThePicchettoSums) {
  std::array<std::array<std::int64_t, 4>, 5> ranges{};
  std::array<int, 5> levels{0, 6, 7, 0, 0};
  ranges[0] = {1000, 2000, 0, 0};
  ranges[1] = {0, 0, 2500, 3000};
  ranges[2] = {0, 0, 2800, 4000};
  ColumnRuleCounters c;
  EXPECT_TRUE(EntryVerdict(1500, ranges, levels, c));
  EXPECT_TRUE(EntryVerdict(2900, ranges, levels, c));  // first recovery row that holds it
  EXPECT_EQ(c.ColumnLevelHits[6], 1);
  EXPECT_EQ(c.ColumnLevelHits[7], 0);
  EXPECT_FALSE(EntryVerdict(4100, ranges, levels, c));
  const std::array<std::array<std::int64_t, 4>, 5> none{};
  EXPECT_FALSE(EntryVerdict(0, none, levels, c));  // no range in use: no row matches
}

TEST(ConditionVerdicts, ReportRunsEveryTestToTheEnd) {
  RulesState r;
  r.LevelMax[1] = 0;
  r.LinkInUse[1] = 1;
  r.LinkErrorRange(0, 1) = 2;
  r.LinkErrorRange(1, 1) = 4;
  RuleCountsInUse counts;
  counts.HighestLevelInUse = 1;
  counts.LevelCellsInUse[1] = 1;
  counts.LinksInUseCount = 1;
  const RuleJudge judge(r, counts);
  ColumnRuleCounters c;
  c.ColumnLevelHits[1] = 1;
  c.ColumnLinkErrors[1] = 6;
  const RuleReport report = ReportRules(judge, c);
  ASSERT_EQ(report.levelCount, 1);
  EXPECT_TRUE(report.levels[0].failed);
  ASSERT_EQ(report.linkCount, 1);
  EXPECT_TRUE(report.links[0].failed);
  EXPECT_EQ(report.linkExcessTotal, 2);
  EXPECT_TRUE(report.linksFailed);
}

}  // namespace
}  // namespace kvt
