// The main window's start-up and shut-down, captions, save prompt, about box,
// background picture and sounds, driven offscreen.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../scripted_message_box.h"
#include "../support/file_bytes.h"
#include "../support/small_screen.h"
#include "../support/wait_for.h"

#include "app/forum.h"
#include "app/pass_over.h"
#include "app/a_partenza.h"
#include "app/serovanta.h"
#include "app/dati_ricevitoria.h"
#include "app/sounds.h"
#include "app/startup.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/shell_hooks.h"
#include "platform/common_dialogs.h"
#include "platform/form_position.h"
#include "platform/shell_open.h"
#include "platform/units.h"
#include "printing/receipt_content.h"
#include "core/scoped_hook.h"

namespace fs = std::filesystem;
using namespace kvt;
using kvt::testing::ReadBytes;
using kvt::testing::WriteBytes;
using kvt::testing::ScriptedMessageBox;

namespace {

// Records every message box and answers from a script (Esc when it runs out).
class RecordingHooks : public ScriptedMessageBox<ShellHooks> {
 public:
  // Each call is stored as index and new state, in call order, so a test can compare the full
  // list; one call too many fails it just as a missing one does.
  std::vector<std::pair<int, bool>> toolbar;
  void EnableToolbarButton(int index, bool enabled) override { toolbar.emplace_back(index, enabled); }
};

// A fresh program folder filled from the shipped defaults, and a window on it.
struct Fixture {
  // Declared first and so destroyed last: the folder, with everything under home, outlives the
  // state, the hooks and the services declared after it.
  QTemporaryDir dir;
  ProgramState state;
  RecordingHooks hooks;
  // Starts from the real services. The constructor swaps some entries, and a test that needs
  // others puts them in before it builds its window.
  ShellServices services = DefaultShellServices();
  // Not owned here. It stays null until the prediction board is loaded, and then the MDI area
  // holds the widget through its sub-window.
  QWidget* board = nullptr;
  // The start-up calls in the order they came. A test that compares the vector checks their order
  // as well as their presence.
  std::vector<std::string> calls;
  int ended = 0;

  Fixture() {
    // home is a subfolder of the temporary folder and must be set before PrepareProgramState,
    // which takes the state as its only argument and fills that folder.
    state.home = (dir.path() + "/home").toStdString();
    PrepareProgramState(state);
    state.hooks = &hooks;
    // The lambdas capture this, so a Fixture has to stay where it was built, and it must outlive
    // the window that calls them.
    services.LoadPredictionBoard = [this](Serovanta& w) {
      calls.push_back("Pronostico");
      // The board finds the saved positions already read.
      EXPECT_EQ(w.state().positions.FormPositions[5], savedBoardLeft);
      board = new QWidget;
      board->setObjectName("Pronostico");
      w.mdiArea()->addSubWindow(board);
      return board;
    };
    // A null board is a legal answer: the window has to start without a conditions board, and the
    // tests that keep this entry rely on it.
    services.LoadConditionsBoard = [this](Serovanta&) {
      calls.push_back("CondizioniInGioco");
      return nullptr;
    };
    // Counts the request instead of ending the process, which would take the test program down
    // with it.
    services.EndProcess = [this] { ++ended; };
    services.ShowContestNumber = [this](Serovanta&, std::int32_t n) {
      calls.push_back("LabNumConcorso " + std::to_string(n));
    };
  }
  // Takes a const char*, so a name put together as a std::string needs c_str(). That pointer has
  // to last only until the end of the full expression.
  fs::path operator/(const char* rel) const { return state.home / rel; }
  // What slot 5 must hold when the prediction board loads. A test with its own positions file sets
  // it before Form_Load; 0 suits the shipped one.
  std::int32_t savedBoardLeft = 0;
};

}  // namespace

TEST(SerovantaStartup, EmptyProgramFolderStartsWithTheDefaults) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(f.hooks.shown.empty());
  // The number in the name is the first one free: no kvt0.sse exists in a fresh folder, so it is
  // kvt0. With kvt0.sse and kvt1.sse present, the next test gets kvt2.
  EXPECT_EQ(w.windowTitle(), "Programma del Serovanta   ...Nome sistema = kvt0.cna");
  ASSERT_NE(w.predictionBoard(), nullptr);
  EXPECT_EQ(w.predictionBoard()->windowTitle(), "Pronostico   ...Nome sistema = kvt0.cna");
  // The settings' contest number (1 by default) shows as soon as they are read.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"CondizioniInGioco", "Pronostico", "LabNumConcorso 1"}));
  EXPECT_EQ(f.state.columns.StoreCapacity, 3480000);
  // StoreCapacity is the size asked for and Capacity() the size allocated. They agree here because
  // the first try succeeds; after shut-down they differ.
  EXPECT_EQ(f.state.columns.ColumnsStore.Capacity(), 3480000);
  EXPECT_EQ(f.state.archive.ArchiveChoice, 2);
  EXPECT_GT(f.state.archive.ArchiveDrawCount, 1000);
  // Sums over the 55 numbers, so the test does not depend on the delay of any single number, which
  // changes with the draws in the archive.
  int delays = 0, recomputed = 0;
  for (int n = 1; n <= 55; ++n) {
    delays += f.state.archive.CurrentDelays[n];
    recomputed += f.state.archive.RecomputedDelays[n];
  }
  EXPECT_GT(delays, 0);  // the archive's start-up statistics ran
  EXPECT_GT(recomputed, 0);
  EXPECT_EQ(f.state.system.ContestNumber, 1);
  EXPECT_EQ(f.state.system.ColumnPrice, Currency::FromDouble(0.5));
  EXPECT_EQ(f.state.system.DrawsToPlay, 1);
  EXPECT_EQ(f.state.settings.ReceiptQuotaCount, 1);
  EXPECT_FALSE(w.statisticsCommandsEnabled());
  // Exactly one toolbar call in the whole start-up: button 22 switched off. A second call, even
  // one repeating the same state, would fail this.
  EXPECT_EQ(f.hooks.toolbar, (std::vector<std::pair<int, bool>>{{22, false}}));
  EXPECT_EQ(f.state.tables.LevelLabels[30], "LL");
  // 55*54*53*52*51 / 120 = 3478761, the ways to take five numbers out of 55. The default store of
  // 3480000 holds that many columns with 1239 to spare.
  EXPECT_EQ(f.state.tables.CombinationCounts[55], 3478761);
  ASSERT_NE(w.aboutBox(), nullptr);
  EXPECT_FALSE(w.aboutBox()->isVisible());
}

