// "Analisi sulle Combinazioni  2:" (`StatAnalisi2`): the combinations of a
// size that hold a chosen number (the capogioco) with their hits,
// frequency, delay, longest gap and cycle, or the 55 numbers alone; sorted
// by any column, stopped or restarted with a new number; and the save of
// every combination of a size to a text file.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "statistics/capogioco_statistics.h"
#include "statistics/ui/statistics_window.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTimer;

namespace kvt {

class StatAnalisi2 : public StatisticsWindow {
  Q_OBJECT
 public:
  StatAnalisi2(ProgramState& state, StatisticsLinks links);

  FlexGrid* MSFLStatistiche() const { return table_; }
  FlexGrid* MSFQuadrante() const { return quadrante_; }
  QTabBar* TabStrip1() const { return tabs_; }
  QPushButton* AggElim(int i) const { return aggElim_[static_cast<std::size_t>(i)]; }
  QPushButton* CalcSviluppo() const { return calcSviluppo_; }
  QPushButton* CommComputer() const { return close_; }
  QPushButton* Com() const { return com_; }
  QPushButton* CommSalvaTXT() const { return salva_; }
  QPushButton* ComAttesa() const { return comAttesa_; }
  QRadioButton* Option1(int i) const { return option1_[static_cast<std::size_t>(i - 1)]; }
  QRadioButton* Option2(int i) const { return option2_[static_cast<std::size_t>(i)]; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  QLabel* Label3() const { return label3_; }
  int Capogioco() const { return capogioco_; }
  int ViewMode() const { return viewMode_; }
  int SortColumn() const { return sortColumn_; }
  bool AnalysisRunning() const { return Running(); }

  // A click on the quadrant's cell (an empty cell does nothing).
  void QuadrantClick(int row, int col);
  void TabStrip1_Click(int viewMode);
  void AggElim_Click(int column);
  // The save of every combination of the chosen size.
  void CommSalvaTXT_Click();
  void CalcSviluppo_Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetupResultGrid();
  void SelectCapogioco(int row, int col);
  void RunCombinationView();
  void ShowAmbataTable();
  void WriteRow(int row, const CapogiocoRow& r);
  void SetRunning(bool running, bool saving);
  void SortTable(int column);
  void ShowLabelsWhileRunning();

  int capogioco_ = 0;
  int viewMode_ = 1;
  int sortColumn_ = 0;
  std::array<std::uint8_t, 6> sortToggles_{};
  int saveChoice_ = 0;
  bool settingTab_ = false;
  bool saving_ = false;
  bool stopRequested_ = false;  // the stop button: rows so far, unsorted
  // Shown while a run goes on: rows or lines so far, the first number.
  std::shared_ptr<std::atomic<long long>> count_ = std::make_shared<std::atomic<long long>>(0);
  std::shared_ptr<std::atomic<int>> firstCounter_ = std::make_shared<std::atomic<int>>(0);

  QTabBar* tabs_ = nullptr;
  FlexGrid* table_ = nullptr;
  std::array<QPushButton*, 6> aggElim_{};
  QGroupBox* frame1_ = nullptr;
  FlexGrid* quadrante_ = nullptr;
  QLabel* label1_ = nullptr;
  QPushButton* com_ = nullptr;
  QPushButton* calcSviluppo_ = nullptr;
  QPushButton* close_ = nullptr;
  QWidget* help_ = nullptr;  // ImageHelp
  QPushButton* comAttesa_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  std::array<QRadioButton*, 4> option1_{};
  std::array<QRadioButton*, 2> option2_{};
  QPushButton* salva_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QTimer* labelsTimer_ = nullptr;
};

void OpenStatAnalisi2(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);

}  // namespace kvt
