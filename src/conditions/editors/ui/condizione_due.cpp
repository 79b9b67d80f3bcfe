/*
 * Runs the value-table editor window modally with a sum condition built at the first call and kept
 * for later ones.
 */
#include "conditions/editors/ui/condizione_due.h"

#include "conditions/editors/sum_conditions.h"
#include "conditions/editors/ui/value_table_editor.h"

namespace kvt {

void OpenCondizioneDue(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const SumCondition sums;
  ValueTableEditor window(state, services, sums, parent);
  window.exec();
}

}  // namespace kvt
