/*
 * Edits the pair-delay intervals of one condition and shows statistics for one chosen pair of a
 * column's five numbers. The grid joins two sources: PairDelayStatistics runs over the archive
 * file and fills the value statistics, while ShowPairDelayDistribution copies the system
 * distribution from the development statistics into column 0. Both depend on selectedPair_ and on
 * row r holding value r, so each sorts the grid by value before writing. A re-development
 * therefore needs only the second, new search settings only the first, and a change of pair both.
 */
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

#include "archive/statistics_archive.h"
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
constexpr int kRows = 11;

// Window sizes, twips.
constexpr int kMinWidth = 7725, kMaxWidth = 13400, kMinHeight = 10080;
// The panel ends at 13300 twips, inside the maximum width of 13400.
constexpr int kStatisticsLeft = 7400, kStatisticsWidth = 5900;
constexpr int kSidePanelWidth = 3200;  // the frames left of "Ritardo Ambo:"

const char* const kStatisticsTitles[8] = {"Distr.Sistema", "Val.",    "Usciti", "Frequenza",
                                          "Ritardo",       "Rit.Max", "Ciclo",  "%Uscit"};
constexpr int kStatisticsWidths[8] = {1000, 450, 550, 840, 600, 650, 500, 550};
// Indexed by pair number 1..10, with index 0 left empty. Five positions make 5 * 4 / 2 = 10 pairs,
// in ascending order, so pair 5 is "2-3".
const char* const kPairNames[11] = {"", "1-2", "1-3", "1-4", "1-5", "2-3", "2-4", "2-5", "3-4", "3-5", "4-5"};

}  // namespace

