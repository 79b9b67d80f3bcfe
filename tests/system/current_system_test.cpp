// The keeper of the current system: new numbers take the developed columns
// and every counter drawn from them; a system lent to a window comes back
// whole; a condition editor's "Annulla" gives back the system it found; a
// save never writes a system without columns over saved columns unasked.
#include "system/current_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "crossword/crossword_adoption.h"
#include "statistics/prediction_export.h"
#include "statistics/statistical_prediction.h"
#include "system/board_logic.h"
#include "system/saved_systems.h"
#include "system/system_file.h"

namespace kvt::testing {
namespace {

class CurrentSystemTest : public BoardTest {
 protected:
  // "ridotto" as it stands after its development: 12 numbers reduced with
  // guarantee 3 to 6 columns that represent 792, saved with its columns.
  void OpenReducedSystem() {
    SetPrediction({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    FillStore(6);
    s_.columns.PassedColumnCount = 792;
    s_.columns.FinalColumnCount = 6;
    s_.columns.RepresentedColumnCount = 792;
    s_.system.GuaranteeSetting = 3;
    s_.system.ReductionFactor = 3;
    s_.system.DevelopmentDone = -1;
    s_.system.SaveColumnsWithSystem = 1;
    s_.system.CurrentSystemName = "ridotto";
    s_.system.SystemTitle = "Il mio";
    s_.system.RecomputeRequest = 0;
    ASSERT_TRUE(WriteSystemFile(s_));
    s_.system.SystemModified = 0;
    board_.counters.clear();
  }
  // The n-th number (1-based) of line 1 of the saved system file.
  std::string HeaderField(const std::string& name, int n) {
    const std::string header = Lines(Read(File("kvt/" + name + ".sse")))[0];
    std::size_t at = 0, end = 0;
    for (int k = 1; k <= n; ++k) {
      at = header.find_first_not_of(' ', end);
      end = header.find(' ', at);
    }
    return header.substr(at, end - at);
  }
};

TEST_F(CurrentSystemTest, NewNumbersTakeTheColumnsAndEveryCounterDrawnFromThem) {
  struct Route {
    const char* name;
    std::function<void()> take;
    bool changes = true;  // the numbers differ from the system's
  };
  const Route routes[] = {
      {"a number clicked out on the board",
       [this] {
         Bounded<Long, 0, 55> next = s_.system.Prediction;
         ASSERT_TRUE(ApplyCellMode(next, 12, cell_mode::Toggle));
         EXPECT_TRUE(ChangeNumbersInPlay(s_, next));
       }},
      {"\"Tutti\"",
       [this] {
         Bounded<Long, 0, 55> next{};
         next.Fill(1);
         ChangeNumbersInPlay(s_, next);
       }},
      {"\"Nessuno\"", [this] { ChangeNumbersInPlay(s_, Bounded<Long, 0, 55>{}); }},
      {"\"Esporta in Pronostico\", rows 1 to 5",
       [this] {
         ExportRowsToPrediction(s_, {"N.", "40", "41", "42", "43", "44"}, 1, 5, false);
         PassPredictionToBoard(s_, {});
       }},
      {"\"Adatta al pronostico\" of the play on delays",
       [this] {
         PutOnlyInPlay(s_, {50, 51, 52, 53, 54});
         PassPredictionToBoard(s_, {});
       }},
      {"the statistical prediction, a number taken out (RecalcMode 1 outside a re-elaboration)",
       [this] {
         s_.system.RecalcMode = 1;
         NumberChoice choice = ChoiceFromPrediction(s_);
         choice[7] = 0;
         ApplyToPredictionBoard(s_, choice, {});
       }},
      {"\"Esporta in Pronostico\" of numbers already in play", [this] {
         ExportRowsToPrediction(s_, {"N.", "3", "4"}, 1, 2, true);
         PassPredictionToBoard(s_, {});
       }, false},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    OpenReducedSystem();
    // The figures the board showed before: "Fatt. Riduz. 132", "Col. Rappr. 792".
    const ColumnCounterTexts before = RefreshColumnCounterTexts(s_, 12);
    ASSERT_EQ(before.ratio, "132  ");
    ASSERT_EQ(before.represented, " 792");
    const std::string savedSse = Read(File("kvt/ridotto.sse"));
    route.take();
    const ColumnCounterTexts shown = RefreshColumnCounterTexts(s_, CountPrediction(s_.system).inPlay);
    if (!route.changes) {
      EXPECT_EQ(s_.columns.StoredColumnCount, 6);
      EXPECT_EQ(s_.system.SystemModified, 0);
      EXPECT_EQ(shown.represented, " 792");
      continue;
    }
    EXPECT_EQ(s_.system.SystemModified, 1);
    EXPECT_EQ(s_.columns.StoredColumnCount, 0);
    EXPECT_EQ(s_.columns.TotalColumnCount, 0);
    EXPECT_EQ(s_.columns.FinalColumnCount, 0);
    EXPECT_EQ(s_.columns.PassedColumnCount, 0);
    EXPECT_EQ(s_.columns.RepresentedColumnCount, 0);
    EXPECT_EQ(board_.counters[8], "0");  // "Fatt. Riduz."
    EXPECT_EQ(board_.counters[9], "0");  // "Col. Rappr."
    EXPECT_EQ(shown.represented, "0");
    EXPECT_EQ(shown.ratio, "0");
    EXPECT_EQ(shown.passed, " 0");
    // The next save carries no count of the columns that went.
    ASSERT_TRUE(WriteSystemFile(s_));
    EXPECT_NE(Read(File("kvt/ridotto.sse")), savedSse);
    EXPECT_EQ(HeaderField("ridotto", 6), "0");   // passed
    EXPECT_EQ(HeaderField("ridotto", 9), "0");   // columns
    EXPECT_EQ(HeaderField("ridotto", 11), "0");  // represented
  }
}

// A re-elaboration re-filters the columns it loaded: the statistical
// prediction leaves its numbers, and so its columns, as they are.
TEST_F(CurrentSystemTest, AReelaborationKeepsItsNumbersAndColumnsFromTheStatisticalPrediction) {
  OpenReducedSystem();
  s_.system.RecomputeRequest = 1;
  NumberChoice choice = ChoiceFromPrediction(s_);
  choice[7] = 0;
  EXPECT_FALSE(ApplyToPredictionBoard(s_, choice, {}));
  ASSERT_EQ(board_.messages.size(), 1u);
  EXPECT_EQ(board_.messages[0].lines[0], "Nella Rielaborazione non e possibile modificare il pronostico.");
  EXPECT_EQ(s_.system.Prediction[7], 1);
  EXPECT_EQ(s_.columns.StoredColumnCount, 6);
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  EXPECT_EQ(s_.system.SystemModified, 0);
}

TEST_F(CurrentSystemTest, ALentSystemComesBackWholeUnlessTheWindowAdoptedItsOwn) {
  for (const bool adopted : {false, true}) {
    SCOPED_TRACE(adopted ? "another system adopted meanwhile" : "given back");
    OpenReducedSystem();
    s_.conditions.ConditionsModified = 1;
    s_.developmentStatistics.ConditionDistribution(3, 2) = 17;
    ASSERT_TRUE(WriteSystemFile(s_));  // saved with the mark
    const auto columns = std::vector<ColumnNumbers>(s_.columns.ColumnsStore.Rows().begin() + 1,
                                                    s_.columns.ColumnsStore.Rows().begin() + 7);
    {
      BorrowedColumnSet lent(s_);
      EXPECT_EQ(s_.columns.StoredColumnCount, 0);
      EXPECT_EQ(s_.system.CurrentSystemName, "");
      // The window works: numbers, columns and their statistics of its own.
      s_.system.Prediction[40] = 1;
      FillStore(3, 9);
      ClearDevelopedColumns(s_);
      s_.system.ReductionFactor = 2;
      if (adopted) {
        FillStore(3, 9);
        AdoptAsNewSystem(s_, "cruciverba");
        lent.LetGo();
      }
    }
    if (adopted) {
      EXPECT_EQ(s_.system.CurrentSystemName, "cruciverba");
      EXPECT_EQ(s_.columns.StoredColumnCount, 3);
      continue;
    }
    EXPECT_EQ(s_.system.CurrentSystemName, "ridotto");
    EXPECT_EQ(s_.system.SystemTitle, "Il mio");
    EXPECT_EQ(s_.system.Prediction[40], 0);
    EXPECT_EQ(s_.system.Prediction[12], 1);
    EXPECT_EQ(s_.system.ReductionFactor, 3);
    EXPECT_EQ(s_.system.SystemModified, 0);
    EXPECT_EQ(s_.system.DevelopmentDone, -1);
    ASSERT_EQ(s_.columns.StoredColumnCount, 6);
    EXPECT_EQ(s_.columns.RepresentedColumnCount, 792);
    for (Long c = 1; c <= 6; ++c) EXPECT_EQ(s_.columns.ColumnsStore.Rows()[c], columns[c - 1]) << c;
    // The "conditions modified" mark and the development statistics too.
    EXPECT_EQ(s_.conditions.ConditionsModified, 1);
    EXPECT_EQ(s_.developmentStatistics.ConditionDistribution(3, 2), 17);
    // Saved again, the files are those of before.
    const std::string sse = Read(File("kvt/ridotto.sse")), cna = Read(File("kvt/ridotto.cna"));
    ASSERT_TRUE(WriteSystemFile(s_));
    EXPECT_TRUE(Read(File("kvt/ridotto.sse")) == sse);
    EXPECT_TRUE(Read(File("kvt/ridotto.cna")) == cna);
  }
}

// The crossword's development asked whether to adopt its columns: on "NO",
// Esc or a stop the system lent to it comes back, never emptied under its name;
// a system opened to re-elaborate comes back with its request and the board
// locked, whatever the crossword's undo did meanwhile.
TEST_F(CurrentSystemTest, ACrosswordNotAdoptedGivesTheSystemBack) {
  OpenReducedSystem();
  s_.crossword.CrosswordName = "schema";
  s_.system.RecomputeRequest = 1;
  {
    BorrowedColumnSet lent(s_);
    FillStore(10, 4);  // the crossword's run
    CrosswordFinishInput stopped;
    stopped.stopped = true;
    FinishCrosswordDevelopment(s_, stopped, CrosswordBoardEffects{});
    UndoStoppedCrosswordRun(s_, CrosswordBoardEffects{});
    EXPECT_EQ(s_.system.RecomputeRequest, 0);
  }
  EXPECT_EQ(s_.system.CurrentSystemName, "ridotto");
  EXPECT_EQ(s_.columns.StoredColumnCount, 6);
  EXPECT_EQ(s_.system.ReductionFactor, 3);
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  ASSERT_FALSE(board_.recomputeLocks.empty());
  EXPECT_TRUE(board_.recomputeLocks.back());
}

TEST_F(CurrentSystemTest, SavingNoColumnsOverSavedColumnsAsksFirst) {
  struct Case {
    const char* name;
    Long columnsInMemory;
    bool savedWithColumns;
    std::optional<int> answer;  // nothing: no question expected
    bool mayGoOn;
  };
  const Case cases[] = {
      {"Esc", 0, true, 2, false},
      {"\"Sì\"", 0, true, 1, true},
      {"columns in memory", 4, true, std::nullopt, true},
      {"saved without columns", 0, false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenReducedSystem();
    if (!c.savedWithColumns) {
      ClearDevelopedColumns(s_);
      ASSERT_TRUE(WriteSystemFile(s_));
    }
    ClearDevelopedColumns(s_);
    if (c.columnsInMemory > 0) FillStore(c.columnsInMemory);
    board_.messages.clear();
    board_.answers.clear();
    if (c.answer) board_.answers = {*c.answer};
    EXPECT_EQ(ConfirmSaveOverSavedColumns(s_), c.mayGoOn);
    if (!c.answer) {
      EXPECT_TRUE(board_.messages.empty());
      continue;
    }
    ASSERT_EQ(board_.messages.size(), 1u);
    EXPECT_EQ(board_.messages[0].lines[0], "Il sistema salvato ''ridotto'' ha 6 colonne,");
    EXPECT_EQ(board_.messages[0].lines[1], "quello in memoria ne ha 0.");
  }
  // A name that no saved system has asks nothing.
  ClearDevelopedColumns(s_);
  s_.system.CurrentSystemName = "nuovo";
  board_.messages.clear();
  EXPECT_TRUE(ConfirmSaveOverSavedColumns(s_));
  EXPECT_TRUE(board_.messages.empty());
}

// "Sì" to that question saves the system as it is, with no columns: its
// columns file of the earlier save goes with the same save, so the pair
// agrees (0 columns) and no 6 columns are left beside it.
TEST_F(CurrentSystemTest, SavingNoColumnsAfterSiRemovesTheSavedColumnsFile) {
  OpenReducedSystem();
  ASSERT_TRUE(std::filesystem::exists(File("kvt/ridotto.cna")));
  ClearDevelopedColumns(s_);
  board_.answers = {1};
  ASSERT_TRUE(SaveCurrentSystem(s_));
  EXPECT_FALSE(std::filesystem::exists(File("kvt/ridotto.cna")));
  EXPECT_EQ(SavedColumnCount(s_, "ridotto"), std::optional<Long>{0});
  // Saved again, nothing is asked and nothing is missing.
  board_.messages.clear();
  ASSERT_TRUE(SaveCurrentSystem(s_));
  EXPECT_TRUE(board_.messages.empty());
}

// A save over a saved system whose files do not read whole (a copy "s_x"
// of a system of 252 columns, spoiled, under the name the board keeps after
// the refused open) asks "Sostituire il file?", never the question of the
// columns its head states; "No" leaves both files byte for byte, "Sì"
// replaces them as one pair that reads whole: with the columns in memory, or
// with none and no columns file when the system is saved without them.
TEST_F(CurrentSystemTest, ASaveOverASpoiledSystemAsksFirstAndThenReplacesBothFiles) {
  struct Case {
    const char* name;
    Long columnsInMemory;
    int saveColumnsWithSystem;
    Long savedTotal;  // after "Sì"
  };
  const Case cases[] = {
      {"developed again, saved without columns", 252, 0, 0},
      {"developed again, saved with its columns", 252, 1, 252},
      {"no columns in memory", 0, 1, 0},
  };
  for (const Spoil& spoil : SystemSpoils()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(spoil.name) + ", " + c.name);
      ClearDevelopedColumns(s_);
      FillStore(252);
      s_.system.SaveColumnsWithSystem = 1;
      s_.system.CurrentSystemName = "s";
      ASSERT_TRUE(WriteSystemFile(s_));
      CopySpoiled("s", "s_x", spoil);
      const std::string sse = Read(File("kvt/s_x.sse"));
      const std::string cna = Read(File("kvt/s_x.cna"));

      s_.system.CurrentSystemName = "s_x";
      ClearDevelopedColumns(s_);
      if (c.columnsInMemory > 0) FillStore(c.columnsInMemory, 11);
      s_.system.SaveColumnsWithSystem = c.saveColumnsWithSystem;
      for (const int answer : {2, 1}) {  // "No", then "Sì"
        board_.messages.clear();
        board_.answers = {answer};
        const bool saved = SaveCurrentSystem(s_);
        ASSERT_EQ(board_.messages.size(), 1u);
        const MessageRequest& asked = board_.messages[0];
        EXPECT_EQ(asked.lines[3], "Sostituire il file?");
        EXPECT_EQ(asked.lines[0], "Il sistema salvato ''s_x'' non si è potuto leggere per intero:");
        for (const std::string& line : asked.lines) {
          EXPECT_EQ(line.find("500"), std::string::npos) << line;
          EXPECT_EQ(line.find("252"), std::string::npos) << line;
        }
        if (answer == 2) {
          EXPECT_FALSE(saved);
          EXPECT_EQ(Read(File("kvt/s_x.sse")), sse);
          EXPECT_EQ(Read(File("kvt/s_x.cna")), cna);
          continue;
        }
        ASSERT_TRUE(saved);
        SavedSystem now;
        ASSERT_TRUE(ReadSavedSystemSummary(s_, "s_x", now));
        EXPECT_TRUE(IsReadableSavedSystem(now));
        EXPECT_EQ(now.total, c.savedTotal);
        EXPECT_EQ(std::filesystem::exists(File("kvt/s_x.cna")), c.savedTotal > 0);
        if (c.savedTotal > 0) {
          EXPECT_EQ(Read(File("kvt/s_x.cna")).size(), 252u * 17);
        }
      }
      // Whole again: the next save asks nothing of it.
      board_.messages.clear();
      MarkSystemChanged(s_);
      EXPECT_TRUE(SaveCurrentSystem(s_));
      EXPECT_TRUE(board_.messages.empty());
    }
  }
  // A system of the previous version reads whole by its own reader: saved in
  // this version's layout with no question, as before.
  ClearDevelopedColumns(s_);
  s_.system.CurrentSystemName = "vecchio";
  Write(File("kvt/vecchio.sse"), BuildSystemFile(s_, SystemFileLayout::Previous));
  SavedSystem old;
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "vecchio", old));
  ASSERT_FALSE(IsReadableSavedSystem(old));
  ASSERT_TRUE(SavedSystemReadsWhole(s_, "vecchio", old, SystemFileLayout::Previous));
  board_.messages.clear();
  EXPECT_TRUE(SaveCurrentSystem(s_));
  EXPECT_TRUE(board_.messages.empty());
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "vecchio", old));
  EXPECT_TRUE(IsReadableSavedSystem(old));
}

