/*
 * Checks the figures computed from the draw archive and from the stored columns of a system.
 * Archive stores a text together with a draw count, and the tests compare counts, delays,
 * frequencies, yearly rows and notices with values that follow from the lines. Delays are measured
 * from the count, not from the lines found in the file. The last test needs no archive and works
 * on a column store filled in memory.
 */
#include "conditions/editors/filtercolumns/filter_column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "filter_fixture.h"

using namespace kvt;
using kvt::testing_filters::FilterTest;

namespace {

// A draw line, the year at 25-28: the numbers given (0 for none), made up to
// five with 50, 51, ... and put in ascending order, as a draw stands.
std::string DrawLine(std::array<int, 5> n, int year) {
  // The fillers run from 50 to 54 at most, so 55 never appears unless it is asked for.
  int filler = 50;
  for (int& x : n)
    if (x == 0) x = filler++;
  std::sort(n.begin(), n.end());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d 00 01/01/%04d\r\n", n[0], n[1], n[2], n[3], n[4], year);
  // The year follows the first 24 characters, so year 0 keeps those and puts four blanks in its
  // place.
  return year == 0 ? std::string(buf, 24) + "    \r\n" : std::string(buf);
}

std::array<Byte, 56> Numbers(std::initializer_list<int> ns) {
  std::array<Byte, 56> a{};
  for (int n : ns) a[static_cast<std::size_t>(n)] = 1;
  return a;
}

struct StatisticsTest : FilterTest {
  // The draw count is given apart from the text, so a test can make it larger or smaller than the
  // number of lines.
  void Archive(const std::string& text, std::int32_t drawCount) {
    std::filesystem::create_directories(home_ / "zemo");
    WriteFile("zemo/archivio2.cna", text);
    s_.archive.ArchiveDrawCount = drawCount;
  }
};

}  // namespace

TEST_F(StatisticsTest, NumberFrequencyColumnsAndCycleColours) {
  // 1000 draws: number 1 out 90 times, last 25 draws ago; number 2 out 90
  // times, last 12 ago; number 3 in the last draw only; 55 never.
  std::string text;
  for (int i = 1; i <= 1000; ++i) {
    // The multiples of 10 up to 890 are 89 draws and 975 is the 90th, which leaves a delay of 1000
    // - 975 = 25. Number 2 works alike: 89 draws up to 885, then 988.
    const bool one = (i <= 890 && i % 10 == 0) || i == 975;
    const bool two = (i <= 885 && i % 10 == 5) || i == 988;
    text += DrawLine({one ? 1 : 0, two ? 2 : 0, i == 1000 ? 3 : 0, 0, 0}, 2020);
  }
  Archive(text, 1000);
  std::vector<ValueStat> v;
  std::string notice;
  ASSERT_TRUE(ComputeNumberFrequency(s_, v, notice));
  // Entry 0 is number 1, so v[54] is number 55.
  ASSERT_EQ(v.size(), 55u);
  EXPECT_EQ(v[0].count, 90);
  EXPECT_EQ(v[0].frequencyText, "11.11");
  EXPECT_EQ(v[0].delay, 25);
  // The cycle is the delay over the frequency: 1000 / 90 = 11.11 and 25 / 11.11 = 2.25. For number
  // 2 it is 12 / 11.11 = 1.08.
  EXPECT_EQ(v[0].cycleText, "2.25");
  EXPECT_EQ(v[0].cycleColour, kCycleRed);
  EXPECT_TRUE(v[0].cycleBold);
  EXPECT_EQ(v[1].cycleText, "1.08");
  EXPECT_EQ(v[1].cycleColour, kCycleOrange);
  EXPECT_TRUE(v[1].cycleBold);
  EXPECT_EQ(v[2].delay, 0);
  EXPECT_EQ(v[54].count, 0);
  EXPECT_EQ(v[54].frequencyText, "0.00");
  // A number never drawn has the whole draw count as its delay, and 0.00 where a division by its
  // count of 0 would stand.
  EXPECT_EQ(v[54].delay, 1000);
  EXPECT_EQ(v[54].longest, 0);
  EXPECT_EQ(v[54].cycleText, "0.00");
  EXPECT_FALSE(v[54].cycleBold);
}

