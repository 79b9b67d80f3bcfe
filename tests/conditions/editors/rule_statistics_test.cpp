#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conditions/editors/rule_statistics.h"
#include "core/program_state.h"
#include "../../support/temp_home.h"

using namespace kvt;

namespace {

// Five lines: 01-02-03-04-05 (2 even, sum 15), 02-04-06-08-10 (5 even, sum
// 30), 01-03-05-07-09 (0 even, sum 25), 10-21-32-43-54 (3 even, sum 160) and
// a damaged line.
const std::filesystem::path kArchive = KVT_TEST_DATA "/conditions/rule_statistics_archive.cna";

struct StatisticsFixture : ::testing::Test {
  ProgramState s;
  std::array<bool, 201> members{};
  StatisticsFixture() {
    for (int n = 0; n <= 55; ++n) s.tables.ParityTable[n] = n % 2 == 0 ? 1 : 0;
    // "Segni Pari" accepts 2 (recovery) and 3; "Somma Totale" accepts 0..100.
    s.conditions.ConditionCellState(1, 2) = 2;
    s.conditions.ConditionCellState(1, 3) = 1;
    for (int v = 0; v <= 100; ++v) s.conditions.SumTable(1, v) = 1;
    for (int i = 1; i <= 11; ++i)
      for (int k = 1; k <= 5; ++k) s.conditions.ParityPatterns(i, k) = 2;
  }
  LinkStatistics Links() {
    auto judge = MakeTableDrawJudge(s);
    return ComputeLinkStatistics(s, members, kArchive, *judge);
  }
  PointsStatistics Points() {
    auto judge = MakeTableDrawJudge(s);
    return ComputePointsStatistics(s, members, kArchive, *judge);
  }
};

}  // namespace

TEST_F(StatisticsFixture, LinkErrorsPerDrawOverTheArchive) {
  members[1] = true;
  LinkStatistics st = Links();
  EXPECT_EQ(st.drawsJudged, 5);
  // Two draws satisfy it; two fail it; the damaged line fails it too.
  EXPECT_EQ(st.percentText[0], "40.00");
  EXPECT_EQ(st.percentText[1], "60.00");
  EXPECT_EQ(st.percentText[2], "0.00");

  members[111] = true;
  st = Links();
  EXPECT_EQ(st.percentText[0], "20.00");
  EXPECT_EQ(st.percentText[1], "60.00");
  EXPECT_EQ(st.percentText[2], "20.00");  // the damaged line fails both

  // "Consec. pronostico 2" is never judged: one more error on every draw.
  members[50] = true;
  st = Links();
  EXPECT_EQ(st.percentText[0], "0.00");
  EXPECT_EQ(st.percentText[1], "20.00");
  EXPECT_EQ(st.percentText[3], "20.00");
}

TEST_F(StatisticsFixture, LinkWithoutMembersAndPatternsBeyondThoseInUse) {
  LinkStatistics st = Links();
  EXPECT_EQ(st.percentText[0], "100.00");
  // Patterns 1 and 3 set, 2 not: two in use, so " 3 ) Pari Dispari" is never judged.
  s.conditions.ParityPatterns(1, 1) = 1;
  s.conditions.ParityPatterns(3, 1) = 1;
  for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(53, v) = 1;
  EXPECT_EQ(ParityPatternsInUse(s), 2);
  members[53] = true;
  st = Links();
  EXPECT_EQ(st.percentText[1], "100.00");
}

TEST_F(StatisticsFixture, PointsPerDrawAndFailedShare) {
  members[1] = true;
  members[111] = true;
  PointsStatistics st = Points();
  EXPECT_EQ(st.drawsJudged, 5);
  EXPECT_EQ(st.failedDraws, 4);
  EXPECT_EQ(st.percentText[17], "20,00");  // 2 even + sum 15
  EXPECT_EQ(st.percentText[0], " 0");
  EXPECT_EQ(st.failedText, "Condizioni Sbagliate= 80,00%");

  // "Consec. pronostico 4" adds nothing and fails no draw.
  members = {};
  members[48] = true;
  st = Points();
  EXPECT_EQ(st.percentText[0], "80,00");
  EXPECT_EQ(st.failedText, "Condizioni Sbagliate= 20,00%");  // the damaged line only
}

TEST_F(StatisticsFixture, ADrawThatCannotBeJudgedFailsInsteadOfPassingWithPartialPoints) {
  // "Somma Ritardi" beyond its table for the first draw: number 1 has a delay of 300.
  s.archive.RecomputedDelays[1] = 300;
  for (int v = 0; v <= 265; ++v) s.conditions.SumTable(4, v) = 1;
  members[111] = true;
  members[114] = true;
  PointsStatistics st = Points();
  // Draw 2 passes (sum 30, delays 0); draws 1 and 3 hold number 1 and cannot
  // be judged; draw 4 fails its sum.
  EXPECT_EQ(st.failedDraws, 4);
  EXPECT_EQ(st.percentText[15], " 0");
  EXPECT_EQ(st.percentText[25], " 0");
  EXPECT_EQ(st.percentText[30], "20,00");
}

