// Line systems of a crossword (runs of five or more numbered cells along the
// walked lines), the columns each develops into, and the column counts the
// editor shows before any development. Nothing here enumerates columns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/state/crossword_state.h"

namespace kvt {

// Fills every entry of lengths 5..25, codes 0..6 and fixed counts 0..3; the
// others stay 0. A line whose table is held with more rows than stated
// counts the rows held, the columns its development gives.
void FillLineSystemColumns(LineSystemColumnTable& table);

enum class LineCountOutcome {
  Complete,    // every line counted
  Incomplete,  // an empty cell: the summary stays all zero
  TooManyFixed // a run with four or more fixed numbers: the count stopped there
};

// Rebuilds `counts` and `lengths` from the grid (both emptied first).
LineCountOutcome CountLineSystems(const CrosswordState& crossword, CrosswordSystemCountTable& counts,
                                  LineLengthCountTable& lengths);

// True when no cell inside the grid's size is empty.
bool CrosswordGridFull(const CrosswordState& crossword);

// Line systems per family 1..4 and all of them in element 0.
std::array<std::int32_t, 5> FamilyTotals(const CrosswordSystemCountTable& counts);
// The captions LabSistemi(1..5): the count, then " Sist. Orizzontali:",
// " Sist. Verticali:", "  Diagonali" ("0  Diagonali" in a grid that is not
// square), " Diagonali sec." and " Sistemi".
std::array<std::string, 6> FamilyCaptionTexts(const std::array<std::int32_t, 5>& totals, bool squareGrid);

// Column counts of the Globale and Normale modes: per family under its own
// code (1..4) and all families under the Globale code (5); codes[k] is the
// code of family k, codes[5] the Globale one.
struct FamilyColumnCounts {
  std::array<std::int64_t, 6> family{};  // 1..4 own code, 5 Globale
  std::int64_t total = 0;                // Globale: family[5]; else the sum of 1..4
};
FamilyColumnCounts CountFamilyColumns(const CrosswordSystemCountTable& counts, const LineSystemColumnTable& table,
                                      const std::array<int, 6>& codes, int mode);

// Column counts of the Avanzata mode: per advanced row 1..84 (none when the
// row has no line system) and their total.
struct AdvancedColumnCounts {
  std::array<std::optional<std::int64_t>, 85> row{};
  std::int64_t total = 0;
};
AdvancedColumnCounts CountAdvancedColumns(const LineLengthCountTable& lengths, const LineSystemColumnTable& table,
                                          const Bounded<Byte, 0, 85>& advancedCodes);

// A count as the 32-bit total the editor keeps (never past its range).
std::int32_t ColumnTotalOf(std::int64_t count);

}  // namespace kvt
