// The various-delays editor "Ritardi Vari" (id 78): intervals of six sums
// of per-number statistics over a column's numbers, typed into the interval
// range editor, with the activation, the live re-development and the
// statistics panel of the winning columns of the working archive.
#pragma once

#include <array>

#include "conditions/editors/interval_ranges.h"
#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"
#include "core/state/basic_types.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kvt {

class FlexGrid;
class IntervalRangeEditor;
class RuleEditorServices;
struct ProgramState;

class CondRitardiVari : public RuleEditorDialog, public RecountClient {
 public:
  CondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
  ~CondRitardiVari() override;

  // Controls, by their names.
  IntervalRangeEditor* Intervals() const { return intervals_; }
  QCheckBox* CheckCol() const { return checkCol_; }
  QPushButton* Cancella(int i) const { return cancella_[static_cast<std::size_t>(i)]; }
  QGroupBox* Frame1() const { return frame1_; }
  FlexGrid* MSFlexGrid3() const { return stats_; }
  QFrame* FramSviluppo() const;
  QLabel* PictCalcolo() const;
  QLabel* LabSegno() const;
  QToolButton* ImageHelp() const { return imageHelp_; }

  // --- live recount ---
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool AllowClose(bool ok) override;
  void Closing(bool ok) override;

 private:
  void BuildControls();
  void Load();
  void OnOk();
  void OnClear();
  void OnActivation(bool checked);
  void RecountIfChanged();
  bool AnyBound() const;
  bool AnyMaxBound() const;
  void SetUpStatisticsGrid();
  void ComputeWinningColumnStatistics();
  void ToggleStatistics();
  void OnSearchSettings();
  void OnStatisticsHeaderClick();
  void LayOut();

  IntervalTableAccess table_;
  IntervalRangeEditor* intervals_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QCheckBox* checkCol_ = nullptr;
  std::array<QPushButton*, 7> cancella_{};
  QGroupBox* frame1_ = nullptr;
  FlexGrid* stats_ = nullptr;
  RecountProgressFrame progress_;
  QToolButton* imageHelp_ = nullptr;

  // The copies "Annulla" puts back.
  std::array<std::array<std::int64_t, 8>, 6> savedRanges_{};
  std::array<Long, 6> savedLevels_{};
  Byte savedActive_ = 0;
  bool changesPending_ = false;
  bool recountHappened_ = false;
  bool liveRecount_ = false;
  bool loading_ = false;
  int sortOrder_ = 0;
};

// Shows it modally; returns when it has closed.
void OpenCondRitardiVari(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
