#include "reduced/pyramid/ui/cedolina_con_disegno.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

#include "../../../printing/print_fakes.h"
#include "../../../system/system_fixture.h"
#include "../../../support/file_lines.h"
#include "../../../support/up_down_presses.h"
#include "../../../support/tab_stops.h"
#include "../../../support/wait_for.h"
#include "core/program_folder.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "../../../printing/ui/pdf_tools.h"
#include "printing/easy_print.h"
#include "printing/ui/colour_palette.h"
#include "printing/ui/picture_choice.h"
#include "printing/ui/qt_printer.h"

namespace kvt::testing {
namespace {

constexpr const char* kCatalogue =
    "R5N10F0G35V01      2\r\n"
    "R5N10F0G45V01     14\r\n"
    "O5N10F0G23V01      4\r\n"
    "R4N10F0G34V01      9\r\n"
    "R5N10F2G35V01      3\r\n";
constexpr const char* kTableKeys[] = {"DistribuzioneSegni", "ConfrontoSistema", "GraficoVincite",
                                      "DistribuzioneVincite", "Spoglio", "StampaSchedine",
                                      "StampaTabulato", "StampaCedolina"};

// Records the preview instead of showing it; `onPreview` looks at the
// window while the preview is up.
class RecordingUi : public PrintUi {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return msg::kOk; }
  void ShowPreview(EasyPrint& doc) override {
    ++previews;
    pages = doc.Pages();
    if (onPreview) onPreview(doc);
  }
  std::vector<ClsPagina> pages;
  int previews = 0;
  std::function<void(EasyPrint&)> onPreview;
};

struct PlatformBox {
  int style;
  std::string title, text;
};

class PyramidHooks : public RecordingHooks {
 public:
  std::vector<PlatformBox> boxes;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    boxes.push_back({style, title, text});
    return 1;
  }
};

class CedolinaConDisegnoTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &hooks_;
    std::filesystem::create_directories(File("zemo"));
    Write(File("zemo/nomir.rid"), kCatalogue);
    s_.system.ColumnPrice = Currency::FromDouble(0.5);
    s_.system.DrawsToPlay = 1;
  }
  std::unique_ptr<CedolinaConDisegno> Open() {
    CedolinaConDisegnoLinks links;
    links.windowAvailable = [](std::string_view) { return true; };
    links.openWindow = [this](std::string_view name) {
      opened_.push_back(std::string(name));
      seenTag_ = s_.system.SystemOriginTag;
      seenName_ = s_.system.CurrentSystemName;
      seenQuota_ = s_.system.QuotaCount;
      return true;
    };
    links.openListingColumnsOnly = [this] {
      opened_.push_back("StampaTab");
      seenName_ = s_.system.CurrentSystemName;
    };
    links.showHelp = [this] { ++helps_; };
    links.openReducedScrutiny = [this] {
      opened_.push_back("spoglio");
      seenColumns_ = s_.columns.StoredColumnCount;
    };
    links.chooseScheme = [this] { return chosen_; };
    links.askSchemeName = [this] { s_.shell.FormArgument = typedName_; };
    auto w = std::make_unique<CedolinaConDisegno>(s_, std::move(links), nullptr, &printer_, &ui_);
    w->show();
    return w;
  }
  static void ClickCells(CedolinaConDisegno& w, int count, int first = 1) {
    for (int i = first; i < first + count; ++i) w.LabNumeri_Click(i);
  }
  static void MarkNumbers(CedolinaConDisegno& w, int count, int button = 1) {
    for (int n = 1; n <= count; ++n) w.NumberGridClick((n - 1) / 10, (n - 1) % 10, button);
  }
  static std::string Text(QLabel* l) { return l->text().toStdString(); }
  static int ChooseTable(CedolinaConDisegno& w, const std::string& key) {
    for (int i = 1; i < w.CombRid()->count(); ++i)
      if (w.CombRid()->itemData(i).toString().startsWith(QString::fromStdString(key))) {
        w.CombRid()->setCurrentIndex(i);
        return i;
      }
    return -1;
  }
  bool AnyTableButtonOn(CedolinaConDisegno& w) {
    for (const char* k : kTableKeys)
      if (w.ToolbarButton(k)->isEnabled()) return true;
    return false;
  }

  PyramidHooks hooks_;
  test::FixedMeasurer measurer_;
  test::FakePrinter printer_{measurer_};
  std::vector<std::string> opened_;
  Long seenColumns_ = -1, seenQuota_ = -1;
  int helps_ = 0;
  std::string seenTag_, seenName_;
  std::string chosen_, typedName_;
  RecordingUi ui_;
  void Picture(const std::string& rel, double heightMm, double widthMm) {
    std::filesystem::create_directories(File(rel).parent_path());
    QImage img(MillimetresToPixelsX(widthMm), MillimetresToPixelsY(heightMm), QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(QString::fromStdString(File(rel).string()), "BMP"));
  }
};

// The window has no menu: Tab stops on every command of its toolbar that is
// on, Enter there presses it, and the scheme's commands have keys of their
// own, named in their tips.
TEST_F(CedolinaConDisegnoTest, EveryToolbarCommandIsReachedByKeys) {
  auto w = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  ClickCells(*w, 10);
  MarkNumbers(*w, 10);
  ASSERT_EQ(ChooseTable(*w, "R5N10F0G35V01"), 1);  // the table's commands on
  w->activateWindow();
  QWidget* first = w->nextInFocusChain();
  while (!(first->focusPolicy() & Qt::TabFocus) || !first->isVisible() || !first->isEnabled())
    first = first->nextInFocusChain();
  first->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return first->hasFocus(); }));
  const std::vector<QWidget*> round = TabStops(*w, 200);
  auto* bar = w->findChild<QToolBar*>("Toolbar2");
  ASSERT_NE(bar, nullptr);
  EXPECT_GE(ExpectBarCommandsAmong(bar, round), 12);
  const std::pair<const char*, QKeySequence> keys[] = {
      {"Nuovo", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"Apri", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"Salva", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"SalvaColNome", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
  };
  for (const auto& [key, sequence] : keys) ExpectCommandKey(w->ToolbarButton(key), sequence, key);
  // Enter on "Selezione del Sistema", reached by Tab, shows its panel.
  QWidget* select = bar->widgetForAction(w->ToolbarButton("SelezionaNumeri"));
  select->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return select->hasFocus(); }));
  const bool shown = w->Frame2()->isVisible();
  QTest::keyClick(select, Qt::Key_Return);
  EXPECT_NE(w->Frame2()->isVisible(), shown);
}

