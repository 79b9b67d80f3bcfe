/*
 * Drives the filter-column import windows with simulated clicks and keys, then checks the rows
 * they write, the words they return and the messages they raise. The source chooser yields a word,
 * the manager yields a file name, and the import dialog reads lines of a file, takes a points
 * preset and appends rows to a FilterColumnList. The last two tests run that chain from inside the
 * editors, where the windows are modal and a timer has to answer them. The tests share a fixture
 * with a temporary home folder and a ProgramState whose hooks normally record messages instead of
 * showing them.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <functional>
#include <fstream>

#include "../../ui/fake_rule_services.h"
#include "../../../../scripted_message_box.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/quadri/ui/col_and_or.h"
#include "platform/common_dialogs.h"
#include "platform/qt_shell_hooks.h"
#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "conditions/editors/filtercolumns/ui/filter_import_choosers.h"
#include "conditions/editors/filtercolumns/ui/filter_import_dialogs.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "platform/platform_message_box.h"
#include "platform/units.h"
#include "../../../../support/temp_home.h"

using namespace kvt;

namespace {

// Keeps each platform message as "title|text" and returns at once, so a message raised inside a
// click never blocks the test. The message boxes of the base class are kept apart: they land in
// shown and take their replies from answers.
struct Hooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
  std::vector<std::string> platform;
  int recycled = 0;
  int ShowPlatformMessage(int, const std::string& title, const std::string& text) override {
    platform.push_back(title + "|" + text);
    return 1;
  }
  void PlayRecycleSound() override { ++recycled; }
};

// The state holds a raw pointer to the fixture's own hooks. A test that points s.hooks at a local
// object has to put this one back before that object dies.
struct ImportWindowsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  std::filesystem::path home;
  ProgramState s;
  Hooks hooks;

  ImportWindowsTest() {
    home = folder_.path();
    for (const char* d : {"andor", "kvt", "zemo"}) std::filesystem::create_directories(home / d);
    s.home = home;
    s.hooks = &hooks;
    FillStartupSystemTables(s);
    LettereLivello(s.tables);
  }
  // Binary mode keeps the "\r\n" endings exactly as written. In text mode Windows would turn each
  // "\n" into "\r\n" and leave a doubled carriage return in the file.
  void Write(const std::string& rel, const std::string& bytes) {
    std::ofstream out(home / rel, std::ios::binary);
    out << bytes;
  }
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // visualRect gives viewport coordinates, so the click goes to the viewport and not to the grid
  // widget, whose own origin can differ by its frame.
  static void ClickCell(FlexGrid* g, int row, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
  }
  // Box 0 holds the first line and box 1 the last one, both included: 1 to 6 asks for six columns.
  static void SetRange(FilterImportDialog& d, int from, int to) {
    d.TextColUsc(0)->setText(QString::number(from));
    d.TextColUsc(1)->setText(QString::number(to));
  }
};

std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " 1  2  3  4  5\r\n";
  return s;
}

}  // namespace

TEST_F(ImportWindowsTest, SourceChooserWords) {
  {
    ColonneFiltroMatr c;
    EXPECT_TRUE(c.OptSistem(0)->isChecked());
    Click(c.Command1(0));
    EXPECT_EQ(c.Word(), "Matrici");
  }
  {
    ColonneFiltroMatr c;
    // The radio buttons exclude one another, so the later choice wins: option 2 is checked first,
    // then option 1, and the word is that of option 1.
    c.OptSistem(2)->setChecked(true);
    c.OptSistem(1)->setChecked(true);
    Click(c.Command1(0));
    EXPECT_EQ(c.Word(), "Vincenti");
  }
  {
    ColonneFiltroMatr c;
    c.OptSistem(3)->setChecked(true);
    Click(c.Command1(0));
    EXPECT_EQ(c.Word(), "File di Testo");
  }
  {
    ColonneFiltroMatr c;
    c.OptSistem(3)->setChecked(true);
    Click(c.Command1(1));
    EXPECT_EQ(c.Word(), "");
  }
}

// Widened to its title, the chooser lays its frame and buttons out in its
// whole width: before, they stayed in its first 250 pixels beside an empty
// band of 220.
TEST_F(ImportWindowsTest, SourceChooserWidenedToItsTitleFillsItsWidth) {
  ColonneFiltroMatr c;
  // The width has to be taken before show(), because the chooser grows to fit its title only when
  // it is shown.
  const int before = c.width();
  c.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
  ASSERT_GT(c.width(), before);
  EXPECT_GE(c.width(), TitleBarWidth(c.windowTitle()));
  auto* frame = c.findChild<QGroupBox*>("Frame1");
  ASSERT_NE(frame, nullptr);
  const int leftBand = frame->x();
  // QRect::right() is x + width - 1, so the free band on the right is the window's width - 1 -
  // right. In a window 100 wide, a frame at x 5 with width 90 has right 94 and leaves 5. The limit
  // of twice the left band plus one tolerates rounding but not a wide empty strip.
  EXPECT_LE(c.width() - 1 - frame->geometry().right(), 2 * leftBand + 1);
  EXPECT_LE(c.width() - 1 - c.Command1(1)->geometry().right(), 2 * leftBand + 1);
  // The two buttons share the width as they shared the narrow one, apart.
  EXPECT_LT(c.Command1(0)->geometry().right(), c.Command1(1)->x());
  EXPECT_GT(c.Command1(0)->width(), before / 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(frame->rect().contains(c.OptSistem(i)->geometry())) << i;
}

// The extension selects the kind of file, whatever its case on disk: TEST.CAC is listed under
// ".cac" as "test" and altra.car is not listed there. The blocks build on each other, since the
// files left by one are what the next one finds.
TEST_F(ImportWindowsTest, MatrixManagerListsOneKindAndDeletes) {
  Write("andor/TEST.CAC", "x");
  Write("andor/altra.car", "x");
  {
    GestioneColFiltro m(s, ".cac");
    ASSERT_EQ(m.MSFGestioneS()->Rows(), 1);
    EXPECT_EQ(m.MSFGestioneS()->TextMatrix(0, 0), "Matrice");
    EXPECT_EQ(m.MSFGestioneS()->TextMatrix(0, 1), "test");
    EXPECT_EQ(m.Text1()->text(), "test");
    EXPECT_EQ(m.HelpTopic(), 2031);
    Click(m.CommApri());
    EXPECT_EQ(m.Chosen(), "test.cac");
  }
  {
    GestioneColFiltro m(s, ".car");
    ASSERT_EQ(m.MSFGestioneS()->Rows(), 1);
    EXPECT_EQ(m.MSFGestioneS()->TextMatrix(0, 1), "altra");
    Click(m.CommApriEsci());
    EXPECT_EQ(m.Chosen(), "");
  }
  // Three entries deleted one after the other: two rows go, the last is emptied.
  Write("andor/b.cac", "x");
  Write("andor/c.cac", "x");
  {
    GestioneColFiltro m(s, ".cac");
    ASSERT_EQ(m.MSFGestioneS()->Rows(), 3);
    // Each deletion asks for confirmation, so one reply is queued before each click. The row count
    // goes 3, 2, 1 and stays at 1, because the grid keeps its last row and only clears it.
    for (int k = 0; k < 3; ++k) {
      hooks.answers.push_back(1);
      Click(m.CommGestione());
    }
    EXPECT_EQ(m.MSFGestioneS()->Rows(), 1);
    EXPECT_EQ(m.MSFGestioneS()->TextMatrix(0, 1), "");
    EXPECT_EQ(hooks.recycled, 3);
    EXPECT_EQ(hooks.shown.back().caption, "Nome colonne filtro = test.cac");
    EXPECT_EQ(hooks.shown.back().lines[2], "Eliminare le colonne filtro   = test.cac");
  }
  // The window offers the name in lower case, yet the file to go is TEST.CAC, so the deletion must
  // reach the name as it stands on disk even where file names are case-sensitive.
  EXPECT_FALSE(std::filesystem::exists(home / "andor/TEST.CAC"));
  EXPECT_FALSE(std::filesystem::exists(home / "andor/b.cac"));
  EXPECT_TRUE(std::filesystem::exists(home / "andor/altra.car"));
  // No leaves the file; systems offer no delete.
  Write("andor/d.cac", "x");
  {
    GestioneColFiltro m(s, ".cac");
    // Reply 1 confirmed the deletions above; reply 2 declines, and the file must survive.
    hooks.answers.push_back(2);
    Click(m.CommGestione());
    EXPECT_TRUE(std::filesystem::exists(home / "andor/d.cac"));
  }
  // Systems are listed from the kvt folder, while the two matrix kinds come from andor.
  Write("kvt/Sis.cna", Lines(2));
  GestioneColFiltro m(s, ".cna");
  EXPECT_EQ(m.MSFGestioneS()->TextMatrix(0, 0), "Sistemi");
  // The window is never shown here, so isVisible() would be false for every control. isVisibleTo
  // asks whether the button would appear if the window did.
  EXPECT_FALSE(m.CommGestione()->isVisibleTo(&m));
  QTest::keyClick(m.MSFGestioneS(), Qt::Key_Down);  // only moves
  EXPECT_TRUE(m.Chosen().empty());
  QTest::keyClick(m.MSFGestioneS(), Qt::Key_S);  // a typed key opens
  EXPECT_EQ(m.Chosen(), "sis.cna");
}

TEST_F(ImportWindowsTest, WinningColumnsWithAPresetAndItsChecks) {
  Write("zemo/archivio2.cna",
        "03-15-22-40-51 00 01/01/2020\r\n04-15-22-40-51 00 02/01/2020\r\n05-15-22-40-51 00 03/01/2020\r\n"
        "06-15-22-40-51 00 04/01/2020\r\n07-15-22-40-51 00 05/01/2020\r\n08-15-22-40-51 00 06/01/2020\r\n");
  FilterColumnList rows;
  rows.Row(1).numbers = " 1    ";
  rows.Row(2).numbers = " 2    ";
  rows.Row(3).numbers = " 3    ";
  rows.Row(5).numbers = " 5    ";
  FilterImportDialog d(s, rows, FilterImportMode::WinningColumns, 0, {}, nullptr);
  EXPECT_EQ(d.windowTitle(), "Importazione colonne vincenti:");
  EXPECT_EQ(d.RangeMaximumLabel()->text(), "6");
  EXPECT_TRUE(d.SearchButton()->isVisibleTo(&d));
  SetRange(d, 0, 5);
  Click(d.Command1(0));  // nothing accepted: the reminder, the window stays
  ASSERT_EQ(hooks.platform.size(), 1u);
  EXPECT_EQ(hooks.platform[0], "Colonne filtro And:|Inserisci le presenze da voler conseguire  grazie..!");
  EXPECT_TRUE(rows.Row(6).numbers.empty());

  // Points 0, 1, 2 accepted by clicks, 4 in recovery at level B.
  FlexGrid* g = d.Preset()->MSFColFilRis();
  // In this grid column c stands for value c - 1, so columns 1 to 3 accept 0, 1 and 2, and value 4
  // sits in column 5, the cell whose colour is checked below.
  for (int c = 1; c <= 3; ++c) ClickCell(g, 0, c);
  d.Preset()->CombRec(4)->setCurrentIndex(2);
  EXPECT_EQ(g->CellBackColorAt(0, 5), RgbLong(255, 0, 0));
  Click(d.Command1(0));
  EXPECT_EQ(d.DialogFilterColumnCount(), 10);
  EXPECT_TRUE(rows.Row(4).numbers.empty());
  const FilterColumnRowText& r = rows.Row(6);
  EXPECT_EQ(r.numbers, " 3    15  22  40  51 ");
  EXPECT_EQ(r.pointsAccepted, "012");
  EXPECT_EQ(r.pointsRecovery, " 4");
  // The level text gives two characters to each of the values 0 to 5. Value 4 therefore starts at
  // offset 8, where its "B " stands among the dashes of the others.
  EXPECT_EQ(r.pointsLevels, "--------B --");
  EXPECT_EQ(r.consecutivesAccepted, " ");
  EXPECT_EQ(r.consecutivesRecovery, " ");
  EXPECT_EQ(r.consecutivesLevels, "------------");
  // The range's last line is 07-15-22-40-51, the fifth of the archive, so the sixth line, starting
  // with 08, stays out.
  EXPECT_EQ(rows.Row(10).numbers.substr(0, 2), " 7");
}

// States are 0 for excluded, 1 for accepted and 2 for recovery. The first index is the grid row
// and the second the value, which lies one below the grid column.
TEST_F(ImportWindowsTest, PresetKeysAndLevels) {
  FilterColumnList rows;
  FilterImportDialog d(s, rows, FilterImportMode::ChangePoints, 3, {}, nullptr);
  EXPECT_EQ(d.windowTitle(), "Modifica Punteggi");
  EXPECT_FALSE(d.SearchButton()->isVisibleTo(&d));
  FlexGrid* g = d.Preset()->MSFColFilRis();
  g->setFocus();
  g->SetRow(0);
  g->SetCol(1);
  // The key acts on the current cell and then steps right, so two keys starting from column 1 end
  // in column 3.
  QTest::keyClicks(g, "s");  // value 0 accepted, on to value 1
  QTest::keyClicks(g, "r");  // value 1 toggled to accepted
  EXPECT_EQ(d.Preset()->Preset().states[0][0], 1);
  EXPECT_EQ(d.Preset()->Preset().states[0][1], 1);
  EXPECT_EQ(g->Col(), 3);
  g->SetCol(1);
  QTest::keyClicks(g, "r");  // accepted → excluded
  EXPECT_EQ(d.Preset()->Preset().states[0][0], 0);
  // A level makes an accepted value a recovery one; a click then accepts it again without the level.
  d.Preset()->CombRec2(2)->setCurrentIndex(5);
  EXPECT_EQ(d.Preset()->Preset().states[1][2], 2);
  ClickCell(g, 1, 3);
  EXPECT_EQ(d.Preset()->Preset().states[1][2], 1);
  // The click must reset the level box together with the state. Otherwise the box would still show
  // a level for a value that is no longer a recovery.
  EXPECT_EQ(d.Preset()->CombRec2(2)->currentIndex(), 0);
  // The box already stands at index 0, so setting that index again would not count as a choice.
  // Emitting activated stands in for the user picking the same entry once more.
  emit d.Preset()->CombRec2(2)->activated(0);  // "----" chosen again excludes
  EXPECT_EQ(d.Preset()->Preset().states[1][2], 0);
}

TEST_F(ImportWindowsTest, SystemImportLimitsInBothEditors) {
  Write("kvt/big.cna", Lines(25000));
  FilterColumnList rows;
  {
    // The warning comes up while the dialog is being built, before a range is typed. The dialog
    // still opens, with its maximum lowered from 25000 to 20000, and a larger typed end is cut
    // back to that maximum at once.
    FilterImportDialog d(s, rows, FilterImportMode::SystemColumns, 0, home / "kvt/big.cna", nullptr);
    ASSERT_EQ(hooks.shown.size(), 1u);
    EXPECT_EQ(hooks.shown[0].caption, "Troppe Colonne :");
    EXPECT_EQ(hooks.shown[0].lines[1], "Sistema con troppe colonne 25000");
    EXPECT_EQ(d.RangeMaximum(), 20000);
    EXPECT_EQ(d.RangeMaximumLabel()->text(), " 20000");
    d.TextColUsc(1)->setText("99999");
    EXPECT_EQ(d.TextColUsc(1)->text(), "20000");
  }
  // A quadro of 995 filter columns and a range of 6: the limit, the window stays.
  FilterColumnList quadro{kQuadroFilterGrid};
  // 995 used rows leave room for exactly five more of the 1000: a range of six would give 1001 and
  // is refused before a row is written, while a range of five fills row 1000.
  for (int r = 1; r <= 995; ++r) quadro.Row(r).numbers = " 1    ";
  Write("kvt/six.cna", Lines(6));
  FilterImportDialog q(s, quadro, FilterImportMode::SystemColumns, 0, home / "kvt/six.cna", nullptr);
  EXPECT_EQ(q.windowTitle(), "Importa sistemi:");
  q.show();
  // The quadro grid has no column for 0 points, so here column 1 stands for value 1. That is why
  // the rows get "1", where the same click in the other editor's grid accepts 0.
  ClickCell(q.Preset()->MSFColFilRis(), 0, 1);
  SetRange(q, 1, 6);
  Click(q.Command1(0));
  ASSERT_FALSE(hooks.platform.empty());
  EXPECT_EQ(hooks.platform.back(), "Colonne filtro:|Troppe colonne  N°= 1001\nMax 1000 colonne");
  EXPECT_TRUE(q.isVisible());
  EXPECT_TRUE(quadro.Row(996).numbers.empty());
  SetRange(q, 1, 5);
  Click(q.Command1(0));
  EXPECT_FALSE(q.isVisible());
  EXPECT_EQ(q.DialogFilterColumnCount(), 1000);
  EXPECT_EQ(quadro.Row(1000).pointsAccepted, "1");
  EXPECT_EQ(quadro.Row(996).numbers, " 1    2    3    4    5   ");
}

// The system's columns file is counted and read off the window's thread,
// which serves its events meanwhile; the rows are those of the same import
// done in place.
TEST_F(ImportWindowsTest, ASystemImportReadsItsFileWhileTheWindowServesEvents) {
  std::string lines;
  for (int i = 0; i < 25000; ++i) lines += " " + std::to_string(1 + i % 40) + "  42 43 44 45\r\n";
  Write("kvt/big.cna", lines);
  // The same steps run twice and only s.hooks differs, so a difference between the two lists can
  // come only from where the file is read.
  auto import = [&](FilterColumnList& rows) {
    FilterImportDialog d(s, rows, FilterImportMode::SystemColumns, 0, home / "kvt/big.cna", nullptr);
    d.show();
    ClickCell(d.Preset()->MSFColFilRis(), 0, 1);
    SetRange(d, 1, 20000);
    Click(d.Command1(0));
    EXPECT_EQ(d.DialogFilterColumnCount(), 20000);
  };
  FilterColumnList inPlace;
  import(inPlace);

  // The windows' hooks, each long job held on its worker until the
  // window's thread has served a timer.
  struct HeldJobs : kvt::testing::ScriptedMessageBox<QtShellHooks> {
    std::atomic<int> ticks{0};
    int jobs = 0;
    // Atomic, like ticks, because the worker and the window's thread both touch it. jobs is
    // counted before the handover, on the calling thread.
    std::atomic<int> onWorker{0};
    void RunLongJob(const std::function<void()>& job) override {
      ++jobs;
      const int before = ticks;
      QtShellHooks::RunLongJob([&] {
        // Only a job on another thread is held. Waiting on the window's own thread would stop the
        // very timer that is waited for. The loop gives up after 5000 sleeps of 1 ms, so a stalled
        // event loop cannot hang the test.
        if (QThread::currentThread() != qApp->thread()) {
          ++onWorker;
          for (int i = 0; i < 5000 && ticks == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        job();
      });
    }
  } held;
  // Declared after held, so it is destroyed first and its callback can never reach a dead object.
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++held.ticks; });
  timer.start(5);
  s.hooks = &held;
  FilterColumnList served;
  import(served);
  s.hooks = &hooks;
  EXPECT_EQ(held.jobs, 2);  // the count of the file's lines, the range's read
  EXPECT_EQ(held.onWorker, 2);
  for (int r = 1; r <= inPlace.RowCount(); ++r) ASSERT_EQ(served.Row(r), inPlace.Row(r)) << r;
  EXPECT_EQ(served.Row(1).numbers, " 1    42  43  44  45 ");
  EXPECT_EQ(served.Row(20000).numbers, " 40  42  43  44  45 ");
}

TEST_F(ImportWindowsTest, LinesWithoutAColumnAreNamedToTheUser) {
  Write("kvt/rotto.cna", " 1  2  3  4  5\r\nxx\r\n\r\n60\r\n 1 2 x 4 5\r\n 6  7  8  9  10\r\n");
  FilterColumnList rows;
  FilterImportDialog d(s, rows, FilterImportMode::SystemColumns, 0, home / "kvt/rotto.cna", nullptr);
  d.show();
  ClickCell(d.Preset()->MSFColFilRis(), 0, 1);
  SetRange(d, 1, 6);
  Click(d.Command1(0));
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Colonne filtro And:");
  EXPECT_EQ(hooks.shown[0].lines[1], "4 righe senza una colonna valida lasciate fuori:");
  EXPECT_EQ(hooks.shown[0].lines[2], "righe 2, 3, 4, 5");
  EXPECT_EQ(hooks.shown[0].lines[3], "File: kvt\\rotto.cna");
  EXPECT_EQ(d.DialogFilterColumnCount(), 2);
  // Left-out lines leave no gap in the list: the sixth line of the file becomes row 2.
  EXPECT_EQ(rows.Row(2).numbers, " 6    7    8    9    10 ");
  EXPECT_TRUE(rows.Row(3).numbers.empty());
}

TEST_F(ImportWindowsTest, TextModeGivesPointsToTheAppendedRowsOnly) {
  FilterColumnList rows;
  for (int r = 1; r <= 5; ++r) rows.Row(r).numbers = " 1    ";
  // The 3 is the number of rows that were there before the text was added. Points go to rows 4 and
  // 5 only, and the dialog reports no columns of its own because it appended none.
  FilterImportDialog d(s, rows, FilterImportMode::TextPoints, 3, {}, nullptr);
  EXPECT_EQ(d.windowTitle(), "Inserire i punti per le colonne di Testo:");
  EXPECT_FALSE(d.RangeFrame()->isVisibleTo(&d));
  ClickCell(d.Preset()->MSFColFilRis(), 0, 2);
  Click(d.Command1(0));
  EXPECT_TRUE(rows.Row(3).pointsAccepted.empty());
  EXPECT_EQ(rows.Row(4).pointsAccepted, "1");
  EXPECT_EQ(rows.Row(5).pointsAccepted, "1");
  EXPECT_EQ(d.DialogFilterColumnCount(), 0);
}

// ------------------------------------------------------------- from the editors

namespace {

// Answers each modal window as it comes up, by its name.
struct ModalDriver {
  // A modal window runs its own event loop inside the click that opened it, so the test's next
  // line is not reached until it closes. The timer goes on firing in that inner loop and can press
  // the buttons.
  QTimer timer;
  std::function<void(QWidget*)> act;
  // Looks every 20 ms for the active modal window and hands it to the callback, which may see the
  // same window again as long as it stays open. The callback has to close each window it meets, or
  // the click in the test never returns.
  explicit ModalDriver(std::function<void(QWidget*)> a) : act(std::move(a)) {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) act(w);
    });
    timer.start(20);
  }
};

}  // namespace

TEST_F(ImportWindowsTest, AndEditorImportsATextFileAndGivesItsRowsPoints) {
  Write("kvt/cols.txt", "3 7 12 45\r\n0 56 99\r\n45 3\r\n");
  kvt::testing_rules::FakeRuleServices services{s};
  ColonneFiltro w(s, services);
  FilterColumnList& rows = w.Kit().Rows();
  // The row texts follow the grid's spacing: four blanks after a one-digit number and two after a
  // two-digit one.
  for (int r = 1; r <= 12; ++r) rows.Row(r).numbers = " " + std::to_string(r) + (r < 10 ? "    " : "  ");
  const std::string row12 = rows.Row(12).numbers;
  // The responder answers the file dialog with the prepared path. It is set for the whole process,
  // so the previous one is put back after the click.
  const FileDialogResponder before =
      SetFileDialogResponder([this](const FileDialogRequest&) { return (home / "kvt/cols.txt").string(); });
  std::vector<std::string> seen;
  ModalDriver driver([&](QWidget* m) {
    seen.push_back(m->objectName().toStdString());
    if (auto* c = qobject_cast<ColonneFiltroMatr*>(m)) {
      c->OptSistem(3)->setChecked(true);
      c->Command1(0)->click();
    } else if (auto* d = qobject_cast<FilterImportDialog*>(m)) {
      EXPECT_EQ(s.shell.MsgTitle, "File di Testo");
      ClickCell(d->Preset()->MSFColFilRis(), 0, 2);
      d->Command1(0)->click();
    }
  });
  w.Cancella(6)->click();
  SetFileDialogResponder(before);
  EXPECT_TRUE(w.Cancella(6)->isEnabled());
  EXPECT_EQ(rows.Row(12).numbers, row12);
  EXPECT_TRUE(rows.Row(12).pointsAccepted.empty());
  // The rows go in after the 12 existing ones. "0 56 99" yields no number and takes no row, so "45
  // 3" follows directly in row 14, with its numbers in typed order.
  EXPECT_EQ(rows.Row(13).numbers, " 3    7    12  45  ");
  EXPECT_EQ(rows.Row(14).numbers, " 45  3    ");
  EXPECT_EQ(rows.Row(13).pointsAccepted, "1");
  EXPECT_EQ(rows.Row(14).pointsAccepted, "1");
  EXPECT_TRUE(rows.Row(15).numbers.empty());
  EXPECT_EQ(w.Kit().Edit().LastUsedRow, 14);
  EXPECT_EQ(s.shell.MsgTitle, "");
}

TEST_F(ImportWindowsTest, QuadriEditorImportsWinningColumnsAndLoadsAMatrix) {
  Write("zemo/archivio2.cna", "03-15-22-40-51 00 01/01/2020\r\n04-15-22-40-51 00 02/01/2020\r\n");
  kvt::testing_rules::FakeRuleServices services{s};
  ColAndOr w(s, services);
  ModalDriver driver([&](QWidget* m) {
    if (auto* c = qobject_cast<ColonneFiltroMatr*>(m)) {
      c->OptSistem(1)->setChecked(true);
      c->Command1(0)->click();
    } else if (auto* d = qobject_cast<FilterImportDialog*>(m)) {
      EXPECT_EQ(d->objectName(), "ColAndOrUscite");
      ClickCell(d->Preset()->MSFColFilRis(), 0, 3);
      // Only the end of the range is typed; the start box keeps the value it opened with, and both
      // archive lines are imported.
      d->TextColUsc(1)->setText("2");
      d->Command1(0)->click();
    }
  });
  w.Cancella(6)->click();
  FilterColumnList& rows = w.Kit().Rows();
  EXPECT_EQ(rows.Row(1).numbers, " 3    15  22  40  51 ");
  EXPECT_EQ(rows.Row(2).pointsAccepted, "3");
  EXPECT_EQ(w.Kit().Edit().LastUsedRow, 2);
}
