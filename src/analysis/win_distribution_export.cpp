/*
 * Lays out one grid as a text file, a workbook table and a printed page, and spells out the
 * Italian date for the page. The text and workbook outputs ask IsWinSeparatorRow for the dashed
 * rows, while the printed row tests its own cut first field. The print routine formats row by row
 * and records at fixed positions, with no page break.
 */
#include "analysis/win_distribution_export.h"

#include <algorithm>
#include <ctime>

#include "conditions/editors/statistics_export.h"
#include "printing/easy_print.h"

namespace kvt {

namespace {

constexpr std::size_t kTextField = 15;
constexpr std::size_t kPrintField = 6;
constexpr int kWorkbookRows = 250;
constexpr float kPrintRowStep = 2.8f;

// 105 characters, the width of a printed grid row.
const std::string kPrintedRule = "   " + std::string(102, '-');

}  // namespace

std::string WinDistributionText(const WinGridTexts& grid) {
  std::string out = "\r\n" + std::string(47, ' ') + "Distribuzione Vincite\r\n \r\n";
  for (const WinGridRow& row : grid) {
    if (IsWinSeparatorRow(row)) {
      out += std::string(111, '-');
    } else {
      for (const std::string& cell : row) out += FixedField(cell, kTextField);
    }
    out += "\r\n";
  }
  return out;
}

XlsxTable WinDistributionXlsx(const WinGridTexts& grid) {
  XlsxTable t;
  // One more than the body limit, for the header in row 0.
  const std::size_t rows = std::min<std::size_t>(grid.size(), kWorkbookRows + 1);
  for (std::size_t r = 0; r < rows; ++r) {
    // Row 0 is copied as it stands, even if its first cell were blank.
    if (r > 0 && IsWinSeparatorRow(grid[r]))
      t.rows.emplace_back(kWinGridCols, std::string(8, '-'));
    else
      t.rows.emplace_back(grid[r].begin(), grid[r].end());
  }
  // An empty grid still gives a table with its header row.
  if (t.rows.empty()) t.rows.emplace_back(WinDistributionHeader().begin(), WinDistributionHeader().end());
  t.fontName = "MS Sans Serif";
  t.bodyFontSize = 8;
  t.titleFill = 0x00FFFF;  // red 0, green 255, blue 255
  t.widthFirstColumn = 1;  // B..G
  t.widthLastColumn = 6;
  t.columnWidth = 12;
  t.bodyRowHeight = 12;
  t.centred = true;
  t.zeroPaddedNumbers = true;  // the shares "08.571" are numbers
  return t;
}

std::string PrintedWinDistributionRow(const WinGridRow& row) {
  auto f = [&](int c) { return FixedField(row[static_cast<std::size_t>(c)], kPrintField); };
  if (f(0) == std::string(kPrintField, ' ')) {
    std::string line = "   ";
    // Three blanks, 25 groups of four and the last two hyphens make 105 characters, so the line
    // ends level with the framed rows.
    for (int i = 0; i < 25; ++i) line += "--  ";
    return line + "--";
  }
  // The frame takes 8 and 4 characters, the seven fields 42 and the gaps 51, 105 in all. A change
  // to one gap must be matched in the rule and the dashed line.
  return "   |    " + f(0) + std::string(7, ' ') + f(1) + std::string(8, ' ') + f(2) + std::string(9, ' ') + f(3) +
         std::string(9, ' ') + f(4) + std::string(9, ' ') + f(5) + std::string(9, ' ') + f(6) + "   |";
}

void PrintWinDistributionReport(EasyPrint& doc, const WinGridTexts& grid, const std::string& systemName,
                                const std::string& dateText) {
  doc.SetPrintQuality(-4);
  doc.SetColorMode(1);
  doc.SetPaperSize(9);
  doc.SetOrientation(1);
  doc.Anteprima(true);
  doc.SetFontBold(false);
  doc.SetFontName("Courier New");
  doc.SetFontSize(9);
  doc.PrintLeft(15, 8, "Nome Sistema = " + systemName, 0, 0);
  doc.PrintLeft(15, 11, dateText, 0, 0);
  doc.PrintLeft(5, 14, std::string(39, ' ') + "DISTRIBUZIONE  VINCITE" + std::string(44, ' '), 0, 0);
  doc.PrintLeft(5, 17, kPrintedRule, 0, 0);
  // Keeps the closing rule in place for an empty grid: it then lands at 19.8, below the opening
  // one.
  float y = 17;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // Computed from the index and not added up, so rounding does not grow down the page. The first
    // row is at 18.8, the tenth at 44.
    y = 16 + kPrintRowStep * static_cast<float>(i + 1);
    doc.PrintLeft(5, y, PrintedWinDistributionRow(grid[i]), 0, 0);
  }
  doc.PrintLeft(5, y + kPrintRowStep, kPrintedRule, 0, 0);
}

std::string ItalianLongDate(int year, int month, int day) {
  static const char* const kDays[7] = {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};
  static const char* const kMonths[13] = {"",       "gennaio", "febbraio", "marzo",     "aprile",  "maggio",  "giugno",
                                          "luglio", "agosto",  "settembre", "ottobre", "novembre", "dicembre"};
  // Guards both month tables; the day is not checked.
  if (month < 1 || month > 12) return {};
  // Sakamoto's day of the week, 0 = Sunday.
  static const int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so that a leap day falls at the end of the
  // counted year.
  const int y = month < 3 ? year - 1 : year;
  // For 17 December 2026: 2026 + 506 - 20 + 5 + 4 + 17 = 2538, which leaves 4 when divided by 7,
  // giovedì.
  const int weekday = (y + y / 4 - y / 100 + y / 400 + kOffsets[month - 1] + day) % 7;
  return std::string(kDays[weekday]) + " " + std::to_string(day) + " " + kMonths[month] + "  " + std::to_string(year);
}

std::string TodayItalianLongDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0.
  return ItalianLongDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace kvt
