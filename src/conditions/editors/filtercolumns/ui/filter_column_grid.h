// The big grid "MSFGrande" of the filter-column editors: a view of the
// core rows (FilterColumnList). It paints only the rows it shows; a change
// of one row repaints that row. Its current cell is cyan.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "conditions/editors/filtercolumns/filter_column_rows.h"

namespace kvt {

class FilterColumnModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  FilterColumnModel(FilterColumnList& rows, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The cell shown cyan (the grid's current cell); -1 for none.
  void SetCurrentCell(int row, int col);
  void RowChanged(int row);
  // After a change of many rows (a load, a deletion).
  void AllRowsChanged();

 private:
  FilterColumnList& rows_;
  int curRow_ = -1, curCol_ = -1;
};

class FilterColumnGrid : public QTableView {
  Q_OBJECT
 public:
  FilterColumnGrid(FilterColumnList& rows, QWidget* parent = nullptr);

  FilterColumnModel* Model() const { return model_; }
  FilterColumnList& List() const { return rows_; }
  // Grid rows: 0 is the header, 1..RowCount() the filter columns.
  int Rows() const { return rows_.RowCount() + 1; }
  int Row() const { return row_; }
  int Col() const { return col_; }
  // Moves the current cell (raises RowColChange when it changed).
  void SetRow(int row);
  void SetCol(int col);
  // The far end of the selection (the current row when nothing is selected).
  int RowSel() const;
  void SetRowSel(int row);
  int TopRow() const;
  void SetTopRow(int row);
  bool IsRowVisible(int row) const;
  // The height of a row follows the count of its numbers.
  void FitRowHeight(int row);
  void FitAllRowHeights();
  void SetColWidth(int col, int twips);
  QString TextMatrix(int row, int col) const;

 signals:
  void RowColChange();
  void MouseReleased();
  void KeyDown(int key);
  void DeleteReleased();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void MoveTo(int row, int col);

  FilterColumnList& rows_;
  FilterColumnModel* model_;
  int row_ = 1, col_ = 1;
  int rowSel_ = -1;
  bool moving_ = false;
};

}  // namespace kvt
