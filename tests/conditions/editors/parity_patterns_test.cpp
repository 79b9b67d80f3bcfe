// The pattern windows' logic: the parity pattern and sequela values read
// from the one evaluator, the editing of a symbol cell, the tidying of the
// rows, the working copies of the frame and the statistics over the
// working patterns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "conditions/editors/parity_patterns.h"
#include "conditions/editors/pattern_conditions.h"
#include "conditions/editors/value_cell_model.h"
#include "conditions/engine/column_values.h"
#include "conditions/engine/condition_inputs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

// The code for an empty cell differs between the two kinds, 2 for parity and 3 for sequele, so the
// helpers take it as an argument.
constexpr Byte D = 0, P = 1, X = 2;  // X: parity blank / sequela "PD"

// Builds a row whose symbols start at index 1, at most five of them. Index 0 and the cells left
// over hold the empty code, and since whole rows are compared, index 0 has to match too.
std::array<Byte, 6> Row(std::initializer_list<Byte> symbols, Byte empty) {
  std::array<Byte, 6> out{};
  out.fill(empty);
  int k = 1;
  for (Byte b : symbols) out[static_cast<std::size_t>(k++)] = b;
  return out;
}

// Empties the 11 patterns of both tables. Cells left at 0 would not be empty, as 0 is the symbol
// D. Position 0 of a sequela row is its length, so there 0 is right.
void ClearPatterns(ProgramState& s) {
  for (int i = 1; i <= 11; ++i)
    for (int k = 0; k <= 5; ++k) {
      if (k > 0) s.conditions.ParityPatterns(i, k) = 2;
      s.conditions.SequelaPatterns(i, k) = k == 0 ? 0 : 3;
    }
}

TEST(PatternValues, ParityAndSequelaComeFromTheEvaluator) {
  ProgramState s;
  FillStartupTables(s.tables);
  ClearPatterns(s);
  struct Case {
    std::array<Byte, 6> symbols;
    ColumnNumbers column;
    int value;
  };
  const ColumnNumbers c{2, 7, 12, 31, 44};
  // The column reads P D P D P. A parity pattern counts its set positions if all of them match and
  // 0 otherwise: P at places 1 and 5 gives 2, while D at place 1 gives 0 whatever follows. Symbol
  // codes such as 7 and 9 match nothing.
  const std::vector<Case> parity = {
      {Row({P, D, P, D, P}, 2), c, 5}, {Row({D, P, D, P, D}, 2), c, 0}, {Row({P, X, X, X, P}, 2), c, 2},
      {Row({D, X, D, X, X}, 2), c, 0}, {Row({P, X, P, X, P}, 2), c, 3}, {Row({X, D, X, D, X}, 2), c, 2},
      {Row({}, 2), c, 0},              {Row({P, P, P, P, P}, 2), {2, 4, 6, 8, 10}, 5},
      {Row({P, P, P, P, P}, 2), {1, 3, 5, 7, 9}, 0}, {Row({7, 9, 7, 9, 7}, 2), c, 0}};
  // A sequela counts the places where it starts in the column, overlaps included: P alone occurs 3
  // times in P D P D P, D P twice, and P P 4 times in five even numbers. X matches either parity,
  // so X D finds 2-7 and 12-31.
  const std::vector<Case> sequele = {
      {Row({P}, 3), c, 3},          {Row({D, P}, 3), c, 2},          {Row({X, D}, 3), c, 2},
      {Row({P, D, P, D, P}, 3), c, 1}, {Row({D, P, D, P, D}, 3), c, 0}, {Row({X, X, X, X, X}, 3), c, 1},
      {Row({P, P}, 3), {2, 4, 6, 8, 10}, 4}, {Row({}, 3), c, 0},
      {Row({D, D, D, D, D}, 3), {1, 3, 5, 7, 9}, 1}, {Row({D}, 3), {1, 3, 5, 7, 9}, 5}};
  for (const Case& k : parity) {
    for (int p = 1; p <= 5; ++p) s.conditions.ParityPatterns(4, p) = k.symbols[static_cast<std::size_t>(p)];
    const ColumnEvaluator evaluator(FillConditionInputs(s));
    // Pattern 4 of the parity table is condition 54, and sequela 2 below is condition 24: 50 and
    // 22 are added to the pattern number.
    EXPECT_EQ(evaluator.Evaluate(k.column).value[54], k.value) << int(k.symbols[1]) << int(k.symbols[2]);
  }
  for (const Case& k : sequele) {
    // Written through the table object because a sequela also needs its length in position 0,
    // where these symbol rows hold just the empty code.
    SequelaPatternTable().Write(s.conditions, 2, k.symbols);
    const ColumnEvaluator evaluator(FillConditionInputs(s));
    EXPECT_EQ(evaluator.Evaluate(k.column).value[24], k.value) << int(k.symbols[1]) << int(k.symbols[2]);
  }
  // "PD" on every column counts 5; a length out of 1..5 counts 0.
  SequelaPatternTable().Write(s.conditions, 2, Row({X}, 3));
  for (const ColumnNumbers& col : {ColumnNumbers{1, 2, 3, 4, 5}, ColumnNumbers{11, 23, 35, 47, 55}}) {
    EXPECT_EQ(ColumnEvaluator(FillConditionInputs(s)).Evaluate(col).value[24], 5);
  }
  // Overwrites the length alone; the symbols stay valid, so the 0 comes from the length.
  s.conditions.SequelaPatterns(2, 0) = 7;
  EXPECT_EQ(ColumnEvaluator(FillConditionInputs(s)).Evaluate(c).value[24], 0);
}

