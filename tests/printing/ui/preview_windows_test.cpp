// The toolbars of both preview windows and the page selection dialog, driven
// as a user does.
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolTip>
#include <QWidgetAction>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "gated_pdf_printer.h"
#include "pdf_tools.h"
#include "../../support/tab_stops.h"
#include "platform/focus_keys.h"
#include "printing/easy_print.h"
#include "printing/ui/f_anteprima.h"
#include "printing/ui/f_sel_pagine.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/painter_player.h"
#include "printing/ui/per_anteprima.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"
#include "core/scoped_hook.h"

namespace kvt {
namespace {

using test::InkBox;
using test::PdfPageCount;
using test::PdfText;

struct Box {
  std::string text;
  int style;
  std::string title;
};

class PreviewWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pdf = dir.filePath("out.pdf");
    printer.SetPdfOutputFile(pdf.toStdString());
  }
  ScopedHook responder{QtPrintUi::TestResponder(),
                       [this](const std::string& text, int style, const std::string& title) {
                         boxes.push_back({text, style, title});
                         return (style & 7) == msg::kYesNo ? answer : msg::kOk;
                       }};

  // A page-recording document of n pages, left in preview.
  void Record(EasyPrint& doc, int n) {
    doc.Anteprima(true);
    doc.SetFontName("Arial");
    doc.SetFontSize(12);
    for (int p = 1; p <= n; ++p) {
      doc.PrintLeft(20, 20, "Foglio " + std::to_string(p));
      if (p < n) doc.NewPage();
    }
    doc.NewPage();  // completes the last page as EndDoc would
  }

  QTemporaryDir dir;
  QString pdf;
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
  ProgramState state;
  std::vector<Box> boxes;
  int answer = msg::kYes;
};

// ---- page-recording preview ----------------------------------------------------------

// A preview opens showing the whole width of its page (an A4 sheet at 100 %,
// 794 pixels), or, where the screen is narrower than that, as wide as the
// screen less a window frame's borders (8 pixels a side), and whole on it.
void ExpectOpensWideEnoughForItsPage(const MetafilePreviewWindow& w) {
  const QRect screen = w.screen()->availableGeometry();
  EXPECT_TRUE(!w.HS()->isVisibleTo(&w) || w.width() >= screen.width() - 16)
      << w.width() << " of " << screen.width();
  EXPECT_TRUE(screen.contains(w.frameGeometry()));
}

TEST_F(PreviewWindows, AnteprimaLeafsDeletesAndChecksTypedPages) {
  EasyPrint doc(printer, ui);
  Record(doc, 5);
  F_Anteprima w(ui);
  w.Init(doc);
  w.ShowFirstPage();
  w.show();
  EXPECT_EQ(w.CmbZoom()->count(), 49);
  EXPECT_EQ(w.CmbZoom()->itemText(0), "10 %");
  EXPECT_EQ(w.CmbZoom()->itemText(48), "250 %");
  EXPECT_EQ(w.CmbPrinter()->currentText(), "PDF");
  EXPECT_TRUE(w.TxtPag()->isEnabled());

  w.Button("Indietro")->trigger();  // on page 1: nothing
  EXPECT_EQ(w.CurrentPage(), 1);
  w.Button("Ultima")->trigger();
  EXPECT_EQ(w.CurrentPage(), 5);
  w.Button("Prima")->trigger();
  EXPECT_EQ(w.CurrentPage(), 1);

  // Typing a page number: digits only; out of range is refused.
  w.TxtPag()->clear();
  QTest::keyClicks(w.TxtPag(), "x3-");
  EXPECT_EQ(w.TxtPag()->text(), "3");
  QTest::keyClick(w.TxtPag(), Qt::Key_Return);
  EXPECT_EQ(w.CurrentPage(), 3);
  w.TxtPag()->setText("9");
  QTest::keyClick(w.TxtPag(), Qt::Key_Return);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Numero di pagina non valido");
  EXPECT_EQ(w.CurrentPage(), 3);

  // Deleting the last page while it is shown shows the one before.
  w.Button("Ultima")->trigger();
  answer = msg::kNo;
  w.Button("Elimina")->trigger();
  EXPECT_EQ(doc.PagineTotAnteprima(), 5);
  answer = msg::kYes;
  w.Button("Elimina")->trigger();
  EXPECT_EQ(boxes.back().text, "Eliminare la pagina corrente n° 5 ?");
  EXPECT_EQ(boxes.back().title, "Conferma eliminazione pagina");
  EXPECT_EQ(w.CurrentPage(), 4);
  EXPECT_EQ(w.Text1()->text(), "4");
  EXPECT_EQ(w.TxtPag()->text(), "4");
  w.Button("Avanti")->trigger();
  EXPECT_EQ(w.CurrentPage(), 4);
}

