// "Giochiamo sui ritardi:" (`StatRitardatari`): the N most delayed numbers
// before and after a chosen draw of the archive in use, the wins that
// playing them would have made over a range of draws, and the copy of the
// numbers to play into the prediction or the last filter column.
#pragma once

#include <array>
#include <vector>

#include "statistics/delay_play.h"
#include "statistics/ui/statistics_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kvt {

class StatRitardatari : public StatisticsWindow {
  Q_OBJECT
 public:
  StatRitardatari(ProgramState& state, StatisticsLinks links);

  int LoadedDrawCount() const { return static_cast<int>(draws_.size()); }
  int ChosenDraw() const { return chosenDraw_; }
  int DelayCount() const { return delayCount_; }
  QComboBox* Combo1() const { return combo1_; }
  QScrollBar* VScroll1() const { return vScroll1_; }
  QScrollBar* Scrol1(int i) const { return scrol1_[static_cast<std::size_t>(i)]; }
  QLineEdit* TextColUsc(int i) const { return textColUsc_[static_cast<std::size_t>(i)]; }
  QPushButton* Command2(int i) const { return command2_[static_cast<std::size_t>(i)]; }
  QLabel* Label(int i) const;  // 1, 2, 3, 4, 33
  FlexGrid* MSFlRuota() const { return ruota_; }
  FlexGrid* MSFlRuota1() const { return ruota1_; }
  FlexGrid* MSFlexGrid1() const { return grid1_; }
  FlexGrid* MSFlexGrid3() const { return grid3_; }
  FlexGrid* MSFConcorsi() const { return concorsi_; }
  const DelayLists& Lists() const { return lists_; }

  void Command2_Click(int index);
  // The range from "Da:" to "A:" counted again.
  void EvaluateDelayPlay();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LoadDelayArchive();
  void ShowChosenDraw();
  void ComputeDelayLists();
  void LayoutDelayGrids();
  void OnRangeBarChanged(int index);
  void OnRangeTyped(int index);
  void FixCrossedBars(int index);
  std::vector<int> NumbersToPlay() const;

  std::vector<StatDraw> draws_;
  int chosenDraw_ = 0;
  int delayCount_ = 5;
  bool loading_ = true;
  bool typing_ = false;
  DelayLists lists_;

  QGroupBox* frameConcorso_ = nullptr;
  QGroupBox* frameBefore_ = nullptr;
  QGroupBox* framePlay_ = nullptr;
  QGroupBox* frameCount_ = nullptr;
  QGroupBox* frameRange_ = nullptr;
  FlexGrid* concorsi_ = nullptr;   // MSFConcorsi
  QScrollBar* vScroll1_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  FlexGrid* ruota1_ = nullptr;     // MSFlRuota1
  FlexGrid* grid5_ = nullptr;      // MSFlexGrid5
  FlexGrid* ruota_ = nullptr;      // MSFlRuota
  FlexGrid* grid6_ = nullptr;      // MSFlexGrid6
  QLabel* label4_ = nullptr;
  std::array<QPushButton*, 2> command2_{};
  FlexGrid* grid3_ = nullptr;      // MSFlexGrid3
  QComboBox* combo1_ = nullptr;
  FlexGrid* grid4_ = nullptr;      // MSFlexGrid4
  FlexGrid* grid1_ = nullptr;      // MSFlexGrid1
  std::array<QScrollBar*, 2> scrol1_{};
  std::array<QLineEdit*, 2> textColUsc_{};
  QLabel* label33_ = nullptr;
  QLabel* label3_ = nullptr;
  QPushButton* cancella_ = nullptr;
};

void OpenStatRitardatari(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);

}  // namespace kvt
