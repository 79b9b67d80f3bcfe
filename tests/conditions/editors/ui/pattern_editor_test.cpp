// The pattern windows "Pari e dispari:" and "Sequele pari dispari", driven
// like a user: the pattern grid's clicks and keys, the sequele's hint, the
// "<--Canc." column, "OK" storing the tidied rows, and "Annulla" after a
// live recount putting everything back.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>

#include "../../../scripted_message_box.h"
#include "../../engine/watched_engines.h"
#include "../../../support/small_screen.h"
#include "../../../support/wait_for.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/pattern_editor.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

using namespace kvt;
using namespace std::chrono_literals;

namespace {

// Stands in for the program's services and counts two outcomes: storing with "OK" raises marked,
// and "Annulla" after a live recount raises givenBack, so a test can tell which way the window
// ended.
struct CountingServices : RuleEditorServices {
  using RuleEditorServices::RuleEditorServices;
  // givenBack rises only when the system handed over reports its columns as kept. A give-back call
  // without kept columns leaves it at 0.
  int marked = 0, givenBack = 0;
  void MarkConditionsChanged() override { ++marked; }
  // "Annulla" after a run gives the system back.
  void GiveBackSystem(SystemAsFound& found) override { givenBack += found.ColumnsKept() ? 1 : 0; }
};

// The window is built over s, services and *condition, so w is declared last and goes first. Grid
// rows count from 0 and the condition tables from 1: what is typed on grid row 0 is stored as
// pattern 1.
struct PatternEditorTest : ::testing::Test {
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  CountingServices services{s};
  std::unique_ptr<PatternCondition> condition;
  std::unique_ptr<PatternEditor> w;

  PatternEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    // Blanks all 11 patterns. A parity cell holds 0 for D, 1 for P and 2 for blank. A sequela cell
    // is blank at 3, and its slot 0 holds how many cells are filled, hence the 0 there.
    for (int i = 1; i <= 11; ++i)
      for (int k = 0; k <= 5; ++k) {
        if (k > 0) s.conditions.ParityPatterns(i, k) = 2;
        s.conditions.SequelaPatterns(i, k) = k == 0 ? 0 : 3;
      }
  }
  // The window goes while the state it works on is still whole. In the live recount test the
  // LiveRecount local has already died by then and cleared the pointer itself.
  ~PatternEditorTest() override {
    w.reset();
    s.run.Recount = nullptr;
  }
  // The condition takes its patterns from the tables before the window is built over it. Replacing
  // condition destroys the previous one, so a test that opens twice must reset w first.
  void Open(std::unique_ptr<PatternCondition> c) {
    condition = std::move(c);
    condition->TakePatterns(s);
    w = std::make_unique<PatternEditor>(s, services, *condition);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The key tests send their keys to QApplication::focusWidget(), which is null as long as none
    // of the program's windows has the focus.
    w->activateWindow();
  }
  FlexGrid* Grid() { return w->MSFColFil(); }
  // visualRect answers in the coordinates of the viewport, which is why the mouse events below go
  // to viewport() and not to the grid itself.
  QPoint Centre(FlexGrid* g, int row, int col) { return g->visualRect(g->model()->index(row, col)).center(); }
  void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(Grid()->viewport(), Centre(Grid(), row, col));
    QTest::mouseClick(Grid()->viewport(), button, {}, Centre(Grid(), row, col));
  }
  // Places the cursor, then sends one key. A plain keyClick after it acts on the cell the cursor
  // has moved to, so a row is filled by one Type and further keys.
  void Type(int row, int col, char key) {
    Grid()->setFocus();
    Grid()->SetRow(row);
    Grid()->SetCol(col);
    QTest::keyClick(Grid(), key);
  }
  QString Text(int row, int col) { return Grid()->TextMatrix(row, col).trimmed(); }
  // Columns 0 to 5 of the value grid are the values themselves, so v is used directly as the
  // column; column 6 switches the row between "Attiva" and "Disattiva".
  void ClickValue(int row, int v) {
    FlexGrid* g = w->MSFColFilRis();
    QTest::mouseMove(g->viewport(), Centre(g, row, v));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centre(g, row, v));
  }
};

