/*
 * Drives the window that develops a crossword into stored columns, by calling its activation
 * directly and clicking its buttons. CrosswordGuarantees[6] tells the two ways in apart: set to 1,
 * the run starts at once for the editor; left at 0, the window first asks whether to adopt the
 * crossword as the system. The outcome is read from StopRequest, which is 5 after a finished run
 * and 1 after a refusal or a stop, and from the counters, flags and files in the shared program
 * state. The index nomecruc.s2k in andor shows whether anything was developed.
 */
#include "crossword/ui/cruciverba3.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "../../scripted_message_box.h"
#include "../../support/file_bytes.h"
#include "../../support/temp_home.h"
#include "../crossword_fixture.h"
#include "core/program_state.h"
#include "core/shared_tables.h"

namespace kvt {
namespace {

class Cruciverba3Window : public ::testing::Test {
 protected:
  // The state starts with values that a run must visibly change or keep: CrosswordChanged at 1, a
  // system named other than the scheme, and a prediction of 40 to 45, none of which is in the
  // grid.
  void SetUp() override {
    s.home = home.path();
    std::filesystem::create_directories(home / "andor");
    std::filesystem::create_directories(home / "kvt");
    s.hooks = &box;
    FillStartupSystemTables(s);
    s.columns.StoreCapacity = 100000;
    s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
    s.system.ColumnPrice = Currency::FromUnits(1);
    s.system.DrawsToPlay = 1;
    s.system.CurrentSystemName = "prima";
    cw.CrosswordName = "schema";
    cw.CrosswordMode = 2;
    cw.CrosswordChanged = 1;
    // Row 0 and column 0 hold runs of seven; every other cell is black.
    testing::FillCrossword(cw, 7, 7, [](int r, int c) {
      // Row 0 holds 1 to 7. Column 0 shares the 1 and goes on with 11, 12, the fixed 20 (stored as
      // 120), 14, 15 and 16.
      if (r == 0) return 1 + c;
      if (c == 0) return r == 3 ? 120 : 10 + r;
      return 200;
    });
    cw.CrosswordColumnTotal = 42;
    for (int n = 40; n <= 45; ++n) s.system.Prediction[n] = 1;
    // Records each lock request, so a test can check both its value and that it came only once.
    links.board.lockForRecompute = [this](bool locked) { locks.push_back(locked); };
  }
  std::filesystem::path Index() const { return home / "andor" / "nomecruc.s2k"; }

  testing::TempHome home;
  ProgramState s;
  // The message box from a script; the captions' updates counted.
  struct Hooks : testing::ScriptedMessageBox<ShellHooks> {
    int captions = 0;
    void CaptionsFollowName() override { ++captions; }
  } box;
  CrosswordState& cw = s.crossword;
  Cruciverba3Links links;
  std::vector<bool> locks;
};

TEST_F(Cruciverba3Window, FromTheEditorCommandItDevelopsAtOnceAndStaysOpenWithItsCounts) {
  cw.CrosswordGuarantees[6] = 1;
  // This flag keeps the window open after the run to show its counts; without it the window closes
  // by itself.
  cw.CrosswordDevelopOnly = true;
  Cruciverba3 w(s, links);
  ASSERT_TRUE(w.loaded());
  w.show();
  w.Form_Activate();
  EXPECT_EQ(w.StopRequest(), 5);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.CommChiudi()->isHidden());
  EXPECT_FALSE(w.CommAnnulla()->isEnabled());
  EXPECT_TRUE(w.Frame1()->isHidden());
  // 21 columns of the row; the column's seven numbers with the fixed 20: 15.
  EXPECT_EQ(s.columns.StoredColumnCount, 36);
  EXPECT_EQ(w.Label1(4)->text(), " 36");
  EXPECT_EQ(w.Label1(3)->text(), " 2");
  EXPECT_EQ(s.columns.TotalColumnCount, 36);
  EXPECT_EQ(s.columns.PassedColumnCount, 36);
  EXPECT_EQ(cw.CrosswordChanged, 0);
  // A run for the editor leaves the prediction of the current system alone: 40 stays and the
  // grid's 1 is not added.
  EXPECT_EQ(s.system.Prediction[40], 1);
  EXPECT_EQ(s.system.Prediction[1], 0);
  EXPECT_EQ(cw.CrosswordGuarantees[6], 1);
  w.CommChiudi()->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(std::filesystem::exists(Index()));
}

TEST_F(Cruciverba3Window, AnotherEditorCommandClosesTheWindowAfterTheRun) {
  cw.CrosswordGuarantees[6] = 1;
  Cruciverba3 w(s, links);
  w.show();
  w.Form_Activate();
  EXPECT_EQ(w.StopRequest(), 5);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(s.columns.StoredColumnCount, 36);
}

TEST_F(Cruciverba3Window, AGridWithAnEmptyCellClosesAtLoadAndLeavesTheIndexAlone) {
  testing::WriteBytes(Index(), "old");
  // A cell of 0 is empty, unlike the 200 of a black one, and makes the window give up before it
  // touches the index. The editor's request is cleared, but CrosswordChanged stays 1 because
  // nothing was developed.
  cw.CrosswordGrid(4, 0) = 0;
  cw.CrosswordGuarantees[6] = 1;
  ShowCruciverba3(s, links, nullptr);
  EXPECT_EQ(testing::ReadBytes(Index()), "old");
  EXPECT_EQ(cw.CrosswordGuarantees[6], 0);
  EXPECT_EQ(cw.CrosswordChanged, 1);
}

TEST_F(Cruciverba3Window, TooManyColumnsForTheStoreDevelopNothing) {
  cw.CrosswordGuarantees[6] = 1;
  // One more than the capacity of 100000. The refusal rests on this total alone, since the grid
  // itself would give just 36 columns.
  cw.CrosswordColumnTotal = 100001;
  s.columns.StoredColumnCount = 9;
  Cruciverba3 w(s, links);
  w.show();
  w.Form_Activate();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].caption, "Memoria Insufficiente:");
  EXPECT_EQ(box.shown[0].lines[1], "Troppe Colonne 100001");
  EXPECT_EQ(box.shown[0].lines[3], "memorizzare Max =  100000   Colonne");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.StopRequest(), 1);
  EXPECT_FALSE(std::filesystem::exists(Index()));
  EXPECT_EQ(cw.CrosswordGuarantees[6], 0);
}

