// The crossword receipt window, driven as a user does: the receipt filled
// from the crossword and the editor's counts, the colour panel and
// piramide\cedolac.txt, the picture choice sharing cartac.txt with the shop
// receipt, and the print of a capture of the receipt.
#include "crossword/ui/cruciverba_informazioni.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <tuple>

#include "../../scripted_message_box.h"
#include "../../support/printed_edges.h"
#include "../../support/temp_home.h"
#include "../crossword_fixture.h"
#include "core/program_state.h"
#include "crossword/crossword_editor.h"
#include "crossword/line_systems.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "printing/ui/painter_player.h"
#include "printing/receipt_colours.h"
#include "printing/receipt_pictures.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/qt_printer.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// Stands in for the user's side of printing: every message is answered with OK, and every preview
// leaves a copy of its pages. onPreview runs while the window is still inside its print routine,
// so a test can look at the half-way state from there.
class RecordingUi : public PrintUi {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return msg::kOk; }
  void ShowPreview(EasyPrint& doc) override {
    ++previews;
    // Copied rather than referred to, so that two prints can be compared after both have ended.
    pages.push_back(doc.Pages());
    if (onPreview) onPreview();
  }
  std::vector<std::vector<ClsPagina>> pages;
  int previews = 0;
  std::function<void()> onPreview;
};

// Each test gets a fresh temporary home and a counted crossword. A test changes the state or the
// files first and calls Open() afterwards, because the window fills itself when it is built.
class CrosswordReceipt : public ::testing::Test {
 protected:
  void SetUp() override {
    home = folder.path();
    // Write() creates no folders and an ofstream that fails to open says nothing, so the folders
    // must stand before any test writes into them.
    for (const char* f : {"zemo", "piramide", "immagini/Natale", "immagini/Calcio"}) fs::create_directories(home / f);
    s.home = home;
    // Ten thousandths of a euro: 10000 is one euro a column, which the 33,33 for 100 columns in
    // three shares bears out.
    s.system.ColumnPrice = Currency{10000};
    s.system.DrawsToPlay = 1;
    s.system.QuotaCount = 1;
    cw.CrosswordName = "prova";
    cw.CrosswordMode = 1;
    // 12 rows by 10 columns; 7 is fixed at (0, 0) and plain elsewhere; (1, 1) black.
    testing::FillCrossword(cw, 12, 10, [](int r, int c) { return r == 0 && c == 0 ? 107 : r == 1 && c == 1 ? 230 : -1; });
    // The editor goes away at the end of SetUp; its counts stay in the shared state, where the
    // receipt finds them.
    CrosswordEditor editor(s);
    FillLineSystemColumns(cw.editorCounts.LineSystemColumns);
    editor.CountGridNumbers();
    editor.CountLineSystems();
    editor.CountFamilyColumns({0, 0, 0, 0, 0, 2}, 5);
  }
  // Binary, so that each \r\n reaches the disk as written and the files can be compared byte for
  // byte.
  void Write(const std::string& rel, const std::string& bytes) { std::ofstream(home / rel, std::ios::binary) << bytes; }
  // A missing file reads as an empty string, the same as an empty one; where the difference
  // matters the tests ask fs::exists.
  std::string Read(const std::string& rel) const {
    std::ifstream in(home / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  void Picture(const std::string& rel, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString((home / rel).string()), "BMP"));
  }
  // On the heap, so that a test can destroy the window and open another over the same state,
  // printer and home.
  std::unique_ptr<CruciverbaInformazioni> Open() {
    return std::make_unique<CruciverbaInformazioni>(s, nullptr, &printer, &ui);
  }
  static std::string Text(const QLabel* l) { return l->text().toStdString(); }
  // Picks the element by its option button, then the colour by the palette cell. Click carries no
  // position, so the current cell must be set before it is emitted.
  static void ChooseColour(CruciverbaInformazioni& w, int code, int row, int col) {
    w.Frame7()->OptColora(code)->click();
    FlexGrid* g = w.Frame7()->MSFlexColore();
    g->SetRow(row);
    g->SetCol(col);
    emit g->Click();
  }

  kvt::testing::TempHome folder;
  fs::path home;
  ProgramState s;
  // A reference into s, so it must be declared after it.
  CrosswordState& cw = s.crossword;
  QtPrinter printer{kPdfPrinterName};
  RecordingUi ui;
};

