// Every route that changes the current system, driven through the program's
// own windows: a saved system opened with F3, the route taken, then "Salva".
// The saved files stay as they were unless the user agreed, every stored
// column is made of the board's numbers, and the counters agree with the
// store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "../../app/fresh_program.h"
#include "../../support/modal_closers.h"
#include "systems_manager_steps.h"
#include "../../support/wait_for.h"
#include "../../crossword/crossword_fixture.h"
#include "conditions/assistants/ui/ins_condizione.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "core/numeric.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "platform/stand_in_hold.h"
#include "printing/ui/quote.h"
#include "system/board_logic.h"
#include "system/system_file.h"
#include "crossword/ui/cruciverba.h"
#include "crossword/ui/cruciverba3.h"
#include "statistics/ui/stat_computer.h"
#include "statistics/ui/stat_esporta_pronostico.h"
#include "system/ui/gestione_sistemi.h"
#include "system/ui/sviluppatore.h"
#include "system/ui/unisci_colonne.h"

namespace kvt::testing {
namespace {

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// "Giochiamo sui Ritardi", once its delays are counted (null when it did not open).
QWidget* OpenDelayPlay(FreshProgram& p) {
  if (!p.main->OpenWindow("StatRitardatari")) return nullptr;
  QWidget* w = p.main->findChild<QWidget*>("StatRitardatari");
  if (!w) return nullptr;
  auto* ruota = Child<FlexGrid>(w, "MSFlRuota");
  return WaitFor([&] { return !ruota->TextMatrix(1, 0).trimmed().isEmpty(); }) ? w : nullptr;
}

class CurrentSystemRoutes : public ::testing::Test {
 public:  // the routes' table reaches these through the fixture
  Pronostico* Board(FreshProgram& p) { return qobject_cast<Pronostico*>(p.main->predictionBoard()); }
  std::string Counter(FreshProgram& p, int labba) {
    return Child<QLabel>(Board(p), ("Labba" + std::to_string(labba)).c_str())->text().trimmed().toStdString();
  }
  void ClickNumber(FreshProgram& p, int n) {
    auto* grid = Child<FlexGrid>(Board(p), "MSFlexGrid3");
    const QModelIndex cell = grid->model()->index((n - 1) / 10, (n - 1) % 10);
    const QPoint at = grid->visualRect(cell).center();
    // A user's click, not one aimed at the manager's "Annulla" as it went.
    ASSERT_TRUE(WaitFor([&] { return !PlaceHeldAt(grid->viewport()->mapToGlobal(at)); }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  }
  // "serata": the integral system of 1..10, saved with its 252 columns.
  void SaveSerata(FreshProgram& p) {
    DevelopFirstNumbers(p, 10, 252);
    p.state.system.SaveColumnsWithSystem = 1;
    p.state.system.CurrentSystemName = "serata";
    p.main->SaveSystem();
    const auto kvt = std::filesystem::path(p.state.home) / "kvt";
    for (const char* ext : {".sse", ".cna"}) saved[ext] = ReadBytes(kvt / (std::string("serata") + ext));
    // Line 1 of the system file as the issue gives it.
    ASSERT_EQ(saved[".sse"].rfind(" 0  0  1  0  0  252  0  252  252 ", 0), 0u) << saved[".sse"].substr(0, 60);
  }
  // F3: the systems manager, "serata" chosen, "Apri".
  void OpenSerata(FreshProgram& p) {
    OpenThroughManager(p, {"serata"});
    ASSERT_EQ(p.state.system.CurrentSystemName, "serata");
    ASSERT_EQ(p.state.columns.StoredColumnCount, 252);
    ASSERT_EQ(p.state.system.SystemModified, 0);
  }
  // F3: each of `names` chosen in turn and opened, with "Rielabora Sistema"
  // and its option `reelaboration` (0..2) ticked when it is not -1.
  void OpenThroughManager(FreshProgram& p, std::vector<QString> names, int reelaboration = -1,
                          const std::function<void()>& betweenSteps = {}) {
    ASSERT_EQ(OpenEachInManager([&] { p.main->OpenSystem(); }, names, reelaboration, betweenSteps), names.size());
  }
  // F2, answered with `answers` (then Esc): true when "Salvare il sistema?"
  // was asked.
  bool AsksAtF2(FreshProgram& p, std::deque<int> answers = {3}) {
    p.hooks.shown.clear();
    p.hooks.answers = std::move(answers);
    p.main->close();
    QApplication::processEvents();
    return !p.hooks.shown.empty() && p.hooks.shown[0].lines[2] == "Salvare il sistema?  serata.cna";
  }
  // The statistics window `name` computed, its "Esporta in Pronostico", OK.
  void ExportFrom(FreshProgram& p, const char* name) {
    ASSERT_TRUE(p.main->OpenWindow(name));
    QWidget* w = p.main->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr);
    auto* grid = Child<FlexGrid>(w, "MSFrequenza");
    ASSERT_TRUE(WaitFor([&] { return grid->rowCount() > 5 && !grid->TextMatrix(5, 0).trimmed().isEmpty(); }));
    WithEveryModal([&] { Child<QPushButton>(w, "ComandiF1")->click(); },
              [&](QWidget* modal) {
                auto* d = qobject_cast<StatEsportaPronostico*>(modal);
                if (!d) return;
                Child<QComboBox>(d, "Combo1_1")->setCurrentText("5");
                Child<QPushButton>(d, "ComandiF0")->click();
              });
  }
  // The crossword of the development window's tests: a run of seven in row
  // 0 and in column 0, every other cell black. (A stopped run, whose timing
  // no test can hold, is covered by the keeper's core test.)
  static void ReadyCrossword(FreshProgram& p, int side) {
    CrosswordState& cw = p.state.crossword;
    cw.CrosswordName = "schema";
    cw.CrosswordMode = 2;
    cw.CrosswordChanged = 1;
    cw.CrosswordGuarantees[6] = 0;
    if (side == 7) {
      FillCrossword(cw, 7, 7, [](int r, int c) {
        if (r == 0) return 1 + c;
        if (c == 0) return 10 + r;
        return 200;
      });
      cw.CrosswordColumnTotal = 42;
    } else {
      FillCrossword(cw, side, side);
      cw.CrosswordColumnTotal = 0;
    }
  }
  std::map<std::string, std::string> saved;
};

TEST_F(CurrentSystemRoutes, NoRouteEmptiesASavedSystemOrPairsItsColumnsWithOtherNumbers) {
  struct Route {
    const char* name;
    std::function<void(CurrentSystemRoutes&, FreshProgram&)> take;
    bool numbersChange;  // else the system comes back as it was
  };
  const Route routes[] = {
      {"a number clicked in on the board", [](CurrentSystemRoutes& t, FreshProgram& p) { t.ClickNumber(p, 11); },
       true},
      {"\"Tutti\"", [](CurrentSystemRoutes& t, FreshProgram& p) { t.Board(p)->CommandButton(13)->click(); }, true},
      {"\"Nessuno\"", [](CurrentSystemRoutes& t, FreshProgram& p) { t.Board(p)->CommandButton(14)->click(); },
       true},
      {"Frequenza dei 55 Numeri, \"Esporta in Pronostico\"",
       [](CurrentSystemRoutes& t, FreshProgram& p) { t.ExportFrom(p, "StatAnalisi4"); }, true},
      {"Frequenza Numeri in Cicli, \"Esporta in Pronostico\"",
       [](CurrentSystemRoutes& t, FreshProgram& p) { t.ExportFrom(p, "StatAnalisi3"); }, true},
      {"Giochiamo sui Ritardi, \"Adatta al pronostico\"",
       [](CurrentSystemRoutes&, FreshProgram& p) {
         QWidget* w = OpenDelayPlay(p);
         ASSERT_NE(w, nullptr);
         p.hooks.platformAnswers = {1};  // OK to "Vuoi inserire i ritardatari"
         Child<QPushButton>(w, "Command2_0")->click();
       },
       true},
      {"Pronostico statistico, \"Togli casualmente\", after Imposta sistema closed with Esc",
       [](CurrentSystemRoutes&, FreshProgram& p) {
         WithEveryModal([&] { p.main->OpenWindow("Sviluppatore"); },
                   [](QWidget* modal) {
                     if (qobject_cast<Sviluppatore*>(modal)) QTest::keyClick(modal, Qt::Key_Escape);
                   });
         bool taken = false;
         WithEveryModal([&] { p.main->OpenWindow("StatComputer"); },
                   [&](QWidget* modal) {
                     if (!qobject_cast<StatComputer*>(modal)) return;
                     if (!taken) Child<QPushButton>(modal, "commComputer2")->click();
                     taken = true;
                     Child<QPushButton>(modal, "commComputer3")->click();
                   });
       },
       true},
      {"the crossword editor opened and closed at once",
       [](CurrentSystemRoutes&, FreshProgram& p) {
         WithEveryModal([&] { p.main->RunToolbarAction("Cruciverba"); },
                   [](QWidget* modal) {
                     if (auto* d = qobject_cast<Cruciverba*>(modal)) d->reject();
                   });
       },
       false},
      {"the crossword developed, \"NO\" to adopting it",
       [](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ReadyCrossword(p, 7);
         WithEveryModal([&] { p.main->OpenWindow("Cruciverba3"); },
                   [](QWidget* modal) {
                     auto* d = qobject_cast<Cruciverba3*>(modal);
                     if (d && d->CommNO()->isVisible()) d->CommNO()->click();
                   });
       },
       false},
      {"the crossword developed, Esc to adopting it",
       [](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ReadyCrossword(p, 7);
         WithEveryModal([&] { p.main->OpenWindow("Cruciverba3"); },
                   [](QWidget* modal) {
                     if (qobject_cast<Cruciverba3*>(modal)) QTest::keyClick(modal, Qt::Key_Escape);
                   });
       },
       false},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    SaveSerata(p);
    OpenSerata(p);
    const std::string guarantee = Counter(p, 7);
    route.take(*this, p);
    ASSERT_FALSE(HasFatalFailure());
    QApplication::processEvents();
    const ColumnsState& c = p.state.columns;
    const SystemState& sys = p.state.system;
    EXPECT_EQ(sys.CurrentSystemName, "serata");
    if (route.numbersChange) {
      EXPECT_EQ(sys.SystemModified, 1);
      EXPECT_EQ(c.StoredColumnCount, 0);
    } else {
      // Given back whole: numbers, columns, settings, unchanged.
      EXPECT_EQ(sys.SystemModified, 0);
      EXPECT_EQ(c.StoredColumnCount, 252);
      for (int n = 1; n <= 55; ++n) EXPECT_EQ(sys.Prediction[n], n <= 10 ? 1 : 0) << n;
    }
    // Every stored column is made of the board's numbers.
    for (Long k = 1; k <= c.StoredColumnCount; ++k)
      for (int n : c.ColumnsStore.Rows()[static_cast<std::size_t>(k)]) ASSERT_GE(sys.Prediction[n], 1) << k;
    // The counters agree with the store, on the board too ("Gar." is the
    // system's setting, no count of columns).
    EXPECT_EQ(c.TotalColumnCount, c.StoredColumnCount);
    EXPECT_LE(c.PassedColumnCount, c.StoredColumnCount);
    EXPECT_LE(c.FinalColumnCount, c.StoredColumnCount);
    EXPECT_EQ(c.RepresentedColumnCount, 0);
    EXPECT_EQ(Counter(p, 4), std::to_string(c.PassedColumnCount));
    EXPECT_EQ(Counter(p, 3), std::to_string(c.FinalColumnCount));
    EXPECT_EQ(Counter(p, 9), "0");
    EXPECT_EQ(Counter(p, 8), "0");
    EXPECT_EQ(Counter(p, 7), guarantee);
    // "Salva": a system left without columns asks before it replaces the
    // saved ones; Esc keeps them.
    p.hooks.shown.clear();
    p.main->SaveSystem();
    if (route.numbersChange) {
      ASSERT_EQ(p.hooks.shown.size(), 1u);
      EXPECT_EQ(p.hooks.shown[0].lines[0], "Il sistema salvato ''serata'' ha 252 colonne,");
    } else {
      EXPECT_TRUE(p.hooks.shown.empty());
    }
    const auto kvt = std::filesystem::path(p.state.home) / "kvt";
    for (const auto& [ext, bytes] : saved) EXPECT_EQ(ReadBytes(kvt / ("serata" + ext)), bytes) << ext;
  }
}

// The keeper's marks and its one save, over the routes that went round them:
// every change leaves the system marked (F2 asks), every save of the
// current system asks before 0 columns go over the saved 252, a loan gives
// back the re-elaboration's lock, and the board's counters are the store's.
TEST_F(CurrentSystemRoutes, EveryChangeIsMarkedAndEverySaveOfTheSystemAsksFirst) {
  struct Route {
    const char* name;
    int reelaboration;  // the way "serata" is opened: -1 ordinary, else the option
    std::function<void(CurrentSystemRoutes&, FreshProgram&)> take;
    bool changes;  // F2 asks afterwards
  };
  // The question that protects the 252 saved columns.
  auto askedOverColumns = [](FreshProgram& p) {
    for (const MessageRequest& m : p.hooks.shown)
      if (m.lines[0] == "Il sistema salvato ''serata'' ha 252 colonne," && m.lines[1] == "quello in memoria ne ha 0." &&
          m.lines[3] == "Salvare comunque?")
        return true;
    return false;
  };
  const Route routes[] = {
      {"10 clicked off, F2, \"Sì\" to saving: the net asks, Esc keeps the files", -1,
       [&](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ClickNumber(p, 10);
         EXPECT_TRUE(t.AsksAtF2(p, {1}));
         EXPECT_TRUE(askedOverColumns(p));
         EXPECT_TRUE(p.main->isVisible());  // not shut down: nothing was saved
       },
       true},
      {"10 clicked off, Unisci sistemi with serata, \"Sì\" to saving first: the net asks", -1,
       [&](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ClickNumber(p, 10);
         MergeWindowLinks links;
         links.pickSystem = [] { return std::optional<std::string>("serata.cna"); };
         UnisciColonne merge(p.state, links);
         merge.show();
         p.hooks.shown.clear();
         p.hooks.answers = {1};
         merge.ChooseSystem(0);
         EXPECT_TRUE(askedOverColumns(p));
       },
       true},
      {"10 clicked off, Sviluppa, Nati Stanchi listed and closed", -1,
       [](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ClickNumber(p, 10);
         t.Board(p)->CommandButton(0)->click();
         ASSERT_TRUE(p.WaitUntilSettled());
         ASSERT_EQ(p.state.columns.StoredColumnCount, 126);
         WithEveryModal([&] { p.main->OpenWindow("InsCondizione"); },
                   [](QWidget* modal) {
                     auto* d = dynamic_cast<InsCondizione*>(modal);
                     if (!d || d->Busy() || d->MSFLStatistiche()->TextMatrix(1, 1).trimmed().isEmpty()) return;
                     d->close();
                   });
         EXPECT_EQ(p.state.system.DevelopmentDone, -1);
       },
       true},
      {"Giochiamo sui Ritardi, \"Adatta alle colonne filtro\", Esc to the filter columns", -1,
       [](CurrentSystemRoutes&, FreshProgram& p) {
         QWidget* w = OpenDelayPlay(p);
         ASSERT_NE(w, nullptr);
         p.hooks.platformAnswers = {1};  // OK to "Vuoi inserire i ritardatari"
         bool escaped = false;
         WithEveryModal([&] { Child<QPushButton>(w, "Command2_1")->click(); },
                   [&](QWidget* modal) {
                     if (modal->objectName() != "ColonneFiltro") return;
                     escaped = true;
                     QTest::keyClick(modal, Qt::Key_Escape);
                   });
         EXPECT_TRUE(escaped);
         EXPECT_EQ(p.state.conditions.ConditionActive[0], 1);
       },
       true},
      {"the conditions board, a condition put in play from its popup", -1,
       [](CurrentSystemRoutes&, FreshProgram& p) {
         ASSERT_NE(p.state.system.ImmediateRecount, 1);
         p.state.conditions.ConditionCellState(1, 2) = 1;
         auto* conditions = qobject_cast<CondizioniInGioco*>(p.main->conditionsBoard());
         ASSERT_NE(conditions, nullptr);
         conditions->SetPopupRunner([](QMenu& menu) -> QAction* {
           for (QAction* a : menu.actions())
             if (a->text().startsWith("Pari ")) return a;
           return nullptr;
         });
         FlexGrid* g = conditions->Grid();
         QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(16, 0)).center());
         EXPECT_EQ(p.state.conditions.ConditionActive[1], 1);
       },
       true},
      {"\"Dividi in quote\", 255, OK", -1,
       [](CurrentSystemRoutes&, FreshProgram& p) {
         WithEveryModal([&] { p.main->OpenWindow("Quote"); },
                   [](QWidget* modal) {
                     auto* d = qobject_cast<Quote*>(modal);
                     if (!d) return;
                     d->Quotes()->setText("255");
                     d->CommQuote(0)->click();
                   });
         EXPECT_EQ(p.state.system.QuotaCount, 255);
       },
       true},
      {"opened to re-elaborate, the crossword editor opened and closed at once", 1,
       [](CurrentSystemRoutes& t, FreshProgram& p) {
         ASSERT_EQ(p.state.system.RecomputeRequest, 1);
         ASSERT_FALSE(t.Board(p)->CommandButton(13)->isEnabled());
         WithEveryModal([&] { p.main->RunToolbarAction("Cruciverba"); },
                   [](QWidget* modal) {
                     if (auto* d = qobject_cast<Cruciverba*>(modal)) d->reject();
                   });
         QApplication::processEvents();
         // Given back locked: the next Sviluppa re-filters the loaded columns.
         EXPECT_EQ(p.state.system.RecomputeRequest, 1);
         EXPECT_FALSE(t.Board(p)->CommandButton(13)->isEnabled());
         EXPECT_FALSE(t.Board(p)->CommandButton(14)->isEnabled());
       },
       false},
      {"Frequenza dei 55 Numeri, \"Esporta in Pronostico\": the cost of the integral columns", -1,
       [](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ExportFrom(p, "StatAnalisi4");
         const int inPlay = CountPrediction(p.state.system).inPlay;
         ASSERT_GE(inPlay, 5);
         EXPECT_EQ(t.Counter(p, 1), std::to_string(IntegralColumnCount(p.state.tables, inPlay)));
         EXPECT_EQ(t.Counter(p, 2), FormatSystemCostText(p.state.system.ColumnPrice, p.state.system.DrawsToPlay,
                                                         IntegralColumnCount(p.state.tables, inPlay)));
         EXPECT_NE(t.Counter(p, 2), "0");
       },
       true},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    SaveSerata(p);
    if (route.reelaboration >= 0) {
      OpenThroughManager(p, {"serata"}, route.reelaboration);
      ASSERT_EQ(p.state.columns.StoredColumnCount, 252);
    } else {
      OpenSerata(p);
    }
    ASSERT_EQ(p.state.system.SystemModified, 0);
    route.take(*this, p);
    ASSERT_FALSE(HasFatalFailure());
    QApplication::processEvents();
    const auto kvt = std::filesystem::path(p.state.home) / "kvt";
    if (!p.main->isVisible()) {  // shut down by the route
      ADD_FAILURE() << "the program shut down";
      for (const auto& [ext, bytes] : saved) EXPECT_EQ(ReadBytes(kvt / ("serata" + ext)), bytes) << ext;
      continue;
    }
    const ColumnsState& c = p.state.columns;
    EXPECT_EQ(p.state.system.CurrentSystemName, "serata");
    // The counters are the store's.
    EXPECT_EQ(Counter(p, 4), std::to_string(c.PassedColumnCount));
    EXPECT_EQ(Counter(p, 3), std::to_string(c.FinalColumnCount));
    EXPECT_EQ(Counter(p, 9), std::to_string(c.FinalColumnCount > 0 ? c.RepresentedColumnCount : 0));
    // Nothing was written over the saved system unasked.
    for (const auto& [ext, bytes] : saved) EXPECT_EQ(ReadBytes(kvt / ("serata" + ext)), bytes) << ext;
    // Last, as it may shut the program down: F2 asks after every change.
    EXPECT_EQ(p.state.system.SystemModified, route.changes ? 1 : 0);
    if (route.changes) {
      EXPECT_TRUE(AsksAtF2(p));
    }
  }
}

// "Rielabora il sistema colonnare con le condizioni di un altro sistema":
// the columnar system keeps its numbers, counts and guarantee, as the board
// shows them, and takes the other system's conditions only; the system is
// changed, so F2 asks, and Salva writes what the board showed.
TEST_F(CurrentSystemRoutes, AReelaborationWithAnotherSystemsConditionsKeepsWhatTheBoardShows) {
  FreshProgram p(FreshProgram::kAsTheProgram);
  SaveSerata(p);
  // "altro": 11..20 with "Somma totale" 70..76.
  p.main->NewSystem();
  for (int n = 11; n <= 20; ++n) ClickNumber(p, n);
  p.state.conditions.ConditionActive[111] = 1;
  for (int v = 70; v <= 76; ++v) p.state.conditions.SumTable(1, v) = 1;
  Board(p)->CommandButton(0)->click();
  ASSERT_TRUE(p.WaitUntilSettled());
  ASSERT_GT(p.state.columns.StoredColumnCount, 0);
  ASSERT_LT(p.state.columns.StoredColumnCount, 252);
  p.state.system.CurrentSystemName = "altro";
  p.main->SaveSystem();
  ASSERT_EQ(p.state.system.SystemModified, 0);

  // What the board shows of serata once its columns are loaded: the first
  // two lines of its system file (counts, guarantee, numbers).
  auto firstLines = [](const std::string& text) { return text.substr(0, text.find('\n', text.find('\n') + 1)); };
  std::string shown, guarantee;
  OpenThroughManager(p, {"serata", "altro"}, 2, [&] {
    shown = firstLines(BuildSystemFile(p.state));
    guarantee = Counter(p, 7);
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(shown.empty());
  const SystemState& sys = p.state.system;
  EXPECT_EQ(sys.CurrentSystemName, "serata");
  EXPECT_EQ(sys.RecomputeRequest, 1);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(sys.Prediction[n], n <= 10 ? 1 : 0) << n;
  EXPECT_EQ(p.state.columns.StoredColumnCount, 252);
  EXPECT_EQ(p.state.columns.TotalColumnCount, 252);
  EXPECT_EQ(Counter(p, 7), guarantee);
  EXPECT_EQ(p.state.conditions.ConditionActive[111], 1);
  EXPECT_EQ(sys.SystemModified, 1);

  // Salva: header and numbers as the board shows them, the columns as saved.
  p.hooks.shown.clear();
  p.main->SaveSystem();
  EXPECT_TRUE(p.hooks.shown.empty());
  const auto kvt = std::filesystem::path(p.state.home) / "kvt";
  const std::string now = ReadBytes(kvt / "serata.sse");
  const std::string& before = saved[".sse"];
  EXPECT_EQ(firstLines(now), shown);
  // The counts of its 252 columns and its numbers 1..10, as saved before.
  EXPECT_EQ(now.substr(now.find("252"), 16), "252  0  252  252");
  EXPECT_EQ(now.substr(now.find('\n'), 60), before.substr(before.find('\n'), 60));
  EXPECT_NE(now, before);  // the conditions are altro's
  EXPECT_EQ(ReadBytes(kvt / "serata.cna"), saved[".cna"]);

  // Opened again: the numbers of its columns and their count.
  OpenSerata(p);
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(sys.Prediction[n], n <= 10 ? 1 : 0) << n;
  EXPECT_EQ(p.state.conditions.ConditionActive[111], 1);
}


// "Nati Stanchi" develops a saved system again for its statistics, and only
// reads it unless a value is taken out of a condition: listed and closed
// with "Chiudi" (after "Avvia Calcolo" too), it leaves the system as saved,
// its 252 columns and the board's counters as they were, and unmarked, so
// F2 asks nothing; a value taken out changes the system, and F2 asks.
TEST_F(CurrentSystemRoutes, NatiStanchiMarksTheSystemOnlyWhenItTakesAValueOut) {
  enum class Step { None, Again, TakeOut };
  struct Case {
    const char* name;
    Step step;
    bool changes;
  };
  const Case cases[] = {
      {"listed, \"Chiudi\"", Step::None, false},
      {"listed, \"Avvia Calcolo\", listed again, \"Chiudi\"", Step::Again, false},
      {"listed, the first row's value taken out, listed again, \"Chiudi\"", Step::TakeOut, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    SaveSerata(p);
    OpenSerata(p);
    // Its distribution is not current: the window develops the system again.
    ASSERT_EQ(p.state.system.StatisticsSwitch, 0);
    const ColumnsState& c = p.state.columns;
    const std::vector<ColumnNumbers> columns(c.ColumnsStore.Rows().begin() + 1, c.ColumnsStore.Rows().begin() + 253);
    std::vector<std::string> counters;
    for (int i = 0; i <= 10; ++i) counters.push_back(Counter(p, i));
    const int runs = p.recount->FinishedRuns();
    bool acted = false, closed = false;
    WithEveryModal([&] { ASSERT_TRUE(p.main->OpenWindow("InsCondizione")); },
              [&](QWidget* modal) {
                auto* d = dynamic_cast<InsCondizione*>(modal);
                if (!d || closed || d->Busy() || d->CommVai()->isHidden()) return;
                if (!acted && k.step != Step::None) {
                  if (d->MSFLStatistiche()->TextMatrix(1, 1).trimmed().isEmpty()) return;
                  acted = true;
                  if (k.step == Step::Again) {
                    d->CommVai()->click();
                  } else {
                    d->MSFLStatistiche()->SetRow(1);
                    d->RemoveCurrentValue();
                  }
                  return;
                }
                closed = true;
                d->Command3()->click();
              });
    ASSERT_TRUE(closed);
    ASSERT_TRUE(p.WaitUntilSettled());
    EXPECT_GT(p.recount->FinishedRuns(), runs) << "developed again for its statistics";
    const auto kvt = std::filesystem::path(p.state.home) / "kvt";
    for (const auto& [ext, bytes] : saved) EXPECT_EQ(ReadBytes(kvt / ("serata" + ext)), bytes) << ext;
    if (k.changes) {
      EXPECT_EQ(p.state.system.SystemModified, 1);
      EXPECT_TRUE(AsksAtF2(p));
      continue;
    }
    ASSERT_EQ(c.StoredColumnCount, 252);
    EXPECT_TRUE(std::equal(columns.begin(), columns.end(), c.ColumnsStore.Rows().begin() + 1));
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(Counter(p, i), counters[static_cast<std::size_t>(i)]) << "Labba" << i;
    EXPECT_EQ(p.state.system.SystemModified, 0);
    EXPECT_EQ(p.state.conditions.ConditionsModified, 0);
    EXPECT_FALSE(AsksAtF2(p));
  }
}

}  // namespace
}  // namespace kvt::testing
