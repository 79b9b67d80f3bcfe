// The live recount of the condition editors, driven through the program's
// own windows on the integral system of 1..10 (252 columns) with "Calcolo
// Immediato" on: cells marked by clicks with no move after the last (or a
// last mark left unfinished), then "OK" or Esc. After "OK" the count shown,
// the columns kept and the board's counters are those of the cells marked,
// counted again apart from the editor; after Esc those the editor found.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../../app/fresh_program.h"
#include "../../../support/wait_for.h"
#include "conditions/editors/ambata_delay_sum.h"
#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/sum_conditions.h"
#include "conditions/editors/tens_units_sums.h"
#include "conditions/editors/twins_digit_count_conditions.h"
#include "conditions/editors/ui/value_cell_editor.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "conditions/editors/value_grid_conditions.h"
#include "conditions/engine/redevelopment.h"
#include "core/numeric.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "core/text_file.h"
#include "system/columns_file.h"
#include "system/current_system.h"
#include "system/item_reader.h"
#include "system/system_file.h"
#include "system/ui/gestione_salva.h"

namespace kvt::testing {
namespace {

// Runs `open`; the first modal window that shows is handed once to `act`,
// which leaves it closing. One still open half a minute later fails the
// test and is sent away.
void WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
  bool acted = false;
  QElapsedTimer since;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (acted) {
      if (since.elapsed() < 30000) return;
      ADD_FAILURE() << "the window stays open";
      if (auto* d = qobject_cast<QDialog*>(modal)) d->QDialog::done(QDialog::Rejected);
      return;
    }
    acted = true;
    act(modal);
    since.start();
  });
  timer.start();
  open();
  timer.stop();
}

// The columns of five of the numbers 1..10 that `passes` keeps.
long long BruteForce(const std::function<bool(const std::array<int, 5>&)>& passes) {
  long long n = 0;
  std::array<int, 5> c{};
  for (c[0] = 1; c[0] <= 6; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 7; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 8; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 9; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 10; ++c[4]) n += passes(c) ? 1 : 0;
  return n;
}

// The pointer comes onto `at` with no button held. (QTest moves the
// system's cursor for that, which the test screen may clip.)
void MoveOnto(QWidget* viewport, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
}

// How the last cell is marked: a click with no move after it, or a mark
// whose end never reaches the grid (a key still down, a drag let go off
// the window), so that only the close can count it.
enum class LastMark { Click, Unfinished };

// A value editor's cells, marked the way the faulty route does.
struct Marker {
  // Marks the value `v`: the pointer comes onto it (and the run that move
  // asks for is let finish, `settle`), then the mark, with no move after.
  std::function<void(QWidget* editor, int v, LastMark how, const std::function<void()>& settle)> mark;
  std::function<QPushButton*(QWidget* editor)> ok;
};

Marker ValueTableMarker() {
  Marker m;
  m.mark = [](QWidget* editor, int v, LastMark how, const std::function<void()>& settle) {
    auto* e = qobject_cast<ValueTableEditor*>(editor);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSFlexGrid2();
    const auto [row, col] = e->CellOf(v);
    const QPoint at = g->visualRect(g->model()->index(row, col)).center();
    MoveOnto(g->viewport(), at);
    settle();
    if (how == LastMark::Click) {
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    } else {
      g->SetRow(row);
      g->SetCol(col);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
      QApplication::sendEvent(g, &press);
    }
  };
  m.ok = [](QWidget* editor) { return qobject_cast<ValueTableEditor*>(editor)->Cancella(1); };
  return m;
}

// The twins' cells lie along row 0 of their grid. A mark here is a drag:
// pressed on the cell, moved over it, let go; the unfinished mark is a drag with
// the right button let go off the window, where no cell takes it.
Marker ValueCellMarker() {
  Marker m;
  m.mark = [](QWidget* editor, int v, LastMark how, const std::function<void()>& settle) {
    auto* e = qobject_cast<ValueCellEditor*>(editor);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSFColFilRis();
    const QPoint at = g->visualRect(g->model()->index(0, v)).center();
    const Qt::MouseButton button = how == LastMark::Click ? Qt::LeftButton : Qt::RightButton;
    MoveOnto(g->viewport(), at);
    settle();
    QTest::mousePress(g->viewport(), button, {}, at);
    QTest::mouseMove(g->viewport(), at + QPoint(1, 0));
    QTest::mouseMove(g->viewport(), at);
    QTest::mouseRelease(g->viewport(), button, {}, how == LastMark::Click ? at : QPoint(-400, -400));
  };
  m.ok = [](QWidget* editor) { return qobject_cast<ValueCellEditor*>(editor)->Cancella(1); };
  return m;
}

