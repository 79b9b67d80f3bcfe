#include "analysis/ui/analysis_run_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTimer>


#include "core/program_state.h"
#include "platform/serve_events.h"

namespace kvt {

AnalysisRunWindow::AnalysisRunWindow(ProgramState& state, QWidget* parent) : QDialog(parent), s_(state) {}

void AnalysisRunWindow::done(int result) {
  if (closed_ || !RefuseClose()) QDialog::done(result);
}

void AnalysisRunWindow::closeEvent(QCloseEvent* event) {
  if (closed_ || !RefuseClose()) QDialog::closeEvent(event);
  else event->ignore();
}

void AnalysisRunWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (s_.hooks) s_.hooks->ShowHelp();
    return;
  }
  if (event->key() == Qt::Key_Escape && OnEscape()) return;
  QDialog::keyPressEvent(event);
}

void AnalysisRunWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  if (skipAutoCompute_ != 0) return;
  QTimer::singleShot(0, this, [this] {
    if (!closed_ && !running_) Compute();
  });
}

void AnalysisRunWindow::RunOnWorker(const std::function<void()>& count, const std::function<void()>& tick) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  running_ = true;
  stop_ = false;
  RunServingEvents(
      [&] {
        if (atRunStart) atRunStart();
        count();
      },
      100, tick);
  QApplication::restoreOverrideCursor();
  running_ = false;
  stop_ = false;
}

void AnalysisRunWindow::CloseNow() {
  QTimer::singleShot(0, this, [this] { close(); });
  if (!isVisible()) closed_ = true;
}

}  // namespace kvt
