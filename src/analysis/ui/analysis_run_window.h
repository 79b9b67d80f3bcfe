// The frame shared by the system analysis windows that count on a worker
// thread: the first showing starts the count by itself (unless the window
// asked to skip it), F1 opens the help, and a close while counting is
// refused and turned into a stop by the window's own rule.
#pragma once

#include <QDialog>
#include <atomic>

namespace kvt {

struct ProgramState;

class AnalysisRunWindow : public QDialog {
  Q_OBJECT
 public:
  bool Running() const { return running_; }
  int SkipAutoCompute() const { return skipAutoCompute_; }
  bool Closed() const { return closed_; }

 public slots:
  void done(int result) override;

 protected:
  AnalysisRunWindow(ProgramState& state, QWidget* parent);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  // Runs the count (the window's thread starts the worker).
  virtual void Compute() = 0;
  // True keeps the window open (a running count is asked to stop);
  // otherwise the window stores what it keeps and closes.
  virtual bool RefuseClose() = 0;
  // Esc: true when the window handled it (its stop-or-close button);
  // otherwise the dialog's own Esc closes it.
  virtual bool OnEscape() { return false; }

  ProgramState& s_;
  bool running_ = false;
  int skipAutoCompute_ = 0;
  bool activated_ = false;
  bool closed_ = false;
  std::atomic<bool> stop_{false};
};

}  // namespace kvt
