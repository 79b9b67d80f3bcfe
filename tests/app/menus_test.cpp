// The main window's menu bar, the commands on the system and the toolbar's
// dispatch, driven offscreen on a program folder of its own, with the real
// boards, the real development engine and the real save and open windows.
#include <QAction>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTranslator>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <tuple>

#include "../scripted_message_box.h"
#include "../support/file_bytes.h"
#include "../support/modal_closers.h"
#include "../support/wait_for.h"

#include "app/guida.h"
#include "app/serovanta.h"
#include "app/program_engines.h"
#include "app/program_hooks.h"
#include "app/startup.h"
#include "app/bar.h"
#include "analysis/ui/comfronto.h"
#include "analysis/ui/comfronto2.h"
#include "analysis/ui/confrontiamo.h"
#include "analysis/ui/tortaa.h"
#include "archive/ui/copia_archivio.h"
#include "reduced/personal/ui/personal_reduced_dialogs.h"
#include "reduced/personal/ui/ridotti.h"
#include "conditions/assistants/ui/rendimento_condizioni.h"
#include "conditions/board/board_cells.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/quadri/ui/col_and_or.h"
#include "conditions/editors/ui/livellazione.h"
#include "conditions/editors/ui/value_cell_editor.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "conditions/engine/recount_controller.h"
#include "conditions/yield/ui/rendimento_condizione.h"
#include "conditions/yield/yield_row_editors.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/common_dialogs.h"
#include "platform/shell_open.h"
#include "platform/stand_in_hold.h"
#include "platform/fine_apri.h"
#include "system/columns_file.h"
#include "system/current_system.h"
#include "printing/ui/quote.h"
#include "printing/ui/stampa_tab.h"
#include "system/columns_text.h"
#include "system/ui/gestione_salva.h"
#include "system/ui/gestione_sistemi.h"
#include "system/ui/importa_da_testo.h"
#include "system/ui/pronostico.h"
#include "system/ui/sviluppatore.h"
#include "printing/ui/imposta_stampa.h"
#include "printing/ui/inpos_ce2.h"
#include "printing/ui/inpos_cedolina.h"
#include "printing/receipt_content.h"
#include "core/scoped_hook.h"
#include "crossword/ui/cruciverba.h"
#include "crossword/ui/cruciverba3.h"
#include "crossword/ui/cruciverba_spoglio.h"
#include "crossword/ui/cruciverba_informazioni.h"
#include "crossword/ui/prospetto_cruciverba.h"
#include "printing/ui/frm_printer_preview.h"
#include "platform/flex_grid.h"
#include "../crossword/crossword_fixture.h"
#include "reduced/pyramid/ui/cedolina_con_disegno.h"
#include "reduced/ui/gest_ridotti.h"
#include "statistics/ui/stat_computer.h"

namespace fs = std::filesystem;
using namespace kvt;
using kvt::testing::ReadBytes;
using kvt::testing::WriteBytes;
using kvt::testing::ScriptedMessageBox;
using kvt::testing::ArmCloser;
using kvt::testing::OnNextModal;

namespace {

// The program's own hooks, with the message box answered from a script
// (its Esc answer when the script runs out).
using ScriptedHooks = ScriptedMessageBox<ProgramHooks>;

// Runs the event loop in slices of at most 20 ms until `done` holds or `ms` has passed. It has to
// be called on the GUI thread, because tasks posted by the engines arrive there as queued calls
// and would not run while the test merely slept. The condition is tested once more at the end, so
// a result that comes in the last slice still counts. The default of 30 seconds is a ceiling and
// not a delay: a condition that already holds returns at once.
bool WaitUntil(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The program as main() assembles it, on a fresh program folder.
struct Program {
  // Members are destroyed in reverse order of declaration, so the folder, declared first, is
  // removed last, when the state, the engines and the window that work in it are already gone.
  QTemporaryDir dir;
  ProgramState state;
  ScriptedHooks hooks;
  // Hands a task to the application object's thread as a queued call. A task posted by a worker
  // thread therefore waits until the GUI thread processes events, which is why each wait in these
  // tests has to pump the loop.
  UiPoster post = [](std::function<void()> task) {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  };
  std::unique_ptr<ProgramEngines> engines;
  std::unique_ptr<RecountController> recount;
  ShellServices services = DefaultShellServices();
  std::unique_ptr<Serovanta> w;
  std::deque<int> platformAnswers;  // the platform's own box: 6 yes, 7 no
  // Counts the requests to end the process. The hook that would end the program only adds one
  // here, so a test can assert that an error did not close it.
  int ended = 0;

  // The order matters. The home folder is set before the state is prepared on it, the hooks are in
  // place before the engines receive them, and the recount controller is built from engines that
  // exist. The services are filled in before the window is constructed, since it receives them as
  // an argument. The window is known to the hooks before Form_Load runs.
  Program() {
    state.home = (dir.path() + "/home").toStdString();
    PrepareProgramState(state);
    state.hooks = &hooks;
    engines = std::make_unique<ProgramEngines>(state, &hooks, post);
    recount = std::make_unique<RecountController>(state, *engines, post);
    // The state holds a plain pointer to the controller; the unique_ptr above owns it.
    state.run.Recount = recount.get();
    services.EndProcess = [this] { ++ended; };
    // The toolbar's settings go into the temporary folder too, so a layout saved by one test
    // cannot reach another test or the settings of the user who runs them.
    services.ToolbarSettingsFile = (dir.path() + "/toolbar.ini").toStdString();
    // Answers the platform's own box from the queue, first in, first out. With nothing queued the
    // answer is 7, a "no", so a test that forgets to prepare an answer refuses a replacement
    // instead of hanging on a real box.
    services.ShowPlatformMessage = [this](ProgramState&, QWidget*) {
      if (platformAnswers.empty()) return 7;
      const int a = platformAnswers.front();
      platformAnswers.pop_front();
      return a;
    };
    // Builds the real conditions board, puts it in the main window's MDI area and tells the hooks
    // about it. The lambda captures `this`, as the other services do, so a Program has to stay
    // where it was constructed.
    services.LoadConditionsBoard = [this](Serovanta& win) -> QWidget* {
      auto* b = new CondizioniInGioco(state);
      win.mdiArea()->addSubWindow(b);
      hooks.SetConditionsBoard(b);
      return b;
    };
    services.LoadPredictionBoard = [this](Serovanta& win) -> QWidget* {
      auto* b = new Pronostico(state);
      PredictionBoardLinks links;
      // The board asks for a save through this link and gets back the cancel flag that
      // SalvareIlFile fills in; it starts at 0, so a save that never touches the flag reads as not
      // cancelled.
      links.salvareIlFile = [&win] {
        std::int32_t cancel = 0;
        win.SalvareIlFile(cancel);
        return static_cast<int>(cancel);
      };
      links.openWindow = [&win](const std::string& name) { return win.OpenWindow(name); };
      links.windowAvailable = [&win](const std::string& name) { return win.WindowAvailable(name); };
      // The links are set before the board enters the MDI area, so it cannot be shown without
      // them.
      b->SetLinks(std::move(links));
      win.mdiArea()->addSubWindow(b);
      hooks.SetPredictionBoard(b);
      return b;
    };
    w = std::make_unique<Serovanta>(state, services);
    hooks.SetOwner(w.get());
    hooks.SetMainWindow(w.get());
    // EXPECT and not ASSERT, since a fatal assertion leaves its function with a return statement
    // that a constructor does not accept. A failed load is reported and the test goes on.
    EXPECT_TRUE(w->Form_Load());
  }
  ~Program() {
    // A closer whose window never showed fails this test, and acts on no
    // window of a later one.
    kvt::testing::EndClosers();
    // The window is destroyed first, then the controller built from the engines. The remaining
    // members follow on their own: the engines, the hooks, the state and at last the folder.
    w.reset();
    recount.reset();
  }

  // Finds an entry by the name of its array and its index in it, the address used throughout these
  // tests. A missing entry is reported here with both parts of the address, but the null pointer
  // is still returned, so a test that means to go on after such a failure checks the result
  // itself.
  QAction* Entry(const char* array, int index) {
    QAction* a = w->MenuEntry(array, index);
    EXPECT_NE(a, nullptr) << array << " " << index;
    return a;
  }
  // Reads the state of the menu's own action in the menu bar, not that of the entries inside it.
  // Positions run from 0 to 10; the column menu is 3 and the help menu is 10.
  bool MenuEnabled(int position) { return w->TopMenu(position)->menuAction()->isEnabled(); }
  // Puts the numbers 1 to `count` in play and takes the rest up to 55 out, which also clears a
  // fixed mark of 2 left by an earlier step. With 6, numbers 1 to 6 become 1 and 7 to 55 become 0.
  // The array is written behind the board's back, hence the refresh.
  void SetPrediction(int count) {
    for (int n = 1; n <= 55; ++n) state.system.Prediction[n] = n <= count ? 1 : 0;
    w->board()->RefreshPredictionBoard();
  }
  // Waits until the controller is idle and the shell's argument is empty again. When nothing has
  // been started it returns true at once, so it belongs after the command that starts a run, and a
  // result such as the column count has to be checked as well.
  bool Developed() {
    return WaitUntil([this] { return !recount->Running() && state.shell.FormArgument.empty(); });
  }
  // "Salva col nome" answered with `name` typed into the prompt.
  void SaveAs(const QString& name) {
    // The answer is armed before the entry is triggered, because the trigger returns only after
    // the prompt has closed. The name is captured by value, so the armed answer does not depend on
    // the caller's string.
    OnNextModal<GestioneSalva>([name](GestioneSalva& d) {
      d.TextNome()->setText(name);
      d.CommChiudi(0)->click();
      // A name the prompt itself refuses: the user gives up.
      if (d.isVisible()) d.CommChiudi(1)->click();
    });
    Entry("MenuFile", 5)->trigger();
  }
  // Gives a path inside this test's program folder, so `p / "kvt/primo.sse"` names a file under
  // the temporary home.
  fs::path operator/(const char* rel) const { return state.home / rel; }
};

// A stand-in for a window that later work brings, to watch an entry run.
void RegisterWatched(Serovanta& w, const char* name, std::vector<std::string>& opened) {
  // Registering a name again replaces the window known under it, so this also works on names the
  // program has a real window for. The list is held by reference and the name as a plain pointer:
  // pass a string literal, and a list that lives as long as entries are triggered.
  w.RegisterWindow(name, [&opened, name] { opened.push_back(name); });
}

}  // namespace

// Pins the menu bar as it stands right after loading, with no columns and no system developed.
// Many later tests reach entries by the same array names and indexes, so a shift in the numbering
// shows up here first.
TEST(MainMenu, StructureCaptionsKeysAndStartingStates) {
  Program p;
  const char* captions[] = {"&Sistemi", "&Condizioni", "&Elaborazione", "A&nalizza sistema", "&Utilità",
                            "Elabora Condi&zioni", "&Archivio", "Statist&iche", "S&tampa", "&Ricevitoria",
                            "&Help"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(p.w->TopMenu(i)->title(), QString::fromUtf8(captions[i])) << i;
  // Eleven menus sit at positions 0 to 10. A position past the end gives null and not a failure.
  EXPECT_EQ(p.w->TopMenu(11), nullptr);

  // One expected entry: its address, its caption, its shortcut as text and its starting state. An
  // empty key means no shortcut, since an empty string makes an empty QKeySequence.
  struct Row {
    const char* array;
    int index;
    const char* caption;
    const char* key;
    bool enabled;
    bool visible;
  };
  const Row rows[] = {
      {"MenuFile", 1, "Nuovo", "", true, true},
      {"MenuFile", 2, "Apri", "F3", true, true},
      {"MenuFile", 5, "Salva col nome", "", true, true},
      {"MenuFile", 6, "Import\\Export", "", true, true},
      {"MenuFile", 8, "Salva colonne su file di testo", "", false, true},
      {"MenuFile", 11, "Esci", "F2", true, true},
      {"CondProgramma", 1, "Baricentro", "", true, true},
      {"CondProgramma", 9, "---------", "", true, true},
      {"CondProgramma", 35, "Ritardi Vari", "", true, true},
      {"CondProgramma", 41, "Link", "", true, true},
      {"CondProgramma", 42, "Punti tra Condizioni", "", true, true},
      {"CondProgramma", 44, "Livello", "", true, true},
      {"Condizioni", 1, "Imposta sistema", "F11", true, true},
      {"Condizioni", 3, "Sviluppa Colonne", "F5", true, true},
      {"Condizioni", 4, "Condizioni sul sistema", "", false, true},
      {"Condizioni", 5, "Cruciverba", "F12", true, true},
      {"Condizioni", 9, "Pronostico", "", false, false},
      {"Condizioni", 10, "Condizioni", "", false, false},
      {"ColonneSistema", 2, "Spoglio", "F7", true, true},
      {"ColonneSistema", 5, "Distribuzione vincite", "F4", true, true},
      {"MenuColVincenti", 3, "Musica midi", "", true, true},
      {"MenuColVincenti", 4, "Inserisci sfondo", "", true, true},
      {"ElabCondiz", 1, "Nati Stanchi...", "", false, true},
      {"MenuArchivio", 1, "Aggiornamento archivio", "F9", true, true},
      {"MenuArchivio", 4, "Backup Archivio", "", true, true},
      {"MenuArchivio", 7, "Impostazioni di Ricerca", "", true, true},
      {"StatistTutte", 6, "Numeri Spia", "", true, true},
      {"MenuStampa", 1, "", "", false, false},
      {"MenuStampa", 2, "Stampa schedine", "F8", false, true},
      {"MenuStampa", 3, "Stampa tabulato", "", false, true},
      {"MenuStampa", 4, "Imposta stampa", "", true, true},
      {"Ricevitori", 0, "Ridotti Immediati", "Ctrl+A", true, true},
      {"Ricevitori", 1, "Schedine da Banco", "Ctrl+B", false, false},
      {"Ricevitori", 2, "Ridotti Automatici", "Ctrl+C", false, false},
      {"MenHelp", 1, "Help", "", true, true},
      {"MenHelp", 3, "Controlla aggiornamento Programma", "", true, true},
      {"MenHelp", 6, "Informazioni su: KVT-Serovanta", "", true, true},
  };
  for (const Row& r : rows) {
    QAction* a = p.Entry(r.array, r.index);
    // Entry has already reported the missing address, so the loop moves on and still checks the
    // other rows.
    if (!a) continue;
    SCOPED_TRACE(std::string(r.array) + " " + std::to_string(r.index));
    EXPECT_EQ(a->text(), QString::fromUtf8(r.caption));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.key)));
    EXPECT_EQ(a->isEnabled(), r.enabled);
    EXPECT_EQ(a->isVisible(), r.visible);
  }
  // A separator takes up an index like any entry. Indexes past the end of an array, and gaps
  // inside it such as 6 in "Condizioni", give null.
  EXPECT_TRUE(p.Entry("MenuFile", 7)->isSeparator());
  EXPECT_EQ(p.w->MenuEntry("MenuFile", 12), nullptr);
  EXPECT_EQ(p.w->MenuEntry("Condizioni", 6), nullptr);
  // Without columns the column menu at position 3 is the one menu switched off.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(p.MenuEnabled(i), i != 3) << i;

  // The toolbar as designed, with the buttons of missing windows off.
  EXPECT_TRUE(p.w->ToolbarEnabled());
  for (int b : {1, 2, 3, 20, 21, 23, 25}) EXPECT_TRUE(p.w->ToolbarButtonEnabled(b)) << b;
  for (int b : {4, 6, 7, 10, 16, 17, 22}) EXPECT_FALSE(p.w->ToolbarButtonEnabled(b)) << b;
}

