/*
 * Builds three hidden frames holding four grids and fills them on request from the archive, the
 * stored columns and the numbers of the column being edited. The presence grid's current row picks
 * the score in the AND editor; the other editor uses points. Showing the highlighted column also
 * shows and raises its frame, while the other two requests fill their grids and leave the frames
 * as they are. A press on the bare part of a registered surface hides all three frames, and clicks
 * on header cells sort two of the grids.
 */
#include "conditions/editors/filtercolumns/ui/filter_statistics_panels.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

#include "archive/statistics_archive.h"
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

// Widths and heights are in twips. The summary widths add up to 3900 in both shapes.
const FilterPanelShape kAndFilterPanels{
    true, "Fram", "Frame1", 560, 320, {540, 750, 850, 640, 650, 470}, 320, 850,
};
const FilterPanelShape kQuadroFilterPanels{
    false, "Framm", "Frame3", 540, 310, {540, 750, 850, 650, 640, 470}, 310, 820,
};

namespace {

constexpr int kSortNumericAscending = 3;
constexpr int kSortNumericDescending = 4;
constexpr int kStatGridHeight = 2450;

// Captions for columns 1 to 5 of the frequency and summary grids; column 0 holds the value, hence
// the c - 1 where they are written.
const char* const kStatHeaders[] = {"Usciti", "Frequenza", "Ritardo", "Rit.Max", "Ciclo"};

// The frame is only sized here, not positioned; the Qt parent owns it.
QGroupBox* PanelFrame(QWidget* parent, const char* name, const char* caption, int w, int h) {
  auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
  f->setObjectName(name);
  f->resize(TwipsToPixelsX(w), TwipsToPixelsY(h));
  f->hide();
  return f;
}

FlexGrid* PanelGrid(QGroupBox* frame, const char* name, int w, int h) {
  auto* g = new FlexGrid(frame);
  g->setObjectName(name);
  g->setGeometry(TwipsRect(120, 240, w, h));
  return g;
}

}  // namespace

FilterStatisticsPanels::FilterStatisticsPanels(ProgramState& state, const FilterPanelShape& shape,
                                               FilterColumnKit& kit, QWidget* parent, QLabel* label1)
    : QObject(parent), state_(state), shape_(shape), kit_(kit), label1_(label1) {
  framFrequenza_ = PanelFrame(parent, "FramFrequenza", "Frequenza Numeri:", 4260, 4100);
  frequency_ = PanelGrid(framFrequenza_, "MSFrequenza", 4020, 3740);
  frequency_->hide();

  int summaryWidth = 0;
  for (int w : shape.summaryWidths) summaryWidth += w;
  // The wider of the two grids decides, since they share one place. AND editor: the larger of 3900
  // and 7 * 560 = 3920, plus 420, gives 4340; the quadri editor gets 3900 + 420 = 4320.
  const int panelWidth = std::max(summaryWidth, 7 * shape.yearColWidth) + 420;
  highlighted_ =
      PanelFrame(parent, shape.highlightedFrame, "Statistiche sulla colonna evidenziata:", panelWidth, 2800);
  summary_ = PanelGrid(highlighted_, "MSFLStatistiche", panelWidth - 240, kStatGridHeight);
  years_ = PanelGrid(highlighted_, "MSFlexGrid2", panelWidth - 240, kStatGridHeight);
  // Both grids have the same rectangle, so one must be hidden; the summary is in view at first.
  years_->hide();

  // 450 is the width of the value column. In the AND editor the grid is 450 + 850 + 180 = 1480
  // wide and the frame 1720, which leaves 120 on each side.
  distribution_ = PanelFrame(parent, shape.distributionFrame, "Sistema:", 450 + shape.distributionWidth + 420, 2800);
  distributionGrid_ = PanelGrid(distribution_, "MSFLStatistiche2", 450 + shape.distributionWidth + 180,
                                7 * shape.distributionRowHeight + 60);

  SetUpSummaryGrid();
  SetUpDistributionGrid();
  connect(frequency_, &FlexGrid::Click, this, [this] { SortFrequencyGrid(); });
  connect(years_, &FlexGrid::Click, this, [this] { SortYearGrid(); });
}

void FilterStatisticsPanels::SetUpSummaryGrid() {
  FlexGrid& g = *summary_;
  // One header row and the scores 0 to 5, so score v sits on row v + 1. The code that fills the
  // grid relies on this offset.
  g.SetRows(7);
  g.SetCols(6);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetTextMatrix(0, 0, "Valore");
  for (int c = 1; c <= 5; ++c) g.SetTextMatrix(0, c, kStatHeaders[c - 1]);
  for (int v = 0; v <= 5; ++v) g.SetTextMatrix(v + 1, 0, QString("%1 =").arg(v));
  for (int r = 0; r < 7; ++r) g.SetRowHeight(r, shape_.summaryRowHeight);
  for (int c = 0; c < 6; ++c) g.SetColWidth(c, shape_.summaryWidths[static_cast<std::size_t>(c)]);
  for (int c = 0; c <= 4; ++c) g.SetColAlignment(c, FlexGrid::AlignCenterCenter);
}

