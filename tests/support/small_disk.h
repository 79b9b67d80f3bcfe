// A disk with room for `bytes`: a tmpfs of that size where the test may
// mount one (as root), else the disk-full simulator after as many bytes.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/safe_file.h"
#include "core/scoped_hook.h"

namespace kvt::testing {

class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& at, long long bytes) : at_(at) {
    std::filesystem::create_directories(at);
    const std::string size = "size=" + std::to_string(bytes);
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", at.c_str(), "tmpfs", 0, size.c_str()) == 0;
    if (!mounted_) simulated_.emplace(kvt::SimulateDiskFullAfter, bytes);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  // Room enough from now on.
  void Grow() {
    if (mounted_) {
      ASSERT_EQ(::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT, "size=200m"), 0);
    }
    simulated_.reset();
  }
  bool Mounted() const { return mounted_; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::optional<kvt::ScopedHook> simulated_;
};

}  // namespace kvt::testing
