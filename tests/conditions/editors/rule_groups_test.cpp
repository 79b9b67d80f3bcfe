/*
 * Exercises the functions behind the link and point editors directly on a ProgramState, without
 * any window. Membership tables store a condition's id at its own index, and the in-use flags and
 * reverse index are derived from them. Compaction, copy and restore therefore have to keep
 * members, error ranges and derived flags in step.
 */
#include <gtest/gtest.h>

#include "conditions/editors/rule_groups.h"
#include "core/program_state.h"

using namespace kvt;

TEST(RuleGroups, CompactionDropsConditionsOutOfPlayAndClosesGaps) {
  ProgramState s;
  auto& r = s.rules;
  for (int id : {1, 2, 3}) s.conditions.ConditionActive[id] = 1;
  // Conditions 1, 2 and 3 are in play and 5 is not, so link 2 loses its sole member and link 3 has
  // to move down.
  r.LinkMembers(1, 1) = 1;
  r.LinkMembers(2, 5) = 5;  // out of play: link 2 empties
  r.LinkMembers(3, 2) = 2;
  r.LinkMembers(3, 3) = 3;
  // The first index is the bound (0 low, 1 high), the second the link. Link 3's range 1..2 must
  // travel with its members and replace the 7 of the emptied link 2.
  r.LinkErrorRange(0, 3) = 1;
  r.LinkErrorRange(1, 3) = 2;
  r.LinkErrorRange(0, 2) = 7;
  CompactRuleGroups(r, s.conditions, RuleGroupKind::Links);
  EXPECT_EQ(r.LinkInUse[1], 1);
  EXPECT_EQ(r.LinkInUse[2], 1);
  EXPECT_EQ(r.LinkInUse[3], 0);
  EXPECT_EQ(r.LinkMembers(2, 2), 2);
  EXPECT_EQ(r.LinkMembers(2, 3), 3);
  EXPECT_EQ(r.LinkMembers(2, 5), 0);
  EXPECT_EQ(r.LinkErrorRange(0, 2), 1);
  EXPECT_EQ(r.LinkErrorRange(1, 2), 2);
  EXPECT_EQ(r.LinkErrorRange(0, 3), 0);
  EXPECT_EQ(r.LinkErrorRange(1, 3), 0);
}

TEST(RuleGroups, IndexRestoreAndComparison) {
  ProgramState s;
  auto& r = s.rules;
  r.LinkMembers(2, 9) = 9;
  r.LinkMembers(5, 9) = 9;
  r.PointQuadroMembers(4, 9) = 9;
  // Taken before the index is rebuilt, so the later difference comes from the derived flags alone;
  // the members are the same.
  RuleGroupCopy links = TakeRuleGroupCopy(r, RuleGroupKind::Links);
  RebuildRuleGroupIndex(r, RuleGroupKind::Links);
  RebuildRuleGroupIndex(r, RuleGroupKind::Points);
  EXPECT_EQ(r.LinkOfCondition[9], 5);  // the highest link holding it
  EXPECT_EQ(r.LinkInUse[2], 1);
  EXPECT_EQ(r.PointConditionUsed[9], 1);
  EXPECT_EQ(r.PointQuadroInUse[4], 1);
  EXPECT_TRUE(DiffersFromCopy(r, RuleGroupKind::Links, links));  // the index changed

  links = TakeRuleGroupCopy(r, RuleGroupKind::Links);
  r.AllLinksErrorsMax = 9;
  EXPECT_FALSE(DiffersFromCopy(r, RuleGroupKind::Links, links));  // overall limits not compared
  r.LinkMembers(2, 9) = 0;
  r.LinkErrorRange(1, 5) = 3;
  EXPECT_TRUE(DiffersFromCopy(r, RuleGroupKind::Links, links));
  // Puts members and error ranges back but leaves the overall maximum at 9; that needs
  // RestoreOverallLimits, which takes it from the same copy.
  RestoreRuleGroupCopy(r, RuleGroupKind::Links, links);
  EXPECT_EQ(r.LinkMembers(2, 9), 9);
  EXPECT_EQ(r.LinkErrorRange(1, 5), 0);
  EXPECT_EQ(r.AllLinksErrorsMax, 9);
  RestoreOverallLimits(r, RuleGroupKind::Links, links);
  EXPECT_EQ(r.AllLinksErrorsMax, 0);
}

