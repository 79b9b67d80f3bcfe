/*
 * Drives the filter columns window, the equal-points window and their shared grid component with
 * real Qt key and mouse events, then checks the grid text, the program state and the calls made on
 * fake services. The fixture builds a fresh state over a temporary home folder; a test usually
 * fills the tables, opens a window, acts on it and closes it. Edits live first in the component's
 * rows and reach the filter tables at OK or at an immediate recount, so many checks compare the
 * two sides. Message boxes are answered by scripted hooks, and modal dialogs by callbacks that
 * must be queued before the click that opens them.
 */
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "../../ui/fake_rule_services.h"
#include "../../../../scripted_message_box.h"
#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/filtercolumns/ui/filter_import_choosers.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro_uguali.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/filtercolumns/ui/filter_range_dialogs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "../../../../support/temp_home.h"
#include "../../../../support/modal_closers.h"
#include "../../../../support/wait_for.h"

using namespace kvt;

namespace {

// Red marks a number taken on the keypad and, on the presence pad, a value in recovery. Cyan marks
// an accepted value, and grey a keypad number that is in play in the system's prediction.
constexpr std::int32_t kRed = RgbLong(255, 0, 0);
constexpr std::int32_t kCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kGrey = RgbLong(159, 159, 159);

// The name is handed over through shell.FormArgument instead of a return value, so nameToGive has
// to be set before the click that asks for it.
struct FilterServices : kvt::testing_rules::FakeRuleServices {
  using FakeRuleServices::FakeRuleServices;
  std::string nameToGive;
  int asked = 0;
  void AskName() override {
    ++asked;
    state_.shell.FormArgument = nameToGive;
  }
};

// The services hold a reference to the state, and the window is given both. That is why the state
// is declared before them and the window goes first at the end.
struct FilterWindowTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path home;
  std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  FilterServices services{*s};
  std::unique_ptr<ColonneFiltro> w;

  FilterWindowTest() {
    home = folder_.path();
    // The folder has to exist before a window opens: a test expects a file to appear in it at
    // opening, and another writes a matrix there through an ofstream, which creates no
    // directories.
    std::filesystem::create_directories(home / "andor");
    s->home = home;
    s->hooks = &hooks;
    FillStartupSystemTables(*s);
    LettereLivello(s->tables);
  }
  ~FilterWindowTest() override {
    w.reset();
  }
  // `count` filter columns of the numbers k and k + 1, points 1 accepted,
  // committed as OK would leave them (an empty one after).
  void Tables(int count) {
    FilterColumnList rows;
    for (int k = 1; k <= count; ++k) {
      // Row k gets the one number k % 50 + 1: row 1 holds 2, row 4 holds 5, and row 50 wraps round
      // to 1. One digit is followed by four spaces and two digits by two, the same spacing the
      // keypad writes, so cells can be compared as plain text.
      rows.Row(k).numbers = " " + std::to_string(k % 50 + 1) + (k % 50 + 1 <= 9 ? "    " : "  ");
      rows.Row(k).pointsAccepted = "1";
    }
    struct : FilterCommitView {} view;
    // A failed ASSERT leaves this helper but not the test that called it, so later failures in
    // that test may only be a consequence of this one.
    ASSERT_TRUE(CommitFilterColumns(*s, rows, view));
  }
  // May be called again within a test: the new window is built before the assignment destroys the
  // old one. Waiting for exposure matters because clicks, focus and cell positions depend on a
  // window that is laid out and shown.
  void Open() {
    w = std::make_unique<ColonneFiltro>(*s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FilterColumnKit& kit() { return w->Kit(); }
  FlexGrid* keypad() { return kit().MSFQuadrante(); }
  FlexGrid* presence() { return kit().MSFColFilRis(); }
  // Ten numbers to a row, counted from zero: 20 is row 1, column 9, and 33 is row 3, column 2.
  QPoint KeypadCell(int n) {
    return keypad()->visualRect(keypad()->model()->index((n - 1) / 10, (n - 1) % 10)).center();
  }
  void ClickNumber(int n, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(keypad()->viewport(), button, {}, KeypadCell(n));
  }
  // The event is built by hand so that the test decides which buttons count as held. It is
  // delivered at once, so its effect can be checked on the next line.
  void Move(QWidget* viewport, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
  }
  void Type(QWidget* target, char c) { QTest::keyClicks(target, QString(QChar(c))); }
  // Reads the component's rows, not the text painted in the grid. Column 1 holds the numbers, 2
  // the accepted points, 3 the points in recovery and 4 their levels; 6 and 7 are the recovery and
  // levels of the consecutives.
  std::string Cell(int row, int col) { return kit().Rows().Row(row).Cell(col); }
};

}  // namespace

TEST_F(FilterWindowTest, OpeningPlacesTheLastFilterColumnAndTicksAnEmptyEditor) {
  Tables(39);  // FilterColumnCount 40 after the commit
  ASSERT_EQ(s->filters.FilterColumnCount, 40);
  Open();
  EXPECT_EQ(w->windowTitle(), "Colonne filtro AND:");
  // The cursor opens on row 40, the empty one after the 39 filled rows, and the view starts 13
  // rows above it. Further down, a count of 15 opens on row 1 instead.
  EXPECT_EQ(w->MSFGrande()->Row(), 40);
  EXPECT_EQ(w->MSFGrande()->TopRow(), 27);
  EXPECT_EQ(w->MSFGrande()->TextMatrix(0, 2), " Punti");
  EXPECT_EQ(w->MSFGrande()->TextMatrix(3, 0), "3");
  EXPECT_EQ(w->MSFGrande()->TextMatrix(3, 2), " 1");
  EXPECT_FALSE(w->CheckCol()->isChecked());  // out of play, row 1 has accepted points
  EXPECT_TRUE(std::filesystem::exists(home / "andor/Salv.txt"));
  // These buttons are known by index alone: 0 deletes rows, 1 is OK, 5 is Annulla, 6 imports, 7
  // saves a matrix, 13 and 14 delete and replace by range, and 16 opens the equal points.
  EXPECT_TRUE(w->Cancella(6)->isEnabled());
  EXPECT_TRUE(w->Cancella(16)->isEnabled());
  w->close();

  s->filters.FilterColumnCount = 15;
  Open();
  EXPECT_EQ(w->MSFGrande()->Row(), 1);
  w.reset();

  auto fresh = std::make_unique<ProgramState>();
  FillStartupSystemTables(*fresh);
  // After the swap the fixture's services still refer to the first state, now held by the local
  // pointer. The new state therefore needs its own services, and its hooks, home and level letters
  // set again.
  s.swap(fresh);
  s->hooks = &hooks;
  s->home = home;
  LettereLivello(s->tables);
  FilterServices freshServices{*s};
  w = std::make_unique<ColonneFiltro>(*s, freshServices);
  EXPECT_TRUE(w->CheckCol()->isChecked());
  // The box is ticked, yet with nothing entered OK leaves the condition out of play and a count of
  // 1, the empty filter column alone.
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);  // OK with no filter column
  EXPECT_EQ(s->conditions.ConditionActive[0], 0);
  EXPECT_EQ(s->filters.FilterColumnCount, 1);
  // The window has to go before the local services it was given run out of scope.
  w.reset();
}

