#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include "../support/text_recorder.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

using namespace kvt;

namespace {

class FlexGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(400, 300);
    grid.SetRows(56);
    grid.SetCols(6);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  QPoint CellCentre(int row, int col) { return grid.visualRect(grid.model()->index(row, col)).center(); }

  FlexGrid grid;
};

}  // namespace

TEST_F(FlexGridTest, TextAndFormatRoundTripThroughTheCurrentCell) {
  EXPECT_EQ(grid.Rows(), 56);
  EXPECT_EQ(grid.Cols(), 6);
  grid.SetTextMatrix(0, 1, "Numero");
  grid.SetTextMatrix(12, 3, " 12 ");
  EXPECT_EQ(grid.TextMatrix(0, 1), "Numero");
  EXPECT_EQ(grid.TextMatrix(12, 3), " 12 ");
  EXPECT_EQ(grid.TextMatrix(5, 5), "");
  EXPECT_EQ(grid.TextMatrix(99, 99), "");  // outside: nothing, no crash
  grid.SetTextMatrix(99, 0, "x");

  grid.SetRow(12);
  grid.SetCol(3);
  EXPECT_EQ(grid.Text(), " 12 ");
  grid.SetCellBackColor(RgbLong(255, 192, 192));
  grid.SetCellForeColor(RgbLong(0, 0, 255));
  grid.SetCellFontBold(true);
  EXPECT_EQ(grid.CellBackColor(), RgbLong(255, 192, 192));
  EXPECT_EQ(grid.CellForeColor(), RgbLong(0, 0, 255));
  EXPECT_TRUE(grid.CellFontBold());
  const QModelIndex idx = grid.model()->index(12, 3);
  EXPECT_EQ(idx.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 192, 192));
  EXPECT_EQ(idx.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));

  // Another cell keeps its own format.
  grid.SetRow(13);
  EXPECT_EQ(grid.CellBackColor(), 0);
  EXPECT_FALSE(grid.CellFontBold());

  // 0 gives the cell back the grid's colour, not black.
  grid.SetRow(12);
  grid.SetCellBackColor(0);
  grid.SetCellFontBold(false);
  EXPECT_FALSE(idx.data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(grid.CellFontBold());
  EXPECT_EQ(grid.Text(), " 12 ");
}

TEST_F(FlexGridTest, SizesAreInTwips) {
  grid.SetColWidth(2, 1215);
  EXPECT_EQ(grid.columnWidth(2), TwipsToPixelsX(1215));
  EXPECT_EQ(grid.ColWidth(2), PixelsToTwipsX(TwipsToPixelsX(1215)));
  grid.SetRowHeight(4, 375);
  EXPECT_EQ(grid.rowHeight(4), TwipsToPixelsY(375));
  EXPECT_EQ(grid.RowHeight(4), PixelsToTwipsY(TwipsToPixelsY(375)));
  grid.SetColWidth(0, 0);  // a hidden column
  EXPECT_EQ(grid.columnWidth(0), 0);
}

TEST_F(FlexGridTest, ClearEmptiesCellsButKeepsTheShape) {
  grid.SetTextMatrix(3, 3, "x");
  grid.SetRow(3);
  grid.SetCol(3);
  grid.SetCellBackColor(RgbLong(1, 2, 3));
  grid.SetColWidth(3, 600);
  grid.Clear();
  EXPECT_EQ(grid.TextMatrix(3, 3), "");
  EXPECT_EQ(grid.CellBackColor(), 0);
  EXPECT_EQ(grid.Rows(), 56);
  EXPECT_EQ(grid.Cols(), 6);
  EXPECT_EQ(grid.columnWidth(3), TwipsToPixelsX(600));
  grid.SetRows(3);
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_LT(grid.Row(), 3);
}

TEST_F(FlexGridTest, SelectionNeverTakesFixedCells) {
  grid.SetRow(2);
  grid.SetCol(2);
  grid.SetRowSel(4);
  grid.SetColSel(3);
  QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
  ASSERT_EQ(ranges.size(), 1);
  EXPECT_EQ(ranges[0].topRow(), 2);
  EXPECT_EQ(ranges[0].bottomRow(), 4);
  EXPECT_EQ(ranges[0].leftColumn(), 2);
  EXPECT_EQ(ranges[0].rightColumn(), 3);
  // Setting the current cell drops the old selection.
  grid.SetRow(5);
  EXPECT_EQ(grid.RowSel(), 5);
  EXPECT_EQ(grid.selectedRanges().front().rowCount(), 1);
  // A selection reaching into the fixed row stops at the first free row.
  grid.SetRow(3);
  grid.SetRowSel(0);
  EXPECT_EQ(grid.selectedRanges().front().topRow(), 1);
  // The arrow keys stop at the fixed row and column.
  grid.SetRow(1);
  grid.SetCol(1);
  QTest::keyClick(&grid, Qt::Key_Up);
  QTest::keyClick(&grid, Qt::Key_Left);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 2);
}

