/*
 * Edits one filter column at a time through a number board, a presence grid and, in the AND
 * editor, twelve level combos. Selecting a row in the big grid loads it into the edit state and
 * paints the pads; a key, click or drag on a pad changes the edit state first, and
 * WriteCurrentFilterColumn then stores it in its row and repaints that row. RowChangeSuppressed
 * and fillingCombos_ keep these two directions from setting each other off. RecountPending records
 * that an edit calls for a new count; what follows is up to the owner's optional callbacks.
 */
#include "conditions/editors/filtercolumns/ui/filter_column_kit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "conditions/editors/filtercolumns/ui/filter_column_grid.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kRed = RgbLong(255, 0, 0);
constexpr std::int32_t kCyan = RgbLong(0, 255, 255);
constexpr std::int32_t kGrey = RgbLong(159, 159, 159);
constexpr std::int32_t kGreen = RgbLong(0, 255, 0);
constexpr std::int32_t kPink = RgbLong(255, 192, 192);
constexpr std::int32_t kPeach = RgbLong(255, 224, 192);

}  // namespace

// The position in this list is the level itself, as stored in CurrentLevels, so the order must not
// change: 0 is no level, 1 to 20 the single letters, 21 to 40 the double ones. C, for instance, is
// at 3 and CC at 23. J and K are left out of the letters.
QStringList LevelComboEntries() {
  static const char kLetters[] = "ABCDEFGHILMNOPQRSTUV";
  QStringList list{"----"};
  for (int i = 0; i < 20; ++i) list << (i == 17 ? QString(" T ") : QString(" ") + QChar(kLetters[i]));
  for (int i = 0; i < 20; ++i) {
    const QString two = QString(2, QChar(kLetters[i]));
    if (i == 8 || i == 9) list << " " + two;
    else if (i == 17) list << two + " ";
    else list << two;
  }
  return list;
}

namespace {

// The key modes by character: take out, put in, toggle (presence grid of
// the AND editor only); 0 for other characters.
enum KeyKind { kOtherKey, kTakeOutKey, kPutInKey, kToggleKey };
KeyKind KindOfKey(int ascii, bool toggleAllowed) {
  switch (ascii) {
    case 8: case '-': case 'C': case 'c': return kTakeOutKey;
    case ' ': case '+': case 'S': case 's': return kPutInKey;
    case 'R': case 'r': return toggleAllowed ? kToggleKey : kOtherKey;
    default: return kOtherKey;
  }
}

int AsciiOf(const QKeyEvent* e) {
  // Backspace is caught by its key code, since its character 8 would fail the lower limit of 32
  // below. A result of 0 tells the event filter to let the key through to the grid.
  if (e->key() == Qt::Key_Backspace) return 8;
  const QString t = e->text();
  if (t.size() != 1) return 0;
  const int c = t.at(0).unicode();
  return c >= 32 && c < 127 ? c : 0;
}

}  // namespace

FilterColumnKit::FilterColumnKit(ProgramState& state, FilterGridShape shape, QWidget* gridParent,
                                 QWidget* padParent)
    : QObject(padParent), state_(state), rows_(shape) {
  grid_ = new FilterColumnGrid(rows_, gridParent);
  grid_->setObjectName("MSFGrande");
  keypad_ = new FlexGrid(padParent);
  keypad_->setObjectName("MSFQuadrante");
  presence_ = new FlexGrid(padParent);
  presence_->setObjectName("MSFColFilRis");
  count_ = new QLabel("0", padParent);
  count_->setObjectName(shape.andEditor ? "texstat" : "texstati");
  if (shape.andEditor) {
    const QStringList entries = LevelComboEntries();
    for (int kind = 0; kind <= 1; ++kind)
      for (int v = 0; v <= 5; ++v) {
        auto* box = new QComboBox(padParent);
        box->setObjectName(QString(kind == 0 ? "CombRec%1" : "CombRec2%1").arg(v));
        box->addItems(entries);
        box->setStyleSheet(QString("background-color: %1;").arg(kind == 0 ? "#FFC0C0" : "#FFE0C0"));
        // Connected after addItems, whose step to entry 0 would otherwise count as a choice.
        // fillingCombos_ shuts out the changes made from code.
        connect(box, &QComboBox::currentIndexChanged, this, [this, kind, v](int entry) {
          if (!fillingCombos_) OnLevelChosen(kind, v, entry);
        });
        combos_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] = box;
      }
  }
  // Keys arrive at the grid and mouse events at its viewport, so both are watched. Mouse tracking
  // is needed for moves with no button held: such a move commits a drag that is still pending.
  for (FlexGrid* g : {keypad_, presence_}) {
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    g->viewport()->setMouseTracking(true);
    g->setMouseTracking(true);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  connect(grid_, &FilterColumnGrid::RowColChange, this, &FilterColumnKit::OnGridRowChange);
  // Reloads the row even when the click stayed on the current one, where RowColChange is not
  // raised.
  connect(grid_, &FilterColumnGrid::MouseReleased, this, &FilterColumnKit::ShowCurrentFilterColumn);
  connect(grid_, &FilterColumnGrid::KeyDown, this, [this](int) {
    if (!Shape().andEditor) ShowCurrentFilterColumn();
  });
  // Answer 2 means that nothing was deleted, so neither the pending mark nor the callbacks may
  // follow.
  connect(grid_, &FilterColumnGrid::DeleteReleased, this, [this] {
    if (DeleteSelectedRows() == 2) return;
    RecountPending = true;
    if (afterRowWrite) afterRowWrite();
    RefreshAfterEdit();
  });
}