// Three switches act on the same menus and must not undo each other: whether columns exist,
// whether a development holds the lock, and whether the main window is locked while a file is
// read. The test turns them on and off in overlapping order and checks menus, entries and buttons
// after each step.
TEST(MainMenu, ColumnCommandsAndDevelopmentLockSwitchEntriesMenusAndButtons) {
  Program p;
  std::vector<std::string> opened;
  RegisterWatched(*p.w, "ColonneSulVideo", opened);
  RegisterWatched(*p.w, "StampaTab", opened);
  QAction* tabulato = p.Entry("MenuStampa", 3);
  EXPECT_FALSE(tabulato->isEnabled());  // the window came, the columns did not
  EXPECT_FALSE(p.w->ToolbarButtonEnabled(17));
  EXPECT_TRUE(p.w->ToolbarButtonEnabled(5));  // enabled as designed

  // One call switches several things together: the column menu, the entries that print or show
  // columns, and their toolbar buttons. "Stampa tabulato" needs both this call and a registered
  // window.
  p.hooks.EnableColumnCommands();
  EXPECT_TRUE(p.MenuEnabled(3));
  EXPECT_TRUE(p.Entry("ColonneSistema", 1)->isEnabled());
  EXPECT_TRUE(tabulato->isEnabled());
  EXPECT_TRUE(p.Entry("MenuStampa", 2)->isEnabled());
  EXPECT_TRUE(p.w->ToolbarButtonEnabled(5));
  EXPECT_TRUE(p.w->ToolbarButtonEnabled(17));
  p.Entry("ColonneSistema", 1)->trigger();
  EXPECT_EQ(opened, std::vector<std::string>{"ColonneSulVideo"});

  // A development with "Blocca" locks every menu; its end gives them back,
  // the column menu as the columns say.
  p.hooks.SetDevelopmentMenusEnabled(false);
  p.hooks.SetToolbarEnabled(false);
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(p.MenuEnabled(i)) << i;
  EXPECT_FALSE(p.w->ToolbarEnabled());
  p.hooks.DisableColumnCommands();
  EXPECT_FALSE(p.MenuEnabled(3));
  // The column commands were withdrawn while the lock was on. Unlocking must therefore work out
  // the column menu from the present state; giving back what was enabled when the lock began would
  // wrongly offer menu 3.
  p.hooks.SetDevelopmentMenusEnabled(true);
  p.hooks.SetToolbarEnabled(true);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(p.MenuEnabled(i), i != 3) << i;
  EXPECT_FALSE(tabulato->isEnabled());
  EXPECT_FALSE(p.w->ToolbarButtonEnabled(5));

  // A columns file being read locks all but the help and the column menu.
  p.hooks.EnableColumnCommands();
  p.hooks.LockMainWindow(true);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(p.MenuEnabled(i), i == 3 || i == 10) << i;
  EXPECT_FALSE(p.w->predictionBoard()->isEnabled());
  EXPECT_FALSE(p.w->conditionsBoard()->isEnabled());
  p.hooks.LockMainWindow(false);
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(p.MenuEnabled(i)) << i;
  EXPECT_TRUE(p.w->predictionBoard()->isEnabled());
}

// Opens the same window by two routes, the menu entry and the toolbar action, and expects the same
// behaviour from each.
TEST(MainMenu, WinDistributionOpensFromItsEntryAndToolbarKeyOnceColumnsExist) {
  Program p;
  QAction* entry = p.Entry("ColonneSistema", 5);
  // Columns in the store are numbered from 1. The test fills slot 1 by hand and sets both counts
  // to 1, which stands for a finished development without running one.
  p.state.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  p.state.columns.StoredColumnCount = p.state.columns.TotalColumnCount = 1;
  p.SetPrediction(5);
  p.hooks.EnableColumnCommands();
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_TRUE(p.w->ToolbarButtonEnabled(9));  // the key "DistVincite"
  int opened = 0;
  // Waits for the count in the window to end and the grid to hold its 15 rows before closing, so
  // the stored cells checked at the end are complete.
  auto look = [&](kvt::Comfronto2& d) {
    ++opened;
    EXPECT_TRUE(WaitUntil([&] { return !d.Running() && d.Grid()->Rows() == 15; }));
    d.Button(5)->click();
  };
  // An armed answer serves one window, so it is armed again before the second route.
  OnNextModal<kvt::Comfronto2>(look);
  entry->trigger();
  OnNextModal<kvt::Comfronto2>(look);
  p.w->RunToolbarAction("DistVincite");
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(p.state.columns.WinDistributionCells(1, 0), "15");
}

TEST(MainMenu, ChartDistributionAndComparisonOpenFromTheirEntriesAndToolbarKeys) {
  Program p;
  p.state.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  p.state.columns.StoredColumnCount = p.state.columns.TotalColumnCount = 1;
  p.state.archive.ArchiveDrawCount = 0;  // the comparison then runs nothing
  p.SetPrediction(6);
  p.hooks.EnableColumnCommands();
  int opened = 0;
  auto closeWhenIdle = [&](auto& d) {
    ++opened;
    // These passes let the first showing start its count. Without them the wait below could find
    // Running() false before the work had begun and close the window too early.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();  // the first showing's count
    EXPECT_TRUE(WaitUntil([&] { return !d.Running() && d.Esci(0)->text() == "Chiudi"; }));
    d.Esci(0)->click();
  };
  struct Case {
    int entry;
    const char* key;
  };
  // Three windows, each by two routes. The numbers are indexes in "ColonneSistema" and the keys
  // name the toolbar actions that must lead to the same window.
  for (const Case c : {Case{4, "Probabilita"}, Case{3, "Torta"}, Case{6, "ConfrontoStema"}}) {
    QAction* entry = p.Entry("ColonneSistema", c.entry);
    ASSERT_TRUE(entry->isEnabled()) << c.key;
    for (int way = 0; way < 2; ++way) {
      // Remembering the number of windows opened so far makes a route that opens nothing fail on
      // its own key and way.
      const int before = opened;
      // The window type is a template argument and cannot come from the table, so the entry number
      // chooses which of the three is armed.
      if (c.entry == 4) OnNextModal<kvt::Comfronto>(closeWhenIdle);
      if (c.entry == 3) OnNextModal<kvt::Tortaa>(closeWhenIdle);
      if (c.entry == 6) OnNextModal<kvt::Confrontiamo>(closeWhenIdle);
      if (way == 0) entry->trigger();
      else p.w->RunToolbarAction(c.key);
      EXPECT_EQ(opened, before + 1) << c.key << " " << way;
    }
  }
  // Of the six draws of five that the numbers 1 to 6 allow, one is the stored column 1 to 5 itself
  // and the other five contain 6, sharing exactly four numbers with it: 5 / 6 = 83.3333 percent.
  EXPECT_EQ(p.state.columns.WinChartTexts(0, 4), "083.3333");
  EXPECT_EQ(p.state.columns.NumberOccurrences[5], 1);
}

TEST(MainMenu, ArchiveCopyEntriesHandTheModeAndLeaveTheArgumentEmpty) {
  Program p;
  struct Case {
    int index;
    bool backup;
  };
  for (const Case c : {Case{4, true}, Case{5, false}}) {
    // A leftover value is planted in each round. The restore entry must clear it before its window
    // opens, and neither entry may leave an argument behind for the next window.
    p.state.shell.FormArgument = "Ok";
    bool seen = false;
    std::string argument;
    OnNextModal<CopiaArchivio>([&](CopiaArchivio& d) {
      seen = true;
      EXPECT_EQ(d.BackupMode(), c.backup);
      // The argument is read while the window is open, because it is empty again by the time the
      // trigger returns.
      argument = p.state.shell.FormArgument;
      d.reject();
    });
    p.Entry("MenuArchivio", c.index)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(argument, c.backup ? "DuplicaArchivio" : "");
    EXPECT_EQ(p.state.shell.FormArgument, "");
  }
}

TEST(MainMenu, AnErrorInTheSystemsMenuIsToldAndTheProgramGoesOn) {
  Program p;
  // The replacement window checks the flag that entry 3 sets for the time of the opening and then
  // throws. The test afterwards expects the flag back at 0: were it left at 5 after the failure,
  // the next ordinary opening would start with it.
  p.w->RegisterWindow("GestioneSistemi", [&p] {
    EXPECT_EQ(p.state.system.OpenPreviousVersion, 5);
    throw std::runtime_error("broken");
  });
  p.Entry("MenuFile", 3)->trigger();
  // ASSERT, because the lines below read the first message and need it to exist.
  ASSERT_EQ(p.hooks.shown.size(), 1u);
  EXPECT_EQ(p.hooks.shown[0].style, 113);
  EXPECT_EQ(p.hooks.shown[0].caption, "Errore:");
  EXPECT_EQ(p.hooks.shown[0].lines[0], "Errore  imprevisto  N° =  5");
  EXPECT_EQ(p.state.system.OpenPreviousVersion, 0);
  EXPECT_EQ(p.ended, 0);
  EXPECT_TRUE(p.Entry("MenuFile", 1)->isEnabled());

  // A window that goes away is no longer offered.
  p.w->RegisterWindow("GestioneSistemi", {});
  // An empty handler counts as no window at all, so the entry that opens this name is switched off
  // with it.
  EXPECT_FALSE(p.Entry("MenuFile", 2)->isEnabled());
}

TEST(MainMenu, HelpOpensTheOneViewerAtTheActiveWindowsTopic) {
  Program p;
  std::vector<QUrl> urls;
  // Takes the place of the platform's opener and records each address. ScopedHook puts the former
  // responder back when the test ends; the empty list further down proves that help stays inside
  // the program.
  ScopedHook responder(SetShellOpenResponder, [&urls](const QUrl& u) { urls.push_back(u); });
  // The stream is a temporary and closes at the end of this statement, so the page is complete on
  // disk before the viewer looks for it.
  std::ofstream(p / "help/finestre/Pronostico.html") << "<h1>Pronostico:</h1>";
  QMdiSubWindow* board = nullptr;
  for (QMdiSubWindow* sub : p.w->mdiArea()->subWindowList())
    if (qobject_cast<Pronostico*>(sub->widget())) board = sub;
  ASSERT_NE(board, nullptr);
  // The topic follows the active child window, so the prediction board is made active before the
  // entry is run.
  p.w->mdiArea()->setActiveSubWindow(board);
  p.Entry("MenHelp", 1)->trigger();
  Guida* viewer = p.w->helpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->Topic(), 2097);
  EXPECT_EQ(viewer->CurrentPage(), "finestre/Pronostico.html");
  EXPECT_TRUE(urls.empty());
  EXPECT_TRUE(p.hooks.shown.empty());

  // No window active: the main window's own page, in the same viewer.
  for (QMdiSubWindow* sub : p.w->mdiArea()->subWindowList()) sub->hide();
  // The children are hidden and the active one is cleared, so the main window is left as the
  // source of the topic.
  p.w->mdiArea()->setActiveSubWindow(nullptr);
  p.Entry("MenHelp", 1)->trigger();
  EXPECT_EQ(p.w->helpViewer(), viewer);
  EXPECT_EQ(viewer->CurrentPage(), "finestre/Serovanta.html");
}

// With nothing on the computer to open web pages, "Home Page" says so.
TEST(MainMenu, HomePageWithNoBrowserSaysSo) {
  // One program serves both rounds: first with an opener that reports success, then with one that
  // reports failure. Clearing the messages between them keeps the counts of each round apart.
  Program p;
  for (const bool browser : {true, false}) {
    SCOPED_TRACE(browser ? "browser" : "no browser");
    std::vector<QUrl> urls;
    // The value returned tells the program whether the address could be opened; false plays a
    // computer with no browser. The address must be requested once in both rounds, and a message
    // may follow only in the second.
    ScopedHook responder(SetShellOpenResponder, [&](const QUrl& u) {
      urls.push_back(u);
      return browser;
    });
    p.hooks.shown.clear();
    p.Entry("MenHelp", 4)->trigger();
    ASSERT_EQ(urls.size(), 1u);
    ASSERT_EQ(p.hooks.shown.size(), browser ? 0u : 1u);
    if (!browser) {
      EXPECT_EQ(p.hooks.shown[0].caption, "Home Page:");
    }
  }
}

// Walks one program through the cases in order, and each step relies on the name and the files
// left by the one before. The two numbers after a step say whether a file was written and whether
// the system's name changed.
TEST(SystemCommands, SaveAsRefusesKeepsOrWritesAsTheCasesSay) {
  Program p;
  p.SetPrediction(6);
  p.state.system.CurrentSystemName = "primo";
  p.state.system.SystemModified = 0;

  // The current name on an unchanged system: nothing written, nothing asked.
  p.SaveAs("primo");
  EXPECT_FALSE(fs::exists(p / "kvt/primo.sse"));
  EXPECT_TRUE(p.hooks.shown.empty());

  // The archive's name, whatever its case, is refused; the name stays.
  for (const char* name : {"archivio", "Archivio", "ARCHIVIO"}) {
    // Cleared in each round, so that the single message counted below belongs to this spelling of
    // the name.
    p.hooks.shown.clear();
    p.SaveAs(name);
    ASSERT_EQ(p.hooks.shown.size(), 1u) << name;
    EXPECT_EQ(p.hooks.shown[0].style, 113);
    EXPECT_EQ(p.hooks.shown[0].caption, "Avviso:");
    EXPECT_EQ(p.hooks.shown[0].lines[1], "Non e possibile salvare un sistema col nome ''archivio''");
    EXPECT_EQ(p.hooks.shown[0].lines[2], "Cambiare nome a questo sistema.. grazie!!");
    EXPECT_EQ(p.state.system.CurrentSystemName, "primo");
    EXPECT_EQ(p.state.shell.FormArgument, "");
  }
  EXPECT_FALSE(fs::exists(p / "kvt/archivio.sse"));
  EXPECT_FALSE(fs::exists(p / "kvt/Archivio.sse"));

  // A name that would leave the folder is refused.
  p.hooks.shown.clear();
  p.SaveAs("../fuori");
  EXPECT_EQ(p.hooks.shown.size(), 1u);
  EXPECT_EQ(p.state.system.CurrentSystemName, "primo");
  EXPECT_FALSE(fs::exists(p / "fuori.sse"));

  // A new name: written under it, the captions follow.
  p.hooks.shown.clear();
  p.SaveAs("secondo");
  ASSERT_TRUE(fs::exists(p / "kvt/secondo.sse"));
  EXPECT_EQ(p.state.system.CurrentSystemName, "secondo");
  EXPECT_TRUE(p.w->windowTitle().endsWith("secondo.cna"));
  // The bytes are kept, so that later steps can tell a file left alone from one written again with
  // other content.
  const std::string saved = ReadBytes(p / "kvt/secondo.sse");

  // An existing file, replacement refused: the former name stays, the
  // file is untouched.
  p.state.system.CurrentSystemName = "terzo";
  // Number 20 is put in play so that the system differs from the saved one. Without that
  // difference a rewritten file could hold the same bytes, and neither comparison below would
  // prove anything.
  p.state.system.Prediction[20] = 1;
  p.state.system.SystemModified = 1;
  p.platformAnswers = {7};
  p.SaveAs("secondo");
  EXPECT_EQ(p.state.system.CurrentSystemName, "terzo");
  EXPECT_EQ(ReadBytes(p / "kvt/secondo.sse"), saved);
  // A refused replacement leaves the system marked as changed, so it will still be offered for
  // saving.
  EXPECT_EQ(p.state.system.SystemModified, 1);

  // Replacement agreed: written.
  p.platformAnswers = {6};
  p.SaveAs("secondo");
  EXPECT_EQ(p.state.system.CurrentSystemName, "secondo");
  EXPECT_NE(ReadBytes(p / "kvt/secondo.sse"), saved);
  EXPECT_EQ(p.state.system.SystemModified, 0);
}

