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
#include <QThread>
#include <QTimer>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/serovanta.h"
#include "fresh_program.h"

using namespace kvt;

namespace {

QString NameOf(const QWidget* w) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QString(w->metaObject()->className());
  return name;
}

// Esc as a user presses it, once the window has settled (work it starts at
// its opening has ended): at the window's focus widget, from where it goes up
// to the window unless a control takes it. Returns the name of the widget
// that had the focus, for the report.
std::string PressEsc(QWidget* window) {
  QElapsedTimer settling;
  settling.start();
  while (settling.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!window->isVisible()) return {};
  QWidget* target = window->focusWidget();
  if (!target || !target->isVisible()) target = window;
  const std::string name = NameOf(target).toStdString();
  QTest::keyClick(target, Qt::Key_Escape);
  QApplication::processEvents();
  return name;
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
    // brings up after it are closed unvisited. The walk answers from timers
    // and never waits inside one: a window that works at its opening in an
    // event loop of its own (a load, a count) must be able to leave it.
    const int outside = QThread::currentThread()->loopLevel();
    enum class Step { Waiting, Settling, Pressed, Done } step = Step::Waiting;
    QPointer<QWidget> first;
    std::string window, focus;
    QElapsedTimer clock;
    auto dismiss = [](QWidget* w) {
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      else w->close();
    };
    QTimer timer;
    timer.setInterval(15);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      switch (step) {
        case Step::Waiting:
          if (!modal) return;
          first = modal;
          window = NameOf(modal).toStdString();
          walked.insert(window);
          clock.start();
          step = Step::Settling;
          return;
        case Step::Settling: {
          if (!Shown(first)) {
            step = Step::Done;
            return;
          }
          // Esc once the window has settled: the work it starts at its
          // opening has ended and its own event loop runs again.
          const bool idle = QThread::currentThread()->loopLevel() <= outside + 1;
          if (modal != first || clock.elapsed() < 150 || (!idle && clock.elapsed() < 3000)) return;
          QWidget* target = first->focusWidget();
          if (!target || !target->isVisible()) target = first;
          focus = NameOf(target).toStdString();
          step = Step::Pressed;
          clock.restart();
          QTest::keyClick(target, Qt::Key_Escape);
          return;
        }
        case Step::Pressed:
          // A window still at work closes once the work stopped.
          if (!Shown(first)) {
            step = Step::Done;
          } else if (clock.elapsed() > 5000) {
            stayed[window] = "opened by \"" + name + "\", Esc at " + focus;
            step = Step::Done;
          }
          return;
        case Step::Done:
          if (modal) dismiss(modal);
          return;
      }
    });
    // A window that comes up over the one walked (a question, a failed
    // download telling so) is closed, even while Esc is being answered.
    QTimer guard;
    guard.setInterval(15);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      QWidget* over = QApplication::activeModalWidget();
      if (over && Shown(first) && over != first && step != Step::Done) dismiss(over);
    });
    const QList<QMdiSubWindow*> before = main.mdiArea()->subWindowList();
    timer.start();
    guard.start();
    main.OpenWindow(name);
    timer.stop();
    guard.stop();
    QApplication::processEvents();
    // A window that opens among the main window's children.
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
      if (before.contains(sub) || !sub->widget()) continue;
      const std::string window = NameOf(sub->widget()).toStdString();
      walked.insert(window);
      QPointer<QMdiSubWindow> kept(sub);
      sub->widget()->activateWindow();
      sub->widget()->setFocus();
      const std::string focus = PressEsc(sub->widget());
      // A window still computing closes once its engine has stopped.
      for (int i = 0; i < 200 && kept && kept->isVisible(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
      if (kept && kept->isVisible()) {
        stayed[window] = "child window opened by \"" + name + "\", Esc at " + focus;
        kept->close();
        QApplication::processEvents();
      }
    }
  }
  EXPECT_GE(walked.size(), 30u);
  std::string all;
  for (const auto& [window, how] : stayed) all += window + " (" + how + ") stays open on Esc\n";
  EXPECT_TRUE(all.empty()) << all;
  // The three that kept Esc to themselves.
  for (const char* window : {"ConBuconero", "CondizCifre", "DatiClienti"})
    EXPECT_TRUE(walked.count(window)) << window;
}
