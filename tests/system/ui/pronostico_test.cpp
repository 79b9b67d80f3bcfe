/*
 * Tests drive the prediction board the way a user does, with clicks, drags, keys and command
 * buttons, then compare three things: the window's counters and panels, the program state in s_,
 * and the messages and status texts recorded by routing_. Most tests use the board the fixture
 * opens. The layout and audio tests build a second board on the same s_, so a change made through
 * either lands in the same state. Tests that develop columns add a recount controller whose posted
 * tasks wait in a queue, so a run ends only when the test drains that queue. The window-size
 * helper is shared by the steps that open and close panels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QAction>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <tuple>

#include "board_ui_fixture.h"
#include "../../support/wait_for.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt::testing {
namespace {

// What a large run writes (the progress strip at its full length, seven-digit
// counts, a cost, a reduction factor) never widens the counters over the
// grid: 10, 20, 30, 40 and 50 stay in sight and every figure shows whole.
TEST_F(BoardWindowTest, LargeRunFiguresLeaveTheTenthColumnInSight) {
  QWidget* board = board_ui_.get();
  auto* frame1 = board->findChild<QGroupBox*>("Frame1");
  auto* frame2 = board->findChild<QGroupBox*>("Frame2_0");
  ASSERT_NE(frame1, nullptr);
  ASSERT_NE(frame2, nullptr);
  // Each pair is a label's index, the number that ends its "Labba" name, and a wide text for it.
  // Labels 0, 6, 7 and 10 are left as they are.
  const std::pair<int, const char*> figures[] = {{1, " 3478761"}, {2, "1739380,50"}, {3, "3478761"},
                                                 {4, "3478761"},  {5, "3478761"},    {8, "114,08"},
                                                 {9, "3478761"}};
  for (int twips : {30, 2145, 4290}) {
    SCOPED_TRACE(twips);
    board_ui_->SetProgressWidth(twips);
    for (const auto& [index, text] : figures) board_ui_->SetCounter(index, text);
    // Changing a label's text only posts a layout request. Delivering it here makes the rectangles
    // below those of the new texts and not of the previous round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    // Both frames are mapped to the board's coordinates, since rectangles taken in different
    // parents' coordinates could not be compared.
    const QRect sight(frame1->mapTo(board, QPoint(0, 0)), frame1->size());
    const QRect counters(frame2->mapTo(board, QPoint(0, 0)), frame2->size());
    for (int n : {10, 20, 30, 40, 50}) {
      // Column 9 is the tenth, and the row is (n - 1) / 10: 10 lies in row 0, 50 in row 4.
      const QRect cell = Grid()->visualRect(Grid()->model()->index((n - 1) / 10, 9));
      const QRect onBoard(Grid()->viewport()->mapTo(board, cell.topLeft()), cell.size());
      // Three separate ways to lose a cell: scrolled or cut by the viewport, outside the frame, or
      // covered by the counters.
      EXPECT_TRUE(Grid()->viewport()->rect().contains(cell)) << n;
      EXPECT_TRUE(sight.contains(onBoard)) << n;
      EXPECT_FALSE(counters.intersects(onBoard)) << n;
    }
    EXPECT_LE(counters.right(), board->rect().right());
    for (const auto& [index, text] : figures) {
      const QLabel* label = board->findChild<QLabel*>(QString("Labba%1").arg(index));
      ASSERT_NE(label, nullptr);
      // A label cuts text that is too wide without any sign of it, so the text's width in the
      // label's own font is measured against the room inside.
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << text;
    }
    // A contest of the second half of the year shows whole too.
    board_ui_->SetContestNumberText("730");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QLabel* contest = board->findChild<QLabel*>("LabNumConcorso");
    ASSERT_NE(contest, nullptr);
    EXPECT_LE(contest->fontMetrics().horizontalAdvance("730"), contest->contentsRect().width());
    auto* strip = board->findChild<QWidget*>("PictCalcolo");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(frame2->rect().contains(strip->geometry()));
  }
}

TEST_F(BoardWindowTest, EightInPlayTwoFixedAndNoFifthFixed) {
  // Six left clicks put numbers in play and two right clicks fix two more, which makes the 8 of
  // the first counter.
  for (int n : {3, 7, 12, 25, 33, 41}) Click(n);
  for (int n : {50, 55}) Click(n, Qt::RightButton);  // out -> fixed
  EXPECT_EQ(Labba(0), " 8");
  EXPECT_EQ(Labba(6), "2");
  // 56 is the number of ways to take 5 numbers from 8. The two fixed numbers do not lower it:
  // columns forced to hold both would be only 20.
  EXPECT_EQ(Labba(1), " 56");
  // Prediction is indexed by the number itself and holds 0 for out, 1 for in play and 2 for fixed.
  EXPECT_EQ(s_.system.Prediction[50], 2);
  EXPECT_EQ(s_.system.SystemModified, 1);
  // CellBackColor reads the current cell, so row and column, both counted from 0, must be set
  // first: 50 is row 4, column 9.
  Grid()->SetRow(4);
  Grid()->SetCol(9);  // 50: fixed, light yellow
  EXPECT_EQ(Grid()->CellBackColor(), RgbLong(255, 255, 0));
  Grid()->SetRow(0);
  Grid()->SetCol(2);  // 3: in play, light red
  EXPECT_EQ(Grid()->CellBackColor(), RgbLong(255, 0, 0));

  // Two more fixed numbers reach the limit of four, so the next attempts must be refused.
  Click(1, Qt::RightButton);
  Click(2, Qt::RightButton);
  EXPECT_EQ(Labba(6), "4");
  // A fifth fixed number is refused, by the mouse and by "F".
  Click(4, Qt::RightButton);
  EXPECT_EQ(s_.system.Prediction[4], 0);
  Grid()->SetRow(0);
  Grid()->SetCol(4);  // 5
  QTest::keyClick(Grid(), Qt::Key_F);
  EXPECT_EQ(s_.system.Prediction[5], 0);
  EXPECT_EQ(Labba(6), "4");
  EXPECT_EQ(Grid()->Col(), 5);  // the key moved on to the next cell
  // A right click on a number in play sets it out, not fixed.
  Click(3, Qt::RightButton);
  // The numbers chosen are now 8 + 2 - 1 = 9, the count the last line of this test expects.
  EXPECT_EQ(s_.system.Prediction[3], 0);
  // The five empty cells change nothing.
  const QModelIndex empty = Grid()->model()->index(5, 7);
  // The grid has 6 rows of 10 cells for 55 numbers, so in row 5 the columns 5 to 9 hold none.
  // Column 7 would be 58.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(empty).center());
  EXPECT_EQ(Labba(0), " 9");
}

TEST_F(BoardWindowTest, KeysSetInPlayOutAndWrapAround) {
  Grid()->setFocus();
  Grid()->SetRow(5);
  Grid()->SetCol(4);  // 55
  QTest::keyClick(Grid(), Qt::Key_Space);
  EXPECT_EQ(s_.system.Prediction[55], 1);
  // The next cell is empty: keys there change nothing and move on.
  EXPECT_EQ(Grid()->Col(), 5);
  // 50 is the last cell of its row, the place where moving on has to wrap to the start of the next
  // row.
  Grid()->SetCol(9);
  Grid()->SetRow(4);  // 50
  QTest::keyClick(Grid(), Qt::Key_S);
  EXPECT_EQ(Grid()->Row(), 5);
  EXPECT_EQ(Grid()->Col(), 0);
  Grid()->SetRow(5);
  Grid()->SetCol(4);
  // Minus takes 55 out again. 50, put in play by "S", is the one number left in the counter.
  QTest::keyClick(Grid(), Qt::Key_Minus);
  EXPECT_EQ(s_.system.Prediction[55], 0);
  EXPECT_EQ(Labba(0), " 1");
}

TEST_F(BoardWindowTest, DragSetsEachCellOnceAndClearsTheColumns) {
  FillStore(20);
  // Both signs of a finished development are set, stored columns and the done flag, so that the
  // drag has to reset each of them.
  s_.system.DevelopmentDone = -1;
  for (int n : {11, 12, 13}) MoveHeld(n, Qt::LeftButton);
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_EQ(s_.system.DevelopmentDone, 0);
  // The release at the end of the drag does not toggle the last cell back.
  QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(13));
  for (int n : {11, 12, 13}) EXPECT_EQ(s_.system.Prediction[n], 1) << n;
  EXPECT_EQ(Labba(0), " 3");
  // A right drag sets numbers out.
  MoveHeld(12, Qt::RightButton);
  EXPECT_EQ(s_.system.Prediction[12], 0);
  EXPECT_EQ(Labba(0), " 2");
}

// Clearing depends on there being something to clear. The first click finds neither columns nor a
// finished development; the second finds the done flag alone, with no column stored, and that is
// enough.
TEST_F(BoardWindowTest, ChangeWithoutColumnsDoesNotClear) {
  int clears = 0;
  // Clearing switches the column commands off: count those.
  const int before = routing_.disableCommands;
  Click(9);
  clears = routing_.disableCommands - before;
  EXPECT_EQ(clears, 0);
  s_.system.DevelopmentDone = -1;
  Click(10);
  EXPECT_EQ(routing_.disableCommands - before, 1);
}

TEST_F(BoardWindowTest, ReductionRatioAndStatusOfTheFinalColumns) {
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8}) s_.system.Prediction[n] = 1;
  // With no final columns yet, the status falls back on the columns that passed. Once
  // FinalColumnCount is set, it takes over.
  s_.columns.PassedColumnCount = 987;
  board_ui_->RefreshPredictionBoard();
  EXPECT_EQ(routing_.status[4], "Colonne finali =  987");
  s_.columns.FinalColumnCount = 300;
  s_.columns.RepresentedColumnCount = 987;
  s_.columns.TotalColumnCount = 300;
  board_ui_->RefreshPredictionBoard();
  // 987 columns represented by 300 give 3.29. The text is five characters wide, padded with a
  // space here and cut in the cases below.
  EXPECT_EQ(Labba(8), "3,29 ");
  EXPECT_EQ(Labba(9), " 987");
  EXPECT_EQ(Labba(3), " 300");
  EXPECT_EQ(routing_.status[4], "Colonne finali =  300");
  // Ratios just below a rounding step show their figures cut.
  const std::tuple<Long, Long, const char*> cut[] = {
      {740219, 4558, "162,3"}, {52435, 4497, "11,65"}, {3488618, 1961, "1778."}};
  // 740219 / 4558 is 162.39996, which rounding would show as 162,4; 52435 / 4497 is 11.659996 and
  // would become 11,66; 3488618 / 1961 is 1778.9995 and would become 1779. The expected texts keep
  // the first five characters instead.
  for (const auto& [represented, finalCount, shown] : cut) {
    s_.columns.RepresentedColumnCount = represented;
    s_.columns.PassedColumnCount = represented;
    s_.columns.FinalColumnCount = finalCount;
    s_.columns.TotalColumnCount = finalCount;
    board_ui_->RefreshPredictionBoard();
    EXPECT_EQ(Labba(8), shown) << represented;
  }
}

TEST_F(BoardWindowTest, GuaranteeLabelsFromTheSettings) {
  s_.system.GuaranteeSetting = 23;
  board_ui_->RefreshPredictionBoard();
  EXPECT_EQ(Labba(7), "0");
  s_.system.GuaranteeSetting = 1;
  s_.system.OrthogonalChoice = 8;
  board_ui_->RefreshPredictionBoard();
  EXPECT_EQ(Labba(7), " 1");
  // The label shows 3 for a stored choice of 8, so it is a value derived from the setting and not
  // the setting itself.
  EXPECT_EQ(Labba(10), "3");
}

TEST_F(BoardWindowTest, WholePredictionCommandsMarkTheSystemModified) {
  FillStore(20);
  // The flag is cleared before each command, so that each has to set it by itself and cannot pass
  // on what an earlier step left.
  s_.system.SystemModified = 0;
  board_ui_->CommandButton(13)->click();
  EXPECT_EQ(Labba(0), " 55");
  EXPECT_EQ(s_.system.SystemModified, 1);
  // Columns of the numbers before go with them, every counter too.
  EXPECT_EQ(s_.columns.StoredColumnCount, 0);
  EXPECT_EQ(Labba(4), "0");
  s_.system.SystemModified = 0;
  board_ui_->CommandButton(14)->click();
  EXPECT_EQ(Labba(0), " 0");
  EXPECT_EQ(s_.system.SystemModified, 1);
  // The lock disables the grid and both commands until it is released.
  auto* lock = board_ui_->findChild<QPushButton*>("ComRossoNero");
  lock->click();
  // The button's text names what the next click will do, so it reads "Sblocca" while the lock is
  // on.
  EXPECT_EQ(lock->text(), "Sblocca");
  EXPECT_FALSE(board_ui_->CommandButton(13)->isEnabled());
  EXPECT_FALSE(board_ui_->findChild<QGroupBox*>("Frame1")->isEnabled());
  lock->click();
  EXPECT_TRUE(board_ui_->CommandButton(14)->isEnabled());
}

// Stands in for the real development: a run produces no columns and is only counted. The counter
// is atomic so that the test can read it whichever thread the run was made on.
class CountingEngines : public DevelopmentEngines {
 public:
  std::atomic<int> runs{0};
  void Develop(EngineRun& /*run*/) override { ++runs; }
};

