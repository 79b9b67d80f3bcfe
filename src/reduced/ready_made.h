// The ready-made reduced systems at the shop counter: the catalogue records
// and the list that fits a prediction, the play number, the load of a chosen
// table onto the prediction, its adoption as the current system, the column
// set borrowed for a slip print or a view, the slip text and the record of
// the systems played for a contest, and the distribution file of the tables.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "reduced/ready_catalogue.h"
#include "system/board_logic.h"

#include "core/safe_file.h"

namespace kvt {

struct ProgramState;

// Per number 1..55: 0 out, 1 in play, 2 fixed.
using PredictionStates = Bounded<Long, 0, 55>;

// --- play number ---

// The last play number of the contest from giocate\C<contest>.txt; 1 when
// the file is missing, empty, unreadable or holds no whole number of 0 or
// more.
Long ReadCounterFile(const std::filesystem::path& home, Long contest);
// The play number the window starts with: the next one, or 1 again past
// 32758.
Long FirstPlayNumber(Long lastPlayNumber);
// "N" and the play number ("N13").
std::string PlayNameOf(Long playNumber);

// --- catalogue list ---

// "N", the numbers in play in two digits, "F", the fixed numbers: N10F2.
std::string PartialKey(int inPlay, int fixed);
// The caption of the prediction frame: "Pronostico    10 + 2 Fisse".
std::string PredictionCaption(int inPlay, int fixed);

struct CatalogueRecord {
  std::string NumbersInPlayText;  // characters 4-5
  std::string FixedText;          // character 7
  std::string WinsText;           // characters 12-13
  std::string PointsText;         // "3 su 5 Num."
  std::string ColumnCountText;    // the column count with its leading blank
  std::string EntryText;          // characters 1-22
  std::string Kind;               // "Ridotto", "Ortogonale" or empty
};

// One record per usable entry, in file order: entries of 10 characters or
// fewer, and entries whose key does not read (no digits where the key has
// them), are skipped.
std::vector<CatalogueRecord> BuildCatalogueRecords(const std::vector<std::string>& entries);

struct CatalogueListing {
  std::vector<int> records;  // indexes into the records, in catalogue order
  bool matchFound = false;   // at least one record fits the prediction
};
// The five-number records whose characters 3 to 7 read `partialKey`; with
// none and an empty prediction, every record (for browsing).
CatalogueListing FilterCatalogue(const std::vector<CatalogueRecord>& records, const std::string& partialKey,
                                 bool predictionEmpty);

// The leading number of a cell text (blanks skipped, an optional sign);
// 0 when there is none.
double LeadingNumber(const std::string& text);

// --- the key of a chosen entry ---

struct ReadyKeyParts {
  int hits = 0;   // k, character 9
  int drawn = 0;  // m, character 10
  int wins = 0;   // V, characters 12-13
};
ReadyKeyParts ParseReadyKey(const std::string& entry);
// 6 - k for k from 2 to 5, otherwise 1.
Byte HitsIndexOf(Long hits);
// "Ridotto Gar. di 1 '3' con 5 N°".
std::string ReadyTableTitle(const std::string& entry, Long adoptedHits);

// --- loading a chosen table ---

enum class ReadyLoadOutcome { Loaded, NotCompatible, NoTable, Tampered };

struct ReadyTable {
  ReadyLoadOutcome outcome = ReadyLoadOutcome::NoTable;
  std::vector<ColumnNumbers> columns;  // ascending numbers of the prediction
  Long chosenHits = 0;                 // k of the key
  Byte adoptedHits = 0;
  Byte hitsIndex = 1;
  bool Loaded() const { return outcome == ReadyLoadOutcome::Loaded; }
};

// The box of a chosen entry that no table answers.
void ShowMissingTableMessage(ProgramState& s, const std::string& entry);

// The chosen entry of kind "Ridotto" or anything else (orthogonal) on the
// window's prediction: the compatibility of characters 3 to 7 with the
// partial key in SystemOriginTag, the lookup (FixedCount from the
// prediction), the mapping of positions to numbers. Each refusal shows its
// box ("Ridotto non compatibile:", "Ridotto inesistente:", "Ridotto
// manomesso:" with the entry in line 4) and changes no column. ReducedKey
// holds the entry afterwards, or "" after a refused compatibility.
ReadyTable LoadReadyTable(ProgramState& s, const std::string& entry, const std::string& kind,
                          const PredictionStates& windowPrediction);

// Puts the table's columns into the store as the system's columns: the kept
// analysis results erased, the store re-made with the columns in rows
// 1..count, StoredColumnCount = TotalColumnCount = FinalColumnCount = count,
// PassedColumnCount 0, ColumnsToSave set. `eraseStatistics`: also the
// development statistics (only when the table becomes the system).
void LoadTableIntoStore(ProgramState& s, std::span<const ColumnNumbers> columns, bool eraseStatistics);

// Makes a loaded table the current system: store and counters, the flags
// of a new unsaved development, the title, the development settings of its
// kind and guarantee, the share count, the prediction and "1x"; and, as
// every adopted system, a new name of its own (AdoptAsNewSystem).
void AdoptReadyTable(ProgramState& s, const ReadyTable& table, const std::string& entry, bool orthogonal,
                     Long quotaCount, const PredictionStates& windowPrediction);

// --- slip text and played record ---

struct ReadySlip {
  const PredictionStates* prediction = nullptr;  // the window's prediction
  std::string title;
  std::string costText;
  std::string dateText;  // "dd/MM/yyyy"
  std::string timeText;  // "HH:mm:ss"
  Long columnCount = 0;
  Long hits = 0;        // the table's guarantee hits
  Long playNumber = 0;
  Long quotaCount = 1;
};
// Replaces giocate\cedolina.txt with the slip text of the table (and sets
// SystemOriginTag "Cedolina"). False when it could not be written (`why`
// gets the write's result): the old slip text is gone then (WriteSlipText).
[[nodiscard]] bool WriteReadySlipText(ProgramState& s, const ReadySlip& slip, WriteResult* why = nullptr);

// One block of giocate\c<contest>.cna: "***", the 55 states, "Ridotto
// Garanzia" or "Ortogonale Garanzia" with the hits, cost, date, time, the
// nine numbers, then one 15-character line per column.
std::string PlayedSystemBlock(const ReadySlip& slip, bool orthogonal, std::span<const ColumnNumbers> columns);
// Appends the block whole at the end of giocate\c<contest>.cna (created
// when missing; the folder never is). False, and the file as it was, when
// it could not be written.
bool AppendPlayedSystem(const std::filesystem::path& home, Long contest, std::string_view block);

// --- distribution file of the tables (ridotti\RidStat.txt) ---

struct TableDistributionRow {
  bool separator = false;
  std::string block;                // "Zero" .. "Cinque"
  std::array<std::string, 7> cells;  // columns 1..7
};
struct TableWinDistribution {
  Long rowCount = 0;                     // n: the grid gets n + 1 rows
  std::vector<TableDistributionRow> rows;  // grid rows 1..n-1 (at most 100)
};
// The block of `entry` in ridotti\RidStat.txt; none when the file or the
// entry is missing.
std::optional<TableWinDistribution> ReadTableWinDistribution(const std::filesystem::path& home,
                                                             const std::string& entry);

}  // namespace kvt
