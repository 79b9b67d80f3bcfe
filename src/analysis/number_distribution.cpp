/*
 * Tallies how often each number 1..55 occurs in the first `total` columns, and turns such tallies
 * into bar sizes and table texts. CountNumberOccurrences sends the rows in memory, then those of
 * the overflow file, through one lambda that checks, counts and now and then publishes a column.
 * The two drawing helpers keep no state and work from the counts they are given.
 */
#include "analysis/number_distribution.h"

#include "analysis/column_stream.h"
#include "development/overlap_index.h"
#include "core/text_file.h"

namespace kvt {

namespace {

constexpr long long kPublishEvery = 4096;

void Publish(NumberDistributionProgress* progress, const NumberDistributionResult& r) {
  if (!progress) return;
  for (int n = 1; n <= 55; ++n)
    progress->counts[static_cast<std::size_t>(n)].store(r.counts[static_cast<std::size_t>(n)],
                                                        std::memory_order_relaxed);
  progress->columns.store(r.columns, std::memory_order_relaxed);
}

}  // namespace

NumberDistributionResult CountNumberOccurrences(const ColumnMatrix& store, Long stored, Long total,
                                                const std::filesystem::path& overflowFile,
                                                const std::atomic<bool>& stop,
                                                NumberDistributionProgress* progress) {
  NumberDistributionResult r;
  // Puts zeros in `progress` before counting, so a reused object does not show the previous run.
  Publish(progress, r);
  bool stopped = false;
  // False for a column that is not five different numbers 1..55.
  auto count = [&](const ColumnNumbers& col) {
    const std::uint64_t mask = ColumnMask(col);
    // A repeated number sets the same bit twice, so 3 3 8 20 41 has four bits and is refused. The
    // test comes before the increments, so a refused column changes no count.
    if (__builtin_popcountll(mask) != 5 || (mask & 1ull) != 0 || (mask >> 56) != 0) return false;
    for (std::uint8_t n : col) ++r.counts[n];
    if ((++r.columns % kPublishEvery) == 0) {
      Publish(progress, r);
      if (stop.load(std::memory_order_relaxed)) stopped = true;
    }
    return true;
  };
  const auto rows = store.Rows();
  const Long fromStore = total < stored ? total : stored;
  for (Long c = 1; c <= fromStore && !stopped; ++c) {
    if (static_cast<std::size_t>(c) >= rows.size() || !count(rows[static_cast<std::size_t>(c)])) {
      r.end = NumberDistributionEnd::Failed;
      return r;
    }
  }
  if (!stopped && total > stored) {
    ColumnStream overflow(overflowFile);
    if (!overflow.IsOpen()) {
      r.end = NumberDistributionEnd::Failed;
      return r;
    }
    ColumnNumbers col{};
    for (Long c = stored + 1; c <= total && !stopped; ++c) {
      if (overflow.Next(col) != ColumnStream::Got::Column || !count(col)) {
        r.end = NumberDistributionEnd::Failed;
        return r;
      }
    }
  }
  Publish(progress, r);
  // `stop` is read once more, so a request made after the last poll gives Stopped even when all
  // columns were counted.
  r.end = stopped || stop.load() ? NumberDistributionEnd::Stopped : NumberDistributionEnd::Finished;
  return r;
}

NumberBar NumberBarOf(long long count, long long total, double flat) {
  NumberBar bar;
  if (count == 0 || total <= 0) {
    bar.heightMm = flat;
    return bar;
  }
  // 50 columns of 1000 are 5 percent: 3.45 mm high, top at 69.05 mm.
  bar.heightMm = static_cast<double>(count) * 0.69 / static_cast<double>(total) * 100;
  bar.topMm = kNumberBarBaselineMm - bar.heightMm;
  return bar;
}

std::string DistributionGridText(int row, int col, const Bounded<Long, 0, 55>& occurrences) {
  if (row < 0 || row >= kDistributionGridRows || col < 0 || col >= kDistributionGridCols) return {};
  if (row == 0) return col % 2 == 0 ? "Val." : "Distribuz.";
  // Row 3 gives 23 in columns 4 and 5, label and count; row 6 of the last pair gives 56 and stays
  // blank.
  const int n = row + 10 * (col / 2);
  if (n > 55) return {};
  return col % 2 == 0 ? Str(n) + " =" : Str(occurrences[n]);
}

}  // namespace kvt
