// The number distribution's count over the store and the overflow file, its
// failures, the bars and the table texts.
#include "analysis/number_distribution.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "../support/temp_home.h"

namespace kvt {
namespace {

// GoogleTest builds a new fixture for each test, so the temporary home, the store and the stop
// flag start fresh each time. Within one test they persist from one call to the next.
class NumberDistributionTest : public ::testing::Test {
 protected:
  void SetStore(const std::vector<ColumnNumbers>& columns) {
    store_.Allocate(static_cast<Long>(columns.size()));
    // Store rows are numbered from 1, so the first column of the list goes to row 1 and row 0 is
    // left alone.
    for (std::size_t i = 0; i < columns.size(); ++i) store_.Rows()[i + 1] = columns[i];
  }
  std::filesystem::path Overflow(const std::string& bytes) {
    const auto path = home_.path() / "kvt.kvt";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned. A second call replaces the file, as opening it this way truncates it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  testing::TempHome home_;
  ColumnMatrix store_;
  std::atomic<bool> stop_{false};
};

TEST_F(NumberDistributionTest, CountsTheStoreThenTheOverflowFile) {
  SetStore({{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}, {1, 2, 10, 11, 55}});
  const auto overflow = Overflow(" 1  2  3  4  6 \r\n 1  20  30  40  50 \r\n");
  NumberDistributionProgress progress;
  const NumberDistributionResult r = CountNumberOccurrences(store_, 3, 5, overflow, stop_, &progress);
  ASSERT_EQ(r.end, NumberDistributionEnd::Finished);
  EXPECT_EQ(r.columns, 5);
  EXPECT_EQ(r.counts[1], 5);
  EXPECT_EQ(r.counts[2], 3);
  EXPECT_EQ(r.counts[6], 2);
  EXPECT_EQ(r.counts[50], 1);
  EXPECT_EQ(r.counts[55], 1);
  EXPECT_EQ(r.counts[12], 0);
  long long sum = 0;
  for (long long c : r.counts) sum += c;
  // Five columns of five numbers make 25 occurrences, so nothing was dropped or counted twice.
  EXPECT_EQ(sum, 25);
  EXPECT_EQ(progress.columns, 5);
  EXPECT_EQ(progress.counts[1], 5);

  // All in the store: the overflow file is not read, even when missing.
  const NumberDistributionResult inStore =
      CountNumberOccurrences(store_, 3, 3, home_.path() / "missing.kvt", stop_);
  EXPECT_EQ(inStore.end, NumberDistributionEnd::Finished);
  EXPECT_EQ(inStore.counts[1], 3);
}

TEST_F(NumberDistributionTest, DamagedColumnsOrAMissingFileFail) {
  struct Case {
    const char* what;
    std::vector<ColumnNumbers> store;
    const char* overflow;  // nullptr: no file
    Long total;
  };
  // A total above the number of stored columns sends the count on to the overflow file. The last
  // two cases have a total of 1, so their failure comes from the store row itself.
  const Case cases[] = {
      {"missing overflow file", {{1, 2, 3, 4, 5}}, nullptr, 2},
      {"overflow shorter than the system", {{1, 2, 3, 4, 5}}, " 1  2  3  4  6 \r\n", 3},
      {"overflow column of four", {{1, 2, 3, 4, 5}}, " 1  2  3  4 \r\n", 2},
      {"overflow number above 55", {{1, 2, 3, 4, 5}}, " 1  2  3  4  91 \r\n", 2},
      {"repeated number in the store", {{1, 2, 3, 3, 5}}, nullptr, 1},
      {"zero in the store", {{0, 2, 3, 4, 5}}, nullptr, 1},
  };
  for (const Case& c : cases) {
    SetStore(c.store);
    // The missing file has a name of its own because the kvt.kvt of an earlier case is still in
    // the same home.
    const auto path = c.overflow ? Overflow(c.overflow) : home_.path() / "none.kvt";
    const NumberDistributionResult r =
        CountNumberOccurrences(store_, static_cast<Long>(c.store.size()), c.total, path, stop_);
    EXPECT_EQ(r.end, NumberDistributionEnd::Failed) << c.what;
  }
}

TEST_F(NumberDistributionTest, AStopRequestEndsAsStopped) {
  SetStore({{1, 2, 3, 4, 5}});
  // The flag is raised before the call, so even a single stored column must end as Stopped and not
  // as Finished.
  stop_ = true;
  EXPECT_EQ(CountNumberOccurrences(store_, 1, 1, {}, stop_).end, NumberDistributionEnd::Stopped);
}

TEST(NumberDistribution, BarsScaleToTheSystemsColumns) {
  // Height and top always add up to 72.5 mm for a number that occurs: 69 + 3.5 for 5 of 5, 34.5 +
  // 38 for 1 of 2. A number that never occurs gets a stub at 72.5, 1 mm high unless the third
  // argument says otherwise.
  const NumberBar every = NumberBarOf(5, 5);
  EXPECT_DOUBLE_EQ(every.heightMm, 69);
  EXPECT_DOUBLE_EQ(every.topMm, 3.5);
  const NumberBar half = NumberBarOf(1, 2);
  EXPECT_DOUBLE_EQ(half.heightMm, 34.5);
  EXPECT_DOUBLE_EQ(half.topMm, 38);
  const NumberBar none = NumberBarOf(0, 5);
  EXPECT_DOUBLE_EQ(none.heightMm, 1);
  EXPECT_DOUBLE_EQ(none.topMm, 72.5);
  EXPECT_DOUBLE_EQ(NumberBarOf(0, 5, 0.1).heightMm, 0.1);
  // The 54 steps from number 1 to number 55 are 2.38 mm each: 12.38 + 54 * 2.38 = 140.9.
  EXPECT_DOUBLE_EQ(NumberBarLeftMm(1), 12.38);
  EXPECT_DOUBLE_EQ(NumberBarLeftMm(55), 140.9);
}

TEST(NumberDistribution, TableRunsDownSixPairsOfColumns) {
  Bounded<Long, 0, 55> occ;
  occ.Fill(0);
  // Each count names its number, so a cell read from the wrong place shows. Row r of pair p,
  // counted from 0, holds number 10 * p + r: row 5 of the last pair is 55, and row 6 would be 56,
  // so it is blank.
  for (int n = 1; n <= 55; ++n) occ[n] = 100 + n;
  EXPECT_EQ(DistributionGridText(0, 0, occ), "Val.");
  EXPECT_EQ(DistributionGridText(0, 11, occ), "Distribuz.");
  EXPECT_EQ(DistributionGridText(1, 0, occ), " 1 =");
  EXPECT_EQ(DistributionGridText(1, 1, occ), " 101");
  EXPECT_EQ(DistributionGridText(10, 2, occ), " 20 =");
  EXPECT_EQ(DistributionGridText(1, 10, occ), " 51 =");
  EXPECT_EQ(DistributionGridText(5, 11, occ), " 155");
  EXPECT_EQ(DistributionGridText(6, 10, occ), "");
  EXPECT_EQ(DistributionGridText(10, 11, occ), "");
  occ[7] = 0;
  // A count of zero is printed; blank cells are kept for places past 55.
  EXPECT_EQ(DistributionGridText(7, 1, occ), " 0");
}

}  // namespace
}  // namespace kvt
