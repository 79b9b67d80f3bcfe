// The receipts-on-slips window, driven as a user does: the offset bars and
// their saved offsets, the copy that the slip layout selects, the receipt's
// numbers line, and the print of one receipt a page.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <fstream>
#include <iterator>

#include "../../support/printed_edges.h"
#include "../../support/temp_home.h"
#include "../../scripted_message_box.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "pdf_tools.h"
#include "platform/units.h"
#include "platform/flex_grid.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/inpos_ce2.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/qt_print_ui.h"
#include "printing/ui/qt_printer.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Opens the receipt window over a temporary program folder and checks its two copies of the
// receipt, portrait and landscape, on screen and as printed in a PDF. A test writes the choice
// file with Offsets or the receipt file with Write before calling Open, because the window reads
// both as it is built. The "Chiudi" button, ComChiudi(0), saves and ComChiudi(1) drops the
// changes, so Read afterwards tells the two apart. Printing asks through the scripted message box,
// whose answers a test sets before the click.
class SlipReceiptWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    home = folder.path();
    // Made in advance because opening a file for writing does not create its folder, and Write
    // would then put nothing on disk.
    for (const char* f : {"giocate", "zemo", "piramide", "immagini"}) fs::create_directories(home / f);
    s.home = home;
    s.hooks = &hooks;
    s.system.ColumnPrice = Currency::FromDouble(0.5);
    s.system.CurrentSystemName = "kvt1";
    s.settings.ReceiptQuotaCount = 1;
    s.settings.SlipReceiptPrinterName = kPdfPrinterName;
    pdf = (home / "out.pdf").string();
    printer.SetPdfOutputFile(pdf);
  }
  // Binary, so that the "\r\n" in the test data is stored as it stands. The stream is a temporary
  // and closes at the end of the statement, so the window can read the file straight away.
  void Write(const std::string& rel, const std::string& bytes) { std::ofstream(home / rel, std::ios::binary) << bytes; }
  std::string Read(const std::string& rel) const {
    std::ifstream in(home / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The choice file of no category with the four offsets.
  void Offsets(long long top, long long left, long long topX, long long leftX) {
    std::string line;
    for (long long v : {top, left, topX, leftX}) line += NumberItem(v);
    std::string entries;
    for (int i = 0; i < kPictureEntries; ++i) entries += "\r\n";  // the entry lines, empty: a whole file
    Write("immagini/nomefoto.txt",
          NumberItem(0) + NumberItem(1) + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n" + entries);
  }
  std::unique_ptr<InposCe2> Open() { return std::make_unique<InposCe2>(s, nullptr, &printer, &ui); }
  static QPoint At(int leftTwips, int topTwips) { return {TwipsToPixelsX(leftTwips), TwipsToPixelsY(topTwips)}; }

  kvt::testing::TempHome folder;
  fs::path home;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  std::string pdf;
  QtPrinter printer{kPdfPrinterName};
  QtPrintUi ui;
};

// 4000, 2000, 600 and 7000 are the largest offsets accepted. One more in each leaves both copies
// at the corner, but the numbers are not corrected in the file: saving writes 4001 and the others
// back as read.
TEST_F(SlipReceiptWindow, SavedOffsetsInRangeMoveTheCopiesAndOthersAreKeptAsRead) {
  Offsets(4000, 2000, 600, 7000);
  {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Anteprima Cedolina Schedine:");
    EXPECT_EQ(w->Landscape().FramSchedina->pos(), At(2000, 4000));
    EXPECT_EQ(w->Portrait().FramSchedina->pos(), At(7000, 600));
    EXPECT_EQ(w->Portrait().HScr->value(), 7000);
  }
  Offsets(4001, 2001, 601, 7001);
  auto w = Open();
  EXPECT_EQ(w->Landscape().FramSchedina->pos(), QPoint(0, 0));
  EXPECT_EQ(w->Portrait().FramSchedina->pos(), QPoint(0, 0));
  w->ComChiudi(0)->click();
  const std::string line = NumberItem(4001) + NumberItem(2001) + NumberItem(601) + NumberItem(7001);
  // The first line is 8 characters, two items of three and the line end; each offset line adds its
  // own length and 2. The picture entries after them are left out of the comparison.
  EXPECT_EQ(Read("immagini/nomefoto.txt").substr(0, 8 + 3 * (line.size() + 2)),
            NumberItem(0) + NumberItem(1) + "\r\n" + line + "\r\n" + line + "\r\n" + line + "\r\n");
}

TEST_F(SlipReceiptWindow, MovedBarsAreKeptByChiudiOnly) {
  Offsets(0, 0, 0, 0);
  const std::string before = Read("immagini/nomefoto.txt");
  {
    auto w = Open();
    // The portrait copy's vertical bar is the third offset, which is where 300 must appear after
    // "Chiudi" and must not after "Annulla".
    w->Portrait().VScr->setValue(300);
    EXPECT_EQ(w->Portrait().FramSchedina->pos(), At(0, 300));
    w->ComChiudi(1)->click();  // "Annulla"
  }
  EXPECT_EQ(Read("immagini/nomefoto.txt"), before);
  auto w = Open();
  w->Portrait().VScr->setValue(300);
  w->ComChiudi(0)->click();
  EXPECT_NE(Read("immagini/nomefoto.txt").find(NumberItem(0) + NumberItem(0) + NumberItem(300) + NumberItem(0)),
            std::string::npos);
}

// Flag 0 shows the portrait copy and 1 the landscape one, each with its own pair of bars; a bar of
// the hidden copy left in view would move something the user cannot see.
TEST_F(SlipReceiptWindow, TheSlipLayoutPicksACopyAndItsBars) {
  for (int flag : {0, 1}) {
    s.settings.SlipPrintFlag = flag;
    auto w = Open();
    const InposCe2::Copy& shown = flag == 0 ? w->Portrait() : w->Landscape();
    const InposCe2::Copy& other = flag == 0 ? w->Landscape() : w->Portrait();
    EXPECT_FALSE(shown.FramSchedina->isHidden()) << flag;
    EXPECT_TRUE(other.FramSchedina->isHidden()) << flag;
    EXPECT_FALSE(shown.HScr->isHidden() || shown.VScr->isHidden()) << flag;
    EXPECT_TRUE(other.HScr->isHidden() && other.VScr->isHidden()) << flag;
  }
  // The loop leaves the flag at 1, so this window opens on the landscape copy and SetSlipLayout(0)
  // has a real change to make, in the state as well as on screen.
  auto w = Open();
  w->SetSlipLayout(0);
  EXPECT_EQ(s.settings.SlipPrintFlag, 0);
  EXPECT_FALSE(w->Portrait().FramSchedina->isHidden());
}

// Both copies show every number 1..55, and the large cost stands above the
// number cells, not over their first row.
// 25,50 in 255, 1000 and 9999 shares on both copies: the share is the
// shares window's, and the count shows whole, its ink clear of the amount's.
TEST_F(SlipReceiptWindow, EveryShareCountShowsWholeBesideTheAmount) {
  // The receipt file holds one item for each number from 1 to 55, then the system's name, cost,
  // date and time, and a line of nine figures. The second figure is the number of columns: 51 at
  // 0,50 are the 25,50 to be shared.
  std::string bytes = "***\r\n";
  for (int n = 1; n <= 55; ++n) bytes += NumberItem(n <= 10 ? 1 : 0);
  bytes += "\r\nSistema\r\n0\r\n17/12/2026\r\n08:00:00\r\n";
  for (long long v : {10LL, 51LL, 0LL, 55LL, 0LL, 0LL, 1LL, 0LL, 0LL}) bytes += NumberItem(v);
  Write("giocate/cedolina.txt", bytes + "\r\n");
  // 25,50 divided by 255 is 0,10; by 1000 it is 0,0255 and rounds to 0,03; by 9999 it is less than
  // half a cent and shows as 0,00.
  const std::pair<int, const char*> cases[] = {{255, "€  0,10"}, {1000, "€  0,03"}, {9999, "€  0,00"}};
  for (const auto& [shares, share] : cases) {
    s.settings.ReceiptQuotaCount = shares;
    auto w = Open();
    for (const auto* copy : {&w->Portrait(), &w->Landscape()}) {
      SCOPED_TRACE(std::to_string(shares) + (copy == &w->Portrait() ? " portrait" : " landscape"));
      EXPECT_EQ(copy->LabCosto->text().toStdString(), share);
      const QLabel* count = copy->LabQuota2;
      const QLabel* cost = copy->LabCosto;
      EXPECT_EQ(count->text().trimmed().toInt(), shares);
      EXPECT_LE(count->fontMetrics().horizontalAdvance(count->text()), count->contentsRect().width());
      // tightBoundingRect measures from the start of the baseline, so the label's corner and the
      // font's ascent are added to bring the ink to where it is drawn. Label frames may overlap
      // without harm; it is the ink of the two texts that must stay apart.
      const QRect countInk = count->fontMetrics().tightBoundingRect(count->text()).translated(
          count->geometry().left(), count->geometry().top() + count->fontMetrics().ascent());
      // The amount is centred in its label, so half of the unused width is added on the left.
      const QRect costInk = cost->fontMetrics().tightBoundingRect(cost->text()).translated(
          cost->geometry().left() + (cost->width() - cost->fontMetrics().horizontalAdvance(cost->text())) / 2,
          cost->geometry().top() + cost->fontMetrics().ascent());
      EXPECT_FALSE(countInk.intersects(costInk));
    }
  }
}

// On both copies every count up to 9999 stands under its fraction bar,
// within its ends, smaller than designed only when it would not fit.
TEST_F(SlipReceiptWindow, TheShareCountStaysUnderItsFractionBar) {
  std::string bytes = "***\r\n";
  for (int n = 1; n <= 55; ++n) bytes += NumberItem(n <= 10 ? 1 : 0);
  bytes += "\r\nSistema\r\n0\r\n17/12/2026\r\n08:00:00\r\n";
  for (long long v : {10LL, 51LL, 0LL, 55LL, 0LL, 0LL, 1LL, 0LL, 0LL}) bytes += NumberItem(v);
  Write("giocate/cedolina.txt", bytes + "\r\n");
  // From one digit to four: 2 and 99 must fit at the designed size, while 1000 and 9999 may be set
  // smaller to stay within the bar.
  for (int shares : {2, 99, 1000, 9999}) {
    s.settings.ReceiptQuotaCount = shares;
    auto w = Open();
    for (const auto* copy : {&w->Portrait(), &w->Landscape()}) {
      SCOPED_TRACE(std::to_string(shares) + (copy == &w->Portrait() ? " portrait" : " landscape"));
      const QLabel* count = copy->LabQuota2;
      const QWidget* bar = copy->Line1;
      const QRect ink = testing::InkColumns(count);
      EXPECT_GE(ink.left(), bar->x()) << ink.left() << ".." << ink.right() << " bar " << bar->x() << ".."
                                      << bar->geometry().right();
      EXPECT_LE(ink.right(), bar->geometry().right());
      // Compares the middle of the ink with the middle of the bar; two pixels allow for the
      // rounding of both halves.
      EXPECT_LE(std::abs((ink.left() + ink.right()) / 2 - (bar->x() + bar->geometry().right()) / 2), 2);
      if (shares <= 99) {
        // LabQuota1, the figure above the bar, keeps the designed size and serves as the measure
        // for the count below it.
        EXPECT_EQ(count->font().pointSizeF(), copy->LabQuota1->font().pointSizeF());
      }
    }
  }
}

TEST_F(SlipReceiptWindow, BothCopiesShowFiftyFiveNumbersBelowTheCost) {
  std::string bytes = "***\r\n";
  // 2 marks a fixed number, 1 a number in play and 0 one left out, which shows as "--". With 7
  // fixed and 3, 51 and 54 in play there are four numbers, one of them fixed, as the condition
  // line says. The choice of 51 and 54 puts something to see into the sixth row.
  for (int n = 1; n <= 55; ++n) bytes += NumberItem(n == 7 ? 2 : (n == 3 || n == 51 || n == 54) ? 1 : 0);
  bytes += "\r\nSistema\r\n0\r\n17/12/2026\r\n08:00:00\r\n";
  for (long long v : {4LL, 4LL, 1LL, 55LL, 0LL, 0LL, 1LL, 0LL, 0LL}) bytes += NumberItem(v);
  Write("giocate/cedolina.txt", bytes + "\r\n");
  auto w = Open();
  w->show();
  for (const auto* copy : {&w->Portrait(), &w->Landscape()}) {
    EXPECT_EQ(copy->LabCondiz[2]->text(), "4 Numeri Con 1 Fisse");
    EXPECT_EQ(copy->LabSqadraPro[51]->text(), "51");
    EXPECT_EQ(copy->LabSqadraPro[54]->text(), "54");
    EXPECT_EQ(copy->LabSqadraPro[55]->text(), "--");
    // Row 6 (51..55) lies under row 5 and above the text lines.
    const QRect last = copy->LabSqadraPro[55]->geometry();
    EXPECT_GE(last.top(), copy->LabSqadraPro[50]->geometry().bottom());  // borders may touch, as the rows above
    EXPECT_LT(last.bottom(), copy->Frame2->geometry().top());
    // Rows have ten cells, so 55 must stand in the column of 5.
    EXPECT_EQ(last.left(), copy->LabSqadraPro[5]->geometry().left());
  }
  EXPECT_EQ(w->Portrait().LabCondiz[3]->text(), "Colonne           = 4");
  EXPECT_EQ(w->Portrait().LabSqadraPro[7]->text(), "7");
  EXPECT_EQ(w->Portrait().LabSqadraPro[8]->text(), "--");
  // Without shares the total cost shows in both copies, the share labels do not.
  EXPECT_FALSE(w->Landscape().LabCondCosto->isHidden());
  EXPECT_TRUE(w->Portrait().LabCosto->isHidden());
  const auto& x = w->Portrait();
  const QRect cost = x.LabCondCosto->geometry();
  // The number labels sit inside Frame1 and the cost outside it, so the frame's position is added
  // before the two are compared.
  const QRect firstRow = x.LabSqadraPro[1]->geometry().translated(x.Frame1->pos());
  EXPECT_FALSE(x.LabCondCosto->isHidden());
  EXPECT_LT(cost.bottom(), firstRow.top()) << "the cost covers the first row";
}

// A system of 126,00 in 1, 255 and 9999 shares, printed to PDF at 200 dpi:
// the cost or share block leaves the top 5 mm of the page blank (a printer's
// margin), and the red amount stands above the numbers' first row (grey:
// numbers 1..10 in play), on paper as in the window.
TEST_F(SlipReceiptWindow, TheShareBlockStandsInsideTheMarginAndAboveTheNumbers) {
  std::string bytes = "***\r\n";
  for (int n = 1; n <= 55; ++n) bytes += NumberItem(n <= 10 ? 1 : 0);
  bytes += "\r\nSistema Integrale\r\n126,00\r\n17/12/2026\r\n08:00:00\r\n";
  // 252 columns at 0,50 make the 126,00 written above.
  for (long long v : {10LL, 252LL, 0LL, 55LL, 0LL, 0LL, 1LL, 0LL, 0LL}) bytes += NumberItem(v);
  Write("giocate/cedolina.txt", bytes + "\r\n");
  const int dpi = 200;
  const int margin = static_cast<int>(5.0 / 25.4 * dpi);  // 39 pixel rows
  for (int shares : {1, 255, 9999}) {
    SCOPED_TRACE(shares);
    s.settings.ReceiptQuotaCount = shares;
    auto w = Open();
    w->show();
    EXPECT_EQ(w->Portrait().LabCosto->isVisible(), shares > 1);
    // In the window: each copy's block lies inside the margin, clear of the
    // portrait copy's first row of numbers.
    for (const auto* copy : {&w->Portrait(), &w->Landscape()}) {
      const QRect area = copy->FramSchedina->rect();
      // The same 5 mm at 96 dpi, the scale used for the window: 18 pixels.
      const int mx = static_cast<int>(5.0 / 25.4 * 96), my = mx;
      // Starts as a null rectangle, which a union ignores, so it ends as the frame around numbers
      // 1 to 10 alone. mapTo brings the cells into the coordinates of the copy, where the cost
      // labels lie.
      QRect firstRow;
      for (int n = 1; n <= 10; ++n)
        firstRow |= QRect(copy->LabSqadraPro[n]->mapTo(copy->FramSchedina, QPoint(0, 0)), copy->LabSqadraPro[n]->size());
      for (const QLabel* l : {copy->LabQSana, copy->LabQuot, copy->LabQuota1, copy->LabQuota2, copy->LabCosto,
                              copy->LabCondCosto}) {
        // With one share the share labels are hidden and with more the total is, so what is not
        // shown is not measured.
        if (l->isHidden()) continue;
        SCOPED_TRACE(l->objectName().toStdString());
        const QFontMetrics m(l->font());
        // Here the text is centred both ways: half the spare width and height are added, then the
        // ascent to reach the baseline.
        const QRect ink = m.tightBoundingRect(l->text()).translated(
            l->x() + (l->width() - m.horizontalAdvance(l->text())) / 2, l->y() + (l->height() - m.height()) / 2 + m.ascent());
        EXPECT_GE(ink.top(), my);
        EXPECT_GE(ink.left(), mx);
        EXPECT_LE(ink.right(), area.right() - mx);
        EXPECT_FALSE(ink.intersects(firstRow)) << ink.bottom() << " over the row at " << firstRow.top();
      }
    }
    // On paper.
    hooks.answers = {1};
    w->StampaSinglSistemi()->click();
    const QImage page = test::PdfPageColourImage(QString::fromStdString(pdf), QString::fromStdString((home / "page").string()), dpi);
    ASSERT_FALSE(page.isNull());
    // The count goes on over every dark pixel, but just the first three are reported, so a block
    // standing in the margin does not flood the output.
    int inkInMargin = 0;
    for (int y = 0; y < margin; ++y)
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 200 && inkInMargin++ < 3) ADD_FAILURE() << "ink at " << x << "," << y;
    EXPECT_EQ(inkInMargin, 0);
    // The first row of grey cells, and the lowest red pixel above it.
    int greyRow = -1, lowestRed = -1;
    // The first pixel row with more than 100 pixels close to the cells' grey is taken as the top
    // of the numbers. The blurred edges of black text also give some grey, though not that much in
    // one row; 100 pixels at 200 dpi are nearly 13 mm.
    for (int y = 0; y < page.height() && greyRow < 0; ++y) {
      int grey = 0;
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        grey += std::abs(c.red() - 0xA2) < 12 && std::abs(c.green() - 0xA2) < 12 && std::abs(c.blue() - 0xA2) < 12;
      }
      if (grey > 100) greyRow = y;
    }
    ASSERT_GT(greyRow, 0);
    // Rows are read downwards and each red pixel overwrites the last, so the lowest one remains.
    // It must lie at least three pixel rows above the numbers. If no red is found the value stays
    // at -1 and fails against the margin.
    for (int y = 0; y < page.height() / 2; ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 90 && c.blue() < 90) lowestRed = y;
      }
    EXPECT_GT(lowestRed, margin);
    EXPECT_LT(lowestRed, greyRow - 2) << "the red amount reaches row " << lowestRed << ", the numbers start at " << greyRow;
    // Removed so that a print that fails in the next round cannot be mistaken for this page.
    std::filesystem::remove(pdf);
  }
}