TEST_F(FilterWindowTest, KeypadKeysClicksAndDrags) {
  s->system.Prediction[20] = 1;
  Open();
  EXPECT_EQ(keypad()->CellBackColorAt(1, 9), kGrey);  // 20 in play
  keypad()->setFocus();
  // Row 0, column 9 is number 10. Taking it moves the cursor on by one, which at the end of a row
  // means the first cell of the next.
  keypad()->SetRow(0);
  keypad()->SetCol(9);
  Type(keypad(), ' ');
  EXPECT_EQ(keypad()->CellBackColorAt(0, 9), kRed);
  EXPECT_EQ(keypad()->Row(), 1);
  EXPECT_EQ(keypad()->Col(), 0);
  EXPECT_EQ(Cell(1, 1), " 10  ");
  EXPECT_EQ(kit().CountLabel()->text(), "1");
  keypad()->SetRow(5);
  keypad()->SetCol(4);
  Type(keypad(), 's');  // 55, then the cursor rests on an empty cell
  EXPECT_EQ(keypad()->Col(), 5);
  Type(keypad(), ' ');  // ignored there
  EXPECT_EQ(Cell(1, 1), " 10  55  ");

  // A click toggles; a right click leaves the number in.
  ClickNumber(10, Qt::RightButton);
  EXPECT_EQ(Cell(1, 1), " 10  55  ");
  ClickNumber(10);
  EXPECT_EQ(Cell(1, 1), " 55  ");
  EXPECT_EQ(keypad()->CellBackColorAt(0, 9), 0);

  // A left drag from 1 to 5; the click at its end toggles nothing.
  QWidget* vp = keypad()->viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, KeypadCell(1));
  for (int n = 1; n <= 5; ++n) Move(vp, KeypadCell(n), Qt::LeftButton);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, KeypadCell(5));
  // The cell text stays in number order, whatever the order of entry: 55 was taken first and still
  // stands last.
  EXPECT_EQ(Cell(1, 1), " 1    2    3    4    5    55  ");
  // The mark outlives the button release, and with it the click that ends a drag is told from a
  // plain click, which would have toggled 5 out again.
  EXPECT_TRUE(kit().KeypadDragMark());
  Move(vp, KeypadCell(7), Qt::NoButton);  // the next plain move ends the drag
  EXPECT_FALSE(kit().KeypadDragMark());
  EXPECT_EQ(Cell(1, 1), " 1    2    3    4    5    55  ");
}

