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
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "conditions/engine/column_values.h"
#include "conditions/engine/redevelopment.h"
#include "core/shell_hooks.h"
#include "core/state/basic_types.h"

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
  Long SystemModified = 0;
  Integer DevelopmentDone = 0;
  Integer UnsavedColumns = 0;
  std::string SystemCostText;
};
// Copies the outcome into the program-wide system settings.
void ApplyDevelopmentOutcome(ProgramState& state, const DevelopmentOutcome& outcome);

// The reduced and orthogonal tables a development may start from. The
// default knows no table.
class ReducedTableSource {
 public:
  virtual ~ReducedTableSource() = default;
  // The table for the prediction and the development settings: its columns
  // (numbers of the prediction) into `rows`; returns their count, 200,000
  // when none applies, 0 for an orthogonal choice without table.
  virtual Long LoadReducedTableForDevelopment(const SystemState& /*system*/,
                                              std::vector<ColumnNumbers>& /*rows*/) {
    return 200000;
  }
  // The table of a key ("R5N07F1G35"; short keys get "V01"), its rows mapped
  // onto the prediction; returns the column count, or `count` unchanged when
  // no table has the key.
  virtual Long OpenReducedTable(const std::string& /*key*/, const SystemState& /*system*/, Long count,
                                std::vector<ColumnNumbers>& /*rows*/) {
    return count;
  }
};

// The thinning of a run that other parts of the engine provide: the
// orthogonal coverage checks, the reduction by difference in blocks and the
// removal of superfluous columns. The defaults keep every column.
class RunReductions {
 public:
  virtual ~RunReductions() = default;
  // Orthogonal choice 1..9: true when every subset of `column` of the
  // choice's size is already covered by store rows 1..stored.
  virtual bool EverySubsetCovered(int /*orthogonalChoice*/, const ColumnNumbers& /*column*/,
                                  const ColumnMatrix& /*store*/, Long /*stored*/) {
    return false;
  }
  // Reduction factor 2..5: a passed column joins the block; the block is
  // reduced and written to the store (`final` counts its kept columns).
  // Returns false when it cannot take the column (then it is kept as is).
  virtual bool AddToBlock(const ColumnNumbers& /*column*/, ColumnsState& /*columns*/, bool /*last*/) {
    return false;
  }
  // After an orthogonal run of choice 1..3: removes the columns whose
  // subsets the others cover.
  virtual void RemoveSuperfluousColumns(int /*orthogonalChoice*/, ColumnsState& /*columns*/,
                                        const std::atomic<bool>& /*stop*/) {}
};

// The reduction ratio beside "Fatt. Riduz.": 2.75 "2,75  ", 12.3456
// "12,34 ", 150.25 "150,25", 3 "3,    ".
std::string FormatReductionRatio(float ratio);

// The development engine (SviluppoS) behind the engines interface.
class DevelopmentEngine : public DevelopmentEngines {
 public:
  // `home` is the program folder (for kvt\kvt.kvt); `hooks` shows progress
  // and totals and may be null.
  DevelopmentEngine(std::filesystem::path home, ShellHooks* hooks);

  void Develop(EngineRun& run) override;

  void SetReducedTables(ReducedTableSource* source) { tables_ = source; }
  void SetReductions(RunReductions* reductions) { reductions_ = reductions; }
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
};

// Clears the win analyses of the previous columns and fills the statistics
// of the system in development from store rows 1..StoredColumnCount (the
// overflow file is not read).
void ComputeStoredSystemStatistics(const RunSnapshot& in, ColumnsState& columns,
                                   DevelopmentStatistics& statistics);

}  // namespace kvt
