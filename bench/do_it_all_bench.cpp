// The do-it-all assistant's computation: the 38 condition groups over the
// last 7,000 draws of the working archive and their value profiles, from the
// archive file (argument 1) or from draws already in memory (0), with every
// group on or with the six parity groups only (few, large profiles).
#include <benchmark/benchmark.h>

#include "conditions/assistants/do_it_all_groups.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "random_archive.h"
#include "../tests/support/temp_home.h"

namespace {

using namespace kvt;

GroupFlags Groups(bool all) {
  GroupFlags f{};
  if (!all) {
    f.fill(1);
    for (int g : {1, 2, 3, 4, 15, 16}) f[static_cast<std::size_t>(g)] = 0;
  }
  return f;
}

void BM_DoItAllProfiles(benchmark::State& state) {
  const bool fromFile = state.range(0) == 1;
  const bool all = state.range(1) == 1;
  const kvt::testing::TempHome folder;
  const std::filesystem::path& tmp = folder.path();
  std::filesystem::create_directories(tmp / "zemo");
  ProgramState s;
  s.home = tmp;
  FillStartupTables(s.tables);
  bench::WriteRandomArchive(tmp / "zemo/archivio2.cna", 7500, 48);
  s.archive.ArchiveDrawCount = 7500;
  const ConditionInputs inputs = FillConditionInputs(s);
  const GroupFlags flags = Groups(all);
  const std::vector<ColumnNumbers> draws = ReadGroupArchiveDraws(s).draws;
  std::size_t profiles = 0;
  for (auto _ : state) {
    if (fromFile) {
      const GroupComputation r = ReadArchiveGroupValues(s, inputs, flags);
      profiles = r.table ? r.table->profiles.size() : 0;
    } else {
      profiles = ComputeGroupProfiles(draws, inputs, flags)->profiles.size();
    }
    benchmark::DoNotOptimize(profiles);
  }
  state.counters["profiles"] = static_cast<double>(profiles);
  state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_DoItAllProfiles)
    ->ArgNames({"file", "all"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
