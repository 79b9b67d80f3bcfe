/*
 * Runs the win distribution window on small column sets whose results can be worked out by hand. A
 * test first fills the column store and the prediction in the shared s_, then builds the window
 * and pumps the Qt event loop until the run has ended. It then reads the grid, the state saved in
 * s_ and the messages collected in hooks_. The block hooks hold the worker at a chosen point, so
 * that a stop or a close lands there every time.
 */
#include "analysis/ui/comfronto2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <thread>

#include "../../system/system_fixture.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"

namespace kvt::testing {
namespace {

class Comfronto2Test : public SystemTest {
 protected:
  // Store rows count from 1 and need Allocate first. All 55 prediction entries are rewritten, so a
  // test that wants a fixed number must set it after this call.
  void SetColumns(const std::vector<ColumnNumbers>& cols, int lastInPlay) {
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const ColumnNumbers& c = cols[i];
      s_.columns.ColumnsStore.SetColumn(static_cast<Long>(i) + 1, c[0], c[1], c[2], c[3], c[4]);
    }
    s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = static_cast<Long>(cols.size());
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = n <= lastInPlay ? 1 : 0;
  }
  // Opens the window and waits until its first run has ended.
  void OpenAndWait(Comfronto2& w) {
    w.show();
    QElapsedTimer t;
    t.start();
    // A run that has not begun yet is also not Running(), so idleness alone proves nothing. A
    // second grid row or a recorded message shows that the run got somewhere; a window that closed
    // itself ends the wait too.
    auto done = [&] {
      return !w.isVisible() || (!w.Running() && (w.Grid()->Rows() >= 2 || !hooks_.shown.empty()));
    };
    // Pumps at least once, because the start may still be queued after show(). After ten seconds
    // it gives up without failing, and the checks of the test then report what is absent.
    do {
      QApplication::processEvents();
    } while (!done() && t.elapsed() < 10000);
    QApplication::processEvents();
  }
  static QString Cell(Comfronto2& w, int r, int c) { return w.Grid()->TextMatrix(r, c); }
  static bool Cyan(Comfronto2& w, int r) { return w.Grid()->CellBackColorAt(r, 3) == RgbLong(0, 255, 255); }
};

// With one column over its own five numbers each block has a single outcome, so every expected
// share is 100 or 0.
TEST_F(Comfronto2Test, OneColumnIsComputedSavedAndShownAgain) {
  SetColumns({{1, 2, 3, 4, 5}}, 5);
  int runs = 0;
  {
    Comfronto2 w(s_);
    w.atRunStart = [&] { ++runs; };
    EXPECT_EQ(w.windowTitle(), "Distribuzione vincite:");
    EXPECT_FALSE(w.CapogiochiBox()->isVisible());
    OpenAndWait(w);
    EXPECT_EQ(runs, 1);
    // One heading row, two rows for the first block, which has no separator, and three for each of
    // the four others: 1 + 2 + 4 * 3 = 15.
    ASSERT_EQ(w.Grid()->Rows(), 15);
    EXPECT_EQ(Cell(w, 0, 0), "Numeri Indovinati");
    EXPECT_EQ(Cell(w, 0, 6), "Percenuale");
    EXPECT_EQ(Cell(w, 1, 0), "Uno");
    EXPECT_EQ(Cell(w, 1, 5), " 1");
    EXPECT_EQ(Cell(w, 1, 6), "100,000");
    EXPECT_EQ(Cell(w, 2, 0), "Di Fare..");
    EXPECT_EQ(Cell(w, 2, 5), "100,000");
    EXPECT_EQ(Cell(w, 2, 6), "00,000");
    // "Cinque": separator, one row, summary.
    EXPECT_TRUE(Cyan(w, 12));
    EXPECT_GT(w.Grid()->RowHeight(12), w.Grid()->RowHeight(13));  // 350 and 300 twips
    // Columns 1 to 5 run from five points down to one. The only possible draw is 1 2 3 4 5, so one
    // column scores five and none scores four.
    EXPECT_EQ(Cell(w, 13, 1), " 1");
    EXPECT_EQ(Cell(w, 13, 2), " 0");
    EXPECT_EQ(Cell(w, 13, 6), "100,000");
    EXPECT_EQ(w.Grid()->RowHeight(13), 300);
    EXPECT_EQ(Cell(w, 14, 1), "100,000");
    EXPECT_EQ(Cell(w, 14, 6), "00,000");
    // The saved cell (1, 0) holds the number of grid rows, here the same 15 as above.
    EXPECT_EQ(s_.columns.WinDistributionCells(1, 0), "15");
    EXPECT_FALSE(w.ProgressFrame()->isVisible());
    EXPECT_TRUE(w.Button(1)->isEnabled());
    // The ways to choose 5 numbers out of 55: 55 * 54 * 53 * 52 * 51 / 120 = 3478761.
    EXPECT_EQ(s_.tables.CombinationCounts[55], 3478761);
    w.Button(5)->click();
    EXPECT_FALSE(w.isVisible());
  }
  // Reopened on unchanged columns: the saved grid, nothing computed.
  Comfronto2 again(s_);
  again.atRunStart = [&] { ++runs; };
  again.show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(again.SkipAutoCompute(), 1);
  ASSERT_EQ(again.Grid()->Rows(), 15);
  EXPECT_EQ(Cell(again, 1, 0), "Uno");
  EXPECT_EQ(Cell(again, 13, 0), "Cinque");
  EXPECT_TRUE(Cyan(again, 3));
  EXPECT_GT(again.Grid()->RowHeight(3), again.Grid()->RowHeight(4));
  // "Avvia Calcolo" computes on request.
  again.Button(1)->click();
  // Read straight after click() with no pumping in between: the click returns only when the run is
  // over.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(again.Grid()->Rows(), 15);
}

TEST_F(Comfronto2Test, TooManyColumnsForTheStoreComputesNothingAndCloses) {
  SetColumns({{1, 2, 3, 4, 5}}, 5);
  s_.columns.StoredColumnCount = s_.columns.StoreCapacity;
  // One column above the capacity of 5000 gives the 5001 in the caption. The stored count stays at
  // the capacity, so it is the total that triggers the refusal.
  s_.columns.TotalColumnCount = s_.columns.StoreCapacity + 1;
  int runs = 0;
  {
    Comfronto2 w(s_);
    w.atRunStart = [&] { ++runs; };
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].style, 113);
  EXPECT_EQ(hooks_.shown[0].caption, "Colonne N°=  5001");
  EXPECT_EQ(hooks_.shown[0].lines[1], "Troppe colonne,");
  EXPECT_EQ(hooks_.shown[0].lines[2], "troppo tempo per il calcolo !");
  EXPECT_EQ(hooks_.shown[0].lines[3], "Max colonne. 5000");
  // Exactly the capacity computes (the store rows beyond the first are
  // copies of it).
  for (Long r = 2; r <= s_.columns.StoreCapacity; ++r) s_.columns.ColumnsStore.SetColumn(r, 1, 2, 3, 4, 5);
  s_.columns.TotalColumnCount = s_.columns.StoreCapacity;
  Comfronto2 w(s_);
  w.atRunStart = [&] { ++runs; };
  OpenAndWait(w);
  EXPECT_EQ(runs, 1);
  // All 5000 rows are the same column, so whichever of its numbers is drawn, every row scores one
  // point.
  EXPECT_EQ(Cell(w, 1, 5), " 5000");
  // Still the message of the first window; the second one added none.
  EXPECT_EQ(hooks_.shown.size(), 1u);
}

