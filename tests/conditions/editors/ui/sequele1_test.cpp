// "Condizioni uno:" driven like a user: the 28 rows and the conditions they
// edit, the cells cycling through recovery by click and key, drags, level
// boxes, the activation column reaching the tables only at "OK" or a live
// run, the statistics following the pointer, and the closing rules.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "conditions/editors/overview_conditions.h"
#include "platform/form_position.h"
#include "conditions/editors/ui/sequele1.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "../../../support/temp_home.h"
#include "../../../support/wait_for.h"

using namespace kvt;

namespace {

constexpr std::int32_t kGrey = 159 + 256 * 159 + 65536 * 159;

struct Sequele1Test : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  kvt::testing_rules::FakeRuleServices services{s};
  std::unique_ptr<Sequele1> w;
  std::filesystem::path home = folder_.path();

  Sequele1Test() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    // Every condition has an accepted value, so that none is put in play
    // at opening unless a test says so.
    for (int n = 1; n <= kOverviewRows; ++n) State(n, 5) = 1;
  }
  ~Sequele1Test() override {
    w.reset();
  }
  void Open() {
    w = std::make_unique<Sequele1>(s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
  }
  FlexGrid* Grid() { return w->MSFlFines2(); }
  QPoint Centre(int row, int col) { return Grid()->visualRect(Grid()->model()->index(row, col)).center(); }
  void Click(int row, int col) {
    QTest::mouseMove(Grid()->viewport(), Centre(row, col));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Centre(row, col));
  }
  void Key(int row, int col, char key) {
    Grid()->setFocus();
    Grid()->SetRow(row);
    Grid()->SetCol(col);
    QTest::keyClick(Grid(), key);
  }
  void Choose(int row, int v, int index) {
    QComboBox* box = w->CombRec(v, row);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  // Row N (1..28) and value v of the shared tables.
  Byte& State(int n, int v) { return s.conditions.ConditionCellState(OverviewConditions::RowToConditionId(n), v); }
  Long& Level(int n, int v) { return s.conditions.ConditionCellLevel(OverviewConditions::RowToConditionId(n), v); }
  Byte& Active(int n) { return s.conditions.ConditionActive[OverviewConditions::RowToConditionId(n)]; }
  void Ok() { QTest::mouseClick(w->Cancella(1), Qt::LeftButton); }
  void Annulla() { QTest::mouseClick(w->Cancella(0), Qt::LeftButton); }
};

TEST_F(Sequele1Test, OpensTheGridOfTwentyEightConditions) {
  Active(3) = 1;
  for (int v = 0; v <= 5; ++v) State(4, v) = 0;  // all excluded: put in play at opening
  Open();
  EXPECT_EQ(w->windowTitle(), "Condizioni uno:");
  EXPECT_EQ(w->objectName(), "Sequele1");
  ASSERT_EQ(Grid()->Rows(), 28);
  ASSERT_EQ(Grid()->Cols(), 8);
  EXPECT_EQ(Grid()->TextMatrix(7, 0), "Consecutivi 2  P.n");
  EXPECT_EQ(Grid()->TextMatrix(27, 0), "Consecutivi Max");
  EXPECT_EQ(Grid()->CellBackColorAt(0, 0), 12632319);
  EXPECT_EQ(Grid()->CellBackColorAt(1, 0), 12640511);
  EXPECT_EQ(Grid()->TextMatrix(0, 4), " 3");
  EXPECT_EQ(Grid()->TextMatrix(2, 7), "Attivo");
  EXPECT_EQ(Grid()->CellBackColorAt(2, 7), kGrey);
  EXPECT_EQ(Grid()->TextMatrix(3, 7), "Attivo");
  EXPECT_EQ(Active(4), 1);
  EXPECT_EQ(Grid()->TextMatrix(0, 7), "Disattivo");
  EXPECT_EQ(Grid()->CellBackColorAt(0, 0 + 6), kValueAcceptedColour);
  EXPECT_EQ(Grid()->Row(), 0);
  EXPECT_EQ(Grid()->Col(), 1);
  EXPECT_EQ(w->CombRec(5, 27)->count(), 41);
  EXPECT_EQ(w->MSFlexGrid2()->Cols(), 7);
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(0, 0), "Distr.Sistema");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(6, 1), "5 =");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(0, 1), " 0");
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->FramSviluppo()->isVisible());
  // A row whose values are all excluded is out of play after "OK".
  Ok();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Active(4), 0);
  EXPECT_EQ(Active(3), 1);
  EXPECT_EQ(services.marked, 0);  // out of play before as well: nothing changed
}

