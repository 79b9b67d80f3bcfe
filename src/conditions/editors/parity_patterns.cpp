/*
 * Changes single symbols of a pattern row, sorts whole rows so that the used ones stand first, and
 * moves patterns to and from the shared tables. Both windows run through the same code; the symbol
 * set passed in supplies the empty code, the texts and the rule for growing from the left. An edit
 * works by presetting the cell and then taking one step along the symbol cycle. Tidying works in
 * two rounds, first on rows with states, then on the rows behind them.
 */
#include "conditions/editors/parity_patterns.h"

#include <utility>

#include "core/state/conditions_state.h"

namespace kvt {

namespace {

// Each tidying pass lifts a row by one place, so eleven passes are enough for the last of eleven
// rows to reach the top.
constexpr int kRows = 11;

}  // namespace

std::string PatternSymbolSet::Caption(const std::array<Byte, 6>& symbols) const {
  std::string out;
  // Codes above the empty one are shown as empty, which also keeps the index inside the text
  // array.
  for (int k = 1; k <= 5; ++k) out += symbols[k] <= empty ? captionText[symbols[k]] : captionText[empty];
  return out;
}

const PatternSymbolSet& ParitySymbols() {
  static const PatternSymbolSet set{2, {"D", "P", "", ""}, {"D", "P", " - ", " - "}, false};
  return set;
}

const PatternSymbolSet& SequelaSymbols() {
  static const PatternSymbolSet set{3, {"D", "P", "PD", ""}, {"D", "P", " * ", " - "}, true};
  return set;
}

PatternEdit EditPatternSymbol(std::array<Byte, 6>& symbols, int column, PatternAction action,
                              const PatternSymbolSet& set) {
  PatternEdit out{PatternEditResult::None, action};
  if (column < 1 || column > 5) return out;
  Byte& cell = symbols[static_cast<std::size_t>(column)];
  if (cell > set.empty) cell = set.empty;  // a stray code reads as empty
  if (set.growsFromLeft) {
    // An empty cell on the left blocks every action except a clear: with column 2 empty, column 3
    // refuses even a rotation.
    if (column > 1 && action != PatternAction::Clear && symbols[static_cast<std::size_t>(column - 1)] >= set.empty) {
      out.result = PatternEditResult::Refused;
      return out;
    }
    // A symbol with symbols after it stays a symbol: "PD" and a clear give "D".
    if (column <= 4 && symbols[static_cast<std::size_t>(column + 1)] < set.empty &&
        (cell == 2 || action == PatternAction::Clear))
      out.action = action = PatternAction::Odd;
  }
  // The preset is the code before the wanted one in the cycle.
  switch (action) {
    // Each preset relies on the step after the switch: 0 becomes 1, "P".
    case PatternAction::Even: cell = 0; break;
    case PatternAction::Odd: cell = set.empty; break;
    // Steps to 2, which is "PD" for the sequele but the empty code in the parity set.
    case PatternAction::Either: cell = 1; break;
    // For the sequele this presets 2, and the step makes it 3, empty.
    case PatternAction::Clear: cell = static_cast<Byte>(set.empty - 1); break;
    case PatternAction::Rotate: break;
  }
  cell = set.Next(cell);
  out.result = PatternEditResult::Changed;
  return out;
}

bool PatternRow::HasState() const {
  for (Byte s : states)
    if (s != 0) return true;
  return false;
}

bool PatternRow::HasSymbol(Byte empty) const {
  for (int k = 1; k <= 5; ++k)
    if (symbols[static_cast<std::size_t>(k)] < empty) return true;
  return false;
}

void TidyPatternRows(std::vector<PatternRow>& rows, const PatternSymbolSet& set, bool confirmed) {
  const int n = static_cast<int>(rows.size());
  // In the first round this marks rows with states; rows holding only symbols count as free and
  // may be passed.
  std::vector<bool> inUse(rows.size(), false);
  for (int i = 0; i < n; ++i) {
    PatternRow& r = rows[static_cast<std::size_t>(i)];
    if (!r.HasState()) continue;
    if (!r.HasSymbol(set.empty))
      r.states.fill(0);
    else
      inUse[static_cast<std::size_t>(i)] = true;
  }
  // Symbols are swapped, not copied, so a row with only symbols that is overtaken moves down
  // instead of being lost.
  auto swapSymbols = [&rows](std::size_t a, std::size_t b) {
    for (int k = 1; k <= 5; ++k) std::swap(rows[a].symbols[static_cast<std::size_t>(k)], rows[b].symbols[static_cast<std::size_t>(k)]);
  };
  for (int pass = 0; pass < kRows; ++pass) {
    for (int i = 0; i + 1 < n; ++i) {
      const auto a = static_cast<std::size_t>(i), b = a + 1;
      if (!inUse[b] || inUse[a]) continue;
      // The upper row has no states, so its state, level and activation fields can be overwritten.
      rows[a].states = rows[b].states;
      rows[a].levels = rows[b].levels;
      rows[a].active = rows[b].active;
      swapSymbols(a, b);
      rows[b].states.fill(0);
      rows[b].levels.fill(0);
      if (confirmed) rows[b].active = 0;
      inUse[a] = true;
      inUse[b] = false;
    }
  }
  // The rows with states are now contiguous: if they stood at indexes 1 and 4, they are at 0 and
  // 1, and `first` becomes 2.
  int first = 0;
  while (first < n && rows[static_cast<std::size_t>(first)].HasState()) ++first;
  // The marks change meaning here: from `first` on, they tell which rows hold a symbol.
  for (int i = first; i < n; ++i) inUse[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i)].HasSymbol(set.empty);
  for (int pass = 0; pass < kRows; ++pass) {
    for (int i = first; i + 1 < n; ++i) {
      const auto a = static_cast<std::size_t>(i), b = a + 1;
      if (!inUse[b] || inUse[a]) continue;
      swapSymbols(a, b);
      inUse[a] = true;
      inUse[b] = false;
    }
  }
}

std::array<Byte, 6> PatternTable::Read(const ConditionsState& k, int row) const {
  // Column 0 stays 0 for both tables; a caller that needs a sequela's stored length must fetch it
  // itself.
  std::array<Byte, 6> out{};
  for (int c = 1; c <= 5; ++c) {
    const Byte s = sequela ? k.SequelaPatterns(row, c) : k.ParityPatterns(row, c);
    out[static_cast<std::size_t>(c)] = s;
  }
  return out;
}

void PatternTable::Write(ConditionsState& k, int row, const std::array<Byte, 6>& symbols) const {
  Byte length = 0;
  for (int c = 1; c <= 5; ++c) {
    const Byte s = symbols[static_cast<std::size_t>(c)];
    if (sequela) {
      k.SequelaPatterns(row, c) = s;
      // "D", "PD" and three empty cells store a length of 2.
      if (s != set->empty) ++length;
    } else {
      k.ParityPatterns(row, c) = s;
    }
  }
  if (sequela) k.SequelaPatterns(row, 0) = length;
}

PatternTable ParityPatternTable() { return {&ParitySymbols(), 51, false}; }
PatternTable SequelaPatternTable() { return {&SequelaSymbols(), 23, true}; }

}  // namespace kvt
