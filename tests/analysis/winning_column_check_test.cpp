/*
 * Marks drawn numbers in a table of 0 to 55, passes them with a program state to
 * CheckWinningColumnConditions, and compares the rows it returns (label, value, verdict, kind)
 * with values worked out by hand. The condition tests and the group tests each have a fixture that
 * fills the startup tables and puts all 55 numbers in the prediction; a test then switches on just
 * the tables it needs. Two tests with random tables build the engines' judges from the same state
 * and demand the same answer from both sides. The remaining tests cover number texts, the editor
 * opened for a row kind and the lines of a listing.
 */
#include "analysis/winning_column_check.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "conditions/engine/condition_catalogue.h"
#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/quadri_test.h"
#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "development/engine/column_tester.h"

namespace kvt {
namespace {

// What a run of the engines reads of the state (maxima of 0 of the quadri
// mean no limit there).
RunSnapshot EngineSnapshot(const ProgramState& k) {
  RunSnapshot snap;
  snap.conditions = k.conditions;
  snap.filters = k.filters;
  snap.rules = k.rules;
  snap.system = k.system;
  snap.inputs = FillConditionInputs(k);
  // The maxima of 0 are replaced in the snapshot's own filters; the state passed in is const and
  // keeps its zeros.
  ApplyQuadriNoLimit(snap.filters);
  return snap;
}

// Each test starts with the startup tables filled, the whole prediction in play and no condition
// active. Cell states are 0 for excluded, 1 for accepted and 2 for recovery.
class WinningColumnCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillStartupTables(s.tables);
    FillStartupSystemTables(s);
    for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = 1;
  }
  // Condition `id` in play with every value of its generic cells accepted.
  void PlayGeneric(int id, int state = 1) {
    // A condition needs both this flag and a cell that is not excluded to get a row; the flag
    // alone is not enough.
    s.conditions.ConditionActive[id] = 1;
    for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(id, v) = static_cast<Byte>(state);
  }
  WinningColumnCheck Check(std::initializer_list<int> drawn) {
    Bounded<Long, 0, 55> marks;
    for (int n : drawn) marks[n] = 1;
    return CheckWinningColumnConditions(s, marks);
  }
  // Returns the first row with this label, or nullptr. The pointer leads into the check's own
  // rows, so the check must be kept in a variable while the pointer is used.
  static const CheckRow* Find(const WinningColumnCheck& c, const std::string& label) {
    for (const CheckRow& r : c.rows)
      if (r.label == label) return &r;
    return nullptr;
  }
  // The rows of the conditions, without the rule groups after them.
  static std::size_t ConditionRowCount(const WinningColumnCheck& c) {
    // Rows of the rule groups (filter columns, quadri, levels, links, points) carry id 0, which
    // tells them from conditions.
    return static_cast<std::size_t>(std::count_if(c.rows.begin(), c.rows.end(), [](const CheckRow& r) { return r.id != 0; }));
  }
  static std::vector<std::string> Values(const WinningColumnCheck& c) {
    std::vector<std::string> v;
    for (const CheckRow& r : c.rows) v.push_back(r.value);
    return v;
  }
  // Expected values go through the same formatter as the rows, so tests can list plain numbers and
  // need not repeat the leading space.
  static std::vector<std::string> Texts(std::initializer_list<int> numbers) {
    std::vector<std::string> v;
    for (int n : numbers) v.push_back(CheckNumberText(n));
    return v;
  }
  ProgramState s;
};

TEST_F(WinningColumnCheckTest, ParityConsecutiveAndGroupRows) {
  for (int id = 1; id <= 22; ++id) PlayGeneric(id);
  const WinningColumnCheck a = Check({1, 2, 3, 4, 5});
  ASSERT_TRUE(a.judged);
  EXPECT_EQ(a.headValue, " 5");
  EXPECT_FALSE(a.headFailed);
  ASSERT_EQ(a.rows.size(), 22u);
  EXPECT_EQ(a.rows.front().label, "Numeri pari");
  EXPECT_EQ(a.rows.back().label, "Gruppi dispari");
  // The values stand in id order, 1 to 22. The first is the two even numbers 2 and 4, the third
  // the three odd numbers 1, 3 and 5.
  EXPECT_EQ(Values(a), Texts({2, 1, 3, 1, 2, 3, 4, 2, 2, 0, 2, 1, 0, 0, 4, 2, 2, 4, 0, 4, 0, 5}));
  for (const CheckRow& r : a.rows) {
    EXPECT_EQ(r.verdict, RowVerdict::Accepted) << r.label;
    // For these conditions the row kind equals the condition's id; other conditions and the groups
    // use kinds of their own.
    EXPECT_EQ(r.kind, r.id);
  }
  EXPECT_EQ(Values(Check({2, 4, 6, 11, 13})),
            Texts({3, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 2, 3, 2, 1, 0, 1, 1, 3, 1, 1, 1}));
  const WinningColumnCheck b = Check({3, 5, 7, 9, 11});
  // The pairs two apart are 3-5, 5-7, 7-9 and 9-11, which makes 4. At most two of them share no
  // number, for instance 3-5 and 7-9, hence the 2 in the next check.
  EXPECT_EQ(Find(b, "Ponte")->value, " 4");
  EXPECT_EQ(Find(b, "Ponte Passo n")->value, " 2");  // bridges without overlap, as the engines count
}