// The preview of `pages` pages shown, its paging keys pressed where the
// focus is at opening, as `pageBox` reads the page each shows; Ctrl+Shift+P
// prints the page shown.
void ExpectPagingKeys(QDialog& w, const QLineEdit* pageBox, int pages, const QString& pdf) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.focusWidget() && w.focusWidget()->hasFocus(); }));
  const auto key = [&](QKeySequence k) {
    QTest::keySequence(w.focusWidget(), k);
    return pageBox->text().toInt();
  };
  EXPECT_EQ(key(QKeySequence(Qt::Key_PageDown)), 2);
  EXPECT_EQ(key(QKeySequence(Qt::Key_End)), pages);
  EXPECT_EQ(key(QKeySequence(Qt::Key_PageUp)), pages - 1);
  EXPECT_EQ(key(QKeySequence(Qt::Key_Home)), 1);
  EXPECT_EQ(key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)), 1);
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

// The toolbar's buttons by keyboard: each of the given keys presses its
// button and is named in its tooltip; Tab goes round every button of the
// toolbar.
void ExpectBarCommandsReachable(QDialog& w, QToolBar* bar, const std::vector<std::pair<QString, QKeySequence>>& keys) {
  for (const auto& [name, sequence] : keys)
    testing::ExpectCommandKey(bar->findChild<QAction*>(name), sequence, name.toStdString());
  testing::ExpectBarCommandsAmong(bar, testing::TabStops(w, 60));
}

TEST_F(PreviewWindows, AnteprimaByKeyboard) {
  EasyPrint doc(printer, ui);
  Record(doc, 5);
  F_Anteprima w(ui);
  w.Init(doc);
  w.ShowFirstPage();
  ExpectPagingKeys(w, w.TxtPag(), 5, pdf);
  EXPECT_EQ(w.CurrentPage(), 1);
  ExpectBarCommandsReachable(w, w.Toolbar1(),
                             {{"Stampa", QKeySequence(Qt::CTRL | Qt::Key_P)},
                              {"PaginaCorrente", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
                              {"Prima", QKeySequence(Qt::Key_Home)},
                              {"Indietro", QKeySequence(Qt::Key_PageUp)},
                              {"Avanti", QKeySequence(Qt::Key_PageDown)},
                              {"Ultima", QKeySequence(Qt::Key_End)},
                              {"Chiudi", QKeySequence(Qt::Key_Escape)}});
  // Enter on a button Tab stopped at presses it.
  QWidget* next = w.Toolbar1()->widgetForAction(w.Button("Avanti"));
  next->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return next->hasFocus(); }));
  QTest::keyClick(next, Qt::Key_Return);
  EXPECT_EQ(w.CurrentPage(), 2);
  QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(PreviewWindows, AnteprimaWithoutPagesOffersNothingToPrint) {
  EasyPrint doc(printer, ui);
  Record(doc, 1);
  F_Anteprima w(ui);
  w.Init(doc);
  w.ShowFirstPage();
  EXPECT_FALSE(w.TxtPag()->isEnabled());  // one page
  w.Button("Avanti")->trigger();
  w.Button("Ultima")->trigger();
  EXPECT_EQ(w.CurrentPage(), 1);
  w.Button("Elimina")->trigger();
  EXPECT_EQ(w.CurrentPage(), 0);
  EXPECT_EQ(w.Text1()->text(), "0");
  EXPECT_TRUE(w.TxtPag()->text().isEmpty());
  EXPECT_FALSE(w.TxtPag()->isEnabled());
  EXPECT_FALSE(w.PicPrinter()->isVisibleTo(&w));
  EXPECT_FALSE(w.HScroll1()->isEnabled());
  EXPECT_FALSE(w.CmbZoom()->isEnabled());
  EXPECT_FALSE(w.CmbPrinter()->isEnabled());
  for (const char* key : {"Stampa", "PaginaCorrente", "Elimina"}) EXPECT_FALSE(w.Button(key)->isEnabled()) << key;
  w.Button("Avanti")->trigger();
  EXPECT_EQ(w.CurrentPage(), 0);
}

