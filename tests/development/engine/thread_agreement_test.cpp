// Random condition sets developed on one worker and on eight: the kept
// columns, their order, the counters, the statistics and the overflow file
// must be the same whatever the thread count.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "conditions/engine/condition_inputs.h"
#include "development/engine/column_tester.h"
#include "development/engine/development_run.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

// What a development leaves behind.
struct RunResult {
  std::vector<ColumnNumbers> stored;
  Long stored_ = 0, total = 0, passed = 0, final_ = 0, represented = 0;
  std::int64_t enumerated = 0;
  bool stopped = false;
  std::string title, cost;
  std::vector<unsigned char> statistics;
  std::string overflow;
};

// Condition ids with a cell table that a random set picks from.
constexpr int kCellIds[] = {1,   2,   3,   5,   7,   9,   12,  15,  16,  19,  21,  23,  26,  34,  38,  45,
                            48,  62,  100, 101, 103, 110, 111, 112, 115, 116, 119, 120, 121, 125, 128,
                            131, 133, 145, 146, 150, 154};
// The ids whose cells the run judges for every fifth number at once from a
// key of the first four, with a few of the others.
constexpr int kFifthKeyedIds[] = {13, 14,  19,  20,  45,  46,  47,  62,  110, 112, 113, 114, 118, 126, 127,
                                  128, 129, 130, 131, 134, 137, 140, 141, 1,   12,  111, 116};

// Random sets compared, and those with fixed numbers.
struct FifthsCompared {
  int compared = 0, fixedSets = 0;
};

class ThreadAgreementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = folder_.path();
    std::filesystem::create_directories(home / "kvt");
    const char* old = std::getenv("KVT_THREADS");
    if (old) saved = old;
  }
  void TearDown() override {
    if (saved.empty()) unsetenv("KVT_THREADS");
    else setenv("KVT_THREADS", saved.c_str(), 1);
  }

  // A random set of conditions and settings of every kind the engine keeps
  // columns by.
  std::unique_ptr<ProgramState> RandomSet(unsigned seed, std::span<const int> cellIds = kCellIds) {
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    auto s = std::make_unique<ProgramState>();
    s->home = home;
    FillStartupTables(s->tables);
    FillStartupSystemTables(*s);
    auto& k = s->conditions;
    auto& r = s->rules;
    auto& f = s->filters;
    auto& y = s->system;

    const bool thinning = chance(35);
    const int numbers = thinning ? pick(10, 16) : pick(12, 24);
    for (int taken = 0; taken < numbers;) {
      const int n = pick(1, 55);
      if (y.Prediction[n] == 0) y.Prediction[n] = 1, ++taken;
    }
    const Long capacity = chance(25) ? pick(20, 400) : 100000;
    s->columns.StoreCapacity = capacity;
    s->columns.ColumnsStore.Allocate(capacity);
    y.StatisticsSwitch = chance(50) ? 1 : 0;
    for (int n = 1; n <= 55; ++n) {
      s->archive.CurrentDelays[n] = (n * 7 + static_cast<int>(seed)) % 40;
      s->archive.RecomputedDelays[n] = (n * 11) % 50;
    }

    // Cells: mostly accepted, some excluded, some recovery cells of levels 1..3.
    for (int level = 1; level <= 3; ++level) {
      r.LevelMin[level] = 0;
      r.LevelMax[level] = pick(0, 3);
    }
    std::vector<int> chosen;
    for (int c = pick(0, 6); c > 0; --c) {
      const int id = cellIds[static_cast<std::size_t>(pick(0, static_cast<int>(cellIds.size()) - 1))];
      chosen.push_back(id);
      k.ConditionActive[id] = 1;
      for (int v = 0; v <= LastCellValue(id); ++v) {
        const int roll = pick(1, 100);
        const int state = roll <= 78 ? 1 : roll <= 92 ? 0 : 2;
        VisitCellState(k, id, v, [state](auto& e) { e = static_cast<std::remove_reference_t<decltype(e)>>(state); });
        if (state != 2) continue;
        const int level = pick(1, 3);
        if (id <= 64) k.ConditionCellLevel(id, v) = level;
        else if (id == 110) k.DigitCountLevels[v] = level;
        else if (id >= 131 && id <= 140 && v <= 6) k.DigitPresenceLevels(id - 131, v) = level;
        else k.ConditionLevel[id] = level;
      }
    }
    if (!chosen.empty() && chance(20)) {
      const int id = chosen[0];
      r.LinkInUse[1] = 1;
      r.LinkMembers(1, id) = static_cast<Integer>(id);
      r.LinkOfCondition[id] = 1;
      r.LinkErrorRange(0, 1) = 0;
      r.LinkErrorRange(1, 1) = static_cast<Integer>(pick(0, 1));
    }
    if (chosen.size() >= 2 && chance(20)) {
      r.PointQuadroInUse[1] = 1;
      for (int i = 0; i < 2; ++i) {
        r.PointQuadroMembers(1, chosen[static_cast<std::size_t>(i)]) = static_cast<Integer>(chosen[static_cast<std::size_t>(i)]);
        r.PointConditionUsed[chosen[static_cast<std::size_t>(i)]] = 1;
      }
      r.PointQuadroRange(0, 1) = static_cast<Integer>(pick(0, 5));
      r.PointQuadroRange(1, 1) = static_cast<Integer>(pick(5, 12));
    }

    // Filter columns: "at most m shared numbers" or cells drawn at random,
    // with recovery cells now and then.
    if (chance(40)) {
      const int count = pick(3, 80);
      const bool atMost = chance(50);
      const int m = pick(1, 3);
      k.ConditionActive[0] = 1;
      f.FilterColumnCount = count;
      f.FilterColumnNumbers.Redim(0, count, 0, 55);
      f.FilterColumnPoints.Redim(0, count, 0, 5);
      f.FilterColumnConsecutives.Redim(0, count, 0, 5);
      for (int fc = 1; fc <= count; ++fc) {
        const int size = chance(80) ? 5 : pick(3, 9);
        for (int taken = 0; taken < size;) {
          const int n = pick(1, 55);
          if (f.FilterColumnNumbers(fc, n) == 0) f.FilterColumnNumbers(fc, n) = 1, ++taken;
        }
        for (int v = 0; v <= 5; ++v) {
          if (atMost) {
            f.FilterColumnPoints(fc, v) = v <= m ? 1 : 0;
            f.FilterColumnConsecutives(fc, v) = 1;
          } else {
            const int roll = pick(1, 100);
            f.FilterColumnPoints(fc, v) = static_cast<Byte>(roll <= 75 ? 1 : roll <= 92 ? 0 : 2);
            f.FilterColumnConsecutives(fc, v) = static_cast<Byte>(chance(85) ? 1 : pick(0, 2));
            f.FilterColumnLevels(0, fc, v) = static_cast<Byte>(pick(1, 3));
            f.FilterColumnLevels(1, fc, v) = static_cast<Byte>(pick(1, 3));
          }
        }
      }
      if (!atMost && chance(30)) {
        f.EqualPointsMin[0] = 0;
        f.EqualPointsMax[0] = pick(count / 2, count);
      }
    }

    // Quadri of filter columns, AND and OR.
    if (chance(20)) {
      for (int q = 1; q <= pick(1, 2); ++q) {
        const int count = pick(4, 30);
        f.QuadroActive[q] = 1;
        f.QuadroLogic[q] = static_cast<Byte>(pick(0, 1));
        f.QuadroColumnCount[q] = count;
        f.QuadroColumns[q].Redim(1, count, 1, 55);
        for (int fc = 1; fc <= count; ++fc) {
          for (int i = 0; i < 6; ++i) f.QuadroColumns[q](fc, pick(1, 55)) = 1;
          for (int h = 0; h <= 5; ++h) f.QuadroPoints(q, fc, h) = static_cast<Byte>(chance(70) ? 1 : 0);
        }
        f.QuadroAcceptedMin[q] = static_cast<Integer>(count / 3);
        f.QuadroAcceptedMax[q] = 0;
      }
      for (int c = 0; c <= 20; ++c) f.QuadriOrToGuess[c] = static_cast<Byte>(chance(70) ? 1 : 0);
    }

    // Thinning: a column difference, a reduction factor, an orthogonal
    // choice, the percentage path.
    if (thinning) {
      switch (pick(0, 3)) {
        case 0: y.ColumnDifference = pick(2, 4); break;
        case 1: y.ReductionFactor = pick(2, 3); break;
        case 2:
          y.OrthogonalChoice = pick(1, 3);
          if (k.ConditionActive[0] == 0 && chosen.empty()) AcceptEverySum(*s);
          break;
        default:
          y.ReductionFactor = 2;
          y.ReductionPercent = 60.0f;
          break;
      }
    }
    if (chance(5)) s->run.CountOnlyMode = 1;
    return s;
  }
  static void AcceptEverySum(ProgramState& s) {
    s.conditions.ConditionActive[111] = 1;
    for (int v = 0; v <= 265; ++v) s.conditions.SumTable(1, v) = 1;
  }

  RunResult Develop(ProgramState& s, const char* threads, bool subsetIndex = true) {
    setenv("KVT_THREADS", threads, 1);
    DevelopmentEngine engine(home, nullptr);
    engine.SetFilterSubsetIndex(subsetIndex);
    engine.SetSequentialLead(std::chrono::microseconds{0});  // small runs, on every worker asked for
    RedevelopSystem(s, engine);
    usedSubsetIndex = engine.UsedFilterSubsetIndex();
    ApplyDevelopmentOutcome(s, engine.Outcome());
    RunResult out;
    const ColumnsState& c = s.columns;
    for (Long row = 1; row <= std::min(c.StoredColumnCount, c.ColumnsStore.Capacity()); ++row)
      out.stored.push_back(c.ColumnsStore.Rows()[static_cast<std::size_t>(row)]);
    out.stored_ = c.StoredColumnCount;
    out.total = c.TotalColumnCount;
    out.passed = c.PassedColumnCount;
    out.final_ = c.FinalColumnCount;
    out.represented = c.RepresentedColumnCount;
    out.enumerated = engine.EnumeratedColumnCount();
    out.stopped = engine.Outcome().stopped;
    out.title = s.system.SystemTitle;
    out.cost = s.system.SystemCostText;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&s.developmentStatistics);
    out.statistics.assign(bytes, bytes + sizeof(DevelopmentStatistics));
    std::ifstream file(home / "kvt" / "kvt.kvt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    out.overflow = text.str();
    return out;
  }

  // Developments of random sets whose cells are of `cellIds`, each kept
  // list compared with the tester's judgement of every column on its own.
  FifthsCompared CompareFifthsWithTest(std::span<const int> cellIds, bool longDelays = false);

  testing::TempHome folder_;
  std::filesystem::path home;
  std::string saved;
  bool usedSubsetIndex = false;
};

