/*
 * Shows and edits the values of one condition, kind by kind, in a window whose sizes, captions and
 * special cases come from a ValueTableCondition. The data lives in model_: clicks, drags, keys and
 * buttons change it first and then repaint the cells concerned. An edit raises editPending_, and
 * ApplyPendingEdit later turns it into one recount if liveRecount_ is on; otherwise the edit waits
 * until the window closes. Load must run after BuildControls, and it saves the copies that a
 * cancelled window restores. The statistics panel follows the current kind and is refreshed only
 * while it is shown.
 */
#include "conditions/editors/ui/value_table_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "archive/statistics_archive.h"
#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/statistics_export_window.h"
#include "conditions/editors/ui/statistics_grid.h"
#include "conditions/engine/redevelopment.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kBlack = FlexGrid::kBlack;
constexpr int kSortNumericAscending = 3;
constexpr int kSortNumericDescending = 4;
constexpr const char* kButtonFace = "";  // the style's own button colour

// A negative colour, such as the -1 passed by OnReachableButton, takes the button back to its
// normal look; other values are converted by ColorFromLong.
void PaintButton(QPushButton* b, std::int32_t colour) {
  if (colour < 0) {
    b->setStyleSheet(kButtonFace);
    return;
  }
  b->setStyleSheet(QString("background-color: %1;").arg(ColorFromLong(colour).name()));
}

// Titles of columns 0 to 6 only. The eighth column takes its title from the condition, which is
// why there are eight widths but seven titles.
const char* const kStatisticsTitles[7] = {"Distr.Sistema", "Val.", "Usciti", "Frequenza", "Ritardo", "Rit.Max",
                                          "Ciclo"};
constexpr int kStatisticsWidths[8] = {1000, 400, 550, 840, 650, 650, 500, 550};

// Layout of the fixed part of the window, twips.
constexpr int kValueGridLeft = 120, kValueGridTop = 1320, kValueGridWidth = 7800, kValueGridHeight = 5000;
constexpr int kStatisticsLeft = 8100, kStatisticsWidth = 5520;

}  // namespace

// BuildControls creates the widgets that Load fills, so their order is fixed. The last resize
// comes after Load because ClosedSize measures the value grid, which Load fits to its cells; it
// can widen the window but never narrows it.
ValueTableEditor::ValueTableEditor(ProgramState& state, RuleEditorServices& services,
                                   const ValueTableCondition& condition, QWidget* parent)
    : RuleEditorDialog(state, services, condition.leftSlot, condition.topSlot, parent),
      condition_(condition),
      model_(state, condition) {
  setObjectName(QString::fromStdString(condition.windowName));
  setWindowTitle(QString::fromStdString(condition.caption));
  setModal(true);
  BuildControls();
  Load();
  resize(std::max(width(), ClosedSize().width()), height());
}

// The services are told that this window is going, so that they do not keep hold of it.
ValueTableEditor::~ValueTableEditor() { services_.ForgetWindow(*this); }

