// The receipt window, driven as a user does: the receipt filled from the
// receipt data, pictures picked and kept per category, colours from the
// palette kept in piramide\cedolag.txt, and the print of the receipt.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../../scripted_message_box.h"
#include "../../support/file_lines.h"
#include "../../support/printed_edges.h"
#include "../../support/temp_home.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "core/text_file.h"
#include "pdf_tools.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "printing/receipt_colours.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/inpos_cedolina.h"
#include "printing/ui/painter_player.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/qt_printer.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Records the preview instead of showing it.
class RecordingUi : public PrintUi {
 public:
  // The answer is OK at once, so code under test that asks something through this interface goes
  // on without a person. The text is kept in `messages` for a test to read.
  int MsgBox(const std::string& text, int, const std::string&) override {
    messages.push_back(text);
    return msg::kOk;
  }
  void ShowPreview(EasyPrint& doc) override {
    ++previews;
    // The pages are stored in the recorder's own vector, so a test can examine them after the
    // print has ended and the document is gone.
    pages = doc.Pages();
    // The callback runs while the caller is still inside its preview call. That is the one moment
    // a test can see the window's state in the middle of a print. It is empty by default, hence
    // the check before calling it.
    if (onPreview) onPreview();
  }
  std::vector<std::string> messages;
  std::vector<ClsPagina> pages;
  int previews = 0;
  std::function<void()> onPreview;
};

