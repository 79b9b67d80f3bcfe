/*
 * Builds a grid with fixed rows and columns on QTableWidget. The table holds and scrolls all
 * cells; three overlay views on the same model cover its top, left and corner, so changes of size,
 * scroll position or fixed count must be passed on to them. row_, col_, rowSel_ and colSel_ are
 * the grid's own record of the current cell and the selection's far corner: ApplySelection pushes
 * it to Qt, and OnCurrentCellChanged brings the user's moves back. Mouse and keys are also
 * reported as signals, from the table and the overlays alike.
 */
#include "platform/flex_grid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

#include "core/numeric.h"
#include "platform/focus_keys.h"
#include "platform/units.h"

namespace kvt {

namespace {

// The colours are kept beside Qt's own background and foreground roles, so that a getter returns
// the very number that was set, with no conversion back from a brush.
constexpr int kColorRole = Qt::UserRole + 1;      // the back colour long as set
constexpr int kForeColorRole = Qt::UserRole + 2;  // the fore colour long as set
constexpr int kAlignRole = Qt::UserRole + 3;      // the cell's alignment code
constexpr int kBoldRole = Qt::UserRole + 4;       // bold over the grid's font

Qt::Alignment QtAlignment(int code, const QString& text) {
  switch (code) {
    case FlexGrid::AlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexGrid::AlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexGrid::AlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexGrid::AlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexGrid::AlignCenterCenter: return Qt::AlignCenter;
    case FlexGrid::AlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexGrid::AlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexGrid::AlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGrid::AlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    // Any other code, AlignGeneral included, goes by the text: "3,5" reads as the number 3.5 and
    // goes right, while "12 kg" and an empty text go left.
    default: {
      bool number = false;
      QString(text).trimmed().replace(',', '.').toDouble(&number);
      return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
  }
}

}  // namespace

// Paints fixed cells in the fixed colour, never selected, and aligns cells
// by their own or their column's code.
class FlexGrid::FixedDelegate : public QStyledItemDelegate {
 public:
  explicit FixedDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool fixed = grid_->IsFixedCell(index.row(), index.column());
    if (fixed) {
      // The base class has already applied a background set on the cell itself, and that one wins
      // over the fixed colour.
      if (!index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = ColorFromLong(grid_->BackColorFixed());
      option->state &= ~QStyle::State_Selected;
    }
    option->state &= ~QStyle::State_HasFocus;
    // Looks at the grid's record, not at this cell: with Row and RowSel both 3 and Col and ColSel
    // both 2 the selection is a lone cell and loses its highlight; with RowSel 5 it keeps it.
    if (!grid_->HighlightCurrentCell() && grid_->Row() == grid_->RowSel() && grid_->Col() == grid_->ColSel())
      option->state &= ~QStyle::State_Selected;
    if (index.data(kBoldRole).toBool()) option->font.setBold(true);
    // The cell's own code comes first, then its column's. A fixed cell left with AlignGeneral is
    // set left, so that a heading such as "12" does not jump to the right as a number would.
    const QVariant own = index.data(kAlignRole);
    const int code = own.isValid() ? own.toInt() : grid_->ColAlignment(index.column());
    option->displayAlignment = QtAlignment(fixed && !own.isValid() && code == AlignGeneral ? AlignLeftCenter : code,
                                           option->text);
  }

  // A text that fits within the style's margins, and any text of a grid
  // that wraps, as the style draws it. A line wider than that room is drawn
  // over the whole cell, clipped at its edges and never elided, so that
  // narrow cells show their numbers whole; one wider than the cell itself
  // starts at its left edge, so that what is cut is its end, never its start.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The margin Qt's common style leaves on each side of an item's text. With a margin of 3, a
    // cell 40 pixels wide has room for 34.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    qreal widest = 0;
    // The base delegate has turned line feeds into line separators, so each line is measured alone
    // and the widest decides.
    for (const QString& line : opt.text.split(QChar::LineSeparator))
      widest = std::max(widest, QFontMetricsF(opt.font).horizontalAdvance(line));
    if ((opt.features & QStyleOptionViewItem::WrapText) || widest <= opt.rect.width() - 2 * margin) {
      style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
      return;
    }
    const QString text = opt.text;
    // Without its text the style paints just the background and the selection; the text follows
    // below, where it cannot be elided.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // Chosen from the item's state, so that a disabled grid or one in an inactive window takes its
    // text colour from the matching palette group.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
    Qt::Alignment align = opt.displayAlignment;
    // Only the horizontal part is replaced. A text of 38 pixels in a cell of 40 keeps its
    // alignment; one of 50 starts at the left.
    if (widest > opt.rect.width()) align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    painter->drawText(opt.rect, static_cast<int>(align), text);
    painter->restore();
  }

