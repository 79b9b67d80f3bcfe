// The first blocks of the conditions section: the table of the six-value
// conditions, the eleven-value condition, "Pari Dispari" and the first
// range-list condition.
#include <array>

#include "core/program_state.h"
#include "printing/listing_blocks.h"
#include "printing/listing_sections.h"
#include "printing/listing_texts.h"

namespace kvt {

namespace {

constexpr std::size_t kLevelIndentSix = 43;
constexpr std::size_t kLevelIndentEleven = 46;

// A six-value condition: its state row and, with a recovery value, its level row.
void PrintSixValueCondition(ListingContext& ctx, int id, const char* closing) {
  const ConditionsState& c = ctx.state.conditions;
  std::array<Byte, 6> states{};
  std::array<long long, 6> levels{};
  for (int v = 0; v <= 5; ++v) {
    states[static_cast<std::size_t>(v)] = c.ConditionCellState(id, v);
    levels[static_cast<std::size_t>(v)] = c.ConditionCellLevel(id, v);
  }
  const std::string row = ConditionStateRow(NameField(ctx.plan.conditionNames, id), states, closing);
  if (row.empty()) return;
  ctx.out.Line(row);
  if (HasState(states, 2)) ctx.out.Line(ConditionLevelRow(ctx.state.tables, kLevelIndentSix, levels));
}

}  // namespace

void PrintListingConditionTable(ListingContext& ctx) {
  ListingPrinter& out = ctx.out;
  const ConditionsState& c = ctx.state.conditions;

  out.PrintListingRule();
  out.Line(std::string(20, ' ') + "<<-- Condizioni -->>   <<- Recupero condizioni-->>", kStyleBold);
  for (int id = 1; id <= 64; ++id) {
    if (id >= 51 && id <= 61) continue;  // the parity patterns have a block of their own
    if (c.ConditionActive[id] == 1) PrintSixValueCondition(ctx, id, "   |");
  }

  // Id 79 prints under the name held at id 80.
  if (c.ConditionActive[79] == 1) {
    out.PrintListingRule();
    std::array<Byte, 11> states{};
    std::array<long long, 11> levels{};
    for (int v = 0; v <= 10; ++v) {
      states[static_cast<std::size_t>(v)] = c.TensUnitsDiffSumState[v];
      levels[static_cast<std::size_t>(v)] = c.TensUnitsDiffSumLevels[v];
    }
    const std::string row = ConditionStateRow(NameField(ctx.plan.conditionNames, 80), states, "|");
    if (!row.empty()) out.Line(row);
    if (HasState(states, 2)) out.Line(ConditionLevelRow(ctx.state.tables, kLevelIndentEleven, levels));
  }

  bool anyParity = false;
  for (int id = 51; id <= 61; ++id) anyParity = anyParity || c.ConditionActive[id] == 1;
  if (anyParity) {
    out.PrintListingRule();
    out.Line("Pari Dispari", kStyleBoldCentred);
    for (int id = 51; id <= 61; ++id)
      if (c.ConditionActive[id] == 1) PrintSixValueCondition(ctx, id, " |");
  }

  if (c.ConditionActive[141] == 1) {
    std::array<long long, 211> states{};
    for (int v = 0; v <= 210; ++v) states[static_cast<std::size_t>(v)] = c.AmbataDelaySumState[v];
    PrintRangeListBlock(ctx, 141, states, c.ConditionLevel[141], 13);
  }
}

}  // namespace kvt
