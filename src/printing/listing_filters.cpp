// The AND filter columns: one block per filter column with its numbers and
// its points and consecutives cells, then the equal points / consecutives
// limits.
#include "core/program_state.h"
#include "printing/listing_blocks.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

// A points (`last` " ") or consecutives (`last` "|") cell of value v.
std::string FilterCell(const TablesState& tables, Byte state, int v, long long level, const char* last) {
  // Four characters and `last` in each case, to keep the columns aligned: value 3 accepted gives
  // "3...", value 3 with recovery gives ".3" and its level code, otherwise four dots.
  if (state == 1) return Bare(v) + "..." + last;
  if (state == 2) return "." + Bare(v) + LevelCode(tables, level) + last;
  return std::string("....") + last;
}

}  // namespace

void PrintListingFilterColumns(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const FiltersState& f = ctx.state.filters;
  // Tested before the first line is printed, since the loop below uses the count as an index into
  // the filter tables.
  if (f.FilterColumnCount > kMaxFilterColumns) throw ListingFailure(kListingIndexError);
  PrintKeptHeading(out, "<<--  Colonne filtro AND  -->>");
  out.Line("");
  SetListingLineWidth(out, ctx.lineWidth);
  ListingBlock block, lineBlock;
  for (int col = 1; col <= f.FilterColumnCount; ++col) {
    block.header = Bare(col);
    // Starts again at 0 for each column, so the first number lands in row 1. BlockNumberWidth
    // measures row 1 alone and needs it to be the longest.
    int row = 0;
    DealBlockNumbers(block, row, [&](int n) { return f.FilterColumnNumbers.At(col, n) != 0; });
    // Must come after the numbers and before the cells, so that the cells start at one position in
    // all rows. Numbers 4, 9, 12, 23, 31, 40, 52 put 4 and 40 in row 1: six characters, width 7.
    PadBlock(block, BlockNumberWidth(block));
    for (int v = 0; v <= 5; ++v) {
      std::string& text = block.rows[static_cast<std::size_t>(v)];
      text += FilterCell(ctx.state.tables, f.FilterColumnPoints.At(col, v), v, f.FilterColumnLevels(0, col, v), " ");
      text += FilterCell(ctx.state.tables, f.FilterColumnConsecutives.At(col, v), v, f.FilterColumnLevels(1, col, v),
                         "|");
    }
    // Ten characters, the width of the two cells just added to each row.
    block.header += "pr   cr  |";
    AddBlockToLineBlock(out, lineBlock, block, ctx.lineWidth);
  }
  // AddBlockToLineBlock prints only when the next block does not fit, so the last line block is
  // still waiting here. Row 1 is empty when there was no filter column.
  if (!lineBlock.rows[1].empty()) PrintLineBlock(out, lineBlock, 16);
  for (int v = 0; v <= 5; ++v) {
    // A points maximum of 0 or of kNoLimit prints no line; for consecutives only kNoLimit does.
    if (f.EqualPointsMax[v] > 0 && f.EqualPointsMax[v] < kNoLimit)
      out.Line("Somma Punti Uguali       " + Bare(v) + " | Min:" + SignLed(f.EqualPointsMin[v]) + " Max " +
               SignLed(f.EqualPointsMax[v]) + " Colonne Filtro");
    if (f.EqualConsecutivesMax[v] < kNoLimit)
      out.Line("Somma Consecutivi Uguali " + Bare(v) + " | Min:" + SignLed(f.EqualConsecutivesMin[v]) + " Max " +
               SignLed(f.EqualConsecutivesMax[v]) + " Colonne Filtro");
  }
}

}  // namespace kvt