// The share spinner runs as its arrows point, by the mouse, by the keys and
// by the wheel, and stops at its ends (1000 at the top, 1 at the foot).
TEST_F(CedolinaConDisegnoTest, TheShareSpinnerRisesUpwards) {
  auto w = Open();
  QScrollBar* bar = w->VScQuote();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  EXPECT_TRUE(bar->focusPolicy() & Qt::TabFocus);
  ExpectUpDownPresses(bar, {
      {UpDownPress::UpperArrow, 5, 6},     {UpDownPress::LowerArrow, 5, 4},
      {UpDownPress::UpperArrow, 1000, 1000}, {UpDownPress::LowerArrow, 1, 1},
      {UpDownPress::UpperArrow, 999, 1000}, {UpDownPress::UpKey, 5, 6},
      {UpDownPress::DownKey, 5, 4},        {UpDownPress::UpKey, 1000, 1000},
      {UpDownPress::PageUpKey, 5, 15},     {UpDownPress::PageDownKey, 15, 5},
      {UpDownPress::HomeKey, 5, 1000},     {UpDownPress::EndKey, 5, 1},
      {UpDownPress::WheelUp, 5, 6},        {UpDownPress::WheelDown, 5, 4},
  }, [&] { return w->LabQuota2()->text().toStdString(); });

  // The count shows whole at every length, beside the spinner, not under it.
  for (int value : {5, 99, 1000}) {
    bar->setValue(value);
    const QLabel* count = w->LabQuota2();
    SCOPED_TRACE(count->text().toStdString());
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));
    EXPECT_LE(count->geometry().right(), bar->x());
  }
}

TEST_F(CedolinaConDisegnoTest, AFreshWindowAndTheShape) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), "Ridotti a Piramide  -  Nome Sistema   = kvt0.psc");
  for (int i = 1; i <= 81; ++i) {
    EXPECT_EQ(w->LabNumeri(i)->text(), "0");
    EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabNumeri(i)), kPyramidCellOffColour);
    EXPECT_FALSE(w->HasBorder(i));
  }
  EXPECT_EQ(w->LabNT()->text(), QString::fromUtf8("N\u00b0 0"));
  EXPECT_EQ(w->LabQuota2()->text(), "1");
  EXPECT_EQ(w->VScQuote()->value(), 1);
  EXPECT_EQ(w->CombRid()->count(), 1);
  EXPECT_EQ(w->CombRid()->currentText(), "Seleziona Ridotto");
  EXPECT_FALSE(AnyTableButtonOn(*w));
  EXPECT_FALSE(w->CommInserisci()->isEnabled());
  EXPECT_TRUE(w->OptCornice(0)->isChecked());
  EXPECT_FALSE(w->Frame2()->isVisible());
  for (const char* k : {"Nuovo", "Apri", "Salva", "SalvaColNome"}) EXPECT_TRUE(w->ToolbarButton(k)->isEnabled());

  // A cell clicked joins the shape with a border; clicked again it is out.
  w->LabNumeri_Click(5);
  w->LabNumeri_Click(7);
  EXPECT_EQ(w->CellStates()[5], 1);
  EXPECT_TRUE(w->HasBorder(5));
  EXPECT_EQ(w->LabNT()->text(), QString::fromUtf8("N\u00b0 2"));
  EXPECT_NE(CedolinaConDisegno::TextColour(w->LabNumeri(5)), kPyramidCellOffColour);
  w->LabNumeri_Click(5);
  EXPECT_EQ(w->CellStates()[5], 0);
  EXPECT_FALSE(w->HasBorder(5));
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabNumeri(5)), kPyramidCellOffColour);
  EXPECT_EQ(w->LabNT()->text(), QString::fromUtf8("N\u00b0 1"));

  // "No": no border anywhere, also on a cell that joins; "Si": exactly the shape.
  w->OptCornice(1)->click();
  w->LabNumeri_Click(30);
  for (int i = 1; i <= 81; ++i) EXPECT_FALSE(w->HasBorder(i)) << i;
  w->OptCornice(0)->click();
  for (int i = 1; i <= 81; ++i) EXPECT_EQ(w->HasBorder(i), i == 7 || i == 30) << i;

  // A row's "<>" moves it half a cell to the left and back.
  const int x = w->LabNumeri(10)->x();
  w->ComSinDest(2)->click();
  for (int i = 10; i <= 18; ++i) EXPECT_NEAR(w->CellLeftMm(i), 1.97 + 12.35 * (i - 10), 1e-9);
  EXPECT_EQ(w->LabNumeri(10)->x(), MillimetresToPixelsX(1.97));
  EXPECT_NEAR(w->CellLeftMm(1), 8.47, 1e-9);
  w->ComSinDest(2)->click();
  EXPECT_NEAR(w->CellLeftMm(10), 8.47, 1e-9);
  EXPECT_EQ(w->LabNumeri(10)->x(), x);
}

