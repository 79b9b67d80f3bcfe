// The scrutiny of every column of 55 (3,478,761: half in the store, half in
// the overflow file) against a drawn column, and of a folder of saved
// systems whose columns files are streamed once each. The whole-system run
// reports "x_floor", its time over the enumeration floor of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "analysis/scrutiny.h"
#include "core/program_state.h"
#include "enumeration_floor.h"
#include "system/columns_file.h"
#include "../tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;
using namespace kvt;

struct ScrutinyHome {
  kvt::testing::TempHome folder;
  ProgramState s;
  Marks marks;
  ScrutinyHome() {
    s.home = folder.path();
    fs::create_directories(s.home / "kvt");
    const Long half = 3478761 / 2;
    s.columns.StoreCapacity = half;
    s.columns.ColumnsStore.Allocate(half);
    std::string overflow;
    std::string cna;
    Long c = 0;
    bench::ForEveryColumnOf55([&](const ColumnNumbers& col) {
      ++c;
      if (c <= half) s.columns.ColumnsStore.SetColumn(c, col[0], col[1], col[2], col[3], col[4]);
      else
        for (auto n : col) overflow += " " + std::to_string(n) + " ";
      if (c > half) overflow += "\r\n";
      if (c <= 500000) AppendColumnsFileLine(cna, col);
    });
    s.columns.StoredColumnCount = half;
    s.columns.TotalColumnCount = c;
    std::ofstream(s.home / "kvt" / "kvt.kvt", std::ios::binary) << overflow;
    // Eight saved systems of 500,000 columns.
    for (int i = 0; i < 8; ++i) {
      const std::string name = "sistema" + std::to_string(i);
      std::ofstream(s.home / "kvt" / (name + ".sse"), std::ios::binary) << "0,0,0,0,0,0,0,0,500000,0\r\n";
      std::ofstream(s.home / "kvt" / (name + ".cna"), std::ios::binary) << cna;
    }
    for (int n : {3, 17, 22, 41, 55}) marks[n] = 1;
  }
};

ScrutinyHome& Home() {
  static ScrutinyHome home;
  return home;
}

void BM_ScrutinizeEveryColumnOf55(benchmark::State& state) {
  ScrutinyHome& h = Home();
  const double floorMs = bench::FloorMilliseconds();
  std::atomic<bool> stop{false};
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    ScrutinyResult r = ScrutinizeColumns(h.s, h.marks, stop);
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    benchmark::DoNotOptimize(r.hitCounts.data());
  }
  state.counters["x_floor"] = bench::Median(times) / floorMs;
}
BENCHMARK(BM_ScrutinizeEveryColumnOf55)->Unit(benchmark::kMillisecond);

void BM_ScrutinizeEightSavedSystems(benchmark::State& state) {
  ScrutinyHome& h = Home();
  std::atomic<bool> stop{false};
  for (auto _ : state) {
    AllSystemsResult r = ScrutinizeAllSystems(h.s, h.marks, stop);
    benchmark::DoNotOptimize(r.rows.data());
  }
}
BENCHMARK(BM_ScrutinizeEightSavedSystems)->Unit(benchmark::kMillisecond);

}  // namespace
