/*
 * Writes a table of texts as a one-sheet workbook, the first row in the title format and the rest
 * in the body's, where texts that show a number become numeric cells. The workbook is built at a
 * temporary path beside the target and installed only once it has closed without error, so a
 * failure before that leaves the target untouched.
 */
#include "core/xlsx_table.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>

#include "core/safe_file.h"

namespace kvt {

namespace {

// A cell text that shows a number ("  241", "10.48", "-3", "12.3", "100."):
// its value and the decimals it shows. A text with a leading zero before
// further digits ("05"), unless the table pads its numbers so, or anything
// else around the number stays a text.
struct ShownNumber {
  double value = 0;
  int decimals = 0;
};
// "  -3,50 " is trimmed to "-3,50", its comma becomes a point, and the result is -3.5 with 2
// decimals. A lone "-" has no digits and stays a text.
std::optional<ShownNumber> NumberShownBy(const std::string& text, bool zeroPadded) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return std::nullopt;
  const std::size_t e = text.find_last_not_of(' ') + 1;
  std::string t = text.substr(b, e - b);
  std::size_t i = t[0] == '-' ? 1 : 0;
  const std::size_t intStart = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  const std::size_t intDigits = i - intStart;
  // A double keeps 15 significant decimal digits; a longer code turned into a number could change
  // its last ones. A single "0" passes, so "0.5" is a number.
  if (intDigits == 0 || (intDigits > 1 && t[intStart] == '0' && !zeroPadded) || intDigits > 15) return std::nullopt;
  int decimals = 0;
  if (i < t.size()) {
    if (t[i] != '.' && t[i] != ',') return std::nullopt;
    t[i] = '.';
    for (++i; i < t.size(); ++i, ++decimals)
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
  }
  return ShownNumber{std::strtod(t.c_str(), nullptr), decimals};
}

}  // namespace

WriteResult WriteXlsxTable(const std::filesystem::path& path, const XlsxTable& table, std::string& error) {
  const std::filesystem::path temp = TemporaryPathBeside(path);
  const std::string tempName = temp.string();
  // An empty temporary path skips the library and takes the same failure exit as a workbook that
  // cannot be created.
  lxw_workbook* book = temp.empty() ? nullptr : workbook_new(tempName.c_str());
  if (book == nullptr) {
    if (!temp.empty()) (void)RemoveTemporary(temp);
    error = "Impossibile creare il file";
    return WriteResult::Failed;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* title = workbook_add_format(book);
  lxw_format* body = workbook_add_format(book);
  for (lxw_format* f : {title, body}) {
    format_set_font_name(f, table.fontName.c_str());
    if (table.centred) format_set_align(f, LXW_ALIGN_CENTER);
  }
  // Only the body gets this size; the title keeps the library's default.
  format_set_font_size(body, table.bodyFontSize);
  // A negative titleFill means no fill.
  if (table.titleFill >= 0) {
    format_set_pattern(title, LXW_PATTERN_SOLID);
    format_set_bg_color(title, static_cast<lxw_color_t>(table.titleFill));
  }
  if (table.columnWidth > 0 && table.widthLastColumn >= table.widthFirstColumn)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(table.widthFirstColumn),
                         static_cast<lxw_col_t>(table.widthLastColumn), table.columnWidth, nullptr);
  // The body's numbers as numbers, each shown with the decimals of its text.
  std::map<int, lxw_format*> numberFormats;
  // Makes one format per count of decimals, at its first use, and shares it between cells: 2 gives
  // "0.00", 0 gives "0". The workbook owns the formats, so these pointers end with workbook_close.
  auto numberFormat = [&](int decimals) {
    lxw_format*& f = numberFormats[decimals];
    if (f == nullptr) {
      f = workbook_add_format(book);
      format_set_font_name(f, table.fontName.c_str());
      format_set_font_size(f, table.bodyFontSize);
      if (table.centred) format_set_align(f, LXW_ALIGN_CENTER);
      const std::string pattern = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
      format_set_num_format(f, pattern.c_str());
    }
    return f;
  };
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    lxw_format* f = r == 0 ? title : body;
    if (r > 0 && table.bodyRowHeight > 0)
      worksheet_set_row(sheet, static_cast<lxw_row_t>(r), table.bodyRowHeight, nullptr);
    const auto& cells = table.rows[r];
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(c);
      // Row 0 is never parsed, so a heading such as "2024" stays a text.
      const std::optional<ShownNumber> number = r > 0 ? NumberShownBy(cells[c], table.zeroPaddedNumbers) : std::nullopt;
      if (number) worksheet_write_number(sheet, row, col, number->value, numberFormat(number->decimals));
      else worksheet_write_string(sheet, row, col, cells[c].c_str(), f);
    }
  }
  // Cleared so that an older error is not taken for the cause of a failed close.
  errno = 0;
  // Closing writes the file and frees the workbook even when it fails; `book`, the sheet and the
  // formats must not be used afterwards.
  const lxw_error status = workbook_close(book);
  if (status != LXW_NO_ERROR) {
    // The cause is worked out while the temporary still exists and before other calls can change
    // errno.
    const WriteResult why = FailedWriteCause(temp, errno);
    error = why == WriteResult::DiskFull ? "Disco pieno" : lxw_strerror(status);
    (void)RemoveTemporary(temp);
    return why;
  }
  // Put on disk and in place (a full disk told as such).
  const WriteResult installed = InstallTemporary(temp, path);
  if (installed == WriteResult::DiskFull) error = "Disco pieno";
  else if (installed != WriteResult::Ok) error = "Impossibile sostituire il file";
  return installed;
}

}  // namespace kvt