TEST_F(Sequele1Test, ClicksAndKeysCycleThroughRecovery) {
  State(1, 0) = 0;
  State(1, 1) = 1;
  Open();
  Click(0, 1);  // excluded -> recovery
  EXPECT_EQ(State(1, 0), 2);
  EXPECT_EQ(Grid()->CellBackColorAt(0, 1), kValueRecoveryColour);
  EXPECT_EQ(w->CombRec(0, 0)->currentText(), "----");
  Click(0, 1);  // recovery -> excluded
  EXPECT_EQ(State(1, 0), 0);
  EXPECT_EQ(Grid()->CellBackColorAt(0, 1), FlexGrid::kBlack);
  Click(0, 2);  // accepted -> recovery
  EXPECT_EQ(State(1, 1), 2);

  // Row 23 edits condition 45 only; condition 23 stays as it was.
  s.conditions.ConditionCellState(23, 0) = 1;
  State(23, 0) = 1;
  State(23, 1) = 2;
  Level(23, 1) = 4;
  State(23, 2) = 2;
  Key(22, 1, 'S');  // accepted -> recovery
  EXPECT_EQ(State(23, 0), 2);
  EXPECT_EQ(Grid()->Col(), 2);
  QTest::keyClick(Grid(), '+');  // recovery stays recovery, with its level
  EXPECT_EQ(State(23, 1), 2);
  EXPECT_EQ(Level(23, 1), 4);
  EXPECT_EQ(Grid()->Col(), 3);
  QTest::keyClick(Grid(), 'R');  // recovery -> excluded
  EXPECT_EQ(State(23, 2), 0);
  QTest::keyClick(Grid(), 'C');  // excluded -> recovery
  EXPECT_EQ(State(23, 3), 2);
  EXPECT_EQ(s.conditions.ConditionCellState(23, 0), 1);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(s.conditions.ConditionCellState(24, v), 0) << v;

  // Column 7: an action key switches the row, the cursor stays there.
  Key(25, 6, ' ');
  EXPECT_EQ(Grid()->Col(), 7);
  EXPECT_EQ(State(26, 5), 2);
  QTest::keyClick(Grid(), 's');
  EXPECT_EQ(Grid()->Col(), 7);
  EXPECT_EQ(Grid()->TextMatrix(25, 7), "Attiva");
  EXPECT_EQ(Grid()->CellBackColorAt(25, 7), kGrey);
  EXPECT_EQ(Active(26), 0);  // the switch reaches the table only at "OK"
  QTest::keyClick(Grid(), 'x');
  EXPECT_EQ(Grid()->TextMatrix(25, 7), "Attiva");
  QTest::keyClick(Grid(), '-');
  EXPECT_EQ(Grid()->TextMatrix(25, 7), "Disattiva");
  EXPECT_EQ(Grid()->CellBackColorAt(25, 7), FlexGrid::kBlack);
  // Column 0: nothing changes, the cursor moves to column 1.
  Key(27, 0, 'C');
  EXPECT_EQ(Grid()->Col(), 1);
  EXPECT_EQ(State(28, 0), 0);
  EXPECT_EQ(Grid()->TextMatrix(27, 7), "Disattivo");
  Key(27, 7, 'C');
  EXPECT_EQ(Grid()->TextMatrix(27, 7), "Attiva");
  hooks.answers = {2, 2, 2, 2};
  Ok();
  EXPECT_EQ(Active(26), 0);
  EXPECT_EQ(Active(28), 1);
  EXPECT_EQ(s.conditions.ConditionActive[28], 0);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(Sequele1Test, DragsAndLevelBoxes) {
  State(2, 1) = 2;
  Level(2, 1) = 7;
  Open();
  QTest::mousePress(Grid()->viewport(), Qt::LeftButton, {}, Centre(1, 1));
  for (int c = 1; c <= 3; ++c) QTest::mouseMove(Grid()->viewport(), Centre(1, c));
  QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, {}, Centre(1, 3));
  for (int v = 0; v <= 2; ++v) EXPECT_EQ(State(2, v), 1) << v;
  EXPECT_EQ(Level(2, 1), 0);
  EXPECT_EQ(w->CombRec(1, 1)->currentIndex(), 0);
  EXPECT_EQ(Grid()->CellBackColorAt(1, 2), kValueAcceptedColour);

  State(24, 2) = 1;
  Choose(23, 2, 3);  // " C" on an accepted value
  EXPECT_EQ(State(24, 2), 2);
  EXPECT_EQ(Level(24, 2), 3);
  EXPECT_EQ(s.conditions.ConditionCellState(24, 2), 0);
  EXPECT_EQ(Grid()->Row(), 23);
  EXPECT_EQ(Grid()->Col(), 3);
  State(24, 4) = 1;
  Choose(23, 4, 0);  // "----" excludes
  EXPECT_EQ(State(24, 4), 0);
  EXPECT_EQ(Grid()->CellBackColorAt(23, 5), FlexGrid::kBlack);
}

