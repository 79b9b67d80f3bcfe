// The set operations on saved systems, on large systems: each must stay
// linear in the columns read. "Somma Colonne" (read and write every line,
// nothing looked up) is the floor the others are measured against.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>


#include "every_column.h"
#include "system/columnar_header.h"
#include "system/columns_file.h"
#include "system/set_operations.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

struct SetOperationsFolder {
  kvt::testing::TempHome folder;
  std::filesystem::path home = folder.path();
  SetOperationsFolder() { std::filesystem::create_directories(home / "kvt"); }
};

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// `count` columns of the integral system of 55 numbers from its `from`-th.
void SaveSystem(const std::filesystem::path& home, const std::string& name, long long count, long long from) {
  std::string cna;
  cna.reserve(static_cast<std::size_t>(count) * 17);
  long long seen = 0, taken = 0;
  kvt::bench::ForEveryColumnOf55([&](const ColumnNumbers& c) {
    if (seen++ < from || taken >= count) return;
    ++taken;
    AppendColumnsFileLine(cna, c);
  });
  WriteBytes(home / "kvt" / (name + ".cna"), cna);
  WriteBytes(home / "kvt" / (name + ".sse"), ColumnarHeaderText(taken, ColumnarPrediction{}, {}, name));
}

double RunOnce(const std::filesystem::path& home, const std::string& op, Long& written) {
  SetOperationRequest r;
  r.SetOperation = op;
  r.FirstSystemName = "uno";
  r.SecondSystemName = "due";
  r.DestinationName = "terzo";
  r.SingleSystemOperation = IsSingleSystemOperation(op) ? 1 : 0;
  r.StoreCapacity = 3480000;
  r.PointsMax.fill(1000000000);
  r.PointsMax[5] = 0;  // a filter that leaves something out
  r.RangeFrom = 1;
  r.RangeTo = 2000000000;
  std::atomic<bool> stop{false};
  SetOperationCounters counters;
  SetOperationRun run(home, r);
  if (run.Open() != SetOperationOutcome::Completed) return -1;
  const SetOperationResult res = run.Run(stop, counters);
  written = res.ResultColumnCount;
  return res.outcome == SetOperationOutcome::Completed ? 1 : -1;
}

// Two systems; the second starts at the `from`-th integral column: halfway
// into the first for the equality operations, so that half of each is in
// the other, and far from it for the coverage and the comparison.
void BM_SetOperation(benchmark::State& st, const char* op, long long first, long long second, long long from) {
  SetOperationsFolder folder;
  SaveSystem(folder.home, "uno", first, 0);
  SaveSystem(folder.home, "due", second, from);
  Long written = 0;
  for (auto _ : st)
    if (RunOnce(folder.home, op, written) < 0) st.SkipWithError("run failed");
  st.counters["written"] = static_cast<double>(written);
  st.SetItemsProcessed(st.iterations() * (first + (IsSingleSystemOperation(op) ? 0 : second)));
}

BENCHMARK_CAPTURE(BM_SetOperation, SommaFloor, "Somma Colonne", 1000000, 1000000, 500000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SetOperation, OR, "OR", 1000000, 1000000, 500000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SetOperation, XOR, "XOR", 1000000, 1000000, 500000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SetOperation, EliminaUguali, "Elimina colonne uguali", 1000000, 1000000, 500000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SetOperation, Copertura2, "Copertura N.2", 20000, 200000, 1500000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SetOperation, ConfrontaColonne, "Confronta Colonne", 20000, 200000, 1500000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
