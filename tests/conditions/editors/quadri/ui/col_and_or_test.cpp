/*
 * Drives the AND/OR filter column window with simulated clicks and keys, then checks both what its
 * widgets show and what reaches the shared FiltersState. The fixture builds a ProgramState, fills
 * its tables, and hands the window fake services and a scripted message box, so recounts and
 * warnings can be read back. A test sets its quadri and system flags first and calls Open
 * afterwards, because the window takes them up as it opens. Edits go from the grid to the tables
 * on a switch of quadro or on a live recount.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>


#include "../../ui/fake_rule_services.h"
#include "../../../../scripted_message_box.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/filtercolumns/ui/filter_range_dialogs.h"
#include "conditions/editors/quadri/ui/col_and_or.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "system/quadri_block.h"
#include "../../../../support/temp_home.h"

using namespace kvt;

namespace {

// Red marks the selector cell of the quadro shown and grey one holding columns but not shown.
// Yellow marks the OR targets on offer, cyan a chosen one.
constexpr std::int32_t kRed = RgbLong(255, 0, 0);
constexpr std::int32_t kGrey = RgbLong(159, 159, 159);
constexpr std::int32_t kYellow = RgbLong(255, 255, 0);
constexpr std::int32_t kCyan = RgbLong(0, 255, 255);

// Member order matters: home is derived from folder_, and services binds to *s, so folder_ and s
// have to be declared before their users.
struct QuadriWindowTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path home = folder_.path();
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  struct Services : kvt::testing_rules::FakeRuleServices {
    using FakeRuleServices::FakeRuleServices;
    std::string nameToGive;
    // Stands in for the name prompt: the answer travels through shell.FormArgument, where the save
    // command picks it up.
    void AskName() override { state_.shell.FormArgument = nameToGive; }
  } services{*s};
  std::unique_ptr<ColAndOr> w;

  QuadriWindowTest() {
    // The window writes andor/AndOr.txt under home when it opens, so the folder has to exist
    // before Open.
    std::filesystem::create_directories(home / "andor");
    s->home = home;
    s->hooks = &hooks;
    FillStartupSystemTables(*s);
    FillStartupTables(s->tables);
  }
  // The window is destroyed while the state, hooks and services it refers to are still alive.
  ~QuadriWindowTest() override { w.reset(); }
  // Quadro q with `count` filter columns {k, k + 1} accepting 1 hit.
  void Quadro(int q, int count, bool isAnd = true, bool active = true) {
    FiltersState& f = s->filters;
    f.QuadroColumnCount[q] = count;
    // The first index is the filter column, the second the number 1..55. A count of 0 would still
    // leave one row.
    f.QuadroColumns[q].Redim(1, std::max(1, count), 1, 55);
    for (int k = 1; k <= count; ++k) {
      // The modulo keeps both indexes within 1..55: k = 1 sets numbers 2 and 3, k = 53 sets 54 and
      // 55, and k = 54 wraps to 1 and 2.
      f.QuadroColumns[q](k, k % 54 + 1) = 1;
      f.QuadroColumns[q](k, k % 54 + 2) = 1;
      f.QuadroPoints(q, k, 1) = 1;
    }
    f.QuadroLogic[q] = isAnd ? 1 : 0;
    f.QuadroActive[q] = active ? 1 : 0;
  }
  void Open() {
    w = std::make_unique<ColAndOr>(*s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  // Serializes the quadri tables into one string, so that a single comparison covers everything
  // the writer puts out.
  std::string QuadriBytes() {
    std::string out;
    EXPECT_TRUE(WriteFilterQuadri(out, s->filters));
    return out;
  }
  void ClickSelector(int q) {
    FlexGrid* sel = w->MSFlQuadri();
    // The column is set before the click, so the position is computed with that column already
    // current.
    sel->SetCol(q);
    const QPoint at = sel->visualRect(sel->model()->index(0, q)).center();
    QTest::mouseClick(sel->viewport(), Qt::LeftButton, {}, at);
  }
  QPoint OrCell(int c) {
    FlexGrid* g = w->MSFQuadro();
    return g->visualRect(g->model()->index(0, c)).center();
  }
  void ClickNumber(int n) {
    // The number grid has ten numbers to a row, starting at 1: 40 gives row 3, column 9.
    FlexGrid* k = w->Kit().MSFQuadrante();
    QTest::mouseClick(k->viewport(), Qt::LeftButton, {},
                      k->visualRect(k->model()->index((n - 1) / 10, (n - 1) % 10)).center());
  }
  // Runs `drive` on the modal dialog the next click opens.
  template <class Dialog>
  void WithDialog(QPushButton* button, std::function<void(Dialog&)> drive) {
    // Stays false if the active modal widget is missing or of another type, because ASSERT_NE
    // leaves the lambda before it is set.
    bool seen = false;
    // Queued before the click because a modal dialog keeps the click from returning. The timer
    // fires inside the dialog's own event loop, and drive has to close the dialog.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      seen = true;
      drive(*d);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen);
  }
};

}  // namespace

// Opening puts quadro 1 in play even though it has no filter columns. Ok then closes without a
// warning but sets the flag back to 0, so an empty quadro does not stay active.
TEST_F(QuadriWindowTest, OpeningAnEmptyQuadroTicksItAndOkTakesItOutOfPlay) {
  Open();
  EXPECT_EQ(w->windowTitle(), "Quadro  = A       colonne filtro AND OR");
  EXPECT_TRUE(w->CheckCol()->isChecked());
  EXPECT_EQ(s->filters.QuadroActive[1], 1);
  EXPECT_TRUE(std::filesystem::exists(home / "andor/AndOr.txt"));
  EXPECT_EQ(w->MSFlQuadri()->CellBackColorAt(0, 1), kRed);
  EXPECT_EQ(w->MSFGrande()->TextMatrix(0, 2), " Presenze");
  EXPECT_TRUE(w->Cancella(6)->isEnabled());
  EXPECT_TRUE(w->Cancella(13)->isEnabled());
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s->filters.QuadroActive[1], 0);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(QuadriWindowTest, LimitListsFollowTheFilterColumns) {
  Quadro(1, 4);
  // With four filter columns no more than four can be accepted, so this 6 comes back as 4 once the
  // window is open.
  s->filters.QuadroAcceptedMax[1] = 6;
  s->system.ImmediateRecount = 1;
  Open();
  // Five entries for four columns, since the list starts at 0. In the same way 21 entries stand
  // for 0..20.
  EXPECT_EQ(w->Combo1(0)->count(), 5);
  EXPECT_EQ(w->texstat22()->text(), "Max= 4");
  EXPECT_EQ(w->Combo1(3)->count(), 21);
  EXPECT_EQ(w->texstat2()->text(), "Max= 20");
  EXPECT_EQ(w->texstat11()->text(), "Min= 0");
  EXPECT_EQ(s->filters.QuadroAcceptedMax[1], 4);
  EXPECT_EQ(w->Combo1(1)->currentIndex(), 4);

  // Minimum and maximum both start at 0. Choosing 3 as the minimum would leave the range reversed,
  // so the maximum is pulled up to 3 as well.
  s->filters.QuadroAcceptedMax[1] = 0;
  w->FillAcceptedLimitLists();
  const int before = services.recounts;
  w->Combo1(0)->setFocus();
  w->Combo1(0)->setCurrentIndex(3);
  EXPECT_EQ(s->filters.QuadroAcceptedMin[1], 3);
  EXPECT_EQ(s->filters.QuadroAcceptedMax[1], 3);
  EXPECT_EQ(w->Combo1(1)->currentIndex(), 3);
  // Two limits moved, yet just one recount runs: the maximum's adjustment must not start a second
  // one.
  EXPECT_EQ(services.recounts, before + 1);
  EXPECT_EQ(services.lastOwner, 17);
}

TEST_F(QuadriWindowTest, OkAsksForAnOrTargetAndSwitchingCommitsTheQuadro) {
  Quadro(1, 2, false);
  Quadro(2, 3, false);
  // Two quadri in OR can satisfy 0, 1 or 2 of them, so target 3 is out of reach. Ok treats it as
  // no target: it warns, stays open and the 3 ends up cleared.
  s->filters.QuadriOrToGuess[3] = 1;
  Open();
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  ASSERT_FALSE(hooks.shown.empty());
  EXPECT_EQ(hooks.shown.back().caption, "Quadri in OR Inseriti: 2");
  for (int c = 0; c <= 2; ++c) EXPECT_EQ(w->MSFQuadro()->CellBackColorAt(0, c), kYellow) << c;
  EXPECT_EQ(s->filters.QuadriOrToGuess[3], 0);
  // Only targets 0..2 toggle now.
  QTest::mouseClick(w->MSFQuadro()->viewport(), Qt::LeftButton, {}, OrCell(5));
  EXPECT_EQ(s->filters.QuadriOrToGuess[5], 0);
  QTest::mouseClick(w->MSFQuadro()->viewport(), Qt::LeftButton, {}, OrCell(2));
  EXPECT_EQ(s->filters.QuadriOrToGuess[2], 1);
  EXPECT_EQ(w->MSFQuadro()->CellBackColorAt(0, 2), kCyan);

  // Quadro 3 is empty, but the switch is allowed. The cell of quadro 1 turns grey because that
  // quadro still holds columns.
  ClickSelector(3);
  EXPECT_EQ(w->CurrentQuadro(), 3);
  EXPECT_EQ(w->windowTitle(), "Quadro  = C       colonne filtro AND OR");
  EXPECT_EQ(w->QuadriModeTag(), "oror 3");
  EXPECT_EQ(w->MSFlQuadri()->CellBackColorAt(0, 1), kGrey);
  EXPECT_EQ(w->MSFlQuadri()->CellBackColorAt(0, 3), kRed);

  // Ok goes through this time because target 2 is chosen and lies within reach.
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(QuadriWindowTest, ASwitchWithAGapKeepsTheQuadro) {
  Quadro(1, 3);
  Open();
  // Blanks the middle one of three filter columns in the grid only; the tables still hold all
  // three.
  w->Kit().Rows().Row(2) = {};
  ClickSelector(5);
  // A refused switch stays on quadro 1, moves the grid to the missing row and leaves the stored
  // count at 3.
  EXPECT_EQ(w->CurrentQuadro(), 1);
  EXPECT_EQ(hooks.shown.back().caption, "Colonna filtro mancante:");
  EXPECT_EQ(hooks.shown.back().lines[0], "Nella colonna N° 2");
  EXPECT_EQ(w->MSFGrande()->Row(), 2);
  EXPECT_EQ(s->filters.QuadroColumnCount[1], 3);
}

// Edits three quadri through different controls, with switches in between that commit them, then
// cancels. Cancel has to undo the committed quadri too, not just the one shown.
TEST_F(QuadriWindowTest, AnnullaPutsEveryQuadriTableBack) {
  Quadro(1, 4);
  Quadro(2, 2, false);
  // With live recount on, edits reach the tables at once, which gives Annulla something to undo.
  s->system.ImmediateRecount = 1;
  const std::string before = QuadriBytes();
  Open();
  // Quadro A: a number, the logic, the activation and a limit.
  ClickNumber(40);
  w->Option1(1)->setChecked(true);
  w->CheckCol()->setChecked(false);
  w->Combo1(2)->setCurrentIndex(7);
  ClickSelector(2);
  ASSERT_EQ(w->CurrentQuadro(), 2);
  ClickNumber(50);
  w->Combo1(1)->setCurrentIndex(1);
  QTest::mouseClick(w->MSFQuadro()->viewport(), Qt::LeftButton, {}, OrCell(4));
  ClickSelector(7);
  ClickNumber(9);
  EXPECT_GT(services.recounts, 0);
  // Guards the final comparison: if no edit had reached the tables, equal bytes after Annulla
  // would prove nothing.
  EXPECT_NE(QuadriBytes(), before);
  QTest::mouseClick(w->Cancella(4), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(QuadriBytes(), before);
  EXPECT_EQ(services.givenBack, 1);
}

TEST_F(QuadriWindowTest, SaveRefusesAnEmptyQuadroAndWritesAMatrix) {
  Open();
  QTest::mouseClick(w->Cancella(7), Qt::LeftButton);
  EXPECT_EQ(hooks.shown.back().caption, "Colonne filtro mancanti:");
  // Open builds the new window before the assignment destroys the old one, which by then is
  // already closed.
  w->close();
  Quadro(1, 2);
  services.nameToGive = "prova";
  Open();
  w->Kit().Rows().Row(2).pointsAccepted = " 345";
  QTest::mouseClick(w->Cancella(7), Qt::LeftButton);
  std::ifstream in(home / "andor/prova.car", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  // The filter columns come first, one line each with every number padded to five characters. One
  // line of accepted points per column follows, in the same order: "1" from the tables and " 345"
  // typed into the grid.
  EXPECT_EQ(bytes, "2    3    \r\n3    4    \r\n1\r\n 345\r\n");
  // The name is consumed by the save, so it cannot leak into a later command that reads the same
  // field.
  EXPECT_TRUE(s->shell.FormArgument.empty());
}

TEST_F(QuadriWindowTest, DeleteAndReplaceDialogsWorkOnTheQuadroShown) {
  Quadro(1, 10);
  Open();
  WithDialog<ColonneFiltroElimona>(w->Cancella(13), [](ColonneFiltroElimona& d) {
    EXPECT_EQ(d.windowTitle(), "Elimina Colonne:");
    EXPECT_EQ(d.RangeMaximum(), 10);
    // Keypad "+" and "-", a blank back to 0, letters dropped.
    QTest::keyClick(d.TextColUsc(0), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(d.TextColUsc(0), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(d.TextColUsc(0)->text(), "2");
    EXPECT_EQ(d.Scrol1(0)->value(), 2);
    // Two steps down from 2 end at 1, not 0: the minus key stops at 1, while the blank does reach
    // 0.
    QTest::keyClick(d.TextColUsc(0), Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(d.TextColUsc(0), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(d.TextColUsc(0)->text(), "1");
    QTest::keyClicks(d.TextColUsc(0), "x");
    EXPECT_EQ(d.TextColUsc(0)->text(), "1");
    QTest::keyClick(d.TextColUsc(0), Qt::Key_Space);
    EXPECT_EQ(d.TextColUsc(0)->text(), "0");
    // Scroll bar and text box follow each other in both directions.
    d.Scrol1(0)->setValue(3);
    EXPECT_EQ(d.TextColUsc(0)->text(), "3");
    d.TextColUsc(1)->setText("250");  // beyond the count: the count
    EXPECT_EQ(d.TextColUsc(1)->text(), "10");
    d.TextColUsc(1)->setText("4");
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
  });
  EXPECT_TRUE(s->shell.ChosenFileName.empty());
  FilterColumnList& rows = w->Kit().Rows();
  // Removing columns 3 to 4 from ten leaves eight, closed up without a gap: row 9 is the first
  // empty one and the limit list shrinks to 8. Row 10 keeps its label.
  EXPECT_EQ(rows.FirstEmptyRow(), 9);
  EXPECT_EQ(w->Kit().Edit().LastUsedRow, 8);
  EXPECT_EQ(w->texstat22()->text(), "Max= 8");
  EXPECT_EQ(w->MSFGrande()->TextMatrix(10, 0), " 10");

  // Each number fills five characters, a leading blank included. Row 3 holds both the number to
  // replace and its replacement, and 12 already stands in rows 2, 3 and 4, which matches the 3 in
  // the notice.
  rows.Row(1).numbers = " 5    7    33  ";
  rows.Row(2).numbers = " 12  ";
  rows.Row(3).numbers = " 7    12  ";
  rows.Row(4).numbers = " 1    12  ";
  WithDialog<ColonneFiltroCambia>(w->Cancella(14), [](ColonneFiltroCambia& d) {
    // The upper end starts at the last used row, 8 after the deletion.
    EXPECT_EQ(d.Scrol1(1)->value(), 8);
    d.TextColUsc(1)->setText("4");
    QTest::keyClicks(d.TexPicche(), "7");
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);  // "Sostituisci con:" empty: nothing
    EXPECT_TRUE(d.isVisible());
    QTest::keyClicks(d.TexPiccheDue(), "1x2");
    EXPECT_EQ(d.TexPiccheDue()->text(), "12");
    QTest::mouseClick(d.Command1(0), Qt::LeftButton);
  });
  EXPECT_EQ(rows.Row(1).numbers, " 5    12  33  ");
  EXPECT_EQ(hooks.shown.back().caption, "Avviso:");
  EXPECT_EQ(hooks.shown.back().lines[1], "il numero in = [ 3]  Colonne");
}

TEST_F(QuadriWindowTest, ALiveRecountStoresTheQuadroShownAndRunsWithoutEmptyQuadri) {
  Quadro(1, 2);
  s->filters.QuadroActive[3] = 1;  // no filter column
  s->system.ImmediateRecount = 1;
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  ClickNumber(40);
  EXPECT_EQ(services.lastOwner, 17);
  // The click lands in the second filter column, the last one filled.
  EXPECT_EQ(s->filters.QuadroColumns[1](2, 40), 1);  // the grid reached the tables
  EXPECT_EQ(s->filters.QuadroActive[3], 1);           // put back after the run
  // During the run: the empty quadro is out of play, the box's choice in.
  w->PrepareRun();
  EXPECT_EQ(s->filters.QuadroActive[3], 0);
  EXPECT_EQ(s->filters.QuadroActive[1], 1);
  w->RunFinished();
  EXPECT_EQ(s->filters.QuadroActive[3], 1);
  const int runs = services.recounts;
  // Unticking the box recounts on its own, without Ok or a switch.
  w->CheckCol()->setChecked(false);
  EXPECT_EQ(services.recounts, runs + 1);
  EXPECT_EQ(s->filters.QuadroActive[1], 0);
}

// No quadro is set up here, yet targets beyond 2 can be toggled: the narrowing to reachable
// targets belongs to the refusal by Ok.
TEST_F(QuadriWindowTest, OrTargetsByClickKeyAndDrag) {
  Open();
  QWidget* vp = w->MSFQuadro()->viewport();
  QTest::mouseClick(vp, Qt::LeftButton, {}, OrCell(2));
  EXPECT_EQ(s->filters.QuadriOrToGuess[2], 1);
  QTest::mouseClick(vp, Qt::LeftButton, {}, OrCell(2));
  EXPECT_EQ(s->filters.QuadriOrToGuess[2], 0);
  w->MSFQuadro()->setFocus();
  // The key acts on the current cell, still target 2 from the clicks, and turns it back on.
  QTest::keyClick(w->MSFQuadro(), Qt::Key_A);
  EXPECT_EQ(s->filters.QuadriOrToGuess[2], 1);
  // The keys that only move go from target to target and toggle none.
  const int recounts = services.recounts;
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_PageUp,
                            Qt::Key_Home, Qt::Key_Left}) {
    QTest::keyClick(w->MSFQuadro(), key);
    // Target 2 is still set from the A key, so exactly that one must stay on after each move.
    for (int c = 0; c <= 20; ++c) EXPECT_EQ(s->filters.QuadriOrToGuess[c], c == 2 ? 1 : 0) << QTest::toString(key) << " " << c;
  }
  EXPECT_EQ(services.recounts, recounts);
  EXPECT_EQ(w->MSFQuadro()->Col(), 0);  // Home, then Left at the first target
  // A left drag over 5..7 sets them; the click that ends it changes nothing.
  QTest::mousePress(vp, Qt::LeftButton, {}, OrCell(5));
  for (int c = 5; c <= 7; ++c) {
    // A move event names no button of its own; the held left button is passed in the buttons
    // state, which is what makes it a drag.
    QMouseEvent e(QEvent::MouseMove, OrCell(c), vp->mapToGlobal(OrCell(c)), Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  }
  QTest::mouseRelease(vp, Qt::LeftButton, {}, OrCell(7));
  // Target 7 shows the rule: if the release counted as a click, it would be toggled off again.
  for (int c = 5; c <= 7; ++c) EXPECT_EQ(s->filters.QuadriOrToGuess[c], 1) << c;
  EXPECT_EQ(w->MSFQuadro()->CellBackColorAt(0, 6), kCyan);
  EXPECT_EQ(s->system.SystemModified, 1);
}
