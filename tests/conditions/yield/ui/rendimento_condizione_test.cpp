// The condition yield window driven as a user does: it opens on a run, its
// grids show the counts, header clicks sort, a right click opens the row's
// editor and comes back to the row, and it stays open while a run goes on.
#include "conditions/yield/ui/rendimento_condizione.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "../../../statistics/statistics_fixture.h"
#include "../../../system/system_fixture.h"
#include "archive/archive_files.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/engine/condition_catalogue.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt::testing {
namespace {

class YieldHooks : public RecordingHooks {
 public:
  struct Box {
    int style;
    std::string title, text;
  };
  std::vector<Box> boxes;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    boxes.push_back({style, title, text});
    return PlatformEscAnswer(style);
  }
};

class FakeServices : public RuleEditorServices {
 public:
  using RuleEditorServices::RuleEditorServices;
  bool OpenConditionEditor(std::string_view editor, int id) override {
    opened.emplace_back(std::string(editor), id);
    if (whileOpen) whileOpen();
    return available;
  }
  void OpenSearchSettings() override {
    ++searches;
    if (onSearch) onSearch();
  }
  void ShowHelp(int) override { ++helps; }
  std::vector<std::pair<std::string, int>> opened;
  std::function<void()> whileOpen, onSearch;
  bool available = true;
  int searches = 0, helps = 0;
};

class RendimentoCondizioneTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    s_.hooks = &hooks;
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<RendimentoCondizione*>(w)) delete w;
  }
  void Archive(const std::vector<StatDraw>& draws, int count = -1) {
    WriteArchive(s_.Path(kWorkingArchive), draws);
    s_.archive.ArchiveDrawCount = count >= 0 ? count : static_cast<int>(draws.size());
  }
  RendimentoCondizione* Open() {
    auto* w = new RendimentoCondizione(s_, services);
    w->show();
    EXPECT_TRUE(w->WaitIdle());
    return w;
  }
  // Three draws: the fixed 7 and 21 kept by the first and third only.
  void FixedNumbersInPlay() {
    Archive({{{7, 21, 30, 31, 32}, ""}, {{7, 8, 9, 10, 11}, ""}, {{1, 2, 3, 7, 21}, ""}});
    s_.system.Prediction[7] = s_.system.Prediction[21] = 2;
    s_.system.PredictionFixedCount = 2;
    for (int id : {37, 112, 154}) s_.conditions.ConditionActive[id] = 1;
  }
  static QStringList Row(FlexGrid* g, int r) {
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
    return cells;
  }
  static QStringList Column(FlexGrid* g, int c) {
    QStringList cells;
    for (int r = 1; r < g->Rows(); ++r) cells << g->TextMatrix(r, c);
    return cells;
  }
  static int RowOfCode(FlexGrid* g, int code) {
    for (int r = 1; r < g->Rows(); ++r)
      if (g->TextMatrix(r, 3).toInt() == code) return r;
    return -1;
  }

  YieldHooks hooks;
  FakeServices services{s_};
};