// rows_ ends with this object, while the grid belongs to gridParent and could otherwise live
// longer.
FilterColumnKit::~FilterColumnKit() {
  // The grid shows these rows: it goes first.
  delete grid_.data();
}

void FilterColumnKit::SetUpGrids() {
  keypad_->SetRows(6);
  keypad_->SetCols(10);
  keypad_->SetFixedRows(0);
  keypad_->SetFixedCols(0);
  keypad_->setStyleSheet("QTableWidget { background-color: palette(button); }");
  for (int c = 0; c < 10; ++c)
    keypad_->SetColAlignment(c, Shape().andEditor || c <= 6 ? FlexGrid::AlignCenterCenter : FlexGrid::AlignGeneral);
  // The board has 60 cells for 55 numbers, ten to a row: 55 falls on row 5, column 4, and the five
  // cells after it are only coloured.
  for (int n = 1; n <= 60; ++n) {
    const int r = (n - 1) / 10, c = (n - 1) % 10;
    if (n <= 55) {
      keypad_->SetTextMatrix(r, c, QString::number(n));
    } else {
      keypad_->SetCellBackColorAt(r, c, kGreen);
    }
  }
  // In the AND editor the row is the kind (0 points, 1 consecutives) and column 0 holds the
  // labels, so value v stands in column v + 1. In the other shape there is one row and value v
  // stands in column v.
  if (Shape().andEditor) {
    presence_->SetRows(2);
    presence_->SetCols(7);
    presence_->SetFixedRows(0);
    presence_->SetFixedCols(1);
    presence_->SetTextMatrix(0, 0, "Punti");
    presence_->SetTextMatrix(1, 0, "Consecutivi");
    presence_->SetCellBackColorAt(0, 0, kPink);
    presence_->SetCellBackColorAt(1, 0, kPeach);
    presence_->SetColWidth(0, 1050);
    for (int c = 1; c <= 6; ++c) presence_->SetColWidth(c, 710);
    for (int r = 0; r <= 1; ++r) {
      presence_->SetRowHeight(r, 380);
      for (int v = 0; v <= 5; ++v) presence_->SetTextMatrix(r, v + 1, QString::number(v));
    }
    for (int c = 0; c <= 6; ++c) presence_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  } else {
    presence_->SetRows(1);
    presence_->SetCols(6);
    presence_->SetFixedRows(0);
    presence_->SetFixedCols(0);
    presence_->SetRowHeight(0, 360);
    for (int v = 0; v <= 5; ++v) {
      presence_->SetTextMatrix(0, v, QString::number(v));
      presence_->SetColAlignment(v, FlexGrid::AlignCenterCenter);
    }
  }
  presence_->setStyleSheet("QTableWidget { background-color: palette(button); }");
}

