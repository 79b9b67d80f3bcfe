// The ambata delay-sum editor "Ritardo Somma Ambata", driven like a user:
// the 210 value cells (value 0 has none), the headers and bulk buttons, the
// confirmed close with its rules for activation and level, the statistics
// panel with the last winning column and its exports, and "Annulla" after a
// live recount.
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
#include "conditions/editors/ui/condiz_ambata.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "fake_rule_services.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "printing/easy_print.h"
#include "../../../support/temp_home.h"

using namespace kvt;

namespace {

// Records the platform's own message box, where the archive's damage is told.
struct Hooks : kvt::testing::ScriptedMessageBox<ShellHooks> {
  struct Shown {
    int style;
    std::string title, text;
  };
  std::vector<Shown> platformShown;
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override {
    platformShown.push_back({style, title, text});
    return ShellHooks::ShowPlatformMessage(style, title, text);
  }
};

struct AmbataEditorTest : ::testing::Test {
  kvt::testing::TempHome folder_;
  ProgramState s;
  Hooks hooks;
  testing_rules::FakeRuleServices services{s};
  std::unique_ptr<CondizAmbata> w;
  std::filesystem::path home = folder_.path();

  AmbataEditorTest() {
    FillStartupTables(s.tables);
    s.hooks = &hooks;
    s.home = home;
    std::filesystem::create_directories(home / "zemo");
  }
  ~AmbataEditorTest() override {
    w.reset();
  }
  void Open() {
    w = std::make_unique<CondizAmbata>(s, services);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  FlexGrid* Grid() { return w->MSFlexGrid2(); }
  void Click(int i) { QTest::mouseClick(w->ComConRec(i), Qt::LeftButton); }
  long State(int v) { return s.conditions.AmbataDelaySumState[v]; }
  void WriteArchive(const std::vector<std::string>& lines) {
    std::ofstream f(home / "zemo" / "archivio2.cna", std::ios::binary);
    for (const std::string& l : lines) f << l << "\r\n";
  }
};

}  // namespace

TEST_F(AmbataEditorTest, ValueZeroOnlyThroughTheBulkButtons) {
  Open();
  EXPECT_EQ(w->windowTitle(), "Ritardo Somma Ambata   (dell'ultima colonna vincente)");
  EXPECT_EQ(Grid()->Rows(), 15);
  EXPECT_EQ(Grid()->Cols(), 16);
  EXPECT_EQ(Grid()->TextMatrix(1, 1), "1");
  EXPECT_EQ(Grid()->TextMatrix(14, 15), "210");
  // An empty table out of play opens in play.
  EXPECT_TRUE(w->CheckCol(0)->isChecked());
  EXPECT_EQ(s.conditions.ConditionActive[141], 1);

  Click(2);  // "D"
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(State(7), 1);
  Click(4);  // "R": the excluded ones, 0 among them
  EXPECT_EQ(State(0), 1);
  Click(3);  // "Cancella"
  for (int v = 0; v <= 210; ++v) ASSERT_EQ(State(v), 0) << v;
  Click(1);  // "P"
  EXPECT_EQ(State(0), 1);
  EXPECT_EQ(State(1), 0);
  Click(3);
  Click(0);  // recovery mode
  Click(5);  // "T"
  for (int v = 0; v <= 210; ++v) ASSERT_EQ(State(v), 2) << v;
  EXPECT_EQ(w->ValueCellColour(210), kValueRecoveryColour);
}

TEST_F(AmbataEditorTest, HeadersAndTheCursor) {
  Open();
  emit Grid()->MouseDown(Qt::LeftButton, 0, 3);  // "v" of column 3
  int marked = 0;
  for (int v = 0; v <= 210; ++v) marked += State(v) == 1;
  EXPECT_EQ(marked, 14);
  for (int v = 3; v <= 198; v += 15) ASSERT_EQ(State(v), 1) << v;
  EXPECT_EQ(w->ValueCellColour(198), kValueAcceptedColour);
  EXPECT_EQ(Grid()->Row(), 1);

  Click(5);  // "T"
  emit Grid()->MouseDown(Qt::RightButton, 2, 0);  // "--->" of row 2: 16 .. 30
  for (int v = 16; v <= 30; ++v) ASSERT_EQ(State(v), 0) << v;
  EXPECT_EQ(State(15), 1);
  EXPECT_EQ(State(31), 1);
  EXPECT_EQ(Grid()->Col(), 1);

  emit Grid()->MouseDown(Qt::RightButton, 14, 15);  // 210, then back to the start
  EXPECT_EQ(State(210), 0);
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_EQ(Grid()->Col(), 1);
  emit Grid()->MouseDown(Qt::RightButton, 0, 0);  // the corner changes nothing
  EXPECT_EQ(State(1), 1);
}

TEST_F(AmbataEditorTest, ConfirmedCloseRules) {
  // Every value excluded: out of play.
  Open();
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(s.conditions.ConditionActive[141], 0);

  // No recovery value: the level goes back to none.
  s.conditions.AmbataDelaySumState[40] = 1;
  s.conditions.ConditionLevel[141] = 6;
  Open();
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_EQ(s.conditions.ConditionLevel[141], 0);
  EXPECT_EQ(s.conditions.AmbataDelaySumState[40], 1);

  // A recovery value without a level asks; "Sì" keeps the window open in
  // recovery mode, "No" closes.
  s.conditions.AmbataDelaySumState[50] = 2;
  Open();
  hooks.answers = {1};
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  ASSERT_EQ(hooks.shown.size(), 1u);
  EXPECT_EQ(hooks.shown[0].caption, "Recupero Senza Livello:");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->ComConRec(0)->text(), "Recupero");
  EXPECT_TRUE(w->Combos()->isVisible());
  hooks.answers = {2};
  QTest::mouseClick(w->Cancella(1), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(s.conditions.AmbataDelaySumState[50], 2);
  EXPECT_EQ(s.conditions.ConditionLevel[141], 0);
}

TEST_F(AmbataEditorTest, StatisticsPanelAndExports) {
  WriteArchive({"01-02-03-04-05    01-01-2020", "06-07-08-09-10    02-01-2020", "01-06-11-12-13    03-01-2020"});
  s.archive.ArchiveDrawCount = 3;
  s.developmentStatistics.AmbataDelaySumDistribution[9] = 44;
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 5;
  Open();  // opens with the panel
  ASSERT_TRUE(w->Frame1()->isVisible());
  FlexGrid* g = w->MSFlexGrid3();
  EXPECT_EQ(g->Rows(), 212);
  EXPECT_EQ(g->TextMatrix(0, 7), "%Uscit");
  EXPECT_EQ(g->TextMatrix(10, 0), "44");
  const char* nine[] = {" 1", "3,00", " 1", " 0", "0,33", "33,3"};
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(g->TextMatrix(10, c).toStdString(), nine[c - 2]) << c;
  EXPECT_EQ(g->CellForeColorAt(10, 6), FlexGrid::kBlack);
  const char* other[] = {" 0", "0,00", " 3", " 0", "0,00", "0,00"};
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(g->TextMatrix(9, c).toStdString(), other[c - 2]) << c;
  EXPECT_EQ(w->LabelS(0)->text(), "Tot. Ambi =  9");
  EXPECT_EQ(w->LabelS(1)->text(), "1° Ambata =  2");
  EXPECT_EQ(w->LabelS(2)->text(), "2° Ambata =  1");
  EXPECT_EQ(w->LabelS(5)->text(), "5° Ambata =  2");
  EXPECT_EQ(w->Label1()->text(), "01-06-11-12-13");
  EXPECT_EQ(w->Frame2()->title(), "Ultima Colonna di Ricerca 03-01-2020");
  EXPECT_FALSE(w->Label4()->isVisible());
  EXPECT_FALSE(w->ComAttesa()->isVisible());
  // The last column and its delays stand above the grid; nothing goes to the prediction.
  EXPECT_GT(w->Frame1()->y(), w->Frame5()->geometry().bottom());
  EXPECT_FALSE(w->ComandiF(1)->isVisible());

  std::string chosen = (home / "ambata.txt").string();
  auto previous = SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return chosen; });
  QTest::mouseClick(w->ComandiF(2), Qt::LeftButton);
  SetFileDialogResponder(previous);
  std::ifstream f(home / "ambata.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(f, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 215u);
  EXPECT_EQ(lines[0].rfind("KVT-Marvendo  Versione: ", 0), 0u);
  EXPECT_EQ(lines[3].substr(0, 16), "Distr.Sistema   ");

  std::vector<std::size_t> rows;
  auto previousPreview = SetStatisticsPreviewHook([&](EasyPrint& doc) {
    for (const ClsPagina& p : doc.Pages()) {
      std::size_t n = 0;
      for (const ClsComandi& c : p.Param)
        if (c.Comando == cmd::kPrintLeft && std::get<std::string>(c.P3).find("|") != std::string::npos) ++n;
      rows.push_back(n);
    }
  });
  QTest::mouseClick(w->ComandiF(3), Qt::LeftButton);
  SetStatisticsPreviewHook(previousPreview);
  EXPECT_EQ(rows, (std::vector<std::size_t>{90, 90, 31}));

  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);  // closed
  EXPECT_FALSE(w->Frame1()->isVisible());
  EXPECT_FALSE(w->Frame2()->isVisible());
  EXPECT_FALSE(w->Frame5()->isVisible());
}

