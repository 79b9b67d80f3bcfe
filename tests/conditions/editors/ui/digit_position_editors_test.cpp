// "Posizione Unita e Decina:" and "Decine + Unita Differenti" driven like a
// user: rows spread over several grids of the value-cell frame, the
// statistics following the sub-condition or the grid, the closing rules and
// the live recount.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../development/engine/family_fixture.h"
#include "../../../scripted_message_box.h"
#include "conditions/editors/digit_position_condition.h"
#include "conditions/editors/tens_units_diff_condition.h"
#include "conditions/editors/ui/value_cell_editor.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"

using namespace kvt;

namespace {

// Drives two value-cell editors through real Qt mouse, key and combo-box events, and checks what
// they write into the program state. A base fixture builds the startup tables, a temporary home
// and a recording services object. Each derived fixture adds one condition and short accessors to
// its cells. A test sets cells, levels and active flags first, then opens the window, acts on it
// and reads back both widgets and state. In both editors button 0 clears, 1 confirms, 2 shows the
// statistics and 3 cancels.
struct DigitGridsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  kvt::testing_rules::FakeRuleServices services{s};
  std::unique_ptr<ValueCellEditor> w;
  std::filesystem::path home = folder_.path();

  DigitGridsTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  ~DigitGridsTest() override {
    w.reset();
  }
  void Open(const ValueCellCondition& condition) {
    w = std::make_unique<ValueCellEditor>(s, services, condition);
    w->show();
    // ASSERT returns only from this helper, so a window that is never exposed records a failure
    // while the calling test still goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
  }
  void WriteArchive(const std::vector<std::string>& lines) {
    // Binary mode keeps the written "\r\n" as it is on platforms that would otherwise translate
    // the newline.
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    // The draw count is set by hand to match the lines written. The tests call this before opening
    // the editor, so its statistics find the draws in place.
    s.archive.ArchiveDrawCount = static_cast<Long>(lines.size());
  }
  FlexGrid* Grid(int g) { return w->MSFColFilRis(g); }
  // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
  // not to the grid itself.
  QPoint Centre(FlexGrid* g, int row, int col) { return g->visualRect(g->model()->index(row, col)).center(); }
  void ClickCell(FlexGrid* g, int row, int col) {
    // The pointer arrives before the button goes down, as with a real mouse; the tens and units
    // editor switches its statistics on that arrival.
    QTest::mouseMove(g->viewport(), Centre(g, row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centre(g, row, col));
  }
  // A drag over cells of one row, then a move with no button held.
  void Drag(Qt::MouseButton button, FlexGrid* g, int row, int fromCol, int toCol) {
    QTest::mouseMove(g->viewport(), Centre(g, row, fromCol));
    QTest::mousePress(g->viewport(), button, {}, Centre(g, row, fromCol));
    // The loop starts at the pressed cell itself and includes toCol, so a drag from 0 to 3 passes
    // over four cells.
    for (int c = fromCol; c <= toCol; ++c) QTest::mouseMove(g->viewport(), Centre(g, row, c));
    QTest::mouseRelease(g->viewport(), button, {}, Centre(g, row, toCol));
    // Two pixels to the right is still the same cell, but it is a new move with no button down,
    // and that is what sets off the pending recount after a drag.
    QTest::mouseMove(g->viewport(), Centre(g, row, toCol) + QPoint(2, 0));
  }
  // The row comes first here, while CombRec takes the value first; Choose(1, 7, 2) picks entry 2
  // in the box of value 7 in row 1.
  void Choose(int row, int v, int index) {
    QComboBox* box = w->CombRec(v, row);
    box->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit box->activated(index);
  }
};

// ------------------------------------------------------------ by position

struct CondizCifrePerCasellaTest : DigitGridsTest {
  DigitPositionCondition positions;
  void Open() { DigitGridsTest::Open(positions); }
  // Sub-conditions run through the grids two by two: sub = 2 * grid + row, with row 0 the tens and
  // row 1 the units. Sub 7 is thus the units of the fourth number, and its active flag is 88 + 7 =
  // 95. A state is 0 for excluded, 1 for accepted and 2 for recovery. The reference lets tests
  // write through it.
  Byte& State(int sub, int d) { return s.conditions.DigitPositionState(sub, d); }
  Integer& Level(int sub, int d) { return s.conditions.DigitPositionLevels(sub, d); }
  QString Label1() { return w->Label1()->text(); }
};

TEST_F(CondizCifrePerCasellaTest, FiveGridsAndAFirstTensAcceptingOnlyZero) {
  // A sub-condition with a recovery keeps every level at OK; one without
  // loses the levels of its other values.
  State(4, 1) = 2;
  Level(4, 1) = 3;
  State(4, 2) = 1;
  Level(4, 2) = 5;
  State(6, 0) = 1;
  Level(6, 0) = 4;
  // Flags 92 and 94 belong to sub-conditions 4 and 6, which hold marks but are out of play;
  // opening must not switch them on.
  s.conditions.ConditionActive[92] = 0;
  s.conditions.ConditionActive[94] = 0;
  Open();
  EXPECT_EQ(w->windowTitle(), "Posizione Unita e Decina:");
  // An ASSERT, because the loop below would otherwise reach for grids that do not exist.
  ASSERT_EQ(w->GridCount(), 5);
  for (int g = 0; g < 5; ++g) {
    EXPECT_EQ(Grid(g)->Rows(), 2);
    EXPECT_EQ(Grid(g)->Cols(), 10);
    // This editor has no label column, so digit d stands in column d.
    EXPECT_EQ(Grid(g)->TextMatrix(1, 9), " 9");
  }
  EXPECT_EQ(w->FramCondizione(0)->title(), "Primo Numero:");
  EXPECT_EQ(w->FramCondizione(4)->title(), "Quinto Numero:");
  EXPECT_EQ(w->CheckCol(5)->text(), "Attiv.");
  EXPECT_EQ(w->CellColour(1, 4), kValueRecoveryColour);
  EXPECT_EQ(w->CombRec(1, 4)->currentIndex(), 3);
  // Empty sub-conditions come into play; the two marked ones keep theirs.
  for (int sub = 0; sub <= 9; ++sub)
    EXPECT_EQ(w->CheckCol(sub)->isChecked(), sub != 4 && sub != 6) << sub;
  EXPECT_EQ(w->MSFlexGrid2()->Cols(), 7);  // no "%"

  ClickCell(Grid(0), 0, 0);  // tens of the first number: 0 accepted
  EXPECT_EQ(State(0, 0), 1);
  EXPECT_EQ(w->CellColour(0, 0), kValueAcceptedColour);
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(services.marked, 1);
  // Only the sub-condition that got a mark stays in play. The others that were ticked at opening
  // are empty and drop out again at OK.
  EXPECT_EQ(s.conditions.ConditionActive[88], 1);
  for (int id = 89; id <= 97; ++id) EXPECT_EQ(s.conditions.ConditionActive[id], 0) << id;
  // Sub-condition 4 has a recovery on digit 1, so even the level of its merely accepted digit 2
  // survives. Sub-condition 6 has none, and its level 4 is reset to 0.
  EXPECT_EQ(Level(4, 2), 5);
  EXPECT_EQ(Level(6, 0), 0);

  // Exactly the columns whose smallest number is 1 to 9 pass.
  const auto tester = testing_families::TesterOf(s);
  ColumnValues values;
  ColumnRuleCounters counters;
  ColumnTester::PrefixCounts counts = tester->MakePrefixCounts();
  int passed = 0, wrong = 0;
  // Every column of five out of 1..25 is tried, 53,130 in all. The 4,368 drawn wholly from 10..25
  // must fail, which leaves 48,762 to pass.
  for (int a = 1; a <= 21; ++a)
    for (int b = a + 1; b <= 22; ++b)
      for (int c = b + 1; c <= 23; ++c)
        for (int d = c + 1; d <= 24; ++d)
          for (int e = d + 1; e <= 25; ++e) {
            const bool pass = tester->Test(testing_families::Col(a, b, c, d, e), values, counters, counts);
            passed += pass;
            // The expected answer is worked out apart from the engine: the smallest number has
            // tens digit 0 exactly when it is at most 9.
            wrong += pass != (a <= 9);
          }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(passed, 0);
}

TEST_F(CondizCifrePerCasellaTest, StatisticsFollowTheSubconditionMadeCurrent) {
  WriteArchive({"05-13-27-38-52    01-01-2020", "10-20-30-40-50    02-01-2021"});
  // Sub-condition 7, digit 8: this 4 must turn up in row 9 of the statistics once the units of the
  // fourth number are current, since row = digit + 1.
  s.developmentStatistics.DigitPositionDistribution(7, 8) = 4;
  s.columns.StoredColumnCount = 12;
  Open();
  EXPECT_EQ(Label1(), "1°  Numero - Decina");  // from the opening on, no placeholder
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(Label1(), "1°  Numero - Decina");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(1, 2), "1");  // tens 0 of 05, written plain
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(2, 2), "1");  // tens 1 of 10

  Choose(1, 7, 2);  // " B" in the units box of digit 7 of the first number
  EXPECT_EQ(State(1, 7), 2);
  EXPECT_EQ(Level(1, 7), 2);
  EXPECT_EQ(w->CellColour(7, 1), kValueRecoveryColour);
  // Using a box also moves the cursor of its own grid to the cell: sub-condition 1 is row 1 of
  // grid 0.
  EXPECT_EQ(Grid(0)->Row(), 1);
  EXPECT_EQ(Grid(0)->Col(), 7);
  EXPECT_EQ(Grid(1)->Row(), 0);  // no other grid's cell moves
  EXPECT_EQ(Grid(1)->Col(), 0);
  EXPECT_EQ(Label1(), "1°  Numero - Unita");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(6, 2), "1");  // units 5 of 05

  ClickCell(Grid(0), 0, 4);
  EXPECT_EQ(Label1(), "1°  Numero - Decina");
  ClickCell(Grid(1), 0, 4);
  EXPECT_EQ(Label1(), "2°  Numero - Decina");
  // The second numbers drawn are 13 and 20, so tens 1 counts once.
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(2, 2), "1");  // tens 1 of 13

  // The units box of the fourth number (in play since opening) switched.
  QTest::mouseClick(w->CheckCol(7), Qt::LeftButton);
  // The box was ticked at opening because the sub-condition was empty, so one click takes it out
  // of play.
  EXPECT_EQ(s.conditions.ConditionActive[95], 0);
  EXPECT_EQ(Label1(), "4°  Numero - Unita");
  EXPECT_EQ(Grid(3)->Row(), 1);
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(9, 0), "4");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(9, 2), "1");  // units 8 of 38
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 12");

  // Clear: every sub-condition, the statistics of the same one.
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  for (int sub = 0; sub <= 9; ++sub) {
    EXPECT_TRUE(w->CheckCol(sub)->isChecked());
    // Clearing puts all ten sub-conditions back in play, including number 7, which was switched
    // off just above.
    EXPECT_EQ(s.conditions.ConditionActive[88 + sub], 1);
    for (int d = 0; d <= 9; ++d) {
      EXPECT_EQ(State(sub, d), 0);
      EXPECT_EQ(w->CombRec(d, sub)->currentText(), "----");
    }
  }
  EXPECT_EQ(w->CellColour(7, 1), FlexGrid::kBlack);
  EXPECT_EQ(Label1(), "4°  Numero - Unita");
}

