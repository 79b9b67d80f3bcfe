// Guarantee reduction of large systems: every column of n numbers passed
// through the reduction by difference, the orthogonal checks with the
// removal of superfluous columns, and the percentage reduction.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>


#include "conditions/engine/development_statistics.h"
#include "core/safe_file.h"
#include "development/difference_reduction.h"
#include "development/guarantee_checks.h"
#include "development/percentage_reduction.h"
#include "../tests/support/temp_home.h"

namespace kvt {
namespace {

// Each number starts above the one before it, so columns come out sorted, without duplicates and
// in ascending order: 142,506 for n = 30 and 658,008 for n = 40. Below 5 the result is empty.
std::vector<ColumnNumbers> Columns(int n) {
  std::vector<ColumnNumbers> out;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int c = b + 1; c <= n; ++c)
        for (int d = c + 1; d <= n; ++d)
          for (int e = d + 1; e <= n; ++e)
            out.push_back({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
                           static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)});
  return out;
}

// Filled on the first request for n, ahead of the timed loops. The array is static, so the
// returned reference stays valid; n must lie within 0 to 55.
const std::vector<ColumnNumbers>& CachedColumns(int n) {
  static std::vector<ColumnNumbers> cache[56];
  if (cache[n].empty()) cache[n] = Columns(n);
  return cache[n];
}

// Args: numbers, reduction factor.
void BM_ReductionByDifference(benchmark::State& state) {
  const auto& passed = CachedColumns(static_cast<int>(state.range(0)));
  const Long R = static_cast<Long>(state.range(1));
  ColumnsState c;
  c.StoreCapacity = static_cast<Long>(passed.size()) + 1;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  std::atomic<bool> stop{false};
  for (auto _ : state) {
    // Resetting the counts makes each pass start with no kept columns, while the allocated store
    // is reused.
    c.StoredColumnCount = 0;
    c.FinalColumnCount = 0;
    DifferenceReductionRun run;
    run.columns = &c;
    run.StopRequest = &stop;
    DifferenceReduction red;
    red.Begin(run, R);
    for (const ColumnNumbers& col : passed) {
      // The check against kept rows only starts once there is one; a nonzero row drops the column
      // before it reaches the block.
      if (c.FinalColumnCount >= 1 && red.CheckAgainstKeptRows(col).row != 0) continue;
      if (red.AddToBlock(col)) {
        red.MoreColumnsPending = 1;
        red.ReduceBlockByDifference();
      }
    }
    // Must follow the last column: the loop reduces only when AddToBlock returns true, so columns
    // added since then are still waiting in the block.
    red.FinishRun();
    benchmark::DoNotOptimize(c.FinalColumnCount);
  }
  state.counters["kept"] = c.FinalColumnCount;
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(passed.size()));
}
BENCHMARK(BM_ReductionByDifference)->Args({30, 2})->Args({30, 3})->Args({40, 2})->Args({40, 3})
    ->Unit(benchmark::kMillisecond);

// Args: numbers, orthogonal choice.
void BM_OrthogonalChecks(benchmark::State& state) {
  // Indexed by orthogonal choice: choice 1 has limit 3, choice 2 has 2 and choice 3 has 1. The
  // index and the surplus removal must get the same limit.
  static const Long limits[10] = {4, 3, 2, 1, 2, 1, 0, 1, 0, 0};
  const auto& passed = CachedColumns(static_cast<int>(state.range(0)));
  const Long choice = static_cast<Long>(state.range(1));
  const int size = GuaranteeSubsetSize(choice);
  ColumnsState c;
  c.StoreCapacity = static_cast<Long>(passed.size()) + 1;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  std::atomic<bool> stop{false};
  Long kept = 0;
  for (auto _ : state) {
    c.StoredColumnCount = 0;
    c.FinalColumnCount = 0;
    GuaranteeIndex index;
    // Built over zero rows, so each pass starts from an empty index that grows with the kept
    // columns.
    index.Build(c.ColumnsStore, 0, size, limits[choice]);
    for (const ColumnNumbers& col : passed) {
      if (index.Check(col) != 0) continue;
      ++c.FinalColumnCount;
      // The count is raised before it is used as the index, so the first column goes to row 1.
      // Store and index must take the same columns: one that skipped `Add` would be invisible to
      // later checks.
      c.ColumnsStore.Rows()[static_cast<std::size_t>(++c.StoredColumnCount)] = col;
      index.Add(col);
    }
    // Read before the removal, which works on the same state, so that "kept" and "after_removal"
    // show the counts on either side of it.
    kept = c.StoredColumnCount;
    // Set again in each pass because the removal receives a pointer to it, not a value.
    Long enumerated = static_cast<Long>(passed.size());
    SurplusRemovalRun run;
    run.OrthogonalChoice = choice;
    run.GuaranteeOverlapLimit = limits[choice];
    run.EnumeratedColumnCount = &enumerated;
    run.StopRequest = &stop;
    EliminaColonneInPiu(c, run);
    benchmark::DoNotOptimize(c.StoredColumnCount);
  }
  state.counters["kept"] = kept;
  state.counters["after_removal"] = c.StoredColumnCount;
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(passed.size()));
}
BENCHMARK(BM_OrthogonalChecks)->Args({30, 1})->Args({30, 2})->Args({30, 3})->Args({30, 4})->Args({30, 5})
    ->Unit(benchmark::kMillisecond);