// Both rectangles are in twips. SetUpGrids must have run before, because the final height is taken
// from the size of the presence cells.
void FilterColumnKit::PlacePads(const QRect& k, const QRect& p) {
  keypad_->setGeometry(TwipsRect(k.x(), k.y(), k.width(), k.height()));
  // A board of numbers: its cells share the grid's inside in whole pixels
  // (a tenth of its width in twips, rounded up ten times, overran it).
  keypad_->SetCellsFillGrid(true);
  presence_->setGeometry(TwipsRect(p.x(), p.y(), p.width(), p.height()));
  if (Shape().andEditor) {
    for (int v = 0; v <= 5; ++v) {
      // Sets each combo over or under its value column: 1050 for the label column, 710 for each
      // value before it and 20 as a margin, so v = 2 gives p.x() + 2490. These figures must follow
      // the column widths in SetUpGrids.
      const double x = p.x() + 1050 + 710 * v + 20;
      CombRec(v)->setGeometry(TwipsRect(x, p.y() - 330, 670, 315));
      CombRec2(v)->setGeometry(TwipsRect(x, p.y() + p.height() + 15, 670, 315));
    }
  } else {
    const int cw = PixelsToTwipsX(presence_->width() - 4) / 6;
    for (int v = 0; v <= 5; ++v) presence_->SetColWidth(v, cw);
  }
  // Its rows whole inside its frame (a grid as high as its one row hid
  // the foot of it).
  presence_->resize(presence_->width(), std::max(presence_->height(), presence_->CellsSize().height()));
}

// ------------------------------------------------------------- drawing

int FilterColumnKit::KeypadNumberAt(int row, int col) const {
  // Row 5, column 4 gives 55; column 5 would give 56 and so returns 0, as does a missing current
  // cell (-1). Callers take 0 as "no number here".
  const int n = 10 * row + col + 1;
  return row >= 0 && col >= 0 && col < 10 && n >= 1 && n <= 55 ? n : 0;
}

// A chosen number is red even when the prediction marks it too; grey shows only on numbers not
// chosen.
void FilterColumnKit::PaintKeypadNumber(int n) {
  const std::int32_t colour = edit_.CurrentNumbers[static_cast<std::size_t>(n)] == 1 ? kRed
                              : state_.system.Prediction[n] >= 1                     ? kGrey
                                                                                     : 0;
  keypad_->SetCellBackColorAt((n - 1) / 10, (n - 1) % 10, colour);
}

// State 1 is a value put in, state 2 a value with a level chosen in its combo, 0 neither.
void FilterColumnKit::PaintPresence(int kind, int v) {
  const Byte st = edit_.StateOf(kind, v);
  presence_->SetCellBackColorAt(kind, PresenceValueCol(v), st == 1 ? kCyan : st == 2 ? kRed : 0);
}

void FilterColumnKit::ShowCount() { count_->setText(QString::number(edit_.NumberCount())); }

// Replaces the whole edit state with the grid's current row, so an edit not yet written is lost.
// The row is read first because all the painting below works from the edit state.
void FilterColumnKit::ShowCurrentFilterColumn() {
  keypad_->setUpdatesEnabled(false);
  ReadFilterColumnRow(rows_, grid_->Row(), edit_, state_.tables.LevelLabels);
  for (int n = 1; n <= 55; ++n) PaintKeypadNumber(n);
  keypad_->setUpdatesEnabled(true);

  presence_->setUpdatesEnabled(false);
  const int kinds = Shape().andEditor ? 2 : 1;
  for (int kind = 0; kind < kinds; ++kind)
    for (int v = 0; v <= 5; ++v) PaintPresence(kind, v);
  if (Shape().andEditor) {
    // Without the flag each setCurrentIndex that changes a combo would run OnLevelChosen, which
    // writes the row in the middle of loading it.
    fillingCombos_ = true;
    for (int kind = 0; kind <= 1; ++kind)
      for (int v = 0; v <= 5; ++v)
        combos_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)]->setCurrentIndex(
            edit_.CurrentLevels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)]);
    fillingCombos_ = false;
  }
  // In the AND editor this is a label cell: a first key typed there sets no state and only steps
  // on to value 0.
  presence_->SetRow(0);
  presence_->SetCol(0);
  presence_->setUpdatesEnabled(true);
  ShowCount();
}

