// The development of the prediction into the columns of the current system:
// the driver with its four routes, the conditioned development by five
// nested loops, the keeping of passed columns (store, overflow file
// kvt\kvt.kvt, count-only mode), progress and the end of a run.
//
// It runs on a worker thread: it reads its own snapshot of the tables,
// writes the columns store, its counters and the statistics of the system in
// development, shows progress through ShellHooks (whose implementation hands
// the calls to the UI thread), polls the stop flag and never pumps events.
// What it decides for the system (title, flags, cost) comes back in a
// DevelopmentOutcome that the UI thread applies after the run.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conditions/engine/column_values.h"
#include "conditions/engine/redevelopment.h"
#include "core/shell_hooks.h"
#include "core/state/basic_types.h"
#include "core/state/reduced_state.h"
#include "development/difference_reduction.h"
#include "development/guarantee_checks.h"

namespace kvt {

class ColumnMatrix;
struct ColumnsState;

// The progress units of a tick of the display.
inline constexpr std::int64_t kProgressTick = 500000;
// Full widths of the progress pictures, in twips.
inline constexpr long kBoardProgressTwips = 4290;
inline constexpr long kEditorProgressTwips = 2400;

// What the run decided for the current system; applied on the UI thread.
struct DevelopmentOutcome {
  bool ran = false;          // a run ended (stopped or not)
  bool stopped = false;      // stopped or failed: the system is empty
  std::string SystemTitle;   // empty: the title keeps its value
  Long ColumnDifference = 0;
  Long ReductionFactor = 1;
  Long ChangesSystem = 0;    // 1: the system is marked changed
  Integer DevelopmentDone = 0;
  Integer UnsavedColumns = 0;
  std::string SystemCostText;
  // Set by a route that replaces them (a table resets the settings it does
  // not use; a lookup leaves its key); unset, they keep their values.
  std::optional<Single> ReductionPercent;
  std::optional<Long> ColumnDifferenceOn;
  std::optional<std::string> ReducedKey;
  std::optional<std::int16_t> FixedCount;
};
// Copies the outcome into the program-wide system settings.
void ApplyDevelopmentOutcome(ProgramState& state, const DevelopmentOutcome& outcome);

// The title of the system a development made, from the settings it ran with
// (OrthogonalChoice, ReductionFactor, ColumnDifference, PredictionFixedCount)
// and the columns it kept: with an orthogonal choice "Ortogonale " and the
// guarantee's label; else "Sistema Cond. + Rid." or "Sistema Condizionato",
// "Differ. tra Colonne:" and the difference when one was asked for, and
// "Sistema Integrale" when every column of the `integral` ones was kept with
// neither reduction nor fixed numbers. Every route of a
// development (a table taken as the system, a table filtered by the
// conditions, the conditioned and the orthogonal developments) titles its
// system here, so that no system keeps the title of an earlier one.
std::string DevelopedSystemTitle(const SystemState& system, Long storedColumnCount, std::int64_t integral);

// A reduced or orthogonal table asked for by a development: whether there
// is one for the prediction and, when found, its columns (numbers of the
// prediction, ascending, at least one).
struct ReducedTableAnswer {
  ReducedTableStatus status = ReducedTableStatus::NoTable;
  std::vector<ColumnNumbers> columns;
  std::vector<MessageRequest> messages;   // shown to the user after the run
  // The key of the last lookup made and the prediction's fixed numbers;
  // unset by a source that looked nothing up.
  std::optional<std::string> ReducedKey;
  std::optional<std::int16_t> FixedCount;
};

// The reduced and orthogonal tables a development may start from. The
// default knows no table.
class ReducedTableSource {
 public:
  virtual ~ReducedTableSource() = default;
  // The table for the prediction and the development settings (reduction
  // factor, guarantee, orthogonal choice).
  virtual ReducedTableAnswer LoadReducedTableForDevelopment(const SystemState& /*system*/) { return {}; }
  // The table of a reduced key ("R5N07F1G35"; short keys get "V01"), its
  // rows mapped onto the prediction.
  virtual ReducedTableAnswer OpenReducedTable(const std::string& /*key*/, const SystemState& /*system*/) {
    return {};
  }
};

// What the thinning of a run shares with the run.
struct RunReductionSetup {
  ColumnsState* columns = nullptr;
  // Kept store rows reject near columns (reduction factor 2..5, a column
  // difference or rows given at the start); off, the check state is empty.
  bool nearChecks = false;
  Long ReductionFactor = 1;
  OverflowColumns* overflow = nullptr;  // kept columns beyond the store
  // The statistics of the system in development; counted when both are set.
  DevelopmentStatistics* statistics = nullptr;
  const ColumnEvaluator* evaluator = nullptr;
  int parityPatterns = 0;
  int sequelaPatterns = 0;
  const std::atomic<bool>* StopRequest = nullptr;
  std::function<void()> showProgress;  // the run's progress tick
};

// The thinning of a run: the orthogonal coverage checks, the check against
// kept rows, the reduction by difference in blocks and the removal of
// superfluous columns. Virtual so that tests can watch a run.
class RunReductions {
 public:
  virtual ~RunReductions() = default;
  // A new enumeration; store rows 1..StoredColumnCount are the given rows.
  virtual void BeginRun(const RunReductionSetup& setup);
  // Orthogonal choice 1..9: true when every subset of `column` of the
  // choice's size is already covered by store rows 1..stored.
  virtual bool EverySubsetCovered(int orthogonalChoice, const ColumnNumbers& column, const ColumnMatrix& store,
                                  Long stored);
  // The first kept store row near `column` under the run's factor
  // (LastNearRow first); row 0 when none.
  virtual DifferenceReduction::NearRow NearKeptRow(const ColumnNumbers& column);
  // A row the run wrote to the store itself, while nearness checks are on.
  virtual void NoteStoredRow(Long row, const ColumnNumbers& column);
  // Reduction factor 2..5: the column joins the block; true when the block
  // was full and has been reduced (kept columns go to the store).
  virtual bool AddToBlock(const ColumnNumbers& column);
  // End of the run: the block emptied unless a stop came.
  virtual void FinishBlocks();
  // A failure while keeping a column (error number), or 0.
  virtual int ErrorNumber() const;
  // Orthogonal choice 1..3: removes the columns whose subsets the others
  // cover. False when a stop was seen (marked rows stay; the run is emptied).
  virtual bool RemoveSuperfluousColumns(int orthogonalChoice, ColumnsState& columns,
                                        const std::atomic<bool>& stop, Long* enumerated,
                                        const std::function<void()>& showProgress);

