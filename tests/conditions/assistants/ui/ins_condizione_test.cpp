// The born-tired window driven like a user: the refusal on a system not
// developed as a conditioned one, the listing in the grid with its colours,
// the empty grid without developed columns, the sort buttons, and the
// removal of a value re-developing through the program's controller with
// owner 20 while the close is refused.
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "../../../scripted_message_box.h"
#include "../../engine/watched_engines.h"
#include "conditions/assistants/ui/ins_condizione.h"
#include "conditions/engine/development_statistics.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/state/columns_store.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "../../../support/text_recorder.h"
#include "../../../support/temp_home.h"

using namespace kvt;
using namespace std::chrono_literals;

namespace {

// Engines that leave a developed system behind: a distribution where
// "Unità Differenti" 5 no longer appears once condition 62 excludes it.
class DistributingEngines : public testing_engines::WatchedEngines {
 public:
  void Develop(EngineRun& run) override {
    WatchedEngines::Develop(run);
    EraseDevelopmentStatistics(run.statistics);
    run.statistics.ConditionDistribution(1, 2) = 30;
    if (run.in.conditions.ConditionCellState(62, 5) != 0 || run.in.conditions.ConditionActive[62] == 0)
      run.statistics.ConditionDistribution(40, 5) = 50;
    run.columns.StoredColumnCount = run.columns.TotalColumnCount = 80;
  }
};

struct LiveRecount {
  DistributingEngines engines;
  TaskQueue queue;
  RecountController controller;
  ProgramState& state;
  explicit LiveRecount(ProgramState& s) : controller(s, engines, queue.Poster()), state(s) {
    s.run.Recount = &controller;
  }
  ~LiveRecount() { state.run.Recount = nullptr; }
};

struct InsCondizioneTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  std::filesystem::path home = folder_.path();
  std::unique_ptr<InsCondizione> w;

  InsCondizioneTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
    // 100 draws, all with 2 even numbers and 5 different units.
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (int i = 0; i < 100; ++i) f << "01-02-03-04-05    01-01-2020\r\n";
    s.archive.ArchiveDrawCount = 100;
  }
  ~InsCondizioneTest() override {
    w.reset();
  }
  void Developed() {
    s.columns.StoredColumnCount = s.columns.TotalColumnCount = 80;
    s.system.StatisticsSwitch = 1;
    s.developmentStatistics.ConditionDistribution(1, 2) = 30;   // out in every draw
    s.developmentStatistics.ConditionDistribution(40, 5) = 50;  // the same
    s.developmentStatistics.ConditionDistribution(3, 0) = 4;    // never out
  }
  void Open() {
    w = std::make_unique<InsCondizione>(s, InsCondizioneLinks{});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    Settle();
  }
  void Settle(LiveRecount* live = nullptr) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    do {
      if (live) live->queue.RunPending();
      QTest::qWait(5);
    } while ((w->Busy() || (live && live->controller.Running()) || w->CommVai()->isHidden()) &&
             std::chrono::steady_clock::now() < until);
    ASSERT_FALSE(w->Busy());
  }
  QString Cell(int r, int c) const { return w->MSFLStatistiche()->TextMatrix(r, c); }
};

}  // namespace

TEST_F(InsCondizioneTest, RefusesASystemNotDevelopedAsConditioned) {
  s.system.OrthogonalChoice = 1;
  bool appeared = false;
  QTimer::singleShot(0, [&] {
    if (auto* d = dynamic_cast<InsCondizione*>(QApplication::activeModalWidget())) {
      appeared = true;
      d->reject();
    }
  });
  OpenInsCondizione(s, nullptr);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].style, 113);
  EXPECT_EQ(hooks.shown[0].caption, "Sistema non Sviluppato");
  EXPECT_EQ(hooks.shown[0].lines[0], "Sistema non sviluppato.");
  EXPECT_EQ(hooks.shown[0].lines[3], "Ortogonale, o differenza tra colonne");
  EXPECT_FALSE(appeared);
  QTest::qWait(10);

  // Open for recomputing, it shows without the test.
  s.system.RecomputeRequest = 1;
  QTimer::singleShot(50, [&] {
    if (auto* d = dynamic_cast<InsCondizione*>(QApplication::activeModalWidget())) {
      appeared = true;
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Nati stanchi:     (Seleziona le condizioni da togliere)"));
      d->reject();
    }
  });
  OpenInsCondizione(s, nullptr);
  EXPECT_TRUE(appeared);
  EXPECT_EQ(hooks.shown.size(), 1u);
}

