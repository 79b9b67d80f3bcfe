#include "core/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace kvt {

namespace {

thread_local bool tOnPoolThread = false;
thread_local WorkerCrew* tLedCrew = nullptr;

// How long a crew's worker watches for the next job before it sleeps: about
// the time a block's picks take between two scorings.
constexpr auto kCrewWatch = std::chrono::microseconds(400);

inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

// The cores the process may run on: its affinity mask (taskset, a
// container's cpuset), else what the processor has.
int AffinityCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n >= 1) return n;
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The least limit of the cgroup quota on the way from the process's own
// cgroup up to the root (v2), or of the v1 cpu controller; 0: none.
int CgroupCores() {
  std::istringstream lines(FileText("/proc/self/cgroup"));
  int least = 0;
  const auto take = [&](int limit) {
    if (limit >= 1 && (least == 0 || limit < least)) least = limit;
  };
  for (std::string line; std::getline(lines, line);) {
    const std::size_t a = line.find(':'), b = a == std::string::npos ? a : line.find(':', a + 1);
    if (b == std::string::npos) continue;
    const std::string controllers = line.substr(a + 1, b - a - 1);
    std::string path = line.substr(b + 1);
    if (path.empty() || path[0] != '/' || path.find("..") != std::string::npos) continue;
    for (;;) {
      const std::string dir = path == "/" ? std::string() : path;
      if (line.compare(0, 2, "0:") == 0 && controllers.empty()) {
        take(CpuMaxCores(FileText("/sys/fs/cgroup" + dir + "/cpu.max")));
      } else if (("," + controllers + ",").find(",cpu,") != std::string::npos) {
        for (const char* mount : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"})
          take(CfsQuotaCores(FileText(std::string(mount) + dir + "/cpu.cfs_quota_us"),
                             FileText(std::string(mount) + dir + "/cpu.cfs_period_us")));
      }
      if (path == "/") break;
      const std::size_t slash = path.rfind('/');
      path = slash == 0 ? "/" : path.substr(0, slash);
    }
  }
  return least;
}

int CoreCount() {
  const int cores = AffinityCores();
  const int limit = CgroupCores();
  return limit >= 1 ? std::min(cores, limit) : cores;
}

// A quota of `quota` microseconds each `period`: that many cores, rounded
// up; 0 for no quota or a text that is not one.
int QuotaCores(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  const long long cores = quota / period + (quota % period != 0);  // no overflow near the largest quota
  return static_cast<int>(std::clamp(cores, 1LL, 4096LL));
}

bool ReadWhole(std::istringstream& in, long long& value) {
  std::string word;
  if (!(in >> word)) return false;
  std::size_t used = 0;
  try {
    value = std::stoll(word, &used);
  } catch (...) {
    return false;
  }
  return used == word.size();
}

}  // namespace

int CpuMaxCores(const std::string& text) {
  std::istringstream in(text);
  long long quota = 0, period = 100000;
  std::string first;
  if (!(in >> first) || first == "max") return 0;
  std::istringstream head(first);
  if (!ReadWhole(head, quota)) return 0;
  if (!ReadWhole(in, period)) period = 100000;  // the kernel's default period
  return QuotaCores(quota, period);
}

int CfsQuotaCores(const std::string& quotaText, const std::string& periodText) {
  std::istringstream q(quotaText), p(periodText);
  long long quota = 0, period = 0;
  if (!ReadWhole(q, quota) || !ReadWhole(p, period)) return 0;
  return QuotaCores(quota, period);
}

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
    Grow(1);  // retired, the pool starts again
    queue_.push_back({std::move(task), nullptr});
  }
  wake_.notify_one();
}

