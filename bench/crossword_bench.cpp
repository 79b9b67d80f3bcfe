// The count that follows every edit of a crossword: the line systems of a
// full 25 x 25 grid with every family walked, then the column counts of the
// Globale, Normale and Avanzata modes.
#include <benchmark/benchmark.h>

#include "core/state/crossword_state.h"
#include "crossword/line_systems.h"

namespace {

using namespace kvt;

void BM_CrosswordCount25(benchmark::State& st) {
  CrosswordState cw;
  cw.CrosswordRows = 25;
  cw.CrosswordColumns = 25;
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordSecondaryDiagonals = 1;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 25; ++c)
      cw.CrosswordGrid(r, c) = static_cast<std::int16_t>((r + 4 * c) % 7 == 6 ? 200 : 1 + (r * 25 + c) % 55);
  LineSystemColumnTable table;
  FillLineSystemColumns(table);
  CrosswordSystemCountTable counts;
  LineLengthCountTable lengths;
  for (auto _ : st) {
    CountLineSystems(cw, counts, lengths);
    const auto normal = CountFamilyColumns(counts, table, {0, 1, 2, 3, 4, 5}, 2);
    const auto advanced = CountAdvancedColumns(lengths, table, cw.CrosswordAdvancedTable);
    benchmark::DoNotOptimize(normal.total + advanced.total);
  }
}
BENCHMARK(BM_CrosswordCount25)->Unit(benchmark::kMicrosecond);

}  // namespace
