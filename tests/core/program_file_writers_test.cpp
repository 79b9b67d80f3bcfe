// Files of the program folder that the program writes in place, replaces,
// creates when missing or deletes: whatever stands in a file's place (a link
// out of the folder, a link to nothing, a named pipe, the file's folder
// linked out, a hard link to an outside file) or at the names of the
// temporaries to come, nothing outside the folder is changed or made,
// nothing waits, and the writers that tell the user name what stood there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "archive/download_merge.h"
#include "archive/personal_archives.h"
#include "conditions/engine/run_utilities.h"
#include "conditions/assistants/condition_sheet.h"
#include "conditions/editors/recent_draw_conditions.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "core/settings_files.h"
#include "core/xlsx_table.h"
#include "development/engine/development_run.h"
#include "printing/universal_calibration.h"
#include "reduced/personal/personal_reduced_file.h"
#include "system/columns_file.h"
#include "system/participant_cards.h"
#include "system/saved_systems.h"
#include "../support/engine_home.h"
#include "../support/file_bytes.h"
#include "../support/pipe_watchdog.h"
#include "../support/temp_home.h"

namespace kvt::testing {
namespace {

namespace fs = std::filesystem;

const std::string kUntouched = "da non toccare\r\n";

// Every file under `root` (links not followed) with its bytes.
std::map<std::string, std::string> Contents(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && !e.is_symlink()) out[fs::relative(e.path(), root).string()] = ReadBytes(e.path());
  return out;
}

struct RecordingHooks : ShellHooks {
  std::vector<MessageRequest> shown;
  int ShowMessage(const MessageRequest& m) override {
    shown.push_back(m);
    return 1;
  }
};

std::string TextOf(const std::vector<MessageRequest>& shown) {
  std::string text;
  for (const MessageRequest& m : shown)
    for (const std::string& l : m.lines) text += l + "\n";
  return text;
}

enum class Place { LinkOut, DanglingLinkOut, Pipe, FolderLinkedOut };

// Puts `place` where the file `rel` of `home` goes; `outside` holds
// "fuori.txt".
void Plant(Place place, const fs::path& home, const fs::path& outside, const std::string& rel) {
  const fs::path file = home / rel;
  fs::create_directories(file.parent_path());
  fs::remove(file);
  switch (place) {
    case Place::LinkOut: fs::create_symlink(outside / "fuori.txt", file); break;
    case Place::DanglingLinkOut: fs::create_symlink(outside / "nuovo.txt", file); break;
    case Place::Pipe: ASSERT_TRUE(MakePipe(file)); break;
    case Place::FolderLinkedOut:
      // A file of that name is there, for a writer to cut or replace.
      WriteBytes(outside / file.filename(), kUntouched);
      fs::remove_all(file.parent_path());
      fs::create_directory_symlink(outside, file.parent_path());
      break;
  }
}

// The words a writer that tells the user uses for each place.
const char* WordsFor(Place place) {
  switch (place) {
    case Place::LinkOut:
    case Place::FolderLinkedOut: return "un collegamento che porta fuori dalla cartella del programma";
    case Place::DanglingLinkOut: return "un collegamento a un file che non c'e";
    case Place::Pipe: return "una pipe o un dispositivo al posto del file";
  }
  return "";
}

struct Writer {
  const char* what;
  const char* rel;
  bool tells;  // says what stood in the file's place
  // Runs the writer; what it told the user.
  std::function<std::string(ProgramState&, RecordingHooks&)> run;
};

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"a development's overflow file", "kvt/kvt.kvt", true,
       [](ProgramState& s, RecordingHooks& hooks) {
         for (int n = 1; n <= 5; ++n) s.system.Prediction[n] = 1;
         DevelopmentEngine engine(s.home, &hooks);
         RedevelopSystem(s, engine);
         return TextOf(hooks.shown);
       }},
      {"the viewer count as its window opens", "zemo/DistInVert.txt", true,
       [](ProgramState& s, RecordingHooks&) {
         ProgramFileStatus refused = ProgramFileStatus::Ok;
         EXPECT_EQ(OpenViewerCount(s, &refused), kViewerCountDefault);
         return NotWrittenWords(refused);
       }},
      {"a participant card as it is shown", "kvt/nuovo.par", false,
       [](ProgramState& s, RecordingHooks&) {
         EXPECT_TRUE(LoadCard(s, *CardOfEntry("nuovo.sse")).empty());
         return std::string();
       }},
      {"the 20:30 archive before a download", "zemo/arch2030.cna", false,
       [](ProgramState& s, RecordingHooks&) {
         EXPECT_EQ(ReadMergeKey(s), "");
         return std::string();
       }},
      {"the overflow file deleted at shut-down", "kvt/kvt.kvt", false,
       [](ProgramState& s, RecordingHooks&) {
         DeleteOverflowFile(s.home);
         return std::string();
       }},
      {"the settings files at shut-down", "zemo/quadri.csv", false,
       [](ProgramState& s, RecordingHooks&) {
         SaveSettingsFiles(s);
         (void)SaveMiscSettings(s, nullptr, nullptr);  // the case checks the files, not the result
         return std::string();
       }},
  };
  return writers;
}