// Gives each test its own home folder, program state, PDF printer and recording interface. Windows
// are locals of the test bodies, so they are destroyed before the printer and interface whose
// pointers they were given. Keep it so when adding a test: a window stored in the fixture would
// have to be declared after those members.
class ReceiptWindow : public ::testing::Test {
 protected:
  // Folders are made here because `Write` and `Picture` create files but not directories. The
  // price of 0,50 a column is what the amounts expected below are worked from, and one share is
  // the starting value that tests about shares replace before they open a window.
  void SetUp() override {
    home = folder.path();
    for (const char* f : {"giocate", "zemo", "piramide", "immagini/Natale", "immagini/Calcio"})
      fs::create_directories(home / f);
    s.home = home;
    s.system.ColumnPrice = Currency::FromDouble(0.5);
    s.system.CurrentSystemName = "kvt1";
    s.settings.ReceiptQuotaCount = 1;
    s.settings.ReceiptPrinterName = kPdfPrinterName;
    pdf = (home / "out.pdf").string();
    printer.SetPdfOutputFile(pdf);
  }
  // Binary mode keeps the CR LF pairs and NUL bytes exactly as given. The stream is a temporary,
  // so the file is flushed and closed by the end of the statement and can be read back at once. An
  // existing file is replaced whole.
  void Write(const std::string& rel, const std::string& bytes) { std::ofstream(home / rel, std::ios::binary) << bytes; }
  // A file that does not exist reads as an empty string, the same as an empty file. Where the
  // difference matters the tests ask `fs::exists` instead.
  std::string Read(const std::string& rel) const {
    std::ifstream in(home / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::string> Lines(const std::string& bytes) { return kvt::testing::SplitCrLfLines(bytes); }
  // Numbers 3, 10, 41 in play, 7 fixed; `columns` columns.
  void WriteReceiptData(long long columns) {
    std::string bytes = "***\r\n";
    // One state for each of the 55 numbers, in order: 0 is out of play, 1 is in play and 2 is
    // fixed. So 3, 10 and 41 write 1, 7 writes 2 and the others write 0.
    for (int n = 1; n <= 55; ++n) bytes += NumberItem(n == 7 ? 2 : (n == 3 || n == 10 || n == 41) ? 1 : 0);
    bytes += "\r\nSistema Condizionato\r\n0\r\n17/12/2026\r\n08:00:00\r\n";
    // Only the second of these nine values changes from test to test: it is the column count, from
    // which the cost is worked out.
    for (long long v : {4LL, columns, 1LL, 55LL, 0LL, 0LL, 1LL, 0LL, 0LL}) bytes += NumberItem(v);
    Write("giocate/cedolina.txt", bytes + "\r\n");
  }
  // The bytes are BMP whatever extension `rel` has. A failed ASSERT here leaves only this helper,
  // not the test that called it, so the test runs on with the failure recorded.
  void Picture(const std::string& rel, int w, int h, QColor c = Qt::red) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    ASSERT_TRUE(img.save(QString::fromStdString((home / rel).string()), "BMP"));
  }
  // A whole colours file: `first` on line 1, black on the other colour
  // lines, no advertising.
  static std::string WholeColours(const std::string& first) {
    // Thirteen colour lines and three for advertising make the 16 lines that a whole file must
    // have. `first` goes in as given, so a caller can try a number with or without its leading
    // blank.
    std::string b = first + "\r\n";
    for (int line = 2; line <= 13; ++line) b += " 0\r\n";
    return b + "\r\n\r\n\r\n";
  }
  std::unique_ptr<InposCedolina> Open() { return std::make_unique<InposCedolina>(s, nullptr, &printer, &ui); }
  // The window opened over `rel` holding `bytes`, a file that does not read
  // whole: it tells it once, naming the file (`shown`, as the notice writes
  // it) and saying why.
  std::unique_ptr<InposCedolina> OpenOverDamaged(kvt::testing::ScriptedMessageBox<ShellHooks>& box,
                                                 const std::string& rel, const std::string& bytes,
                                                 const std::string& shown, const std::string& why) {
    Write(rel, bytes);
    // Clearing first makes the count below cover this opening alone, since one box serves several
    // cases. After the call `shown[0]` is the opening notice, and a question asked later lands in
    // `shown[1]`.
    box.shown.clear();
    auto w = Open();
    // The window is really shown because callers go on to test `isVisible()`, which is false for a
    // window that was never shown, whether or not it had closed.
    w->show();
    EXPECT_EQ(box.shown.size(), 1u);
    // EXPECT does not stop the function, so without this guard a missing notice would index an
    // empty vector.
    if (!box.shown.empty()) {
      EXPECT_EQ(box.shown[0].lines[0], "Il file " + shown);
      EXPECT_EQ(box.shown[0].lines[1], "non si è potuto leggere per intero:");
      EXPECT_EQ(box.shown[0].lines[2], why);
    }
    return w;
  }
  static std::string Text(const QLabel* l) { return l->text().toStdString(); }
  // Chooses element `code` and clicks palette cell (row, col).
  static void ChooseColour(InposCedolina& w, int code, int row, int col) {
    // `click()` does nothing on a disabled button, so the element chosen must be enabled or the
    // colour would go to whichever element was chosen before.
    w.Frame1()->OptColora(code)->click();
    FlexGrid* g = w.Frame1()->MSFlexColore();
    g->SetRow(row);
    g->SetCol(col);
    // The signal is sent by hand in place of a mouse click, after the row and column are set,
    // because the colour applied is that of the grid's current cell.
    emit g->Click();
  }

  // Members are destroyed in reverse order, so the folder, declared first, goes last, after the
  // printer and the state that refer to paths inside it.
  kvt::testing::TempHome folder;
  fs::path home;
  ProgramState s;
  std::string pdf;
  QtPrinter printer{kPdfPrinterName};
  RecordingUi ui;
};

TEST_F(ReceiptWindow, WithoutReceiptDataEveryCellIsEmptyAndThereIsNoShareBox) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Anteprima Cedolina:");
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(Text(w->LabSqadraProX(n)), "--");
  EXPECT_EQ(Text(w->LabCondizX(2)), "0 Numeri Con 0 Fisse");
  EXPECT_EQ(Text(w->LabCondizX(3)), "Colonne            =  0");
  EXPECT_EQ(Text(w->LabCondizX(7)), "Nome Sistema =");
  // `isHidden()` tells whether the widget itself was hidden and works on a window that has not
  // been shown. `isVisible()` would be false for every child here and prove nothing.
  EXPECT_TRUE(w->Frame4X()->isHidden());
  EXPECT_FALSE(w->Frame1()->OptColora(6)->isEnabled());
  EXPECT_TRUE(w->Frame1()->isHidden());
  EXPECT_EQ(w->TextPublicita(0)->text(), "Spazio Pubblicitario:");
}

