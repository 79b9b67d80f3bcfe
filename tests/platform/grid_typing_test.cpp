// Every grid edited in place through an edit box, typed into as a user does:
// a click on the cell, then the keys and Enter. The cell holds what was
// typed, its first key included.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "../conditions/editors/ui/fake_rule_services.h"
#include "../crossword/crossword_fixture.h"
#include "../scripted_message_box.h"
#include "../support/temp_home.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/livellazione.h"
#include "conditions/editors/ui/picchetto_s.h"
#include "conditions/editors/ui/picchetto_somma.h"
#include "core/program_state.h"
#include "crossword/ui/cruciverba.h"
#include "platform/flex_grid.h"
#include "printing/ui/dati_clienti.h"

namespace kvt {
namespace {

struct EditableGrid {
  const char* window;
  std::function<std::unique_ptr<QWidget>()> open;
  std::function<FlexGrid*(QWidget*)> grid;
  int row, col;
  const char* typed;
  const char* shown;
  // A cell the typing must leave alone (none when keptRow is -1).
  int keptRow = -1, keptCol = -1;
  const char* kept = "";
};

class GridTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    s.home = home.path();
    for (const char* f : {"zemo", "kvt", "andor", "picchetto"}) std::filesystem::create_directories(home / f);
    s.hooks = &box;
    s.system.CurrentSystemName = "Nuovo";
    // A level in play for the level editor, limits 1..5.
    for (int id = 100; id <= 102; ++id) {
      s.conditions.ConditionActive[id] = 1;
      s.conditions.ConditionLevel[id] = 3;
    }
    s.rules.LevelMin[3] = 1;
    s.rules.LevelMax[3] = 5;
    s.columns.StoreCapacity = 1000;
    s.system.ColumnPrice = Currency::FromUnits(1);
    s.system.DrawsToPlay = 1;
  }
  CruciverbaLinks CrosswordLinks() {
    CruciverbaLinks links;
    links.openWindow = [](std::string_view) { return true; };
    links.windowAvailable = [](std::string_view) { return true; };
    links.chooseScheme = [] {};
    links.askSchemeName = [] {};
    return links;
  }

  testing::TempHome home;
  ProgramState s;
  testing::ScriptedMessageBox<ShellHooks> box;
  testing_rules::FakeRuleServices services{s};
};

TEST_F(GridTyping, AClickThenKeysPutTheWholeTextInTheCell) {
  const EditableGrid grids[] = {
      // An address above starting with the same letter: the typed "G" must
      // not move the current cell there.
      {"Partecipanti:",
       [&] {
         std::ofstream(home / "zemo" / "Clienti.txt", std::ios::binary)
             << "1\r\nGiorgio Uno\r\n\r\nGenova\r\n\r\n2\r\nGianni Sei\r\n\r\n\r\n\r\n";
         return std::make_unique<DatiClienti>(s);
       },
       [](QWidget* w) { return static_cast<DatiClienti*>(w)->MSFlNomiClienti(); }, 2, 3, "Genova Nervi",
       "Genova Nervi", 1, 3, "Genova"},
      {"Imposta livelli:", [&] { return std::make_unique<Livellazione>(s, services); },
       [](QWidget* w) { return static_cast<Livellazione*>(w)->MSFLivello(); }, 3, 2, "2", "2"},
      {"Picchetto", [&] { return std::make_unique<PicchettoS>(s, nullptr); },
       [](QWidget* w) { return static_cast<PicchettoS*>(w)->Picchetto90(); }, PicchettoS::RowOf(10),
       PicchettoS::ValueColOf(10), "12", "12"},
      {"Picchetto somma",
       [&] {
         auto w = std::make_unique<PicchettoSomma>(s, services);
         w->show();
         w->Option1(1)->click();  // "Somma" of the numbers 3 and 12
         w->PadClick(3);
         w->PadClick(12);
         return std::unique_ptr<QWidget>(std::move(w));
       },
       [](QWidget* w) { return static_cast<PicchettoSomma*>(w)->Intervals()->MSFPunti(); }, 1, 1, "15", "15"},
      {"Cruciverba",
       [&] {
         auto w = std::make_unique<Cruciverba>(s, CrosswordLinks());
         w->show();
         testing::FillCrossword(s.crossword, 5, 5, [](int, int) { return 0; });
         w->ApplyGridSize();
         w->RepaintGrid();
         w->RefreshDisplay();
         return std::unique_ptr<QWidget>(std::move(w));
       },
       [](QWidget* w) { return static_cast<Cruciverba*>(w)->MsCruc(); }, 0, 0, "12", "12"},
  };
  for (const EditableGrid& g : grids) {
    SCOPED_TRACE(g.window);
    std::unique_ptr<QWidget> w = g.open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    FlexGrid* grid = g.grid(w.get());
    const QRect cell = grid->visualRect(grid->model()->index(g.row, g.col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Each key goes where the focus is, as the keyboard sends it.
    for (const char* c = g.typed; *c; ++c) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, *c);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(g.row, g.col).toStdString(), g.shown);
    if (g.keptRow >= 0) {
      EXPECT_EQ(grid->TextMatrix(g.keptRow, g.keptCol).toStdString(), g.kept);
    }
  }
}

}  // namespace
}  // namespace kvt
