// "Generazione e inserimento Picchetto": the ten picchetti, one at a time in
// the grid Picchetto90 (numbers in the even columns, their values on their
// right), typed through the floating box Text1, filled from a statistic of
// the working archive, cleared, and saved to picchetto\picchetto.txt on
// closing once something set PicchettoChanged. Saving compacts the picchetti
// (the empty ones to the end) and the picchetto-sum entries follow them.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "core/state/basic_types.h"
#include "core/bounded_array.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace kvt {

class FlexGrid;
struct ProgramState;

class PicchettoS : public QDialog {
 public:
  // `openSearch` shows the archive search settings ("Ricerca") modally.
  PicchettoS(ProgramState& state, QWidget* parent, std::function<void()> openSearch = {});

  FlexGrid* Picchetto90() const { return grid_; }
  QLineEdit* Text1() const { return text1_; }
  QTabBar* TabStrip1() const { return tabs_; }
  // 0 "Annulla", 1 "OK", 2 "Inserisci", 3 clear, 6 search settings.
  QPushButton* Cancella(int index) const;
  QRadioButton* OptGenerazione(int index) const { return options_[static_cast<std::size_t>(index)]; }

  int ShownPicchetto() const { return shown_; }
  Long PicchettoChanged() const { return changed_; }
  int GenerationMode() const { return mode_; }

  void ShowPicchetto();
  void StoreShownPicchetto();
  void GeneratePicchetto();
  void OpenCellEditor();
  void CommitCellText();
  // The value cell of number n (1..55).
  static int RowOf(int n) { return (n - 1) % 10; }
  static int ValueColOf(int n) { return 2 * ((n - 1) / 10) + 1; }

  void done(int result) override;
  // Where each picchetto went when the window saved (index p - 1); the
  // identity when it did not.
  const std::array<int, 10>& Moved() const { return moved_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LayoutPicchettoGrid();
  void ClearShownPicchetto();
  void OnCellChanged();
  bool IsValueCell(int row, int col) const;
  bool HoldsNumber(int row, int col) const;
  void HideBox();
  void SaveOnClose();

  ProgramState& state_;
  std::function<void()> openSearch_;
  FlexGrid* grid_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QTabBar* tabs_ = nullptr;
  std::array<QPushButton*, 7> buttons_{};
  std::array<QRadioButton*, 5> options_{};
  int shown_ = 1;
  Long changed_ = 0;
  std::string archiveNoticeTold_;  // the damaged archive, told once
  int mode_ = 0;
  std::array<int, 10> moved_{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  bool restoreOnClose_ = false;
  // The line of the file whose value did not read (0: the whole file read).
  std::string damage_;  // why the file did not read whole, empty when it did
  bool closing_ = false;
  int highlightRow_ = -1, highlightCol_ = -1;
  // PicchettoTable as the window found it, for "Annulla".
  Bounded2<Long, 1, 11, 1, 55> tableAtOpening_;
};

// Shows the window modally; returns where each picchetto went.
std::array<int, 10> OpenPicchettoS(ProgramState& state, QWidget* parent, std::function<void()> openSearch = {});

}  // namespace kvt
