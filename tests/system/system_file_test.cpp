/*
 * Checks that a whole system survives saving and loading through its .sse and .cna files, and that
 * damaged, short or oversized data and a full disk are handled without losing what was there.
 * FillRichSystem fills a state from a fixed seed; tests turn a state into text, alter a line or a
 * field, and load it again. Loading and saving report through the hooks, so checks often pair the
 * returned flag with the number of messages. Several tests find a record by its line index and so
 * depend on the layout of a new system, which has 4784 lines.
 */
#include "system/system_file.h"

#include <functional>
#include <random>

#include "core/settings_files.h"
#include "core/text_file.h"
#include "system/current_system.h"
#include "system/new_system.h"
#include "system_fixture.h"
#include "core/scoped_hook.h"

namespace kvt::testing {
namespace {

// The state under test is s_, saved under the name prova; SavedLines reads that name, so it does
// not follow a test that changes CurrentSystemName.
class SystemFileTest : public SystemTest {
 protected:
  // Every table the file keeps, filled with values that fit where they go.
  void FillRichSystem(ProgramState& s, int filterColumns, int picchettoEntries) {
    // The generator restarts from 42 at each call, so equal arguments give equal tables and a test
    // can build a second state to compare with. An added draw changes the values filled after it,
    // but not that equality.
    std::mt19937 rng(42);
    // Both ends are included, so pick(0, 40) can give 40, a level that loads, while 41 is refused
    // in a later test.
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
    SystemState& sys = s.system;
    sys.GuaranteeSetting = 3;
    sys.ReductionFactor = 3;
    sys.QuotaCount = 4;
    sys.OrthogonalChoice = 2;
    sys.ReductionPercent = 12.5f;
    sys.SystemTitle = "Sistema Condizionato";
    for (int n = 1; n <= 55; ++n) sys.Prediction[n] = pick(0, 2);
    for (int n = 1; n <= 10; ++n) sys.EuroNumberChoice[n] = static_cast<Integer>(pick(0, 1));
    s.columns.RepresentedColumnCount = 777;
    ConditionsState& k = s.conditions;
    k.ConditionsModified = 1;
    for (int c = 0; c <= 200; ++c) k.ConditionActive[c] = static_cast<Byte>(pick(0, 1));
    k.ConditionActive[98] = k.ConditionActive[99] = 0;  // never saved
    for (int c = 1; c <= 100; ++c)
      for (int v = 0; v <= 5; ++v) k.ConditionCellState(c, v) = static_cast<Byte>(pick(0, 2));
    // Cell levels stop at id 87; the round-trip test sets one at id 90 and finds it back at 0,
    // since the file does not keep it.
    for (int c = 0; c <= 87; ++c)
      for (int v = 0; v <= 5; ++v) k.ConditionCellLevel(c, v) = pick(0, 40);
    for (int c = 100; c <= 200; ++c) k.ConditionLevel[c] = pick(0, 40);
    for (int i = 1; i <= 4; ++i)
      for (int v = 0; v <= 240; ++v) k.SumTable(i, v) = static_cast<Byte>(pick(0, 2));
    for (auto* t : {&k.CentreTable}) t->Fill(1);
    k.GapTable(2, 7) = 2;
    k.BoxTable(5, 55) = 1;
    k.PairDistanceTable(10, 44) = 2;
    k.RemainderTable(7, 6) = 1;
    // Column 0 of a sequela row is its length and the later columns are its symbols, so row 3 has
    // length 4 and symbol 1 in second place.
    k.SequelaPatterns(3, 0) = 4;
    k.SequelaPatterns(3, 2) = 1;
    k.ParityPatterns(11, 5) = 0;
    k.DigitPresenceState(9, 6) = 2;
    k.DigitPresenceLevels(9, 6) = 40;
    k.DigitCountState[10] = 1;
    k.DigitCountLevels[3] = 12;
    for (int i = 0; i <= 9; ++i)
      for (int d = 0; d <= 9; ++d) {
        k.DigitPositionState(i, d) = static_cast<Byte>(pick(0, 2));
        k.DigitPositionLevels(i, d) = static_cast<Integer>(pick(0, 40));
      }
    k.TensUnitsSumState(2, 59) = 2;
    k.TensUnitsDiffSumState[10] = 1;
    k.TensUnitsDiffSumLevels[4] = 5;
    for (int p = 1; p <= 10; ++p)
      for (int n = 1; n <= 55; ++n) k.PicchettoTable(p, n) = pick(-500, 5000);
    // The count decides how many entries go into the file, at 66 lines an entry, so it has to
    // match the rows filled below.
    k.PicchettoSumCount = picchettoEntries;
    for (int e = 1; e <= picchettoEntries; ++e) {
      k.PicchettoSumMode[e] = static_cast<Byte>(pick(0, 10));
      for (int w = 1; w <= 5; ++w) {
        for (int b = 1; b <= 4; ++b) k.PicchettoSumRanges(e, w, b) = pick(0, 100000);
        k.PicchettoSumLevels(e, w) = static_cast<Byte>(pick(0, 40));
      }
      for (int n = 1; n <= 55; ++n) k.PicchettoSumNumbers(e, n) = static_cast<Byte>(pick(0, 1));
    }
    for (int v = 0; v <= 210; ++v) k.AmbataDelaySumState[v] = pick(0, 2);
    for (int i = 0; i <= 10; ++i) {
      for (int b = 1; b <= 8; ++b) k.PairDelayRanges(i, b) = pick(0, 5000);
      k.PairDelayLevels[i] = pick(0, 40);
    }
    for (int i = 0; i <= 5; ++i) {
      // Amounts are in ten-thousandths, so 123400 is 12.34. The file holds that amount as 1234, in
      // hundredths, so multiples of 100 come back unchanged.
      for (int b = 1; b <= 8; ++b) k.NumberStatRanges(i, b) = Currency{pick(0, 99999) * 100LL};
      k.NumberStatLevels[i] = pick(0, 40);
    }
    k.NumberStatRanges(1, 2) = Currency{123400};  // 12.34
    for (int n = 1; n <= 55; ++n) k.RecentDrawNumbers[n] = pick(0, 1) ? n : 0;
    k.RecentDrawsCompared = 6;
    for (int n = 0; n <= 55; ++n) s.archive.CurrentDelays[n] = pick(0, 300);

    RulesState& r = s.rules;
    for (int l = 1; l <= 3; ++l) {  // links and points quadri 1..3 in use, no gaps
      r.LinkInUse[l] = 1;
      r.PointQuadroInUse[l] = 1;
      r.LinkErrorRange(0, l) = static_cast<Integer>(l);
      r.LinkErrorRange(1, l) = static_cast<Integer>(l + 2);
      r.PointQuadroRange(0, l) = static_cast<Integer>(-l);
      r.PointQuadroRange(1, l) = static_cast<Integer>(10 * l);
      // Link l takes conditions 1, 1 + 7l, 1 + 14l and so on. A later link overwrites the index,
      // so a condition in several links ends with the highest: 1 is in all three and gets 3, 15 is
      // in links 1 and 2 and gets 2.
      for (int c = 1; c <= 200; c += 7 * l) {
        r.LinkMembers(l, c) = 1;
        r.LinkOfCondition[c] = static_cast<Byte>(l);
        r.PointQuadroMembers(l, c) = 1;
        r.PointConditionUsed[c] = 1;
      }
    }
    r.AllLinksErrorsMin = 1;
    r.AllLinksErrorsMax = 9;
    r.WrongLinksMax = 2;
    r.WrongPointQuadriMax = 3;
    for (int l = 1; l <= 40; ++l) {
      r.LevelMin[l] = pick(0, 3);
      r.LevelMax[l] = pick(0, 9);
      r.MixedLevelMin[l] = pick(0, 3);
      r.MixedLevelMax[l] = pick(0, 9);
      r.MixedLevelMatrix(l, pick(1, 40)) = 1;
    }

    FiltersState& f = s.filters;
    f.FilterColumnCount = filterColumns;
    // The tables must be sized before the loop below writes to them. Filter columns use rows 1 to
    // the count; row 0 and one row past the end are allocated as well.
    f.FilterColumnNumbers.Redim(0, filterColumns + 1, 0, 55);
    f.FilterColumnPoints.Redim(0, filterColumns + 1, 0, 5);
    f.FilterColumnConsecutives.Redim(0, filterColumns + 1, 0, 5);
    for (int row = 1; row <= filterColumns; ++row) {
      // Six draws can hit the same number more than once, so a row marks between one and six
      // numbers.
      for (int j = 0; j < 6; ++j) f.FilterColumnNumbers(row, pick(1, 55)) = 1;
      for (int v = 0; v <= 5; ++v) {
        f.FilterColumnPoints(row, v) = static_cast<Byte>(pick(0, 2));
        f.FilterColumnConsecutives(row, v) = static_cast<Byte>(pick(0, 2));
        f.FilterColumnLevels(0, row, v) = static_cast<Byte>(pick(0, 40));
        f.FilterColumnLevels(1, row, v) = static_cast<Byte>(pick(0, 40));
      }
    }
    f.EqualPointsMin[2] = 1;
    f.EqualPointsMax[2] = 4;
    f.QuadroActive[3] = 1;
    f.QuadriOrToGuess[0] = 2;
    f.QuadroLogic[3] = 1;
    f.QuadroAcceptedMax[3] = 2;
    f.QuadroHitsMin[3] = -1;
    // This count and the number of rows in QuadroColumns[3] have to agree, since the file takes
    // two lines for a counted column.
    f.QuadroColumnCount[3] = 2;
    f.QuadroColumns[3].Redim(1, 2, 1, 55);
    f.QuadroColumns[3](1, 3) = f.QuadroColumns[3](1, 17) = f.QuadroColumns[3](2, 40) = 1;
    f.QuadroPoints(3, 2, 5) = 1;
  }