struct Editor {
  const char* window;
  int currentConditionId;
  std::vector<int> values;  // marked in turn
  Marker marker;
  // The count of the cells marked over the columns of 1..10; -1: only the
  // engine's development with the same conditions tells it.
  long long bruteForce = -1;
  // Marked in turn when the last mark is left unfinished, if they differ.
  std::vector<int> unfinishedValues = {};
  // The values, when they depend on the archive: read from the system's
  // distribution before the editor opens.
  std::function<std::vector<int>(FreshProgram&)> valuesFor = {};
};

class LiveRecountClose : public ::testing::Test {
 public:
  Pronostico* Board(FreshProgram& p) { return qobject_cast<Pronostico*>(p.main->predictionBoard()); }
  std::string Counter(FreshProgram& p, int labba) {
    auto* l = Board(p)->findChild<QLabel*>(("Labba" + std::to_string(labba)).c_str());
    return l ? l->text().trimmed().toStdString() : "?";
  }
  std::vector<std::string> Counters(FreshProgram& p) {
    std::vector<std::string> all;
    for (int i = 0; i <= 10; ++i) all.push_back(Counter(p, i));
    return all;
  }
  static long long Shown(QWidget* editor) {
    auto* l = editor->findChild<QLabel*>("LabSegno");
    if (!l) return -1;
    const std::string t = l->text().toStdString();
    const auto digits = t.find_first_of("0123456789");
    return digits == std::string::npos ? -1 : std::stoll(t.substr(digits));
  }
  // Opens the editor and marks its values; the last mark `how`. The run
  // each mark asks for is let finish before the next, as a user's pointer
  // takes its time; "OK" follows the last mark at once.
  void MarkAndClose(FreshProgram& p, const Editor& e, LastMark how, bool ok, long long* shownBeforeOk) {
    p.state.shell.CurrentConditionId = e.currentConditionId;
    WithModal([&] { ASSERT_TRUE(p.main->OpenWindow(e.window)); },
              [&](QWidget* editor) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
                for (std::size_t i = 0; i < e.values.size(); ++i) {
                  const bool last = i + 1 == e.values.size();
                  e.marker.mark(editor, e.values[i], last ? how : LastMark::Click,
                                [&] { EXPECT_TRUE(p.WaitUntilSettled()); });
                  if (!last || how == LastMark::Click) {
                    ASSERT_TRUE(p.WaitUntilSettled());
                  }
                }
                if (shownBeforeOk) *shownBeforeOk = Shown(editor);
                if (ok)
                  e.marker.ok(editor)->click();
                else
                  QTest::keyClick(editor, Qt::Key_Escape);
              });
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(p.WaitUntilSettled());
  }
  // One editor's route on a fresh program: the marks, "OK", a recount
  // apart from the editor; then two marks more and Esc.
  void RunRoute(const Editor& e, LastMark how) {
    FreshProgram p(FreshProgram::kAsTheProgram);
    ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 10, 252));
    p.state.system.ImmediateRecount = 1;
    Editor route = e;
    if (e.valuesFor) route.values = e.valuesFor(p);
    if (how == LastMark::Unfinished && !e.unfinishedValues.empty()) route.values = e.unfinishedValues;
    ASSERT_GE(route.values.size(), 2u);
    long long shown = -1;
    ASSERT_NO_FATAL_FAILURE(MarkAndClose(p, route, how, true, how == LastMark::Click ? &shown : nullptr));
    const ColumnsState& c = p.state.columns;
    const Long kept = c.StoredColumnCount;
    // The same conditions developed again, apart from the editor.
    RedevelopSystem(p.state, *p.engines);
    ASSERT_TRUE(p.WaitUntilSettled());
    EXPECT_EQ(c.StoredColumnCount, kept) << "kept after OK";
    if (e.bruteForce >= 0) {
      EXPECT_EQ(kept, e.bruteForce);
    }
    if (how == LastMark::Click) {
      EXPECT_EQ(shown, kept) << "the count the editor showed";
    }
    // The board tells the columns kept.
    EXPECT_EQ(Counter(p, 4), std::to_string(c.PassedColumnCount));
    EXPECT_EQ(c.PassedColumnCount, kept);
    EXPECT_EQ(Counter(p, 2), Trim(FormatSystemCostText(p.state.system.ColumnPrice, p.state.system.DrawsToPlay, kept)));

    // Two more values, then Esc: the conditions go back, and with them the
    // columns the editor found and every counter of the board, cost and all.
    if (how != LastMark::Click) return;
    const std::vector<std::string> before = Counters(p);
    const std::vector<ColumnNumbers> columnsBefore(c.ColumnsStore.Rows().begin() + 1,
                                                   c.ColumnsStore.Rows().begin() + 1 + kept);
    Editor more = route;
    more.values = {route.values.back() + 1, route.values.back() + 2};
    ASSERT_NO_FATAL_FAILURE(MarkAndClose(p, more, LastMark::Click, false, nullptr));
    ASSERT_EQ(c.StoredColumnCount, kept);
    EXPECT_TRUE(std::equal(columnsBefore.begin(), columnsBefore.end(), c.ColumnsStore.Rows().begin() + 1))
        << "the very columns the editor found";
    const std::vector<std::string> after = Counters(p);
    EXPECT_EQ(after, before);
    EXPECT_EQ(after[4], std::to_string(kept));
    Board(p)->RefreshPredictionBoard();
    std::vector<std::string> redrawn = Counters(p);
    redrawn[5] = after[5];  // "Col. Eliminate": a run's count, which no state holds
    EXPECT_EQ(after, redrawn) << "the board's counters after Esc, against the board drawn again";
  }
};

