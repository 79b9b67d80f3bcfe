/*
 * Sorts outcomes of k guessed numbers into categories by their best hit level and turns these into
 * grid rows, then moves a finished grid to and from the saved cells. A run gets the subset counts
 * once and goes through the blocks k = 1 to 5 in order, handing each block over when it is done.
 * Inside a block the threads fill private tallies, which are merged before a row is written, so
 * the sorting needs no lock. The category index itself fixes the row order. While the threads work
 * they read an atomic stop flag and add to atomic progress figures.
 */
#include "analysis/win_distribution.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/subset_counts.h"
#include "core/numeric.h"
#include "core/shared_tables.h"
#include "core/text_file.h"

namespace kvt {

namespace {

// Starting value of a minimum: the first real count replaces it, and in the merge a thread that
// never met the category changes nothing.
constexpr long long kNoneYet = std::numeric_limits<long long>::max();
constexpr int kBuckets = 5;  // 5 or more, 4, 3, 2, 1
constexpr int kMaxRequired = 4;
// Must stay a power of two, because the counting loop uses kProgressEvery - 1 as a bit mask.
constexpr long long kProgressEvery = 1024;  // outcomes between looks at the stop flag

// One category: its outcomes, and the range of every count it shows.
struct Category {
  long long outcomes = 0;
  // Both arrays are indexed by the number of hits, 1 to 5; the sorting leaves slot 0 alone.
  std::array<long long, 6> minimum{};
  std::array<long long, 6> maximum{};
};

// Maps 5 or more to 0, 4 to 1 and so on down to 1, which gives 4. The count must be at least 1: a
// 0 would give 5, the first bucket of the next level.
int BucketOf(long long count) { return count >= 5 ? 0 : static_cast<int>(5 - count); }

}  // namespace

const WinGridRow& WinDistributionHeader() {
  static const WinGridRow header = {"Numeri Indovinati", "Cinque", "Quattro", "Tre", "Due", "Uno", "Percenuale"};
  return header;
}

const char* WinBlockWord(int k) {
  static const char* const words[6] = {"", "Uno", "Due", "Tre", "Quattro", "Cinque"};
  return k >= 1 && k <= 5 ? words[k] : "";
}

int WinRowHeightTwips(WinRowKind kind) {
  return kind == WinRowKind::Separator || kind == WinRowKind::Summary ? 350 : 300;
}

WinDistributionSetup WinDistributionSetupOf(const Bounded<Long, 0, 55>& prediction, bool useCapogiochi) {
  WinDistributionSetup s;
  // The ascending loop leaves both lists sorted, which WinRequiredNumbers needs to pick the lowest
  // fixed numbers. An entry of 2 goes into both lists, so fixed numbers are in play too.
  for (int n = 1; n <= 55; ++n) {
    if (prediction[n] >= 1) s.numbersInPlay.push_back(static_cast<std::uint8_t>(n));
    if (useCapogiochi && prediction[n] == 2) s.fixedNumbers.push_back(static_cast<std::uint8_t>(n));
  }
  return s;
}

std::uint64_t WinRequiredNumbers(const WinDistributionSetup& setup, int k) {
  // With 3, 10 and 20 fixed and k = 2, the mask holds 3 and 10; with five fixed numbers and k = 5
  // it holds the lowest four.
  const std::size_t take = std::min<std::size_t>(setup.fixedNumbers.size(), std::min(k, kMaxRequired));
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < take; ++i) mask |= 1ull << setup.fixedNumbers[i];
  return mask;
}

long long WinCountedOutcomes(const WinDistributionSetup& setup, int k) {
  std::uint64_t inPlay = 0;
  for (std::uint8_t n : setup.numbersInPlay) inPlay |= 1ull << n;
  const std::uint64_t required = WinRequiredNumbers(setup, k);
  // A required number that is not in play can be in no outcome.
  if (required & ~inPlay) return 0;
  const int r = __builtin_popcountll(required);
  // The required numbers are settled, so just the other places are chosen: 10 in play, 2 required
  // and k = 5 give 8 over 3, or 56 outcomes.
  return Binomial(static_cast<int>(setup.numbersInPlay.size()) - r, k - r);
}

std::string WinRangeText(long long minimum, long long maximum) {
  if (minimum == maximum) return Str(maximum);
  // The maximum goes through std::to_string because Str would put a blank after the hyphen.
  return Str(minimum) + "-" + std::to_string(maximum);
}