TEST_F(FilterWindowTest, ANumberPastTheLastRowLandsAfterIt) {
  Tables(12);  // rows 1..12 filled, LastUsedRow 13 (the empty one after)
  Open();
  // With 12 as the last used row, a number entered on row 500 goes to row 13 and the cursor
  // follows it there. Left on row 500 it would open a gap, which OK refuses.
  kit().Edit().LastUsedRow = 12;
  w->MSFGrande()->SetRow(500);
  EXPECT_EQ(kit().Edit().CurrentRow, 500);
  ClickNumber(33);
  EXPECT_EQ(w->MSFGrande()->Row(), 13);
  EXPECT_EQ(Cell(13, 1), " 33  ");
  EXPECT_TRUE(Cell(500, 1).empty());
}

TEST_F(FilterWindowTest, PresenceKeysClicksAndLevelCombos) {
  Open();
  ClickNumber(3);
  presence()->setFocus();
  // Row 0 of this pad is for points and row 1 for consecutives. Value v sits in column v + 1, so
  // column 1 is value 0.
  presence()->SetRow(0);
  presence()->SetCol(1);
  for (int i = 0; i < 6; ++i) Type(presence(), 'S');
  EXPECT_EQ(Cell(1, 2), "012345");
  // Six keys from column 1 would lead to column 7; the cursor stops at 6, the column of value 5.
  EXPECT_EQ(presence()->Col(), 6);
  for (int v = 0; v <= 5; ++v) EXPECT_EQ(presence()->CellBackColorAt(0, v + 1), kCyan);

  // Entry 3 of CombRec2(2): consecutive count 2 in recovery at level C.
  kit().CombRec2(2)->setCurrentIndex(3);
  EXPECT_EQ(Cell(1, 6), "2");
  // The level text gives two characters to each value from 0 to 5, twelve in all. Value 2
  // therefore starts at position 4, and value 4 in the checks below at position 8.
  EXPECT_EQ(Cell(1, 7), "----C ------");
  EXPECT_EQ(presence()->CellBackColorAt(1, 3), kRed);
  EXPECT_EQ(kit().Edit().CurrentLevels[1][2], 3);

  // Entry 1 of CombRec(4) puts points value 4 in recovery; a click on it
  // makes it accepted again and its combo goes back to "----".
  kit().CombRec(4)->setCurrentIndex(1);
  EXPECT_EQ(Cell(1, 3), "4");
  EXPECT_EQ(Cell(1, 2), "01235");
  QTest::mouseClick(presence()->viewport(), Qt::LeftButton, {},
                    presence()->visualRect(presence()->model()->index(0, 5)).center());
  EXPECT_EQ(Cell(1, 2), "012345");
  EXPECT_TRUE(Cell(1, 3).empty());
  EXPECT_EQ(kit().CombRec(4)->currentIndex(), 0);
  EXPECT_EQ(kit().Edit().CurrentLevels[0][4], 0);
  EXPECT_EQ(Cell(1, 4), "--------A --");  // the level text stays until the commit

  // "R" toggles, "C" excludes.
  presence()->SetRow(0);
  presence()->SetCol(1);
  // "R" takes the accepted 0 out of the accepted list and moves on to value 1, which "C" then
  // excludes, so 2345 is left.
  Type(presence(), 'r');
  Type(presence(), 'c');
  EXPECT_EQ(Cell(1, 2), "2345");

  // Choosing entry 0 excludes even an accepted value.
  kit().CombRec(3)->setCurrentIndex(5);
  // Choosing the index a combo already shows emits no change signal in Qt, so the combo is first
  // moved to 5 and then back to 0.
  kit().CombRec(3)->setCurrentIndex(0);
  EXPECT_EQ(Cell(1, 2), "245");
  // The letters run without two of the English alphabet before T, which puts T at 18 instead of
  // 20. A doubled letter comes twenty entries after its single one: T at 18, TT at 38.
  EXPECT_EQ(kit().CombRec(1)->itemText(18), " T ");
  EXPECT_EQ(kit().CombRec(1)->itemText(29), " II");
  EXPECT_EQ(kit().CombRec(1)->itemText(38), "TT ");
}