TEST_F(LiveRecountClose, OkKeepsTheCountOfTheCellsMarkedAndEscGivesBackTheColumnsFound) {
  const SumCondition sums;
  const BoxCondition boxes;
  const GapCondition gaps;
  const CentreCondition centres;
  const PairDistanceCondition pairs;
  const TensUnitsSumCondition tensUnits;
  const AmbataDelaySumCondition ambata;
  auto sumIn = [](int lo, int hi) {
    return [lo, hi](const std::array<int, 5>& c) {
      const int s = std::accumulate(c.begin(), c.end(), 0);
      return s >= lo && s <= hi;
    };
  };
  const Editor editors[] = {
      // "Somma totale" 15..20: 19 columns (15..19 alone: 12).
      {"CondizioneDue", sums.currentIdOfFirstKind, {15, 16, 17, 18, 19, 20}, ValueTableMarker(), BruteForce(sumIn(15, 20))},
      // "1° Casella" 1 and 2: 196 columns (1 alone: 126).
      {"Condizioni3", boxes.currentIdOfFirstKind, {1, 2}, ValueTableMarker(),
       BruteForce([](const std::array<int, 5>& c) { return c[0] <= 2; })},
      // "Distanza estrema" (the last number less the first) 6 and 7.
      {"CondizioniTre", gaps.currentIdOfFirstKind, {6, 7}, ValueTableMarker(),
       BruteForce([](const std::array<int, 5>& c) { return c[4] - c[0] == 6 || c[4] - c[0] == 7; })},
      {"CondBaricentro", centres.currentIdOfFirstKind, {5, 6}, ValueTableMarker()},
      {"Condizioni4", pairs.currentIdOfFirstKind, {1, 2}, ValueTableMarker()},
      {"CondDecUnita", tensUnits.currentIdOfFirstKind, {0, 1}, ValueTableMarker()},
      // The first three sums of delays that columns of the system have.
      {"CondizAmbata", ambata.currentIdOfFirstKind, {}, ValueTableMarker(), -1, {},
       [&ambata](FreshProgram& p) {
         // Developed once more with the distribution of its columns.
         const Long statistics = p.state.system.StatisticsSwitch;
         p.state.system.StatisticsSwitch = 2;
         RedevelopSystem(p.state, *p.engines);
         EXPECT_TRUE(p.WaitUntilSettled());
         p.state.system.StatisticsSwitch = statistics;
         std::vector<int> v;
         for (int x = ambata.firstCellValue; x <= ambata.lastValue && v.size() < 3; ++x)
           if (ambata.Distribution(p.state, 1, x) > 0) v.push_back(x);
         return v;
       }},
      // Twins 0, 1 and 2 taken by drags; the unfinished mark takes 1 out again.
      {"CondizSola", kTwinsConditionId, {0, 1, 2}, ValueCellMarker(), -1, {0, 1, 2, 1}},
      // "Numero di Cifre" 5 and 6 (the unfinished mark takes 5 out again).
      {"CondizCifree", kDigitCountConditionId, {5, 6}, ValueCellMarker(), -1, {5, 6, 5}},
  };
  ASSERT_EQ(editors[0].bruteForce, 19);
  ASSERT_EQ(editors[1].bruteForce, 196);
  for (const Editor& e : editors) {
    for (const LastMark how : {LastMark::Click, LastMark::Unfinished}) {
      SCOPED_TRACE(std::string(e.window) + (how == LastMark::Click ? ", last mark a click" : ", last mark unfinished"));
      RunRoute(e, how);
    }
  }
}