void FilterStatisticsPanels::SetUpDistributionGrid() {
  FlexGrid& g = *distributionGrid_;
  g.SetRows(7);
  g.SetCols(2);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetTextMatrix(0, 0, "Val.");
  g.SetTextMatrix(0, 1, "Distribuz.");
  for (int v = 0; v <= 5; ++v) g.SetTextMatrix(v + 1, 0, QString(" %1 =").arg(v));
  for (int r = 0; r < 7; ++r) g.SetRowHeight(r, shape_.distributionRowHeight);
  g.SetColWidth(0, 450);
  g.SetColWidth(1, shape_.distributionWidth);
  g.SetColAlignment(0, FlexGrid::AlignCenterCenter);
  g.SetColAlignment(1, FlexGrid::AlignCenterCenter);
}

// Any presence row past 1 gives None: NameScore then keeps the label and ShowSystemDistribution
// keeps its counts.
FilterScoreKind FilterStatisticsPanels::ScoreKind() const {
  if (!shape_.andEditor) return FilterScoreKind::Points;
  switch (kit_.MSFColFilRis()->Row()) {
    case 0: return FilterScoreKind::Points;
    case 1: return FilterScoreKind::Consecutives;
    default: return FilterScoreKind::None;
  }
}

void FilterStatisticsPanels::NameScore(FilterScoreKind kind) {
  if (!label1_ || kind == FilterScoreKind::None) return;
  label1_->setText(kind == FilterScoreKind::Points ? "Punti:" : "Consecutivi:");
  label1_->show();
}

void FilterStatisticsPanels::HideAll() {
  framFrequenza_->hide();
  highlighted_->hide();
  distribution_->hide();
  if (label1_) label1_->hide();
}

bool FilterStatisticsPanels::AnyShown() const {
  // isHidden() tells whether the frame itself was hidden, so the answer does not depend on the
  // window being on screen.
  return !framFrequenza_->isHidden() || !highlighted_->isHidden() || !distribution_->isHidden();
}

void FilterStatisticsPanels::HideOnSurfaceClick(QWidget* surface) {
  surfaces_.push_back(surface);
  surface->installEventFilter(this);
}

// childAt() is null only where no visible child lies under the pointer. The press is not eaten and
// goes on to the surface as usual.
bool FilterStatisticsPanels::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    const auto* e = static_cast<QMouseEvent*>(event);
    // A press that a control ignored reaches its parent too: only the
    // surface's own counts.
    if (w && std::find(surfaces_.begin(), surfaces_.end(), w) != surfaces_.end() &&
        !w->childAt(e->position().toPoint()) && AnyShown())
      HideAll();
  }
  return QObject::eventFilter(watched, event);
}

void FilterStatisticsPanels::ShowNumberFrequency() {
  FlexGrid& g = *frequency_;
  g.hide();
  // A header and the numbers 1 to 55, so number n sits on row n. The cells are blanked first
  // because the grid is reused and would otherwise keep old figures.
  g.SetRows(56);
  g.SetCols(6);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  for (int n = 1; n <= 55; ++n) {
    g.SetTextMatrix(n, 0, QString::number(n));
    for (int c = 1; c <= 5; ++c) g.SetTextMatrix(n, c, QString());
  }
  std::vector<ValueStat> stats;
  std::string notice;
  if (!ComputeNumberFrequency(state_, stats, notice)) return;  // the grid stays hidden
  TellStatisticsArchiveNotice(*state_.hooks, notice, archiveNoticeTold_);
  for (const ValueStat& v : stats) WriteValueStatistics(g, v.value, v, 1);
  g.show();
  static const int widths[] = {350, 650, 850, 650, 650, 520};
  for (int r = 0; r < 56; ++r) g.SetRowHeight(r, 210);
  for (int c = 0; c < 6; ++c) {
    g.SetColAlignment(c, FlexGrid::AlignCenterCenter);
    g.SetColWidth(c, widths[c]);
  }
  g.SetTextMatrix(0, 0, "Val");
  for (int c = 1; c <= 5; ++c) g.SetTextMatrix(0, c, kStatHeaders[c - 1]);
}

