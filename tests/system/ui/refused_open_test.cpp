// A saved system that cannot be opened (its columns file cut or gone, its
// system file cut, a file of the other version) is refused in words, and
// the system on the board stays as it was: its 252 columns, its name, its
// marks and counters. Driven as a user does: numbers 1..10 developed and
// saved as "prova", the files spoiled, F3, "prova", "Apri", OK.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../../app/fresh_program.h"
#include "../../support/modal_closers.h"
#include "../../support/spoiled_systems.h"
#include "systems_manager_steps.h"
#include "../../support/wait_for.h"
#include "platform/flex_grid.h"
#include "system/saved_systems.h"
#include "system/ui/confronta_colonne.h"
#include "system/ui/gestione_sistemi.h"
#include "system/ui/gestione_unione.h"
#include "system/ui/pronostico.h"
#include "system/ui/unisci_colonne.h"

namespace kvt::testing {
namespace {

namespace fs = std::filesystem;

// What the program holds and shows of the current system.
struct Held {
  std::string name, title, boardCaption, passedLabel, finalLabel;
  std::vector<ColumnNumbers> columns;
  Long stored = 0, total = 0, passed = 0, finalCount = 0, represented = 0, modified = 0, guarantee = 0;
  Integer toSave = 0, unsaved = 0, developed = 0;
  Byte conditionsModified = 0, recompute = 0;
  Bounded<Long, 0, 55> prediction;
};

Held HeldBy(FreshProgram& p) {
  const ProgramState& s = p.state;
  Held h;
  h.name = s.system.CurrentSystemName;
  h.title = s.system.SystemTitle;
  QWidget* board = p.main->predictionBoard();
  h.boardCaption = board->windowTitle().toStdString();
  h.passedLabel = Child<QLabel>(board, "Labba4")->text().trimmed().toStdString();
  h.finalLabel = Child<QLabel>(board, "Labba3")->text().trimmed().toStdString();
  const auto rows = s.columns.ColumnsStore.Rows();
  for (Long k = 1; k <= s.columns.StoredColumnCount && static_cast<std::size_t>(k) < rows.size(); ++k)
    h.columns.push_back(rows[static_cast<std::size_t>(k)]);
  h.stored = s.columns.StoredColumnCount;
  h.total = s.columns.TotalColumnCount;
  h.passed = s.columns.PassedColumnCount;
  h.finalCount = s.columns.FinalColumnCount;
  h.represented = s.columns.RepresentedColumnCount;
  h.modified = s.system.SystemModified;
  h.guarantee = s.system.GuaranteeSetting;
  h.toSave = s.columns.ColumnsToSave;
  h.unsaved = s.columns.UnsavedColumns;
  h.developed = s.system.DevelopmentDone;
  h.conditionsModified = s.conditions.ConditionsModified;
  h.recompute = s.system.RecomputeRequest;
  h.prediction = s.system.Prediction;
  return h;
}

void ExpectSame(const Held& now, const Held& was) {
  EXPECT_EQ(now.name, was.name);
  EXPECT_EQ(now.title, was.title);
  EXPECT_EQ(now.boardCaption, was.boardCaption);
  EXPECT_EQ(now.passedLabel, was.passedLabel);
  EXPECT_EQ(now.finalLabel, was.finalLabel);
  EXPECT_EQ(now.stored, was.stored);
  EXPECT_EQ(now.total, was.total);
  EXPECT_EQ(now.passed, was.passed);
  EXPECT_EQ(now.finalCount, was.finalCount);
  EXPECT_EQ(now.represented, was.represented);
  EXPECT_EQ(now.modified, was.modified);
  EXPECT_EQ(now.guarantee, was.guarantee);
  EXPECT_EQ(now.toSave, was.toSave);
  EXPECT_EQ(now.unsaved, was.unsaved);
  EXPECT_EQ(now.developed, was.developed);
  EXPECT_EQ(now.conditionsModified, was.conditionsModified);
  EXPECT_EQ(now.recompute, was.recompute);
  EXPECT_TRUE(now.prediction == was.prediction);
  EXPECT_TRUE(now.columns == was.columns);
}

enum class Entry { F3, PreviousVersion };

class RefusedOpen : public ::testing::Test {
 protected:
  fs::path Kvt(FreshProgram& p) const { return fs::path(p.state.home) / "kvt"; }

