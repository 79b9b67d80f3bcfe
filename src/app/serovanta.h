// The main multiple-document window "Serovanta": its load runs the whole
// start-up, its close request the whole shut-down; in between it offers the
// operations on the current system's name, the settings, the slip files, the
// about box and the background picture to every window.
#pragma once

#include <QBrush>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "app/forum.h"
#include "app/startup.h"

class QAction;
class QMdiArea;
class QMenu;

namespace kvt {

struct ProgramState;
struct BoardColours;
struct MenuEntryDef;
class Forum;
class APartenza;
class Bar;
class Pronostico;
class Guida;
class HelpKey;
class RecountClient;
class RuleEditorServices;

class Serovanta : public QMainWindow {
  Q_OBJECT
 public:
  explicit Serovanta(ProgramState& state, QWidget* parent = nullptr);
  Serovanta(ProgramState& state, ShellServices services, QWidget* parent = nullptr);
  ~Serovanta() override;

  QMdiArea* mdiArea() const { return mdi_; }
  ProgramState& state() { return state_; }
  ShellServices& services() { return services_; }

  // The start-up sequence. False when the program must end at once (too
  // little memory for the columns store); nothing is saved then.
  bool Form_Load();

  // --- public operations of the main window ---
  void CeilFileSi();    // CurrentSystemName := the first free "kvt<n>"
  void CapitoloNome();  // the captions follow CurrentSystemName
  // The save prompt of the current system; DevoChiudere 1 after "Annulla".
  // `declineKeeps`: a "No" only declines saving now, for a route that gives
  // the system back (the crossword); otherwise "No" lets the unsaved system go.
  void SalvareIlFile(std::int32_t& DevoChiudere, bool declineKeeps = false);
  void LettereLivello();
  void TaratStampa();
  void ArchivioF();
  void AmbataC();
  void AmboSx();
  void RitardiVari();

  // "Salva col nome": OverwriteAllowed 1 when kvt\<name>.sse is free or the
  // user agrees to replace it.
  void ConfirmOverwrite();
  std::int32_t OverwriteAllowed() const { return overwriteAllowed_; }
  void DeleteOverflowFile();

  // Slip printing: writes giocate\cedolina.txt for the current system.
  void WriteSlipText();

  // Help menu: the about box, modally.
  void ShowAboutBox();
  Forum* aboutBox() const { return forum_; }
  // Utilities menu: "Inserisci sfondo" and "Togli sfondo".
  void InserisciSfondo();
  void TogliSfondo();

  // Closes every other window of the program (each stores its place).
  void UnloadAllForms();

  // The slots of FormPositions where the main window keeps its place (left,
  // top), its normal size (twips) and whether it was maximised (1).
  static constexpr int kMainLeftSlot = 1, kMainTopSlot = 2;
  static constexpr int kMainWidthSlot = 7, kMainHeightSlot = 8, kMainMaximisedSlot = 9;

  QWidget* conditionsBoard() const { return condizioni_; }
  QWidget* predictionBoard() const { return pronostico_; }
  // The prediction board when it is the program's own window.
  Pronostico* board() const;
  // The statistics commands: toolbar button 22 and "Condizioni sul sistema".
  bool statisticsCommandsEnabled() const { return statisticsCommandsEnabled_; }
  void SetStatisticsCommandsEnabled(bool enabled);
  // "Condizioni sul sistema" alone.
  void EnableSystemConditionsEntry(bool enabled);

  std::int32_t DevoChiudere = 0;

  // --- menu bar ---
  // The entry `index` of the entry array `array` ("MenuFile", ...), or
  // nullptr; the top-level menu at `position` (0..10, left to right).
  QAction* MenuEntry(std::string_view array, int index) const;
  QMenu* TopMenu(int position) const;
  // What a click on the entry runs.
  void RunMenuEntry(std::string_view array, int index);
  // Puts the conditions board's check marks on the "&Condizioni" entries.
  void ApplyConditionMenuChecks(const BoardColours& colours);

  // --- the windows the menus, the toolbar and the boards open by name ---
  // An entry naming a window the program does not have stays disabled.
  using WindowOpener = std::function<void()>;
  void RegisterWindow(const std::string& name, WindowOpener open);
  bool WindowAvailable(std::string_view name) const;
  // The names of every window the program can open now, in name order.
  std::vector<std::string> AvailableWindows() const;
  // Shows the window (modally unless it is a child window); false when the
  // program has no such window.
  bool OpenWindow(std::string_view name);

