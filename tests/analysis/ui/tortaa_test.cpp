/*
 * Drives the Tortaa window over a system of five columns, three held in memory and two in a file,
 * and checks its bars, table, printing and closing. With no counts saved, the window starts a run
 * by itself once shown; with counts saved in s_.columns.NumberOccurrences it draws those, and a
 * run starts from Esci(1). A run goes on beside the event loop, so the tests must pump events
 * until it ends. A finished run stores its counts in the shared s_, where the next window finds
 * them; a stopped or failed run leaves s_ as it was.
 */
#include "analysis/ui/tortaa.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <thread>

#include "../../system/system_fixture.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "platform/flex_grid.h"
#include "printing/easy_print.h"

namespace kvt::testing {
namespace {

class TortaaTest : public SystemTest {
 protected:
  // A system of five columns, all holding 1 (fixed), three in a store of
  // capacity 3 and two in kvt\kvt.kvt.
  void SetSplitSystem(bool withOverflowFile) {
    s_.columns.StoreCapacity = 3;
    s_.columns.ColumnsStore.Allocate(3);
    // Over all five columns 1 occurs five times and 2 to 6 four times each, which gives the 5s and
    // 4s expected below.
    s_.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
    s_.columns.ColumnsStore.SetColumn(2, 1, 2, 3, 4, 6);
    s_.columns.ColumnsStore.SetColumn(3, 1, 2, 3, 5, 6);
    s_.columns.StoredColumnCount = 3;
    s_.columns.TotalColumnCount = 5;
    if (withOverflowFile) Write(File("kvt/kvt.kvt"), " 1  2  4  5  6 \r\n 1  3  4  5  6 \r\n");
    // 7 is in play but in no column, so it gets a bar without a count.
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = n <= 7 ? 1 : 0;
    s_.system.Prediction[1] = 2;
  }
  // Waiting on Running() alone could end before the run has begun, so the first count cell must be
  // filled too. A message box or a closed window also ends the wait. The ten second limit reports
  // nothing itself; the expectations after the call do.
  void WaitIdle(Tortaa& w) {
    QElapsedTimer t;
    t.start();
    do {
      QApplication::processEvents();
    } while (w.isVisible() && (w.Running() || w.Table()->TextMatrix(1, 1).isEmpty()) && hooks_.shown.empty() &&
             t.elapsed() < 10000);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
};

TEST_F(TortaaTest, CountsStoreAndOverflowShowsBarsTableAndKeepsTheCounts) {
  SetSplitSystem(true);
  int runs = 0;
  {
    Tortaa w(s_);
    w.atRunStart = [&] { ++runs; };
    EXPECT_EQ(w.windowTitle(), "Distribuzione segni:");
    EXPECT_TRUE(w.Chart()->BarVisible(7));
    EXPECT_FALSE(w.Chart()->BarVisible(8));
    w.show();
    WaitIdle(w);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hooks_.shown.empty());
    // The fixed number is in every column: 100 %.
    EXPECT_DOUBLE_EQ(w.Chart()->Bar(1).heightMm, 69);
    EXPECT_DOUBLE_EQ(w.Chart()->Bar(1).topMm, 3.5);
    EXPECT_EQ(w.Chart()->BarToolTip(1), " 5 ");
    // Four columns of five: 4 * 0.69 / 5 * 100 = 55.2 mm, against 69 mm for a number in every
    // column.
    EXPECT_DOUBLE_EQ(w.Chart()->Bar(2).heightMm, 4 * 0.69 / 5 * 100);
    // In play but in no column: flat, no tooltip.
    EXPECT_DOUBLE_EQ(w.Chart()->Bar(7).heightMm, 1);
    EXPECT_EQ(w.Chart()->BarToolTip(7), "");
    long long sum = 0;
    for (int n = 1; n <= 55; ++n) sum += s_.columns.NumberOccurrences[n];
    // Five columns of five numbers each: 25 only if the store and the file were each read once.
    EXPECT_EQ(sum, 25);
    EXPECT_EQ(s_.columns.NumberOccurrences[1], 5);
    EXPECT_EQ(s_.columns.NumberOccurrences[6], 4);
    // The table: 1 to 55 down six pairs of columns.
    FlexGrid* g = w.Table();
    // One heading row and ten numbers per pair of columns. 51 opens the sixth pair at column 10,
    // since (51 - 1) / 10 = 5, and 55 ends it at row 5, so row 6 there stays blank.
    EXPECT_EQ(g->Rows(), 11);
    EXPECT_EQ(g->Cols(), 12);
    EXPECT_EQ(g->TextMatrix(0, 0), "Val.");
    EXPECT_EQ(g->TextMatrix(0, 1), "Distribuz.");
    EXPECT_EQ(g->TextMatrix(1, 0), " 1 =");
    EXPECT_EQ(g->TextMatrix(1, 1), " 5");
    EXPECT_EQ(g->TextMatrix(6, 1), " 4");
    EXPECT_EQ(g->TextMatrix(7, 1), " 0");
    EXPECT_EQ(g->TextMatrix(1, 10), " 51 =");
    EXPECT_EQ(g->TextMatrix(5, 10), " 55 =");
    EXPECT_EQ(g->TextMatrix(6, 10), "");
    EXPECT_NEAR(g->ColWidth(1), 930, 15);  // twips through whole pixels
    EXPECT_NEAR(g->ColWidth(11), 920, 15);
    EXPECT_FALSE(w.TableFrame()->isVisible());
    w.Esci(2)->click();
    EXPECT_TRUE(w.TableFrame()->isVisible());
    w.Esci(2)->click();
    EXPECT_FALSE(w.TableFrame()->isVisible());

    // Printing: one page with the name, the date and the picture.
    int pages = 0, pictures = 0;
    std::vector<std::string> printed;
    // The hook holds references to the locals above, so the previous one has to be put back before
    // they go out of scope.
    auto previous = SetStatisticsPreviewHook([&](EasyPrint& doc) {
      pages = static_cast<int>(doc.Pages().size());
      for (const ClsPagina& p : doc.Pages())
        for (const ClsComandi& c : p.Param) {
          if (c.Comando == cmd::kPrintLeft) printed.push_back(std::get<std::string>(c.P3));
          if (c.Comando == cmd::kPrintPicture) ++pictures;
        }
    });
    w.PrintButton()->click();
    SetStatisticsPreviewHook(previous);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(pictures, 1);
    ASSERT_GE(printed.size(), 1u);
    EXPECT_EQ(printed[0], "Nome Sistema = prova");
    EXPECT_TRUE(w.Esci(0)->isVisible());
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    w.Esci(0)->click();
    EXPECT_FALSE(w.isVisible());
  }
  {
    // Reopening draws the saved counts and counts nothing.
    Tortaa w(s_);
    w.atRunStart = [&] { ++runs; };
    // Drawn by the constructor already, before the window is shown.
    EXPECT_EQ(w.DrawnState(), 1);
    w.show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_DOUBLE_EQ(w.Chart()->Bar(1).topMm, 3.5);
    // Number 7 is 0.1 mm high when drawn from saved counts, not the 1 mm it has after a run.
    EXPECT_DOUBLE_EQ(w.Chart()->Bar(7).heightMm, 0.1);
    EXPECT_EQ(w.Table()->TextMatrix(1, 1), " 5");
    // Esc is the window's own stop-or-close button.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Closed());
  }
}

TEST_F(TortaaTest, AMissingOverflowFileIsToldAndClosesWithNothingKept) {
  SetSplitSystem(false);
  Tortaa w(s_);
  w.show();
  WaitIdle(w);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Sistema senza sviluppato = prova.cna");
  EXPECT_EQ(hooks_.shown[0].lines[1], "Il sistema  =  prova.cna");
  EXPECT_EQ(hooks_.shown[0].lines[2], "non e sviluppato, sviluppa il sistema prima!");
  EXPECT_FALSE(w.isVisible());
  // The three columns in the store could be counted before the file was missed, yet none of that
  // may reach the saved counts.
  for (int n = 0; n <= 55; ++n) EXPECT_EQ(s_.columns.NumberOccurrences[n], 0);
}

TEST_F(TortaaTest, ACloseDuringTheCountStopsItClosesAndKeepsTheEarlierCounts) {
  SetSplitSystem(true);
  s_.columns.NumberOccurrences[9] = 7;  // an earlier count, kept by a stop
  Tortaa w(s_);
  std::atomic<bool> asked{false};
  // The wait holds the counting thread until the window's thread has handled the close, so the
  // count cannot finish first. Run on the window's own thread it would hang, as the queued call
  // could not be delivered.
  w.atRunStart = [&] {
    QMetaObject::invokeMethod(&w, [&] {
      w.close();  // refused while counting: a stop
      asked = true;
    }, Qt::QueuedConnection);
    while (!asked) std::this_thread::yield();
  };
  w.show();  // the earlier counts are drawn: no count by itself
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // Seven is more than the five columns there are, so the bar is 96.6 mm high, above the full 69:
  // the height is not cut off.
  EXPECT_DOUBLE_EQ(w.Chart()->Bar(9).heightMm, 7 * 0.69 / 5 * 100);
  w.Esci(1)->click();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 10000 && w.isVisible()) QApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(hooks_.shown.empty());
  EXPECT_EQ(s_.columns.NumberOccurrences[9], 7);
  // 1 is in every column, so any partial count carried over would show here.
  EXPECT_EQ(s_.columns.NumberOccurrences[1], 0);
}

// Every label of both percent scales, "100" on the right the widest, lies
// whole in the chart and in the window (which prints as it shows).
TEST_F(TortaaTest, BothScalesShowTheirLabelsWhole) {
  Tortaa w(s_);
  const NumberDistributionView& chart = *w.Chart();
  const QFontMetrics metrics(NumberDistributionView::ScaleFont());
  for (int step = 1; step <= 10; ++step) {
    const QString label = QString::number(step * 10);
    for (bool right : {false, true}) {
      SCOPED_TRACE(label.toStdString() + (right ? " on the right" : " on the left"));
      const QRect r = chart.ScaleLabelRect(step, right);
      const int width = metrics.horizontalAdvance(label);
      // Labels on the right start at the rectangle's left edge, those on the left end at its right
      // edge. QRect::right() is the last pixel inside, hence the + 1: a 20 pixel label in pixels 0
      // to 29 starts at 10.
      const int start = right ? r.left() : r.right() + 1 - width;
      EXPECT_GE(start, 0);
      EXPECT_GE(r.width(), width);
      EXPECT_LE(start + width, chart.width());
      EXPECT_LE(chart.geometry().right(), w.rect().right());
    }
  }
}

}  // namespace
}  // namespace kvt::testing
