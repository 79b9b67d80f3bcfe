// What the crossword receipt window "Cedolina Cruciverba:" shows, worked out
// from the crossword and what its editor counted: the numbers in play, the
// summary lines, the cost and one share of it, the shop block and the sizes
// of its grid; and its eleven colours, kept in piramide\cedolac.txt.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/bounded_array.h"
#include "core/safe_file.h"

namespace kvt {

struct CrosswordState;
struct ProgramState;

// The guarantee text of the receipt for the code of `family` (1..5) in
// CrosswordGuarantees: "    Garanzia integrale", "    Garanzia 4 punti  su 5
// Numeri", ...; nullopt for a code outside 0..6.
std::optional<std::string> GuaranteeText(const CrosswordState& crossword, int family);

struct CrosswordReceiptTexts {
  // Per number: 0 not in the grid, 1 in a plain cell, 2 in a fixed cell (the
  // last cell met, walking column by column, decides).
  Bounded<std::int32_t, 0, 55> InPlayMarks{};
  int inPlay = 0;
  std::string numbersCaption;  // Frame1
  std::string header;          // Label1(7)
  std::string size;            // Label1(6)
  std::string systems;         // Label1(10)
  std::string mainDiagonals;   // Label1(14)
  std::string secondaryDiagonals;  // Label1(15)
  std::optional<std::string> mode;  // Label1(11); none: the design text stays
  std::string columns;         // Label1(16)
  std::string cost;            // Label1(19)
  std::optional<std::string> shareCount;  // Label1(21); none: it keeps "1"
  std::string shareCost;       // Label1(22)
  std::array<std::optional<std::string>, 5> families;  // 1..4: Label1(25, 27, 29, 31)
  std::string removed;         // Label1(5)
  bool shopShown = true;       // Label1(8) hidden in Normale
  std::string shop;            // Label1(8), lines joined by line feeds
};
// `version` is major.minor.revision.
CrosswordReceiptTexts MakeCrosswordReceiptTexts(const ProgramState& state, const std::string& version);

// The grid MsCruc: every row as high and every column as wide as the share
// of 4,850 and 6,200 twips, rounded; the grid 70 twips more than its cells.
struct CrosswordReceiptGrid {
  int rowHeight = 0, colWidth = 0, height = 0, width = 0;
};
CrosswordReceiptGrid CrosswordReceiptGridSize(int rows, int columns);

// The eleven colours of the receipt, in the file's order: numbers' text and
// cells, grid's text and cells, personal caption, share cost, share numbers,
// fraction bar, "Quote:", total cost (0x00BBGGRR), and the diagonal colour.
struct CrosswordReceiptColours {
  std::array<std::int32_t, 10> element{};
  double diagonal = 0;
};
// As the receipt reads the file: nullopt when there is none (the window
// keeps its colours); values past the end of a short file repeat the last.
std::optional<CrosswordReceiptColours> LoadCrosswordReceiptColours(const std::filesystem::path& home);
// Ten whole numbers and the diagonal in the number form with a sign blank
// (" 65535"), a line each; false when it cannot be written (no piramide
// folder).
std::vector<std::string> CrosswordReceiptColourLines(const CrosswordReceiptColours& colours);
[[nodiscard]] bool SaveCrosswordReceiptColours(const std::filesystem::path& home, const CrosswordReceiptColours& colours,
                                               WriteResult* why = nullptr);

}  // namespace kvt
