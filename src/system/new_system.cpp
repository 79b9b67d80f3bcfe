#include "system/new_system.h"

#include "conditions/engine/development_statistics.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/shared_tables.h"
#include "system/current_system.h"

namespace kvt {

void ResetSystemSettings(ProgramState& s) {
  RulesState& r = s.rules;
  ConditionsState& k = s.conditions;
  FiltersState& f = s.filters;
  SystemState& sys = s.system;
  ColumnsState& c = s.columns;

  r.LinkErrorRange.Fill(0);
  r.LinkInUse.Fill(0);
  r.LinkMembers.Fill(0);
  r.LinkOfCondition.Fill(0);
  r.PointQuadroInUse.Fill(0);
  r.PointQuadroRange.Fill(0);
  r.PointQuadroMembers.Fill(0);
  r.PointConditionUsed.Fill(0);
  k.PicchettoSumMode.Fill(0);
  k.PicchettoSumLevels.Fill(0);
  k.PicchettoSumRanges.Fill(0);
  k.PicchettoSumNumbers.Fill(0);
  k.PicchettoTable.Fill(0);
  k.PicchettoSumCount = 0;
  s.developmentStatistics.AmbataDelaySumDistribution.Fill(0);
  k.AmbataDelaySumState.Fill(0);
  k.TensUnitsDiffSumState.Fill(0);
  k.TensUnitsDiffSumLevels.Fill(0);
  k.PairDelayLevels.Fill(0);
  k.PairDelayRanges.Fill(0);
  k.NumberStatRanges.Fill(Currency{});
  k.NumberStatLevels.Fill(0);
  f.QuadroActive.Fill(0);
  f.QuadroColumnCount.Fill(0);
  f.QuadroLogic.Fill(0);
  f.QuadroPoints.Fill(0);
  s.shell.ChosenFileName.clear();
  f.QuadroAcceptedMax.Fill(0);
  f.QuadroAcceptedMin.Fill(0);
  f.QuadriOrToGuess.Fill(0);
  // The hits limits go with the rest of the quadri, so that a new system
  // brings no limits of the old one.
  f.QuadroHitsMin.Fill(0);
  f.QuadroHitsMax.Fill(0);
  f.FilterColumnCount = 0;
  sys.SystemCostText.clear();
  sys.QuotaCount = 0;
  k.DigitPositionState.Fill(0);
  k.RemainderTable.Fill(0);
  k.PairDistanceTable.Fill(0);
  k.BoxTable.Fill(0);
  k.GapTable.Fill(0);
  k.CentreTable.Fill(0);
  k.SumTable.Fill(0);
  k.TensUnitsSumState.Fill(0);
  k.DigitCountState.Fill(0);
  k.DigitPresenceState.Fill(0);
  k.SequelaPatterns.Fill(0);
  sys.DevelopmentDone = 0;
  SetDefaultOddEvenPatterns(s);  // symbols 3 and parities 2; lengths stay 0
  k.DigitPositionLevels.Fill(0);
  k.DigitPresenceLevels.Fill(0);
  k.DigitCountLevels.Fill(0);
  r.MixedLevelMatrix.Fill(0);
  r.MixedLevelMax.Fill(0);
  r.MixedLevelMin.Fill(0);
  r.LevelMax.Fill(0);
  r.LevelMin.Fill(0);
  f.FilterColumnLevels.Fill(0);
  k.ConditionCellLevel.Fill(0);
  k.ConditionCellState.Fill(0);
  sys.Prediction.Fill(0);
  EraseDevelopmentStatistics(s.developmentStatistics);
  sys.PredictionFixedCount = 0;
  c.EraseWinResults();
  sys.ColumnDifference = 0;
  k.ConditionActive.Fill(0);
  sys.PrintJobName.clear();
  sys.PrintStop = 0;
  MarkSystemUnchanged(s);
  ClearColumnsOutOfDate(s);
  sys.ReductionFactor = 1;
  sys.GuaranteeSetting = 0;
  sys.OrthogonalChoice = 0;
  for (int q = 1; q <= 20; ++q) f.QuadroColumns[q].Redim(0, 0, 0, 0);
  // Room for filter column 1 stays, all zero.
  f.FilterColumnNumbers.Redim(0, 1, 0, 55);
  f.FilterColumnPoints.Redim(0, 1, 0, 5);
  f.FilterColumnConsecutives.Redim(0, 1, 0, 5);
  f.EqualConsecutivesMax.Fill(kNoLimit);
  f.EqualConsecutivesMin.Fill(0);
  f.EqualPointsMax.Fill(kNoLimit);
  f.EqualPointsMin.Fill(0);
  c.ColumnsStore.Allocate(c.StoreCapacity);
  sys.ReductionPercent = 100.0f;
  c.StoredColumnCount = 0;
  c.TotalColumnCount = 0;
  c.FinalColumnCount = 0;
  c.PassedColumnCount = 0;
  c.RepresentedColumnCount = 0;

  s.hooks->RefreshPredictionBoard();
  s.hooks->SetReducedCounterColour(kReducedCounterPink);
  s.hooks->SetPredictionFrameCaption("Pronostico:");
  s.hooks->SetStatusPanel(1, "Previsione Colonne = 0");
  s.hooks->EnableToolbarButton(20, true);
}

}  // namespace kvt
