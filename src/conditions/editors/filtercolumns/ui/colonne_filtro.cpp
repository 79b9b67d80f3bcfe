/*
 * Builds the modal window that edits the AND filter columns in a large grid and runs its commands.
 * Edits set the kit's RecountPending flag and end in RefreshAfterEdit, which, in live mode, stores
 * the grid into the shared state and asks the services for a recount, then redraws the statistics
 * panels that are open. Commands whose dialogs read the stored tables call StoreBeforeDialog
 * first. Load takes a copy of the tables before anything can change them; closing with OK commits
 * the grid, and closing without it puts that copy back.
 */
#include "conditions/editors/filtercolumns/ui/colonne_filtro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/filtercolumns/ui/colonne_filtro_uguali.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/filtercolumns/ui/filter_import_choosers.h"
#include "conditions/editors/filtercolumns/ui/filter_import_dialogs.h"
#include "conditions/editors/filtercolumns/ui/filter_range_dialogs.h"
#include "conditions/editors/filtercolumns/ui/filter_statistics_panels.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

// All sizes here are in twips. resizeEvent forces the width to exactly this value and the height
// to at least the next one, so the window can only grow downwards.
constexpr int kWidthTwips = 13035;
constexpr int kMinHeightTwips = 8150;
constexpr int kFramColHeight = 3960;

// The first number is the slot in buttons_, and the order of the rows is the order in which
// PlaceButtons sets the buttons out. The highest slot is 16, hence the array of 17; slots without
// a row here, such as 10, 11 and 15, get no connection or place.
constexpr EditorButtonDef kButtons[] = {
    {1, "OK", "", true},
    {5, "Annulla", "", true},
    {0, " Elimina la colonnina evidenziata ", "", true},
    {7, "Salva le colonne del quadro ", "", true},
    {16, "5  5", "  Somma punti Uguali  ", true},
    {6, " Importa colonne ", "", true},
    {12, "  Modifica Punteggio  ", "", true},
    {13, "Elimina colonne dalla alla..", "", true},
    {14, "  Sostituzione dei Segni  ", "", true},
    {2, " Analisi statistica ", "", true},
    {9, " Analisi statistica per Anno  ", "", true},
    {8, "  Frequenza Numeri  ", "", true},
    {3, "  Impostazione di ricerca dell'archivio  ", "", true},
    {4, "  Distribuzione ò previsioni sul sistema in corso  ", "", true},
};

}  // namespace