// A last line broken to a number above 55 is no winning column: the panel
// shows the last line that holds a draw and says which line it left out.
TEST_F(AmbataEditorTest, ADamagedLastLineIsLeftOutAndNamed) {
  WriteArchive({"01-02-03-04-05    01-01-2020", "06-07-08-09-10    02-01-2020", "01-06-11-12-13    03-01-2020",
                "01-25-27-37-77    04-01-2020"});
  s.archive.ArchiveDrawCount = 4;
  Open();
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_EQ(w->Label1()->text(), "01-06-11-12-13");
  EXPECT_EQ(w->Frame2()->title(), "Ultima Colonna di Ricerca 03-01-2020");
  EXPECT_EQ(w->LabelS(0)->text(), "Tot. Ambi =  9");
  ASSERT_EQ(hooks.platformShown.size(), 1u);
  EXPECT_EQ(hooks.platformShown[0].title, "Archivio Estrazioni:");
  EXPECT_EQ(hooks.platformShown[0].text,
            "La riga 4 dell'archivio zemo\\archivio2.cna non contiene un'estrazione valida: "
            "\"01-25-27-37-77    04-01-2020\". Le statistiche la lasciano fuori e usano le altre estrazioni.");
}

// Opened with its panel, the window tells the damaged line once, as it
// treats it: left out.
TEST_F(AmbataEditorTest, ADamagedLineIsToldOnceWhenThePanelOpensWithTheWindow) {
  WriteArchive({"01-02-03-04-05    01-01-2020", "06-07-08-09-10    02-01-2020", "01-25-27-37-77    03-01-2020",
                "01-06-11-12-13    04-01-2020"});
  s.archive.ArchiveDrawCount = 4;
  s.system.StatisticsSwitch = 1;
  s.columns.StoredColumnCount = 5;
  Open();
  ASSERT_TRUE(w->Frame1()->isVisible());
  EXPECT_EQ(w->Label1()->text(), "01-06-11-12-13");
  ASSERT_EQ(hooks.platformShown.size(), 1u);
  EXPECT_NE(hooks.platformShown[0].text.find("La riga 3 "), std::string::npos) << hooks.platformShown[0].text;
  EXPECT_NE(hooks.platformShown[0].text.find("la lasciano fuori"), std::string::npos) << hooks.platformShown[0].text;
}

