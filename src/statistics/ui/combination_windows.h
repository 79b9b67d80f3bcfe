// The statistics of the 55 numbers (`StatAnalisi4`), of the pairs
// (`StatAmbi`) and of the triples (`StataaTerni`) over the working archive.
#pragma once

#include <cstdint>

#include "statistics/ui/stat_grid_window.h"

class QComboBox;
class QGroupBox;

namespace kvt {

class StatAnalisi4 : public StatGridWindow {
  Q_OBJECT
 public:
  StatAnalisi4(ProgramState& state, StatisticsLinks links);
  void Compute() override;

 protected:
  StatReportInfo ReportInfo() const override;
  void ExportToPrediction() override;
  void resizeEvent(QResizeEvent* event) override;
};

// The pairs of one number ("1".."55") or every pair ("Tutti").
class StatAmbi : public StatGridWindow {
  Q_OBJECT
 public:
  StatAmbi(ProgramState& state, StatisticsLinks links);
  void Compute() override;
  QComboBox* Combo1() const { return combo1_; }
  int ChosenNumber() const { return chosenNumber_; }

 protected:
  StatReportInfo ReportInfo() const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* frame1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  std::int32_t chosenNumber_ = 1;
};

// The 1,431 triples holding the chosen number.
class StataaTerni : public StatGridWindow {
  Q_OBJECT
 public:
  StataaTerni(ProgramState& state, StatisticsLinks links);
  void Compute() override;
  QComboBox* Combo1() const { return combo1_; }
  int ChosenNumber() const { return chosenNumber_; }

 protected:
  StatReportInfo ReportInfo() const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QGroupBox* frame1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  std::int32_t chosenNumber_ = 1;
};

void OpenStatAnalisi4(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);
void OpenStatAmbi(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);
void OpenStataaTerni(ProgramState& state, QMdiArea* area, const StatisticsLinks& links);

}  // namespace kvt
