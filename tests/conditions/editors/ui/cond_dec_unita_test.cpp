// The tens and units sums editor "Somma Decine e Unità:", driven like a
// user: the 60 values of each kind with the keys, the mouse and the bulk
// buttons, the kinds numbered from 0 in CurrentConditionId, the statistics
// panel with its exports, and "Annulla" after a live recount.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../scripted_message_box.h"
#include "conditions/editors/tens_units_sums.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "fake_rule_services.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "printing/easy_print.h"
#include "../../../support/temp_home.h"

using namespace kvt;

namespace {

struct TensUnitsEditorTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  kvt::testing::ScriptedMessageBox<ShellHooks> hooks;
  testing_rules::FakeRuleServices services{s};
  TensUnitsSumCondition sums;
  std::unique_ptr<ValueTableEditor> w;
  std::filesystem::path home = folder_.path();

  TensUnitsEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
    s.shell.CurrentConditionId = 0;
  }
  ~TensUnitsEditorTest() override {
    w.reset();
  }
  void Open() {
    w = std::make_unique<ValueTableEditor>(s, services, sums);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FlexGrid* Grid() { return w->MSFlexGrid2(); }
  void Type(int row, int col, char key) {
    Grid()->setFocus();
    Grid()->SetRow(row);
    Grid()->SetCol(col);
    if (key == '\b')
      QTest::keyClick(Grid(), Qt::Key_Backspace);
    else
      QTest::keyClick(Grid(), key);
  }
  Byte State(int kind, int v) { return s.conditions.TensUnitsSumState(kind, v); }
};

}  // namespace

TEST_F(TensUnitsEditorTest, OpensOnTheKindNamedFromZero) {
  s.shell.CurrentConditionId = 2;
  Open();
  EXPECT_EQ(w->windowTitle(), "Somma Decine e Unità:");
  EXPECT_EQ(Grid()->Rows(), 7);
  EXPECT_EQ(Grid()->Cols(), 11);
  EXPECT_EQ(Grid()->TextMatrix(0, 10), "v");
  EXPECT_EQ(Grid()->TextMatrix(6, 0), "--->");
  EXPECT_EQ(Grid()->TextMatrix(1, 1), "0");
  EXPECT_EQ(Grid()->TextMatrix(6, 10), "59");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(0, 0), "Somma Decine");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(1, 0), "Somma Unità");
  EXPECT_EQ(w->MSFlexGrid1()->TextMatrix(2, 0), "Somma Tot Dec. Uni.");
  EXPECT_EQ(w->MSFlexGrid1()->Row(), 2);
  EXPECT_EQ(w->MSFlexGrid1()->CellBackColorAt(2, 0), kValueAcceptedColour);
  EXPECT_EQ(s.shell.CurrentConditionId, 2);
  // Every value is reachable: no black cells, no "SB" and "TC".
  for (int v = 0; v <= 59; ++v) ASSERT_EQ(w->ValueCellColour(v), kValueFreeColour) << v;
  EXPECT_FALSE(w->ComConRec(6)->isVisible());
  EXPECT_FALSE(w->ComConRec(7)->isVisible());
  EXPECT_FALSE(w->Frame1()->isVisible());
  // Empty kinds open ticked.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(w->CheckCol(k)->isChecked());
  w->MSFlexGrid1()->SetRow(0);
  EXPECT_EQ(s.shell.CurrentConditionId, 0);
}

TEST_F(TensUnitsEditorTest, KeysOnHeadersAndValues) {
  Open();
  Type(0, 3, '+');  // column 3 in Presenze mode: 2, 12, ..., 52
  for (int v = 2; v <= 52; v += 10) ASSERT_EQ(State(0, v), 1) << v;
  Type(0, 3, '\b');  // Backspace clears them again
  for (int v = 2; v <= 52; v += 10) ASSERT_EQ(State(0, v), 0) << v;
  EXPECT_EQ(w->ValueCellColour(22), kValueFreeColour);
  EXPECT_EQ(Grid()->Row(), 0);
  EXPECT_EQ(Grid()->Col(), 3);

  Type(6, 10, ' ');  // a blank on 59 sets it, then the cursor wraps
  EXPECT_EQ(State(0, 59), 1);
  EXPECT_EQ(w->ValueCellColour(59), kValueAcceptedColour);
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_EQ(Grid()->Col(), 1);

  // The row header of row 1 marks 0 .. 9, value 0 of the first kind too.
  Type(1, 0, 'S');
  for (int v = 0; v <= 9; ++v) ASSERT_EQ(State(0, v), 1) << v;
  Type(1, 0, 'c');
  for (int v = 0; v <= 9; ++v) ASSERT_EQ(State(0, v), 0) << v;
}