// The same refusal by two ways: the menu explains it in a message, while the toolbar's commands do
// nothing and stay quiet. Neither may start a run or leave the boards disabled.
TEST(SystemCommands, TooFewNumbersTheMenuTellsTheToolbarIsSilent) {
  Program p;
  p.SetPrediction(3);
  p.state.system.Prediction[40] = 2;  // a fixed number counts: four in all

  p.Entry("Condizioni", 3)->trigger();
  ASSERT_EQ(p.hooks.shown.size(), 1u);
  EXPECT_EQ(p.hooks.shown[0].style, 113);
  EXPECT_EQ(p.hooks.shown[0].caption, "Sviluppo:");
  EXPECT_EQ(p.hooks.shown[0].lines[1], "per poter andare allo sviluppo");
  EXPECT_EQ(p.hooks.shown[0].lines[2], "Inserire Min 5 Numeri");

  p.w->RunToolbarAction("SviluppaLeColonne");
  p.w->RunToolbarAction("SoloCalcolo");
  // Still the one message from the menu; the two toolbar commands added none.
  EXPECT_EQ(p.hooks.shown.size(), 1u);
  // "SoloCalcolo" was refused, so its mode must not stay switched on, or the next ordinary
  // development would count without storing columns.
  EXPECT_EQ(p.state.run.CountOnlyMode, 0);
  EXPECT_FALSE(p.recount->Running());
  EXPECT_EQ(p.recount->FinishedRuns(), 0);
  EXPECT_TRUE(p.w->conditionsBoard()->isEnabled());

  // Five with one fixed: it develops.
  p.state.system.Prediction[41] = 1;
  p.Entry("Condizioni", 3)->trigger();
  ASSERT_TRUE(p.Developed());
  EXPECT_EQ(p.recount->FinishedRuns(), 1);
  // Five numbers, one of them fixed, allow exactly one column of five.
  EXPECT_EQ(p.state.columns.StoredColumnCount, 1);
  EXPECT_TRUE(p.MenuEnabled(3));
}

TEST(MainMenu, ShopToolEntriesOpenTheirWindows) {
  Program p;
  // The program's own windows make the entries available.
  for (const auto& [array, index, caption] : {std::tuple{"MenuStampa", 7, "Prospetto Montepremio"},
                                              std::tuple{"Ricevitori", 4, "Partecipanti"},
                                              std::tuple{"Ricevitori", 6, "Cedolina su Schedine"}}) {
    QAction* a = p.Entry(array, index);
    ASSERT_NE(a, nullptr) << caption;
    EXPECT_EQ(a->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(a->isEnabled()) << caption;
  }
  std::vector<std::string> opened;
  // The real windows are replaced by recorders after their entries have been checked, so
  // triggering the entries shows the name each one opens without a modal window to close.
  for (const char* name : {"Montepremi", "DatiClienti", "InposCe2"}) RegisterWatched(*p.w, name, opened);
  p.Entry("MenuStampa", 7)->trigger();
  p.Entry("Ricevitori", 4)->trigger();
  p.Entry("Ricevitori", 6)->trigger();
  EXPECT_EQ(opened, (std::vector<std::string>{"Montepremi", "DatiClienti", "InposCe2"}));
}

// A count-only run fills the counters but stores nothing to look at, so each command that needs
// columns must stay off afterwards. A second, ordinary run on the same program then shows that
// nothing of the count-only mode lingers.
TEST(SystemCommands, CountOnlyShowsTheCountsAndOffersNoColumns) {
  Program p;
  std::vector<std::string> opened;
  RegisterWatched(*p.w, "ColonneSulVideo", opened);
  RegisterWatched(*p.w, "video", opened);
  // With this switch on, an ordinary development opens the condition view "video" when it ends.
  // The recorder registered above makes that visible in `opened`.
  p.state.system.StatisticsSwitch = 1;
  p.SetPrediction(8);

  p.w->RunToolbarAction("SoloCalcolo");
  EXPECT_FALSE(p.w->conditionsBoard()->isEnabled());
  ASSERT_TRUE(p.Developed());
  EXPECT_EQ(p.state.run.CountOnlyMode, 0);
  // Eight numbers taken five at a time: 8 * 7 * 6 / (3 * 2 * 1) = 56.
  EXPECT_EQ(p.w->board()->Counter(4).trimmed(), "56");  // C(8,5) on the board
  EXPECT_FALSE(p.w->ColumnCommandsEnabled());
  EXPECT_FALSE(p.MenuEnabled(3));
  for (int b : {5, 6, 7, 8, 9, 10, 16, 17, 22}) EXPECT_FALSE(p.w->toolbar()->ButtonEnabled(b)) << b;
  EXPECT_TRUE(p.w->toolbar()->ButtonEnabled(20));
  EXPECT_FALSE(p.Entry("Condizioni", 4)->isEnabled());
  EXPECT_TRUE(opened.empty());  // no condition view after a count-only run
  EXPECT_TRUE(p.w->conditionsBoard()->isEnabled());
  EXPECT_TRUE(p.w->ToolbarEnabled());

  // The next ordinary development offers the columns and the view again.
  p.w->RunToolbarAction("SviluppaLeColonne");
  ASSERT_TRUE(p.Developed());
  EXPECT_EQ(p.state.columns.StoredColumnCount, 56);
  EXPECT_TRUE(p.w->toolbar()->ButtonEnabled(5));
  EXPECT_TRUE(p.w->toolbar()->ButtonEnabled(22));
  EXPECT_TRUE(p.w->toolbar()->ButtonEnabled(6));  // "Torta": the number distribution
  EXPECT_TRUE(p.Entry("Condizioni", 4)->isEnabled());
  // Exactly one opening in the whole test, and it comes from the second run.
  EXPECT_EQ(opened, std::vector<std::string>{"video"});
}

TEST(SystemCommands, AnOrthogonalChoiceWithNothingInPlayDevelopsThroughItsEngine) {
  Program p;
  p.SetPrediction(10);
  p.state.system.OrthogonalChoice = 3;
  p.state.system.ColumnPrice = Currency::FromUnits(1);
  p.w->board()->CommandButton(0)->click();
  ASSERT_TRUE(p.Developed());
  EXPECT_EQ(p.state.system.SystemTitle, "Ortogonale Gar.2  con 2 Numeri");
  // The count is taken from the run and not fixed in the test, since the number of columns belongs
  // to the reduction. It is then the yardstick for the board's texts and for the recount below.
  const Long count = p.state.columns.StoredColumnCount;
  ASSERT_GT(count, 0);
  EXPECT_EQ(p.state.columns.FinalColumnCount, count);
  EXPECT_EQ(p.state.columns.PassedColumnCount, 0);
  EXPECT_EQ(p.w->board()->Counter(3).toStdString(), Str(count));
  EXPECT_EQ(p.w->board()->Counter(2).toStdString(), FormatSystemCostText(Currency::FromUnits(1), 1, count));
  // Two hits whenever two of the ten are drawn: every pair in a column.
  const auto rows = p.state.columns.ColumnsStore.Rows();
  // Checks the guarantee itself: each of the 45 pairs from 1 to 10 must stand together in at least
  // one column. Slot 0 of the store is not a column, so the search runs from begin() + 1 over
  // `count` entries.
  for (int x = 1; x <= 10; ++x)
    for (int y = x + 1; y <= 10; ++y)
      EXPECT_TRUE(std::any_of(rows.begin() + 1, rows.begin() + 1 + count, [&](const ColumnNumbers& c) {
        return std::find(c.begin(), c.end(), x) != c.end() && std::find(c.begin(), c.end(), y) != c.end();
      })) << x << " " << y;
  EXPECT_TRUE(p.MenuEnabled(3));

  // The conditions board's popup takes the last condition out of play: the
  // live recount develops through the same engine.
  p.state.system.ImmediateRecount = 1;
  // Puts condition 1 in play with one of its cells set. The stored count is then zeroed, so that
  // finding the old figure again further down proves the recount has filled the store.
  p.state.conditions.ConditionCellState(1, 2) = 1;
  p.state.conditions.ConditionActive[1] = 1;
  p.state.columns.StoredColumnCount = 0;
  auto* conditions = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(conditions, nullptr);
  // Answers the board's popup without showing a menu, which would block the test. It picks the
  // entry whose text begins with "Pari "; null means nothing was chosen.
  conditions->SetPopupRunner([](QMenu& menu) -> QAction* {
    for (QAction* a : menu.actions())
      if (a->text().startsWith("Pari ")) return a;
    return nullptr;
  });
  // Taken before the click. Waiting for an idle controller alone would succeed before the recount
  // had started, so the wait below also asks for a higher number of finished runs.
  const int runs = p.recount->FinishedRuns();
  FlexGrid* g = conditions->Grid();
  // The click goes to the grid's viewport, the widget that receives mouse events in a scroll area,
  // at the centre of row 16, column 0.
  QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(16, 0)).center());
  EXPECT_EQ(p.state.conditions.ConditionActive[1], 0);
  ASSERT_TRUE(WaitUntil([&p, runs] { return p.recount->FinishedRuns() > runs && !p.recount->Running(); }));
  EXPECT_EQ(p.state.columns.StoredColumnCount, count);
  EXPECT_EQ(p.w->board()->Counter(3).toStdString(), Str(count));
  EXPECT_EQ(p.state.system.SystemTitle, "Ortogonale Gar.2  con 2 Numeri");
}

// A full round trip: new system, development, save under a name, new system again, open. The
// columns read back must equal the developed ones one by one, and the commands that depend on
// columns must follow at each stage.
TEST(SystemCommands, NewDevelopSaveAsNewAndOpenFindTheColumnsAgain) {
  Program p;
  p.state.system.SaveColumnsWithSystem = 1;  // "Salva le Colonne insieme al sistema:"
  p.Entry("MenuFile", 1)->trigger();
  EXPECT_EQ(p.state.system.CurrentSystemName, "kvt0");
  p.SetPrediction(10);
  p.state.system.SystemModified = 1;

  p.Entry("Condizioni", 3)->trigger();
  ASSERT_TRUE(p.Developed());
  // Ten numbers taken five at a time give 252 columns.
  ASSERT_EQ(p.state.columns.StoredColumnCount, 252);
  auto rows = p.state.columns.ColumnsStore.Rows();
  // Copies slots 1 to 252, leaving out slot 0. It has to be a copy, since the new system made
  // below empties the store before the file is read back.
  const std::vector<ColumnNumbers> developed(rows.begin() + 1, rows.begin() + 253);
  EXPECT_TRUE(p.MenuEnabled(3));

  p.SaveAs("dieci");
  ASSERT_TRUE(fs::exists(p / "kvt/dieci.sse"));
  EXPECT_EQ(p.state.system.SystemModified, 0);

  p.Entry("MenuFile", 1)->trigger();
  EXPECT_TRUE(p.hooks.shown.empty());  // saved: nothing asked
  EXPECT_EQ(p.state.columns.StoredColumnCount, 0);
  EXPECT_EQ(p.state.system.Prediction[1], 0);
  EXPECT_FALSE(p.MenuEnabled(3));
  EXPECT_NE(p.state.system.CurrentSystemName, "dieci");

  // Asks the manager to close by itself once a system is open. The check of isVisible() further
  // down covers the case where it stays open.
  p.state.positions.FormPositions[GestioneSistemi::kCloseOnOpenSlot] = 1;
  bool opened = false;
  OnNextModal<GestioneSistemi>([&](GestioneSistemi& d) {
    // Looks the system up by name, because its row depends on what else the folder holds. The
    // value -1 marks that no row matched.
    int row = -1;
    for (int r = 0; r < d.List()->Rows(); ++r)
      if (d.List()->TextMatrix(r, 1).contains("dieci")) row = r;
    ASSERT_GE(row, 0);
    d.List()->SetRow(row);
    d.List()->SetCol(1);
    d.Open();
    // Opening goes on after Open() returns, so the events are pumped inside the manager until it
    // has finished loading.
    opened = WaitUntil([&d] { return !d.Loading(); });
    if (d.isVisible()) d.reject();
  });
  p.Entry("MenuFile", 2)->trigger();
  EXPECT_TRUE(opened);
  EXPECT_EQ(p.state.system.CurrentSystemName, "dieci");
  ASSERT_EQ(p.state.columns.StoredColumnCount, 252);
  rows = p.state.columns.ColumnsStore.Rows();
  // The store counts from 1 and the copy from 0: column c is compared with element c - 1.
  for (Long c = 1; c <= 252; ++c) ASSERT_EQ(rows[static_cast<std::size_t>(c)], developed[static_cast<std::size_t>(c - 1)]) << c;
  EXPECT_EQ(p.state.system.Prediction[10], 1);
  EXPECT_TRUE(p.w->windowTitle().endsWith("dieci.cna"));
  // The columns read back are offered again.
  EXPECT_TRUE(WaitUntil([&p] { return p.MenuEnabled(3); }, 5000));
  EXPECT_TRUE(p.w->toolbar()->isEnabled());
}

// The number of a button and its key name the action, not the place on the bar. The test moves one
// button to the front and then runs it by number and another by key.
TEST(SystemCommands, AButtonMovedByTheUserStillRunsTheActionOfItsKey) {
  Program p;
  std::vector<std::string> opened;
  RegisterWatched(*p.w, "ColonneSulVideo", opened);
  p.SetPrediction(6);
  Bar* bar = p.w->toolbar();
  ASSERT_NE(bar, nullptr);
  // The layout is the list of keys in the order shown. Removing a key and putting it first moves
  // the button without duplicating it.
  QStringList layout = bar->CurrentLayout();
  layout.removeAll("SviluppaLeColonne");
  layout.prepend("SviluppaLeColonne");
  bar->SetLayout(layout);
  EXPECT_EQ(bar->CurrentLayout().front(), "SviluppaLeColonne");
  EXPECT_TRUE(QSettings(p.dir.path() + "/toolbar.ini", QSettings::IniFormat).contains("BarraStrumenti"));

  bar->Button(21)->trigger();
  // Checked straight after the trigger, before any event is processed: the lock must be on as soon
  // as the run starts, so that a second click cannot start another.
  EXPECT_FALSE(bar->isEnabled());  // the whole toolbar while the run goes on
  ASSERT_TRUE(p.Developed());
  // Six numbers taken five at a time give 6 columns.
  EXPECT_EQ(p.state.columns.StoredColumnCount, 6);
  EXPECT_TRUE(bar->isEnabled());
  ASSERT_TRUE(bar->ButtonEnabled(5));
  bar->ButtonByKey("ColonneVideo")->trigger();
  EXPECT_EQ(opened, std::vector<std::string>{"ColonneSulVideo"});
}

