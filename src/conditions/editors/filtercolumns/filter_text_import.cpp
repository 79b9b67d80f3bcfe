/*
 * Turns lines of free text into numbers cells appended to the editor's grid. ImportTextColumns
 * drives the work: it checks the file and the room left, parses each line with ReadTextColumnLine,
 * writes the result through TextNumbersCell, and gathers the line numbers that ImportChangesText
 * puts into words. The checks come before the first write, so a refused file changes no row.
 */
#include "conditions/editors/filtercolumns/filter_text_import.h"

#include <algorithm>
#include <array>

#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "core/program_state.h"
#include "core/text_file.h"

namespace kvt {

namespace {

constexpr int kExclamationOk = 48;  // the platform box: exclamation sign, OK

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The line-end characters are listed too, so one left on a raw line doesn't mark it as changed.
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '-' || c == '.' || c == '/' || c == '\r' ||
         c == '\n';
}

}  // namespace

// One pass over runs of digits. "7, 07 60 12x" gives 7 and 12 with `changed` set: 07 repeats 7, 60
// is out of range and x is no separator.
TextColumnLine ReadTextColumnLine(std::string_view line) {
  TextColumnLine out;
  std::array<bool, 56> seen{};
  bool anyItem = false;
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (!IsDigit(c)) {
      if (!IsSeparator(c)) {
        out.changed = true;
        anyItem = true;
      }
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && IsDigit(line[end])) ++end;
    anyItem = true;
    if (end - i > 2) {
      out.leftOut = true;  // "1234567" is no number of the game
      // Numbers already taken from the line go as well, so the caller's empty test skips it.
      out.numbers.clear();
      return out;
    }
    const int n = end - i == 2 ? 10 * (c - '0') + (line[i + 1] - '0') : c - '0';
    i = end;
    if (n < 1 || n > 55 || seen[static_cast<std::size_t>(n)]) {
      out.changed = true;
      continue;
    }
    seen[static_cast<std::size_t>(n)] = true;
    out.numbers.push_back(n);
  }
  // A line whose every item was dropped, such as "0 60", moves from changed to left out. A blank
  // line has no item and gets neither flag, so it is passed over without being reported.
  if (out.numbers.empty() && anyItem) {
    out.leftOut = true;
    out.changed = false;
  }
  return out;
}

std::vector<int> TextLineNumbers(std::string_view line) { return ReadTextColumnLine(line).numbers; }

std::string ImportChangesText(std::span<const long long> leftOut, std::span<const long long> changed) {
  // Named as the other imports name the lines they leave out: the first ten.
  auto list = [](std::span<const long long> lines) {
    constexpr std::size_t kNamed = 10;
    std::string t;
    for (std::size_t k = 0; k < lines.size() && k < kNamed; ++k) t += (k ? ", " : "") + std::to_string(lines[k]);
    // With 12 lines the list names ten and ends in " e altre 2".
    if (lines.size() > kNamed) t += " e altre " + std::to_string(lines.size() - kNamed);
    return t;
  };
  std::string text;
  if (!leftOut.empty())
    text += "Righe lasciate fuori: " + std::to_string(leftOut.size()) + " (righe " + list(leftOut) +
            "): un campo di piu di due cifre, o nessun numero da 1 a 55.\n";
  if (!changed.empty())
    text += "Righe prese con modifiche: " + std::to_string(changed.size()) + " (righe " + list(changed) +
            "): tolti i numeri 0 o sopra 55, i ripetuti e i caratteri che non sono cifre.\n";
  return text;
}

// The widths match what a matrix load builds and what its reader demands: 7 and 12 give " 7    12
// ". No numbers give an empty cell, which FilterMatrixBytes takes as the end of the rows.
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
  // Counts every line, blank or unusable ones included, so e + added can't pass RowCount in the
  // loop below. With 1000 rows and 990 filled, a file of 11 lines is refused.
  if (lines == 0 || lines + e > rows.RowCount()) {
    TellTooManyFilterColumns(s, andEditor, lines + e);
    return std::nullopt;
  }
  int added = 0;
  std::string line;
  std::vector<long long> leftOut, changed;
  for (long long k = 0; k < lines && in.ReadRawLine(line); ++k) {
    const TextColumnLine read = ReadTextColumnLine(line);
    // Positions are counted from 1 over all lines of the file, skipped ones too, so the message
    // points at the line in the file itself.
    if (read.leftOut) leftOut.push_back(k + 1);
    if (read.changed) changed.push_back(k + 1);
    if (read.numbers.empty()) continue;
    // Advances only for lines that gave numbers, which keeps the appended rows free of gaps. Only
    // the numbers text is set here; the value cells aren't touched.
    ++added;
    rows.Row(e + added).numbers = TextNumbersCell(read.numbers);
  }
  edit.CurrentRow = edit.LastUsedRow = e + added;
  const std::string told = ImportChangesText(leftOut, changed);
  if (!told.empty())
    s.hooks->ShowPlatformMessage(kExclamationOk, "Importa colonne:",
                                 "Colonne filtro prese dal file: " + std::to_string(added) + ".\n" + told);
  // The row before the first new one: the caller finds the import in rows e + 1 to LastUsedRow, an
  // empty range when no line gave numbers.
  return e;
}

}  // namespace kvt