TEST_F(TensUnitsEditorTest, ModeAndBulkButtonsAndDrag) {
  Open();
  QTest::mouseClick(w->ComConRec(1), Qt::LeftButton);  // "P" in Presenze mode
  QTest::mouseClick(w->ComConRec(0), Qt::LeftButton);
  EXPECT_EQ(w->ComConRec(0)->text(), "Recupero");
  EXPECT_TRUE(w->Combos()->isVisible());
  QTest::mouseClick(w->ComConRec(4), Qt::LeftButton);  // "R" in Recupero mode
  for (int v = 0; v <= 59; ++v) ASSERT_EQ(State(0, v), v % 2 == 0 ? 1 : 2) << v;
  EXPECT_EQ(w->ValueCellColour(1), kValueRecoveryColour);
  EXPECT_EQ(w->ValueCellColour(2), kValueAcceptedColour);

  QTest::mouseClick(w->ComConRec(3), Qt::LeftButton);  // "Cancella"
  for (int v = 0; v <= 59; ++v) ASSERT_EQ(State(0, v), 0) << v;
  // A left drag across row 1 in Recupero mode paints 0 .. 9, value 0 too.
  for (int c = 1; c <= 10; ++c) emit Grid()->MouseMove(Qt::LeftButton, 1, c);
  for (int v = 0; v <= 9; ++v) ASSERT_EQ(State(0, v), 2) << v;
  emit Grid()->MouseDown(Qt::RightButton, 1, 0);  // right button on "--->"
  for (int v = 0; v <= 9; ++v) ASSERT_EQ(State(0, v), 0) << v;
}

TEST_F(TensUnitsEditorTest, StatisticsSortKindsAndExports) {
  {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    f << "01-02-03-04-05    01-01-2020\r\n"
      << "10-20-30-40-50    02-01-2020\r\n"
      << "01-02-03-04-05    03-01-2020\r\n";
  }
  s.archive.ArchiveDrawCount = 3;
  s.developmentStatistics.TensUnitsSumDistribution(0, 15) = 77;
  // With the statistics of the system on and columns developed the panel
  // opens with the window, "Distr.Sistema" filled.
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 5;
  Open();
  FlexGrid* g = w->MSFlexGrid3();
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(g->Rows(), 61);
  EXPECT_EQ(g->TextMatrix(0, 7), "%Uscit");
  EXPECT_EQ(g->TextMatrix(1, 2), " 2");   // tens sum 0 twice
  EXPECT_EQ(g->TextMatrix(16, 2), " 1");  // tens sum 15 once
  EXPECT_EQ(g->TextMatrix(16, 0), "77");  // without blanks

  const QRect title = g->visualRect(g->model()->index(0, 2));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, title.center());  // by "Usciti", descending
  EXPECT_EQ(g->TextMatrix(1, 1), "0");
  EXPECT_EQ(g->TextMatrix(2, 1), "15");
  w->MSFlexGrid1()->SetRow(1);  // units: every value on its own row again
  for (int v = 0; v <= 59; ++v) ASSERT_EQ(g->TextMatrix(v + 1, 1), QString::number(v)) << v;
  EXPECT_EQ(g->TextMatrix(16, 2), " 2");  // units sum 15 twice
  EXPECT_EQ(g->TextMatrix(16, 0), "0");

  std::string chosen = (home / "decine.txt").string();
  auto previous = SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return chosen; });
  QTest::mouseClick(w->ComandiF(2), Qt::LeftButton);
  SetFileDialogResponder(previous);
  std::ifstream f(home / "decine.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(f, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[0], "\r");
  EXPECT_EQ(lines[1], "\r");
  for (std::size_t i = 2; i < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 112u) << i;  // 111 and the CR
  EXPECT_EQ(lines[2].substr(0, 16), "Distr.Sistema   ");

  std::size_t pages = 0;
  auto previousPreview = SetStatisticsPreviewHook([&](EasyPrint& doc) { pages = doc.Pages().size(); });
  QTest::mouseClick(w->ComandiF(3), Qt::LeftButton);
  SetStatisticsPreviewHook(previousPreview);
  EXPECT_EQ(pages, 1u);

  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);  // hidden again
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->Frame4()->isVisible());
}

TEST_F(TensUnitsEditorTest, AnnullaAfterALiveRecountRestores) {
  s.system.ImmediateRecount = 1;
  s.columns.StoredColumnCount = 12;
  s.conditions.TensUnitsSumState(1, 20) = 2;
  s.conditions.ConditionLevel[129] = 3;
  s.conditions.ConditionActive[129] = 1;
  s.conditions.ConditionActive[128] = 0;
  s.conditions.TensUnitsSumState(0, 5) = 1;
  Open();
  EXPECT_TRUE(w->FramSviluppo()->isVisible());
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 12");
  Type(1, 1, '+');
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 9);
  w->MSFlexGrid1()->SetRow(1);
  w->Combos()->setCurrentIndex(7);
  w->CheckCol(0)->setChecked(true);
  QTest::mouseClick(w->ComConRec(5), Qt::LeftButton);  // "T"
  EXPECT_EQ(State(1, 59), 1);
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(State(0, 0), 0);
  EXPECT_EQ(State(0, 5), 1);
  EXPECT_EQ(State(1, 20), 2);
  EXPECT_EQ(State(1, 59), 0);
  EXPECT_EQ(s.conditions.ConditionLevel[129], 3);
  EXPECT_EQ(s.conditions.ConditionActive[128], 0);
  EXPECT_EQ(s.conditions.ConditionActive[129], 1);
  EXPECT_EQ(services.givenBack, 1);
  EXPECT_EQ(services.marked, 0);
}