// The order matters: the lower frame has to exist before the kit that draws into it, the kit
// before the panels that refer to it, and the buttons before Load, which disables one of them.
ColonneFiltro::ColonneFiltro(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent) {
  setObjectName("ColonneFiltro");
  setWindowTitle("Colonne filtro AND:");
  setModal(true);
  setSizeGripEnabled(true);

  framCol_ = new QFrame(this);
  framCol_->setObjectName("FramCol");
  kitOwner_ = std::make_unique<FilterColumnKit>(state, kAndFilterGrid, this, framCol_);
  kit_ = kitOwner_.get();
  kit_->setParent(nullptr);  // owned here, deleted before the widgets go
  kit_->refreshAfterEdit = [this] { RefreshAfterEdit(); };

  framc_ = new QGroupBox(framCol_);
  framc_->setObjectName("Framc");
  checkCol_ = new QCheckBox("Attivazione", framc_);
  checkCol_->setObjectName("CheckCol");
  checkCol_->setGeometry(TwipsRect(120, 120, 1500, 300));
  framc_->setGeometry(TwipsRect(6780, 1800, 1800, 480));
  // activation_ follows the box also during the load, but loading_ stops the handler there, so
  // that the setChecked call in Load does not count as an edit.
  connect(checkCol_, &QCheckBox::toggled, this, [this](bool on) {
    activation_ = on ? 1 : 0;
    if (loading_) return;
    kit_->RecountPending = true;
    RefreshAfterEdit();
  });

  label1_ = new QLabel("Consecutivi:", framCol_);
  label1_->setObjectName("Label1");
  label1_->hide();  // shows the score of the statistics panels
  label1_->setGeometry(TwipsRect(4560, 1400, 1200, 260));
  panels_ = new FilterStatisticsPanels(state, kAndFilterPanels, *kit_, this, label1_);
  panels_->HideOnSurfaceClick(this);
  panels_->HideOnSurfaceClick(framCol_);
  // isHidden() tells whether the panel itself was hidden, whatever the state of the window around
  // it, so only panels the user has opened are worked out again when the row changes.
  kit_->presenceRowEntered = [this](int) {
    if (!panels_->DistributionFrame()->isHidden()) panels_->ShowSystemDistribution();
    if (!panels_->HighlightedFrame()->isHidden()) panels_->ShowHighlightedColumnStatistics();
  };
  kit_->CountLabel()->setGeometry(TwipsRect(4560, 1950, 800, 300));
  kit_->CountLabel()->setFont(WindowsFont("Arial", 12, true));
  auto* countCaption = new QLabel("Numeri:", framCol_);
  countCaption->setGeometry(TwipsRect(4560, 1700, 1000, 240));

  progress_ = RecountProgressFrame::BuildPanel(framCol_, 9000, 1680);

  help_ = new QToolButton(framCol_);
  help_->setObjectName("ImageHelp");
  help_->setText("?");
  help_->setToolTip(" Help ");
  help_->setGeometry(TwipsRect(12120, 1800, 330, 330));
  connect(help_, &QToolButton::clicked, this, [this] { services_.ShowHelp(0); });

  MakeEditorButtons(framCol_, kButtons, static_cast<int>(std::size(kButtons)), buttons_.data(),
                    static_cast<int>(buttons_.size()));
  connect(buttons_[1], &QPushButton::clicked, this, [this] { CloseWith(true); });
  connect(buttons_[5], &QPushButton::clicked, this, [this] { CloseWith(false); });
  // A result of 2 from the kit ends the command with no recount and no redraw; any other result
  // counts as an edit.
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    if (kit_->DeleteSelectedRows() == 2) return;
    kit_->RecountPending = true;
    RefreshAfterEdit();
  });
  connect(buttons_[7], &QPushButton::clicked, this, [this] { SaveMatrix(); });
  connect(buttons_[16], &QPushButton::clicked, this, [this] { OpenEqualPoints(); });
  connect(buttons_[13], &QPushButton::clicked, this, [this] { OpenRangeDialog(false); });
  connect(buttons_[14], &QPushButton::clicked, this, [this] { OpenRangeDialog(true); });
  connect(buttons_[6], &QPushButton::clicked, this, [this] { ImportColumns(); });
  connect(buttons_[12], &QPushButton::clicked, this, [this] { ChangePoints(); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { ShowColumnStatistics(2); });
  connect(buttons_[9], &QPushButton::clicked, this, [this] { ShowColumnStatistics(9); });
  connect(buttons_[8], &QPushButton::clicked, this, [this] { ShowNumberFrequencyPanel(); });
  connect(buttons_[3], &QPushButton::clicked, this, [this] { OpenSearchSettings(); });
  connect(buttons_[4], &QPushButton::clicked, this, [this] { ShowDistributionPanel(); });
  buttons_[3]->hide();  // shown with the highlighted-column panel

  resize(TwipsSize(kWidthTwips, kMinHeightTwips));
  Load();
}

ColonneFiltro::~ColonneFiltro() {
  // The services were given this window as the client of its recounts, so they must drop it while
  // it is still whole.
  services_.ForgetWindow(*this);
  // The kit goes explicitly here, while the child widgets still exist: Qt deletes those later, in
  // the base class destructor.
  kitOwner_.reset();
}

FilterColumnGrid* ColonneFiltro::MSFGrande() const { return kit_->MSFGrande(); }

