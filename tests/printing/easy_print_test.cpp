/*
 * Drives EasyPrint with a fake printer, screen and user interface, and checks what is drawn,
 * recorded or reported. Calls go straight to the printer until Anteprima(true); from then on they
 * are stored as commands in pages, which NewPage closes and the two replay methods draw again by a
 * page number counted from 1. Positions are millimetres from the paper's corner, while the fake
 * printer counts from a printable area that starts 5 mm further in, hence the "- 5" in many
 * expected values. Recorded pages have to be read before EndDoc, which drops them.
 */
#include "printing/easy_print.h"

#include <gtest/gtest.h>

#include "print_fakes.h"

namespace kvt {
namespace {

using test::FakePrinter;
using test::FakeScreen;
using test::FakeUi;
using test::FixedMeasurer;

// 10 * 25.4 / 72 = 3.53 mm. The fake measurer makes each character half as wide as the line is
// high, 1.76 mm here.
constexpr double kCell10 = 10 * 25.4 / 72;  // millimetres of a 10-point line

class EasyPrintTest : public ::testing::Test {
 protected:
  // The order of these members matters: printer is built from measurer, and doc from printer and
  // ui, and members are constructed in the order they are declared.
  FixedMeasurer measurer;
  FakePrinter printer{measurer};
  FakeUi ui;
  EasyPrint doc{printer, ui};