TEST_F(FlexGridTest, MouseAndKeysRaiseTheGridsEvents) {
  QSignalSpy clicks(&grid, &FlexGrid::Click);
  QSignalSpy doubles(&grid, &FlexGrid::DblClick);
  QSignalSpy keys(&grid, &FlexGrid::KeyPress);
  QSignalSpy moves(&grid, &FlexGrid::RowColChange);

  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.MouseRow(), 3);
  EXPECT_EQ(grid.MouseCol(), 2);
  EXPECT_GE(moves.count(), 1);

  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(4, 2));
  EXPECT_EQ(doubles.count(), 1);

  QTest::keyClick(&grid, Qt::Key_A);
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_5);
  ASSERT_EQ(keys.count(), 3);
  EXPECT_EQ(keys[0][0].toInt(), 'a');
  EXPECT_EQ(keys[1][0].toInt(), 13);
  EXPECT_EQ(keys[2][0].toInt(), '5');
}

TEST_F(FlexGridTest, FixedRowsStayInPlaceAndReportClicks) {
  for (int r = 0; r < grid.Rows(); ++r) grid.SetTextMatrix(r, 0, QString::number(r));
  grid.SetTopRow(30);
  EXPECT_EQ(grid.TopRow(), 30);
  // The fixed row is drawn over the scrolled rows, where the user clicks it.
  auto* over = grid.childAt(CellCentre(0, 2).x() + grid.viewport()->x(), grid.viewport()->y() + 2);
  ASSERT_NE(over, nullptr);
  EXPECT_NE(over, grid.viewport());
  QSignalSpy clicks(&grid, &FlexGrid::Click);
  const int rowBefore = grid.Row();
  QTest::mouseClick(over, Qt::LeftButton, {}, over->mapFrom(&grid, QPoint(grid.viewport()->x() + CellCentre(0, 2).x(), grid.viewport()->y() + 2)));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(grid.MouseRow(), 0);
  EXPECT_EQ(grid.MouseCol(), 2);
  EXPECT_EQ(grid.Row(), rowBefore);  // a fixed cell never becomes current

  // Moving the current cell up scrolls it clear of the fixed row.
  grid.SetRow(31);
  QTest::keyClick(&grid, Qt::Key_Up);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Row(), 29);
  EXPECT_GE(grid.visualRect(grid.model()->index(29, 1)).top(), grid.rowHeight(0));
}

TEST_F(FlexGridTest, WordWrapReachesTheFixedRowsDrawnOverTheCells) {
  // The fixed rows are views of their own laid over the grid: a header that
  // breaks onto two lines must break there too, not only in the cells below.
  grid.SetRowHeight(0, 450);
  grid.SetWordWrap(true);
  const auto views = grid.findChildren<QTableView*>();
  ASSERT_EQ(views.size(), 3);  // top rows, left columns, their corner
  EXPECT_TRUE(grid.wordWrap());
  for (const QTableView* v : views) EXPECT_TRUE(v->wordWrap());
  grid.SetWordWrap(false);
  for (const QTableView* v : grid.findChildren<QTableView*>()) EXPECT_FALSE(v->wordWrap());
}

TEST_F(FlexGridTest, RedrawOffHoldsPaintingUntilBackOn) {
  grid.SetRedraw(false);
  EXPECT_FALSE(grid.Redraw());
  EXPECT_FALSE(grid.updatesEnabled());
  for (int r = 1; r < grid.Rows(); ++r) grid.SetTextMatrix(r, 1, QString::number(r));
  grid.SetRedraw(true);
  EXPECT_TRUE(grid.updatesEnabled());
  EXPECT_EQ(grid.TextMatrix(55, 1), "55");
}

