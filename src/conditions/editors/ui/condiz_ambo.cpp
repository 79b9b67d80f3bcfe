#include "conditions/editors/ui/condiz_ambo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "conditions/editors/pair_delay_statistics.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kId = 142;
constexpr int kLeftSlot = 27, kTopSlot = 28;
constexpr int kRows = 11, kBounds = 8;
constexpr int kSortNumericAscending = 3;
constexpr int kSortNumericDescending = 4;

// Window sizes, twips.
constexpr int kMinWidth = 7725, kMaxWidth = 13400, kMinHeight = 10080;
constexpr int kStatisticsLeft = 7400, kStatisticsWidth = 5900;

const char* const kStatisticsTitles[8] = {"Distr.Sistema", "Val.",    "Usciti", "Frequenza",
                                          "Ritardo",       "Rit.Max", "Ciclo",  "%Uscit"};
constexpr int kStatisticsWidths[8] = {1000, 450, 550, 840, 600, 650, 500, 550};
const char* const kPairNames[11] = {"", "1-2", "1-3", "1-4", "1-5", "2-3", "2-4", "2-5", "3-4", "3-5", "4-5"};

}  // namespace

CondizAmbo::CondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : RuleEditorDialog(state, services, kLeftSlot, kTopSlot, parent) {
  setObjectName("CondizAmbo");
  setWindowTitle("Ritardo Somma Ambo   (dell'ultima colonna vincente)");
  setModal(true);
  ConditionsState& c = state_.conditions;
  table_.bound = [&c](int row, int bound) -> std::int64_t { return c.PairDelayRanges(row, bound); };
  table_.setBound = [&c](int row, int bound, std::int64_t v) { c.PairDelayRanges(row, bound) = static_cast<Long>(v); };
  table_.level = [&c](int row) { return static_cast<int>(c.PairDelayLevels[row]); };
  table_.setLevel = [&c](int row, int level) { c.PairDelayLevels[row] = level; };
  BuildControls();
  Load();
}

CondizAmbo::~CondizAmbo() { services_.ForgetWindow(*this); }

QFrame* CondizAmbo::FramSviluppo() const { return progress_.frame; }
QLabel* CondizAmbo::PictCalcolo() const { return progress_.pictCalcolo; }
QLabel* CondizAmbo::LabSegno() const { return progress_.labSegno; }

void CondizAmbo::BuildControls() {
  setMinimumSize(TwipsSize(kMinWidth, kMinHeight));
  setMaximumWidth(TwipsToPixelsX(kMaxWidth));
  resize(TwipsSize(kMinWidth, kMinHeight));

  frame3_ = new QGroupBox(this);
  frame3_->setObjectName("Frame3");
  intervals_ = new IntervalRangeEditor(state_, PairDelayConfig(), table_, frame3_);
  intervals_->move(TwipsToPixelsX(60), TwipsToPixelsY(120));
  const QSize grid = intervals_->GridSizeTwips();
  frame3_->setGeometry(TwipsRect(120, 60, grid.width() + 200, grid.height() + 300));
  intervals_->changed = [this] { changesPending_ = true; };
  intervals_->editorLeft = [this] { RecountIfChanged(); };
  intervals_->clickOpensBox = [this] { return progress_.frame->isHidden(); };
  comAttesa_ = new QPushButton("Attendi:", frame3_);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setGeometry(TwipsRect(60, 120, 1200, 375));
  comAttesa_->hide();

  const int below = 60 + grid.height() + 300 + 60;
  frame6_ = new QGroupBox("Statistiche sull'ambo..", this);
  frame6_->setObjectName("Frame6");
  frame6_->setGeometry(TwipsRect(120, below, grid.width() + 200, 900));
  for (int k = 1; k <= 10; ++k) {
    auto* o = new QRadioButton(kPairNames[k], frame6_);
    o->setObjectName(QString("Option1_%1").arg(k));
    o->setGeometry(TwipsRect(120 + ((k - 1) % 5) * 1200, 240 + ((k - 1) / 5) * 300, 1100, 280));
    connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) OnPairChosen(k);
    });
    option1_[static_cast<std::size_t>(k)] = o;
  }

  const int controls = below + 960;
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
  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(2940, controls + 40, 330, 330));
  cancella_[0] = button("Annulla", "Cancella0", 3900, controls);
  cancella_[1] = button("OK", "Cancella1", 5160, controls);

  progress_ = RecountProgressFrame::Build(this, 120, controls + 520);

  BuildStatisticsPanel();

  connect(cancella_[0], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(cancella_[1], &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancella_[2], &QPushButton::clicked, this, [this] { ToggleStatistics(); });
  connect(cancella_[3], &QPushButton::clicked, this, [this] { OnClear(); });
  connect(imageHelp_, &QToolButton::clicked, this, [this] { services_.ShowHelp(HelpTopic()); });
}

