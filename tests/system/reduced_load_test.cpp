/*
 * Checks LoadPersonalReducedSystem, which turns a table from the ridotti folder into real columns
 * by replacing the table's values with the numbers on the board. The tests put a table in place,
 * choose its name through ReducedKey, set the prediction and then load. A result of 1 comes with
 * new columns, settings and counters; a result of 0 comes with one message and leaves the system
 * in memory as it was. The refused cases fill the store beforehand so that a loss would show.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "system/reduced_load.h"

namespace kvt::testing {
namespace {

class ReducedLoad : public BoardTest {
 protected:
  // Copies a table from the test data and selects it by its bare name. copy_file refuses to
  // overwrite, so a test can call this only once for the same name.
  void UseFixture(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(KVT_TEST_DATA) / "system/board" / name,
                               File("ridotti/" + name));
    s_.reduced.ReducedKey = name;
  }
  // Reads rows 1 to count in stored order, without sorting, so comparisons also cover the order of
  // columns and of numbers within them. The store counts from 1 and the arrays from 0.
  std::vector<std::array<int, 5>> StoredColumns(Long count) const {
    std::vector<std::array<int, 5>> out;
    for (Long c = 1; c <= count; ++c) {
      std::array<int, 5> col{};
      for (int k = 1; k <= 5; ++k) col[static_cast<std::size_t>(k - 1)] = s_.columns.ColumnsStore(c, k);
      out.push_back(col);
    }
    return out;
  }
};

TEST_F(ReducedLoad, NineNumbersOntoANineNumberBoard) {
  UseFixture("nove.rid");
  SetPrediction({1, 2, 3, 20, 21, 22, 23, 24, 25});
  // At a price of 1 the five columns cost 5, which is the "5,00" expected in counter 2.
  s_.system.ColumnPrice = Currency::FromUnits(1);
  // Set to something other than 0 so that the load can be seen to clear it.
  s_.system.OrthogonalChoice = 4;
  ASSERT_EQ(LoadPersonalReducedSystem(s_), 1);
  // Values on the board keep their number; 4..9 take 20..25 in the order
  // they first appear; every column sorted.
  const std::vector<std::array<int, 5>> expected{
      {1, 2, 3, 20, 21}, {20, 21, 22, 23, 24}, {1, 22, 23, 24, 25}, {2, 3, 23, 24, 25}, {21, 22, 23, 24, 25}};
  EXPECT_EQ(StoredColumns(5), expected);
  EXPECT_EQ(s_.columns.StoredColumnCount, 5);
  EXPECT_EQ(s_.columns.TotalColumnCount, 5);
  EXPECT_EQ(s_.columns.FinalColumnCount, 5);
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  EXPECT_EQ(s_.system.GuaranteeSetting, 3);
  EXPECT_EQ(s_.system.ReductionFactor, 3);
  EXPECT_EQ(s_.system.OrthogonalChoice, 0);
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_EQ(s_.columns.UnsavedColumns, -1);
  EXPECT_EQ(board_.counters[3], " 5");
  EXPECT_EQ(board_.counters[7], " 3");
  EXPECT_EQ(board_.counters[10], "5");
  EXPECT_EQ(board_.counters[4], "0");
  EXPECT_EQ(board_.counters[2], "5,00");
}

TEST_F(ReducedLoad, FixedValueLandsOnTheFixedNumber) {
  UseFixture("fisso.rid");
  // Six numbers with one fixed, the 5. It has to turn up in every column, and as the lowest number
  // it comes first in each.
  SetPrediction({5, 10, 11, 12, 13, 14}, 1);
  ASSERT_EQ(LoadPersonalReducedSystem(s_), 1);
  const std::vector<std::array<int, 5>> expected{{5, 10, 11, 12, 13}, {5, 10, 11, 12, 14}, {5, 11, 12, 13, 14}};
  EXPECT_EQ(StoredColumns(3), expected);
  EXPECT_EQ(s_.system.ReductionFactor, 1);  // guarantee 7
}

TEST_F(ReducedLoad, TableThatDoesNotFitChangesNothing) {
  UseFixture("nove.rid");
  SetPrediction({1, 2, 3, 20, 21, 22, 23, 24});  // 8 numbers
  // Gives the store ten columns that a failed load must not touch.
  FillStore(10);
  EXPECT_EQ(LoadPersonalReducedSystem(s_), 0);
  ASSERT_EQ(board_.platformMessages.size(), 1u);
  EXPECT_EQ(board_.platformMessages[0].title, "Ridotto inesistente:");
  EXPECT_EQ(board_.platformMessages[0].style, 48);
  EXPECT_EQ(s_.columns.StoredColumnCount, 10);
  // The count alone could survive a cleared store, so a cell is looked at too.
  EXPECT_NE(s_.columns.ColumnsStore(1, 1), 0);
  // A missing file or a name leaving the folder says the same.
  s_.reduced.ReducedKey = "../fuori.rid";
  EXPECT_EQ(LoadPersonalReducedSystem(s_), 0);
  // The second refusal adds one more message to the first.
  EXPECT_EQ(board_.platformMessages.size(), 2u);
}

TEST_F(ReducedLoad, DamagedTablesLeaveTheSystemAsItWas) {
  // The flag picks the message expected. The table announcing 1501 columns also has just one row,
  // yet it counts as damaged, while the one with 2 rows out of 3 does not: the excessive count is
  // judged before the missing rows.
  struct Case {
    const char* bytes;
    bool damaged;  // "manomesso" rather than "inesistente"
    int inPlay = 5;  // numbers 1.. on the board
  } cases[] = {
      // A head of no column: no table at all.
      {" 0  6  0  3 \r\n*\r\n", false, 6},
      // 1501 columns.
      {" 1501  5  0  3 \r\n*\r\n 1  2  3  4  5 \r\n", true},
      // One column: its fifth value taken as a fixed value with no board number.
      {" 1  5  0  3 \r\n*\r\n 1  2  3  4  5 \r\n", true},
      // Fewer columns than the count says.
      {" 3  5  0  3 \r\n*\r\n 1  2  3  4  5 \r\n 1  2  3  4  6 \r\n", false},
      // A value no step reaches (0).
      {" 2  5  0  3 \r\n*\r\n 1  2  3  4  5 \r\n 0  2  3  4  6 \r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Write(File("ridotti/rotto.rid"), c.bytes);
    s_.reduced.ReducedKey = "rotto.rid";
    SetPrediction({1, 2, 3, 4, 5});
    // The first table states 6 in its head, so a sixth number goes on the board. That leaves its
    // count of 0 columns as the reason for the refusal.
    if (c.inPlay == 6) s_.system.Prediction[6] = 1;
    FillStore(10);
    s_.system.CurrentSystemName = "serata";
    s_.system.SystemModified = 0;
    s_.system.GuaranteeSetting = 3;
    // Taken before the load, to compare all ten columns number by number afterwards.
    const std::vector<std::array<int, 5>> before = StoredColumns(10);
    // The board's records last through the whole loop. Without clearing them, the message of one
    // case would be counted in the next.
    board_.counters.clear();
    board_.messages.clear();
    board_.platformMessages.clear();
    EXPECT_EQ(LoadPersonalReducedSystem(s_), 0);
    // The two refusals use different message lists: damage goes to messages with style 114 and
    // names the table in its fourth line, the other goes to platformMessages.
    if (c.damaged) {
      ASSERT_EQ(board_.messages.size(), 1u);
      EXPECT_EQ(board_.messages[0].style, 114);
      EXPECT_EQ(board_.messages[0].caption, "Ridotto manomesso:");
      EXPECT_EQ(board_.messages[0].lines[3], "Nome ridotto = rotto.rid");
    } else {
      ASSERT_EQ(board_.platformMessages.size(), 1u);
      EXPECT_EQ(board_.platformMessages[0].title, "Ridotto inesistente:");
    }
    // Nothing was taken: the columns, counters, name and marks in memory stay.
    EXPECT_EQ(s_.columns.StoredColumnCount, 10);
    EXPECT_EQ(s_.columns.TotalColumnCount, 10);
    EXPECT_EQ(s_.columns.PassedColumnCount, 10);
    EXPECT_EQ(StoredColumns(10), before);
    EXPECT_EQ(s_.system.CurrentSystemName, "serata");
    EXPECT_EQ(s_.system.SystemModified, 0);
    EXPECT_EQ(s_.system.GuaranteeSetting, 3);
    // A refused load does not even redraw a counter with its old value.
    EXPECT_TRUE(board_.counters.empty());
  }
}

}  // namespace
}  // namespace kvt::testing
