// The sum editor "Somma", driven like a user: the value grid with the
// keyboard and the mouse, the bulk buttons, the live recount through the
// program's controller with a watched engine, the closing rules, the
// statistics panel and its text export.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "../../engine/watched_engines.h"
#include "../../../support/engine_home.h"
#include "../../../support/temp_home.h"
#include "development/engine/development_run.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/sum_conditions.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "printing/easy_print.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/units.h"
#include "../../../support/temp_home.h"

using namespace kvt;
using namespace std::chrono_literals;

namespace {

// The program's services, counting what the window reports.
struct CountingServices : RuleEditorServices {
  using RuleEditorServices::RuleEditorServices;
  int marked = 0, givenBack = 0, exports = 0;
  void MarkConditionsChanged() override { ++marked; }
  void OpenPredictionExport() override { ++exports; }
  // "Annulla" after a run gives the system back.
  void GiveBackSystem(SystemAsFound& found) override { givenBack += found.ColumnsKept() ? 1 : 0; }
};

// Records the platform's own message box as well.
struct Hooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
  std::vector<std::pair<std::string, std::string>> platform;  // title, text
  int ShowPlatformMessage(int, const std::string& title, const std::string& text) override {
    platform.emplace_back(title, text);
    return 1;
  }
};

struct SumEditorTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  Hooks hooks;
  CountingServices services{s};
  SumCondition sums;
  std::unique_ptr<ValueTableEditor> w;
  std::filesystem::path home = folder_.path();

  SumEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    for (int n = 1; n <= 10; ++n) s.system.Prediction[n] = 1;
    s.shell.CurrentConditionId = 1;
  }
  ~SumEditorTest() override {
    w.reset();
    s.run.Recount = nullptr;
  }
  void Open() {
    w = std::make_unique<ValueTableEditor>(s, services, sums);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FlexGrid* Grid() { return w->MSFlexGrid2(); }
  // Types a key on cell (row, col) of the value grid.
  void Type(int row, int col, char key) {
    Grid()->setFocus();
    Grid()->SetRow(row);
    Grid()->SetCol(col);
    QTest::keyClick(Grid(), key);
  }
  void ClickValue(int v, Qt::MouseButton button = Qt::LeftButton) {
    const auto [r, c] = w->CellOf(v);
    const QRect rect = Grid()->visualRect(Grid()->model()->index(r, c));
    QTest::mouseClick(Grid()->viewport(), button, {}, rect.center());
  }
  Byte Sum(int kind, int v) { return s.conditions.SumTable(kind, v); }
};

TEST_F(SumEditorTest, OpensOnTheFirstKindWithTheReachableValuesWhite) {
  s.system.ImmediateRecount = 1;
  s.columns.StoredColumnCount = 1234;
  Open();
  EXPECT_EQ(w->windowTitle(), "Somma");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(3, 0), "Somma Ritardi");
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(0, 0), kValueAcceptedColour);
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(1, 0), kValueFreeColour);
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 1234");
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(w->Combos()->count(), 41);
  EXPECT_EQ(Grid()->TextMatrix(0, 0), "");
  EXPECT_EQ(Grid()->TextMatrix(0, 3), "v");
  EXPECT_EQ(Grid()->TextMatrix(19, 0), "--->");
  EXPECT_EQ(Grid()->TextMatrix(19, 14), "265");
  EXPECT_EQ(Grid()->CellBackColorAt(0, 0), kHeaderColourA);
  EXPECT_EQ(Grid()->CellBackColorAt(1, 0), kHeaderColourB);
  // Numbers 1..10 reach the total sums 15..40.
  EXPECT_EQ(w->ValueCellColour(14), FlexGrid::kBlack);
  EXPECT_EQ(w->ValueCellColour(15), kValueFreeColour);
  EXPECT_EQ(w->ValueCellColour(40), kValueFreeColour);
  EXPECT_EQ(w->ValueCellColour(41), FlexGrid::kBlack);
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_EQ(Grid()->Col(), 1);
  // Kind 4 has no marks and was out of play: the opening puts it in play.
  EXPECT_TRUE(w->CheckCol(3)->isChecked());
}

