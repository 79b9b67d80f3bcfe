// The list of saved files shared by the systems manager, the columnar system
// picker and the transfer windows: a grid whose fixed first column is
// coloured pink and peach row by row, whose current cell is light cyan (a
// cell left gets the grid's own background back) and whose current row's
// name (column 1) stands in a read-only box.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QString;
class QPushButton;
class QToolButton;
class QWidget;

namespace kvt {

class FlexGrid;
struct ProgramState;

// The buttons the file windows share, in `frame` at their common places:
// CommApri (open or pick), CommGestione (delete, with `deleteTip`),
// ImageHelp, and the close button named `closeName` captioned `closeText`.
struct SavedFilesButtons {
  QPushButton* open = nullptr;
  QPushButton* remove = nullptr;
  QPushButton* close = nullptr;
  QToolButton* help = nullptr;
};
SavedFilesButtons AddSavedFilesButtons(QWidget* frame, const char* deleteTip, const char* closeName,
                                       const char* closeText);

// The list frame the file windows share: a group box captioned `title` at
// the window's top holding the grid MSFGestioneS and the read-only name box
// Text1 under it; `widthTwips` is the frame's width.
struct SavedFilesFrame {
  QGroupBox* frame = nullptr;
  FlexGrid* grid = nullptr;
  QLineEdit* nameBox = nullptr;
};
SavedFilesFrame AddSavedFilesFrame(QWidget* window, const QString& title, const char* frameName, int widthTwips);

// What the file windows share around their list: F1 and the help button
// show the help, and the window's place is stored when it closes.
class SavedFilesDialog : public QDialog {
 public:
  SavedFilesDialog(ProgramState& state, int leftSlot, int topSlot, QWidget* parent);
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  virtual void ShowHelp();
  // The buttons frame `frameName` under the list, `widthTwips` wide, with
  // the shared buttons; its help button shows the help.
  SavedFilesButtons AddButtonsFrame(const char* frameName, int widthTwips, const char* deleteTip,
                                    const char* closeName, const char* closeText);

  ProgramState& s_;

 private:
  int leftSlot_, topSlot_;
};

// Keys on a file list that open, pick or copy the current entry at once:
// Enter and the keys that type a character. A key that only moves
// (IsMovingKey) moves; Esc, F1, Delete and the other keys that type nothing,
// and a key held with Ctrl, Alt or the logo key, act on nothing here.
bool ListKeyOpens(int key, Qt::KeyboardModifiers modifiers);

class SavedFilesList {
 public:
  SavedFilesList() = default;
  // Home and End in the list go to its first and last file.
  SavedFilesList(FlexGrid* grid, QLineEdit* nameBox);
  void SetNameBox(QLineEdit* nameBox) { nameBox_ = nameBox; }

  // How a list other than the three-column one looks: the column that names
  // a row, the first column whose cells can be current, and the colour a
  // cell gets back when it is left (the grid's own background without one).
  struct Look {
    int nameCol = 1;
    int firstCol = 1;
    std::function<std::int32_t(int row)> restColour;
  };
  void Configure(Look look) { look_ = std::move(look); }
  // Highlights the current cell of a list its window filled itself.
  void Start() { HighlightCurrent(); }

  // Lays out the three columns (widths in twips; column 0 and 1 centred,
  // column 2 left) with no fixed row and one fixed column.
  void LayOut(int width0, int width1, int width2);
  // Fills the list (one row at least, empty when there is nothing), colours
  // it and makes row 0, column 1 current.
  void Fill(const std::vector<std::array<std::string, 3>>& rows, int rowTwips);
  // The current cell moved: the cell left loses its colour, the new one
  // takes it and names its row. Nothing while the list changes itself.
  void FollowCurrentCell();
  // Removes the current row (the only row is emptied instead); the cell that
  // becomes current is highlighted and named.
  void RemoveCurrentRow();
  // The name of the current row.
  std::string CurrentName() const;

  // True while the list paints a cell or fills itself; the grid's
  // current-cell event is then the list's own doing.
  bool Painting() const { return painting_; }
  bool Filling() const { return filling_; }

 private:
  void PaintCell(int row, int col, std::int32_t colour);
  void HighlightCurrent();

  FlexGrid* grid_ = nullptr;
  QLineEdit* nameBox_ = nullptr;
  Look look_;
  bool painting_ = false;
  bool filling_ = false;
  int lastRow_ = -1;
  int lastCol_ = -1;
};

}  // namespace kvt