// 25,50 in 255, 1000 and 9999 shares: the share is the shares window's, and
// the count shows whole, its ink clear of the amount's.
TEST_F(ReceiptWindow, EveryShareCountShowsWholeBesideTheAmount) {
  WriteReceiptData(51);  // 51 × 0,50 = 25,50
  // 25,50 / 255 is 0,10 exactly; 25,50 / 1000 is 0,0255, shown as 0,03; 25,50 / 9999 is about
  // 0,0026, shown as 0,00.
  const std::pair<int, const char*> cases[] = {{255, "€  0,10"}, {1000, "€  0,03"}, {9999, "€  0,00"}};
  for (const auto& [shares, share] : cases) {
    SCOPED_TRACE(shares);
    s.settings.ReceiptQuotaCount = shares;
    auto w = Open();
    EXPECT_EQ(Text(w->LabCostoX()), share);
    const QLabel* count = w->LabQuota2X();
    EXPECT_EQ(count->text().trimmed().toInt(), shares);
    // The advance is measured on the untrimmed text, so any padding blank counts towards the width
    // that has to fit in the label.
    EXPECT_LE(count->fontMetrics().horizontalAdvance(count->text()), count->contentsRect().width());
    const QLabel* cost = w->LabCostoX();
    // `tightBoundingRect` is relative to the start of the baseline. Adding the label's left edge,
    // and its top plus the ascent, moves the rectangle into the parent's coordinates, where the
    // two labels can be compared. The count is taken as starting at the label's left edge.
    const QRect countInk = count->fontMetrics().tightBoundingRect(count->text()).translated(
        count->geometry().left(), count->geometry().top() + count->fontMetrics().ascent());
    // The amount is taken as centred, so half of the label's spare width is added to its left
    // edge. If a label's alignment changes, its sum here must change with it.
    const QRect costInk = cost->fontMetrics().tightBoundingRect(cost->text()).translated(
        cost->geometry().left() + (cost->width() - cost->fontMetrics().horizontalAdvance(cost->text())) / 2,
        cost->geometry().top() + cost->fontMetrics().ascent());
    EXPECT_FALSE(countInk.intersects(costInk)) << countInk.x() << "," << countInk.y() << " " << countInk.width()
                                               << "x" << countInk.height() << " / " << costInk.x() << ","
                                               << costInk.y() << " " << costInk.width() << "x" << costInk.height();
  }
}

// Every count up to 9999 stands under the fraction bar, within its ends,
// at the designed size while it fits (two digits) and smaller only when not.
TEST_F(ReceiptWindow, TheShareCountStaysUnderItsFractionBar) {
  WriteReceiptData(51);
  double designed = 0;
  // 2 has to come first, as its font size becomes the reference for the others. Ending with 3
  // checks that a small count has the designed size again after 9999 has been shown.
  for (int shares : {2, 99, 1000, 9999, 3}) {
    SCOPED_TRACE(shares);
    s.settings.ReceiptQuotaCount = shares;
    auto w = Open();
    const QLabel* count = w->LabQuota2X();
    const QWidget* bar = w->findChild<QWidget*>("Line1X");
    ASSERT_NE(bar, nullptr);
    const QRect ink = testing::InkColumns(count);
    EXPECT_GE(ink.left(), bar->x()) << ink.left() << ".." << ink.right() << " bar " << bar->x() << ".." << bar->geometry().right();
    EXPECT_LE(ink.right(), bar->geometry().right());
    // Compares the middle of the ink with the middle of the bar and allows two pixels, as halving
    // whole pixels and the shapes of the digits shift the centre slightly.
    EXPECT_LE(std::abs((ink.left() + ink.right()) / 2 - (bar->x() + bar->geometry().right()) / 2), 2);
    if (shares == 2) designed = count->font().pointSizeF();
    if (shares <= 99) {
      EXPECT_EQ(count->font().pointSizeF(), designed);
    }
  }
}

TEST_F(ReceiptWindow, ReceiptShowsNumbersCostAndShares) {
  WriteReceiptData(247);  // 247 × 0,50 = 123,50
  s.settings.ReceiptQuotaCount = 3;
  auto w = Open();
  EXPECT_EQ(Text(w->LabSqadraProX(7)), "7");
  // Colours are numbers with red in the lowest byte, then green, then blue. 0x00FFFF is therefore
  // red plus green, which is yellow, while 255 is pure red and 0xFF0000 pure blue.
  EXPECT_EQ(InposCedolina::BackColour(w->LabSqadraProX(7)), 0x00FFFF);  // yellow
  EXPECT_EQ(InposCedolina::BackColour(w->LabSqadraProX(3)), 0xA2A2A2);
  EXPECT_EQ(Text(w->LabSqadraProX(4)), "--");
  EXPECT_EQ(Text(w->LabCondCostoX()), "€ 123,50");
  EXPECT_FALSE(w->Frame4X()->isHidden());
  EXPECT_EQ(Text(w->LabCostoX()), "€  41,17");  // 41,1667 to the cent, as the shares window shows it
  EXPECT_EQ(Text(w->LabQuota2X()), " 3");
  EXPECT_EQ(Text(w->LabQSanaX()), "€ 123,50");
  EXPECT_EQ(Text(w->LabCondizX(1)), "Sistema Condizionato");
  EXPECT_EQ(Text(w->LabCondizX(7)), "Nome Sistema = kvt1");
  // The cells stand 30 twips lower than laid out.
  EXPECT_EQ(w->LabSqadraProX(1)->y(), TwipsToPixelsY(200) + TwipsToPixelsY(30));
}