TEST_F(SumEditorTest, HeadersKeysAndMouseMarkValues) {
  Open();
  Type(0, 1, '+');  // column 1 in accept mode: 14, 28, ..., 252 but not 0
  EXPECT_EQ(Sum(1, 0), 0);
  for (int v = 14; v <= 252; v += 14) EXPECT_EQ(Sum(1, v), 1) << v;
  EXPECT_EQ(w->ValueCellColour(28), kValueAcceptedColour);
  EXPECT_EQ(Grid()->Row(), 0);  // back on the header
  QTest::mouseClick(w->ComConRec(0), Qt::LeftButton);
  EXPECT_EQ(w->ComConRec(0)->text(), "Recupero");
  EXPECT_TRUE(w->Combos()->isVisible());
  Type(0, 1, '+');
  EXPECT_EQ(Sum(1, 0), 2);
  EXPECT_EQ(w->ValueCellColour(0), kValueRecoveryColour);

  Type(19, 14, '+');  // value 265, then the cursor wraps to row 1, column 1
  EXPECT_EQ(Sum(1, 265), 2);
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_EQ(Grid()->Col(), 1);
  Type(19, 14, 'c');
  EXPECT_EQ(Sum(1, 265), 0);
  EXPECT_EQ(w->ValueCellColour(265), FlexGrid::kBlack);  // unreachable

  ClickValue(30);
  EXPECT_EQ(Sum(1, 30), 2);
  ClickValue(30, Qt::RightButton);
  EXPECT_EQ(Sum(1, 30), 0);
  EXPECT_EQ(w->ValueCellColour(30), kValueFreeColour);
  ClickValue(0, Qt::RightButton);  // a click on value 0 clears it
  EXPECT_EQ(Sum(1, 0), 0);
}

TEST_F(SumEditorTest, BulkButtonsResetAndKindChanges) {
  Open();
  QTest::mouseClick(w->ComConRec(6), Qt::LeftButton);  // "SB"
  EXPECT_EQ(s.settings.ReachableOnly, 1);
  QTest::mouseClick(w->ComConRec(5), Qt::LeftButton);  // "T" on the reachable ones
  EXPECT_EQ(Sum(1, 14), 0);
  EXPECT_EQ(Sum(1, 15), 1);
  EXPECT_EQ(Sum(1, 40), 1);
  EXPECT_EQ(Sum(1, 41), 0);
  QTest::mouseClick(w->ComConRec(7), Qt::LeftButton);  // "TC"
  QTest::mouseClick(w->ComConRec(2), Qt::LeftButton);  // "D" on every value
  EXPECT_EQ(Sum(1, 265), 1);
  EXPECT_EQ(Sum(1, 264), 0);

  w->MSFlexGrid1()->SetRow(2);  // "Somma dispari"
  EXPECT_EQ(s.shell.CurrentConditionId, 3);
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(2, 0), kValueAcceptedColour);
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(0, 0), kValueFreeColour);
  EXPECT_EQ(w->ValueCellColour(25), kValueFreeColour);  // 0..25 in reach
  EXPECT_EQ(w->ValueCellColour(26), FlexGrid::kBlack);
  w->Combos()->setCurrentIndex(3);
  EXPECT_EQ(s.conditions.ConditionLevel[113], 3);
  w->MSFlexGrid1()->SetRow(0);
  EXPECT_EQ(w->Combos()->currentIndex(), 0);
  QTest::mouseClick(w->Cancella(3), Qt::LeftButton);  // reset "Somma totale"
  EXPECT_EQ(Sum(1, 265), 0);
  EXPECT_EQ(s.conditions.ConditionActive[111], 1);
}

TEST_F(SumEditorTest, OkWithARecoveryWithoutLevelAsks) {
  s.conditions.SumTable(2, 20) = 2;
  s.conditions.ConditionActive[112] = 1;
  Open();
  hooks.answers = {1};  // "Sì": stay and choose a level
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Recupero Senza Livello:");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->MSFlexGrid1()->Row(), 1);
  EXPECT_EQ(w->ComConRec(0)->text(), "Recupero");
  EXPECT_TRUE(w->Combos()->isVisible());
  hooks.answers = {2};  // "No": closes, the recovery kept
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Sum(2, 20), 2);
  EXPECT_EQ(services.marked, 0);  // nothing changed
}

// The program's controller over a watched engine, "Calcolo Immediato:" on,
// and kind 1 marked at the sum 20.
struct LiveRecount {
  testing_engines::WatchedEngines engines;
  TaskQueue queue;
  RecountController controller;
  ProgramState& state;
  explicit LiveRecount(ProgramState& s) : controller(s, engines, queue.Poster()), state(s) {
    s.run.Recount = &controller;
    s.system.ImmediateRecount = 1;
    s.conditions.SumTable(1, 20) = 1;
    s.conditions.ConditionActive[111] = 1;
  }
  ~LiveRecount() { state.run.Recount = nullptr; }  // the window forgets nothing through a gone controller
};

