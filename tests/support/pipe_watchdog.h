// For tests that put named pipes where the program reads files: a reader
// that waits on one would hang the test for ever. Once the test has had a
// minute, the watchdog opens every pipe for writing (and closes it), which
// lets a waiting reader go on to an empty read, and records that it had to:
// the test then fails instead of hanging. It says nothing about speed.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace kvt::testing {

// Makes a named pipe at `path` (the file there, if any, removed first).
inline bool MakePipe(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::create_directories(path.parent_path(), ec);
  return ::mkfifo(path.c_str(), 0644) == 0;
}

class PipeWatchdog {
 public:
  explicit PipeWatchdog(std::vector<std::filesystem::path> pipes)
      : pipes_(std::move(pipes)), thread_([this] { Watch(); }) {}
  ~PipeWatchdog() { Stop(); }
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  // Ends the watch; true when a reader had to be released from a pipe.
  bool Stop() {
    {
      std::lock_guard<std::mutex> lock(m_);
      done_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    return released_;
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(m_);
    if (cv_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) return;
    // Still running: whoever waits on a pipe is let go, for as long as the
    // test goes on.
    while (!done_) {
      for (const auto& p : pipes_) {
        const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          released_ = true;
          ::close(fd);
        }
      }
      cv_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
    }
  }

  std::vector<std::filesystem::path> pipes_;
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  bool released_ = false;
  std::thread thread_;
};

}  // namespace kvt::testing
