// The column viewer's four analyses without their window: the in-view
// scrutiny (columns per hit count against the drawn column), the win chart
// (best score of every five-number draw of the prediction), the
// distribution of signs (columns per number) and the win tables (classes of
// the k-number cases, k = 3, 4, 5). Each counts the selection copied by the
// viewer, takes a stop flag and publishes its progress for the window's
// timer; the chart geometry (twips) and texts are worked out here too.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/column_viewer.h"
#include "analysis/scrutiny.h"
#include "analysis/win_distribution.h"
#include "analysis/wins_chart.h"

namespace kvt {

class SubsetCounts;

// --- chart geometry, in twips of the viewer window ---
inline constexpr int kViewerChartBase = 5280;        // the bars stand on this line
inline constexpr int kViewerBarResetTop = 5270;      // an empty bar of the charts
inline constexpr int kViewerBarResetHeight = 15;
inline constexpr double kViewerBarFullScale = 2.08;  // 2080 twips for every column
inline constexpr double kSignBarFullScale = 2.06;    // 2060 twips
inline constexpr int kFullScoreBarTop = 4030;        // the scrutiny's fixed bar of 5 hits
inline constexpr int kFullScoreBarHeight = 1240;
inline constexpr int kSignBarResetTop = 4100;
inline constexpr int kSignBarWidth = 110;
inline int SignBarLeft(int n) { return 4770 + 120 * n; }

// count x scale / total x 1000, rounded (halves to even); 0 for no total.
int ViewerBarHeight(long long count, long long total, double fullScale);

struct ViewerBar {
  bool drawn = false;  // false: the reset state
  int top = kViewerBarResetTop;
  int height = kViewerBarResetHeight;
  std::string label;
};
using ViewerBars = std::array<ViewerBar, 6>;

// Counts a run publishes for the window: per category (0..5) or per number
// (1..55), and the rows done.
struct ViewerLiveCounts {
  std::array<std::atomic<Long>, 56> counts{};
  std::atomic<Long> rows{0};
  void Reset() {
    for (auto& c : counts) c = 0;
    rows = 0;
  }
};

enum class ViewerRunEnd { Finished, Stopped };

// --- in-view scrutiny ---
struct ViewerScrutinyResult {
  ViewerRunEnd end = ViewerRunEnd::Finished;
  std::array<Long, 6> hits{};  // columns per number of marks of value 1 held
};
// Only marks of value 1 count; `stop` is read after every column.
ViewerScrutinyResult CountViewerScrutiny(const std::vector<ColumnNumbers>& columns, const Marks& marks,
                                         const std::atomic<bool>& stop, ViewerLiveCounts* live = nullptr);
// The bars and count labels of the hit categories over `total` columns. While
// counting, categories 0..3 follow their counts, 4 waits for the end; 5, once
// met, is a fixed bar with its count. `final` draws every category met.
ViewerBars ScrutinyBarsOf(const std::array<Long, 6>& hits, Long total, bool final);

// --- win chart ---
// The numbers in play (prediction 1 or 2) and, with the option, the
// capogiochi of the selection: the numbers every selected column holds.
WinChartSetup ViewerWinChartSetup(const ViewerSelection& selection, bool withCapogiochi);
// The share of `count` in `examined` as "000.00" (halves up, point).
std::string ViewerPercentText(long long count, long long examined);
// Bars of the best scores over `base` draws (the progress base while
// counting, the draws examined at the end); scores with no draw keep the
// reset state while counting and show "000.00" at the end.
ViewerBars WinChartBarsOf(const std::array<long long, 6>& best, long long base, bool final);
// The chart of the selection: five or more capogiochi examine nothing.
WinChartResult ViewerWinChart(const SubsetCounts& counts, const WinChartSetup& setup, const std::atomic<bool>& stop,
                              WinChartProgress* progress = nullptr);

// --- distribution of signs ---
struct ViewerSignResult {
  ViewerRunEnd end = ViewerRunEnd::Finished;
  std::array<Long, 56> counts{};  // columns holding each number 1..55
};
ViewerSignResult CountViewerSigns(const std::vector<ColumnNumbers>& columns, const std::atomic<bool>& stop,
                                  ViewerLiveCounts* live = nullptr);
// Height of the bar of a number held by `count` of `total` columns.
inline int SignBarHeight(Long count, Long total) { return ViewerBarHeight(count, total, kSignBarFullScale); }
// The bar's tooltip: " 12 ".
std::string SignBarTip(Long count);

// --- win tables ---
// The capogiochi a case of k numbers must hold: the first min(c, k) of the
// selection's, ascending (none without the option).
std::vector<std::uint8_t> ViewerCapogiochiOf(const ViewerSelection& selection, bool withCapogiochi);
// Cases of k numbers among `inPlay` holding every `required` number.
long long ViewerWinCases(const std::vector<std::uint8_t>& inPlay, const std::vector<std::uint8_t>& required, int k);
// The rows of the section of k (3, 4 or 5), cells as the grid shows them
// (column 0 k, 2..5 the ranges of the columns with 5..2 hits, 6 the share):
// one per class met, top level k down to 2, five or more columns first, then
// 4..1; the cases with no win last. nullopt when stopped.
std::optional<WinGridTexts> ViewerWinSectionRows(const SubsetCounts& counts, const std::vector<std::uint8_t>& inPlay,
                                                 const std::vector<std::uint8_t>& capogiochi, int k,
                                                 const std::atomic<bool>& stop,
                                                 WinDistributionProgress* progress = nullptr);

// The selection's columns counted for the win chart and tables, over the
// workers, or taken from `kept` when it holds the counts of the same
// columns (and kept there); null when stopped or when a column is not five
// different numbers 1..55.
std::shared_ptr<const SubsetCounts> CountSelection(const std::vector<ColumnNumbers>& columns,
                                                   const std::atomic<bool>& stop, KeptSubsetCounts* kept = nullptr);

}  // namespace kvt
