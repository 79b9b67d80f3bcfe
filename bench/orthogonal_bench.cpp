// The orthogonal development of 55 numbers by greedy packing and
// completion (no table file in the program folder), for each choice 1..9,
// on one core. Each reports "x_floor": its median time over the median
// enumeration floor measured just before it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/program_state.h"
#include "core/shared_tables.h"
#include "enumeration_floor.h"
#include "reduced/orthogonal_development.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

class Orthogonal : public DevelopmentEngines {
 public:
  explicit Orthogonal(const std::filesystem::path& home) : engine(home, nullptr) {}
  void DevelopOrthogonal(EngineRun& run) override { engine.DevelopOrthogonal(run); }
  OrthogonalEngine engine;
};

void BM_OrthogonalGreedy55(benchmark::State& st) {
  const kvt::testing::TempHome folder;
  const std::filesystem::path& home = folder.path();
  auto s = std::make_unique<ProgramState>();
  s->home = home;
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  for (int n = 1; n <= 55; ++n) s->system.Prediction[n] = 1;
  s->system.OrthogonalChoice = st.range(0);
  s->columns.StoreCapacity = kFullStoreCapacity;
  Orthogonal engines(home);

  const double floor = bench::FloorMilliseconds();
  std::vector<double> times;
  for (auto _ : st) {
    const auto start = bench::Clock::now();
    RedevelopSystem(*s, engines);
    times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    benchmark::DoNotOptimize(s->columns.StoredColumnCount);
  }
  st.counters["columns"] = s->columns.StoredColumnCount;
  st.counters["floor_ms"] = floor;
  st.counters["median_ms"] = bench::Median(times);
  st.counters["x_floor"] = floor > 0 ? bench::Median(times) / floor : 0.0;
}
BENCHMARK(BM_OrthogonalGreedy55)->DenseRange(1, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
