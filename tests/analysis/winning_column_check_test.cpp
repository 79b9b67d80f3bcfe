#include "analysis/winning_column_check.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "development/engine/column_tester.h"

namespace kvt {
namespace {

class WinningColumnCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillStartupTables(s.tables);
    FillStartupSystemTables(s);
    for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = 1;
  }
  // Condition `id` in play with every value of its generic cells accepted.
  void PlayGeneric(int id, int state = 1) {
    s.conditions.ConditionActive[id] = 1;
    for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(id, v) = static_cast<Byte>(state);
  }
  WinningColumnCheck Check(std::initializer_list<int> drawn) {
    Bounded<Long, 0, 55> marks;
    for (int n : drawn) marks[n] = 1;
    return CheckWinningColumnConditions(s, marks);
  }
  static const CheckRow* Find(const WinningColumnCheck& c, const std::string& label) {
    for (const CheckRow& r : c.rows)
      if (r.label == label) return &r;
    return nullptr;
  }
  static std::vector<std::string> Values(const WinningColumnCheck& c) {
    std::vector<std::string> v;
    for (const CheckRow& r : c.rows) v.push_back(r.value);
    return v;
  }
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
  EXPECT_EQ(Values(a), Texts({2, 1, 3, 1, 2, 3, 4, 2, 2, 0, 2, 1, 0, 0, 4, 2, 2, 4, 0, 4, 0, 5}));
  for (const CheckRow& r : a.rows) {
    EXPECT_EQ(r.verdict, RowVerdict::Accepted) << r.label;
    EXPECT_EQ(r.kind, r.id);
  }
  EXPECT_EQ(Values(Check({2, 4, 6, 11, 13})),
            Texts({3, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 2, 3, 2, 1, 0, 1, 1, 3, 1, 1, 1}));
  const WinningColumnCheck b = Check({3, 5, 7, 9, 11});
  EXPECT_EQ(Find(b, "Ponte")->value, " 4");
  EXPECT_EQ(Find(b, "Ponte Passo n")->value, " 2");  // bridges without overlap, as the engines count
}

TEST_F(WinningColumnCheckTest, HeadRow) {
  PlayGeneric(1);
  const WinningColumnCheck three = Check({4, 9, 30});
  EXPECT_EQ(three.headValue, " 3");
  EXPECT_TRUE(three.headFailed);
  EXPECT_FALSE(three.judged);
  EXPECT_TRUE(three.rows.empty());

  s.system.Prediction[30] = 0;
  const WinningColumnCheck outside = Check({4, 9, 30, 31, 40});
  EXPECT_EQ(outside.headValue, " 4");
  EXPECT_TRUE(outside.headFailed);
  ASSERT_EQ(outside.rows.size(), 1u);  // the rows still follow
  s.system.Prediction[31] = 2;          // a fixed number is in the prediction
  EXPECT_EQ(Check({4, 9, 30, 31, 40}).headValue, " 4");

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
  s.conditions.GapTable(1, 20) = 1;
  s.conditions.BoxTable(2, 8) = 1;  // cells set, but not active
  const WinningColumnCheck c = Check({1, 8, 15, 20, 21});
  std::vector<int> ids;
  for (const CheckRow& r : c.rows) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<int>{3, 13, 43, 115}));
  EXPECT_EQ(c.rows[2].verdict, RowVerdict::Empty);
  EXPECT_EQ(c.rows[2].kind, 43);
  EXPECT_TRUE(c.rows[2].label.empty());
  EXPECT_EQ(c.rows[3].label, "Distanza estrema");
  EXPECT_EQ(c.rows[3].verdict, RowVerdict::Accepted);
}

TEST_F(WinningColumnCheckTest, ValueTableRows) {
  auto play = [&](int id) { s.conditions.ConditionActive[id] = 1; };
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
  EXPECT_EQ(distances, Texts({6, 18, 37, 52, 12, 31, 46, 19, 34, 15}));
  EXPECT_EQ(Find(a, "Distanza tra Casella 4 5")->kind, 154);

  const WinningColumnCheck b = Check({5, 12, 26, 33, 47});
  EXPECT_EQ(Find(b, "Distanza estrema")->value, " 42");
  EXPECT_EQ(Find(b, "Distanza Media")->value, " 10");
  EXPECT_EQ(Find(b, "Baricentro totale")->value, " 24");
  EXPECT_EQ(Find(b, "Baricentro pari")->value, " 19");
  EXPECT_EQ(Find(b, "Baricentro dispari")->value, " 28");
  EXPECT_EQ(Find(b, "Somma Decine")->value, " 10");
  EXPECT_EQ(Find(b, "Somma Unità")->value, " 23");
  EXPECT_EQ(Find(b, "Somma Tot. Dec.+Uni.")->value, " 33");

  std::vector<std::string> remainders;
  for (const CheckRow& r : Check({1, 2, 3, 4, 5}).rows)
    if (r.id >= 100 && r.id <= 107) remainders.push_back(r.value);
  EXPECT_EQ(remainders, Texts({1, 0, 3, 0, 3, 1, 7, 6}));
}

