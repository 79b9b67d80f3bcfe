// The listing window driven as a user does: sections, font, copies, preview,
// print, stop; and a listing printed to PDF read back with poppler.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "../../scripted_message_box.h"
#include "../../support/temp_home.h"
#include "../../support/wait_for.h"
#include "../print_fakes.h"
#include "core/program_state.h"
#include "core/scoped_hook.h"
#include "core/shared_tables.h"
#include "gated_pdf_printer.h"
#include "pdf_tools.h"
#include "printing/listing_sections.h"
#include "printing/ui/frm_printer_preview.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"
#include "printing/ui/stampa_tab.h"

namespace kvt {
namespace {

class Hooks : public kvt::testing::ScriptedMessageBox<ShellHooks> {
 public:
  int helps = 0;
  void ShowHelp() override { ++helps; }
};

// A printer that counts the copies it is sent and may act on a page.
class CopyPrinter : public test::FakePrinter {
 public:
  using FakePrinter::FakePrinter;
  std::function<void(int copy)> onPage;
  void DrawMetaPage(const MetaPage& p) override {
    FakePrinter::DrawMetaPage(p);
    if (onPage) onPage(endDocs + 1);
  }
};

// The listing window printing, through the program's own print dialogs
// answered "OK", to a PDF file of a temporary folder.
struct PdfListing {
  explicit PdfListing(ProgramState& s)
      : pdf(dir.filePath("tabulato.pdf")), printer(kPdfPrinterName), window(Ready(s), nullptr, &printer, &ui) {
    window.show();
  }
  // The PDF printer chosen, before the window reads the choice.
  ProgramState& Ready(ProgramState& s) {
    printer.SetPdfOutputFile(pdf.toStdString());
    s.printing.CurrentPrinterName = kPdfPrinterName;
    return s;
  }
  QTemporaryDir dir;
  QString pdf;
  QtPrinter printer;
  ScopedHook responder{QtPrintUi::TestResponder(), [](const std::string&, int, const std::string&) { return msg::kOk; }};
  QtPrintUi ui;
  StampaTab window;
};

class StampaTabWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home.path() / "andor");
    s.home = home.path();
    s.hooks = &hooks;
    LettereLivello(s.tables);
    FillCombinationCountsOfFive(s.tables);
    s.system.CurrentSystemName = "prova";
    s.system.SystemTitle = "Sistema Condizionato";
    s.system.ColumnPrice = Currency::FromUnits(1);
    for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
  }
  void FillColumns(Long count) {
    s.columns.ColumnsStore.Allocate(count + 5);
    s.columns.StoreCapacity = count + 5;
    Long c = 0;
    for (int a = 1; a <= 51 && c < count; ++a)
      for (int b = a + 1; b <= 55 && c < count; ++b)
        s.columns.ColumnsStore.SetColumn(++c, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), 52, 53, 54);
    s.columns.PassedColumnCount = count;
    s.columns.TotalColumnCount = count;
  }
  std::string CharFile() {
    std::ifstream in(home.path() / "andor" / "caratt.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  kvt::testing::TempHome home;
  Hooks hooks;
  ProgramState s;
  test::FixedMeasurer measurer;
  CopyPrinter printer{measurer};
  test::FakeUi printUi;
};

TEST_F(StampaTabWindow, OpensCleanAndKeepsTheFontChoice) {
  {
    std::ofstream(home.path() / "andor" / "caratt.txt", std::ios::binary) << " 7 \r\n";
    StampaTab w(s, nullptr, &printer, &printUi);
    EXPECT_EQ(w.windowTitle(), "Stampa tabulato:");
    EXPECT_EQ(s.printing.PreviewWindowSelector, 1);
    EXPECT_TRUE(w.OptionCarattere(1)->isChecked());  // 7 is no choice: "Normale"
    EXPECT_EQ(w.ListingFontSize(), 12);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(w.ChStampa(i)->isChecked());
    // The sections by the names of the windows that fill them.
    EXPECT_EQ(w.ChStampa(2)->text(), "Colonne filtro AND");
    EXPECT_EQ(w.ChStampa(3)->text(), "Colonne filtro  AND OR");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.ChStampa(i)->isEnabled());
    EXPECT_EQ(w.TextCopie()->text(), "1");
    EXPECT_EQ(w.Combo1()->currentText(), "Laser");
    EXPECT_EQ(s.printing.CurrentPrinterName, "Laser");
    EXPECT_FALSE(w.FrameS()->isVisibleTo(&w));
    w.show();
    w.PulsanteGiu(1)->click();
    EXPECT_EQ(s.printing.PreviewWindowSelector, 0);
  }
  EXPECT_EQ(CharFile(), std::string("\x20\x31\x20\x0D\x0A"));

  std::ofstream(home.path() / "andor" / "caratt.txt", std::ios::binary) << "-1";
  StampaTab w(s, nullptr, &printer, &printUi);
  EXPECT_TRUE(w.OptionCarattere(1)->isChecked());
  w.OptionCarattere(0)->click();
  EXPECT_EQ(w.ListingFontSize(), 9);
  EXPECT_EQ(w.ListingColumnsPerLine(), 35);
  w.show();
  w.close();
  EXPECT_EQ(CharFile(), std::string(" 0 \r\n"));
}

