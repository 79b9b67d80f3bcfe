// The pair-delay sum editor "Ritardo Ambi", driven like a user: bounds typed
// into the interval grid through the floating box, the checks of "OK" and
// of the close, the live recount, "Annulla", and the statistics panel of the
// pair delays with its exports.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "conditions/editors/ui/condiz_ambo.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "fake_rule_services.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "printing/easy_print.h"
#include "../../../support/temp_home.h"
#include "../../../support/wait_for.h"

using namespace kvt;

namespace {

// Records the platform's own message box and answers it from a script.
struct Hooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
  struct Shown {
    int style;
    std::string title, text;
  };
  // Platform boxes are kept here in the order they appear and no test empties the list, so a
  // second expectation in the same test counts the earlier boxes too.
  std::vector<Shown> platform;
  // Used up from the front, one answer per box, so a test scripts the answers in the order it
  // expects the questions.
  std::deque<int> platformAnswers;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platform.push_back({style, title, text});
    // Without a script the box is still recorded and gets 1, so tests that expect a plain refusal
    // need to prepare nothing.
    if (platformAnswers.empty()) return 1;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

// Owns everything the editor works on. The order of the members matters: services is built from s,
// and home from folder_.path(), so s and folder_ have to be declared before them.
struct PairDelayEditorTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  Hooks hooks;
  testing_rules::FakeRuleServices services{s};
  std::unique_ptr<CondizAmbo> w;
  std::filesystem::path home = folder_.path();