TEST_F(Sequele1Test, StatisticsFollowThePointerOnlyWhileShown) {
  {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    f << "01-02-03-04-05    01-01-2020\r\n" << "01-02-03-10-20    02-01-2020\r\n";
    s.archive.ArchiveDrawCount = 2;
  }
  Open();
  s.shell.CurrentConditionId = -1;
  QTest::mouseMove(Grid()->viewport(), Centre(4, 3));
  QTest::mouseMove(Grid()->viewport(), Centre(5, 3));
  EXPECT_EQ(s.shell.CurrentConditionId, -1);  // closed: nothing computed
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_TRUE(w->Cancella(6)->isVisible());
  EXPECT_EQ(w->Frame1()->title(), "Consecutivi 3");
  EXPECT_EQ(s.shell.CurrentConditionId, 6);
  QTest::mouseMove(Grid()->viewport(), Centre(4, 3));
  EXPECT_EQ(w->Frame1()->title(), "Consecutivi 4");
  QTest::mouseMove(Grid()->viewport(), Centre(5, 3));
  EXPECT_EQ(w->Frame1()->title(), "Consecutivi 3");
  EXPECT_EQ(s.shell.CurrentConditionId, 6);
  // 01-02-03-04-05 has 3, 01-02-03-10-20 has 1.
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(4, 2), " 1");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(2, 2), " 1");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(2, 4), " 0");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(1, 0), "2020");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(2, 0), "Media");
}

TEST_F(Sequele1Test, OpensWithThePanelAfterADevelopment) {
  s.system.ImmediateRecount = 1;
  s.system.StatisticsSwitch = 1;
  s.system.OrthogonalChoice = 0;
  s.columns.StoredColumnCount = 12;
  s.developmentStatistics.ConditionDistribution(34, 2) = 77;
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 12");
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_FALSE(w->Frame1()->isVisible());
  Choose(22, 1, 2);  // a level on "Decine differenti": a live run, then its distribution
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 14);
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(3, 0), "77");
}

