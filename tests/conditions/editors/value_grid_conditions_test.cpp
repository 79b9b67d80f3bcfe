// The boxes, distances, centres and pair distances: their reachable ranges
// for the prediction, the values of archive draws (through the one
// evaluator), the archive statistics with empty and damaged lines, and the
// frame rules these conditions turn on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/temp_home.h"
#include "conditions/editors/value_grid_conditions.h"
#include "conditions/editors/value_table_model.h"
#include "core/program_state.h"
#include "core/shared_tables.h"

namespace kvt {
namespace {

PredictionTable Play(std::initializer_list<int> numbers) {
  PredictionTable p;
  for (int n : numbers) p[n] = 1;
  return p;
}

PredictionTable PlayRange(int from, int to) {
  PredictionTable p;
  for (int n = from; n <= to; ++n) p[n] = 1;
  return p;
}

struct Range {
  Long lowest, highest;
};

void ExpectRange(const ReachableRange& r, Range want) {
  EXPECT_EQ(r.lowest, want.lowest);
  EXPECT_EQ(r.highest, want.highest);
}

TEST(BoxRanges, FromTheKthSmallestToTheKthLargest) {
  const PredictionTable single = Play({3, 9, 17, 30, 44});
  const int only[] = {3, 9, 17, 30, 44};
  for (int box = 1; box <= 5; ++box) {
    SCOPED_TRACE(box);
    ExpectRange(BoxReachableRange(single, box), {only[box - 1], only[box - 1]});
    ExpectRange(BoxReachableRange(PlayRange(1, 10), box), {box, box + 5});
    ExpectRange(BoxReachableRange(PlayRange(1, 55), box), {box, 50 + box});
    ExpectRange(BoxReachableRange(Play({1, 2, 3, 4}), box), {0, 0});
  }
  PredictionTable fixed = Play({20, 21, 22, 23});
  fixed[2] = 2;  // a fixed number counts as in play
  ExpectRange(BoxReachableRange(fixed, 1), {2, 2});
}

TEST(GapRanges, PerKindWithTheExactWidestMinimum) {
  struct Case {
    PredictionTable prediction;
    int kind;
    Range want;
  };
  const Case cases[] = {
      {PlayRange(1, 55), 1, {1, 54}},  {PlayRange(1, 55), 2, {1, 13}}, {PlayRange(1, 55), 3, {1, 51}},
      {PlayRange(1, 55), 4, {1, 14}},  {PlayRange(10, 14), 1, {1, 4}}, {PlayRange(10, 14), 2, {1, 1}},
      {PlayRange(10, 14), 3, {0, 55}}, {PlayRange(10, 14), 4, {1, 1}}, {PlayRange(1, 12), 2, {1, 2}},
      // Neighbours at least 3 apart: 1, 4, 7, 10, 13 is the only way to keep 3.
      {Play({1, 4, 7, 10, 13, 14}), 2, {1, 3}},
      {Play({1, 2, 3, 4}), 2, {0, 55}},  // fewer than five: every value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ExpectRange(GapReachableRange(c.prediction, c.kind), c.want);
  }
}

TEST(CentreRanges, TotalEvenAndOdd) {
  ParityTableBytes parity;
  for (int n = 0; n <= 55; ++n) parity[n] = n % 2 == 0 ? 1 : 0;
  ExpectRange(CentreReachableRange(PlayRange(1, 10), parity, 1), {3, 8});
  ExpectRange(CentreReachableRange(PlayRange(1, 10), parity, 2), {0, 10});
  ExpectRange(CentreReachableRange(PlayRange(1, 10), parity, 3), {0, 9});
  for (int kind = 1; kind <= 3; ++kind) ExpectRange(CentreReachableRange(Play({2, 4, 6}), parity, kind), {0, 55});
  const PredictionTable odd = Play({1, 3, 5, 7, 9, 11});
  ExpectRange(CentreReachableRange(odd, parity, 2), {0, 0});
  ExpectRange(CentreReachableRange(odd, parity, 3), {0, 11});
}

TEST(PairDistanceRanges, EndAtTheMthLargestFromFiveNumbersUp) {
  ExpectRange(PairDistanceReachableRange(PlayRange(1, 10), 1), {1, 7});
  ExpectRange(PairDistanceReachableRange(PlayRange(1, 10), 4), {1, 10});
  ExpectRange(PairDistanceReachableRange(PlayRange(1, 10), 5), {1, 8});
  ExpectRange(PairDistanceReachableRange(PlayRange(1, 10), 8), {1, 9});
  ExpectRange(PairDistanceReachableRange(PlayRange(1, 5), 1), {1, 2});
  ExpectRange(PairDistanceReachableRange(PlayRange(1, 4), 1), {0, 0});
}

// ------------------------------------------------------------- draws

struct GridConditionsTest : ::testing::Test {
  testing::TempHome home;
  ProgramState s;
  BoxCondition boxes;
  GapCondition gaps;
  CentreCondition centres;
  PairDistanceCondition pairs;

