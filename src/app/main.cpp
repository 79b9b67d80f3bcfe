#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTranslator>

#include "app/serovanta.h"
#include "app/program_engines.h"
#include "app/program_hooks.h"
#include "app/startup.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "conditions/engine/recount_controller.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/worker_pool.h"
#include "platform/cancel_button.h"
#include "platform/focus_keys.h"
#include "platform/platform_message_box.h"
#include "platform/units.h"
#include "system/saved_systems.h"
#include "system/ui/pronostico.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "kvt-serovanta --prepara-cartella": fills the program folder ($KVT_HOME or
// the user's own) from the shipped defaults as a start does, and ends
// without opening a window. What it could not install, or that no folder
// holds the defaults or what they lack, goes to the standard error; the exit
// status is 0 when the folder is ready, 1 when the defaults are missing or
// lack part of their shipped list (the rest is installed), 2 when some file
// is not installed.
int PrepareFolderAndEnd() {
  kvt::ProgramState state;
  state.home = kvt::DefaultProgramHome();
  if (const kvt::DefaultsLookup defaults = kvt::FindDefaultsFolder(); defaults.found.empty()) {
    std::fprintf(stderr, "%s\n", kvt::DefaultsMissingWords(defaults, state.home).c_str());
    return 1;
  }
  kvt::PrepareProgramState(state, kvt::DefaultsCheck::Always);
  const std::vector<std::string>& lacking = state.shell.DefaultsMissing;
  if (!lacking.empty())
    std::fprintf(stderr, "%s\n",
                 kvt::DefaultsIncompleteWords(state.shell.DefaultsMissingFrom, lacking, lacking.size()).c_str());
  for (const std::string& file : state.shell.NotInstalledForRoom)
    std::fprintf(stderr, "%s: non installato, spazio sul disco esaurito\n", file.c_str());
  for (const auto& damaged : state.shell.DamagedFiles)
    std::fprintf(stderr, "%s: %s\n", damaged.file.c_str(), damaged.kept.c_str());
  if (!lacking.empty()) return 1;
  return state.shell.NotInstalledForRoom.empty() && state.shell.DamagedFiles.empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--prepara-cartella") == 0) return PrepareFolderAndEnd();
  QApplication app(argc, argv);
  // Ended after every window, before the application: the pool's threads
  // that drew pages keep fonts of the toolkit, let go only while it lives.
  struct PoolRetiredAtEnd {
    ~PoolRetiredAtEnd() { kvt::WorkerPool::Shared().Retire(); }
  } poolRetired;
  // The class of the windows (the menu entry's StartupWMClass) and, on
  // Wayland, the menu entry they belong to: kvt-serovanta.desktop.
  QApplication::setApplicationName("KVT-Serovanta");
  QGuiApplication::setDesktopFileName("kvt-serovanta");
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/kvt-serovanta-%1.png").arg(size), QSize(size, size));
  QApplication::setWindowIcon(icon);
  kvt::SetApplicationDefaultFont();
  kvt::RouteEscapeToCancel();
  kvt::RouteFocusKeys();
  kvt::NoteControlsActedIn();
  const auto qtItalian = kvt::InstallQtItalianTranslations();
  const auto italianLocale = kvt::UseItalianLocale();
  kvt::ProgramState state;
  kvt::ProgramHooks hooks;
  state.hooks = &hooks;
  state.home = kvt::DefaultProgramHome();
  // A first start with no shipped defaults would open on an empty archive:
  // it tells where it looked instead, and creates nothing.
  if (const kvt::DefaultsLookup defaults = kvt::FindDefaultsFolder();
      defaults.found.empty() && kvt::IsNewProgramFolder(state.home)) {
    const std::string words = kvt::DefaultsMissingWords(defaults, state.home);
    std::fprintf(stderr, "%s\n", words.c_str());
    state.shell.MsgText = words;
    state.shell.MsgStyle = 16;
    state.shell.MsgTitle = "KVT-Serovanta";
    kvt::ShowPlatformMessage(state.shell, nullptr);
    return 1;
  }
  kvt::PrepareProgramState(state);
  // What the defaults lack is told in the window with the damaged files, and
  // here for whoever started the program from a terminal.
  if (const auto& lacking = state.shell.DefaultsMissing; !lacking.empty())
    std::fprintf(stderr, "%s\n",
                 kvt::DefaultsIncompleteWords(state.shell.DefaultsMissingFrom, lacking, lacking.size()).c_str());

  // Developments run on a worker thread; their steps on this thread come
  // back as queued calls.
  kvt::UiPoster post = [](std::function<void()> task) {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  };
  kvt::ProgramEngines engines(state, &hooks, post);
  kvt::RecountController recount(state, engines, post);
  state.run.Recount = &recount;

  kvt::ShellServices services = kvt::DefaultShellServices();
  QPointer<kvt::CondizioniInGioco> conditionsBoard;
  QPointer<kvt::Pronostico> predictionBoard;
  services.LoadConditionsBoard = [&](kvt::Serovanta& w) -> QWidget* {
    auto* board = new kvt::CondizioniInGioco(state);
    conditionsBoard = board;
    w.mdiArea()->addSubWindow(board);
    hooks.SetConditionsBoard(board);
    board->RefreshConditionBoard();
    return board;
  };
  services.LoadPredictionBoard = [&](kvt::Serovanta& w) -> QWidget* {
    auto* board = new kvt::Pronostico(state);
    kvt::PredictionBoardLinks links;
    links.salvareIlFile = [&w] {
      std::int32_t cancel = 0;
      w.SalvareIlFile(cancel);
      return static_cast<int>(cancel);
    };
    links.closeMainWindow = [&w] { w.close(); };
    links.setConditionsBoardEnabled = [&conditionsBoard](bool enabled) {
      if (conditionsBoard) conditionsBoard->setEnabled(enabled);
    };
    links.setMusicMenuEnabled = [&w](bool enabled) { w.SetEntryEnabled(w.MenuEntry("MenuColVincenti", 3), enabled); };
    links.openWindow = [&w](const std::string& name) { return w.OpenWindow(name); };
    links.windowAvailable = [&w](const std::string& name) { return w.WindowAvailable(name); };
    links.openHelp = [&w](int topic) { w.ShowHelpAt(topic); };
    board->SetLinks(std::move(links));
    w.mdiArea()->addSubWindow(board);
    hooks.SetPredictionBoard(board);
    predictionBoard = board;
    return board;
  };
  services.ShowContestNumber = [&predictionBoard](kvt::Serovanta&, std::int32_t contest) {
    if (predictionBoard) predictionBoard->SetContestNumberText(QString::number(contest));
  };

  kvt::Serovanta window(state, std::move(services));
  hooks.SetOwner(&window);
  hooks.SetMainWindow(&window);
  // Too little memory for the columns store: the program ends, saving nothing.
  if (!window.Form_Load()) return 0;
  window.show();
  if (qEnvironmentVariableIsSet("KVT_EXIT_AFTER_START")) return 0;
  // Saved systems judged while the user starts: "Apri" and the other lists
  // of systems then show at once, whatever their size.
  const kvt::SavedSystemsJudgedAhead judgedAhead(state);
  return app.exec();
}
