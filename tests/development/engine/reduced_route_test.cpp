// The conditioned route of a reduced table: the table's columns judged by
// the conditions in play, the passing ones kept in table order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "development/engine/development_run.h"
#include "reduced/development_tables.h"
#include "../../support/temp_home.h"
#include "../../support/engine_home.h"

namespace kvt {
namespace {

// Develops systems from reduced tables through a real DevelopmentEngine and checks which table
// columns survive the conditions, in what order, and what key, title and messages the run leaves.
// Each test fills the ProgramState `s`, gives the engine a table source and calls RedevelopSystem,
// then reads the state, the recorded hooks or engine.Outcome(). RouteWatch stands in for the
// reductions and copies the columns before the base class gets to work on them. Several tests
// reuse state, hooks and engine for more than one run, so leftovers have to be cleared before the
// next run is judged.
class RouteHooks : public ShellHooks {
 public:
  // A panel keeps only its latest text, while messages pile up in order until a test clears them.
  std::map<int, std::string> panels;
  std::vector<MessageRequest> messages;
  void SetStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
  int ShowMessage(const MessageRequest& m) override {
    messages.push_back(m);
    return 1;
  }
};

// A fixed table; it may ask for a stop while it is being read.
class GivenTable : public ReducedTableSource {
 public:
  std::vector<ColumnNumbers> table;
  // Null means no stop. Otherwise it must point at a flag that outlives the run, here the
  // StopRequest of the fixture's state.
  std::atomic<bool>* stopWhileAsked = nullptr;
  ReducedTableAnswer LoadReducedTableForDevelopment(const SystemState&) override {
    // The flag goes up before the full table is returned as Found, so the run receives usable
    // columns and a stop request together.
    if (stopWhileAsked) stopWhileAsked->store(true);
    ReducedTableAnswer a;
    a.status = ReducedTableStatus::Found;
    a.columns = table;
    return a;
  }
};

// Records the columns the route handed on to the development that follows.
class RouteWatch : public RunReductions {
 public:
  // BeginRun appends and does not clear, so one watch serves one run.
  std::vector<ColumnNumbers> given;
  bool began = false;
  void BeginRun(const RunReductionSetup& setup) override {
    began = true;
    const ColumnsState& c = *setup.columns;
    // Store rows count from 1 to StoredColumnCount inclusive; an empty store leaves `given` empty
    // although `began` is true.
    for (Long r = 1; r <= c.StoredColumnCount; ++r)
      given.push_back({c.ColumnsStore(r, 1), c.ColumnsStore(r, 2), c.ColumnsStore(r, 3), c.ColumnsStore(r, 4),
                       c.ColumnsStore(r, 5)});
    RunReductions::BeginRun(setup);
  }
};

class ReducedRouteTest : public ::testing::Test {
 protected:
  // Prepares whatever `s` points at, so a test that replaces the state has to call it again before
  // developing.
  void SetUp() override {
    home = folder_.path();
    testing::PrepareEngineState(*s, home, &hooks, 200000);
  }

  std::vector<ColumnNumbers> Stored() const {
    std::vector<ColumnNumbers> out;
    const auto& m = s->columns.ColumnsStore;
    for (Long r = 1; r <= s->columns.StoredColumnCount; ++r) out.push_back({m(r, 1), m(r, 2), m(r, 3), m(r, 4), m(r, 5)});
    return out;
  }

