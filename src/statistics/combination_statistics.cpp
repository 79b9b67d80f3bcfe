/*
 * Counts numbers, pairs and triples by giving each an integer code, tallying the codes draw by
 * draw and reading the finished statistics back by code into labelled rows. Pairs and triples
 * share TallyCodes, which receives a function that yields the codes of one draw; the numbers go
 * straight to the value statistics. The codes put the earlier number of a draw first and the rows
 * look up the smaller one first, so the five numbers of a draw must be ascending.
 */
#include "statistics/combination_statistics.h"

#include <cstdio>

namespace kvt {

namespace {

// The base is one above the largest number, so no two pairs share a code: {3, 10} is 3 * 56 + 10 =
// 178. The highest pair, {54, 55}, gives 3079, within the tally's limit of 3135.
constexpr int kCodeBase = 56;  // a pair {a, b} is a * 56 + b
constexpr int kProgressEvery = 1024;

ValueStatisticsOptions OptionsFor(int lo, int hi, std::int32_t drawCount) {
  ValueStatisticsOptions o;
  o.lo = lo;
  o.hi = hi;
  o.drawCount = drawCount;
  o.cycleWidth = o.percentWidth = 32;  // shown whole
  return o;
}

// A null pointer means the run cannot be stopped. Relaxed order is enough because the flag
// publishes no other data.
bool Stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

// Tallies the codes that `codesOf` gives for each draw (row = line number).
template <class CodesOf>
std::vector<ValueStat> TallyCodes(const std::vector<StatDraw>& draws, std::int32_t drawCount, int hi,
                                  const std::atomic<bool>* stop, const StatProgress& progress, CodesOf codesOf) {
  EntryTally tally(0, hi, drawCount);
  const std::int64_t total = static_cast<std::int64_t>(draws.size());
  std::int32_t line = 0;
  for (const StatDraw& d : draws) {
    // The line advances for every draw, even one that yields no code, so delays are measured in
    // archive draws and not in draws holding the chosen number.
    ++line;
    codesOf(d, [&](int code) { tally.Count(code, line); });
    // Stop and progress are looked at once per 1024 draws, so a shorter list runs to its end. The
    // empty result is how the callers learn of a stop.
    if (line % kProgressEvery == 0) {
      if (Stopped(stop)) return {};
      if (progress) progress(line, total);
    }
  }
  if (progress) progress(total, total);
  return ValueStatisticsOfTally(tally, OptionsFor(0, hi, drawCount));
}

bool Holds(const StatDraw& d, int n) {
  for (int x : d.numbers)
    if (x == n) return true;
  return false;
}

}  // namespace

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::vector<ValueStat> ComputeNumberStatistics(const std::vector<StatDraw>& draws, std::int32_t drawCount) {
  std::vector<RowEntries> rows(draws.size());
  for (std::size_t i = 0; i < draws.size(); ++i) {
    for (int k = 0; k < 5; ++k) rows[i].e[k] = draws[i].numbers[static_cast<std::size_t>(k)];
    rows[i].n = 5;
  }
  return ComputeValueStatistics(rows, OptionsFor(1, 55, drawCount));
}

std::vector<CombinationRow> ComputePairStatistics(const std::vector<StatDraw>& draws, std::int32_t drawCount,
                                                  int chosen, const std::atomic<bool>* stop,
                                                  const StatProgress& progress) {
  const std::vector<ValueStat> stats =
      TallyCodes(draws, drawCount, kCodeBase * kCodeBase - 1, stop, progress, [chosen](const StatDraw& d, auto count) {
        // With a chosen number the code is just the partner, 1 to 55, so the rows below index the
        // statistics by p and not by a pair code.
        if (chosen > 0) {
          if (!Holds(d, chosen)) return;
          for (int x : d.numbers)
            if (x != chosen) count(x);
          return;
        }
        for (int i = 0; i < 5; ++i)
          for (int j = i + 1; j < 5; ++j)
            count(d.numbers[static_cast<std::size_t>(i)] * kCodeBase + d.numbers[static_cast<std::size_t>(j)]);
      });
  std::vector<CombinationRow> rows;
  // After a stop there are no statistics to index, so this return must come before the row loops.
  if (stats.empty()) return rows;
  if (chosen > 0) {
    rows.reserve(54);
    for (int p = 1; p <= 55; ++p)
      if (p != chosen) rows.push_back({TwoDigits(chosen) + "," + TwoDigits(p), stats[static_cast<std::size_t>(p)]});
    return rows;
  }
  rows.reserve(1485);
  for (int a = 1; a <= 54; ++a)
    for (int b = a + 1; b <= 55; ++b)
      rows.push_back({TwoDigits(a) + "," + TwoDigits(b), stats[static_cast<std::size_t>(a * kCodeBase + b)]});
  return rows;
}

std::vector<CombinationRow> ComputeTripleStatistics(const std::vector<StatDraw>& draws, std::int32_t drawCount,
                                                    int chosen, const std::atomic<bool>* stop,
                                                    const StatProgress& progress) {
  // Only draws holding `chosen` count; the triple is then the pair of the
  // other four numbers.
  const std::vector<ValueStat> stats =
      TallyCodes(draws, drawCount, kCodeBase * kCodeBase - 1, stop, progress, [chosen](const StatDraw& d, auto count) {
        if (!Holds(d, chosen)) return;
        for (int i = 0; i < 5; ++i)
          for (int j = i + 1; j < 5; ++j) {
            const int a = d.numbers[static_cast<std::size_t>(i)], b = d.numbers[static_cast<std::size_t>(j)];
            // Of the ten pairs in a draw, the four with the chosen number are dropped. For 7 in
            // 3-7-10-22-41 the six left, from {3, 10} to {22, 41}, each stand for one triple.
            if (a != chosen && b != chosen) count(a * kCodeBase + b);
          }
      });
  std::vector<CombinationRow> rows;
  if (stats.empty()) return rows;
  rows.reserve(1431);
  for (int a = 1; a <= 54; ++a) {
    if (a == chosen) continue;
    for (int b = a + 1; b <= 55; ++b) {
      if (b == chosen) continue;
      // The chosen number leads the label even when it is not the smallest, as in "07,03,10".
      rows.push_back({TwoDigits(chosen) + "," + TwoDigits(a) + "," + TwoDigits(b),
                      stats[static_cast<std::size_t>(a * kCodeBase + b)]});
    }
  }
  return rows;
}

}  // namespace kvt
