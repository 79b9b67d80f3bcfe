/*
 * Arranges two variants of the value-cell frame and opens them, and the plain frame, as modal
 * windows. The sequence window adds a list that shows one condition of a group at a time, while
 * the remainder window replaces cell editing with one grid of divisors and remainders. In the
 * remainder grid, clicks, keys and drags all write to the model first, then repaint and mark the
 * edit pending; RecountIfChanged later turns pending edits into a run. Flags raised around
 * programmatic row changes keep the grids' signals from re-entering the handlers.
 */
#include "conditions/editors/ui/small_count_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "conditions/editors/rule_editor_services.h"
#include "conditions/editors/ui/value_table_editor.h"
#include "conditions/editors/value_table_model.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

constexpr std::int32_t kWhite = 16777215;
constexpr std::int32_t kCyan = kValueAcceptedColour;
// One byte per channel, all three 159: an even grey.
constexpr std::int32_t kActiveColour = 159 + 256 * 159 + 65536 * 159;

// The condition list of CondizSequenze, twips.
constexpr int kListLeft = 120, kListTop = 300, kListWidth = 1730, kListRowHeight = 270;

// MSFlResto, twips.
constexpr int kRestoRows = RemainderCondition::kRows, kRestoCols = 15, kRestoRowHeight = 320;

// The frame's buttons and progress right of the condition frame, as the
// frame itself arranges them, once a window has resized that frame.
void ArrangeButtons(ValueCellEditor& w, int x, int progressLeft, int progressTop) {
  // Not every window has every button, so a null one is passed over.
  auto place = [](QWidget* b, int left, int top) {
    if (b != nullptr) b->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
  };
  // Buttons stand in two rows, 180 and 720 twips down. Without button 3, button 0 takes the place
  // that would be its own: with x at 8000, it moves from (8000, 180) to (9200, 720).
  place(w.Cancella(0), w.Cancella(3) != nullptr ? x : x + 1200, w.Cancella(3) != nullptr ? 180 : 720);
  place(w.Cancella(2), x + 600, 180);
  place(w.Cancella(6), x + 1200, 180);
  place(w.Cancella(1), x, 720);
  place(w.Cancella(3), x + 1200, 720);
  place(w.FramSviluppo(), progressLeft, progressTop);
}

// States other than accepted and recovery, excluded among them, come out black.
std::int32_t StateColour(Byte s) {
  return s == kValueAccepted ? kValueAcceptedColour : s == kValueRecovery ? kValueRecoveryColour : FlexGrid::kBlack;
}

}  // namespace

// ------------------------------------------------------------- sequences

SequenceEditor::SequenceEditor(ProgramState& state, RuleEditorServices& services, const SequenceCondition& condition,
                               QWidget* parent)
    : ValueCellEditor(state, services, condition, parent), sequence_(condition) {
  MSFColFilRis()->setObjectName("MSFlCondizione");
  // The list has to exist before SelectCondition, which paints it and moves its current row.
  BuildList();
  SelectCondition(condition.OpeningRow());
  MSFColFilRis()->SetCol(0);
}

// Indexes past the group's last condition give the hidden spare box, which BuildList creates for
// groups of fewer than four.
QCheckBox* SequenceEditor::CheckCol(int i) const {
  if (i < sequence_.GroupSize()) return ValueCellEditor::CheckCol(i);
  return spareCheck_;
}

