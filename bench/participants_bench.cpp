// The participants database of a busy shop: saving and reading back 10,000
// participants, and the card of a system with all of them.
#include <benchmark/benchmark.h>


#include <filesystem>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "printing/participants.h"
#include "../tests/support/temp_home.h"

namespace {

// Names count down while the ids count up: with 10,000 rows, id 1 is "Cliente 9999" and id 10000
// is "Cliente 0". Every seventh row has a note holding a comma and double quotes, so the saved
// text includes fields with such characters.
std::vector<kvt::ParticipantRow> Shop(int count) {
  std::vector<kvt::ParticipantRow> rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back({std::to_string(i), "Cliente " + std::to_string(count - i), "06 " + std::to_string(100000 + i),
                    "Via Roma, " + std::to_string(i % 300), i % 7 ? "" : "paga a fine mese, \"sempre\""});
  return rows;
}

// `folder` must stay declared before `path`, whose initializer reads it; the constructor body runs
// after both are set.
struct Home {
  Home() {
    std::filesystem::create_directories(path / "zemo");
    std::filesystem::create_directories(path / "kvt");
    state.home = path;
  }
  kvt::testing::TempHome folder;
  std::filesystem::path path = folder.path();
  kvt::ProgramState state;
};

void BM_SaveAndReadParticipants(benchmark::State& state) {
  Home home;
  const auto rows = Shop(10000);
  for (auto _ : state) {
    // Each pass reads back the file it has just written, so one item is a participant both saved
    // and read.
    benchmark::DoNotOptimize(kvt::WriteParticipants(home.state, rows));
    benchmark::DoNotOptimize(kvt::ReadParticipants(home.state).size());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SaveAndReadParticipants)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadCard(benchmark::State& state) {
  Home home;
  const auto rows = Shop(10000);
  // Looked up once, ahead of the loop, so the lookup is not timed.
  const auto card = *kvt::CardOfEntry("sistema.sse");
  for (auto _ : state) {
    benchmark::DoNotOptimize(kvt::SaveCard(home.state, card, rows));
    benchmark::DoNotOptimize(kvt::LoadCard(home.state, card).size());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SaveAndLoadCard)->Unit(benchmark::kMillisecond);

}  // namespace