TEST(SerovantaStartup, ReadsTheSettingsBeforeTheBoardsLoad) {
  Fixture f;
  std::string positions;
  // One value to a line, 120 lines, with 1200 on the fifth, which is read into FormPositions[5].
  // The std::string on the right is needed: without it the + would join two char pointers and not
  // compile.
  for (int i = 1; i <= 120; ++i) positions += (i == 5 ? " 1200 " : " 0 ") + std::string("\r\n");
  WriteBytes(f / "zemo/quadri.csv", positions);
  // One value to a line again. The first is the column price, with a decimal comma (0,8 is read as
  // 0.8), the second is the statistics switch (3) and the sixth the contest number (77).
  WriteBytes(f / "zemo/varie.csv", "0,8\r\n 3 \r\n 1 \r\n 1 \r\n 1 \r\n 77 \r\n 0 \r\n 1 \r\n 0 \r\n0\r\n\r\n 0 \r\n 0 \r\n");
  WriteBytes(f / "kvt/kvt0.sse", "x");
  WriteBytes(f / "kvt/kvt1.sse", "x");
  // Two names that start with a tilde, in different folders. Start-up clears the one in temporanei
  // and must leave the one directly in the program folder, which belongs to the user.
  WriteBytes(f / "temporanei/~pagina.svg", "x");
  WriteBytes(f / "~nota.txt", "a user's file");
  // Has to match the fifth line of the file above. The check itself runs inside
  // LoadPredictionBoard, so it also proves that the positions are read before the board is built.
  f.savedBoardLeft = 1200;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  // The contest number is shown after both boards are loaded, so it is the last call.
  EXPECT_EQ(f.calls.back(), "LabNumConcorso 77");
  EXPECT_EQ(f.state.system.ColumnPrice, Currency::FromDouble(0.8));
  EXPECT_TRUE(w.statisticsCommandsEnabled());  // StatisticsSwitch 3
  EXPECT_EQ(w.windowTitle(), "Programma del Serovanta   ...Nome sistema = kvt2.cna");
  EXPECT_FALSE(fs::exists(f / "temporanei/~pagina.svg"));
  EXPECT_TRUE(fs::exists(f / "~nota.txt"));
}

// A failing start-up step is passed over, as before, but says which step
// failed and why on standard error; the steps after it still run.
TEST(SerovantaStartup, AFailingStepIsNamedOnStandardError) {
  Fixture f;
  // The text thrown here must come out whole in the message, after the name of the step.
  f.services.ComputeCurrentDelays = [](ProgramState&) { throw std::runtime_error("ritardi illeggibili"); };
  WriteBytes(f / "temporanei/~pagina.svg", "x");
  Serovanta w(f.state, f.services);
  ::testing::internal::CaptureStderr();
  // The capture encloses this call alone, so err holds what start-up wrote and nothing from the
  // construction of the window. The result is kept and checked once the capture has ended.
  const bool started = w.Form_Load();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(started);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(f.hooks.shown.empty());  // the user sees nothing more
  EXPECT_NE(err.find("step ComputeCurrentDelays failed: ritardi illeggibili"), std::string::npos) << err;
  EXPECT_EQ(f.state.tables.CombinationCounts[55], 3478761);  // an earlier step
  EXPECT_FALSE(fs::exists(f / "temporanei/~pagina.svg"));    // a later step
}

TEST(PassOverStep, AnyThrownValueIsReportedAndSwallowed) {
  ::testing::internal::CaptureStderr();
  int after = 0;
  PassOver("Primo", [] { throw std::logic_error("guasto"); });
  // An int has no what(), so the report can only say "unknown exception". A handler for
  // std::exception alone would let this one through.
  PassOver("Secondo", [] { throw 7; });
  // A step that succeeds runs once and writes nothing: the exact comparison of err below would
  // show any extra line.
  PassOver("Terzo", [&] { ++after; });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(err, "kvt-serovanta: step Primo failed: guasto\n"
                 "kvt-serovanta: step Secondo failed: unknown exception\n");
}

TEST(SerovantaStartup, TooLittleMemoryEndsTheProgram) {
  // Each failed try lowers the capacity by 1000000: 3480000 fails and 2480000 succeeds in the
  // first case. In the second case 2480000 fails too, the capacity drops to 1480000 and the
  // program gives up.
  struct Case {
    int failures;
    bool starts;
    std::int32_t capacity;
  } cases[] = {{1, true, 2480000}, {2, false, 1480000}};
  for (const auto& c : cases) {
    Fixture f;
    int tries = 0;
    f.services.AllocateColumnsStore = [&](ProgramState& s, std::int32_t cap) {
      // With two failures a third call would succeed, yet the start is expected to fail: two
      // refusals are the limit, not the point where the service runs out.
      if (++tries <= c.failures) return false;
      s.columns.ColumnsStore.Allocate(cap);
      return true;
    };
    Serovanta w(f.state, f.services);
    EXPECT_EQ(w.Form_Load(), c.starts);
    EXPECT_EQ(f.state.columns.StoreCapacity, c.capacity);
    if (c.starts) {
      EXPECT_TRUE(f.hooks.shown.empty());
    } else {
      ASSERT_EQ(f.hooks.shown.size(), 1u);
      EXPECT_EQ(f.hooks.shown[0].style, 113);
      EXPECT_EQ(f.hooks.shown[0].caption, "Poca memoria:");
      EXPECT_EQ(f.hooks.shown[0].lines[1], "Memoria insufficiente per aprire");
      EXPECT_EQ(f.hooks.shown[0].lines[2], "l'applicazione.");
      // Neither board was loaded and no contest number was shown, so the memory check comes before
      // those steps.
      EXPECT_TRUE(f.calls.empty());  // nothing else ran
    }
  }
}