  kvt::testing::TempHome folder_;
  std::filesystem::path home;
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  RouteHooks hooks;
};

// Random condition tables: cells of many families (some recovery cells with
// levels, a link, a points quadro), an AND quadro and filter columns.
void RandomConditions(ProgramState& s, std::mt19937& rng) {
  // Both ends are inclusive. The draws come from the caller's generator, so one more or one fewer
  // here shifts the draws that follow, those for the table's columns included.
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  ConditionsState& k = s.conditions;
  RulesState& r = s.rules;
  std::vector<int> ids;
  for (int id = 1; id <= 64; ++id) ids.push_back(id);
  for (int id : {79, 88, 93, 97, 100, 103, 107, 110, 111, 112, 113, 115, 116, 117, 118, 119, 121, 123, 125, 126, 128,
                 129, 130, 131, 135, 140, 145, 148, 154})
    ids.push_back(id);
  std::shuffle(ids.begin(), ids.end(), rng);
  // Ten distinct ids remain, so the link (the first two) and the points quadro (the next two)
  // cannot share a condition.
  ids.resize(10);
  for (int level = 1; level <= 3; ++level) {
    r.LevelMin[level] = 0;
    r.LevelMax[level] = pick(1, 3);
  }
  // Cells below get levels 1 to 3 only; the higher levels just receive a roomy maximum.
  for (int level = 4; level <= 40; ++level) r.LevelMax[level] = 100;
  for (const int id : ids) {
    k.ConditionActive[id] = 1;
    // Ids 65 to 99, 110 and 131 to 140 get no recovery cells here: 79 fails both halves, 118
    // passes by the second.
    const bool leveled = (id <= 64) || (id >= 100 && id != 110 && (id < 131 || id > 140));
    int level = pick(1, 3);
    // Ids from 100 hold one level for the whole condition, while ids up to 64 hold one for each
    // cell, written in the loop below.
    if (id >= 100 && leveled) k.ConditionLevel[id] = level;
    for (int v = 0; v <= LastCellValue(id); ++v) {
      const int roll = pick(0, 99);
      // Rolls 0 to 7 exclude and 8 to 15 make a recovery cell. A roll of 12 on an id without
      // levels falls through to accepted.
      int state = roll < 8 ? kCellExcluded : roll < 16 && leveled ? kCellRecovery : kCellAccepted;
      // Cell tables differ in element type, so the state is cast to the type of the cell being
      // visited.
      VisitCellState(k, id, v, [state](auto& e) { e = static_cast<std::remove_reference_t<decltype(e)>>(state); });
      if (state == kCellRecovery && id <= 64) k.ConditionCellLevel(id, v) = level;
    }
  }
  // A link of two conditions that allows one error; a points quadro.
  r.LinkInUse[1] = 1;
  for (int i = 0; i < 2; ++i) {
    // Membership is written from both sides, link to condition and condition to link, and the two
    // must agree.
    r.LinkMembers(1, ids[static_cast<std::size_t>(i)]) = 1;
    r.LinkOfCondition[ids[static_cast<std::size_t>(i)]] = 1;
  }
  r.LinkErrorRange(0, 1) = 0;
  r.LinkErrorRange(1, 1) = 1;
  r.AllLinksErrorsMax = 1;
  r.WrongLinksMax = 1;
  r.PointQuadroInUse[1] = 1;
  for (int i = 2; i < 4; ++i) {
    r.PointQuadroMembers(1, ids[static_cast<std::size_t>(i)]) = 1;
    r.PointConditionUsed[ids[static_cast<std::size_t>(i)]] = 1;
  }
  r.PointQuadroRange(0, 1) = 0;
  // First index 0 is the low end and 1 the high end, so the range runs from 0 to a number drawn
  // between 8 and 200.
  r.PointQuadroRange(1, 1) = static_cast<Integer>(pick(8, 200));
  r.WrongPointQuadriMax = pick(0, 1);

  // Filter columns: how many of each filter column's numbers a column holds.
  FiltersState& f = s.filters;
  k.ConditionActive[0] = 1;
  f.FilterColumnCount = 3;
  // Redim takes inclusive bounds and has to come before the cells are written.
  f.FilterColumnNumbers.Redim(0, 3, 0, 55);
  f.FilterColumnPoints.Redim(0, 3, 0, 5);
  for (int fc = 1; fc <= 3; ++fc) {
    // Draws may repeat, so a filter column holds at most twelve numbers.
    for (int i = 0; i < 12; ++i) f.FilterColumnNumbers(fc, pick(1, 55)) = 1;
    for (int h = 0; h <= 5; ++h) f.FilterColumnPoints(fc, h) = pick(0, 9) < 8 ? 1 : 0;
  }
  f.EqualPointsMin[1] = 0;
  f.EqualPointsMax[1] = kNoLimit;
  // An AND quadro of four filter columns.
  f.QuadroActive[1] = 1;
  f.QuadroLogic[1] = 1;
  f.QuadroColumnCount[1] = 4;
  f.QuadroColumns[1].Redim(1, 4, 1, 55);
  for (int fc = 1; fc <= 4; ++fc) {
    for (int i = 0; i < 15; ++i) f.QuadroColumns[1](fc, pick(1, 55)) = 1;
    for (int h = 0; h <= 5; ++h) f.QuadroPoints(1, fc, h) = pick(0, 9) < 7 ? 1 : 0;
  }
  f.QuadroAcceptedMin[1] = 1;
  f.QuadroAcceptedMax[1] = 4;
  f.QuadroHitsMin[1] = 0;
  // Five numbers against four filter columns give at most 4 x 5 = 20 hits, so this limit rejects
  // nothing.
  f.QuadroHitsMax[1] = 20;
}

TEST_F(ReducedRouteTest, KeepsExactlyTheTableColumnsTheConditionsPassInTableOrder) {
  // Three random scenarios in which some but not all columns pass.
  int scenarios = 0;
  // Seeds are tried until three scenarios are usable; the count checked after the loop keeps the
  // test from passing by skipping them all.
  for (unsigned seed = 1; seed <= 40 && scenarios < 3; ++seed) {
    SCOPED_TRACE(seed);
    s = std::make_unique<ProgramState>();
    SetUp();
    std::mt19937 rng(seed);
    std::vector<int> numbers(55);
    for (int n = 1; n <= 55; ++n) numbers[static_cast<std::size_t>(n - 1)] = n;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    numbers.resize(30);
    for (int n : numbers) s->system.Prediction[n] = 1;
    RandomConditions(*s, rng);

    // What the conditioned development keeps of the whole prediction.
    DevelopmentEngine integral(home, &hooks);
    // This engine has no table source and the reduction settings are not yet made, so its result
    // is the reference for single columns.
    RedevelopSystem(*s, integral);
    const std::vector<ColumnNumbers> passed = Stored();
    // 30 numbers taken 5 at a time make 142506 columns. A scenario where all of them pass, or
    // fewer than 100, would say little about the filtering.
    if (passed.size() < 100 || passed.size() == 142506u) continue;
    ++scenarios;
    const std::set<ColumnNumbers> passing(passed.begin(), passed.end());

    GivenTable tables;
    std::vector<ColumnNumbers> expected;
    for (int i = 0; i < 10000; ++i) {
      std::vector<int> pick = numbers;
      std::shuffle(pick.begin(), pick.end(), rng);
      ColumnNumbers c{};
      for (std::size_t j = 0; j < 5; ++j) c[j] = static_cast<std::uint8_t>(pick[j]);
      // The set compares number by number, so a drawn 30 4 17 9 22 must become 4 9 17 22 30 before
      // it can be found.
      std::sort(c.begin(), c.end());
      tables.table.push_back(c);
      // The same column may be drawn twice; it is then expected twice, since the route filters the
      // table and does not merge its rows.
      if (passing.count(c)) expected.push_back(c);
    }
    // At least one table column must be rejected, or a route that filtered nothing would pass too.
    ASSERT_LT(expected.size(), tables.table.size());
    s->system.ReductionFactor = 3;
    s->system.GuaranteeSetting = 3;
    DevelopmentEngine engine(home, &hooks);
    RouteWatch watch;
    engine.SetReducedTables(&tables);
    engine.SetReductions(&watch);
    RedevelopSystem(*s, engine);
    // Without this, an empty expectation would match a run that never reached the reductions.
    ASSERT_TRUE(watch.began);
    EXPECT_EQ(watch.given, expected);
  }
  EXPECT_EQ(scenarios, 3);
}

TEST_F(ReducedRouteTest, ATableThatPassesWholeIsTheSystem) {
  for (int n = 1; n <= 12; ++n) s->system.Prediction[n] = 1;
  s->system.ReductionFactor = 3;
  s->conditions.ConditionActive[111] = 1;
  // The largest sum of five numbers is 51+52+53+54+55 = 265, so these cells accept every column.
  for (int v = 0; v <= 265; ++v) s->conditions.SumTable(1, v) = 1;
  GivenTable tables;
  // The rows are deliberately out of numeric order, so a route that sorted them would fail the
  // comparison.
  tables.table = {{1, 2, 3, 4, 5}, {8, 9, 10, 11, 12}, {2, 4, 6, 8, 10}};
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  RedevelopSystem(*s, engine);
  EXPECT_EQ(Stored(), tables.table);
  EXPECT_EQ(s->columns.StoredColumnCount, 3);
  EXPECT_EQ(s->columns.PassedColumnCount, 3);
  EXPECT_EQ(s->columns.FinalColumnCount, 3);
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  3");
  // Read from the engine, because ApplyDevelopmentOutcome is not called in this test.
  EXPECT_EQ(engine.Outcome().UnsavedColumns, -1);
  EXPECT_EQ(engine.Outcome().ChangesSystem, 1);
  EXPECT_EQ(s->system.DevelopmentDone, -1);
}

TEST_F(ReducedRouteTest, ADelaySumBeyondItsTablePasses) {
  for (int n = 1; n <= 12; ++n) s->system.Prediction[n] = 1;
  for (int n = 1; n <= 5; ++n) s->archive.RecomputedDelays[n] = 100;
  s->system.ReductionFactor = 3;
  s->conditions.ConditionActive[114] = 1;  // every delay sum 0..265 excluded but 1
  // No column of the table has the sum 1, so whatever is kept was not kept through an accepted
  // cell.
  s->conditions.SumTable(4, 1) = 1;
  GivenTable tables;
  tables.table = {{1, 2, 3, 4, 5}, {8, 9, 10, 11, 12}, {1, 2, 3, 4, 12}};
  RouteWatch watch;
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  engine.SetReductions(&watch);
  RedevelopSystem(*s, engine);
  // The sums 500 and 400 lie beyond the table and pass; 0 is excluded.
  EXPECT_EQ(watch.given, (std::vector<ColumnNumbers>{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 12}}));
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(ReducedRouteTest, AFailureOrAStopLeavesNoColumns) {
  for (int n = 1; n <= 12; ++n) s->system.Prediction[n] = 1;
  s->system.ReductionFactor = 3;
  s->conditions.ConditionActive[111] = 1;
  for (int v = 0; v <= 265; ++v) s->conditions.SumTable(1, v) = 1;
  GivenTable tables;
  tables.table = {{1, 2, 3, 4, 5}, {8, 9, 10, 11, 12}, {2, 4, 6, 8, 10}};
  // A store with room for two columns: the third kept one fails the run.
  s->columns.StoreCapacity = 2;
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  RedevelopSystem(*s, engine);
  // An assertion, because the next lines index the first message.
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0].caption, "Errore:");
  EXPECT_EQ(hooks.messages[0].lines[0], "Errore  imprevisto  N° =  9");
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_EQ(s->columns.FinalColumnCount, 0);
  EXPECT_EQ(s->run.CloseRequest, kCloseDuringRun);
  EXPECT_TRUE(s->run.StopRequest.load());
  EXPECT_EQ(hooks.panels[4], "Colonne finali = 0");