TEST(ProgramFileWriters, NothingOutsideTheFolderChangesAndNothingWaits) {
  const std::pair<Place, const char*> places[] = {{Place::LinkOut, "a link out of the folder"},
                                                  {Place::DanglingLinkOut, "a link to no file outside"},
                                                  {Place::Pipe, "a named pipe"},
                                                  {Place::FolderLinkedOut, "its folder linked out"}};
  for (const Writer& writer : Writers()) {
    for (const auto& [place, where] : places) {
      SCOPED_TRACE(std::string(writer.what) + ", " + where);
      TempHome folder, outsideFolder;
      const fs::path home = folder.path(), outside = outsideFolder.path();
      auto s = std::make_unique<ProgramState>();
      RecordingHooks hooks;
      PrepareEngineState(*s, home, &hooks, 100);
      fs::create_directories(home / "zemo");
      WriteBytes(outside / "fuori.txt", kUntouched);
      Plant(place, home, outside, writer.rel);
      const auto before = Contents(outside);
      ScopedHook guard(SetProgramFolder, home);

      PipeWatchdog watchdog(place == Place::Pipe ? std::vector<fs::path>{home / writer.rel} : std::vector<fs::path>{});
      const std::string told = writer.run(*s, hooks);
      EXPECT_FALSE(watchdog.Stop()) << "waited on the pipe";
      EXPECT_EQ(Contents(outside), before);
      if (writer.tells) {
        EXPECT_NE(told.find(WordsFor(place)), std::string::npos) << told;
      }
    }
  }
}

// The opener itself: a plain file inside the folder (or a link to one) is
// written; anything else is refused as what it is.
TEST(ProgramFileWriters, TheOpenerWritesOnlyPlainFilesInsideTheFolder) {
  ScopedHook anyName{SetWritesOfNoKind, NoKindWrites::Written};  // files of any name: the writers' own workings
  TempHome folder, outsideFolder;
  const fs::path home = folder.path(), outside = outsideFolder.path();
  const fs::path file = home / "zemo" / "f.txt";
  struct Case {
    const char* what;
    std::function<void()> plant;
    ProgramFileStatus expected;
    fs::path written;  // where the bytes go when written
  };
  const Case cases[] = {
      {"missing", [] {}, ProgramFileStatus::Ok, file},
      {"a plain file", [&] { WriteBytes(file, "vecchio contenuto"); }, ProgramFileStatus::Ok, file},
      {"a link to a file inside", [&] {
         WriteBytes(home / "kvt" / "g.txt", "vecchio contenuto");
         fs::create_symlink(home / "kvt" / "g.txt", file);
       }, ProgramFileStatus::Ok, home / "kvt" / "g.txt"},
      {"a link out", [&] { fs::create_symlink(outside / "fuori.txt", file); }, ProgramFileStatus::OutsideFolder, {}},
      {"a link to no file", [&] { fs::create_symlink(home / "zemo" / "manca.txt", file); },
       ProgramFileStatus::DanglingLink, {}},
      {"a pipe", [&] { ASSERT_TRUE(MakePipe(file)); }, ProgramFileStatus::NotAFile, {}},
      {"a folder", [&] { fs::create_directories(file); }, ProgramFileStatus::Folder, {}},
      {"its folder linked out", [&] {
         fs::remove_all(home / "zemo");
         fs::create_directory_symlink(outside, home / "zemo");
       }, ProgramFileStatus::OutsideFolder, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home / "zemo");
    fs::remove_all(home / "kvt");
    fs::create_directories(home / "zemo");
    WriteBytes(outside / "fuori.txt", kUntouched);
    c.plant();
    PipeWatchdog watchdog(c.expected == ProgramFileStatus::NotAFile ? std::vector<fs::path>{file}
                                                                    : std::vector<fs::path>{});
    for (const WriteOpening how : {WriteOpening::Append, WriteOpening::Truncate}) {
      ProgramFileStatus status = ProgramFileStatus::Failed;
      const int fd = OpenProgramFileToWrite(home, file, how, &status);
      EXPECT_EQ(status, c.expected);
      EXPECT_EQ(fd >= 0, c.expected == ProgramFileStatus::Ok);
      if (fd >= 0) {
        EXPECT_EQ(::write(fd, "nuovo", 5), 5);
        ::close(fd);
      }
    }
    EXPECT_FALSE(watchdog.Stop());
    // Appended to what was there, then emptied and written anew.
    if (!c.written.empty()) {
      EXPECT_EQ(ReadBytes(c.written), "nuovo");
    }
    EXPECT_EQ(Contents(outside), (std::map<std::string, std::string>{{"fuori.txt", kUntouched}}));
  }
  EXPECT_EQ(NotWrittenWords(ProgramFileStatus::Ok), "");
}

