/*
 * Counts the cells that carry each level and fits the level limits and mixed groups to those
 * counts. CountLevelCells supplies the array that FitLevelsToCells and MixedGroupCellSum take,
 * both indexed by level from 1 to 40.
 */
#include "conditions/editors/level_cells.h"

#include "conditions/engine/rules_in_use.h"
#include "core/program_state.h"

namespace kvt {

Bounded<Long, 0, 40> CountLevelCells(const ProgramState& s) {
  Bounded<Long, 1, 40> entries;
  CountLevelEntriesInPlay(s.conditions, s.filters, BoundedRowLevels::Every, entries);
  Bounded<Long, 0, 40> counts;
  for (int level = 1; level <= 40; ++level) counts[level] = entries[level];
  return counts;
}

Long ReadLeadingNumber(std::string_view text) {
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Checked after each digit, so n stays far below the 64-bit limit however long the text is.
    if (n > 2147483647LL) return 2147483647;
  }
  return static_cast<Long>(n);
}

// Limits are only ever lowered: with 3 cells, a Max of 5 becomes 3 and a Max of 2 stays.
void FitLevelsToCells(ProgramState& s, const Bounded<Long, 0, 40>& cells) {
  auto& r = s.rules;
  for (int l = 1; l <= 40; ++l) {
    if (cells[l] < r.LevelMin[l]) r.LevelMin[l] = cells[l];
    if (cells[l] < r.LevelMax[l]) r.LevelMax[l] = cells[l];
    if (cells[l] < 1)
      for (int g = 1; g <= 40; ++g) r.MixedLevelMatrix(l, g) = 0;
  }
}

Long MixedGroupCellSum(const ProgramState& s, const Bounded<Long, 0, 40>& cells, int group) {
  // Starting at -1 tells a group without members from one whose members have no cells, which sums
  // to 0.
  Long sum = -1;
  for (int l = 1; l <= 40; ++l) {
    if (s.rules.MixedLevelMatrix(l, group) == 1) sum = (sum < 0 ? 0 : sum) + cells[l];
  }
  return sum;
}

}  // namespace kvt
