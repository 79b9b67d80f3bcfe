// The column viewer's win chart and win tables (k = 3, 4, 5) over a
// prediction of 55 numbers against 100,000 selected columns: the selection
// counted into the subset tables, then every case. Reports "x_floor", the
// time over the enumeration floor of the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <random>

#include "analysis/subset_counts.h"
#include "analysis/viewer_analyses.h"
#include "enumeration_floor.h"

namespace {

using namespace kvt;

// 100,000 columns spread over the 55 numbers, every number in play.
const ViewerSelection& TheSelection() {
  static const ViewerSelection selection = [] {
    ViewerSelection s;
    std::mt19937 rng(11);
    std::vector<std::uint8_t> pool(55);
    for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n + 1);
    for (int i = 0; i < 100000; ++i) {
      std::shuffle(pool.begin(), pool.end(), rng);
      ColumnNumbers c{pool[0], pool[1], pool[2], pool[3], pool[4]};
      std::sort(c.begin(), c.end());
      s.columns.push_back(c);
      for (std::uint8_t n : c) ++s.numberCounts[n];
    }
    s.firstRow = 1;
    s.lastRow = 100000;
    for (int n = 1; n <= 55; ++n) s.prediction[static_cast<std::size_t>(n)] = 1;
    return s;
  }();
  return selection;
}

void BM_ViewerWinChart(benchmark::State& state) {
  const ViewerSelection& sel = TheSelection();
  const WinChartSetup setup = ViewerWinChartSetup(sel, false);
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    auto counts = CountSelection(sel.columns, stop);
    benchmark::DoNotOptimize(ViewerWinChart(*counts, setup, stop));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  state.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_ViewerWinChart)->Unit(benchmark::kMillisecond);

void BM_ViewerWinTables(benchmark::State& state) {
  const ViewerSelection& sel = TheSelection();
  const WinChartSetup setup = ViewerWinChartSetup(sel, false);
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    auto counts = CountSelection(sel.columns, stop);
    for (int k = 3; k <= 5; ++k)
      benchmark::DoNotOptimize(ViewerWinSectionRows(*counts, setup.numbers, setup.fixed, k, stop));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  state.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}
BENCHMARK(BM_ViewerWinTables)->Unit(benchmark::kMillisecond);

}  // namespace
