// What the level, link and points editors ask of the rest of the program:
// the live re-development after an edit, the state of a running job, the
// report of changed conditions, the system given back after "Annulla", the
// condition editors, the archive search settings and the help. The defaults
// go through the program's recount controller and run flags; the windows
// that only the main window can open (condition editors, search settings,
// help) are left to it. Tests give a recording stand-in.
#pragma once

#include <string_view>

#include "core/state/basic_types.h"
#include "core/state/run_state.h"

namespace kvt {

struct ProgramState;
class RecountClient;
class SystemAsFound;

// The codes of the editors' progress frames while they re-develop.
inline constexpr Byte kLevelEditorOwner = recount_owner::livellazione;
inline constexpr Byte kLinkEditorOwner = recount_owner::Links;
inline constexpr Byte kPointsEditorOwner = recount_owner::LinksPunti;

class RuleEditorServices {
 public:
  explicit RuleEditorServices(ProgramState& state) : state_(state) {}
  virtual ~RuleEditorServices() = default;

  // The live re-development after an edit ("Calcolo Immediato:" on):
  // starts one, or stops a running one and starts again, with the window's
  // steps (owner code, preparation, progress) as the client.
  virtual void RecountAfterChange(RecountClient& window);
  // The window goes away: the controller calls none of its steps any more.
  virtual void ForgetWindow(RecountClient& window);
  // True while a development or a long job runs: closing is refused and no
  // condition editor opens.
  virtual bool JobRunning() const;
  // A close asked for during a run: ask the run to stop and not restart.
  virtual void StopForClose();
  // Before a condition editor opens from a list.
  virtual void ClearCloseRequest();
  // The conditions changed after the columns were developed.
  virtual void MarkConditionsChanged();
  // "Annulla" or Esc, the window's tables put back: the system as the
  // window found it comes back (SystemAsFound::GiveBack).
  virtual void GiveBackSystem(SystemAsFound& found);
  // Shows a condition's own editor window modally, after setting
  // CurrentConditionId to `currentConditionId` (kKeepCurrentConditionId
  // leaves it). False when the window is not available.
  virtual bool OpenConditionEditor(std::string_view /*editor*/, int /*currentConditionId*/) {
    return false;
  }
  // The search settings of the working archive ("Ricerca"), modally.
  virtual void OpenSearchSettings() {}
  // "Esporta in Pronostico": the export of the rows of the 55-number
  // statistics to the prediction, modally.
  virtual void OpenPredictionExport() {}
  // The help at a topic (2034 levels, 2078 links, 2079 points).
  virtual void ShowHelp(int /*topic*/) {}
  // The conditions board after the level editor closed.
  virtual void LevelEditorClosed() {}
  // The name prompt "Salva col nome:" (GestioneSalva), modally: the name
  // proposed in FormArgument, the name chosen back in it (empty: none).
  virtual void AskName() {}

 protected:
  ProgramState& state_;
};

}  // namespace kvt
