// The value-table editors' logic: value statistics, the sum condition's
// reachable ranges and archive values, and the marking rules of the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/value_statistics.h"
#include "conditions/editors/sum_conditions.h"
#include "conditions/editors/tens_units_sums.h"
#include "conditions/editors/value_grid_conditions.h"
#include "conditions/editors/value_table_model.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

// Each value becomes one draw's row holding a single entry, so the position in the list is the
// draw's number, oldest first.
std::vector<RowEntries> Entries(std::initializer_list<int> values) {
  std::vector<RowEntries> rows;
  for (int v : values) {
    RowEntries r;
    r.e[r.n++] = v;
    rows.push_back(r);
  }
  return rows;
}

// Value 2 comes out in draws 1, 3, 4, 7 and 9 of 10: frequency 10 / 5 = 2.00, one draw missed
// since, longest wait 2 (draws 5 and 6), cycle 1 / 2.00 = 0.50.
TEST(ValueStatistics, CountsFrequencyDelayGapCycleAndPercent) {
  ValueStatisticsOptions o;
  o.lo = 0;
  o.hi = 10;
  const auto rows = Entries({2, 5, 2, 2, 7, 5, 2, 9, 2, 5});
  const std::vector<ValueStat> s = ComputeValueStatistics(rows, o);
  // Both bounds belong to the table, so 0..10 gives 11 entries, and with lo = 0 the index is the
  // value itself.
  ASSERT_EQ(s.size(), 11u);
  struct Want {
    int value;
    const char *count, *frequency, *delay, *longest, *cycle, *percent;
  };
  // The wait before the first appearance counts towards the longest: 9 first comes in draw 8,
  // hence 7. A value that never comes keeps longest 0, while its delay is the full 10 draws.
  for (const Want& w : {Want{2, " 5", "2.00", " 1", " 2", "0.50", "50.0"},
                        Want{9, " 1", "10.00", " 2", " 7", "0.20", "10.0"},
                        Want{0, " 0", "0.00", " 10", " 0", "0.00", "0.00"}}) {
    const ValueStat& v = s[static_cast<std::size_t>(w.value)];
    SCOPED_TRACE(w.value);
    EXPECT_EQ(Str(v.count), w.count);
    EXPECT_EQ(v.frequencyText, w.frequency);
    EXPECT_EQ(Str(v.delay), w.delay);
    EXPECT_EQ(Str(v.longest), w.longest);
    EXPECT_EQ(v.cycleText, w.cycle);
    EXPECT_EQ(v.percentText, w.percent);
  }
  EXPECT_EQ(s[2].cycleColour, kCycleBlack);
  EXPECT_FALSE(s[2].cycleBold);
}

TEST(ValueStatistics, CycleColoursPercentOfAllAndEmptyArchive) {
  // The colour is chosen from the two-decimal text, and both limits are inclusive: black up to
  // 0.99, orange and bold from 1.00, red and bold at 2.00.
  EXPECT_EQ(CycleColourOf("1.00").colour, kCycleOrange);
  EXPECT_TRUE(CycleColourOf("1.00").bold);
  EXPECT_EQ(CycleColourOf("2.00").colour, kCycleRed);
  EXPECT_TRUE(CycleColourOf("2.00").bold);
  EXPECT_EQ(CycleColourOf("0.99").colour, kCycleBlack);
  EXPECT_FALSE(CycleColourOf("0.99").bold);

  ValueStatisticsOptions o;
  o.lo = 0;
  o.hi = 3;
  const auto always = ComputeValueStatistics(Entries({3, 3, 3}), o);
  // The expected percentages are all four characters wide, which is why a full hundred ends in a
  // bare point where 50.0 still has a decimal.
  EXPECT_EQ(always[3].percentText, "100.");
  EXPECT_EQ(always[3].delay, 0);  // drawn in the last draw read

  o.drawCount = 0;  // N = 0: every figure is zero
  const auto none = ComputeValueStatistics({}, o);
  EXPECT_EQ(none[1].percentText, "0.00");
  EXPECT_EQ(none[1].frequencyText, "0.00");
  EXPECT_EQ(none[1].delay, 0);
}