// The program's recount controller, its tasks run by the test.
class BoardWithController : public BoardWindowTest {
 protected:
  // The base set-up comes first because the controller is built on the state it prepares. The
  // board reaches the controller through s_.run.Recount, so nothing develops in these tests until
  // that pointer is set.
  void SetUp() override {
    BoardWindowTest::SetUp();
    controller_ = std::make_unique<RecountController>(s_, engines_, queue_.Poster());
    s_.run.Recount = controller_.get();
  }
  // A run still under way is finished first, while the board it reports to exists. The pointer in
  // s_ is cleared before the controller is destroyed, so it never points to a dead object.
  void TearDown() override {
    Settle();
    BoardWindowTest::TearDown();
    s_.run.Recount = nullptr;
    controller_.reset();
  }
  // Runs the queued tasks on the test's own thread until the controller is idle, for at most ten
  // seconds. It asserts nothing itself: callers check FinishedRuns afterwards.
  void Settle() { queue_.RunUntil([this] { return !controller_->Running(); }, std::chrono::seconds(10)); }
  // Members are destroyed in reverse order, so the controller goes before the engines and the
  // queue it was given. Keep it declared last.
  CountingEngines engines_;
  TaskQueue queue_;
  std::unique_ptr<RecountController> controller_;
};

TEST_F(BoardWithController, DevelopNeedsFiveNumbers) {
  // Four numbers are one short of a column of five, so the command answers with a message and no
  // run is started.
  for (int n : {1, 2, 3, 4}) Click(n);
  board_ui_->CommandButton(0)->click();
  ASSERT_FALSE(routing_.messages.empty());
  EXPECT_EQ(routing_.messages.back().caption, "Sviluppo:");
  EXPECT_EQ(routing_.messages.back().lines[1], "Inserire Min 5 Numeri");
  EXPECT_EQ(controller_->FinishedRuns(), 0);
  Click(5);
  board_ui_->CommandButton(0)->click();
  // The grid waits for the development to return.
  EXPECT_FALSE(board_ui_->findChild<QGroupBox*>("Frame1")->isEnabled());
  // Until the queue is drained, the end of the run has not been delivered. The disabled grid above
  // can therefore be checked without racing the engine.
  Settle();
  EXPECT_EQ(controller_->FinishedRuns(), 1);
  EXPECT_EQ(engines_.runs.load(), 1);
  EXPECT_TRUE(board_ui_->findChild<QGroupBox*>("Frame1")->isEnabled());
  EXPECT_TRUE(s_.shell.FormArgument.empty());
}

