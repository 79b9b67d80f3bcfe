/*
 * These default services forward an editor's requests to the recount controller and the run flags,
 * all through the one program state they hold.
 */
#include "conditions/editors/rule_editor_services.h"

#include "conditions/engine/recount_controller.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "system/columns_file.h"
#include "system/current_system.h"

namespace kvt {

// The kvt:: prefix is needed: inside the class the plain name would find this member instead of
// the free function.
void RuleEditorServices::RecountAfterChange(RecountClient& window) { kvt::RecountAfterChange(state_, window); }

void RuleEditorServices::ForgetWindow(RecountClient& window) {
  // There may be no controller, and then there is nothing to forget.
  if (state_.run.Recount != nullptr) state_.run.Recount->Forget(window);
}

bool RuleEditorServices::JobRunning() const { return state_.run.JobRunning != 0; }

void RuleEditorServices::StopForClose() { RefuseCloseDuringRun(state_); }

void RuleEditorServices::ClearCloseRequest() { state_.run.CloseRequest = 0; }

void RuleEditorServices::MarkConditionsChanged() { kvt::MarkConditionsChanged(state_); }

void RuleEditorServices::GiveBackSystem(SystemAsFound& found) { found.GiveBack(state_); }

}  // namespace kvt
