// Documents printed to the PDF printer and read back with poppler.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "pdf_tools.h"
#include "printing/easy_print.h"
#include "printing/printer_preview.h"
#include "printing/ui/f_anteprima.h"
#include "printing/ui/f_sel_pagine.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"
#include "core/scoped_hook.h"
#include "platform/units.h"

#include <cmath>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>

namespace kvt {
namespace {

using test::InkBox;
using test::PdfPageCount;
using test::PdfPageImage;
using test::PdfText;

// Shared ground for the tests below: a printer whose PDF goes to out.pdf in a temporary folder,
// and message boxes answered by code. Each test gets its own folder, so the pages it counts are
// its own.
class PdfOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("out.pdf");
    printer.SetPdfOutputFile(pdf.toStdString());
  }
  // Answers every message with OK so that no box waits for a user, and keeps its text so a test
  // can check what was told or that nothing was.
  ScopedHook responder{QtPrintUi::TestResponder(), [this](const std::string& text, int, const std::string&) {
                         messages.push_back(text);
                         return msg::kOk;
                       }};

  QTemporaryDir dir;
  QString pdf;
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
  ProgramState state;
  std::vector<std::string> messages;
};

TEST_F(PdfOutput, ThreeRecordedPagesPreviewedAndTwoPrintedFromTheSelection) {
  EasyPrint doc(printer, ui);
  doc.SetPrintQuality(-4);
  doc.SetColorMode(1);
  doc.SetPaperSize(9);
  doc.SetOrientation(1);
  doc.Anteprima(true);
  doc.SetFontSize(16);
  doc.SetFontBold(true);
  doc.SetFontName("Courier New");
  for (int p = 1; p <= 3; ++p) {
    doc.PrintLeft(20, 20, "Pagina di prova numero " + std::to_string(p));
    // Only the first line of page 1 is 16-point bold. Pages 2 and 3 set no font and are recorded
    // with the 9-point one left in force.
    if (p == 1) {
      doc.SetFontSize(9);
      doc.SetFontBold(false);
    }
    doc.PrintLeft(20, 40, "Serovanta riga della pagina " + std::to_string(p));
    doc.PrintShape(15, 15, 180, 40, 5);
    if (p < 3) doc.NewPage();
  }

  // An ASSERT inside the callback leaves only the callback. This flag, set on its last line, lets
  // the test body notice a callback that stopped early or did not run.
  bool driven = false;
  // Must be queued before EndDoc: the preview is modal, so EndDoc returns only after it closes,
  // and the callback runs from the event loop inside it.
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<F_Anteprima*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Anteprima di stampa");
    EXPECT_EQ(w->CurrentPage(), 1);
    EXPECT_EQ(w->Text1()->text(), "3");
    EXPECT_EQ(w->TxtPag()->text(), "1");
    EXPECT_EQ(w->CmbZoom()->currentText(), "100 %");
    // The page picture shows the recorded page: ink where the first line is.
    const QImage page1 = w->Surface().image();
    // Pixels per millimetre of the page picture. At 96 dots an inch it would be 3.78, putting the
    // 19 mm edge at pixel 71.
    const double k = w->Surface().DotsPerInch() / 25.4;
    EXPECT_FALSE(InkBox(page1, QRect(int(19 * k), int(19 * k), int(100 * k), int(8 * k))).isNull());
    EXPECT_TRUE(InkBox(page1, QRect(int(19 * k), int(60 * k), int(150 * k), int(100 * k))).isNull());

    w->Button("Avanti")->trigger();
    w->Button("Avanti")->trigger();
    EXPECT_EQ(w->CurrentPage(), 3);
    // One step past the last page: the window must stay on page 3.
    w->Button("Avanti")->trigger();
    EXPECT_EQ(w->CurrentPage(), 3);
    EXPECT_EQ(w->TxtPag()->text(), "3");
    const int width100 = w->Surface().image().width();
    w->CmbZoom()->setCurrentIndex(28);  // 150 %
    EXPECT_EQ(w->Zoom(), 150);
    EXPECT_NEAR(w->Surface().image().width(), width100 * 1.5, 2);
    w->Button("Zoom")->trigger();
    EXPECT_EQ(w->Zoom(), 100);

    // The page selection is modal as well, so its driver is queued before "Stampa" opens it and
    // runs nested inside this callback.
    QTimer::singleShot(0, [&] {
      auto* sel = qobject_cast<F_SelPagine*>(QApplication::activeModalWidget());
      ASSERT_NE(sel, nullptr);
      EXPECT_EQ(sel->Text1(0)->text(), "1");
      EXPECT_EQ(sel->Text1(1)->text(), "3");
      sel->Text1(0)->setText("2");
      sel->Command1(0)->click();
      sel->Command1(1)->click();
    });
    w->Button("Stampa")->trigger();
    // Closes the preview, which lets the waiting EndDoc return.
    w->Button("Chiudi")->trigger();
    driven = true;
  });
  doc.EndDoc();
  ASSERT_TRUE(driven);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(doc.PagineTotAnteprima(), 0);

  // The range 2 to 3 gives two pages, so page 1 of the PDF holds recorded page 2.
  ASSERT_EQ(PdfPageCount(pdf), 2);
  const QString first = PdfText(pdf, 1), second = PdfText(pdf, 2);
  EXPECT_TRUE(first.contains("Pagina di prova numero 2")) << first.toStdString();
  EXPECT_TRUE(first.contains("Serovanta riga della pagina 2"));
  EXPECT_TRUE(second.contains("Pagina di prova numero 3"));
  EXPECT_FALSE(PdfText(pdf).contains("numero 1"));
}

