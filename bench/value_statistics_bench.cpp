// The statistics panels of the value-table and value-cell editors rerun on
// every change while they are shown: the values of 20,000 draws and their
// statistics (with the year rows and "Media" in the value-cell editors).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <random>

#include "conditions/editors/sum_conditions.h"
#include "conditions/editors/twins_digit_count_conditions.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

std::vector<DrawNumbers> RandomDraws(int count) {
  std::mt19937 rng(7);
  std::vector<DrawNumbers> draws;
  for (int i = 0; i < count; ++i) {
    std::vector<int> pool(55);
    for (int n = 0; n < 55; ++n) pool[static_cast<std::size_t>(n)] = n + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    std::sort(pool.begin(), pool.begin() + 5);
    DrawNumbers d{};
    for (int k = 0; k < 5; ++k) d[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(pool[static_cast<std::size_t>(k)]);
    draws.push_back(d);
  }
  return draws;
}

// A working archive of `count` random draws, 336 a year from 1950, in
// `folder`.
void WriteWorkingArchive(ProgramState& s, const kvt::testing::TempHome& folder, int count) {
  s.home = folder.path();
  std::filesystem::create_directories(s.home / "zemo");
  std::ofstream f(s.home / "zemo" / "archivio2.cna", std::ios::binary);
  char line[64];
  int i = 0;
  for (const DrawNumbers& d : RandomDraws(count)) {
    std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    %02d-%02d-%04d\r\n", d[0], d[1], d[2], d[3], d[4],
                  1 + i % 28, 1 + (i / 28) % 12, 1950 + i / 336);
    f << line;
    ++i;
  }
  s.archive.ArchiveDrawCount = count;
}

// In memory: the draw values of a kind and the statistics of 266 values.
void BM_SumStatistics20000(benchmark::State& st) {
  ProgramState s;
  FillStartupTables(s.tables);
  const SumCondition sums;
  const auto draws = RandomDraws(20000);
  const int kind = static_cast<int>(st.range(0));
  std::vector<RowEntries> rows;
  for (auto _ : st) {
    sums.DrawValues(s, kind, draws, rows);
    ValueStatisticsOptions o;
    o.lo = 0;
    o.hi = kHighestSum;
    o.drawCount = static_cast<std::int32_t>(draws.size());
    auto stats = ComputeValueStatistics(rows, o);
    benchmark::DoNotOptimize(stats.data());
  }
}
BENCHMARK(BM_SumStatistics20000)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// As the window runs it: reading the working archive file as well.
void BM_SumStatisticsFromArchive20000(benchmark::State& st) {
  const kvt::testing::TempHome folder;
  ProgramState s;
  FillStartupTables(s.tables);
  WriteWorkingArchive(s, folder, 20000);
  const SumCondition sums;
  std::vector<ValueStat> out;
  std::string notice;
  for (auto _ : st) {
    const bool ok = ComputeArchiveStatistics(s, sums, 4, out, notice);
    if (!ok) st.SkipWithError("archive not read");
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SumStatisticsFromArchive20000)->Unit(benchmark::kMillisecond);

// A value-cell editor's refresh: the working archive read line by line, the
// values from the evaluator, the statistics and the year rows with "Media".
void BM_ValueCellStatisticsWithYears20000(benchmark::State& st) {
  const kvt::testing::TempHome folder;
  ProgramState s;
  FillStartupTables(s.tables);
  WriteWorkingArchive(s, folder, 20000);
  const TwinsCondition twins;
  const DigitCountCondition digits;
  const bool twinsRow = st.range(0) == 12;
  for (auto _ : st) {
    const ValueCellStatistics out =
        twinsRow ? ComputeValueCellStatistics(s, twins, 12) : ComputeValueCellStatistics(s, digits, 110);
    if (!out.complete || out.years.media.empty()) st.SkipWithError("archive not read");
    benchmark::DoNotOptimize(out.values.data());
  }
}
BENCHMARK(BM_ValueCellStatisticsWithYears20000)->Arg(12)->Arg(110)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvt
