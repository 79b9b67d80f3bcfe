// "Presenza Cifra:" driven like a user: ten rows of counts with their
// activation cells and "<--Canc." cells, the level boxes beside the grid,
// the statistics following the row, the closing rules and the live recount.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "conditions/editors/digit_presence_condition.h"
#include "conditions/editors/ui/value_cell_editor.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"

using namespace kvt;

namespace {

// Sends mouse and key events to a value editor built on the digit presence condition, then checks
// both what the window shows and what it wrote into the program state. The window works on the
// fixture's own state, so a test sets marks, levels and activations first, calls Open(), acts, and
// reads the same entries back. Message boxes go to scripted hooks that take prepared answers and
// record what was shown, while the fake services count what the window reports. Digits are grid
// rows 0 to 9, count v sits in column v + 1, and column 8 holds the activation.
struct CondizCifreTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  kvt::testing_rules::FakeRuleServices services{s};
  DigitPresenceCondition presence;
  std::unique_ptr<ValueCellEditor> w;
  // Initialised from folder_, so folder_ has to stay declared above it.
  std::filesystem::path home = folder_.path();

  CondizCifreTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  ~CondizCifreTest() override {
    // Destroys the window while every other member, home included, still exists.
    w.reset();
  }
  void Open() {
    w = std::make_unique<ValueCellEditor>(s, services, presence);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
  }
  FlexGrid* Cells() { return w->MSFColFilRis(); }
  // visualRect answers in viewport coordinates, so the point only fits events sent to
  // g->viewport(), not to the grid itself.
  QPoint Centre(FlexGrid* g, int row, int col) { return g->visualRect(g->model()->index(row, col)).center(); }
  void ClickCell(FlexGrid* g, int row, int col) {
    QTest::mouseMove(g->viewport(), Centre(g, row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centre(g, row, col));
  }
  void Choose(int d, int v, int index) {
    // CombRec and CellColour take the count first and the digit second, the reverse of State,
    // Level and this helper.
    QComboBox* box = w->CombRec(v, d);
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand.
    emit box->activated(index);
  }
  Byte& State(int d, int v) { return s.conditions.DigitPresenceState(d, v); }
  Long& Level(int d, int v) { return s.conditions.DigitPresenceLevels(d, v); }
};

TEST_F(CondizCifreTest, OpensAllActiveAndOkLeavesUnmarkedDigitsOutOfPlay) {
  Open();
  EXPECT_EQ(w->windowTitle(), "Presenza Cifra:");
  ASSERT_EQ(Cells()->Rows(), 10);
  ASSERT_EQ(Cells()->Cols(), 9);
  EXPECT_EQ(Cells()->TextMatrix(4, 0), "Segno 4");
  EXPECT_EQ(Cells()->TextMatrix(4, 7), " 6");
  EXPECT_EQ(Cells()->CellBackColorAt(1, 0), 12632319);
  EXPECT_EQ(w->MSFlCancella()->TextMatrix(9, 0), "<--Canc.");
  // No clear button: Comm(0) is "Annulla", then OK, statistics, search settings.
  EXPECT_EQ(w->findChild<QPushButton*>("Comm3"), nullptr);
  EXPECT_EQ(w->Comm(0)->objectName(), "Comm0");
  EXPECT_EQ(w->Comm(0)->text(), "Annulla");
  EXPECT_EQ(w->Comm(0)->toolTip(), " Annulla cambiamenti ");
  EXPECT_TRUE(w->Comm(0)->isVisible());
  EXPECT_EQ(w->Comm(1)->objectName(), "Comm1");
  EXPECT_EQ(w->Comm(2)->toolTip(), " Statistiche sulle colonne vincenti ");
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(Cells()->TextMatrix(d, 8), "Attiva") << d;
    // Digit d has its activation at 131 + d: digit 0 at 131, digit 3 at 134, digit 9 at 140. The
    // opening sets it to 1 for digits without marks.
    EXPECT_EQ(s.conditions.ConditionActive[131 + d], 1);
  }
  QTest::mouseClick(w->Comm(1), Qt::LeftButton);
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(s.conditions.ConditionActive[131 + d], 0) << d;
  EXPECT_EQ(services.marked, 0);  // out of play at opening as well: nothing changed
}

