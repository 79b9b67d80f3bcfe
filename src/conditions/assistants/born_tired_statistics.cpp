/*
 * Ranks the values 0..5 of 37 condition families by how many developed columns hold them against
 * how seldom the archive shows them. PrepareBornTiredStatistics copies what is needed out of the
 * program state, and ComputeBornTiredStatistics then works on that copy alone: it reads the draws,
 * tallies them per family and value, turns the tallies into ratios, sorts the entries and formats
 * the rows. Tables are indexed directly by kind, so loops over kinds skip the unused slots with
 * IsBornTiredKind. RemoveConditionValue is the one function here that writes to the system.
 */
#include "conditions/assistants/born_tired_statistics.h"

#include <algorithm>

#include "archive/archive_files.h"
#include "archive/value_statistics.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "statistics/statistics_draws.h"
#include "system/current_system.h"

namespace kvt {

namespace {

// The index is the kind, so the places for 31..33 must stay: without them "Decine Differenti"
// would no longer sit at 34.
const char* const kKindNames[kBornTiredLastKind + 1] = {
    "",
    "Pari",
    "Pari consecutivi",
    "Dispari",
    "Dispari consecutivi",
    "Consecutivi 4",
    "Consecutivi 3",
    "Consecutivi 2",
    "Consecutivi 2 Pn",
    "Simmetrie totali",
    "Simmetrie dirette",
    "Simmetrie inverse",
    "Gemelli",
    "Ponte",
    "Ponte Passo n",
    "Interruzioni",
    "Interruzioni pari",
    "Interruzioni dispari",
    "Interruzioni consec.",
    "Distanze pari",
    "Distanze dispari",
    "Gruppi pari",
    "Gruppi dispari",
    "Vortice diretto",
    "Bracci diretto",
    "Vortice inverso",
    "Bracci inverso",
    "Sequenze uno",
    "Sequenze due",
    "Sequenze tre",
    "Sequenze quatro",
    "",
    "",
    "",
    "Decine Differenti",
    "Confr. col. Vin",
    "Confr.Con.Vin.-1 +1",
    "Consec.Pron.MMMM",
    "Consec.Pron.MMM",
    "Consec.Pron.MM",
    "Unità Differenti",
};

// Thresholds in ten-thousandths, as the listing holds them.
constexpr std::int64_t kCoarseAbove = 100 * 10000;  // steps of 10 above 100
constexpr std::int64_t kCoarseStep = 10 * 10000;
constexpr std::int64_t kFineStep = 10;  // 0.001
constexpr double kLeastRatio = 0.001;

// The thresholds from `start`: step k (from 1) of the sequence.
struct ThresholdSequence {
  std::int64_t start = 0;
  std::int64_t coarseSteps = 0;  // steps taken while the threshold was above 100
  std::int64_t afterCoarse = 0;
  std::int64_t steps = 0;        // the last step whose threshold is 0.001 or more

