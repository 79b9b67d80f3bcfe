/*
 * Runs a real development of a small crossword in a temporary home, then drives the scrutiny
 * window over what it stored, so the expected counts follow from the grid and not from canned
 * results. The drawn numbers are in `s.system.WinningMarks`, which the tests set directly or
 * through the window's number grid. `SpoglioVai(1)` starts a run that compares them with the
 * stored columns and fills the two result grids. The run also reads the index file left by the
 * development, and that file has to agree with the column store. Later tests break this agreement
 * or damage the file, and the last one measures the layout.
 */
#include "crossword/ui/cruciverba_spoglio.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "../../scripted_message_box.h"
#include "../../support/file_bytes.h"
#include "../../support/temp_home.h"
#include "../crossword_fixture.h"
#include "core/program_state.h"
#include "crossword/crossword_development.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {
namespace {

// Each test gets its own home, state and message box, so marks and files never carry over from one
// test to the next.
class CruciverbaSpoglioWindow : public ::testing::Test {
 protected:
  // The order matters: the folder must exist before the development writes its index there, and
  // the store must be allocated before columns go into it. If the closing assertion fails, the
  // test body is not run.
  void SetUp() override {
    s.home = home.path();
    std::filesystem::create_directories(home / "andor");
    s.hooks = &box;
    s.columns.StoreCapacity = 10000;
    s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
    cw.CrosswordMode = 2;
    // Row 0 holds 1..7 (21 columns), column 0 holds 1, 11..16 (21 columns).
    testing::FillCrossword(cw, 7, 7, [](int r, int c) {
      // The corner cell meets this test first, so it holds 1 and belongs to both lines. The 200s
      // elsewhere leave no other line that yields columns, hence 21 + 21 = 42.
      if (r == 0) return 1 + c;
      if (c == 0) return 10 + r;
      return 200;
    });
    std::atomic<bool> stop{false};
    CrosswordRunProgress progress;
    RunCrosswordDevelopment({cw, s.home, s.Path(kCrosswordIndexRelPath)}, s.columns, s.reduced, stop, progress);
    ASSERT_EQ(s.columns.StoredColumnCount, 42);
  }
  static QString Cell(FlexGrid* g, int r, int c) { return g->TextMatrix(r, c); }
  // Turns a number from 1 up into its cell, ten to a row: 40 gives row 3, column 9. The cursor has
  // to be placed first because the toggle acts on the cell under it.
  void Mark(CruciverbaSpoglio& w, int n) {
    w.MSFSpoglio()->SetRow((n - 1) / 10);
    w.MSFSpoglio()->SetCol((n - 1) % 10);
    w.ToggleMarkAtCursor(0);
  }