 private:
  FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent), backColorFixed_(RgbLong(212, 208, 200)) {
  setObjectName("FlexGrid");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Without a zero minimum, the style's own would keep narrow columns and rows from getting the
  // size they are given.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setDefaultSectionSize(TwipsToPixelsX(960));
  verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(240));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab go on to the next and previous control, as the grids
  // of the desktop the program was made for do; arrows move between cells.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  // Set before the overlays are made, as they share this delegate.
  setItemDelegate(new FixedDelegate(this));
  setRowCount(2);
  setColumnCount(2);

  // MakeFrozen copies the font, the default section sizes and the delegate as they are now, so
  // these calls must follow the settings above.
  frozenTop_ = MakeFrozen();
  frozenLeft_ = MakeFrozen();
  frozenCorner_ = MakeFrozen();
  // The top strip follows sideways moves only, the left one vertical moves only, and the corner
  // none. One direction is enough because the overlays pass their wheel events on to the table.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, frozenTop_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, frozenLeft_->verticalScrollBar(), &QScrollBar::setValue);
  // The views share the model but not their headers, so each new size has to be copied, or the
  // fixed cells would no longer line up with the columns under them.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
    for (QTableView* v : {frozenTop_, frozenLeft_, frozenCorner_}) v->setColumnWidth(col, size);
    UpdateFrozen();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
    for (QTableView* v : {frozenTop_, frozenLeft_, frozenCorner_}) v->setRowHeight(row, size);
    UpdateFrozen();
  });
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { OnCurrentCellChanged(row, col); });
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
    // Changes made by ApplySelection raise no SelChange; those made by the user do.
    if (!syncing_) emit SelChange();
  });
  UpdateFixedItems();
  ApplySelection();
}

FlexGrid::~FlexGrid() = default;

// An overlay only shows cells: it takes no focus, selects nothing and edits nothing. The event
// filter on its viewport turns the mouse into the grid's signals, and it stays hidden until
// UpdateFrozen finds something fixed to show.
QTableView* FlexGrid::MakeFrozen() {
  auto* view = new QTableView(this);
  view->setModel(model());
  view->setItemDelegate(itemDelegate());
  view->setFont(font());
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  for (QHeaderView* h : {view->horizontalHeader(), view->verticalHeader()}) {
    h->setMinimumSectionSize(0);
    h->setSectionResizeMode(QHeaderView::Fixed);
  }
  view->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
  view->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  view->setFocusPolicy(Qt::NoFocus);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setFrameShape(QFrame::NoFrame);
  view->setWordWrap(wordWrap());
  view->viewport()->installEventFilter(this);
  view->hide();
  return view;
}

// Use this and not Qt's setWordWrap, which would reach the table but leave the overlays as they
// were.
void FlexGrid::SetWordWrap(bool on) {
  setWordWrap(on);
  for (QTableView* v : {frozenTop_, frozenLeft_, frozenCorner_})
    if (v) v->setWordWrap(on);
}

int FlexGrid::FixedHeightPx() const {
  int h = 0;
  // Bounded by the row count because SetRows shrinks the table before it trims fixedRows_, and a
  // resize in between can bring UpdateFrozen here.
  for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r) h += rowHeight(r);
  return h;
}

int FlexGrid::FixedWidthPx() const {
  int w = 0;
  for (int c = 0; c < std::min(fixedCols_, columnCount()); ++c) w += columnWidth(c);
  return w;
}

// Brings the overlays back into line with the table; call it after anything that changes the fixed
// part or the viewport. It returns early while the constructor has not made them all.
void FlexGrid::UpdateFrozen() {
  if (!frozenTop_ || !frozenLeft_ || !frozenCorner_) return;
  const QRect vp = viewport()->geometry();
  const int h = std::min(FixedHeightPx(), vp.height());
  const int w = std::min(FixedWidthPx(), vp.width());
  frozenTop_->setVisible(h > 0);
  frozenLeft_->setVisible(w > 0);
  frozenCorner_->setVisible(h > 0 && w > 0);
  frozenTop_->setGeometry(vp.left(), vp.top(), vp.width(), h);
  frozenLeft_->setGeometry(vp.left(), vp.top(), w, vp.height());
  frozenCorner_->setGeometry(vp.left(), vp.top(), w, h);
  // Copied again, since a change of geometry can alter an overlay's scroll range and so its value.
  frozenTop_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  frozenLeft_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  // The corner is raised last: it covers the spot where the other two overlap.
  frozenLeft_->raise();
  frozenTop_->raise();
  frozenCorner_->raise();
}

