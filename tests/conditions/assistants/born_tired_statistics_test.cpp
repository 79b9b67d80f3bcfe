// The born-tired figures: the family values through the one evaluator, the
// counts over the archive, the cells of a row (frequency, delays, cycle and
// its colour), the listing order, the archive read through its checks and
// the removal of a value from its condition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/draw_line.h"
#include "conditions/assistants/born_tired_statistics.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "statistics/statistics_draws.h"
#include "../../support/temp_home.h"

using namespace kvt;

namespace {

// Evaluates one draw. The default inputs serve families that depend on the numbers alone; the
// prediction and recent-draw tests pass their own.
ColumnValues ValuesOf(ColumnNumbers c, const ConditionInputs& in = ConditionInputs()) {
  return ColumnEvaluator(in).Evaluate(c);
}

int Family(const ColumnValues& v, int kind) { return BornTiredFamilyValue(v, kind); }

StatDraw DrawOf(std::array<int, 5> n) {
  StatDraw d;
  d.numbers = n;
  return d;
}

// Kinds, by name, for readable tables.
int KindNamed(const std::string& name) {
  // Kinds count from 1, which leaves 0 free to mean "not found". Kind 32 has an empty name, so no
  // family name in the tables can match it.
  for (int k = 1; k <= kBornTiredLastKind; ++k)
    if (name == BornTiredKindName(k)) return k;
  return 0;
}

}  // namespace

TEST(BornTiredFamilies, KindsNameTheirConditions) {
  // Kind and condition id are equal at 22 and differ by 11 at 23 and 39, but 40 maps to 62, so no
  // single offset covers the range. Kind 0 is no family and gives 0.
  EXPECT_EQ(BornTiredConditionId(22), 22);
  EXPECT_EQ(BornTiredConditionId(23), 34);
  EXPECT_EQ(BornTiredConditionId(39), 50);
  EXPECT_EQ(BornTiredConditionId(40), 62);
  EXPECT_EQ(BornTiredConditionId(0), 0);
  int kinds = 0;
  // Runs one past each end of the range, so a bound that is off by one changes the count. Kinds 1
  // to 40 without 31, 32 and 33 make 37.
  for (int k = 0; k <= kBornTiredLastKind + 1; ++k) kinds += IsBornTiredKind(k);
  EXPECT_EQ(kinds, 37);
  EXPECT_FALSE(IsBornTiredKind(31));
  EXPECT_FALSE(IsBornTiredKind(33));
  EXPECT_STREQ(BornTiredKindName(32), "");
  EXPECT_STREQ(BornTiredKindName(40), "Unità Differenti");
}