// F5 on the numbers develops; the numbers, disabled while it runs, have the
// focus again once it has returned.
TEST_F(BoardWithController, AfterF5TheNumbersHaveTheFocusAgain) {
  for (int n : {1, 2, 3, 4, 5}) Click(n);
  board_ui_->window()->activateWindow();
  Grid()->setFocus();
  // Activating a window may take effect only after some events, so the test waits. Without the
  // focus at the start, its return at the end would prove nothing.
  ASSERT_TRUE(WaitFor([&] { return Grid()->hasFocus(); }, 5000));
  QTest::keyClick(Grid(), Qt::Key_F5);
  EXPECT_FALSE(board_ui_->findChild<QGroupBox*>("Frame1")->isEnabled());
  Settle();
  EXPECT_EQ(controller_->FinishedRuns(), 1);
  EXPECT_TRUE(board_ui_->findChild<QGroupBox*>("Frame1")->isEnabled());
  // Qt takes the focus from a widget that gets disabled and does not give it back by itself. The
  // window's focusWidget is asked, not hasFocus, because that holds even if the window is no
  // longer the active one.
  EXPECT_EQ(board_ui_->window()->focusWidget(), Grid());
}

TEST_F(BoardWithController, LiveRecountDevelopsAfterEachChange) {
  s_.system.ImmediateRecount = 1;
  for (int n : {1, 2, 3, 4}) Click(n);
  EXPECT_EQ(controller_->FinishedRuns(), 0);  // fewer than five: nothing to develop
  Click(5);
  // Settling between the steps lets each run finish before the next change, so the counts rise one
  // at a time: 1, 2, 3.
  Settle();
  EXPECT_EQ(controller_->FinishedRuns(), 1);
  QTest::keyClick(Grid(), Qt::Key_Space);  // 1 again: already in play, yet a recount follows
  Settle();
  EXPECT_EQ(controller_->FinishedRuns(), 2);
  // Command 0 goes through the same loop and leaves the grid usable.
  board_ui_->CommandButton(0)->click();
  // Checked before Settle, unlike the same check without live recount, where the grid is disabled
  // until the run returns.
  EXPECT_TRUE(board_ui_->findChild<QGroupBox*>("Frame1")->isEnabled());
  Settle();
  EXPECT_EQ(controller_->FinishedRuns(), 3);
}

