/*
 * Turns a grid of ready-made texts into a fixed-width text, a printed table or a workbook. The
 * text and the workbook are first built in memory, then handed to a general export function that
 * writes them; printing records straight onto the given document. Both kinds of file write pass
 * their result through one helper, which turns a failure into an error number and message for the
 * user, so a caller checks the returned bool and reads the error only on false.
 */
#include "conditions/editors/statistics_export.h"

#include <algorithm>

#include "core/safe_file.h"
#include "core/settings_files.h"
#include "core/text_file.h"
#include "core/xlsx_table.h"
#include "printing/easy_print.h"

namespace kvt {

namespace {

constexpr std::size_t kTextWidths[8] = {16, 15, 15, 15, 15, 15, 10, 10};
constexpr int kRowsPerPage = 90;
constexpr float kRowStep = 2.8f;

const std::string kFirstRule = "   " + std::string(102, '-');
const std::string kFurtherRule = "    " + std::string(101, '-');
constexpr const char* kFirstTitles =
    "  Distr.Sistema   Val     Usciti       Frequenza       Ritardo        Rit.Max       Ciclo      %Uscita ";
constexpr const char* kFurtherTitles =
    "     Distr.Sistema   Val     Usciti       Frequenza       Ritardo        Rit.Max       Ciclo      %Uscita";

// Error numbers as users report them.
constexpr int kDiskFullError = 61;
constexpr int kFileAccessError = 75;

}  // namespace

// Takes what follows the first blank. Without a blank, find gives npos and npos + 1 wraps to 0, so
// the whole text is returned.
std::string ProgramVersionText() {
  const std::string about = AboutVersionText();  // "Versione x.y.z"
  return about.substr(about.find(' ') + 1);
}

// The width counts bytes. A text as long as the field leaves no blank before the next one.
std::string FixedField(const std::string& text, std::size_t width) {
  std::string f = text.substr(0, std::min(text.size(), width));
  f.resize(width, ' ');
  return f;
}

// False maps to None, so the two empty lines go along with the version; EmptyLines is reached only
// through the other overload.
std::string StatisticsText(const StatisticsGridTexts& grid, bool versionLine) {
  return StatisticsText(grid, versionLine ? StatisticsTextHead::VersionLine : StatisticsTextHead::None);
}

std::string StatisticsText(const StatisticsGridTexts& grid, StatisticsTextHead head) {
  std::string out;
  if (head == StatisticsTextHead::VersionLine) out += "KVT-Marvendo  Versione: " + ProgramVersionText() + "\r\n";
  if (head != StatisticsTextHead::None) out += "\r\n\r\n";
  for (const StatisticsGridRow& row : grid) {
    for (std::size_t c = 0; c < 8; ++c) out += FixedField(row[c], kTextWidths[c]);
    out += "\r\n";
  }
  return out;
}

// The last cell is trimmed rather than padded, so the closing bar moves with its length: three
// characters make a line of 105, as wide as kFirstRule.
std::string PrintedStatisticsRow(const StatisticsGridRow& cells) {
  auto f = [&](int c) { return FixedField(cells[static_cast<std::size_t>(c)], 10); };
  return "   |     " + f(0) + "   " + f(1) + f(2) + "   " + f(3) + "    " + f(4) + "     " + f(5) + "   " +
         f(6) + "   " + Trim(f(7)) + " |";
}

void PrintStatisticsTable(EasyPrint& doc, const StatisticsGridTexts& grid, bool versionLine) {
  doc.SetPrintQuality(-4);
  doc.SetColorMode(1);
  doc.SetPaperSize(9);
  doc.SetOrientation(1);
  doc.Anteprima(true);
  doc.SetFontBold(true);
  doc.SetFontName("Courier New");
  doc.SetFontSize(9);
  if (versionLine) doc.PrintLeft(30, 6, "KVT-Marvendo   Versione: " + ProgramVersionText(), 0, 0);
  doc.PrintLeft(5, 11, kFirstRule, 0, 0);
  doc.PrintLeft(10, 14, kFirstTitles, 0, 0);
  double y = 15;
  int onPage = 0;
  for (std::size_t r = 1; r < grid.size(); ++r) {
    y += kRowStep;
    doc.PrintLeft(5, static_cast<float>(y), PrintedStatisticsRow(grid[r]), 0, 0);
    // A grid with 266 value rows fills pages of 90, 90 and 86. The count and y must both start
    // afresh with the page, or its rows would carry on from the height reached on the last one.
    if (++onPage == kRowsPerPage) {
      doc.NewPage();
      onPage = 0;
      y = 13;
      doc.PrintLeft(5, 8, kFurtherRule, 0, 0);
      doc.PrintLeft(5, 11, kFurtherTitles, 0, 0);
    }
  }
  doc.PrintLeft(5, static_cast<float>(y + 4), kFirstRule, 0, 0);
}

namespace {

// An export's write as the user is told it: a full disk by its own number.
bool Exported(WriteResult written, ExportError& error) {
  switch (written) {
    case WriteResult::Ok: return true;
    case WriteResult::DiskFull: error = {kDiskFullError, "Disco pieno"}; return false;
    case WriteResult::Failed: break;
  }
  error = {kFileAccessError, "Errore di accesso al percorso/file"};
  return false;
}

}  // namespace

bool ExportTextFile(const std::filesystem::path& path, const std::string& text, ExportError& error) {
  return Exported(WriteFileReplacing(path, Utf8ToCp1252(text)), error);
}

bool ExportXlsxTable(const std::filesystem::path& path, const XlsxTable& table, ExportError& error) {
  std::string why;
  // The writer's own reason stays in `why`; the user gets only the number and the general message.
  return Exported(WriteXlsxTable(path, table, why), error);
}

bool ExportStatisticsText(const std::filesystem::path& path, const StatisticsGridTexts& grid, ExportError& error,
                          bool versionLine) {
  return ExportStatisticsText(path, grid, error,
                              versionLine ? StatisticsTextHead::VersionLine : StatisticsTextHead::None);
}

bool ExportStatisticsText(const std::filesystem::path& path, const StatisticsGridTexts& grid, ExportError& error,
                          StatisticsTextHead head) {
  return ExportTextFile(path, StatisticsText(grid, head), error);
}

XlsxTable StatisticsXlsxTable(const StatisticsGridTexts& grid) {
  XlsxTable t;
  t.rows.reserve(grid.size());
  for (const StatisticsGridRow& row : grid) t.rows.emplace_back(row.begin(), row.end());
  t.fontName = "MS Sans Serif";
  t.bodyFontSize = 8;
  t.titleFill = 0x00FFFF;  // red 0, green 255, blue 255
  // Columns count from 0, so 1..7 are B..H; the first column is left out of the set width.
  t.widthFirstColumn = 1;
  t.widthLastColumn = 7;
  t.columnWidth = 12;
  t.bodyRowHeight = 12;
  t.centred = true;
  return t;
}

bool ExportStatisticsXlsx(const std::filesystem::path& path, const StatisticsGridTexts& grid, ExportError& error) {
  return ExportXlsxTable(path, StatisticsXlsxTable(grid), error);
}

}  // namespace kvt
