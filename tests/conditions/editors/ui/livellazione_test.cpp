#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "conditions/editors/ui/livellazione.h"
#include "core/program_state.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"

using namespace kvt;
using kvt::testing_rules::FakeRuleServices;

namespace {

// Level C (3) has three cells in play; level D (4) has none.
struct LevelEditorTest : ::testing::Test {
  ProgramState s;
  FakeRuleServices services{s};
  std::unique_ptr<Livellazione> w;

  LevelEditorTest() {
    for (int id = 100; id <= 102; ++id) {
      s.conditions.ConditionActive[id] = 1;
      s.conditions.ConditionLevel[id] = 3;
    }
    s.conditions.ConditionLevel[103] = 4;  // out of play
    s.rules.LevelMin[3] = 1;
    s.rules.LevelMax[3] = 5;
    s.rules.LevelMax[4] = 2;
    s.rules.MixedLevelMatrix(4, 1) = 1;
  }
  void Open() {
    w = std::make_unique<Livellazione>(s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
  }
  // Types `text` into the Min (col 1) or Max (col 2) cell of `row`, as a user
  // does: a digit opens the box, the box is filled, Enter commits.
  void Type(FlexGrid* grid, int row, int col, const QString& text, QLineEdit* box) {
    grid->setFocus();
    grid->SetRow(row);
    grid->SetCol(col);
    QTest::keyClick(grid, Qt::Key_1);
    ASSERT_TRUE(box->isVisible());
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
  }
};

}  // namespace

TEST_F(LevelEditorTest, OpeningFitsLimitsToCellsAndOkReportsTheChange) {
  Open();
  FlexGrid* g = w->MSFLivello();
  EXPECT_EQ(w->windowTitle(), "Imposta livelli:");
  EXPECT_EQ(g->TextMatrix(0, 3), "Liv. inser.");
  EXPECT_EQ(g->TextMatrix(3, 0), "C");
  EXPECT_EQ(g->TextMatrix(23, 0), "CC");
  EXPECT_EQ(g->TextMatrix(3, 3), "3");
  EXPECT_EQ(g->TextMatrix(4, 3), "---");
  EXPECT_EQ(g->TextMatrix(3, 2), "3");
  EXPECT_EQ(s.rules.LevelMax[3], 3);
  EXPECT_EQ(s.rules.LevelMax[4], 0);
  EXPECT_EQ(s.rules.MixedLevelMatrix(4, 1), 0);
  EXPECT_EQ(w->MSFLiv2()->TextMatrix(0, 23), "C C");
  EXPECT_EQ(w->MSFLiv2()->TextMatrix(5, 3), "C");
  EXPECT_EQ(w->MSFLiv2()->TextMatrix(5, 4), "");
  EXPECT_FALSE(w->FramSviluppo()->isVisible());

  QTest::mouseClick(w->ComButt(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(services.levelEditorClosed, 1);
  EXPECT_EQ(s.rules.LevelMax[3], 3);
}

TEST_F(LevelEditorTest, AnnullaPutsBackWhatOpeningLowered) {
  Open();
  QTest::mouseClick(w->ComButt(0), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.rules.LevelMax[3], 5);
  EXPECT_EQ(s.rules.LevelMax[4], 2);
  EXPECT_EQ(s.rules.MixedLevelMatrix(4, 1), 1);
  EXPECT_EQ(services.marked, 0);
  EXPECT_EQ(services.givenBack, 0);
}

TEST_F(LevelEditorTest, EditsAreKeptWithinCellsAndMax) {
  Open();
  FlexGrid* g = w->MSFLivello();
  Type(g, 3, 2, "2", w->ListUna());
  EXPECT_EQ(s.rules.LevelMax[3], 2);
  EXPECT_EQ(g->TextMatrix(3, 2), "2");
  Type(g, 3, 1, "9", w->ListUna());  // Min above Max: stored as the Max
  EXPECT_EQ(s.rules.LevelMin[3], 2);
  EXPECT_EQ(g->TextMatrix(3, 1), "2");
  Type(g, 3, 2, "9", w->ListUna());  // Max above the cells: the cell count
  EXPECT_EQ(s.rules.LevelMax[3], 3);
  EXPECT_EQ(g->TextMatrix(3, 2), "3");
  Type(g, 3, 2, "1", w->ListUna());  // Max below Min lowers Min
  EXPECT_EQ(s.rules.LevelMax[3], 1);
  EXPECT_EQ(s.rules.LevelMin[3], 1);
  EXPECT_EQ(g->TextMatrix(3, 1), "1");
  Type(g, 3, 1, "", w->ListUna());  // empty is 0
  EXPECT_EQ(s.rules.LevelMin[3], 0);
  EXPECT_EQ(g->TextMatrix(3, 1), "0");
  Type(g, 4, 2, "5", w->ListUna());  // a level without cells: its Max is 0
  EXPECT_EQ(s.rules.LevelMax[4], 0);
  EXPECT_EQ(g->TextMatrix(4, 2), "0");

  // Escape stores nothing; Delete blanks only the cell.
  g->SetRow(3);
  g->SetCol(2);
  QTest::keyClick(g, Qt::Key_Space);
  w->ListUna()->setText("3");
  QTest::keyClick(w->ListUna(), Qt::Key_Escape);
  EXPECT_EQ(s.rules.LevelMax[3], 1);
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(g->TextMatrix(3, 2), "");
  EXPECT_EQ(s.rules.LevelMax[3], 1);
  EXPECT_EQ(services.recounts, 0);  // the immediate recount was off
}

// A click on a Max cell and the keys, as a user types: the box lies over its
// cell alone, one row high, the rows below it in sight; what the cell shows
// then is the value the level keeps, for a level without cells too.
TEST_F(LevelEditorTest, TheBoxCoversOnlyItsCellAndTheMaxShowsWhatIsKept) {
  Open();
  FlexGrid* g = w->MSFLivello();
  QLineEdit* box = w->ListUna();
  struct Case {
    int row;
    const char* typed;
    const char* shown;
    Long kept;
  };
  for (const Case& c : {Case{4, "25", "0", 0}, Case{3, "25", "3", 3}, Case{3, "2", "2", 2}}) {
    SCOPED_TRACE(c.typed);
    const QRect cell = g->visualRect(g->model()->index(c.row, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    for (const char* k = c.typed; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
    ASSERT_TRUE(box->isVisible());
    const QRect inWindow(g->viewport()->mapTo(w.get(), cell.topLeft()), cell.size());
    const QRect below(g->viewport()->mapTo(w.get(), g->visualRect(g->model()->index(c.row + 1, 2)).topLeft()),
                      cell.size());
    EXPECT_EQ(box->geometry(), inWindow);
    EXPECT_FALSE(box->geometry().intersects(below));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(c.row, 2).toStdString(), c.shown);
    EXPECT_EQ(s.rules.LevelMax[c.row], c.kept);
  }
}

TEST_F(LevelEditorTest, MixedGroupsToggleMembersAndLimitTheirMax) {
  Open();
  FlexGrid* m = w->MSFLiv2();
  m->setFocus();
  m->SetRow(2);
  m->SetCol(3);
  QTest::keyClick(m, Qt::Key_Return);
  EXPECT_EQ(s.rules.MixedLevelMatrix(3, 2), 1);
  EXPECT_EQ(m->TextMatrix(2, 43), "3");
  EXPECT_FALSE(w->ListDue()->isVisible());

  Type(m, 2, 42, "7", w->ListDue());
  EXPECT_EQ(s.rules.MixedLevelMax[2], 3);
  Type(m, 2, 41, "2", w->ListDue());
  EXPECT_EQ(s.rules.MixedLevelMin[2], 2);

  // A level without cells changes nothing.
  m->SetRow(2);
  m->SetCol(4);
  QTest::keyClick(m, Qt::Key_Return);
  EXPECT_EQ(s.rules.MixedLevelMatrix(4, 2), 0);
  // Switching off the last member empties the sum and zeroes the limits.
  m->SetCol(3);
  QTest::keyClick(m, Qt::Key_Return);
  EXPECT_EQ(s.rules.MixedLevelMatrix(3, 2), 0);
  EXPECT_EQ(m->TextMatrix(2, 43), "");
  EXPECT_EQ(s.rules.MixedLevelMin[2], 0);
  EXPECT_EQ(s.rules.MixedLevelMax[2], 0);
  EXPECT_EQ(m->TextMatrix(2, 42), "0");
  // A group without members takes no Max.
  Type(m, 5, 42, "4", w->ListDue());
  EXPECT_EQ(s.rules.MixedLevelMax[5], 0);
}

TEST_F(LevelEditorTest, LiveRecountFollowsChangedValuesAndAnnullaGivesTheSystemBack) {
  s.system.ImmediateRecount = 1;
  s.columns.StoredColumnCount = 12;
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 12");
  FlexGrid* g = w->MSFLivello();
  Type(g, 3, 2, "3", w->ListUna());  // unchanged: no recount
  EXPECT_EQ(services.recounts, 0);
  Type(g, 3, 2, "2", w->ListUna());
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 18);
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 34");  // the run's progress
  w->MSFLiv2()->SetRow(1);
  w->MSFLiv2()->SetCol(3);
  QTest::keyClick(w->MSFLiv2(), Qt::Key_Space);
  EXPECT_EQ(services.recounts, 2);

  QTest::mouseClick(w->ComButt(0), Qt::LeftButton);
  EXPECT_EQ(services.givenBack, 1);
  EXPECT_EQ(s.rules.LevelMax[3], 5);
  EXPECT_EQ(s.rules.MixedLevelMatrix(3, 1), 0);
}

TEST_F(LevelEditorTest, CloseIsRefusedWhileARunGoesOnAndOkIsRemembered) {
  Open();
  services.running = true;
  QTest::mouseClick(w->ComButt(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  EXPECT_GE(services.stops, 1);
  services.running = false;
  w->close();  // the close box, after a refused "OK"
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(s.rules.LevelMax[3], 3);
  w.reset();
  EXPECT_EQ(services.forgotten, 1);
}

TEST_F(LevelEditorTest, HelpOpensTheWindowsTopic) {
  Open();
  QTest::keyClick(w.get(), Qt::Key_F1);
  EXPECT_EQ(services.helpTopic, 2034);
}
