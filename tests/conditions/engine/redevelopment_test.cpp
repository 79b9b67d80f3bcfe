#include "conditions/engine/redevelopment.h"

#include <gtest/gtest.h>

#include <memory>

#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "recording_hooks.h"
#include "watched_engines.h"

namespace kvt {
namespace {

using testing_engines::WatchedEngines;
using testing_hooks::RecordingHooks;
using Names = std::vector<std::string>;

class RedevelopmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillStartupTables(s->tables);
    FillStartupSystemTables(*s);
    s->hooks = &hooks;
    for (int n : {3, 9, 17, 28, 40, 51}) s->system.Prediction[n] = 1;
    s->columns.ColumnsStore.Allocate(10);
    for (Long c = 1; c <= 3; ++c) s->columns.ColumnsStore.SetColumn(c, 1, 2, 3, 4, static_cast<std::uint8_t>(4 + c));
    s->columns.StoredColumnCount = 3;
  }
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  RecordingHooks hooks;
  WatchedEngines engines;
};

TEST_F(RedevelopmentTest, FewerThanFiveNumbersDoNothing) {
  s->system.Prediction.Fill(0);
  for (int n : {1, 2, 3, 4}) s->system.Prediction[n] = 1;
  s->conditions.ConditionsModified = 1;
  RedevelopSystem(*s, engines);
  EXPECT_TRUE(engines.Names().empty());
  EXPECT_TRUE(hooks.calls.empty());
  EXPECT_EQ(s->conditions.ConditionsModified, 1);

  s->system.Prediction[5] = 2;  // a fixed number counts
  RedevelopSystem(*s, engines);
  EXPECT_EQ(engines.Names(), Names{"Develop"});
}

TEST_F(RedevelopmentTest, EngineChoice) {
  struct Case {
    Long orthogonal;
    Byte recompute;
    float percent;
    Long factor;
    int activeId;   // -1 none
    int activeQuadro;  // 0 none
    Names expected;
  };
  const std::vector<Case> cases = {
      {0, 0, 100.0f, 2, -1, 0, {"Develop"}},
      {0, 0, 80.0f, 1, -1, 0, {"Develop"}},
      {0, 0, 80.0f, 2, -1, 0, {"Develop", "ReduceByPercent"}},
      {0, 1, 80.0f, 2, -1, 0, {"Recompute", "ReduceByPercent"}},
      {0, 1, 100.0f, 1, 5, 0, {"Recompute"}},
      {3, 0, 80.0f, 2, -1, 0, {"DevelopOrthogonal"}},
      {3, 1, 100.0f, 1, -1, 0, {"DevelopOrthogonal"}},
      {3, 0, 80.0f, 2, 0, 0, {"Develop"}},    // filter columns in play
      {3, 0, 80.0f, 2, 200, 0, {"Develop"}},
      {9, 0, 100.0f, 1, -1, 4, {"Develop"}},  // a quadro in play
  };
  for (const Case& c : cases) {
    auto st = std::make_unique<ProgramState>();
    for (int n = 1; n <= 5; ++n) st->system.Prediction[n] = 1;
    st->system.OrthogonalChoice = c.orthogonal;
    st->system.RecomputeRequest = c.recompute;
    st->system.ReductionPercent = c.percent;
    st->system.ReductionFactor = c.factor;
    if (c.activeId >= 0) st->conditions.ConditionActive[c.activeId] = 1;
    if (c.activeQuadro > 0) st->filters.QuadroActive[c.activeQuadro] = 1;
    WatchedEngines e;
    RedevelopSystem(*st, e);
    EXPECT_EQ(e.Names(), c.expected) << "orthogonal " << c.orthogonal << " recompute " << int(c.recompute)
                                     << " id " << c.activeId << " quadro " << c.activeQuadro;
  }
}

TEST_F(RedevelopmentTest, AStoppedDevelopmentIsNotReducedAndLeavesColumnCommandsOff) {
  s->system.ReductionPercent = 50.0f;
  s->system.ReductionFactor = 3;
  engines.stopInsideDevelopment = true;
  RedevelopSystem(*s, engines);
  EXPECT_EQ(engines.Names(), Names{"Develop"});
  EXPECT_TRUE(hooks.Has("DisableColumnCommands"));
  EXPECT_FALSE(hooks.Has("EnableColumnCommands"));
}

TEST_F(RedevelopmentTest, BloccaLocksMenusAndButtonsAnEditorRunOnlyTheToolbar) {
  s->system.NotifyAtEnd = 1;
  s->conditions.ConditionsModified = 1;
  s->shell.FormArgument = "Blocca";
  s->run.RecountOwner = 17;
  RedevelopSystem(*s, engines);
  EXPECT_EQ(hooks.calls, (Names{"Counter 5=0", "Menus off", "Buttons running", "ModifiedLabel hidden",
                                "Toolbar off", "EnableColumnCommands", "Menus on", "Buttons idle",
                                "Toolbar on", "Frame1 on", "Sound"}));
  EXPECT_EQ(s->conditions.ConditionsModified, 0);
  EXPECT_EQ(s->run.RecountOwner, 0);
  EXPECT_EQ(s->run.DevelopmentRunning, 0);
  EXPECT_EQ(s->system.DevelopmentDone, -1);

  hooks.calls.clear();
  s->shell.FormArgument = "blocca";  // exact comparison
  s->system.NotifyAtEnd = 0;
  s->system.RecomputeRequest = 1;    // the number frame stays as it is
  s->system.StatisticsSwitch = 3;    // no view button for a recompute
  RedevelopSystem(*s, engines);
  EXPECT_EQ(hooks.calls, (Names{"Counter 5=0", "ModifiedLabel hidden", "Toolbar off",
                                "EnableColumnCommands", "Menus on", "Buttons idle", "Toolbar on"}));
}

