// The win distribution's rows, its run over the store and the saved grid.
#include "analysis/win_distribution.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/subset_counts.h"
#include "core/shared_tables.h"

namespace kvt {
namespace {

using Row = std::vector<std::string>;

// Builds the two inputs of a run: a column store filled from a list, and a prediction in which the
// numbers 1 to lastInPlay are marked 1. Tests turn a mark into 2 afterwards to make that number
// fixed.
struct Fixture {
  ColumnsState columns;
  Bounded<Long, 0, 55> prediction;

  Fixture(const std::vector<ColumnNumbers>& cols, int lastInPlay, Long capacity = 0) {
    // A capacity of 0 allocates exactly as many rows as there are columns.
    columns.ColumnsStore.Allocate(capacity > 0 ? capacity : static_cast<Long>(cols.size()));
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const ColumnNumbers& c = cols[i];
      // Store rows count from 1, so cols[0] goes to row 1.
      columns.ColumnsStore.SetColumn(static_cast<Long>(i) + 1, c[0], c[1], c[2], c[3], c[4]);
    }
    columns.StoredColumnCount = columns.TotalColumnCount = static_cast<Long>(cols.size());
    prediction.Fill(0);
    for (int n = 1; n <= lastInPlay; ++n) prediction[n] = 1;
  }
  // The finished grid, header first, and how each run ended.
  WinGridTexts Run(bool capogiochi = false, WinDistributionEnd* end = nullptr, std::vector<int>* blocks = nullptr) {
    // The run delivers rows block by block and no header, so the header is put in first; that way
    // the finished grid has the layout which saving and exporting expect.
    WinGridTexts grid{WinDistributionHeader()};
    std::atomic<bool> stop{false};
    const WinDistributionEnd e = RunWinDistribution(
        columns.ColumnsStore, columns.StoredColumnCount, WinDistributionSetupOf(prediction, capogiochi), stop,
        nullptr, [&](int k, WinDistributionRows&& rows) {
          if (blocks) blocks->push_back(k);
          for (const WinDistributionRow& r : rows) grid.push_back(r.cells);
        });
    if (end) *end = e;
    return grid;
  }
};

Row R(const WinGridRow& r) { return Row(r.begin(), r.end()); }

TEST(WinDistribution, OneColumnOverItsOwnFiveNumbers) {
  Fixture f({{1, 2, 3, 4, 5}}, 5);
  WinDistributionEnd end{};
  const WinGridTexts g = f.Run(false, &end);
  ASSERT_EQ(end, WinDistributionEnd::Finished);
  // The header, two rows for the single-number block, and three rows (separator, count, summary)
  // for each of the blocks 2 to 5: 1 + 2 + 4 * 3 = 15.
  ASSERT_EQ(g.size(), 15u);
  EXPECT_EQ(R(g[1]), (Row{"Uno", "", "", "", "", " 1", "100.000"}));
  EXPECT_EQ(R(g[2]), (Row{"Di Fare..", "", "", "", "", "100.000", "00.000"}));
  for (int k = 2; k <= 5; ++k) {
    const std::size_t at = 3 + 3 * static_cast<std::size_t>(k - 2);
    // Cells 1 to 5 stand for five hits down to one, so k hits are in cell 6 - k: cell 4 for a
    // pair, cell 1 for all five.
    const std::size_t hitCol = static_cast<std::size_t>(6 - k);
    EXPECT_TRUE(IsWinSeparatorRow(g[at]));
    Row row(7, ""), summary(7, "");
    row[0] = WinBlockWord(k);
    summary[0] = "Di Fare..";
    row[hitCol] = " 1";
    summary[hitCol] = "100.000";
    // Cells to the right of the best hit stand for fewer hits. The one column scores k on the one
    // outcome, so they show zero, while cells to the left stay empty because k numbers cannot
    // score more than k.
    for (std::size_t c = hitCol + 1; c <= 5; ++c) {
      row[c] = " 0";
      summary[c] = "00.000";
    }
    row[6] = "100.000";
    summary[6] = "00.000";
    EXPECT_EQ(R(g[at + 1]), row) << k;
    EXPECT_EQ(R(g[at + 2]), summary) << k;
  }
  EXPECT_TRUE(SaveWinDistributionCells(f.columns, g));
  // The saved table keeps the number of rows, header included, in the cell where "Uno" would
  // stand; other cells keep their grid position, as the next check shows.
  EXPECT_EQ(f.columns.WinDistributionCells(1, 0), "15");
  EXPECT_EQ(f.columns.WinDistributionCells(2, 0), "Di Fare..");
}

TEST(WinDistribution, TwoOverlappingColumnsOverSixNumbers) {
  Fixture f({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, 6);
  const WinGridTexts g = f.Run();
  ASSERT_EQ(g.size(), 23u);
  // Six numbers give 15 pairs. The 6 pairs within 2 to 5 lie in both columns (40.000), the 8 pairs
  // of 1 or 6 with one of those lie in one column and score one hit in the other (53.333), and the
  // pair 1 6 scores one hit in each (06.667). The summary takes the best result of each pair: 14
  // of 15 reach two hits, 1 of 15 just one.
  const std::vector<Row> expected = {
      {"Uno", "", "", "", "", " 2", "66.667"},
      {"Uno", "", "", "", "", " 1", "33.333"},
      {"Di Fare..", "", "", "", "", "100.000", "00.000"},
      {"", "", "", "", "", "", ""},
      {"Due", "", "", "", " 2", " 0", "40.000"},
      {"Due", "", "", "", " 1", " 1", "53.333"},
      {"Due", "", "", "", "", " 2", "06.667"},
      {"Di Fare..", "", "", "", "93.333", "06.667", "00.000"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(R(g[i + 1]), expected[i]) << i + 1;
  // Of the 6 possible fives, the two that leave out 1 or 6 equal one column and score four in the
  // other: 2 / 6 = 33.333. The other four score four hits in both columns.
  EXPECT_EQ(R(g[20]), (Row{"Cinque", " 1", " 1", " 0", " 0", " 0", "33.333"}));
  EXPECT_EQ(R(g[21]), (Row{"Cinque", "", " 2", " 0", " 0", " 0", "66.667"}));
  EXPECT_EQ(R(g[22]), (Row{"Di Fare..", "33.333", "66.667", "00.000", "00.000", "00.000", "00.000"}));
}

TEST(WinDistribution, LargeCountsShowTheirTrueRange) {
  // The numbers 1 to 4 occur in all 20102 columns, 5 in 20101 and 6 in one. The first two counts
  // share a row, so five of the six numbers make 83.333, and the range must show both ends in
  // full.
  std::vector<ColumnNumbers> cols(20101, ColumnNumbers{1, 2, 3, 4, 5});
  cols.push_back({1, 2, 3, 4, 6});
  Fixture f(cols, 6);
  SubsetCounts counts;
  ASSERT_TRUE(counts.AddStoreRows(f.columns.ColumnsStore, f.columns.StoredColumnCount));
  std::atomic<bool> stop{false};
  const auto rows = WinDistributionBlockRows(counts, WinDistributionSetupOf(f.prediction, false), 1, stop);
  ASSERT_TRUE(rows);
  EXPECT_EQ(R((*rows)[0].cells), (Row{"Uno", "", "", "", "", " 20101-20102", "83.333"}));
  EXPECT_EQ(R((*rows)[1].cells), (Row{"Uno", "", "", "", "", " 1", "16.667"}));
}

TEST(WinDistribution, FixedNumbersFilterTheOutcomes) {
  // 10 numbers in play; the shares of the "Cinque" block tell how many
  // outcomes were counted: one column's outcome alone is 1 of C(10 - f, 5 - f).
  Fixture f({{1, 2, 3, 4, 5}}, 10);
  const WinGridTexts plain = f.Run(false);
  EXPECT_EQ(f.Run(true), plain);  // ticked without fixed numbers
  const int fixedNumbers[4] = {1, 2, 3, 4};
  for (int fixed = 1; fixed <= 4; ++fixed) {
    // The marks add up over the loop: in round `fixed`, the numbers 1 to `fixed` are fixed.
    f.prediction[fixedNumbers[fixed - 1]] = 2;
    const WinDistributionSetup setup = WinDistributionSetupOf(f.prediction, true);
    // The fixed numbers must be in each outcome, so just the rest is free: C(9, 4) = 126, then
    // C(8, 3) = 56, C(7, 2) = 21 and C(6, 1) = 6.
    const long long counted = Binomial(10 - fixed, 5 - fixed);
    EXPECT_EQ(WinCountedOutcomes(setup, 5), counted) << fixed;
    const WinGridTexts g = f.Run(true);
    // The outcome 1 2 3 4 5 scores five hits once.
    const WinGridRow* five = nullptr;
    for (const WinGridRow& r : g)
      if (r[0] == "Cinque" && r[1] == " 1") five = &r;
    ASSERT_NE(five, nullptr) << fixed;
    EXPECT_EQ((*five)[6], WinShareText(1, counted)) << fixed;
  }
  // With fixed numbers the single-number block counts only the lowest.
  const WinGridTexts g = f.Run(true);
  // The lowest fixed number is 1, which lies in the one stored column, hence one outcome with a
  // count of 1 and a share of 100.000.
  EXPECT_EQ(R(g[1]), (Row{"Uno", "", "", "", "", " 1", "100.000"}));
  EXPECT_EQ(R(g[2]), (Row{"Di Fare..", "", "", "", "", "100.000", "00.000"}));
  // More fixed numbers than any block asks for change nothing beyond the fourth.
  f.prediction[5] = 2;
  f.prediction[6] = 2;
  f.prediction[7] = 2;
  WinDistributionEnd end{};
  EXPECT_EQ(f.Run(true, &end), g);
  EXPECT_EQ(end, WinDistributionEnd::Finished);
}

TEST(WinDistribution, DamagedStoreRowsAndStopsEndTheRun) {
  // The second column holds 7 twice. That is enough to end the run before its first block,
  // although the first column is sound, so the grid keeps its header alone.
  Fixture f({{1, 2, 3, 4, 5}, {7, 7, 8, 9, 10}}, 10);
  WinDistributionEnd end{};
  std::vector<int> blocks;
  const WinGridTexts g = f.Run(false, &end, &blocks);
  EXPECT_EQ(end, WinDistributionEnd::Damaged);
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(g.size(), 1u);

  // A stop after the second block: blocks 1 and 2 stay, the rest never comes.
  Fixture ok({{1, 2, 3, 4, 5}}, 20);
  std::atomic<bool> stop{false};
  blocks.clear();
  end = RunWinDistribution(ok.columns.ColumnsStore, 1, WinDistributionSetupOf(ok.prediction, false), stop, nullptr,
                           [&](int k, WinDistributionRows&&) {
                             blocks.push_back(k);
                             // The flag is raised while block 2 is being delivered; its rows have
                             // already been handed over, and the run sees the flag before it
                             // delivers block 3.
                             if (k == 2) stop = true;
                           });
  EXPECT_EQ(end, WinDistributionEnd::Stopped);
  EXPECT_EQ(blocks, (std::vector<int>{1, 2}));
  // A stop inside a block: no rows of it.
  SubsetCounts counts;
  ASSERT_TRUE(counts.Add({1, 2, 3, 4, 5}));
  // The flag is still raised from the run above, so the result must be empty rather than a part of
  // the block.
  EXPECT_FALSE(WinDistributionBlockRows(counts, WinDistributionSetupOf(ok.prediction, false), 3, stop));
}

TEST(WinDistribution, NoCountedOutcomeShowsZeroShares) {
  SubsetCounts counts;
  ASSERT_TRUE(counts.Add({1, 2, 3, 4, 5}));
  WinDistributionSetup setup;
  // Three numbers hold no group of four, so zero outcomes are counted. The shares must then read
  // 00.000 instead of coming from a division by zero, and the block shrinks to two rows, the
  // summary last.
  setup.numbersInPlay = {1, 2, 3};
  std::atomic<bool> stop{false};
  const auto rows = WinDistributionBlockRows(counts, setup, 4, stop);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(R(rows->back().cells), (Row{"Di Fare..", "", "00.000", "00.000", "00.000", "00.000", "00.000"}));
}

TEST(WinDistribution, CellTexts) {
  struct Share {
    long long count, counted;
    const char* text;
  } shares[] = {{2, 3, "66.667"}, {1, 15, "06.667"}, {1, 1, "100.000"}, {0, 7, "00.000"},
                {0, 0, "00.000"}, {1, 200000, "00.001"}, {1, 8, "12.500"}};
  // Shares have three decimals and at least two digits before the point. 1 of 200000 is 0.0005
  // percent and rounds up to 00.001.
  for (const Share& s : shares) EXPECT_EQ(WinShareText(s.count, s.counted), s.text) << s.count << "/" << s.counted;
  EXPECT_EQ(WinRangeText(4, 4), " 4");
  EXPECT_EQ(WinRangeText(0, 0), " 0");
  EXPECT_EQ(WinRangeText(5, 12), " 5-12");
}

TEST(WinDistribution, SavedGridComesBackWithUnoInItsFirstRow) {
  ColumnsState columns;
  EXPECT_TRUE(RestoredWinDistribution(columns).empty());
  // Four rows with a separator in the middle: the count "4" replaces "Uno" when saved, and
  // restoring must put the word back and keep the empty row.
  WinGridTexts grid{WinDistributionHeader(), {"Uno", "", "", "", "", " 3", "100.000"}, {}, {"Due", "", "", "", " 1", " 0", "100.000"}};
  ASSERT_TRUE(SaveWinDistributionCells(columns, grid));
  EXPECT_EQ(columns.WinDistributionCells(1, 0), "4");
  const WinGridTexts back = RestoredWinDistribution(columns);
  EXPECT_EQ(back, grid);
  EXPECT_TRUE(IsWinSeparatorRow(back[2]));
  // A grid of 101 rows or more is not saved; the earlier one stays.
  WinGridTexts big(101, WinGridRow{"Tre"});
  // A refused save must return false before it touches the table, so the count of the earlier grid
  // is still there.
  EXPECT_FALSE(SaveWinDistributionCells(columns, big));
  EXPECT_EQ(columns.WinDistributionCells(1, 0), "4");
  columns.EraseWinResults();
  EXPECT_TRUE(RestoredWinDistribution(columns).empty());
}

}  // namespace
}  // namespace kvt
