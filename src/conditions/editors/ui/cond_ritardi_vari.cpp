#include "conditions/editors/ui/cond_ritardi_vari.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "conditions/editors/number_stat_ranges.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kId = 78;
constexpr int kLeftSlot = 27, kTopSlot = 28;
constexpr int kBounds = 8;
constexpr int kSortNumericAscending = 3;
constexpr int kSortNumericDescending = 4;

// Window sizes, twips.
constexpr int kMinWidth = 7665, kMaxWidth = 13725, kMinHeight = 7830;
constexpr int kStatisticsLeft = 7500, kStatisticsWidth = 6000;

const char* const kStatisticsTitles[8] = {"Val",     "Col.Vincente", "Usciti", "Frequenza",
                                          "Ritardo", "Rit.Max",      "Ciclo",  "%Uscita"};
constexpr int kStatisticsWidths[8] = {450, 1200, 550, 840, 580, 620, 550, 550};
constexpr std::int32_t kColumnCellColour = 12640511;

}  // namespace

CondRitardiVari::CondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent) {
  setObjectName("CondRitardiVari");
  setWindowTitle("Ritardi Vari");
  setModal(true);
  ConditionsState& c = state_.conditions;
  table_.bound = [&c](int row, int bound) -> std::int64_t { return c.NumberStatRanges(row, bound).tenThousandths; };
  table_.setBound = [&c](int row, int bound, std::int64_t v) { c.NumberStatRanges(row, bound) = Currency{v}; };
  table_.level = [&c](int row) { return static_cast<int>(c.NumberStatLevels[row]); };
  table_.setLevel = [&c](int row, int level) { c.NumberStatLevels[row] = level; };
  BuildControls();
  Load();
}

CondRitardiVari::~CondRitardiVari() { services_.ForgetWindow(*this); }

QFrame* CondRitardiVari::FramSviluppo() const { return progress_.frame; }
QLabel* CondRitardiVari::PictCalcolo() const { return progress_.pictCalcolo; }
QLabel* CondRitardiVari::LabSegno() const { return progress_.labSegno; }

void CondRitardiVari::BuildControls() {
  setMinimumSize(TwipsSize(kMinWidth, kMinHeight));
  setMaximumWidth(TwipsToPixelsX(kMaxWidth));
  resize(TwipsSize(kMinWidth, kMinHeight));

  frame3_ = new QGroupBox(this);
  frame3_->setObjectName("Frame3");
  intervals_ = new IntervalRangeEditor(state_, NumberStatRangesConfig(), table_, frame3_);
  intervals_->move(TwipsToPixelsX(60), TwipsToPixelsY(120));
  const QSize grid = intervals_->GridSizeTwips();
  frame3_->setGeometry(TwipsRect(120, 60, grid.width() + 200, grid.height() + 300));
  intervals_->changed = [this] { changesPending_ = true; };
  intervals_->editorLeft = [this] { RecountIfChanged(); };
  intervals_->clickOpensBox = [this] { return progress_.frame->isHidden(); };

  const int controls = 60 + grid.height() + 300 + 120;
  checkCol_ = new QCheckBox("Attivazione", this);
  checkCol_->setObjectName("CheckCol");
  checkCol_->setGeometry(TwipsRect(120, controls, 1500, 375));
  connect(checkCol_, &QCheckBox::toggled, this, [this](bool on) { OnActivation(on); });

  auto button = [this](const char* caption, const char* name, int x, int y) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(TwipsRect(x, y, 1100, 375));
    b->setAutoDefault(false);
    return b;
  };
  cancella_[3] = PictureButton(this, QStyle::SP_DialogResetButton, "Cancella3", " Azzera condizione ", 1740, controls);
  cancella_[2] =
      PictureButton(this, QStyle::SP_FileDialogDetailedView, "Cancella2", " Analisi statistica ", 2340, controls);
  cancella_[6] = PictureButton(this, QStyle::SP_FileDialogStart, "Cancella6",
                               "  Impostazione di ricerca dell'archivio  ", 2940, controls);
  cancella_[6]->hide();
  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(3540, controls + 40, 330, 330));
  cancella_[0] = button("Annulla", "Cancella0", 4300, controls);
  cancella_[1] = button("OK", "Cancella1", 5560, controls);

  progress_ = RecountProgressFrame::Build(this, 120, controls + 600);

  frame1_ = new QGroupBox("Frequenza Numeri:", this);
  frame1_->setObjectName("Frame1");
  frame1_->hide();
  stats_ = new FlexGrid(frame1_);
  stats_->setObjectName("MSFlexGrid3");

  connect(stats_, &FlexGrid::Click, this, [this] { OnStatisticsHeaderClick(); });
  connect(cancella_[0], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(cancella_[1], &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancella_[2], &QPushButton::clicked, this, [this] { ToggleStatistics(); });
  connect(cancella_[3], &QPushButton::clicked, this, [this] { OnClear(); });
  connect(cancella_[6], &QPushButton::clicked, this, [this] { OnSearchSettings(); });
  connect(imageHelp_, &QToolButton::clicked, this, [this] { services_.ShowHelp(HelpTopic()); });
}