// A saved system, "Calcolo Immediato" on: cells marked in an editor, each
// run let finish, so that the store holds the columns of the cells marked;
// then Esc. The system comes back as the editor found it: its very columns,
// every counter of the board and the changed mark. "Somma" 15..20 and one
// of its cells clicked twice over the 252 columns of 1..10, and "Colonne
// filtro" over the 6 columns its filter column of 1..6 with 5 points leaves
// (7 put into that filter column first).
TEST_F(LiveRecountClose, EscGivesASavedSystemBackWithItsColumnsCountersAndMark) {
  const SumCondition sums;
  struct Route {
    const char* name;
    const char* window;
    int currentConditionId;
    std::function<void(FreshProgram&)> before;  // the conditions of the system developed
    long long found;                             // its columns
    std::function<void(FreshProgram&, QWidget* editor)> mark;
    long long marked;  // the columns once the marks' runs have finished
  };
  auto sumCells = [](std::vector<int> values) {
    return [values](FreshProgram& p, QWidget* editor) {
      const Marker m = ValueTableMarker();
      for (int v : values) {
        m.mark(editor, v, LastMark::Click, [&] { EXPECT_TRUE(p.WaitUntilSettled()); });
        EXPECT_TRUE(p.WaitUntilSettled());
      }
    };
  };
  auto sumIn = [](int lo, int hi) {
    return BruteForce([lo, hi](const std::array<int, 5>& c) {
      const int s = std::accumulate(c.begin(), c.end(), 0);
      return s >= lo && s <= hi;
    });
  };
  const Route routes[] = {
      {"Somma, 15..20 clicked", "CondizioneDue", sums.currentIdOfFirstKind, {}, 252,
       sumCells({15, 16, 17, 18, 19, 20}), sumIn(15, 20)},
      // The cells end as they were; the store holds the columns of the
      // first click's run (the second's waits for the pointer to move on).
      {"Somma, 17 clicked twice", "CondizioneDue", sums.currentIdOfFirstKind, {}, 252, sumCells({17, 17}),
       sumIn(17, 17)},
      {"Colonne filtro, 7 clicked into the filter column of 1..6", "ColonneFiltro", 0,
       [](FreshProgram& p) {
         FilterColumnList rows;
         std::array<Byte, 56> numbers{};
         for (int n = 1; n <= 6; ++n) numbers[static_cast<std::size_t>(n)] = 1;
         rows.Row(1).numbers = FilterNumbersText(numbers);
         rows.Row(1).pointsAccepted = "5";
         struct : FilterCommitView {} view;
         ASSERT_TRUE(CommitFilterColumns(p.state, rows, view));
         p.state.conditions.ConditionActive[0] = 1;
       },
       6,
       [](FreshProgram& p, QWidget* editor) {
         auto* e = qobject_cast<ColonneFiltro*>(editor);
         ASSERT_NE(e, nullptr);
         FlexGrid* keypad = e->Kit().MSFQuadrante();
         QTest::mouseClick(keypad->viewport(), Qt::LeftButton, {},
                           keypad->visualRect(keypad->model()->index(0, 6)).center());
         EXPECT_TRUE(p.WaitUntilSettled());
       },
       // Five of 1..7 and none of 8..10.
       BruteForce([](const std::array<int, 5>& c) { return c[4] <= 7; })},
  };
  ASSERT_EQ(routes[0].marked, 19);
  ASSERT_EQ(routes[1].marked, 2);
  ASSERT_EQ(routes[2].marked, 21);
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    FreshProgram p(FreshProgram::kAsTheProgram);
    if (r.before) {
      ASSERT_NO_FATAL_FAILURE(r.before(p));
    }
    ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 10, r.found));
    p.state.system.CurrentSystemName = "serata";
    ASSERT_TRUE(SaveCurrentSystem(p.state));
    ASSERT_EQ(p.state.system.SystemModified, 0);
    p.state.system.ImmediateRecount = 1;
    const ColumnsState& c = p.state.columns;
    const std::vector<ColumnNumbers> found(c.ColumnsStore.Rows().begin() + 1,
                                           c.ColumnsStore.Rows().begin() + 1 + r.found);
    const std::vector<std::string> counters = Counters(p);
    ASSERT_EQ(counters[4], std::to_string(r.found));
    p.state.shell.CurrentConditionId = r.currentConditionId;
    long long underTheEditor = -1;
    WithModal([&] { ASSERT_TRUE(p.main->OpenWindow(r.window)); },
              [&](QWidget* editor) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
                r.mark(p, editor);
                underTheEditor = c.StoredColumnCount;
                QTest::keyClick(editor, Qt::Key_Escape);
              });
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(p.WaitUntilSettled());
    EXPECT_EQ(underTheEditor, r.marked) << "the columns of the cells marked, while the editor was open";
    ASSERT_EQ(c.StoredColumnCount, r.found);
    EXPECT_EQ(c.PassedColumnCount, r.found);
    EXPECT_TRUE(std::equal(found.begin(), found.end(), c.ColumnsStore.Rows().begin() + 1));
    EXPECT_EQ(Counters(p), counters);
    EXPECT_EQ(Counter(p, 4), std::to_string(r.found)) << "Col. condizionate";
    EXPECT_EQ(p.state.system.SystemModified, 0);
    EXPECT_EQ(p.state.conditions.ConditionsModified, 0);
  }
}

