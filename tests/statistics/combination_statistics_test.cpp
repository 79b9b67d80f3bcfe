// The statistics of the 55 numbers, the pairs and the triples, and the
// reading of the working archive that feeds them.
#include "statistics/combination_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/temp_home.h"
#include "statistics/statistics_draws.h"
#include "statistics_fixture.h"

namespace kvt::testing {
namespace {

// The tests fill these fields by position between braces, so a field added or moved here shifts
// every expected row. Frequency and cycle are held as text because the rounding to two decimals is
// checked too.
struct Expected {
  int count;
  const char* frequency;
  int delay, longest;
  const char* cycle;
  std::int32_t colour;
  bool bold;
};

void ExpectStat(const ValueStat& v, const Expected& e) {
  EXPECT_EQ(v.count, e.count);
  EXPECT_EQ(v.frequencyText, e.frequency);
  EXPECT_EQ(v.delay, e.delay);
  EXPECT_EQ(v.longest, e.longest);
  EXPECT_EQ(v.cycleText, e.cycle);
  EXPECT_EQ(v.cycleColour, e.colour);
  EXPECT_EQ(v.cycleBold, e.bold);
}

// The fillers keep to 41..55, so a low number comes out only where the test plants it and its
// delays can be worked out by hand.
TEST(NumberStatistics, DelaysLongestAbsencesAndCycleColours) {
  // Number 1 only in draw 1; number 2 in draws 10 and 30; number 3 never.
  const auto draws = MakeDraws(100, {{1, {1, 20, 21, 22, 23}}, {10, {2, 20, 21, 22, 23}}, {30, {2, 20, 21, 22, 23}}});
  // Index i holds number i + 1, so s[0] is number 1.
  const std::vector<ValueStat> s = ComputeNumberStatistics(draws, 100);
  ASSERT_EQ(s.size(), 55u);
  // One exit in 100 draws gives 100.00, the 99 draws since then are the delay, and 99 / 100 shows
  // 0.99. The delay still running does not enter the longest absence, which stays 0.
  ExpectStat(s[0], {1, "100.00", 99, 0, "0.99", kCycleBlack, false});
  // The absences are 9 draws before draw 10 and 19 between draws 10 and 30, so the longest is 19.
  // The cycle is the delay over the frequency, 70 / 50.00 = 1.40.
  ExpectStat(s[1], {2, "50.00", 70, 19, "1.40", kCycleOrange, true});
  // Without an exit the delay is the whole archive, while the longest absence, the frequency and
  // the cycle stay zero.
  ExpectStat(s[2], {0, "0.00", 100, 0, "0.00", kCycleBlack, false});
  // The colour follows the shown value: 0.9960 shows 1.00, orange.
  const auto longer = MakeDraws(250, {{1, {1, 20, 21, 22, 23}}});
  ExpectStat(ComputeNumberStatistics(longer, 250)[0], {1, "250.00", 249, 0, "1.00", kCycleOrange, true});
  // An empty archive: all zero, black.
  ExpectStat(ComputeNumberStatistics({}, 0)[4], {0, "0.00", 0, 0, "0.00", kCycleBlack, false});
}

TEST(PairStatistics, OnePairAndTheRowsOfEachChoice) {
  const auto draws = MakeDraws(100, {{10, {3, 7, 20, 21, 22}}, {30, {3, 7, 23, 24, 25}}});
  const auto all = ComputePairStatistics(draws, 100, 0);
  // 55 * 54 / 2 = 1485 pairs, each listed once with the lower number first.
  ASSERT_EQ(all.size(), 1485u);
  EXPECT_EQ(all.front().label, "01,02");
  EXPECT_EQ(all.back().label, "54,55");
  const auto pair = std::find_if(all.begin(), all.end(), [](const CombinationRow& r) { return r.label == "03,07"; });
  ASSERT_NE(pair, all.end());
  ExpectStat(pair->stat, {2, "50.00", 70, 19, "1.40", kCycleOrange, true});

  // A chosen number leads every label and meets its 54 partners, itself left out; 0 in this place
  // asks for all the pairs.
  const auto of55 = ComputePairStatistics(draws, 100, 55);
  ASSERT_EQ(of55.size(), 54u);
  EXPECT_EQ(of55.front().label, "55,01");
  EXPECT_EQ(of55.back().label, "55,54");
  const auto of7 = ComputePairStatistics(draws, 100, 7);
  // The partners run 1, 2, 3, so index 2 is the pair with 3. Its figures equal those of "03,07"
  // above, only the label is turned round.
  EXPECT_EQ(of7[2].label, "07,03");
  ExpectStat(of7[2].stat, {2, "50.00", 70, 19, "1.40", kCycleOrange, true});
  // No draws: every pair at zero.
  ExpectStat(ComputePairStatistics({}, 0, 0)[0].stat, {0, "0.00", 0, 0, "0.00", kCycleBlack, false});
}

TEST(TripleStatistics, OneTripleAndTheLabels) {
  const auto draws = MakeDraws(100, {{40, {4, 9, 12, 30, 31}}});
  const auto rows = ComputeTripleStatistics(draws, 100, 9);
  // 54 * 53 / 2 = 1431 pairs of partners beside the chosen number.
  ASSERT_EQ(rows.size(), 1431u);
  EXPECT_EQ(rows.front().label, "09,01,02");
  EXPECT_EQ(rows.back().label, "09,54,55");
  // The search starts at position 3 to step over the leading "09,"; a find from there on would
  // mean that 9 was taken as its own partner.
  for (const CombinationRow& r : rows) EXPECT_EQ(r.label.find("09", 3), std::string::npos) << r.label;
  const auto t = std::find_if(rows.begin(), rows.end(), [](const CombinationRow& r) { return r.label == "09,04,12"; });
  ASSERT_NE(t, rows.end());
  // Draw 40 of 100 has 39 draws before it and 60 after it, and 60 / 100 shows 0.60.
  ExpectStat(t->stat, {1, "100.00", 60, 39, "0.60", kCycleBlack, false});
  const auto never = std::find_if(rows.begin(), rows.end(), [](const CombinationRow& r) { return r.label == "09,01,02"; });
  ExpectStat(never->stat, {0, "0.00", 100, 0, "0.00", kCycleBlack, false});
}

// Every pair and triple against a plain count over the draws.
TEST(CombinationStatistics, PerDrawCountsAgreeWithAPlainCount) {
  const auto draws = RandomDraws(700, 5);
  const std::int32_t d = 700;
  auto plain = [&](std::vector<int> members) {
    int count = 0, last = 0, longest = 0;
    for (int line = 1; line <= d; ++line) {
      const auto& n = draws[static_cast<std::size_t>(line - 1)].numbers;
      if (!std::all_of(members.begin(), members.end(),
                       [&](int m) { return std::find(n.begin(), n.end(), m) != n.end(); }))
        continue;
      ++count;
      longest = std::max(longest, line - last - 1);
      last = line;
    }
    // The order count, delay, longest must match the arrays built in the loops below.
    return std::array<int, 3>{count, count ? d - last : d, longest};
  };
  // Counts the rows checked, since an empty result would pass the loop without a single
  // comparison.
  std::size_t i = 0;
  for (const CombinationRow& r : ComputePairStatistics(draws, d, 0)) {
    const int a = std::stoi(r.label.substr(0, 2)), b = std::stoi(r.label.substr(3, 2));
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    ASSERT_EQ((std::array<int, 3>{r.stat.count, r.stat.delay, r.stat.longest}), plain({a, b})) << r.label;
    ++i;
  }
  EXPECT_EQ(i, 1485u);
  for (const CombinationRow& r : ComputeTripleStatistics(draws, d, 17)) {
    // The label opens with the chosen 17, so the partners stand at positions 3 and 6.
    const int a = std::stoi(r.label.substr(3, 2)), b = std::stoi(r.label.substr(6, 2));
    ASSERT_EQ((std::array<int, 3>{r.stat.count, r.stat.delay, r.stat.longest}), plain({17, a, b})) << r.label;
  }
}

TEST(CombinationStatistics, AStopLeavesNoRows) {
  const auto draws = RandomDraws(3000, 2);
  // The flag is up before the call, and the result must be empty rather than hold counts over part
  // of the draws.
  std::atomic<bool> stop{true};
  EXPECT_TRUE(ComputePairStatistics(draws, 3000, 0, &stop).empty());
  EXPECT_TRUE(ComputeTripleStatistics(draws, 3000, 5, &stop).empty());
}

TEST(StatisticsDraws, ReadsAtMostTheLinesAskedAndRefusesABadArchive) {
  TempHome home;
  const auto path = home / "archivio2.cna";
  WriteArchive(path, RandomDraws(120, 9));
  StatDrawReadOptions o;
  o.maxLines = 100;
  StatDrawRead r = ReadStatisticsDraws(path, "zemo\\archivio2.cna", o);
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.draws.size(), 100u);
  // With -1 the line limit is off, so keepLast picks from all 120 draws.
  o.maxLines = -1;
  o.keepLast = 30;
  r = ReadStatisticsDraws(path, "zemo\\archivio2.cna", o);
  ASSERT_EQ(r.draws.size(), 30u);
  // The last 30 of 120 begin at draw 91, index 90. The same seed yields the same draws again, and
  // the date starts at column 18, after 14 characters of numbers and 4 blanks.
  EXPECT_EQ(r.draws.front().date, LineOf(RandomDraws(120, 9)[90], 91).substr(18, 10));

