/*
 * Next treats the file as one run of numbers, so a column may span lines; p_ and end_ mark the
 * unread rest of the current line.
 */
#include "analysis/column_stream.h"

#include <string_view>

#include "development/overlap_index.h"
#include "system/columns_file.h"

namespace kvt {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

}  // namespace

ColumnStream::Got ColumnStream::Next(ColumnNumbers& col) {
  int k = 0;
  while (k < 5) {
    while (p_ < end_ && IsSeparator(*p_)) ++p_;
    if (p_ >= end_) {
      std::string_view line;
      // An end after one to four numbers leaves a cut column, hence Bad.
      if (!src_.Next(line)) return src_.Failed() || k > 0 ? Got::Bad : Got::End;
      p_ = line.data();
      end_ = line.data() + line.size();
      continue;
    }
    if (!ReadColumnsFileNumber(p_, end_, col[static_cast<std::size_t>(k)])) return Got::Bad;
    ++k;
  }
  return __builtin_popcountll(ColumnMask(col)) == 5 ? Got::Column : Got::Bad;
}

}  // namespace kvt
