#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "archive/draw_line.h"
#include "archive/draw_values.h"
#include "archive/search_settings.h"
#include "archive/startup_statistics.h"
#include "core/program_state.h"
#include "../tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// A program folder holding `draws` pseudo-random draws as `file`.
struct BenchHome {
  kvt::testing::TempHome folder;
  kvt::ProgramState s;
  BenchHome(const char* file, int draws) {
    s.home = folder.path();
    fs::create_directories(s.home / "zemo");
    std::ofstream out(s.home / "zemo" / file, std::ios::binary);
    unsigned x = 99;
    int d = 1, m = 1, y = 1990;
    for (int i = 0; i < draws; ++i) {
      bool used[56] = {};
      kvt::Draw dr{{}, d, m, y};
      for (int k = 0; k < 5; ++k) {
        int n;
        do {
          x = x * 1103515245u + 12345u;
          n = static_cast<int>((x >> 16) % 55) + 1;
        } while (used[n]);
        used[n] = true;
      }
      for (int n = 1, k = 0; n <= 55; ++n)
        if (used[n]) dr.numbers[k++] = n;
      out << kvt::FormatDrawLine(dr) << "\r\n";
      if (!kvt::IsValidDate(++d, m, y)) {
        d = 1;
        if (++m > 12) m = 1, ++y;
      }
    }
  }
};

// Draw count, current and pair delays and the six number tables of a
// working archive of 5,000 draws, file reading included.
void BM_StartupStatistics5000(benchmark::State& state) {
  BenchHome h("archivio2.cna", 5000);
  for (auto _ : state) {
    kvt::ComputeStartupStatistics(h.s);
    kvt::ComputeCurrentDelays(h.s);
    benchmark::DoNotOptimize(h.s.archive.NumberCycle[1]);
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_StartupStatistics5000)->Unit(benchmark::kMillisecond);

// The working archive from an archive in use of 20,000 draws, with every
// filter in play, written and replaced on disk.
void BM_BuildWorkingArchive20000(benchmark::State& state) {
  BenchHome h("archivio.cna", 20000);
  kvt::SearchSettings st;
  st.SelectionChosen = true;
  st.FirstDraw = 1;
  st.LastDraw = 20000;
  st.DayOn[31] = false;
  st.WeekdayOn[7] = false;
  st.MonthOn[8] = false;
  for (auto _ : state) {
    kvt::BuildWorkingArchive(h.s, st);
    benchmark::DoNotOptimize(h.s.archive.ArchiveDrawCount);
  }
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_BuildWorkingArchive20000)->Unit(benchmark::kMillisecond);

// The per-draw values of a full editor grid (4,500 rows).
void BM_DrawValues4500(benchmark::State& state) {
  for (auto _ : state) {
    kvt::RunningDelayTable delays;
    std::int64_t sum = 0;
    for (int i = 0; i < 4500; ++i) {
      int b = i % 50 + 1;
      sum += kvt::ComputeDrawValues({b, b + 1, b + 3, b + 4, b + 5}, delays)[51];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 4500);
}
BENCHMARK(BM_DrawValues4500)->Unit(benchmark::kMicrosecond);

}  // namespace