TEST(SerovantaShutdown, RefusedWhileADevelopmentRuns) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  w.show();
  // A running development refuses the close without a word: no message, no settings written, no
  // end of the process. Resetting the flag to 0 is enough for the next close to go through.
  f.state.run.DevelopmentRunning = 1;
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(f.hooks.shown.empty());
  EXPECT_EQ(f.ended, 0);
  // A fresh folder has no varie.csv, so its presence after the second close proves that the
  // settings were written, and its absence here that they were not.
  EXPECT_FALSE(fs::exists(f / "zemo/varie.csv"));
  f.state.run.DevelopmentRunning = 0;
  EXPECT_TRUE(w.close());
  EXPECT_EQ(f.state.run.CloseRequest, kCloseAtShutDown);
  EXPECT_TRUE(fs::exists(f / "zemo/varie.csv"));
  EXPECT_EQ(f.ended, 1);
}

TEST(SerovantaShutdown, CancelKeepsTheProgramOpenAndAsksAgain) {
  Fixture f;
  int asked = 0;
  f.services.AskSaveModifiedSystem = [&](ProgramState&, std::int32_t& cancel) {
    // The second call leaves cancel as it receives it. The second close can therefore succeed only
    // if the earlier 1 has been cleared, as the check on DevoChiudere after the refusal also
    // demands.
    if (++asked == 1) cancel = 1;
  };
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  w.show();
  // Stands for the overflow of a development. It must survive the refused close, since the user
  // goes on working, and vanish with the accepted one.
  WriteBytes(f / "kvt/kvt.kvt", "overflow");
  // The window positions shipped with the program (the boards side by side).
  const std::string shipped = ReadBytes(f / "zemo/quadri.csv");
  // The refusal has to come before any lasting step: the positions file is still byte for byte the
  // shipped one and the overflow file is still there.
  EXPECT_FALSE(w.close());
  EXPECT_EQ(w.DevoChiudere, 0);
  EXPECT_EQ(ReadBytes(f / "zemo/quadri.csv"), shipped);
  EXPECT_TRUE(fs::exists(f / "kvt/kvt.kvt"));

  // The second time: every window closes, storing its place, and only then
  // are the settings written; the store is freed and the overflow deleted.
  f.state.settings.ReachableOnly = 1;
  bool boardClosedFirst = false;
  // Watches the board's sub-window. On its Close event it stores a new place, as a closing form
  // does, and notes whether the positions file on disk is still the shipped one. Had the main
  // window written its settings first, the flag would stay false and 4500 would be missing from
  // the file.
  struct Closer : QObject {
    Fixture* f;
    bool* flag;
    std::string shipped;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Close) {
        f->state.positions.FormPositions[5] = 4500;
        *flag = ReadBytes(f->state.home / "zemo/quadri.csv") == shipped;
      }
      // False passes the event on. True would swallow it and the sub-window would not close.
      return false;
    }
  };
  auto* closer = new Closer;
  closer->shipped = shipped;
  closer->f = &f;
  closer->flag = &boardClosedFirst;
  // The parent of the board is the sub-window that addSubWindow wrapped round it; the close goes
  // to that, so the filter is set there.
  f.board->parentWidget()->installEventFilter(closer);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(boardClosedFirst);
  PositionsState saved;
  ASSERT_TRUE(ParseWindowPositions(ReadBytes(f / "zemo/quadri.csv"), saved));
  EXPECT_EQ(saved.FormPositions[5], 4500);
  EXPECT_EQ(saved.FormPositions[22], 1);  // from ReachableOnly
  for (const char* file : {"zemo/stampante.csv", "zemo/couscit2.txt", "zemo/cedolina.txt", "zemo/varie.csv"})
    EXPECT_TRUE(fs::exists(f / file)) << file;
  EXPECT_FALSE(fs::exists(f / "kvt/kvt.kvt"));
  // The memory is given back, but the configured capacity keeps its value.
  EXPECT_EQ(f.state.columns.ColumnsStore.Capacity(), 0);
  EXPECT_EQ(f.state.columns.StoreCapacity, 3480000);
  delete closer;
}

TEST(SerovantaShutdown, EachSettingsFileNotSavedIsNamedAsItFailed) {
  // In the order the files are written at shut-down, since the messages are compared as an ordered
  // list. The names have backslashes because that is how the messages show them.
  const std::vector<std::string> files = {"zemo\\quadri.csv", "zemo\\stampante.csv", "zemo\\couscit2.txt",
                                          "zemo\\cedolina.txt", "zemo\\varie.csv"};
  // Two kinds of failure, told apart by the caption: a file that cannot be written gives
  // "Avviso:", a full disk "Disco pieno:". In both, one failed file does not stop the next, and
  // the close still succeeds.
  for (const bool diskFull : {false, true}) {
    SCOPED_TRACE(diskFull);
    Fixture f;
    Serovanta w(f.state, f.services);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    f.hooks.shown.clear();
    if (!diskFull) {
      // Each file's place taken by a folder: it cannot be written.
      for (const char* name : {"quadri.csv", "stampante.csv", "couscit2.txt", "cedolina.txt", "varie.csv"}) {
        // remove does no harm when the file is not there yet, as with varie.csv. The inner folder
        // x keeps the new folder from being empty, so it cannot simply be removed or replaced by a
        // file.
        fs::remove(f / (std::string("zemo/") + name).c_str());
        fs::create_directories(f / (std::string("zemo/") + name + "/x").c_str());
      }
    }
    {
      // 0 makes the disk full from the start; -1 is passed in the run that fails through the
      // folders instead. The inner block confines the hook to the close.
      ScopedHook full(SimulateDiskFullAfter, diskFull ? 0LL : -1LL);
      EXPECT_TRUE(w.close());
    }
    std::vector<std::string> named;
    for (const MessageRequest& m : f.hooks.shown) {
      EXPECT_EQ(m.caption, diskFull ? "Disco pieno:" : "Avviso:");
      named.push_back(m.lines[0]);
    }
    std::vector<std::string> expected;
    for (const std::string& file : files) expected.push_back("Le scelte non sono state salvate nel file " + file + ":");
    EXPECT_EQ(named, expected);
  }
}

