// The pair-delay sum editor "Ritardo Ambi" (id 142): intervals of the total
// of a column's ten pair delays and of each pair's delay, typed into the
// interval range editor, with the activation, the live re-development and
// the statistics panel of the pair delays over the last 5000 draws with its
// exports.
#pragma once

#include <array>
#include <string>

#include "conditions/editors/ui/interval_range_window.h"

class QRadioButton;

namespace kvt {

class CondizAmbo : public IntervalRangeWindow {
 public:
  CondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

  // Controls, by their names.
  QPushButton* ComandiF(int i) const { return comandiF_[static_cast<std::size_t>(i)]; }
  QPushButton* ComAttesa() const { return comAttesa_; }
  QRadioButton* Option1(int k) const { return option1_[static_cast<std::size_t>(k)]; }
  QGroupBox* Frame2() const { return frame2_; }
  QGroupBox* Frame4() const { return frame4_; }
  QGroupBox* Frame5() const { return frame5_; }
  QGroupBox* Frame6() const { return frame6_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label4() const { return label4_; }
  QLabel* LabelS(int k) const { return labelS_[static_cast<std::size_t>(k)]; }
  int SelectedPair() const { return selectedPair_; }

 private:
  void BuildControls();
  void BuildStatisticsPanel();
  void LoadControls() override;
  void StatisticsAtOpening() override;
  void ToggleStatistics() override;
  void RefreshStatistics() override;
  void AfterRecount() override;
  void LayOut() override;
  // The statistics panel.
  void LayoutStatisticsGrid();
  void PairDelayStatistics();
  void ShowPairDelayDistribution();
  void OnPairChosen(int k);

  std::array<QPushButton*, 5> comandiF_{};
  std::array<QRadioButton*, 11> option1_{};
  std::array<QLabel*, 11> labelS_{};
  QPushButton* comAttesa_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QGroupBox* frame5_ = nullptr;
  QGroupBox* frame6_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label4_ = nullptr;
  int selectedPair_ = 1;
  std::string archiveNoticeTold_;  // the damaged archive, told once
};

// Shows it modally; returns when it has closed.
void OpenCondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
