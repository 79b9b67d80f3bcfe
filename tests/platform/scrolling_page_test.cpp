// A page that scrolls: the wheel moves the page, never a box it passes over;
// the page follows the focus and takes none itself.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "../support/wait_for.h"
#include "platform/flex_grid.h"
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

// Tab from the box at the top goes to a grid below the view, then to one
// taller than the view, then back round: each grid comes into view whole (a
// grid takes the focus through its inner view), the tall one from its top;
// the page itself is never a stop, and a click scrolls nothing.
TEST(ScrollingPageTest, ThePageShowsWholeTheControlTheFocusComesTo) {
  QWidget window;
  window.resize(300, 200);
  auto* box = new QLineEdit(&window);
  box->setGeometry(10, 10, 100, 24);
  const auto grid = [&](int top, int height) {
    auto* g = new FlexGrid(&window);
    g->SetRows(20);
    g->SetCols(3);
    g->setGeometry(10, top, 250, height);
    return g;
  };
  FlexGrid* below = grid(500, 150);
  FlexGrid* tall = grid(700, 400);
  ScrollingPage page;
  page.Take(&window);
  page.Fit(300, 1200);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* view = page.Area()->viewport();
  ASSERT_TRUE(testing::WaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000));
  EXPECT_EQ(QApplication::focusWidget(), box);  // the first control, not the page

  const auto shown = [&](QWidget* w) { return QRect(w->mapTo(view, QPoint(0, 0)), w->size()); };
  QTest::keyClick(box, Qt::Key_Tab);
  ASSERT_TRUE(below->hasFocus());
  EXPECT_TRUE(view->rect().contains(shown(below)))
      << shown(below).y() << ".." << shown(below).bottom() << " in a view " << view->height() << " tall";
  QTest::keyClick(below, Qt::Key_Tab);
  ASSERT_TRUE(tall->hasFocus());
  EXPECT_EQ(shown(tall).y(), 0);
  QTest::keyClick(tall, Qt::Key_Tab);
  EXPECT_TRUE(box->hasFocus());
  EXPECT_TRUE(view->rect().contains(shown(box)));

  // A click on a grid partly out of view leaves the page where it is: the
  // cell under the pointer stays under it.
  page.Area()->verticalScrollBar()->setValue(400);
  ASSERT_EQ(shown(below).y(), 100);
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, below->viewport()->mapTo(&window, QPoint(20, 10)));
  EXPECT_TRUE(below->hasFocus());
  EXPECT_EQ(page.Area()->verticalScrollBar()->value(), 400);
}

}  // namespace
}  // namespace kvt
