/*
 * Works out row ranges and changes the numbers inside them on the rows of either editor. Replacing
 * goes through the set of numbers rather than the text, so the cells come out sorted and evenly
 * spaced.
 */
#include "conditions/editors/filtercolumns/filter_column_range.h"

#include <algorithm>

#include "core/text_file.h"

namespace kvt {

std::optional<std::pair<int, int>> RowRangeOf(int from, int to) {
  if (from <= 0 && to <= 0) return std::nullopt;
  // 7 and 3 give row 7 alone; 0 and 4 give rows 1 to 4.
  if (to < from) to = from;
  if (from <= 0) from = 1;
  return std::make_pair(from, to);
}

void DeleteRowRange(FilterColumnList& rows, int first, int last) { rows.DeleteRows(first, last); }

int ReplaceBoxNumber(std::string_view text) {
  const std::string t = Trim(text);
  // Six digits at most keep v far from overflowing an int.
  if (t.empty() || t.size() > 6) return -1;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

int ReplaceNumberInRange(FilterColumnList& rows, int first, int last, int searched, int replacement) {
  first = std::max(first, 1);
  last = std::min(last, rows.RowCount());
  int already = 0;
  for (int r = first; r <= last; ++r) {
    std::string& cell = rows.Row(r).numbers;
    auto numbers = ReadFilterNumbers(cell);
    // Tested before the search, so that two numbers never merge into one: replacing 7 by 12 leaves
    // a row with both 7 and 12 unchanged.
    if (replacement >= 1 && replacement <= 55 && numbers[static_cast<std::size_t>(replacement)]) {
      ++already;
      continue;
    }
    if (searched >= 1 && searched <= 55 && numbers[static_cast<std::size_t>(searched)]) {
      numbers[static_cast<std::size_t>(searched)] = 0;
      if (replacement >= 1 && replacement <= 55) numbers[static_cast<std::size_t>(replacement)] = 1;
    }
    // Every row of the range is written again in the grid's own layout.
    cell = FilterNumbersText(numbers);
  }
  return already;
}

}  // namespace kvt