TEST_F(CedolinaConDisegnoTest, MarkingTheNumbers) {
  auto w = Open();
  // No shape: every marking says so and marks nothing.
  w->NumberGridClick(0, 3, 1);
  w->MsCasuale()->SetRow(0);
  w->MsCasuale()->SetCol(4);
  w->NumberGridKey('s');
  ASSERT_EQ(hooks_.boxes.size(), 2u);
  EXPECT_EQ(hooks_.boxes[0].title, "Crea la Forma da voler giocare:");
  EXPECT_EQ(hooks_.boxes[0].text, "Premi sui zeri per dare la forma al\nridotto che vuoi creare.");
  EXPECT_EQ(hooks_.boxes[0].style, 64);
  EXPECT_EQ(w->Marks(), NumberMarks{});

  // Twelve cells, ten numbers: the last two cells show "0".
  ClickCells(*w, 12, 20);
  MarkNumbers(*w, 10);
  EXPECT_EQ(w->MsCasuale()->CellBackColorAt(0, 3), RgbLong(255, 0, 0));
  for (int i = 20; i < 30; ++i) EXPECT_EQ(w->LabNumeri(i)->text(), QString::number(i - 19));
  EXPECT_EQ(w->LabNumeri(30)->text(), "0");
  EXPECT_EQ(w->LabNumeri(31)->text(), "0");
  MarkNumbers(*w, 0);
  w->NumberGridClick(1, 0, 1);
  w->NumberGridClick(1, 1, 1);
  EXPECT_TRUE(w->CommInserisci()->isEnabled());
  // The marks fill the shape: a click sets out, an unmarked number stays out.
  w->NumberGridClick(2, 0, 1);
  EXPECT_EQ(w->Marks()[21], 0);
  w->NumberGridClick(0, 0, 1);
  EXPECT_EQ(w->Marks()[1], 0);
  w->NumberGridClick(0, 0, 1);
  EXPECT_EQ(w->Marks()[1], 1);
  // Twelve marks on ten cells: the first ten numbers, 11 and 12 nowhere.
  w->LabNumeri_Click(31);
  w->LabNumeri_Click(30);
  EXPECT_FALSE(w->CommInserisci()->isEnabled());
  w->CommInserisci_Click();
  for (int i = 20; i < 30; ++i) EXPECT_EQ(w->LabNumeri(i)->text(), QString::number(i - 19));
  EXPECT_EQ(w->LabNumeri(30)->text(), "0");

  // Fixed numbers: three at most; then a right click sets out and "F" does nothing.
  w->CommAzzera_Click();
  EXPECT_EQ(w->Marks(), NumberMarks{});
  EXPECT_EQ(w->MsCasuale()->CellBackColorAt(0, 0), FlexGrid::kBlack);
  EXPECT_EQ(w->MsCasuale()->Row(), 5);
  EXPECT_EQ(w->MsCasuale()->Col(), 4);
  for (int c = 0; c < 3; ++c) w->NumberGridClick(3, c, 2);
  EXPECT_EQ(w->MsCasuale()->CellBackColorAt(3, 0), RgbLong(255, 255, 0));
  w->NumberGridClick(3, 5, 1);
  w->NumberGridClick(3, 5, 2);
  EXPECT_EQ(w->Marks()[36], 0);
  w->NumberGridClick(3, 6, 1);
  w->MsCasuale()->SetRow(3);
  w->MsCasuale()->SetCol(6);
  w->NumberGridKey('F');
  EXPECT_EQ(w->Marks()[37], 1);
  EXPECT_EQ(w->MsCasuale()->Col(), 7);  // the cursor moves on
  EXPECT_EQ(w->LabNumeri(20)->text(), "31");
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabNumeri(20)), kPyramidFixedColour);
  // "x" moves the cursor without marking; "s" on 55 ends in the empty cell.
  w->NumberGridKey('x');
  EXPECT_EQ(w->MsCasuale()->Col(), 8);
  EXPECT_EQ(w->Marks()[39], 0);
  w->MsCasuale()->SetRow(5);
  w->MsCasuale()->SetCol(4);
  w->NumberGridKey('s');
  EXPECT_EQ(w->Marks()[55], 1);
  EXPECT_EQ(w->MsCasuale()->Col(), 5);
  w->NumberGridKey('s');
  EXPECT_EQ(w->MsCasuale()->Col(), 5);
}

TEST_F(CedolinaConDisegnoTest, TheChosenTableIsBuiltOnceForTheAnalyses) {
  auto w = Open();
  ClickCells(*w, 10);
  MarkNumbers(*w, 10);
  ASSERT_TRUE(w->CommInserisci()->isEnabled());
  ASSERT_EQ(w->CombRid()->count(), 4);  // three five-number tables for 10 + 0
  EXPECT_EQ(w->CombRid()->itemText(1).toStdString(),
            "Gar.di 1   '3' con 5 N\u00b0   Col. 2               R5N10F0G35V01      2");
  ASSERT_EQ(ChooseTable(*w, "R5N10F0G35V01"), 1);
  EXPECT_EQ(Text(w->LabCondizIns(0)), "Ridotto Gar.di 1   '3' con 5 N\u00b0");
  EXPECT_EQ(Text(w->LabCondizIns(1)), " 10 Numeri Con 0 Fisse");
  EXPECT_EQ(Text(w->LabCondizIns(2)), "Colonne     = 2");
  EXPECT_EQ(Text(w->LabCondizIns(3)), "Nome          = kvt0");
  EXPECT_EQ(Text(w->LabQSana()), "\u20ac 1,00");
  EXPECT_EQ(Text(w->LabCosto()), "\u20ac 1,00");
  w->VScQuote()->setValue(2);
  EXPECT_EQ(Text(w->LabQuota2()), " 2");
  EXPECT_EQ(Text(w->LabCosto()), "\u20ac 0,50");
  EXPECT_EQ(s_.settings.ReceiptQuotaCount, 2);
  for (const char* k : kTableKeys)
    EXPECT_TRUE(w->ToolbarButton(k)->isEnabled()) << k;

  // Without "Inserisci" the analyses refuse.
  w->Toolbar2_ButtonClick("Spoglio");
  ASSERT_EQ(hooks_.boxes.size(), 1u);
  EXPECT_EQ(hooks_.boxes[0].title, "Pronostico Modificato:");
  EXPECT_EQ(hooks_.boxes[0].text,
            "Per procedere al calcolo premere il pulsante\n ''Inserisci'' nella finestra ''Seleziona il Sistema''.");
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(w->Frame2()->isVisible());
  EXPECT_FALSE(AnyTableButtonOn(*w));

  w->CommInserisci_Click();
  EXPECT_TRUE(w->ToolbarButton("Spoglio")->isEnabled());
  w->Toolbar2_ButtonClick("Spoglio");
  EXPECT_EQ(opened_, std::vector<std::string>{"spoglio"});
  EXPECT_EQ(seenColumns_, 2);
  EXPECT_TRUE(w->ColumnsBuilt());
  const auto& rows = s_.columns.ColumnsStore.Rows();
  EXPECT_EQ(rows[1], (ColumnNumbers{1, 5, 6, 7, 9}));
  EXPECT_EQ(rows[2], (ColumnNumbers{2, 3, 4, 8, 10}));
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], n <= 10 ? 1 : 0);
  EXPECT_EQ(s_.columns.StoredColumnCount, 2);
  EXPECT_EQ(s_.columns.TotalColumnCount, 2);
  EXPECT_EQ(s_.columns.FinalColumnCount, 2);
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  // A second analysis uses the same columns.
  const int clears = hooks_.disableCommands;
  w->Toolbar2_ButtonClick("DistribuzioneSegni");
  EXPECT_EQ(hooks_.disableCommands, clears);
  EXPECT_EQ(opened_.back(), "Tortaa");

  // The slips: the pyramid's name, shares and description, then put back.
  s_.system.SystemOriginTag = "N10F0";
  s_.system.QuotaCount = 7;
  w->Toolbar2_ButtonClick("GraficoVincite");
  EXPECT_EQ(opened_.back(), "Comfronto");
  w->Toolbar2_ButtonClick("StampaSchedine");
  EXPECT_EQ(opened_.back(), "ImpostaStampa");
  EXPECT_EQ(seenTag_, "Piramide");
  EXPECT_EQ(seenName_, "kvt0");
  EXPECT_EQ(seenQuota_, 2);
  EXPECT_EQ(s_.system.SystemOriginTag, "N10F0");
  EXPECT_EQ(s_.system.QuotaCount, 7);
  EXPECT_EQ(s_.system.SystemTitle, "Ridotto Gar.di 1   '3' con 5 N\u00b0");
  w->Toolbar2_ButtonClick("StampaTabulato");
  EXPECT_EQ(opened_.back(), "StampaTab");
  EXPECT_EQ(seenName_, "kvt0");
  EXPECT_EQ(s_.columns.FinalColumnCount, 2);

  // "Seleziona Ridotto" again: no table, the buttons off.
  w->CombRid()->setCurrentIndex(0);
  EXPECT_EQ(w->ColumnCount(), 0);
  EXPECT_FALSE(AnyTableButtonOn(*w));
}