TEST_F(WinningColumnCheckTest, HeadRow) {
  PlayGeneric(1);
  const WinningColumnCheck three = Check({4, 9, 30});
  // The head value counts the drawn numbers that are in the prediction. With three marks there is
  // no full column to judge, so the check stops at the head and lists no rows.
  EXPECT_EQ(three.headValue, " 3");
  EXPECT_TRUE(three.headFailed);
  EXPECT_FALSE(three.judged);
  EXPECT_TRUE(three.rows.empty());

  // Five numbers are drawn but 30 is no longer in the prediction, so the head shows 4 and fails.
  // Unlike with too few marks, the column is complete and the conditions are still listed.
  s.system.Prediction[30] = 0;
  const WinningColumnCheck outside = Check({4, 9, 30, 31, 40});
  EXPECT_EQ(outside.headValue, " 4");
  EXPECT_TRUE(outside.headFailed);
  ASSERT_EQ(outside.rows.size(), 1u);  // the rows still follow
  s.system.Prediction[31] = 2;          // a fixed number is in the prediction
  EXPECT_EQ(Check({4, 9, 30, 31, 40}).headValue, " 4");

  // Six marks are no column at all: the check reports this by its own flag and leaves even the
  // head value empty.
  const WinningColumnCheck six = Check({1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(six.tooManyMarks);
  EXPECT_TRUE(six.headValue.empty());
  EXPECT_TRUE(six.rows.empty());
}

TEST_F(WinningColumnCheckTest, RowsFollowTheConditionsInPlayInIdOrder) {
  PlayGeneric(13);
  PlayGeneric(3);
  PlayGeneric(43);  // in play but tested by nothing: an empty row
  s.conditions.ConditionActive[5] = 1;  // active, every cell excluded: not in play, no row
  s.conditions.ConditionActive[115] = 1;
  // The drawn column runs from 1 to 21, so its widest distance is 20 and meets the one accepted
  // cell of condition 115.
  s.conditions.GapTable(1, 20) = 1;
  s.conditions.BoxTable(2, 8) = 1;  // cells set, but not active
  const WinningColumnCheck c = Check({1, 8, 15, 20, 21});
  std::vector<int> ids;
  for (const CheckRow& r : c.rows) ids.push_back(r.id);
  // Conditions were switched on as 13, 3, 43, 115, yet the rows come by id. Conditions 2 and 5 are
  // absent: one has cells but no flag, the other a flag but no accepted cell.
  EXPECT_EQ(ids, (std::vector<int>{3, 13, 43, 115}));
  EXPECT_EQ(c.rows[2].verdict, RowVerdict::Empty);
  EXPECT_EQ(c.rows[2].kind, 43);
  EXPECT_TRUE(c.rows[2].label.empty());
  EXPECT_EQ(c.rows[3].label, "Distanza estrema");
  EXPECT_EQ(c.rows[3].verdict, RowVerdict::Accepted);
}

TEST_F(WinningColumnCheckTest, ValueTableRows) {
  auto play = [&](int id) { s.conditions.ConditionActive[id] = 1; };
  // One accepted cell in each table row is enough to put these conditions in play. The test reads
  // their values and editor kind and leaves the verdicts aside, so which cell is set does not
  // matter.
  for (int d = 0; d <= 7; ++d) s.conditions.RemainderTable(d, 0) = 1;
  for (int id = 100; id <= 107; ++id) play(id);
  for (int k = 1; k <= 4; ++k) s.conditions.GapTable(k, 1) = 1;
  for (int k = 1; k <= 3; ++k) s.conditions.CentreTable(k, 1) = 1;
  for (int k = 0; k <= 2; ++k) s.conditions.TensUnitsSumState(k, 0) = 1;
  for (int p = 1; p <= 10; ++p) s.conditions.PairDistanceTable(p, 1) = 1;
  for (int id : {115, 116, 117, 118, 125, 126, 127, 128, 129, 130}) play(id);
  for (int id = 145; id <= 154; ++id) play(id);

  const WinningColumnCheck a = Check({3, 9, 21, 40, 55});
  std::vector<std::string> distances;
  for (const CheckRow& r : a.rows)
    if (r.id >= 145) distances.push_back(r.value);
  // Ids 145 to 154 take the pairs of positions in the order 1-2, 1-3, 1-4, 1-5, 2-3 up to 4-5: 9 -
  // 3 = 6, 21 - 3 = 18, and at the end 55 - 40 = 15.
  EXPECT_EQ(distances, Texts({6, 18, 37, 52, 12, 31, 46, 19, 34, 15}));
  EXPECT_EQ(Find(a, "Distanza tra Casella 4 5")->kind, 154);

  const WinningColumnCheck b = Check({5, 12, 26, 33, 47});
  // 47 - 5 = 42. The mean distance is 42 / 4 = 10.5 and the centres are means as well, 123 / 5 =
  // 24.6 over all five and 85 / 3 = 28.33 over the odd numbers; each is cut to its whole part, not
  // rounded.
  EXPECT_EQ(Find(b, "Distanza estrema")->value, " 42");
  EXPECT_EQ(Find(b, "Distanza Media")->value, " 10");
  EXPECT_EQ(Find(b, "Baricentro totale")->value, " 24");
  EXPECT_EQ(Find(b, "Baricentro pari")->value, " 19");
  EXPECT_EQ(Find(b, "Baricentro dispari")->value, " 28");
  // The tens digits 0, 1, 2, 3, 4 add up to 10 and the units digits 5, 2, 6, 3, 7 to 23.
  EXPECT_EQ(Find(b, "Somma Decine")->value, " 10");
  EXPECT_EQ(Find(b, "Somma Unità")->value, " 23");
  EXPECT_EQ(Find(b, "Somma Tot. Dec.+Uni.")->value, " 33");

  std::vector<std::string> remainders;
  for (const CheckRow& r : Check({1, 2, 3, 4, 5}).rows)
    if (r.id >= 100 && r.id <= 107) remainders.push_back(r.value);
  // The numbers add up to 15, and these are its remainders when divided by 2, 3 and so on up to 9:
  // 15 / 4 leaves 3, 15 / 8 leaves 7.
  EXPECT_EQ(remainders, Texts({1, 0, 3, 0, 3, 1, 7, 6}));
}

TEST_F(WinningColumnCheckTest, DigitRowsAndTheTensUnitsProfile) {
  s.conditions.ConditionActive[88] = s.conditions.ConditionActive[89] = 1;
  s.conditions.DigitPositionState(0, 0) = s.conditions.DigitPositionState(1, 0) = 1;
  s.conditions.ConditionActive[110] = 1;
  s.conditions.DigitCountState[5] = 1;
  s.conditions.ConditionActive[135] = 1;
  s.conditions.DigitPresenceState(4, 0) = 1;
  // The first number, 3, counts as tens digit 0 and units digit 3. The column uses the digits 0,
  // 1, 2, 3 and 5, so five different ones, and has no 4.
  const WinningColumnCheck c = Check({3, 10, 25, 33, 50});
  EXPECT_EQ(Find(c, "Posizione 1° Decina")->value, " 0");
  EXPECT_EQ(Find(c, "Posizione 1° Unita")->value, " 3");
  EXPECT_EQ(Find(c, "Numero di Cifre")->value, " 5");
  EXPECT_EQ(Find(c, "Numero di Cifre")->verdict, RowVerdict::Accepted);
  ASSERT_NE(Find(c, "Presenza Cifra N° 4"), nullptr);
  EXPECT_EQ(Find(c, "Presenza Cifra N° 4")->value, " 0");

  const TensUnitsProfile p = ComputeTensUnitsProfile({3, 12, 25, 40, 55});
  EXPECT_EQ(p.TensDigit, (std::array<int, 5>{0, 1, 2, 4, 5}));
  EXPECT_EQ(p.UnitsDigit, (std::array<int, 5>{3, 2, 5, 0, 5}));
  // The digit 5 stands in the units of 25 and in both places of 55. Tens and units are counted
  // together here, while the distinct counts below keep them apart: the units 3, 2, 5, 0, 5 have
  // four different values.
  EXPECT_EQ(p.DigitOccurrences[5], 3);
  EXPECT_EQ(p.DigitOccurrences[2], 2);
  EXPECT_EQ(p.TensSum, 12);
  EXPECT_EQ(p.UnitsSum, 15);
  EXPECT_EQ(p.DistinctTens, 5);
  EXPECT_EQ(p.DistinctUnits, 4);
}

TEST_F(WinningColumnCheckTest, VortexAndPatternRows) {
  for (int id = 34; id <= 37; ++id) PlayGeneric(id);
  EXPECT_EQ(Values(Check({1, 3, 5, 8, 10})), Texts({2, 2, 4, 1}));

  // The first four conditions are switched off again so that the sequela gives the sole row of the
  // next check.
  for (int id = 34; id <= 37; ++id) s.conditions.ConditionActive[id] = 0;
  // Sequela 3: length 2, even then odd.
  s.conditions.SequelaPatterns(3, 0) = 2;
  s.conditions.SequelaPatterns(3, 1) = 1;
  s.conditions.SequelaPatterns(3, 2) = 0;
  // Condition 25 is the one that tests sequela 3, as the expected label shows.
  PlayGeneric(25);
  const WinningColumnCheck c = Check({2, 5, 8, 11, 14});
  ASSERT_EQ(c.rows.size(), 1u);
  EXPECT_EQ(c.rows[0].label, "Sequele pari dispari  = 3");
  // The column reads even, odd, even, odd, even, so the pattern fits twice: 2 5 and 8 11. The last
  // 14 has no odd number after it.
  EXPECT_EQ(c.rows[0].value, " 2");
  EXPECT_EQ(c.rows[0].kind, 25);
}

TEST_F(WinningColumnCheckTest, VerdictsCountLevelsLinksAndPoints) {
  PlayGeneric(1);
  PlayGeneric(3);
  PlayGeneric(7);
  s.conditions.ConditionCellState(1, 2) = 0;  // two even numbers: excluded
  s.conditions.ConditionCellState(3, 3) = 2;  // three odd: recovery at level 4
  s.conditions.ConditionCellLevel(3, 3) = 4;
  // Condition 1 is a member of both links, so its one excluded row must add an error to each of
  // them.
  s.rules.LinkInUse[1] = s.rules.LinkInUse[2] = 1;
  s.rules.LinkMembers(1, 1) = 1;
  s.rules.LinkMembers(2, 1) = 1;
  s.rules.LinkOfCondition[1] = 1;
  s.rules.PointQuadroInUse[3] = 1;
  s.rules.PointQuadroInUse[1] = s.rules.PointQuadroInUse[2] = 1;
  // Points quadro 3 holds condition 3, whose value is 3; the quadri 1 and 2 are in use without
  // members.
  s.rules.PointQuadroMembers(3, 3) = 3;
  s.rules.PointConditionUsed[3] = 1;
  const WinningColumnCheck c = Check({1, 2, 3, 4, 5});
  ASSERT_EQ(ConditionRowCount(c), 3u);
  // For the column 1 to 5, "Numeri pari" is 2 and falls on the excluded cell, the odd count is 3
  // and falls on the recovery cell of level 4, and condition 7 keeps its accepted cells.
  EXPECT_EQ(c.rows[0].verdict, RowVerdict::Excluded);
  EXPECT_TRUE(c.rows[0].Failed());
  EXPECT_EQ(c.rows[1].verdict, RowVerdict::Recovery);
  EXPECT_EQ(c.rows[1].level, 4);
  EXPECT_EQ(c.rows[2].verdict, RowVerdict::Accepted);
  EXPECT_EQ(c.counters.ColumnLinkErrors[1], 1);
  EXPECT_EQ(c.counters.ColumnLinkErrors[2], 1);
  EXPECT_EQ(c.counters.ColumnLevelHits[4], 1);
  EXPECT_EQ(c.counters.ColumnPointSums[3], 3);  // a recovery row adds its value
  EXPECT_EQ(c.counts.LinksInUseCount, 2);
  EXPECT_EQ(c.rules.linkCount, 2);
}

TEST_F(WinningColumnCheckTest, PicchettoEntries) {
  s.conditions.ConditionActive[143] = 1;
  s.conditions.PicchettoSumCount = 2;
  // The entry adds up those of its numbers that are drawn: 7 + 12 + 30 = 49. Ranges are held in
  // hundredths, so 4000 to 5000 means 40 to 50 and accepts it.
  for (int n : {7, 12, 30}) s.conditions.PicchettoSumNumbers(1, n) = 1;
  s.conditions.PicchettoSumRanges(1, 1, 1) = 4000;
  s.conditions.PicchettoSumRanges(1, 1, 2) = 5000;
  // Entry 2: picchetto 4, 7 worth 1.25 and 44 worth 2.5, no range holds it.
  s.conditions.PicchettoSumMode[2] = 4;
  s.conditions.PicchettoTable(4, 7) = 125;
  s.conditions.PicchettoTable(4, 44) = 250;
  for (int n : {7, 44}) s.conditions.PicchettoSumNumbers(2, n) = 1;
  // The accepted range ends at 100 hundredths, that is 1, while the entry is worth 1.25 + 2.5 =
  // 3.75.
  s.conditions.PicchettoSumRanges(2, 1, 2) = 100;
  s.rules.LinkInUse[1] = 1;
  s.rules.LinkMembers(1, 143) = 143;
  s.rules.LinkOfCondition[143] = 1;
  PlayGeneric(45);  // a row before the entries
  const WinningColumnCheck c = Check({7, 12, 25, 30, 44});
  ASSERT_EQ(ConditionRowCount(c), 3u);
  EXPECT_EQ(c.rows[0].id, 45);
  EXPECT_EQ(c.rows[1].label, "Somma + Somma Picchetto N° 1");
  EXPECT_EQ(c.rows[1].value, " 49");
  EXPECT_EQ(c.rows[1].kind, kRowKindPicchettoSum);
  EXPECT_EQ(c.rows[1].verdict, RowVerdict::Accepted);
  EXPECT_EQ(c.rows[2].value, " 3.75");
  EXPECT_EQ(c.rows[2].verdict, RowVerdict::Excluded);
  EXPECT_EQ(c.counters.ColumnLinkErrors[1], 0);  // an entry counts in no link
}

TEST_F(WinningColumnCheckTest, DelayRowsAndValuesBeyondTheirTables) {
  // The recomputed delays feed "Somma Ritardi", 5 * 2 = 10, and the current delays feed "Ritardo
  // Somma Ambata", 5 * 50 = 250. The two must not be mixed up, so they get different values.
  for (int n = 1; n <= 55; ++n) s.archive.RecomputedDelays[n] = 2;
  for (int n = 1; n <= 55; ++n) s.archive.CurrentDelays[n] = 50;
  s.conditions.ConditionActive[114] = 1;
  s.conditions.SumTable(4, 10) = 1;
  s.conditions.ConditionActive[141] = 1;
  s.conditions.AmbataDelaySumState[3] = 1;
  s.conditions.ConditionActive[142] = 1;
  s.conditions.PairDelayRanges(0, 1) = 0;
  s.conditions.PairDelayRanges(0, 2) = 5;  // total of the ten pair delays
  // Columns 1 and 2 of a range row bound the accepted values, columns 7 and 8 those in recovery.
  // Row 0 is the total and row 4 the fourth pair of positions, first with fifth.
  s.conditions.PairDelayRanges(4, 7) = 1;  // pair 1-5 only in recovery
  s.conditions.PairDelayRanges(4, 8) = 9;
  s.conditions.PairDelayLevels[4] = 6;
  // A pair's delay lies at 100 times the lower number plus the higher one, here 240 for 2 and 40.
  // The other nine pairs stay at 0, so the total is 3 as well.
  s.archive.PairDelays[100 * 2 + 40] = 3;
  PlayGeneric(1);  // a row before them
  s.conditions.ConditionActive[145] = 1;
  s.conditions.PairDistanceTable(1, 1) = 1;
  const WinningColumnCheck c = Check({2, 3, 10, 20, 40});
  std::vector<std::string> labels;
  for (const CheckRow& r : c.rows)
    if (r.id != 0) labels.push_back(r.label);  // the condition rows, before the level rows
  // Condition 142 lists the total and the one pair that has a range set; the nine pairs without a
  // range get no row.
  EXPECT_EQ(labels, (std::vector<std::string>{"Numeri pari", "Somma Ritardi", "Ritardo Somma Ambata",
                                               "Ritardo Totale Ambo", "Ritardo Ambo N°4",
                                               "Distanza tra Casella 1 2"}));
  EXPECT_EQ(c.rows[1].value, " 10");
  EXPECT_EQ(c.rows[1].verdict, RowVerdict::Accepted);
  EXPECT_FALSE(c.endedEarly);
  EXPECT_EQ(c.rows[2].value, " 250");
  // A sum of 250 has no cell in the ambata table. It is shown without a verdict and the check goes
  // on, as the pair rows after it prove.
  EXPECT_EQ(c.rows[2].verdict, RowVerdict::NotJudged);
  EXPECT_EQ(c.rows[2].kind, kRowKindAmbataDelay);
  EXPECT_EQ(c.rows[3].value, " 3");
  EXPECT_EQ(c.rows[3].verdict, RowVerdict::Accepted);
  EXPECT_EQ(c.rows[3].kind, kRowKindPairDelays);
  EXPECT_EQ(c.rows[4].verdict, RowVerdict::Recovery);
  EXPECT_EQ(c.rows[4].level, 6);
  EXPECT_EQ(c.counters.ColumnLevelHits[6], 1);
  EXPECT_EQ(c.rows[5].verdict, RowVerdict::Accepted);
}

TEST_F(WinningColumnCheckTest, ADelaySumBeyondItsTableEndsTheCheckAtSommaRitardi) {
  PlayGeneric(1);
  s.conditions.ConditionActive[114] = 1;
  s.conditions.SumTable(4, 10) = 1;
  // These conditions would all give rows after "Somma Ritardi"; their absence is what shows that
  // the check ended there.
  for (int id : {141, 145, 154}) s.conditions.ConditionActive[id] = 1;
  s.conditions.AmbataDelaySumState[0] = 1;
  s.conditions.PairDistanceTable(1, 1) = 1;
  s.conditions.PairDistanceTable(10, 1) = 1;
  s.conditions.ConditionActive[0] = 1;  // the filter-column group would follow
  struct Case {
    int delay;  // of each number: five of them make the delay sum
    const char* sum;
    RowVerdict verdict;
    bool ended;
  };
  // Five delays of 54 make 270, beyond the table, which ends the check without a verdict. Five of
  // 53 make 265, which still has a cell; that cell is not set, so the row is merely excluded and
  // the later rows follow.
  for (const Case& c : {Case{54, " 270", RowVerdict::NotJudged, true},
                        Case{53, " 265", RowVerdict::Excluded, false}}) {  // the table's last cell
    SCOPED_TRACE(c.sum);
    for (int n = 1; n <= 55; ++n) s.archive.RecomputedDelays[n] = c.delay;
    const WinningColumnCheck check = Check({2, 3, 10, 20, 40});
    const CheckRow* row = Find(check, "Somma Ritardi");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, c.sum);
    EXPECT_EQ(row->verdict, c.verdict);
    EXPECT_EQ(check.endedEarly, c.ended);
    // Ended: "Somma Ritardi" is the last row; no 141, 145, 154, no group row.
    EXPECT_EQ(&check.rows.back() == row, c.ended);
    std::vector<int> after;
    // The found row lies inside the check's rows, so comparing addresses selects those that come
    // after it.
    for (const CheckRow& r : check.rows)
      if (&r > row) after.push_back(r.id);
    const std::vector<int> later = c.ended ? std::vector<int>() : std::vector<int>({141, 145, 154, 0});
    EXPECT_EQ(after, later);
  }
}

TEST_F(WinningColumnCheckTest, NumberStatRows) {
  s.conditions.ConditionActive[78] = 1;
  // Five numbers at 1.25 each add up to 6.25. Currency counts in ten-thousandths, so the upper end
  // of 50000 is 5 and the row is excluded.
  for (int n = 1; n <= 55; ++n) s.archive.NumberFrequency[n] = Currency{12500};  // 1.25
  s.conditions.NumberStatRanges(1, 1) = Currency{0};
  s.conditions.NumberStatRanges(1, 2) = Currency{50000};  // "Frequenza" up to 5
  const WinningColumnCheck c = Check({1, 2, 3, 4, 5});
  ASSERT_EQ(c.rows.size(), 1u);
  EXPECT_EQ(c.rows[0].label, "Ritardi Vari 'Frequenza'");
  EXPECT_EQ(c.rows[0].value, " 6.25");
  EXPECT_EQ(c.rows[0].verdict, RowVerdict::Excluded);
  EXPECT_EQ(c.rows[0].kind, kRowKindNumberStats);
}

TEST(WinningColumnCheckText, NumberForms) {
  // A space holds the place of the sign in front of positive numbers and zero. The second
  // formatter takes ten-thousandths and drops trailing zeros: 125000 becomes 12.5, -30000 becomes
  // -3.
  EXPECT_EQ(CheckNumberText(5), " 5");
  EXPECT_EQ(CheckNumberText(-3), "-3");
  EXPECT_EQ(CheckTenThousandthsText(125000), " 12.5");
  EXPECT_EQ(CheckTenThousandthsText(1234500), " 123.45");
  EXPECT_EQ(CheckTenThousandthsText(0), " 0");
  EXPECT_EQ(CheckTenThousandthsText(-30000), "-3");
}

// The check explains the engines: with random tables, a drawn column passes
// the column test exactly when no row of the check is excluded and the
// levels hold.
TEST_F(WinningColumnCheckTest, AgreesWithTheColumnTest) {
  std::mt19937 rng(41);
  int passed = 0, rejected = 0;
  // The fixed seed and the plain remainder give the same draws with each standard library; the
  // library's distributions would not promise that.
  auto coin = [&](int outOf) { return static_cast<int>(rng() % static_cast<unsigned>(outOf)); };
  for (int round = 0; round < 40; ++round) {
    ProgramState& k = s;
    // Conditions and rules are cleared so that no cell, link or quadro of an earlier round stays
    // in play. The archive is not cleared, but the delays set below are overwritten in each round.
    k.conditions = ConditionsState{};
    k.rules = RulesState{};
    for (int id = 1; id <= 64; ++id) {
      if (id >= 42 && id <= 44) continue;
      if (coin(3) != 0) continue;
      k.conditions.ConditionActive[id] = 1;
      for (int v = 0; v <= 5; ++v) {
        // One cell in 30 is excluded and about one in 6 of the rest is in recovery. With some 20
        // conditions active, a more frequent exclusion would leave hardly any column that passes.
        k.conditions.ConditionCellState(id, v) = static_cast<Byte>(coin(30) == 0 ? 0 : coin(6) == 0 ? 2 : 1);
        k.conditions.ConditionCellLevel(id, v) = 1 + coin(2);
      }
    }
    for (int id : {111, 115, 125, 128}) {
      k.conditions.ConditionActive[id] = 1;
      for (int v = 0; v <= 265; ++v) {
        const Byte st = static_cast<Byte>(coin(40) == 0 ? 0 : 1);
        if (id == 111) k.conditions.SumTable(1, v) = st;
        // The tables have different sizes, so each write is limited to its own last index; only
        // the sum table takes the whole loop up to 265.
        if (id == 115 && v <= 55) k.conditions.GapTable(1, v) = st;
        if (id == 125 && v <= 55) k.conditions.CentreTable(1, v) = st;
        if (id == 128 && v <= 59) k.conditions.TensUnitsSumState(0, v) = st;
      }
    }
    k.rules.LevelMin[1] = 0;
    k.rules.LevelMax[1] = 1 + coin(3);
    k.rules.LevelMax[2] = 2;
    // A link over a few of the conditions, a points quadro over others.
    k.rules.LinkInUse[1] = 1;
    k.rules.LinkErrorRange(1, 1) = static_cast<Integer>(coin(2));
    k.rules.PointQuadroInUse[1] = 1;
    k.rules.PointQuadroRange(0, 1) = 0;
    k.rules.PointQuadroRange(1, 1) = static_cast<Integer>(4 + coin(8));
    for (int id = 1; id <= 64; ++id) {
      if (k.conditions.ConditionActive[id] != 1) continue;
      // A condition goes to the link or to the points quadro, not to both, and many go to neither,
      // so linked and unlinked failures both occur.
      if (coin(3) == 0) {
        k.rules.LinkMembers(1, id) = static_cast<Integer>(id);
        k.rules.LinkOfCondition[id] = 1;
      } else if (coin(3) == 0) {
        k.rules.PointQuadroMembers(1, id) = static_cast<Integer>(id);
        k.rules.PointConditionUsed[id] = 1;
      }
    }
    // Delays: the ambata sum, the pair delays, and a picchetto entry.
    for (int n = 1; n <= 55; ++n) k.archive.CurrentDelays[n] = coin(60);
    for (int a = 1; a <= 55; ++a)
      for (int b = a + 1; b <= 55; ++b) k.archive.PairDelays[100 * a + b] = coin(400);
    k.conditions.ConditionActive[141] = 1;
    for (int v = 0; v <= 210; ++v) k.conditions.AmbataDelaySumState[v] = coin(40) == 0 ? 0 : 1;
    k.conditions.ConditionActive[142] = 1;
    // Ten pair delays below 400 average about 2000 in total, so most totals fall in the accepted
    // range and the larger ones in the recovery range from 1000 to 5000.
    k.conditions.PairDelayRanges(0, 2) = 3000 + coin(1000);
    k.conditions.PairDelayRanges(0, 7) = 1000;
    k.conditions.PairDelayRanges(0, 8) = 5000;
    k.conditions.PairDelayLevels[0] = 1;
    k.conditions.ConditionActive[143] = 1;
    k.conditions.PicchettoSumCount = 1;
    for (int n = 1; n <= 55; ++n) k.conditions.PicchettoSumNumbers(1, n) = coin(4) == 0 ? 1 : 0;
    // Range ends are in hundredths: accepted up to a sum between 40 and 99, in recovery at level 2
    // up to 200.
    k.conditions.PicchettoSumRanges(1, 1, 2) = 100 * (40 + coin(60));
    k.conditions.PicchettoSumRanges(1, 2, 3) = 0;
    k.conditions.PicchettoSumRanges(1, 2, 4) = 100 * 200;
    k.conditions.PicchettoSumLevels(1, 2) = 2;

    RunSnapshot snap = EngineSnapshot(k);
    const RunColumnJudges judges = BuildRunColumnJudges(snap);
    for (int t = 0; t < 50; ++t) {
      std::array<int, 5> drawn{};
      Bounded<Long, 0, 55> marks;
      for (int i = 0; i < 5;) {
        const int n = 1 + coin(55);
        if (marks[n] == 1) continue;
        // The counter moves on only after a new number, so a repeated draw is tried again and the
        // column has five different numbers.
        marks[n] = 1;
        drawn[static_cast<std::size_t>(i++)] = n;
      }
      // The marks hand the numbers to the check in rising order; the engine gets its column sorted
      // to match.
      std::sort(drawn.begin(), drawn.end());
      const ColumnNumbers column{static_cast<std::uint8_t>(drawn[0]), static_cast<std::uint8_t>(drawn[1]),
                                 static_cast<std::uint8_t>(drawn[2]), static_cast<std::uint8_t>(drawn[3]),
                                 static_cast<std::uint8_t>(drawn[4])};
      ColumnValues values;
      ColumnRuleCounters counters;
      auto counts = judges.tester->MakePrefixCounts();
      const bool engine = judges.tester->Test(column, values, counters, counts);
      const WinningColumnCheck c = CheckWinningColumnConditions(k, marks);
      // An excluded cell of a linked condition only counts an error; every
      // other excluded row rejects; then the rules.
      bool check = true;
      for (const CheckRow& r : c.rows) {
        if (r.id == 0) continue;  // the rule groups: judged below
        // The pair delays and the picchetto entries are judged by ranges and count in no link, so
        // a failure there rejects the column even if its condition is linked.
        const bool cell = r.kind != kRowKindPairDelays && r.kind != kRowKindPicchettoSum;
        if (r.Failed() && !(cell && c.judge->IsLinked(r.id))) check = false;
      }
      // Level, points and link limits are read from the check's rule results and not from its
      // rows, which is why rows with id 0 were skipped above.
      for (int l = 0; l < c.rules.levelCount; ++l) check = check && !c.rules.levels[static_cast<std::size_t>(l)].failed;
      for (int g = 0; g < c.rules.groupCount; ++g) check = check && !c.rules.groups[static_cast<std::size_t>(g)].failed;
      check = check && !c.rules.linksFailed && !c.rules.pointsFailed;
      ++(engine ? passed : rejected);
      ASSERT_EQ(engine, check) << "round " << round << " column " << drawn[0] << " " << drawn[1] << " "
                               << drawn[2] << " " << drawn[3] << " " << drawn[4];
    }
  }
  // Of the 2000 columns, more than 100 must end each way; otherwise the agreement could come from
  // tables that accept or reject everything.
  EXPECT_GT(passed, 100);
  EXPECT_GT(rejected, 100);
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// Covers the rows that follow the conditions: filter columns, quadri, levels, links and points. It
// keeps its own state and, unlike the first fixture, also calls LettereLivello on the tables.
class CheckGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillStartupTables(s.tables);
    FillStartupSystemTables(s);
    LettereLivello(s.tables);
    for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = 1;
  }
  // Filter columns 1..count, each holding its numbers (an empty list leaves
  // the filter column empty), in play.
  void FilterColumns(const std::vector<std::vector<int>>& columns) {
    FiltersState& f = s.filters;
    const int count = static_cast<int>(columns.size());
    f.FilterColumnCount = count;
    // Tests call this more than once and rely on the tables starting empty again: cells accepted
    // for an earlier set of filter columns must not be judged for the new one.
    f.FilterColumnNumbers.Redim(0, count, 0, 55);
    f.FilterColumnPoints.Redim(0, count, 0, 5);
    f.FilterColumnConsecutives.Redim(0, count, 0, 5);
    for (int k = 1; k <= count; ++k)
      for (int n : columns[static_cast<std::size_t>(k - 1)]) f.FilterColumnNumbers(k, n) = 1;
    // Id 0 in the condition flags switches the whole group of filter columns on.
    s.conditions.ConditionActive[0] = 1;
  }
  // Only `accepted` accepted in filter column k's points (or consecutives) cells.
  void AcceptOnly(int k, bool points, int accepted) {
    DynamicByteTable& t = points ? s.filters.FilterColumnPoints : s.filters.FilterColumnConsecutives;
    for (int v = 0; v <= 5; ++v) t(k, v) = v == accepted ? 1 : 0;
  }
  WinningColumnCheck Check(std::initializer_list<int> drawn) {
    Bounded<Long, 0, 55> marks;
    for (int n : drawn) marks[n] = 1;
    return CheckWinningColumnConditions(s, marks);
  }
  // The part of a row that these tests compare. Equality is member by member, and PrintTo lets a
  // failed comparison show the rows as readable text.
  struct Shown {
    std::string label, value;
    bool failed;
    Long kind;
    bool operator==(const Shown&) const = default;
    friend void PrintTo(const Shown& r, std::ostream* os) {
      *os << "{\"" << r.label << "\", \"" << r.value << "\", " << r.failed << ", " << r.kind << "}";
    }
  };
  static std::vector<Shown> Rows(const WinningColumnCheck& c) {
    std::vector<Shown> out;
    for (const CheckRow& r : c.rows) out.push_back({r.label, r.value, r.Failed(), r.kind});
    return out;
  }
  ProgramState s;
};

