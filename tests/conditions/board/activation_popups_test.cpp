/*
 * Exercises the path from a right click on a board cell to a change in which conditions are in
 * play. RightClickOf turns a column and row into an action, PreparePopup builds the items for a
 * family, and the Chosen and Flip calls then write ConditionActive. Each test gets a fresh
 * ProgramState, fills in a few settings, and reads back the active flags and run.PopupToggled.
 * That flag is what EndBoardClick later reports.
 */
#include "conditions/board/activation_popups.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/program_state.h"

namespace kvt {
namespace {

class ActivationPopups : public ::testing::Test {
 protected:
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  // Bound to the state held by s, so it has to stay declared after it: members are initialised in
  // declaration order.
  ConditionsState& k = s->conditions;
};

TEST_F(ActivationPopups, SumPopupEnablesOnlyConditionsWithSettings) {
  // The table number picks the id, 110 + 4 = 114, so the other three items come out disabled.
  k.SumTable(4, 30) = 1;   // delay sum, id 114
  k.SumTable(1, 250) = 1;  // beyond the values looked at
  const auto popup = PreparePopup(*s, RightClickOf(1, 8));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->popup->itemArray, "Sommaa");
  ASSERT_EQ(popup->items.size(), 4u);
  for (const PopupItem& item : popup->items) EXPECT_EQ(item.enabled, item.id == 114) << item.id;
  EXPECT_EQ(popup->items[3].caption, "Somma ritardi");
  EXPECT_EQ(popup->items[0].caption, "Somma totale disattivata");

  // Choosing the whole family passes over disabled items: 111 to 113 stay at 0.
  WholeFamilyChosen(*s, *popup, true);
  for (int id = 111; id <= 114; ++id) EXPECT_EQ(k.ConditionActive[id], id == 114 ? 1 : 0);
  EXPECT_EQ(s->run.PopupToggled, 1);
}

TEST_F(ActivationPopups, FamilyWithoutSettingsShowsNothing) {
  EXPECT_FALSE(PreparePopup(*s, RightClickOf(0, 0)));
  k.SumTable(1, 250) = 1;
  EXPECT_FALSE(PreparePopup(*s, RightClickOf(1, 8)));
}

TEST_F(ActivationPopups, InPlayWithoutSettingsIsTickedGreyAndStaysInPlay) {
  k.ConditionActive[125] = 1;
  // Without this the popup would not appear at all, since 125 has no setting of its own.
  k.CentreTable(2, 0) = 1;  // 126 has a setting
  const auto popup = PreparePopup(*s, RightClickOf(0, 0));
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->items[0].ticked);
  EXPECT_FALSE(popup->items[0].enabled);
  EXPECT_EQ(popup->items[0].caption, "Baricentro totale attivata");
  WholeFamilyChosen(*s, *popup, false);
  EXPECT_EQ(k.ConditionActive[125], 1);
}

TEST_F(ActivationPopups, ItemWhoseTickDisagreesDoesNothing) {
  k.ConditionCellState(63, 0) = 1;
  const auto popup = PreparePopup(*s, RightClickOf(0, 4));
  ASSERT_TRUE(popup);
  EXPECT_EQ(s->shell.PopupBaseId, 62);
  // A copy, so its tick can be changed below without preparing the popup again.
  PopupItem item = popup->items[0];
  k.ConditionActive[63] = 1;  // changed since the popup was prepared
  ConditionItemChosen(*s, item);
  EXPECT_EQ(k.ConditionActive[63], 1);
  EXPECT_EQ(s->run.PopupToggled, 0);
  item.ticked = true;
  ConditionItemChosen(*s, item);
  EXPECT_EQ(k.ConditionActive[63], 0);
  EXPECT_EQ(s->run.PopupToggled, 1);
}

TEST_F(ActivationPopups, DirectFlipsNeedASetting) {
  const CellRightClick gemelli = RightClickOf(0, 12);
  ASSERT_EQ(gemelli.kind, RightClickKind::Flip);
  FlipCellCondition(*s, gemelli);
  EXPECT_EQ(s->run.PopupToggled, 0);
  // Any one non-zero cell is enough to allow the flip; the next flip takes the condition out again
  // while the setting stays.
  k.ConditionCellState(12, 4) = 2;
  FlipCellCondition(*s, gemelli);
  EXPECT_EQ(k.ConditionActive[12], 1);
  FlipCellCondition(*s, gemelli);
  EXPECT_EQ(k.ConditionActive[12], 0);

  // The filter columns: only the first filter column's numbers count.
  s->filters.FilterColumnNumbers.Redim(0, 2, 0, 55);
  s->filters.FilterColumnNumbers(2, 7) = 1;
  s->run.PopupToggled = 0;
  FlipCellCondition(*s, RightClickOf(0, 2));
  EXPECT_EQ(k.ConditionActive[0], 0);
  // Column 1 counts up to its last number, 55, whereas the entry in column 2 above left condition
  // 0 out of play.
  s->filters.FilterColumnNumbers(1, 55) = 1;
  FlipCellCondition(*s, RightClickOf(0, 2));
  EXPECT_EQ(k.ConditionActive[0], 1);
}