// Creates the widgets, places them by the condition's measures in twips and connects their
// signals. The texts and colours that depend on the data are left to Load.
void ValueTableEditor::BuildControls() {
  const ValueTableCondition& c = condition_;
  setMinimumSize(TwipsSize(c.minWidth, c.minHeight));
  // The upper limit is never less than the right edge of the statistics panel, or the window could
  // not grow wide enough to show it.
  setMaximumWidth(TwipsToPixelsX(std::max(c.maxWidth, StatisticsRightTwips())));
  resize(TwipsSize(c.statisticsHiddenWidth, c.statisticsHiddenHeight));

  kinds_ = new FlexGrid(this);
  kinds_->setObjectName("MSFlexGrid1");
  kinds_->SetCols(1);
  kinds_->SetRows(c.kindCount);
  // With no fixed rows, kind k stands in row k - 1. The code converts between the two throughout:
  // kinds count from 1, rows and check boxes from 0.
  kinds_->SetFixedRows(0);
  kinds_->SetFixedCols(0);
  // 255 twips stand in when the condition gives no height. The check boxes use the same step, so
  // that each stays beside its kind.
  const int kindRow = c.kindRowHeightTwips > 0 ? c.kindRowHeightTwips : 255;
  // The list a little wider than its captions' column, so that the longest shows whole.
  kinds_->setGeometry(TwipsRect(120, 120, c.kindListWidthTwips + 120, kindRow * c.kindCount + 60));
  kinds_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kinds_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  for (int i = 0; i < c.kindCount; ++i) {
    auto* box = new QCheckBox("Attivazione", this);
    box->setObjectName(QString("CheckCol%1").arg(i));
    box->setGeometry(TwipsRect(c.kindListWidthTwips + 300, 120 + i * kindRow, 1400, kindRow));
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) { OnActivation(i, on); });
    checks_.push_back(box);
  }

  const int buttonsLeft = c.kindListWidthTwips + 1800;
  combos_ = new QComboBox(this);
  combos_->setObjectName("Combos");
  // Filled before the signal is connected: the first item added to an empty box becomes current,
  // and that change would otherwise reach OnLevelChosen during construction.
  for (const std::string& e : LevelBoxEntries()) combos_->addItem(QString::fromStdString(e));
  combos_->setGeometry(TwipsRect(buttonsLeft, 120, 1000, 330));
  combos_->hide();
  connect(combos_, &QComboBox::currentIndexChanged, this, [this](int i) { OnLevelChosen(i); });

  auto button = [this](const char* caption, const char* name, const char* tip, int x, int y, int w) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    if (*tip) b->setToolTip(tip);
    b->setGeometry(TwipsRect(x, y, w, 375));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // one of them while the user works in the grids.
    b->setAutoDefault(false);
    return b;
  };
  comConRec_[0] = button("Presenze", "ComConRec0", "", buttonsLeft, 540, 1100);
  comConRec_[1] = button("P", "ComConRec1", " Pari ", buttonsLeft + 1200, 120, 420);
  comConRec_[2] = button("D", "ComConRec2", " Dispari ", buttonsLeft + 1680, 120, 420);
  comConRec_[4] = button("R", "ComConRec4", " Resti ", buttonsLeft + 2160, 120, 420);
  comConRec_[5] = button("T", "ComConRec5", "Tutte ", buttonsLeft + 2640, 120, 420);
  comConRec_[6] = button("SB", "ComConRec6", c.reachableOnlyTooltip.c_str(), buttonsLeft + 1200, 540, 600);
  comConRec_[7] = button("TC", "ComConRec7", " Tutte le caselle ", buttonsLeft + 1860, 540, 600);
  // The two buttons are created even when the condition hides them, because OnReachableButton
  // paints both without asking.
  comConRec_[6]->setVisible(c.reachableButtons);
  comConRec_[7]->setVisible(c.reachableButtons);
  const int bottom = c.buttonRowTopTwips > 0 ? c.buttonRowTopTwips : 6600;  // the row of "OK"
  comConRec_[3] = button("Cancella", "ComConRec3", "", 3000, bottom, 1100);
  PaintButton(comConRec_[0], kValueAcceptedColour);

  // The picture buttons.
  auto picture = [](QStyle::StandardPixmap icon, const char* name, const char* tip, QWidget* parent, int x, int y) {
    return PictureButton(parent, icon, name, tip, x, y);
  };
  cancella_[0] = button("Annulla", "Cancella0", "", 5520, bottom, 1100);
  cancella_[1] = button("OK", "Cancella1", "", 6780, bottom, 1100);
  cancella_[2] = picture(QStyle::SP_FileDialogDetailedView, "Cancella2", " Analisi statistica ", this, 7200, 120);
  cancella_[3] = picture(QStyle::SP_DialogResetButton, "Cancella3", " Azzera condizione ", this, 7200, 600);

  imageHelp_ = new QToolButton(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(4500, bottom + 30, 330, 330));

  values_ = new FlexGrid(this);
  values_->setObjectName("MSFlexGrid2");
  values_->SetRows(c.gridRows);
  values_->SetCols(c.gridCols);
  values_->SetFixedRows(1);
  values_->SetFixedCols(1);
  const int valueGridTop = c.valueGridTopTwips > 0 ? c.valueGridTopTwips : kValueGridTop;
  values_->setGeometry(TwipsRect(kValueGridLeft, valueGridTop, kValueGridWidth, kValueGridHeight));
  values_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  values_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Moves are followed with no button held as well: OnValueMouseMove then takes the cursor along
  // and applies an edit still waiting.
  values_->TrackMouse(true);
  // Lets eventFilter see the grid's keys before the grid does.
  values_->installEventFilter(this);

  progress_ = RecountProgressFrame::Build(this, 120, bottom - 150);

  frame1_ = new QGroupBox("Statistiche sulle colonne in archivio:", this);
  frame1_->setObjectName("Frame1");
  frame1_->hide();
  stats_ = new FlexGrid(frame1_);
  stats_->setObjectName("MSFlexGrid3");
  frame4_ = new QGroupBox("Per Statistiche:", this);
  frame4_->setObjectName("Frame4");
  frame4_->hide();
  comandiF_[0] = picture(QStyle::SP_DialogSaveButton, "ComandiF0", "Exporta in Excel", frame4_, 120, 240);
  comandiF_[1] = picture(QStyle::SP_ArrowForward, "ComandiF1", "  Esporta in Pronostico  ", frame4_, 2520, 240);
  comandiF_[2] = picture(QStyle::SP_FileIcon, "ComandiF2", " Salva in TXT ", frame4_, 720, 240);
  comandiF_[3] = picture(QStyle::SP_FileDialogContentsView, "ComandiF3", "Anteprima di Stampa", frame4_, 1320, 240);
  comandiF_[4] = picture(QStyle::SP_FileDialogStart, "ComandiF4", "  Impostazione di ricerca dell'archivio  ",
                         frame4_, 1920, 240);

  // --- events ---
  connect(kinds_, &FlexGrid::RowColChange, this, [this] {
    if (!moving_) OnKindSelected();
  });
  // A click on the current kind selects it again.
  if (c.selectionAppliesEditAlways) connect(kinds_, &FlexGrid::Click, this, [this] { OnKindSelected(); });
  connect(values_, &FlexGrid::MouseDown, this, &ValueTableEditor::OnValueMouseDown);
  connect(values_, &FlexGrid::MouseMove, this, &ValueTableEditor::OnValueMouseMove);
  // The button let go ends the click or the drag: its recount follows at
  // once, so that the count shown is that of the cells shown.
  connect(values_, &FlexGrid::MouseUp, this, [this] {
    if (editPending_) ApplyPendingEdit();
  });
  connect(stats_, &FlexGrid::Click, this, [this] { OnStatisticsHeaderClick(); });
  connect(comConRec_[0], &QPushButton::clicked, this, [this] { OnModeButton(); });
  connect(comConRec_[1], &QPushButton::clicked, this, [this] { OnBulk(BulkButton::Even); });
  connect(comConRec_[2], &QPushButton::clicked, this, [this] { OnBulk(BulkButton::Odd); });
  connect(comConRec_[3], &QPushButton::clicked, this, [this] { OnBulk(BulkButton::ClearAll); });
  connect(comConRec_[4], &QPushButton::clicked, this, [this] { OnBulk(BulkButton::Rest); });
  connect(comConRec_[5], &QPushButton::clicked, this, [this] { OnBulk(BulkButton::All); });
  connect(comConRec_[6], &QPushButton::clicked, this, [this] { OnReachableButton(true); });
  connect(comConRec_[7], &QPushButton::clicked, this, [this] { OnReachableButton(false); });
  connect(cancella_[0], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(cancella_[1], &QPushButton::clicked, this, [this] { CloseWith(true); });
  connect(cancella_[2], &QPushButton::clicked, this, [this] { ToggleStatistics(); });
  connect(cancella_[3], &QPushButton::clicked, this, [this] { OnReset(); });
  connect(imageHelp_, &QToolButton::clicked, this, [this] { services_.ShowHelp(condition_.helpTopic); });
  // The handlers below capture these two by value, since the locals are gone by the time a button
  // is clicked.
  const std::string prefix = condition_.windowName;
  const bool version = condition_.exportVersionLine;
  connect(comandiF_[0], &QPushButton::clicked, this, [this, prefix] { ExportGridToExcel(state_, this, *stats_, prefix); });
  connect(comandiF_[2], &QPushButton::clicked, this,
          [this, prefix, version] { ExportGridToText(state_, this, *stats_, prefix, version); });
  connect(comandiF_[3], &QPushButton::clicked, this, [this, version] { PrintStatisticsGrid(state_, this, *stats_, version); });
  connect(comandiF_[1], &QPushButton::clicked, this, [this] { services_.OpenPredictionExport(); });
  // The search settings may have changed what is to be counted in the archive, so the archive
  // figures are worked out again once that call returns.
  connect(comandiF_[4], &QPushButton::clicked, this, [this] {
    services_.OpenSearchSettings();
    ComputeArchiveStatistics();
  });
  // Places the statistics panel once by hand; from then on resizeEvent and ToggleStatistics keep
  // it in place.
  LayOut();
}

