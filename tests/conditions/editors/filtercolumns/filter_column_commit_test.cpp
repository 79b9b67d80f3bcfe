/*
 * Checks how rows of filter column text are written, read back and moved into the program's filter
 * tables, and what stops that move. StoreFilterColumns and CommitFilterColumns both read the grid
 * list; when they refuse, the tables must stay as they were, which the tests prove with copies
 * taken before and after. Beyond the transfer, the commit counts one empty filter column after the
 * filled rows while there is room, asks about recovery values without a level and rewrites the
 * level text in the grid.
 */
#include "conditions/editors/filtercolumns/filter_column_commit.h"

#include <gtest/gtest.h>

#include "filter_fixture.h"

using namespace kvt;
using kvt::testing_filters::FilterTest;

namespace {

// Stands in for the editor window and keeps what it was told to show. A focusKind of -1 means that
// no level combo was asked for; 0 stands for points and 1 for consecutive counts.
struct RecordingView : FilterCommitView {
  std::vector<int> shownRows;
  int focusKind = -1, focusValue = -1;
  void ShowRow(int row) override { shownRows.push_back(row); }
  void FocusLevelCombo(int kind, int v) override {
    focusKind = kind;
    focusValue = v;
  }
};

struct CommitTest : FilterTest {
  RecordingView view;
  // Two filter columns in the tables, to see that a failed store keeps them.
  void TablesWithTwo() {
    auto& f = s_.filters;
    f.FilterColumnCount = 2;
    // The bounds are inclusive and filter columns are numbered from 1, so an upper bound of 2
    // makes room for two of them.
    f.FilterColumnNumbers.Redim(0, 2, 0, 55);
    f.FilterColumnPoints.Redim(0, 2, 0, 5);
    f.FilterColumnConsecutives.Redim(0, 2, 0, 5);
    f.FilterColumnNumbers(1, 9) = f.FilterColumnNumbers(2, 8) = 1;
    f.FilterColumnPoints(1, 1) = f.FilterColumnPoints(2, 0) = 1;
  }
};

}  // namespace

TEST(FilterRows, NumbersCellLayoutHeightsAndLevelCodes) {
  std::array<Byte, 56> n{};
  for (int x : {45, 3, 12, 7}) n[static_cast<std::size_t>(x)] = 1;
  // The numbers come out in ascending order. After one leading space, a one-digit number is
  // followed by four spaces and a two-digit number by two; reading the text back must give the
  // same flags.
  EXPECT_EQ(FilterNumbersText(n), " 3    7    12  45  ");
  EXPECT_EQ(ReadFilterNumbers(" 3    7    12  45  "), n);
  EXPECT_EQ(FilterNumbersText({}), "");
  // The scan stops at the first two characters that form no number; 0 and
  // numbers past 55 are skipped.
  const auto partial = ReadFilterNumbers(" 3    x    12  ");
  EXPECT_EQ(partial[3], 1);
  EXPECT_EQ(partial[12], 0);
  EXPECT_EQ(CountFilterNumbers(" 56  3    "), 1);

  // The height steps up with each further 16 numbers: 16 still fit the first height, 17 need the
  // second, and the full 55 need the fourth.
  for (auto [count, twips] : std::vector<std::pair<int, int>>{{0, 230}, {16, 230}, {17, 420}, {32, 420},
                                                              {33, 630}, {48, 630}, {49, 840}, {55, 840}})
    EXPECT_EQ(FilterRowHeightTwips(count), twips) << count;

  LevelLabelTable labels;
  TablesState t;
  LettereLivello(t);
  labels = t.LevelLabels;
  // A dash pair or an empty code is level 0, and a code missing from the labels, such as J, is -1.
  // Single letters end with V at 20 and double ones go on with AA at 21.
  EXPECT_EQ(LevelOfCode("--", labels), 0);
  EXPECT_EQ(LevelOfCode("", labels), 0);
  EXPECT_EQ(LevelOfCode("A ", labels), 1);
  EXPECT_EQ(LevelOfCode("V", labels), 20);
  EXPECT_EQ(LevelOfCode("AA", labels), 21);
  EXPECT_EQ(LevelOfCode("J", labels), -1);
  // A level cell holds six codes of two characters, one for each value 0 to 5. Value 1 is read at
  // characters 2 and 3, here AA.
  EXPECT_EQ(LevelInCell("--AA--------", 1, labels), 21);
  EXPECT_EQ(LevelCellText({0, 21, 0, 1, 0, 20}, labels), "--AA--A --V ");
}

