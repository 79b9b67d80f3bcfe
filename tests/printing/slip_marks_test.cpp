/*
 * Draws filled-in slips on a cPrinterPreview backed by fakes and checks the operations it records.
 * SetUp gives each cell and box a position computed from its index and opens a document, so a
 * recorded rectangle can be traced back to its cell. A test then sets marks and request fields,
 * calls a draw function and reads the result through Ops, which closes the document; drawing
 * therefore has to come first. Expected positions are given in slip units and converted by the
 * same device before they are compared.
 */
#include "printing/slip_marks.h"

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "print_fakes.h"
#include "printing/printer_preview.h"

namespace kvt {
namespace {

using test::FakePrinter;
using test::FakeUi;
using test::FixedMeasurer;

class SlipMarks : public ::testing::Test {
 protected:
  // Declaration order matters: members are constructed from top to bottom, and the printer is
  // built from the measurer, then the device from printer, ui and state.
  FixedMeasurer measurer;
  FakePrinter printer{measurer};
  FakeUi ui;
  ProgramState state;
  cPrinterPreview dev{printer, ui, state};
  // Seven rows, 0 to 6: row 0 holds the boxes and rows 1 to 5 the plays.
  MarkMatrix marks{7};
  SlipMarkRequest req;

  void SetUp() override {
    SettingsState& s = state.settings;
    for (int c = 1; c <= 60; ++c) {
      // Cell c lies at (100c, 200 + c), so cell 6 is at (600, 206). The five-play cells add 7
      // across and start 3000 further down for each play, which tells the two slips and the plays
      // apart.
      s.SlipCellX[c] = static_cast<std::int16_t>(100 * c);
      s.SlipCellY[c] = static_cast<std::int16_t>(200 + c);
      for (int p = 1; p <= 5; ++p) {
        s.Slip5CellX(p, c) = static_cast<std::int16_t>(100 * c + 7);
        s.Slip5CellY(p, c) = static_cast<std::int16_t>(3000 * p + c);
      }
    }
    for (int b = 1; b <= 15; ++b) {
      s.SlipBoxX[b] = static_cast<std::int16_t>(9000 + b);
      s.SlipBoxY[b] = static_cast<std::int16_t>(20000 + b);
      s.Slip5BoxX[b] = static_cast<std::int16_t>(9500 + b);
      s.Slip5BoxY[b] = static_cast<std::int16_t>(21000 + b);
    }
    req.marks = &marks;
    req.markWidth = 250;
    req.markHeight = 200;
    req.commentLeft = 1500;
    req.commentTop = 1000;
    req.comment = "Nome Schedina N° 8+";
    // The page has to be open and scaled to 20000 by 28700 units before anything is drawn or
    // converted by Dev.
    dev.StartDoc();
    dev.ScaleMode(0, 0, 20000, 28700);
  }

