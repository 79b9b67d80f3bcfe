// The wins chart's count: best points per draw against a direct scan, the
// capogiochi filter, the bar texts and the saved chart.
#include "analysis/wins_chart.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kvt {
namespace {

// Each position of the prediction is a number: 0 means out of play, 1 in play, 2 fixed. The fixed
// ones are written last, so a number in both lists ends as 2, and one given only as fixed is in
// play too.
Bounded<Long, 0, 55> PredictionOf(const std::vector<int>& inPlay, const std::vector<int>& fixed = {}) {
  Bounded<Long, 0, 55> p;
  p.Fill(0);
  for (int x : inPlay) p[x] = 1;
  for (int x : fixed) p[x] = 2;
  return p;
}

// Columns are stored from row 1 on, and row 0 is left unset. The count handed to
// BestPointsHistogram is therefore the number of columns, not the allocated size.
ColumnMatrix StoreOf(const std::vector<ColumnNumbers>& columns) {
  ColumnMatrix m;
  m.Allocate(static_cast<Long>(columns.size()) + 3);
  for (std::size_t i = 0; i < columns.size(); ++i) m.Rows()[i + 1] = columns[i];
  return m;
}

// Lists each ascending choice of five numbers from 1 to n once: 126 for n = 9, 792 for n = 12, and
// nothing for n below 5.
std::vector<ColumnNumbers> Integral(int n) {
  std::vector<ColumnNumbers> all;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      for (int c = b + 1; c <= n; ++c)
        for (int d = c + 1; d <= n; ++d)
          for (int e = d + 1; e <= n; ++e)
            all.push_back({std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e)});
  return all;
}

TEST(WinsChart, OneColumnOverSixNumbers) {
  const ColumnMatrix store = StoreOf({{1, 2, 3, 4, 5}});
  std::atomic<bool> stop{false};
  WinChartProgress progress;
  // No draw in this run scores 3, so the leftover 9 would survive into the comparison with r.best
  // unless the run cleared its progress first.
  progress.best[3] = 9;  // left from an earlier run
  const WinChartResult r =
      BestPointsHistogram(store, 1, WinChartSetupOf(PredictionOf({1, 2, 3, 4, 5, 6}), false), stop, &progress);
  ASSERT_EQ(r.end, WinChartEnd::Finished);
  EXPECT_EQ(r.counted, 6);
  // Six numbers give six draws. The draw 1-2-3-4-5 scores 5; each of the other five holds the 6
  // and misses one column number, so it scores 4.
  EXPECT_EQ(r.best, (std::array<long long, 6>{0, 0, 0, 0, 5, 1}));
  // The live bars read the counts so far from the progress.
  EXPECT_EQ(progress.expected, 6);
  EXPECT_EQ(progress.counted, 6);
  for (int p = 0; p < 6; ++p) EXPECT_EQ(progress.best[static_cast<std::size_t>(p)], r.best[static_cast<std::size_t>(p)]) << p;
  EXPECT_EQ(WinChartBarOf(r.best[5], r.counted).label, "016.6667");
  EXPECT_EQ(WinChartBarOf(r.best[4], r.counted).label, "083.3333");
  EXPECT_EQ(WinChartBarOf(r.counted, r.counted).label, "100.0000");
  EXPECT_EQ(WinChartBarOf(0, r.counted).label, "000.0000");
}