TEST(SerovantaShutdown, AModifiedSystemIsSavedOnYes) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  w.show();
  f.state.system.SystemModified = 1;
  for (int n = 1; n <= 6; ++n) f.state.system.Prediction[n] = 1;
  // The script is used up one answer per question: 3 refuses the first close, 1 saves and lets the
  // second one through.
  f.hooks.answers = {3, 1};  // "Annulla", then "Sì"
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(fs::exists(f / "kvt/kvt0.sse"));
  EXPECT_TRUE(w.close());
  // One question for each close. The first answer is not remembered, so the user is asked again.
  ASSERT_EQ(f.hooks.shown.size(), 2u);
  EXPECT_EQ(f.hooks.shown[1].caption, "Nome sistema = kvt0.cna");
  EXPECT_TRUE(fs::exists(f / "kvt/kvt0.sse"));
  EXPECT_TRUE(fs::exists(f / "zemo/varie.csv"));
  EXPECT_EQ(f.ended, 1);
}

TEST(SerovantaSavePrompt, AnswersOfTheSaveQuestion) {
  Fixture f;
  int written = 0;
  // This replacement clears SystemModified itself, as part of its task of saving, so the flag
  // checked after "Sì" is the one reset here.
  f.services.SaveCurrentSystem = [&](ProgramState& s) {
    ++written;
    s.system.SystemModified = 0;
    return true;
  };
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  f.state.system.CurrentSystemName = "prova";
  // Any value other than 0 and 1 would do: the 0 found below shows that SalvareIlFile sets its
  // argument even when it has nothing to ask.
  std::int32_t devo = 7;

  // Not modified: nothing asked.
  w.SalvareIlFile(devo);
  EXPECT_EQ(devo, 0);
  EXPECT_TRUE(f.hooks.shown.empty());

  // "Annulla": DevoChiudere 1, still modified, nothing written or deleted.
  f.state.system.SystemModified = 1;
  WriteBytes(f / "kvt/kvt.kvt", "x");
  f.hooks.answers = {3};
  w.SalvareIlFile(devo);
  EXPECT_EQ(devo, 1);
  EXPECT_EQ(f.state.system.SystemModified, 1);
  EXPECT_TRUE(fs::exists(f / "kvt/kvt.kvt"));
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  EXPECT_EQ(f.hooks.shown[0].style, 120);
  EXPECT_EQ(f.hooks.shown[0].caption, "Nome sistema = prova.cna");
  EXPECT_EQ(f.hooks.shown[0].lines[2], "Salvare il sistema?  prova.cna");

  // "No": the overflow file goes, the system files stay.
  WriteBytes(f / "kvt/prova.sse", "x");
  // The system is still modified and the overflow file still there from the cancelled question, so
  // this answer starts from a real unsaved state.
  f.hooks.answers = {2};
  w.SalvareIlFile(devo);
  EXPECT_EQ(devo, 0);
  EXPECT_EQ(f.state.system.SystemModified, 0);
  EXPECT_FALSE(fs::exists(f / "kvt/kvt.kvt"));
  EXPECT_TRUE(fs::exists(f / "kvt/prova.sse"));
  EXPECT_EQ(written, 0);

  // "Sì": written.
  f.state.system.SystemModified = 1;
  f.hooks.answers = {1};
  w.SalvareIlFile(devo);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(f.state.system.SystemModified, 0);
}

TEST(SerovantaSavePrompt, OverwriteConfirmation) {
  Fixture f;
  std::vector<std::string> asked;
  // The answers of the platform message, not those of the scripted box: 7 refuses the overwriting
  // and 6 allows it.
  int answer = 7;
  f.services.ShowPlatformMessage = [&](ProgramState& s, QWidget*) {
    asked.push_back(s.shell.MsgTitle + "|" + s.shell.MsgText + "|" + std::to_string(s.shell.MsgStyle));
    return answer;
  };
  Serovanta w(f.state, f.services);
  f.state.system.CurrentSystemName = "prova";
  // The .cna file alone does not count as an existing system, so nothing is asked. The question
  // comes once the .sse file exists, though its text names prova.cna.
  WriteBytes(f / "kvt/prova.cna", "x");
  w.ConfirmOverwrite();
  EXPECT_EQ(w.OverwriteAllowed(), 1);
  EXPECT_TRUE(asked.empty());
  WriteBytes(f / "kvt/prova.sse", "x");
  w.ConfirmOverwrite();
  EXPECT_EQ(w.OverwriteAllowed(), 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Nome sistema = prova.cna|File gia esistente  = prova.cna\nSostituire il file?|52");
  answer = 6;
  // The earlier refusal must not stick: the same question with another answer turns
  // OverwriteAllowed back to 1.
  w.ConfirmOverwrite();
  EXPECT_EQ(w.OverwriteAllowed(), 1);
}

TEST(SerovantaSlipText, WrittenForTheCurrentSystem) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  for (int n = 1; n <= 6; ++n) f.state.system.Prediction[n] = 1;
  f.state.system.Prediction[7] = 2;
  // Set by hand, as no development runs here. It fits the seven numbers above: 7*6 / 2 = 21 ways
  // to take five of them.
  f.state.columns.StoredColumnCount = 21;
  f.state.system.QuotaCount = 2;
  f.state.system.SystemTitle = "Prova";
  w.WriteSlipText();
  const std::string bytes = ReadBytes(f / "giocate/cedolina.txt");
  EXPECT_EQ(bytes.substr(0, 5), "***\r\n");
  EXPECT_NE(bytes.find("\r\nProva\r\n10,50\r\n"), std::string::npos);  // 21 columns at 0.5
  EXPECT_NE(bytes.find(" 7  21  1  55  0  0  2  0  0 \r\n"), std::string::npos);
  EXPECT_EQ(f.state.system.SystemOriginTag, "Cedolina");
}

