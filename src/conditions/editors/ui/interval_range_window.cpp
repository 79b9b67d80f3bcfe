/*
 * Carries the common life of a condition window built around an interval grid: building, opening,
 * editing, live recount and closing. The derived window sets `table_`, calls the building
 * functions and then Load, which copies the table before the user can edit it. Edits go straight
 * into the table and set changesPending_, and RecountIfChanged turns that flag into a recount when
 * live recount is on. Closing either keeps the edits or writes the copies back.
 */
#include "conditions/editors/ui/interval_range_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {
// The table numbers its bounds from 1 to 8, while each row of savedRanges_ has places 0 to 7,
// hence the b - 1 wherever the two meet.
constexpr int kBounds = 8;
}  // namespace

// Only sizes the copies and keeps the codes; no control exists and the table access is still empty
// when this returns.
IntervalRangeWindow::IntervalRangeWindow(ProgramState& state, RuleEditorServices& services, int conditionId,
                                         Byte recountOwner, int rows, int leftSlot, int topSlot, QWidget* parent)
    : RuleEditorDialog(state, services, leftSlot, topSlot, parent),
      conditionId_(conditionId),
      ownerCode_(recountOwner),
      rows_(rows),
      savedRanges_(static_cast<std::size_t>(rows)),
      savedLevels_(static_cast<std::size_t>(rows)) {}

// RecountAfterChange hands the services a reference to this window, so they must drop it before
// the window is gone.
IntervalRangeWindow::~IntervalRangeWindow() { services_.ForgetWindow(*this); }

// ------------------------------------------------------------- building

QSize IntervalRangeWindow::BuildIntervalFrame(const IntervalGridConfig& config) {
  frame3_ = new QGroupBox(this);
  frame3_->setObjectName("Frame3");
  // The editor receives its own copy of the table access, so `table_` must be complete here;
  // setting it later would not reach the editor.
  intervals_ = new IntervalRangeEditor(state_, config, table_, frame3_);
  intervals_->move(TwipsToPixelsX(60), TwipsToPixelsY(120));
  const QSize grid = intervals_->GridSizeTwips();
  // With the editor at 60, 120 inside the frame, the extra 200 and 300 twips leave 60 on the left,
  // 140 on the right, 120 above and 180 below.
  frame3_->setGeometry(TwipsRect(120, 60, grid.width() + 200, grid.height() + 300));
  // `changed` only sets the flag; the recount waits for `editorLeft`. A level choice raises just
  // `changed`, so it stays pending until the next call of RecountIfChanged.
  intervals_->changed = [this] { changesPending_ = true; };
  intervals_->editorLeft = [this] { RecountIfChanged(); };
  // The frame is looked up at the moment of the click, because BuildHelpAndClose creates it only
  // later. That step must have run before the grid can be clicked.
  intervals_->clickOpensBox = [this] { return progress_.frame->isHidden(); };
  return grid;
}

void IntervalRangeWindow::BuildActivationAndClear(int top) {
  checkCol_ = new QCheckBox("Attivazione", this);
  checkCol_->setObjectName("CheckCol");
  checkCol_->setGeometry(TwipsRect(120, top, 1500, 375));
  connect(checkCol_, &QCheckBox::toggled, this, [this](bool on) { OnActivation(on); });
  // The numbers are fixed places in cancella_: 3 clears and 2 shows the statistics, while 0 and 1
  // are filled by BuildHelpAndClose.
  cancella_[3] = PictureButton(this, QStyle::SP_DialogResetButton, "Cancella3", " Azzera condizione ", 1740, top);
  cancella_[2] = PictureButton(this, QStyle::SP_FileDialogDetailedView, "Cancella2", " Analisi statistica ", 2340, top);
  connect(cancella_[2], &QPushButton::clicked, this, [this] { ToggleStatistics(); });
  connect(cancella_[3], &QPushButton::clicked, this, [this] { OnClear(); });
}

