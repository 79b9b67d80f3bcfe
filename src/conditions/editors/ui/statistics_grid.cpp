/*
 * Sorts the value rows of a statistics grid, writes one value's figures across its row and builds
 * picture buttons, keeping no state of its own.
 */
#include "conditions/editors/ui/statistics_grid.h"

#include <QPushButton>

#include "archive/value_statistics.h"
#include "core/numeric.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

void SortStatisticsGrid(FlexGrid& grid, int col, int code) {
  // The selection is both the block to sort and its key: with 21 rows it runs from row 1 to 20 of
  // one column, leaving heading row 0 in place.
  grid.SetRow(1);
  grid.SetCol(col);
  grid.SetRowSel(grid.Rows() - 1);
  grid.SetColSel(col);
  grid.Sort(code);
  // The sorted block stays current, not selected.
  grid.SetRowSel(1);
}

void WriteValueStatistics(FlexGrid& grid, int row, const ValueStat& v, int firstCol) {
  const int c = firstCol;
  grid.SetTextMatrix(row, c, QString::fromStdString(Str(v.count)));
  grid.SetTextMatrix(row, c + 1, QString::fromStdString(WithDecimalComma(v.frequencyText)));
  grid.SetTextMatrix(row, c + 2, QString::fromStdString(Str(v.delay)));
  grid.SetTextMatrix(row, c + 3, QString::fromStdString(Str(v.longest)));
  grid.SetTextMatrix(row, c + 4, QString::fromStdString(WithDecimalComma(v.cycleText)));
  grid.SetCellForeColorAt(row, c + 4, v.cycleColour == kCycleBlack ? FlexGrid::kBlack : v.cycleColour);
  grid.SetCellFontBoldAt(row, c + 4, v.cycleBold);
  // With firstCol 2 the share belongs in column 7, so a grid of seven columns (0 to 6) goes
  // without it.
  if (grid.Cols() > c + 5) grid.SetTextMatrix(row, c + 5, QString::fromStdString(WithDecimalComma(v.percentText)));
}

QPushButton* PictureButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name, const char* tip, int x,
                           int y) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(tip);
  b->setGeometry(TwipsRect(x, y, 480, 420));
  b->setAutoDefault(false);
  return b;
}

}  // namespace kvt
