// The recompute of the current system: the columns of its columns file
// kvt\<name>.cna, read in file order, are judged again by the conditions in
// play of the run's snapshot (the development engine's column tester and
// quadri tester), and those that pass are kept in the store and, beyond it,
// in the overflow file kvt\kvt.kvt. Kept columns are stored as they pass,
// checked against the stored ones under a column difference, or thinned by
// the greedy cover of the reduction factor in batches.
//
// It runs on a worker thread like the development engine: it reads its own
// snapshot, writes the columns store, its counters and the statistics of the
// system in development, shows progress through ShellHooks, polls the stop
// flag, and hands what it decides for the system back in a
// DevelopmentOutcome applied on the user interface thread.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "conditions/engine/redevelopment.h"
#include "core/shell_hooks.h"
#include "development/engine/development_run.h"

namespace kvt {

// Error numbers of a columns file that cannot be read as columns.
inline constexpr int kErrorInputPastEnd = 62;  // the file ends inside a column
inline constexpr int kErrorTypeMismatch = 13;  // an item that is no number
inline constexpr int kErrorFileNotFound = 53;  // no columns file

// The columns of a columns file, read as list input: numbers separated by
// blanks, commas, tabs or line ends, five to a column, each column sorted
// ascending. A number outside 1..55 or repeated in its column is error 9;
// one to four numbers before the end is error 62; an item that is no
// number is error 13. Separators at the end are no column. The file is
// read in `threads` parts at once; the result is the same for any count.
struct ColumnList {
  std::vector<ColumnNumbers> columns;  // the columns before the first fault
  int error = 0;                       // the fault's error number, or 0
};
ColumnList ReadColumnList(std::string_view data, int threads = 1);

// The recompute reads a columns file in parts of about this many bytes,
// those ahead while the columns before are kept; returns the size it
// replaces (tests ask for small parts).
std::size_t SetRecomputePartBytes(std::size_t bytes);

// The unexpected-error box of a recompute ("Errore!"), or the full-disk
// box ("Disco Pieno") for error 61.
MessageRequest RecomputeFailureMessage(int errorNumber);

// The recompute engine (SvilRicalcolaSistema) behind the engines interface.
class RecomputeEngine : public DevelopmentEngines {
 public:
  // `home` is the program folder (kvt\<name>.cna, kvt\kvt.kvt); `hooks`
  // shows progress and counters and may be null.
  RecomputeEngine(std::filesystem::path home, ShellHooks* hooks);

  void Recompute(EngineRun& run) override;

  // The outcome of the last run.
  const DevelopmentOutcome& Outcome() const { return outcome_; }
  // Columns read from the columns file by the last run.
  Long ColumnsRead() const { return columnsRead_; }
  // Scorings of the last run's cover blocks that took the keys of their new
  // rows from the worker looking ahead.
  Long ScoringsWithMadeKeys() const { return scoringsWithMadeKeys_; }

 private:
  friend class RecomputeRunner;
  std::filesystem::path home_;
  ShellHooks* hooks_;
  DevelopmentOutcome outcome_;
  Long columnsRead_ = 0;
  Long scoringsWithMadeKeys_ = 0;
};

}  // namespace kvt
