/*
 * Measures how many draws lie between two appearances of the same pair of numbers, and turns the
 * delays of one position pair into value statistics. One tracker, fed the draws oldest first,
 * serves both the plain list of delays and the pass over the archive. The pass cuts the window to
 * the newest draws, reads its lines, counts the selected pair's delays and keeps all ten of the
 * newest draw. It sets `completed` just before its normal end, so an early return leaves it false.
 */
#include "conditions/editors/pair_delay_statistics.h"

#include <algorithm>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "core/text_file.h"

namespace kvt {

namespace {

// Entry k is pair k + 1 for callers; the label texts and `lastDelays` rely on this same order.
constexpr std::array<std::pair<int, int>, kPairCount> kPairs{
    {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}};

// The pair delays of the draws, one draw at a time.
class PairDelayTracker {
 public:
  // The delays of the next draw (the j-th), then its pairs are marked drawn.
  std::array<std::int32_t, kPairCount> Next(const DrawNumbers& d) {
    // Counting starts at 1, which leaves 0 in `last_` free to mean "not drawn yet".
    ++j_;
    std::array<std::int32_t, kPairCount> delays{};
    std::array<std::size_t, kPairCount> keys{};
    for (int k = 0; k < kPairCount; ++k) {
      const auto [p, q] = kPairs[static_cast<std::size_t>(k)];
      const int a = std::min(d[static_cast<std::size_t>(p)], d[static_cast<std::size_t>(q)]);
      const int b = std::max(d[static_cast<std::size_t>(p)], d[static_cast<std::size_t>(q)]);
      // Taking the smaller number first makes the key independent of position: 45 and 7 give 745,
      // just as 7 and 45 do. Numbers up to 99 fit the 10000 cells.
      keys[static_cast<std::size_t>(k)] = static_cast<std::size_t>(100 * a + b);
      if (j_ >= 2) {
        const std::int32_t m = last_[keys[static_cast<std::size_t>(k)]];
        // At draw 8, a pair last drawn at 3 gives 5; one not seen before gives 7, as if it had
        // come out in draw 1.
        delays[static_cast<std::size_t>(k)] = m > 0 ? j_ - m : j_ - 1;
      }
    }
    // Marking waits until all ten delays are known, so a draw cannot measure a pair against itself
    // and get 0.
    for (std::size_t key : keys) last_[key] = j_;
    return delays;
  }

 private:
  std::int32_t j_ = 0;
  std::array<std::int32_t, 10000> last_{};  // draw where pair 100 a + b last came out, 0 none
};

}  // namespace

std::pair<int, int> PairPositions(int pair) {
  // A pair number outside 1..10 is pulled to the nearest end: 0 reads as pair 1, 12 as pair 10.
  return kPairs[static_cast<std::size_t>(std::clamp(pair, 1, kPairCount) - 1)];
}

std::vector<std::array<std::int32_t, kPairCount>> DrawPairDelays(std::span<const DrawNumbers> draws) {
  std::vector<std::array<std::int32_t, kPairCount>> out;
  out.reserve(draws.size());
  PairDelayTracker tracker;
  for (const DrawNumbers& d : draws) out.push_back(tracker.Next(d));
  return out;
}

PairDelayPass ComputePairDelayStatistics(const std::filesystem::path& archive, std::int32_t archiveDrawCount,
                                         int pair) {
  PairDelayPass pass;
  std::int32_t w = std::max<std::int32_t>(0, archiveDrawCount);
  std::int64_t skip = 0;
  if (w > kPairDelayDraws) {
    // With a limit of 5000, a count of 5200 skips the 200 oldest draws and sets w to 5000.
    skip = w - kPairDelayDraws;
    pass.skipped = true;
    w = kPairDelayDraws;
  }
  pass.windowSize = w;
  const std::size_t selected = static_cast<std::size_t>(std::clamp(pair, 1, kPairCount) - 1);

  std::vector<RowEntries> counted;
  std::array<std::int32_t, kPairCount> newest{};
  std::int32_t i = 0;
  if (w > 0) {
    std::error_code ec;
    // The error-code form does not throw; a missing archive ends the pass with an empty notice.
    if (!std::filesystem::exists(archive, ec)) return pass;
    const StatisticsArchiveRead read = ReadStatisticsArchive(archive, kWorkingArchive, -1);
    if (!read.readable) {
      pass.notice = read.notice;
      return pass;
    }
    // Capping `first` at the line count keeps the unsigned subtraction below from wrapping when
    // the archive is shorter than its stated count.
    const std::size_t first = std::min(read.lines.size(), static_cast<std::size_t>(skip));
    // The draw table holds draws 1 .. w + 2.
    if (read.lines.size() - first > static_cast<std::size_t>(w) + 2) return pass;
    const std::vector<const StatisticsArchiveLine*> lines = DrawLinesFrom(read, first, kWorkingArchive, pass.notice);
    counted.reserve(static_cast<std::size_t>(w));
    PairDelayTracker tracker;
    for (const StatisticsArchiveLine* l : lines) {
      ++i;
      newest = tracker.Next(l->numbers);
      // The first draw has no earlier one to measure from, so its zeros are not counted.
      if (i >= 2) {
        const std::int32_t v = newest[selected];
        // A delay above the last statistics row is left out of the counts but stays in `newest`,
        // and so still reaches `lastDelays`.
        if (v <= kPairDelayValues) {
          RowEntries r;
          r.e[r.n++] = v;
          counted.push_back(r);
        }
      }
    }
    // This guard also ensures that `lines.back()` has an element to return.
    if (i > 0) {
      const std::string& lastLine = lines.back()->line;
      pass.lastNumbers = lastLine.substr(0, std::min<std::size_t>(14, lastLine.size()));
      // The date is the ten characters from offset 18; a line that ends before them gives an empty
      // date, while `substr` past the end would throw.
      pass.lastDate = lastLine.size() > 18 ? lastLine.substr(18, 10) : std::string();
    }
  }
  ValueStatisticsOptions options;
  options.lo = 1;
  options.hi = kPairDelayValues;
  options.drawCount = w;
  options.percentHeldToFourDecimals = true;
  options.cycleWidth = options.percentWidth = 4;
  pass.values = ComputeValueStatistics(counted, options);
  if (i >= 2)
    for (int k = 0; k < kPairCount; ++k) {
      pass.lastDelays[static_cast<std::size_t>(k + 1)] = newest[static_cast<std::size_t>(k)];
      pass.lastDelays[0] += newest[static_cast<std::size_t>(k)];
    }
  pass.completed = true;
  return pass;
}

std::array<std::string, kPairCount + 1> PairDelayLabels(const std::array<std::int32_t, kPairCount + 1>& delays) {
  static const char* const kNames[kPairCount + 1] = {"Tot. Ambi = ", "Ambo 1-2 = ", "Ambo 1-3 = ", "Ambo 1-4 = ",
                                                     "Ambo 1-5 = ",  "Ambo 2-3 = ", "Ambo 2-4 = ", "Ambo 2-5 = ",
                                                     "Ambo 3-4 = ",  "Ambo 3-5 = ", "Ambo 4-5 = "};
  std::array<std::string, kPairCount + 1> out;
  for (std::size_t k = 0; k <= kPairCount; ++k) out[k] = kNames[k] + Str(delays[k]);
  return out;
}

}  // namespace kvt