TEST(SystemCommands, CancelledSavePromptKeepsTheSystemAndOpensNothing) {
  Program p;
  p.SetPrediction(7);
  p.state.system.CurrentSystemName = "mio";
  p.state.system.SystemModified = 1;
  std::vector<std::string> opened;
  RegisterWatched(*p.w, "GestioneSistemi", opened);
  // "Nuovo" and "Apri" would both replace the changed system, so each has to ask first. One prompt
  // for each makes the two messages counted below.
  for (int entry : {1, 2}) {
    p.hooks.answers = {3};  // "Annulla"
    p.Entry("MenuFile", entry)->trigger();
    EXPECT_EQ(p.state.system.CurrentSystemName, "mio") << entry;
    EXPECT_EQ(p.state.system.Prediction[7], 1) << entry;
    EXPECT_EQ(p.state.system.SystemModified, 1) << entry;
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(p.hooks.shown.size(), 2u);
  EXPECT_FALSE(fs::exists(p / "kvt/mio.sse"));

  // "No" to the question: the manager opens.
  p.hooks.answers = {2};
  p.Entry("MenuFile", 2)->trigger();
  EXPECT_EQ(opened, std::vector<std::string>{"GestioneSistemi"});
}

TEST(SystemCommands, SetUpClosedWithoutChangesDevelopsNothing) {
  Program p;
  p.SetPrediction(6);
  // Immediate recount is on and so is the recalculation mode, so a dialog closed without changes
  // that still counted as a change would be noticed as a run.
  p.state.system.ImmediateRecount = 1;
  p.state.system.RecalcMode = 1;
  // The frame is found by its object name. It holds the numbers, and its enabled state tells
  // whether the user can change them.
  auto* frame = p.w->board()->findChild<QGroupBox*>("Frame1");
  ASSERT_NE(frame, nullptr);

  OnNextModal<Sviluppatore>([](Sviluppatore& d) { d.reject(); });
  p.Entry("Condizioni", 1)->trigger();
  EXPECT_FALSE(p.recount->Running());
  EXPECT_EQ(p.recount->FinishedRuns(), 0);
  EXPECT_TRUE(frame->isEnabled());

  // A locked board keeps its numbers locked.
  p.w->board()->findChild<QPushButton*>("ComRossoNero")->click();
  // Locks the board and repeats the visit to the set-up window: coming back must restore the state
  // the board had, not simply enable it.
  ASSERT_TRUE(p.w->board()->IsLocked());
  OnNextModal<Sviluppatore>([](Sviluppatore& d) { d.reject(); });
  p.Entry("Condizioni", 1)->trigger();
  EXPECT_FALSE(frame->isEnabled());
}

// The check mark of an entry mirrors whether one of its conditions is in play. The state is
// changed directly here, so the board's refresh is what carries the change to the menu.
TEST(MainMenu, ConditionEntriesCarryTheBoardsCheckMarks) {
  Program p;
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  QAction* somma = p.Entry("CondProgramma", 28);
  EXPECT_FALSE(somma->isChecked());
  p.state.conditions.ConditionActive[114] = 1;  // a sum condition in play
  board->RefreshConditionBoard();
  EXPECT_TRUE(somma->isChecked());
  p.state.conditions.ConditionActive[114] = 0;
  board->RefreshConditionBoard();
  EXPECT_FALSE(somma->isChecked());
}

// An editor left with Esc sets nothing, so its entry stays unmarked.
TEST(MainMenu, AnEditorLeftWithEscLeavesItsEntryUnmarked) {
  Program p;
  QAction* somma = p.Entry("CondProgramma", 28);
  ASSERT_TRUE(somma->isCheckable());
  bool seen = false;
  OnNextModal<ValueTableEditor>([&](ValueTableEditor& d) {
    seen = true;
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    // Reached with a visible window only after the expectation above has failed; rejecting it ends
    // the modal loop, so the failure is reported instead of the test hanging.
    if (d.isVisible()) d.reject();
  });
  somma->trigger();
  EXPECT_TRUE(seen);
  EXPECT_EQ(p.state.conditions.ConditionActive[114], 0);
  EXPECT_FALSE(somma->isChecked());
}

TEST(MainMenu, LevelEntryRecoloursTheBoardOnlyOnceTheEditorHasClosed) {
  Program p;
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  int refreshes = 0;
  QObject::connect(board, &CondizioniInGioco::BoardRefreshed, [&refreshes] { ++refreshes; });
  // Starts at -1, which no count can be, so a value of 0 later proves that the editor was really
  // open when the count was read.
  int refreshesWhileOpen = -1;
  bool seen = false;
  OnNextModal<Livellazione>([&](Livellazione& d) {
    seen = true;
    refreshesWhileOpen = refreshes;
    d.reject();
  });
  p.Entry("CondProgramma", 44)->trigger();
  EXPECT_TRUE(seen);
  // No refresh while the editor is open and exactly one after it has closed. A refresh at opening
  // would colour the board from levels that the user had not yet settled.
  EXPECT_EQ(refreshesWhileOpen, 0);
  EXPECT_EQ(refreshes, 1);
}

// The editor leaves an id of its own in the shared state, and the caller sets another after it
// closes. Both callers, menu and board, must end with the same value.
TEST(MainMenu, TheLevelEditorLeavesItsConditionIdAndTheMenuAndTheBoardSetTheirs) {
  Program p;
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  FlexGrid* g = board->Grid();
  // Finds the cell by its text, so the test does not depend on where the board places it. An
  // invalid index means it was not found.
  QModelIndex levels;
  for (int r = 0; r < g->Rows() && !levels.isValid(); ++r)
    for (int c = 0; c < g->Cols(); ++c)
      if (g->TextMatrix(r, c).trimmed() == "Livelli") levels = g->model()->index(r, c);
  ASSERT_TRUE(levels.isValid());
  const std::function<void()> openers[] = {
      [&] { p.Entry("CondProgramma", 44)->trigger(); },
      [&] { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(levels).center()); },
  };
  for (const auto& open : openers) {
    // A foreign id is planted before each route, so that both values read below must come from the
    // editor and from its caller.
    p.state.shell.CurrentConditionId = 3;
    int leftByEditor = -1;
    OnNextModal<Livellazione>([&](Livellazione& d) {
      // Read straight after the button has closed the editor, before control returns to the
      // caller: 89 here, 87 once the caller has finished.
      QTest::mouseClick(d.ComButt(0), Qt::LeftButton);
      leftByEditor = p.state.shell.CurrentConditionId;
    });
    open();
    EXPECT_EQ(leftByEditor, 89);
    EXPECT_EQ(p.state.shell.CurrentConditionId, 87);
  }
}

TEST(MainMenu, SommaEntryOpensTheSumEditorOnItsFirstKind) {
  Program p;
  p.state.shell.CurrentConditionId = 3;
  QAction* somma = p.Entry("CondProgramma", 28);
  ASSERT_NE(somma, nullptr);
  EXPECT_TRUE(p.w->WindowAvailable("CondizioneDue"));
  bool seen = false;
  OnNextModal<ValueTableEditor>([&](ValueTableEditor& d) {
    seen = true;
    EXPECT_EQ(d.windowTitle(), "Somma");
    // Row 0 is the first kind in the editor's list. The planted id 3 must not decide which row is
    // selected.
    EXPECT_EQ(d.MSFlexGrid1()->Row(), 0);
    d.reject();
  });
  somma->trigger();
  EXPECT_TRUE(seen);
}

TEST(MainMenu, ValueGridEditorsOpenFromTheMenuAndTheBoardOnTheirFirstKind) {
  Program p;
  std::vector<std::string> captions;
  auto close = [&](ValueTableEditor& d) {
    captions.push_back(d.windowTitle().toStdString());
    EXPECT_EQ(d.MSFlexGrid1()->Row(), 0);
    d.reject();
  };
  // The menu indexes here and the board cells further down are listed in the same order, so one
  // list of captions serves both passes.
  for (int index : {2, 11, 1, 29}) {  // "Casella", "Distanza", "Baricentro", "Distanza tra Numeri"
    p.state.shell.CurrentConditionId = 3;
    OnNextModal<ValueTableEditor>(close);
    p.Entry("CondProgramma", index)->trigger();
  }
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  // Pairs of row and column on the board. For instance (1, 0) is the cell that opens the same
  // editor as menu entry 2.
  for (auto [row, col] : {std::pair{1, 0}, std::pair{10, 0}, std::pair{0, 0}, std::pair{9, 1}}) {
    FlexGrid* g = board->Grid();
    OnNextModal<ValueTableEditor>(close);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
  }
  const std::vector<std::string> want{"Casella", "Distanza", "Baricentro", "Distanza Tra Numeri"};
  // The expected captions once for the menu and once for the board. The window writes "Distanza
  // Tra Numeri" with a capital T, unlike the menu.
  std::vector<std::string> twice = want;
  twice.insert(twice.end(), want.begin(), want.end());
  EXPECT_EQ(captions, twice);
}