TEST(ValueStatistics, DelaysCountDownFromTheDrawCountGiven) {
  ValueStatisticsOptions o;
  o.lo = 0;
  o.hi = 9;
  o.drawCount = 20;  // fewer lines read than the archive counts
  const auto s = ComputeValueStatistics(Entries({4, 5}), o);
  // Value 5 came in the second row, so 20 - 2 = 18. Value 1 never came and has the full 20, and
  // the frequency of value 4 is likewise 20 / 1, not 2 / 1.
  EXPECT_EQ(s[5].delay, 18);
  EXPECT_EQ(s[1].delay, 20);
  EXPECT_EQ(s[4].frequencyText, "20.00");
}

// ---------------------------------------------------------------- sums

struct SumsTest : ::testing::Test {
  ProgramState s;
  SumCondition sums;
  // The parity table has to be filled before any draw is evaluated, because SumDrawValues splits
  // the even and odd sums by it.
  SumsTest() { FillStartupTables(s.tables); }
  // Clears all 55 numbers first, so a test can call it repeatedly and each call replaces the
  // prediction instead of adding to it.
  void Play(std::initializer_list<int> numbers) {
    for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = 0;
    for (int n : numbers) s.system.Prediction[n] = 1;
  }
  void PlayRange(int from, int to) {
    for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = n >= from && n <= to ? 1 : 0;
  }
  std::pair<Long, Long> Range(int kind) {
    const ReachableRange r = sums.ReachableRangeOf(s, kind);
    return {r.lowest, r.highest};
  }
};

TEST_F(SumsTest, ReachableRangesFollowThePrediction) {
  using P = std::pair<Long, Long>;
  // Kind 1 is the total (1+2+3+4+5 = 15, 51+52+53+54+55 = 265), kind 2 the sum of the even numbers
  // (at most 46+48+50+52+54 = 250), kind 3 that of the odd ones (at most 47+49+51+53+55 = 255).
  PlayRange(1, 55);
  EXPECT_EQ(Range(1), P(15, 265));
  EXPECT_EQ(Range(2), P(0, 250));
  EXPECT_EQ(Range(3), P(0, 255));
  PlayRange(1, 10);
  EXPECT_EQ(Range(1), P(15, 40));
  EXPECT_EQ(Range(2), P(0, 30));
  EXPECT_EQ(Range(3), P(0, 25));
  // With a single odd number in play, a draw holds at least four even ones: the lowest even sum is
  // 2+4+6+8 = 20, the highest 30. The odd sum can only be 0 or 55, yet the range keeps just its
  // two ends.
  Play({2, 4, 6, 8, 10, 55});
  EXPECT_EQ(Range(2), P(20, 30));
  EXPECT_EQ(Range(3), P(0, 55));
  Play({1, 3, 5, 7, 9});
  EXPECT_EQ(Range(3), P(25, 25));
  EXPECT_EQ(Range(2), P(0, 0));
  // A range of 0..0 stands for no range at all, so even value 0 is not reachable in it.
  EXPECT_FALSE(sums.ReachableRangeOf(s, 2).Reachable(0));
  Play({1, 2, 3, 4});
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(Range(k), P(0, 0)) << k;
}

TEST_F(SumsTest, DelaySumRangeTakesTheFiveLargestAndSmallestDelays) {
  Play({1, 2, 3, 4, 5, 6, 7});
  // Indexed by number, so slot 0 is unused. Sorted, the seven delays are 0, 1, 4, 4, 9, 12, 30;
  // the equal delays of numbers 4 and 5 count separately.
  const int delays[8] = {0, 9, 1, 30, 4, 4, 0, 12};
  for (int n = 1; n <= 7; ++n) s.archive.RecomputedDelays[n] = delays[n];
  EXPECT_EQ(Range(4), (std::pair<Long, Long>(0 + 1 + 4 + 4 + 9, 30 + 12 + 9 + 4 + 4)));
}

TEST_F(SumsTest, DrawValuesCarryTheDelaysFromDrawToDraw) {
  // The object remembers when each number last came out, so the draws must be passed in archive
  // order and each run needs a fresh object.
  SumDrawValues v(s.tables.ParityTable);
  const DrawNumbers a{1, 2, 3, 4, 5}, b{1, 20, 30, 40, 50}, c{2, 3, 20, 31, 55};
  EXPECT_EQ(v.Next(a, 4), 0);       // the first line
  EXPECT_EQ(v.Next(b, 4), 0 + 1 + 1 + 1 + 1);  // 1 came out the draw before
  // 2 and 3 missed one draw, 20 came out in the draw before, and 31 and 55 have not come out yet,
  // so they missed both draws.
  EXPECT_EQ(v.Next(c, 4), 1 + 1 + 0 + 2 + 2);
  SumDrawValues w(s.tables.ParityTable);
  EXPECT_EQ(w.Next(c, 1), 111);
  EXPECT_EQ(w.Next(c, 2), 22);
  EXPECT_EQ(w.Next(c, 3), 89);
  // A kind outside 1..4 gives 0 rather than an error.
  EXPECT_EQ(w.Next(c, 7), 0);
}

