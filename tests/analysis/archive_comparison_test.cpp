// The system compared with the archive: the draw list, the year table, the
// statistics per points value, the win amounts, the archive check and the
// failures of a run.
#include "analysis/archive_comparison.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "../support/list_fields.h"
#include "../support/temp_home.h"
#include "core/numeric.h"

namespace kvt {
namespace {

using testing::TokenAt;
using testing::WordAt;

// Builds the input of a comparison in pieces: a test fills the columns and the archive, adjusts
// single fields of `in_` where it wants them to disagree, then calls Run. `in_` outlives each run,
// so a second Run in the same test repeats the first with just the fields changed in between.
class ArchiveComparisonTest : public ::testing::Test {
 protected:
  // Rows count from 1, so the store gets one row more than the columns and row 0 stays unused; an
  // empty list still allocates that row. Stored and total are set equal, which means no overflow
  // file is needed; a test that wants one raises `in_.total` afterwards.
  void SetStore(const std::vector<ColumnNumbers>& columns) {
    store_.Allocate(static_cast<Long>(columns.size()) + 1);
    for (std::size_t i = 0; i < columns.size(); ++i) store_.Rows()[i + 1] = columns[i];
    in_.store = &store_;
    in_.stored = in_.total = static_cast<Long>(columns.size());
  }
  // Ends each line with CR LF and sets the draw count to the number of lines. A test that needs a
  // wrong count must set `in_.drawCount` after this call, or it is overwritten.
  void SetArchive(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    in_.archiveFile = home_.path() / "archivio2.cna";
    // The temporary stream closes at the end of the statement, so the bytes are on file before Run
    // reads them.
    std::ofstream(in_.archiveFile, std::ios::binary) << bytes;
    in_.drawCount = static_cast<std::int32_t>(lines.size());
  }
  ComparisonResult Run() { return CompareSystemWithArchive(in_, stop_, &progress_); }

  testing::TempHome home_;
  ColumnMatrix store_;
  ComparisonInput in_;
  ComparisonProgress progress_;
  std::atomic<bool> stop_{false};
};

// The columns score 5 and 4 points in the first draw, 0 and 0 in the second, 2 and 2 in the third.
// That gives the tally {2, 0, 2, 0, 1, 1}, whose sum must be columns times draws: 2 x 3 = 6.
TEST_F(ArchiveComparisonTest, TwoColumnsOverThreeDraws) {
  SetStore({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}});
  SetArchive({"01-02-03-04-05    10-01-2014", "10-20-30-40-50    13-01-2014", "01-02-07-08-09    03-02-2015"});
  const ComparisonResult r = Run();
  ASSERT_EQ(r.end, ComparisonEnd::Finished);
  EXPECT_EQ(r.tally, (PointsTally{2, 0, 2, 0, 1, 1}));
  EXPECT_EQ(progress_.draws, 3);
  EXPECT_EQ(progress_.tally[5], 1);
  const ComparisonListTexts draws = DrawListTexts(r.drawRows);
  // Three draws give two rows: the second draw, where both columns score 0, is left out and shows
  // up as the 1 in the first field of the next row.
  ASSERT_EQ(draws.rows.size(), 2u);
  EXPECT_EQ(draws.header, kDrawListHeader);
  EXPECT_EQ(draws.rows[0], "0       0       0      0       1    1  01-02-03-04-05     [ 10-01-2014 ]");
  EXPECT_EQ(draws.rows[1], "1       0       2      0       0    0  01-02-07-08-09     [ 03-02-2015 ]");
  // The values stand under the header's words.
  const std::string header = kDrawListHeader;
  EXPECT_EQ(draws.rows[1].find('2'), header.find('2'));
  // The search goes backwards from 38 because the drawn numbers begin at 39; a later start could
  // find a 1 inside them instead of the count under "5".
  EXPECT_EQ(draws.rows[0].rfind('1', 38), header.find('5'));
  EXPECT_EQ(draws.rows[1].find("01-02-07"), header.find("Numeri"));
  const ComparisonListTexts years = YearTableTexts(r.yearRows);
  ASSERT_EQ(years.rows.size(), 2u);
  EXPECT_EQ(years.header, kYearTableHeader);
  EXPECT_EQ(years.rows[0], "2014  0      0     0     1   1  ");
  EXPECT_EQ(years.rows[1], "2015  0      2     0     0   0  ");