TEST(PatternEditing, ParityCellsRotateAndTakeKeys) {
  const PatternSymbolSet& set = ParitySymbols();
  std::array<Byte, 6> row = Row({}, 2);
  std::vector<std::string> seen;
  // Three turns bring the cell back to empty: 2, then D, then P, then 2 again.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(EditPatternSymbol(row, 3, PatternAction::Rotate, set).result, PatternEditResult::Changed);
    seen.push_back(set.GridText(row[3]));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"D", "P", ""}));
  struct Case {
    Byte before;
    PatternAction action;
    Byte after;
  };
  // The keys set a symbol and do not toggle it: Even on P leaves P, and Clear on an empty cell
  // leaves it empty.
  for (const Case& k : {Case{2, PatternAction::Even, P}, Case{P, PatternAction::Even, P}, Case{D, PatternAction::Even, P},
                        Case{2, PatternAction::Odd, D}, Case{P, PatternAction::Odd, D}, Case{P, PatternAction::Clear, 2},
                        Case{D, PatternAction::Clear, 2}, Case{2, PatternAction::Clear, 2}}) {
    row[5] = k.before;
    EditPatternSymbol(row, 5, k.action, set);
    EXPECT_EQ(row[5], k.after) << int(k.before) << " " << int(k.action);
  }
  // Index 0 is no cell of the pattern, so the edit does nothing.
  EXPECT_EQ(EditPatternSymbol(row, 0, PatternAction::Rotate, set).result, PatternEditResult::None);
  // Blanks are three characters wide and letters one, which is why the two D stand together.
  EXPECT_EQ(set.Caption(Row({P, X, D, D, X}, 2)), "P - DD - ");
}

