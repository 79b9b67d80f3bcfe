/*
 * Turns counts and panel state into what the condition view shows: cell texts, bar geometry and
 * colours, titles, grid tables and the editor to open. The functions keep no state beyond constant
 * tables and texts built once. The grid tables tie a grid number to a heading, a condition id and
 * a distribution row; EditorOfGrid derives the same ids from ranges of grid numbers, so the two
 * must change together.
 */
#include "conditions/analysis/view/condition_view.h"

#include <algorithm>

#include "core/text_file.h"

namespace kvt {

std::string CountText(int value, std::int32_t count) { return std::to_string(value) + " =" + Str(count); }

// A dash stands for any count below 1, so a zero never appears as a number here, unlike in
// CountText.
std::string ValueCellText(int value, std::int32_t count) {
  return count < 1 ? std::to_string(value) + " =  -" : std::to_string(value) + " =" + Str(count);
}

std::string SumCellText(int sum, std::int32_t count) {
  return count < 1 ? Str(sum) + " =  -" : Str(sum) + " =" + Str(count);
}

double BarLeftMm(int k) { return 16.5 + 2.93 * (k + 1); }

double BarHeightMm(std::int32_t count, std::int32_t largest) {
  // The factor 0.42 makes the product a double before the division, so no fraction is lost: count
  // 10 with largest 20 gives 21 mm. A largest of 0 gives height 0 instead of a division by zero.
  return largest > 0 ? count * 0.42 / largest * 100 : 0;
}

std::int32_t BarColour(int k) {
  static constexpr std::array<std::int32_t, 8> kPalette{
      128 + 256 * 128 + 65536 * 128,  // 8 grey
      65536 * 255,                     // 9 blue
      256 * 255,                       // 10 green
      256 * 255 + 65536 * 255,         // 11 cyan
      255,                             // 12 red
      255 + 65536 * 255,               // 13 magenta
      255 + 256 * 255,                 // 14 yellow
      255 + 256 * 255 + 65536 * 255};  // 15 white
  // The colours repeat every 15 values: places 0 to 6 and 7 to 13 both run through 8 to 14, and
  // place 14 alone is white. So k = 16 has place 1 and is blue, k = 29 is white. k must not be
  // negative, or the index would leave the palette.
  const int place = k % 15;
  const int colour = place == 14 ? 15 : 8 + place % 7;
  return kPalette[static_cast<std::size_t>(colour - 8)];
}

std::string BarReadout(int k, std::int32_t count) { return "N° = " + Str(k) + " Quantita = " + Str(count); }

std::string BarTooltip(std::int32_t count) { return Str(count) + " "; }

const std::string& ChartRuler() {
  static const std::string ruler = [] {
    std::string r = "   ";
    for (int n = 1; n <= 55; ++n) {
      // The ruler gives each value four characters; this one extra blank moves the ticks of 51 to
      // 55 one character to the right.
      if (n == 51) r += ' ';
      r += ' ';
      r += n == 1 || n % 5 == 0 ? '|' : '\'';
      r += "  ";
    }
    // Drops one of the two blanks that follow the last tick.
    r.pop_back();
    return r;
  }();
  return ruler;
}

const std::string& ChartAxis() {
  static const std::string axis =
      "  1              5               10               15              20              25              30        "
      "       35              40              45               50               55";
  return axis;
}

std::optional<std::string> ChartTitle(int row) {
  static const char* const kPairs[] = {"1 e il N°2", "1 e il N°3", "1 e il N°4", "1 e il N°5", "2 e il N°3",
                                       "2 e il N°4", "2 e il N°5", "3 e il N°4", "3 e il N°5", "4 e il N°5"};
  switch (row) {
    case 0: return "  Picchetto  ";
    case 1: return "  Distanza massima  ";
    case 2: return "  Distanze estreme  ";
    case 3: return "  Distanza minima  ";
    case 10: return "  Distanza media  ";
    case 12: return "  Baricentro totale  ";
    case 13: return "  Baricentro pari  ";
    case 14: return "  Baricentro dispari  ";
    default: break;
  }
  // Row 6 gives "3° casella".
  if (row >= 4 && row <= 8) return "  " + std::to_string(row - 3) + "° casella  ";
  // Row 17 reads entry 2, the pair 1 and 4. The bounds match the ten entries of kPairs.
  if (row >= 15 && row <= 24) return std::string("   Distanza tra il N°") + kPairs[row - 15] + " ";
  return std::nullopt;
}

// A null heading leaves the grid's text alone. That works for 16 and 22 because neither the vortex
// nor the pattern panel writes to those two grids.
const std::array<CountGridDef, 24>& GenericConditionGrids() {
  static const std::array<CountGridDef, 24> grids{{
      {1, "Pari", 1, 1},
      {2, "Pari Consecut.", 2, 2},
      {3, "Dispari", 3, 3},
      {4, "Dispari Consec.", 4, 4},
      {5, "Consecutivi 4", 5, 5},
      {6, "Consecutivi 3", 6, 6},
      {7, "Consecutivi 2", 7, 7},
      {8, "Consec. 2 P.n", 8, 8},
      {9, "Simm. totale", 9, 9},
      {10, "Simm. diretta", 10, 10},
      {11, "Simm. inversa", 11, 11},
      {12, "Gemelli", 12, 12},
      {13, "Ponte", 13, 13},
      {14, "Ponte. Pn", 14, 14},
      {15, "Interruzioni", 15, 15},
      {16, nullptr, 16, 16},  // keeps the header of the load
      {17, "Interr. dispari", 17, 17},
      {18, "Interr. consecut.", 18, 18},
      {19, "Distanze pari", 19, 19},
      {20, "Distanze dispari", 20, 20},
      {21, "Gruppi Pari", 21, 21},
      {22, nullptr, 22, 22},
      {34, "Decine Differenti", 45, 34},
      {35, "Unità Differenti", 62, 40},
  }};
  return grids;
}

// These grid numbers also occur in the generic table, so every row brings its own heading to
// replace the one left by another panel.
const std::array<CountGridDef, 13>& VortexGrids() {
  static const std::array<CountGridDef, 13> grids{{
      {1, "Vortice diretto", 34, 23},
      {2, "Bracci diretto", 35, 24},
      {3, "Vortice inverso", 36, 25},
      {4, "Bracci inverso", 37, 26},
      {9, "Sequenze 1", 38, 27},
      {10, "Sequenze 2", 39, 28},
      {11, "Sequenze 3", 40, 29},
      {12, "Sequenze 4", 41, 30},
      {17, "Consec. Tot", 63, 41},
      {18, "Consec. max", 64, 42},
      {19, "Consec pron 4", 48, 37},
      {20, "Consec pron 3", 49, 38},
      {21, "Consec pron 2", 50, 39},
  }};
  return grids;
}

// Symbols outside the handled values add nothing. With parity, {2, 1, 0, 3, 3} builds " - PD",
// which is trimmed to "- PD".
std::string PatternHeader(const std::array<std::uint8_t, 5>& symbols, bool sequela) {
  std::string h;
  for (std::uint8_t s : symbols) {
    if (s == 0) h += "D";
    else if (s == 1) h += "P";
    else if (s == 2) h += sequela ? " * " : " - ";
    else if (s == 3 && sequela) h += " - ";
  }
  return Trim(h);
}

// selectedDistribution has two meanings: in mode 0 it is the panel number and the grid decides
// further, in modes 2 to 5 it is the chart row and the grid is ignored.
std::optional<ViewEditor> EditorOfGrid(int buttonSetMode, int selectedDistribution, int sumKind, int grid) {
  const int i = grid;
  switch (buttonSetMode) {
    case 0: break;
    case 1: return ViewEditor{"CondizioneDue", sumKind + 1};
    case 2: return ViewEditor{"Condizioni3", selectedDistribution - 3};
    case 3: return ViewEditor{"CondBaricentro", selectedDistribution - 11};
    case 4: {
      // Turns the chart row back into the number of its sub-button: rows 2, 3, 1 and 10 give 1, 2,
      // 3 and 4.
      const int id = selectedDistribution == 2 ? 1 : selectedDistribution == 3 ? 2 : selectedDistribution == 1 ? 3 : 4;
      return ViewEditor{"CondizioniTre", id};
    }
    case 5: return ViewEditor{"Condizioni4", selectedDistribution - 14};
    default: return std::nullopt;
  }
  switch (selectedDistribution) {
    case 1:
      if (i == 1 || i == 2) return ViewEditor{"ConBuconero", 1};
      if (i == 3 || i == 4) return ViewEditor{"ConBuconero", 3};
      if (i == 13 || i == 14) return ViewEditor{"ConBuconero", 13};
      if (i == 19 || i == 20) return ViewEditor{"ConBuconero", 19};
      if (i == 21 || i == 22) return ViewEditor{"ConBuconero", 21};
      if ((i >= 5 && i <= 11) || (i >= 15 && i <= 18)) return ViewEditor{"CondizSequenze", i};
      if (i == 12) return ViewEditor{"CondizSola"};
      if (i == 34 || i == 35) return ViewEditor{"ConDecPiuUniDiff"};
      return std::nullopt;
    case 2: return ViewEditor{"CondResti"};
    case 7: return ViewEditor{"CondizTre"};
    case 8: return ViewEditor{"SequeleDue"};
    case 9:
      if (i == 1 || i == 2) return ViewEditor{"ConBuconero", 34};
      if (i == 3 || i == 4) return ViewEditor{"ConBuconero", 36};
      if (i == 17 || i == 18) return ViewEditor{"ConBuconero", 63};
      // Adding 29 yields the ids of VortexGrids: grid 10 gives 39, grid 21 gives 50.
      if ((i >= 9 && i <= 12) || (i >= 19 && i <= 21)) return ViewEditor{"CondizSequenze", i + 29};
      return std::nullopt;
    default: return std::nullopt;
  }
}

// Within 0 to 3 only the lowest bit changes, so the part worth 2 survives: ticking turns 2 into 3,
// clearing turns 3 back into 2. Other values pass through unchanged.
std::int32_t SwitchAfterCheck(std::int32_t statisticsSwitch, bool ticked) {
  if (ticked) return statisticsSwitch == 0 ? 1 : statisticsSwitch == 2 ? 3 : statisticsSwitch;
  return statisticsSwitch == 3 ? 2 : statisticsSwitch == 1 ? 0 : statisticsSwitch;
}

}  // namespace kvt