class ArchiveStatisticsTest : public SumsTest {
 protected:
  kvt::testing::TempHome folder_;
  // Initialised from folder_, so it must stay declared after it.
  std::filesystem::path home = folder_.path();
  void SetUp() override {
    // The folder must exist before WriteArchive runs, since opening an ofstream does not create
    // directories.
    std::filesystem::create_directories(home / "zemo");
    s.home = home;
  }
  void WriteArchive(const std::vector<std::string>& draws) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    int i = 0;
    for (const std::string& d : draws) {
      char date[32];
      // Days stop at 28 so that every month is valid; the month simply grows with the index, which
      // holds for up to 336 draws.
      std::snprintf(date, sizeof date, "%02d-%02d-2020", 1 + i % 28, 1 + i / 28);
      ++i;
      f << d << "    " << date << "\r\n";
    }
    s.archive.ArchiveDrawCount = static_cast<std::int32_t>(draws.size());
  }
};

TEST_F(ArchiveStatisticsTest, ReadsAtMostTheDrawCountAndNamesABadLine) {
  WriteArchive({"01-02-03-04-05", "01-02-03-04-06", "10-20-30-40-50"});
  // WriteArchive has just set the count to 3; lowering it afterwards leaves the third line (sum
  // 150) in the file but out of the reading.
  s.archive.ArchiveDrawCount = 2;
  std::vector<ValueStat> out;
  std::string notice;
  ASSERT_TRUE(ComputeArchiveStatistics(s, sums, 1, out, notice));
  EXPECT_TRUE(notice.empty());
  // One entry for each sum 0..265, including those below 15 that no draw can total.
  ASSERT_EQ(out.size(), 266u);
  EXPECT_EQ(out[15].count, 1);
  EXPECT_EQ(out[15].delay, 1);
  EXPECT_EQ(out[16].delay, 0);
  EXPECT_EQ(out[150].count, 0);

  // A bad line is a draw without a value: the delays count it.
  WriteArchive({"01-02-03-04-05", "xx-02-03-04-06"});
  ASSERT_TRUE(ComputeArchiveStatistics(s, sums, 1, out, notice));
  EXPECT_EQ(out[15].count, 1);
  EXPECT_EQ(out[15].delay, 1);
  EXPECT_EQ(out[16].count, 0);
  EXPECT_NE(notice.find("La riga 2 "), std::string::npos) << notice;
}

TEST_F(ArchiveStatisticsTest, ADelaySumBeyondTheTableAgesEveryValueAndTheRunGoesOn) {
  // 55 draws that leave 51..55 out, then a draw of them (delay sum 5 × 54 =
  // 270), then one more.
  std::vector<std::string> draws;
  // The first number runs 1, 6, ..., 46 and then starts over, so the highest number written here
  // is 50 and 51..55 stay out for all 54 draws.
  for (int i = 0; i < 54; ++i) {
    const int a = 1 + (i * 5) % 50;
    char line[32];
    std::snprintf(line, sizeof line, "%02d-%02d-%02d-%02d-%02d", a, a + 1, a + 2, a + 3, a + 4);
    draws.push_back(line);
  }
  draws.push_back("51-52-53-54-55");
  draws.push_back("01-02-03-04-05");
  WriteArchive(draws);
  std::vector<ValueStat> out;
  std::string notice;
  ASSERT_TRUE(ComputeArchiveStatistics(s, sums, 4, out, notice));
  std::int32_t counted = 0;
  for (const ValueStat& v : out) counted += v.count;
  // The archive has 56 draws in all, and only the one with delay sum 270 finds no entry in the
  // table.
  EXPECT_EQ(counted, 55);  // every draw but the one above 265
  // The last draw's delay sum has delay 0; the values of the rows before aged.
  int lastValue = -1;
  {
    SumDrawValues v(s.tables.ParityTable);
    std::vector<DrawNumbers> all;
    ReadDrawNumbers(home / "zemo" / "archivio2.cna", all);
    // Every draw has to pass through Next, although only the last result is kept: 1..5 last came
    // in draw 51 and missed four draws, so the value is 5 × 4 = 20.
    for (const auto& d : all) lastValue = v.Next(d, 4);
  }
  ASSERT_GE(lastValue, 0);
  ASSERT_LE(lastValue, kHighestSum);
  EXPECT_EQ(out[static_cast<std::size_t>(lastValue)].delay, 0);
  EXPECT_EQ(out[0].delay, 55);  // value 0 (the first draw) aged through the big one
}