// Answer 2 must leave no file at all; only then does the file found after answer 1 prove the
// second print. What the print hides on the window, the controls and the slip picture, must be
// showing again when it is over.
TEST_F(SlipReceiptWindow, PrintsOnePageWithoutTheSlipPictureOnlyOnYes) {
  auto w = Open();
  w->show();
  hooks.answers = {2};  // "Annulla"
  w->StampaSinglSistemi()->click();
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].style, 105);
  EXPECT_EQ(hooks.shown[0].caption, "Stampante in corso... PDF");
  EXPECT_FALSE(fs::exists(pdf));

  hooks.answers = {1};
  w->StampaSinglSistemi()->click();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(test::PdfPageCount(QString::fromStdString(pdf)), 1);
  // The slip picture lies over the whole portrait copy on screen; on paper the
  // copy's empty corner is white.
  const QImage page = test::PdfPageImage(QString::fromStdString(pdf), QString::fromStdString((home / "page").string()), 96);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(qGray(page.pixel(TwipsToPixelsX(4800), TwipsToPixelsY(300))), 250);
  EXPECT_TRUE(s.system.PrintJobName.empty());
  EXPECT_FALSE(w->FramControlli()->isHidden());
  EXPECT_FALSE(w->Portrait().ImagSchedina->isHidden());
}

