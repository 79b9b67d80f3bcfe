// The win distribution without its window: for k = 1 to 5 guessed numbers,
// every outcome of k numbers in play sorted into categories by how many
// columns score 5, 4, 3, 2 and 1 hits against it, one row per category
// that occurred, the share of outcomes of each, a summary row per block;
// and the saved result grid `WinDistributionCells`. The hit profiles come
// from the subset-count kernel (subset_counts.h).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

class SubsetCounts;

inline constexpr int kWinGridCols = 7;
using WinGridRow = std::array<std::string, kWinGridCols>;
using WinGridTexts = std::vector<WinGridRow>;  // [0] the header row

// Row 0 of the grid: "Numeri Indovinati", "Cinque" .. "Uno", "Percenuale".
const WinGridRow& WinDistributionHeader();
// Column 0 of a block's rows: "Uno" .. "Cinque" for k = 1..5.
const char* WinBlockWord(int k);
inline constexpr const char* kWinSummaryWord = "Di Fare..";

enum class WinRowKind { Separator, Category, Zero, Summary };
struct WinDistributionRow {
  WinRowKind kind = WinRowKind::Category;
  WinGridRow cells;
};
using WinDistributionRows = std::vector<WinDistributionRow>;

// The grid's row heights in twips.
int WinRowHeightTwips(WinRowKind kind);

// The numbers a run works on: those in play (prediction entry 1 or 2) and,
// with the capogiochi box ticked, the fixed numbers (entry 2), ascending.
struct WinDistributionSetup {
  std::vector<std::uint8_t> numbersInPlay;
  std::vector<std::uint8_t> fixedNumbers;
};
WinDistributionSetup WinDistributionSetupOf(const Bounded<Long, 0, 55>& prediction, bool useCapogiochi);
// The fixed numbers an outcome of k numbers must hold: the lowest k of them,
// at most four (bit m for the number m).
std::uint64_t WinRequiredNumbers(const WinDistributionSetup& setup, int k);
// How many outcomes of k numbers pass that filter.
long long WinCountedOutcomes(const WinDistributionSetup& setup, int k);

// Cell texts: " 4", " 5-12"; a share of the counted outcomes as "00.000"
// (".", halves up; "00.000" when nothing was counted).
std::string WinRangeText(long long minimum, long long maximum);
std::string WinShareText(long long count, long long counted);

// Progress of a run, read by the window a few times a second.
struct WinDistributionProgress {
  std::atomic<int> block{0};       // the block counting now, 1..5; 0 while the columns are indexed
  std::atomic<long long> indexed{0};  // columns indexed so far, of toIndex
  std::atomic<long long> toIndex{0};
  std::atomic<long long> done{0};  // counted outcomes of that block so far
  std::atomic<long long> total{0};
};

// The rows of the block for k guessed numbers (separator first for k above
// 1, then the categories in their fixed order, the zero row, the summary
// row); nullopt when `stop` was set meanwhile.
std::optional<WinDistributionRows> WinDistributionBlockRows(const SubsetCounts& counts,
                                                            const WinDistributionSetup& setup, int k,
                                                            const std::atomic<bool>& stop,
                                                            WinDistributionProgress* progress = nullptr);

enum class WinDistributionEnd { Finished, Stopped, Damaged };
// The whole computation over store rows 1..count: the columns indexed (or
// their counts taken from `kept`, and kept there), then the blocks k =
// 1..5, each handed to `onBlock` as it is finished. A store row that is not
// five different numbers 1..55 ends it as Damaged before any block; a stop
// ends it before the rows of the running block.
WinDistributionEnd RunWinDistribution(const ColumnMatrix& store, Long count, const WinDistributionSetup& setup,
                                      const std::atomic<bool>& stop, WinDistributionProgress* progress,
                                      const std::function<void(int k, WinDistributionRows&& rows)>& onBlock,
                                      KeptSubsetCounts* kept = nullptr);

// The saved grid: the finished grid (row 0 the header) goes into
// `WinDistributionCells` when it has fewer than 101 rows, its row count in
// cell (1, 0); false (and nothing changed) otherwise.
bool SaveWinDistributionCells(ColumnsState& columns, const WinGridTexts& grid);
// The saved grid with its header row and "Uno" back in cell (1, 0); empty
// when nothing is saved.
WinGridTexts RestoredWinDistribution(const ColumnsState& columns);
// A separator row: nothing but blanks in column 0.
bool IsWinSeparatorRow(const WinGridRow& row);

}  // namespace kvt
