/*
 * Drives the preview device through a whole print job: StartDoc opens the first page, drawing
 * calls are recorded as operations in printer pixels, and EndDoc closes the recording. After that
 * the pages can be shown in a registered picture or sent to the printer. Drawing outside a
 * recording has no effect, so the order of calls matters in nearly all tests here. The fakes fix
 * the resolution, the paper and the text measures, which is why exact pixel values can be
 * expected.
 */
#include "printing/printer_preview.h"

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "print_fakes.h"

namespace kvt {
namespace {

using test::FakePrinter;
using test::FakeUi;
using test::FixedMeasurer;

// Keeps only the number of operations of a shown page; the length of the list tells how many pages
// reached the picture.
struct RecordingView : MetaPageView {
  void ShowMetaPage(const MetaPage& page) override { shown.push_back(page.ops.size()); }
  std::vector<std::size_t> shown;
};

class PrinterPreviewTest : public ::testing::Test {
 protected:
  FixedMeasurer measurer;
  FakePrinter printer{measurer};  // 200 x 287 mm printable at 600 dpi
  FakeUi ui;
  ProgramState state;
  RecordingView view;
  // Declared last because it is built from references to printer, ui and state, and members are
  // constructed in the order of their declaration.
  cPrinterPreview dev{printer, ui, state};