TEST_F(StampaTabWindow, SectionsCopiesAndHelp) {
  FillColumns(10);
  s.columns.TotalColumnCount = s.columns.StoreCapacity + 1;  // some columns lie in the overflow file
  StampaTab w(s, nullptr, &printer, &printUi);
  EXPECT_FALSE(w.ChStampa(4)->isEnabled());
  w.ChStampa(0)->click();
  EXPECT_EQ(w.ListingSections(0), 1);
  w.ChStampaSelez()->click();
  EXPECT_EQ(w.ChStampaSelez()->text(), "Deseleziona Tutto");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w.ListingSections(i), 1) << i;  // the disabled boxes too
  w.ChStampaSelez()->click();
  EXPECT_EQ(w.ChStampaSelez()->text(), "Seleziona Tutto");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w.ListingSections(i), 0) << i;

  w.HScroll1()->setValue(5);
  EXPECT_EQ(w.TextCopie()->text(), "5");
  EXPECT_EQ(w.ListingCopies(), 5);
  w.TextCopie()->selectAll();
  QTest::keyClick(w.TextCopie(), Qt::Key_Backspace);
  EXPECT_EQ(w.TextCopie()->text(), "1");
  EXPECT_EQ(w.ListingCopies(), 1);
  w.TextCopie()->selectAll();
  QTest::keyClicks(w.TextCopie(), "a-7x");
  EXPECT_EQ(w.TextCopie()->text(), "7");  // only digits are typed
  EXPECT_EQ(w.ListingCopies(), 7);
  w.TextCopie()->setText("00");  // pasted: no copies asked, one printed
  EXPECT_EQ(w.ListingCopies(), 0);
  w.TextCopie()->setText("99999999999");
  EXPECT_EQ(w.TextCopie()->text(), "1");
  EXPECT_EQ(w.ListingCopies(), 1);
  EXPECT_EQ(w.HScroll1()->value(), 5);  // the scroll bar stays

  w.ImageHelp()->click();
  EXPECT_EQ(hooks.helps, 1);
  w.Combo1()->setCurrentText("PDF");
  EXPECT_EQ(s.printing.CurrentPrinterName, "PDF");
  EXPECT_EQ(printer.DeviceName(), "PDF");
  w.ComPropieta()->click();
  EXPECT_EQ(printer.setupDialogs, std::vector<std::string>{"PDF"});
}

// The emptied box shows its "1" selected: the count typed next replaces it,
// and that many copies are printed ("3" is 3, not 13; "45" is 45, not 145).
TEST_F(StampaTabWindow, AnEmptiedCopiesBoxTakesTheCountTypedNext) {
  FillColumns(20);
  StampaTab w(s, nullptr, &printer, &printUi);
  w.show();
  w.ChStampa(4)->click();
  QLineEdit* copies = w.TextCopie();
  copies->setFocus();
  copies->end(false);
  QTest::keyClick(copies, Qt::Key_Backspace);
  EXPECT_EQ(copies->text(), "1");
  EXPECT_EQ(copies->selectedText(), "1");
  QTest::keyClick(copies, Qt::Key_3);
  EXPECT_EQ(copies->text(), "3");
  EXPECT_EQ(w.ListingCopies(), 3);
  hooks.answers = {1};
  w.PulsanteGiu(0)->click();
  EXPECT_EQ(printer.endDocs, 3);
  copies->selectAll();
  QTest::keyClick(copies, Qt::Key_Delete);
  QTest::keyClicks(copies, "45");
  EXPECT_EQ(copies->text(), "45");
  EXPECT_EQ(w.ListingCopies(), 45);
  // "0" typed is no count either: the "1" put back is replaced as well.
  copies->selectAll();
  QTest::keyClicks(copies, "02");
  EXPECT_EQ(copies->text(), "2");
  w.close();
}

