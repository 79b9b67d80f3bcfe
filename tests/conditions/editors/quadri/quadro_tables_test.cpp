/*
 * Takes quadri from the editor's grid rows into the filter tables and on to the engine that judges
 * columns, and checks each stage. Rows are put into one shared grid, q_, and committed to a
 * numbered quadro in s_.filters; the limits and OR targets are set there directly. Verdicts come
 * from a copy of that state, prepared as for a run, so judging a column leaves the stored tables
 * alone. Other tests cover the matrix files, the limits, copying and putting back the tables, and
 * edits over a range of rows. The messages raised by failed checks are read from hooks_.shown.
 */
#include "conditions/editors/quadri/quadro_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../filtercolumns/filter_fixture.h"
#include "conditions/editors/filtercolumns/filter_column_range.h"
#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/engine/quadri_test.h"
#include "system/quadri_block.h"

namespace kvt::testing_filters {
namespace {

class QuadroTest : public FilterTest {
 protected:
  FilterColumnList q_{kQuadroFilterGrid};
  FilterCommitView view_;
  // Keeps the row that a failed commit asks to show; row stays 0 if none was asked for.
  struct Shown : FilterCommitView {
    int row = 0;
    void ShowRow(int r) override { row = r; }
  };

  // The array has 56 places so that a number is its own index; place 0 stays unused. The texts
  // come from FilterNumbersText, so the rows hold the same format that a commit reads.
  void Row(int r, std::initializer_list<int> numbers, std::string points) {
    std::array<Byte, 56> n{};
    for (int x : numbers) n[static_cast<std::size_t>(x)] = 1;
    q_.Row(r).numbers = FilterNumbersText(n);
    q_.Row(r).pointsAccepted = std::move(points);
  }
  // One character per hit count: Range(0, 5) is "012345". The ends must lie in 0 to 9, as each
  // count has to be a single digit.
  static std::string Range(int from, int to) {
    std::string p;
    for (int h = from; h <= to; ++h) p.push_back(static_cast<char>('0' + h));
    return p;
  }
  // Quadro q in play, committed from its rows as the editor's "OK" does.
  void Commit(int q, bool isAnd) {
    // The assertion returns from this helper alone and not from the test. After a failed commit
    // the quadro is therefore not switched on and q_ keeps its rows.
    ASSERT_TRUE(CommitQuadro(s_, q, q_, view_));
    s_.filters.QuadroActive[q] = 1;
    s_.filters.QuadroLogic[q] = isAnd ? 1 : 0;
    // The next quadro is filled into the same grid, and a row left from this one would be
    // committed with it.
    q_.Clear();
  }
  // A run's verdict on a column: the run works on its own copy.
  Long Verdict(const ColumnNumbers& column) {
    // The preparation for a run writes into the tables, giving limits of 0 their "no limit"
    // meaning. Done on a copy, it leaves the zeros in s_ as they are, which the tests check
    // afterwards.
    auto run = std::make_unique<FiltersState>(s_.filters);
    ApplyQuadriNoLimit(*run);
    Long orCount = 0;
    ActiveQuadriList list;
    // Fills list and orCount, both of which the tester needs, so it has to come before the tester
    // is made.
    CountActiveQuadri(*run, orCount, list);
    return QuadriTester(*run, list, orCount).Test(column);
  }
};

TEST_F(QuadroTest, CommittedQuadriJudgeColumnsAndKeepTheirMaximaAtZero) {
  // A: AND, {1..10} accepting 2 and 3 hits, at least one filter column.
  Row(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "23");
  s_.filters.QuadroAcceptedMin[1] = 1;
  Commit(1, true);
  // B: AND, {1..5} and {6..10} accepting 0..5, at least 3 hits in all.
  Row(1, {1, 2, 3, 4, 5}, Range(0, 5));
  Row(2, {6, 7, 8, 9, 10}, Range(0, 5));
  // The accepted points 0 to 5 let any column through, so the total of 3 hits is what decides
  // here: {1, 2, 11, 12, 13} has 2 + 0 and fails.
  s_.filters.QuadroHitsMin[2] = 3;
  Commit(2, true);
  struct Case {
    ColumnNumbers column;
    bool passes;
  };
  const Case cases[] = {{{1, 2, 11, 12, 13}, false},  // A yes, B 2 hits
                        {{1, 2, 6, 20, 30}, true},    // A 3 hits, B 3 hits
                        {{1, 2, 3, 4, 11}, false},    // A 4 hits
                        {{1, 20, 30, 40, 50}, false}};
  for (const Case& c : cases) EXPECT_EQ(Verdict(c.column) != kQuadriRejected, c.passes) << int(c.column[0]);
  // Each quadro alone, as the examples give them.
  s_.filters.QuadroActive[2] = 0;
  EXPECT_NE(Verdict({1, 2, 11, 12, 13}), kQuadriRejected);
  EXPECT_EQ(Verdict({1, 2, 3, 4, 11}), kQuadriRejected);
  s_.filters.QuadroActive[1] = 0;
  s_.filters.QuadroActive[2] = 1;
  EXPECT_NE(Verdict({1, 2, 6, 20, 30}), kQuadriRejected);
  EXPECT_EQ(Verdict({1, 20, 30, 40, 50}), kQuadriRejected);
  for (int q = 1; q <= 2; ++q) {
    EXPECT_EQ(s_.filters.QuadroAcceptedMax[q], 0);
    EXPECT_EQ(s_.filters.QuadroHitsMax[q], 0);
  }
}

// Both quadri need at least one hit in their five numbers, and the target allows exactly one
// satisfied quadro. A column with 1 or with 6 passes; one with both satisfies two quadri, one with
// neither satisfies none, and both are rejected.
TEST_F(QuadroTest, OrQuadriPassAColumnSatisfyingTheAllowedCountOnly) {
  for (int q = 3; q <= 4; ++q) {
    Row(1, q == 3 ? std::initializer_list<int>{1, 2, 3, 4, 5} : std::initializer_list<int>{6, 7, 8, 9, 10},
        Range(1, 5));
    s_.filters.QuadroAcceptedMin[q] = 1;
    Commit(q, false);
  }
  s_.filters.QuadriOrToGuess[1] = 1;
  EXPECT_EQ(Verdict({1, 20, 30, 40, 50}), 1);
  EXPECT_EQ(Verdict({6, 20, 30, 40, 50}), 1);
  EXPECT_EQ(Verdict({1, 6, 20, 30, 40}), kQuadriRejected);
  EXPECT_EQ(Verdict({20, 30, 40, 50, 51}), kQuadriRejected);
  EXPECT_EQ(s_.filters.QuadroAcceptedMax[3], 0);
}

// A commit replaces the quadro as a whole. The matrix takes the size of the filled rows, 3 by 55,
// and the points of a former fourth column are cleared, not left behind. The points text "025"
// becomes flags at 0, 2 and 5.
TEST_F(QuadroTest, CommitRebuildsTheQuadroFromTheFilledRows) {
  s_.filters.QuadroPoints(5, 4, 2) = 1;  // a former fourth filter column
  Row(1, {3, 7, 12, 45}, "025");
  Row(2, {1}, "1");
  Row(3, {55}, "5");
  ASSERT_TRUE(CommitQuadro(s_, 5, q_, view_));
  const FiltersState& f = s_.filters;
  EXPECT_EQ(f.QuadroColumnCount[5], 3);
  EXPECT_EQ(f.QuadroColumns[5].RowHi(), 3);
  EXPECT_EQ(f.QuadroColumns[5].ColHi(), 55);
  for (int x = 1; x <= 55; ++x) EXPECT_EQ(f.QuadroColumns[5](1, x), x == 3 || x == 7 || x == 12 || x == 45) << x;
  for (int h = 0; h <= 5; ++h) EXPECT_EQ(f.QuadroPoints(5, 1, h), h == 0 || h == 2 || h == 5) << h;
  EXPECT_EQ(f.QuadroPoints(5, 4, 2), 0);
  // Back into empty rows: the same texts.
  FilterColumnList back{kQuadroFilterGrid};
  EXPECT_EQ(LoadQuadroIntoGrid(f, 5, back), 3);
  // CommitQuadro was called directly, so q_ still holds its rows to compare with. Row 4 is empty
  // on both sides.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(back.Row(r), q_.Row(r)) << r;

  q_.Clear();
  // An empty grid is a valid commit: the count becomes 0, while the matrix keeps one row.
  ASSERT_TRUE(CommitQuadro(s_, 5, q_, view_));
  EXPECT_EQ(f.QuadroColumnCount[5], 0);
  EXPECT_EQ(f.QuadroColumns[5].RowHi(), 1);
  EXPECT_EQ(f.QuadroPoints(5, 1, 0), 0);
}

TEST_F(QuadroTest, FailedChecksTellTheRowAndChangeNoTable) {
  struct Case {
    int emptyNumbersRow, emptyPointsRow;
    std::string caption, line1, line4;
  };
  const Case cases[] = {
      {2, 0, "Colonna filtro mancante:", "Nella colonna N° 2", "tra una colonna filtro e l'altra:"},
      {0, 3, "Punti colonna o consecutivi mancanti:", "Nella colonna N° 3",
       "conseguire nella colonna filtro N° 3"},
  };
  for (const Case& c : cases) {
    q_.Clear();
    for (int r = 1; r <= 3; ++r) Row(r, {r, r + 10}, "2");
    if (c.emptyNumbersRow) q_.Row(c.emptyNumbersRow) = {};
    // A blank is not a hit count, so this row counts as having no points.
    if (c.emptyPointsRow) q_.Row(c.emptyPointsRow).pointsAccepted = " ";
    // A value that no commit of three rows would give; finding 7 afterwards shows that the check
    // came before any change.
    s_.filters.QuadroColumnCount[1] = 7;
    hooks_.shown.clear();
    Shown view;
    EXPECT_FALSE(CommitQuadro(s_, 1, q_, view));
    EXPECT_EQ(s_.filters.QuadroColumnCount[1], 7);
    // One of the two is 0 in each case, so the sum is the row at fault: 2 + 0 or 0 + 3.
    EXPECT_EQ(view.row, c.emptyNumbersRow + c.emptyPointsRow);
    ASSERT_EQ(hooks_.shown.size(), 1u);
    EXPECT_EQ(hooks_.shown[0].caption, c.caption);
    EXPECT_EQ(hooks_.shown[0].lines[0], c.line1);
    EXPECT_EQ(hooks_.shown[0].lines[3], c.line4);
  }
}

TEST_F(QuadroTest, StoreWithoutChecksTakesTheRowsUpToTheLastUsed) {
  Row(1, {1, 2}, "1");
  Row(3, {4}, "");
  // The same rows would fail a commit: row 2 is empty and row 3 has no points. Here they are
  // stored as they stand, and the count is the last used row, 3, not the two filled ones.
  StoreGridInQuadro(s_.filters, 2, q_, 3);
  EXPECT_EQ(s_.filters.QuadroColumnCount[2], 3);
  EXPECT_EQ(s_.filters.QuadroColumns[2](2, 1), 0);
  EXPECT_EQ(s_.filters.QuadroColumns[2](3, 4), 1);
  EXPECT_EQ(s_.filters.QuadroPoints(2, 3, 1), 0);
}

TEST_F(QuadroTest, LimitsFollowTheFilterColumns) {
  for (int r = 1; r <= 4; ++r) Row(r, {r}, "1");
  EXPECT_EQ(QuadroLimitColumns(q_), 4);
  FiltersState& f = s_.filters;
  f.QuadroAcceptedMax[1] = 6;
  f.QuadroHitsMin[1] = 25;
  f.QuadroHitsMax[1] = 0;
  // Four filter columns can give at most 4 accepted columns and 4 x 5 = 20 hits, so 6 drops to 4
  // and 25 to 20.
  LowerQuadroLimits(f, 1, QuadroLimitColumns(q_));
  EXPECT_EQ(f.QuadroAcceptedMax[1], 4);
  EXPECT_EQ(f.QuadroHitsMin[1], 20);
  EXPECT_EQ(f.QuadroHitsMax[1], 0);  // no limit stays
  Row(5, {5}, "1");
  // The limits are lowered, never raised: a fifth column does not bring the maximum back up from
  // 4.
  LowerQuadroLimits(f, 1, QuadroLimitColumns(q_));
  EXPECT_EQ(f.QuadroAcceptedMax[1], 4);

  // A Min above the Max raises it; a Max below the Min lowers it.
  f.QuadroAcceptedMin[2] = f.QuadroAcceptedMax[2] = 0;
  // The arguments after the quadro are the pair (0 accepted columns, 1 hits), the end (0 Min, 1
  // Max) and the value. Here a Min of 3 also lifts a Max that stood at 0.
  ChooseQuadroLimit(f, 2, 0, 0, 3);
  EXPECT_EQ(f.QuadroAcceptedMax[2], 3);
  f.QuadroHitsMin[2] = 2;
  f.QuadroHitsMax[2] = 3;
  ChooseQuadroLimit(f, 2, 1, 1, 1);
  EXPECT_EQ(f.QuadroHitsMin[2], 1);
  EXPECT_EQ(f.QuadroHitsMax[2], 1);
}

// Quadro 3 is active but has no filter columns, so it is switched off and two remain. Targets 3
// and 9 ask for more than two and are cleared, which leaves no target set. Target 2 can be reached
// and stays.
TEST_F(QuadroTest, SettlingOrTargetsCountsActiveOrQuadri) {
  FiltersState& f = s_.filters;
  for (int q : {1, 2, 3}) {
    f.QuadroActive[q] = 1;
    f.QuadroColumnCount[q] = q == 3 ? 0 : 1;
  }
  f.QuadriOrToGuess[3] = 1;
  f.QuadriOrToGuess[9] = 1;
  OrTargetCheck c = SettleOrTargets(f);
  EXPECT_EQ(c.activeOr, 2);
  EXPECT_FALSE(c.targetSet);
  EXPECT_EQ(f.QuadroActive[3], 0);
  EXPECT_EQ(f.QuadriOrToGuess[3], 0);
  EXPECT_EQ(f.QuadriOrToGuess[9], 0);
  f.QuadriOrToGuess[2] = 1;
  EXPECT_TRUE(SettleOrTargets(f).targetSet);
}

TEST_F(QuadroTest, TablesCopyPutsEveryQuadriTableBack) {
  Row(1, {1, 2}, "1");
  Commit(1, true);
  std::string before;
  // The bytes of the quadri file stand for the tables: comparing them before and after covers all
  // that the writer saves, without naming the tables one by one.
  ASSERT_TRUE(WriteFilterQuadri(before, s_.filters));
  const QuadriTablesCopy copy = CopyQuadriTables(s_.filters);
  // Changes quadro 1 in rows, points and logic, and adds quadro 7, which was not there at copy
  // time. Putting back must undo both the overwriting and the addition.
  Row(1, {9}, "5");
  Row(2, {8}, "4");
  Commit(1, false);
  Row(1, {3}, "3");
  Commit(7, false);
  s_.filters.QuadroHitsMin[7] = 4;
  s_.filters.QuadriOrToGuess[2] = 1;
  PutBackQuadriTables(s_.filters, copy);
  std::string after;
  ASSERT_TRUE(WriteFilterQuadri(after, s_.filters));
  EXPECT_EQ(after, before);
}

TEST_F(QuadroTest, QuadroMatrixRoundTripAndLimits) {
  Row(1, {5, 12, 33}, " 345");
  Row(2, {1, 55}, "0");
  ASSERT_TRUE(SaveFilterMatrix(s_, q_, "prova"));
  // All number lines come first, then as many points lines. The leading blank of a numbers text is
  // left out of the file and is back after loading; that of " 345" is written but dropped when
  // read.
  EXPECT_EQ(ReadFile("andor/prova.car"), "5    12  33  \r\n1    55  \r\n 345\r\n0\r\n");
  FilterColumnList back{kQuadroFilterGrid};
  FilterColumnEdit edit;
  s_.shell.ChosenFileName = "prova.car";
  EXPECT_EQ(LoadFilterMatrix(s_, back, edit), MatrixLoad::Loaded);
  EXPECT_EQ(back.Row(1).numbers, q_.Row(1).numbers);
  EXPECT_EQ(back.Row(1).pointsAccepted, "345");  // the leading blank goes
  EXPECT_EQ(back.Row(2), q_.Row(2));
  EXPECT_EQ(edit.CurrentRow, 2);
  EXPECT_EQ(edit.LastUsedRow, 2);

  // 10 more into 995: refused whole.
  std::string ten;
  // Ten number lines and ten points lines make 10 columns: 995 + 10 = 1005, more than the 1000
  // rows of the grid.
  for (int k = 0; k < 10; ++k) ten += "7    \r\n";
  for (int k = 0; k < 10; ++k) ten += "1\r\n";
  WriteFile("andor/dieci.car", ten);
  FilterColumnList full{kQuadroFilterGrid};
  for (int r = 1; r <= 995; ++r) full.Row(r) = q_.Row(1);
  s_.shell.ChosenFileName = "dieci.car";
  hooks_.shown.clear();
  EXPECT_EQ(LoadFilterMatrix(s_, full, edit), MatrixLoad::TooMany);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].lines[1], "Troppe colonne  N°= 1005");
  // Row 996 is where the first loaded row would have gone; the five that had room are not taken
  // either.
  EXPECT_TRUE(full.Row(996).numbers.empty());

