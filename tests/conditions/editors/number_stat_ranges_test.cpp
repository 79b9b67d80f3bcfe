// The various delays: the commit and display of their bounds (the comma
// and two decimals in three rows, ten-thousandths kept, the clamp above
// 100000) and the statistics of the winning columns of the working archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/value_statistics.h"
#include "conditions/editors/number_stat_ranges.h"
#include "../../support/temp_home.h"

using namespace kvt;

TEST(NumberStatBoundsTest, CommitAndShow) {
  const IntervalGridConfig& c = NumberStatRangesConfig();
  struct Case {
    const char* typed;
    const char* cell;
    std::int64_t stored;
  };
  // Decimals past the second are cut before scaling: "12,345" becomes 12,34 and is stored as 12,34
  // x 10000 = 123400. The clamp starts above 100000, so 100000 itself is kept while 100001 turns
  // into 99999.
  const Case cases[] = {{"12,345", "12,34", 123400}, {"100001", "99999", 999990000},
                        {"100000", "100000", 1000000000}, {"007", "7", 70000},
                        {"", "0", 0}, {",5", "0,5", 5000}};
  for (const Case& k : cases) {
    const CommittedBound b = CommitBoundText(k.typed, c.scale, c.highestWhole, c.clampedWhole);
    EXPECT_EQ(b.cellText, k.cell) << k.typed;
    EXPECT_EQ(b.stored, k.stored) << k.typed;
  }
  for (int row = 0; row < 6; ++row) {
    const bool decimals = row == 1 || row == 4 || row == 5;
    EXPECT_EQ(c.CommaAllowed(row), decimals) << row;
    // A value with decimals reads the same in each row; the row's format shows in whole values,
    // where 50000 is "5,00" or "5".
    EXPECT_EQ(BoundCellText(123400, c.scale, c.TwoDecimals(row)), "12,34") << row;
    EXPECT_EQ(BoundCellText(50000, c.scale, c.TwoDecimals(row)), decimals ? "5,00" : "5") << row;
  }
  EXPECT_EQ(BoundCellText(500, c.scale, true), "0,05");
  // Zero stays a bare "0" even in a row with two decimals.
  EXPECT_EQ(BoundCellText(0, c.scale, true), "0");
}

namespace {

struct WinningColumnsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  // Declared after folder_, because members are initialised in order and this path is built from
  // it.
  std::filesystem::path file = folder_ / "archivio2.cna";
  // Each call replaces the archive, and the stream closes on return, so the text is on disk before
  // the statistics read it. Binary mode keeps the line ends exactly as written.
  void Write(const std::vector<std::string>& lines) {
    std::ofstream f(file, std::ios::binary);
    for (const std::string& l : lines) f << l << "    01-01-2020\r\n";
  }
};

}  // namespace

TEST_F(WinningColumnsTest, ThreeDraws) {
  Write({"01-02-03-04-05", "01-06-07-08-09", "10-11-12-13-14"});
  const WinningColumnStatistics s = ComputeWinningColumnStatistics(file, 3);
  ASSERT_TRUE(s.complete);
  ASSERT_EQ(s.rows.size(), 3u);
  struct Want {
    std::int32_t drawn;
    const char* frequency;
    std::int32_t delay, longest;
    const char* cycle;
    std::int32_t colour;
    const char* percent;
  };
  // Each figure adds up over the five numbers of the row. Drawn counts hits up to the row's own
  // draw: row 0 has 5 although 01 comes again in draw 2, row 1 has 2 + 4 = 6. Delay looks from the
  // end of the archive: for row 0, 01 waits 1 draw and the other four 2 each, 1 + 8 = 9. The
  // frequency of row 1 is 3/2 + 4 x 3 = 13.5, and its percent 66.67 + 4 x 33.33 = 199.99.
  const Want want[] = {{5, "15", 9, 0, "3.33", kCycleRed, "166.65"},
                       {6, "13.5", 5, 4, "2", kCycleRed, "199.99"},
                       {5, "15", 0, 10, "0", kCycleBlack, "166.65"}};
  for (std::size_t r = 0; r < 3; ++r) {
    const WinningColumnRow& row = s.rows[r];
    EXPECT_EQ(row.drawn, want[r].drawn) << r;
    EXPECT_EQ(row.frequency, want[r].frequency) << r;
    EXPECT_EQ(row.delay, want[r].delay) << r;
    EXPECT_EQ(row.longest, want[r].longest) << r;
    EXPECT_EQ(row.cycle, want[r].cycle) << r;
    EXPECT_EQ(row.cycleColour, want[r].colour) << r;
    EXPECT_EQ(row.cycleBold, want[r].colour != kCycleBlack) << r;
    EXPECT_EQ(row.percent, want[r].percent) << r;
  }
  EXPECT_EQ(s.rows[1].column, "01-06-07-08-09");
}