void IntervalRangeWindow::BuildHelpAndClose(int top, int helpLeft, int annullaLeft, int progressTop) {
  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(helpLeft, top + 40, 330, 330));
  auto button = [this, top](const char* caption, const char* name, int x) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(TwipsRect(x, top, 1100, 375));
    // In a dialog, Enter presses an auto-default button, which could close the window while the
    // user is still entering values.
    b->setAutoDefault(false);
    return b;
  };
  cancella_[0] = button("Annulla", "Cancella0", annullaLeft);
  // Each button is 1100 twips wide, so a step of 1260 leaves a gap of 160 between them.
  cancella_[1] = button("OK", "Cancella1", annullaLeft + 1260);
  connect(cancella_[0], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(cancella_[1], &QPushButton::clicked, this, [this] { OnOk(); });
  connect(imageHelp_, &QToolButton::clicked, this, [this] { services_.ShowHelp(HelpTopic()); });

  progress_ = RecountProgressFrame::Build(this, 120, progressTop);
}

void IntervalRangeWindow::BuildStatisticsGrid(const char* title) {
  frame1_ = new QGroupBox(title, this);
  frame1_->setObjectName("Frame1");
  frame1_->hide();
  stats_ = new FlexGrid(frame1_);
  stats_->setObjectName("MSFlexGrid3");
  connect(stats_, &FlexGrid::Click, this, [this] { OnStatisticsHeaderClick(); });
}

// ------------------------------------------------------------- opening

void IntervalRangeWindow::Load() {
  RestoreFormPosition(this, state_.positions, LeftSlot(), TopSlot());
  ConditionsState& c = state_.conditions;
  // Bounds, levels and activation are copied before Load changes anything, as Closing puts exactly
  // these values back.
  for (int r = 0; r < rows_; ++r) {
    for (int b = 1; b <= kBounds; ++b)
      savedRanges_[static_cast<std::size_t>(r)][static_cast<std::size_t>(b - 1)] = table_.bound(r, b);
    savedLevels_[static_cast<std::size_t>(r)] = table_.level(r);
  }
  savedActive_ = c.ConditionActive[conditionId_];
  // A condition that is off and has no bounds is switched on for editing; one that is off but has
  // bounds stays off. savedActive_ was read just before, so "Annulla" still restores the off
  // state.
  if (c.ConditionActive[conditionId_] != 1 && !AnyBound()) c.ConditionActive[conditionId_] = 1;
  // Setting the activation box fires its toggled signal. Without this flag, OnActivation would
  // take the opening for an edit and start a recount.
  loading_ = true;
  checkCol_->setChecked(c.ConditionActive[conditionId_] == 1);
  LoadControls();
  loading_ = false;
  intervals_->FillIntervalGrid();
  intervals_->LayoutIntervalGrid();
  intervals_->MSFPunti()->SetRow(1);
  intervals_->MSFPunti()->SetCol(1);
  AfterGridLoaded();
  if (state_.system.ImmediateRecount == 1) {
    // The setting is read once, at opening, and holds for the life of the window. Clearing
    // changesPending_ keeps the loading itself from counting as an edit.
    liveRecount_ = true;
    progress_.frame->show();
    changesPending_ = false;
    progress_.ShowColumns(state_.columns.SystemColumnCount());
  }
  if (state_.system.OrthogonalChoice == 0 && state_.system.StatisticsSwitch >= 1 &&
      state_.columns.StoredColumnCount >= 1)
    StatisticsAtOpening();
  LayOut();
}

bool IntervalRangeWindow::AnyBound() const {
  for (int r = 0; r < rows_; ++r)
    for (int b = 1; b <= kBounds; ++b)
      if (table_.bound(r, b) > 0) return true;
  return false;
}

// Looks only at bounds 2, 4, 6 and 8. A row whose bound 1 is 3 and whose others are 0 counts for
// AnyBound but not here.
bool IntervalRangeWindow::AnyMaxBound() const {
  for (int r = 0; r < rows_; ++r)
    for (int b = 2; b <= kBounds; b += 2)
      if (table_.bound(r, b) > 0) return true;
  return false;
}

// ------------------------------------------------------------- editing

void IntervalRangeWindow::OnActivation(bool checked) {
  if (loading_) return;
  state_.conditions.ConditionActive[conditionId_] = checked ? 1 : 0;
  changesPending_ = true;
  RecountIfChanged();
}