// Args: numbers, percent, reduction factor and optionally how many of the
// columns of those numbers go in (spread over them all); half the columns
// in the store, half in the overflow file (items per second: columns that
// go in).
void BM_PercentageReduction(benchmark::State& state) {
  const auto& every = CachedColumns(static_cast<int>(state.range(0)));
  std::vector<ColumnNumbers> passed = every;
  if (state.range(3) > 0 && static_cast<std::size_t>(state.range(3)) < every.size()) {
    passed.clear();
    const std::size_t want = static_cast<std::size_t>(state.range(3));
    // Spreads the picks evenly over the whole list. For 320,000 out of 658,008, i = 1 takes index
    // 2 and the last takes 658005. As fewer are wanted than exist, the step exceeds one and no
    // column is taken twice.
    for (std::size_t i = 0; i < want; ++i) passed.push_back(every[i * every.size() / want]);
  }
  const kvt::testing::TempHome folder;
  const std::filesystem::path& home = folder.path();
  std::filesystem::create_directories(home / "kvt");
  // Rounds down, so with an odd number of columns the extra one goes to the overflow file.
  const Long capacity = static_cast<Long>(passed.size() / 2);
  std::string overflow;
  for (std::size_t i = static_cast<std::size_t>(capacity); i < passed.size(); ++i) AppendOverflowLine(overflow, passed[i]);
  PercentReductionSettings settings;
  settings.home = home;
  for (int n = 1; n <= state.range(0); ++n) settings.Prediction[n] = 1;
  settings.ReductionPercent = static_cast<Single>(state.range(1));
  settings.ReductionFactor = static_cast<Long>(state.range(2));
  ColumnsState c;
  DevelopmentStatistics stats;
  std::atomic<bool> stop{false};
  for (auto _ : state) {
    // Store, counts and overflow file are rebuilt with the clock stopped, so each pass reduces the
    // same input whatever the one before left behind.
    state.PauseTiming();
    if (WriteFileReplacing(home / "kvt" / "kvt.kvt", overflow) != WriteResult::Ok) state.SkipWithError("overflow not written");
    c.StoreCapacity = capacity;
    c.ColumnsStore.Allocate(capacity);
    // Store rows count from 1 and `passed` from 0, hence r - 1. The store ends with
    // passed[capacity - 1] and the overflow text begins at passed[capacity], so each column goes
    // in exactly once.
    for (Long r = 1; r <= capacity; ++r) c.ColumnsStore.Rows()[static_cast<std::size_t>(r)] = passed[static_cast<std::size_t>(r - 1)];
    c.StoredColumnCount = capacity;
    // Counts the columns of both halves, not just those in the store.
    c.PassedColumnCount = static_cast<Long>(passed.size());
    state.ResumeTiming();
    SwiluppoRid(settings, c, stats, stop);
  }
  state.counters["kept"] = c.FinalColumnCount;
  state.counters["represented"] = c.RepresentedColumnCount;
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(passed.size()));
}
BENCHMARK(BM_PercentageReduction)->Args({40, 50, 2, 0})->Args({40, 10, 2, 0})->Args({40, 50, 3, 0})
    ->Args({40, 50, 2, 320000})->Args({40, 50, 3, 320000})->Args({40, 50, 4, 320000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kvt
