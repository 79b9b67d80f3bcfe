// The various-delays editor "Ritardi Vari" (id 78): intervals of six sums
// of per-number statistics over a column's numbers, typed into the interval
// range editor, with the activation, the live re-development and the
// statistics panel of the winning columns of the working archive.
#pragma once

#include <string>

#include "conditions/editors/ui/interval_range_window.h"

namespace kvt {

class CondRitardiVari : public IntervalRangeWindow {
 public:
  CondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

 private:
  void BuildControls();
  void AfterGridLoaded() override;
  void StatisticsAtOpening() override;
  void ToggleStatistics() override;
  void RefreshStatistics() override;
  void LayOut() override;
  void SetUpStatisticsGrid();
  void ComputeWinningColumnStatistics();
  void OnSearchSettings();

  std::string archiveNoticeTold_;  // the damaged archive, told once
};

// Shows it modally; returns when it has closed.
void OpenCondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
