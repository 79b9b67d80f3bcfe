// The enumeration floor: every column of 55 written into a warm store, the
// yardstick every development benchmark reports its ratio to.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "core/state/columns_store.h"
#include "every_column.h"
#include "timing.h"

namespace kvt::bench {

// Every column of 55 into the store, row after row.
inline void EnumerateIntoStore(ColumnMatrix& store) {
  Long row = 0;
  auto rows = store.Rows();
  bench::ForEveryColumnOf55([&](const ColumnNumbers& c) { rows[static_cast<std::size_t>(++row)] = c; });
  benchmark::DoNotOptimize(rows.data());
}

// The floor in milliseconds: the median of a few enumerations into a store
// whose pages are touched already.
inline double FloorMilliseconds() {
  static ColumnMatrix store;
  if (!store.IsAllocated()) store.Allocate(kFullStoreCapacity);
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) {
    const auto start = Clock::now();
    EnumerateIntoStore(store);
    times.push_back(Milliseconds(Clock::now() - start));
  }
  return Median(times);
}

}  // namespace kvt::bench