// A file of the folder that is also an outside file's name (a hard link):
// what the program empties and writes is a file of its own from then on,
// what it would append to is refused, and the outside file keeps its bytes.
TEST(ProgramFileWriters, AHardLinkInTheFilesPlaceIsNeverWrittenThrough) {
  TempHome folder, outsideFolder;
  const fs::path home = folder.path(), outside = outsideFolder.path();
  const fs::path file = home / "kvt" / "kvt.kvt";
  auto plant = [&] {
    fs::create_directories(file.parent_path());
    fs::remove(file);
    WriteBytes(outside / "fuori.txt", kUntouched);
    fs::create_hard_link(outside / "fuori.txt", file);
    ASSERT_EQ(fs::hard_link_count(file), 2u);
  };
  const std::map<std::string, std::string> untouched{{"fuori.txt", kUntouched}};
  ScopedHook guard(SetProgramFolder, home);

  plant();
  ProgramFileStatus status = ProgramFileStatus::Ok;
  EXPECT_EQ(OpenProgramFileToWrite(home, file, WriteOpening::Append, &status), -1);
  EXPECT_EQ(status, ProgramFileStatus::SharedFile);
  EXPECT_NE(NotWrittenWords(status), "");
  // Nothing is written when it is only made sure of.
  EXPECT_EQ(CreateProgramFileWhenMissing(home, file), ProgramFileStatus::Ok);
  EXPECT_EQ(Contents(outside), untouched);

  const int fd = OpenProgramFileToWrite(home, file, WriteOpening::Truncate, &status);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::write(fd, "nuovo", 5), 5);
  ::close(fd);
  EXPECT_EQ(ReadBytes(file), "nuovo");
  EXPECT_EQ(fs::hard_link_count(file), 1u);
  EXPECT_EQ(Contents(outside), untouched);

  plant();
  EXPECT_EQ(EmptyProgramFile(home, file), ProgramFileStatus::Ok);
  EXPECT_EQ(ReadBytes(file), "");
  EXPECT_EQ(Contents(outside), untouched);

  // A development writes its overflow file in place.
  plant();
  auto s = std::make_unique<ProgramState>();
  RecordingHooks hooks;
  PrepareEngineState(*s, home, &hooks, 100);
  for (int n = 1; n <= 5; ++n) s->system.Prediction[n] = 1;
  DevelopmentEngine engine(s->home, &hooks);
  RedevelopSystem(*s, engine);
  EXPECT_EQ(Contents(outside), untouched);
  EXPECT_EQ(fs::hard_link_count(file), 1u);
}