  // A line that is not a draw: nothing is read, and the message says where.
  {
    // The inner block closes the stream, so the added line is in the file before it is read.
    std::ofstream f(path, std::ios::binary | std::ios::app);
    f << "01-02-03-04-77    01-01-2020\r\n";
  }
  r = ReadStatisticsDraws(path, "zemo\\archivio2.cna", {});
  EXPECT_FALSE(r.Ok());
  // One bad line drops the 120 good ones before it as well.
  EXPECT_TRUE(r.draws.empty());
  EXPECT_NE(r.error.find("Riga 121"), std::string::npos) << r.error;
  r = ReadStatisticsDraws(home / "manca.cna", "zemo\\archivio2.cna", {});
  // The message carries the name given as second argument, not the path that was tried.
  EXPECT_EQ(r.error, "Archivio non trovato: zemo\\archivio2.cna");
}

TEST(StatisticsDraws, AShiftedLineIsReadWhereItsNumbersStand) {
  TempHome home;
  const auto path = home / "a.cna";
  {
    std::ofstream f(path, std::ios::binary);
    f << "   05-10-15-20-25    03-04-2021\r\n01-02-03-04-05    04-04-2021\r\n";
  }
  StatDrawReadOptions o;
  // By default the three leading blanks make the line a bad one; reading it has to be asked for.
  EXPECT_FALSE(ReadStatisticsDraws(path, "a", o).Ok());
  o.acceptShifted = true;
  const StatDrawRead r = ReadStatisticsDraws(path, "a", o);
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.draws[0].numbers, (std::array<int, 5>{5, 10, 15, 20, 25}));
  EXPECT_EQ(r.draws[0].date, "03-04-2021");
}

}  // namespace
}  // namespace kvt::testing
