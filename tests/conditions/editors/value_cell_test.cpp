// The value-cell editors' logic: the twins and digit-count values read from
// the one evaluator, the year grid with "Media", the archive statistics of a
// row with their failures, and the editing and closing rules of the frame.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "archive/value_statistics.h"
#include "conditions/editors/twins_digit_count_conditions.h"
#include "conditions/editors/value_cell_model.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

TEST(ValueCellConditions, TwinsAndDigitCountComeFromTheEvaluator) {
  ProgramState s;
  FillStartupTables(s.tables);
  const ColumnEvaluator evaluator(FillConditionInputs(s));
  const TwinsCondition twins;
  const DigitCountCondition digits;
  struct Case {
    ColumnNumbers draw;
    int twins, digits;
  };
  for (const Case& c : {Case{{1, 3, 6, 10, 15}, 4, 5}, Case{{5, 10, 12, 17, 19}, 2, 6}, Case{{1, 2, 3, 4, 5}, 1, 5},
                        Case{{1, 2, 4, 7, 8}, 3, 5}, Case{{10, 20, 30, 40, 55}, 2, 6}, Case{{10, 20, 30, 40, 50}, 1, 6},
                        Case{{16, 27, 38, 49, 50}, 2, 10}, Case{{1, 2, 11, 12, 21}, 2, 2},
                        Case{{5, 15, 25, 35, 45}, 1, 5}}) {
    SCOPED_TRACE(int(c.draw[0]) * 100 + c.draw[1]);
    EXPECT_EQ(twins.DrawValue(evaluator, c.draw, kTwinsConditionId), c.twins);
    EXPECT_EQ(digits.DrawValue(evaluator, c.draw, kDigitCountConditionId), c.digits);
    EXPECT_EQ(evaluator.Evaluate(c.draw).value[12], c.twins);
    EXPECT_EQ(evaluator.Evaluate(c.draw).value[110], c.digits);
  }
}

TEST(ValueCellConditions, RowsAndDistributions) {
  ProgramState s;
  const TwinsCondition twins;
  const DigitCountCondition digits;
  s.shell.CurrentConditionId = 1;  // the links window hands over 1
  EXPECT_EQ(digits.RowIds(s), std::vector<int>{110});
  EXPECT_EQ(s.shell.CurrentConditionId, 110);
  s.shell.CurrentConditionId = 12;
  EXPECT_EQ(twins.RowIds(s), std::vector<int>{12});
  s.shell.CurrentConditionId = 0;  // no generic id: the twins row
  EXPECT_EQ(twins.RowIds(s), std::vector<int>{12});

  s.developmentStatistics.ConditionDistribution(12, 4) = 7;
  s.developmentStatistics.ConditionDistribution(34, 2) = 8;
  s.developmentStatistics.ConditionDistribution(40, 3) = 9;
  s.developmentStatistics.DigitDistribution(10, 10) = 11;
  EXPECT_EQ(twins.Distribution(s, 12, 4), 7);
  EXPECT_EQ(twins.Distribution(s, 45, 2), 8);
  EXPECT_EQ(twins.Distribution(s, 62, 3), 9);
  EXPECT_EQ(twins.Distribution(s, 13, 3), std::nullopt);
  EXPECT_EQ(digits.Distribution(s, 110, 10), 11);
}

std::vector<RowEntries> Entries(std::initializer_list<int> values) {
  std::vector<RowEntries> rows;
  for (int v : values) {
    RowEntries r;
    r.e[r.n++] = v;
    rows.push_back(r);
  }
  return rows;
}

