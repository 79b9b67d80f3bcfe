/*
 * Edits the intervals of one condition and shows per-draw statistics of the archive's winning
 * columns beside them. The constructor connects the interval table to the conditions state, builds
 * the controls and then loads. The statistics grid is prepared in two steps: SetUpStatisticsGrid
 * makes one numbered row per draw, and ComputeWinningColumnStatistics fills those rows from the
 * archive file. The filling relies on row r standing for draw r, so sorting by the user has to be
 * undone before it.
 */
#include "conditions/editors/ui/cond_ritardi_vari.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "archive/statistics_archive.h"
#include "conditions/editors/number_stat_ranges.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/interval_range_editor.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "conditions/engine/redevelopment.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr int kId = 78;
constexpr int kLeftSlot = 27, kTopSlot = 28;

// Window sizes, twips.
constexpr int kMinWidth = 7665, kMaxWidth = 13725, kMinHeight = 7830;
// The panel reaches from 7500 to 13500 twips, inside the window's maximum width of 13725.
constexpr int kStatisticsLeft = 7500, kStatisticsWidth = 6000;

const char* const kStatisticsTitles[8] = {"Val",     "Col.Vincente", "Usciti", "Frequenza",
                                          "Ritardo", "Rit.Max",      "Ciclo",  "%Uscita"};
// "%Uscita" needs 660 twips of the grid's room to spare, not 550.
constexpr int kStatisticsWidths[8] = {450, 1200, 550, 840, 580, 620, 550, 660};
constexpr std::int32_t kColumnCellColour = 12640511;

}  // namespace

// The table's accessors are set before BuildControls and Load, so that they are in place for
// whatever reads the table. Both calls belong in this constructor: virtual calls made while the
// base is being constructed would not reach the overrides of this class.
CondRitardiVari::CondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : IntervalRangeWindow(state, services, kId, recount_owner::CondRitardiVari, kNumberStatRows, kLeftSlot, kTopSlot,
                          parent) {
  setObjectName("CondRitardiVari");
  setWindowTitle("Ritardi Vari");
  setModal(true);
  ConditionsState& c = state_.conditions;
  // Bounds pass through the table as whole ten-thousandths, so 12.5 travels as 125000 and no
  // rounding occurs on the way. The lambdas hold the conditions by reference, so the state must
  // outlive the window.
  table_.bound = [&c](int row, int bound) -> std::int64_t { return c.NumberStatRanges(row, bound).tenThousandths; };
  table_.setBound = [&c](int row, int bound, std::int64_t v) { c.NumberStatRanges(row, bound) = Currency{v}; };
  table_.level = [&c](int row) { return static_cast<int>(c.NumberStatLevels[row]); };
  table_.setLevel = [&c](int row, int level) { c.NumberStatLevels[row] = level; };
  BuildControls();
  Load();
}

void CondRitardiVari::BuildControls() {
  setMinimumSize(TwipsSize(kMinWidth, kMinHeight));
  setMaximumWidth(TwipsToPixelsX(kMaxWidth));
  resize(TwipsSize(kMinWidth, kMinHeight));

  const QSize grid = BuildIntervalFrame(NumberStatRangesConfig());
  // Top of the button row, in twips, below the interval frame: a grid 3000 high puts it at 3480.
  const int controls = 60 + grid.height() + 300 + 120;
  BuildActivationAndClear(controls);
  cancella_[6] = PictureButton(this, QStyle::SP_FileDialogStart, "Cancella6",
                               "  Impostazione di ricerca dell'archivio  ", 2940, controls);
  // Shown only together with the statistics panel; ToggleStatistics switches both.
  cancella_[6]->hide();
  connect(cancella_[6], &QPushButton::clicked, this, [this] { OnSearchSettings(); });
  BuildHelpAndClose(controls, 3540, 4300, controls + 600);
  BuildStatisticsGrid("Frequenza Numeri:");
}

void CondRitardiVari::AfterGridLoaded() { SetUpStatisticsGrid(); }

// Opens the panel as long as frame1_ is still hidden; on a panel already shown the same call would
// close it.
void CondRitardiVari::StatisticsAtOpening() { ToggleStatistics(); }

void CondRitardiVari::RefreshStatistics() { ComputeWinningColumnStatistics(); }

// ------------------------------------------------------------- statistics

