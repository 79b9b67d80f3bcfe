// Exhaustive guarantee checks of catalogue-sized tables.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reduced/catalogue/dispatch.h"
#include "reduced/catalogue/guarantee_check.h"
#include "reduced/catalogue/table_file_check.h"

namespace {

std::vector<std::uint64_t> Masks(const std::vector<std::string>& rows) {
  std::vector<std::uint64_t> out;
  for (const auto& r : rows) {
    std::uint64_t m = 0;
    for (int p : kvt::ParseTableRow(r)) m |= std::uint64_t{1} << p;
    out.push_back(m);
  }
  return out;
}

// 2 if 5 over 55 positions: four groups, every pair of a group in a row of
// two (the largest draw space of the catalogue, 3,478,761 draws).
std::vector<std::uint64_t> PairTable55() {
  std::vector<std::uint64_t> masks;
  for (int g = 0; g < 4; ++g) {
    int lo = 1 + g * 14, hi = std::min(55, lo + 13);
    for (int a = lo; a <= hi; ++a)
      for (int b = a + 1; b <= hi; ++b) masks.push_back((std::uint64_t{1} << a) | (std::uint64_t{1} << b));
  }
  return masks;
}

void BM_TwoIfFiveOver55(benchmark::State& state) {
  auto masks = PairTable55();
  for (auto _ : state) benchmark::DoNotOptimize(kvt::CheckGuarantee(masks, 55, 2, 5));
}
BENCHMARK(BM_TwoIfFiveOver55)->Unit(benchmark::kMillisecond);

void BM_ThreeIfFiveOver40(benchmark::State& state) {
  auto masks = Masks(kvt::TableRowsOfKey(kvt::Dispatcher::R5, "R5N40F0G35V01"));
  for (auto _ : state) benchmark::DoNotOptimize(kvt::CheckGuarantee(masks, 40, 3, 5));
}
BENCHMARK(BM_ThreeIfFiveOver40)->Unit(benchmark::kMillisecond);

void BM_MinimumWinsVariant18(benchmark::State& state) {
  auto masks = Masks(kvt::TableRowsOfKey(kvt::Dispatcher::R5, "R5N18F0G35V02"));
  for (auto _ : state) benchmark::DoNotOptimize(kvt::MinimumWins(masks, 18, 3, 5));
}
BENCHMARK(BM_MinimumWinsVariant18)->Unit(benchmark::kMillisecond);

// The least number of winning rows over all draws of 5 of 55.
void BM_MinimumWinsOver55(benchmark::State& state) {
  auto masks = PairTable55();
  for (auto _ : state) benchmark::DoNotOptimize(kvt::MinimumWins(masks, 55, 2, 5));
}
BENCHMARK(BM_MinimumWinsOver55)->Unit(benchmark::kMillisecond);

}  // namespace

// The whole check of the largest table files that the build makes in
// data/ridotti (format, repeated rows, guarantee): 4 if 4 and 4 if 5 over 55
// positions.
namespace {

std::string TableFileBytes(const std::string& name) {
  std::ifstream in(std::filesystem::path(KVT_DEFAULTS_DIR) / "ridotti" / (name + ".cna"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void BM_TableFileCheck(benchmark::State& state, const char* name) {
  const std::string bytes = TableFileBytes(name);
  if (bytes.empty()) {
    state.SkipWithError("no table file: build the ridotti_tables target");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(kvt::TableFileProblem(name, bytes));
  state.counters["rows"] = static_cast<double>(std::count(bytes.begin(), bytes.end(), '\n'));
}
BENCHMARK_CAPTURE(BM_TableFileCheck, O5N55F0G44V01, "O5N55F0G44V01")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableFileCheck, R5N55F0G45V01, "R5N55F0G45V01")->Unit(benchmark::kMillisecond);

}  // namespace
