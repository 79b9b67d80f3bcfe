// The worked examples of the small-count conditions that the editors of
// remainders, paired counts and sequences show: every one of the sixteen
// paired counts of a column, the sequence values (ids 48..50 with the
// prediction places that FillConditionInputs hands over) and the eight
// remainders, all through the one evaluator.
#include <gtest/gtest.h>

#include <array>

#include "../../development/engine/family_fixture.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"

namespace kvt {
namespace {

using testing_families::Col;
using testing_families::Text;

constexpr std::array<int, 16> kPairedIds = {1, 2, 3, 4, 13, 14, 19, 20, 21, 22, 34, 35, 36, 37, 63, 64};

TEST(SmallCountValues, EveryPairedCountOfAColumn) {
  const ColumnEvaluator evaluator{ConditionInputs{}};
  struct Case {
    ColumnNumbers column;
    std::array<int, 16> values;
  };
  const Case cases[] = {
      {Col(3, 5, 7, 8, 20), {2, 2, 3, 3, 2, 1, 3, 1, 1, 1, 2, 2, 4, 1, 2, 2}},
      {Col(10, 11, 12, 30, 31), {3, 2, 2, 1, 0, 0, 1, 3, 1, 3, 3, 2, 4, 3, 5, 3}},
      {Col(4, 13, 22, 37, 50), {3, 1, 2, 1, 0, 0, 0, 4, 0, 5, 4, 3, 2, 3, 1, 1}},
      {Col(1, 3, 5, 7, 9), {0, 0, 5, 5, 4, 2, 4, 0, 0, 1, 3, 4, 3, 4, 1, 1}},
      {Col(2, 4, 9, 11, 13), {2, 2, 3, 3, 3, 2, 3, 1, 1, 1, 2, 1, 4, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    const ColumnValues v = evaluator.Evaluate(c.column);
    for (std::size_t k = 0; k < kPairedIds.size(); ++k)
      EXPECT_EQ(v.value[kPairedIds[k]], c.values[k]) << Text(c.column) << " id " << kPairedIds[k];
  }
}

TEST(SmallCountValues, SequencesAndNeighboursInThePrediction) {
  ProgramState s;
  FillStartupTables(s.tables);  // the parity table
  for (int n : {3, 8, 9, 15, 21, 22, 40}) s.system.Prediction[n] = 1;
  s.system.Prediction[21] = 2;  // a fixed number belongs to the prediction too
  const ColumnEvaluator evaluator{FillConditionInputs(s)};
  testing_families::ExpectValues(evaluator, {
      {Col(3, 4, 5, 20, 31), {{5, 0}, {6, 1}, {7, 2}, {8, 1}, {38, 2}, {39, 0}, {40, 1}, {41, 0}}},
      {Col(7, 8, 20, 21, 22), {{5, 0}, {6, 1}, {7, 3}, {8, 2}, {38, 0}, {39, 1}, {40, 1}, {41, 0}}},
      {Col(1, 2, 10, 11, 30), {{38, 1}, {39, 2}, {40, 0}, {41, 0}}},
      {Col(2, 7, 10, 15, 22), {{9, 2}, {10, 0}, {11, 2}, {15, 4}, {16, 2}, {17, 2}, {18, 4}}},
      {Col(2, 4, 7, 9, 12), {{9, 2}, {10, 1}, {11, 1}, {15, 2}, {16, 1}, {17, 1}, {18, 1}}},
      {Col(8, 9, 15, 22, 40), {{48, 0}, {49, 1}, {50, 3}}},
      {Col(3, 8, 9, 15, 21), {{48, 2}, {49, 3}, {50, 4}}},
      // 10 lies outside the prediction: no pair or window runs through it.
      {Col(8, 9, 10, 15, 21), {{48, 0}, {49, 0}, {50, 2}}},
  });
}

TEST(SmallCountValues, RemaindersOfTheSumByTwoToNine) {
  const ColumnEvaluator evaluator{ConditionInputs{}};
  struct Case {
    ColumnNumbers column;
    std::array<int, 8> values;  // divisors 2..9
  };
  const Case cases[] = {
      {Col(1, 2, 3, 4, 5), {1, 0, 3, 0, 3, 1, 7, 6}},
      {Col(51, 52, 53, 54, 55), {1, 1, 1, 0, 1, 6, 1, 4}},
  };
  for (const Case& c : cases) {
    const ColumnValues v = evaluator.Evaluate(c.column);
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(v.value[100 + k], c.values[static_cast<std::size_t>(k)]) << Text(c.column) << " divisor " << k + 2;
  }
}

}  // namespace
}  // namespace kvt
