/*
 * Builds the list frame and the button row that the file windows share, and keeps one cell of the
 * list highlighted while the user moves through it. Fill writes the rows and makes the first one
 * current; FollowCurrentCell then takes each move, giving the cell remembered in lastRow_ and
 * lastCol_ its resting colour before HighlightCurrent colours and remembers the new one. Colouring
 * a cell moves the grid's own current cell, so painting_ and filling_ mute FollowCurrentCell
 * meanwhile. SavedFilesDialog adds the stored window position and the help key.
 */
#include "system/ui/saved_files_list.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/focus_keys.h"
#include "platform/form_position.h"
#include "platform/units.h"

namespace kvt {

namespace {
constexpr std::int32_t kPink = RgbLong(255, 192, 192);
constexpr std::int32_t kPeach = RgbLong(255, 224, 192);
constexpr std::int32_t kLightCyan = RgbLong(0, 255, 255);
}  // namespace

// The buttons are children of `frame`, which deletes them; the caller only borrows the pointers.
// No click is connected here, so each window has to connect the ones it uses.
SavedFilesButtons AddSavedFilesButtons(QWidget* frame, const char* deleteTip, const char* closeName,
                                       const char* closeText) {
  auto button = [frame](const char* name, const QString& text, QRect twips) {
    auto* b = new QPushButton(text, frame);
    b->setObjectName(name);
    b->setGeometry(twips);
    // A push button in a dialog is auto-default unless told otherwise, and would take Enter as its
    // own press.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };
  SavedFilesButtons out;
  QStyle* style = frame->style();
  out.open = button("CommApri", QString(), TwipsRect(120, 180, 735, 555));
  out.open->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
  out.open->setIconSize(TwipsSize(450, 450));
  out.open->setAccessibleName("Apri");
  out.remove = button("CommGestione", QString(), TwipsRect(975, 180, 735, 555));
  out.remove->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
  out.remove->setIconSize(TwipsSize(450, 450));
  out.remove->setToolTip(deleteTip);
  out.remove->setAccessibleName("Elimina");
  out.close = button(closeName, closeText, TwipsRect(3225, 180, 1215, 555));
  out.close->setCursor(Qt::ArrowCursor);
  out.help = new QToolButton(frame);
  out.help->setObjectName("ImageHelp");
  out.help->setGeometry(TwipsRect(1830, 240, 435, 435));
  out.help->setIcon(style->standardIcon(QStyle::SP_MessageBoxQuestion));
  out.help->setAutoRaise(true);
  out.help->setToolTip(" Help ");
  // A click on the help must not take the focus away from the list.
  out.help->setFocusPolicy(Qt::NoFocus);
  return out;
}

SavedFilesFrame AddSavedFilesFrame(QWidget* window, const QString& title, const char* frameName, int widthTwips) {
  SavedFilesFrame out;
  out.frame = new QGroupBox(title, window);
  out.frame->setObjectName(frameName);
  out.frame->setGeometry(TwipsRect(120, 60, widthTwips, 4380));
  out.grid = new FlexGrid(out.frame);
  out.grid->setObjectName("MSFGestioneS");
  // Measured inside the frame: the grid ends at 270 + 3550 = 3820 and the name box runs from 3900
  // to 4260, within the frame's 4380. Taking 240 off the width leaves a margin of 120 on either
  // side.
  out.grid->setGeometry(TwipsRect(120, 270, widthTwips - 240, 3550));
  out.nameBox = new QLineEdit(out.frame);
  out.nameBox->setObjectName("Text1");
  out.nameBox->setGeometry(TwipsRect(120, 3900, widthTwips - 240, 360));
  out.nameBox->setReadOnly(true);
  out.nameBox->setAlignment(Qt::AlignCenter);
  return out;
}

SavedFilesDialog::SavedFilesDialog(ProgramState& state, int leftSlot, int topSlot, QWidget* parent)
    : QDialog(parent), s_(state), leftSlot_(leftSlot), topSlot_(topSlot) {}

// Accepting, rejecting and closing a visible dialog all end here, so the position is stored once
// for all of them, and before the base class hides the window.
void SavedFilesDialog::done(int result) {
  StoreFormPosition(this, s_.positions, leftSlot_, topSlot_);
  QDialog::done(result);
}

void SavedFilesDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SavedFilesDialog::ShowHelp() { s_.hooks->ShowHelp(); }

SavedFilesButtons SavedFilesDialog::AddButtonsFrame(const char* frameName, int widthTwips, const char* deleteTip,
                                                    const char* closeName, const char* closeText) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(frameName);
  // The list frame starts at 60 and is 4380 high, so 4440 puts this frame directly under it. A
  // change to one height needs the other changed too.
  frame->setGeometry(TwipsRect(120, 4440, widthTwips, 900));
  const SavedFilesButtons shared = AddSavedFilesButtons(frame, deleteTip, closeName, closeText);
  connect(shared.help, &QToolButton::clicked, this, [this] { ShowHelp(); });
  return shared;
}

bool ListKeyOpens(int key, Qt::KeyboardModifiers modifiers) {
  // The list answers what is typed, as a list does: an arrow or PageDown on
  // the way to a row must not open the row it starts from.
  if (IsMovingKey(key)) return false;
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // Qt numbers both Enter keys above Esc, so the range test below would refuse them.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  // Qt's codes below Esc are the characters; the codes from Esc on are the
  // keys that type none (function keys, Insert, Delete, Backspace, ...).
  return key >= Qt::Key_Space && key < Qt::Key_Escape;
}

SavedFilesList::SavedFilesList(FlexGrid* grid, QLineEdit* nameBox) : grid_(grid), nameBox_(nameBox) {
  // Only this constructor allows for a missing grid; the other methods use grid_ unchecked, so a
  // default-constructed list must be replaced before use.
  if (grid_) grid_->SetHomeEndToRows(true);
}

void SavedFilesList::LayOut(int width0, int width1, int width2) {
  grid_->SetCols(3);
  grid_->SetRows(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(1);
  grid_->SetColWidth(0, width0);
  grid_->SetColWidth(1, width1);
  grid_->SetColWidth(2, width2);
  grid_->SetColAlignment(0, FlexGrid::AlignCenterCenter);
  grid_->SetColAlignment(1, FlexGrid::AlignCenterCenter);
  grid_->SetColAlignment(2, FlexGrid::AlignLeftCenter);
  // A long title ("Ridotto Gar. di 1 '4' con 5") takes two lines in its
  // column rather than losing its ends.
  grid_->SetWordWrap(true);
}

// The colour goes to the grid's current cell, so the current cell is moved to the target and then
// put back. painting_ covers both moves, or each would look like a move by the user. A position
// outside the grid is ignored, as a remembered row may no longer exist.
void SavedFilesList::PaintCell(int row, int col, std::int32_t colour) {
  if (row < 0 || row >= grid_->Rows() || col < 0 || col >= grid_->Cols()) return;
  painting_ = true;
  const int r = grid_->Row(), c = grid_->Col();
  grid_->SetRow(row);
  grid_->SetCol(col);
  grid_->SetCellBackColor(colour);
  grid_->SetRow(r);
  grid_->SetCol(c);
  painting_ = false;
}

// A cell left of firstCol gets no colour but is still remembered, and its row is named all the
// same.
void SavedFilesList::HighlightCurrent() {
  const int row = grid_->Row(), col = grid_->Col();
  if (col >= look_.firstCol) PaintCell(row, col, kLightCyan);
  if (nameBox_) nameBox_->setText(grid_->TextMatrix(row, look_.nameCol));
  lastRow_ = row;
  lastCol_ = col;
}

void SavedFilesList::Fill(const std::vector<std::array<std::string, 3>>& rows, int rowTwips) {
  filling_ = true;
  grid_->SetRows(std::max<int>(1, static_cast<int>(rows.size())));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    for (int col = 0; col < 3; ++col)
      grid_->SetTextMatrix(row, col, QString::fromStdString(rows[i][static_cast<std::size_t>(col)]));
  }
  // A row grows to show every line of its wrapped texts.
  const QFontMetrics fm(grid_->font());
  const int margin = grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1;
  for (int row = 0; row < grid_->Rows(); ++row) {
    int linesHeight = 0;
    for (int col = 0; col < 3; ++col) {
      // The room is practically endless in height, so the text wraps by the column's width alone;
      // a column narrower than its margins still counts as one pixel wide.
      const QRect room(0, 0, std::max(1, grid_->columnWidth(col) - 2 * margin), 100000);
      linesHeight = std::max(linesHeight, fm.boundingRect(room, Qt::TextWordWrap, grid_->TextMatrix(row, col)).height());
    }
    // rowTwips is the least height: two wrapped lines of 16 pixels with a margin of 3 ask for 38
    // pixels, and the row grows only if that is more.
    grid_->SetRowHeight(row, std::max(rowTwips, PixelsToTwipsY(linesHeight + 2 * margin)));
    PaintCell(row, 0, row % 2 == 0 ? kPink : kPeach);
  }
  // filling_ is still on, so these moves do not highlight anything; the explicit call after them
  // does.
  grid_->SetRow(0);
  grid_->SetCol(1);
  HighlightCurrent();
  filling_ = false;
}

void SavedFilesList::FollowCurrentCell() {
  if (painting_ || filling_) return;
  const int row = grid_->Row();
  // Going from row 2 to row 3 gives row 2 its resting colour first. An event for the cell that is
  // already current uncolours nothing.
  if (lastRow_ >= 0 && lastCol_ >= look_.firstCol && (lastRow_ != row || lastCol_ != grid_->Col()))
    PaintCell(lastRow_, lastCol_, look_.restColour ? look_.restColour(lastRow_) : 0);
  HighlightCurrent();
}

// With three rows, removing row 2 leaves rows 0 and 1, and the current row steps back to 1 if it
// still stands past the end. HighlightCurrent then overwrites lastRow_, which matters because the
// old index may now belong to another file.
void SavedFilesList::RemoveCurrentRow() {
  filling_ = true;
  const int row = grid_->Row();
  if (grid_->Rows() > 1) {
    grid_->RemoveItem(row);
    if (grid_->Row() >= grid_->Rows()) grid_->SetRow(grid_->Rows() - 1);
  } else {
    for (int col = 0; col < 3; ++col) grid_->SetTextMatrix(row, col, QString());
  }
  filling_ = false;
  HighlightCurrent();
}

std::string SavedFilesList::CurrentName() const {
  return grid_->TextMatrix(grid_->Row(), look_.nameCol).toStdString();
}

}  // namespace kvt