// Enter presses the button that has the focus, as Space does; in the box of
// copies it presses none.
TEST_F(StampaTabWindow, EnterPressesTheFocusedButton) {
  FillColumns(10);
  StampaTab w(s, nullptr, &printer, &printUi);
  w.show();
  w.activateWindow();
  w.TextCopie()->setFocus();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return w.TextCopie()->hasFocus(); }, 5000));
  QTest::keyClick(w.TextCopie(), Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(printer.endDocs, 0);
  QPushButton* close = w.PulsanteGiu(1);
  ASSERT_EQ(close->text(), "Chiudi");
  close->setFocus();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return close->hasFocus(); }, 5000));
  QTest::keyClick(close, Qt::Key_Return);
  EXPECT_FALSE(w.isVisible());
  w.show();
  close->setFocus();
  QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(StampaTabWindow, PreviewOfTheHeadAloneAndOfTheColumns) {
  FillColumns(36);
  StampaTab w(s, nullptr, &printer, &printUi);
  int previews = 0;
  int pages = 0;
  ScopedHook hook(StampaTab::PreviewHook(), [&](Frm_P2& p) {
    ++previews;
    pages = p.Preview2()->Pages();
    EXPECT_EQ(p.windowTitle(), "Anteprima Tabulato:");
  });
  w.show();
  w.AnteprimaStampa()->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(s.system.PrintJobName, "");
  EXPECT_EQ(s.system.PrintStop, 0);
  EXPECT_EQ(s.system.GuaranteeSetting, 5);
  EXPECT_TRUE(w.AnteprimaStampa()->isEnabled());
  EXPECT_FALSE(w.FrameS()->isVisible());

  w.OptionCarattere(0)->click();
  w.ChStampa(4)->click();
  w.AnteprimaStampa()->click();
  EXPECT_EQ(previews, 2);
  EXPECT_EQ(w.RecordedPages(), 1);
  w.close();
}

TEST_F(StampaTabWindow, StopDuringTheDrawingShowsNothingAndFreesTheWindow) {
  FillColumns(600);
  StampaTab w(s, nullptr, &printer, &printUi);
  int previews = 0;
  ScopedHook hook(StampaTab::PreviewHook(), [&](Frm_P2&) { ++previews; });
  w.show();
  w.ChStampa(4)->click();
  // "Annulla:" is pressed while the run lets the window's events through.
  QTimer::singleShot(0, &w, [&] {
    EXPECT_TRUE(w.FrameS()->isVisible());
    EXPECT_FALSE(w.PulsanteGiu(1)->isEnabled());
    w.PulsanteGiu(2)->click();
  });
  w.AnteprimaStampa()->click();
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(printer.metaPages.size(), 0u);
  EXPECT_EQ(s.system.PrintStop, 0);
  EXPECT_TRUE(w.AnteprimaStampa()->isEnabled());
  EXPECT_TRUE(w.PulsanteGiu(1)->isEnabled());
  EXPECT_FALSE(w.FrameS()->isVisible());
  w.PulsanteGiu(1)->click();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(StampaTabWindow, PrintAsksFirstAndStopsBetweenCopies) {
  FillColumns(20);
  StampaTab w(s, nullptr, &printer, &printUi);
  w.show();
  w.ChStampa(4)->click();
  w.HScroll1()->setValue(3);

  hooks.answers = {2};  // "Annulla"
  w.PulsanteGiu(0)->click();
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].style, 105);
  EXPECT_EQ(hooks.shown[0].caption, "Stampante in corso... Laser");
  EXPECT_EQ(hooks.shown[0].lines[1], "Accettarsi che la carta sia inserita");
  EXPECT_EQ(printer.endDocs, 0);

  printer.onPage = [&](int copy) {
    if (copy == 2) w.PulsanteGiu(2)->click();
  };
  hooks.answers = {1};
  w.PulsanteGiu(0)->click();
  EXPECT_EQ(printer.endDocs, 2);  // the third copy is not sent
  EXPECT_EQ(w.TextSched(1)->text(), "2");
  EXPECT_EQ(s.system.PrintStop, 0);

  printer.onPage = nullptr;
  hooks.answers = {1};
  w.PulsanteGiu(0)->click();
  EXPECT_EQ(printer.endDocs, 5);
  w.TextCopie()->setText("00");
  hooks.answers = {1};
  w.PulsanteGiu(0)->click();
  EXPECT_EQ(printer.endDocs, 6);  // "00" still prints one copy
  w.close();
}

