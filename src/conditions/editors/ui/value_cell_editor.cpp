/*
 * Runs a modal window where the user accepts, excludes or gives a level to numbered values, one
 * row per sub-condition, over one or more grids. The constructor builds the controls, saves copies
 * of the tables and fills the cells; from then on an edit goes to the model, is repainted and
 * marks a change as pending. RecountIfChanged turns pending changes into one recount when live
 * recounting is on, and the statistics follow the selected row. Closing with OK finishes the
 * model's edits, and cancelling restores the copies. The flags loading_, fillingCombos_ and
 * moving_ tell the handlers that code, not the user, is changing a control.
 */
#include "conditions/editors/ui/value_cell_editor.h"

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
#include "conditions/editors/ui/statistics_grid.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "conditions/editors/value_table_model.h"
#include "conditions/engine/run_utilities.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kBlack = FlexGrid::kBlack;
constexpr std::int32_t kWhite = 16777215;
constexpr int kSortNumericAscending = 3;
constexpr int kSortNumericDescending = 4;
constexpr int kDistributionColour = 12640511;
// Three equal channels of eight bits each, which make a grey: 159 + 40704 + 10420224 = 10461087.
// With equal channels the byte order does not matter.
constexpr std::int32_t kActiveCellColour = 159 + 256 * 159 + 65536 * 159;

// Indexed by column together with kStatisticsWidths, so both lists must keep the same order; the
// eighth entry is used only when the condition has a percent column.
const char* const kStatisticsTitles[8] = {"Distr.Sistema", "Val.", "Usciti", "Frequenza",
                                          "Ritardo",       "Rit.Max", "Ciclo", "%"};
constexpr int kStatisticsWidths[8] = {1000, 600, 900, 900, 800, 800, 500, 500};

// Layout of the window, twips.
constexpr int kGridTop = 300;
constexpr int kStatisticsFrameWidth = 6240;
constexpr int kButtonWidth = 1100, kButtonHeight = 375;

// Whatever is neither accepted nor a recovery comes out black, a byte outside the known states
// included; FillValueCells therefore skips such bytes before it paints.
std::int32_t StateColour(Byte s) {
  return s == kValueAccepted ? kValueAcceptedColour : s == kValueRecovery ? kValueRecoveryColour : kBlack;
}

}  // namespace

// The order is fixed: BuildControls takes the number of rows from model_, and Load writes into the
// controls just built. A derived window does not exist yet at this point, so virtual calls made
// from here reach this class's versions.
ValueCellEditor::ValueCellEditor(ProgramState& state, RuleEditorServices& services,
                                 const ValueCellCondition& condition, QWidget* parent)
    : RuleEditorDialog(state, services, condition.leftSlot, condition.topSlot, parent),
      condition_(condition),
      model_(state, condition) {
  setObjectName(QString::fromStdString(condition.windowName));
  setWindowTitle(QString::fromStdString(condition.caption));
  setModal(true);
  BuildControls();
  Load();
}

ValueCellEditor::~ValueCellEditor() { services_.ForgetWindow(*this); }

// The second index counts from the first value, not from zero: with firstValue 1, the box of value
// 3 is entry 2 of its row. Nothing is checked here, and combos_ is empty when the window has its
// own value grid.
QComboBox* ValueCellEditor::CombRec(int v, int row) const {
  return combos_[static_cast<std::size_t>(row)][static_cast<std::size_t>(v - condition_.firstValue)];
}

std::int32_t ValueCellEditor::CellColour(int v, int row) const {
  return GridOfRow(row)->CellBackColorAt(GridRow(row), ValueColumn(v));
}

// Goes from a column back to its value, and gives nothing for the label, the activation cell or a
// value past the row's own last. With the values starting at column 1 and firstValue 0, column 4
// is value 3; in a row whose last value is 2 it gives nothing.
std::optional<int> ValueCellEditor::ValueOfColumn(int row, int col) const {
  const int v = col - FirstValueColumn() + condition_.firstValue;
  if (row < 0 || row >= model_.RowCount() || v < condition_.firstValue || v > model_.Last(row)) return std::nullopt;
  return v;
}

// Zero or less in the condition means one grid for all the rows. The result is at least 1, since
// other methods divide by it.
int ValueCellEditor::RowsPerGrid() const {
  return condition_.rowsPerGrid > 0 ? condition_.rowsPerGrid : std::max(1, model_.RowCount());
}

// The longest row of the grid sets its number of columns; shorter rows fill up with "--" cells.
// With six rows per grid, grid 1 looks at rows 6 to 11, or up to the last row there is.
int ValueCellEditor::LastOfGrid(int g) const {
  int last = condition_.firstValue;
  for (int r = g * RowsPerGrid(); r < std::min(model_.RowCount(), (g + 1) * RowsPerGrid()); ++r)
    last = std::max(last, model_.Last(r));
  return last;
}

// Rounds up, so that a partly filled grid counts: 13 rows at six per grid give (13 + 5) / 6 = 3.
// No rows would give no grids, while BuildControls takes the first one, so the model needs at
// least one row.
int ValueCellEditor::GridCount() const { return (model_.RowCount() + RowsPerGrid() - 1) / RowsPerGrid(); }

FlexGrid* ValueCellEditor::GridOfRow(int row) const {
  return grids_[static_cast<std::size_t>(row / RowsPerGrid())];
}

// A grid counts its rows from zero, the model counts through all the grids: row 2 of grid 1, at
// six per grid, is model row 8.
int ValueCellEditor::CurrentRow(int g) const {
  return g * RowsPerGrid() + grids_[static_cast<std::size_t>(g)]->Row();
}

int ValueCellEditor::HelpTopic() const { return condition_.helpTopic; }