void FlexGrid::SetCellsFillGrid(bool on) {
  fillGrid_ = on;
  const Qt::ScrollBarPolicy bars = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  setHorizontalScrollBarPolicy(bars);
  setVerticalScrollBarPolicy(bars);
  FitCellsToGrid();
}

void FlexGrid::FitCellsToGrid() {
  if (!fillGrid_) return;
  // Shares of the room inside the frame, their sum the whole room, so that
  // nothing is left to scroll.
  const QRect room = contentsRect();
  const int cols = columnCount(), rows = rowCount();
  // Each width is the difference of two rounded-down shares, so nothing is lost: 100 pixels over 3
  // columns give 33, 33 and 34. With no columns the loop does not run, and nothing is divided by
  // zero.
  for (int c = 0; c < cols; ++c) setColumnWidth(c, room.width() * (c + 1) / cols - room.width() * c / cols);
  for (int r = 0; r < rows; ++r) setRowHeight(r, room.height() * (r + 1) / rows - room.height() * r / rows);
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void FlexGrid::SetLastColFillsGrid(bool on) {
  lastColFills_ = on;
  FitLastColToGrid();
}

// With a viewport of 300 pixels and 260 taken by the others, the last column gets 40; with 320
// taken it gets 0. It calls Qt's setColumnWidth because SetColWidth would come back here.
void FlexGrid::FitLastColToGrid() {
  const int last = columnCount() - 1;
  if (!lastColFills_ || last < 0) return;
  int others = 0;
  for (int c = 0; c < last; ++c) others += columnWidth(c);
  setColumnWidth(last, std::max(0, viewport()->width() - others));
}

void FlexGrid::SetRows(int rows) {
  setRowCount(std::max(rows, 0));
  FitCellsToGrid();
  // Trimmed before UpdateFixedItems, which sets each cell's flags from this count.
  fixedRows_ = std::min(fixedRows_, rowCount());
  UpdateFixedItems();
  // If either end of the selection falls off, both move to one row: a row_ of 7 with five rows
  // left becomes 4, and rowSel_ with it. An emptied grid keeps 0.
  if (row_ >= rowCount() || rowSel_ >= rowCount()) {
    row_ = std::min(row_, std::max(rowCount() - 1, 0));
    rowSel_ = row_;
    ApplySelection();
  }
  UpdateFrozen();
}

// Works as SetRows does, with columns: trim the fixed count, refresh the flags, then pull the
// selection back inside.
void FlexGrid::SetCols(int cols) {
  setColumnCount(std::max(cols, 0));
  FitCellsToGrid();
  fixedCols_ = std::min(fixedCols_, columnCount());
  UpdateFixedItems();
  if (col_ >= columnCount() || colSel_ >= columnCount()) {
    col_ = std::min(col_, std::max(columnCount() - 1, 0));
    colSel_ = col_;
    ApplySelection();
  }
  UpdateFrozen();
}

void FlexGrid::SetFixedRows(int n) {
  // A count beyond the table is cut to its size. The current cell is not moved, even when it now
  // lies in the fixed part; ApplySelection leaves such cells out of the selection.
  fixedRows_ = std::clamp(n, 0, rowCount());
  UpdateFixedItems();
  UpdateFrozen();
  viewport()->update();
}

void FlexGrid::SetFixedCols(int n) {
  fixedCols_ = std::clamp(n, 0, columnCount());
  UpdateFixedItems();
  UpdateFrozen();
  viewport()->update();
}

// Fixed cells stay enabled, so they are not greyed, but cannot be selected. Cells without an item
// are passed over; CellItem gives them the same flags when it makes one.
void FlexGrid::UpdateFixedItems() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c))
        it->setFlags(IsFixedCell(r, c) ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
}

