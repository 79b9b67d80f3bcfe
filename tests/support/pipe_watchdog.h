// For tests that put named pipes where the program reads or writes files: a
// reader or a writer that waits on one would hang the test for ever. Once
// the test has had a minute, the watchdog opens every pipe for writing (and
// closes it), which lets a waiting reader go on to an empty read, and holds
// every pipe open for reading, emptying it, which lets a waiting writer go
// on; it records that it had to: the test then fails instead of hanging. It
// says nothing about speed.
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
    std::vector<int> readEnds;
    while (!done_) {
      for (const auto& p : pipes_) {
        const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          released_ = true;
          ::close(fd);
        }
      }
      if (readEnds.empty()) {
        // A writer waiting for a reader: one is there from now on (the test
        // has already waited a minute, so it has waited).
        for (const auto& p : pipes_)
          if (const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) readEnds.push_back(fd);
        if (!readEnds.empty()) released_ = true;
      }
      char sink[4096];
      for (const int fd : readEnds)
        while (::read(fd, sink, sizeof sink) > 0) {
        }
      cv_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
    }
    for (const int fd : readEnds) ::close(fd);
  }

  std::vector<std::filesystem::path> pipes_;
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  bool released_ = false;
  std::thread thread_;
};

}  // namespace kvt::testing
