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
#include "platform/serve_events.h"
#include "platform/stand_in_hold.h"

namespace kvt {

namespace {

// While a save's progress window shows, or a long job runs, the mouse, the
// keys, shortcuts and close requests reach only that window and a box the
// job asks (a modal window that came after `modalBefore`): the system must
// not change meanwhile. Events of a window of the window system go on to
// its widgets, which are filtered in turn.
class SaveInputGuard : public QObject {
 public:
  SaveInputGuard(std::function<QWidget*()> progressWindow, QWidget* modalBefore, bool boxesAsked)
      : progressWindow_(std::move(progressWindow)), modalBefore_(modalBefore), boxesAsked_(boxesAsked) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Shortcut: case QEvent::ShortcutOverride:
      case QEvent::Wheel: case QEvent::Close: break;
      default: return false;
    }
    QObject* o = watched;
    while (o && !o->isWidgetType()) o = o->parent();
    if (!o && event->type() != QEvent::Shortcut) return false;
    auto* w = static_cast<QWidget*>(o);
    auto within = [w](QWidget* window) { return w && window && (w == window || window->isAncestorOf(w)); };
    if (within(progressWindow_())) return false;
    if (boxesAsked_) {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal != modalBefore_ && within(modal)) return false;
    }
    event->ignore();
    return true;
  }

 private:
  std::function<QWidget*()> progressWindow_;
  QPointer<QWidget> modalBefore_;
  bool boxesAsked_;
};

// Runs `task` on the user interface thread and waits for it.
template <class F>
void OnUiThreadWaiting(F task) {
  if (QThread::currentThread() == qApp->thread()) task();
  else QMetaObject::invokeMethod(qApp, std::move(task), Qt::BlockingQueuedConnection);
}

}  // namespace

QtShellHooks::~QtShellHooks() {
  EndSaveProgress();
  delete box_.data();
}

int& QtShellHooks::SaveProgressDelayMs() {
  static int ms = 0;
  return ms;
}

void QtShellHooks::ShowSaveProgress(ProgramState& state, int stage, const std::string& caption,
                                    const std::string& description, const std::string& total,
                                    const std::string& done) {
  if (QThread::currentThread() != qApp->thread()) {
    // A long job's worker: the window follows at the job's next tick.
    if (!jobRunning_) return;
    if (stage == 3) {
      // The save's last look at "Annulla": it reads LoadSaveContinue once
      // this returns, the button disabled by then, so that a click is either
      // heard or given to a button that says nothing can stop.
      OnUiThreadWaiting([this] {
        TakeQueuedSaveStages(false);
        EnterSaveCommit();
      });
      return;
    }
    if (stage == 0) saveBusy_ = true;
    std::lock_guard<std::mutex> lock(queuedMutex_);
    saveState_ = &state;
    if (stage == 1 && !queued_.empty() && queued_.back().stage == 1) queued_.back().done = done;
    else queued_.push_back(SaveStage{stage, caption, description, total, done});
    return;
  }
  saveState_ = &state;
  if (stage == 0) {
    BeginSaveProgress(SaveStage{0, caption, description, total, {}});
    return;
  }
  if (stage == 2) {
    EndSaveProgress();
    return;
  }
  if (stage == 3) {
    // A click given since the last step is heard before the button goes.
    if (saveForm_ && !jobRunning_) QApplication::processEvents();
    EnterSaveCommit();
    return;
  }
  ShowSaveStep(state, done);
  if (!saveForm_ || jobRunning_) return;
  // A save on this thread, a few times a second: the window drawn at once
  // and its "Annulla" heard.
  if (saveShown_.isValid() && saveShown_.elapsed() < 100) return;
  saveShown_.start();
  saveForm_->FormWindow()->repaint();
  QApplication::processEvents();
}

void QtShellHooks::EnterSaveCommit() {
  saveCommitting_ = true;
  if (saveForm_) saveForm_->NothingCanStop();
}

void QtShellHooks::BeginSaveProgress(const SaveStage& begin) {
  EndSaveProgress();
  saveClock_.start();
  saveBusy_ = true;
  saveCommitting_ = false;
  saveCaption_ = begin.caption;
  saveDescription_ = begin.description;
  saveTotal_ = begin.total;
  lastDone_.clear();
}

void QtShellHooks::ShowSaveStep(ProgramState& state, const std::string& done) {
  lastDone_ = done;
  if (!saveForm_ && saveClock_.isValid() && saveClock_.elapsed() >= SaveProgressDelayMs()) ShowSaveWindow(state);
  if (saveForm_) saveForm_->LabCarSal(2)->setText(QString::fromStdString(done));
}

