/*
 * Drives a real, shown board widget with synthetic mouse and key events and checks what they do to
 * the ProgramState it was built on. The fixture fills the tables and installs recording hooks
 * before the board exists, and Choose swaps the popup menu for a scripted choice, so a test need
 * not wait for a user. The recount tests also hang a RecountController on the state and pump its
 * task queue by hand until the run has ended. Colours are read through the grid's current cell, so
 * reading one moves that cell.
 */
#include "conditions/board/ui/condizioni_in_gioco.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engine/recording_hooks.h"
#include "../../engine/watched_engines.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {
namespace {

using namespace std::chrono_literals;

class BoardHooks : public testing_hooks::RecordingHooks {
 public:
  void DisablePredictionNumbers() override { calls.push_back("DisablePredictionNumbers"); }
  // Recorded under a shorter name than the method's own; a test has to ask Has for
  // "EnablePredictionNumbers".
  void EnablePredictionNumbersUnlessLocked() override { calls.push_back("EnablePredictionNumbers"); }
  void SendKeyToPredictionBoard(int key) override { keys.push_back(key); }
  void ShowHelp() override { ++help; }
  std::vector<int> keys;
  int help = 0;
};

class BoardTest : public ::testing::Test {
 protected:
  // The state gets its tables and hooks before the board is built on it. The wait for exposure
  // gives the grid a laid-out viewport, which the cell positions and simulated clicks depend on.
  void SetUp() override {
    FillStartupTables(s->tables);
    s->hooks = &hooks;
    board = std::make_unique<CondizioniInGioco>(*s);
    board->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
  }
  // The close request is set while the board still exists, because outside shut-down the board
  // refuses to close. If a test has released the board, reset acts on null and does nothing.
  void TearDown() override {
    s->run.CloseRequest = kCloseAtShutDown;
    board.reset();
  }
  // Takes the column before the row, whereas the model index takes the row first. The centre is in
  // viewport coordinates, which is why Click sends its event to the viewport and not to the grid.
  QPoint CellCentre(int col, int row) {
    FlexGrid* g = board->Grid();
    return g->visualRect(g->model()->index(row, col)).center();
  }
  void Click(int col, int row, Qt::MouseButton button) {
    QTest::mouseClick(board->Grid()->viewport(), button, {}, CellCentre(col, row));
  }
  // Leaves the grid's current cell on the cell it reads, so a test that checks the current cell
  // must do so before calling this.
  std::int32_t Colour(int col, int row) {
    FlexGrid* g = board->Grid();
    g->SetCol(col);
    g->SetRow(row);
    return g->CellBackColor();
  }
  // The popup chooses the item with this text; records what it showed.
  void Choose(const QString& text) {
    // The text is captured by value because the runner is called after Choose has returned, and it
    // stays in place for later clicks until the next Choose. The lists describe the last popup
    // alone, as it was before the choice took effect, while popupsShown keeps counting.
    board->SetPopupRunner([this, text](QMenu& menu) -> QAction* {
      ++popupsShown;
      shownChecked.clear();
      shownEnabled.clear();
      for (QAction* a : menu.actions()) {
        shownChecked.push_back(a->isChecked());
        shownEnabled.push_back(a->isEnabled());
      }
      shownTexts.clear();
      for (QAction* a : menu.actions()) shownTexts << a->text();
      for (QAction* a : menu.actions())
        if (a->text() == text) return a;
      // A text that matches no item plays the part of a dismissed popup.
      return nullptr;
    });
  }

  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  BoardHooks hooks;
  // Declared after the state and the hooks, so it would be destroyed before them even without the
  // reset in TearDown.
  std::unique_ptr<CondizioniInGioco> board;
  int popupsShown = 0;
  std::vector<bool> shownChecked, shownEnabled;
  QStringList shownTexts;
};

TEST_F(BoardTest, LoadsCaptionsAndToolCells) {
  FlexGrid* g = board->Grid();
  EXPECT_EQ(board->windowTitle(), "Condizioni:");
  EXPECT_EQ(g->Rows(), 21);
  EXPECT_EQ(g->Cols(), 2);
  EXPECT_EQ(g->TextMatrix(0, 0), "Baricentro");
  EXPECT_EQ(g->TextMatrix(8, 0), "");
  EXPECT_EQ(g->TextMatrix(2, 1), "Posiz. Decina Unità");
  EXPECT_EQ(g->TextMatrix(20, 1), "Livelli");
  EXPECT_EQ(board->ModifiedLabel()->text(), "Condizioni Modificate:");
  const std::int32_t green = BoardToolGreen;
  // Painting again must leave the tool cells green, so their colour may not depend on how often
  // the board was refreshed.
  for (int i = 0; i < 3; ++i) {
    board->RefreshConditionBoard();
    EXPECT_EQ(Colour(0, 19), green);
    EXPECT_EQ(Colour(0, 20), green);
    EXPECT_EQ(Colour(1, 16), green);
    EXPECT_EQ(Colour(1, 17), green);
  }
}

TEST_F(BoardTest, RefreshPaintsTheTablesAndKeepsTheCurrentCell) {
  s->conditions.ConditionActive[1] = 1;          // "Pari" grey
  s->conditions.ConditionCellState(3, 0) = 1;    // "Dispari" yellow
  s->rules.LinkMembers(1, 7) = 1;                // "Link" red
  // A cell apart from the coloured ones, so a refresh that leaves the grid on a cell it painted is
  // noticed below.
  board->Grid()->SetCol(1);
  board->Grid()->SetRow(5);
  std::vector<int> checks;
  QObject::connect(board.get(), &CondizioniInGioco::BoardRefreshed,
                   [&](const BoardColours& c) { checks.assign(c.menuCheck.begin(), c.menuCheck.end()); });
  board->RefreshConditionBoard();
  EXPECT_EQ(board->Grid()->Col(), 1);
  EXPECT_EQ(board->Grid()->Row(), 5);
  ASSERT_EQ(checks.size(), 45u);
  EXPECT_EQ(checks[17], 1);
  EXPECT_EQ(checks[10], 0);
  EXPECT_EQ(checks[41], 1);
  EXPECT_EQ(Colour(0, 16), BoardGrey);
  EXPECT_EQ(Colour(0, 9), BoardYellow);
  EXPECT_EQ(Colour(1, 18), BoardRed);
  EXPECT_EQ(Colour(0, 0), 0);  // the grid's own colour
}

TEST_F(BoardTest, PopupTogglesAConditionAndRecolours) {
  // Conditions 1 and 2 share the cell "Pari". Both have a setting and neither is in play, which
  // gives yellow.
  s->conditions.ConditionCellState(1, 2) = 1;
  s->conditions.ConditionCellState(2, 2) = 1;
  board->RefreshConditionBoard();
  EXPECT_EQ(Colour(0, 16), BoardYellow);
  // The label carries the state before the click and must match exactly, padding included.
  Choose("Pari                     disattivata");
  Click(0, 16, Qt::RightButton);
  ASSERT_EQ(popupsShown, 1);
  EXPECT_EQ(shownTexts, QStringList({"Pari                     disattivata", "pari consecutivi  disattivata"}));
  EXPECT_EQ(s->shell.PopupBaseId, 0);
  EXPECT_EQ(s->conditions.ConditionActive[1], 1);
  EXPECT_EQ(s->conditions.ConditionActive[2], 0);
  EXPECT_EQ(Colour(0, 16), BoardYellow);  // 2 still set up and out of play

  Choose("pari consecutivi  disattivata");
  Click(0, 16, Qt::RightButton);
  // Recorded before the choice acted: 1 is checked since the first popup, 2 is still unchecked
  // although this click switches it on. With both in play the cell goes from yellow to grey.
  EXPECT_EQ(shownChecked, std::vector<bool>({true, false}));
  EXPECT_EQ(shownTexts[0], "Pari                     attivata");
  EXPECT_EQ(s->conditions.ConditionActive[2], 1);
  EXPECT_EQ(Colour(0, 16), BoardGrey);
}

TEST_F(BoardTest, DismissedPopupAndCellsWithoutActionChangeNothing) {
  s->conditions.ConditionCellState(1, 2) = 1;
  Choose("no such item");
  Click(0, 16, Qt::RightButton);
  EXPECT_EQ(popupsShown, 1);
  Click(1, 4, Qt::RightButton);   // "Quadri And Or"
  Click(0, 12, Qt::RightButton);  // "Gemelli" without a setting
  Click(0, 16, Qt::MiddleButton);
  EXPECT_EQ(popupsShown, 1);
  // Sweeps the ids from 0 to 200, so that switching some other condition by mistake is noticed
  // too.
  for (int id = 0; id <= 200; ++id) EXPECT_EQ(s->conditions.ConditionActive[id], 0);
  // Condition 1 has a setting, so a refresh would have turned this cell yellow.
  EXPECT_EQ(Colour(0, 16), 0);  // never refreshed
}

TEST_F(BoardTest, ChangeWithImmediateRecountRedevelopsExactlyOnce) {
  testing_engines::WatchedEngines engines;
  TaskQueue queue;
  // Declared after the engines and the queue it is given, so it is destroyed before them.
  RecountController controller(*s, engines, queue.Poster());
  s->run.Recount = &controller;
  for (int n = 1; n <= 8; ++n) s->system.Prediction[n] = 1;
  s->system.ImmediateRecount = 1;
  s->system.DevelopmentDone = -1;
  s->conditions.ConditionCellState(12, 1) = 1;

  Click(0, 12, Qt::RightButton);  // "Gemelli" flips at once
  EXPECT_EQ(s->conditions.ConditionActive[12], 1);
  // The click starts the run and returns, so the state during a run can be checked here before the
  // queue is pumped to its end.
  EXPECT_TRUE(controller.Running());
  EXPECT_EQ(s->run.RecountOwner, 0);
  EXPECT_EQ(s->shell.FormArgument, "Blocca");
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  // Runs what is still queued once the controller has stopped, so the final state is read with
  // nothing pending.
  queue.RunPending();
  ASSERT_EQ(engines.Calls().size(), 1u);
  // The engine works on a snapshot, which must already hold the switch that set off the run.
  EXPECT_EQ(engines.Calls()[0].snapshot->conditions.ConditionActive[12], 1);
  EXPECT_EQ(controller.FinishedRuns(), 1);
  EXPECT_TRUE(hooks.Has("DisablePredictionNumbers"));
  EXPECT_TRUE(hooks.Has("EnablePredictionNumbers"));
  EXPECT_EQ(s->run.JobRunning, 0);
  EXPECT_EQ(s->shell.FormArgument, "");
  // The run developed the new conditions: nothing is left marked as changed.
  EXPECT_EQ(s->conditions.ConditionsModified, 0);
  EXPECT_FALSE(board->ModifiedLabel()->isVisibleTo(board.get()));
  // The controller is a local and dies before TearDown, while the state and the board live on, so
  // the pointer is taken back here.
  s->run.Recount = nullptr;
}

TEST_F(BoardTest, TwoSwitchesDuringARunGiveOneFurtherRunWithBoth) {
  testing_engines::WatchedEngines engines;
  // Holds the first run, so that the second click arrives while it is still going on.
  engines.holdRuns = 1;
  TaskQueue queue;
  RecountController controller(*s, engines, queue.Poster());
  s->run.Recount = &controller;
  for (int n = 1; n <= 8; ++n) s->system.Prediction[n] = 1;
  s->system.ImmediateRecount = 1;
  s->conditions.ConditionCellState(12, 1) = 1;
  s->conditions.DigitCountState[3] = 1;

  Click(0, 12, Qt::RightButton);
  Click(0, 15, Qt::RightButton);  // accepted while the recount runs
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  const auto calls = engines.Calls();
  ASSERT_EQ(calls.size(), 2u);
  // The first run is stopped by the second switch. The run after it sees both: 12 from "Gemelli"
  // and 110, which belongs to the setting in DigitCountState[3].
  EXPECT_TRUE(calls[0].stoppedAtEnd);
  EXPECT_EQ(calls[1].snapshot->conditions.ConditionActive[12], 1);
  EXPECT_EQ(calls[1].snapshot->conditions.ConditionActive[110], 1);
  s->run.Recount = nullptr;
}

TEST_F(BoardTest, ModifiedLabelFollowsConditionsModified) {
  s->conditions.ConditionCellState(12, 1) = 1;
  EXPECT_FALSE(board->ModifiedLabel()->isVisibleTo(board.get()));
  Click(0, 12, Qt::RightButton);  // nothing developed yet
  EXPECT_FALSE(board->ModifiedLabel()->isVisibleTo(board.get()));
  s->system.DevelopmentDone = -1;  // "Calcolo Immediato:" off: no recount
  // Switches 12 off again. Returning to the initial state still counts as a modification now that
  // a development is done.
  Click(0, 12, Qt::RightButton);
  EXPECT_EQ(s->conditions.ConditionsModified, 1);
  EXPECT_TRUE(board->ModifiedLabel()->isVisibleTo(board.get()));
  board->SetConditionsModifiedLabelVisible(false);
  EXPECT_FALSE(board->ModifiedLabel()->isVisibleTo(board.get()));
}

TEST_F(BoardTest, LeftClickOpensTheCellsEditorThroughTheOpener) {
  Click(0, 9, Qt::LeftButton);  // no opener: nothing, not even the id
  EXPECT_EQ(s->shell.CurrentConditionId, 0);

  std::vector<std::string> opened;
  board->SetEditorOpener([&](std::string_view w) { opened.emplace_back(w); });
  Click(0, 9, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "ConBuconero");
  EXPECT_EQ(s->shell.CurrentConditionId, 3);

  s->shell.CurrentConditionId = 77;
  Click(1, 15, Qt::LeftButton);  // "Ritardi Vari" keeps the id
  EXPECT_EQ(opened.back(), "CondRitardiVari");
  EXPECT_EQ(s->shell.CurrentConditionId, 77);

  Click(0, 8, Qt::LeftButton);  // blank cell
  EXPECT_EQ(opened.size(), 2u);

  s->run.JobRunning = 1;
  // With a job running the click opens nothing but still moves the current cell to column 1, row
  // 8, which is why the space key then opens that cell's editor.
  Click(1, 8, Qt::LeftButton);
  EXPECT_EQ(opened.size(), 2u);
  QTest::keyClick(board->Grid(), Qt::Key_Space);  // the keys open all the same
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened.back(), "CondizioneDue");
  s->run.JobRunning = 0;

