// The wins chart: for every five-number draw among the numbers in play (with
// the capogiochi option, only the draws holding every fixed number), the best
// points of the system, i.e. the most numbers of the draw that one column
// holds; the chart shows the share of draws per best points value 0..5.
// The best points of a draw are read from the subset-count kernel: the
// largest h with a column holding exactly h of its numbers.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

// What one computation needs: the numbers in play in ascending order and the
// fixed numbers among them (empty without the capogiochi option).
struct WinChartSetup {
  std::vector<std::uint8_t> numbers;
  std::vector<std::uint8_t> fixed;
};
WinChartSetup WinChartSetupOf(const Bounded<Long, 0, 55>& prediction, bool useCapogiochi);

// The draws the enumeration counts: C(n - j, 5 - j); 0 when n < 5 or j > 5.
long long ExpectedWinChartDraws(int n, int j);

struct WinChartProgress {
  std::atomic<long long> indexed{0};  // columns counted into the subset counts, of toIndex
  std::atomic<long long> toIndex{0};
  std::atomic<long long> counted{0};
  std::atomic<long long> expected{0};
  std::array<std::atomic<long long>, 6> best{};  // H(0..5) so far
};

enum class WinChartEnd { Finished, Stopped, Damaged, NothingCounted };

struct WinChartResult {
  WinChartEnd end = WinChartEnd::Stopped;
  std::array<long long, 6> best{};  // H(0..5)
  long long counted = 0;            // C
};

// Counts the columns 1..stored of the store (or takes their counts from
// `kept`, and keeps them there), then every draw, over the workers. Never
// divides: fewer than five numbers in play end as NothingCounted.
WinChartResult BestPointsHistogram(const ColumnMatrix& store, Long stored, const WinChartSetup& setup,
                                   const std::atomic<bool>& stop, WinChartProgress* progress = nullptr,
                                   KeptSubsetCounts* kept = nullptr);
// The same over columns already counted (the column viewer's selection).
class SubsetCounts;
WinChartResult BestPointsHistogram(const SubsetCounts& counts, const WinChartSetup& setup,
                                   const std::atomic<bool>& stop, WinChartProgress* progress = nullptr);

// One bar of the chart: the percentage label ("000.0000"), top and height in
// millimetres above a baseline 72.5 mm below the chart's top, 0.69 mm a percent.
struct WinChartBar {
  std::string label;
  double topMm = 72.5 - 0.1;
  double heightMm = 0.1;
};
inline constexpr double kWinChartBaselineMm = 72.5;
inline constexpr double kWinChartMmPerPercent = 0.69;
WinChartBar WinChartBarOf(long long hits, long long counted);
// "000.0000": at least three integer digits, four decimals rounded, ".".
std::string WinChartPercentText(double percent);

// Saves the six bars into `WinChartTexts` (label, top, height), and reads
// them back; nothing saved (every top reads 0) gives false.
void SaveWinChart(ColumnsState& columns, const std::array<WinChartBar, 6>& bars);
bool RestoredWinChart(const ColumnsState& columns, std::array<WinChartBar, 6>& bars);

}  // namespace kvt
