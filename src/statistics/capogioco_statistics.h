// The statistics of the combinations that hold one number (the capogioco),
// of the 55 numbers alone, and of every combination of a size written to a
// text file. Each draw holding the number adds to the counters of the
// combinations it contains, found by their rank, so a run costs the draws
// times the few subsets of a draw, never every combination against every draw.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "statistics/statistics_draws.h"

namespace kvt {

// A draw that holds the capogioco (or the first number of a save): its
// position in the archive (1 the oldest) and its five numbers.
struct CapogiocoDraw {
  std::int32_t position = 0;
  std::array<std::uint8_t, 5> numbers{};
};
using DrawTable = std::vector<CapogiocoDraw>;

// The draws of `draws` (positions 1, 2, ... in order) that hold `number`;
// none for 0. The table grows as needed.
DrawTable CollectCapogiocoDraws(const std::vector<StatDraw>& draws, int number);

// The five measures of one combination over n draws.
struct ComboMeasures {
  std::int32_t hits = 0, delay = 0, maxDelay = 0;
  Currency frequency, cycle;  // n / hits; delay / frequency
};

// One row of the combination analysis: the texts as shown, with the
// measures behind them for the sorts.
struct CapogiocoRow {
  std::string combination;  // "07-03-41"; " 7" in the numbers' view
  ComboMeasures m;
  std::string hitsText, frequencyText, delayText, maxDelayText, cycleText;  // " 12", "10,00"
  std::int32_t cycleColour = 0;  // red + 256 green + 65536 blue
  bool cycleBold = false;
};

// Progress of a listing: the width of the progress picture in twips (26.3
// × the first other number reached) and the rows listed so far. Called on
// the thread of the listing.
using CapogiocoProgress = std::function<void(double widthTwips, std::int64_t rows)>;

// The rows of size 2..5 that hold `capogioco` (first in the text, the other
// numbers after it ascending), in lexicographic order of the other numbers;
// size 5 lists only the combinations that came out. Stops early (rows so
// far) when `stop` is set, for sizes 3 to 5.
std::vector<CapogiocoRow> ListCapogiocoCombinations(int size, std::int32_t n, int capogioco, const DrawTable& table,
                                                    const std::atomic<bool>* stop = nullptr,
                                                    const CapogiocoProgress& progress = {});
inline std::vector<CapogiocoRow> ListCapogiocoAmbi(std::int32_t n, int c, const DrawTable& t) {
  return ListCapogiocoCombinations(2, n, c, t);
}
inline std::vector<CapogiocoRow> ListCapogiocoTerni(std::int32_t n, int c, const DrawTable& t,
                                                    const std::atomic<bool>* stop = nullptr) {
  return ListCapogiocoCombinations(3, n, c, t, stop);
}
inline std::vector<CapogiocoRow> ListCapogiocoQuaterne(std::int32_t n, int c, const DrawTable& t,
                                                       const std::atomic<bool>* stop = nullptr) {
  return ListCapogiocoCombinations(4, n, c, t, stop);
}
inline std::vector<CapogiocoRow> ListCapogiocoCinquine(std::int32_t n, int c, const DrawTable& t,
                                                       const std::atomic<bool>* stop = nullptr) {
  return ListCapogiocoCombinations(5, n, c, t, stop);
}

// The 55 rows of the numbers' view over the first n draws, number order.
std::vector<CapogiocoRow> ComputeAmbataTable(const std::vector<StatDraw>& draws, std::int32_t n);

// The measures' texts: integers with a sign blank, frequency and cycle as
// "###0.00" with a decimal comma; the cycle's colour from the shown text.
CapogiocoRow MakeCapogiocoRow(std::string combination, const ComboMeasures& m);
// The measures from the hits, the last hit and the longest gap.
ComboMeasures MeasuresOf(std::int32_t n, std::int32_t hits, std::int32_t lastHit, std::int32_t maxGap);

// ------------------------------------------------------------ the text file

inline constexpr const char* kCombinationStatsHeader =
    "Combinazioni              Uscite       Frequenza      Ritardo        Rit.Max        Ciclo ";

// One data line, without its CR LF: 94 characters for sizes 2 to 4, 92 for 5.
std::string CombinationStatsLine(int size, const std::string& combination, const ComboMeasures& m);

struct CombinationStatsRun {
  std::int64_t linesWritten = 0;
  int firstNumbersDone = 0;  // first numbers whose lines are all written
  bool stopped = false;
  bool written = false;      // the file is in place (complete or stopped)
  std::string error;         // Italian; the old file stays
};
// Progress of a save: the counter of first numbers (2 while the first one is
// written, as shown), the lines written so far, the width in twips.
using CombinationStatsProgress = std::function<void(int firstCounter, std::int64_t lines, double widthTwips)>;

// Writes the header and the lines of every combination of `size` (2..5)
// over the first n draws, first number 1 to 54, to `path` through a
// temporary file; `onlyDrawn` leaves out the combinations that never came
// out. A stop (sizes 3 to 5) ends the run after the current first number's
// lines so far and still puts the file in place.
CombinationStatsRun WriteAllCombinationStats(const std::filesystem::path& path, int size, bool onlyDrawn,
                                             const std::vector<StatDraw>& draws, std::int32_t n,
                                             const std::atomic<bool>* stop = nullptr,
                                             const CombinationStatsProgress& progress = {});

}  // namespace kvt
