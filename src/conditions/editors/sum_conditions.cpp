/*
 * Works out sums over draws of five numbers from 1..55 in four kinds: all numbers, either parity,
 * and delays. One function gives the lowest and highest sum the numbers in play can reach; a
 * running object gives the sum of each draw in turn. The condition class joins both to the program
 * state and reads its counts from the development statistics. The running object carries delays
 * from call to call, so draws must go in in order, from the first.
 */
#include "conditions/editors/sum_conditions.h"

#include "core/program_state.h"
#include "core/state/run_state.h"

namespace kvt {

namespace {

// Sum of the `count` first (ascending) or last (descending) numbers in play
// whose parity passes.
template <class Pass>
Long SumOf(const Bounded<Long, 0, 55>& prediction, int count, bool ascending, Pass pass) {
  // `i` counts numbers taken, not numbers looked at, so the walk goes on past those that do not
  // qualify. With fewer than `count` matches it returns the sum of those found.
  Long sum = 0;
  for (int i = 0, n = ascending ? 1 : 55; i < count && n >= 1 && n <= 55; n += ascending ? 1 : -1)
    if (prediction[n] > 0 && pass(n)) {
      sum += n;
      ++i;
    }
  return sum;
}

}  // namespace

ReachableRange SumReachableRange(const Bounded<Long, 0, 55>& prediction,
                                 const Bounded<std::uint8_t, 0, 55>& parity,
                                 const Bounded<std::int32_t, 0, 55>& delays, int kind) {
  ReachableRange r;
  int inPlay = 0;
  for (int n = 1; n <= 55 && inPlay < 5; ++n)
    if (prediction[n] > 0) ++inPlay;
  if (inPlay < 5) return r;
  auto any = [](int) { return true; };
  auto even = [&](int n) { return parity[n] == 1; };
  auto odd = [&](int n) { return parity[n] != 1; };
  auto count = [&](auto pass) {
    int c = 0;
    for (int n = 1; n <= 55; ++n)
      if (prediction[n] > 0 && pass(n)) ++c;
    return c;
  };
  switch (kind) {
    case 1:
      r.lowest = SumOf(prediction, 5, true, any);
      r.highest = SumOf(prediction, 5, false, any);
      break;
    case 2:
    case 3: {
      const bool wantEven = kind == 2;
      const int same = wantEven ? count(even) : count(odd);
      const int other = wantEven ? count(odd) : count(even);
      if (same == 0) break;
      // With fewer than five numbers of the other parity, at least 5 - other of the wanted one
      // must come out. With 1, 2, 3, 4, 5, 7 in play and kind 2, other is 4, so the lowest is 2
      // and the highest 2 + 4 = 6.
      if (other < 5)
        r.lowest = wantEven ? SumOf(prediction, 5 - other, true, even) : SumOf(prediction, 5 - other, true, odd);
      r.highest = wantEven ? SumOf(prediction, 5, false, even) : SumOf(prediction, 5, false, odd);
      break;
    }
    case 4: {
      Bounded<std::int32_t, 0, 55> work = delays;
      for (int k = 0; k < 5; ++k) {
        std::int32_t best = 0;
        int at = 0;
        for (int n = 1; n <= 55; ++n)
          if (prediction[n] > 0 && work[n] > best) {
            best = work[n];
            at = n;
          }
        r.highest += best;
        if (at) work[at] = 0;
      }
      // The first pass zeroed each delay it took, so the search for the five smallest needs a
      // fresh copy. Here a taken number is set to 1000, which the strict comparison passes over.
      work = delays;
      for (int k = 0; k < 5; ++k) {
        std::int32_t best = 1000;
        int at = 0;
        for (int n = 1; n <= 55; ++n)
          if (prediction[n] > 0 && work[n] < best) {
            best = work[n];
            at = n;
          }
        if (at) {
          r.lowest += best;
          work[at] = 1000;
        }
      }
      break;
    }
    default:
      break;
  }
  return r;
}

// draws_ goes up only after the sum, so it counts the draws before this one: a number out in draw
// 3 and again in draw 7 adds 6 - 3 = 3. lastDrawn_ is kept up only by kind 4, so one object should
// serve a single kind throughout.
int SumDrawValues::Next(const DrawNumbers& draw, int kind) {
  int sum = 0;
  switch (kind) {
    case 1:
      for (std::uint8_t n : draw) sum += n;
      break;
    case 2:
    case 3:
      for (std::uint8_t n : draw)
        if ((parity_[n] == 1) == (kind == 2)) sum += n;
      break;
    case 4:
      // A number's count is the draws since it last came out: (i - 1) - last.
      for (std::uint8_t n : draw) {
        sum += draws_ - lastDrawn_[n];
        lastDrawn_[n] = draws_ + 1;
      }
      break;
    default:
      break;
  }
  ++draws_;
  return sum;
}

SumCondition::SumCondition() {
  windowName = "CondizioneDue";
  caption = "Somma";
  firstId = 111;
  kindCount = kSumKinds;
  kindCaptions = {"Somma totale", "Somma pari", "Somma dispari", "Somma Ritardi"};
  recountOwner = recount_owner::CondizioneDue;
  leftSlot = 49;
  topSlot = 50;
  firstValue = 0;
  lastValue = kHighestSum;
  gridRows = 20;
  gridCols = 15;
  firstCellValue = 0;
  emptyCornerTest = true;
  columnHeaderSkipsZero = true;
  headerReturnsToHeader = true;
  kindListWidthTwips = 1730;
  minWidth = 8175;
  maxWidth = 13785;
  minHeight = 8175;
  statisticsShownHeight = 8385;
  statisticsShownWidth = 13785;
  statisticsHiddenHeight = 8385;
  statisticsHiddenWidth = 8175;
  statisticsRowOffset = 1;
  statisticsRowHeightTwips = 230;
  lastStatisticsTitle = "%";
  distributionLeadingBlank = true;
  statisticsCutWidth = 4;
}

ReachableRange SumCondition::ReachableRangeOf(const ProgramState& s, int kind) const {
  return SumReachableRange(s.system.Prediction, s.tables.ParityTable, s.archive.RecomputedDelays, kind);
}

bool SumCondition::DrawValues(const ProgramState& s, int kind, std::span<const DrawNumbers> draws,
                              std::vector<RowEntries>& out) const {
  out.clear();
  out.reserve(draws.size());
  SumDrawValues values(s.tables.ParityTable);
  for (const DrawNumbers& d : draws) {
    if (d[0] == 0) return false;  // not a valid draw
    RowEntries r;
    const int v = values.Next(d, kind);
    // A delay sum above the table's end has no row; the other values age.
    if (v >= firstValue && v <= lastValue) r.e[r.n++] = v;
    // An entry goes in even when it holds no value, so that position i in `out` stays draw i.
    out.push_back(r);
  }
  return true;
}

// Kinds count from 1 but the table's rows from 0. A kind or value outside the table reads as 0.
std::int32_t SumCondition::Distribution(const ProgramState& s, int kind, int v) const {
  if (kind < 1 || kind > kSumKinds || v < 0 || v > kHighestSum) return 0;
  return s.developmentStatistics.SumDistribution(kind - 1, v);
}

}  // namespace kvt