void ColonneFiltro::Load() {
  // Holds back the recount that ticking the activation box below would start; lowered again at the
  // very end.
  loading_ = true;
  ProgramState& s = state_;
  if (s.system.OrthogonalChoice > 0) buttons_[4]->setEnabled(false);
  // The tables as they are now come back if the window is left without OK.
  opening_ = CopyFilterTables(s);
  // Only a copy on disk of what `opening_` keeps: leaving without OK restores
  // from memory, so a failed write loses nothing.
  (void)SaveFilterBackup(s);
  FilterColumnEdit& e = kit_->Edit();
  e = FilterColumnEdit{};
  // Stays raised while the code itself moves the current cells of the grids, and is lowered once
  // everything is filled.
  kit_->RowChangeSuppressed = true;
  activation_ = 0;
  RestoreFormPosition(this, s.positions, kLeftSlot, kTopSlot);
  kit_->SetUpGrids();
  kit_->PlacePads(QRect(120, 360, 4200, 3000 - 360), QRect(4560, 420, 1050 + 6 * 710 + 60, 2 * 380 + 40));

  LoadFilterColumnsIntoGrid(s.filters, s.tables.LevelLabels, kit_->Rows());
  kit_->RowsReplaced();
  activation_ = s.conditions.ConditionActive[0];
  e.CurrentRow = e.LastUsedRow = s.filters.FilterColumnCount;
  // Held within the rows of the grid, so that the SetRow call below cannot ask for a row that does
  // not exist.
  const int count = std::clamp<int>(s.filters.FilterColumnCount, 0, kit_->Rows().RowCount());
  FilterColumnGrid* grid = kit_->MSFGrande();
  grid->SetCol(1);
  // Short lists open at row 1, longer ones at their last column. With 15 columns the cursor is on
  // row 1; with 40 it is on row 40 and row 27 is to be the top one, so that the last column
  // appears with some rows above it.
  grid->SetRow(count < 21 ? 1 : count);
  if (count >= 21) pendingTopRow_ = count - 13;
  kit_->ShowCurrentFilterColumn();

  // An inactive condition whose first row has no accepted points opens with the box ticked, so
  // that columns entered into an empty grid are active at once. Closing still writes 0 if the
  // limits of the first column are all zero.
  if (activation_ != 1 && kit_->Rows().Row(1).pointsAccepted.empty()) activation_ = 1;
  checkCol_->setChecked(activation_ == 1);

  kit_->MSFQuadrante()->SetRow(0);
  kit_->MSFQuadrante()->SetCol(0);
  kit_->MSFColFilRis()->SetRow(0);
  kit_->MSFColFilRis()->SetCol(1);
  // The setting is read only here, so liveRecount_ keeps its value for as long as the window is
  // open. Filling the grid is no edit, hence the pending flag is cleared.
  if (s.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    kit_->RecountPending = false;
    progress_.ShowColumns(s.columns.SystemColumnCount());
    panels_->DistributionFrame()->setTitle(QString::fromStdString(DistributionTitle()));
  }
  kit_->RowChangeSuppressed = false;
  loading_ = false;
}

void ColonneFiltro::showEvent(QShowEvent* event) {
  RuleEditorDialog::showEvent(event);
  // The scroll position worked out in Load is applied once the window is shown. Setting it to 0
  // afterwards keeps a later show from moving a grid the user has scrolled.
  if (pendingTopRow_ > 0) {
    kit_->MSFGrande()->SetTopRow(pendingTopRow_);
    pendingTopRow_ = 0;
  }
}

// ------------------------------------------------------------- layout

void ColonneFiltro::resizeEvent(QResizeEvent* event) {
  RuleEditorDialog::resizeEvent(event);
  const int w = TwipsToPixelsX(kWidthTwips);
  const int minH = TwipsToPixelsY(kMinHeightTwips);
  // resize() brings a new resize event with the corrected size, and that one does the layout. The
  // return avoids placing everything for a size that is about to change; the second pass no longer
  // meets the condition, so this does not repeat endlessly.
  if (width() != w || height() < minH) {
    resize(w, std::max(height(), minH));
    return;
  }
  const int hT = PixelsToTwipsY(height());
  // The lower frame keeps its height and the grid takes the rest: at the minimum height that is
  // 8150 - 3960 - 80 = 4110 twips.
  kit_->MSFGrande()->setGeometry(TwipsRect(0, 0, kWidthTwips, hT - kFramColHeight - 80));
  framCol_->setGeometry(TwipsRect(0, hT - kFramColHeight, kWidthTwips, kFramColHeight));
  PlaceButtons();
  // The panels lie over the big grid, above the pads.
  panels_->HighlightedFrame()->move(TwipsToPixelsX(6000), std::max(0, TwipsToPixelsY(hT - 6770)));
  panels_->DistributionFrame()->move(TwipsToPixelsX(kWidthTwips - 2000), std::max(0, TwipsToPixelsY(hT - 6770)));
  // At the minimum height the sum gives 8150 - 8200 = -50 twips, so the maximum with 0 keeps the
  // top edge of the panel inside the window.
  panels_->FramFrequenza()->move(TwipsToPixelsX(1200), std::max(0, TwipsToPixelsY(hT - 8200)));
}