  std::vector<std::string> SavedLines() { return Lines(Read(File("kvt/prova.sse"))); }
};

// 4784 lines is the file with no filter columns, picchetto sums or quadro columns. A filter column
// adds 10 lines, a picchetto sum 66 and a quadro column 2, so the last case gives 4784 + 20 + 132
// + 10 = 4946.
TEST_F(SystemFileTest, ANewSystemHas4784LinesAndEachTableAddsItsLines) {
  ResetSystemSettings(s_);
  ASSERT_TRUE(WriteSystemFile(s_));
  const auto lines = SavedLines();
  ASSERT_EQ(lines.size(), 4784u);
  EXPECT_EQ(lines[0], " 0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ");
  EXPECT_EQ(lines[105], " 100");  // record 7 follows the 100 lines of record 6
  EXPECT_EQ(lines.back(), " 0  0 ");

  // 55 picchetto sums and 1000 quadro columns are the largest counts that can be saved; one more
  // is refused in a later test.
  struct Case {
    int filterColumns, picchettoEntries, quadroColumns;
  } cases[] = {{1, 0, 0}, {3, 0, 0}, {0, 1, 0}, {0, 55, 0}, {0, 0, 1}, {0, 0, 1000}, {2, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.filterColumns << " " << c.picchettoEntries << " "
                                    << c.quadroColumns);
    ResetSystemSettings(s_);
    s_.filters.FilterColumnCount = c.filterColumns;
    s_.filters.FilterColumnNumbers.Redim(0, c.filterColumns + 1, 0, 55);
    s_.filters.FilterColumnPoints.Redim(0, c.filterColumns + 1, 0, 5);
    s_.filters.FilterColumnConsecutives.Redim(0, c.filterColumns + 1, 0, 5);
    s_.conditions.PicchettoSumCount = c.picchettoEntries;
    s_.filters.QuadroColumnCount[20] = c.quadroColumns;
    if (c.quadroColumns > 0) s_.filters.QuadroColumns[20].Redim(1, c.quadroColumns, 1, 55);
    ASSERT_TRUE(WriteSystemFile(s_));
    EXPECT_EQ(SavedLines().size(), 4784u + 10u * c.filterColumns + 66u * c.picchettoEntries +
                                       2u * c.quadroColumns);
  }
}

TEST_F(SystemFileTest, SaveLoadSaveGivesTheSameFiles) {
  // With room for 300, the 340 columns split into 300 in the store and 40 in the overflow file.
  // The second state gets the same capacity, or the split would fall elsewhere on loading.
  s_.columns.StoreCapacity = 300;
  FillRichSystem(s_, 25, 3);
  FillStore(300);
  std::string overflow;
  for (int i = 0; i < 40; ++i) overflow += " 1  2  3  4  " + std::to_string(5 + i) + " \r\n";
  Write(File("kvt/kvt.kvt"), overflow);
  s_.columns.TotalColumnCount = 340;
  s_.columns.PassedColumnCount = 900;
  s_.columns.FinalColumnCount = 340;
  // Set so that the check after the save can show the mark being cleared.
  s_.system.SystemModified = 1;
  ASSERT_TRUE(WriteSystemFile(s_));
  EXPECT_EQ(s_.system.SystemModified, 0);
  EXPECT_EQ(s_.columns.ColumnsToSave, 0);
  // Kept as text, because the second save goes to the same folder and name and replaces both
  // files.
  const std::string sse = Read(File("kvt/prova.sse"));
  const std::string cna = Read(File("kvt/prova.cna"));

  RecordingHooks hooks2;
  ProgramState t;
  t.home = home_;
  t.hooks = &hooks2;
  t.columns.StoreCapacity = 300;
  FillStartupSystemTables(t);
  t.system.CurrentSystemName = "prova";
  t.conditions.ConditionActive[98] = 1;  // not kept by the file: the load resets it
  t.conditions.ConditionCellLevel(90, 1) = 7;
  ASSERT_TRUE(ReadSystemFile(t));
  EXPECT_TRUE(hooks2.messages.empty());
  EXPECT_EQ(t.columns.StoredColumnCount, 300);
  EXPECT_EQ(t.columns.TotalColumnCount, 340);
  EXPECT_EQ(t.system.SystemTitle, "Sistema Condizionato");
  EXPECT_FLOAT_EQ(t.system.ReductionPercent, 12.5f);
  EXPECT_EQ(t.conditions.NumberStatRanges(1, 2), Currency{123400});
  EXPECT_EQ(t.archive.CurrentDelays, s_.archive.CurrentDelays);
  EXPECT_EQ(t.conditions.ConditionActive[98], 0);
  EXPECT_EQ(t.conditions.ConditionCellLevel(90, 1), 0);
  EXPECT_EQ(t.filters.QuadroColumns[3], s_.filters.QuadroColumns[3]);
  EXPECT_EQ(hooks2.reducedColour, kReducedCounterCyan);
  EXPECT_GE(hooks2.predictionRefreshes, 1);
  EXPECT_GE(hooks2.conditionRefreshes, 1);
  // The overflow lines come back as their text without the leading blank.
  std::string reloaded;
  for (int i = 0; i < 40; ++i) reloaded += "1  2  3  4  " + std::to_string(5 + i) + " \r\n";
  EXPECT_EQ(Read(File("kvt/kvt.kvt")), reloaded);

  t.columns.ColumnsToSave = -1;  // write the columns again
  ASSERT_TRUE(WriteSystemFile(t));
  EXPECT_EQ(Read(File("kvt/prova.sse")), sse);
  // The columns file begins with the overflow lines and goes on with the stored columns. The first
  // 40 lines lost their leading blank in the reload; what follows must match the first save byte
  // for byte.
  EXPECT_EQ(Read(File("kvt/prova.cna")), reloaded + cna.substr(overflow.size()));
}

// The state is first cut down to what the earlier layout can hold, then written in that layout and
// read back. Both states are finally built in the current layout, so a difference in a saved field
// shows up as different text.
TEST_F(SystemFileTest, ThePreviousVersionLayoutReadsBack) {
  FillRichSystem(s_, 4, 1);
  // The previous version knew links, points and values of ids up to 140 or
  // 150 and six digit levels a line, and had no distances between numbers.
  for (int c = 141; c <= 200; ++c) {
    for (int l = 1; l <= 15; ++l) s_.rules.LinkMembers(l, c) = s_.rules.PointQuadroMembers(l, c) = 0;
    s_.rules.LinkOfCondition[c] = s_.rules.PointConditionUsed[c] = 0;
  }
  for (int c = 151; c <= 200; ++c) s_.conditions.ConditionActive[c] = 0;
  for (int i = 0; i <= 9; ++i)
    for (int d = 6; d <= 10; ++d) s_.conditions.DigitPositionLevels(i, d) = 0;
  s_.conditions.PairDistanceTable.Fill(0);
  // No columns file is written for vecchio, so the counts have to be 0 on both sides.
  s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = 0;
  const std::string previous = BuildSystemFile(s_, SystemFileLayout::Previous);
  // Four filter columns add 40 lines, one picchetto sum 66 and two quadro columns 4. The layout
  // itself is 130 lines shorter than the current one, which makes 4764.
  EXPECT_EQ(Lines(previous).size(), 4784u - 60 - 60 - 10 + 10 * 4 + 66 + 2 * 2);
  Write(File("kvt/vecchio.sse"), previous);

  RecordingHooks hooks2;
  ProgramState t;
  t.home = home_;
  t.hooks = &hooks2;
  t.columns.StoreCapacity = 100;
  FillStartupSystemTables(t);
  t.system.CurrentSystemName = "vecchio";
  // The 9 shows what the reader leaves alone. Levels above id 150 must still be 9 after the load;
  // they are then set to the original values so that the final comparison can match.
  for (int c = 100; c <= 200; ++c) t.conditions.ConditionLevel[c] = 9;  // kept above id 150
  ASSERT_TRUE(ReadPreviousSystemFile(t));
  EXPECT_TRUE(hooks2.messages.empty());
  for (int c = 151; c <= 200; ++c) {
    EXPECT_EQ(t.conditions.ConditionLevel[c], 9);
    t.conditions.ConditionLevel[c] = s_.conditions.ConditionLevel[c];
  }
  t.system.CurrentSystemName = s_.system.CurrentSystemName;
  EXPECT_EQ(BuildSystemFile(t), BuildSystemFile(s_));
}

TEST_F(SystemFileTest, DamagedFilesAreRefusedAndTheSystemInMemoryStays) {
  FillRichSystem(s_, 2, 1);
  const std::string good = BuildSystemFile(s_);
  // Each call starts from a new copy of the good lines, so a case carries one altered line.
  // Indexes count from 0: 0 is the header, 1 the prediction and 5 the first line of record 6.
  auto replaceLine = [&](int index, const std::string& text) {
    auto lines = Lines(good);
    lines[index] = text;
    std::string out;
    for (auto& l : lines) out += l + "\r\n";
    return out;
  };
  const auto lines = Lines(good);
  // The cut after byte 20000 falls on a line end, so that file holds whole lines and simply stops
  // too early. In the header cases, " 3  2 " is the first two values and is replaced to claim
  // 20001 filter columns, while 7 * 3 + 3 = 24 characters skip eight values to put -5 in the
  // ninth. That works as long as those eight have one digit.
  struct Case {
    const char* name;
    std::string bytes;
    bool present = true;
  } cases[] = {
      {"missing", "", false},
      {"ends inside the links", good.substr(0, good.find("\r\n", 20000) + 2)},
      {"byte value 256", replaceLine(6 - 1, " 0  256  0  0  0  0 ")},
      {"not a number", replaceLine(1, " 1  x ")},
      {"prediction 3", replaceLine(1, " 3 " + lines[1].substr(3))},
      {"filter column count 20001",
       replaceLine(0, " 3  20001 " + lines[0].substr(std::string(" 3  2 ").size()))},
      {"negative total columns",
       replaceLine(0, lines[0].substr(0, 7 * 3 + 3) + "-5 " + lines[0].substr(7 * 3 + 3 + 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.messages.clear();
    // The file of the previous case has to go, or the missing case would find it.
    std::filesystem::remove(File("kvt/prova.sse"));
    if (c.present) Write(File("kvt/prova.sse"), c.bytes);
    s_.system.Prediction[5] = 1;
    s_.conditions.ConditionActive[3] = 1;
    s_.filters.EqualPointsMax[0] = 4;
    // This differs from the name being opened, so the check below can tell whether a failed open
    // took over the new name.
    s_.system.CurrentSystemName = "serata";
    s_.system.SystemModified = 1;
    ProgramState before;
    before.system = s_.system;
    before.conditions = s_.conditions;
    before.filters = s_.filters;
    before.rules = s_.rules;
    // The system part and the column counts have no direct comparison of their own below; what the
    // file keeps of them is compared through this text.
    const std::string fileBefore = BuildSystemFile(s_);
    EXPECT_FALSE(OpenSystemFile(s_, "prova", SystemFileLayout::Current));
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].style, 113);
    EXPECT_EQ(hooks_.messages[0].caption, "Avviso:");
    EXPECT_EQ(hooks_.messages[0].lines[0], "Il sistema ( prova.cna ) Non esiste o e stato manomesso!");
    EXPECT_EQ(hooks_.messages[0].lines[3], "sia stata aggiunta qualche altra condizione.");
    // Nothing was opened: the system in memory, its name and marks stay.
    EXPECT_EQ(s_.system.CurrentSystemName, "serata");
    EXPECT_EQ(s_.system.SystemModified, 1);
    EXPECT_EQ(s_.system.Prediction[5], 1);
    EXPECT_EQ(s_.conditions.ConditionActive[3], 1);
    EXPECT_EQ(s_.filters.EqualPointsMax[0], 4);
    EXPECT_TRUE(s_.conditions == before.conditions);
    EXPECT_TRUE(s_.filters == before.filters);
    EXPECT_TRUE(s_.rules == before.rules);
    EXPECT_EQ(BuildSystemFile(s_), fileBefore);
  }
}

TEST_F(SystemFileTest, OutOfRangeLevelsAndCountsAreDamage) {
  FillRichSystem(s_, 0, 0);
  struct Case {
    const char* name;
    std::function<void(ProgramState&)> spoil;
  } cases[] = {
      {"cell level 99", [](ProgramState& s) { s.conditions.ConditionCellLevel(5, 2) = 99; }},
      {"condition level 41", [](ProgramState& s) { s.conditions.ConditionLevel[150] = 41; }},
      {"link number 16", [](ProgramState& s) { s.rules.LinkOfCondition[3] = 16; }},
      {"sequela symbol 4", [](ProgramState& s) { s.conditions.SequelaPatterns(2, 3) = 4; }},
      {"sequela length 6", [](ProgramState& s) { s.conditions.SequelaPatterns(11, 0) = 6; }},
      {"parity symbol 3", [](ProgramState& s) { s.conditions.ParityPatterns(4, 5) = 3; }},
      {"picchetto mode 11",
       [](ProgramState& s) {
         // The mode of entry 1 reaches the file only with the count at 1; the rich system here was
         // filled with no entries.
         s.conditions.PicchettoSumCount = 1;
         s.conditions.PicchettoSumMode[1] = 11;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramState bad;
    bad.home = home_;
    FillStartupSystemTables(bad);
    FillRichSystem(bad, 0, 0);
    c.spoil(bad);
    // BuildSystemFile writes these values as they are, so the refusal has to come from the reading
    // side.
    Write(File("kvt/prova.sse"), BuildSystemFile(bad));
    hooks_.messages.clear();
    EXPECT_FALSE(ReadSystemFile(s_));
    EXPECT_EQ(hooks_.messages.size(), 1u);
  }
}

// The index is spoiled in three ways: no link for condition 1, a lower link than its highest, and
// a link for condition 2, which has none. Membership decides and the index is derived from it, so
// such a file loads with one message instead of being refused.
TEST_F(SystemFileTest, ALinkIndexThatDisagreesWithItsLinksIsRebuiltAndTold) {
  // Condition 1 belongs to links 1..3 (the index names the highest); 2 to none.
  const std::pair<int, Byte> spoils[] = {{1, 0}, {1, 1}, {2, 1}};
  for (const auto& [id, link] : spoils) {
    SCOPED_TRACE(id);
    ProgramState bad;
    bad.home = home_;
    FillStartupSystemTables(bad);
    FillRichSystem(bad, 0, 0);
    const Byte right = bad.rules.LinkOfCondition[id];
    bad.rules.LinkOfCondition[id] = link;
    const std::string file = BuildSystemFile(bad);
    Write(File("kvt/prova.sse"), file);
    hooks_.messages.clear();
    ASSERT_TRUE(ReadSystemFile(s_));
    EXPECT_EQ(s_.rules.LinkOfCondition[id], right);
    EXPECT_EQ(s_.rules.LinkOfCondition[1], 3);
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].caption, "Sistema corretto:");
    // The correction is made in memory; the file stays as it was until the next save.
    EXPECT_EQ(Read(File("kvt/prova.sse")), file);
  }
}

// The refusal leaves no file behind, and the second line of the single message gives the reason.
// At the limits themselves, 55 sums and 1000 quadro columns, the save succeeds.
TEST_F(SystemFileTest, CountsTheFileCannotHoldAreNotSaved) {
  struct Case {
    const char* name;
    std::function<void(ProgramState&)> spoil;
    const char* why;
  } cases[] = {
      {"picchetto sums", [](ProgramState& s) { s.conditions.PicchettoSumCount = 56; },
       "le somme picchetto sono piu di 55."},
      {"filter columns", [](ProgramState& s) { s.filters.FilterColumnCount = 20001; },
       "le colonne filtro sono piu di 20000."},
      {"quadro columns",
       [](ProgramState& s) {
         // The table below gets 1001 rows as well, so the count is all that is out of range.
         s.filters.QuadroColumnCount[4] = 1001;
         s.filters.QuadroColumns[4].Redim(1, 1001, 1, 55);
       },
       "un quadro contiene piu di 1000 colonne filtro."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSystemSettings(s_);
    c.spoil(s_);
    hooks_.messages.clear();
    EXPECT_FALSE(WriteSystemFile(s_));
    EXPECT_FALSE(std::filesystem::exists(File("kvt/prova.sse")));
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].lines[1], c.why);
  }
  // A file that claims 56 picchetto sums is damaged.
  ResetSystemSettings(s_);
  auto lines = Lines(BuildSystemFile(s_));
  // Counted back from the end of a new system's file, which gives index 1571. The two assertions
  // that follow guard the sum: the line must be a lone 0 and the next must hold 211 values of
  // three characters. A change to the layout has to be carried into this sum.
  int countLine = 4784 - 3025 - 10 - 54 - 99 - 22 - 1 - 1 - 1;  // record 46
  ASSERT_EQ(lines[countLine], " 0 ");
  ASSERT_EQ(lines[countLine + 1].size(), 211u * 3);  // record 48 follows
  lines[countLine] = " 56 ";
  std::string out;
  for (auto& l : lines) out += l + "\r\n";
  Write(File("kvt/prova.sse"), out);
  hooks_.messages.clear();
  EXPECT_FALSE(ReadSystemFile(s_));
  EXPECT_EQ(hooks_.messages.size(), 1u);
}

TEST_F(SystemFileTest, ShortFilesLoadWhatTheyHold) {
  // An empty file: a new system, no message.
  Write(File("kvt/prova.sse"), "");
  // Set before the load, so that its return to 0 shows that an empty file gives a new system and
  // does not leave the old values.
  s_.system.Prediction[1] = 2;
  EXPECT_TRUE(ReadSystemFile(s_));
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_EQ(s_.system.Prediction[1], 0);

  // A columnar system: header, prediction, extra values, title.
  std::string header = " 5  7  1  2  0  3  0  3  3  0  0 ";
  for (int i = 0; i < 9; ++i) header += " 0 ";
  std::string prediction;
  for (int n = 1; n <= 55; ++n) prediction += n <= 6 ? " 1 " : " 0 ";
  Write(File("kvt/prova.sse"),
        header + "\r\n" + prediction + "\r\n 0  0  0  0  0  0  0  0  0  0 \r\nSistema Colonnare\r\n");
  Write(File("kvt/prova.cna"), " 1  2  3  4  5\r\n 1  2  3  4  6\r\n 2  3  4  5  6\r\n");
  EXPECT_TRUE(ReadSystemFile(s_));
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_EQ(s_.system.SystemTitle, "Sistema Colonnare");
  EXPECT_EQ(s_.filters.FilterColumnCount, 0);
  EXPECT_EQ(s_.system.GuaranteeSetting, 5);
  EXPECT_EQ(s_.columns.StoredColumnCount, 3);
  EXPECT_EQ(s_.columns.ColumnsStore(3, 5), 6);
  EXPECT_EQ(s_.system.Prediction[6], 1);
  EXPECT_EQ(s_.columns.PassedColumnCount, 3);

  // The same header written one value a line, as some writers of columnar
  // systems do: only the order of the values counts.
  std::string oneALine;
  // Cutting at every third character gives whole values because all twenty have one digit.
  for (std::size_t at = 0; at < header.size(); at += 3) oneALine += header.substr(at, 3) + "\r\n";
  Write(File("kvt/prova.sse"),
        oneALine + prediction + "\r\n 0  0  0  0  0  0  0  0  0  0 \r\nSistema Colonnare\r\n");
  EXPECT_TRUE(ReadSystemFile(s_));
  EXPECT_TRUE(hooks_.messages.empty());
  EXPECT_EQ(s_.columns.StoredColumnCount, 3);
  EXPECT_EQ(s_.system.QuotaCount, 2);

  // A file that ends inside record 6: no cells and no counts.
  FillRichSystem(s_, 0, 0);
  const auto richPrediction = s_.system.Prediction;
  const std::string full = BuildSystemFile(s_);
  std::size_t cut = 0;
  // Five lines come before record 6 and 40 of its 100 lines follow, so the cut falls inside it.
  // The cells already read are dropped along with the missing ones.
  for (int i = 0; i < 5 + 40; ++i) cut = full.find("\r\n", cut) + 2;
  Write(File("kvt/prova.sse"), full.substr(0, cut));
  EXPECT_TRUE(ReadSystemFile(s_));
  EXPECT_TRUE(hooks_.messages.empty());
  for (int c = 1; c <= 100; ++c) EXPECT_EQ(s_.conditions.ConditionCellState(c, 1), 0);
  EXPECT_EQ(s_.filters.FilterColumnCount, 0);
  EXPECT_EQ(s_.columns.TotalColumnCount, 0);
  EXPECT_EQ(s_.system.ReductionFactor, 0);
  EXPECT_TRUE(s_.system.Prediction == richPrediction);  // the prediction was read
}

TEST_F(SystemFileTest, ReductionPercentText) {
  // A percent in range is written after a blank. Values out of range become the bare text 100, and
  // 0.5 is treated that way just like 0 and 250.
  EXPECT_EQ(ReductionPercentText(100), " 100");
  EXPECT_EQ(ReductionPercentText(50), " 50");
  EXPECT_EQ(ReductionPercentText(12.5f), " 12.5");
  EXPECT_EQ(ReductionPercentText(0), "100");
  EXPECT_EQ(ReductionPercentText(0.5f), "100");
  EXPECT_EQ(ReductionPercentText(250), "100");
  // Loading: " 0", an empty line and " 250" all read as 100.
  ResetSystemSettings(s_);
  const auto lines = Lines(BuildSystemFile(s_));
  for (const char* text : {" 0", "", " 250", " 33.5"}) {
    auto copy = lines;
    copy[105] = text;
    std::string out;
    for (auto& l : copy) out += l + "\r\n";
    Write(File("kvt/prova.sse"), out);
    ASSERT_TRUE(ReadSystemFile(s_)) << text;
    EXPECT_FLOAT_EQ(s_.system.ReductionPercent, std::string(text) == " 33.5" ? 33.5f : 100.0f);
  }
}

// A maximum of 0 comes back as no limit, and a comma in the title is stored as a blank, which
// turns "Mio, sistema" into a title with two blanks.
TEST_F(SystemFileTest, SavedValuesThatLoadDifferently) {
  ResetSystemSettings(s_);
  s_.filters.EqualPointsMax[3] = 0;
  s_.filters.EqualConsecutivesMax[0] = 0;
  s_.conditions.NumberStatRanges(0, 1) = Currency{123400};
  s_.conditions.SumTable(1, 250) = 1;  // sums above 240 are not kept
  s_.system.SystemTitle = "Mio, sistema";
  ASSERT_TRUE(WriteSystemFile(s_));
  const std::string bytes = Read(File("kvt/prova.sse"));
  EXPECT_NE(bytes.find("\r\nMio  sistema\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n 1234 \r\n"), std::string::npos);
  ASSERT_TRUE(ReadSystemFile(s_));
  EXPECT_EQ(s_.filters.EqualPointsMax[3], kNoLimit);
  EXPECT_EQ(s_.filters.EqualConsecutivesMax[0], kNoLimit);
  EXPECT_EQ(s_.conditions.NumberStatRanges(0, 1), Currency{123400});
  EXPECT_EQ(s_.conditions.SumTable(1, 250), 0);
}

TEST_F(SystemFileTest, HeaderWithoutColumns) {
  FillStore(10);
  s_.columns.FinalColumnCount = 8;
  s_.columns.PassedColumnCount = 12;
  s_.system.SaveColumnsWithSystem = 0;
  ASSERT_TRUE(WriteSystemFile(s_));
  // Saved without its columns, the system keeps just the passed count, 12, as the sixth value; the
  // final count 8 and the two tens are written as 0. ColumnsToSave is -1 afterwards, so the
  // columns still wait to be saved.
  EXPECT_EQ(SavedLines()[0], " 0  0  1  0  0  12  0  0  0  0  0  0  0  0  0  0  0  0  0  0 ");
  EXPECT_FALSE(std::filesystem::exists(File("kvt/prova.cna")));
  EXPECT_EQ(s_.columns.ColumnsToSave, -1);

  // Counts kept but the columns file left alone when nothing is to be saved.
  s_.system.SaveColumnsWithSystem = 1;
  s_.columns.ColumnsToSave = 0;
  Write(File("kvt/prova.cna"), "untouched");
  ASSERT_TRUE(WriteSystemFile(s_));
  EXPECT_EQ(SavedLines()[0], " 0  0  1  0  8  12  0  10  10  0  0  0  0  0  0  0  0  0  0  0 ");
  EXPECT_EQ(Read(File("kvt/prova.cna")), "untouched");
}

TEST_F(SystemFileTest, ASystemSavedWithoutItsColumnsLoadsWithNoCounts) {
  FillStore(10);
  s_.columns.PassedColumnCount = 12;
  s_.columns.FinalColumnCount = 8;
  s_.system.SaveColumnsWithSystem = 0;
  ASSERT_TRUE(WriteSystemFile(s_));
  ASSERT_FALSE(std::filesystem::exists(File("kvt/prova.cna")));
  // A leftover overflow file. The load has to empty it, or its line would pass for a column of the
  // system just opened.
  Write(File("kvt/kvt.kvt"), " 1  2  3  4  5 \r\n");

  ASSERT_TRUE(ReadSystemFile(s_));
  // The header held PassedColumnCount 12 and no other count; with no columns
  // file every counter ends at 0, and no message is shown.
  EXPECT_EQ(s_.columns.PassedColumnCount, 0);
  EXPECT_EQ(s_.columns.FinalColumnCount, 0);
  EXPECT_EQ(s_.columns.TotalColumnCount, 0);
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_EQ(s_.columns.ColumnsStore(1, 1), 0);
  EXPECT_EQ(Read(File("kvt/kvt.kvt")), "");
  EXPECT_TRUE(hooks_.messages.empty());
}

TEST_F(SystemFileTest, TheNameArchivioIsRefused) {
  s_.system.CurrentSystemName = "archivio";
  s_.system.SystemModified = 1;
  EXPECT_FALSE(WriteSystemFile(s_));
  EXPECT_FALSE(std::filesystem::exists(File("kvt/archivio.sse")));
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].lines[0], "Non e possibile salvare un sistema col nome ''archivio''");
  // The mark stays after a refusal, so the work still counts as unsaved.
  EXPECT_EQ(s_.system.SystemModified, 1);
  // The folder is matched without regard to case: any spelling is the archive copy.
  s_.system.CurrentSystemName = "Archivio";
  EXPECT_FALSE(WriteSystemFile(s_));
  EXPECT_EQ(hooks_.messages.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(File("kvt/Archivio.sse")));
  // This name would put the file in home_, outside the kvt folder, and is refused like the
  // reserved one.
  s_.system.CurrentSystemName = "../fuori";
  EXPECT_FALSE(WriteSystemFile(s_));
  EXPECT_FALSE(std::filesystem::exists(home_ / "fuori.sse"));
}

