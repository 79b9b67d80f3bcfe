#include "conditions/engine/recount_controller.h"

#include <optional>

#include "core/program_state.h"
#include "system/current_system.h"

namespace kvt {

RecountController::RecountController(ProgramState& state, DevelopmentEngines& engines, UiPoster post)
    : state_(state), engines_(engines), post_(std::move(post)) {}

RecountController::~RecountController() {
  *alive_ = false;
  if (worker_.joinable()) {
    state_.run.StopRequest.store(true);
    worker_.join();
  }
}

void RecountController::RecountAfterChange(RecountClient& client) {
  if (Running()) {
    // The run going on stops at its next poll; its columns no longer match.
    state_.run.StopRequest.store(true);
    if (state_.system.ImmediateRecount == 1) {
      next_ = &client;
      nextRequested_ = true;
    }
    return;
  }
  if (state_.system.ImmediateRecount == 1) Start(client);
}

void RecountController::Develop(RecountClient& client) {
  if (Running()) {
    state_.run.StopRequest.store(true);
    next_ = &client;
    nextRequested_ = true;
    return;
  }
  Start(client);
}

void RecountController::Forget(RecountClient& client) {
  if (client_ == &client) client_ = nullptr;
  if (next_ == &client) {
    next_ = nullptr;
    nextRequested_ = false;
  }
}

void RecountController::Start(RecountClient& client) {
  ProgramState& s = state_;
  // What the run replaces, kept for the window's way back.
  if (SystemAsFound* found = client.SystemToGiveBack()) found->KeepColumns(s);
  client.PrepareRun();
  s.run.RecountOwner = client.RecountOwnerCode();
  s.run.JobRunning = 1;
  lockedMainWindow_ = client.LocksMainWindow();
  if (lockedMainWindow_) s.shell.FormArgument = "Blocca";
  run_ = Redevelopment::Begin(s);
  if (!run_) {
    // Fewer than five numbers: nothing to develop.
    client.RunFinished();
    s.run.JobRunning = 0;
    s.run.RecountOwner = 0;
    if (lockedMainWindow_) s.shell.FormArgument.clear();
    return;
  }
  client_ = &client;
  const std::uint64_t id = ++runId_;
  lastProgress_ = {};
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, id, alive = alive_, post = post_] {
    auto show = [this, id, alive, post](std::int64_t done, std::int64_t total, Long columns) {
      post([this, id, alive, done, total, columns] {
        if (*alive) Progress(id, done, total, columns);
      });
    };
    // A report passed over for coming too soon is held: the run's last one
    // reaches the window however quickly it followed, so that the window
    // ends with the count the run ended with.
    struct Report {
      std::int64_t done, total;
      Long columns;
    };
    std::optional<Report> held;
    run_->RunEngines(engines_, [this, &show, &held](std::int64_t done, std::int64_t total, Long columns) {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastProgress_ < kProgressInterval) {
        held = Report{done, total, columns};
        return;
      }
      held.reset();
      lastProgress_ = now;
      show(done, total, columns);
    });
    if (held) show(held->done, held->total, held->columns);
    post([this, id, alive] {
      if (*alive) Finish(id);
    });
  });
}

void RecountController::Progress(std::uint64_t runId, std::int64_t done, std::int64_t total,
                                 Long columns) {
  if (runId != runId_ || !run_ || client_ == nullptr) return;
  client_->ShowRunProgress(done, total, columns);
}

void RecountController::Finish(std::uint64_t runId) {
  if (runId != runId_ || !run_) return;
  ProgramState& s = state_;
  worker_.join();
  run_->End(s);
  run_.reset();
  ++finishedRuns_;
  RecountClient* client = client_;
  client_ = nullptr;
  if (client != nullptr) client->RunFinished();
  s.run.JobRunning = 0;
  if (lockedMainWindow_) s.shell.FormArgument.clear();

  RecountClient* next = nextRequested_ ? next_ : nullptr;
  next_ = nullptr;
  nextRequested_ = false;
  if (s.run.CloseRequest == kCloseDuringRun) {
    s.run.CloseRequest = 0;
    return;
  }
  // A stop without a change (the board's stop button) ends the loop.
  if (next == nullptr || !s.run.StopRequest.load()) return;
  s.run.StopRequest.store(false);
  Start(*next);
}

void RecountAfterChange(ProgramState& state, RecountClient& client) {
  if (state.run.Recount != nullptr) state.run.Recount->RecountAfterChange(client);
}

bool RefuseCloseDuringRun(ProgramState& state) {
  if (state.run.JobRunning != 1) return false;
  state.run.CloseRequest = kCloseDuringRun;
  state.run.StopRequest.store(true);
  return true;
}

void TaskQueue::Post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  ready_.notify_all();
}

int TaskQueue::RunPending() {
  std::deque<std::function<void()>> now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    now.swap(tasks_);
  }
  for (auto& task : now) task();
  return static_cast<int>(now.size());
}

bool TaskQueue::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!ready_.wait_until(lock, deadline, [this] { return !tasks_.empty(); })) return done();
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
  return true;
}

}  // namespace kvt
