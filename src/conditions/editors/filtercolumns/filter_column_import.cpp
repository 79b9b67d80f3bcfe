/*
 * Appends columns read from a text file to the rows of a filter-column grid. A first pass turns
 * the lines of the range into number cells in a local vector; a second moves the valid ones into
 * consecutive rows and fills their value cells from one preset. No row changes until the reading
 * is over. The cells written here follow the layouts that ReadFilterNumbers and ForEachValueDigit
 * read back.
 */
#include "conditions/editors/filtercolumns/filter_column_import.h"

#include <algorithm>
#include <vector>

#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "core/text_file.h"
#include "system/columns_file.h"

namespace kvt {

namespace {

std::string DigitsOfState(const std::array<Byte, 6>& states, Byte wanted) {
  std::string s;
  for (int v = 0; v <= 5; ++v)
    if (states[static_cast<std::size_t>(v)] == wanted) s += static_cast<char>('0' + v);
  return s;
}

}  // namespace

bool FilterPreset::AnyPresence(bool pointsOnly) const {
  for (int kind = 0; kind <= (pointsOnly ? 0 : 1); ++kind)
    for (Byte st : states[static_cast<std::size_t>(kind)])
      if (st == 1 || st == 2) return true;
  return false;
}

void WritePresetCells(FilterColumnRowText& row, const FilterPreset& p, const LevelLabelTable& labels,
                      bool andEditor) {
  row.pointsAccepted = DigitsOfState(p.states[0], 1);
  if (!andEditor) return;
  // The blank in front makes the cell non-empty even when no value has the state;
  // ForEachValueDigit skips it.
  row.pointsRecovery = " " + DigitsOfState(p.states[0], 2);
  row.pointsLevels = LevelCellText(p.levels[0], labels);
  row.consecutivesAccepted = " " + DigitsOfState(p.states[1], 1);
  row.consecutivesRecovery = " " + DigitsOfState(p.states[1], 2);
  row.consecutivesLevels = LevelCellText(p.levels[1], labels);
}

std::string ImportNumbersCell(std::span<const int> numbers) {
  std::string cell;
  // A one-digit number takes five characters and a two-digit one four, the steps ReadFilterNumbers
  // moves by: 5 and 12 put their digits at offsets 1 and 6.
  for (int n : numbers) cell += " " + std::to_string(n) + (n < 10 ? "   " : " ");
  return cell;
}

std::optional<std::string> DrawNumbersCell(std::string_view line) {
  const Draw d = ParseDrawLine(line);
  if (!HasDrawNumbers(d)) return std::nullopt;
  return ImportNumbersCell(d.numbers);
}

std::optional<std::string> SystemLineNumbersCell(std::string_view line) {
  // The columns file's own number reader: blanks and commas part the
  // numbers; a column holds them in ascending order, as a system writes it.
  const char* p = line.data();
  const char* end = p + line.size();
  std::array<int, 5> numbers{};
  int previous = 0;
  for (int& n : numbers) {
    std::uint8_t v = 0;
    // With previous starting at 0, this one comparison refuses a zero, a repeated number and a
    // descending one: "3 8 8" fails at the second 8.
    if (!ReadColumnsFileNumber(p, end, v) || v <= previous) return std::nullopt;
    n = previous = v;
  }
  while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
  if (p != end) return std::nullopt;  // a sixth number or a stray character
  return ImportNumbersCell(numbers);
}

ColumnImport ImportFileColumns(FilterColumnList& rows, const std::filesystem::path& path, ColumnSource source,
                               int first, int last, int limit, const FilterPreset& preset,
                               const LevelLabelTable& labels, const LongRead& runRead) {
  ColumnImport out;
  out.before = rows.LastFilledRow();
  const int count = last - first + 1;
  if (first < 1 || count < 1) return out;
  out.total = out.before + count;
  // Lines left out later count here too, as nothing has been read yet: 990 rows and a range of 20
  // lines give 1010, too many for a limit of 1000. Row() does not check its index, so limit must
  // not exceed rows.RowCount().
  if (out.total > limit) {
    out.outcome = ColumnImport::TooMany;
    return out;
  }
  // The lines are read apart from the rows, which the editor's grid shows
  // meanwhile: through a fixed buffer, up to the last line of the range (a
  // system's columns file may hold millions of lines beyond it).
  std::vector<std::optional<std::string>> cells;
  bool ok = false;
  // Fills cells and ok by reference, so runRead must not return before the read has ended.
  const auto read = [&] {
    LineSource in(path);
    std::string_view line;
    ok = in.IsOpen();
    for (int k = 1; ok && k < first; ++k) ok = in.Next(line);
    cells.reserve(static_cast<std::size_t>(count));
    for (int k = 1; ok && k <= count; ++k) {
      if (!in.Next(line)) {
        ok = false;
        break;
      }
      cells.push_back(source == ColumnSource::WinningColumns ? DrawNumbersCell(line) : SystemLineNumbersCell(line));
    }
  };
  if (runRead) runRead(read);
  else read();
  const bool andEditor = rows.Shape().andEditor;
  int written = out.before;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (!cells[k]) {
      out.leftOut.push_back(first + static_cast<int>(k));
      continue;
    }
    // The row number advances for valid lines alone, so a left-out line makes no gap.
    FilterColumnRowText& row = rows.Row(++written);
    row.numbers = std::move(*cells[k]);
    WritePresetCells(row, preset, labels, andEditor);
    out.lastRow = written;
  }
  out.outcome = ok ? ColumnImport::Done : ColumnImport::EndedEarly;
  return out;
}

std::vector<std::string> LeftOutLinesText(const std::vector<int>& leftOut) {
  if (leftOut.empty()) return {};
  constexpr std::size_t kNamed = 10;
  std::string list;
  for (std::size_t i = 0; i < leftOut.size() && i < kNamed; ++i)
    list += (i == 0 ? "" : ", ") + std::to_string(leftOut[i]);
  if (leftOut.size() > kNamed) list += " e altre " + std::to_string(leftOut.size() - kNamed);
  const std::string count = std::to_string(leftOut.size());
  return {(leftOut.size() == 1 ? "1 riga senza una colonna valida lasciata fuori:"
                               : count + " righe senza una colonna valida lasciate fuori:"),
          (leftOut.size() == 1 ? "riga " : "righe ") + list};
}

void ApplyPresetToRows(FilterColumnList& rows, int first, int last, const FilterPreset& preset,
                       const LevelLabelTable& labels) {
  first = std::max(1, first);
  last = std::min(last, rows.RowCount());
  // Rows without numbers get the value cells too; in a quadro LastFilledRow then counts them if
  // the preset accepts a point.
  for (int r = first; r <= last; ++r) WritePresetCells(rows.Row(r), preset, labels, rows.Shape().andEditor);
}

}  // namespace kvt
