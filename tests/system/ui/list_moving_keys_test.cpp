// Keys that only move, in the file lists: an arrow, PageUp/PageDown, Home or
// End moves through the list and opens, picks or copies nothing; a key that
// types and Enter open as the window's button does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../app/fresh_program.h"
#include "../../support/modal_closers.h"
#include "../../support/wait_for.h"
#include "../system_fixture.h"
#include "conditions/assistants/ui/gestione_condiz.h"
#include "conditions/editors/filtercolumns/ui/filter_import_choosers.h"
#include "crossword/ui/cruciverba_apri.h"
#include "platform/flex_grid.h"
#include "printing/ui/gestione_panello.h"
#include "reduced/personal/ui/personal_reduced_dialogs.h"
#include "reduced/pyramid/ui/cedolina_con_dis_apri.h"
#include "system/new_system.h"
#include "system/system_file.h"
#include "system/ui/gestione_sistemi.h"
#include "system/ui/gestione_unione.h"
#include "system/ui/importa.h"

namespace kvt::testing {
namespace {

constexpr Qt::Key kMovingKeys[] = {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End,  Qt::Key_Home,
                                   Qt::Key_Up,   Qt::Key_PageUp,   Qt::Key_Left, Qt::Key_Right};

QAction* MenuEntry(QWidget& main, const QString& text) {
  for (QAction* a : main.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

// Numbers 1..10 developed (252 columns) and saved as "prova", a copy of it
// saved as "altro"; Sistemi, "Apri sistemi versione precedente"; in its list
// Down, PageDown, End and Home. The list moves; no system is opened, no box
// shows, and the developed system stays on the board.
TEST(PreviousVersionList, MovingKeysKeepTheDevelopedSystemAndShowNoBox) {
  FreshProgram p(FreshProgram::kAsTheProgram);
  ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 10, 252));
  p.state.system.SaveColumnsWithSystem = 1;
  p.state.system.CurrentSystemName = "prova";
  p.main->SaveSystem();
  const std::filesystem::path kvt = p.state.home / "kvt";
  ASSERT_TRUE(std::filesystem::exists(kvt / "prova.cna"));
  for (const char* ext : {".sse", ".cna"})
    std::filesystem::copy_file(kvt / (std::string("prova") + ext), kvt / (std::string("altro") + ext));
  ASSERT_EQ(p.state.system.SystemModified, 0);
  p.hooks.shown.clear();

  const QString title = p.main->windowTitle();
  QAction* entry = MenuEntry(*p.main, "Apri sistemi versione precedente");
  ASSERT_NE(entry, nullptr);
  std::vector<int> rows;
  bool visited = false;
  OnNextModal<GestioneSistemi>([&](GestioneSistemi& d) {
    visited = true;
    FlexGrid* list = d.List();
    list->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home}) {
      SCOPED_TRACE(QTest::toString(key));
      QTest::keyClick(list, key);
      rows.push_back(list->Row());
      EXPECT_FALSE(d.Loading());
      EXPECT_TRUE(p.hooks.shown.empty());
      EXPECT_EQ(p.state.columns.StoredColumnCount, 252);
      EXPECT_EQ(p.state.system.CurrentSystemName, "prova");
    }
    d.reject();
  });
  entry->trigger();
  EndClosers();
  ASSERT_TRUE(visited);
  // "altro" stands first: Down and PageDown reach "prova", the last; End
  // stays on it and Home goes back to "altro".
  EXPECT_EQ(rows, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_TRUE(p.hooks.shown.empty());
  EXPECT_EQ(p.state.columns.StoredColumnCount, 252);
  EXPECT_EQ(p.state.system.CurrentSystemName, "prova");
  EXPECT_EQ(p.state.system.Prediction[10], 1);
  EXPECT_EQ(p.main->windowTitle(), title);
}

// Every file list, one rule: the keys that only move act on nothing; a
// typed key acts, and so does Enter.
class FileListKeys : public SystemTest {
 protected:
  struct ListWindow {
    std::unique_ptr<QDialog> window;
    FlexGrid* list = nullptr;
  };
  struct Case {
    const char* name;
    std::function<ListWindow()> open;
    // Whether the window opened, picked or copied its current entry.
    std::function<bool(QDialog&)> acted;
  };

