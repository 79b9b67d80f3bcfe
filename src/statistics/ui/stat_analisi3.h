// "Frequenza Numeri in Cicli:" (`StatAnalisi3`): per number, cycles of L
// draws from the most recent backwards, hot ("Caldi") or cold ("Freddi").
#pragma once

#include <array>

#include "statistics/cycle_frequency.h"
#include "statistics/ui/stat_grid_window.h"

class QComboBox;
class QGroupBox;

namespace kvt {

class StatAnalisi3 : public StatGridWindow {
  Q_OBJECT
 public:
  StatAnalisi3(ProgramState& state, StatisticsLinks links);
  void Compute() override;
  QComboBox* Combo1() const { return combo1_; }
  QPushButton* CommCalFre(int i) const { return commCalFre_[static_cast<std::size_t>(i)]; }
  void CommCalFre_Click(int index);
  int CycleLength() const { return cycleLength_; }
  CycleMode Mode() const { return mode_; }

 protected:
  StatReportInfo ReportInfo() const override;
  void ExportToPrediction() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* frame1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  std::array<QPushButton*, 2> commCalFre_{};
  int cycleLength_ = 11;
  CycleMode mode_ = CycleMode::Hot;
};

void OpenStatAnalisi3(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);

}  // namespace kvt