TEST_F(CondizCifreTest, ClearCellsActivationColumnAndKeys) {
  State(3, 2) = 2;
  Level(3, 2) = 5;
  State(3, 4) = 1;
  // Entry 134 is 131 + 3. Digit 3 has marks, so the opening leaves it switched off, unlike the
  // unmarked digits.
  s.conditions.ConditionActive[134] = 0;
  Open();
  EXPECT_EQ(Cells()->TextMatrix(3, 8), "Disattiva");
  EXPECT_EQ(w->CellColour(2, 3), kValueRecoveryColour);
  EXPECT_EQ(w->CombRec(2, 3)->currentIndex(), 5);
  // The clear cells are a grid of their own with the digit as row. One click empties all seven
  // counts, drops the level, switches the digit back on and moves the main grid's cursor to that
  // row.
  ClickCell(w->MSFlCancella(), 3, 0);
  for (int v = 0; v <= 6; ++v) {
    EXPECT_EQ(w->CellColour(v, 3), FlexGrid::kBlack) << v;
    EXPECT_EQ(w->CombRec(v, 3)->currentText(), "----");
    EXPECT_EQ(State(3, v), 0);
  }
  EXPECT_EQ(Level(3, 2), 0);
  EXPECT_EQ(Cells()->TextMatrix(3, 8), "Attiva");
  EXPECT_EQ(Cells()->Row(), 3);

  // A drag across the activation column changes no activation.
  QTest::mousePress(Cells()->viewport(), Qt::LeftButton, {}, Centre(Cells(), 0, 8));
  for (int d = 0; d <= 4; ++d) QTest::mouseMove(Cells()->viewport(), Centre(Cells(), d, 8));
  for (int d = 0; d <= 4; ++d) EXPECT_EQ(Cells()->TextMatrix(d, 8), "Attiva") << d;
  QTest::mouseRelease(Cells()->viewport(), Qt::LeftButton, {}, Centre(Cells(), 4, 8));
  // Read again after the release, for rows 0 to 3; the loop before the release read rows 0 to 4
  // with the button still down.
  for (int d = 0; d <= 3; ++d) EXPECT_EQ(Cells()->TextMatrix(d, 8), "Attiva") << d;
  // A click toggles it.
  ClickCell(Cells(), 6, 8);
  EXPECT_EQ(Cells()->TextMatrix(6, 8), "Disattiva");
  EXPECT_EQ(s.conditions.ConditionActive[137], 0);
  // A click on a label does nothing.
  ClickCell(Cells(), 5, 0);
  EXPECT_EQ(Cells()->TextMatrix(5, 8), "Attiva");

  // Keys: a label only moves on; count 6 (column 7) keeps the cursor.
  Cells()->setFocus();
  Cells()->SetRow(2);
  Cells()->SetCol(0);
  QTest::keyClick(Cells(), 'S');
  EXPECT_EQ(Cells()->Col(), 1);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(State(2, v), 0);
  // Column 7 is the last count. One step further would be the activation column, so neither key
  // moves the cursor on from here.
  Cells()->SetCol(7);
  QTest::keyClick(Cells(), 'S');
  EXPECT_EQ(Cells()->Col(), 7);
  EXPECT_EQ(State(2, 6), 1);
  QTest::keyClick(Cells(), 'C');
  EXPECT_EQ(Cells()->Col(), 7);
  EXPECT_EQ(State(2, 6), 0);
}

TEST_F(CondizCifreTest, StatisticsFollowTheRowAndALevelGoesToDigitOne) {
  {
    // The inner block closes the stream, so both draws are on disk before the window opens. The
    // draw count is set by hand and has to match the lines written.
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    f << "05-10-22-41-50    01-01-2020\r\n" << "01-10-11-12-13    02-01-2020\r\n";
    s.archive.ArchiveDrawCount = 2;
  }
  Open();
  QTest::mouseClick(w->Comm(2), Qt::LeftButton);
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(7, 1), "6 =");
  QTest::mouseMove(Cells()->viewport(), Centre(Cells(), 2, 3));
  EXPECT_EQ(w->Frame1()->title(), "Segno 2");
  // Row v + 1 holds count v, so row 3 means "twice". The second line has digit 2 only once, in 12,
  // and so does not add to this row.
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(3, 2), " 1");  // digit 2 twice in the first line
  QTest::mouseMove(Cells()->viewport(), Centre(Cells(), 7, 3));
  EXPECT_EQ(w->Frame1()->title(), "Segno 7");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(1, 2), " 2");  // never written
  Choose(5, 3, 2);
  EXPECT_EQ(State(5, 3), 2);
  EXPECT_EQ(Level(5, 3), 2);
  // The box belongs to digit 5, and the mark and level stay there, yet the cursor and the
  // statistics move to digit 1.
  EXPECT_EQ(Cells()->Row(), 1);
  EXPECT_EQ(w->Frame1()->title(), "Segno 1");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(7, 2), " 1");  // digit 1 six times in the second line
}

TEST_F(CondizCifreTest, MissingLevelsAskPerDigit) {
  State(2, 1) = 2;
  State(2, 3) = 2;
  State(5, 0) = 2;
  Open();
  // Digit 2 lacks two levels but uses up one answer; the second is for digit 5. After "No" to
  // both, OK closes the window.
  hooks.answers = {2, 2};  // "No", "No"
  QTest::mouseClick(w->Comm(1), Qt::LeftButton);
  EXPECT_EQ(hooks.shown.size(), 2u);  // digit 2 once, then digit 5
  EXPECT_FALSE(w->isVisible());
}

TEST_F(CondizCifreTest, LiveRecountAndAnnulla) {
  s.system.ImmediateRecount = 1;
  State(4, 2) = 1;
  Open();
  Choose(4, 2, 1);  // " A"
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 4);
  EXPECT_EQ(State(4, 2), 2);
  EXPECT_EQ(Level(4, 2), 1);
  // Digits without marks stay out of the run and come back afterwards.
  EXPECT_EQ(s.conditions.ConditionActive[131], 1);
  // Everything returns to its value before Open(): the mark to 1, the level to 0, and digit 0 out
  // of play, although the opening had switched it on. A recount has run, so the system is given
  // back as well.
  QTest::mouseClick(w->Comm(0), Qt::LeftButton);
  EXPECT_EQ(State(4, 2), 1);
  EXPECT_EQ(Level(4, 2), 0);
  EXPECT_EQ(services.givenBack, 1);
  EXPECT_EQ(s.conditions.ConditionActive[131], 0);
}

}  // namespace
