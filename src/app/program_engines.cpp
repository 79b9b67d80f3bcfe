#include "app/program_engines.h"

#include "core/program_state.h"

namespace kvt {

ProgramEngines::ProgramEngines(ProgramState& state, ShellHooks* hooks, UiPoster post)
    : state_(state), engine_(state.home, hooks), tables_(state.home), post_(std::move(post)) {
  engine_.SetReducedTables(&tables_);
}

void ProgramEngines::Develop(EngineRun& run) {
  engine_.Develop(run);
  PostOutcome();
}

void ProgramEngines::ReduceByPercent(EngineRun& run) {
  engine_.ReduceByPercent(run);
  PostOutcome();
}

void ProgramEngines::PostOutcome() {
  // Posted before the controller posts the run's end, so the end steps
  // (counters, captions) see the outcome.
  DevelopmentOutcome outcome = engine_.Outcome();
  post_([this, outcome] { ApplyDevelopmentOutcome(state_, outcome); });
}

}  // namespace kvt