  testing::TempHome home;
  ProgramState s;
  testing::ScriptedMessageBox<ShellHooks> box;
  CrosswordState& cw = s.crossword;
};

TEST_F(CruciverbaSpoglioWindow, NothingDrawnCountsEveryColumnInRowZero) {
  CruciverbaSpoglio w(s);
  w.SpoglioVai(1)->click();
  // With no number drawn, all 42 columns have zero hits. Scores that no column reached stay blank
  // instead of showing 0.
  EXPECT_EQ(Cell(w.MSPunti(), 0, 1), "42");
  for (int m = 1; m <= 5; ++m) EXPECT_EQ(Cell(w.MSPunti(), m, 1), "");
  // One row per line that produced columns: column 1, then row 1.
  ASSERT_GE(w.MSFPunT()->Rows(), 3);
  EXPECT_EQ(Cell(w.MSFPunT(), 1, 0), "21");
  // Cell 7 tells the two lines apart: 1 for the column, 2 for the row.
  EXPECT_EQ(Cell(w.MSFPunT(), 1, 6), "1");
  EXPECT_EQ(Cell(w.MSFPunT(), 1, 7), "1");
  EXPECT_EQ(Cell(w.MSFPunT(), 2, 0), "21");
  EXPECT_EQ(Cell(w.MSFPunT(), 2, 7), "2");
  EXPECT_TRUE(w.RunState().empty());
}

TEST_F(CruciverbaSpoglioWindow, FixedMarksAreNoHitsAndASixthMarkIsRefusedButClearsTheResults) {
  // Number 1 gets the fixed mark, 2 instead of 1. If it counted as a hit, 15 of the 21 columns
  // from 1, 11..16 would score one and row 0 would show 6, not 21.
  s.system.WinningMarks[1] = 2;
  CruciverbaSpoglio w(s);
  for (int n : {2, 3, 4, 5, 6}) Mark(w, n);
  w.SpoglioVai(1)->click();
  // Row 0 of the grid: every column of 1..7 holds at least three of 2..6.
  EXPECT_EQ(Cell(w.MSPunti(), 0, 1), "21");
  // Only the column 2, 3, 4, 5, 6 scores five, which also shows that the fixed 1 took none of the
  // five places.
  EXPECT_FALSE(Cell(w.MSPunti(), 5, 1).isEmpty());
  EXPECT_EQ(w.MSFSpoglio()->CellBackColorAt(0, 1), RgbLong(0, 255, 255));
  EXPECT_EQ(w.MSFSpoglio()->CellBackColorAt(0, 0), RgbLong(0, 128, 0));
  Mark(w, 40);
  EXPECT_EQ(s.system.WinningMarks[40], 0);
  EXPECT_EQ(Cell(w.MSPunti(), 0, 1), "");
  EXPECT_EQ(w.MSFPunT()->Rows(), 5);
  EXPECT_EQ(Cell(w.MSFPunT(), 1, 0), "");
  // The crossword shows the drawn numbers.
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 2), RgbLong(0, 255, 255));
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(1, 1), RgbLong(2, 2, 2));
}

TEST_F(CruciverbaSpoglioWindow, KeysMarkAndMoveOnAndDoNothingPastFiftyFive) {
  CruciverbaSpoglio w(s);
  w.show();
  FlexGrid* numbers = w.MSFSpoglio();
  // Row 5, column 3 is 5 * 10 + 3 + 1 = 54, so the last number, 55, is one cell to the right.
  numbers->SetRow(5);
  numbers->SetCol(3);  // 54
  QTest::keyClick(numbers, Qt::Key_S);
  EXPECT_EQ(s.system.WinningMarks[54], 1);
  EXPECT_EQ(numbers->Col(), 4);
  QTest::keyClick(numbers, Qt::Key_Plus);
  EXPECT_EQ(s.system.WinningMarks[55], 1);
  EXPECT_EQ(numbers->Col(), 5);  // an empty cell: keys do nothing there
  QTest::keyClick(numbers, Qt::Key_S);
  EXPECT_EQ(numbers->Col(), 5);
  numbers->SetCol(3);
  QTest::keyClick(numbers, Qt::Key_C);
  EXPECT_EQ(s.system.WinningMarks[54], 0);
  // From the last column to the first of the next row.
  numbers->SetRow(0);
  numbers->SetCol(9);
  QTest::keyClick(numbers, Qt::Key_P);
  EXPECT_EQ(s.system.WinningMarks[10], 1);
  EXPECT_EQ(numbers->Row(), 1);
  EXPECT_EQ(numbers->Col(), 0);
}

TEST_F(CruciverbaSpoglioWindow, RandomPickTakesAtMostTheCapFromThePrediction) {
  // None of 21..30 is in the crossword, so whichever two are picked, all 42 columns score zero and
  // the result does not depend on chance.
  for (int n = 21; n <= 30; ++n) s.system.Prediction[n] = 1;
  // A cap of 0 is shown as 5 until the scroll bar sets another.
  s.system.ScrutinyPointsCap = 0;
  CruciverbaSpoglio w(s);
  EXPECT_EQ(w.Label3()->text(), "5");
  w.HScroll2()->setValue(2);
  EXPECT_EQ(s.system.ScrutinyPointsCap, 2);
  EXPECT_EQ(w.Label3()->text(), "2");
  w.SpoglioVai(8)->click();
  int marked = 0;
  for (int n = 1; n <= 55; ++n)
    if (s.system.WinningMarks[n] == 1) {
      ++marked;
      EXPECT_TRUE(n >= 21 && n <= 30) << n;
    }
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(Cell(w.MSPunti(), 0, 1), "42");  // the run started after the pick
}

