/*
 * Turns the text of a saved file into a sequence of numbers and strings, and formats numbers for
 * writing. The reader keeps one position in the data: each read takes a field, then at most one
 * delimiter after it, so calls must follow the order in which the fields were written. Malformed
 * or missing input ends the read with DamagedFile instead of a default value.
 */
#include "system/item_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/line_source.h"
#include "core/text_file.h"

#include <cmath>
#include <fstream>

namespace kvt {

bool ReadFirstLines(const std::filesystem::path& path, std::size_t count, std::vector<std::string>& lines) {
  // Fewer lines than `count` still give true; only a file that does not open gives false, with
  // `lines` empty.
  lines.clear();
  LineSource file(path);
  if (!file.IsOpen()) return false;
  std::string_view line;
  while (lines.size() < count && file.Next(line)) lines.emplace_back(line);
  return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  return ReadFileBytes(path, bytes);
}

MappedFile::MappedFile(const std::filesystem::path& path) {
  const int fd = OpenFileToRead(path);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    size_ = static_cast<std::size_t>(st.st_size);
    // mmap refuses a zero length, so an empty file counts as open with no mapping, and the
    // destructor has nothing to unmap.
    if (size_ == 0) {
      open_ = true;
    } else {
      // The mapping outlives the descriptor, which is closed on every path below.
      void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        ::madvise(p, size_, MADV_SEQUENTIAL);
        data_ = p;
        open_ = true;
      } else {
        size_ = 0;
      }
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(data_, size_);
}

void AppendNumber(std::string& out, long long value) {
  char buf[24];
  int n = 0;
  // Negated as unsigned, because the smallest long long has no positive counterpart.
  unsigned long long u = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value);
  do {
    buf[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  // 42 becomes " 42 " and -7 becomes "-7 ".
  out += value < 0 ? '-' : ' ';
  while (n > 0) out += buf[--n];
  out += ' ';
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

// Takes one delimiter at most, CR LF counting as one, so that in "5,,7" the second comma is left
// for Number to read as 0.
void ItemReader::SkipDelimiter() {
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
  if (pos_ >= data_.size()) return;
  if (data_[pos_] == ',') {
    ++pos_;
  } else if (data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else if (data_[pos_] == '\n') {
    ++pos_;
  }
}

long long ItemReader::Number() {
  while (pos_ < data_.size() && (IsBlank(data_[pos_]) || IsLineEnd(data_[pos_]))) ++pos_;
  if (pos_ >= data_.size()) throw DamagedFile{};
  if (data_[pos_] == ',') {  // an empty field between commas reads as 0
    ++pos_;
    return 0;
  }
  std::size_t start = pos_;
  while (pos_ < data_.size() && !IsBlank(data_[pos_]) && !IsLineEnd(data_[pos_]) &&
         data_[pos_] != ',')
    ++pos_;
  std::string_view tok = data_.substr(start, pos_ - start);
  SkipDelimiter();

  std::size_t i = 0;
  bool negative = false;
  if (i < tok.size() && (tok[i] == '-' || tok[i] == '+')) negative = tok[i++] == '-';
  long long whole = 0;
  int digits = 0;
  for (; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i, ++digits) {
    // Checked before multiplying, so `whole` stays far below overflow however long the digits run.
    if (whole > 100000000000000LL) throw DamagedFile{};
    whole = whole * 10 + (tok[i] - '0');
  }
  double fraction = 0;
  if (i < tok.size() && tok[i] == '.') {
    double scale = 0.1;
    for (++i; i < tok.size() && tok[i] >= '0' && tok[i] <= '9'; ++i, ++digits) {
      fraction += (tok[i] - '0') * scale;
      scale /= 10;
    }
  }
  // Refuses a lone sign and leftovers such as "12a" or "1e5".
  if (digits == 0 || i != tok.size()) throw DamagedFile{};
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -3.5 gives -4 as the sign comes
  // last.
  if (fraction > 0.5 || (fraction == 0.5 && (whole & 1))) ++whole;
  return negative ? -whole : whole;
}

long long ItemReader::NumberIn(long long lo, long long hi) {
  long long v = Number();
  if (v < lo || v > hi) throw DamagedFile{};
  return v;
}

// Unlike Number, does not skip line ends first: an empty line or field reads as an empty string.
std::string ItemReader::Text() {
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
  if (pos_ >= data_.size()) throw DamagedFile{};
  std::size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  std::size_t end = pos_;
  while (end > start && IsBlank(data_[end - 1])) --end;
  std::string text(data_.substr(start, end - start));
  SkipDelimiter();
  return text;
}

std::string ItemReader::Item() {
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
  if (pos_ >= data_.size()) throw DamagedFile{};
  if (data_[pos_] != '"') return Text();
  // Inside quotes, commas, line ends and outer blanks belong to the text.
  const std::size_t start = ++pos_;
  while (pos_ < data_.size() && data_[pos_] != '"') ++pos_;
  std::string text(data_.substr(start, pos_ - start));
  // What follows the closing quote up to the delimiter is not part of it.
  while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  SkipDelimiter();
  return text;
}

}  // namespace kvt