TEST_F(CrosswordReceipt, SummaryAndGridOfTheCrossword) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Cedolina Cruciverba:  prova.sck");
  EXPECT_EQ(Text(w->Label1(6)), " 12  X  10");
  FlexGrid* g = w->MsCruc();
  ASSERT_EQ(g->Rows(), 12);
  ASSERT_EQ(g->Cols(), 10);
  // The totals are the cells plus 70 twips: 620 * 10 + 70 = 6270 and 404 * 12 + 70 = 4918.
  const CrosswordReceiptGrid size = CrosswordReceiptGridSize(12, 10);
  EXPECT_EQ(std::make_tuple(size.colWidth, size.rowHeight, size.width, size.height), std::make_tuple(620, 404, 6270, 4918));
  // At 15 twips a pixel 620 is no whole number of pixels, so the expected width makes the same
  // trip to pixels and back.
  EXPECT_EQ(g->ColWidth(0), PixelsToTwipsX(TwipsToPixelsX(620)));
  // The grid as the design computes it, from the whole-pixel cells.
  EXPECT_EQ(g->size(), TwipsSize(g->ColWidth(0) * 10 + 70, g->RowHeight(0) * 12 + 70));
  EXPECT_EQ(g->TextMatrix(0, 0), "7");  // a fixed 107
  EXPECT_EQ(g->TextMatrix(1, 1), "");   // a black cell
  EXPECT_EQ(g->CellBackColorAt(1, 1), 1);
  // 1..55 all occur (7 plain and fixed counts once).
  EXPECT_EQ(w->Frame1()->title(), "Numeri in Gioco 55");
  // The fixed 7 at (0, 0) is met first, so a mark of 1 shows that a later plain 7 replaces it.
  EXPECT_EQ(w->Texts().InPlayMarks[7], 1);  // the last cell met, walking by columns, is plain
  // Number n stands at row (n - 1) / 10, column (n - 1) % 10, so 7 is at (0, 6), padded to two
  // characters.
  EXPECT_EQ(w->MsCasuale()->TextMatrix(0, 6), " 7");
  EXPECT_EQ(Text(w->Label1(14)), "No");
  EXPECT_EQ(Text(w->Label1(11)), "Globale    Garanzia 3 punti  su 5 Numeri");
  EXPECT_EQ(Text(w->Label1(10)), std::to_string(cw.CrosswordGuarantees[0]));
  EXPECT_EQ("Colonne =  " + Text(w->Label1(16)), cw.editorCounts.ColumnCaption);
  EXPECT_EQ(Text(w->Label1(22)), "€ " + s.system.SystemCostText);
  EXPECT_EQ(Text(w->Label1(21)), "1");
  EXPECT_EQ(Text(w->Label1(5)), "0");
  // rfind from position 0 tests the beginning only; whatever follows it in the label is left open.
  EXPECT_EQ(Text(w->Label1(7)).rfind("Nome Sistema: prova            CRUCIVERBA              KVT-Marvendo ", 0), 0u);
  EXPECT_TRUE(Text(w->Label1(8)).empty());  // no shop name
  EXPECT_TRUE(w->Frame7()->isHidden());
}

TEST_F(CrosswordReceipt, ShareOfTheCostAndTheNormaleRows) {
  s.system.QuotaCount = 3;
  // Only the caption is changed, so the cost must come from its text: 100 columns at one euro,
  // over 3 shares, give 33,33.
  cw.editorCounts.ColumnCaption = "Colonne =  100";
  s.settings.ShopName = "Da Mario";
  s.settings.ShopKind = 3;
  auto w = Open();
  EXPECT_EQ(Text(w->Label1(22)), "€  33,33");
  EXPECT_EQ(Text(w->Label1(21)), "3");
  EXPECT_EQ(Text(w->Label1(8)), "Tabacchi di:\nDa Mario\nVia: \n \nTel. ");
  EXPECT_FALSE(w->Label1(8)->isHidden());
  w.reset();

  // In mode 2 the shop label gives way to the rows of the families, even though the shop name is
  // still set.
  cw.CrosswordMode = 2;
  // The text brings its own leading blank, hence the two blanks after "Colonne" in the expected
  // row. Guarantee 0 reads as "integrale".
  cw.editorCounts.FamilyColumnTexts[1] = " 1234";
  cw.CrosswordGuarantees[1] = 0;
  w = Open();
  EXPECT_TRUE(w->Label1(8)->isHidden());
  EXPECT_EQ(Text(w->Label1(11)), "Normale");
  EXPECT_EQ(Text(w->Label1(25)), std::to_string(FamilyTotals(cw.CrosswordSystemCounts)[1]) +
                                     " - Colonne  1234 -    Garanzia integrale");
}

