// The picture part that every receipt window shares, as a new installation
// meets it: the program folder filled from the shipped defaults draws a
// shipped picture on each receipt, on screen and on the printed page; and
// the category list shows one category whole, nothing of the next.
#include "printing/ui/picture_choice.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "../../scripted_message_box.h"
#include "../../support/capturing_ui.h"
#include "../../support/file_bytes.h"
#include "../../support/temp_home.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "crossword/ui/cruciverba_informazioni.h"
#include "printing/easy_print.h"
#include "printing/ui/inpos_ce2.h"
#include "printing/ui/inpos_cedolina.h"
#include "printing/ui/painter_player.h"
#include "printing/ui/per_anteprima.h"
#include "printing/ui/qt_printer.h"
#include "reduced/pyramid/ui/cedolina_con_disegno.h"
#include "../../crossword/crossword_fixture.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

// The picture printed on the first page (a capture of the receipt).
QImage PrintedImage(const std::vector<ClsPagina>& pages) {
  if (pages.empty()) return {};
  for (const ClsComandi& c : pages[0].Param)
    if (c.Comando == cmd::kPrintPicture) {
      const auto& object = std::get<std::shared_ptr<PictureObject>>(c.P3);
      if (const auto* image = dynamic_cast<const QtImage*>(object->Picture.get())) return image->image();
    }
  return {};
}

// Pixels of `area` that are drawn (neither white nor transparent).
int DrawnPixels(const QImage& image, const QRect& area) {
  int drawn = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      drawn += c.alpha() > 0 && (c.red() < 240 || c.green() < 240 || c.blue() < 240);
    }
  return drawn;
}

// A receipt window on a fresh program folder: its picture part, and how it
// prints (the printed pages; empty when the window prints straight to the
// printer, whose picture is then the capture the print takes).
struct ReceiptCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>(ProgramState&, PrinterSurface&, PrintUi&)> open;
  std::function<PictureChoice*(QWidget&)> pictures;
  std::function<void(QWidget&)> print;
};

std::vector<ReceiptCase> ReceiptCases() {
  return {
      {"InposCedolina",
       [](ProgramState& s, PrinterSurface& p, PrintUi& ui) -> std::unique_ptr<QWidget> {
         return std::make_unique<InposCedolina>(s, nullptr, &p, &ui);
       },
       [](QWidget& w) { return static_cast<InposCedolina&>(w).Pictures(); },
       [](QWidget& w) { static_cast<InposCedolina&>(w).PrintReceipt(); }},
      {"InposCe2",
       [](ProgramState& s, PrinterSurface& p, PrintUi& ui) -> std::unique_ptr<QWidget> {
         return std::make_unique<InposCe2>(s, nullptr, &p, &ui);
       },
       [](QWidget& w) { return static_cast<InposCe2&>(w).Pictures(); }, nullptr},
      {"CruciverbaInformazioni",
       [](ProgramState& s, PrinterSurface& p, PrintUi& ui) -> std::unique_ptr<QWidget> {
         testing::FillCrossword(s.crossword, 7, 7);
         s.crossword.CrosswordName = "prova";
         return std::make_unique<CruciverbaInformazioni>(s, nullptr, &p, &ui);
       },
       [](QWidget& w) { return static_cast<CruciverbaInformazioni&>(w).Pictures(); },
       [](QWidget& w) { static_cast<CruciverbaInformazioni&>(w).ComStampa_Click(); }},
  };
}

class FreshFolderReceipt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureProgramFolder(folder.path(), DefaultsFolder()));
    s.home = folder.path();
    s.hooks = &hooks;
    s.system.ColumnPrice = Currency::FromDouble(0.5);
    s.system.DrawsToPlay = 1;
    s.system.CurrentSystemName = "kvt1";
    s.settings.ReceiptQuotaCount = 1;
  }
  kvt::testing::TempHome folder;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  QtPrinter printer{kPdfPrinterName};
  test::CapturingUi ui;  // keeps the printed pages instead of showing the preview
};

