// A switch of quadro in the quadri editor with 1,000 filter columns on
// each side: the checked commit of the quadro shown, then the fill of the
// rows from the next one's tables; and the store without checks that runs
// before every live-recount pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "conditions/editors/quadri/quadro_tables.h"
#include "core/program_state.h"

namespace {

void FullQuadro(kvt::FiltersState& f, int q, std::mt19937& rng) {
  std::uniform_int_distribution<int> number(1, 55);
  f.QuadroColumnCount[q] = 1000;
  f.QuadroColumns[q].Redim(1, 1000, 1, 55);
  for (int fc = 1; fc <= 1000; ++fc) {
    for (int i = 0; i < 8; ++i) f.QuadroColumns[q](fc, number(rng)) = 1;
    f.QuadroPoints(q, fc, 1) = f.QuadroPoints(q, fc, 2) = 1;
  }
}

void BM_QuadroSwitch(benchmark::State& st) {
  auto s = std::make_unique<kvt::ProgramState>();
  std::mt19937 rng(2026);
  FullQuadro(s->filters, 1, rng);
  FullQuadro(s->filters, 2, rng);
  kvt::FilterColumnList rows(kvt::kQuadroFilterGrid);
  kvt::FilterCommitView view;
  int shown = 1;
  kvt::LoadQuadroIntoGrid(s->filters, shown, rows);
  for (auto _ : st) {
    if (!kvt::CommitQuadro(*s, shown, rows, view)) st.SkipWithError("commit refused");
    shown = 3 - shown;
    benchmark::DoNotOptimize(kvt::LoadQuadroIntoGrid(s->filters, shown, rows));
  }
}
BENCHMARK(BM_QuadroSwitch)->Unit(benchmark::kMillisecond);

void BM_QuadroStoreBeforeRecount(benchmark::State& st) {
  auto s = std::make_unique<kvt::ProgramState>();
  std::mt19937 rng(2026);
  FullQuadro(s->filters, 1, rng);
  kvt::FilterColumnList rows(kvt::kQuadroFilterGrid);
  const int n = kvt::LoadQuadroIntoGrid(s->filters, 1, rows);
  for (auto _ : st) {
    kvt::StoreGridInQuadro(s->filters, 1, rows, n);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_QuadroStoreBeforeRecount)->Unit(benchmark::kMillisecond);

}  // namespace