// The slip text of a system printed before, then the disk full: the
// receipt of this system reads no other system's data, and the user is told.
TEST(SerovantaSlipText, OnAFullDiskNoOtherSystemIsLeftForTheReceipt) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  for (int n = 1; n <= 6; ++n) f.state.system.Prediction[n] = 1;
  // Six numbers give 6 columns of five. The second system below has seven numbers and 21 columns,
  // so the two cannot be confused.
  f.state.columns.StoredColumnCount = 6;
  f.state.system.SystemTitle = "Prima";
  w.WriteSlipText();
  // Makes sure the first system's text is really on disk. Without it the empty receipt below would
  // prove nothing.
  ASSERT_NE(ReadBytes(f / "giocate/cedolina.txt").find("\r\nPrima\r\n"), std::string::npos);
  f.state.system.Prediction[7] = 1;
  f.state.columns.StoredColumnCount = 21;
  f.state.system.SystemTitle = "Seconda";
  f.hooks.shown.clear();
  {
    // The hook is set after the first text is written, and its block ends before the receipt is
    // read.
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    w.WriteSlipText();
  }
  ReceiptData receipt;
  ReadReceiptData(f.state, receipt);
  // Blank and 0, neither "Prima" nor "Seconda". Elsewhere a failed write keeps the old file, but
  // here old contents would print another system's receipt.
  EXPECT_EQ(receipt.ReceiptTitle, "");
  EXPECT_EQ(receipt.ReceiptColumnCount, 0);
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  EXPECT_EQ(f.hooks.shown[0].caption, "Disco pieno:");
  EXPECT_EQ(f.hooks.shown[0].lines[0], "Il file giocate\\cedolina.txt non si può scrivere:");
}

TEST(AboutBoxWindow, CaptionVersionAndLinks) {
  ProgramState state;
  Forum box(state);
  EXPECT_EQ(box.windowTitle(), "Informazioni su  KVT-Serovanta");
  EXPECT_EQ(box.lblTitle()->text(), "KVT-Serovanta");
  EXPECT_EQ(box.lblVersion()->text().toStdString(), "Versione " + std::to_string(KVT_VERSION_MAJOR) + "." +
                                                      std::to_string(KVT_VERSION_MINOR) + "." +
                                                      std::to_string(KVT_VERSION_PATCH));
  EXPECT_TRUE(box.lblDescription()->text().startsWith("Programma per il gioco al Serovanta: "));
  EXPECT_TRUE(box.lblDisclaimer()->text().startsWith("  E-Mail:   "));
  std::vector<std::string> opened;
  {
    // Catches the addresses, so the test starts no browser and no mail program. Emitting clicked()
    // then takes the same path as a click on the label.
    ScopedHook responder(SetShellOpenResponder,
                         [&](const QUrl& url) { opened.push_back(url.toString().toStdString()); });
    emit box.lblDescription()->clicked();
    emit box.lblDisclaimer()->clicked();
  }
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], std::string(HomePageAddress));
  EXPECT_EQ(opened[1], std::string("mailto:") + SupportMailAddress + "?SUBJECT=Informazione");
}

// Tab goes round the window's own controls: never to the wait notice's
// picture "Attendi:", which lies below the box as it opens.
TEST(AboutBoxWindow, TabNeverReachesTheWaitPicture) {
  ProgramState state;
  Forum box(state);
  box.show();
  box.activateWindow();
  box.cmdOK()->setFocus();
  // Focus arrives through the event loop, not at once with setFocus, so the keys have to wait for
  // it.
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return box.cmdOK()->hasFocus(); }, 5000));
  for (int i = 0; i < 4; ++i) {
    // The key goes to whatever holds the focus at that moment. If Tab had moved it, the next round
    // would go on from there, as it would for a user.
    QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(box.focusWidget(), box.cmdOK()) << i;
  }
  // Enter on "OK" closes it.
  QTest::keyClick(box.cmdOK(), Qt::Key_Return);
  EXPECT_FALSE(box.isVisible());
}

TEST(AboutBoxWindow, PinnedAsWaitNoticeItRefusesToClose) {
  ProgramState state;
  // The box lives on the heap and deletes itself when closed. The QPointer turns null at that
  // moment, which makes the deletion visible to the test.
  QPointer<Forum> box = new Forum(state);
  const int designed = box->height();
  box->ShowAsWaitNotice();
  EXPECT_TRUE(state.settings.AboutBoxPinned);
  EXPECT_FALSE(box->cmdOK()->isVisible());
  EXPECT_GT(box->height(), designed);
  // close() and reject() are two separate ways out of a dialog, and the pin has to stop both.
  // Clearing AboutBoxPinned is what releases the box.
  EXPECT_FALSE(box->close());
  box->reject();  // Esc
  EXPECT_TRUE(box->isVisible());
  state.settings.AboutBoxPinned = false;
  EXPECT_TRUE(box->close());
  // Deletion on close is only posted as an event. No event loop runs here, so it must be sent by
  // hand before the pointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
}

