// The various-delays editor "Ritardi Vari", driven like a user: bounds typed
// into the six statistic rows (the comma only where the statistic has
// decimals), the checks of "OK" and of the close, the live recount and
// "Annulla", and the statistics panel of the winning columns.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "../../../support/wait_for.h"
#include "conditions/editors/ui/cond_ritardi_vari.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/focus_keys.h"
#include "fake_rule_services.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"

using namespace kvt;

namespace {

struct Hooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
  struct Shown {
    int style;
    std::string title, text;
  };
  std::vector<Shown> platform;
  std::deque<int> platformAnswers;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platform.push_back({style, title, text});
    if (platformAnswers.empty()) return 1;
    const int a = platformAnswers.front();
    platformAnswers.pop_front();
    return a;
  }
};

struct VariousDelaysEditorTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  Hooks hooks;
  testing_rules::FakeRuleServices services{s};
  std::unique_ptr<CondRitardiVari> w;
  std::filesystem::path home = folder_.path();

  VariousDelaysEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  ~VariousDelaysEditorTest() override {
    w.reset();
  }
  void Open() {
    w = std::make_unique<CondRitardiVari>(s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FlexGrid* Grid() { return w->Intervals()->MSFPunti(); }
  QLineEdit* Box() { return w->Intervals()->Text1(); }
  void ClickCell(int row, int col) {
    const QRect rect = Grid()->visualRect(Grid()->model()->index(row, col));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Types `text` key by key into cell (row, col), then Enter.
  void TypeBound(int row, int col, const char* text) {
    ClickCell(row, col);
    ASSERT_TRUE(Box()->isVisible());
    Box()->clear();
    QTest::keyClicks(Box(), text);
    QTest::keyClick(Box(), Qt::Key_Return);
  }
  std::int64_t Bound(int row, int bound) { return s.conditions.NumberStatRanges(row, bound).tenThousandths; }
  void WriteArchive(const std::vector<std::string>& lines, Long count) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    s.archive.ArchiveDrawCount = count;
  }
};

}  // namespace

TEST_F(VariousDelaysEditorTest, OpensWithTheSixStatisticsAndAnEmptyConditionSwitchedOn) {
  s.conditions.NumberStatRanges(1, 2) = Currency{52500};  // 5.25
  s.conditions.NumberStatRanges(2, 4) = Currency{120000};
  s.conditions.ConditionActive[78] = 1;
  Open();
  EXPECT_EQ(w->windowTitle(), "Ritardi Vari");
  EXPECT_EQ(Grid()->Rows(), 7);
  EXPECT_EQ(Grid()->Cols(), 10);
  const char* names[] = {"Usciti", "Frequenza", "Ritardo", "Ritardo Max", "Ciclo", "%Uscita"};
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(Grid()->TextMatrix(r + 1, 0).toStdString(), names[r]);
    EXPECT_EQ(Grid()->TextMatrix(r + 1, 7), "Rec.");
    EXPECT_EQ(Grid()->CellBackColorAt(r + 1, 0), 12648384);
  }
  EXPECT_EQ(Grid()->CellBackColorAt(0, 8), kRecoveryBoundHeader);
  EXPECT_EQ(Grid()->TextMatrix(2, 2), "5,25");
  EXPECT_EQ(Grid()->TextMatrix(2, 1), "0");
  EXPECT_EQ(Grid()->TextMatrix(3, 4), "12");
  EXPECT_TRUE(w->CheckCol()->isChecked());
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->Cancella(6)->isVisible());
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);

  // An empty table out of play: in play at opening, out again at "OK".
  s.conditions.NumberStatRanges(1, 2) = Currency{};
  s.conditions.NumberStatRanges(2, 4) = Currency{};
  s.conditions.ConditionActive[78] = 0;
  Open();
  EXPECT_TRUE(w->CheckCol()->isChecked());
  EXPECT_EQ(s.conditions.ConditionActive[78], 1);
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.ConditionActive[78], 0);
  EXPECT_EQ(services.marked, 1);  // always, on "OK"
}