  // A stop asked while the table is read.
  s->columns.StoreCapacity = 100;
  s->run.CloseRequest = 0;
  hooks.messages.clear();
  // Both runs end with the same panel text, so an old entry left here would satisfy the check
  // below by itself.
  hooks.panels.clear();
  tables.stopWhileAsked = &s->run.StopRequest;
  RedevelopSystem(*s, engine);
  EXPECT_TRUE(hooks.messages.empty());
  EXPECT_EQ(s->columns.StoredColumnCount, 0);
  EXPECT_TRUE(engine.Outcome().stopped);
  EXPECT_EQ(hooks.panels[4], "Colonne finali = 0");
}

TEST_F(ReducedRouteTest, TheCatalogueTableOfTheProgramGoesThroughTheRoute) {
  for (int n = 1; n <= 10; ++n) s->system.Prediction[n] = 1;
  s->system.GuaranteeSetting = 3;
  s->system.ReductionFactor = 3;
  CatalogueTableSource tables(home);
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  // The two columns share no number and together use all ten.
  const std::vector<ColumnNumbers> expected{{1, 5, 6, 7, 9}, {2, 3, 4, 8, 10}};
  // Nothing in play: the table is the system.
  RedevelopSystem(*s, engine);
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  2");
  // "Segni Pari" in play accepting every value: the same table, filtered.
  s->conditions.ConditionActive[1] = 1;
  for (int v = 0; v <= 5; ++v) s->conditions.ConditionCellState(1, v) = 1;
  hooks.panels.clear();
  RedevelopSystem(*s, engine);
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(s->columns.PassedColumnCount, 2);
  EXPECT_EQ(hooks.panels[4], "Colonne finali =  2");
  // Messages were not cleared between the runs, so this covers both.
  EXPECT_TRUE(hooks.messages.empty());
}

