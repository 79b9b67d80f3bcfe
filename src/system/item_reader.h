// Reading and writing the number items of the system's data files by hand:
// a number is a sign blank (or "-"), its digits and one trailing blank;
// readers take values one after another, blanks, commas and line ends only
// separating them. The readers here are strict: a missing or malformed value
// is a damaged file, never a silent 0.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

// Thrown by the readers when the data ends early or a value is not a number
// or does not fit where it goes.
struct DamagedFile {};

// The whole content of a file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// The first `count` lines of a file, their ends (CR LF or LF) dropped; the
// rest of the file is not read. False when it cannot be opened.
bool ReadFirstLines(const std::filesystem::path& path, std::size_t count, std::vector<std::string>& lines);

// A file mapped read-only into memory (large columns files are read without
// a copy). Empty view when the file cannot be opened. A file cut in place
// while mapped leaves pages past its end that kill the reader: files that
// other programs may write in place (the archives) are read as a copy.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool IsOpen() const { return open_; }
  std::string_view View() const { return {static_cast<const char*>(data_), size_}; }

 private:
  bool open_ = false;
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

// Appends " 12 " / "-3 ".
void AppendNumber(std::string& out, long long value);
inline void AppendLineEnd(std::string& out) { out += "\r\n"; }

class ItemReader {
 public:
  explicit ItemReader(std::string_view data) : data_(data) {}

  bool AtEnd() const { return pos_ >= data_.size(); }
  // The next number item, a fraction rounded halves to even; throws
  // DamagedFile at the end of the data or on a field that is not a number.
  long long Number();
  // The next number, which must lie in lo..hi.
  long long NumberIn(long long lo, long long hi);
  // The next text item: from its first non-blank character to the end of the
  // line or the first comma, trailing blanks dropped; Windows-1252 bytes as
  // they stand. Throws DamagedFile at the end of the data.
  std::string Text();
  // The next item of a comma-separated text file: one that begins with a
  // double quote runs to the next double quote and is taken without the
  // quotes, blanks included; any other is read as Text(). Throws
  // DamagedFile at the end of the data.
  std::string Item();

 private:
  void SkipDelimiter();
  std::string_view data_;
  std::size_t pos_ = 0;
};

}  // namespace kvt