TEST(RuleGroups, PointTotalsAddEachMembersFirstAndLastAcceptedValue) {
  ProgramState s;
  auto& k = s.conditions;
  k.ConditionActive[1] = 1;
  k.ConditionActive[111] = 1;
  for (int v = 1; v <= 3; ++v) k.ConditionCellState(1, v) = 1;
  // States 1 and 2 both count as accepted. Condition 1 gives 1..3 and condition 111 gives
  // 100..180, so the totals run from 1 + 100 = 101 to 3 + 180 = 183.
  for (int v = 100; v <= 180; ++v) k.SumTable(1, v) = v == 180 ? 2 : 1;  // recovery counts
  s.rules.PointQuadroMembers(1, 1) = 1;
  s.rules.PointQuadroMembers(1, 111) = 111;
  PointTotalBounds b = PointTotalBoundsOf(s.rules, k, 1);
  EXPECT_EQ(b.least, 101);
  EXPECT_EQ(b.greatest, 183);

  struct Case { Integer da, a, wantDa, wantA; };
  // With bounds 101..183, 0..300 is cut to both ends, the reversed 150..120 collapses to 150..150,
  // and 200..250, wholly above, becomes 183..183.
  for (Case c : {Case{0, 300, 101, 183}, Case{150, 120, 150, 150}, Case{200, 250, 183, 183}}) {
    s.rules.PointQuadroRange(0, 1) = c.da;
    s.rules.PointQuadroRange(1, 1) = c.a;
    ClampPointRange(s.rules, 1, b);
    EXPECT_EQ(s.rules.PointQuadroRange(0, 1), c.wantDa) << c.da << ".." << c.a;
    EXPECT_EQ(s.rules.PointQuadroRange(1, 1), c.wantA) << c.da << ".." << c.a;
  }
}

TEST(RuleGroups, AcceptedValuesPerFamily) {
  ConditionsState k;
  // A sum accepted only above 240 still counts: the whole table is scanned.
  k.SumTable(2, 250) = 1;
  AcceptedValues a = AcceptedValueBounds(k, 112);
  EXPECT_TRUE(a.any);
  EXPECT_EQ(a.least, 250);
  EXPECT_EQ(a.greatest, 250);
  // Nothing accepted: nothing to the least, 0 to the greatest.
  a = AcceptedValueBounds(k, 113);
  // The any flag tells an empty condition from one whose accepted values really are 0.
  EXPECT_FALSE(a.any);
  EXPECT_EQ(a.least, 0);
  EXPECT_EQ(a.greatest, 0);
  // Id 79 adds both of its tables.
  k.ConditionCellState(79, 2) = 1;
  k.ConditionCellState(79, 4) = 1;
  k.TensUnitsDiffSumState[6] = 1;
  k.TensUnitsDiffSumState[9] = 2;
  a = AcceptedValueBounds(k, 79);
  // The least values of both tables add up to 8 and the greatest to 13; state 2 counts as accepted
  // here too.
  EXPECT_EQ(a.least, 2 + 6);
  EXPECT_EQ(a.greatest, 4 + 9);
  // Id 124 has no row.
  EXPECT_FALSE(AcceptedValueBounds(k, 124).any);
}

TEST(RuleGroups, ListableIdsAndNumberTexts) {
  EXPECT_TRUE(IsListableId(RuleGroupKind::Links, 200));
  EXPECT_FALSE(IsListableId(RuleGroupKind::Links, 142));
  EXPECT_FALSE(IsListableId(RuleGroupKind::Points, 155));
  EXPECT_FALSE(IsListableId(RuleGroupKind::Points, 108));
  EXPECT_FALSE(IsListableId(RuleGroupKind::Points, 144));
  EXPECT_TRUE(IsListableId(RuleGroupKind::Points, 145));
  // A non-negative number carries a blank where the minus sign would stand.
  EXPECT_EQ(SignedNumberText(7), " 7");
  EXPECT_EQ(SignedNumberText(-3), "-3");
  EXPECT_EQ(ReadSignedNumber("  12"), 12);
  EXPECT_EQ(ReadSignedNumber(""), 0);
}