void ExpectSameRun(const RunResult& a, const RunResult& b) {
  EXPECT_EQ(a.stored, b.stored);
  EXPECT_EQ(a.stored_, b.stored_);
  EXPECT_EQ(a.total, b.total);
  EXPECT_EQ(a.passed, b.passed);
  EXPECT_EQ(a.final_, b.final_);
  EXPECT_EQ(a.represented, b.represented);
  EXPECT_EQ(a.enumerated, b.enumerated);
  EXPECT_EQ(a.stopped, b.stopped);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.cost, b.cost);
  EXPECT_TRUE(a.statistics == b.statistics);
  EXPECT_EQ(a.overflow, b.overflow);
}

TEST_F(ThreadAgreementTest, OneWorkerAndEightKeepTheSameColumnsCountersStatisticsAndFile) {
  int overflowing = 0, thinned = 0, kept = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    auto one = RandomSet(seed);
    auto eight = RandomSet(seed);
    const RunResult a = Develop(*one, "1");
    const RunResult b = Develop(*eight, "8");
    SCOPED_TRACE("set " + std::to_string(seed));
    ASSERT_FALSE(a.stopped);
    ExpectSameRun(a, b);
    if (::testing::Test::HasFailure()) return;
    overflowing += !a.overflow.empty();
    thinned += a.final_ > 0;
    kept += !a.stored.empty();
  }
  // The sets reach the paths they are meant to.
  EXPECT_GT(overflowing, 10);
  EXPECT_GT(thinned, 10);
  EXPECT_GT(kept, 100);
}

// Where every filter column allows at most m shared numbers, the index of
// their subsets and the counts keep the same columns.
TEST_F(ThreadAgreementTest, SubsetIndexAndCountsKeepTheSameColumns) {
  int indexed = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    auto counted = RandomSet(seed);
    if (counted->conditions.ConditionActive[0] != 1) continue;
    auto byIndex = RandomSet(seed);
    const RunResult a = Develop(*counted, "8", false);
    ASSERT_FALSE(usedSubsetIndex);
    const RunResult b = Develop(*byIndex, "8", true);
    if (!usedSubsetIndex) continue;
    ++indexed;
    SCOPED_TRACE("set " + std::to_string(seed));
    ExpectSameRun(a, b);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(indexed, 15);
}