// The command buttons in rows below the keypad, each as wide as its caption.
void ColonneFiltro::PlaceButtons() {
  const int left = TwipsToPixelsX(120), right = framCol_->width() - TwipsToPixelsX(120);
  int x = left, y = TwipsToPixelsY(3060);
  const int h = TwipsToPixelsY(375), gap = TwipsToPixelsX(45);
  // Rows from the bottom of the frame up: three rows fit under the pads.
  std::vector<QPushButton*> order;
  // Hidden buttons are placed too. Button 3 thus keeps its own slot, and showing it later moves
  // none of the others.
  for (const EditorButtonDef& d : kButtons) order.push_back(buttons_[static_cast<std::size_t>(d.index)]);
  // Right part beside the pads first (clear of their last value cells and
  // level boxes), then below.
  const int besidePads = kit_->MSFColFilRis()->geometry().right() + TwipsToPixelsX(120);
  int rx = besidePads, ry = TwipsToPixelsY(120);
  // Both loops share this index: the first stops at the button that no longer fits beside the
  // pads, and the second goes on from that same button.
  std::size_t i = 0;
  for (; i < order.size(); ++i) {
    QPushButton* b = order[i];
    const int bw = std::max(b->sizeHint().width(), TwipsToPixelsX(900));
    if (ry + h > TwipsToPixelsY(1600)) break;
    if (rx + bw > right) {
      rx = besidePads;
      ry += h + gap;
      // Rows beside the pads start at 120, 540 and 960 twips. A fourth at 1380 would end at 1755,
      // past the limit of 1600, so the remaining buttons go below.
      if (ry + h > TwipsToPixelsY(1600)) break;
    }
    b->setGeometry(rx, ry, bw, h);
    rx += bw + gap;
  }
  for (; i < order.size(); ++i) {
    QPushButton* b = order[i];
    // The width follows the caption, but is never under 900 twips, so that very short captions
    // still give a button that is easy to hit.
    const int bw = std::max(b->sizeHint().width(), TwipsToPixelsX(900));
    if (x + bw > right) {
      x = left;
      y += h + gap;
    }
    b->setGeometry(x, y, bw, h);
    x += bw + gap;
  }
}

// ------------------------------------------------------------- recount

Byte ColonneFiltro::RecountOwnerCode() const { return recount_owner::ColonneFiltro; }

// Works as a pair with RunFinished: the stored activation is replaced for the length of the run
// and put back afterwards, so that leaving without OK finds the old value.
void ColonneFiltro::PrepareRun() {
  // The run sees the activation chosen in the box, even before OK.
  activeBeforeRun_ = state_.conditions.ConditionActive[0];
  state_.conditions.ConditionActive[0] = static_cast<Byte>(activation_);
  runPrepared_ = true;
  progress_.StartRun();
  // OpenEqualPoints exchanges the same activation value, so its button stays off until RunFinished
  // has put the value back.
  buttons_[16]->setEnabled(false);
}

void ColonneFiltro::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(RecountOwnerCode(), done, total, columns);
}

void ColonneFiltro::RunFinished() {
  // Without the flag, a call that no PrepareRun came before would overwrite the activation with a
  // saved value that belongs to no run.
  if (runPrepared_) state_.conditions.ConditionActive[0] = activeBeforeRun_;
  runPrepared_ = false;
  buttons_[16]->setEnabled(true);
}

// Reached only from RefreshAfterEdit with the live recount on. If the store returns false, no run
// is asked for.
void ColonneFiltro::RunLiveRecount() {
  // The tables follow the grid once per pass; the engines read a snapshot
  // taken when their run starts, so a store during a run only asks for one
  // more run.
  if (!StoreFilterColumns(state_, kit_->Rows(), *this)) return;
  services_.RecountAfterChange(*this);
}

void ColonneFiltro::RefreshAfterEdit() {
  if (kit_->RecountPending && liveRecount_) {
    // Cleared before the run is asked for, so that an edit arriving meanwhile can raise it again
    // and is not lost. Without the live recount the flag stays raised and only the panels below
    // are redrawn.
    kit_->RecountPending = false;
    RunLiveRecount();
  }
  if (!panels_->DistributionFrame()->isHidden()) panels_->ShowSystemDistribution();
  if (!panels_->HighlightedFrame()->isHidden()) panels_->ShowHighlightedColumnStatistics();
}

// ------------------------------------------------------------- statistics

