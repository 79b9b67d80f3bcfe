/*
 * Pins the exact strings, millimetre sizes, colours and editor choices that the condition view's
 * free functions return for plain arguments. No window is opened and the tests share no state, so
 * they can run in any order. Padding blanks in the expected texts count as part of the result.
 */
#include "conditions/analysis/view/condition_view.h"

#include <gtest/gtest.h>

namespace kvt::testing {
namespace {

TEST(ConditionView, CellTexts) {
  EXPECT_EQ(CountText(0, 0), "0 = 0");
  EXPECT_EQ(CountText(3, 12), "3 = 12");
  // A zero count becomes a dash after two blanks in value and sum cells, while CountText prints
  // the 0 itself.
  EXPECT_EQ(ValueCellText(5, 0), "5 =  -");
  EXPECT_EQ(ValueCellText(5, 7), "5 = 7");
  EXPECT_EQ(SumCellText(5, 0), " 5 =  -");
  EXPECT_EQ(SumCellText(150, 3), " 150 = 3");
}

TEST(ConditionView, BarsAndTheirTexts) {
  // Both points fit 16.5 + 2.93 * (k + 1): 19.43 for bar 0 and 16.5 + 164.08 = 180.58 for bar 55.
  EXPECT_DOUBLE_EQ(BarLeftMm(0), 19.43);
  EXPECT_DOUBLE_EQ(BarLeftMm(55), 180.58);
  EXPECT_DOUBLE_EQ(BarHeightMm(9, 9), 42);
  EXPECT_DOUBLE_EQ(BarHeightMm(3, 12), 10.5);
  // A largest count of 0 has to give 0; a bare 0.0 / 0.0 would give NaN and fail.
  EXPECT_DOUBLE_EQ(BarHeightMm(0, 0), 0);
  const std::int32_t grey = 128 + 256 * 128 + 65536 * 128, white = 0xFFFFFF;
  for (int k : {0, 7, 15, 30, 45}) EXPECT_EQ(BarColour(k), grey) << k;
  for (int k : {14, 29, 44}) EXPECT_EQ(BarColour(k), white) << k;
  EXPECT_EQ(BarColour(1), 65536 * 255);  // blue
  EXPECT_EQ(BarColour(4), 255);          // red
  EXPECT_EQ(BarColour(11), 255);
  EXPECT_EQ(BarReadout(7, 12), "N° =  7 Quantita =  12");
  EXPECT_EQ(BarTooltip(12), " 12 ");
  EXPECT_EQ(ChartRuler().size(), 223u);
  EXPECT_EQ(ChartRuler().substr(0, 16), "    |   '   '   ");
  EXPECT_EQ(ChartRuler().substr(ChartRuler().size() - 2), "| ");
  EXPECT_EQ(ChartAxis().size(), 183u);
  EXPECT_EQ(*ChartTitle(10), "  Distanza media  ");
  EXPECT_EQ(*ChartTitle(5), "  2° casella  ");
  EXPECT_EQ(*ChartTitle(24), "   Distanza tra il N°4 e il N°5 ");
  EXPECT_FALSE(ChartTitle(9));
}

TEST(ConditionView, PatternHeadersAndSums) {
  // Without the flag code 2 prints as a dash; with it 3 is the dash and 2 a star. Dash and star
  // carry a blank on both sides, but none is left at the ends of the text.
  EXPECT_EQ(PatternHeader({1, 0, 2, 2, 1}, false), "PD -  - P");
  EXPECT_EQ(PatternHeader({2, 2, 2, 2, 2}, false), "-  -  -  -  -");
  EXPECT_EQ(PatternHeader({3, 3, 3, 3, 3}, true), "-  -  -  -  -");
  EXPECT_EQ(PatternHeader({0, 2, 1, 3, 3}, true), "D * P -  -");
  EXPECT_EQ(SumAt(0, 0, 6), 150);
  EXPECT_EQ(SumAt(0, 25, 6), 175);
  EXPECT_EQ(SumAt(kSumScrollMax, 0, 6), 240);
  // Row and scroll both add to the sum: 150 + 25 + 90 = 265.
  EXPECT_EQ(SumAt(kSumScrollMax, 25, 6), 265);
}

TEST(ConditionView, RightClickEditors) {
  struct Case {
    int mode, distribution, sumKind, grid;
    std::string_view window;
    int id;
  };
  const Case cases[] = {
      {0, 1, 0, 2, "ConBuconero", 1},     {0, 1, 0, 8, "CondizSequenze", 8},
      {0, 1, 0, 12, "CondizSola", kKeepConditionId},  {0, 1, 0, 35, "ConDecPiuUniDiff", kKeepConditionId},
      {0, 9, 0, 20, "CondizSequenze", 49}, {0, 9, 0, 18, "ConBuconero", 63},
      {4, 1, 0, 5, "CondizioniTre", 3},    {4, 10, 0, 5, "CondizioniTre", 4},
      {1, 3, 3, 33, "CondizioneDue", 4},   {2, 6, 0, 0, "Condizioni3", 3},
      {3, 13, 0, 0, "CondBaricentro", 2},  {5, 24, 0, 0, "Condizioni4", 10},
      {0, 2, 0, 25, "CondResti", kKeepConditionId}, {0, 7, 0, 3, "CondizTre", kKeepConditionId},
      {0, 8, 0, 3, "SequeleDue", kKeepConditionId},
  };
  for (const Case& c : cases) {
    const auto e = EditorOfGrid(c.mode, c.distribution, c.sumKind, c.grid);
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(e) << c.grid;
    EXPECT_EQ(e->window, c.window);
    EXPECT_EQ(e->conditionId, c.id) << c.window;
  }
  EXPECT_FALSE(EditorOfGrid(0, 1, 0, 33));
  EXPECT_FALSE(EditorOfGrid(0, 9, 0, 5));
  EXPECT_FALSE(EditorOfGrid(0, 0, 0, 0));
}

TEST(ConditionView, CheckBoxSwitch) {
  // Only the lowest bit follows the box: 3 loses 1 and keeps 2.
  EXPECT_EQ(SwitchAfterCheck(3, false), 2);
  EXPECT_EQ(SwitchAfterCheck(2, true), 3);
  EXPECT_EQ(SwitchAfterCheck(1, false), 0);
  EXPECT_EQ(SwitchAfterCheck(0, true), 1);
  EXPECT_EQ(SwitchAfterCheck(1, true), 1);
  EXPECT_EQ(SwitchAfterCheck(0, false), 0);
}

}  // namespace
}  // namespace kvt::testing