TEST_F(Comfronto2Test, StopInTheThirdBlockKeepsTheFirstTwo) {
  SetColumns({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, 6);
  Comfronto2 w(s_);
  // Atomic because two threads share it: the window's side sets it and the worker polls it.
  // Without this wait the worker could finish the third block before the stop arrives.
  std::atomic<bool> clicked{false};
  w.afterBlock = [&](int k) {
    if (k == 2) {
      w.Button(5)->click();  // "Chiudi" while running: a stop
      clicked = true;
    }
  };
  // The worker waits after block 2 until the stop was pressed.
  w.workerAfterBlock = [&](int k) {
    while (k == 2 && !clicked) std::this_thread::yield();
  };
  OpenAndWait(w);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.Running());
  // The heading, then two outcomes and a summary for the first block, then a separator, three
  // outcomes and a summary for the second. Pairs fall into three kinds: inside both columns,
  // inside one only, or 1 with 6.
  ASSERT_EQ(w.Grid()->Rows(), 1 + 3 + 5);
  EXPECT_EQ(Cell(w, 8, 0), "Di Fare..");
  // Six numbers make 15 pairs. Each column holds 10, and they share the 6 pairs of 2 3 4 5, so 14
  // are covered: 14 / 15 = 93,333. Only the pair 1 6 is left out.
  EXPECT_EQ(Cell(w, 8, 4), "93,333");
  EXPECT_TRUE(s_.columns.WinDistributionCells(1, 0).empty());  // nothing saved
  EXPECT_TRUE(w.Button(1)->isEnabled());
  EXPECT_FALSE(w.ProgressFrame()->isVisible());
}

TEST_F(Comfronto2Test, CloseDuringARunLeavesTheWindowOpenAndIdle) {
  SetColumns({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, 6);
  Comfronto2 w(s_);
  std::atomic<bool> closed{false};
  w.afterBlock = [&](int k) {
    if (k == 1) {
      // While a run is active close() acts as a stop and the window stays. The flag is set
      // afterwards, so the worker resumes only once the request has been made.
      w.close();
      closed = true;
    }
  };
  w.workerAfterBlock = [&](int k) {
    while (k == 1 && !closed) std::this_thread::yield();
  };
  OpenAndWait(w);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.Running());
  EXPECT_EQ(w.Grid()->Rows(), 1 + 3);
  // Idle now: the close box closes.
  w.close();
  EXPECT_FALSE(w.isVisible());
}