TEST(PatternEditing, SequeleGrowFromTheLeft) {
  const PatternSymbolSet& set = SequelaSymbols();
  std::array<Byte, 6> row = Row({}, 3);
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    EditPatternSymbol(row, 1, PatternAction::Rotate, set);
    seen.push_back(set.GridText(row[1]));
  }
  // One step more than parity, since "PD" comes between P and empty.
  EXPECT_EQ(seen, (std::vector<std::string>{"D", "P", "PD", ""}));

  // A symbol after an empty one is refused; a clear there is not.
  row = Row({D}, 3);
  for (PatternAction a : {PatternAction::Rotate, PatternAction::Even, PatternAction::Odd, PatternAction::Either})
    EXPECT_EQ(EditPatternSymbol(row, 3, a, set).result, PatternEditResult::Refused);
  EXPECT_EQ(row, Row({D}, 3));
  // Clearing reports Changed although the cell was already empty and the row stays the same.
  EXPECT_EQ(EditPatternSymbol(row, 3, PatternAction::Clear, set).result, PatternEditResult::Changed);
  EXPECT_EQ(row, Row({D}, 3));

  // The last symbol may rotate to empty, because no symbol follows it and no gap appears.
  row = Row({D, P, X}, 3);
  EditPatternSymbol(row, 3, PatternAction::Rotate, set);
  EXPECT_EQ(row, Row({D, P}, 3));

  // A symbol with symbols after it stays a symbol: "D", and the pending
  // action becomes that.
  for (PatternAction a : {PatternAction::Rotate, PatternAction::Clear, PatternAction::Either, PatternAction::Even}) {
    // An emptied cell 2 would leave a gap before the P in cell 3. All four actions, Even included,
    // end at D here, and the edit reports Odd as the action that took effect.
    row = Row({D, X, P}, 3);
    const PatternEdit e = EditPatternSymbol(row, 2, a, set);
    EXPECT_EQ(row, Row({D, D, P}, 3)) << int(a);
    EXPECT_EQ(e.action, PatternAction::Odd);
  }
  // The fifth cell has no follower: a clear empties it, "PD" too.
  row = Row({D, D, D, D, X}, 3);
  EditPatternSymbol(row, 5, PatternAction::Clear, set);
  EXPECT_EQ(row, Row({D, D, D, D}, 3));
  EXPECT_EQ(set.Caption(Row({X, D}, 3)), " * D -  -  - ");
}

// By default a row is in play with no states and no levels, the case of a pattern that has only
// been typed in.
PatternRow Pattern(std::array<Byte, 6> symbols, std::array<Byte, 6> states = {}, Byte active = 1,
                   std::array<Long, 6> levels = {}) {
  PatternRow r;
  r.symbols = symbols;
  r.states = states;
  r.levels = levels;
  r.active = active;
  return r;
}

// Rows with both states and symbols move to the top, then rows with symbols alone, each group in
// its old order; the rest are emptied. Old row 2 lands at 1, old row 1 at 2 and old row 6 at 3.
TEST(PatternTidy, StatesFirstThenPatternsOnly) {
  for (const PatternSymbolSet* set : {&ParitySymbols(), &SequelaSymbols()}) {
    const Byte e = set->empty;
    for (bool confirmed : {true, false}) {
      std::vector<PatternRow> rows(11, Pattern(Row({}, e), {}, 1));
      rows[0] = Pattern(Row({P}, e), {1, 0, 0, 0, 0, 0}, 1);
      rows[1] = Pattern(Row({D, D}, e), {}, 1);
      rows[2] = Pattern(Row({P, P, P}, e), {0, 2, 1, 0, 0, 0}, 0, {0, 7, 0, 0, 0, 0});
      rows[4] = Pattern(Row({}, e), {1, 1, 0, 0, 0, 0}, 1);  // states without a pattern
      rows[6] = Pattern(Row({D}, e), {}, 1);
      TidyPatternRows(rows, *set, confirmed);
      EXPECT_EQ(rows[0].symbols, Row({P}, e));
      EXPECT_EQ(rows[1].symbols, Row({P, P, P}, e));
      EXPECT_EQ(rows[1].states, (std::array<Byte, 6>{0, 2, 1, 0, 0, 0}));
      // The level moves along with its row: 7 arrives at row 1, and row 2 must not keep it.
      EXPECT_EQ(rows[1].levels[1], 7);
      EXPECT_EQ(rows[1].active, 0);
      EXPECT_EQ(rows[2].symbols, Row({D, D}, e));
      EXPECT_FALSE(rows[2].HasState());
      EXPECT_EQ(rows[2].levels[1], 0);
      EXPECT_EQ(rows[2].active, 0);  // its own byte in a live run, out of play at "OK"
      EXPECT_EQ(rows[3].symbols, Row({D}, e));
      EXPECT_FALSE(rows[4].HasState());
      for (int i = 4; i < 11; ++i) EXPECT_FALSE(rows[static_cast<std::size_t>(i)].HasSymbol(e)) << i;
    }
  }
}

