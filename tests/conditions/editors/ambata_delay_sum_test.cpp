// The statistics of the ambata delay sum over the last draws of the working
// archive: the delays of each draw, the draws that are not counted, the
// window of at most 10000 draws and the refusals that keep what was shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "conditions/editors/ambata_delay_sum.h"
#include "../../support/temp_home.h"

using namespace kvt;

namespace {

struct AmbataStatisticsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path file = folder_ / "archivio2.cna";
  void Write(const std::vector<std::string>& lines) {
    std::ofstream f(file, std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
  }
  static std::string Line(int a, int b, int c, int d, int e, const char* date = "01-01-2020") {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d    %s", a, b, c, d, e, date);
    return buf;
  }
};

}  // namespace

TEST_F(AmbataStatisticsTest, ThreeDrawsCountOnlyTheThird) {
  Write({Line(1, 2, 3, 4, 5), Line(6, 7, 8, 9, 10), Line(1, 6, 11, 12, 13, "03-02-2021")});
  AmbataDelayStatistics r;
  ASSERT_TRUE(ComputeAmbataDelayStatistics(file, 3, r));
  EXPECT_EQ(r.lastDelays, (std::array<Long, 5>{2, 1, 2, 2, 2}));
  EXPECT_EQ(r.lastSum, 9);
  EXPECT_EQ(r.lastNumbers, "01-06-11-12-13");
  EXPECT_EQ(r.lastDate, "03-02-2021");
  ASSERT_EQ(r.values.size(), 211u);
  const ValueStat& nine = r.values[9];
  EXPECT_EQ(nine.count, 1);
  EXPECT_EQ(nine.frequencyText, "3.00");
  EXPECT_EQ(nine.delay, 1);
  EXPECT_EQ(nine.longest, 0);
  EXPECT_EQ(nine.cycleText, "0.33");
  EXPECT_EQ(nine.cycleColour, kCycleBlack);
  EXPECT_EQ(nine.percentText, "33.3");
  // Draw 2 (sum 5) is not counted; every other value stands at N.
  for (int v : {0, 5, 8, 10, 210}) {
    const ValueStat& x = r.values[static_cast<std::size_t>(v)];
    EXPECT_EQ(x.count, 0) << v;
    EXPECT_EQ(x.delay, 3) << v;
    EXPECT_EQ(x.frequencyText, "0.00") << v;
    EXPECT_EQ(x.cycleText, "0.00") << v;
    EXPECT_EQ(x.percentText, "0.00") << v;
  }
}

TEST_F(AmbataStatisticsTest, RepeatsGapsAndTheLastDrawOfAFullWindow) {
  // Sums: draw 2 → 5 and draw 3 (a repeat of draw 2) → 5, neither counted
  // though the countdown drops; draw 4 → 15 (new numbers, 3 each); draw 5 →
  // 20 (back to draw 1, 4 each).
  Write({Line(1, 2, 3, 4, 5), Line(6, 7, 8, 9, 10), Line(6, 7, 8, 9, 10), Line(11, 12, 13, 14, 15),
         Line(1, 2, 3, 4, 5), Line(11, 12, 13, 14, 16)});
  AmbataDelayStatistics r;
  ASSERT_TRUE(ComputeAmbataDelayStatistics(file, 6, r));
  // Draw 6: 11..14 from draw 4 → 2 each, 16 new → 5: sum 13.
  EXPECT_EQ(r.lastDelays, (std::array<Long, 5>{2, 2, 2, 2, 5}));
  EXPECT_EQ(r.lastSum, 13);
  EXPECT_EQ(r.values[15].count, 1);
  EXPECT_EQ(r.values[15].delay, 3);  // countdown 6 → 5, 4, 3 at draw 4
  EXPECT_EQ(r.values[20].count, 1);
  EXPECT_EQ(r.values[20].delay, 2);
  EXPECT_EQ(r.values[13].delay, 1);  // the last draw of a full window shows 1
  EXPECT_EQ(r.values[13].longest, 2);  // two counted draws before it
  EXPECT_EQ(r.values[5].count, 0);
  EXPECT_EQ(r.values[5].delay, 6);
}