TEST_F(ArchiveStatisticsTest, CycleIsTheSingleQuotientShownWithTwoDecimalsExceptForTheTensUnitsSums) {
  // 2526 draws; 01-02-03-04-54 (sum 64, box 1 value 1, tens sum 5) three
  // times, the last 602 draws before the end: cycle 602 / 842 = 0.7149644,
  // 0.7150 once held with four decimals.
  std::vector<std::string> draws(2526, "10-20-30-40-50");
  // The positions are draw numbers counted from 1: 2526 - 1924 = 602 draws of delay, and a
  // frequency of 2526 / 3 = 842.
  for (const int at : {100, 1000, 1924}) draws[static_cast<std::size_t>(at - 1)] = "01-02-03-04-54";
  {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (std::size_t i = 0; i < draws.size(); ++i) {
      char date[32];
      // WriteArchive would run past month 12 with this many draws, so here the month wraps every
      // 12 and the year advances every 336 draws (28 × 12).
      std::snprintf(date, sizeof date, "%02d-%02d-%04d", 1 + static_cast<int>(i % 28),
                    1 + static_cast<int>(i / 28 % 12), 2000 + static_cast<int>(i / 336));
      f << draws[i] << "    " << date << "\r\n";
    }
    s.archive.ArchiveDrawCount = static_cast<std::int32_t>(draws.size());
  }
  const BoxCondition boxes;
  const CentreCondition centres;
  const PairDistanceCondition pairs;
  const TensUnitsSumCondition tensUnits;
  struct Case {
    const ValueTableCondition& condition;
    const char* cycle;
  };
  // Rounding 0.7149644 straight to two decimals gives 0.71; going through 0.7150 first gives 0.72,
  // and only the tens-units sums take that way.
  for (const Case& c : {Case{sums, "0.71"}, Case{boxes, "0.71"}, Case{centres, "0.71"}, Case{pairs, "0.71"},
                        Case{tensUnits, "0.72"}}) {
    // The value of the three draws for the first kind, which the others do not share.
    const DrawNumbers two[2] = {{1, 2, 3, 4, 54}, {10, 20, 30, 40, 50}};
    std::vector<RowEntries> values;
    ASSERT_TRUE(c.condition.DrawValues(s, 1, two, values));
    ASSERT_EQ(values.size(), 2u);
    ASSERT_EQ(values[0].n, 1);
    // If both draws shared a value, the count would be 2526 instead of 3 and the cycle would prove
    // nothing.
    ASSERT_NE(values[0].e[0], values[1].e[0]) << c.condition.windowName;
    std::vector<ValueStat> out;
    std::string notice;
    ASSERT_TRUE(ComputeArchiveStatistics(s, c.condition, 1, out, notice)) << c.condition.windowName;
    // The statistics start at the condition's first value, which need not be 0, so the index has
    // to be shifted by it.
    const ValueStat& v = out[static_cast<std::size_t>(values[0].e[0] - c.condition.firstValue)];
    EXPECT_EQ(v.count, 3) << c.condition.windowName;
    EXPECT_EQ(v.delay, 602) << c.condition.windowName;
    EXPECT_EQ(v.cycleText, c.cycle) << c.condition.windowName;
  }
}

// ---------------------------------------------------------------- the frame

struct FrameTest : SumsTest {
  ValueTableEditorModel m{s, sums};
  FrameTest() {
    PlayRange(1, 55);
    // The model keeps the range computed here, so it must follow PlayRange, and a test that
    // changes the prediction has to compute it again.
    m.ComputeRange(1);
  }
  std::vector<int> Marked(int kind) {
    std::vector<int> v;
    for (int x = 0; x <= kHighestSum; ++x)
      if (m.State(kind, x) != 0) v.push_back(x);
    return v;
  }
};