// ------------------------------------------------------------- opening

void ValueTableEditor::Load() {
  const ValueTableCondition& c = condition_;
  // The setting is also written back as 1 or 0, so a value other than 1 becomes 0 here.
  OnReachableButton(state_.settings.ReachableOnly == 1);  // paints SB and TC only
  model_.SetRecoveryMode(false);
  model_.SetRange({});
  RestoreFormPosition(this, state_.positions, c.leftSlot, c.topSlot);
  // The copies are taken before idle kinds are put in play, so that RestoreCopies on cancel goes
  // back to the data as it was before that step too.
  model_.SaveCopies();
  model_.PutIdleKindsInPlay();
  // Setting a box fires toggled; without this flag OnActivation would treat every box that changes
  // as an edit.
  loading_ = true;
  for (int i = 0; i < c.kindCount; ++i) checks_[static_cast<std::size_t>(i)]->setChecked(model_.Active(i + 1));
  loading_ = false;

  // The value grid: header texts and colours, alternating down column 0 and
  // on along row 0.
  SetValueGridShown(false);
  // Without a width of its own, a column gets an equal share of the grid's 7800 twips, rounded: 11
  // columns give 709 each. Rows share the 5000 twips of height likewise, so 10 rows give 500 each.
  const int colTwips = c.valueCellWidthTwips > 0
                           ? c.valueCellWidthTwips
                           : static_cast<int>(std::lround(kValueGridWidth / static_cast<double>(c.gridCols)));
  const int rowTwips = c.valueCellHeightTwips > 0
                           ? c.valueCellHeightTwips
                           : static_cast<int>(std::lround(kValueGridHeight / static_cast<double>(c.gridRows)));
  for (int col = 0; col < c.gridCols; ++col) {
    values_->SetColWidth(col, colTwips);
    values_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
  }
  for (int row = 0; row < c.gridRows; ++row) values_->SetRowHeight(row, rowTwips);
  // Every cell in view: the grid as large as its cells.
  int widthPx = 2 * values_->frameWidth(), heightPx = 2 * values_->frameWidth();
  for (int col = 0; col < c.gridCols; ++col) widthPx += values_->columnWidth(col);
  for (int row = 0; row < c.gridRows; ++row) heightPx += values_->rowHeight(row);
  values_->resize(widthPx, heightPx);
  // The corner cell gets no text. That is what the emptyCornerTest check in the mouse and key
  // handlers relies on to ignore it.
  for (int col = 1; col < c.gridCols; ++col) values_->SetTextMatrix(0, col, "v");
  for (int row = 1; row < c.gridRows; ++row) values_->SetTextMatrix(row, 0, "--->");
  bool a = true;
  for (int row = 0; row < c.gridRows; ++row, a = !a) values_->SetCellBackColorAt(row, 0, a ? kHeaderColourA : kHeaderColourB);
  // The flag runs on from the column: with 10 rows, row 9 takes colour B and column 1 then takes
  // A.
  for (int col = 1; col < c.gridCols; ++col, a = !a) values_->SetCellBackColorAt(0, col, a ? kHeaderColourA : kHeaderColourB);
  SetValueGridShown(true);

  // The kind list.
  kinds_->SetColWidth(0, c.kindListWidthTwips + 60);
  kinds_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  for (int k = 0; k < c.kindCount; ++k) {
    kinds_->SetTextMatrix(k, 0, QString::fromStdString(c.kindCaptions[static_cast<std::size_t>(k)]));
    if (c.kindRowHeightTwips > 0) kinds_->SetRowHeight(k, c.kindRowHeightTwips);
  }
  // Kind ids run on from that of the first kind: with a first id of 21, a current id of 23 opens
  // kind 3. An id outside the list opens kind 1 if the condition asks for it; otherwise the clamp
  // picks the nearer end, so an id that is too high opens the last kind.
  int first = state_.shell.CurrentConditionId - c.currentIdOfFirstKind + 1;
  if (c.outOfRangeKindOpensFirst && (first < 1 || first > c.kindCount)) first = 1;
  first = std::clamp(first, 1, c.kindCount);
  moving_ = true;
  kinds_->SetRow(first - 1);
  kinds_->SetCol(0);
  moving_ = false;
  currentKind_ = first;
  ShowKind();
  // ShowKind does not touch lastKindRow_, so it is brought into line here; otherwise the first
  // selection made by the user would be compared with a stale row.
  if (first - 1 != lastKindRow_) {
    lastKindRow_ = first - 1;
    ApplyPendingEdit();
    RefreshStatistics();
  }
  LayOutStatisticsGrid();
  MoveCursor(1, 1);

  // Edits are recounted as they are made only if this setting is 1. The return for an orthogonal
  // choice also skips the opening of the statistics below, which needs OrthogonalChoice to be 0
  // anyway.
  if (state_.system.ImmediateRecount == 1) {
    if (c.orthogonalSkipsRecount && state_.system.OrthogonalChoice != 0) return;
    liveRecount_ = true;
    progress_.frame->show();
    // Nothing has been edited yet, so the opening itself must not lead to a recount.
    editPending_ = false;
    if (c.forecastCaption && state_.system.RecalcMode == 2) {
      const SystemState& sys = state_.system;
      // For conditions with the forecast caption, in recalculation mode 2, any one of these
      // settings turns live recount off again: a reduction factor of 2 is enough. The window then
      // stays as laid out so far, with the statistics closed.
      if (sys.RecomputeRequest != 0 || sys.ReductionFactor != 1 || sys.ColumnDifference > 0) {
        progress_.frame->hide();
        liveRecount_ = false;
        return;
      }
      progress_.labSegno->setText(QString::fromStdString("Previsioni" + Str(state_.columns.ForecastColumnCount)));
    } else {
      progress_.ShowColumns(state_.columns.SystemColumnCount());
    }
  }
  // The panel opens by itself when the switch is on and there are stored columns. The distribution
  // is written first; ToggleStatistics then adds the archive figures and shows both.
  if (state_.system.OrthogonalChoice == 0 && state_.system.StatisticsSwitch >= 1 &&
      state_.columns.StoredColumnCount >= 1) {
    ShowSystemDistribution();
    ToggleStatistics();
  }
}