TEST_F(FilterWindowTest, OkCommitsTheGridAndPutsTheConditionInPlay) {
  Open();
  ASSERT_TRUE(w->CheckCol()->isChecked());
  auto& rows = kit().Rows();
  rows.Row(1).numbers = " 3    7    ";
  rows.Row(1).pointsAccepted = "1";
  rows.Row(1).pointsRecovery = "4";
  rows.Row(1).pointsLevels = "--------B --";
  // Rows written directly bypass the editing path, so the component has to be told before OK is
  // clicked.
  kit().RowsReplaced();
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s->filters.FilterColumnPoints(1, 1), 1);
  // The tables store 1 for an accepted value and 2 for one in recovery. Level letter B becomes 2
  // in the levels table, whose first index is 0 for points.
  EXPECT_EQ(s->filters.FilterColumnPoints(1, 4), 2);
  EXPECT_EQ(s->filters.FilterColumnLevels(0, 1, 4), 2);
  EXPECT_EQ(s->conditions.ConditionActive[0], 1);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(FilterWindowTest, AGapKeepsTheWindowOpenAndAnnullaPutsTheTablesBack) {
  Tables(2);
  s->conditions.ConditionActive[0] = 1;
  // Taken before the window opens, so the later comparison covers whatever the opening and the
  // failed OK may have changed.
  const FilterTablesCopy opening = CopyFilterTables(*s);
  Open();
  auto& rows = kit().Rows();
  // Row 3 is empty while row 4 is filled. Such a gap makes OK refuse, name the empty row and put
  // the cursor on it.
  rows.Row(3) = {};
  rows.Row(4).numbers = " 9    ";
  rows.Row(4).pointsAccepted = "0";
  kit().RowsReplaced();
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  ASSERT_FALSE(hooks.shown.empty());
  EXPECT_EQ(hooks.shown.back().caption, "Colonna filtro mancante:");
  EXPECT_EQ(hooks.shown.back().lines[0], "Nella colonna N° 3");
  EXPECT_EQ(w->MSFGrande()->Row(), 3);

  // The close box after the failed check: the tables of the opening.
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(SameFilterTables(CopyFilterTables(*s), opening));
  EXPECT_EQ(services.givenBack, 0);  // no recount ran
}

TEST_F(FilterWindowTest, AnnullaAfterALiveRecountGivesTheSystemBack) {
  Tables(2);
  const FilterTablesCopy opening = CopyFilterTables(*s);
  // With this on, an edit is stored in the filter tables and developed at once, without waiting
  // for OK. It is set before opening, and the development frame is then visible.
  s->system.ImmediateRecount = 1;
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  ClickNumber(40);  // an edit of row 1: stored, then re-developed
  EXPECT_EQ(services.recounts, 1);
  // The owner number tells the services which window asked for the run: 1 here, 24 for the equal
  // points.
  EXPECT_EQ(services.lastOwner, 1);
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 34");
  EXPECT_EQ(s->filters.FilterColumnNumbers(1, 40), 1);  // the run saw the edit
  EXPECT_EQ(s->conditions.ConditionActive[0], 0);       // put back after the run

  QTest::mouseClick(w->Cancella(5), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(SameFilterTables(CopyFilterTables(*s), opening));
  // A run has already changed the system on show, so restoring the tables is not enough and the
  // system is given back too. Without a run, as in the gap test, this count stays 0.
  EXPECT_EQ(services.givenBack, 1);
}

TEST_F(FilterWindowTest, OkDuringARecountStopsItAndTheNextCloseCommits) {
  Open();
  ClickNumber(8);
  presence()->setFocus();
  presence()->SetRow(0);
  presence()->SetCol(1);
  Type(presence(), ' ');
  // While a run is going, OK asks it to stop and leaves the window open, but the request to commit
  // is remembered. The plain close that follows then stores the edits, where a close after a
  // failed check throws them away.
  services.running = true;
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  EXPECT_GE(services.stops, 1);
  services.running = false;
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s->filters.FilterColumnNumbers(1, 8), 1);
  // One filled filter column plus the empty one after it.
  EXPECT_EQ(s->filters.FilterColumnCount, 2);
}

TEST_F(FilterWindowTest, SavingAMatrixAsksForItsName) {
  Open();
  QTest::mouseClick(w->Cancella(7), Qt::LeftButton);
  // With no filter column to save, the message comes first and the name is never asked for.
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Colonne filtro mancante:");
  EXPECT_EQ(services.asked, 0);

  ClickNumber(12);
  services.nameToGive = "mia";
  QTest::mouseClick(w->Cancella(7), Qt::LeftButton);
  EXPECT_EQ(services.asked, 1);
  EXPECT_TRUE(std::filesystem::exists(home / "andor/mia.cac"));
  // The name is cleared once used, so it cannot be taken for the argument of a later form.
  EXPECT_TRUE(s->shell.FormArgument.empty());
}

