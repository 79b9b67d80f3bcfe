// The commands on the system as a whole, shared by the menus and the
// toolbar: new, open, save, save as, set up and develop, and the toolbar's
// dispatch by key.
#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <algorithm>
#include <cctype>

#include "app/main_menu.h"
#include "app/bar.h"
#include "app/serovanta.h"
#include "conditions/engine/recount_controller.h"
#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/user_names.h"
#include "platform/flex_grid.h"
#include "platform/platform_message_box.h"
#include "statistics/ui/statistics_window.h"
#include "system/columns_file.h"
#include "system/current_system.h"
#include "system/new_system.h"
#include "system/ui/pronostico.h"

namespace kvt {

// The development a command starts: its progress shows on the prediction
// board, it locks the menus, and its end runs the command's last steps.
class CommandDevelopment : public RecountClient {
 public:
  explicit CommandDevelopment(Serovanta& window) : w_(window) {}
  Byte RecountOwnerCode() const override { return recount_owner::Pronostico; }
  bool LocksMainWindow() const override { return true; }
  void PrepareRun() override {
    if (Pronostico* b = w_.board()) b->SetProgressWidth(30);
  }
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override {
    if (Pronostico* b = w_.board()) b->ShowRunProgress(done, total, columns);
  }
  void RunFinished() override { w_.CommandDevelopmentFinished(); }