void SequenceEditor::BuildList() {
  QGroupBox* frame = ConditionFrame();
  list_ = new FlexGrid(frame);
  list_->setObjectName("MSFlexGrid5");
  list_->SetRows(4);
  list_->SetCols(1);
  list_->SetFixedRows(0);
  list_->SetFixedCols(0);
  list_->SetColWidth(0, kListWidth);
  list_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  // The list has four rows even for a group of three; SelectCondition maps the extra one to a real
  // condition.
  for (int r = 0; r < 4; ++r) {
    list_->SetRowHeight(r, kListRowHeight);
    list_->SetTextMatrix(r, 0, QString::fromStdString(sequence_.ListText(r)));
  }
  list_->setGeometry(TwipsRect(kListLeft, kListTop, kListWidth + 60, 4 * kListRowHeight + 60));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Connected only after the list is filled, so the set-up above selects nothing. The guard stops
  // SelectCondition from calling itself through its own SetRow.
  connect(list_, &FlexGrid::RowColChange, this, [this] {
    if (!painting_) SelectCondition(list_->Row());
  });
  connect(list_, &FlexGrid::Click, this, [this] { SelectCondition(list_->Row()); });

  // 120 + 1730 + 160 puts the switches at 2010 twips, each level with its condition's list row.
  const int boxLeft = kListLeft + kListWidth + 160;
  for (int i = 0; i < sequence_.GroupSize(); ++i)
    CheckCol(i)->setGeometry(TwipsRect(boxLeft, kListTop + i * kListRowHeight, 1300, kListRowHeight));
  if (sequence_.GroupSize() < 4) {
    spareCheck_ = new QCheckBox("Attivazione", frame);
    spareCheck_->setObjectName("CheckCol3");
    spareCheck_->setGeometry(TwipsRect(boxLeft, kListTop + 3 * kListRowHeight, 1300, kListRowHeight));
    spareCheck_->hide();
  }

  // One row of value cells, the level boxes under it.
  const int left = sequence_.valueGridLeftTwips, cell = sequence_.cellWidthTwips;
  FlexGrid* cells = MSFColFilRis();
  cells->setGeometry(TwipsRect(left, kListTop, 6 * cell + 60, sequence_.cellRowHeightTwips + 60));
  // The boxes of all the conditions lie on the same six places; SelectCondition shows one row of
  // them and hides the others, so they must not all be visible together.
  for (int r = 0; r < sequence_.GroupSize(); ++r)
    for (int v = 0; v <= 5; ++v)
      CombRec(v, r)->setGeometry(
          TwipsRect(left + 30 + v * cell, kListTop + sequence_.cellRowHeightTwips + 120, cell - 20, 330));
  const int helpLeft = left + 6 * cell + 200;
  ImageHelp()->move(TwipsToPixelsX(helpLeft), TwipsToPixelsY(kListTop));
  // The frame's width follows from the cells: with left 3400 and cell 500, the help button lands
  // at 6600 and the frame is 7050 wide.
  const int frameWidth = helpLeft + 330 + 120;
  ConditionFrame()->setGeometry(TwipsRect(120, 60, frameWidth, kListTop + 4 * kListRowHeight + 180));
  ArrangeButtons(*this, 120 + frameWidth + 240, 120 + frameWidth + 240, 1200);
}

// Makes one condition current in the list, the cells and the level boxes together. A row outside
// the group changes nothing.
void SequenceEditor::SelectCondition(int row) {
  if (sequence_.GroupSize() == 3 && row == 3) row = 2;  // the dashes stand for the last condition
  if (row < 0 || row >= sequence_.GroupSize()) return;
  // Raised until the list's row is set, because SetRow can emit RowColChange, which would lead
  // back here.
  painting_ = true;
  for (int r = 0; r < 4; ++r) list_->SetCellBackColorAt(r, 0, r == row ? kCyan : kWhite);
  list_->SetRow(row);
  painting_ = false;
  FlexGrid* cells = MSFColFilRis();
  for (int r = 0; r < sequence_.GroupSize(); ++r) {
    // Hiding the other rows leaves a single line of cells, the height BuildList gave the grid.
    cells->setRowHidden(r, r != row);
    for (int v = 0; v <= 5; ++v) CombRec(v, r)->setVisible(r == row);
  }
  // The frame selects the row: the statistics shown follow a new one.
  cells->SetRow(row);
}

// Pairs with RunFinished, which is what enables the list again; a run that ended without it would
// leave the list disabled.
void SequenceEditor::PrepareRun() {
  list_->setEnabled(false);  // the selected condition stays while the run lasts
  ValueCellEditor::PrepareRun();
}

