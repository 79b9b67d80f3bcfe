// The workbook that a statistics window's grid is exported to: which rows
// and grid columns go to the sheet and how wide its columns are, one table
// for every window that offers the export.
#pragma once

#include <string_view>
#include <vector>

#include "core/xlsx_table.h"
#include "statistics/statistics_report.h"

namespace kvt {

struct GridExportParameters {
  const char* window;        // the window's routine name
  int dataRows;              // rows 1..N of the grid; -1 every data row
  std::vector<int> columns;  // grid columns, in sheet order from A
  double width;              // sheet columns B to the last
};

// Every window's parameters.
const std::vector<GridExportParameters>& GridExportWindows();
// The window's parameters, or null.
const GridExportParameters* FindGridExport(std::string_view window);

// The sheet: the headers (grid row 0) on a cyan row 1, the data rows from
// A2, "MS Sans Serif", size 8 below the headers, rows 12 points, centred.
// Rows the grid lacks stay empty.
XlsxTable GridExportWorkbook(const StatGridTexts& grid, const GridExportParameters& p);

}  // namespace kvt
