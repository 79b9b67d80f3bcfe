/*
 * Computes the statistics of a draw, one value per grid column, and checks them against rows
 * worked out by hand. ComputeDrawValues fills an array indexed by column number and also advances
 * the delay table it is given, so rows that share a table depend on their order. Most tests go
 * through FirstRow, which starts with a fresh table and so sees one draw alone. The rest check the
 * grid headers and the helpers that count gaps and digits.
 */
#include "archive/draw_values.h"

#include <gtest/gtest.h>

#include "core/column_formulas.h"

namespace kvt {
namespace {

// A new delay table for each call keeps the draws independent; the price is that the sum of
// delays, column 51, is 0 here.
DrawValues FirstRow(std::array<int, 5> n) {
  RunningDelayTable delays;
  return ComputeDrawValues(n, delays);
}

// Values of columns 2..61 as a list, to compare with a whole expected row.
std::vector<int> Columns2To61(const DrawValues& v) { return {v.begin() + 2, v.end()}; }

TEST(DrawValues, EveryValueOfTwoDraws) {
  // Columns 2..61 in order.
  const std::vector<int> expected3_8_17_22_41 = {
      18, 15, 20,                    // centres
      1, 1, 0, 0, 0, 0,              // consecutive numbers
      3, 1,                          // odd count, longest odd run
      38, 5, 19, 10, 0, 4,           // distances (38 / 4 = 9.5 -> 10)
      3, 0, 5,                       // twins, parity groups
      4, 2, 2, 4,                    // interruptions
      6, 2, 1,                       // digits used, even count, longest even run
      0, 0,                          // bridges
      0, 2, 2, 1, 1, 0, 0, 1, 1, 0,  // digit presence 0..9
      2, 0, 2,                       // symmetries
      5, 0, 0, 0,                    // sequences
      91, 30, 61, 0,                 // sums, sum of delays
      7, 21, 28, 4, 5, 9,            // tens and units
      4, 3, 2, 3};                   // vortex (O E O E O)
  EXPECT_EQ(Columns2To61(FirstRow({3, 8, 17, 22, 41})), expected3_8_17_22_41);

  // The same columns for a single run: all four gaps are 1, so there is one distinct gap, and the
  // tens digits are all 0, which still counts as one distinct value.
  const std::vector<int> expected1_2_3_4_5 = {
      3, 3, 3,           //
      5, 5, 2, 3, 4, 2,  //
      3, 1,              //
      4, 1, 1, 1, 0, 4,  //
      1, 0, 5,           //
      4, 2, 2, 4,        //
      5, 2, 1,           //
      0, 0,              //
      0, 1, 1, 1, 1, 1, 0, 0, 0, 0,
      2, 0, 2,       //
      0, 0, 0, 0,    // one run of five counts nowhere
      15, 6, 9, 0,   //
      0, 15, 15, 1, 5, 6,
      4, 3, 2, 3};
  EXPECT_EQ(Columns2To61(FirstRow({1, 2, 3, 4, 5})), expected1_2_3_4_5);
}

TEST(DrawValues, SingleValuesOfOtherDraws) {
  // The mean distance in column 16 rounds a half to the even neighbour, which is why 2.5 gives 2
  // while 3.5 gives 4. Columns 31 to 40 hold the digits 0 to 9, so column 32 is digit 1. A mean or
  // sum over no numbers is 0, not a division by zero.
  struct Case {
    std::array<int, 5> n;
    int column, value;
  } cases[] = {
      {{5, 14, 23, 32, 50}, 16, 11},   // 45 / 4 = 11.25
      {{5, 14, 23, 32, 50}, 19, 2},    // gaps 9 9 9 18
      {{5, 14, 23, 32, 50}, 20, 1},    {{5, 14, 23, 32, 50}, 21, 3},
      {{5, 14, 23, 32, 50}, 22, 3},    {{5, 14, 23, 32, 50}, 25, 3},
      {{11, 22, 33, 44, 55}, 2, 33},   {{11, 22, 33, 44, 55}, 16, 11},
      {{11, 22, 33, 44, 55}, 26, 5},   {{11, 22, 33, 44, 55}, 32, 2},
      {{11, 22, 33, 44, 55}, 36, 2},   {{11, 22, 33, 44, 55}, 57, 10},
      {{1, 5, 7, 9, 11}, 16, 2},       // 10 / 4 = 2.5 -> 2
      {{1, 5, 7, 9, 15}, 16, 4},       // 14 / 4 = 3.5 -> 4
      {{1, 20, 30, 40, 55}, 16, 14},   // 54 / 4 = 13.5 -> 14
      {{2, 4, 9, 20, 31}, 29, 1},      {{2, 4, 9, 20, 31}, 30, 0},
      {{2, 4, 6, 8, 10}, 29, 4},       {{2, 4, 6, 8, 10}, 30, 0},
      {{3, 5, 7, 9, 11}, 29, 4},       {{3, 5, 7, 9, 11}, 30, 1},
      {{2, 4, 6, 8, 10}, 41, 4},       {{2, 4, 6, 8, 10}, 31, 1},
      {{2, 4, 6, 8, 10}, 52, 1},       {{2, 4, 6, 8, 10}, 53, 20},
      {{2, 4, 6, 8, 10}, 55, 2},       {{2, 4, 6, 8, 10}, 58, 3},
      {{2, 4, 6, 8, 10}, 59, 4},       {{2, 4, 6, 8, 10}, 60, 3},
      {{2, 4, 6, 8, 10}, 61, 4},       {{11, 12, 13, 14, 15}, 32, 5},  // digit 1 six times
      {{3, 4, 10, 11, 12}, 5, 5},      {{3, 4, 10, 11, 12}, 44, 0},
      {{3, 4, 10, 11, 12}, 45, 1},     {{3, 4, 10, 11, 12}, 46, 1},
      {{3, 4, 10, 11, 12}, 10, 2},     {{1, 10, 20, 30, 40}, 5, 1},
      {{1, 3, 5, 7, 9}, 3, 0},         {{1, 3, 5, 7, 9}, 49, 0},   // no even number
      {{2, 4, 6, 8, 10}, 4, 0},        {{2, 4, 6, 8, 10}, 11, 0},  // no odd number
      {{2, 4, 6, 8, 10}, 12, 0},       {{1, 2, 3, 4, 6}, 7, 1},
      {{1, 2, 4, 5, 6}, 10, 2},        {{1, 2, 3, 10, 20}, 10, 1},
  };
  for (const auto& c : cases) {
    // The array index is the column number itself, with no offset.
    EXPECT_EQ(FirstRow(c.n)[c.column], c.value)
        << c.n[0] << " " << c.n[1] << " " << c.n[2] << " " << c.n[3] << " " << c.n[4] << " column "
        << c.column << " (" << DrawValueHeader(c.column) << ")";
  }
}

TEST(DrawValues, SumOfDelaysRunsOverTheRowsInOrder) {
  RunningDelayTable delays;
  // Each call first adds up the delays of the drawn numbers, then sets those to 0 and raises the
  // others by 1. Rows must therefore be passed once each and in order.
  EXPECT_EQ(ComputeDrawValues({1, 2, 3, 4, 5}, delays)[51], 0);
  EXPECT_EQ(ComputeDrawValues({1, 2, 3, 4, 6}, delays)[51], 1);  // 6 absent for one row
  // 5 was last drawn in the first row and has a delay of 1; 20, 30, 40 and 50 have missed two
  // rows, so the sum is 1 + 4 * 2 = 9.
  EXPECT_EQ(ComputeDrawValues({5, 20, 30, 40, 50}, delays)[51], 1 + 4 * 2);  // 5 came out a row ago
  EXPECT_EQ(delays[6], 1);
  EXPECT_EQ(delays[5], 0);
  EXPECT_EQ(delays[4], 1);
  EXPECT_EQ(delays[20], 0);
  // 10 came out in none of the three rows.
  EXPECT_EQ(delays[10], 3);
}

TEST(DrawValues, NumbersOutsideTheTablesReadAsZero) {
  RunningDelayTable delays;
  // Gives index 0 a delay as well, so the test can tell a number read as 0 from one that is
  // skipped.
  delays.Fill(3);
  DrawValues v = ComputeDrawValues({0, 17, 22, 41, 77}, delays);  // 77 reads as 0
  EXPECT_EQ(v[48], 0 + 17 + 22 + 41 + 0);
  // All five places count, 0 and the 77 read as 0 included: 5 * 3 = 15.
  EXPECT_EQ(v[51], 3 * 5);
  EXPECT_EQ(delays[17], 0);
  EXPECT_EQ(delays[1], 4);
}

TEST(DrawValues, HeadersAndLayout) {
  DrawGridLayout g = SetDrawValueHeaders(4500);
  // One row for the headers and one for each of the 4500 draws.
  EXPECT_EQ(g.rows, 4501);
  EXPECT_EQ(g.columnWidthTwips[0], 1000);
  EXPECT_EQ(g.columnWidthTwips[1], 1600);
  EXPECT_EQ(g.columnWidthTwips[61], 1250);
  EXPECT_EQ(g.headerRowHeightTwips, 450);
  EXPECT_EQ(g.currentCellBackColour, 11);
  EXPECT_EQ(g.headers[0], "Data");
  EXPECT_EQ(g.headers[30], "Ponte P.n");
  EXPECT_EQ(g.headers[31], "Presenza Cifra Segno 0");
  EXPECT_EQ(g.headers[40], "Presenza Cifra Segno 9");
  // Columns 52 and 55 share a title, and 53 and 56 differ by an accent alone, so a column has to
  // be found by its number and not by its title.
  EXPECT_EQ(g.headers[52], "Somma decine");
  EXPECT_EQ(g.headers[55], "Somma decine");
  EXPECT_EQ(g.headers[53], "Somma unità");
  EXPECT_EQ(g.headers[56], "Somma unita");
  EXPECT_EQ(g.headers[61], "Vortice bracci inverso");
  // Past the last column the header is an empty string, not a null pointer.
  EXPECT_STREQ(DrawValueHeader(62), "");
}

// The sixteen parity patterns with N1 odd, and their mirrors with N1 even,
// give the vortex table.
TEST(DrawValues, VortexOfEveryParityPattern) {
  struct Row {
    const char* pattern;
    int direct, directArms, inverse, inverseArms;
  } table[] = {
      {"OOOOO", 3, 4, 3, 4}, {"OOOOE", 3, 3, 2, 4}, {"OOOEO", 3, 3, 2, 3}, {"OOOEE", 2, 2, 4, 1},
      {"OOEOO", 3, 4, 3, 4}, {"OOEOE", 3, 3, 4, 2}, {"OOEEO", 4, 4, 2, 2}, {"OOEEE", 2, 1, 4, 2},
      {"OEOOO", 4, 3, 3, 3}, {"OEOOE", 3, 2, 4, 3}, {"OEOEO", 4, 3, 2, 3}, {"OEOEE", 2, 2, 3, 3},
      {"OEEOO", 4, 2, 2, 4}, {"OEEOE", 2, 3, 3, 2}, {"OEEEO", 3, 4, 3, 4}, {"OEEEE", 4, 4, 3, 3},
  };
  for (const auto& r : table) {
    // The mirror swaps odd and even in all five places and must give the same four values, since
    // what counts is how the parity changes from N1 on.
    for (bool mirror : {false, true}) {
      std::array<int, 5> n{};
      for (int k = 0; k < 5; ++k) {
        bool odd = (r.pattern[k] == 'O') != mirror;
        // One number from each ten, ending in 1 or 2, keeps the draw ascending and within 55 for
        // any pattern: OEOOO gives 11 22 31 41 51, and mirrored 12 21 32 42 52.
        n[k] = 10 * (k + 1) + (odd ? 1 : 2);
      }
      DrawValues v = FirstRow(n);
      EXPECT_EQ((std::array<int, 4>{v[58], v[59], v[60], v[61]}),
                (std::array<int, 4>{r.direct, r.directArms, r.inverse, r.inverseArms}))
          << r.pattern << (mirror ? " mirrored" : "");
    }
  }
}

TEST(ColumnValues, GemelliCountsDistinctGapsAndDigitsAreCapped) {
  using colval::Five;
  EXPECT_EQ(colval::DistinctGapCount(Five{1, 3, 5, 7, 9}), 1);
  // The gaps are 1, 2, 3 and 4, all different.
  EXPECT_EQ(colval::DistinctGapCount(Five{1, 2, 4, 7, 11}), 4);
  EXPECT_EQ(colval::DistinctGapCount(Five{1, 2, 4, 5, 7}), 2);  // 1 2 1 2
  auto p = colval::ComputeDigitProfile(Five{11, 12, 13, 14, 15});
  // Digit 1 is the tens digit of all five numbers and the unit of 11, six in all. The profile
  // keeps the true count, and the cap of 5 is applied when the column value is read.
  EXPECT_EQ(p.DigitCounts[1], 6);
  EXPECT_EQ(colval::CappedDigitPresence(p, 1), 5);
  EXPECT_EQ(p.DistinctTens, 1);
  EXPECT_EQ(p.DistinctUnits, 5);
}

}  // namespace
}  // namespace kvt