TEST(MainMenu, TwinsAndDigitCountOpenFromTheMenuAndTheBoard) {
  Program p;
  std::vector<std::string> captions;
  auto close = [&captions](ValueCellEditor& d) {
    captions.push_back(d.windowTitle().toStdString());
    d.reject();
  };
  OnNextModal<ValueCellEditor>(close);
  p.Entry("CondProgramma", 13)->trigger();  // "Gemelli"
  // The menu index and the condition id are separate numberings: entry 13 works on condition 12,
  // and entry 16 below on condition 110.
  EXPECT_EQ(p.state.shell.CurrentConditionId, 12);
  OnNextModal<ValueCellEditor>(close);
  p.Entry("CondProgramma", 16)->trigger();  // "Numero di Cifre"
  EXPECT_EQ(p.state.shell.CurrentConditionId, 110);
  // The board's cells "Gemelli" and "Numero di Cifre".
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  for (int row : {12, 15}) {
    FlexGrid* g = board->Grid();
    // The position is worked out before the answer is armed; the click then opens the editor and
    // returns once it has been closed.
    const QPoint at = g->visualRect(g->model()->index(row, 0)).center();
    OnNextModal<ValueCellEditor>(close);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Gemelli", "Numero di Cifre", "Gemelli", "Numero di Cifre"}));
}

TEST(MainMenu, DigitEditorsOpenFromTheMenuAndTheBoard) {
  Program p;
  std::vector<std::string> captions;
  auto close = [&captions](ValueCellEditor& d) {
    captions.push_back(d.windowTitle().toStdString());
    d.reject();
  };
  OnNextModal<ValueCellEditor>(close);
  p.Entry("CondProgramma", 21)->trigger();  // "Presenze Cifre"
  EXPECT_EQ(p.state.shell.CurrentConditionId, 1);
  OnNextModal<ValueCellEditor>(close);
  p.Entry("CondProgramma", 22)->trigger();  // "Posizione Unità Decine"
  EXPECT_EQ(p.state.shell.CurrentConditionId, 88);
  OnNextModal<ValueCellEditor>(close);
  p.Entry("CondProgramma", 31)->trigger();  // "Somma Decine+Unità Differenti"
  // The board's cells "Presenza Cifra", "Posiz. Decina Unità" and "Somma
  // Uni.Dec. Diff.".
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  for (int row : {1, 2, 11}) {
    FlexGrid* g = board->Grid();
    OnNextModal<ValueCellEditor>(close);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
  }
  // The editors' own captions, which differ in wording from both the menu entries and the board's
  // cells that open them.
  const std::vector<std::string> want{"Presenza Cifra:", "Posizione Unita e Decina:", "Decine + Unita Differenti"};
  std::vector<std::string> twice = want;
  twice.insert(twice.end(), want.begin(), want.end());
  EXPECT_EQ(captions, twice);
}

// Nothing is developed here, so the amount has to come from the numbers in play: ten numbers make
// 252 columns, and at a price of 1 each the window shows 252,00 by either route.
TEST(MainMenu, SharesOpenFromTheMenuAndTheToolbar) {
  Program p;
  p.state.system.ColumnPrice = Currency::FromUnits(1);
  p.SetPrediction(10);
  std::vector<std::string> shares;
  auto answer = [&shares](Quote& d) {
    shares.push_back(d.Labba(4)->text().toStdString());
    d.CommQuote(1)->click();
  };
  OnNextModal<Quote>(answer);
  p.Entry("MenuColVincenti", 2)->trigger();
  OnNextModal<Quote>(answer);
  // ASSERT before the call through the pointer: a key that is no longer on the toolbar ends the
  // test with a message instead of a crash.
  ASSERT_NE(p.w->toolbar()->ButtonByKey("Quote"), nullptr);
  p.w->toolbar()->ButtonByKey("Quote")->trigger();
  EXPECT_EQ(shares, (std::vector<std::string>{"252,00", "252,00"}));
}

TEST(MainMenu, ListingWindowOpensFromTheMenuAndTheToolbarOnceColumnsExist) {
  Program p;
  EXPECT_TRUE(p.w->WindowAvailable("StampaTab"));
  QAction* tabulato = p.Entry("MenuStampa", 3);
  EXPECT_FALSE(tabulato->isEnabled());
  EXPECT_FALSE(p.w->ToolbarButtonEnabled(17));
  // The window is registered from the start, so the missing columns alone keep the entry and
  // button 17 off until this call.
  p.hooks.EnableColumnCommands();
  EXPECT_TRUE(tabulato->isEnabled());
  EXPECT_TRUE(p.w->ToolbarButtonEnabled(17));
  std::vector<std::string> titles;
  auto close = [&titles](StampaTab& d) {
    titles.push_back(d.windowTitle().toStdString());
    d.PulsanteGiu(1)->click();
  };
  OnNextModal<StampaTab>(close);
  tabulato->trigger();
  OnNextModal<StampaTab>(close);
  ASSERT_NE(p.w->toolbar()->ButtonByKey("StampaTabulato"), nullptr);
  p.w->toolbar()->ButtonByKey("StampaTabulato")->trigger();
  EXPECT_EQ(titles, (std::vector<std::string>{"Stampa tabulato:", "Stampa tabulato:"}));
}

TEST(MainMenu, FilterColumnsOpenFromTheMenuAndTheBoard) {
  Program p;
  QAction* entry = p.Entry("CondProgramma", 3);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  int opened = 0;
  auto close = [&opened](ColonneFiltro& d) {
    ++opened;
    EXPECT_EQ(d.windowTitle(), "Colonne filtro AND:");
    d.Cancella(5)->click();
  };
  OnNextModal<ColonneFiltro>(close);
  entry->trigger();
  EXPECT_EQ(p.state.shell.CurrentConditionId, 1);
  EXPECT_TRUE(p.w->WindowAvailable("ColonneFiltro"));
  OnNextModal<ColonneFiltro>(close);
  p.w->OpenWindow("ColonneFiltro");  // the board's cell opens it by name
  EXPECT_EQ(opened, 2);
}

TEST(MainMenu, TheDoItAllAssistantOpensFromBothMenusAndTheBoard) {
  Program p;
  int opened = 0;
  // Shared by three openings. It waits until the assistant has finished its own work before
  // pressing its button, so no run is still going when the window closes.
  auto close = [&opened](RendimentoCondizioni& d) {
    ++opened;
    EXPECT_TRUE(d.windowTitle().startsWith(QString::fromUtf8("Facciò tutto io...  Nome Scheda =  Scheda")));
    EXPECT_TRUE(d.WaitIdle());
    d.findChild<QPushButton*>("Cancella")->click();
  };
  OnNextModal<RendimentoCondizioni>(close);
  p.Entry("ElabCondiz", 2)->trigger();
  OnNextModal<RendimentoCondizioni>(close);
  p.Entry("CondProgramma", 37)->trigger();
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  bool found = false;
  // Searches the board for the cell that opens this window. BoardCellAt takes the column first,
  // then the row, and gives null for a position without a cell.
  for (int col = 0; col < board->Grid()->Cols() && !found; ++col)
    for (int row = 0; row < board->Grid()->Rows() && !found; ++row) {
      const BoardCell* cell = BoardCellAt(col, row);
      if (!cell || cell->opens != "RendimentoCondizioni") continue;
      found = true;
      // Selecting the cell and calling OpenConditionEditor goes the way of a click without
      // depending on the cell being visible on screen.
      board->Grid()->SetCol(col);
      board->Grid()->SetRow(row);
      OnNextModal<RendimentoCondizioni>(close);
      board->OpenConditionEditor();
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(opened, 3);
}

TEST(MainMenu, QuadriOpenFromTheMenuAndTheBoard) {
  Program p;
  QAction* entry = p.Entry("CondProgramma", 24);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  int opened = 0;
  auto close = [&opened](ColAndOr& d) {
    ++opened;
    EXPECT_EQ(d.windowTitle(), "Quadro  = A       colonne filtro AND OR");
    d.Cancella(4)->click();
  };
  OnNextModal<ColAndOr>(close);
  entry->trigger();
  EXPECT_TRUE(p.w->WindowAvailable("ColAndOr"));
  OnNextModal<ColAndOr>(close);
  p.w->OpenWindow("ColAndOr");
  EXPECT_EQ(opened, 2);
}

namespace {

TEST(MainMenu, PersonalReducedEditorAndBoardDialogOpenThroughTheMainWindow) {
  Program p;
  // "&Utilità" -> "Editor ridotti" and the toolbar key open the editor.
  QAction* editor = p.Entry("MenuColVincenti", 0);
  ASSERT_TRUE(editor->isEnabled());
  EXPECT_TRUE(p.w->WindowAvailable("Ridotti"));
  EXPECT_TRUE(p.w->WindowAvailable("GestRidottiP"));
  EXPECT_TRUE(p.w->ToolbarButtonEnabled(15));  // the key "Ridotti"
  editor->trigger();
  // The editor is not modal, so no answer is armed: it is looked up among the main window's
  // descendants after the trigger has returned.
  auto* ridotti = p.w->findChild<kvt::Ridotti*>();
  ASSERT_NE(ridotti, nullptr);
  EXPECT_TRUE(ridotti->isVisible());
  EXPECT_EQ(ridotti->windowTitle(), "Ridotti personali   ...Nome sistema = rkvt0");
  editor->trigger();  // one editor at a time
  EXPECT_EQ(p.w->findChildren<kvt::Ridotti*>().size(), 1);
  ridotti->close();

  // The board's command 1 picks a file in the open dialog and loads it.
  fs::create_directories(p / "ridotti");
  fs::copy_file(fs::path(KVT_TEST_DATA) / "system/board/nove.rid", p / "ridotti/nove.rid");
  p.SetPrediction(9);
  std::string listed;
  OnNextModal<kvt::GestRidottiP>([&](kvt::GestRidottiP& d) {
    // Row 1 is the first file in the list and column 4 holds its name; the copied file is the one
    // expected there.
    listed = d.Grid()->TextMatrix(1, 4).toStdString();
    d.Grid()->SetRow(1);
    d.CommApri()->click();
  });
  p.w->board()->CommandButton(1)->click();
  EXPECT_EQ(listed, "nove.rid");
  EXPECT_EQ(p.state.system.SystemTitle, "Ridotto Personale");
  EXPECT_EQ(p.state.columns.StoredColumnCount, 5);
}

}  // namespace

namespace kvt {
namespace {

TEST(MainMenu, StampaSchedineOpensTheSlipPrintWindowOnceColumnsExist) {
  Program p;
  EXPECT_TRUE(p.w->WindowAvailable("ImpostaStampa"));
  QAction* slips = p.Entry("MenuStampa", 2);
  EXPECT_FALSE(slips->isEnabled());
  p.state.columns.ColumnsStore.SetColumn(1, 1, 2, 3, 4, 5);
  p.state.columns.StoredColumnCount = 1;
  p.state.columns.TotalColumnCount = 1;
  p.hooks.EnableColumnCommands();
  ASSERT_TRUE(slips->isEnabled());
  std::vector<std::string> seen;
  // Arms one answer for each call, as the window is opened twice. It also checks that one stored
  // column fits on one slip.
  auto expectWindow = [&] {
    OnNextModal<ImpostaStampa>([&](ImpostaStampa& w) {
      seen.push_back(w.windowTitle().toStdString());
      EXPECT_EQ(w.SlipCount(), 1);
      w.PulsanteGiu(1)->click();
    });
  };
  expectWindow();
  slips->trigger();
  expectWindow();
  p.w->RunToolbarAction("StampaSchedine");
  EXPECT_EQ(seen, (std::vector<std::string>{"Stampa schedine:", "Stampa schedine:"}));
  // The slip text was written for the receipts.
  EXPECT_TRUE(std::filesystem::exists(p.state.Path("giocate\\cedolina.txt")));
}

// The menu entry, the toolbar and the board's F8 each write the receipt data
// of the system in play before the slips, over what an earlier system left.
TEST(MainMenu, EveryRouteToTheSlipsWritesTheReceiptDataOfTheCurrentSystem) {
  Program p;
  p.state.system.ColumnPrice = Currency::FromDouble(0.5);
  p.state.system.DrawsToPlay = 1;
  // A way to the slip window, with the name that a failure prints.
  struct Route {
    const char* name;
    std::function<void()> go;
  };
  const std::vector<Route> routes = {
      {"menu", [&] { p.Entry("MenuStampa", 2)->trigger(); }},
      {"toolbar", [&] { p.w->RunToolbarAction("StampaSchedine"); }},
      {"board F8", [&] { QTest::keyClick(p.w->board()->NumberGrid(), Qt::Key_F8); }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    // A 10-number system printed before: its receipt data are on file.
    for (int n = 1; n <= 55; ++n) p.state.system.Prediction[n] = n <= 10 ? 1 : 0;
    // Only the numbers and the count of the earlier system are set. WriteSlipText puts them on
    // file, so each route starts with receipt data that are out of date and must be overwritten.
    p.state.columns.StoredColumnCount = 252;
    p.w->WriteSlipText();
    // Now a system of six numbers, developed into its 6 columns.
    for (int n = 1; n <= 55; ++n) p.state.system.Prediction[n] = n <= 6 ? 1 : 0;
    for (int c = 1; c <= 6; ++c) p.state.columns.ColumnsStore.SetColumn(c, 1, 2, 3, 4, 5);
    p.state.columns.StoredColumnCount = 6;
    p.state.columns.TotalColumnCount = 6;
    p.hooks.EnableColumnCommands();
    bool shown = false;
    OnNextModal<ImpostaStampa>([&](ImpostaStampa& w) {
      shown = true;
      w.PulsanteGiu(1)->click();
    });
    route.go();
    EXPECT_TRUE(shown);
    // What the receipt "Cedolina su Schedine" reads.
    ReceiptData data;
    // Emptied first, so the cost text checked below can only have come from the file being read: 6
    // columns at 0,50 for one draw make 3,00.
    p.state.system.SystemCostText.clear();
    ReadReceiptData(p.state, data);
    EXPECT_EQ(data.ReceiptNumberCount, 6);
    EXPECT_EQ(data.ReceiptColumnCount, 6);
    EXPECT_EQ(p.state.system.SystemCostText, "3,00");
    for (int n = 1; n <= 55; ++n) EXPECT_EQ(data.ReceiptNumbers[n], n <= 6 ? 1 : 0) << n;
  }
}


// The receipts of one system in 1000 shares, reached through "Ricevitoria ->
// Cedolina su Schedine" and through the slips (F8, "Anteprima e Stampa
// Cedolina"), write the same share: the system's shares, whatever the
// receipts held before, which both routes give back. With nothing developed
// the receipt on slips is the last play's, with the shares it was printed in.
TEST(MainMenu, BothRoutesToTheReceiptsShowTheSharesOfTheSystem) {
  Program p;
  p.state.system.ColumnPrice = Currency::FromDouble(0.5);
  p.state.system.DrawsToPlay = 1;
  for (int n = 1; n <= 55; ++n) p.state.system.Prediction[n] = n <= 10 ? 1 : 0;
  // The same five numbers go in each slot. The receipts compared here depend on how many columns
  // there are and not on what they hold.
  for (int c = 1; c <= 252; ++c) p.state.columns.ColumnsStore.SetColumn(c, 1, 2, 3, 4, 5);
  p.state.columns.StoredColumnCount = 252;
  p.state.columns.TotalColumnCount = 252;
  p.hooks.EnableColumnCommands();
  p.state.system.QuotaCount = 1000;
  // The receipts' own setting starts at 1 while the system has 1000 shares. A route that showed
  // this setting would print a wrong share, and one that changed it for good would fail the checks
  // after each window.
  p.state.settings.ReceiptQuotaCount = 1;
  // What one receipt displays, collected as text so that the three visits can be compared after
  // their windows have closed.
  struct Shown {
    bool box = false;
    std::string count, share, total, columns;
  };
  auto text = [](QLabel* l) { return l->text().toStdString(); };
  auto onSlip = [&] {
    Shown shown;
    OnNextModal<InposCe2>([&](InposCe2& r) {
      const InposCe2::Copy& c = r.Portrait();
      // isHidden() tells whether the widget itself was hidden, whatever the state of its parents,
      // so the answer does not depend on which of the two copies is on display.
      shown = {!c.LabQuota2->isHidden(), text(c.LabQuota2), text(c.LabCosto), text(c.LabQSana), text(c.LabCondiz[3])};
      EXPECT_EQ(text(r.Landscape().LabCosto), shown.share);
      r.reject();
    });
    p.Entry("Ricevitori", 6)->trigger();  // "Cedolina su Schedine"
    EXPECT_EQ(p.state.settings.ReceiptQuotaCount, 1);
    return shown;
  };

  const Shown first = onSlip();  // before any slip was printed
  Shown paper;
  // The receipt opens from within the slip window, so its answer is armed inside the answer of the
  // outer one. The first button opens the receipt and returns when it has been rejected; the
  // second closes the slip window.
  OnNextModal<ImpostaStampa>([&](ImpostaStampa& w) {
    OnNextModal<InposCedolina>([&](InposCedolina& r) {
      paper = {!r.Frame4X()->isHidden(), text(r.LabQuota2X()), text(r.LabCostoX()), text(r.LabQSanaX()),
               text(r.LabCondizX(3))};
      r.reject();
    });
    w.PulsanteGiu(0)->click();  // "Anteprima e Stampa Cedolina"
    w.PulsanteGiu(1)->click();
  });
  p.Entry("MenuStampa", 2)->trigger();
  EXPECT_EQ(p.state.settings.ReceiptQuotaCount, 1);
  // A new system: the receipt on slips is the last play's.
  p.state.columns.StoredColumnCount = 0;
  p.state.columns.TotalColumnCount = 0;
  p.state.system.QuotaCount = 0;
  const Shown last = onSlip();

  // 252 columns at 0,50 cost 126,00: a share of 0,126, written to the cent.
  for (const Shown* r : std::initializer_list<const Shown*>{&first, &paper, &last}) {
    EXPECT_TRUE(r->box);
    EXPECT_EQ(r->count, " 1000");
    EXPECT_EQ(r->share, "\u20ac  0,13");
    EXPECT_EQ(r->total, "\u20ac 126,00");
  }
  EXPECT_EQ(first.columns, "Colonne           = 252");
  // The column line still says 252 although the store is empty by now.
  EXPECT_EQ(last.columns, first.columns);
}

}  // namespace
}  // namespace kvt

namespace {

TEST(MainMenu, CrosswordEditorOpensFromTheMenuTheToolbarAndTheBoard) {
  Program p;
  EXPECT_TRUE(p.w->WindowAvailable("Cruciverba"));
  int opened = 0;
  auto close = [&opened](kvt::Cruciverba& w) {
    ++opened;
    EXPECT_EQ(w.windowTitle(), "Nome Sistema   = kvt0.sck");
    w.close();
  };
  OnNextModal<kvt::Cruciverba>(close);
  p.Entry("Condizioni", 5)->trigger();  // "Cruciverba", F12
  OnNextModal<kvt::Cruciverba>(close);
  p.w->RunToolbarAction("Cruciverba");
  OnNextModal<kvt::Cruciverba>(close);
  p.w->board()->CommandButton(7)->click();
  EXPECT_EQ(opened, 3);
}

}  // namespace

namespace {

TEST(MainMenu, ReadyMadeReducedSystemsOpenFromTheMenuAndTheBoard) {
  Program p;
  QAction* entry = p.Entry("Ricevitori", 0);
  ASSERT_TRUE(entry->isEnabled());
  EXPECT_TRUE(p.w->WindowAvailable("GestRidotti"));
  ASSERT_TRUE(p.w->board()->CommandButton(5)->isEnabled());
  p.SetPrediction(10);
  std::string chosen;
  OnNextModal<kvt::GestRidotti>([&](kvt::GestRidotti& d) {
    // Rows of the list are numbered from 1. The wanted system is found by the start of its file
    // name, so its position in the list does not matter.
    for (int r = 1; r <= d.ListedRows(); ++r)
      if (d.MSFGestioneS()->TextMatrix(r, 5).startsWith("R5N10F0G35V01")) d.MSFGestioneS()->SetRow(r);
    chosen = d.MSFGestioneS()->TextMatrix(d.MSFGestioneS()->Row(), 5).toStdString();
    d.CommApri(0)->click();
  });
  entry->trigger();
  // The 13 characters are the part of the name that was searched for. If no row had matched, the
  // row selected by default would be taken and fail here.
  EXPECT_EQ(chosen.substr(0, 13), "R5N10F0G35V01");
  EXPECT_EQ(p.state.system.SystemOriginTag, "1x");
  EXPECT_EQ(p.state.columns.StoredColumnCount, 2);
  EXPECT_EQ(p.state.system.SystemTitle, "Ridotto Gar. di 1 '3' con 5 N\u00b0");

  // The board's command 5: closed with "&Chiudi", nothing is taken.
  OnNextModal<kvt::GestRidotti>([](kvt::GestRidotti& d) { d.CommApri(2)->click(); });
  p.w->board()->CommandButton(5)->click();
  // Opening the list again clears the origin tag even when the user closes it without choosing,
  // while the two columns taken before stay in the store.
  EXPECT_EQ(p.state.system.SystemOriginTag, "");
  EXPECT_EQ(p.state.columns.StoredColumnCount, 2);
}

}  // namespace

TEST(MainMenu, StatisticsEntriesOpenTheirChildWindowOnce) {
  Program p;
  const std::pair<int, const char*> entries[] = {{4, "StatAnalisi3"}, {5, "StatAnalisi4"}, {6, "NumeriSpia"},
                                                 {7, "StatAmbi"},     {8, "StataaTerni"},  {10, "StatRitardatari"}};
  for (const auto& [index, name] : entries) {
    QAction* a = p.Entry("StatistTutte", index);
    ASSERT_TRUE(a->isEnabled()) << name;
    ASSERT_TRUE(a->isVisible()) << name;
    a->trigger();
    // The second trigger must reuse the child window. The loop below counts the children by object
    // name, which would find two if another had been created.
    a->trigger();  // the open one comes to the front
    int found = 0;
    for (QMdiSubWindow* sub : p.w->mdiArea()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == QLatin1String(name)) ++found;
    EXPECT_EQ(found, 1) << name;
  }
  EXPECT_TRUE(p.w->WindowAvailable("StatEsportaPronostico"));
}

// "Statistiches" and the board's button of the view only load the condition
// view: a minimised view stays minimised and the window the user works in
// keeps the focus; the menu
// entry "Condizioni sul sistema" restores the view and gives it the focus.
TEST(MainMenu, TheStatisticsButtonLoadsTheConditionViewAndTheEntryRestoresIt) {
  Program p;
  p.state.system.StatisticsSwitch = 1;
  QMdiArea* area = p.w->mdiArea();
  // Finds the condition view by object name, or gives null when it is not loaded. Comparing the
  // pointer later tells the same view from a new one.
  const auto view = [&]() -> QMdiSubWindow* {
    for (QMdiSubWindow* sub : area->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == QLatin1String("video")) return sub;
    return nullptr;
  };
  p.w->RunToolbarAction("Statistiches");
  QMdiSubWindow* sub = view();
  ASSERT_NE(sub, nullptr) << "the button loads the view";
  sub->showMinimized();
  QMdiSubWindow* board = nullptr;
  for (QMdiSubWindow* s : area->subWindowList())
    if (s->widget() == p.w->predictionBoard()) board = s;
  ASSERT_NE(board, nullptr);
  area->setActiveSubWindow(board);
  // Activation can take effect after the call, so the test waits for it; otherwise a later check
  // could not say whether the command had moved the focus.
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return area->activeSubWindow() == board; }, 5000));

  p.w->RunToolbarAction("Statistiches");
  QApplication::processEvents();
  EXPECT_EQ(view(), sub) << "no second view";
  EXPECT_TRUE(sub->isMinimized());
  EXPECT_EQ(area->activeSubWindow(), board);
  // The board's button of the view does the same.
  static_cast<Pronostico*>(p.w->predictionBoard())->RunCommand(9);
  QApplication::processEvents();
  EXPECT_EQ(view(), sub) << "no second view from the board";
  EXPECT_TRUE(sub->isMinimized());
  EXPECT_EQ(area->activeSubWindow(), board);

  // The entry must do both things the button must not: restore the view and make it active. Either
  // can arrive after the call returns, hence the wait.
  p.w->RunMenuEntry("Condizioni", 4);
  EXPECT_TRUE(kvt::testing::WaitFor([&] { return !sub->isMinimized() && area->activeSubWindow() == sub; }, 5000));
  EXPECT_EQ(view(), sub);
}

