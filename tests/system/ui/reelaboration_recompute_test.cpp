// The systems manager's re-elaboration of a saved system with conditions in
// play: opened through the window with "Rielabora Sistema:" ticked, the next
// development re-filters the saved columns and keeps only those that pass.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "../system_fixture.h"
#include "core/shared_tables.h"
#include "development/engine/recompute_run.h"
#include "system/new_system.h"
#include "system/system_file.h"
#include "system/ui/gestione_sistemi.h"

namespace kvt::testing {
namespace {

class ReelaborationRecomputeTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    FillStartupTables(s_.tables);
    s_.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot] = 0;
  }
  std::vector<ColumnNumbers> Stored() const {
    const auto rows = s_.columns.ColumnsStore.Rows();
    return {rows.begin() + 1, rows.begin() + 1 + s_.columns.StoredColumnCount};
  }
};

TEST_F(ReelaborationRecomputeTest, ReelaboratingWithItsOwnConditionsKeepsOnlyThePassingColumns) {
  // Saved: 300 columns and a sum range in play.
  ResetSystemSettings(s_);
  for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = n <= 12 ? 1 : 0;
  FillStore(300, 11);
  const std::vector<ColumnNumbers> saved = Stored();
  s_.conditions.ConditionActive[111] = 1;
  for (int v = 60; v <= 100; ++v) s_.conditions.SumTable(1, v) = 1;
  s_.system.CurrentSystemName = "colonne";
  s_.system.SaveColumnsWithSystem = 1;
  ASSERT_TRUE(WriteSystemFile(s_));
  ResetSystemSettings(s_);
  s_.system.CurrentSystemName = "kvt0";
  s_.columns.ColumnsToSave = 0;
  s_.columns.UnsavedColumns = 0;

  GestioneSistemi d(s_, SystemsManagerLinks{[] {}, [](bool) {}, [] {}, [] {}});
  d.show();
  d.findChild<QCheckBox*>("CheckRical")->setChecked(true);
  d.findChild<QRadioButton*>("OptRielaborazione1")->setChecked(true);
  d.findChild<QPushButton*>("CommApri")->click();
  ASSERT_EQ(s_.system.RecomputeRequest, 1);
  ASSERT_EQ(s_.columns.RecomputeSourceCount, 300);
  ASSERT_EQ(s_.conditions.ConditionActive[111], 1);

  // The develop button: the run chooses the recompute of the saved columns.
  RecomputeEngine engine(s_.home, s_.hooks);
  RedevelopSystem(s_, engine);
  ApplyDevelopmentOutcome(s_, engine.Outcome());

  std::vector<ColumnNumbers> expected;
  for (const ColumnNumbers& c : saved) {
    const int sum = c[0] + c[1] + c[2] + c[3] + c[4];
    if (sum >= 60 && sum <= 100) expected.push_back(c);
  }
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), saved.size());
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(s_.columns.TotalColumnCount, static_cast<Long>(expected.size()));
  EXPECT_EQ(s_.system.CurrentSystemName, "colonne");
  // The re-elaboration stays on: the next run re-filters the same file.
  EXPECT_EQ(s_.system.RecomputeRequest, 1);
}

}  // namespace
}  // namespace kvt::testing
