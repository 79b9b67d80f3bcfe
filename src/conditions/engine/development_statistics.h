// Counting the columns of the system in development by the value of every
// condition quantity.
#pragma once

#include "conditions/engine/column_values.h"
#include "core/state/development_statistics_state.h"

namespace kvt {

// Sets every entry of the nineteen tables to 0.
void EraseDevelopmentStatistics(DevelopmentStatistics& stats);

// Adds one column: one to the matching entry of every table this routine
// fills (five entries of ValueGridDistribution row 0, ten of
// PairDelayDistribution, one per evaluated parity pattern and sequela).
// Patterns 1..parityPatternCount and sequele 1..sequelaCount are counted;
// counts outside 0..11 are taken as the nearest bound. A delay sum outside
// its table (recomputed delays above 265, current delays above 210) and a
// pair delay outside 0..5000 add nothing for that quantity only.
// ConditionDistribution rows 31..33 and DigitPositionDistribution are never
// touched here.
void AccumulateColumnStatistics(DevelopmentStatistics& stats, const ColumnValues& values,
                                const ColumnNumbers& column, int parityPatternCount,
                                int sequelaCount);
// The same, computing the values with `evaluator`.
void AccumulateColumnStatistics(DevelopmentStatistics& stats, const ColumnEvaluator& evaluator,
                                const ColumnNumbers& column, int parityPatternCount,
                                int sequelaCount);

// The engines' own count of the digit at each position (ids 88..97).
void AccumulateDigitPositions(DevelopmentStatistics& stats, const ColumnValues& values);

// Adds every entry of `part` to `total` (engines that count on several
// threads merge their tables in the sequential order).
void MergeDevelopmentStatistics(DevelopmentStatistics& total, const DevelopmentStatistics& part);

}  // namespace kvt