  const char* usciti[6] = {" 2", " 0", " 2", " 0", " 1", " 1"};
  // Draws passed since the points value last came out: 0 points came in draw 2, so 1; 2 points
  // came in the last draw, so 0; 1 and 3 points never came, so all 3 draws count.
  const char* ritardo[6] = {" 1", " 3", " 0", " 3", " 2", " 2"};
  const char* ritMax[6] = {" 1", " 3", " 2", " 3", " 2", " 2"};
  // Draws divided by occurrences: 3 / 2 = 1.50 and 3 / 1 = 3.00. A value that never came shows
  // 0.00, with no division by zero.
  const char* frequenza[6] = {"1.50", "0.00", "1.50", "0.00", "3.00", "3.00"};
  // The current delay over the frequency: 1 / 1.50 = 0.67 for 0 points, 2 / 3.00 = 0.67 for 4 and
  // 5 points.
  const char* ciclo[6] = {"0.67", "0.00", "0.00", "0.00", "0.67", "0.67"};
  for (int k = 0; k <= 5; ++k) {
    const ComparisonPointsStatistics& st = r.statistics[static_cast<std::size_t>(k)];
    EXPECT_EQ(st.usciti, usciti[k]) << k;
    EXPECT_EQ(st.ritardo, ritardo[k]) << k;
    EXPECT_EQ(st.ritMax, ritMax[k]) << k;
    EXPECT_EQ(st.frequenza, frequenza[k]) << k;
    EXPECT_EQ(st.ciclo, ciclo[k]) << k;
  }