TEST(AboutBoxWindow, HelpMenuShowsItModallyAndOkUnloadsIt) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  QPointer<Forum> first = w.aboutBox();
  bool wasModal = false;
  // ShowAboutBox blocks in the modal loop until the box closes. The click has to be queued
  // beforehand and runs inside that loop; placed after the call it would not be reached.
  QTimer::singleShot(0, [&] {
    wasModal = first && QApplication::activeModalWidget() == first.data();
    if (first) first->cmdOK()->click();
  });
  w.ShowAboutBox();
  EXPECT_TRUE(wasModal);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  // The window must not keep a dangling pointer: once the box is deleted, aboutBox() answers null.
  EXPECT_EQ(w.aboutBox(), nullptr);
}

TEST(BackgroundPicture, TilesCoverTheScreen) {
  auto origins = TileOrigins(QSize(100, 80), QSize(1024, 768));
  // Each direction has one tile more than fit whole: 1024 / 100 gives 10, so 11 columns from 0 to
  // 1000, and 768 / 80 gives 9, so 10 rows from 0 to 720. The last row and column are cut by the
  // edge.
  EXPECT_EQ(origins.size(), 11u * 10u);
  EXPECT_EQ(origins.back(), QPoint(1000, 720));
  auto exact = TileOrigins(QSize(1024, 768), QSize(1024, 768));
  EXPECT_EQ(exact.size(), 4u);  // the ones at the edges lie outside
  // A picture without size gives no origins at all, so dividing by its width or height has to be
  // avoided.
  EXPECT_TRUE(TileOrigins(QSize(0, 0), QSize(1024, 768)).empty());
}

TEST(BackgroundPicture, InsertCancelAndRemove) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  const QBrush designed = w.mdiArea()->background();

  QImage tile(100, 80, QImage::Format_RGB32);
  tile.fill(Qt::red);
  // One blue pixel marks the corner of each tile. Found again at (100, 80), it shows that the
  // second column and row start exactly there.
  tile.setPixel(0, 0, qRgb(0, 0, 255));
  // The comma and the blank in the name check that the path is stored and read back whole, not
  // split as a list would be.
  const QString tilePath = QString::fromStdString((f / "immagini").string()) + "/piastrella, blu.png";
  ASSERT_TRUE(tile.save(tilePath));

  std::vector<std::string> titles;
  // No value stands for a cancelled dialog. The responder captures it by reference, so a change
  // made later in the test counts for the next dialog.
  std::optional<std::string> answer = tilePath.toStdString();
  ScopedHook responder(SetFileDialogResponder, [&](const FileDialogRequest& r) {
    titles.push_back(r.title);
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.initialFolder, f.state.home.string());
    EXPECT_EQ(r.filters.size(), 1u);
    return answer;
  });
  f.state.shell.ChosenFileName = "untouched";
  w.InserisciSfondo();
  EXPECT_EQ(titles, std::vector<std::string>{"Apri"});
  EXPECT_EQ(f.state.shell.ChosenFileName, "untouched");
  EXPECT_EQ(ReadBytes(f / "zemo/foto.txt"), tilePath.toStdString() + "\r\n");
  // Left on, the pin would keep the about box from ever closing, so it has to be off again once
  // the picture is in place.
  EXPECT_FALSE(f.state.settings.AboutBoxPinned);
  QImage bg = w.mdiArea()->background().textureImage();
  ASSERT_FALSE(bg.isNull());
  // The picture is built for the whole screen, not for the window's present size.
  EXPECT_EQ(bg.size(), w.screen()->size());
  EXPECT_EQ(bg.pixel(100, 80), qRgb(0, 0, 255));  // a tile starts there
  EXPECT_EQ(bg.pixel(101, 80), qRgb(255, 0, 0));

  // "Togli sfondo", then "Inserisci sfondo" cancelled: nothing applied.
  w.TogliSfondo();
  // Removing the picture leaves the file in place with an empty line, which is read as no picture.
  EXPECT_EQ(ReadBytes(f / "zemo/foto.txt"), "\r\n");
  EXPECT_EQ(w.mdiArea()->background(), designed);
  answer.reset();
  w.InserisciSfondo();
  EXPECT_EQ(w.mdiArea()->background(), designed);

  // A cancel with a stored path applies that path again.
  ASSERT_TRUE(WriteBackgroundPath(f.state.home, tilePath.toStdString()));
  w.InserisciSfondo();
  EXPECT_FALSE(w.mdiArea()->background().textureImage().isNull());
}

TEST(BackgroundPicture, AFullDiskIsToldAndThePictureStaysInUse) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  const QBrush designed = w.mdiArea()->background();
  QImage tile(100, 80, QImage::Format_RGB32);
  tile.fill(Qt::red);
  const QString tilePath = QString::fromStdString((f / "immagini").string()) + "/rosso.png";
  ASSERT_TRUE(tile.save(tilePath));
  ASSERT_TRUE(WriteBackgroundPath(f.state.home, "vecchio.png"));
  std::optional<std::string> answer = tilePath.toStdString();
  ScopedHook responder(SetFileDialogResponder, [&](const FileDialogRequest&) { return answer; });
  // Set only after the picture and the old path are written, since both need a disk that takes
  // them. It holds to the end of the test.
  ScopedHook full(SimulateDiskFullAfter, 0LL);
  f.hooks.shown.clear();

  w.InserisciSfondo();
  ASSERT_EQ(f.hooks.shown.size(), 1u);
  EXPECT_EQ(f.hooks.shown[0].caption, "Disco pieno:");
  EXPECT_NE(f.hooks.shown[0].lines[0].find("zemo\\foto.txt"), std::string::npos);
  EXPECT_EQ(ReadBytes(f / "zemo/foto.txt"), "vecchio.png\r\n");
  // The choice could not be stored but is used all the same, so for the rest of this run the
  // picture on screen and the path on disk differ.
  EXPECT_EQ(w.mdiArea()->background().textureImage().pixel(0, 0), qRgb(255, 0, 0));
  // A cancelled choice applies again the picture in use, not the one on disk.
  answer.reset();
  w.InserisciSfondo();
  EXPECT_EQ(w.mdiArea()->background().textureImage().pixel(0, 0), qRgb(255, 0, 0));

  // "Togli sfondo" on the full disk: told, the old file whole, no picture.
  w.TogliSfondo();
  // One message from the failed insertion and one from this removal. The cancelled dialog between
  // them added none.
  EXPECT_EQ(f.hooks.shown.size(), 2u);
  EXPECT_EQ(ReadBytes(f / "zemo/foto.txt"), "vecchio.png\r\n");
  EXPECT_EQ(w.mdiArea()->background(), designed);
  // A cancel after the removal must not bring back vecchio.png, which the file still names: what
  // counts is the picture in use, here none.
  w.InserisciSfondo();
  EXPECT_EQ(w.mdiArea()->background(), designed);
}

