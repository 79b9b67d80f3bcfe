/*
 * Converts filter columns between the fixed-position texts of the grid rows and the number sets,
 * states and levels being edited. ReadFilterColumnRow parses a row into the edit state, and
 * WriteFilterColumnRow formats that state back after settling which row it belongs to. Both rest
 * on the same cell layouts, so a change to a text writer needs the matching change in its reader.
 * FilterColumnList keeps its row count fixed, and the shape decides whether the recovery and level
 * cells take part.
 */
#include "conditions/editors/filtercolumns/filter_column_rows.h"

#include <algorithm>

#include "core/text_file.h"

namespace kvt {

namespace {

// The number formed by the leading digits of two characters; 0 for none.
int TwoCharNumber(std::string_view cell, std::size_t pos) {
  // A blank first character gives 0, which ends the scan in ReadFilterNumbers; "5 " gives 5.
  int n = 0;
  for (std::size_t i = pos; i < pos + 2 && i < cell.size(); ++i) {
    const char c = cell[i];
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string& FilterColumnRowText::Cell(int col) {
  switch (col) {
    case 1: return numbers;
    case 2: return pointsAccepted;
    case 3: return pointsRecovery;
    case 4: return pointsLevels;
    case 5: return consecutivesAccepted;
    case 6: return consecutivesRecovery;
    default: return consecutivesLevels;
  }
}

const std::string& FilterColumnRowText::Cell(int col) const {
  // The cast is sound because the other overload only picks a member and writes nothing.
  return const_cast<FilterColumnRowText*>(this)->Cell(col);
}

bool FilterColumnRowText::IsEmpty() const {
  // Also keeps substr from throwing, as it does when its start lies past the end of an empty text.
  if (numbers.size() < 2) return true;
  return Trim(std::string_view(numbers).substr(1, 2)).empty();
}

int FilterRowHeightTwips(int k) {
  // The height steps up after each 16 numbers up to 48: 16 give 230, 17 give 420.
  if (k <= 16) return 230;
  if (k <= 32) return 420;
  if (k <= 48) return 630;
  return 840;
}

std::string FilterNumbersText(const std::array<Byte, 56>& numbers) {
  std::string text;
  for (int n = 1; n <= 55; ++n) {
    if (numbers[static_cast<std::size_t>(n)] == 0) continue;
    if (text.empty()) text.push_back(' ');
    if (n > 9) text.push_back(static_cast<char>('0' + n / 10));
    text.push_back(static_cast<char>('0' + n % 10));
    // Pads so that the next number starts five characters after a one-digit number and four after
    // a two-digit one: 5 and 12 stand at offsets 1 and 6.
    text.append(n <= 9 ? 4u : 2u, ' ');
  }
  return text;
}

std::array<Byte, 56> ReadFilterNumbers(std::string_view cell) {
  std::array<Byte, 56> out{};
  std::size_t pos = 1;  // position 2
  while (pos < cell.size()) {
    const int v = TwoCharNumber(cell, pos);
    if (v == 0) break;
    // The step is taken before the range test, so a value such as 60 is passed over and the
    // reading goes on behind it.
    pos += v > 9 ? 4 : 5;
    if (v >= 1 && v <= 55) out[static_cast<std::size_t>(v)] = 1;
  }
  return out;
}

int CountFilterNumbers(std::string_view cell) {
  const auto n = ReadFilterNumbers(cell);
  return static_cast<int>(std::count(n.begin(), n.end(), 1));
}

int LevelOfCode(std::string_view code, const LevelLabelTable& labels) {
  const std::string t = Trim(code);
  if (t.empty() || t == "--") return 0;
  // The search starts at 1 because level 0 is settled above; if two levels shared a label, the
  // lower would win.
  for (int l = 1; l <= 40; ++l)
    if (!labels[l].empty() && Trim(labels[l]) == t) return l;
  return -1;
}

int LevelInCell(std::string_view cell, int v, const LevelLabelTable& labels) {
  const std::size_t pos = static_cast<std::size_t>(2 * v);
  if (pos >= cell.size()) return 0;  // a short text: no code, no level
  return LevelOfCode(cell.substr(pos, 2), labels);
}

std::string LevelCellText(const std::array<int, 6>& levels, const LevelLabelTable& labels) {
  std::string text;
  for (int l : levels) {
    std::string code = l >= 0 && l <= 40 ? labels[l] : std::string();
    // Exactly two characters per level keep the offsets 2v of LevelInCell valid: "A" becomes "A ",
    // and a level out of range or without a label becomes "--", read back as 0.
    code.resize(2, code.empty() ? '-' : ' ');
    text += code;
  }
  return text;
}

// ------------------------------------------------------------- the rows

FilterColumnList::FilterColumnList(FilterGridShape shape)
    : shape_(shape), rows_(static_cast<std::size_t>(shape.rows) + 1) {}

void FilterColumnList::Clear() {
  for (auto& r : rows_) r = FilterColumnRowText{};
}

int FilterColumnList::FirstEmptyRow() const {
  for (int r = 1; r <= shape_.rows; ++r)
    if (Row(r).IsEmpty()) return r;
  return shape_.rows + 1;
}

int FilterColumnList::FilledRowAfter(int row) const {
  // Called with the result of FirstEmptyRow it finds a gap: with rows 1, 2 and 4 filled, the first
  // empty row is 3 and this gives 4.
  for (int r = row + 1; r <= shape_.rows; ++r)
    if (!Row(r).IsEmpty()) return r;
  return 0;
}

int FilterColumnList::LastFilledRow() const {
  for (int r = shape_.rows; r >= 1; --r) {
    const FilterColumnRowText& t = Row(r);
    // A quadro row with points but no numbers counts as used, so an append does not overwrite it.
    if (!t.IsEmpty() || (!shape_.andEditor && !t.pointsAccepted.empty())) return r;
  }
  return 0;
}

int FilterColumnList::FilledRowCount() const {
  int n = 0;
  for (int r = 1; r <= shape_.rows; ++r) n += !Row(r).numbers.empty();
  return n;
}

int FilterColumnList::DeleteRows(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, shape_.rows);
  if (first > last) return 0;
  int filled = 0;
  for (int r = first; r <= last; ++r) filled += !Row(r).numbers.empty();
  const auto b = rows_.begin();
  rows_.erase(b + first, b + last + 1);
  // Restores the fixed size that Row() relies on. After deleting rows 3 to 5, the former row 6 is
  // row 3, so a reference taken earlier now shows other contents.
  rows_.resize(static_cast<std::size_t>(shape_.rows) + 1);
  return filled;
}

// ------------------------------------------------------ the edited column

int FilterColumnEdit::NumberCount() const {
  return static_cast<int>(std::count(CurrentNumbers.begin() + 1, CurrentNumbers.end(), 1));
}

void ReadFilterColumnRow(const FilterColumnList& list, int row, FilterColumnEdit& e,
                         const LevelLabelTable& labels) {
  // Set even for a row outside the grid, which leaves an empty edit state; LastUsedRow is not
  // touched.
  e.CurrentRow = row;
  e.CurrentNumbers = {};
  e.CurrentPointStates = {};
  e.CurrentConsecutiveStates = {};
  e.CurrentLevels = {};
  if (row < 1 || row > list.RowCount()) return;
  const FilterColumnRowText& t = list.Row(row);
  e.CurrentNumbers = ReadFilterNumbers(t.numbers);
  ForEachValueDigit(t.pointsAccepted, [&](int d) { e.CurrentPointStates[d] = 1; });
  if (!list.Shape().andEditor) return;
  ForEachValueDigit(t.pointsRecovery, [&](int d) { e.CurrentPointStates[d] = 2; });
  ForEachValueDigit(t.consecutivesAccepted, [&](int d) { e.CurrentConsecutiveStates[d] = 1; });
  ForEachValueDigit(t.consecutivesRecovery, [&](int d) { e.CurrentConsecutiveStates[d] = 2; });
  for (int v = 0; v <= 5; ++v) {
    // An unknown code, -1, becomes level 0 here, so the edit state cannot tell it from "--".
    e.CurrentLevels[0][v] = std::max(0, LevelInCell(t.pointsLevels, v, labels));
    e.CurrentLevels[1][v] = std::max(0, LevelInCell(t.consecutivesLevels, v, labels));
  }
}

int WriteFilterColumnRow(FilterColumnList& list, FilterColumnEdit& e, const LevelLabelTable& labels) {
  const int bound = list.RowCount();
  if (list.Shape().andEditor) {
    // Makes the test below look at row 1 instead of the unused entry 0.
    if (e.LastUsedRow == 0) e.LastUsedRow = 1;
    // With LastUsedRow 4 and CurrentRow 9 the text goes to row 5, or to row 4 if that one has no
    // numbers, so no gap opens.
    if (e.CurrentRow > e.LastUsedRow && e.LastUsedRow < bound)
      e.CurrentRow = list.Row(e.LastUsedRow).numbers.empty() ? e.LastUsedRow : e.LastUsedRow + 1;
  } else {
    if (e.CurrentRow < 1) e.CurrentRow = 1;
    if (e.CurrentRow > e.LastUsedRow && e.LastUsedRow < bound) e.CurrentRow = e.LastUsedRow + 1;
  }
  // Row() is unchecked, so the number must be within the grid by now; once LastUsedRow is the last
  // row, anything beyond it lands there.
  e.CurrentRow = std::clamp(e.CurrentRow, 1, bound);
  FilterColumnRowText& t = list.Row(e.CurrentRow);
  t.numbers = FilterNumbersText(e.CurrentNumbers);
  if (e.LastUsedRow < e.CurrentRow) e.LastUsedRow = e.CurrentRow;

  auto digits = [](const std::array<Byte, 6>& states, Byte state) {
    std::string s;
    for (int v = 0; v <= 5; ++v)
      if (states[static_cast<std::size_t>(v)] == state) s += static_cast<char>('0' + v);
    return s;
  };
  t.pointsAccepted = digits(e.CurrentPointStates, 1);
  if (!list.Shape().andEditor) return e.CurrentRow;
  t.pointsRecovery = digits(e.CurrentPointStates, 2);
  t.consecutivesAccepted = digits(e.CurrentConsecutiveStates, 1);
  t.consecutivesRecovery = digits(e.CurrentConsecutiveStates, 2);
  // Looks at the recovery text just written, so it must come after that assignment.
  if (!t.pointsRecovery.empty()) t.pointsLevels = LevelCellText(e.CurrentLevels[0], labels);
  if (!t.consecutivesRecovery.empty()) t.consecutivesLevels = LevelCellText(e.CurrentLevels[1], labels);
  return e.CurrentRow;
}

}  // namespace kvt
