// The slip calibration windows driven as a user does: what they show from
// the files, the value buttons and sliders moving the slip model, test
// prints, the defaults and "OK".
#include "printing/ui/imposta_stampante.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../printing_fixture.h"
#include "core/number_items.h"
#include "core/scoped_hook.h"
#include "pdf_tools.h"
#include "printing/print_settings_files.h"
#include "printing/printer_preview.h"
#include "printing/slip_positions.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"
#include "printing/ui/slip_picture.h"

namespace kvt {
namespace {

// Opens the calibration window for single-play or five-play slips, moves its values by button,
// slider and key, and compares the labels, the slip model, the state and the files. A test writes
// the files it needs first and then calls Open, since the window takes its values from them as it
// is built. The buttons at the foot drive the outcome: CommChiudi(0) cancels, 1 is "OK", 2
// previews a test page, 3 prints it and 4 restores the defaults. The preview hook keeps a copy of
// the page for Marks to count.
class SlipCalibrationWindow : public test::PrintingHome {
 protected:
  void SetUp() override {
    PrintingHome::SetUp();
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("test.pdf");
    printer.SetPdfOutputFile(pdf.toStdString());
    state_.settings.SlipPrinterName = kPdfPrinterName;
  }
  std::unique_ptr<ImpostaStampante> Open(bool fivePlay = false) {
    return std::make_unique<ImpostaStampante>(state_, printer, ui, fivePlay);
  }
  // The filled rectangles of the last previewed page.
  int Marks() const {
    // Counts from the last page kept by the hook, so it is worth reading only after a preview;
    // tests that change the marks preview again first.
    int n = 0;
    for (const MetaOp& op : lastPage.ops) n += op.kind == MetaOp::Kind::Rect;
    return n;
  }

