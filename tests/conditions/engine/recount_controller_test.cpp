#include "conditions/engine/recount_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/program_state.h"
#include "core/shared_tables.h"
#include "recording_hooks.h"
#include "watched_engines.h"

namespace kvt {
namespace {

using namespace std::chrono_literals;
using testing_engines::WatchedEngines;
using testing_hooks::RecordingHooks;

class Editor : public RecountClient {
 public:
  explicit Editor(Byte code, bool locks = false) : code_(code), locks_(locks) {}
  Byte RecountOwnerCode() const override { return code_; }
  bool LocksMainWindow() const override { return locks_; }
  void PrepareRun() override { ++prepared; }
  void ShowRunProgress(std::int64_t, std::int64_t, Long columns) override {
    ++progressShown;
    lastColumns = columns;
  }
  void RunFinished() override { ++finished; }
  int prepared = 0, finished = 0, progressShown = 0;
  Long lastColumns = 0;

 private:
  Byte code_;
  bool locks_;
};

class RecountControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillStartupTables(s->tables);
    s->hooks = &hooks;
    for (int n = 1; n <= 8; ++n) s->system.Prediction[n] = 1;
    s->system.ImmediateRecount = 1;
    s->conditions.ConditionActive[5] = 1;
    s->conditions.ConditionCellState(5, 0) = 1;
    s->run.Recount = &controller;
  }
  // Runs the posted tasks until no run is going on.
  void UntilIdle() {
    ASSERT_TRUE(queue.RunUntil([this] { return !controller.Running(); }, 20s));
  }
  void UntilEngineStarted(int count) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (engines.started < count && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(1ms);
    ASSERT_EQ(engines.started, count);
  }

  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  RecordingHooks hooks;
  WatchedEngines engines;
  TaskQueue queue;
  RecountController controller{*s, engines, queue.Poster()};
};

TEST_F(RecountControllerTest, TwoEditsDuringARunGiveExactlyOneFurtherCompleteRun) {
  Editor editor(recount_owner::CondizioneDue);
  engines.holdRuns = 1;
  RecountAfterChange(*s, editor);
  EXPECT_TRUE(controller.Running());
  EXPECT_EQ(s->run.JobRunning, 1);
  EXPECT_EQ(s->run.RecountOwner, recount_owner::CondizioneDue);
  UntilEngineStarted(1);

  s->conditions.ConditionCellState(5, 1) = 1;
  RecountAfterChange(*s, editor);
  s->conditions.ConditionCellState(5, 2) = 2;
  RecountAfterChange(*s, editor);
  UntilIdle();
  queue.RunUntil([] { return false; }, 50ms);  // nothing more may follow

  const auto calls = engines.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].stoppedAtEnd);
  EXPECT_EQ(calls[0].snapshot->conditions.ConditionCellState(5, 1), 0);
  EXPECT_FALSE(calls[1].stoppedAtEnd);
  EXPECT_EQ(calls[1].snapshot->conditions.ConditionCellState(5, 1), 1);
  EXPECT_EQ(calls[1].snapshot->conditions.ConditionCellState(5, 2), 2);
  EXPECT_EQ(controller.FinishedRuns(), 2);
  EXPECT_EQ(editor.prepared, 2);
  EXPECT_EQ(editor.finished, 2);
  EXPECT_FALSE(s->run.StopRequest.load());
  EXPECT_EQ(s->run.JobRunning, 0);
  EXPECT_EQ(s->run.DevelopmentRunning, 0);
  EXPECT_EQ(s->run.RecountOwner, 0);
  EXPECT_EQ(s->system.DevelopmentDone, -1);
}

TEST_F(RecountControllerTest, CloseDuringARunIsRefusedStopsItAndDoesNotRestart) {
  Editor editor(recount_owner::ColAndOr);
  engines.holdRuns = 1;
  RecountAfterChange(*s, editor);
  UntilEngineStarted(1);
  RecountAfterChange(*s, editor);  // a change waiting for the next run
  EXPECT_TRUE(RefuseCloseDuringRun(*s));
  UntilIdle();
  EXPECT_EQ(engines.Calls().size(), 1u);
  EXPECT_EQ(s->run.CloseRequest, 0);
  EXPECT_FALSE(RefuseCloseDuringRun(*s));  // the second close succeeds
  EXPECT_TRUE(hooks.Has("DisableColumnCommands"));
}

