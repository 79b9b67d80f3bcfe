// The scrutiny of a developed crossword against one drawn column: per line
// of the grid that produced columns, and over all of them, how many columns
// hit 0 to 5 of the drawn numbers. The lines come from the index file the
// same development wrote; the columns from the store.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

inline constexpr int kCrosswordIndexSlots = 350;

struct CrosswordIndexRecord {
  Long first = 0;     // a line number, or a family marker of 1000 and more
  Long boundary = 0;  // the store position after the line's columns
};

struct CrosswordIndex {
  std::vector<CrosswordIndexRecord> records;
  std::vector<std::string> texts;  // the line texts, one per line record
  bool whole = true;               // false when the reading stopped on damage
  std::string damage;              // why the file does not read whole (CrosswordIndexDamage)
};

// Reads at most 350 records and 350 texts; a missing or damaged file keeps
// what was read before the damage, and a damaged one is not whole.
CrosswordIndex ReadCrosswordIndex(const std::filesystem::path& path);
// Why the index's bytes do not read whole, empty when they do: every line
// ended, a record line of two whole numbers (a family marker of 1000 and
// more, or a line number and its boundary), each line record followed by its
// text; a two-byte text is damage.
std::string CrosswordIndexDamage(std::string_view bytes);

// True when the index describes exactly `stored` columns: read whole, at
// least one line record, boundaries growing and the last one stored + 1.
bool CrosswordIndexFits(const CrosswordIndex& index, Long stored);

// One result row: a line of the grid that produced columns.
struct CrosswordLineHits {
  std::array<Long, 6> hits{};
  Long lineNumber = 0;
  int family = 0;  // 1..8 in the order of the markers
  int textIndex = 0;  // 1-based index into the index's texts
};

// What the window watches while a run goes on; the run appends rows and
// counts, the window copies them a few times a second.
struct CrosswordScrutinyProgress {
  std::array<std::atomic<Long>, 6> totals{};
  std::mutex rowsLock;
  std::vector<CrosswordLineHits> rows;
  std::atomic<long> pauseMicros{0};  // waited before each column
};

// One run over store positions 1..stored. `marks` entry n of 1 is a drawn
// number (2, fixed, is no hit). False when `stop` ended it before its end
// (the line in progress then has no row).
bool RunCrosswordScrutiny(const CrosswordIndex& index, const ColumnMatrix& store, Long stored,
                          const Bounded<Long, 0, 55>& marks, const std::atomic<bool>& stop,
                          CrosswordScrutinyProgress& progress);

// The marking of the drawn column in the scrutiny window: mode 0 toggles
// (a fixed mark is removed), 1 marks as drawn (a fixed mark removed first),
// 2 unmarks; never more than five drawn numbers.
void ApplyCrosswordMark(Bounded<Long, 0, 55>& marks, int n, int mode);

// The cells (row, column) of a line of family 1..8 and recorded number L,
// inside a grid of `rows` x `cols`.
std::vector<std::array<int, 2>> CrosswordLineCells(int family, Long lineNumber, int rows, int cols);

}  // namespace kvt
