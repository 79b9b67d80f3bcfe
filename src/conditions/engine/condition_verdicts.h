// What happens to a condition's value once it is known: the cell verdict
// (accepted, recovery counted by level, excluded rejecting or counted as a
// link error, then the points), the interval verdict, the entry verdict of
// the picchetto sums, and the final checks of a column (levels, mixed
// levels, links, points). Every engine that judges columns uses this one
// piece; the yield and debug windows use the reports.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ConditionsState;
struct RulesState;
struct RuleReport;
class RuleJudge;
struct ColumnRuleCounters;
RuleReport ReportRules(const RuleJudge& judge, const ColumnRuleCounters& c);

// Cell states.
inline constexpr int kCellExcluded = 0;
inline constexpr int kCellAccepted = 1;
inline constexpr int kCellRecovery = 2;

// The cell table of each condition that has one: the last value with a
// cell (a larger value has none and cannot be judged by it), -1 for a
// condition judged otherwise or not at all.
int LastCellValue(int id);

// Calls `use` with the element of `conditions` that holds the state of the
// cell of `value` (0..LastCellValue(id)) of condition `id`: the one map from
// a condition's cells to its table, for readers and writers alike.
template <class Conditions, class Use>
decltype(auto) VisitCellState(Conditions& k, int id, int v, Use&& use) {
  if (id == 79) return use(k.TensUnitsDiffSumState[v]);
  if (id >= 88 && id <= 97) return use(k.DigitPositionState(id - 88, v));
  if (id >= 1 && id <= 64) return use(k.ConditionCellState(id, v));
  if (id >= 100 && id <= 107) return use(k.RemainderTable(id - 100, v));
  if (id == 110) return use(k.DigitCountState[v]);
  if (id >= 111 && id <= 114) return use(k.SumTable(id - 110, v));
  if (id >= 115 && id <= 118) return use(k.GapTable(id - 114, v));
  if (id >= 119 && id <= 123) return use(k.BoxTable(id - 118, v));
  if (id >= 125 && id <= 127) return use(k.CentreTable(id - 124, v));
  if (id >= 128 && id <= 130) return use(k.TensUnitsSumState(id - 128, v));
  if (id >= 131 && id <= 140) return use(k.DigitPresenceState(id - 131, v));
  if (id == 141) return use(k.AmbataDelaySumState[v]);
  return use(k.PairDistanceTable(id - 144, v));
}

// The state of the cell of `value` (0..LastCellValue(id)) in condition
// `id`'s table, as a cell state: anything but 1 or 2 stored there excludes.
int CellStateOf(const ConditionsState& conditions, int id, int value);
// The level of that cell when it is a recovery cell.
long long CellLevelOf(const ConditionsState& conditions, int id, int value);

// The counters one column fills while its conditions judge it; cleared in
// one go for every column.
struct ColumnRuleCounters {
  std::array<std::int32_t, 41> ColumnLevelHits{};   // per level 0..40 (0: recovery without level)
  std::array<std::int32_t, 16> ColumnLinkErrors{};  // per link 1..15
  std::array<std::int32_t, 16> ColumnPointSums{};   // per points quadro 1..15
  void Reset() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }
  // The counters as one list: level hits 0..40, link errors at 41 + L,
  // point sums at 57 + q.
  static constexpr std::size_t kCount = 73;
  std::int32_t& operator[](std::size_t i) {
    return i < 41 ? ColumnLevelHits[i] : i < 57 ? ColumnLinkErrors[i - 41] : ColumnPointSums[i - 57];
  }
};

// The counts of a run, taken once before the first column.
struct RuleCountsInUse {
  Long LinksInUseCount = 0;
  Long PointQuadriInUseCount = 0;
  Long HighestLevelInUse = 0;
  Bounded<Long, 1, 40> LevelCellsInUse;
  Long HighestMixedGroup = 0;
};

// Everything of the rule tables a column's judgement reads, copied once per
// run into flat arrays so that each verdict is a few loads.
class RuleJudge {
 public:
  RuleJudge(const RulesState& rules, const RuleCountsInUse& counts);

