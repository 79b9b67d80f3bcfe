/*
 * Checks how the columns of a system travel between the in-memory store and the files
 * kvt\prova.cna and kvt\kvt.kvt. The tests set counters and files by hand, run one save, load,
 * clear or copy on the shared state s_, then compare file bytes, counters and the calls recorded
 * in hooks_. When the total exceeds the stored count, the surplus lies in kvt.kvt and comes first
 * in the columns file. On a load the lines that do not fit the store capacity go back to kvt.kvt.
 * Failed and cancelled saves must leave the old file and the unsaved columns intact, while a
 * refused load empties the store.
 */
#include "system/columns_file.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "system_fixture.h"
#include "core/scoped_hook.h"
#include "system/current_system.h"

namespace kvt::testing {
namespace {

class ColumnsFileTest : public SystemTest {
 protected:
  // A save that did not happen: kvt\prova.cna as it was, the `stored`
  // columns still in the store and still unsaved, the window let go, no
  // temporary file left.
  void ExpectNothingSaved(Long stored) {
    // The caller must have written this exact text to prova.cna and set SystemModified to 1 before
    // the save, as both are compared with fixed values.
    EXPECT_EQ(Read(File("kvt/prova.cna")), "old file\r\n");
    EXPECT_EQ(s_.columns.StoredColumnCount, stored);
    EXPECT_EQ(s_.columns.ColumnsToSave, -1);
    EXPECT_EQ(s_.columns.UnsavedColumns, -1);
    EXPECT_EQ(s_.system.SystemModified, 1);
    // The last column is the one looked at, so a store cut short or cleared shows here even when
    // the counter above still reads right.
    EXPECT_NE(s_.columns.ColumnsStore(stored, 1), 0);
    // The two totals are compared rather than a fixed number, so the check also holds after
    // several saves within one test.
    EXPECT_EQ(hooks_.locks, hooks_.unlocks);
    EXPECT_EQ(s_.columns.ProgressFormBusy, 0);
    for (const auto& e : std::filesystem::directory_iterator(File("kvt")))
      EXPECT_EQ(e.path().filename().string().find(".kvt-tmp"), std::string::npos);
  }
};

// Puts a blank on both sides of a number whatever its width, so two-digit numbers take four
// characters: 1 5 12 33 41 gives 3+3+4+4+4 = 18, against 15 for a line written from the store.
std::string OverflowLine(int a, int b, int c, int d, int e) {
  std::string line;
  for (int n : {a, b, c, d, e}) line += " " + std::to_string(n) + " ";
  return line;
}

// `count` columns beyond the store as the engines leave them in kvt\kvt.kvt:
// 1 5 12 33 and 41..50 in turn.
std::string OverflowLines(int count) {
  // The fifth number stays between 41 and 50, which keeps each line at 18 characters, 20 bytes
  // with its line end. Tests that cut the file by size rely on this.
  std::string lines;
  for (int i = 0; i < count; ++i) lines += OverflowLine(1, 5, 12, 33, 41 + i % 10) + "\r\n";
  return lines;
}

// A one-digit number is written with a blank on each side, a two-digit one with a leading blank
// alone, so both fill three characters. The first column mixes the two widths: " 9 " is followed
// by " 10", which leaves two blanks between them.
TEST_F(ColumnsFileTest, StoreLinesAreFiveFieldsOfThreeCharacters) {
  FillStore(2);
  s_.columns.ColumnsStore.SetColumn(1, 7, 8, 9, 10, 55);
  s_.columns.ColumnsStore.SetColumn(2, 10, 20, 30, 40, 50);
  ASSERT_TRUE(SaveColumnsFile(s_));
  EXPECT_EQ(Read(File("kvt/prova.cna")), " 7  8  9  10 55\r\n 10 20 30 40 50\r\n");
  EXPECT_EQ(s_.columns.ColumnsToSave, 0);
  EXPECT_EQ(s_.columns.UnsavedColumns, 0);
  EXPECT_EQ(hooks_.locks, 1);
  EXPECT_EQ(hooks_.unlocks, 1);
  EXPECT_EQ(s_.columns.ProgressFormBusy, 0);
}

TEST_F(ColumnsFileTest, OverflowColumnsComeFirstAndSplitBackOnLoad) {
  // 250 columns beyond a store of 1,000: the engines left them in kvt.kvt.
  s_.columns.StoreCapacity = 1000;
  FillStore(1000);
  // Kept as a string because its length, 250 lines of 20 bytes, later marks where the store's
  // lines begin in the saved file.
  const std::string overflow = OverflowLines(250);
  Write(File("kvt/kvt.kvt"), overflow);
  // The total is set after the store is filled: 1250 less the 1000 stored leaves the 250 lines
  // that the save has to take from kvt.kvt.
  s_.columns.TotalColumnCount = 1250;
  ASSERT_TRUE(SaveColumnsFile(s_));
  const std::string saved = Read(File("kvt/prova.cna"));
  auto lines = Lines(saved);
  ASSERT_EQ(lines.size(), 1250u);
  EXPECT_EQ(lines[0], " 1  5  12  33  41 ");
  // The width tells where a line came from: 18 characters for one copied from the overflow file,
  // 15 for one formatted from the store.
  for (int i = 0; i < 250; ++i) EXPECT_EQ(lines[i].size(), 18u) << i;
  for (int i = 250; i < 1250; ++i) EXPECT_EQ(lines[i].size(), 15u) << i;

  // Load it back: the first 250 lines become the overflow file again.
  ColumnMatrix before = s_.columns.ColumnsStore;
  // With the overflow file gone and the stored count at 0, the 250 lines found after the load must
  // come from prova.cna.
  std::remove(File("kvt/kvt.kvt").c_str());
  s_.columns.StoredColumnCount = 0;
  ASSERT_TRUE(LoadColumnsFile(s_));
  EXPECT_EQ(s_.columns.StoredColumnCount, 1000);
  // Each overflow line is kept as its text with the leading blank removed.
  std::string reloaded;
  for (int i = 0; i < 250; ++i) reloaded += OverflowLine(1, 5, 12, 33, 41 + i % 10).substr(1) + "\r\n";
  EXPECT_EQ(Read(File("kvt/kvt.kvt")), reloaded);
  for (Long c = 1; c <= 1000; ++c)
    for (int k = 1; k <= 5; ++k) ASSERT_EQ(s_.columns.ColumnsStore(c, k), before(c, k));
  // ... and saving again copies those lines as they stand.
  s_.columns.ColumnsToSave = -1;
  ASSERT_TRUE(SaveColumnsFile(s_));
  // The overflow part is now 250 bytes shorter, one leading blank a line, 4750 instead of 5000.
  // The rest, from byte 5000 of the first save, must be identical.
  EXPECT_EQ(Read(File("kvt/prova.cna")), reloaded + saved.substr(overflow.size()));
}

TEST_F(ColumnsFileTest, OverflowLinesKeepTheirTextWithoutLeadingBlanks) {
  // Room for one column and a total of two send the first line of each file to the overflow and
  // the second to the store, so the line under test is the one kept as text.
  s_.columns.StoreCapacity = 1;
  struct Case {
    const char* name;
    std::string line;   // an overflow line of the columns file, without its end
    std::string kept;   // what the overflow file gets; empty: the line is refused
  } cases[] = {
      {"overflow form", " 1  5  12  33  41 ", "1  5  12  33  41 "},
      {"store form", " 1  5  12 33 41", "1  5  12 33 41"},
      {"several blanks and a tab", "  \t7 8 9 10 11", "7 8 9 10 11"},
      {"commas end the field", "1,5,12,33,41", ""},
      {"four numbers", " 1  5  12  33 ", ""},
      {"six numbers", " 1  5  12  33  41  42", ""},
      {"a number above 55", " 1  5  12  33  56 ", ""},
      {"a blank line", "", ""},
  };
  // An empty `kept` also serves as the mark of a refused line: the load must then return false,
  // leave both store and overflow file empty and give one message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.messages.clear();
    Write(File("kvt/prova.cna"), c.line + "\r\n 2  3  4  5  6\r\n");
    s_.columns.TotalColumnCount = 2;
    s_.columns.StoredColumnCount = 1;
    const bool loaded = LoadColumnsFile(s_);
    EXPECT_EQ(loaded, !c.kept.empty());
    EXPECT_EQ(Read(File("kvt/kvt.kvt")), c.kept.empty() ? "" : c.kept + "\r\n");
    EXPECT_EQ(s_.columns.StoredColumnCount, loaded ? 1 : 0);
    // 6 is the fifth number of the second line, which shows that the overflow line did not take
    // the store's first place.
    EXPECT_EQ(s_.columns.ColumnsStore(1, 5), loaded ? 6 : 0);
    EXPECT_EQ(hooks_.messages.size(), loaded ? 0u : 1u);
  }
}

TEST_F(ColumnsFileTest, LoadSendsWhatDoesNotFitToTheOverflowFile) {
  FillStore(1500);
  ASSERT_TRUE(SaveColumnsFile(s_));
  const auto lines = Lines(Read(File("kvt/prova.cna")));
  // Of 1500 lines, 1500 - 1000 = 500 no longer fit, though the file was saved without any
  // overflow.
  s_.columns.StoreCapacity = 1000;  // a smaller store than at the save
  ASSERT_TRUE(LoadColumnsFile(s_));
  EXPECT_EQ(s_.columns.StoredColumnCount, 1000);
  EXPECT_EQ(s_.columns.TotalColumnCount, 1500);
  auto overflow = Lines(Read(File("kvt/kvt.kvt")));
  ASSERT_EQ(overflow.size(), 500u);
  // The overflow holds the file's first 500 columns, in the engines' form.
  int a, b, c, d, e;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "%d %d %d %d %d", &a, &b, &c, &d, &e), 5);
  EXPECT_EQ(overflow[0], lines[0].substr(1));
  // Index 500 is the 501st line, the first one after the overflow part, so it must become column 1
  // of the store.
  ASSERT_EQ(std::sscanf(lines[500].c_str(), "%d %d %d %d %d", &a, &b, &c, &d, &e), 5);
  EXPECT_EQ(s_.columns.ColumnsStore(1, 1), a);
  EXPECT_EQ(s_.columns.ColumnsStore(1, 5), e);
  EXPECT_EQ(s_.system.DevelopmentDone, -1);
  EXPECT_EQ(hooks_.enableCommands, 1);
  EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(ColumnsFileTest, BadColumnsFilesLeaveAnEmptyStoreAndSaySo) {
  struct Case {
    const char* name;
    std::string file;  // empty name: no file at all
    bool present;
  } cases[] = {
      {"missing", "", false},
      {"short", " 1  2  3  4  5\r\n 1  2  3  4  6\r\n", true},
      {"number above 55", " 1  2  3  4  5\r\n 1  2  3  4  56\r\n 1  2  3  4  7\r\n", true},
      {"not a number", " 1  2  3  4  5\r\n 1  2  x  4  6\r\n 1  2  3  4  7\r\n", true},
      {"a repeated number", " 1  2  3  4  5\r\n 3  3  7  9 12\r\n 1  2  3  4  7\r\n", true},
      {"out of order", " 1  2  3  4  5\r\n12  3  7  9 20\r\n 1  2  3  4  7\r\n", true},
  };
  // The counters claim three columns, so the two-line file is short by one. In the four cases
  // after it a good line precedes the bad one, and a load that stopped there without clearing up
  // would leave a column behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.messages.clear();
    std::filesystem::remove(File("kvt/prova.cna"));
    if (c.present) Write(File("kvt/prova.cna"), c.file);
    // Old text is put in the overflow file so that finding it empty afterwards proves the load
    // emptied it, even when prova.cna does not exist.
    Write(File("kvt/kvt.kvt"), "old overflow\r\n");
    s_.columns.TotalColumnCount = 3;
    s_.columns.StoredColumnCount = 3;
    s_.columns.PassedColumnCount = 3;
    s_.columns.ColumnsToSave = -1;
    EXPECT_FALSE(LoadColumnsFile(s_));
    EXPECT_EQ(s_.columns.StoredColumnCount, 0);
    EXPECT_EQ(s_.columns.TotalColumnCount, 0);
    EXPECT_EQ(s_.columns.PassedColumnCount, 0);
    EXPECT_EQ(s_.columns.ColumnsToSave, 0);
    EXPECT_EQ(s_.columns.ColumnsStore(1, 1), 0);
    EXPECT_EQ(Read(File("kvt/kvt.kvt")), "");
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].lines[0], "Il sistema ( prova.cna ) Non esiste o e stato manomesso!");
    EXPECT_EQ(s_.columns.ProgressFormBusy, 0);
    if (c.present) {
      // A refused file stays on disk byte for byte: the load clears the memory and the overflow
      // file, not the user's columns file.
      EXPECT_EQ(Read(File("kvt/prova.cna")), c.file);
    }
  }
}