void SequenceEditor::RunFinished() {
  ValueCellEditor::RunFinished();
  list_->setEnabled(true);
}

// True keeps the window open. Only a confirmation is checked, so cancelling asks nothing.
bool SequenceEditor::KeepOpen(bool ok) {
  if (!ok) return false;
  ValueCellEditorModel& m = Model();
  // The condition and the box of each recovery without a level are shown
  // before the question.
  for (int r = 0; r < m.RowCount(); ++r) {
    for (int v = 0; v <= 5; ++v) {
      if (m.State(r, v) != kValueRecovery || m.Level(r, v) != 0) continue;
      SelectCondition(r);
      Combos(v)->setFocus();
      // Answer 1 returns to the window with the offending box focused. Answer 2 leaves the
      // remaining boxes of this condition and goes on with the next one; other answers go on to
      // the next box.
      const int answer = AskMissingLevel(state_);
      if (answer == 1) return true;
      if (answer == 2) break;
    }
  }
  return false;
}

// ------------------------------------------------------------- remainders

RemainderEditor::RemainderEditor(ProgramState& state, RuleEditorServices& services,
                                 const RemainderCondition& condition, QWidget* parent)
    : ValueCellEditor(state, services, condition, parent) {
  BuildGrid();
  // The year grid: the year column a little wider than the nine remainders.
  MSFlexGrid1()->SetColWidth(0, 450);
  for (int c = 1; c < MSFlexGrid1()->Cols(); ++c) MSFlexGrid1()->SetColWidth(c, 380);
}

void RemainderEditor::BuildGrid() {
  // The cast holds because the constructor accepts nothing but a RemainderCondition as the
  // condition.
  const RemainderCondition& c = static_cast<const RemainderCondition&>(Model().Condition());
  grid_ = new FlexGrid(ConditionFrame());
  grid_->setObjectName("MSFlResto");
  grid_->SetRows(kRestoRows);
  grid_->SetCols(kRestoCols);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  int width = 0;
  for (int col = 0; col < kRestoCols; ++col) {
    // One column of 1000, two of 800 and twelve of 450 add up to 8000 twips, from which the grid
    // and the frame take their widths.
    const int w = col == 0 ? 1000 : col == kLevelLabelColumn || col == kActivationColumn ? 800 : 450;
    grid_->SetColWidth(col, w);
    grid_->SetColAlignment(col, FlexGrid::AlignCenterCenter);
    width += w;
  }
  for (int k = 0; k < kRestoRows; ++k) {
    grid_->SetRowHeight(k, kRestoRowHeight);
    grid_->SetTextMatrix(k, 0, QString::fromStdString(c.RowLabel(k)));
    grid_->SetTextMatrix(k, kLevelLabelColumn, "Livello -->");
    // A divisor d has remainders 0 to d - 1; the cells after them stay without text.
    for (int r = 0; r < RemainderCondition::Divisor(k); ++r)
      grid_->SetTextMatrix(k, RemainderColumn(r), QString::fromStdString(" " + std::to_string(r)));
    // As the window opens the activation reads "Attivo"; once switched, "Attiva".
    PaintActivation(k);
  }
  PaintRemainderGrid();
  grid_->setGeometry(TwipsRect(120, 300, width + 60, kRestoRows * kRestoRowHeight + 60));
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Moves are wanted with no button held too: OnMouseMove uses them to follow the pointer and to
  // run a recount left pending.
  grid_->TrackMouse(true);
  // Key events reach the grid itself and mouse events its viewport, so eventFilter has to watch
  // both.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  const int frameWidth = width + 180;
  const int frameHeight = kRestoRows * kRestoRowHeight + 780;
  ConditionFrame()->setGeometry(TwipsRect(120, 60, frameWidth, frameHeight));
  ImageHelp()->move(TwipsToPixelsX(120), TwipsToPixelsY(300 + kRestoRows * kRestoRowHeight + 120));
  ArrangeButtons(*this, 120 + frameWidth + 240, 120, 60 + frameHeight + 60);
  moving_ = true;
  grid_->SetRow(0);
  grid_->SetCol(1);
  moving_ = false;

  connect(grid_, &FlexGrid::Click, this, [this] { OnClick(Qt::LeftButton); });
  connect(grid_, &FlexGrid::MouseMove, this, &RemainderEditor::OnMouseMove);
  connect(grid_, &FlexGrid::RowColChange, this, [this] {
    if (!moving_) OnRowColChange();
  });
}