TEST_F(PreviewWindows, AnteprimaFitsGridsDragsAndChangesPrinter) {
  EasyPrint doc(printer, ui);
  Record(doc, 2);
  F_Anteprima w(ui);
  w.resize(900, 600);
  w.Init(doc);
  w.ShowFirstPage();
  w.show();
  QApplication::processEvents();

  // Fit to the height: the index from the printable height and the page area.
  const double k = w.Surface().DotsPerInch() / 25.4;
  const double areaH = w.PicContainer()->height() / k;
  long long expected = std::llround((100.0 / printer.ScaleHeight() * (areaH - 20)) / 5 - 2);
  expected = std::clamp<long long>(expected, 0, 48);
  w.Button("Adatta")->trigger();
  EXPECT_NEAR(w.CmbZoom()->currentIndex(), expected, 1);
  w.Button("Zoom")->trigger();
  EXPECT_EQ(w.CmbZoom()->currentIndex(), 18);

  // At 100 % the sheet is larger than the area: the page can be dragged.
  ASSERT_GT(w.VScroll1()->maximum(), 0);
  const QPoint start = w.PicPrinter()->rect().center();
  QTest::mousePress(w.PicPrinter(), Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(0, 40)), w.PicPrinter()->mapToGlobal(QPointF(start - QPoint(0, 40))),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(w.PicPrinter(), &move);
  QTest::mouseRelease(w.PicPrinter(), Qt::LeftButton, {}, start - QPoint(0, 40));
  EXPECT_NEAR(w.VScroll1()->value(), 40 / k, 1);
  EXPECT_EQ(w.HScroll1()->value(), 0);

  // The grid stays under the page.
  w.Button("Griglia")->trigger();
  const QImage withGrid = w.Surface().image();
  int inked = 0;
  for (int y = 0; y < withGrid.height(); ++y) inked += withGrid.pixel(int(std::lround(5 * k)), y) != QColor(Qt::white).rgb();
  EXPECT_GT(inked, withGrid.height() / 4);  // the dotted line 5 mm from the sheet's edge
  w.Button("Griglia")->trigger();
  EXPECT_EQ(w.Surface().image().pixel(int(100 * k), int(100 * k)), QColor(Qt::white).rgb());
  w.Button("Margini")->trigger();
  EXPECT_EQ(w.VScroll1()->value(), 0);

  // Another printer: the zoom goes back to 100 %, the margins are measured again.
  printer.SetPdfMargins(10);
  w.CmbZoom()->setCurrentIndex(5);
  w.CmbPrinter()->setCurrentIndex(w.CmbPrinter()->findText("PDF") == 0 ? 0 : w.CmbPrinter()->findText("PDF"));
  w.CmbPrinter()->currentIndexChanged(w.CmbPrinter()->currentIndex());
  EXPECT_EQ(w.CmbZoom()->currentIndex(), 18);
  EXPECT_FLOAT_EQ(doc.AreaNonStampabileX(), -10);
  EXPECT_TRUE(boxes.empty());

  // The printer's settings dialog: its orientation is applied and the page
  // is laid out again.
  {
    ScopedHook setup(QtPrinter::SetupDialogHook(), [](QPrinter& p) {
      p.setPageOrientation(QPageLayout::Landscape);
      return true;
    });
    w.Button("ShowPrinter")->trigger();
  }
  EXPECT_EQ(printer.Orientation(), 2);
  EXPECT_GT(w.Surface().WidthMm(), w.Surface().HeightMm());
}