TEST_F(CedolinaConDisegnoTest, ARefusedTableOpensNothing) {
  Write(File("zemo/nomir.rid"), "R5N10F0G99V01      2\r\n");
  auto w = Open();
  ClickCells(*w, 10);
  MarkNumbers(*w, 10);
  ChooseTable(*w, "R5N10F0G99V01");
  w->CommInserisci_Click();
  w->Toolbar2_ButtonClick("Spoglio");
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Ridotto inesistente:");
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(w->ColumnsBuilt());
  EXPECT_FALSE(AnyTableButtonOn(*w));
}

TEST_F(CedolinaConDisegnoTest, ClosingGivesBackTheSystemOfBefore) {
  FillStore(252);
  s_.system.Prediction[3] = 1;
  s_.system.Prediction[9] = 2;
  s_.system.PredictionFixedCount = 1;
  s_.system.SystemTitle = "mio";
  const ColumnNumbers first = s_.columns.ColumnsStore.Rows()[1];
  const ColumnNumbers last = s_.columns.ColumnsStore.Rows()[252];
  auto w = Open();
  ClickCells(*w, 10);
  MarkNumbers(*w, 10);
  ChooseTable(*w, "R5N10F0G35V01");
  w->CommInserisci_Click();
  w->Toolbar2_ButtonClick("Spoglio");
  ASSERT_EQ(seenColumns_, 2);
  const int refreshes = hooks_.predictionRefreshes;
  w->reject();
  EXPECT_EQ(s_.columns.StoredColumnCount, 252);
  EXPECT_EQ(s_.columns.PassedColumnCount, 252);
  EXPECT_EQ(s_.columns.ColumnsStore.Rows()[1], first);
  EXPECT_EQ(s_.columns.ColumnsStore.Rows()[252], last);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s_.system.Prediction[n], n == 3 ? 1 : n == 9 ? 2 : 0) << n;
  EXPECT_EQ(s_.system.PredictionFixedCount, 1);
  EXPECT_EQ(s_.system.SystemTitle, "mio");
  EXPECT_GT(hooks_.predictionRefreshes, refreshes);
}

TEST_F(CedolinaConDisegnoTest, PaletteSharesAndPrinter) {
  auto w = Open();
  ReceiptColourFrame* p = w->Frame1();
  const std::int32_t web = CedolinaConDisegno::TextColour(w->LabCondizIns(4));
  const std::int32_t cost = CedolinaConDisegno::TextColour(w->LabCosto());
  // Building the palette again recolours nothing.
  p->FillColourPalette();
  EXPECT_EQ(w->InPlayColour(), 0);
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabCosto()), cost);
  // "Dati Sistema:" with the darkest grey: colour 1, the web line unchanged.
  w->Toolbar2_ButtonClick("CambiaColori");
  EXPECT_TRUE(p->isVisible());
  EXPECT_FALSE(w->Frame2()->isVisible());
  p->OptColora(4)->click();
  p->MSFlexColore()->SetRow(0);
  p->MSFlexColore()->SetCol(4);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabCondizIns(i)), 1) << i;
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabCondizIns(4)), web);
  // "Numeri": only the cells in play take it, and cells joining later too.
  w->LabNumeri_Click(1);
  p->OptColora(0)->click();
  p->MSFlexColore()->SetRow(1);
  p->MSFlexColore()->SetCol(2);
  const std::int32_t red = RgbLong(255, 0, 0);
  EXPECT_EQ(w->InPlayColour(), red);
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabNumeri(1)), red);
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabNumeri(2)), kPyramidCellOffColour);
  w->LabNumeri_Click(2);
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabNumeri(2)), red);
  // Either "Chiudi" hides both panels.
  w->Toolbar2_ButtonClick("SelezionaNumeri");
  EXPECT_TRUE(w->Frame2()->isVisible());
  EXPECT_FALSE(p->isVisible());
  w->Toolbar2_ButtonClick("SelezionaNumeri");
  EXPECT_FALSE(w->Frame2()->isVisible());
  w->Toolbar2_ButtonClick("CambiaColori");
  p->ComChiudi()->click();
  EXPECT_FALSE(p->isVisible());

  // The share spinner stays within 1 and 1000.
  w->VScQuote()->setValue(5);
  EXPECT_EQ(w->LabQuota2()->text(), " 5");
  w->VScQuote()->setValue(0);
  EXPECT_EQ(w->VScQuote()->value(), 1);
  w->VScQuote()->setValue(5000);
  EXPECT_EQ(w->LabQuota2()->text(), " 1000");

  // The printers, and "Propietà." only with a printer named.
  EXPECT_EQ(w->Combo1()->count(), 2);
  EXPECT_EQ(w->Combo1()->currentText(), "Laser");
  EXPECT_EQ(s_.printing.CurrentPrinterName, "Laser");
  w->Combo1()->setCurrentIndex(1);
  EXPECT_EQ(s_.printing.CurrentPrinterName, "PDF");
  EXPECT_EQ(printer_.DeviceName(), "PDF");
  s_.printing.CurrentPrinterName = "  ";
  w->ComPropieta()->click();
  EXPECT_TRUE(printer_.setupDialogs.empty());
  s_.printing.CurrentPrinterName = "Laser";
  w->ComPropieta()->click();
  EXPECT_EQ(printer_.setupDialogs, std::vector<std::string>{"Laser"});

  // Help: the picture and F1.
  w->ImageHelp()->click();
  QTest::keyClick(w.get(), Qt::Key_F1);
  EXPECT_EQ(helps_, 2);
}