// Items are made on first write, and the table owns them. Null means the cell lies outside the
// grid, which the setters take as nothing to do.
QTableWidgetItem* FlexGrid::CellItem(int row, int col) {
  if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem();
    it->setFlags(IsFixedCell(row, col) ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    setItem(row, col, it);
  }
  return it;
}

// Reading makes no item: a cell never written, or outside the grid, gives an empty text.
QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (QTableWidgetItem* it = CellItem(row, col)) it->setText(text);
}

// Collapses the selection to one cell, columns included, so a range is set in this order:
// SetRow(2), SetCol(1), SetRowSel(5), SetColSel(3) selects rows 2 to 5 and columns 1 to 3.
// RowColChange comes last, and only for a real move, so its receivers find the selection already
// applied.
void FlexGrid::SetRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  const bool changed = row != row_;
  row_ = row;
  rowSel_ = row;
  colSel_ = col_;
  ApplySelection();
  if (changed) emit RowColChange();
}

// The counterpart of SetRow: it too drops any range set before.
void FlexGrid::SetCol(int col) {
  if (col < 0 || col >= columnCount()) return;
  const bool changed = col != col_;
  col_ = col;
  rowSel_ = row_;
  colSel_ = col;
  ApplySelection();
  if (changed) emit RowColChange();
}

// Moves only the far corner. No signal follows, since the current cell stays and ApplySelection
// holds SelChange back.
void FlexGrid::SetRowSel(int row) {
  if (row < 0 || row >= rowCount()) return;
  rowSel_ = row;
  ApplySelection();
}

void FlexGrid::SetColSel(int col) {
  if (col < 0 || col >= columnCount()) return;
  colSel_ = col;
  ApplySelection();
}

// Governs what the user's clicks select; ApplySelection still selects the exact rectangle of the
// record.
void FlexGrid::SetSelectionModeCode(SelectionModeCode mode) {
  setSelectionBehavior(mode == SelectionByRow      ? QAbstractItemView::SelectRows
                       : mode == SelectionByColumn ? QAbstractItemView::SelectColumns
                                                   : QAbstractItemView::SelectItems);
}

void FlexGrid::SetHighlightCurrentCell(bool on) {
  highlightCurrentCell_ = on;
  viewport()->update();
}

void FlexGrid::ApplySelection() {
  if (rowCount() == 0 || columnCount() == 0) return;
  // While this is set, Qt's signals neither write back into the record nor raise SelChange.
  syncing_ = true;
  QItemSelectionModel* sel = selectionModel();
  // A current cell placed before the grid is first shown leaves the view
  // where it is: a grid opens at its first row and column, whatever cell its
  // window makes current while it loads (a window that wants another row in
  // sight sets TopRow). Once shown, the view follows the current cell.
  const bool follow = hasAutoScroll();
  if (!isVisible()) setAutoScroll(false);
  // NoUpdate moves the current cell without touching the selection, which is set on its own below.
  sel->setCurrentIndex(model()->index(row_, col_), QItemSelectionModel::NoUpdate);
  setAutoScroll(follow);
  // Fixed cells are kept out: row_ 0, rowSel_ 3 and one fixed row select rows 1 to 3. With both at
  // 0 the start, 1, passes the end, 0, and the selection is cleared instead.
  const int r1 = std::max(std::min(row_, rowSel_), fixedRows_), r2 = std::max(row_, rowSel_);
  const int c1 = std::max(std::min(col_, colSel_), fixedCols_), c2 = std::max(col_, colSel_);
  if (r1 <= r2 && c1 <= c2)
    sel->select(QItemSelection(model()->index(r1, c1), model()->index(r2, c2)), QItemSelectionModel::ClearAndSelect);
  else
    sel->clearSelection();
  syncing_ = false;
}

void FlexGrid::OnCurrentCellChanged(int row, int col) {
  // Besides the grid's own changes, this skips the -1 Qt reports when no cell is current.
  if (syncing_ || row < 0 || col < 0) return;
  const bool changed = row != row_ || col != col_;
  row_ = row;
  col_ = col;
  // The selection's far corner follows the user's extension of it.
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (!ranges.isEmpty()) {
    const QTableWidgetSelectionRange& r = ranges.front();
    // The far corner is the end of the range away from the current cell: for rows 3 to 6 it is 6
    // when row 3 is current, and 3 when row 6 is.
    rowSel_ = r.topRow() == row ? r.bottomRow() : r.topRow();
    colSel_ = r.leftColumn() == col ? r.rightColumn() : r.leftColumn();
  } else {
    rowSel_ = row;
    colSel_ = col;
  }
  if (changed) emit RowColChange();
}

