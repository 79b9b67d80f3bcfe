// The quadri AND/OR: for each active quadro its head and thresholds, then its
// filter columns as narrow blocks side by side; the closing counts.
#include <vector>

#include "core/program_state.h"
#include "printing/listing_blocks.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

// The number width of a quadro block by its count of numbers: 4 below 7,
// then three times the count over six rounded up, 45 above 84.
std::size_t QuadroNumberWidth(int count) {
  if (count < 7) return 4;
  if (count > 84) return 45;
  return static_cast<std::size_t>(3 * ((count + 5) / 6));
}

void PadQuadroColumnBlock(int count, ListingBlock& block) { PadBlock(block, QuadroNumberWidth(count)); }

// Prints a line block that holds anything, then a rule kept with 12 lines.
void PrintQuadroLineBlock(ListingPrinter& out, ListingBlock& lineBlock) {
  if (lineBlock.rows[1].empty()) return;
  PrintLineBlock(out, lineBlock, 12);
}

void AppendQuadroColumnBlock(ListingPrinter& out, ListingBlock& block, ListingBlock& lineBlock, Long width) {
  block.header += "  |";
  if (static_cast<Long>(CharCount(lineBlock.rows[1]) + CharCount(block.rows[1])) > width)
    PrintQuadroLineBlock(out, lineBlock);
  JoinBlock(lineBlock, block);
}

}  // namespace

void PrintListingQuadri(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const FiltersState& f = ctx.state.filters;
  std::vector<int> active;
  for (int q = 1; q <= 20; ++q)
    if (f.QuadroActive[q] == 1) active.push_back(q);
  if (active.empty()) return;
  out.PrintListingRule();
  out.Line("<<--  Colonne Filtro OR  AND -->>", kStyleBoldCentred);
  for (int q : active) {
    const Long columns = f.QuadroColumnCount[q];
    if (columns > kMaxQuadroColumns) throw ListingFailure(kListingIndexError);
    const char* logic = f.QuadroLogic[q] == 1 ? "AND" : "OR";
    SetListingLineWidth(out, ctx.lineWidth);
    out.PrintListingRule();
    ListingBlock block, lineBlock;
    int row = 0;
    out.ListingKeepLines = 12;
    out.Line("(Quadro " + std::string(1, static_cast<char>('A' + q - 1)) + ") (N°Col =" + SignLed(columns) + ") (Logica Quadro=" +
             logic + ")");
    out.Line(" (Col Indov. Min=" + SignLed(f.QuadroAcceptedMin[q]) + " Max=" + SignLed(f.QuadroAcceptedMax[q]) +
             ") (Punti Tra Min=" + SignLed(f.QuadroHitsMin[q]) + " Max=" + SignLed(f.QuadroHitsMax[q]) + ")");
    out.ListingKeepLines = 0;
    const DynamicByteTable& numbers = f.QuadroColumns[q];
    for (int k = 1; k <= columns; ++k) {
      const int count = DealBlockNumbers(block, row, [&](int n) { return numbers.At(k, n) != 0; });
      block.header = Bare(k);
      PadQuadroColumnBlock(count, block);
      for (int h = 0; h <= 5; ++h)
        block.rows[static_cast<std::size_t>(h)] += f.QuadroPoints(q, k, h) != 0 ? SignLed(h) + "|" : "  |";
      AppendQuadroColumnBlock(out, block, lineBlock, ctx.lineWidth);
    }
    PrintQuadroLineBlock(out, lineBlock);
  }
  int andCount = 0, orCount = 0;
  for (int q = 1; q <= 20; ++q) {
    if (f.QuadroActive[q] != 1) continue;
    if (f.QuadroLogic[q] == 1) ++andCount;
    if (f.QuadroLogic[q] == 0) ++orCount;
  }
  out.Line("  Quadri In AND Inseriti =" + SignLed(andCount));
  if (orCount == 0) return;
  out.PrintListingRule();
  out.Line("  Quadri In OR Inseriti =" + SignLed(orCount));
  std::string guess = "  Quadri In OR da Indovinare = ";
  for (int c = 0; c <= 20; ++c)
    if (f.QuadriOrToGuess[c] == 1) guess += SignLed(c);
  out.Line(guess);
}

}  // namespace kvt