TEST_F(ReceiptWindow, PaletteRecoloursOnlyTheChosenElement) {
  WriteReceiptData(10);
  // Element 6, the share count, is chosen further down. Its option is disabled when there is no
  // share box, and a click on it would then change nothing.
  s.settings.ReceiptQuotaCount = 2;
  auto w = Open();
  // Filling the palette at load recoloured nothing.
  EXPECT_EQ(InposCedolina::TextColour(w->LabSqadraProX(3)), 0);
  EXPECT_EQ(InposCedolina::BackColour(w->LabSqadraProX(3)), 0xA2A2A2);
  EXPECT_EQ(w->Frame1()->ColourTarget(), 0);

  // Element 0 is the ink of the numbers in play. Two such cells are checked for the change, and a
  // fixed one and one out of play to show that it stops there.
  ChooseColour(*w, 0, 1, 2);  // red
  EXPECT_EQ(InposCedolina::TextColour(w->LabSqadraProX(3)), 255);
  EXPECT_EQ(InposCedolina::TextColour(w->LabSqadraProX(41)), 255);
  EXPECT_EQ(InposCedolina::TextColour(w->LabSqadraProX(7)), 0);  // fixed
  EXPECT_EQ(InposCedolina::TextColour(w->LabSqadraProX(4)), 0);  // out
  EXPECT_EQ(InposCedolina::BackColour(w->LabSqadraProX(7)), 0x00FFFF);

  // One element can cover several labels: 6 colours both halves of the share fraction, while the
  // label beside them keeps its black.
  ChooseColour(*w, 6, 5, 2);  // blue
  EXPECT_EQ(InposCedolina::TextColour(w->LabQuota1X()), 0xFF0000);
  EXPECT_EQ(InposCedolina::TextColour(w->LabQuota2X()), 0xFF0000);
  EXPECT_EQ(InposCedolina::TextColour(w->LabQuotX()), 0);

  // Choosing an option alone changes nothing; clicking the current cell applies it.
  w->Frame1()->OptColora(7)->click();
  EXPECT_EQ(InposCedolina::BackColour(w->Line1X()), 0);
  // The grid's current cell is still row 5, column 2 from the blue chosen above, so this click
  // gives blue to element 7. That element is the fraction bar, whose colour is its background and
  // not its text.
  emit w->Frame1()->MSFlexColore()->Click();
  EXPECT_EQ(InposCedolina::BackColour(w->Line1X()), 0xFF0000);
}

TEST_F(ReceiptWindow, ChiudiKeepsColoursAndAdvertisingAnnullaKeepsNothing) {
  WriteReceiptData(10);
  {
    auto w = Open();
    ChooseColour(*w, 0, 1, 2);
    ChooseColour(*w, 10, 4, 4);
    // The leading blanks and the commas are deliberate: each advertising text must come back as
    // one whole line, neither trimmed nor split at a comma.
    w->TextPublicita(0)->setText("  Bar Sport, via Roma");
    w->TextPublicita(2)->setText("aperti, anche, domenica");
    w->ComChiudi(0)->click();
  }
  const auto lines = Lines(Read("piramide/cedolag.txt"));
  ASSERT_EQ(lines.size(), 16u);
  // Element `code` is stored at index `code`: 0 here and 10 below, where green 0x008000 is 32768.
  // Index 1 holds the untouched grey 0xA2A2A2, which is 10658466. Indexes 13 to 15 hold the three
  // advertising texts.
  EXPECT_EQ(lines[0], " 255");
  EXPECT_EQ(lines[1], " 10658466");
  EXPECT_EQ(lines[10], " 32768");
  EXPECT_EQ(lines[13], "  Bar Sport, via Roma");
  EXPECT_EQ(lines[15], "aperti, anche, domenica");
  {
    auto w = Open();
    EXPECT_EQ(InposCedolina::TextColour(w->LabSqadraProX(10)), 255);
    EXPECT_EQ(InposCedolina::TextColour(w->LabNomeGioco()), 0x008000);
    EXPECT_EQ(w->TextPublicita(0)->text(), "  Bar Sport, via Roma");
    EXPECT_EQ(w->TextPublicita(2)->text(), "aperti, anche, domenica");
    // The colour is really changed before Annulla, so the comparison that follows would catch a
    // window that saved on the way out.
    ChooseColour(*w, 0, 5, 2);
    w->ComChiudi(1)->click();  // Annulla
  }
  EXPECT_EQ(Lines(Read("piramide/cedolag.txt")), lines);

  // The other form of a number reads too; no number in play writes the fallbacks.
  Write("piramide/cedolag.txt", WholeColours("255"));
  Write("giocate/cedolina.txt", "");
  auto w = Open();
  w->ComChiudi(0)->click();
  const auto none = Lines(Read("piramide/cedolag.txt"));
  ASSERT_GE(none.size(), 2u);
  // The 255 just loaded is not written back: with no number in play the first line takes the
  // fallback 1, without the leading blank that the colours above carry.
  EXPECT_EQ(none[0], "1");
  EXPECT_EQ(Trim(none[1]), "10658466");
}

