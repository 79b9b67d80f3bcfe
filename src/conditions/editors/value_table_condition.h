// What a value-table condition tells the editor frame that serves it (the
// sums now; the boxes, the distances, the centres and the tens-units sums
// later). A condition keeps, for each of its kinds and each value a column
// can take for that kind, a state (0 excluded, 1 accepted, 2 recovery), a
// recovery level per kind and an activation per kind, under the condition
// ids firstId .. firstId + kindCount - 1.
//
// How a later editor configures the frame: derive from ValueTableCondition,
// fill the parameters in its constructor (names, ids, captions, value span,
// grid shape, sizes, slots, owner code, the few rules that differ, the
// statistics grid's shape) and give the four computations: the reachable
// range of a kind for the current prediction, the values of a run of
// archive draws for a kind, and the distribution of the system in
// development. Then `ValueTableEditor` (ui/value_table_editor.h) is the
// whole window, and `ValueTableEditorModel` (value_table_model.h) its
// logic; the statistics export (statistics_export.h) reads the grid.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/startup_statistics.h"
#include "archive/value_statistics.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
struct ConditionsState;

// The values a column of the current prediction can reach for a kind; a
// highest value of 0 means none.
struct ReachableRange {
  Long lowest = 0, highest = 0;
  bool Reachable(int v) const { return highest != 0 && v >= lowest && v <= highest; }
  bool Between(int v) const { return v >= lowest && v <= highest; }
};

class ValueTableCondition {
 public:
  virtual ~ValueTableCondition() = default;

  // --- identity ---
  std::string windowName;  // registered name ("CondizioneDue")
  std::string caption;     // window caption ("Somma")
  int firstId = 0;
  int kindCount = 0;
  std::vector<std::string> kindCaptions;
  Byte recountOwner = 0;
  int leftSlot = 0, topSlot = 0;  // FormPositions
  int helpTopic = 0;

  // --- values and the value grid ---
  int firstValue = 0, lastValue = 0;  // the values the bulk buttons walk
  int gridRows = 0, gridCols = 0;     // header row and column included
  int firstCellValue = 0;             // value of cell (1, 1); cells run in reading order
  // Rules that differ between the editors.
  bool emptyCornerTest = false;        // a key, a click or a drag on cell (0, 0) does nothing
  bool columnHeaderSkipsZero = false;  // a column header never sets value 0 in accept mode
  bool headerReturnsToHeader = true;   // after a header operation the cursor goes back to it
  std::string reachableOnlyTooltip = " Solo bianche ";

  // --- kind list ---
  int kindListWidthTwips = 1730;
  int kindRowHeightTwips = 0;  // 0: the grid's own

  // --- window sizes (twips) ---
  int minWidth = 0, maxWidth = 0, minHeight = 0;
  int statisticsShownHeight = 0, statisticsShownWidth = 0;
  int statisticsHiddenHeight = 0, statisticsHiddenWidth = 0;

  // --- statistics grid ---
  int statisticsRowOffset = 1;  // value v stands in row v + offset
  int statisticsRowHeightTwips = 230;
  std::string lastStatisticsTitle = "%";
  bool distributionLeadingBlank = true;
  std::size_t statisticsCutWidth = 4;  // "Ciclo" and "%" texts
  // "Ciclo" shown from the cycle held with four decimals (the tens-units
  // sums); off, from the single-precision quotient.
  bool cycleHeldToFourDecimals = false;
  bool percentHeldToFourDecimals = false;  // "%" likewise held before it is shown

  // --- rules and sizes that only some editors change (defaults: the sums) ---
  int currentIdOfFirstKind = 1;          // CurrentConditionId naming the first kind
  bool firstKindRowStopsAtZero = true;   // a row header stops at value 0 of the first kind
  bool dragSkipsZero = true;             // a drag never paints value 0
  bool reachableButtons = true;          // "SB" and "TC" shown
  bool exportVersionLine = true;         // the text and print exports start with the version
  int valueCellWidthTwips = 0, valueCellHeightTwips = 0;  // 0: the grid's area shared out
  int statisticsLeftTwips = 0;           // 0: the frame's own place
  int statisticsTopTwips = 0;            // 0: at the window's top
  int buttonRowTopTwips = 0;             // 0: the row of "OK" at its own place
  int valueGridTopTwips = 0;             // 0: the value grid at its own place

  // --- rules of the boxes, distances, centres and pair distances (off for the sums) ---
  // The kind list paints the row left black and the new one light cyan,
  // leaving the other rows as they are.
  bool kindLeftPaintedBlack = false;
  // Every selection in the kind list runs the pending edit, not only a change of kind.
  bool selectionAppliesEditAlways = false;
  // With "SB" the headers and the bulk buttons let through lowest..highest,
  // also when the highest is 0.
  bool filterByRange = false;
  // With "SB", in recovery mode and without a range, the bulk buttons touch nothing.
  bool recoveryNeedsRange = false;
  // After a row header the cursor goes to the row's first value, except
  // after marking in accept mode, when it stays on the header.
  bool rowHeaderSetStays = false;
  // Value 0, which has no cell, is cleared by the reset of a kind and by "Annulla".
  bool clearsValueZero = false;
  // A CurrentConditionId that names no kind opens the first kind.
  bool outOfRangeKindOpensFirst = false;
  // With an orthogonal choice the window opens without live recount and statistics.
  bool orthogonalSkipsRecount = false;
  // RecalcMode 2: the progress frame shows "Previsioni" and the forecast
  // count, or stays hidden while a recompute, a reduction or a column
  // difference is set.
  bool forecastCaption = false;

  int ConditionId(int kind) const { return firstId + kind - 1; }
  int CellValue(int row, int col) const { return (row - 1) * (gridCols - 1) + col - 1 + firstCellValue; }
  bool IsValueCell(int row, int col) const {
    return row >= 1 && row < gridRows && col >= 1 && col < gridCols &&
           CellValue(row, col) >= firstValue && CellValue(row, col) <= lastValue;
  }
  int StatisticsRows() const { return lastValue + statisticsRowOffset + 1; }
  int StatisticsRowOf(int value) const { return value + statisticsRowOffset; }

  // The state byte of value v in `kind`, through the one map of condition
  // cells to tables.
  Byte State(const ConditionsState& c, int kind, int v) const;
  void SetState(ConditionsState& c, int kind, int v, Byte s) const;

  // --- computations each condition gives ---
  virtual ReachableRange ReachableRangeOf(const ProgramState& state, int kind) const = 0;
  // The value of each draw for `kind`, in order, as one entry (none when the
  // value falls outside firstValue..lastValue). False when a draw is not a
  // valid draw: the computation ends there.
  virtual bool DrawValues(const ProgramState& state, int kind, std::span<const DrawNumbers> draws,
                          std::vector<RowEntries>& out) const = 0;
  // Developed columns of the system in development whose value for `kind` is v.
  virtual std::int32_t Distribution(const ProgramState& state, int kind, int v) const = 0;
};

// The statistics panel of a kind: the working archive's draws (at most
// ArchiveDrawCount of them) through the condition's values; a damaged line
// counts as a draw without a value. `notice` gets what the reading found
// wrong, in words for the user. False, and `out` untouched, when the file
// cannot be read or the condition cannot value a draw.
bool ComputeArchiveStatistics(const ProgramState& state, const ValueTableCondition& condition, int kind,
                              std::vector<ValueStat>& out, std::string& notice);

}  // namespace kvt