TEST_F(SumEditorTest, LiveRecountDuringEditsAndClosing) {
  LiveRecount live(s);
  auto& [engines, queue, controller, state] = live;
  engines.holdRuns = 1;
  s.conditions.SumTable(3, 9) = 1;
  Open();
  ClickValue(21);
  QTest::mouseMove(Grid()->viewport());  // the pending edit goes out on the next move
  Type(2, 9, '+');                       // value 22
  QTest::keyRelease(Grid(), Qt::Key_Plus);
  EXPECT_TRUE(controller.Running());
  EXPECT_FALSE(w->MSFlexGrid1()->isEnabled());
  ClickValue(23);
  QTest::keyClick(Grid(), Qt::Key_Plus);  // 24, then released
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  const auto calls = engines.Calls();
  ASSERT_EQ(calls.size(), 2u);  // the edits during the run gave one more
  EXPECT_EQ(calls[1].snapshot->conditions.SumTable(1, 23), 1);
  EXPECT_EQ(calls[1].snapshot->conditions.SumTable(1, 24), 1);
  // Kinds 2 and 4 have no marks: out of play during the run, back after.
  EXPECT_EQ(calls[1].snapshot->conditions.ConditionActive[112], 0);
  EXPECT_TRUE(w->MSFlexGrid1()->isEnabled());
  EXPECT_EQ(s.conditions.ConditionActive[112], 1);

  // "OK" during a run stops it and the window stays; the second closes.
  engines.holdRuns = 1;
  ClickValue(25);
  const auto [r100, c100] = w->CellOf(100);
  QTest::mouseMove(Grid()->viewport(), Grid()->visualRect(Grid()->model()->index(r100, c100)).center());
  ASSERT_TRUE(controller.Running());
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  EXPECT_EQ(engines.Calls().size(), 3u);  // no restart after the close
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(services.marked, 1);
  EXPECT_EQ(s.conditions.ConditionActive[112], 0);  // no marks: out of play when confirmed
}

TEST_F(SumEditorTest, CancelAfterALiveRecountRestoresAndGivesTheSystemBackOnce) {
  LiveRecount live(s);
  auto& [engines, queue, controller, state] = live;
  Open();
  QTest::mouseClick(w->ComConRec(5), Qt::LeftButton);  // "T"
  ASSERT_TRUE(queue.RunUntil([&] { return !controller.Running(); }, 20s));
  queue.RunPending();
  EXPECT_EQ(Sum(1, 100), 1);
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Sum(1, 100), 0);
  EXPECT_EQ(Sum(1, 20), 1);
  EXPECT_EQ(services.givenBack, 1);
  EXPECT_EQ(services.marked, 0);
}