void IntervalRangeWindow::OnClear() {
  for (int r = 0; r < rows_; ++r) {
    for (int b = 1; b <= kBounds; ++b) table_.setBound(r, b, 0);
    table_.setLevel(r, 0);
  }
  intervals_->FillIntervalGrid();
  // The flag is set before the box is checked so that exactly one live recount follows. If the box
  // was off, checking it runs OnActivation, which recounts and clears the flag, and the call below
  // finds nothing to do. If it was on, no signal comes and the call below does the recount.
  state_.conditions.ConditionActive[conditionId_] = 1;
  changesPending_ = true;
  checkCol_->setChecked(true);
  RecountIfChanged();
  if (frame1_->isVisible()) RefreshStatistics();
}

void IntervalRangeWindow::OnOk() {
  if (intervals_->CheckIntervalOrder()) return;  // the window stays open
  CloseWith(true);
}

// ------------------------------------------------------------- live recount

void IntervalRangeWindow::RecountIfChanged() {
  // With live recount off the flag stays set, so the change is still known when the window closes.
  if (!changesPending_ || !liveRecount_) return;
  // Cleared before the recount starts, so a nested call finds nothing pending and does not start a
  // second one.
  changesPending_ = false;
  services_.RecountAfterChange(*this);
  AfterRecount();
}

// An active condition without any Max bound is switched off just for the run; RunFinished sets the
// activation again from the check box.
void IntervalRangeWindow::PrepareRun() {
  if (state_.conditions.ConditionActive[conditionId_] == 1 && !AnyMaxBound())
    state_.conditions.ConditionActive[conditionId_] = 0;
  progress_.StartRun();
}

void IntervalRangeWindow::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(ownerCode_, done, total, columns);
}

void IntervalRangeWindow::RunFinished() {
  state_.conditions.ConditionActive[conditionId_] = checkCol_->isChecked() ? 1 : 0;
  AfterRecount();
}

// ------------------------------------------------------------- closing

bool IntervalRangeWindow::AllowClose(bool ok) {
  // The rows are checked only for a confirmed close; "Annulla" is not held up by values that are
  // about to be discarded.
  if (!ok) return true;
  if (intervals_->CheckRowsOnClose()) {
    // Takes the confirmation back together with the refusal, so it does not linger until the next
    // attempt to close.
    SetClosingWithOk(false);
    return false;
  }
  return true;
}

bool IntervalRangeWindow::SettlePendingRecount(bool ok) {
  return SettleWaitingEdit(changesPending_, liveRecount_, ok, [this] { RecountIfChanged(); });
}

void IntervalRangeWindow::Closing(bool ok) {
  ConditionsState& c = state_.conditions;
  if (ok) {
    // Confirmed without a single bound, the condition goes off again, which also undoes the
    // switching on done in Load.
    if (!AnyBound()) c.ConditionActive[conditionId_] = 0;
    services_.MarkConditionsChanged();
    return;
  }
  // Edits were stored as they were made, so cancelling means writing every bound, every level and
  // the activation back.
  for (int r = 0; r < rows_; ++r) {
    for (int b = 1; b <= kBounds; ++b)
      table_.setBound(r, b, savedRanges_[static_cast<std::size_t>(r)][static_cast<std::size_t>(b - 1)]);
    table_.setLevel(r, savedLevels_[static_cast<std::size_t>(r)]);
  }
  c.ConditionActive[conditionId_] = savedActive_;
}

// ------------------------------------------------------------- statistics

void IntervalRangeWindow::OnStatisticsHeaderClick() {
  if (stats_->MouseRow() != 0 || stats_->MouseCol() < 0) return;
  // sortOrder_ starts at 0, so the first click sorts descending (4), the second ascending (3), the
  // third descending again. The order is shared by the columns: a click on another header carries
  // on the alternation.
  sortOrder_ = sortOrder_ < kSortNumericDescending ? kSortNumericDescending : kSortNumericAscending;
  SortStatistics(stats_->MouseCol(), sortOrder_);
}

void IntervalRangeWindow::SortStatistics(int col, int code) { SortStatisticsGrid(*stats_, col, code); }

void IntervalRangeWindow::resizeEvent(QResizeEvent* event) {
  RuleEditorDialog::resizeEvent(event);
  LayOut();
}

}  // namespace kvt
