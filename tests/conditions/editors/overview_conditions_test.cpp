// The 28 conditions of "Condizioni uno:": which condition each row edits,
// where the system's distribution of each is counted, and the values the
// statistics read from the one evaluator, over a working archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "conditions/editors/overview_conditions.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "../../support/temp_home.h"

using namespace kvt;

namespace {

struct OverviewConditionsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  OverviewConditions overview;
  // Must follow folder_, whose path it copies during initialisation.
  std::filesystem::path home = folder_.path();

  OverviewConditionsTest() {
    FillStartupTables(s.tables);
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }

  // Looks a row up by its caption, so the expectations don't depend on row numbers. An unknown
  // caption fails the test but still returns a usable row, which lets the remaining checks run.
  int RowOf(const std::string& caption) const {
    for (int row = 0; row < kOverviewRows; ++row)
      if (overview.RowLabel(row) == caption) return row;
    ADD_FAILURE() << caption;
    return 0;
  }
  // The value the statistics count for the draw on the row of `caption`.
  int Value(const ColumnNumbers& draw, const std::string& caption) {
    // The evaluator is built anew on each call, so changes made to s between two calls, such as
    // the predictions set further down, reach the result.
    const ColumnEvaluator evaluator(FillConditionInputs(s));
    // RowOf counts from 0 and RowToConditionId from 1, hence the + 1.
    const int id = OverviewConditions::RowToConditionId(RowOf(caption) + 1);
    // A draw without a value gives -1, which no expectation in these tests uses, so it can't pass
    // for a real count.
    return overview.DrawValue(evaluator, draw, id).value_or(-1);
  }
  // The count is set apart from the text, which lets a test announce fewer draws than the archive
  // holds.
  void WriteArchive(const std::string& text, std::int32_t count) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    f << text;
    s.archive.ArchiveDrawCount = count;
  }
};

TEST_F(OverviewConditionsTest, RowsEditTheirOwnConditionsAndDistributionSlots) {
  ProgramState& state = s;
  const std::vector<int> ids = overview.RowIds(state);
  ASSERT_EQ(ids.size(), 28u);
  for (int n = 1; n <= 22; ++n) EXPECT_EQ(ids[static_cast<std::size_t>(n - 1)], n);
  // Rows 1 to 22 edit the condition of the same number; the last six jump to higher ids, so a row
  // number can't stand in for an id.
  EXPECT_EQ(std::vector<int>(ids.begin() + 22, ids.end()), (std::vector<int>{45, 48, 49, 50, 63, 64}));
  EXPECT_EQ(overview.RowLabel(7), "Consecutivi 2  P.n");
  EXPECT_EQ(overview.RowLabel(22), "Decine differenti");
  EXPECT_EQ(overview.RowLabel(27), "Consecutivi Max");

  // The distribution slots leave the ids after 22 as well: 45 is counted in slot 34 and 64 in slot
  // 42. Storing 100 + id makes each slot's value unique, so a wrong slot shows up.
  const std::pair<int, int> slots[] = {{1, 1}, {12, 12}, {22, 22}, {45, 34}, {48, 37}, {49, 38},
                                       {50, 39}, {63, 41}, {64, 42}};
  for (const auto& [id, slot] : slots) {
    s.developmentStatistics.ConditionDistribution(slot, 3) = 100 + id;
    EXPECT_EQ(overview.Distribution(s, id, 3), 100 + id) << id;
  }
}

TEST_F(OverviewConditionsTest, ValuesOfKnownDraws) {
  const ColumnNumbers first{1, 2, 3, 4, 5};
  const std::pair<const char*, int> expected[] = {
      {"Pari", 2},           {"Pari consecutivi", 1},    {"Dispari", 3},        {"Dispari consecutivi", 1},
      {"Consecutivi 4", 2},  {"Consecutivi 3", 3},       {"Consecutivi 2", 4},  {"Consecutivi 2  P.n", 2},
      {"Simmetrie totali", 2}, {"Simmetrie dirette", 0}, {"Simmetrie inverse", 2}, {"Gemelli", 1},
      {"Ponte", 0},          {"Interruzioni", 4},        {"Interruzioni pari", 2}, {"Interruzioni dispari", 2},
      {"Interr. consecutivi", 4}, {"Distanze pari", 0},  {"Distanze dispari", 4}, {"Gruppi pari", 0},
      {"Gruppi dispari", 5}, {"Decine differenti", 1},   {"Consecutivi Totali", 5}, {"Consecutivi Max", 5}};
  for (const auto& [caption, value] : expected) EXPECT_EQ(Value(first, caption), value) << caption;

  const ColumnNumbers pairs{1, 2, 10, 11, 20};
  // Two runs of two numbers total 2 + 2 = 4, while the longest is 2. Without neighbouring numbers,
  // as in the next draw, both values are 1 and not 0.
  EXPECT_EQ(Value(pairs, "Consecutivi Totali"), 4);
  EXPECT_EQ(Value(pairs, "Consecutivi Max"), 2);
  EXPECT_EQ(Value(pairs, "Consecutivi 2  P.n"), 2);
  const ColumnNumbers apart{3, 9, 20, 31, 47};
  EXPECT_EQ(Value(apart, "Consecutivi Totali"), 1);
  EXPECT_EQ(Value(apart, "Consecutivi Max"), 1);
  EXPECT_EQ(Value(apart, "Consecutivi 2"), 0);
  // The bridges of a chain count one in two, as the condition judges them.
  EXPECT_EQ(Value(ColumnNumbers{2, 4, 6, 20, 40}, "Ponte"), 2);
  // The draw has four steps of two and counts 2; the next one has two such steps and counts 1,
  // where "Ponte" counts both.
  EXPECT_EQ(Value(ColumnNumbers{1, 3, 5, 7, 9}, "Ponte Passo n"), 2);
  EXPECT_EQ(Value(ColumnNumbers{2, 4, 6, 20, 40}, "Ponte Passo n"), 1);

  // The first draw has the predicted numbers 3, 8, 9 and 20 side by side: three pairs, two
  // triples, one group of four. 9 and 20 count as neighbours although they are not consecutive
  // numbers. The second draw loses 3, so each value drops by one.
  for (int n : {3, 8, 9, 20, 33}) s.system.Prediction[n] = 1;
  const std::pair<ColumnNumbers, std::array<int, 3>> predicted[] = {
      {ColumnNumbers{3, 8, 9, 20, 50}, {3, 2, 1}}, {ColumnNumbers{1, 8, 9, 20, 50}, {2, 1, 0}}};
  for (const auto& [draw, values] : predicted) {
    EXPECT_EQ(Value(draw, "Cons. Pronostico 2"), values[0]) << int(draw[0]);
    EXPECT_EQ(Value(draw, "Cons. Pronostico 3"), values[1]) << int(draw[0]);
    EXPECT_EQ(Value(draw, "Cons. Pronostico 4"), values[2]) << int(draw[0]);
  }
}