// A condition editor's way back: what its runs replaced comes back on
// "Annulla" (columns, the overflow file beyond the store, counters,
// statistics, title and marks) while the conditions are those it found;
// conditions that stayed changed (a window it opened kept its own) leave
// no columns of tables let go, and the mark. A window that only reads the
// system and made the very columns again keeps its statistics and leaves
// the marks as found.
TEST_F(CurrentSystemTest, ASystemFoundComesBackUnlessOtherConditionsStayed) {
  enum class Close { Annulla, AnnullaWithAConditionKept, ReadOnlySameColumns };
  for (const Close close : {Close::Annulla, Close::AnnullaWithAConditionKept, Close::ReadOnlySameColumns}) {
    SCOPED_TRACE(static_cast<int>(close));
    OpenReducedSystem();
    s_.columns.TotalColumnCount = 8;  // two beyond the store
    Write(File("kvt/kvt.kvt"), "the two columns beyond the store\r\n");
    s_.developmentStatistics.ConditionDistribution(3, 2) = 17;
    s_.conditions.ConditionActive[111] = 0;
    // Its columns are in its files.
    s_.columns.UnsavedColumns = 0;
    s_.columns.ColumnsToSave = 0;
    const auto columns = std::vector<ColumnNumbers>(s_.columns.ColumnsStore.Rows().begin() + 1,
                                                    s_.columns.ColumnsStore.Rows().begin() + 7);
    SystemAsFound found(s_);
    // An edit, then the live recount: the columns go aside before its run.
    s_.conditions.ConditionActive[111] = 1;
    MarkColumnsOutOfDate(s_, true);
    found.KeepColumns(s_);
    if (close == Close::ReadOnlySameColumns) {
      s_.conditions.ConditionActive[111] = 0;
      s_.columns.UnsavedColumns = -1;
      s_.columns.ColumnsToSave = -1;
      s_.developmentStatistics.ConditionDistribution(3, 2) = 5;
      found.LeaveAsFoundUnlessChanged(s_);
      EXPECT_EQ(s_.system.SystemModified, 0);
      EXPECT_EQ(s_.columns.UnsavedColumns, 0);
      EXPECT_EQ(s_.columns.ColumnsToSave, 0);
      EXPECT_EQ(s_.developmentStatistics.ConditionDistribution(3, 2), 5) << "gathered by the window's run";
      continue;
    }
    // The run: other columns, counts, overflow file, statistics and title.
    FillStore(3, 9);
    s_.columns.FinalColumnCount = 0;
    s_.columns.RepresentedColumnCount = 0;
    s_.system.SystemTitle = "Sistema Condizionato";
    s_.system.ReductionFactor = 1;
    Write(File("kvt/kvt.kvt"), "");
    s_.developmentStatistics.ConditionDistribution(3, 2) = 1;
    ++s_.run.DevelopmentsBegun;
    // "Annulla": the editor's copy of its tables goes back first.
    if (close == Close::Annulla) s_.conditions.ConditionActive[111] = 0;
    const int refreshes = board_.predictionRefreshes;
    found.GiveBack(s_);
    if (close == Close::AnnullaWithAConditionKept) {
      EXPECT_EQ(s_.columns.StoredColumnCount, 0);
      EXPECT_EQ(s_.columns.TotalColumnCount, 0);
      EXPECT_EQ(s_.system.SystemModified, 1);
      continue;
    }
    ASSERT_EQ(s_.columns.StoredColumnCount, 6);
    EXPECT_EQ(s_.columns.TotalColumnCount, 8);
    EXPECT_EQ(s_.columns.PassedColumnCount, 792);
    EXPECT_EQ(s_.columns.FinalColumnCount, 6);
    EXPECT_EQ(s_.columns.RepresentedColumnCount, 792);
    for (Long c = 1; c <= 6; ++c) EXPECT_EQ(s_.columns.ColumnsStore.Rows()[c], columns[c - 1]) << c;
    EXPECT_EQ(Read(File("kvt/kvt.kvt")), "the two columns beyond the store\r\n");
    EXPECT_EQ(s_.developmentStatistics.ConditionDistribution(3, 2), 17);
    EXPECT_EQ(s_.system.SystemTitle, "Il mio");
    EXPECT_EQ(s_.system.ReductionFactor, 3);
    EXPECT_EQ(s_.system.SystemModified, 0);
    EXPECT_EQ(s_.conditions.ConditionsModified, 0);
    EXPECT_GT(board_.predictionRefreshes, refreshes) << "the board drawn again";
  }
}

