// The statistical prediction, the delays, and the two combination analysis
// windows driven as a user does.
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include "../../system/ui/board_ui_fixture.h"
#include "../statistics_fixture.h"
#include "archive/archive_files.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "conditions/engine/redevelopment.h"
#include "core/text_file.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "statistics/capogioco_statistics.h"
#include "statistics/ui/stat_analisi.h"
#include "statistics/ui/stat_analisi2.h"
#include "statistics/ui/stat_computer.h"
#include "statistics/ui/statistiche_s.h"

namespace kvt::testing {
namespace {

// The board redrawn from the state, as the main window does.
class RedrawingHooks : public RoutingHooks {
 public:
  // The base class answers first, then the board is drawn from the state as it stands. Without a
  // board only the base part runs.
  void RefreshPredictionBoard() override {
    RoutingHooks::RefreshPredictionBoard();
    if (board) board->RefreshPredictionBoard();
  }
};

class CountingEngines : public DevelopmentEngines {
 public:
  std::atomic<int> runs{0};
  // Counts the call and develops nothing, so a test can tell how many developments one action has
  // caused.
  void Develop(EngineRun& /*run*/) override { ++runs; }
};

class ArchiveStatisticsWindows : public BoardWindowTest {
 protected:
  // The base SetUp comes first because board_ui_ is taken from it. From here on the state calls
  // redraw_ instead of the hooks set there, and the two links only count their calls.
  void SetUp() override {
    BoardWindowTest::SetUp();
    redraw_.board = board_ui_.get();
    s_.hooks = &redraw_;
    links_.openSearchSettings = [this] { ++searches_; };
    links_.boardSteps = [this] { ++boardSteps_; };
  }
  // The order matters. The queue is run until the controller is idle, since a run in progress
  // still needs its queue and engines; then the state lets go of the controller before it is
  // destroyed, so no pointer to it is left behind. The windows go next, while the state they refer
  // to still exists, and the base class comes last.
  void TearDown() override {
    if (controller_) {
      queue_.RunUntil([this] { return !controller_->Running(); }, std::chrono::seconds(10));
      s_.run.Recount = nullptr;
      controller_.reset();
    }
    // topLevelWidgets returns a list of its own, so deleting widgets does not disturb the loop.
    // Windows that a test holds on its stack are already gone; those made with new are deleted
    // here.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<StatisticsWindow*>(w)) delete w;
    BoardWindowTest::TearDown();
  }
  // Writes the archive file and sets the draw count in the state to match. A test that adds lines
  // to the file afterwards has to correct the count itself.
  void Archive(const std::vector<StatDraw>& draws) {
    WriteArchive(s_.Path(kWorkingArchive), draws);
    s_.archive.ArchiveDrawCount = static_cast<int>(draws.size());
  }
  // In Prediction 2 marks a fixed number and 1 a number in play. The fixed count is set, not added
  // to, so one call must name all the fixed numbers, each once.
  void Fix(std::initializer_list<int> numbers) {
    for (int n : numbers) s_.system.Prediction[n] = 2;
    s_.system.PredictionFixedCount = static_cast<Long>(numbers.size());
  }
  // Adds up the comparisons, each worth 0 or 1, over numbers 1 to 55; index 0 is not looked at.
  int Count(int value) const {
    int c = 0;
    for (int n = 1; n <= 55; ++n) c += s_.system.Prediction[n] == value;
    return c;
  }
  // Answers the next file dialogs with `path` (empty: cancel).
  FileDialogResponder Answer(const std::filesystem::path& path) {
    return SetFileDialogResponder([path](const FileDialogRequest&) -> std::optional<std::string> {
      if (path.empty()) return std::nullopt;
      return path.string();
    });
  }