TEST_F(VariousDelaysEditorTest, TypedBoundsTakeTheCommaOnlyWhereTheStatisticHasDecimals) {
  Open();
  TypeBound(2, 1, "12,345");  // "Frequenza": the third decimal is cut
  EXPECT_EQ(Bound(1, 1), 123400);
  EXPECT_EQ(Grid()->TextMatrix(2, 1), "12,34");
  TypeBound(2, 2, "12,3,4");  // a second comma is refused
  EXPECT_EQ(Bound(1, 2), 123400);
  TypeBound(5, 8, "7,5");  // "Ciclo", recovery Min
  EXPECT_EQ(Bound(4, 7), 75000);
  TypeBound(6, 9, "0,05");  // "%Uscita"
  EXPECT_EQ(Bound(5, 8), 500);
  EXPECT_EQ(Grid()->TextMatrix(6, 9), "0,05");

  // "Usciti", "Ritardo", "Ritardo Max": no comma, nor the fraction after it
  // ("3,5" is 3, never 35).
  for (int row : {1, 3, 4}) {
    TypeBound(row, 3, "3,5");
    EXPECT_EQ(Bound(row - 1, 3), 30000) << row;
    EXPECT_EQ(Grid()->TextMatrix(row, 3), "3") << row;
  }
  TypeBound(1, 4, "100001");
  EXPECT_EQ(Bound(0, 4), 99999 * 10000);
  EXPECT_EQ(Grid()->TextMatrix(1, 4), "99999");
  TypeBound(1, 5, "100000");
  EXPECT_EQ(Bound(0, 5), 100000LL * 10000);
  TypeBound(1, 5, "");
  EXPECT_EQ(Bound(0, 5), 0);
  EXPECT_EQ(Grid()->TextMatrix(1, 5), "0");
  // Escape keeps what was typed.
  ClickCell(3, 6);
  Box()->clear();
  QTest::keyClicks(Box(), "42");
  QTest::keyClick(Box(), Qt::Key_Escape);
  EXPECT_EQ(Bound(2, 6), 420000);
  EXPECT_EQ(Grid()->TextMatrix(3, 6), "42");
}

// The point (the numeric keypad's key) is the decimal sign as the comma is,
// in every row that takes decimals; in a row of whole numbers a decimal sign
// is refused in words.
TEST_F(VariousDelaysEditorTest, APointTypedIsTheDecimalSignAsTheCommaIs) {
  Open();
  struct Case {
    const char* typed;
    std::int64_t stored;  // ten-thousandths
    const char* shown;
  } cases[] = {{"0.40", 4000, "0,40"}, {".4", 4000, "0,4"}, {"0,40", 4000, "0,40"}, {"1.5", 15000, "1,5"}};
  for (int row : {2, 5, 6}) {  // "Frequenza", "Ciclo", "%Uscita"
    int col = 1;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(row) + " " + c.typed);
      TypeBound(row, col, c.typed);
      EXPECT_EQ(Bound(row - 1, col), c.stored);
      EXPECT_EQ(Grid()->TextMatrix(row, col).toStdString(), c.shown);
      ++col;
    }
  }
  ClickCell(1, 1);  // "Usciti"
  Box()->clear();
  QTest::keyClicks(Box(), "0.");
  EXPECT_EQ(Box()->text(), "0");
  EXPECT_EQ(QToolTip::text().toStdString(), kWholeNumbersOnlyTip);
  QTest::keyClick(Box(), Qt::Key_Escape);
}

