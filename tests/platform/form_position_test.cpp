// A window's kept place is read back and written as the same corner, so
// that a dialog opened again and again never creeps; a window restored lies
// whole on its screen, a child window inside its area.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include "core/state/positions_state.h"
#include "platform/form_position.h"
#include "platform/units.h"
#include "../support/wait_for.h"

using namespace kvt;

TEST(FormPosition, APlaceStoredAndRestoredStaysPut) {
  // Restored before the window shows (as every window does while loading)
  // and while it shows; six openings in a row.
  for (const bool whileShown : {false, true}) {
    SCOPED_TRACE(whileShown ? "while shown" : "before showing");
    PositionsState positions;
    positions.FormPositions[29] = 4005;
    positions.FormPositions[30] = 3705;
    std::vector<QPoint> places;
    for (int opening = 0; opening < 6; ++opening) {
      QDialog d;
      d.resize(300, 200);
      if (whileShown) {
        d.show();
        QApplication::processEvents();
      }
      EXPECT_TRUE(RestoreFormPosition(&d, positions, 29, 30));
      d.show();
      QApplication::processEvents();
      places.push_back(d.geometry().topLeft());
      EXPECT_TRUE(StoreFormPosition(&d, positions, 29, 30));
    }
    for (const QPoint& place : places) EXPECT_EQ(place, places.front());
    // The kept corner is the client area's, where it was restored.
    EXPECT_EQ(places.front(), QPoint(TwipsToPixelsX(4005), TwipsToPixelsY(3705)));
  }
}

namespace {

QRect FreeArea(const QWidget& w) {
  const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
  return screen->availableGeometry();
}

}  // namespace

// A window restored at a place kept from a larger screen lies wholly on this
// one: a place that would leave part of it off comes back inside, and a size
// it restores (as the main window does) larger than the screen is cut first.
// Each case is restored before the window shows, as the windows do while
// loading.
TEST(FormPosition, ARestoredWindowLiesWholeOnItsScreen) {
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    QPoint place;  // pixels
    QSize size;
    bool sizeRestored;  // as the main window's: cut to the screen
  };
  const Case cases[] = {
      {"right and bottom edges off", free.bottomRight() - QPoint(150, 150), QSize(300, 200), false},
      {"larger than the screen", QPoint(50, 40), free.size() + QSize(350, 180), true},
      {"saved 1150x780 at (700,250) on a larger screen", QPoint(std::min(700, free.width() - 150), 250),
       QSize(1150, 780), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PositionsState positions;
    positions.FormPositions[29] = PixelsToTwipsX(c.place.x());
    positions.FormPositions[30] = PixelsToTwipsY(c.place.y());
    QWidget w;
    w.resize(c.size);
    EXPECT_TRUE(RestoreFormPosition(&w, positions, 29, 30, c.sizeRestored));
    w.show();
    EXPECT_TRUE(kvt::testing::WaitFor([&] { return w.isVisible() && FreeArea(w).contains(w.frameGeometry()); }, 5000))
        << "frame " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width()
        << "x" << w.frameGeometry().height();
    // Only what had to move moved: a window that fits keeps its size.
    if (!c.sizeRestored) {
      EXPECT_EQ(w.size(), c.size);
    }
  }
}

// A child window of an area opens where it fits whole when it can: moved in
// from a place that leaves it partly outside; along a side where it is larger
// than the area, its edge at the area's edge. The delay play's window, 900 by
// 649, kept 425 right and 200 down, in the area of a main window of 1150 by
// 780; any child window, as it first shows, wherever the area put it.
TEST(FormPosition, AChildWindowOpensWhereItFitsWhole) {
  struct Case {
    const char* what;
    QSize area;
    QSize window;
    QPoint place;
  };
  const Case cases[] = {
      {"fits once moved in", QSize(700, 450), QSize(300, 200), QPoint(600, 400)},
      {"taller than the area", QSize(1130, 620), QSize(900, 649), QPoint(425, 200)},
  };
  for (const bool restored : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (restored ? ", restored" : ", placed by the area"));
      QMdiArea area;
      area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      KeepChildWindowsWhole(&area);
      area.resize(c.area);
      area.show();
      ASSERT_TRUE(kvt::testing::WaitFor([&] { return area.isVisible(); }, 5000));
      auto* content = new QWidget;
      QMdiSubWindow* sub = area.addSubWindow(content);
      sub->resize(c.window);
      sub->move(c.place);
      PositionsState positions;
      positions.FormPositions[81] = PixelsToTwipsX(c.place.x());
      positions.FormPositions[82] = PixelsToTwipsY(c.place.y());
      if (restored) RestoreFormPosition(sub, positions, 81, 82);
      sub->show();
      auto whole = [&] {
        const QRect view = area.viewport()->rect(), g = sub->geometry();
        const bool across = g.width() > view.width() ? g.left() == 0 : g.left() >= 0 && g.right() <= view.right();
        const bool down = g.height() > view.height() ? g.top() == 0 : g.top() >= 0 && g.bottom() <= view.bottom();
        return sub->isVisible() && across && down;
      };
      EXPECT_TRUE(kvt::testing::WaitFor(whole, 5000))
          << sub->x() << "," << sub->y() << " in " << area.viewport()->width() << "x" << area.viewport()->height();
      EXPECT_EQ(sub->size(), c.window);  // moved, never cut
    }
  }
}