TEST(BornTiredFamilies, ValuesOfDrawsThroughTheEvaluator) {
  // Several families differ only in whether a number may be used twice. 1, 2, 3, 4, 5 holds four
  // neighbouring pairs, but two (1-2 and 3-4) when they may not overlap; "Ponte" does the same
  // with steps of 2. "Interruzioni" counts changes of parity: 2, 4, 5, 7, 8 changes after 4 and
  // after 7, giving 2, while its even groups are 2-4 and 8.
  struct Case {
    ColumnNumbers draw;
    const char* family;
    // For the "Differenti" families this is a count of distinct digits: 1, 9, 10, 50, 55 have the
    // tens 0, 1 and 5, so 3, and 1, 11, 21, 31, 42 end in 1 or 2, so 2.
    int value;
  } cases[] = {
      {{1, 3, 5, 7, 9}, "Ponte", 4},
      // Bridges without overlap, as condition 14 counts them.
      {{1, 3, 5, 7, 9}, "Ponte Passo n", 2},
      {{2, 4, 7, 20, 30}, "Ponte", 1},
      {{2, 4, 7, 20, 30}, "Ponte Passo n", 1},
      {{2, 3, 4, 5, 6}, "Interruzioni", 4},
      {{2, 3, 4, 5, 6}, "Interruzioni pari", 2},
      {{2, 3, 4, 5, 6}, "Interruzioni dispari", 2},
      {{2, 3, 4, 5, 6}, "Interruzioni consec.", 4},
      {{2, 4, 5, 7, 8}, "Interruzioni", 2},
      {{2, 4, 5, 7, 8}, "Interruzioni pari", 1},
      {{2, 4, 5, 7, 8}, "Interruzioni dispari", 1},
      {{2, 4, 5, 7, 8}, "Interruzioni consec.", 1},
      {{2, 4, 5, 7, 8}, "Gruppi pari", 2},
      {{2, 4, 5, 7, 8}, "Gruppi dispari", 1},
      {{1, 2, 3, 4, 5}, "Consecutivi 4", 2},
      {{1, 2, 3, 4, 5}, "Consecutivi 3", 3},
      {{1, 2, 3, 4, 5}, "Consecutivi 2", 4},
      {{1, 2, 3, 4, 5}, "Consecutivi 2 Pn", 2},
      {{1, 2, 3, 4, 5}, "Sequenze uno", 0},
      {{1, 2, 3, 4, 5}, "Sequenze due", 0},
      {{1, 2, 3, 4, 5}, "Sequenze tre", 0},
      {{1, 2, 3, 4, 5}, "Sequenze quatro", 0},
      {{1, 4, 7, 10, 13}, "Gemelli", 1},
      {{1, 3, 5, 8, 20}, "Gemelli", 3},
      {{1, 9, 10, 50, 55}, "Decine Differenti", 3},
      {{1, 11, 21, 31, 42}, "Unità Differenti", 2},
      {{2, 4, 6, 8, 11}, "Pari", 4},
      {{2, 4, 6, 8, 11}, "Pari consecutivi", 4},
      {{2, 4, 6, 8, 11}, "Dispari", 1},
  };
  for (const Case& c : cases) {
    const int kind = KindNamed(c.family);
    // A misspelt family name gives kind 0; stopping here keeps it from looking like a wrong value.
    ASSERT_NE(kind, 0) << c.family;
    EXPECT_EQ(Family(ValuesOf(c.draw), kind), c.value) << c.family << " of " << int(c.draw[0]) << "..";
  }
}

TEST(BornTiredFamilies, PredictionConsecutivesLinkOnlyNumbersInPlay) {
  Bounded<std::int32_t, 0, 55> prediction{};
  prediction[10] = prediction[11] = 1;
  prediction[12] = 2;  // fixed counts as in play
  ConditionInputs in;
  in.PredictionPositions = PredictionPositionsOf(prediction);
  // 9 is next to 10 but not in the prediction, so the run in play is 10, 11, 12: two pairs, one
  // triple and no run of four.
  const ColumnValues v = ValuesOf({9, 10, 11, 12, 30}, in);
  EXPECT_EQ(Family(v, KindNamed("Consec.Pron.MM")), 2);
  EXPECT_EQ(Family(v, KindNamed("Consec.Pron.MMM")), 1);
  EXPECT_EQ(Family(v, KindNamed("Consec.Pron.MMMM")), 0);
}

TEST(BornTiredFamilies, RecentDrawComparisons) {
  ConditionInputs in;
  // Indexed by the drawn number itself, with 1 as the mark. The 5 occurs in both draws and counts
  // only in the exact comparison; counted as a neighbour too, it would raise the second figure
  // from 3 to 4.
  in.RecentDrawNumbers[5] = 1;
  in.RecentDrawNumbers[20] = 1;
  const ColumnValues v = ValuesOf({4, 5, 6, 21, 40}, in);
  EXPECT_EQ(Family(v, KindNamed("Confr. col. Vin")), 1);
  EXPECT_EQ(Family(v, KindNamed("Confr.Con.Vin.-1 +1")), 3);  // 4, 6 and 21
}

