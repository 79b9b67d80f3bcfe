// The digit conditions' values as the editors and their statistics read
// them: presence counts, position digits and the different tens and units,
// from the one evaluator and from archive lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conditions/editors/digit_position_condition.h"
#include "conditions/editors/digit_presence_condition.h"
#include "conditions/editors/tens_units_diff_condition.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

// folder_ has to stay declared before home, which copies its path during construction. The
// constructor then points the state there and creates the zemo folder that WriteArchive needs,
// since an output stream creates no folders.
struct DigitEditorsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  std::filesystem::path home = folder_.path();
  DigitEditorsTest() {
    FillStartupTables(s.tables);
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  // Binary mode keeps the line end at exactly CR LF on every platform. The draw count in the state
  // is set together with the file, so that the two agree when the statistics read them.
  void WriteArchive(const std::vector<std::string>& lines) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    s.archive.ArchiveDrawCount = static_cast<Long>(lines.size());
  }
};

TEST_F(DigitEditorsTest, EvaluatorValuesOfTheDigitConditions) {
  // Of the ids read below, 131 + d holds how often digit d occurs, 88 + k the position digit k,
  // and 45, 62 and 79 the different tens, the different units and their sum.
  const ColumnEvaluator evaluator(FillConditionInputs(s));
  struct Presence {
    ColumnNumbers draw;
    std::vector<std::pair<int, int>> digitCount;
  };
  // A leading zero is not counted: 5, 11, 23, 40, 55 has one 0, from 40, and three 5s. The most a
  // digit can reach is 6, as 1 does in 1, 10, 11, 12, 13.
  for (const Presence& c :
       {Presence{{5, 11, 23, 40, 55}, {{0, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 3}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        Presence{{1, 10, 11, 12, 13}, {{1, 6}}}, Presence{{10, 20, 30, 40, 50}, {{0, 5}}}}) {
    const ColumnValues v = evaluator.Evaluate(c.draw);
    for (auto [d, n] : c.digitCount) EXPECT_EQ(v.value[131 + d], n) << int(c.draw[0]) << " digit " << d;
  }
  const ColumnValues pos = evaluator.Evaluate(ColumnNumbers{5, 13, 27, 38, 52});
  // Two entries for each number, tens at even k and units at odd k. Unlike in the presence counts,
  // a one-digit number has a tens digit here: 5 gives 0 and 5.
  const int expected[10] = {0, 5, 1, 3, 2, 7, 3, 8, 5, 2};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(pos.value[88 + k], expected[k]) << k;
  struct Dus {
    ColumnNumbers draw;
    int d, u, sum;
  };
  // Tens digit 0 counts as a value of its own: 3, 7, 15, 22, 48 has the tens 0, 1, 2, 4 and the
  // units 3, 7, 5, 2, 8, so 4 + 5 = 9.
  for (const Dus& c : {Dus{{3, 7, 15, 22, 48}, 4, 5, 9}, Dus{{11, 12, 21, 22, 31}, 3, 2, 5},
                       Dus{{1, 12, 23, 34, 45}, 5, 5, 10}, Dus{{10, 20, 30, 40, 50}, 5, 1, 6}}) {
    const ColumnValues v = evaluator.Evaluate(c.draw);
    EXPECT_EQ(v.value[45], c.d) << int(c.draw[0]);
    EXPECT_EQ(v.value[62], c.u) << int(c.draw[0]);
    EXPECT_EQ(v.value[79], c.sum) << int(c.draw[0]);
  }
}

TEST_F(DigitEditorsTest, PresenceStatisticsFromArchiveLines) {
  WriteArchive({"05-10-22-41-50    01-01-2020", "01-10-11-12-13    02-01-2020"});
  const DigitPresenceCondition presence;
  // Digits 0, 1, 2 and 5 twice and 4 once in the first line; digit 1 six
  // times in the second.
  const int counts[10] = {2, 2, 2, 0, 1, 2, 0, 0, 0, 0};
  for (int d = 0; d <= 9; ++d) {
    const ValueCellStatistics st = ComputeValueCellStatistics(s, presence, 131 + d);
    ASSERT_TRUE(st.complete);
    ASSERT_EQ(st.values.size(), 7u);
    const int secondCounts[10] = {1, 6, 1, 1, 0, 0, 0, 0, 0, 0};
    const int second = secondCounts[d];
    for (int v = 0; v <= 6; ++v) {
      // Each comparison adds one draw. Digit 6 is missing from both lines, so v = 0 expects 2
      // draws, while digit 1 expects one draw at 2 and one at 6.
      const int expectedDraws = (v == counts[d]) + (v == second);
      EXPECT_EQ(st.values[static_cast<std::size_t>(v)].count, expectedDraws) << "digit " << d << " count " << v;
    }
  }
  EXPECT_EQ(presence.RowLabel(3), "Segno 3");
  EXPECT_EQ(presence.RowLabelColour(0), 12640511);
  EXPECT_EQ(presence.RowLabelColour(7), 12632319);
}

TEST_F(DigitEditorsTest, PositionAndDifferentDigitsStatisticsFromArchiveLines) {
  WriteArchive({"05-13-27-38-52    01-01-2020", "10-20-30-40-50    02-01-2021"});
  const DigitPositionCondition positions;
  // Characters 1, 2, 4, 5, 7, 8, 10, 11, 13 and 14 of each line.
  const int first[10] = {0, 5, 1, 3, 2, 7, 3, 8, 5, 2};
  const int second[10] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
  for (int k = 0; k < 10; ++k) {
    const ValueCellStatistics st = ComputeValueCellStatistics(s, positions, 88 + k);
    ASSERT_TRUE(st.complete);
    ASSERT_EQ(st.values.size(), 10u);
    // Where both lines agree the count is 2: at k = 8, the tens of the fifth number, 52 and 50
    // both give 5.
    for (int d = 0; d <= 9; ++d)
      EXPECT_EQ(st.values[static_cast<std::size_t>(d)].count, (d == first[k]) + (d == second[k]))
          << "sub-condition " << k << " digit " << d;
    // The two lines are dated 2020 and 2021, which gives one row for each year.
    EXPECT_EQ(st.years.rows.size(), 2u);
  }
  EXPECT_EQ(positions.RowName(0), "1°  Numero - Decina");
  // Row 7 is 2 * 3 + 1, the units of the fourth number.
  EXPECT_EQ(positions.RowName(7), "4°  Numero - Unita");

  // D, U and D + U: 5, 5, 10 for the first line and 5, 1, 6 for the second;
  // every kind counts the values 0..10.
  const TensUnitsDiffCondition different;
  struct Kind {
    int id, first, second;
  };
  for (const Kind& k : {Kind{45, 5, 5}, Kind{62, 5, 1}, Kind{79, 10, 6}}) {
    const ValueCellStatistics st = ComputeValueCellStatistics(s, different, k.id);
    ASSERT_TRUE(st.complete);
    // The sum sets the range 0 to 10. Five numbers have at most 5 different tens or units, so for
    // ids 45 and 62 the entries 6 to 10 stay at 0.
    ASSERT_EQ(st.values.size(), 11u);
    for (int v = 0; v <= 10; ++v)
      EXPECT_EQ(st.values[static_cast<std::size_t>(v)].count, (v == k.first) + (v == k.second))
          << "id " << k.id << " value " << v;
  }
}

}  // namespace
}  // namespace kvt
