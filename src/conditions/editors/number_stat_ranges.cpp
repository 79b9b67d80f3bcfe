#include "conditions/editors/number_stat_ranges.h"

#include <algorithm>
#include <array>

#include "archive/archive_files.h"
#include "archive/line_source.h"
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
  LineSource in(archive);
  if (!in.IsOpen()) return out;

  std::array<std::int32_t, 56> count{}, delay{}, gap{}, longest{};
  const std::int32_t n = static_cast<std::int32_t>(b);
  std::int32_t countdown = n;
  std::vector<std::array<std::uint8_t, 5>> numbers;
  numbers.reserve(static_cast<std::size_t>(b));
  std::string_view line;
  Long passed = 0;
  while (in.Next(line)) {
    if (passed < skip) {
      ++passed;
      continue;
    }
    if (static_cast<Long>(out.rows.size()) >= b) return out;  // more draws than rows
    const std::string_view text = line.substr(0, std::min<std::size_t>(14, line.size()));
    std::array<std::uint8_t, 5> d{};
    if (!DrawNumbersOfLine(line, d)) {
      out.notice = DamagedArchiveLineNotice(kWorkingArchive, passed + static_cast<Long>(out.rows.size()) + 1, line,
                                            DamagedLineEffect::EndsTheStatistics);
      return out;
    }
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
    numbers.push_back(d);
  }
  if (in.Failed()) return out;

  for (std::size_t x = 1; x <= 55; ++x)
    if (count[x] == 0) delay[x] = n;
  for (std::size_t r = 0; r < out.rows.size(); ++r) {
    WinningColumnRow& row = out.rows[r];
    std::int64_t cycle = 0;
    for (int x : numbers[r]) {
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