  // The cell verdict of condition `id` on `value` whose cell has `state` and,
  // for a recovery cell, `level`. False rejects the column.
  bool Cell(int id, std::int32_t value, int state, int level, ColumnRuleCounters& c) const {
    if (state == kCellAccepted) {
      // nothing to count
    } else if (state == kCellRecovery) {
      ++c.ColumnLevelHits[LevelSlot(level)];
    } else if (!LinkError(id, c)) {
      return false;
    }
    if (pointUsed_[static_cast<std::size_t>(id)] != 0 && state != kCellExcluded) AddPoints(id, value, c);
    return true;
  }

  // The same without links and points (filter columns): an excluded cell
  // always rejects.
  static bool CellWithoutLinks(int state, int level, ColumnRuleCounters& c) {
    if (state == kCellAccepted) return true;
    if (state == kCellRecovery) {
      ++c.ColumnLevelHits[LevelSlot(level)];
      return true;
    }
    return false;
  }

  // True when the condition's excluded values are never final: it sits in a
  // link, so a failure only counts an error.
  bool IsLinked(int id) const { return linkOf_[static_cast<std::size_t>(id)] != 0; }
  bool UsesPoints(int id) const { return pointUsed_[static_cast<std::size_t>(id)] != 0; }

  // Levels, mixed levels, links and points of a column, in that order.
  bool PassesLevelTest(const ColumnRuleCounters& c) const;
  bool PassesLinkTest(const ColumnRuleCounters& c) const;
  bool PassesPointsTest(const ColumnRuleCounters& c) const;
  bool FinalChecks(const ColumnRuleCounters& c) const {
    return PassesLevelTest(c) && PassesLinkTest(c) && PassesPointsTest(c);
  }

  // True when the final checks can reject nothing (no level, group, link or
  // points quadro in use): the run may then skip them.
  bool FinalChecksIdle() const { return idle_; }

  // Levels outside 0..40 (only a damaged file brings them) count under 0.
  static std::size_t LevelSlot(int level) {
    return (level >= 0 && level <= 40) ? static_cast<std::size_t>(level) : 0u;
  }

  // Counts the error in every link in use that holds `id`; false when the
  // condition is in no link and the column must go.
  bool LinkError(int id, ColumnRuleCounters& c) const {
    if (linkOf_[static_cast<std::size_t>(id)] == 0) return false;
    const std::uint16_t links = linksOf_[static_cast<std::size_t>(id)];
    for (int L = 1; L <= linkCount_; ++L)
      if ((links >> L) & 1u) ++c.ColumnLinkErrors[static_cast<std::size_t>(L)];
    return true;
  }
  void AddPoints(int id, std::int32_t value, ColumnRuleCounters& c) const {
    const std::uint16_t quadri = quadriOf_[static_cast<std::size_t>(id)];
    for (int q = 1; q <= quadroCount_; ++q)
      if ((quadri >> q) & 1u) c.ColumnPointSums[static_cast<std::size_t>(q)] += value;
  }

 private:
  friend RuleReport ReportRules(const RuleJudge& judge, const ColumnRuleCounters& c);

  int linkCount_ = 0, quadroCount_ = 0, highestLevel_ = 0, highestGroup_ = 0;
  bool idle_ = true;
  std::array<std::uint8_t, 201> linkOf_{};
  std::array<std::uint8_t, 201> pointUsed_{};
  std::array<std::uint16_t, 201> linksOf_{};   // bit L: link L holds the id
  std::array<std::uint16_t, 201> quadriOf_{};  // bit q: points quadro q holds the id
  std::array<std::int32_t, 41> levelCells_{};
  std::array<std::int32_t, 41> levelMin_{}, levelMax_{};
  std::array<std::uint64_t, 41> groupMembers_{};  // bit l: level l belongs to the group
  std::array<std::int32_t, 41> groupMin_{}, groupMax_{};
  std::array<std::int32_t, 16> linkFrom_{}, linkTo_{};
  std::int32_t allLinksMin_ = 0, allLinksMax_ = 0, wrongLinksMin_ = 0, wrongLinksMax_ = 0;
  std::array<std::int32_t, 16> quadroFrom_{}, quadroTo_{};
  std::int32_t wrongQuadriMin_ = 0, wrongQuadriMax_ = 0;
};

