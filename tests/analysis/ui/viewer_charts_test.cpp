// The column viewer's analyses driven as a user does: the win tables in
// their grid, the win chart and its kept bars, the in-view scrutiny with its
// marks, stop and random column, the distribution of signs, and closing
// while a count runs.
#include "analysis/ui/viewer_charts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "../../system/system_fixture.h"
#include "analysis/ui/colonne_sul_video.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt::testing {
namespace {

// Each test fills the system with UseSystem, then calls Open, which returns once the viewer has
// loaded. Clicks on the analyses return when their count has ended, so results are checked
// straight after them.
class ViewerChartsTest : public SystemTest {
 protected:
  // At 96 dpi a pixel is 15 twips, so positions and sizes in twips come out alike on every screen.
  // The override is global, which is why TearDown takes it off again.
  void SetUp() override {
    SystemTest::SetUp();
    OverrideLogicalDpi(96);
  }
  void TearDown() override { OverrideLogicalDpi(0); }

  // The system in use: these columns, these numbers in play (2 for fixed).
  void UseSystem(const std::vector<ColumnNumbers>& columns, const std::vector<int>& inPlay,
                 const std::vector<int>& fixed = {}) {
    // Room for more than the columns given, so all of them are in the store and the stored and
    // total counts are equal.
    s_.columns.StoreCapacity = std::max<Long>(5000, static_cast<Long>(columns.size()) + 10);
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
    Long row = 0;
    for (const ColumnNumbers& c : columns) s_.columns.ColumnsStore.SetColumn(++row, c[0], c[1], c[2], c[3], c[4]);
    s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = row;
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = 0;
    for (int n : inPlay) s_.system.Prediction[n] = 1;
    // Written after the numbers in play, so a number in both lists ends as fixed.
    for (int n : fixed) s_.system.Prediction[n] = 2;
    for (int n = 0; n <= 55; ++n) s_.system.WinningMarks[n] = 0;
  }

  // Loading goes on in the event loop, so events are pumped until it is over and the system's name
  // is set, for at most 20 seconds. The counting hook is put in last and sees only what the test
  // itself starts.
  std::unique_ptr<ColonneSulVideo> Open(bool check1 = false) {
    auto v = std::make_unique<ColonneSulVideo>(s_);
    v->show();
    QElapsedTimer t;
    t.start();
    do {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while ((v->Loading() || v->ViewerSystemName().empty()) && t.elapsed() < 20000);
    v->findChild<QCheckBox*>("Check1")->setChecked(check1);
    v->Analyses().onCountStarted = [this] { ++counts; };
    return v;
  }

  // Joins the seven cells of each row below the heading. "3//// 2/ 0/20.000" is k = 3, three blank
  // cells, two columns with three hits, none with two, and the share of cases; a separator row
  // gives six bare slashes.
  static std::vector<std::string> GridRows(ColonneSulVideo& v) {
    auto* g = v.findChild<FlexGrid*>("MSFlexGrid2");
    std::vector<std::string> rows;
    for (int r = 1; r < g->Rows(); ++r) {
      std::string line;
      for (int c = 0; c < 7; ++c) line += (c ? "/" : "") + g->TextMatrix(r, c).toStdString();
      rows.push_back(line);
    }
    return rows;
  }
  // Every ascending choice of five out of n numbers; for n = 8 that is 56 columns.
  static std::vector<ColumnNumbers> Integral(int n) {
    std::vector<ColumnNumbers> all;
    for (int a = 1; a <= n; ++a)
      for (int b = a + 1; b <= n; ++b)
        for (int c = b + 1; c <= n; ++c)
          for (int d = c + 1; d <= n; ++d)
            for (int e = d + 1; e <= n; ++e)
              all.push_back({std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e)});
    return all;
  }