TEST_F(CrosswordReceipt, ColoursKeptByOkOnlyInCedolac) {
  // Nine by nine, so that the diagonals are easy to name: (4, 4) is on one, (0, 8) on the other.
  testing::FillCrossword(cw, 9, 9);
  cw.CrosswordMainDiagonals = 1;
  {
    auto w = Open();
    // Without a file the design colours stay: yellow diagonal cells.
    EXPECT_EQ(w->MsCruc()->CellBackColorAt(4, 4), 0x00FFFF);
    w->ComChiudi(3)->click();
    EXPECT_FALSE(w->Frame7()->isHidden());
    ChooseColour(*w, 5, 1, 2);  // the share cost in red 255, 0, 0
    w->ComChiudi(1)->click();
  }
  EXPECT_FALSE(fs::exists(home / "piramide/cedolac.txt"));
  {
    auto w = Open();
    // Option 1 is the second line of the file: green is 0x00FF00, written as 65280.
    ChooseColour(*w, 1, 4, 2);
    EXPECT_EQ(w->MsCasuale()->CellBackColorAt(0, 0), 0x00FF00);
    w->ComChiudi(0)->click();
  }
  EXPECT_EQ(Read("piramide/cedolac.txt"),
            "0\r\n65280\r\n0\r\n16777215\r\n13469740\r\n255\r\n0\r\n0\r\n0\r\n0\r\n 65535\r\n");
  // A file of ten lines: the diagonal takes the tenth.
  Write("piramide/cedolac.txt", "0\r\n65280\r\n0\r\n16777215\r\n1\r\n2\r\n3\r\n4\r\n5\r\n255\r\n");
  {
    auto w = Open();
    EXPECT_EQ(w->Colours().diagonal, 255);
    // CrosswordMainDiagonals alone colours both directions: this cell and (3, 3) below take the
    // diagonal colour, while (0, 1) keeps the ordinary one.
    EXPECT_EQ(w->MsCruc()->CellBackColorAt(0, 8), 255);  // r + c = N - 1
    EXPECT_EQ(w->MsCruc()->CellBackColorAt(0, 1), 16777215);
    ChooseColour(*w, 10, 7, 4);
    EXPECT_EQ(w->MsCruc()->CellBackColorAt(3, 3), PaletteRgb(18, 140, 199));
    w->ComChiudi(1)->click();
  }
}

// piramide\cedolac.txt of ten lines, or with a garbage line, is told when
// the receipt opens; OK asks before it replaces the file: "No" keeps it
// byte for byte and the window open, "Sì" writes its eleven lines.
TEST_F(CrosswordReceipt, AColoursFileThatDoesNotReadWholeIsReplacedOnlyAfterAsking) {
  kvt::testing::ScriptedMessageBox<ShellHooks> box;
  // Must be set before Open(), since the notice about the file comes up while the window opens.
  s.hooks = &box;
  struct Case { std::string bytes; std::string why; };
  const Case cases[] = {
      {"0\r\n65280\r\n0\r\n16777215\r\n1\r\n2\r\n3\r\n4\r\n5\r\n255\r\n", "10 righe invece di 11."},
      {"0\r\n65280\r\n0\r\nx 7 ?? zz\r\n1\r\n2\r\n3\r\n4\r\n5\r\n255\r\n 65535\r\n",
       "la riga 4 non è un colore: \"x 7 ?? zz\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Also wipes out the whole file that "Sì" wrote in the case before.
    Write("piramide/cedolac.txt", c.bytes);
    box.shown.clear();
    auto w = Open();
    w->show();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].caption, "Colori della ricevuta:");
    EXPECT_EQ(box.shown[0].lines[0], "Il file piramide\\cedolac.txt");
    EXPECT_EQ(box.shown[0].lines[2], c.why);
    box.answers = {2};  // No
    w->ComChiudi(0)->click();
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].lines[3], "Sostituire il file?");
    EXPECT_EQ(Read("piramide/cedolac.txt"), c.bytes);
    EXPECT_TRUE(w->isVisible());
    box.answers = {1};  // Sì
    w->ComChiudi(0)->click();
    EXPECT_FALSE(w->isVisible());
    const std::string written = Read("piramide/cedolac.txt");
    // Every line ends in a line feed, the last one too, so eleven of them mean eleven lines.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 11);
  }
}