TEST_F(RendimentoCondizioneTest, NothingInPlayShowsTheDrawsReadAndThePredictionWins) {
  auto draws = MakeDraws(150);
  Archive(draws, 100);  // only the first 100 lines count
  for (int n = 41; n <= 45; ++n) s_.system.Prediction[n] = 1;
  RendimentoCondizione* w = Open();
  EXPECT_EQ(w->windowTitle(),
            "Rendimento delle condizioni e del Pronostico inserito Sull'Archivio delle colonne vincenti:");
  EXPECT_EQ(s_.run.JobRunning, 0);
  FlexGrid* g = w->ResultGrid();
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(Row(g, 0), (QStringList{"Condizione", "Sbagliata", "Indovinata", ""}));
  EXPECT_EQ(g->columnWidth(0), TwipsToPixelsX(2000));
  EXPECT_EQ(w->Label9()->text(),
            "Quante vincite avremmo realizzate con tutti i 55 numeri, e con tutte le condizioni che abbiamo "
            "inserito: 100");
  FlexGrid* p = w->PredictionGrid();
  EXPECT_EQ(Row(p, 0), (QStringList{"Valore", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"}));
  // Draws 3, 6, ..., 99 hold the five numbers in play, the others none.
  EXPECT_EQ(Row(p, 6), (QStringList{"5 =", " 33", "3,03", " 1", " 2", "0,33"}));
  EXPECT_EQ(Row(p, 1), (QStringList{"0 =", " 67", "1,49", " 0", " 1", "0,00"}));
  EXPECT_EQ(Row(p, 3), (QStringList{"2 =", " 0", "0,00", " 100", " 0", "0,00"}));
  EXPECT_EQ(p->RowHeight(3), 450);
}

TEST_F(RendimentoCondizioneTest, RowsSortByTheirHeadersAndBackByCode) {
  FixedNumbersInPlay();
  RendimentoCondizione* w = Open();
  FlexGrid* g = w->ResultGrid();
  ASSERT_EQ(g->Rows(), 5);
  EXPECT_EQ(Row(g, 4), (QStringList{"Fisse", "1", "2", " 501"}));
  EXPECT_EQ(Column(g, 0), (QStringList{"Vortice Bracci inverso", "Somma Pari", "Dist. Tra Numeri 4 5", "Fisse"}));
  EXPECT_EQ(w->Label9()->text().right(2), " 2");

  w->MSFLStatistiche1_Click(0, 1);  // "Sbagliata": most failures first
  EXPECT_EQ(Column(g, 3), (QStringList{" 501", " 37", " 112", " 154"}));
  EXPECT_EQ(w->SortToggle(), 1);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->CellBackColorAt(1, 1), LongFromColor(PaletteColor(11)));
  w->MSFLStatistiche1_Click(0, 2);  // "Indovinata", the toggle shared: ascending
  EXPECT_EQ(Column(g, 3), (QStringList{" 501", " 37", " 112", " 154"}));
  w->MSFLStatistiche1_Click(0, 1);
  EXPECT_EQ(Column(g, 3), (QStringList{" 501", " 37", " 112", " 154"}));
  w->MSFLStatistiche1_Click(0, 1);
  EXPECT_EQ(Column(g, 3), (QStringList{" 37", " 112", " 154", " 501"}));
  // "Condizione": the order written, the cursor left in the code column.
  w->MSFLStatistiche1_Click(0, 1);
  EXPECT_EQ(Column(g, 3).front(), " 501");
  w->MSFLStatistiche1_Click(0, 0);
  EXPECT_EQ(Column(g, 3), (QStringList{" 37", " 112", " 154", " 501"}));
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(s_.run.JobRunning, 0);
  // One cell lit at a time.
  int lit = 0;
  for (int r = 0; r < g->Rows(); ++r)
    for (int c = 0; c < 4; ++c) lit += g->CellBackColorAt(r, c) != 0;
  EXPECT_EQ(lit, 1);
}

TEST_F(RendimentoCondizioneTest, TheCursorKeepsOutOfTheCodeColumnAndLosesItsLightWithTheFocus) {
  FixedNumbersInPlay();
  RendimentoCondizione* w = Open();
  FlexGrid* g = w->ResultGrid();
  const std::int32_t cyan = LongFromColor(PaletteColor(11));
  g->SetRow(2);
  g->SetCol(1);
  EXPECT_EQ(g->CellBackColorAt(2, 1), cyan);
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Right);
  QTest::keyClick(g, Qt::Key_Right);
  EXPECT_EQ(g->Col(), 2);
  EXPECT_EQ(g->CellBackColorAt(2, 2), cyan);
  EXPECT_EQ(g->CellBackColorAt(2, 1), 0);
  EXPECT_EQ(g->CellBackColorAt(2, 3), 0);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(g, &out);
  EXPECT_EQ(g->CellBackColorAt(2, 2), 0);
}

TEST_F(RendimentoCondizioneTest, ARightClickOpensTheRowsEditorThenComesBackToTheRow) {
  FixedNumbersInPlay();
  RendimentoCondizione* w = Open();
  FlexGrid* g = w->ResultGrid();
  int runs = 0;
  services.whileOpen = [&] { ++runs; };
  const std::pair<int, std::pair<std::string, int>> cases[] = {
      {37, {"ConBuconero", 36}},
      {112, {"CondizioneDue", 2}},
      {154, {"Condizioni4", 10}},
      {501, {"ColonneFiltro", kKeepCurrentConditionId}},
  };
  for (const auto& [code, editor] : cases) {
    SCOPED_TRACE(code);
    const int row = RowOfCode(g, code);
    ASSERT_GT(row, 0);
    // Another button opens nothing.
    const std::size_t before = services.opened.size();
    w->MSFLStatistiche1_MouseUp(Qt::LeftButton, row);
    EXPECT_EQ(services.opened.size(), before);
    EXPECT_FALSE(w->Running());
    const QRect cell = g->visualRect(g->model()->index(row, 0));
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cell.center());
    ASSERT_FALSE(services.opened.empty());
    EXPECT_EQ(services.opened.back(), editor);
    EXPECT_TRUE(w->Running());  // computed again
    EXPECT_TRUE(w->WaitIdle());
    EXPECT_EQ(g->Row(), row);
    EXPECT_EQ(g->Rows(), 5);
  }
  EXPECT_EQ(runs, 4);

  // The editor took the fixed numbers away: one row less, no selection kept.
  services.whileOpen = [this] {
    s_.system.Prediction[7] = s_.system.Prediction[21] = 0;
    s_.system.PredictionFixedCount = 0;
  };
  w->MSFLStatistiche1_MouseUp(Qt::RightButton, 4);
  EXPECT_TRUE(w->WaitIdle());
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_LT(g->Row(), 4);

  // An editor the program lacks says so; the yield is computed all the same.
  services.whileOpen = nullptr;
  services.available = false;
  w->MSFLStatistiche1_MouseUp(Qt::RightButton, 1);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0].lines[0], "La finestra ConBuconero");
  EXPECT_EQ(hooks.messages[0].lines[1], "non e disponibile.");
  EXPECT_TRUE(w->WaitIdle());
  EXPECT_EQ(g->Row(), 1);

  // A right click on the header row, drawn over the grid, opens nothing and
  // computes again.
  const std::size_t opened = services.opened.size();
  const std::size_t told = hooks.messages.size();
  const QPoint head(g->viewport()->x() + g->visualRect(g->model()->index(1, 1)).center().x(), g->viewport()->y() + 2);
  QWidget* over = g->childAt(head);
  ASSERT_NE(over, nullptr);
  ASSERT_NE(over, g->viewport());
  QTest::mouseClick(over, Qt::RightButton, {}, over->mapFrom(g, head));
  EXPECT_EQ(services.opened.size(), opened);
  EXPECT_EQ(hooks.messages.size(), told);
  EXPECT_TRUE(w->Running());
  EXPECT_TRUE(w->WaitIdle());
}