// A click lights a cell and the digits typed then go into that cell, as a
// user types them: the cell shows the number and keeps it, the number is
// marked in play, and the heading line above the pyramid gets nothing.
TEST_F(CedolinaConDisegnoTest, DigitsTypedAfterAClickGoIntoTheCellJustLit) {
  auto w = Open();
  w->activateWindow();
  QApplication::setActiveWindow(w.get());
  w->TexScritta()->setFocus();
  const QString heading = w->TexScritta()->text();
  auto typeInto = [&](int cell, const char* keys) {
    QTest::mouseClick(w->LabNumeri(cell), Qt::LeftButton);
    for (const char* k = keys; *k; ++k) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, *k);
    }
  };
  struct Case {
    int cell;
    const char* typed;
    const char* shown;
  };
  // Typed out of order, each number stays in its cell.
  for (const Case& c : {Case{5, "7", "7"}, Case{6, "30", "30"}, Case{7, "12", "12"}, Case{8, "3", "3"}}) {
    SCOPED_TRACE(c.typed);
    typeInto(c.cell, c.typed);
    EXPECT_EQ(Text(w->LabNumeri(c.cell)), c.shown);
  }
  EXPECT_EQ(Text(w->LabNumeri(5)), "7");
  EXPECT_EQ(Text(w->LabNumeri(6)), "30");
  EXPECT_EQ(w->TexScritta()->text(), heading);
  for (int n : {3, 7, 12, 30}) EXPECT_EQ(w->Marks()[static_cast<std::size_t>(n)], 1) << n;
  EXPECT_EQ(w->Marks()[1], 0);  // "12" typed: the 1 on its way is not kept
  EXPECT_EQ(Text(w->LabNT()), "N\u00b0 4");
  // A number marked on the grid fills the cell left, the typed ones stay.
  typeInto(9, "");
  w->NumberGridClick(0, 0, 1);
  EXPECT_EQ(Text(w->LabNumeri(9)), "1");
  EXPECT_EQ(Text(w->LabNumeri(5)), "7");
}

TEST_F(CedolinaConDisegnoTest, KeysTypedOnTheNumberGrid) {
  auto w = Open();
  ClickCells(*w, 4);
  w->CommInserisci_Click();
  ASSERT_FALSE(w->ShapeChanged());
  FlexGrid* g = w->MsCasuale();
  g->setFocus();
  g->SetRow(0);
  g->SetCol(2);
  QTest::keyClick(g, Qt::Key_S);       // 3 in play
  QTest::keyClick(g, Qt::Key_Plus);    // 4 in play
  QTest::keyClick(g, Qt::Key_F);       // 5 fixed
  QTest::keyClick(g, Qt::Key_X);       // 6 passed over
  EXPECT_EQ(w->Marks()[3], 1);
  EXPECT_EQ(w->Marks()[4], 1);
  EXPECT_EQ(w->Marks()[5], 2);
  EXPECT_EQ(w->Marks()[6], 0);
  EXPECT_EQ(g->Col(), 6);
  EXPECT_EQ(w->LabNumeri(1)->text(), "3");
  EXPECT_EQ(w->LabNumeri(3)->text(), "5");
  // A key marking leaves the flags alone; Backspace clears.
  EXPECT_FALSE(w->ShapeChanged());
  g->SetCol(3);
  QTest::keyClick(g, Qt::Key_Backspace);
  EXPECT_EQ(w->Marks()[4], 0);
  EXPECT_EQ(w->LabNumeri(2)->text(), "5");
}