TEST(YearTable, YearRowsMediaBlankYearsAndIncompleteReading) {
  const auto rows = Entries({4, 4, 1, 4, 4, 0});
  const std::vector<std::string> years = {"2015", "2015", "2015", "2016", "2017", "2017"};
  YearTable t = ComputeYearTable(rows, years, 0, 5);
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0].year, "2015");
  EXPECT_EQ(t.rows[0].counts, (std::vector<std::int32_t>{0, 1, 0, 0, 2, 0}));
  EXPECT_EQ(t.rows[2].counts, (std::vector<std::int32_t>{1, 0, 0, 0, 1, 0}));
  // Four 4s over three years: 1.333 shows its first four characters.
  EXPECT_EQ(t.media, (std::vector<std::string>{"0.33", "0.33", "0.00", "0.00", "1.33", "0.00"}));

  // A blank year ends the table with the year before it, without "Media".
  t = ComputeYearTable(rows, std::vector<std::string>{"2015", "2015", "2016", "    ", "2017", "2017"}, 0, 5);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[1].year, "2016");
  EXPECT_TRUE(t.media.empty());
  // A reading that stopped early: the years closed so far, no last row.
  t = ComputeYearTable(std::span(rows).first(4), std::span(years).first(4), 0, 5, false);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_TRUE(t.media.empty());
  // No draws: nothing at all.
  t = ComputeYearTable({}, {}, 0, 5);
  EXPECT_TRUE(t.rows.empty());
  EXPECT_TRUE(t.media.empty());

  // Means cut to four characters: 12.75 shows 12.7, 123.45 shows 123.
  std::vector<RowEntries> many;
  std::vector<std::string> manyYears;
  for (int i = 0; i < 51; ++i) {
    many.push_back(Entries({1})[0]);
    manyYears.push_back(i < 48 ? "2000" : std::to_string(2001 + (i - 48)));
  }
  t = ComputeYearTable(many, manyYears, 0, 1);
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.media[1], "12.7");
  many.resize(2469, many[0]);
  manyYears.resize(2469, "2003");
  for (int i = 0; i < 16; ++i) {
    many.push_back(many[0]);
    manyYears.push_back(std::to_string(2004 + i));
  }
  t = ComputeYearTable(many, manyYears, 0, 1);
  ASSERT_EQ(t.rows.size(), 20u);
  EXPECT_EQ(t.media[1], "124.");  // 2485 / 20 = 124.25
}

// A program folder with a working archive of the given lines.
struct ArchiveFixture : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  std::filesystem::path home = folder_.path();
  ArchiveFixture() {
    FillStartupTables(s.tables);
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  void Write(const std::vector<std::string>& lines) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    s.archive.ArchiveDrawCount = static_cast<Long>(lines.size());
  }
};

using ValueCellStatisticsTest = ArchiveFixture;

TEST_F(ValueCellStatisticsTest, YearRowsValuesAndTheDrawCount) {
  // Twins 4, 4, 4 in 2015 and 4 in 2016; then a draw past ArchiveDrawCount.
  Write({"01-03-06-10-15    01-01-2015", "02-04-07-11-16    02-01-2015", "03-05-08-12-17    03-01-2015",
         "04-06-09-13-18    01-01-2016", "05-10-12-17-19    02-01-2016"});
  s.archive.ArchiveDrawCount = 4;
  const TwinsCondition twins;
  ValueCellStatistics st = ComputeValueCellStatistics(s, twins, 12);
  ASSERT_TRUE(st.complete);
  ASSERT_EQ(st.years.rows.size(), 2u);
  EXPECT_EQ(st.years.rows[0].counts[4], 3);
  EXPECT_EQ(st.years.rows[1].counts[4], 1);
  EXPECT_EQ(st.years.media[4], "2.00");
  EXPECT_EQ(st.years.media[2], "0.00");
  ASSERT_EQ(st.values.size(), 6u);
  EXPECT_EQ(st.values[4].count, 4);
  EXPECT_EQ(st.values[4].percentText, "100.");
  EXPECT_EQ(st.values[4].delay, 0);
  EXPECT_EQ(st.values[2].count, 0);
  EXPECT_EQ(st.values[2].delay, 4);  // never came: the draw count
  EXPECT_EQ(st.values[2].frequencyText, "0.00");
  EXPECT_EQ(st.values[2].cycleText, "0.00");

  // With no draws counted there are no year rows and no "Media".
  s.archive.ArchiveDrawCount = 0;
  st = ComputeValueCellStatistics(s, twins, 12);
  EXPECT_TRUE(st.complete);
  EXPECT_TRUE(st.years.rows.empty());
  EXPECT_TRUE(st.years.media.empty());
  EXPECT_EQ(st.values[4].delay, 0);
  EXPECT_EQ(st.values[4].percentText, "0.00");
}