TEST_F(CondizCifrePerCasellaTest, MissingLevelsAskOncePerSubcondition) {
  State(2, 1) = 2;
  State(2, 4) = 2;
  State(5, 3) = 2;
  Open();
  // The answers are used in order, one for each question. Sub-condition 2 lacks two levels but
  // asks once, so two answers are enough for the three recoveries.
  hooks.answers = {2, 1};  // "No" for sub-condition 2, "Sì" for 5
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(hooks.shown.size(), 2u);
  EXPECT_TRUE(w->isVisible());
  // The "Sì" keeps the window open and puts the focus on the box whose level is missing, digit 3
  // of sub-condition 5. Nothing is marked as changed.
  EXPECT_TRUE(w->CombRec(3, 5)->hasFocus());
  EXPECT_EQ(services.marked, 0);
}

TEST_F(CondizCifrePerCasellaTest, DragRecountsAtTheNextMoveAndAnnullaRestores) {
  s.system.ImmediateRecount = 1;
  s.conditions.ConditionActive[93] = 0;
  Open();
  // Grid 2, row 1 is sub-condition 2 * 2 + 1 = 5, whose flag is 93.
  Drag(Qt::LeftButton, Grid(2), 1, 0, 3);  // units of the third number: 0..3 accepted
  for (int d = 0; d <= 3; ++d) EXPECT_EQ(State(5, d), 1) << d;
  // Four cells were written, but the drag as a whole costs one recount.
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 25);
  // Cells already excluded are written again and still recount.
  Drag(Qt::RightButton, Grid(2), 1, 5, 7);
  EXPECT_EQ(State(5, 6), 0);
  EXPECT_EQ(services.recounts, 2);
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);
  for (int d = 0; d <= 3; ++d) EXPECT_EQ(State(5, d), 0) << d;
  EXPECT_EQ(s.conditions.ConditionActive[93], 0);
  // Opening had put the empty sub-condition 88 in play; cancelling returns the flag to its value
  // from before, not just the cells.
  EXPECT_EQ(s.conditions.ConditionActive[88], 0);
  EXPECT_EQ(services.givenBack, 1);
}