TEST_F(FrameTest, ColumnHeaderSkipsZeroInAcceptModeOnly) {
  const auto accepted = m.ApplyToColumn(1, 1, CellOperation::Set);
  std::vector<int> want;
  // The grid has 14 values to a row, so the first column holds 0, 14, ..., 252; the next step,
  // 266, lies beyond the highest sum.
  for (int v = 14; v <= 252; v += 14) want.push_back(v);
  EXPECT_EQ(accepted, want);
  m.SetRecoveryMode(true);
  const auto recovered = m.ApplyToColumn(1, 1, CellOperation::Set);
  EXPECT_EQ(recovered.front(), 0);
  EXPECT_EQ(m.State(1, 0), kValueRecovery);
  EXPECT_EQ(m.State(1, 252), kValueRecovery);
}

TEST_F(FrameTest, RowHeaderOfValueZeroInTheFirstKind) {
  EXPECT_TRUE(m.ApplyToRow(1, 1, CellOperation::Set).empty());
  m.SetState(1, 5, kValueAccepted);
  // In accept mode the header of the first row is inert for kind 1 in both directions: clearing
  // leaves the mark on 5 too.
  EXPECT_TRUE(m.ApplyToRow(1, 1, CellOperation::Clear).empty());
  EXPECT_EQ(m.State(1, 5), kValueAccepted);
  m.SetRecoveryMode(true);
  EXPECT_EQ(m.ApplyToRow(1, 1, CellOperation::Set).size(), 14u);  // 0..13
  // With "SB" only the reachable ones (15..265 in kind 1): none of 0..13.
  m.ApplyBulk(1, BulkButton::ClearAll);
  s.settings.ReachableOnly = 1;
  EXPECT_TRUE(m.ApplyToRow(1, 1, CellOperation::Set).empty());
  // The second row is 14..27, and 14 is below the lowest reachable sum.
  EXPECT_EQ(m.ApplyToRow(1, 2, CellOperation::Set).front(), 15);
}

TEST_F(FrameTest, NothingReachableWithReachableOnlyChangesNothingButClearingValueZero) {
  Play({1, 2, 3});
  // Three numbers cannot fill a draw, so this stores the empty range 0..0 for kind 2.
  m.ComputeRange(2);
  s.settings.ReachableOnly = 1;
  m.SetState(2, 0, kValueAccepted);
  m.SetState(2, 7, kValueAccepted);
  for (BulkButton b : {BulkButton::All, BulkButton::ClearAll, BulkButton::Even, BulkButton::Odd, BulkButton::Rest})
    m.ApplyBulk(2, b);
  EXPECT_TRUE(m.ApplyToColumn(2, 3, CellOperation::Set).empty());
  EXPECT_TRUE(m.ApplyToColumn(2, 1, CellOperation::Clear).empty());
  EXPECT_EQ(Marked(2), (std::vector<int>{0, 7}));
  // Only the row header gets through to value 0; the column header above, which also covers it,
  // left it alone. The mark on 7 stays.
  EXPECT_EQ(m.ApplyToRow(2, 1, CellOperation::Clear), (std::vector<int>{0}));
  EXPECT_EQ(Marked(2), (std::vector<int>{7}));
}

TEST_F(FrameTest, BulkButtonsMarkByParityRestAndAll) {
  m.ApplyBulk(2, BulkButton::Even);
  EXPECT_EQ(Marked(2).size(), 133u);  // 0, 2, ..., 264
  m.SetRecoveryMode(true);
  // Rest fills only unmarked values with the current mode, so the even ones keep their accept mark
  // while the odd ones become recoveries.
  m.ApplyBulk(2, BulkButton::Rest);
  EXPECT_EQ(m.State(2, 1), kValueRecovery);
  EXPECT_EQ(m.State(2, 2), kValueAccepted);
  m.ApplyBulk(2, BulkButton::ClearAll);
  EXPECT_TRUE(Marked(2).empty());
  m.SetRecoveryMode(false);
  s.settings.ReachableOnly = 1;  // kind 1 reaches 15..265
  m.ApplyBulk(1, BulkButton::All);
  EXPECT_EQ(Marked(1).size(), 251u);
  EXPECT_EQ(m.State(1, 14), 0);
}