  // Numbers 1..10 developed integral (252 columns), saved as "prova" with
  // its columns, and opened with F3 as the system on the board.
  void ProvaOnTheBoard(FreshProgram& p) {
    DevelopFirstNumbers(p, 10, 252);
    p.state.system.SaveColumnsWithSystem = 1;
    p.state.system.CurrentSystemName = "prova";
    p.main->SaveSystem();
    ASSERT_EQ(ReadBytes(Kvt(p) / "prova.sse").rfind(" 0  0  1  0  0  252  0  252  252 ", 0), 0u);
    ASSERT_EQ(ReadBytes(Kvt(p) / "prova.cna").size(), 252u * 17);
    Open(p, Entry::F3, {"prova"});
    ASSERT_EQ(p.state.system.CurrentSystemName, "prova");
    ASSERT_EQ(p.state.columns.StoredColumnCount, 252);
    ASSERT_EQ(p.state.system.SystemModified, 0);
  }

  // The systems manager opened from the main window (F3 on the board, or
  // "Apri sistemi versione precedente"), each of `names` picked and opened
  // in turn with "Rielabora Sistema" and its option `reelaboration` (0..2)
  // ticked unless it is -1; `afterStep` runs after each open but the last.
  // Every message box shown meanwhile is answered OK.
  void Open(FreshProgram& p, Entry entry, std::vector<QString> names, int reelaboration = -1,
            const std::function<void()>& afterStep = {}) {
    const auto show = [&] {
      if (entry == Entry::F3) {
        QWidget* board = p.main->predictionBoard();
        p.main->activateWindow();
        board->setFocus();
        // F3 is the board's once the main window is active with the board
        // focused.
        ASSERT_TRUE(WaitFor([&] { return p.main->isActiveWindow() && board->hasFocus(); }));
        QTest::keyClick(board, Qt::Key_F3);
      } else {
        p.main->RunMenuEntry("MenuFile", 3);
      }
    };
    ASSERT_EQ(OpenEachInManager(show, names, reelaboration, afterStep), names.size());
  }

