// The twins editor "Gemelli" and the number-of-digits editor "Numero di
// Cifre", driven like a user: the value cells with clicks, keys and drags,
// the level boxes, the clear button, the closing rules, the live recount
// through the program's controller with a watched engine, and the
// statistics with the year grid and its "Media" row.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "../../engine/watched_engines.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/twins_digit_count_conditions.h"
#include "conditions/editors/ui/value_cell_editor.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "platform/focus_mark.h"
#include "platform/units.h"
#include "../../../support/temp_home.h"
#include "../../../support/wait_for.h"

using namespace kvt;
using namespace std::chrono_literals;

namespace {

struct CountingServices : RuleEditorServices {
  using RuleEditorServices::RuleEditorServices;
  int marked = 0, givenBack = 0, searches = 0;
  void MarkConditionsChanged() override { ++marked; }
  // "Annulla" after a run gives the system back.
  void GiveBackSystem(SystemAsFound& found) override { givenBack += found.ColumnsKept() ? 1 : 0; }
  void OpenSearchSettings() override { ++searches; }
};

struct ValueCellEditorTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  CountingServices services{s};
  TwinsCondition twins;
  DigitCountCondition digits;
  std::unique_ptr<ValueCellEditor> w;
  std::filesystem::path home = folder_.path();

  ValueCellEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
    s.shell.CurrentConditionId = 12;
  }
  ~ValueCellEditorTest() override {
    w.reset();
    s.run.Recount = nullptr;
  }
  void Open(const ValueCellCondition& c) {
    w = std::make_unique<ValueCellEditor>(s, services, c);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
  }
  FlexGrid* Cells() { return w->MSFColFilRis(); }
  QPoint CellCentre(int v) { return Cells()->visualRect(Cells()->model()->index(0, v)).center(); }
  void Type(int v, char key) {
    Cells()->setFocus();
    Cells()->SetRow(0);
    Cells()->SetCol(v);
    QTest::keyClick(Cells(), key);
  }
  void Click(int v) {
    QTest::mouseMove(Cells()->viewport(), CellCentre(v));
    QTest::mouseClick(Cells()->viewport(), Qt::LeftButton, {}, CellCentre(v));
  }
  void Drag(Qt::MouseButton button, int from, int to) {
    QTest::mousePress(Cells()->viewport(), button, {}, CellCentre(from));
    for (int v = from; v <= to; ++v) QTest::mouseMove(Cells()->viewport(), CellCentre(v));
    QTest::mouseRelease(Cells()->viewport(), button, {}, CellCentre(to));
  }
  // The user picks a level from the box's list.
  void Choose(int v, int index) {
    QComboBox* box = w->CombRec(v);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  Byte& Twins(int v) { return s.conditions.ConditionCellState(12, v); }
  Long& TwinsLevel(int v) { return s.conditions.ConditionCellLevel(12, v); }
  void WriteArchive(const std::vector<std::string>& lines) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    s.archive.ArchiveDrawCount = static_cast<Long>(lines.size());
  }
};

TEST_F(ValueCellEditorTest, OpensOnTheTwinsRowAndSwitchesAnEmptyConditionOn) {
  s.system.ImmediateRecount = 1;
  s.columns.StoredColumnCount = 1234;
  Open(twins);
  EXPECT_EQ(w->windowTitle(), "Gemelli");
  EXPECT_EQ(Cells()->Cols(), 6);
  EXPECT_EQ(Cells()->TextMatrix(0, 0), " 0");
  EXPECT_EQ(Cells()->TextMatrix(0, 5), " 5");
  EXPECT_EQ(w->CombRec(5)->count(), 41);
  EXPECT_EQ(w->CombRec(5)->itemText(18), " T ");
  EXPECT_EQ(w->CombRec(5)->currentText(), "----");
  EXPECT_EQ(w->CellColour(3), FlexGrid::kBlack);
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 1234");
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->Cancella(6)->isVisible());
  EXPECT_EQ(w->width(), TwipsToPixelsX(10635));
  EXPECT_TRUE(w->CheckCol()->isChecked());
  EXPECT_EQ(s.conditions.ConditionActive[12], 1);
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);  // " Annulla "
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.ConditionActive[12], 0);
  EXPECT_EQ(services.givenBack, 0);  // no recount ran
}