// Columns beyond the store that cannot come back (a full disk as "Annulla",
// or a window that only read the system, puts the overflow file back; the
// file unreadable when the columns went aside) take the store's with them:
// no system is left of the store found beside another run's overflow file.
// The user is told, and the system is marked changed.
TEST_F(CurrentSystemTest, ColumnsBeyondTheStoreThatCannotComeBackTakeTheStoreWithThem) {
  enum class Way { DiskFullOnAnnulla, DiskFullOnReadOnlyClose, UnreadWhenKept };
  for (const Way way : {Way::DiskFullOnAnnulla, Way::DiskFullOnReadOnlyClose, Way::UnreadWhenKept}) {
    SCOPED_TRACE(static_cast<int>(way));
    OpenReducedSystem();
    s_.columns.TotalColumnCount = 8;  // two beyond the store
    Write(File("kvt/kvt.kvt"), "the two columns beyond the store\r\n");
    if (way == Way::UnreadWhenKept) std::filesystem::remove(File("kvt/kvt.kvt"));
    SystemAsFound found(s_);
    found.KeepColumns(s_);
    // The run: other columns, and an overflow file of its own.
    FillStore(3, 9);
    s_.columns.TotalColumnCount = 5;
    Write(File("kvt/kvt.kvt"), "the run's two columns\r\n");
    ++s_.run.DevelopmentsBegun;
    board_.messages.clear();
    {
      std::optional<ScopedHook> full;
      if (way != Way::UnreadWhenKept) full.emplace(SimulateDiskFullAfter, 0LL);
      if (way == Way::DiskFullOnReadOnlyClose)
        found.LeaveAsFoundUnlessChanged(s_);
      else
        found.GiveBack(s_);
    }
    EXPECT_EQ(s_.columns.StoredColumnCount, 0);
    EXPECT_EQ(s_.columns.TotalColumnCount, 0);
    EXPECT_EQ(s_.columns.PassedColumnCount, 0);
    EXPECT_EQ(board_.counters[4], "0");
    EXPECT_EQ(s_.system.SystemModified, 1);
    ASSERT_EQ(board_.messages.size(), 1u);
    EXPECT_EQ(board_.messages[0].caption, way == Way::UnreadWhenKept ? "Avviso:" : "Disco pieno:");
  }
}

}  // namespace
}  // namespace kvt::testing
