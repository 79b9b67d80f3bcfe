#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace kvt {
namespace {

// Holds every thread of a pool busy until released. The tasks share their
// state with the holder, and the holder waits, as it goes, until every task
// has let go of it: a worker woken late must find nothing gone.
class BusyPool {
 public:
  BusyPool(WorkerPool& pool, int threads) : state_(std::make_shared<State>()), threads_(threads) {
    for (int t = 0; t < threads; ++t)
      pool.Post([state = state_] {
        std::unique_lock lock(state->mutex);
        ++state->busy;
        state->changed.notify_all();
        state->changed.wait(lock, [&] { return state->released; });
        ++state->done;
        state->changed.notify_all();
      });
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->busy == threads_; });
  }
  ~BusyPool() {
    Release();
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->done == threads_; });
  }
  BusyPool(const BusyPool&) = delete;
  BusyPool& operator=(const BusyPool&) = delete;

  void Release() {
    {
      std::lock_guard lock(state_->mutex);
      state_->released = true;
    }
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int busy = 0;
    int done = 0;
    bool released = false;
  };
  std::shared_ptr<State> state_;
  int threads_;
};

// A shared run returns once its caller has taken all the work, without
// waiting for workers that never started; a plain run makes every call.
TEST(WorkerPoolTest, SharedWorkNeverWaitsForAWorkerThatHasNotStarted) {
  WorkerPool pool(2);
  BusyPool busy(pool, 2);
  std::atomic<int> calls{0}, taken{0};
  int left = 100;
  pool.Share(2, [&](int) { ++calls; }, [&] {
    for (; left > 0; --left) ++taken;
  });
  EXPECT_EQ(taken.load(), 100);
  EXPECT_EQ(calls.load(), 0);  // both threads were still busy
  busy.Release();

  std::atomic<int> made{0};
  pool.Run(2, [&](int) { ++made; });
  EXPECT_EQ(made.load(), 2);
}

}  // namespace
}  // namespace kvt
