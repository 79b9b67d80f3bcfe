// The slip print window driven as a user does: its settings, its slip range,
// a preview job and direct print jobs to the PDF printer.
#include "printing/ui/imposta_stampa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

#include "../printing_fixture.h"
#include "core/scoped_hook.h"
#include "core/program_folder.h"
#include "core/settings_files.h"
#include "pdf_tools.h"
#include "../../support/page_text_boxes.h"
#include "../print_fakes.h"
#include "printing/default_calibrations.h"
#include "printing/receipt_page.h"
#include "printing/shares.h"
#include "printing/ui/painter_player.h"
#include "printing/printer_preview.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {
namespace {

using test::Dark;
using test::PdfPageCount;
using test::PdfPageImage;

// Opens the slip print window on a prepared program state, works its buttons, bars and options,
// and checks what reaches the message boxes, settings files, preview and PDF. SetUp prepares the
// system and an unfilled column store; a test then calls Store for its columns, Calibrate where
// marks must print, and Open for the window. Open's links and the preview hook write into the
// fixture's own members, which the test reads once the click has returned. Settings pass from one
// window to the next through files under home_, so a test that reopens is checking what was saved.
class SlipPrintWindow : public test::PrintingHome {
 protected:
  // The slip printer is the PDF one while the current printer is "Laser", so a job that did not
  // put the current printer back would leave a different name for the tests to find. The store
  // must be allocated here, before Store fills it, and 1000 columns is its limit; the largest test
  // stores 100.
  void SetUp() override {
    PrintingHome::SetUp();
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("slips.pdf");
    printer.SetPdfOutputFile(pdf.toStdString());
    state_.settings.SlipPrinterName = kPdfPrinterName;
    state_.printing.CurrentPrinterName = "Laser";
    state_.system.CurrentSystemName = "kvt2";
    // Amounts count in ten-thousandths: 10000 is 1,00 a column, so a slip holding two columns
    // costs the 2,00 that the preview test expects.
    state_.system.ColumnPrice = Currency{10000};
    state_.system.DrawsToPlay = 1;
    state_.system.SystemOriginTag = "Cedolina";
    state_.columns.StoreCapacity = 1000;
    state_.columns.ColumnsStore.Allocate(1000);
  }
  // Column c gets five consecutive numbers starting at c, wrapping from 55 to 1, so a printed slip
  // can be foretold from its column. Column 1 is 1 2 3 4 5; column 53 is 53 54 55 1 2, as (53 + 3
  // - 1) % 55 + 1 = 1.
  void Store(int columns) {
    for (int c = 1; c <= columns; ++c) {
      auto n = [c](int k) { return static_cast<std::uint8_t>((c + k - 1) % 55 + 1); };
      state_.columns.ColumnsStore.SetColumn(c, n(0), n(1), n(2), n(3), n(4));
    }
    state_.columns.StoredColumnCount = columns;
    state_.columns.TotalColumnCount = columns;
  }
  // The calibrations a new installation ships, so that marks have an area.
  void Calibrate() { ASSERT_EQ(WriteDefaultCalibrations(state_), 0); }
  // The set of available windows starts empty, so a test that wants a button leading to another
  // window fills it before calling Open. The window refers to this fixture through the links and
  // must not outlive it.
  std::unique_ptr<ImpostaStampa> Open() {
    SlipPrintLinks links;
    // Each opening is logged with the value MsgAnswer had at that moment, for example
    // "StampaTab:99", because the window may change it again before the test can look.
    links.openWindow = [this](const std::string& name) {
      opened.push_back(name + ":" + std::to_string(state_.shell.MsgAnswer));
      return true;
    };
    links.windowAvailable = [this](const std::string& name) { return available.count(name) > 0; };
    return std::make_unique<ImpostaStampa>(state_, printer, ui, links);
  }

