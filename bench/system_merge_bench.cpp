// The merge of two systems ("Garanzia 5" and the reduction with a
// guarantee) and the text export and import of columns.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>


#include "core/program_state.h"
#include "system/columnar_header.h"
#include "system/columns_file.h"
#include "system/columns_text.h"
#include "system/system_merge.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

// The unnamed namespace keeps this type apart from the one of the same name in the system
// benchmarks.
struct BenchFolder {
  kvt::testing::TempHome folder;
  std::filesystem::path home = folder.path();
  BenchFolder() { std::filesystem::create_directories(home / "kvt"); }
};

// `count` columns of the integral system of 55 numbers, from its `from`-th.
template <class Visit>
void IntegralColumns(long long count, long long from, Visit&& visit) {
  // `seen` counts the columns passed over or visited, `taken` those handed to `visit`. The loops
  // give ascending numbers in lexicographic order, so `from` is zero-based: with from 10,000 and
  // count 20,000 the visits run from the 10,001st column to the 30,000th.
  long long seen = 0, taken = 0;
  for (int a = 1; a <= 51; ++a)
    for (int b = a + 1; b <= 52; ++b)
      for (int c = b + 1; c <= 53; ++c)
        for (int d = c + 1; d <= 54; ++d)
          for (int e = d + 1; e <= 55; ++e) {
            if (seen++ < from) continue;
            // Returns out of all five loops at the first column past the last one wanted. If the
            // columns run out before that, fewer than `count` are visited.
            if (taken++ >= count) return;
            visit(ColumnNumbers{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                                static_cast<std::uint8_t>(e)});
          }
}

// Writes the columns file and its header. The header states the `count` asked for, not the number
// visited, so `from` + `count` must not exceed 3,478,761 or the two files would disagree. The 17
// bytes reserved per line only save reallocations; the string still grows if lines are longer.
void SaveSystem(const std::filesystem::path& home, const std::string& name, long long count, long long from) {
  std::string cna;
  cna.reserve(static_cast<std::size_t>(count) * 17);
  IntegralColumns(count, from, [&](const ColumnNumbers& c) { AppendColumnsFileLine(cna, c); });
  FILE* f = std::fopen((home / "kvt" / (name + ".cna")).c_str(), "wb");
  std::fwrite(cna.data(), 1, cna.size(), f);
  std::fclose(f);
  ColumnarPrediction p{};
  const std::string sse = ColumnarHeaderText(count, p, {}, name);
  f = std::fopen((home / "kvt" / (name + ".sse")).c_str(), "wb");
  std::fwrite(sse.data(), 1, sse.size(), f);
  std::fclose(f);
}

// First system of 20,000 columns; the second of range(0) columns starting
// halfway into the first, so that half of the first's are repeated.
void BM_MergeWithoutEqualColumns(benchmark::State& st) {
  BenchFolder folder;
  const long long second = st.range(0);
  SaveSystem(folder.home, "uno", 20000, 0);
  SaveSystem(folder.home, "due", second, 10000);
  MergeRequest r{"uno", "due", "unito", 1, 1};
  // Nothing here ever sets this flag, so no merge is asked to end early.
  std::atomic<bool> stop{false};
  MergeCounters counters;
  for (auto _ : st) {
    if (MergeSystems(folder.home, r, stop, counters).outcome != MergeOutcome::MergeCompleted)
      st.SkipWithError("merge failed");
  }
  // The rate is in columns of input, both systems together, not in columns written.
  st.SetItemsProcessed(st.iterations() * (20000 + second));
}
BENCHMARK(BM_MergeWithoutEqualColumns)->Arg(20000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeReducedGuarantee3(benchmark::State& st) {
  BenchFolder folder;
  SaveSystem(folder.home, "uno", 20000, 0);
  // Starts a million columns in, well past the 20,000 of the first system, so the two have no
  // column in common.
  SaveSystem(folder.home, "due", 200000, 1000000);
  MergeRequest r{"uno", "due", "ridotto", 1, 3};
  std::atomic<bool> stop{false};
  MergeCounters counters;
  Long written = 0;
  for (auto _ : st) {
    const SystemMergeResult res = MergeSystems(folder.home, r, stop, counters);
    if (res.outcome != MergeOutcome::MergeCompleted) st.SkipWithError("merge failed");
    written = res.ColumnsWritten;
  }
  st.counters["written"] = static_cast<double>(written);
  st.SetItemsProcessed(st.iterations() * 220000);
}
BENCHMARK(BM_MergeReducedGuarantee3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColumnsTextExportImport(benchmark::State& st) {
  BenchFolder folder;
  ProgramState s;
  s.home = folder.home;
  s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
  const long long n = 1000000;
  Long row = 0;
  // Rows are filled from index 1, leaving index 0 unused, as with SetColumn elsewhere. The store's
  // capacity must be at least a million.
  IntegralColumns(n, 0, [&](const ColumnNumbers& c) { s.columns.ColumnsStore.Rows()[static_cast<std::size_t>(++row)] = c; });
  s.columns.StoredColumnCount = row;
  const auto path = folder.home / "colonne.txt";
  for (auto _ : st) {
    if (!ExportColumnsText(s, path)) st.SkipWithError("export failed");
    // Reads back into the store that was just exported, so the import has to reproduce the same
    // rows for the next pass to export the same text.
    const TextImportRead read = ReadTextColumns(path, s.columns.ColumnsStore, 0, s.columns.StoreCapacity);
    if (read.status != TextImportStatus::Ok || read.columns != n) st.SkipWithError("import failed");
  }
  // Doubled because each column is handled twice in a pass, once written and once read.
  st.SetItemsProcessed(st.iterations() * n * 2);
}
BENCHMARK(BM_ColumnsTextExportImport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
