#include "conditions/editors/filtercolumns/filter_column_import.h"

#include <algorithm>
#include <vector>

#include "core/text_file.h"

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
  row.pointsRecovery = " " + DigitsOfState(p.states[0], 2);
  row.pointsLevels = LevelCellText(p.levels[0], labels);
  row.consecutivesAccepted = " " + DigitsOfState(p.states[1], 1);
  row.consecutivesRecovery = " " + DigitsOfState(p.states[1], 2);
  row.consecutivesLevels = LevelCellText(p.levels[1], labels);
}

std::string ImportNumbersCell(std::span<const int> numbers) {
  std::string cell;
  for (int n : numbers) cell += " " + std::to_string(n) + (n < 10 ? "   " : " ");
  return cell;
}

std::string DrawNumbersCell(std::string_view line) {
  std::vector<int> numbers;
  for (std::size_t at = 0; at <= 12; at += 3) {
    const double v = at < line.size() ? Val(line.substr(at, 2)) : 0.0;
    if (v >= 1) numbers.push_back(static_cast<int>(v));
  }
  return ImportNumbersCell(numbers);
}

std::string SystemLineNumbersCell(std::string_view line) {
  std::vector<int> numbers;
  std::size_t i = 0;
  while (numbers.size() < 5 && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i == start) break;
    const double v = Val(line.substr(start, i - start));
    if (v >= 1 && v <= 55) numbers.push_back(static_cast<int>(v));
  }
  return ImportNumbersCell(numbers);
}

ColumnImport ImportFileColumns(FilterColumnList& rows, const std::filesystem::path& path, ColumnSource source,
                               int first, int last, int limit, const FilterPreset& preset,
                               const LevelLabelTable& labels) {
  ColumnImport out;
  out.before = rows.LastFilledRow();
  const int count = last - first + 1;
  if (first < 1 || count < 1) return out;
  out.total = out.before + count;
  if (out.total > limit) {
    out.outcome = ColumnImport::TooMany;
    return out;
  }
  TextReader in;
  std::string line;
  bool ok = in.Open(path);
  for (int k = 1; ok && k < first; ++k) ok = in.ReadRawLine(line);
  const bool andEditor = rows.Shape().andEditor;
  for (int k = 1; ok && k <= count; ++k) {
    if (!in.ReadRawLine(line)) {
      ok = false;
      break;
    }
    FilterColumnRowText& row = rows.Row(out.before + k);
    row.numbers = source == ColumnSource::WinningColumns ? DrawNumbersCell(line) : SystemLineNumbersCell(line);
    WritePresetCells(row, preset, labels, andEditor);
    out.lastRow = out.before + k;
  }
  out.outcome = ok ? ColumnImport::Done : ColumnImport::EndedEarly;
  return out;
}

void ApplyPresetToRows(FilterColumnList& rows, int first, int last, const FilterPreset& preset,
                       const LevelLabelTable& labels) {
  first = std::max(1, first);
  last = std::min(last, rows.RowCount());
  for (int r = first; r <= last; ++r) WritePresetCells(rows.Row(r), preset, labels, rows.Shape().andEditor);
}

}  // namespace kvt