TEST(Sounds, NotifyDingRecycleAndVolume) {
  ProgramState state;
  std::vector<std::string> played;
  {
    ScopedHook player(SetSoundPlayer, [&](const std::string& name) { played.push_back(name); });
    state.system.NotifySound = 1;
    PlayNotifySound(state);
    // With the notify sound off the user still hears something, Ding.wav instead of Notify.wav.
    // The recycle sound takes no state and so does not depend on this choice.
    state.system.NotifySound = 0;
    PlayNotifySound(state);
    PlayRecycleSound();
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Notify.wav", "Ding.wav", "Recycle.wav"}));

  MixerControl control;
  ASSERT_TRUE(GetMixerVolumeControl(state, control));
  EXPECT_EQ(state.settings.MixerResult, 0);
  EXPECT_TRUE(SetMixerVolume(state, control, 30000));
  EXPECT_EQ(state.settings.MixerVolume, 30000u);
  // A volume above the control's range is cut to its maximum and still counts as a success.
  EXPECT_TRUE(SetMixerVolume(state, control, 100000));
  EXPECT_EQ(state.settings.MixerVolume, control.maximum);
}

TEST(ShopData, EditorKeepsWhatTheUserConfirms) {
  ProgramState state;
  state.settings.ShopName = "Bar Sport";
  state.settings.ShopKind = 2;
  {
    DatiRicevitoria d(state);
    EXPECT_EQ(d.cmbKind()->currentIndex(), 2);
    // The user's own label can be typed only for some kinds: it is closed for kind 2 and opens as
    // soon as kind 5 is chosen.
    EXPECT_FALSE(d.txtKindLabel()->isEnabled());
    d.txtName()->setText("  Da Mario, tabacchi  ");
    d.cmbKind()->setCurrentIndex(5);
    EXPECT_TRUE(d.txtKindLabel()->isEnabled());
    d.txtKindLabel()->setText("Sala giochi di:");
    d.cmdAnnulla()->click();
    EXPECT_EQ(state.settings.ShopName, "Bar Sport");  // nothing taken on "Annulla"
  }
  // A second editor on the same state. It has to start from the stored data, not from what was
  // typed into the cancelled one.
  DatiRicevitoria d(state);
  d.txtName()->setText("  Da Mario, tabacchi  ");
  d.cmbKind()->setCurrentIndex(5);
  d.txtKindLabel()->setText("Sala giochi di:");
  d.txtPhone()->setText("06 123");
  d.cmdOK()->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The blanks at both ends are cut and the comma inside stays.
  EXPECT_EQ(state.settings.ShopName, "Da Mario, tabacchi");
  EXPECT_EQ(state.settings.ShopKind, 5);
  EXPECT_EQ(state.settings.ShopKindLabel, "Sala giochi di:");
  // What the file keeps reads back whole, the comma included.
  SettingsState back;
  // back starts out empty, so each value checked below can only come from the bytes written.
  ASSERT_TRUE(ParseShopData(ShopDataBytes(state.settings), back));
  EXPECT_EQ(back.ShopName, "Da Mario, tabacchi");
  EXPECT_EQ(back.ShopPhone, "06 123");
}

// The main window comes back as the user left it, maximised or at its size.
TEST(SerovantaShutdown, TheMainWindowComesBackAsItWasLeft) {
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    Fixture f;
    {
      Serovanta w(f.state, f.services);
      ASSERT_TRUE(w.Form_Load());
      w.show();
      // The normal size is set before maximising, so that even in the maximised run there is a
      // size to keep: 700 by 500, which showNormal() must bring back after the restart.
      w.setGeometry(40, 50, 700, 500);
      if (maximised) w.showMaximized();
      QApplication::processEvents();
      ASSERT_TRUE(w.close());
    }
    // A new state on the same folder, as at a second start of the program. What it knows of the
    // window it can only have read from the files the first run wrote.
    ProgramState again;
    again.home = f.state.home;
    again.hooks = &f.hooks;
    Serovanta w(again, f.services);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.isMaximized(), maximised);
    w.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(700, 500));
    // This window is destroyed without close(), so the value that an accepted close leaves behind
    // is set by hand.
    again.run.CloseRequest = kCloseAtShutDown;
  }
}

// The main window left at 1150 by 780 at (700, 250) on a larger screen comes
// back wholly on this smaller one: its size cut to the screen first, then
// moved inside; so too from a place that passes the saved-place test.
TEST(SerovantaStartup, TheMainWindowFromALargerScreenLiesWholeOnThisOne) {
  for (const QPoint place : {QPoint(700, 250), QPoint(300, 200)}) {
    SCOPED_TRACE(std::to_string(place.x()) + "," + std::to_string(place.y()));
    Fixture f;
    PositionsState saved;
    // The file holds twips, not pixels, so each value is converted on its way into its slot.
    saved.FormPositions[Serovanta::kMainLeftSlot] = PixelsToTwipsX(place.x());
    saved.FormPositions[Serovanta::kMainTopSlot] = PixelsToTwipsY(place.y());
    saved.FormPositions[Serovanta::kMainWidthSlot] = PixelsToTwipsX(1150);
    saved.FormPositions[Serovanta::kMainHeightSlot] = PixelsToTwipsY(780);
    // Written before the window is built, because Form_Load reads the file just once at the start.
    WriteBytes(f / "zemo/quadri.csv", WindowPositionsBytes(saved));
    Serovanta w(f.state, f.services);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    const QRect free = w.screen()->availableGeometry();
    // frameGeometry() counts the title bar and borders, so the whole framed window has to fit. The
    // wait is there because placing may end only after show() has returned.
    EXPECT_TRUE(kvt::testing::WaitFor([&] { return w.isVisible() && free.contains(w.frameGeometry()); }, 5000))
        << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x"
        << w.frameGeometry().height() << " on " << free.width() << "x" << free.height();
    f.state.run.CloseRequest = kCloseAtShutDown;
  }
}

