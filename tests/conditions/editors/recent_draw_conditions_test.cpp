// The recent-draw comparison: the recent numbers rebuilt from the working
// archive, the values the evaluator gives on them, the viewer's count file,
// the viewer's draws and the statistics over groups of draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conditions/editors/recent_draw_conditions.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "../../support/temp_home.h"

using namespace kvt;

namespace {

std::string DrawLine(std::array<int, 5> n, int year = 2020) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d    01-01-%04d", n[0], n[1], n[2], n[3], n[4], year);
  return buf;
}

// Draw k (1-based) of a generated archive: five numbers that differ from
// draw to draw.
std::array<int, 5> Generated(int k) {
  const int b = (k * 7) % 45 + 1;
  return {b, b + 2, b + 4, b + 6, b + 8};
}

struct RecentDrawTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  std::filesystem::path home = folder_.path();
  RecentDrawTest() {
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  void Archive(const std::vector<std::string>& lines) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    s.archive.ArchiveDrawCount = static_cast<std::int32_t>(lines.size());
  }
  void GeneratedArchive(int count) {
    std::vector<std::string> lines;
    for (int k = 1; k <= count; ++k) lines.push_back(DrawLine(Generated(k), 2000 + k / 200));
    Archive(lines);
  }
};

TEST_F(RecentDrawTest, RecentNumbersComeFromTheLastDraws) {
  GeneratedArchive(1000);
  ReadRecentDrawNumbers(s, 3, 1000);
  std::array<bool, 57> expected{};
  for (int k = 998; k <= 1000; ++k)
    for (int n : Generated(k)) expected[static_cast<std::size_t>(n)] = true;
  for (int n = 0; n <= 56; ++n)
    EXPECT_EQ(s.conditions.RecentDrawNumbers[n], expected[static_cast<std::size_t>(n)] ? n : 0) << n;
  EXPECT_EQ(s.conditions.RecentDrawsCompared, 3);

  // More draws asked for than there are: every draw up to the last.
  GeneratedArchive(6);
  ReadRecentDrawNumbers(s, 10, 6);
  for (int k = 1; k <= 6; ++k)
    for (int n : Generated(k)) EXPECT_EQ(s.conditions.RecentDrawNumbers[n], n);
  EXPECT_EQ(s.conditions.RecentDrawsCompared, 10);

  // No archive: nothing came out.
  std::filesystem::remove(home / "zemo" / "archivio2.cna");
  ReadRecentDrawNumbers(s, 3, 6);
  for (int n = 0; n <= 56; ++n) EXPECT_EQ(s.conditions.RecentDrawNumbers[n], 0);
}

TEST_F(RecentDrawTest, EvaluatorCountsEqualAndNeighbouringNumbers) {
  ConditionInputs in;
  in.RecentDrawNumbers[7] = 7;
  in.RecentDrawNumbers[20] = 20;
  const ColumnEvaluator evaluator{in};
  const ColumnValues v = evaluator.Evaluate(ColumnNumbers{6, 7, 8, 21, 40});
  EXPECT_EQ(v.value[46], 1);
  EXPECT_EQ(v.value[47], 3);
}

TEST_F(RecentDrawTest, ViewerCountFile) {
  const auto path = home / "zemo" / "DistInVert.txt";
  EXPECT_EQ(ReadViewerCount(path), 3);
  EXPECT_FALSE(std::filesystem::exists(path));  // reading makes nothing
  EXPECT_EQ(OpenViewerCount(s), 3);
  EXPECT_TRUE(std::filesystem::exists(path));  // the window's opening creates it empty
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  struct Case {
    const char* content;
    int count;
  };
  for (const Case& c : {Case{" 25 \r\n", 11}, Case{"-4\r\n", 3}, Case{" 1 \r\n", 2}, Case{" 7 \r\n", 7},
                        Case{"abc\r\n", 3}}) {
    std::ofstream(path, std::ios::binary) << c.content;
    EXPECT_EQ(ReadViewerCount(path), c.count) << c.content;
  }
  ASSERT_TRUE(WriteViewerCount(path, 3));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, " 3 \r\n");
}

TEST_F(RecentDrawTest, ViewerListsTheDrawsEndingAtA) {
  GeneratedArchive(10);
  auto rows = ReadWinningColumns(s, 0, 4);  // "A:" below the count: draws 1..4
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], DrawLine(Generated(1)).substr(0, 2));
  EXPECT_EQ(rows[3][4], DrawLine(Generated(4)).substr(12, 2));
  rows = ReadWinningColumns(s, 8, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2][0], DrawLine(Generated(8)).substr(0, 2));
  rows = ReadWinningColumns(s, 20, 3);  // past the end: up to the last line
  ASSERT_EQ(rows.size(), 0u);
  rows = ReadWinningColumns(s, 11, 3);
  ASSERT_EQ(rows.size(), 2u);
}

TEST_F(RecentDrawTest, ComparisonValuesOfOneGroup) {
  struct Case {
    std::array<int, 5> compared, evaluated;
    int equal, near;
  };
  for (const Case& c : {
           Case{{10, 20, 30, 40, 50}, {9, 11, 21, 41, 55}, 0, 4},
           Case{{10, 12, 30, 40, 50}, {1, 11, 21, 41, 55}, 0, 2},  // 11 counts once
           Case{{10, 20, 30, 40, 55}, {1, 6, 25, 33, 44}, 0, 0},    // 55 is no neighbour of 1
           Case{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 5, 5},
       }) {
    Archive({DrawLine(c.compared), DrawLine(c.evaluated)});
    for (bool near : {false, true}) {
      const ValueCellStatistics r = ComputeComparisonStatistics(s, 1, 2, 1, near);
      ASSERT_TRUE(r.complete);
      const int expected = near ? c.near : c.equal;
      for (const ValueStat& v : r.values) EXPECT_EQ(v.count, v.value == expected ? 1 : 0) << near << " " << v.value;
    }
  }
}

