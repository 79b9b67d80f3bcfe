// Filter columns taken from a plain text file: each line that holds numbers
// 1..55 becomes one filter column, appended after the last filled row of
// the editor's grid (its value cells are the system import's, in text mode).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/editors/filtercolumns/filter_column_rows.h"

namespace kvt {

struct ProgramState;

// The numbers of a line in its order: a digit and the character after it
// form one number (two digits when that one is a digit too, else the digit
// alone); numbers outside 1..55 and repeats are dropped.
std::vector<int> TextLineNumbers(std::string_view line);
// A numbers cell in the given order: a blank, then each number followed by
// four blanks (one digit) or two (two digits).
std::string TextNumbersCell(std::span<const int> numbers);

// Appends the filter columns of the text file `path` to `rows` after their
// last filled row E and makes the last row written current. Returns E, or
// nothing after telling the user (too many lines for the grid, an empty
// file, or one that cannot be read: the rows stay as they were).
std::optional<int> ImportTextColumns(ProgramState& state, FilterColumnList& rows, FilterColumnEdit& edit,
                                     const std::filesystem::path& path);

}  // namespace kvt