TEST_F(ReducedRouteTest, ADevelopmentFromATableLeavesItsKeyAndFixedCount) {
  CatalogueTableSource tables(home);
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  // `free` numbers are marked 1 in the prediction and `fixed` ones 2. The key's N part follows the
  // free count alone: 9 free and 1 fixed give N09F1.
  struct Case {
    int free, fixed;
    Long guarantee, factor, orthogonal;
    bool conditionInPlay;
    const char* key;
    std::int16_t fixedCount;
  };
  const Case cases[] = {
      {10, 0, 3, 3, 0, false, "R5N10F0G35", 0},  // the table as the system (asked with "V01")
      {10, 0, 3, 3, 0, true, "R5N10F0G35", 0},   // the table filtered
      {9, 1, 3, 3, 0, true, "R5N09F1G35", 1},
      {7, 1, 1, 3, 0, true, "R0N00F0G00V00", 1},    // the guarantee not above the fixed count
      {10, 0, 3, 1, 2, true, "O5N10F0G33V01", 0},   // an orthogonal choice
  };
  for (const Case& c : cases) {
    s->system.Prediction.Fill(0);
    for (int n = 1; n <= c.free; ++n) s->system.Prediction[n] = 1;
    // Fixed numbers start at 40, clear of the free ones, so neither mark overwrites the other.
    for (int n = 0; n < c.fixed; ++n) s->system.Prediction[40 + n] = 2;
    s->system.PredictionFixedCount = c.fixed;
    s->system.GuaranteeSetting = c.guarantee;
    s->system.ReductionFactor = c.factor;
    s->system.OrthogonalChoice = c.orthogonal;
    s->conditions.ConditionActive[1] = c.conditionInPlay ? 1 : 0;
    for (int v = 0; v <= 5; ++v) s->conditions.ConditionCellState(1, v) = 1;
    s->reduced.ReducedKey.clear();
    // The first two cases expect the same key and count, so the old values are wiped; -1 is no
    // case's expected count.
    s->reduced.FixedCount = -1;
    RedevelopSystem(*s, engine);
    ApplyDevelopmentOutcome(*s, engine.Outcome());  // as the program does once the run has returned
    EXPECT_EQ(s->reduced.ReducedKey, c.key) << c.free << " " << c.fixed << " " << c.orthogonal;
    EXPECT_EQ(s->reduced.FixedCount, c.fixedCount) << c.free << " " << c.fixed << " " << c.orthogonal;
  }
}

