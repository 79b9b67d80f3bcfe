// The check of a large table file (ridotti\<name>.cna) that the table tool
// makes before it writes one and the catalogue test makes on every file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvt {

// What is wrong with the text of the table file `name` (13 characters, the
// key without fixed numbers: width, numbers in play and guarantee k if m),
// or nothing: every line ends in CR LF and holds one row of exactly w
// two-character fields (a trailing blank allowed), positions 1 to N
// ascending and distinct; no row repeats; 1 to 120,000 rows; and whenever
// m of the N positions are drawn some row holds k of them (the first draw
// that fails is named).
std::optional<std::string> TableFileProblem(std::string_view name, std::string_view bytes);

}  // namespace kvt