// 0 stands both for a cell never coloured and for one set back to 0.
std::int32_t FlexGrid::CellBackColorAt(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->data(kColorRole).toInt() : 0;
}

void FlexGrid::SetCellBackColorAt(int row, int col, std::int32_t color) {
  QTableWidgetItem* it = CellItem(row, col);
  if (!it) return;
  it->setData(kColorRole, color);
  // Colour 0 removes the brush, so the cell returns to the grid's background, or to the fixed
  // colour if it is a fixed cell.
  it->setData(Qt::BackgroundRole, color == 0 ? QVariant() : QVariant(QBrush(ColorFromLong(color))));
}

std::int32_t FlexGrid::CellForeColorAt(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->data(kForeColorRole).toInt() : 0;
}

void FlexGrid::SetCellForeColorAt(int row, int col, std::int32_t color) {
  QTableWidgetItem* it = CellItem(row, col);
  if (!it) return;
  it->setData(kForeColorRole, color);
  // As with the background, 0 removes the brush and the text goes back to the palette's colour.
  it->setData(Qt::ForegroundRole, color == 0 ? QVariant() : QVariant(QBrush(ColorFromLong(color))));
}

bool FlexGrid::CellFontBoldAt(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it && it->data(kBoldRole).toBool();
}

void FlexGrid::SetCellFontBoldAt(int row, int col, bool bold) {
  // False only takes the mark away: it does not lighten the text of a grid whose own font is bold.
  if (QTableWidgetItem* it = CellItem(row, col)) it->setData(kBoldRole, bold ? QVariant(true) : QVariant());
}

// Falls back on the column's code, as the delegate does when it paints.
int FlexGrid::CellAlignment() const {
  const QTableWidgetItem* it = item(row_, col_);
  return it && it->data(kAlignRole).isValid() ? it->data(kAlignRole).toInt() : ColAlignment(col_);
}

void FlexGrid::SetCellAlignment(int alignment) {
  if (QTableWidgetItem* it = CellItem(row_, col_)) it->setData(kAlignRole, alignment);
}

int FlexGrid::ColAlignment(int col) const { return colAlignment_.value(col, AlignGeneral); }

void FlexGrid::SetColAlignment(int col, int alignment) {
  // Codes are kept by column number, apart from the cells, so they survive Clear and a change in
  // the number of columns.
  colAlignment_.insert(col, alignment);
  viewport()->update();
}

void FlexGrid::SetBackColorFixed(std::int32_t color) {
  backColorFixed_ = color;
  viewport()->update();
  // The overlays paint the visible fixed cells, so refreshing the table alone would leave the old
  // colour on screen.
  for (QTableView* v : {frozenTop_, frozenLeft_, frozenCorner_}) v->viewport()->update();
}

// Computed back from whole pixels, so it can differ a little from the twips given to SetColWidth.
int FlexGrid::ColWidth(int col) const { return PixelsToTwipsX(columnWidth(col)); }

void FlexGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= columnCount()) return;
  setColumnWidth(col, TwipsToPixelsX(std::max(twips, 0)));
  // Another column's new width changes what is left for the last one.
  FitLastColToGrid();
}

int FlexGrid::RowHeight(int row) const { return PixelsToTwipsY(rowHeight(row)); }

// In pixels, unlike ColWidth and RowHeight. It counts the frame on both sides, and `scrollRoom`
// adds the width of a vertical scroll bar only.
QSize FlexGrid::CellsSize(bool scrollRoom) const {
  int width = 2 * frameWidth(), height = 2 * frameWidth();
  for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
  for (int r = 0; r < rowCount(); ++r) height += rowHeight(r);
  if (scrollRoom) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {width, height};
}

void FlexGrid::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= rowCount()) return;
  setRowHeight(row, TwipsToPixelsY(std::max(twips, 0)));
}

// The first row in sight is the one at the pixel just under the fixed rows; if no row lies there,
// the first that is not fixed is returned.
int FlexGrid::TopRow() const {
  const int r = rowAt(FixedHeightPx());
  return r < 0 ? fixedRows_ : r;
}

void FlexGrid::SetTopRow(int row) {
  if (row < fixedRows_ || row >= rowCount()) return;
  // Position plus offset is the row's distance from the top of the table. With 16 pixels of fixed
  // rows, a row at 80 needs the bar at 64 and then shows right under them. The bar stops at its
  // maximum, so a row near the end may stay lower.
  verticalScrollBar()->setValue(rowViewportPosition(row) + verticalOffset() - FixedHeightPx());
}