TEST_F(CheckGroupsTest, FilterColumnPointsAndConsecutives) {
  FilterColumns({{5, 10, 20, 30, 40}});
  AcceptOnly(1, true, 2);
  AcceptOnly(1, false, 2);
  // Points 3 (5, 10, 30), consecutive count 2 (5 and 10; 20 breaks 10-30).
  using R = std::vector<Shown>;
  EXPECT_EQ(Rows(Check({5, 10, 15, 30, 41})), (R{{"Colonne filtro N° 1", " 3", true, 250}}));
  // With 3 points accepted and the consecutive count of 2 still accepted, nothing fails and the
  // group shrinks to one "OK" row.
  AcceptOnly(1, true, 3);
  EXPECT_EQ(Rows(Check({5, 10, 15, 30, 41})), (R{{"Colonne filtro", "OK", false, 250}}));
  // Both fail: the first takes the head row, the second adds a row, also
  // opening the filter-column editor.
  AcceptOnly(1, false, 1);
  AcceptOnly(1, true, 0);
  EXPECT_EQ(Rows(Check({5, 10, 15, 30, 41})),
            (R{{"Colonne filtro N° 1", " 3", true, 250}, {"Colonna filtro Consecutivi N° 1", " 2", true, 250}}));
  // Numbers outside do not break a chain; a filter column without set cells
  // is not judged.
  FilterColumns({{4, 9, 30}, {1, 2}});
  // Drawn are 4 and 9 from the first filter column, neighbours in it although 6 lies between them
  // in the draw, so the count is 2. Its points have no set cell and are not judged either.
  AcceptOnly(1, false, 2);
  EXPECT_EQ(Rows(Check({4, 6, 9, 12, 50})), (R{{"Colonne filtro", "OK", false, 250}}));
  AcceptOnly(1, false, 1);
  EXPECT_EQ(Rows(Check({4, 6, 9, 12, 50})), (R{{"Colonna filtro Consecutivi N° 1", " 2", true, 250}}));
  // Not in play: no group.
  s.conditions.ConditionActive[0] = 0;
  EXPECT_TRUE(Check({4, 6, 9, 12, 50}).rows.empty());
}