// ------------------------------------------------ different tens and units

struct ConDecPiuUniDiffTest : DigitGridsTest {
  TensUnitsDiffCondition different;
  void Open() { DigitGridsTest::Open(different); }
  Byte& State(int id, int v) {
    // Conditions 45 (tens) and 62 (units) share the general cell table, while 79 (the total) has
    // arrays of its own; this hides the difference from the tests.
    return id == 79 ? s.conditions.TensUnitsDiffSumState[v] : s.conditions.ConditionCellState(id, v);
  }
};

TEST_F(ConDecPiuUniDiffTest, AnEmptyConditionInPlayWhileOpen) {
  State(45, 2) = 1;
  s.conditions.ConditionActive[45] = 1;
  s.conditions.ConditionActive[62] = 0;
  State(79, 6) = 1;
  s.conditions.ConditionActive[79] = 0;
  Open();
  EXPECT_EQ(w->windowTitle(), "Decine + Unita Differenti");
  ASSERT_EQ(w->GridCount(), 3);
  // Column 0 holds the label, so value v stands in column v + 1: seven columns for 0..5 and twelve
  // for the total's 0..10.
  EXPECT_EQ(Grid(0)->Cols(), 7);
  EXPECT_EQ(Grid(2)->Cols(), 12);
  EXPECT_EQ(Grid(1)->TextMatrix(0, 0), "Unità");
  EXPECT_EQ(Grid(2)->TextMatrix(0, 0), "Tot.Uni.Dec.");
  EXPECT_EQ(Grid(2)->TextMatrix(0, 11), " 10");
  EXPECT_EQ(Grid(0)->CellBackColorAt(0, 0), 12632319);
  EXPECT_EQ(Grid(0)->Col(), 1);
  EXPECT_EQ(w->MSFlexGrid2()->Rows(), 12);
  EXPECT_TRUE(w->CheckCol(0)->isChecked());
  EXPECT_TRUE(w->CheckCol(1)->isChecked());
  EXPECT_FALSE(w->CheckCol(2)->isChecked());
  // The flag itself is raised while the window is open, not only the tick box, so both ways of
  // closing have to lower it again if no cell was marked.
  EXPECT_EQ(s.conditions.ConditionActive[62], 1);
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(s.conditions.ConditionActive[62], 0);
  EXPECT_EQ(s.conditions.ConditionActive[45], 1);
  EXPECT_EQ(s.conditions.ConditionActive[79], 0);
  // Putting the empty condition in play and out again does not count as a change.
  EXPECT_EQ(services.marked, 0);

  Open();
  EXPECT_EQ(s.conditions.ConditionActive[62], 1);
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);
  EXPECT_EQ(s.conditions.ConditionActive[62], 0);
  // No recount ran, so no columns were kept and there is no system to give back.
  EXPECT_EQ(services.givenBack, 0);
}

