/*
 * Works out, for each value in a range, how often it came out, how long it has been missing, its
 * longest absence, its frequency and its cycle, and adds up counts by year. The Show functions
 * turn the cell texts of a grid column into RowEntries, and BuildTable sends these through
 * TallyEntries and ValueStatisticsOfTally to get rows ready to show. Rows are numbered from 1 in
 * the order given, and delays and gaps depend on that order. Frequencies and cycles are held as
 * Currency, in ten-thousandths, and rounded to two decimals only for display.
 */
#include "archive/value_statistics.h"

#include <algorithm>
#include <cstdio>

#include "core/text_file.h"

namespace kvt {

namespace {

int FieldValue(std::string_view s, std::size_t start, std::size_t len) {
  // A cell too short for the field gives 0, and substr is never called with a start past the end,
  // which would throw.
  if (start >= s.size()) return 0;
  return static_cast<int>(RoundHalfEven(Val(s.substr(start, len))));
}

StatTable BuildTable(int lo, int hi, std::span<const RowEntries> rows, std::size_t cycleWidth,
                     const std::string& header) {
  ValueStatisticsOptions options;
  options.lo = lo;
  options.hi = hi;
  options.cycleWidth = cycleWidth;
  const std::vector<ValueStat> stats = ComputeValueStatistics(rows, options);
  StatTable table;
  // One grid row for each value plus one more: values 1 to 55 give 56.
  table.gridRows = hi - lo + 2;
  table.rows.reserve(stats.size());
  for (const ValueStat& v : stats) {
    StatRow r;
    r.value = v.value;
    r.count = v.count;
    r.delay = v.delay;
    r.longest = v.longest;
    r.frequency = v.frequencyText;
    r.cycle = v.cycleText;
    r.cycleColour = v.cycleColour;
    r.cycleBold = v.cycleBold;
    // These two are overwritten for each value, so after the loop the table holds the cycle and
    // frequency of the last one, hi.
    table.StatCycle = v.cycle;
    table.StatFrequency = v.frequency;
    table.rows.push_back(std::move(r));
  }
  table.caption = header + "   --    Num.Col." + std::to_string(rows.size());
  return table;
}

RowEntries OneValue(const std::string& cell, int lo, int hi) {
  RowEntries r;
  const long long v = RoundHalfEven(Val(cell));
  // A value outside the range leaves the row without entries, but the row itself remains and
  // counts in the delays.
  if (v >= lo && v <= hi) r.e[r.n++] = static_cast<int>(v);
  return r;
}

}  // namespace

StatColumnKind StatisticsKindOfColumn(int c) {
  if (c == 1) return StatColumnKind::Numbers;
  // These columns also lie within 2 to 61, so this test has to come before the range test below.
  if (c == 48 || c == 49 || c == 50 || c == 51 || c == 54) return StatColumnKind::Sums;
  if (c >= 2 && c <= 61) return StatColumnKind::Values;
  return StatColumnKind::None;
}

SelectedDraws GetSelectedDraws(int currentRow, int selectionEndRow, int gridRowCount) {
  SelectedDraws s{std::min(currentRow, selectionEndRow), std::max(currentRow, selectionEndRow)};
  // A single row counts as no selection and means all the draws. In a grid of 101 rows, 7 and 3
  // give draws 3 to 7, while 5 and 5 give 1 to 100.
  if (currentRow == selectionEndRow) s = {1, gridRowCount - 1};
  return s;
}

EntryTally::EntryTally(int lo_, int hi_, std::int32_t drawCount) : lo(lo_), hi(hi_), rows(drawCount) {
  const std::size_t size = static_cast<std::size_t>(std::max(0, hi - lo + 1));
  counts.assign(size, 0);
  delays.assign(size, rows);  // never seen: the whole selection
  longest.assign(size, 0);
  // Zero means not seen yet, which works because rows are numbered from 1.
  last.assign(size, 0);
}

// Rows must come in ascending order. With 10 rows and an entry in rows 3 and 7, the gaps are 3 - 1
// - 0 = 2 and 7 - 1 - 3 = 3, so longest is 3 and the delay is 10 - 7 = 3. The rows after the last
// appearance go into the delay only, so an entry never seen has longest 0 and the full delay.
void EntryTally::Count(int entry, std::int32_t row) {
  if (entry < lo || entry > hi) return;
  const std::size_t x = static_cast<std::size_t>(entry - lo);
  ++counts[x];
  // The repeat has been counted above, but without this return its gap would come out as -1 and
  // the delay would be worked out again for nothing.
  if (last[x] == row) return;  // the same entry twice in one row
  longest[x] = std::max(longest[x], row - 1 - last[x]);
  last[x] = row;
  delays[x] = rows - row;
}

EntryTally TallyEntries(int lo, int hi, std::span<const RowEntries> rows, std::int32_t drawCount) {
  // A negative drawCount means that the rows given are all the draws.
  EntryTally t(lo, hi, drawCount >= 0 ? drawCount : static_cast<int>(rows.size()));
  std::int32_t i = 0;
  for (const RowEntries& r : rows) {
    ++i;
    for (int k = 0; k < r.n; ++k) t.Count(r.e[k], i);
  }
  return t;
}

// Judges the text as shown, not the exact cycle, so colour and figure agree: 1.996 is shown as
// 2.00 and is therefore red.
CycleColour CycleColourOf(const std::string& shownCycle) {
  const double shown = Val(shownCycle);
  if (shown >= 2) return {kCycleRed, true};
  if (shown >= 1) return {kCycleOrange, true};
  return {};
}

Currency StatFrequencyOf(std::int32_t rows, std::int32_t count) {
  if (count <= 0) return Currency{};
  // Widened first, because from 214749 rows on the product no longer fits in 32 bits.
  const std::int64_t n = static_cast<std::int64_t>(rows) * 10000;
  std::int64_t q = n / count, r = n % count;
  // 100 rows and 3 appearances give 33.3333. At an exact half the even neighbour wins: 1 row over
  // 32 is 312.5 ten-thousandths and stays 312, 3 rows over 32 is 937.5 and becomes 938.
  if (2 * r > count || (2 * r == count && q % 2 != 0)) ++q;  // halves to even
  return Currency{q};
}

// Divides the delay by the frequency already rounded to four decimals: 100 rows, 4 appearances and
// a delay of 50 give 50 / 25 = 2. A value that never came out has cycle 0, however long its delay.
float StatCycleSingle(std::int32_t rows, std::int32_t count, std::int32_t delay) {
  if (count <= 0) return 0;
  const Currency f = StatFrequencyOf(rows, count);
  if (f.tenThousandths == 0) return 0;
  return static_cast<float>(static_cast<double>(delay) / f.ToDouble());
}

Currency ComputeStatCycle(std::int32_t rows, std::int32_t count, std::int32_t delay) {
  return Currency::FromDouble(StatCycleSingle(rows, count, delay));
}

// Only neighbouring draws of the same year are grouped, so a year that comes back later gets a
// second row. An empty range gives an empty table.
YearTable ComputeYearTable(std::span<const RowEntries> rows, std::span<const std::string> years, int lo, int hi,
                           bool complete, std::size_t mediaWidth) {
  YearTable table;
  if (hi < lo) return table;
  const std::size_t size = static_cast<std::size_t>(hi - lo + 1);
  std::vector<std::int32_t> total(size, 0), count(size, 0);
  std::string previous;
  bool seen = false;
  const std::size_t n = std::min(rows.size(), years.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& year = years[i];
    if (!seen || year != previous) {
      if (seen) {
        // The finished year is stored under its own name before previous and the counts pass to
        // the next one.
        table.rows.push_back({previous, count});
        std::fill(count.begin(), count.end(), 0);
      }
      previous = year;
      seen = true;
      // The years finished so far are kept, but no averages are made.
      if (Trim(year).empty()) return table;  // a draw without a year ends the table
    }
    const RowEntries& r = rows[i];
    for (int k = 0; k < r.n; ++k) {
      if (r.e[k] < lo || r.e[k] > hi) continue;
      const std::size_t x = static_cast<std::size_t>(r.e[k] - lo);
      ++count[x];
      ++total[x];
    }
  }
  // When not complete, the table stops before the last year reached and has no averages.
  if (!seen || !complete) return table;
  table.rows.push_back({previous, count});
  const float yearRows = static_cast<float>(table.rows.size());
  table.media.reserve(size);
  for (std::size_t x = 0; x < size; ++x) {
    const float mean = static_cast<float>(total[x]) / yearRows;  // single precision
    const std::string text = FormatStatNumber(Currency::FromDouble(mean));
    // The average is cut, not rounded again: 5 over 3 years is "1.67", and a width of 3 leaves
    // "1.6".
    table.media.push_back(text.substr(0, std::min(text.size(), mediaWidth)));
  }
  return table;
}

std::string FormatStatNumber(Currency value) {
  std::int64_t v = value.tenThousandths;
  const bool neg = v < 0;
  if (neg) v = -v;
  const std::int64_t hundredths = (v + 50) / 100;  // halves up, away from zero
  char buf[48];
  // The sign depends on the rounded figure, so -0.003 is shown as 0.00 and not as -0.00.
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", neg && hundredths ? "-" : "",
                static_cast<long long>(hundredths / 100), static_cast<long long>(hundredths % 100));
  return buf;
}

