/*
 * Shows the filter-column rows as a table and keeps one current cell known to both the Qt view and
 * the model. The model reads each cell from the shared row list on demand, turning Qt's 0-based
 * rows into 1-based grid rows; the view holds the cursor, the far end of the selection and the row
 * heights. Moves from code and moves by the user end alike: the model repaints the old and the new
 * cell, then RowColChange goes out. The list is held by reference, so it must outlive both
 * objects, and whoever changes it must call RowChanged or AllRowsChanged.
 */
#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

#include "platform/focus_keys.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kCyan = RgbLong(0, 255, 255);

const char* const kAndHeaders[8] = {"", "", " Punti", "  Recupero", "Livello", "Consecutivi", "  Recupero",
                                    "Livello"};
const char* const kQuadroHeaders[3] = {"", "", " Presenze"};

}  // namespace

FilterColumnModel::FilterColumnModel(FilterColumnList& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

int FilterColumnModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_.RowCount();
}

int FilterColumnModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : (rows_.Shape().andEditor ? 8 : 3);
}

QVariant FilterColumnModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Column 0 is not stored in the row but made from its number: Qt row 0 shows "1" in the AND
  // editor and " 1" in the other shape.
  const int r = index.row() + 1, c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      if (c == 0) return rows_.Shape().andEditor ? QString::number(r) : QStringLiteral(" ") + QString::number(r);
      return QString::fromStdString(rows_.Row(r).Cell(c));
    case Qt::TextAlignmentRole:
      return c == 1 ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant(int(Qt::AlignCenter));
    case Qt::BackgroundRole:
      if (r == curRow_ && c == curCol_) return QBrush(ColorFromLong(kCyan));
      return {};
    default: return {};
  }
}

QVariant FilterColumnModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return {};
  if (rows_.Shape().andEditor) return section >= 0 && section < 8 ? QString(kAndHeaders[section]) : QString();
  return section >= 0 && section < 3 ? QString(kQuadroHeaders[section]) : QString();
}

// The fields change before the signals, because data() compares against them when the view
// repaints. The guards skip the initial -1 and rows past the end.
void FilterColumnModel::SetCurrentCell(int row, int col) {
  const int oldRow = curRow_, oldCol = curCol_;
  curRow_ = row;
  curCol_ = col;
  if (oldRow >= 1 && oldRow <= rows_.RowCount()) emit dataChanged(index(oldRow - 1, oldCol), index(oldRow - 1, oldCol));
  if (row >= 1 && row <= rows_.RowCount()) emit dataChanged(index(row - 1, col), index(row - 1, col));
}

void FilterColumnModel::RowChanged(int row) {
  if (row < 1 || row > rows_.RowCount()) return;
  emit dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
}

// dataChanged announces new contents only; it does not tell a view that the number of rows has
// changed.
void FilterColumnModel::AllRowsChanged() {
  emit dataChanged(index(0, 0), index(rows_.RowCount() - 1, columnCount() - 1));
}

// ------------------------------------------------------------- the view

FilterColumnGrid::FilterColumnGrid(FilterColumnList& rows, QWidget* parent)
    : QTableView(parent), rows_(rows), model_(new FilterColumnModel(rows, this)) {
  // The model comes first: without it the header has no sections for SetColWidth to size.
  setModel(model_);
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);  // Tab goes on to the next control, as in every grid
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // 230 twips are about 15 pixels at 96 dpi, which can lie below the style's minimum section size,
  // so that minimum is lowered first.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(230));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  if (rows.Shape().andEditor) {
    const int widths[8] = {550, 4500, 1000, 1000, 1600, 1000, 1000, 1600};
    for (int c = 0; c < 8; ++c) SetColWidth(c, widths[c]);
  } else {
    const int widths[3] = {500, 4400, 900};
    for (int c = 0; c < 3; ++c) SetColWidth(c, widths[c]);
  }
  model_->SetCurrentCell(row_, col_);
}

void FilterColumnGrid::SetColWidth(int col, int twips) { setColumnWidth(col, TwipsToPixelsX(twips)); }