TEST_F(SumEditorTest, StatisticsPanelSortAndTextExport) {
  {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    f << "01-02-03-04-05    01-01-2020\r\n"
      << "01-02-03-04-06    02-01-2020\r\n"
      << "01-02-03-04-05    03-01-2020\r\n";
  }
  s.archive.ArchiveDrawCount = 3;
  s.developmentStatistics.SumDistribution(0, 15) = 77;
  // With the statistics of the system on and columns developed the panel
  // opens with the window.
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 5;
  Open();
  FlexGrid* g = w->MSFlexGrid3();
  EXPECT_TRUE(w->Frame1()->isVisible());
  EXPECT_GE(w->width(), TwipsToPixelsX(13785) - 1);
  EXPECT_EQ(g->Rows(), 267);
  EXPECT_EQ(g->TextMatrix(0, 7), "%");
  EXPECT_EQ(g->TextMatrix(16, 1), "15");
  EXPECT_EQ(g->TextMatrix(16, 2), " 2");
  EXPECT_EQ(g->TextMatrix(16, 3), "1,50");
  EXPECT_EQ(g->TextMatrix(16, 4), " 0");
  EXPECT_EQ(g->TextMatrix(16, 5), " 1");
  EXPECT_EQ(g->TextMatrix(16, 7), "66,6");
  EXPECT_EQ(g->TextMatrix(17, 4), " 1");
  EXPECT_EQ(g->TextMatrix(16, 0), " 77");
  EXPECT_EQ(g->TextMatrix(20, 0), " 0");
  EXPECT_EQ(g->TextMatrix(17, 6), "0,33");  // delay 1 / frequency 3.00
  EXPECT_EQ(g->CellForeColorAt(17, 6), FlexGrid::kBlack);
  EXPECT_EQ(g->TextMatrix(50, 6), "0,00");

  // Header click: descending first.
  const QRect title = g->visualRect(g->model()->index(0, 2));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());
  EXPECT_EQ(g->TextMatrix(1, 2), " 2");
  EXPECT_EQ(g->TextMatrix(1, 1), "15");
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());
  EXPECT_EQ(g->TextMatrix(266, 2), " 2");  // then ascending
  w->MSFlexGrid1()->SetRow(1);  // a new kind brings the rows back into value order
  EXPECT_EQ(g->TextMatrix(16, 1), "15");

  // Text export through the save dialog; a cancel writes nothing.
  std::string chosen;
  auto previous = SetFileDialogResponder([&](const FileDialogRequest& r) -> std::optional<std::string> {
    EXPECT_EQ(r.title, "Salva ");
    if (chosen.empty()) return std::nullopt;
    return chosen;
  });
  QTest::mouseClick(w->ComandiF(2), Qt::LeftButton);
  EXPECT_FALSE(std::filesystem::exists(home / "statistica.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);  // zemo only
  chosen = (home / "statistica.txt").string();
  QTest::mouseClick(w->ComandiF(2), Qt::LeftButton);
  // A file that cannot be written: the error number and description, titled
  // with the routine.
  chosen = (home / "manca" / "statistica.txt").string();
  QTest::mouseClick(w->ComandiF(2), Qt::LeftButton);
  ASSERT_EQ(hooks.platform.size(), 1u);
  EXPECT_EQ(hooks.platform[0].first, "CondizioneDue.ExportGridToText");
  EXPECT_EQ(hooks.platform[0].second.substr(0, 4), "75- ");
  // The workbook through its own button.
  chosen = (home / "statistica.xlsx").string();
  QTest::mouseClick(w->ComandiF(0), Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::exists(home / "statistica.xlsx"));
  SetFileDialogResponder(previous);

  // The printed table, taken from the preview.
  std::size_t pages = 0;
  auto previousPreview = SetStatisticsPreviewHook([&](EasyPrint& doc) { pages = doc.Pages().size(); });
  QTest::mouseClick(w->ComandiF(3), Qt::LeftButton);
  SetStatisticsPreviewHook(previousPreview);
  EXPECT_EQ(pages, 3u);
  // "Esporta in Pronostico" opens the export of the statistics rows.
  EXPECT_EQ(w->ComandiF(1)->toolTip(), "  Esporta in Pronostico  ");
  QTest::mouseClick(w->ComandiF(1), Qt::LeftButton);
  EXPECT_EQ(services.exports, 1);
  std::ifstream f(home / "statistica.txt", std::ios::binary);
  std::string line;
  int lines = 0;
  while (std::getline(f, line)) ++lines;
  EXPECT_EQ(lines, 270);
  EXPECT_TRUE(hooks.shown.empty());

  // " Analisi statistica " hides the panel and narrows the window.
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_LE(w->width(), TwipsToPixelsX(8175) + 1);
}

}  // namespace

// A machine whose store cannot hold the whole system: the columns beyond it
// lie in the overflow file. The editor counts the whole system when it opens
// and, after a recount by the real engine, shows the count the run ended
// with, the one the status bar shows.
TEST(SumEditorWithOverflow, CountsTheWholeSystemStoreAndOverflowFile) {
  struct StatusHooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
    std::string finalColumns;
    void SetStatusPanel(int panel, const std::string& text) override {
      if (panel == 4) finalColumns = text;
    }
  };
  kvt::testing::TempHome folder;
  ProgramState s;
  StatusHooks hooks;
  kvt::testing::PrepareEngineState(s, folder.path(), &hooks, 100000);
  std::filesystem::create_directories(folder / "zemo");
  DevelopmentEngine engine(folder.path(), &hooks);
  for (int n = 1; n <= 30; ++n) s.system.Prediction[n] = 1;
  RedevelopSystem(s, engine);
  ApplyDevelopmentOutcome(s, engine.Outcome());
  ASSERT_EQ(s.columns.StoredColumnCount, 100000);
  ASSERT_EQ(s.columns.TotalColumnCount, 142506);  // C(30, 5): 42,506 in the overflow file

  TaskQueue queue;
  RecountController controller(s, engine, queue.Poster());
  s.run.Recount = &controller;
  s.system.ImmediateRecount = 1;
  s.shell.CurrentConditionId = 1;
  CountingServices services{s};
  SumCondition sums;
  {
    ValueTableEditor w(s, services, sums);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.LabSegno()->text(), "Sistema 142506");

    QTest::mouseClick(w.ComConRec(1), Qt::LeftButton);  // "P": the even sums
    ASSERT_TRUE(queue.RunUntil([&] { return controller.FinishedRuns() == 1 && !controller.Running(); }, 60s));
    queue.RunPending();
    const Long count = s.columns.FinalColumnCount >= 1 ? s.columns.FinalColumnCount : s.columns.PassedColumnCount;
    ASSERT_GT(count, 60000);
    ASSERT_LT(count, 80000);
    EXPECT_EQ(hooks.finalColumns, "Colonne finali = " + Str(count));
    EXPECT_EQ(w.LabSegno()->text().toStdString(), "Sistema " + std::to_string(count));
    s.run.Recount = nullptr;
  }
}
