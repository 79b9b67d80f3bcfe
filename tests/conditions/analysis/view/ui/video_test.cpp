/*
 * Drives the Video window through its buttons, check box, scroll bar and grids, then reads back
 * the cells, labels and chart bars. The tests work on the shared state s_, partly filled before
 * the window opens and partly changed while it is open, and close the window at the end. Requests
 * to the surrounding program go through the links, which here only record them, so a test can
 * compare their order and content.
 */
#include "conditions/analysis/view/ui/video.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "../../../../system/system_fixture.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "platform/flex_grid.h"
#include "printing/easy_print.h"
#include "platform/units.h"

namespace kvt::testing {
namespace {

class VideoTest : public SystemTest {
 protected:
  // The callbacks capture this, so they are valid only while the fixture lives.
  VideoLinks Links() {
    VideoLinks l;
    l.openWindow = [this](std::string_view name) {
      // The id is read at the moment of the request, so a recorded pair proves that
      // CurrentConditionId was set before the editor was asked for.
      opened.emplace_back(std::string(name), s_.shell.CurrentConditionId);
      return true;
    };
    l.setStatisticsCommands = [this](bool on) { commands.push_back(on); };
    return l;
  }
  std::vector<std::pair<std::string, int>> opened;
  std::vector<bool> commands;
};

TEST_F(VideoTest, EmptyDistributionsOpenOnSequele) {
  s_.columns.PassedColumnCount = 40;
  s_.system.StatisticsSwitch = 0;
  auto* w = new Video(s_, Links());
  w->show();
  EXPECT_EQ(w->windowTitle(), "Condizioni sul sistema in corso:");
  EXPECT_EQ(w->Label(5)->text(), "Col.Elaborate = 40");
  EXPECT_EQ(w->Label(1)->text(), "  Condizioni uno:");
  EXPECT_TRUE(w->Check1()->isChecked());
  // Expected to be 1 while the window is open and 0 after close, so closing is part of what this
  // test checks.
  EXPECT_EQ(s_.system.ScrutinyPointsCap, 1);
  EXPECT_EQ(w->Grid(1)->TextMatrix(1, 0), "0 = 0");
  EXPECT_EQ(w->Grid(8)->TextMatrix(0, 0), "Consec. 2 P.n");
  EXPECT_EQ(w->Grid(16)->TextMatrix(0, 0), "Interruz. pari");
  EXPECT_TRUE(w->Grid(35)->isVisible());
  EXPECT_FALSE(w->Grid(23)->isVisible());

  w->PanelButton(0)->click();
  EXPECT_EQ(w->Grid(0)->TextMatrix(4, 0), "5 =  -");
  EXPECT_EQ(w->Label(6)->text(), " 0 =  0");
  for (int k = 0; k <= 55; ++k) EXPECT_FALSE(w->Chart()->BarShown(k));
  w->PanelButton(3)->click();
  EXPECT_EQ(w->Grid(33)->TextMatrix(5, 0), " 5 =  -");

  // From here the label has to show the final count, 2, in place of the 40 passed columns.
  s_.columns.FinalColumnCount = 2;
  w->PanelButton(2)->click();
  EXPECT_EQ(w->Label(5)->text(), "Col.Elaborate = 2");
  EXPECT_EQ(w->Grid(23)->TextMatrix(2, 0), "1 = 0");
  EXPECT_EQ(w->Grid(23)->TextMatrix(3, 0), "");
  EXPECT_FALSE(w->Grid(31)->isVisible());
  w->close();
  EXPECT_EQ(s_.system.ScrutinyPointsCap, 0);
}

TEST_F(VideoTest, ChartBarsFollowTheCounts) {
  auto& d = s_.developmentStatistics.ValueGridDistribution;
  // The largest count sets the scale: 24 takes the full 42 mm and 12 half of it, 21 mm. Two bars
  // share the maximum to show that equal counts give equal heights.
  d(0, 7) = 12;
  d(0, 20) = 24;
  d(0, 55) = 24;
  auto* w = new Video(s_, Links());
  w->show();
  w->PanelButton(0)->click();
  EXPECT_EQ(w->Label(1)->text(), "  Picchetto  ");
  EXPECT_TRUE(w->Chart()->BarShown(7));
  EXPECT_FALSE(w->Chart()->BarShown(8));
  EXPECT_EQ(w->Chart()->BarRect(20).height(), w->Chart()->BarRect(55).height());
  EXPECT_NEAR(w->Chart()->BarRect(20).height(), MillimetresToPixelsY(42), 2);
  EXPECT_NEAR(w->Chart()->BarRect(7).height(), MillimetresToPixelsY(21), 2);
  // Bar k starts at 16.5 + 2.93 * (k + 1) mm, hence the 8 for bar 7: 39.94 mm. The tolerance
  // covers rounding to whole pixels.
  EXPECT_NEAR(w->Chart()->BarRect(7).left(), MillimetresToPixelsX(16.5 + 2.93 * 8), 1);
  // Value v sits in row (v - 1) % 10 and column (v - 1) / 10: 7 in row 6, column 0, and 55 in row
  // 4, column 5.
  EXPECT_EQ(w->Grid(0)->TextMatrix(6, 0), "7 = 12");
  EXPECT_EQ(w->Grid(0)->TextMatrix(4, 5), "55 = 24");
  w->Chart()->onHover(7);
  EXPECT_EQ(w->Label(2)->text(), QString::fromUtf8("N° =  7 Quantita =  12"));

  // Distances: "D. Max." reads row 1; an empty row hides the earlier bars.
  d(2, 30) = 5;
  // The count for 30 was written after the window opened, so the click has to read the state
  // afresh.
  w->PanelButton(5)->click();
  EXPECT_EQ(w->Label(1)->text(), "  Distanze estreme  ");
  EXPECT_TRUE(w->Chart()->BarShown(30));
  w->SubButton(3)->click();
  EXPECT_EQ(w->Label(1)->text(), "  Distanza massima  ");
  EXPECT_FALSE(w->Chart()->BarShown(30));
  w->RightClickGrid(0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::make_pair(std::string("CondizioniTre"), 3));
  w->close();
}

TEST_F(VideoTest, SumsScrollAndRightClicks) {
  s_.developmentStatistics.SumDistribution(3, 265) = 4;
  auto* w = new Video(s_, Links());
  w->show();
  w->PanelButton(3)->click();
  EXPECT_TRUE(w->Scrol()->isVisible());
  EXPECT_EQ(w->Grid(33)->TextMatrix(0, 6), " 150 =  -");
  EXPECT_EQ(w->Grid(33)->TextMatrix(25, 6), " 175 =  -");
  // Sum 265 reaches row 25 only at the far end of the scroll (240 + 25), and the click on the sub
  // button below must keep that position.
  w->Scrol()->setValue(w->Scrol()->maximum());
  EXPECT_EQ(w->Grid(33)->TextMatrix(0, 6), " 240 =  -");
  w->SubButton(4)->click();
  EXPECT_EQ(w->Label(1)->text(), "  Somma ritardi  ");
  EXPECT_EQ(w->Grid(33)->TextMatrix(25, 6), " 265 = 4");
  w->RightClickGrid(33);
  w->PanelButton(1)->click();
  w->RightClickGrid(2);
  w->RightClickGrid(8);
  w->PanelButton(9)->click();
  w->RightClickGrid(20);
  s_.run.DevelopmentRunning = 1;
  w->RightClickGrid(20);  // ignored while a development runs
  s_.run.DevelopmentRunning = 0;
  // Four entries for five right clicks, in the order of the clicks.
  const std::vector<std::pair<std::string, int>> expected{
      {"CondizioneDue", 4}, {"ConBuconero", 1}, {"CondizSequenze", 8}, {"CondizSequenze", 49}};
  EXPECT_EQ(opened, expected);
  w->close();
}

TEST_F(VideoTest, CheckBoxSwitchesTheStatistics) {
  s_.system.StatisticsSwitch = 3;
  auto* w = new Video(s_, Links());
  w->show();
  w->Check1()->click();
  EXPECT_EQ(s_.system.StatisticsSwitch, 2);
  w->Check1()->click();
  EXPECT_EQ(s_.system.StatisticsSwitch, 3);
  // Set behind the window's back while the box is ticked, so the next click clears it: 1 becomes
  // 0.
  s_.system.StatisticsSwitch = 1;
  w->Check1()->click();
  EXPECT_EQ(s_.system.StatisticsSwitch, 0);
  w->Check1()->click();
  EXPECT_EQ(s_.system.StatisticsSwitch, 1);
  // One call for each click, carrying the new tick; opening the window must add none.
  EXPECT_EQ(commands, (std::vector<bool>{false, true, false, true}));
  w->close();
}

// The printed page: the system's name, the date and the window's picture on
// one page; the window's controls come back after it.
TEST_F(VideoTest, PrintsOnePageWithTheWindowPicture) {
  s_.system.CurrentSystemName = "prova";
  auto* w = new Video(s_, Links());
  w->show();
  std::vector<std::string> printed;
  int pages = 0, pictures = 0;
  // The hook captures locals of this test by reference, so the previous one is put back before
  // they go out of scope.
  auto previous = SetStatisticsPreviewHook([&](EasyPrint& doc) {
    pages = static_cast<int>(doc.Pages().size());
    for (const ClsPagina& p : doc.Pages())
      for (const ClsComandi& c : p.Param) {
        if (c.Comando == cmd::kPrintLeft) printed.push_back(std::get<std::string>(c.P3));
        if (c.Comando == cmd::kPrintPicture) ++pictures;
      }
  });
  w->ComStampa()->click();
  SetStatisticsPreviewHook(previous);
  // The counters start at 0, so a hook that never ran fails here as well.
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(pictures, 1);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed[0], "Nome Sistema = prova");
  EXPECT_TRUE(w->Check1()->isVisible());
  w->close();
}

}  // namespace
}  // namespace kvt::testing
