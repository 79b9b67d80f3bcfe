// The scrutiny: every column of the current system, or of every saved
// system, scored against the drawn column (the numbers marked 1 in
// WinningMarks); wins counted per betting slip. Also the drawn column's
// marks file, its marking and random drawing, and the archive tail the
// scrutiny window steps through.
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bounded_array.h"
#include "core/safe_file.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

using Marks = Bounded<Long, 0, 55>;
using ResultRow = std::array<std::string, 6>;  // the six cells of a result list row

inline constexpr const char* kWinningMarksFileRelPath = "zemo\\colonnavincente.txt";
// Slip rows the result list holds (rows 1..); the last is overwritten once full.
inline constexpr Long kMaxWinRows = 20001;
// Saved systems the all-systems list holds (each with its separator row).
inline constexpr Long kMaxSystemRows = 4999;
inline constexpr int kArchiveTailSize = 5000;

// The bar chart, in twips: bars stand on y = 4625; a full bar is 3490 high.
inline constexpr int kBarBaseTwips = 4625;
inline constexpr double kBarTwipsPerUnit = 0.349 * 10000;

// Counts a run publishes while it goes, for the window's timer.
struct ScrutinyLive {
  std::array<std::atomic<Long>, 6> hitCounts{};
  std::atomic<Long> columnsRead{0};
  std::atomic<Long> lastHits{0};
  void Reset() {
    for (auto& h : hitCounts) h = 0;
    columnsRead = 0;
    lastHits = 0;
  }
};

enum class ScrutinyEnd { Finished, Stopped, Failed };

struct ScrutinyResult {
  ScrutinyEnd end = ScrutinyEnd::Finished;
  std::array<Long, 6> hitCounts{};
  Long total = 0;        // TotalColumnCount at the start
  Long columnsRead = 0;
  Long lastHits = 0;
  std::vector<ResultRow> rows;  // list rows 1.. : slip rows then "Vincite"
  std::string failure;          // what went wrong, for the user
};

// Columns of one betting slip: 5 (SlipType 0), 1 (SlipType 1), panels across
// times down (SlipType 2).
Long ColumnsPerSlip(const ProgramState& s);
// Bars of 0..2 hits are redrawn only every BarStep + 1 columns.
Long BarStep(Long total);
// Height of a bar of `count` columns out of `total`.
double BarHeightTwips(Long count, Long total);

// Scores every column of the current system (store, then the overflow file).
// Stops when `stop` is set; the rows found so far and the totals row remain.
ScrutinyResult ScrutinizeColumns(const ProgramState& s, const Marks& marks, const std::atomic<bool>& stop,
                                 ScrutinyLive* live = nullptr);

struct AllSystemsResult {
  ScrutinyEnd end = ScrutinyEnd::Finished;
  std::vector<ResultRow> rows;  // rows 1..: a system row, a separator, ...
  bool tooMany = false;         // the last row is "Troppi" / "sistemi..."
};

// Every kvt\*.cna in name order, each read from its own files.
AllSystemsResult ScrutinizeAllSystems(const ProgramState& s, const Marks& marks, const std::atomic<bool>& stop,
                                      ScrutinyLive* live = nullptr);

// One saved system: hits of the columns of kvt\<name>.cna (at most the
// count its system file gives). False (no row) when a file is missing,
// empty or holds a bad column. `stopped` tells a stop during the reading.
bool ScrutinizeSavedSystem(const ProgramState& s, const std::string& name, const Marks& marks,
                           const std::atomic<bool>& stop, ResultRow& row, bool& stopped);

// --- the drawn column ---
// A file of 55 lines, one mark each: a value outside 1..55 reads as 0; a
// line missing at the end leaves its entry as it is unless out of range.
void ReadMarksFile(const std::filesystem::path& path, Marks& marks);
// Written whole then renamed; false when it could not be written.
[[nodiscard]] bool WriteMarksFile(const std::filesystem::path& path, const Marks& marks, WriteResult* why = nullptr);
// Why zemo\colonnavincente.txt does not read whole: up to 55 ended lines,
// each a whole number (a shorter file reads as far as it goes). Empty when
// it does or is missing.
std::string WinningMarksDamage(const std::filesystem::path& path);
// The drawn column as the scrutiny window opens; a file that does not read
// whole leaves `marks` as they are, and `damage` (when given) says why.
void LoadWinningMarks(const ProgramState& s, Marks& marks, std::string* damage = nullptr);
// False when the file could not be written (the marks stay in memory).
[[nodiscard]] bool SaveWinningMarks(const ProgramState& s, const Marks& marks, WriteResult* why = nullptr);
int CountMarked(const Marks& marks);  // entries equal to 1

enum class MarkMode { Toggle = 0, Mark = 1, Unmark = 2 };
// Applies the mode to number n; at most five numbers are marked 1.
void MarkNumber(Marks& marks, int n, MarkMode mode);

// Uniform in [0, 1).
using UniformSource = std::function<double()>;
// A source seeded from the clock.
UniformSource ClockSeededUniform();

struct RandomColumnOutcome {
  bool enableCheck = false;  // button 7
  bool runScrutiny = true;   // false when the prediction ran out of numbers
};
// Clears the marks and draws the random column from the prediction: at most
// five numbers, at most `cap`; with `withFixed` the fixed numbers first.
RandomColumnOutcome DrawRandomColumn(const Bounded<Long, 0, 55>& prediction, Marks& marks, int cap,
                                     bool withFixed, const UniformSource& uniform);

// --- archive tail ---
// The last 5000 lines of zemo\archivio.cna, oldest first; false when the file
// cannot be read (the tail is then empty).
bool LoadArchiveTail(const ProgramState& s, std::vector<std::string>& tail);
// "Del " and the ten characters of the date field.
std::string ArchiveDateLabel(std::string_view line);
// WinningMarks cleared and the draw's numbers marked 1.
void MarkDrawOfLine(std::string_view line, Marks& marks);

}  // namespace kvt
