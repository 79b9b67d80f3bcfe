/*
 * Checks how a column of five ascending numbers from 1 to 55 is turned into one value per
 * condition id, and the lookups, bounds and scores that go with it. Most tests fill a
 * ConditionInputs, build a ColumnEvaluator from it and pass ExpectValues a table of columns with
 * the {id, value} pairs worked out by hand. Two larger tests need no such table: one recomputes
 * many values from plain definitions, the other compares the fifth-number tables with full
 * evaluation. The inputs are filled before the evaluator is built from them, and the exhaustive
 * loops reuse one ColumnValues for column after column.
 */
#include "conditions/engine/column_values.h"

#include "core/column_formulas.h"
#include "../../development/engine/family_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kvt {
namespace {

using testing_families::Col;
using testing_families::ExpectValues;
using testing_families::ForEveryColumnOf;
using testing_families::Text;

// A run of r consecutive numbers holds r - 1, r - 2 and r - 3 overlapping windows of two, three
// and four (ids 7, 6, 5) but only r div 2 separate pairs (id 8). For 1, 2, 3, 20, 21 the runs are
// 3 and 2, so id 7 is 2 + 1 = 3, id 6 is 1 and id 8 is 1 + 1 = 2. Ids 38 to 41 count runs of
// exactly one to four numbers, so a full run of five leaves all four at 0.
TEST(ColumnValues, ConsecutiveNumbersRunsBridgesAndGaps) {
  const ColumnEvaluator evaluator{ConditionInputs{}};
  ExpectValues(evaluator, {
      // Tot, Max, Consecutivi 2/3/4, id 8, Sequenze 1..4, Ponte, Gemelli, gap parities.
      {Col(1, 2, 3, 4, 5), {{63, 5}, {64, 5}, {7, 4}, {6, 3}, {5, 2}, {8, 2}, {38, 0}, {39, 0},
                            {40, 0}, {41, 0}, {13, 0}, {14, 0}, {12, 1}, {20, 4}, {19, 0}}},
      {Col(3, 10, 20, 30, 45), {{63, 1}, {64, 1}, {38, 5}, {7, 0}, {8, 0}}},
      {Col(10, 11, 20, 21, 30), {{63, 4}, {64, 2}, {39, 2}, {38, 1}, {8, 2}, {7, 2}}},
      {Col(1, 3, 5, 7, 9), {{13, 4}, {14, 2}, {12, 1}, {19, 4}, {20, 0}}},
      {Col(1, 3, 5, 20, 30), {{14, 1}}},
      {Col(1, 3, 5, 7, 20), {{14, 2}}},
      {Col(1, 3, 8, 10, 20), {{14, 2}, {13, 2}}},
      {Col(1, 2, 3, 10, 20), {{8, 1}, {40, 1}, {38, 2}}},
      {Col(1, 2, 3, 4, 20), {{41, 1}, {38, 1}, {5, 1}, {63, 4}, {64, 4}}},
      {Col(1, 2, 10, 11, 12), {{63, 5}, {64, 3}, {39, 1}, {40, 1}, {8, 2}}},
      // Gaps 1, 2, 3, 4: four different gap values.
      {Col(1, 2, 4, 7, 11), {{12, 4}, {19, 2}, {20, 2}, {13, 1}, {14, 1}}},
      {Col(3, 4, 5, 6, 7), {{5, 2}, {6, 3}, {7, 4}, {8, 2}}},
      {Col(10, 11, 12, 13, 40), {{5, 1}, {6, 2}, {7, 3}, {8, 2}}},
      {Col(1, 2, 3, 20, 21), {{5, 0}, {6, 1}, {7, 3}, {8, 2}}},
      {Col(1, 2, 10, 11, 30), {{5, 0}, {6, 0}, {7, 2}, {8, 2}}},
      {Col(5, 10, 15, 20, 25), {{5, 0}, {6, 0}, {7, 0}, {8, 0}, {12, 1}, {20, 4}}},
      {Col(1, 3, 5, 10, 12), {{13, 3}, {14, 2}}},
      {Col(1, 2, 3, 5, 7), {{13, 2}, {14, 1}, {12, 2}}},
  });
}

// Ids 50, 49 and 48 count overlapping windows of two, three and four column numbers whose
// prediction positions follow one another. What counts is the position and not the number itself,
// so 4 and 7 are neighbours here while 1 and 2 are not.
TEST(ColumnValues, NeighboursInThePrediction) {
  ConditionInputs in;
  int position = 5;  // the first prediction number is numbered 5
  // Gives 4, 7, 9, 12, 20, 30 the positions 5 to 10. The column 4, 7, 9, 20, 30 then reads 5, 6,
  // 7, 9, 10: the stretches of three and two give 2 + 1 = 3 pairs and one triple.
  for (int n : {4, 7, 9, 12, 20, 30}) in.PredictionPositions[n] = position++;
  const ColumnEvaluator evaluator{in};
  ExpectValues(evaluator, {
      {Col(4, 7, 9, 20, 30), {{50, 3}, {49, 1}, {48, 0}}},
      {Col(4, 7, 9, 12, 20), {{50, 4}, {49, 3}, {48, 2}}},
      // 8 is outside the prediction: it joins nothing, even though 7 and 9 are.
      {Col(4, 7, 8, 9, 12), {{50, 2}, {49, 0}, {48, 0}}},
      // Consecutive numbers outside the prediction are no neighbours.
      {Col(1, 2, 3, 5, 6), {{50, 0}}},
  });
}

// Ids 1 and 3 count even and odd numbers, 2 and 4 their longest runs, and 15 the parity changes,
// split into changes to even (16) and to odd (17). Id 18 is the longest stretch of changes on
// adjacent steps; 21 and 22 count the parity runs of even and of odd length. For 2, 4, 5, 6, 7 the
// runs have lengths 2, 1, 1, 1: three changes in a row, one run of even length and three of odd
// length.
TEST(ColumnValues, ParityValues) {
  // The default inputs must already mark even numbers as even, because the expected values below
  // rest on ordinary parity.
  const ColumnEvaluator evaluator{ConditionInputs{}};
  ExpectValues(evaluator, {
      // All odd.
      {Col(1, 3, 5, 7, 9), {{3, 5}, {4, 5}, {1, 0}, {2, 0}, {15, 0}, {22, 1}, {21, 0}, {9, 4},
                            {10, 2}, {11, 2}, {34, 3}, {35, 4}, {36, 3}, {37, 4}}},
      // Odd, odd, odd, even, even.
      {Col(1, 3, 5, 6, 8), {{34, 2}, {35, 2}, {36, 4}, {37, 1}, {15, 1}, {22, 1}, {21, 1},
                            {16, 1}, {17, 0}, {18, 1}, {2, 2}, {4, 3}}},
      // Even, odd, even, odd, even.
      {Col(2, 3, 4, 5, 6), {{15, 4}, {16, 2}, {17, 2}, {18, 4}, {22, 5}, {21, 0}, {34, 4},
                            {35, 3}, {36, 2}, {37, 3}, {1, 3}, {2, 1}, {10, 0}, {11, 2}, {9, 2}}},
      // Even, even, odd, even, odd: changes at 3, 4, 5 in a row after a pair.
      {Col(2, 4, 5, 6, 7), {{15, 3}, {16, 1}, {17, 2}, {18, 3}, {21, 1}, {22, 3}}},
      // Odd, even, even, odd, odd: the two changes are not adjacent.
      {Col(1, 2, 4, 5, 7), {{15, 2}, {18, 1}, {21, 2}, {22, 1}}},
  });
}

// The hand-made rows of the parity test reach only a few walks; this one takes all 32 parity
// sequences and checks that the end stays in 2 to 4 and the arms in 1 to 4. It checks the limits
// only, not which value belongs to which sequence.
TEST(ColumnValues, VortexStopsInRangeForEveryParitySequence) {
  for (unsigned mask = 0; mask < 32; ++mask) {
    std::array<bool, 5> even{};
    // Bit k of the mask is the flag of position k, so each mask is a different sequence and <<
    // mask in a failure message identifies it.
    for (int k = 0; k < 5; ++k) even[static_cast<std::size_t>(k)] = (mask >> k) & 1u;
    const colval::Vortex v = colval::VortexWalk(even);
    EXPECT_GE(v.end, 2) << mask;
    EXPECT_LE(v.end, 4) << mask;
    EXPECT_GE(v.arms, 1) << mask;
    EXPECT_LE(v.arms, 4) << mask;
  }
}

// Ids from 51 on count the positions where the column's parity equals the pattern's symbol; ids
// from 23 on count the places where a whole sequela fits. In 2, 3, 5, 6, 7 the order odd, even
// occurs once, at the third and fourth numbers, so id 25 is 1.
TEST(ColumnValues, ParityPatternsAndSequele) {
  ConditionInputs in;
  // Pattern 1: even, odd, unset, even, odd. Pattern 2: all unset (left at 2).
  const int pattern1[5] = {1, 0, 2, 1, 0};
  // Patterns and their positions both count from 1, while the local array counts from 0, hence k -
  // 1.
  for (int k = 1; k <= 5; ++k) in.ParityPatterns(1, k) = static_cast<std::uint8_t>(pattern1[k - 1]);
  in.ParityPatterns(3, 1) = 7;  // any symbol above 2 is not set either
  // Sequela 1: one symbol "either"; 2: one symbol "even"; 3: odd, even;
  // 4: length 6 (out of range); 5: even, empty.
  in.SequelaPatterns(1, 0) = 1; in.SequelaPatterns(1, 1) = 2;
  // Slot 0 of a sequela holds its length and the symbols start at slot 1: 0 is odd, 1 even, 2
  // either and 3 empty.
  in.SequelaPatterns(2, 0) = 1; in.SequelaPatterns(2, 1) = 1;
  in.SequelaPatterns(3, 0) = 2; in.SequelaPatterns(3, 1) = 0; in.SequelaPatterns(3, 2) = 1;
  in.SequelaPatterns(4, 0) = 6; in.SequelaPatterns(4, 1) = 2;
  // The length says two symbols but the second is empty, so this sequela never fits and id 27
  // stays 0, even though its first symbol would match.
  in.SequelaPatterns(5, 0) = 2; in.SequelaPatterns(5, 1) = 1; in.SequelaPatterns(5, 2) = 3;
  const ColumnEvaluator evaluator{in};
  ExpectValues(evaluator, {
      // Parities odd, even, odd, even, odd: two even numbers.
      {Col(1, 2, 3, 4, 5), {{51, 2}, {52, 0}, {53, 0}, {23, 5}, {24, 2}, {25, 2}, {26, 0},
                            {27, 0}, {28, 0}}},
      // Even, odd, odd, even, odd: pattern 1 matches at 1, 2, 4, 5.
      {Col(2, 3, 5, 6, 7), {{51, 4}, {52, 0}, {23, 5}, {24, 2}, {25, 1}}},
  });
}

// The means of the even and odd numbers (126, 127) are 0 when the column has none of that parity,
// so no division by zero may happen there. Ids 145 to 154 are the differences of the ten pairs in
// the order 1-2, 1-3 up to 4-5, and 119 to 123 are the five numbers themselves.
TEST(ColumnValues, SumsRemaindersDistancesAndCentres) {
  const ColumnEvaluator evaluator{ConditionInputs{}};
  ExpectValues(evaluator, {
      {Col(1, 2, 3, 4, 5), {{111, 15}, {112, 6}, {113, 9}, {100, 1}, {101, 0}, {102, 3}, {103, 0},
                            {104, 3}, {105, 1}, {106, 7}, {107, 6}, {115, 4}, {116, 1}, {117, 1},
                            {118, 1}, {125, 3}, {126, 3}, {127, 3}}},
      {Col(51, 52, 53, 54, 55), {{111, 265}, {118, 1}, {125, 53}, {126, 53}, {127, 53}}},
      {Col(2, 4, 6, 8, 10), {{127, 0}, {113, 0}, {112, 30}, {126, 6}}},
      {Col(1, 3, 5, 7, 9), {{126, 0}, {112, 0}, {127, 5}}},
      {Col(1, 12, 25, 40, 55), {{115, 54}, {118, 14}, {117, 15}, {116, 11}, {145, 11}, {146, 24},
                                {147, 39}, {148, 54}, {149, 13}, {150, 28}, {151, 43}, {152, 15},
                                {153, 30}, {154, 15}, {119, 1}, {120, 12}, {121, 25}, {122, 40},
                                {123, 55}}},
  });
  // The mean distance is the extreme distance divided by four, with halves going to the even
  // neighbour. 10 / 4 = 2.5 gives 2, where rounding halves up would give 3; 14 / 4 = 3.5 gives 4,
  // and 54 / 4 = 13.5 gives 14.
  const std::pair<int, int> meanGaps[] = {{10, 2}, {14, 4}, {13, 3}, {15, 4}, {4, 1}, {6, 2}, {54, 14}};
  for (auto [extreme, mean] : meanGaps) EXPECT_EQ(colval::QuarterToEven(extreme), mean) << extreme;
}

TEST(ColumnValues, DelaysAndRecentDraws) {
  ConditionInputs in;
  for (int n = 1; n <= 55; ++n) {
    in.CurrentDelays[n] = n;
    // Twice the current delay, so that a sum taken from the wrong one of the two tables shows up:
    // id 141 must be 82 for the first column and id 114 must be 164.
    in.RecomputedDelays[n] = 2 * n;
  }
  // A pair's delay is stored under 100 * a + b with the smaller number first, so 3 and 4 share
  // entry 304. The largest product, 54 * 55 = 2970, is below 5001, so each delay is simply a * b.
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) in.PairDelays[100 * a + b] = a * b % 5001;
  // A drawn number is marked by storing the number at its own index. Only 7 and 20 are marked: 7
  // is a hit, while 6, 8 and 21 each stand one away from a mark. 7 is not counted in id 47, since
  // neither 6 nor 8 is marked.
  in.RecentDrawNumbers[7] = 7;
  in.RecentDrawNumbers[20] = 20;
  in.NumberDrawnCount[6] = 3;
  in.NumberFrequency[6] = Currency{125000};  // 12.5
  in.NumberFrequency[40] = Currency{1};      // 0.0001
  in.NumberCycle[21] = Currency{-5000};
  const ColumnEvaluator evaluator{in};

