// The reduced-table lookup and its conditioned route.
//
// BM_LookUpTableFile: a 100,000-row table file of 40 positions looked up
// (read, dispatched, marked) and mapped onto a prediction of 40 numbers.
//
// BM_ReducedRoute: 20,000 table columns of a 40-number prediction through
// the development's route (nothing in play, typical conditions, 20,000
// filter columns). Every column of the table passes, so the run ends with
// the route. "x_judge" is the run's median time over the median time of the
// judge alone (the run's column tester, and the quadri, on the same
// columns) measured just before it: a column should cost what the judge
// costs. "tester_build_ms" is what building the judge once costs; every run
// builds it (with the run's snapshot of the tables) before its first column.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "conditions/engine/conditions_in_play.h"
#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/rules_in_use.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "development/engine/column_tester.h"
#include "development/engine/development_run.h"
#include "reduced/catalogue/dispatch.h"
#include "reduced/development_tables.h"
#include "reduced/reduced_lookup.h"
#include "reduced/table_file.h"
#include "timing.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;
using bench::Clock;
using bench::Median;
using bench::Milliseconds;

std::filesystem::path BenchHome() {
  static const kvt::testing::TempHome folder;  // one for the run, removed at its end
  const std::filesystem::path& home = folder.path();
  std::filesystem::create_directories(home / "ridotti");
  std::filesystem::create_directories(home / "kvt");
  return home;
}

// A file key of 40 numbers in play known to the dispatchers.
std::string FileKeyOf40() {
  for (const Dispatcher d : {Dispatcher::O5, Dispatcher::O4, Dispatcher::R5, Dispatcher::R4})
    for (const DispatchEntry& e : DispatcherKeys(d))
      if (e.fromFile && e.key.substr(2, 3) == "N40" && e.key[6] == '0' && e.key[1] == '5') return e.key;
  return {};
}

void BM_LookUpTableFile(benchmark::State& st) {
  const std::filesystem::path home = BenchHome();
  const std::string key = FileKeyOf40();
  if (key.empty()) {
    st.SkipWithError("no file key of 40 numbers");
    return;
  }
  {
    std::mt19937 rng(7);
    std::vector<int> positions(40);
    for (int p = 1; p <= 40; ++p) positions[static_cast<std::size_t>(p - 1)] = p;
    std::string bytes;
    for (int r = 0; r < 100000; ++r) {
      std::shuffle(positions.begin(), positions.end(), rng);
      std::vector<int> row(positions.begin(), positions.begin() + 5);
      std::sort(row.begin(), row.end());
      for (int p : row) bytes += p < 10 ? std::to_string(p) + " " : std::to_string(p);
      bytes += "\r\n";
    }
    std::ofstream(home / "ridotti" / (TableFileName(key) + ".cna"), std::ios::binary) << bytes;
  }
  SystemState system;
  for (int n = 1; n <= 40; ++n) system.Prediction[n] = 1;
  const NumberMarks marks = MarksOfPrediction(system.Prediction);
  const LookupContext context{home, {}};
  std::size_t columns = 0;
  for (auto _ : st) {
    ReducedState state;
    state.ReducedKey = key;
    const ReducedLookup table = key[0] == 'O' ? ApriRidProgramma2(state, context) : ApriRidProgramma(state, context);
    std::vector<ColumnNumbers> mapped;
    MapReducedPositionsToNumbers(table, marks, state.ReducedKey, context, mapped);
    columns = mapped.size();
    benchmark::DoNotOptimize(mapped.data());
  }
  st.counters["columns"] = static_cast<double>(columns);
}
BENCHMARK(BM_LookUpTableFile)->Unit(benchmark::kMillisecond)->UseRealTime();

class FixedTable : public ReducedTableSource {
 public:
  std::vector<ColumnNumbers> table;
  ReducedTableAnswer LoadReducedTableForDevelopment(const SystemState&) override {
    ReducedTableAnswer a;
    a.status = ReducedTableStatus::Found;
    a.columns = table;
    return a;
  }
};

enum Setting { kNothing, kTypical, kFilterColumns };