QString FilterColumnGrid::TextMatrix(int row, int col) const {
  if (row == 0) return model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
  return model_->data(model_->index(row - 1, col), Qt::DisplayRole).toString();
}

// The list must hold at least one row, as clamp needs bounds in order. row_ and col_ are set
// before setCurrentIndex, with moving_ up around it, so currentChanged leaves this move alone and
// RowColChange goes out once, from here, and only for a real change.
void FilterColumnGrid::MoveTo(int row, int col) {
  row = std::clamp(row, 1, rows_.RowCount());
  col = std::clamp(col, 0, model_->columnCount() - 1);
  const bool changed = row != row_ || col != col_;
  row_ = row;
  col_ = col;
  rowSel_ = -1;
  moving_ = true;
  setCurrentIndex(model_->index(row - 1, col));
  moving_ = false;
  model_->SetCurrentCell(row_, col_);
  if (changed) emit RowColChange();
}

void FilterColumnGrid::SetRow(int row) { MoveTo(row, col_); }
void FilterColumnGrid::SetCol(int col) { MoveTo(row_, col); }

// A far end set from code wins. Otherwise the selected cell farthest from the current row gives
// it: with the current row 5 and rows 3 to 5 selected the result is 3.
int FilterColumnGrid::RowSel() const {
  if (rowSel_ >= 1) return rowSel_;
  const QModelIndexList sel = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList{};
  int far = row_;
  for (const QModelIndex& i : sel)
    if (std::abs(i.row() + 1 - row_) > std::abs(far - row_)) far = i.row() + 1;
  return far;
}

// The row may lie above or below the current one; the selection spans all columns and the current
// cell stays where it is.
void FilterColumnGrid::SetRowSel(int row) {
  rowSel_ = std::clamp(row, 1, rows_.RowCount());
  const int a = std::min(row_, rowSel_), b = std::max(row_, rowSel_);
  selectionModel()->select(QItemSelection(model_->index(a - 1, 0), model_->index(b - 1, model_->columnCount() - 1)),
                           QItemSelectionModel::ClearAndSelect);
}

// rowAt gives -1 when no row lies at the top edge; the resulting 0 is raised to 1.
int FilterColumnGrid::TopRow() const { return std::max(1, rowAt(0) + 1); }

void FilterColumnGrid::SetTopRow(int row) {
  row = std::clamp(row, 1, rows_.RowCount());
  scrollTo(model_->index(row - 1, col_), QAbstractItemView::PositionAtTop);
}

bool FilterColumnGrid::IsRowVisible(int row) const {
  const QRect r = visualRect(model_->index(row - 1, 0));
  return r.isValid() && r.top() >= 0 && r.bottom() <= viewport()->height();
}

// The height is set only when it differs, which spares a new layout for each unchanged row when
// all rows are fitted.
void FilterColumnGrid::FitRowHeight(int row) {
  if (row < 1 || row > rows_.RowCount()) return;
  const int twips = FilterRowHeightTwips(CountFilterNumbers(rows_.Row(row).numbers));
  const int px = TwipsToPixelsY(twips);
  if (rowHeight(row - 1) != px) setRowHeight(row - 1, px);
}

void FilterColumnGrid::FitAllRowHeights() {
  for (int r = 1; r <= rows_.RowCount(); ++r) FitRowHeight(r);
}

void FilterColumnGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (moving_ || !current.isValid()) return;
  // A move by the user (mouse, arrows): the same road as one from code.
  const int r = current.row() + 1, c = current.column();
  if (r == row_ && c == col_) return;
  row_ = r;
  col_ = c;
  rowSel_ = -1;
  model_->SetCurrentCell(row_, col_);
  emit RowColChange();
}

// The base class goes first, so receivers find the selection already finished.
void FilterColumnGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  emit MouseReleased();
}

// Sent before the base class acts on the key, so receivers still find the row that an arrow key is
// about to leave.
void FilterColumnGrid::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(event->key());
  QTableView::keyPressEvent(event);
}

void FilterColumnGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  if (event->key() == Qt::Key_Delete && ReleaseActs(this, *event)) emit DeleteReleased();
}

}  // namespace kvt