// The run judges the fifth number of every column sharing four numbers at
// once, and judges a column whole only where some check needs it: what it
// keeps must be what the tester keeps judging each column on its own.
TEST_F(ThreadAgreementTest, FifthNumbersJudgedAtOnceKeepWhatEachColumnsTestKeeps) {
  const FifthsCompared done = CompareFifthsWithTest(kCellIds);
  EXPECT_GT(done.compared, 60);
  EXPECT_GT(done.fixedSets, 15);
}

// The same where the cells are mostly of ids with fifth tables: their
// rejections, the columns they leave to be judged one by one, and (with
// long delays now and then) the first fours whose delay sums have no table.
TEST_F(ThreadAgreementTest, FifthTablesKeepWhatEachColumnsTestKeeps) {
  const FifthsCompared done = CompareFifthsWithTest(kFifthKeyedIds, true);
  EXPECT_GT(done.compared, 60);
  EXPECT_GT(done.fixedSets, 15);
}

FifthsCompared ThreadAgreementTest::CompareFifthsWithTest(std::span<const int> cellIds, bool longDelays) {
  int compared = 0, fixedSets = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    auto s = RandomSet(seed, cellIds);
    // Sums of four delays past their table that a negative fifth brings back.
    if (longDelays && seed % 2 == 0)
      for (int n = 1; n <= 55; ++n)
        s->archive.RecomputedDelays[n] = s->archive.CurrentDelays[n] = n % 4 == 0 ? -20 - 3 * n : 40 + n;
    // Now and then delay sums with no recovery cell: only JudgeFifths judges them.
    if (longDelays && seed % 4 == 0)
      for (int row = 1; row <= 4; ++row)
        for (int v = 0; v <= 265; ++v)
          if (s->conditions.SumTable(row, v) == 2) s->conditions.SumTable(row, v) = 1;
    for (int v = 0; longDelays && seed % 4 == 0 && v <= 210; ++v)
      if (s->conditions.AmbataDelaySumState[v] == 2) s->conditions.AmbataDelaySumState[v] = 1;
    const SystemState& y = s->system;
    bool quadri = false;
    for (int q = 0; q <= 20; ++q) quadri = quadri || s->filters.QuadroActive[q] != 0;
    if (quadri || y.ColumnDifference != 0 || y.ReductionFactor > 1 || y.OrthogonalChoice != 0 ||
        s->run.CountOnlyMode != 0 || s->columns.StoreCapacity < 100000)
      continue;
    // Now and then one or two numbers of the prediction fixed.
    std::vector<int> numbers;
    for (int n = 1; n <= 55; ++n)
      if (y.Prediction[n] != 0) numbers.push_back(n);
    if (seed % 3 == 0) {
      const int fixed = 1 + static_cast<int>(seed % 2);
      for (int i = 0; i < fixed; ++i) s->system.Prediction[numbers[static_cast<std::size_t>(3 * i + 1)]] = 2;
      s->system.PredictionFixedCount = fixed;
      ++fixedSets;
    }
    RunSnapshot snapshot;
    snapshot.conditions = s->conditions;
    snapshot.filters = s->filters;
    snapshot.rules = s->rules;
    snapshot.system = s->system;
    snapshot.tables = s->tables;
    snapshot.inputs = FillConditionInputs(*s);
    const RunColumnJudges judges = BuildRunColumnJudges(snapshot);
    std::vector<ColumnNumbers> expected;
    ColumnValues values;
    ColumnRuleCounters counters;
    const std::size_t n = numbers.size();
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = a + 1; b < n; ++b)
        for (std::size_t c = b + 1; c < n; ++c)
          for (std::size_t d = c + 1; d < n; ++d)
            for (std::size_t e = d + 1; e < n; ++e) {
              const ColumnNumbers column{static_cast<std::uint8_t>(numbers[a]), static_cast<std::uint8_t>(numbers[b]),
                                         static_cast<std::uint8_t>(numbers[c]), static_cast<std::uint8_t>(numbers[d]),
                                         static_cast<std::uint8_t>(numbers[e])};
              ColumnTester::PrefixCounts alone = judges.tester->MakePrefixCounts();
              if (judges.tester->Test(column, values, counters, alone)) expected.push_back(column);
            }
    const RunResult run = Develop(*s, "1");
    SCOPED_TRACE("set " + std::to_string(seed));
    EXPECT_EQ(run.stored, expected);
    if (::testing::Test::HasFailure()) break;
    ++compared;
  }
  return {compared, fixedSets};
}

}  // namespace
}  // namespace kvt