  // The hooks and the home folder are set before a window exists, because Open() hands the editor
  // this same state. The "zemo" folder is created here since WriteArchive opens a file in it and
  // an ofstream creates no directories.
  PairDelayEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  ~PairDelayEditorTest() override {
    // The window was given references to s and services, so it goes while both still exist.
    w.reset();
  }
  // Builds a fresh editor on the current state, so a test puts its bounds, levels and switches
  // into s first. The assertion leaves this helper alone on failure; the test itself would run on.
  void Open() {
    w = std::make_unique<CondizAmbo>(s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FlexGrid* Grid() { return w->Intervals()->MSFPunti(); }
  QLineEdit* Box() { return w->Intervals()->Text1(); }
  // Clicks the middle of a cell, counted with the heading row and name column as 0. visualRect
  // answers in viewport coordinates, so the click must go to the viewport and not to the grid
  // widget.
  void ClickCell(int row, int col) {
    const QRect rect = Grid()->visualRect(Grid()->model()->index(row, col));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Types `text` into cell (row, col) through the box, then Enter.
  void TypeBound(int row, int col, const char* text) {
    ClickCell(row, col);
    ASSERT_TRUE(Box()->isVisible());
    // The box may open with the value already stored; without clearing it the typed text would be
    // added to the old digits.
    Box()->clear();
    QTest::keyClicks(Box(), text);
    QTest::keyClick(Box(), Qt::Key_Return);
  }
  // Reaches the stored bound itself, numbered differently from the grid. The row is one less than
  // the grid's, and because column 7 holds the level, columns 8 and 9 are bounds 7 and 8: what is
  // typed into cell (2, 8) is read back as Bound(1, 7).
  Long& Bound(int row, int bound) { return s.conditions.PairDelayRanges(row, bound); }
  void WriteArchive(const std::vector<std::string>& lines) {
    // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    // The count is held apart from the file and has to agree with it, so both are set together,
    // before the statistics panel is opened.
    s.archive.ArchiveDrawCount = static_cast<Long>(lines.size());
  }
};

}  // namespace

TEST_F(PairDelayEditorTest, OpensWithTheGridAndAnEmptyConditionSwitchedOn) {
  // Row 3, bound 2 appears in grid cell (4, 2), and level 2 as the entry " B" of the level box of
  // row 3.
  s.conditions.PairDelayRanges(3, 2) = 40;
  s.conditions.PairDelayLevels[3] = 2;
  s.conditions.ConditionActive[142] = 0;
  Open();
  EXPECT_EQ(w->windowTitle(), "Ritardo Somma Ambo   (dell'ultima colonna vincente)");
  EXPECT_EQ(Grid()->Rows(), 12);
  EXPECT_EQ(Grid()->Cols(), 10);
  EXPECT_EQ(Grid()->TextMatrix(1, 0), "Ritardo Totale Ambi");
  EXPECT_EQ(Grid()->TextMatrix(11, 0), "Ritardo Ambo 4-5");
  EXPECT_EQ(Grid()->TextMatrix(0, 1), "Min.");
  EXPECT_EQ(Grid()->TextMatrix(0, 9), "Max.");
  EXPECT_EQ(Grid()->TextMatrix(5, 7), "Rec.");
  EXPECT_EQ(Grid()->CellBackColorAt(0, 1), kAcceptedBoundHeader);
  EXPECT_EQ(Grid()->CellBackColorAt(0, 8), kRecoveryBoundHeader);
  EXPECT_EQ(Grid()->TextMatrix(4, 2), "40");
  EXPECT_EQ(Grid()->TextMatrix(4, 1), "0");
  EXPECT_EQ(w->Intervals()->CombRec(3)->currentText(), " B");
  EXPECT_EQ(w->Intervals()->CombRec(0)->count(), 41);
  EXPECT_FALSE(w->CheckCol()->isChecked());  // a bound is set: stays off
  EXPECT_FALSE(w->FramSviluppo()->isVisible());
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_TRUE(w->Option1(1)->isChecked());
  // Destroyed, not closed: a widget's destructor sends no close event, so the rules of the close
  // do not touch the state before the second opening.
  w.reset();

  // Level 2 of this row is left standing, yet the editor opens switched on: an empty condition is
  // one without bounds, whatever its levels say.
  s.conditions.PairDelayRanges(3, 2) = 0;
  Open();
  EXPECT_TRUE(w->CheckCol()->isChecked());
  EXPECT_EQ(s.conditions.ConditionActive[142], 1);
  // OK without any bound switches it off again.
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.ConditionActive[142], 0);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(PairDelayEditorTest, TypedBoundsAreCleanedClampedAndStoredAtOnce) {
  Open();
  TypeBound(1, 1, "0012");
  EXPECT_EQ(Bound(0, 1), 12);
  EXPECT_EQ(Grid()->TextMatrix(1, 1), "12");
  EXPECT_FALSE(Box()->isVisible());
  // The upper limit is not a plain cut. 10000 is stored as typed, while 10001 becomes 9999 and not
  // 10000.
  TypeBound(2, 8, "10000");
  EXPECT_EQ(Bound(1, 7), 10000);
  TypeBound(2, 9, "10001");
  EXPECT_EQ(Bound(1, 8), 9999);
  EXPECT_EQ(Grid()->TextMatrix(2, 9), "9999");
  TypeBound(3, 2, "12345678");
  EXPECT_EQ(Bound(2, 2), 9999);
  // Leading zeros are dropped as in "0012", but here the 1 comes as the eighth key and no longer
  // reaches the value, which stays 0.
  TypeBound(3, 3, "00000001");
  EXPECT_EQ(Bound(2, 3), 0);
  EXPECT_EQ(Grid()->TextMatrix(3, 3), "0");
  // Letters are swallowed; a comma is refused in words, and the fraction
  // after it with it ("7,5" is no 75); each keystroke is stored at once, so
  // Escape keeps what was typed.
  ClickCell(4, 4);
  Box()->clear();
  QTest::keyClicks(Box(), "7a,5");
  EXPECT_EQ(Box()->text(), "7");
  EXPECT_EQ(Bound(3, 4), 7);
  QTest::keyClick(Box(), Qt::Key_Escape);
  EXPECT_FALSE(Box()->isVisible());
  EXPECT_EQ(Bound(3, 4), 7);
  // Row names and the level column open no box.
  ClickCell(4, 0);
  EXPECT_FALSE(Box()->isVisible());
  ClickCell(4, 7);
  EXPECT_FALSE(Box()->isVisible());
  // A level chosen in its box.
  w->Intervals()->CombRec(5)->setCurrentIndex(4);
  // The position in the level box is the level itself: index 4 stores level 4, and index 0 means
  // none.
  EXPECT_EQ(s.conditions.PairDelayLevels[5], 4);
}

TEST_F(PairDelayEditorTest, OkRefusesBoundsOutOfOrder) {
  Open();
  // Minimum 10 with maximum 4 is stored as typed, since typing does not compare the two; the order
  // is checked when "OK" is clicked.
  TypeBound(1, 1, "10");
  TypeBound(1, 2, "4");
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.platform.size(), 1u);
  EXPECT_EQ(hooks.platform[0].title, "Errore:");
  EXPECT_EQ(hooks.platform[0].text,
            "Errore di intervalli..\nErrore di inserimento somma ammessa\n"
            "il valore Minimo e superiore a quello Massimo\n");
  EXPECT_TRUE(w->isVisible());

  // Min 5, Max 0 passes "OK" and is refused by the close.
  TypeBound(1, 1, "5");
  TypeBound(1, 2, "0");
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.platform.size(), 2u);
  // The title tells the two checks apart: this one belongs to the close, the one above to "OK".
  EXPECT_EQ(hooks.platform[1].title, "Il valore Max. e Minore del valore Min:");
  EXPECT_EQ(hooks.platform[1].text.rfind("Nella colonna N° 1\n", 0), 0u);
  EXPECT_TRUE(w->isVisible());
  // The refusal leaves the cursor on the row at fault, grid row 1 for stored row 0.
  EXPECT_EQ(Grid()->Row(), 1);
  // The refused "OK" is taken back: the close box now undoes the edits.
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Bound(0, 1), 0);
}