// The columns are written before the system file, so 1000 bytes run out in the first and the old
// columns size plus 1000 in the second. In that second case the new columns are complete, yet the
// old columns file must remain: neither file may be replaced until both are written.
TEST_F(SystemFileTest, AFullDiskKeepsTheOldFilesAndTheColumns) {
  FillStore(3000);
  ASSERT_TRUE(WriteSystemFile(s_));
  const std::string oldSse = Read(File("kvt/prova.sse"));
  const std::string oldCna = Read(File("kvt/prova.cna"));
  s_.system.Prediction[9] = 2;
  s_.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  s_.columns.ColumnsToSave = -1;
  s_.system.SystemModified = 1;
  // Full disk inside the columns file, then inside the system file.
  for (long long allowed : {1000LL, static_cast<long long>(oldCna.size()) + 1000}) {
    SCOPED_TRACE(allowed);
    hooks_.messages.clear();
    {
      // The limit ends with this block, so the reads below and the final save run on a normal
      // disk.
      ScopedHook diskFull(SimulateDiskFullAfter, allowed);
      EXPECT_FALSE(WriteSystemFile(s_));
    }
    EXPECT_EQ(Read(File("kvt/prova.sse")), oldSse);
    EXPECT_EQ(Read(File("kvt/prova.cna")), oldCna);
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].caption, "Disco pieno:");
    EXPECT_EQ(s_.columns.StoredColumnCount, 3000);
    EXPECT_EQ(s_.columns.ColumnsStore(1, 5), 5);
    EXPECT_EQ(s_.system.SystemModified, 1);
    EXPECT_EQ(s_.columns.ColumnsToSave, -1);
    // A lock taken for the save must be released on the failure path too.
    EXPECT_EQ(hooks_.locks, hooks_.unlocks);
  }
  EXPECT_TRUE(WriteSystemFile(s_));
  EXPECT_NE(Read(File("kvt/prova.sse")), oldSse);
}

