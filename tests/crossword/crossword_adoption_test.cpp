/*
 * Checks how the columns of a finished or stopped crossword run become the program's current
 * system, or are handed back to the editor. A test starts from the fixture's state, adjusts the
 * finish input and the save option, calls FinishCrosswordDevelopment and then compares system
 * state, counters, messages and files. The effects callbacks write into the fixture, so lock
 * requests and the shown count can be checked in the same way. UndoStoppedCrosswordRun is
 * exercised as the step that follows a stopped finish.
 */
#include "crossword/crossword_adoption.h"

#include <gtest/gtest.h>

#include "../system/board_fixture.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "system/system_file.h"

namespace kvt {
namespace {

class CrosswordAdoptionTest : public testing::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The store holds 30 columns under a current system named differently from the crossword, so a
    // change of name shows whether adoption took place.
    FillStore(30);
    s_.crossword.CrosswordName = "schema";
    s_.system.CurrentSystemName = "prima";
    // Only 1 to 8 are marked in the saved prediction. Element 8 then tells that it was put back,
    // and element 1 that it was replaced.
    for (int n = 1; n <= 55; ++n) saved.savedPrediction[n] = n <= 8 ? 1 : 0;
    // Values are appended rather than overwritten, so a test sees both how often the lock was
    // asked for and with which value.
    fx.lockForRecompute = [this](bool locked) { locks.push_back(locked); };
    fx.showStoredCount = [this](const std::string& t) { shownCount = t; };
  }
  CrosswordFinishInput saved;
  CrosswordBoardEffects fx;
  std::vector<bool> locks;
  std::string shownCount;
};

TEST_F(CrosswordAdoptionTest, FromTheEditorTheColumnsAreHandedBackAndThePredictionKept) {
  saved.runAtOnce = true;
  // Emptied first, so that the 1 expected at element 8 can only come from savedPrediction.
  s_.system.Prediction.Fill(0);
  s_.crossword.CrosswordChanged = 1;
  FinishCrosswordDevelopment(s_, saved, fx);
  EXPECT_EQ(s_.system.Prediction[8], 1);
  EXPECT_EQ(s_.columns.TotalColumnCount, 30);
  EXPECT_EQ(s_.columns.FinalColumnCount, 30);
  EXPECT_EQ(s_.columns.PassedColumnCount, 30);
  EXPECT_EQ(s_.columns.ColumnsToSave, -1);
  EXPECT_EQ(s_.crossword.CrosswordChanged, 0);
  EXPECT_EQ(s_.system.CurrentSystemName, "prima");
}

TEST_F(CrosswordAdoptionTest, AdoptedWithColumnsSavedPreparesTheRecompute) {
  s_.system.SaveColumnsWithSystem = 1;
  // The new prediction is built from the numbers played, 12 and 30 here. Number 1 is in the saved
  // prediction but was not played, and it ends at 0.
  saved.played[12] = saved.played[30] = 1;
  saved.savedPrediction[40] = 2;  // a fixed number never played plain stays out
  FinishCrosswordDevelopment(s_, saved, fx);
  EXPECT_EQ(s_.system.Prediction[12], 1);
  EXPECT_EQ(s_.system.Prediction[30], 1);
  EXPECT_EQ(s_.system.Prediction[40], 0);
  EXPECT_EQ(s_.system.Prediction[1], 0);
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  EXPECT_EQ(s_.columns.RecomputeSourceCount, 30);
  EXPECT_EQ(locks, (std::vector<bool>{true}));
  EXPECT_EQ(s_.system.CurrentSystemName, "schema");
  EXPECT_EQ(board_.captionUpdates, 1);
  EXPECT_EQ(s_.system.SystemTitle, "Sistema Cruciverba");
  EXPECT_EQ(s_.system.GuaranteeSetting, 5);
  EXPECT_TRUE(std::filesystem::exists(File("kvt/schema.sse")));
  EXPECT_TRUE(std::filesystem::exists(File("kvt/schema.cna")));
  EXPECT_EQ(board_.counters[3], " 30");
  EXPECT_EQ(board_.counters[7], "4");
  EXPECT_EQ(board_.status[4], "Colonne finali =  30");
  EXPECT_EQ(shownCount, " 30");
  EXPECT_FALSE(board_.counters[2].empty());
}

// The recompute reads the columns back from the saved files: a save that
// fails on a full disk prepares none (it would read an older "schema").
TEST_F(CrosswordAdoptionTest, AdoptedButNotSavedPreparesNoRecompute) {
  s_.system.SaveColumnsWithSystem = 1;
  {
    // The inner block ends the hook's life right after the call, so the checks below run without
    // it.
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    FinishCrosswordDevelopment(s_, saved, fx);
  }
  ASSERT_FALSE(board_.messages.empty());
  EXPECT_EQ(board_.messages.back().caption, "Disco pieno:");
  EXPECT_EQ(s_.system.RecomputeRequest, 0);
  EXPECT_TRUE(locks.empty());
  // The failed save does not cost the user the columns: the 30 stay in memory and the system stays
  // marked as modified.
  EXPECT_EQ(s_.columns.TotalColumnCount, 30);
  EXPECT_EQ(s_.system.SystemModified, 1);
}

