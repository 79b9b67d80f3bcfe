/*
 * Each function runs a value-cell editor window on the stack until it closes; the condition it
 * passes is static, so it is built at the first call and stays valid for later windows.
 */
#include "conditions/editors/ui/digit_position_editors.h"

#include "conditions/editors/digit_position_condition.h"
#include "conditions/editors/tens_units_diff_condition.h"
#include "conditions/editors/ui/value_cell_editor.h"

namespace kvt {

void OpenCondizCifrePerCasella(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const DigitPositionCondition positions;
  ValueCellEditor window(state, services, positions, parent);
  window.exec();
}

void OpenConDecPiuUniDiff(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const TensUnitsDiffCondition different;
  ValueCellEditor window(state, services, different, parent);
  window.exec();
}

}  // namespace kvt