// The program's own process id in a temporary's name.
std::string TemporaryName(const fs::path& target, unsigned long long n) {
  return "." + target.filename().string() + ".kvt-tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
}

// What may stand, planted beforehand, at the names of the temporaries still
// to come: links out (to a file and to nothing), pipes and a folder. The
// names are forced through the hook, since no one can guess the real ones.
TEST(ProgramFileWriters, ReplacingWritesNeverWriteThroughWhatStandsAtATemporarysName) {
  ScopedHook anyName{SetWritesOfNoKind, NoKindWrites::Written};  // files of any name: the writers' own workings
  struct Route {
    const char* what;
    std::vector<const char*> files;
    std::function<bool(ProgramState&)> run;
  };
  const std::vector<Route> routes = {
      {"the background picture's path", {"zemo/foto.txt"},
       [](ProgramState& s) { return WriteBackgroundPath(s.home, "c:\\immagini\\foto.bmp"); }},
      {"the settings files at shut-down", {"zemo/quadri.csv"},
       [](ProgramState& s) {
         SaveSettingsFiles(s);
         return true;
       }},
      {"a system's pair saved together", {"kvt/prova.sse", "kvt/prova.cna"},
       [](ProgramState& s) {
         ReplacingSet set;
         set.AddBytes(s.Path("kvt\\prova.sse"), "sistema\r\n");
         set.AddBytes(s.Path("kvt\\prova.cna"), "colonne\r\n");
         return set.Commit() == WriteResult::Ok;
       }},
      {"a participant card", {"kvt/nuovo.par"},
       [](ProgramState& s) { return SaveCard(s, *CardOfEntry("nuovo.sse"), {{"1", "Rossi", "", "", ""}}) == WriteResult::Ok; }},
      {"a condition sheet", {"giocate/prova.cne"},
       [](ProgramState& s) { return WriteConditionSheetFile(s, "prova", GroupFlags{}) == WriteResult::Ok; }},
      {"the viewer count", {"zemo/DistInVert.txt"},
       [](ProgramState& s) { return WriteViewerCount(s.Path(kViewerCountFile), 7); }},
      {"a spreadsheet export", {"kvt/tabella.xlsx"},
       [](ProgramState& s) {
         XlsxTable table;
         table.rows = {{"Numero"}, {"7"}};
         std::string error;
         return WriteXlsxTable(s.Path("kvt\\tabella.xlsx"), table, error) == WriteResult::Ok;
       }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.what);
    TempHome folder, outsideFolder;
    const fs::path home = folder.path(), outside = outsideFolder.path();
    auto s = std::make_unique<ProgramState>();
    RecordingHooks hooks;
    PrepareEngineState(*s, home, &hooks, 100);
    for (const char* d : {"zemo", "kvt", "giocate"}) fs::create_directories(home / d);
    WriteBytes(outside / "fuori.txt", kUntouched);
    ScopedHook guard(SetProgramFolder, home);
    unsigned long long next = 7;
    ScopedHook numbers(SetTemporaryNameNumbers, [&next] { return next++; });
    std::vector<fs::path> pipes, links;
    for (const char* rel : route.files) {
      const fs::path target = home / rel;
      for (unsigned long long n = 7; n <= 30; ++n) {
        const fs::path at = target.parent_path() / TemporaryName(target, n);
        if (n % 6 == 1) {
          ASSERT_TRUE(MakePipe(at));
          pipes.push_back(at);
        } else if (n % 6 == 2) {
          fs::create_directory(at);
        } else {
          fs::create_symlink(outside / (n % 2 ? "fuori.txt" : "nuovo.txt"), at);
          links.push_back(at);
        }
      }
    }
    const auto before = Contents(outside);

    PipeWatchdog watchdog(pipes);
    EXPECT_TRUE(route.run(*s));
    EXPECT_FALSE(watchdog.Stop()) << "waited on a pipe";
    EXPECT_EQ(Contents(outside), before);
    EXPECT_FALSE(fs::exists(outside / "nuovo.txt"));
    // Each file saved is a file of its own, and another name was found.
    for (const char* rel : route.files) {
      EXPECT_EQ(fs::symlink_status(home / rel).type(), fs::file_type::regular) << rel;
      EXPECT_EQ(fs::hard_link_count(home / rel), 1u) << rel;
    }
    EXPECT_GT(next, 31u);
    for (const fs::path& l : links) EXPECT_TRUE(fs::is_symlink(l)) << l;
  }
}

