// The level settings: the recovery cells counted per level beside the least
// and greatest of each level, then the mixed-level groups.
#include <array>

#include "core/program_state.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

using LevelCounts = std::array<Long, 41>;

// Adds one cell to its level. Level 0 means the cell has none and is passed over; a level outside
// 1 to 40 ends the listing with ListingFailure instead of writing outside the array, which has 41
// places so that the level itself is the index.
void Count(LevelCounts& counts, long long level) {
  if (level == 0) return;
  if (level < 0 || level > 40) throw ListingFailure(kListingIndexError);
  ++counts[static_cast<std::size_t>(level)];
}

// The recovery cells of every counted family, per level.
LevelCounts CountLevelCells(const ProgramState& s) {
  const ConditionsState& c = s.conditions;
  const FiltersState& f = s.filters;
  LevelCounts counts{};
  for (int id = 1; id <= 97; ++id)
    if (c.ConditionActive[id] == 1)
      for (int v = 0; v <= 5; ++v) Count(counts, c.ConditionCellLevel(id, v));
  for (int k = 0; k <= 9; ++k)
    if (c.ConditionActive[88 + k] == 1)
      for (int d = 0; d <= 9; ++d) Count(counts, c.DigitPositionLevels(k, d));
  // Here the level belongs to the condition and not to a value: an id adds at most one, however
  // many recovery values it has.
  for (int id = 100; id <= 200; ++id)
    if (c.ConditionActive[id] == 1) Count(counts, c.ConditionLevel[id]);
  for (int d = 0; d <= 9; ++d)
    if (c.ConditionActive[131 + d] == 1)
      for (int v = 0; v <= 6; ++v) Count(counts, c.DigitPresenceLevels(d, v));
  if (c.ConditionActive[110] == 1)
    for (int v = 0; v <= 10; ++v) Count(counts, c.DigitCountLevels[v]);
  // The same limit PrintListingFilterColumns applies, needed here as well because this loop
  // indexes the filter tables on its own.
  if (f.FilterColumnCount > kMaxFilterColumns) throw ListingFailure(kListingIndexError);
  for (int col = 1; col <= f.FilterColumnCount; ++col)
    for (int v = 0; v <= 5; ++v) {
      // First index 0 holds the levels of the points cells, 1 those of the consecutives cells.
      Count(counts, f.FilterColumnLevels(0, col, v));
      Count(counts, f.FilterColumnLevels(1, col, v));
    }
  return counts;
}

}  // namespace

// Counts first and prints afterwards, so a level out of range throws before any line of this
// section is out. With no counted cell on any level the whole section is left out, mixed groups
// included, even if limits are set.
void PrintListingLevels(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const RulesState& r = ctx.state.rules;
  const TablesState& tables = ctx.state.tables;
  const LevelCounts counts = CountLevelCells(ctx.state);
  bool any = false;
  for (int n = 1; n <= 40; ++n) any = any || counts[static_cast<std::size_t>(n)] > 0;
  if (!any) return;

  out.PrintListingRule();
  out.Line("          <<--  Impostazioni Livelli  -->>");
  out.Line("                    Min.  Max.   Ins.");
  for (int n = 1; n <= 40; ++n) {
    const Long count = counts[static_cast<std::size_t>(n)];
    // A level is listed if any one of its minimum, maximum or count is above 0; limits set on a
    // level without cells therefore still show, with a count of 0.
    if (r.LevelMin[n] <= 0 && r.LevelMax[n] <= 0 && count <= 0) continue;
    out.Line(std::string(12, ' ') + "Liv. " + tables.LevelLabels[n] + " " + SignLed(r.LevelMin[n]) + "    " +
             SignLed(r.LevelMax[n]) + "     " + SignLed(count));
  }

  out.PrintListingRule();
  out.Line("          <<--    Livelli Mescolati   -->>");
  out.Line("     Livelli        Min.  Max");
  for (int g = 1; g <= 40; ++g) {
    std::string line = "(" + (g == 10 ? Bare(g) : SignLed(g)) + ") ";
    // The level is the first index and the group the second; the labels join the line in ascending
    // level order.
    for (int n = 1; n <= 40; ++n)
      if (r.MixedLevelMatrix(n, g) == 1) line += tables.LevelLabels[n];
    // Skips a line that holds little more than the group number, which drops the groups without
    // levels.
    if (CharCount(line) <= 6) continue;
    // Column 20 is where "Min." starts in the header line above.
    PadChars(line, 20);
    out.Line(line + SignLed(r.MixedLevelMin[g]) + "    " + SignLed(r.MixedLevelMax[g]));
  }
  out.PrintListingRule();
}

}  // namespace kvt
