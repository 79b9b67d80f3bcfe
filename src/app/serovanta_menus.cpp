// The main window's menu bar: building it from the table, the windows its
// entries open, the run-time switching of entries, menus and toolbar
// buttons, and what each entry runs.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "app/dati_ricevitoria.h"
#include "app/guida.h"
#include "app/help_topics.h"
#include "app/main_menu.h"
#include "app/serovanta.h"
#include "app/pass_over.h"
#include "app/bar.h"
#include "archive/archive_files.h"
#include "archive/ui/collegamento.h"
#include "archive/ui/collegamento_agg.h"
#include "archive/ui/colonne_uscite.h"
#include "archive/ui/copia_archivio.h"
#include "archive/ui/ricerca.h"
#include "analysis/ui/colonne_sul_video.h"
#include "analysis/ui/comfronto.h"
#include "analysis/ui/comfronto2.h"
#include "analysis/ui/confrontiamo.h"
#include "analysis/ui/spoglio.h"
#include "analysis/ui/tortaa.h"
#include "conditions/analysis/debug/ui/debu_gg.h"
#include "conditions/assistants/ui/rendimento_condizioni.h"
#include "conditions/analysis/view/ui/video.h"
#include "conditions/assistants/ui/ins_condizione.h"
#include "conditions/yield/ui/rendimento_condizione.h"
#include "conditions/board/board_colours.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"
#include "conditions/editors/quadri/ui/col_and_or.h"
#include "crossword/crossword_receipt_page.h"
#include "crossword/ui/cruciverba.h"
#include "crossword/ui/cruciverba3.h"
#include "crossword/ui/cruciverba_spoglio.h"
#include "crossword/ui/cruciverba_informazioni.h"
#include "crossword/ui/prospetto_cruciverba.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/picchetto_s.h"
#include "conditions/editors/ui/picchetto_somma.h"
#include "conditions/editors/ui/livellazione.h"
#include "conditions/editors/ui/rule_group_editor.h"
#include "conditions/editors/ui/cond_dec_unita.h"
#include "conditions/editors/ui/cond_ritardi_vari.h"
#include "conditions/editors/ui/condiz_ambata.h"
#include "conditions/editors/ui/value_grid_editors.h"
#include "conditions/editors/ui/condiz_ambo.h"
#include "conditions/editors/ui/condiz_sola.h"
#include "conditions/editors/ui/digit_position_editors.h"
#include "conditions/editors/ui/pattern_editor.h"
#include "conditions/editors/ui/small_count_editors.h"
#include "conditions/editors/ui/condizione_due.h"
#include "conditions/editors/ui/condiz_ugu_verticale.h"
#include "conditions/editors/ui/sequele1.h"
#include "conditions/engine/condition_catalogue.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "development/difference_reduction.h"
#include "platform/common_dialogs.h"
#include "platform/flex_grid.h"
#include "platform/platform_message_box.h"
#include "platform/shell_open.h"
#include "printing/ui/dati_clienti.h"
#include "printing/ui/inpos_ce2.h"
#include "printing/ui/inpos_cedolina.h"
#include "printing/ui/printer_combo.h"
#include "printing/ui/montepremi.h"
#include "printing/ui/gestione_panello.h"
#include "printing/ui/imposta_stampa.h"
#include "printing/ui/imposta_stampante.h"
#include "printing/ui/pannello_creazone.h"
#include "printing/ui/quote.h"
#include "printing/ui/stampa_tab.h"
#include "system/board_logic.h"
#include "system/columns_file.h"
#include "system/new_system.h"
#include "reduced/personal/ui/personal_reduced_dialogs.h"
#include "reduced/personal/ui/ridotti.h"
#include "reduced/pyramid/ui/cedolina_con_disegno.h"
#include "reduced/ui/gest_ridotti.h"
#include "system/ui/gestione_salva.h"
#include "system/ui/gestione_sistemi.h"
#include "system/ui/gestione_unione.h"
#include "system/ui/importa.h"
#include "system/ui/importa_da_testo.h"
#include "system/ui/confronta_colonne.h"
#include "system/ui/unisci_colonne.h"
#include "system/ui/pronostico.h"
#include "system/ui/sviluppatore.h"
#include "statistics/ui/combination_windows.h"
#include "statistics/ui/numeri_spia.h"
#include "statistics/ui/stat_analisi.h"
#include "statistics/ui/stat_analisi2.h"
#include "statistics/ui/stat_analisi3.h"
#include "statistics/ui/stat_computer.h"
#include "statistics/ui/statistiche_s.h"
#include "statistics/ui/stat_esporta_pronostico.h"
#include "statistics/ui/stat_ritardatari.h"

namespace kvt {

namespace {

// The result, such as MenuFile_3 for "MenuFile" and 3, is both the action's object name and its
// key in entries_, so BuildMenus and MenuEntry must both form it here. The length is passed along
// because a string_view need not end in a null character.
QString EntryName(std::string_view array, int index) {
  return QString::fromUtf8(array.data(), static_cast<int>(array.size())) + QLatin1Char('_') +
         QString::number(index);
}

// The buttons that need developed columns.
constexpr int kColumnButtons[] = {5, 6, 7, 8, 9, 10, 16, 17};

// The level, link and points editors reach the other windows through the
// main window.
class ShellRuleEditorServices : public RuleEditorServices {
 public:
  // The main window owns this object through ruleServices_ and hands itself in by reference, so
  // the reference stays good for as long as the object lives.
  ShellRuleEditorServices(ProgramState& state, Serovanta& window) : RuleEditorServices(state), w_(window) {}
  bool OpenConditionEditor(std::string_view editor, int currentConditionId) override {
    // Availability is tested before the condition id is touched: a request for a window the
    // program lacks returns false and leaves CurrentConditionId as it was.
    if (!w_.WindowAvailable(editor)) return false;
    if (currentConditionId != kKeepCurrentConditionId) state_.shell.CurrentConditionId = currentConditionId;
    return w_.OpenWindow(editor);
  }
  void OpenSearchSettings() override { w_.OpenWindow("Ricerca"); }
  void OpenPredictionExport() override {
    // The export window receives its mode through the shared state, not as an argument, so
    // MsgStyle has to be set before the window opens.
    state_.shell.MsgStyle = static_cast<std::int32_t>(ExportSourceMode::Numbers);
    w_.OpenWindow("StatEsportaPronostico");
  }
  void ShowHelp(int topic) override { w_.ShowHelpAt(topic); }
  void AskName() override { w_.OpenWindow("GestioneSalva"); }

