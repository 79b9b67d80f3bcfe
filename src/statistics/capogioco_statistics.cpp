/*
 * Measures how often combinations of one to five numbers from 1 to 55 come out and how long they
 * stay away, giving the result as display rows or as a fixed-width text file. The draws are walked
 * oldest position first, and each combination's hits go into a tally cell found by its subset
 * rank. The same ranking is then used to read the cells back in listing order, so both sides must
 * rank ascending numbers with the same subset size. MeasuresOf turns a cell into delay, frequency
 * and cycle, which are formatted for a row or a file line. The two long walks report progress at
 * checkpoints and look at the stop flag there.
 */
#include "statistics/capogioco_statistics.h"

#include <algorithm>
#include <cstring>

#include "archive/value_statistics.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "development/overlap_index.h"
#include "statistics/combination_statistics.h"

namespace kvt {

namespace {

// Counters of one combination while the draws are walked.
struct ComboTally {
  // Positions are 1-based and must arrive in ascending order. Since last starts at 0, the wait
  // before the first hit counts as a gap: hits at 3 and 7 leave gaps of 2 and 3, so maxGap is 3.
  // The open gap after the last hit is not included.
  std::int32_t hits = 0, last = 0, maxGap = 0;
  void Hit(std::int32_t position) {
    maxGap = std::max(maxGap, position - last - 1);
    last = position;
    ++hits;
  }
};

std::array<std::uint8_t, 5> Sorted(const std::array<std::uint8_t, 5>& numbers) {
  std::array<std::uint8_t, 5> s = numbers;
  std::sort(s.begin(), s.end());
  return s;
}

// Adds each draw of `table` to the k-subsets of its numbers that hold
// `must` (any when 0) and, when `smallest`, have `must` as their least number.
void TallySubsets(const DrawTable& table, int k, int must, bool smallest, std::vector<ComboTally>& tally) {
  // The tally must already have SubsetRankCount(k) cells. Hits are added to what it holds, nothing
  // is cleared here.
  const PositionSubsets& subsets = SubsetsOfFive(k);
  for (const CapogiocoDraw& d : table) {
    const std::array<std::uint8_t, 5> s = Sorted(d.numbers);
    for (int i = 0; i < subsets.count; ++i) {
      std::uint8_t chosen[5];
      bool holds = must == 0;
      for (int j = 0; j < k; ++j) {
        chosen[j] = s[subsets.positions[i][j]];
        if (chosen[j] == must) holds = true;
      }
      // The first chosen number is the least one because the draw was sorted and the position
      // lists are taken to ascend. For the draw 3 8 20 31 50 with k 2, must 8 and smallest set,
      // 8-20, 8-31 and 8-50 count while 3-8 is skipped.
      if (!holds || (smallest && chosen[0] != must)) continue;
      tally[SubsetRank(chosen, k)].Hit(d.position);
    }
  }
}


std::string CommaText(Currency value) { return WithDecimalComma(FormatStatNumber(value)); }


// Appends `text` left-aligned in a field of `width` (cut when longer).
void AppendField(std::string& out, const char* text, std::size_t length, std::size_t width) {
  // Taking the minimum first keeps width - n from wrapping around. A text that fills the field
  // leaves no blank before the next one.
  const std::size_t n = std::min(length, width);
  out.append(text, n);
  out.append(width - n, ' ');
}

// The plain number form of a whole number: a sign place, then the digits.
std::size_t PlainInteger(char* buf, long long value) {
  char digits[24];
  std::size_t n = 0;
  // Negating in unsigned arithmetic keeps the lowest long long value defined, where a signed
  // negation would overflow.
  unsigned long long v = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  // The digits come out lowest first and are reversed below. The do loop runs once even for 0,
  // giving " 0". No terminator is written, so callers must use the returned length.
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  std::size_t at = 0;
  buf[at++] = value < 0 ? '-' : ' ';
  while (n > 0) buf[at++] = digits[--n];
  return at;
}

// A four-decimal value shown with two decimals (halves up), with `point`
// as separator ("###0.00"), or read back and written in the plain number
// form (`plain`: " 96.77", " .41", " 10", " 0").
std::size_t TwoDecimals(char* buf, Currency value, char point, bool plain) {
  const std::int64_t v = value.tenThousandths;
  const bool negative = v < 0;
  // Rounding works on the magnitude, so halves move away from zero: 9.6750 is 96750, plus 50 and
  // divided by 100 gives 968, shown as 9.68. A value such as -0.0049 becomes 0 hundredths, and the
  // sign tests below then drop its minus.
  const std::int64_t hundredths = ((negative ? -v : v) + 50) / 100;
  const std::int64_t whole = hundredths / 100, fraction = hundredths % 100;
  std::size_t at = 0;
  if (plain) {
    buf[at++] = negative && hundredths != 0 ? '-' : ' ';
    // The plain form leaves out a zero whole part when decimals follow, and a trailing zero
    // decimal: 0.50 becomes " .5" and 10.05 becomes " 10.05". Its separator is a full stop
    // whatever `point` says.
    if (whole != 0 || fraction == 0) {
      char digits[24];
      const std::size_t n = PlainInteger(digits, whole);
      // Skips the sign place that PlainInteger puts first, because the sign has already been
      // handled here.
      std::memcpy(buf + at, digits + 1, n - 1);
      at += n - 1;
    }
    if (fraction != 0) {
      buf[at++] = '.';
      buf[at++] = static_cast<char>('0' + fraction / 10);
      if (fraction % 10 != 0) buf[at++] = static_cast<char>('0' + fraction % 10);
    }
    return at;
  }
  if (negative && hundredths != 0) buf[at++] = '-';
  char digits[24];
  const std::size_t n = PlainInteger(digits, whole);
  std::memcpy(buf + at, digits + 1, n - 1);
  at += n - 1;
  buf[at++] = point;
  buf[at++] = static_cast<char>('0' + fraction / 10);
  buf[at++] = static_cast<char>('0' + fraction % 10);
  return at;
}

// Expects 0 to 99; a larger number would yield a character that is not a digit.
void AppendTwoDigits(std::string& out, int n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

// Walks the r-subsets of `pool` (ascending) in lexicographic order; `visit`
// gets the chosen numbers and returns false to stop.
template <class Visit>
void ForEachSubset(const std::vector<int>& pool, int r, Visit&& visit) {
  const int size = static_cast<int>(pool.size());
  if (r > size) return;
  // The index arrays hold five places, so r must not exceed 5.
  std::array<int, 5> idx{};
  for (int i = 0; i < r; ++i) idx[static_cast<std::size_t>(i)] = i;
  std::array<int, 5> chosen{};
  for (;;) {
    for (int i = 0; i < r; ++i) chosen[static_cast<std::size_t>(i)] = pool[static_cast<std::size_t>(idx[static_cast<std::size_t>(i)])];
    if (!visit(chosen)) return;
    // Finds the rightmost index that can still grow, raises it and packs the later ones right
    // behind it. With four numbers and r 2, indexes 0,3 are followed by 1,2, since 3 is already
    // the highest value for the second place.
    int i = r - 1;
    while (i >= 0 && idx[static_cast<std::size_t>(i)] == size - r + i) --i;
    if (i < 0) return;
    ++idx[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < r; ++j) idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
  }
}

// Only the first k entries are read, in any order; the rest may be filler zeros.
std::uint32_t RankOf(const std::array<int, 5>& numbers, int k) {
  std::uint8_t b[5];
  for (int i = 0; i < k; ++i) {
    // Insertion into the sorted prefix: at most five numbers.
    int j = i;
    const auto x = static_cast<std::uint8_t>(numbers[static_cast<std::size_t>(i)]);
    for (; j > 0 && b[j - 1] > x; --j) b[j] = b[j - 1];
    b[j] = x;
  }
  return SubsetRank(b, k);
}

}  // namespace

// Each kept draw carries its place in the full list, not in the filtered table, so delays computed
// later count the draws without this number too. A number outside 1 to 55 gives an empty table.
DrawTable CollectCapogiocoDraws(const std::vector<StatDraw>& draws, int number) {
  DrawTable table;
  if (number < 1 || number > 55) return table;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const StatDraw& d = draws[i];
    if (std::find(d.numbers.begin(), d.numbers.end(), number) == d.numbers.end()) continue;
    CapogiocoDraw e;
    e.position = static_cast<std::int32_t>(i + 1);
    for (std::size_t j = 0; j < 5; ++j) e.numbers[j] = static_cast<std::uint8_t>(d.numbers[j]);
    table.push_back(e);
  }
  return table;
}

// A combination that never came out has waited all n draws, and its other measures keep their
// defaults. Otherwise the delay is the open gap: with n 100 and a last hit at 93 it is 7. That gap
// is not merged into maxDelay, which covers closed gaps only, so the delay can be the larger of
// the two.
ComboMeasures MeasuresOf(std::int32_t n, std::int32_t hits, std::int32_t lastHit, std::int32_t maxGap) {
  ComboMeasures m;
  m.hits = hits;
  if (hits <= 0) {
    m.delay = n;
    return m;
  }
  m.delay = n - lastHit;
  m.maxDelay = maxGap;
  m.frequency = StatFrequencyOf(n, hits);
  m.cycle = ComputeStatCycle(n, hits, m.delay);
  return m;
}

CapogiocoRow MakeCapogiocoRow(std::string combination, const ComboMeasures& m) {
  CapogiocoRow row;
  row.combination = std::move(combination);
  row.m = m;
  row.hitsText = Str(m.hits);
  row.frequencyText = CommaText(m.frequency);
  row.delayText = Str(m.delay);
  row.maxDelayText = Str(m.maxDelay);
  row.cycleText = CommaText(m.cycle);
  // The colour is chosen from the number text before the decimal comma is put in, unlike
  // cycleText.
  const CycleColour colour = CycleColourOf(FormatStatNumber(m.cycle));
  row.cycleColour = colour.colour;
  row.cycleBold = colour.bold;
  return row;
}

// `table` must hold only draws that contain the capogioco, as CollectCapogiocoDraws builds it,
// with positions no greater than n. An invalid size or capogioco returns no rows.
std::vector<CapogiocoRow> ListCapogiocoCombinations(int size, std::int32_t n, int capogioco, const DrawTable& table,
                                                    const std::atomic<bool>* stop,
                                                    const CapogiocoProgress& progress) {
  std::vector<CapogiocoRow> rows;
  if (size < 2 || size > 5 || capogioco < 1 || capogioco > 55) return rows;
  // The other numbers as places 1..54 among the numbers without the
  // capogioco (the order stays): their subsets are ranked among those.
  auto place = [capogioco](int x) { return static_cast<std::uint8_t>(x < capogioco ? x : x - 1); };
  // Inverse of `place`: with capogioco 10, number 9 stays place 9 and number 11 is place 10.
  auto numberAt = [capogioco](int p) { return p < capogioco ? p : p + 1; };
  const int r = size - 1;
  const PositionSubsets& subsets = SubsetsOfFive(r);
  std::vector<ComboTally> tally(SubsetRankCount(r));
  std::vector<std::array<std::uint8_t, 4>> drawn;  // the quintuples that came out
  for (const CapogiocoDraw& d : table) {
    const std::array<std::uint8_t, 5> sorted = Sorted(d.numbers);
    std::uint8_t others[5];
    int k = 0;
    for (std::uint8_t x : sorted)
      if (x != capogioco && k < 4) others[k++] = place(x);
    // Fewer than four others remain when the capogioco is repeated in a draw; such a draw is not
    // counted.
    if (k != 4) continue;
    for (int i = 0; i < subsets.count; ++i) {
      std::uint8_t chosen[4];
      bool inside = true;
      for (int j = 0; j < r; ++j) {
        // The subsets are built for five positions but only four other numbers exist, so those
        // touching the fifth position are dropped. For r 2 that leaves 6 of the 10 pairs.
        if (subsets.positions[i][j] >= 4) inside = false;
        else chosen[j] = others[subsets.positions[i][j]];
      }
      if (!inside) continue;
      ComboTally& t = tally[SubsetRank(chosen, r)];
      // Must come before Hit: the zero count marks the first appearance, so each quintuple is
      // recorded once.
      if (size == 5 && t.hits == 0) drawn.push_back({chosen[0], chosen[1], chosen[2], chosen[3]});
      t.Hit(d.position);
    }
  }
  // The capogioco is written first and the others ascend after it, even when they are smaller:
  // capogioco 30 with places 5 and 30 reads "30-05-31".
  auto emit = [&](const std::uint8_t* places) {
    const ComboTally& t = tally[SubsetRank(places, r)];
    std::string text;
    AppendTwoDigits(text, capogioco);
    for (int i = 0; i < r; ++i) {
      text += '-';
      AppendTwoDigits(text, numberAt(places[i]));
    }
    rows.push_back(MakeCapogiocoRow(std::move(text), MeasuresOf(n, t.hits, t.last, t.maxGap)));
  };
  const int checkpoint = size == 3 ? 100 : size == 4 ? 55 : 1;
  bool stopped = false;
  auto poll = [&](int firstOther) {
    // Pairs never reach a checkpoint, so they neither report here nor look at the stop flag. After
    // a stop, the rows built so far are still returned.
    if (size < 3 || static_cast<std::int64_t>(rows.size()) % checkpoint != 0) return true;
    if (progress) progress(26.3 * firstOther, static_cast<std::int64_t>(rows.size()));
    if (stop != nullptr && stop->load()) stopped = true;
    return !stopped;
  };
  if (size == 5) {
    // Only what came out is listed: the drawn quintuples in the order of
    // their other numbers.
    std::sort(drawn.begin(), drawn.end());
    for (const auto& q : drawn) {
      emit(q.data());
      if (!poll(numberAt(q[0]))) break;
    }
  } else {
    // For sizes 2 to 4 combinations without a hit are listed too: 54, 1431 or 24804 rows.
    std::vector<int> pool;
    for (int p = 1; p <= 54; ++p) pool.push_back(p);
    ForEachSubset(pool, r, [&](const std::array<int, 5>& places) {
      std::uint8_t b[4];
      for (int i = 0; i < r; ++i) b[i] = static_cast<std::uint8_t>(places[static_cast<std::size_t>(i)]);
      emit(b);
      return poll(numberAt(places[0]));
    });
  }
  if (!stopped && progress) {
    // Where the loop over the first other number ends: one past its bound,
    // one further when the bound is the capogioco itself.
    const int bound = 57 - size;
    // For size 3 the bound is 54, so the closing value uses 55, or 56 when the capogioco is 54.
    progress(26.3 * (size == 2 ? 56 : bound + 1 + (capogioco == bound ? 1 : 0)), static_cast<std::int64_t>(rows.size()));
  }
  return rows;
}

// Draws after the n-th are ignored, keeping positions within the n from which delays are measured.
// All 55 numbers get a row, drawn or not.
std::vector<CapogiocoRow> ComputeAmbataTable(const std::vector<StatDraw>& draws, std::int32_t n) {
  DrawTable all;
  all.reserve(draws.size());
  for (std::size_t i = 0; i < draws.size() && static_cast<std::int64_t>(i) < n; ++i) {
    CapogiocoDraw e;
    e.position = static_cast<std::int32_t>(i + 1);
    for (std::size_t j = 0; j < 5; ++j) e.numbers[j] = static_cast<std::uint8_t>(draws[i].numbers[j]);
    all.push_back(e);
  }
  std::vector<ComboTally> tally(SubsetRankCount(1));
  TallySubsets(all, 1, 0, false, tally);
  std::vector<CapogiocoRow> rows;
  for (int x = 1; x <= 55; ++x) {
    const ComboTally& t = tally[RankOf({x, 0, 0, 0, 0}, 1)];
    rows.push_back(MakeCapogiocoRow(Str(x), MeasuresOf(n, t.hits, t.last, t.maxGap)));
  }
  return rows;
}

namespace {

// One data line of the file, appended to `out` without its CR LF.
void AppendCombinationStatsLine(std::string& out, int size, const std::string& combination, const ComboMeasures& m) {
  // Quintuple lines differ from the others: no two leading blanks, and decimals in the plain form.
  // The fields add up to 92 characters, 94 with the blanks.
  char buf[32];
  if (size != 5) out.append(2, ' ');
  AppendField(out, combination.data(), combination.size(), 24);
  AppendField(out, buf, PlainInteger(buf, m.hits), 14);
  AppendField(out, buf, TwoDecimals(buf, m.frequency, ',', size == 5), 14);
  AppendField(out, buf, PlainInteger(buf, m.delay), 15);
  AppendField(out, buf, PlainInteger(buf, m.maxDelay), 15);
  AppendField(out, buf, TwoDecimals(buf, m.cycle, ',', size == 5), 10);
}

}  // namespace

std::string CombinationStatsLine(int size, const std::string& combination, const ComboMeasures& m) {
  std::string line;
  AppendCombinationStatsLine(line, size, combination, m);
  return line;
}

CombinationStatsRun WriteAllCombinationStats(const std::filesystem::path& path, int size, bool onlyDrawn,
                                             const std::vector<StatDraw>& draws, std::int32_t n,
                                             const std::atomic<bool>* stop,
                                             const CombinationStatsProgress& progress) {
  CombinationStatsRun run;
  // An invalid size returns before the file is opened, with no error text set.
  if (size < 2 || size > 5) return run;
  ReplacingFile file(path);
  if (!file.IsOpen()) {
    run.error = "Impossibile creare il file";
    return run;
  }
  file.Write(std::string(kCombinationStatsHeader) + "\r\n");
  std::vector<StatDraw> used(draws.begin(), draws.begin() + std::min<std::size_t>(draws.size(),
                                                                           static_cast<std::size_t>(std::max(n, 0))));
  std::vector<ComboTally> tally(SubsetRankCount(size));
  const int checkpoint = size == 3 ? 100 : size == 4 ? 55 : 1;
  std::string buffer, text;
  for (int a = 1; a <= 54 && !run.stopped; ++a) {
    const DrawTable table = CollectCapogiocoDraws(used, a);
    // One tally serves every first number without clearing, because a combination is counted only
    // under its least number and so its cell is filled in a single pass.
    TallySubsets(table, size, a, true, tally);
    std::vector<int> pool;
    for (int x = a + 1; x <= 55; ++x) pool.push_back(x);
    std::int64_t sinceCheckpoint = 0;
    int lastSecond = a + 1;
    // Near the end the pool can be too small, as with size 4 and a 53, where only 54 and 55
    // remain. The walk then visits nothing, yet the first number still counts as done.
    ForEachSubset(pool, size - 1, [&](const std::array<int, 5>& others) {
      std::array<int, 5> full{a, 0, 0, 0, 0};
      for (int i = 0; i < size - 1; ++i) full[static_cast<std::size_t>(i + 1)] = others[static_cast<std::size_t>(i)];
      const ComboTally& t = tally[RankOf(full, size)];
      // Skipped combinations do not advance the checkpoint count, so progress and stop checks
      // follow written lines only.
      if (onlyDrawn && t.hits == 0) return true;
      text.clear();
      AppendTwoDigits(text, a);
      for (int i = 0; i < size - 1; ++i) {
        text += '-';
        AppendTwoDigits(text, others[static_cast<std::size_t>(i)]);
      }
      AppendCombinationStatsLine(buffer, size, text, MeasuresOf(n, t.hits, t.last, t.maxGap));
      buffer += "\r\n";
      ++run.linesWritten;
      lastSecond = others[0];
      // Flushes at one mebibyte, which keeps the full listing from being held in memory.
      if (buffer.size() >= (1u << 20)) {
        file.Write(buffer);
        buffer.clear();
      }
      if (size >= 3 && ++sinceCheckpoint % checkpoint == 0) {
        if (progress) progress(a + 1, run.linesWritten, 26.3 * lastSecond);
        if (stop != nullptr && stop->load()) {
          run.stopped = true;
          // Ends the subset walk; the outer loop then ends on run.stopped.
          return false;
        }
      }
      return true;
    });
    if (!run.stopped) {
      ++run.firstNumbersDone;
      if (progress) progress(a + 1, run.linesWritten, 26.3 * (size == 2 ? 56 : 57 - size + 1));
    }
  }
  // Reached after a stop as well: the lines gathered so far are written and committed, so both
  // `stopped` and `written` can be true.
  file.Write(buffer);
  const WriteResult result = file.Commit();
  if (result == WriteResult::Ok) {
    run.written = true;
  } else {
    run.error = result == WriteResult::DiskFull ? "Spazio sul disco esaurito: il file precedente resta com'era"
                                                : "Errore di scrittura: il file precedente resta com'era";
  }
  return run;
}

}  // namespace kvt