// The second argument is an output: 1 tells the caller to keep the present system. Answer 1 saves,
// 2 goes on without saving, and 3 cancels.
TEST_F(SystemFileTest, AskSaveModifiedSystem) {
  Long cancelled = 0;
  AskSaveModifiedSystem(s_, cancelled);  // not modified: nothing asked
  EXPECT_TRUE(hooks_.messages.empty());
  s_.system.SystemModified = 1;
  struct Case {
    int answer;
    Long cancelled;
    bool saved;
    // A box closed without an answer (its style back) keeps the system, as
    // "Annulla" does: nothing unsaved goes unasked.
  } cases[] = {{1, 0, true}, {2, 0, false}, {3, 1, false}, {120, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Removed so that a file found afterwards comes from this case's save.
    std::filesystem::remove(File("kvt/prova.sse"));
    hooks_.messages.clear();
    hooks_.answers = {c.answer};
    s_.system.SystemModified = 1;
    cancelled = 0;
    AskSaveModifiedSystem(s_, cancelled);
    ASSERT_GE(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].style, 120);
    EXPECT_EQ(hooks_.messages[0].caption, "Nome sistema = prova.cna");
    EXPECT_EQ(hooks_.messages[0].lines[2], "Salvare il sistema?  prova.cna");
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(std::filesystem::exists(File("kvt/prova.sse")), c.saved);
  }
  // "Sì" but the save fails: counts as "Annulla".
  s_.system.SystemModified = 1;
  hooks_.answers = {1};
  cancelled = 0;
  {
    // Not one byte can be written, so the save fails after the user has agreed to it. The mark
    // stays at 1 and the caller is told to stop, which keeps the unsaved system in memory.
    ScopedHook diskFull(SimulateDiskFullAfter, 0LL);
    AskSaveModifiedSystem(s_, cancelled);
  }
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(s_.system.SystemModified, 1);
}