TEST_F(PdfOutput, OnePageAloneIsDrawnAsThePreviewShowedIt) {
  // The second page sets no font: printed alone it keeps the font in force
  // when its recording began.
  EasyPrint doc(printer, ui);
  doc.Anteprima(true);
  doc.SetFontName("Courier New");
  doc.SetFontSize(28);
  doc.PrintLeft(20, 20, "UNO");
  doc.NewPage();
  doc.PrintLeft(20, 20, "DUE");
  // Goes to the last page and prints that one alone, so the PDF must hold "DUE" on its single
  // page.
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<F_Anteprima*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    w->Button("Ultima")->trigger();
    w->Button("PaginaCorrente")->trigger();
    w->close();
  });
  doc.EndDoc();
  ASSERT_EQ(PdfPageCount(pdf), 1);
  EXPECT_TRUE(PdfText(pdf).contains("DUE"));
  // At 254 dpi a millimetre is ten pixels. A 10-point em is about 35 pixels and its capitals are
  // shorter, while a 28-point em is about 99, so a height above 35 tells the two sizes apart. The
  // left edge asked for, 20 mm, is pixel 200.
  const QRect ink = InkBox(PdfPageImage(pdf, dir.filePath("alone"), 254));
  // Capitals of a 28-point line, not of the default 10 (whatever face the
  // machine substitutes for the font named).
  EXPECT_GT(ink.height(), 35);
  EXPECT_NEAR(ink.left(), 200, 10);
}

// The parameter is the printer's margin in millimetres, the same on all four sides.
class MetafileRectangle : public PdfOutput, public ::testing::WithParamInterface<double> {};

TEST_P(MetafileRectangle, LandsOnThePrintableAreaOfThePage) {
  const double margin = GetParam();
  printer.SetPdfMargins(margin);
  cPrinterPreview dev(printer, ui, state);
  dev.SetOrientation(1);
  dev.StartDoc();
  // The 210 by 297 units are spread over the printable area, so one unit is a millimetre only when
  // the margin is 0.
  dev.ScaleMode(0, 0, 210, 297);
  dev.SetLineWidth(12);  // a quarter of a millimetre at 1200 dpi
  dev.DrawRect(false, 10, 10, 200, 287);
  dev.EndDoc();
  dev.ShowReport();
  dev.PrintReport();
  ASSERT_EQ(PdfPageCount(pdf), 1);

  const int dpi = 254;  // ten pixels a millimetre
  const QImage img = PdfPageImage(pdf, dir.filePath("rect"), dpi);
  ASSERT_FALSE(img.isNull());
  const QRect ink = InkBox(img);
  // With a margin of 5 the area is 200 by 287 mm. The left side, at unit 10, falls at 5 + 10 * 200
  // / 210 = 14.5 mm, pixel 145, and the right side, at unit 200, at 195.5 mm, pixel 1955.
  const double w = 210 - 2 * margin, h = 297 - 2 * margin;  // the printable area
  auto px = [](double mm) { return mm * 10; };
  EXPECT_NEAR(ink.left(), px(margin + 10 * w / 210), 4);
  EXPECT_NEAR(ink.right(), px(margin + 200 * w / 210), 4);
  EXPECT_NEAR(ink.top(), px(margin + 10 * h / 297), 4);
  EXPECT_NEAR(ink.bottom(), px(margin + 287 * h / 297), 4);
}

INSTANTIATE_TEST_SUITE_P(Margins, MetafileRectangle, ::testing::Values(0.0, 5.0));

