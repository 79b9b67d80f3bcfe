#include "platform/qt_shell_hooks.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QThread>

#include "core/program_state.h"
#include "core/state/shell_state.h"
#include "platform/avviso.h"
#include "platform/fine_apri.h"
#include "platform/platform_message_box.h"

namespace kvt {

namespace {

// While the progress window of a save shows, the mouse, the keys and close
// requests reach it alone: the save runs on this thread, and nothing else
// may start meanwhile.
class SaveInputGuard : public QObject {
 public:
  explicit SaveInputGuard(QPointer<FineApri> form) : form_(std::move(form)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Shortcut: case QEvent::ShortcutOverride:
      case QEvent::Wheel: case QEvent::Close: break;
      default: return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* window = form_ ? form_->FormWindow() : nullptr;
    if (w && window && (w == window || window->isAncestorOf(w))) return false;
    event->ignore();
    return true;
  }

 private:
  QPointer<FineApri> form_;
};

}  // namespace

QtShellHooks::~QtShellHooks() {
  EndSaveProgress();
  delete box_.data();
}

int& QtShellHooks::SaveProgressDelayMs() {
  static int ms = 400;
  return ms;
}

void QtShellHooks::ShowSaveProgress(ProgramState& state, int stage, const std::string& caption,
                                    const std::string& description, const std::string& total,
                                    const std::string& done) {
  if (QThread::currentThread() != qApp->thread()) return;
  if (stage == 0) {
    EndSaveProgress();
    saveClock_.start();
    saveBusy_ = true;
    saveCarryOn_ = true;
    saveCaption_ = caption;
    saveDescription_ = description;
    saveTotal_ = total;
    return;
  }
  if (stage == 2) {
    EndSaveProgress();
    return;
  }
  if (!saveForm_ && saveClock_.isValid() && saveClock_.elapsed() >= SaveProgressDelayMs()) {
    QMdiArea* area = owner_ ? owner_->findChild<QMdiArea*>() : nullptr;
    saveForm_ = FineApri::Load(state, saveBusy_, saveCarryOn_, area);
    saveForm_->SetCaption(QString::fromStdString(saveCaption_));
    saveForm_->LabCarSal(0)->setText(QString::fromStdString(saveDescription_));
    saveForm_->LabCarSal(1)->setText(QString::fromStdString(saveTotal_));
    saveForm_->CommAnn()->setFocus();
    saveInputGuard_ = std::make_unique<SaveInputGuard>(saveForm_);
    qApp->installEventFilter(saveInputGuard_.get());
  }
  if (!saveForm_) return;
  // A few times a second: the count shown, the window drawn at once (the
  // save holds this thread) and its "Annulla" heard.
  if (saveShown_.isValid() && saveShown_.elapsed() < 100) return;
  saveShown_.start();
  saveForm_->LabCarSal(2)->setText(QString::fromStdString(done));
  saveForm_->FormWindow()->repaint();
  QApplication::processEvents();
  // "Annulla" asks the save to stop at its next thousand columns.
  if (!saveCarryOn_) state.columns.LoadSaveContinue = 0;
}

void QtShellHooks::EndSaveProgress() {
  saveBusy_ = false;
  saveClock_.invalidate();
  saveShown_.invalidate();
  if (saveInputGuard_) {
    qApp->removeEventFilter(saveInputGuard_.get());
    saveInputGuard_.reset();
  }
  if (saveForm_) saveForm_->Unload();
  saveForm_ = nullptr;
}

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
