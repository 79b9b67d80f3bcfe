#include "conditions/editors/ui/statistics_grid.h"

#include <QPushButton>

#include "archive/value_statistics.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

void SortStatisticsGrid(FlexGrid& grid, int col, int code) {
  grid.SetRow(1);
  grid.SetCol(col);
  grid.SetRowSel(grid.Rows() - 1);
  grid.SetColSel(col);
  grid.Sort(code);
  // The sorted block stays current, not selected.
  grid.SetRowSel(1);
}

void WriteValueStatistics(FlexGrid& grid, int row, const ValueStat& v) {
  grid.SetTextMatrix(row, 2, QString::fromStdString(Str(v.count)));
  grid.SetTextMatrix(row, 3, QString::fromStdString(v.frequencyText));
  grid.SetTextMatrix(row, 4, QString::fromStdString(Str(v.delay)));
  grid.SetTextMatrix(row, 5, QString::fromStdString(Str(v.longest)));
  grid.SetTextMatrix(row, 6, QString::fromStdString(v.cycleText));
  grid.SetCellForeColorAt(row, 6, v.cycleColour == kCycleBlack ? FlexGrid::kBlack : v.cycleColour);
  grid.SetCellFontBoldAt(row, 6, v.cycleBold);
  if (grid.Cols() > 7) grid.SetTextMatrix(row, 7, QString::fromStdString(v.percentText));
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
