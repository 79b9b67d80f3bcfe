/*
 * Checks how a state gets its system defaults, once from FillStartupSystemTables on a newly built
 * ProgramState and once from ResetSystemSettings on the fixture's s_ after use. The reset test
 * first puts values other than the defaults into settings, tables and the column store, then calls
 * the reset once. After that it compares one group of fields with their defaults and a second
 * group with the values they had before the call. The calls counted in hooks_ show what the reset
 * set off besides changing the state.
 */
#include "system/new_system.h"

#include "system_fixture.h"

namespace kvt::testing {
namespace {

using NewSystemTest = SystemTest;

TEST_F(NewSystemTest, StartUpFillsTheSystemTables) {
  ProgramState t;
  FillStartupSystemTables(t);
  // Index 0 is checked along with 1 to 5. With a minimum of 0 and a maximum of 111111, the limits
  // start out as wide as they go.
  for (int i = 0; i <= 5; ++i) {
    EXPECT_EQ(t.filters.EqualPointsMax[i], 111111);
    EXPECT_EQ(t.filters.EqualConsecutivesMax[i], 111111);
    EXPECT_EQ(t.filters.EqualPointsMin[i], 0);
  }
  EXPECT_EQ(t.system.ReductionFactor, 1);
  // The table starts with a highest row of 1, not empty, so its first row can be addressed before
  // any filter column exists.
  EXPECT_EQ(t.filters.FilterColumnNumbers.RowHi(), 1);
  EXPECT_EQ(t.filters.FilterColumnNumbers.ColHi(), 55);
  EXPECT_EQ(t.filters.FilterColumnPoints.ColHi(), 5);
  // Reading cell (0, 0) needs storage behind it, so the allocation is checked first for the same
  // q.
  for (int q = 1; q <= 20; ++q) {
    EXPECT_TRUE(t.filters.QuadroColumns[q].IsAllocated());
    EXPECT_EQ(t.filters.QuadroColumns[q](0, 0), 0);
  }
  // The defaults go into columns 1 to 5 of a pattern row; column 0 stays 0. Row 11 is the last one
  // the reset test walks through too.
  EXPECT_EQ(t.conditions.SequelaPatterns(11, 5), 3);
  EXPECT_EQ(t.conditions.SequelaPatterns(11, 0), 0);
  EXPECT_EQ(t.conditions.ParityPatterns(1, 1), 2);
}

TEST_F(NewSystemTest, ResetEmptiesTheSystemAndKeepsWhatItShould) {
  // A system in use.
  s_.system.Prediction[7] = 2;
  s_.system.PredictionFixedCount = 1;
  s_.system.ReductionFactor = 4;
  s_.system.GuaranteeSetting = 23;
  s_.system.OrthogonalChoice = 3;
  s_.system.ReductionPercent = 40;
  s_.system.SystemModified = 1;
  s_.system.QuotaCount = 3;
  s_.system.PrintJobName = "stampa";
  s_.system.PrintStop = 1;
  s_.system.ColumnDifference = 3;
  s_.shell.ChosenFileName = "/home/utente/x";
  s_.conditions.ConditionActive[140] = 1;
  s_.conditions.ConditionCellState(12, 3) = 2;
  s_.conditions.ConditionCellLevel(12, 3) = 5;
  s_.conditions.SumTable(4, 265) = 1;
  // Column 0 gets 3, the very value that columns 1 to 5 hold by default. A reset that filled the
  // whole row with 3 would leave it standing, and the check for 0 below would catch that.
  s_.conditions.SequelaPatterns(2, 0) = 3;
  s_.conditions.PicchettoSumCount = 4;
  s_.conditions.PicchettoSumRanges(55, 5, 4) = 9;
  s_.conditions.NumberStatRanges(5, 8) = Currency{50000};
  s_.rules.LinkMembers(15, 200) = 1;
  s_.rules.MixedLevelMatrix(40, 40) = 1;
  s_.filters.FilterColumnCount = 30;
  // Grown to 31 rows so that the reset has to bring the bounds back as well as the contents: the
  // highest row must be 1 again afterwards.
  s_.filters.FilterColumnNumbers.Redim(0, 31, 0, 55);
  s_.filters.FilterColumnLevels(1, 20000, 5) = 3;
  s_.filters.EqualPointsMax[2] = 4;
  s_.filters.QuadroColumnCount[7] = 2;
  s_.filters.QuadroColumns[7].Redim(1, 2, 1, 55);
  s_.filters.QuadroPoints(20, 1000, 5) = 1;
  s_.filters.QuadroHitsMax[4] = 9;
  s_.developmentStatistics.PairDelayDistribution(10, 5000) = 8;
  s_.columns.NumberOccurrences[3] = 2;
  // Puts 20 columns in the store, so the zero counters and the zero in cell (1, 1) checked later
  // are the work of the reset. The two counts after it are set by hand to values that differ from
  // 20.
  FillStore(20);
  s_.columns.FinalColumnCount = 5;
  s_.columns.RepresentedColumnCount = 9;
  // What a new system keeps.
  s_.conditions.ConditionLevel[120] = 7;
  s_.conditions.RecentDrawNumbers[9] = 9;
  s_.conditions.RecentDrawsCompared = 4;
  s_.system.EuroNumberChoice[2] = 1;
  s_.system.CurrentSystemName = "mio";
  s_.system.RecomputeRequest = 1;

  ResetSystemSettings(s_);

  EXPECT_EQ(s_.system.Prediction[7], 0);
  EXPECT_EQ(s_.system.PredictionFixedCount, 0);
  // The neutral value here is 1 and not 0, as at start-up; the percentage below likewise goes back
  // to 100. Clearing all settings to zero would break both.
  EXPECT_EQ(s_.system.ReductionFactor, 1);
  EXPECT_EQ(s_.system.GuaranteeSetting, 0);
  EXPECT_EQ(s_.system.OrthogonalChoice, 0);
  EXPECT_FLOAT_EQ(s_.system.ReductionPercent, 100);
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_EQ(s_.system.QuotaCount, 0);
  EXPECT_EQ(s_.system.PrintJobName, "");
  EXPECT_EQ(s_.system.PrintStop, 0);
  EXPECT_EQ(s_.system.ColumnDifference, 0);
  EXPECT_EQ(s_.shell.ChosenFileName, "");
  EXPECT_EQ(s_.conditions.ConditionActive[140], 0);
  EXPECT_EQ(s_.conditions.ConditionCellState(12, 3), 0);
  EXPECT_EQ(s_.conditions.ConditionCellLevel(12, 3), 0);
  EXPECT_EQ(s_.conditions.SumTable(4, 265), 0);
  EXPECT_EQ(s_.conditions.SequelaPatterns(2, 0), 0);
  // All 55 cells are checked, because the defaults must be written again after the tables are
  // cleared. Column 0, checked just above, is left out.
  for (int p = 1; p <= 11; ++p)
    for (int j = 1; j <= 5; ++j) {
      EXPECT_EQ(s_.conditions.SequelaPatterns(p, j), 3);
      EXPECT_EQ(s_.conditions.ParityPatterns(p, j), 2);
    }
  EXPECT_EQ(s_.conditions.PicchettoSumCount, 0);
  EXPECT_EQ(s_.conditions.PicchettoSumRanges(55, 5, 4), 0);
  EXPECT_EQ(s_.conditions.NumberStatRanges(5, 8), Currency{});
  EXPECT_EQ(s_.rules.LinkMembers(15, 200), 0);
  EXPECT_EQ(s_.rules.MixedLevelMatrix(40, 40), 0);
  EXPECT_EQ(s_.filters.FilterColumnCount, 0);
  EXPECT_EQ(s_.filters.FilterColumnNumbers.RowHi(), 1);
  EXPECT_EQ(s_.filters.FilterColumnLevels(1, 20000, 5), 0);
  EXPECT_EQ(s_.filters.EqualPointsMax[2], kNoLimit);
  EXPECT_EQ(s_.filters.EqualConsecutivesMax[5], kNoLimit);
  EXPECT_EQ(s_.filters.QuadroColumnCount[7], 0);
  // The two rows given to this table are gone: its highest row is 0, in step with the count of 0
  // for the same index.
  EXPECT_EQ(s_.filters.QuadroColumns[7].RowHi(), 0);
  EXPECT_EQ(s_.filters.QuadroPoints(20, 1000, 5), 0);
  EXPECT_EQ(s_.filters.QuadroHitsMax[4], 0);
  EXPECT_EQ(s_.developmentStatistics.PairDelayDistribution(10, 5000), 0);
  EXPECT_EQ(s_.columns.NumberOccurrences[3], 0);
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_EQ(s_.columns.TotalColumnCount, 0);
  EXPECT_EQ(s_.columns.FinalColumnCount, 0);
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  EXPECT_EQ(s_.columns.RepresentedColumnCount, 0);
  EXPECT_EQ(s_.columns.ColumnsStore(1, 1), 0);

  EXPECT_EQ(s_.conditions.ConditionLevel[120], 7);
  EXPECT_EQ(s_.conditions.RecentDrawNumbers[9], 9);
  EXPECT_EQ(s_.conditions.RecentDrawsCompared, 4);
  EXPECT_EQ(s_.system.EuroNumberChoice[2], 1);
  EXPECT_EQ(s_.system.CurrentSystemName, "mio");
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
  EXPECT_EQ(s_.columns.ColumnsToSave, -1);
  EXPECT_EQ(s_.columns.UnsavedColumns, -1);

  // The reset refreshes the prediction exactly once and makes a single toolbar call, with 20 and
  // true. It asks for no refresh of the conditions, although it has cleared their tables.
  EXPECT_EQ(hooks_.predictionRefreshes, 1);
  EXPECT_EQ(hooks_.reducedColour, 12632319);
  ASSERT_EQ(hooks_.toolbar.size(), 1u);
  EXPECT_EQ(hooks_.toolbar[0], std::make_pair(20, true));
  EXPECT_EQ(hooks_.conditionRefreshes, 0);
}

}  // namespace
}  // namespace kvt::testing