TEST_F(ColumnsFileTest, AnEmptySystemSavesAnEmptyFileAndLoadsNothing) {
  ASSERT_TRUE(SaveColumnsFile(s_));
  EXPECT_EQ(Read(File("kvt/prova.cna")), "");
  // A leftover overflow line must not survive the load of a system without columns, or it would
  // pass for one of its own.
  Write(File("kvt/kvt.kvt"), OverflowLine(1, 2, 3, 4, 5) + "\r\n");
  s_.columns.PassedColumnCount = 7;
  ASSERT_TRUE(LoadColumnsFile(s_));
  EXPECT_EQ(Read(File("kvt/kvt.kvt")), "");
  EXPECT_EQ(s_.columns.PassedColumnCount, 7);  // the file is there: counts kept
  EXPECT_EQ(hooks_.enableCommands, 0);

  // Without the file (a system saved without its columns) the counters go to
  // 0, quietly.
  std::filesystem::remove(File("kvt/prova.cna"));
  // The result is false as for a damaged file, but no message follows: in the test above, where
  // the counters claimed three columns, the same absence was reported.
  EXPECT_FALSE(LoadColumnsFile(s_));
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  EXPECT_TRUE(hooks_.messages.empty());
}

// "Annulla" is heard at every moment before the renames: at a step, among
// the overflow lines (before the first step of the stored columns), at the
// save's last look with its file whole and synced; the old file stays byte
// for byte and the user is told.
TEST_F(ColumnsFileTest, ACancelledSaveUpToItsRenamesKeepsTheOldFileAndTheColumns) {
  s_.columns.StoreCapacity = 4000;
  FillStore(3500);
  // These 2500 lines count only in the case whose total is 6000, that is 3500 + 2500. With a total
  // of 3500 nothing lies beyond the store.
  Write(File("kvt/kvt.kvt"), OverflowLines(2500));
  const struct {
    const char* when;
    bool withOverflow;
    std::function<bool(const ColumnsProgress&, int steps)> cancelsAt;
    int steps;  // the steps of stored columns seen
  } cases[] = {
      {"at the second step", false,
       [](const ColumnsProgress& p, int steps) { return p.kind == ColumnsProgress::Kind::Step && steps == 2; }, 2},
      {"at the last look, the file whole", false,
       [](const ColumnsProgress& p, int) { return p.kind == ColumnsProgress::Kind::Commit; }, 3},
      {"among the overflow lines", true,
       [](const ColumnsProgress& p, int) { return p.kind == ColumnsProgress::Kind::Begin; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    Write(File("kvt/prova.cna"), "old file\r\n");
    s_.columns.TotalColumnCount = c.withOverflow ? 6000 : 3500;
    s_.columns.StoredColumnCount = 3500;
    s_.columns.ColumnsToSave = -1;
    s_.columns.UnsavedColumns = -1;
    s_.system.SystemModified = 1;
    hooks_.messages.clear();
    int steps = 0;
    bool committed = false;
    ColumnsProgressFn progress = [&](const ColumnsProgress& p) {
      if (p.kind == ColumnsProgress::Kind::Step) ++steps;
      if (p.kind == ColumnsProgress::Kind::Commit) committed = true;
      // Clearing this flag is how a cancel reaches the running save. The test does not raise it
      // again between cases, so a save has to do so itself, or the second case would never get to
      // its third step.
      if (c.cancelsAt(p, steps)) s_.columns.LoadSaveContinue = 0;
    };
    EXPECT_FALSE(SaveColumnsFile(s_, progress));
    // A step comes after each 1000 stored columns, so 3500 give three. A cancel at the opening
    // report must stop the save before the first of them, hence 0 in the overflow case.
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(committed, c.steps == 3);
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].caption, "Salvataggio annullato:");
    EXPECT_EQ(hooks_.messages[0].lines[1], "Il sistema ( prova ) non è stato salvato:");
    EXPECT_EQ(hooks_.messages[0].lines[2], "i file sul disco sono rimasti come erano.");
    ExpectNothingSaved(3500);
  }
}

