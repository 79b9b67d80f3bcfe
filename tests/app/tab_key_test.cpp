// Tab and Shift+Tab leave every grid of the program for the next and
// previous control, and leave its current cell (and so what its window shows
// for that cell) where it was; arrows alone move between cells. They leave
// every edit box too, whatever keys the box refuses. From a grid,
// or after a few Tabs out of it, Esc closes a dialog as its cancel does.
// Every window opened by name is walked, on a fresh program folder, as the
// caption and Esc walks do.
#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../support/wait_for.h"
#include "app/serovanta.h"
#include "fresh_program.h"

namespace kvt::testing {
namespace {

QString NameOf(const QWidget* w) {
  QString name = w->objectName();
  if (name.isEmpty()) name = QString(w->metaObject()->className());
  return name;
}

// The grids the user reaches by keyboard in `window`.
QList<QTableView*> GridsOf(QWidget* window) {
  QList<QTableView*> grids;
  for (QTableView* grid : window->findChildren<QTableView*>())
    if (grid->isVisible() && grid->isEnabled() && (grid->focusPolicy() & Qt::TabFocus)) grids << grid;
  return grids;
}

bool Inside(const QWidget* w, const QWidget* grid) { return w && (w == grid || grid->isAncestorOf(w)); }

// Gives `w` the focus, again while its window still moves it elsewhere as
// it opens.
bool FocusOn(QWidget* w) {
  w->window()->activateWindow();
  return WaitFor(
      [w] {
        if (!w->hasFocus() && w->isEnabled()) w->setFocus(Qt::TabFocusReason);
        return w->hasFocus();
      },
      3000);
}

// What goes wrong with Tab and Shift+Tab in `grid`: "" when each leaves it
// (through the controls inside it, an edit box or a list over a cell, at
// most as many as it holds) and its current cell stays.
std::string TabFaults(QTableView* grid) {
  std::string faults;
  const int inside = static_cast<int>(grid->findChildren<QWidget*>().size());
  for (const bool back : {false, true}) {
    const char* key = back ? "Shift+Tab" : "Tab";
    if (!FocusOn(grid))
      return std::string(" takes no focus (at ") +
             (QApplication::focusWidget() ? NameOf(QApplication::focusWidget()).toStdString() : "none") +
             (QApplication::activeWindow() ? ", active " + NameOf(QApplication::activeWindow()).toStdString() : "") +
             ");";
    const QModelIndex cell = grid->currentIndex();
    bool left = false;
    for (int i = 0; i <= inside && !left; ++i) {
      QWidget* at = QApplication::focusWidget();
      if (!at) break;
      if (back) QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
      else QTest::keyClick(at, Qt::Key_Tab);
      left = WaitFor([&] { return QApplication::focusWidget() && !Inside(QApplication::focusWidget(), grid); },
                     i ? 200 : 1000);
      if (i == 0 && QApplication::focusWidget() == grid && !left) break;  // stayed in its cells
    }
    if (!left) faults += std::string(" ") + key + " stays in it;";
    if (grid->currentIndex() != cell) faults += std::string(" ") + key + " moves its current cell;";
  }
  return faults;
}

// What goes wrong with Tab and Shift+Tab in the edit boxes of `window` that
// the user reaches by keyboard: "" when each leaves its box.
std::string BoxTabFaults(QWidget* window) {
  std::string faults;
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (!box->isVisible() || !box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus)) continue;
    // The box of a list or a spin box: Tab is its owner's.
    if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget())) continue;
    for (const bool back : {false, true}) {
      if (!FocusOn(box)) break;
      if (back) QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
      else QTest::keyClick(box, Qt::Key_Tab);
      if (!WaitFor([&] { return QApplication::focusWidget() != box; }, 500))
        faults += " " + NameOf(box).toStdString() + (back ? " keeps Shift+Tab;" : " keeps Tab;");
    }
  }
  return faults;
}

// Opens every window by name: a modal one is handed to `modal` while it is
// up; each window of the main area the opening brought up is handed to
// `child`, active, then closed.
void WalkEveryWindow(Serovanta& main, std::set<std::string>& walked,
                     const std::function<void(QWidget*, const std::string&)>& modal,
                     const std::function<void(QWidget*, const std::string&)>& child) {
  for (const std::string& name : main.AvailableWindows()) {
    const QList<QMdiSubWindow*> before = main.mdiArea()->subWindowList();
    ForEachModalWindow([&] { main.OpenWindow(name); },
                       [&](QWidget* window) {
                         const std::string title = NameOf(window).toStdString();
                         walked.insert(title);
                         modal(window, title);
                       });
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
      if (before.contains(sub) || !sub->widget()) continue;
      const std::string title = NameOf(sub->widget()).toStdString();
      walked.insert(title);
      main.mdiArea()->setActiveSubWindow(sub);
      child(sub->widget(), title);
      QPointer<QMdiSubWindow> kept(sub);
      sub->close();
      WaitFor([&] { return !kept || !kept->isVisible(); }, 5000);
    }
  }
}

}  // namespace