// WriteFilterColumnRow reports which row it wrote; that need not be the grid's current row, so the
// height, the repaint and the cursor all follow the returned number.
void FilterColumnKit::WriteCurrentFilterColumn() {
  const int row = WriteFilterColumnRow(rows_, edit_, state_.tables.LevelLabels);
  grid_->FitRowHeight(row);
  grid_->Model()->RowChanged(row);
  // Moving the grid's cursor to the row written is not a change of filter
  // column: the edit state is that row already.
  RowChangeSuppressed = true;
  grid_->SetRow(row);
  RowChangeSuppressed = false;
  // Outside the AND editor each write marks the recount and tells the owner. The AND editor's edit
  // paths set RecountPending themselves.
  if (!Shape().andEditor) {
    RecountPending = true;
    if (afterRowWrite) afterRowWrite();
  }
}

// The parent owns the buttons. An index outside the array is skipped, and a slot without a
// definition keeps what the caller put there, so the caller should clear the array first.
void MakeEditorButtons(QWidget* parent, const EditorButtonDef* defs, int count, QPushButton** out, int outSize) {
  for (int i = 0; i < count; ++i) {
    const EditorButtonDef& d = defs[i];
    if (d.index < 0 || d.index >= outSize) continue;
    auto* b = new QPushButton(QString::fromUtf8(d.caption), parent);
    b->setObjectName(QString("Cancella%1").arg(d.index));
    // In a dialog a push button is auto-default, and Enter would press it while the user is typing
    // elsewhere.
    b->setAutoDefault(false);
    if (*d.tooltip) b->setToolTip(QString::fromUtf8(d.tooltip));
    b->setEnabled(d.available);
    out[d.index] = b;
  }
}

// Moves the cursor without loading the row: the pads and the edit state still hold the earlier
// filter column.
void FilterColumnKit::ShowRowQuietly(int row) {
  RowChangeSuppressed = true;
  grid_->SetRow(row);
  RowChangeSuppressed = false;
  KeepCurrentRowVisible();
}

void FilterColumnKit::KeepCurrentRowVisible() {
  const int row = grid_->Row();
  if (grid_->IsRowVisible(row)) return;
  // Far down the list, ten rows of context stay above: with the top row at 40 and the current row
  // at 35 the new top is 25. Nearer the start the row itself goes to the top; the test for row >
  // 10 keeps the result at 1 or more.
  grid_->SetTopRow(grid_->TopRow() > 20 && row > 10 ? row - 10 : row);
}

// Returns the user's answer; on 2 nothing has changed. RecountPending and the callbacks are left
// to the caller.
int FilterColumnKit::DeleteSelectedRows() {
  const int a = grid_->Row(), b = grid_->RowSel();
  // The selection may have been made upwards, so the two ends are put in order.
  const int first = std::min(a, b), last = std::max(a, b);
  const std::string question = first == last
                                   ? "Eliminare la colonne N°= " + Str(first)
                                   : "Eliminare le colonne dalla= " + Str(first) + " Alla= " + Str(last);
  const int answer = state_.Message(100, "Elimina Colonne:", "", question);
  if (answer == 2) return answer;
  if (!Shape().andEditor) grid_->hide();
  const int removed = rows_.DeleteRows(first, last);
  edit_.LastUsedRow = std::max(0, edit_.LastUsedRow - removed);
  RowsReplaced();
  if (!Shape().andEditor) grid_->show();
  ShowCurrentFilterColumn();
  // The former value is put back instead of false, so a caller that already holds the flag up
  // keeps it.
  const bool suppressed = RowChangeSuppressed;
  RowChangeSuppressed = true;
  grid_->SetRow(std::max(1, edit_.CurrentRow));
  RowChangeSuppressed = suppressed;
  return answer;
}

// Brings the big grid in line with the list after a change of many rows. The edit state and the
// pads are not touched; ShowCurrentFilterColumn does that.
void FilterColumnKit::RowsReplaced() {
  grid_->FitAllRowHeights();
  grid_->Model()->AllRowsChanged();
}

// The cursor must be on its row before ShowCurrentFilterColumn, which reads the grid's current
// row. With the flag up, OnGridRowChange does not load the same row a first time and call the
// owner's refresh.
void FilterColumnKit::ShowImportedRows(int row) {
  RowsReplaced();
  RowChangeSuppressed = true;
  grid_->SetRow(row);
  RowChangeSuppressed = false;
  ShowCurrentFilterColumn();
  KeepCurrentRowVisible();
  RecountPending = true;
}

