/*
 * Runs the editor modally; the condition is static because it holds only configuration, which each
 * opening can share.
 */
#include "conditions/editors/ui/cond_dec_unita.h"

#include "conditions/editors/tens_units_sums.h"
#include "conditions/editors/ui/value_table_editor.h"

namespace kvt {

void OpenCondDecUnita(ProgramState& state, RuleEditorServices& services, QWidget* parent) {
  static const TensUnitsSumCondition sums;
  ValueTableEditor window(state, services, sums, parent);
  window.exec();
}

}  // namespace kvt
