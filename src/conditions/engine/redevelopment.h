// The one road by which every development of the current system starts:
// checks that a development is possible, locks what must not be used
// meanwhile, takes a snapshot of the condition tables, chooses and runs the
// engine, shuffles the new columns when asked, and unlocks again.
//
// A run has three steps: Begin and End on the user interface thread (state
// flags and window effects through ShellHooks), RunEngines on a worker
// thread. While a run goes on, the columns store, its counters and the
// statistics of the system in development belong to the engine; the windows
// read them again once End has run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "conditions/engine/column_values.h"
#include "core/shell_hooks.h"
#include "core/state/conditions_state.h"
#include "core/state/filters_state.h"
#include "core/state/rules_state.h"
#include "core/state/system_state.h"
#include "core/state/tables_state.h"

namespace kvt {

struct ProgramState;
struct ColumnsState;
struct DevelopmentStatistics;

// The condition tables as they stood when the run began; edits made during
// the run do not reach it. The quadri maxima of 0 ("no limit") read 10000
// here; the stored tables keep their 0.
struct RunSnapshot {
  ConditionsState conditions;
  FiltersState filters;
  RulesState rules;
  SystemState system;  // prediction and development settings
  TablesState tables;
  ConditionInputs inputs;
  Long CountOnlyMode = 0;
  Byte RecountOwner = 0;
};

// Progress of an engine: work done of total, and the columns kept so far.
// Called on the engine's thread.
using RunProgress = std::function<void(std::int64_t done, std::int64_t total, Long columns)>;

// What an engine gets for one run and what it reports back.
struct EngineRun {
  RunSnapshot& in;  // the engine's own copy; it may clear unused rules in it
  ColumnsState& columns;
  DevelopmentStatistics& statistics;
  const std::atomic<bool>& StopRequest;  // poll it; never reset it
  RunProgress progress;

  bool producedColumns = false;  // the columns now come from these conditions
  bool failed = false;           // an unexpected error: no restart follows
  std::vector<MessageRequest> messages;  // shown to the user after the run

  void Progress(std::int64_t done, std::int64_t total, Long count) const {
    if (progress) progress(done, total, count);
  }
  bool Stopped() const { return StopRequest.load(std::memory_order_relaxed); }
};

// The engines, reached through this interface so that a run can be watched
// in tests. An engine left at its default body does nothing.
class DevelopmentEngines {
 public:
  virtual ~DevelopmentEngines() = default;
  virtual void Develop(EngineRun& /*run*/) {}            // SviluppoS
  virtual void Recompute(EngineRun& /*run*/) {}          // SvilRicalcolaSistema
  virtual void ReduceByPercent(EngineRun& /*run*/) {}    // SwiluppoRid
  virtual void DevelopOrthogonal(EngineRun& /*run*/) {}  // SviluppoOrtogonale
};

enum class EngineChoice { Development, Recompute, Orthogonal };
// The engine of a run, and whether a percentage reduction may follow it
// (when the run was not stopped).
struct EnginePlan {
  EngineChoice engine = EngineChoice::Development;
  bool reductionMayFollow = false;
  bool showsStatisticsButton = false;  // the system condition view's button during the run
};
EnginePlan ChooseEngine(const SystemState& system, const ConditionsState& conditions,
                        const FiltersState& filters);

// The numbers 1..55 in play, fixed ones included.
int CountPredictionNumbers(const SystemState& system);

// Progress picture widths, in twips: the prediction board's (owner 0) or an
// editor's; and an editor's column label.
Long ProgressWidthTwips(int recountOwner, std::int64_t done, std::int64_t total);
std::string ColumnCountCaption(Long columns);

class Redevelopment {
 public:
  // Steps before the engine: nullptr, with nothing touched, when fewer than
  // five numbers are in play. Resets StopRequest.
  static std::unique_ptr<Redevelopment> Begin(ProgramState& state);
  // The engine, the reduction after it and the shuffle; on any thread.
  void RunEngines(DevelopmentEngines& engines, const RunProgress& progress);
  // Steps after the engine: flags, column commands, unlocking, sound, and
  // what the engine reported (DevelopmentDone, CloseRequest, messages).
  void End(ProgramState& state);

  const RunSnapshot& Snapshot() const { return *snapshot_; }
  const EnginePlan& Plan() const { return plan_; }

 private:
  explicit Redevelopment(ProgramState& state);
  ProgramState& state_;
  std::unique_ptr<RunSnapshot> snapshot_;
  EnginePlan plan_;
  bool producedColumns_ = false;
  bool failed_ = false;
  std::vector<MessageRequest> messages_;
};

// The whole run on the calling thread (headless use, and tests).
void RedevelopSystem(ProgramState& state, DevelopmentEngines& engines,
                     const RunProgress& progress = {});

}  // namespace kvt