TEST(BornTiredFamilies, VortexTableOfEveryParityPattern) {
  // Sixteen patterns starting with E cover all 32: the swapped pass exchanges even and odd and
  // expects the same four figures.
  struct Row {
    const char* pattern;
    int vortex, arms, vortexInverse, armsInverse;
  } rows[] = {
      {"EEEEE", 3, 4, 3, 4}, {"EEEEO", 3, 3, 2, 4}, {"EEEOE", 3, 3, 2, 3}, {"EEEOO", 2, 2, 4, 1},
      {"EEOEE", 3, 4, 3, 4}, {"EEOEO", 3, 3, 4, 2}, {"EEOOE", 4, 4, 2, 2}, {"EEOOO", 2, 1, 4, 2},
      {"EOEEE", 4, 3, 3, 3}, {"EOEEO", 3, 2, 4, 3}, {"EOEOE", 4, 3, 2, 3}, {"EOEOO", 2, 2, 3, 3},
      {"EOOEE", 4, 2, 2, 4}, {"EOOEO", 2, 3, 3, 2}, {"EOOOE", 3, 4, 3, 4}, {"EOOOO", 4, 4, 3, 3},
  };
  for (const Row& r : rows)
    for (bool swapped : {false, true}) {
      // The smallest ascending draw with those parities, then its complement.
      ColumnNumbers c{};
      int n = 0;
      for (std::size_t k = 0; k < 5; ++k) {
        const bool even = (r.pattern[k] == 'E') != swapped;
        // The step comes before the test, so each number is larger than the last. EEOOE gives 2,
        // 4, 5, 7, 8 and its swapped form 1, 3, 4, 6, 7.
        do ++n;
        while ((n % 2 == 0) != even);
        c[k] = static_cast<std::uint8_t>(n);
      }
      const ColumnValues v = ValuesOf(c);
      const std::string what = std::string(r.pattern) + (swapped ? " swapped" : "");
      EXPECT_EQ(Family(v, 23), r.vortex) << what;
      EXPECT_EQ(Family(v, 24), r.arms) << what;
      EXPECT_EQ(Family(v, 25), r.vortexInverse) << what;
      EXPECT_EQ(Family(v, 26), r.armsInverse) << what;
    }
}

TEST(BornTiredCounts, OutsDelaysAndLongestDelayOverTheDraws) {
  // "Pari" over six draws: 1, 0, 0, 1, 1, 2 even numbers.
  const std::vector<StatDraw> draws = {
      DrawOf({2, 3, 5, 7, 9}),  DrawOf({1, 3, 5, 7, 9}),  DrawOf({11, 13, 15, 17, 19}),
      DrawOf({1, 4, 5, 7, 9}),  DrawOf({1, 3, 5, 7, 10}), DrawOf({2, 3, 4, 7, 9}),
  };
  const ColumnEvaluator evaluator{ConditionInputs()};
  // The archive holds 8 lines; the delays count down from 8.
  const auto c = CountArchiveFamilyValues(draws, 8, evaluator);
  ASSERT_TRUE(c);
  // The archive size passed in, not the six draws in the list.
  EXPECT_EQ(c->drawsRead, 8);
  // Indices are kind and value. One even number occurs in draws 1, 4 and 5, so three outs and a
  // current delay of 8 - 5 = 3.
  EXPECT_EQ(c->outs(1, 1), 3);
  EXPECT_EQ(c->delays(1, 1), 3);     // last out at draw 5
  EXPECT_EQ(c->maxDelays(1, 1), 2);  // draws 2 and 3 between outs
  EXPECT_EQ(c->outs(1, 0), 2);
  EXPECT_EQ(c->maxDelays(1, 0), 1);  // the draw before its first out counts
  // Last out at draw 3: 8 - 3 = 5.
  EXPECT_EQ(c->delays(1, 0), 5);
  EXPECT_EQ(c->outs(1, 2), 1);
  // First out at draw 6, so the five draws before it form the longest gap.
  EXPECT_EQ(c->maxDelays(1, 2), 5);
  EXPECT_EQ(c->outs(1, 5), 0);
  EXPECT_EQ(c->delays(1, 5), 8);     // never out: the whole archive
  EXPECT_EQ(c->maxDelays(1, 5), 0);  // the open gap is not compared
  // The flag is set before the call, so the count has to give up and return an empty optional, not
  // partial figures.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(CountArchiveFamilyValues(draws, 8, evaluator, &stop));
}

