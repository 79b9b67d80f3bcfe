// A system that takes another system's columns in place of its own (a
// ready-made or a personal reduced table, a crossword) is a new system: a
// save never writes it over the saved system that was open, and the board's
// counters are those of the columns taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "board_fixture.h"
#include "core/text_file.h"
#include "core/program_state.h"
#include "crossword/crossword_adoption.h"
#include "reduced/ready_made.h"
#include "system/board_logic.h"
#include "system/reduced_load.h"
#include "system/system_file.h"

namespace kvt::testing {
namespace {

class AdoptedSystemTest : public BoardTest {
 protected:
  // "bottega" open as F3 leaves it: nine numbers reduced with guarantee 4,
  // saved with its columns and a participants' card, the board showing the
  // represented columns and the reduction ratio of its development.
  void OpenSavedSystem() {
    SetPrediction({1, 2, 3, 4, 5, 6, 7, 8, 9});
    FillStore(30);
    s_.columns.PassedColumnCount = 126;
    s_.columns.FinalColumnCount = 30;
    s_.columns.RepresentedColumnCount = 126;
    s_.system.GuaranteeSetting = 4;
    s_.system.ReductionFactor = 2;
    s_.system.SaveColumnsWithSystem = 1;
    s_.system.CurrentSystemName = "bottega";
    ASSERT_TRUE(WriteSystemFile(s_));
    Write(File("kvt/bottega.par"), "\"Gianni Sei\",\"1\"\r\n");
    saved.clear();
    for (const auto& e : std::filesystem::directory_iterator(File("kvt"))) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("bottega.")) saved[name] = Read(e.path());
    }
    ASSERT_EQ(saved.size(), 3u);  // .sse, .cna, .par
    ASSERT_EQ(RefreshColumnCounterTexts(s_, 9).represented, " 126");
  }
  std::map<std::string, std::string> saved;
};

TEST_F(AdoptedSystemTest, EveryRouteThatTakesOtherColumnsLeavesTheSavedSystemAsItWas) {
  struct Route {
    const char* name;
    std::function<void()> take;
  };
  const Route routes[] = {
      {"ready-made reduced, \"Adatta al pronostico\"",
       [this] {
         PredictionStates window{};
         for (int n = 1; n <= 9; ++n) window[n] = 1;
         s_.system.SystemOriginTag = "N09F0";
         const std::string entry = "R5N09F0G35V01      3";
         const ReadyTable table = LoadReadyTable(s_, entry, "Ridotto", window);
         ASSERT_TRUE(table.Loaded());
         AdoptReadyTable(s_, table, entry, false, 1, window);
       }},
      {"personal reduced",
       [this] {
         std::filesystem::copy_file(std::filesystem::path(KVT_TEST_DATA) / "system/board/nove.rid",
                                    File("ridotti/nove.rid"), std::filesystem::copy_options::overwrite_existing);
         s_.reduced.ReducedKey = "nove.rid";
         ASSERT_EQ(LoadPersonalReducedSystem(s_), 1);
       }},
      {"crossword adopted",
       [this] {
         s_.crossword.CrosswordName = "schema";
         FillStore(12, 3);
         CrosswordFinishInput in;
         for (int n = 1; n <= 9; ++n) in.played[static_cast<std::size_t>(n)] = 1;
         FinishCrosswordDevelopment(s_, in, CrosswordBoardEffects{});
       }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    OpenSavedSystem();
    const int captions = board_.captionUpdates;
    const int refreshes = board_.predictionRefreshes;
    route.take();
    EXPECT_NE(s_.system.CurrentSystemName, "bottega");
    EXPECT_GT(board_.captionUpdates, captions);
    // The board, redrawn, counts the columns taken and nothing of before.
    EXPECT_GT(board_.predictionRefreshes, refreshes);
    ASSERT_GT(s_.columns.StoredColumnCount, 0);
    EXPECT_NE(s_.columns.StoredColumnCount, 30);
    EXPECT_EQ(s_.columns.FinalColumnCount, s_.columns.StoredColumnCount);
    const ColumnCounterTexts shown = RefreshColumnCounterTexts(s_, 9);
    EXPECT_EQ(shown.finalCount, Str(s_.columns.StoredColumnCount));
    EXPECT_EQ(shown.represented, " 0");
    EXPECT_EQ(shown.ratio, "0");
    // "Salva": the system goes to files of its own name.
    ASSERT_TRUE(WriteSystemFile(s_));
    EXPECT_TRUE(std::filesystem::exists(File("kvt/" + s_.system.CurrentSystemName + ".sse")));
    for (const auto& [name, bytes] : saved) EXPECT_EQ(Read(File("kvt/" + name)), bytes) << name;
  }
}

// A personal table that fits the board but cannot be read whole is refused:
// the saved system stays the one in memory, columns and name.
TEST_F(AdoptedSystemTest, ADamagedPersonalTableLeavesTheSavedSystemAsItWas) {
  OpenSavedSystem();
  Write(File("ridotti/rotto.rid"), " 2000 \r\n 9 \r\n 0 \r\n 3 \r\n*\r\n 1  2  3  4  5 \r\n");
  s_.reduced.ReducedKey = "rotto.rid";
  EXPECT_EQ(LoadPersonalReducedSystem(s_), 0);
  EXPECT_EQ(s_.columns.StoredColumnCount, 30);
  EXPECT_EQ(s_.columns.RepresentedColumnCount, 126);
  EXPECT_EQ(s_.system.CurrentSystemName, "bottega");
  EXPECT_EQ(s_.system.SystemModified, 0);
  ASSERT_TRUE(WriteSystemFile(s_));
  for (const auto& [name, bytes] : saved) EXPECT_EQ(Read(File("kvt/" + name)), bytes) << name;
}

}  // namespace
}  // namespace kvt::testing
