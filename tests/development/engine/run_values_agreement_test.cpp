// The run judges every condition by the value the evaluator gives it, also
// where the run reads a value straight off the column.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "conditions/engine/condition_verdicts.h"
#include "family_fixture.h"

namespace kvt {
namespace {

using testing_families::Text;

// Checks that ColumnTester agrees with ColumnEvaluator, first in its verdicts and then in the
// values it computes. SetUp fills the state with small patterned data and draws a repeatable
// sample of columns. The verdict test groups the sample by the evaluator's value, accepts one
// value at a time and builds a new tester after each change of the cells. The last test compares
// values directly while reusing the tester's kept counts from column to column.
class RunValuesAgreement : public testing_families::RunJudgeTest {
 protected:
  void SetUp() override {
    RunJudgeTest::SetUp();
    for (int n = 1; n <= 55; ++n) {
      if (n % 4 != 0) s->system.Prediction[n] = 1;
      // The remainders keep five delays at 40 or less here and at 60 or less below, so their sums
      // stay small.
      s->archive.CurrentDelays[n] = n % 9;
      s->archive.RecomputedDelays[n] = (n * 7) % 13;
    }
    for (int n : {3, 17, 29, 41, 52}) s->conditions.RecentDrawNumbers[n] = n;
    for (int i = 1; i <= 11; ++i) {
      for (int k = 1; k <= 5; ++k) s->conditions.ParityPatterns(i, k) = static_cast<Byte>((i + k) % 3);
      s->conditions.SequelaPatterns(i, 0) = static_cast<Byte>(1 + i % 5);
      for (int k = 1; k <= 5; ++k) s->conditions.SequelaPatterns(i, k) = static_cast<Byte>((i * k) % 3);
    }
    // A spread sample of the prediction's columns, and its edges.
    std::vector<int> numbers;
    for (int n = 1; n <= 55; ++n)
      if (s->system.Prediction[n] == 1) numbers.push_back(n);
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, so the fixed seed gives the same sample on each
    // run. The shift drops the low bits, which repeat soonest in such a generator.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    // The lowest and highest five numbers of the prediction, which leaves out multiples of 4,
    // hence no 4 and no 52.
    sample = {testing_families::Col(1, 2, 3, 5, 6), testing_families::Col(50, 51, 53, 54, 55)};
    while (sample.size() < 60) {
      std::vector<int> pick;
      while (pick.size() < 5) {
        const int n = numbers[next() % numbers.size()];
        if (std::find(pick.begin(), pick.end(), n) == pick.end()) pick.push_back(n);
      }
      std::sort(pick.begin(), pick.end());
      sample.push_back(testing_families::Col(pick[0], pick[1], pick[2], pick[3], pick[4]));
    }
  }

  // Only value `accepted` of condition `id` accepted, every other cell
  // excluded.
  void AcceptOnly(int id, int accepted) {
    // Cells count from 0, so an `accepted` of -1 excludes them all.
    for (int v = 0; v <= LastCellValue(id); ++v)
      VisitCellState(s->conditions, id, v, [v, accepted](auto& e) { e = v == accepted ? 1 : 0; });
  }

  std::vector<ColumnNumbers> sample;
};

TEST_F(RunValuesAgreement, EveryJudgedIdAgreesWithTheEvaluator) {
  const ColumnEvaluator evaluator{FillConditionInputs(*s)};
  int judged = 0;
  for (int id = 1; id <= 200; ++id) {
    if (LastCellValue(id) < 0 || (id >= 42 && id <= 44)) continue;
    ++judged;
    // The packed odd/even patterns: every one in play and accepting all.
    const bool pattern = id >= 51 && id <= 61;
    // The other patterns must accept everything, so that only the one narrowed below can reject a
    // column.
    if (pattern)
      for (int p = 51; p <= 61; ++p) {
        s->conditions.ConditionActive[p] = 1;
        for (int v = 0; v <= 5; ++v) s->conditions.ConditionCellState(p, v) = 1;
      }
    s->conditions.ConditionActive[id] = 1;

    std::map<int, std::vector<ColumnNumbers>> byValue;
    for (const ColumnNumbers& c : sample) byValue[evaluator.Evaluate(c).value[id]].push_back(c);
    for (const auto& [value, columns] : byValue) {
      // A value past the last cell would have no cell for AcceptOnly to accept.
      ASSERT_LE(value, LastCellValue(id)) << "id " << id;
      AcceptOnly(id, value);
      const auto tester = Tester();
      ColumnValues scratch;
      ColumnTester::PrefixCounts counts = tester->MakePrefixCounts();
      for (const ColumnNumbers& c : sample) {
        const bool expected = std::find(columns.begin(), columns.end(), c) != columns.end();
        EXPECT_EQ(tester->Test(c, scratch, counters, counts), expected) << "id " << id << " value " << value << ": " << Text(c);
      }
    }
    // Leaves the condition off and its cells excluded, so the next id is judged without it.
    AcceptOnly(id, -1);
    s->conditions.ConditionActive[id] = 0;
    if (pattern)
      for (int p = 51; p <= 61; ++p) {
        s->conditions.ConditionActive[p] = 0;
        for (int v = 0; v <= 5; ++v) s->conditions.ConditionCellState(p, v) = 0;
      }
  }
  EXPECT_GT(judged, 120);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

TEST_F(RunValuesAgreement, ValuesKeptForTheFirstFourNumbersServeEveryFifth) {
  for (int n = 1; n <= 55; ++n) {
    s->archive.NumberDrawnCount[n] = 3 * n;
    s->archive.NumberCycle[n] = Currency{1234 * n};
  }
  // The key is 100 * a + b with a < b: the pair 1 and 2 goes to 102 with the delay 31 + 34 = 65.
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) s->archive.PairDelays[100 * a + b] = (a * 31 + b * 17) % 5001;
  const auto tester = Tester();
  const ColumnEvaluator evaluator{FillConditionInputs(*s)};
  // Made once, outside the loops: columns sharing their first four numbers follow each other, so
  // stale kept values would show.
  ColumnTester::PrefixCounts counts = tester->MakePrefixCounts();
  ColumnValues kept, fresh;
  // Twelve numbers make 792 columns; the first four 1 2 5 9 alone meet eight different fifths.
  const int numbers[] = {1, 2, 5, 9, 10, 11, 20, 33, 34, 47, 54, 55};
  for (int a = 0; a < 12; ++a)
    for (int b = a + 1; b < 12; ++b)
      for (int c = b + 1; c < 12; ++c)
        for (int d = c + 1; d < 12; ++d)
          for (int e = d + 1; e < 12; ++e) {
            const ColumnNumbers col =
                testing_families::Col(numbers[a], numbers[b], numbers[c], numbers[d], numbers[e]);
            tester->Evaluate(col, kept, counts, ColumnEvaluator::kAllParts);
            evaluator.Evaluate(col, fresh);
            ASSERT_EQ(kept.value.v, fresh.value.v) << Text(col);
            ASSERT_EQ(kept.pairDelays, fresh.pairDelays) << Text(col);
            ASSERT_EQ(kept.numberStatSums, fresh.numberStatSums) << Text(col);
          }
}

}  // namespace
}  // namespace kvt