TEST_F(Comfronto2Test, FixedNumbersTickTheBoxAndFilterTheOutcomes) {
  SetColumns({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}, 6);
  // The value 2 marks a fixed number, and the count below has to agree with it. Both are set
  // before the window is built, since the box is already ticked after construction.
  s_.system.Prediction[6] = 2;
  s_.system.PredictionFixedCount = 1;
  Comfronto2 w(s_);
  EXPECT_TRUE(w.CapogiochiBox()->isChecked());
  EXPECT_EQ(w.UseCapogiochi(), 1);
  OpenAndWait(w);
  EXPECT_TRUE(w.CapogiochiBox()->isVisible());
  // "Uno" counts only the number 6, held by one column.
  EXPECT_EQ(Cell(w, 1, 5), " 1");
  EXPECT_EQ(Cell(w, 1, 6), "100,000");
  // Unticked: every number in play again.
  w.CapogiochiBox()->setChecked(false);
  EXPECT_EQ(w.UseCapogiochi(), 0);
  w.Button(1)->click();
  EXPECT_EQ(Cell(w, 1, 5), " 2");
  // The numbers 2 3 4 5 lie in both columns, 1 and 6 in one each: 4 / 6 = 66,667.
  EXPECT_EQ(Cell(w, 1, 6), "66,667");
}

TEST_F(Comfronto2Test, DamagedColumnsShowTheMessageAndNoRows) {
  // The second column holds 3 twice, which makes it invalid. The grid keeps only its heading, so
  // it is the message that ends the wait in OpenAndWait.
  SetColumns({{1, 2, 3, 4, 5}, {3, 3, 4, 5, 6}}, 6);
  Comfronto2 w(s_);
  OpenAndWait(w);
  EXPECT_EQ(w.Grid()->Rows(), 1);
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Avviso:");
  EXPECT_NE(hooks_.shown[0].lines[0].find("prova.cna"), std::string::npos);
  EXPECT_FALSE(w.Running());
}

TEST_F(Comfronto2Test, ExportsAndTheReport) {
  SetColumns({{1, 2, 3, 4, 5}}, 5);
  Comfronto2 w(s_);
  OpenAndWait(w);
  std::string chosen;
  // Answers in place of the file dialog. It reads chosen at call time, so an empty value plays a
  // cancel and a later one a picked file.
  auto previous = SetFileDialogResponder([&](const FileDialogRequest& r) -> std::optional<std::string> {
    EXPECT_EQ(r.title, "Salva ");
    if (chosen.empty()) return std::nullopt;
    return chosen;
  });
  w.Button(2)->click();  // cancelled
  EXPECT_FALSE(std::filesystem::exists(File("vincite.txt")));
  chosen = File("vincite.txt").string();
  w.Button(2)->click();
  const std::vector<std::string> lines = Lines(Read(File("vincite.txt")));
  ASSERT_EQ(lines.size(), 3u + 15u);
  EXPECT_EQ(lines[1], std::string(47, ' ') + "Distribuzione Vincite");
  EXPECT_EQ(lines[3].substr(0, 15), "Numeri Indovina");
  EXPECT_EQ(lines[6], std::string(111, '-'));
  chosen = File("vincite.xlsx").string();
  w.Button(0)->click();
  // An xlsx file is a zip archive, and those begin with the letters PK.
  EXPECT_EQ(Read(File("vincite.xlsx")).substr(0, 2), "PK");
  // The lambda refers to locals of this test, so the earlier responder must be back before they go
  // out of scope.
  SetFileDialogResponder(previous);

  std::vector<std::string> printed;
  auto previousPreview = SetStatisticsPreviewHook([&](EasyPrint& doc) {
    for (const ClsPagina& p : doc.Pages())
      for (const ClsComandi& c : p.Param)
        if (c.Comando == cmd::kPrintLeft) printed.push_back(std::get<std::string>(c.P3));
  });
  w.Button(3)->click();
  SetStatisticsPreviewHook(previousPreview);
  // Four heading lines, the 15 grid rows and one closing line. Entry 17 is therefore grid row 13,
  // the outcome row of the last block.
  ASSERT_EQ(printed.size(), 4u + 15u + 1u);
  EXPECT_EQ(printed[0], "Nome Sistema = prova");
  EXPECT_NE(printed[2].find("DISTRIBUZIONE  VINCITE"), std::string::npos);
  EXPECT_EQ(printed[17].substr(8, 6), "Cinque");
  EXPECT_EQ(w.SkipAutoCompute(), 10);
  EXPECT_TRUE(hooks_.shown.empty());
}

}  // namespace
}  // namespace kvt::testing
