#include "conditions/editors/number_stat_ranges.h"

#include <algorithm>
#include <array>

#include "archive/archive_files.h"
#include "archive/statistics_archive.h"
#include "archive/value_statistics.h"
#include "core/numeric.h"
#include "core/text_file.h"

namespace kvt {

const IntervalGridConfig& NumberStatRangesConfig() {
  static const IntervalGridConfig config = [] {
    IntervalGridConfig c;
    c.gridRows = 7;
    c.gridCols = 10;
    c.rowNames = {"Usciti", "Frequenza", "Ritardo", "Ritardo Max", "Ciclo", "%Uscita"};
    c.headers = {"", "Min.", "Max.", "Min.", "Max.", "Min.", "Max.", "", "Min.", "Max."};
    c.recoveryColumns = {8, 9};
    c.boundOfColumn = {0, 1, 2, 3, 4, 5, 6, 0, 7, 8};
    c.levelColumn = 7;
    c.levelText = "Rec.";
    c.nameColour = 12648384;  // light green, as the level column
    c.columnWidthsTwips = {900, 600, 600, 600, 600, 600, 600, 500, 600, 600};
    c.rowHeightTwips = 470;
    c.lastBoundColumn = 9;
    c.allowComma = true;
    c.commaRows = {1, 4, 5};
    c.twoDecimalRows = {1, 4, 5};
    c.scale = 10000;
    c.highestWhole = 100000;
    c.clampedWhole = "99999";
    c.firstComboIndex = 0;
    c.boundPairs = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    return c;
  }();
  return config;
}

Long WinningColumnRows(Long drawCount) { return std::clamp<Long>(drawCount, 0, kWinningColumnWindow); }

namespace {

// The plain form of hundredths: no blanks, no trailing zeros ("15", "13.5",
// "0.33").
std::string PlainHundredths(std::int64_t h) {
  std::string t = std::to_string(h / 100);
  const std::int64_t f = h % 100;
  if (f == 0) return t;
  t += '.';
  t += static_cast<char>('0' + f / 10);
  if (f % 10 != 0) t += static_cast<char>('0' + f % 10);
  return t;
}

// A money value to hundredths as "###0.00" gives it: halves up.
std::int64_t HundredthsHalfUp(Currency c) { return (c.tenThousandths + 50) / 100; }

}  // namespace

WinningColumnStatistics ComputeWinningColumnStatistics(const std::filesystem::path& archive, Long drawCount) {
  WinningColumnStatistics out;
  const Long w = std::max<Long>(0, drawCount);
  const Long b = WinningColumnRows(w);
  const Long skip = w - b;
  std::error_code ec;
  if (!std::filesystem::exists(archive, ec)) return out;
  // The lines read as every reader of the working archive reads them: a line
  // that holds no draw is left out and named, and the statistics go on with
  // the other draws of the window.
  const StatisticsArchiveRead read = ReadStatisticsArchive(archive, kWorkingArchive, -1);
  if (!read.readable) {
    out.notice = read.notice;
    return out;
  }
  const std::size_t first = std::min(read.lines.size(), static_cast<std::size_t>(skip));
  std::vector<const StatisticsArchiveLine*> lines = DrawLinesFrom(read, first, kWorkingArchive, out.notice);
  // More lines than rows: the first pass fills the rows there are, no more.
  const bool moreThanRows = static_cast<Long>(read.lines.size() - first) > b;
  if (moreThanRows) {
    const StatisticsArchiveLine* end = read.lines.data() + first + static_cast<std::size_t>(b);
    lines.erase(std::find_if(lines.begin(), lines.end(), [end](const StatisticsArchiveLine* l) { return l >= end; }),
                lines.end());
  }

  std::array<std::int32_t, 56> count{}, delay{}, gap{}, longest{};
  // The count of draws leaves out the lines left out, so that the figures are
  // those of the archive without them.
  const Long leftOut = moreThanRows ? 0 : static_cast<Long>(read.lines.size() - first - lines.size());
  const std::int32_t n = static_cast<std::int32_t>(b - leftOut);
  std::int32_t countdown = n;
  out.rows.reserve(lines.size());
  for (const StatisticsArchiveLine* l : lines) {
    const std::array<std::uint8_t, 5>& d = l->numbers;
    const std::string_view text = std::string_view(l->line).substr(0, 14);
    --countdown;
    std::array<bool, 56> inDraw{};
    for (int x : d) {
      ++count[static_cast<std::size_t>(x)];
      delay[static_cast<std::size_t>(x)] = countdown;
      inDraw[static_cast<std::size_t>(x)] = true;
    }
    for (std::size_t x = 0; x <= 55; ++x)
      if (!inDraw[x]) ++gap[x];
    for (int x : d) {
      const std::size_t k = static_cast<std::size_t>(x);
      longest[k] = std::max(longest[k], gap[k]);
    }
    for (int x : d) gap[static_cast<std::size_t>(x)] = 0;

    WinningColumnRow row;
    row.column = Cp1252ToUtf8(text);
    std::int64_t percent = 0, frequency = 0;
    for (int x : d) {
      const std::size_t k = static_cast<std::size_t>(x);
      row.drawn += count[k];
      row.longest += longest[k];
      frequency += HundredthsHalfUp(StatFrequencyOf(n, count[k]));
      // count × 100 / b to four decimals (halves to even), then to two.
      const std::int64_t num = std::int64_t{count[k]} * 100 * 10000;
      std::int64_t q = num / n, r = num % n;
      if (2 * r > n || (2 * r == n && q % 2 != 0)) ++q;
      percent += HundredthsHalfUp(Currency{q});
    }
    row.frequency = PlainHundredths(frequency);
    row.percent = PlainHundredths(percent);
    out.rows.push_back(std::move(row));
  }
  if (moreThanRows) return out;

  for (std::size_t x = 1; x <= 55; ++x)
    if (count[x] == 0) delay[x] = n;
  for (std::size_t r = 0; r < out.rows.size(); ++r) {
    WinningColumnRow& row = out.rows[r];
    std::int64_t cycle = 0;
    for (int x : lines[r]->numbers) {
      const std::size_t k = static_cast<std::size_t>(x);
      row.delay += delay[k];
      if (count[k] > 0) cycle += ComputeStatCycle(n, count[k], delay[k]).tenThousandths;
    }
    const std::int64_t h = HundredthsHalfUp(Currency{cycle});
    row.cycle = PlainHundredths(h);
    row.cycleBold = h >= 100;
    row.cycleColour = h >= 200 ? kCycleRed : h >= 100 ? kCycleOrange : kCycleBlack;
  }
  out.complete = true;
  return out;
}

}  // namespace kvt
