// Esc reaches a window's cancel whatever control has the focus: from a
// button, a grid, a slider or a check box, even when a handler of the window
// takes every key those controls get (the price button that steps on keys,
// a grid that opens an edit box on a key); an edit box over a cell keeps its
// Esc, which closes the box alone.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "../support/wait_for.h"
#include "platform/cancel_button.h"
#include "platform/flex_grid.h"

using namespace kvt;
using kvt::testing::WaitFor;

namespace {

// Takes every key its watched controls get, as some windows do.
class TakesEveryKey : public QObject {
 public:
  int taken = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    ++taken;
    return true;
  }
};

bool FocusOn(QWidget* w) {
  w->window()->activateWindow();
  return WaitFor(
      [w] {
        if (!w->hasFocus()) w->setFocus();
        return w->hasFocus();
      },
      5000);
}

}  // namespace

TEST(CancelButton, EscReachesTheCancelWhateverControlHasTheFocus) {
  for (const char* control : {"button", "grid", "scroll bar", "check box", "edit box"}) {
    SCOPED_TRACE(control);
    QDialog d;
    d.resize(300, 200);
    auto* cancel = new QPushButton("Annulla", &d);
    cancel->setGeometry(10, 150, 80, 30);
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, &d, [&] {
      ++cancelled;
      d.reject();
    });
    SetCancelButton(&d, cancel);
    auto* price = new QPushButton("0,50", &d);
    price->setGeometry(10, 10, 60, 25);
    auto* grid = new FlexGrid(&d);
    grid->setGeometry(80, 10, 200, 100);
    grid->SetRows(3);
    grid->SetCols(3);
    auto* bar = new QScrollBar(Qt::Horizontal, &d);
    bar->setGeometry(10, 120, 120, 20);
    auto* check = new QCheckBox("Calcolo", &d);
    check->setGeometry(140, 120, 100, 20);
    auto* box = new QLineEdit(grid->viewport());  // an edit box over a cell
    box->setGeometry(0, 0, 60, 20);
    TakesEveryKey eater;
    for (QWidget* w : std::initializer_list<QWidget*>{price, grid, bar, check}) w->installEventFilter(&eater);
    bool boxClosed = false;
    struct BoxEsc : QObject {
      bool* closed;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
          *closed = true;
          static_cast<QWidget*>(o)->hide();
          return true;
        }
        return false;
      }
    } boxEsc;
    boxEsc.closed = &boxClosed;
    box->installEventFilter(&boxEsc);
    d.show();
    ASSERT_TRUE(WaitFor([&] { return d.isVisible(); }, 5000));
    const std::string which = control;
    QWidget* focus = which == "button" ? static_cast<QWidget*>(price)
                     : which == "grid" ? static_cast<QWidget*>(grid)
                     : which == "scroll bar" ? static_cast<QWidget*>(bar)
                     : which == "check box" ? static_cast<QWidget*>(check)
                                            : static_cast<QWidget*>(box);
    if (focus == bar) bar->setFocusPolicy(Qt::StrongFocus);
    ASSERT_TRUE(FocusOn(focus));
    QTest::keyClick(focus, Qt::Key_Escape);
    if (focus == box) {
      EXPECT_TRUE(WaitFor([&] { return boxClosed; }, 5000));
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(cancelled, 0);
    } else {
      EXPECT_TRUE(WaitFor([&] { return !d.isVisible(); }, 5000));
      EXPECT_EQ(cancelled, 1);  // as its "Annulla" does
      EXPECT_EQ(eater.taken, 0);
    }
  }
}

// A child window of the main area given a cancel button: Esc on one of its
// buttons presses the cancel, whatever that button's handlers do.
TEST(CancelButton, EscOnAButtonOfAChildWindowPressesItsCancel) {
  QMdiArea area;
  area.resize(500, 400);
  auto* content = new QWidget;
  content->resize(300, 200);
  auto* cancel = new QPushButton("Chiudi", content);
  cancel->setGeometry(10, 150, 80, 30);
  auto* other = new QPushButton("Stampa", content);
  other->setGeometry(10, 10, 80, 30);
  TakesEveryKey eater;
  other->installEventFilter(&eater);
  int closed = 0;
  QObject::connect(cancel, &QPushButton::clicked, content, [&] { ++closed; });
  SetCancelButton(content, cancel);
  QMdiSubWindow* sub = area.addSubWindow(content);
  area.show();
  sub->show();
  ASSERT_TRUE(FocusOn(other));
  QTest::keyClick(other, Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return closed == 1; }, 5000));
  EXPECT_EQ(eater.taken, 0);
}
