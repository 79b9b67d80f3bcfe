// The judgement of one column by every condition in play of a run: the
// kinds of the first loop, the condition codes of the second, then the
// final checks of levels, mixed levels, links and points. Built once per
// run from the condition tables into flat per-value arrays; testing a column
// allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_verdicts.h"
#include "conditions/engine/conditions_in_play.h"
#include "conditions/engine/quadri_test.h"
#include "core/state/basic_types.h"
#include "development/engine/filter_columns.h"

namespace kvt {

struct ConditionsState;
struct FiltersState;
struct RulesState;
struct RunSnapshot;

class ColumnTester {
 public:
  // `rules` as left by CountLinksInUse for this run; `fixedNumbers` has bit n
  // set for every fixed number of the prediction.
  ColumnTester(const ConditionsState& conditions, const FiltersState& filters, const RulesState& rules,
               const ConditionsInPlay& lists, const RuleCountsInUse& counts,
               const ConditionInputs& inputs, std::uint64_t fixedNumbers, Long fixedCount,
               bool filterSubsetIndex = true);

  // Scratch of one caller: what a column's first positions give, kept for
  // the columns that share them (the filter-column counts, the first four
  // numbers' share of the values).
  struct PrefixCounts {
    FilterColumnSet::Counts filters;
    ColumnPrefix values;
    bool valuesReady = false;
    unsigned valuesParts = 0;  // the sections `values` holds
    // The first four numbers whose fifths JudgeFifths judged last, when
    // what it settled for them holds (Test then leaves it out).
    std::array<std::uint8_t, 4> fifthsOf{};
    bool fifthsSettled = false;
    // Per fifth table, the fifths whose columns it judges one by one.
    std::array<std::uint64_t, 32> fifthsJudged{};
  };
  PrefixCounts MakePrefixCounts() const { return {filters_.MakeCounts(), {}, false}; }

  // The number at `position` (1..5) of `column` has been chosen after the
  // ones before it (entered already): false when every column that starts
  // with these numbers is rejected, whatever the numbers after them (an
  // excluded box or digit there, or points some filter column will exclude
  // in any case).
  bool EnterPosition(int position, const ColumnNumbers& column, PrefixCounts& counts) const {
    const int n = column[static_cast<std::size_t>(position - 1)];
    if ((positionRejects_[static_cast<std::size_t>(position)] >> n) & 1u) return false;
    return !filtersInPlay_ || filters_.Enter(position, n, counts.filters);
  }

  // After positions 1..4 of `column` have been entered into `counts`, the
  // verdicts on every fifth number at once (bit n for number n): the ones
  // some check rejects whatever the rest, and the ones that still need Test
  // (EnterPosition(5) first). A fifth number in neither mask passes. Until
  // the first four change, Test on `counts` judges only what JudgeFifths
  // left to it: ask it only about fifths JudgeFifths did not reject.
  struct FifthVerdicts {
    std::uint64_t rejected = 0;
    std::uint64_t toTest = 0;
  };
  FifthVerdicts JudgeFifths(const ColumnNumbers& column, PrefixCounts& counts) const;

  // Every condition in play and the final checks: true when the column
  // passes. `values`, `counters` and `counts` are the caller's scratch;
  // `counts` may hold the column's positions entered already.
  bool Test(const ColumnNumbers& column, ColumnValues& values, ColumnRuleCounters& counters,
            PrefixCounts& counts) const;

  const ColumnEvaluator& Evaluator() const { return evaluator_; }
  // The values of the given sections (by default those the checks read),
  // from the first four numbers' share kept in `counts` while they stay
  // the same.
  void Evaluate(const ColumnNumbers& column, ColumnValues& values, PrefixCounts& counts) const {
    Evaluate(column, values, counts, parts_);
  }
  void Evaluate(const ColumnNumbers& column, ColumnValues& values, PrefixCounts& counts, unsigned parts) const;
  const RuleJudge& Judge() const { return judge_; }
  // Whether the filter columns judge by the index of their subsets.
  bool FiltersBySubsets() const { return filtersInPlay_ && filters_.UsesSubsetIndex(); }
  // Whether nothing is in play at all: every column passes.
  bool PassesEverything() const {
    return checks_.empty() && light_.empty() && cells_.empty() && groups_.empty() && fifthTables_.empty() &&
           positionRejects_ == decltype(positionRejects_){} && judge_.FinalChecksIdle();
  }

 private:
  enum class CheckKind : std::uint8_t { Fixed, FilterColumns, Cell, NumberStats, PairDelays, Picchetto };
  struct Check {
    CheckKind kind;
    int id = 0;           // condition id (Cell: whose value, links and points)
    int maxValue = 0;     // Cell: last value with a cell; a larger value is not judged
    std::size_t offset = 0;  // Cell: start of its cells in states_ / levels_
    // Cell: in no link, in no points quadro, no recovery cell: each cell
    // either passes the column or rejects it.
    bool plain = false;
    // Read off the column: the value is x[plus] - x[minus], x being the
    // five numbers and a 0.
    std::uint8_t plus = 5, minus = 5;
    unsigned part = 0;     // Cell: the evaluator's section of its value
    int fifthTable = -1;   // Cell: its fifth table in fifthTables_, if any
  };
  using PicchettoEntry = PicchettoEntryRule;

