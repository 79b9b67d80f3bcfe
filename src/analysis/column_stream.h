// Reads the columns of a columns file or of the overflow file kvt\kvt.kvt as
// list input: numbers separated by blanks, commas or line ends, five a
// column, one line held at a time.
#pragma once

#include <filesystem>

#include "archive/line_source.h"
#include "core/state/basic_types.h"

namespace kvt {

class ColumnStream {
 public:
  explicit ColumnStream(const std::filesystem::path& path) : src_(path) {}
  bool IsOpen() const { return src_.IsOpen(); }
  enum class Got { Column, End, Bad };
  // The next column: five different numbers 1..55 (Bad otherwise, or on a
  // read error); End when the file holds no further number.
  Got Next(ColumnNumbers& col);

 private:
  LineSource src_;
  const char* p_ = nullptr;
  const char* end_ = nullptr;
};

}  // namespace kvt