// ------------------------------------------------------------- kinds

void ValueTableEditor::OnKindSelected() {
  const int row = kinds_->Row();
  if (row < 0) return;
  // Must come before ShowKind, while currentKind_ still names the kind being left.
  if (condition_.kindLeftPaintedBlack && row != currentKind_ - 1)
    kinds_->SetCellBackColorAt(currentKind_ - 1, 0, kBlack);
  ShowKind();
  // The comparison uses lastKindRow_ because ShowKind has already moved currentKind_ to the new
  // row. Selecting the same kind again applies a waiting edit only if the condition says so, and
  // leaves the statistics alone.
  const bool changed = row != lastKindRow_;
  if (changed) lastKindRow_ = row;
  if (changed || condition_.selectionAppliesEditAlways) ApplyPendingEdit();
  if (changed) RefreshStatistics();
}

// Brings everything that depends on the kind into line with the row of the kind list. With no row
// selected, the clamp falls back to kind 1.
void ValueTableEditor::ShowKind() {
  currentKind_ = std::clamp(kinds_->Row() + 1, 1, condition_.kindCount);
  state_.shell.CurrentConditionId = currentKind_ - 1 + condition_.currentIdOfFirstKind;
  HighlightKindRow();
  const Long level = model_.Level(currentKind_);
  // The box is set to the level the model already holds, so OnLevelChosen finds no difference and
  // records no edit. A level outside the box's entries leaves the box as it was.
  if (level >= 0 && level < combos_->count() && combos_->currentIndex() != level)
    combos_->setCurrentIndex(static_cast<int>(level));
  SetValueGridShown(false);
  // The range must be worked out before the repaint, which reads it to tell free cells from black
  // ones.
  ComputeReachableRange();
  RepaintValueGrid(true);
  SetValueGridShown(true);
}

// With kindLeftPaintedBlack only the current row is painted, and OnKindSelected blackens the row
// left behind. Otherwise all rows are repainted, which also clears the old highlight.
void ValueTableEditor::HighlightKindRow() {
  if (condition_.kindLeftPaintedBlack) {
    kinds_->SetCellBackColorAt(currentKind_ - 1, 0, kValueAcceptedColour);
    return;
  }
  for (int k = 0; k < condition_.kindCount; ++k)
    kinds_->SetCellBackColorAt(k, 0, k == currentKind_ - 1 ? kValueAcceptedColour : kValueFreeColour);
}

