// Development engines that write down what each run was given, and can hold
// a run until it is stopped, so that tests watch the live re-development.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "conditions/engine/redevelopment.h"
#include "core/state/columns_store.h"

namespace kvt::testing_engines {

struct EngineCall {
  std::string engine;
  std::shared_ptr<const RunSnapshot> snapshot;  // what the engine was given
  bool stoppedAtEnd = false;
};

class WatchedEngines : public DevelopmentEngines {
 public:
  // The next `holdRuns` development runs wait for a stop (at most 10 s).
  std::atomic<int> holdRuns{0};
  std::atomic<int> started{0};
  bool produceColumns = true;
  bool fail = false;
  bool stopInsideDevelopment = false;  // as the board's stop button would
  int progressCalls = 0;

  std::vector<EngineCall> Calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& c : Calls()) names.push_back(c.engine);
    return names;
  }

  void Develop(EngineRun& run) override {
    ++started;
    if (holdRuns > 0) {
      --holdRuns;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!run.Stopped() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 1; i <= progressCalls; ++i) run.Progress(i, progressCalls, i);
    if (stopInsideDevelopment) const_cast<std::atomic<bool>&>(run.StopRequest).store(true);
    if (fail) {
      run.failed = true;
      run.messages.push_back({113, "Errore:", {"sviluppo interrotto", "", "", ""}});
    }
    Record("Develop", run);
  }
  void Recompute(EngineRun& run) override { Record("Recompute", run); }
  void ReduceByPercent(EngineRun& run) override { Record("ReduceByPercent", run); }
  void DevelopOrthogonal(EngineRun& run) override { Record("DevelopOrthogonal", run); }

 private:
  void Record(const char* name, EngineRun& run) {
    if (produceColumns && !fail) run.producedColumns = true;
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back({name, std::make_shared<RunSnapshot>(run.in), run.Stopped()});
  }
  std::mutex mutex_;
  std::vector<EngineCall> calls_;
};

}  // namespace kvt::testing_engines
