// The merge of two saved systems into a new one: kvt\<first> and
// kvt\<second> combined into kvt\<new>.cna and its short system file
// kvt\<new>.sse. Plain union, union without the second system's columns
// equal to one of the first, or union reduced with a guarantee of 4, 3 or 2.
// Runs on a worker thread: it reads only the two systems' files, never the
// program state, and the new files replace older ones of that name only once
// the run has completed.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/safe_file.h"
#include "core/state/basic_types.h"
#include "system/columnar_header.h"

namespace kvt {

class ReplacingFile;

// The first system may hold at most this many columns.
inline constexpr Long kMergeFirstLimit = 20000;
// Beyond this many written columns the window says "Attendere grazie" while
// the new files are put in place.
inline constexpr Long kMergeLongFinish = 20000;

// MergeFileError: a source is missing or damaged. MergeNotWritten: the
// sources are whole but the new system could not be written (full disk,
// read-only folder); the result says why and which file.
enum class MergeOutcome { MergeCompleted, MergeFirstTooLarge, MergeEmptySystemFile, MergeFileError, MergeNotWritten };

struct MergeRequest {
  std::string FirstSystemName;   // base names, no folder, no extension
  std::string SecondSystemName;
  std::string MergedSystemName;
  int EliminateEqual = 1;  // 0: plain union
  int MergeOption = 1;     // 1 equal columns removed; 2, 3, 4 guarantee 6 - MergeOption
};

// What the window shows while the run goes on; written by the run, read by
// the window's timer.
struct MergeCounters {
  std::atomic<Long> ColumnsWritten{0};
  std::atomic<Long> ColumnsEliminated{0};
  std::atomic<bool> Finishing{false};  // the new files are being put in place
};

struct SystemMergeResult {
  MergeOutcome outcome = MergeOutcome::MergeFileError;
  Long FirstColumnCount = 0;  // N1, for the "too large" message
  Long ColumnsWritten = 0;
  Long ColumnsEliminated = 0;
  // MergeNotWritten: DiskFull or Failed, and the new file that failed
  // ("unito.cna").
  WriteResult WriteFailure = WriteResult::Ok;
  std::string UnwrittenFile;
};

SystemMergeResult MergeSystems(const std::filesystem::path& home, const MergeRequest& request,
                         const std::atomic<bool>& stop, MergeCounters& counters);

// The new system's four records from the two systems' files: the prediction
// and the extra values combined (2 where either has 2, else 1 where either
// has 1), the written count, title "Sistema Unito". False when a file cannot
// be read.
[[nodiscard]] bool WriteMergedHeader(const std::filesystem::path& firstSse, const std::filesystem::path& secondSse,
                       Long columnsWritten, std::string& header);

// The ninth value of a system file's first record (its TotalColumnCount),
// read by SavedSystemHeadReads: Failed for a file it refuses. The merge
// reads the columns file itself, line by line, and stops at a damaged one.
enum class SystemCountRead { Ok, Empty, Failed };
SystemCountRead ReadSystemColumnCount(const std::filesystem::path& sse, Long& count);

// One column of a columns file line: five different numbers 1..55 in the
// order written. False for anything else.
bool ParseMergeColumn(std::string_view line, ColumnNumbers& column);

// The reduction with a guarantee k = 6 - m: a column is left out when it
// shares at least k numbers with a written column or, coming from the
// second system, with a column still pending. Pending columns wait in a
// table of at most 2,001; when it overflows, the columns covering most
// pending ones are written until at most 1,000 wait; the last 2,000 written
// are remembered to drop the incoming ones they cover.
class GuaranteeReducer {
 public:
  static constexpr int kPendingLimit = 2000;
  static constexpr int kPendingKeep = 1000;
  static constexpr int kRingSize = 2000;

  // nextColumn(fromFirst, column): the next column of the first (true) or
  // second system; false on a read error, which ends the run.
  using NextColumn = std::function<bool(bool fromFirst, ColumnNumbers& column)>;
  using WriteColumn = std::function<bool(const ColumnNumbers& column)>;

  GuaranteeReducer();
  // False when reading or writing failed. Stops early when `stop` is set,
  // leaving what was written so far.
  bool ReduceWithGuarantee(Long n1, Long n2, int mergeOption, const NextColumn& next,
                           const WriteColumn& write, const std::atomic<bool>& stop,
                           MergeCounters& counters);
  Long ColumnsWritten() const { return written_; }
  Long ColumnsEliminated() const { return eliminated_; }

 private:
  struct Row {
    Long coverage = 0;
    ColumnNumbers column{};
  };
  bool Covers(std::uint64_t a, std::uint64_t b) const;
  // False on a stop (no selection then) or a write failure (failed_ set).
  bool CountCoverage();
  bool SelectCoveringColumns();
  void RemovePendingRow(int j);
  void Publish();

  int k_ = 5;
  std::vector<Row> pending_;              // rows 1..pendingCount_
  std::vector<std::uint64_t> pendingMask_;
  int pendingCount_ = 0;
  std::vector<std::uint64_t> ringMask_;   // rows 1..ringCount_
  int ringCount_ = 0;
  int ringPosition_ = 0;
  int lastRingHit_ = 0;
  Long readFirst_ = 0, readSecond_ = 0;
  bool finalFlush_ = false;
  Long written_ = 0, eliminated_ = 0;
  bool failed_ = false;
  const WriteColumn* write_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  MergeCounters* counters_ = nullptr;
};

}  // namespace kvt
