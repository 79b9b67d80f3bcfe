/*
 * Builds and runs a window in which each row has a five-cell pattern beside the inherited value
 * grid. Mouse and keyboard handlers first choose a pending action, then a shared edit routine
 * applies it to the condition's working pattern, redraws the cell and marks a recount as pending.
 * The selected row is then passed to the base editor and the display refreshed. A painting flag
 * mutes the grid's row-change signal while code moves the current cell itself. The condition
 * object belongs to the opening functions, which must load its patterns before the window is
 * constructed, since the constructor already paints them.
 */
#include "conditions/editors/ui/pattern_editor.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include "conditions/editors/rule_editor_services.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "platform/flex_grid.h"
#include "platform/units.h"

namespace kvt {

namespace {

// Sizes here are in twips; TwipsRect converts them when the geometry is set.
constexpr int kRowHeight = 360;
constexpr int kMarkerWidth = 150, kSymbolWidth = 550, kClearWidth = 700;
// Red sits in the lowest byte: 255 + 224 * 256 + 192 * 65536 = 12640511.
constexpr std::int32_t kEvenRowColour = 12640511;  // RGB(255, 224, 192)
constexpr std::int32_t kOddRowColour = 12632319;   // RGB(255, 192, 192)
constexpr int kPatternLeft = 120, kGridTop = 300;

}  // namespace

PatternEditor::PatternEditor(ProgramState& state, RuleEditorServices& services, PatternCondition& condition,
                             QWidget* parent)
    : ValueCellEditor(state, services, condition, parent), pattern_(condition) {
  BuildPatternControls();
  PaintPatternGrids();
  clear_->SetRow(0);
  // Muting the signal keeps this initial selection from running SelectRow and RefreshAfterEdit;
  // the description is filled in by the explicit call below instead.
  painting_ = true;
  patterns_->SetRow(0);
  patterns_->SetCol(1);
  painting_ = false;
  SelectedRowShown();
}

void PatternEditor::BuildPatternControls() {
  const int rows = PatternCondition::kRows;
  QGroupBox* frame = ConditionFrame();
  patterns_ = new FlexGrid(frame);
  patterns_->setObjectName("MSFColFil");
  patterns_->SetRows(rows);
  patterns_->SetCols(6);
  patterns_->SetFixedRows(0);
  patterns_->SetFixedCols(0);
  patterns_->SetColWidth(0, kMarkerWidth);
  for (int c = 1; c <= 5; ++c) patterns_->SetColWidth(c, kSymbolWidth);
  for (int c = 0; c <= 5; ++c) patterns_->SetColAlignment(c, FlexGrid::AlignCenterCenter);
  // 150 + 5 * 550 + 60 = 2960 twips, so the clearing column further down starts at 120 + 2960 + 60
  // = 3140.
  const int patternWidth = kMarkerWidth + 5 * kSymbolWidth + 60;
  patterns_->setGeometry(TwipsRect(kPatternLeft, kGridTop, patternWidth, rows * kRowHeight + 60));
  patterns_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  patterns_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  patterns_->TrackMouse(true);
  // Key presses on the grid go through eventFilter first, which turns them into pattern edits.
  patterns_->installEventFilter(this);

  clear_ = new FlexGrid(frame);
  clear_->setObjectName("MSFlCancella");
  clear_->SetRows(rows);
  clear_->SetCols(1);
  clear_->SetFixedRows(0);
  clear_->SetFixedCols(0);
  clear_->SetColWidth(0, kClearWidth);
  clear_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  clear_->setGeometry(TwipsRect(kPatternLeft + patternWidth + 60, kGridTop, kClearWidth + 60, rows * kRowHeight + 60));
  clear_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  clear_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int r = 0; r < rows; ++r) {
    const std::int32_t colour = r % 2 == 0 ? kEvenRowColour : kOddRowColour;
    patterns_->SetRowHeight(r, kRowHeight);
    clear_->SetRowHeight(r, kRowHeight);
    patterns_->SetCellBackColorAt(r, 0, colour);
    clear_->SetCellBackColorAt(r, 0, colour);
    clear_->SetTextMatrix(r, 0, "<--Canc.");
  }