// ------------------------------------------------------------- opening

void CondRitardiVari::Load() {
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  ConditionsState& c = state_.conditions;
  for (int r = 0; r < kNumberStatRows; ++r) {
    for (int b = 1; b <= kBounds; ++b)
      savedRanges_[static_cast<std::size_t>(r)][static_cast<std::size_t>(b - 1)] = table_.bound(r, b);
    savedLevels_[static_cast<std::size_t>(r)] = c.NumberStatLevels[r];
  }
  savedActive_ = c.ConditionActive[kId];
  if (c.ConditionActive[kId] != 1 && !AnyBound()) c.ConditionActive[kId] = 1;
  loading_ = true;
  checkCol_->setChecked(c.ConditionActive[kId] == 1);
  loading_ = false;
  intervals_->FillIntervalGrid();
  intervals_->LayoutIntervalGrid();
  intervals_->MSFPunti()->SetRow(1);
  intervals_->MSFPunti()->SetCol(1);
  SetUpStatisticsGrid();
  if (state_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    changesPending_ = false;
    progress_.ShowColumns(state_.columns.StoredColumnCount);
  }
  if (state_.system.OrthogonalChoice == 0 && state_.system.StatisticsSwitch >= 1 &&
      state_.columns.StoredColumnCount >= 1)
    ToggleStatistics();
  LayOut();
}

bool CondRitardiVari::AnyBound() const {
  for (int r = 0; r < kNumberStatRows; ++r)
    for (int b = 1; b <= kBounds; ++b)
      if (table_.bound(r, b) > 0) return true;
  return false;
}

bool CondRitardiVari::AnyMaxBound() const {
  for (int r = 0; r < kNumberStatRows; ++r)
    for (int b = 2; b <= kBounds; b += 2)
      if (table_.bound(r, b) > 0) return true;
  return false;
}

// ------------------------------------------------------------- editing

void CondRitardiVari::OnActivation(bool checked) {
  if (loading_) return;
  state_.conditions.ConditionActive[kId] = checked ? 1 : 0;
  changesPending_ = true;
  RecountIfChanged();
}

void CondRitardiVari::OnClear() {
  ConditionsState& c = state_.conditions;
  for (int r = 0; r < kNumberStatRows; ++r) {
    for (int b = 1; b <= kBounds; ++b) table_.setBound(r, b, 0);
    c.NumberStatLevels[r] = 0;
  }
  intervals_->FillIntervalGrid();
  c.ConditionActive[kId] = 1;
  changesPending_ = true;
  checkCol_->setChecked(true);
  RecountIfChanged();
  if (frame1_->isVisible()) ComputeWinningColumnStatistics();
}

void CondRitardiVari::OnOk() {
  if (intervals_->CheckIntervalOrder()) return;  // the window stays open
  CloseWith(true);
}

// ------------------------------------------------------------- live recount

void CondRitardiVari::RecountIfChanged() {
  if (!changesPending_ || !liveRecount_) return;
  changesPending_ = false;
  recountHappened_ = true;
  services_.RecountAfterChange(*this);
}

Byte CondRitardiVari::RecountOwnerCode() const { return recount_owner::CondRitardiVari; }

void CondRitardiVari::PrepareRun() {
  if (state_.conditions.ConditionActive[kId] == 1 && !AnyMaxBound()) state_.conditions.ConditionActive[kId] = 0;
  progress_.StartRun();
}

void CondRitardiVari::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(recount_owner::CondRitardiVari, done, total, columns);
}

void CondRitardiVari::RunFinished() { state_.conditions.ConditionActive[kId] = checkCol_->isChecked() ? 1 : 0; }

// ------------------------------------------------------------- closing

bool CondRitardiVari::AllowClose(bool ok) {
  if (!ok) return true;
  if (intervals_->CheckRowsOnClose()) {
    SetClosingWithOk(false);
    return false;
  }
  return true;
}

