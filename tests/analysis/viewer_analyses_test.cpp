// The column viewer's analyses: the win tables and the win chart against
// the worked examples and a direct scan of every case, the scrutiny and
// sign bars, and stops.
#include "analysis/viewer_analyses.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "analysis/subset_counts.h"
#include "core/text_file.h"

namespace kvt {
namespace {

// Selects all the columns as rows 1 to their number. The counts per number are taken from the
// columns themselves, so they agree; a number found in every column has a count equal to lastRow.
ViewerSelection SelectionOf(const std::vector<ColumnNumbers>& columns, const std::vector<int>& inPlay) {
  ViewerSelection s;
  s.firstRow = 1;
  s.lastRow = static_cast<Long>(columns.size());
  s.columns = columns;
  for (const ColumnNumbers& c : columns)
    for (std::uint8_t n : c) ++s.numberCounts[n];
  for (int n : inPlay) s.prediction[static_cast<std::size_t>(n)] = 1;
  return s;
}

// Both ends are included; from above to gives an empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int n = from; n <= to; ++n) r.push_back(n);
  return r;
}

// The three sections as the grid shows them, a "|" between sections.
std::vector<std::string> Tables(const ViewerSelection& sel, bool withCapogiochi) {
  // Stays false, so with sound columns the counts and every section come back with a value.
  const std::atomic<bool> stop{false};
  // Counted once and used for all three sections; only k changes between them.
  auto counts = CountSelection(sel.columns, stop);
  const WinChartSetup setup = ViewerWinChartSetup(sel, withCapogiochi);
  std::vector<std::string> out;
  for (int k = 3; k <= 5; ++k) {
    if (k > 3) out.push_back("|");
    const auto rows = ViewerWinSectionRows(*counts, setup.numbers, setup.fixed, k, stop);
    EXPECT_TRUE(rows.has_value());
    for (const WinGridRow& r : *rows) {
      std::string line;
      for (int c = 0; c < 7; ++c) line += (c ? "/" : "") + r[static_cast<std::size_t>(c)];
      out.push_back(line);
    }
  }
  return out;
}

TEST(ViewerWinTables, TwoColumnsOverSixNumbersWithAndWithoutCapogiochi) {
  const ViewerSelection sel = SelectionOf({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, Range(1, 6));
  // For k = 4 there are 15 cases. 2 3 4 5 is in both columns, 1 / 15 = 6.667 %; 8 are in one
  // column with three hits in the other, 53.333 %; the 6 with both 1 and 6 have three hits in
  // each, 40 %.
  const std::vector<std::string> clear = {
      "3//// 2/ 0/20.000", "3//// 1/ 1/60.000", "3///// 2/20.000", "|",
      "4/// 2/ 0/ 0/06.667", "4/// 1/ 1/ 0/53.333", "4//// 2/ 0/40.000", "|",
      "5// 1/ 1/ 0/ 0/33.333", "5/// 2/ 0/ 0/66.667"};
  EXPECT_EQ(Tables(sel, false), clear);
  const std::vector<std::string> ticked = {"3//// 2/ 0/100.000", "|", "4/// 2/ 0/ 0/100.000", "|",
                                           "5// 1/ 1/ 0/ 0/100.000"};
  // The lines for k = 3 and k = 4 have a single case each. The one for k = 5 has two, with 1 or 6
  // added to 2 3 4 5, and both fall into the same class.
  EXPECT_EQ(Tables(sel, true), ticked);
}

TEST(ViewerWinTables, LeastCountsAboveTwentyThousandAreShownAsTheyAre) {
  std::vector<ColumnNumbers> columns(20101, ColumnNumbers{1, 2, 3, 4, 5});
  columns.push_back({1, 2, 3, 4, 6});
  const std::vector<std::string> t = Tables(SelectionOf(columns, Range(1, 6)), false);
  ASSERT_FALSE(t.empty());
  // The 4 triples inside 1 2 3 4 are in all 20102 columns. The 6 with 5 but not 6 are in 20101 and
  // have two hits in the last column. Both kinds share the top class, hence the ranges 20101-20102
  // and 0-1, and 10 of 20 triples are 50 %.
  EXPECT_EQ(t[0], "3//// 20101-20102/ 0-1/50.000");
}

TEST(ViewerWinTables, CasesOutsideThePlayOrWithoutWinsAndTheSeparatorsOfEmptySections) {
  // A capogioco outside the numbers in play leaves no case; fewer numbers
  // than k leave none either.
  const std::atomic<bool> stop{false};
  const ViewerSelection sel = SelectionOf({{1, 2, 3, 4, 5}}, {6, 7, 8, 9});
  auto counts = CountSelection(sel.columns, stop);
  EXPECT_TRUE(ViewerWinSectionRows(*counts, {6, 7, 8, 9}, {1}, 3, stop)->empty());
  EXPECT_TRUE(ViewerWinSectionRows(*counts, {6, 7, 8, 9}, {}, 5, stop)->empty());
  // Cases with no two numbers in a column form the last row.
  const auto rows = ViewerWinSectionRows(*counts, {6, 7, 8, 9}, {}, 3, stop);
  // The four triples of 6 7 8 9 have no hit in the column, so all of them fall into this one row,
  // with its hit cells blank.
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0][0], "3");
  EXPECT_EQ((*rows)[0][4], "");
  EXPECT_EQ((*rows)[0][6], "100.000");
  // Four capogiochi: only the three smallest are required for k = 3.
  const ViewerSelection four = SelectionOf({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}}, Range(1, 7));
  const WinChartSetup setup = ViewerWinChartSetup(four, true);
  // 1 to 4 are the numbers both columns hold.
  ASSERT_EQ(setup.fixed, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  auto fourCounts = CountSelection(four.columns, stop);
  const auto one = ViewerWinSectionRows(*fourCounts, setup.numbers, setup.fixed, 3, stop);
  // With 1, 2 and 3 required, k = 3 leaves no free place and so exactly one case.
  ASSERT_EQ(one->size(), 1u);
  EXPECT_EQ((*one)[0][6], "100.000");
}