// Whichever way a development makes the system, the system is titled for
// what was made, never with the title an earlier system left.
TEST_F(ReducedRouteTest, EveryRouteOfADevelopmentTitlesTheSystemItMade) {
  CatalogueTableSource tables(home);
  DevelopmentEngine engine(home, &hooks);
  engine.SetReducedTables(&tables);
  enum class Condition { None, AcceptsAll, TwoOrThreeEven };
  struct Case {
    const char* route;
    int numbers;
    Long guarantee, factor, orthogonal;
    Condition condition;
    Long columns;  // -1: not checked
    const char* title;
  };
  const Case cases[] = {
      {"integral", 6, 0, 1, 0, Condition::None, 6, "Sistema Integrale"},
      {"the guarantee's table as the system", 6, 4, 2, 0, Condition::None, 1, "Sistema Cond. + Rid."},
      {"the guarantee's table, every column passing", 6, 4, 2, 0, Condition::AcceptsAll, 1, "Sistema Cond. + Rid."},
      {"the guarantee's table completed by the conditions", 10, 3, 3, 0, Condition::TwoOrThreeEven, -1,
       "Sistema Cond. + Rid."},
      {"conditioned", 8, 0, 1, 0, Condition::TwoOrThreeEven, -1, "Sistema Condizionato"},
      {"orthogonal table through the conditions", 10, 2, 2, 3, Condition::AcceptsAll, -1,
       "Ortogonale Gar.2  con 2 Numeri"},
      {"column difference", 10, 24, 1, 0, Condition::None, -1, "Differ. tra Colonne: 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    s->system.Prediction.Fill(0);
    for (int n = 1; n <= c.numbers; ++n) s->system.Prediction[n] = 1;
    s->system.PredictionFixedCount = 0;
    s->system.GuaranteeSetting = c.guarantee;
    s->system.ReductionFactor = c.factor;
    s->system.OrthogonalChoice = c.orthogonal;
    // No case sets this field: the last one asks for its difference through guarantee 24 and
    // expects a 4 in the title.
    s->system.ColumnDifference = 0;
    s->conditions.ConditionActive[1] = c.condition == Condition::None ? 0 : 1;
    // Under TwoOrThreeEven the column 1 2 3 4 5 passes with two even numbers, while 2 4 6 8 10
    // fails with five.
    for (int v = 0; v <= 5; ++v)
      s->conditions.ConditionCellState(1, v) = c.condition == Condition::AcceptsAll || v == 2 || v == 3 ? 1 : 0;
    s->system.SystemTitle = "Sistema Integrale";  // what the run before left
    // The leftover title must differ from the expected one, or a run that set no title would pass.
    // The comparison goes through std::string because two char pointers would compare addresses.
    if (c.title == std::string("Sistema Integrale")) s->system.SystemTitle = "Sistema Condizionato";
    RedevelopSystem(*s, engine);
    ApplyDevelopmentOutcome(*s, engine.Outcome());
    // For the cases marked -1 this is the only check on the number of columns.
    ASSERT_GT(s->columns.StoredColumnCount, 0);
    if (c.columns >= 0) {
      EXPECT_EQ(s->columns.StoredColumnCount, c.columns);
    }
    EXPECT_EQ(s->system.SystemTitle, c.title);
  }
}

}  // namespace
}  // namespace kvt
