// The conditions board: a resident child window with one cell per condition
// family. A left click (Enter, Space) opens the family's editor, a right
// click switches its conditions in and out of play and, with "Calcolo
// Immediato:" on, re-develops the system at once.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

#include "conditions/board/activation_popups.h"
#include "conditions/board/board_colours.h"
#include "conditions/engine/recount_controller.h"

class QLabel;
class QMenu;
class QAction;

namespace kvt {

struct ProgramState;
class FlexGrid;

class CondizioniInGioco : public QWidget, public RecountClient {
  Q_OBJECT
 public:
  explicit CondizioniInGioco(ProgramState& state, QWidget* parent = nullptr);
  ~CondizioniInGioco() override;

  // Opens the window named (CurrentConditionId already set); the main window
  // sets it. Without one a cell opens nothing. "livellazione" is followed by
  // a refresh of the board.
  using EditorOpener = std::function<void(std::string_view window)>;
  void SetEditorOpener(EditorOpener opener) { openEditor_ = std::move(opener); }

  // Shows a popup modally and returns the item chosen (nullptr when
  // dismissed); by default at the mouse pointer. Tests choose for the user.
  using PopupRunner = std::function<QAction*(QMenu& popup)>;
  void SetPopupRunner(PopupRunner runner) { runPopup_ = std::move(runner); }

  // Recolours the cells from the tables and shows "Condizioni Modificate:"
  // as ConditionsModified says; returns what was applied, menu checks
  // included, which the main window puts on its "&Condizioni" menu.
  BoardColours RefreshConditionBoard();
  void SetConditionsModifiedLabelVisible(bool visible);

  // The click of the grid on its current cell with the button of the last
  // release (1 left, 2 right).
  void ShowActivationPopup();
  void OpenConditionEditor();

  FlexGrid* Grid() const { return grid_; }
  QLabel* ModifiedLabel() const { return labModificato_; }
  QLabel* HelpImage() const { return imageHelp_; }
  int LastMouseButton() const { return lastMouseButton_; }
  void SetLastMouseButton(int button) { lastMouseButton_ = button; }

  // RecountClient
  Byte RecountOwnerCode() const override { return 0; }
  bool LocksMainWindow() const override { return true; }
  void PrepareRun() override;
  void RunFinished() override;

 signals:
  // After every refresh: the main window applies the menu checks.
  void BoardRefreshed(const kvt::BoardColours& colours);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPopupOf(const CellRightClick& cell);
  void RunLiveRecount();
  QWidget* Frame();

  ProgramState& state_;
  FlexGrid* grid_ = nullptr;
  QLabel* labModificato_ = nullptr;
  QLabel* imageHelp_ = nullptr;
  int lastMouseButton_ = 0;
  bool placed_ = false;
  EditorOpener openEditor_;
  PopupRunner runPopup_;
};

}  // namespace kvt
