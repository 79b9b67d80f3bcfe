// The winning-column check: for the drawn column (the numbers marked 1 in
// WinningMarks), which conditions in play it passes, sends to recovery or
// fails, then how it fares on the rules across conditions: the filter
// columns, the quadri, the levels and mixed levels, the links and the points
// quadri. It explains the engines' verdicts, so it asks the engines' own
// pieces: ListConditionsInPlay for the rows, ColumnEvaluator for every value,
// the verdicts of condition_verdicts.h (cells, intervals, picchetto entries,
// the rule report) and the quadri test. It yields rows; the scrutiny window
// paints them into its condition grid. It reads the state and writes nothing
// of it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/engine/condition_verdicts.h"
#include "conditions/engine/conditions_in_play.h"
#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
class PrinterSurface;

// Row kinds that open another editor than the row's condition id.
inline constexpr Long kRowKindNumberStats = 78;     // "Ritardi Vari" rows
inline constexpr Long kRowKindLevels = 141;         // level and mixed-level rows
inline constexpr Long kRowKindLinks = 142;          // link rows
inline constexpr Long kRowKindPointQuadri = 143;    // points-quadro rows
inline constexpr Long kRowKindAmbataDelay = 144;    // the id-141 row
inline constexpr Long kRowKindQuadri = 241;         // "Quadri And Or"
inline constexpr Long kRowKindPairDelays = 242;     // "Ritardo Ambi" rows
inline constexpr Long kRowKindPicchettoSum = 246;   // one row per picchetto entry
inline constexpr Long kRowKindFilterColumns = 250;  // filter-column rows

// How the drawn column fares on one row.
enum class RowVerdict {
  Empty,      // ids 42..44: in play, but nothing is tested
  Accepted,
  Recovery,   // counted at its level
  Excluded,   // painted light red with "1" in column 2
  NotJudged,  // the value lies beyond the condition's table
};

struct CheckRow {
  std::string label;  // column 0 (UTF-8)
  std::string value;  // column 1, in the check's number form
  RowVerdict verdict = RowVerdict::Empty;
  Long kind = 0;      // RowKind: the editor a click on the row opens
  int id = 0;         // the condition the row judges; 0 for the group rows
  int level = 0;      // the level counted by a recovery row
  bool Failed() const { return verdict == RowVerdict::Excluded; }
};

// Tens and units of the drawn column, and how often each digit is written
// (numbers 1..9 with one digit).
struct TensUnitsProfile {
  std::array<int, 5> TensDigit{};  // positions 1..5 at [0]..[4]
  std::array<int, 5> UnitsDigit{};
  std::array<int, 10> DigitOccurrences{};
  int TensSum = 0, UnitsSum = 0, DistinctTens = 0, DistinctUnits = 0;
};
TensUnitsProfile ComputeTensUnitsProfile(const ColumnNumbers& column);

struct WinningColumnCheck {
  // More than five numbers marked: nothing is written, not even the head row.
  bool tooManyMarks = false;
  int markedCount = 0;
  // Head row "Pronostico": the marked count, or with five marks those of
  // them the prediction holds; below 5 it is light red.
  std::string headValue;
  bool headFailed = false;
  // Exactly five marks: the condition rows below were judged.
  bool judged = false;
  ColumnNumbers column{};
  TensUnitsProfile profile;
  // Grid rows 1.. in order: the conditions in play by id, then the groups
  // (filter columns, quadri, levels, mixed levels, links, points quadri).
  std::vector<CheckRow> rows;
  // The check ended at its last row: a delay sum beyond the table of
  // "Somma Ritardi" leaves the row unjudged, and no row, group or failed-rows
  // view follows it.
  bool endedEarly = false;
  // What the rows left: level hits (the filter columns' included), link
  // errors and points (the judge's counters), the counts in use, the
  // conditions in play, the judge of the run's rules and its verdicts on
  // the counters, from which the level, link and points rows were written.
  ColumnRuleCounters counters;
  RuleCountsInUse counts;
  ConditionsInPlay lists;
  std::optional<RuleJudge> judge;
  RuleReport rules;
};

// Grid text of a number in the check: a blank (or "-"), the digits, a point
// before decimals and no trailing zeros. Whole numbers and ten-thousandths.
std::string CheckNumberText(long long value);
std::string CheckTenThousandthsText(std::int64_t tenThousandths);

WinningColumnCheck CheckWinningColumnConditions(const ProgramState& state, const Bounded<Long, 0, 55>& marks);

// The rows the failed-rows view keeps: those marked as failed, in grid
// order, each with its label, value and kind.
std::vector<CheckRow> FailedRows(const WinningColumnCheck& check);

// The editor a row of kind `kind` opens and the CurrentConditionId set
// before it opens (kKeepCurrentConditionId leaves it); none for a kind that
// opens nothing (0, the free ids, 42..44). Condition ids go through the
// catalogue, so the scrutiny opens the editor the board opens.
struct RowEditor {
  std::string_view window;
  int conditionId = 0;
};
std::optional<RowEditor> EditorOfRowKind(Long kind);

// The printed check: one line per row, the label cut or padded to 36
// characters, "   \   ", the value cut or padded to 8 (51 characters).
std::string DebugListingLine(std::string_view label, std::string_view value);
// The printer as the listing wants it: the named printer (SelectPrinterByName),
// "Courier New" 9 points regular, A4.
void PrepareDebugPrinter(PrinterSurface& printer, const std::string& printerName);
// Prints the lines one under the other, a new page when the page is full,
// and ends the document.
void PrintDebugListing(PrinterSurface& printer, const std::vector<std::string>& lines);

// What a key typed on a number pad does to the current number: Backspace,
// "-" and "C" take it out, the blank, "+" and "S" put it in.
enum class PadKey { Other, TakeOut, PutIn };
PadKey PadKeyOf(int ascii);

}  // namespace kvt
