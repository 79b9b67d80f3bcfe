// The statistics of a value over a run of draws, for each number or each
// value a condition can take: how often it came out, its mean interval
// (frequency), current delay, longest absence, cycle (delay in units of the
// frequency) with the cycle's colour, and its share of the draws. One routine
// (ComputeValueStatistics) serves the archive editor's draw grid and the
// condition editors' statistics panels; they differ only in its options.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/numeric.h"

namespace kvt {

// Which statistics serve a column of the draw grid.
enum class StatColumnKind { Numbers, Values, Sums, None };
StatColumnKind StatisticsKindOfColumn(int gridColumn);

// The rows the statistics cover: from the current row to the selection's
// end (either way round); a single row means every draw row.
struct SelectedDraws {
  int SelectedFirstRow = 0;
  int SelectedLastRow = 0;
  int Count() const { return SelectedLastRow - SelectedFirstRow + 1; }
};
SelectedDraws GetSelectedDraws(int currentRow, int selectionEndRow, int gridRowCount);

// Counts over the selected rows, entries lo..hi; each row brings up to five
// entries (a number or a value outside lo..hi is not an entry).
struct RowEntries {
  int e[5] = {0, 0, 0, 0, 0};
  int n = 0;
};
struct EntryTally {
  int lo = 0, hi = -1;
  int rows = 0;                         // T
  std::vector<std::int32_t> counts;     // index entry − lo
  std::vector<std::int32_t> delays;
  std::vector<std::int32_t> longest;
  std::vector<std::int32_t> last;       // row of the latest appearance
  // An empty tally whose delays count down from `drawCount`.
  EntryTally(int lo, int hi, std::int32_t drawCount);
  EntryTally() = default;
  // Entry `entry` seen in row `row` (1-based, rows in order); a second sight
  // in the same row only counts.
  void Count(int entry, std::int32_t row);
};
// `drawCount` is what the delays count down from (a value never seen has
// that delay); -1 takes the number of rows.
EntryTally TallyEntries(int lo, int hi, std::span<const RowEntries> rows, std::int32_t drawCount = -1);

// The cycle of an entry: 0 when never seen, else delay / (T / count as
// currency), in single precision (StatCycleSingle), stored as currency.
Currency ComputeStatCycle(std::int32_t rows, std::int32_t count, std::int32_t delay);
float StatCycleSingle(std::int32_t rows, std::int32_t count, std::int32_t delay);
// T / count as currency; 0 when never seen.
Currency StatFrequencyOf(std::int32_t rows, std::int32_t count);

// Colours as red + 256 × green + 65536 × blue.
inline constexpr std::int32_t kCycleOrange = 255 + 256 * 128;
inline constexpr std::int32_t kCycleRed = 255;
inline constexpr std::int32_t kCycleBlack = 0;

// The colour of a cycle by the text shown: under 1 black, from 1 orange and
// bold, from 2 red and bold.
struct CycleColour {
  std::int32_t colour = kCycleBlack;
  bool bold = false;
};
CycleColour CycleColourOf(const std::string& shownCycle);

// The statistics of each value lo..hi, in value order.
struct ValueStatisticsOptions {
  int lo = 0, hi = 0;
  // N: the delays count down from it and frequency, cycle and "%" divide by
  // it; -1 takes the number of rows (draws) given.
  std::int32_t drawCount = -1;
  std::size_t cycleWidth = 4;    // "Ciclo" cut to this many characters
  // "Ciclo" shown from the cycle held with four decimals; off, from the
  // single-precision quotient itself (only the divisor held with four).
  bool cycleHeldToFourDecimals = true;
  std::size_t percentWidth = 4;  // "%" cut to this many characters
  // "%" held with four decimals (halves to even) before it is shown with
  // two (halves up): once in 113 draws is 0.884956, held 0.8850, shown
  // 0.89; off, shown from the quotient itself, 0.88.
  bool percentHeldToFourDecimals = false;
};
struct ValueStat {
  int value = 0;
  std::int32_t count = 0, delay = 0, longest = 0;
  Currency frequency, cycle;
  std::string frequencyText;  // "###0.00"
  std::string cycleText;      // "###0.00" cut to cycleWidth
  std::string percentText;    // count × 100 / N, "###0.00" cut to percentWidth; "0.00" when N is 0 or count 0
  std::int32_t cycleColour = kCycleBlack;
  bool cycleBold = false;
};
std::vector<ValueStat> ComputeValueStatistics(std::span<const RowEntries> rows,
                                              const ValueStatisticsOptions& options);
// The same from a tally made elsewhere (entries that a row holds more than
// five of, such as the pairs of a draw); options.lo..hi and drawCount are
// the tally's own.
std::vector<ValueStat> ValueStatisticsOfTally(const EntryTally& tally, const ValueStatisticsOptions& options);

// The year grid beside the statistics of the values: the values' counts
// per calendar year of the draws, then a "Media" row (each value's count over
// all the draws divided by the number of year rows).
struct YearRow {
  std::string year;                   // as the draws write it
  std::vector<std::int32_t> counts;   // index value − lo
};
struct YearTable {
  std::vector<YearRow> rows;       // in draw order
  std::vector<std::string> media;  // "###0.00" cut to mediaWidth; empty: no "Media" row
};
// rows[i] are the values of draw i, years[i] its year text. A year that
// differs from the one before closes that year's row. A blank year ends the
// table there, without the last row and without "Media"; so does
// `complete` false (the reading stopped at a draw it could not use).
YearTable ComputeYearTable(std::span<const RowEntries> rows, std::span<const std::string> years, int lo, int hi,
                           bool complete = true, std::size_t mediaWidth = 4);

// One row of the statistics table: "Val.", "Usciti", "Frequenza", "Ritardo",
// "Rit.Max", "Ciclo".
struct StatRow {
  int value = 0;
  std::int32_t count = 0;
  std::string frequency;  // "###0.00"
  std::int32_t delay = 0;
  std::int32_t longest = 0;
  std::string cycle;      // "###0.00" cut to the table's width
  std::int32_t cycleColour = kCycleBlack;
  bool cycleBold = false;
};
struct StatTable {
  int gridRows = 0;  // rows of the table, its header row included
  std::vector<StatRow> rows;  // grid row r is rows[r − 1]
  std::string caption;
  Currency StatFrequency, StatCycle;  // of the last entry written
};

// `cells` are the cells of the selected rows in order: column 1 of the grid
// ("NN-NN-NN-NN-NN") for the numbers, the current column for the others;
// `header` is that column's header text.
StatTable ShowNumberStatistics(std::span<const std::string> cells, const std::string& header);
StatTable ShowValueStatistics(std::span<const std::string> cells, const std::string& header);
StatTable ShowSumStatistics(std::span<const std::string> cells, const std::string& header);

// "###0.00" of a money value, halves up.
std::string FormatStatNumber(Currency value);

}  // namespace kvt
