#include "archive/line_source.h"

#include <unistd.h>

#include <cstring>

#include "core/text_file.h"

namespace kvt {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

LineSource::LineSource(const std::filesystem::path& path) {
  // Only a regular file opens: a folder, a pipe or a device where the file is
  // expected reads as a missing file, and never holds the reader.
  const int fd = OpenFileToRead(path);
  if (fd < 0) return;
  f_ = ::fdopen(fd, "rb");
  if (!f_) {
    ::close(fd);
    return;
  }
  buf_.resize(kChunk);
}

LineSource::~LineSource() {
  if (f_) std::fclose(f_);
}

void LineSource::Fill() {
  // Keep the unread tail at the front, then read after it.
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - end_, f_);
  end_ += n;
  if (n == 0) {
    eof_ = true;
    failed_ = std::ferror(f_) != 0;
  }
}

bool LineSource::Next(std::string_view& line) {
  if (!f_) return false;
  long_.clear();
  bool haveLong = false;
  for (;;) {
    if (skipLF_) {
      // The line before ended with CR: an LF right after it belongs to it.
      if (begin_ == end_ && !eof_) {
        Fill();
        continue;
      }
      if (begin_ < end_ && buf_[begin_] == '\n') ++begin_;
      skipLF_ = false;
    }
    const char* start = buf_.data() + begin_;
    const std::size_t avail = end_ - begin_;
    const char* stop = nullptr;
    for (std::size_t i = 0; i < avail; ++i) {
      if (start[i] == '\n' || start[i] == '\r') {
        stop = start + i;
        break;
      }
    }
    if (stop) {
      const auto len = static_cast<std::size_t>(stop - start);
      skipLF_ = *stop == '\r';
      begin_ += len + 1;
      if (haveLong) {
        long_.append(start, len);
        line = long_;
      } else {
        line = std::string_view(start, len);
      }
      return true;
    }
    if (eof_) {
      if (avail == 0 && !haveLong) return false;
      long_.append(start, avail);
      begin_ = end_;
      line = long_;
      return true;
    }
    if (begin_ == 0 && end_ == buf_.size()) {
      // The buffer holds part of one long line: keep it aside and read on.
      long_.append(start, avail);
      haveLong = true;
      begin_ = end_ = 0;
    }
    Fill();
  }
}

}  // namespace kvt