TEST_F(FlexGridTest, RowsAreAddedRemovedAndSortedAsWholes) {
  grid.SetRows(1);
  grid.AddItem("\t10\tdieci");
  grid.AddItem("\t9\tnove");
  grid.AddItem("\t100\tcento");
  grid.AddItem("\t9\tNove bis");
  ASSERT_EQ(grid.Rows(), 5);
  grid.SetRow(2);
  grid.SetCol(2);
  grid.SetCellBackColor(RgbLong(0, 255, 0));  // the format travels with its row

  // As the windows do it: current cell first, then the far corner.
  grid.SetRow(1);
  grid.SetCol(1);
  grid.SetRowSel(4);
  grid.Sort(3);  // numeric ascending
  const QStringList numeric = {"9", "9", "10", "100"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(grid.TextMatrix(r, 1), numeric[r - 1]);
  EXPECT_EQ(grid.TextMatrix(1, 2), "nove");  // equal keys keep their order
  EXPECT_EQ(grid.TextMatrix(2, 2), "Nove bis");
  EXPECT_EQ(grid.model()->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));

  grid.SetRow(1);
  grid.SetCol(1);
  grid.SetRowSel(4);
  grid.Sort(8);  // text descending: "9" > "100" > "10"
  EXPECT_EQ(grid.TextMatrix(1, 1), "9");
  EXPECT_EQ(grid.TextMatrix(3, 1), "100");
  EXPECT_EQ(grid.TextMatrix(4, 1), "10");
  EXPECT_EQ(grid.TextMatrix(0, 1), "");  // the fixed row never moves

  grid.RemoveItem(1);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.TextMatrix(1, 1), "9");
  EXPECT_EQ(grid.TextMatrix(1, 2), "Nove bis");
}

// Cell text as the grid draws it: within the style's margins where it fits
// (aligned like every grid), over the whole cell where it does not (a
// number of a narrow crossword cell shown whole, clipped, never elided;
// from the cell's left edge when wider than the cell, so that its start
// shows), and broken into lines in a grid that wraps.
TEST_F(FlexGridTest, CellTextKeepsItsMarginsWrapsAndIsNeverElided) {
  grid.SetRowHeight(0, 450);
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  const QFontMetrics fm(grid.font());
  struct Case {
    int col;
    int align;
    const char* text;
    int widthPixels;  // 0: wide enough with its margins
    bool wrap;
    int lines;        // pieces of text drawn for the cell
  };
  const Case cases[] = {
      {1, FlexGrid::AlignLeftCenter, "137", 0, false, 1},
      {2, FlexGrid::AlignRightCenter, "140", 0, false, 1},
      {3, FlexGrid::AlignCenterCenter, "25", fm.horizontalAdvance("25") + 1, false, 1},
      {4, FlexGrid::AlignLeftCenter, "Lungo testo", fm.horizontalAdvance("Lungo") + 2 * margin + 2, false, 1},
      {5, FlexGrid::AlignCenterCenter, "Num. Colonne", fm.horizontalAdvance("Colonne") + 2 * margin + 2, true, 2},
      // Wider than its cell: centred, it would lose its start.
      {4, FlexGrid::AlignCenterCenter, "Ridotto Gar. di 1", fm.horizontalAdvance("Ridotto Gar."), false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    grid.SetWordWrap(c.wrap);
    const int width = c.widthPixels ? c.widthPixels : fm.horizontalAdvance(c.text) + 4 * margin;
    grid.setColumnWidth(c.col, width);
    grid.SetColAlignment(c.col, c.align);
    const int row = c.wrap ? 0 : 1;
    grid.SetTextMatrix(row, c.col, c.text);
    grid.scrollTo(grid.model()->index(row, c.col));
    QApplication::processEvents();
    kvt::testing::TextRecorder drawn(grid.size());
    grid.render(&drawn);
    const QRect cell = grid.visualRect(grid.model()->index(row, c.col)).translated(grid.viewport()->pos());
    // The cell's pieces (a fixed row is drawn again by the view kept over it).
    std::vector<kvt::testing::TextRecorder::Piece> mine;
    for (const auto& p : drawn.pieces)
      if (cell.contains(p.at.toPoint() + QPoint(1, -2)) && !p.text.trimmed().isEmpty() &&
          std::none_of(mine.begin(), mine.end(), [&](const auto& m) { return m.text == p.text && m.at == p.at; }))
        mine.push_back(p);
    ASSERT_EQ(static_cast<int>(mine.size()), c.lines);
    QString whole;
    for (const auto& p : mine) whole += (whole.isEmpty() ? "" : " ") + p.text.trimmed();
    EXPECT_EQ(whole, c.text);  // never "…"
    if (c.widthPixels == 0) {
      EXPECT_GE(mine[0].at.x(), cell.left() + margin);
      EXPECT_LE(mine[0].at.x() + mine[0].width, cell.right() + 1 - margin);
    }
    if (c.lines > 1) {
      EXPECT_GT(mine[1].at.y(), mine[0].at.y());
    }
    EXPECT_GE(mine[0].at.x(), cell.left());  // its start in sight
    grid.SetTextMatrix(row, c.col, "");
  }
}