// With every name tried taken, the write fails and keeps the old file; with
// the real names, no two temporaries share a name nobody could count to.
TEST(ProgramFileWriters, TemporaryNamesCannotBeCountedTo) {
  TempHome folder, outsideFolder;
  const fs::path home = folder.path(), outside = outsideFolder.path();
  const fs::path target = home / "zemo" / "varie.csv";
  WriteBytes(target, "vecchio");
  WriteBytes(outside / "fuori.txt", kUntouched);
  ScopedHook guard(SetProgramFolder, home);
  {
    ScopedHook numbers(SetTemporaryNameNumbers, [] { return 5ULL; });
    fs::create_symlink(outside / "fuori.txt", target.parent_path() / TemporaryName(target, 5));
    EXPECT_NE(WriteFileReplacing(target, "nuovo"), WriteResult::Ok);
    EXPECT_EQ(TemporaryPathBeside(target), fs::path());
  }
  EXPECT_EQ(ReadBytes(target), "vecchio");
  EXPECT_EQ(ReadBytes(outside / "fuori.txt"), kUntouched);

  std::set<std::string> names;
  for (int i = 0; i < 4; ++i) {
    const fs::path temp = TemporaryPathBeside(target);
    ASSERT_FALSE(temp.empty());
    long long pid = 0;
    EXPECT_TRUE(IsProgramTemporaryName(temp.filename().string(), &pid));
    EXPECT_EQ(pid, ::getpid());
    const std::string number = temp.filename().string().substr(TemporaryName(target, 0).size() - 1);
    EXPECT_GE(number.size(), 6u) << number;  // not 0, 1, 2...
    names.insert(number);
    EXPECT_TRUE(ReplaceWithTemporary(temp, target));
  }
  EXPECT_EQ(names.size(), 4u);
}

// Every delete of the program: through a folder linked out of the program
// folder it deletes nothing there, a link in the file's place never takes
// what it leads to, and with plain files in place the file goes (the route
// does delete).
TEST(ProgramFileWriters, DeletesNeverReachThroughAFolderLinkedOut) {
  struct Route {
    const char* what;
    std::vector<const char*> files;
    std::function<void(ProgramState&)> run;
  };
  const std::vector<Route> routes = {
      {"a participant card", {"kvt/prova.par"}, [](ProgramState& s) { DeleteParticipantCard(s, "prova"); }},
      {"a saved system", {"kvt/prova.sse", "kvt/prova.cna"},
       [](ProgramState& s) { DeleteSavedSystemFiles(s, "prova"); }},
      {"a picchetto file", {"picchetto/prova.txt"}, [](ProgramState& s) { DeleteSavedPicchettoFile(s, "prova"); }},
      {"a condition sheet", {"giocate/prova.cne"}, [](ProgramState& s) { DeleteConditionSheetFile(s, "prova"); }},
      {"a personal reduced system", {"ridotti/prova.rid"},
       [](ProgramState& s) { DeletePersonalReduced(s, "prova"); }},
      {"a personal archive", {"zemo/prova.cna"}, [](ProgramState& s) { DeletePersonalArchive(s, "prova"); }},
      {"the universal calibration", {"zemo/prova.txx", "zemo/prova.txr"},
       [](ProgramState& s) { DeleteUniversalCalibration(s, "prova"); }},
      {"the download's scratch files", {"zemo/cambiasn.cgg"}, [](ProgramState& s) { DeleteDownloadScratch(s); }},
      {"the overflow file at shut-down", {"kvt/kvt.kvt"}, [](ProgramState& s) { DeleteOverflowFile(s.home); }},
      {"the leftovers at start-up", {"temporanei/~pagina1.svg", "temporanei/~$lettera.docx"},
       [](ProgramState& s) { DeleteLeftoverFiles(s.home); }},
      {"a file chosen in the program folder", {"andor/prova.cac"},
       [](ProgramState& s) {
         s.shell.ChosenFileName = (s.home / "andor" / "prova.cac").string();
         DeleteChosenFile(s);
       }},
      {"a columns file with no overflow file to copy", {"kvt/prova.cna"},
       [](ProgramState& s) {
         s.system.CurrentSystemName = "prova";
         (void)CopyOverflowToColumnsFile(s);  // the case checks the files, not the result
       }},
  };
  enum class Setting { Plain, LinkOut, FolderLinkedOut };
  for (const Route& route : routes) {
    for (const Setting setting : {Setting::Plain, Setting::LinkOut, Setting::FolderLinkedOut}) {
      SCOPED_TRACE(std::string(route.what) + (setting == Setting::Plain     ? ", plain files"
                                              : setting == Setting::LinkOut ? ", links out"
                                                                            : ", its folder linked out"));
      TempHome folder, outsideFolder;
      const fs::path home = folder.path(), outside = outsideFolder.path();
      auto s = std::make_unique<ProgramState>();
      RecordingHooks hooks;
      PrepareEngineState(*s, home, &hooks, 100);
      ScopedHook guard(SetProgramFolder, home);
      WriteBytes(outside / "fuori.txt", kUntouched);
      for (const char* rel : route.files) {
        const fs::path file = home / rel;
        fs::create_directories(file.parent_path());
        WriteBytes(outside / file.filename(), kUntouched);
        if (setting == Setting::Plain) {
          WriteBytes(file, "del programma");
        } else if (setting == Setting::LinkOut) {
          fs::remove(file);
          fs::create_symlink(outside / file.filename(), file);
        } else if (!fs::is_symlink(file.parent_path())) {
          fs::remove_all(file.parent_path());
          fs::create_directory_symlink(outside, file.parent_path());
        }
      }
      const auto before = Contents(outside);
      route.run(*s);
      EXPECT_EQ(Contents(outside), before);
      for (const char* rel : route.files) {
        const fs::path file = home / rel;
        // A link may stay (the leftovers are plain files of the program).
        if (setting == Setting::Plain) {
          EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << rel;
        }
      }
    }
  }
}