  // The coarse step count is rounded up, so the last coarse step lands at 100 or below. From 125
  // the thresholds are 115, 105 and 95: coarseSteps = (250000 + 99999) / 100000 = 3 and
  // afterCoarse = 950000. The fine steps then run down to 10, which is 0.001.
  explicit ThresholdSequence(std::int64_t startTenThousandths) : start(startTenThousandths) {
    if (start > kCoarseAbove) coarseSteps = (start - kCoarseAbove + kCoarseStep - 1) / kCoarseStep;
    afterCoarse = start - coarseSteps * kCoarseStep;
    steps = coarseSteps + std::max<std::int64_t>(0, (afterCoarse - kFineStep) / kFineStep);
  }
  // Step 1 is already one step below the start, so the start itself is no threshold. From 125,
  // At(3) is 95 and At(4) is 94.999.
  std::int64_t At(std::int64_t step) const {
    return step <= coarseSteps ? start - step * kCoarseStep : afterCoarse - (step - coarseSteps) * kFineStep;
  }
  // The first step whose threshold `ratio` exceeds (thresholds fall, so a
  // binary search finds it); steps + 1 when none.
  std::int64_t StepOf(double ratio) const {
    // The answer stays within lo..hi, and mid is below hi, so At is asked only for steps 1..steps.
    // The comparison is strict: from 125, a ratio of 100 gets step 3 (95), while a ratio of
    // exactly 95 gets step 4 (94.999).
    std::int64_t lo = 1, hi = steps + 1;
    while (lo < hi) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (ratio > static_cast<double>(At(mid)) / 10000.0)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  }
};

// A number that is not negative gets a leading blank in the sign's place: 7 gives " 7", -7 gives
// "-7".
std::string Blank(std::int64_t n) { return (n < 0 ? "" : " ") + std::to_string(n); }

}  // namespace

bool IsBornTiredKind(int kind) { return (kind >= 1 && kind <= 30) || (kind >= 34 && kind <= kBornTiredLastKind); }

// Kind 23 gives 34, 39 gives 50 and 40 gives 62. Kinds 31..33 are not filtered here, so the
// callers in this file test IsBornTiredKind first.
int BornTiredConditionId(int kind) {
  if (kind >= 1 && kind <= 22) return kind;
  if (kind >= 23 && kind <= 39) return kind + 11;
  if (kind == 40) return 62;
  return 0;
}

const char* BornTiredKindName(int kind) {
  return kind >= 0 && kind <= kBornTiredLastKind ? kKindNames[kind] : "";
}

int BornTiredFamilyValue(const ColumnValues& values, int kind) {
  return IsBornTiredKind(kind) ? values.value[BornTiredConditionId(kind)] : 0;
}

// The masks of all families are joined, so one Evaluate call per draw fills every value that
// BornTiredFamilyValue reads afterwards. A family added to the kinds is picked up through its
// condition id.
unsigned BornTiredEvaluatorParts() {
  unsigned parts = 0;
  for (int kind = 1; kind <= kBornTiredLastKind; ++kind)
    if (IsBornTiredKind(kind)) parts |= ColumnEvaluator::PartOf(BornTiredConditionId(kind));
  return parts;
}

std::optional<BornTiredCounts> CountArchiveFamilyValues(std::span<const StatDraw> draws, Long drawsRead,
                                                        const ColumnEvaluator& evaluator,
                                                        const std::atomic<bool>* stop) {
  // Indexed by kind like the result tables; the slots of 0 and 31..33 are never counted into.
  std::array<EntryTally, kBornTiredLastKind + 1> tallies;
  for (int kind = 1; kind <= kBornTiredLastKind; ++kind)
    if (IsBornTiredKind(kind)) tallies[static_cast<std::size_t>(kind)] = EntryTally(0, 5, drawsRead);
  const unsigned parts = BornTiredEvaluatorParts();
  ColumnValues values;
  std::int32_t row = 0;
  for (const StatDraw& d : draws) {
    // The stop flag is polled before draws 1, 1025, 2049 and so on, which keeps its cost out of
    // most passes. Relaxed order is enough because no other data is handed over through the flag.
    // A stop drops the partial tallies.
    if ((row & 1023) == 0 && stop != nullptr && stop->load(std::memory_order_relaxed)) return std::nullopt;
    // Raised before counting, so the tallies see rows numbered from 1.
    ++row;
    ColumnNumbers column{};
    for (std::size_t k = 0; k < 5; ++k) column[k] = static_cast<std::uint8_t>(d.numbers[k]);
    evaluator.Evaluate(column, values, parts);
    for (int kind = 1; kind <= kBornTiredLastKind; ++kind)
      if (IsBornTiredKind(kind))
        tallies[static_cast<std::size_t>(kind)].Count(BornTiredFamilyValue(values, kind), row);
  }
  BornTiredCounts c;
  c.drawsRead = drawsRead;
  for (int kind = 1; kind <= kBornTiredLastKind; ++kind) {
    if (!IsBornTiredKind(kind)) continue;
    const EntryTally& t = tallies[static_cast<std::size_t>(kind)];
    for (int v = 0; v <= 5; ++v) {
      const std::size_t x = static_cast<std::size_t>(v);
      c.outs(kind, v) = t.counts[x];
      c.delays(kind, v) = t.delays[x];
      c.maxDelays(kind, v) = t.longest[x];
    }
  }
  return c;
}

std::vector<BornTiredEntry> ComputeBornTiredRatios(const BornTiredCounts& counts, const BornTiredTable& systemCounts) {
  std::vector<BornTiredEntry> entries;
  for (int kind = 1; kind <= kBornTiredLastKind; ++kind) {
    if (!IsBornTiredKind(kind)) continue;
    for (int v = 0; v <= 5; ++v) {
      BornTiredEntry e;
      e.kind = kind;
      e.value = v;
      e.systemCount = systemCounts(kind, v);
      e.outs = counts.outs(kind, v);
      // A value that never came out has no last row to count from, so its delay is the whole draw
      // count.
      e.delay = e.outs == 0 ? counts.drawsRead : counts.delays(kind, v);
      e.maxDelay = counts.maxDelays(kind, v);
      e.frequency = StatFrequencyOf(counts.drawsRead, e.outs);
      if (e.outs > 0) {
        e.cycle = ComputeStatCycle(counts.drawsRead, e.outs, e.delay);
        e.cycle.tenThousandths += 10000;  // kept as cycle + 1, so 0 still means never out
        // With 300 columns holding the value and 50 outs the ratio is 5 * 300 / 50 = 30. A value
        // never out takes factor 10 and no division: 300 columns give 3000, twice the 1500 that a
        // single out would give, so it ranks ahead of an equal count that has come out.
        e.ratio = 5.0 * e.systemCount / e.outs;
      } else {
        e.ratio = 10.0 * e.systemCount;
      }
      entries.push_back(e);
    }
  }
  return entries;
}

std::vector<BornTiredEntry> BornTiredListing(std::span<const BornTiredEntry> entries) {
  double largest = 0;
  std::size_t listed = 0;
  for (const BornTiredEntry& e : entries) {
    largest = std::max(largest, e.ratio);
    // This test must match the one that fills `keyed` below, since the count sets both the
    // reserved size and the least start.
    if (e.ratio > kLeastRatio && e.systemCount > 0) ++listed;
  }
  if (listed == 0) return {};
  // At least one entry is listed here, so the start is 1 or more and the thresholds reach down to
  // 0.001. Every listed ratio is above that, so each one finds a step.
  const std::int64_t start = std::max<std::int64_t>(RoundHalfEven(largest), static_cast<std::int64_t>(listed));
  const ThresholdSequence thresholds(start * 10000);
  // The step is worked out once per entry instead of at every comparison. The pointers lead into
  // the caller's span, which outlives this call.
  struct Keyed {
    std::int64_t step;
    const BornTiredEntry* entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(listed);
  for (const BornTiredEntry& e : entries)
    if (e.ratio > kLeastRatio && e.systemCount > 0) keyed.push_back({thresholds.StepOf(e.ratio), &e});
  // Ratios within one step are not compared. With a start of 130 the first threshold is 120, so
  // ratios of 121 and 130 share step 1 and the lower family number goes first, even if it has the
  // 121.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.step != b.step) return a.step < b.step;
    if (a.entry->kind != b.entry->kind) return a.entry->kind < b.entry->kind;
    return a.entry->value < b.entry->value;
  });
  std::vector<BornTiredEntry> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(*k.entry);
  return out;
}