void QtShellHooks::ShowSaveWindow(ProgramState& state) {
  QMdiArea* area = owner_ ? owner_->findChild<QMdiArea*>() : nullptr;
  // Its "Annulla" is to be pressed, where the last save's window stood.
  LetHeldPlacesGo();
  saveForm_ = FineApri::Load(state, saveBusy_, area);
  saveForm_->SetCaption(QString::fromStdString(saveCaption_));
  saveForm_->LabCarSal(0)->setText(QString::fromStdString(saveDescription_));
  saveForm_->LabCarSal(1)->setText(QString::fromStdString(saveTotal_));
  saveForm_->LabCarSal(2)->setText(QString::fromStdString(lastDone_));
  saveForm_->CommAnn()->setFocus();
  if (saveCommitting_) saveForm_->NothingCanStop();
  // A long job holds the input itself, boxes it asks let through.
  if (!jobRunning_) {
    saveInputGuard_ = std::make_unique<SaveInputGuard>(
        [form = saveForm_] { return form ? form->FormWindow() : nullptr; }, nullptr, false);
    qApp->installEventFilter(saveInputGuard_.get());
  }
}

void QtShellHooks::TakeQueuedSaveStages(bool mayShow) {
  std::vector<SaveStage> stages;
  ProgramState* state = nullptr;
  {
    std::lock_guard<std::mutex> lock(queuedMutex_);
    stages.swap(queued_);
    state = saveState_;
  }
  for (const SaveStage& st : stages) {
    if (st.stage == 0) BeginSaveProgress(st);
    else if (st.stage == 2) EndSaveProgress();
    else {
      lastDone_ = st.done;
      if (saveForm_) saveForm_->LabCarSal(2)->setText(QString::fromStdString(st.done));
    }
  }
  // The window shows from the save's start, at the job's first tick, with
  // or without a step; a save begun and ended between two ticks shows none.
  if (mayShow && state && saveClock_.isValid() && !saveForm_ && saveClock_.elapsed() >= SaveProgressDelayMs())
    ShowSaveWindow(*state);
}

void QtShellHooks::RunLongJob(const std::function<void()>& job) {
  if (!qApp || QThread::currentThread() != qApp->thread() || jobRunning_) {
    job();
    return;
  }
  SaveInputGuard guard([this] { return saveForm_ ? saveForm_->FormWindow() : nullptr; },
                       QApplication::activeModalWidget(), true);
  qApp->installEventFilter(&guard);
  jobRunning_ = true;
  struct End {
    QtShellHooks& h;
    SaveInputGuard& guard;
    ~End() {
      h.jobRunning_ = false;
      qApp->removeEventFilter(&guard);
      h.TakeQueuedSaveStages(false);
      h.EndSaveProgress();
    }
  } end{*this, guard};
  RunServingEvents(job, 50, [this] { TakeQueuedSaveStages(true); });
}

FineApri* QtShellHooks::SaveProgressWindow() const { return saveForm_.data(); }

void QtShellHooks::EndSaveProgress() {
  saveBusy_ = false;
  saveCommitting_ = false;
  saveClock_.invalidate();
  saveShown_.invalidate();
  if (saveInputGuard_) {
    qApp->removeEventFilter(saveInputGuard_.get());
    saveInputGuard_.reset();
  }
  if (saveForm_) {
    // It stands over the boards: a click or a key aimed at its "Annulla" as
    // the save ends reaches nothing under it.
    if (saveForm_->FormWindow()->isVisible() && qApp && !QCoreApplication::closingDown())
      HoldPlaceOf(saveForm_->FormWindow());
    saveForm_->Unload();
  }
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
        qApp,
        [this, &request, &answer] {
          // A job's progress window that went before the box goes first.
          TakeQueuedSaveStages(true);
          answer = ShowMessage(request);
        },
        Qt::BlockingQueuedConnection);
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
  if (QThread::currentThread() != qApp->thread()) {
    int answer = PlatformEscAnswer(style);
    OnUiThreadWaiting([&] { answer = ShowPlatformMessage(style, title, text); });
    return answer;
  }
  ShellState shell;
  shell.MsgStyle = style;
  shell.MsgTitle = title;
  shell.MsgText = text;
  return kvt::ShowPlatformMessage(shell, owner_ ? owner_.data() : QApplication::activeWindow());
}

}  // namespace kvt
