/*
 * Edits the value states, levels and activity flags of a condition's kinds straight in the shared
 * ProgramState, so a change counts at once and cancelling means writing the old data back.
 * SaveCopies therefore has to run before the first edit: RestoreCopies writes its copies back and
 * FinishConfirmed compares against them. The condition object maps a kind to its slot in the state
 * and gives the value range and the grid layout. With the reachable-only setting on, the header
 * and bulk operations also depend on range_, which must have been set for the kind being edited.
 */
#include "conditions/editors/value_table_model.h"

#include "core/program_state.h"

namespace kvt {

// Both arguments are kept as references, so they must outlive the model.
ValueTableEditorModel::ValueTableEditorModel(ProgramState& state, const ValueTableCondition& condition)
    : state_(state), condition_(condition) {}

Byte ValueTableEditorModel::State(int kind, int v) const { return condition_.State(state_.conditions, kind, v); }
void ValueTableEditorModel::SetState(int kind, int v, Byte s) { condition_.SetState(state_.conditions, kind, v, s); }
Long ValueTableEditorModel::Level(int kind) const { return state_.conditions.ConditionLevel[condition_.ConditionId(kind)]; }
void ValueTableEditorModel::SetLevel(int kind, Long level) {
  state_.conditions.ConditionLevel[condition_.ConditionId(kind)] = level;
}
// A stored byte other than 1 reads as out of play, while SetActive writes 0 or 1.
bool ValueTableEditorModel::Active(int kind) const {
  return state_.conditions.ConditionActive[condition_.ConditionId(kind)] == 1;
}
void ValueTableEditorModel::SetActive(int kind, bool on) {
  state_.conditions.ConditionActive[condition_.ConditionId(kind)] = on ? 1 : 0;
}
bool ValueTableEditorModel::ReachableOnly() const { return state_.settings.ReachableOnly == 1; }

bool ValueTableEditorModel::HasMarkedValue(int kind) const {
  for (int v = condition_.firstValue; v <= condition_.lastValue; ++v)
    if (State(kind, v) == kValueAccepted || State(kind, v) == kValueRecovery) return true;
  return false;
}

bool ValueTableEditorModel::HasRecovery(int kind) const {
  for (int v = condition_.firstValue; v <= condition_.lastValue; ++v)
    if (State(kind, v) == kValueRecovery) return true;
  return false;
}

void ValueTableEditorModel::SaveCopies() {
  const int kinds = condition_.kindCount;
  // Assigning fresh vectors first makes a second call replace the earlier copies instead of
  // appending to them.
  savedStates_.assign(static_cast<std::size_t>(kinds), {});
  savedLevels_.assign(static_cast<std::size_t>(kinds), 0);
  savedActive_.assign(static_cast<std::size_t>(kinds), 0);
  for (int k = 1; k <= kinds; ++k) {
    auto& states = savedStates_[static_cast<std::size_t>(k - 1)];
    for (int v = condition_.firstValue; v <= condition_.lastValue; ++v) states.push_back(State(k, v));
    // Levels are 0..40: the copy keeps one byte, as the system file does.
    savedLevels_[static_cast<std::size_t>(k - 1)] = static_cast<Byte>(Level(k));
    // The raw byte is copied rather than Active(), so a restore puts back exactly what was stored.
    savedActive_[static_cast<std::size_t>(k - 1)] = state_.conditions.ConditionActive[condition_.ConditionId(k)];
  }
}

void ValueTableEditorModel::RestoreCopies() {
  // The size test turns the restore into a no-op when SaveCopies has not run.
  for (int k = 1; k <= condition_.kindCount && k <= static_cast<int>(savedStates_.size()); ++k) {
    const auto& states = savedStates_[static_cast<std::size_t>(k - 1)];
    for (int v = condition_.firstValue; v <= condition_.lastValue; ++v)
      SetState(k, v, states[static_cast<std::size_t>(v - condition_.firstValue)]);
    // This follows the copied states, so value 0 ends excluded even if the copy held another state
    // for it.
    if (condition_.clearsValueZero) SetState(k, 0, kValueExcluded);
    SetLevel(k, savedLevels_[static_cast<std::size_t>(k - 1)]);
    state_.conditions.ConditionActive[condition_.ConditionId(k)] = savedActive_[static_cast<std::size_t>(k - 1)];
  }
}

// Kinds put in play here have no marks, so TakeUnmarkedKindsOutOfPlay undoes this for those that
// are still unmarked when it runs.
void ValueTableEditorModel::PutIdleKindsInPlay() {
  for (int k = condition_.kindCount; k >= 1; --k)
    if (!Active(k) && !HasMarkedValue(k)) SetActive(k, true);
}

void ValueTableEditorModel::TakeUnmarkedKindsOutOfPlay() {
  for (int k = 1; k <= condition_.kindCount; ++k)
    if (Active(k) && !HasMarkedValue(k)) SetActive(k, false);
}

// The result is cached without its kind and the filters below take no kind either, so it has to be
// recomputed when the edited kind changes.
void ValueTableEditorModel::ComputeRange(int kind) { range_ = condition_.ReachableRangeOf(state_, kind); }

bool ValueTableEditorModel::PassesReachableFilter(int v) const {
  if (!ReachableOnly()) return true;
  return condition_.filterByRange ? range_.Between(v) : range_.Reachable(v);
}
// Used when a row is cleared: it tests Between whatever filterByRange says, unlike the filter
// above.
bool ValueTableEditorModel::PassesRangeFilter(int v) const { return !ReachableOnly() || range_.Between(v); }

bool ValueTableEditorModel::Apply(int kind, int v, Byte s) {
  if (State(kind, v) == s) return false;
  SetState(kind, v, s);
  return true;
}

// No reachable filter applies here: a single cell can be set or cleared even when a header
// operation would pass over it.
bool ValueTableEditorModel::ApplyToValue(int kind, int v, CellOperation op) {
  switch (op) {
    case CellOperation::Set: return Apply(kind, v, ModeState());
    case CellOperation::Clear: return Apply(kind, v, kValueExcluded);
    case CellOperation::MoveOnly: break;
  }
  return false;
}

std::vector<int> ValueTableEditorModel::ApplyToColumn(int kind, int col, CellOperation op) {
  std::vector<int> touched;
  if (op == CellOperation::MoveOnly) return touched;
  for (int r = 1; r < condition_.gridRows; ++r) {
    if (!condition_.IsValueCell(r, col)) continue;
    const int v = condition_.CellValue(r, col);
    if (!PassesReachableFilter(v)) continue;
    if (op == CellOperation::Set) {
      // Accept mode leaves value 0 alone under this flag, but recovery mode marks it and Clear
      // resets it.
      if (!recoveryMode_ && condition_.columnHeaderSkipsZero && v == 0) continue;
      SetState(kind, v, ModeState());
    } else {
      SetState(kind, v, kValueExcluded);
    }
    // Values that already had the state are listed too, as SetState runs without comparing first.
    touched.push_back(v);
  }
  return touched;
}

std::vector<int> ValueTableEditorModel::ApplyToRow(int kind, int row, CellOperation op) {
  std::vector<int> touched;
  if (op == CellOperation::MoveOnly) return touched;
  for (int c = 1; c < condition_.gridCols; ++c) {
    if (!condition_.IsValueCell(row, c)) continue;
    const int v = condition_.CellValue(row, c);
    // In the first kind value 0 ends a row's marking in accept mode and its clearing.
    const bool stopsAtZero = condition_.firstKindRowStopsAtZero && kind == 1 && v == 0;
    if (op == CellOperation::Set) {
      // The stop is tested before the filter, so a filtered-out 0 still ends the row. If the cells
      // read 3, 0, 5, accept mode touches 3 alone, while recovery mode goes on to 5.
      if (!recoveryMode_ && stopsAtZero) break;
      if (!PassesReachableFilter(v)) continue;
      SetState(kind, v, ModeState());
    } else {
      if (stopsAtZero) break;
      if (!PassesRangeFilter(v)) continue;
      SetState(kind, v, kValueExcluded);
    }
    touched.push_back(v);
  }
  return touched;
}

void ValueTableEditorModel::ApplyBulk(int kind, BulkButton button) {
  const Byte mode = ModeState();
  // Leaves before the switch, so with an empty range in recovery mode no button has an effect,
  // ClearAll included.
  if (condition_.recoveryNeedsRange && recoveryMode_ && ReachableOnly() && range_.highest == 0) return;
  for (int v = condition_.firstValue; v <= condition_.lastValue; ++v) {
    if (!PassesReachableFilter(v)) continue;
    switch (button) {
      case BulkButton::All: SetState(kind, v, mode); break;
      case BulkButton::ClearAll: SetState(kind, v, kValueExcluded); break;
      case BulkButton::Even:
        if (v % 2 == 0) SetState(kind, v, mode);
        break;
      case BulkButton::Odd:
        if (v % 2 != 0) SetState(kind, v, mode);
        break;
      case BulkButton::Rest:
        // Values already accepted or in recovery keep their state, whichever mode is on.
        if (State(kind, v) == kValueExcluded) SetState(kind, v, mode);
        break;
    }
  }
}

void ValueTableEditorModel::ResetKind(int kind) {
  for (int v = condition_.firstValue; v <= condition_.lastValue; ++v) SetState(kind, v, kValueExcluded);
  if (condition_.clearsValueZero) SetState(kind, 0, kValueExcluded);
  SetLevel(kind, 0);
  // The kind is in play without marks at this point; FinishConfirmed takes it out again if nothing
  // gets marked.
  SetActive(kind, true);
}

int ValueTableEditorModel::CheckRecoveriesWithoutLevel(const std::function<int(int kind)>& ask) {
  for (int k = 1; k <= condition_.kindCount; ++k) {
    for (int v = condition_.firstValue; v <= condition_.lastValue; ++v) {
      // The level is read again for each value, so if the callback sets one, the kind's remaining
      // values raise no more questions.
      if (State(k, v) != kValueRecovery || Level(k) != 0) continue;
      const int answer = ask(k);
      if (answer == 1) return k;
      if (answer == 2) break;
    }
  }
  return 0;
}

bool ValueTableEditorModel::FinishConfirmed() {
  // Both clean-ups come before the comparison, so the result describes the conditions as they are
  // left. They also take effect when no copies exist and the function returns false.
  TakeUnmarkedKindsOutOfPlay();
  for (int k = 1; k <= condition_.kindCount; ++k)
    if (!HasRecovery(k)) SetLevel(k, 0);
  if (savedStates_.empty()) return false;
  for (int k = 1; k <= condition_.kindCount; ++k) {
    const auto& states = savedStates_[static_cast<std::size_t>(k - 1)];
    if (Level(k) != savedLevels_[static_cast<std::size_t>(k - 1)]) return true;
    for (int v = condition_.firstValue; v <= condition_.lastValue; ++v)
      if (State(k, v) != states[static_cast<std::size_t>(v - condition_.firstValue)]) return true;
  }
  // Activity is compared just for kinds with marks: an unmarked kind that was in play at opening
  // and is now out does not count as a change.
  for (int k = 1; k <= condition_.kindCount; ++k)
    if (HasMarkedValue(k) &&
        state_.conditions.ConditionActive[condition_.ConditionId(k)] != savedActive_[static_cast<std::size_t>(k - 1)])
      return true;
  return false;
}

std::vector<std::string> LevelBoxEntries() {
  // J and K are absent, so a level cannot be had by letter arithmetic: L is level 10, not 12.
  static const char* const kLetters[20] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "L",
                                           "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V"};
  std::vector<std::string> e{"----"};
  for (int i = 0; i < 20; ++i) e.push_back(std::string(" ") + kLetters[i] + (i == 17 ? " " : ""));
  for (int i = 0; i < 20; ++i) {
    std::string d = std::string(kLetters[i]) + kLetters[i];
    if (i == 8 || i == 9) d = " " + d;  // " II", " LL"
    if (i == 17) d += " ";              // "TT "
    e.push_back(d);
  }
  return e;
}

}  // namespace kvt