// Repaints every row from the model, so a caller stores the new state before calling it.
void RemainderEditor::PaintRemainderGrid() {
  const RemainderCondition& c = static_cast<const RemainderCondition&>(Model().Condition());
  for (int k = 0; k < kRestoRows; ++k) {
    grid_->SetCellBackColorAt(k, 0, c.RowLabelColour(k));
    grid_->SetCellBackColorAt(k, kLevelLabelColumn, c.RowLabelColour(k));
    for (int r = 0; r <= 10; ++r) {
      const int col = RemainderColumn(r);
      // Black first, so cells that leave the loop early still have a defined background.
      grid_->SetCellBackColorAt(k, col, FlexGrid::kBlack);
      if (r > c.lastValue) continue;  // no divisor has these remainders
      const Byte s = Model().State(k, r);
      if (s > kValueRecovery) continue;  // an unknown state leaves the cell as it is
      grid_->SetCellBackColorAt(k, col, StateColour(s));
      grid_->SetCellForeColorAt(k, col, s == kValueExcluded ? kWhite : FlexGrid::kBlack);
    }
    PaintLevel(k);
  }
}

// A divisor has one level for all its remainders, kept under value 0. Anything outside 1 to 40
// shows as "--", which also keeps the label lookup in range.
void RemainderEditor::PaintLevel(int row) {
  const Long level = Model().Level(row, 0);
  const bool set = level >= 1 && level <= 40;
  grid_->SetTextMatrix(row, kLevelColumn,
                       set ? QString::fromStdString(state_.tables.LevelLabels[static_cast<int>(level)]) : "--");
  grid_->SetCellBackColorAt(row, kLevelColumn, set ? kCyan : FlexGrid::kBlack);
  grid_->SetCellForeColorAt(row, kLevelColumn, set ? FlexGrid::kBlack : kWhite);
}

void RemainderEditor::PaintActivation(int row) {
  const bool on = SwitchOn(row);
  // Set by the first switch made in this window and not reset here, so the wording stays changed
  // even when the switch returns to its first position.
  const bool user = toggled_[static_cast<std::size_t>(row)];
  grid_->SetTextMatrix(row, kActivationColumn,
                       on ? (user ? "Attiva" : "Attivo") : (user ? "Disattiva" : "Disattivo"));
  grid_->SetCellBackColorAt(row, kActivationColumn, on ? kActiveColour : FlexGrid::kBlack);
  grid_->SetCellForeColorAt(row, kActivationColumn, on ? FlexGrid::kBlack : kWhite);
}

// One edit of the current cell: `mode` 1 toggles accepted, 2 recovery.
void RemainderEditor::EditValueCell(Key action, int mode) {
  const int k = grid_->Row(), col = grid_->Col();
  if (k < 0 || k >= kRestoRows) return;
  // Names, level columns and locked cells leave before MarkPending, so a key or click on them
  // causes no recount.
  if (col <= 0 || col == kLevelLabelColumn || col == kLevelColumn || col >= kRestoCols || Locked(k, col)) return;
  MarkPending();
  // The activation ignores both action and mode: Accept and Exclude alike flip the switch.
  if (col == kActivationColumn) {
    toggled_[static_cast<std::size_t>(k)] = true;
    SetSwitch(k, !SwitchOn(k));
    PaintActivation(k);
    return;
  }
  // Column 0 holds the name, so remainder 0 sits in column 1.
  const int r = col - 1;
  Byte s = Model().State(k, r);
  // The keys first force the state so that the toggle leaves what they say.
  if (action == Key::Accept) s = kValueExcluded, mode = 1;
  if (action == Key::Recovery) s = kValueExcluded, mode = 2;
  if (action == Key::Exclude) s = kValueAccepted, mode = 1;
  // Accept on an accepted cell: s was forced to excluded, so the toggle gives accepted again. A
  // left click on the same cell forces nothing and gives excluded.
  if (mode == 1)
    s = s == kValueAccepted ? kValueExcluded : kValueAccepted;
  else
    s = s == kValueRecovery ? kValueExcluded : kValueRecovery;
  Model().SetState(k, r, s);
  PaintRemainderGrid();
}