void ValueCellEditor::BuildControls() {
  const ValueCellCondition& c = condition_;
  const int kGridLeft = c.valueGridLeftTwips;
  const int kCellRowHeight = c.cellRowHeightTwips;
  const int kComboRowHeight = 360;
  const int rows = model_.RowCount();
  const int values = c.ValueCount();
  const bool beside = c.levelBoxesBesideGrid;
  const int rowHeight = beside ? c.gridRowHeightTwips : kCellRowHeight;
  // The designed width, or more where a row's name would not fit whole.
  rowLabelTwips_ = c.rowLabelWidthTwips;
  if (c.rowLabelColumn)
    for (int r = 0; r < rows; ++r)
      rowLabelTwips_ = std::max(
          rowLabelTwips_, PixelsToTwipsX(fontMetrics().horizontalAdvance(QString::fromStdString(c.RowLabel(r))) + 12));
  const int labelWidth = c.rowLabelColumn ? rowLabelTwips_ : 0;
  const int activationWidth = c.activationCellWidthTwips > 0 ? c.activationCellWidthTwips : c.cellWidthTwips;
  const int rowsPerGrid = RowsPerGrid();
  const int gridCount = GridCount();
  auto gridValues = [&](int g) { return LastOfGrid(g) - c.firstValue + 1; };
  auto gridWidthOf = [&](int g) {
    return labelWidth + gridValues(g) * c.cellWidthTwips + (c.activationCells ? activationWidth : 0) + 60;
  };
  int gridWidth = 0;
  // The widest grid sets the width for all of them, so that frames and whatever stands to their
  // right line up.
  for (int g = 0; g < gridCount; ++g) gridWidth = std::max(gridWidth, gridWidthOf(g));
  const int clearWidth = c.clearCellPerRow ? 760 : 0;
  const int comboLeft = beside ? kGridLeft + gridWidth + clearWidth + 120 : kGridLeft + labelWidth;
  // Each grid with its level boxes under it makes one block.
  const int comboOffset = rowsPerGrid * kCellRowHeight + 120;
  const int blockHeight = comboOffset + rowsPerGrid * kComboRowHeight + 120;
  const int comboTop = beside ? kGridTop : kGridTop + comboOffset;
  const int comboStep = beside ? c.levelBoxStepTwips : c.cellWidthTwips;
  // A row-name column made wider takes its room from the activation boxes'
  // margin, so that the frame keeps its designed width where it can.
  const int widened = labelWidth - (c.rowLabelColumn ? c.rowLabelWidthTwips : 0);
  // A name column 300 twips wider leaves 1900 for the activation area; one 800 wider would leave
  // 1400, so the floor of 1700 holds and the frame grows instead.
  const int activationArea = c.framePerGrid ? 900 : std::max(1700, 2200 - widened);
  int frameWidth = beside ? comboLeft + values * comboStep + 120 : gridWidth + activationArea + (kGridLeft - 120);
  int frameHeight = beside ? kGridTop + rows * rowHeight + 180
                           : kGridTop + (c.framePerGrid ? 1 : gridCount) * blockHeight;
  setFixedWidth(TwipsToPixelsX(c.width));
  setMinimumHeight(HeightThatFitsASmallScreen(TwipsToPixelsY(c.closedHeight)));
  // LayOut uses frames that are only made further down. Qt holds back the resize event of a window
  // not yet shown, so this call does not reach it.
  resize(TwipsToPixelsX(c.width), HeightThatFitsASmallScreen(TwipsToPixelsY(c.closedHeight)));

  const int frames = c.framePerGrid ? gridCount : 1;
  const int perLine = std::max(1, c.gridFramesPerLine);
  for (int f = 0; f < frames; ++f) {
    auto* box = new QGroupBox(QString::fromStdString(c.GridCaption(f)), this);
    box->setObjectName(QString("FramCondizione%1").arg(f));
    box->setGeometry(TwipsRect(120 + (f % perLine) * (frameWidth + 60), 60 + (f / perLine) * (frameHeight + 60),
                               frameWidth, frameHeight));
    gridFrames_.push_back(box);
  }
  framCondizione_ = gridFrames_.front();
  // The frames' whole height, for what stands under them.
  const int framesHeight = ((frames + perLine - 1) / perLine) * (frameHeight + 60) - 60;

  const std::vector<std::string> levels = LevelBoxEntries();
  for (int g = 0; g < gridCount; ++g) {
    QGroupBox* parent = c.framePerGrid ? gridFrames_[static_cast<std::size_t>(g)] : framCondizione_;
    const int gridTop = kGridTop + (c.framePerGrid ? 0 : g * blockHeight);
    // The last grid may be shorter: of 13 rows at six per grid, grid 2 gets min(13, 18) - 12 = 1.
    const int gridRows = std::min(rows, (g + 1) * rowsPerGrid) - g * rowsPerGrid;
    auto* grid = new FlexGrid(parent);
    grid->setObjectName(gridCount == 1 ? QString("MSFColFilRis") : QString("MSFColFilRis%1").arg(g));
    grid->SetRows(gridRows);
    grid->SetCols(FirstValueColumn() + gridValues(g) + (c.activationCells ? 1 : 0));
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->setGeometry(TwipsRect(kGridLeft, gridTop, gridWidthOf(g), gridRows * rowHeight + 60));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->TrackMouse(true);
    grid->installEventFilter(this);
    grids_.push_back(grid);
    // The grid is hidden but stays in grids_, so GridOfRow and MoveCursor still find one for each
    // row. Level boxes and activation boxes are not made for it, which is why combos_ and checks_
    // stay empty in such a window.
    if (c.ownValueGrid) {
      grid->hide();
      continue;
    }

    for (int gr = 0; gr < gridRows; ++gr) {
      const int r = g * rowsPerGrid + gr;
      std::vector<QComboBox*> line;
      for (int v = c.firstValue; v <= LastOfGrid(g); ++v) {
        auto* box = new QComboBox(parent);
        box->setObjectName(rows == 1 ? QString("CombRec%1").arg(v) : QString("CombRec%1_%2").arg(r).arg(v));
        for (const std::string& e : levels) box->addItem(QString::fromStdString(e));
        const std::int32_t colour = c.LevelBoxColour(r);
        NarrowLevelBox(box, colour >= 0 ? ColorFromLong(colour).name() : QString());
        if (beside)
          box->setGeometry(TwipsRect(comboLeft + (v - c.firstValue) * comboStep, comboTop + r * rowHeight + 15,
                                     comboStep - 40, rowHeight - 30));
        else
          box->setGeometry(TwipsRect(kGridLeft + labelWidth + 30 + (v - c.firstValue) * c.cellWidthTwips,
                                     gridTop + comboOffset + gr * kComboRowHeight, c.cellWidthTwips - 20, 330));
        // A level set from code and one the user picks, even the one shown.
        connect(box, &QComboBox::currentIndexChanged, this, [this, r, v](int i) { OnLevelChosen(r, v, i); });
        // Picking a different entry emits both signals, so OnLevelChosen runs twice for one choice
        // and has to bear the repetition.
        connect(box, &QComboBox::activated, this, [this, r, v](int i) { OnLevelChosen(r, v, i); });
        line.push_back(box);
      }
      // Grids and their rows are walked in ascending order, so the position in combos_ is the
      // model's row; checks_ below relies on the same order.
      combos_.push_back(std::move(line));
      // Here the switch is a cell of the grid, its state kept in activationCells_, and no check
      // box exists for CheckCol to return.
      if (c.activationCells) continue;
      auto* check = new QCheckBox(QString::fromStdString(c.activationCaption), parent);
      check->setObjectName(rows == 1 ? QString("CheckCol") : QString("CheckCol%1").arg(r));
      check->setGeometry(TwipsRect(kGridLeft + gridWidthOf(g) + (c.framePerGrid ? 60 : 200),
                                   gridTop + gr * kCellRowHeight + (c.framePerGrid ? 0 : 60), c.framePerGrid ? 700 : 1500,
                                   std::min(300, kCellRowHeight)));
      connect(check, &QCheckBox::toggled, this, [this, r](bool on) { OnActivation(r, on); });
      checks_.push_back(check);
    }
  }
  cells_ = grids_.front();
  imageHelp_ = new QToolButton(framCondizione_);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setText("?");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(kGridLeft + gridWidth + 200, comboTop, 330, 330));
  if (beside) imageHelp_->hide();
  if (c.clearCellPerRow) {
    clearCells_ = new FlexGrid(framCondizione_);
    clearCells_->setObjectName("MSFlCancella");
    clearCells_->SetRows(rows);
    clearCells_->SetCols(1);
    clearCells_->SetFixedRows(0);
    clearCells_->SetFixedCols(0);
    clearCells_->SetColWidth(0, 700);
    clearCells_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
    for (int r = 0; r < rows; ++r) {
      clearCells_->SetRowHeight(r, rowHeight);
      clearCells_->SetTextMatrix(r, 0, "<--Canc.");
      clearCells_->SetCellBackColorAt(r, 0, c.RowLabelColour(r));
    }
    clearCells_->setGeometry(TwipsRect(kGridLeft + gridWidth + 60, kGridTop, 700 + 40, rows * rowHeight + 60));
    clearCells_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clearCells_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(clearCells_, &FlexGrid::Click, this, [this] { OnClearRow(clearCells_->Row()); });
  }
  if (!c.levelBoxesCaption.empty()) {
    label1_ = new QLabel(QString::fromStdString(c.levelBoxesCaption), framCondizione_);
    label1_->setObjectName("Label1");
    // "Livello -->" stands over the clear cells, the numbers over the boxes.
    label1_->setGeometry(TwipsRect(comboLeft - 900, 40, values * comboStep + 900, 240));
  }

  // The buttons, right of the frame.
  // In the side column: at its top, the progress under them.
  const bool side = c.sideColumnLeftTwips > 0;
  const bool below = (beside || c.buttonsBelowFrame) && !side;
  // The side column goes first, then a left edge given by the condition, then the place under the
  // frame, and last the place to its right. A negative value means "not given", so 0 is a real
  // position.
  const int x = side ? c.sideColumnLeftTwips
                     : c.buttonsLeftTwips >= 0 ? c.buttonsLeftTwips : below ? 120 : 120 + frameWidth + 240;
  const int buttonsTop = c.buttonsTopTwips >= 0 ? c.buttonsTopTwips : below ? 60 + framesHeight + 120 : 0;
  const QString buttonsName = QString::fromStdString(c.buttonsName);
  auto picture = [this, &buttonsName](QStyle::StandardPixmap icon, int index, const char* tip, int left, int top) {
    const QString name = buttonsName + QString::number(index);
    // The UTF-8 bytes are a temporary that lasts to the end of this statement; PictureButton
    // passes them to setObjectName before it returns.
    cancella_[static_cast<std::size_t>(index)] = PictureButton(this, icon, name.toUtf8().constData(), tip, left, top);
  };
  auto button = [this, &buttonsName](const std::string& caption, int index, int left, int top) {
    auto* b = new QPushButton(QString::fromStdString(caption), this);
    b->setObjectName(buttonsName + QString::number(index));
    b->setGeometry(TwipsRect(left, top, kButtonWidth, kButtonHeight));
    b->setAutoDefault(false);
    cancella_[static_cast<std::size_t>(index)] = b;
  };
  // The index in cancella_ is the button's role: 0 clears, 1 is OK, 2 the statistics, 3 cancels, 6
  // the search settings. Slots without a button are null and are tested below.
  if (!c.annullaAsCancella0) picture(QStyle::SP_DialogResetButton, 0, " Azzera condizione ", x, buttonsTop + 180);
  picture(QStyle::SP_FileDialogDetailedView, 2, c.statisticsTip.c_str(), x + 600, buttonsTop + 180);
  picture(QStyle::SP_FileDialogStart, 6, "  Impostazione di ricerca dell'archivio  ", x + 1200, buttonsTop + 180);
  button("OK", 1, x + (below ? 1900 : 0), below ? buttonsTop + 180 : 720);
  // In this arrangement button 0 cancels, and there is neither a clear button nor a button 3.
  const int annulla = c.annullaAsCancella0 ? 0 : 3;
  button(c.annullaCaption, annulla, x + kButtonWidth + 100 + (below ? 1900 : 0), below ? buttonsTop + 180 : 720);
  if (!c.annullaTip.empty()) cancella_[annulla]->setToolTip(QString::fromStdString(c.annullaTip));
  cancella_[6]->hide();
  if (c.clearCellPerRow && !c.annullaAsCancella0) cancella_[0]->hide();  // the rows clear themselves

  progress_ = RecountProgressFrame::Build(this, below ? x + 4500 : x, below ? buttonsTop : 1200);
  // The window's own width, or more when a button would stand beyond its right edge.
  int widthPx = TwipsToPixelsX(c.width);
  // QRect::right() is the last pixel inside, so a button at 100 that is 50 wide gives 149, and the
  // 1 added makes the true edge of 150. A margin of 120 twips follows.
  for (const QPushButton* b : cancella_)
    if (b != nullptr) widthPx = std::max(widthPx, b->geometry().right() + 1 + TwipsToPixelsX(120));
  setFixedWidth(widthPx);
  if (c.rowNameLabel && label1_ == nullptr) {
    // The sub-condition the statistics describe from the opening on.
    label1_ = new QLabel(QString::fromStdString(c.RowName(selectedRow_)), this);
    label1_->setObjectName("Label1");
    label1_->setGeometry(TwipsRect(x, buttonsTop + 760, 4400, 300));
  }

  frame1_ = new QGroupBox("Statistiche sulle colonne in archivio", this);
  frame1_->setObjectName("Frame1");
  frame1_->hide();
  stats_ = new FlexGrid(frame1_);
  stats_->setObjectName("MSFlexGrid2");
  frame3_ = new QGroupBox("Statistiche sulle colonne in archivio", this);
  frame3_->setObjectName("Frame3");
  frame3_->hide();
  years_ = new FlexGrid(frame3_);
  years_->setObjectName("MSFlexGrid1");

  // --- events ---
  for (int g = 0; g < gridCount; ++g) {
    FlexGrid* grid = grids_[static_cast<std::size_t>(g)];
    connect(grid, &FlexGrid::Click, this, [this, g] { OnCellClick(g); });
    connect(grid, &FlexGrid::MouseMove, this,
            [this, g](Qt::MouseButtons buttons, int row, int col) { OnCellMouseMove(g, buttons, row, col); });
    // A drag with the right button ends with no click: its recount follows
    // the button let go.
    connect(grid, &FlexGrid::MouseUp, this, [this](Qt::MouseButton button, int, int) {
      if (button != Qt::LeftButton) RecountIfChanged();
    });
    // MoveCursor sets moving_ so that a cursor moved by code does not change the selected row.
    // With selectionByPointerOnly the cursor never selects from here, and OnCellMouseMove does it
    // instead.
    connect(grid, &FlexGrid::RowColChange, this, [this, g] {
      if (!moving_ && !condition_.selectionByPointerOnly) OnCellRowChange(g);
    });
  }
  connect(years_, &FlexGrid::Click, this, [this] { OnYearGridClick(); });
  // Slot 0 has two meanings, so its handler is chosen by the same flag that placed the button; a
  // mismatch would make "Annulla" clear the condition.
  if (c.annullaAsCancella0)
    connect(cancella_[0], &QPushButton::clicked, this, [this] { CloseWith(false); });
  else
    connect(cancella_[0], &QPushButton::clicked, this, [this] { OnClear(); });
  connect(cancella_[1], &QPushButton::clicked, this, [this] { CloseWith(true); });
  connect(cancella_[2], &QPushButton::clicked, this, [this] { ToggleStatistics(); });
  if (cancella_[3] != nullptr) connect(cancella_[3], &QPushButton::clicked, this, [this] { CloseWith(false); });
  connect(cancella_[6], &QPushButton::clicked, this, [this] { OnSearchSettings(); });
  connect(imageHelp_, &QToolButton::clicked, this, [this] { services_.ShowHelp(condition_.helpTopic); });
  LayOut();
}

