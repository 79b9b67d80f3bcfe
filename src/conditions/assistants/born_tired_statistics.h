// The born-tired assistant's figures: for every value of 37 condition
// families present in the developed system, how it behaved over the working
// archive (outs, frequency, delay, longest delay, cycle), and the listing
// that puts first the values the system leans on most while the archive
// rarely shows them. Plain computation; the window "InsCondizione" runs it
// on a worker thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "conditions/engine/column_values.h"
#include "core/bounded_array.h"
#include "core/numeric.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
struct StatDraw;

// Families 1..30 and 34..40; 31..33 have no values.
inline constexpr int kBornTiredLastKind = 40;
bool IsBornTiredKind(int kind);
// The condition the family's values come from and that a removal changes:
// the kind for 1..22, the kind + 11 for 23..39, 62 for 40; 0 for no family.
int BornTiredConditionId(int kind);
// The name shown in the grid; empty for 0 and 31..33.
const char* BornTiredKindName(int kind);
// The family's value for a column whose values `values` holds.
int BornTiredFamilyValue(const ColumnValues& values, int kind);
// The evaluator sections the 37 families need.
unsigned BornTiredEvaluatorParts();

using BornTiredTable = Bounded2<std::int32_t, 0, kBornTiredLastKind, 0, 5>;

// What the archive says of each (family, value).
struct BornTiredCounts {
  Long drawsRead = 0;       // the draws the delays count down from
  BornTiredTable outs{};    // draws with the value
  BornTiredTable delays{};  // draws after its last out (drawsRead when never out)
  BornTiredTable maxDelays{};  // longest run without it that an out ended
};

// One pass over `draws` (oldest first), every family evaluated per draw
// with `evaluator`. `drawsRead` is the draw count of the working archive: a
// value never out has that delay. Returns nothing when `stop` was set.
std::optional<BornTiredCounts> CountArchiveFamilyValues(std::span<const StatDraw> draws, Long drawsRead,
                                                        const ColumnEvaluator& evaluator,
                                                        const std::atomic<bool>* stop = nullptr);

// One (family, value) with its figures.
struct BornTiredEntry {
  int kind = 0, value = 0;
  Long systemCount = 0;  // developed columns with the value
  Long outs = 0, delay = 0, maxDelay = 0;
  Currency frequency;    // draws read / outs, 0 when never out
  Currency cycle;        // delay / frequency, plus 1; 0 when never out
  double ratio = 0;      // the listing key
};

// Frequencies, cycles and ratios from the archive counts and the system's
// distribution (rows as ConditionDistribution: the kind is the row).
std::vector<BornTiredEntry> ComputeBornTiredRatios(const BornTiredCounts& counts,
                                                   const BornTiredTable& systemCounts);

// The listed entries in listing order: the ones present in the system with
// a ratio above 0.001. Thresholds fall from the largest ratio rounded (at
// least the number of entries) by 10 above 100 and by 0.001 below; each
// entry goes to the first threshold its ratio exceeds, and entries of one
// threshold follow family and value order.
std::vector<BornTiredEntry> BornTiredListing(std::span<const BornTiredEntry> entries);

// The cells of one listed row.
struct BornTiredRow {
  std::array<std::string, 10> cells;  // grid columns 0..9
  std::int32_t cycleColour = 0;       // red + 256 green + 65536 blue
  bool cycleBold = false;
};
// `rank` counts from 1.
BornTiredRow BornTiredRowOf(const BornTiredEntry& entry, int rank);

// Everything the worker needs, taken from the state on the window's thread.
struct BornTiredInput {
  std::filesystem::path archive;  // the working archive
  Long archiveDrawCount = 0;
  ConditionInputs inputs;
  BornTiredTable systemCounts{};
};

struct BornTiredResult {
  std::vector<BornTiredRow> rows;  // in listing order
  std::string error;               // Italian; the grid stays empty
  bool stopped = false;
};

// The steps on the window's thread before the statistics: nothing when the
// system has no developed columns; otherwise the input. The system's marks
// (changed, developed, conditions changed) stay as they were: the statistics
// change nothing of the system.
std::optional<BornTiredInput> PrepareBornTiredStatistics(ProgramState& state);

// Reads the working archive (through the archive checks: a bad line gives
// an error and no rows), counts, computes and lists.
BornTiredResult ComputeBornTiredStatistics(const BornTiredInput& input, const std::atomic<bool>* stop = nullptr);

// Takes `value` out of the family `kind`: the condition goes in play with
// that value excluded; a condition that was not in play accepts its other
// values first. False, with nothing changed (the system not marked), when
// `kind` names no family or the value is out of the condition in play already.
bool RemoveConditionValue(ProgramState& state, int kind, int value);

}  // namespace kvt
