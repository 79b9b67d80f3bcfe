#include "printing/listing_blocks.h"

#include "core/program_state.h"
#include "printing/listing_texts.h"

namespace kvt {

void PrintRangeListBlock(ListingContext& ctx, int nameId, std::span<const long long> states, long long level,
                         int threshold) {
  ListingPrinter& out = ctx.out;
  out.PrintListingRule();
  const std::string name = NameField(ctx.plan.conditionNames, nameId);
  out.Line(name);
  for (const std::string& line : ValueRangeList(states, 1, threshold)) out.Line(line);
  out.Line(ConditionLevelLine(ctx.state.tables, name, level));
  for (const std::string& line : ValueRangeList(states, 2, threshold)) out.Line(line);
}

void PrintKeptRule(ListingPrinter& out, Long keepLines) {
  out.ListingKeepLines = keepLines;
  out.PrintListingRule();
  out.ListingKeepLines = 0;
}

void PrintKeptHeading(ListingPrinter& out, const char* heading) {
  PrintKeptRule(out, 12);
  out.Line(heading, kStyleBoldCentred);
}

void SetListingLineWidth(const ListingPrinter& out, Long& width) {
  switch (out.ListingFontSize) {
    case 14: width = 64; break;
    case 12: width = 78; break;
    case 9: width = 107; break;
    default: break;
  }
}

void ListingBlock::Clear() {
  header.clear();
  for (std::string& r : rows) r.clear();
}

std::string BlockNumberCell(int n) { return n < 10 ? "." + std::to_string(n) + " " : std::to_string(n) + " "; }

void PadBlock(ListingBlock& block, std::size_t w) {
  PadChars(block.header, w);
  for (std::string& r : block.rows) PadChars(r, w);
}

std::size_t BlockNumberWidth(const ListingBlock& block) {
  return block.rows[1].empty() ? 0 : CharCount(block.rows[1]) + 1;
}

void PrintLineBlock(ListingPrinter& out, ListingBlock& lineBlock, Long keepLines) {
  out.Line("  |" + lineBlock.header);
  for (int r = 0; r <= 5; ++r) out.Line(std::to_string(r) + " |" + lineBlock.rows[static_cast<std::size_t>(r)]);
  lineBlock.Clear();
  PrintKeptRule(out, keepLines);
}

void AddBlockToLineBlock(ListingPrinter& out, ListingBlock& lineBlock, ListingBlock& block, Long width) {
  if (static_cast<Long>(CharCount(lineBlock.rows[1]) + CharCount(block.rows[1])) > width)
    PrintLineBlock(out, lineBlock, 12);
  JoinBlock(lineBlock, block);
}

void JoinBlock(ListingBlock& lineBlock, ListingBlock& block) {
  lineBlock.header += block.header;
  for (int r = 0; r <= 5; ++r) lineBlock.rows[static_cast<std::size_t>(r)] += block.rows[static_cast<std::size_t>(r)];
  block.Clear();
}

}  // namespace kvt
