#include "system/participant_cards.h"
#include "system/saved_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/file_verdicts.h"
#include "core/scoped_hook.h"

#include "core/text_file.h"
#include "reduced/personal/personal_reduced_file.h"
#include "system/columns_file.h"
#include "system/system_file.h"
#include "system/system_merge.h"
#include "system_fixture.h"

namespace kvt::testing {
namespace {

class SavedSystemsTest : public SystemTest {
 protected:
  // "uno" of 252 columns saved with its columns, "due" a copy of it, and
  // "rotto" a copy whose columns file lost its last 17 bytes.
  void SaveUnoWithCopies() {
    FillStore(252);
    s_.system.SaveColumnsWithSystem = 1;
    s_.system.CurrentSystemName = "uno";
    ASSERT_TRUE(WriteSystemFile(s_));
    CopySystem("uno", "due");
    CopySystem("uno", "rotto", true);
  }

  // A system file with the given header total and title line.
  void WriteHeader(const std::string& file, Long total, const std::string& title) {
    std::string header;
    for (int i = 1; i <= 20; ++i) header += NumberItem(i == 9 ? total : (i == 1 ? 7 : 0));
    std::string prediction;
    for (int n = 1; n <= 55; ++n) prediction += NumberItem(n % 3 == 0 ? 1 : 0);
    std::string extra;
    for (int n = 1; n <= 10; ++n) extra += NumberItem(0);
    Write(File("kvt/" + file), header + "\r\n" + prediction + "\r\n" + extra + "\r\n" + title + "\r\n 0 \r\n");
  }
};

TEST_F(SavedSystemsTest, ListsSystemFilesByLowerCaseNameWithTitlesAndTotals) {
  WriteHeader("beta.sse", 120, "Mio sistema");
  WriteHeader("Alfa.SSE", 15, "");
  WriteHeader("gamma.sse", 0, "  Caff\xE8  ");  // Windows-1252 text, blanks around it
  Write(File("kvt/vuoto.sse"), "");
  Write(File("kvt/corto.sse"), " 1  2  3 \r\n");
  Write(File("kvt/delta.cna"), " 1  2  3  4  5 \r\n");
  Write(File("kvt/note.txt"), "x");
  std::filesystem::create_directories(File("kvt/cartella.sse"));

  const std::vector<SavedSystem> list = ListSavedSystems(s_);
  ASSERT_EQ(list.size(), 5u);
  struct Row { const char* name; const char* title; Long total; };
  const Row expected[] = {
      {"alfa", "Sistema Sconosciuto", 15}, {"beta", "Mio sistema", 120}, {"corto", "Sistema Sconosciuto", 0},
      {"gamma", "Caffè", 0},               {"vuoto", "Sistema Sconosciuto", 0},
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(list[i].name, expected[i].name);
    EXPECT_EQ(list[i].title, expected[i].title);
    EXPECT_EQ(list[i].total, expected[i].total);
  }
  EXPECT_EQ(SavedSystemTotalText(120), " 120");
  EXPECT_EQ(SavedSystemTotalText(0), " 0");
}

TEST_F(SavedSystemsTest, ASavedSystemListsWhatWasSaved) {
  FillStore(37);
  s_.system.SystemTitle = "Sistema di prova";
  s_.system.CurrentSystemName = "salvato";
  ASSERT_TRUE(WriteSystemFile(s_));
  const std::string before = s_.system.SystemTitle;
  s_.system.SystemTitle = "in memoria";
  const std::vector<SavedSystem> list = ListSavedSystems(s_);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "salvato");
  EXPECT_EQ(list[0].title, before);
  EXPECT_EQ(list[0].total, 37);
  EXPECT_EQ(s_.system.SystemTitle, "in memoria");  // reading titles leaves the current one
}

// One rule judges a system file for every list and reader: the lists keep a
// damaged one (to delete it) without a made-up total, and the merge and set
// operations read no count from it.
TEST_F(SavedSystemsTest, ADamagedSystemFileHasNoTotalAnywhere) {
  WriteHeader("sano.sse", 3, "Sano");
  WriteHeader("zero.sse", 0, "Zero");
  Write(File("kvt/vuoto.sse"), "");
  Write(File("kvt/nove.sse"), " 0  0  0  0  0  0  0  0  12 \r\n");
  Write(File("kvt/rotto.sse"), " 0  0  x  0\r\n");
  std::string negative;
  for (int i = 1; i <= 20; ++i) negative += NumberItem(i == 9 ? -7 : 0);
  Write(File("kvt/meno.sse"), negative + "\r\n");
  for (const char* name : {"sano", "zero", "vuoto", "nove", "rotto", "meno"})
    Write(File("kvt/" + std::string(name) + ".cna"), " 1  2  3  4  5\r\n 1  2  3  4  6\r\n 1  2  3  4  7\r\n");

  struct Case {
    const char* name;
    bool readable;
    const char* totalText;
    SystemCountRead count;
  };
  const Case cases[] = {
      {"meno", false, "", SystemCountRead::Failed},   {"nove", false, "", SystemCountRead::Failed},
      {"rotto", false, "", SystemCountRead::Failed},  {"sano", true, " 3", SystemCountRead::Ok},
      {"vuoto", true, " 0", SystemCountRead::Empty}, {"zero", true, " 0", SystemCountRead::Ok},
  };
  const std::vector<SavedSystem> all = ListSavedSystems(s_);
  ASSERT_EQ(all.size(), std::size(cases));
  std::vector<std::string> columnar;
  for (const SavedSystem& sys : ListColumnarSystems(s_)) {
    columnar.push_back(sys.name);
    EXPECT_EQ(SavedSystemTotalText(sys), IsReadableSavedSystem(sys) ? SavedSystemTotalText(sys.total) : "") << sys.name;
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(all[i].name, c.name);
    EXPECT_EQ(IsReadableSavedSystem(all[i]), c.readable);
    EXPECT_EQ(SavedSystemTotalText(all[i]), c.totalText);
    EXPECT_EQ(std::count(columnar.begin(), columnar.end(), c.name), 1);
    Long count = -1;
    EXPECT_EQ(ReadSystemColumnCount(File("kvt/" + std::string(c.name) + ".sse"), count), c.count);
  }
}

// A system reads whole only when both its files do and agree: a copy "s_x"
// of a saved system of 252 columns, spoiled one way at a time, is listed by
// every list with no count (never 252 nor the 500 its head may state), and
// is damage to every reader; the system it was copied from stays whole.
TEST_F(SavedSystemsTest, ASpoiledCopyOfASystemIsDamageToEveryListAndReader) {
  FillStore(252);
  s_.system.SaveColumnsWithSystem = 1;
  s_.system.SystemTitle = "Sistema di prova";
  s_.system.CurrentSystemName = "s";
  ASSERT_TRUE(WriteSystemFile(s_));
  ASSERT_EQ(Read(File("kvt/s.cna")).size(), 252u * 17);
  s_.system.CurrentSystemName = "altro";
  const std::vector<Spoil> spoils = SystemSpoils();
  for (std::size_t k = 0; k < spoils.size(); ++k) {
    const Spoil& spoil = spoils[k];
    SCOPED_TRACE(spoil.name);
    CopySpoiled("s", "s_x", spoil);
    SavedSystem summary;
    ASSERT_TRUE(ReadSavedSystemSummary(s_, "s_x", summary));
    EXPECT_FALSE(IsReadableSavedSystem(summary));
    EXPECT_EQ(SavedSystemTotalText(summary), "");

    std::vector<SavedSystem> lists[] = {ListSavedSystems(s_), ListSavedSystems(s_, SystemFileLayout::Previous),
                                        ListColumnarSystems(s_)};
    for (const std::vector<SavedSystem>& list : lists) {
      ASSERT_EQ(list.size(), 2u);
      EXPECT_EQ(list[0].name, "s");
      // The previous version's reader refuses a file of this version.
      EXPECT_EQ(SavedSystemTotalText(list[0]), &list == &lists[1] ? "" : " 252");
      EXPECT_EQ(list[1].name, "s_x");
      EXPECT_FALSE(IsReadableSavedSystem(list[1]));
      EXPECT_EQ(SavedSystemTotalText(list[1]), "");
    }
    // The personal reduced editor's list and its load.
    const auto rows = ListPersonalReducedSystems(s_);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::array<std::string, 3>{"Sistema", "s", " 252"}));
    EXPECT_EQ(rows[1], (std::array<std::string, 3>{"Sistema", "s_x", ""}));
    EXPECT_EQ(LoadSystemIntoEditor(s_, "s_x").status, EditorLoad::Status::Damaged);
    EXPECT_EQ(LoadSystemIntoEditor(s_, "s").status, EditorLoad::Status::Ok);
    // The columns file's own check, by the count of the intact head: only
    // the spoils of the system file leave the columns whole.
    EXPECT_EQ(ColumnsFileHoldsColumns(s_, "s_x", 252), k >= 2);
  }
  EXPECT_TRUE(ColumnsFileHoldsColumns(s_, "s", 252));
  EXPECT_FALSE(ColumnsFileHoldsColumns(s_, "s", 251));
  EXPECT_FALSE(ColumnsFileHoldsColumns(s_, "s", 253));
  EXPECT_TRUE(ColumnsFileHoldsColumns(s_, "nessuno", 0));
  EXPECT_FALSE(ColumnsFileHoldsColumns(s_, "nessuno", 1));
}