// ------------------------------------------------------------- opening

void ValueCellEditor::Load() {
  RestoreFormPosition(this, state_.positions, condition_.leftSlot, condition_.topSlot);
  // The copies come before anything below can alter the tables: a cancel goes back to this point.
  model_.SaveCopies();
  const std::vector<bool> boxes = model_.ActivateIdleRows();
  loading_ = true;
  // Switches are set before FillValueCells, because painting an activation cell reads
  // activationCells_, which SetSwitch sizes at its first call.
  for (int r = 0; r < model_.RowCount(); ++r) SetSwitch(r, boxes[static_cast<std::size_t>(r)]);
  loading_ = false;
  if (condition_.workingActivation) model_.KeepWorkingActivation();
  if (condition_.workingCopies) model_.KeepWorkingCopies();
  FillValueCells();
  SetupStatisticsGrids();
  // Puts the cursor of each grid on its first row. MoveCursor keeps this quiet, so selectedRow_ is
  // not changed by it.
  for (int g = GridCount() - 1; g >= 0; --g) MoveCursor(g * RowsPerGrid(), condition_.firstCursorColumn);
  // Without this setting liveRecount_ is not switched on here, and edits stay pending until
  // SettlePendingRecount deals with them at closing.
  if (state_.system.ImmediateRecount == 1) {
    liveRecount_ = true;
    progress_.frame->show();
    changesPending_ = false;
    progress_.ShowColumns(state_.columns.SystemColumnCount());
  }
  // Needs stored columns to work on. The call to ToggleStatistics opens the panels, since they are
  // still closed during loading.
  if (state_.system.OrthogonalChoice == 0 && state_.system.StatisticsSwitch > 0 &&
      state_.columns.StoredColumnCount > 0) {
    ShowSystemDistribution();
    ToggleStatistics();
  }
}