// piramide\cedolag.txt cut after 5 lines, with 99999999999 on line 2 or a
// garbage line 4 is told when the window opens; "Chiudi" asks "Sostituire
// il file?" first: "No" keeps it byte for byte and the window open, "Sì"
// writes it whole.
TEST_F(ReceiptWindow, AColoursFileThatDoesNotReadWholeIsToldAndReplacedOnlyAfterAsking) {
  WriteReceiptData(10);
  // Declared before any window is opened, so it outlives the windows that report through
  // `s.hooks`.
  kvt::testing::ScriptedMessageBox<ShellHooks> box;
  s.hooks = &box;
  {
    auto w = Open();  // no file yet: nothing told, nothing asked
    w->ComChiudi(0)->click();
    EXPECT_TRUE(box.shown.empty());
  }
  // The cases are built from a file the window itself wrote, so each differs from a good one only
  // in the damage named.
  const std::string whole = Read("piramide/cedolag.txt");
  std::vector<std::string> lines = Lines(whole);
  ASSERT_EQ(lines.size(), 16u);
  using kvt::testing::JoinCrLfLines;
  using kvt::testing::WithLine;
  // `WithLine` counts from 1, so 16 is the last line. It is given some text first so that the cut
  // below falls at the end of a line that holds something.
  const std::string advertising = WithLine(lines, 16, "aperti anche domenica");
  // Removing the last two bytes takes away only the final CR LF. All 16 lines are still there, so
  // this case is told by the interrupted ending and not by the line count.
  const std::string cutEnd = advertising.substr(0, advertising.size() - 2);
  struct Case { const char* what; std::string bytes; std::string why; };
  const Case cases[] = {
      {"cut after 5 lines", JoinCrLfLines({lines.begin(), lines.begin() + 5}), "5 righe invece di 16."},
      {"99999999999 on line 2", WithLine(lines, 2, "99999999999"), "la riga 2 non è un colore: \"99999999999\"."},
      {"garbage on line 4", WithLine(lines, 4, "x 7 ?? zz"), "la riga 4 non è un colore: \"x 7 ?? zz\"."},
      {"the last line's end cut", cutEnd, "l'ultima riga è interrotta."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = OpenOverDamaged(box, "piramide/cedolag.txt", c.bytes, "piramide\\cedolag.txt", c.why);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].caption, "Colori della ricevuta:");
    // Set only after the opening, because the notice there takes an answer of its own. In this box
    // 1 is "Sì" or OK and 2 is "No".
    box.answers = {2};  // No
    w->ComChiudi(0)->click();
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].style, 103);
    EXPECT_EQ(box.shown[1].lines[3], "Sostituire il file?");
    EXPECT_EQ(Read("piramide/cedolag.txt"), c.bytes);
    EXPECT_TRUE(w->isVisible());
    box.answers = {1};  // Sì
    // The same window is asked again after the "No", which shows that refusing lost neither its
    // contents nor its ability to save.
    w->ComChiudi(0)->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Lines(Read("piramide/cedolag.txt")).size(), 16u);
  }
}