// An index that is negative or past the end appends the row. The text is split at tabs, and pieces
// beyond the last column are dropped.
void FlexGrid::AddItem(const QString& text, int index) {
  const int row = (index < 0 || index > rowCount()) ? rowCount() : index;
  insertRow(row);
  const QStringList cells = text.split('\t');
  for (int c = 0; c < cells.size() && c < columnCount(); ++c) SetTextMatrix(row, c, cells[c]);
  // Keeps the same row current when one is inserted at or above it: with row_ 3, an insert at 2
  // makes it 4. An append with a negative index leaves it alone.
  if (row <= row_ && row_ + 1 < rowCount() && index >= 0) ++row_;
  UpdateFrozen();
}

void FlexGrid::RemoveItem(int row) {
  if (row < 0 || row >= rowCount()) return;
  removeRow(row);
  // removeRow can itself move Qt's current cell and so run OnCurrentCellChanged; row_ is checked
  // afterwards, and the selection shrinks to the one row.
  if (row_ >= rowCount()) row_ = std::max(rowCount() - 1, 0);
  rowSel_ = row_;
  ApplySelection();
  UpdateFrozen();
}

// Sorts the selected rows whole, with the selected columns as keys from left to right. Odd codes
// ascend and even ones descend: 1 and 2 compare as numbers when both texts are numbers, 3 and 4
// always as numbers, 5 and 6 as text ignoring case, 7 and 8 as text with case. A single row or
// another code changes nothing.
void FlexGrid::Sort(int code) {
  const int r1 = std::max(std::min(row_, rowSel_), 0), r2 = std::min(std::max(row_, rowSel_), rowCount() - 1);
  const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  if (r2 <= r1 || code < 1 || code > 8) return;
  struct Line {
    QList<QTableWidgetItem*> items;
    QStringList keys;
  };
  std::vector<Line> lines;
  for (int r = r1; r <= r2; ++r) {
    Line line;
    // takeItem removes the item without deleting it, so colours, bold and alignment travel with
    // the row. Until setItem puts them back below, nothing but `lines` holds the items, so no
    // return may come in between.
    for (int c = 0; c < columnCount(); ++c) line.items << takeItem(r, c);
    for (int c = c1; c <= c2; ++c) line.keys << (line.items[c] ? line.items[c]->text() : QString());
    lines.push_back(std::move(line));
  }
  const bool descending = code % 2 == 0;
  auto number = [](const QString& t, bool* ok) { return QString(t).trimmed().replace(',', '.').toDouble(ok); };
  auto compareKey = [&](const QString& a, const QString& b) -> int {
    if (code <= 4) {
      bool okA = false, okB = false;
      const double x = number(a, &okA), y = number(b, &okB);
      // With code 1, "9" comes before "10" as a number. With code 3 a text that is no number
      // counts as 0, so "abc" comes before "5".
      if (code >= 3 || (okA && okB)) {
        const double vx = okA ? x : 0, vy = okB ? y : 0;
        return vx < vy ? -1 : vx > vy ? 1 : 0;
      }
    }
    return QString::compare(a, b, code == 5 || code == 6 ? Qt::CaseInsensitive : Qt::CaseSensitive);
  };
  // Stable, so rows with equal keys keep their order. Descending turns the comparison round and
  // not the result, so this holds there too.
  std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
    for (qsizetype k = 0; k < a.keys.size(); ++k) {
      const int cmp = compareKey(a.keys[k], b.keys[k]);
      if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
    }
    return false;
  });
  for (int r = r1; r <= r2; ++r)
    for (int c = 0; c < columnCount(); ++c) setItem(r, c, lines[static_cast<size_t>(r - r1)].items[c]);
}

void FlexGrid::Clear() {
  // Deletes the items, headings in fixed cells included, and with them their colours, bold and
  // alignment. Row and column counts and sizes stay.
  clearContents();
  viewport()->update();
}