TEST_F(SlipReceiptWindow, ColoursRecolourBothCopiesAndAreKeptInTheirOwnForm) {
  std::string bytes = "***\r\n";
  for (int n = 1; n <= 55; ++n) bytes += NumberItem(n == 7 ? 2 : (n == 3 || n == 41) ? 1 : 0);
  bytes += "\r\nSistema\r\n0\r\n17/12/2026\r\n08:00:00\r\n";
  for (long long v : {3LL, 3LL, 1LL, 55LL, 0LL, 0LL, 1LL, 0LL, 0LL}) bytes += NumberItem(v);
  Write("giocate/cedolina.txt", bytes + "\r\n");
  // Gives the colour as one number with red in the lowest byte: 255 is pure red, and 65280, which
  // is 255 * 256, pure green.
  auto text = [](const QWidget* w) { return LongFromColor(w->palette().color(QPalette::WindowText)); };
  {
    auto w = Open();
    EXPECT_EQ(w->Frame7()->OptColora(2), nullptr);  // no personal text here
    EXPECT_EQ(text(w->Portrait().LabSqadraPro[3]), 0);  // filling the palette recoloured nothing
    w->Frame7()->OptColora(0)->click();
    // OptColora(0) is chosen first, as it decides which texts the palette colours. Setting the row
    // and column does not count as a click, so the grid's signal is sent by hand.
    FlexGrid* g = w->Frame7()->MSFlexColore();
    g->SetRow(1);
    g->SetCol(2);  // 255, 0, 0
    emit g->Click();
    for (const InposCe2::Copy* c : {&w->Portrait(), &w->Landscape()}) {
      EXPECT_EQ(text(c->LabSqadraPro[3]), 255);
      EXPECT_EQ(text(c->LabSqadraPro[41]), 255);
      EXPECT_EQ(text(c->LabSqadraPro[7]), 0);  // the fixed number keeps its colours
    }
    w->ComChiudi(0)->click();
  }
  const std::string file = Read("piramide/cedolap.txt");
  // Saved without the blank in the sign's place, unlike the other number files, and ten lines
  // long.
  EXPECT_EQ(file.substr(0, 5), "255\r\n");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10);
  // One line with a leading blank in place of the ten: the window must take the colour from this
  // form too.
  Write("piramide/cedolap.txt", " 65280\r\n");  // either form reads back
  auto w = Open();
  EXPECT_EQ(text(w->Landscape().LabSqadraPro[41]), 65280);
}

TEST_F(SlipReceiptWindow, PrinterListAndPrintAtOnce) {
  // With no printer chosen the window takes the first installed one, and puts it in the settings
  // as well as in the list.
  s.settings.SlipReceiptPrinterName.clear();
  {
    auto w = Open();
    EXPECT_EQ(s.settings.SlipReceiptPrinterName, printer.InstalledPrinters().front());
    EXPECT_EQ(w->Combo1()->currentText().toStdString(), printer.InstalledPrinters().front());
  }
  s.settings.SlipReceiptPrinterName = kPdfPrinterName;
  // "1" in MsgTitle asks ShowInposCe2 to print at once. It is used up by the call, so that a later
  // opening shows the window in the normal way.
  s.shell.MsgTitle = "1";
  ShowInposCe2(s, nullptr, &printer, &ui);
  EXPECT_TRUE(s.shell.MsgTitle.empty());
  EXPECT_EQ(test::PdfPageCount(QString::fromStdString(pdf)), 1);
  EXPECT_FALSE(fs::exists(home / "immagini/nomefoto.txt"));  // printing at once keeps nothing
}

}  // namespace
}  // namespace kvt