TEST_F(RendimentoCondizioneTest, ItRefusesToCloseWhileItComputes) {
  Archive(MakeDraws(200));
  QPointer<RendimentoCondizione> w = Open();
  w->ComputeConditionYield();
  EXPECT_EQ(s_.run.JobRunning, 1);
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  // Nothing else starts meanwhile.
  w->Com()->click();
  EXPECT_EQ(services.searches, 0);
  EXPECT_TRUE(w->WaitIdle());
  EXPECT_EQ(s_.run.JobRunning, 0);
  EXPECT_TRUE(w->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(RendimentoCondizioneTest, ABadDrawLineEndsTheRunWithAMessageAndEmptyGrids) {
  FixedNumbersInPlay();
  RendimentoCondizione* w = Open();
  ASSERT_EQ(w->ResultGrid()->Rows(), 5);
  // The search settings leave a working archive with a broken second line.
  services.onSearch = [this] {
    Write(s_.Path(kWorkingArchive), "07-21-30-31-32    01-01-2020\r\nxx-08-09-10-11    02-01-2020\r\n");
    s_.archive.ArchiveDrawCount = 2;
  };
  w->Com()->click();
  EXPECT_EQ(services.searches, 1);
  EXPECT_TRUE(w->WaitIdle());
  ASSERT_EQ(hooks.boxes.size(), 1u);
  EXPECT_NE(hooks.boxes[0].text.find("La riga 2 "), std::string::npos) << hooks.boxes[0].text;
  EXPECT_NE(hooks.boxes[0].text.find("xx-08-09-10-11"), std::string::npos) << hooks.boxes[0].text;
  EXPECT_EQ(w->ResultGrid()->Rows(), 1);
  EXPECT_EQ(w->PredictionGrid()->TextMatrix(1, 1), "");
  EXPECT_EQ(w->PredictionGrid()->TextMatrix(1, 0), "0 =");
  EXPECT_TRUE(w->Label9()->text().isEmpty());
  EXPECT_EQ(s_.run.JobRunning, 0);
  // Help by the picture.
  qobject_cast<QAbstractButton*>(w->ImageHelp())->click();
  EXPECT_EQ(services.helps, 1);
}

}  // namespace
}  // namespace kvt::testing