  const Currency price = Currency::FromUnits(1);
  const auto amounts = ComparisonWinAmounts(r.tally, price, 2);
  // The tally weighted by the win of each points value: 2 x 2 = 4 for two points, 0 for three, 1 x
  // 1000 for four, 1 x 1000000 for five; the last entry is their sum.
  const long long columns[5] = {4, 0, 1000, 1000000, 1001004};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(amounts[static_cast<std::size_t>(i)], FormatSystemCostText(price, 2, columns[i])) << i;
}

// With no columns not even 0 points is counted, so each statistic keeps a delay equal to the 2
// draws. The single year row carries the last draw's year, 2016; the 2014 draw gets none.
TEST_F(ArchiveComparisonTest, NoSystemListsNothingAndGivesOneYearRowOfZeros) {
  SetStore({});
  SetArchive({"01-02-03-04-05    10-01-2014", "10-20-30-40-50    13-01-2016"});
  const ComparisonResult r = Run();
  ASSERT_EQ(r.end, ComparisonEnd::Finished);
  EXPECT_TRUE(r.drawRows.empty());
  ASSERT_EQ(r.yearRows.size(), 1u);
  EXPECT_EQ(YearTableTexts(r.yearRows).rows[0], "2016  0      0     0     0   0  ");
  for (const ComparisonPointsStatistics& st : r.statistics) {
    EXPECT_EQ(st.usciti, " 0");
    EXPECT_EQ(st.frequenza, "0.00");
    EXPECT_EQ(st.ritardo, " 2");
    EXPECT_EQ(st.ritMax, " 2");
    EXPECT_EQ(st.ciclo, "0.00");
  }
}

TEST_F(ArchiveComparisonTest, WideTotalsWidenTheirFieldAndTheCycleKeepsFourCharacters) {
  // 250 columns hold four numbers of 1..5: five such draws give 1250 under "4".
  std::vector<ColumnNumbers> columns;
  // Five choices of the number left out times fifty values of x make 250 columns. As x starts at
  // 6, none of them can score five points, and the numbers stay in ascending order.
  for (int skip = 1; skip <= 5; ++skip)
    for (int x = 6; x <= 55; ++x) {
      ColumnNumbers c{};
      int k = 0;
      for (int n = 1; n <= 5; ++n)
        if (n != skip) c[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(n);
      c[4] = static_cast<std::uint8_t>(x);
      columns.push_back(c);
    }
  SetStore(columns);
  SetArchive(std::vector<std::string>(5, "01-02-03-04-05    10-01-2014"));
  ComparisonResult r = Run();
  ASSERT_EQ(r.end, ComparisonEnd::Finished);
  ASSERT_EQ(r.yearRows.size(), 1u);
  // The total of four digits widens its field, its word and the field after moving with it.
  const ComparisonListTexts years = YearTableTexts(r.yearRows);
  // The field after "4" starts at character 32 here, against 29 when that count has one digit;
  // header and row have to shift together.
  EXPECT_EQ(years.rows[0], "2014  0      0     0     1.250  0  ");
  EXPECT_EQ(years.header, "Anno  1      2      3    4      5");

  // One column; 30 draws with no number of it, then 30 with one: the cycle of
  // 0 points is 30 / (60 / 30) = 15, shown as "15.0".
  SetStore({{1, 2, 3, 4, 5}});
  std::vector<std::string> lines(30, "10-20-30-40-50    10-01-2014");
  lines.insert(lines.end(), 30, "01-20-30-40-50    10-01-2014");
  SetArchive(lines);
  r = Run();
  ASSERT_EQ(r.end, ComparisonEnd::Finished);
  EXPECT_EQ(r.statistics[0].frequenza, "2.00");
  EXPECT_EQ(r.statistics[0].ritardo, " 30");
  EXPECT_EQ(r.statistics[0].ciclo, "15.0");
  // The first listed draw is the thirty-first, so its row opens with the 30 unlisted draws before
  // it.
  EXPECT_EQ(DrawListTexts(r.drawRows).rows[0].substr(0, 4), "30  ");
}

TEST_F(ArchiveComparisonTest, OverflowColumnsAreReadOnceAndAShortFileComparesWhatItHolds) {
  SetStore({{1, 2, 3, 4, 5}});
  // A total above the stored count is what sends the run to the overflow file. It promises three
  // more columns, but the file holds two, so 1 + 2 = 3 are compared and the run still finishes.
  in_.total = 4;
  in_.overflowFile = home_.path() / "kvt.kvt";
  std::ofstream(in_.overflowFile, std::ios::binary) << " 1  2  3  4  6 \r\n 1  2  3  7  8 \r\n";
  SetArchive({"01-02-03-04-05    10-01-2014", "01-02-03-04-06    11-01-2014"});
  const ComparisonResult r = Run();
  ASSERT_EQ(r.end, ComparisonEnd::Finished);
  EXPECT_EQ(r.columnsCompared, 3);
  // Points in the first draw are 5, 4 and 3, in the second 4, 5 and 3: two of each. The overflow
  // columns have to count in both draws for this to hold.
  EXPECT_EQ(r.tally, (PointsTally{0, 0, 0, 2, 2, 2}));

  // Too few columns are tolerated, but a file that can't be opened or a column with a repeated
  // number ends the run as BadColumns.
  in_.overflowFile = home_.path() / "missing.kvt";
  EXPECT_EQ(Run().end, ComparisonEnd::BadColumns);
  std::ofstream(in_.overflowFile, std::ios::binary) << " 1  2  3  4  4 \r\n";
  EXPECT_EQ(Run().end, ComparisonEnd::BadColumns);
}

TEST_F(ArchiveComparisonTest, ABadOrMissingLineEndsTheRunKeepingTheRowsSoFar) {
  SetStore({{1, 2, 3, 4, 5}});
  SetArchive({"01-02-03-04-05    10-01-2014", "01-02-03-04-77    11-01-2014", "01-02-03-04-05    12-01-2014"});
  ComparisonResult r = Run();
  EXPECT_EQ(r.end, ComparisonEnd::BadArchiveLine);
  // Archive lines count from 1. The line is refused because 77 is above the highest number, 55,
  // and its text comes back without the line end.
  EXPECT_EQ(r.badLine, 2);
  EXPECT_EQ(r.badLineText, "01-02-03-04-77    11-01-2014");
  EXPECT_FALSE(r.lineMissing);
  EXPECT_EQ(r.drawRows.size(), 1u);
  // Year rows and statistics are given by a run that reaches its end, so here they stay empty
  // while the first draw's row is kept.
  EXPECT_TRUE(r.yearRows.empty());
  EXPECT_EQ(r.statistics[0].usciti, "");

  SetArchive({"01-02-03-04-05    10-01-2014"});
  in_.drawCount = 3;
  r = Run();
  EXPECT_EQ(r.end, ComparisonEnd::BadArchiveLine);
  EXPECT_EQ(r.badLine, 2);
  EXPECT_TRUE(r.lineMissing);
}

TEST_F(ArchiveComparisonTest, AStopFinishesTheDrawAndGivesNoYearRowNorStatistics) {
  SetStore({{1, 2, 3, 4, 5}});
  SetArchive({"01-02-03-04-05    10-01-2014", "01-02-03-04-05    10-01-2015"});
  // Raised before the run starts, yet the first draw is still counted whole: the tally has one 5
  // where both draws would give two.
  stop_ = true;
  const ComparisonResult r = Run();
  EXPECT_EQ(r.end, ComparisonEnd::Stopped);
  EXPECT_EQ(r.drawRows.size(), 1u);
  EXPECT_TRUE(r.yearRows.empty());
  EXPECT_EQ(r.tally[5], 1);
  EXPECT_EQ(r.statistics[5].usciti, "");
}

TEST_F(ArchiveComparisonTest, TheCheckClearsTheTallyAndTellsAnUnusableArchive) {
  PointsTally tally{1, 2, 3, 4, 5, 6};
  SetArchive({"01-02-03-04-05    10-01-2014"});
  EXPECT_EQ(CheckWorkingArchive(in_.archiveFile, 1, tally), ArchiveCheck::Ready);
  EXPECT_EQ(tally, PointsTally{});
  // Dirtied again to show that the tally is cleared on the NoDraws path too, not just when the
  // archive is ready.
  tally[0] = 9;
  EXPECT_EQ(CheckWorkingArchive(in_.archiveFile, 0, tally), ArchiveCheck::NoDraws);
  EXPECT_EQ(tally, PointsTally{});
  EXPECT_EQ(CheckWorkingArchive(home_.path() / "none.cna", 3, tally), ArchiveCheck::Unreadable);
}

// 9 x 10^15 wins at 1000000 each pass the range of 64 bits, so the five points amount is empty,
// and so is the total that includes it. The other amounts are still written.
TEST(ArchiveComparison, WinAmountsOverflowToEmptyTexts) {
  const PointsTally huge{0, 0, 0, 0, 0, 9'000'000'000'000'000LL};
  const auto amounts = ComparisonWinAmounts(huge, Currency::FromUnits(1), 1);
  EXPECT_EQ(amounts[3], "");
  EXPECT_EQ(amounts[4], "");
  EXPECT_EQ(amounts[0], FormatSystemCostText(Currency::FromUnits(1), 1, 0));
}

// All C(55,5) = 3,478,761 columns over 1100 draws give 3,826,637,100 results, more than a signed
// 32-bit count can hold; the tally and its texts must carry them whole.
TEST(ArchiveComparison, IntegralSystemOf55Over1100Draws) {
  ColumnMatrix store;
  store.Allocate(kFullStoreCapacity);
  // Raised before each write, so the columns fill rows from 1 and the final value is also their
  // count.
  Long row = 0;
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b)
      for (int c = b + 1; c <= 55; ++c)
        for (int d = c + 1; d <= 55; ++d)
          for (int e = d + 1; e <= 55; ++e)
            store.Rows()[static_cast<std::size_t>(++row)] = {std::uint8_t(a), std::uint8_t(b), std::uint8_t(c),
                                                             std::uint8_t(d), std::uint8_t(e)};
  testing::TempHome home;
  ComparisonInput in;
  in.store = &store;
  in.stored = in.total = row;
  in.archiveFile = home.path() / "archivio2.cna";
  {
    // The inner block closes the stream, so the last lines are flushed before the comparison opens
    // the file.
    std::ofstream f(in.archiveFile, std::ios::binary);
    for (int i = 0; i < 1100; ++i) {
      // Runs from 1 to 50, so the largest number, a + 5, stops at 55 and each line is a valid
      // draw.
      const int a = 1 + i % 50;
      char line[40];
      std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    10-01-%04d\r\n", a, a + 1, a + 2, a + 3, a + 5,
                    2000 + i / 100);
      f << line;
    }
  }
  in.drawCount = 1100;
  std::atomic<bool> stop{false};
  const ComparisonResult r = CompareSystemWithArchive(in, stop);
  ASSERT_EQ(r.end, ComparisonEnd::Finished);
  long long sum = 0;
  for (long long t : r.tally) sum += t;
  EXPECT_EQ(sum, 3'826'637'100LL);
  EXPECT_EQ(r.tally[5], 1100);
  // The columns that miss all five drawn numbers are C(50,5) = 2,118,760 for each draw.
  EXPECT_EQ(r.tally[0], 1100LL * 2'118'760);
  EXPECT_EQ(r.statistics[0].usciti, " 2.330.636.000");
  EXPECT_EQ(r.statistics[5].usciti, " 1.100");
  // The wins of ten digits in the form of the smaller ones.
  const auto amounts = ComparisonWinAmounts(r.tally, Currency::FromUnits(1), 1);
  const char* const texts[5] = {"431.200.000,00", "673.750.000,00", "275.000.000,00", "1.100.000.000,00",
                                "2.479.950.000,00"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(amounts[static_cast<std::size_t>(i)], texts[i]) << i;
  EXPECT_EQ(r.drawRows.size(), 1100u);
  EXPECT_EQ(r.yearRows.size(), 11u);

  // Every count grouped and whole, standing under its header's word.
  struct Case {
    const char* word;
    const char* count;
  };
  // Takes the position of a word in the header and expects the count at that same position in
  // every row, so a wrong figure and a misaligned one both fail.
  const auto check = [](const ComparisonListTexts& texts, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word);
      const std::size_t at = WordAt(texts.header, c.word);
      ASSERT_NE(at, std::string::npos);
      for (const std::string& row : texts.rows) EXPECT_EQ(TokenAt(row, at), c.count) << row;
    }
  };
  // For one draw, k points come from C(5,k) x C(50,5-k) columns: for 1 point 5 x 230,300 =
  // 1,151,500, for 3 points 10 x 1,225 = 12,250. One column always scores 5, so no draw is skipped
  // and the first field stays 0.
  check(DrawListTexts(r.drawRows), {{"Rit.Con.", "0"}, {"1", "1.151.500"}, {"2", "196.000"}, {"3", "12.250"},
                                    {"4", "250"}, {"5", "1"}});
  const std::vector<ComparisonYearRow> years(r.yearRows.begin(), r.yearRows.begin() + 10);  // 100 draws each
  check(YearTableTexts(years), {{"1", "115.150.000"}, {"2", "19.600.000"}, {"3", "1.225.000"},
                                {"4", "25.000"}, {"5", "100"}});
  EXPECT_EQ(YearTableTexts(years).rows[0].substr(0, 4), "2000");
  EXPECT_EQ(YearTableTexts(years).rows[9].substr(0, 4), "2009");
}

}  // namespace
}  // namespace kvt