TEST_F(FrameTest, ActivationsAtOpeningAndBeforeARun) {
  // Kinds 1 to 4 of the sums use the condition numbers 111 to 114.
  s.conditions.ConditionActive[111] = 0;  // no marks, out of play: put in play
  s.conditions.ConditionActive[112] = 0;
  s.conditions.SumTable(2, 40) = 1;       // marks, out of play: stays
  s.conditions.ConditionActive[113] = 1;  // in play without marks
  m.PutIdleKindsInPlay();
  EXPECT_EQ(s.conditions.ConditionActive[111], 1);
  EXPECT_EQ(s.conditions.ConditionActive[112], 0);
  m.TakeUnmarkedKindsOutOfPlay();
  EXPECT_EQ(s.conditions.ConditionActive[111], 0);
  EXPECT_EQ(s.conditions.ConditionActive[113], 0);
}

TEST_F(FrameTest, ConfirmedCloseAsksForMissingLevelsAndReportsChangesOnce) {
  s.conditions.SumTable(1, 100) = 1;
  s.conditions.ConditionActive[111] = 1;
  s.conditions.ConditionLevel[112] = 7;  // a level without any recovery
  // The copies are the state that FinishConfirmed compares with, so the marks set from here on
  // count as changes.
  m.SaveCopies();
  m.SetState(1, 101, kValueRecovery);
  m.SetState(1, 102, kValueRecovery);
  m.SetState(3, 50, kValueRecovery);
  // The callback notes the kind it was asked about and then, through the comma operator, returns
  // the simulated answer. The result is the kind to stay on, or 0 when the window may close.
  std::vector<int> asked;
  // "Sì": stays open on the first kind.
  EXPECT_EQ(m.CheckRecoveriesWithoutLevel([&](int k) { return asked.push_back(k), 1; }), 1);
  // "No": the next kind; any other answer: the next value of the same kind.
  asked.clear();
  EXPECT_EQ(m.CheckRecoveriesWithoutLevel([&](int k) { return asked.push_back(k), 2; }), 0);
  EXPECT_EQ(asked, (std::vector<int>{1, 3}));
  asked.clear();
  EXPECT_EQ(m.CheckRecoveriesWithoutLevel([&](int k) { return asked.push_back(k), 0; }), 0);
  // Kind 1 is asked twice, for 101 and 102; 100 is only accepted and needs no level.
  EXPECT_EQ(asked, (std::vector<int>{1, 1, 3}));
  EXPECT_TRUE(m.FinishConfirmed());
  EXPECT_EQ(s.conditions.ConditionLevel[112], 0);
  EXPECT_EQ(s.conditions.ConditionActive[114], 0);  // no marks
}

TEST_F(FrameTest, ChangeTestAndRestore) {
  s.conditions.SumTable(1, 100) = 1;
  s.conditions.ConditionActive[111] = 1;
  m.SaveCopies();
  EXPECT_FALSE(m.FinishConfirmed());
  m.SetActive(1, false);  // a marked kind switched off is a change
  EXPECT_TRUE(m.FinishConfirmed());
  m.ResetKind(1);
  m.SetLevel(2, 5);
  // The copies still date from SaveCopies, as FinishConfirmed does not renew them: kind 1 comes
  // back in play although it was already off at the second call.
  m.RestoreCopies();
  EXPECT_EQ(s.conditions.SumTable(1, 100), 1);
  EXPECT_EQ(s.conditions.ConditionLevel[112], 0);
  EXPECT_EQ(s.conditions.ConditionActive[111], 1);
}

TEST(LevelBox, FortyOneEntriesAsWritten) {
  const auto e = LevelBoxEntries();
  ASSERT_EQ(e.size(), 41u);
  EXPECT_EQ(e[0], "----");
  EXPECT_EQ(e[1], " A");
  EXPECT_EQ(e[9], " I");
  EXPECT_EQ(e[10], " L");
  // The uneven blanks here and in the doubled entries are part of the expected text and are
  // compared exactly.
  EXPECT_EQ(e[18], " T ");
  EXPECT_EQ(e[20], " V");
  EXPECT_EQ(e[21], "AA");
  EXPECT_EQ(e[29], " II");
  EXPECT_EQ(e[30], " LL");
  EXPECT_EQ(e[38], "TT ");
  EXPECT_EQ(e[40], "VV");
}

}  // namespace
}  // namespace kvt