// The one check of every delete, by itself: a folder of that name is left,
// a file named outside the program folder (one the user chose) goes as
// named, a missing one is told as such.
TEST(ProgramFileWriters, TheOneDeleteCheck) {
  TempHome folder, outsideFolder;
  const fs::path home = folder.path(), outside = outsideFolder.path();
  fs::create_directories(home / "zemo" / "cartella");
  EXPECT_EQ(RemoveProgramFile(home, home / "zemo" / "cartella"), ProgramFileStatus::Folder);
  EXPECT_TRUE(fs::is_directory(home / "zemo" / "cartella"));
  EXPECT_EQ(RemoveProgramFile(home, home / "zemo" / "manca.txt"), ProgramFileStatus::NoFile);
  EXPECT_EQ(RemoveProgramFile(home, home / "manca" / "manca.txt"), ProgramFileStatus::NoFile);
  EXPECT_EQ(NotRemovedWords(ProgramFileStatus::NoFile), "file inesistente");
  ASSERT_TRUE(MakePipe(home / "zemo" / "pipe"));
  EXPECT_EQ(RemoveProgramFile(home, home / "zemo" / "pipe"), ProgramFileStatus::Ok);
  WriteBytes(outside / "scelto.txt", "x");
  EXPECT_EQ(RemoveProgramFile(home, outside / "scelto.txt"), ProgramFileStatus::Ok);
  EXPECT_FALSE(fs::exists(outside / "scelto.txt"));
  // A folder linked to another folder of the program stays inside it.
  fs::create_directories(home / "kvt");
  fs::create_directory_symlink(home / "kvt", home / "zemo" / "dentro");
  WriteBytes(home / "kvt" / "x.txt", "x");
  EXPECT_EQ(RemoveProgramFile(home, home / "zemo" / "dentro" / "x.txt"), ProgramFileStatus::Ok);
  EXPECT_FALSE(fs::exists(home / "kvt" / "x.txt"));
  fs::create_directory_symlink(outside, home / "zemo" / "fuori");
  WriteBytes(outside / "fuori.txt", kUntouched);
  EXPECT_EQ(RemoveProgramFile(home, home / "zemo" / "fuori" / "fuori.txt"), ProgramFileStatus::OutsideFolder);
  EXPECT_EQ(ReadBytes(outside / "fuori.txt"), kUntouched);
}