TEST(PatternWindows, WorkingCopiesReachTheTablesOnlyWhenWritten) {
  ProgramState s;
  FillStartupTables(s.tables);
  ClearPatterns(s);
  s.conditions.ParityPatterns(2, 1) = P;          // pattern 2: positions only
  s.conditions.ConditionCellState(53, 4) = 1;     // pattern 3: states, no positions
  s.conditions.ConditionActive[52] = 0;
  s.conditions.ConditionActive[51] = 0;
  ParityPatternCondition c;
  c.TakePatterns(s);
  ValueCellEditorModel m(s, c);
  // Saved before the idle rows are activated, so that the restore at the end brings back the 0 in
  // ConditionActive[51].
  m.SaveCopies();
  const std::vector<bool> on = m.ActivateIdleRows();
  EXPECT_TRUE(on[0]);   // empty: in play
  EXPECT_FALSE(on[1]);  // a pattern without states stays as it was
  // From here the edits go to the working copies; the two checks after SetActive show that the
  // tables still hold the old values.
  m.KeepWorkingCopies();
  m.SetState(0, 2, 1);
  m.SetActive(1, true);
  EXPECT_EQ(s.conditions.ConditionCellState(51, 2), 0);
  EXPECT_EQ(s.conditions.ConditionActive[52], 0);
  // The symbol goes in by hand beside the state set above. Without it row 1 would have states and
  // no pattern, and the run would drop the states as it does for pattern 3.
  c.Working(0)[1] = D;

  c.PrepareRun(s, m);
  // Row 1 holds states and a position; pattern 3 lost its states; pattern 2
  // keeps its positions; the live run leaves empty active rows out.
  EXPECT_EQ(s.conditions.ConditionCellState(51, 2), 1);
  EXPECT_EQ(s.conditions.ParityPatterns(1, 1), D);
  EXPECT_EQ(s.conditions.ConditionCellState(53, 4), 0);
  EXPECT_EQ(s.conditions.ConditionActive[52], 1);
  EXPECT_EQ(s.conditions.ConditionActive[53], 0);
  EXPECT_EQ(s.conditions.ConditionActive[54], 0);  // empty: out of the run
  // Row index 3 is condition 54: out of play in the table for the run, still in play in the
  // working copy.
  EXPECT_TRUE(m.Active(3));  // the working byte keeps its value

  // Both restores are checked together: states and active bytes on one side, pattern symbols on
  // the other, are all back to what they were before the window's edits.
  m.RestoreCopies();
  c.RestorePatterns(s);
  EXPECT_EQ(s.conditions.ConditionCellState(51, 2), 0);
  EXPECT_EQ(s.conditions.ConditionCellState(53, 4), 1);
  EXPECT_EQ(s.conditions.ParityPatterns(1, 1), 2);
  EXPECT_EQ(s.conditions.ParityPatterns(2, 1), P);
  EXPECT_EQ(s.conditions.ConditionActive[51], 0);
}