TEST_F(StatisticsTest, ShortArchiveCountsDelaysFromTheDrawCount) {
  Archive(DrawLine({5, 0, 0, 0, 0}, 2020) + DrawLine({6, 0, 0, 0, 0}, 2020), 10);
  std::vector<ValueStat> v;
  std::string notice;
  ASSERT_TRUE(ComputeNumberFrequency(s_, v, notice));
  EXPECT_EQ(v[4].delay, 9);  // line 1 of N = 10
  EXPECT_EQ(v[5].delay, 8);
  EXPECT_EQ(v[6].delay, 10);
  // Lines past the draw count are not read.
  Archive(DrawLine({5, 0, 0, 0, 0}, 2020) + DrawLine({6, 0, 0, 0, 0}, 2020), 1);
  ASSERT_TRUE(ComputeNumberFrequency(s_, v, notice));
  EXPECT_EQ(v[5].count, 0);
}

TEST_F(StatisticsTest, EmptyFilterColumnScoresZeroOnEveryDraw) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += DrawLine({1, 2, 3, 4, 5}, 2020);
  Archive(text, 30);
  const HighlightedColumnStatistics h = ComputeHighlightedColumnStatistics(s_, Numbers({}), FilterScoreKind::Points);
  ASSERT_TRUE(h.read);
  EXPECT_EQ(h.scores[0].count, 30);
  // Score 0 came out in all 30 draws, so 30 / 30 = 1.00 with no delay, while the other scores have
  // the full delay of 30.
  EXPECT_EQ(h.scores[0].frequencyText, "1.00");
  EXPECT_EQ(h.scores[0].delay, 0);
  EXPECT_EQ(h.scores[0].longest, 0);
  for (int v = 1; v <= 5; ++v) {
    EXPECT_EQ(h.scores[static_cast<std::size_t>(v)].count, 0);
    EXPECT_EQ(h.scores[static_cast<std::size_t>(v)].delay, 30);
  }
}

TEST_F(StatisticsTest, YearRowsAndMedia) {
  std::string text;
  const int draws[] = {40, 50, 60};
  for (int y = 0; y < 3; ++y)
    for (int i = 0; i < draws[y]; ++i) text += DrawLine({1, 2, 30, 40, 50}, 2018 + y);
  Archive(text, 150);
  const HighlightedColumnStatistics h =
      ComputeHighlightedColumnStatistics(s_, Numbers({1, 2, 9}), FilterScoreKind::Points);
  ASSERT_EQ(h.years.rows.size(), 3u);
  EXPECT_EQ(h.years.rows[1].year, "2019");
  EXPECT_EQ(h.years.rows[1].counts[2], 50);
  ASSERT_EQ(h.years.media.size(), 6u);
  // All draws score 2, since 9 is not in them; the yearly counts 40, 50 and 60 average to 50.
  EXPECT_EQ(h.years.media[2], "50.0");
  EXPECT_EQ(h.years.media[0], "0.00");
}

TEST_F(StatisticsTest, BlankYearEndsTheReadingWithoutMedia) {
  Archive(DrawLine({1, 2, 3, 4, 5}, 2019) + DrawLine({1, 2, 3, 4, 5}, 2020) + DrawLine({1, 2, 3, 4, 5}, 0) +
              DrawLine({1, 2, 3, 4, 5}, 2021),
          4);
  const HighlightedColumnStatistics h = ComputeHighlightedColumnStatistics(s_, Numbers({1}), FilterScoreKind::Points);
  EXPECT_EQ(h.scores[1].count, 3);  // up to and including the blank year
  ASSERT_EQ(h.years.rows.size(), 2u);
  EXPECT_EQ(h.years.rows[1].year, "2020");
  // A reading cut short by a blank year gives no media, even for the years before it.
  EXPECT_TRUE(h.years.media.empty());
}

TEST_F(StatisticsTest, ScoreKinds) {
  Archive(DrawLine({3, 7, 12, 30, 41}, 2020), 1);
  // Points counts the numbers shared, 3, 7, 12 and 41, so 4. Consecutives scores the same pair 3,
  // and taking 12 out of the filter column lowers it to 2.
  const struct {
    std::array<Byte, 56> numbers;
    FilterScoreKind kind;
    int score;
  } cases[] = {
      {Numbers({3, 5, 7, 12, 41}), FilterScoreKind::Points, 4},
      {Numbers({3, 5, 7, 12, 41}), FilterScoreKind::Consecutives, 3},
      {Numbers({3, 5, 7, 41}), FilterScoreKind::Consecutives, 2},
      {Numbers({3, 5, 7, 12, 41}), FilterScoreKind::None, 0},
  };
  for (const auto& c : cases) {
    const HighlightedColumnStatistics h = ComputeHighlightedColumnStatistics(s_, c.numbers, c.kind);
    EXPECT_EQ(h.scores[static_cast<std::size_t>(c.score)].count, 1) << c.score;
  }
}

