// The statistics panels of the filter-column editors follow every edit: the
// split of a full store (2,000,000 columns) by the score of the filter
// column, and the archive statistics of that filter column over 10,000
// draws (summary and year rows).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "conditions/editors/filtercolumns/filter_column_statistics.h"
#include "core/program_state.h"
#include "../tests/support/temp_home.h"

namespace {

std::array<kvt::Byte, 56> SomeFilterColumn() {
  std::array<kvt::Byte, 56> n{};
  for (int x : {3, 5, 7, 12, 20, 33, 41, 50}) n[static_cast<std::size_t>(x)] = 1;
  return n;
}

void BM_SystemDistribution(benchmark::State& st) {
  static auto columns = [] {
    auto c = std::make_unique<kvt::ColumnsState>();
    c->ColumnsStore.Allocate(kvt::kDistributionLimit);
    for (kvt::Long k = 1; k <= kvt::kDistributionLimit; ++k) {
      const auto a = static_cast<std::uint8_t>(1 + k % 11);
      c->ColumnsStore.SetColumn(k, a, static_cast<std::uint8_t>(a + 1 + k % 7), static_cast<std::uint8_t>(a + 20),
                                static_cast<std::uint8_t>(a + 30 + k % 5), static_cast<std::uint8_t>(a + 44));
    }
    c->StoredColumnCount = kvt::kDistributionLimit;
    return c;
  }();
  const auto numbers = SomeFilterColumn();
  const auto kind = static_cast<kvt::FilterScoreKind>(st.range(0));
  for (auto _ : st) benchmark::DoNotOptimize(kvt::ComputeSystemDistribution(*columns, numbers, kind));
  st.SetItemsProcessed(st.iterations() * kvt::kDistributionLimit);
}
BENCHMARK(BM_SystemDistribution)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HighlightedColumnStatistics(benchmark::State& st) {
  const kvt::testing::TempHome folder;
  const std::filesystem::path& home = folder.path();
  std::filesystem::create_directories(home / "zemo");
  {
    std::ofstream out(home / "zemo/archivio2.cna", std::ios::binary);
    char line[64];
    for (int i = 0; i < 10000; ++i) {
      const int a = 1 + i % 11;
      std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d 00 01/01/%04d\r\n", a, a + 3 + i % 5, a + 17,
                    a + 29 + i % 7, a + 44, 1990 + i / 700);
      out << line;
    }
  }
  kvt::ProgramState s;
  s.home = home;
  s.archive.ArchiveDrawCount = 10000;
  const auto numbers = SomeFilterColumn();
  for (auto _ : st)
    benchmark::DoNotOptimize(kvt::ComputeHighlightedColumnStatistics(s, numbers, kvt::FilterScoreKind::Points));
}
BENCHMARK(BM_HighlightedColumnStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