TEST_F(WinningColumnsTest, WindowShortArchiveAndFailures) {
  std::vector<std::string> lines;
  for (int k = 0; k < 6000; ++k) {
    char buf[20];
    // The first number stays within 1..51, so that the fifth, a + 4, never passes 55 and each line
    // holds a valid draw.
    const int a = 1 + k % 51;
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d", a, a + 1, a + 2, a + 3, a + 4);
    lines.push_back(buf);
  }
  Write(lines);
  WinningColumnStatistics s = ComputeWinningColumnStatistics(file, 6000);
  ASSERT_TRUE(s.complete);
  ASSERT_EQ(s.rows.size(), 5000u);
  // Of 6000 draws the last 5000 give rows, so the first row is line index 1000. Its numbers have
  // one hit each there: 5 x 5000/1 = 25000, and 5 x 0.02 = 0.1 percent.
  EXPECT_EQ(s.rows.front().column, lines[1000]);
  EXPECT_EQ(s.rows.front().frequency, "25000");
  EXPECT_EQ(s.rows.front().percent, "0.1");
  EXPECT_EQ(s.rows.back().delay, 0);
  EXPECT_EQ(s.rows.back().cycle, "0");

  // Fewer lines than the count: the delays count down from the count.
  Write({"01-02-03-04-05", "06-07-08-09-10"});
  s = ComputeWinningColumnStatistics(file, 4);
  ASSERT_TRUE(s.complete);
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[1].delay, 10);  // 2 each
  EXPECT_EQ(s.rows[0].delay, 15);  // 3 each

  // More lines than rows: the rows read so far, incomplete.
  Write({"01-02-03-04-05", "06-07-08-09-10", "11-12-13-14-15"});
  s = ComputeWinningColumnStatistics(file, 2);
  EXPECT_FALSE(s.complete);
  EXPECT_EQ(s.rows.size(), 2u);
  EXPECT_TRUE(s.notice.empty());
  std::filesystem::remove(file);
  EXPECT_FALSE(ComputeWinningColumnStatistics(file, 2).complete);
}

// A line that holds no draw (a number above 55 on the last line, a number
// twice) is left out and named; the figures are those of the archive
// without it: the same rows as a clean archive of the other draws.
TEST_F(WinningColumnsTest, ADamagedLineIsLeftOutAndNamed) {
  const std::vector<std::string> good = {"01-02-03-04-05", "01-06-07-08-09", "10-11-12-13-14", "02-06-11-30-55"};
  Write(good);
  // The reference run announces 4 draws while the damaged archives announce 5. Equal delays
  // therefore show that the line left out is taken off the count too; otherwise each number would
  // wait one draw more, 5 more per row.
  const WinningColumnStatistics clean = ComputeWinningColumnStatistics(file, 4);
  ASSERT_TRUE(clean.complete);
  ASSERT_EQ(clean.rows.size(), 4u);  // the rows below are compared with these
  struct Case {
    std::vector<std::string> lines;
    const char* notice;
  };
  const Case cases[] = {
      {{good[0], good[1], good[2], good[3], "01-25-27-37-77"},
       "La riga 5 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
       "\"01-25-27-37-77    01-01-2020\". Le statistiche la lasciano fuori e usano le altre estrazioni."},
      {{good[0], good[1], "06-06-08-09-10", good[2], good[3]},
       "La riga 3 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
       "\"06-06-08-09-10    01-01-2020\". Le statistiche la lasciano fuori e usano le altre estrazioni."},
  };
  for (const Case& c : cases) {
    Write(c.lines);
    const WinningColumnStatistics s = ComputeWinningColumnStatistics(file, 5);
    ASSERT_TRUE(s.complete) << c.notice;
    // The notice gives the line's place in the file, counted from 1, and a fixed archive name
    // instead of the path passed in.
    EXPECT_EQ(s.notice, c.notice);
    ASSERT_EQ(s.rows.size(), 4u) << c.notice;  // four of the five lines
    for (std::size_t r = 0; r < 4; ++r) {
      EXPECT_EQ(s.rows[r].column, good[r]);
      EXPECT_EQ(s.rows[r].drawn, clean.rows[r].drawn) << r;
      EXPECT_EQ(s.rows[r].frequency, clean.rows[r].frequency) << r;
      EXPECT_EQ(s.rows[r].delay, clean.rows[r].delay) << r;
      EXPECT_EQ(s.rows[r].longest, clean.rows[r].longest) << r;
      EXPECT_EQ(s.rows[r].cycle, clean.rows[r].cycle) << r;
      EXPECT_EQ(s.rows[r].percent, clean.rows[r].percent) << r;
    }
  }
  EXPECT_EQ(clean.rows[3].delay, 0);
}
