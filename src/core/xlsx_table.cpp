#include "core/xlsx_table.h"

#include <xlsxwriter.h>

#include "core/safe_file.h"

namespace kvt {

bool WriteXlsxTable(const std::filesystem::path& path, const XlsxTable& table, std::string& error) {
  const std::filesystem::path temp = TemporaryPathBeside(path);
  const std::string tempName = temp.string();
  lxw_workbook* book = workbook_new(tempName.c_str());
  if (book == nullptr) {
    error = "Impossibile creare il file";
    return false;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* title = workbook_add_format(book);
  lxw_format* body = workbook_add_format(book);
  for (lxw_format* f : {title, body}) {
    format_set_font_name(f, table.fontName.c_str());
    if (table.centred) format_set_align(f, LXW_ALIGN_CENTER);
  }
  format_set_font_size(body, table.bodyFontSize);
  if (table.titleFill >= 0) {
    format_set_pattern(title, LXW_PATTERN_SOLID);
    format_set_bg_color(title, static_cast<lxw_color_t>(table.titleFill));
  }
  if (table.columnWidth > 0 && table.widthLastColumn >= table.widthFirstColumn)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(table.widthFirstColumn),
                         static_cast<lxw_col_t>(table.widthLastColumn), table.columnWidth, nullptr);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    lxw_format* f = r == 0 ? title : body;
    if (r > 0 && table.bodyRowHeight > 0)
      worksheet_set_row(sheet, static_cast<lxw_row_t>(r), table.bodyRowHeight, nullptr);
    const auto& cells = table.rows[r];
    for (std::size_t c = 0; c < cells.size(); ++c)
      worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), cells[c].c_str(), f);
  }
  const lxw_error status = workbook_close(book);
  if (status != LXW_NO_ERROR) {
    error = lxw_strerror(status);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  if (!ReplaceWithTemporary(temp, path)) {
    error = "Impossibile sostituire il file";
    return false;
  }
  return true;
}

}  // namespace kvt
