// The three outputs of the statistics windows' grids (the cycle
// frequencies, the 55 numbers, the pairs and the triples): the text file,
// the printed report and the workbook. They read the grid's texts in their
// current order and compute nothing; each window's layout is a table here.
#pragma once

#include <string>
#include <vector>

#include "core/xlsx_table.h"

namespace kvt {

class EasyPrint;

enum class StatReportKind { Cycles, Numbers, Pairs, Triples };

struct StatReportInfo {
  StatReportKind kind = StatReportKind::Numbers;
  int chosenNumber = 0;  // the triples' number
  int cycleLength = 0;   // the cycles' L
  int cycleMode = 0;     // 0 "Caldi", 1 "Freddi"
};

// Row 0 the headers, then the data rows; every cell as shown.
using StatGridTexts = std::vector<std::vector<std::string>>;

// The text file: an empty line, the title lines, then every grid row from
// the headers on, fields side by side; CR LF line ends.
std::string StatisticsReportText(const StatGridTexts& grid, const StatReportInfo& info);
// Records the report on `doc`; the caller ends the document.
void RecordStatisticsReport(EasyPrint& doc, const StatGridTexts& grid, const StatReportInfo& info);
// The workbook: the headers on a cyan row 1, the fixed range of data rows
// from A2 (rows missing from the grid stay empty).
XlsxTable StatisticsReportWorkbook(const StatGridTexts& grid, const StatReportInfo& info);

}  // namespace kvt