TEST_F(PreviewWindows, SelectionDialogChecksItsChoice) {
  EasyPrint doc(printer, ui);
  Record(doc, 5);
  F_SelPagine d(ui);
  EXPECT_EQ(d.LabNumSel()->text(), "-");
  d.Init(doc, 0, 0);
  EXPECT_EQ(d.windowTitle(), "Seleziona pagine da stampare:");
  EXPECT_EQ(d.List1()->count(), 5);
  EXPECT_EQ(d.List1()->item(0)->text(), "Pagina       1");
  EXPECT_EQ(d.LabNumSel()->text(), "Pagine selezionate 0");
  EXPECT_FALSE(d.Combo1()->isEnabled());
  EXPECT_TRUE(d.Frame2(0)->isVisibleTo(&d));
  EXPECT_FALSE(d.Frame2(1)->isVisibleTo(&d));

  struct Case {
    const char* first;
    const char* last;
    const char* message;
  } cases[] = {{"", "3", "Pagina DA non valida"},
               {"0", "3", "Pagina DA non valida"},
               {"3", "2", "Pagina DA non può essere maggiore di Pagina A"},
               {"7", "9", "Pagina DA non valida le pagine totali sono 5"},
               {"2", "9", "Pagina A non valida  le pagine totali sono 5"}};
  for (auto c : cases) {
    boxes.clear();
    d.Text1(0)->setText(c.first);
    d.Text1(1)->setText(c.last);
    d.Command1(0)->click();
    ASSERT_EQ(boxes.size(), 1u) << c.first;
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].title, "Seleziona pagine da stampare:");
    EXPECT_EQ(boxes[0].style, msg::kExclamation);
  }
  EXPECT_FALSE(QFile::exists(pdf));

  // Only digits reach the boxes; Enter moves on to the last page.
  d.show();
  d.Text1(0)->clear();
  d.Text1(0)->setFocus();
  QTest::keyClicks(d.Text1(0), "a1b");
  EXPECT_EQ(d.Text1(0)->text(), "1");
  // A decimal sign is refused in words, and the fraction with it: "2.5" is
  // page 2, never 25.
  d.Text1(0)->clear();
  QTest::keyClicks(d.Text1(0), "2.5");
  EXPECT_EQ(d.Text1(0)->text(), "2");
  EXPECT_EQ(QToolTip::text().toStdString(), kWholeNumbersOnlyTip);
  QTest::keyClick(d.Text1(0), Qt::Key_Return);
  EXPECT_EQ(d.focusWidget(), d.Text1(1));

  // List mode: nothing chosen, then pages 1, 3 and 4.
  d.Option1(1)->setChecked(true);
  EXPECT_TRUE(d.Frame2(1)->isVisibleTo(&d));
  boxes.clear();
  d.Command1(0)->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Nessun numero di pagina è stato selezionato");
  for (int i : {0, 2, 3}) d.List1()->item(i)->setSelected(true);
  EXPECT_EQ(d.LabNumSel()->text(), "Pagine selezionate 3");
  d.Command1(0)->click();
  ASSERT_EQ(PdfPageCount(pdf), 3);
  EXPECT_TRUE(PdfText(pdf, 2).contains("Foglio 3"));
  EXPECT_TRUE(PdfText(pdf, 3).contains("Foglio 4"));
}

TEST_F(PreviewWindows, SelectionOfAnEmptyDocument) {
  EasyPrint doc(printer, ui);
  doc.Anteprima(true);
  F_SelPagine d(ui);
  d.Init(doc, 0, 0);
  EXPECT_EQ(d.Text1(1)->text(), "0");
  d.Command1(0)->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Pagina DA non può essere maggiore di Pagina A");
}

// ---- metafile preview ------------------------------------------------------------------