// `mode` 1 raises the divisor's level (past 10 back to none), 2 lowers it,
// 3 clears it.
void RemainderEditor::EditConditionLevel(int row, int mode) {
  if (row < 0 || row >= kRestoRows) return;
  MarkPending();
  Long level = Model().Level(row, 0);
  // Raising stops at 10 although PaintLevel shows up to 40: a stored 25 goes to 0 when raised and
  // to 24 when lowered.
  if (mode == 1) level = level >= 10 ? 0 : level + 1;
  if (mode == 2) level = level > 0 ? level - 1 : 0;
  if (mode == 3) level = 0;
  Model().SetLevel(row, 0, level);
  PaintLevel(row);
}

// Acts on the grid's current cell, so callers must make the clicked cell current first.
void RemainderEditor::OnClick(Qt::MouseButton button) {
  const int col = grid_->Col();
  if (col == 0) return;  // the divisor's name: nothing at all
  // The drag has already written the cells. Toggling here as well would undo the last one: a cell
  // dragged to accepted would go back to excluded on release.
  if (dragged_) {
    dragged_ = false;
  } else {
    // The middle button clears a level, but on a value cell it works as the right one and toggles
    // recovery.
    const int mode = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 3;
    if (col == kLevelColumn)
      EditConditionLevel(grid_->Row(), mode);
    else
      EditValueCell(Key::Click, mode == 3 ? 2 : mode);
  }
  RecountIfChanged();
}

void RemainderEditor::OnKey(int ascii) {
  const int k = grid_->Row(), col = grid_->Col();
  if (col == kLevelColumn) {
    // The level column: the keys change the level and keep the cursor.
    switch (ascii) {
      case 8: EditConditionLevel(k, 3); break;
      case ' ': case '+': case 'S': case 's': EditConditionLevel(k, 1); break;
      case '-': case 'C': case 'c': EditConditionLevel(k, 2); break;
      default: break;
    }
    return;
  }
  switch (ascii) {
    case 8: case '-': case 'C': case 'c': EditValueCell(Key::Exclude, 1); break;
    case ' ': case '+': case 'S': case 's': EditValueCell(Key::Accept, 1); break;
    case 'R': case 'r': EditValueCell(Key::Recovery, 2); break;
    default: break;
  }
  // Typing walks along the divisor's remainders and stops on its last one.
  if (col <= 10 && col >= RemainderCondition::Divisor(k)) return;
  // With Divisor(k) equal to 5, a key in column 4 edits remainder 3 and moves to column 5, where
  // the next key edits remainder 4 and stays. Keys without a meaning move the cursor too.
  if (col <= 10) grid_->SetCol(col + 1);
  RecountIfChanged();
}

// Dragging paints instead of toggling: left accepts and right excludes each remainder crossed, so
// passing twice over a cell gives the same result.
void RemainderEditor::OnMouseMove(Qt::MouseButtons buttons, int row, int col) {
  grid_->SetRow(row);  // the current cell follows the pointer
  grid_->SetCol(col);
  // Exact comparison, so both buttons held together count as none.
  const bool left = buttons == Qt::LeftButton, right = buttons == Qt::RightButton;
  // Reaching the name column ends the drag and runs the recount it left pending.
  if (col == 0) {
    RecountIfChanged();
    dragged_ = false;
    return;
  }
  // Remainders 0 to 10 fill columns 1 to 11; the level and activation columns change by click or
  // key only.
  if (col > 11 || Locked(row, col)) return;
  if (!left && !right) {
    RecountIfChanged();
    dragged_ = false;
    return;
  }
  const int r = col - 1;
  const Byte target = left ? kValueAccepted : kValueExcluded;
  // Many moves arrive within one cell. Leaving here avoids repainting for each, and a press that
  // changes nothing does not count as a drag, so its release still toggles.
  if (Model().State(row, r) == target) return;
  Model().SetState(row, r, target);
  PaintRemainderGrid();
  dragged_ = true;
  MarkPending();
}

