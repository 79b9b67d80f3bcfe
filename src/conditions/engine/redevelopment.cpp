#include "conditions/engine/redevelopment.h"

#include <algorithm>

#include "conditions/engine/condition_inputs.h"
#include "conditions/engine/quadri_test.h"
#include "conditions/engine/run_utilities.h"
#include "core/program_state.h"
#include "core/text_file.h"
#include "system/columns_file.h"
#include "system/current_system.h"

namespace kvt {

int CountPredictionNumbers(const SystemState& system) {
  int count = 0;
  for (int n = 1; n <= 55; ++n)
    if (system.Prediction[n] >= 1) ++count;
  return count;
}

EnginePlan ChooseEngine(const SystemState& sys, const ConditionsState& k, const FiltersState& f) {
  EnginePlan plan;
  const bool reduction = sys.ReductionPercent < 100.0f && sys.ReductionFactor > 1;
  if (sys.OrthogonalChoice < 1) {
    plan.reductionMayFollow = reduction;
    if (sys.RecomputeRequest != 0) {
      plan.engine = EngineChoice::Recompute;
    } else {
      plan.engine = EngineChoice::Development;
      plan.showsStatisticsButton = sys.StatisticsSwitch == 1 || sys.StatisticsSwitch == 3;
    }
    return plan;
  }
  bool anyInPlay = false;
  for (int id = 0; id <= 200 && !anyInPlay; ++id) anyInPlay = k.ConditionActive[id] > 0;
  for (int q = 0; q <= 20 && !anyInPlay; ++q) anyInPlay = f.QuadroActive[q] > 0;
  plan.engine = anyInPlay ? EngineChoice::Development : EngineChoice::Orthogonal;
  return plan;
}

Long ProgressWidthTwips(int recountOwner, std::int64_t done, std::int64_t total) {
  if (total <= 0) return 0;
  const std::int64_t full = recountOwner == 0 ? 4290 : 2400;
  return static_cast<Long>(std::clamp<std::int64_t>(done, 0, total) * full / total);
}

std::string ColumnCountCaption(Long columns) { return "Sistema" + Str(columns); }

Redevelopment::Redevelopment(ProgramState& state) : state_(state) {}

std::unique_ptr<Redevelopment> Redevelopment::Begin(ProgramState& s) {
  if (CountPredictionNumbers(s.system) < 5) return nullptr;
  std::unique_ptr<Redevelopment> r(new Redevelopment(s));
  ShellHooks& hooks = *s.hooks;
  hooks.SetBoardCounter(5, "0");
  if (s.shell.FormArgument == "Blocca") {
    hooks.SetDevelopmentMenusEnabled(false);
    hooks.SetDevelopmentButtonsRunning(true);
  }
  ClearColumnsOutOfDate(s);
  hooks.SetToolbarEnabled(false);
  s.run.DevelopmentRunning = 1;
  ++s.run.DevelopmentsBegun;

  r->snapshot_ = std::make_unique<RunSnapshot>();
  RunSnapshot& snap = *r->snapshot_;
  snap.conditions = s.conditions;
  snap.filters = s.filters;
  ApplyQuadriNoLimit(snap.filters);
  snap.rules = s.rules;
  snap.system = s.system;
  snap.tables = s.tables;
  snap.inputs = FillConditionInputs(s);
  snap.CountOnlyMode = s.run.CountOnlyMode;
  snap.RecountOwner = s.run.RecountOwner;

  r->plan_ = ChooseEngine(snap.system, snap.conditions, snap.filters);
  if (r->plan_.showsStatisticsButton) hooks.ShowStatisticsViewButton(true);
  // The engines' own start: a stop asked before this run does not end it.
  s.run.StopRequest.store(false);
  return r;
}

void Redevelopment::RunEngines(DevelopmentEngines& engines, const RunProgress& progress) {
  EngineRun run{*snapshot_, state_.columns, state_.developmentStatistics, state_.run.StopRequest,
                progress, false, false, {}};
  switch (plan_.engine) {
    case EngineChoice::Recompute: engines.Recompute(run); break;
    case EngineChoice::Development: engines.Develop(run); break;
    case EngineChoice::Orthogonal: engines.DevelopOrthogonal(run); break;
  }
  if (plan_.reductionMayFollow && !run.Stopped() && !run.failed) engines.ReduceByPercent(run);
  if (snapshot_->system.ShuffleColumns == 1) ShuffleStoredColumns(state_.columns.ColumnsStore,
                                                                  state_.columns.StoredColumnCount);
  producedColumns_ = run.producedColumns;
  failed_ = run.failed;
  messages_ = std::move(run.messages);
}

void Redevelopment::End(ProgramState& s) {
  ShellHooks& hooks = *s.hooks;
  if (plan_.showsStatisticsButton) hooks.ShowStatisticsViewButton(false);
  if (producedColumns_) s.system.DevelopmentDone = -1;
  if (failed_) {
    // A failed run ends as a stopped one; a live recount does not start again.
    s.run.CloseRequest = kCloseDuringRun;
    s.run.StopRequest.store(true);
  }
  s.run.DevelopmentRunning = 0;
  s.run.RecountOwner = 0;
  if (s.run.CountOnlyMode == 0 && !s.run.StopRequest.load()) {
    EnableColumnCommands(s);
  } else {
    DisableColumnCommands(s);
  }
  hooks.SetDevelopmentMenusEnabled(true);
  hooks.SetDevelopmentButtonsRunning(false);
  hooks.SetToolbarEnabled(true);
  if (s.system.RecomputeRequest == 0) hooks.EnablePredictionNumbersUnlessLocked();
  for (const MessageRequest& m : messages_)
    s.Message(m.style, m.caption, m.lines[0], m.lines[1], m.lines[2], m.lines[3]);
  if (s.system.NotifyAtEnd == 1) hooks.PlayNotifySound();
}

void RedevelopSystem(ProgramState& state, DevelopmentEngines& engines, const RunProgress& progress) {
  std::unique_ptr<Redevelopment> run = Redevelopment::Begin(state);
  if (!run) return;
  run->RunEngines(engines, progress);
  run->End(state);
}

}  // namespace kvt
