#include "platform/qt_shell_hooks.h"

#include <QApplication>

#include "platform/avviso.h"

namespace kvt {

QtShellHooks::~QtShellHooks() { delete box_.data(); }

Avviso* QtShellHooks::Box() {
  if (!box_) {
    QWidget* owner = owner_ ? owner_.data() : QApplication::activeWindow();
    box_ = new Avviso(owner);
  }
  return box_;
}

int QtShellHooks::ShowMessage(const MessageRequest& request) { return Box()->Ask(request); }

}  // namespace kvt