void ValueCellEditor::FillValueCells() {
  const ValueCellCondition& c = condition_;
  if (c.ownValueGrid) return;  // the derived window paints its grid
  // Painting is held back until the cells are written and the grids have their final size, so the
  // user sees one change and not hundreds.
  for (FlexGrid* grid : grids_) grid->setUpdatesEnabled(false);
  for (int r = 0; r < model_.RowCount(); ++r) {
    FlexGrid* grid = GridOfRow(r);
    const int gr = GridRow(r);
    grid->SetRowHeight(gr, c.levelBoxesBesideGrid ? c.gridRowHeightTwips : c.cellRowHeightTwips);
    if (c.rowLabelColumn) {
      grid->SetColWidth(0, rowLabelTwips_);
      grid->SetColAlignment(0, FlexGrid::AlignCenterCenter);
      grid->SetTextMatrix(gr, 0, QString::fromStdString(c.RowLabel(r)));
      grid->SetCellBackColorAt(gr, 0, c.RowLabelColour(r));
    }
    // Runs to the last value of the grid, not of the row, so that the surplus cells of a shorter
    // row get their "--" too.
    for (int v = c.firstValue; v <= LastOfGrid(r / RowsPerGrid()); ++v) {
      const int col = ValueColumn(v);
      grid->SetColWidth(col, c.cellWidthTwips);
      grid->SetColAlignment(col, FlexGrid::AlignCenterCenter);
      grid->SetTextMatrix(gr, col, QString::fromStdString(Editable(r, v) ? Str(v) : std::string("--")));
    }
    if (c.activationCells) {
      grid->SetColWidth(ActivationColumn(),
                        c.activationCellWidthTwips > 0 ? c.activationCellWidthTwips : c.cellWidthTwips);
      grid->SetColAlignment(ActivationColumn(), FlexGrid::AlignCenterCenter);
      PaintActivationCell(r);
    }
  }
  // Setting the boxes emits currentIndexChanged; without this flag each one would come back
  // through OnLevelChosen as a choice of the user.
  fillingCombos_ = true;
  for (int r = 0; r < model_.RowCount(); ++r)
    for (int v = c.firstValue; v <= LastOfGrid(r / RowsPerGrid()); ++v) {
      // A state outside 0..2 leaves the cell as it is.
      if (model_.State(r, v) <= kValueRecovery) PaintCell(r, v);
      ShowLevel(r, v);
    }
  fillingCombos_ = false;
  // Cells rounded to whole pixels can end a pixel or two past the grid laid
  // out in twips: the grid holds its columns whole.
  for (FlexGrid* grid : grids_)
    if (const int w = grid->CellsSize().width(); w > grid->width()) grid->resize(w, grid->height());
  for (FlexGrid* grid : grids_) grid->setUpdatesEnabled(true);
}

void ValueCellEditor::SetupStatisticsGrids() {
  const ValueCellCondition& c = condition_;
  // One row per value under the heading: for values 1 to 20 there are 21 rows, and value 20 stands
  // on row 20. ComputeArchiveStatistics and ShowSystemDistribution use the same reckoning.
  stats_->SetRows(c.ValueCount() + 1);
  const int columns = c.percentColumn ? 8 : 7;
  stats_->SetCols(columns);
  stats_->SetFixedRows(1);
  stats_->SetFixedCols(0);
  for (int col = 0; col < columns; ++col) {
    stats_->SetTextMatrix(0, col, kStatisticsTitles[col]);
    stats_->SetColWidth(col, kStatisticsWidths[col]);
    stats_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
  }
  for (int row = 0; row < stats_->Rows(); ++row) stats_->SetRowHeight(row, c.statisticsRowHeightTwips);
  for (int v = c.firstValue; v <= c.lastValue; ++v) {
    const int row = v - c.firstValue + 1;
    stats_->SetTextMatrix(row, 1, QString::fromStdString(Trim(Str(v)) + c.valueLabelSuffix));
    stats_->SetCellBackColorAt(row, 0, kDistributionColour);
  }
  // Only the heading exists at first, with column 0 left for the year; ComputeArchiveStatistics
  // adds the rows.
  years_->SetRows(1);
  years_->SetCols(c.ValueCount() + 1);
  years_->SetFixedRows(1);
  years_->SetFixedCols(0);
  for (int col = 0; col < years_->Cols(); ++col) {
    years_->SetColWidth(col, c.yearColumnWidthTwips);
    years_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
  }
  for (int v = c.firstValue; v <= c.lastValue; ++v)
    years_->SetTextMatrix(0, v - c.firstValue + 1, QString::fromStdString(Str(v)));
}

