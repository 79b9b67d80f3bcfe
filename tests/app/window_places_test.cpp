// Where the main window's children open: "Giochiamo sui ritardi" (900 by 649)
// kept 425 right and 200 down opens whole across the area of a main window of
// 1150 by 780, and from its top, where it is taller than the area.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "../support/wait_for.h"
#include "app/serovanta.h"
#include "fresh_program.h"
#include "platform/units.h"

namespace kvt::testing {

TEST(WindowPlaces, TheDelayPlayOpensWhereItFitsInTheMainArea) {
  FreshProgram p;
  p.main->resize(1150, 780);
  ASSERT_TRUE(WaitFor([&] { return p.main->mdiArea()->viewport()->height() < 780; }, 5000));
  p.state.positions.FormPositions[81] = PixelsToTwipsX(425);
  p.state.positions.FormPositions[82] = PixelsToTwipsY(200);
  ASSERT_TRUE(p.main->OpenWindow("StatRitardatari"));
  QMdiSubWindow* sub = nullptr;
  for (QMdiSubWindow* s : p.main->mdiArea()->subWindowList())
    if (s->widget() && s->widget()->objectName() == "StatRitardatari") sub = s;
  ASSERT_NE(sub, nullptr);
  QWidget* view = p.main->mdiArea()->viewport();
  auto whole = [&] {
    const QRect g = sub->geometry();
    const bool across = g.left() >= 0 && g.right() <= view->rect().right();
    const bool down = g.height() > view->height() ? g.top() == 0 : g.top() >= 0 && g.bottom() <= view->rect().bottom();
    return sub->isVisible() && across && down;
  };
  EXPECT_TRUE(WaitFor(whole, 10000)) << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height()
                                     << " in " << view->width() << "x" << view->height();
  EXPECT_GE(sub->width(), 900);
  sub->close();
}

}  // namespace kvt::testing
