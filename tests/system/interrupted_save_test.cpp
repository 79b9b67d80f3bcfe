// Saves killed at random moments: after each kill the next start-up finishes
// or drops what was left, and the files hold the old set or the new set,
// never a mix, with no temporary file left behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "archive/archive_editor.h"
#include "archive/archive_files.h"
#include "archive/archive_system.h"
#include "system/system_file.h"
#include "system_fixture.h"

namespace kvt::testing {
namespace {

namespace fs = std::filesystem;
// Each file by name with its size and a digest of its bytes (short enough to
// print when a test fails).
using FileSet = std::map<std::string, std::string>;

class InterruptedSaveTest : public SystemTest {
 protected:
  FileSet ReadSet(const std::vector<std::string>& rels) const {
    FileSet set;
    for (const auto& r : rels) {
      if (!fs::exists(File(r))) {
        set[r] = "<missing>";
        continue;
      }
      const std::string bytes = Read(File(r));
      set[r] = std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
    }
    return set;
  }
  std::map<std::string, std::string> Contents(const std::vector<std::string>& rels) const {
    std::map<std::string, std::string> c;
    for (const auto& r : rels) c[r] = Read(File(r));
    return c;
  }
  void WriteContents(const std::map<std::string, std::string>& c) const {
    for (const auto& [r, bytes] : c) Write(File(r), bytes);
  }
  // Every file under the program folder, by relative name.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(home_))
      if (e.is_regular_file()) names.push_back(e.path().lexically_relative(home_).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs `save` in a child killed after a random delay within about one
  // save's duration, `kills` times, each from the old set (the files as
  // they are now); after each, the start-up's clean-up, then the set must be
  // the old or the new one.
  void KillSavesAtRandom(const std::function<void()>& save, const std::vector<std::string>& rels, int kills) {
    const auto oldContents = Contents(rels);
    const FileSet oldSet = ReadSet(rels);
    const std::vector<std::string> expectedFiles = AllFiles();
    const auto t0 = std::chrono::steady_clock::now();
    save();
    const auto saveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    const FileSet newSet = ReadSet(rels);
    ASSERT_NE(newSet, oldSet);
    std::mt19937 rng(12345);
    int olds = 0, news = 0;
    for (int k = 0; k < kills; ++k) {
      WriteContents(oldContents);
      const long long delay = static_cast<long long>(rng() % static_cast<unsigned>(saveMicros * 6 / 5 + 1));
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        save();
        ::_exit(0);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delay));
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);

      CleanUpInterruptedSaves(home_);
      const FileSet now = ReadSet(rels);
      const bool isOld = now == oldSet, isNew = now == newSet;
      ASSERT_TRUE(isOld || isNew) << "kill " << k << " after " << delay << " us left a mixed set";
      olds += isOld;
      news += isNew;
      EXPECT_EQ(AllFiles(), expectedFiles) << "kill " << k << " left a file behind";
    }
    RecordProperty("old_sets", olds);
    RecordProperty("new_sets", news);
  }
};

TEST_F(InterruptedSaveTest, ASystemSaveKilledLeavesTheOldOrTheNewPair) {
  const std::vector<std::string> rels = {"kvt/prova.sse", "kvt/prova.cna"};
  s_.columns.StoreCapacity = 30000;
  s_.system.SaveColumnsWithSystem = 1;
  s_.system.SystemTitle = "Vecchio";
  FillStore(29000, 1);
  ASSERT_TRUE(WriteSystemFile(s_));

  s_.system.SystemTitle = "Nuovo";
  FillStore(30000, 2);
  KillSavesAtRandom(
      [&] {
        s_.columns.ColumnsToSave = -1;
        WriteSystemFile(s_);
      },
      rels, 50);
}

