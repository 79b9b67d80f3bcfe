// A page that scrolls: the wheel moves the page, never a box it passes over.
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "../support/wait_for.h"
#include "platform/scrolling_page.h"

namespace kvt {
namespace {

TEST(ScrollingPageTest, TheWheelOverABoxWithoutTheFocusScrollsThePageAndLeavesTheBox) {
  QWidget window;
  window.resize(300, 200);
  auto* box = new QComboBox(&window);
  box->addItems({"", "L", "M"});
  box->setGeometry(10, 120, 100, 24);
  auto* other = new QComboBox(&window);
  other->addItems({"A", "B"});
  other->setGeometry(10, 10, 100, 24);
  ScrollingPage page;
  page.Take(&window);
  page.Fit(300, 900);
  window.show();
  window.activateWindow();
  other->setFocus();
  ASSERT_TRUE(testing::WaitFor([&] { return other->hasFocus(); }, 5000));

  const QPointF at(20, 12);
  QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(box, &down);
  EXPECT_EQ(box->currentIndex(), 0);  // a level left as it was
  EXPECT_GT(page.Area()->verticalScrollBar()->value(), 0);

  // The box that has the focus still takes the wheel, as the user means it.
  QWheelEvent onFocused(at, other->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(other, &onFocused);
  EXPECT_EQ(other->currentIndex(), 1);
}

}  // namespace
}  // namespace kvt
