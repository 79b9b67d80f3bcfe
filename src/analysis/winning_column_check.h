// The winning-column check: for the drawn column (the numbers marked 1 in
// WinningMarks), which conditions in play it passes, sends to recovery or
// fails. It explains the engines' verdicts, so it asks the engines' own
// pieces: ListConditionsInPlay for the rows, ColumnEvaluator for every value
// and the verdicts of condition_verdicts.h (cells, intervals, picchetto
// entries, links and points) for every judgement. It yields rows; the
// scrutiny window paints them into its condition grid. It reads the state
// and writes nothing of it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "conditions/engine/condition_verdicts.h"
#include "conditions/engine/conditions_in_play.h"
#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// Row kinds that open another editor than the row's condition id.
inline constexpr Long kRowKindNumberStats = 78;    // "Ritardi Vari" rows
inline constexpr Long kRowKindAmbataDelay = 144;   // the id-141 row
inline constexpr Long kRowKindPairDelays = 242;    // "Ritardo Ambi" rows
inline constexpr Long kRowKindPicchettoSum = 246;  // one row per picchetto entry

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
  int id = 0;         // the condition the row judges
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
  std::vector<CheckRow> rows;  // grid rows 1.. in order
  // What the rows left for the rule groups after them: level hits, link
  // errors and points (the judge's counters), the counts in use, the
  // conditions in play, the judge of the run's rules and its verdicts on
  // the counters as the condition rows left them. A group that adds level
  // hits (the filter columns) asks the judge again: ReportRules(*judge,
  // counters).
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

}  // namespace kvt
