#include "conditions/engine/development_statistics.h"

#include <algorithm>

namespace kvt {
namespace {

template <class Table>
void AddTable(Table& total, const Table& part) {
  for (std::size_t i = 0; i < total.v.size(); ++i) total.v[i] += part.v[i];
}

}  // namespace

void EraseDevelopmentStatistics(DevelopmentStatistics& stats) { stats = DevelopmentStatistics{}; }

void AccumulateColumnStatistics(DevelopmentStatistics& s, const ColumnValues& values,
                                const ColumnNumbers& column, int parityPatternCount,
                                int sequelaCount) {
  const auto& v = values.value;

  // Generic conditions: rows 1..22 are ids 1..22, 23..30 ids 34..41,
  // 34..39 ids 45..50, 40..42 ids 62..64; 31..33 (ids 42..44) stay empty.
  for (int r = 1; r <= 22; ++r) s.ConditionDistribution(r, v[r]) += 1;
  for (int r = 23; r <= 30; ++r) s.ConditionDistribution(r, v[r + 11]) += 1;
  for (int r = 34; r <= 39; ++r) s.ConditionDistribution(r, v[r + 11]) += 1;
  for (int r = 40; r <= 42; ++r) s.ConditionDistribution(r, v[r + 22]) += 1;

  // Digits, tens and units.
  s.TensUnitsDiffSumDistribution[v[79]] += 1;
  s.TensUnitsSumDistribution(0, v[128]) += 1;
  s.TensUnitsSumDistribution(1, v[129]) += 1;
  s.TensUnitsSumDistribution(2, v[130]) += 1;
  for (int d = 0; d <= 9; ++d) s.DigitDistribution(d, v[131 + d]) += 1;
  s.DigitDistribution(10, v[110]) += 1;

  // Number-valued quantities.
  for (const std::uint8_t n : column) s.ValueGridDistribution(0, n) += 1;
  s.ValueGridDistribution(2, v[115]) += 1;
  s.ValueGridDistribution(3, v[116]) += 1;
  s.ValueGridDistribution(1, v[117]) += 1;
  s.ValueGridDistribution(10, v[118]) += 1;
  for (int box = 0; box < 5; ++box) s.ValueGridDistribution(4 + box, v[119 + box]) += 1;
  s.ValueGridDistribution(12, v[125]) += 1;
  s.ValueGridDistribution(13, v[126]) += 1;
  s.ValueGridDistribution(14, v[127]) += 1;
  for (int pair = 1; pair <= 10; ++pair) s.ValueGridDistribution(14 + pair, v[144 + pair]) += 1;

  s.RemainderDistribution2[v[100]] += 1;
  s.RemainderDistribution3[v[101]] += 1;
  s.RemainderDistribution4[v[102]] += 1;
  s.RemainderDistribution5[v[103]] += 1;
  s.RemainderDistribution6[v[104]] += 1;
  s.RemainderDistribution7[v[105]] += 1;
  s.RemainderDistribution8[v[106]] += 1;
  s.RemainderDistribution9[v[107]] += 1;

  s.SumDistribution(0, v[111]) += 1;
  s.SumDistribution(1, v[112]) += 1;
  s.SumDistribution(2, v[113]) += 1;
  if (v[114] >= 0 && v[114] <= 265) s.SumDistribution(3, v[114]) += 1;

  const int patterns = std::clamp(parityPatternCount, 0, 11);
  for (int i = 1; i <= patterns; ++i) s.OddEvenPatternDistribution(i, v[50 + i]) += 1;

  if (v[141] >= 0 && v[141] <= 210) s.AmbataDelaySumDistribution[v[141]] += 1;

  for (int pair = 1; pair <= 10; ++pair) {
    const std::int32_t delay = values.pairDelays[static_cast<std::size_t>(pair)];
    if (delay >= 0 && delay <= 5000) s.PairDelayDistribution(pair, delay) += 1;
  }

  const int sequele = std::clamp(sequelaCount, 0, 11);
  for (int i = 1; i <= sequele; ++i) s.OddEvenSequeleDistribution(i, v[22 + i]) += 1;
}

void AccumulateColumnStatistics(DevelopmentStatistics& stats, const ColumnEvaluator& evaluator,
                                const ColumnNumbers& column, int parityPatternCount,
                                int sequelaCount) {
  ColumnValues values;
  evaluator.Evaluate(column, values);
  AccumulateColumnStatistics(stats, values, column, parityPatternCount, sequelaCount);
}

void AccumulateDigitPositions(DevelopmentStatistics& stats, const ColumnValues& values) {
  for (int s = 0; s <= 9; ++s) stats.DigitPositionDistribution(s, values.value[88 + s]) += 1;
}

void MergeDevelopmentStatistics(DevelopmentStatistics& t, const DevelopmentStatistics& p) {
  AddTable(t.ConditionDistribution, p.ConditionDistribution);
  AddTable(t.OddEvenSequeleDistribution, p.OddEvenSequeleDistribution);
  AddTable(t.OddEvenPatternDistribution, p.OddEvenPatternDistribution);
  AddTable(t.ValueGridDistribution, p.ValueGridDistribution);
  AddTable(t.SumDistribution, p.SumDistribution);
  AddTable(t.RemainderDistribution2, p.RemainderDistribution2);
  AddTable(t.RemainderDistribution3, p.RemainderDistribution3);
  AddTable(t.RemainderDistribution4, p.RemainderDistribution4);
  AddTable(t.RemainderDistribution5, p.RemainderDistribution5);
  AddTable(t.RemainderDistribution6, p.RemainderDistribution6);
  AddTable(t.RemainderDistribution7, p.RemainderDistribution7);
  AddTable(t.RemainderDistribution8, p.RemainderDistribution8);
  AddTable(t.RemainderDistribution9, p.RemainderDistribution9);
  AddTable(t.DigitDistribution, p.DigitDistribution);
  AddTable(t.TensUnitsSumDistribution, p.TensUnitsSumDistribution);
  AddTable(t.TensUnitsDiffSumDistribution, p.TensUnitsDiffSumDistribution);
  AddTable(t.AmbataDelaySumDistribution, p.AmbataDelaySumDistribution);
  AddTable(t.PairDelayDistribution, p.PairDelayDistribution);
  AddTable(t.DigitPositionDistribution, p.DigitPositionDistribution);
}

}  // namespace kvt