// A matrix of 4 filter columns (8 lines) cut after its 3rd line, or with a
// 9th line, chosen through "Importa" and the matrix manager: told as
// tampered, and no filter column of it reaches "Colonne filtro".
TEST_F(FilterWindowTest, AMatrixThatDoesNotReadWholeFillsNoFilterColumn) {
  FilterColumnList matrix;
  for (int k = 1; k <= 4; ++k) {
    matrix.Row(k).numbers = " " + std::to_string(10 + k) + "  " + std::to_string(20 + k) + "  ";
    matrix.Row(k).pointsAccepted = "1";
  }
  const std::string whole = FilterMatrixBytes(matrix);
  std::size_t third = 0;
  // Each pass steps over one line end, so the cut falls just after the third line. At two lines
  // per filter column that is one whole column and half of the second.
  for (int k = 0; k < 3; ++k) third = whole.find("\r\n", third) + 2;
  Tables(2);
  for (const std::string& bytes : {whole.substr(0, third), whole + "5Z\r\n"}) {
    std::ofstream(home / "andor/rotta.cac", std::ios::binary) << bytes;
    Open();
    const std::string before = FilterMatrixBytes(kit().Rows());
    const int lastBefore = kit().Rows().LastFilledRow();
    QStringList firstEmptyRow;
    // The first empty row is copied as painted text as well as through the rows, because a partly
    // read column could show in the grid without being in the rows.
    for (int col = 1; col <= 7; ++col) firstEmptyRow << w->MSFGrande()->TextMatrix(lastBefore + 1, col);
    hooks.shown.clear();
    // Both callbacks are registered before the click, since a modal dialog runs its own event loop
    // and the click would not return to let the test act.
    kvt::testing::OnNextModal<ColonneFiltroMatr>([](ColonneFiltroMatr& c) {
      c.OptSistem(0)->setChecked(true);  // "Matrici"
      QTest::mouseClick(c.Command1(0), Qt::LeftButton);
    });
    kvt::testing::OnNextModal<GestioneColFiltro>([](GestioneColFiltro& m) {
      QTest::mouseClick(m.CommApri(), Qt::LeftButton);
    });
    QTest::mouseClick(w->Cancella(6), Qt::LeftButton);
    // The message may arrive after the click has returned, so the test waits up to five seconds
    // for it. The list was emptied above so that a message of the previous pass cannot end the
    // wait.
    ASSERT_TRUE(kvt::testing::WaitFor([&] { return !hooks.shown.empty(); }, 5000));
    EXPECT_EQ(hooks.shown.back().caption, "Matrice manomessa:");
    EXPECT_EQ(hooks.shown.back().lines[3], "Eliminata = rotta.cac");
    EXPECT_EQ(kit().Rows().LastFilledRow(), lastBefore);
    EXPECT_EQ(FilterMatrixBytes(kit().Rows()), before);
    for (int col = 1; col <= 7; ++col)
      EXPECT_EQ(w->MSFGrande()->TextMatrix(lastBefore + 1, col), firstEmptyRow[col - 1]) << col;
    EXPECT_EQ(Cell(lastBefore + 1, 1), "");
    w->close();
    w.reset();
    kvt::testing::EndClosers();
  }
}

TEST_F(FilterWindowTest, DeletingSelectedRowsAsksFirst) {
  Tables(4);
  Open();
  FilterColumnGrid* g = w->MSFGrande();
  g->SetRow(2);
  g->SetRowSel(3);
  // Answer 2 declines and leaves row 2 with its 3. Answer 1, further down, deletes rows 2 and 3,
  // and the 5 of row 4 moves up to row 2.
  hooks.answers = {2};
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Elimina Colonne:");
  EXPECT_EQ(hooks.shown[0].lines[1], "Eliminare le colonne dalla=  2 Alla=  3");
  EXPECT_EQ(Cell(2, 1), " 3    ");

  g->SetRow(2);
  g->SetRowSel(3);
  hooks.answers = {1};
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  EXPECT_EQ(Cell(2, 1), " 5    ");
  EXPECT_TRUE(Cell(3, 1).empty());
  EXPECT_EQ(kit().Edit().LastUsedRow, 3);  // 5 (count) less the two filled rows
  // Deleting moves the contents up while the grid keeps its length and its row numbers down to the
  // end.
  EXPECT_EQ(g->TextMatrix(20000, 0), "20000");

  g->SetRow(1);
  // The Delete key goes through the same question as the button, worded for one row when no range
  // is selected.
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(hooks.shown.back().lines[1], "Eliminare la colonne N°=  1");
}

// ------------------------------------------------------------- equal points