// The grid that has the focus shows it: a frame in the highlight colour
// around it, whatever colours its cells have; the others show none. Then
// a list of Qt's own, as any list of the program.
TEST_F(ValueCellEditorTest, TheFocusedGridOrListShowsAFocusMark) {
  Open(twins);
  const QColor highlight = w->palette().color(QPalette::Active, QPalette::Highlight);
  const auto edge = [](QWidget* view) { return view->grab().toImage().pixelColor(0, view->height() / 2); };
  std::vector<QAbstractItemView*> views{Cells(), w->MSFlexGrid2(), w->MSFlexGrid1()};
  if (w->MSFlCancella() && w->MSFlCancella()->isVisible()) views.push_back(w->MSFlCancella());
  auto* list = new QListWidget(w.get());
  list->addItems({"uno", "due"});
  list->setGeometry(0, 0, 80, 60);
  list->show();
  views.push_back(list);
  for (QAbstractItemView* view : views) {
    SCOPED_TRACE(view->objectName().toStdString());
    if (!view->isVisible() || view->focusPolicy() == Qt::NoFocus) continue;
    view->setFocus();
    ASSERT_TRUE(kvt::testing::WaitFor([&] { return view->hasFocus(); }, 5000));
    ASSERT_NE(FocusMarkOf(view), nullptr);
    EXPECT_TRUE(kvt::testing::WaitFor([&] { return FocusMarkOf(view)->isVisible(); }, 5000));
    EXPECT_EQ(edge(view), highlight);
    w->Cancella(3)->setFocus();
    ASSERT_TRUE(kvt::testing::WaitFor([&] { return !view->hasFocus(); }, 5000));
    EXPECT_FALSE(FocusMarkOf(view)->isVisible());
    EXPECT_NE(edge(view), highlight);
  }
}

TEST_F(ValueCellEditorTest, KeysClicksAndDrags) {
  Twins(2) = 2;
  TwinsLevel(2) = 5;
  Twins(4) = 2;
  TwinsLevel(4) = 6;
  Open(twins);
  EXPECT_EQ(w->CellColour(2), kValueRecoveryColour);
  EXPECT_EQ(w->CombRec(2)->currentIndex(), 5);

  Type(0, 'S');
  EXPECT_EQ(Twins(0), 1);
  EXPECT_EQ(w->CellColour(0), kValueAcceptedColour);
  EXPECT_EQ(Cells()->Col(), 1);  // every key moves one cell right
  QTest::keyClick(Cells(), 's');  // accept keys leave accepted
  QTest::keyClick(Cells(), 'x');  // a key without a meaning moves all the same
  EXPECT_EQ(Twins(1), 1);
  EXPECT_EQ(Twins(2), 2);
  EXPECT_EQ(Cells()->Col(), 3);
  QTest::keyClick(Cells(), 'C');
  EXPECT_EQ(Twins(3), 0);
  QTest::keyClick(Cells(), 'R');  // a recovery toggles to accepted and loses its level
  EXPECT_EQ(Twins(4), 1);
  EXPECT_EQ(TwinsLevel(4), 0);
  EXPECT_EQ(w->CombRec(4)->currentText(), "----");
  QTest::keyClick(Cells(), '-');
  QTest::keyClick(Cells(), Qt::Key_Backspace);  // on the last cell: it stays there
  EXPECT_EQ(Cells()->Col(), 5);
  EXPECT_EQ(Twins(5), 0);
  QTest::keyClick(Cells(), 'r');
  EXPECT_EQ(Twins(5), 1);
  EXPECT_EQ(Cells()->Col(), 5);

  Click(2);  // recovery: accepted, "----"
  EXPECT_EQ(Twins(2), 1);
  EXPECT_EQ(TwinsLevel(2), 0);
  EXPECT_EQ(w->CombRec(2)->currentIndex(), 0);
  Click(2);
  EXPECT_EQ(Twins(2), 0);
  EXPECT_EQ(w->CellColour(2), FlexGrid::kBlack);

  // A left drag over every cell accepts them all; the release on the last
  // does not toggle it back.
  Type(5, 'C');
  EXPECT_EQ(Twins(5), 0);
  Drag(Qt::LeftButton, 0, 5);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(Twins(v), 1) << v;
  EXPECT_EQ(w->CellColour(5), kValueAcceptedColour);
  Drag(Qt::RightButton, 1, 3);
  EXPECT_EQ(Twins(0), 1);
  EXPECT_EQ(Twins(2), 0);
  EXPECT_EQ(Twins(4), 1);
}

