// "Debug della colonna Vincente.!": pick five numbers and read beside 82
// condition names the values that column has.
#pragma once

#include <QWidget>
#include <array>

#include "conditions/analysis/debug/winning_column_debug.h"

class QMdiArea;
class QPushButton;

namespace kvt {

class FlexGrid;
class PrinterSurface;
struct ProgramState;

class DebuGG : public QWidget {
 public:
  explicit DebuGG(ProgramState& state, QWidget* parent = nullptr);

  FlexGrid* NumberGrid() const { return msfSpoglio_; }
  FlexGrid* ValueGrid() const { return msfLink1_; }
  QPushButton* Button(int index) const { return spoglioVai_[static_cast<std::size_t>(index)]; }
  const DebugMarks& Marks() const { return marks_; }
  const DebugDelays& Delays() const { return delays_; }
  // For tests: print on this printer instead of the chosen one.
  void SetPrinter(PrinterSurface* printer) { injectedPrinter_ = printer; }

  void SpoglioVai_Click(int index);
  void PickKey(int ascii);  // a character typed on the number grid
  void PickByMouse(int row, int col);
  QWidget* FormWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum KeyAction { kToggle = 0, kSet = 1, kClear = 2 };
  void ListConditionValueNames();
  void FillValues();
  void ShowDebugColumnMarks();
  void ToggleDebugNumber();
  void PaintNumber(int n);
  void EnablePickButtons();
  void ClearValueGrid();
  void SaveDebugValuesText();
  void PrintDebugPage();
  std::vector<std::string> GridColumn(int col) const;

  ProgramState& s_;
  FlexGrid* msfSpoglio_ = nullptr;
  FlexGrid* msfLink1_ = nullptr;
  std::array<QPushButton*, 4> spoglioVai_{};
  DebugMarks marks_{};
  DebugDelays delays_{};
  int debugKeyAction_ = kToggle;
  bool placed_ = false, stored_ = false;
  PrinterSurface* injectedPrinter_ = nullptr;
};

// The single instance, created on first use inside the main window's area.
void OpenDebuGG(ProgramState& state, QMdiArea* area);

}  // namespace kvt