namespace {

// Opens the equal-points window on the same state and services as the base fixture. Being a member
// of the derived class, it is destroyed before anything it refers to.
struct EqualPointsTest : FilterWindowTest {
  std::unique_ptr<ColonneFiltroUguali> u;
  void OpenLimits() {
    u = std::make_unique<ColonneFiltroUguali>(*s, services);
    u->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(u.get()));
  }
  // The old text is removed first, or the new digits would be added to it. Real key clicks are
  // used, not setText, because the window reads a value when its key is released.
  void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
};

}  // namespace

TEST_F(EqualPointsTest, UnlimitedMaximaShowZeroAndComeBack) {
  OpenLimits();
  EXPECT_EQ(u->windowTitle(), "Somma punti uguali:");
  EXPECT_EQ(u->TexPiccheDue(0)->text(), "0");
  // The state itself holds 0 in place of "no limit" while this window is open. OK has to turn it
  // back, or every maximum left alone would become a real limit of zero.
  EXPECT_EQ(s->filters.EqualPointsMax[0], 0);
  EXPECT_EQ(u->LabIn2(0)->text(), " 0");
  QTest::mouseClick(u->Command1(0), Qt::LeftButton);
  EXPECT_FALSE(u->isVisible());
  EXPECT_EQ(s->filters.EqualPointsMax[0], kNoLimit);
  EXPECT_EQ(s->filters.EqualConsecutivesMax[5], kNoLimit);
}

TEST_F(EqualPointsTest, MinimaAreCheckedAgainstCountsAndMaxima) {
  // Five filter columns able to give 3 points.
  FilterColumnList rows;
  for (int k = 1; k <= 5; ++k) {
    rows.Row(k).numbers = " " + std::to_string(k) + "    ";
    // All five accept 3 points but the first accepts nothing else, which gives the counts 5 for 3
    // points and 4 for 0 points checked below.
    rows.Row(k).pointsAccepted = k == 1 ? "3" : "03";
  }
  struct : FilterCommitView {} view;
  ASSERT_TRUE(CommitFilterColumns(*s, rows, view));
  OpenLimits();
  EXPECT_EQ(u->LabIn2(3)->text(), " 5");
  EXPECT_EQ(u->LabIn2(0)->text(), " 4");

  struct Case { const char* min; const char* max; bool passes; };
  // The first minimum is over its maximum, the second is over the 5 filter columns able to give 3
  // points, and the third meets both limits. A refusal leaves the window open, so the next case
  // types into the same one.
  for (const Case& c : {Case{"2", "0", false}, Case{"6", "9", false}, Case{"2", "3", true}}) {
    hooks.shown.clear();
    TypeInto(u->TexPicche(3), c.min);
    TypeInto(u->TexPiccheDue(3), c.max);
    // The value is stored as typed, before any check; the refusal comes at OK.
    EXPECT_EQ(s->filters.EqualPointsMin[3], std::stol(c.min));
    QTest::mouseClick(u->Command1(0), Qt::LeftButton);
    EXPECT_EQ(u->isVisible(), !c.passes) << c.min << "/" << c.max;
    if (!c.passes) {
      ASSERT_EQ(hooks.shown.size(), 1u);
      EXPECT_EQ(hooks.shown[0].caption, "Errore:");
      EXPECT_TRUE(u->TexPicche(3)->hasFocus());
    }
  }
  EXPECT_EQ(s->filters.EqualPointsMin[3], 2);
  EXPECT_EQ(s->filters.EqualPointsMax[3], 3);
}

TEST_F(EqualPointsTest, OkTakesAndCountsAValueWhoseKeyHasNotComeUp) {
  s->system.ImmediateRecount = 1;
  OpenLimits();
  QLineEdit* box = u->TexPiccheDue(3);
  box->setFocus();
  box->selectAll();
  QTest::keyPress(box, Qt::Key_2);  // the key still down: no release has read it
  ASSERT_EQ(box->text(), "2");
  EXPECT_EQ(services.recounts, 0);
  QTest::mouseClick(u->Command1(0), Qt::LeftButton);
  // The value shown is the one kept, counted before the window went.
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return !u->isVisible(); }));
  EXPECT_EQ(s->filters.EqualPointsMax[3], 2);
  // Exactly one run: OK has to count the value that no key release had counted, and not count it
  // twice.
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(EqualPointsTest, AnnullaAfterARecountRestoresAndGivesTheSystemBack) {
  // A minimum other than 0 at the opening lets the last checks tell a restored value from a
  // cleared one.
  s->filters.EqualPointsMin[1] = 1;
  s->system.ImmediateRecount = 1;
  OpenLimits();
  TypeInto(u->TexPicche(1), "4");
  EXPECT_EQ(s->filters.EqualPointsMin[1], 4);
  EXPECT_GE(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 24);
  // The run saw "no limit" as 111111; the window shows 0 again.
  EXPECT_EQ(s->filters.EqualPointsMax[1], 0);
  QTest::keyClick(u->TexPicche(1), Qt::Key_Down);
  EXPECT_TRUE(u->TexPicche(2)->hasFocus());
  QTest::mouseClick(u->Command1(2), Qt::LeftButton);  // clears the points frame
  EXPECT_EQ(u->TexPicche(1)->text(), "0");
  EXPECT_EQ(s->filters.EqualPointsMin[1], 0);
  // Annulla goes back to the values of the opening, past both the typed 4 and the clearing: the
  // minimum is 1 again and the maximum is unlimited, no longer the 0 shown.
  QTest::mouseClick(u->Command1(1), Qt::LeftButton);
  EXPECT_FALSE(u->isVisible());
  EXPECT_EQ(s->filters.EqualPointsMin[1], 1);
  EXPECT_EQ(s->filters.EqualPointsMax[1], kNoLimit);
  EXPECT_EQ(services.givenBack, 1);
}