TEST(WinsChart, IntegralSystemScoresFiveEverywhere) {
  const auto columns = Integral(9);
  const ColumnMatrix store = StoreOf(columns);
  std::vector<int> inPlay{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::atomic<bool> stop{false};
  const WinChartResult r =
      BestPointsHistogram(store, static_cast<Long>(columns.size()), WinChartSetupOf(PredictionOf(inPlay), false), stop);
  // Nine numbers give 126 draws, and each one is itself a stored column, so its best score is 5.
  EXPECT_EQ(r.counted, 126);
  EXPECT_EQ(r.best[5], 126);
  const WinChartBar bar = WinChartBarOf(r.best[5], r.counted);
  // This bar stands at 100 percent, so these are the top and height of a full bar.
  EXPECT_NEAR(bar.topMm, 3.5, 1e-9);
  EXPECT_NEAR(bar.heightMm, 69, 1e-9);
}

TEST(WinsChart, MatchesADirectScanAndFiltersFixedNumbers) {
  std::mt19937 rng(63);
  std::vector<ColumnNumbers> columns;
  for (int i = 0; i < 30; ++i) {
    std::vector<std::uint8_t> pool;
    // The pool reaches 14 while only 1 to 12 are in play, so a column may hold numbers that no
    // draw contains.
    for (int x = 1; x <= 14; ++x) pool.push_back(std::uint8_t(x));
    std::shuffle(pool.begin(), pool.end(), rng);
    columns.push_back({pool[0], pool[1], pool[2], pool[3], pool[4]});
  }
  const ColumnMatrix store = StoreOf(columns);
  const std::vector<int> inPlay{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  struct Case {
    std::vector<int> fixed;
    bool option;
    long long expected;
  };
  // Five out of twelve makes 792 draws. Four fixed numbers leave one place for the other 8, one
  // fixed number leaves four places for 11 others, hence 330, and with the option off the fixed
  // numbers filter nothing.
  for (const Case& c : {Case{{}, true, 792}, Case{{3, 7, 9, 11}, true, 8}, Case{{3, 7, 9, 11}, false, 792},
                        Case{{2}, true, 330}}) {
    const WinChartSetup setup = WinChartSetupOf(PredictionOf(inPlay, c.fixed), c.option);
    std::atomic<bool> stop{false};
    const WinChartResult r = BestPointsHistogram(store, 30, setup, stop);
    EXPECT_EQ(r.counted, c.expected);
    // The third case yields 792 here only if the setup keeps no fixed numbers when the option is
    // off.
    EXPECT_EQ(ExpectedWinChartDraws(12, static_cast<int>(setup.fixed.size())), c.expected);
    std::array<long long, 6> direct{};
    const auto all = Integral(12);
    for (const ColumnNumbers& d : all) {
      // Bit x of the mask stands for number x, so membership is one shift and test.
      std::uint64_t m = 0;
      for (auto x : d) m |= 1ull << x;
      bool holds = true;
      for (auto f : setup.fixed) holds = holds && (m >> f & 1);
      if (!holds) continue;
      int best = 0;
      // A draw counts once, under its best score over the columns, however many columns reach that
      // score.
      for (const ColumnNumbers& col : columns) {
        int hits = 0;
        for (auto x : col) hits += (m >> x) & 1;
        best = std::max(best, hits);
      }
      ++direct[static_cast<std::size_t>(best)];
    }
    EXPECT_EQ(r.best, direct);
  }
}

TEST(WinsChart, FewerThanFiveNumbersCountNothing) {
  const ColumnMatrix store = StoreOf({{1, 2, 3, 4, 5}});
  std::atomic<bool> stop{false};
  const WinChartResult r = BestPointsHistogram(store, 1, WinChartSetupOf(PredictionOf({1, 2, 3, 4}), false), stop);
  // Four numbers cannot fill a draw of five, and the run reports this with an end state of its
  // own, not as a finished count of zero.
  EXPECT_EQ(r.end, WinChartEnd::NothingCounted);
  EXPECT_EQ(r.counted, 0);
}

TEST(WinsChart, SavedChartRoundTripsAndFlatBarsStayFlat) {
  ColumnsState columns;
  std::array<WinChartBar, 6> none;
  EXPECT_FALSE(RestoredWinChart(columns, none));
  std::array<WinChartBar, 6> bars;
  // The shares are those of the one-column case: 1 in 6 for five points, 5 in 6 for four, and none
  // for the rest.
  for (int p = 0; p < 6; ++p) bars[static_cast<std::size_t>(p)] = WinChartBarOf(p == 5 ? 1 : (p == 4 ? 5 : 0), 6);
  SaveWinChart(columns, bars);
  std::array<WinChartBar, 6> back;
  ASSERT_TRUE(RestoredWinChart(columns, back));
  EXPECT_EQ(back[5].label, "016.6667");
  EXPECT_NEAR(back[4].heightMm, bars[4].heightMm, 1e-9);
  EXPECT_EQ(back[0].label, "000.0000");
  // A bar for zero draws keeps a height of 0.1, so it is drawn as a flat line.
  EXPECT_NEAR(back[0].heightMm, 0.1, 1e-9);
  // Erasing the win results drops the saved chart with them, so nothing is restored afterwards.
  columns.EraseWinResults();
  EXPECT_FALSE(RestoredWinChart(columns, back));
}

}  // namespace
}  // namespace kvt
