// The engines the live re-development calls in the running program: the
// development, recompute and orthogonal engines, whose outcome is copied into the program state on the
// user interface thread before the run's end steps there.
#pragma once

#include <filesystem>

#include "conditions/engine/recount_controller.h"
#include "conditions/engine/redevelopment.h"
#include "development/engine/development_run.h"
#include "development/engine/recompute_run.h"
#include "reduced/development_tables.h"
#include "reduced/orthogonal_development.h"

namespace kvt {

class ProgramEngines : public DevelopmentEngines {
 public:
  ProgramEngines(ProgramState& state, ShellHooks* hooks, UiPoster post);
  void Develop(EngineRun& run) override;
  void Recompute(EngineRun& run) override;
  void ReduceByPercent(EngineRun& run) override;
  void DevelopOrthogonal(EngineRun& run) override;

 private:
  void PostOutcome(const DevelopmentOutcome& outcome);
  ProgramState& state_;
  DevelopmentEngine engine_;
  OrthogonalEngine orthogonal_;
  RecomputeEngine recompute_;
  CatalogueTableSource tables_;  // the reduced and orthogonal tables of the program folder
  UiPoster post_;
};

}  // namespace kvt