TEST_F(SystemFileTest, LoadModes) {
  // The saved system has QuotaCount 4 and both ReductionFactor and GuaranteeSetting 3, so finding
  // 1, 0 and 0 after the first load shows a new system's values.
  FillRichSystem(s_, 1, 0);
  FillStore(20);
  ASSERT_TRUE(WriteSystemFile(s_));

  // Columns only: header, prediction and title; conditions of a new system.
  s_.system.RecomputeRequest = 1;
  ASSERT_TRUE(ReadSystemFile(s_));
  EXPECT_EQ(s_.columns.StoredColumnCount, 20);
  EXPECT_EQ(s_.system.QuotaCount, 1);
  EXPECT_EQ(s_.system.ReductionFactor, 0);
  EXPECT_EQ(s_.system.GuaranteeSetting, 0);
  EXPECT_EQ(s_.filters.FilterColumnCount, 0);
  EXPECT_EQ(s_.conditions.ConditionCellState(1, 0), 0);
  EXPECT_EQ(s_.system.SystemTitle, "Sistema Condizionato");

  // Conditions only: the columns in memory stay.
  s_.columns.ColumnsStore.SetColumn(1, 9, 10, 11, 12, 13);
  s_.system.RecomputeRequest = 10;
  ASSERT_TRUE(ReadSystemFile(s_));
  EXPECT_EQ(s_.columns.ColumnsStore(1, 1), 9);
  EXPECT_EQ(s_.filters.FilterColumnCount, 1);
  ProgramState rich;
  FillStartupSystemTables(rich);
  // Same arguments as for the saved system, hence the same draws and equal tables.
  FillRichSystem(rich, 1, 0);
  EXPECT_EQ(s_.conditions.ConditionCellState, rich.conditions.ConditionCellState);
}

