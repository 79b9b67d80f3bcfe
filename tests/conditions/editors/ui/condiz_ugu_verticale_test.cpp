// "Confronta colonne vincenti" driven like a user: the two rows of 46 and
// 47, N and the recent numbers rebuilt at "OK" and before each live run, the
// reset, the missing levels, "Annulla" putting N and the numbers back, the
// stretch "Da:"/"A:", the viewer and its count file, and the statistics.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "../../../support/file_lines.h"
#include "conditions/editors/ui/condiz_ugu_verticale.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"

using namespace kvt;

namespace {

// Drives the vertical comparison window over an archive of predictable draws and checks its grids,
// the program state and the viewer's count file. Conditions 46 and 47 are grid rows 0 and 1, and
// value v sits in column v + 1. The constructor prepares marks and 1000 draws; a test adjusts
// state, settings or files, calls Open(), acts, and usually ends with Ok() or Annulla(). Draw()
// and NumbersOf() use the same formula, so the numbers expected from a stretch of draws can be
// computed. Both have to change together.
std::string Line(int a, int b, int c, int d, int e) {
  char buf[64];
  // Two digits per number keep the positions fixed: tests cut the first number with substr(0, 2)
  // and the second with substr(3, 2).
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d    01-01-2020", a, b, c, d, e);
  return buf;
}

// Draw k of the test archive: five consecutive numbers from k % 50 + 1.
std::string Draw(int k) {
  // b runs from 1 to 50, so the highest number is 54, and the pattern repeats every 50 draws. Draw
  // 998 is 49 to 53, draw 999 is 50 to 54, and draw 1000 starts again with 1 to 5.
  const int b = k % 50 + 1;
  return Line(b, b + 1, b + 2, b + 3, b + 4);
}

struct CondizUguVerticaleTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  kvt::testing_rules::FakeRuleServices services{s};
  std::unique_ptr<CondizUguVerticale> w;
  std::filesystem::path home = folder_.path();

  CondizUguVerticaleTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    // Both conditions start with value 5 accepted. A condition without marks is put out of play at
    // "OK", as the reset test shows.
    for (int id : {46, 47}) s.conditions.ConditionCellState(id, 5) = 1;
    s.shell.CurrentConditionId = 46;
    // Needs the zemo folder made above, because ofstream creates no directories.
    Archive(1000);
  }
  ~CondizUguVerticaleTest() override {
    w.reset();
  }
  void Archive(int count) {
    // Opening the stream truncates the file, so a second call replaces the whole archive rather
    // than adding to it.
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (int k = 1; k <= count; ++k) f << Draw(k) << "\r\n";
    s.archive.ArchiveDrawCount = count;
  }
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // helper returns. Binary mode keeps the given line ends as they are.
  void ViewerFile(const char* content) { std::ofstream(home / "zemo" / "DistInVert.txt", std::ios::binary) << content; }
  void Open() {
    w = std::make_unique<CondizUguVerticale>(s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
  }
  FlexGrid* Grid() { return w->MSFColFilRis(); }
  void Click(int row, int col) {
    const QPoint p = Grid()->visualRect(Grid()->model()->index(row, col)).center();
    QTest::mouseMove(Grid()->viewport(), p);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, p);
  }
  void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  Byte& State(int id, int v) { return s.conditions.ConditionCellState(id, v); }
  Long& Level(int id, int v) { return s.conditions.ConditionCellLevel(id, v); }
  Byte& Active(int id) { return s.conditions.ConditionActive[id]; }
  // The numbers of draws first..last, as RecentDrawNumbers holds them.
  std::array<Long, 57> NumbersOf(int first, int last) {
    // Entry n holds n itself when one of the draws contains it, otherwise 0. Draws 998 to 1000
    // fill 1 to 5 and 49 to 54; a number drawn twice just writes the same entry again.
    std::array<Long, 57> out{};
    for (int k = first; k <= last; ++k)
      for (int i = 0; i < 5; ++i) out[static_cast<std::size_t>(k % 50 + 1 + i)] = k % 50 + 1 + i;
    return out;
  }
  std::array<Long, 57> Recent() {
    std::array<Long, 57> out{};
    for (int n = 0; n <= 56; ++n) out[static_cast<std::size_t>(n)] = s.conditions.RecentDrawNumbers[n];
    return out;
  }
  void Ok() { QTest::mouseClick(w->Cancella(1), Qt::LeftButton); }
  void Annulla() { QTest::mouseClick(w->Cancella(3), Qt::LeftButton); }
  void Leave(QWidget* widget) {
    // The event is sent straight to the widget, so its leaving code runs at once, whether or not
    // it had the focus.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(widget, &out);
  }
};