  void SetUp() override {
    SystemTest::SetUp();
    // Two saved systems, a condition sheet, a calibration and filter
    // columns, so that the lists hold entries to move through.
    for (const char* name : {"alfa", "beta"}) {
      ResetSystemSettings(s_);
      for (int n = 1; n <= 12; ++n) s_.system.Prediction[n] = 1;
      FillStore(5);
      s_.system.CurrentSystemName = name;
      s_.system.SaveColumnsWithSystem = 1;
      ASSERT_TRUE(WriteSystemFile(s_));
    }
    ResetSystemSettings(s_);
    s_.system.CurrentSystemName = "kvt0";
    s_.columns.ColumnsToSave = 0;
    s_.columns.UnsavedColumns = 0;
    for (const char* folder : {"giocate", "zemo", "andor", "ridotti", "piramide"})
      std::filesystem::create_directories(File(folder));
    Write(File("giocate/scheda.cne"), " 0 \r\n");
    Write(File("zemo/taratura.txx"), "x");
    Write(File("andor/filtro.cac"), "x");
  }

  template <class W, class... Args>
  ListWindow Make(FlexGrid* (W::*grid)() const, Args&&... args) {
    auto w = std::make_unique<W>(s_, std::forward<Args>(args)...);
    FlexGrid* list = (w.get()->*grid)();
    return {std::move(w), list};
  }
  static bool Closed(QDialog& d) { return !d.isVisible() || d.result() == QDialog::Accepted; }

  std::vector<Case> Cases() {
    TransferLinks places;
    places.volumes = [this] { return std::vector<TransferPlace>{{"chiavetta", volume_.path()}}; };
    return {
        {"Gestione sistemi", [this] { return Make(&GestioneSistemi::List, SystemsManagerLinks{}); },
         [this](QDialog& d) {
           return static_cast<GestioneSistemi&>(d).Loading() || s_.system.CurrentSystemName != "kvt0";
         }},
        {"Apri sistemi colonnari", [this] { return Make(&GestioneUnione::List, PickerMode::Systems); }, Closed},
        {"Import\\Export", [this, places] { return Make(&Importa::List, places); },
         [this](QDialog&) { return !std::filesystem::is_empty(volume_.path()); }},
        {"Cruciverba Apri", [this] { return Make(&CruciverbaApri::MSFGestioneS); }, Closed},
        {"Gestione condizioni", [this] { return Make(&GestioneCondiz::List, SheetManagerLinks{}); }, Closed},
        {"Gestione pannello",
         [this] {
           s_.shell.ChosenFileName = ".txx";
           return Make(&GestionePanello::MSFGestioneS);
         },
         Closed},
        {"Ridotti personali, gestione", [this] { return Make(&GestioneRidotto::Grid); }, Closed},
        {"Ridotti personali, apertura", [this] { return Make(&GestRidottiP::Grid); }, Closed},
        {"Cedolina con disegno, apertura", [this] { return Make(&CedolinaConDisApri::Grid); }, Closed},
        {"Colonne filtro", [this] { return Make(&GestioneColFiltro::MSFGestioneS, std::string(".cac")); }, Closed},
    };
  }

  TempHome volume_;
};

TEST_F(FileListKeys, KeysThatOnlyMoveActOnNothingATypedKeyOrEnterActs) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (const bool enter : {false, true}) {
      ListWindow w = c.open();
      ASSERT_NE(w.list, nullptr);
      w.window->show();
      w.list->setFocus();
      for (const Qt::Key key : kMovingKeys) {
        QTest::keyClick(w.list, key);
        EXPECT_FALSE(c.acted(*w.window)) << QTest::toString(key);
        QTest::keyClick(w.list, key, Qt::ShiftModifier);
        EXPECT_FALSE(c.acted(*w.window)) << "Shift+" << QTest::toString(key);
      }
      // A command held with Ctrl types nothing either.
      QTest::keyClick(w.list, Qt::Key_C, Qt::ControlModifier);
      EXPECT_FALSE(c.acted(*w.window)) << "Ctrl+C";
      EXPECT_TRUE(hooks_.shown.empty());
      w.list->SetRow(0);
      QTest::keyClick(w.list, enter ? Qt::Key_Return : Qt::Key_A);
      EXPECT_TRUE(WaitFor([&] { return c.acted(*w.window); })) << (enter ? "Enter" : "A");
      if (auto* manager = qobject_cast<GestioneSistemi*>(w.window.get())) {
        ASSERT_TRUE(WaitFor([manager] { return !manager->Loading(); }));
        EXPECT_EQ(s_.system.CurrentSystemName, "alfa");
        s_.system.CurrentSystemName = "kvt0";
      }
      for (const auto& e : std::filesystem::directory_iterator(volume_.path())) std::filesystem::remove(e.path());
      hooks_.shown.clear();
    }
  }
}

}  // namespace
}  // namespace kvt::testing
