// The windows' side of what core code asks: the message box is the shared
// Avviso, made on first use and kept (hidden) until the program ends.
#pragma once

#include <QElapsedTimer>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/shell_hooks.h"

class QObject;
class QWidget;

namespace kvt {

class Avviso;
class FineApri;

class QtShellHooks : public ShellHooks {
 public:
  QtShellHooks() = default;
  ~QtShellHooks() override;
  QtShellHooks(const QtShellHooks&) = delete;
  QtShellHooks& operator=(const QtShellHooks&) = delete;

  // The window the box centres on at its first showing (the main window).
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // Shows Avviso modally. Closing it with the window's close button answers
  // as its Esc button does.
  int ShowMessage(const MessageRequest& request) override;
  // The platform's own box for a style, title and text.
  int ShowPlatformMessage(int style, const std::string& title, const std::string& text) override;
  // The one box, made on first use.
  Avviso* Box();
  // "FineApri" over a save, inside the main window, from the save's first
  // tick (a long job) or step; while it shows, only it takes the mouse and
  // the keys. Called from a long job's worker, the window follows on this
  // thread; the save's last look at "Annulla" (stage 3) waits for this
  // thread to disable it.
  void ShowSaveProgress(ProgramState& state, int stage, const std::string& caption, const std::string& description,
                        const std::string& total, const std::string& done) override;
  // How long a save runs before its progress window shows.
  static int& SaveProgressDelayMs();
  // The job on a worker (RunServingEvents), the windows' mouse and keys held
  // meanwhile; at once when called off this thread or inside another job.
  void RunLongJob(const std::function<void()>& job) override;
  // The progress window of the save in course, when shown.
  FineApri* SaveProgressWindow() const;

 private:
  struct SaveStage {
    int stage = 1;
    std::string caption, description, total, done;
  };
  void BeginSaveProgress(const SaveStage& begin);
  // The count written so far, the window shown once the save has lasted.
  void ShowSaveStep(ProgramState& state, const std::string& done);
  void ShowSaveWindow(ProgramState& state);
  // The stages a long job's worker queued; the window shown when `mayShow`
  // (a tick of the job, a box it asks) and the save has lasted.
  void TakeQueuedSaveStages(bool mayShow);
  // Past the save's last look at "Annulla": the button disabled.
  void EnterSaveCommit();
  void EndSaveProgress();

  QPointer<QWidget> owner_;
  QPointer<Avviso> box_;
  QElapsedTimer saveClock_;
  QElapsedTimer saveShown_;  // when the window was last drawn
  QPointer<FineApri> saveForm_;
  std::unique_ptr<QObject> saveInputGuard_;
  std::atomic<bool> saveBusy_{false};
  bool saveCommitting_ = false;  // this thread's
  std::string saveCaption_, saveDescription_, saveTotal_;
  ProgramState* saveState_ = nullptr;
  // A long job's stages, from its worker to this thread.
  std::atomic<bool> jobRunning_{false};
  std::mutex queuedMutex_;
  std::vector<SaveStage> queued_;
  std::string lastDone_;
};

}  // namespace kvt
