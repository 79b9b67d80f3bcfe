// The quadri test over every column of 55 numbers (3,478,761 columns) with
// twenty quadri of 1,000 filter columns each, all OR quadri so that no column
// leaves early; and the same test filter column by filter column on a sample,
// for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "conditions/engine/quadri_test.h"
#include "core/state/filters_state.h"
#include "every_column.h"

namespace {

using kvt::ColumnNumbers;
using kvt::bench::ForEveryColumnOf55;

// The fixed seed gives each benchmark here the same tables, so their rates compare like with like.
std::unique_ptr<kvt::FiltersState> TwentyFullQuadri() {
  auto f = std::make_unique<kvt::FiltersState>();
  std::mt19937 rng(2026);
  std::uniform_int_distribution<int> number(1, 55), coin(0, 1);
  for (int q = 1; q <= 20; ++q) {
    f->QuadroActive[q] = 1;
    f->QuadroLogic[q] = 0;
    f->QuadroColumnCount[q] = 1000;
    f->QuadroColumns[q].Redim(1, 1000, 1, 55);
    for (int fc = 1; fc <= 1000; ++fc) {
      // The six picks may repeat a number, so a filter column marks from one to six different
      // numbers.
      for (int i = 0; i < 6; ++i) f->QuadroColumns[q](fc, number(rng)) = 1;
      // A coin decides for each hit count from 0 to 5 whether it is accepted, so about 500 of the
      // 1,000 filter columns accept a given column, the middle of the 400 to 600 range set below.
      for (int h = 0; h <= 5; ++h) f->QuadroPoints(q, fc, h) = static_cast<kvt::Byte>(coin(rng));
    }
    f->QuadroAcceptedMin[q] = 400;
    f->QuadroAcceptedMax[q] = 600;
    f->QuadroHitsMax[q] = kvt::kQuadroNoLimit;
  }
  f->QuadriOrToGuess.Fill(1);
  return f;
}


void BM_TestQuadriEveryColumnOf55(benchmark::State& state) {
  const auto f = TwentyFullQuadri();
  kvt::Long orCount = 0;
  kvt::ActiveQuadriList list;
  kvt::CountActiveQuadri(*f, orCount, list);
  // Needs the list and the OR count filled by CountActiveQuadri, and is built before the loop so
  // that its cost stays out of the column rate.
  const kvt::QuadriTester tester(*f, list, orCount);
  std::atomic<bool> stop{false};
  std::int64_t columns = 0;
  for (auto _ : state) {
    std::int64_t passed = 0;
    ForEveryColumnOf55([&](const ColumnNumbers& c) {
      passed += kvt::TestQuadri(tester, c, stop) != kvt::kQuadriRejected;
      ++columns;
    });
    benchmark::DoNotOptimize(passed);
  }
  state.counters["columns/s"] = benchmark::Counter(static_cast<double>(columns), benchmark::Counter::kIsRate);
}
// One iteration is enough, as it already tests all 3,478,761 columns.
BENCHMARK(BM_TestQuadriEveryColumnOf55)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_QuadriTesterBuild(benchmark::State& state) {
  const auto f = TwentyFullQuadri();
  kvt::Long orCount = 0;
  kvt::ActiveQuadriList list;
  kvt::CountActiveQuadri(*f, orCount, list);
  for (auto _ : state) {
    kvt::QuadriTester tester(*f, list, orCount);
    benchmark::DoNotOptimize(tester);
  }
}
BENCHMARK(BM_QuadriTesterBuild)->Unit(benchmark::kMillisecond);

// Filter column by filter column, five look-ups each, on every 400th column.
void BM_QuadriByFilterColumnSample(benchmark::State& state) {
  const auto f = TwentyFullQuadri();
  std::int64_t columns = 0;
  for (auto _ : state) {
    std::int64_t passed = 0, index = 0;
    ForEveryColumnOf55([&](const ColumnNumbers& c) {
      // Tests indexes 0, 400, 800 and so on, 8,697 columns in all. Skipped ones are not added to
      // `columns`, though walking past them is still timed.
      if (index++ % 400 != 0) return;
      ++columns;
      kvt::Long result = 0;
      for (int q = 1; q <= 20; ++q) {
        kvt::Long accepted = 0, total = 0;
        for (int fc = 1; fc <= 1000; ++fc) {
          int hits = 0;
          // A column has five numbers, so `hits` stays within 0 to 5, the range of the points
          // table. Column 1 2 3 4 5 against a filter column marking 2, 5 and 30 scores 2 and is
          // accepted if the points entry for 2 is 1.
          for (std::uint8_t n : c) hits += f->QuadroColumns[q](fc, n) == 1;
          total += hits;
          accepted += f->QuadroPoints(q, fc, hits) == 1;
        }
        // Adds one for each quadro whose accepted count and total hits both lie within their
        // inclusive limits, so `passed` sums quadri here, not columns.
        result += f->QuadroAcceptedMin[q] <= accepted && accepted <= f->QuadroAcceptedMax[q] &&
                  f->QuadroHitsMin[q] <= total && total <= f->QuadroHitsMax[q];
      }
      passed += result;
    });
    benchmark::DoNotOptimize(passed);
  }
  state.counters["columns/s"] = benchmark::Counter(static_cast<double>(columns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QuadriByFilterColumnSample)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