  // Declared ahead of the printer, so it is destroyed after it: the folder that holds the PDF is
  // still there while the printer goes away.
  QTemporaryDir dir;
  QString pdf;
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
  std::set<std::string> available;
  std::vector<std::string> opened;
  // The preview window is reachable through the reference only while the hook runs, so the page
  // count and the button's state are copied out here for the checks that follow the click.
  ScopedHook previewHook{ImpostaStampa::TestPreviewHook(), [this](frm_PrinterPreview& w) {
                           ++previews;
                           previewPages = static_cast<int>(w.Preview()->RecordedPages().size());
                           stampaPagina = w.Button("StampaPagina")->isEnabled();
                         }};
  int previews = 0;
  int previewPages = 0;
  // Starts true, so finding it false proves that a preview ran and had its single-page button off.
  bool stampaPagina = true;
};

// Twelve columns at five a slip make three slips, the last one holding two, so the range runs from
// 1 to 3. The window links report no other window as available, which is why the two buttons
// checked last must be off.
TEST_F(SlipPrintWindow, WithNoSettingsFilesItOpensOnItsFreshValues) {
  Store(12);
  auto w = Open();
  ASSERT_TRUE(w->Loaded());
  EXPECT_EQ(w->windowTitle(), "Stampa schedine:");
  EXPECT_TRUE(w->OpCedola(0)->isChecked());
  EXPECT_FALSE(w->NumProgressivo()->isChecked());
  EXPECT_EQ(w->Combo4()->currentIndex(), 0);
  EXPECT_EQ(w->Combo4()->currentText(), "");
  EXPECT_EQ(w->Settings().calibration, SlipCalibration{});
  EXPECT_TRUE(w->PulsanteGiu(0)->isHidden());
  EXPECT_EQ(w->Combo3()->count(), 5);
  EXPECT_EQ(w->Combo6()->currentText(), " No");
  EXPECT_EQ(w->Combo1()->currentText(), "PDF");
  // Three slips; the range shows them with their sign blank.
  EXPECT_EQ(w->SlipCount(), 3);
  EXPECT_EQ(w->ColumnsPerSlip(), 5);
  EXPECT_EQ(w->Textboxx(5)->text(), " 1");
  EXPECT_EQ(w->Textboxx(6)->text(), " 3");
  // The windows of later work are off while they are missing.
  EXPECT_FALSE(w->ComStampaTab()->isEnabled());
  EXPECT_FALSE(w->PulsanteGiu(4)->isEnabled());
}

// Store is not called, so there is nothing to print. The refusal happens while the window is being
// built; the caller learns it from Loaded(), and the one message names the system with ".cna"
// added.
TEST_F(SlipPrintWindow, NothingToPrintClosesAtLoad) {
  auto w = Open();
  EXPECT_FALSE(w->Loaded());
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Colonne inesistenti:");
  EXPECT_EQ(hooks_.shown[0].lines[0], "Il sistema  ''kvt2.cna''");
}

// Each window lives in its own block and is gone before the next is opened, so the last one can
// take its values only from the files. The first pass proves that closing by the box leaves no
// settings file behind, which also means the file found later was written by "Chiudi".
TEST_F(SlipPrintWindow, ChiudiSavesTheSettingsAndTheCloseBoxDoesNot) {
  Store(12);
  {
    auto w = Open();
    w->show();
    w->close();
    EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/variestampa.txt"));
  }
  {
    auto w = Open();
    w->show();
    w->OpCedola(1)->click();
    w->NumProgressivo()->click();
    w->Combo4()->setCurrentIndex(2);
    w->PulsanteGiu(1)->click();
    EXPECT_FALSE(w->isVisible());
  }
  // Each item takes three characters: a sign place, the digit and a blank. Four items and the line
  // end make the 14 compared. The first is the running number box and the second the print mode,
  // both 1 after the clicks.
  EXPECT_EQ(Read("zemo/variestampa.txt").substr(0, 14), " 1  1  0  0 \r\n");
  // The hour is kept as the list's index, 2, and not as its text; the reopened window turns it
  // back into "Ore 20:30".
  EXPECT_EQ(Read("zemo/orastampa.txt"), " 2 \r\n");
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/generic5.txt"));
  auto again = Open();
  EXPECT_TRUE(again->OpCedola(1)->isChecked());
  EXPECT_TRUE(again->NumProgressivo()->isChecked());
  EXPECT_EQ(again->Combo4()->currentText(), "Ore 20:30");
}

// A print mode no option stands for (7, -1) is damage: the start tells it,
// the window opens on the shipped copy's mode (not on none), and "Chiudi"
// writes the settings back only after "Sostituire il file?" ("No" leaves the
// file byte for byte).
TEST_F(SlipPrintWindow, APrintModeOutOfBoundsIsToldAndNeverWrittenBackUnasked) {
  Store(12);
  // Both modes are three characters wide, as " 7 " and "-1 ", so the rest of the line stays in
  // place and the mode is the one thing wrong with the file.
  for (const char* mode : {" 7 ", "-1 "}) {
    SCOPED_TRACE(mode);
    const std::string bytes = std::string(" 0 ") + mode + " 0  1 \r\n" + " 0  0 \r\n";
    // 2 answers "No" and 1 answers "Sì". The damaged bytes are written again for each answer,
    // since "Sì" of one pass replaces the file that the next pass needs damaged.
    for (const int answer : {2, 1}) {
      Write("zemo/variestampa.txt", bytes);
      // NoteDamagedPrintSettings stands for the program's start and must run before Open. The list
      // is emptied first so that its size of 1 counts this pass alone.
      state_.shell.DamagedFiles.clear();
      NoteDamagedPrintSettings(state_);
      ASSERT_EQ(state_.shell.DamagedFiles.size(), 1u);
      EXPECT_EQ(state_.shell.DamagedFiles[0].file, "zemo\\variestampa.txt");
      // Cleared before the window opens, not after: the single message found below then proves
      // that opening asks nothing and that the question comes from "Chiudi".
      hooks_.shown.clear();
      hooks_.answers = {answer};
      {
        auto w = Open();
        w->show();
        EXPECT_TRUE(w->OpCedola(0)->isChecked());  // "Solo Schedine", as shipped
        EXPECT_EQ(w->Settings().options.PrintMode, 0);
        w->PulsanteGiu(1)->click();  // "Chiudi"
      }
      ASSERT_EQ(hooks_.shown.size(), 1u);
      EXPECT_EQ(hooks_.shown[0].lines[0], "Il file zemo\\variestampa.txt");
      EXPECT_EQ(hooks_.shown[0].lines[3], "Sostituire il file?");
      if (answer == 2)
        EXPECT_EQ(Read("zemo/variestampa.txt"), bytes);
      else
        EXPECT_EQ(Read("zemo/variestampa.txt").substr(0, 14), " 0  0  0  1 \r\n");
    }
  }
}

// Two ways to fail must be told apart by caption: a file that cannot be written gives "Avviso:", a
// full disk "Disco pieno:". Both must leave the settings folder as it was.
TEST_F(SlipPrintWindow, SettingsNotSavedAreToldAsTheyFailed) {
  Store(12);
  for (const bool diskFull : {false, true}) {
    SCOPED_TRACE(diskFull);
    auto w = Open();
    w->show();
    // A folder with something in it stands where orastampa.txt should go, so that file cannot be
    // put in place although the disk has room.
    if (!diskFull) std::filesystem::create_directories(home_ / "zemo/orastampa.txt/x");
    hooks_.shown.clear();
    {
      // The inner block limits the simulated full disk to the save itself; the checks and the
      // clean-up after it run on a normal disk.
      ScopedHook full(SimulateDiskFullAfter, diskFull ? 0LL : -1LL);
      w->PulsanteGiu(1)->click();
    }
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, diskFull ? "Disco pieno:" : "Avviso:");
    // None of the three was written.
    EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/variestampa.txt"));
    // Just one of the three files is blocked in the first pass, yet the other two must be missing
    // as well: the save is all or nothing, so that settings of two different moments are not
    // mixed.
    EXPECT_FALSE(std::filesystem::exists(home_ / "zemo/generic5.txt"));
    std::filesystem::remove_all(home_ / "zemo/orastampa.txt");
  }
}

