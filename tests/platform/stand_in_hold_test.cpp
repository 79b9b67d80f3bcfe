// Buttons that come back as a stand-in of a run goes: a press aimed at the
// stand-in is none of theirs while they are held, by the mouse or the keys;
// a click from code always acts, and once the hold is over they press again.
#include "platform/stand_in_hold.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kvt
