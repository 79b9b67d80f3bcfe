/*
 * Turns stored columns and the numbers in play into a histogram of draws by best points, then into
 * bar geometry and texts that are saved and read back. The store overload obtains the subset
 * counts and hands them to the counts overload, which enumerates the draws with one tally per
 * worker. Workers add to shared atomic progress, and the final totals overwrite it. Bars need the
 * finished totals, and saving and restoring share one layout: row 0 label, row 1 top, row 2
 * height.
 */
#include "analysis/wins_chart.h"

#include <memory>
#include <vector>

#include "analysis/subset_counts.h"
#include "core/numeric.h"
#include "core/text_file.h"

namespace kvt {

WinChartSetup WinChartSetupOf(const Bounded<Long, 0, 55>& prediction, bool useCapogiochi) {
  WinChartSetup setup;
  for (int x = 1; x <= 55; ++x) {
    const Long p = prediction[x];
    if (p == 1 || p == 2) setup.numbers.push_back(static_cast<std::uint8_t>(x));
    // A mark of 2 has already entered numbers above, so fixed is always a subset of numbers, and
    // both lists ascend.
    if (useCapogiochi && p == 2) setup.fixed.push_back(static_cast<std::uint8_t>(x));
  }
  return setup;
}

long long ExpectedWinChartDraws(int n, int j) {
  if (j < 0 || j > 5 || n < 5) return 0;
  long long r = 1;
  const int top = n - j, pick = 5 - j;
  if (top < pick) return 0;
  // Multiplying before dividing keeps each step exact, as r is a whole binomial after every pass.
  // With n = 10 and j = 2, top is 8 and pick is 3: 6, then 6 * 7 / 2 = 21, then 21 * 8 / 3 = 56.
  // With j = 5 the loop is skipped and the single draw gives 1.
  for (int i = 1; i <= pick; ++i) r = r * (top - pick + i) / i;
  return r;
}

namespace {

void StartProgress(const WinChartSetup& setup, WinChartProgress* progress) {
  if (!progress) return;
  progress->counted = 0;
  progress->expected =
      ExpectedWinChartDraws(static_cast<int>(setup.numbers.size()), static_cast<int>(setup.fixed.size()));
  for (auto& h : progress->best) h = 0;
}

}  // namespace

WinChartResult BestPointsHistogram(const ColumnMatrix& store, Long stored, const WinChartSetup& setup,
                                   const std::atomic<bool>& stop, WinChartProgress* progress,
                                   KeptSubsetCounts* kept) {
  // Set before the columns are indexed, so the expected total is known during that stage; the
  // other overload resets it again before counting.
  StartProgress(setup, progress);
  if (setup.numbers.size() < 5 || setup.fixed.size() > 5) {
    WinChartResult result;
    result.end = WinChartEnd::NothingCounted;
    return result;
  }
  if (progress) {
    progress->indexed = 0;
    progress->toIndex = stored;
  }
  bool damaged = false;
  const std::shared_ptr<const SubsetCounts> counts =
      CountsOfStoreRows(kept, store, stored, stop, progress ? &progress->indexed : nullptr, &damaged);
  if (!counts) {
    WinChartResult result;
    result.end = damaged ? WinChartEnd::Damaged : WinChartEnd::Stopped;
    return result;
  }
  return BestPointsHistogram(*counts, setup, stop, progress);
}

WinChartResult BestPointsHistogram(const SubsetCounts& counts, const WinChartSetup& setup,
                                   const std::atomic<bool>& stop, WinChartProgress* progress) {
  WinChartResult result;
  const int n = static_cast<int>(setup.numbers.size());
  const int j = static_cast<int>(setup.fixed.size());
  StartProgress(setup, progress);
  if (n < 5 || j > 5) {
    result.end = WinChartEnd::NothingCounted;
    return result;
  }
  std::uint64_t required = 0;
  // Bit f stands for number f, so 3 and 7 give 8 + 128 = 136. Numbers reach 55, hence the 64-bit
  // one.
  for (std::uint8_t f : setup.fixed) required |= 1ull << f;
  // Each thread its own tally, told to the window every few thousand draws.
  struct Tally {
    // told holds what was already published, so Tell adds only the difference and no draw is added
    // twice.
    std::array<long long, 6> best{}, told{};
    long long counted = 0, toldCounted = 0;
    void Tell(WinChartProgress* progress) {
      if (!progress) return;
      for (std::size_t p = 0; p < 6; ++p) {
        progress->best[p].fetch_add(best[p] - told[p], std::memory_order_relaxed);
        told[p] = best[p];
      }
      progress->counted.fetch_add(counted - toldCounted, std::memory_order_relaxed);
      toldCounted = counted;
    }
  };
  std::vector<Tally> tallies;
  const bool whole = counts.ForEachOutcomeShared(
      setup.numbers.data(), n, 5, required, EngineThreadCount(), tallies,
      [&](Tally& tally, const std::uint8_t*, const HitProfile& profile) {
        // Walks down from 5 to the largest nonzero entry: with exact[5] and exact[4] at 0 and
        // exact[3] at 2, best is 3. Reaching 0 needs no test.
        int best = 5;
        while (best > 0 && profile.exact[static_cast<std::size_t>(best)] == 0) --best;
        ++tally.best[static_cast<std::size_t>(best)];
        // True on every 4096th draw of a tally. The stop flag is read only here, so a worker may
        // finish up to 4095 more draws after a stop.
        if ((++tally.counted & 4095) == 0) {
          tally.Tell(progress);
          if (stop) return false;
        }
        return true;
      });
  for (const Tally& tally : tallies) {
    for (std::size_t p = 0; p < 6; ++p) result.best[p] += tally.best[p];
    result.counted += tally.counted;
  }
  if (progress) {
    // Draws since each tally's last Tell are still missing from the progress, so the exact totals
    // replace the running ones.
    for (std::size_t p = 0; p < 6; ++p) progress->best[p].store(result.best[p], std::memory_order_relaxed);
    progress->counted = result.counted;
  }
  // A stop raised after the last draw still ends as Stopped, with the counts left in the result.
  if (!whole || stop) result.end = WinChartEnd::Stopped;
  else result.end = result.counted == 0 ? WinChartEnd::NothingCounted : WinChartEnd::Finished;
  return result;
}

std::string WinChartPercentText(double percent) {
  std::string text = FormatFixed(percent, 4);
  const std::size_t point = text.find('.');
  const std::size_t digits = point == std::string::npos ? text.size() : point;
  // 7.5 becomes "7.5000", has one integer digit and gets two zeros: "007.5000".
  if (digits < 3) text.insert(0, 3 - digits, '0');
  return text;
}

WinChartBar WinChartBarOf(long long hits, long long counted) {
  WinChartBar bar;
  // Avoids dividing by zero; the default bar has an empty label and a 0.1 mm height.
  if (counted <= 0) return bar;
  const double share = static_cast<double>(hits) / static_cast<double>(counted);
  // One draw in four gives 0.25 * 0.69 * 100 = 17.25 mm, a top at 55.25 mm and the label
  // "025.0000".
  bar.heightMm = share * kWinChartMmPerPercent * 100.0;
  bar.topMm = kWinChartBaselineMm - bar.heightMm;
  bar.label = WinChartPercentText(static_cast<double>(hits) / (static_cast<double>(counted) / 100.0));
  return bar;
}

void SaveWinChart(ColumnsState& columns, const std::array<WinChartBar, 6>& bars) {
  for (int p = 0; p < 6; ++p) {
    const WinChartBar& bar = bars[static_cast<std::size_t>(p)];
    columns.WinChartTexts(0, p) = bar.label;
    columns.WinChartTexts(1, p) = StrReal(bar.topMm);
    columns.WinChartTexts(2, p) = StrReal(bar.heightMm);
  }
}

bool RestoredWinChart(const ColumnsState& columns, std::array<WinChartBar, 6>& bars) {
  bool any = false;
  // Even a 100 percent bar has its top at 72.5 - 69 = 3.5 mm, so one positive top is enough to
  // show that bars were saved.
  for (int p = 0; p < 6; ++p)
    if (Val(columns.WinChartTexts(1, p)) > 0) any = true;
  if (!any) return false;
  for (int p = 0; p < 6; ++p) {
    WinChartBar& bar = bars[static_cast<std::size_t>(p)];
    bar = WinChartBar{};
    bar.label = columns.WinChartTexts(0, p);
    // A label that reads 0 keeps the default 0.1 mm sliver instead of the saved zero height.
    if (Val(bar.label) != 0) {
      bar.topMm = Val(columns.WinChartTexts(1, p));
      bar.heightMm = Val(columns.WinChartTexts(2, p));
    }
  }
  return true;
}

}  // namespace kvt
