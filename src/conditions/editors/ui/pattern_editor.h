// The two pattern windows on the value-cell frame: "Pari e dispari:"
// (CondizTre) and "Sequele pari dispari" (SequeleDue). Beside the frame's
// value grid (eleven rows with their activation cells) and level boxes each
// shows its pattern grid `MSFColFil` (a marker column and the five symbol
// cells of each row), the column of "<--Canc." cells that clear a row
// (`MSFlCancella`) and the description of the selected row (`LabSeg`).
#pragma once

#include <array>

#include "conditions/editors/pattern_conditions.h"
#include "conditions/editors/ui/value_cell_editor.h"

class QLabel;

namespace kvt {

class PatternEditor : public ValueCellEditor {
  Q_OBJECT
 public:
  // `condition` must have its patterns taken (TakePatterns) and outlive the window.
  PatternEditor(ProgramState& state, RuleEditorServices& services, PatternCondition& condition,
                QWidget* parent = nullptr);

  FlexGrid* MSFColFil() const { return patterns_; }
  FlexGrid* MSFlCancella() const { return clear_; }
  QLabel* LabSeg() const { return labSeg_; }
  QLabel* Label1(int i) const { return label1_[static_cast<std::size_t>(i)]; }
  PatternAction PendingAction() const { return pending_; }

 protected:
  void BeforeRun() override;
  void Confirmed() override;
  void Cancelled() override;
  void SelectedRowShown() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPatternControls();
  void PaintPatternGrids();
  void ShowSymbol(int row, int col);
  void EditPatternCell();
  void OnPatternClick(bool leftButton);
  void OnPatternKey(int ascii);
  void OnPatternRowChange();
  void OnClearRow(int row);

  PatternCondition& pattern_;
  FlexGrid* patterns_ = nullptr;
  FlexGrid* clear_ = nullptr;
  QLabel* labSeg_ = nullptr;
  std::array<QLabel*, 2> label1_{};
  PatternAction pending_ = PatternAction::Rotate;
  bool painting_ = false;  // the window repaints its grids
};

// Each shows its window modally and returns when it has closed.
void OpenCondizTre(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenSequeleDue(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