  void SetUp() override { dev.RegisterPicture(0, &view); }
  // Ends the recording first, so nothing drawn after this call is recorded. It returns the
  // operations of the last page only, and the reference stays usable because dev belongs to the
  // fixture.
  const std::vector<MetaOp>& Ops() {
    dev.EndDoc();
    return dev.RecordedPages().back().ops;
  }
};

TEST_F(PrinterPreviewTest, UserScaleSpreadsOverThePrintableArea) {
  dev.StartDoc();
  // Until the caller's scale, user units are printer pixels.
  EXPECT_EQ(dev.UserToDevice(100, 200), (std::pair<long long, long long>{100, 200}));
  dev.ScaleMode(0, 0, 210, 297);
  EXPECT_EQ(dev.ScaleWidth(), 210);
  EXPECT_EQ(dev.ScaleHeight(), 297);
  // 200 mm at 600 dpi are 200 / 25.4 * 600 = 4724.4 pixels and 287 mm are 6779.5, rounded to 4724
  // and 6780. The 210 by 297 units are spread over this printable area and not over the full
  // sheet.
  EXPECT_EQ(dev.UserToDevice(210, 297), (std::pair<long long, long long>{4724, 6780}));
  EXPECT_EQ(dev.UserToDevice(0, 0), (std::pair<long long, long long>{0, 0}));
  EXPECT_EQ(dev.DeviceToUser(4724, 6780), (std::pair<long long, long long>{210, 297}));
  // A zero-width rectangle keeps the factor of that axis.
  dev.ScaleMode(5, 0, 5, 297);
  // The factor stays 4724 / 210 = 22.5 pixels a unit while the origin moves to 5, so 6 is one unit
  // from the left edge: 22 pixels.
  EXPECT_EQ(dev.UserToDevice(6, 297).first, 22);
}

TEST_F(PrinterPreviewTest, FontHeightsFollowTheResolution) {
  dev.StartDoc();
  struct Case {
    int size, height;
  } cases[] = {{12, 100}, {10, 84}, {8, 68}};
  for (auto c : cases) {
    dev.SetFontSize(c.size);
    dev.PrintOut(0, 0, "x");
  }
  const auto& ops = Ops();
  ASSERT_EQ(ops.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(ops[i].font.heightPx, cases[i].height) << cases[i].size;
}

TEST_F(PrinterPreviewTest, NothingActsOutsideTheRecording) {
  dev.SetFontSize(12);
  dev.DrawRect(true, 0, 0, 10, 10);
  dev.ShowPage(1);
  dev.PrintReport();
  EXPECT_EQ(dev.FontSize(), 0);
  EXPECT_EQ(dev.Page(), 0);
  EXPECT_EQ(dev.TextWidth("abc"), 0);
  // The orientation is the exception: it reaches the printer before a recording starts and is
  // refused during one.
  dev.SetOrientation(2);
  EXPECT_EQ(printer.orientation, 2);
  dev.StartDoc();
  dev.SetOrientation(1);  // ignored while recording
  EXPECT_EQ(printer.orientation, 2);
  dev.StartDoc();  // a second start changes nothing
  EXPECT_EQ(dev.Pages(), 1);
  dev.EndDoc();
  dev.DrawLine(0, 0, 5, 5);
  EXPECT_TRUE(dev.RecordedPages()[0].ops.empty());
  EXPECT_TRUE(printer.metaPages.empty());
}

TEST_F(PrinterPreviewTest, PagesAreShownAndPrinted) {
  dev.StartDoc();
  dev.ScaleMode(0, 0, 210, 297);
  for (int p = 1; p <= 3; ++p) {
    dev.PrintOut(10, 10, "pagina " + std::to_string(p));
    // StartDoc has already opened page 1, so NewPage is called only between pages; a third call
    // would add an empty fourth page.
    if (p < 3) dev.NewPage();
  }
  EXPECT_EQ(dev.Page(), 3);
  dev.EndDoc();
  EXPECT_EQ(dev.Pages(), 3);
  dev.ShowReport();
  EXPECT_EQ(dev.Page(), 1);
  dev.ShowPage(2);
  EXPECT_EQ(dev.Page(), 2);
  dev.ShowPage(4);
  dev.ShowPage(0);
  EXPECT_EQ(dev.Page(), 2);
  // One page has reached the picture after ShowReport, ShowPage(2) and the two refused calls
  // together.
  EXPECT_EQ(view.shown.size(), 1u);

  dev.PrintPage();  // the page shown
  ASSERT_EQ(printer.metaPages.size(), 1u);
  EXPECT_EQ(printer.metaPages[0].ops[0].text, "pagina 2");
  dev.PrintPage(3);
  EXPECT_EQ(printer.metaPages[1].ops[0].text, "pagina 3");
  EXPECT_EQ(dev.Page(), 2);
  EXPECT_EQ(printer.endDocs, 2);  // each page its own job

  printer.metaPages.clear();
  dev.PrintReport();
  ASSERT_EQ(printer.metaPages.size(), 3u);
  EXPECT_EQ(printer.newPages, 2);
  // The counters run on from the two single pages printed before, and only metaPages was cleared.
  // The report is therefore one job for three pages, with a page break between them.
  EXPECT_EQ(printer.endDocs, 3);
  EXPECT_EQ(printer.metaPages[2].widthPx, 4724);
}

TEST_F(PrinterPreviewTest, ColoursOfShapesAndText) {
  dev.StartDoc();
  dev.SetFillColor(0x00FF00);
  dev.DrawRect(true, 0, 0, 10, 10, std::nullopt, 0x0000FF);  // a fill for this call only
  dev.DrawRect(true, 0, 0, 10, 10);
  dev.DrawLine(0, 0, 5, 5, 0xFF0000);  // a line colour stays
  dev.DrawEllipse(false, 0, 0, 10, 10);
  dev.DrawText(0, 0, 100, 100, "t", 256, 0x123456, 0xFFFFFF);
  dev.PrintOut(0, 0, "u");
  // Clearing does not remove what was recorded: it adds a white rectangle as a seventh operation
  // and leaves the current fill and line colours as they were.
  dev.ClearPage();
  EXPECT_EQ(dev.FillColor(), 0x00FF00u);
  EXPECT_EQ(dev.LineColor(), 0xFF0000u);
  const auto& ops = Ops();
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].brush.color, 0x0000FFu);
  EXPECT_EQ(ops[1].brush.color, 0x00FF00u);
  EXPECT_EQ(ops[2].pen.color, 0xFF0000u);
  EXPECT_EQ(ops[3].pen.color, 0xFF0000u);
  EXPECT_TRUE(ops[3].brush.hollow);
  EXPECT_EQ(ops[4].flags, 256);
  EXPECT_EQ(ops[5].textColor, 0x123456u);  // text colours stay in force
  EXPECT_EQ(ops[6].brush.color, 0xFFFFFFu);  // the cleared page is white, outline included
  EXPECT_EQ(ops[6].pen.color, 0xFFFFFFu);
}

TEST_F(PrinterPreviewTest, CircleTakesItsDiameter) {
  dev.StartDoc();
  dev.DrawCircle(false, 500, 500, 100);
  const auto& ops = Ops();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].x2 - ops[0].x1, 100);
  // The centre is at 500 and half the diameter is 50. No scale is set, so user units are pixels.
  EXPECT_EQ(ops[0].y1, 450);
}