  // Conditions whose values depend on one small key of the column (the
  // parity mask, the mask of gaps of 1, the mask of neighbours in the
  // prediction, the sum): judged once per key value before the run, so a
  // column only looks up what its key leads to.
  enum class Key : std::uint8_t { Parity, UnitGaps, Neighbours, Sum };
  enum Outcome : std::uint8_t { kNothingToDo, kRejects, kJudgeEach };
  struct KeyedGroup {
    Key key;
    std::vector<Check> checks;
    std::vector<std::uint8_t> outcome;  // per key value
    // Per key value judged on each column: what its judgement adds to the
    // counters (counter, amount), changes[changeStart[key]..changeStart[key + 1]).
    std::vector<std::uint32_t> changeStart;
    std::vector<std::pair<std::uint8_t, std::int32_t>> changes;
  };
  std::int32_t KeyedValue(Key key, unsigned keyValue, int id) const;
  void BuildKeyedGroups();
  void BuildPositionRejects();
  bool JudgeGroup(const KeyedGroup& g, unsigned keyValue, ColumnRuleCounters& c) const;

  void BuildFifthVerdicts();
  // Cell checks whose value is one of a key of the first four numbers and
  // of the fifth (ColumnEvaluator::FifthKeyCount), judged for every fifth
  // at once: per key, the fifths they reject and the fifths whose columns
  // they must judge one by one (a recovery cell, a link, points).
  struct FifthTable {
    int id = 0;
    std::vector<std::array<std::uint64_t, 2>> byKey;  // [rejected, judged]
  };
  void BuildFifthTables();
  const ColumnPrefix& PrefixValues(const ColumnNumbers& column, PrefixCounts& counts, unsigned parts) const;
  // Adds the fifth numbers of `numbers` to the mask the outcome sends them to.
  static void SortFifths(std::uint8_t outcome, std::uint64_t numbers, FifthVerdicts& out) {
    if (outcome == kRejects) out.rejected |= numbers;
    if (outcome == kJudgeEach) out.toTest |= numbers;
  }

  bool JudgeCell(const Check& check, std::int32_t v, ColumnRuleCounters& c) const {
    if (v < 0 || v > check.maxValue) return true;  // beyond its table: not judged
    const std::size_t at = check.offset + static_cast<std::size_t>(v);
    if (check.plain) return states_[at] == kCellAccepted;
    return judge_.Cell(check.id, v, states_[at], levels_[at], c);
  }

  // The cells and levels of a condition judged by its cell table.
  void AddCell(const ConditionsState& k, int id);

  ColumnEvaluator evaluator_;
  RuleJudge judge_;
  std::vector<Check> checks_;
  // Cell checks whose value is read straight off the column (sum, boxes,
  // distances), judged before the full evaluation, which they often spare.
  std::vector<Check> light_;
  // Cells judged on the evaluated values, after one evaluation.
  std::vector<Check> cells_;
  // What Test still judges after JudgeFifths: the light checks that count
  // or link, the cells without a fifth table (and the sections they and the
  // interval checks read), the cells of fifth tables that judge some
  // columns one by one.
  std::vector<Check> lightAfterFifths_, cellsAfterFifths_, tabledAfterFifths_;
  unsigned partsAfterFifths_ = 0;
  unsigned prefixParts_ = 0;  // what the first four are started for: parts_ and the fifth tables' keys
  std::vector<FifthTable> fifthTables_;
  std::vector<KeyedGroup> groups_;
  std::vector<std::uint8_t> states_;
  std::vector<std::int32_t> levels_;
  unsigned parts_ = 0;  // the evaluator's sections that checks_ read
  std::array<std::uint64_t, 6> positionRejects_{};
  // For the fifth numbers: bit v of `excluded` for each value v whose cell
  // excludes, per light check (a plain one); whether some check is judged
  // by Test alone; the even numbers; per number m, the number that follows
  // it in the prediction; per keyed group on the sum, the sums (bit s of a
  // word array) whose outcome rejects or needs each column judged.
  std::vector<std::uint64_t> lightExcluded_;
  bool fifthsNeedTest_ = false;
  std::uint64_t evenNumbers_ = 0;
  std::array<std::uint64_t, 56> nextInPrediction_{};
  static constexpr std::size_t kSumWords = 6;  // sums 0..265 and a word of room
  std::array<std::uint64_t, kSumWords + 1> sumRejects_{}, sumJudged_{};
  std::uint64_t fixedNumbers_ = 0;
  int fixedCount_ = 0;

  FilterColumnSet filters_;
  bool filtersInPlay_ = false;

  std::array<std::array<std::int64_t, 8>, 6> statRanges_{};
  std::array<int, 6> statLevels_{};
  std::array<std::array<std::int32_t, 8>, 11> pairRanges_{};
  std::array<int, 11> pairLevels_{};
  std::vector<std::size_t> statRows_, pairRows_;  // the rows with an interval in use
  std::vector<PicchettoEntry> picchetto_;
  std::array<std::int32_t, 56> picchettoValues_[11]{};
};

// What a run judges its columns with, built once from the run's snapshot
// before the first column: the counts of the rules in use (CountLinksInUse
// clears the unused rules in the snapshot), the conditions in play, the
// column tester and, when a quadro is active, the quadri tester.
struct RunColumnJudges {
  RuleCountsInUse counts;
  ConditionsInPlay lists;
  ActiveQuadriList activeQuadri;
  Long orQuadri = 0;
  std::unique_ptr<ColumnTester> tester;
  std::unique_ptr<QuadriTester> quadri;  // null: no quadro is active
};
RunColumnJudges BuildRunColumnJudges(RunSnapshot& in, bool filterSubsetIndex = true);

// The most numbers a kept column may share with another under a column
// difference: 3, 2, 1, 0 for a difference of 2, 3, 4, 5; 0 otherwise.
int MaxSharedNumbersOf(Long columnDifference);

}  // namespace kvt