void Conditions(ProgramState& s, Setting setting, std::mt19937& rng) {
  auto& k = s.conditions;
  if (setting == kTypical) {
    k.ConditionActive[111] = 1;
    for (int v = 40; v <= 180; ++v) k.SumTable(1, v) = 1;
    for (int row = 1; row <= 4; ++row) {
      k.ConditionActive[114 + row] = 1;
      for (int v = 0; v <= 55; ++v) k.GapTable(row, v) = 1;
    }
    k.ConditionActive[110] = 1;
    for (int v = 0; v <= 10; ++v) k.DigitCountState[v] = 1;
    for (int id : {1, 3, 5, 7, 12, 15, 19, 34, 45, 63}) {
      k.ConditionActive[id] = 1;
      for (int v = 0; v <= 5; ++v) k.ConditionCellState(id, v) = 1;
    }
    k.ConditionCellState(1, 4) = 2;
    k.ConditionCellLevel(1, 4) = 1;
    s.rules.LevelMax[1] = 1;
    for (int d = 0; d <= 2; ++d) {
      k.ConditionActive[100 + d] = 1;
      for (int v = 0; v <= 10; ++v) k.RemainderTable(d, v) = 1;
    }
  } else if (setting == kFilterColumns) {
    FiltersState& f = s.filters;
    k.ConditionActive[0] = 1;
    f.FilterColumnCount = 20000;
    f.FilterColumnNumbers.Redim(0, 20000, 0, 55);
    f.FilterColumnPoints.Redim(0, 20000, 0, 5);
    for (int fc = 1; fc <= 20000; ++fc) {
      for (int i = 0; i < 6; ++i) f.FilterColumnNumbers(fc, static_cast<int>(rng() % 55) + 1) = 1;
      for (int h = 0; h <= 4; ++h) f.FilterColumnPoints(fc, h) = 1;
    }
    f.EqualPointsMax[1] = kNoLimit;
  }
}

void BM_ReducedRoute(benchmark::State& st) {
  const Setting setting = static_cast<Setting>(st.range(0));
  auto s = std::make_unique<ProgramState>();
  s->home = BenchHome();
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  s->columns.StoreCapacity = 200000;
  for (int n = 1; n <= 40; ++n) s->system.Prediction[n] = 1;
  s->system.ReductionFactor = 3;
  s->system.GuaranteeSetting = 3;
  std::mt19937 rng(11);
  Conditions(*s, setting, rng);

  // The judge of a run on these tables.
  const ConditionsInPlay lists = ListConditionsInPlay(*s);
  RuleCountsInUse counts;
  Bounded<Long, 1, 15> members;
  RulesState rules = s->rules;
  CountLinksInUse(rules, members, counts.LinksInUseCount, counts.PointQuadriInUseCount);
  CountRecoveryLevelsInUse(s->conditions, s->filters, rules, counts.HighestLevelInUse, counts.LevelCellsInUse,
                           counts.HighestMixedGroup);
  const auto buildStart = Clock::now();
  const ColumnTester tester(s->conditions, s->filters, rules, lists, counts, FillConditionInputs(*s), 0, 0);
  const double buildMs = Milliseconds(Clock::now() - buildStart);
  ColumnValues values;
  ColumnRuleCounters counters;
  ColumnTester::PrefixCounts prefix = tester.MakePrefixCounts();

  // 20,000 columns of the prediction that the conditions pass.
  FixedTable tables;
  std::vector<int> numbers(40);
  for (int n = 1; n <= 40; ++n) numbers[static_cast<std::size_t>(n - 1)] = n;
  while (tables.table.size() < 20000) {
    std::shuffle(numbers.begin(), numbers.end(), rng);
    ColumnNumbers c{};
    for (std::size_t j = 0; j < 5; ++j) c[j] = static_cast<std::uint8_t>(numbers[j]);
    std::sort(c.begin(), c.end());
    if (tester.Test(c, values, counters, prefix)) tables.table.push_back(c);
  }
  const auto judge = [&] {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
      const auto start = Clock::now();
      int passed = 0;
      for (const ColumnNumbers& c : tables.table) passed += tester.Test(c, values, counters, prefix);
      benchmark::DoNotOptimize(passed);
      times.push_back(Milliseconds(Clock::now() - start));
    }
    return Median(times);
  };
  const double judgeMs = judge();

  DevelopmentEngine engine(s->home, nullptr);
  engine.SetReducedTables(&tables);
  std::vector<double> times;
  for (auto _ : st) {
    const auto start = Clock::now();
    RedevelopSystem(*s, engine);
    times.push_back(Milliseconds(Clock::now() - start));
    benchmark::DoNotOptimize(s->columns.StoredColumnCount);
  }
  if (s->columns.StoredColumnCount != 20000) st.SkipWithError("the route did not keep the whole table");
  st.counters["judge_ms"] = judgeMs;
  st.counters["tester_build_ms"] = buildMs;
  st.counters["median_ms"] = Median(times);
  st.counters["x_judge"] = judgeMs > 0 ? Median(times) / judgeMs : 0.0;
}
// Arg: 0 nothing in play, 1 typical conditions, 2 20,000 filter columns.
BENCHMARK(BM_ReducedRoute)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
