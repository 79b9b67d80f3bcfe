/*
 * Runs whole developments of five-number columns from a prepared program state and checks the kept
 * columns, counts, board texts and overflow file. The usual path is to mark numbers with Predict,
 * write conditions, rules or filters straight into `s`, call Develop, and compare Stored() with
 * BruteForce(keep), so the order of the columns counts as well as their content. The state, the
 * recording hooks and the home folder are shared by all steps of a test: the engine changes the
 * state, the hooks catch what the board would show, and the overflow file is read back from the
 * home. Tests about stops, threads, reused engines or reduced tables drive RedevelopSystem or
 * Redevelopment themselves, and set up their engine before that call.
 */
#include "development/engine/development_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "system/board_logic.h"
#include "../../support/temp_home.h"
#include "../../support/engine_home.h"
#include "../../support/stopped_runs.h"
#include "family_fixture.h"

namespace kvt {
namespace {

// Keeps only the last text written for each index, so a test sees the board as the run leaves it
// and not the texts in between. Reading an index that was never written yields an empty string,
// which then fails the comparison.
class BoardHooks : public ShellHooks {
 public:
  std::map<int, std::string> counters;
  std::map<int, std::string> panels;
  int messages = 0;
  void SetBoardCounter(int index, const std::string& text) override { counters[index] = text; }
  void SetStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
  // The comma expression counts the message and then answers 1 at once, so a run that reports a
  // failure does not wait for a user.
  int ShowMessage(const MessageRequest&) override { return ++messages, 1; }
};

class DevelopmentRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = folder_.path();
    // The last argument sizes the column store. With 100000 the store has 100001 rows, because
    // columns are read from row 1 on.
    testing::PrepareEngineState(*s, home, &hooks, 100000);
  }