TEST_F(BoardWindowTest, CommandsOfWindowsNotYetThereStayDisabled) {
  // These commands need a window reached through the board's links, and none are set here. Command
  // 1 works in the test that supplies its link.
  for (int i : {1, 3, 5, 7, 8}) EXPECT_FALSE(board_ui_->CommandButton(i)->isEnabled()) << i;
  EXPECT_TRUE(board_ui_->CommandButton(4)->isEnabled());
  // F11 without its window says so.
  QTest::keyClick(Grid(), Qt::Key_F11);
  ASSERT_FALSE(routing_.messages.empty());
  EXPECT_EQ(routing_.messages.back().caption, "Pronostico:");
}

TEST_F(BoardWindowTest, BoardFunctionKeysWinWhileItHasTheFocus) {
  std::vector<std::string> opened;
  PredictionBoardLinks links;
  links.windowAvailable = [](const std::string&) { return true; };
  links.openWindow = [&](const std::string& name) {
    opened.push_back(name);
    return true;
  };
  board_ui_->SetLinks(links);
  QMainWindow main;
  int menuF11 = 0, menuF4 = 0;
  QAction* a11 = main.addAction("Imposta sistema");
  // The main window claims the same two keys as shortcuts. Qt first offers such a key to the
  // widget with the focus, and the shortcut fires only if that widget does not take it, so zero
  // triggers mean that the board took both.
  a11->setShortcut(Qt::Key_F11);
  QObject::connect(a11, &QAction::triggered, [&] { ++menuF11; });
  QAction* a4 = main.addAction("Ridotti");
  a4->setShortcut(Qt::Key_F4);
  QObject::connect(a4, &QAction::triggered, [&] { ++menuF4; });
  board_ui_->setParent(&main);
  main.setCentralWidget(board_ui_.get());
  main.show();
  QApplication::setActiveWindow(&main);
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_F11);
  QTest::keyClick(Grid(), Qt::Key_F4);
  EXPECT_EQ(menuF11, 0);
  EXPECT_EQ(menuF4, 0);
  EXPECT_EQ(opened, (std::vector<std::string>{"Sequele1", "GestRidotti"}));
  // setCentralWidget made the main window the board's owner. Without this line the window's
  // destructor would delete the board, and board_ui_ would then delete it a second time.
  board_ui_->setParent(nullptr);
}