void WorkerPool::Retire() {
  std::vector<std::thread> ending;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    ending.swap(threads_);
  }
  wake_.notify_all();
  for (std::thread& t : ending) t.join();
  std::lock_guard lock(mutex_);
  ending_ = false;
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
  if (tOnPoolThread || tLedCrew) {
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

namespace kvt {

namespace {
std::atomic<CrewJobHook> gCrewJobHook{nullptr};
}  // namespace

CrewJobHook SetCrewJobOpeningHook(CrewJobHook hook) { return gCrewJobHook.exchange(hook); }

WorkerCrew* WorkerCrew::Led() { return tLedCrew; }

void WorkerCrew::Run(int threads, const std::function<void()>& body) {
  if (threads <= 1 || tOnPoolThread || tLedCrew) {
    body();
    return;
  }
  WorkerCrew crew(threads);
  struct Lead {
    WorkerCrew& crew;
    explicit Lead(WorkerCrew& c) : crew(c) { tLedCrew = &crew; }
    ~Lead() {
      tLedCrew = nullptr;
      crew.Dismiss();
    }
  };
  // Workers the pool has not started when the body ends are not waited for.
  WorkerPool::Shared().Share(threads - 1, [&crew](int) { crew.Serve(); }, [&] {
    const Lead lead(crew);
    body();
  });
}

void WorkerCrew::Hand(std::size_t chunks, Call call, const void* job) {
  if (chunks == 0) return;
  if (chunks >= kClosed) throw std::length_error("WorkerCrew: too many chunks");
  const std::uint32_t generation = static_cast<std::uint32_t>(next_.load(std::memory_order_relaxed) >> 32) + 1;
  // Closed under the new generation before the fields change: a worker that
  // still holds the last job's word and reads a field of this one fails to
  // claim with it, so that no chunk runs under a mix of the two jobs, nor is
  // counted in this one's done_ (the leader would leave the job early).
  next_.store(static_cast<std::uint64_t>(generation) << 32 | kClosed, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  call_.store(call, std::memory_order_relaxed);
  job_.store(job, std::memory_order_relaxed);
  chunks_.store(chunks, std::memory_order_relaxed);
  done_.store(0, std::memory_order_relaxed);
  if (const CrewJobHook hook = gCrewJobHook.load(std::memory_order_relaxed)) hook();
  next_.store(static_cast<std::uint64_t>(generation) << 32, std::memory_order_release);
  generation_.store(generation);
  if (sleeping_.load() > 0) generation_.notify_all();
  Take(generation);
  while (done_.load(std::memory_order_acquire) < chunks) SpinPause();
  // A chunk that threw: the job is over everywhere, so it can go on.
  if (failed_.load(std::memory_order_acquire)) {
    std::exception_ptr failure;
    {
      std::lock_guard lock(failureMutex_);
      failure = std::exchange(failure_, nullptr);
    }
    failed_.store(false, std::memory_order_relaxed);
    std::rethrow_exception(failure);
  }
}

bool WorkerCrew::Take(std::uint32_t generation) {
  std::uint64_t at = next_.load(std::memory_order_acquire);
  for (;;) {
    if (static_cast<std::uint32_t>(at >> 32) != generation) return false;
    // The job's fields, read after its generation. Should one of them come
    // from a later job, the fence makes the claim below see that job's
    // closing of next_, and fail; a claim that holds is a chunk of the job
    // read, which cannot end (nor another begin) before it is done.
    const Call call = call_.load(std::memory_order_relaxed);
    const void* job = job_.load(std::memory_order_relaxed);
    const std::size_t chunks = chunks_.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    const std::size_t chunk = static_cast<std::uint32_t>(at);
    if (chunk >= chunks) return false;
    if (!next_.compare_exchange_weak(at, at + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
    try {
      call(job, chunk);
    } catch (...) {
      std::lock_guard lock(failureMutex_);
      if (!failure_) failure_ = std::current_exception();
      failed_.store(true, std::memory_order_release);
    }
    done_.fetch_add(1, std::memory_order_release);
    at = next_.load(std::memory_order_acquire);
  }
}

void WorkerCrew::Serve() {
  std::uint32_t seen = generation_.load();
  // Dismissed before the bump of the generation: seen here, or the bump is.
  while (!dismissed_.load()) {
    Take(seen);
    // Watch for a while, then sleep until the leader hands out a job.
    const auto until = std::chrono::steady_clock::now() + kCrewWatch;
    std::uint32_t now = generation_.load(std::memory_order_acquire);
    for (int spins = 0; now == seen; now = generation_.load(std::memory_order_acquire)) {
      SpinPause();
      if (++spins % 256 == 0 && std::chrono::steady_clock::now() >= until) {
        sleeping_.fetch_add(1);
        generation_.wait(seen);
        sleeping_.fetch_sub(1);
      }
    }
    seen = now;
  }
}

void WorkerCrew::Dismiss() {
  dismissed_.store(true);
  generation_.fetch_add(1);
  generation_.notify_all();
}

}  // namespace kvt
