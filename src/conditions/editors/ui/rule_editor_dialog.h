// What the rule and condition editors share about closing: a close
// asked while a re-development runs stops the run and is refused once; an
// "OK" whose last edit still waits for its live recount (a click with no
// move after it) starts that run and closes the window once it has
// returned, so that the columns kept are those of the cells shown; the real
// close stores the window's position, lets the editor keep or undo its
// edits, and ends the modal loop once; "Annulla" and Esc then give the
// system back as the window found it, columns and marks too.
#pragma once

#include <QDialog>

#include "conditions/engine/recount_controller.h"
#include "system/current_system.h"

namespace kvt {

class RuleEditorServices;
struct ProgramState;

class RuleEditorDialog : public QDialog, public RecountClient {
 public:
  RuleEditorDialog(ProgramState& state, RuleEditorServices& services, int leftSlot, int topSlot,
                   QWidget* parent);

  SystemAsFound* SystemToGiveBack() override { return &found_; }

  void reject() override;
  void done(int result) override;

 protected:
  // "OK" (true) or "Annulla" (false): a run going on is asked to stop, then
  // the window is closed (the close is refused while the run winds down).
  void CloseWith(bool ok);
  // Whether the closing window stores its place (the place itself must
  // still pass the screen test).
  virtual bool StoresPosition() const { return true; }
  // A last check before the window closes, after its place was stored (a
  // confirmed close may still ask the user something): true keeps it open.
  virtual bool KeepOpen(bool /*ok*/) { return false; }
  // The window really closes: keep the edits (ok) or put the copy back.
  virtual void Closing(bool ok) = 0;
  // Before Closing: false keeps the window open (a check of the edits
  // failed and the user mends them).
  virtual bool AllowClose(bool /*ok*/) { return true; }
  // A failed check takes back the "OK": a later close puts the copy back.
  void SetClosingWithOk(bool ok) { closedWithOk_ = ok; }
  // The edit whose live recount still waits: with `ok` its run is asked for
  // now (true when one was), else it is forgotten, since the copy goes back.
  virtual bool SettlePendingRecount(bool /*ok*/) { return false; }
  // The usual settling of an editor that marks its waiting edit with a flag.
  template <class Recount>
  static bool SettleWaitingEdit(bool& waiting, bool liveRecount, bool ok, Recount&& recount) {
    if (!waiting || !liveRecount) return false;
    if (!ok) {
      waiting = false;
      return false;
    }
    recount();
    return true;
  }

  void closeEvent(QCloseEvent* event) final;
  // At the first showing, "OK" and "Annulla" come by Tab right after the
  // window's first grid, ahead of the rows of boxes that follow it: a Tab
  // or two from the cells where the window opens.
  void showEvent(QShowEvent* event) override;
  // F1 opens the help at the window's topic.
  void keyPressEvent(QKeyEvent* event) override;
  virtual int HelpTopic() const { return 0; }

  int LeftSlot() const { return leftSlot_; }
  int TopSlot() const { return topSlot_; }

  ProgramState& state_;
  RuleEditorServices& services_;

 private:
  // Closes once the recount asked for by a settling "OK" has returned.
  void CloseAfterRecount();

  void BringButtonsNextToTheFirstGrid();

  SystemAsFound found_;
  int leftSlot_, topSlot_;
  bool buttonsPlaced_ = false;
  bool closedWithOk_ = false;
  bool finished_ = false;
  bool closeAfterRecount_ = false;
};

}  // namespace kvt
