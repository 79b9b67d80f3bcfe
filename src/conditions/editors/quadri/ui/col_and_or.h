// "Quadri AND OR" (ColAndOr): the editor of the twenty quadri A..T, one
// quadro at a time. The big grid of the filter-column component is the
// working copy of the quadro shown; a switch of quadro and "OK" commit it
// with the checks, a live recount stores it without. Logic, activation,
// limits and OR targets write the tables at once. "Annulla" and the close
// box put back every quadri table as it was at opening.
#pragma once

#include <array>
#include <memory>

#include "conditions/editors/filtercolumns/filter_column_commit.h"
#include "conditions/editors/quadri/quadro_tables.h"
#include "conditions/editors/ui/editor_frame_parts.h"
#include "conditions/editors/ui/rule_editor_dialog.h"
#include "conditions/engine/recount_controller.h"
#include "core/state/basic_types.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kvt {

class FilterColumnGrid;
class FilterColumnKit;
class FilterStatisticsPanels;
class FlexGrid;
class RuleEditorServices;
struct ProgramState;

class ColAndOr : public RuleEditorDialog, private FilterCommitView {
  Q_OBJECT
 public:
  ColAndOr(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
  ~ColAndOr() override;

  static constexpr int kLeftSlot = 11;
  static constexpr int kTopSlot = 12;

  FilterColumnKit& Kit() const { return *kit_; }
  FilterStatisticsPanels& Panels() const { return *panels_; }
  FilterColumnGrid* MSFGrande() const;
  FlexGrid* MSFlQuadri() const { return selector_; }
  FlexGrid* MSFQuadro() const { return orGrid_; }
  QRadioButton* Option1(int i) const { return options_[static_cast<std::size_t>(i)]; }
  QCheckBox* CheckCol() const { return checkCol_; }
  QComboBox* Combo1(int i) const { return combos_[static_cast<std::size_t>(i)]; }
  QLabel* texstat1() const { return limitLabels_[0]; }
  QLabel* texstat2() const { return limitLabels_[1]; }
  QLabel* texstat11() const { return limitLabels_[2]; }
  QLabel* texstat22() const { return limitLabels_[3]; }
  // Buttons 0..9, 12..14; nullptr for the others.
  QPushButton* Cancella(int i) const { return i >= 0 && i < 15 ? buttons_[static_cast<std::size_t>(i)] : nullptr; }
  QFrame* FramSviluppo() const { return progress_.frame; }
  QLabel* PictCalcolo() const { return progress_.pictCalcolo; }
  QLabel* LabSegno() const { return progress_.labSegno; }
  int CurrentQuadro() const { return currentQuadro_; }
  int OrTargetLimit() const { return orTargetLimit_; }
  // "oror" and the quadro shown, handed to the delete and replace windows.
  std::string QuadriModeTag() const;

  // RecountClient
  Byte RecountOwnerCode() const override;
  void PrepareRun() override;
  void ShowRunProgress(std::int64_t done, std::int64_t total, Long columns) override;
  void RunFinished() override;

  void RefreshAfterEdit();
  // Makes quadro q (1..20) the one shown, as a click on its selector cell.
  void SelectQuadro(int q);
  void FillAcceptedLimitLists();
  void FillHitsLimitLists();
  void PaintOrTargetGrid();
  void ToggleOrTarget();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load();
  void SetUpQuadriGrids();
  void LoadQuadro();
  void PaintQuadroSelector();
  void ShowQuadroLogic();
  Byte LogicChosen() const;
  void RunLiveRecount();
  void LimitChosen(int i, int position);
  bool LimitListFocused() const;
  void OrTargetClick();
  void SaveMatrix();
  void ShowColumnStatistics(int view);
  void ShowNumberFrequencyPanel();
  void ShowDistributionPanel();
  void OpenSearchSettings();
  void ImportColumns();
  void ChangePoints();
  void TakeImportedCount(int count);
  void OpenRangeDialog(bool replace);
  void RowsChangedByDialog();
  bool AllowClose(bool ok) override;
  void Closing(bool ok) override;
  bool SettlePendingRecount(bool ok) override;
  void ShowRow(int row) override;

  std::unique_ptr<FilterColumnKit> kitOwner_;
  FilterColumnKit* kit_ = nullptr;
  FilterStatisticsPanels* panels_ = nullptr;
  QWidget* panel_ = nullptr;
  FlexGrid* selector_ = nullptr;
  FlexGrid* orGrid_ = nullptr;
  QGroupBox* framSelector_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  std::array<QRadioButton*, 2> options_{};
  QCheckBox* checkCol_ = nullptr;
  std::array<QComboBox*, 4> combos_{};
  std::array<QLabel*, 4> limitLabels_{};
  QToolButton* help_ = nullptr;
  RecountProgressFrame progress_;
  std::array<QPushButton*, 15> buttons_{};
  QuadriTablesCopy opening_;
  int currentQuadro_ = 1;
  int orTargetLimit_ = 20;
  bool limitListsFilling_ = false;
  bool orTargetDragMark_ = false;
  bool liveRecount_ = false;
  bool loading_ = false;
  bool runPrepared_ = false;
  std::array<Byte, 21> activeBeforeRun_{};
};

// Shows the editor modally; returns when it has closed.
void OpenColAndOr(ProgramState& state, RuleEditorServices& services, QWidget* parent);

}  // namespace kvt
