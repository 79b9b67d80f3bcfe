// The crossword editor driven as a user does: open it, read its captions and
// counts, click the toolbar, the mode options and the shares bar, close it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cruciverba_window_fixture.h"
#include "../../support/tab_stops.h"
#include "../../support/wait_for.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "crossword/crossword_editor.h"
#include "crossword/ui/cruciverba.h"
#include "crossword/ui/cruciverba_apri.h"
#include "crossword/ui/cruciverba3.h"
#include "crossword/ui/cruciverba_spoglio.h"
#include "platform/flex_grid.h"

namespace kvt {
namespace {

using testing::CruciverbaWindow;
using testing::WaitFor;

TEST_F(CruciverbaWindow, FirstOpeningStartsANewSchemeAndClosingGivesBackPredictionAndShares) {
  std::ofstream(home / "andor/kvt0.sck") << "x";
  {
    Cruciverba w(s, Links());
    EXPECT_EQ(w.windowTitle(), "Nome Sistema   = kvt1.sck");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].style, 106);
    EXPECT_EQ(box.shown[0].caption, "Numeri casuali:");
    EXPECT_EQ(box.shown[0].lines[1], "Usare la stessa sequenza di numeri casuali,");
    EXPECT_EQ(cw.CrosswordRows, 5);
    EXPECT_EQ(cw.CrosswordMode, 1);
    EXPECT_TRUE(w.Option1(1)->isChecked());
    EXPECT_EQ(Text(w.Label(0)), " 5");
    EXPECT_EQ(w.MsCruc()->Rows(), 5);
    EXPECT_EQ(w.MSFlQuantita()->TextMatrix(7, 0), " 7 =");
    EXPECT_EQ(w.MSFQua()->TextMatrix(5, 4), " 55");
    EXPECT_EQ(w.MSFQua()->CellBackColorAt(5, 7), 0x00FF00);
    EXPECT_EQ(w.FlxGd()->TextMatrix(11, 0), " 7     2");
    EXPECT_EQ(w.FlxGd()->TextMatrix(0, 3), "Combinazioni");
    w.HScrQuota()->setValue(12);
    EXPECT_EQ(Text(w.LabQuota()), "12");
    EXPECT_EQ(s.system.QuotaCount, 12);
    Fill(w, 5, 5);
    w.Toolbar2_ButtonClick("SviluppaCruciverba");
    EXPECT_EQ(s.system.Prediction[25], 1);
    w.close();
  }
  EXPECT_EQ(s.system.QuotaCount, 4);
  EXPECT_EQ(s.system.Prediction[25], 0);
  EXPECT_EQ(s.system.Prediction[6], 1);
  EXPECT_EQ(cw.CrosswordGuarantees[6], 0);
  // Opening again shows the same crossword under the same name.
  Cruciverba again(s, Links());
  EXPECT_EQ(again.windowTitle(), "Nome Sistema   = kvt1.sck");
  EXPECT_EQ(again.MsCruc()->TextMatrix(0, 1), "2");
  EXPECT_EQ(Text(again.LabSistemi(5)), "10 Sistemi");
}

// "< P >" of the scrutiny opened from the editor ("SpCruc") draws its column
// from the crossword's numbers and scrutinises it at once: the development
// run puts the system's own prediction back, and the editor then plays the
// grid's numbers for the scrutiny. Five numbers of a 5 x 5 grid of 1..25 lie
// each on one row and one column: ten hits over its ten lines.
TEST_F(CruciverbaWindow, TheRandomPickOfItsScrutinyDrawsFromTheCrosswordsNumbers) {
  s.columns.ColumnsStore.Allocate(s.columns.StoreCapacity);
  for (int n = 1; n <= 55; ++n) s.system.Prediction[n] = n >= 40 && n <= 45 ? 1 : 0;  // the system's own
  onOpen["Cruciverba3"] = [this] { ShowCruciverba3(s, {}, nullptr); };
  struct Pick {
    std::vector<int> marked;
    long long columns = 0, hits = 0;
  };
  std::vector<Pick> picks;
  onOpen["CruciverbaSpoglio"] = [&] {
    CruciverbaSpoglio w(s);
    w.show();
    w.HScroll2()->setValue(5);
    for (int k = 0; k < 2; ++k) {
      w.SpoglioVai(8)->click();  // "< P >"
      Pick p;
      for (int n = 1; n <= 55; ++n)
        if (s.system.WinningMarks[n] == 1) p.marked.push_back(n);
      for (int m = 0; m <= 5; ++m) {
        const long long count = w.MSPunti()->TextMatrix(m, 1).toLongLong();
        p.columns += count;
        p.hits += m * count;
      }
      picks.push_back(p);
    }
    w.close();
  };
  Cruciverba w(s, Links());
  Fill(w, 5, 5);
  cw.CrosswordChanged = 1;
  w.Toolbar2_ButtonClick("CruciverbaSpoglio");
  ASSERT_EQ(picks.size(), 2u);
  for (const Pick& p : picks) {
    ASSERT_EQ(p.marked.size(), 5u);
    for (int n : p.marked) EXPECT_TRUE(n >= 1 && n <= 25) << n;
    EXPECT_EQ(p.columns, 10);
    EXPECT_EQ(p.hits, 10);
  }
  EXPECT_EQ(s.system.Prediction[40], 0);  // the grid's numbers, while the editor is open
  EXPECT_EQ(s.system.Prediction[25], 1);
}