TEST_F(PreviewWindows, MetafilePreviewToolbar) {
  std::string origin = "Cedolina";
  std::weak_ptr<cPrinterPreview> released;
  {
    frm_PrinterPreview w(printer, ui, state);
    w.SetSystemOriginTag(&origin);
    EXPECT_EQ(w.windowTitle(), "Anteprima di Stampa:    KVT-Marvendo");
    EXPECT_EQ(state.printing.CurrentPrinterName, w.Combo1()->itemText(0).toStdString());
    auto dev = w.Preview();
    released = dev;
    dev->SetOrientation(1);
    dev->StartDoc();
    dev->ScaleMode(0, 0, 2100, 2970);
    dev->SetFontName("Arial");
    dev->SetFontSize(14);
    dev->SetForeColor(0);
    dev->SetBackColor(0xFFFFFF);
    for (int p = 1; p <= 3; ++p) {
      dev->DrawText(200, 200, 2100, 2970, "Prospetto " + std::to_string(p), 256);
      dev->DrawRect(false, 100, 100, 2000, 2870);
      if (p < 3) dev->NewPage();
    }
    dev->EndDoc();
    dev->ShowReport();
    dev.reset();
    w.show();
    QApplication::processEvents();
    // The page opens with its top in sight, below the toolbar.
    ExpectOpensWideEnoughForItsPage(w);
    const QToolBar* bar = w.findChild<QToolBar*>("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(w.PCT()->mapTo(&w, QPoint(0, 0)).y(), bar->geometry().bottom());
    EXPECT_EQ(w.Text1()->text(), "3");
    EXPECT_EQ(w.Text2()->text(), "1");
    EXPECT_FALSE(InkBox(w.PCT()->image().convertToFormat(QImage::Format_Grayscale8)).isNull());

    w.BarClick("PaginaMeno");
    EXPECT_EQ(w.Text2()->text(), "1");
    w.Button("PaginaPiu")->trigger();
    EXPECT_EQ(w.Text2()->text(), "2");
    w.Button("UltimaPagina")->trigger();
    EXPECT_EQ(w.Text2()->text(), "3");
    w.Button("PaginaPiu")->trigger();
    EXPECT_EQ(w.Text2()->text(), "3");
    w.Button("PrimaPagina")->trigger();
    EXPECT_EQ(w.Text2()->text(), "1");

    // Ten sizes from 20 % to 200 %.
    const int width100 = w.PCT()->width();
    for (int i = 0; i < 5; ++i) w.Button("ZoomMeno")->trigger();
    EXPECT_EQ(w.ZoomPercent(), 20);
    EXPECT_NEAR(w.PCT()->width(), width100 / 5.0, 1);
    for (int i = 0; i < 10; ++i) w.Button("ZoomPiu")->trigger();
    EXPECT_EQ(w.ZoomPercent(), 200);
    EXPECT_NEAR(w.PCT()->width(), width100 * 2.0, 1);
    // A sheet of 210 mm is 11906 twips at 100 %.
    EXPECT_NEAR(width100 * 1440.0 / w.logicalDpiX(), 11906, 16);
    EXPECT_TRUE(w.HS()->isVisibleTo(&w));

    w.Button("StampaPagina")->trigger();
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).contains("Prospetto 1"));
    EXPECT_EQ(origin, "Cedolina");
    w.Button("StampaTutto")->trigger();
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(origin, "Stampato");
    w.Button("Chiudi")->trigger();
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_TRUE(released.expired());  // closing released the device
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PreviewWindows, MetafilePreviewByKeyboard) {
  frm_PrinterPreview w(printer, ui, state);
  auto dev = w.Preview();
  dev->StartDoc();
  dev->ScaleMode(0, 0, 2100, 2970);
  dev->SetFontName("Arial");
  dev->SetFontSize(14);
  for (int p = 1; p <= 3; ++p) {
    dev->DrawText(200, 200, 2100, 2970, "Prospetto " + std::to_string(p), 256);
    if (p < 3) dev->NewPage();
  }
  dev->EndDoc();
  dev->ShowReport();
  dev.reset();
  ExpectPagingKeys(w, w.Text2(), 3, pdf);
  QTest::keySequence(w.focusWidget(), QKeySequence::ZoomOut);
  EXPECT_EQ(w.ZoomPercent(), 80);
  QTest::keySequence(w.focusWidget(), QKeySequence::ZoomIn);
  EXPECT_EQ(w.ZoomPercent(), 100);
  ExpectBarCommandsReachable(w, w.Bar(),
                             {{"StampaTutto", QKeySequence(Qt::CTRL | Qt::Key_P)},
                              {"StampaPagina", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
                              {"PrimaPagina", QKeySequence(Qt::Key_Home)},
                              {"PaginaMeno", QKeySequence(Qt::Key_PageUp)},
                              {"PaginaPiu", QKeySequence(Qt::Key_PageDown)},
                              {"UltimaPagina", QKeySequence(Qt::Key_End)},
                              {"ZoomMeno", QKeySequence(QKeySequence::ZoomOut)},
                              {"ZoomPiu", QKeySequence(QKeySequence::ZoomIn)},
                              {"Chiudi", QKeySequence(Qt::Key_Escape)}});
  QTest::keySequence(w.focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(PdfPageCount(pdf), 3);
  QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// Counts the times the progress window is shown once `armed` is set.
class ProgressShows : public QObject {
 public:
  bool armed = false;
  int shows = 0;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (armed && e->type() == QEvent::Show && o->objectName() == "StampaInCorso") ++shows;
    return false;
  }
};

// "Stampa tutto" draws the pages on a worker behind its progress window:
// the window counts them, its "Annulla:" drops the document (the old file
// stays as it was) and closes the window for good; printed whole, the file
// holds every page.
TEST_F(PreviewWindows, MetafilePreviewPrintsOnAWorkerAndAnnullaDropsTheDocument) {
  const std::filesystem::path file = pdf.toStdString();
  std::ofstream(file, std::ios::binary) << "%PDF-1.4 vecchia stampa";
  test::GatedPdfPrinter gated;
  gated.SetPdfOutputFile(file.string());
  frm_PrinterPreview w(gated, ui, state);
  auto dev = w.Preview();
  dev->SetOrientation(1);
  dev->StartDoc();
  dev->ScaleMode(0, 0, 2100, 2970);
  dev->SetFontName("Arial");
  dev->SetFontSize(14);
  for (int p = 1; p <= 6; ++p) {
    dev->DrawText(200, 200, 2100, 2970, "Prospetto " + std::to_string(p), 256);
    if (p < 6) dev->NewPage();
  }
  dev->EndDoc();
  dev->ShowReport();
  w.show();

  gated.allowed = 2;
  QString shown;
  ProgressShows reshown;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (!progress || progress->objectName() != "StampaInCorso" || !shown.isEmpty()) return;
    if (progress->labelText() != "Pagina 2 di 6") return;
    shown = progress->labelText();
    progress->findChild<QPushButton*>()->click();  // "Annulla:"
    reshown.armed = true;
    gated.allowed = 1 << 30;
  });
  qApp->installEventFilter(&reshown);
  watch.start(5);
  state.printing.PrintAborted = 0;
  w.Button("StampaTutto")->trigger();
  watch.stop();
  qApp->removeEventFilter(&reshown);
  EXPECT_EQ(shown, "Pagina 2 di 6");
  EXPECT_EQ(reshown.shows, 0);  // the page count that follows shows no window again
  EXPECT_FALSE(gated.onWindowThread.load());
  EXPECT_EQ(state.printing.PrintAborted, 1);
  std::ifstream old(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "%PDF-1.4 vecchia stampa");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);

  w.Button("StampaTutto")->trigger();
  EXPECT_EQ(gated.LastFailure(), PrintFailure::None);
  EXPECT_EQ(PdfPageCount(pdf), 6);
  EXPECT_TRUE(PdfText(pdf, 6).contains("Prospetto 6"));
  EXPECT_TRUE(boxes.empty());
  w.close();
}