TEST_F(CruciverbaSpoglioWindow, OpeningWithADrawnNumberStartsTheRun) {
  s.system.WinningMarks[2] = 1;
  CruciverbaSpoglio w(s);
  w.show();
  // The run starts from the event loop after the window is shown, so events are pumped until the
  // first result appears. The limit of 100 rounds lets the test fail instead of hanging.
  for (int i = 0; i < 100 && Cell(w.MSPunti(), 1, 1).isEmpty(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // 2 is in 15 of the row's 21 columns.
  EXPECT_EQ(Cell(w.MSPunti(), 1, 1), "15");
  // A column takes five of the row's seven numbers. With 2 fixed there are 15 ways to choose the
  // other four from six, leaving 6 without it, plus the 21 of the other line: 27.
  EXPECT_EQ(Cell(w.MSPunti(), 0, 1), "27");
}

TEST_F(CruciverbaSpoglioWindow, PauseFollowsTheScrollBar) {
  CruciverbaSpoglio w(s);
  EXPECT_EQ(w.Labe()->text(), "0");
  w.HScroll1()->setValue(5);
  // One step of the bar is a ten-thousandth of a second, and the label writes it with a decimal
  // comma.
  EXPECT_DOUBLE_EQ(w.SlowDownSeconds(), 0.0005);
  EXPECT_EQ(w.Labe()->text(), "0,0005");
  w.HScroll1()->setValue(9999);
  EXPECT_DOUBLE_EQ(w.SlowDownSeconds(), 0.9999);
}

TEST_F(CruciverbaSpoglioWindow, CloseDuringARunIsRefusedAndTheWindowClosesWhenTheRunStops) {
  s.system.ScrutinyPointsCap = 3;
  CruciverbaSpoglio w(s);
  w.show();
  w.HScroll1()->setValue(9999);  // about a second a column
  bool refused = false;
  // Called from inside the run. The first call asks to close and finds the window still visible
  // with "Esci" as its run state; the flag then keeps later calls from asking again.
  w.onProgress = [&] {
    if (refused) return;
    w.close();
    refused = w.isVisible() && w.RunState() == "Esci";
  };
  w.SpoglioVai(1)->click();
  // The click returns only when the run has ended, so the window must already be hidden here.
  // Closing also resets the cap from 3 to 0.
  EXPECT_TRUE(refused);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(s.system.ScrutinyPointsCap, 0);
}

TEST_F(CruciverbaSpoglioWindow, SelectingARowHighlightsItsLine) {
  cw.CrosswordGrid(2, 0) = 31;  // a plain number on the diagonal (L + g, g) for L = 2
  cw.CrosswordGrid(3, 1) = 32;
  s.system.WinningMarks[32] = 1;
  CruciverbaSpoglio w(s);
  w.show();
  FlexGrid* rows = w.MSFPunT();
  // No run has filled this grid, so the line is written by hand before the cursor moves: 2 is L
  // and 5 stands for this diagonal direction. Selecting the row then colours the line's cells,
  // grey for an unmarked number and red for a drawn one.
  rows->SetTextMatrix(1, 6, "2");
  rows->SetTextMatrix(1, 7, "5");
  rows->SetRow(1);
  rows->SetCol(7);
  // The cursor does not stay in column 7; it is brought back to 5.
  EXPECT_EQ(rows->Col(), 5);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(2, 0), RgbLong(128, 128, 128));
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(3, 1), RgbLong(255, 0, 0));
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 0), 0);
  EXPECT_EQ(w.Label2()->text(), QString::fromStdString(""));  // no run read the index yet
  w.ColourCrosswordByMarks();
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(2, 0), 0);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(3, 1), RgbLong(0, 255, 255));
}

TEST_F(CruciverbaSpoglioWindow, AnIndexOfAnotherDevelopmentIsNotScrutinised) {
  // The index on disk was written for 42 columns, so a count of 40 makes the two disagree.
  s.columns.StoredColumnCount = 40;
  CruciverbaSpoglio w(s);
  w.SpoglioVai(1)->click();
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].caption, "Spoglio Cruciverba:");
  EXPECT_EQ(Cell(w.MSPunti(), 0, 1), "");
}