  int counts = 0;  // counts started on the worker
};

TEST_F(ViewerChartsTest, WinTablesOfTwoColumnsAreKeptUntilTheOptionChanges) {
  UseSystem({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, {1, 2, 3, 4, 5, 6});
  auto v = Open(false);
  v->TastiColViveo_Click(10);
  // Six numbers have 20 triples. The 4 inside 2 3 4 5 lie in both columns (20 %), 12 lie in one
  // column and have two numbers in the other (60 %), and the 4 with both 1 and 6 have two numbers
  // in each (20 %).
  const std::vector<std::string> expected = {
      "3//// 2/ 0/20.000", "3//// 1/ 1/60.000", "3///// 2/20.000", "//////",
      "4/// 2/ 0/ 0/06.667", "4/// 1/ 1/ 0/53.333", "4//// 2/ 0/40.000", "//////",
      "5// 1/ 1/ 0/ 0/33.333", "5/// 2/ 0/ 0/66.667"};
  EXPECT_EQ(GridRows(*v), expected);
  auto* grid = v->findChild<FlexGrid*>("MSFlexGrid2");
  // Rows 4 and 8 are the blank separators between the sections for k = 3, 4 and 5, and carry a
  // colour of their own.
  EXPECT_EQ(grid->CellBackColorAt(4, 1), LongFromColor(PaletteColor(11)));
  EXPECT_EQ(grid->CellBackColorAt(8, 6), LongFromColor(PaletteColor(11)));
  EXPECT_EQ(grid->RowHeight(5), 300);
  EXPECT_TRUE(v->findChild<QGroupBox*>("Frame2")->isVisible());
  EXPECT_EQ(v->ResultMarks().marks[2], "VinciteGarantite");

  // The same selection shows the kept table without counting.
  const int before = counts;
  v->TastiColViveo_Click(10);
  EXPECT_EQ(counts, before);
  EXPECT_EQ(GridRows(*v), expected);

  // Ticking the option counts again, with the capogiochi 2 3 4 5.
  v->findChild<QCheckBox*>("Check1")->setChecked(true);
  v->TastiColViveo_Click(10);
  EXPECT_GT(counts, before);
  // For k = 3 only the case 2 3 4 is left, and for k = 4 only 2 3 4 5. For k = 5 the sixth or
  // first number is added, and both cases have five hits in one column and four in the other, so
  // they share a row.
  EXPECT_EQ(GridRows(*v), (std::vector<std::string>{"3//// 2/ 0/100.000", "//////", "4/// 2/ 0/ 0/100.000",
                                                    "//////", "5// 1/ 1/ 0/ 0/100.000"}));
  // "Stop" afterwards closes the table.
  v->Pron_Click(3);
  EXPECT_FALSE(v->findChild<QGroupBox*>("Frame2")->isVisible());
}

TEST_F(ViewerChartsTest, WinTablesStoppedHideTheFrameAndKeepNoResult) {
  UseSystem({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, {1, 2, 3, 4, 5, 6});
  auto v = Open(false);
  // Takes the place of the hook set by Open, so it has to raise the counter itself. The click is
  // handled inside the running count, not after it.
  v->Analyses().onCountStarted = [&] {
    if (++counts == 3) v->Analyses().Pron(3)->click();  // during k = 4
  };
  v->TastiColViveo_Click(10);
  EXPECT_FALSE(v->findChild<QGroupBox*>("Frame2")->isVisible());
  // An empty mark means that no table is kept: a later click has to count again.
  EXPECT_TRUE(v->ResultMarks().marks[2].empty());
  EXPECT_TRUE(v->Command(10)->isEnabled());
}

TEST_F(ViewerChartsTest, WinChartSharesAndItsKeptBars) {
  UseSystem({{1, 2, 3, 4, 5}}, {1, 2, 3, 4, 5, 6});
  auto v = Open(false);
  v->TastiColViveo_Click(3);
  const ViewerChart& c = *v->Analyses().Chart();
  // Six draws of five from six numbers: one is the column itself, 1 / 6 = 16,67 %, and five share
  // four numbers with it, 83,33 %.
  EXPECT_EQ(c.labspoglio[5].text, "016,67");
  EXPECT_EQ(c.labspoglio[4].text, "083,33");
  // 2080 is a full bar: 2080 * 5 / 6 = 1733. The top follows from the height, so the foot stays at
  // 5280.
  EXPECT_EQ(c.picture1[4].height, 1733);
  EXPECT_EQ(c.picture1[4].top, 5280 - 1733);
  EXPECT_EQ(c.inserisciModifica.text, "Grafico vincite");
  EXPECT_TRUE(c.linee[8].visible);
  EXPECT_FALSE(c.linee[7].visible);
  EXPECT_EQ(c.linee[8].y1, 3180);

  // A second run draws the kept bars without counting; the option counts anew.
  const int before = counts;
  v->TastiColViveo_Click(9);  // another chart in between
  v->TastiColViveo_Click(3);
  EXPECT_EQ(counts, before + 1);  // the scrutiny's count only
  EXPECT_EQ(c.labspoglio[5].text, "016,67");
  // 2080 / 6 = 346.67, rounded to 347; the kept bars are redrawn at the height they had.
  EXPECT_EQ(c.picture1[5].height, 347);
  // Ticking and unticking ends where it began, yet each change drops the kept bars, so the next
  // click counts once more.
  v->findChild<QCheckBox*>("Check1")->setChecked(true);
  v->findChild<QCheckBox*>("Check1")->setChecked(false);
  v->TastiColViveo_Click(3);
  EXPECT_EQ(counts, before + 2);
}

TEST_F(ViewerChartsTest, WinChartOfAnIntegralDevelopmentScoresFiveEverywhere) {
  UseSystem(Integral(8), {1, 2, 3, 4, 5, 6, 7, 8});
  auto v = Open(false);
  v->TastiColViveo_Click(3);
  const ViewerChart& c = *v->Analyses().Chart();
  // Each draw of five from the eight numbers is itself one of the 56 columns, so all of them score
  // 5 and the bar is full.
  EXPECT_EQ(c.labspoglio[5].text, "100,00");
  EXPECT_EQ(c.picture1[5].height, 2080);
  EXPECT_EQ(c.labspoglio[0].text, "000,00");
}

TEST_F(ViewerChartsTest, ScrutinyCountsTheSelectedRowsAgainstTheMarks) {
  std::vector<ColumnNumbers> columns;
  // Row r holds 1, 2, 3, 9 + r and 29 + r: row 4 has 13, and rows 5 to 9 have 14 to 18 and 34 to
  // 38.
  for (int i = 0; i < 12; ++i) columns.push_back({1, 2, 3, std::uint8_t(10 + i), std::uint8_t(30 + i)});
  UseSystem(columns, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  s_.system.WinningMarks[13] = 2;  // a fixed mark from the scrutiny window
  auto v = Open(false);
  v->TastiColViveo_Click(9);
  ViewerAnalyses& a = v->Analyses();
  const ViewerChart& c = *a.Chart();
  EXPECT_EQ(v->NumberGrid()->CellBackColorAt(1, 2), LongFromColor(PaletteColor(14)));
  // Row 4 contains the marked 13, but a mark of value 2 is no hit, so all 12 rows are in category
  // 0.
  EXPECT_EQ(a.ScrutinyHitCounts()[0], 12);
  EXPECT_EQ(c.picture1[0].height, 2080);
  EXPECT_EQ(c.labspoglio[0].text, " 12");
  EXPECT_EQ(a.ViewerStopWord(), "Avvio");
  EXPECT_TRUE(v->findChild<QGroupBox*>("FramCV")->isVisible());
  EXPECT_EQ(v->findChild<QGroupBox*>("FramCV")->title(), "Spoglio");

  // Marks on the grid: 1 and 2 by key.
  for (int n : {1, 2}) {
    // The grid has ten numbers to a row, from 1 at cell (0, 0); 13 is therefore at (1, 2).
    v->NumberGrid()->SetRow((n - 1) / 10);
    v->NumberGrid()->SetCol((n - 1) % 10);
    emit v->NumberGrid()->KeyPress('+');
  }
  EXPECT_EQ(s_.system.WinningMarks[1], 1);
  EXPECT_EQ(v->NumberGrid()->CellBackColorAt(0, 0), LongFromColor(PaletteColor(12)));

  // Rows 5 to 9 only: five columns, a fixed mark never counts.
  v->SetSelection(5, 9);
  v->TastiColViveo_Click(9);
  EXPECT_EQ(a.ScrutinyHitCounts()[2], 5);
  EXPECT_EQ(a.ScrutinyHitCounts()[3], 0);
  // The bar is full because heights are shares of the five selected rows, not of all twelve.
  EXPECT_EQ(c.picture1[2].height, 2080);

  // "Can." clears the marks and leaves the chart as it is.
  v->Pron_Click(5);
  // Marks set by key and the fixed mark from the scrutiny window are both cleared in the system
  // itself.
  EXPECT_EQ(s_.system.WinningMarks[1], 0);
  EXPECT_EQ(s_.system.WinningMarks[13], 0);
  EXPECT_EQ(c.picture1[2].height, 2080);
}

TEST_F(ViewerChartsTest, StopDuringTheScrutinyKeepsTheViewAndASecondStopClosesIt) {
  std::vector<ColumnNumbers> columns(20, ColumnNumbers{1, 2, 3, 4, 5});
  UseSystem(columns, {1, 2, 3, 4, 5, 6});
  auto v = Open(false);
  v->TastiColViveo_Click(9);  // the view open, its run complete
  ViewerAnalyses& a = v->Analyses();
  // Set after the complete first run, so that only the second one is stopped, at its start.
  a.onCountStarted = [&] { a.Pron(3)->click(); };
  v->TastiColViveo_Click(9);
  EXPECT_EQ(a.ViewerStopWord(), "Esci");
  EXPECT_EQ(a.Chart()->picture1[0].height, 15);  // reset, no final drawing
  EXPECT_TRUE(v->findChild<QGroupBox*>("FramCV")->isVisible());
  // A stopped run leaves no result mark, even though a complete run came before it.
  EXPECT_TRUE(v->ResultMarks().marks[0].empty());
  a.onCountStarted = {};
  a.Pron(3)->click();
  // With no count running the same button closes the view and puts the number grid back to mode 0.
  EXPECT_FALSE(v->findChild<QGroupBox*>("FramCV")->isVisible());
  EXPECT_EQ(a.NumberGridMode(), 0);
}

TEST_F(ViewerChartsTest, RandomDrawnColumnTakesTheFixedNumbersFirst) {
  UseSystem({{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}}, {3, 4, 5, 6, 7, 8, 9, 10}, {1, 2});
  auto v = Open(true);
  ViewerAnalyses& a = v->Analyses();
  int draw = 0;
  // Times 55 these values are 2.5, 3.5, 4.5 and so on; the half keeps them clear of the border
  // between two numbers.
  a.uniform = [&draw] { return (2.5 + (draw++ % 10)) / 55.0; };  // 3, 4, 5, ...
  v->TastiColViveo_Click(9);
  a.Pron(0)->click();
  int ones = 0;
  for (int n = 1; n <= 55; ++n) ones += s_.system.WinningMarks[n] == 1;
  EXPECT_EQ(ones, 5);
  // The fixed 1 and 2 take two of the five places and the draws 3, 4 and 5 the rest. All are
  // marked 1, not 2, since marks of 2 would not count as hits.
  EXPECT_EQ(s_.system.WinningMarks[1], 1);
  EXPECT_EQ(s_.system.WinningMarks[2], 1);
  EXPECT_EQ(s_.system.WinningMarks[3], 1);
  EXPECT_EQ(s_.system.WinningMarks[4], 1);
  EXPECT_EQ(s_.system.WinningMarks[5], 1);
  // The scrutiny ran on the drawn column.
  EXPECT_EQ(a.ScrutinyHitCounts()[5], 1);
  // One column of two would be 1040 by its share; the bar for five hits has a height of its own.
  EXPECT_EQ(a.Chart()->picture1[5].height, 1240);
}

TEST_F(ViewerChartsTest, SignBarsTheirTipsAndAStopThatClosesTheChart) {
  UseSystem({{3, 9, 17, 40, 55}}, {3, 9, 17, 40, 55});
  auto v = Open(false);
  v->TastiColViveo_Click(4);
  ViewerAnalyses& a = v->Analyses();
  const ViewerChart& c = *a.Chart();
  int shown = 0;
  for (int n = 1; n <= 55; ++n)
    if (c.pictNome[static_cast<std::size_t>(n)].visible) {
      ++shown;
      // The single column holds each of these numbers, so each bar has the full 2060.
      EXPECT_EQ(c.pictNome[static_cast<std::size_t>(n)].height, 2060);
    }
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(c.pictNome[55].left, 11370);
  EXPECT_EQ(c.pictNome[40].tip, " 1 ");
  EXPECT_EQ(c.inserisciModifica.text, "Distribuzione dei segni:");
  EXPECT_EQ(c.printed.size(), 29);
  EXPECT_EQ(v->ResultMarks().marks[1], "CalcoloTorta");
  // The bar's tooltip under the pointer; the last bar lies inside the window.
  const QPoint centre(TwipsToPixelsX(11370 + 55), TwipsToPixelsY(4000));
  EXPECT_LT(centre.x(), v->width());
  EXPECT_EQ(c.SignBarAt(centre), 55);

  // Stop during the count closes the chart at once and keeps nothing.
  v->Pron_Click(4);
  v->SetSelection(1, 1);
  // The complete run above left its mark; without clearing it, the last check would not tell what
  // the stopped run did.
  v->ResultMarks().Clear();
  a.onCountStarted = [&] { a.Pron(3)->click(); };
  v->TastiColViveo_Click(4);
  // Unlike the scrutiny, whose view stays open after a first stop, this chart goes at once.
  EXPECT_FALSE(c.quadrato.visible);
  for (int n = 1; n <= 55; ++n) EXPECT_FALSE(c.pictNome[static_cast<std::size_t>(n)].visible);
  EXPECT_TRUE(v->ResultMarks().marks[1].empty());
}

TEST_F(ViewerChartsTest, HalfTheColumnsGiveHalfABar) {
  UseSystem({{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  auto v = Open(false);
  v->TastiColViveo_Click(4);
  // 2 is in one of the two columns, 2060 / 2 = 1030; 1 is in both and gets the full height.
  EXPECT_EQ(v->Analyses().Chart()->pictNome[2].height, 1030);
  EXPECT_EQ(v->Analyses().Chart()->pictNome[1].height, 2060);
  EXPECT_EQ(v->Analyses().Chart()->pictNome[10].visible, false);
}

TEST_F(ViewerChartsTest, EscDuringACountStopsItAndClosesTheViewer) {
  UseSystem({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, {1, 2, 3, 4, 5, 6});
  auto v = Open(false);
  // sendEvent returns only when the viewer has handled the key, so Esc arrives in the middle of
  // the count. The viewer may only note the wish to close there, as the count still works on it.
  v->Analyses().onCountStarted = [&] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(v.get(), &esc);
    EXPECT_TRUE(v->isVisible());  // it closes once the count has returned
  };
  v->TastiColViveo_Click(3);
  EXPECT_FALSE(v->isVisible());
  EXPECT_TRUE(v->ResultMarks().marks[0].empty());

  // "Chiudi" during the win tables does the same.
  auto w = Open(false);
  w->Analyses().onCountStarted = [&] {
    w->Command(11)->click();
    EXPECT_EQ(w->Analyses().ViewerStopWord(), "Esci");
  };
  w->TastiColViveo_Click(10);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(w->ResultMarks().marks[2].empty());
}

}  // namespace
}  // namespace kvt::testing