// A new installation draws one of the shipped pictures on every receipt,
// and the printed receipt carries it in the picture's place.
TEST_F(FreshFolderReceipt, EveryReceiptDrawsAShippedPictureOnScreenAndOnPaper) {
  for (const ReceiptCase& c : ReceiptCases()) {
    SCOPED_TRACE(c.name);
    ui.pages.clear();
    std::unique_ptr<QWidget> w = c.open(s, printer, ui);
    w->show();
    QApplication::processEvents();
    PictureChoice* pictures = c.pictures(*w);
    EXPECT_GE(pictures->CombFoto()->count(), 2);
    QLabel* image = pictures->ImagCheVoglio();
    ASSERT_TRUE(image->isVisible());
    const QRect place(image->mapTo(w.get(), QPoint(0, 0)), image->size());
    const QImage screen = w->grab().toImage();
    EXPECT_GT(DrawnPixels(screen, place), place.width() * place.height() / 10) << "on screen";
    QImage paper;
    if (c.print) {
      c.print(*w);
      paper = PrintedImage(ui.pages);
    } else {
      const auto capture = CaptureFormPicture(w.get());
      ASSERT_TRUE(capture && capture->Picture);
      paper = dynamic_cast<const QtImage&>(*capture->Picture).image();
    }
    ASSERT_FALSE(paper.isNull());
    const QRect printed(image->mapTo(w.get(), QPoint(0, 0)), image->size());
    EXPECT_GT(DrawnPixels(paper, printed), printed.width() * printed.height() / 10) << "on paper";
    w->close();
  }
}

// The category list is one line: the current category whole, and not a
// pixel of the next one.
TEST_F(FreshFolderReceipt, TheCategoryListShowsOneCategoryWhole) {
  for (const ReceiptCase& c : ReceiptCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> w = c.open(s, printer, ui);
    w->show();
    QApplication::processEvents();
    QListWidget* list = c.pictures(*w)->List3();
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "Calcio");
    const QRect shown = list->viewport()->rect();
    const QRect current = list->visualItemRect(list->currentItem());
    EXPECT_TRUE(shown.contains(current)) << current.top() << ".." << current.bottom() << " in " << shown.height();
    const QRect next = list->visualItemRect(list->item(list->currentRow() + 1));
    EXPECT_FALSE(shown.intersects(next)) << next.top() << " in " << shown.height();
    EXPECT_GE(current.height(), list->fontMetrics().height());
    w->close();
  }
}


// Every file under immagini, with its bytes.
std::map<std::string, std::string> PictureFiles(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(home / "immagini"))
    if (e.is_regular_file()) files[e.path().string()] = testing::ReadBytes(e.path());
  return files;
}

// The arrows and PageDown only move through the categories: nothing is
// read or written until Enter, a click or the window's OK takes the one
// shown.
TEST_F(FreshFolderReceipt, AMovingKeyOnTheCategoryListOnlyMoves) {
  struct Window {
    const char* name;
    std::function<std::unique_ptr<QWidget>(ProgramState&, PrinterSurface&, PrintUi&)> open;
    std::function<PictureChoice*(QWidget&)> pictures;
    const char* ok;
  };
  std::vector<Window> windows;
  for (const ReceiptCase& c : ReceiptCases()) windows.push_back({c.name, c.open, c.pictures, "ComChiudi0"});
  windows.push_back({"CedolinaConDisegno",
                     [](ProgramState& s, PrinterSurface&, PrintUi&) -> std::unique_ptr<QWidget> {
                       return std::make_unique<CedolinaConDisegno>(s, CedolinaConDisegnoLinks{});
                     },
                     [](QWidget& w) { return static_cast<CedolinaConDisegno&>(w).Pictures(); }, "CommChiudi"});
  for (const Window& c : windows) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QWidget> w = c.open(s, printer, ui);
    w->show();
    PictureChoice* p = c.pictures(*w);
    QListWidget* list = p->List3();
    ASSERT_NE(list->currentItem(), nullptr);
    list->setFocus();
    const std::string inUse = p->state().CategoryFolder;
    ASSERT_EQ(inUse, list->currentItem()->text().toStdString() + "\\");
    const int row = list->currentRow();
    const auto before = PictureFiles(s.home);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown}) QTest::keyClick(list, key);
    EXPECT_GT(list->currentRow(), row);
    EXPECT_EQ(p->state().CategoryFolder, inUse);
    EXPECT_TRUE(PictureFiles(s.home) == before);
    // Enter takes the category shown.
    QTest::keyClick(list, Qt::Key_Return);
    const std::string taken = list->currentItem()->text().toStdString() + "\\";
    EXPECT_NE(taken, inUse);
    EXPECT_EQ(p->state().CategoryFolder, taken);
    // Moved on again, the window's OK takes the one shown.
    const auto afterEnter = PictureFiles(s.home);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(p->state().CategoryFolder, taken);
    EXPECT_TRUE(PictureFiles(s.home) == afterEnter);
    const std::string shown = list->currentItem()->text().toStdString();
    ASSERT_NE(shown + "\\", taken);
    auto* ok = w->findChild<QPushButton*>(c.ok);
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(p->state().CategoryFolder, shown + "\\");
    EXPECT_EQ(testing::ReadBytes(s.Path(kCategoryFile)), shown + "\\\r\n");
    w->close();
  }
}

}  // namespace
}  // namespace kvt