  const ColumnValues v = evaluator.Evaluate(Col(6, 7, 8, 21, 40));
  EXPECT_EQ(v.value[46], 1);  // 7
  EXPECT_EQ(v.value[47], 3);  // 6, 8, 21
  EXPECT_EQ(v.value[141], 6 + 7 + 8 + 21 + 40);
  EXPECT_EQ(v.value[114], 2 * (6 + 7 + 8 + 21 + 40));
  // The statistics are summed in ten-thousandths, so the whole count 3 appears as 30000 beside the
  // Currency values, which are added in their raw units.
  EXPECT_EQ(v.numberStatSums[0], 3 * 10000);
  EXPECT_EQ(v.numberStatSums[1], 125001);
  // A negative share must survive the sum; only 21 carries a cycle in this column.
  EXPECT_EQ(v.numberStatSums[4], -5000);

  const ColumnValues w = evaluator.Evaluate(Col(1, 2, 3, 4, 5));
  // Pair rows 1 to 10 follow this order, and row 0 is their total. For 1 to 5 the ten products add
  // up to 85, which id 142 must repeat.
  const int keys[10][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
  int total = 0;
  for (int i = 0; i < 10; ++i) {
    const int expected = keys[i][0] * keys[i][1] % 5001;
    EXPECT_EQ(w.pairDelays[static_cast<std::size_t>(i + 1)], expected) << "pair " << i + 1;
    total += expected;
  }
  EXPECT_EQ(w.pairDelays[0], total);
  EXPECT_EQ(w.value[142], total);
}

// A number below 10 has the tens digit 0 for the tens ids (45, 88, 128), but that 0 is not
// written, so it does not count as an occurrence of the digit 0 (id 131). In 1, 10, 11, 12, 13 the
// digit 1 occurs six times, twice in 11, and the different digits are 0, 1, 2, 3, so id 110 is 4.
TEST(ColumnValues, DigitsTensAndUnits) {
  const ColumnEvaluator evaluator{ConditionInputs{}};
  ExpectValues(evaluator, {
      {Col(1, 2, 3, 4, 5), {{45, 1}, {62, 5}, {79, 6}, {128, 0}, {129, 15}, {130, 15}, {131, 0},
                            {132, 1}, {133, 1}, {134, 1}, {135, 1}, {136, 1}, {137, 0}, {110, 5}}},
      {Col(10, 20, 30, 40, 50), {{45, 5}, {62, 1}, {79, 6}, {128, 15}, {129, 0}, {131, 5}, {110, 6}}},
      {Col(1, 10, 11, 12, 13), {{132, 6}, {131, 1}, {110, 4}}},
      {Col(6, 17, 28, 39, 49), {{137, 1}, {138, 1}, {139, 1}, {140, 2}, {110, 8}}},
      {Col(1, 11, 12, 21, 22), {{110, 2}, {132, 5}, {133, 4}}},
      {Col(1, 12, 23, 34, 45), {{79, 10}}},
      {Col(1, 2, 3, 11, 12), {{79, 5}}},
      {Col(5, 15, 25, 35, 45), {{79, 6}}},
      {Col(3, 14, 25, 36, 47), {{88, 0}, {89, 3}, {90, 1}, {91, 4}, {92, 2}, {93, 5}, {94, 3},
                                {95, 6}, {96, 4}, {97, 7}}},
  });
}

// Ids 0, 78 and 143 are used by the catalogue but have no single value per column, so their slots
// must read 0 just like those of the unused ids. Ids 98 and 99 would be the digits of a sixth
// number, which a column does not have.
TEST(ColumnValues, IdsWithoutOneValueStayZero) {
  const ColumnEvaluator evaluator{ConditionInputs{}};
  const ColumnValues v = evaluator.Evaluate(Col(11, 22, 33, 44, 55));
  for (int id : {0, 42, 43, 44, 65, 77, 78, 80, 87, 98, 99, 108, 109, 124, 143, 144, 155, 200})
    EXPECT_EQ(v.value[id], 0) << id;
}

// The values checked against their plain definitions (not the one-pass
// algorithms) on every column of 1..30.
TEST(ColumnValues, AlgorithmsAgreeWithDefinitionsOnEveryColumnOfThirty) {
  const ColumnEvaluator evaluator{ConditionInputs{}};
  // One object serves all columns, so a value that is added to without being reset would carry
  // over into the next column and fail the comparison.
  ColumnValues v;
  int columns = 0;
  for (int a = 1; a <= 26; ++a)
    for (int b = a + 1; b <= 27; ++b)
      for (int c = b + 1; c <= 28; ++c)
        for (int d = c + 1; d <= 29; ++d)
          for (int e = d + 1; e <= 30; ++e) {
            const ColumnNumbers col = Col(a, b, c, d, e);
            evaluator.Evaluate(col, v);
            ++columns;
            const int p[5] = {a, b, c, d, e};

            // Runs of consecutive numbers.
            std::vector<int> runs{1};
            // Splits the column into run lengths: 1, 2, 10, 11, 12 gives 2 and 3.
            for (int k = 1; k < 5; ++k) {
              if (p[k] - p[k - 1] == 1) ++runs.back(); else runs.push_back(1);
            }
            int inRuns = 0, longest = 0, exact[6] = {}, fours = 0, threes = 0, twos = 0, pairs = 0;
            for (int r : runs) {
              if (r >= 2) inRuns += r;
              longest = std::max(longest, r);
              ++exact[r];
              fours += std::max(r - 3, 0);
              threes += std::max(r - 2, 0);
              twos += r - 1;
              pairs += r / 2;
            }
            ASSERT_EQ(v.value[5], fours) << Text(col);
            ASSERT_EQ(v.value[6], threes) << Text(col);
            ASSERT_EQ(v.value[7], twos) << Text(col);
            ASSERT_EQ(v.value[8], pairs) << Text(col);

            // Bridges: a run of m gaps of 2 in a row counts (m + 1) div 2.
            int bridges = 0, disjointBridges = 0, bridgeRun = 0;
            // The loop goes one step past the last gap so that a run of bridges ending there is
            // still closed by the else branch. k < 5 has to be tested first, because p[5] does not
            // exist. For 1, 3, 5, 7, 9 the four gaps of 2 are closed at k = 5 and add (4 + 1) / 2
            // = 2.
            for (int k = 1; k <= 5; ++k) {
              if (k < 5 && p[k] - p[k - 1] == 2) {
                ++bridges;
                ++bridgeRun;
              } else {
                disjointBridges += (bridgeRun + 1) / 2;
                bridgeRun = 0;
              }
            }
            ASSERT_EQ(v.value[13], bridges) << Text(col);
            ASSERT_EQ(v.value[14], disjointBridges) << Text(col);
            // A column without neighbours scores 1 and not 0, matching the longest run, which is
            // then 1 as well.
            ASSERT_EQ(v.value[63], inRuns == 0 ? 1 : inRuns) << Text(col);
            ASSERT_EQ(v.value[64], longest) << Text(col);
            for (int l = 1; l <= 4; ++l) ASSERT_EQ(v.value[37 + l], exact[l]) << Text(col);

            // Different gap values.
            std::set<int> gaps;
            // The set is ordered, so its first and last elements also serve as the smallest and
            // largest gap below.
            for (int k = 1; k < 5; ++k) gaps.insert(p[k] - p[k - 1]);
            ASSERT_EQ(v.value[12], static_cast<int>(gaps.size())) << Text(col);
            ASSERT_EQ(v.value[116], *gaps.begin()) << Text(col);
            ASSERT_EQ(v.value[117], *gaps.rbegin()) << Text(col);

            // Remainders of the sum by 2..9.
            for (int divisor = 2; divisor <= 9; ++divisor)
              ASSERT_EQ(v.value[98 + divisor], (a + b + c + d + e) % divisor) << Text(col);

            // Parity runs, changes and groups.
            int x[5];
            for (int k = 0; k < 5; ++k) x[k] = p[k] % 2 == 0;
            // Each entry is a parity (1 for even) and the length of its run; 1, 2, 4, 5, 7 becomes
            // odd 1, even 2, odd 2.
            std::vector<std::pair<int, int>> parityRuns{{x[0], 1}};
            for (int k = 1; k < 5; ++k) {
              if (x[k] == x[k - 1]) ++parityRuns.back().second; else parityRuns.push_back({x[k], 1});
            }
            int longestEven = 0, longestOdd = 0, evenGroups = 0, oddGroups = 0;
            // The longest runs go by the parity of the numbers, but the two group counts go by the
            // parity of the run's length: the example above has two groups of even length and one
            // of odd length.
            for (auto [parity, len] : parityRuns) {
              (parity ? longestEven : longestOdd) = std::max(parity ? longestEven : longestOdd, len);
              (len % 2 == 0 ? evenGroups : oddGroups) += 1;
            }
            int toEven = 0, toOdd = 0, stretch = 0, longestStretch = 0;
            for (int k = 1; k < 5; ++k) {
              if (x[k] != x[k - 1]) {
                (x[k] ? toEven : toOdd) += 1;
                longestStretch = std::max(longestStretch, ++stretch);
              } else {
                stretch = 0;
              }
            }
            ASSERT_EQ(v.value[2], longestEven) << Text(col);
            ASSERT_EQ(v.value[4], longestOdd) << Text(col);
            ASSERT_EQ(v.value[21], evenGroups) << Text(col);
            ASSERT_EQ(v.value[22], oddGroups) << Text(col);
            ASSERT_EQ(v.value[16], toEven) << Text(col);
            ASSERT_EQ(v.value[17], toOdd) << Text(col);
            ASSERT_EQ(v.value[18], longestStretch) << Text(col);
            // Odd gaps are exactly the neighbours of different parity.
            ASSERT_EQ(v.value[20], toEven + toOdd) << Text(col);
            // Five numbers have four gaps, so the gaps that are not odd make up the rest to 4.
            ASSERT_EQ(v.value[19], 4 - (toEven + toOdd)) << Text(col);

            // Digits written out.
            int occurrences[10] = {};
            std::set<int> tens, units;
            for (int n : p) {
              // to_string writes no leading zero, which keeps the missing tens digit of 1 to 9 out
              // of the occurrences, while n / 10 still puts 0 into the set of tens.
              for (char ch : std::to_string(n)) ++occurrences[ch - '0'];
              tens.insert(n / 10);
              units.insert(n % 10);
            }
            int different = 0;
            for (int dg = 0; dg < 10; ++dg) {
              ASSERT_EQ(v.value[131 + dg], occurrences[dg]) << Text(col);
              different += occurrences[dg] > 0;
            }
            ASSERT_EQ(v.value[110], different) << Text(col);
            ASSERT_EQ(v.value[45], static_cast<int>(tens.size())) << Text(col);
            ASSERT_EQ(v.value[62], static_cast<int>(units.size())) << Text(col);
          }
  // The number of ways to choose 5 out of 30; it shows that the nested loops left no column out.
  EXPECT_EQ(columns, 142506);
}

// Inputs that reach the keys' edges: every number even, every number odd,
// a scattered parity table, delays whose sums pass their cell tables.
std::vector<ConditionInputs> EdgeInputs() {
  std::vector<ConditionInputs> out(4);
  for (int n = 0; n <= 55; ++n) {
    out[1].ParityTable[n] = 1;
    out[2].ParityTable[n] = 0;
    out[3].ParityTable[n] = n % 3 == 0 ? 1 : 0;
  }
  for (int n = 1; n <= 55; ++n) {
    out[0].CurrentDelays[n] = n % 40;
    // The five largest of these values are 49 to 45, so a column's sum reaches at most 235 and
    // stays within the 265 that the catalogue test gives as the top of id 114.
    out[0].RecomputedDelays[n] = (n * 11) % 50;
    out[3].CurrentDelays[n] = (n * 13) % 90;
    // Each delay is at least 61, so five of them come to 315 or more, past that same 265.
    out[3].RecomputedDelays[n] = 60 + n;
  }
  for (int n : {3, 17, 29, 41, 52, 55}) out[0].RecentDrawNumbers[n] = n;
  for (int n : {1, 2, 10, 11, 54}) out[3].RecentDrawNumbers[n] = n;
  return out;
}

// The key of an id sums up what the first four numbers contribute to its value. Columns with the
// same key must therefore get the same value from the same fifth number, and one table indexed by
// that number can replace evaluating each column.
TEST(ColumnValues, FifthKeyedValuesAreTheValuesOfEveryColumnWithThatKey) {
  const int numbers[] = {1, 2, 3, 4, 9, 10, 11, 19, 20, 22, 29, 30, 33, 41, 44, 48, 50, 51, 52, 53, 54, 55};
  std::vector<int> ids;
  for (int id = 0; id <= 200; ++id)
    if (ColumnEvaluator::FifthKeyCount(id) > 0) ids.push_back(id);
  // Pins how many ids have a key, so an id that loses its key cannot drop out of the comparison
  // unnoticed.
  ASSERT_EQ(ids.size(), 29u);
  const std::vector<ConditionInputs> inputs = EdgeInputs();
  for (const ConditionInputs& in : inputs) {
    const ColumnEvaluator evaluator{in};
    // The id is part of the map key because every id numbers its keys on its own, from 0 up to its
    // count.
    std::map<std::pair<int, unsigned>, std::array<std::int32_t, 56>> byKey;
    std::map<int, int> beyond;
    ColumnValues v;
    ColumnPrefix prefix;
    ForEveryColumnOf(numbers, [&](const ColumnNumbers& col) {
      evaluator.Evaluate(col, v);
      evaluator.StartColumn(col, prefix);
      for (const int id : ids) {
        const unsigned key = evaluator.FifthKey(prefix, id);
        // A key at or past the count means that no table exists for this start of a column. That
        // is allowed only for ids not declared as always held, and such a column must be skipped
        // before a table is requested.
        if (key >= ColumnEvaluator::FifthKeyCount(id)) {
          ASSERT_FALSE(ColumnEvaluator::FifthKeyAlwaysHeld(id)) << "id " << id << " " << Text(col);
          ++beyond[id];
          continue;
        }
        // The table is filled once, by the first column with this key, and then checked against
        // every later one. Two columns that share a key but disagree for the same fifth number
        // therefore fail here.
        auto [at, fresh] = byKey.try_emplace({id, key});
        if (fresh) evaluator.FifthKeyedValues(key, id, at->second);
        ASSERT_EQ(at->second[col[4]], v.value[id]) << "id " << id << " key " << key << " " << Text(col);
      }
    });
    // The recomputed delays of the last inputs sum past their table.
    EXPECT_EQ(beyond[114] > 0, &in == &inputs.back());
  }
}

// Bounds are used in place of the values, so no column may fall outside them. The inputs mix
// negative and positive shares, where a bound that assumed values of at least 0 would fail.
TEST(ColumnValues, BoundsHoldEveryColumn) {
  ConditionInputs in;
  for (int n = 1; n <= 55; ++n) {
    in.NumberDrawnCount[n] = 90 + (n * 7) % 31;
    in.NumberFrequency[n] = Currency{-5000 + 333 * n};
    in.NumberDelay[n] = (n * 5) % 17;
    in.NumberCycle[n] = Currency{1234 * n};
  }
  for (int a = 1; a <= 55; ++a)
    for (int b = a + 1; b <= 55; ++b) in.PairDelays[100 * a + b] = (a * 31 + b * 17) % 5001;
  const ColumnEvaluator evaluator{in};
  std::uint64_t members = 0;
  std::array<std::int32_t, 56> picchetto{};
  for (int n = 1; n <= 55; ++n) {
    // Leaves out the numbers with remainder 1 by 3. The column 1, 10, 34, 52, 55 therefore holds
    // no member at all, and the bounds must cover that case too.
    if (n % 3 != 1) members |= 1ull << n;
    // The values run from -960 for 1 to 1200 for 55.
    picchetto[static_cast<std::size_t>(n)] = 40 * n - 1000;
  }
  const int numbers[] = {1, 2, 5, 9, 10, 14, 20, 27, 33, 34, 41, 47, 52, 54, 55};
  ColumnValues v;
  ForEveryColumnOf(numbers, [&](const ColumnNumbers& col) {
    evaluator.Evaluate(col, v);
        for (int row = 0; row <= 5; ++row) {
          const auto r = static_cast<std::size_t>(row);
          const ColumnEvaluator::Bounds64 s = evaluator.NumberStatBounds(row);
          ASSERT_LE(s.lo, v.numberStatSums[r]) << Text(col);
          ASSERT_GE(s.hi, v.numberStatSums[r]) << Text(col);
        }
        for (int row = 0; row <= 10; ++row) {
          const ColumnEvaluator::Bounds64 p = evaluator.PairDelayBounds(row);
          ASSERT_LE(p.lo, v.pairDelays[static_cast<std::size_t>(row)]) << Text(col);
          ASSERT_GE(p.hi, v.pairDelays[static_cast<std::size_t>(row)]) << Text(col);
        }
        for (int mode : {0, 4}) {
          const ColumnEvaluator::Bounds64 p = PicchettoEntrySumBounds(members, mode, picchetto);
          const std::int64_t sum = PicchettoEntrySum(col, members, mode, picchetto);
          ASSERT_LE(p.lo, sum) << Text(col);
          ASSERT_GE(p.hi, sum) << Text(col);
        }
  });
  // The statistics' bounds are those of the five smallest and five largest
  // shares: reached by the columns of 1..55 that hold them.
  std::array<std::int64_t, 55> drawn{};
  for (int n = 1; n <= 55; ++n) drawn[static_cast<std::size_t>(n - 1)] = evaluator.Number(n).stats[0];
  std::sort(drawn.begin(), drawn.end());
  // Equality, not just a valid limit: a bound that is too wide would pass the loop above but fail
  // here.
  EXPECT_EQ(evaluator.NumberStatBounds(0).lo, drawn[0] + drawn[1] + drawn[2] + drawn[3] + drawn[4]);
  EXPECT_EQ(evaluator.NumberStatBounds(0).hi, drawn[50] + drawn[51] + drawn[52] + drawn[53] + drawn[54]);
}

// Points count the numbers the column shares with F. In these cases consecutives is the longest
// stretch of shared numbers that are neighbours in F's own order; column numbers outside F, such
// as 15 between 10 and 20, do not interrupt it.
TEST(ColumnValues, FilterColumnPointsAndConsecutives) {
  std::uint64_t f = 0;
  // Bit n stands for number n. The 1ull is needed because numbers reach 55, beyond the width of an
  // int.
  for (int n : {3, 10, 20, 33, 40}) f |= 1ull << n;
  struct { ColumnNumbers column; int points, consecutives; } cases[] = {
      {Col(3, 10, 15, 20, 50), 3, 3},
      {Col(3, 5, 20, 33, 41), 3, 2},
      {Col(1, 2, 4, 5, 6), 0, 0},
      {Col(3, 10, 20, 33, 40), 5, 5},
      {Col(10, 33, 34, 35, 40), 3, 2},  // 20 breaks 10-33; 33-40 join
      {Col(20, 21, 22, 23, 24), 1, 1},  // one member, not the first of F
  };
  for (const auto& c : cases) {
    const FilterColumnScore s = ScoreOnFilterColumn(c.column, f);
    EXPECT_EQ(s.points, c.points) << Text(c.column);
    EXPECT_EQ(s.consecutives, c.consecutives) << Text(c.column);
  }
  // F holds only its highest number here: a single hit with no neighbour still counts as a stretch
  // of 1.
  EXPECT_EQ(ScoreOnFilterColumn(Col(1, 2, 3, 4, 55), 1ull << 55).consecutives, 1);
}

TEST(ColumnValues, PicchettoEntrySums) {
  std::uint64_t set = (1ull << 5) | (1ull << 10) | (1ull << 20);
  std::array<std::int32_t, 56> values{};
  values[5] = 235;
  values[20] = 1000;
  // Mode 0 adds the member numbers times 100 and ignores the value table: (5 + 10) * 100 = 1500,
  // although 10 has no value set. Mode 3 adds the table's entries instead, 235 + 1000 = 1235.
  // Numbers outside the set, such as 33, add nothing in either mode.
  EXPECT_EQ(PicchettoEntrySum(Col(5, 10, 33, 41, 52), set, 0, values), 1500);
  EXPECT_EQ(PicchettoEntrySum(Col(5, 20, 33, 41, 52), set, 0, values), 2500);
  EXPECT_EQ(PicchettoEntrySum(Col(5, 20, 33, 41, 52), set, 3, values), 1235);
  EXPECT_EQ(PicchettoEntrySum(Col(1, 2, 3, 4, 6), set, 0, values), 0);
}

}  // namespace
}  // namespace kvt