// The main window left at 1500 by 950 on a 1920x1080 screen, its conditions
// board at the foot of its area on the right, comes back on a 1366x768
// screen whole, and the board inside the area it has there: the area's own
// size once the main window is cut to this screen, framed (here by a window
// manager that frames it only once it shows it, as X11's do), and no scroll
// bar showing. A board saved beyond this screen's width (past the saved-place
// test) is pulled in on the right too, not left at the area's corner.
TEST(SerovantaStartup, ChildrenFromALargerScreenLieInsideTheAreaTheMainWindowHasHere) {
  // Where no screen of this size can be had, the test ends here without checking anything.
  if (!kvt::testing::OnScreenOfSize(QSize(1366, 768))) return;
  for (const int boardLeft : {1200, 1300}) {
    SCOPED_TRACE("the board saved at x " + std::to_string(boardLeft));
    // Left 8, top 31, right 8, bottom 8: a frame makes the window 16 pixels wider and 39 higher
    // than its contents.
    const QMargins frame(8, 31, 8, 8);
    bool framed = false;
    // Reports the frame for the main window alone, and none at all until framed is set. Declared
    // before the window, so it stays in force until that is destroyed.
    ScopedHook frames(SetWindowFrameSource, WindowFrameSource([&](const QWidget* window) {
      return framed && qobject_cast<const Serovanta*>(window) ? frame : QMargins();
    }));
    Fixture f;
    PositionsState saved;
    saved.FormPositions[Serovanta::kMainLeftSlot] = PixelsToTwipsX(200);
    saved.FormPositions[Serovanta::kMainTopSlot] = PixelsToTwipsY(40);
    saved.FormPositions[Serovanta::kMainWidthSlot] = PixelsToTwipsX(1500);
    saved.FormPositions[Serovanta::kMainHeightSlot] = PixelsToTwipsY(950);
    saved.FormPositions[41] = PixelsToTwipsX(boardLeft);  // the conditions board's place
    saved.FormPositions[42] = PixelsToTwipsY(330);
    WriteBytes(f / "zemo/quadri.csv", WindowPositionsBytes(saved));
    QPointer<QMdiSubWindow> board;
    // Replaces the fixture's empty service with the real board, since its size and its restored
    // place are what is being tested.
    f.services.LoadConditionsBoard = [&](Serovanta& w) -> QWidget* {
      auto* b = new CondizioniInGioco(f.state);
      board = w.mdiArea()->addSubWindow(b);
      return b;
    };
    Serovanta w(f.state, f.services);
    ASSERT_TRUE(w.Form_Load());
    w.show();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(kvt::testing::WaitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 5000));
    // Turned on only once the window is exposed, so the main window must correct its own size and
    // the board's place after it is already on screen.
    framed = true;
    const QRect free = w.screen()->availableGeometry();
    QWidget* view = w.mdiArea()->viewport();
    // The board must lie in the right half, because a board thrown back to the area's corner would
    // also be inside. Hidden scroll bars show that nothing reaches beyond the area.
    const auto inside = [&] {
      return free.contains(w.geometry().marginsAdded(frame)) && board->isVisible() &&
             view->rect().contains(board->geometry()) && board->x() > view->width() / 2 &&
             !w.mdiArea()->verticalScrollBar()->isVisible() && !w.mdiArea()->horizontalScrollBar()->isVisible();
    };
    EXPECT_TRUE(kvt::testing::WaitFor(inside, 10000))
        << "main window " << w.width() << "x" << w.height() << " on " << free.width() << "x" << free.height()
        << "; board at " << board->x() << "," << board->y() << " " << board->width() << "x" << board->height()
        << " in an area of " << view->width() << "x" << view->height();
    f.state.run.CloseRequest = kCloseAtShutDown;
  }
}

// A child window larger than the area is reached with the scroll bars, and
// Ctrl+F4 closes the active one.
TEST(SerovantaWindows, TheAreaScrollsToALargeChildAndCtrlF4ClosesIt) {
  Fixture f;
  Serovanta w(f.state, f.services);
  ASSERT_TRUE(w.Form_Load());
  w.resize(640, 480);
  w.show();
  auto* large = new QWidget;
  large->setObjectName("TuttiITerni");
  // Far larger than the 640 by 480 window, so both scroll bars are needed whatever the frame and
  // the toolbar take away.
  large->setMinimumSize(1200, 900);
  QMdiSubWindow* sub = w.mdiArea()->addSubWindow(large);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The prediction board is a sub-window too, and Ctrl+F4 closes the active one, so the large one
  // is made active first.
  w.mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_TRUE(w.mdiArea()->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(w.mdiArea()->verticalScrollBar()->isVisible());
  QPointer<QMdiSubWindow> child = sub;
  // Sent to the native window rather than to a widget, so that the key goes through the shortcut
  // handling like a real one.
  QTest::keyClick(w.windowHandle(), Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  // With WA_DeleteOnClose the sub-window may be gone already or only hidden and waiting for
  // deletion; both count as closed. A null pointer is not in the list either, so the last check
  // holds in both cases.
  EXPECT_TRUE(child.isNull() || !child->isVisible());
  EXPECT_FALSE(w.mdiArea()->subWindowList().contains(child.data()));
}
