// The various delays (id 78): for each of six per-number statistics
// ("Usciti", "Frequenza", "Ritardo", "Ritardo Max", "Ciclo", "%Uscita") up
// to three accepted intervals and a recovery interval of the sum over a
// column's five numbers, kept in NumberStatRanges as money values, with a
// level per statistic in NumberStatLevels. Here: the interval grid's shape
// and the statistics of the winning columns of the working archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "conditions/editors/interval_ranges.h"
#include "core/state/basic_types.h"

namespace kvt {

inline constexpr int kNumberStatRows = 6;
// The winning-column statistics look at no more than this many draws.
inline constexpr Long kWinningColumnWindow = 5000;

// Six rows, three accepted intervals and a recovery interval; a comma only
// in "Frequenza", "Ciclo" and "%Uscita", shown with two decimals there;
// bounds kept in ten-thousandths; a whole part above 100000 becomes 99999.
const IntervalGridConfig& NumberStatRangesConfig();

// One winning column of the window with the six sums over its numbers.
struct WinningColumnRow {
  std::string column;  // "NN-NN-NN-NN-NN", the line's first 14 characters
  std::int32_t drawn = 0;     // "Usciti": the counts after this draw
  std::string frequency;      // "Frequenza", plain form
  std::int32_t delay = 0;     // "Ritardo": after the newest draw
  std::int32_t longest = 0;   // "Rit.Max": after this draw
  std::string cycle;          // "Ciclo", plain form, after the newest draw
  std::int32_t cycleColour = 0;
  bool cycleBold = false;
  std::string percent;        // "%Uscita", plain form
};

struct WinningColumnStatistics {
  // The draws of the window, oldest first; a line of the window that holds
  // no draw is left out, and the figures are those of the draws kept.
  std::vector<WinningColumnRow> rows;
  // False when the run stopped early (the file missing or unreadable, more
  // draws than rows): the rows read so far carry only the columns the first
  // pass writes (no "Ritardo" and "Ciclo").
  bool complete = false;
  std::string notice;  // the lines left out, or the file unreadable, in words
};

// Rows the statistics grid needs: min(drawCount, 5000).
Long WinningColumnRows(Long drawCount);

// The last min(drawCount, 5000) lines of the working archive, each with the
// per-number counts, frequencies, percentages and longest gaps as they
// stand after it, and the delays and cycles as they stand after the newest.
WinningColumnStatistics ComputeWinningColumnStatistics(const std::filesystem::path& archive, Long drawCount);

}  // namespace kvt
