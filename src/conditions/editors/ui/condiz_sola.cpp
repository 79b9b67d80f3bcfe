/*
 * Runs one value-cell editor window modally per call; the three functions differ in the condition
 * object they hand it, a function-local static that is built at the first call and outlives each
 * window that uses it.
 */
#include "conditions/editors/ui/condiz_sola.h"

#include "conditions/editors/digit_presence_condition.h"
#include "conditions/editors/twins_digit_count_conditions.h"
#include "conditions/editors/ui/value_cell_editor.h"

namespace kvt {

void OpenCondizSola(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const TwinsCondition twins;
  ValueCellEditor window(state, services, twins, parent);
  window.exec();
}

void OpenCondizCifree(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const DigitCountCondition digits;
  ValueCellEditor window(state, services, digits, parent);
  window.exec();
}

void OpenCondizCifre(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const DigitPresenceCondition presence;
  ValueCellEditor window(state, services, presence, parent);
  window.exec();
}

}  // namespace kvt
