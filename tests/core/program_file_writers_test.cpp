// Files of the program folder that the program writes in place or creates
// when missing: whatever stands in a file's place (a link out of the folder,
// a link to nothing, a named pipe, the file's folder linked out), nothing
// outside the folder is changed or made, nothing waits, and the writers that
// tell the user name what stood there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_files.h"
#include "archive/download_merge.h"
#include "conditions/editors/recent_draw_conditions.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "core/settings_files.h"
#include "development/engine/development_run.h"
#include "system/participant_cards.h"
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
         SaveMiscSettings(s, nullptr, nullptr);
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

}  // namespace
}  // namespace kvt::testing
