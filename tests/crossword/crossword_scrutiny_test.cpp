/*
 * Checks how a developed crossword is scored against the numbers drawn. An index text is read into
 * records and line texts, tested for agreement with the number of stored columns, and then drives
 * a run that counts, line by line, how many columns reach 0 to 5 hits. The fixture holds the
 * columns, the marks and the stop flag that the run reads, and the progress object in which it
 * leaves its rows and totals. The last two tests need no index: they cover marking a number and
 * finding the cells of a line.
 */
#include "crossword/crossword_scrutiny.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/file_bytes.h"
#include "../support/temp_home.h"

namespace kvt {
namespace {

// A marker parses as a record like any line, but no text follows it, so the index below gives six
// records and only three texts. Each marker moves on to the next family, even when the family
// before it is empty.
const std::string kMarker1 = "1000          0\r\n";
const std::string kMarker2 = "2000          0\r\n";
const std::string kMarker3 = "3000          0\r\n";

class CrosswordScrutinyTest : public ::testing::Test {
 protected:
  void SetUp() override { store.Allocate(100); }
  CrosswordIndex Index(const std::string& bytes) {
    testing::WriteBytes(home / "nomecruc.s2k", bytes);
    return ReadCrosswordIndex(home / "nomecruc.s2k");
  }
  // Store rows count from 1, as the column numbers in an index do, so the first column given goes
  // to row 1.
  void Columns(const std::vector<ColumnNumbers>& cols) {
    for (std::size_t i = 0; i < cols.size(); ++i) store.Rows()[i + 1] = cols[i];
    stored = static_cast<Long>(cols.size());
  }
  bool Run(const CrosswordIndex& index) {
    return RunCrosswordScrutiny(index, store, stored, marks, stop, progress);
  }
  // Copies the atomic counters into a plain array that can be compared in one go.
  std::array<Long, 6> Totals() const {
    std::array<Long, 6> t{};
    for (int m = 0; m < 6; ++m) t[static_cast<std::size_t>(m)] = progress.totals[static_cast<std::size_t>(m)].load();
    return t;
  }

