/*
 * Checks the chart window that shows which share of the possible draws gives each score. Tests set
 * up columns and prediction in the shared s_, open the window and pump events until the chart is
 * filled, a message appears or the window closes. The expected shares come from counting draws by
 * hand. Further checks cover painting, printing, the chart kept in s_ for the next opening, and
 * inputs for which the window closes without a chart.
 */
#include "analysis/ui/comfronto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>

#include "../../support/text_recorder.h"
#include "../../system/system_fixture.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "printing/easy_print.h"

namespace kvt::testing {
namespace {

class ComfrontoTest : public SystemTest {
 protected:
  // Marks the numbers up to lastInPlay with 1 and the rest with 0, overwriting earlier marks.
  // Tests with fixed numbers therefore write their 2s after this call.
  void SetColumns(const std::vector<ColumnNumbers>& cols, int lastInPlay) {
    s_.columns.ColumnsStore.Allocate(s_.columns.StoreCapacity);
    for (std::size_t i = 0; i < cols.size(); ++i) {
      const ColumnNumbers& c = cols[i];
      s_.columns.ColumnsStore.SetColumn(static_cast<Long>(i) + 1, c[0], c[1], c[2], c[3], c[4]);
    }
    s_.columns.StoredColumnCount = s_.columns.TotalColumnCount = static_cast<Long>(cols.size());
    for (int n = 1; n <= 55; ++n) s_.system.Prediction[n] = n <= lastInPlay ? 1 : 0;
  }
  // Shows the window and waits until its first run has ended or it closed.
  void OpenAndWait(Comfronto& w) {
    w.show();
    QElapsedTimer t;
    t.start();
    // The label of bar 0 is empty until the chart has been filled, which tells a run that has not
    // begun from one that has ended. A message also ends the wait, possibly before the window has
    // closed.
    do {
      QApplication::processEvents();
    } while (w.isVisible() && (w.Running() || w.Chart()->Bar(0).label.empty()) && hooks_.shown.empty() &&
             t.elapsed() < 10000);
    QApplication::processEvents();
  }
};

// Six numbers give six draws of five. One equals the column and scores 5; the other five each miss
// one of its numbers and score 4. That makes 1 / 6 = 16.6667 and 5 / 6 = 83.3333 percent.
TEST_F(ComfrontoTest, OneColumnOverSixNumbersIsShownSavedAndRestored) {
  SetColumns({{1, 2, 3, 4, 5}}, 6);
  int runs = 0;
  {
    Comfronto w(s_);
    w.atRunStart = [&] { ++runs; };
    EXPECT_EQ(w.windowTitle(), "Grafico vincite:");
    OpenAndWait(w);
    EXPECT_EQ(runs, 1);
    // The bar index is the number of points. Labels are padded to three digits before a decimal
    // point.
    EXPECT_EQ(w.Chart()->Bar(5).label, "016.6667");
    EXPECT_EQ(w.Chart()->Bar(4).label, "083.3333");
    EXPECT_EQ(w.Chart()->Bar(0).label, "000.0000");
    // Above the bars the percentages read with the comma, as every
    // statistics grid writes them.
    {
      // Painting onto the recorder collects the strings really drawn, which differ from the labels
      // in their decimal sign.
      TextRecorder drawn(w.Chart()->size());
      w.Chart()->render(&drawn);
      for (const char* shown : {"016,6667", "083,3333", "000,0000"}) EXPECT_TRUE(drawn.widths.count(shown)) << shown;
      EXPECT_FALSE(drawn.widths.count("016.6667"));
    }
    EXPECT_EQ(w.ProgressWidthTwips(), Comfronto::kProgressFullTwips);
    EXPECT_EQ(w.Esci(0)->text(), "Chiudi");
    EXPECT_TRUE(w.Esci(1)->isEnabled());
    // The chart text is kept in s_, which outlives the window; the second window below shows it
    // again.
    EXPECT_EQ(s_.columns.WinChartTexts(0, 5), "016.6667");

    // Printing: one page with the name and the picture; no new count after.
    std::vector<std::string> printed;
    int pages = 0, pictures = 0;
    // Receives the finished document instead of a preview, and counts its pages and pictures while
    // collecting the left-aligned texts.
    auto previous = SetStatisticsPreviewHook([&](EasyPrint& doc) {
      pages = static_cast<int>(doc.Pages().size());
      for (const ClsPagina& p : doc.Pages())
        for (const ClsComandi& c : p.Param) {
          if (c.Comando == cmd::kPrintLeft) printed.push_back(std::get<std::string>(c.P3));
          if (c.Comando == cmd::kPrintPicture) ++pictures;
        }
    });
    w.PrintButton()->click();
    // Taken out before the locals that the lambda writes to are gone.
    SetStatisticsPreviewHook(previous);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(pictures, 1);
    ASSERT_GE(printed.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(printed[0].rfind("Nome Sistema = ", 0), 0u);
    EXPECT_EQ(w.SkipAutoCompute(), 10);
    EXPECT_TRUE(w.Esci(0)->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    w.Esci(0)->click();
  }
  {
    // Reopening shows the saved chart and computes nothing.
    Comfronto w(s_);
    w.atRunStart = [&] { ++runs; };
    w.show();
    // Several passes, so that a wrongly queued run would have time to start and be counted.
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.SkipAutoCompute(), 1);
    EXPECT_EQ(w.Chart()->Bar(5).label, "016.6667");
    // A bar is 0.69 mm high per percent: 0.69 * 100 / 6 = 11.5 mm. Computed from the rounded label
    // 16.6667 it would be off by about 0.00002 mm, far beyond the tolerance, so the restored
    // height must keep more digits than the text.
    EXPECT_NEAR(w.Chart()->Bar(5).heightMm, 0.69 * 100 / 6, 1e-9);
    w.Esci(0)->click();
  }
}

TEST_F(ComfrontoTest, FiveFixedNumbersWithTheOptionCloseWithAMessage) {
  SetColumns({{1, 2, 3, 4, 5}}, 8);
  // Five fixed numbers would fill a whole draw, and the window accepts four at most while the box
  // is ticked.
  for (int n = 1; n <= 5; ++n) s_.system.Prediction[n] = 2;
  s_.system.PredictionFixedCount = 5;
  Comfronto w(s_);
  EXPECT_TRUE(w.CapogiochiBox()->isChecked());
  OpenAndWait(w);
  // OpenAndWait may return as soon as the message is recorded; these passes let the window finish
  // closing.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  ASSERT_EQ(hooks_.shown.size(), 1u);
  EXPECT_EQ(hooks_.shown[0].caption, "Troppi capogiochi:");
  EXPECT_EQ(hooks_.shown[0].lines[2], "Troppe Fisse: Max 4 fisse !");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(s_.columns.WinChartTexts(1, 5), "");
}

TEST_F(ComfrontoTest, FourFixedNumbersCountNMinusFourDraws) {
  // With four of the ten numbers fixed, only the fifth place of a draw is free, and 10 - 4 = 6
  // numbers can take it. Only 5 completes the column.
  SetColumns({{1, 2, 3, 4, 5}}, 10);
  for (int n = 1; n <= 4; ++n) s_.system.Prediction[n] = 2;
  s_.system.PredictionFixedCount = 4;
  Comfronto w(s_);
  OpenAndWait(w);
  // Six draws hold 1 2 3 4: one scores 5, five score 4.
  EXPECT_EQ(w.Chart()->Bar(5).label, "016.6667");
  EXPECT_EQ(w.Chart()->Bar(4).label, "083.3333");
  w.Esci(0)->click();
}

TEST_F(ComfrontoTest, FewerThanFiveNumbersCloseWithoutAMessage) {
  // Four numbers in play cannot form a draw of five, so there is nothing to count. The wait ends
  // because the window is no longer visible.
  SetColumns({{1, 2, 3, 4, 5}}, 4);
  Comfronto w(s_);
  OpenAndWait(w);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_TRUE(hooks_.shown.empty());
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace kvt::testing
