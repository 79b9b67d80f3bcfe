/*
 * Forwards what engines ask of the windows to the two boards and the main window. A typical call
 * packs its arguments and a copy of the window's QPointer into a task, which OnUiThread runs at
 * once or queues. The pointer is tested inside the task, because the window may be destroyed while
 * the task waits; a call for a window that was not set or is gone does nothing.
 */
#include "app/program_hooks.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QThread>

#include "app/serovanta.h"
#include "app/sounds.h"
#include "conditions/board/ui/condizioni_in_gioco.h"
#include "system/ui/gestione_sistemi.h"
#include "system/ui/pronostico.h"

namespace kvt {

namespace {

// Runs `task` on the user interface thread: at once when already there,
// queued otherwise (the engine goes on without waiting).
template <class F>
void OnUiThread(F task) {
  // On the user interface thread the task runs before the call returns, so it also runs ahead of
  // tasks that workers have queued but the event loop has not yet reached.
  if (QThread::currentThread() == qApp->thread()) {
    task();
  } else {
    // qApp is the receiver because it lives on the user interface thread, so its event loop runs
    // the task. The task outlives the caller's frame, so it must capture values and not
    // references.
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  }
}

}  // namespace

void ProgramHooks::RefreshPredictionBoard() {
  OnUiThread([b = pronostico_] {
    if (b) b->RefreshPredictionBoard();
  });
}

void ProgramHooks::RefreshConditionBoard() {
  OnUiThread([b = condizioni_] {
    if (b) b->RefreshConditionBoard();
  });
}

void ProgramHooks::SetBoardCounter(int index, const std::string& text) {
  // The text is converted before queuing, so the task owns its string and does not depend on the
  // caller's after this returns.
  OnUiThread([b = pronostico_, index, t = QString::fromStdString(text)] {
    if (b) b->SetCounter(index, t);
  });
}

// Gives an empty string when there is no board, which a caller cannot tell from an empty counter.
std::string ProgramHooks::BoardCounter(int index) const {
  return pronostico_ ? pronostico_->Counter(index).toStdString() : std::string();
}

void ProgramHooks::SetReducedCounterColour(long colour) {
  OnUiThread([b = pronostico_, colour] {
    if (b) b->SetReducedCounterColour(colour);
  });
}

void ProgramHooks::SetPredictionFrameCaption(const std::string& caption) {
  OnUiThread([b = pronostico_, c = QString::fromStdString(caption)] {
    if (b) b->SetFrameCaption(c);
  });
}

void ProgramHooks::SetStatusPanel(int panel, const std::string& text) {
  OnUiThread([w = main_, panel, t = QString::fromStdString(text)] {
    if (!w) return;
    // One label per panel, made on first use, in panel order.
    const QString name = QStringLiteral("panel%1").arg(panel);
    // The object name is the key: panel 2 looks for "panel2", which the first call creates and
    // later calls find again.
    auto* label = w->statusBar()->findChild<QLabel*>(name);
    if (!label) {
      label = new QLabel(w->statusBar());
      label->setObjectName(name);
      label->setMinimumWidth(120);
      w->statusBar()->addWidget(label);
    }
    label->setText(t);
  });
}

void ProgramHooks::SetConditionsModifiedLabelVisible(bool visible) {
  OnUiThread([b = condizioni_, visible] {
    if (b) b->SetConditionsModifiedLabelVisible(visible);
  });
}

void ProgramHooks::SetDevelopmentButtonsRunning(bool running) {
  OnUiThread([b = pronostico_, running] {
    if (b) b->SetDevelopmentButtonsRunning(running);
  });
}

void ProgramHooks::ShowStatisticsViewButton(bool visible) {
  OnUiThread([b = pronostico_, visible] {
    if (b) b->ShowStatisticsViewButton(visible);
  });
}

void ProgramHooks::EnablePredictionNumbersUnlessLocked() {
  OnUiThread([b = pronostico_] {
    if (b) b->EnableNumbersUnlessLocked();
  });
}

void ProgramHooks::DisablePredictionNumbers() {
  OnUiThread([b = pronostico_] {
    if (b) b->SetNumbersEnabled(false);
  });
}

void ProgramHooks::ShowRecomputeLock(bool locked) {
  OnUiThread([b = pronostico_, locked] {
    // The board is passed by reference here, so the test must come before the dereference.
    if (b) SetPredictionBoardLook(*b, locked);
  });
}

void ProgramHooks::PlayNotifySound() {
  OnUiThread([] { QApplication::beep(); });
}

void ProgramHooks::PlayRecycleSound() {
  // The qualified name picks the free function; unqualified, the lookup would stop at this member
  // of the same name.
  OnUiThread([] { kvt::PlayRecycleSound(); });
}

// Only owner 0 moves the board's progress; a call with owner 1 returns before a task is made. The
// label is not used.
void ProgramHooks::SetRunProgress(int owner, long widthTwips, const std::string& /*label*/) {
  if (owner != 0) return;  // the editors show their own progress
  OnUiThread([b = pronostico_, widthTwips] {
    if (b) b->SetProgressWidth(static_cast<int>(widthTwips));
  });
}

void ProgramHooks::DisableColumnCommands() {
  OnUiThread([w = main_] {
    if (w) w->DisableColumnCommands();
  });
}

void ProgramHooks::EnableColumnCommands() {
  OnUiThread([w = main_] {
    if (w) w->EnableColumnCommands();
  });
}

void ProgramHooks::LockMainWindow(bool locked) {
  OnUiThread([w = main_, locked] {
    if (w) w->LockMainWindow(locked);
  });
}

void ProgramHooks::SetDevelopmentMenusEnabled(bool enabled) {
  OnUiThread([w = main_, enabled] {
    if (w) w->SetDevelopmentMenusEnabled(enabled);
  });
}

void ProgramHooks::SetToolbarEnabled(bool enabled) {
  OnUiThread([w = main_, enabled] {
    if (w) w->SetToolbarEnabled(enabled);
  });
}

// The index counts from 1, as in the toolbar table: the statistics command passes 22.
void ProgramHooks::EnableToolbarButton(int index, bool enabled) {
  OnUiThread([w = main_, index, enabled] {
    if (w) w->EnableToolbarButton(index, enabled);
  });
}

void ProgramHooks::CaptionsFollowName() {
  OnUiThread([w = main_] {
    // The name is not captured: CapitoloNome reads CurrentSystemName when the task runs, so a
    // queued call shows the name current at that moment.
    if (w) w->CapitoloNome();
  });
}

void ProgramHooks::EnableSystemConditionsEntry(bool enabled) {
  OnUiThread([w = main_, enabled] {
    if (w) w->EnableSystemConditionsEntry(enabled);
  });
}

void ProgramHooks::ShowHelp() {
  OnUiThread([w = main_] {
    if (w) w->ShowHelp();
  });
}

}  // namespace kvt
