#include "conditions/assistants/ui/rendimento_condizioni.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "../../../system/system_fixture.h"
#include "../../../support/file_bytes.h"
#include "../../../support/file_lines.h"
#include "archive/draw_line.h"
#include "conditions/assistants/condition_sheet.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt::testing {
namespace {

constexpr std::int32_t kLightGreen = 192 + 255 * 256 + 192 * 65536;
constexpr std::int32_t kCyan = 0 + 255 * 256 + 255 * 65536;

class AssistantHooks : public RecordingHooks {
 public:
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    boxes.push_back({style, title, text});
    if (platformAnswers.empty()) return 7;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
  struct Box {
    int style;
    std::string title, text;
  };
  std::vector<Box> boxes;
  std::deque<int> platformAnswers;
};

class DoItAllTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &box_;
    FillStartupTables(s_.tables);  // the parity table the group values read
    std::filesystem::create_directories(home_ / "zemo");
  }
  void WriteArchive(const std::vector<std::array<int, 5>>& draws) {
    std::string text;
    for (const auto& n : draws) {
      Draw d;
      d.numbers = n;
      d.day = 3, d.month = 4, d.year = 2021;
      text += FormatDrawLine(d) + "\r\n";
    }
    Write(File("zemo/archivio2.cna"), text);
    s_.archive.ArchiveDrawCount = static_cast<std::int32_t>(draws.size());
  }
  void WriteSheet(const std::string& name, std::initializer_list<int> onlyOn) {
    GroupFlags f;
    f.fill(1);
    f[39] = f[40] = 0;
    for (int g : onlyOn) f[static_cast<std::size_t>(g)] = 0;
    ASSERT_EQ(WriteConditionSheetFile(s_, name, f), WriteResult::Ok);
  }
  std::unique_ptr<RendimentoCondizioni> Open(DoItAllLinks links = {}) {
    if (!links.openSearchSettings) links.openSearchSettings = [this] { ++searches_; };
    auto w = std::make_unique<RendimentoCondizioni>(s_, links);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->WaitIdle());
    return w;
  }
  static void Choose(RendimentoCondizioni& w, int row, const char* item) {
    w.GroupGrid()->SetRow(row);
    w.GroupGrid()->SetCol(1);
    w.ShowGroupChoiceList();
    QListWidget* l = w.ChoiceList();
    if (item) {
      l->setCurrentItem(l->findItems(item, Qt::MatchExactly).at(0));
    }
    w.ApplyGroupChoice();
    l->hide();
  }
  AssistantHooks box_;
  int searches_ = 0;
};