TEST_F(ReceiptWindow, AFullDiskAtChiudiIsToldAndTheWindowKeepsItsColours) {
  WriteReceiptData(10);
  kvt::testing::ScriptedMessageBox<ShellHooks> box;
  s.hooks = &box;
  Write("piramide/cedolag.txt", WholeColours(" 255"));
  auto w = Open();
  w->show();
  ChooseColour(*w, 10, 4, 4);
  {
    // The hook holds for this inner block alone. The second Chiudi, after the block, finds room on
    // the disk.
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    w->ComChiudi(0)->click();
  }
  std::vector<std::string> told;
  // Chiudi saves more than the colours, so other files may be told too. Only messages whose second
  // line names the colours file are gathered, and there must be exactly one.
  for (const MessageRequest& m : box.shown)
    if (m.lines[1].find("piramide\\cedolag.txt") != std::string::npos) told.push_back(m.caption);
  EXPECT_EQ(told, std::vector<std::string>{"Disco pieno:"});
  // The earlier file must survive byte for byte: a save that runs out of room may not leave it cut
  // or emptied.
  EXPECT_EQ(Read("piramide/cedolag.txt"), WholeColours(" 255"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(InposCedolina::TextColour(w->LabNomeGioco()), 0x008000);
  // With room again, Chiudi writes what the window kept and closes.
  w->ComChiudi(0)->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Lines(Read("piramide/cedolag.txt"))[10], " 32768");
}

TEST_F(ReceiptWindow, PickedPictureInModeOneIsKeptByChiudi) {
  for (const char* f : {"a.bmp", "b.bmp", "c.bmp"}) Picture(std::string("immagini/Natale/") + f, 150, 148);
  Write("immagini/Cartella.txt", "Natale\\\r\n");
  {
    auto w = Open();
    PictureChoice* p = w->Pictures();
    EXPECT_EQ(p->List3()->currentItem()->text(), "Natale");
    ASSERT_EQ(p->CombFoto()->count(), 3);
    // Mode 1 is chosen before the picture, so the index picked next is the one recorded as the
    // kept picture.
    p->OptionDis(1)->click();
    p->CombFoto()->setCurrentIndex(2);
    EXPECT_EQ(p->state().KeptPictureNumber, 2);
    w->TexScritta()->setText("Buone Feste");
    p->KeepPersonalText();
    // Fitted as the sizing rule says: 2995 wide, centred on 8000.
    EXPECT_NEAR(p->ImagCheVoglio()->width(), TwipsToPixelsX(2995), 1);
    // The left edge is the centre less half the width: 8000 - 2995 / 2 = 6502,5 twips. One pixel
    // either way is allowed for rounding.
    EXPECT_NEAR(p->ImagCheVoglio()->x(), TwipsToPixelsX(6502.5), 1);
    w->ComChiudi(0)->click();
  }
  const auto lines = Lines(Read("immagini/Natale/cartac.txt"));
  ASSERT_EQ(lines.size(), 155u);
  // The picture number and then the mode, each with a blank before and after: picture 2, mode 1.
  EXPECT_EQ(lines[0], " 2  1 ");
  EXPECT_EQ(lines[6].substr(0, 5), "c.bmp");
  // The record has fixed columns: the file name starts at 0 and the personal text at 20. The
  // record after it, unused, is 60 NUL bytes, which is why these files are read and written in
  // binary.
  EXPECT_EQ(lines[6].substr(20, 11), "Buone Feste");
  EXPECT_EQ(lines[7], std::string(60, '\0'));
  {
    auto w = Open();  // mode 1 shows the kept picture with its text
    EXPECT_EQ(w->Pictures()->CombFoto()->currentIndex(), 2);
    EXPECT_EQ(w->TexScritta()->text(), "Buone Feste");
    // Another picture is selected before Annulla, so the unchanged file shows that the choice was
    // dropped and not merely that there was nothing to save.
    w->Pictures()->CombFoto()->setCurrentIndex(0);
    w->ComChiudi(1)->click();  // Annulla writes nothing
  }
  EXPECT_EQ(Lines(Read("immagini/Natale/cartac.txt")), lines);
}

// A picture-choice file cut, short or holding a line of garbage is told when
// the window reads it, nothing of it is shown (the window starts the
// category afresh), and Chiudi replaces it only after "Sostituire il file?".
TEST_F(ReceiptWindow, APictureChoiceThatDoesNotReadWholeIsToldAndReplacedOnlyAfterAsking) {
  for (const char* f : {"a.bmp", "b.bmp", "c.bmp"}) Picture(std::string("immagini/Natale/") + f, 150, 148);
  Write("immagini/Cartella.txt", "Natale\\\r\n");
  {
    auto w = Open();
    w->Pictures()->OptionDis(1)->click();
    w->Pictures()->CombFoto()->setCurrentIndex(2);
    w->TexScritta()->setText("Buone Feste");
    w->Pictures()->KeepPersonalText();
    w->ComChiudi(0)->click();
  }
  const std::string whole = Read("immagini/Natale/cartac.txt");
  std::vector<std::string> lines = Lines(whole);
  ASSERT_EQ(lines.size(), 155u);
  struct Case { const char* what; std::string bytes; std::string why; };
  const Case cases[] = {
      {"cut to 40 %", whole.substr(0, whole.size() * 4 / 10), "64 righe invece di 155."},
      {"seven lines", kvt::testing::JoinCrLfLines({lines.begin(), lines.begin() + 7}), "7 righe invece di 155."},
      {"garbage on line 1", kvt::testing::WithLine(lines, 1, "x 7 ?? zz"), "la riga 1 non dà il disegno e il modo della scelta: \"x 7 ?? zz\"."},
  };
  kvt::testing::ScriptedMessageBox<ShellHooks> box;
  s.hooks = &box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = OpenOverDamaged(box, "immagini/Natale/cartac.txt", c.bytes, "immagini\\Natale\\cartac.txt", c.why);
    ASSERT_EQ(box.shown.size(), 1u);
    // Neither the kept picture in mode 1 nor its text.
    EXPECT_EQ(w->Pictures()->state().PictureMode, 0);
    EXPECT_NE(w->TexScritta()->text(), "Buone Feste");
    box.answers = {2};  // No
    w->ComChiudi(0)->click();
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].lines[3], "Sostituire il file?");
    EXPECT_EQ(Read("immagini/Natale/cartac.txt"), c.bytes);
    EXPECT_EQ(Read("immagini/Cartella.txt"), "Natale\\\r\n");
    // The question comes at Chiudi, and after "No" the window closes.
    EXPECT_FALSE(w->isVisible());
  }
  // "Sì" writes the window's choice whole.
  box.answers = {1, 1};  // OK on the notice, "Sì" on the question
  // The last case was answered "No", so its garbage first line is still on disk. This opening
  // gives the notice again and Chiudi asks the question.
  auto w = Open();
  w->ComChiudi(0)->click();
  const std::vector<std::string> written = Lines(Read("immagini/Natale/cartac.txt"));
  EXPECT_EQ(written.size(), 155u);
  EXPECT_NE(written[0], "x 7 ?? zz");
}

