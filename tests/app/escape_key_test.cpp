// Esc answers every window of the program with its cancel button: each window
// opened by name, pressed Esc where its focus stands, closes as its cancel
// (or closing) button closes it. The windows are walked offscreen on a fresh
// program folder, as the caption walk does.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/serovanta.h"
#include "fresh_program.h"

using namespace kvt;

namespace {

// Windows in which Esc does not yet reach the closing button, with what it
// does instead: they are to be mended (SetCancelButton, or a dialog's own
// Esc) and leave this list as they are. A listed window that Esc closes
// fails the walk, so the list only shrinks.
const std::map<std::string, std::string>& StillToMend() {
  static const std::map<std::string, std::string> windows = {
      {"ColonneSulVideo", "Esc is taken by the column viewer's own keys"},
      {"CondRitardiVari", "Esc is taken by the edit box that has the focus"},
      {"CondizAmbo", "Esc is taken by the edit box that has the focus"},
      {"Confrontiamo", "Esc is taken by its grid"},
      {"DebuGG", "child window: Esc reaches no button"},
      {"NumeriSpia", "child window: Esc reaches no button"},
      {"RendimentoCondizione", "child window: Esc reaches no button"},
      {"StatRitardatari", "child window: Esc reaches no button"},
      {"spoglio", "Esc leaves the scrutiny window open"},
      {"video", "child window: Esc reaches no button"},
  };
  return windows;
}

QString NameOf(const QWidget* w) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QString(w->metaObject()->className());
  return name;
}

// Esc as a user presses it, once the window has settled (work it starts at
// its opening has ended): at the window's focus widget, from where it goes up
// to the window unless a control takes it.
void PressEsc(QWidget* window) {
  QElapsedTimer settling;
  settling.start();
  while (settling.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!window->isVisible()) return;
  QWidget* target = window->focusWidget();
  if (!target || !target->isVisible()) target = window;
  QTest::keyClick(target, Qt::Key_Escape);
  QApplication::processEvents();
}

bool Shown(const QPointer<QWidget>& w) { return w && w->isVisible(); }

}  // namespace

using kvt::testing::FreshProgram;

TEST(EscapeKey, EveryWindowOpenedByNameAnswersEscWithItsCancelButton) {
  FreshProgram p;
  Serovanta& main = *p.main;
  std::map<std::string, std::string> stayed;  // window: what Esc left open
  std::set<std::string> walked;
  for (const std::string& name : main.AvailableWindows()) {
    // The first window the opening brings up is the one named; those that it
    // brings up after it are closed unvisited.
    QPointer<QWidget> first;
    bool pressed = false;
    QTimer timer;
    timer.setInterval(15);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (!pressed) {
        pressed = true;
        first = modal;
        const std::string window = NameOf(modal).toStdString();
        walked.insert(window);
        // A window that comes up over this one (a question, a failed
        // download telling so) is closed by a timer of its own: this one
        // does not fire meanwhile.
        QTimer guard;
        guard.setInterval(15);
        QObject::connect(&guard, &QTimer::timeout, [&] {
          QWidget* over = QApplication::activeModalWidget();
          if (!over || over == first) return;
          if (auto* d = qobject_cast<QDialog*>(over)) d->reject();
          else over->close();
        });
        guard.start();
        PressEsc(modal);
        // A window still at work at its opening closes once the work stopped.
        for (int i = 0; i < 500 && Shown(first); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
        guard.stop();
        if (Shown(first)) stayed[window] = "opened by \"" + name + "\"";
      }
      if (QWidget* still = QApplication::activeModalWidget()) {
        if (auto* d = qobject_cast<QDialog*>(still)) d->reject();
        else still->close();
      }
    });
    const QList<QMdiSubWindow*> before = main.mdiArea()->subWindowList();
    timer.start();
    main.OpenWindow(name);
    timer.stop();
    QApplication::processEvents();
    // A window that opens among the main window's children.
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
      if (before.contains(sub) || !sub->widget()) continue;
      const std::string window = NameOf(sub->widget()).toStdString();
      walked.insert(window);
      QPointer<QMdiSubWindow> kept(sub);
      sub->widget()->activateWindow();
      sub->widget()->setFocus();
      PressEsc(sub->widget());
      // A window still computing closes once its engine has stopped.
      for (int i = 0; i < 200 && kept && kept->isVisible(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
      if (kept && kept->isVisible()) {
        stayed[window] = "child window opened by \"" + name + "\"";
        kept->close();
        QApplication::processEvents();
      }
    }
  }
  EXPECT_GE(walked.size(), 30u);
  std::string all;
  for (const auto& [window, how] : stayed)
    if (!StillToMend().count(window)) all += window + " (" + how + ") stays open on Esc\n";
  EXPECT_TRUE(all.empty()) << all;
  for (const auto& [window, what] : StillToMend())
    EXPECT_TRUE(stayed.count(window)) << window << " closes on Esc now: take it off the list";
  // The three that kept Esc to themselves.
  for (const char* window : {"ConBuconero", "CondizCifre", "DatiClienti"})
    EXPECT_TRUE(walked.count(window)) << window;
}