  GridConditionsTest() {
    FillStartupTables(s.tables);
    s.home = home.path();
    std::filesystem::create_directories(home.path() / "zemo");
  }
  // The values of each kind for one draw.
  std::vector<int> Values(const ValueTableCondition& c, DrawNumbers draw) {
    std::vector<int> v;
    for (int k = 1; k <= c.kindCount; ++k) {
      std::vector<RowEntries> out;
      EXPECT_TRUE(c.DrawValues(s, k, std::span<const DrawNumbers>(&draw, 1), out));
      v.push_back(out.size() == 1 && out[0].n == 1 ? out[0].e[0] : -1);
    }
    return v;
  }
  // Lines of the working archive as they stand (an empty string is an empty line).
  void WriteArchive(const std::vector<std::string>& lines) {
    std::ofstream f(home.path() / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    s.archive.ArchiveDrawCount = static_cast<std::int32_t>(lines.size());
  }
  static std::string Line(int a, int b, int c, int d, int e, int day) {
    char line[64];
    std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d    %02d-01-2020", a, b, c, d, e, day);
    return line;
  }
};

TEST_F(GridConditionsTest, DrawValuesOfEveryKind) {
  EXPECT_EQ(Values(gaps, {1, 2, 3, 4, 5}), (std::vector<int>{4, 1, 1, 1}));
  EXPECT_EQ(Values(gaps, {1, 14, 27, 40, 53}), (std::vector<int>{52, 13, 13, 13}));
  EXPECT_EQ(Values(gaps, {3, 7, 8, 9, 13}), (std::vector<int>{10, 1, 4, 2}));
  EXPECT_EQ(Values(boxes, {5, 12, 23, 41, 55}), (std::vector<int>{5, 12, 23, 41, 55}));
  EXPECT_EQ(Values(centres, {2, 3, 5, 6, 9}), (std::vector<int>{5, 4, 5}));
  EXPECT_EQ(Values(centres, {10, 20, 30, 40, 55}), (std::vector<int>{31, 25, 55}));
  EXPECT_EQ(Values(centres, {1, 3, 5, 7, 9}), (std::vector<int>{5, 0, 5}));
  EXPECT_EQ(Values(pairs, {3, 8, 12, 40, 41}), (std::vector<int>{5, 9, 37, 38, 4, 32, 33, 28, 29, 1}));
  // A draw without numbers (an empty line) gives no row.
  EXPECT_EQ(Values(gaps, {0, 0, 0, 0, 0}), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(GridConditionsTest, DistributionRowsOfValueGridDistribution) {
  auto& d = s.developmentStatistics.ValueGridDistribution;
  for (int row = 0; row <= 24; ++row) d(row, 7) = 100 + row;
  EXPECT_EQ(boxes.Distribution(s, 1, 7), 104);
  EXPECT_EQ(boxes.Distribution(s, 5, 7), 108);
  EXPECT_EQ(gaps.Distribution(s, 1, 7), 102);
  EXPECT_EQ(gaps.Distribution(s, 2, 7), 103);
  EXPECT_EQ(gaps.Distribution(s, 3, 7), 101);
  EXPECT_EQ(gaps.Distribution(s, 4, 7), 110);
  EXPECT_EQ(centres.Distribution(s, 1, 7), 112);
  EXPECT_EQ(centres.Distribution(s, 3, 7), 114);
  EXPECT_EQ(pairs.Distribution(s, 1, 7), 115);
  EXPECT_EQ(pairs.Distribution(s, 10, 7), 124);
}

// An empty line and a damaged one are draws without a value: every value
// ages, and the reading names the first of them. No archive: nothing changes.
TEST_F(GridConditionsTest, EmptyAndDamagedLinesAgeEveryValueAndAreNamed) {
  WriteArchive({Line(2, 10, 20, 30, 40, 1), "", Line(3, 10, 20, 30, 40, 3)});
  std::vector<ValueStat> out;
  std::string notice;
  ASSERT_TRUE(ComputeArchiveStatistics(s, boxes, 1, out, notice));
  EXPECT_EQ(out[2].count, 1);
  EXPECT_EQ(out[2].delay, 2);  // the empty line counts as a draw
  EXPECT_EQ(out[3].count, 1);
  EXPECT_EQ(out[3].longest, 2);
  EXPECT_EQ(out[3].delay, 0);
  EXPECT_NE(notice.find("La riga 2 "), std::string::npos) << notice;

  // Numbers out of order: no valid draw, counted as one without a value.
  WriteArchive({Line(2, 10, 20, 30, 40, 1), "40-10-20-30-50    02-01-2020"});
  ASSERT_TRUE(ComputeArchiveStatistics(s, gaps, 1, out, notice));
  EXPECT_NE(notice.find("\"40-10-20-30-50    02-01-2020\""), std::string::npos) << notice;
  // No archive at all: the statistics keep what they had.
  std::vector<ValueStat> kept = out;
  std::filesystem::remove(home.path() / "zemo" / "archivio2.cna");
  EXPECT_FALSE(ComputeArchiveStatistics(s, centres, 1, kept, notice));
  EXPECT_EQ(kept.size(), out.size());
  EXPECT_FALSE(notice.empty());
}

// ------------------------------------------------------------- frame rules

TEST_F(GridConditionsTest, CentreBulkButtonsFollowTheRangeEvenWithoutOne) {
  s.system.Prediction = Play({1, 3, 5, 7, 9});  // only odd numbers: no even centre
  s.settings.ReachableOnly = 1;
  ValueTableEditorModel m(s, centres);
  m.ComputeRange(2);
  m.SetRecoveryMode(true);
  m.ApplyBulk(2, BulkButton::All);
  for (int v = 0; v <= 55; ++v) EXPECT_EQ(s.conditions.CentreTable(2, v), 0) << v;
  m.SetRecoveryMode(false);
  m.ApplyBulk(2, BulkButton::All);  // in accept mode value 0 alone
  EXPECT_EQ(s.conditions.CentreTable(2, 0), 1);
  EXPECT_EQ(s.conditions.CentreTable(2, 1), 0);

  m.ComputeRange(1);  // 5..5
  m.ApplyBulk(1, BulkButton::All);
  EXPECT_EQ(s.conditions.CentreTable(1, 5), 1);
  EXPECT_EQ(s.conditions.CentreTable(1, 4), 0);
  EXPECT_EQ(s.conditions.CentreTable(1, 6), 0);
}

TEST_F(GridConditionsTest, PairBulkButtonsWithoutARangeTouchDistanceZeroOnly) {
  s.system.Prediction = PlayRange(1, 4);
  s.settings.ReachableOnly = 1;
  ValueTableEditorModel m(s, pairs);
  m.ComputeRange(1);
  m.SetRecoveryMode(true);
  m.ApplyBulk(1, BulkButton::All);
  EXPECT_EQ(s.conditions.PairDistanceTable(1, 0), 2);
  for (int v = 1; v <= 55; ++v) EXPECT_EQ(s.conditions.PairDistanceTable(1, v), 0) << v;
  EXPECT_TRUE(m.HasMarkedValue(1));  // distance 0 counts as a mark

  s.settings.ReachableOnly = 0;
  m.SetRecoveryMode(false);
  m.ApplyBulk(2, BulkButton::Even);
  EXPECT_EQ(s.conditions.PairDistanceTable(2, 0), 1);
  EXPECT_EQ(s.conditions.PairDistanceTable(2, 54), 1);
  EXPECT_EQ(s.conditions.PairDistanceTable(2, 55), 0);
}

TEST_F(GridConditionsTest, DistanceValueZeroIsClearedByTheResetAndByAnnulla) {
  s.conditions.GapTable(1, 0) = 1;  // as a system file may hold it
  s.conditions.GapTable(1, 5) = 1;
  s.conditions.GapTable(2, 0) = 1;
  ValueTableEditorModel m(s, gaps);
  m.SaveCopies();
  m.ResetKind(1);
  EXPECT_EQ(s.conditions.GapTable(1, 0), 0);
  EXPECT_EQ(s.conditions.GapTable(1, 5), 0);
  m.RestoreCopies();
  EXPECT_EQ(s.conditions.GapTable(1, 5), 1);
  EXPECT_EQ(s.conditions.GapTable(1, 0), 0);
  EXPECT_EQ(s.conditions.GapTable(2, 0), 0);
}

}  // namespace
}  // namespace kvt
