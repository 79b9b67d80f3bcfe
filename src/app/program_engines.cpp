/*
 * Runs each engine on the calling thread, then posts its outcome so that the program state is
 * changed by the posted task and not by the engine's caller.
 */
#include "app/program_engines.h"

#include "core/program_state.h"

namespace kvt {

ProgramEngines::ProgramEngines(ProgramState& state, ShellHooks* hooks, UiPoster post)
    : state_(state), engine_(state.home, hooks), orthogonal_(state.home, hooks), recompute_(state.home, hooks), tables_(state.home), post_(std::move(post)) {
  engine_.SetReducedTables(&tables_);
}

void ProgramEngines::Develop(EngineRun& run) {
  engine_.Develop(run);
  PostOutcome(engine_.Outcome());
}

void ProgramEngines::Recompute(EngineRun& run) {
  recompute_.Recompute(run);
  PostOutcome(recompute_.Outcome());
}

void ProgramEngines::ReduceByPercent(EngineRun& run) {
  engine_.ReduceByPercent(run);
  PostOutcome(engine_.Outcome());
}

void ProgramEngines::DevelopOrthogonal(EngineRun& run) {
  orthogonal_.DevelopOrthogonal(run);
  PostOutcome(orthogonal_.Outcome());
}

// The task holds its own copy of the outcome, so a later run cannot change it while it waits. It
// also holds this, so the object must outlive every posted task.
void ProgramEngines::PostOutcome(const DevelopmentOutcome& outcome) {
  // Posted before the controller posts the run's end, so the end steps
  // (counters, captions) see the outcome.
  post_([this, outcome] { ApplyDevelopmentOutcome(state_, outcome); });
}

}  // namespace kvt
