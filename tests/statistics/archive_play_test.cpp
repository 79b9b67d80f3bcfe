// Numbers in cycles, spy numbers, the play on delays and what the windows
// write into the prediction and the filter columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "../support/temp_home.h"
#include "core/program_state.h"
#include "statistics/cycle_frequency.h"
#include "statistics/delay_play.h"
#include "statistics/prediction_export.h"
#include "statistics/spy_numbers.h"
#include "statistics_fixture.h"

namespace kvt::testing {
namespace {

using Cycles = std::vector<std::uint8_t>;

// Draws newest first; `with` lists the positions (1 the most recent)
// holding number 1.
std::vector<StatDraw> NewestFirst(int count, std::vector<int> with) {
  // Planted positions get number 1 plus 20 to 23. MakeDraws fills the other places, and the tests
  // here count on those fillers not holding number 1.
  std::map<int, std::array<int, 5>> planted;
  for (int p : with) planted[p] = {1, 20, 21, 22, 23};
  return MakeDraws(count, planted);
}

// NumberCycles walks from the most recent draw back. The value of a cycle says whether the number
// closed it (1) or the cycle ran out without it (0), and a cycle still open at the oldest draw
// leaves no entry.
TEST(CycleFrequency, CyclesCloseOnADrawOrAfterLDrawsWithout) {
  // Out of the 11 latest, drawn in the 12th: one cycle of 12 draws, value 1.
  EXPECT_EQ(NumberCycles(NewestFirst(12, {12}), 1, 11), Cycles{1});
  // Drawn in the 3rd and 20th of 40: 1 (1-3), 0 (3-13), 1 (14-20), then
  // 0 (20-30) and 0 (31-41 would be open: not recorded).
  EXPECT_EQ(NumberCycles(NewestFirst(40, {3, 20}), 1, 11), (Cycles{1, 0, 1, 0}));
  // Five draws cannot fill an 11-draw cycle, and number 1 is in none of them, so no cycle closes.
  EXPECT_TRUE(NumberCycles(NewestFirst(5, {}), 1, 11).empty());
  // The wanted length is capped by the second argument: 100 against 60 gives 60, while 11 fits and
  // stays 11.
  EXPECT_EQ(EffectiveCycleLength(100, 60), 60);
  EXPECT_EQ(EffectiveCycleLength(11, 60), 11);
}

// In every row below, the second value is the longest run of the cycles the mode looks for (1 for
// Hot, 0 for Cold), the third their count and the fourth the count of the other cycles. The first
// is not simply the leading run: Hot {1, 1, 1, 0} gives 2, and Cold {1, 0, 0, 1} gives 2 although
// a 1 leads.
TEST(CycleFrequency, RowValuesOfHotAndColdRuns) {
  struct Case {
    Cycles cycles;
    CycleMode mode;
    std::array<int, 4> row;
  } cases[] = {
      {{1, 1, 1, 0}, CycleMode::Hot, {2, 3, 3, 1}},
      {{0, 1, 1}, CycleMode::Hot, {0, 2, 2, 1}},
      {{0, 0, 0, 1}, CycleMode::Cold, {3, 3, 3, 1}},
      {{1, 0, 0, 1}, CycleMode::Cold, {2, 2, 2, 2}},
      {{1, 1, 0}, CycleMode::Cold, {0, 1, 1, 2}},
      // A missing cycle stops the run: it is neither 1 nor 0.
      {{1}, CycleMode::Hot, {0, 1, 1, 0}},
      {{0}, CycleMode::Cold, {1, 1, 1, 0}},
      {{}, CycleMode::Cold, {0, 0, 0, 0}},
      {{}, CycleMode::Hot, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CycleRowValues(c.cycles, c.mode), c.row);
  // The same draws as in the test above, whose cycles are 1, 0, 1, 0: the longest hot run is 1,
  // with two hot and two cold cycles. Rows count from 0, so rows[0] belongs to number 1.
  const auto rows = ComputeCycleFrequency(NewestFirst(40, {3, 20}), 11, CycleMode::Hot);
  ASSERT_EQ(rows.size(), 55u);
  EXPECT_EQ(rows[0], (std::array<int, 4>{0, 1, 2, 2}));
}

// A draw counts as a spy draw only if the draw at the largest ticked offset after it exists. Of
// 1,000 draws, offset 1 leaves 999 and offset 3 leaves 997.
TEST(SpyNumbers, SpyDrawsFollowTheLargestTickedOffset) {
  const auto draws = RandomDraws(1000, 3);
  EXPECT_EQ(ComputeSpyNumbers(draws, {true, false, false, false, false}, true).spyDrawCount, 999);
  EXPECT_EQ(ComputeSpyNumbers(draws, {false, false, true, false, false}, true).spyDrawCount, 997);
  const SpyResult none = ComputeSpyNumbers(draws, {}, true);
  EXPECT_EQ(none.spyDrawCount, 1000);
  // With nothing ticked no follower is counted. The most-frequent list leaves its places at 0
  // rather than name numbers that did not come out.
  for (const SpyFollower& f : none.rows[7].followers) {
    EXPECT_EQ(f.number, 0);
    EXPECT_EQ(f.count, 0);
  }
  // The least-frequent list does take zero counts, so all numbers tie and the ten places go to 1
  // to 10.
  const SpyResult least = ComputeSpyNumbers(draws, {}, false);
  for (int j = 0; j < 10; ++j) EXPECT_EQ(least.rows[7].followers[static_cast<std::size_t>(j)].number, j + 1);
}

// Offsets 1 and 2 are ticked, so the last two of the four draws cannot be spy draws and two
// remain.
TEST(SpyNumbers, FollowersCountPerTickedDrawAndTiesGoToTheSmallerNumber) {
  // Spy 1 in draw 1; draws 2 and 3 both hold 20..23 and one of 30/31.
  const auto draws = MakeDraws(4, {{1, {1, 2, 3, 4, 5}}, {2, {20, 21, 22, 23, 30}}, {3, {20, 21, 22, 23, 31}}});
  const SpyResult r = ComputeSpyNumbers(draws, {true, true, false, false, false}, true);
  EXPECT_EQ(r.spyDrawCount, 2);
  const SpyRow& spy1 = r.rows[1];
  EXPECT_EQ(spy1.occurrences, 1);
  // 20 to 23 follow in both draws and count 2, 30 and 31 in one draw each. Equal counts are listed
  // by rising number, which fixes the order of the pairs.
  const std::vector<std::pair<int, int>> expected{{20, 2}, {21, 2}, {22, 2}, {23, 2}, {30, 1}, {31, 1}};
  for (std::size_t j = 0; j < expected.size(); ++j) {
    EXPECT_EQ(spy1.followers[j].number, expected[j].first);
    EXPECT_EQ(spy1.followers[j].count, expected[j].second);
  }
  // Only six different numbers followed, so the seventh place is empty.
  EXPECT_EQ(spy1.followers[6].number, 0);
  const SpyResult least = ComputeSpyNumbers(draws, {true, true, false, false, false}, false);
  EXPECT_EQ(least.rows[1].followers[0].number, 1);  // count 0, smallest number
}

TEST(DelayPlay, RankingHitsAndTheRangeCounts) {
  NumberDelayTable delays{};
  const auto draws = RandomDraws(400, 11);
  // The delay table is built up draw by draw and depends on their order, so the draws must be fed
  // oldest first.
  for (int i = 0; i < 10; ++i) AdvanceDelays(delays, draws[static_cast<std::size_t>(i)]);
  const auto picks = RankMostDelayed(delays, 30);
  ASSERT_EQ(picks.size(), 30u);
  // Each neighbouring pair must have falling delays, or equal delays and rising numbers. This
  // strict order makes the 30 picks the same on every run.
  for (std::size_t j = 1; j < picks.size(); ++j) {
    EXPECT_TRUE(picks[j - 1].delay > picks[j].delay ||
                (picks[j - 1].delay == picks[j].delay && picks[j - 1].number < picks[j].number));
  }
  // The play after draw d−1 against draw d, counted plainly.
  const DelayLists lists = ComputeDelayLists(draws, 200, 7);
  ASSERT_EQ(lists.previous.size(), 7u);
  // draws[199] is draw 200 counted from 1. The play must come from the draws before it, or the
  // draw would be scored against itself.
  EXPECT_EQ(lists.hits, DelayHits(lists.previous, draws[199]));
  EXPECT_EQ(ComputeDelayLists(draws, 1, 7).hits, 0);  // nothing before the first draw

  const DelayPlayCounts c = EvaluateDelayPlay(draws, {150, 300}, 30);
  // The range includes both ends: 300 - 150 + 1 = 151 draws, each counted once under its hits, 0
  // to 5.
  EXPECT_EQ(std::accumulate(c.counts.begin(), c.counts.end(), 0), 151);
  // Draw i counted against the play ranked from at most 100 draws before
  // the range (50..149 warm up the delays).
  std::array<int, 6> plain{};
  // The delays are rebuilt from nothing for each draw i, stopping at i - 1. This slow count checks
  // the running table of EvaluateDelayPlay; i and k count from 1, hence the - 1 in each index.
  for (int i = 150; i <= 300; ++i) {
    NumberDelayTable d{};
    for (int k = 50; k <= i - 1; ++k) AdvanceDelays(d, draws[static_cast<std::size_t>(k - 1)]);
    ++plain[static_cast<std::size_t>(DelayHits(RankMostDelayed(d, 30), draws[static_cast<std::size_t>(i - 1)]))];
  }
  EXPECT_EQ(c.counts, plain);
  // The warm-up is at most 100 draws and never more than there are before the range: 150 gives
  // 100, so it starts at draw 50, and 40 gives 39.
  EXPECT_EQ(DelayWarmUp(150), 100);
  EXPECT_EQ(DelayWarmUp(40), 39);
  // From the first draw: it has no play before it and counts 0 hits.
  const DelayPlayCounts fromOne = EvaluateDelayPlay(draws, {1, 1}, 5);
  EXPECT_EQ(fromOne.counts[0], 1);
}

// Bounds outside the archive are pulled in to 1 and to the draw count. When they cross, the last
// draw wins and the first comes down to it, so the range still holds one draw.
TEST(DelayPlay, RangeBoundsAndTheLastTwelveThousandLines) {
  EXPECT_EQ(ClampDelayRange(0, 50, 800).first, 1);
  EXPECT_EQ(ClampDelayRange(5, 99999, 800).last, 800);
  const DelayRange crossed = ClampDelayRange(300, 200, 800);
  EXPECT_EQ(crossed.first, 200);
  EXPECT_EQ(crossed.last, 200);
  TempHome home;
  const auto all = RandomDraws(12500, 4);
  WriteArchive(home / "archivio.cna", all);
  StatDrawReadOptions o;
  o.keepLast = kDelayDrawLimit;
  const StatDrawRead r = ReadStatisticsDraws(home / "archivio.cna", "zemo\\archivio.cna", o);
  ASSERT_EQ(r.draws.size(), 12000u);
  EXPECT_EQ(r.draws.front().numbers, all[500].numbers);
  EXPECT_EQ(r.draws.front().date, LineOf(all[500], 501).substr(18, 10));
}

TEST(PredictionExport, RowsIntoThePrediction) {
  ProgramState s;
  std::vector<std::string> column0{"Val"};
  // Row 0 is the heading and row r holds number 56 - r, so rows 1 to 10 carry 55 down to 46. A
  // mix-up of row and number would show.
  for (int n = 55; n >= 1; --n) column0.push_back(" " + std::to_string(n));
  s.system.Prediction[1] = 1;
  s.system.Prediction[50] = 2;
  s.system.Prediction[3] = 2;
  // With false the export replaces the whole prediction: 1 and 3 lie outside the rows and go to 0,
  // even though 3 was fixed (2).
  ExportRowsToPrediction(s, column0, 1, 10, false);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s.system.Prediction[n], n >= 46 ? 1 : 0) << n;

  s.system.Prediction[50] = 2;
  s.system.Prediction[3] = 2;
  s.system.Prediction[1] = 1;
  // With true the rows are added to what is there, so 1 and 3 keep their values.
  ExportRowsToPrediction(s, column0, 1, 10, true);
  EXPECT_EQ(s.system.Prediction[50], 1);  // the fixed one among them becomes plain
  EXPECT_EQ(s.system.Prediction[3], 2);
  EXPECT_EQ(s.system.Prediction[1], 1);
  // A row without a number 1 to 55 is skipped.
  ExportRowsToPrediction(s, {"Val", "", "07,03", " 60", " 9"}, 1, 4, false);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(s.system.Prediction[n], n == 9 ? 1 : 0) << n;
}

// Counts the board refreshes and keeps the last caption, so the test can see what reached the
// window.
class BoardHooks : public ShellHooks {
 public:
  void RefreshPredictionBoard() override { ++refreshes; }
  void SetPredictionFrameCaption(const std::string& c) override { caption = c; }
  int refreshes = 0;
  std::string caption;
};

TEST(PredictionExport, PassingToTheBoardAndTheLastFilterColumn) {
  ProgramState s;
  BoardHooks hooks;
  s.hooks = &hooks;
  // Set beforehand so that the reset to 0 can be seen.
  s.system.RecomputeRequest = 1;
  int steps = 0;
  PassPredictionToBoard(s, [&] { ++steps; });
  EXPECT_EQ(s.system.SystemOriginTag, "1x");
  EXPECT_EQ(s.system.RecomputeRequest, 0);
  EXPECT_EQ(hooks.caption, "Pronostico:");
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(hooks.refreshes, 1);

  // A fixed number has no privilege here: PutOnlyInPlay clears 4 because it is not in the list.
  s.system.Prediction[4] = 2;
  PutOnlyInPlay(s, {3, 8, 9, 10, 11, 12, 13});
  int inPlay = 0;
  for (int n = 1; n <= 55; ++n) inPlay += s.system.Prediction[n] == 1;
  EXPECT_EQ(inPlay, 7);
  EXPECT_EQ(s.system.Prediction[4], 0);

  // With no column yet, the call must open column 1 and also switch on the first condition. The
  // array already has room for that column; only the count says it is not in use.
  s.filters.FilterColumnCount = 0;
  s.filters.FilterColumnNumbers.Redim(0, 1, 0, 55);
  AddToLastFilterColumn(s, {5, 6});
  EXPECT_EQ(s.filters.FilterColumnCount, 1);
  EXPECT_EQ(s.filters.FilterColumnNumbers(1, 5), 1);
  EXPECT_EQ(s.conditions.ConditionActive[0], 1);
  s.filters.FilterColumnCount = 3;
  s.filters.FilterColumnNumbers.Redim(0, 3, 0, 55);
  // Numbers already in the last column must survive, since the call adds to it and opens no new
  // one.
  s.filters.FilterColumnNumbers(3, 40) = 1;
  AddToLastFilterColumn(s, {5, 6});
  EXPECT_EQ(s.filters.FilterColumnCount, 3);
  EXPECT_EQ(s.filters.FilterColumnNumbers(3, 40), 1);
  EXPECT_EQ(s.filters.FilterColumnNumbers(3, 6), 1);
  // Column 1 held 6 before the second Redim, so this zero also relies on Redim clearing the old
  // contents.
  EXPECT_EQ(s.filters.FilterColumnNumbers(1, 6), 0);
}

}  // namespace
}  // namespace kvt::testing