TEST_F(PreviewWindows, MetafilePreviewPlacesThePageAsItPrints) {
  // 5 mm margins: the printable area starts 5 mm into the sheet and is
  // 200 mm wide; a square of an inch at an inch from its corner shows an
  // inch wide, 5 mm + an inch from the sheet's edge.
  printer.SetPdfMargins(5);
  frm_PrinterPreview w(printer, ui, state);
  auto dev = w.Preview();
  dev->SetOrientation(1);
  dev->StartDoc();
  dev->ScaleMode(0, 0, 2000, 2870);  // tenths of a millimetre of the printable area
  dev->DrawRect(false, 254, 254, 508, 508);
  dev->EndDoc();
  dev->ShowReport();
  dev.reset();
  w.show();
  QApplication::processEvents();
  const QImage img = w.PCT()->image().convertToFormat(QImage::Format_Grayscale8);
  const QRect ink = InkBox(img);
  ASSERT_FALSE(ink.isNull());
  const double pxPerMm = img.width() / 210.0;
  EXPECT_NEAR(ink.width(), 25.4 * pxPerMm, 2);
  EXPECT_NEAR(ink.height(), 25.4 * pxPerMm, 2);
  EXPECT_NEAR(ink.left(), (5 + 25.4) * pxPerMm, 2);
  EXPECT_NEAR(ink.top(), (5 + 25.4) * pxPerMm, 2);
  w.close();
}

