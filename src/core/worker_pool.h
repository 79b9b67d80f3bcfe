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
#include <cstdint>
#include <exception>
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
  // Lets every thread finish what is queued and end; a later call starts
  // threads again. For the program's end, while the toolkit the threads
  // drew with is still there: what they hold of it goes with them. Never
  // from a thread of the pool.
  void Retire();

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

// Workers of the program's pool held beside the calling thread for a stretch
// of work that hands out many small jobs (a block of rows at a time): a job
// reaches them through an atomic they watch, not through the pool's queue,
// so that each costs no wake-up. They watch a little while between jobs,
// then sleep until the next one.
class WorkerCrew {
 public:
  // Runs body() on the calling thread with up to threads - 1 workers beside
  // it: inside, ShareChunks hands its chunks to them. With one thread, on a
  // thread of the pool, or inside another crew, body() runs alone. The pool
  // calls body() makes meanwhile run on the calling thread.
  static void Run(int threads, const std::function<void()>& body);
  // The crew the calling thread leads, or null.
  static WorkerCrew* Led();
  // Members, the leader included: those that may come (some may not yet).
  int Size() const { return size_; }
  // chunk(c) for every c below `chunks` over the leader and whichever
  // workers have come, each taking the next chunk left; returns when every
  // chunk is done (throwing what a chunk threw). From the leader only.
  template <class F>
  void Share(std::size_t chunks, const F& chunk) {
    Hand(chunks, [](const void* f, std::size_t c) { (*static_cast<const F*>(f))(c); }, &chunk);
  }

 private:
  using Call = void (*)(const void*, std::size_t);
  // The next chunk of a job whose fields are being set: none to take.
  static constexpr std::uint32_t kClosed = 0xFFFFFFFFu;
  explicit WorkerCrew(int size) : size_(size) {}
  void Hand(std::size_t chunks, Call call, const void* job);
  // Takes chunks of the job of generation `generation` while some are
  // left; false when that job is over.
  bool Take(std::uint32_t generation);
  void Serve();
  void Dismiss();

  const int size_;
  // The job: its generation (high half) and its next chunk (low half).
  alignas(64) std::atomic<std::uint64_t> next_{0};
  std::atomic<Call> call_{nullptr};
  std::atomic<const void*> job_{nullptr};
  std::atomic<std::size_t> chunks_{0};
  alignas(64) std::atomic<std::size_t> done_{0};
  alignas(64) std::atomic<std::uint32_t> generation_{0};  // what sleeping workers wait on
  std::atomic<int> sleeping_{0};
  std::atomic<bool> dismissed_{false};
  // What a chunk threw, thrown again by the leader once the job is done.
  std::mutex failureMutex_;
  std::exception_ptr failure_;
  std::atomic<bool> failed_{false};
};

// Called by a crew's leader once a job's fields are set and before any
// worker may take a chunk of it: tests hold the leader there, as a loaded
// machine may, while a worker woken for the last job comes late. Returns
// the hook it replaces (set it through a ScopedHook).
using CrewJobHook = void (*)();
CrewJobHook SetCrewJobOpeningHook(CrewJobHook hook);

// chunk(0) .. chunk(chunks - 1) on the calling thread and up to threads - 1
// of the program's pool, each taking the next chunk left until none is: a
// worker woken late finds them taken and is not waited for. From the leader
// of a crew, over the crew. On a thread of the pool, or with one thread or
// chunk, they run here in order.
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
  if (WorkerCrew* crew = WorkerCrew::Led()) {
    crew->Share(chunks, chunk);
    return;
  }
  const int workers = static_cast<int>(std::min(static_cast<std::size_t>(threads - 1), chunks - 1));
  WorkerPool::Shared().Share(workers, [&take](int) { take(); }, take);
}

}  // namespace kvt
