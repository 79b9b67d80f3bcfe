// Files replaced only once the new one is whole: written to a temporary name
// in the same folder, flushed, then renamed over the old one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvt {

enum class WriteResult { Ok, DiskFull, Failed };

// Writes `bytes` to `path`, replacing an existing file only when the whole
// new content is on disk. On failure the old file is untouched.
WriteResult WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// For writers that need a path of their own (a library writing the file):
// a fresh temporary name in the target's folder, and its rename over the
// target once the writer has finished (false, temporary removed, on failure).
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target);
bool ReplaceWithTemporary(const std::filesystem::path& temp, const std::filesystem::path& target);

// For tests: when set, every WriteFileReplacing after `bytesAllowed` written
// bytes fails as if the disk were full. Reset with -1 (the default). Returns
// the limit it replaces; tests set it through a ScopedHook.
long long SimulateDiskFullAfter(long long bytesAllowed);

// Streams a large file to a temporary name; Commit renames it over the target.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::filesystem::path target);
  ~ReplacingFile();  // removes the temporary file if not committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Write(std::string_view bytes);
  // Puts what is buffered on disk now, so that a later Commit only renames
  // (two files replaced together are both whole before either is renamed).
  bool FlushBuffer() { return fd_ >= 0 && status_ == WriteResult::Ok && Flush(); }
  WriteResult Commit();
  WriteResult Status() const { return status_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  WriteResult status_ = WriteResult::Ok;
  std::string buffer_;
  bool Flush();
};

}  // namespace kvt
