/*
 * Shows a grid of interval bounds, with one edit box that moves over the current bound cell and a
 * level box for each row laid over the level column. The owner's table holds the values, and the
 * grid shows them as text. Typed text goes from the box's textChanged through CommitCellText into
 * both the cell and the table, while a level is stored by its own box's handler. When the box
 * loses the focus, `changed` is raised before `editorLeft`, so the owner has noted a change before
 * it recounts. The two checks read the table, not the cells.
 */
#include "conditions/editors/ui/interval_range_editor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/value_table_model.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/units.h"

namespace kvt {

namespace {

// Message box styles and answers of the platform's own box.
constexpr int kOkOnly = 0;
constexpr int kCriticalOk = 16;
// The style is a sum: 16 for the critical icon plus 4 for the Yes and No buttons.
constexpr int kCriticalYesNo = 20;
constexpr int kAnswerYes = 6;

}  // namespace

// The configuration is copied and the table access is moved in, but `state` is kept by reference
// and must outlive the editor. The child controls belong to this widget through their Qt parent.
IntervalRangeEditor::IntervalRangeEditor(ProgramState& state, const IntervalGridConfig& config,
                                         IntervalTableAccess table, QWidget* parent)
    : QWidget(parent), state_(state), config_(config), table_(std::move(table)) {
  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFPunti");
  grid_->SetRows(config_.gridRows);
  grid_->SetCols(config_.gridCols);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(1);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->installEventFilter(this);

  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  text1_->hide();
  text1_->installEventFilter(this);
  TypePastesAsKeys(text1_);

  // Boxes are added in row order, so combos_[r] belongs to interval row r. Only the object name is
  // shifted: with a firstComboIndex of 4, row 0 has the box CombRec4.
  for (int r = 0; r < config_.IntervalRows(); ++r) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString("CombRec%1").arg(r + config_.firstComboIndex));
    for (const std::string& e : LevelBoxEntries()) box->addItem(QString::fromStdString(e));
    NarrowLevelBox(box);
    // Connected after the entries are in, because adding the first entry to an empty box selects
    // it and would signal a change.
    connect(box, &QComboBox::currentIndexChanged, this, [this, r](int index) {
      // While FillIntervalGrid selects levels, filling_ keeps them from being written back or
      // reported as edits. An index of -1 means no selection and stores nothing.
      if (filling_ || index < 0) return;
      table_.setLevel(r, index);
      if (changed) changed();
    });
    combos_.push_back(box);
  }

  connect(grid_, &FlexGrid::Click, this, [this] { OnGridClick(); });
  // The box is a child of the editor and not of the grid's viewport, so it would stay behind when
  // the cells scroll. Hiding it loses nothing, as the typed text is already in the table.
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { text1_->hide(); });
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { text1_->hide(); });
  // Every change is committed at once.
  connect(text1_, &QLineEdit::textChanged, this, [this] {
    if (text1_->isVisible()) CommitCellText();
  });
  LayoutIntervalGrid();
}

// Turns the owner's index back into a row: with a firstComboIndex of 4, index 6 gives row 2. An
// index outside the rows gives nullptr, so callers must test the result.
QComboBox* IntervalRangeEditor::CombRec(int i) const {
  const int r = i - config_.firstComboIndex;
  return r >= 0 && r < static_cast<int>(combos_.size()) ? combos_[static_cast<std::size_t>(r)] : nullptr;
}

// Uses the configured sizes, not the grid's pixels, and leaves out the grid's border. Columns of
// 1000, 500 and 500 twips with 5 rows of 300 give 2000 by 1500.
QSize IntervalRangeEditor::GridSizeTwips() const {
  int w = 0;
  for (int c = 0; c < config_.gridCols; ++c) w += config_.columnWidthsTwips[static_cast<std::size_t>(c)];
  return {w, config_.rowHeightTwips * config_.gridRows};
}