  label1_[0] = new QLabel("        1           2          3          4          5 ", frame);
  label1_[0]->setObjectName("Label1_0");
  label1_[0]->setGeometry(TwipsRect(kPatternLeft + kMarkerWidth, 40, 5 * kSymbolWidth, 250));
  label1_[1] = new QLabel("Livello -->    0          1           2            3           4            5", frame);
  label1_[1]->setObjectName("Label1_1");
  label1_[1]->setGeometry(TwipsRect(pattern_.valueGridLeftTwips - 900, 40, 4600, 250));
  labSeg_ = new QLabel("     ", frame);
  labSeg_->setObjectName("LabSeg");
  labSeg_->setGeometry(TwipsRect(kPatternLeft, kGridTop + rows * kRowHeight + 120, patternWidth, 300));

  connect(patterns_, &FlexGrid::Click, this, [this] { OnPatternClick(true); });
  // Left presses are left to the Click handler above; any other button clears the cell under the
  // pointer. The current cell must be moved first, because EditPatternCell works on the grid's
  // current row and column.
  connect(patterns_, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button, int row, int col) {
    if (button == Qt::LeftButton) return;
    painting_ = true;  // the click itself selects the row below
    patterns_->SetRow(row);
    patterns_->SetCol(col);
    painting_ = false;
    OnPatternClick(false);
  });
  // The current cell follows the pointer and the grid takes the focus, so a typed letter lands in
  // the cell being pointed at. The signal is not muted here: entering another row also selects it
  // in the editor.
  connect(patterns_, &FlexGrid::MouseMove, this, [this](Qt::MouseButtons, int row, int col) {
    patterns_->SetRow(row);
    patterns_->SetCol(col);
    patterns_->setFocus();
  });
  connect(patterns_, &FlexGrid::RowColChange, this, [this] {
    if (!painting_) OnPatternRowChange();
  });
  connect(clear_, &FlexGrid::Click, this, [this] { OnClearRow(clear_->MouseRow()); });
  // A click or a drag in the value grid leaves a rotation pending.
  connect(MSFColFilRis(), &FlexGrid::Click, this, [this] { pending_ = PatternAction::Rotate; });
}

void PatternEditor::ShowSymbol(int row, int col) {
  const Byte s = pattern_.Working(row)[static_cast<std::size_t>(col)];
  patterns_->SetTextMatrix(row, col, QString::fromStdString(pattern_.Symbols().GridText(s)));
}

// Repaints the value grid and all symbol cells, then puts the current cell back. The flag ends up
// false whatever it was on entry, so a caller that needs it set must set it again afterwards.
void PatternEditor::PaintPatternGrids() {
  painting_ = true;
  const int row = patterns_->Row(), col = patterns_->Col();
  patterns_->setUpdatesEnabled(false);
  RepaintValueGrid();
  for (int r = 0; r < PatternCondition::kRows; ++r)
    for (int c = 1; c <= 5; ++c) ShowSymbol(r, c);
  patterns_->SetRow(row);
  patterns_->SetCol(col);
  patterns_->setUpdatesEnabled(true);
  painting_ = false;
}

void PatternEditor::EditPatternCell() {
  const int row = patterns_->Row(), col = patterns_->Col();
  if (row < 0 || row >= PatternCondition::kRows) return;
  const PatternEdit edit = EditPatternSymbol(pattern_.Working(row), col, pending_, pattern_.Symbols());
  // The returned action is kept even when the edit is refused or changes nothing, and it is what
  // the next 'F' key applies.
  pending_ = edit.action;
  if (edit.result == PatternEditResult::Refused) {
    state_.Message(113, "Informazione", "", "Le Sequele vanno inserite", "progressivamente incominciando dalla",
                   "prima casella a sinistra:");
    return;
  }
  // Without a real change, no recount is marked as pending and the cell is not redrawn.
  if (edit.result != PatternEditResult::Changed) return;
  MarkPending();
  ShowSymbol(row, col);
}

void PatternEditor::OnPatternClick(bool leftButton) {
  if (!leftButton) pending_ = PatternAction::Clear;
  else pending_ = PatternAction::Rotate;
  EditPatternCell();
  SelectRow(patterns_->Row());
  RefreshAfterEdit();
  patterns_->setFocus();
}

