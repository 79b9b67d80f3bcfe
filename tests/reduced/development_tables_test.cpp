#include "reduced/development_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support/temp_home.h"

namespace kvt {
namespace {

class DevelopmentTablesTest : public ::testing::Test {
 protected:
  void Free(int from, int count) {
    for (int n = from; n < from + count; ++n) system.Prediction[n] = 1;
  }
  DevelopmentTable Load() {
    return LoadReducedTableForDevelopment(system, {folder_ / "assente",
                                                   [this](const MessageRequest& m) { shown.push_back(m); }});
  }
  // Every column: five different numbers of the prediction, ascending.
  void ExpectColumnsOfThePrediction(const std::vector<ColumnNumbers>& columns) {
    for (const ColumnNumbers& c : columns) {
      EXPECT_TRUE(std::is_sorted(c.begin(), c.end()));
      EXPECT_EQ(std::adjacent_find(c.begin(), c.end()), c.end());
      for (auto n : c) EXPECT_NE(system.Prediction[n], 0) << int(n);
    }
  }

  kvt::testing::TempHome folder_;  // a program folder that does not exist lies inside it
  SystemState system;
  std::vector<MessageRequest> shown;
};

TEST_F(DevelopmentTablesTest, AReductionWithAFixedNumberHoldsItInEveryColumn) {
  Free(20, 12);
  system.Prediction[7] = 2;
  system.GuaranteeSetting = 3;
  system.ReductionFactor = 3;
  const DevelopmentTable t = Load();
  EXPECT_EQ(t.ReducedKey, "R5N12F1G35");
  EXPECT_EQ(t.FixedCount, 1);
  ASSERT_EQ(t.status, ReducedTableStatus::Found);
  EXPECT_EQ(t.columns.size(), 3u);  // the rows of its twin R4N12F0G24
  ExpectColumnsOfThePrediction(t.columns);
  for (const ColumnNumbers& c : t.columns) EXPECT_EQ(c[0], 7);
  EXPECT_TRUE(t.SystemTitle.empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(DevelopmentTablesTest, AnOrthogonalChoiceAsksItsKeyAndSetsTheTitle) {
  Free(1, 7);
  system.GuaranteeSetting = 3;
  system.OrthogonalChoice = 5;
  const DevelopmentTable t = Load();
  // O5N07F0G24 is not an orthogonal table: its R twin is asked, then nothing.
  EXPECT_EQ(t.ReducedKey, "R5N07F0G24V01");
  EXPECT_EQ(t.SystemTitle, "Ortogonale Gar.2  con 4 Numeri");
  EXPECT_EQ(t.GuaranteeOverlapLimit, 1);
  EXPECT_EQ(t.status, ReducedTableStatus::NoTable);
  EXPECT_TRUE(t.columns.empty());  // no drawn columns: k differs from m
}

TEST_F(DevelopmentTablesTest, OrthogonalGuarantees) {
  struct Case {
    Long choice;
    int m, k;
    const char* title;
    Long limit;
  } cases[] = {{1, 4, 4, "Ortogonale Gar.4  con 4 Numeri", 3}, {3, 2, 2, "Ortogonale Gar.2  con 2 Numeri", 1},
               {6, 4, 1, "Ortogonale Gar.1  con 4 Numeri", 0}, {9, 2, 1, "Ortogonale Gar.1  con 2 Numeri", 0},
               {0, 8, 8, "Ortogonale ", 4},                     {10, 8, 8, "Ortogonale ", 4}};
  for (const Case& c : cases) {
    int m = 8, k = 8;
    std::string title;
    Long limit = -1;
    SetOrthogonalGuarantee(c.choice, m, k, title, limit);
    EXPECT_EQ(m, c.m) << c.choice;
    EXPECT_EQ(k, c.k) << c.choice;
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(limit, c.limit) << c.choice;
  }
}

TEST_F(DevelopmentTablesTest, DrawnColumnsCompleteTheChoicesOneToThree) {
  system.OrthogonalChoice = 3;
  system.GuaranteeSetting = 0;  // the reduced step gives the single column
  for (const auto& [free, drawn] : {std::pair{10, 50}, std::pair{15, 601}}) {
    SCOPED_TRACE(free);
    system.Prediction = {};
    Free(30, free);
    ReducedState orthogonal;
    orthogonal.ReducedKey = "O5N" + std::to_string(free) + "F0G22";
    const std::size_t tableRows = static_cast<std::size_t>(ApriRidProgramma2(orthogonal, {}).Count());
    const DevelopmentTable t = Load();
    ASSERT_EQ(t.columns.size(), tableRows + 1 + static_cast<std::size_t>(drawn));
    ExpectColumnsOfThePrediction(t.columns);
    // The single column of the reduced step follows the table: the smallest five.
    EXPECT_EQ(t.columns[tableRows], (ColumnNumbers{30, 31, 32, 33, 34}));
    EXPECT_EQ(Load().columns, t.columns);  // the same draw every time
  }
}

TEST_F(DevelopmentTablesTest, WithoutAnOrthogonalChoiceOnlyTheReducedStepRuns) {
  Free(1, 12);
  system.GuaranteeSetting = 0;  // not above the fixed count: the no-table key
  DevelopmentTable t = Load();
  EXPECT_EQ(t.columns, (std::vector<ColumnNumbers>{{1, 2, 3, 4, 5}}));
  EXPECT_TRUE(t.SystemTitle.empty());
  // A difference between columns names no table.
  system.GuaranteeSetting = 23;
  t = Load();
  EXPECT_EQ(t.ReducedKey, "R5N12F0G235");
  EXPECT_EQ(t.status, ReducedTableStatus::NoTable);
}

TEST_F(DevelopmentTablesTest, KeysOfTheDevelopment) {
  EXPECT_EQ(DevelopmentReducedKey(12, 1, 3), "R5N12F1G35");
  EXPECT_EQ(DevelopmentReducedKey(6, 0, 4), "R5N06F0G45");
  EXPECT_EQ(DevelopmentReducedKey(4, 1, 3), kNoTableKeyR);
  EXPECT_EQ(DevelopmentReducedKey(12, 3, 3), kNoTableKeyR);
}

}  // namespace
}  // namespace kvt
