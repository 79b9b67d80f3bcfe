/*
 * Times writing and reading back 10,000 small integers (0 to 55) as text items. The write
 * benchmark starts an empty writer on each pass; the read benchmark fills one writer before timing
 * and gives each pass a new reader over its bytes.
 */
#include <benchmark/benchmark.h>

#include "core/text_file.h"

namespace {

void BM_WriteNumberItems(benchmark::State& state) {
  for (auto _ : state) {
    kvt::TextWriter w;
    for (int i = 0; i < 10000; ++i) w.Number(i % 56);
    benchmark::DoNotOptimize(w.Bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WriteNumberItems);

void BM_ReadNumberItems(benchmark::State& state) {
  kvt::TextWriter w;
  for (int i = 0; i < 10000; ++i) w.Number(i % 56);
  for (auto _ : state) {
    kvt::TextReader r(w.Bytes());
    long long v, sum = 0;
    while (r.ReadInt(v)) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadNumberItems);

}  // namespace