// The edit state is emptied together with the rows; otherwise the next write would put the old
// numbers back. RecountPending is left as it is.
void FilterColumnKit::ClearQuadroGrids() {
  rows_.Clear();
  keypad_->hide();
  grid_->hide();
  edit_.CurrentNumbers = {};
  edit_.CurrentPointStates = {};
  for (int n = 1; n <= 55; ++n) PaintKeypadNumber(n);
  for (int v = 0; v <= 5; ++v) presence_->SetCellBackColorAt(0, PresenceValueCol(v), 0);
  RowsReplaced();
  keypad_->show();
  grid_->show();
}

// ------------------------------------------------------------- editing

void FilterColumnKit::SetKeypadNumber(KeyMode mode) {
  const int n = KeypadNumberAt(keypad_->Row(), keypad_->Col());
  if (n == 0) return;
  RecountPending = true;
  Byte& in = edit_.CurrentNumbers[static_cast<std::size_t>(n)];
  if (mode == KeyMode::Toggle) {
    // Not lowered here: the next WriteCurrentFilterColumn does that, so a toggle must be followed
    // by a write or the grid's row changes stay ignored.
    RowChangeSuppressed = true;
    in = in == 1 ? 0 : 1;
  } else {
    in = mode == KeyMode::PutIn ? 1 : 0;
    // Typing steps on to the next cell: from 10 (row 0, column 9) to 11 (row 1, column 0), and
    // from the last cell of row 5 back to the first of row 0. A toggle by mouse leaves the cursor
    // where it is.
    int r = keypad_->Row(), c = keypad_->Col() + 1;
    if (c > 9) {
      c = 0;
      r = r >= 5 ? 0 : r + 1;
    }
    keypad_->SetRow(r);
    keypad_->SetCol(c);
  }
  PaintKeypadNumber(n);
  ShowCount();
}

// Takes the kind from the presence grid's current row, so the cursor must already be on the cell
// being changed. It acts only on state 2, and with the flag up the combo goes back to "----"
// without OnLevelChosen writing the row.
void FilterColumnKit::ClearRecoveryLevel(int v) {
  if (!Shape().andEditor) return;
  const int kind = presence_->Row();
  if (kind < 0 || kind > 1 || edit_.StateOf(kind, v) != 2) return;
  fillingCombos_ = true;
  combos_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)]->setCurrentIndex(0);
  fillingCombos_ = false;
  edit_.CurrentLevels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] = 0;
}

void FilterColumnKit::SetPresenceCell(KeyMode mode) {
  if (Shape().andEditor) {
    if (presence_->Col() < 1) return;
    RecountPending = true;
    const int v = presence_->Col() - 1, kind = presence_->Row();
    // Must come before the state is overwritten: ClearRecoveryLevel recognises a cell with a level
    // by its state 2.
    ClearRecoveryLevel(v);
    Byte& st = edit_.State(kind, v);
    // A toggle turns 1 into 0, and both 0 and 2 into 1.
    st = mode == KeyMode::TakeOut ? 0 : mode == KeyMode::PutIn ? 1 : (st == 1 ? 0 : 1);
    PaintPresence(kind, v);
    return;
  }
  const int v = presence_->Col();
  if (v < 0 || v > 5) return;
  // As with the number toggle, the write that follows lowers this flag.
  RowChangeSuppressed = true;
  Byte& st = edit_.CurrentPointStates[static_cast<std::size_t>(v)];
  st = mode == KeyMode::TakeOut ? 0 : mode == KeyMode::PutIn ? 1 : (st == 1 ? 0 : 1);
  PaintPresence(0, v);
}

// Entry 3 stores level 3 and state 2; entry 0, "----", stores level 0 and state 0, which also
// takes out a value that was simply put in. With entry -1 the stored level stays and the state
// becomes 0.
void FilterColumnKit::OnLevelChosen(int kind, int v, int entry) {
  if (entry >= 0) edit_.CurrentLevels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(v)] = entry;
  presence_->SetRow(kind);
  presence_->SetCol(v + 1);
  edit_.State(kind, v) = entry >= 1 ? 2 : 0;
  PaintPresence(kind, v);
  KeepCurrentRowVisible();
  WriteCurrentFilterColumn();
  RecountPending = true;
  RefreshAfterEdit();
}

// The common end of a key, a click and a drag on the board. In the AND editor the caller must have
// set RecountPending before, since the write there does not.
void FilterColumnKit::CommitKeypadEdit() {
  KeepCurrentRowVisible();
  WriteCurrentFilterColumn();
  RefreshAfterEdit();
  ShowCount();
}