TEST_F(PrinterPreviewTest, StretchEnlargesScreenPixelsByThePrinterResolution) {
  dev.StartDoc();
  dev.ScaleMode(0, 0, 210, 297);
  auto image = std::make_shared<test::FakeImage>(200, 100, 96);
  // The position follows the user scale, but the size depends only on the source pixels, the two
  // stretch factors and the resolutions.
  dev.Stretch(image, 10, 20, 0, 0, 100, 50, 1.0f, 2.0f);
  const auto& op = Ops()[0];
  EXPECT_EQ(op.kind, MetaOp::Kind::Bitmap);
  EXPECT_EQ(op.x1, 225);  // 10 of 210 user units across 4724 pixels
  EXPECT_EQ(op.x2 - op.x1, 625);  // 100 screen pixels at 600 / 96
  EXPECT_EQ(op.y2 - op.y1, 625);  // 50 pixels, twice, at 600 / 96
  EXPECT_EQ(op.srcW, 100);
}

TEST_F(PrinterPreviewTest, TextMeasuresEstimateFromTheAverageWidth) {
  dev.StartDoc();
  measurer.avgRatio = 10.0 / 16;  // 10 printer pixels for the stock font
  // Capitals count one and a half times the average width: "AB" is 2 * 15 = 30, while "ab" is 2 *
  // 10 = 20.
  EXPECT_EQ(dev.TextWidth("AB"), 30);
  EXPECT_EQ(dev.TextWidth("ab"), 20);
  EXPECT_EQ(dev.TextHeight(), 16);
  dev.ScaleMode(0, 0, 4724 / 2, 6780 / 2);  // two pixels a unit
  EXPECT_EQ(dev.TextWidth("ab"), 10);
}

TEST_F(PrinterPreviewTest, ANewPageKeepsFontAndColoursButNotAlignmentOrPosition) {
  dev.StartDoc();
  dev.ScaleMode(0, 0, 210, 297);
  dev.SetFontName("Courier New");
  dev.SetFontSize(12);
  dev.SetFontAngle(900);
  dev.SetForeColor(0x0000FF);
  dev.SetBackColor(0xFFFFFF);
  dev.SetAlignment(align::kCenter);
  dev.Move(50, 50);
  dev.NewPage();
  EXPECT_EQ(dev.CurrentX(), 0);
  dev.PrintOut(10, 10, "x");
  // Ops returns the last page, so this is the text drawn after NewPage. Its flags are 0 although
  // centring was set on the page before.
  const auto& op = Ops()[0];
  EXPECT_EQ(op.font.face, "Courier New");
  EXPECT_EQ(op.font.heightPx, 100);
  EXPECT_EQ(op.font.escapement, 900);
  EXPECT_EQ(op.textColor, 0x0000FFu);
  EXPECT_EQ(op.flags, 0);
}

TEST_F(PrinterPreviewTest, CurrentXMovesOnlyTheOneAxis) {
  dev.StartDoc();
  dev.ScaleMode(0, 0, 210, 297);
  dev.Move(20, 30);
  dev.SetCurrentX(40);
  EXPECT_EQ(dev.CurrentX(), 40);
  EXPECT_EQ(dev.CurrentY(), 30);
}

// The failure shows in two places: the abort flag, which later code can test, and the title, style
// and text left in state.shell beside the one box shown.
TEST_F(PrinterPreviewTest, AStartWithoutPrinterReportsAndAbortsTheJob) {
  printer.usable = false;
  dev.StartDoc();
  EXPECT_EQ(state.printing.PrintAborted, 1);
  EXPECT_EQ(state.shell.MsgTitle, "Errore Stampante:");
  EXPECT_EQ(state.shell.MsgStyle, 48);
  EXPECT_EQ(state.shell.MsgText, PrinterProblemText());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(PrinterProblemText().substr(0, 22), "Esiste qualche problem");
  EXPECT_EQ(PrinterProblemText().back(), 'a');  // no line feed at the end
}

TEST_F(PrinterPreviewTest, TheSelectorPicksThePicture) {
  RecordingView listing;
  dev.RegisterPicture(1, &listing);
  // The selector holds the number under which a picture was registered, so the page goes to number
  // 1 and the fixture's own picture stays untouched.
  state.printing.PreviewWindowSelector = 1;
  dev.StartDoc();
  dev.EndDoc();
  dev.ShowPage(1);
  EXPECT_EQ(listing.shown.size(), 1u);
  EXPECT_TRUE(view.shown.empty());
}

}  // namespace
}  // namespace kvt