void ColonneFiltro::ShowColumnStatistics(int view) {
  buttons_[3]->show();
  // The view is the number of the pressed button, 2 or 9. It is set before the panel is worked
  // out, so that the panel does not start from the previous choice.
  panels_->StatisticsView = view;
  panels_->FramFrequenza()->hide();
  panels_->HighlightedFrame()->hide();
  panels_->ShowHighlightedColumnStatistics();
  kit_->KeepCurrentRowVisible();
}

void ColonneFiltro::ShowNumberFrequencyPanel() {
  // Button 3 belongs to the highlighted-column panel, which gives way here to the frequency panel;
  // ShowColumnStatistics makes the opposite exchange.
  buttons_[3]->hide();
  panels_->FramFrequenza()->show();
  panels_->FramFrequenza()->raise();
  panels_->HighlightedFrame()->hide();
  panels_->ShowNumberFrequency();
}

void ColonneFiltro::OpenSearchSettings() {
  // The search settings may rebuild the working archive.
  services_.OpenSearchSettings();
  // Figures worked out before the settings were opened may no longer match the archive, so they
  // are worked out again whatever was chosen there.
  panels_->ShowHighlightedColumnStatistics();
  kit_->KeepCurrentRowVisible();
}

void ColonneFiltro::ShowDistributionPanel() {
  const SystemState& sys = state_.system;
  // Either the immediate recount with RecalcMode 2 or more, or a StatisticsSwitch other than 0, is
  // enough. Immediate recount with RecalcMode 1 and the switch at 0 gives only the warning.
  if ((sys.ImmediateRecount == 1 && sys.RecalcMode >= 2) || sys.StatisticsSwitch != 0) {
    panels_->DistributionFrame()->show();
    panels_->DistributionFrame()->raise();
    // Must come after show(), because RefreshAfterEdit works out the distribution only when its
    // frame is not hidden.
    RefreshAfterEdit();
    kit_->KeepCurrentRowVisible();
  } else {
    WarnSystemNotDeveloped(state_);
  }
}

// ------------------------------------------------------------- commands

void ColonneFiltro::SaveMatrix() {
  ProgramState& s = state_;
  // Only row 1 is looked at: if it has no numbers the grid counts as empty, even if a later row is
  // filled.
  if (kit_->Rows().Row(1).numbers.empty()) {
    s.Message(113, "Colonne filtro mancante:", "", "Non ci sono colonne filtro", "inserite nel quadro da salvare!");
    return;
  }
  SaveMatrixAskingName(s, kit_->Rows(), [this] { services_.AskName(); });
}

void ColonneFiltro::StoreBeforeDialog() {
  // The store stands first in the chain, so it is carried out whatever the other two conditions
  // say. With no job running, nothing is started here.
  if (StoreFilterColumns(state_, kit_->Rows(), *this) && liveRecount_ && services_.JobRunning())
    services_.RecountAfterChange(*this);
}

void ColonneFiltro::OpenEqualPoints() {
  StoreBeforeDialog();
  // A reference into the shared state: the equal-points window and the recounts it starts must see
  // the activation chosen in the box. The call returns only when that window has closed, so the
  // old value comes back after its last use.
  Byte& active = state_.conditions.ConditionActive[0];
  const Byte before = active;
  active = static_cast<Byte>(activation_);
  OpenColonneFiltroUguali(state_, services_, this);
  active = before;
}

void ColonneFiltro::OpenRangeDialog(bool replace) {
  StoreBeforeDialog();
  // Read after StoreBeforeDialog, since storing the grid may change the count, and then limited to
  // what the tables can hold.
  const int count = static_cast<int>(std::clamp<Long>(state_.filters.FilterColumnCount, 0, kMaxFilterColumns));
  RunRangeDialog(state_, kit_->Rows(), count, replace, this);
  // The grid as the dialog left it.
  FilterColumnEdit& e = kit_->Edit();
  // Rows may have gone. If rows 1 to 7 are left, the first empty row is 8 and the last used one 7,
  // so a current row of 9 drops back to 7.
  e.LastUsedRow = kit_->Rows().FirstEmptyRow() - 1;
  e.CurrentRow = std::min(e.CurrentRow, e.LastUsedRow);
  kit_->RowsReplaced();
  kit_->ShowCurrentFilterColumn();
  // Asked for whatever the dialog did, since its outcome is not passed back here.
  kit_->RecountPending = true;
  RefreshAfterEdit();
}