void FilterColumnKit::CommitPendingDrags() {
  const bool keypad = keypadDragMark_, presence = presenceDragMark_;
  // Both marks are lowered before any callback runs, so one that leads back here finds nothing
  // left to commit.
  keypadDragMark_ = presenceDragMark_ = false;
  if (keypad) CommitKeypadEdit();
  if (presence) {
    WriteCurrentFilterColumn();
    if (afterPresenceEdit) afterPresenceEdit();
    RefreshAfterEdit();
  }
}

void FilterColumnKit::OnGridRowChange() {
  if (RowChangeSuppressed) return;
  ShowCurrentFilterColumn();
  RefreshAfterEdit();
}

void FilterColumnKit::RefreshAfterEdit() {
  if (refreshAfterEdit) refreshAfterEdit();
}

// ------------------------------------------------------------- events

bool FilterColumnKit::eventFilter(QObject* watched, QEvent* event) {
  const bool onKeypad = watched == keypad_ || watched == keypad_->viewport();
  const bool onPresence = watched == presence_ || watched == presence_->viewport();
  if (!onKeypad && !onPresence) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Keys are taken from the grid only and mouse events from its viewport only, so an event
      // passing through both is not handled twice.
      if (watched != keypad_ && watched != presence_) break;
      const int ascii = AsciiOf(static_cast<QKeyEvent*>(event));
      if (ascii == 0) break;  // arrows and the like move the cursor
      return onKeypad ? KeypadKey(ascii) : PresenceKey(ascii);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (watched == keypad_ || watched == presence_) break;
      return onKeypad ? KeypadMouse(event) : PresenceMouse(event);
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

bool FilterColumnKit::KeypadKey(int ascii) {
  const KeyKind kind = KindOfKey(ascii, false);
  // Printable keys are consumed even when they change nothing; passed on, they would start the
  // table's own keyboard search.
  if (kind == kOtherKey || KeypadNumberAt(keypad_->Row(), keypad_->Col()) == 0) return true;
  SetKeypadNumber(kind == kPutInKey ? KeyMode::PutIn : KeyMode::TakeOut);
  CommitKeypadEdit();
  return true;
}

bool FilterColumnKit::KeypadMouse(QEvent* event) {
  auto* me = static_cast<QMouseEvent*>(event);
  const QModelIndex idx = keypad_->indexAt(me->position().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (idx.isValid()) {
        keypad_->SetRow(idx.row());
        keypad_->SetCol(idx.column());
        // A press only moves the cursor and remembers its cell. The number changes on a move with
        // a button held or on the release.
        lastKeypadRow_ = idx.row();
        lastKeypadCol_ = idx.column();
      }
      keypad_->setFocus();
      return true;
    case QEvent::MouseMove: {
      if (!idx.isValid()) return true;
      keypad_->SetRow(idx.row());
      keypad_->SetCol(idx.column());
      const int n = KeypadNumberAt(idx.row(), idx.column());
      if (n == 0) return true;
      const bool left = me->buttons() & Qt::LeftButton, right = me->buttons() & Qt::RightButton;
      const bool otherCell = idx.row() != lastKeypadRow_ || idx.column() != lastKeypadCol_;
      if (left || right) {
        Byte& in = edit_.CurrentNumbers[static_cast<std::size_t>(n)];
        // Left puts in, right takes out. Take a slight left move within the pressed cell: a number
        // that was out goes in, and the mark stops the release from toggling it out again; a
        // number already in sets no mark, so the release takes it out as a plain click would.
        const Byte wanted = left ? 1 : 0;
        // A drag: a number changed, or the pointer went on to another cell.
        if (in != wanted || otherCell) {
          keypadDragMark_ = true;
          RecountPending = true;
        }
        in = wanted;
        PaintKeypadNumber(n);
        ShowCount();
      } else {
        // No button is held, so a drag still marked has ended without being committed here, for
        // example with a release over a cell that has no number.
        CommitPendingDrags();
      }
      if (otherCell) {
        lastKeypadRow_ = idx.row();
        lastKeypadCol_ = idx.column();
        // Written only on entering another cell: the big grid follows the drag without a write for
        // each small move.
        if (left || right) WriteCurrentFilterColumn();
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      lastButtonReleased_ = me->button();
      // Tests the cursor cell, not the place of the release, so letting go outside the board still
      // commits the last number reached.
      if (KeypadNumberAt(keypad_->Row(), keypad_->Col()) == 0) return true;
      if (!keypadDragMark_ && lastButtonReleased_ == Qt::LeftButton) SetKeypadNumber(KeyMode::Toggle);
      CommitKeypadEdit();
      return true;
    }
    default: return false;
  }
}

bool FilterColumnKit::PresenceKey(int ascii) {
  const KeyKind kind = KindOfKey(ascii, Shape().andEditor);
  if (Shape().andEditor) {
    if (kind != kOtherKey)
      SetPresenceCell(kind == kPutInKey ? KeyMode::PutIn : kind == kTakeOutKey ? KeyMode::TakeOut : KeyMode::Toggle);
    // In the AND editor any printable key writes the row and steps on, even one that sets no
    // state; the cursor stops at column 6, the value 5.
    KeepCurrentRowVisible();
    WriteCurrentFilterColumn();
    if (presence_->Col() < 6) presence_->SetCol(presence_->Col() + 1);
    RefreshAfterEdit();
    return true;
  }
  if (kind == kPutInKey || kind == kTakeOutKey) {
    SetPresenceCell(kind == kPutInKey ? KeyMode::PutIn : KeyMode::TakeOut);
    // Here only keys that set a state step on, and from value 5 the cursor returns to 0.
    presence_->SetCol(presence_->Col() >= 5 ? 0 : presence_->Col() + 1);
  }
  KeepCurrentRowVisible();
  WriteCurrentFilterColumn();
  if (afterPresenceEdit) afterPresenceEdit();
  RefreshAfterEdit();
  return true;
}

bool FilterColumnKit::PresenceMouse(QEvent* event) {
  auto* me = static_cast<QMouseEvent*>(event);
  const QModelIndex idx = presence_->indexAt(me->position().toPoint());
  // Turns a column into a value: column 3 is value 2 in the AND editor, where column 0 holds
  // labels, and value 3 in the other shape.
  const int labelCols = Shape().andEditor ? 1 : 0;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      pressPresenceCol_ = idx.isValid() ? idx.column() : -1;
      if (idx.isValid()) {
        presence_->SetRow(idx.row());
        presence_->SetCol(idx.column());
      }
      presence_->setFocus();
      return true;
    case QEvent::MouseMove: {
      if (!idx.isValid()) return true;
      presence_->SetRow(idx.row());
      presence_->SetCol(idx.column());
      const bool left = me->buttons() & Qt::LeftButton, right = me->buttons() & Qt::RightButton;
      if (idx.column() >= labelCols && (left || right)) {
        const int v = idx.column() - labelCols, kind = Shape().andEditor ? idx.row() : 0;
        Byte& st = edit_.State(kind, v);
        const Byte wanted = left ? 1 : 0;
        if (st != wanted) presenceDragMark_ = true;
        if (Shape().andEditor || st != wanted) {
          // Goes before the assignment for the same reason as in SetPresenceCell, and relies on
          // the SetRow above.
          ClearRecoveryLevel(v);
          st = wanted;
          PaintPresence(kind, v);
          RecountPending = true;
        }
      } else if (!left && !right) {
        CommitPendingDrags();
      }
      // The owner hears of a row only when the pointer changes rows, not on each move within one.
      if (idx.row() != lastPresenceRow_) {
        lastPresenceRow_ = idx.row();
        if (Shape().andEditor && presenceRowEntered) presenceRowEntered(idx.row());
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // A release on a label or outside the cells writes nothing; a drag mark stays up, and the
      // next move over the cells without a button commits it.
      if (!idx.isValid() || idx.column() < labelCols) return true;
      presence_->SetRow(idx.row());
      presence_->SetCol(idx.column());
      // After a drag the states are already set, and a toggle would undo the last one; only a
      // click without a drag toggles, with whichever button.
      if (presenceDragMark_) {
        presenceDragMark_ = false;
      } else {
        SetPresenceCell(KeyMode::Toggle);
        KeepCurrentRowVisible();
      }
      WriteCurrentFilterColumn();
      if (afterPresenceEdit) afterPresenceEdit();
      RefreshAfterEdit();
      return true;
    }
    default: return false;
  }
}

}  // namespace kvt