// The classes by a scan of every case over every column, as the tables
// define them, against the subset counts.
TEST(ViewerWinTables, EveryClassAgreesWithADirectScan) {
  // A fixed seed, so that a failure comes back with the same columns under the same library.
  std::mt19937 rng(7);
  const std::vector<int> inPlay = Range(1, 12);
  std::vector<ColumnNumbers> columns;
  for (int i = 0; i < 60; ++i) {
    // Numbers up to 14 while only 1 to 12 are in play, so some columns hold numbers that no case
    // can hit.
    std::vector<int> pool = Range(1, 14);
    std::shuffle(pool.begin(), pool.end(), rng);
    // The first five of the shuffled pool are distinct, as CountSelection refuses a column with a
    // repeated number; sorting puts them in ascending order like the other columns here.
    std::sort(pool.begin(), pool.begin() + 5);
    columns.push_back({std::uint8_t(pool[0]), std::uint8_t(pool[1]), std::uint8_t(pool[2]), std::uint8_t(pool[3]),
                       std::uint8_t(pool[4])});
  }
  const ViewerSelection sel = SelectionOf(columns, inPlay);
  const std::atomic<bool> stop{false};
  auto counts = CountSelection(columns, stop);
  for (int k = 3; k <= 5; ++k) {
    // (t, v) -> cases, then min and max per level
    std::map<std::pair<int, int>, std::array<long long, 12>> classes;
    long long total = 0;
    std::vector<int> pick(static_cast<std::size_t>(k));
    // Picks k numbers in ascending order, each choice starting after the last one, so every case
    // comes up once: 220 for k = 3, 495 for k = 4 and 792 for k = 5.
    std::function<void(int, int)> walk = [&](int depth, int from) {
      if (depth == k) {
        ++total;
        // n[h] is the number of columns with h hits; columns with fewer than two hits are left
        // out.
        std::array<long long, 6> n{};
        for (const ColumnNumbers& c : columns) {
          int hits = 0;
          for (int x : pick) hits += std::count(c.begin(), c.end(), x) > 0;
          if (hits >= 2) ++n[static_cast<std::size_t>(hits)];
        }
        // A case belongs to the highest level t that any column reaches, and to the number v of
        // columns there, with five or more taken together. With none at four hits, 7 at three and
        // 9 at two, the class is (3, 5).
        int t = k;
        while (t >= 2 && n[static_cast<std::size_t>(t)] == 0) --t;
        const int v = t < 2 ? 0 : static_cast<int>(std::min<long long>(5, n[static_cast<std::size_t>(t)]));
        auto [it, fresh] = classes.try_emplace({t < 2 ? 0 : t, v});
        auto& a = it->second;
        // Slot 0 holds the cases, 1 + h (3 to 6) the least and 6 + h (8 to 11) the greatest count
        // of level h. A new entry is all zero, which suits the greatest counts; the least ones
        // need a start above any possible count.
        if (fresh)
          for (int h = 2; h <= 5; ++h) a[static_cast<std::size_t>(1 + h)] = 1 << 30;
        ++a[0];
        // Levels above t are zero for the whole class and are left out. A case without wins has t
        // = 1 here, so the loop does nothing and only its number is kept.
        for (int h = t; h >= 2; --h) {
          a[static_cast<std::size_t>(1 + h)] = std::min(a[static_cast<std::size_t>(1 + h)], n[static_cast<std::size_t>(h)]);
          a[static_cast<std::size_t>(6 + h)] = std::max(a[static_cast<std::size_t>(6 + h)], n[static_cast<std::size_t>(h)]);
        }
        return;
      }
      for (int i = from; i < static_cast<int>(inPlay.size()); ++i) {
        pick[static_cast<std::size_t>(depth)] = inPlay[static_cast<std::size_t>(i)];
        walk(depth + 1, i + 1);
      }
    };
    walk(0, 0);
    WinGridTexts expected;
    // Best level first, then the larger v first, the order the tables are expected in; the
    // comparison below covers order as well as text.
    for (int t = k; t >= 2; --t)
      for (int v = 5; v >= 1; --v) {
        auto it = classes.find({t, v});
        if (it == classes.end()) continue;
        WinGridRow row{};
        row[0] = std::to_string(k);
        // Level 5 goes to cell 2, 4 to 3, 3 to 4 and 2 to 5; cell 1 stays blank.
        for (int h = t; h >= 2; --h)
          row[static_cast<std::size_t>(7 - h)] =
              WinRangeText(it->second[static_cast<std::size_t>(1 + h)], it->second[static_cast<std::size_t>(6 + h)]);
        row[6] = WinShareText(it->second[0], total);
        expected.push_back(row);
      }
    // Cases without wins come after all the others and show only k and their share.
    if (auto it = classes.find({0, 0}); it != classes.end()) {
      WinGridRow row{};
      row[0] = std::to_string(k);
      row[6] = WinShareText(it->second[0], total);
      expected.push_back(row);
    }
    const WinChartSetup setup = ViewerWinChartSetup(sel, false);
    EXPECT_EQ(*ViewerWinSectionRows(*counts, setup.numbers, setup.fixed, k, stop), expected) << "k = " << k;
  }
}

TEST(ViewerWinChart, SharesOfTheBestScores) {
  const std::atomic<bool> stop{false};
  // One column against six numbers: one draw scores 5, five score 4.
  const ViewerSelection one = SelectionOf({{1, 2, 3, 4, 5}}, Range(1, 6));
  auto counts = CountSelection(one.columns, stop);
  WinChartResult r = ViewerWinChart(*counts, ViewerWinChartSetup(one, false), stop);
  // An ASSERT, because the bars below mean something only when the chart was counted to its end.
  ASSERT_EQ(r.end, WinChartEnd::Finished);
  ViewerBars bars = WinChartBarsOf(r.best, r.counted, true);
  EXPECT_EQ(bars[5].label, "016.67");
  EXPECT_EQ(bars[4].label, "083.33");
  EXPECT_EQ(bars[0].label, "000.00");
  // 2080 * 5 / 6 = 1733, with the top moved so that the foot rests on the base line.
  EXPECT_EQ(bars[4].height, 1733);
  EXPECT_EQ(bars[4].top, kViewerChartBase - 1733);
  // Its five numbers are all capogiochi: nothing is examined.
  EXPECT_EQ(ViewerWinChart(*counts, ViewerWinChartSetup(one, true), stop).end, WinChartEnd::NothingCounted);

  // The integral development of its prediction: every draw scores 5.
  std::vector<ColumnNumbers> all;
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b)
      for (int c = b + 1; c <= 8; ++c)
        for (int d = c + 1; d <= 8; ++d)
          for (int e = d + 1; e <= 8; ++e)
            all.push_back({std::uint8_t(a), std::uint8_t(b), std::uint8_t(c), std::uint8_t(d), std::uint8_t(e)});
  const ViewerSelection integral = SelectionOf(all, Range(1, 8));
  auto allCounts = CountSelection(all, stop);
  r = ViewerWinChart(*allCounts, ViewerWinChartSetup(integral, false), stop);
  bars = WinChartBarsOf(r.best, r.counted, true);
  EXPECT_EQ(bars[5].label, "100.00");
  EXPECT_EQ(bars[5].height, 2080);
  // While counting, only the scores met have bars.
  const ViewerBars progress = WinChartBarsOf({0, 0, 0, 0, 5, 0}, 10, false);
  EXPECT_FALSE(progress[0].drawn);
  EXPECT_TRUE(progress[4].drawn);
  EXPECT_EQ(progress[4].height, 1040);
}

