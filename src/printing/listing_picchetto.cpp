// The last blocks of the conditions section: the picchetto sums as blocks
// set side by side, and the value-table conditions as range lists.
#include <array>

#include "core/program_state.h"
#include "printing/listing_blocks.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

// A picchetto bound held in hundredths: its text, empty below 100 (not set).
std::string PicchettoBoundText(Long held) {
  // Anything below 1.00 counts as not set, so the smallest bound that prints is 100, that is 1.
  if (held <= 99) return {};
  // Currency counts ten-thousandths, hence the factor 100: a held 1250 becomes 125000, which is
  // 12.5. The cast comes first so that the product is formed in 64 bits.
  std::string t = CurrencyPlainText(Currency{static_cast<std::int64_t>(held) * 100});
  PadChars(t, 4);
  return t;
}

}  // namespace

void PrintListingPicchetto(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const ConditionsState& c = ctx.state.conditions;
  if (c.ConditionActive[143] != 1) return;
  // Guards the entry index e used on the picchetto tables below; it throws before the heading is
  // printed.
  if (c.PicchettoSumCount > 55) throw ListingFailure(kListingIndexError);
  PrintKeptHeading(out, "<<--  Somma Picchetto  -->>");
  out.Line("");
  SetListingLineWidth(out, ctx.lineWidth);
  ListingBlock block, lineBlock;
  for (int e = 1; e <= c.PicchettoSumCount; ++e) {
    block.header = Bare(e) + (c.PicchettoSumMode[e] != 0 ? "Picch" : "Somma");
    int row = 0;
    DealBlockNumbers(block, row, [&](int n) { return c.PicchettoSumNumbers(e, n) != 0; });
    // Pads before any bound is appended, so that the bounds of rows 1 to 5 and the header titles
    // start at the same position.
    PadBlock(block, BlockNumberWidth(block));
    // Row 0 takes no bounds here and keeps only its padding; the five bound rows match the five
    // rows the numbers are dealt to.
    for (int r = 1; r <= 5; ++r) {
      std::string& text = block.rows[static_cast<std::size_t>(r)];
      for (int b = 1; b <= 3; ++b) {
        const std::string t = PicchettoBoundText(c.PicchettoSumRanges(e, r, b));
        text += t.empty() ? ".... " : t + " ";
      }
      const std::string t = PicchettoBoundText(c.PicchettoSumRanges(e, r, 4));
      // The level is shown only with a fourth bound. Without one, blanks take the place of "-" and
      // the code, and the row keeps the 23 characters of the titles added below.
      text += t.empty() ? "....   |" : t + "-" + LevelCode(ctx.state.tables, c.PicchettoSumLevels(e, r)) + "|";
    }
    block.header += "Min  Max  Min  Max  L |";
    AddBlockToLineBlock(out, lineBlock, block, ctx.lineWidth);
  }
  // Prints the blocks still held after the last entry; with no entries there is nothing to print.
  if (!lineBlock.rows[1].empty()) PrintLineBlock(out, lineBlock, 16);
}

// Copies each active condition's 56 states into one array and leaves the layout to
// PrintRangeListBlock, so the tables differ only in the reader function.
void PrintListingValueTables(ListingContext& ctx) {
  const ConditionsState& c = ctx.state.conditions;
  struct Group {
    int first, last;
    Byte (*state)(const ConditionsState&, int kind, int v);
  };
  // The order of the groups is the order of printing, so 125 to 127 come before 115 to 118. The
  // lambdas capture nothing, which lets them convert to plain function pointers in a constexpr
  // table.
  static constexpr Group kGroups[] = {
      {125, 127, [](const ConditionsState& k, int kind, int v) { return k.CentreTable(kind, v); }},
      {115, 118, [](const ConditionsState& k, int kind, int v) { return k.GapTable(kind, v); }},
      {119, 123, [](const ConditionsState& k, int kind, int v) { return k.BoxTable(kind, v); }},
      {145, 154, [](const ConditionsState& k, int kind, int v) { return k.PairDistanceTable(kind, v); }},
  };
  for (const Group& g : kGroups) {
    for (int id = g.first; id <= g.last; ++id) {
      if (c.ConditionActive[id] != 1) continue;
      std::array<long long, 56> states{};
      // Kinds count from 1 within a group: id 117 reads GapTable with kind 3.
      for (int v = 0; v <= 55; ++v) states[static_cast<std::size_t>(v)] = g.state(c, id - g.first + 1, v);
      PrintRangeListBlock(ctx, id, states, c.ConditionLevel[id], 13);
    }
  }
}

}  // namespace kvt