TEST_F(CedolinaConDisegnoTest, SchemeSavedOpenedAndNew) {
  auto w = Open();
  ClickCells(*w, 10, 10);
  MarkNumbers(*w, 10);
  ASSERT_EQ(ChooseTable(*w, "R5N10F0G35V01"), 1);
  w->CommInserisci_Click();
  w->ComSinDest_Click(3);
  w->VScQuote()->setValue(1000);
  w->Frame1()->hide();
  w->TexScritta()->setText("In alto");
  w->TextPublicita(1)->setText("Bar Sport, via Roma 1");
  const double left19 = w->CellLeftMm(19);

  // "Salva" writes the current name without asking.
  w->Toolbar2_ButtonClick("Salva");
  const std::string saved = Read(File("piramide/kvt0.psc"));
  EXPECT_EQ(saved.substr(0, 10), " 10  0 \r\n ");
  EXPECT_TRUE(hooks_.messages.empty());

  // "Nuovo": a fresh shape under the next free name.
  w->Toolbar2_ButtonClick("Nuovo");
  EXPECT_EQ(w->SchemeName(), "kvt1");
  EXPECT_EQ(w->windowTitle(), "Ridotti a Piramide  -  Nome Sistema   = kvt1.psc");
  EXPECT_EQ(CountShapeCells(w->CellStates()), 0);
  EXPECT_EQ(w->CombRid()->currentIndex(), 0);
  EXPECT_TRUE(w->ShapeChanged());

  // "Apri" closed without a choice changes nothing.
  chosen_.clear();
  w->Toolbar2_ButtonClick("Apri");
  EXPECT_EQ(w->SchemeName(), "kvt1");

  // "Apri" of the saved scheme brings every value back.
  chosen_ = "kvt0";
  w->Toolbar2_ButtonClick("Apri");
  EXPECT_EQ(w->SchemeName(), "kvt0");
  EXPECT_EQ(w->windowTitle(), "Ridotti a Piramide  -  Nome Sistema   = kvt0.psc");
  EXPECT_FALSE(w->ShapeChanged());
  EXPECT_EQ(CountShapeCells(w->CellStates()), 10);
  EXPECT_EQ(Text(w->LabNT()), "N\u00b0 10");
  EXPECT_EQ(Text(w->LabNumeri(10)), "1");
  EXPECT_TRUE(w->HasBorder(10));
  EXPECT_EQ(CedolinaConDisegno::TextColour(w->LabNumeri(10)), w->InPlayColour());
  EXPECT_NEAR(w->CellLeftMm(19), left19, 1e-4);
  EXPECT_EQ(w->CombRid()->currentIndex(), 1);
  EXPECT_EQ(w->ColumnCount(), 2);
  EXPECT_EQ(Text(w->LabQuota2()), " 1000");
  EXPECT_EQ(w->VScQuote()->value(), 1000);
  EXPECT_EQ(w->TexScritta()->text(), "In alto");
  EXPECT_EQ(w->TextPublicita(1)->text(), "Bar Sport, via Roma 1");
  EXPECT_EQ(w->MsCasuale()->CellBackColorAt(0, 0), RgbLong(255, 0, 0));
  EXPECT_EQ(w->MsCasuale()->CellBackColorAt(5, 7), FlexGrid::kBlack);  // no number there: unmarked
  // The table is on at once: the analyses build the columns without "Inserisci".
  w->Toolbar2_ButtonClick("Spoglio");
  EXPECT_EQ(opened_, std::vector<std::string>{"spoglio"});
  EXPECT_EQ(Read(File("piramide/kvt0.psc")), saved);

  // "SalvaColNome": the typed name, asked before replacing a scheme there.
  typedName_ = "mio";
  w->Toolbar2_ButtonClick("SalvaColNome");
  EXPECT_EQ(w->SchemeName(), "mio");
  EXPECT_EQ(Read(File("piramide/mio.psc")), saved);
  EXPECT_TRUE(s_.shell.FormArgument.empty());
  typedName_ = "kvt0";  // there already: "No" keeps both name and file
  hooks_.answers.push_back(2);
  w->Toolbar2_ButtonClick("SalvaColNome");
  EXPECT_EQ(w->SchemeName(), "mio");
  typedName_.clear();  // "Annulla"
  w->Toolbar2_ButtonClick("SalvaColNome");
  EXPECT_EQ(w->SchemeName(), "mio");
}

TEST_F(CedolinaConDisegnoTest, AFailedSaveIsToldAndKeepsTheName) {
  auto w = Open();
  // A file where the folder should be: nothing can be written.
  Write(File("piramide"), "x");
  w->Toolbar2_ButtonClick("Salva");
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Salvataggio non riuscito:");
  typedName_ = "altro";
  w->Toolbar2_ButtonClick("SalvaColNome");
  EXPECT_EQ(hooks_.messages.size(), 2u);
  EXPECT_EQ(w->SchemeName(), "kvt0");
}

// The scheme of the program's own writer: 27 cells in play with captions
// c1..c81, cell 5 at 100 mm, a top text.
std::string WholeScheme() {
  PyramidScheme p;
  for (int k = 1; k <= kPyramidCells; ++k) {
    const auto at = static_cast<std::size_t>(k);
    p.states[at] = k <= 27 ? 1 : 0;
    p.captions[at] = "c" + std::to_string(k);
    p.lefts[at] = 8.47f;
  }
  p.lefts[5] = 100.0f;
  p.inPlayColour = 255;
  p.topText = "dal file";
  return PyramidSchemeBytes(p);
}