// ------------------------------------------------------------- value grid

std::pair<int, int> ValueTableEditor::CellOf(int v) const {
  const int k = v - condition_.firstCellValue;
  const int per = condition_.gridCols - 1;
  return {k / per + 1, k % per + 1};
}

std::int32_t ValueTableEditor::ExcludedColour(int v) const {
  return model_.Range().Reachable(v) ? kValueFreeColour : kBlack;
}

std::int32_t ValueTableEditor::ValueCellColour(int v) const {
  const auto [r, c] = CellOf(v);
  return values_->CellBackColorAt(r, c);
}

// Has the model work out the range for the current kind, writes the numbers into the cells and
// blackens those outside it. Cells inside keep their colour until RepaintValueGrid runs.
void ValueTableEditor::ComputeReachableRange() {
  model_.ComputeRange(currentKind_);
  for (int r = 1; r < condition_.gridRows; ++r)
    for (int c = 1; c < condition_.gridCols; ++c) {
      if (!condition_.IsValueCell(r, c)) continue;
      const int v = condition_.CellValue(r, c);
      values_->SetTextMatrix(r, c, QString::number(v));
      if (!model_.Range().Between(v)) values_->SetCellBackColorAt(r, c, kBlack);
    }
}

// With full, each value cell is first reset to free or black, then the marks are painted over.
// Without it only accepted and recovery cells are touched, and a cell that has just become
// excluded would keep its old colour; a caller that clears marks must therefore ask for full.
void ValueTableEditor::RepaintValueGrid(bool full) {
  const ReachableRange& range = model_.Range();
  for (int r = 1; r < condition_.gridRows; ++r)
    for (int c = 1; c < condition_.gridCols; ++c) {
      if (!condition_.IsValueCell(r, c)) continue;
      const int v = condition_.CellValue(r, c);
      const Byte s = model_.State(currentKind_, v);
      if (full) values_->SetCellBackColorAt(r, c, range.Between(v) && s == kValueExcluded ? kValueFreeColour : kBlack);
      if (s == kValueAccepted) values_->SetCellBackColorAt(r, c, kValueAcceptedColour);
      if (s == kValueRecovery) values_->SetCellBackColorAt(r, c, kValueRecoveryColour);
    }
  const int v0 = condition_.firstCellValue;
  // With a highest value of 0 and the first two values unmarked, the first cell is blackened as
  // well. The test against lastValue comes first so that the model is not asked for a value past
  // the end.
  if (range.highest == 0 && model_.State(currentKind_, v0) == kValueExcluded &&
      (v0 + 1 > condition_.lastValue || model_.State(currentKind_, v0 + 1) == kValueExcluded))
    values_->SetCellBackColorAt(1, 1, kBlack);
}

// Repaints one cell after its state has changed, which spares a pass over the whole grid during a
// drag.
void ValueTableEditor::PaintValue(int v) {
  const auto [r, c] = CellOf(v);
  const Byte s = model_.State(currentKind_, v);
  values_->SetCellBackColorAt(r, c, s == kValueAccepted   ? kValueAcceptedColour
                                    : s == kValueRecovery ? kValueRecoveryColour
                                                          : ExcludedColour(v));
}

// Holds back painting while many cells change. Each call with false needs a later one with true,
// or the grid stops redrawing.
void ValueTableEditor::SetValueGridShown(bool shown) { values_->setUpdatesEnabled(shown); }

// Moves the value grid's cursor with moving_ raised, marking the move as the program's own.
void ValueTableEditor::MoveCursor(int row, int col) {
  moving_ = true;
  values_->SetRow(row);
  values_->SetCol(col);
  moving_ = false;
}

// Carries out one operation at the cursor: on a whole column from row 0, on a whole row from
// column 0, or on a single value. It then moves the cursor on. On a header it leaves painting
// switched off, so callers must follow it with SetValueGridShown(true).
void ValueTableEditor::ApplyCellOperation(CellOperation op) {
  const int row = values_->Row(), col = values_->Col();
  const bool header = row == 0 || col == 0;
  if (header) SetValueGridShown(false);
  editPending_ = true;
  if (row == 0 && col >= 1) {
    // The model returns the values to be repainted, so the grid does not have to know which cells
    // the operation reached.
    for (int v : model_.ApplyToColumn(currentKind_, col, op)) PaintValue(v);
    MoveCursor(condition_.headerReturnsToHeader ? 0 : 1, col);
  } else if (col == 0 && row >= 1) {
    for (int v : model_.ApplyToRow(currentKind_, row, op)) PaintValue(v);
    // The cursor stays on the row header if the condition says so in general, or, under
    // rowHeaderSetStays, after a Set made outside recovery mode. Otherwise it goes to the row's
    // first value.
    const bool stays = condition_.headerReturnsToHeader ||
                       (condition_.rowHeaderSetStays && op == CellOperation::Set && !model_.RecoveryMode());
    MoveCursor(row, stays ? 0 : 1);
  } else if (condition_.IsValueCell(row, col)) {
    const int v = condition_.CellValue(row, col);
    if (op != CellOperation::MoveOnly) {
      model_.ApplyToValue(currentKind_, v, op);
      PaintValue(v);
    }
    // Steps on as in typing: to the right, then to the start of the next row, and from the last
    // row back to the first. In a grid of 10 rows and 11 columns, (3, 10) leads to (4, 1) and (9,
    // 10) to (1, 1).
    if (col < condition_.gridCols - 1)
      MoveCursor(row, col + 1);
    else
      MoveCursor(row + 1 > condition_.gridRows - 1 ? 1 : row + 1, 1);
  }
}