void FilterStatisticsPanels::ShowHighlightedColumnStatistics() {
  FlexGrid& y = *years_;
  y.hide();
  // Read before the table is cut to its header, which would lose the row; at least 1 because row 0
  // is the header. A remembered row 12 in a rebuilt table of 9 rows becomes row 8.
  const int remembered = std::max(1, y.Row());
  y.SetRows(1);
  y.SetCols(7);
  y.SetFixedRows(1);
  y.SetFixedCols(0);
  y.SetTextMatrix(0, 0, "Anno");
  for (int v = 0; v <= 5; ++v) y.SetTextMatrix(0, v + 1, QString(" %1").arg(v));
  for (int c = 0; c < 7; ++c) {
    y.SetColAlignment(c, FlexGrid::AlignCenterCenter);
    y.SetColWidth(c, shape_.yearColWidth);
  }
  const FilterScoreKind kind = ScoreKind();
  NameScore(kind);
  const HighlightedColumnStatistics h = ComputeHighlightedColumnStatistics(state_, kit_.Edit().CurrentNumbers, kind);
  if (!h.read) return;  // the by-year grid stays hidden, the summary as it was
  TellStatisticsArchiveNotice(*state_.hooks, h.notice, archiveNoticeTold_);
  for (const YearRow& row : h.years.rows) {
    QStringList cells{QString::fromStdString(row.year)};
    for (std::int32_t n : row.counts) cells << QString::number(n);
    y.AddItem(cells.join('\t'));
  }
  // The averages go in last, below the years, and only with them is the choice between the two
  // grids applied.
  if (!h.years.media.empty()) {
    QStringList cells{"Media"};
    for (const std::string& m : h.years.media) cells << QString::fromStdString(WithDecimalComma(m));
    y.AddItem(cells.join('\t'));
    // A row beyond the rebuilt table falls back to the last one.
    const int row = std::min(remembered, y.Rows() - 1);
    y.SetTopRow(row);
    y.SetRow(row);
    summary_->setVisible(StatisticsView == 2);
    y.setVisible(StatisticsView != 2);
  }
  // The summary is filled even when the by-year grid is in front.
  for (const ValueStat& v : h.scores) WriteValueStatistics(*summary_, v.value + 1, v, 1);
  highlighted_->show();
  highlighted_->raise();
}

void FilterStatisticsPanels::ShowSystemDistribution() {
  FlexGrid& g = *distributionGrid_;
  const FilterScoreKind kind = ScoreKind();
  // Tested before the score kind, so a system over the limit shows the four words and is never
  // counted. The maximum in the text is a literal, separate from kDistributionLimit.
  if (state_.columns.StoredColumnCount > kDistributionLimit) {
    const char* const texts[] = {"Troppe", "Colonne", "Max:", "2000000"};
    for (int r = 1; r <= 4; ++r) g.SetTextMatrix(r, 1, texts[r - 1]);
    return;
  }
  if (kind == FilterScoreKind::None) return;
  NameScore(kind);
  const SystemDistribution d = ComputeSystemDistribution(state_.columns, kit_.Edit().CurrentNumbers, kind);
  for (int v = 0; v <= 5; ++v)
    g.SetTextMatrix(v + 1, 1, QString::fromStdString(Str(d.counts[static_cast<std::size_t>(v)])));
}

// Only header clicks sort, and the column check keeps the index inside the seven toggles. A
// column's first click sorts descending, the next ascending. The grids share the toggles: after
// one click on column 2 of one grid, the first click on column 2 of the other sorts ascending. The
// toggle flips even when there are too few rows to sort.
void FilterStatisticsPanels::SortOnClick(FlexGrid& grid) {
  if (grid.MouseRow() != 0 || grid.MouseCol() < 0 || grid.MouseCol() > 6) return;
  const int c = grid.MouseCol();
  int& toggle = ColumnSortState[static_cast<std::size_t>(c)];
  if (grid.Rows() > 2) SortStatisticsGrid(grid, c, toggle == 0 ? kSortNumericDescending : kSortNumericAscending);
  toggle = toggle == 0 ? 1 : 0;
}

void FilterStatisticsPanels::SortFrequencyGrid() { SortOnClick(*frequency_); }

void FilterStatisticsPanels::SortYearGrid() {
  FlexGrid& y = *years_;
  // Repeated here although SortOnClick tests it too: without it, a click on a year would move the
  // current row to the last one.
  if (y.MouseRow() != 0) return;
  SortOnClick(y);
  // Sorting moves the averages in among the years, so that row is taken out and added again at the
  // bottom. The loop leaves out the last row, where it would already be in place.
  for (int r = 1; r < y.Rows() - 1; ++r) {
    if (y.TextMatrix(r, 0) != "Media") continue;
    QStringList cells{"Media"};
    for (int k = 1; k < y.Cols(); ++k) cells << y.TextMatrix(r, k).trimmed();
    y.RemoveItem(r);
    y.AddItem(cells.join('\t'));
    // The removal has shifted the rows, so the loop must not go on.
    break;
  }
  y.SetRow(y.Rows() - 1);
}

}  // namespace kvt