TEST_F(BoardWindowTest, PersonalReducedThroughCommandOne) {
  std::filesystem::copy_file(std::filesystem::path(KVT_TEST_DATA) / "system/board/nove.rid",
                             File("ridotti/nove.rid"));
  PredictionBoardLinks links;
  links.windowAvailable = [](const std::string& name) { return name == "GestRidottiP"; };
  // Plays the user's part in the selection window: it leaves the chosen file's name in ReducedKey
  // and reports success.
  links.openWindow = [&](const std::string&) {
    s_.reduced.ReducedKey = "nove.rid";
    return true;
  };
  board_ui_->SetLinks(links);
  // Nine numbers, the size of board this file is made for.
  for (int n : {1, 2, 3, 20, 21, 22, 23, 24, 25}) Click(n);
  board_ui_->CommandButton(1)->click();
  EXPECT_EQ(Labba(3), " 5");
  EXPECT_EQ(Labba(7), " 3");
  EXPECT_EQ(s_.system.SystemTitle, "Ridotto Personale");
  EXPECT_EQ(s_.system.DevelopmentDone, -1);
  EXPECT_EQ(board_ui_->findChild<QLabel*>("Labba3")->palette().color(QPalette::Window), QColor(128, 255, 255));
  // The stored columns hold the board's own numbers: 24 is one of the nine clicked above.
  EXPECT_EQ(s_.columns.ColumnsStore(2, 5), 24);
  // A board of another size: "Ridotto inesistente:".
  Click(25);
  // The click on 25 took it out and left eight numbers, so the same file no longer fits and is
  // refused.
  board_ui_->CommandButton(1)->click();
  ASSERT_FALSE(routing_.platformMessages.empty());
  EXPECT_EQ(routing_.platformMessages.back().title, "Ridotto inesistente:");
}

TEST_F(BoardWindowTest, PanelsToggleAndMusicSaysAudioIsMissing) {
  std::filesystem::create_directories(File("midi"));
  // The upper-case extension must still be found, while the text file must stay out of the list.
  // The name is shown and stored in lower case.
  Write(File("midi/Valzer.MID"), "x");
  Write(File("midi/note.txt"), "x");
  Write(File("zemo/archivio2.cna"), "01-02-03-04-05    01-01-2020\r\n06-07-08-09-10    02-01-2020\r\n");
  // The number of draws is held in the state apart from the file, so it has to agree with the two
  // lines written above.
  s_.archive.ArchiveDrawCount = 2;
  board_ui_->CommandButton(6)->click();
  auto* fram = board_ui_->findChild<QGroupBox*>("Fram");
  auto* freq = board_ui_->findChild<QGroupBox*>("FramFrequenza");
  EXPECT_TRUE(fram->isVisible());
  auto* stats = board_ui_->findChild<FlexGrid*>("MSFLStatistiche");
  EXPECT_EQ(stats->TextMatrix(1, 0), "0 =");
  EXPECT_EQ(stats->TextMatrix(1, 1), " 2");  // no prediction: every draw has 0 hits
  // The two statistics panels exclude each other: opening the second hides the first. Button 16
  // appears and goes with the second.
  board_ui_->CommandButton(10)->click();
  EXPECT_FALSE(fram->isVisible());
  EXPECT_TRUE(freq->isVisible());
  EXPECT_TRUE(board_ui_->CommandButton(16)->isVisible());
  auto* numbers = board_ui_->findChild<FlexGrid*>("MSFrequenza");
  // Number 1 is in the first of the two draws only: it came out once, and one draw has passed
  // since.
  EXPECT_EQ(numbers->TextMatrix(1, 1), " 1");
  EXPECT_EQ(numbers->TextMatrix(1, 3), " 1");  // 1 came out one draw ago
  EXPECT_EQ(numbers->TextMatrix(0, 5), "Ciclo");
  board_ui_->CommandButton(10)->click();
  EXPECT_FALSE(freq->isVisible());
  EXPECT_FALSE(board_ui_->CommandButton(16)->isVisible());

  board_ui_->CommandButton(11)->click();
  auto* music = board_ui_->findChild<QGroupBox*>("Frame3");
  EXPECT_TRUE(music->isVisible());
  auto* list = board_ui_->findChild<FlexGrid*>("MSFGestioneS");
  ASSERT_EQ(list->Rows(), 1);
  EXPECT_EQ(list->TextMatrix(0, 0), "valzer");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  EXPECT_EQ(s_.board.MusicFileName, "midi\\valzer.mid");
  EXPECT_EQ(board_ui_->findChild<QLabel*>("LabAudio")->text(), "Audio non disponibile");
  board_ui_->findChild<QPushButton*>("CloseMid")->click();
  EXPECT_FALSE(music->isVisible());
}