void RemainderEditor::OnRowColChange() {
  const int row = grid_->Row();
  // Moves along one row also arrive here; comparing with lastRow_ refreshes the statistics only
  // when the divisor changes.
  if (row < 0 || row >= kRestoRows || row == lastRow_) return;
  lastRow_ = row;
  // A new divisor: its statistics, no recount.
  SelectRow(row);
  RefreshStatisticsIfShown();
}

void RemainderEditor::BeforeRun() {
  // The activations as the grid shows them; divisors without a marked
  // remainder stay out of this run.
  for (int k = 0; k < kRestoRows; ++k) Model().SetActive(k, SwitchOn(k));
  ValueCellEditor::BeforeRun();
}

// Repeats the transfer of BeforeRun, because a switch may be confirmed with no run started after
// it.
void RemainderEditor::Confirmed() {
  for (int k = 0; k < kRestoRows; ++k) Model().SetActive(k, SwitchOn(k));
  ValueCellEditor::Confirmed();
}

// Turns key presses on the grid into characters for OnKey and gives the right and middle buttons a
// click. Whatever it does not consume goes to the frame.
bool RemainderEditor::eventFilter(QObject* watched, QEvent* event) {
  if (grid_ != nullptr && watched == grid_ && event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    int ascii = 0;
    if (ke->key() == Qt::Key_Backspace)
      ascii = 8;
    else if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab && ke->key() != Qt::Key_Escape &&
             !ke->text().isEmpty())
      ascii = ke->text().front().unicode();  // Esc goes on to the cancel button
    // Keys without text, such as the arrows, stay 0 and keep their usual handling. Keys with text
    // end here even when OnKey has no use for them.
    if (ascii != 0) {
      OnKey(ascii);
      return true;
    }
  }
  if (grid_ != nullptr && watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // The right and the middle button click as the left one does, in their
    // own modes; the left one's click comes from the grid.
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::RightButton || me->button() == Qt::MiddleButton) {
      // The event comes from the viewport, so its position is already in the coordinates indexAt
      // expects.
      const QModelIndex at = grid_->indexAt(me->position().toPoint());
      if (at.isValid()) {
        // OnClick reads the current cell, which a right or middle press may not have moved.
        grid_->SetRow(at.row());
        grid_->SetCol(at.column());
        OnClick(me->button());
      }
      // Consumed even beside the cells, where nothing is edited.
      return true;
    }
  }
  return ValueCellEditor::eventFilter(watched, event);
}

// ------------------------------------------------------------- openers

void OpenConBuconero(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  // CurrentConditionId must hold the wanted condition before the call. The pair is declared ahead
  // of the window and so is destroyed after it.
  const PairedCountCondition pair(state.shell.CurrentConditionId);
  ValueCellEditor window(state, services, pair, parent);
  window.MSFColFilRis()->SetCol(1);  // the first value of the first row
  window.exec();
}

void OpenCondizSequenze(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  // The current condition picks the group, and the group's OpeningRow the condition shown first.
  const SequenceCondition group(state.shell.CurrentConditionId);
  SequenceEditor window(state, services, group, parent);
  window.exec();
}

void OpenCondResti(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  // Takes no condition id, so a single object serves every opening.
  static const RemainderCondition remainders;
  RemainderEditor window(state, services, remainders, parent);
  window.exec();
}

}  // namespace kvt