// ------------------------------------------------------------- value cells

void ValueCellEditor::PaintCell(int row, int v) {
  FlexGrid* grid = GridOfRow(row);
  const int col = ValueColumn(v);
  const Byte s = model_.State(row, v);
  grid->SetCellBackColorAt(GridRow(row), col, StateColour(s));
  // The value stays readable on black.
  grid->SetCellForeColorAt(GridRow(row), col, s == kValueExcluded ? kWhite : kBlack);
}

// The switch lives in one of two places, the vector for activation cells and own grids or else the
// check box. Readers go through here so that they need not know which.
bool ValueCellEditor::SwitchOn(int row) const {
  if (condition_.activationCells || condition_.ownValueGrid) return activationCells_[static_cast<std::size_t>(row)];
  return CheckCol(row)->isChecked();
}

// Sets the switch without the handler of a user's change.
void ValueCellEditor::SetSwitch(int row, bool on) {
  if (condition_.activationCells || condition_.ownValueGrid) {
    // Grows the vector at the first call. SwitchOn indexes it unchecked, so a row's switch must
    // have been set once before it is read.
    activationCells_.resize(static_cast<std::size_t>(model_.RowCount()), false);
    activationCells_[static_cast<std::size_t>(row)] = on;
    if (condition_.activationCells) PaintActivationCell(row);
    return;
  }
  // The former value is put back, not false: Load calls this with loading_ already set and still
  // needs it afterwards.
  const bool was = loading_;
  loading_ = true;
  CheckCol(row)->setChecked(on);
  loading_ = was;
}

void ValueCellEditor::PaintActivationCell(int row) {
  const bool on = SwitchOn(row);
  FlexGrid* grid = GridOfRow(row);
  const auto i = static_cast<std::size_t>(row);
  // Until the user first switches a row, it keeps the opening words, and its "off" cell is white
  // with black text; afterwards "off" is black with white text. The size test covers the time
  // before any switch, when activationToggled_ is still empty.
  if (condition_.openingActivationWords && (i >= activationToggled_.size() || !activationToggled_[i])) {
    grid->SetTextMatrix(GridRow(row), ActivationColumn(), on ? "Attivo" : "Disattivo");
    grid->SetCellBackColorAt(GridRow(row), ActivationColumn(), on ? kActiveCellColour : kWhite);
    grid->SetCellForeColorAt(GridRow(row), ActivationColumn(), kBlack);
    return;
  }
  grid->SetTextMatrix(GridRow(row), ActivationColumn(), on ? "Attiva" : "Disattiva");
  grid->SetCellBackColorAt(GridRow(row), ActivationColumn(), on ? kActiveCellColour : kBlack);
  grid->SetCellForeColorAt(GridRow(row), ActivationColumn(), on ? kBlack : kWhite);
}

void ValueCellEditor::ShowLevel(int row, int v) {
  const Long level = model_.Level(row, v);
  QComboBox* box = CombRec(v, row);
  const bool was = fillingCombos_;
  fillingCombos_ = true;
  // A level without an entry empties the box: with five entries, levels 0 to 4 are shown, while 5
  // or a negative level gives index -1.
  box->setCurrentIndex(level >= 0 && level < box->count() ? static_cast<int>(level) : -1);
  fillingCombos_ = was;
}

void ValueCellEditor::MoveCursor(int row, int col) {
  moving_ = true;
  GridOfRow(row)->SetRow(GridRow(row));
  GridOfRow(row)->SetCol(col);
  moving_ = false;
}

void ValueCellEditor::ShowRowName(int row) {
  if (condition_.rowNameLabel && label1_ != nullptr) label1_->setText(QString::fromStdString(condition_.RowName(row)));
}

void ValueCellEditor::ApplyCellAction(int g, CellAction action) {
  // Acts on the cell under the grid's cursor, so the cursor must be there already; the mouse
  // handler moves it before a drag or a click, the key handler only afterwards.
  const int row = CurrentRow(g), col = grids_[static_cast<std::size_t>(g)]->Col();
  if (condition_.activationCells && col == ActivationColumn() && row >= 0 && row < model_.RowCount()) {
    // Any edit of the activation cell switches the row in or out of play.
    changesPending_ = true;
    activationToggled_.resize(static_cast<std::size_t>(model_.RowCount()), false);
    // Marked before SetSwitch, which repaints the cell at once and picks its words and colours by
    // this mark.
    activationToggled_[static_cast<std::size_t>(row)] = true;
    SetSwitch(row, !SwitchOn(row));
    model_.SetActive(row, SwitchOn(row));
    if (condition_.activationRefreshesStatistics) RefreshStatisticsIfShown();
    return;
  }
  const std::optional<int> value = ValueOfColumn(row, col);
  if (!value) return;
  const int v = *value;
  changesPending_ = true;
  // Read before the action, which may take the cell out of recovery; the level box is then filled
  // again from the model. Painting comes last because it shows the new state.
  const bool hadLevel = model_.State(row, v) == kValueRecovery;
  model_.ApplyCellAction(row, v, action);
  if (hadLevel) ShowLevel(row, v);
  PaintCell(row, v);
}

void ValueCellEditor::OnCellClick(int g) {
  // A label: nothing at all, not even the end of a drag.
  if (condition_.rowLabelColumn && grids_[static_cast<std::size_t>(g)]->Col() == 0) return;
  if (dragPainted_) {
    // The click ends a drag that painted the cell: not a click of its own,
    // but the drag's recount follows now, so that the count shown is that
    // of the cells shown.
    dragPainted_ = false;
    RecountIfChanged();
    return;
  }
  ApplyCellAction(g, CellAction::Click);
  RecountIfChanged();
}

void ValueCellEditor::OnCellKey(int g, int ascii) {
  // A value that cannot be edited takes no key and keeps the cursor.
  {
    const FlexGrid* grid = grids_[static_cast<std::size_t>(g)];
    const int row = g * RowsPerGrid() + grid->Row(), col = grid->Col();
    // Stops only on the "--" cells of a shorter row. The label and the activation cell are let
    // through: there a key still moves the cursor, and on the activation cell it can also switch
    // the row.
    if (col >= FirstValueColumn() && col <= ValueColumn(LastOfGrid(g)) && !ValueOfColumn(row, col)) return;
  }
  // Code 8 is Backspace, as eventFilter translates it. On the activation cell these keys all do
  // the same, as ApplyCellAction flips the switch whatever the action.
  switch (ascii) {
    case 8: case '-': case 'C': case 'c': ApplyCellAction(g, CellAction::Exclude); break;
    case ' ': case '+': case 'S': case 's': ApplyCellAction(g, CellAction::Accept); break;
    case 'R': case 'r': ApplyCellAction(g, CellAction::Toggle); break;
    default: break;
  }
  // Every key moves on to the next cell of the row, up to the last.
  FlexGrid* grid = grids_[static_cast<std::size_t>(g)];
  const int col = grid->Col();
  // If the activation cell is column 7, the stop is at 6: a key on column 5 moves to 6, and on 6
  // the cursor stays. Without the flag it can go on to the last column of the grid.
  const int last = condition_.keysStopAtLastValue ? ActivationColumn() - 1 : grid->Cols() - 1;
  if (col < last) {
    if (condition_.keysStopAtLastValue) RecountIfChanged();  // the recount first, then the move
    grid->SetCol(col + 1);
  }
  // Serves the cases not recounted above. After a recount there, nothing is pending any more and
  // this returns at once.
  RecountIfChanged();
}

