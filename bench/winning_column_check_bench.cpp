// The winning-column check runs after every scrutiny and every archive
// step: every condition family in play, without the groups (argument 0),
// with 20,000 filter columns, equal-points limits and an AND quadro of 1,000
// filter columns (1), or the same without the quadro (2); the differences
// are what the groups add to a check.
#include <benchmark/benchmark.h>

#include "analysis/winning_column_check.h"
#include "bench_conditions.h"
#include "core/program_state.h"
#include "core/shared_tables.h"

namespace {

using namespace kvt;

void EveryFamily(ProgramState& s) {
  auto& k = s.conditions;
  auto on = [&k](int id) { k.ConditionActive[id] = 1; };
  for (int id = 1; id <= 64; ++id) {
    on(id);
    for (int v = 0; v <= 5; ++v) k.ConditionCellState(id, v) = v == 5 ? 0 : 1;
  }
  for (int p = 1; p <= 11; ++p) {
    k.SequelaPatterns(p, 0) = 2;
    k.SequelaPatterns(p, 1) = static_cast<Byte>(p % 2);
    k.SequelaPatterns(p, 2) = 2;
    for (int place = 1; place <= 5; ++place) k.ParityPatterns(p, place) = static_cast<Byte>((p + place) % 2);
  }
  on(78);
  for (int row = 0; row <= 5; ++row) k.NumberStatRanges(row, 2) = Currency::FromUnits(1000);
  on(79);
  for (int v = 0; v <= 10; ++v) k.TensUnitsDiffSumState[v] = 1;
  for (int id = 88; id <= 97; ++id) {
    on(id);
    for (int v = 0; v <= 9; ++v) k.DigitPositionState(id - 88, v) = 1;
  }
  for (int d = 0; d <= 7; ++d) {
    on(100 + d);
    for (int v = 0; v <= 10; ++v) k.RemainderTable(d, v) = 1;
  }
  on(110);
  for (int v = 0; v <= 10; ++v) k.DigitCountState[v] = 1;
  for (int row = 1; row <= 4; ++row) {
    on(110 + row);
    on(114 + row);
    for (int v = 0; v <= 265; ++v) k.SumTable(row, v) = 1;
    for (int v = 0; v <= 55; ++v) k.GapTable(row, v) = 1;
  }
  for (int box = 1; box <= 5; ++box) {
    on(118 + box);
    for (int n = 0; n <= 55; ++n) k.BoxTable(box, n) = 1;
  }
  for (int row = 1; row <= 3; ++row) {
    on(124 + row);
    on(127 + row);
    for (int v = 0; v <= 55; ++v) k.CentreTable(row, v) = 1;
    for (int v = 0; v <= 59; ++v) k.TensUnitsSumState(row - 1, v) = 1;
  }
  for (int d = 0; d <= 9; ++d) {
    on(131 + d);
    for (int v = 0; v <= 7; ++v) k.DigitPresenceState(d, v) = 1;
  }
  on(141);
  for (int v = 0; v <= 210; ++v) k.AmbataDelaySumState[v] = 1;
  on(142);
  for (int row = 0; row <= 10; ++row) k.PairDelayRanges(row, 2) = 5000;
  on(143);
  k.PicchettoSumCount = 55;
  for (int e = 1; e <= 55; ++e) {
    k.PicchettoSumMode[e] = static_cast<Byte>(e % 11);
    for (int n = 1; n <= 55; n += 1 + e % 3) k.PicchettoSumNumbers(e, n) = 1;
    k.PicchettoSumRanges(e, 1, 2) = 100000;
  }
  for (int p = 1; p <= 10; ++p) {
    on(144 + p);
    for (int v = 0; v <= 55; ++v) k.PairDistanceTable(p, v) = 1;
  }
  s.rules.LinkInUse[1] = 1;
  s.rules.LinkMembers(1, 7) = 7;
  s.rules.LinkOfCondition[7] = 1;
  s.rules.PointQuadroInUse[1] = 1;
  s.rules.PointQuadroMembers(1, 3) = 3;
  s.rules.PointConditionUsed[3] = 1;
}

void BM_WinningColumnCheck(benchmark::State& st) {
  auto s = std::make_unique<ProgramState>();
  FillStartupTables(s->tables);
  FillStartupSystemTables(*s);
  for (int n = 1; n <= 55; ++n) s->system.Prediction[n] = 1;
  EveryFamily(*s);
  bench::FilterColumns(*s, 20000);
  if (st.range(0) == 0) {
    s->conditions.ConditionActive[0] = 0;
  } else {
    s->filters.EqualPointsMax[5] = 0;
    FiltersState& f = s->filters;
    f.QuadroActive[1] = st.range(0) == 2 ? 0 : 1;
    f.QuadroLogic[1] = 1;
    f.QuadroColumnCount[1] = 1000;
    f.QuadroColumns[1].Redim(1, 1000, 1, 55);
    for (int c = 1; c <= 1000; ++c) {
      for (int i = 0; i < 5; ++i) f.QuadroColumns[1](c, 1 + (c * 7 + i * 11) % 55) = 1;
      for (int h = 0; h <= 2; ++h) f.QuadroPoints(1, c, h) = 1;
    }
  }
  for (int n : {3, 12, 25, 40, 55}) s->system.WinningMarks[n] = 1;
  std::size_t rows = 0;
  for (auto _ : st) {
    const WinningColumnCheck c = CheckWinningColumnConditions(*s, s->system.WinningMarks);
    rows = c.rows.size();
    benchmark::DoNotOptimize(rows);
  }
  st.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_WinningColumnCheck)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