TEST_F(PdfOutput, TextTurnedBy900ReadsUpwards) {
  cPrinterPreview dev(printer, ui, state);
  dev.StartDoc();
  dev.ScaleMode(0, 0, 210, 297);
  dev.SetFontName("Arial");
  dev.SetFontSize(20);
  dev.SetForeColor(0);
  dev.SetBackColor(0xFFFFFF);
  dev.SetFontAngle(900);
  dev.PrintOut(100, 200, "SEROVANTA");
  dev.EndDoc();
  dev.PrintReport();
  const QImage img = PdfPageImage(pdf, dir.filePath("rot"), 254);
  const QRect ink = InkBox(img);
  ASSERT_FALSE(ink.isNull());
  // Tall and narrow, above its point and to its right: it runs upwards.
  EXPECT_GT(ink.height(), 4 * ink.width());
  // The point (100, 200) in millimetres is pixel (1000, 2000), and y grows downwards. Five pixels
  // are allowed for rounding and the edges of the glyphs.
  EXPECT_LE(ink.bottom(), 2000 + 5);
  EXPECT_GE(ink.left(), 1000 - 5);
  EXPECT_LT(ink.top(), 2000 - 250);  // nine capitals of 20 points, upwards
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains("SEROVANTA")) << text.toStdString();
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// A text as the PDF draws it: its font's size and where its origin lies, in
// points from the page's top-left corner.
struct PdfTextRun {
  // The size after the page's scaling, not the bare number given to Tf.
  double sizePt = 0;
  double xPt = 0, yPt = 0;
};

// Follows the page's transformations (q, Q, cm) to every font selection (Tf)
// of the first page.
std::vector<PdfTextRun> TextRuns(const QString& pdf, double pageHeightPt) {
  // The six numbers of a PDF matrix: x becomes a*x + c*y + e, and y becomes b*x + d*y + f.
  struct M {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The order matters. Doubling and then shifting by 10 takes x = 3 to 16; shifting first and
    // doubling after takes it to 26.
    M Then(const M& o) const {  // this applied first, then o
      return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
              e * o.a + f * o.c + o.e, e * o.b + f * o.d + o.f};
    }
  };
  // The last entry is the matrix in force. A Q without its q is ignored, so the stack keeps at
  // least one entry.
  std::vector<M> stack{M{}};
  std::vector<PdfTextRun> runs;
  std::vector<double> operands;
  for (const QByteArray& token : test::PdfStreams(pdf).simplified().split(' ')) {
    bool isNumber = false;
    const double v = token.toDouble(&isNumber);
    // PDF writes operands before their operator, so numbers are gathered until the operator that
    // uses them turns up.
    if (isNumber) {
      operands.push_back(v);
      continue;
    }
    if (token == "q") stack.push_back(stack.back());
    else if (token == "Q" && stack.size() > 1) stack.pop_back();
    else if (token == "cm" && operands.size() >= 6) {
      const auto n = operands.size();
      const M m{operands[n - 6], operands[n - 5], operands[n - 4], operands[n - 3], operands[n - 2], operands[n - 1]};
      // cm puts the new matrix before the one in force, hence m first. Swapped, a shift inside a
      // scaled page would come out unscaled.
      stack.back() = m.Then(stack.back());
    } else if (token == "Tf" && !operands.empty()) {
      const M& m = stack.back();
      // The length of the transformed x unit, which stays right for turned text: with a = 0 and b
      // = 0.05, a Tf size of 240 still gives 12 points.
      const double scale = std::sqrt(m.a * m.a + m.b * m.b);
      // The origin comes from the cm matrices alone; Tm and Td are not followed. PDF measures y
      // from the bottom edge, hence the subtraction.
      runs.push_back({operands.back() * scale, m.e, pageHeightPt - m.f});
    }
    // A name such as the font in "/F1 12 Tf" leaves the operands alone; any other word ends their
    // use.
    if (!isNumber && !token.startsWith('/')) operands.clear();
  }
  return runs;
}

// The em, in points, of a face whose cell (ascent plus descent) is `cellPt`.
double EmOfCell(const char* face, double cellPt) {
  // At an em of 1000 pixels, ascent plus descent gives the ratio of cell to em with little
  // rounding. If they add up to 1150, a 20-point cell has an em of 17.4 points.
  QFont f = WindowsFont(face, 10);
  f.setPixelSize(1000);
  const QFontMetricsF m(f);
  return cellPt * 1000 / (m.ascent() + m.descent());
}

struct AskedText {
  const char* face;
  int points;
  double xMm, yMm;
};
// Positions are whole millimetres because the metafile test passes them as int.
const AskedText kAsked[] = {{"Arial", 12, 20, 20}, {"Times New Roman", 20, 30, 60}, {"Courier New", 9, 40, 100}};
constexpr double kA4HeightPt = 297 / 25.4 * 72;
double PtOfMm(double mm) { return mm / 25.4 * 72; }

