// Integral developments of 20, 30, 40 and 55 numbers: with few conditions
// in play (a sum range and a box) and with many (sums, distances, centres,
// digits, parity counts, remainders, a link, a level and a points quadro).
// Then 55 numbers with each condition family in play on its own, with all
// of them, and with 20,000 filter columns, against nothing in play.
//
// The floor is every column of 55 written into a warm store. Each
// development of 55 numbers runs on one worker (threads/1) and on every core
// (threads/0) and reports "x_floor": its median time over the median floor
// measured just before it, so that the ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "conditions/engine/conditions_in_play.h"
#include "development/engine/development_run.h"
#include "development/engine/filter_columns.h"
#include "bench_conditions.h"
#include "enumeration_floor.h"
#include "every_column.h"
#include "timing.h"
#include "core/worker_pool.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

using bench::Clock;
using bench::FewConditions;
using bench::FilterColumns;
using bench::EnumerateIntoStore;
using bench::FloorMilliseconds;
using bench::Median;
using bench::Milliseconds;

void BM_Floor(benchmark::State& st) {
  ColumnMatrix store;
  store.Allocate(kFullStoreCapacity);
  for (auto _ : st) EnumerateIntoStore(store);
  st.counters["columns"] = static_cast<double>(Binomial(55, 5));
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sets KVT_THREADS for the benchmark's runs: `threads` 0 is every core.
void UseThreads(benchmark::State& st, int threads) {
  // Every core the process may use (its affinity mask), as the program counts them.
  if (threads <= 0) unsetenv("KVT_THREADS");
  const int n = threads > 0 ? threads : EngineThreadCount();
  setenv("KVT_THREADS", std::to_string(n).c_str(), 1);
  st.counters["threads"] = n;
}

// Runs the development once per iteration, timing each run, and reports
// the ratio of the median run to the floor.
void TimeAgainstFloor(benchmark::State& st, ProgramState& s, DevelopmentEngine& engine) {
  const double floor = FloorMilliseconds();
  std::vector<double> times;
  for (auto _ : st) {
    const auto start = Clock::now();
    RedevelopSystem(s, engine);
    times.push_back(Milliseconds(Clock::now() - start));
    benchmark::DoNotOptimize(s.columns.StoredColumnCount);
  }
  st.counters["floor_ms"] = floor;
  st.counters["median_ms"] = Median(times);
  st.counters["x_floor"] = floor > 0 ? Median(times) / floor : 0.0;
}


void ManyConditions(ProgramState& s) {
  FewConditions(s);
  auto& k = s.conditions;
  auto& r = s.rules;
  for (int row = 2; row <= 3; ++row) {
    k.ConditionActive[110 + row] = 1;
    for (int v = 0; v <= 265; ++v) k.SumTable(row, v) = v % 7 == 0 ? 0 : 1;
  }
  for (int row = 1; row <= 4; ++row) {
    k.ConditionActive[114 + row] = 1;
    for (int v = 0; v <= 55; ++v) k.GapTable(row, v) = v > 40 ? 0 : 1;
  }
  for (int row = 1; row <= 3; ++row) {
    k.ConditionActive[124 + row] = 1;
    for (int v = 0; v <= 55; ++v) k.CentreTable(row, v) = v == 50 ? 2 : 1;
  }
  k.ConditionActive[110] = 1;
  for (int v = 0; v <= 10; ++v) k.DigitCountState[v] = v >= 3 ? 1 : 0;
  for (int id : {1, 3, 5, 7, 12, 15, 19}) {
    k.ConditionActive[id] = 1;
    for (int v = 0; v <= 5; ++v) k.ConditionCellState(id, v) = v == 5 ? 0 : 1;
  }
  k.ConditionCellState(1, 4) = 2;
  k.ConditionCellLevel(1, 4) = 1;
  r.LevelMax[1] = 1;
  for (int d = 0; d <= 2; ++d) {
    k.ConditionActive[100 + d] = 1;
    for (int v = 0; v <= 10; ++v) k.RemainderTable(d, v) = 1;
  }
  r.LinkInUse[1] = 1;
  r.LinkMembers(1, 7) = 7;
  r.LinkOfCondition[7] = 1;
  r.LinkErrorRange(1, 1) = 1;
  r.PointQuadroInUse[1] = 1;
  r.PointQuadroMembers(1, 1) = 1;
  r.PointQuadroMembers(1, 3) = 3;
  r.PointConditionUsed[1] = r.PointConditionUsed[3] = 1;
  r.PointQuadroRange(0, 1) = 5;
  r.PointQuadroRange(1, 1) = 5;
}

// A state with numbers 1..`numbers` in the prediction and room for every
// column, working in a folder of its own.
std::unique_ptr<ProgramState> BenchState(int numbers) {
  static const kvt::testing::TempHome folder;  // one for the run, removed at its end
  const std::filesystem::path& home = folder.path();
  std::filesystem::create_directories(home / "kvt");
  auto s = std::make_unique<ProgramState>();
  s->home = home;
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  s->columns.StoreCapacity = kFullStoreCapacity;
  for (int n = 1; n <= numbers; ++n) s->system.Prediction[n] = 1;
  return s;
}

void Develop(benchmark::State& st, int numbers, bool many) {
  auto s = BenchState(numbers);
  if (many) ManyConditions(*s); else FewConditions(*s);
  DevelopmentEngine engine(s->home, nullptr);
  if (numbers == 55) {
    TimeAgainstFloor(st, *s, engine);
  } else {
    for (auto _ : st) {
      RedevelopSystem(*s, engine);
      benchmark::DoNotOptimize(s->columns.StoredColumnCount);
    }
  }
  st.counters["kept"] = static_cast<double>(s->columns.PassedColumnCount);
  st.counters["columns/s"] = benchmark::Counter(static_cast<double>(Binomial(numbers, 5)),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// Args: numbers, threads (0: every core).
void BM_DevelopFew(benchmark::State& st) {
  UseThreads(st, static_cast<int>(st.range(1)));
  Develop(st, static_cast<int>(st.range(0)), false);
}
void BM_DevelopMany(benchmark::State& st) {
  UseThreads(st, static_cast<int>(st.range(1)));
  Develop(st, static_cast<int>(st.range(0)), true);
}
BENCHMARK(BM_DevelopFew)->ArgsProduct({{20, 30, 40, 55}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DevelopMany)->ArgsProduct({{20, 30, 40, 55}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

// The reduced developments of every number of 55 with nothing in play: by
// reduction factor 2 and 3 (each column checked against the kept ones, the
// rest reduced greedily in blocks) and by column difference 2 and 3 (each
// column kept unless it shares too many numbers with a kept one). Args:
// factor or difference, threads (0: every core).
void DevelopReduced(benchmark::State& st, Long factor, Long difference) {
  UseThreads(st, static_cast<int>(st.range(1)));
  auto s = BenchState(55);
  s->system.ReductionFactor = factor;
  s->system.ColumnDifference = difference;
  DevelopmentEngine engine(s->home, nullptr);
  TimeAgainstFloor(st, *s, engine);
  st.counters["kept"] = static_cast<double>(s->columns.FinalColumnCount);
}
void BM_Develop55ReductionFactor(benchmark::State& st) { DevelopReduced(st, st.range(0), 0); }
void BM_Develop55ColumnDifference(benchmark::State& st) { DevelopReduced(st, 1, st.range(0)); }
BENCHMARK(BM_Develop55ReductionFactor)->ArgsProduct({{2, 3}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_Develop55ColumnDifference)->ArgsProduct({{2, 3}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(3);

// Every cell of `id` accepted but the one of `rejected` (-1: none), so the
// family is judged on every column and keeps nearly all of them.
void AcceptAllBut(ProgramState& s, int id, int rejected = -1) {
  s.conditions.ConditionActive[id] = 1;
  for (int v = 0; v <= LastCellValue(id); ++v)
    VisitCellState(s.conditions, id, v, [v, rejected](auto& e) { e = v == rejected ? 0 : 1; });
}

// The condition families, by the first id of each; 0 for nothing in play.
enum Family : int {
  kNothing, kParityRuns, kParityCounts, kConsecutive, kFilterColumns, kValueTables, kOddEvenPatterns,
  kPairDistances, kDigits, kSymmetries, kTwinsBridges, kSequele, kRemainders, kVortex, kSequences,
  kTensAndRecent, kUnitsAndConsecutive, kDigitPositions, kVariousDelays, kDelaySums, kPicchetto, kAll
};

void SetFamily(ProgramState& s, Family family) {
  auto& k = s.conditions;
  const bool all = family == kAll;
  const auto on = [&](Family f) { return all || family == f; };
  if (on(kParityRuns)) for (int id : {15, 16, 17, 18, 21, 22}) AcceptAllBut(s, id, 5);
  if (on(kParityCounts)) for (int id = 1; id <= 4; ++id) AcceptAllBut(s, id, 5);
  if (on(kConsecutive)) for (int id = 5; id <= 8; ++id) AcceptAllBut(s, id, 5);
  if (on(kFilterColumns)) FilterColumns(s, 100);
  if (on(kValueTables)) {
    for (int id = 111; id <= 123; ++id) AcceptAllBut(s, id);
    for (int id = 125; id <= 130; ++id) AcceptAllBut(s, id);
  }
  if (on(kOddEvenPatterns))
    for (int j = 1; j <= 11; ++j) {
      for (int p = 1; p <= 5; ++p) k.ParityPatterns(j, p) = static_cast<Byte>((j + p) % 2);
      AcceptAllBut(s, 50 + j, j % 2 ? 5 : -1);
    }
  if (on(kPairDistances)) for (int id = 145; id <= 154; ++id) AcceptAllBut(s, id);
  if (on(kDigits)) {
    AcceptAllBut(s, 110, 10);
    for (int id = 131; id <= 140; ++id) AcceptAllBut(s, id, 6);
  }
  if (on(kSymmetries)) for (int id = 9; id <= 11; ++id) AcceptAllBut(s, id, 5);
  if (on(kTwinsBridges)) for (int id : {12, 13, 14, 19, 20}) AcceptAllBut(s, id, 5);
  if (on(kSequele))
    for (int j = 1; j <= 11; ++j) {
      k.SequelaPatterns(j, 0) = static_cast<Byte>(1 + j % 5);
      for (int p = 1; p <= 5; ++p) k.SequelaPatterns(j, p) = static_cast<Byte>((j * p) % 3);
      AcceptAllBut(s, 22 + j);
    }
  if (on(kRemainders)) for (int id = 100; id <= 107; ++id) AcceptAllBut(s, id, 10);
  if (on(kVortex)) for (int id = 34; id <= 37; ++id) AcceptAllBut(s, id, 5);
  if (on(kSequences)) {
    for (int id = 38; id <= 41; ++id) AcceptAllBut(s, id, 5);
    for (int id = 48; id <= 50; ++id) AcceptAllBut(s, id, 5);
  }
  if (on(kTensAndRecent)) {
    for (int n : {3, 17, 29, 41, 52}) k.RecentDrawNumbers[n] = n;
    for (int id = 45; id <= 47; ++id) AcceptAllBut(s, id, 5);
  }
  if (on(kUnitsAndConsecutive)) for (int id = 62; id <= 64; ++id) AcceptAllBut(s, id, 0);
  if (on(kDigitPositions)) {
    AcceptAllBut(s, 79, 0);
    for (int id = 88; id <= 97; ++id) AcceptAllBut(s, id, 10);
  }
  if (on(kVariousDelays)) {
    k.ConditionActive[78] = 1;
    for (int row = 0; row <= 5; ++row) k.NumberStatRanges(row, 2) = Currency{1000000000};
  }
  if (on(kDelaySums)) {
    AcceptAllBut(s, 114);
    AcceptAllBut(s, 141);
    k.ConditionActive[142] = 1;
    for (int row = 0; row <= 10; ++row) k.PairDelayRanges(row, 2) = 100000;
  }
  if (on(kPicchetto)) {
    k.ConditionActive[143] = 1;
    k.PicchettoSumCount = 3;
    for (int e = 1; e <= 3; ++e) {
      for (int n = e; n <= 55; n += 3) k.PicchettoSumNumbers(e, n) = 1;
      k.PicchettoSumMode[e] = static_cast<Byte>(e - 1);
      k.PicchettoSumRanges(e, 1, 2) = 1000000;
    }
    for (int n = 1; n <= 55; ++n) k.PicchettoTable(1, n) = k.PicchettoTable(2, n) = 100 * n;
  }
}

std::unique_ptr<ProgramState> FamilyState(Family family, int filterColumns, int maxPoints) {
  auto s = BenchState(55);
  for (int n = 1; n <= 55; ++n) {
    s->archive.CurrentDelays[n] = n % 40;
    s->archive.RecomputedDelays[n] = (n * 11) % 50;
    s->archive.NumberDrawnCount[n] = 90 + n;
    s->archive.NumberFrequency[n] = Currency{120000 + 100 * n};
  }
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) s->archive.PairDelays[100 * a + b] = (a * 31 + b * 17) % 5001;
  SetFamily(*s, family);
  if (filterColumns > 0) FilterColumns(*s, filterColumns, maxPoints);
  return s;
}

void DevelopFamily(benchmark::State& st, Family family, int filterColumns, int maxPoints = 2,
                   bool subsetIndex = true) {
  auto s = FamilyState(family, filterColumns, maxPoints);
  DevelopmentEngine engine(s->home, nullptr);
  engine.SetFilterSubsetIndex(subsetIndex);
  TimeAgainstFloor(st, *s, engine);
  st.counters["kept"] = static_cast<double>(s->columns.PassedColumnCount);
}

// Args: family, threads (0: every core).
void BM_Develop55Family(benchmark::State& st) {
  UseThreads(st, static_cast<int>(st.range(1)));
  DevelopFamily(st, static_cast<Family>(st.range(0)), 0);
}
BENCHMARK(BM_Develop55Family)
    ->ArgsProduct({benchmark::CreateDenseRange(kNothing, kAll, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Args: filter columns, the most points a column may score on each, threads.
void BM_Develop55FilterColumns(benchmark::State& st) {
  UseThreads(st, static_cast<int>(st.range(2)));
  DevelopFamily(st, kNothing, static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
}
BENCHMARK(BM_Develop55FilterColumns)
    ->ArgsProduct({{20000}, {2, 3}, {1, 0}})
    ->Args({1000, 3, 1})
    ->Args({1000, 3, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same judged by the bit-sliced counts (as filter columns with recovery
// cells or consecutive counts are), without the subset index.
void BM_Develop55FilterColumnsCounted(benchmark::State& st) {
  UseThreads(st, static_cast<int>(st.range(2)));
  DevelopFamily(st, kNothing, static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), false);
}
BENCHMARK(BM_Develop55FilterColumnsCounted)
    ->ArgsProduct({{20000}, {2, 3}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The filter columns' structures alone, built as a run builds them before
// its first column. Args: filter columns, the most points, threads.
void BM_FilterColumnSetBuild(benchmark::State& st) {
  UseThreads(st, static_cast<int>(st.range(2)));
  auto s = FamilyState(kNothing, static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
  const ConditionsInPlay lists = ListConditionsInPlay(s->conditions, s->filters, 0);
  for (auto _ : st) {
    FilterColumnSet set(s->filters, lists);
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(BM_FilterColumnSetBuild)
    ->ArgsProduct({{1000, 20000}, {2, 3}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// A stop asked for `afterMs` into a run judging every family on every
// core: the time from the request to the end of the run, and what the run
// left.
void StopDuring55Development(benchmark::State& st, int afterMs) {
  UseThreads(st, 0);
  auto s = FamilyState(kAll, 0, 2);
  DevelopmentEngine engine(s->home, nullptr);
  std::vector<double> latencies;
  Long left = 0;
  for (auto _ : st) {
    Clock::time_point asked{};
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
      asked = Clock::now();
      s->run.StopRequest.store(true);
    });
    RedevelopSystem(*s, engine);
    const auto ended = Clock::now();
    stopper.join();
    latencies.push_back(Milliseconds(ended - asked));
    left += s->columns.StoredColumnCount + s->columns.PassedColumnCount;
    s->run.StopRequest.store(false);
  }
  st.counters["stop_ms_median"] = Median(latencies);
  st.counters["stop_ms_max"] = *std::max_element(latencies.begin(), latencies.end());
  st.counters["columns_left"] = static_cast<double>(left);
}
void BM_StopDuring55Development(benchmark::State& st) { StopDuring55Development(st, 40); }
BENCHMARK(BM_StopDuring55Development)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
// The same asked for sooner, while a run on every core is still going.
void BM_StopEarlyDuring55Development(benchmark::State& st) { StopDuring55Development(st, 4); }
BENCHMARK(BM_StopEarlyDuring55Development)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
