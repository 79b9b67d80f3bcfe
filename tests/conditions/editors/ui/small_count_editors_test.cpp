// The paired-count window "ConBuconero", the sequence window
// "CondizSequenze" and the remainder window "CondResti", driven like a
// user: their rows and captions by the opening id, clicks, keys and drags
// on the cells they allow, levels, activation, the statistics of the row
// shown, the closing rules, and the live recount through the program's
// controller with a watched engine.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "../../engine/watched_engines.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/small_count_editors.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "platform/flex_grid.h"
#include "../../../support/temp_home.h"

using namespace kvt;
using namespace std::chrono_literals;

namespace {

struct CountingServices : RuleEditorServices {
  using RuleEditorServices::RuleEditorServices;
  int marked = 0, cleared = 0, helpTopic = 0;
  void MarkConditionsChanged() override { ++marked; }
  void GiveBackSystem(SystemAsFound& found) override { cleared += found.ColumnsKept() ? 1 : 0; }
  void ShowHelp(int topic) override { helpTopic = topic; }
};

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
  void Settle() {
    ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
    queue.RunPending();
  }
};

// The message box, and the platform's own box with the words it was given.
struct RecordingHooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
  std::vector<std::pair<std::string, std::string>> platform;  // title, text
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platform.emplace_back(title, text);
    return ShellHooks::ShowPlatformMessage(style, title, text);
  }
};

struct SmallCountEditorsTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  RecordingHooks hooks;
  CountingServices services{s};
  std::unique_ptr<ValueCellCondition> condition;
  std::unique_ptr<ValueCellEditor> w;
  std::filesystem::path home = folder_.path();

  SmallCountEditorsTest() {
    FillStartupTables(s.tables);
    LettereLivello(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
  }
  ~SmallCountEditorsTest() override {
    w.reset();
    s.run.Recount = nullptr;
  }
  void Show() {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
  }
  void OpenPair(int id) {
    w.reset();
    condition = std::make_unique<PairedCountCondition>(id);
    w = std::make_unique<ValueCellEditor>(s, services, *condition);
    Show();
  }
  SequenceEditor* OpenGroup(int id) {
    w.reset();
    condition = std::make_unique<SequenceCondition>(id);
    w = std::make_unique<SequenceEditor>(s, services, static_cast<const SequenceCondition&>(*condition));
    Show();
    return static_cast<SequenceEditor*>(w.get());
  }
  RemainderEditor* OpenRemainders() {
    w.reset();
    condition = std::make_unique<RemainderCondition>();
    w = std::make_unique<RemainderEditor>(s, services, static_cast<const RemainderCondition&>(*condition));
    Show();
    return static_cast<RemainderEditor*>(w.get());
  }

  static QPoint Centre(FlexGrid* g, int row, int col) { return g->visualRect(g->model()->index(row, col)).center(); }
  static void Click(FlexGrid* g, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(g->viewport(), Centre(g, row, col));
    QTest::mouseClick(g->viewport(), button, {}, Centre(g, row, col));
  }
  static void Type(FlexGrid* g, int row, int col, int key) {
    g->setFocus();
    g->SetRow(row);
    g->SetCol(col);
    QTest::keyClick(g, static_cast<Qt::Key>(key));
  }
  static void Key(FlexGrid* g, char key) { QTest::keyClick(g, key); }
  static void Drag(FlexGrid* g, Qt::MouseButton button, int row, int from, int to) {
    QTest::mousePress(g->viewport(), button, {}, Centre(g, row, from));
    for (int c = from; c <= to; ++c) QTest::mouseMove(g->viewport(), Centre(g, row, c));
    QTest::mouseRelease(g->viewport(), button, {}, Centre(g, row, to));
  }
  void WriteArchive(const std::vector<std::string>& lines) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
    s.archive.ArchiveDrawCount = static_cast<Long>(lines.size());
  }
  Byte& State(int id, int v) { return s.conditions.ConditionCellState(id, v); }
  Long& Level(int id, int v) { return s.conditions.ConditionCellLevel(id, v); }
};