// As people type: a click opens the cell with its value selected, and the
// decimal typed replaces it, the point or the comma first (".4" over
// "0,40" is 0,4); the same when the key goes straight to the grid.
TEST_F(VariousDelaysEditorTest, ADecimalTypedOverTheShownOneReplacesIt) {
  Open();
  int maxCol = -1;
  for (int c = 0; c < Grid()->Cols() && maxCol < 0; ++c)
    if (Grid()->TextMatrix(0, c).trimmed() == "Max.") maxCol = c;
  ASSERT_GT(maxCol, 0);
  for (int row : {2, 5, 6}) {  // "Frequenza", "Ciclo", "%Uscita"
    SCOPED_TRACE(Grid()->TextMatrix(row, 0).toStdString());
    TypeBound(row, maxCol, "0,40");
    for (const char* typed : {".4", ",4", ".75"}) {
      SCOPED_TRACE(typed);
      ClickCell(row, maxCol);
      ASSERT_TRUE(Box()->isVisible());
      EXPECT_EQ(Box()->selectedText(), Grid()->TextMatrix(row, maxCol));
      QTest::keyClicks(Box(), typed);
      QTest::keyClick(Box(), Qt::Key_Return);
      const bool quarter = std::string(typed) == ".75";
      EXPECT_EQ(Bound(row - 1, maxCol), quarter ? 7500 : 4000);
      EXPECT_EQ(Grid()->TextMatrix(row, maxCol).toStdString(), quarter ? "0,75" : "0,4");
    }
    // Straight to the grid: the first key opens the box and is typed in it.
    Grid()->setFocus();
    QTest::keyClick(Grid(), '.');
    ASSERT_TRUE(Box()->isVisible());
    QTest::keyClicks(Box(), "5");
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_EQ(Bound(row - 1, maxCol), 5000);
    EXPECT_EQ(Grid()->TextMatrix(row, maxCol).toStdString(), "0,5");
  }
}

TEST_F(VariousDelaysEditorTest, OkAndCloseChecks) {
  Open();
  TypeBound(1, 1, "7");
  TypeBound(1, 2, "5");
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.platform.size(), 1u);
  EXPECT_EQ(hooks.platform[0].title, "Errore:");
  EXPECT_TRUE(w->isVisible());

  TypeBound(1, 2, "0");  // lower 7, upper 0: "OK" passes, the close refuses
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.platform.size(), 2u);
  EXPECT_EQ(hooks.platform[1].title, "Il valore Max. e Minore del valore Min:");
  EXPECT_EQ(hooks.platform[1].text.rfind("Nella colonna N° 1\n", 0), 0u);
  EXPECT_TRUE(w->isVisible());

  // Two rows with a recovery interval and no level ask twice; "Sì" to either keeps it open.
  TypeBound(1, 1, "0");
  TypeBound(2, 9, "8");
  TypeBound(5, 8, "1");
  TypeBound(5, 9, "3");
  w->Intervals()->CombRec(3)->setCurrentIndex(4);  // a level on a row without recovery goes back to none
  hooks.platformAnswers = {7, 6};
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.platform.size(), 4u);
  EXPECT_EQ(hooks.platform[2].title, "inserito Recupero Senza Livello:");
  EXPECT_EQ(hooks.platform[3].title, "inserito Recupero Senza Livello:");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(s.conditions.NumberStatLevels[3], 0);
  hooks.platformAnswers = {7, 7};
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Bound(1, 8), 80000);
}