TEST_F(PatternEditorTest, ParityCellsClicksKeysAndTheRepeatKey) {
  Open(std::make_unique<ParityPatternCondition>());
  EXPECT_EQ(w->windowTitle(), "Pari e dispari:");
  EXPECT_EQ(Grid()->Rows(), 11);
  EXPECT_EQ(w->MSFColFilRis()->Cols(), 7);
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(0, 6).trimmed(), "Attiva");
  EXPECT_EQ(w->MSFlCancella()->TextMatrix(3, 0).trimmed(), "<--Canc.");
  EXPECT_EQ(Grid()->CellBackColorAt(1, 0), 12632319);
  EXPECT_EQ(w->Cancella(0)->text().trimmed(), "Annulla");
  QStringList seen;
  // A left click steps a parity cell through blank, D, P and back to blank, so three clicks show
  // the whole cycle.
  for (int i = 0; i < 3; ++i) {
    Click(2, 3);
    seen << Text(2, 3);
  }
  EXPECT_EQ(seen, (QStringList{"D", "P", ""}));
  // The fourth left click brings "D" again. The right click then has to blank it at once, where
  // another left click would have given "P".
  Click(2, 3);
  Click(2, 3, Qt::RightButton);
  EXPECT_EQ(Text(2, 3), "");

  // Five keys in either case fill columns 1 to 5, each moving the cursor one on. After the fifth
  // it stays on column 5, so the keys that follow act on that same cell.
  Type(0, 1, 'P');
  for (int i = 0; i < 4; ++i) QTest::keyClick(Grid(), 'p');
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(Text(0, c), "P") << c;
  EXPECT_EQ(Grid()->Col(), 5);
  // F is no pattern key: it must neither change the cell nor move the cursor.
  QTest::keyClick(Grid(), 'F');
  EXPECT_EQ(Text(0, 5), "P");
  QTest::keyClick(Grid(), 'd');
  EXPECT_EQ(Text(0, 5), "D");
  QTest::keyClick(Grid(), 'c');
  EXPECT_EQ(Text(0, 5), "");
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);  // the statistics describe the row
  EXPECT_EQ(w->LabSeg()->text(), "PPPP -");
  // Nothing reaches the tables before "OK".
  EXPECT_EQ(s.conditions.ParityPatterns(1, 1), 2);
}

TEST_F(PatternEditorTest, SequeleCellsGrowFromTheLeft) {
  Open(std::make_unique<SequelaCondition>());
  EXPECT_EQ(w->windowTitle(), "Sequele pari dispari");
  // A sequela cell has one state more than a parity cell, "PD", so its cycle takes four clicks to
  // come back to blank.
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    Click(1, 1);
    seen << Text(1, 1);
  }
  EXPECT_EQ(seen, (QStringList{"D", "P", "PD", ""}));

  Click(1, 1);  // "D"
  // Column 2 is still blank, so filling column 3 would leave a hole in the sequela: the cell is
  // refused and the hint shown.
  Click(1, 3);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Informazione");
  EXPECT_EQ(hooks.shown[0].lines[1], "Le Sequele vanno inserite");
  EXPECT_EQ(hooks.shown[0].lines[2], "progressivamente incominciando dalla");
  EXPECT_EQ(hooks.shown[0].lines[3], "prima casella a sinistra:");
  EXPECT_EQ(Text(1, 3), "");
  // Clearing a cell beyond the filled ones makes no hole, so it passes without a second hint.
  Type(1, 3, 'C');
  EXPECT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(Text(1, 3), "");

  Type(2, 1, 'D');
  QTest::keyClick(Grid(), 'P');
  QTest::keyClick(Grid(), 'T');  // D P PD
  // The third cell is the last one filled, so the step after "PD" may blank it.
  Click(2, 3);
  EXPECT_EQ(Text(2, 3), "");
  Type(3, 1, 'D');
  QTest::keyClick(Grid(), 'T');
  QTest::keyClick(Grid(), 'P');  // D PD P
  // The cell holds "PD", whose next step would be blank, but column 3 is filled. The cycle skips
  // the blank and goes to "D", leaving the "P" on the right in place.
  Click(3, 2);
  EXPECT_EQ(Text(3, 2), "D");
  EXPECT_EQ(Text(3, 3), "P");
}