TEST_F(CruciverbaWindow, AnEmptyCellLocksTheToolbarUntilItIsFilled) {
  Cruciverba w(s, Links());
  const char* always[] = {"Nuovo", "Apri", "ImpostaSviluppo", "Chiudi"};
  const char* locked[] = {"Salva", "SalvaColNome", "DistribuzioneSegni", "ConfrontoSistema", "GraficoVincite",
                          "DistribuzioneVincite", "CruciverbaSpoglio", "Spoglio", "StampaSchedine", "StampaTabulato",
                          "AnteprimaProspetto", "SviluppaCruciverba", "Quote", "Informazioni"};
  Fill(w, 5, 5, [](int r, int c) { return r == 4 && c == 4 ? 0 : -1; });
  for (const char* k : always) EXPECT_TRUE(Enabled(w, k)) << k;
  for (const char* k : locked) EXPECT_FALSE(Enabled(w, k)) << k;
  cw.CrosswordGrid(4, 4) = 9;
  w.RefreshDisplay();
  for (const char* k : locked) EXPECT_TRUE(Enabled(w, k)) << k;
  // "Nuovo" empties the grid and locks them again.
  w.ToolbarButton(std::string_view("Nuovo"))->trigger();
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(cw.CrosswordChanged, 1);
  for (const char* k : locked) EXPECT_FALSE(Enabled(w, k)) << k;
}

// The editor has no menu: Tab stops on every command of its toolbar, Enter
// there presses it, and the files' commands and the development have keys
// of their own, named in their tips.
TEST_F(CruciverbaWindow, EveryToolbarCommandIsReachedByKeys) {
  Cruciverba w(s, Links());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Fill(w, 5, 5);
  w.activateWindow();
  w.MsCruc()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return w.MsCruc()->hasFocus(); }));
  const std::vector<QWidget*> round = testing::TabStops(w, 120);
  QToolBar* bar = nullptr;
  int commands = 0;
  for (int pos = 1; pos <= 22; ++pos) {
    QAction* a = w.ToolbarButton(pos);
    if (!a) continue;
    ++commands;
    bar = qobject_cast<QToolBar*>(a->parent());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_NE(std::find(round.begin(), round.end(), bar->widgetForAction(a)), round.end())
        << a->objectName().toStdString();
  }
  EXPECT_EQ(commands, 18);
  const std::pair<const char*, QKeySequence> keys[] = {
      {"Nuovo", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"Apri", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"Salva", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"SalvaColNome", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"SviluppaCruciverba", QKeySequence(Qt::Key_F5)},
  };
  for (const auto& [key, sequence] : keys) testing::ExpectCommandKey(w.ToolbarButton(std::string_view(key)), sequence, key);

  // Ctrl+S from the grid saves the scheme under its name.
  const std::filesystem::path scheme = home / "andor" / (cw.CrosswordName + ".sck");
  EXPECT_EQ(w.windowTitle().toStdString(), "Nome Sistema   = " + cw.CrosswordName + ".sck");
  ASSERT_FALSE(std::filesystem::exists(scheme));
  w.MsCruc()->setFocus();
  QTest::keyClick(w.focusWidget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(scheme));
  // F5 develops: the grid's numbers are played.
  EXPECT_EQ(s.system.Prediction[25], 0);
  QTest::keyClick(w.focusWidget(), Qt::Key_F5);
  EXPECT_EQ(s.system.Prediction[25], 1);
  // Enter on "Chiudi", reached by Tab, closes the editor.
  QWidget* close = bar->widgetForAction(w.ToolbarButton(std::string_view("Chiudi")));
  close->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return close->hasFocus(); }));
  QTest::keyClick(close, Qt::Key_Return);
  EXPECT_TRUE(WaitFor([&] { return !w.isVisible(); }));
}