TEST_F(CrosswordAdoptionTest, AdoptedUnderTheNameOfASavedSystemAsksFirst) {
  s_.system.SaveColumnsWithSystem = 1;
  // A saved system "schema" of 12 columns.
  FillStore(12, 3);
  // The name must be set before writing, because the files checked here are kvt/schema.sse and
  // kvt/schema.cna.
  s_.system.CurrentSystemName = "schema";
  ASSERT_TRUE(WriteSystemFile(s_));
  const std::string savedSse = Read(File("kvt/schema.sse"));
  const std::string savedCna = Read(File("kvt/schema.cna"));
  // 30 columns again, so that the question has two different counts to show, 12 saved and 30 new.
  FillStore(30);
  for (const int answer : {2, 1}) {  // "No", then "Sì"
    SCOPED_TRACE(answer);
    // Each round starts from the same files, name and request, since the finish of the round
    // before may have changed them: "No" leaves the name at "kvt0", for example.
    Write(File("kvt/schema.sse"), savedSse);
    Write(File("kvt/schema.cna"), savedCna);
    board_.messages.clear();
    board_.answers = {answer};
    locks.clear();
    s_.system.CurrentSystemName = "prima";
    s_.system.RecomputeRequest = 0;
    FinishCrosswordDevelopment(s_, saved, fx);
    ASSERT_EQ(board_.messages.size(), 1u);
    // The question names the saved system and what it holds.
    EXPECT_EQ(board_.messages[0].lines[0], "Esiste gia il sistema salvato ''schema'' con 12 colonne:");
    EXPECT_EQ(board_.messages[0].lines[1], "le 30 colonne del cruciverba lo sostituiscono.");
    EXPECT_EQ(board_.messages[0].lines[2], "Sostituire il sistema salvato?");
    if (answer == 2) {
      EXPECT_EQ(s_.system.SystemModified, 1);
      EXPECT_EQ(Read(File("kvt/schema.sse")), savedSse);
      EXPECT_EQ(Read(File("kvt/schema.cna")), savedCna);
      // Unsaved, under a name no saved system has.
      EXPECT_EQ(s_.system.CurrentSystemName, "kvt0");
      EXPECT_EQ(s_.system.RecomputeRequest, 0);
      EXPECT_TRUE(locks.empty());
    } else {
      EXPECT_EQ(s_.system.CurrentSystemName, "schema");
      // The bytes differ because the system of 30 columns took the place of the one of 12.
      EXPECT_NE(Read(File("kvt/schema.sse")), savedSse);
      EXPECT_EQ(s_.system.RecomputeRequest, 1);
    }
  }
}

TEST_F(CrosswordAdoptionTest, AdoptedWithoutColumnsSavedSaysTheRecomputeIsNotPossible) {
  s_.system.SaveColumnsWithSystem = 0;
  FinishCrosswordDevelopment(s_, saved, fx);
  ASSERT_EQ(board_.messages.size(), 1u);
  EXPECT_EQ(board_.messages.at(0).caption, "Ricalcolo non possibile:");
  EXPECT_EQ(s_.system.RecomputeRequest, 0);
  EXPECT_TRUE(locks.empty());
  // The columns stay the system's, every counter agreeing with the store.
  EXPECT_EQ(s_.columns.StoredColumnCount, 30);
  EXPECT_EQ(s_.columns.TotalColumnCount, 30);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/schema.sse")));
}

TEST_F(CrosswordAdoptionTest, AStoppedRunFromTheMainWindowIsUndone) {
  saved.stopped = true;
  FinishCrosswordDevelopment(s_, saved, fx);
  // A stopped run puts the saved prediction back and empties the store, where an adopted one takes
  // the played numbers and keeps the columns.
  EXPECT_EQ(s_.system.Prediction[8], 1);
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_EQ(board_.counters[3], "0");
  EXPECT_EQ(board_.status[4], "Colonne finali = 0");
  // Both are set by hand so that the zeros expected after the undo prove that it cleared them.
  s_.system.RecomputeRequest = 1;
  s_.crossword.CrosswordGuarantees[6] = 1;
  UndoStoppedCrosswordRun(s_, fx);
  EXPECT_EQ(s_.system.RecomputeRequest, 0);
  EXPECT_EQ(s_.crossword.CrosswordChanged, 1);
  EXPECT_EQ(s_.crossword.CrosswordGuarantees[6], 0);
  // One entry for both calls together: the stopped finish asked for no lock, and the undo released
  // it once.
  EXPECT_EQ(locks, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace kvt
