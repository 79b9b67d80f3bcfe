// The pattern rows of the two six-value windows with patterns: the parity
// patterns of "Pari e dispari:" (ids 51..61, ParityPatterns) and the odd/
// even sequele of "Sequele pari dispari" (ids 23..33, SequelaPatterns).
// Both edit eleven rows of five symbols in a grid, one symbol cell at a
// time, and tidy their rows before a run and at "OK" so that the rows with
// states come first, then the rows holding only symbols. What differs is
// the symbol set (PatternSymbolSet): its empty code, its texts and the
// sequele's rule that symbols grow from the left.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;

struct PatternSymbolSet {
  // Symbols run 0 ("D", odd), 1 ("P", even), [2 "PD", either,] empty.
  Byte empty = 2;
  std::array<const char*, 4> gridText{};     // by code
  std::array<const char*, 4> captionText{};  // by code
  // Symbols must be entered from the first position on, and a symbol with
  // symbols after it changes only among the non-empty ones.
  bool growsFromLeft = false;

  // The code after s in the cycle empty, "D", "P"[, "PD"], empty.
  Byte Next(Byte s) const { return s >= empty ? 0 : static_cast<Byte>(s + 1); }
  // The text of code s in the grid; empty for a code out of range.
  std::string GridText(Byte s) const { return s <= empty ? gridText[s] : ""; }
  std::string Caption(const std::array<Byte, 6>& symbols) const;
};

const PatternSymbolSet& ParitySymbols();
const PatternSymbolSet& SequelaSymbols();

// The pending action of a pattern cell.
enum class PatternAction {
  Rotate,  // a left click: one step along the cycle
  Even,    // "P"
  Odd,     // "D"
  Either,  // "T" (sequele only)
  Clear,   // Backspace, "C", another mouse button
};

enum class PatternEditResult {
  None,     // the marker column: nothing happens
  Refused,  // a symbol after an empty one (sequele): "Informazione", nothing changes
  Changed,
};

struct PatternEdit {
  PatternEditResult result = PatternEditResult::None;
  PatternAction action = PatternAction::Rotate;  // the pending action afterwards
};

// One edit of symbol column c (1..5; 0 is the marker) of a row whose
// symbols are in symbols[1..5].
PatternEdit EditPatternSymbol(std::array<Byte, 6>& symbols, int column, PatternAction action,
                              const PatternSymbolSet& set);

// One row of a pattern window's working copies.
struct PatternRow {
  Byte active = 0;
  std::array<Byte, 6> states{};   // by value 0..5
  std::array<Long, 6> levels{};   // by value 0..5
  std::array<Byte, 6> symbols{};  // positions 1..5; [0] unused
  bool HasState() const;
  bool HasSymbol(Byte empty) const;
};

// The rows' tidying before a run (confirmed false) and at "OK" (true): a
// row with states and no symbol loses its states; the rows with states move
// up with their states, levels and activation (the row they leave goes out
// of play at "OK"); behind them the rows with only symbols move up, symbols
// alone. Rows keep their order within each group.
void TidyPatternRows(std::vector<PatternRow>& rows, const PatternSymbolSet& set, bool confirmed);
inline void TidyParityPatterns(std::vector<PatternRow>& rows, bool confirmed) {
  TidyPatternRows(rows, ParitySymbols(), confirmed);
}
inline void CompactPatterns(std::vector<PatternRow>& rows, bool confirmed) {
  TidyPatternRows(rows, SequelaSymbols(), confirmed);
}

// The shared pattern table of a window, as rows of symbols 1..5.
struct PatternTable {
  const PatternSymbolSet* set = nullptr;
  int firstId = 0;    // the condition id of row 1
  bool sequela = false;  // SequelaPatterns (with its length in column 0), else ParityPatterns
  std::array<Byte, 6> Read(const ConditionsState& k, int row) const;  // row 1..11
  // Writes symbols 1..5; a sequela's length becomes the number of its
  // symbols that are not empty.
  void Write(ConditionsState& k, int row, const std::array<Byte, 6>& symbols) const;
};
PatternTable ParityPatternTable();
PatternTable SequelaPatternTable();

}  // namespace kvt