// ------------------------------------------------------------- ConBuconero

TEST_F(SmallCountEditorsTest, PairOpensByItsIdWithNamesHelpAndBothBoxesTicked) {
  // Vortex 2, 3 and 4 (3 5 7 8 20, 10 11 12 30 31, 4 13 22 37 50).
  WriteArchive({"03-05-07-08-20    01-01-2015", "10-11-12-30-31    02-01-2015", "04-13-22-37-50    01-01-2016"});
  s.shell.CurrentConditionId = 34;
  OpenPair(34);
  FlexGrid* g = w->MSFColFilRis();
  EXPECT_EQ(w->windowTitle(), "Vortice:");
  EXPECT_EQ(g->TextMatrix(0, 0), "Vortice diretto");
  EXPECT_EQ(g->TextMatrix(1, 0), "Bracci diretto");
  EXPECT_EQ(g->CellBackColorAt(0, 0), 12632319);
  EXPECT_EQ(g->CellBackColorAt(1, 0), 12640511);
  EXPECT_EQ(g->TextMatrix(1, 6), " 5");
  QTest::mouseClick(w->ImageHelp(), Qt::LeftButton);
  EXPECT_EQ(services.helpTopic, 2068);
  EXPECT_TRUE(w->CheckCol(0)->isChecked());
  EXPECT_TRUE(w->CheckCol(1)->isChecked());

  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_EQ(w->Frame1()->title(), "Vortice diretto");
  FlexGrid* stats = w->MSFlexGrid2();
  for (int v : {0, 1, 5}) EXPECT_EQ(stats->TextMatrix(v + 1, 2), " 0") << v;
  for (int v : {2, 3, 4}) EXPECT_EQ(stats->TextMatrix(v + 1, 2), " 1") << v;
  // The pointer on the other row: its statistics.
  QTest::mouseMove(g->viewport(), Centre(g, 1, 3));
  EXPECT_EQ(w->Frame1()->title(), "Bracci diretto");
  EXPECT_EQ(stats->TextMatrix(3, 2), " 2");  // arms 2 twice

  // "OK" without a mark: both out of play, nothing reported.
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.ConditionActive[34], 0);
  EXPECT_EQ(s.conditions.ConditionActive[35], 0);
  EXPECT_EQ(services.marked, 0);

  // Any id of a pair opens the pair; the second row is the next id.
  OpenPair(64);
  EXPECT_EQ(w->windowTitle(), "Consecutivita Tot");
  EXPECT_EQ(w->Model().IdOfRow(0), 63);
  EXPECT_EQ(w->MSFColFilRis()->TextMatrix(1, 0), "Consecutivita Max");
}

TEST_F(SmallCountEditorsTest, PairClearsBothRowsAndAsksOnceForAValueWithoutLevel) {
  s.shell.CurrentConditionId = 1;
  State(1, 2) = 2;
  State(2, 2) = 2;
  State(1, 4) = 1;
  State(2, 5) = 2;
  Level(2, 5) = 3;
  s.conditions.ConditionActive[1] = 1;
  OpenPair(1);
  EXPECT_EQ(w->windowTitle(), "Numeri Pari:");
  hooks.answers = {1};
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(hooks.shown.size(), 1u);  // value 2 of both rows: one question
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->CombRec(2, 0)->hasFocus());

  // " Azzera condizione ": both rows black, "----", in play.
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  for (int row = 0; row < 2; ++row)
    for (int v = 0; v <= 5; ++v) {
      EXPECT_EQ(w->CellColour(v, row), FlexGrid::kBlack) << row << v;
      EXPECT_EQ(w->CombRec(v, row)->currentText(), "----");
    }
  EXPECT_EQ(Level(2, 5), 0);
  EXPECT_TRUE(w->CheckCol(0)->isChecked());
  EXPECT_TRUE(w->CheckCol(1)->isChecked());
  // "Annulla" puts the opening tables back.
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);
  EXPECT_EQ(State(2, 5), 2);
  EXPECT_EQ(Level(2, 5), 3);
  EXPECT_EQ(State(1, 4), 1);
  EXPECT_EQ(services.cleared, 0);
}