// The same saved mode 2 opens in three ways, by the system's origin tag: option 1 for the first
// tag, option 0 for "Piramide", and option 2 itself for "Cedolina". No window is closed by
// "Chiudi", so a fallback is not written over the mode that the next window must read.
TEST_F(SlipPrintWindow, ConDisegnoOnlyForTheSlipTextsSystem) {
  Store(12);
  Write("zemo/variestampa.txt", " 0  2  0  1 \r\n");
  state_.system.SystemOriginTag = "";
  auto w = Open();
  EXPECT_FALSE(w->OpCedola(2)->isEnabled());
  EXPECT_TRUE(w->OpCedola(1)->isChecked());
  state_.system.SystemOriginTag = "Piramide";
  auto pyramid = Open();
  EXPECT_TRUE(pyramid->OpCedola(0)->isChecked());
  EXPECT_FALSE(pyramid->OpCedola(2)->isEnabled());
  state_.system.SystemOriginTag = "Cedolina";
  auto slips = Open();
  EXPECT_TRUE(slips->OpCedola(2)->isChecked());
  EXPECT_FALSE(slips->PulsanteGiu(0)->isHidden());
}

// With "Con Disegno" its preview button shows whole, clear of the three
// options' captions and inside its frame; "Stampa N° Schedina:" shows whole.
TEST_F(SlipPrintWindow, ConDisegnoButtonAndTheSlipNumberBoxShowWhole) {
  Store(12);
  Write("zemo/variestampa.txt", " 0  2  0  1 \r\n");
  state_.system.SystemOriginTag = "Cedolina";
  auto w = Open();
  w->show();
  // Geometry is settled by events that show() leaves waiting; measured before they run, the sizes
  // could be those from before the layout.
  QApplication::processEvents();
  QPushButton* button = w->PulsanteGiu(0);
  ASSERT_TRUE(button->isVisible());
  EXPECT_GE(button->width(), button->sizeHint().width());
  EXPECT_TRUE(button->parentWidget()->contentsRect().contains(button->geometry()));
  for (int i = 0; i < 3; ++i) {
    QRadioButton* option = w->OpCedola(i);
    SCOPED_TRACE(option->text().toStdString());
    // A radio button may be wider than its words. Taking the smaller of its width and its size
    // hint leaves out the blank stretch to the right, which the push button may cover. The
    // rectangles are in parent coordinates, so the comparison holds as long as option and button
    // share a frame.
    const QRect caption(option->pos(), QSize(std::min(option->width(), option->sizeHint().width()), option->height()));
    EXPECT_FALSE(caption.intersects(button->geometry()));
  }
  QCheckBox* number = w->NumProgressivo();
  EXPECT_GE(number->width(), number->sizeHint().width());
  EXPECT_TRUE(w->rect().contains(number->geometry()));
  EXPECT_TRUE(w->rect().contains(w->Frame7()->geometry()));
  w->close();
}