// A bad line is a draw without a value: the other draws are counted, the
// delays count it, and the reading names it. A missing file ends the reading.
TEST_F(ValueCellStatisticsTest, ABadLineIsADrawWithoutAValueAndAMissingFileEndsTheReading) {
  Write({"10-20-30-40-50    01-01-2014", "16-27-38-49-50    01-01-2015", "xx-27-38-49-50    02-01-2015",
         "16-27-38-49-50    01-01-2016"});
  const DigitCountCondition digits;
  ValueCellStatistics st = ComputeValueCellStatistics(s, digits, 110);
  ASSERT_TRUE(st.complete);
  EXPECT_NE(st.notice.find("La riga 3 dell'archivio zemo\\archivio2.cna"), std::string::npos) << st.notice;
  EXPECT_EQ(st.values[6].count, 1);
  EXPECT_EQ(st.values[6].delay, 3);
  EXPECT_EQ(st.values[10].count, 2);
  EXPECT_EQ(st.values[10].delay, 0);
  ASSERT_EQ(st.years.rows.size(), 3u);
  EXPECT_EQ(st.years.rows[0].counts[6], 1);
  EXPECT_EQ(st.years.rows[1].year, "2015");
  EXPECT_EQ(st.years.rows[1].counts[10], 1);
  EXPECT_EQ(st.years.rows[2].counts[10], 1);
  EXPECT_FALSE(st.years.media.empty());

  // A draw without a year ends the reading, but the values count it.
  Write({"10-20-30-40-50    01-01-2014", "16-27-38-49-50    01-01-2015", "16-27-38-49-50", "10-20-30-40-50    x"});
  st = ComputeValueCellStatistics(s, digits, 110);
  ASSERT_TRUE(st.complete);
  EXPECT_EQ(st.years.rows.size(), 2u);
  EXPECT_TRUE(st.years.media.empty());
  EXPECT_EQ(st.values[10].count, 2);
  EXPECT_EQ(st.values[6].count, 1);
  EXPECT_EQ(st.values[10].delay, 1);  // counted against the four draws asked for

  EXPECT_TRUE(st.notice.empty());

  std::filesystem::remove(home / "zemo" / "archivio2.cna");
  st = ComputeValueCellStatistics(s, digits, 110);
  EXPECT_FALSE(st.complete);
  EXPECT_TRUE(st.years.rows.empty());
  EXPECT_FALSE(st.notice.empty());
}

// The frame's rules on condition 12's row of the generic tables.
struct ValueCellModelTest : ::testing::Test {
  ProgramState s;
  TwinsCondition twins;
  DigitCountCondition digits;
  Byte& State(int v) { return s.conditions.ConditionCellState(12, v); }
  Long& Level(int v) { return s.conditions.ConditionCellLevel(12, v); }
  ValueCellModelTest() { s.shell.CurrentConditionId = 12; }
};

