#include "conditions/editors/ambata_delay_sum.h"

#include <algorithm>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "core/program_state.h"
#include "core/state/run_state.h"
#include "core/text_file.h"

namespace kvt {

AmbataDelaySumCondition::AmbataDelaySumCondition() {
  windowName = "CondizAmbata";
  caption = "Ritardo Somma Ambata   (dell'ultima colonna vincente)";
  firstId = 141;
  kindCount = 1;
  kindCaptions = {"Ritardo Somma Ambata"};
  recountOwner = recount_owner::CondizAmbata;
  leftSlot = 99;
  topSlot = 100;
  firstValue = 0;
  lastValue = kHighestAmbataDelaySum;
  gridRows = 15;
  gridCols = 16;
  firstCellValue = 1;  // value 0 has no cell
  emptyCornerTest = false;
  columnHeaderSkipsZero = false;
  headerReturnsToHeader = false;
  currentIdOfFirstKind = 141;
  firstKindRowStopsAtZero = false;
  dragSkipsZero = false;
  minWidth = 7725;
  maxWidth = 13740;
  minHeight = 8025;
  statisticsShownHeight = 8025;
  statisticsShownWidth = 13740;
  statisticsHiddenHeight = 8025;
  statisticsHiddenWidth = 7725;
  statisticsRowOffset = 1;
  lastStatisticsTitle = "%Uscit";
  distributionLeadingBlank = false;
  statisticsCutWidth = 4;
  cycleHeldToFourDecimals = true;
  percentHeldToFourDecimals = true;
  exportVersionLine = true;
  buttonRowTopTwips = 7200;
  // Right of the value table, below the last winning column, its delays and
  // the note on the draws counted.
  statisticsLeftTwips = 8100;
  statisticsTopTwips = 2040;
}

ReachableRange AmbataDelaySumCondition::ReachableRangeOf(const ProgramState&, int) const {
  return {firstValue, lastValue};
}

bool AmbataDelaySumCondition::DrawValues(const ProgramState&, int, std::span<const DrawNumbers>,
                                         std::vector<RowEntries>& out) const {
  // The statistics of this condition come from ComputeAmbataDelayStatistics.
  out.clear();
  return false;
}

std::int32_t AmbataDelaySumCondition::Distribution(const ProgramState& state, int, int v) const {
  return state.developmentStatistics.AmbataDelaySumDistribution[v];
}

namespace {

// Characters [from, from + count) of a line, 1-based, as far as it has them.
std::string Chars(std::string_view line, std::size_t from, std::size_t count) {
  if (line.size() < from) return {};
  return Cp1252ToUtf8(line.substr(from - 1, count));
}

}  // namespace

bool ComputeAmbataDelayStatistics(const std::filesystem::path& archive, Long drawCount, AmbataDelayStatistics& out,
                                  std::string* notice) {
  if (notice) notice->clear();
  const Long a = std::max<Long>(0, drawCount);
  const Long skip = a > kAmbataStatisticsWindow ? a - kAmbataStatisticsWindow : 0;
  const Long n = a - skip;
  const std::size_t room = static_cast<std::size_t>(n) + 2;  // draws 1 .. N + 2

  std::error_code ec;
  if (!std::filesystem::exists(archive, ec)) return false;
  // The lines read as every reader of the working archive reads them: a line
  // that holds no draw is left out, the statistics go on with the others,
  // and the user is told which line it was.
  const StatisticsArchiveRead read = ReadStatisticsArchive(archive, kWorkingArchive, -1);
  if (!read.readable) {
    if (notice) *notice = read.notice;
    return false;
  }
  const std::size_t first = std::min(read.lines.size(), static_cast<std::size_t>(skip));
  if (read.lines.size() - first > room) return false;
  std::string leftOut;
  const std::vector<const StatisticsArchiveLine*> lines = DrawLinesFrom(read, first, kWorkingArchive, leftOut);
  if (notice) *notice = leftOut;

  AmbataDelayStatistics r;
  if (!lines.empty()) {
    r.lastNumbers = Chars(lines.back()->line, 1, 14);
    r.lastDate = Chars(lines.back()->line, 19, 10);
  }

  // Per sum 0..10001 as the run keeps them; only 0..210 are shown.
  constexpr std::size_t kSums = 10002;
  std::vector<std::int32_t> usciti(kSums, 0), ritardo(kSums, 0), gap(kSums, 0), longest(kSums, 0);
  std::array<std::int32_t, 56> lastSeen{};  // the latest draw holding each number, 0 for none
  std::int32_t countdown = static_cast<std::int32_t>(n);
  const std::int32_t l = static_cast<std::int32_t>(lines.size());
  for (std::int32_t m = 1; m <= l; ++m) {
    const auto& d = lines[static_cast<std::size_t>(m - 1)]->numbers;
    if (m >= 2) {
      Long sum = 0;
      for (std::size_t p = 0; p < 5; ++p) {
        const std::int32_t c = lastSeen[d[p]];
        r.lastDelays[p] = c > 0 ? m - c : m - 1;
        sum += r.lastDelays[p];
      }
      r.lastSum = sum;
      if (sum == 5) {
        --countdown;
      } else if (sum <= 10000) {
        const std::size_t s = static_cast<std::size_t>(sum);
        ++usciti[s];
        --countdown;
        ritardo[s] = countdown;
        for (std::size_t w = 1; w <= kHighestAmbataDelaySum; ++w)
          if (w != s) ++gap[w];
        longest[s] = std::max(longest[s], gap[s]);
        gap[s] = 0;
      }
    }
    for (std::size_t p = 0; p < 5; ++p) lastSeen[d[p]] = m;
  }

  EntryTally tally(0, kHighestAmbataDelaySum, static_cast<std::int32_t>(n));
  for (std::size_t v = 0; v <= kHighestAmbataDelaySum; ++v) {
    tally.counts[v] = usciti[v];
    tally.delays[v] = usciti[v] > 0 ? ritardo[v] : static_cast<std::int32_t>(n);
    tally.longest[v] = longest[v];
  }
  ValueStatisticsOptions options;
  options.lo = 0;
  options.hi = kHighestAmbataDelaySum;
  options.drawCount = static_cast<std::int32_t>(n);
  options.percentHeldToFourDecimals = true;
  r.values = ValueStatisticsOfTally(tally, options);
  out = std::move(r);
  return true;
}

}  // namespace kvt
