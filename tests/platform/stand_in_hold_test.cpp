// Buttons that come back as a stand-in of a run goes: a press aimed at the
// stand-in is none of theirs while they are held, by the mouse or the keys;
// a click from code always acts, and once the hold is over they press again.
#include "platform/stand_in_hold.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <functional>

#include "../support/wait_for.h"
#include "core/scoped_hook.h"

namespace kvt {
namespace {

TEST(StandInHold, TheButtonsUnderTheStandInIgnoreTheUsersPressesUntilTheHoldEnds) {
  ScopedHook hold(SetStandInHoldMs, 3'600'000);  // no timing: the hold lasts the test
  QWidget window;
  window.resize(300, 200);
  auto* frame = new QWidget(&window);  // the stand-in lies in a frame of its own
  frame->setGeometry(100, 50, 150, 60);
  auto* standIn = new QPushButton("Annulla stampa", frame);
  standIn->setGeometry(10, 10, 100, 30);
  auto* under = new QPushButton("Tabulato", &window);  // its left part under the stand-in
  under->setGeometry(20, 55, 100, 30);
  auto* beside = new QPushButton("Chiudi", &window);
  beside->setGeometry(20, 150, 100, 30);
  int underClicks = 0, besideClicks = 0;
  QObject::connect(under, &QPushButton::clicked, [&] { ++underClicks; });
  QObject::connect(beside, &QPushButton::clicked, [&] { ++besideClicks; });

  window.show();
  window.activateWindow();
  ASSERT_TRUE(testing::WaitFor([&] { return window.isActiveWindow(); }, 5000));

  HoldButtonsUnder(standIn);
  EXPECT_TRUE(HeldAfterRun(under));
  EXPECT_FALSE(HeldAfterRun(beside));
  EXPECT_FALSE(HeldAfterRun(standIn));
  frame->hide();
  // Each press, and whether it presses a button that is not held.
  const struct {
    const char* press;
    std::function<void(QPushButton*)> give;
    bool presses;
  } presses[] = {
      {"click", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }, true},
      {"double click", [](QPushButton* b) { QTest::mouseDClick(b, Qt::LeftButton); }, false},
      {"Space", [](QPushButton* b) { QTest::keyClick(b, Qt::Key_Space); }, true},
      {"Enter on the focused button",
       [](QPushButton* b) {
         b->setFocus();
         QTest::keyClick(b, Qt::Key_Return);
       },
       true},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.press);
    p.give(under);
    p.give(beside);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(besideClicks, p.presses ? 1 : 0);
    besideClicks = 0;
  }
  under->click();  // from code
  EXPECT_EQ(underClicks, 1);

  {
    ScopedHook brief(SetStandInHoldMs, 0);
    HoldAfterRun({under});
    ASSERT_TRUE(testing::WaitFor([&] { return !HeldAfterRun(under); }, 5000));
  }
  QTest::mouseClick(under, Qt::LeftButton);
  EXPECT_EQ(underClicks, 2);
}

// What reaches a widget of the window under a stand-in.
struct Counting : QWidget {
  using QWidget::QWidget;
  int presses = 0, releases = 0, keys = 0;
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// A window wholly covered by a counting board that takes the focus.
struct BoardWindow {
  QWidget window;
  Counting* board = new Counting(&window);
  BoardWindow() {
    window.resize(400, 300);
    board->setGeometry(0, 0, 400, 300);
    board->setFocusPolicy(Qt::StrongFocus);
  }
  // Shows the window with what was put on it; true once it is active.
  bool Shown() {
    window.show();
    window.activateWindow();
    return testing::WaitFor([&] { return window.isActiveWindow(); }, 5000);
  }
};

// A stand-in over another window's widgets (a progress window over a
// board): once it goes, a press in its place reaches nothing there, nor its
// release, nor the release of a press it took; Space, Enter and Esc reach
// nothing when it had the focus. Beside its place, and once the hold is let
// go, everything reaches the board again.
TEST(StandInHold, ThePlaceOfAStandInOverAnotherWindowTakesNoPressUntilTheHoldEnds) {
  ScopedHook hold(SetStandInHoldMs, 3'600'000);
  BoardWindow w;
  Counting* board = w.board;
  auto* standIn = new QWidget(&w.window);  // a child window over the board
  standIn->setGeometry(50, 50, 200, 120);
  auto* annulla = new QPushButton("Annulla", standIn);
  annulla->setGeometry(100, 70, 80, 30);
  int annullaClicks = 0;
  QObject::connect(annulla, &QPushButton::clicked, [&] { ++annullaClicks; });
  ASSERT_TRUE(w.Shown());

  const QPoint under = board->mapFromGlobal(annulla->mapToGlobal(annulla->rect().center()));
  const QPoint beside(320, 250);
  // A press on the button while it shows, its release once it has gone.
  QTest::mousePress(annulla, Qt::LeftButton);
  annulla->setFocus();
  HoldPlaceOf(standIn);
  EXPECT_TRUE(PlaceHeldAt(board->mapToGlobal(under)));
  EXPECT_FALSE(PlaceHeldAt(board->mapToGlobal(beside)));
  delete standIn;
  board->setFocus();
  QTest::mouseRelease(board, Qt::LeftButton, {}, under);
  QTest::mouseClick(board, Qt::LeftButton, {}, under);
  QTest::mouseDClick(board, Qt::LeftButton, {}, under);
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(board, key);
  EXPECT_EQ(annullaClicks, 0);
  EXPECT_EQ(board->presses, 0);
  EXPECT_EQ(board->releases, 0);
  EXPECT_EQ(board->keys, 0);
  QTest::keyClick(board, Qt::Key_A);  // not a key of the stand-in's
  EXPECT_EQ(board->keys, 1);
  QTest::mouseClick(board, Qt::LeftButton, {}, beside);
  EXPECT_EQ(board->presses, 1);
  EXPECT_EQ(board->releases, 1);

  {
    ScopedHook brief(SetStandInHoldMs, 0);  // lets the place go
    EXPECT_FALSE(PlaceHeldAt(board->mapToGlobal(under)));
  }
  QTest::mouseClick(board, Qt::LeftButton, {}, under);
  QTest::keyClick(board, Qt::Key_Space);
  EXPECT_EQ(board->presses, 2);
  EXPECT_EQ(board->releases, 2);
  EXPECT_EQ(board->keys, 2);
}

// A stand-in that stays keeps its own presses, and one that did not have the
// focus holds no keys.
TEST(StandInHold, AStandInThatStaysTakesItsPressesAndWithoutTheFocusNoKeysAreHeld) {
  ScopedHook hold(SetStandInHoldMs, 3'600'000);
  BoardWindow w;
  Counting* board = w.board;
  auto* standIn = new QPushButton("Annulla", &w.window);
  standIn->setGeometry(50, 50, 100, 30);
  int clicks = 0;
  QObject::connect(standIn, &QPushButton::clicked, [&] { ++clicks; });
  ASSERT_TRUE(w.Shown());
  board->setFocus();
  HoldPlaceOf(standIn);
  QTest::mouseClick(standIn, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  QTest::keyClick(board, Qt::Key_Space);
  EXPECT_EQ(board->keys, 1);
}

}  // namespace
}  // namespace kvt
