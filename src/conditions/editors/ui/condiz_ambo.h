// The pair-delay sum editor "Ritardo Ambi" (id 142): intervals of the total
// of a column's ten pair delays and of each pair's delay, typed into the
// interval range editor, with the activation, the live re-development and
// the statistics panel of the pair delays over the last 5000 draws with its
// exports.
#pragma once

#include <array>
#include <memory>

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
class QRadioButton;
class QToolButton;

namespace kvt {

class FlexGrid;
class IntervalRangeEditor;
class RuleEditorServices;
struct ProgramState;

class CondizAmbo : public RuleEditorDialog, public RecountClient {
 public:
  CondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
  ~CondizAmbo() override;

  // Controls, by their names.
  IntervalRangeEditor* Intervals() const { return intervals_; }
  QCheckBox* CheckCol() const { return checkCol_; }
  QPushButton* Cancella(int i) const { return cancella_[static_cast<std::size_t>(i)]; }
  QPushButton* ComandiF(int i) const { return comandiF_[static_cast<std::size_t>(i)]; }
  QPushButton* ComAttesa() const { return comAttesa_; }
  QRadioButton* Option1(int k) const { return option1_[static_cast<std::size_t>(k)]; }
  QGroupBox* Frame1() const { return frame1_; }
  QGroupBox* Frame2() const { return frame2_; }
  QGroupBox* Frame4() const { return frame4_; }
  QGroupBox* Frame5() const { return frame5_; }
  QGroupBox* Frame6() const { return frame6_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label4() const { return label4_; }
  QLabel* LabelS(int k) const { return labelS_[static_cast<std::size_t>(k)]; }
  FlexGrid* MSFlexGrid3() const { return stats_; }
  QFrame* FramSviluppo() const;
  QLabel* PictCalcolo() const;
  QLabel* LabSegno() const;
  QToolButton* ImageHelp() const { return imageHelp_; }
  int SelectedPair() const { return selectedPair_; }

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
  void BuildStatisticsPanel();
  void Load();
  void OnOk();
  void OnClear();
  void OnActivation(bool checked);
  void RecountIfChanged();
  bool AnyMaxBound() const;
  bool AnyBound() const;
  // The statistics panel.
  void LayoutStatisticsGrid();
  void PairDelayStatistics();
  void ShowPairDelayDistribution();
  void ToggleStatistics();
  void OnPairChosen(int k);
  void OnStatisticsHeaderClick();
  void SortStatistics(int col, int code);
  void LayOut();

  IntervalTableAccess table_;
  IntervalRangeEditor* intervals_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QCheckBox* checkCol_ = nullptr;
  std::array<QPushButton*, 4> cancella_{};
  std::array<QPushButton*, 5> comandiF_{};
  std::array<QRadioButton*, 11> option1_{};
  std::array<QLabel*, 11> labelS_{};
  QPushButton* comAttesa_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QGroupBox* frame5_ = nullptr;
  QGroupBox* frame6_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label4_ = nullptr;
  FlexGrid* stats_ = nullptr;
  RecountProgressFrame progress_;
  QToolButton* imageHelp_ = nullptr;

  // The copies "Annulla" puts back.
  std::array<std::array<Long, 8>, 11> savedRanges_{};
  std::array<Long, 11> savedLevels_{};
  Byte savedActive_ = 0;
  bool changesPending_ = false;
  bool recountHappened_ = false;
  bool liveRecount_ = false;
  bool loading_ = false;
  int selectedPair_ = 1;
  int sortOrder_ = 0;
};

// Shows it modally; returns when it has closed.
void OpenCondizAmbo(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