// Letters set the action and apply it at once; 'F' repeats the pending one. The cell then advances
// even if the key was not recognised: 'P' in column 2 edits it and moves to 3, 'x' there only
// moves, and column 5 stays put.
void PatternEditor::OnPatternKey(int ascii) {
  bool edit = true;
  switch (ascii) {
    case 'P': case 'p': pending_ = PatternAction::Even; break;
    case 'D': case 'd': pending_ = PatternAction::Odd; break;
    // This action exists only for symbol sets that grow from the left; elsewhere the key edits
    // nothing and the pending action is kept.
    case 'T': case 't':
      if (pattern_.Symbols().growsFromLeft)
        pending_ = PatternAction::Either;
      else
        edit = false;
      break;
    case 8: case 'C': case 'c': pending_ = PatternAction::Clear; break;
    case 'F': case 'f': break;
    default: edit = false; break;
  }
  if (edit) EditPatternCell();
  const int col = patterns_->Col();
  if (col >= 0 && col <= 4) {
    painting_ = true;
    patterns_->SetCol(col + 1);
    painting_ = false;
  }
  SelectRow(patterns_->Row());
  RefreshAfterEdit();
  patterns_->setFocus();
}

void PatternEditor::OnPatternRowChange() {
  const int row = patterns_->Row();
  // A move within the selected row stops here, so changing column alone triggers no refresh.
  if (row < 0 || row >= PatternCondition::kRows || row == SelectedRow()) return;
  SelectRow(row);
  RefreshAfterEdit();
}

// Empties the row's six values and five symbols but leaves the row active. The model is changed
// before painting because PaintPatternGrids redraws the value grid too.
void PatternEditor::OnClearRow(int row) {
  if (row < 0 || row >= PatternCondition::kRows) return;
  ValueCellEditorModel& m = Model();
  for (int v = 0; v <= 5; ++v) {
    m.SetState(row, v, 0);
    m.SetLevel(row, v, 0);
  }
  m.SetActive(row, true);
  for (int k = 1; k <= 5; ++k) pattern_.Working(row)[static_cast<std::size_t>(k)] = pattern_.Symbols().empty;
  PaintPatternGrids();
  SelectRow(row);
  MarkPending();
  RefreshAfterEdit();
}

void PatternEditor::BeforeRun() {
  pattern_.PrepareRun(state_, Model());
  // Redrawn so that both grids show the patterns and values as PrepareRun leaves them.
  PaintPatternGrids();
}

void PatternEditor::Confirmed() {
  pattern_.Confirm(state_, Model());
  services_.MarkConditionsChanged();
}

void PatternEditor::Cancelled() { pattern_.RestorePatterns(state_); }

void PatternEditor::SelectedRowShown() {
  if (labSeg_ == nullptr) return;  // still being built
  const std::string description = pattern_.Description(SelectedRow());
  labSeg_->setText(QString::fromStdString(Trim(description)));
  // The frame title gets the untrimmed text, and only for symbol sets that grow from the left; the
  // label is updated in both cases.
  if (pattern_.Symbols().growsFromLeft) Frame1()->setTitle(QString::fromStdString(description));
}

bool PatternEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == patterns_ && event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    int ascii = 0;
    // Backspace is mapped by hand to the code 8 that OnPatternKey expects. Tab and Backtab stay 0
    // and go to the base filter, as do keys without text such as the arrows, so focus and cell
    // navigation are not swallowed.
    if (ke->key() == Qt::Key_Backspace)
      ascii = 8;
    else if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab && !ke->text().isEmpty())
      ascii = ke->text().front().unicode();
    if (ascii != 0) {
      OnPatternKey(ascii);
      return true;
    }
  }
  return ValueCellEditor::eventFilter(watched, event);
}

// The window keeps a reference to the condition, so the condition is declared first and thus
// destroyed last. TakePatterns must precede the constructor, which paints the working patterns.
void OpenCondizTre(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  ParityPatternCondition condition;
  condition.TakePatterns(state);
  PatternEditor window(state, services, condition, parent);
  window.exec();
}

// Same sequence and lifetimes as above; only the condition type differs, and with it the symbols
// and rules the shared window applies.
void OpenSequeleDue(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  SequelaCondition condition;
  condition.TakePatterns(state);
  PatternEditor window(state, services, condition, parent);
  window.exec();
}

}  // namespace kvt