TEST_F(CondizUguVerticaleTest, OpensWithThreeDrawsAndKeepsThemAtOk) {
  s.settings.VerticalCompareTo = 5000;  // beyond the archive: its last draw
  Open();
  EXPECT_EQ(w->objectName(), "CondizUguVerticale");
  EXPECT_EQ(w->windowTitle(), "Confronta colonne vincenti:    Uguali + Distanza di:  (1 or -1) :");
  ASSERT_EQ(Grid()->Rows(), 2);
  ASSERT_EQ(Grid()->Cols(), 7);
  EXPECT_EQ(Grid()->TextMatrix(0, 0), "Numeri Uguali");
  EXPECT_EQ(Grid()->TextMatrix(1, 0), "Distanza di: +1 Or -1");
  // The row names show whole in their column (the cell's margins beside).
  for (int r = 0; r < 2; ++r)
    EXPECT_LE(Grid()->fontMetrics().horizontalAdvance(Grid()->TextMatrix(r, 0)) + 6, Grid()->columnWidth(0)) << r;
  EXPECT_EQ(Grid()->CellBackColorAt(0, 0), 12632319);
  EXPECT_EQ(Grid()->CellBackColorAt(1, 0), 12640511);
  EXPECT_EQ(Grid()->Col(), 1);
  EXPECT_EQ(w->CheckCol(0)->text(), "Attivazione");
  // This test sets no N beforehand, and the window opens with 3.
  EXPECT_EQ(w->HScroll1()->value(), 3);
  EXPECT_EQ(w->Label2()->text(), "3");
  // No count file: the viewer lists 3 draws ending at "A:" (the last).
  EXPECT_EQ(w->TextColUsc2(1)->text(), "1000");
  // Rows 0 to 2 hold draws 998, 999 and 1000, the last draw at the bottom; row 3 stays empty.
  EXPECT_EQ(w->MSFlCVincenti()->TextMatrix(2, 0), QString::fromStdString(Draw(1000).substr(0, 2)));
  EXPECT_TRUE(w->MSFlCVincenti()->TextMatrix(3, 0).isEmpty());
  // The title ends with the viewer count less one: 2 for three draws here, 3 for four draws in the
  // viewer test.
  EXPECT_TRUE(w->Frame4()->title().endsWith("2"));
  EXPECT_FALSE(w->Frame1()->isVisible());
  Ok();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.RecentDrawsCompared, 3);
  // N is 3 and the archive ends at 1000, so the stretch starts at 1000 - 3 + 1 = 998.
  EXPECT_EQ(Recent(), NumbersOf(998, 1000));
  EXPECT_EQ(services.marked, 1);  // the recent numbers were empty
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(home / "zemo" / "DistInVert.txt", bytes));
  EXPECT_EQ(bytes, " 3 \r\n");
}

TEST_F(CondizUguVerticaleTest, AFailedSaveOfTheViewerCountIsTold) {
  ViewerFile(" 3 \r\n");
  Open();
  ASSERT_TRUE(hooks.shown.empty());
  {
    // The block confines the simulated full disk to the save at "OK"; the file is read back only
    // afterwards and must still hold its old bytes.
    ScopedHook full(SimulateDiskFullAfter, 0LL);
    Ok();
  }
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Avviso:");
  EXPECT_EQ(hooks.shown[0].lines[0], "zemo\\DistInVert.txt:");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(home / "zemo" / "DistInVert.txt", bytes));
  EXPECT_EQ(bytes, " 3 \r\n");
}

// A count file that does not read whole (each damaged form of " 5 ") is told
// as the window opens, the viewer lists 3 draws, and "OK" replaces the file
// only after "Sostituire il file?" ("No" leaves it byte for byte).
TEST_F(CondizUguVerticaleTest, ADamagedViewerCountIsToldAndReplacedOnlyWhenAsked) {
  for (const auto& [form, bytes] : kvt::testing::DamagedForms(" 5 \r\n", 1)) {
    if (form == "its first three lines" || form == "a line missing") continue;  // the sound file, and the empty one the opening makes
    SCOPED_TRACE(form);
    for (const int answer : {2, 1}) {  // "No", then "Sì"
      // Written again for each answer, since "Sì" in one pass replaces the damaged file that the
      // next pass needs.
      std::ofstream(home / "zemo" / "DistInVert.txt", std::ios::binary) << bytes;
      hooks.shown.clear();
      // The first answer goes to the message at opening, the second to the question at "OK".
      hooks.answers = {1, answer};
      Open();
      ASSERT_EQ(hooks.shown.size(), 1u);
      EXPECT_EQ(hooks.shown[0].lines[0], "Il file zemo\\DistInVert.txt");
      EXPECT_EQ(w->ViewerCount(), 3);
      Ok();
      ASSERT_EQ(hooks.shown.size(), 2u);
      EXPECT_EQ(hooks.shown[1].lines[3], "Sostituire il file?");
      std::string now;
      ASSERT_TRUE(ReadFileBytes(home / "zemo" / "DistInVert.txt", now));
      EXPECT_EQ(now, answer == 2 ? bytes : std::string(" 3 \r\n"));
      // Without this the next Open() would build its window while the old one still existed,
      // because make_unique runs before the assignment drops the old pointer.
      w.reset();
    }
  }
}

