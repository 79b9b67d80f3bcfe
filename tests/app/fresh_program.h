// The program as it starts on a fresh folder, with its two boards, in a main
// window of 1600 by 1000 pixels; and the walk over the modal windows that an
// opening brings up. Shared by the walks over every window of the program.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "../scripted_message_box.h"
#include "app/serovanta.h"
#include "app/startup.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "core/program_state.h"
#include "core/shell_hooks.h"
#include "system/ui/pronostico.h"

namespace kvt::testing {

// Message boxes answered with Esc; the help goes to the main window, as the
// program's own hooks send it.
class AnswerWithEsc : public ScriptedMessageBox<ShellHooks> {
 public:
  Serovanta* main = nullptr;
  void ShowHelp() override {
    if (main) main->ShowHelp();
  }
};

struct FreshProgram {
  QTemporaryDir dir;
  ProgramState state;
  AnswerWithEsc hooks;
  ShellServices services = DefaultShellServices();
  std::unique_ptr<Serovanta> main;
  FreshProgram() {
    state.home = (dir.path() + "/home").toStdString();
    PrepareProgramState(state);
    state.hooks = &hooks;
    services.LoadConditionsBoard = [this](Serovanta& w) -> QWidget* {
      auto* board = new CondizioniInGioco(state);
      w.mdiArea()->addSubWindow(board);
      return board;
    };
    services.LoadPredictionBoard = [this](Serovanta& w) -> QWidget* {
      auto* board = new Pronostico(state);
      w.mdiArea()->addSubWindow(board);
      return board;
    };
    services.EndProcess = [] {};
    main = std::make_unique<Serovanta>(state, services);
    hooks.main = main.get();
    EXPECT_TRUE(main->Form_Load());
    main->resize(1600, 1000);
    main->show();
    QApplication::processEvents();
  }
  ~FreshProgram() {
    hooks.main = nullptr;
    state.run.CloseRequest = kCloseAtShutDown;
    main.reset();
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

}  // namespace kvt::testing