TEST_F(VariousDelaysEditorTest, LiveRecountAndAnnulla) {
  s.system.ImmediateRecount = 1;
  s.columns.StoredColumnCount = 12;
  s.conditions.NumberStatRanges(0, 2) = Currency{50000};
  s.conditions.NumberStatLevels[0] = 3;
  s.conditions.ConditionActive[78] = 0;
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 12");
  ClickCell(2, 1);  // with the progress frame a click opens no box
  EXPECT_FALSE(Box()->isVisible());
  Grid()->setFocus();
  QTest::keyClick(Grid(), '7');  // a key does
  ASSERT_TRUE(Box()->isVisible());
  Box()->setText("9");
  QTest::keyClick(Box(), Qt::Key_Return);
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 78);
  EXPECT_EQ(s.conditions.ConditionActive[78], 0);  // follows "Attivazione"
  w->CheckCol()->setChecked(true);
  EXPECT_EQ(services.recounts, 2);
  EXPECT_EQ(s.conditions.ConditionActive[78], 1);
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Bound(1, 1), 0);
  EXPECT_EQ(Bound(0, 2), 50000);
  EXPECT_EQ(s.conditions.NumberStatLevels[0], 3);
  EXPECT_EQ(s.conditions.ConditionActive[78], 0);
  EXPECT_EQ(services.givenBack, 1);
  EXPECT_EQ(services.marked, 0);
}

// Esc in the box only hides it; Esc on the grid is the window's "Annulla":
// the window closes and the bounds are those it opened with.
TEST_F(VariousDelaysEditorTest, EscOnTheGridClosesAsAnnulla) {
  s.conditions.NumberStatRanges(0, 2) = Currency{50000};
  Open();
  ClickCell(1, 2);
  Box()->clear();
  QTest::keyClicks(Box(), "9");
  QTest::keyClick(Box(), Qt::Key_Escape);
  EXPECT_FALSE(Box()->isVisible());
  EXPECT_EQ(Bound(0, 2), 90000);
  ASSERT_TRUE(Grid()->hasFocus());
  QTest::keyClick(Grid(), Qt::Key_Escape);
  EXPECT_FALSE(Box()->isVisible());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Bound(0, 2), 50000);
}

TEST_F(VariousDelaysEditorTest, StatisticsOfTheWinningColumns) {
  WriteArchive({"01-02-03-04-05    01-01-2020", "01-06-07-08-09    02-01-2020", "10-11-12-13-14    03-01-2020"}, 3);
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 5;
  Open();  // opens with the panel
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_TRUE(w->Cancella(6)->isVisible());
  FlexGrid* g = w->MSFlexGrid3();
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(0, 1), "Col.Vincente");
  const char* rows[3][8] = {{"1", "01-02-03-04-05", " 5", "15", " 9", " 0", "3,33", "166,65"},
                            {"2", "01-06-07-08-09", " 6", "13,5", " 5", " 4", "2", "199,99"},
                            {"3", "10-11-12-13-14", " 5", "15", " 0", " 10", "0", "166,65"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(g->TextMatrix(r + 1, c).toStdString(), rows[r][c]) << r << "," << c;
  EXPECT_EQ(g->CellForeColorAt(1, 6), 255);
  EXPECT_TRUE(g->CellFontBoldAt(2, 6));
  EXPECT_EQ(g->CellForeColorAt(3, 6), FlexGrid::kBlack);
  EXPECT_FALSE(g->CellFontBoldAt(3, 6));
  EXPECT_EQ(g->CellBackColorAt(1, 1), 12640511);

  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->Cancella(6)->isVisible());
}

