/*
 * Draws the universal slip through a preview device over a fake printer and compares the recorded
 * rectangles and text with positions worked out by hand. SetUp fills the panel shape and
 * calibration and opens the document; a test then sets marks, draws, and closes the document
 * before reading the last recorded page. Expected points go through the device's own conversion,
 * so the tests check the layout and not the scaling.
 */
#include "printing/universal_slip_marks.h"

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "print_fakes.h"
#include "printing/print_settings_files.h"
#include "printing/printer_preview.h"
#include "printing/slip_marks.h"

namespace kvt {
namespace {

using test::FakePrinter;
using test::FakeUi;
using test::FixedMeasurer;

// The calibration of the universal slip's example: 1590 across, 1340 down,
// pitches 450 and 400, marks 210 × 170, panels of 5 columns and 11 rows.
class UniversalMarks : public ::testing::Test {
 protected:
  FixedMeasurer measurer;
  FakePrinter printer{measurer};
  FakeUi ui;
  ProgramState state;
  // Holds on to the printer, the interface and the state declared above it, so it has to stay
  // below them to be built after and destroyed before them.
  cPrinterPreview dev{printer, ui, state};
  MarkMatrix marks{97};
  SlipCalibration cal;

  void SetUp() override {
    SettingsState& s = state.settings;
    s.PanelsAcross = 2;
    s.PanelsDown = 1;
    s.PanelColumns = 5;
    s.PanelRows = 11;
    s.PanelGapX = 400;
    s.PanelGapY = 400;
    // Numbers run along rows of five, counted from one: 7 gives row 6 / 5 + 1 = 2 and column 6 % 5
    // + 1 = 2.
    for (int n = 1; n <= 55; ++n) s.PanelShape((n - 1) / 5 + 1, (n - 1) % 5 + 1) = n;
    cal.OriginX = 1590;
    cal.OriginY = 1340;
    cal.NumberPitchX = 450;
    cal.NumberPitchY = 400;
    cal.MarkWidth = 210;
    cal.MarkHeight = 170;
    cal.CommentX = 700;
    cal.CommentY = 900;
    dev.StartDoc();
    dev.ScaleMode(0, 0, 20000, 28700);
  }
  // Draws once and ends the document, so a test calls it once, after its marks are set.
  std::vector<MetaOp> Rects(int labelFlag = 0, int ink = 1) {
    DrawUniversalSlipMarks(dev, state.settings, cal, labelFlag, marks, ink, "alfa =1= €6,00");
    dev.EndDoc();
    std::vector<MetaOp> out;
    for (const MetaOp& op : dev.RecordedPages().back().ops)
      if (op.kind == MetaOp::Kind::Rect) out.push_back(op);
    return out;
  }
  std::pair<double, double> Dev(int x, int y) const {
    auto p = dev.UserToDevice(x, y);
    return {static_cast<double>(p.first), static_cast<double>(p.second)};
  }
  static std::pair<double, double> TopLeft(const MetaOp& op) { return {op.x1, op.y1}; }
};

TEST_F(UniversalMarks, MarksLandByPanelRowAndColumn) {
  marks.Set(1, 1, 1);   // panel 1, row 1, column 1
  marks.Set(1, 5, 1);   // panel 1, column 5
  marks.Set(2, 1, 1);   // panel 2, column 1
  marks.Set(1, 60, 1);  // a number no cell holds
  const auto rects = Rects();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(TopLeft(rects[0]), Dev(1590, 1340));
  // The far corner is the origin plus the mark size: 1590 + 210 and 1340 + 170.
  EXPECT_EQ(std::make_pair(rects[0].x2, rects[0].y2), Dev(1800, 1510));
  EXPECT_EQ(TopLeft(rects[1]), Dev(3390, 1340));
  EXPECT_EQ(TopLeft(rects[2]), Dev(4240, 1340));
  EXPECT_FALSE(rects[0].brush.hollow);
  EXPECT_EQ(rects[0].brush.color, kBlack);
}

TEST_F(UniversalMarks, SecondPanelRowStartsBelowTheFirstPanelAndItsGap) {
  state.settings.PanelsAcross = 3;
  state.settings.PanelsDown = 2;
  marks.Set(4, 1, 1);  // panel 4: the first of the second panel row
  const auto rects = Rects(0, 2);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(TopLeft(rects[0]), Dev(1590, 1340 + 400 * 11 + 400));  // y 6140
  EXPECT_EQ(rects[0].brush.color, 0x808080u);
}

TEST_F(UniversalMarks, ANumberHeldTwiceIsMarkedTwiceAndTheLabelOnlyOnRequest) {
  // This cell held 55; number 1 now stands in two cells.
  state.settings.PanelShape(11, 5) = 1;
  marks.Set(1, 1, 1);
  dev.SetFontAngle(900);
  // Drawn directly and not through Rects, because both drawings must reach the page before the
  // document ends.
  DrawUniversalSlipMarks(dev, state.settings, cal, 0, marks, 7, "x");
  EXPECT_EQ(dev.FontAngle(), 900);  // no label: the angle is left alone
  DrawUniversalSlipMarks(dev, state.settings, cal, 1, marks, 7, "alfa =1= €6,00");
  EXPECT_EQ(dev.FontAngle(), 0);
  dev.EndDoc();
  int rects = 0;
  const MetaOp* label = nullptr;
  for (const MetaOp& op : dev.RecordedPages().back().ops) {
    if (op.kind == MetaOp::Kind::Rect) ++rects;
    if (op.kind == MetaOp::Kind::TextRect) label = &op;
  }
  // Two drawings with two cells each.
  EXPECT_EQ(rects, 4);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "alfa =1= €6,00");
  EXPECT_EQ(std::make_pair(label->x1, label->y1), Dev(700, 900));
}

}  // namespace
}  // namespace kvt
