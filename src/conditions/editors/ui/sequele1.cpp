#include "conditions/editors/ui/sequele1.h"

#include "core/program_state.h"
#include "platform/flex_grid.h"
#include "platform/shell_open.h"

namespace kvt {

namespace {

const OverviewConditions& Conditions() {
  static const OverviewConditions conditions;
  return conditions;
}

}  // namespace

Sequele1::Sequele1(ProgramState& state, RuleEditorServices& services, QWidget* parent)
    : ValueCellEditor(state, services, Conditions(), parent) {
  MSFlFines2()->setObjectName("MSFlFines2");
}

void Sequele1::SelectedRowShown() { state_.shell.CurrentConditionId = SelectedRow() + 1; }

void OpenSequele1(ProgramState& state, RuleEditorServices& services, QWidget* parent, QWidget* developButton) {
  Sequele1 window(state, services, parent);
  window.exec();
  if (developButton != nullptr) PointCursorAtDevelopButton(developButton);
}

}  // namespace kvt