// By the keyboard: the window opens on the value grid; Right, Right and
// Space accept value 2 and move on; Enter, a key as any other there, moves
// one cell on and changes none; OK is the next Tab stop, and Enter there
// confirms.
TEST_F(PatternEditorTest, KeysReachOkFromTheValueCells) {
  Open(std::make_unique<SequelaCondition>());
  FlexGrid* values = w->MSFColFilRis();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5000));
  // The grid can hold the focus through a child widget, so an ancestor of the focused widget
  // counts as well.
  ASSERT_TRUE(values == QApplication::focusWidget() || values->isAncestorOf(QApplication::focusWidget()));
  // A sequela to keep its values: D.
  Type(0, 1, 'D');
  values->setFocus();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return values->hasFocus(); }, 5000));
  values->SetRow(0);
  values->SetCol(0);
  // Takes the colours of the six value cells of the first row; comparing two such lists shows
  // whether a key changed any of them. CellColour takes the value first, then the row.
  const auto colours = [&] {
    std::vector<std::int32_t> all;
    for (int v = 0; v <= 5; ++v) all.push_back(w->CellColour(v, 0));
    return all;
  };
  // From column 0 two steps right reach value 2; Space accepts it and moves the cursor to column
  // 3.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(values->Col(), 3);
  const std::vector<std::int32_t> accepted = colours();
  EXPECT_EQ(accepted[2], RgbLong(0, 255, 255));
  // The two Enter keys take the cursor from column 3 to 4 and then to 5, with the row, the colours
  // and the open window unchanged.
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    const int col = values->Col();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    EXPECT_EQ(values->Col(), col + 1);
    EXPECT_EQ(values->Row(), 0);
    EXPECT_EQ(colours(), accepted);
    EXPECT_TRUE(w->isVisible());
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w->Cancella(1));
  EXPECT_EQ(w->Cancella(1)->text(), "OK");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w->Cancella(0));  // Annulla next
  // The focus is on "Annulla" here, so one step back is needed for Return to press "OK".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(kvt::testing::WaitFor([&] { return !w->isVisible(); }, 5000));
  EXPECT_EQ(services.marked, 1);
  // Condition 23 is the first sequela, and the 2 is the value accepted with Space.
  EXPECT_EQ(s.conditions.ConditionCellState(23, 2), 1);
}