std::vector<ValueStat> ComputeValueStatistics(std::span<const RowEntries> rows,
                                              const ValueStatisticsOptions& o) {
  return ValueStatisticsOfTally(TallyEntries(o.lo, o.hi, rows, o.drawCount), o);
}

namespace {

// count × 100 / n in ten-thousandths, as "###0.00" shows it: to hundredths,
// halves up, either from the quotient itself or from the quotient first
// held with four decimals (halves to even).
std::int64_t PercentTenThousandths(std::int32_t count, std::int64_t n, bool heldToFourDecimals) {
  if (n <= 0 || count <= 0) return 0;
  const std::int64_t scaled = std::int64_t{count} * 1000000;  // count × 100 in ten-thousandths
  // Adding half the divisor rounds halves up in whole numbers: 1 in 800 is 0.125 percent and gives
  // 20800 / 1600 = 13, that is 0.13.
  if (!heldToFourDecimals) return (2 * scaled / 100 + n) / (2 * n) * 100;
  std::int64_t held = scaled / n;
  const std::int64_t rest = scaled % n;
  if (2 * rest > n || (2 * rest == n && held % 2 != 0)) ++held;
  // Rounding twice can lift a figure that rounding once would not: 1 in 20161 is 0.00496 percent,
  // held as 0.0050 and shown as 0.01, while the direct way gives 0.00.
  return (held + 50) / 100 * 100;
}

}  // namespace

