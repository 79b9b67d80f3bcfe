// Lists whose rows are texts of fixed-pitch fields under a header of words:
// where a word stands, and the value a row shows there.
#pragma once

#include <string>

namespace kvt::testing {

// Where `word` stands in `header` as a whole word; npos when it does not.
inline std::size_t WordAt(const std::string& header, const std::string& word) {
  for (std::size_t at = header.find(word); at != std::string::npos; at = header.find(word, at + 1)) {
    const bool starts = at == 0 || header[at - 1] == ' ';
    const bool ends = at + word.size() == header.size() || header[at + word.size()] == ' ';
    if (starts && ends) return at;
  }
  return std::string::npos;
}

// The blank-free text of `row` that covers character `at`, with where it
// starts; empty when a blank stands there.
inline std::string TokenAt(const std::string& row, std::size_t at, std::size_t* start = nullptr) {
  if (at >= row.size() || row[at] == ' ') return {};
  std::size_t first = at, last = at;
  while (first > 0 && row[first - 1] != ' ') --first;
  while (last + 1 < row.size() && row[last + 1] != ' ') ++last;
  if (start) *start = first;
  return row.substr(first, last - first + 1);
}

}  // namespace kvt::testing