// The left button sets, the right one clears, and another button just moves the cursor. The
// recount is left to the release of the button.
void ValueTableEditor::OnValueMouseDown(Qt::MouseButton button, int row, int col) {
  if (condition_.emptyCornerTest && values_->TextMatrix(row, col).isEmpty()) return;
  MoveCursor(row, col);
  ApplyCellOperation(button == Qt::LeftButton    ? CellOperation::Set
                     : button == Qt::RightButton ? CellOperation::Clear
                                                 : CellOperation::MoveOnly);
  SetValueGridShown(true);
}

// With a button held, marks each value cell the mouse passes over. The state is set directly and
// not through ApplyCellOperation, which would push the cursor on to the next cell while the mouse
// is still on this one.
void ValueTableEditor::OnValueMouseMove(Qt::MouseButtons buttons, int row, int col) {
  MoveCursor(row, col);
  if (row == 0 && col == 0) return;
  const bool left = buttons & Qt::LeftButton, right = buttons & Qt::RightButton;
  if ((left || right) && condition_.IsValueCell(row, col)) {
    const int v = condition_.CellValue(row, col);
    if (v == 0 && condition_.dragSkipsZero) return;
    // If both buttons are down, the left one wins. The state it gives depends on whether recovery
    // mode is on.
    model_.SetState(currentKind_, v, left ? model_.ModeState() : kValueExcluded);
    PaintValue(v);
    editPending_ = true;
    return;
  }
  // Reached when no button is held or when the drag has left the value cells for a header, so
  // marks made so far are recounted at that point.
  if (editPending_) ApplyPendingEdit();
}

// Keys do the work of the two mouse buttons; 8 is Backspace. On a value cell the cursor moves on,
// so that repeated keys walk through the grid.
void ValueTableEditor::OnValueKey(int ascii) {
  const int row = values_->Row(), col = values_->Col();
  if (condition_.emptyCornerTest && values_->TextMatrix(row, col).isEmpty()) return;
  CellOperation op;
  switch (ascii) {
    case ' ': case '+': case 'S': case 's': op = CellOperation::Set; break;
    case 8: case '-': case 'C': case 'c': op = CellOperation::Clear; break;
    default: return;
  }
  const bool header = row == 0 || col == 0;
  ApplyCellOperation(op);
  SetValueGridShown(true);
  // On a header the cursor is put back where it was, whatever ApplyCellOperation chose, so that
  // the next key acts on the same row or column.
  if (header) {
    values_->setFocus();
    MoveCursor(row, col);
  }
}

// ------------------------------------------------------------- buttons

void ValueTableEditor::OnBulk(BulkButton button) {
  model_.ApplyBulk(currentKind_, button);
  SetValueGridShown(false);
  // Only ClearAll asks for the full repaint, since it leaves cells without a mark that have to
  // lose their colour.
  RepaintValueGrid(button == BulkButton::ClearAll);
  SetValueGridShown(true);
  editPending_ = true;
  ApplyPendingEdit();
}

// Switches between marking presences and marking recoveries. The level box is visible only in
// recovery mode. No value changes here, so no recount is due.
void ValueTableEditor::OnModeButton() {
  QPushButton* b = comConRec_[0];
  if (!model_.RecoveryMode()) {
    combos_->show();
    model_.SetRecoveryMode(true);
    PaintButton(b, kValueRecoveryColour);
    b->setText("Recupero");
  } else {
    PaintButton(b, kValueAcceptedColour);
    combos_->hide();
    model_.SetRecoveryMode(false);
    b->setText("Presenze");
  }
}

// Paints the pair so that one button is lit and the other plain, and stores the choice in the
// settings. The value grid is not repainted here.
void ValueTableEditor::OnReachableButton(bool only) {
  PaintButton(comConRec_[6], only ? kValueRecoveryColour : -1);
  PaintButton(comConRec_[7], only ? -1 : kValueRecoveryColour);
  state_.settings.ReachableOnly = only ? 1 : 0;
}

void ValueTableEditor::OnLevelChosen(int index) {
  // An index equal to the level already held is no edit: that is how ShowKind can set the box
  // without causing a recount. The statistics are refreshed in both cases.
  if (index >= 0 && index != model_.Level(currentKind_)) {
    model_.SetLevel(currentKind_, index);
    editPending_ = true;
    ApplyPendingEdit();
  }
  RefreshStatistics();
}

void ValueTableEditor::OnActivation(int i, bool checked) {
  if (loading_) return;
  model_.SetActive(i + 1, checked);
  editPending_ = true;
  ApplyPendingEdit();
  RefreshStatistics();
}

void ValueTableEditor::OnReset() {
  model_.ResetKind(currentKind_);
  ShowKind();
  editPending_ = true;
  // If the box was off, this fires OnActivation, which applies the waiting edit at once; the call
  // below then finds nothing to do when live recount is on. If the box was already on, no signal
  // comes and the call below does the work. Either way there is one recount.
  checks_[static_cast<std::size_t>(currentKind_ - 1)]->setChecked(true);
  ApplyPendingEdit();
  RefreshStatistics();
}

