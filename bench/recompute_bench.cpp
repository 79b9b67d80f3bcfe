// The recompute of a large system: the columns file of every column of 55
// (3,478,761 lines) re-filtered with nothing in play, with a typical few
// conditions and with 20,000 filter columns; the cover reduction with
// factor 2 and 3 over 1,000,000 passed columns, and with factor 2 over
// every column of 55.
//
// Each reports "x_floor": its median time over the enumeration floor (every
// column of 55 written into a warm store) measured in the same run. The
// re-filtering of every column also develops the same columns (every number
// of 55, the same conditions) through the development engine in the same
// run and reports "x_develop": the recompute's time over the development's.
// The covers report "made_ahead": the blocks whose scoring took the keys the
// worker looking ahead made (none on one core).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_conditions.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "core/worker_pool.h"
#include "development/engine/development_run.h"
#include "development/engine/recompute_run.h"
#include "enumeration_floor.h"
#include "every_column.h"
#include "timing.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

// The benchmark's program folder, removed when the program ends.
const std::filesystem::path& BenchHome() {
  static const kvt::testing::TempHome folder;
  static const bool made = std::filesystem::create_directories(folder / "kvt");
  (void)made;
  return folder.path();
}

// Writes kvt\<name>.cna with the columns of 55 whose index modulo `stride`
// is 0, at most `limit` of them, in the layout of a saved system; returns
// how many.
Long WriteColumnsFile(const std::string& name, int stride, Long limit) {
  const std::filesystem::path path = BenchHome() / "kvt" / (name + ".cna");
  std::string text;
  Long index = 0, written = 0;
  bench::ForEveryColumnOf55([&](const ColumnNumbers& c) {
    if (index++ % stride != 0 || written >= limit) return;
    ++written;
    for (std::uint8_t n : c) {
      std::string field = Str(n);
      field.resize(3, ' ');
      text += field;
    }
    text += "\r\n";
  });
  std::ofstream(path, std::ios::binary) << text;
  return written;
}

std::unique_ptr<ProgramState> RecomputeState(const std::string& name, Long columns) {
  auto s = std::make_unique<ProgramState>();
  s->home = BenchHome();
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  for (int n = 1; n <= 55; ++n) s->system.Prediction[n] = 1;
  s->system.CurrentSystemName = name;
  s->system.RecomputeRequest = 1;
  s->columns.StoreCapacity = kFullStoreCapacity;
  s->columns.RecomputeSourceCount = columns;
  return s;
}

// The median time of developing the state's own prediction with its
// conditions through the development engine: for every number of 55 in
// play these are the very columns the columns file of every column holds.
// Reports what it kept as "develop_kept".
double DevelopMilliseconds(benchmark::State& st, ProgramState& s) {
  const auto recompute = s.system.RecomputeRequest;
  s.system.RecomputeRequest = 0;
  DevelopmentEngine engine(s.home, nullptr);
  std::vector<double> times;
  for (int i = 0; i < 3; ++i) {
    const auto start = bench::Clock::now();
    RedevelopSystem(s, engine);
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    benchmark::DoNotOptimize(s.columns.StoredColumnCount);
  }
  st.counters["develop_kept"] = static_cast<double>(s.columns.TotalColumnCount);
  s.system.RecomputeRequest = recompute;
  return bench::Median(times);
}

// Times the recompute and reports its ratio to the floor ("x_floor") and,
// when `develop_ms` is given, to developing the same columns ("x_develop").
void TimeAgainstFloor(benchmark::State& st, ProgramState& s, double develop_ms = 0) {
  st.counters["threads"] = static_cast<double>(EngineThreadCount());
  const double floor = bench::FloorMilliseconds();
  RecomputeEngine engine(s.home, nullptr);
  std::vector<double> times;
  for (auto _ : st) {
    const auto start = bench::Clock::now();
    RedevelopSystem(s, engine);
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    benchmark::DoNotOptimize(s.columns.StoredColumnCount);
  }
  const double median = bench::Median(times);
  st.counters["kept"] = static_cast<double>(s.columns.TotalColumnCount);
  st.counters["made_ahead"] = static_cast<double>(engine.ScoringsWithMadeKeys());
  st.counters["floor_ms"] = floor;
  st.counters["median_ms"] = median;
  st.counters["x_floor"] = floor > 0 ? median / floor : 0.0;
  if (develop_ms > 0) {
    st.counters["develop_ms"] = develop_ms;
    st.counters["develop_x_floor"] = floor > 0 ? develop_ms / floor : 0.0;
    st.counters["x_develop"] = median / develop_ms;
  }
}

enum Conditions { kNothing, kTypical, kFilterColumns };

// Every column of 55 re-filtered: 0 nothing in play, 1 a typical few
// conditions, 2 20,000 filter columns.
void BM_Recompute55(benchmark::State& st) {
  static const Long columns = WriteColumnsFile("tutte", 1, kFullStoreCapacity);
  std::unique_ptr<ProgramState> s = RecomputeState("tutte", columns);
  switch (static_cast<Conditions>(st.range(0))) {
    case kNothing: break;
    case kTypical: bench::FewConditions(*s); break;
    case kFilterColumns: bench::FilterColumns(*s, 20000); break;
  }
  // The same columns developed with the same conditions, in the same run.
  const double develop_ms = DevelopMilliseconds(st, *s);
  TimeAgainstFloor(st, *s, develop_ms);
}
BENCHMARK(BM_Recompute55)->Arg(kNothing)->Arg(kTypical)->Arg(kFilterColumns)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The cover reduction of 1,000,000 passed columns (every third column of
// 55) with reduction factor 2 and 3.
void BM_RecomputeCover(benchmark::State& st) {
  static const Long columns = WriteColumnsFile("milione", 3, 1000000);
  std::unique_ptr<ProgramState> s = RecomputeState("milione", columns);
  s->system.ReductionFactor = st.range(0);
  s->system.ReductionPercent = 100.0f;
  TimeAgainstFloor(st, *s);
}
BENCHMARK(BM_RecomputeCover)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// "Rielabora Sistema" of the biggest system, every column of 55, with
// reduction factor 2: pinned to one core and to three in the same run, the
// parallel reading and the cover's scorings (over a crew only when a block
// is large enough for one) show what more cores give.
void BM_RecomputeCover55(benchmark::State& st) {
  static const Long columns = WriteColumnsFile("tutte", 1, kFullStoreCapacity);
  std::unique_ptr<ProgramState> s = RecomputeState("tutte", columns);
  s->system.ReductionFactor = 2;
  s->system.ReductionPercent = 100.0f;
  TimeAgainstFloor(st, *s);
}
BENCHMARK(BM_RecomputeCover55)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