TEST_F(CheckGroupsTest, FilterColumnsInPlayAndEqualPointsLimits) {
  // 1 to 3 filled, 4 empty, 5 filled and failing: only 1 to 3 are judged
  // and counted (three filter columns scoring 1 are within a maximum of 3).
  FilterColumns({{50}, {50}, {50}, {}, {50}});
  AcceptOnly(5, true, 0);
  s.filters.EqualPointsMax[1] = 3;
  using R = std::vector<Shown>;
  EXPECT_EQ(Rows(Check({1, 2, 3, 4, 50})), (R{{"Colonne filtro", "OK", false, 250}}));
  // Three filter columns score 1, one more than the new maximum. The row names the number of
  // points, 1, and shows how many filter columns have it, 3.
  s.filters.EqualPointsMax[1] = 2;
  EXPECT_EQ(Rows(Check({1, 2, 3, 4, 50})), (R{{"Col. Filtro Somma Punti 1", " 3", true, 250}}));
  // Two values out of their limits: one row, for the lower value.
  s.filters.EqualPointsMax[1] = kNoLimit;
  s.filters.EqualPointsMin[2] = 1;
  s.filters.EqualPointsMin[3] = 1;
  EXPECT_EQ(Rows(Check({1, 2, 3, 4, 50})), (R{{"Colonne filtro", "OK", false, 250}}));  // minima alone
  // This first maximum also brings the minima set above into force. Two and three points both miss
  // their minimum of 1 with a tally of 0, but just the lower one is listed; the consecutive count
  // 1 has a tally of 3 against the new maximum of 2.
  s.filters.EqualConsecutivesMax[1] = 2;
  EXPECT_EQ(Rows(Check({1, 2, 3, 4, 50})),
            (R{{"Col. Filtro Somma Punti 2", " 0", true, 250}, {"Col. Filtro Somma Consec. 1", " 3", true, 250}}));
  // No filter column at all: only the limits, on tallies of 0.
  FilterColumns({});
  // The tally of 0 still misses the minimum for two points, while for the consecutive counts 0 is
  // within the maximum of 2 and gives no row.
  EXPECT_EQ(Rows(Check({1, 2, 3, 4, 50})), (R{{"Col. Filtro Somma Punti 2", " 0", true, 250}}));
}