TEST_F(ConDecPiuUniDiffTest, ClearThenOkLeavesAllThreeOutOfPlay) {
  State(45, 3) = 2;
  s.conditions.ConditionCellLevel(45, 3) = 7;
  State(62, 4) = 1;
  State(79, 8) = 2;
  s.conditions.TensUnitsDiffSumLevels[8] = 2;
  s.conditions.ConditionActive[62] = 0;
  Open();
  EXPECT_FALSE(w->CheckCol(1)->isChecked());
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(w->CheckCol(row)->isChecked());
    for (int v = 0; v <= (row == 2 ? 10 : 5); ++v) {
      EXPECT_EQ(w->CellColour(v, row), FlexGrid::kBlack);
      EXPECT_EQ(w->CombRec(v, row)->currentText(), "----");
    }
  }
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  for (int id : {45, 62, 79}) {
    EXPECT_EQ(s.conditions.ConditionActive[id], 0) << id;
    for (int v = 0; v <= (id == 79 ? 10 : 5); ++v) EXPECT_EQ(State(id, v), 0) << id << " " << v;
  }
  EXPECT_EQ(s.conditions.ConditionCellLevel(45, 3), 0);
  EXPECT_EQ(s.conditions.TensUnitsDiffSumLevels[8], 0);
  // The marks found at opening were wiped, so this OK does count as a change.
  EXPECT_EQ(services.marked, 1);
}

