// The AND editor's moves between its 20,000 rows and the tables: the store
// before every live recount, the checked commit of "OK", and a deletion.
#include <benchmark/benchmark.h>

#include <memory>

#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "core/program_state.h"
#include "core/shared_tables.h"

namespace {

struct FullGrid {
  std::unique_ptr<kvt::ProgramState> s = std::make_unique<kvt::ProgramState>();
  kvt::FilterColumnList rows;
  struct : kvt::FilterCommitView {} view;
  FullGrid() {
    kvt::LettereLivello(s->tables);
    for (int r = 1; r <= 20000; ++r) {
      std::array<kvt::Byte, 56> n{};
      for (int k = 0; k < 8; ++k) n[static_cast<std::size_t>(1 + (r * 7 + k * 13) % 55)] = 1;
      auto& t = rows.Row(r);
      t.numbers = kvt::FilterNumbersText(n);
      t.pointsAccepted = "012";
      t.pointsRecovery = "3";
      t.pointsLevels = "------A ----";
      t.consecutivesAccepted = "01";
    }
  }
};

void BM_StoreFilterColumns20000(benchmark::State& st) {
  FullGrid g;
  for (auto _ : st) benchmark::DoNotOptimize(kvt::StoreFilterColumns(*g.s, g.rows, g.view));
}
BENCHMARK(BM_StoreFilterColumns20000)->Unit(benchmark::kMillisecond);

void BM_CommitFilterColumns20000(benchmark::State& st) {
  FullGrid g;
  for (auto _ : st) benchmark::DoNotOptimize(kvt::CommitFilterColumns(*g.s, g.rows, g.view));
}
BENCHMARK(BM_CommitFilterColumns20000)->Unit(benchmark::kMillisecond);

void BM_DeleteFilterRows(benchmark::State& st) {
  FullGrid g;
  for (auto _ : st) {
    st.PauseTiming();
    kvt::FilterColumnList rows = g.rows;
    st.ResumeTiming();
    benchmark::DoNotOptimize(rows.DeleteRows(2, 19999));
  }
}
BENCHMARK(BM_DeleteFilterRows)->Unit(benchmark::kMillisecond);

}  // namespace