TEST_F(ReceiptWindow, CategoryChangeKeepsTheOldCategoryAndStartsTheNewOneAfresh) {
  Picture("immagini/Natale/a.bmp", 10, 10);
  Picture("immagini/Calcio/p.bmp", 10, 10);
  Write("immagini/Cartella.txt", "Natale\\\r\n");
  auto w = Open();
  PictureChoice* p = w->Pictures();
  p->OptionDis(1)->click();
  QListWidget* list = p->List3();
  // The list is in name order, so Calcio is row 0 and Natale row 1. Moving the row is followed by
  // the space key, which picks the category as a user would.
  list->setCurrentRow(0);  // Calcio
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(p->state().CategoryFolder, "Calcio\\");
  // The old category is saved by the change itself, without Chiudi: picture 0, mode 1. The
  // category name on disk and the new category's choice file are not written at this point.
  EXPECT_EQ(Lines(Read("immagini/Natale/cartac.txt"))[0], " 0  1 ");
  EXPECT_EQ(Read("immagini/Cartella.txt"), "Natale\\\r\n");
  EXPECT_EQ(p->state().PictureMode, 0);  // no choice file: mode 0
  EXPECT_FALSE(fs::exists(home / "immagini/Calcio/cartac.txt"));
}

TEST_F(ReceiptWindow, CategoryOutsideTheListMeansImmaginiItself) {
  Write("immagini/Cartella.txt", "..\\zemo\\\r\n");
  Picture("immagini/x.bmp", 20, 20);
  // A real picture is put in `zemo` so that a window following the stored path out of `immagini`
  // would find something to show and a place to write, and the checks below would notice.
  Picture("zemo/z.bmp", 20, 20);
  auto w = Open();
  EXPECT_EQ(w->Pictures()->state().CategoryFolder, "");
  EXPECT_EQ(w->Pictures()->state().PictureNames[0].substr(0, 5), "x.bmp");
  w->ComChiudi(0)->click();
  EXPECT_TRUE(fs::exists(home / "immagini/cartac.txt"));
  EXPECT_FALSE(fs::exists(home / "zemo/cartac.txt"));
  EXPECT_FALSE(fs::exists(home / "cartac.txt"));
}

TEST_F(ReceiptWindow, TinyOrBrokenPicturesLeaveTheWindowWorking) {
  Picture("immagini/Natale/a.bmp", 1, 1);
  Write("immagini/Natale/b.gif", "not a picture");
  Write("immagini/Cartella.txt", "Natale\\\r\n");
  auto w = Open();
  PictureChoice* p = w->Pictures();
  p->CombFoto()->setCurrentIndex(0);
  // Even a one-pixel picture is enlarged to the full height of 2940 twips, less at most a pixel of
  // rounding.
  EXPECT_GE(p->ImagCheVoglio()->height(), TwipsToPixelsY(2940) - 1);
  p->CombFoto()->setCurrentIndex(1);  // does not load: the picture stays
  EXPECT_FALSE(p->ImagCheVoglio()->isHidden());
  QApplication::processEvents();
}