TEST_F(StatisticsFixture, ALinkMemberThatCannotBeJudgedKeepsTheVerdictsGivenBeforeIt) {
  // "Somma Ritardi" beyond its table for draws 1 and 3 (number 1 has a delay
  // of 300): the judgement ends at it, and the members judged before it
  // keep their verdicts.
  s.archive.RecomputedDelays[1] = 300;
  for (int v = 0; v <= 265; ++v) s.conditions.SumTable(4, v) = 1;
  for (int r = 0; r <= 1; ++r) s.conditions.RemainderTable(0, r) = 1;  // "Resto Diviso 2": every draw
  struct Case {
    int before;  // the member judged before "Somma Ritardi"
    std::array<std::int64_t, 3> histogram;
  };
  // 111: draws 1 and 3 satisfy their sum, draw 4 fails it; the damaged line fails both.
  for (const Case& c : {Case{111, {1, 3, 1}}, Case{100, {2, 2, 1}}}) {
    SCOPED_TRACE(c.before);
    members = {};
    members[static_cast<std::size_t>(c.before)] = true;
    members[114] = true;
    const LinkStatistics links = Links();
    for (std::size_t e = 0; e < c.histogram.size(); ++e) EXPECT_EQ(links.histogram[e], c.histogram[e]) << e;
  }
}

TEST_F(StatisticsFixture, AmbataDelaySumAbove210FailsTheLinkMemberAndAddsNoPoints) {
  s.archive.CurrentDelays[2] = 250;  // every draw holding 2 sums above 210
  for (int v = 0; v <= 210; ++v) s.conditions.AmbataDelaySumState[v] = 1;
  members[141] = true;
  LinkStatistics links = Links();
  EXPECT_EQ(links.histogram[0], 2);  // draws 3 and 4
  EXPECT_EQ(links.histogram[1], 3);
  PointsStatistics points = Points();
  EXPECT_EQ(points.failedDraws, 1);  // only the damaged line
}

TEST_F(StatisticsFixture, ACellStateOtherThanAcceptedOrRecoveryExcludesAsInARun) {
  // A damaged table may hold 3: a run excludes the value, so must the statistics.
  s.conditions.ConditionCellState(1, 2) = 3;
  members[1] = true;
  LinkStatistics links = Links();
  EXPECT_EQ(links.histogram[0], 1);  // only 10-21-32-43-54 (3 even)
  EXPECT_EQ(links.histogram[1], 4);
  members[111] = true;
  PointsStatistics points = Points();
  EXPECT_EQ(points.failedDraws, 5);
}

TEST_F(StatisticsFixture, AMissingArchiveDividesByNothing) {
  members[1] = true;
  auto judge = MakeTableDrawJudge(s);
  LinkStatistics links = ComputeLinkStatistics(s, members, "/nonexistent/archivio2.cna", *judge);
  EXPECT_EQ(links.drawsJudged, 0);
  EXPECT_EQ(links.percentText[0], "0.00");
  EXPECT_EQ(links.percentText[1], "0.00");
  PointsStatistics points = ComputePointsStatistics(s, members, "/nonexistent/archivio2.cna", *judge);
  EXPECT_EQ(points.percentText[0], " 0");
  EXPECT_EQ(points.failedText, "Condizioni Sbagliate= 0,00%");
}

TEST_F(StatisticsFixture, ALoneCarriageReturnEndsADrawAsInEveryArchiveReader) {
  // Two draws parted by a CR alone: the archive's line counter and readers
  // see two lines, and so must the statistics (they saw one, the second
  // draw lost inside the first line).
  kvt::testing::TempHome home;
  const std::filesystem::path archive = home / "archivio2.cna";
  std::ofstream(archive, std::ios::binary) << "01-02-03-04-05    02/01/2026\r02-04-06-08-10    03/01/2026\r\n";
  members[1] = true;
  auto judge = MakeTableDrawJudge(s);
  const LinkStatistics links = ComputeLinkStatistics(s, members, archive, *judge);
  EXPECT_EQ(links.drawsJudged, 2);
  EXPECT_EQ(links.histogram[0], 1);  // 2 even numbers: accepted
  EXPECT_EQ(links.histogram[1], 1);  // 5 even numbers: excluded
  EXPECT_EQ(ComputePointsStatistics(s, members, archive, *judge).drawsJudged, 2);
}


TEST(StatisticsShare, FourDecimalsThenTwo) {
  EXPECT_DOUBLE_EQ(SharePercent(1, 3), 33.3333);
  EXPECT_DOUBLE_EQ(SharePercent(0, 0), 0.0);
}
