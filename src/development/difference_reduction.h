// Reduction by difference during a development: passed columns gather in a
// block; a full block keeps, greedily, the column near the most others and
// drops every column near it, until the block is small again. Two columns
// are near under a reduction factor R when they share at least 6 - R numbers.
//
// Whether a kept store row is near a new column is answered from an index
// over the (6 - R)-subsets of the kept rows (the first row holding each), so
// the answer and the row found are those of a scan from row 1.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "conditions/engine/column_values.h"
#include "core/safe_file.h"
#include "core/shell_hooks.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "core/state/development_statistics_state.h"
#include "development/cover_block.h"
#include "development/overlap_index.h"

namespace kvt {

// Numbers two columns must share to be near under reduction factor R
// (R below 1 is taken as 1: only equal columns are near).
inline int NearShared(Long reductionFactor) {
  return 6 - static_cast<int>(reductionFactor < 1 ? 1 : reductionFactor > 6 ? 6 : reductionFactor);
}

// Appends the overflow file's line of a column: each number as " n ", then
// CR LF (" 1  5  12  33  41 " and CR LF).
void AppendOverflowLine(std::string& out, const ColumnNumbers& column);

// The run-time error numbers the failure messages show.
inline constexpr int kErrorDiskFull = 61;
inline constexpr int kErrorOutOfRange = 9;
inline constexpr int kErrorWriteFailed = 75;  // path/file access error

// "Disco pieno:" for error 61, else "Errore:" with the number and the lines
// that ask the user to report it (`contactLine` says where).
MessageRequest RunFailureMessage(int errorNumber, const std::string& contactLine = "");

// Where the columns kept beyond the store go.
class OverflowColumns {
 public:
  virtual ~OverflowColumns() = default;
  // Appends one column; false on a failure, `errorNumber` then set.
  virtual bool Append(const ColumnNumbers& column, int& errorNumber) = 0;
};

// The overflow file of a run, kvt\kvt.kvt, written to a new file that
// replaces the old one at Commit (a run that fails commits an empty one).
class OverflowLineWriter : public OverflowColumns {
 public:
  explicit OverflowLineWriter(const std::filesystem::path& path) : file_(path) {}
  bool Append(const ColumnNumbers& column, int& errorNumber) override;
  Long Lines() const { return lines_; }
  // Puts the file in place; false (with the error number) on a failure.
  bool Commit(int& errorNumber);

 private:
  ReplacingFile file_;
  std::string line_;
  Long lines_ = 0;
};

// What the reduction shares with its run.
struct DifferenceReductionRun {
  ColumnsState* columns = nullptr;
  OverflowColumns* overflow = nullptr;  // null: a full store is error 9
  // The statistics of the system in development; counted when both are set
  // (StatisticsSwitch above 0). The evaluator's PredictionPositions are the
  // run's ListPosition.
  DevelopmentStatistics* statistics = nullptr;
  const ColumnEvaluator* evaluator = nullptr;
  int parityPatterns = 0;  // ListConditionsInPlay's counts
  int sequelaPatterns = 0;
  const std::atomic<bool>* StopRequest = nullptr;
  // Where the engine would let the event loop run: the caller's progress
  // tick (stop requests arrive through StopRequest meanwhile).
  std::function<void()> yield;
  // Told of every column the selection keeps, once it is stored.
  std::function<void(const ColumnNumbers&)> kept;
  // False for a run that never asks CheckAgainstKeptRows (the recompute
  // compares with its last kept columns): the kept rows go unindexed.
  bool indexKeptRows = true;
};

class DifferenceReduction {
 public:
  static constexpr Long kBlockTrigger = 600;
  static constexpr Long kBlockFloor = 400;

  // A new run: empty block, LastNearRow 0, the nearness index built from
  // store rows 1..StoredColumnCount (the rows given at the run's start).
  void Begin(const DifferenceReductionRun& run, Long reductionFactor);

  // Check against kept store rows, for a passed column (made whenever
  // FinalColumnCount is at least 1): the rejecting row, LastNearRow tried
  // first; row 0 when the column passes. `byScan` says the row came from
  // the scan from row 1 (the run then takes it as its ProgressWeight).
  struct NearRow {
    Long row = 0;
    bool byScan = false;
  };
  NearRow CheckAgainstKeptRows(const ColumnNumbers& column);
  // A store row the run wrote itself (column difference, given rows added
  // later): keeps the index equal to rows 1..StoredColumnCount.
  void NoteStoredRow(Long row, const ColumnNumbers& column) { nearIndex_.Add(row, column); }

  // Appends a passed column to the block; true when the block then holds
  // more than ReductionBlockTrigger rows and must be reduced.
  bool AddToBlock(const ColumnNumbers& column);
  // Scores the block (every 201 rows the caller's yield, then the stop
  // request: a stop leaves the block as it is), then SelectBlockCover.
  void ReduceBlockByDifference();
  // Keeps columns until the block holds ReductionBlockFloor rows or fewer
  // (MoreColumnsPending 1) or is empty (0).
  void SelectBlockCover();
  // Appends to the store, or to the overflow when the store is full.
  bool KeepReducedColumn(const ColumnNumbers& column);

  // The path of a passed column in an ordinary run with R >= 2: the check
  // against kept rows (when FinalColumnCount >= 1), the block, and the block
  // reduction when it is full. True when the column was rejected.
  bool PassColumn(const ColumnNumbers& column);
  // End of the run: the block emptied unless a stop came.
  void FinishRun();

  Long MoreColumnsPending = 0;
  Long ReductionBlockTrigger = kBlockTrigger;
  Long ReductionBlockFloor = kBlockFloor;
  Long LastNearRow = 0;
  Long ReductionBlockCount() const { return block_.Count(); }
  const CoverBlock& Block() const { return block_; }
  // The next scoring of the block takes these keys of its new rows (see
  // CoverBlock::UseMadeKeys).
  void UseMadeKeys(const CoverBlock::MadeKeys& made) { block_.UseMadeKeys(made); }

  // A stop request, or a failure of KeepReducedColumn (the run then ends as
  // a stopped run and shows FailureMessage()).
  bool Stopped() const;
  bool Failed() const { return errorNumber_ != 0; }
  int ErrorNumber() const { return errorNumber_; }

 private:
  DifferenceReductionRun run_;
  int shared_ = 4;  // numbers shared by near columns
  FirstRowIndex nearIndex_;
  CoverBlock block_;
  int errorNumber_ = 0;
};

// The check of a column difference (ColumnDifference 2..5): a new column is
// rejected when some kept store row shares more than MaxSharedNumbers of
// its numbers; answered from the kept rows' (MaxSharedNumbers + 1)-subsets.
class ColumnDifferenceCheck {
 public:
  // Index of store rows 1..n.
  void Begin(const ColumnMatrix& store, Long n, Long maxSharedNumbers);
  bool Rejects(const ColumnNumbers& column) const { return kept_.SharesWith(column); }
  void NoteStoredRow(const ColumnNumbers& column) { kept_.Add(column); }

 private:
  SubsetCountIndex kept_;
};

}  // namespace kvt