// The index of this development damaged (a line of garbage for the record
// of column 0, cut inside a line, saved in two bytes a character): told with
// the file and why, nothing scrutinised, the file as it was.
TEST_F(CruciverbaSpoglioWindow, ADamagedIndexIsToldAndNothingIsScrutinised) {
  const std::string sound = testing::ReadBytes(s.Path(kCrosswordIndexRelPath));
  std::string garbage = sound;
  const std::size_t second = garbage.find("\r\n") + 2;
  garbage.replace(second, garbage.find("\r\n", second) - second, "x 7 ?? zz");
  std::string wide = "\xFF\xFE";
  // Each byte is followed by a zero byte, after the two-byte mark at the start.
  for (char ch : sound) wide += std::string{ch, '\0'};
  const std::pair<std::string, std::string> damaged[] = {
      {garbage, "la riga 2 non è una riga del cruciverba: \"x 7 ?? zz\""},
      {sound.substr(0, sound.size() * 4 / 10 - 1), "l'ultima riga è interrotta"},
      {wide, "è un testo salvato in due byte per carattere (UTF-16)"},
  };
  for (const auto& [bytes, words] : damaged) {
    SCOPED_TRACE(words);
    // Every case is made from the sound text and overwrites the previous one, so damage does not
    // add up.
    testing::WriteBytes(s.Path(kCrosswordIndexRelPath), bytes);
    box.shown.clear();
    CruciverbaSpoglio w(s);
    w.SpoglioVai(1)->click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].caption, "Spoglio Cruciverba:");
    EXPECT_EQ(box.shown[0].lines[0], "Il file andor\\nomecruc.s2k");
    EXPECT_EQ(box.shown[0].lines[2], words + ".");
    EXPECT_EQ(Cell(w.MSPunti(), 0, 1), "");
    EXPECT_EQ(testing::ReadBytes(s.Path(kCrosswordIndexRelPath)), bytes);
  }
}

// A 5 x 25 crossword of two-digit numbers: every grid shows its columns
// (and, but for the growing line grid, its rows) whole without scroll bars,
// every number whole in its cell, and no control lies over another or
// beyond the window.
TEST_F(CruciverbaSpoglioWindow, AtFiveByTwentyFiveEveryGridIsWholeAndClearOfTheOthers) {
  // The values run from 10 to 55 and then start again: cell (1, 21) is 10 + 46 % 46 = 10.
  testing::FillCrossword(cw, 5, 25, [](int r, int c) { return 10 + (r * 25 + c) % 46; });
  CruciverbaSpoglio w(s);
  w.show();
  // Lets pending layout and resize events finish before anything is measured.
  QApplication::processEvents();
  for (FlexGrid* g : {w.MSFSpoglio(), w.MsCruc(), w.MSPunti(), w.MSFPunT()}) {
    SCOPED_TRACE(g->objectName().toStdString());
    int width = 0, height = 0;
    for (int c = 0; c < g->Cols(); ++c) width += g->columnWidth(c);
    for (int r = 0; r < g->Rows(); ++r) height += g->rowHeight(r);
    EXPECT_LE(width, g->viewport()->width());
    if (g != w.MSFPunT()) {
      EXPECT_LE(height, g->viewport()->height());
    }
    EXPECT_TRUE(w.rect().contains(g->geometry()));
  }
  FlexGrid* crossword = w.MsCruc();
  ASSERT_EQ(crossword->Cols(), 25);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 25; ++c)
      EXPECT_LE(crossword->fontMetrics().horizontalAdvance(crossword->TextMatrix(r, c)), crossword->columnWidth(c))
          << r << ", " << c;
  const QWidget* controls[] = {w.MSFSpoglio(), crossword, w.MSPunti(), w.MSFPunT(), w.Label2()};
  for (const QWidget* a : controls)
    for (const QWidget* b : controls)
      if (a != b) {
        // Edges that merely touch do not count as an overlap.
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << a->objectName().toStdString() << " over " << b->objectName().toStdString();
      }
  EXPECT_TRUE(w.rect().contains(w.Label2()->geometry()));
  w.close();
}

}  // namespace
}  // namespace kvt