 private:
  Serovanta& w_;
};

namespace {

// The busy pointer from here to the end of the scope.
class BusyPointer {
 public:
  explicit BusyPointer(bool on) : on_(on) {
    if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyPointer() {
    if (on_) QApplication::restoreOverrideCursor();
  }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  bool on_;
};

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void Serovanta::NewSystem(bool busyPointer) {
  SalvareIlFile(DevoChiudere);
  if (DevoChiudere == 1) {
    DevoChiudere = 0;
    return;
  }
  {
    BusyPointer busy(busyPointer);
    CeilFileSi();
    ResetSystemSettings(state_);
    state_.hooks->RefreshConditionBoard();
  }
  CapitoloNome();
  if (Pronostico* b = board()) {
    b->SetCounter(7, QStringLiteral("5"));
    b->SetRecomputeLabelVisible(false);
  }
  state_.system.RecomputeRequest = 0;
  if (Pronostico* b = board()) {
    b->NumberGrid()->setEnabled(true);
    b->SetWholePredictionButtonsEnabled(true);
  }
  kvt::DisableColumnCommands(state_);
}

void Serovanta::OpenSystem(bool previousVersion) {
  SalvareIlFile(DevoChiudere);
  if (DevoChiudere == 1) return;
  // The previous-version reader only while the manager is shown, however
  // it ends.
  struct PreviousVersion {
    Long& flag;
    ~PreviousVersion() { flag = 0; }
  } guard{state_.system.OpenPreviousVersion};
  state_.system.OpenPreviousVersion = previousVersion ? 5 : 0;
  OpenWindow("GestioneSistemi");
}

void Serovanta::SaveSystem() {
  // A system left without columns never replaces saved columns unasked.
  if (services_.SaveCurrentSystem) services_.SaveCurrentSystem(state_);
}

void Serovanta::SaveSystemAs() {
  ShellState& sh = state_.shell;
  SystemState& sys = state_.system;
  const std::string kept = sys.CurrentSystemName;
  sh.FormArgument = kept;
  OpenWindow("GestioneSalva");
  // What the command asks once the prompt has closed (the reserved name,
  // replacing a saved system, a damaged one) is told on the prompt's page.
  const AskingFor naming{HelpPage{"GestioneSalva"}};
  const std::string name = sh.FormArgument;
  // The archive's own file name, in any letter case, would overwrite it.
  if (Lowercase(name) == "archivio") {
    sh.FormArgument.clear();
    state_.Message(113, "Avviso:", "", "Non e possibile salvare un sistema col nome ''archivio''",
                   "Cambiare nome a questo sistema.. grazie!!");
    return;
  }
  if (name.empty()) return;
  std::string why;
  if (!IsValidUserFileName(name, &why)) {
    sh.FormArgument.clear();
    state_.Message(113, "Avviso:", "", why);
    return;
  }
  if (name == kept && sys.SystemModified == 0) return;
  sys.CurrentSystemName = name;
  ConfirmOverwrite();
  if (OverwriteAllowed() != 1) {
    sys.CurrentSystemName = kept;
    return;
  }
  state_.columns.ColumnsToSave = -1;
  const bool written = services_.SaveCurrentSystem && services_.SaveCurrentSystem(state_);
  // A system that could not be written keeps the name it is saved under.
  if (!written) {
    sys.CurrentSystemName = kept;
    return;
  }
  CapitoloNome();
}

void Serovanta::SetUpSystem() {
  ShellState& sh = state_.shell;
  sh.FormArgument.clear();
  OpenWindow("Sviluppatore");
  state_.run.RecountOwner = 0;
  if (Pronostico* b = board()) b->SetNumbersEnabled(false);
  if (state_.system.ImmediateRecount == 1 && sh.FormArgument == "Ok" && state_.system.RecalcMode == 1) {
    StartCommandDevelopment();
    return;
  }
  if (Pronostico* b = board()) b->EnableNumbersUnlessLocked();
}

void Serovanta::DevelopColumns(bool countOnly, bool tellTooFew) {
  ProgramState& s = state_;
  if (countOnly) {
    s.run.CountOnlyMode = 1;
    SetStatisticsCommandsEnabled(false);
  } else if (s.system.StatisticsSwitch > 0) {
    SetStatisticsCommandsEnabled(true);
  }
  if (CountPredictionNumbers(s.system) < 5) {
    if (tellTooFew) s.Message(113, "Sviluppo:", "", "per poter andare allo sviluppo", "Inserire Min 5 Numeri");
    s.run.CountOnlyMode = 0;
    return;
  }
  StartCommandDevelopment();
}

void Serovanta::StartCommandDevelopment() {
  ProgramState& s = state_;
  if (Pronostico* b = board()) b->SetNumbersEnabled(false);
  s.run.RecountOwner = 0;
  s.shell.FormArgument = "Blocca";
  if (condizioni_) condizioni_->setEnabled(false);
  if (!s.run.Recount) {
    // No engine in this program: nothing is developed.
    CommandDevelopmentFinished();
    return;
  }
  if (!commandRun_) commandRun_ = std::make_unique<CommandDevelopment>(*this);
  commandRunPending_ = true;
  s.run.Recount->Develop(*commandRun_);
}

void Serovanta::CommandDevelopmentFinished() {
  ProgramState& s = state_;
  commandRunPending_ = false;
  if (condizioni_) condizioni_->setEnabled(true);
  s.shell.FormArgument.clear();
  if (Pronostico* b = board()) b->EnableNumbersUnlessLocked();
  const auto sw = s.system.StatisticsSwitch;
  if ((sw == 1 || sw == 3) && !s.run.StopRequest.load() && s.system.OrthogonalChoice == 0 &&
      s.run.CountOnlyMode == 0)
    ReloadConditionView();
  s.run.CountOnlyMode = 0;
}

void Serovanta::ReloadConditionView() {
  if (!WindowAvailable("video")) return;
  // Closed and loaded again, so it shows the system just developed.
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == QLatin1String("video")) sub->close();
  OpenWindow("video");
}

void Serovanta::RunToolbarAction(const QString& key) {
  const std::string k = key.toStdString();
  // A box the button asks (not a window it opens) tells this window's command.
  const AskingFor asking(bar_ ? static_cast<QWidget*>(bar_) : menuBar());
  // An error ends the button's action; nothing further happens.
  try {
    if (k == "Nuovo") {
      NewSystem(true);
    } else if (k == "Apri") {
      OpenSystem(false);
    } else if (k == "Salva") {
      SaveSystem();
    } else if (k == "Spoglio") {
      OpenWindow("spoglio");
    } else if (k == "Cruciverba") {
      if (!OpenCrossword()) return;
      kvt::EnableColumnCommands(state_);
    } else if (k == "StampaSchedine") {
      PrintSlips();
    } else if (k == "Archivio") {
      UpdateArchive("ColonneUscite");
    } else if (k == "Collegamen") {
      UpdateArchive("Collegamento");
    } else if (k == "SoloCalcolo") {
      DevelopColumns(true, false);
    } else if (k == "SviluppaLeColonne") {
      DevelopColumns(false, false);
    } else if (k == "Statistiches") {
      // The button only loads the view: one already open, minimised or
      // behind another window, stays as it is (the menu entry brings it up).
      if (!FindStatisticsWindow(mdi_, QStringLiteral("video"))) OpenWindow("video");
    } else if (k == "Chiudi") {
      close();
    } else {
      // The buttons that only open their window.
      for (const ToolbarButtonDef& b : ToolbarTable())
        if (*b.key && k == b.key && *b.window) {
          OpenWindow(b.window);
          break;
        }
    }
  } catch (...) {
  }
}

}  // namespace kvt