TEST_F(CheckGroupsTest, QuadriRowLeavesTheStoredMaximaAlone) {
  FiltersState& f = s.filters;
  f.QuadroActive[2] = 1;
  f.QuadroLogic[2] = 1;  // AND
  f.QuadroColumnCount[2] = 1;
  f.QuadroColumns[2].Redim(1, 1, 1, 55);
  for (int n : {1, 2, 3}) f.QuadroColumns[2](1, n) = 1;
  // The cell is addressed by quadro, column and number of hits. The first draw has 1 and 2 and so
  // two hits; the second adds 3, and three hits are not accepted.
  f.QuadroPoints(2, 1, 2) = 1;  // two hits accepted
  f.QuadroAcceptedMin[2] = 1;   // maxima of 0: no limit
  using R = std::vector<Shown>;
  EXPECT_EQ(Rows(Check({1, 2, 10, 20, 30})), (R{{"Quadri And Or", "OK", false, 241}}));
  EXPECT_EQ(f.QuadroAcceptedMax[2], 0);
  EXPECT_EQ(f.QuadroHitsMax[2], 0);
  EXPECT_EQ(Rows(Check({1, 2, 3, 20, 30})), (R{{"Quadri And Or", "Errore", true, 241}}));
  f.QuadroActive[2] = 0;
  EXPECT_TRUE(Check({1, 2, 3, 20, 30}).rows.empty());
}