  QTemporaryDir dir;
  QString pdf;
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
  MetaPage lastPage;
  int previews = 0;
  // The page is copied because the window is handed over for the length of the call. A failed
  // assertion here leaves just this function and marks the test as failed, with lastPage
  // unchanged.
  ScopedHook previewHook{ImpostaStampante::TestPreviewHook(), [this](frm_PrinterPreview& w) {
                           ++previews;
                           const auto& pages = w.Preview()->RecordedPages();
                           ASSERT_EQ(pages.size(), 1u);
                           lastPage = pages[0];
                         }};
};

TEST_F(SlipCalibrationWindow, WithoutFilesItShowsTheFallbacks) {
  // Set to a value that opening must replace: the single-play window puts the flag back to 0.
  state_.settings.SlipPrintFlag = 1;
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Taratura Schedine:");
  EXPECT_EQ(w->LabFinestre(2)->text(), "0");
  EXPECT_EQ(w->LabFinestre(1)->text(), "0");
  EXPECT_EQ(w->LabFinestre(3)->text(), "30");
  EXPECT_EQ(w->LabFinestre(4)->text(), "30");
  EXPECT_EQ(w->LabFinestre(5)->text(), "280");
  EXPECT_EQ(w->LabFinestre(6)->text(), "0");
  EXPECT_EQ(w->LabFinestre(0)->text(), " 0");
  EXPECT_EQ(w->Slider1(2)->value(), 1);
  EXPECT_EQ(w->Slider1(3)->value(), 1);
  EXPECT_EQ(w->Slider1(4)->value(), 1);
  EXPECT_EQ(state_.settings.SlipPrintFlag, 0);
  // The printer list shows the slip printer.
  EXPECT_EQ(w->Combo1()->currentText(), "PDF");
  EXPECT_TRUE(w->ConInkTar(0)->isChecked());
  // 55 number cells and 11 boxes: boxes 1 to 15 without 10, 11, 12 and 13.
  EXPECT_EQ(w->Picture1()->VisibleMarks(), 55 + 11);
}

TEST_F(SlipCalibrationWindow, OutOfRangeValuesShowTheirFallbacksAndButtonsStopAtTheFloor) {
  // The first value, 20001, is past the range and falls back to 1; the second, -995, is allowed
  // although negative. The fourth print option, 4, is likewise out of range for the ink and falls
  // back to 1, while the sixth value, 1500, reaches its slider untouched.
  SlipCalibration file{20001, -995, 5, 800, 250, 1500, 1, 250};
  Write("zemo/generic.txt", SlipCalibrationBytes(file, 0));
  Write("zemo/variestampa.txt", PrintOptionsBytes({1, 0, 0, 4}));
  auto w = Open();
  EXPECT_EQ(w->LabFinestre(2)->text(), "1");
  EXPECT_EQ(w->Values().PrintOriginX, 1);
  EXPECT_EQ(w->LabFinestre(1)->text(), "-995");
  EXPECT_EQ(w->Slider1(4)->value(), 1);
  EXPECT_EQ(w->Values().InkLevel, 1);
  EXPECT_EQ(w->Slider1(2)->value(), 1500);

  // These two sliders set how far a press of the buttons moves a value. With 10, the row distance
  // would go from 5 to -5 and stops at 0, the origin from -995 to -1005 and stops at -1000, and
  // the other origin goes from 1 to 11.
  w->Slider1(0)->setValue(10);
  w->Slider1(1)->setValue(10);
  w->ComSpazAB(1)->click();
  EXPECT_EQ(w->LabFinestre(3)->text(), " 0");
  EXPECT_EQ(w->Values().RowDistance, 0);
  w->ComPosStampa(1)->click();
  EXPECT_EQ(w->LabFinestre(1)->text(), "-1000");
  w->ComPosStampa(4)->click();
  EXPECT_EQ(w->LabFinestre(2)->text(), " 11");
  // The model follows: cell 1 lies at the new origin.
  EXPECT_FLOAT_EQ(w->Picture1()->CellItem(1, 1)->pos().x(), 11);
  EXPECT_TRUE(w->Picture1()->isVisibleTo(w.get()));
  // This button moves by one whatever the two step sliders say: 250 becomes 251, with the step
  // still at 10.
  w->ComSpazAB(7)->click();
  EXPECT_EQ(w->LabFinestre(5)->text(), " 251");
  EXPECT_FLOAT_EQ(w->Picture1()->CellItem(1, 6)->rect().height(), 251);
}

// Either keypad key presses the button that has the focus; the button, not the key, gives the
// direction. Plus and minus therefore both add one here, 2418 to 2420. The same plus without the
// keypad modifier does nothing.
TEST_F(SlipCalibrationWindow, TheKeypadKeysPressTheFocusedPositionButton) {
  Write("zemo/generic.txt", SlipCalibrationBytes({1070, 2418, 810, 800, 250, 1500, 1, 250}, 0));
  auto w = Open();
  for (int key : {Qt::Key_Plus, Qt::Key_Minus}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeypadModifier);
    QApplication::sendEvent(w->ComPosStampa(2), &press);
  }
  EXPECT_EQ(w->Values().PrintOriginY, 2420);
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
  QApplication::sendEvent(w->ComPosStampa(2), &plain);
  EXPECT_EQ(w->Values().PrintOriginY, 2420);
}

// The sliders act on the state and the model at once, without "OK". The slant grows with the
// distance from the origin, so it is measured on cell 60, the last, as a difference from its place
// before: 10 on the slider moves it by 30.
TEST_F(SlipCalibrationWindow, SlidersSlantShadeAndPlaceTheComment) {
  Write("zemo/generic.txt", SlipCalibrationBytes({1070, 2418, 810, 800, 250, 1500, 1, 250}, 0));
  auto w = Open();
  const double before = w->Picture1()->CellItem(1, 60)->pos().x();
  w->Slider1(5)->setValue(10);
  EXPECT_EQ(state_.settings.PrinterDiscrepancy, 10);
  EXPECT_EQ(w->LabFinestre(0)->text(), " 10");
  EXPECT_DOUBLE_EQ(w->Picture1()->CellItem(1, 60)->pos().x() - before, 30);
  w->Slider1(5)->setValue(-4);
  EXPECT_EQ(w->LabFinestre(0)->text(), "-4");
  w->Slider1(4)->setValue(3);
  EXPECT_EQ(w->Picture1()->CellItem(1, 6)->brush().color(), QColor(192, 192, 192));
  // The slider gives the comment's height alone; the 1500 across is the sixth value of the file.
  w->Slider1(3)->setValue(900);
  EXPECT_EQ(w->Picture1()->CommentPlace(), QPointF(1500, 900));
  w->OptionStASC(1)->click();
  EXPECT_EQ(state_.settings.PrintAlignment, 1);
}

TEST_F(SlipCalibrationWindow, MettaShowsAPartAndATestPrintMarksIt) {
  Write("zemo/generic.txt", SlipCalibrationBytes({1070, 2418, 810, 800, 250, 1500, 1, 250}, 0));
  auto w = Open();
  w->ConInkTar(1)->click();
  EXPECT_EQ(w->Picture1()->VisibleMarks(), 23 + 5);
  // The page gets 5 cells from 6 to 10, 6 from the pairs and 11 from 50 to 60, which is 22. The
  // model shows 23, so the two counts are expected separately and neither can stand in for the
  // other.
  w->CommChiudi(2)->click();
  EXPECT_EQ(previews, 1);
  // Cells 6..10, 20, 21, 30, 31, 40, 41, 50..60 and boxes 1, 8, 9, 14, 15.
  EXPECT_EQ(Marks(), 22 + 5);
  w->ConInkTar(0)->click();
  EXPECT_EQ(w->Picture1()->VisibleMarks(), 55 + 11);
  w->CommChiudi(2)->click();
  EXPECT_EQ(Marks(), 55 + 11);  // no box 10 to 13
}

// The single-play test page at "Stampa  Centrale" with the comment at its
// default top of 1: the title is printed whole, its top at least 5 mm below
// the sheet's top edge (a printer's unprintable margin), on the page.
TEST_F(SlipCalibrationWindow, TheTestPageTitleLiesInsideThePrintableArea) {
  Write("zemo/generic.txt", SlipCalibrationBytes({1070, 2418, 810, 800, 250, 1500, 1, 250}, 0));
  auto w = Open();
  w->OptionStASC(1)->click();
  ASSERT_EQ(state_.settings.PrintAlignment, 1);
  w->CommChiudi(2)->click();
  ASSERT_EQ(previews, 1);
  // Points into lastPage, so it holds until another preview replaces that page.
  const MetaOp* title = nullptr;
  for (const MetaOp& op : lastPage.ops)
    if (op.kind == MetaOp::Kind::TextRect && op.text == "Nome Schedina N° 8+") title = &op;
  ASSERT_NE(title, nullptr);
  const double pxPerMm = printer.DotsPerInch() / 25.4;
  // Positions on the page count from where the printer can begin to print, so its physical offset
  // is added to get the distance from the sheet's edge. Pixels are turned into millimetres first:
  // at 600 dpi, 5 mm would be about 118 pixels.
  const double topMm = printer.PhysicalOffsetYMm() + title->y1 / pxPerMm;
  const double leftMm = printer.PhysicalOffsetXMm() + title->x1 / pxPerMm;
  EXPECT_GE(topMm, 5.0);
  EXPECT_GE(leftMm, 5.0);
  EXPECT_LT(title->y1 + title->font.heightPx, lastPage.heightPx);
}

// A test print needs the cells' positions and works them out into the state, and cancelling
// afterwards does not take them back. One press moves cell 6 from the default 5070 to 5071; the
// positions file, which "OK" would write, still reads "old".
TEST_F(SlipCalibrationWindow, ATestPrintThenAnnullaKeepsThePositionsInMemoryOnly) {
  Write("zemo/generic.txt", SlipCalibrationBytes({1070, 2418, 810, 800, 250, 1500, 1, 250}, 0));
  Write("zemo/stampaver.txt", "old");
  auto w = Open();
  w->ComPosStampa(4)->click();
  w->CommChiudi(3)->click();
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  w->CommChiudi(0)->click();
  EXPECT_EQ(Read("zemo/stampaver.txt"), "old");
  EXPECT_EQ(state_.settings.SlipCellX[6], 5071);
  EXPECT_EQ(state_.settings.SlipCellY[6], 3078);
}

TEST_F(SlipCalibrationWindow, DefaultsThenOkWriteTheDefaultCalibration) {
  // Values far from the defaults, with 44 as the slant, so that each one must visibly change when
  // the defaults are taken.
  Write("zemo/generic.txt", SlipCalibrationBytes({3, 4, 5, 6, 7, 8, 9, 10}, 44));
  Write("zemo/variestampa.txt", PrintOptionsBytes({0, 2, 1, 3}));
  auto w = Open();
  EXPECT_EQ(state_.settings.PrinterDiscrepancy, 44);
  const int printers = w->Combo1()->count();
  w->CommChiudi(4)->click();
  EXPECT_EQ(w->LabFinestre(2)->text(), "1070");
  EXPECT_EQ(w->LabFinestre(0)->text(), " 0");
  // Taking the defaults fills the window again; the printer list must not get its entries twice.
  EXPECT_EQ(w->Combo1()->count(), printers);
  EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/stampaver.txt"));  // nothing saved yet
  w->CommChiudi(1)->click();
  EXPECT_EQ(Read("zemo/generic.txt"), SlipCalibrationBytes({1070, 2418, 810, 800, 250, 1500, 1, 250}, 0));
  // Of the print options, the third alone changes, from 1 to 0. The mode 2 and the ink 3 belong to
  // the user's settings and go through the defaults untouched.
  EXPECT_EQ(Read("zemo/variestampa.txt"), PrintOptionsBytes({0, 2, 0, 3}));
  const std::string positions = Read("zemo/stampaver.txt");
  EXPECT_EQ(SplitFileLines(positions)[10], " 5070 ");
}

// A calibration file that does not give its nine values is told when the
// window opens, and OK replaces it only after "Sostituire il file?".
TEST_F(SlipCalibrationWindow, ACalibrationThatDoesNotReadWholeIsToldAndReplacedOnlyAfterAsking) {
  // Two values where nine belong. They are still used as far as they go, which is why 1200 comes
  // back after the replacement.
  const std::string cut = " 1200  2500 \r\n";
  Write("zemo/generic.txt", cut);
  auto w = Open();
  w->show();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].lines[0], "Il file zemo\\generic.txt");
  EXPECT_EQ(hooks_.shown[0].lines[2], "non dà i nove valori della taratura sulla prima riga.");
  // "No" must do two things: leave the file's bytes alone and keep the window open, so that the
  // values on screen are not lost. The next press of "OK" asks again and, answered with 1, writes
  // a whole file.
  hooks_.answers = {2};  // No
  w->CommChiudi(1)->click();
  ASSERT_EQ(hooks_.shown.size(), 2u);
  EXPECT_EQ(hooks_.shown[1].lines[3], "Sostituire il file?");
  EXPECT_EQ(Read("zemo/generic.txt"), cut);
  EXPECT_TRUE(w->isVisible());
  hooks_.answers = {1};  // Sì
  w->CommChiudi(1)->click();
  SlipCalibration back;
  std::int16_t discrepancy = 0;
  EXPECT_TRUE(ParseSlipCalibration(Read("zemo/generic.txt"), back, discrepancy));
  EXPECT_EQ(back.OriginY, 1200);  // what the window showed, read as far as the file went
}

