#include "platform/qt_shell_hooks.h"

#include <QApplication>
#include <QThread>

#include "core/state/shell_state.h"
#include "platform/avviso.h"
#include "platform/platform_message_box.h"

namespace kvt {

QtShellHooks::~QtShellHooks() { delete box_.data(); }

Avviso* QtShellHooks::Box() {
  if (!box_) {
    QWidget* owner = owner_ ? owner_.data() : QApplication::activeWindow();
    box_ = new Avviso(owner);
  }
  return box_;
}

int QtShellHooks::ShowMessage(const MessageRequest& request) {
  // Windows live on the main thread; a caller elsewhere waits for the answer.
  if (QThread::currentThread() != qApp->thread()) {
    int answer = EscAnswerOfStyle(request.style);
    QMetaObject::invokeMethod(
        qApp, [this, &request, &answer] { answer = ShowMessage(request); }, Qt::BlockingQueuedConnection);
    return answer;
  }
  // A message asked for while the box is up (a timer, a second window) gets
  // a box of its own rather than taking over the one in use.
  if (Box()->isVisible()) {
    Avviso second(owner_ ? owner_.data() : QApplication::activeWindow());
    return second.Ask(request);
  }
  return Box()->Ask(request);
}

int QtShellHooks::ShowPlatformMessage(int style, const std::string& title, const std::string& text) {
  ShellState shell;
  shell.MsgStyle = style;
  shell.MsgTitle = title;
  shell.MsgText = text;
  return kvt::ShowPlatformMessage(shell, owner_ ? owner_.data() : QApplication::activeWindow());
}

}  // namespace kvt
