// A column judged by the tester of a run built from a ProgramState, and the
// values the evaluator gives a column: shared by the tests of the condition
// families.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/conditions_in_play.h"
#include "conditions/engine/rules_in_use.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "development/engine/column_tester.h"

namespace kvt::testing_families {

inline ColumnNumbers Col(int a, int b, int c, int d, int e) {
  return {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
          static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
}

// Every column of the ascending `numbers`, in the order of a development.
template <class Numbers, class Visit>
void ForEveryColumnOf(const Numbers& numbers, Visit&& visit) {
  const int count = static_cast<int>(std::size(numbers));
  for (int a = 0; a < count; ++a)
    for (int b = a + 1; b < count; ++b)
      for (int c = b + 1; c < count; ++c)
        for (int d = c + 1; d < count; ++d)
          for (int e = d + 1; e < count; ++e)
            visit(Col(numbers[a], numbers[b], numbers[c], numbers[d], numbers[e]));
}

inline std::string Text(const ColumnNumbers& c) {
  std::string s;
  for (auto n : c) s += std::to_string(n) + " ";
  return s;
}

// One column and the values it must have: {condition id, value}.
struct ValueCase {
  ColumnNumbers column;
  std::vector<std::pair<int, int>> expected;
};

inline void ExpectValues(const ColumnEvaluator& evaluator, const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    const ColumnValues v = evaluator.Evaluate(c.column);
    for (auto [id, value] : c.expected)
      EXPECT_EQ(v.value[id], value) << "column " << Text(c.column) << " id " << id;
  }
}
inline void ExpectValues(const ConditionInputs& inputs, const std::vector<ValueCase>& cases) {
  ExpectValues(ColumnEvaluator{inputs}, cases);
}

// A tester built as a run builds it from the state as it stands.
inline std::unique_ptr<ColumnTester> TesterOf(ProgramState& s) {
  const ConditionsInPlay lists = ListConditionsInPlay(s);
  RuleCountsInUse counts;
  Bounded<Long, 1, 15> members;
  CountLinksInUse(s.rules, members, counts.LinksInUseCount, counts.PointQuadriInUseCount);
  CountRecoveryLevelsInUse(s.conditions, s.filters, s.rules, counts.HighestLevelInUse, counts.LevelCellsInUse,
                           counts.HighestMixedGroup);
  std::uint64_t fixed = 0;
  for (int n = 1; n <= 55; ++n)
    if (s.system.Prediction[n] == 2) fixed |= 1ull << n;
  return std::make_unique<ColumnTester>(s.conditions, s.filters, s.rules, lists, counts, FillConditionInputs(s),
                                        fixed, s.system.PredictionFixedCount);
}

class RunJudgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillStartupTables(s->tables);
    FillStartupSystemTables(*s);
    // Recovery hits allowed at every level unless a test says otherwise.
    for (int level = 1; level <= 40; ++level) s->rules.LevelMax[level] = 100;
  }

  std::unique_ptr<ColumnTester> Tester() { return TesterOf(*s); }
  // Whether the column passes; `counters` holds what it counted.
  bool Passes(const ColumnNumbers& c) {
    ColumnValues values;
    const auto tester = Tester();
    ColumnTester::PrefixCounts counts = tester->MakePrefixCounts();
    return tester->Test(c, values, counters, counts);
  }
  int Hits(int level) const { return counters.ColumnLevelHits[static_cast<std::size_t>(level)]; }

  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  ColumnRuleCounters counters;
};

}  // namespace kvt::testing_families