  int CountCode(const ClsPagina& p, int code) {
    int n = 0;
    for (auto& c : p.Param) n += c.Comando == code;
    return n;
  }
};

TEST_F(EasyPrintTest, CreationMeasuresTheMarginsAndStartsAtPaperOrigin) {
  EXPECT_FLOAT_EQ(doc.AreaNonStampabileX(), -5);
  EXPECT_FLOAT_EQ(doc.AreaNonStampabileY(), -5);
  EXPECT_FLOAT_EQ(doc.PageWidth(), 210);
  EXPECT_FLOAT_EQ(doc.PageHeight(), 297);
  EXPECT_FLOAT_EQ(doc.CurrentX(), 0);
  // Paper position 0 lies 5 mm outside the printable area, so the device stands at -5.
  EXPECT_NEAR(printer.CurrentX(), -5, 1e-9);
  EXPECT_EQ(doc.ColoreGrigliaAnteprima, 0xC0C0C0u);
  EXPECT_EQ(doc.ColoreCursori, 0xFFu);
}

TEST_F(EasyPrintTest, PreviewRecordsPagesAndCommandsAndKeepsThePrinterInStep) {
  EXPECT_EQ(doc.PagineTotAnteprima(), 0);
  doc.Anteprima(true);
  EXPECT_EQ(doc.Page(), 1);
  doc.SetFontSize(10);
  EXPECT_EQ(printer.FontSize(), 10);  // the printer carries the font for measuring
  doc.SetCurrentX(20);
  EXPECT_FLOAT_EQ(doc.CurrentX(), 20);
  EXPECT_NEAR(printer.CurrentX(), 15, 1e-6);
  doc.SetSpaziaturaLinea(0);
  // A line spacing of 0 is not kept; it becomes 1.
  EXPECT_FLOAT_EQ(doc.SpaziaturaLinea(), 1);
  doc.PrintLeft(10, 10, "uno");
  doc.NewPage();
  doc.PrintLeft(10, 10, "due");
  doc.NewPage();
  EXPECT_EQ(doc.Page(), 3);
  // Only pages closed by NewPage count: the third is open, so Page() is 3 while the total is 2.
  EXPECT_EQ(doc.PagineTotAnteprima(), 2);
  doc.PrintLeft(10, 10, "tre");
  EXPECT_TRUE(printer.Texts().empty());  // nothing reaches the printer while recording

  doc.EndDoc();
  EXPECT_EQ(ui.previews, 1);
  // After the preview window the pages are dropped.
  EXPECT_EQ(doc.PagineTotAnteprima(), 0);
  EXPECT_FALSE(doc.PreviewMode());
}

TEST_F(EasyPrintTest, RecordedCommandsCarryTheirParameters) {
  doc.Anteprima(true);
  doc.SetFontSize(9);
  doc.SetCurrentX(20);
  doc.SetSpaziaturaLinea(0);
  doc.PrintCentre(50, 60, "titolo", 80);
  doc.NewPage();
  doc.NewPage();
  // Pages are inspected through a fresh end: keep a copy before EndDoc drops them.
  const auto pages = doc.Pages();
  ASSERT_EQ(pages.size(), 2u);
  const auto& p1 = pages[0].Param;
  // Three setters, the text and the closing page marker make five commands. Numbers are stored as
  // double even when an int was passed; std::get throws if the variant holds another type.
  ASSERT_EQ(p1.size(), 5u);
  EXPECT_EQ(p1[0].Comando, cmd::kFontSize);
  EXPECT_EQ(std::get<double>(p1[0].P1), 9);
  EXPECT_EQ(p1[1].Comando, cmd::kCurrentX);
  EXPECT_EQ(std::get<double>(p1[1].P1), 20);
  EXPECT_EQ(p1[2].Comando, cmd::kSpaziatura);
  // The spacing is recorded after its correction, as 1 and not the 0 that was passed.
  EXPECT_EQ(std::get<double>(p1[2].P1), 1);
  EXPECT_EQ(p1[3].Comando, cmd::kPrintCentre);
  EXPECT_EQ(std::get<std::string>(p1[3].P3), "titolo");
  EXPECT_EQ(std::get<double>(p1[3].P4), 80);
  // A parameter the command does not use stays monostate.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(p1[3].P5));
  EXPECT_EQ(p1[4].Comando, cmd::kNewPage);
  EXPECT_EQ(CountCode(pages[1], cmd::kNewPage), 1);
}

TEST_F(EasyPrintTest, PreviewAgainDropsEarlierPages) {
  doc.Anteprima(true);
  doc.NewPage();
  doc.NewPage();
  doc.Anteprima(true);
  EXPECT_EQ(doc.PagineTotAnteprima(), 0);
  EXPECT_EQ(doc.Page(), 1);
}

TEST_F(EasyPrintTest, PrintLeftSplitsLinesAtCarriageReturnsAndIndentsTheFirst) {
  doc.SetFontSize(10);
  doc.SetSpaziaturaLinea(2);
  // The indent of 5 moves only the first line, to 10 + 5. The second starts at 10 with its leading
  // blanks removed, one line height plus the spacing of 2 lower.
  doc.PrintLeft(10, 20, "a\r\n   b", 5, 0);
  const auto t = printer.Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "a");
  EXPECT_NEAR(t[0].x1, 15 - 5, 1e-5);
  EXPECT_NEAR(t[0].y1, 20 - 5, 1e-5);
  EXPECT_EQ(t[1].text, "b");
  EXPECT_NEAR(t[1].x1, 10 - 5, 1e-5);
  EXPECT_NEAR(t[1].y1, 20 - 5 + kCell10 + 2, 1e-5);
}

TEST_F(EasyPrintTest, AlignedTextAnchorsAndCutsToTheWidth) {
  doc.SetFontSize(10);
  const double ch = kCell10 / 2;  // width of one character
  // Right: the first line ends at XPos - Rientro, the others at XPos.
  doc.PrintRight(100, 10, "ab\r\nabc", 5, 0);
  auto t = printer.Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_NEAR(t[0].x1 + 2 * ch, 95 - 5, 1e-5);
  EXPECT_NEAR(t[1].x1 + 3 * ch, 100 - 5, 1e-5);

  // A single line wider than WidthMax comes back shortened: right loses its
  // first characters, left its last ones.
  EXPECT_EQ(doc.PrintRight(100, 30, "abcdef", 0, 6), "def");
  EXPECT_EQ(doc.PrintLeft(10, 40, "abcdef", 0, 6), "abc");
  // Centred text straddles XPos.
  printer.drawn.clear();
  doc.PrintCentre(100, 50, "abcd");
  t = printer.Texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0].x1, 100 - 2 * ch - 5, 1e-5);
  // A line feed alone does not start a line.
  printer.drawn.clear();
  doc.PrintLeft(10, 60, "x\ny");
  EXPECT_EQ(printer.Texts().size(), 1u);
}

