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

// A line of the file as read: its numbers in their order (each a run of one
// or two digits), and what the reading had to do to it. A run of more than
// two digits ("1234567") leaves the whole line out, as no number can be told
// from it; numbers outside 1..55, repeats and characters that are neither
// digits nor separators (blanks, tabs, commas, semicolons, dashes, points,
// slashes) are dropped, and the line counts as changed.
struct TextColumnLine {
  std::vector<int> numbers;
  bool leftOut = false;  // a field of more than two digits, or nothing but dropped items
  bool changed = false;  // taken without something it held
};
TextColumnLine ReadTextColumnLine(std::string_view line);
// The numbers of a line as taken (none for a line left out).
std::vector<int> TextLineNumbers(std::string_view line);
// A numbers cell in the given order: a blank, then each number followed by
// four blanks (one digit) or two (two digits).
std::string TextNumbersCell(std::span<const int> numbers);

// Appends the filter columns of the text file `path` to `rows` after their
// last filled row E and makes the last row written current. Returns E, or
// nothing after telling the user (too many lines for the grid, an empty
// file, or one that cannot be read: the rows stay as they were). Lines left
// out or changed are told after the import, with their counts and numbers.
// ImportChangesText is that message's text; empty when every line was
// taken as it stands.
std::string ImportChangesText(std::span<const long long> leftOut, std::span<const long long> changed);
std::optional<int> ImportTextColumns(ProgramState& state, FilterColumnList& rows, FilterColumnEdit& edit,
                                     const std::filesystem::path& path);

}  // namespace kvt
