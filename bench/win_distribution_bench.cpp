// The win distribution of 55 numbers in play over 100,000 columns and over
// the integral system (3,478,761 columns): the subset-count kernel's build
// and the five row blocks apart, and the whole run, also with the counts
// kept between runs (cold and warm). Each reports "x_floor", its time over
// the enumeration floor of the same run.
#include <benchmark/benchmark.h>

#include <atomic>

#include "analysis/subset_counts.h"
#include "analysis/win_distribution.h"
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
  // The first 100,000 columns, or every column of 55.
  static Long Columns(const benchmark::State& state) { return state.range(0) == 0 ? 100000 : 3478761; }
};

Systems& TheSystems() {
  static Systems s;
  return s;
}

void Report(benchmark::State& state, std::vector<double>& times) {
  state.counters["x_floor"] = bench::Median(times) / bench::FloorMilliseconds();
}

void BM_WinKernelBuild(benchmark::State& state) {
  Systems& s = TheSystems();
  const Long columns = Systems::Columns(state);
  SubsetCounts counts;
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    counts.Reset();
    benchmark::DoNotOptimize(counts.AddStoreRows(s.store, columns));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  Report(state, times);
}
BENCHMARK(BM_WinKernelBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WinFiveBlocks(benchmark::State& state) {
  Systems& s = TheSystems();
  SubsetCounts counts;
  counts.AddStoreRows(s.store, Systems::Columns(state));
  const WinDistributionSetup setup = WinDistributionSetupOf(s.prediction, false);
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    for (int k = 1; k <= 5; ++k) benchmark::DoNotOptimize(WinDistributionBlockRows(counts, setup, k, stop));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  Report(state, times);
}
BENCHMARK(BM_WinFiveBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WinDistributionRun(benchmark::State& state) {
  Systems& s = TheSystems();
  const WinDistributionSetup setup = WinDistributionSetupOf(s.prediction, false);
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(
        RunWinDistribution(s.store, Systems::Columns(state), setup, stop, nullptr, [](int, WinDistributionRows&&) {}));
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  Report(state, times);
}
BENCHMARK(BM_WinDistributionRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole run over the integral system as the window makes it, with the
// counts kept between runs: cold (counted afresh) and warm (kept).
void BM_WinDistributionKept(benchmark::State& state) {
  Systems& s = TheSystems();
  const bool warm = state.range(0) == 1;
  const WinDistributionSetup setup = WinDistributionSetupOf(s.prediction, false);
  std::atomic<bool> stop{false};
  KeptSubsetCounts kept;
  const auto run = [&] {
    return RunWinDistribution(s.store, 3478761, setup, stop, nullptr, [](int, WinDistributionRows&&) {}, &kept);
  };
  if (warm) benchmark::DoNotOptimize(run());
  std::vector<double> times;
  for (auto _ : state) {
    if (!warm) kept.Drop();
    const auto start = bench::Clock::now();
    benchmark::DoNotOptimize(run());
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
  }
  Report(state, times);
}
BENCHMARK(BM_WinDistributionKept)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
