// The three outputs of the win distribution grid, through the program's
// grid exports (conditions/editors/statistics_export.h): the text file, the
// workbook and the one-page printed report. They copy the cell texts as
// they stand, row 0 included; a separator row (nothing but blanks in column
// 0) becomes a dashed line.
#pragma once

#include <string>

#include "analysis/win_distribution.h"
#include "core/xlsx_table.h"

namespace kvt {

class EasyPrint;

// Empty line, 47 blanks and "Distribuzione Vincite", a single blank, then
// one 105-character line per grid row (seven fields of 15), a separator as
// 111 hyphens; CR LF line ends.
std::string WinDistributionText(const WinGridTexts& grid);
// Row 1 the header (cyan), then grid rows 1..250, a separator as "--------"
// in all seven cells.
XlsxTable WinDistributionXlsx(const WinGridTexts& grid);
// A grid row of the printed report (105 characters).
std::string PrintedWinDistributionRow(const WinGridRow& row);
// Records the report on `doc` (A4 portrait, monochrome, Courier New 9); the
// caller ends the document. `dateText` as ItalianLongDate gives it.
void PrintWinDistributionReport(EasyPrint& doc, const WinGridTexts& grid, const std::string& systemName,
                                const std::string& dateText);

// "giovedì 17 dicembre  2026": day name, day, month name, two blanks, year.
std::string ItalianLongDate(int year, int month, int day);
// The same for today.
std::string TodayItalianLongDate();

}  // namespace kvt