  // Adds marks and clears none, so numbers from an earlier call stay in play. Mark 1 is an
  // ordinary number; tests for fixed numbers overwrite it with 2 afterwards.
  void Predict(std::initializer_list<int> numbers) {
    for (int n : numbers) s->system.Prediction[n] = 1;
  }
  // The columns of the prediction in enumeration order that `keep` accepts.
  std::vector<ColumnNumbers> BruteForce(const std::function<bool(const ColumnNumbers&)>& keep) const {
    // Every mark of 1 or more counts alike here, fixed numbers included, so a test with fixed
    // numbers must ask for them in `keep`. Collecting from 1 to 55 hands the numbers over in
    // ascending order.
    std::vector<int> nums;
    for (int n = 1; n <= 55; ++n)
      if (s->system.Prediction[n] >= 1) nums.push_back(n);
    std::vector<ColumnNumbers> out;
    testing_families::ForEveryColumnOf(nums, [&](const ColumnNumbers& col) {
      if (keep(col)) out.push_back(col);
    });
    return out;
  }
  // Rows and cells count from 1. Only the first StoredColumnCount rows are read, so rows left
  // behind them do not show here and need a check of their own.
  std::vector<ColumnNumbers> Stored() const {
    std::vector<ColumnNumbers> out;
    for (Long r = 1; r <= s->columns.StoredColumnCount; ++r) {
      const auto& m = s->columns.ColumnsStore;
      out.push_back({m(r, 1), m(r, 2), m(r, 3), m(r, 4), m(r, 5)});
    }
    return out;
  }
  // Binary mode keeps the carriage returns visible on every platform. A file that is absent and
  // one that is empty both give an empty string, so a comparison with "" does not tell them apart.
  std::string Overflow() const {
    std::ifstream f(home / "kvt" / "kvt.kvt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  // The development alone: the percentage reduction after it left out.
  struct DevelopmentOnly : DevelopmentEngine {
    using DevelopmentEngine::DevelopmentEngine;
    void ReduceByPercent(EngineRun&) override {}
  };
  // Builds fresh engines on each call, so only the state in `s` carries over from one Develop to
  // the next. The outcome is applied before anything is compared, and the two figures tests need
  // later are copied because both engines end with this call.
  void Develop(bool percentReduction = true) {
    DevelopmentOnly alone(home, &hooks);
    DevelopmentEngine full(home, &hooks);
    DevelopmentEngine& engine = percentReduction ? full : alone;
    RedevelopSystem(*s, engine);
    ApplyDevelopmentOutcome(*s, engine.Outcome());
    enumerated = engine.EnumeratedColumnCount();
    engineStopped = engine.Outcome().stopped;
  }
  static int Sum(const ColumnNumbers& c) { return c[0] + c[1] + c[2] + c[3] + c[4]; }
  // Accepts both ends, lo and hi. Earlier accepted sums are not cleared, so two calls accept the
  // union of their ranges.
  void AcceptSums(int lo, int hi) {
    s->conditions.ConditionActive[111] = 1;
    for (int v = lo; v <= hi; ++v) s->conditions.SumTable(1, v) = 1;
  }

  kvt::testing::TempHome folder_;
  std::filesystem::path home;
  // Held by pointer so that tests looping over cases can swap in a fresh state, which must then go
  // through PrepareEngineState again.
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  BoardHooks hooks;
  std::int64_t enumerated = 0;
  bool engineStopped = false;
};

TEST_F(DevelopmentRunTest, SumRangeKeepsWhatABruteForceFilterKeepsInOrder) {
  Predict({2, 5, 8, 13, 17, 21, 26, 30, 34, 41, 47, 55});
  AcceptSums(80, 120);
  Develop();
  const auto expected = BruteForce([](const ColumnNumbers& c) { return Sum(c) >= 80 && Sum(c) <= 120; });
  // Without this an engine that keeps nothing would agree with a filter that keeps nothing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(s->columns.PassedColumnCount, static_cast<Long>(expected.size()));
  EXPECT_EQ(s->columns.TotalColumnCount, static_cast<Long>(expected.size()));
  // Stays 0 when no reduction follows; the kept columns are then reported by the passed, stored
  // and total counts.
  EXPECT_EQ(s->columns.FinalColumnCount, 0);
  EXPECT_EQ(enumerated, 792);  // C(12, 5)
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  " + std::to_string(expected.size()));
  EXPECT_EQ(s->system.SystemTitle, "Sistema Condizionato");
  EXPECT_EQ(s->columns.ColumnsToSave, -1);
  // The store has room for all 792 columns, so nothing may spill into the file.
  EXPECT_EQ(Overflow(), "");
}

TEST_F(DevelopmentRunTest, IntegralDevelopmentIsTitledIntegral) {
  Predict({1, 2, 3, 4, 5, 6, 7});
  Develop();
  // Seven numbers give C(7, 5) = 21 columns. Nothing rejects any of them and all fit in the store,
  // and both are needed for the integral title.
  EXPECT_EQ(s->columns.StoredColumnCount, 21);
  EXPECT_EQ(s->system.SystemTitle, "Sistema Integrale");
  EXPECT_EQ(hooks.counters[4], " 21");
  EXPECT_EQ(hooks.counters[5], " 0");
}

TEST_F(DevelopmentRunTest, RulesAndPruningAgreeWithBruteForce) {
  // Boxes, a linked even count and a level: the box prune must not change
  // the result, and the linked condition must not reject by itself.
  Predict({1, 3, 4, 7, 9, 10, 12, 15, 18, 22, 23, 27, 31, 36});
  auto& k = s->conditions;
  k.ConditionActive[119] = 1;
  // Only 1 to 9 are in box 1, so the first number of a column must be 1, 3, 4, 7 or 9. Columns are
  // ascending, so once the first number passes 9 the whole rest can be pruned.
  for (int n = 1; n <= 55; ++n) k.BoxTable(1, n) = n <= 9 ? 1 : 0;
  k.ConditionActive[1] = 1;  // "Segni Pari": 2 accepted, 3 recovery at level 1, others excluded
  k.ConditionCellState(1, 2) = 1;
  k.ConditionCellState(1, 3) = 2;
  k.ConditionCellLevel(1, 3) = 1;
  s->rules.LevelMin[1] = 0;
  // A column with three even numbers scores one hit at level 1, and 0..1 hits are allowed. Since
  // no other cell feeds this level, three even numbers pass just as two do.
  s->rules.LevelMax[1] = 1;
  k.ConditionActive[7] = 1;  // consecutive pairs, in link 1 with 0..0 errors allowed... and one wrong link allowed
  k.ConditionCellState(7, 0) = 1;
  s->rules.LinkInUse[1] = 1;
  s->rules.LinkMembers(1, 7) = 7;
  s->rules.LinkOfCondition[7] = 1;
  // Take 3 4 9 12 22: the pair 3 4 fails condition 7, which accepts only 0. That is one error,
  // outside the link's 0..0, so the link is wrong; one wrong link is allowed and the column stays.
  s->rules.LinkErrorRange(0, 1) = 0;
  s->rules.LinkErrorRange(1, 1) = 0;
  s->rules.AllLinksErrorsMax = 1;
  s->rules.WrongLinksMax = 1;
  Develop();
  // Default inputs are enough, because the even count is read from the five numbers and needs no
  // archive figures.
  ConditionInputs in;
  const ColumnEvaluator ev(in);
  const auto expected = BruteForce([&](const ColumnNumbers& c) {
    const ColumnValues v = ev.Evaluate(c);
    if (c[0] > 9) return false;
    return v.value[1] == 2 || v.value[1] == 3;  // the link absorbs any count of consecutives
  });
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(enumerated, 2002);  // pruned branches still count as enumerated
}

// One recovery cell at level 1 among accepted cells, the level held to
// min..max hits: the columns in the cell and those in no cell of the level
// are kept as the level says, whether the condition keeps its levels in the
// generic cell table (id 1) or per value in its own (id 79).
TEST_F(DevelopmentRunTest, ARecoveryLevelHoldsTheColumnsOfItsCellWhereverItsLevelIsKept) {
  struct Case {
    int id;
    int value;  // of the column 1 7 12 18 20: 3 even numbers; 3 + 5 different tens and units
    std::size_t cellColumns;
  };
  // Id 1: three of ten even and two of ten odd numbers give 120 * 45 = 5400. Id 79: 3 tens and 5
  // units need the 20, plus four numbers with different units 1 to 9, taken from both 1..9 and
  // 11..19: C(9, 4) * (16 - 2) = 126 * 14 = 1764.
  const Case cases[] = {{1, 3, 5400}, {79, 8, 1764}};
  const ColumnNumbers inTheCell = testing_families::Col(1, 7, 12, 18, 20);
  // Two even numbers, and 1 + 5 = 6 different tens and units, so for both ids this column falls
  // into an accepted cell that feeds no level.
  const ColumnNumbers inNoCell = testing_families::Col(1, 2, 3, 4, 5);
  for (const Case& c : cases)
    for (const auto& hitsKept : {std::pair{0, 0}, std::pair{1, 1}}) {
      // Plain names, not a structured binding: the lambdas below take them.
      const int min = hitsKept.first, max = hitsKept.second;
      SCOPED_TRACE("id " + std::to_string(c.id) + ", hits " + std::to_string(min) + ".." + std::to_string(max));
      // A new state for each case, or the condition and cells of the case before would still be in
      // play.
      s = std::make_unique<ProgramState>();
      testing::PrepareEngineState(*s, home, &hooks, 100000);
      Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
      auto& k = s->conditions;
      k.ConditionActive[c.id] = 1;
      if (c.id == 79) {
        // All sums from 0 to 10 (five tens and five units at most) are accepted first; the one
        // recovery cell must be written after the loop or it would be overwritten.
        for (int v = 0; v <= 10; ++v) k.TensUnitsDiffSumState[v] = 1;
        k.TensUnitsDiffSumState[c.value] = 2;
        k.TensUnitsDiffSumLevels[c.value] = 1;
      } else {
        // The same order as above: accept every even count from 0 to 5, then turn one cell into
        // recovery.
        for (int v = 0; v <= 5; ++v) k.ConditionCellState(c.id, v) = 1;
        k.ConditionCellState(c.id, c.value) = 2;
        k.ConditionCellLevel(c.id, c.value) = 1;
      }
      s->rules.LevelMin[1] = min;
      s->rules.LevelMax[1] = max;
      Develop();

      ConditionInputs in;
      const ColumnEvaluator ev(in);
      const auto inCell = [&](const ColumnNumbers& col) { return ev.Evaluate(col).value[c.id] == c.value; };
      EXPECT_EQ(BruteForce(inCell).size(), c.cellColumns);
      const auto expected = BruteForce([&](const ColumnNumbers& col) {
        // With a single recovery cell a column has one hit or none, so 0..0 keeps exactly the
        // columns outside the cell and 1..1 exactly those in it.
        const int hits = inCell(col) ? 1 : 0;
        return hits >= min && hits <= max;
      });
      // C(20, 5) = 15504 columns in all, so 0..0 leaves 15504 - 5400 = 10104 for id 1 and 15504 -
      // 1764 = 13740 for id 79.
      EXPECT_EQ(expected.size(), min == 0 ? 15504 - c.cellColumns : c.cellColumns);
      const auto stored = Stored();
      ASSERT_EQ(stored.size(), expected.size());
      EXPECT_EQ(stored, expected);
      EXPECT_EQ(std::find(stored.begin(), stored.end(), inTheCell) != stored.end(), min == 1);
      EXPECT_EQ(std::find(stored.begin(), stored.end(), inNoCell) != stored.end(), min == 0);
    }
}

TEST_F(DevelopmentRunTest, ValuesReadOffTheColumnAgreeWithTheEvaluator) {
  // The run reads these off the column before the full evaluation.
  Predict({1, 2, 4, 7, 11, 16, 22, 29, 37, 46, 50, 55});
  struct Row { int id; int lo, hi; };
  // Each interval is narrower than it could be and all six must hold together, so a value read
  // wrongly for one id changes the kept set.
  const std::vector<Row> rows = {{115, 20, 50}, {125, 8, 40}, {146, 3, 30}, {150, 5, 40}, {153, 2, 45}, {154, 1, 20}};
  auto& k = s->conditions;
  for (const Row& r : rows) {
    k.ConditionActive[r.id] = 1;
    for (int v = r.lo; v <= r.hi; ++v) {
      if (r.id == 115) k.GapTable(1, v) = 1;
      if (r.id == 125) k.CentreTable(1, v) = 1;
      // The distance table counts its rows from id 145 on: 146 is row 2, 150 row 6, 153 row 9 and
      // 154 row 10.
      if (r.id > 144) k.PairDistanceTable(r.id - 144, v) = 1;
    }
  }
  Develop();
  const ColumnEvaluator ev{ConditionInputs{}};
  const auto expected = BruteForce([&](const ColumnNumbers& c) {
    const ColumnValues v = ev.Evaluate(c);
    for (const Row& r : rows)
      if (v.value[r.id] < r.lo || v.value[r.id] > r.hi) return false;
    return true;
  });
  // Six intervals at once could leave nothing, and the comparison would then prove nothing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Stored(), expected);
}

TEST_F(DevelopmentRunTest, FixedNumbersMustAllBeInTheColumn) {
  Predict({4, 8, 15, 16, 23, 42});
  s->system.Prediction[8] = 2;
  s->system.Prediction[42] = 2;
  // The count is kept apart from the marks, so a test that writes 2 into the prediction must set
  // it too.
  s->system.PredictionFixedCount = 2;
  Develop();
  const auto expected = BruteForce([](const ColumnNumbers& c) {
    // Two fixed numbers leave three free places for the other four numbers, so C(4, 3) = 4 columns
    // remain. That is fewer than the C(6, 5) = 6 of the integral system, hence the conditioned
    // title with no condition active.
    return std::count(c.begin(), c.end(), 8) == 1 && std::count(c.begin(), c.end(), 42) == 1;
  });
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(s->system.SystemTitle, "Sistema Condizionato");
}

TEST_F(DevelopmentRunTest, ColumnsBeyondTheStoreGoToTheOverflowFile) {
  Predict({1, 5, 12, 33, 41, 50, 52});
  // Seven numbers give 21 columns, so the first 15 fill the store and the last 6 go to the file.
  // The total counts both parts.
  s->columns.StoreCapacity = 15;
  Develop();
  EXPECT_EQ(s->columns.StoredColumnCount, 15);
  EXPECT_EQ(s->columns.TotalColumnCount, 21);
  const auto all = BruteForce([](const ColumnNumbers&) { return true; });
  std::string expected;
  // `all` counts from 0 while the store counts from 1, so all[15] is the sixteenth column, the
  // first without a row.
  for (std::size_t i = 15; i < all.size(); ++i) {
    // Each number carries a blank on both sides, which leaves two between neighbours. to_string
    // promotes the small integer, so digits are written and not a character.
    for (auto n : all[i]) expected += " " + std::to_string(n) + " ";
    expected += "\r\n";
  }
  EXPECT_EQ(Overflow(), expected);
  EXPECT_EQ(s->system.SystemTitle, "Sistema Condizionato");  // not every column is in the store
}

TEST_F(DevelopmentRunTest, OverflowLineForm) {
  Predict({1, 5, 12, 33, 41});
  // With no room at all even the first column goes to the file. Five numbers give a single column,
  // so the literal below shows the whole line format.
  s->columns.StoreCapacity = 0;
  Develop();
  EXPECT_EQ(Overflow(), " 1  5  12  33  41 \r\n");
  EXPECT_EQ(s->columns.TotalColumnCount, 1);
}

TEST_F(DevelopmentRunTest, CountOnlyModeStoresNothing) {
  Predict({2, 5, 8, 13, 17, 21, 26, 30});
  AcceptSums(60, 90);
  // In this mode the passed columns are still counted, but neither the store, the total, the
  // statistics nor the overflow file gets anything.
  s->run.CountOnlyMode = 1;
  s->system.StatisticsSwitch = 1;
  Develop();
  const auto expected = BruteForce([](const ColumnNumbers& c) { return Sum(c) >= 60 && Sum(c) <= 90; });
  EXPECT_EQ(s->columns.PassedColumnCount, static_cast<Long>(expected.size()));
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_EQ(s->columns.TotalColumnCount, 0);
  // 2 5 17 21 30 sums to 75 and passes the range, so this cell would be at least 1 if the run kept
  // statistics.
  EXPECT_EQ(s->developmentStatistics.SumDistribution(0, 75), 0);
  EXPECT_EQ(Overflow(), "");
}

TEST_F(DevelopmentRunTest, StatisticsCountTheKeptColumns) {
  Predict({2, 5, 8, 13, 17, 21, 26, 30});
  AcceptSums(60, 90);
  s->system.StatisticsSwitch = 1;
  Develop();
  const auto kept = BruteForce([](const ColumnNumbers& c) { return Sum(c) >= 60 && Sum(c) <= 90; });
  std::int32_t total = 0;
  // Every column has one sum and so lands in one cell. The loop ends at 265 because 51 + 52 + 53 +
  // 54 + 55 is the largest sum there is.
  for (int v = 0; v <= 265; ++v) total += s->developmentStatistics.SumDistribution(0, v);
  EXPECT_EQ(total, static_cast<std::int32_t>(kept.size()));
}

TEST_F(DevelopmentRunTest, EvenCountTwoOrThreeOfOneToTenDevelopsTwoHundredColumns) {
  Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  s->conditions.ConditionActive[1] = 1;  // "Segni Pari"
  s->conditions.ConditionCellState(1, 2) = 1;
  s->conditions.ConditionCellState(1, 3) = 1;
  Develop();
  // Two even with three odd numbers give C(5, 2) * C(5, 3) = 100 columns, three even with two odd
  // another 100.
  EXPECT_EQ(s->columns.StoredColumnCount, 200);
  EXPECT_EQ(Stored(), BruteForce([](const ColumnNumbers& c) {
              const auto even = std::count_if(c.begin(), c.end(), [](int n) { return n % 2 == 0; });
              return even == 2 || even == 3;
            }));
}

TEST_F(DevelopmentRunTest, DelaySumsBeyondTheTableNeitherStopTheRunNorAreCounted) {
  Predict({1, 2, 3, 4, 5, 40, 41, 42});
  // One number from 40 up already lifts the sum to at least 300 + 4 = 304, past the table's last
  // value 265; five numbers below 40 sum to 5.
  for (int n = 1; n <= 55; ++n) s->archive.RecomputedDelays[n] = n >= 40 ? 300 : 1;
  s->conditions.ConditionActive[114] = 1;  // "Somma Ritardi": only 5 accepted
  // Row 4 of the sum table belongs to condition 114 as row 1 belongs to 111. The statistics count
  // the same rows from 0, so the checks below read row 3.
  s->conditions.SumTable(4, 5) = 1;
  s->system.StatisticsSwitch = 1;
  Develop();
  // 1 2 3 4 5 has the sum 5; every other column lies beyond 265, unjudged.
  EXPECT_FALSE(engineStopped);
  // All C(8, 5) = 56 columns stay: one is accepted by its sum, and the other 55 are not judged by
  // a table that has no cell for them.
  EXPECT_EQ(s->columns.StoredColumnCount, 56);
  EXPECT_EQ(s->developmentStatistics.SumDistribution(3, 5), 1);
  std::int64_t counted = 0;
  for (int v = 0; v <= 265; ++v) counted += s->developmentStatistics.SumDistribution(3, v);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  56");
}

// A row or entry whose accepted interval takes in every value a column can
// have is left out of the run; one whose interval stops a step short of
// the largest value met must still reject the columns that have it.
TEST_F(DevelopmentRunTest, IntervalsTakingInEveryValueKeepWhatTheyKeep) {
  Predict({1, 4, 9, 16, 20, 27, 33, 38, 41, 47, 52, 55});
  auto& k = s->conditions;
  for (int n = 1; n <= 55; ++n) {
    s->archive.NumberDrawnCount[n] = 80 + (n * 7) % 23;
    // The braces take ten-thousandths, so number 1 gets -0.275 and number 55 gets 1.075. Numbers
    // below 12 are negative, which lets a sum's lower bound lie below zero.
    s->archive.NumberFrequency[n] = Currency{-3000 + 250 * n};
  }
  // A pair is found under 100 * smaller + larger, so 1 and 4 are at 104, with the delay (31 + 68)
  // % 5001 = 99.
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) s->archive.PairDelays[100 * a + b] = (a * 31 + b * 17) % 5001;
  std::uint64_t members = 0;
  // Bit n stands for number n. The 64-bit one is needed because numbers reach 55.
  for (int n = 1; n <= 55; n += 2) members |= 1ull << n;
  const std::array<std::int32_t, 56> noPicchetto{};
  struct Case {
    int id, row;
  };
  const Case cases[] = {{78, 0}, {78, 1}, {142, 0}, {142, 3}, {142, 10}, {143, 1}};
  for (const Case& c : cases) {
    // These values rest on archive figures, so the evaluator takes its inputs from the state and
    // not from defaults. The archive must therefore be filled before this line.
    const ColumnEvaluator ev{FillConditionInputs(*s)};
    const auto value = [&](const ColumnNumbers& col) -> std::int64_t {
      const ColumnValues v = ev.Evaluate(col);
      if (c.id == 78) return v.numberStatSums[static_cast<std::size_t>(c.row)];
      if (c.id == 142) return v.pairDelays[static_cast<std::size_t>(c.row)];
      return PicchettoEntrySum(col, members, 0, noPicchetto);
    };
    // The interval's ends come from the evaluator's own bounds, so the first round's interval
    // takes in every value a column can have, whichever row is tested.
    const ColumnEvaluator::Bounds64 every = c.id == 78    ? ev.NumberStatBounds(c.row)
                                            : c.id == 142 ? ev.PairDelayBounds(c.row)
                                                          : PicchettoEntrySumBounds(members, 0, noPicchetto);
    std::int64_t largest = INT64_MIN;
    // Uses the enumeration only to visit the columns: the predicate records the largest value and
    // returns false, so no column is collected.
    BruteForce([&](const ColumnNumbers& col) { return largest = std::max(largest, value(col)), false; });
    // The first upper end takes in everything. The second is one step below the largest value met,
    // so at least one of the 792 columns must go.
    for (const std::int64_t hi : {every.hi, largest - 1}) {
      SCOPED_TRACE("id " + std::to_string(c.id) + " row " + std::to_string(c.row) + " up to " + std::to_string(hi));
      k.ConditionActive[c.id] = 1;
      if (c.id == 78) {
        k.NumberStatRanges(c.row, 1) = Currency{every.lo};
        k.NumberStatRanges(c.row, 2) = Currency{hi};
      } else if (c.id == 142) {
        k.PairDelayRanges(c.row, 1) = static_cast<Long>(every.lo);
        k.PairDelayRanges(c.row, 2) = static_cast<Long>(hi);
      } else {
        k.PicchettoSumCount = 1;
        // Unpacks the bit mask into the table, so that the engine and the direct calculation work
        // on the same members.
        for (int n = 1; n <= 55; ++n) k.PicchettoSumNumbers(1, n) = (members >> n) & 1u ? 1 : 0;
        k.PicchettoSumRanges(1, c.row, 1) = every.lo;
        k.PicchettoSumRanges(1, c.row, 2) = hi;
      }
      Develop();
      const auto expected = BruteForce([&](const ColumnNumbers& col) { return value(col) <= hi; });
      EXPECT_EQ(Stored(), expected);
      // Checks the two rounds against each other: all C(12, 5) = 792 columns stay exactly when the
      // upper end is the full bound.
      EXPECT_EQ(expected.size() == 792, hi == every.hi);
      k.ConditionActive[c.id] = 0;
      // The ranges must be blanked along with the switch, or the next case would start with two
      // rows in force. For the table that the case did not use, this clears row 0, which is blank
      // by then.
      for (int b = 1; b <= 2; ++b) {
        k.NumberStatRanges(c.id == 78 ? c.row : 0, b) = Currency{};
        k.PairDelayRanges(c.id == 142 ? c.row : 0, b) = 0;
      }
    }
  }
}

TEST_F(DevelopmentRunTest, RitardiVariTakesAFractionalMaxInEachOfItsFourIntervals) {
  // Every number's "Ciclo" is 1.00, so every column sums 5.00: an interval
  // up to 0.50 keeps none of the 252 columns of ten numbers, whichever of
  // Max1, Max2, Max3 or the recovery Max bounds it.
  Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  for (int n = 1; n <= 55; ++n) s->archive.NumberCycle[n] = Currency::FromUnits(1);
  auto& k = s->conditions;
  k.ConditionActive[78] = 1;
  k.NumberStatLevels[4] = 1;  // the recovery interval's level
  // The even cells of the row are the upper ends of its four intervals. Each bound is tried alone
  // and blanked again, so a pass cannot come from another interval.
  for (const int bound : {2, 4, 6, 8}) {
    SCOPED_TRACE("bound " + std::to_string(bound));
    // Braces take ten-thousandths, so this is 0.50, while FromUnits(5) below is 5.00. A bound cut
    // to whole units would not show the fraction.
    k.NumberStatRanges(4, bound) = Currency{5000};
    Develop();
    EXPECT_EQ(s->columns.PassedColumnCount, 0);
    k.NumberStatRanges(4, bound) = Currency{};
  }
  // The sum 5.00 equals the bound, so all C(10, 5) = 252 columns pass only if the upper end is
  // included.
  k.NumberStatRanges(4, 2) = Currency::FromUnits(5);  // up to 5.00 keeps them all
  Develop();
  EXPECT_EQ(s->columns.PassedColumnCount, 252);
}

TEST_F(DevelopmentRunTest, EveryKeptColumnCountsFiveNumbersAndTenPairDelays) {
  Predict({2, 5, 8, 13, 17, 21, 26, 30, 34});
  AcceptSums(60, 110);
  s->system.StatisticsSwitch = 1;
  // Reads the tables at the time of the call, so the same lambda serves after the first run and
  // after the count-only run.
  const auto rowTotals = [this] {
    std::int64_t numbers = 0, pairs = 0;
    for (int n = 0; n <= 55; ++n) numbers += s->developmentStatistics.ValueGridDistribution(0, n);
    for (int p = 1; p <= 10; ++p)
      for (int d = 0; d <= 5000; ++d) pairs += s->developmentStatistics.PairDelayDistribution(p, d);
    return std::pair{numbers, pairs};
  };
  Develop();
  const auto kept = static_cast<std::int64_t>(s->columns.StoredColumnCount);
  ASSERT_GT(kept, 0);
  // A column adds one count for each of its five numbers and one for each of its C(5, 2) = 10
  // pairs, whose delays all fall within 0..5000.
  EXPECT_EQ(rowTotals(), (std::pair<std::int64_t, std::int64_t>{5 * kept, 10 * kept}));
  // Each number of the kept columns sits in its own cell.
  const auto rows = Stored();
  for (int n : {2, 34})
    EXPECT_EQ(s->developmentStatistics.ValueGridDistribution(0, n),
              std::count_if(rows.begin(), rows.end(), [n](const ColumnNumbers& c) {
                return std::find(c.begin(), c.end(), n) != c.end();
              }));

  // The second run starts from filled tables, so the zeros below show that a count-only run clears
  // the old statistics and does not merely leave them alone. The passed count must still match.
  s->run.CountOnlyMode = 1;
  Develop();
  EXPECT_EQ(s->columns.PassedColumnCount, kept);
  EXPECT_EQ(rowTotals(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
}

// Filter columns judged as their steps say, one filter column at a time.
bool PassesFilterColumnsByTheSteps(const FiltersState& f, int count, const ColumnNumbers& c,
                                   std::array<int, 41>& hits) {
  // Each filter column adds one entry to both tallies, so each sums to `count` when all have
  // passed. `hits` is only added to: the caller must hand it in zeroed and ignore it when the
  // result is false.
  std::array<int, 6> pointsTally{}, consecutivesTally{};
  for (int fc = 1; fc <= count; ++fc) {
    int points = 0, chain = 0, longest = 0, last = 0;
    for (int k = 0; k < 5; ++k) {
      if (f.FilterColumnNumbers(fc, c[k]) != 1) continue;
      ++points;
      ++chain;
      if (k >= 1)
        for (int m = last + 1; m < c[k]; ++m)
          if (f.FilterColumnNumbers(fc, m) == 1) {
            chain = 1;
            break;
          }
      longest = std::max(longest, chain);
      last = c[k];
    }
    ++pointsTally[points];
    ++consecutivesTally[longest];
    const auto judge = [&](const DynamicByteTable& cells, int kind, int v) {
      bool any = false;
      // A row with no cell set is not judged and lets the column pass. Once any cell is set, state
      // 1 accepts, state 2 accepts and counts a hit at the cell's level, and 0 rejects.
      for (int x = 0; x <= 5; ++x) any = any || cells(fc, x) != 0;
      if (!any || cells(fc, v) == 1) return true;
      if (cells(fc, v) == 2) return ++hits[f.FilterColumnLevels(kind, fc, v)], true;
      return false;
    };
    if (!judge(f.FilterColumnPoints, 0, points) || !judge(f.FilterColumnConsecutives, 1, longest)) return false;
  }
  bool limits = false;
  // Only a maximum switches these limits on; minimums alone do nothing. Once on, all six points
  // and all six chain lengths are held to both ends.
  for (int i = 0; i <= 5; ++i) limits = limits || f.EqualPointsMax[i] != kNoLimit || f.EqualConsecutivesMax[i] != kNoLimit;
  if (limits)
    for (int i = 0; i <= 5; ++i)
      if (consecutivesTally[i] < f.EqualConsecutivesMin[i] || consecutivesTally[i] > f.EqualConsecutivesMax[i] ||
          pointsTally[i] < f.EqualPointsMin[i] || pointsTally[i] > f.EqualPointsMax[i])
        return false;
  return true;
}

TEST_F(DevelopmentRunTest, FilterColumnsKeepWhatTheirStepsKeep) {
  Predict({1, 2, 3, 5, 8, 9, 10, 14, 17, 20, 21, 22, 30, 31, 40, 44, 47, 50, 54, 55});
  auto& f = s->filters;
  unsigned seed = 99;
  // The fixed seed gives the same mixes on every run. Unsigned arithmetic wraps by definition, and
  // the shift drops the low bits, which repeat quickly in such a generator.
  const auto next = [&seed](unsigned range) { return ((seed = seed * 1103515245u + 12345u) >> 8) % range; };
  // Three mixes: upper points excluded (whole prefixes go), random cells
  // with recovery levels, and equal-points limits.
  for (int mix = 0; mix < 3; ++mix) {
    const int count = 40;
    s->conditions.ConditionActive[0] = 1;
    f.FilterColumnCount = count;
    f.FilterColumnNumbers.Redim(0, count, 0, 55);
    f.FilterColumnPoints.Redim(0, count, 0, 5);
    f.FilterColumnConsecutives.Redim(0, count, 0, 5);
    f.FilterColumnLevels.Fill(0);
    for (int fc = 1; fc <= count; ++fc) {
      // Draws three to six numbers. The same number can come up twice, so a filter column may hold
      // fewer.
      for (unsigned size = 3 + next(4), i = 0; i < size; ++i) f.FilterColumnNumbers(fc, 1 + static_cast<int>(next(55))) = 1;
      for (int v = 0; v <= 5; ++v) {
        if (mix == 0) {
          // Zero to two points are always accepted, three about half the time, four and five
          // never. This is what lets whole prefixes go once they have too many points.
          f.FilterColumnPoints(fc, v) = v <= 2 + static_cast<int>(next(2)) ? 1 : 0;
          f.FilterColumnConsecutives(fc, v) = v == 5 && next(2) == 0 ? 0 : 1;
        } else {
          f.FilterColumnPoints(fc, v) = static_cast<Byte>(v >= 3 && next(3) == 0 ? 0 : 1 + next(2));
          // Zero chains and the like stay accepted or in recovery, except chain length 1 in filter
          // column 5, which is always rejected.
          f.FilterColumnConsecutives(fc, v) =
              static_cast<Byte>((v >= 3 && next(4) == 0) || (v == 1 && fc == 5) ? 0 : 1 + next(2));
          f.FilterColumnLevels(0, fc, v) = static_cast<Byte>(next(3));
          f.FilterColumnLevels(1, fc, v) = static_cast<Byte>(next(3));
        }
      }
      // Filter columns 7, 14, 21, 28 and 35 have no points cell set, so only their chains are
      // judged.
      if (fc % 7 == 0)
        for (int v = 0; v <= 5; ++v) f.FilterColumnPoints(fc, v) = 0;  // points not judged
    }
    s->rules.LevelMax[1] = 40;
    s->rules.LevelMin[2] = 5;
    s->rules.LevelMax[2] = 15;
    if (mix == 2) {
      // At most 30 of the 40 filter columns may have no point, and at least 5 must have a longest
      // chain of 1. The maximum is what makes the minimum count too.
      f.EqualPointsMax[0] = 30;
      f.EqualConsecutivesMin[1] = 5;
    }
    Develop();
    const auto expected = BruteForce([&](const ColumnNumbers& c) {
      std::array<int, 41> hits{};
      if (!PassesFilterColumnsByTheSteps(f, count, c, hits)) return false;
      // Mix 0 has no recovery cell, so no column could reach the five hits that level 2 asks for.
      // The levels are then left out and not failed. In the other mixes hits at level 0 are held
      // to nothing.
      const bool level1 = mix == 0 || hits[1] <= 40, level2 = mix == 0 || (hits[2] >= 5 && hits[2] <= 15);
      return level1 && level2;
    });
    EXPECT_FALSE(expected.empty()) << "mix " << mix;
    EXPECT_EQ(Stored(), expected) << "mix " << mix;
    EXPECT_EQ(enumerated, 15504) << "mix " << mix;  // C(20, 5), pruned prefixes included
  }
}

TEST_F(DevelopmentRunTest, KeptColumnsCountThePatternsWithCellsInPlayOrNot) {
  Predict({1, 2, 3, 4, 5, 6, 7});
  auto& k = s->conditions;
  for (int j = 1; j <= 5; ++j)
    for (int p = 1; p <= 5; ++p) k.ParityPatterns(j, p) = static_cast<Byte>(p % 2);
  for (int id = 51; id <= 53; ++id) k.ConditionCellState(id, 0) = 1;  // cells, none in play
  k.SequelaPatterns(1, 0) = 1;
  k.SequelaPatterns(1, 1) = 1;
  s->system.StatisticsSwitch = 1;
  // The sums of 1 to 7 run from 15 to 25, so this condition is in play yet rejects none of the 21
  // columns.
  AcceptSums(15, 40);
  Develop();
  const auto& st = s->developmentStatistics;
  const auto row = [](const auto& table, int r) {
    std::int64_t total = 0;
    for (int v = 0; v <= 5; ++v) total += table(r, v);
    return total;
  };
  for (int j = 1; j <= 11; ++j)
    EXPECT_EQ(row(st.OddEvenPatternDistribution, j), j <= 3 ? 21 : 0) << "pattern " << j;
  EXPECT_EQ(row(st.OddEvenSequeleDistribution, 1), 21);
  EXPECT_EQ(row(st.OddEvenSequeleDistribution, 2), 0);
  // 1 2 3 4 5 against odd, even, odd, even, odd: five matches.
  EXPECT_EQ(st.OddEvenPatternDistribution(1, 5), 1);
}

TEST_F(DevelopmentRunTest, ColumnDifferenceKeepsColumnsSharingAtMostOneNumber) {
  Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  // The run itself turns this setting into the column difference, which the last check reads back;
  // other tests set ColumnDifference directly.
  s->system.GuaranteeSetting = 24;  // column difference 4
  Develop();
  const auto rows = Stored();
  ASSERT_GE(rows.size(), 2u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      int shared = 0;
      for (auto a : rows[i])
        for (auto b : rows[j]) shared += a == b;
      // Columns that differ in at least four of five numbers share at most one. The count of at
      // least two rows above makes sure a pair is compared.
      EXPECT_LE(shared, 1);
    }
  EXPECT_EQ(s->columns.FinalColumnCount, static_cast<Long>(rows.size()));
  EXPECT_EQ(s->system.SystemTitle, "Differ. tra Colonne: 4");
  EXPECT_EQ(s->system.ColumnDifference, 4);
}

TEST_F(DevelopmentRunTest, PercentagePathKeepsEveryPassedColumnForTheLaterReduction) {
  Predict({2, 5, 8, 13, 17, 21, 26, 30, 34});
  AcceptSums(60, 110);
  s->system.ReductionPercent = 50.0f;
  s->system.ReductionFactor = 3;
  s->system.StatisticsSwitch = 1;
  s->columns.StoreCapacity = 20;
  // Leaves the percentage step out, so the checks see what the development hands to it. The
  // reduction factor is set as well, but must not thin the columns on this path.
  Develop(false);
  const auto kept = BruteForce([](const ColumnNumbers& c) { return Sum(c) >= 60 && Sum(c) <= 110; });
  ASSERT_GT(kept.size(), 20u);
  // The first 20 kept columns fill the store in order, and each later one takes a line in the
  // overflow file.
  EXPECT_EQ(Stored(), std::vector<ColumnNumbers>(kept.begin(), kept.begin() + 20));
  EXPECT_EQ(s->columns.PassedColumnCount, static_cast<Long>(kept.size()));
  EXPECT_EQ(s->columns.FinalColumnCount, 0);
  EXPECT_EQ(s->system.SystemTitle, "Sistema Cond. + Rid.");
  std::int32_t counted = 0;  // no statistics on this path
  for (int v = 0; v <= 265; ++v) counted += s->developmentStatistics.SumDistribution(0, v);
  EXPECT_EQ(counted, 0);
  std::size_t lines = 0;
  for (char ch : Overflow()) lines += ch == '\n';
  EXPECT_EQ(lines, kept.size() - 20);
}

// A development into the store of the one before reuses its rows: whether
// the columns are kept side by side, all of them or one after another, on
// one worker or eight, the rows past the new columns are empty again.
TEST_F(DevelopmentRunTest, ARunAfterALargerOneLeavesNoOldRowPastItsColumns) {
  const char* old = std::getenv("KVT_THREADS");
  // Copied at once, because the pointer from getenv need not stay valid after setenv. An unset and
  // an empty variable both become an empty string here.
  const std::string saved = old ? old : "";
  struct Case {
    const char* threads;
    int route;  // 0 a sum range, 1 every column of fewer numbers, 2 a column difference
  };
  for (const Case c : {Case{"1", 0}, Case{"8", 0}, Case{"1", 1}, Case{"8", 1}, Case{"1", 2}, Case{"8", 2}}) {
    SCOPED_TRACE(std::string("threads ") + c.threads + ", route " + std::to_string(c.route));
    setenv("KVT_THREADS", c.threads, 1);
    s = std::make_unique<ProgramState>();
    testing::PrepareEngineState(*s, home, &hooks, 100000);
    DevelopmentEngine engine(home, &hooks);
    engine.SetSequentialLead(std::chrono::microseconds{0});
    for (int n = 1; n <= 22; ++n) s->system.Prediction[n] = 1;
    // This first run only fills rows 1 to 26334, so that the smaller run after it has old rows to
    // clear.
    RedevelopSystem(*s, engine);
    ASSERT_EQ(s->columns.StoredColumnCount, 26334);  // C(22, 5)

    std::function<bool(const ColumnNumbers&)> keep = [](const ColumnNumbers&) { return true; };
    if (c.route == 0) {
      AcceptSums(40, 55);
      keep = [](const ColumnNumbers& col) { return Sum(col) >= 40 && Sum(col) <= 55; };
    } else if (c.route == 1) {
      // Leaves 1 to 12, so the second run is again an unconditioned one, with C(12, 5) = 792
      // columns.
      for (int n = 13; n <= 22; ++n) s->system.Prediction[n] = 0;
    } else {
      s->system.ColumnDifference = 4;
    }
    RedevelopSystem(*s, engine);
    ApplyDevelopmentOutcome(*s, engine.Outcome());
    // The difference route has no simple filter to compare with, since whether a column stays
    // depends on those kept before it; only its row clearing is checked.
    if (c.route != 2) {
      EXPECT_EQ(Stored(), BruteForce(keep));
    }
    ASSERT_GT(s->columns.StoredColumnCount, 0);
    ASSERT_LT(s->columns.StoredColumnCount, 26334);
    const auto rows = s->columns.ColumnsStore.Rows();
    ASSERT_EQ(rows.size(), 100001u);
    // Row 0 holds no column and the new ones end at row StoredColumnCount, so the search starts
    // one row further.
    const auto stale = std::find_if(rows.begin() + s->columns.StoredColumnCount + 1, rows.end(),
                                    [](const ColumnNumbers& row) { return row != ColumnNumbers{}; });
    EXPECT_EQ(stale, rows.end()) << "old row at " << (stale - rows.begin());
  }
  // Puts the variable back for the tests that follow; one that was not set is removed and not left
  // empty.
  if (saved.empty()) unsetenv("KVT_THREADS");
  else setenv("KVT_THREADS", saved.c_str(), 1);
}

// Every number of 55 by column difference 2, on one worker and on eight:
// the same 54,547 columns in the same order (their count and a checksum of
// the rows in order), run after run of one engine.
TEST_F(DevelopmentRunTest, ColumnDifferenceTwoOfEveryNumberKeepsItsColumnsOnAnyWorkers) {
  const char* old = std::getenv("KVT_THREADS");
  const std::string saved = old ? old : "";
  DevelopmentEngine engine(home, &hooks);
  engine.SetSequentialLead(std::chrono::microseconds{0});
  // Going back to one worker after eight shows that a run with many workers leaves nothing in the
  // engine or the store that changes the next.
  for (const char* threads : {"1", "8", "1"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    setenv("KVT_THREADS", threads, 1);
    for (int n = 1; n <= 55; ++n) s->system.Prediction[n] = 1;
    s->system.ColumnDifference = 2;
    RedevelopSystem(*s, engine);
    ApplyDevelopmentOutcome(*s, engine.Outcome());
    EXPECT_EQ(s->columns.FinalColumnCount, 54547);
    ASSERT_EQ(s->columns.StoredColumnCount, 54547);
    std::uint64_t sum = 14695981039346656037ull;  // FNV-1a over the rows' numbers in order
    // Each step multiplies after mixing in a number, so the sum depends on the order of the rows
    // and not only on which rows are there.
    for (Long r = 1; r <= s->columns.StoredColumnCount; ++r)
      for (const std::uint8_t n : s->columns.ColumnsStore.Rows()[static_cast<std::size_t>(r)])
        sum = (sum ^ n) * 1099511628211ull;
    EXPECT_EQ(sum, 14433606870337915258ull);
  }
  if (saved.empty()) unsetenv("KVT_THREADS");
  else setenv("KVT_THREADS", saved.c_str(), 1);
}

// One engine for every run, as the program keeps one: a finished run, one
// stopped at a chosen moment (on a thread of its own, the stop pressed there
// or from the window's thread) and a finished one again, round after round,
// with the crews' leaders held now and then: every finished run keeps the
// same columns in the same order. Through the cover blocks of reduction
// factor 2, the percentage reduction that follows a development, and a
// conditioned development over the pool's workers.
TEST_F(DevelopmentRunTest, EveryFullRunAfterAStopKeepsTheSameColumns) {
  struct Case {
    int numbers;
    Long factor;
    float percent;
    int sumFrom;  // a sum range in play from here to 200, or 0
  };
  const testing::HeldCrewLeaders held;
  for (const Case c : {Case{30, 2, 100.0f, 0}, Case{24, 2, 50.0f, 0}, Case{40, 1, 100.0f, 110}}) {
    SCOPED_TRACE(std::to_string(c.numbers) + " numbers, factor " + std::to_string(c.factor) + ", percent " +
                 std::to_string(c.percent));
    s = std::make_unique<ProgramState>();
    testing::PrepareEngineState(*s, home, &hooks, 300000);
    for (int n = 1; n <= c.numbers; ++n) s->system.Prediction[n] = 1;
    s->system.ReductionFactor = c.factor;
    s->system.ReductionPercent = c.percent;
    // The largest sum of five numbers up to 40 is 190, so 200 leaves the upper end open and only
    // the lower end rejects columns.
    if (c.sumFrom > 0) AcceptSums(c.sumFrom, 200);
    DevelopmentEngine engine(home, &hooks);
    engine.SetSequentialLead(std::chrono::microseconds{0});
    testing::FullAndStoppedRounds(*s, engine, [&]() -> const DevelopmentOutcome& { return engine.Outcome(); }, 6,
                                  static_cast<std::uint32_t>(c.numbers));
  }
}

TEST_F(DevelopmentRunTest, StopEmptiesTheSystem) {
  Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  s->columns.StoreCapacity = 50;
  class StoppingEngine : public DevelopmentEngine {
   public:
    using DevelopmentEngine::DevelopmentEngine;
    // Raises the stop just before the real development starts, so the run finds it already set.
    // The run offers the flag as const, hence the cast.
    void Develop(EngineRun& run) override {
      const_cast<std::atomic<bool>&>(run.StopRequest).store(true);
      DevelopmentEngine::Develop(run);
    }
  } engine(home, &hooks);
  RedevelopSystem(*s, engine);
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_EQ(s->columns.PassedColumnCount, 0);
  EXPECT_EQ(s->columns.TotalColumnCount, 0);
  EXPECT_EQ(s->columns.ColumnsToSave, 0);
  EXPECT_EQ(Overflow(), "");
  // A stopped run writes one blank before the figure; the finished runs in the other tests show
  // two.
  EXPECT_EQ(hooks.panels[4], "Colonne finali = 0");
  EXPECT_EQ(hooks.counters[3], "0");
  EXPECT_TRUE(engine.Outcome().stopped);
}

TEST_F(DevelopmentRunTest, StopDuringTheRunEndsItEmpty) {
  for (int n = 1; n <= 40; ++n) s->system.Prediction[n] = 1;
  s->columns.StoreCapacity = 1000;
  // A progress callback that asks for the stop at the first tick.
  DevelopmentEngine engine(home, &hooks);
  // Begin, RunEngines and End are called one by one here because the test needs its own progress
  // callback. Begin may yield no run, and the counts are checked only after End has settled the
  // state.
  auto run = Redevelopment::Begin(*s);
  ASSERT_TRUE(run);
  run->RunEngines(engine, [this](std::int64_t, std::int64_t, Long) { s->run.StopRequest.store(true); });
  run->End(*s);
  // Fewer than the C(40, 5) = 658008 columns were enumerated, so the run was cut short and not
  // emptied after completing.
  EXPECT_LT(engine.EnumeratedColumnCount(), Binomial(40, 5));
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_EQ(s->columns.TotalColumnCount, 0);
  EXPECT_EQ(Overflow(), "");
}

// The end of a run and the board's refresh write one figure for
// "Fatt. Riduz.", ratios just below a rounding step included.
TEST(KeptRunCounters, TheRatioIsTheOneTheBoardsRefreshShows) {
  // The text is five characters, cut and not rounded: 740219 / 4558 = 162.39996 shows 162,3 and
  // 3488618 / 1961 = 1778.9995 shows 1778. with its bare point. Short ratios such as 252 / 18 = 14
  // are filled up with blanks.
  struct Case {
    Long passed, finalCount;
    const char* shown;
  } cases[] = {{740219, 4558, "162,3"}, {52435, 4497, "11,65"}, {3488618, 1961, "1778."},
               {987, 300, "3,29 "},     {252, 18, "14   "},     {252, 20, "12,6 "}};
  for (const Case& c : cases) {
    auto s = std::make_unique<ProgramState>();
    BoardHooks hooks;
    s->hooks = &hooks;
    s->columns.PassedColumnCount = c.passed;
    s->columns.FinalColumnCount = c.finalCount;
    s->columns.TotalColumnCount = c.finalCount;
    // Both paths work from the same state, so a difference in how either one forms the ratio fails
    // one of the two checks below.
    ShowKeptRunCounters(&hooks, s->system, s->columns);
    EXPECT_EQ(hooks.counters[8], c.shown) << c.passed;
    EXPECT_EQ(RefreshColumnCounterTexts(*s, 10).ratio, c.shown) << c.passed;
  }
}

TEST_F(DevelopmentRunTest, ReductionFactorThinsTheRunInBlocks) {
  Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  s->system.ReductionFactor = 2;
  Develop();
  const auto kept = Stored();
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept[0], (ColumnNumbers{1, 2, 3, 4, 5}));
  EXPECT_EQ(kept[1], (ColumnNumbers{6, 7, 8, 9, 10}));
  EXPECT_EQ(kept[2], (ColumnNumbers{3, 5, 8, 9, 10}));
  EXPECT_EQ(s->columns.FinalColumnCount, 20);
  // The passed count keeps all C(10, 5) = 252 columns that the 20 kept ones stand for; the final
  // and total counts show the thinned system.
  EXPECT_EQ(s->columns.PassedColumnCount, 252);
  EXPECT_EQ(s->columns.TotalColumnCount, 20);
  EXPECT_EQ(s->system.SystemTitle, "Sistema Cond. + Rid.");
  // Represented 252 of 20 kept: the board's ratio text.
  EXPECT_EQ(hooks.counters[9], " 252");
  EXPECT_EQ(hooks.counters[8], "12,6 ");
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  20");
  // No two kept columns share four numbers.
  for (std::size_t i = 0; i < kept.size(); ++i)
    for (std::size_t j = i + 1; j < kept.size(); ++j) {
      int common = 0;
      for (auto a : kept[i])
        for (auto b : kept[j]) common += a == b;
      // Three shared numbers are allowed: the second and third kept columns share 8, 9 and 10.
      EXPECT_LT(common, 4);
    }

  // Only the factor changes. The counts must start afresh, so the 20 columns of the run before may
  // not show in the new figures.
  s->system.ReductionFactor = 3;
  Develop();
  EXPECT_EQ(s->columns.FinalColumnCount, 2);
  EXPECT_EQ(s->columns.StoredColumnCount, 2);
}

TEST_F(DevelopmentRunTest, OrthogonalChoiceKeepsOnlyColumnsThatCoverSomethingNew) {
  Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  AcceptSums(15, 40);  // in play (so this engine runs) but rejecting nothing
  s->system.OrthogonalChoice = 3;
  Develop();
  EXPECT_EQ(s->columns.PassedColumnCount, 252);
  EXPECT_EQ(s->columns.FinalColumnCount, 21);
  EXPECT_EQ(s->columns.StoredColumnCount, 21);
  // Every pair of the prediction lies in some kept column.
  const auto kept = Stored();
  // Checks all 45 pairs of the ten numbers, so that thinning 252 columns to 21 has not left a pair
  // uncovered.
  for (int a = 1; a <= 10; ++a)
    for (int b = a + 1; b <= 10; ++b)
      EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const ColumnNumbers& c) {
        return std::find(c.begin(), c.end(), a) != c.end() && std::find(c.begin(), c.end(), b) != c.end();
      })) << a << " " << b;
}

