// The prediction board's rules that need no window: how a key or a click
// changes a number, the counter texts, the guarantee labels, the reduction
// ratio text and the two statistics panels over the working archive.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/bounded_array.h"
#include "core/numeric.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
struct SystemState;
struct TablesState;

// What the next change does to the current cell of the 55-number grid.
namespace cell_mode {
inline constexpr int Cycle = 0;     // out -> fixed (while fewer than 4), else out
inline constexpr int InPlay = 1;
inline constexpr int Fixed = 2;     // while fewer than 4 are fixed
inline constexpr int Out = 3;
inline constexpr int Toggle = 5;    // out -> in play, else out
inline constexpr int DragDone = 10; // a drag already changed the number
inline constexpr int NoChange = 50;
}  // namespace cell_mode

inline constexpr int kMaxFixedNumbers = 4;

// Numbers in play (states 1 and 2) and fixed numbers (state 2).
struct PredictionCounts {
  int inPlay = 0;
  int fixed = 0;
};
PredictionCounts CountPrediction(const SystemState& s);
PredictionCounts CountPrediction(const Bounded<Long, 0, 55>& prediction);

// Applies `mode` to number n (1..55; others change nothing) and keeps
// PredictionFixedCount in line. True when the number's state changed.
bool ApplyCellMode(SystemState& s, int n, int mode);
// The same on a prediction of a window's own.
bool ApplyCellMode(Bounded<Long, 0, 55>& prediction, int n, int mode);

// The mode of a key typed on the grid; -1 for a key that changes nothing.
int CellModeOfKey(int keyAscii);

// The numbers drawn m of an orthogonal choice 1..9; 5 outside.
int OrthogonalDrawnCount(Long orthogonalChoice);
// The guarantee k of an orthogonal choice 1..9; 0 outside.
int OrthogonalGuarantee(Long orthogonalChoice);
// The texts beside "Gar." and "Su." for the stored settings.
std::string GuaranteeLabelText(const SystemState& s);
std::string DrawnCountLabelText(const SystemState& s);

// The ratio represented / final as the board shows it: a 5-character field,
// comma before the decimals ("3,29 "), none for a whole ratio ("2    ").
// The one text of "Fatt. Riduz.": the end of a development, of a recompute
// and of a percentage reduction write it too, so that a refresh of the
// board never changes the figure the user has just seen.
std::string ReductionRatioText(Long represented, Long finalCount);

// The columns of the integral system of `numbersInPlay` numbers, as the board
// shows and prices it: none below five numbers (the table holds 1 there for
// the engines that divide by it).
Long IntegralColumnCount(const TablesState& t, int numbersInPlay);

// The texts that RefreshColumnCounters writes.
struct ColumnCounterTexts {
  std::string integral;    // Labba(1)
  std::string passed;      // Labba(4)
  std::string finalCount;  // Labba(3)
  std::string eliminated;  // Labba(5)
  std::string represented; // Labba(9)
  std::string ratio;       // Labba(8)
  std::string status;      // status bar panel 4
  std::string cost;        // Labba(2)
};
// Also sets UnsavedColumns when the system holds columns.
ColumnCounterTexts RefreshColumnCounterTexts(ProgramState& s, int numbersInPlay);

// --- statistics panels over the working archive ---

// Per key: occurrences, draws after the last occurrence, the longest gap.
struct KeyStatistics {
  int keyCount = 0;  // keys 0 .. keyCount - 1
  std::array<Long, 56> occurrences{};
  std::array<Long, 56> drawsSince{};
  std::array<Long, 56> runningGap{};
  std::array<Long, 56> longestGap{};
};

enum class StatisticsKind { Numbers, PredictionHits };
// Reads the working archive line by line. Numbers: keys 0..55, a line's keys
// its five numbers; PredictionHits: keys 0..5, a line's key the count of its
// numbers in play. False when the file cannot be read or a number lies above
// 55 (the panel keeps or hides its grid); `notice`, when given, then names
// that line in words.
bool ComputeKeyStatistics(const std::filesystem::path& workingArchive, Long archiveDrawCount,
                          StatisticsKind kind, const SystemState& prediction,
                          KeyStatistics& out, std::string* notice = nullptr);

// One row of a panel as shown: " 12", "50,00", " 0", " 98", "1,23".
struct StatisticsRow {
  std::string occurrences, averageInterval, drawsSince, longestGap, cycle;
  int cycleTone = 0;  // 0 black regular, 1 orange bold, 2 red bold
};
StatisticsRow FormatStatisticsRow(const KeyStatistics& st, int key, Long archiveDrawCount);

}  // namespace kvt