// Every list of saved systems judges a system's files once while they stay
// as they are: the verdict is kept with the files' stamps, a changed file
// gets a fresh one, and a save keeps the verdict of what it wrote. The
// whole integral system of 55 numbers keeps its 3478761 columns; its copy a
// column short gets no count.
TEST_F(SavedSystemsTest, VerdictsAreKeptWhileTheFilesStayAsTheyAre) {
  FillEveryColumn();
  const Long c = s_.columns.StoredColumnCount;
  ASSERT_EQ(c, 3478761);
  s_.system.SaveColumnsWithSystem = 1;
  s_.system.CurrentSystemName = "intero";
  ASSERT_TRUE(WriteSystemFile(s_));
  const std::filesystem::path cna = File("kvt/intero.cna");
  const std::string question = ColumnsFileQuestion(s_, c);
  // Saved from memory: no list reads it again to know it whole.
  ASSERT_TRUE(StampOfFile(cna));
  EXPECT_EQ(s_.readVerdicts.Find(cna, question, *StampOfFile(cna)), true);

  const std::string whole = Read(cna);
  ASSERT_EQ(whole.size(), 3478761u * 17);
  const std::string short1 = whole.substr(0, whole.size() - 17);
  std::filesystem::copy_file(File("kvt/intero.sse"), File("kvt/corto.sse"));
  Write(File("kvt/corto.cna"), short1);
  s_.system.CurrentSystemName = "altro";
  auto totals = [&] {
    std::vector<std::string> out;
    for (const SavedSystem& sys : ListSavedSystems(s_)) out.push_back(sys.name + SavedSystemTotalText(sys));
    return out;
  };
  EXPECT_EQ(totals(), (std::vector<std::string>{"corto", "intero 3478761"}));
  // The list goes by the verdict kept for the file as it is ...
  s_.readVerdicts.Keep(cna, question, *StampOfFile(cna), false);
  EXPECT_EQ(totals(), (std::vector<std::string>{"corto", "intero"}));
  s_.readVerdicts.Keep(cna, question, *StampOfFile(cna), true);
  EXPECT_EQ(totals(), (std::vector<std::string>{"corto", "intero 3478761"}));
  // ... and a file changed since gets a fresh one, either way.
  Write(cna, short1);
  EXPECT_EQ(totals(), (std::vector<std::string>{"corto", "intero"}));
  Write(cna, whole);
  EXPECT_EQ(totals(), (std::vector<std::string>{"corto", "intero 3478761"}));
  Write(File("kvt/corto.cna"), whole);
  EXPECT_EQ(totals(), (std::vector<std::string>{"corto 3478761", "intero 3478761"}));
}

