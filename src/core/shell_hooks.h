// What core routines ask of the windows: the main window implements it; tests
// use a recording fake; the default answers as a box closed with Esc would.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace kvt {

struct ProgramState;

struct MessageRequest {
  int style = 113;
  std::string caption;
  std::array<std::string, 4> lines;  // lines 1 to 4; empty shows one blank
};

class ShellHooks {
 public:
  virtual ~ShellHooks() = default;
  // Shows the message box modally; returns the answer (1..3, +10 ticked).
  virtual int ShowMessage(const MessageRequest& request);

  // --- window effects of the system store; core routines change the state
  // first, then call these. They may be called from the thread that runs a
  // load or save of columns: an implementation hands them to its UI thread.
  // The main window's menu entries and toolbar buttons that need developed
  // columns ("Nati Stanchi...", "Ritardi Vari", "Stampa schedine", "Stampa
  // tabulato", "Salva colonne su file di testo", menu "A&nalizza sistema",
  // toolbar buttons 5 to 10, 16 and 17).
  virtual void DisableColumnCommands() {}
  virtual void EnableColumnCommands() {}
  // Locks (true) or unlocks the nine menus, the toolbar, the conditions board
  // and the prediction board while columns are loaded or saved.
  virtual void LockMainWindow(bool /*locked*/) {}
  // Redraws the prediction board (grid, extra cells, counters, cost) and
  // recolours the conditions board from the state.
  virtual void RefreshPredictionBoard() {}
  virtual void RefreshConditionBoard() {}
  // The prediction board's counter label Labba(index).
  virtual void SetBoardCounter(int /*index*/, const std::string& /*text*/) {}
  // What it shows (on the user interface thread): a run's count that no
  // state holds, such as the columns it eliminated, to be shown again.
  virtual std::string BoardCounter(int /*index*/) const { return {}; }
  // Back colour of Labba(3), as red + 256 * green + 65536 * blue.
  virtual void SetReducedCounterColour(long /*colour*/) {}
  // Caption of the prediction board's number frame Frame1.
  virtual void SetPredictionFrameCaption(const std::string& /*caption*/) {}
  // Text of a panel (1 to 4) of the main window's status bar.
  virtual void SetStatusPanel(int /*panel*/, const std::string& /*text*/) {}
  // The conditions board's label "Condizioni Modificate:".
  virtual void SetConditionsModifiedLabelVisible(bool /*visible*/) {}
  // Enables or disables the main window's toolbar button `index` (1..25).
  virtual void EnableToolbarButton(int /*index*/, bool /*enabled*/) {}
  // The main window's and the prediction board's captions follow
  // CurrentSystemName.
  virtual void CaptionsFollowName() {}

  // --- window effects of a development run (always called on the user
  // interface thread, before the engine starts and after it returned) ---
  // Disabling: the eleven top-level menus, "Elabora Condi&zioni" to
  // "Statist&iche"; enabling: the same without "A&nalizza sistema", which
  // follows the column commands.
  virtual void SetDevelopmentMenusEnabled(bool /*enabled*/) {}
  // The prediction board's buttons CalcSviluppo 0, 1, 3, 4, 5, 7 disabled,
  // 8 hidden and 2 (stop) shown while running; the reverse afterwards.
  virtual void SetDevelopmentButtonsRunning(bool /*running*/) {}
  virtual void SetToolbarEnabled(bool /*enabled*/) {}
  // The prediction board's button CalcSviluppo(9), the system condition view.
  virtual void ShowStatisticsViewButton(bool /*visible*/) {}
  // Enables the prediction board's number frame Frame1 unless the user has
  // locked the grid with ComRossoNero.
  virtual void EnablePredictionNumbersUnlessLocked() {}
  // Disables the prediction board's number frame Frame1 (the conditions
  // board's live recount).
  virtual void DisablePredictionNumbers() {}
  // The prediction board locked for a re-elaboration of the loaded columns
  // (its caption and notice, the numbers, "Tutti" and "Nessuno"), or free.
  virtual void ShowRecomputeLock(bool /*locked*/) {}
  // Gives the focus to the prediction board and hands it a function key
  // (Qt key code of F2..F12), as if pressed and released there.
  virtual void SendKeyToPredictionBoard(int /*qtKey*/) {}
  // The F1 help of the active window.
  virtual void ShowHelp() {}
  virtual void PlayNotifySound() {}
  // The sound of a deleted file ("Recycle.wav").
  virtual void PlayRecycleSound() {}
  // The main menu's entry "Condizioni sul sistema" (Condizioni(4)).
  virtual void EnableSystemConditionsEntry(bool /*enabled*/) {}
  // The platform's own message box (text of several lines, an icon and
  // buttons coded as `style`, a title); returns the button pressed (1 OK,
  // 2 cancel, 6 yes, 7 no).
  virtual int ShowPlatformMessage(int style, const std::string& title, const std::string& text);

  // --- progress of a development run; called from the engine's thread (an
  // implementation hands them to its UI thread) ---
  // The progress picture PictCalcolo of the window with RecountOwner code
  // `owner` (0 the prediction board), `widthTwips` filled, and its label
  // LabSegno (empty for the board, which has none).
  virtual void SetRunProgress(int /*owner*/, long /*widthTwips*/, const std::string& /*label*/) {}
  // The board's progress picture (30 twips wide when shown) and its label
  // Label1(2), visible only while a run is in progress.
  virtual void SetBoardRunProgressVisible(bool /*visible*/) {}

  // --- a save of a system's columns: its start (`stage` 0, with the
  // progress window's caption, description and column total), every
  // thousand columns (1, `done` the columns written), its files whole and
  // their renames next (3) and its end (2). An implementation shows the
  // progress window "FineApri" from the save's start; its "Annulla" sets
  // LoadSaveContinue to 0 until stage 3, which returns once the button is
  // disabled: the save reads LoadSaveContinue after it for the last time.
  virtual void ShowSaveProgress(ProgramState& /*state*/, int /*stage*/, const std::string& /*caption*/,
                                const std::string& /*description*/, const std::string& /*total*/,
                                const std::string& /*done*/) {}

  // Work of the user interface thread that may last (a save of the current
  // system, the columns written to a text file). The default runs it at
  // once; the windows run it on a worker while they keep serving their
  // events, with the mouse and keys kept from every window but the job's
  // progress window and a box the job asks, so that nothing changes the
  // system meanwhile. The job touches no widget: what it shows goes through
  // these hooks.
  virtual void RunLongJob(const std::function<void()>& job) { job(); }
};

// The answer of the Esc button of a style: 3 for style 120, else 2.
int EscAnswerOfStyle(int style);
// Whether the program's box was answered with its first button ("Sì"),
// whether or not "Non visualizzare questo messaggio" was ticked (1 or 11).
bool IsYes(int answer);
// The same for the platform's message box, whose box takes it as its Esc
// and close-box answer: the button that cancels (Cancel, No for Yes/No,
// Abort for Abort/Retry/Ignore), OK for an OK-only box.
int PlatformEscAnswer(int style);

}  // namespace kvt