TEST_F(ValueCellEditorTest, LevelsClearAndClosing) {
  Twins(1) = 1;
  s.conditions.ConditionActive[12] = 1;
  Open(twins);
  Choose(1, 0);  // "----" on an accepted value excludes it
  EXPECT_EQ(Twins(1), 0);
  Choose(3, 21);  // "AA"
  EXPECT_EQ(Twins(3), 2);
  EXPECT_EQ(TwinsLevel(3), 21);
  EXPECT_EQ(w->CellColour(3), kValueRecoveryColour);
  EXPECT_EQ(Cells()->Col(), 3);
  Choose(3, 0);
  EXPECT_EQ(Twins(3), 0);

  // Clear, then "OK": every value excluded and the condition out of play.
  Choose(4, 2);
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(Twins(v) + TwinsLevel(v), 0);
  EXPECT_EQ(w->CombRec(4)->currentText(), "----");
  EXPECT_EQ(w->CellColour(4), FlexGrid::kBlack);
  EXPECT_TRUE(w->CheckCol()->isChecked());
  EXPECT_EQ(s.conditions.ConditionActive[12], 1);  // in play until "OK"
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.ConditionActive[12], 0);
  EXPECT_EQ(services.marked, 1);
  EXPECT_TRUE(hooks.shown.empty());
}

TEST_F(ValueCellEditorTest, OkAsksForAMissingLevelAndReportsOnlyChanges) {
  Twins(2) = 2;  // a recovery without level
  Twins(4) = 1;
  s.conditions.ConditionActive[12] = 1;
  Open(twins);
  hooks.answers = {1};  // "Sì": stay on the level box
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Recupero Senza Livello:");
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->CombRec(2)->hasFocus());
  hooks.answers = {2};  // "No": closes, the recovery kept without level
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Twins(2), 2);
  EXPECT_EQ(TwinsLevel(2), 0);
  EXPECT_EQ(services.marked, 0);  // nothing changed

  // After a change "OK" reports it once.
  Open(twins);
  Type(0, '+');
  hooks.answers = {2};
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(Twins(0), 1);
}

TEST_F(ValueCellEditorTest, DigitCountEditsCondition110WhateverTheOpenerHandsOver) {
  s.shell.CurrentConditionId = 1;  // as the links window hands it over
  s.conditions.DigitCountState[6] = 2;
  s.conditions.DigitCountLevels[6] = 3;
  s.conditions.ConditionActive[110] = 0;
  Open(digits);
  EXPECT_EQ(s.shell.CurrentConditionId, 110);
  EXPECT_EQ(w->windowTitle(), "Numero di Cifre");
  EXPECT_EQ(Cells()->Cols(), 11);
  EXPECT_EQ(Cells()->TextMatrix(0, 10), " 10");
  EXPECT_EQ(w->width(), TwipsToPixelsX(13335));
  EXPECT_FALSE(w->CheckCol()->isChecked());  // marked values: the activation as it was
  Click(6);
  EXPECT_EQ(s.conditions.DigitCountState[6], 1);
  EXPECT_EQ(s.conditions.DigitCountLevels[6], 0);
  w->CheckCol()->setChecked(true);
  EXPECT_EQ(s.conditions.ConditionActive[110], 1);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(s.conditions.ConditionCellState(1, v), 0) << v;  // the opener's id left alone
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(s.conditions.ConditionActive[110], 1);
}