// Bar 5 is the first slip and bar 6 the last, out of the six slips that 30 columns make. The bar
// just left wins: leaving the first at 4 with the last at 2 raises the last to 4; leaving the last
// at 3 then lowers the first to 3.
TEST_F(SlipPrintWindow, LeavingABarKeepsTheFirstSlipNoLaterThanTheLast) {
  Store(30);
  auto w = Open();
  w->HScrollOrizz(6)->setValue(2);
  w->HScrollOrizz(5)->setValue(4);
  // setValue moves a bar without giving it the focus, so the focus loss that starts the correction
  // is sent by hand. sendEvent returns after delivery, and the result can be read at once.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(w->HScrollOrizz(5), &out);
  EXPECT_EQ(w->LastSlip(), 4);
  EXPECT_EQ(w->Textboxx(6)->text(), " 4");
  w->HScrollOrizz(6)->setValue(3);
  QApplication::sendEvent(w->HScrollOrizz(6), &out);
  EXPECT_EQ(w->FirstSlip(), 3);
}

// Calibrate is needed here, or the job would be refused for marks without an area. The label and
// cost left behind are those of the last slip: columns 11 and 12, two at 1,00, hence "=3=" and
// 2,00 rather than the 12,00 of the whole system.
TEST_F(SlipPrintWindow, PreviewRecordsTheSlipsAndShowsThem) {
  Store(12);
  Calibrate();
  auto w = Open();
  w->NumProgressivo()->setChecked(true);
  w->PulsStampa(1)->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(previewPages, 3);
  EXPECT_TRUE(stampaPagina);
  EXPECT_EQ(w->SlipLabel(), "kvt2 =3= €2,00");
  EXPECT_EQ(state_.system.SystemCostText, "2,00");
  EXPECT_EQ(w->TextSched(1)->text(), " 3");
  EXPECT_TRUE(w->Frames(4)->isHidden());
  EXPECT_TRUE(state_.system.PrintJobName.empty());
  EXPECT_EQ(state_.printing.CurrentPrinterName, "Laser");

  // "Con Disegno" previews without the single-page print.
  w->OpCedola(2)->click();
  w->PulsStampa(1)->click();
  EXPECT_EQ(previewPages, 3);
  EXPECT_FALSE(stampaPagina);
  // "Con Cedolina" puts the receipt page in front.
  w->OpCedola(1)->click();
  // The receipt counts as a page of its own: 1 + 3 slips = 4.
  w->PulsStampa(1)->click();
  EXPECT_EQ(previewPages, 4);
}