TEST_F(SmallCountEditorsTest, PairDragRecountsOnceAndCancelClearsTheColumns) {
  LiveRecount live(s);
  State(3, 4) = 1;
  s.conditions.ConditionActive[3] = 1;
  OpenPair(3);
  FlexGrid* g = w->MSFColFilRis();
  // Edits go straight into the table; the drag recounts once, at the click
  // that ends it: the pointer moving on with no button held starts no more.
  Drag(g, Qt::LeftButton, 0, 1, 3);
  EXPECT_EQ(State(3, 1), 1);
  EXPECT_EQ(State(3, 2), 1);
  EXPECT_TRUE(live.controller.Running());
  live.Settle();
  QTest::mouseMove(g->viewport(), Centre(g, 0, 5));
  EXPECT_FALSE(live.controller.Running());
  live.Settle();
  EXPECT_EQ(live.controller.FinishedRuns(), 1);
  ASSERT_EQ(live.engines.Calls().size(), 1u);
  EXPECT_EQ(live.engines.Calls()[0].snapshot->conditions.ConditionCellState(3, 2), 1);
  // Row 1 ("Dispari consecutivi") has no mark: out of play for the run.
  EXPECT_EQ(live.engines.Calls()[0].snapshot->conditions.ConditionActive[4], 0);
  EXPECT_EQ(s.conditions.ConditionActive[4], 1);
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(State(3, 1), 0);
  EXPECT_EQ(State(3, 4), 1);
  EXPECT_EQ(s.conditions.ConditionActive[4], 0);
  EXPECT_EQ(services.cleared, 1);
}

// ------------------------------------------------------------- CondizSequenze

TEST_F(SmallCountEditorsTest, SequenceGroupOfThreeOpensOnItsConditionAndMapsTheDashes) {
  SequenceEditor* e = OpenGroup(10);
  FlexGrid* list = e->MSFlexGrid5();
  EXPECT_EQ(e->windowTitle(), "Simmetria:");
  EXPECT_EQ(e->SelectedId(), 10);
  EXPECT_EQ(list->CellBackColorAt(1, 0), kValueAcceptedColour);
  EXPECT_EQ(list->CellBackColorAt(0, 0), 16777215);
  EXPECT_EQ(list->TextMatrix(3, 0), "-----------------");
  EXPECT_FALSE(e->CheckCol(3)->isVisible());
  EXPECT_TRUE(e->CheckCol(2)->isVisible());
  QTest::mouseClick(e->ImageHelp(), Qt::LeftButton);
  EXPECT_EQ(services.helpTopic, 2062);
  Click(list, 3, 0);
  EXPECT_EQ(e->SelectedId(), 11);
  EXPECT_EQ(list->CellBackColorAt(2, 0), kValueAcceptedColour);
  EXPECT_EQ(list->CellBackColorAt(3, 0), 16777215);
  // Only the selected condition's values are on screen.
  EXPECT_FALSE(e->MSFlCondizione()->isRowHidden(2));
  EXPECT_TRUE(e->MSFlCondizione()->isRowHidden(1));
  EXPECT_TRUE(e->Combos(0)->isVisible());
  EXPECT_FALSE(e->CombRec(0, 1)->isVisible());
}

TEST_F(SmallCountEditorsTest, SequenceValuesPastTheLimitCannotBeEdited) {
  State(41, 3) = 0;
  SequenceEditor* e = OpenGroup(41);
  FlexGrid* g = e->MSFlCondizione();
  EXPECT_EQ(e->SelectedId(), 41);
  EXPECT_EQ(g->TextMatrix(3, 1), " 1");
  for (int v = 2; v <= 5; ++v) EXPECT_EQ(g->TextMatrix(3, v), "--") << v;
  Click(g, 3, 3);
  Drag(g, Qt::LeftButton, 3, 2, 5);
  for (int v = 2; v <= 5; ++v) EXPECT_EQ(State(41, v), 0) << v;
  EXPECT_EQ(State(41, 0), 0);  // the drag started past the limit
  Type(g, 3, 3, Qt::Key_Space);
  EXPECT_EQ(g->Col(), 3);
  EXPECT_EQ(State(41, 3), 0);
  Type(g, 3, 0, Qt::Key_Space);  // within the limit a key accepts and moves on
  EXPECT_EQ(State(41, 0), 1);
  EXPECT_EQ(g->Col(), 1);
  // "Sequenze due" (39) takes values up to 3.
  Click(e->MSFlexGrid5(), 1, 0);
  EXPECT_EQ(g->TextMatrix(1, 3), " 3");
  EXPECT_EQ(g->TextMatrix(1, 4), "--");
}

