#include "conditions/engine/rules_in_use.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/program_state.h"

namespace kvt {
namespace {

class RulesInUseTest : public ::testing::Test {
 protected:
  Long Highest() {
    Long highest = -1, group = -1;
    CountRecoveryLevelsInUse(s->conditions, s->filters, s->rules, highest, counts, group);
    mixedGroup = group;
    return highest;
  }
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  Bounded<Long, 1, 40> counts;
  Long mixedGroup = -1;
};

TEST_F(RulesInUseTest, NoLinkInUseClearsTheLinkTablesAndLimits) {
  RulesState& r = s->rules;
  r.LinkOfCondition[17] = 3;
  r.AllLinksErrorsMin = 1, r.AllLinksErrorsMax = 2, r.WrongLinksMin = 3, r.WrongLinksMax = 4;
  r.PointQuadroInUse[1] = 1;
  r.PointConditionUsed[5] = 1;
  r.WrongPointQuadriMin = 1, r.WrongPointQuadriMax = 2;
  Bounded<Long, 1, 15> members;
  Long links = -1, points = -1;
  CountLinksInUse(r, members, links, points);
  EXPECT_EQ(links, 0);
  EXPECT_EQ(points, 1);
  EXPECT_EQ(r.LinkOfCondition[17], 0);
  EXPECT_EQ(r.AllLinksErrorsMin + r.AllLinksErrorsMax + r.WrongLinksMin + r.WrongLinksMax, 0);
  EXPECT_EQ(r.PointConditionUsed[5], 1);  // a points quadro is in use: kept
  EXPECT_EQ(r.WrongPointQuadriMax, 2);

  r.PointQuadroInUse[1] = 0;
  CountLinksInUse(r, members, links, points);
  EXPECT_EQ(points, 0);
  EXPECT_EQ(r.PointConditionUsed[5], 0);
  EXPECT_EQ(r.WrongPointQuadriMin + r.WrongPointQuadriMax, 0);
}

TEST_F(RulesInUseTest, MemberCountsAreTakenOfTheFirstLinks) {
  RulesState& r = s->rules;
  r.LinkInUse[1] = r.LinkInUse[3] = 1;
  r.LinkMembers(1, 1) = r.LinkMembers(1, 200) = 1;
  r.LinkMembers(2, 50) = 1;
  r.LinkMembers(3, 10) = r.LinkMembers(3, 11) = r.LinkMembers(3, 12) = 1;
  r.LinkMembers(1, 0) = 1;  // id 0 is not counted
  r.LinkOfCondition[1] = 1;
  r.WrongLinksMax = 7;
  Bounded<Long, 1, 15> members;
  Long links = 0, points = 0;
  CountLinksInUse(r, members, links, points);
  EXPECT_EQ(links, 2);
  EXPECT_EQ(members[1], 2);
  EXPECT_EQ(members[2], 1);  // link 2, not link 3
  EXPECT_EQ(r.LinkOfCondition[1], 1);
  EXPECT_EQ(r.WrongLinksMax, 7);
}

TEST_F(RulesInUseTest, NothingInPlayCountsNothing) {
  s->conditions.ConditionCellLevel(5, 2) = 5;  // out of play
  s->conditions.ConditionLevel[111] = 7;
  s->conditions.TensUnitsDiffSumLevels[8] = 6;
  EXPECT_EQ(Highest(), 0);
  for (int level = 1; level <= 40; ++level) EXPECT_EQ(counts[level], 0);
  EXPECT_EQ(mixedGroup, 0);
}

TEST_F(RulesInUseTest, EveryFamilyCountsItsLevelEntries) {
  ConditionsState& k = s->conditions;
  k.ConditionActive[5] = 1;
  k.ConditionCellLevel(5, 0) = 3;
  k.ConditionCellLevel(5, 5) = 3;  // a level entry counts even without a recovery cell
  k.ConditionActive[111] = 1;
  k.ConditionLevel[111] = 7;      // one entry however many cells are at recovery
  k.SumTable(1, 100) = k.SumTable(1, 101) = k.SumTable(1, 102) = 2;
  k.ConditionActive[78] = 1;
  k.NumberStatRanges(0, 8) = Currency{10000};
  k.NumberStatLevels[0] = 9;
  k.NumberStatLevels[1] = 9;      // row 1 has no recovery maximum: not counted
  k.ConditionActive[142] = 1;
  k.PairDelayRanges(10, 8) = 4;
  k.PairDelayLevels[10] = 11;
  k.ConditionActive[143] = 1;
  k.PicchettoSumCount = 2;
  k.PicchettoSumLevels(2, 5) = 12;
  k.PicchettoSumLevels(3, 1) = 12;  // beyond the entries in use
  k.ConditionActive[140] = 1;
  k.DigitPresenceLevels(9, 6) = 13;
  k.DigitPresenceLevels(8, 6) = 13;  // id 139 out of play
  k.ConditionActive[110] = 1;
  k.DigitCountLevels[10] = 14;
  k.ConditionActive[97] = 1;
  k.DigitPositionLevels(9, 9) = 15;
  k.ConditionActive[79] = 1;
  k.TensUnitsDiffSumLevels[3] = 16;  // id 79 keeps its levels per value 0..10
  k.TensUnitsDiffSumLevels[10] = 16;
  k.ConditionActive[0] = 1;
  s->filters.FilterColumnCount = 2;
  s->filters.FilterColumnLevels(0, 2, 5) = 17;
  s->filters.FilterColumnLevels(1, 1, 0) = 17;
  s->filters.FilterColumnLevels(1, 3, 0) = 17;  // beyond the filter columns
  k.ConditionCellLevel(6, 1) = 45;  // a level outside 1..40 is not counted

  EXPECT_EQ(Highest(), 17);
  EXPECT_EQ(counts[3], 2);
  EXPECT_EQ(counts[7], 1);
  EXPECT_EQ(counts[9], 1);
  EXPECT_EQ(counts[11], 1);
  EXPECT_EQ(counts[12], 1);
  EXPECT_EQ(counts[13], 1);
  EXPECT_EQ(counts[14], 1);
  EXPECT_EQ(counts[15], 1);
  EXPECT_EQ(counts[16], 2);
  EXPECT_EQ(counts[17], 2);

  // The level editor's count walks the same entries, and also the rows of
  // id 78 and id 142 that have no bound of their own.
  Bounded<Long, 1, 40> every;
  CountLevelEntriesInPlay(k, s->filters, BoundedRowLevels::Every, every);
  for (int level = 1; level <= 40; ++level) EXPECT_EQ(every[level], counts[level] + (level == 9 ? 1 : 0)) << level;
}

TEST_F(RulesInUseTest, HighestMixedGroupHoldingALevel) {
  s->rules.MixedLevelMatrix(3, 12) = 1;
  s->rules.MixedLevelMatrix(0, 30) = 1;  // level 0 is no level
  Highest();
  EXPECT_EQ(mixedGroup, 12);
}

}  // namespace
}  // namespace kvt