TEST_F(Cruciverba3Window, FromTheMainWindowNoEscAndTheCloseBoxAllEmptyTheStore) {
  // Esc and the close box at the question answer it as NO does: no counter
  // may go on counting columns that the first activation already let go.
  struct Case {
    const char* how;
    std::function<void(Cruciverba3&)> answer;
  };
  const Case cases[] = {
      {"NO", [](Cruciverba3& w) { w.CommNO()->click(); }},
      {"Esc", [](Cruciverba3& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close box", [](Cruciverba3& w) { w.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Non-zero counters and a CrosswordChanged of 0 are set again for each case, before the window
    // is built, so that the zeros and the 1 expected below can only come from this answer.
    s.columns.StoredColumnCount = s.columns.TotalColumnCount = s.columns.FinalColumnCount = 340;
    s.columns.PassedColumnCount = 340;
    cw.CrosswordChanged = 0;
    locks.clear();
    Cruciverba3 w(s, links);
    w.show();
    w.Form_Activate();
    EXPECT_FALSE(w.Frame1()->isHidden());
    EXPECT_TRUE(w.isVisible());  // asking
    c.answer(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.StopRequest(), 1);
    EXPECT_EQ(s.columns.StoredColumnCount, 0);
    EXPECT_EQ(s.columns.TotalColumnCount, 0);
    EXPECT_EQ(s.columns.FinalColumnCount, 0);
    EXPECT_EQ(s.columns.PassedColumnCount, 0);
    EXPECT_EQ(cw.CrosswordChanged, 1);
    // One unlocking call is expected per refusal; YES makes a single locking call instead.
    EXPECT_EQ(locks, (std::vector<bool>{false}));
  }
}

TEST_F(Cruciverba3Window, FromTheMainWindowYesAdoptsTheCrosswordAsTheSystem) {
  s.system.SaveColumnsWithSystem = 1;
  Cruciverba3 w(s, links);
  w.show();
  w.Form_Activate();
  w.CommSI()->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.StopRequest(), 5);
  EXPECT_EQ(s.system.CurrentSystemName, "schema");
  EXPECT_EQ(s.system.RecomputeRequest, 1);
  // The adopted system is handed on for recomputing, with the 36 developed columns as its source.
  EXPECT_EQ(s.columns.RecomputeSourceCount, 36);
  EXPECT_EQ(locks, (std::vector<bool>{true}));
  EXPECT_EQ(box.captions, 1);
  EXPECT_TRUE(std::filesystem::exists(home / "kvt" / "schema.sse"));
  // The numbers played plain are the prediction; the fixed 20 never was.
  EXPECT_EQ(s.system.Prediction[1], 1);
  EXPECT_EQ(s.system.Prediction[16], 1);
  EXPECT_EQ(s.system.Prediction[20], 0);
  // The old prediction is replaced, not added to, so 40 is gone.
  EXPECT_EQ(s.system.Prediction[40], 0);
}

TEST_F(Cruciverba3Window, CloseIsRefusedDuringARunAndAnnullaStopsIt) {
  // A large integral crossword, so that the run is still going when the
  // window's events are handled.
  testing::FillCrossword(cw, 25, 25);
  s.columns.StoreCapacity = kFullStoreCapacity;
  // A total of 0 passes the capacity check, so the run can start.
  cw.CrosswordColumnTotal = 0;
  cw.CrosswordGuarantees[6] = 1;
  cw.CrosswordDevelopOnly = true;
  Cruciverba3 w(s, links);
  w.show();
  bool refused = false;
  // Queued before the activation, this fires when the run lets events through. If the run were
  // already over it would return early, leave refused false and fail the test, so the refusal
  // cannot pass untested.
  QTimer::singleShot(0, &w, [&] {
    if (!w.Running()) return;
    w.close();
    // A refused close must leave the window visible and the request at 0; otherwise the close
    // itself would have stopped the run and the click on Annulla would prove nothing.
    refused = w.isVisible() && w.StopRequest() == 0;
    w.CommAnnulla()->click();
  });
  w.Form_Activate();
  ASSERT_TRUE(refused);
  // A stopped run closes the window even though CrosswordDevelopOnly is set, and lets go of the
  // columns made so far.
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.StopRequest(), 1);
  EXPECT_EQ(s.columns.StoredColumnCount, 0);
  EXPECT_EQ(s.columns.TotalColumnCount, 0);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  EXPECT_EQ(cw.CrosswordGuarantees[6], 0);
}

}  // namespace
}  // namespace kvt