  // The refusal, told once with the system's name.
  static void ExpectRefusalOf(FreshProgram& p, const std::string& name) {
    ASSERT_EQ(p.hooks.shown.size(), 1u);
    EXPECT_EQ(p.hooks.shown[0].caption, "Avviso:");
    EXPECT_EQ(p.hooks.shown[0].lines[0], "Il sistema ( " + name + ".cna ) Non esiste o e stato manomesso!");
  }
};

TEST_F(RefusedOpen, ASpoiledProvaKeepsTheSystemOnTheBoard) {
  struct Case {
    const char* name;
    Entry entry;
    std::function<void(const fs::path& kvt)> spoil;
  };
  const auto cutToHalf = [](const char* file) {
    return [file](const fs::path& kvt) {
      const std::string whole = ReadBytes(kvt / file);
      WriteBytes(kvt / file, whole.substr(0, whole.size() / 2));
    };
  };
  const Case cases[] = {
      {"F3, prova.cna cut to half its bytes", Entry::F3, cutToHalf("prova.cna")},
      {"F3, prova.cna missing", Entry::F3, [](const fs::path& kvt) { fs::remove(kvt / "prova.cna"); }},
      {"F3, prova.sse cut to half its bytes", Entry::F3, cutToHalf("prova.sse")},
      {"Apri sistemi versione precedente, prova.cna missing", Entry::PreviousVersion,
       [](const fs::path& kvt) { fs::remove(kvt / "prova.cna"); }},
      {"Apri sistemi versione precedente, prova of this version", Entry::PreviousVersion,
       [](const fs::path&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    ASSERT_NO_FATAL_FAILURE(ProvaOnTheBoard(p));
    const Held before = HeldBy(p);
    ASSERT_EQ(before.columns.size(), 252u);
    EXPECT_NE(before.boardCaption.find("prova.cna"), std::string::npos) << before.boardCaption;
    c.spoil(Kvt(p));
    const std::string sse = ReadBytes(Kvt(p) / "prova.sse");
    const std::string cna = ReadBytes(Kvt(p) / "prova.cna");
    p.hooks.shown.clear();
    p.hooks.answers = {2};  // OK
    ASSERT_NO_FATAL_FAILURE(Open(p, c.entry, {"prova"}));
    ASSERT_TRUE(WaitFor([&] { return !p.hooks.shown.empty(); }));
    ExpectRefusalOf(p, "prova");
    const Held after = HeldBy(p);
    EXPECT_EQ(after.name, "prova");
    EXPECT_EQ(after.stored, 252);
    EXPECT_EQ(after.columns.size(), 252u);
    EXPECT_EQ(after.boardCaption.find("kvt0"), std::string::npos) << after.boardCaption;
    ExpectSame(after, before);
    // Nothing was written over the spoiled files either.
    EXPECT_EQ(ReadBytes(Kvt(p) / "prova.sse"), sse);
    EXPECT_EQ(ReadBytes(Kvt(p) / "prova.cna"), cna);
  }
}

// The manager's other ways of opening a system: each refused, each leaves
// the system in memory as it was.
TEST_F(RefusedOpen, EveryWayOfOpeningKeepsTheSystemWhenRefused) {
  struct Case {
    const char* name;
    int reelaboration;           // the option of "Rielabora Sistema"
    std::vector<QString> names;  // opened in turn; the last one is refused
    const char* spoiled;         // the file of "rotto" cut to half its bytes
  };
  const Case cases[] = {
      {"Rielabora Sistema, without conditions", 0, {"rotto"}, "rotto.cna"},
      // The columns alone are taken, but the system file must read whole all
      // the same, as the lists say.
      {"Rielabora Sistema, without conditions, its system file cut", 0, {"rotto"}, "rotto.sse"},
      {"Rielabora Sistema, with its own conditions", 1, {"rotto"}, "rotto.cna"},
      {"Rielabora Sistema, with the conditions of another system: first step", 2, {"rotto"}, "rotto.cna"},
      {"Rielabora Sistema, with the conditions of another system: second step", 2, {"prova", "rotto"},
       "rotto.sse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    ASSERT_NO_FATAL_FAILURE(ProvaOnTheBoard(p));
    // "rotto": a copy of "prova", then spoiled.
    for (const std::string ext : {".sse", ".cna"}) fs::copy_file(Kvt(p) / ("prova" + ext), Kvt(p) / ("rotto" + ext));
    const std::string whole = ReadBytes(Kvt(p) / c.spoiled);
    WriteBytes(Kvt(p) / c.spoiled, whole.substr(0, whole.size() / 2));
    Held before = HeldBy(p);
    // Before the last open: what the earlier steps left on the board.
    auto keep = [&] { before = HeldBy(p); };
    p.hooks.shown.clear();
    p.hooks.answers = {2};
    ASSERT_NO_FATAL_FAILURE(Open(p, Entry::F3, c.names, c.reelaboration, keep));
    ASSERT_TRUE(WaitFor([&] { return !p.hooks.shown.empty(); }));
    ExpectRefusalOf(p, "rotto");
    const Held after = HeldBy(p);
    EXPECT_EQ(after.stored, 252);
    EXPECT_EQ(after.name, "prova");
    ExpectSame(after, before);
  }
}

// The other windows that open a saved system or table: each refusal leaves
// the system on the board as it was.
TEST_F(RefusedOpen, TheOtherWindowsThatOpenASystemKeepItWhenRefused) {
  struct Case {
    const char* name;
    std::function<void(FreshProgram&)> open;
    const char* told;  // a line of the refusal
  };
  // A row of the list `grid` whose column `col` reads `text` made current.
  const auto pick = [](FlexGrid* grid, int col, const QString& text) {
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->TextMatrix(r, col).trimmed() == text) {
        grid->SetRow(r);
        grid->SetCol(col);
        return true;
      }
    return false;
  };
  const Case cases[] = {
      // One column: its fifth value is taken as a fixed value, for which the
      // board has no number.
      {"the board's \"Ridotti personali\", a table that does not map onto the board",
       [&](FreshProgram& p) {
         WriteBytes(fs::path(p.state.home) / "ridotti" / "rotto.rid",
                    " 1 \r\n 10 \r\n 0 \r\n 3 \r\n*\r\n 1  2  3  4  5 \r\n");
         bool picked = false;
         WithEveryModal([&] { qobject_cast<Pronostico*>(p.main->predictionBoard())->CommandButton(1)->click(); },
                   [&](QWidget* modal) {
                     if (modal->objectName() != "GestRidottiP" || picked) return;
                     picked = pick(modal->findChild<FlexGrid*>("MSFGestioneS"), 4, "rotto.rid");
                     if (picked) Child<QPushButton>(modal, "CommApri")->click();
                     else modal->close();
                   });
         EXPECT_TRUE(picked);
         EXPECT_EQ(p.state.reduced.ReducedKey, "rotto.rid");
       },
       "Ridotto manomesso, o valore cambiato con un numero non valido,"},
      {"the personal reduced editor, \"Apri\" of the system rotto",
       [&](FreshProgram& p) {
         ASSERT_TRUE(p.main->OpenWindow("Ridotti"));
         QWidget* editor = p.main->findChild<QWidget*>("Ridotti");
         ASSERT_NE(editor, nullptr);
         bool picked = false;
         WithEveryModal([&] { Child<QPushButton>(editor, "TastiColViveo0")->click(); },
                   [&](QWidget* modal) {
                     if (modal->objectName() != "GestioneRidotto" || picked) return;
                     picked = pick(modal->findChild<FlexGrid*>("MSFGestioneS"), 1, "rotto");
                     // The list offers only what reads whole: the file is cut
                     // once it is listed.
                     const fs::path cna = fs::path(p.state.home) / "kvt" / "rotto.cna";
                     WriteBytes(cna, ReadBytes(cna).substr(0, 252 * 17 / 2));
                     if (picked) Child<QPushButton>(modal, "CommApri")->click();
                     else modal->close();
                   });
         EXPECT_TRUE(picked);
         editor->close();
       },
       "Il sistema ( rotto.cna ) Non esiste o e stato manomesso!"},
      {"the merge, \"Unisci sistemi\" of rotto and prova",
       [&](FreshProgram& p) {
         int step = 0;
         std::vector<QString> picks{"rotto", "prova"};
         WithEveryModal([&] { p.main->RunMenuEntry("MenuColVincenti", 7); },
                   [&](QWidget* modal) {
                     if (auto* merge = qobject_cast<UnisciColonne*>(modal)) {
                       // Clicked from the event loop: each opens a window of its own.
                       if (merge->property("clicking").toBool()) return;
                       if (step == 3) {
                         merge->close();
                         return;
                       }
                       merge->setProperty("clicking", true);
                       QTimer::singleShot(0, merge, [merge, b = merge->CommElimina(step++)] {
                         b->click();
                         merge->setProperty("clicking", false);
                       });
                     } else if (modal->objectName() == "GestioneUnione") {
                       const QString name = picks.empty() ? QString() : picks.front();
                       if (!picks.empty()) picks.erase(picks.begin());
                       const bool picked = pick(modal->findChild<FlexGrid*>("MSFGestioneS"), 1, name);
                       const fs::path cna = fs::path(p.state.home) / "kvt" / "rotto.cna";
                       if (name == "rotto") WriteBytes(cna, ReadBytes(cna).substr(0, 252 * 17 / 2));
                       if (picked) Child<QPushButton>(modal, "CommApri")->click();
                       else modal->close();
                     } else if (modal->objectName() == "GestioneSalva") {
                       Child<QLineEdit>(modal, "TextNome")->setText("unito");
                       Child<QPushButton>(modal, "CommChiudi0")->click();
                     }
                   });
         EXPECT_EQ(step, 3);
         EXPECT_TRUE(picks.empty());
         // The name typed for the merge, which the fixture's settling would
         // take for a run about to start.
         p.state.shell.FormArgument.clear();
       },
       "Sistema non elaborato,"},
      {"Confronta Colonne, prova with rotto",
       [&](FreshProgram& p) {
         bool started = false;
         WithEveryModal([&] { p.main->OpenWindow("ConfrontaColonne"); },
                   [&](QWidget* modal) {
                     if (modal->objectName() != "ConfrontaColonne" || started) return;
                     started = true;
                     auto* first = Child<QComboBox>(modal, "ComboS1_0");
                     auto* second = Child<QComboBox>(modal, "ComboS1_1");
                     first->setCurrentIndex(first->findData("prova"));
                     second->setCurrentIndex(second->findData("rotto"));
                     EXPECT_EQ(first->currentData().toString(), "prova");
                     EXPECT_EQ(second->currentData().toString(), "rotto");
                     // Listed as whole: cut now.
                     const fs::path cna = fs::path(p.state.home) / "kvt" / "rotto.cna";
                     WriteBytes(cna, ReadBytes(cna).substr(0, 252 * 17 / 2));
                     Child<QLineEdit>(modal, "Text2")->setText("confronto");
                     QTimer::singleShot(0, modal, [modal] {
                       Child<QPushButton>(modal, "CommElimina2")->click();
                       Child<QPushButton>(modal, "CommElimina3")->click();
                     });
                   });
         EXPECT_TRUE(started);
       },
       "Sistema non elaborato,"},
      {"Colonne sul video, \"Carica sistema\" of rotto",
       [&](FreshProgram& p) {
         bool asked = false, picked = false;
         WithEveryModal([&] { p.main->OpenWindow("ColonneSulVideo"); },
                   [&](QWidget* modal) {
                     if (modal->objectName() == "GestioneUnione") {
                       picked = pick(modal->findChild<FlexGrid*>("MSFGestioneS"), 1, "rotto");
                       const fs::path cna = fs::path(p.state.home) / "kvt" / "rotto.cna";
                       WriteBytes(cna, ReadBytes(cna).substr(0, 252 * 17 / 2));
                       if (picked) Child<QPushButton>(modal, "CommApri")->click();
                       else modal->close();
                       return;
                     }
                     if (modal->objectName() != "ColonneSulVideo") return;
                     // Its commands are off while it loads.
                     auto* load = Child<QPushButton>(modal, "TastiColViveo6");
                     if (!load->isEnabled()) return;
                     if (asked) {
                       modal->close();
                       return;
                     }
                     asked = true;
                     QTimer::singleShot(0, load, [load] { load->click(); });
                   });
         EXPECT_TRUE(picked);
       },
       "Il sistema non si può caricare:"},
      {"the crossword's \"Apri\" of a scheme cut to half its bytes",
       [&](FreshProgram& p) {
         const std::string scheme = ReadBytes(fs::path(KVT_TEST_DATA) / "crossword/scheme-codes-3-2-1-4-5.sck");
         ASSERT_FALSE(scheme.empty());
         WriteBytes(fs::path(p.state.home) / "andor" / "rotto.sck", scheme.substr(0, scheme.size() / 2));
         bool asked = false, picked = false;
         WithEveryModal([&] { p.main->RunToolbarAction("Cruciverba"); },
                   [&](QWidget* modal) {
                     if (modal->objectName() == "CruciverbaApri") {
                       picked = pick(modal->findChild<FlexGrid*>("MSFGestioneS"), 1, "rotto");
                       if (picked) Child<QPushButton>(modal, "CommApri")->click();
                       else modal->close();
                       return;
                     }
                     if (modal->objectName() != "Cruciverba") return;
                     if (asked) {
                       modal->close();
                       return;
                     }
                     asked = true;
                     auto* open = modal->findChild<QAction*>("Apri");
                     ASSERT_NE(open, nullptr);
                     QTimer::singleShot(0, open, [open] { open->trigger(); });
                   });
         EXPECT_TRUE(picked);
       },
       "Il file andor\\rotto.sck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    ASSERT_NO_FATAL_FAILURE(ProvaOnTheBoard(p));
    // "rotto": a sound copy of "prova" for the case to spoil.
    for (const std::string ext : {".sse", ".cna"}) fs::copy_file(Kvt(p) / ("prova" + ext), Kvt(p) / ("rotto" + ext));
    const Held before = HeldBy(p);
    p.hooks.shown.clear();
    ASSERT_NO_FATAL_FAILURE(c.open(p));
    // The refusal was told (the crossword first asks about its random
    // numbers).
    const auto& shown = p.hooks.shown;
    EXPECT_TRUE(WaitFor([&] {
      return std::any_of(shown.begin(), shown.end(), [&](const MessageRequest& m) {
        return std::find(m.lines.begin(), m.lines.end(), c.told) != m.lines.end();
      });
    })) << (shown.empty() ? std::string("no message") : shown[0].caption);
    const Held after = HeldBy(p);
    EXPECT_EQ(after.stored, 252);
    EXPECT_EQ(after.name, "prova");
    ExpectSame(after, before);
  }
}

// A copy "s_x" of the 252 columns of "prova", spoiled one way at a time, is
// listed with no count (never 252, nor the 500 its head may state) by the
// systems manager, by the columnar picker of Unisci sistemi and Colonne sul
// video, and by the personal reduced editor's list, and is left out of
// Confronta Colonne's lists; the picker and the editor "Ridotti" refuse it
// in the open's words.
TEST_F(RefusedOpen, ASpoiledCopyIsListedWithNoCountAndRefusedByEveryList) {
  const std::string refusal = "Il sistema ( s_x.cna ) Non esiste o e stato manomesso!";
  for (const SystemSpoil& spoil : SystemSpoils()) {
    SCOPED_TRACE(spoil.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    ASSERT_NO_FATAL_FAILURE(ProvaOnTheBoard(p));
    CopySpoiledSystem(Kvt(p), "prova", "s_x", spoil);
    p.hooks.shown.clear();
    const auto told = [&p, &refusal] {
      return std::any_of(p.hooks.shown.begin(), p.hooks.shown.end(), [&](const MessageRequest& m) {
        return m.lines[0] == refusal;
      });
    };
    // The count of the row of `name` in column `col` of `grid` (nothing when
    // the name is not listed); that row made current.
    const auto countOf = [](FlexGrid* grid, int nameCol, int countCol, const QString& name) -> std::optional<QString> {
      for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->TextMatrix(r, nameCol).trimmed() == name) {
          grid->SetRow(r);
          grid->SetCol(nameCol);
          return grid->TextMatrix(r, countCol).trimmed();
        }
      return std::nullopt;
    };

    std::optional<QString> manager, prova;
    WithEveryModal([&] { p.main->RunMenuEntry("MenuFile", 2); },
                   [&](QWidget* modal) {
                     auto* d = qobject_cast<GestioneSistemi*>(modal);
                     if (!d) return;
                     EXPECT_TRUE(WaitFor([d] { return !d->Checking(); }));
                     prova = countOf(d->List(), 1, 2, "prova");
                     manager = countOf(d->List(), 1, 2, "s_x");
                     d->close();
                   });
    EXPECT_EQ(prova, std::optional<QString>("252"));
    EXPECT_EQ(manager, std::optional<QString>(""));

    std::optional<QString> picker;
    bool pickerStayed = false;
    WithEveryModal([&] { p.main->OpenWindow("GestioneUnione"); },
                   [&](QWidget* modal) {
                     if (modal->objectName() != "GestioneUnione") return;
                     if (picker) {
                       pickerStayed = true;
                       modal->close();
                       return;
                     }
                     auto* list = qobject_cast<GestioneUnione*>(modal);
                     EXPECT_TRUE(WaitFor([list] { return !list->Checking(); }));
                     picker = countOf(modal->findChild<FlexGrid*>("MSFGestioneS"), 1, 2, "s_x");
                     Child<QPushButton>(modal, "CommApri")->click();
                   });
    EXPECT_EQ(picker, std::optional<QString>(""));
    EXPECT_TRUE(told());
    EXPECT_TRUE(pickerStayed);
    EXPECT_TRUE(p.state.reduced.ReducedKey.empty()) << p.state.reduced.ReducedKey;

    QStringList compared;
    WithEveryModal([&] { p.main->OpenWindow("ConfrontaColonne"); },
                   [&](QWidget* modal) {
                     if (modal->objectName() != "ConfrontaColonne") return;
                     auto* window = qobject_cast<ConfrontaColonne*>(modal);
                     EXPECT_TRUE(WaitFor([window] { return !window->Checking(); }));
                     auto* first = Child<QComboBox>(modal, "ComboS1_0");
                     for (int i = 0; i < first->count(); ++i) compared << first->itemText(i);
                     modal->close();
                   });
    ASSERT_EQ(compared.size(), 1);
    EXPECT_TRUE(compared[0].startsWith("prova")) << compared[0].toStdString();

    p.hooks.shown.clear();
    ASSERT_TRUE(p.main->OpenWindow("Ridotti"));
    QWidget* editor = p.main->findChild<QWidget*>("Ridotti");
    ASSERT_NE(editor, nullptr);
    std::optional<QString> reduced;
    WithEveryModal([&] { Child<QPushButton>(editor, "TastiColViveo0")->click(); },
                   [&](QWidget* modal) {
                     if (modal->objectName() != "GestioneRidotto" || reduced) return;
                     reduced = countOf(modal->findChild<FlexGrid*>("MSFGestioneS"), 1, 2, "s_x");
                     Child<QPushButton>(modal, "CommApri")->click();
                   });
    EXPECT_EQ(reduced, std::optional<QString>(""));
    EXPECT_TRUE(WaitFor(told));
    editor->close();
  }
}

// After the refused open of a spoiled "s_x", the name the board keeps:
// "Sviluppa" and Salva, or Salva alone, ask "Sostituire il file?" before
// they replace it (never naming the 500 its head may state); "No" leaves
// both files byte for byte, "Sì" replaces them as a pair that reads whole.
TEST_F(RefusedOpen, AfterARefusedOpenSalvaAsksBeforeItReplacesTheSpoiledFiles) {
  struct Route {
    const char* name;
    bool developFirst;
    int saveColumnsWithSystem;
  };
  const Route routes[] = {{"Sviluppa, then Salva", true, 0}, {"Salva", false, 1}};
  for (const SystemSpoil& spoil : SystemSpoils()) {
    for (const Route& route : routes) {
      SCOPED_TRACE(std::string(spoil.name) + ", " + route.name);
      FreshProgram p(FreshProgram::kAsTheProgram);
      DevelopFirstNumbers(p, 10, 252);
      p.state.system.SaveColumnsWithSystem = 1;
      p.state.system.CurrentSystemName = "s_x";
      p.main->SaveSystem();
      ASSERT_EQ(ReadBytes(Kvt(p) / "s_x.cna").size(), 252u * 17);
      ASSERT_NO_FATAL_FAILURE(Open(p, Entry::F3, {"s_x"}));
      ASSERT_EQ(p.state.system.CurrentSystemName, "s_x");
      spoil.apply(Kvt(p), "s_x");
      const std::string sse = ReadBytes(Kvt(p) / "s_x.sse");
      const std::string cna = ReadBytes(Kvt(p) / "s_x.cna");
      p.hooks.shown.clear();
      p.hooks.answers = {2};  // OK
      ASSERT_NO_FATAL_FAILURE(Open(p, Entry::F3, {"s_x"}));
      ASSERT_TRUE(WaitFor([&] { return !p.hooks.shown.empty(); }));
      ExpectRefusalOf(p, "s_x");
      ASSERT_EQ(p.state.system.CurrentSystemName, "s_x");

      p.state.system.SaveColumnsWithSystem = route.saveColumnsWithSystem;
      if (route.developFirst) {
        qobject_cast<Pronostico*>(p.main->predictionBoard())->CommandButton(0)->click();
        ASSERT_TRUE(p.WaitUntilSettled());
      }
      for (const int answer : {2, 1}) {  // "No", then "Sì"
        p.hooks.shown.clear();
        p.hooks.answers = {answer};
        p.main->SaveSystem();
        const auto& shown = p.hooks.shown;
        ASSERT_TRUE(WaitFor([&] { return !shown.empty(); }));
        ASSERT_EQ(shown.size(), 1u) << shown[0].lines[0];
        EXPECT_EQ(shown[0].lines[3], "Sostituire il file?");
        for (const std::string& line : shown[0].lines) EXPECT_EQ(line.find("500"), std::string::npos) << line;
        if (answer == 2) {
          EXPECT_EQ(ReadBytes(Kvt(p) / "s_x.sse"), sse);
          EXPECT_EQ(ReadBytes(Kvt(p) / "s_x.cna"), cna);
        }
      }
      SavedSystem saved;
      ASSERT_TRUE(ReadSavedSystemSummary(p.state, "s_x", saved));
      EXPECT_TRUE(IsReadableSavedSystem(saved));
      // Saved with its columns, or without them and with no columns file left.
      EXPECT_EQ(saved.total, route.saveColumnsWithSystem == 1 ? 252 : 0);
      EXPECT_EQ(fs::exists(Kvt(p) / "s_x.cna"), route.saveColumnsWithSystem == 1);
    }
  }
}

}  // namespace
}  // namespace kvt::testing