TEST_F(InsCondizioneTest, ListsThePresentValuesWithTheirArchiveFigures) {
  Developed();
  s.system.SystemModified = 1;
  Open();
  FlexGrid* g = w->MSFLStatistiche();
  EXPECT_EQ(Cell(0, 1), "Condizione");
  EXPECT_EQ(Cell(0, 8), "Ciclo Archivio");
  ASSERT_EQ(g->Rows(), 4);
  // Never out: 10 × 4 = 40 goes first; then 5 × 30 / 100 and 5 × 50 / 100.
  EXPECT_EQ(Cell(1, 1), "Dispari");
  EXPECT_EQ(Cell(1, 4), "0");
  EXPECT_EQ(Cell(1, 5), "0,00");
  EXPECT_EQ(Cell(1, 6), " 100");
  EXPECT_EQ(Cell(1, 8), "0,00");
  EXPECT_EQ(Cell(2, 0), "40");
  EXPECT_EQ(Cell(2, 1), QString::fromUtf8("Unità Differenti"));
  EXPECT_EQ(Cell(2, 2), "5");
  EXPECT_EQ(Cell(2, 3), "50");
  EXPECT_EQ(Cell(2, 4), "100");
  EXPECT_EQ(Cell(2, 5), "1,00");
  EXPECT_EQ(Cell(2, 9), " 2");
  EXPECT_EQ(Cell(3, 1), "Pari");
  // The statistics change nothing of the system: its unsaved changes stay
  // marked.
  EXPECT_EQ(s.system.SystemModified, 1);
  EXPECT_TRUE(w->ComAnnulla()->isHidden());
  EXPECT_TRUE(g->isEnabled());
  EXPECT_EQ(g->CellBackColorAt(1, 1), RgbLong(0, 255, 255));
  // What the user sees of the current cell is light cyan, not the
  // selection colour painted over it.
  const QRect lit = g->visualRect(g->model()->index(1, 1));
  EXPECT_EQ(g->viewport()->grab().toImage().pixelColor(lit.right() - 3, lit.center().y()), QColor(0, 255, 255));

  // "<>" over "Num. Colonne Sistema": descending, then ascending; "R" back.
  w->AggElim(3)->click();
  EXPECT_EQ(Cell(1, 3), "50");
  EXPECT_EQ(Cell(3, 3), "4");
  w->AggElim(3)->click();
  EXPECT_EQ(Cell(1, 3), "4");
  w->AggElim(0)->click();
  EXPECT_EQ(Cell(1, 9), " 1");
  EXPECT_EQ(Cell(3, 9), " 3");
  EXPECT_EQ(g->CellBackColorAt(1, 0), RgbLong(0, 255, 255));
  EXPECT_EQ(g->CellBackColorAt(1, 3), 0);
}

// Every heading shows whole in the header row: its words within its
// column, its lines within the row ("Num. Colonne Sistema" breaks into
// three).
TEST_F(InsCondizioneTest, EveryHeadingShowsWhole) {
  Developed();
  s.system.SystemModified = 1;
  Open();
  FlexGrid* g = w->MSFLStatistiche();
  // What the grid draws in each heading cell: every word, none elided, none
  // beyond the cell.
  kvt::testing::TextRecorder drawn(g->size());
  g->render(&drawn);
  for (int c = 0; c < g->Cols(); ++c) {
    const QString heading = Cell(0, c);
    if (heading.isEmpty()) continue;
    SCOPED_TRACE(heading.toStdString());
    const QRect box = g->visualRect(g->model()->index(0, c));
    const QRectF cell(g->viewport()->mapTo(g, box.topLeft()), box.size());
    QStringList words;
    std::set<QString> seen;  // the fixed row is drawn over the grid too
    for (const auto& piece : drawn.pieces) {
      const QPointF middle(piece.at.x() + piece.width / 2, piece.at.y());
      if (piece.text.trimmed().isEmpty() || !cell.contains(middle)) continue;
      const QString where = QString("%1@%2,%3").arg(piece.text).arg(std::lround(piece.at.x())).arg(std::lround(piece.at.y()));
      if (!seen.insert(where).second) continue;
      words << piece.text.simplified().split(' ');
      EXPECT_GE(piece.at.y() - piece.ascent, cell.top() - 1) << piece.text.toStdString();
      EXPECT_LE(piece.at.y() + piece.descent, cell.bottom() + 2) << piece.text.toStdString();
    }
    EXPECT_EQ(words.join(' ').toStdString(), heading.toStdString());
  }
}

TEST_F(InsCondizioneTest, NoDevelopedColumnsEmptiesTheGridAndLeavesNoStop) {
  s.run.StopRequest.store(true);
  s.system.SystemModified = 1;
  Open();
  for (int c = 0; c < 10; ++c) EXPECT_TRUE(Cell(0, c).isEmpty()) << c;
  EXPECT_TRUE(Cell(1, 1).isEmpty());
  EXPECT_FALSE(s.run.StopRequest.load());
  EXPECT_EQ(s.system.SystemModified, 1);  // nothing was computed
  EXPECT_FALSE(w->Command3()->isHidden());

  // Neither narrowed nor widened; never lower than its least height.
  const int width = w->width();
  EXPECT_EQ(width, TwipsToPixelsX(9495));
  w->resize(width / 2, 50);
  EXPECT_EQ(w->width(), width);
  EXPECT_GE(w->height(), TwipsToPixelsY(6660));
  const int gridHeight = w->MSFLStatistiche()->height(), height = w->height();
  w->resize(width * 2, height + 150);
  EXPECT_EQ(w->width(), width);
  EXPECT_EQ(w->height(), height + 150);
  EXPECT_NEAR(w->MSFLStatistiche()->height(), gridHeight + 150, 1);  // the grid takes the height
}