// Twenty columns make four slips, and the receipt brings the file to five pages. A finished direct
// print also marks the system as "Stampato", which the refused and the cancelled print must not
// do.
TEST_F(SlipPrintWindow, DirectPrintWithReceiptToPdf) {
  Store(20);
  Calibrate();
  auto w = Open();
  w->OpCedola(1)->click();
  hooks_.answers = {1};
  w->PulsStampa(0)->click();
  ASSERT_FALSE(hooks_.shown.empty());
  EXPECT_EQ(hooks_.shown.back().style, 105);
  EXPECT_EQ(hooks_.shown.back().caption, "Stampante in corso... PDF");
  EXPECT_EQ(PdfPageCount(pdf), 5);
  EXPECT_EQ(state_.system.SystemOriginTag, "Stampato");
  EXPECT_EQ(state_.printing.CurrentPrinterName, "Laser");

  // From slip 2 no receipt page: three slips.
  QFile::remove(pdf);
  // The range is now 2 to 4. The receipt goes with slip 1, so leaving that slip out drops the
  // receipt too, although "Con Cedolina" is still chosen. The old PDF was removed first so that
  // its five pages cannot be counted again.
  w->HScrollOrizz(5)->setValue(2);
  hooks_.answers = {1};
  w->PulsStampa(0)->click();
  EXPECT_EQ(PdfPageCount(pdf), 3);
}

// A new installation prints marked slips: one mark per played number, inside
// the cell of that number, and nothing else on the page.
TEST_F(SlipPrintWindow, ANewProgramFolderPrintsEachMarkInItsCell) {
  // The folder must be filled before the state and the window are set up from it; the places
  // expected below are read from state_, and the mark's size from the window's calibration.
  ASSERT_TRUE(EnsureProgramFolder(home_, DefaultsFolder()));
  TaratStampa(state_);
  Store(5);
  const SettingsState& st = state_.settings;
  constexpr double kDpi = 100;
  // Turns slip units into pixels of the rendered page, by way of millimetres and inches. Across,
  // 20000 units are 210 mm, so 10000 units give 105 mm, or about 413 pixels at 100 dpi; down the
  // page it is 28700 units to 297 mm.
  auto px = [](double units, double pageMm, double unitsAcross) { return units / unitsAcross * pageMm / 25.4 * kDpi; };
  for (int slipType : {1, 0}) {
    SCOPED_TRACE(slipType == 1 ? "single-play slip" : "five-play slip");
    state_.settings.SlipType = static_cast<std::int16_t>(slipType);
    QFile::remove(pdf);
    auto w = Open();
    ASSERT_TRUE(w->Loaded());
    const SlipCalibration cal = w->Settings().calibration;
    hooks_.answers = {1};
    w->PulsStampa(0)->click();
    ASSERT_EQ(PdfPageCount(pdf), slipType == 1 ? 5 : 1);  // a column a slip, or five
    const QImage page = PdfPageImage(pdf, dir.filePath("slip"), kDpi);
    ASSERT_FALSE(page.isNull());
    const int plays = slipType == 1 ? 1 : 5;
    double markPixels = 0;
    for (int p = 1; p <= plays; ++p)
      for (int k = 1; k <= 5; ++k) {
        const int n = state_.columns.ColumnsStore(p, k);
        // The numbers' cells begin after the first five, so number 1 lies in cell 6 and number 55
        // in cell 60.
        const int cell = n + 5;
        const double x = slipType == 1 ? st.SlipCellX[cell] : st.Slip5CellX(p, cell);
        const double y = slipType == 1 ? st.SlipCellY[cell] : st.Slip5CellY(p, cell);
        const QRectF mark(px(x, 210, 20000), px(y, 297, 28700), px(cal.MarkWidth, 210, 20000),
                          px(cal.MarkHeight, 297, 28700));
        markPixels += mark.width() * mark.height();
        // The mark fills its cell's place: dark in the middle, white just
        // beyond its edges.
        const QPoint middle = mark.center().toPoint();
        EXPECT_TRUE(Dark(page, middle.x(), middle.y())) << "number " << n << " of play " << p;
        // Four pixels at 100 dpi are about 1 mm. A mark that is too large or shifted by more than
        // that darkens one of the two opposite corners tested.
        const QRect around = mark.adjusted(-4, -4, 4, 4).toRect();
        EXPECT_FALSE(Dark(page, around.left(), around.top())) << "number " << n << " of play " << p;
        EXPECT_FALSE(Dark(page, around.right(), around.bottom())) << "number " << n << " of play " << p;
      }
    long long dark = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) dark += Dark(page, x, y);
    // The middle checks find a missing mark; this total finds ink where none belongs. The wide
    // tolerance allows for edges that fall between pixels, which weigh heavily on marks this
    // small.
    EXPECT_NEAR(static_cast<double>(dark), markPixels, markPixels * 0.35);
  }
}