TEST(PatternWindows, ConfirmStoresTidiedRowsAndLengths) {
  ProgramState s;
  FillStartupTables(s.tables);
  ClearPatterns(s);
  SequelaCondition c;
  c.TakePatterns(s);
  ValueCellEditorModel m(s, c);
  m.SaveCopies();
  m.ActivateIdleRows();
  m.KeepWorkingCopies();
  // Three rows are filled so that tidying has to swap two: the second has a pattern without
  // states, the third has states. After the confirm P P P is sequela 2, condition 24, and X is
  // sequela 3, condition 25, out of play.
  c.Working(0) = Row({D, P}, 3);
  m.SetState(0, 1, 1);
  c.Working(1) = Row({X}, 3);              // only a pattern
  c.Working(2) = Row({P, P, P}, 3);
  m.SetState(2, 3, 2);
  m.SetLevel(2, 3, 4);
  m.SetLevel(2, 2, 9);                      // a level without a recovery
  c.Confirm(s, m);
  // The stored length follows the moved row: 3 for P P P, 1 for X, and 0 for the first unused row.
  EXPECT_EQ(s.conditions.SequelaPatterns(2, 0), 3);
  EXPECT_EQ(s.conditions.SequelaPatterns(2, 1), P);
  EXPECT_EQ(s.conditions.ConditionCellState(24, 3), 2);
  EXPECT_EQ(s.conditions.ConditionCellLevel(24, 3), 4);
  // The 9 set on a value without a state is dropped, while the 4 beside state 2 is kept.
  EXPECT_EQ(s.conditions.ConditionCellLevel(24, 2), 0);
  EXPECT_EQ(s.conditions.ConditionActive[24], 1);
  EXPECT_EQ(s.conditions.SequelaPatterns(3, 0), 1);
  EXPECT_EQ(s.conditions.SequelaPatterns(3, 1), X);
  EXPECT_EQ(s.conditions.ConditionActive[25], 0);
  EXPECT_EQ(s.conditions.SequelaPatterns(1, 0), 2);
  EXPECT_EQ(s.conditions.SequelaPatterns(4, 0), 0);
}

struct PatternStatisticsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  std::filesystem::path home = folder_.path();
  // Four draws, two of them with even numbers at places 1 and 3; the draw count has to agree with
  // the lines written here.
  PatternStatisticsTest() {
    FillStartupTables(s.tables);
    ClearPatterns(s);
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const char* l : {"02-07-12-31-44    01-01-2015", "01-03-05-07-09    02-01-2015", "02-04-06-08-10    01-01-2016",
                          "11-22-33-44-55    02-01-2016"})
      f << l << "\r\n";
    s.archive.ArchiveDrawCount = 4;
  }
};

TEST_F(PatternStatisticsTest, TheWorkingPatternsAreCounted) {
  ParityPatternCondition parity;
  parity.TakePatterns(s);
  parity.Working(0) = Row({P, X, P}, 2);  // two positions set; the table still empty
  ValueCellStatistics st = ComputeValueCellStatistics(s, parity, 51);
  ASSERT_TRUE(st.complete);
  // With two positions set a draw scores 2 or 0, never 1. The empty table would give 0 for all
  // four draws, so the 2 shows that the working pattern is read.
  EXPECT_EQ(st.values[2].count, 2);  // 2 7 12 .. and 2 4 6 ..
  EXPECT_EQ(st.values[0].count, 2);  // 1 3 5 .. and 11 22 33 ..
  EXPECT_EQ(st.values[1].count, 0);
  for (int v = 3; v <= 5; ++v) {
    EXPECT_EQ(st.values[static_cast<std::size_t>(v)].count, 0);
    // Values that never occur have waited for all 4 draws.
    EXPECT_EQ(st.values[static_cast<std::size_t>(v)].delay, 4);
  }
  SequelaCondition sequela;
  sequela.TakePatterns(s);
  // Index 5 is sequela 6, condition 22 + 6 = 28. X alone matches each of the five numbers, so all
  // four draws score 5.
  sequela.Working(5) = Row({X}, 3);
  st = ComputeValueCellStatistics(s, sequela, 28);
  EXPECT_EQ(st.values[5].count, 4);
  st = ComputeValueCellStatistics(s, sequela, 23);  // an empty row: 0 every draw
  EXPECT_EQ(st.values[0].count, 4);
}

}  // namespace
}  // namespace kvt
