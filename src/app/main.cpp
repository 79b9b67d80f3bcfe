#include <QApplication>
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
#include "core/program_state.h"
#include "platform/units.h"
#include "system/ui/pronostico.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("KVT-Serovanta");
  kvt::SetApplicationDefaultFont();
  const auto qtItalian = kvt::InstallQtItalianTranslations();
  const auto italianLocale = kvt::UseItalianLocale();
  kvt::ProgramState state;
  kvt::ProgramHooks hooks;
  state.hooks = &hooks;
  kvt::PrepareProgramState(state);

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
  return app.exec();
}
