/*
 * Turns a selection of columns into counts, and the counts into bar geometry, labels and grid
 * rows. The scrutiny and the sign count walk the columns directly in one loop, while the win chart
 * and the win tables work on a SubsetCounts obtained beforehand through CountSelection. The
 * counting functions poll a shared atomic stop flag and publish through optional pointers, so a
 * window can read along while they run; nothing is kept here between calls. A stopped scrutiny or
 * sign count still returns its partial totals, whereas a stopped win section returns no rows at
 * all.
 */
#include "analysis/viewer_analyses.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "analysis/subset_counts.h"
#include "core/numeric.h"
#include "core/text_file.h"

namespace kvt {

namespace {

// Counts published every this many columns: often enough for a timer of a
// few ticks a second, rarely enough to cost nothing.
constexpr Long kPublishEvery = 1024;

// Multiplying before dividing keeps each step whole, because r is itself a binomial coefficient
// after every pass: Choose(5, 2) goes 4, then 4 * 5 / 2 = 10. A negative k gives 0, which
// ViewerWinCases relies on when more numbers are required than k.
long long Choose(int n, int k) {
  if (k < 0 || n < k) return 0;
  long long r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

}  // namespace

int ViewerBarHeight(long long count, long long total, double fullScale) {
  if (total <= 0) return 0;
  return static_cast<int>(
      RoundHalfEven(static_cast<double>(count) * fullScale / static_cast<double>(total) * 1000.0));
}

// ------------------------------------------------------------ scrutiny

ViewerScrutinyResult CountViewerScrutiny(const std::vector<ColumnNumbers>& columns, const Marks& marks,
                                         const std::atomic<bool>& stop, ViewerLiveCounts* live) {
  ViewerScrutinyResult result;
  // Sized for every value of a std::uint8_t, so the lookup below needs no range test; values
  // outside 1..55 stay false and score nothing.
  std::array<bool, 256> drawn{};
  for (int n = 1; n <= 55; ++n) drawn[static_cast<std::size_t>(n)] = marks[n] == 1;
  auto publish = [&](Long rows) {
    if (!live) return;
    for (int h = 0; h <= 5; ++h) live->counts[static_cast<std::size_t>(h)].store(result.hits[static_cast<std::size_t>(h)]);
    live->rows.store(rows);
  };
  Long row = 0;
  for (const ColumnNumbers& c : columns) {
    int hits = 0;
    for (std::uint8_t n : c) hits += drawn[n];
    ++result.hits[static_cast<std::size_t>(hits)];
    ++row;
    // Tested after the column is counted, so the hits add up to the rows published even when the
    // run is stopped.
    if (stop.load(std::memory_order_relaxed)) {
      result.end = ViewerRunEnd::Stopped;
      break;
    }
    if (row % kPublishEvery == 0) publish(row);
  }
  // Publishes the remainder: 2500 columns are published at 1024 and 2048, and only this call
  // brings the reader to 2500. It also runs after a stop.
  publish(row);
  return result;
}

ViewerBars ScrutinyBarsOf(const std::array<Long, 6>& hits, Long total, bool final) {
  ViewerBars bars;
  for (int h = 0; h <= 5; ++h) {
    ViewerBar& b = bars[static_cast<std::size_t>(h)];
    const Long count = hits[static_cast<std::size_t>(h)];
    b.label = Str(0);
    if (count == 0) continue;
    // The height is fixed because a proportional one could vanish: 1 column in 100000 would give
    // 0.0208 twips, rounded to 0.
    if (h == 5) {
      b.drawn = true;
      b.top = kFullScoreBarTop;
      b.height = kFullScoreBarHeight;
      b.label = Str(count);
      continue;
    }
    if (h == 4 && !final) continue;
    b.drawn = true;
    b.height = ViewerBarHeight(count, total, kViewerBarFullScale);
    // Tops grow downwards, so the height is subtracted to stand the bar on the base line: 25 of
    // 100 columns give height 520 and top 4760.
    b.top = kViewerChartBase - b.height;
    b.label = Str(count);
  }
  return bars;
}

// ------------------------------------------------------------ win chart

WinChartSetup ViewerWinChartSetup(const ViewerSelection& selection, bool withCapogiochi) {
  WinChartSetup setup;
  const Long rows = selection.lastRow - selection.firstRow + 1;
  for (int n = 1; n <= 55; ++n) {
    const Long p = selection.prediction[static_cast<std::size_t>(n)];
    if (p == 1 || p == 2) setup.numbers.push_back(static_cast<std::uint8_t>(n));
    // Independent of the prediction test above, so a number can be fixed without being in play.
    // The ascending loop leaves both lists sorted, which decides the numbers kept when
    // ViewerWinSectionRows cuts the list to k.
    if (withCapogiochi && selection.numberCounts[static_cast<std::size_t>(n)] == rows)
      setup.fixed.push_back(static_cast<std::uint8_t>(n));
  }
  return setup;
}

std::string ViewerPercentText(long long count, long long examined) {
  if (examined <= 0) return "000.00";
  std::string t = FormatFixed(static_cast<double>(count) / (static_cast<double>(examined) / 100.0), 2);
  const std::size_t point = t.find('.');
  // Pads the whole part to three digits: 5 of 40 is "12.50", its point at 2, so one zero makes
  // "012.50".
  if (point != std::string::npos && point < 3) t.insert(0, 3 - point, '0');
  return t;
}

ViewerBars WinChartBarsOf(const std::array<long long, 6>& best, long long base, bool final) {
  ViewerBars bars;
  if (base <= 0) return bars;
  for (int p = 0; p <= 5; ++p) {
    const long long count = best[static_cast<std::size_t>(p)];
    // At the end a score without draws passes this test and gets a bar of height 0 on the base
    // line, labelled "000.00".
    if (!final && count == 0) continue;
    ViewerBar& b = bars[static_cast<std::size_t>(p)];
    b.drawn = true;
    b.height = ViewerBarHeight(count, base, kViewerBarFullScale);
    b.top = kViewerChartBase - b.height;
    b.label = ViewerPercentText(count, base);
  }
  return bars;
}

WinChartResult ViewerWinChart(const SubsetCounts& counts, const WinChartSetup& setup, const std::atomic<bool>& stop,
                              WinChartProgress* progress) {
  if (setup.fixed.size() >= 5) {
    WinChartResult nothing;
    nothing.end = WinChartEnd::NothingCounted;
    return nothing;
  }
  return BestPointsHistogram(counts, setup, stop, progress);
}

// ------------------------------------------------------------ signs

ViewerSignResult CountViewerSigns(const std::vector<ColumnNumbers>& columns, const std::atomic<bool>& stop,
                                  ViewerLiveCounts* live) {
  ViewerSignResult result;
  auto publish = [&](Long rows) {
    if (!live) return;
    for (int n = 1; n <= 55; ++n) live->counts[static_cast<std::size_t>(n)].store(result.counts[static_cast<std::size_t>(n)]);
    live->rows.store(rows);
  };
  Long row = 0;
  for (const ColumnNumbers& c : columns) {
    // The range test keeps the index inside the 56 counters. A number repeated within one column
    // would be counted each time.
    for (std::uint8_t n : c)
      if (n >= 1 && n <= 55) ++result.counts[n];
    ++row;
    if (stop.load(std::memory_order_relaxed)) {
      result.end = ViewerRunEnd::Stopped;
      break;
    }
    if (row % kPublishEvery == 0) publish(row);
  }
  publish(row);
  return result;
}

std::string SignBarTip(Long count) { return Str(count) + " "; }

// ------------------------------------------------------------ win tables

std::vector<std::uint8_t> ViewerCapogiochiOf(const ViewerSelection& selection, bool withCapogiochi) {
  // Returns the whole list, whatever its length; the cut to the first k is made in
  // ViewerWinSectionRows.
  return ViewerWinChartSetup(selection, withCapogiochi).fixed;
}

long long ViewerWinCases(const std::vector<std::uint8_t>& inPlay, const std::vector<std::uint8_t>& required, int k) {
  for (std::uint8_t r : required)
    if (std::find(inPlay.begin(), inPlay.end(), r) == inPlay.end()) return 0;
  // The required numbers are taken as given and the rest chosen freely: 10 in play, 2 required and
  // k = 4 give Choose(8, 2) = 28. The numbers in `required` must be distinct for this to hold.
  return Choose(static_cast<int>(inPlay.size() - required.size()), k - static_cast<int>(required.size()));
}

std::optional<WinGridTexts> ViewerWinSectionRows(const SubsetCounts& counts, const std::vector<std::uint8_t>& inPlay,
                                                 const std::vector<std::uint8_t>& capogiochi, int k,
                                                 const std::atomic<bool>& stop, WinDistributionProgress* progress) {
  // An empty grid, not nullopt, because nullopt tells the caller that the run was stopped.
  if (k < 3 || k > 5) return WinGridTexts{};
  const std::vector<std::uint8_t> required(capogiochi.begin(),
                                           capogiochi.begin() + std::min<std::size_t>(capogiochi.size(), k));
  std::uint64_t mask = 0;
  // Bit r stands for number r. The 64-bit constant is needed because numbers reach 55, beyond the
  // width of an int.
  for (std::uint8_t r : required) mask |= 1ull << r;
  if (progress) {
    progress->block.store(k);
    progress->done.store(0);
    progress->total.store(ViewerWinCases(inPlay, required, k));
  }

  // Classes: top level t = 2..k by v = 1..4 and 5 for five or more; the
  // least count starts at "none yet", never at a value a count could take.
  struct Class {
    long long cases = 0;
    std::array<long long, 6> minimum{};
    std::array<long long, 6> maximum{};
  };
  std::array<std::array<Class, 6>, 6> classes{};
  for (auto& byTop : classes)
    for (Class& c : byTop) c.minimum.fill(std::numeric_limits<long long>::max());
  long long noWin = 0, total = 0;
  // Each thread its own classes; the merge adds the cases and takes the
  // least and greatest counts.
  struct Sorted {
    std::array<std::array<Class, 6>, 6> classes{};
    long long noWin = 0, total = 0, told = 0;
    Sorted() {
      for (auto& byTop : classes)
        for (Class& c : byTop) c.minimum.fill(std::numeric_limits<long long>::max());
    }
  };
  std::vector<Sorted> parts;
  const bool whole = counts.ForEachOutcomeShared(
      inPlay.data(), static_cast<int>(inPlay.size()), k, mask, EngineThreadCount(), parts,
      [&](Sorted& part, const std::uint8_t*, const HitProfile& p) {
        // Every 4096 cases a part adds only what it has not yet told, keeping threads off the
        // shared counter in between. The stop flag is read at the same pace.
        if ((++part.total & 4095) == 0) {
          if (progress) progress->done.fetch_add(part.total - part.told, std::memory_order_relaxed);
          part.told = part.total;
          if (stop.load(std::memory_order_relaxed)) return false;
        }
        // Finds the highest level with a win. With k = 4 and exact counts of 0 at level 4, 7 at 3
        // and 12 at 2, the case falls in class t = 3, v = 5, and widens the ranges of levels 3 and
        // 2 only.
        int t = k;
        while (t >= 2 && p.exact[static_cast<std::size_t>(t)] == 0) --t;
        if (t < 2) {
          ++part.noWin;
          return true;
        }
        const long long v = p.exact[static_cast<std::size_t>(t)];
        Class& c = part.classes[static_cast<std::size_t>(t)][static_cast<std::size_t>(v >= 5 ? 5 : v)];
        ++c.cases;
        for (int h = t; h >= 2; --h) {
          const std::size_t at = static_cast<std::size_t>(h);
          c.minimum[at] = std::min(c.minimum[at], p.exact[at]);
          c.maximum[at] = std::max(c.maximum[at], p.exact[at]);
        }
        return true;
      });
  // The flag is read once more because a stop may arrive after the last batch test; the section is
  // then dropped even if all cases were visited.
  if (!whole || stop.load()) return std::nullopt;
  for (const Sorted& part : parts) {
    noWin += part.noWin;
    total += part.total;
    for (std::size_t t = 0; t < 6; ++t)
      for (std::size_t v = 0; v < 6; ++v) {
        Class& c = classes[t][v];
        const Class& o = part.classes[t][v];
        c.cases += o.cases;
        for (std::size_t h = 0; h < 6; ++h) {
          // A part that never met this class still holds the largest long long as minimum and 0 as
          // maximum, so merging it changes nothing.
          c.minimum[h] = std::min(c.minimum[h], o.minimum[h]);
          c.maximum[h] = std::max(c.maximum[h], o.maximum[h]);
        }
      }
  }
  // Adds in the tail of fewer than 4096 cases that each part had left untold.
  if (progress) progress->done.store(total);

  WinGridTexts rows;
  const std::string kText = std::to_string(k);
  for (int t = k; t >= 2; --t) {
    for (int v = 5; v >= 1; --v) {
      const Class& c = classes[static_cast<std::size_t>(t)][static_cast<std::size_t>(v)];
      if (c.cases == 0) continue;
      WinGridRow row{};
      row[0] = kText;
      // Column 7 - h puts 5 hits in column 2 and 2 hits in column 5. Levels above t are skipped:
      // their minimum was never set, and their cells stay empty.
      for (int h = t; h >= 2; --h)
        row[static_cast<std::size_t>(7 - h)] =
            WinRangeText(c.minimum[static_cast<std::size_t>(h)], c.maximum[static_cast<std::size_t>(h)]);
      row[6] = WinShareText(c.cases, total);
      rows.push_back(std::move(row));
    }
  }
  if (noWin > 0) {
    WinGridRow row{};
    row[0] = kText;
    row[6] = WinShareText(noWin, total);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Test the pointer before use: ViewerWinChart and ViewerWinSectionRows take the counts by
// reference and cannot represent a stopped count.
std::shared_ptr<const SubsetCounts> CountSelection(const std::vector<ColumnNumbers>& columns,
                                                   const std::atomic<bool>& stop, KeptSubsetCounts* kept) {
  return CountsOfColumns(kept, columns, stop);
}

}  // namespace kvt
