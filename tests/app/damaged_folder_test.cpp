// A program folder with one damaged file starts all the same, changes
// nothing on disk and tells the user once which file was damaged.
#include <QTemporaryDir>
#include <QTextBrowser>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "../scripted_message_box.h"
#include "../support/file_bytes.h"
#include "../support/pipe_watchdog.h"

#include "app/guida.h"
#include "app/serovanta.h"
#include "app/startup.h"
#include "core/program_state.h"
#include "core/shell_hooks.h"

namespace fs = std::filesystem;
using namespace kvt;
using kvt::testing::ReadBytes;
using kvt::testing::WriteBytes;

namespace {

// Every file and folder with its bytes and time: what "unchanged" means.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& root) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
  for (auto& e : fs::recursive_directory_iterator(root))
    out[fs::relative(e.path(), root).string()] = {e.is_regular_file() ? ReadBytes(e.path()) : "<folder>",
                                                  e.last_write_time()};
  return out;
}

std::string WindowPositions(int values) {
  std::string b;
  for (int i = 1; i <= values; ++i) b += " " + std::to_string(100 + i) + " \r\n";
  return b;
}

std::string RandomBytes(std::size_t n) {
  std::mt19937 rng(7);
  std::string b(n, '\0');
  for (char& c : b) c = static_cast<char>(rng());
  return b;
}

// A program folder filled from the shipped defaults, its messages recorded.
struct Folder {
  QTemporaryDir dir;
  ProgramState state;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  ShellServices services = DefaultShellServices();
  Folder() {
    state.home = (dir.path() + "/home").toStdString();
    PrepareProgramState(state);
    state.hooks = &hooks;
    services.EndProcess = [] {};
  }
};

const std::string kMisc =
    "1,25\r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 4512 \r\n 0 \r\n 1 \r\n 0 \r\n0\r\n\r\n 0 \r\n 0 \r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

}  // namespace

