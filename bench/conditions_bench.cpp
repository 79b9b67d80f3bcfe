// The condition values of every column of 55 numbers (3,478,761 columns):
// the evaluator alone, and with the statistics of the system in development.
#include <benchmark/benchmark.h>

#include <memory>

#include "conditions/engine/column_values.h"
#include "conditions/engine/development_statistics.h"
#include "every_column.h"

namespace {

using kvt::ColumnNumbers;
using kvt::bench::ForEveryColumnOf55;

kvt::ConditionInputs BenchInputs() {
  kvt::ConditionInputs in;
  for (int n = 1; n <= 55; ++n) {
    in.PredictionPositions[n] = n + 4;
    in.CurrentDelays[n] = (n * 7) % 40;
    in.RecomputedDelays[n] = (n * 11) % 50;
    in.NumberDrawnCount[n] = n * 3;
    in.NumberFrequency[n] = kvt::Currency{n * 1234};
  }
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) in.PairDelays[100 * a + b] = (a * 31 + b * 17) % 5001;
  for (int n : {3, 17, 29, 41, 52}) in.RecentDrawNumbers[n] = n;
  for (int i = 1; i <= 11; ++i) {
    for (int k = 1; k <= 5; ++k) in.ParityPatterns(i, k) = static_cast<std::uint8_t>((i + k) % 3);
    in.SequelaPatterns(i, 0) = static_cast<std::uint8_t>(1 + i % 5);
    for (int k = 1; k <= 5; ++k) in.SequelaPatterns(i, k) = static_cast<std::uint8_t>((i * k) % 3);
  }
  return in;
}


constexpr std::int64_t kColumnsOf55 = 3478761;

void BM_EvaluateEveryColumnOf55(benchmark::State& state) {
  const kvt::ColumnEvaluator evaluator{BenchInputs()};
  kvt::ColumnValues values;
  for (auto _ : state) {
    std::int64_t check = 0;
    ForEveryColumnOf55([&](const ColumnNumbers& c) {
      evaluator.Evaluate(c, values);
      check += values.value[111] + values.value[34] + values.value[142];
    });
    benchmark::DoNotOptimize(check);
  }
  state.SetItemsProcessed(state.iterations() * kColumnsOf55);
}
BENCHMARK(BM_EvaluateEveryColumnOf55)->Unit(benchmark::kMillisecond);

void BM_EvaluateAndCountEveryColumnOf55(benchmark::State& state) {
  const kvt::ColumnEvaluator evaluator{BenchInputs()};
  auto stats = std::make_unique<kvt::DevelopmentStatistics>();
  kvt::ColumnValues values;
  for (auto _ : state) {
    kvt::EraseDevelopmentStatistics(*stats);
    ForEveryColumnOf55([&](const ColumnNumbers& c) {
      evaluator.Evaluate(c, values);
      kvt::AccumulateColumnStatistics(*stats, values, c, 11, 11);
    });
    benchmark::DoNotOptimize(stats->SumDistribution(0, 140));
  }
  state.SetItemsProcessed(state.iterations() * kColumnsOf55);
}
BENCHMARK(BM_EvaluateAndCountEveryColumnOf55)->Unit(benchmark::kMillisecond);

void BM_BuildEvaluator(benchmark::State& state) {
  const kvt::ConditionInputs in = BenchInputs();
  for (auto _ : state) {
    auto evaluator = std::make_unique<kvt::ColumnEvaluator>(in);
    benchmark::DoNotOptimize(evaluator.get());
  }
}
BENCHMARK(BM_BuildEvaluator)->Unit(benchmark::kMicrosecond);

}  // namespace
