// A window's kept place is read back and written as the same corner, so
// that a dialog opened again and again never creeps.
#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include "core/state/positions_state.h"
#include "platform/form_position.h"
#include "platform/units.h"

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
