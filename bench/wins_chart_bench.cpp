// The wins chart of 55 numbers in play over 100,000 columns and over the
// integral system (3,478,761 columns): every draw of the 55 numbers, its
// best points read from the subset-count kernel. Reports "x_floor", its
// time over the enumeration floor of the same run.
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

}  // namespace