void ValueCellEditor::OnCellMouseMove(int g, Qt::MouseButtons buttons, int gridRow, int col) {
  const int row = g * RowsPerGrid() + gridRow;
  // MoveCursor silences RowColChange, so the selection has to follow through the direct call
  // below; that also makes it work when only the pointer may select.
  MoveCursor(row, col);
  ShowRowName(row);
  OnCellRowChange(g);  // the pointer over another row selects it
  // Compared as a whole, not bit by bit: with both buttons held neither is true, and the move
  // counts as one without a button.
  const bool left = buttons == Qt::LeftButton, right = buttons == Qt::RightButton;
  if (condition_.activationCells && col == ActivationColumn()) {
    dragPainted_ = false;  // a drag paints values only
    return;
  }
  const bool overLabel = condition_.rowLabelColumn && col == 0;
  if ((!left && !right) || overLabel) {
    // A move without a button means that a drag is over, so its changes are counted now. Clearing
    // the mark lets the next click act again; with plainMoveKeepsDragMark that next click is still
    // taken as the end of the drag.
    if (changesPending_) RecountIfChanged();
    if (!condition_.plainMoveKeepsDragMark) dragPainted_ = false;
    return;
  }
  const std::optional<int> value = ValueOfColumn(row, col);
  if (!value) return;
  const int v = *value;
  const bool hadLevel = model_.State(row, v) == kValueRecovery;
  // The pointer sends many moves inside one cell, and Paint reports false when it changed nothing.
  // Only a real change sets dragPainted_, so a click after a drag that painted nothing still acts
  // on its cell.
  if (!model_.Paint(row, v, left)) {
    if (!condition_.dragAlwaysPending) return;
    // Written again as it is: the recount still follows.
    PaintCell(row, v);
    changesPending_ = true;
    return;
  }
  dragPainted_ = true;
  if (hadLevel) ShowLevel(row, v);
  PaintCell(row, v);
  changesPending_ = true;
}

void ValueCellEditor::OnCellRowChange(int g) {
  const int row = CurrentRow(g);
  // Leaving early for the same row matters: this runs at each mouse move, and a change of row
  // computes the archive statistics again when they are shown.
  if (row < 0 || row >= model_.RowCount() || row == selectedRow_) return;
  selectedRow_ = row;
  RefreshStatisticsIfShown();
}

void ValueCellEditor::OnLevelChosen(int row, int v, int index) {
  if (fillingCombos_) return;
  if (condition_.sameLevelDoesNothing && index == model_.Level(row, v)) return;
  // The cell is painted below even when ChooseLevel reports no change; only the pending mark
  // depends on the result.
  if (model_.ChooseLevel(row, v, index)) changesPending_ = true;
  MoveCursor(row, ValueColumn(v));
  PaintCell(row, v);
  // Selected before the recount, which ends in ShowSystemDistribution for the selected row; set
  // later, the figures would belong to the row before.
  if (condition_.levelSelectsRow) selectedRow_ = row;
  RecountIfChanged();
  if (condition_.levelRefreshesDistribution && statisticsShown_) ShowSystemDistribution();
  if (condition_.levelRefreshesStatistics) RefreshStatisticsIfShown();
  // A negative rowAfterLevel turns this off. Otherwise the selection ends on that fixed row
  // whichever row got the level, and the statistics are computed for it after the recount.
  if (condition_.rowAfterLevel >= 0 && condition_.rowAfterLevel < model_.RowCount()) {
    MoveCursor(condition_.rowAfterLevel, GridOfRow(condition_.rowAfterLevel)->Col());
    selectedRow_ = condition_.rowAfterLevel;
    RefreshStatisticsIfShown();
  }
}

void ValueCellEditor::OnClearRow(int row) {
  if (row < 0 || row >= model_.RowCount()) return;
  model_.Clear(row);
  SetSwitch(row, true);
  // Repaints all the rows, although one was cleared, which brings its cells and level boxes back
  // in line with the model.
  FillValueCells();
  changesPending_ = true;
  // Moves the row only: the column passed is the one where the grid's cursor already stands.
  MoveCursor(row, GridOfRow(row)->Col());
  selectedRow_ = row;
  RecountIfChanged();
  RefreshStatisticsIfShown();
}

void ValueCellEditor::OnActivation(int row, bool on) {
  // A check box emits toggled also when code sets it; SetSwitch raises loading_ so that such a
  // change is neither written to the model nor recounted.
  if (loading_) return;
  model_.SetActive(row, on);
  if (condition_.activationSelectsRow) {
    MoveCursor(row, GridOfRow(row)->Col());
    selectedRow_ = row;
  }
  changesPending_ = true;
  RecountIfChanged();
  if (condition_.activationRefreshesStatistics) RefreshStatisticsIfShown();
}

void ValueCellEditor::OnClear() {
  // Either all the rows or just the selected one; the same bounds serve the switches further down.
  const int first = condition_.clearsAllRows ? 0 : selectedRow_;
  const int last = condition_.clearsAllRows ? model_.RowCount() - 1 : selectedRow_;
  fillingCombos_ = true;
  for (int row = first; row <= last; ++row) {
    model_.Clear(row);
    for (int v = condition_.firstValue; v <= LastOfGrid(row / RowsPerGrid()); ++v) {
      ShowLevel(row, v);
      PaintCell(row, v);
    }
  }
  fillingCombos_ = false;
  for (int row = first; row <= last; ++row) SetSwitch(row, true);  // the switch follows the table, already in play
  changesPending_ = true;
  RecountIfChanged();
  // The archive figures are computed again only where the condition asks for it; otherwise the
  // distribution column alone is brought up to date.
  if (condition_.clearRecomputesArchiveStatistics)
    RefreshStatisticsIfShown();
  else
    ShowSystemDistribution();
}

// ------------------------------------------------------------- live recount

void ValueCellEditor::RecountIfChanged() {
  // With live recounting off the mark is kept, not dropped, so that closing can still see that an
  // edit is waiting.
  if (!changesPending_ || !liveRecount_) return;
  // Cleared before the run, not after it: an edit made while the run is going then sets a mark of
  // its own, which is not wiped out at the end.
  changesPending_ = false;
  services_.RecountAfterChange(*this);
  ShowSystemDistribution();
}

