// The combinations of a capogioco, the numbers' view and the file of every
// combination of a size.
#include "statistics/capogioco_statistics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/safe_file.h"
#include "core/text_file.h"
#include "statistics/combination_statistics.h"
#include "statistics_fixture.h"
#include "../support/temp_home.h"

namespace kvt::testing {
namespace {

// The measures of `combo` by walking every draw (the slow, obvious way).
ComboMeasures BruteForce(const std::vector<StatDraw>& draws, std::int32_t n, const std::vector<int>& combo) {
  // Positions count from 1 and last = 0 stands for the start, so the draws before the first hit
  // are a gap too. Hits at 5 and 9 give gaps of 4 and 3, and the largest, 4, is kept.
  std::int32_t hits = 0, last = 0, gap = 0;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    bool all = true;
    for (int x : combo)
      all = all && std::find(draws[i].numbers.begin(), draws[i].numbers.end(), x) != draws[i].numbers.end();
    // A draw counts only if it holds the whole combination.
    if (!all) continue;
    const auto p = static_cast<std::int32_t>(i + 1);
    gap = std::max(gap, p - last - 1);
    last = p;
    ++hits;
  }
  // The draws since the last hit are not part of the gap; MeasuresOf gets n and the last position
  // and works out the delay from them.
  return MeasuresOf(n, hits, last, gap);
}

// Turns "07-03" back into 7 and 3 in the written order, so the capogioco stays first. std::stoi
// throws on a part that is not a number.
std::vector<int> Parse(const std::string& text) {
  std::vector<int> out;
  std::stringstream ss(text);
  for (std::string part; std::getline(ss, part, '-');) out.push_back(std::stoi(part));
  return out;
}

std::string ReadAll(const std::filesystem::path& p) {
  // Binary mode keeps CR LF as it is in the file; text mode on Windows would turn it into a single
  // character and Lines would find no line end.
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t e; (e = text.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(text.substr(at, e - at));
  // Nothing may follow the last line end, so a file cut in the middle of a line fails here.
  EXPECT_EQ(at, text.size());
  return out;
}

// Number 7 pairs with each of the other 54 numbers in rising order and skips itself: index 5 is
// 07-06 and index 6 is 07-08.
TEST(CapogiocoCombinations, PairsOfSevenWithTwoHits) {
  const auto draws = MakeDraws(20, {{3, {3, 7, 20, 30, 40}}, {10, {1, 3, 7, 9, 11}}});
  const auto rows = ListCapogiocoAmbi(20, 7, CollectCapogiocoDraws(draws, 7));
  ASSERT_EQ(rows.size(), 54u);
  EXPECT_EQ(rows.front().combination, "07-01");
  EXPECT_EQ(rows[5].combination, "07-06");
  EXPECT_EQ(rows[6].combination, "07-08");
  EXPECT_EQ(rows.back().combination, "07-55");
  // The pair is in draws 3 and 10 of 20. Frequency is draws per hit, 20 / 2 = 10; the delay is 20
  // - 10 = 10. Between the hits lie 10 - 3 - 1 = 6 draws, more than the 2 before the first. The
  // cycle is delay over frequency, 10 / 10 = 1.
  const CapogiocoRow& r = rows[2];  // 07-03
  EXPECT_EQ(r.combination, "07-03");
  EXPECT_EQ(r.hitsText, " 2");
  EXPECT_EQ(r.frequencyText, "10,00");
  EXPECT_EQ(r.delayText, " 10");
  EXPECT_EQ(r.maxDelayText, " 6");
  EXPECT_EQ(r.cycleText, "1,00");
  EXPECT_EQ(r.cycleColour, 255 + 256 * 128);
  EXPECT_TRUE(r.cycleBold);
  // Never drawn: hits 0, delay n; held only by the newest draw: delay 0.
  EXPECT_EQ(rows[1].hitsText, " 0");
  EXPECT_EQ(rows[1].delayText, " 20");
  EXPECT_EQ(rows[1].frequencyText, "0,00");
  EXPECT_FALSE(rows[1].cycleBold);
}

TEST(CapogiocoCombinations, EveryRowMatchesAWalkOverTheDraws) {
  const auto draws = RandomDraws(3000, 11);
  for (int size : {2, 3, 4, 5}) {
    // 1 and 55 are the ends of the number range, where skipping the capogioco among the other
    // numbers is easiest to get wrong.
    for (int c : {1, 23, 53, 55}) {
      const auto rows = ListCapogiocoCombinations(size, 3000, c, CollectCapogiocoDraws(draws, c));
      if (size == 3) {
        // The two others come from the 54 remaining numbers: 54 * 53 / 2 = 1,431. With three
        // others it is 54 * 53 * 52 / 6 = 24,804.
        ASSERT_EQ(rows.size(), 1431u);
      }
      if (size == 4) {
        ASSERT_EQ(rows.size(), 24804u);
      }
      std::string previous;
      // Each check walks all 3,000 draws, so for sizes 4 and 5 only every 97th row is compared.
      for (std::size_t i = 0; i < rows.size(); i += (size >= 4 ? 97 : 1)) {
        const auto combo = Parse(rows[i].combination);
        ASSERT_EQ(combo.size(), static_cast<std::size_t>(size));
        ASSERT_EQ(combo[0], c);
        const ComboMeasures m = BruteForce(draws, 3000, combo);
        EXPECT_EQ(rows[i].m.hits, m.hits) << rows[i].combination;
        EXPECT_EQ(rows[i].m.delay, m.delay) << rows[i].combination;
        EXPECT_EQ(rows[i].m.maxDelay, m.maxDelay) << rows[i].combination;
        EXPECT_EQ(rows[i].m.cycle, m.cycle) << rows[i].combination;
        // Quintuples are listed from the draws themselves, so a row without a hit would be an
        // error.
        if (size == 5) {
          EXPECT_GT(rows[i].m.hits, 0);
        }
      }
      // The first three characters are the capogioco and its dash. Numbers have two digits, so
      // text order equals number order, and the strict comparison also rules out duplicates.
      for (std::size_t i = 1; i < rows.size(); ++i)  // lexicographic in the other numbers
        ASSERT_LT(rows[i - 1].combination.substr(3), rows[i].combination.substr(3));
    }
  }
  // The quintuples: one row for each different draw holding the number.
  std::set<std::array<int, 5>> distinct;
  // A repeated draw falls into one entry of the set. Arrays compare place by place, so this needs
  // the same five numbers to stand in the same order in each draw.
  for (const StatDraw& d : draws)
    if (std::find(d.numbers.begin(), d.numbers.end(), 23) != d.numbers.end()) distinct.insert(d.numbers);
  EXPECT_EQ(ListCapogiocoCinquine(3000, 23, CollectCapogiocoDraws(draws, 23)).size(), distinct.size());
  // The capogioco leads even when it is the largest number; the others follow in rising order.
  EXPECT_EQ(ListCapogiocoCombinations(4, 3000, 55, CollectCapogiocoDraws(draws, 55)).back().combination,
            "55-52-53-54");
  EXPECT_EQ(ListCapogiocoCombinations(3, 3000, 1, CollectCapogiocoDraws(draws, 1)).front().combination,
            "01-02-03");
}

TEST(CapogiocoCombinations, QuintuplesOfAnUndrawnNumberAndLongTables) {
  const auto draws = MakeDraws(30);
  EXPECT_TRUE(ListCapogiocoCinquine(30, 7, CollectCapogiocoDraws(draws, 7)).empty());
  // 2,001 draws hold the capogioco: listed like any other.
  std::map<int, std::array<int, 5>> planted;
  // Every draw holds 1 to 5, so the first row, 01-02, must count all 2,001 draws, and the table
  // may not cut any off.
  for (int k = 1; k <= 2001; ++k) planted[k] = {1, 2, 3, 4, 5};
  const auto many = MakeDraws(2001, planted);
  const DrawTable table = CollectCapogiocoDraws(many, 1);
  ASSERT_EQ(table.size(), 2001u);
  const auto rows = ListCapogiocoAmbi(2001, 1, table);
  ASSERT_EQ(rows.size(), 54u);
  EXPECT_EQ(rows[0].hitsText, " 2001");
}

TEST(CapogiocoCombinations, AStopEndsTheListingWithTheRowsSoFar) {
  const auto draws = RandomDraws(500, 3);
  // The stop is set before the call, yet 55 rows come back: the flag is looked at after some rows,
  // not before the first, and what was listed by then is returned.
  std::atomic<bool> stop{true};
  const auto rows = ListCapogiocoCombinations(4, 500, 9, CollectCapogiocoDraws(draws, 9), &stop);
  EXPECT_EQ(rows.size(), 55u);
  double width = 0;
  // The callback overwrites width each time, so the check sees the last value reported. A null
  // stop pointer means the listing runs to its end.
  ListCapogiocoCombinations(3, 500, 54, CollectCapogiocoDraws(draws, 54), nullptr, [&](double w, std::int64_t) { width = w; });
  EXPECT_NEAR(width, 26.3 * 56, 1e-9);
}

TEST(CapogiocoCombinations, TheNumbersViewCountsEveryDraw) {
  const auto draws = RandomDraws(700, 5);
  const auto rows = ComputeAmbataTable(draws, 700);
  ASSERT_EQ(rows.size(), 55u);
  std::int64_t total = 0;
  for (int x = 1; x <= 55; ++x) {
    const CapogiocoRow& r = rows[static_cast<std::size_t>(x - 1)];
    EXPECT_EQ(r.combination, Str(x));
    // A single number is a combination of one, so the same slow walk checks this view as well.
    const ComboMeasures m = BruteForce(draws, 700, {x});
    EXPECT_EQ(r.m.hits, m.hits);
    EXPECT_EQ(r.m.delay, m.delay);
    EXPECT_EQ(r.m.maxDelay, m.maxDelay);
    total += r.m.hits;
  }
  // Each draw holds five different numbers, so the hits of all 55 must add up to five per draw.
  EXPECT_EQ(total, 5 * 700);
}

TEST(CombinationStatsFile, LineLayouts) {
  // N = 20, hits at 5 and 9.
  const ComboMeasures twenty = MeasuresOf(20, 2, 9, 4);
  const std::string pair = CombinationStatsLine(2, "01-02", twenty);
  ASSERT_EQ(pair.size(), 94u);
  EXPECT_EQ(pair, "  01-02                    2            10,00          11             4             1,10      ");
  // N = 3,000, 31 hits, the last at 2,960.
  const ComboMeasures m = MeasuresOf(3000, 31, 2960, 200);
  // Values are kept in ten-thousandths and rounded: 3000 / 31 = 96.77419 becomes 967742. The delay
  // is 3000 - 2960 = 40, and 40 / 96.7742 = 0.4133 gives 4133.
  EXPECT_EQ(m.frequency.tenThousandths, 967742);
  EXPECT_EQ(m.delay, 40);
  EXPECT_EQ(m.cycle.tenThousandths, 4133);
  const std::string triple = CombinationStatsLine(3, "01-02-03", m);
  EXPECT_EQ(triple.substr(40, 14), "96,77         ");
  EXPECT_EQ(triple.substr(84), "0,41      ");
  // Quintuple lines have their own layout: two characters narrower, with a decimal point instead
  // of a comma, a leading blank and no zero before the point.
  const std::string five = CombinationStatsLine(5, "01-02-03-04-05", m);
  ASSERT_EQ(five.size(), 92u);
  EXPECT_EQ(five.substr(38, 14), " 96.77        ");
  EXPECT_EQ(five.substr(82), " .41      ");
  // With no draws and no hits the frequency is written as 0 and not divided.
  EXPECT_EQ(CombinationStatsLine(5, "01-02-03-04-05", MeasuresOf(0, 0, 0, 0)).substr(38, 3), " 0 ");
  EXPECT_EQ(std::string(kCombinationStatsHeader).size(), 90u);
}

class CombinationStatsSave : public ::testing::Test {
 protected:
  // The simulated limit outlives the test that set it, so it is lifted after each test, including
  // one that failed; otherwise later writes would fail too.
  void TearDown() override { SimulateDiskFullAfter(-1); }
  // Must stay declared before file_, whose initial value is built from it.
  kvt::testing::TempHome dir_;
  std::filesystem::path file_ = dir_ / "tutti.txt";
};

TEST_F(CombinationStatsSave, EveryPairInOrder) {
  const auto draws = MakeDraws(20, {{5, {1, 2, 10, 20, 30}}, {9, {1, 2, 11, 21, 31}}});
  const CombinationStatsRun run = WriteAllCombinationStats(file_, 2, false, draws, 20);
  EXPECT_TRUE(run.written);
  EXPECT_TRUE(run.error.empty());
  const auto lines = Lines(ReadAll(file_));
  // The heading and 55 * 54 / 2 = 1,485 pairs.
  ASSERT_EQ(lines.size(), 1u + 1485u);
  EXPECT_EQ(lines[0], kCombinationStatsHeader);
  for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 94u);
  EXPECT_EQ(lines[1], CombinationStatsLine(2, "01-02", MeasuresOf(20, 2, 9, 4)));
  EXPECT_EQ(lines.back().substr(2, 5), "54-55");
  // Only what came out.
  WriteAllCombinationStats(file_, 2, true, draws, 0);
  EXPECT_EQ(Lines(ReadAll(file_)).size(), 1u);
}

TEST_F(CombinationStatsSave, LastLinesOfTheLargerSizes) {
  const auto draws = RandomDraws(200, 8);
  for (int size : {3, 4}) {
    const CombinationStatsRun run = WriteAllCombinationStats(file_, size, false, draws, 200);
    const auto lines = Lines(ReadAll(file_));
    // 55 numbers give 26,235 triples and 341,055 quadruples, plus the heading.
    ASSERT_EQ(lines.size(), 1u + (size == 3 ? 26235u : 341055u));
    EXPECT_EQ(lines.back().substr(2, 3 * size - 1), size == 3 ? "53-54-55" : "52-53-54-55");
    // The count ends at 54 for both sizes, although the last triple starts with 53 and the last
    // quadruple with 52.
    EXPECT_EQ(run.firstNumbersDone, 54);
    // Spot checks against a walk over the draws.
    for (std::size_t i = 1; i < lines.size(); i += 4099) {
      const std::string combo = TrimBlanks(lines[i].substr(2, 24));
      EXPECT_EQ(lines[i], CombinationStatsLine(size, combo, BruteForce(draws, 200, Parse(combo))));
    }
  }
}

TEST_F(CombinationStatsSave, AStopDuringTriplesKeepsTheLinesSoFar) {
  const auto draws = RandomDraws(300, 2);
  std::atomic<bool> stop{false};
  const CombinationStatsRun run = WriteAllCombinationStats(
      file_, 3, false, draws, 300, &stop, [&](int first, std::int64_t, double) { stop = first >= 4; });
  EXPECT_TRUE(run.stopped);
  // A stopped run still counts as written: the lines so far replace the file, and linesWritten
  // leaves out the heading.
  EXPECT_TRUE(run.written);
  const auto lines = Lines(ReadAll(file_));
  // First numbers 1 and 2 whole (1,431 + 1,378 triples), the third cut at its first checkpoint.
  ASSERT_EQ(lines.size(), 1u + static_cast<std::size_t>(run.linesWritten));
  // First number 1 has 54 * 53 / 2 = 1,431 triples and first number 2 has 53 * 52 / 2 = 1,378. The
  // stop takes effect after 100 lines of the third.
  EXPECT_EQ(run.linesWritten, 1431 + 1378 + 100);
  EXPECT_EQ(lines.back().substr(2, 2), "03");
}

TEST_F(CombinationStatsSave, AFullDiskKeepsTheOldFile) {
  { std::ofstream(file_, std::ios::binary) << "vecchio"; }
  // The limit is hit while the triples are being written. The old content must survive that, so
  // the file may be replaced only once the new one is complete.
  SimulateDiskFullAfter(5000);
  const CombinationStatsRun run = WriteAllCombinationStats(file_, 3, false, RandomDraws(50, 1), 50);
  EXPECT_FALSE(run.written);
  EXPECT_FALSE(run.error.empty());
  EXPECT_EQ(ReadAll(file_), "vecchio");
}

}  // namespace
}  // namespace kvt::testing
