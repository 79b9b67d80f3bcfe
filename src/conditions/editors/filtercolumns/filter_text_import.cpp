#include "conditions/editors/filtercolumns/filter_text_import.h"

#include <array>

#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<int> TextLineNumbers(std::string_view line) {
  std::vector<int> out;
  std::array<bool, 56> seen{};
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!IsDigit(line[i])) continue;
    int n = line[i] - '0';
    // The character after a digit always goes with it.
    if (i + 1 < line.size()) {
      if (IsDigit(line[i + 1])) n = 10 * n + (line[i + 1] - '0');
      ++i;
    }
    if (n < 1 || n > 55 || seen[static_cast<std::size_t>(n)]) continue;
    seen[static_cast<std::size_t>(n)] = true;
    out.push_back(n);
  }
  return out;
}

std::string TextNumbersCell(std::span<const int> numbers) {
  if (numbers.empty()) return {};
  std::string cell = " ";
  for (int n : numbers) cell += std::to_string(n) + (n < 10 ? "    " : "  ");
  return cell;
}

std::optional<int> ImportTextColumns(ProgramState& s, FilterColumnList& rows, FilterColumnEdit& edit,
                                     const std::filesystem::path& path) {
  const bool andEditor = rows.Shape().andEditor;
  const int e = rows.LastFilledRow();
  // A file that cannot be read is told as such, not as a count of 0.
  TextReader in;
  if (!in.Open(path)) {
    TellMatrixTampered(s, andEditor, path.string());
    return std::nullopt;
  }
  const long long lines = CountFileLines(path);
  if (lines == 0 || lines + e > rows.RowCount()) {
    TellTooManyFilterColumns(s, andEditor, lines + e);
    return std::nullopt;
  }
  int added = 0;
  std::string line;
  for (long long k = 0; k < lines && in.ReadRawLine(line); ++k) {
    const std::vector<int> numbers = TextLineNumbers(line);
    if (numbers.empty()) continue;
    ++added;
    rows.Row(e + added).numbers = TextNumbersCell(numbers);
  }
  edit.CurrentRow = edit.LastUsedRow = e + added;
  return e;
}

}  // namespace kvt