std::vector<std::string> SchemeLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A scheme cut short, missing a line, with a garbage line or a value out
// of its bounds is told and refused: the window keeps its design, its name
// and its caption, and the file stays as it was. "Salva" over a scheme on
// disk that no longer reads whole asks first; "No" leaves it byte for byte.
TEST_F(CedolinaConDisegnoTest, ASchemeThatDoesNotReadWholeIsToldAndChangesNothing) {
  const std::string whole = WholeScheme();
  const std::vector<std::string> lines = SchemeLines(whole);
  ASSERT_EQ(lines.size(), 330u);
  const std::pair<const char*, std::string> forms[] = {
      {"cut to 40 %", whole.substr(0, whole.size() * 4 / 10)},
      {"three lines", JoinCrLfLines({lines[0], lines[1], lines[2]})},
      {"line 100 missing", WithoutLine(lines, 100)},
      {"garbage line 2", WithLine(lines, 2, "x 7 ?? zz")},
      {"garbage line 3", WithLine(lines, 3, "x 7 ?? zz")},
      {"garbage line 170", WithLine(lines, 170, "x 7 ?? zz")},
      {"share count 99999", WithLine(lines, 259, " 99999")},
  };
  std::filesystem::create_directories(File("piramide"));
  auto w = Open();
  ClickCells(*w, 3);
  w->TexScritta()->setText("resta");
  const std::string title = w->windowTitle().toStdString();
  const std::string caption81 = Text(w->LabNumeri(81));
  const double left5 = w->CellLeftMm(5);
  for (const auto& [what, bytes] : forms) {
    SCOPED_TRACE(what);
    Write(File("piramide/p_x.psc"), bytes);
    hooks_.messages.clear();
    chosen_ = "p_x";
    w->Toolbar2_ButtonClick("Apri");
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].caption, "Schema manomesso:");
    EXPECT_EQ(hooks_.messages[0].lines[0], "Il file piramide\\p_x.psc");
    EXPECT_EQ(w->windowTitle().toStdString(), title);
    EXPECT_EQ(CountShapeCells(w->CellStates()), 3);
    EXPECT_EQ(Text(w->LabNumeri(81)), caption81);
    EXPECT_EQ(w->CellLeftMm(5), left5);
    EXPECT_EQ(w->TexScritta()->text(), "resta");
    EXPECT_EQ(Text(w->LabQuota2()), "1");
    EXPECT_EQ(Read(File("piramide/p_x.psc")), bytes);
  }

  // Opened whole, then cut on disk: the refused open keeps the name, and
  // "Salva" asks before it replaces the cut file.
  Write(File("piramide/p_x.psc"), whole);
  w->Toolbar2_ButtonClick("Apri");
  ASSERT_EQ(w->SchemeName(), "p_x");
  EXPECT_EQ(CountShapeCells(w->CellStates()), 27);
  EXPECT_EQ(Text(w->LabNumeri(81)), "c81");
  const std::string cut = whole.substr(0, whole.size() * 4 / 10);
  Write(File("piramide/p_x.psc"), cut);
  w->Toolbar2_ButtonClick("Apri");
  EXPECT_EQ(w->SchemeName(), "p_x");
  hooks_.messages.clear();
  hooks_.answers = {2};
  w->Toolbar2_ButtonClick("Salva");
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].lines[3], "Sostituire il file?");
  EXPECT_EQ(Read(File("piramide/p_x.psc")), cut);
  hooks_.answers = {1};
  w->Toolbar2_ButtonClick("Salva");
  EXPECT_EQ(SchemeLines(Read(File("piramide/p_x.psc"))).size(), 330u);
  EXPECT_EQ(PyramidSchemeDamage(File("piramide/p_x.psc")), "");
  // A whole scheme is saved over without a word.
  hooks_.messages.clear();
  w->Toolbar2_ButtonClick("Salva");
  EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(CedolinaConDisegnoTest, AnImpossibleCellStateIsToldAndChangesNothing) {
  auto w = Open();
  std::filesystem::create_directories(File("piramide"));
  ClickCells(*w, 3);
  w->TexScritta()->setText("resta");
  const std::string bytes = " 1  0 \r\n 255\r\n 7 \r\n";
  Write(File("piramide/sette.psc"), bytes);
  chosen_ = "sette";
  hooks_.messages.clear();
  w->Toolbar2_ButtonClick("Apri");
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Schema manomesso:");
  EXPECT_EQ(CountShapeCells(w->CellStates()), 3);
  EXPECT_EQ(w->TexScritta()->text(), "resta");
  EXPECT_EQ(w->windowTitle().toStdString().find("sette"), std::string::npos);
  EXPECT_EQ(Read(File("piramide/sette.psc")), bytes);
}

TEST_F(CedolinaConDisegnoTest, ASchemeSavedAsUtf16IsToldAsNotReadable) {
  auto w = Open();
  std::filesystem::create_directories(File("piramide"));
  ClickCells(*w, 3);
  w->TexScritta()->setText("resta");
  std::string bytes = "\xff\xfe";
  for (const char c : std::string(" 1  0 \r\n 255\r\n 1 \r\n")) bytes += std::string{c, '\0'};
  Write(File("piramide/largo.psc"), bytes);
  chosen_ = "largo";
  hooks_.messages.clear();
  w->Toolbar2_ButtonClick("Apri");
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Schema non leggibile:");
  EXPECT_EQ(CountShapeCells(w->CellStates()), 3);
  EXPECT_EQ(w->TexScritta()->text(), "resta");
  EXPECT_EQ(Read(File("piramide/largo.psc")), bytes);
}

TEST_F(CedolinaConDisegnoTest, TheReceiptIsTheWindowsPictureAtThreeAndTen) {
  auto w = Open();
  ClickCells(*w, 10);
  MarkNumbers(*w, 10);
  ASSERT_EQ(ChooseTable(*w, "R5N10F0G35V01"), 1);
  w->CommInserisci_Click();
  w->Toolbar2_ButtonClick("CambiaColori");
  ASSERT_TRUE(w->Frame1()->isVisible());
  bool stripped = false;
  ui_.onPreview = [&](EasyPrint&) {
    stripped = w->LabNumeri(11)->isHidden() && !w->LabNumeri(10)->isHidden() && w->Toolbar2()->isHidden() &&
               w->ComSinDest(1)->isHidden() && w->FrameS()->isHidden() && w->Frame3()->isHidden() &&
               w->VScQuote()->isHidden() && w->LabNT()->isHidden() && w->CommChiudi()->isHidden() &&
               w->Pictures()->List3()->isHidden() && w->Pictures()->CombFoto()->isHidden() &&
               !w->TexScritta()->hasFrame() && w->Frame1()->isHidden();
  };
  w->Toolbar2_ButtonClick("StampaCedolina");
  EXPECT_EQ(ui_.previews, 1);
  EXPECT_TRUE(stripped);
  ASSERT_EQ(ui_.pages.size(), 1u);
  const ClsComandi* picture = nullptr;
  for (const ClsComandi& c : ui_.pages[0].Param)
    if (c.Comando == cmd::kPrintPicture) picture = &c;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(std::get<double>(picture->P1), 3.0);
  EXPECT_EQ(std::get<double>(picture->P2), 10.0);
  // Everything is back, the two panels closed.
  for (QWidget* back : std::initializer_list<QWidget*>{w->LabNumeri(11), w->Toolbar2(), w->ComSinDest(1), w->FrameS(),
                                                       w->Frame3(), w->VScQuote(), w->LabNT(), w->CommChiudi(),
                                                       w->Pictures()->List3(), w->Pictures()->CombFoto()})
    EXPECT_FALSE(back->isHidden()) << back->objectName().toStdString();
  EXPECT_TRUE(w->TexScritta()->hasFrame());
  EXPECT_TRUE(w->Frame1()->isHidden());
  EXPECT_TRUE(w->Frame2()->isHidden());
}

