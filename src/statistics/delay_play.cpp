/*
 * Keeps a running delay for each number and ranks the largest ones as the play for the following
 * draw. Both the single-draw lists and the range count advance the same kind of table and score a
 * draw only against a list ranked before that draw was added.
 */
#include "statistics/delay_play.h"

#include <algorithm>

namespace kvt {

void AdvanceDelays(NumberDelayTable& delays, const StatDraw& draw) {
  // All delays grow first, so that the drawn numbers end at 0 and not at 1.
  for (int n = 1; n <= 55; ++n) ++delays[static_cast<std::size_t>(n)];
  for (int x : draw.numbers)
    if (x >= 1 && x <= 55) delays[static_cast<std::size_t>(x)] = 0;
}

std::vector<DelayPick> RankMostDelayed(const NumberDelayTable& delays, int n) {
  NumberDelayTable work = delays;
  std::vector<DelayPick> picks;
  picks.reserve(static_cast<std::size_t>(std::max(0, n)));
  for (int k = 0; k < n; ++k) {
    DelayPick best;
    // The strict comparison keeps the smaller number on equal delays and never picks a delay of 0.
    // When no delay is left, the remaining picks have number 0, which DelayHits skips.
    for (int x = 1; x <= 55; ++x)
      if (work[static_cast<std::size_t>(x)] > best.delay) best = {x, work[static_cast<std::size_t>(x)]};
    if (best.number > 0) work[static_cast<std::size_t>(best.number)] = 0;
    picks.push_back(best);
  }
  return picks;
}

int DelayHits(const std::vector<DelayPick>& list, const StatDraw& draw) {
  int hits = 0;
  for (const DelayPick& p : list)
    if (p.number > 0 && std::find(draw.numbers.begin(), draw.numbers.end(), p.number) != draw.numbers.end()) ++hits;
  return hits;
}

DelayLists ComputeDelayLists(const std::vector<StatDraw>& draws, int chosen, int n) {
  DelayLists out;
  chosen = std::clamp(chosen, 0, static_cast<int>(draws.size()));
  NumberDelayTable delays{};
  for (int d = 1; d <= chosen; ++d) {
    AdvanceDelays(delays, draws[static_cast<std::size_t>(d - 1)]);
    // For the first draw this is never true, so the previous list stays empty and the hits are 0.
    if (d == chosen - 1) out.previous = RankMostDelayed(delays, n);
  }
  out.play = RankMostDelayed(delays, n);
  if (chosen >= 1) out.hits = DelayHits(out.previous, draws[static_cast<std::size_t>(chosen - 1)]);
  return out;
}

DelayRange ClampDelayRange(int first, int last, int count) {
  // At least 1, since clamp needs a lower bound not above the upper one even when count is 0.
  const int top = std::max(1, count);
  DelayRange r{std::clamp(first, 1, top), std::clamp(last, 1, top)};
  // The last bound wins: 20 to 10 becomes the single draw 10.
  if (r.last < r.first) r.first = r.last;
  return r;
}

// First draw 150 starts reading at 50; first draw 40 has only 39 before it and starts at 1.
int DelayWarmUp(int first) { return first > 100 ? 100 : first - 1; }

DelayPlayCounts EvaluateDelayPlay(const std::vector<StatDraw>& draws, DelayRange range, int n,
                                  const std::atomic<bool>* stop, const std::function<void(int)>& progress) {
  DelayPlayCounts out;
  if (draws.empty()) return out;
  range = ClampDelayRange(range.first, range.last, static_cast<int>(draws.size()));
  NumberDelayTable delays{};
  std::vector<DelayPick> kept;  // the play ranked after the draw before
  for (int i = range.first - DelayWarmUp(range.first); i <= range.last; ++i) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      out.stopped = true;
      return out;
    }
    const StatDraw& draw = draws[static_cast<std::size_t>(i - 1)];
    AdvanceDelays(delays, draw);
    if (progress) progress(i - range.first + 1);
    // The list in use was ranked after draw i - 1, so scoring must precede the new ranking. A
    // range starting at draw 1 has no list yet and adds that draw to counts[0].
    if (i >= range.first) ++out.counts[static_cast<std::size_t>(DelayHits(kept, draw))];
    kept = RankMostDelayed(delays, n);
  }
  return out;
}

}  // namespace kvt
