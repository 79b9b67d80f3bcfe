// The set operations on saved systems: one or two systems kvt\<name> read,
// combined by one of fourteen operations, written as the new columnar
// system kvt\<destination>.cna with its short system file. Both new files
// go to temporary names and replace older ones only once the run has
// completed; a stop or a failure leaves every older file as it was.
//
// A run is opened on the user-interface thread (the system files read,
// the columns files opened) and then run on a worker thread; it reads only
// the files and what the request carries, never the program state.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/safe_file.h"
#include "core/state/basic_types.h"
#include "system/columnar_header.h"

namespace kvt {

class LineSource;
class ReplacingSet;
class ReplacingFile;

// The operations as the window lists them, in this order.
inline constexpr std::array<std::string_view, 14> kSetOperationNames = {
    "Confronta Colonne", "OR",          "XOR",         "AND",           "Sottrazione",
    "Copertura N.1",     "Copertura N.2", "Copertura N.3", "Copertura N.4", "Mescola Colonne",
    "Somma Colonne",     "Spezza Colonne", "Sostituzione di Segni", "Elimina colonne uguali"};

// True for the operations that read the first system only.
bool IsSingleSystemOperation(std::string_view operation);

struct SetOperationRequest {
  std::string SetOperation;
  std::string FirstSystemName;  // base names, no folder, no extension
  std::string SecondSystemName;
  std::string DestinationName;
  int SingleSystemOperation = 0;
  // "Confronta Colonne": bounds per points 0..5 and the run lengths allowed.
  std::array<Long, 6> PointsMin{};
  std::array<Long, 6> PointsMax{};
  std::array<std::string, 6> AllowedRuns{"0", "01", "012", "0123", "01234", "012345"};
  Long RangeFrom = 0, RangeTo = 0;      // "Confronta Colonne", "Spezza Colonne"
  Long ReplaceFrom = 0, ReplaceTo = 0;  // "Sostituzione di Segni"
  std::array<int, 6> ReplacedNumber{};  // pairs 1..5 (0 unused)
  std::array<int, 6> ReplacingNumber{};
  // The limit of the working tables (the columns store's capacity).
  Long StoreCapacity = 0;
  // "Mescola Colonne": the program's shared generator, a value in [0, 1).
  std::function<double()> random;
};

// What the window shows while the run goes on.
struct SetOperationCounters {
  std::atomic<Long> Done{0};  // index of the column being processed
  std::atomic<Long> ResultColumnCount{0};
  std::atomic<Long> EliminatedColumnCount{0};
};

enum class SetOperationOutcome {
  Completed,
  Stopped,
  EmptySystemFile,  // message A
  Damaged,          // message B
  TooLarge,         // message C
  MissingSign,      // message D
  NotWritten,       // the sources are whole; the destination could not be written
};

struct SetOperationResult {
  SetOperationOutcome outcome = SetOperationOutcome::Damaged;
  Long FirstSystemColumnCount = 0;
  Long SecondSystemColumnCount = 0;
  Long ResultColumnCount = 0;
  Long EliminatedColumnCount = 0;
  Long ConflictCount = 0;   // "Sostituzione di Segni": columns left unchanged
  Long TooLargeCount = 0;   // message C: the count of the system too large
  // NotWritten: DiskFull or Failed, and the destination's file that failed
  // ("nuovo.cna").
  WriteResult WriteFailure = WriteResult::Ok;
  std::string UnwrittenFile;
};

// The points and longest run of common numbers of `c` against `s`: each
// number of s looked for in c in turn, runs counted where the two columns
// match at consecutive positions.
struct ComparisonPoints {
  int points = 0;
  int longestRun = 0;
};
ComparisonPoints ComparePositions(const ColumnNumbers& c, const ColumnNumbers& s);

// The run-length texts tidied as the boxes leave them: each digit 0..5
// present written once, ascending; an empty text gives `initial`.
std::string TidyAllowedRuns(std::string_view text, std::string_view initial);

class SetOperationRun {
 public:
  SetOperationRun(std::filesystem::path home, SetOperationRequest request);
  ~SetOperationRun();
  SetOperationRun(const SetOperationRun&) = delete;
  SetOperationRun& operator=(const SetOperationRun&) = delete;

  // Reads the systems' counts and opens their columns files and the
  // destination's temporaries. Completed when the run may go on; otherwise
  // the failure (nothing written).
  SetOperationOutcome Open();
  // The operation itself, then the destination's system file; both files
  // put in place only when it completed. `stop` is read at the progress
  // reports (about every five million comparisons).
  SetOperationResult Run(const std::atomic<bool>& stop, SetOperationCounters& counters);

  Long FirstSystemColumnCount() const { return result_.FirstSystemColumnCount; }
  // What Open or Run last gave, with the details of a failure.
  const SetOperationResult& LastResult() const { return result_; }
  Long SecondSystemColumnCount() const { return result_.SecondSystemColumnCount; }

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  SetOperationResult result_;
};

// The destination's four records: the count, the prediction as the
// operation builds it from the sources' system files, ten zeros and the
// title "Sistema Colonnare". False when a source file cannot be read or is
// empty.
bool SetOperationHeader(const std::filesystem::path& home, const SetOperationRequest& request, Long columns,
                        std::string& header);

}  // namespace kvt