TEST_F(EasyPrintTest, BoxedTextAndShapes) {
  doc.SetFontSize(10);
  // From 200 to the edge at 210 there is room for 10 / 1.76 = 5.67 boxes, so five characters are
  // printed and "FGH" is dropped.
  const float box = doc.PrintIncasellato(200, 10, "ABCDEFGH", 0);
  EXPECT_NEAR(box, kCell10 / 2, 1e-5);  // the width of "X"
  // The page is 210 wide: boxes stop at its right edge.
  EXPECT_EQ(printer.Texts().size(), 5u);

  printer.drawn.clear();
  // The result is the corner radius: 50 percent of the height 20 is 10. That leaves the upright
  // sides no length, 20 - 2 * 10 = 0, yet four lines are still counted.
  EXPECT_FLOAT_EQ(doc.PrintShape(10, 10, 40, 20, 50), 10);
  int arcs = 0, lines = 0;
  for (auto& d : printer.drawn) {
    arcs += d.kind == "arc";
    lines += d.kind == "line";
    if (d.kind == "arc") {
      EXPECT_NEAR(d.x2, 10, 1e-6);
    }
  }
  EXPECT_EQ(arcs, 4);
  EXPECT_EQ(lines, 4);
  EXPECT_NEAR(doc.CurrentX(), 50, 1e-5);
  EXPECT_NEAR(doc.CurrentY(), 30, 1e-5);
  printer.drawn.clear();
  doc.PrintShape(10, 10, 40, 20, 0);
  EXPECT_EQ(printer.drawn.size(), 4u);  // a plain rectangle outline
}

TEST_F(EasyPrintTest, GridIsDottedEveryStepAndLeavesTheStyle) {
  // A style other than the grid's own 2 is set first, so that the check after the grid proves it
  // was put back.
  doc.SetDrawStyle(1);
  doc.PrintGriglia(10);
  int horizontal = 0;
  for (auto& d : printer.drawn) {
    ASSERT_EQ(d.kind, "line");
    EXPECT_EQ(d.pen.style, 2);
    EXPECT_EQ(d.pen.color, 0xC0C0C0u);
    horizontal += d.y1 == d.y2;
  }
  // Integer division gives 28 steps, and the starting line makes 29.
  EXPECT_EQ(horizontal, 287 / 10 + 1);
  EXPECT_EQ(printer.DrawStyle(), 1);
  printer.drawn.clear();
  doc.PrintGriglia(0);
  EXPECT_TRUE(printer.drawn.empty());
}

TEST_F(EasyPrintTest, ColumnsJustifyFlowAndStartNewPages) {
  doc.Anteprima(true);
  doc.SetFontSize(10);
  int base = 20;
  // Columns 60 mm wide, 10 mm apart: the fourth would pass the 210 mm page,
  // so the text goes on on a new page.
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "parola ";
  // Columns start at 10, 80 and 150; a fourth would start at 220. base is passed by reference: it
  // goes in as 20 and, once the text has moved to a new page, comes back as 30, the last argument.
  doc.PrintIncolonnato(10, 20, text + "\r\n\r\nfine", base, 60, 0, 10, 15, 30);
  doc.NewPage();
  const auto& pages = doc.Pages();
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(base, 30);
  // Justified lines (21) and the last line of a paragraph (19) are recorded.
  bool justified = false, last = false;
  for (auto& c : pages[0].Param) {
    justified |= c.Comando == cmd::kPrintJustifiedLine;
    last |= c.Comando == cmd::kPrintTextAt;
  }
  EXPECT_TRUE(justified);
  // The final command is the page marker from NewPage, so the last text is the one before it.
  const auto& lastCmd = pages.back().Param[pages.back().Param.size() - 2];
  EXPECT_EQ(lastCmd.Comando, cmd::kPrintTextAt);
  EXPECT_EQ(std::get<std::string>(lastCmd.P3), "fine");
  (void)last;
}