TEST_F(CheckGroupsTest, LevelRowsCountEveryRecoveryHit) {
  // Level 1 ("A "): a recovery cell of "Numeri pari" in play that the drawn
  // column misses; level 2 ("B "): a filter column's recovery cell it hits.
  s.conditions.ConditionActive[1] = 1;
  for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(1, v) = 1;
  // Three even numbers are drawn, so this recovery cell for four is missed. Level 1 then has 0
  // hits against a minimum of 1 and fails for having too few.
  s.conditions.ConditionCellState(1, 4) = 2;
  s.conditions.ConditionCellLevel(1, 4) = 1;
  s.rules.LevelMin[1] = 1;
  s.rules.LevelMax[1] = 5;
  s.rules.LevelMax[2] = 0;
  FilterColumns({{1, 2, 3}});
  for (int v = 0; v <= 5; ++v) s.filters.FilterColumnPoints(1, v) = 1;
  // Of the filter column 1, 2, 3 just the 1 is drawn. One point is a recovery cell of level 2,
  // whose maximum is 0, so this level fails for having too many.
  s.filters.FilterColumnPoints(1, 1) = 2;
  s.filters.FilterColumnLevels(0, 1, 1) = 2;
  // Mixed groups 1 and 3: group 3 holds level 2; group 2 holds no level.
  s.rules.MixedLevelMatrix(2, 3) = 1;
  s.rules.MixedLevelMin[3] = 0;
  s.rules.MixedLevelMax[3] = 0;
  s.rules.MixedLevelMatrix(1, 1) = 1;
  s.rules.MixedLevelMin[1] = 0;
  s.rules.MixedLevelMax[1] = 9;
  const WinningColumnCheck c = Check({1, 10, 20, 31, 40});  // three even numbers
  using R = std::vector<Shown>;
  EXPECT_EQ(Rows(c), (R{{"Numeri pari", " 3", false, 1},
                        {"Colonne filtro", "OK", false, 250},
                        {"Livello A ", " 0", true, 141},
                        {"Livello B ", " 1", true, 141},
                        {"Livelli Mescolati N° 1", " 0", false, 141},
                        {"Livelli Mescolati N° 2", " 0", false, 141},
                        {"Livelli Mescolati N° 3", " 1", true, 141}}));
  EXPECT_EQ(c.counters.ColumnLevelHits[2], 1);
}

