/*
 * Checks the statistics panels of both filter-column editors by pressing the editor's buttons and
 * reading the grids that appear. Figures come from two sources: past draws, written to an archive
 * file, feed the summary, year and frequency grids, and columns put straight into the store feed
 * the system distribution. Both are scored against the numbers highlighted in the editor's kit.
 * The panels replace one another on screen, and a press on a bare part of the window hides them.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../../ui/fake_rule_services.h"
#include "../../../../scripted_message_box.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/filtercolumns/ui/filter_statistics_panels.h"
#include "conditions/editors/quadri/ui/col_and_or.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "../../../../support/temp_home.h"

using namespace kvt;

namespace {

// Counts the requests for the search settings instead of opening a window, so the click returns at
// once and the panels can be checked afterwards.
struct PanelServices : kvt::testing_rules::FakeRuleServices {
  using FakeRuleServices::FakeRuleServices;
  int searches = 0;
  void OpenSearchSettings() override { ++searches; }
};

// services is built from s and s.hooks points to hooks, so the state has to be declared before the
// services that refer to it.
struct PanelsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path home;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  PanelServices services{s};

  PanelsTest() {
    home = folder_.path();
    std::filesystem::create_directories(home / "andor");
    std::filesystem::create_directories(home / "zemo");
    s.home = home;
    s.hooks = &hooks;
    FillStartupSystemTables(s);
    LettereLivello(s.tables);
  }
  // The draw count is set by hand and has to agree with the lines written, as nothing in the
  // fixture loads the archive.
  void Archive(const std::vector<std::string>& lines) {
    std::ofstream out(home / "zemo/archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
    s.archive.ArchiveDrawCount = static_cast<std::int32_t>(lines.size());
  }
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // Row 0 holds the column titles, so a click on its cell is what asks for a sort.
  static void ClickHeader(FlexGrid* g, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, col)).center());
  }
  // A press on a bare spot of `surface`, on none of its controls.
  static void ClickBare(QWidget* surface) {
    // Tries points four pixels apart until one has no child widget under it. A press on a control
    // would go to that control and not to the surface.
    for (int y = 2; y < surface->height(); y += 4)
      for (int x = 2; x < surface->width(); x += 4)
        if (!surface->childAt(x, y)) {
          QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(x, y));
          return;
        }
    ADD_FAILURE() << "no bare spot";
  }
  // The numbers are flags indexed by the number itself, so the order in the list has no effect and
  // numbers already set stay set.
  static void SetNumbers(FilterColumnKit& kit, std::initializer_list<int> ns) {
    for (int n : ns) kit.Edit().CurrentNumbers[static_cast<std::size_t>(n)] = 1;
  }
};

// Against the highlighted 3, 5, 7, 12 and 41, the repeated draw scores 4 points (3, 7, 12, 41),
// 1-2-3-4-5 scores 2 and 10-20-30-40-50 scores 0. The years 2019, 2020 and 2021 hold two, two and
// one of the draws.
const std::vector<std::string> kDraws = {
    "03-07-12-30-41    01-01-2019", "01-02-03-04-05    02-01-2019", "03-07-12-30-41    01-01-2020",
    "10-20-30-40-50    02-01-2020", "03-07-12-30-41    01-01-2021",
};

}  // namespace

TEST_F(PanelsTest, AndEditorHighlightedColumnSummaryYearsAndSorting) {
  Archive(kDraws);
  ColonneFiltro w(s, services);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  FilterStatisticsPanels& p = w.Panels();
  SetNumbers(w.Kit(), {3, 5, 7, 12, 41});
  EXPECT_FALSE(w.Cancella(3)->isVisible());

  Click(w.Cancella(2));  // " Analisi statistica ": the summary
  EXPECT_TRUE(p.HighlightedFrame()->isVisible());
  EXPECT_TRUE(w.Cancella(3)->isVisible());
  EXPECT_TRUE(p.MSFLStatistiche()->isVisible());
  EXPECT_FALSE(p.MSFlexGrid2()->isVisible());
  EXPECT_EQ(w.Label1()->text(), "Punti:");
  FlexGrid* g = p.MSFLStatistiche();
  EXPECT_EQ(g->TextMatrix(0, 0), "Valore");
  EXPECT_EQ(g->TextMatrix(5, 0), "4 =");
  EXPECT_EQ(g->TextMatrix(5, 1), " 3");     // 3-7-12-30-41 scores 4 points, three times
  // The average interval is the number of draws divided by the hits: 5 / 3 = 1,67, written with a
  // decimal comma.
  EXPECT_EQ(g->TextMatrix(5, 2), "1,67");
  EXPECT_EQ(g->TextMatrix(5, 3), " 0");
  EXPECT_EQ(g->TextMatrix(1, 1), " 1");     // 10-20-30-40-50: 0 points, one draw ago
  EXPECT_EQ(g->TextMatrix(1, 3), " 1");
  // Five points never came up, so the delay is the whole archive, 5 draws.
  EXPECT_EQ(g->TextMatrix(6, 3), " 5");     // never: N

  // Consecutives from the presence grid's row 1.
  w.Kit().MSFColFilRis()->SetRow(1);
  Click(w.Cancella(9));  // by year
  EXPECT_EQ(w.Label1()->text(), "Consecutivi:");
  EXPECT_FALSE(p.MSFLStatistiche()->isVisible());
  FlexGrid* y = p.MSFlexGrid2();
  EXPECT_TRUE(y->isVisible());
  ASSERT_EQ(y->Rows(), 5);  // header, 2019, 2020, 2021, "Media"
  EXPECT_EQ(y->TextMatrix(0, 4), " 3");
  EXPECT_EQ(y->TextMatrix(1, 0), "2019");
  // Consecutive means adjacent in the highlighted list, not in value. The draw hits 3, 7, 12 and
  // 41 but misses 5, which cuts off the 3 and leaves the run 7-12-41, three long. Value 3 stands
  // in column 4.
  EXPECT_EQ(y->TextMatrix(1, 4), "1");  // 3-7-12-30-41: three consecutives
  EXPECT_EQ(y->TextMatrix(1, 3), "1");  // 1-2-3-4-5: 3 and 5 follow each other
  EXPECT_EQ(y->TextMatrix(4, 0), "Media");
  // One such draw in each of the three years gives 3 / 3 = 1,00.
  EXPECT_EQ(y->TextMatrix(4, 4), "1,00");
  EXPECT_EQ(g->TextMatrix(4, 1), " 3");

  // Sorting: the toggles are shared between the frequency and year grids.
  Click(w.Cancella(8));
  EXPECT_FALSE(w.Cancella(3)->isVisible());
  EXPECT_FALSE(p.HighlightedFrame()->isVisible());
  FlexGrid* f = p.MSFrequenza();
  EXPECT_TRUE(p.FramFrequenza()->isVisible());
  // Before sorting, the row is the number itself: 3 came out in four of the five draws, the last
  // one included, hence delay 0.
  EXPECT_EQ(f->TextMatrix(3, 1), " 4");
  EXPECT_EQ(f->TextMatrix(3, 3), " 0");
  ClickHeader(f, 1);  // "Usciti" descending
  // 3 and 30 both came out four times, so only the count in the first row is checked and not which
  // number leads.
  EXPECT_EQ(f->TextMatrix(1, 1), " 4");
  Click(w.Cancella(9));
  ClickHeader(y, 1);  // column 1 was toggled already: ascending
  ASSERT_EQ(y->Rows(), 5);
  // The sort covers the year rows only; the averages must stay at the bottom in either direction.
  EXPECT_EQ(y->TextMatrix(4, 0), "Media");
  EXPECT_EQ(y->Row(), 4);
  EXPECT_LE(y->TextMatrix(1, 1).toInt(), y->TextMatrix(3, 1).toInt());
  ClickHeader(y, 4);  // descending
  EXPECT_EQ(y->TextMatrix(4, 0), "Media");

  // A press on the window's own surface hides the panels and the label.
  ClickBare(w.findChild<QWidget*>("FramCol"));
  EXPECT_FALSE(p.AnyShown());
  EXPECT_FALSE(w.Label1()->isVisible());

  // The search settings, then the statistics again.
  Click(w.Cancella(2));
  Click(w.Cancella(3));
  EXPECT_EQ(services.searches, 1);
  EXPECT_TRUE(p.HighlightedFrame()->isVisible());
}

TEST_F(PanelsTest, AndEditorSystemDistributionWarnsCountsAndStopsAtTheLimit) {
  s.columns.ColumnsStore.Allocate(4);
  // With 1, 2, 3 and 20 highlighted, the first two columns score 3 points and the third scores 1.
  // That gives the expected counts of 1 at value 1 and 2 at value 3.
  s.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  s.columns.ColumnsStore.SetColumn(2, 1, 2, 3, 4, 6);
  s.columns.ColumnsStore.SetColumn(3, 10, 20, 30, 40, 50);
  s.columns.StoredColumnCount = 3;
  ColonneFiltro w(s, services);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  FilterStatisticsPanels& p = w.Panels();
  SetNumbers(w.Kit(), {1, 2, 3, 20});

  Click(w.Cancella(4));  // neither statistics nor live recount with RecalcMode 2
  EXPECT_FALSE(p.DistributionFrame()->isVisible());
  EXPECT_EQ(s.shell.MsgTitle, "Il sistema può essere non Sviluppato:");

  s.system.StatisticsSwitch = 1;
  Click(w.Cancella(4));
  EXPECT_TRUE(p.DistributionFrame()->isVisible());
  EXPECT_EQ(p.DistributionFrame()->title(), "Sistema:");
  FlexGrid* g = p.MSFLStatistiche2();
  EXPECT_EQ(g->TextMatrix(0, 1), "Distribuz.");
  EXPECT_EQ(g->TextMatrix(2, 0), " 1 =");
  const char* expected[] = {" 0", " 1", " 0", " 2", " 0", " 0"};
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(g->TextMatrix(v + 1, 1), expected[v]) << v;

  // An edit refreshes it.
  w.Kit().Edit().CurrentNumbers[4] = 1;
  w.RefreshAfterEdit();
  EXPECT_EQ(g->TextMatrix(5, 1), " 2");

  // Only the count is raised; the store still has room for 4 columns. The limit therefore has to
  // be tested before a column is read, or the run would go past the end of the store.
  s.columns.StoredColumnCount = kDistributionLimit + 1;
  w.RefreshAfterEdit();
  const char* limit[] = {"Troppe", "Colonne", "Max:", "2000000"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(g->TextMatrix(r, 1), limit[r - 1]);
  EXPECT_EQ(g->TextMatrix(5, 1), " 2");  // kept from before
}

TEST_F(PanelsTest, QuadriEditorScoresPointsOnly) {
  Archive(kDraws);
  s.columns.ColumnsStore.Allocate(2);
  s.columns.ColumnsStore.SetColumn(1, 3, 7, 12, 30, 41);
  s.columns.StoredColumnCount = 1;
  // This pair of settings lets the distribution be counted on request, without the statistics
  // switch that the previous test had to turn on.
  s.system.ImmediateRecount = 1;
  s.system.RecalcMode = 2;
  ColAndOr w(s, services);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  FilterStatisticsPanels& p = w.Panels();
  SetNumbers(w.Kit(), {3, 5, 7, 12, 41});
  // Row 1 selects consecutives in the other editor. Here the grids must still show points: 4
  // points in one stored column and in three draws.
  w.Kit().MSFColFilRis()->SetRow(1);  // no consecutives here

  Click(w.Cancella(5));
  EXPECT_TRUE(p.DistributionFrame()->isVisible());
  EXPECT_EQ(p.DistributionFrame()->objectName(), "Frame3");
  EXPECT_EQ(p.MSFLStatistiche2()->TextMatrix(5, 1), " 1");  // 4 points

  Click(w.Cancella(2));
  EXPECT_EQ(p.HighlightedFrame()->objectName(), "Framm");
  EXPECT_TRUE(p.MSFLStatistiche()->isVisible());
  EXPECT_EQ(p.MSFLStatistiche()->TextMatrix(5, 1), " 3");

  Click(w.Cancella(8));
  EXPECT_FALSE(p.HighlightedFrame()->isVisible());
  EXPECT_TRUE(p.FramFrequenza()->isVisible());
  ClickBare(&w);
  EXPECT_FALSE(p.AnyShown());
}