BornTiredRow BornTiredRowOf(const BornTiredEntry& e, int rank) {
  BornTiredRow r;
  r.cells[0] = std::to_string(e.kind);
  r.cells[1] = BornTiredKindName(e.kind);
  r.cells[2] = std::to_string(e.value);
  r.cells[3] = std::to_string(e.systemCount);
  r.cells[4] = std::to_string(e.outs);
  r.cells[5] = FormatStatNumber(e.outs > 0 ? e.frequency : Currency{});
  r.cells[6] = Blank(e.delay);
  r.cells[7] = Blank(e.maxDelay);
  Currency shown = e.cycle;
  // Takes off the 1 that ComputeBornTiredRatios added. The test leaves the 0 of a value never out
  // alone instead of turning it into -1.
  if (shown.tenThousandths > 0) shown.tenThousandths -= 10000;
  const std::string cycle = FormatStatNumber(shown);
  // The text is cut to four characters, not rounded, and the colour is then chosen from the cut
  // text, so it agrees with what the cell shows.
  r.cells[8] = cycle.substr(0, std::min<std::size_t>(4, cycle.size()));
  const CycleColour colour = CycleColourOf(r.cells[8]);
  r.cycleColour = colour.colour;
  r.cycleBold = colour.bold;
  r.cells[9] = Blank(rank);
  return r;
}