// Column widths and row heights must be set before the grid is measured below, and the level boxes
// are placed last because they take their rectangles from the finished cells.
void IntervalRangeEditor::LayoutIntervalGrid() {
  for (int c = 0; c < config_.gridCols; ++c) {
    grid_->SetColWidth(c, config_.columnWidthsTwips[static_cast<std::size_t>(c)]);
    grid_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
    // The header list may be shorter than the columns; those beyond its end get no header text.
    if (c < static_cast<int>(config_.headers.size()))
      grid_->SetTextMatrix(0, c, QString::fromStdString(config_.headers[static_cast<std::size_t>(c)]));
    if (IsBoundColumn(c)) {
      const bool recovery = std::find(config_.recoveryColumns.begin(), config_.recoveryColumns.end(), c) !=
                            config_.recoveryColumns.end();
      grid_->SetCellBackColorAt(0, c, recovery ? kRecoveryBoundHeader : kAcceptedBoundHeader);
    }
  }
  for (int r = 0; r < config_.gridRows; ++r) grid_->SetRowHeight(r, config_.rowHeightTwips);
  for (int r = 0; r < config_.IntervalRows(); ++r) {
    // Grid row 0 holds the headers, so interval row r is grid row r + 1 here and wherever the
    // table and the grid meet.
    grid_->SetTextMatrix(r + 1, 0, QString::fromStdString(config_.rowNames[static_cast<std::size_t>(r)]));
    grid_->SetTextMatrix(r + 1, config_.levelColumn, QString::fromStdString(config_.levelText));
    // A negative nameColour leaves the name and level cells in the grid's own colour.
    if (config_.nameColour >= 0) {
      grid_->SetCellBackColorAt(r + 1, 0, config_.nameColour);
      grid_->SetCellBackColorAt(r + 1, config_.levelColumn, config_.nameColour);
    }
  }
  // The grid as large as its cells.
  int widthPx = 2 * grid_->frameWidth(), heightPx = 2 * grid_->frameWidth();
  // Adds up the pixel sizes the grid really uses. Converting the total in twips could round
  // differently and cut off the last row or column, which no scroll bar could bring into view.
  for (int c = 0; c < config_.gridCols; ++c) widthPx += grid_->columnWidth(c);
  for (int r = 0; r < config_.gridRows; ++r) heightPx += grid_->rowHeight(r);
  grid_->setGeometry(0, 0, widthPx, heightPx);
  resize(widthPx, heightPx);
  PlaceCombos();
}

// visualRect answers in viewport coordinates, while the boxes are children of the editor, so each
// corner is mapped first. Raising a box keeps it above the grid.
void IntervalRangeEditor::PlaceCombos() {
  for (int r = 0; r < config_.IntervalRows(); ++r) {
    const QRect cell = grid_->visualRect(grid_->model()->index(r + 1, config_.levelColumn));
    const QPoint at = grid_->viewport()->mapTo(this, cell.topLeft());
    Combo(r)->setGeometry(QRect(at, cell.size()));
    Combo(r)->raise();
  }
}

void IntervalRangeEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PlaceCombos();  // the cells have their places once the grid is shown
}

// Copies the table to the screen without storing anything. Bounds are written straight to the
// cells; levels go through the boxes' signal, hence the filling_ flag around them.
void IntervalRangeEditor::FillIntervalGrid() {
  for (int r = 0; r < config_.IntervalRows(); ++r)
    for (int c = 1; c < config_.gridCols; ++c) {
      if (!IsBoundColumn(c)) continue;
      // boundOfColumn gives the table's bound number for a grid column. Bound numbers start at 1,
      // which leaves 0 free to mark a column without a bound.
      const int bound = config_.boundOfColumn[static_cast<std::size_t>(c)];
      grid_->SetTextMatrix(
          r + 1, c, QString::fromStdString(BoundCellText(table_.bound(r, bound), config_.scale, config_.TwoDecimals(r))));
    }
  filling_ = true;
  for (int r = 0; r < config_.IntervalRows(); ++r) {
    // A level outside the entries is shown as the nearest one: in a box of 41 entries, 50 selects
    // entry 40 and -1 selects entry 0. The stored level stays as it was.
    const int level = std::clamp(table_.level(r), 0, Combo(r)->count() - 1);
    Combo(r)->setCurrentIndex(level);
  }
  filling_ = false;
}

// The one test of whether a cell can be typed into. The size check must come before the lookup,
// since boundOfColumn may be shorter than the grid is wide.
bool IntervalRangeEditor::IsBoundColumn(int col) const {
  return col >= 1 && col <= config_.lastBoundColumn && col != config_.levelColumn &&
         col < static_cast<int>(config_.boundOfColumn.size()) &&
         config_.boundOfColumn[static_cast<std::size_t>(col)] > 0;
}

void IntervalRangeEditor::OnGridClick() {
  if (!IsBoundColumn(grid_->Col())) return;
  const QSignalBlocker quiet(text1_);  // the copy commits nothing
  text1_->setText(grid_->Text());
  // When the owner sets no clickOpensBox, a click opens the box.
  if (!clickOpensBox || clickOpensBox()) OpenCellEditor();
}

void IntervalRangeEditor::OpenCellEditor() {
  // Hidden before the cell is tested, so asking to edit a header or level cell also closes a box
  // left open elsewhere.
  text1_->hide();
  const int row = grid_->Row(), col = grid_->Col();
  if (row < 1 || !IsBoundColumn(col)) return;
  const QRect cell = grid_->visualRect(grid_->model()->index(row, col));
  text1_->setGeometry(QRect(grid_->viewport()->mapTo(this, cell.topLeft()), cell.size()));
  text1_->show();
  text1_->raise();
  text1_->setText(grid_->Text());
  text1_->setFocus();
  // With the old value selected, the first digit typed replaces it instead of being added to it.
  text1_->selectAll();
}

