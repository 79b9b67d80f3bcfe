// A table of texts written as an .xlsx workbook (first sheet, from A1; a
// body text that shows a number is written as that number, with as many
// decimals shown as the text has, so that a spreadsheet sums and sorts it), with
// the few formats the program's spreadsheet exports use: one font, a title
// row with its own fill, column widths, a body row height, centred cells.
// The file replaces an older one only once it is whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/safe_file.h"

namespace kvt {

struct XlsxTable {
  std::vector<std::vector<std::string>> rows;  // rows[0] is the title row; UTF-8 texts
  std::string fontName = "MS Sans Serif";      // every cell
  double bodyFontSize = 8;                     // rows after the title; the title keeps the default
  int titleFill = -1;                          // 0xRRGGBB fill of the title row; -1 none
  int widthFirstColumn = 1, widthLastColumn = 0;  // columns (0 = A) given `columnWidth`
  double columnWidth = 0;
  double bodyRowHeight = 0;                    // 0: the default
  bool centred = true;
  // Body texts that pad a number with leading zeros ("08.571", "00.000")
  // are that number too; otherwise such a text ("05") stays a text.
  bool zeroPaddedNumbers = false;
};

// Writes `table` to `path`. On failure the old file stays and `error` says
// what went wrong (Italian); a full disk is told as such.
WriteResult WriteXlsxTable(const std::filesystem::path& path, const XlsxTable& table, std::string& error);

}  // namespace kvt