// The interval verdict of `x` against one row of eight bounds (Min1, Max1,
// Min2, Max2, Min3, Max3, recovery Min, recovery Max; bounds[0] is bound 1).
// An interval is in use when its Max is above 0. False rejects the column.
template <class T>
bool IntervalVerdict(T x, const std::array<T, 8>& bounds, int level, ColumnRuleCounters& c) {
  bool failed = false;
  for (int k = 0; k < 3; ++k) {
    const T lo = bounds[static_cast<std::size_t>(2 * k)], hi = bounds[static_cast<std::size_t>(2 * k + 1)];
    if (hi > T{}) {
      if (lo <= x && x <= hi) return true;
      failed = true;
    }
  }
  if (bounds[7] > T{}) {
    if (bounds[6] <= x && x <= bounds[7]) {
      ++c.ColumnLevelHits[RuleJudge::LevelSlot(level)];
      return true;
    }
    failed = true;
  }
  return !failed;
}

// Whether a row of eight bounds has an interval in use (a Max above 0); a
// row with none passes every value and is neither judged nor shown.
template <class T>
bool AnyIntervalInUse(const std::array<T, 8>& bounds) {
  return bounds[1] > T{} || bounds[3] > T{} || bounds[5] > T{} || bounds[7] > T{};
}

// The bounds and recovery level of one row of "Ritardi Vari" (id 78, rows
// 0..5, in ten-thousandths) and of "Ritardo Ambi" (id 142, row 0 the total,
// rows 1..10 the pairs), as the interval verdict reads them.
struct NumberStatRule {
  std::array<std::int64_t, 8> bounds{};
  int level = 0;
};
NumberStatRule NumberStatRuleOf(const ConditionsState& conditions, int row);
struct PairDelayRule {
  std::array<std::int32_t, 8> bounds{};
  int level = 0;
};
PairDelayRule PairDelayRuleOf(const ConditionsState& conditions, int row);

// One entry of "Somma+Somma Picchetto" (id 143) as the entry verdict reads
// it: its numbers (bit n), its mode (0 plain sum, 1..10 a picchetto), its
// five rows of ranges and their recovery levels.
struct PicchettoEntryRule {
  std::uint64_t members = 0;
  int mode = 0;
  std::array<std::array<std::int64_t, 4>, 5> ranges{};
  std::array<int, 5> levels{};
};
// Entries 1..PicchettoEntryCount of the panel.
int PicchettoEntryCount(const ConditionsState& conditions);
PicchettoEntryRule PicchettoEntryRuleOf(const ConditionsState& conditions, int entry);
// The values of picchetto `mode` (1..10) by number (entry 0 unused).
std::array<std::int32_t, 56> PicchettoValuesOf(const ConditionsState& conditions, int mode);

// The entry verdict of the picchetto sums: five accepted ranges, then five
// recovery ranges, each in use when its Max is at least 1. `ranges[r]` holds
// (accepted Min, accepted Max, recovery Min, recovery Max) of row r + 1.
bool EntryVerdict(std::int64_t sum, const std::array<std::array<std::int64_t, 4>, 5>& ranges,
                  const std::array<int, 5>& levels, ColumnRuleCounters& c);

// For the reports of the yield analysis and of a drawn column's check: the
// same tests run to the end.
struct RuleReport {
  struct Item {
    int number = 0;          // level, group, link or points quadro
    std::int32_t count = 0;  // hits, summed hits, errors or points
    bool failed = false;
  };
  std::array<Item, 41> levels{};
  int levelCount = 0;
  std::array<Item, 41> groups{};
  int groupCount = 0;
  std::array<Item, 16> links{};
  int linkCount = 0;
  std::int32_t linkExcessTotal = 0, wrongLinkCount = 0;
  // The total excess outside its limits; the count of wrong links outside
  // its limits; either of them.
  bool linkExcessFailed = false, wrongLinksFailed = false;
  bool linksFailed = false;
  std::array<Item, 16> pointQuadri{};
  int pointQuadroCount = 0;
  std::int32_t wrongPointQuadroCount = 0;
  bool pointsFailed = false;
};
RuleReport ReportRules(const RuleJudge& judge, const ColumnRuleCounters& c);

}  // namespace kvt