TEST_F(StatisticsTest, EmptyArchiveAndUnreadableArchive) {
  Archive("", 0);
  const HighlightedColumnStatistics h = ComputeHighlightedColumnStatistics(s_, Numbers({1}), FilterScoreKind::Points);
  EXPECT_TRUE(h.read);
  EXPECT_TRUE(h.years.rows.empty());
  EXPECT_TRUE(h.years.media.empty());
  EXPECT_EQ(h.scores[0].delay, 0);
  // An archive with no draws is a good reading with nothing in it; a missing file with 5 draws
  // expected is a failure.
  s_.archive.ArchiveDrawCount = 5;
  std::filesystem::remove(home_ / "zemo/archivio2.cna");
  std::vector<ValueStat> v;
  std::string notice;
  EXPECT_FALSE(ComputeNumberFrequency(s_, v, notice));
  EXPECT_FALSE(ComputeHighlightedColumnStatistics(s_, Numbers({1}), FilterScoreKind::Points).read);
}

// A number twice, or above 55 on the last line: the line is named and
// counts as a draw without numbers; the other draws give the figures.
TEST_F(StatisticsTest, ADamagedLineCountsAsADrawWithoutNumbersAndIsNamed) {
  const std::string good = DrawLine({1, 2, 3, 4, 5}, 2020);
  Archive(good + good + good + "05-05-06-07-08 00 01/01/2020\r\n01-25-27-37-77 00 01/01/2020\r\n", 5);
  // Only the first damaged line is named and quoted; the second shows just in the total of 2.
  const std::string notice =
      "La riga 4 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
      "\"05-05-06-07-08 00 01/01/2020\". Le righe non valide sono 2. "
      "Le statistiche le contano come estrazioni senza numeri.";
  std::vector<ValueStat> v;
  std::string told;
  ASSERT_TRUE(ComputeNumberFrequency(s_, v, told));
  EXPECT_EQ(told, notice);
  EXPECT_EQ(v[0].count, 3);
  EXPECT_EQ(v[0].delay, 2);
  EXPECT_EQ(v[4].count, 3);
  EXPECT_EQ(v[5].count, 0);   // 6 only on the line with 5 twice
  EXPECT_EQ(v[24].count, 0);  // 25 only on the last line
  const HighlightedColumnStatistics h = ComputeHighlightedColumnStatistics(s_, Numbers({1}), FilterScoreKind::Points);
  ASSERT_TRUE(h.read);
  EXPECT_EQ(h.notice, notice);
  EXPECT_EQ(h.scores[1].count, 3);
  EXPECT_EQ(h.scores[0].count, 2);
}

TEST_F(StatisticsTest, SystemDistributionByScoreAndLimit) {
  ColumnsState c;
  c.ColumnsStore.Allocate(10);
  c.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  c.ColumnsStore.SetColumn(2, 1, 2, 3, 4, 6);
  c.ColumnsStore.SetColumn(3, 10, 20, 30, 40, 50);
  c.ColumnsStore.SetColumn(4, 3, 7, 12, 30, 41);
  // Column 4 is stored but lies past the count, so the first distribution leaves it out: columns 1
  // and 2 score 3, column 3 scores 1 through the 20.
  c.StoredColumnCount = 3;
  SystemDistribution d = ComputeSystemDistribution(c, Numbers({1, 2, 3, 20}), FilterScoreKind::Points);
  EXPECT_FALSE(d.tooMany);
  EXPECT_EQ(d.counts, (std::array<std::int32_t, 6>{0, 1, 0, 2, 0, 0}));
  d = ComputeSystemDistribution(c, Numbers({}), FilterScoreKind::Points);
  EXPECT_EQ(d.counts[0], 3);
  c.StoredColumnCount = 4;
  d = ComputeSystemDistribution(c, Numbers({3, 5, 7, 12, 41}), FilterScoreKind::Consecutives);
  EXPECT_EQ(d.counts[3], 1);
  c.StoredColumnCount = 0;
  EXPECT_EQ(ComputeSystemDistribution(c, Numbers({1}), FilterScoreKind::Points).counts,
            (std::array<std::int32_t, 6>{}));
  // The count alone trips the limit; no further columns were stored.
  c.StoredColumnCount = kDistributionLimit + 1;
  EXPECT_TRUE(ComputeSystemDistribution(c, Numbers({1}), FilterScoreKind::Points).tooMany);
}
