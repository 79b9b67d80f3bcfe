// The crossword's cell codes, line walk, line systems, columns table and
// column counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_editor.h"
#include "crossword/crossword_lines.h"
#include "crossword/line_systems.h"
#include "crossword_fixture.h"

namespace kvt {
namespace {

using testing::FillCrossword;
using testing::FillPatternedCrossword;

// Codes from 1 to 99 are plain numbers, 100 to 199 fixed ones and 200 upwards black cells; 0 is an
// empty cell. Blackening keeps the number but drops the fixed mark, so 155 gives 200 + 55 = 255,
// and a cell that is already black stays as it is.
TEST(CrosswordCells, CodesClassifyAndTurnBlack) {
  struct Case {
    int code;
    bool black, fixed, numbered;
    int number;
    int blackened;
  };
  const Case cases[] = {
      {0, false, false, false, 0, 200},    {7, false, false, true, 7, 207},
      {55, false, false, true, 55, 255},   {107, false, true, true, 7, 207},  // a fixed 7 loses its mark
      {155, false, true, true, 55, 255},   {200, true, false, false, 0, 200},  // black with no number behind
      {207, true, false, false, 0, 207},   {199, false, true, true, 99, 299},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(IsBlackCell(c.code), c.black);
    EXPECT_EQ(IsFixedCell(c.code), c.fixed);
    EXPECT_EQ(IsNumberedCell(c.code), c.numbered);
    // A black cell reports number 0 even when its code still carries one, as 207 does.
    EXPECT_EQ(CellNumber(c.code), c.black ? 0 : c.number);
    EXPECT_EQ(BlackenedCell(c.code), c.blackened);
  }
  // Each length from 5 takes four rows, one for each fixed count 0 to 3, so the row is (length -
  // 5) * 4 + fixed + 1. Length 7 with two fixed gives 2 * 4 + 2 + 1 = 11.
  EXPECT_EQ(AdvancedTableRow(5, 0), 1);
  EXPECT_EQ(AdvancedTableRow(25, 3), 84);
  EXPECT_EQ(AdvancedTableRow(7, 2), 11);
  // The two inverse functions must lead back to the same row for the whole table: 21 lengths times
  // 4 fixed counts make 84 rows.
  for (int r = 1; r <= 84; ++r) EXPECT_EQ(AdvancedTableRow(AdvancedRowLength(r), AdvancedRowFixed(r)), r);
}

TEST(CrosswordLines, FamiliesInOrderWithTheirLineNumbers) {
  // 10 x 10 with both diagonal options: columns, rows, the two main
  // diagonals both numbered 11, then the secondary sweeps without the
  // corner-to-corner lines.
  const auto lines = CrosswordLines(10, 10, true, true);
  // Only changes of marker are kept, so a family whose lines were split up by another one would
  // appear twice and fail the comparison.
  std::vector<int> markers;
  for (const auto& l : lines)
    if (markers.empty() || markers.back() != l.marker) markers.push_back(l.marker);
  EXPECT_EQ(markers, (std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}));
  auto numbersOf = [&](int marker) {
    std::vector<int> n;
    for (const auto& l : lines)
      if (l.marker == marker) n.push_back(l.lineNumber);
    return n;
  };
  EXPECT_EQ(numbersOf(1000).front(), 1);
  EXPECT_EQ(numbersOf(2000).back(), 10);
  EXPECT_EQ(numbersOf(3000), (std::vector<int>{11}));
  EXPECT_EQ(numbersOf(4000), (std::vector<int>{11}));
  EXPECT_EQ(numbersOf(5000), (std::vector<int>{5, 4, 3, 2, 1}));        // s = R-5 .. 1, 0 left out
  EXPECT_EQ(numbersOf(6000), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(numbersOf(7000), (std::vector<int>{6, 7, 8, 9, 10}));       // s = 4 .. 8, s + 2
  EXPECT_EQ(numbersOf(8000), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Every cell lies on exactly one line of each direction walked.
  std::set<std::pair<int, int>> rowCells;
  for (const auto& l : lines)
    if (l.marker == 2000)
      for (int i = 0; i < l.length; ++i) rowCells.insert({l.RowAt(i), l.ColAt(i)});
  // The set drops repeated cells, so a size of 100 means that the rows reach the whole 10 x 10
  // grid.
  EXPECT_EQ(rowCells.size(), 100u);
  // A rectangular grid never walks the main diagonals, and keeps the corner
  // lines as secondary ones.
  const auto rect = CrosswordLines(5, 6, true, true);
  EXPECT_TRUE(std::none_of(rect.begin(), rect.end(), [](const auto& l) { return l.family == 3; }));
  // Both diagonal options are on here, yet 5 x 6 is not square and the main diagonal is refused.
  // The 6 x 6 grid on the next line has one.
  EXPECT_FALSE(CrosswordFamilyWalked(3000, 5, 6, true, true));
  EXPECT_TRUE(CrosswordFamilyWalked(4000, 6, 6, true, false));
}

// The table is indexed by line length, guarantee code and fixed count. Known entries are compared
// first, then the loop checks the relations between neighbouring entries, which catches a wrong
// value that no single comparison names.
TEST(CrosswordLineSystemColumns, EveryEntryFollowsItsRuleAndTable) {
  LineSystemColumnTable t;
  FillLineSystemColumns(t);
  // Code 0 is the integral system, the choice of 5 from n: C(25, 5) = 53130, and likewise 42504
  // for 24 and 33649 for 23.
  EXPECT_EQ(t(25, 0, 0), 53130);
  EXPECT_EQ(t(24, 0, 0), 42504);
  EXPECT_EQ(t(23, 0, 0), 33649);
  EXPECT_EQ(t(10, 4, 0), 51);
  // Tables held with fewer rows than stated give the held count.
  EXPECT_EQ(t(15, 4, 0), 294);
  EXPECT_EQ(t(16, 4, 0), 404);
  EXPECT_EQ(t(10, 4, 1), 25);
  EXPECT_EQ(t(10, 1, 0), 14);
  EXPECT_EQ(t(10, 1, 1), 9);
  EXPECT_EQ(t(25, 1, 3), 11);
  EXPECT_EQ(t(25, 2, 2), 7);
  EXPECT_EQ(t(25, 3, 1), 6);
  EXPECT_EQ(t(25, 4, 3), 11);
  // Code 5 promises three hits for three numbers drawn. With two fixed, each of the 23 others has
  // to appear beside them, three to a column, and 23 / 3 rounded up gives 8.
  EXPECT_EQ(t(25, 5, 2), 8);
  EXPECT_EQ(t(25, 6, 1), 6);
  // Fixed numbers take places in every column, which leaves C(n - f, 5 - f) integral ones: C(3, 2)
  // = 3 here, C(24, 4) = 10626 and C(22, 2) = 231 on the next two lines.
  EXPECT_EQ(t(6, 0, 3), 3);
  EXPECT_EQ(t(25, 0, 1), 10626);
  EXPECT_EQ(t(25, 0, 3), 231);
  // One column is enough here. It leaves out two of the seven numbers, so five drawn ones meet it
  // in at least three. On the next line three of eight are left out and two hits remain.
  EXPECT_EQ(t(7, 2, 0), 1);
  EXPECT_EQ(t(8, 3, 0), 1);
  EXPECT_EQ(t(6, 1, 3), 1);
  const int sixOrthogonal[] = {5, 4, 3};
  for (int c = 4; c <= 6; ++c) EXPECT_EQ(t(6, c, 0), sixOrthogonal[c - 4]);
  int filled = 0;
  for (int n = 5; n <= 25; ++n)
    for (int c = 0; c <= 6; ++c)
      for (int f = 0; f <= 3; ++f) {
        SCOPED_TRACE(::testing::Message() << n << "," << c << "," << f);
        const int v = t(n, c, f);
        ASSERT_GE(v, 1);
        ++filled;
        // Five cells hold exactly one column, whatever the code or the fixed count.
        if (n == 5) {
          EXPECT_EQ(v, 1);
        }
        if (n > 5) {  // never fewer for a longer line
          EXPECT_GE(v, t(n - 1, c, f));
        }
        if (f > 0) {  // never more with more fixed numbers
          EXPECT_LE(v, t(n, c, f - 1));
        }
        // Codes 0 to 3 ask for fewer and fewer hits out of five drawn, so each needs no more
        // columns than the code before it.
        if (c == 1 || c == 2 || c == 3) {
          EXPECT_LE(v, t(n, c - 1, f));
        }
        // Codes 4 to 6 form a second chain of falling guarantees. It starts from the integral
        // system and is therefore compared with code 0, not with code 3.
        if (c == 4) {
          EXPECT_LE(v, t(n, 0, f));
        }
        if (c == 5 || c == 6) {
          EXPECT_LE(v, t(n, c - 1, f));
        }
        // The fixed numbers alone already reach the hits the code promises, three for codes 2 and
        // 5 and two for codes 3 and 6, so a single column does.
        if ((c == 2 && f == 3) || (c == 3 && f >= 2) || (c == 5 && f == 3) || (c == 6 && f >= 2)) {
          EXPECT_EQ(v, 1);
        }
      }
  // 21 lengths times 7 codes times 4 fixed counts: the loop left no entry out.
  EXPECT_EQ(filled, 588);
  // Entries outside the filled range, a length of 4 or a fourth fixed number, read as 0.
  EXPECT_EQ(t(4, 0, 0), 0);
  EXPECT_EQ(t(25, 0, 4), 0);
}

class CrosswordCount : public ::testing::Test {
 protected:
  // Must stay declared ahead of cw and editor: members are initialised in this order, and both are
  // bound to this state.
  ProgramState s;
  CrosswordState& cw = s.crossword;
  CrosswordEditor editor{s};
  // Copies the captions under their own indexes 1 to 5. Element 0 stays empty, which is why the
  // expected arrays begin with "".
  std::array<std::string, 6> Captions() {
    std::array<std::string, 6> c;
    for (int k = 1; k <= 5; ++k) c[static_cast<std::size_t>(k)] = cw.editorCounts.FamilyCaptions[k];
    return c;
  }
};

TEST_F(CrosswordCount, FiveByFiveWithAndWithoutDiagonals) {
  FillCrossword(cw, 5, 5);
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  EXPECT_EQ(Captions(), (std::array<std::string, 6>{"", "5 Sist. Orizzontali:", "5 Sist. Verticali:", "0  Diagonali",
                                                   "0 Diagonali sec.", "10 Sistemi"}));
  // Element 0 of the guarantees holds the number of systems, 5 rows + 5 columns, while the
  // elements after it hold guarantee codes.
  EXPECT_EQ(cw.CrosswordGuarantees[0], 10);
  EXPECT_EQ(cw.editorCounts.LineLengthCounts(5, 0), 10);
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordSecondaryDiagonals = 1;  // no other diagonal of a 5 x 5 reaches five cells
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  EXPECT_EQ(Captions()[3], "2  Diagonali");
  EXPECT_EQ(Captions()[4], "0 Diagonali sec.");
  EXPECT_EQ(Captions()[5], "12 Sistemi");
}

TEST_F(CrosswordCount, RectangularGridHasFourSecondaryDiagonalsAndNoMainOnes) {
  FillCrossword(cw, 5, 6);
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordSecondaryDiagonals = 1;
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  EXPECT_EQ(Captions()[3], "0  Diagonali");
  EXPECT_EQ(Captions()[4], "4 Diagonali sec.");
  // Two diagonals of five cells fall to the right and two to the left in a 5 x 6 grid, and all
  // four run from one corner or stop at one.
  EXPECT_EQ(cw.CrosswordSystemCounts(4, 5, 0), 4);
}

TEST_F(CrosswordCount, RunsAreCutByBlackCellsAndKeepTheirFixedCount) {
  // Row 0 of 11 cells, the sixth black: two systems of five. Row 1: a run of
  // 7 with two fixed numbers, then a black cell and three cells. Rows 2 to 4
  // black, so the columns hold runs of two cells only.
  FillCrossword(cw, 5, 11, [](int r, int c) {
    // A result of -1 leaves the cell a plain number, while any other value is taken as the cell's
    // code.
    if (r == 0) return c == 5 ? 200 : -1;
    if (r == 1) return c == 7 ? 200 : (c == 1 || c == 4) ? 100 + c + 1 : -1;
    return 207;
  });
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  EXPECT_EQ(cw.CrosswordSystemCounts(1, 5, 0), 2);
  EXPECT_EQ(cw.CrosswordSystemCounts(1, 7, 2), 1);
  EXPECT_EQ(cw.editorCounts.LineLengthCounts(7, 2), 1);
  // Two runs of five and one of seven. The three cells after the black one in row 1 are too short
  // to be a system.
  EXPECT_EQ(cw.CrosswordGuarantees[0], 3);
  // Taken before the columns table is filled: the line counts are there already, but each is
  // multiplied by an entry of 0.
  const auto adv = CountAdvancedColumns(cw.editorCounts.LineLengthCounts, cw.editorCounts.LineSystemColumns,
                                        cw.CrosswordAdvancedTable);
  // Row 11 of the advanced table is length 7 with two fixed numbers.
  LineSystemColumnTable t;
  FillLineSystemColumns(t);
  cw.editorCounts.LineSystemColumns = t;
  const auto adv2 = CountAdvancedColumns(cw.editorCounts.LineLengthCounts, t, cw.CrosswordAdvancedTable);
  ASSERT_TRUE(adv2.row[11].has_value());
  EXPECT_EQ(*adv2.row[11], 10);  // C(5, 3)
  // Row 12 would be length 7 with three fixed numbers. The grid has no such line, so the row has
  // no value at all rather than a 0.
  EXPECT_FALSE(adv2.row[12].has_value());
  // Ten columns from the run of seven, and one from each of the two runs of five.
  EXPECT_EQ(adv2.total, 10 + 2 * 1);
  EXPECT_EQ(adv.total, 0);  // an empty columns table counts nothing
}

TEST_F(CrosswordCount, AnEmptyCellLeavesTheSummaryZeroAndTheCaptionsAsTheyWere) {
  FillCrossword(cw, 5, 5);
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  cw.CrosswordGrid(4, 4) = 0;
  EXPECT_EQ(editor.CountLineSystems(), LineCountOutcome::Incomplete);
  // The family counts are cleared when the count gives up, while the caption and the total in
  // element 0 still show the last complete count.
  EXPECT_EQ(FamilyTotals(cw.CrosswordSystemCounts)[0], 0);
  EXPECT_EQ(Captions()[5], "10 Sistemi");
  EXPECT_EQ(cw.CrosswordGuarantees[0], 10);
}

TEST_F(CrosswordCount, AFourthFixedNumberStopsTheCount) {
  // Columns are walked first: column 0 counts, then row 0 holds four fixed.
  FillCrossword(cw, 5, 5, [](int r, int c) { return r == 0 && c < 4 ? 101 + c : -1; });
  EXPECT_EQ(editor.CountLineSystems(), LineCountOutcome::TooManyFixed);
  // Columns 0 to 3 each hold one of the fixed numbers of row 0, and column 4 holds none.
  EXPECT_EQ(cw.CrosswordSystemCounts(2, 5, 1), 4);  // the columns, counted before the row
  EXPECT_EQ(cw.CrosswordSystemCounts(2, 5, 0), 1);
  EXPECT_EQ(Captions()[5], "");                      // captions not rewritten
  // With three fixed numbers the row is within the limit and is counted under length 5, fixed
  // count 3.
  FillCrossword(cw, 5, 5, [](int r, int c) { return r == 0 && c < 3 ? 101 + c : -1; });
  EXPECT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  EXPECT_EQ(cw.CrosswordSystemCounts(1, 5, 3), 1);
}

TEST_F(CrosswordCount, PatternedTwentyFiveGrid) {
  FillPatternedCrossword(cw);
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  const auto t = FamilyTotals(cw.CrosswordSystemCounts);
  EXPECT_EQ(t[1], 79);
  EXPECT_EQ(t[2], 79);
  EXPECT_EQ(t[3], 6);
  EXPECT_EQ(t[4], 132);
  // The sum of the four families: 79 + 79 + 6 + 132 = 296.
  EXPECT_EQ(Captions()[5], "296 Sistemi");
  EXPECT_EQ(cw.CrosswordGuarantees[0], 296);
}

// The array holds one code per family in elements 1 to 4 and the global code in element 5. The
// second argument names the combo that was clicked. Mode 1 takes the total from element 5 alone
// and mode 2 adds up the four families.
TEST_F(CrosswordCount, GlobaleIgnoresTheFamilyCodesAndNormaleAddsThem) {
  FillPatternedCrossword(cw);
  editor.BeginSession();
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  cw.CrosswordMode = 1;
  FamilyColumnCounts a, b;
  ASSERT_TRUE(editor.CountFamilyColumns({0, 0, 0, 0, 0, 2}, 1, &a));
  // Same global code as the call before but different family codes, so equal totals show that
  // these play no part in mode 1.
  ASSERT_TRUE(editor.CountFamilyColumns({0, 1, 4, 6, 3, 2}, 1, &b));
  EXPECT_EQ(a.total, a.family[5]);
  EXPECT_EQ(b.total, a.total);
  EXPECT_EQ(editor.ColumnTotal, a.total);
  EXPECT_EQ(cw.CrosswordColumnTotal, a.total);
  EXPECT_EQ(cw.editorCounts.FamilyColumnTexts[5], Str(a.total));
  EXPECT_EQ(cw.CrosswordGuarantees[1], 1);  // the clicked combo stores its code
  cw.CrosswordMode = 2;
  ASSERT_TRUE(editor.CountFamilyColumns({0, 1, 4, 6, 3, 2}, 0, &b));
  EXPECT_EQ(b.total, b.family[1] + b.family[2] + b.family[3] + b.family[4]);
  // The global figure is still worked out in mode 2, although it is not part of the total.
  EXPECT_EQ(b.family[5], a.family[5]);
  EXPECT_EQ(cw.editorCounts.ColumnCaption, "Colonne = " + Str(b.total));
  // With no mode chosen there is nothing to count, and the call says so by returning false.
  cw.CrosswordMode = 0;
  EXPECT_FALSE(editor.CountFamilyColumns({0, 1, 4, 6, 3, 2}, 1));
}

TEST_F(CrosswordCount, OneIntegralLineOfSixCountsSixColumnsFiveWithOneFixed) {
  s.system.ColumnPrice = Currency::FromUnits(1);
  s.system.DrawsToPlay = 1;
  editor.BeginSession();
  // 5 x 6 with rows 1..4 black: one row system of six and no column system.
  FillCrossword(cw, 5, 6, [](int r, int) { return r == 0 ? -1 : 200; });
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  cw.CrosswordMode = 1;
  editor.CountFamilyColumns({0, 0, 0, 0, 0, 0}, 1);
  // C(6, 5) = 6 columns for the one open row.
  EXPECT_EQ(editor.ColumnTotal, 6);
  EXPECT_EQ(cw.editorCounts.ColumnCaption, "Colonne =  6");
  EXPECT_EQ(cw.editorCounts.ColumnCaption.substr(10, 1), " ");  // the sign blank is the 11th character
  EXPECT_EQ(cw.editorCounts.CostCaption, "Euro:     =   " + s.system.SystemCostText);
  EXPECT_FALSE(s.system.SystemCostText.empty());
  // The third cell becomes a fixed 3, leaving C(5, 4) = 5 columns. The lines must be counted again
  // first, since the column count works from the line counts and not from the grid.
  cw.CrosswordGrid(0, 2) = 103;
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  editor.CountFamilyColumns({0, 0, 0, 0, 0, 0}, 1);
  EXPECT_EQ(editor.ColumnTotal, 5);
  // Every code counts one column on a line of five.
  FillCrossword(cw, 5, 5, [](int r, int) { return r == 0 ? -1 : 200; });
  ASSERT_EQ(editor.CountLineSystems(), LineCountOutcome::Complete);
  for (int code = 0; code <= 6; ++code) {
    // Still in mode 1, so the code under test goes into element 5.
    editor.CountFamilyColumns({0, 0, 0, 0, 0, code}, 5);
    EXPECT_EQ(editor.ColumnTotal, 1) << code;
  }
}

// The cases sit close to the limits between classes. A side of 19 in either direction already
// brings the smallest, non-bold font. 16 columns by 17 rows shares its grid font with 16 by 16 but
// has 16 instead of 14 for the prospectus, so the order of the arguments matters.
TEST(CrosswordFonts, SizeClassesByColumnsThenRows) {
  struct Case {
    int cols, rows, grid, box, prospectus;
    bool bold;
  };
  const Case cases[] = {
      {5, 5, 24, 14, 26, true},   {10, 5, 24, 14, 26, true},  {12, 11, 18, 14, 18, true},
      {15, 13, 14, 8, 14, true},  {16, 16, 12, 8, 14, true},  {18, 17, 12, 8, 14, true},
      {16, 17, 12, 8, 16, true},  {19, 5, 8, 8, 10, false},   {5, 19, 8, 8, 10, false},
      {25, 25, 8, 8, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cols << "x" << c.rows);
    const GridFontSizes g = SizeGridFonts(c.cols, c.rows);
    EXPECT_EQ(g.gridFont, c.grid);
    EXPECT_EQ(g.gridBold, c.bold);
    EXPECT_EQ(g.boxFont, c.box);
    EXPECT_EQ(g.prospectusFont, c.prospectus);
  }
}

}  // namespace
}  // namespace kvt