TEST_F(CommitTest, WritingPastTheLastUsedRowLandsInTheFirstFreeRow) {
  FilterColumnEdit e;
  Fill(12, {4});
  e.LastUsedRow = 12;
  // Writing to row 500 would leave empty rows before a filled one, a gap that the store and the
  // commit refuse.
  e.CurrentRow = 500;
  e.CurrentNumbers[9] = 1;
  EXPECT_EQ(WriteFilterColumnRow(rows_, e, s_.tables.LevelLabels), 13);
  EXPECT_EQ(rows_.Row(13).numbers, " 9    ");
  EXPECT_TRUE(rows_.Row(500).numbers.empty());
  EXPECT_EQ(e.LastUsedRow, 13);

  // With the last used row empty, it is that row.
  rows_.Row(12) = {};
  rows_.Row(13) = {};
  e.LastUsedRow = 12;
  e.CurrentRow = 500;
  EXPECT_EQ(WriteFilterColumnRow(rows_, e, s_.tables.LevelLabels), 12);

  // Level cells follow only values in recovery; a cell whose recovery cell
  // is empty keeps its text.
  e.CurrentPointStates = {1, 0, 0, 0, 2, 0};
  e.CurrentLevels[0][4] = 2;
  rows_.Row(12).consecutivesLevels = "A A A A A A ";
  WriteFilterColumnRow(rows_, e, s_.tables.LevelLabels);
  EXPECT_EQ(rows_.Row(12).pointsAccepted, "0");
  EXPECT_EQ(rows_.Row(12).pointsRecovery, "4");
  EXPECT_EQ(rows_.Row(12).pointsLevels, "--------B --");
  EXPECT_EQ(rows_.Row(12).consecutivesLevels, "A A A A A A ");

  FilterColumnEdit back;
  ReadFilterColumnRow(rows_, 12, back, s_.tables.LevelLabels);
  EXPECT_EQ(back.CurrentNumbers, e.CurrentNumbers);
  EXPECT_EQ(back.CurrentPointStates, e.CurrentPointStates);
  EXPECT_EQ(back.CurrentLevels[0][4], 2);
  // This level was not set in e; it is read from the consecutives text that the write left alone.
  EXPECT_EQ(back.CurrentLevels[1][0], 1);
}

TEST_F(CommitTest, QuadroShapeWritesOnlyAcceptedPointsUpToItsBound) {
  FilterColumnList quadro(kQuadroFilterGrid);
  FilterColumnEdit e;
  e.CurrentRow = 0;
  e.CurrentNumbers[1] = 1;
  // Values 1 and 5 are accepted and give "15". Value 2 is in recovery, which this shape does not
  // write.
  e.CurrentPointStates = {0, 1, 2, 0, 0, 1};
  EXPECT_EQ(WriteFilterColumnRow(quadro, e, s_.tables.LevelLabels), 1);
  EXPECT_EQ(quadro.Row(1).pointsAccepted, "15");
  EXPECT_TRUE(quadro.Row(1).pointsRecovery.empty());
  e.CurrentRow = 900;  // past the last used row: the next one
  EXPECT_EQ(WriteFilterColumnRow(quadro, e, s_.tables.LevelLabels), 2);
  EXPECT_EQ(quadro.RowCount(), 1000);
}

TEST_F(CommitTest, DeletingRowsMovesTheRestUpAndCountsTheFilledOnes) {
  Fill(1, {1});
  Fill(2, {2});
  Fill(4, {4});
  Fill(5, {5});
  // Both ends are included, and the result counts the filled rows among those removed: rows 2 and
  // 4. Row 5 moves up by three to row 2, and the list keeps its 20000 rows with empty ones at the
  // end.
  EXPECT_EQ(rows_.DeleteRows(2, 4), 2);  // row 3 was empty
  EXPECT_EQ(rows_.Row(2).numbers, " 5    ");
  EXPECT_TRUE(rows_.Row(3).numbers.empty());
  EXPECT_EQ(rows_.RowCount(), 20000);
  EXPECT_TRUE(rows_.Row(20000).numbers.empty());
}