TEST_F(CruciverbaWindow, ButtonsOfMissingWindowsStayOff) {
  CruciverbaLinks links = Links();
  links.windowAvailable = [](std::string_view name) { return name == "Quote"; };
  links.askSchemeName = nullptr;
  Cruciverba w(s, std::move(links));
  Fill(w, 5, 5);
  EXPECT_TRUE(Enabled(w, "Quote"));
  EXPECT_TRUE(Enabled(w, "Spoglio") == false);
  EXPECT_FALSE(Enabled(w, "SviluppaCruciverba"));  // no development window
  EXPECT_TRUE(Enabled(w, "Salva"));
  EXPECT_FALSE(Enabled(w, "SalvaColNome"));  // no name prompt
  EXPECT_TRUE(Enabled(w, "Chiudi"));
}

TEST_F(CruciverbaWindow, FamilyCaptionsAndColumnCountsFollowTheModes) {
  Cruciverba w(s, Links());
  Fill(w, 5, 5);
  EXPECT_EQ(Text(w.LabSistemi(1)), "5 Sist. Orizzontali:");
  EXPECT_EQ(Text(w.LabSistemi(2)), "5 Sist. Verticali:");
  EXPECT_EQ(Text(w.LabSistemi(3)), "0  Diagonali");
  EXPECT_EQ(Text(w.LabSistemi(4)), "0 Diagonali sec.");
  EXPECT_EQ(Text(w.LabSistemi(5)), "10 Sistemi");
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  10");
  EXPECT_EQ(Text(w.LabSistCol(5)), " 10");
  // Ticking a diagonal option over placed numbers asks first; "Annulla"
  // puts the box back, "Sì" empties the numbers and keeps the black cells.
  box.shown.clear();
  w.Check1(0)->setChecked(true);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].style, 101);
  EXPECT_EQ(box.shown[0].caption, "Diagonali:");
  EXPECT_FALSE(w.Check1(0)->isChecked());
  EXPECT_FALSE(w.CombImp(3)->isEnabled());
  EXPECT_EQ(cw.CrosswordMainDiagonals, 0);
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 1);
  box.answers = {1};
  w.Check1(0)->setChecked(true);
  EXPECT_EQ(cw.CrosswordMainDiagonals, 1);
  EXPECT_TRUE(w.CombImp(3)->isEnabled());
  EXPECT_EQ(cw.CrosswordGrid(0, 0), 0);
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  0");
  Fill(w, 5, 5);
  EXPECT_EQ(Text(w.LabSistemi(3)), "2  Diagonali");
  EXPECT_EQ(Text(w.LabSistemi(5)), "12 Sistemi");
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  12");
  cw.CrosswordMainDiagonals = 0;

  // A row of six without fixed numbers: integral 6 columns.
  Fill(w, 5, 6, [](int r, int) { return r == 0 ? -1 : 200; });
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  6");
  EXPECT_EQ(Text(w.Label1(1)), "Euro:     =   " + s.system.SystemCostText);
  w.CombImp(1)->setCurrentIndex(4);  // the family code does not count in Globale
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  6");
  EXPECT_EQ(cw.CrosswordGuarantees[1], 4);
  w.Option1(2)->click();
  EXPECT_EQ(cw.CrosswordMode, 2);
  EXPECT_TRUE(w.Fram4Imp()->isVisibleTo(&w));
  EXPECT_FALSE(w.Frame4()->isVisibleTo(&w));
  EXPECT_EQ(Text(w.LabSistCol(1)), " 5");  // 4 with 4 drawn on six numbers
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  5");
  EXPECT_EQ(cw.CrosswordColumnTotal, 5);
  w.Option1(3)->click();
  EXPECT_TRUE(w.FlxGd()->isVisibleTo(&w));
  EXPECT_EQ(w.FlxGd()->TextMatrix(5, 1), " 1");
  EXPECT_EQ(w.FlxGd()->TextMatrix(5, 3), " 6");
  EXPECT_EQ(w.FlxGd()->TextMatrix(6, 3), "");
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  6");
  // A run of 7 with two fixed numbers is counted in row 11 of the table.
  Fill(w, 5, 7, [](int r, int c) { return r == 0 ? (c == 2 || c == 5 ? 103 + c : -1) : 200; });
  EXPECT_EQ(w.FlxGd()->TextMatrix(11, 1), " 1");
  EXPECT_EQ(w.FlxGd()->TextMatrix(11, 3), " 10");
  EXPECT_EQ(w.FlxGd()->TextMatrix(1, 1), " 0");
  EXPECT_EQ(cw.editorCounts.ProspectusFontSize, 26);
}