void CondizAmbo::BuildStatisticsPanel() {
  const int panelTop = 60 + intervals_->GridSizeTwips().height() + 300 + 60 + 960 + 520;
  frame5_ = new QGroupBox("Ritardo Ambo:", this);
  frame5_->setObjectName("Frame5");
  frame5_->setGeometry(TwipsRect(2880, panelTop, 3840, 1950));
  frame5_->hide();
  for (int k = 0; k <= 10; ++k) {
    auto* l = new QLabel(frame5_);
    l->setObjectName(QString("LabelS%1").arg(k));
    // The total first, then the pairs in two columns.
    const int x = k == 0 ? 120 : 120 + ((k - 1) / 5) * 1860;
    const int y = k == 0 ? 240 : 540 + ((k - 1) % 5) * 270;
    l->setGeometry(TwipsRect(x, y, 1800, 260));
    labelS_[static_cast<std::size_t>(k)] = l;
  }
  frame2_ = new QGroupBox(this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(120, panelTop + 760, 2700, 600));
  frame2_->hide();
  label1_ = new QLabel(frame2_);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(120, 240, 2400, 300));
  frame4_ = new QGroupBox("Per Statistiche:", this);
  frame4_->setObjectName("Frame4");
  frame4_->setGeometry(TwipsRect(120, panelTop + 1400, 3200, 720));
  frame4_->hide();
  auto picture = [this](QStyle::StandardPixmap icon, const char* name, const char* tip, int x) {
    return PictureButton(frame4_, icon, name, tip, x, 240);
  };
  comandiF_[0] = picture(QStyle::SP_DialogSaveButton, "ComandiF0", "Exporta in Excel", 120);
  comandiF_[1] = picture(QStyle::SP_ArrowForward, "ComandiF1", "  Esporta in Pronostico  ", 2520);
  comandiF_[2] = picture(QStyle::SP_FileIcon, "ComandiF2", " Salva in TXT ", 720);
  comandiF_[3] = picture(QStyle::SP_FileDialogContentsView, "ComandiF3", "Anteprima di Stampa", 1320);
  comandiF_[4] = picture(QStyle::SP_FileDialogStart, "ComandiF4", "  Impostazione di ricerca dell'archivio  ", 1920);
  label4_ = new QLabel("Le statistiche vengono effettuate sulle ultime 5000 colonne uscite", this);
  label4_->setObjectName("Label4");
  label4_->setGeometry(TwipsRect(120, panelTop + 2200, 6600, 280));
  label4_->hide();

  frame1_ = new QGroupBox("Statistiche sulle colonne in archivio:", this);
  frame1_->setObjectName("Frame1");
  frame1_->hide();
  stats_ = new FlexGrid(frame1_);
  stats_->setObjectName("MSFlexGrid3");
  LayoutStatisticsGrid();

  connect(stats_, &FlexGrid::Click, this, [this] { OnStatisticsHeaderClick(); });
  const std::string prefix = "CondizAmbo";
  connect(comandiF_[0], &QPushButton::clicked, this, [this, prefix] { ExportGridToExcel(state_, this, *stats_, prefix); });
  connect(comandiF_[2], &QPushButton::clicked, this,
          [this, prefix] { ExportGridToText(state_, this, *stats_, prefix, false); });
  connect(comandiF_[3], &QPushButton::clicked, this, [this] { PrintStatisticsGrid(state_, this, *stats_, false); });
  connect(comandiF_[1], &QPushButton::clicked, this, [this] { services_.OpenPredictionExport(); });
  connect(comandiF_[4], &QPushButton::clicked, this, [this] {
    services_.OpenSearchSettings();
    PairDelayStatistics();
  });
}

// ------------------------------------------------------------- opening