TEST_F(CommitTest, EmptyGridStoresNoneAndCommitsOneEmptyFilterColumn) {
  // The store counts the filled rows alone and gives 0, while the commit adds its empty column and
  // gives 1. An empty grid is no gap, so no message appears.
  ASSERT_TRUE(StoreFilterColumns(s_, rows_, view));
  EXPECT_EQ(s_.filters.FilterColumnCount, 0);
  EXPECT_EQ(s_.filters.FilterColumnNumbers.RowHi(), 0);
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  EXPECT_EQ(s_.filters.FilterColumnCount, 1);
  EXPECT_EQ(s_.filters.FilterColumnNumbers.RowHi(), 1);
  EXPECT_TRUE(hooks_.shown.empty());
}

TEST_F(CommitTest, AGapStopsBothRoutinesAtItsRowWithTheTablesUnchanged) {
  TablesWithTwo();
  // Row 4 is a gap because row 5 after it is filled; empty rows behind the last filled one are
  // accepted.
  for (int r : {1, 2, 3, 5}) Fill(r, {r}, "1");
  const FilterTablesCopy before = CopyFilterTables(s_);
  for (int routine = 0; routine < 2; ++routine) {
    // Both recorders start afresh for each routine, so the single message and single row expected
    // below belong to that routine.
    hooks_.shown.clear();
    view.shownRows.clear();
    const bool ok = routine == 0 ? StoreFilterColumns(s_, rows_, view) : CommitFilterColumns(s_, rows_, view);
    EXPECT_FALSE(ok);
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].style, 113);
    EXPECT_EQ(hooks_.shown[0].caption, "Colonna filtro mancante:");
    EXPECT_EQ(hooks_.shown[0].lines[0], "Nella colonna N° 4");
    EXPECT_EQ(hooks_.shown[0].lines[1], "Non e inserito nessuna colonna filtro.");
    EXPECT_EQ(view.shownRows, std::vector<int>{4});
    EXPECT_TRUE(SameFilterTables(CopyFilterTables(s_), before));
  }
}

TEST_F(CommitTest, CommitKeepsTheLevelOfRecoveryValuesOnly) {
  // Value 1 accepted, value 4 in recovery at "B ", a stale "C " on value 2.
  Fill(1, {3, 7, 12, 45}, " 1", "4", "----C --B --");
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  const auto& f = s_.filters;
  EXPECT_EQ(f.FilterColumnCount, 2);
  EXPECT_EQ(f.FilterColumnPoints(1, 1), 1);
  EXPECT_EQ(f.FilterColumnPoints(1, 4), 2);
  // Indexed by kind, filter column and value; the code B is level 2.
  EXPECT_EQ(f.FilterColumnLevels(0, 1, 4), 2);
  EXPECT_EQ(f.FilterColumnLevels(0, 1, 2), 0);
  // The commit rewrites the text as well, so the stale C at value 2 is gone from the grid too.
  EXPECT_EQ(rows_.Row(1).pointsLevels, "--------B --");
  for (int n : {3, 7, 12, 45}) EXPECT_EQ(f.FilterColumnNumbers(1, n), 1);
  EXPECT_EQ(f.FilterColumnNumbers(1, 4), 0);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(f.FilterColumnNumbers(2, n), 0);
}

TEST_F(CommitTest, StoreZeroesStaleLevelsAndTakesConsecutivesAlone) {
  Fill(1, {1, 2}, "", "3", "A A A A A A ");
  Fill(2, {5}, "", "", "B B B B B B ", "1", "", "");  // consecutive counts only
  ASSERT_TRUE(StoreFilterColumns(s_, rows_, view));
  const auto& f = s_.filters;
  EXPECT_EQ(f.FilterColumnCount, 2);
  // The text has level A at all six values, but value 3 alone is in recovery, so the other five
  // get 0 in the tables.
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(f.FilterColumnLevels(0, 1, v), v == 3 ? 1 : 0) << v;
  EXPECT_EQ(rows_.Row(1).pointsLevels, "A A A A A A ");  // the text stays: only the commit rewrites it
  EXPECT_TRUE(rows_.Row(2).pointsLevels.empty());       // no recovery value: no level text
  EXPECT_EQ(f.FilterColumnConsecutives(2, 1), 1);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(f.FilterColumnPoints(2, v), 0);
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  // Two filled rows and the empty column that the commit adds.
  EXPECT_EQ(f.FilterColumnCount, 3);
}

