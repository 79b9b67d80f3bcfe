// The logic of a value-table editor window, without the window: the copies
// taken at opening and put back by "Annulla", the activation rules, the
// marking operations on values (one value, a header's row or column, the
// bulk buttons, the reset of a kind), the scan for recoveries without a
// level and the change test of a confirmed close. The window
// (ui/value_table_editor.h) paints what these return.
#pragma once

#include <functional>
#include <vector>

#include "conditions/editors/value_table_condition.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// The states a value can take.
inline constexpr Byte kValueExcluded = 0;
inline constexpr Byte kValueAccepted = 1;
inline constexpr Byte kValueRecovery = 2;

enum class CellOperation { Set, Clear, MoveOnly };
enum class BulkButton { Even, Odd, ClearAll, Rest, All };  // "P", "D", "Cancella", "R", "T"

class ValueTableEditorModel {
 public:
  ValueTableEditorModel(ProgramState& state, const ValueTableCondition& condition);

  const ValueTableCondition& Condition() const { return condition_; }

  // --- opening ---
  // Copies of the states, levels and activations of every kind.
  void SaveCopies();
  // A kind out of play with no marked value is put in play (last to first).
  void PutIdleKindsInPlay();

  // --- what the window edits ---
  Byte State(int kind, int v) const;
  void SetState(int kind, int v, Byte s);
  Long Level(int kind) const;
  void SetLevel(int kind, Long level);
  bool Active(int kind) const;
  void SetActive(int kind, bool on);
  bool HasMarkedValue(int kind) const;
  bool HasRecovery(int kind) const;

  // Paint mode: accept (1) or recovery (2).
  Byte ModeState() const { return recoveryMode_ ? kValueRecovery : kValueAccepted; }
  bool RecoveryMode() const { return recoveryMode_; }
  void SetRecoveryMode(bool on) { recoveryMode_ = on; }
  bool ReachableOnly() const;

  // Reachable range of the current kind, from the prediction.
  const ReachableRange& Range() const { return range_; }
  void ComputeRange(int kind);
  void SetRange(ReachableRange r) { range_ = r; }

  // One value cell: set gives the mode's state, clear state 0. Returns
  // whether the value changed state.
  bool ApplyToValue(int kind, int v, CellOperation op);
  // A header operation (row 0: the column `col`; column 0: the row `row`);
  // returns the values whose state it set.
  std::vector<int> ApplyToColumn(int kind, int col, CellOperation op);
  std::vector<int> ApplyToRow(int kind, int row, CellOperation op);
  // The bulk buttons over firstValue..lastValue.
  void ApplyBulk(int kind, BulkButton button);
  // " Azzera condizione ": states 0, level 0, in play.
  void ResetKind(int kind);

  // --- live recount and closing ---
  // Every kind in play without a marked value goes out of play.
  void TakeUnmarkedKindsOutOfPlay();
  // The recovery-without-level check of a confirmed close: for each kind with
  // a recovery value and no level, `ask(kind)` answers 1 (stay open: the
  // kind is returned), 2 (next kind) or another value (next value). 0 when
  // the close goes on.
  int CheckRecoveriesWithoutLevel(const std::function<int(int kind)>& ask);
  // The rest of a confirmed close: kinds without marks out of play, levels of
  // kinds without recoveries to 0; true when anything differs from the
  // copies (the conditions changed).
  bool FinishConfirmed();
  // "Annulla" or the close box: the copies back.
  void RestoreCopies();

 private:
  bool PassesReachableFilter(int v) const;
  bool PassesRangeFilter(int v) const;
  bool Apply(int kind, int v, Byte s);

  ProgramState& state_;
  const ValueTableCondition& condition_;
  bool recoveryMode_ = false;
  ReachableRange range_;
  std::vector<std::vector<Byte>> savedStates_;  // [kind - 1][v - firstValue]
  std::vector<Long> savedLevels_;
  std::vector<Byte> savedActive_;
};

// "----", then the levels 1..20 as " A" .. " V" (" T " with a trailing
// blank), then 21..40 as "AA" .. "VV" (" II", " LL" and "TT " as written):
// the 41 entries of the level box, index = level.
std::vector<std::string> LevelBoxEntries();

}  // namespace kvt
