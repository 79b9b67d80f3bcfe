// The one mapping of a reduced table onto a prediction: the table's rows
// hold positions (or, in a personal reduced file, values) rather than
// numbers; every position becomes one number of the prediction, each column
// is checked and sorted. Every user of a table (the lookup's callers, the
// personal reduced load, the ready-made and pyramid windows, the crossword)
// maps through here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/bounded_array.h"
#include "core/shell_hooks.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

// Per number 1..55: 0 out, 1 in play, 2 fixed (entry 0 unused).
using NumberMarks = std::array<std::uint8_t, 56>;
NumberMarks MarksOfPrediction(const Bounded<Long, 0, 55>& prediction);

// How the values that stand for the fixed numbers are found.
enum class FixedValueRule {
  // Positions 1..f are the fixed numbers in ascending order (the lookup put
  // them in front of every row).
  LeadingPositions,
  // A value that is the fifth of every row is a fixed value; the k-th such
  // value (ascending) takes the k-th fixed number (personal reduced files).
  SharedFifthValues,
};

struct PositionMapOptions {
  FixedValueRule fixedValues = FixedValueRule::LeadingPositions;
  // A table of a single row becomes the fixed numbers followed by the
  // smallest numbers in play; the row itself is not read.
  bool singleRowTakesSmallest = false;
};

enum class PositionMapOutcome {
  Ok,
  // A cell no number reached (an empty slot, a value outside 1..55, more
  // positions than numbers, a row without five positions) or more than five
  // fixed values.
  Unplaced,
  // A cell that received no valid number (a fixed value without a fixed
  // number) or a column holding a number twice.
  OutOfRange,
};

// Maps every cell of `rows` (values 1..55; 0 is an empty slot) to a number
// of `marks`: fixed values to the fixed numbers, a value equal to a free
// number in play keeps it, the others, in order of first appearance (row
// by row, slot by slot), take the smallest free numbers left. Then checks
// every cell and sorts each row ascending. On failure `rows` is left partly
// mapped and unsorted.
PositionMapOutcome MapPositionsToNumbers(std::span<ColumnNumbers> rows, const NumberMarks& marks,
                                         const PositionMapOptions& options = {});

// The marks of one table row: bit p set for each position p it uses.
using RowMarks = std::uint64_t;

// The positions of each marked row, ascending, in slots 1..5 (a slot without
// a position holds 0; positions beyond the fifth are dropped).
std::vector<ColumnNumbers> CompactRowMarks(std::span<const RowMarks> marks);

// The message a table that does not fit its prediction shows.
MessageRequest TamperedTableMessage(std::string_view reducedKey);

}  // namespace kvt
