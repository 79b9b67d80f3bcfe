// The value-table conditions whose values are numbers 0..55 of a column: the
// boxes (ids 119..123, BoxTable), the distances (115..118, GapTable), the
// centres (125..127, CentreTable) and the pair distances (145..154,
// PairDistanceTable). Each configures the value-table editor frame; the
// value of a draw is ColumnEvaluator's, the distribution of the system in
// development its row of ValueGridDistribution.
#pragma once

#include <cstdint>

#include "conditions/editors/value_table_condition.h"
#include "core/bounded_array.h"

namespace kvt {

using PredictionTable = Bounded<Long, 0, 55>;
using ParityTableBytes = Bounded<std::uint8_t, 0, 55>;

// The reachable values of a kind for the numbers in play (prediction
// entry above 0; fixed numbers count like the others).
// Box k: the k-th smallest to the (6 - k)-th largest; none below five numbers.
ReachableRange BoxReachableRange(const PredictionTable& prediction, int box);
// Distance kinds 1 extreme, 2 minimum, 3 maximum, 4 mean; 0..55 below five
// numbers. The minimum ends at the largest gap five numbers in play can
// keep between neighbours.
ReachableRange GapReachableRange(const PredictionTable& prediction, int kind);
// Centre kinds 1 total, 2 even, 3 odd; 0..55 below five numbers.
ReachableRange CentreReachableRange(const PredictionTable& prediction, const ParityTableBytes& parity, int kind);
// Pair k (1-2, 1-3, 1-4, 1-5, 2-3, 2-4, 2-5, 3-4, 3-5, 4-5): 1 to the
// (6 - j)-th largest number in play, j the later place of the pair; none
// below five numbers.
ReachableRange PairDistanceReachableRange(const PredictionTable& prediction, int pair);

// The later place (2..5) of pair 1..10.
int PairLaterPlace(int pair);

// What the four share: one id per kind, the draw's value from the one
// evaluator, the distribution from its row of ValueGridDistribution.
class ValueGridCondition : public ValueTableCondition {
 public:
  bool DrawValues(const ProgramState& state, int kind, std::span<const DrawNumbers> draws,
                  std::vector<RowEntries>& out) const override;
  std::int32_t Distribution(const ProgramState& state, int kind, int v) const override;

 protected:
  // Row of ValueGridDistribution of `kind`.
  virtual int DistributionRow(int kind) const = 0;
  // The window frame's common settings of the 5 x 11 grids (values 1..55).
  void UseFiveByElevenGrid();
};

class BoxCondition : public ValueGridCondition {
 public:
  BoxCondition();
  ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const override;

 protected:
  int DistributionRow(int kind) const override { return 3 + kind; }
};

class GapCondition : public ValueGridCondition {
 public:
  GapCondition();
  ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const override;

 protected:
  int DistributionRow(int kind) const override;
};

class CentreCondition : public ValueGridCondition {
 public:
  CentreCondition();
  ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const override;

 protected:
  int DistributionRow(int kind) const override { return 11 + kind; }
};

class PairDistanceCondition : public ValueGridCondition {
 public:
  PairDistanceCondition();
  ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const override;

 protected:
  int DistributionRow(int kind) const override { return 14 + kind; }
};

}  // namespace kvt