  testing::TempHome home;
  ColumnMatrix store;
  Long stored = 0;
  Bounded<Long, 0, 55> marks{};
  std::atomic<bool> stop{false};
  CrosswordScrutinyProgress progress;
};

// Two vertical lines of 2 and 1 columns, no horizontal line, one main diagonal of 1.
const std::string kThreeLines = kMarker1 + " 1             3 \r\nSistema A\r\n" + " 4             4 \r\nSistema B\r\n" +
                                kMarker2 + kMarker3 + " 6             5 \r\nSistema C\r\n";

TEST_F(CrosswordScrutinyTest, ReadsRecordsAndTexts) {
  const CrosswordIndex index = Index(kThreeLines);
  ASSERT_EQ(index.records.size(), 6u);
  EXPECT_EQ(index.records[1].first, 1);
  EXPECT_EQ(index.records[1].boundary, 3);
  EXPECT_EQ(index.texts, (std::vector<std::string>{"Sistema A", "Sistema B", "Sistema C"}));
  // A boundary is the first column after its line: 3 closes columns 1 and 2, 4 closes column 3 and
  // 5 closes column 4. Four stored columns therefore need a last boundary of 5.
  EXPECT_TRUE(CrosswordIndexFits(index, 4));
  // An index of another development, a short or damaged one is refused.
  EXPECT_FALSE(CrosswordIndexFits(index, 5));
  // The last boundary, 2, would suit one stored column, but it falls behind the 3 before it.
  EXPECT_FALSE(CrosswordIndexFits(Index(kMarker1 + " 1             3 \r\nA\r\n 2             2 \r\nB\r\n"), 1));
  EXPECT_FALSE(CrosswordIndexFits(Index(kMarker1 + " 1   "), 0));
  EXPECT_FALSE(CrosswordIndexFits(ReadCrosswordIndex(home / "none"), 0));
}

TEST_F(CrosswordScrutinyTest, CountsHitsPerLineAndFamily) {
  Columns({{1, 2, 3, 4, 5}, {1, 2, 3, 40, 50}, {10, 20, 30, 40, 50}, {1, 6, 7, 8, 9}});
  marks[1] = marks[2] = marks[3] = 1;
  marks[50] = 2;  // fixed: no hit
  ASSERT_TRUE(Run(Index(kThreeLines)));
  // The four columns have 3, 3, 0 and 1 hits; the 50 marked 2 adds nothing to the second and
  // third. That makes one column with 0, one with 1 and two with 3.
  EXPECT_EQ(Totals(), (std::array<Long, 6>{1, 1, 0, 2, 0, 0}));
  ASSERT_EQ(progress.rows.size(), 3u);
  EXPECT_EQ(progress.rows[0].hits, (std::array<Long, 6>{0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(progress.rows[0].lineNumber, 1);
  EXPECT_EQ(progress.rows[0].family, 1);
  EXPECT_EQ(progress.rows[1].hits, (std::array<Long, 6>{1, 0, 0, 0, 0, 0}));
  // Markers that follow each other each count: the diagonal is family 3.
  EXPECT_EQ(progress.rows[2].family, 3);
  EXPECT_EQ(progress.rows[2].lineNumber, 6);
  EXPECT_EQ(progress.rows[2].textIndex, 3);
}

TEST_F(CrosswordScrutinyTest, NothingDrawnCountsEveryColumnWithoutHits) {
  Columns({{1, 2, 3, 4, 5}, {1, 2, 3, 40, 50}, {10, 20, 30, 40, 50}, {1, 6, 7, 8, 9}});
  ASSERT_TRUE(Run(Index(kThreeLines)));
  EXPECT_EQ(Totals(), (std::array<Long, 6>{4, 0, 0, 0, 0, 0}));
  for (const auto& row : progress.rows) EXPECT_EQ(row.hits[1] + row.hits[2] + row.hits[3], 0);
}

TEST_F(CrosswordScrutinyTest, AStopLeavesTheLineInProgressWithoutARow) {
  Columns({{1, 2, 3, 4, 5}, {1, 2, 3, 40, 50}, {10, 20, 30, 40, 50}, {1, 6, 7, 8, 9}});
  stop = true;
  EXPECT_FALSE(Run(Index(kThreeLines)));
  EXPECT_TRUE(progress.rows.empty());
  EXPECT_EQ(Totals(), (std::array<Long, 6>{}));
}

TEST(CrosswordMarks, MarkingTheDrawnColumn) {
  Bounded<Long, 0, 55> marks{};
  for (int n = 1; n <= 5; ++n) ApplyCrosswordMark(marks, n, 0);
  ApplyCrosswordMark(marks, 6, 0);  // a sixth is refused
  EXPECT_EQ(marks[6], 0);
  ApplyCrosswordMark(marks, 6, 1);
  EXPECT_EQ(marks[6], 0);
  ApplyCrosswordMark(marks, 3, 0);  // toggled off
  EXPECT_EQ(marks[3], 0);
  marks[7] = 2;
  ApplyCrosswordMark(marks, 7, 0);  // a fixed mark is removed, not turned into a drawn one
  EXPECT_EQ(marks[7], 0);
  marks[7] = 2;
  // With 3 taken off only four numbers are drawn, so 7 fits as the fifth and its 2 may become 1.
  ApplyCrosswordMark(marks, 7, 1);
  EXPECT_EQ(marks[7], 1);
  ApplyCrosswordMark(marks, 7, 2);
  EXPECT_EQ(marks[7], 0);
}

TEST(CrosswordMarks, CellsOfAHighlightedLine) {
  using Cells = std::vector<std::array<int, 2>>;
  EXPECT_EQ(CrosswordLineCells(5, 2, 6, 6), (Cells{{2, 0}, {3, 1}, {4, 2}, {5, 3}}));
  EXPECT_EQ(CrosswordLineCells(1, 2, 3, 5), (Cells{{0, 1}, {1, 1}, {2, 1}}));
  EXPECT_EQ(CrosswordLineCells(2, 3, 5, 2), (Cells{{2, 0}, {2, 1}}));
  // Families 4 and 7 give the same diagonal here in opposite order: 4 climbs from (2, 0), 7
  // descends from (0, 2).
  EXPECT_EQ(CrosswordLineCells(4, 6, 3, 3), (Cells{{2, 0}, {1, 1}, {0, 2}}));
  EXPECT_EQ(CrosswordLineCells(6, 1, 3, 3), (Cells{{0, 1}, {1, 2}}));
  EXPECT_EQ(CrosswordLineCells(7, 4, 3, 3), (Cells{{0, 2}, {1, 1}, {2, 0}}));
  EXPECT_EQ(CrosswordLineCells(8, 0, 3, 3), (Cells{{1, 2}, {2, 1}}));
  EXPECT_TRUE(CrosswordLineCells(0, 1, 3, 3).empty());
}

}  // namespace
}  // namespace kvt
