#include "app/serovanta.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>
#include <new>

#include "app/forum.h"
#include "app/guida.h"
#include "app/a_partenza.h"
#include "app/pass_over.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "conditions/engine/recount_controller.h"
#include "conditions/editors/rule_editor_services.h"
#include "archive/archive_files.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/shared_tables.h"
#include "core/worker_pool.h"
#include "platform/form_position.h"
#include "platform/memory_pages.h"
#include "platform/units.h"
#include "printing/print_settings_files.h"
#include "system/current_system.h"

namespace kvt {

namespace {

// The window that carries a board's caption and state: its MDI frame when it
// has one.
QWidget* FrameOf(QWidget* w) {
  if (!w) return nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
  return w;
}

}  // namespace

Serovanta::Serovanta(ProgramState& state, QWidget* parent)
    : Serovanta(state, DefaultShellServices(), parent) {}

Serovanta::Serovanta(ProgramState& state, ShellServices services, QWidget* parent)
    : QMainWindow(parent), state_(state), services_(std::move(services)), mdi_(new QMdiArea(this)) {
  setObjectName("Serovanta");
  setWindowTitle(QStringLiteral("Programma del Serovanta"));
  setCentralWidget(mdi_);
  // A child window larger than the area is reached by scrolling.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  KeepChildWindowsWhole(mdi_);
  defaultBackground_ = mdi_->background();
  resize(1024, 720);
  // Ctrl+F4 closes the active child window, as on the desktop the program
  // was made for; Qt's own key for it differs between desktops, and a
  // second shortcut beside the child windows' menus would be ambiguous.
  qApp->installEventFilter(this);
  RegisterProgramWindows();
  BuildMenus();
  BuildToolbar();
  helpKey_ = std::make_unique<HelpKey>(*this);
}

Serovanta::~Serovanta() {
  helpKey_.reset();
  if (commandRun_ && state_.run.Recount) state_.run.Recount->Forget(*commandRun_);
  delete aPartenza_;
}

bool Serovanta::Form_Load() {
  ProgramState& s = state_;
  s.system.DrawsToPlay = 1;
  setEnabled(false);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  s.system.ReductionPercent = 100.0f;
  s.settings.ReceiptQuotaCount = 1;

  // The columns store: the largest capacity the memory allows.
  StoreAllocation store = ColumnBufferAllocation([&](std::int32_t capacity) {
    try {
      if (services_.AllocateColumnsStore) return services_.AllocateColumnsStore(s, capacity);
      s.columns.ColumnsStore.Allocate(capacity);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    } catch (const std::length_error&) {
      return false;
    }
  });
  if (store.capacity >= 0) s.columns.StoreCapacity = store.capacity;
  if (!store.enough) {
    s.Message(113, "Poca memoria:", "", "Memoria insufficiente per aprire", "l'applicazione.");
    return false;
  }
  // The store's pages are touched on a worker, not here, so that neither the
  // start nor the first development waits for them.
  {
    const auto rows = s.columns.ColumnsStore.Rows();
    WorkerPool::Shared().Post([data = rows.data(), bytes = rows.size_bytes()] { PrefaultWritable(data, bytes); });
  }

  PassOver("FillStartupTables", [&] {
    FillStartupSystemTables(s);
    FillStartupTables(s.tables);
  });
  PassOver("ReadArchiveChoice", [&] { ReadArchiveChoice(s); });
  PassOver("ArchivioF", [&] { ArchivioF(); });
  PassOver("AmbataC", [&] { AmbataC(); });
  PassOver("AmboSx", [&] { AmboSx(); });
  PassOver("RitardiVari", [&] { RitardiVari(); });
  // Settings before the boards: each board places itself from FormPositions.
  PassOver("LoadSettingsFiles", [&] { LoadSettingsFiles(s); });
  PassOver("RestoreMainWindowPlace", [&] { RestoreMainWindowPlace(); });
  PassOver("LoadConditionsBoard", [&] {
    if (services_.LoadConditionsBoard) condizioni_ = services_.LoadConditionsBoard(*this);
    if (QWidget* f = FrameOf(condizioni_)) f->showNormal();
    if (auto* b = qobject_cast<CondizioniInGioco*>(condizioni_.data())) {
      // A cell opens its editor as the menu entry does; the board's check
      // marks go on the "&Condizioni" entries.
      b->SetEditorOpener([this](std::string_view window) { OpenWindow(window); });
      connect(b, &CondizioniInGioco::BoardRefreshed, this, &Serovanta::ApplyConditionMenuChecks);
      b->RefreshConditionBoard();
    }
  });
  PassOver("LoadPredictionBoard", [&] {
    if (services_.LoadPredictionBoard) pronostico_ = services_.LoadPredictionBoard(*this);
    if (QWidget* f = FrameOf(pronostico_)) f->showNormal();
  });
  PassOver("CreateAboutBox", [&] { CreateAboutBox(); });
  PassOver("CeilFileSi", [&] { CeilFileSi(); });
  PassOver("LoadMiscSettings", [&] { LoadMiscSettings(); });
  PassOver("ReadPanelShape", [&] { ReadPanelShape(); });
  PassOver("SetStatisticsCommandsEnabled", [&] {
    const auto sw = s.system.StatisticsSwitch;
    SetStatisticsCommandsEnabled(sw == 1 || sw == 3);
  });
  PassOver("LettereLivello", [&] { LettereLivello(); });
  PassOver("FillCombinationCountsOfFive", [&] { FillCombinationCountsOfFive(s.tables); });
  PassOver("CapitoloNome", [&] { CapitoloNome(); });
  PassOver("ComputeCurrentDelays", [&] {
    if (services_.ComputeCurrentDelays) services_.ComputeCurrentDelays(s);
  });
  PassOver("TaratStampa", [&] { TaratStampa(); });
  PassOver("CountWorkingDraws", [&] { CountWorkingDraws(s); });
  PassOver("DeleteLeftoverFiles", [&] {
    if (std::string left; DeleteLeftoverFiles(s.home, &left), !left.empty()) NoteDamagedFile(s, "temporanei", left);
  });
  setEnabled(true);
  // Once per start: the files the readers found damaged, and what was kept.
  ReportDamagedFiles(s);
  return true;
}

// ------------------------------------------------------------ shut-down

void Serovanta::closeEvent(QCloseEvent* event) {
  if (shuttingDown_) {
    event->accept();
    return;
  }
  // Never in the middle of a development; nothing is shown.
  if (state_.run.DevelopmentRunning == 1) {
    event->ignore();
    return;
  }
  PassOver("AskSaveModifiedSystem", [&] {
    if (services_.AskSaveModifiedSystem) services_.AskSaveModifiedSystem(state_, DevoChiudere);
  });
  if (DevoChiudere == 1) {
    DevoChiudere = 0;
    event->ignore();
    return;
  }
  shuttingDown_ = true;
  PassOver("StoreMainWindowPlace", [&] { StoreMainWindowPlace(); });
  PassOver("UnloadAllForms", [&] { UnloadAllForms(); });
  // The positions the windows stored while closing go into quadri.csv.
  PassOver("SaveSettingsFiles", [&] {
    for (const SettingsFileNotSaved& f : SaveSettingsFiles(state_)) ReportSettingsNotSaved(state_, f.file, f.result);
  });
  PassOver("SaveMiscSettings", [&] { SaveMiscSettings(); });
  PassOver("ColumnsStore.Release", [&] { state_.columns.ColumnsStore.Release(); });
  PassOver("DeleteOverflowFile", [&] { DeleteOverflowFile(); });
  event->accept();
  if (services_.EndProcess) services_.EndProcess();
}

void Serovanta::UnloadAllForms() {
  // The conditions board lets itself be unloaded only now.
  state_.run.CloseRequest = kCloseAtShutDown;
  state_.settings.AboutBoxPinned = false;
  QList<QPointer<QWidget>> windows;
  for (QMdiSubWindow* w : mdi_->subWindowList()) windows << w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this) windows << w;
  // A window that refuses to close, or fails while closing, is passed over.
  for (const QPointer<QWidget>& w : windows)
    if (w) PassOver("UnloadAllForms: close", [&] { w->close(); });
}

