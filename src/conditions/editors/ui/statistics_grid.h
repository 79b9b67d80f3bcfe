// What the editors with an eight-column statistics grid ("Distr.Sistema",
// "Val.", "Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo", "%")
// share: the sort of its value rows, the writing of one value's statistics,
// and the picture buttons of their panels.
#pragma once

#include <QStyle>

class QPushButton;
class QWidget;

namespace kvt {

class FlexGrid;
struct ValueStat;

// Sorts rows 1.. of the grid on column `col` with a sort code (3 numeric
// ascending, 4 numeric descending).
void SortStatisticsGrid(FlexGrid& grid, int col, int code);

// Columns 2 to 7 of `row` (or from `firstCol` on): count, frequency, delay
// and longest gap with their leading blank, the coloured cycle and, when the
// grid has that column, the share; decimals with the comma.
void WriteValueStatistics(FlexGrid& grid, int row, const ValueStat& v, int firstCol = 2);

// A button showing a standard picture, 480 x 420 twips at (x, y), with its
// tooltip.
QPushButton* PictureButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name, const char* tip, int x,
                           int y);

}  // namespace kvt