TEST_F(PairDelayEditorTest, RecoveriesWithoutLevelAskOncePerRow) {
  Open();
  // Row 3 gets one recovery bound and row 6 gets two, yet each row brings a single question,
  // because a level belongs to the row and not to the bound.
  TypeBound(3, 9, "8");
  TypeBound(6, 8, "2");
  TypeBound(6, 9, "9");
  hooks.platformAnswers = {7, 6};  // "No" for the first row, "Sì" for the second
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.platform.size(), 2u);
  EXPECT_EQ(hooks.platform[0].title, "inserito Recupero Senza Livello:");
  EXPECT_EQ(hooks.platform[1].title, "inserito Recupero Senza Livello:");
  // One "Sì" among the answers is enough to keep the window open, even after a "No" for another
  // row.
  EXPECT_TRUE(w->isVisible());
  hooks.platformAnswers = {7, 7};
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  // Answering "No" to both accepts recoveries without a level: the bound stays as typed. The edits
  // are marked once, as the attempt that kept the window open marked nothing.
  EXPECT_EQ(Bound(2, 8), 8);
  EXPECT_EQ(services.marked, 1);
}

TEST_F(PairDelayEditorTest, LiveRecountAnnullaAndClear) {
  s.system.ImmediateRecount = 1;
  s.columns.StoredColumnCount = 1234;
  // These values are what "Annulla" has to bring back at the end, after typing, the switch and the
  // clear button have changed them.
  s.conditions.PairDelayRanges(0, 1) = 3;
  s.conditions.PairDelayRanges(0, 2) = 30;
  s.conditions.PairDelayLevels[4] = 5;
  s.conditions.ConditionActive[142] = 1;
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 1234");
  // With the progress frame shown a click opens no box, a key does.
  ClickCell(2, 1);
  EXPECT_FALSE(Box()->isVisible());
  Grid()->setFocus();
  QTest::keyClick(Grid(), '7');
  ASSERT_TRUE(Box()->isVisible());
  // Replaces the "7" that the opening key left in the box, so the bound becomes 17 and not 717.
  Box()->setText("17");
  QTest::keyClick(Box(), Qt::Key_Return);  // leaving the box re-develops
  EXPECT_EQ(Bound(1, 1), 17);
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 142);
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 34");
  // The switch recounts at once, without waiting for a box to be left, so the count rises from 1
  // to 2 here.
  w->CheckCol()->setChecked(false);
  EXPECT_EQ(services.recounts, 2);
  EXPECT_EQ(s.conditions.ConditionActive[142], 0);

  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);  // clear
  EXPECT_EQ(Bound(0, 2), 0);
  EXPECT_EQ(s.conditions.PairDelayLevels[4], 0);
  EXPECT_EQ(Grid()->TextMatrix(1, 2), "0");
  EXPECT_EQ(w->Intervals()->CombRec(4)->currentIndex(), 0);
  // Clearing leaves a table without bounds, which is switched on just as when an empty one is
  // opened, although it was switched off a moment ago.
  EXPECT_TRUE(w->CheckCol()->isChecked());
  EXPECT_EQ(s.conditions.ConditionActive[142], 1);

  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Bound(0, 1), 3);
  EXPECT_EQ(Bound(0, 2), 30);
  // The 17 typed into a cell that was empty at opening goes back to 0, so the whole table is
  // restored and not merely the cells that held a value.
  EXPECT_EQ(Bound(1, 1), 0);
  EXPECT_EQ(s.conditions.PairDelayLevels[4], 5);
  EXPECT_EQ(s.conditions.ConditionActive[142], 1);
  EXPECT_EQ(services.givenBack, 1);
}