TEST_F(PreviewWindows, ListingPreviewShowsTheDocumentOfItsSelector) {
  state.printing.PreviewWindowSelector = 1;
  QWidget owner;
  owner.setGeometry(150, 100, 500, 400);
  owner.show();
  Frm_P2 w(printer, ui, state, &owner);
  EXPECT_EQ(w.windowTitle(), "Anteprima Tabulato:");
  EXPECT_EQ(w.Combo1(), nullptr);
  auto dev = w.Preview2();
  dev->SetOrientation(1);
  dev->StartDoc();
  dev->ScaleMode(0, 0, 210, 297);
  dev->SetFontName("Courier New");
  dev->SetFontSize(10);
  dev->DrawText(10, 10, 210, 297, "Tabulato", 256);
  dev->NewPage();
  dev->DrawText(10, 10, 210, 297, "Seconda", 256);
  dev->EndDoc();
  dev->ShowReport();
  w.show();
  QApplication::processEvents();
  ExpectOpensWideEnoughForItsPage(w);
  // Widened, it still opens centred over the window that asked for it.
  EXPECT_LE(std::abs(w.frameGeometry().center().x() - owner.frameGeometry().center().x()), 2);
  EXPECT_EQ(w.Text1()->text(), "2");
  EXPECT_FALSE(InkBox(w.PCT()->image().convertToFormat(QImage::Format_Grayscale8)).isNull());
  w.Button("UltimaPagina")->trigger();
  EXPECT_EQ(w.Text2()->text(), "2");
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// ---- capture and list search -------------------------------------------------------------

TEST(PerAnteprima, FindListEntryStartsAtTheSecondEntry) {
  QComboBox list;
  list.addItems({"10", "100 %", "Alfa", "alfabeto"});
  EXPECT_TRUE(FindListEntry("10", &list));
  EXPECT_EQ(list.currentIndex(), 1);  // "10" itself is found only when nothing later matches
  EXPECT_TRUE(FindListEntry("ALFA", &list));
  EXPECT_EQ(list.currentIndex(), 2);
  EXPECT_FALSE(FindListEntry("zeta", &list));
  EXPECT_EQ(list.currentIndex(), -1);
  QComboBox one;
  one.addItems({"solo"});
  EXPECT_TRUE(FindListEntry("so", &one));
  EXPECT_EQ(one.currentIndex(), 0);
}

TEST(PerAnteprima, CaptureMeasuresTheClientArea) {
  QWidget w;
  w.resize(120, 80);
  w.setAutoFillBackground(true);
  QPalette pal;
  pal.setColor(QPalette::Window, Qt::red);
  w.setPalette(pal);
  auto pic = CaptureFormPicture(&w);
  ASSERT_TRUE(pic->Picture);
  EXPECT_EQ(pic->Picture->WidthPx(), 120);
  EXPECT_EQ(pic->Picture->HeightPx(), 80);
  EXPECT_NEAR(pic->Width(), 120 * 25.4 / w.logicalDpiX(), 1e-9);
  EXPECT_TRUE(CaptureWindowArea(&w, true, 0, 0, 0, 10)->Picture->WidthPx() == 0);
}

// A window printed while the user types in it: the caret is not on the
// picture, and the field has its focus back afterwards.
TEST(PerAnteprima, TheTextCaretIsNeverCaptured) {
  QWidget w;
  auto* field = new QLineEdit("Ricevitoria Bianchi", &w);
  field->setGeometry(10, 10, 200, 24);
  field->setCursorPosition(static_cast<int>(field->text().size()));
  w.resize(240, 50);
  w.show();
  QApplication::setActiveWindow(&w);
  field->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(field->hasFocus());
  auto image = [&w] {
    auto pic = CaptureFormPicture(&w);
    return static_cast<const QtImage&>(*pic->Picture).image();
  };
  const QImage typing = image();
  EXPECT_TRUE(field->hasFocus());
  field->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(typing, image());
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

TEST(PainterPlayer, AFontOfNPointsTakesNPointsOfLine) {
  for (const char* name : {"Arial", "Courier New", "Times New Roman"}) {
    const FontFace face{name, false, false};
    QImage img(10, 10, QImage::Format_RGB32);
    img.setDotsPerMeterX(11811);  // 300 dpi
    img.setDotsPerMeterY(11811);
    const double cellPx = 12 * 300 / 72.0;  // 12 points
    const QFontMetricsF fm(CellFont(face, cellPx, &img), &img);
    EXPECT_NEAR(fm.ascent() + fm.descent(), cellPx, cellPx * 0.03) << name;
    EXPECT_NEAR(QtFontMeasurer::Shared().TextWidth(face, "", 10), 0, 1e-12);
    EXPECT_GT(QtFontMeasurer::Shared().TextWidth(face, "MMMM", 10), QtFontMeasurer::Shared().TextWidth(face, "iiii", 10) - 1e-9);
  }
}

}  // namespace
}  // namespace kvt