TEST_F(EasyPrintTest, AColumnNarrowerThanACharacterStillEnds) {
  doc.SetFontSize(10);
  int base = 10;
  // With a column width of 0 each line must still take at least one character, or the loop would
  // not advance. The blank between the words is not printed.
  doc.PrintIncolonnato(10, 10, "abc def", base, 0, 0, 1, 10, 10);
  std::string all;
  for (auto& t : printer.Texts()) all += t.text;
  EXPECT_EQ(all, "abcdef");
}

TEST_F(EasyPrintTest, PicturesAreRecordedInMillimetres) {
  auto obj = std::make_shared<PictureObject>();
  obj->Picture = std::make_shared<test::FakeImage>(96, 192, 96);  // 1 by 2 inches
  doc.Anteprima(true);
  doc.PrintPicture(10, 10, obj, 0, 0);
  doc.NewPage();
  const auto& c = doc.Pages()[0].Param[0];
  EXPECT_EQ(c.Comando, cmd::kPrintPicture);
  // P4 is the height and P5 the width. Sizes of 0 ask for the natural size: 192 pixels at 96 dpi
  // are 2 inches, 50.8 mm.
  EXPECT_NEAR(std::get<double>(c.P4), 50.8, 1e-9);
  EXPECT_NEAR(std::get<double>(c.P5), 25.4, 1e-9);
  // The replay paints what the object holds then.
  obj->Picture = std::make_shared<test::FakeImage>(10, 10, 96);
  doc.StampaPaginaAnteprima(1, 0, 0);
  ASSERT_EQ(printer.drawn.size(), 1u);
  EXPECT_NEAR(printer.drawn[0].x2, 25.4, 1e-4);
  EXPECT_NEAR(printer.drawn[0].y2, 50.8, 1e-4);
}

TEST_F(EasyPrintTest, PaperReplayStartsFromThePageStateAndShiftsByTheOffsets) {
  doc.Anteprima(true);
  doc.SetFontName("Courier New");
  doc.SetFontSize(16);
  doc.PrintLeft(10, 10, "pagina uno");
  doc.SetFontSize(8);
  doc.NewPage();
  doc.PrintLeft(10, 10, "pagina due");
  doc.PrintGriglia(50);
  doc.NewPage();
  // Page two sets no font itself. It must come out in the Courier New at 8 points that was current
  // when the page began, whatever size the printer was left with.
  printer.SetFontSize(20);  // left over by some earlier drawing
  doc.StampaPaginaAnteprima(2, 5, 0);
  const auto t = printer.Texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "pagina due");
  EXPECT_EQ(t[0].look.face.name, "Courier New");
  EXPECT_NEAR(t[0].look.cellMm, 8 * 25.4 / 72, 1e-9);
  EXPECT_NEAR(t[0].x1, 10 + 5 - 5, 1e-5);  // shifted by the offset
  EXPECT_NEAR(t[0].y1, 10 - 5, 1e-5);
  // The grid is not shifted.
  bool gridAtZero = false;
  for (auto& d : printer.drawn) {
    // -5 is paper position 0; shifted by the offset of 5 the line would stand at 0.
    if (d.kind == "line" && d.x1 == -5 && d.x2 == -5) gridAtZero = true;
  }
  EXPECT_TRUE(gridAtZero);
  EXPECT_TRUE(doc.Recording());
  EXPECT_EQ(doc.Device(), &printer);
  EXPECT_EQ(printer.newPages, 0);  // the end-of-page marker never breaks a page
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(EasyPrintTest, ScreenReplayScalesFontsToTheZoomAndSpreadsTheSheet) {
  FakeScreen screen(measurer);
  doc.Anteprima(true);
  doc.SetFontSize(16);
  doc.SetDrawWidth(1);
  doc.PrintLeft(10, 20, "testo");
  doc.NewPage();
  doc.AttachPreviewSurface(&screen);
  // Half of 210 by 297 mm. The font shrinks with it, from 16 to 8 points, and the screen has no
  // margin to subtract.
  screen.widthMm = 105;  // the sheet at 50 %
  screen.heightMm = 148.5;
  doc.VisualizzaPaginaAnteprima(1, 50, 0, 0);
  ASSERT_EQ(screen.drawn.size(), 1u);
  EXPECT_NEAR(screen.drawn[0].look.cellMm, 8 * 25.4 / 72, 1e-9);
  EXPECT_NEAR(screen.drawn[0].x1, 5, 1e-5);   // paper 10 mm at half size
  EXPECT_NEAR(screen.drawn[0].y1, 10, 1e-5);  // paper 20 mm at half size
  EXPECT_EQ(screen.ScaleMode(), 6);
  EXPECT_TRUE(doc.Recording());
  EXPECT_EQ(doc.LastErrorNumber(), 0);
}