// The program folder named by a link: the folder moved and the link put to
// its new place, another folder made at its old place and a subfolder linked
// there. The old real path must not still count as the program folder.
TEST(ProgramFileWriters, AMovedProgramFolderIsResolvedAgain) {
  TempHome folder;
  const fs::path top = folder.path(), home = top / "link";
  fs::create_directories(top / "A");
  fs::create_directory_symlink(top / "A", home);
  WriteBytes(top / "A" / "x.txt", "x");
  EXPECT_EQ(RemoveProgramFile(home, home / "x.txt"), ProgramFileStatus::Ok);
  fs::rename(top / "A", top / "B");
  fs::remove(home);
  fs::create_directory_symlink(top / "B", home);
  fs::create_directories(top / "A");
  fs::create_directory_symlink(top / "A", top / "B" / "sub");
  WriteBytes(top / "A" / "fuori.txt", kUntouched);
  EXPECT_EQ(RemoveProgramFile(home, home / "sub" / "fuori.txt"), ProgramFileStatus::OutsideFolder);
  EXPECT_EQ(ReadBytes(top / "A" / "fuori.txt"), kUntouched);
}

// The start-up's clean-up of the program's temporary files: with their
// folder linked out, the files there are someone else's; what was left is
// told.
TEST(ProgramFileWriters, TheStartUpCleanUpLeavesOutsideFilesAndTellsIt) {
  TempHome folder, outsideFolder;
  const fs::path home = folder.path(), outside = outsideFolder.path();
  WriteBytes(outside / "~$lettera.docx", kUntouched);
  WriteBytes(outside / "~appunti.txt", kUntouched);
  WriteBytes(outside / ".quadri.csv.kvt-tmp-999999999-1", kUntouched);
  WriteBytes(outside / ".kvt-set-999999999-2", "kvt-set 1\nquadri.csv\t.quadri.csv.kvt-tmp-999999999-1\nend\n");
  fs::create_directories(home / "kvt");
  fs::create_directory_symlink(outside, home / "temporanei");
  fs::create_directory_symlink(outside, home / "kvt" / "collegata");
  const auto before = Contents(outside);
  ScopedHook guard(SetProgramFolder, home);
  std::string left;
  EXPECT_EQ(DeleteLeftoverFiles(home, &left), 0);
  EXPECT_NE(left.find("un collegamento che porta fuori dalla cartella del programma"), std::string::npos) << left;
  const CleanupCount cleaned = CleanUpInterruptedSaves(home);
  EXPECT_EQ(cleaned.setsFinished + cleaned.temporariesRemoved, 0);
  EXPECT_EQ(Contents(outside), before);

  // In place, the program's own go and nothing is told.
  fs::remove(home / "temporanei");
  WriteBytes(home / "temporanei" / "~pagina1.svg", "x");
  left.clear();
  EXPECT_EQ(DeleteLeftoverFiles(home, &left), 1);
  EXPECT_EQ(left, "");
}

// A library writing a file of its own (the workbook, the printed PDF): a
// failed write is a full disk when the system said so or when the disk has
// no room left (here: the simulated full disk).
TEST(ProgramFileWriters, ALibrarysFailedWriteOnAFullDiskIsADiskFull) {
  TempHome folder;
  const fs::path file = folder.path() / "scritto.pdf";
  WriteBytes(file, std::string(5000, 'x'));
  EXPECT_EQ(FailedWriteCause(file, ENOSPC), WriteResult::DiskFull);
  EXPECT_EQ(FailedWriteCause(file, EDQUOT), WriteResult::DiskFull);
  EXPECT_EQ(FailedWriteCause(file, EIO), WriteResult::Failed);  // room enough on the test's disk
  {
    ScopedHook full(SimulateDiskFullAfter, 4000LL);
    EXPECT_EQ(FailedWriteCause(file, 0), WriteResult::Failed);
  }
  {
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    EXPECT_EQ(FailedWriteCause(file, 0), WriteResult::DiskFull);
  }
}

}  // namespace
}  // namespace kvt::testing