TEST_F(CrosswordReceipt, PictureCaptionsOfTwentyKeepTheShopsFortyCharacters) {
  Picture("immagini/Natale/a.bmp", 100, 67);
  Picture("immagini/Natale/b.bmp", 100, 200);
  Write("immagini/Cartella.txt", "Natale\\\r\n");
  // The shop receipt's entry 0: a text of 40 characters.
  std::string bytes = " 3  1 \r\n 0  0  0  0 \r\n 0  0  0  0 \r\n 0  0  0  0 \r\n";
  // Fixed fields: the name padded to 20 characters, then 40 of text. This window shows and edits
  // the first 20 of the text; the other 20 must survive its saving.
  bytes += std::string("a.bmp") + std::string(15, ' ') + "Buon Natale a tutti " + "e felice anno nuovo!" + "\r\n";
  for (int i = 1; i < kPictureEntries; ++i) bytes += "\r\n";  // the other entries, empty: a whole file
  Write("immagini/Natale/cartac.txt", bytes);
  auto w = Open();
  EXPECT_EQ(w->TexScritta()->text(), "Buon Natale a tutti");
  EXPECT_EQ(w->Pictures()->CombFoto()->currentIndex(), 0);  // 3 is not one of the two
  w->TexScritta()->setText("Auguri");
  // Kept before the picture changes, so that "Auguri" goes to the entry of a.bmp and not to that
  // of b.bmp.
  w->Pictures()->KeepPersonalText();
  w->Pictures()->CombFoto()->setCurrentIndex(1);
  w->ComChiudi(0)->click();
  const std::string saved = Read("immagini/Natale/cartac.txt");
  EXPECT_EQ(saved.substr(0, 8), " 3  1 \r\n");  // remembered index and the shop's mode as read
  const std::size_t entry = saved.find("a.bmp");
  ASSERT_NE(entry, std::string::npos);
  // 20 for the name, 20 for the new caption, 20 untouched and 2 for the line end make 62.
  EXPECT_EQ(saved.substr(entry, 62), "a.bmp" + std::string(15, ' ') + "Auguri" + std::string(14, ' ') +
                                         "e felice anno nuovo!\r\n");
  // A picture grows to at most 2,700 twips high in its frame, centred.
  const QLabel* image = w->Pictures()->ImagCheVoglio();
  // One pixel, 15 twips, is allowed for rounding.
  EXPECT_LE(PixelsToTwipsY(image->height()), 2700 + 15);
}

TEST(CrosswordPictureFit, HeightAndWidthLimits) {
  // The picture grows in steps and need not land on the limit exactly, so the height is checked
  // against a band from 2500 to 2700.
  const FittedPicture grown = FitPicture(1500, 1000, kCrosswordPictureFit);
  EXPECT_GE(grown.steps.size(), 2u);
  EXPECT_LE(grown.height, 2700);
  EXPECT_GT(grown.height, 2500);
  EXPECT_NEAR(grown.left, 4085 / 2.0 - grown.width / 2, 1e-9);
  // Twice as wide as high: at 3900 wide it would be 1950 high, so here the width is the limit that
  // counts.
  const FittedPicture wide = FitPicture(5200, 2600, kCrosswordPictureFit);
  EXPECT_LE(wide.width, 3900);
  EXPECT_LE(wide.height, 2700);
}