TEST_F(RedevelopmentTest, StatisticsViewButtonShownDuringAnOrdinaryDevelopment) {
  s->system.StatisticsSwitch = 1;
  RedevelopSystem(*s, engines);
  EXPECT_EQ(hooks.calls[3], "ViewButton shown");
  EXPECT_EQ(hooks.calls[4], "ViewButton hidden");
}

TEST_F(RedevelopmentTest, CountOnlyAndEmptyStoreLeaveColumnCommandsOff) {
  s->run.CountOnlyMode = 1;
  RedevelopSystem(*s, engines);
  EXPECT_TRUE(hooks.Has("DisableColumnCommands"));
  EXPECT_EQ(engines.Calls()[0].snapshot->CountOnlyMode, 1);

  hooks.calls.clear();
  s->run.CountOnlyMode = 0;
  s->columns.StoredColumnCount = 0;
  RedevelopSystem(*s, engines);
  EXPECT_FALSE(hooks.Has("DisableColumnCommands"));
  EXPECT_FALSE(hooks.Has("EnableColumnCommands"));  // nothing to enable: the hook is not reached
}

TEST_F(RedevelopmentTest, QuadriMaximaOfZeroAreNoLimitInTheRunsCopyOnly) {
  s->filters.QuadroAcceptedMax[1] = 0;
  s->filters.QuadroHitsMax[1] = 7;
  s->filters.QuadroHitsMax[2] = 10000;
  RedevelopSystem(*s, engines);
  const RunSnapshot& snap = *engines.Calls()[0].snapshot;
  EXPECT_EQ(snap.filters.QuadroAcceptedMax[1], 10000);
  EXPECT_EQ(snap.filters.QuadroHitsMax[1], 7);
  EXPECT_EQ(snap.filters.QuadroAcceptedMax[20], 10000);
  EXPECT_EQ(s->filters.QuadroAcceptedMax[1], 0);
  EXPECT_EQ(s->filters.QuadroAcceptedMax[20], 0);
  EXPECT_EQ(s->filters.QuadroHitsMax[2], 10000);  // the stored tables are never rewritten
}

TEST_F(RedevelopmentTest, FailureSetsCloseRequestAndShowsTheEnginesMessage) {
  engines.fail = true;
  RedevelopSystem(*s, engines);
  EXPECT_EQ(s->run.CloseRequest, kCloseDuringRun);
  EXPECT_TRUE(hooks.Has("Message Errore:"));
  EXPECT_EQ(s->system.DevelopmentDone, 0);
}

TEST_F(RedevelopmentTest, ShuffleAfterTheEngineWhenAsked) {
  ColumnMatrix expected;
  expected.Allocate(10);
  for (Long c = 1; c <= 3; ++c) expected.SetColumn(c, 1, 2, 3, 4, static_cast<std::uint8_t>(4 + c));
  ShuffleStoredColumns(expected, 3);
  s->system.ShuffleColumns = 1;
  RedevelopSystem(*s, engines);
  for (Long c = 0; c <= 3; ++c) EXPECT_EQ(s->columns.ColumnsStore(c, 5), expected(c, 5)) << c;
}

TEST_F(RedevelopmentTest, SnapshotCarriesTheConditionInputs) {
  s->archive.CurrentDelays[9] = 44;
  s->conditions.ParityPatterns(2, 3) = 1;
  s->conditions.RecentDrawNumbers[17] = 17;
  RedevelopSystem(*s, engines);
  const ConditionInputs& in = engines.Calls()[0].snapshot->inputs;
  EXPECT_EQ(in.PredictionPositions[3], 5);
  EXPECT_EQ(in.PredictionPositions[9], 6);
  EXPECT_EQ(in.PredictionPositions[51], 10);
  EXPECT_EQ(in.PredictionPositions[4], 0);
  EXPECT_EQ(in.CurrentDelays[9], 44);
  EXPECT_EQ(in.ParityPatterns(2, 3), 1);
  EXPECT_EQ(in.RecentDrawNumbers[17], 17);
  EXPECT_EQ(in.ParityTable[8], 1);
  EXPECT_EQ(in.ParityTable[9], 0);
}

TEST(RunProgressForms, WidthsAndCaption) {
  EXPECT_EQ(ProgressWidthTwips(0, 1, 2), 2145);
  EXPECT_EQ(ProgressWidthTwips(17, 1, 2), 1200);
  EXPECT_EQ(ProgressWidthTwips(17, 5, 0), 0);
  EXPECT_EQ(ProgressWidthTwips(0, 3000000, 3478761), 3699);
  EXPECT_EQ(ColumnCountCaption(120), "Sistema 120");
}

}  // namespace
}  // namespace kvt