void CondRitardiVari::SetUpStatisticsGrid() {
  const int rows = static_cast<int>(WinningColumnRows(state_.archive.ArchiveDrawCount));
  stats_->setUpdatesEnabled(false);
  // One row more than the draws, for the titles in row 0.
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
  // The rows have just been numbered 1, 2, 3 and so on from the top, so the grid counts as
  // unsorted again.
  sortOrder_ = 0;
  stats_->setUpdatesEnabled(true);
}

// Fills the existing rows and can cut surplus ones, but never adds a row; after a change in the
// number of draws SetUpStatisticsGrid has to run first. The call inside needs its kvt:: prefix,
// because this method's name hides the free function.
void CondRitardiVari::ComputeWinningColumnStatistics() {
  const WinningColumnStatistics s =
      kvt::ComputeWinningColumnStatistics(state_.Path("zemo\\archivio2.cna"), state_.archive.ArchiveDrawCount);
  stats_->setUpdatesEnabled(false);
  // Row r holds draw r: the order of the draws again, should the user have sorted.
  if (sortOrder_ != 0) SortStatisticsGrid(*stats_, 0, kSortNumericAscending);
  // Entry 0 goes to row 1, below the titles. With 100 draws the grid has 101 rows, and an entry
  // for row 101 would end the loop.
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    if (r >= stats_->Rows()) break;
    const WinningColumnRow& row = s.rows[i];
    stats_->SetTextMatrix(r, 1, QString::fromStdString(row.column));
    stats_->SetTextMatrix(r, 2, QString::fromStdString(Str(row.drawn)));
    stats_->SetTextMatrix(r, 3, QString::fromStdString(WithDecimalComma(row.frequency)));
    stats_->SetTextMatrix(r, 5, QString::fromStdString(Str(row.longest)));
    stats_->SetTextMatrix(r, 7, QString::fromStdString(WithDecimalComma(row.percent)));
    // The delay and the cycle are written only from a complete pass; after an incomplete one these
    // two columns keep what they showed before.
    if (!s.complete) continue;
    stats_->SetTextMatrix(r, 4, QString::fromStdString(Str(row.delay)));
    stats_->SetTextMatrix(r, 6, QString::fromStdString(WithDecimalComma(row.cycle)));
    stats_->SetCellForeColorAt(r, 6, row.cycleColour == 0 ? FlexGrid::kBlack : row.cycleColour);
    stats_->SetCellFontBoldAt(r, 6, row.cycleBold);
  }
  // A line left out leaves its row out: the grid ends with the last draw.
  if (s.complete && static_cast<int>(s.rows.size()) + 1 < stats_->Rows())
    stats_->SetRows(static_cast<int>(s.rows.size()) + 1);
  // Shown again on every path, after a failed run too.
  stats_->setUpdatesEnabled(true);
  TellStatisticsArchiveNotice(*state_.hooks, s.notice, archiveNoticeTold_);
}

void CondRitardiVari::ToggleStatistics() {
  // isHidden tells whether the frame itself was hidden, even while the window is not yet on
  // screen; isVisible would be false then in either case.
  if (!frame1_->isHidden()) {
    cancella_[6]->hide();
    frame1_->hide();
    resize(TwipsSize(kMinWidth, kMinHeight));
  } else {
    ComputeWinningColumnStatistics();
    cancella_[6]->show();
    frame1_->show();
    const QSize shown = TwipsSize(kMaxWidth, kMinHeight);
    // Showing the panel only enlarges the window, so one already taller keeps its height; closing
    // it goes back to the minimum size.
    resize(std::max(width(), shown.width()), std::max(height(), shown.height()));
  }
  LayOut();
}

// The settings may change how many draws there are, so the rows are rebuilt before they are
// filled. This also brings back rows cut by an earlier pass.
void CondRitardiVari::OnSearchSettings() {
  services_.OpenSearchSettings();
  SetUpStatisticsGrid();
  ComputeWinningColumnStatistics();
}

void CondRitardiVari::LayOut() {
  const int h = PixelsToTwipsY(height());
  // At the minimum height of 7830 twips the frame is 7080 high and the grid in it 6780.
  const int frameHeight = std::max(1000, h - 750);
  frame1_->setGeometry(TwipsRect(kStatisticsLeft, 60, kStatisticsWidth, frameHeight));
  stats_->setGeometry(TwipsRect(60, 240, kStatisticsWidth - 120, std::max(600, frameHeight - 300)));
}

void OpenCondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  CondRitardiVari window(state, services, parent);
  window.exec();
}

}  // namespace kvt