// A damaged last line is left out: the grid shows the three good draws with
// the figures of an archive of those three, and the line is named.
TEST_F(VariousDelaysEditorTest, ADamagedLastLineIsLeftOutAndNamed) {
  WriteArchive({"01-02-03-04-05    01-01-2020", "01-06-07-08-09    02-01-2020", "10-11-12-13-14    03-01-2020",
                "01-25-27-37-77    04-01-2020"},
               4);
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 5;
  Open();  // opens with the panel
  ASSERT_TRUE(w->Frame1()->isVisible());
  FlexGrid* g = w->MSFlexGrid3();
  ASSERT_EQ(g->Rows(), 4);
  const char* rows[3][8] = {{"1", "01-02-03-04-05", " 5", "15", " 9", " 0", "3,33", "166,65"},
                            {"2", "01-06-07-08-09", " 6", "13,5", " 5", " 4", "2", "199,99"},
                            {"3", "10-11-12-13-14", " 5", "15", " 0", " 10", "0", "166,65"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(g->TextMatrix(r + 1, c).toStdString(), rows[r][c]) << r << "," << c;
  ASSERT_EQ(hooks.platform.size(), 1u);
  EXPECT_EQ(hooks.platform[0].title, "Archivio Estrazioni:");
  EXPECT_EQ(hooks.platform[0].text,
            "La riga 4 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
            "\"01-25-27-37-77    04-01-2020\". Le statistiche la lasciano fuori e usano le altre estrazioni.");
}

TEST_F(VariousDelaysEditorTest, SixThousandDrawsFillFiveThousandRows) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 6000; ++k) {
    char buf[40];
    const int a = 1 + k % 51;
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d-%02d-%02d    01-01-2020", a, a + 1, a + 2, a + 3, a + 4);
    lines.push_back(buf);
  }
  WriteArchive(lines, 6000);
  Open();
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  FlexGrid* g = w->MSFlexGrid3();
  ASSERT_EQ(g->Rows(), 5001);
  EXPECT_EQ(g->TextMatrix(1, 1).toStdString(), lines[1000].substr(0, 14));
  EXPECT_EQ(g->TextMatrix(5000, 1).toStdString(), lines[5999].substr(0, 14));
  EXPECT_EQ(g->TextMatrix(5000, 4), " 0");
  EXPECT_EQ(g->TextMatrix(1, 3), "25000");  // draw 1001 alone: 5 × 5000
  EXPECT_EQ(g->TextMatrix(1, 7), "0,1");

  // The first header click sorts descending, the next ascending.
  const QRect title = g->visualRect(g->model()->index(0, 0));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());
  EXPECT_EQ(g->TextMatrix(1, 0), "5000");
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
}

// Tab in the grid opens no edit box: it moves on to the next control, as
// Shift+Tab to the previous one; from an open box it keeps the number typed
// and moves on too. After a few Tabs into the grid, Esc closes the window.
TEST_F(VariousDelaysEditorTest, TabMovesOnFromTheGridAndItsBoxAndEscThenCloses) {
  Open();
  w->activateWindow();
  auto focusOn = [](QWidget* widget) {
    return kvt::testing::WaitFor([widget] {
      if (!widget->hasFocus()) widget->setFocus();
      return widget->hasFocus();
    }, 5000);
  };
  auto outside = [this] {
    QWidget* at = QApplication::focusWidget();
    return at && at != Grid() && at != Box() && !Grid()->isAncestorOf(at);
  };
  TypeBound(1, 1, "3");  // a first cell, so that the current cell is a bound
  ClickCell(3, 2);
  ASSERT_TRUE(Box()->isVisible());
  Box()->clear();
  QTest::keyClicks(Box(), "7");
  QTest::keyClick(Box(), Qt::Key_Tab);
  EXPECT_TRUE(kvt::testing::WaitFor([&] { return !Box()->isVisible() && QApplication::focusWidget(); }, 5000));
  EXPECT_EQ(Grid()->TextMatrix(3, 2), "7");
  for (const bool back : {false, true}) {
    ASSERT_TRUE(focusOn(Grid()));
    const int row = Grid()->Row(), col = Grid()->Col();
    if (back) QTest::keyClick(Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    else QTest::keyClick(Grid(), Qt::Key_Tab);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_NE(QApplication::focusWidget(), Grid());
    EXPECT_EQ(Grid()->Row(), row);
    EXPECT_EQ(Grid()->Col(), col);
  }
  // Through the row lists inside the grid, then out of it.
  ASSERT_TRUE(focusOn(Grid()));
  for (int i = 0; i < 8 && !outside(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(outside());
  ASSERT_TRUE(focusOn(Grid()));
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(kvt::testing::WaitFor([&] { return !w->isVisible(); }, 5000));
  EXPECT_EQ(w->result(), QDialog::Rejected);
}