// Before a development the editor shows the columns and the cost the
// development gives: a 25-number line under "4 con 5 estratti" develops the
// 939 columns of its table.
TEST_F(CruciverbaWindow, TheCountBeforeDevelopingIsTheDevelopedCount) {
  s.system.ColumnPrice = Currency{5000};  // 0,50 a column
  Cruciverba w(s, Links());
  Fill(w, 5, 25, [](int r, int) { return r == 0 ? -1 : 200; });
  w.CombImp(5)->setCurrentIndex(1);
  ASSERT_EQ(w.CombImp(5)->currentText().toStdString(), "4 con 5 estratti");
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  939");
  EXPECT_EQ(Text(w.Label1(1)), "Euro:     =   469,50");
  EXPECT_EQ(cw.CrosswordColumnTotal, 939);
}

// At every size the grid's columns and rows lie inside its control, in the
// editor and in the open dialog's preview: the last column is never cut.
TEST_F(CruciverbaWindow, EveryCellOfAGridOfAnySizeLiesInsideItsControl) {
  Cruciverba w(s, Links());
  auto inside = [](const FlexGrid* g) {
    int width = 0, height = 0;
    for (int c = 0; c < g->Cols(); ++c) width += g->columnWidth(c);
    for (int r = 0; r < g->Rows(); ++r) height += g->rowHeight(r);
    return ::testing::AssertionResult(width <= g->width() - 2 * g->frameWidth() &&
                                    height <= g->height() - 2 * g->frameWidth())
           << width << " x " << height << " in " << g->width() << " x " << g->height();
  };
  for (int n = 5; n <= 25; ++n) {
    SCOPED_TRACE(n);
    Fill(w, n, n);
    EXPECT_TRUE(inside(w.MsCruc()));
    ASSERT_TRUE(CrosswordEditor(s).WriteScheme("prova", {0, 0, 0}, 1));
    CruciverbaApri preview(s);
    ASSERT_EQ(preview.MsCruc()->Cols(), n);
    EXPECT_TRUE(inside(preview.MsCruc()));
  }
}

TEST_F(CruciverbaWindow, NumberTableAndPaletteFollowTheSelectedCell) {
  Cruciverba w(s, Links());
  Fill(w, 5, 5, [](int r, int c) { return r == 0 && c == 1 ? 107 : (r == 2 && c == 2 ? 207 : 10 * r + c + 1); });
  w.MsCruc()->SetRow(0);
  w.MsCruc()->SetCol(0);
  w.RefreshDisplay();
  EXPECT_EQ(Text(w.Label(2)), "24");  // 25 different numbers, one of them black
  EXPECT_EQ(w.MSFlQuantita()->TextMatrix(7, 1), "1");               // the fixed 7
  EXPECT_EQ(w.MSFlQuantita()->TextMatrix(23, 1), "0");              // 23 is black
  EXPECT_EQ(w.MSFQua()->CellBackColorAt(0, 6), 0x00FFFF);            // 7 fixed in the row: light yellow
  EXPECT_EQ(w.MSFQua()->CellBackColorAt(1, 0), 0x0000FF);            // 11 in the column: light red
  EXPECT_EQ(w.MSFQua()->CellBackColorAt(1, 1), 0);                   // 12 elsewhere
  // Picking 7 in the number table marks its fixed cell green.
  w.MSFlQuantita()->SetRow(7);
  w.HighlightNumberCells();
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 1), 0x008000);
  w.MSFlQuantita()->SetRow(11);
  w.HighlightNumberCells();
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(0, 1), 0x00FFFF);
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(1, 0), 0x0080FF);
}

