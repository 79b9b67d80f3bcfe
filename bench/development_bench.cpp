// Integral developments of 20, 30, 40 and 55 numbers: with few conditions
// in play (a sum range and a box) and with many (sums, distances, centres,
// digits, parity counts, remainders, a link, a level and a points quadro).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/program_state.h"
#include "core/shared_tables.h"
#include "development/engine/development_run.h"

namespace {

using namespace kvt;

void FewConditions(ProgramState& s) {
  auto& k = s.conditions;
  k.ConditionActive[111] = 1;
  for (int v = 40; v <= 180; ++v) k.SumTable(1, v) = 1;
  k.ConditionActive[119] = 1;
  for (int n = 1; n <= 30; ++n) k.BoxTable(1, n) = 1;
}

void ManyConditions(ProgramState& s) {
  FewConditions(s);
  auto& k = s.conditions;
  auto& r = s.rules;
  for (int row = 2; row <= 3; ++row) {
    k.ConditionActive[110 + row] = 1;
    for (int v = 0; v <= 265; ++v) k.SumTable(row, v) = v % 7 == 0 ? 0 : 1;
  }
  for (int row = 1; row <= 4; ++row) {
    k.ConditionActive[114 + row] = 1;
    for (int v = 0; v <= 55; ++v) k.GapTable(row, v) = v > 40 ? 0 : 1;
  }
  for (int row = 1; row <= 3; ++row) {
    k.ConditionActive[124 + row] = 1;
    for (int v = 0; v <= 55; ++v) k.CentreTable(row, v) = v == 50 ? 2 : 1;
  }
  k.ConditionActive[110] = 1;
  for (int v = 0; v <= 10; ++v) k.DigitCountState[v] = v >= 3 ? 1 : 0;
  for (int id : {1, 3, 5, 7, 12, 15, 19}) {
    k.ConditionActive[id] = 1;
    for (int v = 0; v <= 5; ++v) k.ConditionCellState(id, v) = v == 5 ? 0 : 1;
  }
  k.ConditionCellState(1, 4) = 2;
  k.ConditionCellLevel(1, 4) = 1;
  r.LevelMax[1] = 1;
  for (int d = 0; d <= 2; ++d) {
    k.ConditionActive[100 + d] = 1;
    for (int v = 0; v <= 10; ++v) k.RemainderTable(d, v) = 1;
  }
  r.LinkInUse[1] = 1;
  r.LinkMembers(1, 7) = 7;
  r.LinkOfCondition[7] = 1;
  r.LinkErrorRange(1, 1) = 1;
  r.PointQuadroInUse[1] = 1;
  r.PointQuadroMembers(1, 1) = 1;
  r.PointQuadroMembers(1, 3) = 3;
  r.PointConditionUsed[1] = r.PointConditionUsed[3] = 1;
  r.PointQuadroRange(0, 1) = 5;
  r.PointQuadroRange(1, 1) = 5;
}

void Develop(benchmark::State& st, int numbers, bool many) {
  const auto home = std::filesystem::temp_directory_path() / "kvt_development_bench";
  std::filesystem::create_directories(home / "kvt");
  auto s = std::make_unique<ProgramState>();
  s->home = home;
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  s->columns.StoreCapacity = kFullStoreCapacity;
  for (int n = 1; n <= numbers; ++n) s->system.Prediction[n] = 1;
  if (many) ManyConditions(*s); else FewConditions(*s);
  DevelopmentEngine engine(home, nullptr);
  for (auto _ : st) {
    RedevelopSystem(*s, engine);
    benchmark::DoNotOptimize(s->columns.StoredColumnCount);
  }
  st.counters["kept"] = static_cast<double>(s->columns.PassedColumnCount);
  st.counters["columns/s"] = benchmark::Counter(static_cast<double>(Binomial(numbers, 5)),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DevelopFew(benchmark::State& st) { Develop(st, static_cast<int>(st.range(0)), false); }
void BM_DevelopMany(benchmark::State& st) { Develop(st, static_cast<int>(st.range(0)), true); }
BENCHMARK(BM_DevelopFew)->Arg(20)->Arg(30)->Arg(40)->Arg(55)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevelopMany)->Arg(20)->Arg(30)->Arg(40)->Arg(55)->Unit(benchmark::kMillisecond);

}  // namespace
