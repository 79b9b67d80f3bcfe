// The live re-development that every window runs after a change (the
// conditions board, the prediction board and the condition, level, link and
// points editors): one controller, with each window's own steps as hooks.
//
// A change arriving while a run goes on stops it and asks for one more run;
// however many changes arrive, exactly one further run starts once the
// current one has returned, with a fresh snapshot holding them all, so the
// counts always match the conditions. The engines run on a worker thread;
// everything else (flags, hooks, the windows' steps) on the thread that
// owns the controller, reached back through a poster the main window gives.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "conditions/engine/redevelopment.h"
#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;
class SystemAsFound;

// Runs a task later on the user interface thread (a queued call in the
// program; a TaskQueue in tests and headless use). Must be safe to call
// from any thread.
using UiPoster = std::function<void(std::function<void()>)>;

// A window that re-develops after its changes.
class RecountClient {
 public:
  virtual ~RecountClient() = default;
  // The recount_owner code of the window.
  virtual Byte RecountOwnerCode() const = 0;
  // The conditions board and the prediction board also lock the menus and
  // the board's buttons ("Blocca").
  virtual bool LocksMainWindow() const { return false; }
  // Before the run: e.g. take out of play the window's conditions that
  // accept no value, disable the grid, set the progress picture to 30 twips.
  virtual void PrepareRun() {}
  // During the run, a few times a second at most.
  virtual void ShowRunProgress(std::int64_t /*done*/, std::int64_t /*total*/, Long /*columns*/) {}
  // After the run: enable the grid, read the in-play switches back.
  virtual void RunFinished() {}
  // The system as the window found it, which its "Annulla" gives back or
  // its close compares with (none: the window keeps what its runs make).
  // The columns go aside in it before the window's first run replaces them.
  virtual SystemAsFound* SystemToGiveBack() { return nullptr; }
};

class RecountController {
 public:
  RecountController(ProgramState& state, DevelopmentEngines& engines, UiPoster post);
  // Stops a running engine and waits for it.
  ~RecountController();
  RecountController(const RecountController&) = delete;
  RecountController& operator=(const RecountController&) = delete;

  // The recount loop after a change: with "Calcolo Immediato:" on, develops
  // now or, during a run, stops it and develops again afterwards. With the
  // option off a running development is stopped and nothing follows.
  void RecountAfterChange(RecountClient& client);
  // A development asked for by a command, whatever the option says.
  void Develop(RecountClient& client);
  // A window going away: no step of it is called any more.
  void Forget(RecountClient& client);

  bool Running() const { return run_ != nullptr; }
  // Complete runs so far (engines called and returned).
  int FinishedRuns() const { return finishedRuns_; }

  // Shortest interval between two progress reports.
  static constexpr std::chrono::milliseconds kProgressInterval{100};

 private:
  void Start(RecountClient& client);
  void Finish(std::uint64_t runId);
  void Progress(std::uint64_t runId, std::int64_t done, std::int64_t total, Long columns);

  ProgramState& state_;
  DevelopmentEngines& engines_;
  UiPoster post_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::unique_ptr<Redevelopment> run_;
  std::thread worker_;
  std::uint64_t runId_ = 0;
  RecountClient* client_ = nullptr;  // the window of the current run
  bool lockedMainWindow_ = false;
  RecountClient* next_ = nullptr;    // the window asking for one more run
  bool nextRequested_ = false;
  int finishedRuns_ = 0;
  // Worker side: when progress was last posted.
  std::chrono::steady_clock::time_point lastProgress_{};
};

// The editors' calls through the program's controller (none in tests of
// windows that run without one: nothing is developed).
void RecountAfterChange(ProgramState& state, RecountClient& client);
// A window asked to close while a run or a long job goes on refuses: it asks
// the run to stop and not restart (true = stay open). The user can close it
// once the run has returned.
bool RefuseCloseDuringRun(ProgramState& state);

// A queue of tasks for the controller's poster where no window system runs:
// posted from any thread, run by the owner.
class TaskQueue {
 public:
  void Post(std::function<void()> task);
  UiPoster Poster() {
    return [this](std::function<void()> task) { Post(std::move(task)); };
  }
  // Runs the tasks queued now; returns how many ran.
  int RunPending();
  // Runs tasks as they come until `done` holds or `timeout` passes; false
  // on time-out.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace kvt