TEST_F(WinningColumnCheckTest, DigitRowsAndTheTensUnitsProfile) {
  s.conditions.ConditionActive[88] = s.conditions.ConditionActive[89] = 1;
  s.conditions.DigitPositionState(0, 0) = s.conditions.DigitPositionState(1, 0) = 1;
  s.conditions.ConditionActive[110] = 1;
  s.conditions.DigitCountState[5] = 1;
  s.conditions.ConditionActive[135] = 1;
  s.conditions.DigitPresenceState(4, 0) = 1;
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

  for (int id = 34; id <= 37; ++id) s.conditions.ConditionActive[id] = 0;
  // Sequela 3: length 2, even then odd.
  s.conditions.SequelaPatterns(3, 0) = 2;
  s.conditions.SequelaPatterns(3, 1) = 1;
  s.conditions.SequelaPatterns(3, 2) = 0;
  PlayGeneric(25);
  const WinningColumnCheck c = Check({2, 5, 8, 11, 14});
  ASSERT_EQ(c.rows.size(), 1u);
  EXPECT_EQ(c.rows[0].label, "Sequele pari dispari  = 3");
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
  s.rules.LinkInUse[1] = s.rules.LinkInUse[2] = 1;
  s.rules.LinkMembers(1, 1) = 1;
  s.rules.LinkMembers(2, 1) = 1;
  s.rules.LinkOfCondition[1] = 1;
  s.rules.PointQuadroInUse[3] = 1;
  s.rules.PointQuadroInUse[1] = s.rules.PointQuadroInUse[2] = 1;
  s.rules.PointQuadroMembers(3, 3) = 3;
  s.rules.PointConditionUsed[3] = 1;
  const WinningColumnCheck c = Check({1, 2, 3, 4, 5});
  ASSERT_EQ(c.rows.size(), 3u);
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
  for (int n : {7, 12, 30}) s.conditions.PicchettoSumNumbers(1, n) = 1;
  s.conditions.PicchettoSumRanges(1, 1, 1) = 4000;
  s.conditions.PicchettoSumRanges(1, 1, 2) = 5000;
  // Entry 2: picchetto 4, 7 worth 1.25 and 44 worth 2.5, no range holds it.
  s.conditions.PicchettoSumMode[2] = 4;
  s.conditions.PicchettoTable(4, 7) = 125;
  s.conditions.PicchettoTable(4, 44) = 250;
  for (int n : {7, 44}) s.conditions.PicchettoSumNumbers(2, n) = 1;
  s.conditions.PicchettoSumRanges(2, 1, 2) = 100;
  s.rules.LinkInUse[1] = 1;
  s.rules.LinkMembers(1, 143) = 143;
  s.rules.LinkOfCondition[143] = 1;
  PlayGeneric(45);  // a row before the entries
  const WinningColumnCheck c = Check({7, 12, 25, 30, 44});
  ASSERT_EQ(c.rows.size(), 3u);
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
  for (int n = 1; n <= 55; ++n) s.archive.RecomputedDelays[n] = 60;
  for (int n = 1; n <= 55; ++n) s.archive.CurrentDelays[n] = 50;
  s.conditions.ConditionActive[114] = 1;
  s.conditions.SumTable(4, 10) = 1;
  s.conditions.ConditionActive[141] = 1;
  s.conditions.AmbataDelaySumState[3] = 1;
  s.conditions.ConditionActive[142] = 1;
  s.conditions.PairDelayRanges(0, 1) = 0;
  s.conditions.PairDelayRanges(0, 2) = 5;  // total of the ten pair delays
  s.conditions.PairDelayRanges(4, 7) = 1;  // pair 1-5 only in recovery
  s.conditions.PairDelayRanges(4, 8) = 9;
  s.conditions.PairDelayLevels[4] = 6;
  s.archive.PairDelays[100 * 2 + 40] = 3;
  PlayGeneric(1);  // a row before them
  s.conditions.ConditionActive[145] = 1;
  s.conditions.PairDistanceTable(1, 1) = 1;
  const WinningColumnCheck c = Check({2, 3, 10, 20, 40});
  std::vector<std::string> labels;
  for (const CheckRow& r : c.rows) labels.push_back(r.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Numeri pari", "Somma Ritardi", "Ritardo Somma Ambata",
                                               "Ritardo Totale Ambo", "Ritardo Ambo N°4",
                                               "Distanza tra Casella 1 2"}));
  EXPECT_EQ(c.rows[1].value, " 300");
  EXPECT_EQ(c.rows[1].verdict, RowVerdict::NotJudged);
  EXPECT_EQ(c.rows[2].value, " 250");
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

