// The digit and remainder conditions as rows of value cells, then the sums
// and the sums of tens and units as range lists.
#include <array>
#include <vector>

#include "core/program_state.h"
#include "printing/listing_blocks.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

// One value-row condition: the row and, with a recovery value, its level row
// of `indent` blanks; ids 88..97 follow a row without recovery with an empty line.
void PrintValueRow(ListingContext& ctx, int id, std::span<const Byte> states, std::size_t indent,
                   std::span<const long long> levels, bool emptyLineAfterAccepted) {
  const std::string row = ConditionStateRow(NameField(ctx.plan.conditionNames, id), states, "|");
  if (row.empty()) return;
  ctx.out.Line(row);
  if (HasState(states, 2))
    ctx.out.Line(ConditionLevelRow(ctx.state.tables, indent, levels));
  else if (emptyLineAfterAccepted)
    ctx.out.Line("");
}

bool AnyInPlay(const ConditionsState& c, int first, int last) {
  for (int id = first; id <= last; ++id)
    if (c.ConditionActive[id] == 1) return true;
  return false;
}

}  // namespace

void PrintListingDigitsAndSums(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const ConditionsState& c = ctx.state.conditions;

  if (c.ConditionActive[110] == 1) {
    out.PrintListingRule();
    std::array<Byte, 11> states{};
    std::array<long long, 11> levels{};
    for (int v = 0; v <= 10; ++v) {
      states[static_cast<std::size_t>(v)] = c.DigitCountState[v];
      levels[static_cast<std::size_t>(v)] = c.DigitCountLevels[v];
    }
    PrintValueRow(ctx, 110, states, 46, levels, false);
  }

  if (AnyInPlay(c, 88, 97)) {
    out.PrintListingRule();
    for (int id = 88; id <= 97; ++id) {
      if (c.ConditionActive[id] != 1) continue;
      std::array<Byte, 10> states{};
      std::array<long long, 10> levels{};
      for (int d = 0; d <= 9; ++d) {
        states[static_cast<std::size_t>(d)] = c.DigitPositionState(id - 88, d);
        levels[static_cast<std::size_t>(d)] = c.DigitPositionLevels(id - 88, d);
      }
      PrintValueRow(ctx, id, states, 44, levels, true);
    }
  }

  if (AnyInPlay(c, 131, 140)) {
    out.PrintListingRule();
    for (int id = 131; id <= 140; ++id) {
      if (c.ConditionActive[id] != 1) continue;
      std::array<Byte, 8> states{};
      std::array<long long, 7> levels{};
      for (int v = 0; v <= 7; ++v) states[static_cast<std::size_t>(v)] = c.DigitPresenceState(id - 131, v);
      for (int v = 0; v <= 6; ++v) levels[static_cast<std::size_t>(v)] = c.DigitPresenceLevels(id - 131, v);
      PrintValueRow(ctx, id, states, 43, levels, false);
    }
  }

  // The remainders print under the names held at ids 70..77 and end a row
  // with recovery values with their level.
  if (AnyInPlay(c, 100, 107)) {
    out.PrintListingRule();
    for (int id = 100; id <= 107; ++id) {
      if (c.ConditionActive[id] != 1) continue;
      std::array<Byte, 11> states{};
      for (int v = 0; v <= 10; ++v) states[static_cast<std::size_t>(v)] = c.RemainderTable(id - 100, v);
      std::string row = ConditionStateRow(NameField(ctx.plan.conditionNames, id - 30), states, "|");
      if (HasState(states, 2)) {
        PadChars(row, 61);
        row += "Liv=" + LevelCode(ctx.state.tables, c.ConditionLevel[id]);
      }
      out.Line(row);
    }
  }

  // Sums over the table's whole range, 0 to 265.
  for (int id = 111; id <= 114; ++id) {
    if (c.ConditionActive[id] != 1) continue;
    std::array<long long, 266> states{};
    for (int v = 0; v <= 265; ++v) states[static_cast<std::size_t>(v)] = c.SumTable(id - 110, v);
    PrintRangeListBlock(ctx, id, states, c.ConditionLevel[id], 10);
  }
  for (int id = 128; id <= 130; ++id) {
    if (c.ConditionActive[id] != 1) continue;
    std::array<long long, 60> states{};
    for (int v = 0; v <= 59; ++v) states[static_cast<std::size_t>(v)] = c.TensUnitsSumState(id - 128, v);
    PrintRangeListBlock(ctx, id, states, c.ConditionLevel[id], 13);
  }
}

}  // namespace kvt