TEST_F(RecentDrawTest, GroupsDoNotCarryNumbersOver) {
  Archive({DrawLine({1, 2, 3, 4, 5}), DrawLine({6, 7, 8, 9, 10}), DrawLine({11, 12, 13, 14, 15}),
           DrawLine({1, 2, 3, 4, 5})});
  const ValueCellStatistics r = ComputeComparisonStatistics(s, 1, 4, 1, false);
  ASSERT_TRUE(r.complete);
  EXPECT_EQ(r.values[0].count, 2);  // draws 2 and 4, both 0
  ASSERT_EQ(r.years.rows.size(), 1u);
  EXPECT_EQ(r.years.rows[0].counts[0], 2);
}

TEST_F(RecentDrawTest, GroupsStartOneDrawBeforeFrom) {
  // Draw 12 holds the numbers of draws 9..11 only when those are compared.
  std::vector<std::string> lines;
  for (int k = 1; k <= 20; ++k) lines.push_back(DrawLine({2 * k, 2 * k + 1, 45, 46, 47}));
  // Draw 12: 18, 20, 22 of draws 9, 10, 11 and nothing else of theirs.
  lines[11] = DrawLine({18, 20, 22, 30, 31});
  Archive(lines);
  const ValueCellStatistics r = ComputeComparisonStatistics(s, 10, 12, 3, false);
  ASSERT_TRUE(r.complete);
  // One draw evaluated: 18, 20, 22 came out in draws 9..11.
  for (const ValueStat& v : r.values) EXPECT_EQ(v.count, v.value == 3 ? 1 : 0) << v.value;
}

TEST_F(RecentDrawTest, WindowShorterThanAGroupEvaluatesNothing) {
  GeneratedArchive(100);
  ValueCellStatistics r = ComputeComparisonStatistics(s, 50, 50, 3, false);
  ASSERT_TRUE(r.complete);
  EXPECT_TRUE(r.years.rows.empty());
  EXPECT_TRUE(r.years.media.empty());
  for (const ValueStat& v : r.values) {
    EXPECT_EQ(v.count, 0);
    EXPECT_EQ(v.delay, 1);
  }
  // With groups of two the same window evaluates draw 50 against 49.
  r = ComputeComparisonStatistics(s, 50, 50, 1, false);
  int evaluated = 0;
  for (const ValueStat& v : r.values) evaluated += v.count;
  EXPECT_EQ(evaluated, 1);
}

TEST_F(RecentDrawTest, DelaysCountDownOncePerEvaluatedDraw) {
  // Draws 4, 8, ..., 100 are evaluated against the three before each; every
  // number of the evaluated draws is new, except in draw 100, equal to 99.
  std::vector<std::string> lines;
  for (int k = 1; k <= 100; ++k) lines.push_back(DrawLine(k % 4 == 0 ? std::array<int, 5>{41, 42, 43, 44, 45}
                                                                      : std::array<int, 5>{1, 2, 3, 4, 5}));
  lines[98] = DrawLine({41, 42, 43, 44, 45});
  Archive(lines);
  const ValueCellStatistics r = ComputeComparisonStatistics(s, 1, 100, 3, false);
  ASSERT_TRUE(r.complete);
  int evaluated = 0;
  for (const ValueStat& v : r.values) evaluated += v.count;
  EXPECT_EQ(evaluated, 25);
  EXPECT_EQ(r.values[0].count, 24);
  EXPECT_EQ(r.values[5].count, 1);
  EXPECT_EQ(r.values[5].delay, 75);  // the 25th evaluated draw: 100 - 25
  EXPECT_EQ(r.values[5].percentText, "1.00");
  EXPECT_EQ(r.values[0].percentText, "24.0");
  EXPECT_EQ(r.values[2].count, 0);
  EXPECT_EQ(r.values[2].delay, 100);  // never seen
  EXPECT_EQ(r.values[2].longest, 0);
  EXPECT_EQ(r.values[2].percentText, "0.00");
}

// A bad line is a draw without numbers: it brings none to its group, which
// is still compared, and the reading names it. A missing file ends the run.
TEST_F(RecentDrawTest, ABadLineBringsNoNumbersToItsGroupAndIsNamed) {
  Archive({DrawLine({1, 2, 3, 4, 5}), DrawLine({6, 7, 8, 9, 10}), "01-02-03-04-60    01-01-2020",
           DrawLine({1, 2, 3, 4, 5})});
  const ValueCellStatistics r = ComputeComparisonStatistics(s, 1, 4, 1, false);
  ASSERT_TRUE(r.complete);
  EXPECT_EQ(r.values[0].count, 2);  // draws 2 and 4: nothing of 1, nothing of the bad line
  EXPECT_NE(r.notice.find("La riga 3 "), std::string::npos) << r.notice;
  std::filesystem::remove(home / "zemo" / "archivio2.cna");
  EXPECT_FALSE(ComputeComparisonStatistics(s, 1, 4, 1, false).complete);
}

}  // namespace