  RedrawingHooks redraw_;
  StatisticsLinks links_;
  int searches_ = 0, boardSteps_ = 0;
  CountingEngines engines_;
  TaskQueue queue_;
  // Declared after engines_ and queue_ because members are destroyed in reverse order, so the
  // controller goes before the two it was built on.
  std::unique_ptr<RecountController> controller_;
};

TEST_F(ArchiveStatisticsWindows, BandsOfTenBesideThreeFixedNumbers) {
  Archive(RandomDraws(400, 4));
  Fix({1, 2, 3});
  StatComputer w(s_, links_);
  EXPECT_EQ(w.windowTitle(), "Pronostico statistico:");
  EXPECT_FALSE(w.FramSviluppo()->isVisibleTo(&w));  // no live recount
  // Three bands of 10 ask for 30 numbers, which are chosen beside the three fixed ones and do not
  // replace them.
  for (int i = 1; i <= 3; ++i) w.Slider1(i)->setValue(10);
  EXPECT_EQ(w.LabelPro(2)->text(), "10");
  ASSERT_TRUE(w.CommPron()->isEnabled());
  w.CommPron()->click();
  EXPECT_EQ(Count(1), 30);
  EXPECT_EQ(Count(2), 3);
  EXPECT_EQ(s_.system.SystemModified, 1);
  EXPECT_GE(boardSteps_, 1);
  // The caption counts the fixed numbers with those in play, 30 + 3.
  EXPECT_EQ(Labba(0), " 33");
  // The columns of five out of 33 numbers: 33 * 32 * 31 * 30 * 29 / 120 = 237336.
  EXPECT_EQ(Labba(1).toStdString(), Str(237336));
  // 20 + 20 + 13 = 53 besides three fixed numbers does not fit.
  w.Slider1(1)->setValue(20);
  w.Slider1(2)->setValue(20);
  w.Slider1(3)->setValue(13);
  EXPECT_FALSE(w.CommPron()->isEnabled());
  // All three labels turn red, not just that of the slider moved last, because the sum is what
  // does not fit.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(LongFromColor(w.LabelPro(i)->palette().color(QPalette::Window)), RgbLong(255, 0, 0));
  // 20 + 20 + 12 = 52 is exactly the 55 - 3 numbers that are not fixed, so the limit itself is
  // still allowed.
  w.Slider1(3)->setValue(12);
  EXPECT_TRUE(w.CommPron()->isEnabled());
}

// Lines that hold no draw (a number twice, a number above 55 on the last
// line) are left out of the bands and named; the other draws are counted.
TEST_F(ArchiveStatisticsWindows, BandsCountTheGoodDrawsAndNameTheDamagedLines) {
  // Three equal draws make the outcome certain: five numbers came out three times and the others
  // never.
  std::vector<StatDraw> draws(3);
  for (StatDraw& d : draws) d.numbers = {10, 20, 30, 40, 50};
  Archive(draws);
  {
    std::ofstream f(s_.Path(kWorkingArchive), std::ios::binary | std::ios::app);
    f << "06-06-08-09-11    04-01-2000\r\n01-25-27-37-77    05-01-2000\r\n";
  }
  // Archive has set the count to 3, so the two lines added by hand are counted in here.
  s_.archive.ArchiveDrawCount = 5;
  StatComputer w(s_, links_);
  // Only the first band is filled; the other two are set to zero so that nothing but the most
  // frequent numbers is chosen.
  w.Slider1(1)->setValue(5);
  w.Slider1(2)->setValue(0);
  w.Slider1(3)->setValue(0);
  w.CommPron()->click();
  // Two damaged lines give one message, which quotes the first and tells how many there are.
  ASSERT_EQ(redraw_.platformMessages.size(), 1u);
  EXPECT_EQ(redraw_.platformMessages[0].text,
            "La riga 4 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
            "\"06-06-08-09-11    04-01-2000\". Le righe non valide sono 2. "
            "Le statistiche le lasciano fuori e usano le altre estrazioni.");
  // The most frequent five are the numbers of the three good draws.
  EXPECT_EQ(Count(1), 5);
  for (int n : {10, 20, 30, 40, 50}) EXPECT_EQ(s_.system.Prediction[n], 1) << n;
}

TEST_F(ArchiveStatisticsWindows, RandomPredictionAddAndRemove) {
  Fix({9});
  StatComputer w(s_, links_);
  w.CommComputer(0)->click();  // the box is empty: nothing
  EXPECT_EQ(Count(1), 0);
  w.TexNumComp()->setFocus();
  QTest::keyClicks(w.TexNumComp(), "7x7");
  EXPECT_EQ(w.TexNumComp()->text(), "55");  // 77 is cut to 55; "x" dropped
  EXPECT_EQ(w.RequestedCount(), 55);
  w.CommComputer(0)->click();  // 55 beside a fixed number: nothing
  EXPECT_EQ(Count(1), 0);
  w.TexNumComp()->clear();
  QTest::keyClicks(w.TexNumComp(), "12");
  w.CommComputer(0)->click();
  EXPECT_EQ(Count(1), 12);
  // The random choice leaves a fixed number as it is and does not count it among the 12.
  EXPECT_EQ(s_.system.Prediction[9], 2);
  // Button 1 adds one random number and button 2 takes one away: 12 + 1 - 2 = 11.
  w.CommComputer(1)->click();
  EXPECT_EQ(Count(1), 13);
  w.CommComputer(2)->click();
  w.CommComputer(2)->click();
  EXPECT_EQ(Count(1), 11);
  EXPECT_EQ(w.InPlayCount(), 11);
  // 11 numbers in play and the fixed 9.
  EXPECT_EQ(Labba(0), " 12");
}

TEST_F(ArchiveStatisticsWindows, InsertRedevelopsOnceThroughTheController) {
  // The controller gets its results back through queue_, so its run completes only while the test
  // runs that queue.
  controller_ = std::make_unique<RecountController>(s_, engines_, queue_.Poster());
  s_.run.Recount = controller_.get();
  // With a controller and the immediate recount on, the window shows its development frame, which
  // the bands test above finds hidden.
  s_.system.ImmediateRecount = 1;
  // Any count that is not zero serves here, as the caption is compared with what
  // ColumnCountCaption makes of the same value.
  s_.columns.StoredColumnCount = 4;
  Archive(RandomDraws(100, 6));
  StatComputer w(s_, links_);
  ASSERT_TRUE(w.FramSviluppo()->isVisibleTo(&w));
  EXPECT_EQ(w.LabSegno()->text().toStdString(), ColumnCountCaption(4));
  w.Slider1(1)->setValue(8);
  w.CommPron()->click();
  // The owner is noted during the click, before the queue has been run.
  EXPECT_EQ(s_.run.RecountOwner, recount_owner::StatComputer);
  ASSERT_TRUE(queue_.RunUntil([this] { return !controller_->Running(); }, std::chrono::seconds(10)));
  // Eight numbers enter the prediction, yet they must lead to one run in all and not to one for
  // each number.
  EXPECT_EQ(controller_->FinishedRuns(), 1);
  EXPECT_EQ(engines_.runs.load(), 1);
  EXPECT_EQ(w.LabSegno()->text().toStdString(), ColumnCountCaption(s_.columns.StoredColumnCount));
  EXPECT_EQ(w.LabSegno()->text().left(7), "Sistema");
}

TEST_F(ArchiveStatisticsWindows, DelaysOfTheLatestDrawsTextWorkbookAndPrint) {
  auto draws = RandomDraws(1000, 9);
  // Number 1 only in the oldest 700 draws: not shown.
  for (std::size_t i = 700; i < draws.size(); ++i)
    if (std::find(draws[i].numbers.begin(), draws[i].numbers.end(), 1) != draws[i].numbers.end()) draws[i] = Filler(0);
  Archive(draws);
  StatisticheS w(s_, links_);
  EXPECT_EQ(w.windowTitle(), "Ritardi:");
  FlexGrid* g = w.MSFrequenza();
  ASSERT_GT(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(0, 0), "Rit.");
  EXPECT_EQ(g->TextMatrix(0, 6), QString::fromUtf8("5°"));
  // Row 0 is the heading and the delays fall downwards, so the newest draw, with delay 0, is the
  // last row.
  const int last = g->Rows() - 1;
  EXPECT_EQ(g->TextMatrix(last, 0), " 0");
  // The five numbers of a draw stand in columns 2 to 6, hence p + 2.
  for (int p = 0; p < 5; ++p)
    EXPECT_EQ(g->TextMatrix(last, p + 2).toStdString(), Str(draws.back().numbers[static_cast<std::size_t>(p)]));
  int shown = 0;
  for (int r = 1; r <= last; ++r)
    for (int c = 2; c <= 6; ++c) {
      shown += !g->TextMatrix(r, c).isEmpty();
      EXPECT_NE(g->TextMatrix(r, c), " 1");
    }
  // Each of the 55 numbers but 1 takes one cell, in the row of its latest exit.
  EXPECT_EQ(shown, 54);
  EXPECT_FALSE(w.ComandiF(1)->isEnabled());

  const auto text = home_ / "ritardi.txt";
  // The responder in force before is kept and put back once both files are saved, or later tests
  // would get this answer. The second call of Answer does not keep its result, since that would be
  // this test's own responder.
  auto previous = Answer(text);
  w.ComandiF(2)->click();
  const auto lines = Lines(Read(text));
  // Five lines come before the rows, and the last of them is the heading.
  ASSERT_EQ(lines.size(), 5u + static_cast<std::size_t>(last));
  EXPECT_EQ(lines[4].size(), 59u);  // "°" is one byte in the file
  for (std::size_t i = 5; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 58u);
  const auto book = home_ / "ritardi.xlsx";
  Answer(book);
  w.ComandiF(0)->click();
  EXPECT_TRUE(std::filesystem::exists(book));
  SetFileDialogResponder(previous);
  int pages = 0;
  // The hook receives the finished document in place of a preview on screen, so the pages can be
  // counted without a user.
  auto previousPreview = SetStatisticsPreviewHook([&](EasyPrint& doc) { pages = static_cast<int>(doc.Pages().size()); });
  w.ComandiF(3)->click();
  SetStatisticsPreviewHook(previousPreview);
  // A page takes 90 rows, so 90 still fit on one and the 91st opens the second.
  EXPECT_EQ(pages, last <= 90 ? 1 : 2);
  int helps = 0;
  links_.showHelp = [&helps] { ++helps; };
  StatisticheS again(s_, links_);
  again.findChild<QWidget*>("ImageHelp")->setFocus();
  // The click is called by name through Qt's meta-object system, so the test does not need the
  // class of the image.
  QMetaObject::invokeMethod(again.findChild<QObject*>("ImageHelp"), "click");
  EXPECT_EQ(helps, 1);
  w.ComandiF(4)->click();
  EXPECT_EQ(searches_, 1);
  // Opening the search settings leaves the delays already listed in place.
  EXPECT_EQ(g->Rows(), last + 1);
}

TEST_F(ArchiveStatisticsWindows, AWorkbookTypedWithoutExtensionIsSavedAsXlsx) {
  Archive(RandomDraws(100, 6));
  StatisticheS w(s_, links_);
  auto previous = Answer(home_ / "freq55");
  w.ComandiF(0)->click();
  SetFileDialogResponder(previous);
  EXPECT_TRUE(std::filesystem::exists(home_ / "freq55.xlsx"));
  // The extension is added before the file is written, so no file with the bare name appears
  // beside the workbook.
  EXPECT_FALSE(std::filesystem::exists(home_ / "freq55"));
}

TEST_F(ArchiveStatisticsWindows, ChosenNumberOutThreeTimes) {
  // Number 7 is planted in draws 3, 10 and 11 of 20. The fillers start at 41, so whatever comes
  // out beside it is known.
  Archive(MakeDraws(20, {{3, {7, 10, 20, 30, 40}}, {10, {1, 7, 9, 11, 12}}, {11, {2, 7, 9, 13, 14}}}));
  StatAnalisi w(s_, links_);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Analisi sulle Combinazioni:");
  // The board has ten numbers to a row, so row r and column c stand for r * 10 + c + 1: (0, 6) is
  // 7, and (4, 9) further down is 50.
  w.ClickNumber(0, 6);  // 7
  EXPECT_TRUE(w.Chosen(7));
  FlexGrid* exits = w.MSFlUscite();
  ASSERT_EQ(exits->Rows(), 4);
  // Column 3 holds the steps from one exit to the next: 3 from the start, 10 - 3 = 7 and 11 - 10 =
  // 1.
  EXPECT_EQ(exits->TextMatrix(1, 3), "3");
  EXPECT_EQ(exits->TextMatrix(2, 3), "7");
  EXPECT_EQ(exits->TextMatrix(3, 3), "1");
  FlexGrid* d = w.MSFDettagli();
  EXPECT_EQ(d->TextMatrix(1, 1), " 3");
  // 20 draws over 3 exits, shown with a decimal comma.
  EXPECT_EQ(d->TextMatrix(3, 1), "6,67");
  // The last exit is draw 11, so the delay is 9, and 9 over 20 / 3 gives 1,35.
  EXPECT_EQ(d->TextMatrix(6, 1), "1,35");
  EXPECT_EQ(d->TextMatrix(7, 0), "Ritardo Relativo:");
  EXPECT_EQ(d->TextMatrix(7, 1), " 2");
  EXPECT_EQ(d->TextMatrix(8, 1), " 0");
  EXPECT_EQ(d->TextMatrix(9, 1), " 17");
  EXPECT_TRUE(d->TextMatrix(2, 1).endsWith(QString::fromUtf8("   N°11")));
  // Before sorting, the row is the number itself: 9 came out with 7 in draws 10 and 11.
  EXPECT_EQ(w.MSFInsieme()->TextMatrix(9, 1), "2");
  EXPECT_EQ(w.MSFQuadrante()->CellBackColorAt(0, 6), RgbLong(255, 0, 0));
  // Sorted by the together count, descending: 7 (3 exits) first.
  w.AggElim(3)->click();
  EXPECT_EQ(w.MSFInsieme()->TextMatrix(1, 0), "7");
  // A key: the blank chooses 50 and the cursor goes back to number 1.
  w.MSFQuadrante()->SetRow(4);
  w.MSFQuadrante()->SetCol(9);
  w.QuadrantKey(' ');
  EXPECT_TRUE(w.Chosen(50));
  EXPECT_EQ(w.MSFQuadrante()->Row(), 0);
  EXPECT_EQ(w.MSFQuadrante()->Col(), 0);
  EXPECT_EQ(exits->Rows(), 1);  // 7 and 50 never came out together
  // Unchoosing every number empties the lists, the measures stay.
  w.QuadrantKey(8);  // on 1: not chosen, nothing changes but the analysis runs
  // A click on a chosen number unchooses it. Once 50 is gone, 7 alone is analysed again, and this
  // is the analysis whose measures stay after 7 goes too.
  w.ClickNumber(4, 9);
  w.ClickNumber(0, 6);
  EXPECT_EQ(exits->Rows(), 1);
  EXPECT_EQ(w.MSFlAnnoUscite()->Rows(), 1);
  EXPECT_EQ(w.MSFInsieme()->TextMatrix(7, 1), "0");
  EXPECT_EQ(d->TextMatrix(1, 1), " 3");  // from the last analysis, 7 alone
}

class CombinationAnalysis : public ArchiveStatisticsWindows {
 protected:
  // The window is left to TearDown, which deletes it with the other statistics windows. It is
  // shown at once because the tests of Label2 and Label3 ask isVisible, which is false for
  // children of a hidden window.
  StatAnalisi2* Open() {
    auto* w = new StatAnalisi2(s_, links_);
    w->show();
    return w;
  }
};

TEST_F(CombinationAnalysis, NumbersViewCapogiocoRowsSortsAndStop) {
  Archive(MakeDraws(20, {{3, {3, 7, 20, 30, 40}}, {10, {1, 3, 7, 9, 11}}}));
  StatAnalisi2* w = Open();
  EXPECT_EQ(w->windowTitle(), "Analisi sulle Combinazioni  2:");
  FlexGrid* t = w->MSFLStatistiche();
  // The heading and the 55 numbers, so each number stands in the row of the same index.
  ASSERT_EQ(t->Rows(), 56);
  EXPECT_EQ(w->Label1()->text(), "55");
  EXPECT_EQ(t->TextMatrix(7, 0), " 7");
  EXPECT_EQ(t->TextMatrix(7, 1), " 2");
  // "Ambo" before a capogioco: the message and an empty table.
  w->TabStrip1()->setCurrentIndex(1);
  ASSERT_EQ(redraw_.platformMessages.size(), 1u);
  // The analysis does not start without a capogioco; the table keeps its heading only.
  EXPECT_EQ(redraw_.platformMessages[0].text, "Inserire un CapoGioco..\nSelezionare un numero nel quadrante accanto");
  EXPECT_EQ(t->Rows(), 1);
  w->QuadrantClick(0, 6);
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(w->Capogioco(), 7);
  // The heading and the 54 partners of 7. The label beside the table counts the heading in this
  // view.
  ASSERT_EQ(t->Rows(), 55);
  EXPECT_EQ(w->Label1()->text(), "55");
  EXPECT_EQ(t->TextMatrix(1, 0), "07-01");
  EXPECT_EQ(t->TextMatrix(3, 0), "07-03");
  // Out in draws 3 and 10 of 20: 20 / 2 = 10,00, a delay of 20 - 10 = 10, six draws between the
  // exits as longest absence, and 10 / 10 = 1,00.
  const QStringList row{"07-03", " 2", "10,00", " 10", " 6", "1,00"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(t->TextMatrix(3, c), row[c]);
  // A cycle that shows 1,00 is already orange and bold.
  EXPECT_EQ(t->CellForeColorAt(3, 5), RgbLong(255, 128, 0));
  EXPECT_TRUE(t->CellFontBoldAt(3, 5));
  EXPECT_EQ(w->AggElim(0)->text(), "Combinazioni <>");
  // "Uscite <>": descending, then ascending; a new capogioco keeps it.
  w->AggElim(1)->click();
  EXPECT_EQ(t->TextMatrix(1, 1), " 2");
  w->AggElim(1)->click();
  EXPECT_EQ(t->TextMatrix(1, 1), " 0");
  // No draw holds 23, so all its pairs have zero exits; the chosen order is seen in SortColumn.
  w->QuadrantClick(2, 2);  // 23
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(w->SortColumn(), 1);
  EXPECT_EQ(t->TextMatrix(1, 1), " 0");
  // "Cinquina" for a number no draw holds: no row.
  w->TabStrip1()->setCurrentIndex(4);
  ASSERT_TRUE(w->WaitIdle());
  EXPECT_EQ(t->Rows(), 1);
  EXPECT_EQ(w->Label1()->text(), "0");
}

TEST_F(CombinationAnalysis, TriplesInTextOrderAndAStopKeepsTheRowsSoFar) {
  Archive(RandomDraws(3000, 21));
  StatAnalisi2* w = Open();
  FlexGrid* t = w->MSFLStatistiche();
  w->QuadrantClick(2, 2);  // 23
  w->TabStrip1()->setCurrentIndex(2);
  ASSERT_TRUE(w->WaitIdle());
  // 54 * 53 / 2 = 1431 triples and the heading; the label shows the same sum.
  ASSERT_EQ(t->Rows(), 1432);
  EXPECT_EQ(w->Label1()->text(), "1432");
  EXPECT_EQ(t->TextMatrix(1, 0), "23-01-02");
  EXPECT_TRUE(w->TabStrip1()->isEnabled());
  // A stop asked before the run ends it at its first progress point.
  w->TabStrip1()->setCurrentIndex(3);
  // Changing the tab starts the run and returns before it ends. Until then the tabs are locked, so
  // a second analysis cannot be started over the first.
  ASSERT_TRUE(w->AnalysisRunning());
  EXPECT_FALSE(w->TabStrip1()->isEnabled());
  w->CalcSviluppo()->click();
  ASSERT_TRUE(w->WaitIdle());
  // A full run would list 54 * 53 * 52 / 6 = 24804 rows, 24805 with the heading, so fewer rows
  // prove that the stop was heeded.
  EXPECT_LT(t->Rows(), 24805);
  EXPECT_TRUE(w->TabStrip1()->isEnabled());
  EXPECT_TRUE(w->CommSalvaTXT()->isEnabled());
  // Rows so far stay in their listing order.
  for (int r = 2; r < t->Rows(); ++r) ASSERT_LT(t->TextMatrix(r - 1, 0), t->TextMatrix(r, 0));
}

TEST_F(CombinationAnalysis, SaveEveryPairOnceAfterAStaleStopAndKeepTheOldFileOnAFullDisk) {
  Archive(MakeDraws(20, {{5, {1, 2, 10, 20, 30}}, {9, {1, 2, 11, 21, 31}}}));
  StatAnalisi2* w = Open();
  // No progress of a save stands beside its button before one runs.
  EXPECT_FALSE(w->Label2()->isVisible());
  EXPECT_FALSE(w->Label3()->isVisible());
  w->CalcSviluppo_Click();  // a request left over from an idle window
  const auto file = home_ / "tutti.txt";
  auto previous = Answer(file);
  w->CommSalvaTXT()->click();
  // The save goes on after the click returns, so the file may be read only after WaitIdle.
  EXPECT_TRUE(w->AnalysisRunning());
  ASSERT_TRUE(w->WaitIdle());
  auto lines = Lines(Read(file));
  // A stop left over from the idle window would cut this short; the heading and all 1485 pairs
  // must be there.
  ASSERT_EQ(lines.size(), 1u + 1485u);
  EXPECT_EQ(lines[0], kCombinationStatsHeader);
  // The pair is out in draws 5 and 9 of 20. The longest absence is the 4 draws before the first
  // exit, more than the 3 between the two.
  EXPECT_EQ(lines[1], CombinationStatsLine(2, "01-02", MeasuresOf(20, 2, 9, 4)));
  EXPECT_EQ(lines.back().substr(2, 5), "54-55");
  ASSERT_FALSE(redraw_.messages.empty());
  EXPECT_EQ(redraw_.messages.back().caption, "File salvato:");
  EXPECT_EQ(redraw_.messages.back().lines[1], "File salvato nella cartella?");
  EXPECT_EQ(redraw_.messages.back().lines[2], file.string());
  // The save ends at the last first number: " 55" then "/55", read in that order.
  EXPECT_EQ(w->Label3()->text(), " 55");
  EXPECT_EQ(w->Label2()->text(), "/55");
  EXPECT_TRUE(w->Label3()->isVisible());
  EXPECT_TRUE(w->Label2()->isVisible());
  // The label with the current number ends to the left of the one with the total, so neither
  // covers the other.
  EXPECT_LE(w->Label3()->geometry().right(), w->Label2()->geometry().left());

  // Only the triples that came out, then a full disk: the old file stays.
  w->Option1(2)->setChecked(true);
  w->Option2(1)->click();
  w->CommSalvaTXT()->click();
  ASSERT_TRUE(w->WaitIdle());
  lines = Lines(Read(file));
  // The two planted draws share only 1 and 2, and the three filler sets share nothing, so no
  // triple is met in two different draws: 50 rows and the heading.
  EXPECT_EQ(lines.size(), 1u + 5u * 10u);  // five different draws, ten triples each
  // Taken before the failing save, so that the file can be compared byte for byte afterwards.
  const std::string before = Read(file);
  SimulateDiskFullAfter(200);
  w->Option1(4)->setChecked(true);
  w->Option2(0)->click();
  w->CommSalvaTXT()->click();
  ASSERT_TRUE(w->WaitIdle());
  // The simulation is switched off before the checks, or it would reach the writes of later tests.
  SimulateDiskFullAfter(-1);
  SetFileDialogResponder(previous);
  EXPECT_EQ(Read(file), before);
  EXPECT_EQ(redraw_.messages.back().caption, "File non salvato:");
}

}  // namespace
}  // namespace kvt::testing