  // After the level editor the board is recoloured.
  board->SetEditorOpener([&](std::string_view) { s->conditions.ConditionActive[1] = 1; });
  board->Grid()->SetCol(1);
  board->Grid()->SetRow(20);
  QTest::keyClick(board->Grid(), Qt::Key_Return);
  EXPECT_EQ(Colour(0, 16), BoardGrey);
}

TEST_F(BoardTest, FunctionKeysGoToThePredictionBoardAndHelpToTheHook) {
  board->Grid()->setFocus();
  QTest::keyRelease(board->Grid(), Qt::Key_F5);
  QTest::keyRelease(board.get(), Qt::Key_F12);
  QTest::keyRelease(board->Grid(), Qt::Key_F1);
  QTest::keyRelease(board->Grid(), Qt::Key_A);
  // F1 and A are not passed on, and a release on the board itself counts like one on the grid. The
  // help count is still 1 after the image click, so F1 adds nothing to it.
  EXPECT_EQ(hooks.keys, std::vector<int>({Qt::Key_F5, Qt::Key_F12}));
  QTest::mouseClick(board->HelpImage(), Qt::LeftButton);
  EXPECT_EQ(hooks.help, 1);
}

TEST_F(BoardTest, CloseIsRefusedOutsideShutDownAndThePlaceIsStored) {
  QMdiArea area;
  area.resize(1200, 900);
  CondizioniInGioco* b = board.release();  // the sub-window owns it now
  QMdiSubWindow* sub = area.addSubWindow(b);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  sub->move(30, 40);
  EXPECT_FALSE(sub->close());
  EXPECT_TRUE(sub->isVisible());
  // The place is stored although the close was refused, in twips: 30 pixels across at index 41 and
  // 40 down at 42.
  EXPECT_EQ(s->positions.FormPositions[41], PixelsToTwipsX(30));
  EXPECT_EQ(s->positions.FormPositions[42], PixelsToTwipsY(40));
  s->run.CloseRequest = kCloseAtShutDown;
  EXPECT_TRUE(sub->close());
}

}  // namespace
}  // namespace kvt
