// The winning-column statistics of the various-delays editor: 6,000 archive
// lines (the first 1,000 passed over), the per-number counts, gaps and
// delays, and the six sums of each of 5,000 columns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "conditions/editors/number_stat_ranges.h"

namespace kvt {
namespace {

void BM_WinningColumnStatistics5000(benchmark::State& st) {
  const auto path = std::filesystem::temp_directory_path() / "kvt_bench_winning_columns.cna";
  {
    std::mt19937 rng(5);
    std::vector<int> pool(55);
    std::ofstream f(path, std::ios::binary);
    for (int i = 0; i < 6000; ++i) {
      for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
      std::shuffle(pool.begin(), pool.end(), rng);
      std::sort(pool.begin(), pool.begin() + 5);
      char line[64];
      std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    01-01-2020\r\n", pool[0], pool[1], pool[2],
                    pool[3], pool[4]);
      f << line;
    }
  }
  for (auto _ : st) {
    auto s = ComputeWinningColumnStatistics(path, 6000);
    benchmark::DoNotOptimize(s.rows.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WinningColumnStatistics5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