TEST_F(ColumnsFileTest, AFailedSaveKeepsTheOldFileAndTheColumns) {
  FillStore(4000);
  Write(File("kvt/prova.cna"), "old file\r\n");
  s_.system.SystemModified = 1;
  {
    // 4000 lines of 17 bytes need 68000 bytes, so a limit of 20000 stops the write after some 1176
    // lines, well inside the file. The inner block ends the limit before the checks.
    ScopedHook diskFull(SimulateDiskFullAfter, 20000LL);
    EXPECT_FALSE(SaveColumnsFile(s_));
  }
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Disco pieno:");
  EXPECT_EQ(hooks_.messages[0].lines[0], "Spazio sul disco esaurito elaborazione interrotta");
  ExpectNothingSaved(4000);
}

TEST_F(ColumnsFileTest, SaveProgressReportsTheLinesWritten) {
  s_.columns.StoreCapacity = 2500;
  FillStore(2500);
  Write(File("kvt/kvt.kvt"), OverflowLine(1, 2, 3, 4, 5) + "\r\n" + OverflowLine(1, 2, 3, 4, 6) + "\r\n");
  s_.columns.TotalColumnCount = 2502;
  std::vector<ColumnsProgress> seen;
  ASSERT_TRUE(SaveColumnsFile(s_, [&](const ColumnsProgress& p) { seen.push_back(p); }));
  // One opening report, two steps, the last look before the renames and the end. The final 500
  // columns do not fill a step and bring no report of their own.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].caption, "Carica sistema = prova.cna");
  EXPECT_EQ(seen[0].description, "Salvataggio sistema \nprova\n ATTENDI");
  EXPECT_EQ(seen[0].total, "2502");
  // The two overflow lines are written first and counted in: 2 + 1000, then 2 + 2000.
  EXPECT_EQ(seen[1].done, "1002");
  EXPECT_EQ(seen[2].done, "2002");
  EXPECT_EQ(seen[3].kind, ColumnsProgress::Kind::Commit);
  EXPECT_EQ(seen[4].kind, ColumnsProgress::Kind::End);
}