TEST_F(ReceiptWindow, PreviewPrintsTheReceiptAreaAtTwoAndFiveMillimetres) {
  WriteReceiptData(10);
  auto w = Open();
  w->show();
  bool hiddenWhilePrinting = false, closeRefused = false;
  // The lambda runs inside the click on the print button below, and captures the locals by
  // reference. They are still alive then, and nothing calls it later.
  ui.onPreview = [&] {
    hiddenWhilePrinting = w->StampaSinglSistemi()->isHidden() && w->Pictures()->List3()->isHidden();
    EXPECT_EQ(s.system.PrintJobName, "In Stampa");
    // `close()` returns false when the window refuses the close event, as it must while its
    // contents are being printed. The last line of the test checks that it closes normally
    // afterwards.
    closeRefused = !w->close();
  };
  // The colour panel is opened first so that printing has something to put away. Afterwards the
  // print button is back but the panel stays hidden.
  w->Frame1()->show();
  w->StampaSinglSistemi()->click();
  EXPECT_EQ(ui.previews, 1);
  EXPECT_TRUE(hiddenWhilePrinting);
  EXPECT_TRUE(closeRefused);
  EXPECT_TRUE(s.system.PrintJobName.empty());
  EXPECT_FALSE(w->StampaSinglSistemi()->isHidden());
  EXPECT_TRUE(w->Frame1()->isHidden());
  ASSERT_EQ(ui.pages.size(), 1u);
  const ClsComandi* picture = nullptr;
  for (const ClsComandi& c : ui.pages[0].Param)
    if (c.Comando == cmd::kPrintPicture) picture = &c;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(std::get<double>(picture->P1), 2.0);
  EXPECT_EQ(std::get<double>(picture->P2), 5.0);
  // The receipt area alone, 11265 by 6825 twips: none of the window's grey
  // around it.
  EXPECT_NEAR(std::get<double>(picture->P4), 120.4, 1.5);  // height, mm
  EXPECT_NEAR(std::get<double>(picture->P5), 198.7, 1.5);  // width, mm
  const QImage paper =
      dynamic_cast<const QtImage&>(*std::get<std::shared_ptr<PictureObject>>(picture->P3)->Picture).image();
  EXPECT_EQ(testing::EdgesOfColour(paper, QApplication::palette().color(QPalette::Window)), "");
  EXPECT_TRUE(w->close());
}

TEST_F(ReceiptWindow, MsgTitleOnePrintsAtOnceAndCloses) {
  WriteReceiptData(10);
  s.shell.MsgTitle = "1";
  ShowInposCedolina(s, nullptr, &printer, &ui);
  EXPECT_EQ(ui.previews, 0);
  EXPECT_TRUE(s.shell.MsgTitle.empty());
  EXPECT_TRUE(s.system.PrintJobName.empty());
  EXPECT_EQ(test::PdfPageCount(QString::fromStdString(pdf)), 1);
  EXPECT_FALSE(fs::exists(home / "piramide/cedolag.txt"));  // nothing kept
  // The window is made inside `ShowInposCedolina`, so the test looks for it among the
  // application's top-level windows. One that still exists but is hidden is accepted.
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<InposCedolina*>(top) && top->isVisible());
}

// The receipt prints in the colours the shop sees: the large price is red.
TEST_F(ReceiptWindow, TheReceiptPrintsInItsColours) {
  WriteReceiptData(10);
  s.shell.MsgTitle = "1";
  ShowInposCedolina(s, nullptr, &printer, &ui);
  const QImage page = test::PdfPageColourImage(QString::fromStdString(pdf), QString::fromStdString((home / "page").string()), 60);
  ASSERT_FALSE(page.isNull());
  long long red = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // Adds 1 for each clearly red pixel. The margins let slightly blended shades count while
      // greys and black do not, and the 200 asked for below is more than a few stray dots could
      // reach.
      red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }
  EXPECT_GT(red, 200);
}

// Uses no fixture, because it reads the pictures that come with the program and not a temporary
// home. `QPixmap` needs a running QApplication, which the test program must have created.
TEST(ReceiptPicturesShipped, EveryShippedPictureLoads) {
  const fs::path data = DefaultsFolder();
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(data / "immagini")) {
    if (e.path().extension() != ".gif") continue;
    QPixmap pm;
    EXPECT_TRUE(pm.load(QString::fromStdString(e.path().string()))) << e.path();
    EXPECT_LE(fs::file_size(e.path()), 8192u);
    ++count;
  }
  // The lower bound keeps the test from passing on an empty folder, where the loop would check
  // nothing. Raise or lower it when pictures are added or removed.
  EXPECT_GE(count, 32);
  // These lie outside `immagini`, so the walk above does not reach them and they are loaded by
  // name.
  for (const char* line : {"zemo/Na_line20.gif", "zemo/Na_line2.gif", "zemo/Ln_snail3.gif"}) {
    QPixmap pm;
    EXPECT_TRUE(pm.load(QString::fromStdString((data / line).string()))) << line;
  }
}

}  // namespace
}  // namespace kvt