Byte ValueCellEditor::RecountOwnerCode() const { return condition_.recountOwner; }

void ValueCellEditor::PrepareRun() {
  // The activations must be in the tables before the run starts, so this comes ahead of the
  // progress display.
  BeforeRun();
  progress_.StartRun();
}

void ValueCellEditor::BeforeRun() {
  // A window with a working activation has kept the user's switches aside until now. The others
  // write them to the tables at each change and only need their unmarked rows taken out.
  if (model_.UsesWorkingActivation()) {
    model_.CommitActivation();  // the switches reach the tables for the run
    return;
  }
  model_.TakeUnmarkedRowsOutOfPlay();
}

void ValueCellEditor::RefreshAfterEdit() {
  RecountIfChanged();
  RefreshStatisticsIfShown();
}

void ValueCellEditor::Confirmed() {
  // The conditions are marked as changed only when the model says so, so an OK need not mean a
  // change.
  if (model_.FinishConfirmed()) services_.MarkConditionsChanged();
}

void ValueCellEditor::ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) {
  progress_.ShowProgress(condition_.recountOwner, done, total, columns);
}

// The counterpart of BeforeRun: rows taken out of play for the run get back the activation their
// switch shows, and the distribution is then read from the new result.
void ValueCellEditor::RunFinished() {
  // With working copies the tables keep what the run was given.
  if (!condition_.workingCopies && !condition_.workingActivation)
    for (int r = 0; r < model_.RowCount(); ++r) model_.SetActive(r, SwitchOn(r));
  ShowSystemDistribution();
}

// ------------------------------------------------------------- statistics

void ValueCellEditor::RefreshStatisticsIfShown() {
  if (!statisticsShown_) return;
  ComputeArchiveStatistics();
  ShowSystemDistribution();
}

void ValueCellEditor::ComputeArchiveStatistics() {
  const ValueCellCondition& c = condition_;
  const std::string caption = c.StatisticsCaption(selectedRow_);
  // An empty caption keeps the title the frame has, the general one set when it was built.
  if (!caption.empty()) frame1_->setTitle(QString::fromStdString(caption));
  ShowRowName(selectedRow_);
  SelectedRowShown();
  const ValueCellStatistics result = ArchiveStatistics(model_.IdOfRow(selectedRow_));
  years_->setUpdatesEnabled(false);
  // Drops the years of the row shown before and keeps the heading; without it each call would add
  // its rows to the old ones.
  years_->SetRows(1);
  for (const YearRow& y : result.years.rows) {
    QStringList cells{QString::fromStdString(y.year)};
    for (std::int32_t n : y.counts) cells << QString::number(n);
    years_->AddItem(cells.join('\t'));
  }
  if (!result.years.media.empty()) {
    QStringList cells{"Media"};
    for (const std::string& m : result.years.media) cells << QString::fromStdString(WithDecimalComma(m));
    years_->AddItem(cells.join('\t'));
    // The average is the last row, so the grid is scrolled to it and the cursor set there.
    years_->SetTopRow(years_->Rows() - 1);
    years_->SetRow(years_->Rows() - 1);
  }
  years_->setUpdatesEnabled(true);
  if (result.complete) {  // else the value rows stay as they were
    stats_->setUpdatesEnabled(false);
    for (const ValueStat& v : result.values) {
      const int row = v.value - c.firstValue + 1;
      WriteValueStatistics(*stats_, row, v);
      // Overwrites the count just written by WriteValueStatistics, whose Str puts a blank before
      // the number.
      if (c.plainCounts) stats_->SetTextMatrix(row, 2, QString::number(v.count));
    }
    stats_->setUpdatesEnabled(true);
  }
  // What could be shown is shown; then the line that could not be read.
  TellStatisticsArchiveNotice(*state_.hooks, result.notice, archiveNoticeTold_);
}

ValueCellStatistics ValueCellEditor::ArchiveStatistics(int id) {
  return ComputeValueCellStatistics(state_, condition_, id);
}

void ValueCellEditor::ShowSystemDistribution() {
  const ValueCellCondition& c = condition_;
  const int id = model_.IdOfRow(selectedRow_);
  for (int v = c.firstValue; v <= c.lastValue; ++v) {
    const std::optional<std::int32_t> n = c.Distribution(state_, id, v);
    // No figure leaves the cell empty, which differs from a count of 0. The column is written even
    // while the panel is hidden, so the figures are there when it opens.
    stats_->SetTextMatrix(v - c.firstValue + 1, 0, n ? QString::number(*n) : QString());
  }
  if (c.distributionShowsColumnCount) progress_.ShowColumns(state_.columns.SystemColumnCount());
  SelectedRowShown();
}

void ValueCellEditor::OnYearGridClick() {
  // Only a click on the heading sorts; clicks on the rows and outside the columns are ignored.
  if (years_->MouseRow() != 0 || years_->MouseCol() < 0) return;
  const int col = years_->MouseCol();
  // Alternates 4, 3, 4 and so on. The order is kept for the grid as a whole, so a click on another
  // column also turns it round.
  sortOrder_ = sortOrder_ < kSortNumericDescending ? kSortNumericDescending : kSortNumericAscending;
  SortStatisticsGrid(*years_, col, sortOrder_);
  // "Media" goes back to the last row.
  for (int r = 1; r < years_->Rows() - 1; ++r) {
    // The sort treats the average as one more year. The loop ends before the last row, where it
    // would need no move; its texts are gathered before RemoveItem takes them away.
    if (years_->TextMatrix(r, 0) != "Media") continue;
    QStringList cells{"Media"};
    for (int k = 1; k < years_->Cols(); ++k) cells << years_->TextMatrix(r, k).trimmed();
    years_->RemoveItem(r);
    years_->AddItem(cells.join('\t'));
    break;
  }
  years_->SetRow(years_->Rows() - 1);
}

void ValueCellEditor::ToggleStatistics() {
  const ValueCellCondition& c = condition_;
  if (statisticsShown_) {
    statisticsShown_ = false;
    cancella_[6]->hide();
    frame1_->hide();
    frame3_->hide();
    resize(width(), HeightThatFitsASmallScreen(TwipsToPixelsY(c.closedHeight)));
  } else {
    cancella_[6]->show();
    // Set before the resize below, since the resize event calls LayOut, which picks the page
    // height by this flag.
    statisticsShown_ = true;
    frame3_->show();
    frame1_->show();
    // Opened as tall as the screen allows: on a laptop's screen the
    // statistics grids come out shorter and scroll, the window lies whole.
    resize(width(), HeightThatFitsASmallScreen(std::max(height(), TwipsToPixelsY(c.openHeight))));
    // Needed besides the resize: if the window already has that height, no resize event comes and
    // the frames just shown would keep their old places.
    LayOut();
    // Filled once shown, so that a line of the archive it could not read is
    // told over the figures of the others.
    ComputeArchiveStatistics();
    return;
  }
  LayOut();
}

