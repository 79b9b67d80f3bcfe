// The number distribution: how many columns of the system hold each number
// 1..55, over the store and the overflow file kvt\kvt.kvt; the bars of the
// chart and the texts of its table.
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <string>

#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

struct NumberDistributionProgress {
  std::atomic<long long> columns{0};  // columns counted so far
  std::array<std::atomic<long long>, 56> counts{};  // counts so far, by number
};

enum class NumberDistributionEnd { Finished, Stopped, Failed };

struct NumberDistributionResult {
  NumberDistributionEnd end = NumberDistributionEnd::Stopped;
  std::array<long long, 56> counts{};  // [n]: the columns holding n
  long long columns = 0;
};

// Counts columns 1..stored of the store, then columns stored + 1..total from
// the overflow file (read only when total > stored). Failed: the overflow
// file missing or short, or a column that is not five different numbers
// 1..55. `progress` is published every few thousand columns.
NumberDistributionResult CountNumberOccurrences(const ColumnMatrix& store, Long stored, Long total,
                                                const std::filesystem::path& overflowFile,
                                                const std::atomic<bool>& stop,
                                                NumberDistributionProgress* progress = nullptr);

// One bar: the number n stands at 10 + 2.38 n mm, 2 mm wide, on a baseline
// 72.5 mm below the top, 0.69 mm a percent of the system's columns.
inline constexpr double kNumberBarBaselineMm = 72.5;
inline constexpr double kNumberBarWidthMm = 2;
inline constexpr double NumberBarLeftMm(int n) { return 10 + 2.38 * n; }
struct NumberBar {
  double topMm = kNumberBarBaselineMm;
  double heightMm = 0.1;  // a flat bar
};
// The bar of `count` columns out of `total`; flat (height `flat`) for 0.
NumberBar NumberBarOf(long long count, long long total, double flat = 1);

// The table "Distribuzione Segni:": 11 rows, 12 columns, six pairs of "Val."
// and "Distribuz." holding 1..10, 11..20, ... 51..55 down the rows.
inline constexpr int kDistributionGridRows = 11;
inline constexpr int kDistributionGridCols = 12;
std::string DistributionGridText(int row, int col, const Bounded<Long, 0, 55>& occurrences);

}  // namespace kvt