// Judged ahead on the pool, the systems of the folder find their verdicts
// kept, whole and damaged alike; stopped at once, the judge lets go without
// harm.
TEST_F(SavedSystemsTest, SystemsJudgedAheadKeepTheirVerdicts) {
  ASSERT_NO_FATAL_FAILURE(SaveUnoWithCopies());
  // Only files a tick of the files' clock old keep a verdict.
  std::this_thread::sleep_for(std::chrono::nanoseconds(2 * FileVerdicts::SettleNs()));
  { SavedSystemsJudgedAhead stopped(s_); }
  const std::string question = ColumnsFileQuestion(s_, 252);
  auto kept = [&](const char* name) {
    const std::filesystem::path path = File(std::string("kvt/") + name + ".cna");
    return s_.readVerdicts.Find(path, question, *StampOfFile(path));
  };
  SavedSystemsJudgedAhead judged(s_);
  while (!judged.Finished()) std::this_thread::yield();
  EXPECT_EQ(kept("due"), true);
  EXPECT_EQ(kept("rotto"), false);
  std::vector<std::string> totals;
  for (const SavedSystem& sys : ListSavedSystems(s_)) totals.push_back(sys.name + SavedSystemTotalText(sys));
  EXPECT_EQ(totals, (std::vector<std::string>{"due 252", "rotto", "uno 252"}));
}

