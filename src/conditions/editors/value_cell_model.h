// The logic of a value-cell editor window, without the window: the copies
// taken at opening and put back by "Annulla", the activation at opening, the
// edits of one value cell (a click, a key, a drag, a level), the clear
// button, the rows taken out of play for a live run, the scan for
// recoveries without a level and the change test of a confirmed close. The
// window (ui/value_cell_editor.h) paints what these leave in the tables.
//
// Every edit goes straight into the program-wide tables, so a live recount
// reads them as they are. A window that keeps working copies
// (ValueCellCondition::workingCopies) calls KeepWorkingCopies once opened:
// from then on the accessors read and write the copies, and
// WriteWorkingCopies puts them into the tables (before a run and at "OK").
#pragma once

#include <functional>
#include <vector>

#include "conditions/editors/value_cell_condition.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// What the next edit of a value cell does.
enum class CellAction {
  Click,    // toggles: excluded or recovery become accepted, accepted excluded
  Accept,   // blank, "+", "S": always leaves the value accepted
  Toggle,   // "R": as a click
  Exclude,  // Backspace, "-", "C": always leaves the value excluded
};

// A recovery value without a level found at "OK".
struct MissingLevel {
  int row = -1, value = 0;
  bool Found() const { return row >= 0; }
};

class ValueCellEditorModel {
 public:
  // Reads the rows' ids from the condition (which may set CurrentConditionId).
  ValueCellEditorModel(ProgramState& state, const ValueCellCondition& condition);

  const ValueCellCondition& Condition() const { return condition_; }
  int RowCount() const { return static_cast<int>(ids_.size()); }
  int IdOfRow(int row) const { return ids_[static_cast<std::size_t>(row)]; }
  // The last value of a row that can be edited (the first is the
  // condition's firstValue); the tables are read no further.
  int Last(int row) const { return condition_.LastEditableValue(IdOfRow(row)); }

  // --- opening ---
  // Copies of the activations, states and levels of every row.
  void SaveCopies();
  // A row with no marked value is put in play; returns what each row's
  // "Attivazione" box shows.
  std::vector<bool> ActivateIdleRows();

  // --- the tables ---
  Byte State(int row, int v) const;
  void SetState(int row, int v, Byte s);
  Long Level(int row, int v) const;
  void SetLevel(int row, int v, Long level);
  bool Active(int row) const;
  void SetActive(int row, bool on);
  bool HasMarkedValue(int row) const;

  // --- edits ---
  // A recovery value loses its level (true when it had state 2: its level
  // box goes back to "----").
  bool ClearRecoveryLevel(int row, int v);
  // A click or a key on value v; returns the new state.
  Byte ApplyCellAction(int row, int v, CellAction action);
  // A drag with the left (accept) or right (exclude) button over value v:
  // false when the value already had that state.
  bool Paint(int row, int v, bool accept);
  // A level chosen in the box of value v (list index, -1 none): level
  // index when not negative; state 2 for a level, 0 for "----" or none.
  // True when the index differs from the stored level.
  bool ChooseLevel(int row, int v, int index);
  // " Azzera condizione ": every value excluded, every level 0, in play.
  void Clear(int row);

  // --- live recount and closing ---
  // Rows in play without a marked value go out of play for the run.
  void TakeUnmarkedRowsOutOfPlay();
  // The first recovery value without a level for which `ask` answers 1
  // (stay open and choose it); an answer of 2 skips the rest of that row,
  // any other goes on with the next value. None when the close goes on.
  MissingLevel CheckRecoveriesWithoutLevel(const std::function<int(int row, int v)>& ask);
  // The rest of a confirmed close: rows without a marked value out of play,
  // the levels of values that are no recovery to 0; true when the
  // conditions differ from the copies (see markOnAnyDifference).
  bool FinishConfirmed();
  // "Annulla" or the close box: the copies back.
  void RestoreCopies();

  // --- working copies ---
  // Takes the rows' activations, states and levels as working copies.
  void KeepWorkingCopies();
  bool UsesWorkingCopies() const { return working_; }
  void WriteWorkingCopies();
  // Takes the rows' activations as the window's switches
  // (ValueCellCondition::workingActivation); CommitActivation puts them into
  // ConditionActive, a row without a marked value out of play.
  void KeepWorkingActivation();
  bool UsesWorkingActivation() const { return workingActivation_; }
  void CommitActivation();

 private:
  bool RowChanged(int row) const;
  Byte SharedState(int row, int v) const;
  void SetSharedState(int row, int v, Byte s);
  Long SharedLevel(int row, int v) const;
  void SetSharedLevel(int row, int v, Long level);
  std::size_t Slot(int v) const { return static_cast<std::size_t>(v - condition_.firstValue); }

  ProgramState& state_;
  const ValueCellCondition& condition_;
  std::vector<int> ids_;
  std::vector<Byte> savedActive_;
  std::vector<std::vector<Byte>> savedStates_;  // [row][v - firstValue]
  std::vector<std::vector<Long>> savedLevels_;
  bool working_ = false;
  bool workingActivation_ = false;
  std::vector<Byte> workActive_;
  std::vector<std::vector<Byte>> workStates_;
  std::vector<std::vector<Long>> workLevels_;
};

}  // namespace kvt
