// The program as it starts on a fresh folder, with its two boards, in a main
// window of 1600 by 1000 pixels (or at the size it first starts with, and
// assembled as main() does, engines and all, to develop); and the walk over
// the modal windows that an opening brings up. Shared by the walks over every
// window of the program.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "../scripted_message_box.h"
#include "../support/wait_for.h"
#include "analysis/ui/analysis_run_window.h"
#include "app/program_engines.h"
#include "app/program_hooks.h"
#include "app/serovanta.h"
#include "app/startup.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "conditions/engine/recount_controller.h"
#include "core/program_state.h"
#include "core/shell_hooks.h"
#include "platform/flex_grid.h"
#include "platform/stand_in_hold.h"
#include "system/ui/pronostico.h"

namespace kvt::testing {

// The program's own hooks (the boards and the main window show what the
// engines write, once they are told the windows), with message boxes
// answered with Esc; the help goes to the main window, as the program's own
// hooks send it.
class AnswerWithEsc : public ScriptedMessageBox<ProgramHooks> {
 public:
  Serovanta* main = nullptr;
  std::deque<int> platformAnswers;  // given in turn before the Esc answers
  void ShowHelp() override {
    if (main) main->ShowHelp();
  }
  int ShowPlatformMessage(int style, const std::string&, const std::string&) override {
    if (platformAnswers.empty()) return PlatformEscAnswer(style);
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

struct FreshProgram {
  // kWindows: the windows alone, in a main window of 1600 by 1000 pixels.
  // kAsTheProgram: as main() assembles them (engines, live recount, the
  // board's links, the hooks reaching the windows), at the first start's size.
  enum Assembly { kWindows, kAsTheProgram };

  QTemporaryDir dir;
  ProgramState state;
  AnswerWithEsc hooks;
  ShellServices services = DefaultShellServices();
  std::unique_ptr<ProgramEngines> engines;
  std::unique_ptr<RecountController> recount;
  std::unique_ptr<Serovanta> main;
  explicit FreshProgram(Assembly assembly = kWindows) {
    state.home = (dir.path() + "/home").toStdString();
    PrepareProgramState(state);
    state.hooks = &hooks;
    const bool whole = assembly == kAsTheProgram;
    if (whole) {
      UiPoster post = [](std::function<void()> task) {
        QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
      };
      engines = std::make_unique<ProgramEngines>(state, &hooks, post);
      recount = std::make_unique<RecountController>(state, *engines, post);
      state.run.Recount = recount.get();
    }
    services.LoadConditionsBoard = [this, whole](Serovanta& w) -> QWidget* {
      auto* board = new CondizioniInGioco(state);
      w.mdiArea()->addSubWindow(board);
      if (whole) hooks.SetConditionsBoard(board);
      return board;
    };
    services.LoadPredictionBoard = [this, whole](Serovanta& w) -> QWidget* {
      auto* board = new Pronostico(state);
      if (whole) {
        PredictionBoardLinks links;
        links.salvareIlFile = [&w] {
          std::int32_t cancel = 0;
          w.SalvareIlFile(cancel);
          return static_cast<int>(cancel);
        };
        links.openWindow = [&w](const std::string& name) { return w.OpenWindow(name); };
        links.windowAvailable = [&w](const std::string& name) { return w.WindowAvailable(name); };
        links.openHelp = [&w](int topic) { w.ShowHelpAt(topic); };
        board->SetLinks(std::move(links));
        hooks.SetPredictionBoard(board);
      }
      w.mdiArea()->addSubWindow(board);
      return board;
    };
    services.EndProcess = [] {};
    main = std::make_unique<Serovanta>(state, services);
    hooks.main = main.get();
    if (whole) {
      hooks.SetOwner(main.get());
      hooks.SetMainWindow(main.get());
    }
    EXPECT_TRUE(main->Form_Load());
    if (!whole) main->resize(1600, 1000);
    main->show();
    QApplication::processEvents();
  }
  ~FreshProgram() {
    hooks.main = nullptr;
    if (recount) WaitUntilSettled();
    state.run.CloseRequest = kCloseAtShutDown;
    main.reset();
    state.run.Recount = nullptr;
    recount.reset();
  }
  // Runs the event loop until no development runs (and none waits to start).
  bool WaitUntilSettled(int ms = 60000) {
    QElapsedTimer t;
    t.start();
    auto settled = [this] { return !recount || (!recount->Running() && state.shell.FormArgument.empty()); };
    while (!settled() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    return settled();
  }
};

// Runs `open`; each modal window that comes up meanwhile is handed once to
// `visit`, then closed.
inline void ForEachModalWindow(const std::function<void()>& open, const std::function<void(QWidget*)>& visit) {
  std::set<QWidget*> visited;
  QTimer timer;
  timer.setInterval(15);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // A window that counts as it opens (the win analyses) is visited once
    // its count has ended, with the grid the count left.
    if (auto* counting = qobject_cast<AnalysisRunWindow*>(modal); counting && counting->Running()) return;
    if (!visited.count(modal)) {
      visited.insert(modal);
      // A window that comes up over the one being visited (a failed download
      // telling so) is closed by a timer of its own: this one does not fire
      // again until the visit returns.
      QTimer guard;
      guard.setInterval(15);
      QObject::connect(&guard, &QTimer::timeout, [modal] {
        QWidget* over = QApplication::activeModalWidget();
        if (!over || over == modal) return;
        if (auto* d = qobject_cast<QDialog*>(over)) d->reject();
        else over->close();
      });
      guard.start();
      QApplication::processEvents();
      visit(modal);
      guard.stop();
    }
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    else modal->close();
  });
  timer.start();
  open();
  timer.stop();
}

// Numbers 1..count clicked on the prediction board, "Sviluppa", and the run
// left to settle with the columns it should make.
inline void DevelopFirstNumbers(FreshProgram& p, int count, long long columns) {
  auto* board = qobject_cast<Pronostico*>(p.main->predictionBoard());
  ASSERT_NE(board, nullptr);
  auto* grid = board->findChild<FlexGrid*>("MSFlexGrid3");
  ASSERT_NE(grid, nullptr);
  for (int n = 1; n <= count; ++n) {
    const QModelIndex cell = grid->model()->index((n - 1) / 10, (n - 1) % 10);
    const QPoint at = grid->visualRect(cell).center();
    // A user's click, not a late one on a progress window that has just gone.
    ASSERT_TRUE(WaitFor([&] { return !PlaceHeldAt(grid->viewport()->mapToGlobal(at)); }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  }
  board->CommandButton(0)->click();
  ASSERT_TRUE(p.WaitUntilSettled());
  ASSERT_EQ(p.state.columns.StoredColumnCount, columns);
}

}  // namespace kvt::testing