void CondRitardiVari::Closing(bool ok) {
  ConditionsState& c = state_.conditions;
  if (ok) {
    if (!AnyBound()) c.ConditionActive[kId] = 0;
    services_.MarkConditionsChanged();
    return;
  }
  for (int r = 0; r < kNumberStatRows; ++r) {
    for (int b = 1; b <= kBounds; ++b)
      table_.setBound(r, b, savedRanges_[static_cast<std::size_t>(r)][static_cast<std::size_t>(b - 1)]);
    c.NumberStatLevels[r] = savedLevels_[static_cast<std::size_t>(r)];
  }
  c.ConditionActive[kId] = savedActive_;
  if (recountHappened_) services_.ClearDevelopedColumns();
}

// ------------------------------------------------------------- statistics

void CondRitardiVari::SetUpStatisticsGrid() {
  const int rows = static_cast<int>(WinningColumnRows(state_.archive.ArchiveDrawCount));
  stats_->setUpdatesEnabled(false);
  stats_->SetRows(rows + 1);
  stats_->SetCols(8);
  stats_->SetFixedCols(0);
  stats_->SetFixedRows(1);
  for (int col = 0; col < 8; ++col) {
    stats_->SetTextMatrix(0, col, kStatisticsTitles[col]);
    stats_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
    stats_->SetColWidth(col, kStatisticsWidths[col]);
  }
  stats_->SetRowHeight(0, 210);
  for (int r = 1; r <= rows; ++r) {
    stats_->SetTextMatrix(r, 0, QString::number(r));
    stats_->SetCellBackColorAt(r, 1, kColumnCellColour);
    stats_->SetRowHeight(r, 210);
  }
  sortOrder_ = 0;
  stats_->setUpdatesEnabled(true);
}

void CondRitardiVari::ComputeWinningColumnStatistics() {
  const WinningColumnStatistics s =
      kvt::ComputeWinningColumnStatistics(state_.Path("zemo\\archivio2.cna"), state_.archive.ArchiveDrawCount);
  stats_->setUpdatesEnabled(false);
  // Row r holds draw r: the order of the draws again, should the user have sorted.
  if (sortOrder_ != 0) SortStatisticsGrid(*stats_, 0, kSortNumericAscending);
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    if (r >= stats_->Rows()) break;
    const WinningColumnRow& row = s.rows[i];
    stats_->SetTextMatrix(r, 1, QString::fromStdString(row.column));
    stats_->SetTextMatrix(r, 2, QString::fromStdString(Str(row.drawn)));
    stats_->SetTextMatrix(r, 3, QString::fromStdString(row.frequency));
    stats_->SetTextMatrix(r, 5, QString::fromStdString(Str(row.longest)));
    stats_->SetTextMatrix(r, 7, QString::fromStdString(row.percent));
    if (!s.complete) continue;
    stats_->SetTextMatrix(r, 4, QString::fromStdString(Str(row.delay)));
    stats_->SetTextMatrix(r, 6, QString::fromStdString(row.cycle));
    stats_->SetCellForeColorAt(r, 6, row.cycleColour == 0 ? FlexGrid::kBlack : row.cycleColour);
    stats_->SetCellFontBoldAt(r, 6, row.cycleBold);
  }
  // Shown again on every path, after a failed run too.
  stats_->setUpdatesEnabled(true);
}

void CondRitardiVari::ToggleStatistics() {
  if (!frame1_->isHidden()) {
    cancella_[6]->hide();
    frame1_->hide();
    resize(TwipsSize(kMinWidth, kMinHeight));
  } else {
    ComputeWinningColumnStatistics();
    cancella_[6]->show();
    frame1_->show();
    const QSize shown = TwipsSize(kMaxWidth, kMinHeight);
    resize(std::max(width(), shown.width()), std::max(height(), shown.height()));
  }
  LayOut();
}

void CondRitardiVari::OnSearchSettings() {
  services_.OpenSearchSettings();
  SetUpStatisticsGrid();
  ComputeWinningColumnStatistics();
}

void CondRitardiVari::OnStatisticsHeaderClick() {
  if (stats_->MouseRow() != 0 || stats_->MouseCol() < 0) return;
  sortOrder_ = sortOrder_ < kSortNumericDescending ? kSortNumericDescending : kSortNumericAscending;
  SortStatisticsGrid(*stats_, stats_->MouseCol(), sortOrder_);
}

void CondRitardiVari::LayOut() {
  const int h = PixelsToTwipsY(height());
  const int frameHeight = std::max(1000, h - 750);
  frame1_->setGeometry(TwipsRect(kStatisticsLeft, 60, kStatisticsWidth, frameHeight));
  stats_->setGeometry(TwipsRect(60, 240, kStatisticsWidth - 120, std::max(600, frameHeight - 300)));
}

void CondRitardiVari::resizeEvent(QResizeEvent* event) {
  RuleEditorDialog::resizeEvent(event);
  LayOut();
}

void OpenCondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  CondRitardiVari window(state, services, parent);
  window.exec();
}

}  // namespace kvt