TEST(BornTiredRows, FrequencyDelayAndCycleWithItsColour) {
  BornTiredCounts counts;
  counts.drawsRead = 1000;
  counts.outs(7, 2) = 40;
  counts.delays(7, 2) = 50;
  counts.maxDelays(7, 2) = 90;
  BornTiredTable system{};
  system(7, 2) = 300;
  system(7, 4) = 12;  // never out
  const auto entries = ComputeBornTiredRatios(counts, system);
  auto find = [&](int kind, int value) {
    for (const auto& e : entries)
      if (e.kind == kind && e.value == value) return e;
    return BornTiredEntry{};
  };
  const BornTiredEntry out = find(7, 2);
  // 5 * 300 / 40 = 37.5: the ratio rises with the columns holding the value and falls with its
  // outs.
  EXPECT_DOUBLE_EQ(out.ratio, 5.0 * 300 / 40);
  const BornTiredRow r = BornTiredRowOf(out, 1);
  EXPECT_EQ(r.cells[0], "7");
  EXPECT_EQ(r.cells[1], "Consecutivi 2");
  EXPECT_EQ(r.cells[2], "2");
  EXPECT_EQ(r.cells[3], "300");
  EXPECT_EQ(r.cells[4], "40");
  // 1000 draws over 40 outs give 25.00. The cycle two cells on is the current delay measured in
  // that unit: 50 / 25 = 2.00.
  EXPECT_EQ(r.cells[5], "25.00");
  EXPECT_EQ(r.cells[6], " 50");
  EXPECT_EQ(r.cells[7], " 90");
  EXPECT_EQ(r.cells[8], "2.00");
  EXPECT_EQ(r.cycleColour, 255);
  EXPECT_TRUE(r.cycleBold);
  EXPECT_EQ(r.cells[9], " 1");

  const BornTiredEntry never = find(7, 4);
  // With no outs there is nothing to divide by, and the ratio is 10 * 12 = 120.
  EXPECT_DOUBLE_EQ(never.ratio, 120.0);
  const BornTiredRow n = BornTiredRowOf(never, 3);
  EXPECT_EQ(n.cells[4], "0");
  EXPECT_EQ(n.cells[5], "0.00");
  // No delay was entered for this value; without outs the whole archive of 1000 draws is its
  // delay.
  EXPECT_EQ(n.cells[6], " 1000");
  EXPECT_EQ(n.cells[7], " 0");
  EXPECT_EQ(n.cells[8], "0.00");
  EXPECT_EQ(n.cycleColour, 0);
  EXPECT_FALSE(n.cycleBold);

  // Shown cycles: cut to four characters, coloured by what is shown.
  struct Cycle {
    std::int64_t cycle;  // ten-thousandths
    // The point is one of the four characters: 12.34 is cut to "12.3", and 123.45 to "123." with
    // the point left at the end.
    const char* shown;
    std::int32_t colour;
    bool bold;
  } cycles[] = {{15000, "1.50", 255 + 256 * 128, true},
                {123400, "12.3", 255, true},
                {9900, "0.99", 0, false},
                {1234500, "123.", 255, true}};
  for (const Cycle& c : cycles) {
    BornTiredEntry e = out;
    // The stored cycle is one higher than the shown one. For the first case 15000 + 10000 stores
    // 2.5, and the cell reads "1.50".
    e.cycle = Currency{c.cycle + 10000};
    const BornTiredRow row = BornTiredRowOf(e, 1);
    EXPECT_EQ(row.cells[8], c.shown);
    EXPECT_EQ(row.cycleColour, c.colour) << c.shown;
    EXPECT_EQ(row.cycleBold, c.bold) << c.shown;
  }
}

namespace {

// Tuples hold kind, value, ratio and system count in that order; other fields keep their defaults.
std::vector<BornTiredEntry> Entries(std::initializer_list<std::tuple<int, int, double, Long>> list) {
  std::vector<BornTiredEntry> v;
  for (const auto& [kind, value, ratio, count] : list) {
    BornTiredEntry e;
    e.kind = kind;
    e.value = value;
    e.ratio = ratio;
    e.systemCount = count;
    v.push_back(e);
  }
  return v;
}

// Keeps only kind and value, enough to identify an entry when orders are compared.
std::vector<std::pair<int, int>> Order(const std::vector<BornTiredEntry>& listed) {
  std::vector<std::pair<int, int>> o;
  for (const auto& e : listed) o.emplace_back(e.kind, e.value);
  return o;
}

using Order_ = std::vector<std::pair<int, int>>;

}  // namespace