  // Ends the document and returns the last page only. A test that turns pages reads RecordedPages
  // itself.
  const std::vector<MetaOp>& Ops() {
    dev.EndDoc();
    return dev.RecordedPages().back().ops;
  }
  std::vector<MetaOp> OpsOf(MetaOp::Kind kind) {
    std::vector<MetaOp> out;
    for (const MetaOp& op : Ops())
      if (op.kind == kind) out.push_back(op);
    return out;
  }
  static std::pair<long long, long long> Corner(const MetaOp& op) {
    return {static_cast<long long>(op.x1), static_cast<long long>(op.y1)};
  }
  std::pair<long long, long long> Dev(int x, int y) const { return dev.UserToDevice(x, y); }
  // Widens device coordinates to double so that they compare with a MetaOp's edges as a pair;
  // Corner goes the other way.
  static std::pair<double, double> Pair(std::pair<long long, long long> p) {
    return {static_cast<double>(p.first), static_cast<double>(p.second)};
  }
};

// Number n is marked on cell n + 5: number 1 on cell 6 at (600, 206) and number 55 on cell 60 at
// (6000, 260). The values 2 and -1 are not marks, nor are columns past 55 or box 0, so of
// everything set here three rectangles remain.
TEST_F(SlipMarks, NumberNLandsOnCellNPlusFiveAndOnlyOnesAreMarks) {
  marks.Set(1, 1, 1);
  marks.Set(1, 55, 1);
  // Columns 56 to 60 would fall on cells 61 to 65, but the slip has only 60.
  for (int e = 56; e <= 60; ++e) marks.Set(1, e, 1);
  marks.Set(1, 2, 2);
  marks.Set(1, 3, -1);
  marks.Set(0, 0, 1);
  marks.Set(2, 4, 1);  // a play row the single-play slip never reads
  marks.Set(0, 14, 1);
  DrawSinglePlaySlipMarks(dev, state.settings, req);
  const auto rects = OpsOf(MetaOp::Kind::Rect);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(std::make_pair(rects[0].x1, rects[0].y1), (Pair(Dev(600, 206))));
  // The far corner is the position plus the mark's size: 600 + 250 and 206 + 200.
  EXPECT_EQ(std::make_pair(rects[0].x2, rects[0].y2), (Pair(Dev(850, 406))));
  EXPECT_EQ(std::make_pair(rects[1].x1, rects[1].y1), (Pair(Dev(6000, 260))));
  EXPECT_EQ(std::make_pair(rects[2].x1, rects[2].y1), (Pair(Dev(9014, 20014))));
  EXPECT_TRUE(OpsOf(MetaOp::Kind::TextRect).empty());  // comment flag 0
}

TEST_F(SlipMarks, CentredHorizontalSlipsShiftEveryMarkAndTheComment) {
  marks.Set(1, 1, 1);
  marks.Set(0, 9, 1);
  req.commentFlag = 1;
  state.settings.PrintAlignment = 1;
  DrawSinglePlaySlipMarks(dev, state.settings, req);
  const auto& ops = Ops();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].x1, Dev(600 + 5500, 0).first);
  EXPECT_EQ(ops[0].x2, Dev(600 + 5500 + 250, 0).first);
  EXPECT_EQ(ops[1].x1, Dev(9009 + 5500, 0).first);
  EXPECT_EQ(ops[2].kind, MetaOp::Kind::TextRect);
  // The left edge moves with the slip by 5500, but the text rectangle still ends at the page's own
  // bottom right corner.
  EXPECT_EQ(std::make_pair(ops[2].x1, ops[2].y1), (Pair(Dev(1500 + 5500, 1000))));
  EXPECT_EQ(std::make_pair(ops[2].x2, ops[2].y2), (Pair(Dev(20000, 28700))));
  EXPECT_EQ(ops[2].text, "Nome Schedina N° 8+");
  EXPECT_EQ(ops[2].flags, 256);
  EXPECT_EQ(ops[2].textColor, kBlack);
  EXPECT_EQ(ops[2].bkColor, kWhite);
  EXPECT_EQ(ops[2].font.escapement, 0);
}

// With orientation 1 the centring shift is dropped even though PrintAlignment asks for it. The
// comment starts 4000 lower, at 1000 + 4000, and is turned by 900 tenths of a degree, a quarter
// turn. The font angle has to return to 0 or later text would be tilted too.
TEST_F(SlipMarks, AVerticalSlipMovesNothingAndTurnsTheComment) {
  marks.Set(1, 1, 1);
  req.commentFlag = 1;
  req.orientation = 1;
  state.settings.PrintAlignment = 1;
  DrawSinglePlaySlipMarks(dev, state.settings, req);
  EXPECT_EQ(dev.FontAngle(), 0);  // back upright after the comment
  const auto& ops = Ops();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].x1, Dev(600, 0).first);
  EXPECT_EQ(std::make_pair(ops[1].x1, ops[1].y1), (Pair(Dev(1500, 1000 + 4000))));
  EXPECT_EQ(ops[1].font.escapement, 900);
}