  // --- commands on the system as a whole ---
  void NewSystem(bool busyPointer = false);
  void OpenSystem(bool previousVersion = false);
  void SaveSystem();
  void SaveSystemAs();
  void SetUpSystem();
  // countOnly: the toolbar's "SoloCalcolo"; tellTooFew: the menu says when
  // fewer than five numbers are in play. The development runs on; its end
  // steps follow when it returns.
  void DevelopColumns(bool countOnly, bool tellTooFew);
  void ReloadConditionView();
  // A toolbar click, by the button's key.
  void RunToolbarAction(const QString& key);
  // F1 and the help entries: the help viewer at the active window's topic
  // (the contents when that window has none).
  void ShowHelp();
  // The viewer at `topic` (0: the active window's topic).
  void ShowHelpAt(int topic);
  // The one help viewer, once opened.
  Guida* helpViewer() const;
  // The form name of the window F1 pressed on `w` asks help for: the child
  // window holding it, the dialog, the window or command that asked a box,
  // or the window active in the main window.
  std::string HelpFormOf(QWidget* w) const;

  // --- run-time switching of entries and buttons ---
  void DisableColumnCommands();
  void EnableColumnCommands();
  bool ColumnCommandsEnabled() const { return columnCommandsOn_; }
  void SetDevelopmentMenusEnabled(bool enabled);
  void LockMainWindow(bool locked);
  // Enables an entry as far as its window exists.
  void SetEntryEnabled(QAction* entry, bool enabled);
  void SetToolbarEnabled(bool enabled);
  bool ToolbarEnabled() const { return toolbarEnabled_; }
  // Buttons 1..25 by their designed index.
  void EnableToolbarButton(int index, bool enabled);
  bool ToolbarButtonEnabled(int index) const;
  Bar* toolbar() const { return bar_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadMiscSettings();
  void SaveMiscSettings();
  void RestoreMainWindowPlace();
  void StoreMainWindowPlace();
  void ReadPanelShape();
  Forum* CreateAboutBox();
  APartenza* Background();
  void BuildMenus();
  void RegisterProgramWindows();
  void SetColumnCommands(bool on);
  void RefreshTopMenus();
  void BuildToolbar();
  void ShowToolbarButtons();
  void UpdateArchive(const char* window);
  void PrintSlips();
  // Runs `show` while the receipts take `shares` (ReceiptQuotaCount), then
  // gives ReceiptQuotaCount back: every route of the main window to a
  // receipt hands the shares of the play it shows over here, so that the
  // receipts of one system agree.
  void WithSharesOnReceipts(std::int32_t shares, const std::function<void()>& show);
  // "Ricevitoria -> Cedolina su Schedine": the receipt on slips of the
  // system in progress, its receipt data written as the slips write them;
  // with nothing developed, of the last play on file, with its shares.
  void ShowReceiptsOnSlips();
  void MenuFile_Click(int index);
  void CondProgramma_Click(const MenuEntryDef& entry);
  void Condizioni_Click(int index);
  // The crossword editor, then its development window; false when the user
  // kept the system ("Annulla" to saving the columns the crossword replaces).
  bool OpenCrossword();
  // Columns of the system that no file holds are offered for saving before
  // the crossword, which shares the columns store, is opened; false on
  // "Annulla". Every way to the editor (menu, toolbar, board) passes here.
  bool OfferSavingBeforeCrossword();
  // The board's cost and guarantee speak of the columns in the store.
  void BoardFollowsStore();
  void MenuColVincenti_Click(int index);
  void MenuArchivio_Click(int index);
  void MenuStampa_Click(int index);
  void Ricevitori_Click(int index);
  void MenHelp_Click(int index);
  void StartCommandDevelopment();
  void CommandDevelopmentFinished();
  void ShowUnexpectedError(std::exception_ptr error);
  friend class CommandDevelopment;

  ProgramState& state_;
  ShellServices services_;
  QMdiArea* mdi_;
  QPointer<QWidget> condizioni_;
  QPointer<QWidget> pronostico_;
  QPointer<Forum> forum_;
  void ShowHelpFor(const std::string& form, int topic);
  QPointer<Guida> help_;
  // The form an F1 being dispatched belongs to.
  std::optional<std::string> helpForm_;
  int helpShown_ = 0;  // times the viewer was opened
  std::unique_ptr<HelpKey> helpKey_;
  friend class HelpKey;
  APartenza* aPartenza_ = nullptr;
  QBrush defaultBackground_;
  std::int32_t overwriteAllowed_ = 0;
  // The last opening of the crossword editor was declined ("Annulla").
  bool crosswordKept_ = false;
  bool statisticsCommandsEnabled_ = false;
  bool shuttingDown_ = false;

  std::map<std::string, WindowOpener, std::less<>> windows_;
  std::map<std::string, QAction*, std::less<>> entries_;  // "<array>_<index>"
  std::array<QMenu*, 11> menus_{};
  bool columnCommandsOn_ = false;
  bool developmentLocked_ = false;  // a development started with "Blocca"
  bool fileLocked_ = false;         // a columns file being read or written
  Bar* bar_ = nullptr;
  bool toolbarEnabled_ = true;
  std::array<bool, 26> toolbarButtons_{};  // 1..25
  std::unique_ptr<RecountClient> commandRun_;
  bool commandRunPending_ = false;
  std::unique_ptr<RuleEditorServices> ruleServices_;
};

}  // namespace kvt