TEST_F(PairDelayEditorTest, StatisticsPanelOfAOneDrawArchive) {
  WriteArchive({"01-02-03-04-05    17-12-2026"});
  // The arguments are the pair and the delay. Delay 3 of pair 1 must therefore show in row 3 of
  // the first column, as row r of the panel stands for delay r.
  s.developmentStatistics.PairDelayDistribution(1, 3) = 9;
  Open();
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  FlexGrid* g = w->MSFlexGrid3();
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_TRUE(w->Frame5()->isVisible());
  EXPECT_FALSE(w->Label4()->isVisible());
  EXPECT_FALSE(w->ComAttesa()->isVisible());
  EXPECT_EQ(g->Rows(), 1201);
  EXPECT_EQ(g->TextMatrix(0, 0), "Distr.Sistema");
  EXPECT_EQ(g->TextMatrix(0, 7), "%Uscit");
  // A single draw has no earlier one to measure a delay from, so the counts and percentages stay
  // at zero in all 1200 rows. The space before " 0" and " 1" is part of the cell's text.
  for (int r = 1; r <= 1200; ++r) {
    ASSERT_EQ(g->TextMatrix(r, 1), QString::number(r));
    ASSERT_EQ(g->TextMatrix(r, 2), " 0");
    ASSERT_EQ(g->TextMatrix(r, 3), "0,00");
    ASSERT_EQ(g->TextMatrix(r, 4), " 1");
    ASSERT_EQ(g->TextMatrix(r, 5), " 0");
    ASSERT_EQ(g->TextMatrix(r, 6), "0,00");
    ASSERT_EQ(g->TextMatrix(r, 7), "0,00");
  }
  EXPECT_EQ(g->TextMatrix(3, 0), "9");
  EXPECT_EQ(g->TextMatrix(4, 0), "0");
  // Label 0 holds the total and labels 1 to 10 the pairs, from 1-2 as number 1 through 2-3 as
  // number 5 to 4-5 as number 10. The option buttons use the same numbers.
  EXPECT_EQ(w->LabelS(1)->text(), "Ambo 1-2 =  0");
  EXPECT_EQ(w->LabelS(10)->text(), "Ambo 4-5 =  0");
  EXPECT_EQ(w->LabelS(0)->text(), "Tot. Ambi =  0");
  EXPECT_EQ(w->Label1()->text(), "01-02-03-04-05");
  EXPECT_EQ(w->Frame2()->title(), "Ultima Colonna di Ricerca 17-12-2026");
  // 13400 twips are no whole number of pixels (893.3 at 15 twips each), so one pixel is allowed
  // for rounding.
  EXPECT_GE(w->width(), TwipsToPixelsX(13400) - 1);

  // Another pair: its distribution column.
  s.developmentStatistics.PairDelayDistribution(4, 3) = 6;
  w->Option1(4)->setChecked(true);
  EXPECT_EQ(w->SelectedPair(), 4);
  EXPECT_EQ(g->TextMatrix(3, 0), "6");

  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->Frame5()->isVisible());
}

TEST_F(PairDelayEditorTest, StatisticsOverMoreThan5000DrawsAndExports) {
  std::vector<std::string> lines(5001, "01-02-03-04-05    01-01-2020");
  // The window holds the last 5000 of 5001 lines, so index 0 falls out and index 2 is its second
  // draw.
  lines[2] = "01-02-06-07-08    01-01-2020";
  WriteArchive(lines);
  Open();
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  FlexGrid* g = w->MSFlexGrid3();
  EXPECT_TRUE(w->Label4()->isVisible());
  EXPECT_EQ(w->Label4()->text(), "Le statistiche vengono effettuate sulle ultime 5000 colonne uscite");
  EXPECT_EQ(g->TextMatrix(1, 2), " 4999");  // pair 1-2 together in every draw
  w->Option1(5)->setChecked(true);  // 2-3: apart only in the window's second draw
  // Both rows together still make 4999, one for each draw after the first. The single count at
  // delay 2 is the draw in which the pair returns after missing one.
  EXPECT_EQ(g->TextMatrix(1, 2), " 4998");
  EXPECT_EQ(g->TextMatrix(2, 2), " 1");

  // Sorted by "Usciti", then another pair: every value on its own row.
  const QRect title = g->visualRect(g->model()->index(0, 2));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());
  // The first click sorts downwards: delay 1 with 4998 comes before delay 2 with 1, which is also
  // their natural order. The second click is what moves delay 1 away from the top.
  EXPECT_EQ(g->TextMatrix(1, 1), "1");
  EXPECT_EQ(g->TextMatrix(2, 1), "2");
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());  // ascending
  EXPECT_NE(g->TextMatrix(1, 1), "1");
  w->Option1(1)->setChecked(true);
  for (int r = 1; r <= 1200; ++r) ASSERT_EQ(g->TextMatrix(r, 1), QString::number(r));

  std::string chosen = (home / "ambi.txt").string();
  // The responder holds chosen by reference, so assigning a new path below steers the next export.
  // It must be put back before the test ends, because it refers to this local string.
  auto previous = SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return chosen; });
  QTest::mouseClick(w->ComandiF(2), Qt::LeftButton);
  chosen = (home / "ambi.xlsx").string();
  QTest::mouseClick(w->ComandiF(0), Qt::LeftButton);
  SetFileDialogResponder(previous);
  EXPECT_TRUE(std::filesystem::exists(home / "ambi.xlsx"));
  std::ifstream f(home / "ambi.txt", std::ios::binary);
  std::vector<std::string> text;
  for (std::string line; std::getline(f, line);) text.push_back(line);
  ASSERT_EQ(text.size(), 1203u);
  // getline removes the "\n" alone, so an empty line ending in "\r\n" is read back as "\r".
  EXPECT_EQ(text[0], "\r");
  EXPECT_EQ(text[2].size(), 112u);

  std::size_t pages = 0;
  auto previousPreview = SetStatisticsPreviewHook([&](EasyPrint& doc) { pages = doc.Pages().size(); });
  QTest::mouseClick(w->ComandiF(3), Qt::LeftButton);
  SetStatisticsPreviewHook(previousPreview);
  // At 90 rows a page, the number seen in the export test of the other editor, 1200 rows fill 13
  // pages (1170) and leave 30 for the fourteenth.
  EXPECT_EQ(pages, 14u);
}