// A PDF that cannot be written is told once, with its cause and file, and
// the copies after it are not sent.
TEST_F(StampaTabWindow, AnUnwrittenPdfIsToldOnceAndStopsTheCopies) {
  FillColumns(20);
  StampaTab w(s, nullptr, &printer, &printUi);
  w.show();
  w.ChStampa(4)->click();
  w.HScroll1()->setValue(3);
  printer.failure = PrintFailure::DiskFull;
  printer.failedFile = "/stampe/tabulato.pdf";
  hooks.answers = {1};
  w.PulsanteGiu(0)->click();
  EXPECT_EQ(printer.endDocs, 1);
  ASSERT_EQ(hooks.shown.size(), 2u);  // the paper question, then the failure
  EXPECT_EQ(hooks.shown[1].caption, "Disco pieno:");
  EXPECT_EQ(hooks.shown[1].lines[1], "Impossibile scrivere il file tabulato.pdf");
  EXPECT_EQ(hooks.shown[1].lines[2], "nella cartella /stampe.");
  EXPECT_TRUE(w.AnteprimaStampa()->isEnabled());
  w.close();
}

TEST_F(StampaTabWindow, ALevelOutsideItsTableReportsAndCloses) {
  s.conditions.ConditionActive[4] = 1;
  s.conditions.ConditionCellState(4, 2) = 2;
  s.conditions.ConditionCellLevel(4, 2) = 50;
  StampaTab w(s, nullptr, &printer, &printUi);
  int previews = 0;
  ScopedHook hook(StampaTab::PreviewHook(), [&](Frm_P2&) { ++previews; });
  w.show();
  w.ChStampa(1)->click();
  w.AnteprimaStampa()->click();
  EXPECT_EQ(previews, 0);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Errore:");
  EXPECT_EQ(hooks.shown[0].lines[0], "Errore Imprevisto  N° =  9");
  EXPECT_EQ(s.system.PrintJobName, "");
  EXPECT_FALSE(w.isVisible());
}

TEST_F(StampaTabWindow, ColumnsOnlyPreviewsAndClosesItself) {
  FillColumns(12);
  int previews = 0;
  std::string first;
  ScopedHook hook(StampaTab::PreviewHook(), [&](Frm_P2& p) {
    ++previews;
    auto dev = p.Preview2();
    for (const MetaOp& op : dev->RecordedPages()[0].ops)
      if (op.kind == MetaOp::Kind::TextRect) {
        first = op.text;
        break;
      }
  });
  // The window shows no owner: the test's own printer cannot be handed in, so
  // the program's PDF printer serves.
  s.printing.CurrentPrinterName = kPdfPrinterName;
  ShowStampaTabColumnsOnly(s, nullptr);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(first, "Nome = prova   Colonne N° = 12");
  EXPECT_EQ(s.shell.MsgAnswer, 0);
  EXPECT_EQ(s.printing.PreviewWindowSelector, 0);
}

