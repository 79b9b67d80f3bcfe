// The flexible grid the windows are written for: fixed rows and columns
// that stay put, text per cell, colours and bold set on the current cell,
// sizes in twips, a current cell and a selection, and the Click, DblClick
// and KeyPress events. Indices start at 0 and count the fixed rows and
// columns, as the windows address them.
#pragma once

#include <QTableWidget>

class QKeyEvent;
#include <cstdint>

class QLineEdit;

namespace kvt {

class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  // Cell alignments by their classic codes.
  enum Alignment {
    AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
    AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
    AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
    AlignGeneral = 9  // text left, numbers right
  };
  enum SelectionModeCode { SelectionFree = 0, SelectionByRow = 1, SelectionByColumn = 2 };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  int Rows() const { return rowCount(); }
  void SetRows(int rows);
  int Cols() const { return columnCount(); }
  void SetCols(int cols);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);

  // The current cell; setting either moves the selection to it.
  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  // The far corner of the selection, from the current cell.
  int RowSel() const { return rowSel_; }
  void SetRowSel(int row);
  int ColSel() const { return colSel_; }
  void SetColSel(int col);
  void SetSelectionModeCode(SelectionModeCode mode);
  // Long texts break onto more lines of a high row, in the fixed rows and
  // columns too.
  void SetWordWrap(bool on);

  // The current cell's text and format. Colours are red + 256·green +
  // 65536·blue; 0 gives back the grid's own colour, kBlack paints black.
  static constexpr std::int32_t kBlack = 0x01000000;
  QString Text() const { return TextMatrix(row_, col_); }
  void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }
  std::int32_t CellBackColor() const { return CellBackColorAt(row_, col_); }
  void SetCellBackColor(std::int32_t color) { SetCellBackColorAt(row_, col_, color); }
  std::int32_t CellForeColor() const { return CellForeColorAt(row_, col_); }
  void SetCellForeColor(std::int32_t color) { SetCellForeColorAt(row_, col_, color); }
  bool CellFontBold() const { return CellFontBoldAt(row_, col_); }
  void SetCellFontBold(bool bold) { SetCellFontBoldAt(row_, col_, bold); }
  // The same for any cell, leaving the current cell where it is.
  std::int32_t CellBackColorAt(int row, int col) const;
  void SetCellBackColorAt(int row, int col, std::int32_t color);
  std::int32_t CellForeColorAt(int row, int col) const;
  void SetCellForeColorAt(int row, int col, std::int32_t color);
  bool CellFontBoldAt(int row, int col) const;
  void SetCellFontBoldAt(int row, int col, bool bold);
  int CellAlignment() const;
  void SetCellAlignment(int alignment);

  int ColAlignment(int col) const;
  void SetColAlignment(int col, int alignment);
  void SetBackColorFixed(std::int32_t color);
  std::int32_t BackColorFixed() const { return backColorFixed_; }

  // Sizes in twips.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  // The grid's size from the whole pixels its cells take, so that every
  // column and row lies inside it; `scrollRoom` keeps the width of a
  // vertical scroll bar for a grid whose rows scroll.
  QSize CellsSize(bool scrollRoom = false) const;
  void SetRowHeight(int row, int twips);

  // Every column the same share of the grid's inner width and every row the
  // same share of its height, kept so as the grid is resized: a board of
  // numbers to pick shows all its cells whole, with no scroll bar.
  void SetCellsFillGrid(bool on);
  bool CellsFillGrid() const { return fillGrid_; }
  // The last column takes the room the others leave beside the scroll bar
  // (wider or narrower than its set width), kept so as the grid is resized:
  // a column of codes or notes that would end just past the grid's edge.
  void SetLastColFillsGrid(bool on);

  // The first scrollable row shown.
  int TopRow() const;
  void SetTopRow(int row);
  // The cell under the mouse at the last press.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  // Adds a row (cells separated by tabs) at `index`, or at the end when -1.
  void AddItem(const QString& item, int index = -1);
  // Removes one row; the rows below move up.
  void RemoveItem(int row);
  // Sorts rows Row..RowSel as wholes on the keys in columns Col..ColSel:
  // 1/2 generic ascending/descending (numbers as numbers), 3/4 numeric,
  // 5/6 text ignoring case, 7/8 text. Equal keys keep their order.
  void Sort(int code);

  // Empties every cell of text and format; rows, columns and sizes stay.
  void Clear();
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);

  bool IsFixedCell(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

  // A list of rows (a list of files): Home and End go to the first and the
  // last row, in the current column, instead of along the row.
  void SetHomeEndToRows(bool on) { homeEndToRows_ = on; }

  // MouseMove also without a button held.
  void TrackMouse(bool on);
  // Off: the current cell alone keeps its own colours (a selection of
  // several cells is still highlighted), for grids whose colours say more.
  void SetHighlightCurrentCell(bool on);
  bool HighlightCurrentCell() const { return highlightCurrentCell_; }

  // For a KeyPress handler that has just opened an edit box over the current
  // cell: the key being handled is typed into the box as its first key (a
  // character key only; Enter or Backspace open the box and type nothing),
  // and the grid does nothing more with that key.
  void PassKeyToEditor(QWidget* editBox);

 signals:
  void Click();
  void DblClick();
  void KeyPress(int keyAscii);
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void RowColChange();
  // Any button pressed on a cell, fixed ones included (after the grid's own
  // handling); the pointer moving over a cell with `buttons` held.
  void MouseDown(Qt::MouseButton button, int row, int col);
  void MouseMove(Qt::MouseButtons buttons, int row, int col);
  // A button let go over a cell, fixed ones included.
  void MouseUp(Qt::MouseButton button, int row, int col);
  void SelChange();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
 public:
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  class FixedDelegate;
  QTableWidgetItem* CellItem(int row, int col);
  void ApplySelection();
  void UpdateFixedItems();
  void UpdateFrozen();
  QTableView* MakeFrozen();
  int FixedHeightPx() const;
  int FixedWidthPx() const;
  void OnCurrentCellChanged(int row, int col);
  void FitCellsToGrid();
  void FitLastColToGrid();

  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int row_ = 1;
  int col_ = 1;
  int rowSel_ = 1;
  int colSel_ = 1;
  int mouseRow_ = -1;
  int mouseCol_ = -1;
  bool pressInside_ = false;
  bool redraw_ = true;
  bool syncing_ = false;
  bool highlightCurrentCell_ = true;
  bool fillGrid_ = false;
  bool lastColFills_ = false;
  bool homeEndToRows_ = false;
  QKeyEvent* handledKey_ = nullptr;  // the key of the KeyPress being emitted
  bool keyPassed_ = false;
  std::int32_t backColorFixed_;
  QHash<int, int> colAlignment_;
  QTableView* frozenTop_ = nullptr;
  QTableView* frozenLeft_ = nullptr;
  QTableView* frozenCorner_ = nullptr;
};

// The same for windows that catch the grid's keys in an event filter: types
// `key` into the edit box just opened for it, through the box's own key
// handling (its filters and validator), when the key is a character.
void TypeKeyInto(QWidget* editBox, const QKeyEvent& key);

// The number keys of an edit box over a cell or a box that takes a number:
// true when `key` has been dealt with here (a point typed as the comma where
// decimals are taken; a refused key, told in a tip under the box when it is
// the decimal sign of a box of whole numbers); false when the box takes the
// key as it stands (a digit, the comma). Other characters are refused.
bool FilterNumberKey(QLineEdit* box, const QKeyEvent& key, bool takesDecimals);

}  // namespace kvt