TEST_F(PdfOutput, PageRecordingDeviceSizesTextByTheEm) {
  EasyPrint doc(printer, ui);
  doc.SetPaperSize(9);
  for (const AskedText& a : kAsked) {
    doc.SetFontName(a.face);
    doc.SetFontSize(a.points);
    doc.PrintLeft(static_cast<float>(a.xMm), static_cast<float>(a.yMm), std::string(a.face) + " di prova");
  }
  doc.SetFontName("Arial");
  doc.SetFontSize(20);
  doc.PrintRuotato(100, 250, 90, "RUOTATO");
  doc.EndDoc();
  // Runs come in the order of printing, one for each text, so the first three match kAsked and the
  // fourth is the rotated one.
  const auto runs = TextRuns(pdf, kA4HeightPt);
  ASSERT_EQ(runs.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    const AskedText& a = kAsked[i];
    SCOPED_TRACE(a.face);
    EXPECT_NEAR(runs[i].sizePt, a.points, 0.5);
    // The text's top-left corner, where it was asked (twips: 20 a point).
    EXPECT_NEAR(runs[i].xPt, PtOfMm(a.xMm), 0.5);
    EXPECT_NEAR(runs[i].yPt, PtOfMm(a.yMm), 0.5);
  }
  // Rotated text takes the size as its cell height, so it is smaller.
  EXPECT_NEAR(runs[3].sizePt, EmOfCell("Arial", 20), 0.5);
  // Rules out the 20 points having been taken as the em, as they are for level text.
  EXPECT_LT(runs[3].sizePt, 19);
  // The Liberation families stand in for the three Windows faces, so this test needs them
  // installed, and pdffonts too.
  const QString fonts = test::RunTool("pdffonts", {pdf});
  for (const char* face : {"LiberationSans", "LiberationSerif", "LiberationMono"})
    EXPECT_TRUE(fonts.contains(face)) << face << "\n" << fonts.toStdString();
}

// Prints the same texts as the test above through the other device, where the same point size
// yields smaller letters.
TEST_F(PdfOutput, MetafileDeviceSizesTextByTheCell) {
  cPrinterPreview dev(printer, ui, state);
  dev.StartDoc();
  dev.ScaleMode(0, 0, 210, 297);
  for (const AskedText& a : kAsked) {
    dev.SetFontName(a.face);
    dev.SetFontSize(a.points);
    dev.PrintOut(static_cast<int>(a.xMm), static_cast<int>(a.yMm), std::string(a.face) + " di prova");
  }
  dev.EndDoc();
  dev.PrintReport();
  const auto runs = TextRuns(pdf, kA4HeightPt);
  ASSERT_EQ(runs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const AskedText& a = kAsked[i];
    SCOPED_TRACE(a.face);
    // The size goes in as the cell height (in whole dots of the page).
    EXPECT_NEAR(runs[i].sizePt, EmOfCell(a.face, a.points), 0.5);
    EXPECT_NEAR(runs[i].xPt, PtOfMm(a.xMm), 0.5);
    EXPECT_NEAR(runs[i].yPt, PtOfMm(a.yMm), 0.5);
  }
}

TEST_F(PdfOutput, CancellingThePdfFileDialogAbortsThePrint) {
  // The fixture's printer has a file set and would not ask, hence a second one.
  QtPrinter asking{kPdfPrinterName};  // no fixed file: the user is asked
  cPrinterPreview dev(asking, ui, state);
  dev.StartDoc();
  dev.ScaleMode(0, 0, 210, 297);
  dev.PrintOut(20, 20, "mai stampato");
  dev.EndDoc();
  bool asked = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Salva stampa in PDF");
    asked = true;
    d->reject();
  });
  // Cleared first, so that the 1 checked below can only come from this print.
  state.printing.PrintAborted = 0;
  dev.PrintReport();
  EXPECT_TRUE(asked);
  EXPECT_EQ(state.printing.PrintAborted, 1);
  // Cancelling is the user's own choice and brings up no message.
  EXPECT_TRUE(messages.empty());
}

// A direct print whose PDF cannot be written tells the cause and the file,
// never a damaged file.
TEST_F(PdfOutput, APdfThatCannotBeWrittenIsToldWithItsFile) {
  // The folder "manca" is not created, so the file cannot be opened for writing.
  printer.SetPdfOutputFile(dir.filePath("manca/out.pdf").toStdString());
  EasyPrint doc(printer, ui);
  // With the preview off, EndDoc prints at once and no window has to be driven.
  doc.Anteprima(false);
  doc.PrintLeft(20, 20, "mai scritto");
  doc.EndDoc();
  ASSERT_EQ(messages.size(), 1u);
  // The name follows "file" directly, so the message gives it without its folder.
  EXPECT_NE(messages[0].find("Impossibile scrivere il file out.pdf"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[0].find("manomesso"), std::string::npos);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("manca/out.pdf")));
}

}  // namespace
}  // namespace kvt