// Links 2 and 5 move to 1 and 2, and point quadro 3 moves to 1, taking members, ranges and index
// entries along. Slot 2 is both a source and a target, so link 2 has to leave before link 5
// arrives; slot 5 must end up empty, with no members left behind.
TEST_F(SystemFileTest, GapsInLinksAndPointQuadriAreClosed) {
  RulesState r;
  r.LinkInUse[2] = r.LinkInUse[5] = 1;
  r.LinkMembers(2, 10) = 1;
  r.LinkMembers(5, 20) = 1;
  r.LinkErrorRange(1, 5) = 3;
  r.LinkOfCondition[10] = 2;
  r.LinkOfCondition[20] = 5;
  r.PointQuadroInUse[3] = 1;
  r.PointQuadroMembers(3, 7) = 1;
  r.PointQuadroRange(0, 3) = 4;
  CompactLinksAndPointQuadri(r);
  EXPECT_EQ(r.LinkInUse[1], 1);
  EXPECT_EQ(r.LinkInUse[2], 1);
  EXPECT_EQ(r.LinkInUse[5], 0);
  EXPECT_EQ(r.LinkMembers(1, 10), 1);
  EXPECT_EQ(r.LinkMembers(2, 20), 1);
  EXPECT_EQ(r.LinkMembers(5, 20), 0);
  EXPECT_EQ(r.LinkErrorRange(1, 2), 3);
  EXPECT_EQ(r.LinkOfCondition[10], 1);
  EXPECT_EQ(r.LinkOfCondition[20], 2);
  EXPECT_EQ(r.PointQuadroInUse[1], 1);
  EXPECT_EQ(r.PointQuadroMembers(1, 7), 1);
  EXPECT_EQ(r.PointQuadroRange(0, 1), 4);
  EXPECT_EQ(r.PointQuadroInUse[3], 0);
}

}  // namespace
}  // namespace kvt::testing