void ValueCellEditor::OnSearchSettings() {
  services_.OpenSearchSettings();
  AfterSearchSettings();
  // Computed without asking whether the panels are shown: the button that leads here is hidden
  // while they are closed.
  ComputeArchiveStatistics();
}

// ------------------------------------------------------------- layout

void ValueCellEditor::LayOut() {
  const ValueCellCondition& c = condition_;
  int heightPixels = height();
  if (page_.Taken()) {
    // The page as tall as the window was designed, the window as the screen
    // lets it be.
    const int designed = TwipsToPixelsY(statisticsShown_ ? std::max(c.openHeight, c.closedHeight) : c.closedHeight);
    const int needed = page_.Fit(page_.Page()->width(), designed);
    // Widened for the bar when it comes (or narrowed when it goes), once.
    if (needed != pageWindowWidth_) {
      // Stored before setFixedWidth: the resize event enters LayOut again, finds the width
      // unchanged and goes on, where otherwise the two would keep calling each other.
      pageWindowWidth_ = needed;
      setFixedWidth(needed);  // comes back here through the resize
    }
    heightPixels = page_.Page()->height();
  }
  const int h = PixelsToTwipsY(heightPixels);
  if (c.sideColumnLeftTwips > 0) {
    // The value grid over the year grid, right of the conditions.
    const int left = c.sideColumnLeftTwips;
    const int w = std::max(0, c.width - left - 240);
    // Heading and values plus 600 twips: six values at a row height of 240 give 7 * 240 + 600 =
    // 2280, of which the grid gets 1920.
    const int valuesHeight = (c.ValueCount() + 1) * c.statisticsRowHeightTwips + 600;
    const int top = c.gridStatisticsTopTwips;
    frame1_->setGeometry(TwipsRect(left, top, w, valuesHeight));
    stats_->setGeometry(TwipsRect(60, 300, w - 120, valuesHeight - 360));
    // The year grid's frame below it, ending inside the window (the form's
    // insets leave it a few pixels past the window's foot).
    const int yearTop = top + valuesHeight + 60;
    // Takes the smaller of the designed height and the room left under the value grid, and never
    // less than zero in a low window.
    const int yearHeight = std::max(0, std::min(h - c.yearFrameInset, h - yearTop - 60));
    frame3_->setGeometry(TwipsRect(left, yearTop, w, yearHeight));
    years_->setGeometry(TwipsRect(60, 300, w - 120, std::max(0, std::min(h - c.yearGridInset, yearHeight - 360))));
    return;
  }
  const int top = c.levelBoxesBesideGrid ? c.gridStatisticsTopTwips : c.statisticsTopTwips;
  // The height follows the window: with h 5000 and top 3000 the frame gets 1940 and its grid 1580.
  // A window that ends above the frame gives zero, not a negative size.
  const int statsHeight = std::max(0, h - top - 60);
  frame1_->setGeometry(TwipsRect(120, top, kStatisticsFrameWidth, statsHeight));
  stats_->setGeometry(TwipsRect(60, 300, kStatisticsFrameWidth - 120, std::max(0, statsHeight - 360)));
  const int yearLeft = 120 + kStatisticsFrameWidth + 120;
  const int yearWidth = std::max(0, (c.yearFrameRightTwips > 0 ? c.yearFrameRightTwips : c.width - 120) - yearLeft);
  frame3_->setGeometry(TwipsRect(yearLeft, top, yearWidth, std::max(0, h - c.yearFrameInset)));
  years_->setGeometry(TwipsRect(60, 300, std::max(0, yearWidth - 120), std::max(0, h - c.yearGridInset)));
}

void ValueCellEditor::resizeEvent(QResizeEvent* event) {
  RuleEditorDialog::resizeEvent(event);
  LayOut();
}

void ValueCellEditor::showEvent(QShowEvent* event) {
  // Controls of the derived windows are made after this frame's: all are
  // there at the first showing.
  const ValueCellCondition& c = condition_;
  const int designed = TwipsToPixelsY(std::max(c.openHeight, c.closedHeight));
  // The controls move to the page only when the designed height does not fit the screen, and only
  // once, as this event comes at each showing.
  if (!page_.Taken() && designed > HeightThatFitsASmallScreen(designed)) {
    page_.Take(this);
    // Gives LayOut the present width to compare with, so that it changes the window only if the
    // page needs another.
    pageWindowWidth_ = width();
    LayOut();
  }
  if (!gridsInARow_) {
    // The value grids come by Tab one after the other, before the level
    // boxes under them (six to a row); OK follows the first (the dialog's
    // own order).
    gridsInARow_ = true;
    for (std::size_t g = 1; g < grids_.size(); ++g) setTabOrder(grids_[g - 1], grids_[g]);
  }
  RuleEditorDialog::showEvent(event);
}

bool ValueCellEditor::eventFilter(QObject* watched, QEvent* event) {
  // Keys of other watched objects fall through to the base class; the position found here becomes
  // the grid number for OnCellKey.
  const auto grid = std::find(grids_.begin(), grids_.end(), watched);
  if (grid != grids_.end() && event->type() == QEvent::KeyPress) {
    // Every key that types a character, before the grid's own search by
    // typed text; Tab still moves the focus.
    auto* ke = static_cast<QKeyEvent*>(event);
    // Zero means "not a typed character", and such a key goes on to the dialog. Enter becomes 13,
    // which OnCellKey takes as a plain move to the next cell.
    int ascii = 0;
    if (ke->key() == Qt::Key_Backspace)
      ascii = 8;
    else if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
      ascii = 13;
    else if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab && ke->key() != Qt::Key_Escape &&
             !ke->text().isEmpty())
      ascii = ke->text().front().unicode();
    // Esc is no character typed into a cell: it goes on to the window's
    // cancel button, as Tab goes on to the next control.
    if (ascii != 0) {
      OnCellKey(static_cast<int>(grid - grids_.begin()), ascii);
      // The key is used up here: passed on, Enter could press the dialog's default button and a
      // letter could start the grid's search.
      return true;
    }
  }
  return RuleEditorDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------- closing

bool ValueCellEditor::KeepOpen(bool ok) {
  // Checked for OK only: a cancel throws the edits away, so a missing level does not matter then.
  if (!ok || !condition_.askMissingLevels) return false;
  const MissingLevel missing = model_.CheckRecoveriesWithoutLevel([this](int, int) { return AskMissingLevel(state_); });
  if (!missing.Found()) return false;
  // Puts the user on the box that lacks its level while the window stays open; a window with its
  // own value grid has no such boxes.
  if (!combos_.empty()) CombRec(missing.value, missing.row)->setFocus();
  return true;
}

bool ValueCellEditor::SettlePendingRecount(bool ok) {
  return SettleWaitingEdit(changesPending_, liveRecount_, ok, [this] { RecountIfChanged(); });
}

void ValueCellEditor::Closing(bool ok) {
  if (ok) {
    Confirmed();
    return;
  }
  // The tables are restored before Cancelled runs, so whatever it does finds them as they were at
  // the opening.
  model_.RestoreCopies();
  Cancelled();
}

}  // namespace kvt