TEST_F(WinningColumnCheckTest, NumberStatRows) {
  s.conditions.ConditionActive[78] = 1;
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
  auto coin = [&](int outOf) { return static_cast<int>(rng() % static_cast<unsigned>(outOf)); };
  for (int round = 0; round < 40; ++round) {
    ProgramState& k = s;
    k.conditions = ConditionsState{};
    k.rules = RulesState{};
    for (int id = 1; id <= 64; ++id) {
      if (id >= 42 && id <= 44) continue;
      if (coin(3) != 0) continue;
      k.conditions.ConditionActive[id] = 1;
      for (int v = 0; v <= 5; ++v) {
        k.conditions.ConditionCellState(id, v) = static_cast<Byte>(coin(30) == 0 ? 0 : coin(6) == 0 ? 2 : 1);
        k.conditions.ConditionCellLevel(id, v) = 1 + coin(2);
      }
    }
    for (int id : {111, 115, 125, 128}) {
      k.conditions.ConditionActive[id] = 1;
      for (int v = 0; v <= 265; ++v) {
        const Byte st = static_cast<Byte>(coin(40) == 0 ? 0 : 1);
        if (id == 111) k.conditions.SumTable(1, v) = st;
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
    k.conditions.PairDelayRanges(0, 2) = 3000 + coin(1000);
    k.conditions.PairDelayRanges(0, 7) = 1000;
    k.conditions.PairDelayRanges(0, 8) = 5000;
    k.conditions.PairDelayLevels[0] = 1;
    k.conditions.ConditionActive[143] = 1;
    k.conditions.PicchettoSumCount = 1;
    for (int n = 1; n <= 55; ++n) k.conditions.PicchettoSumNumbers(1, n) = coin(4) == 0 ? 1 : 0;
    k.conditions.PicchettoSumRanges(1, 1, 2) = 100 * (40 + coin(60));
    k.conditions.PicchettoSumRanges(1, 2, 3) = 0;
    k.conditions.PicchettoSumRanges(1, 2, 4) = 100 * 200;
    k.conditions.PicchettoSumLevels(1, 2) = 2;

    RunSnapshot snap;
    snap.conditions = k.conditions;
    snap.filters = k.filters;
    snap.rules = k.rules;
    snap.system = k.system;
    snap.inputs = FillConditionInputs(k);
    const RunColumnJudges judges = BuildRunColumnJudges(snap);
    for (int t = 0; t < 50; ++t) {
      std::array<int, 5> drawn{};
      Bounded<Long, 0, 55> marks;
      for (int i = 0; i < 5;) {
        const int n = 1 + coin(55);
        if (marks[n] == 1) continue;
        marks[n] = 1;
        drawn[static_cast<std::size_t>(i++)] = n;
      }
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
        const bool cell = r.kind != kRowKindPairDelays && r.kind != kRowKindPicchettoSum;
        if (r.Failed() && !(cell && c.judge->IsLinked(r.id))) check = false;
      }
      for (int l = 0; l < c.rules.levelCount; ++l) check = check && !c.rules.levels[static_cast<std::size_t>(l)].failed;
      for (int g = 0; g < c.rules.groupCount; ++g) check = check && !c.rules.groups[static_cast<std::size_t>(g)].failed;
      check = check && !c.rules.linksFailed && !c.rules.pointsFailed;
      ++(engine ? passed : rejected);
      ASSERT_EQ(engine, check) << "round " << round << " column " << drawn[0] << " " << drawn[1] << " "
                               << drawn[2] << " " << drawn[3] << " " << drawn[4];
    }
  }
  EXPECT_GT(passed, 100);
  EXPECT_GT(rejected, 100);
}

}  // namespace
}  // namespace kvt