TEST_F(InsCondizioneTest, RemovalRedevelopsWithOwner20AndListsAgain) {
  Developed();
  s.system.StatisticsSwitch = 3;
  LiveRecount live(s);
  Open();
  ASSERT_EQ(Cell(2, 0), "40");
  EXPECT_EQ(live.controller.FinishedRuns(), 0);  // the distribution was current
  FlexGrid* g = w->MSFLStatistiche();
  g->SetRow(2);
  w->RemoveCurrentValue();
  EXPECT_EQ(s.conditions.ConditionCellState(62, 5), 0);
  for (int v = 0; v < 5; ++v) EXPECT_EQ(s.conditions.ConditionCellState(62, v), 1) << v;
  EXPECT_EQ(s.conditions.ConditionActive[62], 1);
  Settle(&live);
  const auto calls = live.engines.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].snapshot->RecountOwner, recount_owner::InsCondizione);
  EXPECT_EQ(calls[0].snapshot->system.StatisticsSwitch, 2);
  EXPECT_EQ(s.system.StatisticsSwitch, 3);
  // Listed again without the removed value.
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(Cell(1, 1), "Pari");
  EXPECT_EQ(g->Row(), 1);  // the remembered row is gone: the last one
  EXPECT_TRUE(w->ComAnnulla()->isHidden());

  // A removal on a condition in play changes only the picked value.
  s.conditions.ConditionActive[1] = 1;
  for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(1, v) = 2;
  g->SetRow(1);
  w->RemoveCurrentValue();
  Settle(&live);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(s.conditions.ConditionCellState(1, v), v == 2 ? 0 : 2) << v;
  EXPECT_EQ(live.engines.Calls().size(), 2u);
}

TEST_F(InsCondizioneTest, CloseIsRefusedWhileTheRedevelopmentRunsAndAnnullaStopsIt) {
  Developed();
  LiveRecount live(s);
  Open();
  live.engines.holdRuns = 1;
  w->MSFLStatistiche()->SetRow(1);
  w->RemoveCurrentValue();
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (live.engines.started == 0 && std::chrono::steady_clock::now() < until) QTest::qWait(2);
  ASSERT_TRUE(live.controller.Running());
  EXPECT_FALSE(w->ComAnnulla()->isHidden());
  EXPECT_FALSE(w->Frame4()->isEnabled());
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  w->ComAnnulla()->click();
  Settle(&live);
  EXPECT_TRUE(Cell(0, 1).isEmpty());  // stopped: the grid is emptied
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->isVisible());
}

TEST_F(InsCondizioneTest, ARowWithoutKindStillRedevelopsAndSearchSettingsRecompute) {
  Developed();
  LiveRecount live(s);
  int searches = 0;
  InsCondizioneLinks links;
  links.openSearchSettings = [&] {
    ++searches;
    s.developmentStatistics.ConditionDistribution(3, 0) = 0;  // as if the archive changed meanwhile
  };
  w = std::make_unique<InsCondizione>(s, std::move(links));
  // The headers stand from the opening, before anything is computed.
  EXPECT_EQ(Cell(0, 3), "Num. Colonne Sistema");
  EXPECT_EQ(Cell(0, 8), "Ciclo Archivio");
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  Settle(&live);
  ASSERT_EQ(w->MSFLStatistiche()->Rows(), 4);
  w->Cancella()->click();
  Settle(&live);
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(w->MSFLStatistiche()->Rows(), 3);
  EXPECT_EQ(live.engines.Calls().size(), 0u);  // the distribution was current
  // The header row has no kind: nothing changes, the system re-develops.
  const auto before = s.conditions.ConditionActive;
  w->MSFLStatistiche()->SetRow(0);
  w->RemoveCurrentValue();
  Settle(&live);
  EXPECT_EQ(live.engines.Calls().size(), 1u);
  EXPECT_EQ(s.conditions.ConditionActive, before);
  EXPECT_EQ(Cell(1, 1), QString::fromUtf8("Unità Differenti"));

  // Space on the grid removes the current row's value, as Enter and a
  // right click do.
  FlexGrid* g = w->MSFLStatistiche();
  g->setFocus();
  g->SetRow(1);
  QTest::keyClick(g, Qt::Key_Space);
  Settle(&live);
  EXPECT_EQ(s.conditions.ConditionActive[62], 1);
  EXPECT_EQ(s.conditions.ConditionCellState(62, 5), 0);
  EXPECT_EQ(live.engines.Calls().size(), 2u);
  g->SetRow(1);
  const QPoint at = g->visualRect(g->model()->index(1, 3)).center();
  QTest::mouseClick(g->viewport(), Qt::RightButton, {}, at);
  Settle(&live);
  EXPECT_EQ(s.conditions.ConditionActive[1], 1);
  EXPECT_EQ(s.conditions.ConditionCellState(1, 2), 0);
  EXPECT_EQ(live.engines.Calls().size(), 3u);
}