TEST(ViewerScrutiny, HitCategoriesAndTheirBars) {
  const std::atomic<bool> stop{false};
  Marks marks;
  marks.Fill(0);
  const std::vector<ColumnNumbers> columns = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {7, 8, 9, 10, 11}, {1, 7, 8, 9, 10}};
  // No mark: every column in category 0, a full bar.
  ViewerScrutinyResult r = CountViewerScrutiny(columns, marks, stop);
  EXPECT_EQ(r.hits[0], 4);
  ViewerBars bars = ScrutinyBarsOf(r.hits, 4, true);
  EXPECT_EQ(bars[0].height, 2080);
  // 3200 + 2080 = 5280, the foot of the bars.
  EXPECT_EQ(bars[0].top, 3200);
  EXPECT_EQ(bars[0].label, " 4");
  // Five marks of value 1 and a fixed mark (2) that never counts.
  for (int n = 1; n <= 5; ++n) marks[n] = 1;
  marks[6] = 2;
  r = CountViewerScrutiny(columns, marks, stop);
  // The columns score 5, 4, 0 and 1 in turn. The second holds 6 as well, but the fixed mark adds
  // no hit and it stays at 4.
  EXPECT_EQ(r.hits, (std::array<Long, 6>{1, 1, 0, 0, 1, 1}));
  bars = ScrutinyBarsOf(r.hits, 4, false);
  EXPECT_FALSE(bars[4].drawn);  // 4 hits wait for the end
  // One column of four would be 520 by its share; the bar for five hits takes its fixed height,
  // and takes it while the count still runs.
  EXPECT_EQ(bars[5].height, kFullScoreBarHeight);
  EXPECT_EQ(bars[5].top, kFullScoreBarTop);
  EXPECT_EQ(bars[0].height, 520);
  bars = ScrutinyBarsOf(r.hits, 4, true);
  EXPECT_EQ(bars[4].height, 520);
  EXPECT_EQ(bars[5].height, kFullScoreBarHeight);  // unchanged by the end
  EXPECT_FALSE(bars[2].drawn);
  // A category without columns has no bar at the end but still shows its zero.
  EXPECT_EQ(bars[2].label, " 0");
}

TEST(ViewerSigns, CountsHeightsAndTips) {
  const std::atomic<bool> stop{false};
  const ViewerSignResult one = CountViewerSigns({{3, 9, 17, 40, 55}}, stop);
  // A number in the only column has the full height of 2060; with two columns and one of them
  // holding it, the height below is half of that.
  EXPECT_EQ(SignBarHeight(one.counts[55], 1), 2060);
  EXPECT_EQ(one.counts[4], 0);
  const ViewerSignResult two = CountViewerSigns({{3, 9, 17, 40, 55}, {1, 2, 4, 5, 6}}, stop);
  EXPECT_EQ(SignBarHeight(two.counts[3], 2), 1030);
  EXPECT_EQ(SignBarTip(12), " 12 ");
  EXPECT_EQ(SignBarLeft(1), 4890);
  // Bars stand 120 apart: 4890 + 54 * 120 = 11370.
  EXPECT_EQ(SignBarLeft(55), 11370);
}

TEST(ViewerAnalyses, AStopEndsEveryCountWithoutAResult) {
  // Raised before any count begins, so each one has to look at it and give up its result. The
  // columns hold real hits, so a result returned by mistake would not be empty.
  std::atomic<bool> stop{true};
  const std::vector<ColumnNumbers> columns(5000, ColumnNumbers{1, 2, 3, 4, 5});
  Marks marks;
  marks.Fill(0);
  EXPECT_EQ(CountViewerScrutiny(columns, marks, stop).end, ViewerRunEnd::Stopped);
  EXPECT_EQ(CountViewerSigns(columns, stop).end, ViewerRunEnd::Stopped);
  EXPECT_EQ(CountSelection(columns, stop), nullptr);
  // A second flag that stays down, since the sections and the chart need complete counts before
  // their own stop can be tried.
  std::atomic<bool> go{false};
  auto counts = CountSelection({{1, 2, 3, 4, 5}}, go);
  std::vector<std::uint8_t> all;
  for (int n = 1; n <= 55; ++n) all.push_back(static_cast<std::uint8_t>(n));
  // All 55 numbers give 3478761 cases for k = 5. No value means stopped, which differs from the
  // empty list of a section without cases.
  EXPECT_FALSE(ViewerWinSectionRows(*counts, all, {}, 5, stop).has_value());
  WinChartSetup setup;
  setup.numbers = all;
  EXPECT_EQ(ViewerWinChart(*counts, setup, stop).end, WinChartEnd::Stopped);
  // A damaged column is refused.
  EXPECT_EQ(CountSelection({{1, 1, 3, 4, 5}}, go), nullptr);
}

}  // namespace
}  // namespace kvt