std::string WinShareText(long long count, long long counted) {
  if (counted <= 0) return "00.000";
  std::string t = FormatFixed(static_cast<double>(count) / (static_cast<double>(counted) / 100.0), 3);
  const std::size_t point = t.find('.');
  // Pads the whole part to two digits: 3 of 35 gives 8.571 and becomes "08.571", while "100.000"
  // stays as it is.
  if (point != std::string::npos && point < 2) t.insert(0, 2 - point, '0');
  return t;
}

std::optional<WinDistributionRows> WinDistributionBlockRows(const SubsetCounts& counts,
                                                            const WinDistributionSetup& setup, int k,
                                                            const std::atomic<bool>& stop,
                                                            WinDistributionProgress* progress) {
  // An empty list and not nullopt, which the caller would take for a stop.
  if (k < 1 || k > 5) return WinDistributionRows{};
  // Five best levels of five buckets each, at (k - best) * 5 + bucket.
  std::array<Category, 25> categories;
  for (Category& c : categories) c.minimum.fill(kNoneYet);
  long long zero = 0, counted = 0;
  if (progress) {
    progress->done.store(0);
    progress->total.store(WinCountedOutcomes(setup, k));
  }

  // Each thread sorts its outcomes into categories of its own; the merge
  // adds the outcomes and takes the least and greatest counts.
  struct Sorted {
    std::array<Category, 25> categories;
    // `told` is how much of `counted` this thread has already added to the shared progress.
    long long zero = 0, counted = 0, told = 0;
    Sorted() {
      for (Category& c : categories) c.minimum.fill(kNoneYet);
    }
  };
  std::vector<Sorted> parts;
  const bool whole = counts.ForEachOutcomeShared(
      setup.numbersInPlay.data(), static_cast<int>(setup.numbersInPlay.size()), k, WinRequiredNumbers(setup, k),
      EngineThreadCount(), parts, [&](Sorted& part, const std::uint8_t*, const HitProfile& p) {
        if ((++part.counted & (kProgressEvery - 1)) == 0) {
          // Adds what is new since the last report, because `done` is summed over the threads. A
          // remainder below 1024 is made good by the final store after the merge.
          if (progress) progress->done.fetch_add(part.counted - part.told, std::memory_order_relaxed);
          part.told = part.counted;
          if (stop.load(std::memory_order_relaxed)) return false;
        }
        // Finds the highest hit level that some column reached. For k = 5 with no five and three
        // fours, best is 4 and the index is 1 * 5 + 2 = 7.
        int best = k;
        while (best >= 1 && p.exact[static_cast<std::size_t>(best)] == 0) --best;
        if (best == 0) {
          ++part.zero;
          return true;
        }
        Category& c = part.categories[static_cast<std::size_t>((k - best) * kBuckets +
                                                                BucketOf(p.exact[static_cast<std::size_t>(best)]))];
        ++c.outcomes;
        // Levels below the best may have no columns at all, so their minimum can be 0.
        for (int j = 1; j <= best; ++j) {
          const std::size_t at = static_cast<std::size_t>(j);
          c.minimum[at] = std::min(c.minimum[at], p.exact[at]);
          c.maximum[at] = std::max(c.maximum[at], p.exact[at]);
        }
        return true;
      });
  // The flag is read once more because a thread with fewer than 1024 outcomes never looks at it.
  if (!whole || stop.load()) return std::nullopt;
  for (const Sorted& part : parts) {
    zero += part.zero;
    counted += part.counted;
    for (std::size_t i = 0; i < categories.size(); ++i) {
      Category& c = categories[i];
      const Category& o = part.categories[i];
      c.outcomes += o.outcomes;
      for (std::size_t j = 0; j < 6; ++j) {
        c.minimum[j] = std::min(c.minimum[j], o.minimum[j]);
        c.maximum[j] = std::max(c.maximum[j], o.maximum[j]);
      }
    }
  }
  if (progress) progress->done.store(counted);

  WinDistributionRows rows;
  const std::string word = WinBlockWord(k);
  if (k > 1) rows.push_back({WinRowKind::Separator, {}});
  std::array<long long, 6> levelTotals{};
  // Walks the categories in index order: best level first, and within it the largest counts first.
  for (int best = k; best >= 1; --best) {
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
      const Category& c = categories[static_cast<std::size_t>((k - best) * kBuckets + bucket)];
      if (c.outcomes == 0) continue;
      WinDistributionRow row{WinRowKind::Category, {}};
      row.cells[0] = word;
      for (int j = best; j >= 1; --j) {
        const std::size_t at = static_cast<std::size_t>(j);
        // Hits of 5 go to column 1 and hits of 1 to column 5. Buckets above 0 stand for one exact
        // count, so bucket 1 prints 4; bucket 0 is open upwards and needs a range.
        row.cells[static_cast<std::size_t>(6 - j)] =
            j == best && bucket > 0 ? Str(5 - bucket) : WinRangeText(c.minimum[at], c.maximum[at]);
      }
      row.cells[6] = WinShareText(c.outcomes, counted);
      levelTotals[static_cast<std::size_t>(best)] += c.outcomes;
      rows.push_back(std::move(row));
    }
  }
  if (zero > 0) {
    WinDistributionRow row{WinRowKind::Zero, {}};
    row.cells[0] = word;
    row.cells[6] = WinShareText(zero, counted);
    rows.push_back(std::move(row));
  }
  WinDistributionRow summary{WinRowKind::Summary, {}};
  summary.cells[0] = kWinSummaryWord;
  // Sums the shares per best level; for k = 3 the columns of 5 and 4 hits stay empty.
  for (int h = k; h >= 1; --h)
    summary.cells[static_cast<std::size_t>(6 - h)] = WinShareText(levelTotals[static_cast<std::size_t>(h)], counted);
  summary.cells[6] = WinShareText(zero, counted);
  rows.push_back(std::move(summary));
  return rows;
}