void FlexGrid::SetRedraw(bool on) {
  redraw_ = on;
  // Covers the overlays as well, since they are children of the grid.
  setUpdatesEnabled(on);
  if (on) {
    viewport()->update();
    UpdateFrozen();
  }
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableWidget::scrollTo(index, hint);
  // A fixed cell shows in its overlay, so there is nothing to uncover.
  if (!index.isValid() || IsFixedCell(index.row(), index.column())) return;
  // Keep the cell clear of the fixed rows and columns drawn over the view.
  const QRect r = visualRect(index);
  const int top = FixedHeightPx(), left = FixedWidthPx();
  // Qt counts the part under the overlays as visible. With 16 pixels of fixed rows, a cell whose
  // top is at 4 needs the bar 12 lower in value to come out from under them.
  if (r.top() < top) verticalScrollBar()->setValue(verticalScrollBar()->value() - (top - r.top()));
  if (r.left() < left) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (left - r.left()));
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Home and End here go to the first and last unfixed row of the same column. With Ctrl held,
  // they keep Qt's meaning.
  if (homeEndToRows_ && (action == MoveHome || action == MoveEnd) && !(modifiers & Qt::ControlModifier) &&
      rowCount() > fixedRows_) {
    const int col = std::max(currentIndex().isValid() ? currentIndex().column() : col_, fixedCols_);
    if (col < columnCount()) return model()->index(action == MoveHome ? fixedRows_ : rowCount() - 1, col);
  }
  const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
  // A move that would land on a fixed cell is pushed to the nearest free one: Left from column 1
  // with one fixed column gives 0, hence 1 again. Where no free cell exists, the current one
  // stays.
  if (next.isValid() && IsFixedCell(next.row(), next.column())) {
    const int r = std::max(next.row(), fixedRows_), c = std::max(next.column(), fixedCols_);
    if (r < rowCount() && c < columnCount()) return model()->index(r, c);
    return currentIndex();
  }
  return next;
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex idx = indexAt(event->position().toPoint());
  // Recorded before the base call, which can change the current cell and so raise RowColChange:
  // its receivers already find the new mouse cell. MouseDown comes after it, when the current cell
  // has moved.
  mouseRow_ = idx.isValid() ? idx.row() : -1;
  mouseCol_ = idx.isValid() ? idx.column() : -1;
  pressInside_ = idx.isValid();
  QTableWidget::mousePressEvent(event);
  if (idx.isValid()) emit MouseDown(event->button(), idx.row(), idx.column());
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  QTableWidget::mouseMoveEvent(event);
  const QModelIndex idx = indexAt(event->position().toPoint());
  if (idx.isValid()) emit MouseMove(event->buttons(), idx.row(), idx.column());
}

// Without tracking, Qt reports moves only while a button is held. The overlays need it too, having
// viewports of their own.
void FlexGrid::TrackMouse(bool on) {
  viewport()->setMouseTracking(on);
  for (QTableView* v : {frozenTop_, frozenLeft_, frozenCorner_})
    if (v) v->viewport()->setMouseTracking(on);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  // Click takes a left release whose press began on a cell, and follows MouseUp. The flag is
  // cleared before the signals, so each press counts once.
  const bool click = pressInside_ && event->button() == Qt::LeftButton;
  pressInside_ = false;
  if (const QModelIndex idx = indexAt(event->position().toPoint()); idx.isValid())
    emit MouseUp(event->button(), idx.row(), idx.column());
  if (click) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  if (indexAt(event->position().toPoint()).isValid()) emit DblClick();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  // Presses on the fixed rows and columns land on the views drawn over the
  // grid: they report the cell and raise the grid's events.
  for (QTableView* v : {frozenTop_, frozenLeft_, frozenCorner_}) {
    if (!v || watched != v->viewport()) continue;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick) {
      auto* me = static_cast<QMouseEvent*>(event);
      // Asked of the overlay, since the position is relative to its viewport; sharing the model,
      // it gives the grid's own row and column.
      const QModelIndex idx = v->indexAt(me->position().toPoint());
      if (event->type() == QEvent::MouseButtonPress) {
        mouseRow_ = idx.isValid() ? idx.row() : -1;
        mouseCol_ = idx.isValid() ? idx.column() : -1;
        // The overlay refuses the focus, so the grid takes it here. The current cell does not move
        // on a press on a fixed cell.
        setFocus(Qt::MouseFocusReason);
        if (idx.isValid()) emit MouseDown(me->button(), idx.row(), idx.column());
      } else if (event->type() == QEvent::MouseButtonRelease) {
        if (idx.isValid()) emit MouseUp(me->button(), idx.row(), idx.column());
        if (idx.isValid() && me->button() == Qt::LeftButton) emit Click();
      } else if (idx.isValid()) {
        emit DblClick();
      }
      // Consumed, so the overlay does no mouse handling of its own.
      return true;
    }
    if (event->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(event);
      const QModelIndex idx = v->indexAt(me->position().toPoint());
      if (idx.isValid()) emit MouseMove(me->buttons(), idx.row(), idx.column());
      return false;
    }
    if (event->type() == QEvent::Wheel) {
      // The table scrolls, and the strips follow through the scroll bar connections.
      QCoreApplication::sendEvent(viewport(), event);
      return true;
    }
  }
  return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  // Raised for every key that arrives here; KeyPress follows only for keys that give a character
  // code.
  emit KeyDown(event->key(), event->modifiers());
  int ascii = 0;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: ascii = 13; break;
    case Qt::Key_Escape: ascii = 27; break;
    case Qt::Key_Backspace: ascii = 8; break;
    case Qt::Key_Tab: ascii = 0; break;
    default:
      // Keys without text, such as the arrows, leave 0 and raise no KeyPress. Others give their
      // first UTF-16 unit, so "à" gives 224.
      if (!event->text().isEmpty() && event->text().front().unicode() >= 32) ascii = event->text().front().unicode();
  }
  if (ascii) {
    // Points to the event only while KeyPress is being handled, so PassKeyToEditor cannot reach an
    // event that is gone.
    handledKey_ = event;
    keyPassed_ = false;
    emit KeyPress(ascii);
    handledKey_ = nullptr;
    // The key went into an edit box: the grid's own search by typed text
    // must not move the current cell under the box.
    if (keyPassed_) return;
  }
  QTableWidget::keyPressEvent(event);
}