TEST_F(PairDelayEditorTest, AKeyOnTheGridOpensTheBoxOnTheCurrentCell) {
  s.conditions.PairDelayRanges(4, 1) = 2;  // a cell the grid's search by text could jump to
  Open();
  Grid()->setFocus();
  Grid()->SetRow(2);
  Grid()->SetCol(3);
  QTest::keyClick(Grid(), '2');
  ASSERT_TRUE(Box()->isVisible());
  // An item view normally answers a typed character by jumping to a cell that starts with it, here
  // the 2 stored in grid cell (5, 1). The cursor has to stay on (2, 3), or the number would go
  // into the wrong bound.
  EXPECT_EQ(Grid()->Row(), 2);
  EXPECT_EQ(Grid()->Col(), 3);
  EXPECT_EQ(Box()->text(), "2");  // the key is the box's first typed key
  QTest::keyClicks(Box(), "5");
  QTest::keyClick(Box(), Qt::Key_Space);
  // The opening "2" and the "5" make 25; the space adds nothing to the number.
  EXPECT_EQ(Bound(1, 3), 25);
  EXPECT_EQ(Bound(4, 1), 2);
  // On the level column a key opens nothing.
  Grid()->SetCol(7);
  QTest::keyClick(Grid(), '5');
  EXPECT_FALSE(Box()->isVisible());
}

TEST_F(PairDelayEditorTest, OkDuringARunStopsItAndALaterCloseKeepsTheEdits) {
  Open();
  TypeBound(1, 1, "3");
  TypeBound(1, 2, "9");
  services.running = true;
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  // At least one stop is asked for, with no upper count. The run does not end by itself here: the
  // test clears the flag by hand to play the moment it has stopped.
  EXPECT_GE(services.stops, 1);
  services.running = false;
  // After a refused "OK" the close box undoes the edits, but this "OK" was only held up by the
  // run. Its confirmation stands, so the bounds 3 and 9 are kept and marked, and nothing is given
  // back.
  w->close();  // the close box, after the run stopped
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Bound(0, 1), 3);
  EXPECT_EQ(Bound(0, 2), 9);
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(services.givenBack, 0);
}

TEST_F(PairDelayEditorTest, OkCountsALevelChosenWithNoRecountYetBeforeItCloses) {
  s.system.ImmediateRecount = 1;
  s.conditions.PairDelayRanges(0, 1) = 3;
  s.conditions.PairDelayRanges(0, 2) = 30;
  s.conditions.ConditionActive[142] = 1;
  Open();
  // A level picked from a box: its recount waits for the grid's box to be
  // left, which "OK" straight after never does.
  w->Intervals()->CombRec(4)->setCurrentIndex(2);
  EXPECT_EQ(services.recounts, 0);
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  // The window may still be open when the click returns, as the pending recount comes first, so
  // the test waits for it to disappear before counting.
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return !w->isVisible(); }));
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(services.givenBack, 0);
}
