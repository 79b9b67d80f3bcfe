#include "core/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <condition_variable>
#include <memory>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "core/scoped_hook.h"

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

// A crew's jobs: every chunk made once and done when the job returns, some
// by the workers beside the leader; pool work started inside runs on the
// leader; a body that throws lets the crew go.
TEST(WorkerPoolTest, ACrewMakesEveryChunkOnceAndLetsItsWorkersGo) {
  const std::thread::id leader = std::this_thread::get_id();
  std::atomic<int> offLeader{0};
  int jobs = 0;
  bool nestedHere = true;
  WorkerCrew::Run(4, [&] {
    ASSERT_NE(WorkerCrew::Led(), nullptr);
    EXPECT_EQ(WorkerCrew::Led()->Size(), 4);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Jobs until a worker has taken some chunks (a job's first chunk waits
    // a little for them to come).
    for (; jobs < 2000 && (offLeader.load() == 0 || jobs < 200); ++jobs) {
      std::vector<std::atomic<int>> made(37);
      ShareChunks(4, made.size(), [&](std::size_t c) {
        if (std::this_thread::get_id() != leader) ++offLeader;
        if (c == 0)
          while (offLeader.load() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        ++made[c];
      });
      for (const auto& m : made) ASSERT_EQ(m.load(), 1);
    }
    WorkerPool::Shared().Run(3, [&](int) { nestedHere = nestedHere && std::this_thread::get_id() == leader; });
  });
  EXPECT_GT(offLeader.load(), 0);
  EXPECT_TRUE(nestedHere);
  EXPECT_EQ(WorkerCrew::Led(), nullptr);

  EXPECT_THROW(WorkerCrew::Run(3, [] { throw std::runtime_error("x"); }), std::runtime_error);
  // A chunk that throws, wherever it runs: the job ends, the leader throws.
  EXPECT_THROW(WorkerCrew::Run(3, [] {
                 ShareChunks(3, 64, [](std::size_t c) {
                   if (c % 16 == 5) throw std::runtime_error("chunk");
                 });
               }),
               std::runtime_error);
  EXPECT_EQ(WorkerCrew::Led(), nullptr);
  std::atomic<int> after{0};
  WorkerCrew::Run(3, [&] { ShareChunks(3, 10, [&](std::size_t) { ++after; }); });
  EXPECT_EQ(after.load(), 10);
}

// A worker woken for a job that its leader has finished alone comes while the
// leader sets up the next job (held there, as a loaded machine may hold it):
// it takes nothing of that job before it opens, so that every chunk runs
// once and none after its job has returned. The worker sleeps before each
// pair of jobs, as it does between a block's scorings.
TEST(WorkerPoolTest, AWorkerWokenLateTakesNothingOfTheNextJobBeforeItOpens) {
  constexpr std::size_t kTrials = 8, kChunks = 64;
  std::vector<std::array<std::atomic<int>, kChunks>> made(2 * kTrials);
  std::size_t job = 0;
  const auto chunk = [&](std::size_t c) { ++made[job][c]; };
  {
    const ScopedHook hold(SetCrewJobOpeningHook, +[] { std::this_thread::sleep_for(std::chrono::milliseconds(3)); });
    WorkerCrew::Run(2, [&] {
      for (std::size_t t = 0; t < kTrials; ++t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        job = 2 * t;
        ShareChunks(2, 2, chunk);
        job = 2 * t + 1;
        ShareChunks(2, kChunks, chunk);
      }
    });
  }
  for (std::size_t j = 0; j < made.size(); ++j)
    for (std::size_t c = 0; c < kChunks; ++c)
      ASSERT_EQ(made[j][c].load(), j % 2 == 1 || c < 2 ? 1 : 0) << "job " << j << " chunk " << c;
}

// With every thread of the pool busy, the crew's leader does the chunks
// alone and returns: no worker that never came is waited for.
TEST(WorkerPoolTest, ACrewNeverWaitsForAWorkerThatHasNotCome) {
  WorkerPool& pool = WorkerPool::Shared();
  BusyPool busy(pool, pool.Size());
  std::atomic<int> made{0};
  WorkerCrew::Run(3, [&] { ShareChunks(3, 50, [&](std::size_t) { ++made; }); });
  EXPECT_EQ(made.load(), 50);
}

// The engines size their work to the cores the process may use: pinned to
// two cores of a larger machine (taskset), two workers, not one per core of
// the host; KVT_THREADS still says otherwise.
// What a worker keeps for its thread is let go when the pool retires, not
// at the program's very end; the pool then works again.
TEST(WorkerPoolTest, RetiredThreadsLetGoOfWhatTheyKeptAndThePoolWorksAgain) {
  static std::atomic<int> released{0};
  struct Kept {
    ~Kept() { ++released; }
  };
  released = 0;
  WorkerPool pool(3);
  std::atomic<int> ran{0};
  pool.Run(3, [&](int) {
    thread_local Kept kept;
    (void)&kept;
    ++ran;
  });
  ASSERT_EQ(ran.load(), 3);
  const int before = released.load();
  pool.Retire();
  EXPECT_EQ(pool.Size(), 0);
  EXPECT_GE(released.load(), before + 1);  // each thread that ran one lets it go

  std::promise<bool> posted;
  pool.Post([&] { posted.set_value(WorkerPool::OnPoolThread()); });
  auto answer = posted.get_future();
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_TRUE(answer.get());
  pool.Run(2, [&](int) { ++ran; });
  EXPECT_EQ(ran.load(), 5);
}

TEST(WorkerPoolTest, EnginesCountTheCoresOfTheAffinityMask) {
  const char* old = std::getenv("KVT_THREADS");
  const std::string saved = old ? old : "";
  unsetenv("KVT_THREADS");
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t two;
  CPU_ZERO(&two);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &before)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  const int pinned = EngineThreadCount();
  setenv("KVT_THREADS", "5", 1);
  const int asked = EngineThreadCount();
  sched_setaffinity(0, sizeof before, &before);
  if (saved.empty()) unsetenv("KVT_THREADS");
  else setenv("KVT_THREADS", saved.c_str(), 1);
  EXPECT_EQ(pinned, taken);
  EXPECT_EQ(asked, 5);
}

// A cgroup's quota, rounded up to whole cores; no quota, no limit.
TEST(WorkerPoolTest, CgroupQuotaLimitsTheCores) {
  struct Case {
    const char* text;
    int cores;
  };
  for (const Case& c : {Case{"max 100000\n", 0}, Case{"200000 100000\n", 2}, Case{"150000 100000", 2},
                        Case{"50000 100000\n", 1}, Case{"300000", 3}, Case{"", 0}, Case{"abc 100000", 0},
                        Case{"-1 100000", 0}, Case{"100000 0", 0},
                        Case{"9223372036854775807 100000", 4096}, Case{"99999999999999999999 100000", 0}})
    EXPECT_EQ(CpuMaxCores(c.text), c.cores) << c.text;
  EXPECT_EQ(CfsQuotaCores("-1\n", "100000\n"), 0);
  EXPECT_EQ(CfsQuotaCores("250000\n", "100000\n"), 3);
  EXPECT_EQ(CfsQuotaCores("100000", "100000"), 1);
  EXPECT_EQ(CfsQuotaCores("", "100000"), 0);
  EXPECT_EQ(CfsQuotaCores("9223372036854775807", "100000"), 4096);
}

}  // namespace
}  // namespace kvt