TEST_F(CheckGroupsTest, LinkAndPointsRows) {
  // Drawn 2 9 20 30 41: three even numbers, two odd, no pair of successive
  // numbers, no inverse symmetry, distance 7 between the first two.
  const auto play = [&](int id, int excluded) {
    // Each condition gets at most one excluded cell; -1 matches no value and leaves all six
    // accepted.
    s.conditions.ConditionActive[id] = 1;
    for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(id, v) = v == excluded ? 0 : 1;
  };
  play(1, -1);
  play(3, 2);
  play(7, 0);
  play(11, 0);
  play(19, -1);
  RulesState& r = s.rules;
  // Link 1 (0 to 1 errors) over the three failing conditions, link 2 (2 to
  // 4) over a passing one: 3 and 0 errors, both wrong by 2.
  r.LinkInUse[1] = r.LinkInUse[2] = 1;
  // The three conditions all fail on this draw: two odd numbers hit the excluded 2 of condition 3,
  // and conditions 7 and 11 both have the value 0, which is excluded for them.
  for (int id : {3, 7, 11}) {
    r.LinkMembers(1, id) = static_cast<Integer>(id);
    r.LinkOfCondition[id] = 1;
  }
  r.LinkMembers(2, 19) = 19;
  r.LinkOfCondition[19] = 2;
  r.LinkErrorRange(0, 1) = 0;
  r.LinkErrorRange(1, 1) = 1;
  r.LinkErrorRange(0, 2) = 2;
  r.LinkErrorRange(1, 2) = 4;
  // Link 1 has 3 errors, 2 above its range, and link 2 has 0, 2 below its range. Together that is
  // 4, more than the 3 allowed, whereas two wrong links are still within the limit of 2.
  r.AllLinksErrorsMin = 0;
  r.AllLinksErrorsMax = 3;
  r.WrongLinksMin = 0;
  r.WrongLinksMax = 2;
  // A points quadro over "Numeri pari" (3) and "Distanza tra Casella 1 2" (7).
  s.conditions.ConditionActive[145] = 1;
  // The distance between the first two numbers is 9 - 2 = 7; with the three even numbers the
  // quadro comes to 10, inside its range of 0 to 20.
  s.conditions.PairDistanceTable(1, 7) = 1;
  r.PointQuadroInUse[1] = 1;
  r.PointQuadroMembers(1, 1) = 1;
  r.PointQuadroMembers(1, 145) = 145;
  r.PointConditionUsed[1] = r.PointConditionUsed[145] = 1;
  r.PointQuadroRange(0, 1) = 0;
  r.PointQuadroRange(1, 1) = 20;
  const WinningColumnCheck c = Check({2, 9, 20, 30, 41});
  std::vector<Shown> groups;
  for (const Shown& row : Rows(c))
    if (row.kind == 142 || row.kind == 143) groups.push_back(row);
  using R = std::vector<Shown>;
  EXPECT_EQ(groups, (R{{"Link N°  1", " 3", true, 142},
                       {"Link N°  2", " 0", true, 142},
                       {"Errori ammessi tra tutte le Link", " 4", true, 142},
                       {"Link Sbagliati ", " 2", false, 142},
                       {"Link Punti N°  1", " 10", false, 143},
                       {"Link Punti Sbagliati", " 0", false, 143}}));
  // A points quadro out of its range, with no wrong one allowed.
  r.PointQuadroRange(1, 1) = 9;
  groups.clear();
  for (const Shown& row : Rows(Check({2, 9, 20, 30, 41})))
    if (row.kind == 143) groups.push_back(row);
  EXPECT_EQ(groups, (R{{"Link Punti N°  1", " 10", true, 143}, {"Link Punti Sbagliati", " 1", true, 143}}));
}

// An editor is named by its window and the id it should show. One window can serve several kinds
// with an id counted within it: kinds 115 to 118 are neighbours, and 117 selects the third. The
// kinds 141, 142 and 143 here mean level, link and points rows, not the conditions with those ids.
TEST(CheckRowEditors, KindsOpenTheirEditors) {
  struct Case {
    Long kind;
    std::string_view window;
    int id;
  };
  const Case cases[] = {
      {1, "ConBuconero", 1},         {4, "ConBuconero", 3},       {6, "CondizSequenze", 6},
      {12, "CondizSola", 12},        {25, "SequeleDue", 23},      {46, "CondizUguVerticale", 46},
      {47, "CondizUguVerticale", 46}, {55, "CondizTre", 51},      {62, "ConDecPiuUniDiff", kKeepCurrentConditionId},
      {78, "CondRitardiVari", kKeepCurrentConditionId},           {90, "CondizCifrePerCasella", 88},
      {103, "CondResti", 1},         {110, "CondizCifree", 110},  {113, "CondizioneDue", 3},
      {117, "CondizioniTre", 3},     {121, "Condizioni3", 3},     {126, "CondBaricentro", 2},
      {128, "CondDecUnita", 0},      {135, "CondizCifre", 1},     {150, "Condizioni4", 6},
      {141, "livellazione", kKeepCurrentConditionId},             {142, "Links", kKeepCurrentConditionId},
      {143, "LinksPunti", kKeepCurrentConditionId},               {144, "CondizAmbata", kKeepCurrentConditionId},
      {241, "ColAndOr", 1},          {242, "CondizAmbo", kKeepCurrentConditionId},
      {246, "PicchettoSomma", kKeepCurrentConditionId},           {250, "ColonneFiltro", 1},
  };
  for (const Case& c : cases) {
    const std::optional<RowEditor> e = EditorOfRowKind(c.kind);
    ASSERT_TRUE(e.has_value()) << c.kind;
    EXPECT_EQ(e->window, c.window) << c.kind;
    EXPECT_EQ(e->conditionId, c.id) << c.kind;
  }
  // Kinds in the gaps between the conditions, the untested 43, 0, a negative kind and one past the
  // last must all give no editor rather than a neighbour's.
  for (Long kind : {0, 43, 70, 85, 108, 155, 200, 240, 251, -1})
    EXPECT_FALSE(EditorOfRowKind(kind).has_value()) << kind;
}

