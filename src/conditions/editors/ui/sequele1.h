// The window "Condizioni uno:" (Sequele1) on the value-cell frame: the 28
// generic conditions, their switches and level boxes, and the statistics of
// the selected row. Showing the selected row writes its number (1..28) into
// CurrentConditionId.
#pragma once

#include "conditions/editors/overview_conditions.h"
#include "conditions/editors/ui/value_cell_editor.h"

class QWidget;

namespace kvt {

class Sequele1 : public ValueCellEditor {
 public:
  Sequele1(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr);
  // The grid of the conditions, by its own name.
  FlexGrid* MSFlFines2() const { return MSFColFilRis(); }

 protected:
  void SelectedRowShown() override;
  // A window narrowed to 2400 twips or less keeps no place.
  bool StoresPosition() const override;
  // The grid taking the focus runs the live recount of a pending edit.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows Sequele1 modally; once it has closed, the pointer goes to
// `developButton` (the prediction board's develop button, when there is one).
void OpenSequele1(ProgramState& state, RuleEditorServices& services, QWidget* parent = nullptr,
                  QWidget* developButton = nullptr);

}  // namespace kvt
