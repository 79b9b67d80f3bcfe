// How the window walks measure a shown text against the room it has: shared
// with the tests that check the figures of one window.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QString>

#include <algorithm>

#include "platform/flex_grid.h"

namespace kvt::testing {

// Pixels the text of a grid cell takes in its cell's font (bold where the
// cell is), with a pixel each side; its trailing blanks show nothing, cut or
// not. 0 for an empty cell.
inline int GridCellTextNeed(const FlexGrid& grid, int row, int col) {
  QString text = grid.TextMatrix(row, col);
  while (text.endsWith(' ')) text.chop(1);
  if (text.trimmed().isEmpty()) return 0;
  QFont font = grid.font();
  if (grid.CellFontBoldAt(row, col)) font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(text) + 2;
}

// The room a label leaves its text: inside its frame and margins.
inline QRect LabelTextRoom(const QLabel& label) {
  return label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
}

// Pixels the widest line of a label's text takes, with its indent.
inline int LabelTextNeed(const QLabel& label, const QString& text) {
  const QFontMetrics fm(label.font());
  int need = 0;
  for (const QString& line : text.split('\n')) need = std::max(need, fm.horizontalAdvance(line) + std::max(0, label.indent()));
  return need;
}

}  // namespace kvt::testing
