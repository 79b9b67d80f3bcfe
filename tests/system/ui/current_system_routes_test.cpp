// Every route that changes the current system, driven through the program's
// own windows: a saved system opened with F3, the route taken, then "Salva".
// The saved files stay as they were unless the user agreed, every stored
// column is made of the board's numbers, and the counters agree with the
// store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "../../app/fresh_program.h"
#include "../../crossword/crossword_fixture.h"
#include "core/numeric.h"
#include "crossword/ui/cruciverba.h"
#include "crossword/ui/cruciverba3.h"
#include "statistics/ui/stat_computer.h"
#include "statistics/ui/stat_esporta_pronostico.h"
#include "system/ui/gestione_sistemi.h"
#include "system/ui/sviluppatore.h"

namespace kvt::testing {
namespace {

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Runs the event loop until `done` holds (or a minute has gone).
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Runs `open`; every modal window that shows meanwhile is handed to `act`,
// again and again, until it closes.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
  });
  timer.start();
  open();
  timer.stop();
}

template <class W>
W* Child(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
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
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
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
    bool clicked = false;
    WithModal([&] { p.main->OpenSystem(); },
              [&](QWidget* modal) {
                auto* d = qobject_cast<GestioneSistemi*>(modal);
                if (!d) return;
                if (clicked) {
                  if (!d->Loading()) d->close();
                  return;
                }
                for (int r = 0; r < d->List()->rowCount(); ++r)
                  if (d->List()->TextMatrix(r, 1) == "serata") {
                    d->List()->SetRow(r);
                    d->List()->SetCol(1);
                  }
                clicked = true;
                Child<QPushButton>(d, "CommApri")->click();
              });
    ASSERT_EQ(p.state.system.CurrentSystemName, "serata");
    ASSERT_EQ(p.state.columns.StoredColumnCount, 252);
    ASSERT_EQ(p.state.system.SystemModified, 0);
  }
  // The statistics window `name` computed, its "Esporta in Pronostico", OK.
  void ExportFrom(FreshProgram& p, const char* name) {
    ASSERT_TRUE(p.main->OpenWindow(name));
    QWidget* w = p.main->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr);
    auto* grid = Child<FlexGrid>(w, "MSFrequenza");
    ASSERT_TRUE(WaitFor([&] { return grid->rowCount() > 5 && !grid->TextMatrix(5, 0).trimmed().isEmpty(); }));
    WithModal([&] { Child<QPushButton>(w, "ComandiF1")->click(); },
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
         ASSERT_TRUE(p.main->OpenWindow("StatRitardatari"));
         QWidget* w = p.main->findChild<QWidget*>("StatRitardatari");
         ASSERT_NE(w, nullptr);
         auto* ruota = Child<FlexGrid>(w, "MSFlRuota");
         ASSERT_TRUE(WaitFor([&] { return !ruota->TextMatrix(1, 0).trimmed().isEmpty(); }));
         p.hooks.platformAnswers = {1};  // OK to "Vuoi inserire i ritardatari"
         Child<QPushButton>(w, "Command2_0")->click();
       },
       true},
      {"Pronostico statistico, \"Togli casualmente\", after Imposta sistema closed with Esc",
       [](CurrentSystemRoutes&, FreshProgram& p) {
         WithModal([&] { p.main->OpenWindow("Sviluppatore"); },
                   [](QWidget* modal) {
                     if (qobject_cast<Sviluppatore*>(modal)) QTest::keyClick(modal, Qt::Key_Escape);
                   });
         bool taken = false;
         WithModal([&] { p.main->OpenWindow("StatComputer"); },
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
         WithModal([&] { p.main->RunToolbarAction("Cruciverba"); },
                   [](QWidget* modal) {
                     if (auto* d = qobject_cast<Cruciverba*>(modal)) d->reject();
                   });
       },
       false},
      {"the crossword developed, \"NO\" to adopting it",
       [](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ReadyCrossword(p, 7);
         WithModal([&] { p.main->OpenWindow("Cruciverba3"); },
                   [](QWidget* modal) {
                     auto* d = qobject_cast<Cruciverba3*>(modal);
                     if (d && d->CommNO()->isVisible()) d->CommNO()->click();
                   });
       },
       false},
      {"the crossword developed, Esc to adopting it",
       [](CurrentSystemRoutes& t, FreshProgram& p) {
         t.ReadyCrossword(p, 7);
         WithModal([&] { p.main->OpenWindow("Cruciverba3"); },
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

}  // namespace
}  // namespace kvt::testing