TEST_F(PatternEditorTest, OkStoresTheTidiedRows) {
  for (bool sequele : {false, true}) {
    SCOPED_TRACE(sequele);
    services.marked = 0;
    // Pattern n is condition base + n: the sequele take 23 to 33, the parity patterns 51 to 61.
    const int base = sequele ? 22 : 50;
    Open(sequele ? std::unique_ptr<PatternCondition>(std::make_unique<SequelaCondition>())
                 : std::make_unique<ParityPatternCondition>());
    Type(0, 1, 'P');          // row 1: a pattern and states
    ClickValue(0, 2);
    Type(1, 1, 'D');          // row 2: a pattern only
    QTest::keyClick(Grid(), 'D');
    Type(2, 1, 'D');          // row 3: a pattern, states, a level
    ClickValue(2, 4);
    w->CombRec(3, 2)->setCurrentIndex(7);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test sends the signal itself.
    emit w->CombRec(3, 2)->activated(7);
    ClickValue(2, 6);         // row 3 out of play
    ASSERT_EQ(w->MSFColFilRis()->TextMatrix(2, 6).trimmed(), "Disattiva");
    // Row 5 cleared with "<--Canc." reads "Attiva".
    ClickValue(4, 6);
    EXPECT_EQ(w->MSFColFilRis()->TextMatrix(4, 6).trimmed(), "Disattiva");
    QTest::mouseClick(w->MSFlCancella()->viewport(), Qt::LeftButton, {}, Centre(w->MSFlCancella(), 4, 0));
    EXPECT_EQ(w->MSFColFilRis()->TextMatrix(4, 6).trimmed(), "Attiva");
    QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
    ASSERT_FALSE(w->isVisible());
    EXPECT_EQ(services.marked, 1);
    // Reads a stored symbol from the table of the condition under test, so the same checks serve
    // both windows.
    auto sym = [&](int row, int k) {
      return sequele ? s.conditions.SequelaPatterns(row, k) : s.conditions.ParityPatterns(row, k);
    };
    EXPECT_EQ(sym(1, 1), 1);
    EXPECT_EQ(s.conditions.ConditionCellState(base + 1, 2), 1);
    // Rows with states come first: the single D typed on row 3 moves up to pattern 2 with its
    // state on value 4, its level 7 on value 3 and its place out of play.
    EXPECT_EQ(sym(2, 1), 0);
    EXPECT_EQ(s.conditions.ConditionCellState(base + 2, 4), 1);
    EXPECT_EQ(s.conditions.ConditionCellState(base + 2, 3), 2);
    EXPECT_EQ(s.conditions.ConditionCellLevel(base + 2, 3), 7);
    EXPECT_EQ(s.conditions.ConditionActive[base + 2], 0);
    // The row "D D", which has no states, is kept but goes below the others as pattern 3, and is
    // stored out of play.
    EXPECT_EQ(sym(3, 1), 0);
    EXPECT_EQ(sym(3, 2), 0);
    EXPECT_EQ(s.conditions.ConditionCellState(base + 3, 4), 0);
    EXPECT_EQ(s.conditions.ConditionActive[base + 3], 0);
    // Row 5 read "Attiva" in the window, yet it has no pattern, so it is stored out of play.
    EXPECT_EQ(s.conditions.ConditionActive[base + 5], 0);
    if (sequele) {
      // The counts in slot 0 tell the swapped rows apart, as both begin with D: two symbols now
      // stand at pattern 3 and one at pattern 2.
      EXPECT_EQ(s.conditions.SequelaPatterns(3, 0), 2);
      EXPECT_EQ(s.conditions.SequelaPatterns(2, 0), 1);
    }
    // Has to come before the next Open, which destroys the condition this window was built over.
    w.reset();
  }
}

// The program's controller over a watched engine, "Calcolo Immediato:" on.
struct LiveRecount {
  // The controller is built from the engines and the queue's poster, so it is declared after both
  // and destroyed before them.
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

TEST_F(PatternEditorTest, CancelAfterALiveRecountPutsEverythingBack) {
  LiveRecount live(s);
  // The names bind to the members in the order of their declaration; a member added to or moved in
  // LiveRecount changes this line too.
  auto& [engines, queue, controller, state] = live;
  for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
  // These values differ from the blank ones of the fixture, so the checks at the end can tell a
  // true restore from a mere clearing.
  s.conditions.ParityPatterns(1, 2) = 1;
  s.conditions.ConditionCellState(51, 1) = 1;
  s.conditions.ConditionActive[51] = 1;
  s.conditions.ConditionActive[52] = 0;
  Open(std::make_unique<ParityPatternCondition>());
  EXPECT_EQ(s.conditions.ConditionActive[52], 1);  // an empty pattern is put in play
  Type(0, 1, 'D');
  // The run's end is delivered through the queue, so the test must pump it; RunPending then
  // handles what is still waiting.
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  ASSERT_EQ(engines.Calls().size(), 1u);
  const ConditionsState& ran = engines.Calls()[0].snapshot->conditions;
  EXPECT_EQ(ran.ParityPatterns(1, 1), 0);
  EXPECT_EQ(ran.ConditionActive[52], 0);  // an empty pattern stays out of the run
  // With the immediate recount on, an edit reaches the tables before "OK", so "Annulla" has
  // something to undo.
  EXPECT_EQ(s.conditions.ParityPatterns(1, 1), 0);

  // "OK" during a run stops it and the window stays.
  engines.holdRuns = 1;
  // The held run is still going when "OK" is clicked. This click also sets value 3 of pattern 1, a
  // second edit that "Annulla" must take back.
  ClickValue(0, 3);
  ASSERT_TRUE(controller.Running());
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();

  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);  // " Annulla "
  EXPECT_FALSE(w->isVisible());
  // Back from the typed D (0) to the blank (2) the window was opened on, while the P in the second
  // cell and the state on value 1 are there as before.
  EXPECT_EQ(s.conditions.ParityPatterns(1, 1), 2);
  EXPECT_EQ(s.conditions.ParityPatterns(1, 2), 1);
  EXPECT_EQ(s.conditions.ConditionCellState(51, 3), 0);
  EXPECT_EQ(s.conditions.ConditionCellState(51, 1), 1);
  // Opening had put this empty pattern in play; "Annulla" restores the 0 it had before the window
  // opened.
  EXPECT_EQ(s.conditions.ConditionActive[52], 0);
  EXPECT_EQ(services.givenBack, 1);
  EXPECT_EQ(services.marked, 0);
}

}  // namespace

