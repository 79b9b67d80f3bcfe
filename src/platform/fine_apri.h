// The progress window of a long load or save: the job fills its texts,
// polls LoadSaveContinue (which "Annulla" sets to 0) and closes the window
// once ProgressFormBusy is false again; the user cannot close it while busy.
// Once nothing can stop the job, "Annulla" is disabled and says so.
#pragma once

#include <QWidget>
#include <array>
#include <atomic>

class QLabel;
class QMdiArea;
class QPushButton;

namespace kvt {

struct ProgramState;

class FineApri : public QWidget {
  Q_OBJECT
 public:
  // Slots of FormPositions holding the window's left and top.
  static constexpr int kLeftSlot = 65;
  static constexpr int kTopSlot = 66;

  // Loads and shows the window at its saved place: as a child window of
  // `area`, or on its own when area is null. The window deletes itself when
  // it closes.
  static FineApri* Load(ProgramState& state, std::atomic<bool>& progressFormBusy, QMdiArea* area);

  QLabel* LabCarSal(int i) const { return labels_[static_cast<size_t>(i)]; }
  QPushButton* CommAnn() const { return cancel_; }
  // The window as the window system sees it (the MDI frame when a child).
  QWidget* FormWindow();
  void SetCaption(const QString& caption);
  // The job has passed the last moment "Annulla" could stop it: the button
  // is disabled, its words changed, and the keys stay with the window.
  void NothingCanStop();
  bool CanStop() const;
  // The job's last step: closes the window (refused while still busy).
  bool Unload();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;  // Esc presses "Annulla"

 private:
  FineApri(ProgramState& state, std::atomic<bool>& progressFormBusy);

  ProgramState& state_;
  std::atomic<bool>& busy_;
  std::array<QLabel*, 3> labels_{};
  QPushButton* cancel_ = nullptr;
};

}  // namespace kvt