// A line of the working archive that holds no draw stops the prediction's
// statistics, told once: no figure counted for the numbers before stays
// under the new ones.
TEST_F(BoardWindowTest, ADamagedArchiveLineLeavesNoFigureOfTheNumbersBefore) {
  Write(File("zemo/archivio2.cna"), "01-02-03-04-05    01-01-2020\r\n06-07-08-09-10    02-01-2020\r\n");
  s_.archive.ArchiveDrawCount = 2;
  board_ui_->CommandButton(6)->click();
  auto* stats = board_ui_->findChild<FlexGrid*>("MSFLStatistiche");
  ASSERT_NE(stats, nullptr);
  ASSERT_EQ(stats->TextMatrix(1, 1), " 2");  // no prediction: both draws have 0 hits
  // 99 is above 55, so the second line holds no draw, while the first is still good.
  Write(File("zemo/archivio2.cna"), "01-02-03-04-05    01-01-2020\r\n06-07-08-09-99    02-01-2020\r\n");
  for (int n : {1, 2}) {
    Click(n);
    // The statistics are counted again at each click, but the list of messages stays at one: the
    // second failure on the same line is not told again.
    ASSERT_EQ(routing_.platformMessages.size(), 1u) << n;
    EXPECT_EQ(routing_.platformMessages[0].title, "Archivio Estrazioni:");
    EXPECT_NE(routing_.platformMessages[0].text.find("La riga 2 "), std::string::npos);
    EXPECT_NE(routing_.platformMessages[0].text.find("Le statistiche si fermano a questa riga."), std::string::npos);
    // Rows 1 to 6 stand for 0 to 5 hits. All their figures must be blank, even those the good
    // first line could have given, because a partial count would look like a complete one.
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 5; ++c) EXPECT_EQ(stats->TextMatrix(r, c), "") << n << ": " << r << ", " << c;
    EXPECT_EQ(stats->TextMatrix(1, 0), "0 =");
  }
}

TEST_F(BoardWindowTest, CloseRefusedUntilTheProgramCloses) {
  // QWidget::close returns false when the window turns the request down. The board does so until
  // CloseRequest says that the program is shutting down.
  EXPECT_FALSE(board_ui_->close());
  EXPECT_TRUE(board_ui_->isVisible());
  s_.run.CloseRequest = kCloseAtShutDown;
  EXPECT_TRUE(board_ui_->close());
}

}  // namespace
}  // namespace kvt::testing