TEST_F(ConDecPiuUniDiffTest, StatisticsFollowTheGridThePointerEnters) {
  // Different tens, units and total in each draw: 5, 5, 10 for the first, 5, 1, 6 for the second,
  // and 3, 2, 5 for the third.
  WriteArchive({"05-13-27-38-52    01-01-2020", "10-20-30-40-50    02-01-2021", "11-12-21-22-31    03-01-2021"});
  s.developmentStatistics.ConditionDistribution(34, 3) = 7;
  s.developmentStatistics.TensUnitsDiffSumDistribution[8] = 2;
  Open();
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(w->Frame1()->title(), "Decine");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(11, 1), "10");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(6, 2), " 2");  // D = 5 twice
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(4, 2), " 1");  // D = 3 once
  // The tens cannot reach 6..10, yet the archive column shows a zero there; only the system's
  // distribution column is left blank for those rows.
  for (int v : {0, 6, 7, 8, 9, 10}) EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(v + 1, 2), " 0") << v;

  QTest::mouseMove(Grid(1)->viewport(), Centre(Grid(1), 0, 3));
  EXPECT_EQ(w->Frame1()->title(), "Unità");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(2, 2), " 1");  // U = 1 once
  // A key moves the cursor in another grid; the statistics stay.
  Grid(2)->setFocus();
  QTest::keyClick(Grid(2), 'S');
  EXPECT_EQ(w->Frame1()->title(), "Unità");
  EXPECT_EQ(Grid(2)->Col(), 2);
  QTest::mouseMove(Grid(2)->viewport(), Centre(Grid(2), 0, 5));
  EXPECT_EQ(w->Frame1()->title(), "Totale Unità + Decine");
  // The 2 stored for total 8 appears in row 9, again value + 1.
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(9, 0), "2");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(11, 2), " 1");  // S = 10 once
  // Back to the tens: "Distr.Sistema" only for the values 0..5.
  QTest::mouseMove(Grid(0)->viewport(), Centre(Grid(0), 0, 2));
  EXPECT_EQ(w->Frame1()->title(), "Decine");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(4, 0), "7");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(1, 0), "0");
  for (int row = 7; row <= 11; ++row) EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(row, 0), "") << row;
}

TEST_F(ConDecPiuUniDiffTest, LabelClicksLevelsAndRecoveriesWithoutLevel) {
  State(62, 3) = 2;
  s.conditions.ConditionCellLevel(62, 3) = 4;
  s.conditions.ConditionActive[62] = 1;
  State(45, 1) = 2;  // no level: no question at OK
  Open();
  // Column 0 is the label, so this click must change neither the cells nor the tick.
  ClickCell(Grid(1), 0, 0);
  EXPECT_EQ(State(62, 3), 2);
  EXPECT_TRUE(w->CheckCol(1)->isChecked());
  Choose(1, 3, 6);
  EXPECT_EQ(State(62, 3), 2);
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  // Unlike the digit position editor, this one accepts a recovery with no level without asking,
  // and keeps it with level 0.
  EXPECT_TRUE(hooks.shown.empty());
  EXPECT_EQ(s.conditions.ConditionCellLevel(62, 3), 6);
  EXPECT_EQ(State(45, 1), 2);
  EXPECT_EQ(s.conditions.ConditionCellLevel(45, 1), 0);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(ConDecPiuUniDiffTest, LiveRecountAndAnnulla) {
  s.system.ImmediateRecount = 1;
  State(45, 2) = 1;
  Open();
  // A drag over an excluded cell still recounts at the next plain move.
  Drag(Qt::RightButton, Grid(0), 0, 4, 5);
  EXPECT_EQ(State(45, 3), 0);
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 79);
  ClickCell(Grid(2), 0, 8);
  // Column 8 is value 7 because of the label column.
  EXPECT_EQ(State(79, 7), 1);
  EXPECT_EQ(services.recounts, 2);
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);
  EXPECT_EQ(State(79, 7), 0);
  EXPECT_EQ(State(45, 2), 1);
  // Two recounts ran, but the system is given back once. The mark on value 2 was there before
  // opening, so it outlives the cancel.
  EXPECT_EQ(services.givenBack, 1);
}

}  // namespace