  // 2002 lines: ignored without a word.
  std::string many;
  // 2002 lines would be 1001 columns, one more than an empty grid can hold.
  for (int k = 0; k < 2002; ++k) many += "7    \r\n";
  WriteFile("andor/molte.car", many);
  s_.shell.ChosenFileName = "molte.car";
  hooks_.shown.clear();
  FilterColumnList empty{kQuadroFilterGrid};
  EXPECT_EQ(LoadFilterMatrix(s_, empty, edit), MatrixLoad::Nothing);
  EXPECT_TRUE(hooks_.shown.empty());

  // Three lines, or five: tampered, and nothing of it is loaded.
  for (const char* bytes : {"7    \r\n8    \r\n1\r\n", "7    \r\n8    \r\n1\r\n2\r\n3\r\n"}) {
    WriteFile("andor/tre.car", bytes);
    s_.shell.ChosenFileName = "tre.car";
    EXPECT_EQ(LoadFilterMatrix(s_, empty, edit), MatrixLoad::Tampered);
    EXPECT_EQ(hooks_.shown.back().caption, "Matrice manomessa:");
    EXPECT_TRUE(empty.Row(1).numbers.empty());
    EXPECT_TRUE(empty.Row(1).pointsAccepted.empty());
  }
}

TEST_F(QuadroTest, DeleteAndReplaceInARange) {
  for (int r = 1; r <= 10; ++r) Row(r, {r}, "1");
  const auto range = RowRangeOf(3, 4);
  ASSERT_TRUE(range);
  DeleteRowRange(q_, range->first, range->second);
  // Eight of the ten rows are left. The old row 5 is now row 3 and the old row 10 is row 8, with
  // no gap between them.
  EXPECT_EQ(q_.FirstEmptyRow(), 9);
  EXPECT_EQ(q_.Row(3).numbers, " 5    ");
  EXPECT_EQ(q_.Row(8).numbers, " 10  ");
  // The whole grid goes: every row empty.
  DeleteRowRange(q_, 1, 1000);
  EXPECT_EQ(q_.FilledRowCount(), 0);

  struct RangeCase {
    int from, to, first, last;
  };
  // A start of 0 counts as row 1, and an end before the start gives the start row alone. With both
  // at 0 there is no range.
  for (const RangeCase& c : {RangeCase{0, 5, 1, 5}, RangeCase{7, 3, 7, 7}, RangeCase{2, 2, 2, 2}}) {
    const auto r = RowRangeOf(c.from, c.to);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, c.first);
    EXPECT_EQ(r->second, c.last);
  }
  EXPECT_FALSE(RowRangeOf(0, 0));

  Row(1, {5, 7, 33}, "1");
  Row(2, {7, 12}, "1");
  Row(3, {12}, "1");
  Row(4, {1, 12, 40}, "1");
  Row(5, {2}, "1");
  // Row 1 is the one that changes. Row 2 holds 7 too but already has 12, so it is left as it is
  // instead of getting 12 twice. The result is not the number of changed rows: 3 agrees with rows
  // 2, 3 and 4, which held 12 beforehand.
  EXPECT_EQ(ReplaceNumberInRange(q_, 1, 5, ReplaceBoxNumber("7"), ReplaceBoxNumber("12")), 3);
  EXPECT_EQ(q_.Row(1).numbers, " 5    12  33  ");
  EXPECT_EQ(q_.Row(2).numbers, " 7    12  ");
  EXPECT_EQ(q_.Row(5).numbers, " 2    ");
  // "05" is 5; 0 removes the searched number.
  EXPECT_EQ(ReplaceBoxNumber("05"), 5);
  // An empty box gives -1 and not 0, because 0 is a real choice that removes the number.
  EXPECT_EQ(ReplaceBoxNumber(""), -1);
  // Returns 0 although the row does change: 5 goes and 12 and 33 stay.
  EXPECT_EQ(ReplaceNumberInRange(q_, 1, 1, ReplaceBoxNumber("05"), ReplaceBoxNumber("0")), 0);
  EXPECT_EQ(q_.Row(1).numbers, " 12  33  ");
}

}  // namespace
}  // namespace kvt::testing_filters
