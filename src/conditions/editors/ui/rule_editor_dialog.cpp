/*
 * Runs the closing of an editor window as a series of steps in closeEvent, which may be entered
 * several times before it goes through. CloseWith, reject and an early done all lead there, with
 * the user's choice held in closedWithOk_, and a refused step leaves the window open. finished_
 * marks the pass that got as far as Closing; from then on a close is simply accepted and done goes
 * to QDialog.
 */
#include "conditions/editors/ui/rule_editor_dialog.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "conditions/editors/rule_editor_services.h"
#include "core/program_state.h"
#include "platform/form_position.h"

namespace kvt {

RuleEditorDialog::RuleEditorDialog(ProgramState& state, RuleEditorServices& services, int leftSlot,
                                   int topSlot, QWidget* parent)
    : QDialog(parent), state_(state), services_(services), found_(state), leftSlot_(leftSlot), topSlot_(topSlot) {}

void RuleEditorDialog::CloseWith(bool ok) {
  // "OK" again while the first one waits for its recount: it is on its way.
  if (ok && closeAfterRecount_) return;
  if (services_.JobRunning()) services_.StopForClose();
  closedWithOk_ = ok;
  close();
}

void RuleEditorDialog::reject() {
  // Esc while an "OK" waits for its recount: the edits go back instead.
  if (closeAfterRecount_) closedWithOk_ = false;
  close();
}

void RuleEditorDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    services_.ShowHelp(HelpTopic());
    return;
  }
  QDialog::keyPressEvent(event);
}

void RuleEditorDialog::showEvent(QShowEvent* event) {
  if (!buttonsPlaced_) {
    buttonsPlaced_ = true;
    BringButtonsNextToTheFirstGrid();
  }
  QDialog::showEvent(event);
}

void RuleEditorDialog::BringButtonsNextToTheFirstGrid() {
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  for (QPushButton* b : findChildren<QPushButton*>()) {
    const QString caption = b->text().trimmed();
    if (!ok && caption == "OK") ok = b;
    else if (!cancel && caption == "Annulla") cancel = b;
  }
  if (!ok) return;
  QWidget* grid = nullptr;
  // The focus chain is a ring, so coming back to the window ends the search. isVisibleTo leaves
  // out a grid that sits in a hidden frame, which Tab could not reach.
  for (QWidget* w = nextInFocusChain(); w && w != this && !grid; w = w->nextInFocusChain())
    if (qobject_cast<QAbstractItemView*>(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) &&
        w->isEnabled())
      grid = w;
  if (!grid) return;
  setTabOrder(grid, ok);
  if (cancel) setTabOrder(ok, cancel);
}

void RuleEditorDialog::done(int result) {
  if (finished_) {
    QDialog::done(result);
  } else {
    close();
  }
}

void RuleEditorDialog::closeEvent(QCloseEvent* event) {
  if (finished_) {
    event->accept();
    return;
  }
  // The close box while an "OK" waits for its recount cancels, as Esc does.
  if (closeAfterRecount_ && event->spontaneous()) closedWithOk_ = false;
  if (services_.JobRunning()) {
    services_.StopForClose();
    event->ignore();
    return;
  }
  if (SettlePendingRecount(closedWithOk_)) {
    event->ignore();
    closeAfterRecount_ = true;
    CloseAfterRecount();
    return;
  }
  if (!AllowClose(closedWithOk_)) {
    event->ignore();
    return;
  }
  if (StoresPosition()) StoreFormPosition(this, state_.positions, leftSlot_, topSlot_);
  if (KeepOpen(closedWithOk_)) {
    event->ignore();
    return;
  }
  Closing(closedWithOk_);
  if (!closedWithOk_) services_.GiveBackSystem(found_);
  // Set before QDialog::done, so that a close coming back from it is accepted at the top and
  // Closing runs once.
  finished_ = true;
  event->accept();
  QDialog::done(closedWithOk_ ? Accepted : Rejected);
}

void RuleEditorDialog::CloseAfterRecount() {
  // Looks again after 20 ms while the recount runs, which leaves the event loop free for Esc to
  // turn the "OK" into a cancel. The flag falls before close() so that, if AllowClose refuses,
  // CloseWith does not ignore the next "OK".
  QTimer::singleShot(20, this, [this] {
    if (!closeAfterRecount_ || finished_) return;
    if (services_.JobRunning()) {
      CloseAfterRecount();
      return;
    }
    closeAfterRecount_ = false;
    close();
  });
}

}  // namespace kvt
