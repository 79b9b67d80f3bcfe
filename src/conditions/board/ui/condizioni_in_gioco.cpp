/*
 * Turns mouse and key input on the grid of condition families into actions. The event filter makes
 * the cell under the pointer current and notes which button was released; ShowActivationPopup then
 * acts on that cell and button, opening an editor, showing a popup or flipping a condition. A
 * right click that EndBoardClick confirms ends in a recolouring and a recount. The grid's current
 * cell is therefore shared state: code that moves it in order to paint must put it back.
 */
#include "conditions/board/ui/condizioni_in_gioco.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <cmath>

#include "conditions/board/board_cells.h"
#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {
namespace {

// showEvent and closeEvent must use the same two slots, or the position restored would not be the
// one stored.
constexpr int kLeftSlot = 41;
constexpr int kTopSlot = 42;
constexpr int kGridHeightTwips = 6660;
// Negative, so that neither can be mistaken for an item index, which counts from 0.
constexpr int kAllOn = -1;
constexpr int kAllOff = -2;

}  // namespace

CondizioniInGioco::CondizioniInGioco(ProgramState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
  setObjectName("CondizioniInGioco");
  setWindowTitle("Condizioni:");
  resize(TwipsSize(4000, 7530));

  grid_ = new FlexGrid(this);
  grid_->setObjectName("MSFlexGrid3");
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  grid_->SetRows(kBoardRows);
  grid_->SetCols(kBoardCols);
  grid_->setGeometry(TwipsRect(150, 45, 3580, kGridHeightTwips));
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  grid_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  const int rowHeight = static_cast<int>(std::lround(static_cast<double>(kGridHeightTwips) / kBoardRows));
  for (int r = 0; r < kBoardRows; ++r) grid_->SetRowHeight(r, rowHeight);
  grid_->SetColWidth(0, 1800);
  grid_->SetColWidth(1, 1730);
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      const BoardCell* cell = BoardCellAt(c, r);
      grid_->SetTextMatrix(r, c, QString::fromUtf8(cell->caption.data(), static_cast<int>(cell->caption.size())));
      if (cell->tool) {
        // SetCellBackColor paints the current cell, so column and row are set first. Tool cells
        // get their green here alone, since a refresh passes over untouched cells.
        grid_->SetCol(c);
        grid_->SetRow(r);
        grid_->SetCellBackColor(BoardToolGreen);
      }
    }
  }
  grid_->SetCol(0);
  grid_->SetRow(0);
  // Without tracking, Qt reports moves only while a button is held, and the current cell would not
  // follow a bare pointer.
  grid_->setMouseTracking(true);
  grid_->viewport()->setMouseTracking(true);
  // Mouse events arrive at the viewport, key events at the grid itself, so the filter has to sit
  // on both.
  grid_->viewport()->installEventFilter(this);
  grid_->installEventFilter(this);
  connect(grid_, &FlexGrid::Click, this, &CondizioniInGioco::ShowActivationPopup);
  connect(grid_, &FlexGrid::KeyPress, this, [this](int key) {
    if (key == 13 || key == 32) OpenConditionEditor();
  });

  labModificato_ = new QLabel("Condizioni Modificate:", this);
  labModificato_->setObjectName("LabModifichato");
  labModificato_->setToolTip(" Condizioni modificate dall'ultimo sviluppo effettuato: ");
  labModificato_->move(TwipsToPixelsX(120), TwipsToPixelsY(6840));
  labModificato_->adjustSize();
  labModificato_->setVisible(state_.conditions.ConditionsModified == 1);

  imageHelp_ = new QLabel(this);
  imageHelp_->setObjectName("ImageHelp");
  imageHelp_->setToolTip(" Help ");
  imageHelp_->setGeometry(TwipsRect(2880, 6720, 315, 315));
  imageHelp_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(imageHelp_->size()));
  imageHelp_->setCursor(Qt::PointingHandCursor);
  imageHelp_->installEventFilter(this);
}

CondizioniInGioco::~CondizioniInGioco() {
  // The controller, when there is one, is told that this client is going; calling RunFinished on
  // it later would reach a destroyed object.
  if (state_.run.Recount != nullptr) state_.run.Recount->Forget(*this);
}