// Marks without an area would print white pages: the job is refused first.
TEST_F(SlipPrintWindow, MarksWithoutAreaRefuseThePrint) {
  Store(12);
  auto w = Open();
  ASSERT_EQ(w->Settings().calibration.MarkWidth, 0);
  // "Yes" is ready for a printer question that must not come. If the job got past the check it
  // would print, and the PDF and the message count would show it.
  hooks_.answers = {1, 1};
  w->PulsStampa(0)->click();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Taratura mancante:");
  EXPECT_NE(hooks_.shown[0].lines[1].find("Taratura Schedine:"), std::string::npos);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_NE(state_.system.SystemOriginTag, "Stampato");
  // A preview is refused by the same check: no preview window, and one more message.
  w->PulsStampa(1)->click();
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(hooks_.shown.size(), 2u);
}

// The answer 2 stops the job after the window has already taken "Con Disegno" back to option 0.
// That change stays, while the printer, the origin tag and the missing PDF are as if the button
// had not been pressed.
TEST_F(SlipPrintWindow, AnnullaAtThePrinterQuestionPrintsNothing) {
  Store(20);
  Calibrate();
  auto w = Open();
  w->OpCedola(2)->click();
  hooks_.answers = {2};
  w->PulsStampa(0)->click();
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(state_.printing.CurrentPrinterName, "Laser");
  EXPECT_EQ(state_.system.SystemOriginTag, "Cedolina");
  EXPECT_TRUE(w->OpCedola(0)->isChecked());  // a direct print never prints the drawing
}

TEST_F(SlipPrintWindow, TheButtonsOfOtherWindowsOpenThemByName) {
  Store(12);
  // Filled before Open, so that the buttons leading to these three windows are on.
  available = {"StampaTab", "ImpostaStampante5", "InposCedolina"};
  auto w = Open();
  EXPECT_TRUE(w->ComStampaTab()->isEnabled());
  w->ComStampaTab()->click();
  w->PulsanteGiu(4)->click();
  // PulsanteGiu(0) goes with this option and is hidden under option 0, so the option is chosen
  // before the button is used.
  w->OpCedola(2)->click();
  // A value left over from elsewhere: opening the last window must end with MsgTitle cleared and
  // MsgAnswer at 0.
  state_.shell.MsgTitle = "1";
  w->PulsanteGiu(0)->click();
  EXPECT_EQ(state_.shell.MsgAnswer, 0);
  EXPECT_TRUE(state_.shell.MsgTitle.empty());
  EXPECT_EQ(opened, (std::vector<std::string>{"StampaTab:99", "ImpostaStampante5:0", "InposCedolina:0"}));
  // The calibration closed: the settings were saved before it and read after.
  EXPECT_TRUE(std::filesystem::exists(home_ / "zemo/variestampa.txt"));
}