bool Serovanta::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::ControlModifier && widget && widget->window() == this &&
        mdi_->activeSubWindow()) {
      if (type == QEvent::KeyPress) mdi_->closeActiveSubWindow();
      event->accept();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ------------------------------------------------ main window's place

// The main window keeps its place, size and maximised state in slots of the
// window positions that no other window uses; restored, it lies wholly on
// this screen: a size stored from a larger screen is cut to this one before
// the place is taken, and a place that would leave part of it off comes
// back inside.
void Serovanta::RestoreMainWindowPlace() {
  auto& saved = state_.positions.FormPositions;
  const QSize stored(TwipsToPixelsX(saved[kMainWidthSlot]), TwipsToPixelsY(saved[kMainHeightSlot]));
  const bool sized = stored.width() >= 200 && stored.height() >= 150;
  if (sized) resize(stored);
  if (!RestoreFormPosition(this, state_.positions, kMainLeftSlot, kMainTopSlot, sized) && sized) KeepFormWhole(this);
  if (saved[kMainMaximisedSlot] == 1) setWindowState(windowState() | Qt::WindowMaximized);
}

void Serovanta::StoreMainWindowPlace() {
  auto& saved = state_.positions.FormPositions;
  const bool maximised = isMaximized();
  saved[kMainMaximisedSlot] = maximised ? 1 : 0;
  // Maximised, the size and place to go back to are the normal ones.
  const QRect normal = maximised ? normalGeometry() : geometry();
  if (normal.isEmpty()) return;
  saved[kMainWidthSlot] = PixelsToTwipsX(normal.width());
  saved[kMainHeightSlot] = PixelsToTwipsY(normal.height());
  if (!maximised) StoreFormPosition(this, state_.positions, kMainLeftSlot, kMainTopSlot);
}

// -------------------------------------------------- name and captions

void Serovanta::CeilFileSi() { state_.system.CurrentSystemName = kvt::CeilFileSi(state_.home); }

void Serovanta::CapitoloNome() {
  const std::string& name = state_.system.CurrentSystemName;
  setWindowTitle(QString::fromStdString(MainWindowCaption(name)));
  if (pronostico_) {
    const QString caption = QString::fromStdString(PredictionBoardCaption(name));
    pronostico_->setWindowTitle(caption);
    if (QWidget* f = FrameOf(pronostico_)) f->setWindowTitle(caption);
  }
}

void Serovanta::SalvareIlFile(std::int32_t& devoChiudere, bool declineKeeps) {
  devoChiudere = 0;
  const SaveAnswer answer = AskSaveModifiedSystem(state_, [this](ProgramState& s) {
    bool saved = false;
    PassOver("SaveCurrentSystem", [&] { saved = services_.SaveCurrentSystem && services_.SaveCurrentSystem(s); });
    return saved;
  });
  if (answer == SaveAnswer::Declined) {
    if (declineKeeps) return;
    DeleteOverflowFile();
    MarkSystemUnchanged(state_);
    return;
  }
  // "Annulla", a box closed without an answer, saved columns kept or a
  // failed save: the command stops, nothing is lost.
  if (answer == SaveAnswer::Kept) devoChiudere = 1;
}

void Serovanta::ConfirmOverwrite() {
  const std::string& name = state_.system.CurrentSystemName;
  if (!SystemFileExists(state_.home, name)) {
    overwriteAllowed_ = 1;
    return;
  }
  ShellState& sh = state_.shell;
  sh.MsgTitle = "Nome sistema = " + name + ".cna";
  sh.MsgText = "File gia esistente  = " + name + ".cna\nSostituire il file?";
  sh.MsgStyle = 4 + 48;  // Yes and No, the exclamation mark
  sh.MsgAnswer = services_.ShowPlatformMessage ? services_.ShowPlatformMessage(state_, this) : 7;
  overwriteAllowed_ = sh.MsgAnswer == 6 ? 1 : 0;
}

void Serovanta::DeleteOverflowFile() { kvt::DeleteOverflowFile(state_.home); }

// ------------------------------------------------------ settings files

void Serovanta::LoadMiscSettings() {
  // Read or reset to its default, the contest number shows on the board at once.
  kvt::LoadMiscSettings(state_);
  if (services_.ShowContestNumber) services_.ShowContestNumber(*this, state_.system.ContestNumber);
}

void Serovanta::SaveMiscSettings() {
  WriteResult why = WriteResult::Ok;
  if (!kvt::SaveMiscSettings(state_, nullptr, &why)) ReportSettingsNotSaved(state_, kMiscSettingsFile, why);
}

void Serovanta::ReadPanelShape() { kvt::ReadPanelShape(state_); }

void Serovanta::TaratStampa() {
  kvt::TaratStampa(state_);
  // The print window's own files are read only when it opens: their damage
  // is told now, with the other files'.
  NoteDamagedPrintSettings(state_);
}

void Serovanta::LettereLivello() { kvt::LettereLivello(state_.tables); }

void Serovanta::SetStatisticsCommandsEnabled(bool enabled) {
  statisticsCommandsEnabled_ = enabled;
  state_.hooks->EnableToolbarButton(22, enabled);
  SetEntryEnabled(MenuEntry("Condizioni", 4), enabled);
}

// ------------------------------------------------------- draw archive

void Serovanta::ArchivioF() {
  if (services_.ArchivioF)
    services_.ArchivioF(state_);
  else
    CountWorkingDraws(state_);
}

void Serovanta::AmbataC() {
  if (services_.AmbataC) services_.AmbataC(state_);
}

void Serovanta::AmboSx() {
  if (services_.AmboSx) services_.AmboSx(state_);
}

void Serovanta::RitardiVari() {
  if (services_.RitardiVari) services_.RitardiVari(state_);
}

// ------------------------------------------------------------ slip text

void Serovanta::WriteSlipText() {
  ProgramState& s = state_;
  s.system.SystemCostText =
      FormatSystemCostText(s.system.ColumnPrice, s.system.DrawsToPlay, s.columns.StoredColumnCount);
  SlipTextData d;
  d.prediction = &s.system.Prediction;
  d.systemTitle = s.system.SystemTitle;
  d.costText = s.system.SystemCostText;
  const QDateTime now = QDateTime::currentDateTime();
  d.dateText = now.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
  d.timeText = now.toString(QStringLiteral("HH:mm:ss")).toStdString();
  d.storedColumnCount = s.columns.StoredColumnCount;
  d.quotaCount = s.system.QuotaCount;
  // Not written, the receipt goes without the system's data (the old slip
  // text is gone), and the user knows it.
  if (WriteResult why = WriteResult::Ok; !kvt::WriteSlipText(s, d, &why)) ReportSlipTextNotWritten(s, why);
}

// ---------------------------------------------- about box, background

Forum* Serovanta::CreateAboutBox() {
  if (!forum_) forum_ = new Forum(state_, this);
  return forum_;
}

void Serovanta::ShowAboutBox() {
  Forum* box = CreateAboutBox();
  box->exec();
  // "OK" unloads it; the next showing loads it anew.
  if (forum_) forum_->deleteLater();
  forum_ = nullptr;
}

APartenza* Serovanta::Background() {
  if (!aPartenza_) aPartenza_ = new APartenza(*this);
  return aPartenza_;
}

void Serovanta::InserisciSfondo() {
  static const char kFilter[] =
      "Immagini (*.jpg *.bmp *.tif *.ico *.ipeg *.ico)\0*.jpg;*.tif;*.bmp;*.ico;*.gif\0";
  bool written = false;
  const std::string path = ChooseBackgroundPicture(state_, this, 1, "Apri", "",
                                                   std::string(kFilter, sizeof kFilter - 1), state_.home.string(), "",
                                                   &written);
  if (!path.empty()) Background()->KeepUnsavedPath(written ? std::nullopt : std::optional<std::string>(path));
  // A cancelled choice applies again the path already stored.
  Background()->TileMDI();
}

void Serovanta::TogliSfondo() {
  const bool written = StoreBackgroundPath(state_, "");
  Background()->KeepUnsavedPath(written ? std::nullopt : std::optional<std::string>(""));
  Background()->TileMDI();
  mdi_->setBackground(defaultBackground_);
  if (QWidget* f = FrameOf(pronostico_)) {
    f->showMaximized();
    f->showNormal();
  }
}

}  // namespace kvt