// The print options, which the calibration's save writes too, with a print
// mode no option stands for: told when the window opens, the mode not taken,
// and the file replaced only after "Sostituire il file?".
TEST_F(SlipCalibrationWindow, PrintOptionsWithAModeOutOfBoundsAreToldAndReplacedOnlyAfterAsking) {
  // The second item, 7, is the bad mode. "OK" also saves the options, so this file needs the same
  // question as a damaged calibration even though this window has no control for the mode.
  const std::string bad = " 0  7  0  1 \r\n 0 \r\n";
  Write("zemo/variestampa.txt", bad);
  auto w = Open();
  w->show();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].lines[0], "Il file zemo\\variestampa.txt");
  hooks_.answers = {2};  // No
  w->CommChiudi(1)->click();
  ASSERT_EQ(hooks_.shown.size(), 2u);
  EXPECT_EQ(hooks_.shown[1].lines[3], "Sostituire il file?");
  EXPECT_EQ(Read("zemo/variestampa.txt"), bad);
  hooks_.answers = {1};  // Sì
  w->CommChiudi(1)->click();
  PrintOptions back;
  EXPECT_TRUE(ParsePrintOptions(Read("zemo/variestampa.txt"), back));
  EXPECT_NE(back.PrintMode, 7);
}

TEST_F(SlipCalibrationWindow, FivePlayShowsAFarPlayDistanceWithoutMovingThePlay) {
  // The first distance is too far for its slider, the last one is not. The label shows 1500 as
  // read, but the slider and play 2 stay at 0; the 7 is taken normally.
  PlayDistances d{1500, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  Write("zemo/stampaver2.txt", FivePlayPositionsBytes(state_.settings, d));
  Write("zemo/generic5.txt", SlipCalibrationBytes({560, 3158, 458, 640, 200, 1500, 1, 250}, 0));
  state_.settings.PrintAlignment = 1;
  state_.settings.SlipPrintFlag = 2;
  auto w = Open(true);
  EXPECT_TRUE(w->OptionStASC(1)->isChecked());
  EXPECT_EQ(w->LabP1(1)->text(), "1500");
  EXPECT_EQ(w->Scro11(1)->value(), 0);
  EXPECT_EQ(w->Scro11(10)->value(), 7);
  EXPECT_NEAR(w->Picture1()->CellItem(2, 6)->pos().y(), 6547.2, 1e-3);
  // A slider signals a change only when its value differs, and this one already stands at 0. Going
  // to 100 and back makes the window take the 0 over, so that the 1500 is gone from the file "OK"
  // writes. The 100 on the way moves play 2 down by exactly that much.
  w->Scro11(1)->setValue(100);
  EXPECT_EQ(w->LabP1(1)->text(), "100");
  EXPECT_NEAR(w->Picture1()->CellItem(2, 6)->pos().y(), 6647.2, 1e-3);
  w->Scro11(1)->setValue(0);
  w->CommChiudi(1)->click();
  const std::string linesBytes = Read("zemo/stampaver2.txt");
  const auto lines = SplitFileLines(linesBytes);
  EXPECT_EQ(lines[0], " 0 ");
  EXPECT_EQ(lines[9], " 7 ");
  // In this window the flag 2 is the user's and must survive in memory, though the options line
  // holds 0 in its place. The position just below is kept as a whole number: 6547.2 on the model
  // becomes 6547.
  EXPECT_EQ(state_.settings.SlipPrintFlag, 2);  // stored as 0, kept in memory
  EXPECT_EQ(Read("zemo/variestampa.txt"), PrintOptionsBytes({0, 0, 0, 1}));
  EXPECT_EQ(state_.settings.Slip5CellY(2, 6), 6547);
}

TEST_F(SlipCalibrationWindow, FivePlayMettaAndItsTestPrint) {
  Write("zemo/generic5.txt", SlipCalibrationBytes({560, 3158, 458, 640, 200, 1500, 1, 250}, 0));
  auto w = Open(true);
  w->ConInkTar(1)->click();
  // The expected total is 94: 15 cells in each of five plays are 75; the ten cells 51 to 60 of
  // play 5 add 8, because 51 and 60 are already among the 15; the boxes add 11.
  w->CommChiudi(2)->click();
  // Cells 6..11, 20, 21, 30, 31, 40, 41, 50, 51, 60 of every play, 51..60
  // of play 5, and the eleven boxes the slip has.
  EXPECT_EQ(Marks(), 5 * 15 + 8 + 11);
  w->CommChiudi(4)->click();
  EXPECT_EQ(w->LabP1(10)->text(), "0");
}

}  // namespace
}  // namespace kvt
