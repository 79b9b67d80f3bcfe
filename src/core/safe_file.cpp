#include "core/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

namespace kvt {

namespace fs = std::filesystem;

namespace {
std::atomic<long long> gDiskFullAfter{-1};
std::atomic<long long> gWrittenSoFar{0};

fs::path TempNameFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + target.filename().string() + ".kvt-tmp-" +
                     std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return target.parent_path() / name;
}
}  // namespace

fs::path TemporaryPathBeside(const fs::path& target) { return TempNameFor(target); }

bool ReplaceWithTemporary(const fs::path& temp, const fs::path& target) {
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

long long SimulateDiskFullAfter(long long bytesAllowed) {
  gWrittenSoFar = 0;
  return gDiskFullAfter.exchange(bytesAllowed);
}

ReplacingFile::ReplacingFile(fs::path target) : target_(std::move(target)) {
  temp_ = TempNameFor(target_);
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) status_ = (errno == ENOSPC) ? WriteResult::DiskFull : WriteResult::Failed;
  buffer_.reserve(1 << 20);
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) {
    ::close(fd_);
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

bool ReplacingFile::Flush() {
  std::size_t off = 0;
  while (off < buffer_.size()) {
    long long limit = gDiskFullAfter.load();
    std::size_t chunk = buffer_.size() - off;
    if (limit >= 0) {
      long long room = limit - gWrittenSoFar.load();
      if (room <= 0) {
        status_ = WriteResult::DiskFull;
        return false;
      }
      if (static_cast<long long>(chunk) > room) chunk = static_cast<std::size_t>(room);
    }
    ssize_t n = ::write(fd_, buffer_.data() + off, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      status_ = (errno == ENOSPC || errno == EDQUOT) ? WriteResult::DiskFull : WriteResult::Failed;
      return false;
    }
    gWrittenSoFar += n;
    off += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0 || status_ != WriteResult::Ok) return false;
  buffer_.append(bytes);
  if (buffer_.size() >= (1 << 20)) return Flush();
  return true;
}

WriteResult ReplacingFile::Commit() {
  if (fd_ < 0) return status_ == WriteResult::Ok ? WriteResult::Failed : status_;
  if (status_ == WriteResult::Ok) Flush();
  if (status_ == WriteResult::Ok && ::fsync(fd_) != 0)
    status_ = (errno == ENOSPC) ? WriteResult::DiskFull : WriteResult::Failed;
  ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  if (status_ == WriteResult::Ok) {
    fs::rename(temp_, target_, ec);
    if (ec) status_ = WriteResult::Failed;
  }
  if (status_ != WriteResult::Ok) fs::remove(temp_, ec);
  return status_;
}

WriteResult WriteFileReplacing(const fs::path& path, std::string_view bytes) {
  ReplacingFile f(path);
  if (!f.IsOpen()) return f.Status();
  f.Write(bytes);
  return f.Commit();
}

}  // namespace kvt