// Everything the computation uses is copied here, so the worker needs no access to ProgramState
// while the window goes on using it.
std::optional<BornTiredInput> PrepareBornTiredStatistics(ProgramState& s) {
  if (s.columns.TotalColumnCount == 0) return std::nullopt;
  // The statistics only read the system: its marks stay as they were.
  BornTiredInput in;
  in.archive = s.Path(kWorkingArchive);
  in.archiveDrawCount = s.archive.ArchiveDrawCount;
  in.inputs = FillConditionInputs(s);
  for (int kind = 1; kind <= kBornTiredLastKind; ++kind)
    if (IsBornTiredKind(kind))
      for (int v = 0; v <= 5; ++v) in.systemCounts(kind, v) = s.developmentStatistics.ConditionDistribution(kind, v);
  return in;
}

BornTiredResult ComputeBornTiredStatistics(const BornTiredInput& in, const std::atomic<bool>* stop) {
  BornTiredResult result;
  StatDrawReadOptions options;
  // A negative draw count is taken as 0.
  options.maxLines = std::max<Long>(0, in.archiveDrawCount);
  const StatDrawRead read = ReadStatisticsDraws(in.archive, kWorkingArchive, options);
  if (!read.Ok()) {
    result.error = read.error;
    return result;
  }
  const ColumnEvaluator evaluator(in.inputs);
  const std::optional<BornTiredCounts> counts = CountArchiveFamilyValues(read.draws, in.archiveDrawCount, evaluator, stop);
  if (!counts) {
    result.stopped = true;
    return result;
  }
  const std::vector<BornTiredEntry> entries = ComputeBornTiredRatios(*counts, in.systemCounts);
  const std::vector<BornTiredEntry> listed = BornTiredListing(entries);
  result.rows.reserve(listed.size());
  int rank = 0;
  for (const BornTiredEntry& e : listed) result.rows.push_back(BornTiredRowOf(e, ++rank));
  // A stop that arrives after the counting is caught here. The rows are cleared so that a stopped
  // result carries none.
  if (stop != nullptr && stop->load()) {
    result.rows.clear();
    result.stopped = true;
  }
  return result;
}

bool RemoveConditionValue(ProgramState& s, int kind, int value) {
  if (!IsBornTiredKind(kind) || value < 0 || value > 5) return false;
  const int id = BornTiredConditionId(kind);
  ConditionsState& c = s.conditions;
  // A value already out of a condition in play changes nothing.
  if (c.ConditionActive[id] != 0 && c.ConditionCellState(id, value) == 0) return false;
  // Reached only when something will change: either the condition comes into play or an accepted
  // value is taken out.
  MarkColumnsOutOfDate(s);
  if (c.ConditionActive[id] == 0) {
    // Values the condition cannot take stay as they are.
    const int end = kind == 28 ? 4 : (kind == 29 || kind == 30) ? 2 : 6;
    // The condition was out of play, so its old cells are overwritten with "accepted". Removing
    // value 1 from kind 29 works on condition 40: the end is 2, so cell 0 becomes 1, cells 2..5
    // are untouched, and cell 1 becomes 0 below.
    for (int v = 0; v < end; ++v)
      if (v != value) c.ConditionCellState(id, v) = 1;
  }
  c.ConditionCellState(id, value) = 0;
  c.ConditionActive[id] = 1;
  s.hooks->RefreshConditionBoard();
  return true;
}

}  // namespace kvt
