// The exports of a value-table editor's statistics grid (eight columns:
// "Distr.Sistema", "Val.", "Usciti", "Frequenza", "Ritardo", "Rit.Max",
// "Ciclo", "%"; row 0 the titles, then one row per value): a fixed-width
// text file, a printed table through the page-recording print device, and
// an .xlsx workbook. They read the grid's texts as they stand and compute
// nothing. Every editor with such a grid passes its rows here, however many
// (the sums 266, the boxes and distances 55); the window part is
// ui/statistics_export_window.h.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/xlsx_table.h"

namespace kvt {

class EasyPrint;

using StatisticsGridRow = std::array<std::string, 8>;
using StatisticsGridTexts = std::vector<StatisticsGridRow>;  // [0] the titles

// major.minor.revision of this build.
std::string ProgramVersionText();

// A text cut to `width` characters or padded with blanks to it.
std::string FixedField(const std::string& text, std::size_t width);

// The text file: "KVT-Marvendo  Versione: <version>" and two empty lines
// (unless left out), then one 111-character line per grid row, row 0 first.
// Lines end with CR LF; UTF-8 (the writer converts).
std::string StatisticsText(const StatisticsGridTexts& grid, bool versionLine = true);
// What stands before the grid rows: the version line and two empty lines,
// only the two empty lines, or nothing.
enum class StatisticsTextHead { VersionLine, EmptyLines, None };
std::string StatisticsText(const StatisticsGridTexts& grid, StatisticsTextHead head);

// A printed row of grid row cells (columns 0..7 in fields of 10, the last
// stripped, framed by bars).
std::string PrintedStatisticsRow(const StatisticsGridRow& cells);

// Records the printed table on `doc` (A4 portrait, bold Courier New 9; 90
// rows a page; grid row 0 is not printed, fixed title lines stand for it).
// The caller ends the document (EndDoc shows the preview).
void PrintStatisticsTable(EasyPrint& doc, const StatisticsGridTexts& grid, bool versionLine = true);

// A failed export: the error number and its description, as shown to the user.
struct ExportError {
  int number = 0;
  std::string description;
  std::string Text() const { return std::to_string(number) + "- " + description; }
};

// Any grid export's text file: `text` (UTF-8) written to `path` in
// Windows-1252, replacing an older file only once the new one is whole.
bool ExportTextFile(const std::filesystem::path& path, const std::string& text, ExportError& error);
// Any grid export's workbook.
bool ExportXlsxTable(const std::filesystem::path& path, const XlsxTable& table, ExportError& error);

// Writes the text file to `path` (Windows-1252), replacing an older file
// only once the new one is whole.
bool ExportStatisticsText(const std::filesystem::path& path, const StatisticsGridTexts& grid, ExportError& error,
                          bool versionLine = true);
bool ExportStatisticsText(const std::filesystem::path& path, const StatisticsGridTexts& grid, ExportError& error,
                          StatisticsTextHead head);
// Writes the workbook: rows 1.. the grid's rows, title row filled cyan,
// columns B.. 12 wide, body rows 12 high, font "MS Sans Serif" (8 below the
// titles), every cell centred.
XlsxTable StatisticsXlsxTable(const StatisticsGridTexts& grid);
bool ExportStatisticsXlsx(const std::filesystem::path& path, const StatisticsGridTexts& grid, ExportError& error);

}  // namespace kvt