TEST_F(ValueCellEditorTest, StatisticsWithTheYearGridAndMedia) {
  // Twins 4 in three 2015 draws and one 2016 draw; twins 2 in a 2014 one.
  WriteArchive({"05-10-12-17-19    01-01-2014", "01-03-06-10-15    01-01-2015", "02-04-07-11-16    02-01-2015",
                "03-05-08-12-17    03-01-2015", "04-06-09-13-18    01-01-2016"});
  Open(twins);
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);  // " Analisi statistica "
  EXPECT_TRUE(w->Frame1()->isVisible());
  EXPECT_TRUE(w->Frame3()->isVisible());
  EXPECT_TRUE(w->Cancella(6)->isVisible());
  EXPECT_GE(w->height(), TwipsToPixelsY(6780));
  FlexGrid* g = w->MSFlexGrid2();
  EXPECT_EQ(g->Rows(), 7);
  EXPECT_EQ(g->TextMatrix(0, 0), "Distr.Sistema");
  EXPECT_EQ(g->TextMatrix(5, 1), "4 =");
  EXPECT_EQ(g->TextMatrix(5, 2), " 4");
  EXPECT_EQ(g->TextMatrix(5, 3), "1,25");
  EXPECT_EQ(g->TextMatrix(5, 4), " 0");
  EXPECT_EQ(g->TextMatrix(5, 5), " 1");
  EXPECT_EQ(g->TextMatrix(5, 7), "80,0");
  EXPECT_EQ(g->TextMatrix(3, 4), " 4");   // twins 2: four draws since
  EXPECT_EQ(g->TextMatrix(3, 6), "0,80");  // 4 / 5.00
  EXPECT_EQ(g->TextMatrix(1, 4), " 5");   // never came: N
  EXPECT_EQ(g->TextMatrix(1, 3), "0,00");
  EXPECT_EQ(g->TextMatrix(5, 0), "");  // the button shows the archive's figures only
  EXPECT_EQ(g->CellBackColorAt(5, 0), 12640511);

  FlexGrid* y = w->MSFlexGrid1();
  ASSERT_EQ(y->Rows(), 5);  // header, 2014, 2015, 2016, "Media"
  EXPECT_EQ(y->TextMatrix(0, 5), " 4");
  EXPECT_EQ(y->TextMatrix(2, 0), "2015");
  EXPECT_EQ(y->TextMatrix(2, 5), "3");
  EXPECT_EQ(y->TextMatrix(4, 0), "Media");
  EXPECT_EQ(y->TextMatrix(4, 5), "1,33");
  EXPECT_EQ(y->TextMatrix(4, 3), "0,33");
  EXPECT_EQ(y->Row(), 4);

  // Header clicks: descending, then ascending; "Media" stays last.
  const QRect title = y->visualRect(y->model()->index(0, 5));
  QTest::mouseClick(y->viewport(), Qt::LeftButton, {}, title.center());
  EXPECT_EQ(y->TextMatrix(1, 0), "2015");
  EXPECT_EQ(y->TextMatrix(4, 0), "Media");
  EXPECT_EQ(y->TextMatrix(4, 5), "1,33");
  QTest::mouseClick(y->viewport(), Qt::LeftButton, {}, title.center());
  EXPECT_EQ(y->TextMatrix(1, 0), "2014");
  EXPECT_EQ(y->TextMatrix(3, 0), "2015");
  EXPECT_EQ(y->TextMatrix(4, 0), "Media");
  EXPECT_EQ(y->Row(), 4);

  // The search settings, then the statistics again: no draws counted.
  s.archive.ArchiveDrawCount = 0;
  QTest::mouseClick(w->Cancella(6), Qt::LeftButton);
  EXPECT_EQ(services.searches, 1);
  EXPECT_EQ(y->Rows(), 1);
  EXPECT_EQ(g->TextMatrix(5, 2), " 0");
  EXPECT_EQ(g->TextMatrix(5, 3), "0,00");

  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->Cancella(6)->isVisible());
  EXPECT_EQ(w->height(), TwipsToPixelsY(3675));
}