void CondizAmbo::Load() {
  selectedPair_ = 1;
  RestoreFormPosition(this, state_.positions, kLeftSlot, kTopSlot);
  ConditionsState& c = state_.conditions;
  for (int r = 0; r < kRows; ++r) {
    for (int b = 1; b <= kBounds; ++b) savedRanges_[static_cast<std::size_t>(r)][static_cast<std::size_t>(b - 1)] = c.PairDelayRanges(r, b);
    savedLevels_[static_cast<std::size_t>(r)] = c.PairDelayLevels[r];
  }
  savedActive_ = c.ConditionActive[kId];
  if (c.ConditionActive[kId] != 1 && !AnyBound()) c.ConditionActive[kId] = 1;
  loading_ = true;
  checkCol_->setChecked(c.ConditionActive[kId] == 1);
  option1_[1]->setChecked(true);
  loading_ = false;
  intervals_->FillIntervalGrid();
  intervals_->LayoutIntervalGrid();
  intervals_->MSFPunti()->SetRow(1);
  intervals_->MSFPunti()->SetCol(1);
  if (state_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    changesPending_ = false;
    progress_.ShowColumns(state_.columns.StoredColumnCount);
  }
  if (state_.system.OrthogonalChoice == 0 && state_.system.StatisticsSwitch > 0 &&
      state_.columns.StoredColumnCount > 0) {
    ShowPairDelayDistribution();
    ToggleStatistics();
  }
  LayOut();
}

bool CondizAmbo::AnyBound() const {
  for (int r = 0; r < kRows; ++r)
    for (int b = 1; b <= kBounds; ++b)
      if (state_.conditions.PairDelayRanges(r, b) > 0) return true;
  return false;
}

bool CondizAmbo::AnyMaxBound() const {
  for (int r = 0; r < kRows; ++r)
    for (int b = 2; b <= kBounds; b += 2)
      if (state_.conditions.PairDelayRanges(r, b) > 0) return true;
  return false;
}

// ------------------------------------------------------------- editing

void CondizAmbo::OnActivation(bool checked) {
  if (loading_) return;
  state_.conditions.ConditionActive[kId] = checked ? 1 : 0;
  changesPending_ = true;
  RecountIfChanged();
}

void CondizAmbo::OnClear() {
  ConditionsState& c = state_.conditions;
  for (int r = 0; r < kRows; ++r) {
    for (int b = 1; b <= kBounds; ++b) c.PairDelayRanges(r, b) = 0;
    c.PairDelayLevels[r] = 0;
  }
  intervals_->FillIntervalGrid();
  c.ConditionActive[kId] = 1;
  changesPending_ = true;
  checkCol_->setChecked(true);
  RecountIfChanged();
  if (frame1_->isVisible()) {
    PairDelayStatistics();
    ShowPairDelayDistribution();
  }
}

void CondizAmbo::OnOk() {
  if (intervals_->CheckIntervalOrder()) return;  // the window stays open
  CloseWith(true);
}

// ------------------------------------------------------------- live recount

void CondizAmbo::RecountIfChanged() {
  if (!changesPending_ || !liveRecount_) return;
  changesPending_ = false;
  recountHappened_ = true;
  services_.RecountAfterChange(*this);
  ShowPairDelayDistribution();
}

Byte CondizAmbo::RecountOwnerCode() const { return recount_owner::CondizAmbo; }

void CondizAmbo::PrepareRun() {
  if (state_.conditions.ConditionActive[kId] == 1 && !AnyMaxBound()) state_.conditions.ConditionActive[kId] = 0;
  progress_.StartRun();
}

void CondizAmbo::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(recount_owner::CondizAmbo, done, total, columns);
}

void CondizAmbo::RunFinished() {
  state_.conditions.ConditionActive[kId] = checkCol_->isChecked() ? 1 : 0;
  ShowPairDelayDistribution();
}

// ------------------------------------------------------------- closing

bool CondizAmbo::AllowClose(bool ok) {
  if (!ok) return true;
  if (intervals_->CheckRowsOnClose()) {
    SetClosingWithOk(false);
    return false;
  }
  return true;
}

void CondizAmbo::Closing(bool ok) {
  ConditionsState& c = state_.conditions;
  if (ok) {
    if (!AnyBound()) c.ConditionActive[kId] = 0;
    services_.MarkConditionsChanged();
    return;
  }
  for (int r = 0; r < kRows; ++r) {
    for (int b = 1; b <= kBounds; ++b) c.PairDelayRanges(r, b) = savedRanges_[static_cast<std::size_t>(r)][static_cast<std::size_t>(b - 1)];
    c.PairDelayLevels[r] = savedLevels_[static_cast<std::size_t>(r)];
  }
  c.ConditionActive[kId] = savedActive_;
  if (recountHappened_) services_.ClearDevelopedColumns();
}

// ------------------------------------------------------------- statistics