TEST_F(StampaTabWindow, AListingPrintedToPdfHasItsRecordedPages) {
  FillColumns(252);
  for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
  PdfListing listing(s);
  ASSERT_TRUE(listing.dir.isValid());
  const QString pdf = listing.pdf;
  StampaTab& w = listing.window;
  w.OptionCarattere(2)->click();  // 20 columns a block: several pages
  w.ChStampa(0)->click();
  w.ChStampa(4)->click();
  hooks.answers = {1};
  w.PulsanteGiu(0)->click();
  ASSERT_GT(w.RecordedPages(), 1);
  EXPECT_EQ(test::PdfPageCount(pdf), w.RecordedPages());
  const QString text = test::PdfText(pdf);
  EXPECT_TRUE(text.contains("Serovanta"));
  EXPECT_TRUE(text.contains("Numeri in gioco"));
  EXPECT_TRUE(text.contains("Sch. N° 51"));  // 252 columns: slips 1 to 51
  EXPECT_FALSE(text.contains("Sch. N° 52"));
  w.close();
}

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A listing of many pages printed to PDF: the window serves its events
// while the pages are drawn, the sheet counter follows them, "Annulla:"
// drops the document and leaves the old file as it was; printed whole, the
// file holds every page.
TEST_F(StampaTabWindow, APdfListingIsDrawnWhileTheWindowServesItsEventsAndStopsOnAnnulla) {
  FillColumns(1400);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path pdf = dir.filePath("tabulato.pdf").toStdString();
  std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 vecchia stampa";
  test::GatedPdfPrinter printer;
  printer.SetPdfOutputFile(pdf.string());
  s.printing.CurrentPrinterName = kPdfPrinterName;
  ScopedHook responder{QtPrintUi::TestResponder(), [](const std::string&, int, const std::string&) { return msg::kOk; }};
  QtPrintUi ui;
  StampaTab w(s, nullptr, &printer, &ui);
  w.show();
  w.OptionCarattere(2)->click();
  w.ChStampa(4)->click();

  // Three pages through, then the printer waits: the window goes on.
  printer.allowed = 3;
  int ticks = 0;
  QTimer counter;
  QObject::connect(&counter, &QTimer::timeout, [&] { ++ticks; });
  counter.start(5);
  // Watched from the window's own timer, as a user would: the sheets
  // counted, the window going on while the printer holds, then "Annulla:".
  bool sawSheets = false;
  int heldAt = -1, ticksWhileHeld = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (heldAt < 0) {
      if (printer.drawn.load() == 3 && w.TextSched(1)->text() == " 3") {
        sawSheets = true;
        heldAt = ticks;
      }
      return;
    }
    if (ticks < heldAt + 20 || ticksWhileHeld > 0) return;
    ticksWhileHeld = ticks - heldAt;
    EXPECT_FALSE(w.PulsanteGiu(1)->isEnabled());
    EXPECT_EQ(printer.drawn.load(), 3);  // still held: the window went on alone
    w.PulsanteGiu(2)->click();           // "Annulla:"
    printer.allowed = 1 << 30;
  });
  watch.start(5);
  w.PulsanteGiu(0)->click();
  watch.stop();
  EXPECT_TRUE(sawSheets);
  EXPECT_GE(ticksWhileHeld, 20);
  EXPECT_FALSE(printer.onWindowThread.load());
  const int pages = w.RecordedPages();
  ASSERT_GT(pages, 4);
  EXPECT_LT(printer.drawn.load(), pages);
  EXPECT_EQ(s.printing.PrintAborted, 1);
  // The old file as it was, and nothing of the job beside it.
  EXPECT_EQ(FileText(pdf), "%PDF-1.4 vecchia stampa");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_TRUE(w.AnteprimaStampa()->isEnabled());

  // Printed whole: every recorded page in the file.
  printer.drawn = 0;
  w.PulsanteGiu(0)->click();
  EXPECT_EQ(printer.LastFailure(), PrintFailure::None);
  EXPECT_EQ(printer.drawn.load(), pages);
  EXPECT_EQ(test::PdfPageCount(QString::fromStdString(pdf.string())), pages);
  EXPECT_EQ(w.TextSched(1)->text(), "1");  // the copy sent, once it is over
  w.close();
}

// The lines of a page printed in a fixed-pitch face, each rebuilt with every
// word at the character column its place gives.
std::vector<std::string> FixedPitchLines(const QString& pdf) {
  const auto words = test::PdfWords(pdf);
  double pitch = 0;
  for (const auto& w : words)
    if (w.text.size() >= 4) pitch = (w.xMax - w.xMin) / w.text.size();
  std::map<long, std::string> lines;
  const double left = 72.0 / 25.4;  // the listing's lines start 1 mm from the edge
  for (const auto& w : words) {
    std::string& line = lines[std::lround(w.yMin * 10)];
    const auto at = static_cast<std::size_t>(std::lround((w.xMin - left) / pitch));
    if (line.size() < at) line.resize(at, ' ');
    line = line.substr(0, at) + w.text.toStdString();
  }
  std::vector<std::string> out;
  for (auto& [y, line] : lines) out.push_back(line);
  return out;
}