// The accessors are set before the controls are built and loaded, and they refer to the conditions
// in the state, which must outlive the window. These bounds are whole numbers, cast to Long on the
// way back without any scaling.
CondizAmbo::CondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : IntervalRangeWindow(state, services, kId, recount_owner::CondizAmbo, kRows, kLeftSlot, kTopSlot, parent) {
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

void CondizAmbo::BuildControls() {
  setMinimumSize(TwipsSize(kMinWidth, kMinHeight));
  setMaximumWidth(TwipsToPixelsX(kMaxWidth));
  resize(TwipsSize(kMinWidth, kMinHeight));

  const QSize grid = BuildIntervalFrame(PairDelayConfig());
  comAttesa_ = new QPushButton("Attendi:", frame3_);
  comAttesa_->setObjectName("ComAttesa");
  comAttesa_->setFocusPolicy(Qt::NoFocus);  // a notice, not a control
  comAttesa_->setGeometry(TwipsRect(60, 120, 1200, 375));
  comAttesa_->hide();

  // The parts are stacked in twips from the height of the interval grid: a grid 3000 high gives
  // 3420 for the pair frame and 4380 for the buttons, 60 below the frame's end.
  const int below = 60 + grid.height() + 300 + 60;
  frame6_ = new QGroupBox("Statistiche sull'ambo..", this);
  frame6_->setObjectName("Frame6");
  frame6_->setGeometry(TwipsRect(120, below, grid.width() + 200, 900));
  for (int k = 1; k <= 10; ++k) {
    auto* o = new QRadioButton(kPairNames[k], frame6_);
    o->setObjectName(QString("Option1_%1").arg(k));
    // Two rows of five: button 7 has column 1 and row 1, so it stands at 1320, 540.
    o->setGeometry(TwipsRect(120 + ((k - 1) % 5) * 1200, 240 + ((k - 1) / 5) * 300, 1100, 280));
    // A change of pair makes two buttons emit toggled, the one switched off and the one switched
    // on. Only the second may act, or the statistics would be computed twice, once for the old
    // pair.
    connect(o, &QRadioButton::toggled, this, [this, k](bool on) {
      if (on) OnPairChosen(k);
    });
    option1_[static_cast<std::size_t>(k)] = o;
  }

  const int controls = below + 960;
  BuildActivationAndClear(controls);
  BuildHelpAndClose(controls, 2940, 3900, controls + 520);
  BuildStatisticsPanel();
}

void CondizAmbo::BuildStatisticsPanel() {
  // Repeats the stacking of BuildControls, whose buttons stand at controls; this is controls +
  // 520, or 4900 for a grid 3000 high. A changed height there must be changed here as well.
  const int panelTop = 60 + intervals_->GridSizeTwips().height() + 300 + 60 + 960 + 520;
  frame5_ = new QGroupBox("Ritardo Ambo:", this);
  frame5_->setObjectName("Frame5");
  // Right of the frames beside it, 500 twips right of the form's 2880:
  // "Per Statistiche:" (3200 wide) and the last column's date under
  // "Ultima Colonna di Ricerca" need that room.
  frame5_->setGeometry(TwipsRect(120 + kSidePanelWidth + 60, panelTop, 3840, 1950));
  frame5_->hide();
  for (int k = 0; k <= 10; ++k) {
    auto* l = new QLabel(frame5_);
    l->setObjectName(QString("LabelS%1").arg(k));
    // The total first, then the pairs in two columns.
    const int x = k == 0 ? 120 : 120 + ((k - 1) / 5) * 1860;
    // The total has the first line to itself and each column below takes five pairs: label 7 is
    // the second of the right column, at 1980, 810.
    const int y = k == 0 ? 240 : 540 + ((k - 1) % 5) * 270;
    l->setGeometry(TwipsRect(x, y, 1800, 260));
    labelS_[static_cast<std::size_t>(k)] = l;
  }
  frame2_ = new QGroupBox(this);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(120, panelTop + 760, kSidePanelWidth, 600));
  frame2_->hide();
  label1_ = new QLabel(frame2_);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(120, 240, 2400, 300));
  frame4_ = new QGroupBox("Per Statistiche:", this);
  frame4_->setObjectName("Frame4");
  frame4_->setGeometry(TwipsRect(120, panelTop + 1400, kSidePanelWidth, 720));
  frame4_->hide();
  auto picture = [this](QStyle::StandardPixmap icon, const char* name, const char* tip, int x) {
    return PictureButton(frame4_, icon, name, tip, x, 240);
  };
  // The index is not the place on screen: from left to right the buttons are 0, 2, 3, 4 and 1, 600
  // twips apart.
  comandiF_[0] = picture(QStyle::SP_DialogSaveButton, "ComandiF0", "Exporta in Excel", 120);
  comandiF_[1] = picture(QStyle::SP_ArrowForward, "ComandiF1", "  Esporta in Pronostico  ", 2520);
  comandiF_[2] = picture(QStyle::SP_FileIcon, "ComandiF2", " Salva in TXT ", 720);
  comandiF_[3] = picture(QStyle::SP_FileDialogContentsView, "ComandiF3", "Anteprima di Stampa", 1320);
  comandiF_[4] = picture(QStyle::SP_FileDialogStart, "ComandiF4", "  Impostazione di ricerca dell'archivio  ", 1920);
  label4_ = new QLabel("Le statistiche vengono effettuate sulle ultime 5000 colonne uscite", this);
  label4_->setObjectName("Label4");
  label4_->setGeometry(TwipsRect(120, panelTop + 2200, 6600, 280));
  label4_->hide();

  BuildStatisticsGrid("Statistiche sulle colonne in archivio:");
  LayoutStatisticsGrid();

  const std::string prefix = "CondizAmbo";
  // The prefix is captured by value, because the local string is gone when the button is clicked.
  connect(comandiF_[0], &QPushButton::clicked, this, [this, prefix] { ExportGridToExcel(state_, this, *stats_, prefix); });
  connect(comandiF_[2], &QPushButton::clicked, this,
          [this, prefix] { ExportGridToText(state_, this, *stats_, prefix, false); });
  connect(comandiF_[3], &QPushButton::clicked, this, [this] { PrintStatisticsGrid(state_, this, *stats_, false); });
  connect(comandiF_[1], &QPushButton::clicked, this, [this] { services_.OpenPredictionExport(); });
  connect(comandiF_[4], &QPushButton::clicked, this, [this] {
    services_.OpenSearchSettings();
    // Only the archive part is computed again; the distribution in column 0 does not come from the
    // archive.
    PairDelayStatistics();
  });
}

// ------------------------------------------------------------- opening

void CondizAmbo::LoadControls() {
  // The pair is stored before its button is checked. Checking can call OnPairChosen(1), which
  // stores the same pair and computes nothing while the window is loading or frame5_ is not
  // visible.
  selectedPair_ = 1;
  option1_[1]->setChecked(true);
}

void CondizAmbo::StatisticsAtOpening() {
  ShowPairDelayDistribution();
  ToggleStatistics();
}

void CondizAmbo::RefreshStatistics() {
  PairDelayStatistics();
  ShowPairDelayDistribution();
}