 private:
  RunCoverage coverage_;
  DifferenceReduction difference_;
};

// The development engine (SviluppoS) behind the engines interface.
class DevelopmentEngine : public DevelopmentEngines {
 public:
  // `home` is the program folder (for kvt\kvt.kvt); `hooks` shows progress
  // and totals and may be null.
  DevelopmentEngine(std::filesystem::path home, ShellHooks* hooks);

  void Develop(EngineRun& run) override;
  // The percentage reduction that follows a development.
  void ReduceByPercent(EngineRun& run) override;

  void SetReducedTables(ReducedTableSource* source) { tables_ = source; }
  void SetReductions(RunReductions* reductions) { reductions_ = reductions; }
  // Off, the filter columns are always judged by their counts (tests
  // compare the two ways).
  void SetFilterSubsetIndex(bool on) { filterSubsetIndex_ = on; }
  // How long a run on several threads works alone before it wakes the
  // workers (tests set 0 so that even small runs use them).
  void SetSequentialLead(std::chrono::microseconds lead) { sequentialLead_ = lead; }
  // Whether the last run judged its filter columns by the subset index.
  bool UsedFilterSubsetIndex() const { return usedSubsetIndex_; }
  // The outcome of the last Develop.
  const DevelopmentOutcome& Outcome() const { return outcome_; }
  // Columns enumerated by the last run (the progress numerator).
  std::int64_t EnumeratedColumnCount() const { return enumerated_; }

 private:
  friend class DevelopmentRunner;
  std::filesystem::path home_;
  ShellHooks* hooks_;
  ReducedTableSource defaultTables_;
  RunReductions defaultReductions_;
  ReducedTableSource* tables_ = &defaultTables_;
  RunReductions* reductions_ = &defaultReductions_;
  DevelopmentOutcome outcome_;
  std::int64_t enumerated_ = 0;
  bool filterSubsetIndex_ = true;
  bool usedSubsetIndex_ = false;
  std::chrono::microseconds sequentialLead_{500};
  // Where the workers of a run put the passed columns of their blocks until
  // they are kept: kept from run to run, so that its pages are touched once.
  std::unique_ptr<ColumnNumbers[]> blockColumns_;
  std::size_t blockColumnsRows_ = 0;
};

// Clears the win analyses of the previous columns and fills the statistics
// of the system in development from store rows 1..StoredColumnCount (the
// overflow file is not read).
void ComputeStoredSystemStatistics(const RunSnapshot& in, ColumnsState& columns,
                                   DevelopmentStatistics& statistics);

// The counters of a finished run that kept its columns: passed and final
// columns on the board, the final count in the status bar, the represented
// columns and their ratio when a reduction kept fewer (RepresentedColumnCount
// set), and the cost; returns the cost text.
std::string ShowKeptRunCounters(ShellHooks* hooks, const SystemState& system, ColumnsState& columns);

}  // namespace kvt
