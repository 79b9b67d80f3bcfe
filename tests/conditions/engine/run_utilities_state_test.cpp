#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "recording_hooks.h"

namespace kvt {
namespace {

using testing_hooks::RecordingHooks;

class MarkConditionsChangedTest : public ::testing::Test {
 protected:
  void SetUp() override { s->hooks = &hooks; }
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  RecordingHooks hooks;
};

TEST_F(MarkConditionsChangedTest, LabelFollowsWhetherALiveRecountFollows) {
  struct Case {
    Byte recalcMode, immediate;
    Integer developed;
    Byte modifiedBefore;
    Byte modifiedAfter;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      // Option off after a development: marked and shown.
      {1, 0, -1, 0, 1, {"ModifiedLabel shown", "RefreshConditionBoard"}},
      // Option on: the live re-development follows and clears it.
      {1, 1, -1, 0, 0, {"RefreshConditionBoard"}},
      // Before any development: kept as it was, shown only if it was 1.
      {1, 0, 0, 0, 0, {"ModifiedLabel hidden", "RefreshConditionBoard"}},
      {1, 0, 0, 1, 1, {"ModifiedLabel shown", "RefreshConditionBoard"}},
      // Settings unread (RecalcMode 0): as with the option off.
      {0, 1, -1, 0, 1, {"ModifiedLabel shown", "RefreshConditionBoard"}},
  };
  for (const Case& c : cases) {
    hooks.calls.clear();
    s->system.SystemModified = 0;
    s->system.RecalcMode = c.recalcMode;
    s->system.ImmediateRecount = c.immediate;
    s->system.DevelopmentDone = c.developed;
    s->conditions.ConditionsModified = c.modifiedBefore;
    MarkConditionsChanged(*s);
    EXPECT_EQ(s->system.SystemModified, 1);
    EXPECT_EQ(s->conditions.ConditionsModified, c.modifiedAfter);
    EXPECT_EQ(hooks.calls, c.calls);
  }
}

TEST_F(MarkConditionsChangedTest, SystemNotDevelopedNotice) {
  hooks.platformAnswer = 1;
  WarnSystemNotDeveloped(*s);
  EXPECT_EQ(hooks.platformTitle, "Il sistema può essere non Sviluppato:");
  EXPECT_EQ(hooks.platformStyle, 64);
  EXPECT_EQ(hooks.platformText,
            "Per poter avere queste statistiche, Bisogna selezionare\n"
            "la caselle (Visualizza finestra condizioni sul sistema.)\n"
            "o Spuntare la casella (Calcolo immediato) Che si trovano nella\n"
            "finestra (Imposta sistema) e mandare poi il programma allo sviluppo.");
  EXPECT_EQ(s->shell.MsgText, hooks.platformText);
  EXPECT_EQ(s->shell.MsgAnswer, 1);
}

TEST(ShuffleColumnsStore, TheStoreShufflesAsTheColumnListDoes) {
  const int count = 500;
  ColumnMatrix store;
  store.Allocate(count + 5);
  std::vector<ColumnNumbers> list(count + 1);
  for (int c = 0; c <= count; ++c) {
    const ColumnNumbers col{static_cast<std::uint8_t>(c % 50 + 1), static_cast<std::uint8_t>(c / 50 + 1), 53,
                            54, static_cast<std::uint8_t>(c % 7)};
    list[static_cast<std::size_t>(c)] = col;
    store.SetColumn(c, col[0], col[1], col[2], col[3], col[4]);
  }
  ShuffleStoredColumns(store, count);
  ShuffleStoredColumns(list, count);
  for (int c = 0; c <= count; ++c)
    for (int k = 1; k <= 5; ++k)
      ASSERT_EQ(store(c, k), list[static_cast<std::size_t>(c)][static_cast<std::size_t>(k - 1)]);

  ColumnMatrix small;
  small.Allocate(3);
  small.SetColumn(3, 1, 2, 3, 4, 5);
  ShuffleStoredColumns(small, 4);  // more columns than the store holds: untouched
  EXPECT_EQ(small(3, 1), 1);
}

TEST(ConditionInputsFromState, EveryArchiveFigureIsCopied) {
  auto s = std::make_unique<ProgramState>();
  ArchiveState& a = s->archive;
  a.CurrentDelays[1] = 3;
  a.RecomputedDelays[2] = 4;
  a.PairDelays[102] = 5;
  a.NumberDrawnCount[3] = 6;
  a.NumberFrequency[4] = Currency{70000};
  a.NumberDelay[5] = 8;
  a.NumberMaxDelay[6] = 9;
  a.NumberCycle[55] = Currency{123400};
  a.NumberOutPercent[1] = Currency{12};
  const ConditionInputs in = FillConditionInputs(*s);
  EXPECT_EQ(in.CurrentDelays[1], 3);
  EXPECT_EQ(in.RecomputedDelays[2], 4);
  EXPECT_EQ(in.PairDelays[102], 5);
  EXPECT_EQ(in.NumberDrawnCount[3], 6);
  EXPECT_EQ(in.NumberFrequency[4].tenThousandths, 70000);
  EXPECT_EQ(in.NumberDelay[5], 8);
  EXPECT_EQ(in.NumberMaxDelay[6], 9);
  EXPECT_EQ(in.NumberCycle[55].tenThousandths, 123400);
  EXPECT_EQ(in.NumberOutPercent[1].tenThousandths, 12);
}

TEST(ConditionInputsFromState, PredictionPlacesStartAtFive) {
  Bounded<std::int32_t, 0, 55> prediction;
  prediction[2] = 1;
  prediction[7] = 2;  // fixed numbers belong to the prediction
  prediction[55] = 1;
  const auto places = PredictionPositionsOf(prediction);
  EXPECT_EQ(places[2], 5);
  EXPECT_EQ(places[7], 6);
  EXPECT_EQ(places[55], 7);
  EXPECT_EQ(places[3], 0);
  EXPECT_EQ(places[0], 0);
}

}  // namespace
}  // namespace kvt