TEST_F(EasyPrintTest, ReplayOfAMissingPageReportsAndRestores) {
  FakeScreen screen(measurer);
  doc.Anteprima(true);
  doc.NewPage();
  doc.AttachPreviewSurface(&screen);
  // One page is recorded, so 0 and -1 lie below the range and 2 above it.
  for (int page : {0, -1, 2}) {
    ui.boxes.clear();
    doc.StampaPaginaAnteprima(page, 0, 0);
    ASSERT_EQ(ui.boxes.size(), 1u) << page;
    EXPECT_EQ(ui.boxes[0].text, "9- Indice non compreso nell'intervallo");
    EXPECT_EQ(ui.boxes[0].title, "EasyPrint.StampaPaginaAnteprima");
    EXPECT_EQ(ui.boxes[0].style, msg::kCritical);
    // Recording and the attached screen must come back after a failed replay too, or later calls
    // would go to the wrong device.
    EXPECT_TRUE(doc.Recording());
    EXPECT_EQ(doc.Device(), &screen);
  }
  ui.boxes.clear();
  doc.VisualizzaPaginaAnteprima(5, 100, 0, 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, "EasyPrint.VisualizzaPaginaAnteprima");
  EXPECT_TRUE(screen.drawn.empty());
}

TEST_F(EasyPrintTest, PagesAreRemovedOnlyWhenTheyExist) {
  doc.Anteprima(true);
  for (int i = 1; i <= 5; ++i) {
    doc.PrintLeft(0, 0, "p" + std::to_string(i));
    if (i < 5) doc.NewPage();
  }
  doc.NewPage();  // completes page 5 for the list
  ASSERT_EQ(doc.PagineTotAnteprima(), 5);
  EXPECT_TRUE(doc.EliminaPaginaAnteprima(3));
  // Pages() counts from 0, so index 2 is page 3, which now holds the former page 4.
  EXPECT_EQ(std::get<std::string>(doc.Pages()[2].Param[0].P3), "p4");
  EXPECT_FALSE(doc.EliminaPaginaAnteprima(0));
  EXPECT_FALSE(doc.EliminaPaginaAnteprima(5));
  EXPECT_EQ(doc.PagineTotAnteprima(), 4);
  doc.Anteprima(false);
  EXPECT_FALSE(doc.EliminaPaginaAnteprima(1));
}

