// Reads a draw file line by line through a fixed buffer, without holding the
// whole file: the archive files run to tens of thousands of lines and are
// read at start-up and after every change.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace kvt {

class LineSource {
 public:
  explicit LineSource(const std::filesystem::path& path);
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  bool IsOpen() const { return f_ != nullptr; }
  // The next line without its CR LF or LF; false at the end or on an error.
  // The view stays valid until the next call.
  bool Next(std::string_view& line);
  // True when reading stopped on an error rather than at the end.
  bool Failed() const { return failed_; }

 private:
  void Fill();
  std::FILE* f_ = nullptr;
  std::string buf_;
  std::size_t begin_ = 0, end_ = 0;
  bool eof_ = false, failed_ = false, skipLF_ = false;
  std::string long_;  // a line longer than the buffer
};

}  // namespace kvt