TEST_F(AmbataStatisticsTest, WindowOfTheLastTenThousandDraws) {
  // 10001 lines: the first is passed over, so the window starts with the
  // eleven groups of five numbers taking turns.
  std::vector<std::string> lines;
  lines.push_back(Line(1, 2, 3, 4, 5));
  for (int k = 0; k < 10000; ++k) lines.push_back(Line(1 + k % 11 * 5, 2 + k % 11 * 5, 3 + k % 11 * 5, 4 + k % 11 * 5, 5 + k % 11 * 5));
  Write(lines);
  AmbataDelayStatistics r;
  ASSERT_TRUE(ComputeAmbataDelayStatistics(file, 10001, r));
  // The eleven groups come round every 11 draws: from draw 12 on every sum is 55.
  EXPECT_EQ(r.values[55].count, 10000 - 11);
  EXPECT_EQ(r.values[55].delay, 1);
  EXPECT_EQ(r.values[55].frequencyText, "1.00");
}

TEST_F(AmbataStatisticsTest, EmptyShortAndRefusedArchives) {
  AmbataDelayStatistics r;
  r.lastSum = 77;
  EXPECT_FALSE(ComputeAmbataDelayStatistics(file, 3, r));  // no file
  EXPECT_EQ(r.lastSum, 77);

  Write({});
  ASSERT_TRUE(ComputeAmbataDelayStatistics(file, 0, r));
  EXPECT_EQ(r.lastNumbers, "");
  EXPECT_EQ(r.lastSum, 0);
  EXPECT_EQ(r.values[9].delay, 0);
  EXPECT_EQ(r.values[9].percentText, "0.00");

  // Fewer lines than the count: every delay grows by the missing lines.
  Write({Line(1, 2, 3, 4, 5), Line(6, 7, 8, 9, 10), Line(1, 6, 11, 12, 13)});
  ASSERT_TRUE(ComputeAmbataDelayStatistics(file, 5, r));
  EXPECT_EQ(r.values[9].delay, 3);
  EXPECT_EQ(r.values[9].frequencyText, "5.00");
  EXPECT_EQ(r.values[8].delay, 5);

  // More lines than the window has room for (N + 2): refused, nothing changed.
  r.lastSum = 77;
  Write({Line(1, 2, 3, 4, 5), Line(6, 7, 8, 9, 10), Line(1, 6, 11, 12, 13), Line(2, 3, 4, 5, 6)});
  EXPECT_FALSE(ComputeAmbataDelayStatistics(file, 1, r));
  EXPECT_EQ(r.lastSum, 77);
  // Lines that hold no draw (a number outside 1..55, one repeated) are left
  // out and the first is named: the draws around them count as neighbours.
  for (const char* bad : {"-1-02-03-04-05    01-01-2020", "01-25-27-37-77    01-01-2020",
                          "06-07-07-09-10    01-01-2020"}) {
    Write({Line(1, 2, 3, 4, 5), bad, Line(6, 7, 8, 9, 10), "xx", Line(1, 6, 11, 12, 13)});
    std::string notice;
    ASSERT_TRUE(ComputeAmbataDelayStatistics(file, 5, r, &notice)) << bad;
    EXPECT_EQ(notice, std::string("La riga 2 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: \"") +
                          bad + "\". Le righe non valide sono 2. Le statistiche le lasciano fuori e usano le altre "
                                "estrazioni.");
    EXPECT_EQ(r.lastNumbers, "01-06-11-12-13");
    EXPECT_EQ(r.lastSum, 9);
  }
}

// "%Uscit" is held with four decimals before it is shown with two: a value
// drawn once in 113 draws is 0.884956, held 0.8850, shown 0.89 (0.88 when
// rounded once).
TEST_F(AmbataStatisticsTest, PercentIsHeldToFourDecimalsThenShownWithTwo) {
  std::vector<std::string> lines;
  for (int m = 1; m <= 112; ++m) lines.push_back(m % 2 == 1 ? Line(1, 2, 3, 4, 5) : Line(6, 7, 8, 9, 10));
  lines.push_back(Line(1, 2, 3, 4, 6));  // delays 2, 2, 2, 2, 1: the sum 9, once
  Write(lines);
  AmbataDelayStatistics r;
  ASSERT_TRUE(ComputeAmbataDelayStatistics(file, 113, r));
  ASSERT_EQ(r.lastSum, 9);
  EXPECT_EQ(r.values[9].count, 1);
  EXPECT_EQ(r.values[9].percentText, "0.89");
  EXPECT_EQ(r.values[10].count, 110);  // draws 3 to 112
  EXPECT_EQ(r.values[10].percentText, "97.3");
}