TEST_F(CedolinaConDisegnoTest, TheReceiptPrintedToPdfIsOnePage) {
  const std::string pdf = File("cedolina.pdf").string();
  QtPrinter printer(kPdfPrinterName);
  printer.SetPdfOutputFile(pdf);
  s_.printing.CurrentPrinterName = kPdfPrinterName;
  ui_.onPreview = [](EasyPrint& doc) {
    doc.StampaPaginaAnteprima(1, 0, 0);
    doc.Printer().EndDoc();
  };
  CedolinaConDisegno w(s_, {}, nullptr, &printer, &ui_);
  w.show();
  w.PrintPyramidReceipt();
  EXPECT_EQ(test::PdfPageCount(QString::fromStdString(pdf)), 1);
  for (int i = 1; i <= 81; ++i) EXPECT_FALSE(w.LabNumeri(i)->isHidden()) << i;  // an empty shape comes back whole
}

// On the printed receipt no text lies under the star line or under another
// control: the system lines, the web address and "Convalida:" stay readable.
TEST_F(CedolinaConDisegnoTest, TheReceiptsTextsStandClearOfEachOther) {
  auto w = Open();
  ClickCells(*w, 10);
  MarkNumbers(*w, 10);
  ASSERT_EQ(ChooseTable(*w, "R5N10F0G35V01"), 1);
  w->CommInserisci_Click();
  std::vector<std::string> overlaps;
  ui_.onPreview = [&](EasyPrint&) {
    std::vector<QWidget*> shown;
    for (QWidget* c : w->findChildren<QWidget*>())
      if (c->isVisibleTo(w.get()) && c->parentWidget() == w.get()) shown.push_back(c);
    auto named = [](const QWidget* c, const char* prefix) { return c->objectName().startsWith(prefix); };
    for (QWidget* text : shown) {
      if (!named(text, "LabCondizIns") && !named(text, "Label1") && !named(text, "TextPublicita") &&
          !named(text, "LabNomeGioco"))
        continue;
      for (QWidget* other : shown) {
        if (other == text || !other->geometry().intersects(text->geometry())) continue;
        // The boxes drawn around "Convalida:" and the advertising lines hold
        // their texts; the system lines stand at their own line pitch.
        const bool box = other->objectName().isEmpty() && other->geometry().contains(text->geometry());
        const bool sameList = named(other, "LabCondizIns") && named(text, "LabCondizIns");
        if (!box && !sameList)
          overlaps.push_back(text->objectName().toStdString() + " / " + other->objectName().toStdString());
      }
    }
  };
  w->Toolbar2_ButtonClick("StampaCedolina");
  ASSERT_EQ(ui_.previews, 1);
  EXPECT_TRUE(overlaps.empty()) << overlaps.front();
}

// A cell of the shape shows its number (two digits at most) whole inside the
// border it gets in play.
TEST_F(CedolinaConDisegnoTest, ACellOfTheShapeShowsItsNumberWholeInsideItsBorder) {
  auto w = Open();
  ClickCells(*w, 10);
  MarkNumbers(*w, 10);
  ASSERT_EQ(ChooseTable(*w, "R5N10F0G35V01"), 1);
  w->CommInserisci_Click();
  int shown = 0;
  for (int i = 1; i <= 10; ++i) {
    QLabel* cell = w->LabNumeri(i);
    ASSERT_TRUE(w->HasBorder(i)) << i;
    if (cell->text() == "0") continue;
    ++shown;
    const QFontMetrics fm(cell->font());
    EXPECT_GE(cell->contentsRect().height(), fm.height()) << i << " \"" << Text(cell) << "\"";
    EXPECT_GE(cell->contentsRect().width(), fm.horizontalAdvance(cell->text())) << i << " \"" << Text(cell) << "\"";
  }
  EXPECT_GT(shown, 0);
}

TEST_F(CedolinaConDisegnoTest, PicturesFitAndTheirChoiceIsKept) {
  struct Case {
    double height, width, fittedHeight, fittedWidth, left;
  };
  const Case cases[] = {{40, 30, 58, 43, 133.5}, {100, 20, 64, 13, 148.5}, {20, 100, 12, 62, 124}};
  for (const Case& c : cases) {
    Picture("immagini/Natale/a.bmp", c.height, c.width);
    Write(File("immagini/Cartella.txt"), "Natale\\\r\n");
    auto w = Open();
    QLabel* image = w->Pictures()->ImagCheVoglio();
    EXPECT_EQ(w->Pictures()->List3()->currentItem()->text(), "Natale");
    EXPECT_NEAR(image->height(), MillimetresToPixelsY(c.fittedHeight), 2) << c.height << "x" << c.width;
    EXPECT_NEAR(image->width(), MillimetresToPixelsX(c.fittedWidth), 2) << c.height << "x" << c.width;
    EXPECT_NEAR(image->x(), MillimetresToPixelsX(c.left), 2) << c.height << "x" << c.width;
  }
  // A tiny picture is shown, fitted, and the window goes on.
  Picture("immagini/Natale/a.bmp", 0.3, 0.3);
  {
    auto w = Open();
    EXPECT_GE(w->Pictures()->ImagCheVoglio()->height(), MillimetresToPixelsY(54));
    EXPECT_TRUE(w->Pictures()->ImagCheVoglio()->isVisible());
  }
  // A folder without pictures lists "0"; a name of 21 characters is not offered.
  Picture("immagini/Vacanze/abcdefghijklmnopq.bmp", 10, 10);
  Write(File("immagini/Cartella.txt"), "Vacanze\\\r\n");
  {
    auto w = Open();
    ASSERT_EQ(w->Pictures()->CombFoto()->count(), 1);
    EXPECT_EQ(w->Pictures()->CombFoto()->itemText(0), "0");
  }
  // "Chiudi" keeps the category and the window's choice file.
  Write(File("immagini/Cartella.txt"), "Natale\\\r\n");
  {
    auto w = Open();
    w->CommChiudi()->click();
  }
  EXPECT_EQ(Read(File("immagini/Cartella.txt")), "Natale\\\r\n");
  EXPECT_TRUE(std::filesystem::exists(File("immagini/Natale/cartpir.txt")));
  // A category outside immagini\ selects nothing, and nothing is written there.
  std::filesystem::create_directories(File("zemo"));
  Write(File("immagini/Cartella.txt"), "..\\zemo\\\r\n");
  {
    auto w = Open();
    EXPECT_EQ(w->Pictures()->state().CategoryFolder, "");
    w->CommChiudi()->click();
  }
  EXPECT_FALSE(std::filesystem::exists(File("zemo/cartpir.txt")));
}

}  // namespace
}  // namespace kvt::testing