TEST_F(InterruptedSaveTest, AnArchiveSaveKilledLeavesTheOldOrTheNewArchives) {
  std::filesystem::create_directories(File("zemo"));
  const std::vector<std::string> rels = {"zemo/archivio.cnn", "zemo/archivio.cna", "zemo/arch2030.cna",
                                         "kvt/archivio.cna", "kvt/archivio.sse"};
  s_.archive.ArchiveChoice = 2;
  EditorArchive a;
  std::mt19937 rng(3);
  auto addRow = [&](int i) {
    EditorRow r;
    r.date = "01-01-" + std::to_string(2000 + i % 20);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d", 1 + i % 10, 12 + i % 10, 23 + i % 10,
                  34 + i % 10, 45 + i % 10);
    r.numbers = buf;
    a.rows.push_back(r);
  };
  for (int i = 0; i < 20000; ++i) addRow(i);
  ASSERT_EQ(SaveArchive(s_, a), SaveArchiveResult::Saved);
  addRow(20000);
  KillSavesAtRandom([&] { SaveArchive(s_, a); }, rels, 50);
}

TEST_F(InterruptedSaveTest, APairThatDisagreesIsReportedAsDamaged) {
  s_.columns.StoreCapacity = 300;
  s_.system.SaveColumnsWithSystem = 1;
  FillStore(200, 1);
  ASSERT_TRUE(WriteSystemFile(s_));
  const std::string sse = Read(File("kvt/prova.sse"));
  FillStore(250, 2);
  ASSERT_TRUE(WriteSystemFile(s_));
  Write(File("kvt/prova.sse"), sse);  // the new columns beside the old system

  hooks_.messages.clear();
  ProgramState t;
  t.home = home_;
  t.hooks = &hooks_;
  t.columns.StoreCapacity = 300;
  FillStartupSystemTables(t);
  t.system.CurrentSystemName = "prova";
  ReadSystemFile(t);
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_NE(hooks_.messages[0].lines[0].find("manomesso"), std::string::npos);
  EXPECT_EQ(t.columns.StoredColumnCount, 0);
}

TEST_F(InterruptedSaveTest, TemporariesOfRunningCopiesAndUserFilesStay) {
  const fs::path kvt = File("kvt");
  Write(kvt / ".prova.cna.kvt-tmp-999999999-1", "stale");    // no such process
  Write(kvt / (".prova.cna.kvt-tmp-" + std::to_string(::getppid()) + "-1"), "running");
  Write(kvt / ".prova.cna.kvt-tmp-x-1", "user");
  Write(kvt / "prova.cna.kvt-tmp-999999999-1", "user");
  Write(kvt / "note.txt", "user");
  const CleanupCount c = CleanUpInterruptedSaves(home_);
  EXPECT_EQ(c.temporariesRemoved, 1);
  EXPECT_EQ(AllFiles().size(), 4u);
  EXPECT_FALSE(fs::exists(kvt / ".prova.cna.kvt-tmp-999999999-1"));
}

TEST_F(InterruptedSaveTest, AJournalLeftByACrashIsFinished) {
  // The second file was already renamed; the first still waits.
  const fs::path kvt = File("kvt");
  Write(kvt / "a.cna", "old a");
  Write(kvt / "b.sse", "new b");
  Write(kvt / ".a.cna.kvt-tmp-999999999-4", "new a");
  Write(kvt / ".kvt-set-999999999-6", "kvt-set 1\na.cna\t.a.cna.kvt-tmp-999999999-4\n"
                                       "b.sse\t.b.sse.kvt-tmp-999999999-5\nend\n");
  const CleanupCount c = CleanUpInterruptedSaves(home_);
  EXPECT_EQ(c.setsFinished, 1);
  EXPECT_EQ(Read(kvt / "a.cna"), "new a");
  EXPECT_EQ(Read(kvt / "b.sse"), "new b");
  EXPECT_EQ(AllFiles(), (std::vector<std::string>{"kvt/a.cna", "kvt/b.sse"}));

  // A journal cut short was never committed: the old files stay.
  Write(kvt / ".a.cna.kvt-tmp-999999999-7", "newer a");
  Write(kvt / ".kvt-set-999999999-8", "kvt-set 1\na.cna\t.a.cna.kvt-tmp-999999999-7\n");
  CleanUpInterruptedSaves(home_);
  EXPECT_EQ(Read(kvt / "a.cna"), "new a");
  EXPECT_EQ(AllFiles().size(), 2u);
}

}  // namespace
}  // namespace kvt::testing
