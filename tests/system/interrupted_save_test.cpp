// Saves killed at random moments: after each kill the next start-up finishes
// or drops what was left, and the files hold the old set or the new set,
// never a mix, with no temporary file left behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "archive/archive_editor.h"
#include "archive/archive_files.h"
#include "analysis/column_viewer.h"
#include "archive/archive_system.h"
#include "system/system_file.h"
#include "system/system_transfer.h"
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

  // Runs `save` with the disk full after every `step`-th byte up to `total`,
  // and just where each new file of the set ends (the moment between two
  // files): a save that fails says so and leaves the old set; one that
  // succeeds leaves the new set (and the old one is put back for the next
  // limit).
  void FillTheDiskAtEveryStep(const std::function<bool()>& save, const std::vector<std::string>& rels,
                              long long total, long long step) {
    const auto oldContents = Contents(rels);
    const FileSet oldSet = ReadSet(rels);
    const std::vector<std::string> expectedFiles = AllFiles();
    ASSERT_TRUE(save());
    const FileSet newSet = ReadSet(rels);
    ASSERT_NE(newSet, oldSet);
    std::vector<long long> limits;
    for (long long limit = 0; limit <= total; limit += step) limits.push_back(limit);
    for (const auto& [rel, bytes] : Contents(rels)) {
      limits.push_back(static_cast<long long>(bytes.size()));
      limits.push_back(static_cast<long long>(bytes.size()) + 1);
    }
    int failures = 0;
    for (long long limit : limits) {
      WriteContents(oldContents);
      bool saved = false;
      {
        ScopedHook full(SimulateDiskFullAfter, limit);
        saved = save();
      }
      const FileSet now = ReadSet(rels);
      if (saved) {
        EXPECT_EQ(now, newSet) << "limit " << limit;
      } else {
        ++failures;
        EXPECT_EQ(now, oldSet) << "limit " << limit << " left a mixed set";
      }
      EXPECT_EQ(AllFiles(), expectedFiles) << "limit " << limit << " left a file behind";
    }
    EXPECT_GT(failures, 0);
  }

  std::vector<ColumnNumbers> SomeColumns(int count, unsigned seed) const {
    std::vector<ColumnNumbers> out;
    std::mt19937 rng(seed);
    for (int c = 0; c < count; ++c) {
      ColumnNumbers col{};
      int a = 1 + static_cast<int>(rng() % 11);
      for (auto& n : col) {
        n = static_cast<std::uint8_t>(a);
        a += 1 + static_cast<int>(rng() % 10);
      }
      out.push_back(col);
    }
    return out;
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
        (void)WriteSystemFile(s_);  // killed anywhere: the files are what is checked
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

// A system imported from another volume over a saved one of the same name.
class InterruptedImportTest : public InterruptedSaveTest {
 protected:
  void SetUp() override {
    InterruptedSaveTest::SetUp();
    volume_ = volumeFolder_.path();
    s_.columns.StoreCapacity = 30000;
    s_.system.SaveColumnsWithSystem = 1;
    s_.system.SystemTitle = "Vecchio";
    FillStore(29000, 1);
    EXPECT_TRUE(WriteSystemFile(s_));
    std::filesystem::copy_file(File("kvt/prova.sse"), volume_ / "prova.sse");
    std::filesystem::copy_file(File("kvt/prova.cna"), volume_ / "prova.cna");
    s_.system.SystemTitle = "Nuovo";
    FillStore(30000, 2);
    s_.columns.ColumnsToSave = -1;
    EXPECT_TRUE(WriteSystemFile(s_));
    // The program folder holds the old pair; the volume the new one.
    for (const char* ext : {".sse", ".cna"}) {
      const std::string other = Read(volume_ / (std::string("prova") + ext));
      Write(volume_ / (std::string("prova") + ext), Read(File(std::string("kvt/prova") + ext)));
      Write(File(std::string("kvt/prova") + ext), other);
    }
  }
  bool Import(const std::string& name = "prova") {
    return TransferFiles(home_, volume_, false, {kTransferSystemKind, name}) == TransferOutcome::Copied;
  }
  TempHome volumeFolder_;
  fs::path volume_;
  const std::vector<std::string> rels_ = {"kvt/prova.sse", "kvt/prova.cna"};
};

TEST_F(InterruptedImportTest, AnImportKilledOrOutOfDiskLeavesTheOldOrTheNewPair) {
  const auto oldPair = Contents(rels_);
  KillSavesAtRandom([&] { Import(); }, rels_, 50);
  WriteContents(oldPair);
  const long long total = static_cast<long long>(fs::file_size(volume_ / "prova.sse") + fs::file_size(volume_ / "prova.cna"));
  FillTheDiskAtEveryStep([&] { return Import(); }, rels_, total, 997);
}

// The copy the other way, to a folder outside the program folder (a medium),
// killed at random: its temporaries and the set's journal lie where no
// start-up looks, so the record of the program folder names them, and after
// the next start's clean-up the medium holds the old pair or the new one and
// nothing else, and no record is left.
TEST_F(InterruptedImportTest, AnExportToAMediumKilledLeavesNothingThereAfterTheNextStart) {
  ScopedHook folder(SetProgramFolder, home_);
  const std::vector<std::string> names = {"prova.cna", "prova.sse"};
  auto onMedium = [&] {
    std::map<std::string, std::string> c;
    for (const auto& e : fs::directory_iterator(volume_)) c[e.path().filename().string()] = Read(e.path());
    return c;
  };
  const auto oldMedium = onMedium();
  auto putBack = [&] {
    for (const auto& [name, bytes] : oldMedium) Write(volume_ / name, bytes);
  };
  auto exportPair = [&] { return TransferFiles(home_, volume_, true, {kTransferSystemKind, "prova"}) == TransferOutcome::Copied; };
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(exportPair());
  const long long micros =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const auto newMedium = onMedium();
  ASSERT_NE(newMedium, oldMedium);
  std::mt19937 rng(4321);
  int leftBeforeCleanUp = 0;
  for (int k = 0; k < 30; ++k) {
    putBack();
    const long long delay = static_cast<long long>(rng() % static_cast<unsigned>(micros * 6 / 5 + 1));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      (void)exportPair();
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    leftBeforeCleanUp += onMedium().size() > names.size();
    CleanUpInterruptedSaves(home_);
    const auto now = onMedium();
    ASSERT_TRUE(now == oldMedium || now == newMedium) << "kill " << k << " after " << delay << " us left a mixed pair or a temporary";
    for (const auto& e : fs::directory_iterator(home_))
      EXPECT_FALSE(e.path().filename().string().starts_with(".kvt-")) << e.path();
  }
  RecordProperty("kills_that_left_temporaries", leftBeforeCleanUp);
}

TEST_F(InterruptedImportTest, ASystemWithoutColumnsLeavesNoStrangersColumnsAndAFailedCopyChangesNothing) {
  const auto oldPair = Contents(rels_);
  // The volume's columns file cannot be read: nothing is copied.
  fs::remove(volume_ / "prova.cna");
  fs::create_directory(volume_ / "prova.cna");
  EXPECT_EQ(TransferFiles(home_, volume_, false, {kTransferSystemKind, "prova"}), TransferOutcome::CopyFailed);
  EXPECT_EQ(Contents(rels_), oldPair);
  // A system saved without columns replaces the pair with its file alone.
  fs::remove(volume_ / "prova.cna");
  ASSERT_TRUE(Import());
  EXPECT_EQ(Read(File("kvt/prova.sse")), Read(volume_ / "prova.sse"));
  EXPECT_FALSE(fs::exists(File("kvt/prova.cna")));
  EXPECT_EQ(AllFiles(), (std::vector<std::string>{"kvt/prova.sse"}));
}

TEST_F(InterruptedSaveTest, AColumnarSystemSaveKilledOrOutOfDiskLeavesTheOldOrTheNewPair) {
  const std::vector<std::string> rels = {"kvt/colonnare.sse", "kvt/colonnare.cna"};
  const ViewerPredictionValues prediction{};
  ASSERT_TRUE(SaveColumnarSystem(s_, "colonnare", SomeColumns(29000, 1), prediction, true));
  const auto oldPair = Contents(rels);
  const std::vector<ColumnNumbers> columns = SomeColumns(30000, 2);
  // Killed anywhere: the files are what is checked.
  KillSavesAtRandom([&] { (void)SaveColumnarSystem(s_, "colonnare", columns, prediction, true); }, rels, 50);
  WriteContents(oldPair);
  bool diskFull = false;
  FillTheDiskAtEveryStep(
      [&] {
        const bool saved = SaveColumnarSystem(s_, "colonnare", columns, prediction, true, &diskFull);
        EXPECT_EQ(diskFull, !saved);
        return saved;
      },
      rels, static_cast<long long>(columns.size()) * 17 + 400, 997);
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

TEST_F(InterruptedSaveTest, AJournalNamingAFileOutsideTheProgramFolderRenamesNothing) {
  TempHome outsideFolder;
  const fs::path outside = outsideFolder.path();
  Write(outside / "outside_target.txt", "user file");
  fs::create_directory_symlink(outside, File("kvt/fuori"));
  const fs::path kvt = File("kvt");
  const std::string absolute = (outside / "outside_target.txt").string();
  const std::string up = (outside / "outside_target.txt").lexically_relative(kvt).generic_string();
  for (const std::string& target : {up, absolute, std::string("fuori/outside_target.txt"),
                                    std::string("../../outside_target.txt")}) {
    SCOPED_TRACE(target);
    Write(kvt / "a.cna", "old a");
    Write(kvt / ".a.cna.kvt-tmp-999999999-1", "new a");
    Write(kvt / ".outside_target.txt.kvt-tmp-999999999-2", "planted");
    Write(outside / ".outside_target.txt.kvt-tmp-999999999-2", "planted");
    Write(kvt / ".kvt-set-999999999-3", "kvt-set 1\na.cna\t.a.cna.kvt-tmp-999999999-1\n" + target +
                                            "\t.outside_target.txt.kvt-tmp-999999999-2\nend\n");
    Write(kvt / ".kvt-set-999999999-4", "kvt-set 1\na.cna\t.a.cna.kvt-tmp-999999999-1\n" + target + "\t-\nend\n");
    const CleanupCount c = CleanUpInterruptedSaves(home_);
    EXPECT_EQ(c.setsFinished, 0);
    EXPECT_EQ(Read(outside / "outside_target.txt"), "user file");
    EXPECT_EQ(Read(kvt / "a.cna"), "old a");
    EXPECT_FALSE(fs::exists(kvt / ".kvt-set-999999999-3"));
    EXPECT_FALSE(fs::exists(kvt / ".kvt-set-999999999-4"));
    fs::remove(outside / ".outside_target.txt.kvt-tmp-999999999-2");
  }
}

TEST_F(InterruptedSaveTest, AJournalWhoseTemporaryIsNoPlainFileRenamesNothing) {
  TempHome outsideFolder;
  const fs::path outside = outsideFolder.path();
  Write(outside / "outside.txt", "outside file");
  const fs::path kvt = File("kvt");
  const std::string temp = ".crash.sse.kvt-tmp-999999-1";
  // A link to a file outside, a link to a folder, a folder: none is a
  // temporary the program wrote.
  const std::vector<std::pair<const char*, std::function<void()>>> plants = {
      {"link to an outside file", [&] { fs::create_symlink(outside / "outside.txt", kvt / temp); }},
      {"link to a folder", [&] { fs::create_directory_symlink(outside, kvt / temp); }},
      {"folder", [&] { fs::create_directory(kvt / temp); }},
  };
  for (const auto& [what, plant] : plants) {
    SCOPED_TRACE(what);
    Write(kvt / "crash.sse", "old system");
    Write(kvt / "crash.cna", "old columns");
    Write(kvt / ".crash.cna.kvt-tmp-999999-2", "new columns");
    plant();
    Write(kvt / ".kvt-set-999999-3",
          "kvt-set 1\ncrash.cna\t.crash.cna.kvt-tmp-999999-2\ncrash.sse\t" + temp + "\nend\n");
    const CleanupCount c = CleanUpInterruptedSaves(home_);
    EXPECT_EQ(c.setsFinished, 0);
    EXPECT_FALSE(fs::is_symlink(kvt / "crash.sse"));
    EXPECT_EQ(Read(kvt / "crash.sse"), "old system");
    EXPECT_EQ(Read(kvt / "crash.cna"), "old columns");  // the set is dropped whole
    EXPECT_EQ(Read(outside / "outside.txt"), "outside file");
    EXPECT_FALSE(fs::exists(kvt / ".kvt-set-999999-3"));
    std::error_code ec;
    fs::remove_all(kvt / temp, ec);
    fs::remove(kvt / temp, ec);
  }
}


// Names in `folder` that begin with `prefix`.
std::vector<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every name in `folder` with what stands there: a file's bytes, "<cartella>"
// or "-> " and where a link leads.
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_symlink()) {
      out[name] = "-> " + fs::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      out[name] = "<cartella>";
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      out[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return out;
}

// A writer of a file outside the program folder (the printed PDF, its parts)
// killed while its temporaries lie beside the chosen file, where no start-up
// looks: the record it keeps in the program folder names them, and the next
// start removes those that are still the program's plain files, and nothing
// else: not a name the record took back, not a file of a similar name it
// never named, not a link (nor what it leads to), not a folder.
TEST_F(InterruptedSaveTest, AWriterKilledBesideAFileOutsideLeavesNothingThereAfterTheNextStart) {
  TempHome chosenFolder;
  const fs::path chosen = chosenFolder.path(), pdf = chosen / "stampa.pdf";
  Write(pdf, "%PDF-1.4 vecchia stampa");
  Write(chosen / "lettera.txt", "dell'utente");
  ScopedHook folder(SetProgramFolder, home_);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Eight made and written, the last given up (as a part dropped); its
    // name told, the writer waits to be killed.
    fs::path last;
    for (int k = 0; k < 8; ++k) {
      last = TemporaryPathBeside(pdf);
      if (last.empty()) ::_exit(1);
      Write(last, "%PDF-1.4 parte " + std::to_string(k));
    }
    if (RemoveTemporary(last) != ProgramFileStatus::Ok) ::_exit(1);
    const std::string told = last.string() + "\n";
    if (::write(ready[1], told.data(), told.size()) != static_cast<ssize_t>(told.size())) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  std::string told;
  for (char c = 0; !told.ends_with('\n') && ::read(ready[0], &c, 1) == 1;) told += c;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ASSERT_TRUE(told.ends_with('\n'));
  const fs::path givenUp = told.substr(0, told.size() - 1);
  const std::string pid = std::to_string(child);
  const std::vector<std::string> temps = NamesStartingWith(chosen, ".stampa.pdf.kvt-tmp-" + pid + "-");
  ASSERT_EQ(temps.size(), 7u);
  EXPECT_EQ(NamesStartingWith(home_, ".kvt-out-" + pid + "-").size(), 1u);

  // A file now at the name given up, files of similar names never noted
  // (one of the killed writer's own pid), a noted name turned into a link to
  // the user's letter, another into a folder.
  Write(givenUp, "di un altro");
  Write(chosen / (".stampa.pdf.kvt-tmp-" + pid + "-12345"), "simile");
  Write(chosen / ".stampa.pdf.kvt-tmp-999999999-1", "simile");
  Write(chosen / ("stampa.pdf.kvt-tmp-" + pid + "-1"), "simile");
  fs::remove(chosen / temps[0]);
  fs::create_symlink(chosen / "lettera.txt", chosen / temps[0]);
  fs::remove(chosen / temps[1]);
  fs::create_directory(chosen / temps[1]);
  Write(chosen / temps[1] / "dentro.txt", "dentro");
  std::map<std::string, std::string> expected = Entries(chosen);
  for (std::size_t k = 2; k < temps.size(); ++k) expected.erase(temps[k]);

  const CleanupCount cleaned = CleanUpInterruptedSaves(home_);
  EXPECT_EQ(cleaned.temporariesRemoved, 5);
  EXPECT_EQ(Entries(chosen), expected);
  EXPECT_EQ(Read(chosen / temps[1] / "dentro.txt"), "dentro");
  EXPECT_TRUE(NamesStartingWith(home_, ".kvt-out-").empty());
}

// Records the program did not write as it does: nothing they name is
// removed but a plain file under a temporary or journal name of the process
// that kept the record, absolute, with no "." or ".." on the way; a record
// of a process still running is left with what it names.
TEST_F(InterruptedSaveTest, ARecordNamesOnlyItsOwnProcesssTemporaries) {
  TempHome chosenFolder;
  const fs::path chosen = chosenFolder.path();
  const std::string mine = ".stampa.pdf.kvt-tmp-999999999-1";
  const std::string noted = (chosen / mine).string();
  Write(chosen / mine, "parte");
  Write(chosen / "stampa.pdf", "%PDF-1.4 dell'utente");
  Write(chosen / ".stampa.pdf.kvt-tmp-999999998-1", "d'un altro processo");
  Write(chosen / ".kvt-set-999999999-2", "un diario");
  const std::string running = ".stampa.pdf.kvt-tmp-" + std::to_string(::getppid()) + "-1";
  Write(chosen / running, "in corso");
  const std::string head = "kvt-out 1\n";
  const std::vector<std::pair<const char*, std::string>> records = {
      {"the user's file", head + "+" + (chosen / "stampa.pdf").string() + "\n"},
      {"another process's temporary", head + "+" + (chosen / ".stampa.pdf.kvt-tmp-999999998-1").string() + "\n"},
      {"a relative name", head + "+" + mine + "\n"},
      {"a name with ..", head + "+" + (chosen / ".." / chosen.filename() / mine).string() + "\n"},
      {"a name taken back", head + "+" + noted + "\n-" + noted + "\n"},
      {"noted again on a line cut short", head + "+" + noted + "\n-" + noted + "\n+" + noted},
      {"no header", "+" + noted + "\n"},
  };
  const std::map<std::string, std::string> before = Entries(chosen);
  for (const auto& [what, bytes] : records) {
    SCOPED_TRACE(what);
    Write(home_ / ".kvt-out-999999999-5", bytes);
    EXPECT_EQ(CleanUpInterruptedSaves(home_).temporariesRemoved, 0);
    EXPECT_EQ(Entries(chosen), before);
    EXPECT_FALSE(fs::exists(home_ / ".kvt-out-999999999-5"));
  }

  // Of a copy still running: left, record and all.
  const std::string record = ".kvt-out-" + std::to_string(::getppid()) + "-5";
  Write(home_ / record, head + "+" + (chosen / running).string() + "\n");
  EXPECT_EQ(CleanUpInterruptedSaves(home_).temporariesRemoved, 0);
  EXPECT_EQ(Entries(chosen), before);
  EXPECT_TRUE(fs::exists(home_ / record));

  // Whole and of its own process: the temporary goes.
  Write(home_ / ".kvt-out-999999999-5", head + "+" + noted + "\n");
  EXPECT_EQ(CleanUpInterruptedSaves(home_).temporariesRemoved, 1);
  EXPECT_FALSE(fs::exists(chosen / mine));

  // A whole journal of its own process beside the files it names: its set
  // is finished there (the temporaries renamed over their targets, the
  // removal made), then the journal goes.
  Write(chosen / "a.sse", "vecchio a");
  Write(chosen / "b.cna", "vecchio b");
  Write(chosen / ".a.sse.kvt-tmp-999999999-7", "nuovo a");
  Write(chosen / ".kvt-set-999999999-8",
        "kvt-set 1\na.sse\t.a.sse.kvt-tmp-999999999-7\nb.cna\t-\nend\n");
  Write(home_ / ".kvt-out-999999999-5", head + "+" + (chosen / ".a.sse.kvt-tmp-999999999-7").string() + "\n+" +
                                            (chosen / ".kvt-set-999999999-8").string() + "\n");
  EXPECT_EQ(CleanUpInterruptedSaves(home_).setsFinished, 1);
  EXPECT_EQ(Read(chosen / "a.sse"), "nuovo a");
  EXPECT_FALSE(fs::exists(chosen / "b.cna"));
  EXPECT_FALSE(fs::exists(chosen / ".a.sse.kvt-tmp-999999999-7"));
  EXPECT_FALSE(fs::exists(chosen / ".kvt-set-999999999-8"));

  // A journal of its own process: finished when it reads as one (this one
  // does not, and nothing is renamed), then removed like a temporary.
  Write(home_ / ".kvt-out-999999999-5", head + "+" + (chosen / ".kvt-set-999999999-2").string() + "\n");
  const CleanupCount journal = CleanUpInterruptedSaves(home_);
  EXPECT_EQ(journal.setsFinished, 0);
  EXPECT_FALSE(fs::exists(chosen / ".kvt-set-999999999-2"));
  EXPECT_EQ(Read(chosen / "stampa.pdf"), "%PDF-1.4 dell'utente");
}

}  // namespace
}  // namespace kvt::testing