// ------------------------------------------------------------- live recount

void ValueTableEditor::ApplyPendingEdit() {
  state_.shell.CurrentConditionId = kinds_->Row() + condition_.currentIdOfFirstKind;
  if (editPending_ && liveRecount_) {
    // Lowered before the run, so that a call arriving during the recount does not start a second
    // one.
    editPending_ = false;
    RunEditorRecount();
    ShowSystemDistribution();
  }
}

void ValueTableEditor::RunEditorRecount() {
  services_.RecountAfterChange(*this);
}

Byte ValueTableEditor::RecountOwnerCode() const { return condition_.recountOwner; }

// Takes the kinds whose box is off out of the coming run and locks the kind list, so that the
// current kind cannot be changed from it meanwhile. RunFinished unlocks it again.
void ValueTableEditor::PrepareRun() {
  model_.TakeUnmarkedKindsOutOfPlay();
  kinds_->setEnabled(false);
  progress_.StartRun();
}

void ValueTableEditor::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(condition_.recountOwner, done, total, columns);
}

void ValueTableEditor::RunFinished() {
  kinds_->setEnabled(true);
  // The check boxes are the record of what the user wants: each kind's activity is written back
  // from them after PrepareRun has altered the model.
  for (int i = 0; i < condition_.kindCount; ++i) model_.SetActive(i + 1, checks_[static_cast<std::size_t>(i)]->isChecked());
  ShowSystemDistribution();
}

// ------------------------------------------------------------- statistics

void ValueTableEditor::RefreshStatistics() {
  // Nothing is worked out while the panel is hidden; ToggleStatistics computes the archive figures
  // when it opens.
  if (!statisticsShown_) return;
  ComputeArchiveStatistics();
  ShowSystemDistribution();
}

// Sets up the title row and one row per value. A value whose row would fall on the titles or past
// the end is skipped, here and wherever rows are filled.
void ValueTableEditor::LayOutStatisticsGrid() {
  const ValueTableCondition& c = condition_;
  stats_->SetRows(c.StatisticsRows());
  stats_->SetCols(8);
  stats_->SetFixedCols(0);
  stats_->SetFixedRows(1);
  for (int col = 0; col < 7; ++col) stats_->SetTextMatrix(0, col, kStatisticsTitles[col]);
  stats_->SetTextMatrix(0, 7, QString::fromStdString(c.lastStatisticsTitle));
  for (int v = c.firstValue; v <= c.lastValue; ++v) {
    const int row = c.StatisticsRowOf(v);
    if (row < 1 || row >= stats_->Rows()) continue;
    stats_->SetTextMatrix(row, 1, QString::number(v));
    stats_->SetCellBackColorAt(row, 0, kHeaderColourA);
  }
  for (int col = 0; col < 8; ++col) {
    stats_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
    stats_->SetColWidth(col, kStatisticsWidths[col]);
  }
  for (int row = 0; row < stats_->Rows(); ++row) stats_->SetRowHeight(row, c.statisticsRowHeightTwips);
}

void ValueTableEditor::ComputeArchiveStatistics() {
  std::vector<ValueStat> values;
  std::string notice;
  // The kvt:: is needed: this member hides the free function of the same name. Rows are written
  // only if the computation succeeds, but the notice is passed on in both cases.
  if (kvt::ComputeArchiveStatistics(state_, condition_, currentKind_, values, notice)) WriteArchiveStatistics(values);
  TellStatisticsArchiveNotice(*state_.hooks, notice, archiveNoticeTold_);
}

void ValueTableEditor::WriteArchiveStatistics(const std::vector<ValueStat>& values) {
  stats_->setUpdatesEnabled(false);
  // Rows in value order again, should the user have sorted them.
  if (sortOrder_ != 0) SortStatistics(1, kSortNumericAscending);
  for (const ValueStat& v : values) {
    const int row = condition_.StatisticsRowOf(v.value);
    if (row < 1 || row >= stats_->Rows()) continue;
    WriteValueStatistics(*stats_, row, v);
  }
  stats_->setUpdatesEnabled(true);
}

// Writes column 0, the count of each value in the system. It sorts by value first for the same
// reason as WriteArchiveStatistics, so a sort chosen by the user is lost after a recount.
void ValueTableEditor::ShowSystemDistribution() {
  const ValueTableCondition& c = condition_;
  stats_->setUpdatesEnabled(false);
  SortStatistics(1, kSortNumericAscending);
  for (int v = c.firstValue; v <= c.lastValue; ++v) {
    const int row = c.StatisticsRowOf(v);
    if (row < 1 || row >= stats_->Rows()) continue;
    const std::int32_t n = c.Distribution(state_, currentKind_, v);
    // Str puts a blank before the number, so 12 reads " 12", where to_string gives "12".
    stats_->SetTextMatrix(row, 0, QString::fromStdString(c.distributionLeadingBlank ? Str(n) : std::to_string(n)));
  }
  stats_->setUpdatesEnabled(true);
}

void ValueTableEditor::OnStatisticsHeaderClick() {
  if (stats_->MouseRow() != 0 || stats_->MouseCol() < 0) return;
  const int col = stats_->MouseCol();
  // Descending first, then in turn.
  sortOrder_ = sortOrder_ == kSortNumericDescending ? kSortNumericAscending : kSortNumericDescending;
  SortStatistics(col, sortOrder_);
}

