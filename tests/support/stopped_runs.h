// For the tests of an engine the program keeps between runs: a run on a
// thread of its own, as the windows start one, stopped (when asked) at a
// chosen progress call, either there or from the calling thread, as the
// window's Stop is pressed; and a crew leader held now and then while it
// sets up a job, as a loaded machine holds it, so that a worker woken late
// meets a job being set up. A run that never ends fails the test program
// instead of hanging it (it says nothing about speed).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "conditions/engine/redevelopment.h"
#include "core/program_state.h"
#include "core/scoped_hook.h"
#include "core/worker_pool.h"
#include "development/engine/development_run.h"

namespace kvt::testing {

enum class StopFrom { RunThread, WindowThread };

// Runs RedevelopSystem on a thread of its own; `stopAt` above 0 stops it at
// its stopAt-th progress call (or, from the window's thread, once that call
// has come). Returns the progress calls the run made.
inline int RunOnItsOwnThread(ProgramState& s, DevelopmentEngines& engines, int stopAt = 0,
                             StopFrom from = StopFrom::RunThread) {
  std::atomic<int> calls{0};
  std::atomic<bool> reached{false};
  const RunProgress progress = [&](std::int64_t, std::int64_t, Long) {
    if (++calls != stopAt) return;
    if (from == StopFrom::RunThread) s.run.StopRequest = true;
    else reached = true;
  };
  std::future<void> run = std::async(std::launch::async, [&] { RedevelopSystem(s, engines, progress); });
  if (stopAt > 0 && from == StopFrom::WindowThread) {
    while (!reached && run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    }
    s.run.StopRequest = true;
  }
  if (run.wait_for(std::chrono::minutes(5)) != std::future_status::ready) {
    std::fprintf(stderr, "an engine run never ended\n");
    std::abort();
  }
  run.get();
  return calls;
}

// Holds a crew's leader for a moment at every eighth job it sets up.
class HeldCrewLeaders {
 public:
  HeldCrewLeaders() : hold_(SetCrewJobOpeningHook, &Hold) {}

 private:
  static void Hold() {
    static std::atomic<unsigned> jobs{0};
    if (++jobs % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  ScopedHook hold_;
};

// A pseudo-random sequence of its own, so that every run of a test stops at
// the same moments.
class StopMoments {
 public:
  explicit StopMoments(std::uint32_t seed) : x_(seed) {}
  // A progress call 1..calls.
  int Next(int calls) {
    x_ = x_ * 1103515245u + 12345u;
    return 1 + static_cast<int>((x_ >> 16) % static_cast<std::uint32_t>(calls < 1 ? 1 : calls));
  }

 private:
  std::uint32_t x_;
};

// The columns the store holds, in order.
inline std::vector<ColumnNumbers> StoredColumns(const ProgramState& s) {
  const auto rows = s.columns.ColumnsStore.Rows();
  return {rows.begin() + 1, rows.begin() + 1 + s.columns.StoredColumnCount};
}

// Round after round through one engine, as the program keeps one: a full run,
// then one stopped at a moment of `seed`'s sequence, from the window's thread
// and the run's own in turn (every other one is sure to be stopped). Every
// full run keeps the columns the first kept, `kept` of them when given, in
// the same order; a stopped run keeps none.
inline void FullAndStoppedRounds(ProgramState& s, DevelopmentEngines& engines,
                                 const std::function<const DevelopmentOutcome&()>& outcome, int rounds,
                                 std::uint32_t seed, std::optional<Long> kept = std::nullopt) {
  StopMoments moments(seed);
  std::vector<ColumnNumbers> first;
  int calls = 0;
  for (int r = 0; r < rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const int made = RunOnItsOwnThread(s, engines);
    ApplyDevelopmentOutcome(s, outcome());
    ASSERT_FALSE(outcome().stopped);
    if (kept) {
      ASSERT_EQ(s.columns.StoredColumnCount, *kept);
    }
    if (r == 0) {
      first = StoredColumns(s);
      calls = made;
      ASSERT_GT(calls, 1);
      ASSERT_FALSE(first.empty());
    } else {
      ASSERT_EQ(StoredColumns(s), first);
    }
    const int stopAt = moments.Next(calls);
    RunOnItsOwnThread(s, engines, stopAt, r % 2 == 0 ? StopFrom::WindowThread : StopFrom::RunThread);
    ApplyDevelopmentOutcome(s, outcome());
    if (r % 2 == 1) {
      EXPECT_TRUE(outcome().stopped) << "stopped at " << stopAt << " of " << calls;
    }
    if (outcome().stopped) {
      EXPECT_EQ(s.columns.StoredColumnCount, 0);
    }
  }
}

}  // namespace kvt::testing