TEST_F(ActivationPopups, CellsWithoutAction) {
  for (auto [col, row] : {std::pair{0, 3}, {0, 8}, {0, 19}, {0, 20}, {1, 2}, {1, 4}, {1, 9}, {1, 16}, {1, 20}})
    EXPECT_EQ(RightClickOf(col, row).kind, RightClickKind::Nothing) << col << "," << row;
}

TEST_F(ActivationPopups, CaptionsBuiltFromNumbersAndPatterns) {
  EXPECT_EQ(ActivationCaption(*s, 121, true), " 3° Casella attivata");
  EXPECT_EQ(ActivationCaption(*s, 107, false), " 9 Diviso disattivata");
  EXPECT_EQ(ActivationCaption(*s, 131, true), "Presenza Cifra N° 0Attivato");
  // Id 51 spells row 1 position by position: 0 gives D, 1 gives P and 2 the dash.
  k.ParityPatterns(1, 1) = 0;
  k.ParityPatterns(1, 2) = 1;
  k.ParityPatterns(1, 3) = 2;
  k.ParityPatterns(1, 4) = 1;
  k.ParityPatterns(1, 5) = 0;
  EXPECT_EQ(ActivationCaption(*s, 51, true), "DP - PD  Attivata");
  // Id 24 spells row 2: 1 gives P, 2 the star, 0 gives D, and the two 3s add no letter or sign.
  k.SequelaPatterns(2, 1) = 1;
  k.SequelaPatterns(2, 2) = 2;
  k.SequelaPatterns(2, 3) = 0;
  k.SequelaPatterns(2, 4) = 3;
  k.SequelaPatterns(2, 5) = 3;
  EXPECT_EQ(ActivationCaption(*s, 24, false), "P * D  Disattivata");
  EXPECT_EQ(ActivationCaption(*s, 118, true), ActivationCaption(*s, 118, false));
}

TEST_F(ActivationPopups, RemainderWholeFamilyLooksFurther) {
  k.RemainderTable(3, 10) = 1;  // id 103, remainder 10
  // Remainder 10 lies outside what the popup looks at, yet ConditionHasSetting finds it when its
  // last argument is true.
  EXPECT_FALSE(PreparePopup(*s, RightClickOf(1, 3)));
  EXPECT_TRUE(ConditionHasSetting(*s, 103, true));
}

TEST_F(ActivationPopups, ClickMarksChangeOnlyAfterADevelopment) {
  BeginBoardClick(*s);
  EXPECT_FALSE(EndBoardClick(*s));
  s->run.PopupToggled = 1;
  EXPECT_TRUE(EndBoardClick(*s));
  EXPECT_EQ(k.ConditionsModified, 0);
  // The second EndBoardClick still returns true without a new toggle, so the first one did not
  // clear PopupToggled.
  s->system.DevelopmentDone = -1;
  EXPECT_TRUE(EndBoardClick(*s));
  EXPECT_EQ(k.ConditionsModified, 1);
}

TEST_F(ActivationPopups, QuadriItems) {
  EXPECT_EQ(QuadroItemCaption(1), "Attivato quadro A");
  EXPECT_EQ(QuadroItemCaption(11), "Attivato quadro k");
  EXPECT_EQ(QuadroItemCaption(20), "Attivato quadro T");
  // Only quadro 4 has a column, so choosing all of them puts just that one in play.
  s->filters.QuadroColumnCount[4] = 2;
  AllQuadriChosen(*s, true);
  for (int q = 1; q <= 20; ++q) EXPECT_EQ(s->filters.QuadroActive[q], q == 4 ? 1 : 0);
  QuadroItemChosen(*s, 4, false);  // tick disagrees
  EXPECT_EQ(s->filters.QuadroActive[4], 1);
  QuadroItemChosen(*s, 4, true);
  EXPECT_EQ(s->filters.QuadroActive[4], 0);
}

}  // namespace
}  // namespace kvt