TEST_F(CondizUguVerticaleTest, OkAfterANewDrawRebuildsTheNumbers) {
  s.conditions.RecentDrawsCompared = 1;
  // With N at 1 the stored numbers are those of draw 1000 alone, 1 to 5, so the first "OK"
  // rebuilds the same set and reports no change.
  for (int n = 0; n <= 56; ++n) s.conditions.RecentDrawNumbers[n] = NumbersOf(1000, 1000)[static_cast<std::size_t>(n)];
  Open();
  Ok();
  EXPECT_EQ(services.marked, 0);  // the same last draw
  Archive(1001);
  Open();
  Ok();
  // Draw 1001 is 2 to 6: number 1 drops out and 6 comes in, which counts as a change although N is
  // still 1.
  EXPECT_EQ(Recent(), NumbersOf(1001, 1001));
  EXPECT_EQ(services.marked, 1);
}

TEST_F(CondizUguVerticaleTest, CellsLevelsAndReset) {
  State(46, 1) = 1;
  State(46, 2) = 2;
  Level(46, 2) = 3;
  Open();
  // Column 2 is value 1, one to the left of its column number.
  Click(0, 2);  // accepted -> excluded
  EXPECT_EQ(State(46, 1), 0);
  EXPECT_EQ(Grid()->CellBackColorAt(0, 2), FlexGrid::kBlack);
  Click(0, 3);  // recovery -> accepted, its level gone
  EXPECT_EQ(State(46, 2), 1);
  EXPECT_EQ(Level(46, 2), 0);
  EXPECT_EQ(w->CombRec(2)->currentText(), "----");
  Choose(w->CombRec2(0), 2);
  EXPECT_EQ(State(47, 0), 2);
  EXPECT_EQ(Level(47, 0), 2);
  EXPECT_EQ(Grid()->CellBackColorAt(1, 1), 255);
  // Index 0 is "----": choosing it removes the recovery mark altogether instead of turning it into
  // an accepted one.
  Choose(w->CombRec2(0), 0);
  EXPECT_EQ(State(47, 0), 0);

  w->CheckCol(1)->setChecked(false);
  EXPECT_EQ(Active(47), 0);
  // One click resets both rows, the value 5 marks from the constructor included, and ticks both
  // activation boxes again. With no marks left, "OK" then puts both conditions out of play.
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);  // " Azzera condizione "
  for (int row = 0; row < 2; ++row)
    for (int v = 0; v <= 5; ++v) {
      EXPECT_EQ(Grid()->CellBackColorAt(row, v + 1), FlexGrid::kBlack);
      EXPECT_EQ(w->CombRec(v, row)->currentText(), "----");
    }
  EXPECT_TRUE(w->CheckCol(0)->isChecked());
  EXPECT_TRUE(w->CheckCol(1)->isChecked());
  Ok();
  EXPECT_EQ(Active(46), 0);
  EXPECT_EQ(Active(47), 0);
}

TEST_F(CondizUguVerticaleTest, MissingLevelsAskedValueByValue) {
  // Value 2 lacks its level in both conditions, yet one question is asked. "Sì" keeps the window
  // open and puts the focus on the box of the first row.
  State(46, 2) = 2;
  State(47, 2) = 2;
  Open();
  hooks.answers = {1};  // "Sì": choose it
  Ok();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), w->CombRec(2));

  // Set directly in the state behind the open window: "OK" looks there, so the grid needs no
  // click.
  State(46, 1) = 2;
  State(47, 3) = 2;
  hooks.shown.clear();
  hooks.answers = {2};  // "No" to value 1: nothing about 2 to 5
  Ok();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(hooks.shown.size(), 1u);
}

TEST_F(CondizUguVerticaleTest, LiveRecountAndAnnullaPutNAndNumbersBack) {
  s.system.ImmediateRecount = 1;
  s.conditions.RecentDrawsCompared = 4;
  // The stored numbers match N = 4, draws 997 to 1000, so "Annulla" has a consistent pair to
  // return to.
  for (int n = 0; n <= 56; ++n) s.conditions.RecentDrawNumbers[n] = NumbersOf(997, 1000)[static_cast<std::size_t>(n)];
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(services.recounts, 0);
  w->HScroll1()->setValue(5);
  EXPECT_EQ(w->Label2()->text(), "5");
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 22);
  EXPECT_EQ(s.conditions.RecentDrawsCompared, 5);
  // Draw 996 is 47 to 51. The four later draws already cover 48 to 54 and 1 to 5, so only 47 is
  // new.
  EXPECT_EQ(Recent(), NumbersOf(996, 1000));
  // Column 6 is value 5, accepted since the constructor; the click excludes it and sets off the
  // second recount.
  Click(0, 6);
  EXPECT_EQ(services.recounts, 2);
  Annulla();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.RecentDrawsCompared, 4);
  EXPECT_EQ(Recent(), NumbersOf(997, 1000));
  EXPECT_EQ(State(46, 5), 1);
  // Two recounts ran, but the system is given back once.
  EXPECT_EQ(services.givenBack, 1);
}