// A recount leaves the archive statistics as they are, so the pass over the file is spared.
void CondizAmbo::AfterRecount() { ShowPairDelayDistribution(); }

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
    // Column 1 is the sort key that brings value r back to row r; the other methods find their
    // rows through it. There is no row for the value 0.
    stats_->SetTextMatrix(r, 1, QString::number(r));
    stats_->SetCellBackColorAt(r, 0, kHeaderColourA);
    stats_->SetRowHeight(r, 250);
  }
}

// Runs on the window's own thread. A pass that does not complete leaves the grid, the last column
// and the delay labels as they were, and only the notice is told.
void CondizAmbo::PairDelayStatistics() {
  comAttesa_->show();
  // Painted at once, since the pass below keeps the event loop from drawing the label before the
  // work is over.
  comAttesa_->repaint();
  const PairDelayPass pass = ComputePairDelayStatistics(state_.Path("zemo\\archivio2.cna"),
                                                        state_.archive.ArchiveDrawCount, selectedPair_);
  // Stays up once shown, also after a later pass that skips nothing, until ToggleStatistics closes
  // the panel.
  if (pass.skipped) label4_->show();
  if (!pass.completed) {
    comAttesa_->hide();
    TellStatisticsArchiveNotice(*state_.hooks, pass.notice, archiveNoticeTold_);
    return;
  }
  // Without last numbers the frame keeps its earlier column and title.
  if (pass.lastNumbers) {
    label1_->setText(QString::fromStdString(*pass.lastNumbers));
    frame2_->setTitle(QString::fromStdString("Ultima Colonna di Ricerca " + pass.lastDate.value_or("")));
  }
  stats_->setUpdatesEnabled(false);
  // The user may have sorted by another column. If value 7 stood in row 1, writing to row 7 would
  // put its figures beside another value.
  SortStatistics(1, kSortNumericAscending);
  for (const ValueStat& v : pass.values) {
    const int row = v.value;
    // Drops values that have no row, such as 0, which would otherwise overwrite the titles.
    if (row < 1 || row >= stats_->Rows()) continue;
    WriteValueStatistics(*stats_, row, v);
  }
  stats_->setUpdatesEnabled(true);
  const auto labels = PairDelayLabels(pass.lastDelays);
  for (int k = 0; k <= kPairCount; ++k)
    labelS_[static_cast<std::size_t>(k)]->setText(QString::fromStdString(labels[static_cast<std::size_t>(k)]));
  comAttesa_->hide();
  TellStatisticsArchiveNotice(*state_.hooks, pass.notice, archiveNoticeTold_);
}

// Restores the order by value first, as the loop takes the row number for the value, and then
// replaces column 0 for the chosen pair.
void CondizAmbo::ShowPairDelayDistribution() {
  stats_->setUpdatesEnabled(false);
  SortStatistics(1, kSortNumericAscending);
  for (int r = 1; r <= kPairDelayValues; ++r)
    stats_->SetTextMatrix(r, 0, QString::number(state_.developmentStatistics.PairDelayDistribution(selectedPair_, r)));
  stats_->setUpdatesEnabled(true);
}

void CondizAmbo::ToggleStatistics() {
  // isVisible is true only when the window itself is on screen too, so a call made before that
  // takes the showing branch.
  if (!frame1_->isVisible()) {
    // The grid is filled before the frames appear, so they do not come up with the figures of an
    // earlier pair.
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
  // Stored even when the method stops on the next line, so that the panel opens later with the
  // pair chosen meanwhile.
  selectedPair_ = k;
  if (loading_ || !frame5_->isVisible()) return;
  PairDelayStatistics();
  ShowPairDelayDistribution();
  const QSize shown = TwipsSize(kMaxWidth, 8505);
  resize(std::max(width(), shown.width()), std::max(height(), shown.height()));
}

void CondizAmbo::LayOut() {
  const int h = PixelsToTwipsY(height());
  // At the minimum height of 10080 twips the frame is 9530 high and the grid 9130; the lower limit
  // of 1000 keeps the grid at no less than 600.
  const int frameHeight = std::max(1000, h - 550);
  frame1_->setGeometry(TwipsRect(kStatisticsLeft, 60, kStatisticsWidth, frameHeight));
  stats_->setGeometry(TwipsRect(60, 300, kStatisticsWidth - 120, frameHeight - 400));
}

void OpenCondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  CondizAmbo window(state, services, parent);
  window.exec();
}

}  // namespace kvt