// Inside an MDI area the subwindow carries position and size, so those are read and set on it;
// otherwise the widget is its own frame.
QWidget* CondizioniInGioco::Frame() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

void CondizioniInGioco::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show places the window; a later one leaves it where the user has moved it.
  if (placed_) return;
  placed_ = true;
  QWidget* frame = Frame();
  if (frame != this) frame->resize(TwipsSize(4000, 7530));
  RestoreFormPosition(frame, state_.positions, kLeftSlot, kTopSlot);
}

BoardColours CondizioniInGioco::RefreshConditionBoard() {
  const BoardColours colours = ComputeBoardColours(state_);
  // The painting below moves the current cell, which clicks and keys act on, so it is remembered
  // here and set again after the loops.
  const int keptCol = grid_->Col();
  const int keptRow = grid_->Row();
  // Painted once, when every cell has its colour.
  grid_->setUpdatesEnabled(false);
  for (int c = 0; c < kBoardCols; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      const std::int32_t colour = colours.cell[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (colour == kCellUntouched) continue;
      grid_->SetCol(c);
      grid_->SetRow(r);
      grid_->SetCellBackColor(colour);
    }
  }
  grid_->SetCol(keptCol);
  grid_->SetRow(keptRow);
  grid_->setUpdatesEnabled(true);
  SetConditionsModifiedLabelVisible(state_.conditions.ConditionsModified == 1);
  emit BoardRefreshed(colours);
  return colours;
}

void CondizioniInGioco::SetConditionsModifiedLabelVisible(bool visible) {
  labModificato_->setVisible(visible);
}

// Relies on the current cell and lastMouseButton_ being set beforehand. A left click ends at the
// editor, and does nothing while a job is running; a right click goes on to EndBoardClick, whose
// answer decides whether the board is recoloured and recounted.
void CondizioniInGioco::ShowActivationPopup() {
  BeginBoardClick(state_);
  if (lastMouseButton_ == 1) {
    if (state_.run.JobRunning == 0) OpenConditionEditor();
    return;
  }
  // Leaves out 0, when no release has been seen yet, and 4, which stands for the remaining
  // buttons.
  if (lastMouseButton_ != 2) return;
  const CellRightClick action = RightClickOf(grid_->Col(), grid_->Row());
  if (action.kind == RightClickKind::Popup) ShowPopupOf(action);
  else if (action.kind == RightClickKind::Flip) FlipCellCondition(state_, action);
  if (!EndBoardClick(state_)) return;
  RefreshConditionBoard();
  RunLiveRecount();
}

void CondizioniInGioco::ShowPopupOf(const CellRightClick& cell) {
  const std::optional<PreparedPopup> prepared = PreparePopup(state_, cell);
  if (!prepared) return;
  const ActivationPopup& design = *prepared->popup;
  // The menu lives on the stack and owns its actions, so the chosen one must be used before this
  // function returns.
  QMenu popup(this);
  popup.setObjectName(QString::fromUtf8(design.menu.data(), static_cast<int>(design.menu.size())));
  popup.setTitle(QString::fromUtf8(design.caption.data(), static_cast<int>(design.caption.size())));
  for (std::size_t i = 0; i < prepared->items.size(); ++i) {
    const PopupItem& item = prepared->items[i];
    QAction* a = popup.addAction(QString::fromStdString(item.caption));
    a->setCheckable(true);
    a->setChecked(item.ticked);
    a->setEnabled(item.enabled);
    // The action carries its index into prepared->items: the third item carries 2.
    a->setData(static_cast<int>(i));
  }
  // A popup without an "all on" caption gets neither of the two whole-family entries.
  if (!design.allOn.empty()) {
    popup.addAction(QString::fromUtf8(design.allOn.data(), static_cast<int>(design.allOn.size())))->setData(kAllOn);
    popup.addAction(QString::fromUtf8(design.allOff.data(), static_cast<int>(design.allOff.size())))->setData(kAllOff);
  }
  QAction* chosen = runPopup_ ? runPopup_(popup) : popup.exec(QCursor::pos());
  // Null means the popup was dismissed. The enabled test also covers a runner set from outside,
  // which may return any action.
  if (chosen == nullptr || !chosen->isEnabled()) return;
  const int index = chosen->data().toInt();
  if (index == kAllOn || index == kAllOff) {
    WholeFamilyChosen(state_, *prepared, index == kAllOn);
  } else if (index >= 0 && static_cast<std::size_t>(index) < prepared->items.size()) {
    ConditionItemChosen(state_, prepared->items[static_cast<std::size_t>(index)]);
  }
}