namespace {

// "x,y wxh" of `r`.
std::string Figures(const QRect& r) {
  // QRect(10, 20, 300, 40) reads "10,20 300x40"; used only in the failure texts.
  std::ostringstream out;
  out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  return out.str();
}

}  // namespace

// On a 1366x768 screen, with the statistics of a system of 252 columns
// open, the windows are taller than the screen lets them be and their page
// scrolls: Tab goes round their controls, never stopping on the page itself,
// and each control it comes to lies whole inside the view, the two
// statistics grids at the foot too.
TEST_F(PatternEditorTest, TabShowsEachControlWholeOnASmallScreen) {
  if (!kvt::testing::OnScreenOfSize(QSize(1366, 768))) return;
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 252;
  for (const bool sequele : {false, true}) {
    SCOPED_TRACE(sequele ? "Sequele pari dispari" : "Pari e dispari");
    Open(sequele ? std::unique_ptr<PatternCondition>(std::make_unique<SequelaCondition>())
                 : std::make_unique<ParityPatternCondition>());
    auto* area = w->findChild<QScrollArea*>("PaginaScorrevole");
    ASSERT_NE(area, nullptr);
    QWidget* view = area->viewport();
    FlexGrid* const grids[] = {w->MSFlexGrid2(), w->MSFlexGrid1()};
    ASSERT_TRUE(w->Frame1()->isVisible());
    // If the page fitted the view, each control would be visible without scrolling and the checks
    // below would prove nothing.
    ASSERT_GT(area->widget()->height(), view->height());  // the page scrolls
    ASSERT_TRUE(kvt::testing::WaitFor([&] { return QApplication::focusWidget() != nullptr; }, 5000));
    EXPECT_TRUE(area->widget()->isAncestorOf(QApplication::focusWidget()))
        << "first focus on " << QApplication::focusWidget()->objectName().toStdString();
    std::set<FlexGrid*> reached;
    // Ends once both statistics grids have had the focus; the limit of 300 stops a Tab chain that
    // never comes to them.
    for (int tab = 0; tab < 300 && reached.size() < 2; ++tab) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr);
      ASSERT_NE(focused, area) << "after " << tab + 1 << " Tabs";
      // A grid takes the focus through its inner view.
      QWidget* control = focused;
      for (FlexGrid* g : grids)
        if (g == focused || g->isAncestorOf(focused)) {
          control = g;
          reached.insert(g);
        }
      // The control's place is mapped to the viewport, so a part scrolled out of sight falls
      // outside view->rect().
      const QRect shown(control->mapTo(view, QPoint(0, 0)), control->size());
      // A control taller than the view can never lie whole inside it, so it is left out of the
      // check.
      if (shown.height() <= view->height()) {
        EXPECT_TRUE(view->rect().contains(shown))
            << control->objectName().toStdString() << " at " << Figures(shown) << " in a view of "
            << Figures(view->rect()) << " after " << tab + 1 << " Tabs";
      }
    }
    EXPECT_EQ(reached.size(), 2u);
    w.reset();
  }
}
