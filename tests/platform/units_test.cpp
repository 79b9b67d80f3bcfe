/*
 * Checks unit, colour and font helpers against tables of inputs and expected results. A forced
 * resolution and the application font outlive a single call, so a test that changes one puts it
 * back before it ends. The screen and font tests need a running Qt application object, because
 * they read the primary screen and the default font.
 */
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "platform/units.h"

using namespace kvt;

namespace {

// Forces a resolution for one scope. The destructor's 0 ends the override, which the test that
// reads the real screen relies on.
struct DpiGuard {
  explicit DpiGuard(double dpi) { OverrideLogicalDpi(dpi); }
  ~DpiGuard() { OverrideLogicalDpi(0); }
};

}  // namespace

TEST(Twips, ConvertAtTheScreensResolution) {
  struct Case {
    double dpi;
    double twipsPerPixel;
    int twips;
    int pixels;
  };
  // An inch is 1440 twips, so 96 dpi gives 1440 / 96 = 15 a pixel. Conversion rounds to the
  // nearest pixel: 7 / 15 = 0.47 gives 0, 8 / 15 = 0.53 gives 1.
  const Case cases[] = {{96, 15, 1440, 96}, {96, 15, 4710, 314}, {96, 15, 7, 0}, {96, 15, 8, 1},
                        {120, 12, 1440, 120}, {144, 10, 1015, 102}};
  for (const Case& c : cases) {
    DpiGuard dpi(c.dpi);
    EXPECT_DOUBLE_EQ(TwipsPerPixelX(), c.twipsPerPixel);
    EXPECT_DOUBLE_EQ(TwipsPerPixelY(), c.twipsPerPixel);
    EXPECT_EQ(TwipsToPixelsX(c.twips), c.pixels) << c.dpi << " dpi, " << c.twips << " twips";
    EXPECT_EQ(TwipsToPixelsY(c.twips), c.pixels);
  }
  DpiGuard dpi(96);
  EXPECT_EQ(PixelsToTwipsX(81), 1215);
  EXPECT_EQ(TwipsRect(120, 1300, 480, 480), QRect(8, 87, 32, 32));
}

TEST(Twips, FollowsTheScreenWhenNotForced) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
  EXPECT_DOUBLE_EQ(TwipsPerPixelX(), 1440.0 / dpi);
}

TEST(Twips, CentreOfAButtonRoundsInWholeTwipsAndPixels) {
  struct Case {
    double w, h, tppX, tppY;
    QPoint expected;
  };
  const Case cases[] = {
      {1215, 375, 15, 15, QPoint(40, 12)},      // 607 \ 15, 187 \ 15
      {1215.4, 374.6, 15, 15, QPoint(40, 12)},  // rounded to whole twips first
      {1215, 375, 12, 12, QPoint(50, 15)},
      {1000, 455, 13.09, 13.09, QPoint(38, 17)},  // twips per pixel rounded to 13
  };
  for (const Case& c : cases) EXPECT_EQ(CentreInPixels(c.w, c.h, c.tppX, c.tppY), c.expected) << c.w;
}

TEST(Colours, LongsHexAndPalette) {
  // Red sits in the lowest byte: 255 + 224 * 256 + 192 * 65536 = 12640511.
  EXPECT_EQ(RgbLong(255, 224, 192), 12640511);
  EXPECT_EQ(RgbLong(0, 255, 255), 16776960);
  EXPECT_EQ(ColorFromLong(12632319), QColor(255, 192, 192));  // &HC0C0FF
  EXPECT_EQ(ColorFromLong(16777215), QColor(255, 255, 255));
  EXPECT_EQ(ColorFromLong(0), QColor(0, 0, 0));
  for (std::int32_t v : {0, 1, 256, 65536, 8421504, 16776960, 16777215})
    EXPECT_EQ(LongFromColor(ColorFromLong(v)), v);

  // Hex text has red first, the reverse of the long's byte order.
  EXPECT_EQ(ColorFromRgbHex("FFE0C0"), QColor(255, 224, 192));
  EXPECT_EQ(ColorFromRgbHex("#00ffff"), QColor(0, 255, 255));
  EXPECT_FALSE(ColorFromRgbHex("FFE0C").isValid());
  EXPECT_FALSE(ColorFromRgbHex("GGE0C0").isValid());
  EXPECT_EQ(RgbHexFromColor(QColor(255, 224, 192)), "FFE0C0");

  EXPECT_EQ(PaletteColor(0), QColor(0, 0, 0));
  EXPECT_EQ(PaletteColor(11), QColor(0, 255, 255));
  EXPECT_EQ(PaletteColor(15), QColor(255, 255, 255));
  EXPECT_FALSE(PaletteColor(16).isValid());
}

TEST(Fonts, AWindowsPointSizeIsTheEmAndCommonFacesHaveMetricTwins) {
  struct Case {
    const char* family;
    const char* twin;
  };
  const Case cases[] = {{"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
                        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
  for (const Case& c : cases) {
    for (double points : {8.25, 9.75, 12.0, 24.0}) {
      for (bool bold : {false, true}) {
        const QFont f = WindowsFont(c.family, points, bold);
        EXPECT_EQ(f.bold(), bold);
        EXPECT_DOUBLE_EQ(f.pointSizeF(), points) << c.family;
        // QFontInfo names the font actually found, so the Liberation fonts must be installed.
        EXPECT_EQ(QFontInfo(f).family(), c.twin) << c.family << " " << points;
      }
    }
  }
  EXPECT_DOUBLE_EQ(WindowsFont("Arial", 0).pointSizeF(), kDefaultFontPoints);
}

TEST(Fonts, TheDialogFontIsTheApplicationsDefault) {
  // The default font is shared by the whole process, so it is restored at the end.
  const QFont before = QApplication::font();
  SetApplicationDefaultFont();
  EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), 8.25);
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
  QLabel label("Concorso N.");
  EXPECT_EQ(label.font(), DefaultDialogFont());
  QApplication::setFont(before);
}
