// The editor's own steps: marks of the runs through a cell, number counts,
// the develop step's checks, the lent prediction and shares, new schemes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../scripted_message_box.h"
#include "../support/temp_home.h"
#include "core/program_state.h"
#include "crossword/crossword_editor.h"
#include "crossword_fixture.h"

namespace kvt {
namespace {

using testing::FillCrossword;

class CrosswordEditorCore : public ::testing::Test {
 protected:
  ProgramState s;
  CrosswordState& cw = s.crossword;
  CrosswordEditor editor{s};
  std::vector<int> Marked(int mark) {
    std::vector<int> out;
    for (int n = 1; n <= 55; ++n)
      if (editor.CurrentLineNumbers[n] == mark) out.push_back(n);
    return out;
  }
};

TEST_F(CrosswordEditorCore, MarksTheRowAndColumnRunsThroughTheCell) {
  // 6 x 6, cell (r, c) = 6r + c + 1; black at (2, 0) and (0, 3).
  FillCrossword(cw, 6, 6, [](int r, int c) { return (r == 2 && c == 0) || (r == 0 && c == 3) ? 200 : 6 * r + c + 1; });
  cw.CrosswordGrid(2, 4) = 0;  // empty cells belong to the run
  editor.MarkRunsThroughCell(2, 2);
  // Row 2 after the black (2, 0): 14, 15, 16, (empty), 18; column 2: 3, 9, 15, 21, 27, 33.
  EXPECT_EQ(Marked(1), (std::vector<int>{3, 9, 14, 15, 16, 18, 21, 27, 33}));
  // A black cell: the runs that begin after it (right and below).
  editor.MarkRunsThroughCell(0, 3);
  EXPECT_EQ(Marked(1), (std::vector<int>{5, 6, 10, 16, 22, 28, 34}));
  // A black cell in the last column: no row run.
  cw.CrosswordGrid(5, 5) = 200;
  editor.MarkRunsThroughCell(5, 5);
  EXPECT_TRUE(Marked(1).empty());
}

TEST_F(CrosswordEditorCore, FixedAndPlainMarksFollowTheMarkingOrder) {
  FillCrossword(cw, 5, 5, [](int r, int c) { return 10 * r + c + 1; });
  // 40 plain in row 0, fixed in column 0: the column is marked last, fixed.
  cw.CrosswordGrid(0, 3) = 40;
  cw.CrosswordGrid(4, 0) = 140;
  // 50 fixed in row 0, plain in column 0.
  cw.CrosswordGrid(0, 4) = 150;
  cw.CrosswordGrid(3, 0) = 50;
  editor.MarkRunsThroughCell(0, 0);
  EXPECT_EQ(editor.CurrentLineNumbers[40], 2);
  EXPECT_EQ(editor.CurrentLineNumbers[50], 1);
}

TEST_F(CrosswordEditorCore, DiagonalsAreMarkedOnlyAsTheOptionsSay) {
  // 10 x 10 of ones; each tested number lies off the row and column of the
  // selected cell.
  FillCrossword(cw, 10, 10, [](int, int) { return 1; });
  cw.CrosswordGrid(4, 4) = 45;  // main diagonal through (3, 3)
  cw.CrosswordGrid(4, 0) = 44;  // anti-diagonal row + column = 4: five cells
  cw.CrosswordGrid(3, 0) = 43;  // anti-diagonal row + column = 3: four cells
  cw.CrosswordGrid(4, 6) = 42;  // diagonal column - row = 2, cut to five by a black cell
  cw.CrosswordGrid(5, 7) = 200;
  editor.MarkRunsThroughCell(3, 3);
  EXPECT_EQ(editor.CurrentLineNumbers[45], 0);
  cw.CrosswordSecondaryDiagonals = 1;  // the corner line belongs to the main diagonals
  editor.MarkRunsThroughCell(3, 3);
  EXPECT_EQ(editor.CurrentLineNumbers[45], 0);
  cw.CrosswordMainDiagonals = 1;
  editor.MarkRunsThroughCell(3, 3);
  EXPECT_EQ(editor.CurrentLineNumbers[45], 1);
  cw.CrosswordMainDiagonals = 0;
  editor.MarkRunsThroughCell(2, 2);
  EXPECT_EQ(editor.CurrentLineNumbers[44], 1);
  EXPECT_EQ(editor.CurrentLineNumbers[45], 0);
  editor.MarkRunsThroughCell(1, 2);
  EXPECT_EQ(editor.CurrentLineNumbers[43], 0);
  editor.MarkRunsThroughCell(2, 4);
  EXPECT_EQ(editor.CurrentLineNumbers[42], 1);
  cw.CrosswordSecondaryDiagonals = 0;
  editor.MarkRunsThroughCell(2, 4);
  EXPECT_EQ(editor.CurrentLineNumbers[42], 0);
  // Main diagonals on in a grid that is not square mark nothing more.
  FillCrossword(cw, 5, 6, [](int, int) { return 1; });
  cw.CrosswordGrid(4, 4) = 45;
  cw.CrosswordMainDiagonals = 1;
  editor.MarkRunsThroughCell(3, 3);
  EXPECT_EQ(editor.CurrentLineNumbers[45], 0);
}

TEST_F(CrosswordEditorCore, NumberCountsSkipBlackCells) {
  FillCrossword(cw, 5, 5, [](int r, int c) { return r == 0 && c == 0 ? 207 : (r == 1 && c == 1 ? 107 : 1 + c); });
  editor.CountGridNumbers();
  EXPECT_EQ(cw.editorCounts.GridNumberCounts[7], 1);   // the fixed 7 only; the black 207 is not counted
  EXPECT_EQ(cw.editorCounts.GridNumberCounts[1], 4);
  EXPECT_EQ(cw.editorCounts.GridNumberCounts[2], 4);
  EXPECT_EQ(cw.editorCounts.NumbersInPlay, 6);
}

TEST_F(CrosswordEditorCore, DevelopStepChecksTheStoreAndRebuildsThePrediction) {
  testing::ScriptedMessageBox<ShellHooks> box;
  s.hooks = &box;
  s.columns.StoreCapacity = 1000;
  editor.ColumnTotal = 1000;
  EXPECT_TRUE(editor.FitsTheStore());
  editor.ColumnTotal = 1001;
  ASSERT_FALSE(editor.FitsTheStore());
  editor.ShowMemoryMessage();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].style, 113);
  EXPECT_EQ(box.shown[0].caption, "Memoria Insufficiente:");
  EXPECT_EQ(box.shown[0].lines[1], "Troppe Colonne 1001");
  EXPECT_EQ(box.shown[0].lines[2], "Con questa memoria si possono");
  EXPECT_EQ(box.shown[0].lines[3], "memorizzare Max =  1000   Colonne");