std::vector<std::size_t> Bars(const std::string& line) {
  std::vector<std::size_t> at;
  for (std::size_t i = line.find('|'); i != std::string::npos; i = line.find('|', i + 1)) at.push_back(i);
  return at;
}

// A listing printed to PDF asks for no paper, and its filter-column and
// columns blocks stand in columns: every bar of a block's header has its bar
// on each row, and the numbers of one place start at one column. A filter
// column with no numbers has a header one character longer than its rows.
TEST_F(StampaTabWindow, APdfListingAsksForNoPaperAndKeepsItsBlocksAligned) {
  FillColumns(12);
  FiltersState& f = s.filters;
  s.conditions.ConditionActive[0] = 1;
  f.FilterColumnCount = 4;
  f.FilterColumnNumbers.Redim(0, 4, 0, 55);
  f.FilterColumnPoints.Redim(0, 4, 0, 5);
  f.FilterColumnConsecutives.Redim(0, 4, 0, 5);
  // Six numbers, five, three, none.
  const std::vector<std::vector<int>> numbers = {{3, 9, 14, 20, 22, 25}, {1, 2, 3, 4, 5}, {7, 30, 41}, {}};
  for (int col = 1; col <= 4; ++col) {
    for (int n : numbers[static_cast<std::size_t>(col - 1)]) f.FilterColumnNumbers(col, n) = 1;
    for (int v = 0; v <= 5; ++v) f.FilterColumnPoints(col, v) = f.FilterColumnConsecutives(col, v) = v < 2;
  }
  for (int v = 0; v <= 5; ++v) f.EqualPointsMax[v] = f.EqualConsecutivesMax[v] = kNoLimit;
  PdfListing listing(s);
  ASSERT_TRUE(listing.dir.isValid());
  const QString pdf = listing.pdf;
  StampaTab& w = listing.window;
  w.OptionCarattere(1)->click();
  w.ChStampa(2)->click();
  w.ChStampa(4)->click();
  w.PulsanteGiu(0)->click();
  w.close();
  EXPECT_TRUE(hooks.shown.empty());  // no question about paper for a file
  ASSERT_EQ(test::PdfPageCount(pdf), 1);

  const auto lines = FixedPitchLines(pdf);
  auto headerOf = [&](const char* mark) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(mark) != std::string::npos) return i;
    return lines.size();
  };
  struct Block {
    const char* header;
    int rows;
    std::size_t lastBarShift;  // of the header's last bar over its rows'
  };
  for (const Block b : {Block{"pr   cr", 6, 1}, Block{"Sch.", 5, 0}}) {
    SCOPED_TRACE(b.header);
    const std::size_t h = headerOf(b.header);
    ASSERT_LT(h + b.rows, lines.size());
    auto bars = Bars(lines[h]);
    EXPECT_GE(bars.size(), 4u);
    if (!bars.empty()) bars.back() -= b.lastBarShift;
    for (int r = 1; r <= b.rows; ++r) {
      // A last slip of fewer than five columns has no closing bar on its rows.
      auto row = Bars(lines[h + r]);
      if (row.size() + 1 == bars.size()) row.push_back(bars.back());
      EXPECT_EQ(row, bars) << lines[h] << "\n" << lines[h + r];
    }
  }
  // Columns block: the numbers of a column stand one under the other.
  const std::size_t h = headerOf("Sch.");
  auto starts = [](const std::string& line) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < line.size(); ++i)
      if (std::isdigit(static_cast<unsigned char>(line[i])) && (i == 0 || !std::isdigit(static_cast<unsigned char>(line[i - 1]))))
        at.push_back(i);
    return at;
  };
  for (int r = 2; r <= 5; ++r) EXPECT_EQ(starts(lines[h + r]), starts(lines[h + 1])) << lines[h + r];
}

}  // namespace
}  // namespace kvt
