#include "printing/cls_rotator.h"

#include <gtest/gtest.h>

#include "print_fakes.h"

namespace kvt {
namespace {

using test::FakeScreen;
using test::FixedMeasurer;

TEST(ClsRotator, PrintsAtThePositionInPixelsOfTheDrawingOrigin) {
  FixedMeasurer m;
  FakeScreen screen(m);  // 210 x 297 mm at 96 dpi
  screen.Scale(100, 100, 310, 397);  // a user system
  ClsRotator r;
  r.SetDevice(&screen);
  EXPECT_EQ(screen.ScaleMode(), 0);  // the user system is kept
  EXPECT_DOUBLE_EQ(screen.ScaleLeft(), 100);
  screen.SetFontSize(12);
  screen.SetFontBold(true);
  screen.SetCurrentX(100);
  screen.SetCurrentY(100);
  r.SetAngle(90);
  r.PrintText("su");
  screen.SetCurrentX(310);
  screen.SetCurrentY(397);
  r.PrintText("fondo");
  ASSERT_EQ(screen.drawn.size(), 2u);
  EXPECT_EQ(screen.drawn[0].x1, 0);
  EXPECT_EQ(screen.drawn[0].y1, 0);
  EXPECT_EQ(screen.drawn[0].look.angleTenths, 900);
  EXPECT_TRUE(screen.drawn[0].look.face.bold);
  EXPECT_NEAR(screen.drawn[0].look.cellMm, 16 * 25.4 / 96, 1e-9);  // 96 x 12 \ 72 pixels
  // The far corner lands on the pixel size of the surface.
  EXPECT_NEAR(screen.drawn[1].x1, 210, 0.2);
  EXPECT_NEAR(screen.drawn[1].y1, 297, 0.2);
  EXPECT_DOUBLE_EQ(screen.CurrentX(), 310);  // the position stays
}

TEST(ClsRotator, KeepsTheEarlierDeviceAndItsFactors) {
  FixedMeasurer m;
  FakeScreen screen(m);
  ClsRotator r;
  EXPECT_THROW(r.PrintText("x"), PrintError);
  r.SetDevice(&screen);  // millimetres
  r.SetDevice(nullptr);
  EXPECT_EQ(r.Device(), &screen);
  EXPECT_EQ(screen.ScaleMode(), 6);
  screen.SetCurrentX(25.4);
  r.SetAngle(-90);
  r.PrintText("giù");
  ASSERT_EQ(screen.drawn.size(), 1u);
  EXPECT_NEAR(screen.drawn[0].x1, 25.4, 1e-9);
  EXPECT_EQ(screen.drawn[0].look.angleTenths, -900);
}

}  // namespace
}  // namespace kvt
