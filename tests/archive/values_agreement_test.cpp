// The archive editor and the condition engine compute many of the same
// quantities of a column; they must agree wherever the quantity is one.
#include <gtest/gtest.h>

#include "archive/draw_values.h"
#include "conditions/engine/column_values.h"

namespace kvt {
namespace {

TEST(ValuesAgreement, EditorValuesMatchTheConditionValues) {
  // Grid column of the editor -> condition id of the same quantity.
  const std::pair<int, int> same[] = {
      {2, 125},  {3, 126},  {4, 127},  {5, 63},   {6, 64},   {7, 5},    {8, 6},   {9, 7},
      {10, 8},   {11, 3},   {12, 4},   {13, 115}, {14, 116}, {15, 117}, {16, 118}, {17, 19},
      {18, 20},  {19, 12},  {20, 21},  {21, 22},  {22, 15},  {23, 16},  {24, 17}, {25, 18},
      {26, 110}, {27, 1},   {28, 2},   {29, 13},  {41, 9},   {42, 10},  {43, 11}, {44, 38},
      {45, 39},  {46, 40},  {47, 41},  {48, 111}, {49, 112}, {50, 113}, {52, 128}, {53, 129},
      {54, 130}, {55, 45},  {56, 62},  {57, 79},  {58, 34},  {59, 35},  {60, 36}, {61, 37}};
  ColumnEvaluator evaluator{ConditionInputs{}};
  ColumnValues cv;
  long index = 0, checked = 0;
  for (int a = 1; a <= 51; ++a)
    for (int b = a + 1; b <= 52; ++b)
      for (int c = b + 1; c <= 53; ++c)
        for (int d = c + 1; d <= 54; ++d)
          for (int e = d + 1; e <= 55; ++e) {
            if (index++ % 13 != 0) continue;  // a spread sample of every column
            ++checked;
            RunningDelayTable delays;
            const DrawValues v = ComputeDrawValues({a, b, c, d, e}, delays);
            const ColumnNumbers col{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                    static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                                    static_cast<std::uint8_t>(e)};
            evaluator.Evaluate(col, cv);
            for (auto [column, id] : same)
              ASSERT_EQ(v[column], cv.value[id]) << a << " " << b << " " << c << " " << d << " " << e
                                                 << ": " << DrawValueHeader(column) << " / id " << id;
            // Digit presence: the editor shows at most 5.
            for (int dg = 0; dg <= 9; ++dg) ASSERT_EQ(v[31 + dg], std::min(cv.value[131 + dg], 5));
          }
  EXPECT_GT(checked, 260000);
}

}  // namespace
}  // namespace kvt