namespace kvt::testing {
namespace {

// Every number cell lies whole inside the grid's viewport and the grid inside
// the board; every counter shows whole inside the board.
void ExpectNumbersAndCountersVisible(Pronostico& board, const char* when) {
  SCOPED_TRACE(when);
  // Pending layout work is run first, so that the positions measured are the final ones.
  QApplication::processEvents();
  FlexGrid* grid = board.NumberGrid();
  const QRect boardRect = board.rect();
  const QRect gridRect(grid->mapTo(&board, QPoint(0, 0)), grid->size());
  EXPECT_TRUE(boardRect.contains(gridRect)) << "grid " << gridRect.height() << " in " << boardRect.height();
  for (int n = 1; n <= 55; ++n) {
    const QRect cell = grid->visualRect(grid->model()->index((n - 1) / 10, (n - 1) % 10));
    EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "number " << n;
  }
  for (int i = 0; i <= 10; ++i) {
    auto* label = board.findChild<QLabel*>(QString("Labba%1").arg(i));
    // A failed ASSERT leaves only this helper. The calling test goes on with its next step.
    ASSERT_NE(label, nullptr);
    const QRect r(label->mapTo(&board, QPoint(0, 0)), label->size());
    EXPECT_TRUE(label->isVisible()) << "Labba" << i;
    EXPECT_TRUE(boardRect.contains(r)) << "Labba" << i;
    // A label can lie inside the board and still be too low for its text, so its height is
    // compared with one line of its font.
    EXPECT_GE(r.height(), label->fontMetrics().height()) << "Labba" << i;
  }
}

TEST_F(BoardWindowTest, KeepsItsSizeRuleWithEveryPanel) {
  QMdiArea area;
  area.resize(1600, 1000);
  area.show();
  // Declared after the area so that it is destroyed before it. The area's subwindow holds the
  // board as a child and would otherwise delete it too.
  auto board = std::make_unique<Pronostico>(s_);
  QMdiSubWindow* sub = area.addSubWindow(board.get());
  sub->show();
  QApplication::processEvents();
  // 8130 by 7530 twips at 96 dpi, whatever room the main area offers.
  EXPECT_EQ(board->width(), 542);
  EXPECT_EQ(board->height(), 502);
  EXPECT_EQ(board->geometry(), sub->contentsRect());  // the frame holds the board whole
  const QImage grab = board->grab().toImage();
  EXPECT_EQ(grab.width(), 542);
  EXPECT_GE(grab.height(), 502);
  ExpectNumbersAndCountersVisible(*board, "first start");

  struct Step {
    int command;
    const char* name;
    int heightTwips;
  };
  // The steps build on each other: a second click on 6 or 10 closes the panel the first one
  // opened. The music panel is the only one that makes the board taller. It comes last and is
  // closed by its own button, after which the height must be 502 again.
  const Step steps[] = {{6, "St.S", 7530}, {6, "St.S off", 7530}, {10, "St.A", 7530}, {10, "St.A off", 7530},
                        {11, "Musica Midi", 8800}};
  for (const Step& step : steps) {
    board->CommandButton(step.command)->click();
    QApplication::processEvents();
    EXPECT_EQ(board->width(), 542) << step.name;
    EXPECT_EQ(board->height(), TwipsToPixelsY(step.heightTwips)) << step.name;
    EXPECT_EQ(board->geometry(), sub->contentsRect()) << step.name;
    ExpectNumbersAndCountersVisible(*board, step.name);
  }
  board->findChild<QPushButton*>("CloseMid")->click();
  QApplication::processEvents();
  EXPECT_EQ(board->height(), 502);
  // A user stretching the window gets the rule back: the width stays.
  sub->resize(sub->width() + 300, sub->height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(board->width(), 542);
  s_.run.CloseRequest = kCloseAtShutDown;
}

}  // namespace
}  // namespace kvt::testing

namespace kvt::testing {
namespace {

TEST_F(BoardWindowTest, LockedPredictionIgnoresMouseAndKeys) {
  Click(7);
  EXPECT_EQ(s_.system.Prediction[7], 1);
  board_ui_->findChild<QPushButton*>("ComRossoNero")->click();
  EXPECT_FALSE(Grid()->isEnabled());
  Click(3);
  Click(7, Qt::RightButton);
  MoveHeld(9, Qt::LeftButton);
  // Moving the cursor from code works even on a disabled grid, so the keys below are aimed at a
  // real cell, number 4, and only the lock keeps them from acting.
  Grid()->SetRow(0);
  Grid()->SetCol(3);
  QTest::keyClick(Grid(), Qt::Key_S);
  QTest::keyClick(Grid(), Qt::Key_Space);
  EXPECT_EQ(s_.system.Prediction[3], 0);
  EXPECT_EQ(s_.system.Prediction[7], 1);
  EXPECT_EQ(s_.system.Prediction[9], 0);
  EXPECT_EQ(s_.system.Prediction[4], 0);
  board_ui_->findChild<QPushButton*>("ComRossoNero")->click();
  // The same click that was ignored above now counts, which shows that the lock was what stopped
  // it.
  Click(3);
  EXPECT_EQ(s_.system.Prediction[3], 1);
}

TEST_F(BoardWindowTest, ABareModifierNeitherChangesNorMovesTheCell) {
  Grid()->setFocus();
  Grid()->SetRow(1);
  Grid()->SetCol(2);  // 13
  for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
    // A modifier pressed alone arrives as a key press of its own. If it moved the cursor like
    // other keys, Shift+S would act one cell too far.
    QTest::keyClick(Grid(), modifier);
    EXPECT_EQ(Grid()->Row(), 1);
    EXPECT_EQ(Grid()->Col(), 2);
  }
  // Shift+S acts on the cell under the cursor, then moves on.
  QTest::keyPress(Grid(), Qt::Key_Shift);
  QTest::keyClick(Grid(), Qt::Key_S, Qt::ShiftModifier);
  QTest::keyRelease(Grid(), Qt::Key_Shift);
  EXPECT_EQ(s_.system.Prediction[13], 1);
  // 14 is the cell that "S" would have changed had the press of Shift moved the cursor from 13.
  EXPECT_EQ(s_.system.Prediction[14], 0);
  EXPECT_EQ(Grid()->Col(), 3);
  // A character key that the board gives no meaning still moves on.
  QTest::keyClick(Grid(), Qt::Key_Q);
  EXPECT_EQ(Grid()->Col(), 4);
  EXPECT_EQ(s_.system.Prediction[14], 0);
}

TEST_F(BoardWindowTest, MusicWithoutAudioOutputSaysSoOnce) {
  // The output setting is static and so shared by every board. It is kept here and put back at the
  // end, or later tests would run without their output.
  const MidiOutput kept = Pronostico::MusicOutput();
  Pronostico::MusicOutput() = MidiOutput{"", {"kvt-no-such-output"}};
  std::filesystem::create_directories(File("midi"));
  // A real one-note song.
  const unsigned char song[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
                                0x00, 0x90, 60, 100, 0x60, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00};
  // The length is passed explicitly because the song contains zero bytes, at which a plain C
  // string would end.
  Write(File("midi/canzone.mid"), std::string(reinterpret_cast<const char*>(song), sizeof song));
  auto board = std::make_unique<Pronostico>(s_);
  board->show();
  board->CommandButton(11)->click();
  auto* list = board->findChild<FlexGrid*>("MSFGestioneS");
  auto* status = board->findChild<QLabel*>("LabAudio");
  // Opening the panel reports nothing. The missing audio is told only when a tune is chosen.
  EXPECT_TRUE(status->text().isEmpty());
  ASSERT_EQ(list->Rows(), 1);
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(s_.board.MusicFileName, "midi\\canzone.mid");
    EXPECT_EQ(status->text(), "Audio non disponibile");
  }
  board->findChild<QPushButton*>("CloseMid")->click();
  EXPECT_FALSE(board->findChild<QGroupBox*>("Frame3")->isVisible());
  s_.run.CloseRequest = kCloseAtShutDown;
  // The board goes before the shared output is put back, so it never meets a setting other than
  // the one under test.
  board.reset();
  Pronostico::MusicOutput() = kept;
}

}  // namespace
}  // namespace kvt::testing