TEST(TabKey, EveryEditBoxPassesTabOn) {
  FreshProgram p;
  std::map<std::string, std::string> faults;  // window: what is wrong
  std::set<std::string> walked;
  const auto check = [&](QWidget* window, const std::string& title) {
    if (const std::string f = BoxTabFaults(window); !f.empty()) faults[title] += f;
  };
  WalkEveryWindow(*p.main, walked, check, check);
  // The count box beside "Pronostico casuale" kept Tab.
  EXPECT_TRUE(walked.count("GestRidotti"));
  EXPECT_GE(walked.size(), 30u);
  std::string all;
  for (const auto& [where, what] : faults) all += where + ":" + what + "\n";
  EXPECT_TRUE(all.empty()) << all;
}

TEST(TabKey, EveryGridPassesTabOnAndEscStillClosesItsDialog) {
  FreshProgram p;
  std::map<std::string, std::string> faults;  // "window/grid": what is wrong
  std::set<std::string> walked;
  const auto gridFaults = [&](QWidget* window, const std::string& title) {
    const QList<QTableView*> grids = GridsOf(window);
    for (QTableView* grid : grids)
      if (const std::string f = TabFaults(grid); !f.empty()) faults[title + "/" + NameOf(grid).toStdString()] = f;
    return grids;
  };
  WalkEveryWindow(
      *p.main, walked,
      [&](QWidget* window, const std::string& title) {
        const QList<QTableView*> grids = gridFaults(window, title);
        // Esc from a grid, or after a few Tabs from it.
        if (!qobject_cast<QDialog*>(window) || grids.isEmpty() || !window->isVisible()) return;
        QPointer<QWidget> open(window);
        if (!FocusOn(grids.front())) return;
        for (int i = 0; i < 3; ++i)
          if (QWidget* at = QApplication::focusWidget()) QTest::keyClick(at, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        const std::string at = focus ? NameOf(focus).toStdString() : "";
        if (focus) QTest::keyClick(focus, Qt::Key_Escape);
        if (!WaitFor([&] { return !open || !open->isVisible(); }, 3000))
          faults[title] += " Esc at " + at + " after Tabs from a grid leaves it open;";
      },
      [&](QWidget* window, const std::string& title) { gridFaults(window, title); });
  // Windows where Tab stayed in the grid, or opened an edit box over a cell.
  for (const char* window :
       {"CondBaricentro", "CondizioneDue", "GestioneSistemi", "Importa", "CondRitardiVari", "CondizAmbo"})
    EXPECT_TRUE(walked.count(window)) << window;
  EXPECT_GE(walked.size(), 30u);
  std::string all;
  for (const auto& [where, what] : faults) all += where + ":" + what + "\n";
  EXPECT_TRUE(all.empty()) << all;
}

// OK is a few Tabs from where a window opens its focus: the condition
// editors put their OK and Annulla right after their first grid, before
// the rows of level boxes and switches (six to a row, 66 in some), and no
// window keeps OK further than a round of its main controls.
TEST(TabKey, OkIsAFewTabsFromTheOpeningFocus) {
  FreshProgram p;
  std::map<std::string, int> tabs;  // window: Tabs from its opening focus to OK
  std::set<std::string> walked;
  const auto count = [&](QWidget* window, const std::string& title) {
    QPushButton* ok = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->text().trimmed() == "OK" && b->isVisible() && b->isEnabled()) ok = b;
    if (!ok) return;
    window->activateWindow();
    if (!WaitFor([] { return QApplication::focusWidget() != nullptr; }, 3000)) return;
    int n = 0;
    for (; n < 200 && QApplication::focusWidget() != ok; ++n)
      if (QWidget* at = QApplication::focusWidget()) QTest::keyClick(at, Qt::Key_Tab);
    tabs[title] = n;
  };
  WalkEveryWindow(*p.main, walked, count, count);
  for (const char* editor :
       {"CondizTre", "SequeleDue", "CondizCifre", "CondizCifrePerCasella", "ConDecPiuUniDiff", "Sequele1",
        "CondizSola", "CondizCifree", "ConBuconero", "CondizUguVerticale", "CondizAmbo", "ColonneFiltro",
        "ColAndOr", "Condizioni4", "PicchettoSomma", "Links", "CondBaricentro", "CondRitardiVari"}) {
    ASSERT_TRUE(tabs.count(editor)) << editor;
    EXPECT_LE(tabs[editor], 3) << editor;
  }
  std::string far;
  for (const auto& [window, n] : tabs)
    if (n > 30) far += window + ": " + std::to_string(n) + " Tabs\n";
  EXPECT_TRUE(far.empty()) << far;
}

}  // namespace kvt::testing