// For a receiver of KeyPress that has just opened an edit box; at other times it does nothing. The
// key counts as passed even when TypeKeyInto finds no character to type, so the grid does not act
// on it either.
void FlexGrid::PassKeyToEditor(QWidget* editBox) {
  if (!handledKey_) return;
  keyPassed_ = true;
  TypeKeyInto(editBox, *handledKey_);
}

void TypeKeyInto(QWidget* editBox, const QKeyEvent& key) {
  if (!editBox || !editBox->isVisible()) return;
  const QString text = key.text();
  // Control characters and Delete (127) are left out: Enter may open the box but types nothing in
  // it.
  if (text.isEmpty() || text.front().unicode() < 32 || text.front().unicode() == 127) return;
  QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), text, key.isAutoRepeat(), key.count());
  // sendEvent returns once the box has handled the key, so its text is already up to date.
  QCoreApplication::sendEvent(editBox, &typed);
}

// False leaves the key for the box to type; true means it was written here or refused. A key
// without text, or with a character beyond ASCII, gets true as well.
bool FilterNumberKey(QLineEdit* box, const QKeyEvent& key, bool takesDecimals) {
  const QString text = key.text();
  if (text.size() != 1 || text[0].unicode() >= 128) return true;
  const char typed = static_cast<char>(text[0].unicode());
  // The key replaces the selection: a decimal sign inside the selected text
  // ("0,40" selected as the box opens) is no second sign.
  QString kept = box->text();
  if (box->hasSelectedText()) kept.remove(box->selectionStart(), box->selectedText().size());
  const auto taken = TypedDecimalKey(typed, kept.toStdString(), takesDecimals);
  if (taken && *taken == typed) return false;
  if (taken) {
    // insert() replaces the selected text, just as typing would.
    box->insert(QString(QChar(*taken)));  // the point is written as the comma
    return true;
  }
  if (IsDecimalSignKey(typed) && !takesDecimals)
    TellWholeNumbersOnly(box);
  return true;
}

void FlexGrid::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // The overlays were given their font explicitly, so a later change must be handed to them. The
    // null check covers a font set before they exist.
    for (QTableView* v : {frozenTop_, frozenLeft_, frozenCorner_})
      if (v) v->setFont(font());
  }
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  // The cells first, since the overlays take their size from the fixed rows and columns.
  FitCellsToGrid();
  UpdateFrozen();
}

bool FlexGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) UpdateFrozen();
  // The viewport also narrows when a scroll bar appears, with no resize of the grid itself, so the
  // last column is refitted here and not in resizeEvent.
  if (event->type() == QEvent::Resize) FitLastColToGrid();
  return QTableWidget::viewportEvent(event);
}

}  // namespace kvt
