#include "printing/ui/receipt_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "core/program_state.h"

namespace kvt {

void ReceiptDialog::done(int result) {
  if (!jobState_.system.PrintJobName.empty()) return;  // refused while printing
  QDialog::done(result);
}

void ReceiptDialog::closeEvent(QCloseEvent* event) {
  if (!jobState_.system.PrintJobName.empty()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void ReceiptDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void RunReceiptWindow(ProgramState& state, QDialog& window, bool printsAtOnce, const std::function<void()>& print) {
  if (printsAtOnce) {
    window.show();
    print();
    window.reject();
    state.shell.MsgTitle.clear();
    return;
  }
  window.exec();
}

}  // namespace kvt
