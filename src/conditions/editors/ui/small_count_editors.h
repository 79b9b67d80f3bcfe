// The windows of the small-count conditions on the value-cell frame, each
// editing the shared tables in place (the copies taken at opening serve
// "Annulla"):
//   - "ConBuconero": the frame itself, two named rows (OpenConBuconero);
//   - "CondizSequenze": the condition list `MSFlexGrid5` of a group beside
//     the frame's value grid, which shows the selected condition's row only,
//     with its level boxes `Combos(v)` and the "Attivazione" boxes
//     `CheckCol(i)` by the list (SequenceEditor);
//   - "CondResti": the grid `MSFlResto` of the eight divisors, their
//     remainders, one level per divisor and the activation, edited by
//     button and key modes of its own (RemainderEditor).
#pragma once

#include <array>

#include "conditions/editors/small_count_conditions.h"
#include "conditions/editors/ui/value_cell_editor.h"

namespace kvt {

class SequenceEditor : public ValueCellEditor {
 public:
  // `condition` must outlive the window.
  SequenceEditor(ProgramState& state, RuleEditorServices& services, const SequenceCondition& condition,
                 QWidget* parent = nullptr);

  FlexGrid* MSFlexGrid5() const { return list_; }
  FlexGrid* MSFlCondizione() const { return MSFColFilRis(); }
  // Box i is the activation of list row i; CheckCol(3) stays hidden in a
  // group of three.
  QCheckBox* CheckCol(int i) const;
  QComboBox* Combos(int v) const { return CombRec(v, SelectedRow()); }
  int SelectedId() const { return sequence_.FirstId() + SelectedRow(); }

  void PrepareRun() override;
  void RunFinished() override;

 protected:
  bool KeepOpen(bool ok) override;

 private:
  void BuildList();
  void SelectCondition(int row);

  const SequenceCondition& sequence_;
  FlexGrid* list_ = nullptr;
  QCheckBox* spareCheck_ = nullptr;  // CheckCol(3) of a group of three
  bool painting_ = false;            // the program repaints the list
};

class RemainderEditor : public ValueCellEditor {
 public:
  RemainderEditor(ProgramState& state, RuleEditorServices& services, const RemainderCondition& condition,
                  QWidget* parent = nullptr);

  FlexGrid* MSFlResto() const { return grid_; }
  // Column of remainder r, of the level and of the activation.
  static constexpr int RemainderColumn(int r) { return r + 1; }
  static constexpr int kLevelLabelColumn = 12, kLevelColumn = 13, kActivationColumn = 14;
  // True for the cells that cannot hold a remainder of the row's divisor.
  static bool Locked(int row, int col) { return col >= 1 && col <= 11 && col - 1 >= RemainderCondition::Divisor(row); }

 protected:
  void BeforeRun() override;
  void Confirmed() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Key { Click, Accept, Recovery, Exclude };
  void BuildGrid();
  void PaintRemainderGrid();
  void PaintLevel(int row);
  void PaintActivation(int row);
  void EditValueCell(Key action, int mode);
  void EditConditionLevel(int row, int mode);
  void OnClick(Qt::MouseButton button);
  void OnKey(int ascii);
  void OnMouseMove(Qt::MouseButtons buttons, int row, int col);
  void OnRowColChange();

  FlexGrid* grid_ = nullptr;
  std::array<bool, RemainderCondition::kRows> toggled_{};  // "Attiva" once the user switched it
  bool dragged_ = false;   // a drag changed cells: the click that ends it changes none
  int lastRow_ = 0;
  bool moving_ = false;    // the program moves the current cell
};

// Each shows its window modally, on the conditions CurrentConditionId
// names, and returns when it has closed.
void OpenConBuconero(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenCondizSequenze(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
void OpenCondResti(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);

}  // namespace kvt