TEST_F(ValueCellEditorTest, TheDocumentedYearExampleAndAFailingLine) {
  // Three 2015 draws and one 2016 draw with twins 4: "Media" 2.00.
  WriteArchive({"01-03-06-10-15    01-01-2015", "02-04-07-11-16    02-01-2015", "03-05-08-12-17    03-01-2015",
                "04-06-09-13-18    01-01-2016"});
  s.system.StatisticsSwitch = 1;  // with developed columns the statistics open by themselves
  s.columns.StoredColumnCount = 3;
  s.developmentStatistics.ConditionDistribution(12, 4) = 77;
  Open(twins);
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(5, 0), "77");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(1, 0), "0");
  FlexGrid* y = w->MSFlexGrid1();
  ASSERT_EQ(y->Rows(), 4);
  EXPECT_EQ(y->TextMatrix(3, 0), "Media");
  EXPECT_EQ(y->TextMatrix(3, 5), "2,00");

  // A line that fails the archive's checks is a draw without a value: the
  // figures of the other draws, their years and "Media".
  WriteArchive({"01-03-06-10-15    01-01-2015", "02-04-07-11-16    01-01-2016", "03-05-08-12-99    03-01-2016"});
  QTest::mouseClick(w->Cancella(6), Qt::LeftButton);
  ASSERT_EQ(y->Rows(), 4);
  EXPECT_EQ(y->TextMatrix(1, 0), "2015");
  EXPECT_EQ(y->TextMatrix(2, 0), "2016");
  EXPECT_EQ(y->TextMatrix(3, 0), "Media");
  EXPECT_EQ(y->TextMatrix(3, 5), "1,00");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(5, 2), " 2");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(5, 4), " 1");  // the damaged draw came after
}

// The program's controller over a watched engine, "Calcolo Immediato:" on.
struct LiveRecount {
  testing_engines::WatchedEngines engines;
  TaskQueue queue;
  RecountController controller;
  ProgramState& state;
  explicit LiveRecount(ProgramState& s) : controller(s, engines, queue.Poster()), state(s) {
    s.run.Recount = &controller;
    s.system.ImmediateRecount = 1;
  }
  ~LiveRecount() { state.run.Recount = nullptr; }
};

TEST_F(ValueCellEditorTest, LiveRecountRestartsOnEditsAndRefusesTheFirstClose) {
  LiveRecount live(s);
  auto& [engines, queue, controller, state] = live;
  Twins(4) = 1;
  s.conditions.ConditionActive[12] = 1;
  engines.holdRuns = 1;
  Open(twins);
  Type(1, 'S');  // a recount starts and is held
  ASSERT_TRUE(controller.Running());
  Type(2, 'S');  // an edit during the run asks for one more
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  auto calls = engines.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].snapshot->conditions.ConditionCellState(12, 2), 1);

  // "OK" during a run stops it and the window stays; the second closes.
  engines.holdRuns = 1;
  Type(3, 'S');
  ASSERT_TRUE(controller.Running());
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  EXPECT_EQ(engines.Calls().size(), 3u);  // no restart after the close
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(services.marked, 1);
}

TEST_F(ValueCellEditorTest, CancelAfterALiveRecountRestoresAndGivesTheSystemBack) {
  LiveRecount live(s);
  auto& [engines, queue, controller, state] = live;
  Twins(4) = 1;
  s.conditions.ConditionActive[12] = 1;
  Open(twins);
  // A drag recounts once, as its button is let go (the move after it adds
  // no run).
  Drag(Qt::LeftButton, 0, 2);
  EXPECT_TRUE(controller.Running());
  QTest::mouseMove(Cells()->viewport(), CellCentre(3));
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  EXPECT_EQ(engines.Calls().size(), 1u);
  // Everything excluded: out of play for the run, the box's choice after it.
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  ASSERT_EQ(engines.Calls().size(), 2u);
  EXPECT_EQ(engines.Calls()[1].snapshot->conditions.ConditionActive[12], 0);
  EXPECT_EQ(s.conditions.ConditionActive[12], 1);
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Twins(4), 1);
  EXPECT_EQ(Twins(0), 0);
  EXPECT_EQ(services.givenBack, 1);
  EXPECT_EQ(services.marked, 0);
}

}  // namespace

