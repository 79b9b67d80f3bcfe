// The column viewer's list of 100,000 columns: loading a columnar system,
// sorting the whole list by its row texts and saving it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "analysis/column_viewer.h"
#include "core/program_state.h"
#include "../tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

std::vector<kvt::ColumnNumbers> HundredThousandColumns() {
  std::vector<kvt::ColumnNumbers> out;
  unsigned x = 7;
  while (out.size() < static_cast<std::size_t>(kvt::kViewerMaxColumns)) {
    kvt::ColumnNumbers c{};
    bool used[56] = {};
    for (int k = 0; k < 5;) {
      x = x * 1103515245u + 12345u;
      const int n = static_cast<int>((x >> 16) % 55) + 1;
      if (used[n]) continue;
      used[n] = true;
      c[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(n);
    }
    out.push_back(c);
  }
  return out;
}

struct ViewerHome {
  kvt::testing::TempHome folder;
  kvt::ProgramState s;
  std::vector<kvt::ColumnNumbers> columns = HundredThousandColumns();
  ViewerHome() {
    s.home = folder.path();
    fs::create_directories(s.home / "kvt");
    if (!kvt::SaveColumnarSystem(s, "grande", columns, {}, false)) throw std::runtime_error("grande not written");
  }
};

ViewerHome& Home() {
  static ViewerHome home;
  return home;
}

void BM_ViewerLoadHundredThousand(benchmark::State& state) {
  ViewerHome& h = Home();
  for (auto _ : state) {
    kvt::ViewerLoad load = kvt::LoadViewerFromFiles(h.s, "grande");
    benchmark::DoNotOptimize(load.columns.data());
  }
}
BENCHMARK(BM_ViewerLoadHundredThousand)->Unit(benchmark::kMillisecond);

void BM_ViewerSortHundredThousand(benchmark::State& state) {
  ViewerHome& h = Home();
  kvt::ViewerColumns list;
  for (auto _ : state) {
    state.PauseTiming();
    list.Assign(h.columns);
    state.ResumeTiming();
    list.SortRows(1, list.Count());
  }
}
BENCHMARK(BM_ViewerSortHundredThousand)->Unit(benchmark::kMillisecond);

void BM_ViewerSaveHundredThousand(benchmark::State& state) {
  ViewerHome& h = Home();
  for (auto _ : state) benchmark::DoNotOptimize(kvt::SaveColumnarSystem(h.s, "copia", h.columns, {}, false));
}
BENCHMARK(BM_ViewerSaveHundredThousand)->Unit(benchmark::kMillisecond);

}  // namespace