std::vector<ValueStat> ValueStatisticsOfTally(const EntryTally& t, const ValueStatisticsOptions& o) {
  const std::int64_t n = t.rows;
  std::vector<ValueStat> out;
  out.reserve(static_cast<std::size_t>(std::max(0, t.hi - t.lo + 1)));
  // Cuts without rounding, then trims: at width 4, "10.25" becomes "10.2".
  auto cut = [](const std::string& text, std::size_t width) {
    return Trim(std::string_view(text).substr(0, std::min(text.size(), width)));
  };
  for (int e = t.lo; e <= t.hi; ++e) {
    const std::size_t k = static_cast<std::size_t>(e - t.lo);
    ValueStat v;
    v.value = e;
    v.count = t.counts[k];
    v.delay = t.delays[k];
    v.longest = t.longest[k];
    v.frequency = StatFrequencyOf(t.rows, v.count);
    v.cycle = ComputeStatCycle(t.rows, v.count, v.delay);
    v.frequencyText = FormatStatNumber(v.frequency);
    v.cycleText = cut(o.cycleHeldToFourDecimals ? FormatStatNumber(v.cycle)
                                                : FormatFixedSingle(StatCycleSingle(t.rows, v.count, v.delay), 2),
                      o.cycleWidth);
    // Taken from the text after the cut, so the colour matches what the user reads.
    const CycleColour colour = CycleColourOf(v.cycleText);
    v.cycleColour = colour.colour;
    v.cycleBold = colour.bold;
    v.percentText = cut(FormatStatNumber(Currency{PercentTenThousandths(v.count, n, o.percentHeldToFourDecimals)}),
                        o.percentWidth);
    out.push_back(std::move(v));
  }
  return out;
}

// Each cell holds five numbers of two digits, three characters apart, as in "01 12 23 34 45". They
// must rise strictly within 1 to 55; a repeated number, a wrong order or a short cell makes the
// whole row invalid.
StatTable ShowNumberStatistics(std::span<const std::string> cells, const std::string& header) {
  std::vector<RowEntries> rows(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    RowEntries r;
    bool valid = true;
    for (int k = 0; k < 5; ++k) {
      r.e[k] = FieldValue(cells[i], static_cast<std::size_t>(3 * k), 2);
      valid = valid && r.e[k] >= 1 && r.e[k] <= 55 && (k == 0 || r.e[k] > r.e[k - 1]);
    }
    r.n = valid ? 5 : 0;  // a row that is not a draw brings no number out
    // An invalid row still takes its place in the list, so it lengthens the delays and counts in
    // the frequencies.
    rows[i] = r;
  }
  return BuildTable(1, 55, rows, 7, header);
}

StatTable ShowValueStatistics(std::span<const std::string> cells, const std::string& header) {
  std::vector<RowEntries> rows;
  rows.reserve(cells.size());
  for (const std::string& c : cells) rows.push_back(OneValue(c, 0, 55));
  return BuildTable(0, 55, rows, 5, header);
}

StatTable ShowSumStatistics(std::span<const std::string> cells, const std::string& header) {
  std::vector<RowEntries> rows;
  rows.reserve(cells.size());
  for (const std::string& c : cells) rows.push_back(OneValue(c, 0, 265));
  return BuildTable(0, 265, rows, 4, header);
}

}  // namespace kvt