// A file being judged by one thread is not read again by another asking at
// the same time: the second waits and takes the first one's verdict. A file
// that changed since the first began is judged apart.
TEST_F(SavedSystemsTest, AFileBeingJudgedIsReadOnceForEveryAsker) {
  const std::filesystem::path path = File("kvt/uno.cna");
  Write(path, " 1  2  3  4  5\r\n");
  FileVerdicts verdicts;
  std::atomic<int> judged{0};
  std::atomic<bool> leaderIn{false}, release{false};
  std::thread leader([&] {
    EXPECT_FALSE(verdicts.Judged(path, "q", [&] {
      ++judged;
      leaderIn = true;
      while (!release) std::this_thread::yield();
      return false;
    }));
  });
  while (!leaderIn) std::this_thread::yield();
  std::atomic<bool> secondDone{false};
  bool second = true;
  std::thread asker([&] {
    second = verdicts.Judged(path, "q", [&] {
      ++judged;
      return true;
    });
    secondDone = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(secondDone.load());  // waiting for the leader's verdict
  release = true;
  leader.join();
  asker.join();
  EXPECT_EQ(judged.load(), 1);
  EXPECT_FALSE(second);

  // Changed while the leader judged it as it was: judged again.
  release = false;
  leaderIn = false;
  std::thread again([&] {
    (void)verdicts.Judged(path, "r", [&] {
      leaderIn = true;
      while (!release) std::this_thread::yield();
      return false;
    });
  });
  while (!leaderIn) std::this_thread::yield();
  Write(path, " 1  2  3  4  6\r\n 1  2  3  4  7\r\n");
  std::thread changed([&] { second = verdicts.Judged(path, "r", [] { return true; }); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  release = true;
  again.join();
  changed.join();
  EXPECT_TRUE(second);
}

// A list read as known reads no file through: a system whose verdict is not
// kept is pending, with its head's count, until its check on the pool gives
// its verdict; one saved by the program is known at once.
TEST_F(SavedSystemsTest, AListReadAsKnownLeavesTheSystemsNotJudgedToTheirChecks) {
  ASSERT_NO_FATAL_FAILURE(SaveUnoWithCopies());
  auto listed = [&] {
    std::vector<std::string> out;
    for (const SavedSystem& sys : ListSavedSystems(s_, SystemFileLayout::Current, VerdictReading::AsKnown))
      out.push_back(sys.name + (sys.pending ? " ? " + std::to_string(sys.total) : SavedSystemTotalText(sys)));
    return out;
  };
  EXPECT_EQ(listed(), (std::vector<std::string>{"due ? 252", "rotto ? 252", "uno 252"}));

  // The checks wait where the hook holds them; the list stays as it was.
  std::atomic<bool> hold{true};
  std::atomic<int> held{0};
  ScopedHook h(SetSavedSystemCheckHook, SavedSystemCheckHook([&](const std::string&) {
                 ++held;
                 while (hold) std::this_thread::yield();
               }));
  SavedSystemChecks checks(s_);
  checks.Ask("due");
  checks.Ask("rotto");
  while (held < 1) std::this_thread::yield();
  EXPECT_TRUE(checks.Waiting());
  EXPECT_TRUE(checks.Collect().empty());
  hold = false;
  std::vector<std::string> verdicts;
  while (checks.Waiting())
    for (const SavedSystem& sys : checks.Collect()) verdicts.push_back(sys.name + SavedSystemTotalText(sys));
  std::sort(verdicts.begin(), verdicts.end());
  EXPECT_EQ(verdicts, (std::vector<std::string>{"due 252", "rotto"}));
}

// Whatever writes a saved system keeps the verdict of what it wrote: a
// save, and a merge judged where it ran; a list after them reads nothing.
TEST_F(SavedSystemsTest, TheWritersKeepTheVerdictsOfWhatTheyWrote) {
  FillStore(252);
  s_.system.SaveColumnsWithSystem = 1;
  for (const char* name : {"uno", "due"}) {
    s_.system.CurrentSystemName = name;
    s_.columns.ColumnsToSave = -1;
    ASSERT_TRUE(WriteSystemFile(s_));
  }
  SavedSystem saved;
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "uno", saved, SystemFileLayout::Current, VerdictReading::AsKnown));
  EXPECT_FALSE(saved.pending);
  EXPECT_TRUE(saved.whole);

  MergeRequest request;
  request.FirstSystemName = "uno";
  request.SecondSystemName = "due";
  request.MergedSystemName = "unito";
  request.EliminateEqual = 0;
  MergeCounters counters;
  std::atomic<bool> stop{false};
  ASSERT_EQ(MergeSystems(s_.home, request, stop, counters).outcome, MergeOutcome::MergeCompleted);
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "unito", saved, SystemFileLayout::Current, VerdictReading::AsKnown));
  EXPECT_TRUE(saved.pending);
  KeepWrittenSystemVerdicts(*SavedSystemsScratch(s_), "unito");
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "unito", saved, SystemFileLayout::Current, VerdictReading::AsKnown));
  EXPECT_FALSE(saved.pending);
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.total, 504);
  // A damaged one written is kept as damaged.
  Write(File("kvt/unito.cna"), Read(File("kvt/unito.cna")) + " 9  8\r\n");
  KeepWrittenSystemVerdicts(s_, "unito");
  ASSERT_TRUE(ReadSavedSystemSummary(s_, "unito", saved, SystemFileLayout::Current, VerdictReading::AsKnown));
  EXPECT_FALSE(saved.pending);
  EXPECT_FALSE(saved.whole);
}