TEST_F(CruciverbaWindow, TheDevelopStepChecksTheStoreSwapsTheNameAndRunsTheCommand) {
  Cruciverba w(s, Links());
  Fill(w, 5, 5);  // 10 columns
  std::string nameDuringCommand;
  onOpen["Tortaa"] = [&] { nameDuringCommand = s.system.CurrentSystemName; };
  s.columns.StoreCapacity = 10;
  cw.CrosswordChanged = 1;
  w.Toolbar2_ButtonClick("DistribuzioneSegni");
  EXPECT_EQ(opened, (std::vector<std::string>{"Cruciverba3", "Tortaa"}));
  EXPECT_EQ(nameDuringCommand, cw.CrosswordName);
  EXPECT_EQ(s.system.CurrentSystemName, "kvt5");
  EXPECT_EQ(cw.CrosswordGuarantees[6], 0);
  EXPECT_EQ(Text(w.Label1(0)), "Colonne =  10");
  for (int n = 1; n <= 25; ++n) EXPECT_EQ(s.system.Prediction[n], 1) << n;
  // Developed already: the columns in the store serve.
  opened.clear();
  w.Toolbar2_ButtonClick("DistribuzioneSegni");
  EXPECT_EQ(opened, (std::vector<std::string>{"Tortaa"}));
  // One column more than the store holds: the message and nothing else.
  s.columns.StoreCapacity = 9;
  opened.clear();
  box.shown.clear();
  w.Toolbar2_ButtonClick("DistribuzioneSegni");
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].caption, "Memoria Insufficiente:");
  EXPECT_EQ(box.shown[0].lines[1], "Troppe Colonne 10");
  // A cancelled development runs no command and still gives the name back.
  s.columns.StoreCapacity = 10;
  cw.CrosswordChanged = 1;
  developCancels = true;
  opened.clear();
  w.Toolbar2_ButtonClick("Informazioni");
  EXPECT_EQ(opened, (std::vector<std::string>{"Cruciverba3"}));
  EXPECT_EQ(s.system.CurrentSystemName, "kvt5");
  EXPECT_EQ(cw.CrosswordGuarantees[6], 0);
  // "SviluppaCruciverba" keeps the development window open to show its counts.
  developCancels = false;
  bool developOnly = false;
  onOpen["Cruciverba3"] = [&] {
    developOnly = cw.CrosswordDevelopOnly;
    s.columns.StoredColumnCount = 10;
    cw.CrosswordChanged = 0;
  };
  w.ToolbarButton(std::string_view("SviluppaCruciverba"))->trigger();
  EXPECT_TRUE(developOnly);
  EXPECT_FALSE(cw.CrosswordDevelopOnly);
}

TEST_F(CruciverbaWindow, SharesOpenForTheCountedColumnsAndListingIsAskedByTheEditor) {
  Cruciverba w(s, Links());
  Fill(w, 5, 5);
  s.columns.FinalColumnCount = 77;
  Long seen = 0;
  onOpen["Quote"] = [&] { seen = s.columns.FinalColumnCount; };
  w.Toolbar2_ButtonClick("Quote");
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(s.columns.FinalColumnCount, 77);
  w.Label1(0)->setText("Colonne =  0");
  opened.clear();
  w.Toolbar2_ButtonClick("Quote");
  EXPECT_TRUE(opened.empty());

  int answer = -1;
  cw.CrosswordChanged = 0;
  onOpen["StampaTab"] = [&] { answer = s.shell.MsgAnswer; };
  w.Toolbar2_ButtonClick("StampaTabulato");
  EXPECT_EQ(answer, 99);
  EXPECT_EQ(s.shell.MsgAnswer, 0);
}

TEST_F(CruciverbaWindow, LockButtonSetupFrameAndHelp) {
  int help = 0;
  CruciverbaLinks links = Links();
  links.showHelp = [&help] { ++help; };
  Cruciverba w(s, std::move(links));
  w.ImageHelp()->click();
  QTest::keyClick(&w, Qt::Key_F1);
  EXPECT_EQ(help, 2);
  w.ComRossoNero()->click();
  EXPECT_FALSE(w.commComputer(1)->isEnabled());
  EXPECT_FALSE(w.Slider1(2)->isEnabled());
  w.ComRossoNero()->click();
  EXPECT_TRUE(w.commComputer(1)->isEnabled());
  EXPECT_FALSE(w.Frame5()->isVisibleTo(&w));
  w.Toolbar2_ButtonClick("ImpostaSviluppo");
  EXPECT_TRUE(w.Frame5()->isVisibleTo(&w));
  w.CheckElimina()->setChecked(true);
  EXPECT_EQ(cw.CrosswordRemoveDuplicates, 1);
  w.Toolbar2_ButtonClick("ImpostaSviluppo");
  EXPECT_FALSE(w.Frame5()->isVisibleTo(&w));
}

TEST_F(CruciverbaWindow, YesToRandomNumbersRepeatsTheSequence) {
  box.answers = {1};
  { Cruciverba w(s, Links()); }
  const int first = s.random.Between(1, 1000000);
  box.answers = {1};
  { Cruciverba w(s, Links()); }
  EXPECT_EQ(s.random.Between(1, 1000000), first);
}

}  // namespace
}  // namespace kvt