TEST(MainMenu, TheConditionYieldOpensFromBothMenusAndTheBoard) {
  Program p;
  // Counts by object name the yield windows in the MDI area; it must be 1 after two triggers and 0
  // after closing.
  auto count = [&p] {
    int found = 0;
    for (QMdiSubWindow* sub : p.w->mdiArea()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == QLatin1String("RendimentoCondizione")) ++found;
    return found;
  };
  // Waits for each yield window to finish before closing it. Closing only schedules the deletion,
  // so the deferred deletes are delivered at the end; without that a closed window could still be
  // counted.
  auto closeAll = [&p] {
    for (QMdiSubWindow* sub : p.w->mdiArea()->subWindowList())
      if (auto* y = qobject_cast<kvt::RendimentoCondizione*>(sub->widget())) {
        EXPECT_TRUE(y->WaitIdle());
        sub->close();
      }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  for (const auto& [array, index] : {std::pair<const char*, int>{"CondProgramma", 39}, {"ElabCondiz", 4}}) {
    QAction* a = p.Entry(array, index);
    ASSERT_TRUE(a->isEnabled()) << array;
    a->trigger();
    a->trigger();  // the open one comes to the front
    EXPECT_EQ(count(), 1) << array;
    closeAll();
    EXPECT_EQ(count(), 0) << array;
  }
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  // Column 0, row 20 is selected by hand, and the board then opens whatever that cell names.
  board->Grid()->SetCol(0);
  board->Grid()->SetRow(20);  // "Rendimento Condiz."
  board->OpenConditionEditor();
  EXPECT_EQ(count(), 1);
  closeAll();

  // Every editor a row can open is one of the program's windows.
  for (int code = 0; code <= 600; ++code) {
    // Codes that no editor handles give an empty result and are skipped. For the others, a name
    // that the main window does not know would make the row's right click open nothing.
    if (const auto editor = YieldRowEditorOf(code)) {
      EXPECT_TRUE(p.w->WindowAvailable(editor->window)) << code << " " << editor->window;
    }
  }
  // A right click on the row of "Somma Pari" opens the sum editor on its
  // second kind, and the yield comes back to the row.
  p.state.conditions.ConditionActive[111] = 1;
  // Two conditions in play give two result rows under the heading row, three in all. Condition 112
  // is the second of them, so "Somma Pari" stands in row 2.
  p.state.conditions.ConditionActive[112] = 1;
  p.w->OpenWindow("RendimentoCondizione");
  kvt::RendimentoCondizione* y = nullptr;
  for (QMdiSubWindow* sub : p.w->mdiArea()->subWindowList())
    if (auto* w = qobject_cast<kvt::RendimentoCondizione*>(sub->widget())) y = w;
  ASSERT_NE(y, nullptr);
  ASSERT_TRUE(y->WaitIdle());
  ASSERT_EQ(y->ResultGrid()->Rows(), 3);
  ASSERT_EQ(y->ResultGrid()->TextMatrix(2, 0), "Somma Pari");
  bool seen = false;
  OnNextModal<ValueTableEditor>([&](ValueTableEditor& d) {
    seen = true;
    EXPECT_EQ(d.windowTitle(), "Somma");
    d.reject();
  });
  // Calls the grid's mouse handler directly with the row. It returns once the editor has closed,
  // after which the yield counts again and selects the same row.
  y->MSFLStatistiche1_MouseUp(Qt::RightButton, 2);
  EXPECT_TRUE(seen);
  // The id left for the editor is the number of the kind within its table, 2 for the second, and
  // not the condition's own number 112.
  EXPECT_EQ(p.state.shell.CurrentConditionId, 2);
  EXPECT_TRUE(y->WaitIdle());
  EXPECT_EQ(y->ResultGrid()->Row(), 2);
  closeAll();
}

TEST(MainMenu, ArchiveStatisticsFirstGroupOpenTheirWindows) {
  Program p;
  for (const auto& [index, name] :
       std::vector<std::pair<int, const char*>>{{1, "StatisticheS"}, {2, "StatAnalisi"}, {3, "StatAnalisi2"}}) {
    QAction* a = p.Entry("StatistTutte", index);
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
    a->trigger();
    int found = 0;
    for (QMdiSubWindow* sub : p.w->mdiArea()->subWindowList())
      if (sub->widget() && sub->widget()->objectName() == QLatin1String(name)) ++found;
    EXPECT_EQ(found, 1) << name;
  }
  // "Pronostico statistico" and the board's command 8: the modal window.
  int shown = 0;
  // The same answer serves the menu entry and the board's button, each with a fresh arming.
  auto closeIt = [&shown](kvt::StatComputer& w) {
    ++shown;
    EXPECT_EQ(w.windowTitle(), "Pronostico statistico:");
    w.CommComputer(3)->click();
  };
  OnNextModal<kvt::StatComputer>(closeIt);
  p.w->MenuEntry("Condizioni", 2)->trigger();
  OnNextModal<kvt::StatComputer>(closeIt);
  p.w->board()->CommandButton(8)->click();
  EXPECT_EQ(shown, 2);
}

namespace {

// Runs `act` once the modal window is a W for which `ready` holds (the
// development runs at once inside its own window first).
template <class W>
void WhenModal(std::function<bool(W&)> ready, std::function<void(W&)> act) {
  // The answer acts on a window of type W only when `ready` accepts it, so a window that is still
  // working is left alone until it reaches the state the test wants.
  ArmCloser<W>(std::move(ready), std::move(act), 10);
}
// The short form for windows that may be answered as soon as they show.
template <class W>
void WhenModal(std::function<void(W&)> act) {
  WhenModal<W>([](W&) { return true; }, std::move(act));
}

// A crossword of two line systems: row 0 holds 1..7, column 0 holds 1, 11..16.
void FillTwoLineCrossword(kvt::CrosswordState& cw) {
  // The corner belongs to row 0 because that test comes first: row 0 gives 1 + c, so 1 to 7, and
  // column 0 gives 10 + r, so 11 to 16 below the corner. Each line has seven numbers and so 21
  // columns of five. The lines share only the number 1, so no column occurs twice: 42 in all, the
  // figure the tests below expect.
  kvt::testing::FillCrossword(cw, 7, 7, [](int r, int c) {
    if (r == 0) return 1 + c;
    if (c == 0) return 10 + r;
    return 200;
  });
  cw.CrosswordName = "schema";
  cw.CrosswordMode = 2;
  // Marks the scheme as changed. Closing the editor then leads to the development, and so do the
  // commands that need developed columns.
  cw.CrosswordChanged = 1;
}

TEST(MainMenu, ClosingTheCrosswordEditorOpensTheDevelopmentWhoseYesAdoptsTheCrossword) {
  Program p;
  ASSERT_TRUE(p.w->WindowAvailable("Cruciverba3"));
  ASSERT_TRUE(p.w->WindowAvailable("CruciverbaSpoglio"));
  FillTwoLineCrossword(p.state.crossword);
  p.state.system.SaveColumnsWithSystem = 1;
  bool asked = false;
  OnNextModal<kvt::Cruciverba>([&](kvt::Cruciverba& editor) {
    // Armed inside the editor's answer and before close(), since closing the editor is what opens
    // the development window, and the call returns after that window has been answered.
    WhenModal<kvt::Cruciverba3>([&](kvt::Cruciverba3& d) {
      asked = !d.Frame1()->isHidden();
      d.CommSI()->click();
    });
    editor.close();
  });
  p.Entry("Condizioni", 5)->trigger();
  EXPECT_TRUE(asked);
  EXPECT_EQ(p.state.columns.StoredColumnCount, 42);
  EXPECT_EQ(p.state.system.CurrentSystemName, "schema");
  EXPECT_EQ(p.state.system.RecomputeRequest, 1);
  EXPECT_TRUE(fs::exists(p.state.Path("kvt\\schema.sse")));
  bool locked = false;
  // The lock shows in the title of a group box on the board, so the boxes are searched for the
  // text displayed while the prediction cannot be changed.
  for (QGroupBox* g : p.w->board()->findChildren<QGroupBox*>())
    locked = locked || g->title() == "Nel Ricalcolo non e possibile modificare il pronostico:";
  EXPECT_TRUE(locked);
}

// The crossword develops into the columns store: a system whose columns no
// file holds is offered for saving first, and "Annulla" keeps it as it is.
TEST(MainMenu, TheCrosswordOverUnsavedColumnsAsksFirst) {
  Program p;
  p.SetPrediction(10);
  // Six different columns: 1, 2, 3, 4 with a fifth number from 5 to 10. The four counts are set to
  // match, so the board shows a developed system that no file holds.
  for (int c = 1; c <= 6; ++c) p.state.columns.ColumnsStore.SetColumn(c, 1, 2, 3, 4, static_cast<std::uint8_t>(4 + c));
  p.state.columns.StoredColumnCount = p.state.columns.TotalColumnCount = 6;
  p.state.columns.PassedColumnCount = p.state.columns.FinalColumnCount = 6;
  p.state.system.SystemModified = 1;
  p.state.system.GuaranteeSetting = 3;
  p.w->board()->RefreshPredictionBoard();
  // The counters carry a leading blank before a positive number, so 6 is displayed as " 6".
  ASSERT_EQ(p.w->board()->Counter(3), " 6");
  ASSERT_EQ(p.w->board()->Counter(7), " 3");
  const QString cost = p.w->board()->Counter(2);

  int editors = 0;
  // A plain timer and not OnNextModal, because in two of the three rounds no editor may appear,
  // and an armed answer whose window never showed would fail the test. The timer does nothing
  // unless a crossword editor is the active modal window when it fires.
  auto closeEditor = [&editors] {
    QTimer::singleShot(0, [&editors] {
      if (auto* w = qobject_cast<kvt::Cruciverba*>(QApplication::activeModalWidget())) {
        ++editors;
        w->close();
      }
    });
  };
  p.hooks.shown.clear();
  p.hooks.answers = {3};  // "Annulla"
  closeEditor();
  p.Entry("Condizioni", 5)->trigger();  // F12
  // Lets the timer fire now, so that it cannot act on a window opened by a later step.
  QApplication::processEvents();
  ASSERT_FALSE(p.hooks.shown.empty());
  EXPECT_EQ(p.hooks.shown[0].lines[2], "Salvare il sistema?  kvt0.cna");
  EXPECT_EQ(editors, 0);
  EXPECT_EQ(p.state.columns.StoredColumnCount, 6);
  EXPECT_EQ(p.state.system.SystemModified, 1);
  EXPECT_EQ(p.w->board()->Counter(3), " 6");
  EXPECT_EQ(p.w->board()->Counter(2), cost);

  // "No": the editor opens over the unsaved system; its new scheme has no
  // grid to develop (no development window follows), so the system comes
  // back whole, with its cost and guarantee.
  p.hooks.shown.clear();
  // Two answers are queued, one for each question asked on this way in; an empty queue would give
  // the box's Esc answer instead.
  p.hooks.answers = {2, 2};  // not saved; the random sequence from the clock
  closeEditor();
  p.Entry("Condizioni", 5)->trigger();
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(p.hooks.shown[0].lines[2], "Salvare il sistema?  kvt0.cna");
  EXPECT_EQ(p.state.columns.StoredColumnCount, 6);
  EXPECT_EQ(p.w->board()->Counter(3), " 6");
  EXPECT_EQ(p.w->board()->Counter(2), cost);
  EXPECT_EQ(p.w->board()->Counter(7), " 3");

  EXPECT_EQ(p.state.system.SystemModified, 1);

  // Declined, the system is still unsaved: the next way in asks again, and
  // "Annulla" keeps it as it is without opening the editor.
  p.hooks.shown.clear();
  p.hooks.answers = {3};
  closeEditor();
  p.Entry("Condizioni", 5)->trigger();
  // The closer finds no editor now, rather than the next test's.
  QApplication::processEvents();
  EXPECT_EQ(editors, 1);
  ASSERT_FALSE(p.hooks.shown.empty());
  EXPECT_EQ(p.hooks.shown[0].lines[2], "Salvare il sistema?  kvt0.cna");
  EXPECT_EQ(p.state.columns.StoredColumnCount, 6);
  EXPECT_EQ(p.state.system.SystemModified, 1);
}

// Every way to the crossword hands it the columns store: each asks about
// unsaved columns first, and "Annulla" opens no editor and keeps the system.
TEST(MainMenu, EveryWayToTheCrosswordAsksBeforeTakingUnsavedColumns) {
  // One way to the crossword: a name for failures and the call that takes it on a given program.
  struct Way {
    const char* name;
    std::function<void(Program&)> open;
  };
  const Way ways[] = {
      {"menu (F12)", [](Program& p) { p.Entry("Condizioni", 5)->trigger(); }},
      {"toolbar", [](Program& p) { p.w->RunToolbarAction("Cruciverba"); }},
      {"board button", [](Program& p) { p.w->board()->CommandButton(7)->click(); }},
      {"board F12", [](Program& p) { p.w->board()->RunFunctionKey(Qt::Key_F12); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // A fresh program for each way, since the "No" branch at the end leaves the system in a state
    // that must not reach the next one.
    Program p;
    p.SetPrediction(10);
    for (int c = 1; c <= 6; ++c)
      p.state.columns.ColumnsStore.SetColumn(c, 1, 2, 3, 4, static_cast<std::uint8_t>(4 + c));
    p.state.columns.StoredColumnCount = p.state.columns.TotalColumnCount = 6;
    p.state.columns.PassedColumnCount = p.state.columns.FinalColumnCount = 6;
    p.state.system.SystemModified = 1;
    int editors = 0;
    // As no editor may appear after "Annulla", the check uses a timer that tolerates finding none.
    QTimer::singleShot(0, [&editors] {
      if (auto* w = qobject_cast<kvt::Cruciverba*>(QApplication::activeModalWidget())) {
        ++editors;
        w->close();
      }
    });
    p.hooks.shown.clear();
    p.hooks.answers = {3};  // "Annulla"
    way.open(p);
    QApplication::processEvents();
    ASSERT_EQ(p.hooks.shown.size(), 1u);
    EXPECT_EQ(p.hooks.shown[0].lines[2], "Salvare il sistema?  kvt0.cna");
    EXPECT_EQ(editors, 0);
    EXPECT_EQ(p.state.columns.StoredColumnCount, 6);
    EXPECT_EQ(p.state.system.SystemModified, 1);

    // "No": the editor opens on the store it may now fill.
    p.hooks.shown.clear();
    p.hooks.answers = {2, 2};
    // Here the editor has to appear, so the strict form is used, which fails the test if no window
    // comes.
    OnNextModal<kvt::Cruciverba>([&editors](kvt::Cruciverba& w) {
      ++editors;
      w.close();
    });
    // The new scheme has no grid to develop: no development window follows.
    way.open(p);
    QApplication::processEvents();
    EXPECT_EQ(editors, 1);
    ASSERT_FALSE(p.hooks.shown.empty());
    EXPECT_EQ(p.hooks.shown[0].lines[2], "Salvare il sistema?  kvt0.cna");
  }
}

// Drives the editor's own toolbar. Each command opens a further modal window from inside the
// editor, so each answer is armed in the editor's answer just before the command that needs it.
TEST(MainMenu, TheCrosswordEditorsToolbarOpensTheDevelopmentAndTheScrutiny) {
  Program p;
  FillTwoLineCrossword(p.state.crossword);
  std::vector<std::string> seen;
  OnNextModal<kvt::Cruciverba>([&](kvt::Cruciverba& editor) {
    // The scrutiny develops first: the development runs at once and closes itself.
    WhenModal<kvt::CruciverbaSpoglio>([&](kvt::CruciverbaSpoglio& w) {
      seen.push_back(w.windowTitle().toStdString());
      // The same cell is read before and after the button: it is empty at first and holds 42, the
      // number of columns, once the scrutiny has been run.
      seen.push_back(w.MSPunti()->TextMatrix(0, 1).toStdString());
      w.SpoglioVai(1)->click();
      seen.push_back(w.MSPunti()->TextMatrix(0, 1).toStdString());
      w.close();
    });
    editor.Toolbar2_ButtonClick("CruciverbaSpoglio");
    // The develop command of a scheme that did not change opens nothing.
    editor.Toolbar2_ButtonClick("SviluppaCruciverba");
    // The development behind the scrutiny has used up the change, so the flag is raised again;
    // without it the command would open nothing, as the step before has just shown.
    p.state.crossword.CrosswordChanged = 1;
    // Waits for the development window to report a stop request of 5 before looking at it, so the
    // text and the button are read in its final state and not during the run.
    WhenModal<kvt::Cruciverba3>([](kvt::Cruciverba3& d) { return d.StopRequest() == 5; },
                                [&](kvt::Cruciverba3& d) {
      seen.push_back(d.windowTitle().toStdString());
      seen.push_back(d.CommChiudi()->isHidden() ? "running" : "Chiudi");
      d.CommChiudi()->click();
    });
    editor.Toolbar2_ButtonClick("SviluppaCruciverba");
    // Closing the editor leads to the development once more, and it is declined here, so the
    // program's own system does not take over the crossword.
    WhenModal<kvt::Cruciverba3>([&](kvt::Cruciverba3& d) { d.CommNO()->click(); });
    editor.close();
  });
  p.Entry("Condizioni", 5)->trigger();
  EXPECT_EQ(seen, (std::vector<std::string>{"Spoglio Cruciverba:", "", "42", "Sviluppo Cruciverba:", "Chiudi"}));
}

}  // namespace

namespace {

TEST(MainMenu, PyramidWindowOpensFromTheShopMenuAndTheToolbar) {
  Program p;
  EXPECT_TRUE(p.w->WindowAvailable("CedolinaConDisegno"));
  QAction* entry = p.Entry("Ricevitori", 3);
  ASSERT_TRUE(entry->isEnabled());
  EXPECT_EQ(entry->text(), "Ridotti a Piramide");
  int opened = 0;
  auto close = [&opened](kvt::CedolinaConDisegno& w) {
    ++opened;
    EXPECT_EQ(w.windowTitle(), "Ridotti a Piramide  -  Nome Sistema   = kvt0.psc");
    // Uses the window's own toolbar command, so that this way out is exercised along with the two
    // ways in.
    w.Toolbar2_ButtonClick("Chiudi");
  };
  OnNextModal<kvt::CedolinaConDisegno>(close);
  entry->trigger();
  OnNextModal<kvt::CedolinaConDisegno>(close);
  p.w->RunToolbarAction("CedolinaConDis");
  EXPECT_EQ(opened, 2);
}

}  // namespace

namespace {

TEST(MainMenu, TheCrosswordEditorsPrintoutsOpenTheProspectusAndTheReceipt) {
  Program p;
  ASSERT_TRUE(p.w->WindowAvailable("DrawCrosswordProspectus"));
  ASSERT_TRUE(p.w->WindowAvailable("CruciverbaInformazioni"));
  FillTwoLineCrossword(p.state.crossword);
  int prospectusPages = 0;
  std::string receipt;
  bool enabled = false;
  // The hook is a global and this lambda refers to variables of the test. It is set to null after
  // the entry has returned, since a later prospectus would otherwise write to variables that no
  // longer exist.
  kvt::CrosswordProspectusTestHook() = [&](kvt::frm_PrinterPreview& preview) {
    prospectusPages = preview.Preview()->RecordedPageCount();
  };
  OnNextModal<kvt::Cruciverba>([&](kvt::Cruciverba& editor) {
    enabled = editor.ToolbarButton("AnteprimaProspetto")->isEnabled() && editor.ToolbarButton("Informazioni")->isEnabled();
    // The first command develops the changed crossword at once.
    editor.Toolbar2_ButtonClick("AnteprimaProspetto");
    // Armed after the prospectus command has finished, so that the answer meets the receipt window
    // and no window of the step before.
    WhenModal<kvt::CruciverbaInformazioni>([&](kvt::CruciverbaInformazioni& w) {
      receipt = w.windowTitle().toStdString() + " " + w.Label1(16)->text().toStdString();
      w.ComChiudi(1)->click();
    });
    editor.Toolbar2_ButtonClick("Informazioni");
    WhenModal<kvt::Cruciverba3>([&](kvt::Cruciverba3& d) { d.CommNO()->click(); });
    editor.close();
  });
  p.Entry("Condizioni", 5)->trigger();
  kvt::CrosswordProspectusTestHook() = nullptr;
  EXPECT_TRUE(enabled);
  // A crossword of 42 columns fits on one page, and the hook receives the page count from the
  // preview.
  EXPECT_EQ(prospectusPages, 1);
  EXPECT_EQ(receipt, "Cedolina Cruciverba:  schema.sck 42");
}

}  // namespace

TEST(MainMenu, BornTiredEntriesAndBoardCellOpenInsCondizione) {
  Program p;
  ASSERT_TRUE(p.w->WindowAvailable("InsCondizione"));
  // Orthogonal: each opening ends in the refusal, which proves which window opened.
  p.state.system.OrthogonalChoice = 1;
  // "Nati Stanchi..." starts switched off and needs the column commands. Enabling them without any
  // stored column is enough, as the refusal comes before the columns are used.
  p.hooks.EnableColumnCommands();
  // Counts the refusals shown so far by their caption. The figure adds up over the test, so it
  // must grow by one with each route: 1, 2, 3.
  auto refusals = [&p] {
    return std::count_if(p.hooks.shown.begin(), p.hooks.shown.end(),
                         [](const MessageRequest& m) { return m.caption == "Sistema non Sviluppato"; });
  };
  QAction* dots = p.Entry("ElabCondiz", 1);
  ASSERT_TRUE(dots->isEnabled());
  dots->trigger();
  EXPECT_EQ(refusals(), 1);
  p.Entry("CondProgramma", 38)->trigger();
  EXPECT_EQ(refusals(), 2);
  auto* board = qobject_cast<CondizioniInGioco*>(p.w->conditionsBoard());
  ASSERT_NE(board, nullptr);
  FlexGrid* g = board->Grid();
  QModelIndex cell;
  for (int r = 0; r < g->Rows(); ++r)
    for (int c = 0; c < g->Cols(); ++c)
      if (g->TextMatrix(r, c) == "Nati Stanchi") cell = g->model()->index(r, c);
  ASSERT_TRUE(cell.isValid());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
  EXPECT_EQ(refusals(), 3);
}

namespace {

// "bottega" open as the shop left it: nine numbers reduced with guarantee 4,
// developed (the board shows 126 columns represented) and saved with its
// columns.
void OpenSavedBottega(Program& p) {
  // A failed ASSERT in this helper leaves the helper and not the test that called it, so the
  // callers check what they depend on themselves.
  p.state.system.SaveColumnsWithSystem = 1;
  p.SetPrediction(9);
  p.state.system.GuaranteeSetting = 4;
  p.state.system.ReductionFactor = 2;
  p.state.system.SystemModified = 1;
  p.w->DevelopColumns(false, true);
  ASSERT_TRUE(p.Developed());
  p.SaveAs("bottega");
  ASSERT_TRUE(fs::exists(p / "kvt/bottega.cna"));
  ASSERT_EQ(p.state.system.CurrentSystemName, "bottega");
  // Nine numbers taken five at a time make 126 columns, the number represented by the smaller
  // reduced set that is stored.
  ASSERT_EQ(p.w->board()->Counter(9).trimmed(), "126");
}

// Every way of putting other columns in place of an open saved system makes
// a new system: "Salva" leaves the saved files as they were, and the board
// counts the columns taken, nothing of the run before.
TEST(SystemCommands, ColumnsTakenFromElsewhereNeverOverwriteTheSavedSystemThatWasOpen) {
  // A source of other columns, with the steps that bring them in on a program where "bottega" is
  // already open.
  struct Route {
    const char* name;
    std::function<void(Program&)> take;
  };
  const std::vector<Route> routes = {
      {"Ridotti Immediati, Adatta al pronostico",
       [](Program& p) {
         OnNextModal<kvt::GestRidotti>([](kvt::GestRidotti& d) {
           for (int r = 1; r <= d.ListedRows(); ++r)
             if (d.MSFGestioneS()->TextMatrix(r, 5).startsWith("R5N09F0G35V01")) d.MSFGestioneS()->SetRow(r);
           d.CommApri(0)->click();
         });
         p.Entry("Ricevitori", 0)->trigger();
       }},
      {"the board's personal reduced table",
       [](Program& p) {
         fs::create_directories(p / "ridotti");
         fs::copy_file(fs::path(KVT_TEST_DATA) / "system/board/nove.rid", p / "ridotti/nove.rid");
         OnNextModal<kvt::GestRidottiP>([](kvt::GestRidottiP& d) {
           d.Grid()->SetRow(1);
           d.CommApri()->click();
         });
         p.w->board()->CommandButton(1)->click();
       }},
      {"the crossword adopted",
       [](Program& p) {
         FillTwoLineCrossword(p.state.crossword);
         OnNextModal<kvt::Cruciverba>([](kvt::Cruciverba& editor) {
           WhenModal<kvt::Cruciverba3>([](kvt::Cruciverba3& d) { d.CommSI()->click(); });
           editor.close();
         });
         p.Entry("Condizioni", 5)->trigger();
       }},
      {"Importa da testo, into a new system",
       [](Program& p) {
         const fs::path text = p / "colonne.txt";
         // The columns are written out first and read back below, so the import has a valid file
         // without a fixture of its own.
         ASSERT_TRUE(ExportColumnsText(p.state, text));
         // Answers the file dialog with the path of the exported text. The path is captured by
         // value, and the hook is taken away when this route ends.
         ScopedHook dialog(SetFileDialogResponder, FileDialogResponder([text](const FileDialogRequest&) {
                             return std::optional<std::string>(text.string());
                           }));
         OnNextModal<kvt::ImportaDaTesto>([](kvt::ImportaDaTesto& d) {
           d.OptAggiungi(1)->setChecked(true);
           d.ComApriTesto()->click();
           d.reject();
         });
         p.w->OpenWindow("ImportaDaTesto");
       }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    // Each route starts from a program and a folder of its own, with "bottega" saved anew, so one
    // route's files cannot hide the damage done by another.
    Program p;
    OpenSavedBottega(p);
    // Both files are compared: .sse and .cna. Either could be overwritten on its own, so the bytes
    // of each are kept before the route runs.
    const std::string sse = ReadBytes(p / "kvt/bottega.sse");
    const std::string cna = ReadBytes(p / "kvt/bottega.cna");
    route.take(p);
    ASSERT_GT(p.state.columns.StoredColumnCount, 0);
    EXPECT_NE(p.state.system.CurrentSystemName, "bottega");
    EXPECT_FALSE(p.w->windowTitle().contains("bottega"));
    EXPECT_FALSE(p.w->predictionBoard()->windowTitle().contains("bottega"));
    // "Col. ridotte" counts the columns taken; no "Col. Rappr." or "Fatt.
    // Riduz." is left of the development before.
    EXPECT_EQ(p.w->board()->Counter(3).trimmed().toStdString(), std::to_string(p.state.columns.StoredColumnCount));
    EXPECT_EQ(p.w->board()->Counter(9).trimmed(), "0");
    EXPECT_EQ(p.w->board()->Counter(8).trimmed(), "0");
    // The decisive step. If the route had kept the old name, this save would write the new columns
    // into the files of "bottega"; instead a file under the current name must appear and the old
    // bytes must stay.
    p.w->RunToolbarAction("Salva");
    EXPECT_TRUE(fs::exists(p.state.home / "kvt" / (p.state.system.CurrentSystemName + ".sse")));
    EXPECT_EQ(ReadBytes(p / "kvt/bottega.sse"), sse);
    EXPECT_EQ(ReadBytes(p / "kvt/bottega.cna"), cna);
  }
}

// Stop stands in Apri's place on the board while a run lasts. A short run
// (Garanzia 4 over 55 numbers) ends before a click aimed at Stop arrives,
// which then lands on Apri, back in that place: it asks nothing and opens
// nothing, by the mouse or the keys. Once the hold is over, Apri opens as
// ever (its first step, the question over the system developed).
TEST(SystemCommands, AClickAimedAtStopAsAShortRunEndsPressesNothingElse) {
  // Declared before the program, so the hook outlives it and the hold's length is put back only
  // after the window is gone. The value is one hour in milliseconds, which keeps the hold from
  // running out in the middle of the checks.
  ScopedHook hold(SetStandInHoldMs, 3'600'000);  // longer than any test: no timing
  Program p;
  std::vector<std::string> opened;
  RegisterWatched(*p.w, "GestioneSistemi", opened);
  p.SetPrediction(55);
  p.state.system.GuaranteeSetting = 4;
  p.state.system.ReductionFactor = 2;
  Pronostico* board = p.w->board();
  QPushButton* stop = board->CommandButton(2);
  QPushButton* apri = board->CommandButton(3);
  board->CommandButton(0)->click();
  // The exchange happens when the run starts, before any event is processed, so Stop is already
  // there on the way out of the click.
  EXPECT_FALSE(stop->isHidden());
  ASSERT_TRUE(p.Developed());
  ASSERT_GT(p.state.columns.StoredColumnCount, 0);
  EXPECT_TRUE(stop->isHidden());
  ASSERT_TRUE(apri->isEnabled());
  // The run may have shown messages of its own, so the presses below are measured against this
  // number and not against zero.
  const std::size_t asked = p.hooks.shown.size();
  QTest::mouseClick(apri, Qt::LeftButton);
  QTest::mouseDClick(apri, Qt::LeftButton);
  QTest::keyClick(apri, Qt::Key_Space);
  QTest::keyClick(apri, Qt::Key_Return);
  EXPECT_EQ(p.hooks.shown.size(), asked);
  EXPECT_TRUE(opened.empty());

  {
    // The hold that began with the run lasts an hour. A new one is started with a length of 0 and
    // waited out, which ends it without waiting in real time; leaving the block restores the long
    // setting.
    ScopedHook brief(SetStandInHoldMs, 0);
    HoldAfterRun({apri});
    ASSERT_TRUE(WaitUntil([&] { return !HeldAfterRun(apri); }));
  }
  // The same click as before, now past the hold: it must get through to the question about saving,
  // which shows that the hold delays the button and does not disable it.
  QTest::mouseClick(apri, Qt::LeftButton);
  ASSERT_EQ(p.hooks.shown.size(), asked + 1);
  EXPECT_EQ(p.hooks.shown.back().caption, "Nome sistema = kvt0.cna");
  EXPECT_EQ(p.hooks.shown.back().lines[2].substr(0, 19), "Salvare il sistema?");
}

// FineApri stands over the board while a save lasts, its "Annulla" over the
// number 39 of the board's grid here. A click aimed at the button as the
// save ends lands where the window was: held, it takes no number out of
// play and leaves the board's columns, by "Salva" and "Salva col nome", a
// whole click after the save, a press on the button released after it, and
// Space, Enter and Esc aimed at it; 20 of 20 rounds. Once the hold is over,
// the same click takes 39 out of play.
TEST(SystemCommands, AClickAimedAtFineApriAsASaveEndsChangesNothingOnTheBoard) {
  ScopedHook hold(SetStandInHoldMs, 3'600'000);  // longer than any test: no timing
  Program p;
  // Unlike most tests here, this one shows the window: moving one widget over another and mapping
  // points between them needs real positions on the screen.
  p.w->show();
  ASSERT_TRUE(kvt::testing::WaitFor([&] { return p.w->board()->NumberGrid()->isVisible(); }, 5000));
  p.state.system.SaveColumnsWithSystem = 1;
  // Ten numbers from 35 to 44, so that 39 is in play and the 252 columns depend on it.
  for (int n = 1; n <= 55; ++n) p.state.system.Prediction[n] = n >= 35 && n <= 44 ? 1 : 0;
  p.w->board()->RefreshPredictionBoard();
  p.w->DevelopColumns(false, true);
  ASSERT_TRUE(p.Developed());
  ASSERT_EQ(p.state.columns.StoredColumnCount, 252);
  p.SaveAs("tardi");
  ASSERT_EQ(p.state.system.SystemModified, 0);
  Pronostico* board = p.w->board();
  QWidget* grid = board->NumberGrid()->viewport();
  // Number 39: row 3, column 8 of the grid.
  const QRect cell39 = board->NumberGrid()->visualRect(board->NumberGrid()->model()->index(3, 8));
  ASSERT_TRUE(grid->rect().contains(cell39.center()));
  // Reads the texts of counters 0 to 10. Comparing the whole set before and after catches any
  // effect of a click on the board, not just the loss of a number.
  auto counters = [&] {
    std::vector<std::string> texts;
    for (int i = 0; i <= 10; ++i) texts.push_back(board->Counter(i).toStdString());
    return texts;
  };
  const std::vector<std::string> before = counters();
  // The first text that is not blank in counter 0 must be the 10 of the numbers in play, so the
  // snapshot is known to come from the developed system.
  ASSERT_EQ(before[0].find_first_not_of(' '), before[0].find("10"));

  enum class Late { Click, PressThenRelease, Keys };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // The kind of late input changes with the round modulo 3 and the way of saving with the round
    // modulo 2, so six rounds cover each pairing once and twenty rounds cover each at least three
    // times.
    const Late late = round % 3 == 0 ? Late::Click : round % 3 == 1 ? Late::PressThenRelease : Late::Keys;
    // The save held at its start until the window has been seen (and put
    // with its button over 39).
    std::atomic<bool> letGo{false};
    // The hook holds the save at its first report, sleeping a millisecond at a time until the
    // window has been placed, for 5000 turns at most. The flag is atomic because the timer on the
    // GUI thread sets it while the save waits on another thread; were both on one thread, the
    // timer could not fire.
    ScopedHook slow(SetSaveReportHook, SaveReportHook([&](const ColumnsProgress& r) {
                      if (r.kind != ColumnsProgress::Kind::Begin) return;
                      for (int i = 0; i < 5000 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }));
    QPoint aimed;  // global
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      FineApri* f = p.hooks.SaveProgressWindow();
      if (letGo || !f || !f->isVisible()) return;
      QPushButton* annulla = f->CommAnn();
      // A point of the button, another each round.
      const QPoint inButton(annulla->width() * (2 + round % 7) / 10, annulla->height() / 2);
      const QPoint target = grid->mapToGlobal(cell39.center());
      QWidget* frame = f->FormWindow();
      // Moves the window by the distance between the chosen point of the button and the centre of
      // the cell, so that the two meet on the screen. The aim is then measured again, since the
      // window may not land exactly where it was sent.
      frame->move(frame->pos() + target - annulla->mapToGlobal(inButton));
      aimed = annulla->mapToGlobal(inButton);
      if (late == Late::PressThenRelease) QTest::mousePress(annulla, Qt::LeftButton, {}, inButton);
      // Set last, so that the save goes on and closes the window after it has been placed and, in
      // the press rounds, after the button is down.
      letGo = true;
    });
    timer.start(5);
    p.state.columns.ColumnsToSave = -1;
    // An unchanged system saved under its own name writes nothing, and no progress window would
    // then appear; marking it as changed makes each round a real save.
    MarkSystemChanged(p.state);
    if (round % 2 == 0) p.w->RunToolbarAction("Salva");
    else p.SaveAs(QString("tardi%1").arg(round));
    timer.stop();
    ASSERT_TRUE(letGo) << "no progress window over the board";
    EXPECT_EQ(p.hooks.SaveProgressWindow(), nullptr);
    ASSERT_EQ(p.state.system.SystemModified, 0);
    const QPoint local = grid->mapFromGlobal(aimed);
    // Confirms that the recorded point still falls on 39. If it did not, the click would land
    // elsewhere and the checks below would pass for the wrong reason.
    ASSERT_TRUE(cell39.contains(local)) << local.x() << "," << local.y();
    switch (late) {
      case Late::Click: QTest::mouseClick(grid, Qt::LeftButton, {}, local); break;
      // Only the release reaches the grid; the press went to the button that has since
      // disappeared.
      case Late::PressThenRelease: QTest::mouseRelease(grid, Qt::LeftButton, {}, local); break;
      case Late::Keys:
        for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
          // Keys go to whichever widget has the focus once the window is gone, and to the number
          // grid when none has it.
          QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : board->NumberGrid();
          QTest::keyClick(focus, static_cast<Qt::Key>(key));
        }
        break;
    }
    QTest::qWait(20);  // what the click set off, given its time
    EXPECT_EQ(p.state.system.Prediction[39], 1);
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(p.state.columns.StoredColumnCount, 252);
    EXPECT_EQ(p.state.system.SystemModified, 0);
  }

  ScopedHook brief(SetStandInHoldMs, 0);
  QTest::mouseClick(grid, Qt::LeftButton, {}, cell39.center());
  // The control for the twenty rounds: the same click at the same place does change the board, so
  // what stopped it before was the hold and not a missed aim.
  EXPECT_TRUE(WaitUntil([&] { return p.state.system.Prediction[39] == 0; }, 5000));
}

// "Salva col nome" is stopped by the progress window's "Annulla" as "Salva"
// is, on a slower machine too (the save held at its first report): no file
// of the new name is left, the system keeps the name it had and stays to be
// saved, and the user is told.
TEST(SystemCommands, AnAnnullaDuringSalvaColNomeLeavesNoFileAndKeepsTheName) {
  Program p;
  p.w->show();
  p.state.system.SaveColumnsWithSystem = 1;
  p.SetPrediction(10);
  p.w->DevelopColumns(false, true);
  ASSERT_TRUE(p.Developed());
  p.SaveAs("primo");
  ASSERT_EQ(p.state.system.CurrentSystemName, "primo");
  // The system is changed after its first save, so that a cancelled second save has something to
  // lose: the name and the mark must both survive.
  MarkSystemChanged(p.state);
  std::atomic<bool> clicked{false};
  // Keeps the save at its beginning until the button has been clicked, so the cancellation arrives
  // during the save on fast and slow machines alike.
  ScopedHook slow(SetSaveReportHook, SaveReportHook([&](const ColumnsProgress& r) {
                    if (r.kind != ColumnsProgress::Kind::Begin) return;
                    for (int i = 0; i < 5000 && !clicked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  }));
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    FineApri* f = p.hooks.SaveProgressWindow();
    if (clicked || !f || !f->isVisible()) return;
    QTest::mouseClick(f->CommAnn(), Qt::LeftButton);
    // Set after the click has been delivered; the save waiting on this flag cannot go on before
    // the request to stop it has been made.
    clicked = true;
  });
  timer.start(5);
  p.hooks.shown.clear();
  p.SaveAs("secondo");
  timer.stop();
  ASSERT_TRUE(clicked) << "no progress window";
  // Neither of the two files of the new name may remain, not even one that had been finished
  // before the save was stopped.
  EXPECT_FALSE(fs::exists(p / "kvt/secondo.sse"));
  EXPECT_FALSE(fs::exists(p / "kvt/secondo.cna"));
  EXPECT_EQ(p.state.system.CurrentSystemName, "primo");
  EXPECT_EQ(p.state.system.SystemModified, 1);
  ASSERT_FALSE(p.hooks.shown.empty());
  EXPECT_EQ(p.hooks.shown.back().caption, "Salvataggio annullato:");
  EXPECT_EQ(p.hooks.shown.back().lines[1], "Il sistema ( secondo ) non è stato salvato:");
}

// The title that F8 writes for the receipt ("Cedolina su Schedine") is the
// one of the system each development route made, never the title of the
// system before.
TEST(SystemCommands, EveryDevelopmentRouteTitlesTheReceiptWithWhatItMade) {
  auto guarantee4 = [](ProgramState& s) {  // "Imposta" -> "Garanzia 4"
    s.system.GuaranteeSetting = 4;
    s.system.ReductionFactor = 2;
  };
  auto evens = [](ProgramState& s, int from, int to) {  // "Segni Pari" in play
    s.conditions.ConditionActive[1] = 1;
    // Sets the six cells of condition 1 in one pass, with 1 inside the range and 0 outside it. A
    // range of 2 to 3 gives 0, 0, 1, 1, 0, 0, and a range of 0 to 5 admits any column.
    for (int v = 0; v <= 5; ++v) s.conditions.ConditionCellState(1, v) = v >= from && v <= to ? 1 : 0;
  };
  // A development route: how many numbers are in play, what sets it up, how many columns it must
  // give and the title that the receipt must carry.
  struct Case {
    const char* route;
    int numbers;
    std::function<void(ProgramState&)> set;
    Long columns;  // -1: not checked
    const char* title;
  };
  // Six numbers give 6 columns in full. With guarantee 4 a single column is enough: a draw of five
  // from the six misses one of them, and so shares at least four with any column. Where the count
  // is -1 the test checks only that there are some.
  const std::vector<Case> cases = {
      {"integral", 6, [](ProgramState&) {}, 6, "Sistema Integrale"},
      {"Garanzia 4: the table is the system", 6, guarantee4, 1, "Sistema Cond. + Rid."},
      {"Garanzia 4: the table passes a condition whole", 6,
       [&](ProgramState& s) {
         guarantee4(s);
         evens(s, 0, 5);
       },
       1, "Sistema Cond. + Rid."},
      {"conditioned", 8, [&](ProgramState& s) { evens(s, 2, 3); }, -1, "Sistema Condizionato"},
      {"orthogonal", 10, [](ProgramState& s) { s.system.OrthogonalChoice = 3; }, -1,
       "Ortogonale Gar.2  con 2 Numeri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Program p;
    p.SetPrediction(c.numbers);
    c.set(p.state);
    // What the development before left.
    p.state.system.SystemTitle = c.title == std::string("Sistema Integrale") ? "Sistema Condizionato" : "Sistema Integrale";
    // The title planted just above differs in each case from the one expected, so a route that
    // fails to write its own title is caught.
    p.w->DevelopColumns(false, true);
    ASSERT_TRUE(p.Developed());
    ASSERT_GT(p.state.columns.StoredColumnCount, 0);
    if (c.columns >= 0) {
      EXPECT_EQ(p.state.columns.StoredColumnCount, c.columns);
    }
    bool slips = false;
    OnNextModal<ImpostaStampa>([&slips](ImpostaStampa& w) {
      slips = true;
      w.PulsanteGiu(1)->click();
    });
    QTest::keyClick(p.w->board()->NumberGrid(), Qt::Key_F8);
    EXPECT_TRUE(slips);
    std::vector<std::string> lines;
    const std::string slip = ReadBytes(p / "giocate/cedolina.txt");
    // Splits the text at each line end, whose two characters account for the + 2. A last line
    // without one runs to the end of the text, which also pushes `at` past the size and ends the
    // loop.
    for (std::size_t at = 0, end; at < slip.size(); at = end + 2) {
      end = slip.find("\r\n", at);
      if (end == std::string::npos) end = slip.size();
      lines.push_back(slip.substr(at, end - at));
    }
    ASSERT_GE(lines.size(), 3u);
    // The title is the third line of the slip text.
    EXPECT_EQ(lines[2], c.title);
  }
}

// "Imposta stampa" of the print menu chooses the printer of the program's
// next prints, and that alone: its texts are Italian (Qt's print dialog
// showed "Double Sided Printing", "Off", "Long side binding", "Pages" and a
// tab "Advanced" even with Qt's Italian catalogue loaded), it offers no
// copies, sides, colour or orientation that no print would take, and the
// printer chosen with "OK" is the one the listing's window then shows;
// "Annulla" keeps the printer as it was.
TEST(MainMenu, ImpostaStampaChoosesThePrinterOfTheNextPrints) {
  Program p;
  // The translator is kept for the whole test, since a QTranslator takes itself out of the
  // application when it is destroyed, and the dialog would fall back to English texts.
  const std::unique_ptr<QTranslator> italian = InstallQtItalianTranslations();
  ASSERT_NE(italian, nullptr);
  // A name that is not in the list, so neither opening the window nor leaving it with "Annulla"
  // can produce it by chance.
  p.state.printing.CurrentPrinterName = "Stampante tolta";
  // Collects the texts that the dialog's labels, buttons, group boxes and tabs carry, whether
  // visible or not, with the & of the keyboard shortcuts removed, so that a caption such as
  // "&Pages" is still recognised as "Pages".
  auto texts = [](QWidget* dialog) {
    QStringList all;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      if (auto* l = qobject_cast<QLabel*>(w)) all << l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) all << b->text();
      else if (auto* g = qobject_cast<QGroupBox*>(w)) all << g->title();
      else if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) all << t->tabText(i);
    }
    for (QString& t : all) t.remove('&');
    return all;
  };
  bool seen = false;
  auto answer = [&](bool ok) {
    // Runs once the dialog's own event loop is going. The choice is captured by value, because
    // `answer` has returned by then and its parameter no longer exists; the other names belong to
    // the test and are still alive.
    QTimer::singleShot(0, [&, ok] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      seen = true;
      EXPECT_EQ(d->windowTitle().toStdString(), "Imposta stampa");
      const QStringList shown = texts(d);
      for (const char* english : {"Double Sided Printing", "Off", "Long side binding", "Short side binding", "Pages",
                                  "Advanced", "Properties", "Options >>"})
        EXPECT_FALSE(shown.contains(QString(english))) << english;
      EXPECT_TRUE(d->findChildren<QAbstractSpinBox*>().isEmpty());
      EXPECT_TRUE(d->findChildren<QRadioButton*>().isEmpty());
      EXPECT_TRUE(d->findChildren<QTabWidget*>().isEmpty());
      QComboBox* printers = nullptr;
      // The list of printers is recognised by its content, the entry "PDF", so the test does not
      // depend on the name or place of the widget.
      for (QComboBox* c : d->findChildren<QComboBox*>())
        if (c->findText("PDF") >= 0) printers = c;
      if (!printers) {
        ADD_FAILURE() << "no list of the printers by name";
        // Closes the dialog after the failure has been noted, so that the trigger waiting on it
        // can return.
        d->reject();
        return;
      }
      // The other printer is selected in both rounds. In the first one the dialog is then
      // rejected, which proves that a mere selection does not reach the program.
      printers->setCurrentIndex(printers->findText("PDF"));
      if (ok) d->accept();
      else d->reject();
    });
  };
  answer(false);
  p.Entry("MenuStampa", 4)->trigger();
  EXPECT_TRUE(seen);
  EXPECT_EQ(p.state.printing.CurrentPrinterName, "Stampante tolta");
  answer(true);
  p.Entry("MenuStampa", 4)->trigger();
  EXPECT_EQ(p.state.printing.CurrentPrinterName, "PDF");
  std::string listed;
  OnNextModal<StampaTab>([&](StampaTab& d) {
    listed = d.Combo1()->currentText().toStdString();
    d.reject();
  });
  // Opens the listing window directly, without columns, since the only thing looked at is the
  // printer it proposes.
  ShowStampaTab(p.state, p.w.get());
  EXPECT_EQ(listed, "PDF");
}

}  // namespace
