/*
 * Times loading a saved personal reduced system, recounting its numbers and building the text of
 * its rows. The columns are generated and saved once before the loop, so each pass reads the same
 * file and no saving is timed.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/program_state.h"
#include "reduced/personal/personal_reduced_file.h"
#include "../tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// A personal reduced system of 10,000 columns, the editor's largest, read
// back and recounted as the editor does after opening it.
void BM_PersonalReducedLoadAndRecount10000(benchmark::State& state) {
  const kvt::testing::TempHome folder;
  kvt::ProgramState s;
  s.home = folder.path();
  fs::create_directories(s.home / "ridotti");
  std::vector<kvt::ColumnNumbers> columns(10000);
  unsigned x = 7;
  for (auto& c : columns) {
    // Unsigned arithmetic wraps, so the sequence is the same on each run. The first step gives
    // 3429651764, whose upper half 52332 modulo 45 is 42: base 43, column 43 45 47 49 52. The
    // largest base, 45, ends at 54, within the 55 numbers.
    x = x * 1103515245u + 12345u;
    const int base = static_cast<int>((x >> 16) % 45) + 1;
    c = {static_cast<std::uint8_t>(base), static_cast<std::uint8_t>(base + 2), static_cast<std::uint8_t>(base + 4),
         static_cast<std::uint8_t>(base + 6), static_cast<std::uint8_t>(base + 9)};
  }
  if (kvt::SavePersonalReduced(s, "grande", 55, 0, 4, columns) != kvt::WriteResult::Ok) {
    state.SkipWithError("cannot write the file");
    return;
  }
  for (auto _ : state) {
    const kvt::EditorLoad load = kvt::LoadPersonalReduced(s, "grande");
    benchmark::DoNotOptimize(kvt::RecountReducedNumbers(load.columns));
    std::size_t chars = 0;
    for (const auto& c : load.columns) chars += kvt::ReducedRowText(c).size();
    benchmark::DoNotOptimize(chars);
  }
}
BENCHMARK(BM_PersonalReducedLoadAndRecount10000)->Unit(benchmark::kMillisecond);

}  // namespace