TEST_F(ColumnsFileTest, ClearingEmptiesTheColumnsButNotTheOverflowFile) {
  FillStore(10);
  s_.columns.FinalColumnCount = 4;
  s_.system.DevelopmentDone = -1;
  s_.conditions.ConditionsModified = 1;
  s_.system.SystemCostText = "10,00";
  s_.columns.NumberOccurrences[7] = 3;
  s_.columns.WinChartTexts(1, 1) = "x";
  s_.developmentStatistics.SumDistribution(0, 100) = 5;
  s_.system.SystemModified = 1;
  s_.system.Prediction[3] = 1;
  Write(File("kvt/kvt.kvt"), "keep\r\n");
  ClearDevelopedColumns(s_);
  // The second call meets a state that is already empty and must change nothing more, though it
  // disables the commands again, which makes the count of 2 below.
  ClearDevelopedColumns(s_);
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_EQ(s_.columns.TotalColumnCount, 0);
  EXPECT_EQ(s_.columns.FinalColumnCount, 0);
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  EXPECT_EQ(s_.columns.ColumnsToSave, 0);
  EXPECT_EQ(s_.columns.UnsavedColumns, 0);
  EXPECT_EQ(s_.columns.ColumnsStore(1, 1), 0);
  EXPECT_EQ(s_.columns.ColumnsStore.Capacity(), s_.columns.StoreCapacity);
  EXPECT_EQ(s_.system.DevelopmentDone, 0);
  EXPECT_EQ(s_.conditions.ConditionsModified, 0);
  EXPECT_EQ(s_.system.SystemCostText, "");
  EXPECT_EQ(s_.columns.NumberOccurrences[7], 0);
  EXPECT_EQ(s_.columns.WinChartTexts(1, 1), "");
  EXPECT_EQ(s_.developmentStatistics.SumDistribution(0, 100), 0);
  // The modified mark, the prediction and the overflow file belong to what clearing leaves alone;
  // a caller that wants the overflow gone has to empty it separately.
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_EQ(s_.system.Prediction[3], 1);
  EXPECT_EQ(Read(File("kvt/kvt.kvt")), "keep\r\n");
  EXPECT_EQ(hooks_.disableCommands, 2);
  EnableColumnCommands(s_);
  // With no columns left, the request to enable the commands must not reach the hook.
  EXPECT_EQ(hooks_.enableCommands, 0);
}

TEST_F(ColumnsFileTest, CopyOverflowReplacesOrRemovesTheColumnsFile) {
  Write(File("kvt/kvt.kvt"), "a\r\n");
  Write(File("kvt/prova.cna"), "b\r\n");
  EXPECT_EQ(CopyOverflowToColumnsFile(s_), WriteResult::Ok);
  EXPECT_EQ(Read(File("kvt/prova.cna")), "a\r\n");
  std::filesystem::remove(File("kvt/kvt.kvt"));
  // Without an overflow file the copy fails and also removes the columns file, so columns of an
  // earlier state cannot be taken for the current ones.
  EXPECT_EQ(CopyOverflowToColumnsFile(s_), WriteResult::Failed);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/prova.cna")));
  Write(File("kvt/kvt.kvt"), "a\r\n");
  EmptyOverflowFile(s_);
  EXPECT_EQ(Read(File("kvt/kvt.kvt")), "");
}

}  // namespace
}  // namespace kvt::testing
