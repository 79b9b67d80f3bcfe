// The values the reduced route judges, for the columns whose values are
// easy to get wrong: parity runs, digits, symmetries and consecutives.
#include <gtest/gtest.h>

#include "conditions/engine/column_values.h"
#include "../../development/engine/family_fixture.h"

namespace kvt {
namespace {

using testing_families::Col;
using testing_families::ExpectValues;

// Ids: 2 longest even run, 4 longest odd run, 15 changes, 16 odd to even,
// 17 even to odd, 18 longest alternation, 21 runs of even length, 22 runs
// of odd length.
TEST(ReducedValues, ParityRuns) {
  ExpectValues(ConditionInputs{}, {
      {Col(2, 4, 6, 8, 10), {{2, 5}, {4, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {21, 0}, {22, 1}}},
      {Col(11, 13, 15, 17, 19), {{2, 0}, {4, 5}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {21, 0}, {22, 1}}},
      {Col(1, 2, 3, 4, 5), {{2, 1}, {4, 1}, {15, 4}, {16, 2}, {17, 2}, {18, 4}, {21, 0}, {22, 5}}},
      {Col(10, 21, 32, 43, 54), {{2, 1}, {4, 1}, {15, 4}, {16, 2}, {17, 2}, {18, 4}, {21, 0}, {22, 5}}},
      {Col(3, 7, 12, 20, 33), {{2, 2}, {4, 2}, {15, 2}, {16, 1}, {17, 1}, {18, 1}, {21, 2}, {22, 1}}},
      {Col(2, 4, 7, 8, 10), {{2, 2}, {4, 1}, {15, 2}, {16, 1}, {17, 1}, {18, 2}, {21, 2}, {22, 1}}},
      {Col(5, 11, 14, 22, 40), {{2, 3}, {4, 2}, {15, 1}, {16, 1}, {17, 0}, {18, 1}, {21, 1}, {22, 1}}},
      {Col(2, 3, 5, 7, 9), {{2, 1}, {4, 4}, {15, 1}, {16, 0}, {17, 1}, {18, 1}, {21, 1}, {22, 1}}},
      {Col(1, 3, 6, 7, 10), {{2, 1}, {4, 2}, {15, 3}, {16, 2}, {17, 1}, {18, 3}, {21, 1}, {22, 3}}},
      {Col(1, 4, 6, 7, 10), {{2, 2}, {4, 1}, {15, 3}, {16, 2}, {17, 1}, {18, 2}, {21, 1}, {22, 3}}},
  });
}

// Ids: 9 symmetries, 10 direct, 11 inverse, 45 different tens, 62 different
// units, 63 consecutive total, 64 longest run, 79 different tens + units,
// 110 number of digits, 128 tens sum, 129 units sum, 130 both, 131 + d
// occurrences of digit d.
TEST(ReducedValues, DigitsSymmetriesAndConsecutives) {
  ExpectValues(ConditionInputs{}, {
      {Col(1, 2, 3, 4, 5), {{131, 0}, {132, 1}, {136, 1}, {137, 0}, {110, 5}, {128, 0}, {129, 15}, {45, 1},
                            {62, 5}, {10, 0}, {11, 2}, {9, 2}, {63, 5}, {64, 5}, {79, 6}}},
      {Col(3, 8, 17, 30, 44), {{63, 1}, {64, 1}}},
      {Col(1, 2, 5, 6, 9), {{63, 4}, {64, 2}}},
      {Col(1, 5, 6, 9, 10), {{63, 4}, {64, 2}}},
      {Col(10, 11, 12, 20, 21), {{63, 5}, {64, 3}, {132, 5}, {131, 2}, {133, 3}, {10, 2}, {11, 0}}},
      {Col(5, 15, 25, 35, 55), {{136, 6}, {62, 1}, {45, 5}, {128, 11}, {129, 25}}},
      {Col(7, 18, 29, 40, 51), {{132, 2}, {131, 1}, {110, 8}}},
      {Col(29, 38, 39, 48, 49), {{130, 59}, {128, 16}, {129, 43}}},
  });
}

// Ids: 110 number of digits, 128 tens sum, 129 units sum, 130 both, 131 + d
// occurrences of digit d; 144 + k distance of pair k (k = 1 numbers 1-2, 4
// numbers 1-5, 10 numbers 4-5); 112 even sum, 113 odd sum, 115 extreme gap,
// 118 mean gap (halves to even), 126 even centre, 127 odd centre.
TEST(ReducedValues, DigitsDistancesSumsAndGaps) {
  ExpectValues(ConditionInputs{}, {
      {Col(1, 2, 3, 4, 5), {{128, 0}, {129, 15}, {130, 15}, {110, 5}, {131, 0}, {145, 1}, {149, 1}, {152, 1},
                            {154, 1}, {148, 4}}},
      {Col(10, 20, 30, 40, 50), {{128, 15}, {129, 0}, {131, 5}, {110, 6}}},
      {Col(1, 11, 21, 31, 41), {{132, 6}, {110, 4}, {112, 0}, {126, 0}}},
      {Col(51, 52, 53, 54, 55), {{128, 25}, {129, 15}, {136, 6}, {131, 0}, {110, 5}}},
      {Col(19, 28, 37, 46, 50), {{110, 10}}},
      {Col(38, 39, 47, 48, 49), {{128, 18}, {129, 41}, {130, 59}}},
      {Col(1, 2, 3, 4, 55), {{148, 54}, {154, 51}}},
      {Col(1, 3, 5, 7, 11), {{115, 10}, {118, 2}, {112, 0}, {113, 27}}},
      {Col(1, 5, 9, 13, 15), {{115, 14}, {118, 4}}},
      {Col(2, 4, 6, 8, 10), {{113, 0}, {127, 0}, {112, 30}}},
  });
}

}  // namespace
}  // namespace kvt