WinDistributionEnd RunWinDistribution(const ColumnMatrix& store, Long count, const WinDistributionSetup& setup,
                                      const std::atomic<bool>& stop, WinDistributionProgress* progress,
                                      const std::function<void(int k, WinDistributionRows&& rows)>& onBlock,
                                      KeptSubsetCounts* kept) {
  if (progress) {
    progress->block.store(0);
    progress->indexed.store(0);
    progress->toIndex.store(count);
  }
  bool damaged = false;
  const std::shared_ptr<const SubsetCounts> shared =
      CountsOfStoreRows(kept, store, count, stop, progress ? &progress->indexed : nullptr, &damaged);
  // A null result has two causes, and the damaged flag tells them apart.
  if (!shared) return damaged ? WinDistributionEnd::Damaged : WinDistributionEnd::Stopped;
  const SubsetCounts& counts = *shared;
  for (int k = 1; k <= 5; ++k) {
    if (stop.load()) return WinDistributionEnd::Stopped;
    if (progress) progress->block.store(k);
    std::optional<WinDistributionRows> rows = WinDistributionBlockRows(counts, setup, k, stop, progress);
    if (!rows) return WinDistributionEnd::Stopped;
    // Blocks handed over before a stop stay with the receiver; they are not taken back.
    if (onBlock) onBlock(k, std::move(*rows));
  }
  return WinDistributionEnd::Finished;
}

bool SaveWinDistributionCells(ColumnsState& columns, const WinGridTexts& grid) {
  const int rows = static_cast<int>(grid.size());
  if (rows < 2 || rows >= 101) return false;
  auto& cells = columns.WinDistributionCells;
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < kWinGridCols; ++c) cells(r, c) = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  // Has to come after the copy, since it replaces the first block's word with the row count.
  // RestoredWinDistribution puts the word back.
  cells(1, 0) = std::to_string(rows);
  return true;
}

WinGridTexts RestoredWinDistribution(const ColumnsState& columns) {
  const auto& cells = columns.WinDistributionCells;
  const std::string& countText = cells(1, 0);
  if (countText.empty()) return {};
  long long rows = 0;
  for (char ch : countText) {
    if (ch < '0' || ch > '9') return {};
    rows = rows * 10 + (ch - '0');
    // Checked at each digit, so a long string of digits cannot overflow the number, and the row
    // index stays at 100 or below.
    if (rows > 101) return {};
  }
  if (rows < 2) return {};
  WinGridTexts grid(static_cast<std::size_t>(rows));
  grid[0] = WinDistributionHeader();
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < kWinGridCols; ++c) grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cells(r, c);
  grid[1][0] = WinBlockWord(1);
  return grid;
}

bool IsWinSeparatorRow(const WinGridRow& row) { return Trim(row[0]).empty(); }

}  // namespace kvt