// A hundred columns would give 20 slips. The stop is pressed while slip 7 is reported, slip 8 is
// still finished, and the preview gets 8 pages. PrintStop must be back at 0 afterwards, or it
// would be left standing for the next job.
TEST_F(SlipPrintWindow, AStopDuringTheJobEndsItAfterTheNextSlip) {
  Store(100);
  Calibrate();
  auto w = Open();
  ImpostaStampa* window = w.get();
  // The click is handed to the window's thread and the job waits until it is done, so the stop
  // falls at slip 7 each time. A blocking queued call deadlocks within one thread: the hook
  // therefore relies on the job running in another, while the print click keeps the window's
  // events moving.
  ScopedHook slipHook{ImpostaStampa::TestSlipHook(), [window](long long slip) {
                        if (slip == 7)
                          QMetaObject::invokeMethod(window, [window] { window->PulsanteGiu(3)->click(); },
                                                    Qt::BlockingQueuedConnection);
                      }};
  w->PulsStampa(1)->click();
  EXPECT_EQ(previewPages, 8);
  EXPECT_EQ(state_.system.PrintStop, 0);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// With the installed fonts: the receipt page ahead of the slips draws every
// share count whole, clear of the share amount (25,50 in 255, 1000 and 9999
// shares, upright and turned), and the amount the shares window shows.
TEST(SlipReceiptPageFonts, EveryShareCountClearOfTheAmount) {
  QtFontMeasurer& measurer = QtFontMeasurer::Shared();
  test::FakePrinter printer{measurer};
  test::FakeUi ui;
  ProgramState state;
  state.columns.StoredColumnCount = 51;
  state.system.ColumnPrice = Currency{5000};
  state.system.DrawsToPlay = 1;
  for (const long long shares : {255LL, 1000LL, 9999LL}) {
    for (const bool turned : {false, true}) {
      SCOPED_TRACE(std::to_string(shares) + (turned ? " turned" : " upright"));
      state.system.QuotaCount = static_cast<std::int32_t>(shares);
      state.settings.SlipType = turned ? 2 : 0;
      state.settings.SlipPrintFlag = turned ? 1 : 0;
      cPrinterPreview d(printer, ui, state);
      d.StartDoc();
      d.ScaleMode(0, 0, 20000, 28700);
      DrawSystemReceiptPage(d, state, ReceiptPageOptions{1, {}});
      d.EndDoc();
      std::vector<MetaOp> header;
      for (const MetaOp& op : d.RecordedPages().front().ops)
        if (op.text == std::to_string(shares) || op.text == QuoteShareText(Currency{255000}, shares))
          header.push_back(op);
      // One count and one amount, neither missing nor drawn twice. Without this an empty list
      // would have no overlaps and the next check would pass on nothing.
      ASSERT_EQ(header.size(), 2u);
      EXPECT_EQ(testing::OverlappingTexts(header, measurer, 0), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// The turned receipt page (a universal slip printed vertically) reaches the
// preview and the paper turned: a text drawn in a box with a font turned a
// quarter runs up the page from its corner.
TEST(SlipReceiptPageFonts, ATurnedTextIsPlayedTurned) {
  QtFontMeasurer& measurer = QtFontMeasurer::Shared();
  test::FakePrinter printer{measurer};
  test::FakeUi ui;
  ProgramState state;
  cPrinterPreview d(printer, ui, state);
  d.StartDoc();
  d.ScaleMode(0, 0, 20000, 28700);
  d.SetFontName("Arial");
  d.SetFontSize(28);
  // The angle is in tenths of a degree: 900 is a quarter turn.
  d.SetFontAngle(900);
  d.DrawText(10000, 20000, 20000, 28700, "Colonne = 1000", dt::kNoClip, kBlack);
  d.EndDoc();
  // 574 / 400 equals 28700 / 20000, both 1.435, so the page is scaled alike in both directions and
  // the text's proportions can be judged from its pixels.
  QImage page(400, 574, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // The block ends the painter before the image is read.
    QPainter painter(&page);
    PlayMetaPage(painter, d.RecordedPages().front(), QRectF(0, 0, 400, 574));
  }
  // The bounds start inside out, so the first dark pixel sets all four. On a blank page right
  // stays at -1, which the assertion after the loop catches.
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0);
  EXPECT_GT(bottom - top, 3 * (right - left));  // tall, not wide
}

}  // namespace
}  // namespace kvt
