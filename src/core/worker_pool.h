// The program's one pool of worker threads, started on first use and kept
// until the program ends. Engines that split their work (the development by
// blocks of its first positions, the recompute, the reduced route) hand it a
// job that every worker runs at once, and merge what the workers produce in
// the sequential order themselves.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kvt {

class WorkerPool {
 public:
  // The program's pool: as many threads as the processor has cores, or as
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
  // Runs `task` once on some thread of the pool and returns at once.
  void Post(std::function<void()> task);

 private:
  void Grow(int threads);  // with mutex_ held
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::function<void()>> queue_;  // taken front first
  std::size_t head_ = 0;
  std::vector<std::thread> threads_;
  bool ending_ = false;
};

// How many workers an engine should use: KVT_THREADS when it holds a
// number 1 or more, else the processor's core count (at least 1).
int EngineThreadCount();

}  // namespace kvt