TEST_F(OverviewConditionsTest, ArchiveStatisticsPerValueAndYear) {
  // 120 draws of 2021 and 30 of 2022; "Pari" is 2 on 01-02-03-04-05 and 3
  // on 02-04-06-07-09.
  std::string text;
  for (int i = 0; i < 150; ++i) {
    // True for each third draw, the one with three even numbers: 40 of the 120 draws of 2021 and
    // 10 of the 30 of 2022.
    const bool odd = i % 3 == 0;
    text += odd ? "02-04-06-07-09" : "01-02-03-04-05";
    text += i < 120 ? "    01-02-2021\r\n" : "    01-02-2022\r\n";
  }
  WriteArchive(text, 150);
  const ValueCellStatistics st = ComputeValueCellStatistics(s, overview, 1);
  ASSERT_TRUE(st.complete);
  ASSERT_EQ(st.years.rows.size(), 2u);
  EXPECT_EQ(st.years.rows[0].year, "2021");
  EXPECT_EQ(st.years.rows[0].counts[2], 80);
  EXPECT_EQ(st.years.rows[0].counts[3], 40);
  EXPECT_EQ(st.years.rows[1].counts[2], 20);
  EXPECT_EQ(st.years.rows[1].counts[3], 10);
  ASSERT_EQ(st.years.media.size(), 6u);
  EXPECT_EQ(st.years.media[2], "50.0");  // 100 / 2, cut to four characters
  EXPECT_EQ(st.years.media[3], "25.0");
  EXPECT_EQ(st.years.media[0], "0.00");
  ASSERT_EQ(st.values.size(), 6u);
  EXPECT_EQ(st.values[2].count, 100);
  EXPECT_EQ(st.values[3].count, 50);
  EXPECT_EQ(st.values[3].delay, 2);  // the last 02-04-06-07-09 is draw 148
  // A value that never occurs has the whole draw count as its delay, and its frequency reads
  // "0.00" instead of dividing by zero.
  EXPECT_EQ(st.values[0].delay, 150);
  EXPECT_EQ(st.values[0].frequencyText, "0.00");
  // 150 draws over 100 occurrences.
  EXPECT_EQ(st.values[2].frequencyText, "1.50");
}

TEST_F(OverviewConditionsTest, ARewrittenArchiveIsReadAgain) {
  // The same size at once after the first reading: the statistics still
  // see the new draws; a smaller draw count takes fewer of them.
  WriteArchive("01-02-03-04-05    01-02-2021\r\n01-02-03-04-05    01-02-2021\r\n", 2);
  // Condition 64 is the longest run: 5 for 01-02-03-04-05 and 1 for 01-03-05-07-09, so the
  // rewritten second line moves one draw from value 5 to value 1.
  EXPECT_EQ(ComputeValueCellStatistics(s, overview, 64).values[5].count, 2);
  WriteArchive("01-02-03-04-05    01-02-2021\r\n01-03-05-07-09    01-02-2021\r\n", 2);
  const ValueCellStatistics st = ComputeValueCellStatistics(s, overview, 64);
  EXPECT_EQ(st.values[5].count, 1);
  EXPECT_EQ(st.values[1].count, 1);
  s.archive.ArchiveDrawCount = 1;
  // With one draw announced the second line is no longer counted, and value 1 loses its single
  // occurrence.
  EXPECT_EQ(ComputeValueCellStatistics(s, overview, 64).values[1].count, 0);
}

}  // namespace