// The target is the grid's current cell, so the box must lie over that cell whenever this runs.
// One call to CommitBoundText yields both the text to show and the number to store. An edit in
// grid row 3 goes to table row 2.
void IntervalRangeEditor::CommitCellText() {
  const int row = grid_->Row(), col = grid_->Col();
  if (row < 1 || row > config_.IntervalRows() || !IsBoundColumn(col)) return;
  const CommittedBound c =
      CommitBoundText(text1_->text().toStdString(), config_.scale, config_.highestWhole, config_.clampedWhole);
  grid_->SetTextMatrix(row, col, QString::fromStdString(c.cellText));
  table_.setBound(row - 1, config_.boundOfColumn[static_cast<std::size_t>(col)], c.stored);
}

void IntervalRangeEditor::HideBox() {
  if (!text1_->isVisible()) return;
  text1_->hide();
}

bool IntervalRangeEditor::CheckIntervalOrder() {
  // Reading the table is enough, as each keystroke has been stored by now. A negative row means
  // that all pairs are in order.
  const int row = FirstRowOutOfOrder(config_, table_);
  if (row < 0) return false;
  state_.hooks->ShowPlatformMessage(kOkOnly, "Errore:",
                                    "Errore di intervalli..\nErrore di inserimento somma ammessa\n"
                                    "il valore Minimo e superiore a quello Massimo\n");
  if (orderError) orderError(row);
  return true;
}

// Works in two stages: a Max below its Min refuses the close at once, while a recovery bound
// without a level is put to the user as a question.
bool IntervalRangeEditor::CheckRowsOnClose() {
  const int row = FirstRowMaxBelowMin(config_, table_);
  if (row >= 0) {
    grid_->SetRow(row + 1);
    state_.hooks->ShowPlatformMessage(kCriticalOk, "Il valore Max. e Minore del valore Min:",
                                      "Nella colonna N°" + Str(row + 1) +
                                          "\nIl valore Min. e superiore a quello Max.\n"
                                          "Il valore Max deve essere superiore o uguale a quello Min.\n");
    return true;
  }
  bool keepOpen = false;
  // Each such row gets its own question. A single Yes keeps the window open, and a No for a later
  // row does not take that back.
  for (int r : RowsWithRecoveryWithoutLevel(config_, table_)) {
    Combo(r)->setFocus();
    const int answer = state_.hooks->ShowPlatformMessage(
        kCriticalYesNo, "inserito Recupero Senza Livello:",
        "Si e inserito un recupero (Casella Rossa), ma si e\n"
        "dimenticato di inserire un livello, se non si inserisce un\n"
        "livello la condizione verra processata come se fosse stata\n"
        " inserita normalmente (di Colore blu). Inserire il Livello?");
    if (answer == kAnswerYes) keepOpen = true;
  }
  return keepOpen;
}

// Returning true consumes a key, so neither the control nor the dialog sees it; false passes it
// on.
bool IntervalRangeEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    // Any key that types opens the box, before the grid's own search by
    // typed text could move the current cell, and is the box's first key
    // (a blank only opens it: in the box it commits). Esc and Tab carry a
    // character too, yet Esc goes on to the window's cancel button and Tab
    // to the next control.
    auto* ke = static_cast<QKeyEvent*>(event);
    const bool types = !ke->text().isEmpty() && ke->key() != Qt::Key_Escape && ke->key() != Qt::Key_Tab &&
                       ke->key() != Qt::Key_Backtab;
    if (types || ke->key() == Qt::Key_Backspace) {
      OpenCellEditor();
      if (ke->key() != Qt::Key_Space) TypeKeyInto(text1_, *ke);
      return true;
    }
  }
  if (watched == text1_) {
    if (event->type() == QEvent::KeyPress) {
      auto* ke = static_cast<QKeyEvent*>(event);
      switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
          CommitCellText();
          HideBox();
          grid_->setFocus();
          return true;
        // Closes the box without a further commit. Esc does not bring back the earlier value,
        // because what was typed has already been stored.
        case Qt::Key_Escape:
          HideBox();
          grid_->setFocus();
          return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
          // The cell typed is kept, and the key moves on from the grid.
          CommitCellText();
          HideBox();
          grid_->setFocus();
          // The box consumes the original key, so a copy is sent to the grid. The branch for the
          // grid lets Tab through, and the focus then moves on from the grid, not from the hidden
          // box.
          QKeyEvent moveOn(QEvent::KeyPress, ke->key(), ke->modifiers(), ke->text());
          QCoreApplication::sendEvent(grid_, &moveOn);
          return true;
        }
        // Editing and cursor keys go straight to the box, without passing the number filter below.
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
          return false;
        default:
          break;
      }
      // Digits, and the decimal sign (comma or point) in the rows that take
      // decimals; a decimal sign elsewhere is refused in words.
      return FilterNumberKey(text1_, *ke, config_.CommaAllowed(grid_->Row() - 1));
    }
    // Return, Esc and Tab lead here too, since they hide the box and focus the grid. `changed` is
    // therefore raised even when the text was not altered.
    if (event->type() == QEvent::FocusOut) {
      HideBox();
      if (changed) changed();
      if (editorLeft) editorLeft();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kvt