namespace kvt::testing {
namespace {

// A new program folder has tunes to play; an empty music folder says where
// MIDI files go.
TEST_F(BoardWindowTest, TheMusicPanelListsTheShippedTunesOrSaysWhereTheyGo) {
  auto* list = board_ui_->findChild<FlexGrid*>("MSFGestioneS");
  auto* status = board_ui_->findChild<QLabel*>("LabAudio");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(status, nullptr);
  board_ui_->CommandButton(11)->click();
  // The folder has no tunes yet. The status line points to it in words, and its tooltip ends with
  // the folder's path.
  EXPECT_EQ(list->Rows(), 0);
  EXPECT_TRUE(status->text().contains("cartella midi")) << status->text().toStdString();
  EXPECT_TRUE(status->toolTip().endsWith("midi")) << status->toolTip().toStdString();

  ASSERT_TRUE(EnsureProgramFolder(home_, DefaultsFolder()));
  // Clicking the command again reads the folder afresh, so the tunes just installed appear and the
  // hint goes away.
  board_ui_->CommandButton(11)->click();
  QStringList tunes;
  for (int r = 0; r < list->Rows(); ++r) tunes << list->TextMatrix(r, 0);
  EXPECT_EQ(tunes, (QStringList{"marcia", "serenata", "valzer"}));
  EXPECT_TRUE(status->text().isEmpty());
  // Each is a whole standard MIDI file.
  for (const QString& t : tunes) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(home_ / "midi" / (t.toStdString() + ".mid"), bytes));
    EXPECT_EQ(bytes.substr(0, 4), "MThd");
    EXPECT_EQ(bytes.substr(14, 4), "MTrk");
    // The track's length is four bytes, highest first, at offsets 18 to 21: the bytes 0, 0, 1, 44
    // would mean 256 + 44 = 300. The casts matter where char is signed, since a byte of 128 or
    // more would otherwise turn negative and spoil the sum.
    const std::size_t length = (static_cast<unsigned char>(bytes[18]) << 24) | (static_cast<unsigned char>(bytes[19]) << 16) |
                               (static_cast<unsigned char>(bytes[20]) << 8) | static_cast<unsigned char>(bytes[21]);
    // The header chunk takes 14 bytes and the track's tag and length 8 more, so its data begins at
    // 22. Equality means that the file is neither cut short nor followed by anything else.
    EXPECT_EQ(bytes.size(), 22 + length);
    // The count of 3 keeps the final zero byte in the expected string. Without it the string would
    // stop after two bytes and never match.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\xff\x2f\x00", 3));  // the track's end
  }
}

}  // namespace
}  // namespace kvt::testing