// ------------------------------------------------------------- imports

void ColonneFiltro::TakeImportedCount(int count) {
  // A count under 1 means the import gave back no row, so the current row and the display stay as
  // they are.
  if (count < 1) return;
  FilterColumnEdit& e = kit_->Edit();
  e.CurrentRow = e.LastUsedRow = count;
  kit_->ShowImportedRows(count);
  RefreshAfterEdit();
}

void ColonneFiltro::ImportColumns() {
  FilterImportSteps steps;
  steps.matrixExtension = ".cac";
  steps.takeCount = [this](int count) { TakeImportedCount(count); };
  steps.loadMatrix = [this](const std::string& name) {
    // The comparison is exact, capitals included; a name with another ending is passed over
    // without a message.
    if (!name.ends_with("cac")) return;
    FilterColumnEdit& e = kit_->Edit();
    const int before = e.CurrentRow;
    // The loader finds the file name in the shell state rather than in an argument. It is emptied
    // straight after, so that it serves this one load only.
    state_.shell.ChosenFileName = name;
    LoadFilterMatrix(state_, kit_->Rows(), e);
    state_.shell.ChosenFileName.clear();
    kit_->RowsReplaced();
    if (e.CurrentRow != before) TakeImportedCount(e.CurrentRow);
  };
  ImportFilterColumns(state_, *kit_, services_, buttons_[6], steps, this);
}

// Runs the same steps as OpenRangeDialog, but leaves CurrentRow and LastUsedRow as they were. The
// store has to come first because the count handed to the dialog is taken from the tables.
void ColonneFiltro::ChangePoints() {
  StoreBeforeDialog();
  const int count = static_cast<int>(std::clamp<Long>(state_.filters.FilterColumnCount, 0, kMaxFilterColumns));
  RunFilterImportDialog(state_, kit_->Rows(), FilterImportMode::ChangePoints, count, {}, {}, this);
  kit_->RowsReplaced();
  kit_->ShowCurrentFilterColumn();
  kit_->RecountPending = true;
  RefreshAfterEdit();
}

// ------------------------------------------------------------- closing

bool ColonneFiltro::AllowClose(bool ok) {
  // Leaving without OK is never refused, whatever state the grid is in.
  if (!ok) return true;
  // The window passes itself as the FilterCommitView, so the check can bring the faulty row into
  // view through ShowRow and put the focus on a level box through FocusLevelCombo.
  if (CommitFilterColumns(state_, kit_->Rows(), *this)) return true;
  // The check failed and told why; the grid stays for mending, and a
  // later close without OK puts the tables of the opening back.
  SetClosingWithOk(false);
  return false;
}

bool ColonneFiltro::SettlePendingRecount(bool ok) {
  // A waiting edit is settled through RefreshAfterEdit, the same way as an edit in the grid, so
  // the pending flag is cleared there too.
  return SettleWaitingEdit(kit_->RecountPending, liveRecount_, ok, [this] { RefreshAfterEdit(); });
}

void ColonneFiltro::Closing(bool ok) {
  ProgramState& s = state_;
  if (ok) {
    Byte& active = s.conditions.ConditionActive[0];
    // The condition starts as inactive and takes the choice of the box only if one of the twelve
    // limits of column 1, six for points and six for consecutives, is not zero. A ticked box over
    // limits that are all zero is therefore stored as 0.
    active = 0;
    for (int v = 0; v <= 5; ++v)
      if (s.filters.FilterColumnPoints.At(1, v) != 0 || s.filters.FilterColumnConsecutives.At(1, v) != 0)
        active = static_cast<Byte>(activation_);
    services_.MarkConditionsChanged();
    return;
  }
  // Live recounts and the stores made before dialogs have already written the grid into the
  // tables; this takes all of that back.
  RestoreFilterBackup(s, opening_);
}

void ColonneFiltro::ShowRow(int row) { kit_->ShowRowQuietly(row); }

// Kind 0 means the CombRec boxes, any other kind the CombRec2 boxes.
void ColonneFiltro::FocusLevelCombo(int kind, int v) {
  (kind == 0 ? kit_->CombRec(v) : kit_->CombRec2(v))->setFocus();
}

// The window lives on the stack, so its destructor has run, and the services have forgotten it,
// before the caller goes on.
void OpenColonneFiltro(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  ColonneFiltro window(state, services, parent);
  window.exec();
}

}  // namespace kvt
