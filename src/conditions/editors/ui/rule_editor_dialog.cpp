#include "conditions/editors/ui/rule_editor_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "conditions/editors/rule_editor_services.h"
#include "core/program_state.h"
#include "platform/form_position.h"

namespace kvt {

RuleEditorDialog::RuleEditorDialog(ProgramState& state, RuleEditorServices& services, int leftSlot,
                                   int topSlot, QWidget* parent)
    : QDialog(parent), state_(state), services_(services), leftSlot_(leftSlot), topSlot_(topSlot) {}

void RuleEditorDialog::CloseWith(bool ok) {
  if (services_.JobRunning()) services_.StopForClose();
  closedWithOk_ = ok;
  close();
}

void RuleEditorDialog::reject() { close(); }

void RuleEditorDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    services_.ShowHelp(HelpTopic());
    return;
  }
  QDialog::keyPressEvent(event);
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
  if (services_.JobRunning()) {
    services_.StopForClose();
    event->ignore();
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
  finished_ = true;
  event->accept();
  QDialog::done(closedWithOk_ ? Accepted : Rejected);
}

}  // namespace kvt
