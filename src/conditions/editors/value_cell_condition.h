// What a value-cell condition tells the editor frame that serves it (the
// twins, the number of digits, the digit presence, the parity patterns and
// sequele, the paired counts, the sequences, the remainders, the position of
// units and tens and the different tens and units). Each row
// of the frame is one condition id; for every value lo..hi of its row the
// condition keeps a state (0 excluded, 1 accepted, 2 recovery) and a level
// (0 none, 1..40), and an activation (ConditionActive). The frame edits the
// program-wide tables in place, keeps the copies taken at opening for
// "Annulla", re-develops the system after each edit when "Calcolo
// Immediato:" is on, and shows the archive statistics of one row's values
// per value and per calendar year with a "Media" row, beside the
// distribution of the same values in the system in development.
//
// How a later editor configures the frame: derive from ValueCellCondition,
// fill the parameters in its constructor (name, caption, values, owner
// code, position slots, sizes, the few rules that differ) and give
//   - RowIds: the condition ids of its rows, in grid order, read when the
//     window opens (it may set CurrentConditionId, or read a group from it);
//     several ids give several rows of value cells in one grid, each with
//     its own level boxes and "Attivazione" box;
//   - DrawValue: the value of a draw for a row (by default the one
//     evaluator's value of the row's id);
//   - Distribution: the developed columns of the system with a value, or
//     none when the window leaves "Distr.Sistema" empty for that row.
// Then `ValueCellEditor` (ui/value_cell_editor.h) is the whole window and
// `ValueCellEditorModel` (value_cell_model.h) its logic. Windows that show
// their activation as a last column of the value grid set
// activationCells. Windows that keep working copies, written back only at
// "OK" and before a recount, extend the model's opening, run preparation and
// confirmed close (their hooks are named there) instead of a second frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/value_statistics.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
struct ConditionsState;
struct ConditionInputs;
class ColumnEvaluator;

// The level of value v of condition `id`, for the conditions whose levels
// are kept per value (ids 1..64, 79, 88..97, 110, 131..140): the one map of
// those cells to their level tables, for the value-cell editors.
template <class Conditions, class Use>
decltype(auto) VisitValueLevel(Conditions& k, int id, int v, Use&& use) {
  if (id == 79) return use(k.TensUnitsDiffSumLevels[v]);
  if (id >= 88 && id <= 97) return use(k.DigitPositionLevels(id - 88, v));
  if (id == 110) return use(k.DigitCountLevels[v]);
  // The remainders keep one level per divisor, whatever the value.
  if (id >= 100 && id <= 107) return use(k.ConditionLevel[id]);
  if (id >= 131 && id <= 140) return use(k.DigitPresenceLevels(id - 131, v));
  return use(k.ConditionCellLevel(id, v));
}

class ValueCellCondition {
 public:
  virtual ~ValueCellCondition() = default;

  // --- identity ---
  std::string windowName;  // registered name ("CondizSola")
  std::string caption;     // window caption ("Gemelli")
  Byte recountOwner = 0;
  int leftSlot = 43, topSlot = 44;  // FormPositions
  int helpTopic = 0;

  // --- values and cells ---
  int firstValue = 0, lastValue = 5;
  // "%" held with four decimals before it is shown with two (the digit and
  // tens-units family); off, shown from the quotient itself.
  bool percentHeldToFourDecimals = false;
  int cellWidthTwips = 700;
  // The "Val." cell of value v: the number followed by this (" =" or "").
  std::string valueLabelSuffix = " =";

  // --- window sizes (twips) ---
  int width = 10635;
  int closedHeight = 3675, openHeight = 6780;  // statistics hidden / shown
  // Frame3 (the year grid's frame) and the year grid are as high as the
  // window less these.
  int yearFrameInset = 3500, yearGridInset = 3900;
  // > 0: Frame3 ends there, left of a panel of the window's own.
  int yearFrameRightTwips = 0;
  int statisticsRowHeightTwips = 420;

  // The activation of each row as a last cell of its grid row ("Attiva" on
  // grey, "Disattiva" on black; a click or an edit key toggles it) instead
  // of an "Attivazione" box beside it.
  bool activationCells = false;

  // --- rules that differ ---
  // "OK" reports a change when anything differs from the copies; otherwise
  // a state first, then a level of a row with a recovery, then the
  // activation of a row with a marked value.
  bool markOnAnyDifference = false;
  // The activation box recomputes the archive statistics as well, and a
  // level refreshes "Distr.Sistema", while the statistics are shown.
  bool activationRefreshesStatistics = false;
  bool levelRefreshesDistribution = false;
  // " Azzera condizione " recomputes the archive statistics as well as
  // "Distr.Sistema" (false: only the latter).
  bool clearRecomputesArchiveStatistics = true;