 private:
  Serovanta& w_;
};

}  // namespace

// ------------------------------------------------------------- building

void Serovanta::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Counts the menus from the left and indexes menus_, which has 11 places and is not
  // range-checked here, so the table may hold at most 11 menus. RefreshTopMenus compares these
  // same positions with kAnalyseMenu and kHelpMenu, so the order of the table matters.
  std::size_t position = 0;
  for (const MenuDef& m : MainMenuTable()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(QString::fromUtf8(m.name));
    menus_[position++] = menu;
    for (const MenuEntryDef& e : m.entries) {
      const QString caption = QString::fromUtf8(e.caption);
      // A separator goes through the same steps as a real entry: it gets a name and a place in
      // entries_, and MenuEntry finds it under its index.
      QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
      const QString name = EntryName(m.array, e.index);
      a->setObjectName(name);
      if (*e.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
      // An entry whose window the program lacks never claims to work.
      a->setProperty("available", !*e.window || WindowAvailable(e.window));
      // This must follow the setting of "available", which SetEntryEnabled reads; a property not
      // yet set would read as false and leave the entry disabled.
      SetEntryEnabled(a, !(e.flags & kEntryStartsDisabled));
      if (e.flags & kEntryHidden) a->setVisible(false);
      entries_[name.toStdString()] = a;
      // The click carries a copy of the array name and the index, not a pointer to the entry's
      // definition; RunMenuEntry looks the definition up again in the table.
      connect(a, &QAction::triggered, this,
              [this, array = std::string(m.array), index = e.index] { RunMenuEntry(array, index); });
    }
  }
  // Brings the new menus in line with the lock flags. With columnCommandsOn_ still false, the menu
  // at kAnalyseMenu starts out disabled.
  RefreshTopMenus();
}

// An unknown array or index gives nullptr, which SetEntryEnabled accepts and ignores; other
// callers have to test for it.
QAction* Serovanta::MenuEntry(std::string_view array, int index) const {
  auto it = entries_.find(EntryName(array, index).toStdString());
  return it == entries_.end() ? nullptr : it->second;
}

// A position outside 0..10 gives nullptr, and so does a valid one before BuildMenus has filled the
// array.
QMenu* Serovanta::TopMenu(int position) const {
  if (position < 0 || position >= static_cast<int>(menus_.size())) return nullptr;
  return menus_[static_cast<std::size_t>(position)];
}

// "wanted" is what the program asked for; the entry shows it only while
// its window exists.
void Serovanta::SetEntryEnabled(QAction* entry, bool enabled) {
  if (!entry) return;
  // The wish is kept even while the window is missing, so that RegisterWindow can apply it later.
  // An entry with wanted true and available false shows disabled, and becomes enabled as soon as
  // its window is registered.
  entry->setProperty("wanted", enabled);
  entry->setEnabled(enabled && entry->property("available").toBool());
}

// ------------------------------------------------------------- windows

void Serovanta::RegisterWindow(const std::string& name, WindowOpener open) {
  // Read before the move below, after which the content of `open` is unspecified. An empty
  // function is allowed: it marks the window as missing and disables the entries that name it.
  const bool available = static_cast<bool>(open);
  windows_[name] = std::move(open);
  // Entries naming it follow at once.
  for (const MenuDef& m : MainMenuTable())
    for (const MenuEntryDef& e : m.entries)
      if (name == e.window)
        if (QAction* a = MenuEntry(m.array, e.index)) {
          // Only the availability changes here. Passing the entry's own "wanted" value back
          // through SetEntryEnabled recomputes the visible state, so an entry switched off by the
          // program stays off when its window appears.
          a->setProperty("available", available);
          SetEntryEnabled(a, a->property("wanted").toBool());
        }
  // Toolbar buttons depend on the same availability. Before BuildToolbar has run there is no bar
  // and this call does nothing.
  ShowToolbarButtons();
}

// A name registered with an empty opener counts as missing, just like an unknown one. The map's
// transparent comparison allows the lookup without building a std::string.
bool Serovanta::WindowAvailable(std::string_view name) const {
  auto it = windows_.find(name);
  return it != windows_.end() && static_cast<bool>(it->second);
}

std::vector<std::string> Serovanta::AvailableWindows() const {
  std::vector<std::string> names;
  // The map iterates in key order, which gives the sorted result without a separate sort.
  for (const auto& [name, open] : windows_)
    if (open) names.push_back(name);
  return names;
}

// True means that the opener ran, not that the user confirmed anything or that a window really
// appeared: the "Cruciverba" opener can return early and still yield true. What the opener throws
// passes on to the caller.
bool Serovanta::OpenWindow(std::string_view name) {
  auto it = windows_.find(name);
  if (it == windows_.end() || !it->second) return false;
  // A copy: the opener may register windows while it runs.
  WindowOpener open = it->second;
  // A box the window asks while it opens (its load) asks for it.
  const AskingFor opening{std::string(name)};
  open();
  return true;
}

void Serovanta::RegisterProgramWindows() {
  // Many of the openers below dereference ruleServices_ when they run, so it has to exist before
  // the first of them is called.
  ruleServices_ = std::make_unique<ShellRuleEditorServices>(state_, *this);
  // The openers capture `s` by reference. Since `s` itself refers to state_, those captures stay
  // valid after this function has returned.
  ProgramState& s = state_;
  // Assigning into windows_ directly stores the opener without refreshing any menu entry, unlike
  // RegisterWindow. These names are therefore seen by the menus only if this function runs before
  // BuildMenus, which asks WindowAvailable for each entry.
  windows_["GestioneSistemi"] = [this] {
    SystemsManagerLinks links;
    links.afterOpen = [this] { CapitoloNome(); };
    links.openHelp = [this] { ShowHelp(); };
    ShowGestioneSistemi(state_, this, links);
  };
  windows_["GestioneSalva"] = [this] { ShowGestioneSalva(state_, this); };
  // The picker's mode in, its choice out, through ReducedKey.
  windows_["GestioneUnione"] = [this] {
    PickColumnarFileByArgument(state_, state_.reduced.ReducedKey, this, [this] { ShowHelp(); });
  };
  windows_["UnisciColonne"] = [this] {
    MergeWindowLinks links;
    links.openHelp = [this] { ShowHelp(); };
    ShowUnisciColonne(state_, this, std::move(links));
  };
  windows_["ConfrontaColonne"] = [this] { ShowConfrontaColonne(state_, this, [this] { ShowHelp(); }); };
  windows_["ExchangeColumnsTextFile"] = [this] { ExportColumnsTextWithDialog(state_, this); };
  windows_["ImportaDaTesto"] = [this] {
    TextImportLinks links;
    // Gives the import a yes or no: SalvareIlFile leaves `cancelled` at 0 unless the user chose
    // "Annulla", so false means that the current system must not be replaced. Without
    // declineKeeps, a "No" lets the unsaved system go.
    links.saveCurrentSystem = [this] {
      std::int32_t cancelled = 0;
      SalvareIlFile(cancelled);
      return cancelled == 0;
    };
    links.newSystemName = [this] { CeilFileSi(); };
    links.captionsFollowName = [this] { CapitoloNome(); };
    links.setBoardLook = [this](bool reelaboration) {
      // The board is looked up when the link is called, not when it is made, because it may have
      // been closed or may be missing by then. The other links that touch the board do the same.
      if (Pronostico* b = board()) SetPredictionBoardLook(*b, reelaboration);
    };
    links.openHelp = [this] { ShowHelp(); };
    ShowImportaDaTesto(state_, this, std::move(links));
  };
  windows_["Importa"] = [this] { ShowImporta(state_, this); };
  windows_["ColonneSulVideo"] = [this] {
    ViewerLinks links;
    links.openHelp = [this] { ShowHelp(); };
    ShowColonneSulVideo(state_, this, links);
  };
  windows_["Sviluppatore"] = [this] {
    Sviluppatore dialog(state_, board(), this);
    dialog.exec();
  };
  windows_["ColonneUscite"] = [this, &s] { OpenColonneUscite(s, this); };
  windows_["Collegamento"] = [this, &s] { OpenCollegamento(s, this); };
  windows_["CollegamentoAgg"] = [this, &s] { OpenCollegamentoAgg(s, this); };
  windows_["CopiaArchivio"] = [this, &s] { OpenCopiaArchivio(s, this); };
  windows_["Ricerca"] = [this, &s] { OpenRicerca(s, this); };
  windows_["ColonneFiltro"] = [this, &s] { OpenColonneFiltro(s, *ruleServices_, this); };
  windows_["ColAndOr"] = [this, &s] { OpenColAndOr(s, *ruleServices_, this); };
  windows_["livellazione"] = [this, &s] { OpenLevelEditor(s, *ruleServices_, this); };
  windows_["Links"] = [this, &s] { OpenLinkEditor(s, *ruleServices_, this); };
  windows_["LinksPunti"] = [this, &s] { OpenPointsEditor(s, *ruleServices_, this); };
  windows_["CondizioneDue"] = [this, &s] { OpenCondizioneDue(s, *ruleServices_, this); };
  windows_["CondizSola"] = [this, &s] { OpenCondizSola(s, *ruleServices_, this); };
  windows_["CondizCifree"] = [this, &s] { OpenCondizCifree(s, *ruleServices_, this); };
  windows_["CondizTre"] = [this, &s] { OpenCondizTre(s, *ruleServices_, this); };
  windows_["SequeleDue"] = [this, &s] { OpenSequeleDue(s, *ruleServices_, this); };
  windows_["CondizCifre"] = [this, &s] { OpenCondizCifre(s, *ruleServices_, this); };
  RegisterWindow("ConBuconero", [this, &s] { OpenConBuconero(s, *ruleServices_, this); });
  RegisterWindow("CondizSequenze", [this, &s] { OpenCondizSequenze(s, *ruleServices_, this); });
  RegisterWindow("CondResti", [this, &s] { OpenCondResti(s, *ruleServices_, this); });
  RegisterWindow("CondizCifrePerCasella", [this, &s] { OpenCondizCifrePerCasella(s, *ruleServices_, this); });
  RegisterWindow("ConDecPiuUniDiff", [this, &s] { OpenConDecPiuUniDiff(s, *ruleServices_, this); });
  windows_["CondDecUnita"] = [this, &s] { OpenCondDecUnita(s, *ruleServices_, this); };
  RegisterWindow("Condizioni3", [this, &s] { OpenCondizioni3(s, *ruleServices_, this); });
  RegisterWindow("CondizioniTre", [this, &s] { OpenCondizioniTre(s, *ruleServices_, this); });
  RegisterWindow("CondBaricentro", [this, &s] { OpenCondBaricentro(s, *ruleServices_, this); });
  RegisterWindow("Condizioni4", [this, &s] { OpenCondizioni4(s, *ruleServices_, this); });
  RegisterWindow("Sequele1", [this, &s] {
    // The editor is handed the board's button 0, the one used elsewhere as the develop button, or
    // nullptr when there is no board of the program's own type.
    Pronostico* b = board();
    OpenSequele1(s, *ruleServices_, this, b != nullptr ? b->CommandButton(0) : nullptr);
  });
  RegisterWindow("CondizUguVerticale", [this, &s] { OpenCondizUguVerticale(s, *ruleServices_, this); });
  windows_["CondizAmbo"] = [this, &s] { OpenCondizAmbo(s, *ruleServices_, this); };
  windows_["CondizAmbata"] = [this, &s] { OpenCondizAmbata(s, *ruleServices_, this); };
  windows_["CondRitardiVari"] = [this, &s] { OpenCondRitardiVari(s, *ruleServices_, this); };
  RegisterWindow("PicchettoSomma", [this, &s] { OpenPicchettoSomma(s, *ruleServices_, this); });
  RegisterWindow("PicchettoS", [this, &s] { OpenPicchettoS(s, this, [this] { OpenWindow("Ricerca"); }); });
  windows_["Quote"] = [this, &s] { ShowQuote(s, this); };
  windows_["InposCedolina"] = [this, &s] { ShowInposCedolina(s, this); };
  RegisterWindow("Montepremi", [this, &s] { ShowMontepremi(s, this); });
  RegisterWindow("DatiClienti", [this, &s] { ShowDatiClienti(s, this); });
  RegisterWindow("InposCe2", [this, &s] { ShowInposCe2(s, this); });
  // The shop's own data, printed on receipts and posters.
  RegisterWindow("DatiRicevitoria", [this, &s] {
    DatiRicevitoria d(s, this);
    d.exec();
  });
  windows_["ImpostaStampa"] = [this, &s] {
    SlipPrintLinks links;
    // The print window opens further windows by name through this same table, so a window
    // registered or withdrawn later is taken into account at the moment of the call.
    links.openWindow = [this](const std::string& name) { return OpenWindow(name); };
    links.windowAvailable = [this](const std::string& name) { return WindowAvailable(name); };
    links.receiptPage = CrosswordStandInReceiptPage(s);
    ShowImpostaStampa(s, this, std::move(links));
  };
  // The slips of the current system: every route of the main window and its
  // board writes the receipt data first, then shows "ImpostaStampa".
  windows_["StampaSchedine"] = [this] { PassOver("PrintSlips", [&] { PrintSlips(); }); };
  windows_["StampaTab"] = [this, &s] { ShowStampaTab(s, this); };
  // The slip calibrations; "Taratura stampante" opens the one of the slip type.
  windows_["ImpostaStampante"] = [this, &s] { ShowImpostaStampante(s, this, false); };
  // The same calibration window as the entry above with the last argument true; MenuStampa_Click
  // chooses this one for slip type 0 and the other for slip type 1.
  windows_["ImpostaStampante5"] = [this, &s] { ShowImpostaStampante(s, this, true); };
  windows_["GestionePanello"] = [this, &s] { ShowGestionePanello(s, this); };
  windows_["PannelloCreazone"] = [this, &s] {
    PanelLinks links;
    links.openPicker = [this] { OpenWindow("GestionePanello"); };
    links.askName = [this] { OpenWindow("GestioneSalva"); };
    ShowPannelloCreazone(s, this, std::move(links));
  };
  // A name that stands for whichever calibration fits the current SlipType. OpenWindow reports
  // true for it even when the type is outside 0..2 and nothing opens.
  windows_["TaraturaStampante"] = [this] { MenuStampa_Click(0); };
  windows_["spoglio"] = [this, &s] {
    ShowSpoglio(s, this, false, [this](std::string_view name) { return OpenWindow(name); });
  };
  windows_["Comfronto2"] = [this, &s] { ShowComfronto2(s, this); };
  windows_["Comfronto"] = [this, &s] { ShowComfronto(s, this); };
  windows_["Tortaa"] = [this, &s] { ShowTortaa(s, this); };
  windows_["Confrontiamo"] = [this, &s] { ShowConfrontiamo(s, this); };
  windows_["Cruciverba"] = [this, &s] {
    // An opener returns nothing, so the user's refusal is left in this member for OpenCrossword to
    // read. It is written on every opening, which keeps an old refusal from being taken for a new
    // one.
    crosswordKept_ = !OfferSavingBeforeCrossword();
    if (crosswordKept_) return;
    CruciverbaLinks links;
    links.openWindow = [this](std::string_view name) { return OpenWindow(name); };
    links.windowAvailable = [this](std::string_view name) { return WindowAvailable(name); };
    links.openReducedScrutiny = [this, &s] { ShowSpoglio(s, this, true); };
    links.askSchemeName = [this] { OpenWindow("GestioneSalva"); };
    links.showHelp = [this] { ShowHelp(); };
    ShowCruciverba(s, std::move(links), this);
    // The columns store may hold other columns once the editor has returned, so the board's
    // counters are computed anew here, also when the editor was opened by name and not through
    // OpenCrossword.
    BoardFollowsStore();
  };
  RegisterWindow("Cruciverba3", [this, &s] {
    Cruciverba3Links links;
    // Locking and unlocking are one function so that the four steps stay each other's mirror:
    // caption, recompute label, number grid and whole-prediction buttons. A true must be followed
    // by a false, or the board stays unusable.
    links.board.lockForRecompute = [this](bool locked) {
      Pronostico* b = board();
      if (!b) return;
      b->SetFrameCaption(QString::fromUtf8(locked ? kRecomputeFrameCaption : "Pronostico:"));
      b->SetRecomputeLabelVisible(locked);
      if (b->NumberGrid()) b->NumberGrid()->setEnabled(!locked);
      b->SetWholePredictionButtonsEnabled(!locked);
    };
    links.showHelp = [this] { ShowHelp(); };
    ShowCruciverba3(s, std::move(links), this);
  });
  RegisterWindow("CruciverbaSpoglio", [this, &s] { ShowCruciverbaSpoglio(s, this); });
  // The editor's prospectus: recorded and shown in the preview window.
  RegisterWindow("DrawCrosswordProspectus", [this, &s] { ShowCrosswordProspectus(s, this); });
  RegisterWindow("CruciverbaInformazioni", [this, &s] { ShowCruciverbaInformazioni(s, this); });
  windows_["GestioneRidotto"] = [this, &s] { ShowGestioneRidotto(s, this); };
  windows_["GestRidottiP"] = [this, &s] { ShowGestRidottiP(s, this); };
  RegisterWindow("GestRidotti", [this, &s] {
    GestRidottiLinks links;
    links.windowAvailable = [this](std::string_view name) { return WindowAvailable(name); };
    links.openWindow = [this](std::string_view name) { return OpenWindow(name); };
    links.openListingColumnsOnly = [this, &s] { ShowStampaTabColumnsOnly(s, this); };
    links.openReducedScrutiny = [this, &s] {
      ShowSpoglio(s, this, true, [this](std::string_view name) { return OpenWindow(name); });
    };
    // Puts the board back into its normal state after a reduced system was adopted, with the same
    // four settings as lockForRecompute(false) above. An orthogonal system also sets counters 9
    // and 8 to "0".
    links.adoptedOnBoard = [this](bool orthogonal) {
      Pronostico* b = board();
      if (!b) return;
      b->SetFrameCaption(QStringLiteral("Pronostico:"));
      b->SetRecomputeLabelVisible(false);
      b->NumberGrid()->setEnabled(true);
      b->SetWholePredictionButtonsEnabled(true);
      if (orthogonal) {
        b->SetCounter(9, QStringLiteral("0"));
        b->SetCounter(8, QStringLiteral("0"));
      }
    };
    links.showHelp = [this] { ShowHelp(); };
    ShowGestRidotti(s, this, std::move(links));
  });
  RegisterWindow("CedolinaConDisegno", [this, &s] {
    CedolinaConDisegnoLinks links;
    links.windowAvailable = [this](std::string_view name) { return WindowAvailable(name); };
    links.openWindow = [this](std::string_view name) { return OpenWindow(name); };
    links.openListingColumnsOnly = [this, &s] { ShowStampaTabColumnsOnly(s, this); };
    links.openReducedScrutiny = [this, &s] {
      ShowSpoglio(s, this, true, [this](std::string_view name) { return OpenWindow(name); });
    };
    links.showHelp = [this] { ShowHelp(); };
    ShowCedolinaConDisegno(s, this, std::move(links));
  });
  // The archive statistics: child windows, and the export of their rows.
  StatisticsLinks stat;
  // The openers below capture `stat` by value, so each has its own set of links that outlives this
  // function; the links themselves hold nothing but the main window's pointer.
  stat.openSearchSettings = [this] { OpenWindow("Ricerca"); };
  stat.showHelp = [this] { ShowHelp(); };
  stat.openWindow = [this](std::string_view name) { return OpenWindow(name); };
  stat.openFilterColumns = [this] { OpenWindow("ColonneFiltro"); };
  stat.boardSteps = [this] {
    if (Pronostico* b = board()) {
      b->SetRecomputeLabelVisible(false);
      b->NumberGrid()->setEnabled(true);
    }
    // Lets the board show its new state before the statistics window goes on. Other waiting events
    // are delivered here too, so code that calls this link must expect them to run in between.
    QApplication::processEvents();
  };
  RegisterWindow("StatAnalisi3", [this, &s, stat] { OpenStatAnalisi3(s, mdi_, stat); });
  RegisterWindow("StatisticheS", [this, &s, stat] { OpenStatisticheS(s, mdi_, stat); });
  RegisterWindow("StatAnalisi", [this, &s, stat] { OpenStatAnalisi(s, mdi_, stat); });
  RegisterWindow("StatAnalisi2", [this, &s, stat] { OpenStatAnalisi2(s, mdi_, stat); });
  // The lambda is mutable because it replaces links in its captured copy. The change does not
  // reach the other statistics windows, whose boardSteps leaves the whole-prediction buttons
  // alone. As OpenWindow runs a copy of the opener, the replacement is made again at each opening.
  RegisterWindow("StatComputer", [this, &s, stat]() mutable {
    // The prediction changed here: the board's grid and its whole-prediction
    // buttons usable again, as after a change made on the board.
    stat.boardSteps = [this] {
      if (Pronostico* b = board()) {
        b->SetRecomputeLabelVisible(false);
        b->NumberGrid()->setEnabled(true);
        b->SetWholePredictionButtonsEnabled(true);
      }
    };
    stat.pointAtDevelopButton = [this] {
      if (Pronostico* b = board()) PointCursorAtDevelopButton(b->CommandButton(0));
    };
    ShowStatComputer(s, stat, this);
  });
  RegisterWindow("StatAnalisi4", [this, &s, stat] { OpenStatAnalisi4(s, mdi_, stat); });
  RegisterWindow("NumeriSpia", [this, &s, stat] { OpenNumeriSpia(s, mdi_, stat); });
  RegisterWindow("StatAmbi", [this, &s, stat] { OpenStatAmbi(s, mdi_, stat); });
  RegisterWindow("StataaTerni", [this, &s, stat] { OpenStataaTerni(s, mdi_, stat); });
  RegisterWindow("StatRitardatari", [this, &s, stat] { OpenStatRitardatari(s, mdi_, stat); });
  RegisterWindow("DebuGG", [this, &s] { OpenDebuGG(s, mdi_); });
  RegisterWindow("RendimentoCondizioni", [this, &s] {
    DoItAllLinks links;
    links.openSearchSettings = [this] { OpenWindow("Ricerca"); };
    links.showHelp = [this] { ShowHelp(); };
    links.askName = [this] { OpenWindow("GestioneSalva"); };
    links.pointCursorAtDevelopButton = [this] {
      if (Pronostico* b = board()) PointCursorAtDevelopButton(b->CommandButton(0));
    };
    ShowRendimentoCondizioni(s, this, links);
  });
  RegisterWindow("InsCondizione", [this, &s] {
    InsCondizioneLinks links;
    links.openSearchSettings = [this] { OpenWindow("Ricerca"); };
    links.openHelp = [this] { ShowHelp(); };
    OpenInsCondizione(s, this, std::move(links));
  });
  RegisterWindow("RendimentoCondizione", [this, &s] { OpenRendimentoCondizione(s, *ruleServices_, mdi_); });
  RegisterWindow("video", [this, &s] {
    VideoLinks links;
    links.openWindow = [this](std::string_view name) { return OpenWindow(name); };
    // Lets this window switch toolbar button 22 and "Condizioni sul sistema" through the main
    // window, which keeps their state.
    links.setStatisticsCommands = [this](bool on) { SetStatisticsCommandsEnabled(on); };
    OpenVideo(s, mdi_, std::move(links));
  });
  RegisterWindow("StatEsportaPronostico", [this, &s, stat] { ShowStatEsportaPronostico(s, mdi_, stat, this); });
  windows_["Ridotti"] = [this, &s] {
    RidottiLinks links;
    links.openManager = [this] { OpenWindow("GestioneRidotto"); };
    links.askName = [this] { OpenWindow("GestioneSalva"); };
    OpenRidotti(s, this, std::move(links));
  };
}

// Null in three cases: no board was set, the board has been destroyed (the QPointer clears
// itself), or the widget is not a Pronostico. Every caller has to be ready for null.
Pronostico* Serovanta::board() const { return qobject_cast<Pronostico*>(pronostico_.data()); }

// ------------------------------------------------------ run-time switching

void Serovanta::SetColumnCommands(bool on) {
  // The flag must be stored before RefreshTopMenus runs, because that is where the menu at
  // kAnalyseMenu takes its state from.
  columnCommandsOn_ = on;
  // Entries marked kEntryColumnCommand may sit in any menu, so the whole table is searched. An
  // entry whose window is missing stays disabled even when `on` is true, and the same holds for
  // the buttons below.
  for (const MenuDef& m : MainMenuTable())
    for (const MenuEntryDef& e : m.entries)
      if (e.flags & kEntryColumnCommand) SetEntryEnabled(MenuEntry(m.array, e.index), on);
  RefreshTopMenus();
  for (int b : kColumnButtons) EnableToolbarButton(b, on);
}

void Serovanta::DisableColumnCommands() { SetColumnCommands(false); }
void Serovanta::EnableColumnCommands() { SetColumnCommands(true); }

void Serovanta::SetDevelopmentMenusEnabled(bool enabled) {
  // Kept apart from fileLocked_ so that ending one lock does not lift the other: if a file lock
  // ends while a development still runs, RefreshTopMenus leaves the menus disabled.
  developmentLocked_ = !enabled;
  RefreshTopMenus();
}

void Serovanta::LockMainWindow(bool locked) {
  // The lock is a flag, not a counter: one call with false lifts it however many calls with true
  // came before.
  fileLocked_ = locked;
  RefreshTopMenus();
  SetToolbarEnabled(!locked);
  // The boards are windows of their own that can be closed at any time; their QPointers are null
  // then and the step is skipped.
  if (condizioni_) condizioni_->setEnabled(!locked);
  if (pronostico_) pronostico_->setEnabled(!locked);
}

// Computes the state of each top menu from the three flags instead of changing the previous one,
// so the order in which the flags were set does not matter. With only fileLocked_ set and columns
// present, the help and analyse menus stay on and the rest go off; with developmentLocked_ set,
// all go off.
void Serovanta::RefreshTopMenus() {
  for (std::size_t i = 0; i < menus_.size(); ++i) {
    // A place is still empty when a lock or the column commands are switched before the menus are
    // built.
    if (!menus_[i]) continue;
    bool on = !developmentLocked_;
    // A columns file being read or written leaves only the help and the
    // column menu (which follows the columns) alone.
    if (fileLocked_ && static_cast<int>(i) != kAnalyseMenu && static_cast<int>(i) != kHelpMenu) on = false;
    // The analyse menu needs columns on top of being unlocked, so it can be off while its
    // neighbours are on.
    if (static_cast<int>(i) == kAnalyseMenu) on = on && columnCommandsOn_;
    // The menu itself, not only its title: an enabled main window would
    // otherwise give the title back.
    menus_[i]->setEnabled(on);
  }
}

// Entry 4 of "Condizioni" is the one that opens "video". Its menu keeps its own state, so enabling
// the entry does not make it reachable in a locked menu.
void Serovanta::EnableSystemConditionsEntry(bool enabled) { SetEntryEnabled(MenuEntry("Condizioni", 4), enabled); }

void Serovanta::BuildToolbar() {
  // Place 0 stays unused so that the designed numbers 1..25 index the array directly. This
  // replaces whatever EnableToolbarButton stored earlier, so button changes have to come after
  // BuildToolbar to last.
  for (int i = 1; i <= kToolbarButtons; ++i) toolbarButtons_[static_cast<std::size_t>(i)] = Bar::InitiallyEnabled(i);
  bar_ = new Bar(this, QString::fromStdString(services_.ToolbarSettingsFile));
  addToolBar(bar_);
  connect(bar_, &Bar::ButtonClick, this, &Serovanta::RunToolbarAction);
  ShowToolbarButtons();
}

void Serovanta::ShowToolbarButtons() {
  // RegisterWindow comes through here while the windows are registered, which may be before the
  // bar exists.
  if (!bar_) return;
  for (int i = 1; i <= kToolbarButtons; ++i) bar_->SetButtonEnabled(i, ToolbarButtonEnabled(i));
}

void Serovanta::SetToolbarEnabled(bool enabled) {
  // The switch of the whole bar is separate from the states of its buttons: those stay in
  // toolbarButtons_ and show again when the bar is enabled.
  toolbarEnabled_ = enabled;
  if (bar_) bar_->setEnabled(enabled);
}

void Serovanta::EnableToolbarButton(int index, bool enabled) {
  if (index < 1 || index > kToolbarButtons) return;
  toolbarButtons_[static_cast<std::size_t>(index)] = enabled;
  if (bar_) bar_->SetButtonEnabled(index, ToolbarButtonEnabled(index));
}

bool Serovanta::ToolbarButtonEnabled(int index) const {
  if (index < 1 || index > kToolbarButtons) return false;
  // Buttons count from 1 and the table from 0, so button 22 is row 21.
  const ToolbarButtonDef& def = ToolbarTable()[static_cast<std::size_t>(index - 1)];
  if (!*def.key) return false;  // a separator
  // A button without a window name depends on its own flag alone; one with a window name also
  // needs that window.
  return toolbarButtons_[static_cast<std::size_t>(index)] && (!*def.window || WindowAvailable(def.window));
}

void Serovanta::ApplyConditionMenuChecks(const BoardColours& colours) {
  for (int i = 1; i <= kConditionMenuEntries; ++i) {
    const int check = colours.menuCheck[static_cast<std::size_t>(i)];
    // An untouched entry keeps its earlier mark, and one never marked by the board stays
    // uncheckable.
    if (check == kMenuUntouched) continue;
    if (QAction* a = MenuEntry("CondProgramma", i)) {
      a->setCheckable(true);
      a->setChecked(check == 1);
      // The mark is stored a second time because Qt toggles a checkable action by itself on a
      // click; CondProgramma_Click restores the board's answer from this property.
      a->setProperty("boardCheck", check == 1);
    }
  }
}

// ------------------------------------------------------------ the entries

void Serovanta::RunMenuEntry(std::string_view array, int index) {
  // An array name not in the table ends the call here, and an index the menu lacks falls through
  // the loop below: in neither case does anything run.
  const MenuDef* menu = MenuOfArray(array);
  if (!menu) return;
  // A box the entry asks (not a window it opens) tells this window's command.
  const AskingFor asking(menuBar());
  // The definition itself is needed, not only its index: CondProgramma_Click takes its value and
  // window from it, and the last branch opens the window it names. The first entry with this index
  // ends the search.
  for (const MenuEntryDef& e : menu->entries) {
    if (e.index != index) continue;
    if (array == "MenuFile") {
      MenuFile_Click(index);
    } else if (array == "CondProgramma") {
      CondProgramma_Click(e);
    } else if (array == "Condizioni") {
      Condizioni_Click(index);
    } else if (array == "MenuColVincenti") {
      MenuColVincenti_Click(index);
    } else if (array == "MenuArchivio") {
      MenuArchivio_Click(index);
    } else if (array == "MenuStampa") {
      MenuStampa_Click(index);
    } else if (array == "Ricevitori") {
      Ricevitori_Click(index);
    } else if (array == "MenHelp") {
      MenHelp_Click(index);
    } else if (*e.window) {
      // "A&nalizza sistema", "Elabora Condi&zioni", "Statist&iche": the window.
      PassOver(e.window, [&] { OpenWindow(e.window); });
    }
    return;
  }
}

void Serovanta::MenuFile_Click(int index) {
  // An error here is told and the program goes on; nothing is lost.
  try {
    switch (index) {
      case 1: NewSystem(); break;
      case 2: OpenSystem(false); break;
      case 3: OpenSystem(true); break;
      case 4: SaveSystem(); break;
      case 5: SaveSystemAs(); break;
      case 6: OpenWindow("Importa"); break;
      case 8: OpenWindow("ExchangeColumnsTextFile"); break;
      case 9: OpenWindow("ImportaDaTesto"); break;
      // Closing goes through closeEvent, so leaving by the menu takes the same shut-down, with its
      // questions, as closing the window in any other way.
      case 11: close(); break;
      default: break;
    }
  } catch (...) {
    // A failed opening may leave this request set; cleared here, it cannot carry over to the next
    // opening.
    state_.system.OpenPreviousVersion = 0;
    ShowUnexpectedError(std::current_exception());
  }
}

void Serovanta::CondProgramma_Click(const MenuEntryDef& entry) {
  // A click toggles a checkable entry; its mark says whether the condition
  // is set, which the board alone decides (also while the editor is open).
  QAction* clicked = MenuEntry("CondProgramma", entry.index);
  // An entry the board has never marked is not checkable and has no "boardCheck" property, so it
  // is left alone.
  auto markAsTheBoardSays = [clicked] {
    if (clicked && clicked->isCheckable()) clicked->setChecked(clicked->property("boardCheck").toBool());
  };
  markAsTheBoardSays();
  state_.run.CloseRequest = 0;
  // Editors take the condition to edit from the shared state, so it has to be stored before the
  // window opens. Entries with kNoValue leave the current condition unchanged.
  if (entry.value != MenuEntryDef::kNoValue) state_.shell.CurrentConditionId = entry.value;
  if (*entry.window) PassOver(entry.window, [&] { OpenWindow(entry.window); });
  markAsTheBoardSays();
  // The levels decide the colours of every level cell.
  if (entry.index == 44) {
    // Done after the levels editor has returned, so that the refresh sees the new levels, and with
    // CurrentConditionId moved off the levels before the board is redrawn.
    state_.shell.CurrentConditionId = kConditionIdAfterLevels;
    PassOver("RefreshConditionBoard", [&] { state_.hooks->RefreshConditionBoard(); });
  }
}

void Serovanta::Condizioni_Click(int index) {
  switch (index) {
    case 1: PassOver("SetUpSystem", [&] { SetUpSystem(); }); break;
    case 2: PassOver("StatComputer", [&] { OpenWindow("StatComputer"); }); break;
    case 3: PassOver("DevelopColumns", [&] { DevelopColumns(false, true); }); break;
    case 4: PassOver("video", [&] { OpenWindow("video"); }); break;
    // Goes through OpenCrossword and not straight to the window, since the development window has
    // to follow the editor and a refusal has to stop both.
    case 5: PassOver("Cruciverba", [&] { OpenCrossword(); }); break;
    case 8: PassOver("Sequele1", [&] { OpenWindow("Sequele1"); }); break;
    case 12: PassOver("PicchettoS", [&] { OpenWindow("PicchettoS"); }); break;
    default: break;
  }
}

bool Serovanta::OpenCrossword() {
  // This is true even when the user declined the saving question, because the opener did run. The
  // answer is therefore taken from crosswordKept_ on the next line, before the development window
  // is opened.
  const bool opened = OpenWindow("Cruciverba");
  if (crosswordKept_) return false;
  PassOver("Cruciverba3", [&] { OpenWindow("Cruciverba3"); });
  // The opener has already refreshed the board after the editor; the development window can change
  // the store again, so the counters are read once more.
  BoardFollowsStore();
  return opened;
}

bool Serovanta::OfferSavingBeforeCrossword() {
  // The crossword borrows the columns store and gives it back unless its
  // columns are adopted: "No" keeps the system, its columns and its mark.
  if (state_.columns.StoredColumnCount <= 0) return true;
  std::int32_t cancelled = 0;
  SalvareIlFile(cancelled, true);
  // Only "Annulla" sets the value to 1 and stops the opening. Saving and declining both leave it
  // at 0; with declineKeeps true, a "No" does not give the system up.
  return cancelled != 1;
}

void Serovanta::BoardFollowsStore() {
  // "Gar." is the guarantee of the system's settings, no count of columns:
  // a system given back by the crossword keeps it.
  if (Pronostico* b = board()) b->RefreshColumnCounters(CountPrediction(state_.system).inPlay);
}

void Serovanta::MenuColVincenti_Click(int index) {
  switch (index) {
    case 0: PassOver("Ridotti", [&] { OpenWindow("Ridotti"); }); break;
    case 2: PassOver("Quote", [&] { OpenWindow("Quote"); }); break;
    case 3:
      // The board's music panel; the board gives the entry back on closing it.
      if (Pronostico* b = board()) {
        PassOver("RunCommand(11)", [&] { b->RunCommand(11); });
        // Disabled after the command has run, so the panel is not asked for a second time while it
        // is open. Without a board neither step is taken and the entry stays as it was.
        SetEntryEnabled(MenuEntry("MenuColVincenti", 3), false);
      }
      break;
    case 4: PassOver("InserisciSfondo", [&] { InserisciSfondo(); }); break;
    case 5: PassOver("TogliSfondo", [&] { TogliSfondo(); }); break;
    case 7: PassOver("UnisciColonne", [&] { OpenWindow("UnisciColonne"); }); break;
    case 8: PassOver("ConfrontaColonne", [&] { OpenWindow("ConfrontaColonne"); }); break;
    default: break;
  }
}

void Serovanta::UpdateArchive(const char* window) {
  // Without the window nothing can have changed and the recount is skipped. Once it has run, the
  // recount follows whether or not the user updated anything, since OpenWindow does not tell.
  if (!OpenWindow(window)) return;
  CountWorkingDraws(state_);
  // The delay computation is an optional service: when none was supplied, the archive is still
  // updated and its draws counted.
  if (services_.ComputeCurrentDelays) services_.ComputeCurrentDelays(state_);
}

void Serovanta::MenuArchivio_Click(int index) {
  try {
    switch (index) {
      case 1: UpdateArchive("ColonneUscite"); break;
      case 2: UpdateArchive("Collegamento"); break;
      case 4:
        // Two entries share the "CopiaArchivio" window and differ only in this argument:
        // "DuplicaArchivio" here, empty for entry 5. It must be set before the window opens.
        state_.shell.FormArgument = "DuplicaArchivio";
        OpenWindow("CopiaArchivio");
        break;
      case 5:
        state_.shell.FormArgument.clear();
        OpenWindow("CopiaArchivio");
        break;
      case 7: OpenWindow("Ricerca"); break;
      default: break;
    }
  } catch (...) {
  }
  // Placed after the handler so that it runs on every path, an exception included; otherwise the
  // argument of this command would reach the next window that reads it.
  state_.shell.FormArgument.clear();
}

void Serovanta::WithSharesOnReceipts(std::int32_t shares, const std::function<void()>& show) {
  SettingsState& st = state_.settings;
  // Remembers the user's setting, which is put back both on normal return and before an exception
  // passes on. With 1 in the settings and 4 shares in play, `show` sees 4 and the setting is 1
  // again afterwards. This requires `show` to finish its work before it returns.
  const auto kept = st.ReceiptQuotaCount;
  st.ReceiptQuotaCount = shares;
  try {
    show();
  } catch (...) {
    st.ReceiptQuotaCount = kept;
    throw;
  }
  st.ReceiptQuotaCount = kept;
}

void Serovanta::PrintSlips() {
  // The slip text and the print window both run inside the same call, so the data written to file
  // and the receipts printed from the window carry the same number of shares.
  WithSharesOnReceipts(state_.system.QuotaCount, [this] {
    WriteSlipText();
    OpenWindow("ImpostaStampa");
  });
}

void Serovanta::ShowReceiptsOnSlips() {
  // With columns in the store the receipt belongs to the system in progress: its data are written
  // first, as PrintSlips does, and then shown with that system's shares.
  if (state_.columns.StoredColumnCount > 0) {
    WithSharesOnReceipts(state_.system.QuotaCount, [this] {
      WriteSlipText();
      OpenWindow("InposCe2");
    });
    return;
  }
  // Nothing developed: the last play sent to print keeps its receipt data.
  ReceiptData last;
  // The shares come from the stored play, not from state_.system, which describes another system
  // by now. WriteSlipText is left out on this path because it would replace the data of that play
  // with those of the current system.
  ReadReceiptData(state_, last);
  WithSharesOnReceipts(last.ReceiptShareCount, [this] { OpenWindow("InposCe2"); });
}

void Serovanta::MenuStampa_Click(int index) {
  switch (index) {
    case 0: {
      static constexpr const char* kCalibration[] = {"ImpostaStampante5", "ImpostaStampante", "PannelloCreazone"};
      const auto type = state_.settings.SlipType;
      // The slip type is the index into the table above: 0 opens ImpostaStampante5, 1
      // ImpostaStampante and 2 PannelloCreazone. Any other value opens nothing and never reaches
      // the array.
      if (type >= 0 && type <= 2) PassOver(kCalibration[type], [&] { OpenWindow(kCalibration[type]); });
      break;
    }
    case 2: PassOver("PrintSlips", [&] { PrintSlips(); }); break;
    case 3: PassOver("StampaTab", [&] { OpenWindow("StampaTab"); }); break;
    case 4: PassOver("ShowPrintSetupDialog", [&] { ChooseProgramPrinter(state_, this); }); break;
    case 6: PassOver("Importa", [&] { OpenWindow("Importa"); }); break;
    case 7: PassOver("Montepremi", [&] { OpenWindow("Montepremi"); }); break;
    default: break;
  }
}

void Serovanta::Ricevitori_Click(int index) {
  try {
    switch (index) {
      case 0:
        // The tag is read after the window has returned, as it is the window that sets it when a
        // system is taken. A missing window or another tag leaves the board and the column
        // commands untouched.
        if (!OpenWindow("GestRidotti") || state_.system.SystemOriginTag != "1x") break;
        // A ready-made reduced system was taken: it is the system now.
        state_.hooks->RefreshPredictionBoard();
        state_.hooks->SetReducedCounterColour(kReducedCounterCyan);
        state_.hooks->SetConditionsModifiedLabelVisible(false);
        // The qualification is needed: inside the class the plain name would find the member
        // function without parameters, not the free function that takes the state.
        kvt::EnableColumnCommands(state_);
        break;
      case 3: OpenWindow("CedolinaConDisegno"); break;
      case 4: OpenWindow("DatiClienti"); break;
      case 6: ShowReceiptsOnSlips(); break;
      case 7: OpenWindow("DatiRicevitoria"); break;
      default: break;
    }
  } catch (...) {
  }
}

void Serovanta::MenHelp_Click(int index) {
  try {
    switch (index) {
      // The menu belongs to the main window: the help of its active child.
      case 1: ShowHelpFor(HelpFormOf(this), 0); break;
      case 3: OpenWindow("CollegamentoAgg"); break;
      case 4:
        // When the system cannot open the page, the message gives the address so that the user can
        // still reach it by hand.
        if (!OpenWithShell(this, HomePageAddress))
          state_.Message(113, "Home Page:", "", "Nessun programma apre le pagine web su questo computer:",
                         HomePageAddress);
        break;
      case 6: ShowAboutBox(); break;
      default: break;
    }
  } catch (...) {
  }
}

// A filter on the application object sees a key before the widget it is meant for, which makes F1
// work in every window, message boxes and Qt's own dialogs included.
HelpKey::HelpKey(Serovanta& main) : main_(main) { qApp->installEventFilter(this); }

HelpKey::~HelpKey() { qApp->removeEventFilter(this); }

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  // The key sent again below passes through this filter too; dispatching_ lets that second one
  // through to the widget instead of starting over without end. The widget test also makes the
  // cast further down valid.
  if (dispatching_ || event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // F1 with Ctrl or Alt is left to the window; Shift+F1 is still taken as help, and its modifier
  // is kept in the key sent on.
  if (key->key() != Qt::Key_F1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  QPointer<QWidget> target = static_cast<QWidget*>(watched);
  dispatching_ = true;
  // Worked out before the key is sent on, so that a window answering it with ShowHelp gets the
  // page of the place where F1 was pressed and not that of whichever window is active.
  main_.helpForm_ = main_.HelpFormOf(target);
  // The count tells whether any window opened the help for the key. If it is 3 here and 4 after
  // sending, the help is already showing; if it is still 3, the window's own topic is opened.
  const int shown = main_.helpShown_;
  // Sending is synchronous and does not take the event over, so it may live on the stack.
  QKeyEvent again(QEvent::KeyPress, Qt::Key_F1, key->modifiers());
  QCoreApplication::sendEvent(target, &again);
  // No window opened the help for it (none knew the key, or a control
  // swallowed it): the window's own topic.
  if (main_.helpShown_ == shown) main_.ShowHelpAt(0);
  // Cleared only now, because the fallback just above still reads it through ShowHelpAt. Left set,
  // it would tie every later help request to this window.
  main_.helpForm_.reset();
  dispatching_ = false;
  // The original key is consumed, since its widget has already received the second one; passing it
  // on would deliver F1 twice.
  return true;
}

// Works in three stages: first from a box to whoever asked it, then up the parents to a window
// with a help page, and at last to the active child window or the main window. A null widget skips
// the first two.
std::string Serovanta::HelpFormOf(QWidget* w) const {
  const auto nameOf = [](const QWidget* form) { return form ? form->objectName().toStdString() : std::string(); };
  // F1 on a message box or on a dialog of Qt's own: the page of the window
  // that asked, which tells the question (a box may ask over another box);
  // a window of the program with a page of its own keeps it.
  bool asked = false;
  // Follows a box over another box for at most four steps, which also ends the search should the
  // windows name each other in a circle.
  for (int hops = 0; w && hops < 4; ++hops) {
    QWidget* top = w->window();
    if (top != this && HelpTopicOfForm(nameOf(top)) != 0) break;
    // A page noted for the box itself comes before the window that asked it, as it is the more
    // precise answer.
    if (std::string page = AskingPageOf(top); !page.empty()) return page;
    QWidget* asker = AskingWindowOf(top);
    if (!asker) break;
    w = asker;
    asked = true;
  }
  // Asked by a command of this window's own (a menu entry, a shortcut, a
  // toolbar button): this window's page, which tells the command.
  if (asked && w != this && w->window() == this && isAncestorOf(w) && !mdi_->isAncestorOf(w)) return nameOf(this);
  // A dialog with no page of its own that no one is noted to have opened
  // asks for the page of the window it was opened over; opened over the
  // main window, it keeps its own (the contents).
  QWidget* pageless = nullptr;
  // Plain controls are passed over until a child window or a top-level window is met. A child
  // window answers at once with the form inside it, because its frame is not the form. The climb
  // stops at the main window, at a window with a topic, or where there is no parent.
  for (; w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return nameOf(sub->widget());
    if (!w->isWindow()) continue;
    if (w == this || HelpTopicOfForm(w->objectName().toStdString()) != 0 || !w->parentWidget()) break;
    if (!pageless) pageless = w;
  }
  // For a dialog without a page opened over the main window, the climb ends at the main window and
  // the dialog's own name is returned, giving topic 0. Opened over a window that has a page, the
  // next line returns that window's name instead.
  if (pageless && (!w || w == this)) return nameOf(pageless);
  if (w && w != this) return nameOf(w);
  // Reached with no widget at all or from the main window itself: the active child window decides,
  // and the main window's own name serves when there is none.
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  return nameOf(sub ? sub->widget() : this);
}

// Null until the help is first opened, and again once the viewer has been destroyed.
Guida* Serovanta::helpViewer() const { return help_; }

void Serovanta::ShowHelp() { ShowHelpAt(0); }

void Serovanta::ShowHelpAt(int topic) {
  // Set while an F1 is being sent on by HelpKey; the window noted there takes precedence over the
  // active one.
  if (helpForm_) {
    ShowHelpFor(*helpForm_, topic);
    return;
  }
  // A modal dialog comes first, as it is what the user is working in. With neither a modal nor an
  // active window, HelpFormOf receives null and falls back to the active child window.
  QWidget* form = QApplication::activeModalWidget();
  if (!form) form = QApplication::activeWindow();
  // The viewer itself asks nothing of the help: the window under it.
  ShowHelpFor(HelpFormOf(form == help_ ? nullptr : form), topic);
}

void Serovanta::ShowHelpFor(const std::string& name, int topic) {
  // A topic given by the caller is kept, and 0 is looked up by form name. A form without a page
  // leaves it at 0, which shows the contents.
  if (topic == 0) topic = HelpTopicOfForm(name);
  if (!help_) help_ = new Guida(state_, this);
  // HelpKey compares this count before and after sending F1 on, so every route that shows the
  // viewer has to pass through here.
  ++helpShown_;
  help_->ShowTopic(topic, HelpPageFor(topic, name));
  // The viewer is told of the open modal dialog, if there is one, and of the main window
  // otherwise, so that it can be shown above the window that blocks the others.
  help_->ShowOver(QApplication::activeModalWidget(), this);
}

void Serovanta::ShowUnexpectedError(std::exception_ptr error) {
  // The numbers users know from the error messages of the program.
  int number = 5;
  // The stored exception is thrown again only to sort it by type: bad_alloc gives 7, out_of_range
  // 9, a filesystem error 75. Every other type, and a null pointer, keeps the 5 set above.
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    number = 7;
  } catch (const std::out_of_range&) {
    number = 9;
  } catch (const std::filesystem::filesystem_error&) {
    number = 75;
  } catch (...) {
  }
  const MessageRequest m = RunFailureMessage(number);
  state_.Message(m.style, m.caption, m.lines[0], m.lines[1], m.lines[2], m.lines[3]);
}

}  // namespace kvt
