// Deleting and replacing in a range of rows of a filter-column editor's
// grid ("Elimina Colonne:", "Sostituzione di Segni:"); both editors use them
// on their own rows.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "conditions/editors/filtercolumns/filter_column_rows.h"

namespace kvt {

// The rows "Da:" and "A:" stand for: an "A:" below "Da:" gives the row
// "Da:" alone, a "Da:" of 0 counts as 1; both 0 is no range.
std::optional<std::pair<int, int>> RowRangeOf(int from, int to);

// Rows first..last go, the rows below move up and empty rows fill the end.
void DeleteRowRange(FilterColumnList& rows, int first, int last);

// The numbers of a replace box: a whole number of digits, or -1 when the box
// holds none ("05" is 5).
int ReplaceBoxNumber(std::string_view text);
// In the numbers cell of rows first..last, `searched` (1..55) becomes
// `replacement` (0 removes it). A row already holding `replacement` stays
// as it is and is counted: the count is returned.
int ReplaceNumberInRange(FilterColumnList& rows, int first, int last, int searched, int replacement);

}  // namespace kvt
