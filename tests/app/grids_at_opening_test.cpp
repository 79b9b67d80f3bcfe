// Grids as a window opens on them, opened by name as the menus do: each
// shows its first scrollable row and column, whatever cell its window makes
// current while it loads, and a board of numbers to pick shows every cell
// whole inside its frame, with no scroll bar over it. A window's controls lie
// inside it.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/serovanta.h"
#include "conditions/editors/filtercolumns/ui/filter_import_choosers.h"
#include "fresh_program.h"
#include "platform/flex_grid.h"

namespace kvt::testing {
namespace {

struct OpeningGrid {
  const char* window;
  const char* grid;
  bool board;  // a board of numbers: every cell whole, nothing to scroll
};

// What is out of sight in `grid` as it stands: "" when nothing that should
// show is hidden.
std::string HiddenPart(FlexGrid* grid, bool board) {
  std::string hidden;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
  if (grid->verticalScrollBar()->value() != grid->verticalScrollBar()->minimum())
    hidden += " scrolled down to row " + std::to_string(grid->TopRow()) + ";";
  if (grid->horizontalScrollBar()->value() != grid->horizontalScrollBar()->minimum())
    hidden += " scrolled sideways by " + std::to_string(grid->horizontalScrollBar()->value()) + " pixels;";
  const QRect view = grid->viewport()->rect();
  auto outOfSight = [&](int row, int col) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    return !view.contains(cell);
  };
  if (board) {
    if (grid->verticalScrollBar()->isVisible() || grid->horizontalScrollBar()->isVisible())
      hidden += " a scroll bar over the cells;";
    for (int r = 0; r < grid->Rows(); ++r)
      for (int c = 0; c < grid->Cols(); ++c)
        if (outOfSight(r, c))
          hidden += " cell " + std::to_string(r) + "," + std::to_string(c) + " \"" +
                    grid->TextMatrix(r, c).toStdString() + "\" cut;";
  } else if (grid->Rows() > grid->FixedRows() && grid->Cols() > grid->FixedCols()) {
    // The first scrollable cell starts where the fixed rows and columns end.
    const QRect first = grid->visualRect(grid->model()->index(grid->FixedRows(), grid->FixedCols()));
    int fixedH = 0, fixedW = 0;
    for (int r = 0; r < grid->FixedRows(); ++r) fixedH += grid->rowHeight(r);
    for (int c = 0; c < grid->FixedCols(); ++c) fixedW += grid->columnWidth(c);
    if (first.top() != fixedH || first.left() != fixedW)
      hidden += " first cell at " + std::to_string(first.left()) + "," + std::to_string(first.top()) + ";";
  }
  return hidden;
}

TEST(GridsAtOpening, EachShowsItsFirstRowAndColumnAndABoardShowsEveryCell) {
  const OpeningGrid grids[] = {
      {"DebuGG", "MSFSpoglio", true},        {"StatAnalisi2", "MSFQuadrante", true},
      {"Ridotti", "MSFCV", true},            {"LinksPunti", "MSFLink1", false},
      {"LinksPunti", "MSFLink2", false},     {"Links", "MSFLink1", false},
      {"Links", "MSFLink2", false},
  };
  FreshProgram p;
  Serovanta& main = *p.main;
  for (const OpeningGrid& g : grids) {
    SCOPED_TRACE(std::string(g.window) + "/" + g.grid);
    bool seen = false;
    auto check = [&](QWidget* window) {
      auto* grid = window->findChild<FlexGrid*>(g.grid);
      if (!grid || !grid->isVisible()) return;
      seen = true;
      EXPECT_EQ(HiddenPart(grid, g.board), "");
    };
    ForEachModalWindow([&] { ASSERT_TRUE(main.OpenWindow(g.window)); }, check);
    // A window of its own beside the main window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != g.window || !top->isVisible()) continue;
      check(top);
      top->close();
    }
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
      if (sub->widget()->objectName() != g.window) continue;
      check(sub->widget());
      // A board's cells follow its frame as the window is made taller.
      if (g.board) {
        sub->resize(sub->width(), sub->height() + 120);
        check(sub->widget());
      }
      sub->close();
    }
    EXPECT_TRUE(seen);
  }
}

// The win analyses fill their grids by a count that starts as they open:
// once it has ended, each grid shows its first rows ("Uno", "Due" of the win
// distribution), not the last row the count wrote. Over a reduced system of
// ten numbers, whose blocks run past the grid's height.
TEST(GridsAtOpening, TheWinAnalysesShowTheirFirstRowsOnceTheirCountEnds) {
  FreshProgram p;
  ColumnsState& c = p.state.columns;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  Long kept = 0, seen = 0;
  for (int a = 1; a <= 6; ++a)
    for (int b = a + 1; b <= 7; ++b)
      for (int d = b + 1; d <= 8; ++d)
        for (int e = d + 1; e <= 9; ++e)
          for (int f = e + 1; f <= 10; ++f)
            if (seen++ % 6 == 0) c.ColumnsStore.SetColumn(++kept, a, b, d, e, f);
  c.StoredColumnCount = c.TotalColumnCount = c.FinalColumnCount = kept;
  for (int n = 1; n <= 55; ++n) p.state.system.Prediction[n] = n <= 10 ? 1 : 0;
  for (const char* window : {"Comfronto2", "Comfronto", "Confrontiamo", "Tortaa"}) {
    SCOPED_TRACE(window);
    int grids = 0;
    ForEachModalWindow([&] { ASSERT_TRUE(p.main->OpenWindow(window)); }, [&](QWidget* w) {
      if (w->objectName() != window) return;
      for (FlexGrid* grid : w->findChildren<FlexGrid*>()) {
        if (!grid->isVisible()) continue;
        ++grids;
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_EQ(HiddenPart(grid, false), "");
      }
      if (std::string(window) == "Comfronto2") {
        auto* grid = w->findChild<FlexGrid*>("MSFlexGrid2");
        ASSERT_NE(grid, nullptr);
        EXPECT_GT(grid->Rows(), 20);  // more rows than the grid shows
        EXPECT_EQ(grid->TopRow(), 1);
        EXPECT_EQ(grid->TextMatrix(1, 0), "Uno");
      }
    });
    if (std::string(window) == "Comfronto2") {
      EXPECT_GT(grids, 0);
    }
  }
}

// Every control of the filter editors' matrix manager, its help included,
// lies inside the window, for each kind it lists.
TEST(GridsAtOpening, TheMatrixManagersControlsLieInsideIt) {
  FreshProgram p;
  for (const char* kind : {".cac", ".car", ".cna"}) {
    SCOPED_TRACE(kind);
    bool seen = false;
    std::string chosen = "none";
    ForEachModalWindow([&] { chosen = ChooseFilterMatrix(p.state, kind, p.main.get()); },
                       [&](QWidget* window) {
                         seen = window->objectName() == "GestioneColFiltro";
                         for (QWidget* w : window->findChildren<QWidget*>()) {
                           if (!w->isVisibleTo(window) || w->isWindow() || w->parentWidget() != window) continue;
                           EXPECT_TRUE(window->rect().contains(w->geometry()))
                               << w->objectName().toStdString() << " at " << w->x() << "," << w->y() << " "
                               << w->width() << "x" << w->height() << " in " << window->width() << "x"
                               << window->height();
                         }
                       });
    EXPECT_TRUE(seen);
    EXPECT_EQ(chosen, "");  // closed without a choice
  }
}

}  // namespace
}  // namespace kvt::testing