TEST(EasyPrintZoom, ZoomValueKeepsValuesBelowOne) {
  // A result below 1 is replaced by the unscaled value, not by 1: 8 at 10 percent would be 0.8 and
  // stays 8, while 9 at 75 percent becomes 6.75.
  struct Case {
    double value, percent, expected;
  } cases[] = {{1, 50, 1}, {10, 75, 7.5}, {8, 200, 16}, {8, 10, 8}, {9, 75, 6.75}, {1, 150, 1.5}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(EasyPrint::ZoomValue(c.value, c.percent), c.expected);
}

TEST(EasyPrintText, LinesAndWordCharacters) {
  const std::string t = "  uno \r\n  due\rtre\nquattro";
  // "\r\n" and a lone "\r" each break a line, a lone "\n" does not: two breaks, three lines.
  // Blanks are trimmed at both ends of a line.
  EXPECT_EQ(EasyPrint::CountLineBreaks(t), 2);
  EXPECT_EQ(EasyPrint::GetTextLine(t, 0), "uno");
  EXPECT_EQ(EasyPrint::GetTextLine(t, 1), "due");
  EXPECT_EQ(EasyPrint::GetTextLine(t, 2), "tre\nquattro");
  EXPECT_TRUE(EasyPrint::IsWordCharacter("a"));
  EXPECT_TRUE(EasyPrint::IsWordCharacter("Z9"));
  EXPECT_FALSE(EasyPrint::IsWordCharacter("è"));
  EXPECT_FALSE(EasyPrint::IsWordCharacter("."));
  EXPECT_FALSE(EasyPrint::IsWordCharacter(""));
}

TEST_F(EasyPrintTest, ErrorsAreReportedUntilTheUserSilencesThem) {
  ui.yesNoAnswer = msg::kNo;
  doc.PrintPicture(0, 0, nullptr);
  // Each reported error shows two boxes, the message and the question whether to go on showing
  // errors. Answering No keeps the second failure silent, so the count stays at 2 until EndDoc.
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].title, "EasyPrint");
  EXPECT_NE(ui.boxes[0].text.find("Errore numero: 91"), std::string::npos);
  EXPECT_EQ(ui.boxes[1].text, "Visualizzare ulteriori errori ?");
  EXPECT_EQ(doc.LastErrorNumber(), 91);
  doc.PrintPicture(0, 0, nullptr);
  EXPECT_EQ(ui.boxes.size(), 2u);
  doc.EndDoc();  // a new document shows errors again
  doc.PrintPicture(0, 0, nullptr);
  EXPECT_EQ(ui.boxes.size(), 4u);
}

TEST_F(EasyPrintTest, DirectPrintingGoesToThePrinter) {
  doc.PrintLeft(10, 10, "subito");
  doc.NewPage();
  doc.PrintLeft(10, 10, "dopo");
  doc.EndDoc();
  const auto t = printer.Texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].page, 2);
  EXPECT_EQ(printer.endDocs, 1);
  EXPECT_EQ(ui.previews, 0);
}

TEST_F(EasyPrintTest, RotatedTextTurnsAboutItsPlace) {
  doc.SetFontSize(12);
  doc.PrintRuotato(30, 40, 90, "su");
  const auto t = printer.Texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].look.angleTenths, 900);
  EXPECT_NEAR(t[0].x1, 25, 0.05);  // rounded to a printer dot
  EXPECT_NEAR(t[0].y1, 35, 0.05);
  EXPECT_NEAR(doc.CurrentX(), 30, 1e-5);  // the position stays
}

TEST_F(EasyPrintTest, PrinterListAndSetup) {
  EXPECT_EQ(doc.PrinterNames(), (std::vector<std::string>{"Laser", "PDF"}));
  EXPECT_EQ(doc.CurrentPrinterIndex(), 0);
  printer.name = "Altra";
  // A current printer that is not in the list gives -1.
  EXPECT_EQ(doc.CurrentPrinterIndex(), -1);
  printer.name = "Laser";
  std::string name;
  EXPECT_FALSE(doc.ShowPrinterSetup(name));  // the fake's dialog is cancelled
  EXPECT_EQ(name, "Laser");
}

}  // namespace
}  // namespace kvt