TEST_F(CondizUguVerticaleTest, ArchiveWindowAndViewer) {
  ViewerFile(" 4 \r\n");
  s.settings.VerticalCompareTo = 0;
  Open();
  EXPECT_EQ(w->ViewerCount(), 4);
  FlexGrid* viewer = w->MSFlCVincenti();
  // With "A:" at 0 the viewer starts from the first draw, so row r shows draw r + 1. Its last row,
  // 3, is the bold one.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(viewer->TextMatrix(r, 1), QString::fromStdString(Draw(r + 1).substr(3, 2)));
  EXPECT_EQ(viewer->CellForeColorAt(3, 0), 33023);
  EXPECT_TRUE(viewer->CellFontBoldAt(3, 0));
  EXPECT_FALSE(viewer->CellFontBoldAt(2, 0));
  EXPECT_TRUE(w->Frame4()->title().endsWith("3"));

  QLineEdit* a = w->TextColUsc2(1);
  a->setFocus();
  // Puts the cursor at the end without selecting, so the typed digits are added to the text
  // already there. The result is held to the archive's 1000 draws.
  a->end(false);
  QTest::keyClicks(a, "99999");
  EXPECT_EQ(a->text(), "1000");
  EXPECT_EQ(w->Scrol1(1)->value(), 1000);
  QTest::keyClicks(a, "x");  // discarded
  EXPECT_EQ(a->text(), "1000");
  a->selectAll();
  QTest::keyClick(a, Qt::Key_Backspace);
  // An emptied box shows 0 rather than staying blank.
  EXPECT_EQ(a->text(), "0");

  w->Scrol1(1)->setValue(300);
  w->Scrol1(0)->setValue(500);
  // "Da:" is 500 and "A:" is 300. The box being left wins, so "A:" is raised to 500.
  Leave(w->TextColUsc2(0));
  EXPECT_EQ(w->TextColUsc2(1)->text(), "500");
  w->Scrol1(1)->setValue(200);
  // The other way round: leaving "A:" at 200 pulls "Da:" down from 500 to 200.
  Leave(w->TextColUsc2(1));
  EXPECT_EQ(w->TextColUsc2(0)->text(), "200");
}

TEST_F(CondizUguVerticaleTest, StatisticsOverTheStretch) {
  std::ofstream(home / "zemo" / "archivio2.cna", std::ios::binary)
      << Line(1, 2, 3, 4, 5) << "\r\n" << Line(6, 7, 8, 9, 10) << "\r\n" << Line(11, 12, 13, 14, 15) << "\r\n"
      << Line(1, 2, 3, 4, 5) << "\r\n";
  // The constructor left the count at 1000, so it has to be lowered to the four draws just
  // written.
  s.archive.ArchiveDrawCount = 4;
  ViewerFile(" 2 \r\n");
  s.settings.VerticalCompareFrom = 1;
  s.settings.VerticalCompareTo = 4;
  s.developmentStatistics.ConditionDistribution(36, 2) = 7;  // condition 47's slot
  Open();
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_TRUE(w->Cancella(6)->isVisible());
  EXPECT_EQ(w->Frame1()->title(), "Numeri Uguali");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(1, 2), " 2");  // draws 2 and 4 give 0
  // Two cases out of the four draws in the stretch: 2 / 4 gives 50,0, written with a decimal
  // comma.
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(1, 7), "50,0");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(1, 0), "2020");
  // The second row: draw 2 has 6 next to the 5 of draw 1, draw 4 nothing
  // next to draw 3.
  Click(1, 1);
  EXPECT_EQ(w->Frame1()->title(), "Distanza di: +1 Or -1");
  // Row v + 1 holds value v: row 1 counts draw 4 with no neighbours, row 2 counts draw 2 with one.
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(1, 2), " 1");
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(2, 2), " 1");
  // Row 3 is value 2, so column 0 shows the 7 stored for that value before opening.
  EXPECT_EQ(w->MSFlexGrid2()->TextMatrix(3, 0), "7");
  EXPECT_EQ(s.settings.VerticalCompareFrom, 1);
  EXPECT_EQ(s.settings.VerticalCompareTo, 4);
}

}  // namespace
