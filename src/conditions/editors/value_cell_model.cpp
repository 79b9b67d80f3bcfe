/*
 * Holds the editing logic for a grid of condition rows: each value has a state and a level, each
 * row an activation. State, Level and Active with their setters are the single gate to the data;
 * flags decide whether they reach the program-wide tables or working copies, so the editing rules
 * below serve both modes. SaveCopies takes the baseline that RowChanged compares with and
 * RestoreCopies writes back, so it has to run before either. FinishConfirmed tidies the rows and
 * reports changes, while WriteWorkingCopies is the separate step that carries working copies into
 * the tables.
 */
#include "conditions/editors/value_cell_model.h"

#include "conditions/engine/condition_verdicts.h"
#include "core/program_state.h"

namespace kvt {

namespace {

// Excluded must stay 0: the copies are filled with zeros, so a slot that is never loaded reads as
// excluded, without a level.
constexpr Byte kExcluded = 0, kAccepted = 1, kRecovery = 2;

}  // namespace

// RowIds runs once, here, and may alter the program state; the row order it gives then indexes
// every per-row vector. The condition is an abstract type used through a reference, so it must
// outlive the model.
ValueCellEditorModel::ValueCellEditorModel(ProgramState& state, const ValueCellCondition& condition)
    : state_(state), condition_(condition), ids_(condition.RowIds(state)) {}

Byte ValueCellEditorModel::SharedState(int row, int v) const {
  return VisitCellState(state_.conditions, IdOfRow(row), v, [](const auto& cell) { return static_cast<Byte>(cell); });
}

void ValueCellEditorModel::SetSharedState(int row, int v, Byte s) {
  VisitCellState(state_.conditions, IdOfRow(row), v, [s](auto& cell) { cell = s; });
}

Long ValueCellEditorModel::SharedLevel(int row, int v) const {
  return VisitValueLevel(state_.conditions, IdOfRow(row), v, [](const auto& cell) { return static_cast<Long>(cell); });
}

void ValueCellEditorModel::SetSharedLevel(int row, int v, Long level) {
  VisitValueLevel(state_.conditions, IdOfRow(row), v, [level](auto& cell) {
    // The level tables need not share one integer type, so the value is converted to whatever type
    // the visited cell has.
    cell = static_cast<std::remove_reference_t<decltype(cell)>>(level);
  });
}

Byte ValueCellEditorModel::State(int row, int v) const {
  if (working_) return workStates_[static_cast<std::size_t>(row)][Slot(v)];
  return SharedState(row, v);
}

void ValueCellEditorModel::SetState(int row, int v, Byte s) {
  if (working_)
    workStates_[static_cast<std::size_t>(row)][Slot(v)] = s;
  else
    SetSharedState(row, v, s);
}

Long ValueCellEditorModel::Level(int row, int v) const {
  if (working_) return workLevels_[static_cast<std::size_t>(row)][Slot(v)];
  return SharedLevel(row, v);
}

void ValueCellEditorModel::SetLevel(int row, int v, Long level) {
  if (working_)
    workLevels_[static_cast<std::size_t>(row)][Slot(v)] = level;
  else
    SetSharedLevel(row, v, level);
}

// Activation has a second flag of its own: with workingActivation_ alone, switches are held back
// while states and levels still go straight to the tables.
bool ValueCellEditorModel::Active(int row) const {
  if (working_ || workingActivation_) return workActive_[static_cast<std::size_t>(row)] == 1;
  return state_.conditions.ConditionActive[IdOfRow(row)] == 1;
}

void ValueCellEditorModel::SetActive(int row, bool on) {
  if (working_ || workingActivation_)
    workActive_[static_cast<std::size_t>(row)] = on ? 1 : 0;
  else
    state_.conditions.ConditionActive[IdOfRow(row)] = on ? 1 : 0;
}

// Slots past Last(r) keep their zeros, and WriteWorkingCopies skips the same range, so those table
// cells are never overwritten.
void ValueCellEditorModel::KeepWorkingCopies() {
  working_ = false;
  const std::size_t rows = ids_.size(), values = static_cast<std::size_t>(condition_.ValueCount());
  workActive_.assign(rows, 0);
  workStates_.assign(rows, std::vector<Byte>(values, 0));
  workLevels_.assign(rows, std::vector<Long>(values, 0));
  for (int r = 0; r < RowCount(); ++r) {
    const auto i = static_cast<std::size_t>(r);
    workActive_[i] = state_.conditions.ConditionActive[IdOfRow(r)];
    for (int v = condition_.firstValue; v <= Last(r); ++v) {
      workStates_[i][Slot(v)] = SharedState(r, v);
      workLevels_[i][Slot(v)] = SharedLevel(r, v);
    }
  }
  // Set only once the copies are filled, since from here on State, Level and Active read them.
  working_ = true;
}

void ValueCellEditorModel::KeepWorkingActivation() {
  workActive_.assign(ids_.size(), 0);
  for (int r = 0; r < RowCount(); ++r)
    workActive_[static_cast<std::size_t>(r)] = state_.conditions.ConditionActive[IdOfRow(r)];
  workingActivation_ = true;
}

// Only the tables get the corrected value: a switch that is on over an unmarked row is written as
// 0 but stays on in workActive_, so marking a value later brings the row into play at the next
// commit.
void ValueCellEditorModel::CommitActivation() {
  if (!workingActivation_) return;
  for (int r = 0; r < RowCount(); ++r) {
    // A row whose values are all excluded never stays in play.
    const bool on = workActive_[static_cast<std::size_t>(r)] == 1 && HasMarkedValue(r);
    state_.conditions.ConditionActive[IdOfRow(r)] = on ? 1 : 0;
  }
}

void ValueCellEditorModel::WriteWorkingCopies() {
  if (!working_) return;
  for (int r = 0; r < RowCount(); ++r) {
    const auto i = static_cast<std::size_t>(r);
    state_.conditions.ConditionActive[IdOfRow(r)] = workActive_[i];
    for (int v = condition_.firstValue; v <= Last(r); ++v) {
      SetSharedState(r, v, workStates_[i][Slot(v)]);
      SetSharedLevel(r, v, workLevels_[i][Slot(v)]);
    }
  }
}

bool ValueCellEditorModel::HasMarkedValue(int row) const {
  for (int v = condition_.firstValue; v <= Last(row); ++v)
    if (State(row, v) != kExcluded) return true;
  return false;
}

// The activation comes straight from the table, states and levels through the accessors. Since
// ActivateIdleRows may switch rows on, a baseline taken after it would hold those switches instead
// of the earlier ones.
void ValueCellEditorModel::SaveCopies() {
  const std::size_t rows = ids_.size(), values = static_cast<std::size_t>(condition_.ValueCount());
  savedActive_.assign(rows, 0);
  savedStates_.assign(rows, std::vector<Byte>(values, 0));
  savedLevels_.assign(rows, std::vector<Long>(values, 0));
  for (int r = 0; r < RowCount(); ++r) {
    const auto i = static_cast<std::size_t>(r);
    savedActive_[i] = state_.conditions.ConditionActive[IdOfRow(r)];
    for (int v = condition_.firstValue; v <= Last(r); ++v) {
      const auto k = static_cast<std::size_t>(v - condition_.firstValue);
      savedStates_[i][k] = State(r, v);
      savedLevels_[i][k] = Level(r, v);
    }
  }
}

// Rows with a marked value, or with a setting of their own, keep their stored switch. The result
// has one entry per row, in row order.
std::vector<bool> ValueCellEditorModel::ActivateIdleRows() {
  std::vector<bool> boxes;
  for (int r = 0; r < RowCount(); ++r) {
    if (!HasMarkedValue(r) && !condition_.RowHoldsSetting(state_, IdOfRow(r))) SetActive(r, true);
    boxes.push_back(Active(r));
  }
  return boxes;
}

// Has to be called before the state is overwritten: once the value is no longer a recovery, the
// test fails and the old level would remain.
bool ValueCellEditorModel::ClearRecoveryLevel(int row, int v) {
  if (State(row, v) != kRecovery) return false;
  SetLevel(row, v, 0);
  return true;
}

Byte ValueCellEditorModel::ApplyCellAction(int row, int v, CellAction action) {
  if (condition_.recoveryCycle) {
    // The key's own state first, then the level of a value still a
    // recovery value goes, then the cycle through recovery.
    if (action == CellAction::Accept) SetState(row, v, kExcluded);
    if (action == CellAction::Exclude) SetState(row, v, kAccepted);
    ClearRecoveryLevel(row, v);
    const Byte s = State(row, v);
    const Byte next = s == kExcluded || s == kAccepted ? kRecovery : kExcluded;
    SetState(row, v, next);
    return next;
  }
  // Example: a recovery value (2) with level 7 loses the level here; a plain toggle then gives 1,
  // since 2 is not accepted, while Exclude sets 1 first and the toggle ends at 0.
  ClearRecoveryLevel(row, v);
  // The accept keys first exclude the value and the exclude keys first
  // accept it, so that the toggle below leaves it as the key says.
  if (action == CellAction::Accept) SetState(row, v, kExcluded);
  if (action == CellAction::Exclude) SetState(row, v, kAccepted);
  const Byte next = State(row, v) == kAccepted ? kExcluded : kAccepted;
  SetState(row, v, next);
  return next;
}

bool ValueCellEditorModel::Paint(int row, int v, bool accept) {
  const Byte target = accept ? kAccepted : kExcluded;
  if (State(row, v) == target) return false;
  ClearRecoveryLevel(row, v);
  SetState(row, v, target);
  return true;
}

// Index 5 stores level 5 and makes the value a recovery; index 0 stores 0 and excludes it; a
// negative index excludes it but leaves the level alone. The comparison comes first because the
// write would hide the difference.
bool ValueCellEditorModel::ChooseLevel(int row, int v, int index) {
  const bool changed = index != Level(row, v);
  if (index >= 0) SetLevel(row, v, index);
  SetState(row, v, index <= 0 ? kExcluded : kRecovery);
  return changed;
}

void ValueCellEditorModel::Clear(int row) {
  for (int v = condition_.firstValue; v <= Last(row); ++v) {
    SetState(row, v, kExcluded);
    SetLevel(row, v, 0);
  }
  // The emptied row is left switched on; TakeUnmarkedRowsOutOfPlay or FinishConfirmed switches it
  // off if nothing gets marked.
  SetActive(row, true);
}

void ValueCellEditorModel::TakeUnmarkedRowsOutOfPlay() {
  for (int r = 0; r < RowCount(); ++r)
    if (Active(r) && !HasMarkedValue(r)) SetActive(r, false);
}

// An answer of 1 stops and returns the cell asked about; 2 ends the whole search in value order,
// but only the current row in row order; other answers go on to the next.
MissingLevel ValueCellEditorModel::CheckRecoveriesWithoutLevel(const std::function<int(int row, int v)>& ask) {
  if (condition_.missingLevelsByValue) {
    // Value by value, the rows together: one question per value.
    for (int v = condition_.firstValue; v <= condition_.lastValue; ++v) {
      int row = -1;
      // Rows may end before lastValue, hence the test against Last(r); the first row lacking a
      // level stands for all rows at this value.
      for (int r = 0; r < RowCount() && row < 0; ++r)
        if (v <= Last(r) && State(r, v) == kRecovery && Level(r, v) == 0) row = r;
      if (row < 0) continue;
      const int answer = ask(row, v);
      if (answer == 1) return {row, v};
      if (answer == 2) break;
    }
    return {};
  }
  for (int r = 0; r < RowCount(); ++r) {
    for (int v = condition_.firstValue; v <= Last(r); ++v) {
      if (State(r, v) != kRecovery || Level(r, v) != 0) continue;
      const int answer = ask(r, v);
      if (answer == 1) return {r, v};
      if (answer == 2) break;
    }
  }
  return {};
}

bool ValueCellEditorModel::RowChanged(int row) const {
  const auto i = static_cast<std::size_t>(row);
  bool statesDiffer = false, levelsDiffer = false, recovery = false, marked = false;
  for (int v = condition_.firstValue; v <= Last(row); ++v) {
    const auto k = static_cast<std::size_t>(v - condition_.firstValue);
    const Byte s = State(row, v);
    statesDiffer = statesDiffer || s != savedStates_[i][k];
    levelsDiffer = levelsDiffer || Level(row, v) != savedLevels_[i][k];
    recovery = recovery || s == kRecovery;
    marked = marked || s != kExcluded;
  }
  const bool activeDiffers = (Active(row) ? 1 : 0) != savedActive_[i];
  if (condition_.markOnAnyDifference) return statesDiffer || levelsDiffer || activeDiffers;
  if (condition_.markOnLevelDifference) return statesDiffer || levelsDiffer || (marked && activeDiffers);
  // By default a level difference counts only while the row has a recovery value, and a switch
  // only when something is marked.
  return statesDiffer || (recovery && levelsDiffer) || (marked && activeDiffers);
}

bool ValueCellEditorModel::FinishConfirmed() {
  if (workingActivation_) {
    // The switches go into the tables; the change test reads the tables.
    CommitActivation();
    workingActivation_ = false;
  }
  bool changed = false;
  for (int r = 0; r < RowCount(); ++r) {
    if (!HasMarkedValue(r)) SetActive(r, false);
    // A row still recovering keeps every level; otherwise the values that
    // are no recovery lose theirs (with one level per row, that level).
    bool keepLevels = false;
    // With ids 100 to 107 all values share one level cell: if value 0 is accepted and value 3
    // recovers at level 7, clearing the level of value 0 would wipe the 7 as well.
    if (condition_.levelPerRow)
      for (int v = condition_.firstValue; v <= Last(r); ++v) keepLevels = keepLevels || State(r, v) == kRecovery;
    if (!keepLevels)
      for (int v = condition_.firstValue; v <= Last(r); ++v)
        if (State(r, v) != kRecovery) SetLevel(r, v, 0);
    // Compared after the clean-up, so the answer reflects what is kept, not the passing edits.
    changed = RowChanged(r) || changed;
  }
  return changed;
}

// Writes to the tables even when working copies are on; the copies themselves are left as they
// are.
void ValueCellEditorModel::RestoreCopies() {
  for (int r = 0; r < RowCount(); ++r) {
    const auto i = static_cast<std::size_t>(r);
    state_.conditions.ConditionActive[IdOfRow(r)] = savedActive_[i];
    for (int v = condition_.firstValue; v <= Last(r); ++v) {
      SetSharedState(r, v, savedStates_[i][Slot(v)]);
      SetSharedLevel(r, v, savedLevels_[i][Slot(v)]);
    }
  }
}

}  // namespace kvt
