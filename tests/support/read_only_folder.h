// A folder that refuses new files for the length of a scope, as a folder on
// a read-only disk or of another user does: creating or renaming a file in
// it fails (EACCES). Tests may run as root, whom permissions do not stop, so
// the scope also drops the override of file permissions from the calling
// thread's capabilities (threads started inside the scope inherit that) and
// gives both back at its end.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kvt::testing {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    permissions_ = std::filesystem::status(folder_, ec).permissions();
    std::filesystem::permissions(folder_,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 ec);
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (::syscall(SYS_capget, &header_, saved_) == 0 && (saved_[0].effective & (1u << CAP_DAC_OVERRIDE))) {
      __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
      lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
      dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
  }
  ~ReadOnlyFolder() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    std::error_code ec;
    std::filesystem::permissions(folder_, permissions_, ec);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // True when a file cannot be made in the folder now; a test that finds it
  // false cannot show what it means to and should skip.
  bool Holds() const {
    const std::filesystem::path probe = folder_ / ".probe-read-only";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::perms permissions_ = std::filesystem::perms::owner_all;
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

}  // namespace kvt::testing
