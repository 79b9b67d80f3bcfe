// Figures of the working archive computed at start-up and after every change
// of it: the draw count, the current delays of numbers and pairs, and six
// statistics of each number, over the last kStatisticsWindow draws (the
// window); the current delays again over every draw.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/state/archive_state.h"

namespace kvt {

struct ProgramState;

// The five numbers of one line of the working archive; all 0 for a line that
// is not a valid draw, which still counts as a draw but brings no number out.
using DrawNumbers = std::array<std::uint8_t, 5>;

// What a read of the draws found wrong, line numbers counted from 1: lines
// without five valid numbers (each read as a draw without numbers), and
// lines whose numbers count but whose date is no calendar date.
struct DrawLineFaults {
  long long badLines = 0, firstBadLine = 0;
  long long badDates = 0, firstBadDate = 0;
  bool twoByte = false;  // a text saved in two bytes a character: no line is a draw
};
// What the faults say for the user, by the draw archives' rule; empty when
// the file reads as an archive.
std::string DrawLineFaultWords(const DrawLineFaults& faults);
// Reads every line of a draw file. False when the file exists but cannot be
// read; a missing file reads as an empty archive. A draw's numbers count
// whatever its date.
bool ReadDrawNumbers(const std::filesystem::path& path, std::vector<DrawNumbers>& out,
                     DrawLineFaults* faults = nullptr);
// The last kStatisticsWindow draws (all of them when there are fewer).
std::span<const DrawNumbers> StatisticsWindow(const std::vector<DrawNumbers>& all);

// The computations, on draws in file order (the newest last).
void ComputeNumberDelays(std::span<const DrawNumbers> draws, Bounded<std::int32_t, 0, 55>& delays);
void ComputePairDelays(std::span<const DrawNumbers> draws, Bounded<std::int32_t, 0, 5555>& delays);
void ComputeNumberStatistics(std::span<const DrawNumbers> window, ArchiveState& a);

// Two-decimal forms of the number statistics, as the tables hold them.
Currency FrequencyOf(std::int64_t windowSize, std::int64_t drawn);
Currency CycleOf(std::int64_t windowSize, std::int64_t drawn, std::int64_t delay);
Currency OutPercentOf(std::int64_t windowSize, std::int64_t drawn);

// The routines the main window calls, reading zemo\archivio2.cna.
void ArchivioF(ProgramState& s);             // ArchiveDrawCount
void AmbataC(ProgramState& s);               // CurrentDelays
void AmboSx(ProgramState& s);                // PairDelays
void RitardiVari(ProgramState& s);           // the six number tables
void ComputeCurrentDelays(ProgramState& s);  // RecomputedDelays
// ArchivioF, AmbataC, AmboSx and RitardiVari on one reading of the file.
void ComputeStartupStatistics(ProgramState& s);

}  // namespace kvt