void CondizioniInGioco::OpenConditionEditor() {
  // Tested before PrepareConditionEditor, so that without an opener the state is not prepared for
  // a window that will not open.
  if (!openEditor_) return;
  const std::string_view window = PrepareConditionEditor(state_, grid_->Col(), grid_->Row());
  if (window.empty()) return;
  openEditor_(window);
  if (window == "livellazione") {
    // Set after openEditor_ returns, so it replaces any id left behind by the opening; the refresh
    // then reads the tables as they stand at that point.
    state_.shell.CurrentConditionId = kConditionIdAfterLevels;
    RefreshConditionBoard();
  }
}

void CondizioniInGioco::RunLiveRecount() { RecountAfterChange(state_, *this); }

void CondizioniInGioco::PrepareRun() { state_.hooks->DisablePredictionNumbers(); }

void CondizioniInGioco::RunFinished() {
  state_.hooks->EnablePredictionNumbersUnlessLocked();
  // The flag is read again here, as the run may have changed it since the last refresh.
  SetConditionsModifiedLabelVisible(state_.conditions.ConditionsModified == 1);
}

void CondizioniInGioco::closeEvent(QCloseEvent* event) {
  // The position is stored even when the close is then refused. Ignoring the event keeps the
  // window open, so it goes away by closing only at shutdown.
  StoreFormPosition(Frame(), state_.positions, kLeftSlot, kTopSlot);
  if (state_.run.CloseRequest == kCloseAtShutDown) event->accept();
  else event->ignore();
}

namespace {
// Qt numbers the function keys consecutively, so the range takes in F2 to F12 and leaves out F1.
bool ForwardedFunctionKey(int key) { return key >= Qt::Key_F2 && key <= Qt::Key_F12; }
}  // namespace

void CondizioniInGioco::keyReleaseEvent(QKeyEvent* event) {
  // A held key produces repeated releases; only the real one is forwarded, so one press sends one
  // key.
  if (ForwardedFunctionKey(event->key()) && !event->isAutoRepeat()) {
    state_.hooks->SendKeyToPredictionBoard(event->key());
    return;
  }
  QWidget::keyReleaseEvent(event);
}

bool CondizioniInGioco::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      // The current cell follows the pointer.
      const auto* me = static_cast<QMouseEvent*>(event);
      const QModelIndex idx = grid_->indexAt(me->position().toPoint());
      // Off the cells the index is invalid and the last current cell stays; within the same cell
      // nothing is set again.
      if (idx.isValid() && (idx.row() != grid_->Row() || idx.column() != grid_->Col())) {
        grid_->SetCol(idx.column());
        grid_->SetRow(idx.row());
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const auto* me = static_cast<QMouseEvent*>(event);
      const QModelIndex idx = grid_->indexAt(me->position().toPoint());
      // Must be noted before the left-button release goes on to the grid, because the Click it
      // raises runs ShowActivationPopup, which reads this value.
      lastMouseButton_ = me->button() == Qt::LeftButton ? 1 : me->button() == Qt::RightButton ? 2 : 4;
      // The grid raises its Click for the left button only.
      if (idx.isValid() && me->button() != Qt::LeftButton) {
        grid_->SetCol(idx.column());
        grid_->SetRow(idx.row());
        ShowActivationPopup();
        return true;
      }
    }
  } else if (watched == grid_ && event->type() == QEvent::KeyRelease) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ForwardedFunctionKey(ke->key())) {
      keyReleaseEvent(ke);
      // Consumed here; if passed on, an unaccepted key could climb from the grid to this widget
      // and be sent a second time.
      return true;
    }
  } else if (watched == imageHelp_ && event->type() == QEvent::MouseButtonRelease) {
    state_.hooks->ShowHelp();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kvt
