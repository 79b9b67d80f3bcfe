// The pair-delay statistics over the working archive: the pair delays of
// each draw, the window of the last 5000 draws, the statistics of one pair
// and the delays of the newest draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "conditions/editors/pair_delay_statistics.h"
#include "../../support/temp_home.h"

using namespace kvt;
namespace fs = std::filesystem;

namespace {

struct PairDelayStatisticsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  fs::path file = folder_ / "archivio2.cna";
  static std::string Line(const DrawNumbers& d, const char* date = "01-01-2020") {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d    %s", d[0], d[1], d[2], d[3], d[4], date);
    return buf;
  }
  void Write(const std::vector<DrawNumbers>& draws) {
    std::ofstream f(file, std::ios::binary);
    for (std::size_t i = 0; i < draws.size(); ++i)
      f << Line(draws[i], i + 1 == draws.size() ? "17-12-2026" : "01-01-2020") << "\r\n";
  }
  const ValueStat& Value(const PairDelayPass& p, int v) { return p.values[static_cast<std::size_t>(v - 1)]; }
};

}  // namespace

TEST_F(PairDelayStatisticsTest, PairDelaysOfEachDraw) {
  const std::vector<DrawNumbers> draws{{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}, {3, 9, 10, 11, 12}, {1, 3, 4, 20, 30}};
  const auto d = DrawPairDelays(draws);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0], (std::array<std::int32_t, 10>{}));  // the first draw has none
  EXPECT_EQ(d[1][0], 1);                              // 1-2 also in the draw before
  EXPECT_EQ(d[1][1], 1);                              // 1-6 never before: j - 1
  EXPECT_EQ(d[2][0], 2);                              // 3-9 never before
  EXPECT_EQ(d[3][0], 3);                              // 1-3 last together in draw 1
  EXPECT_EQ(d[3][1], 3);                              // 1-4 likewise
  EXPECT_EQ(d[3][4], 3);                              // 3-4 likewise
  EXPECT_EQ(d[3][5], 3);                              // 3-20 never before: j - 1
  EXPECT_EQ(PairPositions(1), (std::pair<int, int>{0, 1}));
  EXPECT_EQ(PairPositions(10), (std::pair<int, int>{3, 4}));
}

TEST_F(PairDelayStatisticsTest, ValueAtTwoDrawsOfTheWindow) {
  // Pair 1-2 is new in every draw (delay j - 1) except draw 8, which repeats
  // the pair of draw 4: the value 4 occurs at draws 5 and 8 only.
  std::vector<DrawNumbers> draws;
  for (int j = 1; j <= 10; ++j) {
    const auto a = static_cast<std::uint8_t>(j == 8 ? 7 : 2 * j - 1);
    draws.push_back({a, static_cast<std::uint8_t>(a + 1), 50, 51, 52});
  }
  Write(draws);
  const PairDelayPass p = ComputePairDelayStatistics(file, 10, 1);
  ASSERT_TRUE(p.completed);
  EXPECT_FALSE(p.skipped);
  ASSERT_EQ(p.values.size(), 1200u);
  const ValueStat& v = Value(p, 4);
  EXPECT_EQ(v.count, 2);
  EXPECT_EQ(v.longest, 3);
  EXPECT_EQ(v.delay, 10 - 7);
  EXPECT_EQ(v.frequencyText, "5.00");
  EXPECT_EQ(v.cycleText, "0.60");
  EXPECT_EQ(v.percentText, "20.0");
  EXPECT_EQ(Value(p, 9).delay, 1);    // the newest draw: w less its nine counted draws
  EXPECT_EQ(Value(p, 20).delay, 10);  // never: w
  EXPECT_EQ(Value(p, 20).longest, 0);
  EXPECT_EQ(*p.lastNumbers, "19-20-50-51-52");
  EXPECT_EQ(*p.lastDate, "17-12-2026");
  // The newest draw's delays: 1-2 new (9), the pairs among 50, 51, 52
  // drawn in every draw (1), the others new.
  EXPECT_EQ(p.lastDelays[1], 9);
  EXPECT_EQ(p.lastDelays[10], 1);
  EXPECT_EQ(p.lastDelays[2], 9);
  EXPECT_EQ(p.lastDelays[0], 9 * 7 + 3);
  const auto labels = PairDelayLabels(p.lastDelays);
  EXPECT_EQ(labels[1], "Ambo 1-2 =  9");
  EXPECT_EQ(labels[0], "Tot. Ambi =  66");
}

TEST_F(PairDelayStatisticsTest, OnlyTheLast5000DrawsAreRead) {
  const std::vector<DrawNumbers> draws(5001, DrawNumbers{1, 2, 3, 4, 5});
  Write(draws);
  PairDelayPass p = ComputePairDelayStatistics(file, 5001, 3);
  ASSERT_TRUE(p.completed);
  EXPECT_TRUE(p.skipped);
  EXPECT_EQ(p.windowSize, 5000);
  EXPECT_EQ(Value(p, 1).count, 4999);  // draws 2 .. 5000 of the window
  p = ComputePairDelayStatistics(file, 5000, 3);
  EXPECT_FALSE(p.skipped);
  // 5001 lines where 5000 were announced: within the two spare lines.
  EXPECT_TRUE(p.completed);
  EXPECT_EQ(Value(p, 1).count, 5000);
  // More than two lines beyond the count end the pass.
  EXPECT_FALSE(ComputePairDelayStatistics(file, 4998, 3).completed);
  EXPECT_FALSE(ComputePairDelayStatistics(file.string() + ".none", 10, 1).completed);
}

TEST_F(PairDelayStatisticsTest, ArchivesWithoutCountedDraws) {
  Write({{1, 2, 3, 4, 5}});
  for (std::int32_t count : {1, 0}) {
    const PairDelayPass p = ComputePairDelayStatistics(file, count, 1);
    ASSERT_TRUE(p.completed) << count;
    for (const ValueStat& v : p.values) {
      ASSERT_EQ(v.count, 0);
      ASSERT_EQ(v.delay, count);
      ASSERT_EQ(v.longest, 0);
      ASSERT_EQ(v.frequencyText, "0.00");
      ASSERT_EQ(v.cycleText, "0.00");
      ASSERT_EQ(v.percentText, "0.00");
    }
    EXPECT_EQ(p.lastDelays, (std::array<std::int32_t, 11>{}));
    EXPECT_EQ(PairDelayLabels(p.lastDelays)[1], "Ambo 1-2 =  0");
    EXPECT_EQ(PairDelayLabels(p.lastDelays)[0], "Tot. Ambi =  0");
  }
}

// A newest line broken to a number above 55 holds no draw: it is left out,
// named, and the newest draw is the line before it.
TEST_F(PairDelayStatisticsTest, ADamagedLineIsLeftOutAndNamed) {
  Write({{1, 2, 3, 4, 5}, {1, 2, 6, 7, 8}});
  { std::ofstream(file, std::ios::binary | std::ios::app) << "01-25-27-37-77    18-12-2026\r\n"; }
  const PairDelayPass p = ComputePairDelayStatistics(file, 3, 1);
  ASSERT_TRUE(p.completed);
  EXPECT_EQ(*p.lastNumbers, "01-02-06-07-08");
  EXPECT_EQ(p.lastDelays[1], 1);  // 1-2 again in the draw before
  EXPECT_EQ(Value(p, 1).count, 1);
  EXPECT_EQ(p.notice,
            "La riga 3 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
            "\"01-25-27-37-77    18-12-2026\". Le statistiche la lasciano fuori e usano le altre estrazioni.");
}