TEST_F(CommitTest, RecoveryWithoutLevelAsksAndYesKeepsTheTables) {
  TablesWithTwo();
  Fill(1, {1}, "", "2", "------------");
  const FilterTablesCopy before = CopyFilterTables(s_);
  // Answer 1 goes back to the editor: the commit fails and the view is pointed to points value 2.
  // Answer 2, used further down, accepts the recovery value and stores it with level 0.
  hooks_.answers = {1};
  EXPECT_FALSE(CommitFilterColumns(s_, rows_, view));
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].style, 102);
  EXPECT_EQ(hooks_.shown[0].caption, "Recupero Senza Livello:");
  EXPECT_EQ(view.focusKind, 0);
  EXPECT_EQ(view.focusValue, 2);
  EXPECT_TRUE(SameFilterTables(CopyFilterTables(s_), before));

  hooks_.answers = {2};
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  EXPECT_EQ(s_.filters.FilterColumnPoints(1, 2), 2);
  EXPECT_EQ(s_.filters.FilterColumnLevels(0, 1, 2), 0);

  // Consecutive counts ask only when no points value did.
  Fill(1, {1}, "", "", "", "", "4", "------------");
  hooks_.answers = {2};
  view.focusKind = -1;
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  // The combo is focused although answer 2 lets the commit go on. focusKind was put back to -1
  // beforehand, so the 1 comes from this commit.
  EXPECT_EQ(view.focusKind, 1);
  EXPECT_EQ(view.focusValue, 4);
}

TEST_F(CommitTest, AFilledRowWithoutValuesIsRefused) {
  Fill(1, {1}, "1");
  // Numbers without points or consecutive counts stop the commit at this row; row 1 shows that one
  // accepted value is enough.
  Fill(2, {2});
  EXPECT_FALSE(CommitFilterColumns(s_, rows_, view));
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Punti o consecutivi mancanti:");
  EXPECT_EQ(hooks_.shown[0].lines[0], "Nella colonna N° 2");
  EXPECT_EQ(hooks_.shown[0].lines[3], "conseguire nella colonna filtro N° 2");
  EXPECT_EQ(view.shownRows, std::vector<int>{2});
}

TEST_F(CommitTest, AllRowsFilledGiveTwentyThousand) {
  // Gives each row two different numbers from 1 to 55, the second being the first moved on by 7
  // and wrapped past 55.
  for (int r = 1; r <= 20000; ++r) Fill(r, {1 + r % 55, 1 + (r + 7) % 55}, "01");
  ASSERT_TRUE(StoreFilterColumns(s_, rows_, view));
  EXPECT_EQ(s_.filters.FilterColumnCount, 20000);
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  // With the list full there is no place for the added empty column, so the result is 20000 and
  // not 20001.
  EXPECT_EQ(s_.filters.FilterColumnCount, 20000);
  EXPECT_EQ(s_.filters.FilterColumnPoints(20000, 1), 1);
}

TEST_F(CommitTest, TablesFillTheGridAndComeBackTheSame) {
  Fill(1, {3, 7, 12, 45}, "25", "3", "------C ----", "01", "2", "----AA------");
  Fill(2, {55}, "0");
  ASSERT_TRUE(CommitFilterColumns(s_, rows_, view));
  const FilterTablesCopy committed = CopyFilterTables(s_);
  FilterColumnList again;
  LoadFilterColumnsIntoGrid(s_.filters, s_.tables.LevelLabels, again);
  EXPECT_EQ(again.Row(1).numbers, " 3    7    12  45  ");
  // The text need not return as it was entered: "25" comes back with a leading space. What must
  // survive the round trip is the content of the tables.
  EXPECT_EQ(again.Row(1).pointsAccepted, " 25");
  EXPECT_EQ(again.Row(1).pointsRecovery, " 3");
  EXPECT_EQ(again.Row(1).pointsLevels, "------C ----");
  EXPECT_EQ(again.Row(1).consecutivesLevels, "----AA------");
  // Row 3 is the empty column added by the first commit. It loads as an empty row, so the second
  // commit adds it anew and the count does not grow.
  EXPECT_TRUE(again.Row(3).numbers.empty());
  ASSERT_TRUE(CommitFilterColumns(s_, again, view));
  EXPECT_TRUE(SameFilterTables(CopyFilterTables(s_), committed));
}
