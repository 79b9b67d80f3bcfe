// Reduction of a developed system to a percentage of its conditioned
// columns (SwiluppoRid): blocks of 2,000 conditioned columns, store rows
// first and then the overflow file's lines, are thinned by the greedy cover
// of the reduction by difference until the columns the kept ones stand for
// reach the percentage. The last 10,000 kept columns stay in a ring; older
// ones go to the spill file kvt\kvt2.kvt and all are put back in the store
// at the end, those beyond its capacity in a new overflow file kvt\kvt.kvt.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "conditions/engine/column_values.h"
#include "core/bounded_array.h"
#include "core/shell_hooks.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "core/state/development_statistics_state.h"
#include "core/state/system_state.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kPercentSpillFileRelPath = "kvt\\kvt2.kvt";
inline constexpr Long kPercentBlockRows = 2000;
inline constexpr Long kKeptRingRows = 10000;

// What the reduction reads besides the store and its counters.
struct PercentReductionSettings {
  std::filesystem::path home;  // the program folder
  Bounded<Long, 0, 55> Prediction;
  Single ReductionPercent = 100.0f;
  Long ReductionFactor = 1;
  Long StatisticsSwitch = 0;
  ConditionInputs inputs;  // for the statistics; its PredictionPositions are set here
  std::string contactLine;  // where to report an unexpected error
};

// What the progress display shows after a block, as the board's counters
// and the status bar; a field at -1 is left as it is.
struct PercentProgress {
  // The bar and the editor's "Sistema" label (ShowPercentProgress): shown
  // only when `bar` is set; done of total.
  bool bar = false;
  std::int64_t done = 0;
  std::int64_t total = 0;
  Long systemCount = 0;
  Long reduced = -1;       // "Col. ridotte" (Labba 3)
  Long conditioned = -1;   // "Col. condizionate" (Labba 4)
  Long eliminated = -1;    // "Col. Eliminate" (Labba 5)
  Long finalColumns = -1;  // status bar: "Colonne finali = " and the count
};
using PercentProgressFn = std::function<void(const PercentProgress&)>;

struct PercentReductionOutcome {
  bool stopped = false;  // stop request or failure: the system is empty
  std::optional<MessageRequest> message;  // a failure to tell the user
  Long RepresentedTarget = 0;
  Long RepresentedCount = 0;
  // The board at the end: "Col. condizionate", "Col. ridotte" and the
  // count of the status bar and of the cost (step 11).
  Long conditioned = 0;
  Long reduced = 0;
  Long shownCount = 0;
  Long eliminated = 0;    // "Col. Eliminate": represented less the kept columns
  std::string ratioText;  // "Fatt. Riduz."; empty when not shown
};

// (PassedColumnCount + 1) / 100 × percent, to the nearest whole number,
// halves to even.
Long PercentTarget(Long passedColumnCount, Single reductionPercent);

// The reduction. Reads rows 1..StoredColumnCount of the store and, when
// PassedColumnCount is larger, the overflow file; writes the kept columns
// to the store (and the overflow file beyond StoreCapacity) and sets
// FinalColumnCount, StoredColumnCount, TotalColumnCount and
// RepresentedColumnCount. A stop or a failure leaves an empty system.
PercentReductionOutcome SwiluppoRid(const PercentReductionSettings& settings, ColumnsState& columns,
                                    DevelopmentStatistics& statistics,
                                    const std::atomic<bool>& StopRequest,
                                    const PercentProgressFn& progress = {});

struct EngineRun;
// The reduction as the engine that follows a development or a recompute:
// settings from the run's snapshot, the bar through its progress, the
// board's counters and status bar through `hooks` (when given) as it goes,
// and a failure's message among its messages.
PercentReductionOutcome RunPercentReduction(EngineRun& run, const std::filesystem::path& home,
                                            const std::string& contactLine = "", ShellHooks* hooks = nullptr);
// The counters and status bar of one progress report (fields at -1 left).
void ShowPercentProgressOnBoard(ShellHooks& hooks, const PercentProgress& progress);

// The board's counters and the status bar after the reduction, through the
// hooks; returns the system's cost text (what SystemCostText becomes).
std::string ShowPercentReductionBoard(ShellHooks& hooks, const SystemState& system,
                                      const PercentReductionOutcome& outcome);

// The board and status bar after the reduction (window effects through the
// hooks, the cost text in SystemCostText), and the failure message if any.
void ShowPercentReductionEnd(ProgramState& state, const PercentReductionOutcome& outcome);

}  // namespace kvt