// The comment calibrated at the page's edge (the default top of 1, a left
// of 1) is printed inside the printable margin: upright, centred or turned,
// its whole line lies at least kSlipEdgeMargin inside the top and left edges.
TEST_F(SlipMarks, ACommentAtThePageEdgeIsPrintedInsideTheMargin) {
  // The font is chosen before measuring because the turned case's expected corner depends on the
  // text's width and height.
  dev.SetFontName("Courier New");
  dev.SetFontSize(12);
  const int width = dev.TextWidth(req.comment), height = dev.TextHeight(req.comment);
  ASSERT_GT(width, 0);
  // The shift applies to the left value before the margin does, so the centred case stays at 1 +
  // kCentredSlipShift and only its top moves in. A turned line runs up the page, so its start
  // needs the margin plus the whole text width above it, unless the usual 1 + 4000 is already
  // lower.
  struct Case {
    const char* name;
    int orientation, alignment, left;
    std::pair<int, int> corner;  // in the slip page's units
  } cases[] = {
      {"upright", 0, 0, 1, {kSlipEdgeMargin, kSlipEdgeMargin}},
      {"centred", 0, 1, 1, {1 + kCentredSlipShift, kSlipEdgeMargin}},
      {"turned", 1, 0, 1, {std::max(1, kSlipEdgeMargin + height), std::max(4001, kSlipEdgeMargin + width)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    req.commentFlag = 1;
    req.commentTop = 1;
    req.commentLeft = c.left;
    req.orientation = c.orientation;
    state.settings.PrintAlignment = static_cast<std::int16_t>(c.alignment);
    DrawSinglePlaySlipMarks(dev, state.settings, req);
    // Puts each case on its own page, so page i belongs to cases[i]; the turn after the last case
    // is why the page count is checked with at least.
    dev.NewPage();
  }
  dev.EndDoc();
  const auto& pages = dev.RecordedPages();
  ASSERT_GE(pages.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    const MetaOp* text = nullptr;
    for (const MetaOp& op : pages[i].ops)
      if (op.kind == MetaOp::Kind::TextRect) text = &op;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::make_pair(text->x1, text->y1), (Pair(Dev(cases[i].corner.first, cases[i].corner.second))));
    // Checks the margin itself, independently of the corner worked out in the table.
    EXPECT_GE(text->y1, Dev(0, kSlipEdgeMargin).second);
  }
}

TEST_F(SlipMarks, InkLevelsFillGreyOrBlack) {
  struct Case {
    int ink;
    // Inks 1 to 3 are black, grey and light grey; a number outside that range, such as 0 or 4,
    // falls back to black.
    std::uint32_t colour;
  } cases[] = {{1, 0}, {2, 0x808080}, {3, 0xC0C0C0}, {0, 0}, {4, 0}};
  for (auto c : cases) EXPECT_EQ(SlipInkColour(c.ink), c.colour) << c.ink;
  marks.Set(1, 10, 1);
  req.inkLevel = 2;
  DrawSinglePlaySlipMarks(dev, state.settings, req);
  EXPECT_EQ(dev.FillColor(), 0x808080u);  // the device keeps the ink colour
  const auto rects = OpsOf(MetaOp::Kind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].brush.color, 0x808080u);
  EXPECT_FALSE(rects[0].brush.hollow);
}

TEST_F(SlipMarks, FivePlaySlipDrawsEveryPlayRowItIsGiven) {
  // The matrix decides how many plays are drawn: with two rows only play 1 exists, and rows 2 to 5
  // must not be asked for. Both draws go on the same page, so their rectangles are counted
  // together.
  MarkMatrix two(2);  // rows 0 and 1 only
  two.Set(1, 1, 1);
  two.Set(0, 13, 1);
  req.marks = &two;
  DrawFivePlaySlipMarks(dev, state.settings, req);
  marks.Set(5, 55, 1);
  marks.Set(3, 6, 1);
  req.marks = &marks;
  DrawFivePlaySlipMarks(dev, state.settings, req);
  const auto rects = OpsOf(MetaOp::Kind::Rect);
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(Corner(rects[0]), Dev(607, 3006));
  EXPECT_EQ(Corner(rects[1]), Dev(9513, 21013));
  EXPECT_EQ(Corner(rects[2]), Dev(1107, 9011));   // play 3, number 6
  EXPECT_EQ(Corner(rects[3]), Dev(6007, 15060));  // play 5, number 55
}

// Three draws share one page, each with a single thing wrong, and none may leave a rectangle. The
// width is restored before the height is spoiled so that each condition is tested alone.
TEST_F(SlipMarks, MarksWithoutSizeOrBeyondTheDeviceAreNotDrawn) {
  marks.Set(1, 1, 1);
  req.markWidth = 0;
  DrawSinglePlaySlipMarks(dev, state.settings, req);
  req.markWidth = 250;
  req.markHeight = -5;
  DrawSinglePlaySlipMarks(dev, state.settings, req);
  req.markHeight = 200;
  // Cell 6 is the one that number 1 uses.
  state.settings.SlipCellX[6] = 30000;
  state.settings.PrintAlignment = 1;  // 30000 + 5500 is beyond 16 bits
  DrawSinglePlaySlipMarks(dev, state.settings, req);
  EXPECT_TRUE(OpsOf(MetaOp::Kind::Rect).empty());
}

}  // namespace
}  // namespace kvt