// The listing is not a plain sort by ratio. Entries above the same threshold come out by kind and
// then value, whatever their exact ratios: in the first case 141.0 precedes 150.2 because kind 3
// comes before kind 5. Sorting by ratio instead would fail here.
TEST(BornTiredListing, StepsGroupEntriesThenFamilyOrder) {
  // 150.2 starts the thresholds at 150: 150.2 and 141.0 both exceed 140.
  EXPECT_EQ(Order(BornTiredListing(Entries({{3, 0, 141.0, 5}, {5, 1, 150.2, 5}, {6, 0, 120.0, 5}}))),
            (Order_{{3, 0}, {5, 1}, {6, 0}}));
  // Below 100 the steps are 0.001: 3.002 exceeds 3.001, 3.0005 waits for 3.000.
  EXPECT_EQ(Order(BornTiredListing(Entries({{1, 0, 3.0005, 1}, {2, 0, 3.002, 1}, {9, 0, 4.5, 1}}))),
            (Order_{{9, 0}, {2, 0}, {1, 0}}));
  // 3.0004 and 3.0002 share the threshold 3.000.
  EXPECT_EQ(Order(BornTiredListing(Entries({{4, 1, 3.0004, 1}, {1, 3, 3.0002, 1}, {9, 0, 4.5, 1}}))),
            (Order_{{9, 0}, {1, 3}, {4, 1}}));
  // A largest ratio of 10.4 starts the thresholds at 10: everything above
  // 9.999 shares the first step, in family order.
  EXPECT_EQ(Order(BornTiredListing(Entries({{5, 0, 10.4, 1}, {2, 0, 10.0001, 1}, {1, 0, 9.5, 1}}))),
            (Order_{{2, 0}, {5, 0}, {1, 0}}));
  // Absent from the system, or with a ratio of 0.001 or less: never listed.
  EXPECT_EQ(Order(BornTiredListing(Entries({{1, 0, 50.0, 0}, {2, 0, 0.001, 3}, {3, 0, 0.0011, 3}}))),
            (Order_{{3, 0}}));
  // When its only entry is filtered out, the listing has to be empty, although that entry has a
  // ratio of 50.
  EXPECT_TRUE(BornTiredListing(Entries({{1, 0, 50.0, 0}})).empty());
}

TEST(BornTiredListing, AHugeRatioLeavesNoEntryUnlisted) {
  // A value in 1,000,000 columns never out: ratio 10,000,000.
  std::vector<BornTiredEntry> entries = Entries({{2, 3, 12.5, 40}, {1, 1, 0.0125, 1}, {40, 5, 10.0 * 1000000, 1000000},
                                                 {7, 0, 99.9985, 20}, {7, 1, 99.9999, 20}});
  const auto listed = BornTiredListing(entries);
  // 99.9999 exceeds the threshold 99.999 and 99.9985 only 99.998, so they fall into different
  // steps and value 1 precedes value 0. The last entry, 0.0125, shows that the walk from ten
  // million reaches the small ratios.
  EXPECT_EQ(Order(listed), (Order_{{40, 5}, {7, 1}, {7, 0}, {2, 3}, {1, 1}}));
}

TEST(BornTiredStatistics, ReadsTheArchiveThroughItsChecks) {
  const kvt::testing::TempHome dir;
  const auto file = dir / "archivio2.cna";
  BornTiredInput in;
  in.archive = file;
  // Agrees with the three lines written below.
  in.archiveDrawCount = 3;
  in.systemCounts(1, 5) = 7;  // all even: never out below
  in.systemCounts(3, 5) = 4;
  {
    // Binary mode keeps the \r\n ends unchanged on every platform, and the enclosing block closes
    // the stream before the archive is read.
    std::ofstream f(file, std::ios::binary);
    f << "01-03-05-07-09    01-01-2020\r\n01-03-05-07-09    02-01-2020\r\n01-03-05-07-09    03-01-2020\r\n";
  }
  BornTiredResult r = ComputeBornTiredStatistics(in);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].cells[1], "Pari");  // 10 × 7 before 5 × 4 / 3
  // Never out, so the delay is all three draws.
  EXPECT_EQ(r.rows[0].cells[6], " 3");
  EXPECT_EQ(r.rows[1].cells[1], "Dispari");
  EXPECT_EQ(r.rows[1].cells[4], "3");
  {
    std::ofstream f(file, std::ios::binary);
    f << "01-03-05-07-09    01-01-2020\r\n01-03-05-07-77    02-01-2020\r\n01-03-05-07-09    03-01-2020\r\n";
  }
  r = ComputeBornTiredStatistics(in);
  // The second line now ends in 77. The error has to name that line, and the two good lines must
  // not produce rows on their own.
  EXPECT_NE(r.error.find("Riga 2"), std::string::npos) << r.error;
  EXPECT_TRUE(r.rows.empty());
  std::filesystem::remove(file);
  // A missing archive is reported through the same error text, again without rows.
  r = ComputeBornTiredStatistics(in);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(r.rows.empty());
}