TEST(DamagedProgramFolder, StartsChangesNothingAndNamesTheFileOnce) {
  struct Case {
    const char* what;
    const char* file;      // the program path the message names
    const char* rel;       // where it lies
    std::string bytes;     // empty with folder: a folder in its place
    bool folder = false;
  };
  std::string misc = kMisc;
  misc.replace(misc.find("4512"), 4, "45\x81\x8D");  // undefined bytes in the contest number
  const std::string archiveLine = "01-02-03-04-05    01-01-2020\r\n";
  std::string archive;
  for (int i = 0; i < 40; ++i) archive += i == 20 ? std::string("#\x9D garbage\r\n") : archiveLine;
  const Case cases[] = {
      {"truncated", "zemo\\quadri.csv", "zemo/quadri.csv", WindowPositions(120).substr(0, 200)},
      {"random", "zemo\\couscit2.txt", "zemo/couscit2.txt", RandomBytes(4000)},
      {"long line", "zemo\\stampante.csv", "zemo/stampante.csv", "PDF\r\n" + std::string(100000, 'x') + "\r\nA\r\nB\r\n"},
      {"undefined bytes", "zemo\\varie.csv", "zemo/varie.csv", misc},
      {"folder in place of a file", "zemo\\cedolina.txt", "zemo/cedolina.txt", "", true},
      {"bad archive line", "zemo\\archivio2.cna", "zemo/archivio2.cna", archive},
      // Panel counts no slip can hold: every slip preview would stall.
      {"absurd panel counts", "zemo\\Prova.txx", "zemo/Prova.txx",
       " 1340  1590  450  400  170  1000  1  210 \r\n 400  400  30000  30000 \r\n"},
      {"random print options", "zemo\\variestampa.txt", "zemo/variestampa.txt", RandomBytes(4000)},
      {"random single-play calibration", "zemo\\generic.txt", "zemo/generic.txt", RandomBytes(4000)},
      {"random five-play calibration", "zemo\\generic5.txt", "zemo/generic5.txt", RandomBytes(4000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder f;
    ProgramState& state = f.state;
    auto& hooks = f.hooks;
    if (c.folder)
      fs::create_directories(state.home / c.rel);
    else
      WriteBytes(state.home / c.rel, c.bytes);
    const auto before = Snapshot(state.home);

    Serovanta w(state, f.services);
    ASSERT_TRUE(w.Form_Load());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(Snapshot(state.home), before);
    ASSERT_EQ(hooks.shown.size(), 1u);
    std::string text;
    for (const auto& l : hooks.shown[0].lines) text += l + "\n";
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_TRUE(state.shell.DamagedFiles.empty());
  }
}

TEST(DamagedProgramFolder, OneBadValueOfVarieCostsOnlyThatValue) {
  Folder f;
  ProgramState& state = f.state;
  auto& hooks = f.hooks;
  std::string misc = kMisc;
  const std::string lines2to4 = " 0 \r\n 0 \r\n 1 ";
  misc.replace(misc.find(lines2to4), lines2to4.size(), " 0 \r\n xx \r\n 1 ");  // line 3 damaged
  misc = misc.substr(0, misc.find("\r\n\r\n")) + "\r\nSchedinaMia\r\n 0 \r\n 0 \r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
  WriteBytes(state.home / "zemo/varie.csv", misc);
  Serovanta w(state, f.services);
  ASSERT_TRUE(w.Form_Load());
  EXPECT_EQ(state.system.ColumnPrice, Currency::FromDouble(1.25));
  EXPECT_EQ(state.system.ContestNumber, 4512);
  EXPECT_EQ(state.settings.UniversalCalibrationName, "SchedinaMia");
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_NE(hooks.shown[0].lines[1].find("salva colonne"), std::string::npos) << hooks.shown[0].lines[1];
}

TEST(DamagedProgramFolder, AFileInPlaceOfTheHelpFolderIsToldAndTheViewerSaysSo) {
  Folder f;
  ProgramState& state = f.state;
  fs::remove_all(state.home / "help");
  WriteBytes(state.home / "help", "non una cartella");
  // The next start.
  PrepareProgramState(state);
  Serovanta w(state, f.services);
  ASSERT_TRUE(w.Form_Load());
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  std::string text;
  for (const auto& l : f.hooks.shown[0].lines) text += l + "\n";
  EXPECT_NE(text.find("help: un file al posto della cartella"), std::string::npos) << text;
  EXPECT_EQ(ReadBytes(state.home / "help"), "non una cartella");
  // F1 shows why there is nothing to read, not a blank page.
  w.ShowHelp();
  ASSERT_NE(w.helpViewer(), nullptr);
  EXPECT_TRUE(w.helpViewer()->browser()->toPlainText().contains("Guida non disponibile"));
}

// A named pipe where the start-up reads a file (the window positions, a
// help page, the working archive) would hold it for ever before the main
// window shows: each is refused in words and the start goes on.
TEST(DamagedProgramFolder, APipeInPlaceOfAFileNeverHoldsTheStartUp) {
  Folder f;
  ProgramState& state = f.state;
  const std::pair<const char*, const char*> pipes[] = {
      {"zemo\\quadri.csv", "zemo/quadri.csv"},
      {"help\\index.html", "help/index.html"},
      {"zemo\\archivio2.cna", "zemo/archivio2.cna"}};
  std::vector<fs::path> paths;
  for (const auto& [file, rel] : pipes) {
    paths.push_back(state.home / rel);
    ASSERT_TRUE(kvt::testing::MakePipe(paths.back())) << rel;
  }
  kvt::testing::PipeWatchdog watchdog(paths);
  // The next start.
  PrepareProgramState(state);
  Serovanta w(state, f.services);
  ASSERT_TRUE(w.Form_Load());
  EXPECT_FALSE(watchdog.Stop()) << "the start-up waited on a pipe";
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  std::string text;
  for (const auto& l : f.hooks.shown[0].lines) text += l + "\n";
  for (const auto& [file, rel] : pipes)
    EXPECT_NE(text.find(std::string(file) + ": una pipe o un dispositivo al posto del file"), std::string::npos)
        << file << "\n" << text;
  for (const fs::path& p : paths) EXPECT_TRUE(fs::is_fifo(p)) << p << " left as it is";
}

// The program's settings folder a link to a folder outside: the start-up
// says it is neither read nor written, and the shut-down keeps to that.
TEST(DamagedProgramFolder, AFolderLinkedOutIsNotWrittenAtShutDown) {
  Folder f;
  ProgramState& state = f.state;
  QTemporaryDir outsideDir;
  const fs::path outside = outsideDir.path().toStdString();
  for (const auto& e : fs::directory_iterator(state.home / "zemo"))
    if (e.is_regular_file()) fs::copy_file(e.path(), outside / e.path().filename());
  fs::remove_all(state.home / "zemo");
  fs::create_directory_symlink(outside, state.home / "zemo");
  const auto before = Snapshot(outside);
  // The next start.
  PrepareProgramState(state);
  {
    Serovanta w(state, f.services);
    ASSERT_TRUE(w.Form_Load());
    std::string text;
    for (const auto& m : f.hooks.shown)
      for (const auto& l : m.lines) text += l + "\n";
    EXPECT_NE(text.find("zemo: un collegamento che porta fuori dalla cartella del programma: letto da " +
                        fs::canonical(outside).string() + ", mai scritto ne installato"),
              std::string::npos)
        << text;
    w.show();
    EXPECT_TRUE(w.close());
  }
  EXPECT_EQ(Snapshot(outside), before);
}

// The program's folder of temporary files a link to a folder outside: the
// start-up's clean-up deletes none of the "~" files there and says so.
TEST(DamagedProgramFolder, TheCleanUpOfAFolderLinkedOutDeletesNothingThereAndSaysSo) {
  Folder f;
  ProgramState& state = f.state;
  QTemporaryDir outsideDir;
  const fs::path outside = outsideDir.path().toStdString();
  for (const char* name : {"~$lettera.docx", "~appunti.txt"})
    std::ofstream(outside / name, std::ios::binary) << "del proprietario";
  fs::remove_all(state.home / "temporanei");
  fs::create_directory_symlink(outside, state.home / "temporanei");
  const auto before = Snapshot(outside);
  Serovanta w(state, f.services);
  ASSERT_TRUE(w.Form_Load());
  std::string text;
  for (const auto& m : f.hooks.shown)
    for (const auto& l : m.lines) text += l + "\n";
  EXPECT_NE(text.find("temporanei: un collegamento che porta fuori dalla cartella del programma: i suoi file \"~\" "
                      "non sono eliminati"),
            std::string::npos)
      << text;
  EXPECT_EQ(Snapshot(outside), before);
}

// The export folder of the server files named outside the program folder:
// an export there that a crash cut short is finished by the next start.
TEST(DamagedProgramFolder, AnExportCutShortOutsideTheFolderIsFinishedAtStart) {
  Folder f;
  ProgramState& state = f.state;
  QTemporaryDir exportDir;
  const fs::path out = exportDir.path().toStdString();
  WriteBytes(state.home / "zemo/internet.txt", "Esporta=" + out.string() + "\r\n");
  WriteBytes(out / "versione.txt", "vecchia versione");
  WriteBytes(out / ".versione.txt.kvt-tmp-999999999-3", "nuova versione");
  WriteBytes(out / ".kvt-set-999999999-4", "kvt-set 1\nversione.txt\t.versione.txt.kvt-tmp-999999999-3\nend\n");
  // The next start.
  PrepareProgramState(state);
  EXPECT_EQ(ReadBytes(out / "versione.txt"), "nuova versione");
  EXPECT_FALSE(fs::exists(out / ".kvt-set-999999999-4"));
}