  // The window keeps working copies of the rows' states, levels and
  // activations, written into the tables only before a live run and at
  // "OK" (the model's KeepWorkingCopies).
  bool workingCopies = false;
  // No " Azzera condizione " button: "Annulla" is Cancella(0) (the window
  // clears its rows its own way).
  bool annullaAsCancella0 = false;
  // The name of the buttons' control array ("Cancella1" is OK), the
  // caption and tooltip of "Annulla" and the tooltip of the statistics
  // button.
  std::string buttonsName = "Cancella";
  std::string annullaCaption = " Annulla ";
  std::string annullaTip;
  std::string statisticsTip = " Analisi statistica ";
  // The value grid's left edge inside its frame, and its row height (the
  // level boxes' rows follow it).
  int valueGridLeftTwips = 120;
  int cellRowHeightTwips = 420;
  // The top of the statistics frames.
  int statisticsTopTwips = 1500;

  int ValueCount() const { return lastValue - firstValue + 1; }

  // --- what each condition gives ---
  // The condition ids of the rows, read once as the window opens.
  virtual std::vector<int> RowIds(ProgramState& state) const = 0;
  // The value of a draw for the row of `id`; none when the draw has no
  // value in firstValue..lastValue.
  virtual std::optional<int> DrawValue(const ColumnEvaluator& evaluator, const ColumnNumbers& draw, int id) const;
  // Developed columns of the system in development whose value is v; none
  // when the window shows no distribution for `id`.
  virtual std::optional<std::int32_t> Distribution(const ProgramState& state, int id, int v) const = 0;
  // True when the row of `id` holds a setting of the window's own (a
  // pattern) that keeps a row without marked values from being put in play
  // at opening.
  virtual bool RowHoldsSetting(const ProgramState& /*state*/, int /*id*/) const { return false; }
  // The inputs of the statistics' evaluator after they are filled from the
  // tables: a window with working patterns puts them in.
  virtual void AdjustInputs(ConditionInputs& /*inputs*/) const {}

  // --- a grid of many rows ("Presenza Cifra:") ---
  // Column 0 of the value grid names each row (RowLabel, on RowLabelColour)
  // and the values start in column 1; the statistics frame is then captioned
  // with the label of the row it shows. A click there does nothing, a key
  // only moves on, a drag over it paints nothing.
  bool rowLabelColumn = false;
  int rowLabelWidthTwips = 1000;
  virtual std::string RowLabel(int /*row*/) const { return {}; }
  virtual std::int32_t RowLabelColour(int /*row*/) const { return 0; }
  // Width of the activation cells (0: as a value cell).
  int activationCellWidthTwips = 0;
  // A "<--Canc." grid beside the value grid clears one row at a time, in
  // place of the clear button.
  bool clearCellPerRow = false;
  // The level boxes stand in a grid of their own beside the value grid, row
  // by row, under a caption, instead of under it; the buttons and the
  // progress go under the grid, the statistics at gridStatisticsTopTwips.
  bool levelBoxesBesideGrid = false;
  std::string levelBoxesCaption;
  int gridRowHeightTwips = 360;
  int gridStatisticsTopTwips = 5200;
  // Keys move the cursor on up to the last value, never onto the
  // activation cell.
  bool keysStopAtLastValue = false;
  // After a level choice the cursor, and the statistics shown, go to this
  // row (-1: they stay).
  int rowAfterLevel = -1;

  // --- windows that edit the shared tables in place (paired counts,
  // sequences, remainders) ---
  // " Azzera condizione " clears every row, not only the selected one.
  bool clearsAllRows = false;
  // "OK" looks for recoveries without a level value by value across the
  // rows; a "No" ends the search.
  bool missingLevelsByValue = false;
  // A drag over a value that already has the button's state still writes
  // it and counts as an edit to recount (the click that ends the drag is
  // swallowed only when a state changed).
  bool dragAlwaysPending = false;
  // Choosing in a level box the level the value has changes nothing.
  bool sameLevelDoesNothing = false;
  // "OK" reports a change of any state or level, or of the activation of a
  // row with a marked value.
  bool markOnLevelDifference = false;
  // "OK" drops the levels of a row only when it has no recovery value left
  // (one level for the whole row, ConditionLevel; or levels kept per value
  // while the row still recovers).
  bool levelPerRow = false;
  // A derived window shows and edits the values in a grid of its own: the
  // frame's value grid stays hidden and gets no level or "Attivazione"
  // boxes; the rows' activations are kept as switches the window paints.
  bool ownValueGrid = false;
  // The last value of the row of `id` that can be edited, and the last one
  // the tables are read for; in a grid of several rows the cells after it
  // read "--" and ignore clicks, keys and drags, and a grid of its own ends
  // there (the statistics always cover firstValue..lastValue).
  virtual int LastEditableValue(int /*id*/) const { return lastValue; }

