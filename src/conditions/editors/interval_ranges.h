// The interval range editor's core: rows of numeric intervals (one or more
// accepted Min-Max pairs, one recovery pair and a recovery level per row)
// typed into a grid, each keystroke stored at once in the owner's table.
//
// How an owner configures it (IntervalGridConfig, below, and
// IntervalTableAccess for its table):
// - the pair-delay sums ("Ritardo Ambi", PairDelayConfig()): 11 rows (the
//   total, then pairs 1-2 .. 4-5) of three accepted intervals (grid columns
//   1-6, bounds 1-6) and a recovery interval (columns 8-9, bounds 7-8);
//   digits only; stored as whole numbers (scale 1); level combos CombRec(0)
//   to CombRec(10).
// - the various delays ("Ritardi Vari", NumberStatRangesConfig() in
//   number_stat_ranges.h): the same shape over six statistic rows, the
//   comma and two decimals only in three of them, bounds kept in
//   ten-thousandths, a whole part above 100000 clamped to 99999.
// - the picchetto-sum panel: 5 rows "1)   OR" .. "5)   OR" of one accepted
//   interval (columns 1-2, bounds 1-2) and a recovery interval (columns 4-5,
//   bounds 3-4), level column 3 "Recupero", widths 800 and 1000, rows 510
//   high, the comma allowed (`allowComma`), values stored in hundredths
//   (`scale` 100: the cell shows the stored value / 100), combos CombRec(1)
//   to CombRec(5) (`firstComboIndex` 1).
// Every owner gets the same key filter, the same commit (NormaliseNumberText,
// the clamp above 10000 to 9999, the 7-character box) and the same checks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

// A typed number cleaned for a cell: blanks trimmed, leading zeros removed
// ("0" when nothing is left), the first "," or "." written as "," with at
// most two decimals after it (cut, not rounded), and "0" before a leading
// comma. "007" gives "7", "12.345" "12,34", ",5" "0,5". It reads no locale.
std::string NormaliseNumberText(std::string_view text);

// The number a text begins with, read up to the first character that is not
// a digit (so a comma ends it), without its leading blanks; saturates.
std::int64_t LeadingWholeNumber(std::string_view text);

// The value of a cell text in hundredths (the comma as decimal mark, at most
// two decimals counted).
std::int64_t HundredthsOfText(std::string_view text);

// What a commit of the box's text gives: the cell's text and the value
// stored in the table (`scale` 1: the whole number; 100: hundredths).
struct CommittedBound {
  std::string cellText;
  std::int64_t stored = 0;
};
// A whole part above `highestWhole` becomes `clampedWhole`.
CommittedBound CommitBoundText(std::string_view boxText, int scale, std::int64_t highestWhole = 10000,
                               std::string_view clampedWhole = "9999");

// The text a stored bound shows: "0" below 1, else the value / scale in the
// cell's form.
// With `twoDecimals` always two decimals after the comma ("12,30").
std::string BoundCellText(std::int64_t stored, int scale, bool twoDecimals = false);

struct IntervalGridConfig {
  int gridRows = 0, gridCols = 0;       // header row and column included
  std::vector<std::string> rowNames;    // column 0 of rows 1.. (one per interval row)
  std::vector<std::string> headers;     // row 0, every column
  std::vector<int> recoveryColumns;     // red headers; the other bound columns cyan
  std::vector<int> boundOfColumn;       // per grid column: bound number 1.., 0 for none
  int levelColumn = 0;                  // under the combos; never edited by the box
  std::string levelText;                // what each row shows in the level column
  std::vector<int> columnWidthsTwips;   // every column
  int rowHeightTwips = 0;               // every row
  int lastBoundColumn = 0;              // beyond it no box opens
  bool allowComma = false;              // one comma may be typed
  std::vector<int> commaRows;           // interval rows taking the comma; empty: every row
  std::vector<int> twoDecimalRows;      // interval rows showing two decimals
  std::int64_t highestWhole = 10000;    // a whole part above it becomes clampedWhole
  std::string clampedWhole = "9999";
  std::int32_t nameColour = -1;         // name and level cells of the interval rows; -1 none
  int scale = 1;                        // a stored value is the typed value × scale
  int firstComboIndex = 0;              // CombRec index of the first interval row
  // Bound pairs of a row (Min, Max), accepted first, the recovery pair last.
  std::vector<std::pair<int, int>> boundPairs;
  int IntervalRows() const { return gridRows - 1; }
  bool CommaAllowed(int row) const;
  bool TwoDecimals(int row) const;
  std::pair<int, int> RecoveryPair() const { return boundPairs.back(); }
};

// The pair-delay sums' grid.
const IntervalGridConfig& PairDelayConfig();

// The owner's table; rows 0.. are the interval rows (grid row r + 1).
struct IntervalTableAccess {
  std::function<std::int64_t(int row, int bound)> bound;
  std::function<void(int row, int bound, std::int64_t value)> setBound;
  std::function<int(int row)> level;
  std::function<void(int row, int level)> setLevel;
};

// The first row with a bound pair whose Max is above 0 and below its Min;
// -1 when none (the check of "OK").
int FirstRowOutOfOrder(const IntervalGridConfig& config, const IntervalTableAccess& table);
// The first row with any bound pair whose Max is below its Min, a Max of 0
// included; -1 when none (the check of a confirmed close).
int FirstRowMaxBelowMin(const IntervalGridConfig& config, const IntervalTableAccess& table);
// A row whose recovery bounds are both below 1 loses its level.
// Returns the rows that have a recovery bound and no level, in row order.
std::vector<int> RowsWithRecoveryWithoutLevel(const IntervalGridConfig& config, const IntervalTableAccess& table);

}  // namespace kvt
