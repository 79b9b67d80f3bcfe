#include "conditions/editors/rule_editor_services.h"

#include "core/program_state.h"
#include "system/columns_file.h"

namespace kvt {

void RuleEditorServices::MarkConditionsChanged() {
  state_.conditions.ConditionsModified = 1;
  state_.system.SystemModified = 1;
  state_.hooks->SetConditionsModifiedLabelVisible(true);
}

void RuleEditorServices::ClearDevelopedColumns() { kvt::ClearDevelopedColumns(state_); }

}  // namespace kvt