TEST_F(RecountControllerTest, AStopWithoutAChangeEndsTheLoop) {
  Editor board(recount_owner::Pronostico, true);
  engines.holdRuns = 1;
  RecountAfterChange(*s, board);
  EXPECT_EQ(s->shell.FormArgument, "Blocca");
  EXPECT_TRUE(hooks.Has("Menus off"));
  UntilEngineStarted(1);
  s->run.StopRequest = true;  // the prediction board's stop button
  UntilIdle();
  EXPECT_EQ(engines.Calls().size(), 1u);
  EXPECT_TRUE(s->shell.FormArgument.empty());
  EXPECT_EQ(hooks.calls.back(), "Frame1 on");
}

TEST_F(RecountControllerTest, WithImmediateRecountOffNothingRuns) {
  Editor editor(recount_owner::CondResti);
  s->system.ImmediateRecount = 0;
  RecountAfterChange(*s, editor);
  EXPECT_FALSE(controller.Running());
  EXPECT_EQ(editor.prepared, 0);
  EXPECT_TRUE(engines.Calls().empty());

  EXPECT_FALSE(s->run.StopRequest.load());

  engines.holdRuns = 1;
  controller.Develop(editor);  // a command develops whatever the option says
  UntilEngineStarted(1);
  RecountAfterChange(*s, editor);  // a change stops it; nothing follows
  UntilIdle();
  const auto calls = engines.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].stoppedAtEnd);
  EXPECT_TRUE(s->run.StopRequest.load());  // tells the caller the run was stopped
  EXPECT_TRUE(hooks.Has("DisableColumnCommands"));
}

TEST_F(RecountControllerTest, FewerThanFiveNumbersEndAtOnce) {
  Editor editor(recount_owner::CondResti);
  s->system.Prediction.Fill(0);
  RecountAfterChange(*s, editor);
  EXPECT_FALSE(controller.Running());
  EXPECT_EQ(editor.prepared, 1);
  EXPECT_EQ(editor.finished, 1);
  EXPECT_EQ(s->run.JobRunning, 0);
  EXPECT_TRUE(engines.Calls().empty());
}

TEST_F(RecountControllerTest, ProgressReachesTheRunsWindowAFewTimesASecondAtMost) {
  Editor editor(recount_owner::Links);
  engines.progressCalls = 100000;
  RecountAfterChange(*s, editor);
  UntilIdle();
  EXPECT_GE(editor.progressShown, 1);
  EXPECT_LT(editor.progressShown, 1000);
  EXPECT_GE(editor.lastColumns, 1);
}

// However quickly the run's last report follows the one before, the window
// ends with it: the count the run ended with.
TEST_F(RecountControllerTest, TheLastReportOfARunAlwaysReachesItsWindow) {
  Editor editor(recount_owner::Links);
  engines.progressCalls = 100000;
  RecountAfterChange(*s, editor);
  UntilIdle();
  EXPECT_EQ(editor.lastColumns, 100000);
  EXPECT_LT(editor.progressShown, 1000);
}

TEST_F(RecountControllerTest, AForgottenWindowIsNotCalledAgain) {
  auto editor = std::make_unique<Editor>(recount_owner::CondizTre);
  engines.holdRuns = 1;
  RecountAfterChange(*s, *editor);
  UntilEngineStarted(1);
  controller.Forget(*editor);
  editor.reset();
  s->run.StopRequest = true;
  UntilIdle();
  EXPECT_EQ(s->run.JobRunning, 0);
}

TEST(RecountControllerLifetime, DestroyingTheControllerStopsAndWaitsForTheRun) {
  auto s = std::make_unique<ProgramState>();
  for (int n = 1; n <= 5; ++n) s->system.Prediction[n] = 1;
  WatchedEngines engines;
  engines.holdRuns = 1;
  TaskQueue queue;
  Editor editor(recount_owner::Pronostico);
  {
    RecountController controller(*s, engines, queue.Poster());
    controller.Develop(editor);
    while (engines.started < 1) std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(queue.RunPending(), 1);  // the run's end, now without effect
  EXPECT_EQ(engines.Calls().size(), 1u);
}

}  // namespace
}  // namespace kvt