TEST_F(ValueCellModelTest, ClicksKeysDragsAndLevels) {
  ValueCellEditorModel m(s, twins);
  struct Case {
    Byte before;
    CellAction action;
    Byte after;
  };
  for (const Case& c : {Case{0, CellAction::Click, 1}, Case{1, CellAction::Click, 0}, Case{2, CellAction::Click, 1},
                        Case{0, CellAction::Toggle, 1}, Case{2, CellAction::Toggle, 1}, Case{1, CellAction::Accept, 1},
                        Case{0, CellAction::Accept, 1}, Case{2, CellAction::Accept, 1}, Case{0, CellAction::Exclude, 0},
                        Case{1, CellAction::Exclude, 0}, Case{2, CellAction::Exclude, 0}}) {
    SCOPED_TRACE(int(c.before) * 10 + static_cast<int>(c.action));
    State(3) = c.before;
    Level(3) = c.before == 2 ? 7 : 0;
    EXPECT_EQ(m.ApplyCellAction(0, 3, c.action), c.after);
    EXPECT_EQ(State(3), c.after);
    EXPECT_EQ(Level(3), 0);  // a recovery leaves its level behind
  }
  State(1) = 2;
  Level(1) = 5;
  EXPECT_TRUE(m.Paint(0, 1, true));
  EXPECT_EQ(State(1), 1);
  EXPECT_EQ(Level(1), 0);
  EXPECT_FALSE(m.Paint(0, 1, true));
  EXPECT_TRUE(m.Paint(0, 1, false));
  EXPECT_EQ(State(1), 0);

  State(2) = 1;
  EXPECT_FALSE(m.ChooseLevel(0, 2, 0));  // "----" on an accepted value excludes it
  EXPECT_EQ(State(2), 0);
  EXPECT_TRUE(m.ChooseLevel(0, 2, 21));
  EXPECT_EQ(State(2), 2);
  EXPECT_EQ(Level(2), 21);

  m.Clear(0);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(State(v) + Level(v), 0);
  EXPECT_EQ(s.conditions.ConditionActive[12], 1);
}

TEST_F(ValueCellModelTest, OpeningMissingLevelsAndTheChangeTests) {
  ValueCellEditorModel m(s, twins);
  m.SaveCopies();
  EXPECT_EQ(m.ActivateIdleRows(), std::vector<bool>{true});  // nothing marked: switched on
  // Cleared and confirmed: out of play again, and nothing to report.
  EXPECT_FALSE(m.FinishConfirmed());
  EXPECT_EQ(s.conditions.ConditionActive[12], 0);

  State(1) = 2;
  State(3) = 2;
  State(4) = 2;
  Level(4) = 9;
  Level(5) = 3;  // not a recovery: its level goes at "OK"
  std::vector<int> asked;
  std::deque<int> answers = {3, 1};
  auto ask = [&](int, int v) {
    asked.push_back(v);
    const int a = answers.front();
    answers.pop_front();
    return a;
  };
  MissingLevel missing = m.CheckRecoveriesWithoutLevel(ask);
  EXPECT_EQ(asked, (std::vector<int>{1, 3}));
  EXPECT_EQ(missing.value, 3);
  answers = {2};
  EXPECT_FALSE(m.CheckRecoveriesWithoutLevel(ask).Found());  // "No": no further value
  EXPECT_EQ(asked.size(), 3u);

  s.conditions.ConditionActive[12] = 1;
  EXPECT_TRUE(m.FinishConfirmed());
  EXPECT_EQ(Level(5), 0);
  EXPECT_EQ(Level(4), 9);
  m.RestoreCopies();
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(State(v) + Level(v), 0);
  EXPECT_EQ(s.conditions.ConditionActive[12], 0);

  // Twins: only the activation of a row with marks counts, and a level
  // only beside a recovery; the digit count reports any difference.
  State(2) = 1;
  Level(2) = 4;  // left by an older system: dropped at "OK"
  s.conditions.ConditionActive[12] = 1;
  ValueCellEditorModel again(s, twins);
  again.SaveCopies();
  EXPECT_FALSE(again.FinishConfirmed());
  s.conditions.ConditionActive[12] = 0;
  EXPECT_TRUE(again.FinishConfirmed());

  s.conditions.DigitCountState[5] = 1;
  s.conditions.DigitCountLevels[5] = 4;
  s.conditions.ConditionActive[110] = 1;
  ValueCellEditorModel count(s, digits);
  count.SaveCopies();
  EXPECT_TRUE(count.FinishConfirmed());
  EXPECT_EQ(s.conditions.DigitCountLevels[5], 0);
  // Opened on an empty condition, switched on, confirmed as it was.
  s.conditions.DigitCountState[5] = 0;
  s.conditions.ConditionActive[110] = 0;
  ValueCellEditorModel empty(s, digits);
  empty.SaveCopies();
  empty.ActivateIdleRows();
  EXPECT_FALSE(empty.FinishConfirmed());
  EXPECT_EQ(s.conditions.ConditionActive[110], 0);
}

}  // namespace
}  // namespace kvt