TEST_F(SavedSystemsTest, NoFolderListsNothing) {
  std::filesystem::remove_all(File("kvt"));
  EXPECT_TRUE(ListSavedSystems(s_).empty());
}

TEST_F(SavedSystemsTest, TheArchiveNameIsReservedInAnyCase) {
  for (const char* name : {"archivio", "ARCHIVIO", "Archivio", "aRcHiViO"}) EXPECT_TRUE(IsReservedSystemName(name)) << name;
  for (const char* name : {"", "archivio2", " archivio", "archivi"}) EXPECT_FALSE(IsReservedSystemName(name)) << name;
}

TEST_F(SavedSystemsTest, DeletingRemovesBothFilesAndLeavesTheCard) {
  Write(File("kvt/uno.cna"), " 1  2  3  4  5 \r\n");
  Write(File("kvt/uno.sse"), "x");
  Write(File("kvt/uno.par"), "Rossi\r\n");
  Write(File("kvt/due.sse"), "x");  // no columns file: passed over
  DeleteSavedSystemFiles(s_, "uno");
  DeleteSavedSystemFiles(s_, "due");
  EXPECT_FALSE(std::filesystem::exists(File("kvt/uno.cna")));
  EXPECT_FALSE(std::filesystem::exists(File("kvt/uno.sse")));
  EXPECT_FALSE(std::filesystem::exists(File("kvt/due.sse")));
  EXPECT_TRUE(std::filesystem::exists(File("kvt/uno.par")));
}

TEST_F(SavedSystemsTest, NamesThatLeaveTheFolderDeleteNothing) {
  Write(File("fuori.sse"), "x");
  Write(File("fuori.cna"), "x");
  for (const char* name : {"../fuori", "..\\fuori", ""}) DeleteSavedSystemFiles(s_, name);
  DeleteParticipantCard(s_, "../fuori");
  EXPECT_TRUE(std::filesystem::exists(File("fuori.sse")));
  EXPECT_TRUE(std::filesystem::exists(File("fuori.cna")));
}

TEST_F(SavedSystemsTest, ParticipantCards) {
  Write(File("kvt/piena.par"), "Rossi\r\n");
  Write(File("kvt/vuota.par"), "");
  EXPECT_EQ(ParticipantCardOf(s_, "piena"), ParticipantCard::Filled);
  EXPECT_EQ(ParticipantCardOf(s_, "vuota"), ParticipantCard::Empty);
  EXPECT_EQ(ParticipantCardOf(s_, "nessuna"), ParticipantCard::Missing);
  DeleteParticipantCard(s_, "piena");
  EXPECT_FALSE(std::filesystem::exists(File("kvt/piena.par")));
}

}  // namespace
}  // namespace kvt::testing
