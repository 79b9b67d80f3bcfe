// The condition yield over 10,000 draws with every condition family in
// play, 20,000 filter columns, equal-points limits, an AND quadro of 1,000
// filter columns and a level group; on one thread (1) and on every core
// (0). "x_floor" is the median run over the enumeration floor of the same
// process (every column of 55 written into a store), the yardstick of the
// development benchmarks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "bench_conditions.h"
#include "conditions/yield/condition_yield.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "enumeration_floor.h"
#include "random_archive.h"
#include "timing.h"
#include "core/worker_pool.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

void BM_ConditionYield(benchmark::State& st) {
  const int threads = static_cast<int>(st.range(0));
  // Every core the process may use (its affinity mask), as the program counts them.
  if (threads <= 0) unsetenv("KVT_THREADS");
  const int n = threads > 0 ? threads : EngineThreadCount();
  setenv("KVT_THREADS", std::to_string(n).c_str(), 1);

  const kvt::testing::TempHome folder;
  const std::filesystem::path& home = folder.path();
  std::filesystem::create_directories(home / "zemo");
  auto s = std::make_unique<ProgramState>();
  s->home = home;
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  for (int k = 1; k <= 55; ++k) s->system.Prediction[k] = 1;
  s->system.Prediction[7] = 2;
  s->system.PredictionFixedCount = 1;
  bench::EveryConditionFamily(*s);
  bench::FilterColumns(*s, 20000);
  s->filters.EqualPointsMax[5] = 0;
  bench::AndQuadroOf1000(*s);
  s->conditions.ConditionCellState(1, 2) = 2;
  s->conditions.ConditionCellLevel(1, 2) = 1;
  s->rules.LevelMax[1] = 1;
  s->rules.MixedLevelMatrix(1, 1) = 1;
  s->rules.MixedLevelMax[1] = 1;
  bench::WriteRandomArchive(home / "zemo" / "archivio2.cna", 10000, 65);
  s->archive.ArchiveDrawCount = 10000;

  const double floor = bench::FloorMilliseconds();
  const ConditionYieldInput in = TakeConditionYieldInput(*s);
  const std::atomic<bool> stop{false};
  std::vector<double> times;
  Long passed = 0;
  for (auto _ : st) {
    const auto start = bench::Clock::now();
    const ConditionYieldCounts r = ComputeConditionYield(in, stop);
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    passed = r.YieldPassedCount;
    benchmark::DoNotOptimize(passed);
  }
  st.counters["threads"] = n;
  st.counters["passed"] = passed;
  st.counters["floor_ms"] = floor;
  st.counters["median_ms"] = bench::Median(times);
  st.counters["x_floor"] = floor > 0 ? bench::Median(times) / floor : 0.0;
}
BENCHMARK(BM_ConditionYield)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
