// The wins chart of 55 numbers in play over 100,000 columns and over the
// integral system (3,478,761 columns): every draw of the 55 numbers, its
// best points read from the subset-count kernel; and the integral system's
// chart with its counts kept between runs, cold and warm. Reports
// "x_floor", its time over the enumeration floor of the same run.
#include <benchmark/benchmark.h>

#include <atomic>

#include "analysis/wins_chart.h"
#include "enumeration_floor.h"

namespace {

using namespace kvt;

struct Systems {
  ColumnMatrix store;
  Bounded<Long, 0, 55> prediction;
  Systems() {
    store.Allocate(kFullStoreCapacity);
    Long row = 0;
    auto rows = store.Rows();
    bench::ForEveryColumnOf55([&](const ColumnNumbers& c) { rows[static_cast<std::size_t>(++row)] = c; });
    prediction.Fill(1);
  }
};

Systems& TheSystems() {
  static Systems s;
  return s;
}

void BM_WinsChart(benchmark::State& state) {
  Systems& s = TheSystems();
  const Long columns = state.range(0) == 0 ? 100000 : 3478761;
  const WinChartSetup setup = WinChartSetupOf(s.prediction, false);
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(BestPointsHistogram(s.store, columns, setup, stop));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  state.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_WinsChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The chart of the integral system as the window runs it, with the
// counts kept between runs: cold (counted afresh) and warm (kept).
void BM_WinsChartKept(benchmark::State& state) {
  Systems& s = TheSystems();
  const bool warm = state.range(0) == 1;
  const WinChartSetup setup = WinChartSetupOf(s.prediction, false);
  std::atomic<bool> stop{false};
  KeptSubsetCounts kept;
  if (warm) benchmark::DoNotOptimize(BestPointsHistogram(s.store, 3478761, setup, stop, nullptr, &kept));
  std::vector<double> times;
  for (auto _ : state) {
    if (!warm) kept.Drop();
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(BestPointsHistogram(s.store, 3478761, setup, stop, nullptr, &kept));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  state.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_WinsChartKept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