TEST_F(DevelopmentRunTest, PercentageReductionFollowsThroughTheEngines) {
  Predict({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  s->system.ReductionFactor = 2;
  s->system.ReductionPercent = 50.0f;
  Develop();
  EXPECT_EQ(s->columns.PassedColumnCount, 252);
  EXPECT_GT(s->columns.FinalColumnCount, 0);
  EXPECT_LT(s->columns.FinalColumnCount, 252);
  // After this reduction the store holds the final columns only, unlike the development alone,
  // which leaves the final count at 0.
  EXPECT_EQ(s->columns.StoredColumnCount, s->columns.FinalColumnCount);
  EXPECT_GE(s->columns.RepresentedColumnCount, 127);  // (252 + 1) / 2, halves to even
  EXPECT_EQ(hooks.counters[3], Str(s->columns.FinalColumnCount));
  EXPECT_EQ(hooks.panels[4], "Colonne finali = " + Str(s->columns.FinalColumnCount));
  EXPECT_EQ(s->system.SystemCostText, hooks.counters[2]);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// Stands in for the table source. An empty `table` leaves the answer at its default status, which
// the engine treats as no table, and a filled one is reported as found.
class FakeTables : public ReducedTableSource {
 public:
  std::vector<ColumnNumbers> table;
  // Written only when a table is opened by key, so it shows which key the engine formed from the
  // state.
  std::string keyAsked;
  ReducedTableAnswer Answer() const {
    ReducedTableAnswer a;
    if (table.empty()) return a;
    a.status = ReducedTableStatus::Found;
    a.columns = table;
    return a;
  }
  ReducedTableAnswer LoadReducedTableForDevelopment(const SystemState&) override { return Answer(); }
  ReducedTableAnswer OpenReducedTable(const std::string& key, const SystemState&) override {
    keyAsked = key;
    return Answer();
  }
};

TEST_F(DevelopmentRunTest, ReducedTableBecomesTheSystemWhenNothingIsInPlay) {
  Predict({3, 9, 17, 28, 40, 51, 54});
  s->system.Prediction[54] = 2;
  s->system.PredictionFixedCount = 1;
  s->system.ReductionFactor = 3;
  s->system.GuaranteeSetting = 3;
  FakeTables tables;
  tables.table = {ColumnNumbers{3, 9, 17, 28, 54}, ColumnNumbers{3, 40, 51, 17, 54}};
  DevelopmentEngine engine(home, &hooks);
  // The engine holds a pointer to the source, so it must be set before the run and `tables` must
  // outlive it.
  engine.SetReducedTables(&tables);
  RedevelopSystem(*s, engine);
  EXPECT_EQ(tables.keyAsked, "R5N06F1G35");
  EXPECT_EQ(s->columns.StoredColumnCount, 2);
  EXPECT_EQ(s->columns.FinalColumnCount, 2);
  EXPECT_EQ(s->columns.PassedColumnCount, 6);  // C(6, 5): the numbers in play that are not fixed
  EXPECT_EQ(s->columns.TotalColumnCount, 2);
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  2");
}

TEST_F(DevelopmentRunTest, NoTableForTheKeyLeadsToTheConditionedDevelopment) {
  Predict({3, 9, 17, 28, 40});
  s->system.Prediction[40] = 2;
  s->system.PredictionFixedCount = 1;
  s->system.ReductionFactor = 3;
  s->system.GuaranteeSetting = 3;
  // The table is left empty, so the engine has to fall back on enumerating. Five numbers, one of
  // them fixed, leave exactly one column.
  FakeTables tables;
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  RedevelopSystem(*s, engine);
  EXPECT_EQ(tables.keyAsked, "R0N00F0G00V00");  // 4 + 1 numbers are below 6
  EXPECT_EQ(s->columns.StoredColumnCount, 1);
  EXPECT_EQ(engine.EnumeratedColumnCount(), 1);
}

TEST_F(DevelopmentRunTest, FilteredTableThatLostNoColumnIsTheSystem) {
  Predict({1, 2, 3, 4, 5, 6, 7, 8});
  s->system.ReductionFactor = 2;
  s->system.GuaranteeSetting = 3;
  // The condition is in play, so the table is filtered, but the two columns sum to 15 and 30 and
  // none is lost.
  AcceptSums(0, 265);
  FakeTables tables;
  tables.table = {ColumnNumbers{1, 2, 3, 4, 5}, ColumnNumbers{4, 5, 6, 7, 8}};
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  RedevelopSystem(*s, engine);
  EXPECT_EQ(s->columns.StoredColumnCount, 2);
  EXPECT_EQ(s->columns.FinalColumnCount, 2);
  // C(8, 5) = 56 is reported although only the two table columns were looked at.
  EXPECT_EQ(engine.EnumeratedColumnCount(), 56);  // the integral count, with no enumeration
}

TEST_F(DevelopmentRunTest, AnOverflowFileThatCannotBeWrittenFailsTheRunWithAMessage) {
  Predict({1, 2, 3, 4, 5, 6});
  // A folder of that name makes opening the file for writing fail. The C(6, 5) = 6 columns would
  // all fit in the store, so the run fails even with nothing to spill.
  std::filesystem::create_directories(home / "kvt" / "kvt.kvt");  // a folder where the file goes
  Develop();
  EXPECT_EQ(hooks.messages, 1);
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  // Besides the one message and the emptied system, the failure leaves a close request in the
  // state.
  EXPECT_EQ(s->run.CloseRequest, kCloseDuringRun);
  EXPECT_EQ(hooks.panels[4], "Colonne finali = 0");
}

}  // namespace
}  // namespace kvt