  // --- rows spread over several grids ("Posizione Unita e Decina:",
  // "Decine + Unita Differenti") ---
  // Each grid holds this many consecutive rows, one grid under (or beside)
  // the other (0: one grid holds every row). The grid of row r is
  // MSFColFilRis(r / rowsPerGrid); each grid keeps its own current cell.
  int rowsPerGrid = 0;
  // Each grid in a frame of its own, captioned GridCaption(g), with its
  // rows' activation boxes; gridFramesPerLine frames side by side.
  bool framePerGrid = false;
  int gridFramesPerLine = 1;
  virtual std::string GridCaption(int /*grid*/) const { return {}; }
  std::string activationCaption = "Attivazione";
  // The buttons and the progress frame under the condition frames rather
  // than beside them; at buttonsLeftTwips/buttonsTopTwips when those are set.
  bool buttonsBelowFrame = false;
  int buttonsLeftTwips = -1, buttonsTopTwips = -1;
  // The column of each grid's first current cell at opening.
  int firstCursorColumn = 0;

  // --- editing rules that differ ---
  // "OK" asks about recovery values without a level.
  bool askMissingLevels = true;
  // After a drag (see dragAlwaysPending) a move with no button held keeps
  // the mark that swallows the click ending it.
  bool plainMoveKeepsDragMark = false;
  // A level choice makes its row the selected one, and recomputes the
  // statistics shown.
  bool levelSelectsRow = false;
  bool levelRefreshesStatistics = false;
  // A switched activation box makes its row current and selected.
  bool activationSelectsRow = false;
  // Only the pointer changes the selected row (not the arrow keys).
  bool selectionByPointerOnly = false;

  // --- statistics that differ ---
  bool percentColumn = true;  // "%"
  bool plainCounts = false;   // "Usciti" without the blank of Str
  int yearColumnWidthTwips = 510;
  // After "Distr.Sistema", LabSegno shows the stored column count.
  bool distributionShowsColumnCount = false;
  // The caption of the statistics frame for a row (empty: kept); by default
  // the row's label when the grid has a label column.
  virtual std::string StatisticsCaption(int row) const { return rowLabelColumn ? RowLabel(row) : std::string(); }
  // A label (Label1) naming the row under the pointer and the row whose
  // statistics are computed.
  bool rowNameLabel = false;
  virtual std::string RowName(int /*row*/) const { return {}; }

  // --- a grid of many conditions with their switches in the grid ---
  // A click or "R" makes an excluded or accepted value a recovery value and
  // a recovery value excluded; the accept and exclude keys first set the
  // value excluded or accepted, so both leave a recovery value (a recovery
  // value keeps its level then).
  bool recoveryCycle = false;
  // The activation switches are the window's own until "OK" or a live run,
  // which put them into ConditionActive (a row without a marked value out
  // of play there); the states and levels are edited in place.
  bool workingActivation = false;
  // The activation cells read "Attivo" (grey) or "Disattivo" (white) until
  // the user switches them.
  bool openingActivationWords = false;
  // The buttons, the progress and the statistics stand in a column right of
  // the condition frame, from this left edge (0: below or beside as above).
  int sideColumnLeftTwips = 0;
  // Width of the level boxes beside the grid.
  int levelBoxStepTwips = 560;
  // The background of the level boxes of a row (-1: the style's own).
  virtual std::int32_t LevelBoxColour(int /*row*/) const { return -1; }
};

// The archive statistics of one row: the first ArchiveDrawCount draws of
// the working archive, their values by DrawValue.
struct ValueCellStatistics {
  YearTable years;                // the year grid: year rows and "Media"
  std::vector<ValueStat> values;  // one per value; empty when `complete` is false
  // False when the file could not be read: the value rows stay as they
  // were. A damaged line leaves it true (the line is a draw without a value).
  bool complete = false;
  // What the reading found wrong, in words for the user; empty when nothing.
  std::string notice;
};
ValueCellStatistics ComputeValueCellStatistics(const ProgramState& state, const ValueCellCondition& condition,
                                               int id);

}  // namespace kvt