  FillCrossword(cw, 5, 5, [](int r, int c) { return c == 0 ? 110 + r : (c == 1 && r == 0 ? 200 : 20 + 5 * c + r); });
  s.system.Prediction[1] = 2;
  ASSERT_TRUE(editor.RebuildPredictionFromGrid());
  EXPECT_EQ(s.system.Prediction[1], 0);
  EXPECT_EQ(s.system.Prediction[10], 1);  // a fixed number enters as a number in play
  EXPECT_EQ(s.system.Prediction[25], 0);  // (0, 1) is black
  EXPECT_EQ(s.system.Prediction[26], 1);
  // An empty cell ends it with the prediction as far as it got (column by column).
  cw.CrosswordGrid(2, 1) = 0;
  EXPECT_FALSE(editor.RebuildPredictionFromGrid());
  EXPECT_EQ(s.system.Prediction[26], 1);
  EXPECT_EQ(s.system.Prediction[27], 0);
  EXPECT_EQ(s.system.Prediction[30], 0);
}

TEST_F(CrosswordEditorCore, TheSessionLendsAndGivesBackPredictionAndShares) {
  for (int n = 1; n <= 8; ++n) s.system.Prediction[n] = n == 3 ? 2 : 1;
  s.system.QuotaCount = 0;
  s.system.SystemOriginTag = "1x";
  cw.CrosswordGuarantees[6] = 1;
  editor.BeginSession();
  editor.LendQuotaCount();
  EXPECT_EQ(cw.CrosswordColumns, 5);
  EXPECT_EQ(cw.CrosswordRows, 5);
  EXPECT_EQ(cw.CrosswordMode, 1);
  EXPECT_TRUE(s.system.SystemOriginTag.empty());
  EXPECT_EQ(s.system.QuotaCount, 1);
  EXPECT_EQ(cw.editorCounts.LineSystemColumns(25, 0, 0), 53130);
  s.system.QuotaCount = 7;
  FillCrossword(cw, 5, 5);
  editor.RebuildPredictionFromGrid();
  editor.EndSession();
  EXPECT_EQ(s.system.QuotaCount, 0);
  EXPECT_EQ(s.system.Prediction[3], 2);
  EXPECT_EQ(s.system.Prediction[9], 0);
  EXPECT_EQ(cw.CrosswordGuarantees[6], 0);
}

