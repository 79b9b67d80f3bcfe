// "Ritardi:" (`StatisticheS`): the current delay of each number over the
// latest 300 draws, each number in the row of its latest exit under its
// position there; printed, saved as text and exported as a workbook.
#pragma once

#include <array>

#include "statistics/statistics_report.h"
#include "statistics/ui/statistics_window.h"

class QLabel;
class QPushButton;

namespace kvt {

class StatisticheS : public StatisticsWindow {
  Q_OBJECT
 public:
  StatisticheS(ProgramState& state, StatisticsLinks links);

  FlexGrid* MSFrequenza() const { return grid_; }
  QPushButton* ComandiF(int i) const { return comandiF_[static_cast<std::size_t>(i)]; }
  void ComandiF_Click(int index);
  void ComputeDelaysTable();
  StatGridTexts GridTexts() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ScrollToLastRow();

  FlexGrid* grid_ = nullptr;
  QLabel* label1_ = nullptr;
  std::array<QPushButton*, 6> comandiF_{};
  QWidget* imageHelp_ = nullptr;
};

void OpenStatisticheS(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);

}  // namespace kvt