void ValueTableEditor::SortStatistics(int col, int code) { SortStatisticsGrid(*stats_, col, code); }

// Closing returns the window to its closed size; opening only ever enlarges it, so a window the
// user has made bigger stays so.
void ValueTableEditor::ToggleStatistics() {
  const ValueTableCondition& c = condition_;
  if (statisticsShown_) {
    statisticsShown_ = false;
    frame4_->hide();
    frame1_->hide();
    resize(ClosedSize());
    StatisticsPanelClosed();
  } else {
    ComputeArchiveStatistics();
    statisticsShown_ = true;
    frame4_->show();
    frame1_->show();
    const QSize shown = TwipsSize(std::max(c.statisticsShownWidth, StatisticsRightTwips()), c.statisticsShownHeight);
    resize(std::max(width(), shown.width()), std::max(height(), shown.height()));
  }
  // Called outright because a resize to the size the window already has brings no resize event.
  LayOut();
}

QSize ValueTableEditor::ClosedSize() const {
  const ValueTableCondition& c = condition_;
  QSize size = TwipsSize(c.statisticsHiddenWidth, c.statisticsHiddenHeight);
  // The value grid, as large as its cells, and "OK" whole inside the window.
  const int margin = TwipsToPixelsX(120);
  for (const QWidget* w : {static_cast<const QWidget*>(values_), static_cast<const QWidget*>(cancella_[1])})
    size.setWidth(std::max(size.width(), w->geometry().right() + 1 + margin));
  return size;
}

// Where the statistics panel ends, with the margin its left side keeps: the
// shown window is at least this wide, as some forms' own widths end a few
// twips short of the panel they hold.
int ValueTableEditor::StatisticsLeftTwips() const {
  return condition_.statisticsLeftTwips > 0 ? condition_.statisticsLeftTwips : kStatisticsLeft;
}
// With the default left edge this gives 8100 + 5520 + 60 = 13680 twips.
int ValueTableEditor::StatisticsRightTwips() const { return StatisticsLeftTwips() + kStatisticsWidth + 60; }

// Stretches the statistics frame to the window's height and puts the button frame right below it.
// At 7500 twips with the default top of 60, the frame is 6150 high and the buttons start at 6270.
// A top of 360 cuts the height to 5850, so the buttons stay at 6270. The frame never goes below
// 1000.
void ValueTableEditor::LayOut() {
  const int h = PixelsToTwipsY(height());
  const int top = condition_.statisticsTopTwips > 0 ? condition_.statisticsTopTwips : 60;
  const int frameHeight = std::max(1000, h - 650 - 700 - (top - 60));
  const int left = StatisticsLeftTwips();
  frame1_->setGeometry(TwipsRect(left, top, kStatisticsWidth, frameHeight));
  stats_->setGeometry(TwipsRect(60, 300, kStatisticsWidth - 120, frameHeight - 400));
  frame4_->setGeometry(TwipsRect(left, top + frameHeight + 60, kStatisticsWidth, 720));
}

void ValueTableEditor::resizeEvent(QResizeEvent* event) {
  RuleEditorDialog::resizeEvent(event);
  LayOut();
}

void ValueTableEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    services_.ShowHelp(condition_.helpTopic);
    return;
  }
  RuleEditorDialog::keyPressEvent(event);
}

bool ValueTableEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == values_) {
    if (event->type() == QEvent::KeyPress) {
      // Handled here, before the grid's own search by typed text.
      auto* ke = static_cast<QKeyEvent*>(event);
      int ascii = 0;
      if (ke->key() == Qt::Key_Backspace)
        ascii = 8;
      else if (!ke->text().isEmpty())
        ascii = ke->text().front().unicode();
      // The same keys as in OnValueKey: one added there must be added here as well, or it goes to
      // the grid instead. Returning true keeps the key from the grid.
      if (ascii == ' ' || ascii == '+' || ascii == 'S' || ascii == 's' || ascii == 8 || ascii == '-' ||
          ascii == 'C' || ascii == 'c') {
        OnValueKey(ascii);
        return true;
      }
    } else if (event->type() == QEvent::KeyRelease && ReleaseActs(values_, *static_cast<QKeyEvent*>(event))) {
      ApplyPendingEdit();
    }
  }
  return RuleEditorDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------- closing

bool ValueTableEditor::KeepOpen(bool ok) {
  if (!ok) return false;
  const int kind = model_.CheckRecoveriesWithoutLevel([this](int k) {
    kinds_->SetRow(k - 1);  // selects the kind
    PaintButton(comConRec_[0], kValueRecoveryColour);
    comConRec_[0]->setText("Recupero");
    ShowKind();
    combos_->show();
    combos_->setFocus();
    model_.SetRecoveryMode(true);
    return AskMissingLevel(state_);
  });
  return kind != 0;
}

// Deals with an edit that has not been recounted when the window is about to close, for example
// because live recount was off.
bool ValueTableEditor::SettlePendingRecount(bool ok) {
  return SettleWaitingEdit(editPending_, liveRecount_, ok, [this] { ApplyPendingEdit(); });
}

// On OK the conditions are marked as changed only if the model reports so. On cancel the copies
// saved by Load are put back, undoing the edits made in the meantime.
void ValueTableEditor::Closing(bool ok) {
  if (ok) {
    if (model_.FinishConfirmed()) services_.MarkConditionsChanged();
    return;
  }
  model_.RestoreCopies();
}

}  // namespace kvt