TEST(CheckDebugListing, LinesAndPages) {
  // The label fills 36 characters, three spaces follow, then the backslash, three more spaces and
  // a value of 8 characters: 51 in all. Longer labels and values are cut to their field, as the
  // next line shows.
  EXPECT_EQ(DebugListingLine("Pronostico", " 5"), "Pronostico                             \\    5      ");
  const std::string longer = DebugListingLine("Consecutivita Pronostico MMMM and more text", "123456789012");
  EXPECT_EQ(longer, "Consecutivita Pronostico MMMM and mo   \\   12345678");
  // Characters, not bytes: "°" is one.
  const std::string degree = DebugListingLine("Posizione 1° Decina", " 3");
  // The degree sign takes two bytes in UTF-8 and one in this code page, so the converted length
  // counts characters. For the same reason the 19 characters of the label are 20 bytes in the
  // check below.
  EXPECT_EQ(Utf8ToCp1252(degree).size(), 51u);
  EXPECT_EQ(degree.substr(0, 20), "Posizione 1° Decina");
}

}  // namespace
}  // namespace kvt

namespace kvt {
namespace {

// With random filter columns, quadri and levels, the drawn column passes the
// engines' tests exactly when the check shows no failed row.
TEST(CheckGroupsAgreement, FilterColumnsQuadriAndLevelsAgreeWithTheEngines) {
  std::mt19937 rng(42);
  auto coin = [&](int outOf) { return static_cast<int>(rng() % static_cast<unsigned>(outOf)); };
  int passed = 0, rejected = 0;
  for (int round = 0; round < 60; ++round) {
    // A new state for each round, so no filter column, limit or quadro carries over; the startup
    // tables must therefore be filled again each time.
    ProgramState k;
    FillStartupTables(k.tables);
    FillStartupSystemTables(k);
    for (int n = 1; n <= 55; ++n) k.system.Prediction[n] = 1;
    FiltersState& f = k.filters;
    const int count = 3 + coin(6);
    f.FilterColumnCount = count;
    f.FilterColumnNumbers.Redim(0, count, 0, 55);
    f.FilterColumnPoints.Redim(0, count, 0, 5);
    f.FilterColumnConsecutives.Redim(0, count, 0, 5);
    const int empty = coin(3) == 0 ? 1 + coin(count) : 0;  // filter columns after it are not in play
    for (int fc = 1; fc <= count; ++fc) {
      if (fc != empty)
        for (int i = 0; i < 20; ++i) f.FilterColumnNumbers(fc, 1 + coin(55)) = 1;
      // About one filter column in six gets neither kind of cell and so is not judged at all.
      const bool points = coin(3) != 0, consecutives = coin(2) == 0;
      for (int v = 0; v <= 5; ++v) {
        if (points) f.FilterColumnPoints(fc, v) = static_cast<Byte>(coin(8) == 0 ? 0 : coin(5) == 0 ? 2 : 1);
        if (consecutives) f.FilterColumnConsecutives(fc, v) = static_cast<Byte>(coin(6) == 0 ? 0 : coin(5) == 0 ? 2 : 1);
        // Index 0 holds the levels of the points cells and index 1 those of the consecutive cells;
        // both are drawn from levels 1 and 2.
        f.FilterColumnLevels(0, fc, v) = static_cast<Byte>(1 + coin(2));
        f.FilterColumnLevels(1, fc, v) = static_cast<Byte>(1 + coin(2));
      }
    }
    // Limits a low number of points, 0 to 2, to fewer filter columns than there are, which can be
    // strict enough to reject a draw.
    if (coin(3) == 0) f.EqualPointsMax[static_cast<int>(coin(3))] = coin(count);
    if (coin(4) == 0) f.EqualConsecutivesMin[1] = 1;
    k.conditions.ConditionActive[0] = 1;
    k.rules.LevelMax[1] = coin(3);
    k.rules.LevelMax[2] = 1 + coin(3);
    // An AND quadro and two OR quadri, one of which must be satisfied.
    for (int q = 1; q <= 3; ++q) {
      f.QuadroActive[q] = 1;
      f.QuadroLogic[q] = q == 1 ? 1 : 0;
      f.QuadroColumnCount[q] = 2;
      f.QuadroColumns[q].Redim(1, 2, 1, 55);
      for (int c = 1; c <= 2; ++c) {
        for (int i = 0; i < 25; ++i) f.QuadroColumns[q](c, 1 + coin(55)) = 1;
        for (int h = 0; h <= 5; ++h) f.QuadroPoints(q, c, h) = coin(3) != 0 ? 1 : 0;
      }
      // The maxima stay 0, which the check and the engine snapshot must both take as no limit.
      f.QuadroAcceptedMin[q] = 1;
    }
    f.QuadriOrToGuess[1] = 1;
    f.QuadriOrToGuess[2] = static_cast<Byte>(coin(2));

    RunSnapshot snap = EngineSnapshot(k);
    const RunColumnJudges judges = BuildRunColumnJudges(snap);
    for (int t = 0; t < 60; ++t) {
      Bounded<Long, 0, 55> marks;
      std::array<std::uint8_t, 5> drawn{};
      for (int i = 0; i < 5;) {
        const int n = 1 + coin(55);
        if (marks[n] == 1) continue;
        marks[n] = 1;
        drawn[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(n);
      }
      std::sort(drawn.begin(), drawn.end());
      const ColumnNumbers column{drawn[0], drawn[1], drawn[2], drawn[3], drawn[4]};
      ColumnValues values;
      ColumnRuleCounters counters;
      auto counts = judges.tester->MakePrefixCounts();
      // The quadri have an engine of their own, so a column counts as passed when the column
      // tester takes it and the quadri test does not reject it.
      const bool engine = judges.tester->Test(column, values, counters, counts) &&
                          judges.quadri->Test(column) != kQuadriRejected;
      const WinningColumnCheck c = CheckWinningColumnConditions(k, marks);
      // No link is in use here, so no failure is merely counted as an error: one failed row,
      // whether of a filter column, a limit, a quadro or a level, means rejection.
      const bool check = std::none_of(c.rows.begin(), c.rows.end(), [](const CheckRow& r) { return r.Failed(); });
      ++(engine ? passed : rejected);
      // The numbers are bytes, which a stream would print as characters; the casts make the
      // message show numbers.
      ASSERT_EQ(engine, check) << "round " << round << " column " << int(drawn[0]) << " " << int(drawn[1]) << " "
                               << int(drawn[2]) << " " << int(drawn[3]) << " " << int(drawn[4]);
    }
    EXPECT_EQ(f.QuadroAcceptedMax[1], 0);  // the check kept the stored maxima
  }
  // Of the 3600 columns, more than 200 must pass and more than 200 must be rejected, so that the
  // comparison has cases on both sides.
  EXPECT_GT(passed, 200);
  EXPECT_GT(rejected, 200);
}

}  // namespace
}  // namespace kvt
