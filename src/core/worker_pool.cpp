#include "core/worker_pool.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace kvt {

namespace {

thread_local bool tOnPoolThread = false;

int CoreCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace

int EngineThreadCount() {
  if (const char* text = std::getenv("KVT_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && n >= 1) return static_cast<int>(std::min(n, 256L));
  }
  return CoreCount();
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(std::max(CoreCount(), EngineThreadCount()));
  return pool;
}

WorkerPool::WorkerPool(int threads) {
  std::lock_guard lock(mutex_);
  Grow(std::max(1, threads));
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool WorkerPool::OnPoolThread() { return tOnPoolThread; }

int WorkerPool::Size() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(threads_.size());
}

void WorkerPool::Grow(int threads) {
  while (static_cast<int>(threads_.size()) < threads) threads_.emplace_back([this] { Loop(); });
}

void WorkerPool::Loop() {
  tOnPoolThread = true;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || head_ < queue_.size(); });
    if (head_ >= queue_.size()) return;  // ending with nothing left
    std::function<void()> task = std::move(queue_[head_++].run);
    if (head_ == queue_.size()) {
      queue_.clear();
      head_ = 0;
    }
    lock.unlock();
    task();
    lock.lock();
  }
}

void WorkerPool::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(task), nullptr});
  }
  wake_.notify_one();
}

void WorkerPool::Run(int workers, const std::function<void(int)>& job, const std::function<void()>& alongside) {
  RunJobs(workers, job, alongside, false);
}

void WorkerPool::Share(int workers, const std::function<void(int)>& job, const std::function<void()>& alongside) {
  RunJobs(workers, job, alongside, true);
}

void WorkerPool::RunJobs(int workers, const std::function<void(int)>& job, const std::function<void()>& alongside,
                         bool withdraw) {
  workers = std::max(1, workers);
  if (tOnPoolThread) {
    for (int w = 0; w < workers; ++w) job(w);
    if (alongside) alongside();
    return;
  }
  std::mutex doneMutex;
  std::condition_variable doneWake;
  int running = workers;
  std::exception_ptr failure;
  {
    std::lock_guard lock(mutex_);
    Grow(workers);
    for (int w = 0; w < workers; ++w)
      queue_.push_back({[&, w] {
        try {
          job(w);
        } catch (...) {
          std::lock_guard doneLock(doneMutex);
          if (!failure) failure = std::current_exception();
        }
        std::lock_guard doneLock(doneMutex);
        if (--running == 0) doneWake.notify_all();
      }, &doneMutex});
  }
  wake_.notify_all();
  std::exception_ptr own;
  if (alongside) {
    try {
      alongside();
    } catch (...) {
      own = std::current_exception();
    }
  }
  if (withdraw) {
    // The calls no thread has taken yet leave the queue.
    int withdrawn = 0;
    {
      std::lock_guard lock(mutex_);
      const auto from = queue_.begin() + static_cast<std::ptrdiff_t>(head_);
      const auto kept = std::remove_if(from, queue_.end(), [&](const Task& t) { return t.owner == &doneMutex; });
      withdrawn = static_cast<int>(queue_.end() - kept);
      queue_.erase(kept, queue_.end());
      if (head_ == queue_.size()) {
        queue_.clear();
        head_ = 0;
      }
    }
    std::lock_guard doneLock(doneMutex);
    running -= withdrawn;
  }
  std::unique_lock doneLock(doneMutex);
  doneWake.wait(doneLock, [&] { return running == 0; });
  if (own) std::rethrow_exception(own);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kvt