TEST_F(DoItAllTest, OpensOnSchedaWithEveryGroupOnAndComputesOnce) {
  WriteArchive({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
  auto w = Open();
  EXPECT_EQ(w->SheetName(), "Scheda");
  EXPECT_EQ(w->windowTitle().toStdString(),
            "Facciò tutto io...  Nome Scheda =  Scheda     Seleziona gruppi di condizioni da inserire "
            "(dall'archivio delle colonne vincenti.)");
  FlexGrid* groups = w->GroupGrid();
  ASSERT_EQ(groups->Rows(), 39);
  EXPECT_EQ(groups->TextMatrix(0, 0), "Condizioni");
  EXPECT_EQ(groups->TextMatrix(0, 1), "Att. Dis.");
  EXPECT_EQ(groups->TextMatrix(8, 0), "Consecutivi 2  P.n");
  EXPECT_EQ(groups->TextMatrix(38, 0), "Presenza Cifra N°9");
  for (int r = 1; r <= 38; ++r) EXPECT_EQ(groups->TextMatrix(r, 1), "Attiva");
  EXPECT_EQ(w->SheetModified(), 100);

  FlexGrid* g = w->ProfileGrid();
  ASSERT_EQ(g->Rows(), 39);
  ASSERT_EQ(g->Cols(), 3);
  EXPECT_EQ(g->TextMatrix(0, 0), "Colonne dell'archivio con valore uguale ->");
  EXPECT_EQ(g->TextMatrix(0, 1), "2");
  EXPECT_EQ(g->TextMatrix(0, 2), "1");
  EXPECT_EQ(g->TextMatrix(13, 0), "Ponte");
  EXPECT_EQ(g->TextMatrix(14, 2), "2");  // "Ponte Passo n" of 2 4 6 8 10
  EXPECT_EQ(g->TextMatrix(23, 1), "5");  // "Numero di Cifre" of 1 2 3 4 5
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_FALSE(w->findChild<QLabel*>("Label2")->isVisible());
  EXPECT_TRUE(w->findChild<QPushButton*>("Cancella")->isVisible());
  EXPECT_FALSE(w->findChild<QPushButton*>("ComAnnulla")->isVisible());
  EXPECT_FALSE(w->findChild<QLabel*>("ComAttesa")->isVisible());

  // "Com": the search settings, then a new computation.
  w->findChild<QPushButton*>("Com")->click();
  EXPECT_TRUE(w->Running());
  EXPECT_FALSE(w->findChild<QPushButton*>("Com")->isEnabled());
  EXPECT_FALSE(w->findChild<QPushButton*>("CalcSviluppo")->isEnabled());
  EXPECT_TRUE(w->findChild<QPushButton*>("ComAnnulla")->isVisible());
  EXPECT_FALSE(w->GroupGrid()->isEnabled());
  EXPECT_FALSE(w->findChild<QMenu*>("Files")->isEnabled());
  EXPECT_TRUE(w->WaitIdle());
  EXPECT_EQ(searches_, 1);
  EXPECT_TRUE(w->findChild<QPushButton*>("CalcSviluppo")->isEnabled());
}

TEST_F(DoItAllTest, OnlySegniPariGivesTwoRowsAndOneColumnPerValue) {
  std::vector<std::array<int, 5>> draws;
  for (int i = 0; i < 60; ++i) draws.push_back({1 + i % 6, 10 + i % 7, 20 + i % 9, 40, 51 + i % 5});
  WriteArchive(draws);
  WriteSheet("Scheda", {1});
  auto w = Open();
  FlexGrid* g = w->ProfileGrid();
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_LE(g->Cols() - 1, 6);
  EXPECT_GE(g->Cols() - 1, 2);
  EXPECT_EQ(g->TextMatrix(1, 0), "Segni Pari");
  int total = 0;
  for (int c = 1; c < g->Cols(); ++c) {
    total += g->TextMatrix(0, c).toInt();
    if (c > 1) {
      EXPECT_GE(g->TextMatrix(0, c - 1).toInt(), g->TextMatrix(0, c).toInt());
    }
  }
  EXPECT_EQ(total, 60);

  // Every group off: the header alone, and nothing to insert.
  for (int r = 1; r <= 38; ++r) Choose(*w, r, "Disattiva");
  w->RunArchiveComputation();
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(g->Cols(), 1);
  w->InsertConditionsOfColumn();
  EXPECT_TRUE(box_.messages.empty());
}

TEST_F(DoItAllTest, AnArchiveOfMoreDrawsThanTheWindowUsesItsLastSevenThousand) {
  std::vector<std::array<int, 5>> draws(7500, {1, 3, 5, 7, 9});
  for (int i = 0; i < 500; ++i) draws[static_cast<std::size_t>(i)] = {2, 4, 6, 8, 10};
  WriteArchive(draws);
  WriteSheet("Scheda", {1});
  auto w = Open();
  FlexGrid* g = w->ProfileGrid();
  ASSERT_EQ(g->Cols(), 2);  // the 500 even draws lie before the window
  EXPECT_EQ(g->TextMatrix(0, 1), "7000");
  EXPECT_EQ(g->TextMatrix(1, 1), "0");
  QLabel* note = w->findChild<QLabel*>("Label2");
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().contains("7000"));
}

TEST_F(DoItAllTest, ABadArchiveLineKeepsTheEarlierGridAndSaysWhy) {
  WriteArchive({{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
  WriteSheet("Scheda", {1});
  auto w = Open();
  ASSERT_EQ(w->ProfileGrid()->Cols(), 3);
  Write(File("zemo/archivio2.cna"), "01-02-03-04-05    03-04-2021\r\nxx-yy\r\n");
  w->findChild<QPushButton*>("CalcSviluppo")->click();
  ASSERT_TRUE(w->WaitIdle());
  ASSERT_EQ(box_.boxes.size(), 1u);
  EXPECT_NE(box_.boxes[0].text.find("Riga 2"), std::string::npos);
  EXPECT_EQ(w->ProfileGrid()->Cols(), 3);
  EXPECT_EQ(w->ProfileGrid()->TextMatrix(1, 1), "2");
}

TEST_F(DoItAllTest, SiInsertsThePickedProfileNoTakesTheColourOff) {
  WriteArchive({{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}, {2, 4, 6, 8, 10}});
  WriteSheet("Scheda", {13, 23, 33});  // Ponte, Numero di Cifre, Presenza Cifra N°4
  s_.conditions.ConditionCellState(13, 4) = 0;
  s_.conditions.ConditionCellState(13, 0) = 2;
  auto w = Open();
  FlexGrid* g = w->ProfileGrid();
  ASSERT_EQ(g->Cols(), 3);
  EXPECT_EQ(g->TextMatrix(0, 1), "2");
  EXPECT_EQ(g->TextMatrix(1, 1), "4");  // Ponte of 2 4 6 8 10

  // A pick in the names' column asks nothing.
  g->SetCol(0);
  w->InsertConditionsOfColumn();
  EXPECT_TRUE(box_.messages.empty());

  g->SetRow(2);
  g->SetCol(1);
  box_.answers = {2};
  w->InsertConditionsOfColumn();
  ASSERT_EQ(box_.messages.size(), 1u);
  EXPECT_EQ(box_.messages[0].style, 103);
  EXPECT_EQ(box_.messages[0].caption, "Inserimento Condizioni:");
  EXPECT_EQ(box_.messages[0].lines[1], "Inserire le condizioni della");
  EXPECT_EQ(box_.messages[0].lines[2], "colonna evidenziata.");
  for (int r = 1; r < g->Rows(); ++r) EXPECT_NE(g->CellBackColorAt(r, 1), kLightGreen);
  EXPECT_EQ(s_.conditions.ConditionActive[13], 0);
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_EQ(box_.conditionRefreshes, 0);

  box_.answers = {1};
  QTest::keyClick(g, Qt::Key_Space);  // the release of Space inserts
  ASSERT_EQ(box_.messages.size(), 2u);
  EXPECT_EQ(s_.conditions.ConditionCellState(13, 4), 1);
  EXPECT_EQ(s_.conditions.ConditionCellState(13, 0), 2);
  EXPECT_EQ(s_.conditions.ConditionActive[13], 1);
  EXPECT_EQ(s_.conditions.DigitCountState[6], 1);  // 2 4 6 8 10: digits 0 1 2 4 6 8
  EXPECT_EQ(s_.conditions.DigitCountState[5], 0);
  EXPECT_EQ(s_.conditions.ConditionActive[110], 1);
  EXPECT_EQ(s_.conditions.DigitPresenceState(4, 1), 1);
  EXPECT_EQ(s_.conditions.ConditionActive[135], 1);
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_EQ(box_.conditionRefreshes, 1);
  // The painted column keeps its colour after "Sì".
  for (int r = 1; r < g->Rows(); ++r) EXPECT_EQ(g->CellBackColorAt(r, 1), kLightGreen);
  // Moving over it leaves it painted; another cell turns cyan.
  g->SetCol(2);
  EXPECT_EQ(g->CellBackColorAt(g->Row(), 1), kLightGreen);
  EXPECT_EQ(g->CellBackColorAt(g->Row(), 2), kCyan);
}

TEST_F(DoItAllTest, TheGroupChoiceMarksTheSheetChanged) {
  WriteArchive({{1, 2, 3, 4, 5}});
  auto w = Open();
  FlexGrid* groups = w->GroupGrid();
  // The names cannot be changed.
  groups->SetRow(3);
  groups->SetCol(0);
  w->ShowGroupChoiceList();
  EXPECT_FALSE(w->ChoiceList()->isVisible());

  Choose(*w, 3, "Disattiva");
  EXPECT_EQ(groups->TextMatrix(3, 1), "Disattiva");
  EXPECT_EQ(w->GroupDisabled()[3], 1);
  EXPECT_EQ(w->SheetModified(), 1);

  // Delete blanks the cell only; a choice with no item selected turns it on.
  QTest::keyClick(groups, Qt::Key_Delete);
  EXPECT_EQ(groups->TextMatrix(3, 1), "");
  EXPECT_EQ(w->GroupDisabled()[3], 1);
  groups->SetRow(3);
  groups->SetCol(1);
  w->ShowGroupChoiceList();
  EXPECT_TRUE(w->ChoiceList()->isVisible());
  EXPECT_TRUE(w->ChoiceList()->selectedItems().isEmpty());
  QTest::keyClick(w->ChoiceList(), Qt::Key_Return);
  EXPECT_FALSE(w->ChoiceList()->isVisible());
  EXPECT_EQ(groups->TextMatrix(3, 1), "Attiva");
  EXPECT_EQ(w->GroupDisabled()[3], 0);

  // The choice alone does not recompute.
  EXPECT_FALSE(w->Running());
}

TEST_F(DoItAllTest, ClosingAfterAChangeAsksToSaveTheSheet) {
  WriteArchive({{1, 2, 3, 4, 5}});
  auto w = Open();
  Choose(*w, 5, "Disattiva");
  box_.answers = {3};  // "Annulla"
  w->findChild<QPushButton*>("Cancella")->click();
  ASSERT_EQ(box_.messages.size(), 1u);
  EXPECT_EQ(box_.messages[0].style, 120);
  EXPECT_EQ(box_.messages[0].caption, "Nome sistema = Scheda");
  EXPECT_EQ(box_.messages[0].lines[2], "Salvare il sistema?  Scheda");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->SheetModified(), 1);
  EXPECT_EQ(w->GroupDisabled()[5], 1);
  EXPECT_FALSE(std::filesystem::exists(File("giocate/Scheda.cne")));

  box_.answers = {1};  // "Sì": written, then closed
  w->FileCommand(5)->trigger();
  EXPECT_FALSE(w->isVisible());
  const std::vector<std::string> lines = Lines(Read(File("giocate/Scheda.cne")));
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[4], " 1 ");
  EXPECT_EQ(lines[0], " 0 ");
}

TEST_F(DoItAllTest, AClosingDuringTheComputationWaitsForItToStop) {
  WriteArchive({{1, 2, 3, 4, 5}});
  auto w = Open();
  w->RunArchiveComputation();
  ASSERT_TRUE(w->Running());
  w->reject();
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_FALSE(w->isVisible());
}

TEST_F(DoItAllTest, ResizingKeepsTheSmallestSizeAndTheGridsFollowTheHeight) {
  WriteArchive({{1, 2, 3, 4, 5}});
  auto w = Open();
  const QSize least = TwipsSize(RendimentoCondizioni::kMinWidthTwips, RendimentoCondizioni::kMinHeightTwips - 450);
  w->resize(200, 150);
  QApplication::processEvents();
  EXPECT_GE(w->width(), least.width() - 1);
  EXPECT_GE(w->height(), least.height() - 1);
  // Both grids grow with the window; the group grid stays 200 twips shorter.
  for (int extra : {0, 3000}) {
    w->resize(least.width() + TwipsToPixelsX(extra), least.height() + TwipsToPixelsY(extra));
    QApplication::processEvents();
    const int windowTwips = PixelsToTwipsY(w->height()) + 450;
    EXPECT_NEAR(PixelsToTwipsY(w->ProfileGrid()->height()), windowTwips - 1100, 30) << extra;
    EXPECT_NEAR(PixelsToTwipsY(w->GroupGrid()->height()), windowTwips - 1300, 30) << extra;
    EXPECT_NEAR(PixelsToTwipsX(w->width() - w->GroupGrid()->x()), 4180, 30) << extra;
    const QLabel* note = w->findChild<QLabel*>("Label2");
    EXPECT_LE(note->geometry().bottom(), w->height()) << extra;
  }
}

// The names of the first columns show whole inside their cells' margins, and
// the profile grid's heading on its lines: before, "Dispari Consecutivi"
// touched its cell's edge and the heading read "Colonne dell'archivio con ...".
TEST_F(DoItAllTest, TheFirstColumnsShowTheirNamesAndTheHeadingWhole) {
  WriteArchive({{1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}});
  auto w = Open();
  w->resize(1232, w->height());
  QApplication::processEvents();
  for (FlexGrid* g : {w->GroupGrid(), w->ProfileGrid()}) {
    SCOPED_TRACE(g->objectName().toStdString());
    // The room the grid draws a text in: the cell less its grid line and margins.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const QFontMetricsF fm(g->font());
    for (int r = 1; r < g->Rows(); ++r) {
      const int room = g->visualRect(g->model()->index(r, 0)).width() - 2 * margin;
      EXPECT_LE(fm.horizontalAdvance(g->TextMatrix(r, 0)), room) << g->TextMatrix(r, 0).toStdString();
    }
  }
  FlexGrid* g = w->ProfileGrid();
  const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
  const QRect lines = QFontMetrics(g->font()).boundingRect(QRect(0, 0, g->columnWidth(0) - 2 * margin, 10000),
                                                          Qt::TextWordWrap, g->TextMatrix(0, 0));
  EXPECT_LE(lines.width(), g->columnWidth(0) - 2 * margin);
  EXPECT_LE(lines.height(), g->rowHeight(0));
  // Still beside each other, the profile grid before the group grid.
  EXPECT_LT(g->geometry().right(), w->GroupGrid()->x());
}

TEST_F(DoItAllTest, SheetCommandsOfTheFileMenu) {
  WriteArchive({{1, 2, 3, 4, 5}});
  WriteSheet("scheda0", {});
  WriteSheet("scheda1", {});
  auto w = Open();

  // "Nuovo" names the first free sheet and reads it: every group on.
  w->FileCommand(0)->trigger();
  EXPECT_EQ(w->SheetName(), "scheda2");
  EXPECT_TRUE(w->windowTitle().contains("Nome Scheda =  scheda2 "));
  for (int r = 1; r <= 38; ++r) EXPECT_EQ(w->GroupGrid()->TextMatrix(r, 1), "Attiva");

  // "Salva" with the folder gone makes it again.
  std::filesystem::remove_all(File("giocate"));
  Choose(*w, 2, "Disattiva");
  w->FileCommand(2)->trigger();
  EXPECT_EQ(w->SheetModified(), 0);
  EXPECT_EQ(Lines(Read(File("giocate/scheda2.cne")))[1], " 1 ");

  // A failed write says so and leaves the sheet changed.
  Choose(*w, 4, "Disattiva");
  {
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    w->FileCommand(2)->trigger();
  }
  EXPECT_EQ(w->SheetModified(), 1);
  ASSERT_EQ(box_.messages.size(), 1u);
  EXPECT_EQ(box_.messages[0].caption, "Disco pieno:");
  EXPECT_EQ(Lines(Read(File("giocate/scheda2.cne")))[3], " 0 ");

  // "Salva col nome" onto another sheet asks; "No" keeps the old name.
  WriteSheet("altra", {1});
  const std::string before = Read(File("giocate/altra.cne"));
  DoItAllLinks links;
  w.reset();
  box_.messages.clear();
  links.askName = [this] { s_.shell.FormArgument = "altra"; };
  w = Open(links);
  Choose(*w, 7, "Disattiva");
  box_.platformAnswers = {7};
  w->FileCommand(3)->trigger();
  ASSERT_EQ(box_.boxes.size(), 1u);
  EXPECT_EQ(box_.boxes[0].title, "Nome sistema = altra");
  EXPECT_EQ(box_.boxes[0].text, "File gia esistente  = altra\nSostituire il file?");
  EXPECT_EQ(w->SheetName(), "Scheda");
  EXPECT_EQ(Read(File("giocate/altra.cne")), before);
  EXPECT_EQ(w->SheetModified(), 1);
  // "Sì" writes it under the new name.
  box_.platformAnswers = {6};
  w->FileCommand(3)->trigger();
  EXPECT_EQ(w->SheetName(), "altra");
  EXPECT_EQ(w->SheetModified(), 0);
  EXPECT_EQ(Lines(Read(File("giocate/altra.cne")))[6], " 1 ");
  EXPECT_EQ(Lines(Read(File("giocate/altra.cne")))[0], " 0 ");
}

TEST_F(DoItAllTest, ApriReadsTheChosenSheetAndAnEmptyChoiceChangesNothing) {
  WriteArchive({{1, 2, 3, 4, 5}});
  WriteSheet("mia", {2});
  std::string chosen;
  DoItAllLinks links;
  links.openSheetManager = [this, &chosen] { s_.shell.ChosenFileName = chosen; };
  auto w = Open(links);
  Choose(*w, 9, "Disattiva");
  w->FileCommand(1)->trigger();
  EXPECT_EQ(w->SheetName(), "Scheda");
  EXPECT_EQ(w->SheetModified(), 1);
  chosen = "mia";
  w->FileCommand(1)->trigger();
  EXPECT_EQ(w->SheetName(), "mia");
  EXPECT_EQ(w->SheetModified(), 0);
  EXPECT_TRUE(s_.shell.ChosenFileName.empty());
  EXPECT_EQ(w->GroupGrid()->TextMatrix(2, 1), "Attiva");
  EXPECT_EQ(w->GroupGrid()->TextMatrix(1, 1), "Disattiva");
  EXPECT_TRUE(box_.messages.empty());
}

// The sheet "Scheda" of its 40 groups "Disattiva", damaged four ways: the
// window tells each as it opens, shows nothing of it, and neither Salva nor
// the closing's "Salvare il sistema?" replaces it without "Sostituire il file?".
TEST_F(DoItAllTest, ADamagedSheetIsToldShownAsNothingAndNeverReplacedUnasked) {
  WriteArchive({{1, 2, 3, 4, 5}});
  WriteSheet("Scheda", {});
  const std::string sound = Read(File("giocate/Scheda.cne"));
  ASSERT_EQ(sound.size(), 200u);
  std::vector<std::string> lines = Lines(sound);
  lines[2] = "x 7 ?? zz";
  std::string garbage;
  for (const std::string& l : lines) garbage += l + "\r\n";
  const std::string twoByte = TwoByteForm(sound);
  const struct {
    const char* form;
    std::string bytes, damage;
    int attivaBefore;  // what the window showed of it before: groups "Attiva"
  } cases[] = {
      {"cut to 40 %", sound.substr(0, 80), "16 righe invece di 40.", 22},
      {"3 lines", sound.substr(0, 15), "3 righe invece di 40.", 35},
      {"line 2 missing", sound.substr(5), "39 righe invece di 40.", 1},
      {"a garbage line 3", garbage, "la riga 3 non è lo stato di un gruppo: \"x 7 ?? zz\".", 1},
      {"UTF-16LE", twoByte, "è un testo salvato in due byte per carattere (UTF-16).", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    Write(File("giocate/Scheda.cne"), c.bytes);
    box_.messages.clear();
    auto w = Open();
    ASSERT_EQ(box_.messages.size(), 1u);
    EXPECT_EQ(box_.messages[0].caption, "Scheda non leggibile:");
    EXPECT_EQ(box_.messages[0].lines[0], "Il file giocate\\Scheda.cne");
    EXPECT_EQ(box_.messages[0].lines[2], c.damage);
    int attiva = 0;
    for (int r = 1; r <= 38; ++r) attiva += w->GroupGrid()->TextMatrix(r, 1) == "Attiva";
    EXPECT_EQ(attiva, 38) << "before: " << c.attivaBefore;
    EXPECT_EQ(w->SheetName(), "Scheda");

    // Salva asks; No leaves the file byte for byte and the sheet unsaved.
    Choose(*w, 4, "Disattiva");
    box_.messages.clear();
    box_.answers = {2};
    w->FileCommand(2)->trigger();
    ASSERT_EQ(box_.messages.size(), 1u);
    EXPECT_EQ(box_.messages[0].style, 103);
    EXPECT_EQ(box_.messages[0].lines[0], "Il file giocate\\Scheda.cne");
    EXPECT_EQ(box_.messages[0].lines[3], "Sostituire il file?");
    EXPECT_EQ(Read(File("giocate/Scheda.cne")), c.bytes);
    EXPECT_EQ(w->SheetModified(), 1);

    // "Nuovo" asks to save it: Sì, then No to the replacing keeps the sheet open.
    box_.messages.clear();
    box_.answers = {1, 2};
    w->FileCommand(0)->trigger();
    ASSERT_EQ(box_.messages.size(), 2u);
    EXPECT_EQ(box_.messages[0].lines[2], "Salvare il sistema?  Scheda");
    EXPECT_EQ(box_.messages[1].lines[3], "Sostituire il file?");
    EXPECT_EQ(w->SheetName(), "Scheda");
    EXPECT_EQ(Read(File("giocate/Scheda.cne")), c.bytes);

    // Closing: the same two questions; No keeps the window open, Sì writes it whole.
    box_.messages.clear();
    box_.answers = {1, 2};
    w->FileCommand(5)->trigger();
    EXPECT_EQ(box_.messages.size(), 2u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Read(File("giocate/Scheda.cne")), c.bytes);
    box_.answers = {1, 1};
    w->FileCommand(5)->trigger();
    EXPECT_FALSE(w->isVisible());
    const std::vector<std::string> written = Lines(Read(File("giocate/Scheda.cne")));
    ASSERT_EQ(written.size(), 40u);
    EXPECT_EQ(written[3], " 1 ");
    EXPECT_EQ(written[0], " 0 ");
    EXPECT_EQ(std::count(written.begin(), written.end(), " 1 "), 1);
  }
}

// "Apri" of a damaged sheet tells it and keeps the open sheet as it was.
TEST_F(DoItAllTest, ApriOfADamagedSheetKeepsTheOpenOne) {
  WriteArchive({{1, 2, 3, 4, 5}});
  WriteSheet("mia", {2});
  WriteSheet("rotta", {});
  Write(File("giocate/rotta.cne"), Read(File("giocate/rotta.cne")).substr(0, 80));
  std::string chosen = "mia";
  DoItAllLinks links;
  links.openSheetManager = [this, &chosen] { s_.shell.ChosenFileName = chosen; };
  auto w = Open(links);
  w->FileCommand(1)->trigger();
  ASSERT_EQ(w->SheetName(), "mia");
  Choose(*w, 9, "Disattiva");
  const GroupFlags before = w->GroupDisabled();
  chosen = "rotta";
  box_.messages.clear();
  w->FileCommand(1)->trigger();
  ASSERT_EQ(box_.messages.size(), 1u);
  EXPECT_EQ(box_.messages[0].caption, "Scheda non leggibile:");
  EXPECT_EQ(box_.messages[0].lines[0], "Il file giocate\\rotta.cne");
  EXPECT_EQ(w->SheetName(), "mia");
  EXPECT_TRUE(w->windowTitle().contains("Nome Scheda =  mia "));
  EXPECT_EQ(w->GroupDisabled(), before);
  EXPECT_EQ(w->SheetModified(), 1);
  EXPECT_EQ(w->GroupGrid()->TextMatrix(2, 1), "Attiva");
  EXPECT_EQ(w->GroupGrid()->TextMatrix(9, 1), "Disattiva");
  EXPECT_EQ(w->GroupGrid()->TextMatrix(1, 1), "Disattiva");
  // Its Salva writes the open sheet, never the damaged one.
  box_.messages.clear();
  w->FileCommand(2)->trigger();
  EXPECT_TRUE(box_.messages.empty());
  EXPECT_EQ(Read(File("giocate/rotta.cne")).size(), 80u);
  EXPECT_EQ(Lines(Read(File("giocate/mia.cne")))[8], " 1 ");
}

}  // namespace
}  // namespace kvt::testing