TEST_F(Sequele1Test, LiveRecountCommitsSwitchesAndAnnullaPutsEverythingBack) {
  s.system.ImmediateRecount = 1;
  Active(10) = 1;
  State(10, 3) = 2;
  Level(10, 3) = 6;
  for (int v = 0; v <= 5; ++v) State(11, v) = 0;
  Open();
  Click(9, 7);  // row 10 out of play: only the window knows
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(Active(10), 0);  // committed for the run
  EXPECT_EQ(Active(11), 0);  // all excluded: out of the run
  Click(9, 4);               // recovery -> excluded
  EXPECT_EQ(Level(10, 3), 0);
  Annulla();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Active(10), 1);
  EXPECT_EQ(State(10, 3), 2);
  EXPECT_EQ(Level(10, 3), 6);
  EXPECT_EQ(Active(11), 0);
  EXPECT_EQ(services.givenBack, 1);
}

TEST_F(Sequele1Test, OkAsksForMissingLevelsAndRefusesDuringARun) {
  State(7, 1) = 2;
  State(7, 3) = 2;
  State(8, 0) = 2;
  Open();
  hooks.answers = {2, 1};  // "No" to row 7, "Sì" to row 8
  Ok();
  EXPECT_EQ(hooks.shown.size(), 2u);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->CombRec(0, 7)->hasFocus());
  Choose(7, 0, 2);
  services.running = true;
  Ok();
  EXPECT_TRUE(w->isVisible());
  EXPECT_GE(services.stops, 1);
  services.running = false;
  hooks.answers = {2};
  Ok();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(services.marked, 1);  // a level of a recovery value changed
  EXPECT_EQ(Level(8, 0), 2);
}

TEST_F(Sequele1Test, OkWithNothingChangedMarksNothingAndPositionRules) {
  s.positions.FormPositions[3] = 14000;
  s.positions.FormPositions[4] = 100;
  Open();
  EXPECT_NE(PixelsToTwipsX(w->pos().x()), 14000);
  // Taller than a 1366x768 screen lets it be: its page scrolls, and the
  // window is as wide as designed beside the page's bar.
  auto* page = w->findChild<QScrollArea*>("PaginaScorrevole");
  ASSERT_NE(page, nullptr);
  EXPECT_LE(w->height(), kSmallScreenClientHeight);
  EXPECT_EQ(w->width(), TwipsToPixelsX(15360) + page->verticalScrollBar()->sizeHint().width());
  // The page is no stop of the Tab round: the first focus is on a control.
  ASSERT_TRUE(kvt::testing::WaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000));
  EXPECT_TRUE(page->widget()->isAncestorOf(QApplication::focusWidget()))
      << QApplication::focusWidget()->objectName().toStdString();
  Ok();
  EXPECT_EQ(services.marked, 0);
  EXPECT_NE(s.positions.FormPositions[3], 14000);  // the place it had is stored

  // Narrowed to 2400 twips: no place stored.
  s.positions.FormPositions[3] = 777;
  s.positions.FormPositions[4] = 888;
  Open();
  w->setFixedWidth(TwipsToPixelsX(2400));
  Annulla();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.positions.FormPositions[3], 777);
  EXPECT_EQ(s.positions.FormPositions[4], 888);
}

TEST_F(Sequele1Test, APaintedCellIsRecountedWhenTheGridTakesTheFocus) {
  s.system.ImmediateRecount = 1;
  Open();
  QTest::mousePress(Grid()->viewport(), Qt::RightButton, {}, Centre(2, 6));
  QTest::mouseMove(Grid()->viewport(), Centre(2, 6));
  // Let go off the cells: no cell takes the button's release.
  QTest::mouseRelease(Grid()->viewport(), Qt::RightButton, {}, QPoint(-5, -5));
  EXPECT_EQ(State(3, 5), 0);
  EXPECT_EQ(services.recounts, 0);  // waits for a move with no button held
  w->Cancella(1)->setFocus();
  Grid()->setFocus();
  EXPECT_EQ(services.recounts, 1);
}

}  // namespace
