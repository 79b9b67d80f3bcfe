#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace kvt {
namespace {

// Holds every thread of a pool busy until released.
struct BusyPool {
  explicit BusyPool(WorkerPool& pool, int threads) {
    for (int t = 0; t < threads; ++t)
      pool.Post([this] {
        std::unique_lock lock(mutex);
        ++busy;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
      });
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return busy == threads; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
  }
  std::mutex mutex;
  std::condition_variable changed;
  int busy = 0;
  bool released = false;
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