// The statistics read the system and change nothing of it: an unsaved
// rework stays marked (F2 asks), and a later condition change still marks
// the developed columns out of date.
TEST(BornTiredStatistics, PreparingKeepsTheSystemsMarks) {
  ProgramState s;
  s.system.SystemModified = 1;
  s.system.DevelopmentDone = -1;
  s.conditions.ConditionsModified = 1;
  // No columns, counts or draws have been entered yet, so the result is empty; the mark set above
  // has to survive this path too.
  EXPECT_FALSE(PrepareBornTiredStatistics(s));
  EXPECT_EQ(s.system.SystemModified, 1);
  s.columns.TotalColumnCount = 10;
  s.developmentStatistics.ConditionDistribution(40, 2) = 6;
  s.archive.ArchiveDrawCount = 25;
  const auto in = PrepareBornTiredStatistics(s);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->systemCounts(40, 2), 6);
  EXPECT_EQ(in->archiveDrawCount, 25);
  EXPECT_EQ(s.system.SystemModified, 1);
  EXPECT_EQ(s.system.DevelopmentDone, -1);
  EXPECT_EQ(s.conditions.ConditionsModified, 1);
}

TEST(BornTiredRemoval, ExcludesTheValueAndPutsTheConditionInPlay) {
  struct Case {
    int kind, id, value;
    int lastAccepted;  // the other values accepted up to this one
  } cases[] = {{40, 62, 3, 5}, {23, 34, 0, 5}, {22, 22, 5, 5}, {28, 39, 1, 3}, {29, 40, 0, 1}, {30, 41, 4, 1}};
  for (const Case& c : cases) {
    ProgramState s;
    // With a development done, a removal also has to set ConditionsModified. The second state
    // below leaves this at its default and expects 0.
    s.system.DevelopmentDone = -1;
    // 2 differs from both values the call writes, so untouched cells can be told apart.
    for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(c.id, v) = 2;
    ASSERT_TRUE(RemoveConditionValue(s, c.kind, c.value));
    EXPECT_EQ(s.conditions.ConditionActive[c.id], 1) << c.kind;
    EXPECT_EQ(s.system.SystemModified, 1);
    EXPECT_EQ(s.conditions.ConditionsModified, 1);
    for (int v = 0; v <= 5; ++v) {
      // The picked value is tested first because it can lie beyond lastAccepted. Kind 30 with
      // value 4 and limit 1 ends as 1, 1, 2, 2, 0, 2; kind 28 with value 1 and limit 3 as 1, 0, 1,
      // 1, 2, 2.
      const int expected = v == c.value ? 0 : v <= c.lastAccepted ? 1 : 2;
      EXPECT_EQ(s.conditions.ConditionCellState(c.id, v), expected) << "kind " << c.kind << " value " << v;
    }
  }
  // In play already: only the picked value changes.
  ProgramState s;
  s.conditions.ConditionActive[62] = 1;
  // The cells start as 0, 1, 2, 0, 1, 2, so rewriting any other cell would show; cell 4 goes from
  // 1 to 0.
  for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(62, v) = v % 3;
  ASSERT_TRUE(RemoveConditionValue(s, 40, 4));
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(s.conditions.ConditionCellState(62, v), v == 4 ? 0 : v % 3);
  EXPECT_EQ(s.conditions.ConditionsModified, 0);  // nothing developed
  // No family: nothing changes.
  ProgramState t;
  EXPECT_FALSE(RemoveConditionValue(t, 0, 1));
  EXPECT_FALSE(RemoveConditionValue(t, 32, 1));
  EXPECT_EQ(t.system.SystemModified, 0);
  // 43 is 32 + 11, the id kind 32 would have with the offset of kinds 28 to 30 above.
  EXPECT_EQ(t.conditions.ConditionActive[43], 0);
}