// Every caption of both windows shows whole at its font.
TEST_F(EqualPointsTest, CaptionsFitTheirControls) {
  Open();
  OpenLimits();
  for (QWidget* window : {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(u.get())}) {
    for (QLabel* l : window->findChildren<QLabel*>()) {
      // Labels hidden inside their window are left out, since their width is never seen.
      if (l->text().isEmpty() || !l->isVisibleTo(window)) continue;
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
      if (b->text().isEmpty()) continue;
      // Six pixels are added to the text width so that a caption does not touch the button's
      // edges.
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 6, b->width()) << b->text().toStdString();
    }
  }
}

TEST_F(FilterWindowTest, EqualPointsSeeTheGridAndTheActivation) {
  Open();
  ClickNumber(4);
  presence()->setFocus();
  presence()->SetRow(0);
  presence()->SetCol(4);
  Type(presence(), ' ');  // points 3
  ASSERT_TRUE(w->CheckCol()->isChecked());
  // Neither value can be -1 in the dialog, so a -1 left at the end means that it never opened.
  int seenActive = -1, seenCount = -1;
  // Queued before the click because the click does not return until the dialog closes; the
  // dialog's own event loop runs this. The locals captured by reference are still alive then.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<ColonneFiltroUguali*>(QApplication::activeModalWidget());
    if (!dialog) return;
    seenActive = s->conditions.ConditionActive[0];
    seenCount = dialog->LabIn2(3)->text().trimmed().toInt();
    dialog->close();
  });
  QTest::mouseClick(w->Cancella(16), Qt::LeftButton);
  // The dialog sees the ticked box and the row not yet committed: condition in play, one filter
  // column able to give 3 points. Once it closes, the condition is back at 0.
  EXPECT_EQ(seenActive, 1);
  EXPECT_EQ(seenCount, 1);
  EXPECT_EQ(s->conditions.ConditionActive[0], 0);
}

TEST_F(FilterWindowTest, PresenceDragsAndRowHeights) {
  Open();
  ClickNumber(1);
  QWidget* vp = presence()->viewport();
  auto cell = [&](int row, int col) { return presence()->visualRect(presence()->model()->index(row, col)).center(); };
  QTest::mousePress(vp, Qt::LeftButton, {}, cell(0, 1));
  for (int c = 1; c <= 3; ++c) Move(vp, cell(0, c), Qt::LeftButton);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, cell(0, 3));  // ends the drag, toggles nothing
  EXPECT_EQ(Cell(1, 2), "012");
  // This mark is gone at the release itself, while the keypad's stays until the next plain move.
  EXPECT_FALSE(kit().PresenceDragMark());
  QTest::mousePress(vp, Qt::RightButton, {}, cell(0, 2));
  Move(vp, cell(0, 2), Qt::RightButton);
  QTest::mouseRelease(vp, Qt::RightButton, {}, cell(0, 2));
  // A right drag excludes the values it passes. Column 2 is value 1, so 0 and 2 remain.
  EXPECT_EQ(Cell(1, 2), "02");

  // Seventeen numbers need a taller row.
  keypad()->setFocus();
  keypad()->SetRow(1);
  keypad()->SetCol(0);
  // The cursor starts on 11, so sixteen keys take 11 to 26; with the 1 clicked before, that makes
  // 17.
  for (int i = 0; i < 16; ++i) Type(keypad(), '+');
  EXPECT_EQ(kit().CountLabel()->text(), "17");
  // The header is not among the rows counted here: index 0 is filter column 1, now taller, and
  // index 1 is the next, at its normal height.
  EXPECT_EQ(w->MSFGrande()->rowHeight(0), TwipsToPixelsY(420));
  EXPECT_EQ(w->MSFGrande()->rowHeight(1), TwipsToPixelsY(230));
}