namespace {

// A frame of two generic rows with their activation as grid cells, as the
// grouped editors configure it.
struct TwoRowsWithActivationCells : TwinsCondition {
  TwoRowsWithActivationCells() {
    windowName = "DueRighe";
    activationCells = true;
  }
  std::vector<int> RowIds(ProgramState&) const override { return {12, 13}; }
};

TEST_F(ValueCellEditorTest, SeveralRowsWithActivationCells) {
  WriteArchive({"01-03-06-10-15    01-01-2015", "01-02-03-04-06    02-01-2015"});
  s.conditions.ConditionCellState(13, 2) = 1;
  s.conditions.ConditionActive[13] = 0;
  const TwoRowsWithActivationCells two;
  Open(two);
  EXPECT_EQ(w->CheckCol(), nullptr);
  ASSERT_EQ(Cells()->Rows(), 2);
  ASSERT_EQ(Cells()->Cols(), 7);
  EXPECT_EQ(Cells()->TextMatrix(0, 6), "Attiva");  // row 12 had no marks: switched on
  EXPECT_EQ(Cells()->TextMatrix(1, 6), "Disattiva");
  EXPECT_EQ(Cells()->CellBackColorAt(1, 6), FlexGrid::kBlack);
  EXPECT_EQ(w->CellColour(2, 1), kValueAcceptedColour);

  // Keys run on to the activation cell, which any edit key toggles.
  Cells()->setFocus();
  Cells()->SetRow(1);
  Cells()->SetCol(4);
  QTest::keyClick(Cells(), 'S');
  QTest::keyClick(Cells(), 'x');
  EXPECT_EQ(Cells()->Col(), 6);
  QTest::keyClick(Cells(), 'C');
  EXPECT_EQ(Cells()->TextMatrix(1, 6), "Attiva");
  EXPECT_EQ(Cells()->CellBackColorAt(1, 6), 159 + 256 * 159 + 65536 * 159);
  EXPECT_EQ(s.conditions.ConditionActive[13], 1);
  EXPECT_EQ(s.conditions.ConditionCellState(13, 4), 1);
  w->CombRec(0, 1)->setCurrentIndex(3);
  EXPECT_EQ(s.conditions.ConditionCellState(13, 0), 2);
  EXPECT_EQ(s.conditions.ConditionCellLevel(13, 0), 3);
  EXPECT_EQ(Twins(0), 0);

  // The statistics follow the selected row, and the row under the pointer.
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  FlexGrid* g = w->MSFlexGrid2();
  std::vector<QString> row13;
  for (int v = 0; v <= 5; ++v) row13.push_back(g->TextMatrix(v + 1, 2));
  // (Two moves: the pointer may already stand where the first one goes.)
  QTest::mouseMove(Cells()->viewport(), Cells()->visualRect(Cells()->model()->index(0, 0)).topLeft() + QPoint(2, 2));
  QTest::mouseMove(Cells()->viewport(), Cells()->visualRect(Cells()->model()->index(0, 1)).center());
  EXPECT_EQ(g->TextMatrix(5, 2), " 1");  // twins 4 in the first draw
  EXPECT_EQ(g->TextMatrix(3, 2), " 1");  // twins 2 in the second
  QTest::mouseMove(Cells()->viewport(), Cells()->visualRect(Cells()->model()->index(1, 3)).center());
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(g->TextMatrix(v + 1, 2), row13[static_cast<std::size_t>(v)]) << v;
  EXPECT_NE(row13[4], " 1");

  // "Annulla" puts both rows back.
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);
  EXPECT_EQ(s.conditions.ConditionActive[13], 0);
  EXPECT_EQ(s.conditions.ConditionActive[12], 0);
  EXPECT_EQ(s.conditions.ConditionCellState(13, 4), 0);
  EXPECT_EQ(s.conditions.ConditionCellLevel(13, 0), 0);
}

}  // namespace
