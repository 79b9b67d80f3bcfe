// What the level, link and points editors ask of the rest of the program:
// the live re-development after an edit, the state of a running job, the
// report of changed conditions, the emptying of the developed columns, the
// condition editors, the archive search settings and the help. The main
// window gives the real ones; the defaults below are what a program without
// a development engine does (nothing runs, nothing is developed).
#pragma once

#include <string_view>

#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// The codes of the editors' progress frames while they re-develop.
inline constexpr Byte kLevelEditorOwner = 18;
inline constexpr Byte kLinkEditorOwner = 15;
inline constexpr Byte kPointsEditorOwner = 16;

class RuleEditorServices {
 public:
  explicit RuleEditorServices(ProgramState& state) : state_(state) {}
  virtual ~RuleEditorServices() = default;

  // The live re-development after an edit ("Calcolo Immediato:" on):
  // starts one, or stops a running one and starts again. `owner` is the
  // editor's progress code. The default develops nothing.
  virtual void RecountAfterChange(Byte /*owner*/) {}
  // True while a development or a long job runs: closing is refused and no
  // condition editor opens.
  virtual bool JobRunning() const { return false; }
  // A close asked for during a run: ask the run to stop and not restart.
  virtual void StopForClose() {}
  // The conditions changed after the columns were developed.
  virtual void MarkConditionsChanged();
  // The columns developed from abandoned tables are dropped.
  virtual void ClearDevelopedColumns();
  // Shows a condition's own editor window modally, after setting
  // CurrentConditionId to `currentConditionId` (kKeepCurrentConditionId
  // leaves it). False when the window is not available.
  virtual bool OpenConditionEditor(std::string_view /*editor*/, int /*currentConditionId*/) {
    return false;
  }
  // The search settings of the working archive ("Ricerca"), modally.
  virtual void OpenSearchSettings() {}
  // The help at a topic (2034 levels, 2078 links, 2079 points).
  virtual void ShowHelp(int /*topic*/) {}
  // The conditions board after the level editor closed.
  virtual void LevelEditorClosed() {}

 protected:
  ProgramState& state_;
};

}  // namespace kvt