// A saved system of 1..35 (324,632 columns) in a columns store of 100,000,
// so that 224,632 of its columns lie in the overflow file; "Calcolo
// Immediato" on, "Somma" cells clicked, then Esc on a full disk, where the
// overflow file cannot be put back. Straight away on 80..100 (119,862), and
// after a first use closed with "OK" on 80..100, the second clicking 76..79
// and 101..104 (160,412). The user is told; no columns stay, so that none
// of another run stands beside the store; "Salva" keeps the saved files
// unless the user agrees; "Salva con nome" writes no column that is not the
// system's; and once space is freed the saved system opens whole.
TEST_F(LiveRecountClose, EscOnAFullDiskTellsAndNoLaterSaveHoldsAColumnOfAnotherRun) {
  const SumCondition sums;
  auto cells = [](std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> v;
    for (const auto& [lo, hi] : ranges)
      for (int x = lo; x <= hi; ++x) v.push_back(x);
    return v;
  };
  auto read = [](const std::filesystem::path& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  };
  for (const bool okFirst : {false, true}) {
    SCOPED_TRACE(okFirst ? "OK on 80..100, then 76..79 and 101..104" : "80..100");
    FreshProgram p(FreshProgram::kAsTheProgram);
    ColumnsState& c = p.state.columns;
    c.StoreCapacity = 100000;  // a machine short of memory
    c.ColumnsStore.Allocate(c.StoreCapacity);
    ASSERT_NO_FATAL_FAILURE(DevelopFirstNumbers(p, 35, 100000));  // the store's part of them
    ASSERT_EQ(c.TotalColumnCount, 324632);
    p.state.system.SaveColumnsWithSystem = 1;  // "Salva le Colonne insieme al sistema"
    p.state.system.CurrentSystemName = "trentacinque";
    ASSERT_TRUE(SaveCurrentSystem(p.state));
    const std::filesystem::path sse = p.state.Path("kvt\\trentacinque.sse");
    const std::filesystem::path cna = p.state.Path("kvt\\trentacinque.cna");
    const std::string savedSse = read(sse), savedCna = read(cna);
    ASSERT_EQ(std::count(savedCna.begin(), savedCna.end(), '\n'), 324632) << "saved with its columns";
    p.state.system.ImmediateRecount = 1;
    p.state.shell.CurrentConditionId = sums.currentIdOfFirstKind;
    const Marker m = ValueTableMarker();
    auto click = [&](QWidget* editor, const std::vector<int>& values) {
      for (int v : values) {
        m.mark(editor, v, LastMark::Click, [&] { EXPECT_TRUE(p.WaitUntilSettled()); });
        EXPECT_TRUE(p.WaitUntilSettled());
      }
    };
    if (okFirst) {
      WithModal([&] { ASSERT_TRUE(p.main->OpenWindow("CondizioneDue")); },
                [&](QWidget* editor) {
                  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
                  click(editor, cells({{80, 100}}));
                  m.ok(editor)->click();
                });
      ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
      ASSERT_TRUE(p.WaitUntilSettled());
      ASSERT_EQ(c.TotalColumnCount, 119862);
    }
    long long underTheEditor = -1;
    std::optional<ScopedHook> diskFull;
    p.hooks.shown.clear();
    WithModal([&] { ASSERT_TRUE(p.main->OpenWindow("CondizioneDue")); },
              [&](QWidget* editor) {
                ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
                click(editor, okFirst ? cells({{76, 79}, {101, 104}}) : cells({{80, 100}}));
                underTheEditor = c.TotalColumnCount;
                diskFull.emplace(SimulateDiskFullAfter, 0LL);
                QTest::keyClick(editor, Qt::Key_Escape);
              });
    ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_TRUE(p.WaitUntilSettled());
    diskFull.reset();
    EXPECT_EQ(underTheEditor, okFirst ? 160412 : 119862);

    // Told in the program's words, and no columns left beside another run's.
    const bool told = std::any_of(p.hooks.shown.begin(), p.hooks.shown.end(), [](const MessageRequest& r) {
      return r.caption == "Disco pieno:" && r.lines[2] == "impossibile scrivere il file kvt.kvt.";
    });
    EXPECT_TRUE(told);
    EXPECT_EQ(c.TotalColumnCount, 0);
    EXPECT_EQ(c.StoredColumnCount, 0);
    EXPECT_EQ(Counter(p, 4), "0") << "the board's columns";
    EXPECT_EQ(p.state.system.SystemModified, 1);

    // "Salva" over the saved system asks first (Esc): its files stay.
    p.hooks.shown.clear();
    p.main->MenuEntry("MenuFile", 4)->trigger();
    EXPECT_TRUE(std::any_of(p.hooks.shown.begin(), p.hooks.shown.end(),
                            [](const MessageRequest& r) { return r.caption == "Salva sistema:  trentacinque.sse"; }));
    EXPECT_TRUE(read(sse) == savedSse);
    EXPECT_TRUE(read(cna) == savedCna);
    // "Salva col nome": the columns it writes are the system's (sums in
    // 80..100 after the first use's "OK"), each once, as many as it says.
    WithModal([&] { p.main->MenuEntry("MenuFile", 5)->trigger(); },
              [](QWidget* modal) {
                auto* d = qobject_cast<GestioneSalva*>(modal);
                ASSERT_NE(d, nullptr);
                d->TextNome()->setText("copia");
                d->CommChiudi(0)->click();
              });
    // The prompt's answer stays in FormArgument, which the wait for a settled
    // program takes for a run's lock.
    p.state.shell.FormArgument.clear();
    EXPECT_EQ(p.state.system.CurrentSystemName, "copia");
    EXPECT_EQ(p.state.system.SystemModified, 0) << "saved";
    const std::string copy = read(p.state.Path("kvt\\copia.cna"));
    const char* at = copy.data();
    const char* end = at + copy.size();
    std::set<std::array<std::uint8_t, 5>> seen;
    long long written = 0, foreign = 0, repeated = 0;
    for (ColumnNumbers column; ReadColumnsFileNumber(at, end, column[0]);) {
      for (int k = 1; k < 5; ++k) ASSERT_TRUE(ReadColumnsFileNumber(at, end, column[k]));
      ++written;
      const int sum = std::accumulate(column.begin(), column.end(), 0);
      foreign += okFirst && (sum < 80 || sum > 100) ? 1 : 0;
      repeated += seen.insert(column).second ? 0 : 1;
    }
    EXPECT_EQ(foreign, 0);
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(written, c.TotalColumnCount);

    // Space freed: the saved system opens with all its columns.
    p.state.system.CurrentSystemName = "trentacinque";
    ASSERT_TRUE(ReadSystemFile(p.state));
    EXPECT_EQ(c.TotalColumnCount, 324632);
    EXPECT_EQ(c.StoredColumnCount, 100000);
  }
}

}  // namespace
}  // namespace kvt::testing