void CondizAmbo::LayoutStatisticsGrid() {
  stats_->SetRows(kPairDelayValues + 1);
  stats_->SetCols(8);
  stats_->SetFixedCols(0);
  stats_->SetFixedRows(1);
  for (int col = 0; col < 8; ++col) {
    stats_->SetTextMatrix(0, col, kStatisticsTitles[col]);
    stats_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
    stats_->SetColWidth(col, kStatisticsWidths[col]);
  }
  for (int r = 1; r <= kPairDelayValues; ++r) {
    stats_->SetTextMatrix(r, 1, QString::number(r));
    stats_->SetCellBackColorAt(r, 0, kHeaderColourA);
    stats_->SetRowHeight(r, 250);
  }
}

void CondizAmbo::PairDelayStatistics() {
  comAttesa_->show();
  comAttesa_->repaint();
  const PairDelayPass pass = ComputePairDelayStatistics(state_.Path("zemo\\archivio2.cna"),
                                                        state_.archive.ArchiveDrawCount, selectedPair_);
  if (pass.skipped) label4_->show();
  if (!pass.completed) {
    comAttesa_->hide();
    return;
  }
  if (pass.lastNumbers) {
    label1_->setText(QString::fromStdString(*pass.lastNumbers));
    frame2_->setTitle(QString::fromStdString("Ultima Colonna di Ricerca " + pass.lastDate.value_or("")));
  }
  stats_->setUpdatesEnabled(false);
  SortStatistics(1, kSortNumericAscending);
  for (const ValueStat& v : pass.values) {
    const int row = v.value;
    if (row < 1 || row >= stats_->Rows()) continue;
    WriteValueStatistics(*stats_, row, v);
  }
  stats_->setUpdatesEnabled(true);
  const auto labels = PairDelayLabels(pass.lastDelays);
  for (int k = 0; k <= kPairCount; ++k)
    labelS_[static_cast<std::size_t>(k)]->setText(QString::fromStdString(labels[static_cast<std::size_t>(k)]));
  comAttesa_->hide();
}

void CondizAmbo::ShowPairDelayDistribution() {
  stats_->setUpdatesEnabled(false);
  SortStatistics(1, kSortNumericAscending);
  for (int r = 1; r <= kPairDelayValues; ++r)
    stats_->SetTextMatrix(r, 0, QString::number(state_.developmentStatistics.PairDelayDistribution(selectedPair_, r)));
  stats_->setUpdatesEnabled(true);
}

void CondizAmbo::ToggleStatistics() {
  if (!frame1_->isVisible()) {
    PairDelayStatistics();
    ShowPairDelayDistribution();
    frame4_->show();
    frame5_->show();
    frame2_->show();
    frame1_->show();
    const QSize shown = TwipsSize(kMaxWidth, kMinHeight);
    resize(std::max(width(), shown.width()), std::max(height(), shown.height()));
  } else {
    frame4_->hide();
    frame5_->hide();
    frame2_->hide();
    frame1_->hide();
    resize(TwipsSize(kMinWidth, kMinHeight));
    label4_->hide();
  }
  LayOut();
}

void CondizAmbo::OnPairChosen(int k) {
  selectedPair_ = k;
  if (loading_ || !frame5_->isVisible()) return;
  PairDelayStatistics();
  ShowPairDelayDistribution();
  const QSize shown = TwipsSize(kMaxWidth, 8505);
  resize(std::max(width(), shown.width()), std::max(height(), shown.height()));
}

void CondizAmbo::OnStatisticsHeaderClick() {
  if (stats_->MouseRow() != 0 || stats_->MouseCol() < 0) return;
  sortOrder_ = sortOrder_ < kSortNumericDescending ? kSortNumericDescending : kSortNumericAscending;
  SortStatistics(stats_->MouseCol(), sortOrder_);
}

void CondizAmbo::SortStatistics(int col, int code) { SortStatisticsGrid(*stats_, col, code); }

void CondizAmbo::LayOut() {
  const int h = PixelsToTwipsY(height());
  const int frameHeight = std::max(1000, h - 550);
  frame1_->setGeometry(TwipsRect(kStatisticsLeft, 60, kStatisticsWidth, frameHeight));
  stats_->setGeometry(TwipsRect(60, 300, kStatisticsWidth - 120, frameHeight - 400));
}

void CondizAmbo::resizeEvent(QResizeEvent* event) {
  RuleEditorDialog::resizeEvent(event);
  LayOut();
}

void OpenCondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  CondizAmbo window(state, services, parent);
  window.exec();
}

}  // namespace kvt