// The component in the quadri editor's shape: numbers and accepted points
// only, 1000 rows, the presence cursor walking round.
TEST_F(FilterWindowTest, QuadroShapeOfTheComponent) {
  QWidget host;
  // The host is declared first and the component after it, so the component is destroyed while its
  // parent widget still exists. The callbacks are set before the grids, so no edit can go by
  // unseen.
  FilterColumnKit quadro(*s, kQuadroFilterGrid, &host, &host);
  int refreshes = 0, listRefills = 0, pointLists = 0;
  quadro.refreshAfterEdit = [&] { ++refreshes; };
  quadro.afterRowWrite = [&] { ++listRefills; };
  quadro.afterPresenceEdit = [&] { ++pointLists; };
  quadro.SetUpGrids();
  quadro.PlacePads(QRect(0, 2000, 4000, 2000), QRect(4200, 2000, 3000, 400));
  host.resize(600, 400);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_EQ(quadro.MSFGrande()->Rows(), 1001);
  EXPECT_EQ(quadro.MSFGrande()->TextMatrix(0, 2), " Presenze");
  EXPECT_EQ(quadro.MSFGrande()->TextMatrix(7, 0), " 7");
  EXPECT_EQ(quadro.CountLabel()->objectName(), "texstati");
  quadro.ShowCurrentFilterColumn();

  FlexGrid* pad = quadro.MSFQuadrante();
  pad->setFocus();
  pad->SetRow(0);
  pad->SetCol(4);
  QTest::keyClicks(pad, " ");
  EXPECT_EQ(quadro.Rows().Row(1).numbers, " 5    ");
  FlexGrid* p = quadro.MSFColFilRis();
  p->setFocus();
  p->SetRow(0);
  // In this shape column v holds value v, with no column before it. Column 5 is the last, so the
  // next step leads round to 0.
  p->SetCol(5);
  QTest::keyClick(p, Qt::Key_Backspace);
  EXPECT_EQ(p->Col(), 0);
  QTest::keyClicks(p, "s");
  EXPECT_EQ(p->Col(), 1);
  EXPECT_EQ(quadro.Rows().Row(1).pointsAccepted, "0");
  EXPECT_EQ(p->CellBackColorAt(0, 0), kCyan);
  QTest::keyClicks(p, "r");  // no toggle key here: only the commit
  EXPECT_EQ(p->Col(), 1);
  EXPECT_EQ(quadro.Rows().Row(1).pointsAccepted, "0");
  EXPECT_TRUE(quadro.Rows().Row(1).pointsRecovery.empty());
  // One keypad key and three presence keys make at least four row writes; the presence callback
  // ran for the three presence keys alone.
  EXPECT_GE(listRefills, 4);
  EXPECT_EQ(pointLists, 3);
  EXPECT_GE(refreshes, 4);
  EXPECT_TRUE(quadro.RecountPending);

  quadro.ClearQuadroGrids();
  EXPECT_TRUE(quadro.Rows().Row(1).numbers.empty());
  EXPECT_EQ(pad->CellBackColorAt(0, 4), 0);
}

TEST_F(FilterWindowTest, DeleteAndReplaceByRangeActOnTheGrid) {
  Tables(10);
  Open();
  ASSERT_TRUE(w->Cancella(13)->isEnabled());
  const std::string fifth = Cell(5, 1);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<ColonneFiltroElimona*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    seen = true;
    EXPECT_EQ(d->RangeMaximum(), 10);
    // Rows 3 and 4 go, so the old row 5 becomes row 3. Eight of the ten rows are left, which
    // empties row 9.
    d->TextColUsc(0)->setText("3");
    d->TextColUsc(1)->setText("4");
    QTest::mouseClick(d->Command1(0), Qt::LeftButton);
  });
  QTest::mouseClick(w->Cancella(13), Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_EQ(Cell(3, 1), fifth);
  EXPECT_TRUE(Cell(9, 1).empty());

  seen = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<ColonneFiltroCambia*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    seen = true;
    d->TextColUsc(0)->setText("1");
    d->TextColUsc(1)->setText("1");
    // Row 1 is before the deleted range and still holds 2, the number replaced here by 40.
    QTest::keyClicks(d->TexPicche(), "02");  // "02" is 2
    QTest::keyClicks(d->TexPiccheDue(), "40");
    QTest::mouseClick(d->Command1(0), Qt::LeftButton);
  });
  QTest::mouseClick(w->Cancella(14), Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_EQ(Cell(1, 1), " 40  ");
}