TEST_F(AmbataEditorTest, LongArchiveShowsTheWindowNote) {
  std::vector<std::string> lines(10001, "01-02-03-04-05    01-01-2020");
  lines.back() = "06-07-08-09-10    05-05-2025";
  WriteArchive(lines);
  s.archive.ArchiveDrawCount = 10001;
  Open();
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_TRUE(w->Label4()->isVisible());
  EXPECT_EQ(w->Label4()->text(), "Le statistiche vengono effettuate sulle ultime 10000 colonne uscite");
  EXPECT_EQ(w->Label1()->text(), "06-07-08-09-10");
  EXPECT_EQ(w->LabelS(0)->text(), "Tot. Ambi =  49995");  // five new numbers at draw 10000
  QTest::mouseClick(w->Cancella(2), Qt::LeftButton);
  EXPECT_FALSE(w->Label4()->isVisible());
}

TEST_F(AmbataEditorTest, AnnullaAfterALiveRecountRestores) {
  s.system.ImmediateRecount = 1;
  s.columns.StoredColumnCount = 12;
  s.conditions.AmbataDelaySumState[20] = 2;
  s.conditions.ConditionLevel[141] = 3;
  s.conditions.ConditionActive[141] = 0;
  Open();
  EXPECT_EQ(w->LabSegno()->text(), "Sistema 12");
  emit Grid()->MouseDown(Qt::LeftButton, 1, 1);
  EXPECT_EQ(services.recounts, 0);  // a mouse edit waits for the next move
  emit Grid()->MouseMove(Qt::NoButton, 1, 2);
  EXPECT_EQ(services.recounts, 1);
  EXPECT_EQ(services.lastOwner, 141);
  EXPECT_EQ(State(1), 1);
  QTest::mouseClick(w->Cancella(0), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(State(1), 0);
  EXPECT_EQ(State(20), 2);
  EXPECT_EQ(s.conditions.ConditionLevel[141], 3);
  EXPECT_EQ(s.conditions.ConditionActive[141], 0);
  EXPECT_EQ(services.givenBack, 1);
}
