// Shared layouts of the listing's sections: the range-list block of a
// condition, and the block / line-block layout in which the picchetto sums,
// the AND filter columns and the quadri set their entries side by side.
#pragma once

#include <array>
#include <span>
#include <string>

#include "printing/listing_sections.h"

namespace kvt {

// Rule, the name field alone, the accepted runs, the level line and the
// recovery runs; a list line is printed once its count passes `threshold`.
void PrintRangeListBlock(ListingContext& ctx, int nameId, std::span<const long long> states, long long level,
                         int threshold);

// A rule that keeps room for `keepLines` lines below it on its page.
void PrintKeptRule(ListingPrinter& out, Long keepLines);
// A rule kept with 12 lines and a bold centred heading: the opening of the
// delay tables, the picchetto sums and the AND filter columns.
void PrintKeptHeading(ListingPrinter& out, const char* heading);

// The widest row of a line block, label not counted, for the font size:
// 64 at 14 points, 78 at 12, 107 at 9; another size leaves `width` as it is.
void SetListingLineWidth(const ListingPrinter& out, Long& width);

// A header text and rows 0 to 5.
struct ListingBlock {
  std::string header;
  std::array<std::string, 6> rows;
  void Clear();
};

// The number cell of a block: ".7 " for 1 to 9, "23 " for 10 to 55.
std::string BlockNumberCell(int n);
// Deals the numbers n (1..55) for which `belongs(n)` is true, ascending, to
// rows 1, 2, .. 5, 1, .. starting after `rowCounter` (0 starts at row 1);
// returns how many were dealt. `rowCounter` is left at the last row used.
template <class Belongs>
int DealBlockNumbers(ListingBlock& block, int& rowCounter, Belongs belongs) {
  int count = 0;
  for (int n = 1; n <= 55; ++n) {
    if (!belongs(n)) continue;
    ++count;
    if (++rowCounter == 6) rowCounter = 1;
    block.rows[static_cast<std::size_t>(rowCounter)] += BlockNumberCell(n);
  }
  return count;
}
// The header and rows 0 to 5 filled with blanks to `w` characters (nothing cut).
void PadBlock(ListingBlock& block, std::size_t w);
// The number width of a block whose numbers were dealt from row 1: one more
// than the length of row 1, 0 when it holds none. The header does not count: a
// header longer than the numbers (a block with none) pushes its titles, and the
// next block's header, right of the cells.
std::size_t BlockNumberWidth(const ListingBlock& block);

// Prints a line block as seven labelled lines, empties it, then a rule kept
// with `keepLines` lines.
void PrintLineBlock(ListingPrinter& out, ListingBlock& lineBlock, Long keepLines);
// Appends the block's header and rows to those of the line block; empties the block.
void JoinBlock(ListingBlock& lineBlock, ListingBlock& block);
// Sets `block` beside the line block, printing the line block first (rule
// kept with 12 lines) when row 1 of both together would pass `width`;
// empties the block.
void AddBlockToLineBlock(ListingPrinter& out, ListingBlock& lineBlock, ListingBlock& block, Long width);

}  // namespace kvt