TEST_F(SmallCountEditorsTest, SequenceActivationLevelsAndTheReportAtOk) {
  State(15, 2) = 1;
  s.conditions.ConditionActive[15] = 1;
  SequenceEditor* e = OpenGroup(15);
  // Untick and tick again: nothing to report.
  e->CheckCol(0)->setChecked(false);
  EXPECT_EQ(s.conditions.ConditionActive[15], 0);
  e->CheckCol(0)->setChecked(true);
  QTest::mouseClick(e->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(services.marked, 0);
  // Unticking only: reported.
  e = OpenGroup(15);
  e->CheckCol(0)->setChecked(false);
  QTest::mouseClick(e->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(s.conditions.ConditionActive[15], 0);

  // The level a value already has changes nothing, not even its state.
  e = OpenGroup(15);
  QComboBox* box = e->Combos(2);
  box->setCurrentIndex(0);
  emit box->activated(0);
  EXPECT_EQ(State(15, 2), 1);
  box->setCurrentIndex(4);
  emit box->activated(4);
  EXPECT_EQ(State(15, 2), 2);
  EXPECT_EQ(Level(15, 2), 4);
  // A recovery without level: its condition is shown before the question.
  State(17, 1) = 2;
  hooks.answers = {1};
  QTest::mouseClick(e->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->SelectedId(), 17);
  EXPECT_TRUE(e->Combos(1)->hasFocus());
}

TEST_F(SmallCountEditorsTest, SequenceStatisticsOfTheSelectedConditionAndTheLiveRecount) {
  // Runs of one, two and three: 3 4 5 20 31 has two single numbers and one run of three.
  WriteArchive({"03-04-05-20-31    01-01-2015", "01-02-10-11-30    01-01-2016"});
  LiveRecount live(s);
  SequenceEditor* e = OpenGroup(38);
  s.developmentStatistics.ConditionDistribution(28, 1) = 41;
  QTest::mouseClick(e->Cancella(2), Qt::LeftButton);
  FlexGrid* stats = e->MSFlexGrid2();
  EXPECT_EQ(stats->TextMatrix(3, 2), " 1");  // "Sequenze uno" 2 once
  EXPECT_EQ(stats->TextMatrix(2, 2), " 1");  // and 1 once
  // Another condition of the group: its statistics and distribution.
  Click(e->MSFlexGrid5(), 1, 0);
  EXPECT_EQ(stats->TextMatrix(1, 2), " 1");  // "Sequenze due": 0 once, 2 once
  EXPECT_EQ(stats->TextMatrix(3, 2), " 1");
  EXPECT_EQ(stats->TextMatrix(2, 2), " 0");
  EXPECT_EQ(stats->TextMatrix(2, 0), "41");
  Click(e->MSFlexGrid5(), 0, 0);
  FlexGrid* g = e->MSFlCondizione();
  Drag(g, Qt::LeftButton, 0, 1, 3);
  QTest::mouseMove(g->viewport(), Centre(g, 0, 5));
  live.Settle();
  ASSERT_EQ(live.engines.Calls().size(), 1u);
  EXPECT_EQ(live.engines.Calls()[0].snapshot->conditions.ConditionCellState(38, 3), 1);
  // Conditions without a mark sit out the run.
  EXPECT_EQ(live.engines.Calls()[0].snapshot->conditions.ConditionActive[39], 0);
  EXPECT_TRUE(e->MSFlexGrid5()->isEnabled());
  QTest::mouseClick(e->Cancella(3), Qt::LeftButton);
  EXPECT_EQ(State(38, 2), 0);
  EXPECT_EQ(s.conditions.ConditionActive[38], 0);
  EXPECT_EQ(services.cleared, 1);
}

// ------------------------------------------------------------- CondResti

TEST_F(SmallCountEditorsTest, RemainderCellsRespondOnlyWithinTheDivisor) {
  RemainderEditor* e = OpenRemainders();
  FlexGrid* g = e->MSFlResto();
  EXPECT_EQ(e->windowTitle(), "Resti");
  EXPECT_EQ(g->Cols(), 15);
  EXPECT_EQ(g->TextMatrix(0, 0), "Diviso 2");
  EXPECT_EQ(g->TextMatrix(7, 9), " 8");
  EXPECT_EQ(g->TextMatrix(0, 3), "");
  EXPECT_EQ(g->TextMatrix(0, 12), "Livello -->");
  EXPECT_EQ(g->TextMatrix(0, 13), "--");
  EXPECT_EQ(g->TextMatrix(0, 14), "Attivo");  // no remainder marked: in play at opening
  EXPECT_EQ(s.conditions.ConditionActive[100], 1);

  // "Diviso 2": remainders 0 and 1 only.
  Click(g, 0, 3);
  Drag(g, Qt::LeftButton, 0, 1, 5);
  EXPECT_EQ(s.conditions.RemainderTable(0, 0), 1);
  EXPECT_EQ(s.conditions.RemainderTable(0, 1), 1);
  for (int r = 2; r <= 10; ++r) EXPECT_EQ(s.conditions.RemainderTable(0, r), 0) << r;
  Type(g, 0, 4, 'S');
  EXPECT_EQ(s.conditions.RemainderTable(0, 3), 0);

  // "Diviso 3": three "S" accept 0, 1, 2; the cursor stops on 2.
  Type(g, 1, 1, 'S');
  EXPECT_EQ(g->Col(), 2);
  Key(g, 'S');
  EXPECT_EQ(g->Col(), 3);
  Key(g, 'S');
  EXPECT_EQ(g->Col(), 3);
  for (int r = 0; r <= 2; ++r) EXPECT_EQ(s.conditions.RemainderTable(1, r), 1) << r;

  // Right click: recovery, then excluded; a left click accepts a recovery.
  Click(g, 2, 2, Qt::RightButton);
  EXPECT_EQ(s.conditions.RemainderTable(2, 1), 2);
  EXPECT_EQ(g->CellBackColorAt(2, 2), kValueRecoveryColour);
  Click(g, 2, 2, Qt::RightButton);
  EXPECT_EQ(s.conditions.RemainderTable(2, 1), 0);
  Click(g, 2, 2, Qt::RightButton);
  Click(g, 2, 2);
  EXPECT_EQ(s.conditions.RemainderTable(2, 1), 1);
  EXPECT_EQ(g->CellBackColorAt(2, 2), kValueAcceptedColour);
  EXPECT_EQ(s.conditions.ConditionLevel[102], 0);

  // The activation cell toggles and reads "Disattiva".
  Click(g, 3, 14);
  EXPECT_EQ(g->TextMatrix(3, 14), "Disattiva");
  Click(g, 3, 14);
  EXPECT_EQ(g->TextMatrix(3, 14), "Attiva");
}

TEST_F(SmallCountEditorsTest, RemainderLevelKeysStayOnTheLevel) {
  s.conditions.ConditionLevel[105] = 20;  // a loaded system's level, above ten
  RemainderEditor* e = OpenRemainders();
  FlexGrid* g = e->MSFlResto();
  EXPECT_EQ(g->TextMatrix(5, 13), "V ");
  EXPECT_EQ(g->CellBackColorAt(5, 13), kValueAcceptedColour);
  Type(g, 2, 13, '-');  // at 0 it stays 0
  EXPECT_EQ(s.conditions.ConditionLevel[102], 0);
  QStringList seen;
  for (int i = 0; i < 11; ++i) {
    Key(g, '+');
    seen << g->TextMatrix(2, 13);
  }
  EXPECT_EQ(seen, (QStringList{"A ", "B ", "C ", "D ", "E ", "F ", "G ", "H ", "I ", "L ", "--"}));
  Key(g, '+');
  Key(g, '+');
  QTest::keyClick(g, Qt::Key_Backspace);
  EXPECT_EQ(s.conditions.ConditionLevel[102], 0);
  EXPECT_EQ(g->Col(), 13);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(s.conditions.ConditionLevel[105], 20);  // kept until changed
}

TEST_F(SmallCountEditorsTest, RemainderStatisticsFollowTheDivisorUnderThePointer) {
  // Sums 15, 265 and 30.
  WriteArchive({"01-02-03-04-05    01-01-2015", "51-52-53-54-55    01-01-2015", "02-04-06-08-10    01-01-2016"});
  s.developmentStatistics.RemainderDistribution4[3] = 12;
  s.developmentStatistics.RemainderDistribution7[6] = 70;
  RemainderEditor* e = OpenRemainders();
  FlexGrid* g = e->MSFlResto();
  QTest::mouseMove(g->viewport(), Centre(g, 2, 1));
  QTest::mouseClick(e->Cancella(2), Qt::LeftButton);
  EXPECT_EQ(e->Frame1()->title(), "Diviso 4");
  FlexGrid* stats = e->MSFlexGrid2();
  EXPECT_EQ(stats->Rows(), 10);
  EXPECT_EQ(stats->TextMatrix(9, 1), "8 =");
  EXPECT_EQ(stats->TextMatrix(4, 2), " 1");  // 15 mod 4
  EXPECT_EQ(stats->TextMatrix(2, 2), " 1");  // 265 mod 4
  EXPECT_EQ(stats->TextMatrix(3, 2), " 1");  // 30 mod 4
  EXPECT_EQ(stats->TextMatrix(6, 2), " 0");
  EXPECT_EQ(stats->TextMatrix(6, 4), " 3");  // never: the whole archive
  QTest::mouseMove(g->viewport(), Centre(g, 5, 1));
  EXPECT_EQ(e->Frame1()->title(), "Diviso 7");
  EXPECT_EQ(stats->TextMatrix(2, 2), " 1");  // 15 mod 7
  EXPECT_EQ(stats->TextMatrix(3, 2), " 1");  // 30 mod 7
  EXPECT_EQ(stats->TextMatrix(7, 2), " 1");  // 265 mod 7
  EXPECT_EQ(stats->TextMatrix(7, 0), "70");
  EXPECT_EQ(stats->TextMatrix(4, 0), "0");
  EXPECT_EQ(stats->TextMatrix(8, 0), "");    // no remainder 7 for divisor 7
  EXPECT_EQ(e->MSFlexGrid1()->TextMatrix(0, 9), " 8");
  EXPECT_EQ(e->MSFlexGrid1()->Rows(), 4);  // 2015, 2016, "Media"
}

// A damaged line of the working archive is told in words, once, and the
// statistics of the other draws are shown: the line counts as a draw from
// which no remainder comes out.
TEST_F(SmallCountEditorsTest, RemainderStatisticsTellADamagedArchiveLineAndShowTheOtherDraws) {
  // Sums 15 and 30 around a line that holds no draw.
  WriteArchive({"01-02-03-04-05    01-01-2015", "51-0x-53-54-55    01-01-2015", "02-04-06-08-10    01-01-2016"});
  RemainderEditor* e = OpenRemainders();
  FlexGrid* g = e->MSFlResto();
  QTest::mouseMove(g->viewport(), Centre(g, 2, 1));
  QTest::mouseClick(e->Cancella(2), Qt::LeftButton);
  ASSERT_EQ(e->Frame1()->title(), "Diviso 4");
  ASSERT_EQ(hooks.platform.size(), 1u);
  EXPECT_EQ(hooks.platform[0].first, "Archivio Estrazioni:");
  EXPECT_EQ(hooks.platform[0].second,
            "La riga 2 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
            "\"51-0x-53-54-55    01-01-2015\". Le statistiche la contano come un'estrazione senza numeri.");
  FlexGrid* stats = e->MSFlexGrid2();
  EXPECT_EQ(stats->TextMatrix(4, 2), " 1");  // 15 mod 4
  EXPECT_EQ(stats->TextMatrix(3, 2), " 1");  // 30 mod 4
  EXPECT_EQ(stats->TextMatrix(2, 2), " 0");  // the damaged line gives none
  EXPECT_EQ(stats->TextMatrix(4, 4), " 2");  // two draws since 15, the damaged one counted
  EXPECT_EQ(stats->TextMatrix(3, 4), " 0");
  EXPECT_EQ(stats->TextMatrix(2, 4), " 3");  // never: the whole archive
  FlexGrid* years = e->MSFlexGrid1();
  ASSERT_EQ(years->Rows(), 4);  // 2015, 2016, "Media"
  EXPECT_EQ(years->TextMatrix(1, 0), "2015");
  EXPECT_EQ(years->TextMatrix(1, 4), "1");
  EXPECT_EQ(years->TextMatrix(1, 3), "0");
  EXPECT_EQ(years->TextMatrix(2, 0), "2016");
  EXPECT_EQ(years->TextMatrix(2, 3), "1");
  EXPECT_EQ(years->TextMatrix(3, 0), "Media");
  // Another divisor under the pointer reads the same file: nothing more told.
  QTest::mouseMove(g->viewport(), Centre(g, 5, 1));
  EXPECT_EQ(e->Frame1()->title(), "Diviso 7");
  EXPECT_EQ(stats->TextMatrix(2, 2), " 1");  // 15 mod 7
  EXPECT_EQ(hooks.platform.size(), 1u);
}

TEST_F(SmallCountEditorsTest, RemainderOkReportsChangesAndCancelRestoresAfterARecount) {
  s.conditions.RemainderTable(3, 4) = 2;
  s.conditions.ConditionLevel[103] = 2;
  s.conditions.ConditionActive[103] = 1;
  RemainderEditor* e = OpenRemainders();
  // "OK" without edits: only the idle divisors go back out of play.
  QTest::mouseClick(e->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(services.marked, 0);
  EXPECT_EQ(s.conditions.ConditionActive[100], 0);
  EXPECT_EQ(s.conditions.ConditionActive[103], 1);

  // The recovery gone: its level goes too, and that is a change.
  e = OpenRemainders();
  Click(e->MSFlResto(), 3, 5, Qt::RightButton);
  EXPECT_EQ(s.conditions.RemainderTable(3, 4), 0);
  Click(e->MSFlResto(), 3, 5);
  QTest::mouseClick(e->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(s.conditions.ConditionLevel[103], 0);
  EXPECT_EQ(services.marked, 1);

  // A live recount, then "Annulla": the tables as they were, the columns gone.
  LiveRecount live(s);
  e = OpenRemainders();
  FlexGrid* g = e->MSFlResto();
  // A drag recounts once, at the click that ends it.
  Drag(g, Qt::LeftButton, 4, 1, 3);
  live.Settle();
  QTest::mouseMove(g->viewport(), Centre(g, 4, 0));
  live.Settle();
  ASSERT_EQ(live.engines.Calls().size(), 1u);
  const auto& run = live.engines.Calls()[0].snapshot->conditions;
  EXPECT_EQ(run.RemainderTable(4, 2), 1);
  EXPECT_EQ(run.ConditionActive[104], 1);
  EXPECT_EQ(run.ConditionActive[105], 0);  // nothing marked: out of this run
  QTest::mouseClick(e->Cancella(0), Qt::LeftButton);  // " Annulla "
  EXPECT_FALSE(e->isVisible());
  for (int r = 0; r <= 2; ++r) EXPECT_EQ(s.conditions.RemainderTable(4, r), 0);
  EXPECT_EQ(s.conditions.ConditionActive[104], 0);
  EXPECT_EQ(s.conditions.RemainderTable(3, 4), 1);
  EXPECT_EQ(services.cleared, 1);
}

}  // namespace
