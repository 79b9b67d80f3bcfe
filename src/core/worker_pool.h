// The program's one pool of worker threads, started on first use and kept
// until the program ends. Engines that split their work (the development by
// blocks of its first positions, the recompute, the reduced route) hand it a
// job that every worker runs at once, and merge what the workers produce in
// the sequential order themselves.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvt {

class WorkerPool {
 public:
  // The program's pool: as many threads as the process may use cores, or as
  // KVT_THREADS asks when it is set higher.
  static WorkerPool& Shared();

  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Size() const;
  // Whether the calling thread is one of a pool's.
  static bool OnPoolThread();
  // Runs job(0) .. job(workers - 1) on `workers` threads of the pool (more
  // threads are started when the pool has fewer) while the caller runs
  // `alongside` (may be empty); returns when every call has returned. From
  // a thread of the pool itself the calls run one after the other on it.
  void Run(int workers, const std::function<void(int)>& job, const std::function<void()>& alongside = {});
  // As Run, for jobs that take their work from what is left and an
  // `alongside` that returns only once nothing is left: the calls of `job`
  // that no thread has started when `alongside` returns are not made, so
  // that a worker slow to wake never holds the caller.
  void Share(int workers, const std::function<void(int)>& job, const std::function<void()>& alongside);
  // Runs `task` once on some thread of the pool and returns at once.
  void Post(std::function<void()> task);

 private:
  void Grow(int threads);  // with mutex_ held
  void Loop();
  void RunJobs(int workers, const std::function<void(int)>& job, const std::function<void()>& alongside,
               bool withdraw);

  // A queued task, and the run it belongs to (null for a posted one).
  struct Task {
    std::function<void()> run;
    const void* owner = nullptr;
  };
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> queue_;  // taken front first
  std::size_t head_ = 0;
  std::vector<std::thread> threads_;
  bool ending_ = false;
};

// How many workers an engine should use: KVT_THREADS when it holds a
// number 1 or more, else the cores the process may use (at least 1): those
// of its affinity mask, no more than its cgroup's quota allows.
int EngineThreadCount();

// The cores a cgroup quota allows, rounded up: from the text of cgroup v2's
// cpu.max ("150000 100000"; "max ..." is no limit), and from v1's
// cpu.cfs_quota_us and cpu.cfs_period_us (a quota of -1 is none). 0 for no
// limit or a text that is none.
int CpuMaxCores(const std::string& text);
int CfsQuotaCores(const std::string& quotaText, const std::string& periodText);

// chunk(0) .. chunk(chunks - 1) on the calling thread and up to threads - 1
// of the program's pool, each taking the next chunk left until none is: a
// worker woken late finds them taken and is not waited for. On a thread of
// the pool, or with one thread or chunk, they run here in order.
template <class F>
void ShareChunks(int threads, std::size_t chunks, const F& chunk) {
  std::atomic<std::size_t> next{0};
  const auto take = [&] {
    for (std::size_t c; (c = next.fetch_add(1)) < chunks;) chunk(c);
  };
  if (threads <= 1 || chunks <= 1 || WorkerPool::OnPoolThread()) {
    take();
    return;
  }
  const int workers = static_cast<int>(std::min(static_cast<std::size_t>(threads - 1), chunks - 1));
  WorkerPool::Shared().Share(workers, [&take](int) { take(); }, take);
}

}  // namespace kvt