TEST_F(CrosswordEditorCore, NewSchemeNamesReuseGapsAndTheResetKeepsSizeAndMode) {
  testing::TempHome home;
  s.home = home.path();
  std::filesystem::create_directories(home / "andor");
  for (const char* n : {"kvt0.sck", "KVT1.sck", "kvt3.sck"}) std::ofstream(home / "andor" / n) << "x";
  EXPECT_EQ(editor.PickNewSchemeName(), "kvt2");

  s.columns.StoreCapacity = 10;
  s.columns.ColumnsStore.Allocate(10);
  s.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  s.columns.StoredColumnCount = 1;
  s.columns.TotalColumnCount = 1;
  FillCrossword(cw, 6, 7);
  cw.CrosswordMode = 3;
  cw.CrosswordMainDiagonals = 1;
  cw.CrosswordGuarantees[2] = 4;
  cw.CrosswordAdvancedTable[5] = 2;
  cw.CrosswordRemoveDuplicates = 1;
  cw.CrosswordDuplicatesRemoved = 9;
  cw.CrosswordChanged = 1;
  editor.ResetCrosswordState();
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(cw.CrosswordRows, 6);
  EXPECT_EQ(cw.CrosswordColumns, 7);
  EXPECT_EQ(cw.CrosswordMode, 3);
  EXPECT_EQ(cw.CrosswordRemoveDuplicates, 1);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  EXPECT_EQ(cw.CrosswordMainDiagonals, 0);
  EXPECT_EQ(cw.CrosswordGuarantees[2], 0);
  EXPECT_EQ(cw.CrosswordAdvancedTable[5], 0);
  EXPECT_EQ(cw.CrosswordDuplicatesRemoved, 0);
  EXPECT_EQ(s.columns.ColumnsStore.Capacity(), 10);
  EXPECT_EQ(s.columns.ColumnsStore(1, 1), 0);
  EXPECT_EQ(s.columns.StoredColumnCount, 0);  // the counters follow the emptied store
  EXPECT_EQ(s.columns.TotalColumnCount, 0);
  cw.CrosswordName = "kvt2";
  EXPECT_EQ(editor.SchemeCaption(), "Nome Sistema   = kvt2.sck");
}

TEST(ProgramRandomTest, AFixedSeedRepeatsTheSequence) {
  ProgramRandom a, b;
  a.SeedFixed();
  b.SeedFixed();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Between(1, 55), b.Between(1, 55));
  a.SeedFixed();
  const double first = a.Uniform();
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, 1.0);
}

}  // namespace
}  // namespace kvt