TEST_F(CrosswordReceipt, TwoPrintsGiveTwoEqualPagesAndTheWindowAsBefore) {
  auto w = Open();
  w->show();
  QApplication::processEvents();
  bool hidden = false, refused = false;
  // Runs inside the click on ComStampa, the only moment when the controls are hidden and closing
  // is refused; the results are checked after the click returns.
  ui.onPreview = [&] {
    hidden = w->ComStampa()->isHidden() && w->Pictures()->List3()->isHidden() && w->ComChiudi(0)->isHidden() &&
             !w->TexScritta()->hasFrame();
    refused = !w->close();
  };
  // Opens the colour panel, to show that printing puts it away.
  w->ComChiudi(3)->click();
  w->ComStampa()->click();
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(w->Frame7()->isHidden());
  w->ComStampa()->click();
  ASSERT_EQ(ui.pages.size(), 2u);
  // Gives null unless the document has exactly one page with a picture on it. The pointer leads
  // into ui.pages, so no further print may follow while it is in use.
  auto picture = [](const std::vector<ClsPagina>& pages) -> const ClsComandi* {
    if (pages.size() != 1) return nullptr;
    for (const ClsComandi& c : pages[0].Param)
      if (c.Comando == cmd::kPrintPicture) return &c;
    return nullptr;
  };
  const ClsComandi* first = picture(ui.pages[0]);
  const ClsComandi* second = picture(ui.pages[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::get<double>(first->P1), 2.0);
  EXPECT_EQ(std::get<double>(first->P2), 7.0);
  EXPECT_EQ(std::get<double>(first->P4), std::get<double>(second->P4));
  EXPECT_EQ(std::get<double>(first->P5), std::get<double>(second->P5));
  // A command holding something else makes std::get or the cast throw, which fails the test at
  // once.
  auto image = [](const ClsComandi* c) {
    const auto& object = std::get<std::shared_ptr<PictureObject>>(c->P3);
    return dynamic_cast<const QtImage&>(*object->Picture).image();
  };
  // Two null images would compare equal, so this has to be ruled out first.
  EXPECT_FALSE(image(first).isNull());
  EXPECT_EQ(image(first), image(second));
  // The white receipt alone, with no strip of the window's grey at its edges.
  EXPECT_EQ(testing::EdgesOfColour(image(first), QApplication::palette().color(QPalette::Window)), "");
  EXPECT_FALSE(w->ComStampa()->isHidden());
  EXPECT_FALSE(w->Pictures()->CombFoto()->isHidden());
  EXPECT_FALSE(w->ImageHelp()->isHidden());
  EXPECT_TRUE(w->TexScritta()->hasFrame());
  EXPECT_TRUE(s.system.PrintJobName.empty());
  EXPECT_TRUE(w->close());
}

// A 25-column crossword of two-digit numbers: the grid holds its 25th
// column whole on screen and on paper; a selected cell of "Numeri in Gioco"
// prints without its selection colour.
TEST_F(CrosswordReceipt, TwentyFiveColumnsWholeAndNoSelectionOnPaper) {
  // The remainder runs from 0 to 45, so the numbers run from 10 to 55 and all have two digits.
  testing::FillCrossword(cw, 5, 25, [](int r, int c) { return 10 + (r * 25 + c) % 46; });
  auto w = Open();
  w->show();
  QApplication::processEvents();
  FlexGrid* grid = w->MsCruc();
  ASSERT_EQ(grid->Cols(), 25);
  int width = 0;
  for (int c = 0; c < 25; ++c) {
    width += grid->columnWidth(c);
    for (int r = 0; r < 5; ++r)
      EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->TextMatrix(r, c)), grid->columnWidth(c)) << r << ", " << c;
  }
  EXPECT_LE(width, grid->width() - 2 * grid->frameWidth());
  FlexGrid* numbers = w->MsCasuale();
  numbers->setFocus();
  numbers->SetRow(1);
  numbers->SetCol(1);
  QApplication::processEvents();
  // In window coordinates, the same for the grabbed window and for the picture on paper.
  const QRect cell(numbers->viewport()->mapTo(w.get(), numbers->visualRect(numbers->model()->index(1, 1)).topLeft()),
                   numbers->visualRect(numbers->model()->index(1, 1)).size());
  // Looks for both highlight colours, as the window may or may not be the active one. A pixel can
  // count twice if they are equal; only zero or more than zero matters.
  auto selectionPixels = [&](const QImage& image) {
    int n = 0;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      const QColor highlight = numbers->palette().color(group, QPalette::Highlight);
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) n += image.pixelColor(x, y) == highlight;
    }
    return n;
  };
  // Without this check a zero on paper could just mean that the cell was never highlighted or was
  // looked for in the wrong place.
  ASSERT_GT(selectionPixels(w->grab().toImage()), 0);  // the user sees the selected cell
  w->ComStampa_Click();
  ASSERT_EQ(ui.pages.size(), 1u);
  const ClsComandi* printed = nullptr;
  for (const ClsComandi& c : ui.pages[0][0].Param)
    if (c.Comando == cmd::kPrintPicture) printed = &c;
  ASSERT_NE(printed, nullptr);
  const QImage paper =
      dynamic_cast<const QtImage&>(*std::get<std::shared_ptr<PictureObject>>(printed->P3)->Picture).image();
  EXPECT_EQ(selectionPixels(paper), 0);
  // The last column on paper: inside the captured grid, its numbers drawn.
  const QRect last(grid->viewport()->mapTo(w.get(), grid->visualRect(grid->model()->index(0, 24)).topLeft()),
                   grid->visualRect(grid->model()->index(0, 24)).size());
  const QRect gridPlace(grid->mapTo(w.get(), QPoint(0, 0)), grid->size());
  EXPECT_TRUE(gridPlace.contains(last));
  EXPECT_TRUE(paper.rect().contains(last));
  // Only the right half of the cell is searched, where the second digit stands; a column cut off
  // there would leave no dark pixel.
  int dark = 0;
  for (int y = last.top(); y <= last.bottom(); ++y)
    for (int x = last.left() + last.width() / 2; x <= last.right(); ++x) dark += paper.pixelColor(x, y).lightness() < 128;
  EXPECT_GT(dark, 0);  // the second digit of the 25th column is there
  w->close();
}

}  // namespace
}  // namespace kvt
