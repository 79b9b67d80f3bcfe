/*
 * Turns a statistics grid's texts into a workbook table, guided by a fixed list of per-window
 * settings. FindGridExport scans the list that GridExportWindows holds and yields the matching
 * entry, which GridExportWorkbook then applies to the grid. The list is a static built on first
 * use, so the pointer stays valid after the call.
 */
#include "statistics/grid_export.h"

namespace kvt {

const std::vector<GridExportParameters>& GridExportWindows() {
  static const std::vector<GridExportParameters> kWindows{
      {"StatisticheS", -1, {0, 2, 3, 4, 5, 6}, 8},
      {"Comfronto2", 1431, {0, 1, 2, 3, 4, 5, 6}, 12},
      {"CondizioneDue", 266, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"Condizioni3", 56, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"CondizioniTre", 56, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"CondBaricentro", 56, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"CondDecUnita", 60, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"CondizAmbo", 1200, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"CondizAmbata", 211, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"Condizioni4", 55, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {"StatAnalisi3", 55, {0, 1, 2, 3, 4}, 22},
      {"StatAnalisi4", 55, {0, 1, 2, 3, 4, 5}, 12},
      {"StatAmbi", 54, {0, 1, 2, 3, 4, 5}, 12},
      {"StataaTerni", 1431, {0, 1, 2, 3, 4, 5}, 12},
  };
  return kWindows;
}

const GridExportParameters* FindGridExport(std::string_view window) {
  for (const GridExportParameters& p : GridExportWindows())
    if (window == p.window) return &p;
  return nullptr;
}

XlsxTable GridExportWorkbook(const StatGridTexts& grid, const GridExportParameters& p) {
  // n leaves the header out: under -1 a grid of 9 rows gives 8. The empty test matters because
  // size() - 1 is unsigned and would wrap to a huge row count.
  const std::size_t n = p.dataRows < 0 ? (grid.empty() ? 0 : grid.size() - 1) : static_cast<std::size_t>(p.dataRows);
  XlsxTable t;
  t.rows.assign(n + 1, std::vector<std::string>(p.columns.size()));
  for (std::size_t r = 0; r <= n && r < grid.size(); ++r)
    for (std::size_t c = 0; c < p.columns.size(); ++c) {
      // Entry c names the source column: with {0, 2, 3, 4, 5, 6}, sheet column B (c = 1) takes
      // grid column 2.
      const std::size_t col = static_cast<std::size_t>(p.columns[c]);
      if (col < grid[r].size()) t.rows[r][c] = grid[r][col];
    }
  t.fontName = "MS Sans Serif";
  t.bodyFontSize = 8;
  t.titleFill = 0x00FFFF;  // red 0, green 255, blue 255
  t.widthFirstColumn = 1;
  t.widthLastColumn = static_cast<int>(p.columns.size()) - 1;
  t.columnWidth = p.width;
  t.bodyRowHeight = 12;
  t.centred = true;
  return t;
}

}  // namespace kvt
