#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "core/numeric.h"

namespace kvt {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 = undefined).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else if (b < 0xA0) {
      char32_t cp = kHigh[b - 0x80];
      AppendUtf8(out, cp ? cp : b);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    int extra;
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= utf8.size()) { ok = false; break; }
      auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back('?');
      ++i;
      continue;
    }
    i += extra + 1;
    if (cp >= 0xA0 && cp <= 0xFF) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // The five bytes Windows-1252 leaves undefined were read as U+0081 and
    // the like: they go back to the same byte.
    if (cp >= 0x80 && cp < 0xA0 && kHigh[cp - 0x80] == 0) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char mapped = '?';
    for (std::size_t k = 0; k < kHigh.size(); ++k) {
      if (kHigh[k] == cp) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    out.push_back(mapped);
  }
  return out;
}

bool FitsCp1252(std::string_view utf8) { return Cp1252ToUtf8(Utf8ToCp1252(utf8)) == utf8; }

namespace {

std::string TrimOf(std::string_view s, std::string_view blanks) {
  const std::size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return "";
  const std::size_t b = s.find_last_not_of(blanks);
  return std::string(s.substr(a, b - a + 1));
}

}  // namespace

std::string Trim(std::string_view text) { return TrimOf(text, " "); }
std::string TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimBlanks(std::string_view text) { return TrimOf(text, " \t"); }

std::string Str(long long value) {
  if (value < 0) return std::to_string(value);
  return " " + std::to_string(value);
}

std::string StrReal(double value) {
  if (std::isnan(value)) return " 0";
  double r = std::nearbyint(value);
  if (r == value && std::fabs(value) < 1e15) return Str(static_cast<long long>(r));
  // Shortest text of up to 15 significant digits, as a Single/Double prints.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", std::fabs(value));
  std::string digits = buf;
  if (digits.find('e') == std::string::npos && digits.rfind("0.", 0) == 0) {
    digits.erase(0, 1);  // ".5"
  }
  return (value < 0 ? "-" : " ") + digits;
}

std::string NumberItem(long long value) { return Str(value) + " "; }
std::string NumberItemReal(double value) { return StrReal(value) + " "; }

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string buf;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) buf.push_back(text[i++]);
  bool digits = false, point = false;
  while (i < text.size()) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      buf.push_back(c);
      digits = true;
    } else if (c == '.' && !point) {
      buf.push_back(c);
      point = true;
    } else if (c == ' ') {
      // Val ignores blanks inside the number.
    } else {
      break;
    }
    ++i;
  }
  if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exp.push_back(text[j++]);
    bool expDigits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      exp.push_back(text[j++]);
      expDigits = true;
    }
    if (expDigits) buf += exp;
  }
  if (!digits) return 0.0;
  return std::strtod(buf.c_str(), nullptr);
}

TextWriter& TextWriter::Number(long long value) {
  bytes_ += NumberItem(value);
  return *this;
}
TextWriter& TextWriter::Real(double value) {
  bytes_ += NumberItemReal(value);
  return *this;
}
TextWriter& TextWriter::Text(std::string_view utf8) {
  bytes_ += Utf8ToCp1252(utf8);
  return *this;
}
TextWriter& TextWriter::Line(std::string_view utf8) {
  Text(utf8);
  return EndLine();
}
TextWriter& TextWriter::NextZone() {
  constexpr std::size_t kZone = 14;
  const std::size_t lineStart = bytes_.rfind('\n');
  const std::size_t used = bytes_.size() - (lineStart == std::string::npos ? 0 : lineStart + 1);
  bytes_.append(kZone - used % kZone, ' ');
  return *this;
}

TextWriter& TextWriter::EndLine() {
  bytes_ += "\r\n";
  return *this;
}

int OpenFileToRead(const std::filesystem::path& path, FileReadStatus* status) {
  auto say = [&](FileReadStatus why) {
    if (status) *status = why;
  };
  // Without waiting: a named pipe or a device in place of a file would hold
  // the open (or the first read) for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    say(errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
        : errno == ENXIO                     ? FileReadStatus::NotAFile
                                             : FileReadStatus::Failed);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    say(folder ? FileReadStatus::Folder : FileReadStatus::NotAFile);
    return -1;
  }
  // A regular file: its reads may wait on the disk as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  say(FileReadStatus::Ok);
  return fd;
}

FileReadStatus ProbeFileToRead(const std::filesystem::path& path) {
  FileReadStatus status = FileReadStatus::Failed;
  if (const int fd = OpenFileToRead(path, &status); fd >= 0) ::close(fd);
  return status;
}

FileReadStatus ReadRegularFile(const std::filesystem::path& path, std::string& bytes, std::uintmax_t maxBytes) {
  FileReadStatus status = FileReadStatus::Failed;
  const int fd = OpenFileToRead(path, &status);
  if (fd < 0) return status;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return FileReadStatus::Failed;
  }
  const std::uintmax_t size = st.st_size > 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
  if (size > maxBytes) {
    ::close(fd);
    return FileReadStatus::TooLarge;
  }
  std::string data;
  data.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  status = FileReadStatus::Ok;
  for (;;) {
    if (got == data.size()) {
      // Grown meanwhile: read on, never past the bound.
      if (data.size() >= maxBytes) {
        char probe = 0;
        ssize_t more = 0;
        do more = ::read(fd, &probe, 1);
        while (more < 0 && errno == EINTR);
        if (more > 0) status = FileReadStatus::TooLarge;
        else if (more < 0) status = FileReadStatus::Failed;
        break;
      }
      data.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(data.size() + 65536, maxBytes)));
    }
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      status = FileReadStatus::Failed;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (status != FileReadStatus::Ok) return status;
  data.resize(got);
  bytes = std::move(data);
  return FileReadStatus::Ok;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
  return ReadRegularFile(path, bytes) == FileReadStatus::Ok;
}

std::string NotAFileWords(FileReadStatus status) {
  switch (status) {
    case FileReadStatus::Folder: return "una cartella";
    case FileReadStatus::NotAFile: return "una pipe o un dispositivo";
    default: return {};
  }
}

bool TextReader::Open(const std::filesystem::path& path) {
  std::string data;
  if (!ReadFileBytes(path, data)) return false;
  bytes_ = std::move(data);
  pos_ = 0;
  return true;
}

void TextReader::SkipDelimiterAfterItem() {
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
  if (pos_ >= bytes_.size()) return;
  if (bytes_[pos_] == ',') {
    ++pos_;
  } else if (bytes_[pos_] == '\r') {
    ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  } else if (bytes_[pos_] == '\n') {
    ++pos_;
  }
}

bool TextReader::ReadNumber(double& value) {
  while (pos_ < bytes_.size() &&
         (bytes_[pos_] == ' ' || bytes_[pos_] == '\t' || IsLineEnd(bytes_[pos_])))
    ++pos_;
  if (pos_ >= bytes_.size()) return false;
  std::size_t start = pos_;
  if (bytes_[pos_] == '"') {
    // A quoted field read as a number: its text through Val.
    std::size_t close = bytes_.find('"', pos_ + 1);
    if (close == std::string::npos) close = bytes_.size();
    value = Val(std::string_view(bytes_).substr(pos_ + 1, close - pos_ - 1));
    pos_ = std::min(close + 1, bytes_.size());
    SkipDelimiterAfterItem();
    return true;
  }
  while (pos_ < bytes_.size() && bytes_[pos_] != ' ' && bytes_[pos_] != ',' &&
         bytes_[pos_] != '\t' && !IsLineEnd(bytes_[pos_]))
    ++pos_;
  value = Val(std::string_view(bytes_).substr(start, pos_ - start));
  SkipDelimiterAfterItem();
  return true;
}

bool TextReader::ReadInt(long long& value) {
  return ReadIntIn(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), value);
}

bool TextReader::ReadIntIn(long long lo, long long hi, long long& value) {
  double v = 0;
  if (!ReadNumber(v) || !std::isfinite(v)) return false;
  // Compared as doubles first: a number beyond the range of long long never
  // reaches the conversion. 2^63 itself is a double just past the top.
  if (v < static_cast<double>(lo) - 0.5 || v > static_cast<double>(hi) + 0.5) return false;
  if (v >= 9223372036854775808.0 || v < -9223372036854775808.0) return false;
  value = RoundHalfEven(v);
  return value >= lo && value <= hi;
}

bool TextReader::ReadText(std::string& utf8) {
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
  if (pos_ >= bytes_.size()) return false;
  std::string raw;
  if (bytes_[pos_] == '"') {
    std::size_t close = bytes_.find('"', pos_ + 1);
    if (close == std::string::npos) close = bytes_.size();
    raw = bytes_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = std::min(close + 1, bytes_.size());
  } else {
    std::size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
    raw = bytes_.substr(start, pos_ - start);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.pop_back();
  }
  SkipDelimiterAfterItem();
  utf8 = Cp1252ToUtf8(raw);
  return true;
}

bool TextReader::ReadRawLine(std::string& bytes) {
  if (pos_ >= bytes_.size()) return false;
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && !IsLineEnd(bytes_[pos_])) ++pos_;
  bytes = bytes_.substr(start, pos_ - start);
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  return true;
}

bool TextReader::ReadLine(std::string& utf8) {
  std::string raw;
  if (!ReadRawLine(raw)) return false;
  utf8 = Cp1252ToUtf8(raw);
  return true;
}

std::size_t OverlongLineAt(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    if (end - start > kMaxSettingsLine) return start;
    start = end + 1;
  }
  return std::string_view::npos;
}

long long CountFileLines(const std::filesystem::path& path) {
  // Counted through a fixed buffer, never a copy of each line: a saved
  // system's columns file runs to millions of lines. CR, LF and CR LF each
  // end one line, as ReadRawLine reads them.
  const int fd = OpenFileToRead(path);
  if (fd < 0) return 0;
  constexpr std::size_t kBlock = 64;
  std::vector<char> buffer(1 + (std::size_t{1} << 20));
  char* const data = buffer.data() + 1;
  const char* const before = buffer.data();  // before[i]: the byte before data[i]
  buffer[0] = '\0';
  long long n = 0;
  bool lineOpen = false;
  for (;;) {
    const ssize_t got = ::read(fd, data, buffer.size() - 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    const auto size = static_cast<std::size_t>(got);
    std::size_t i = 0;
    // Blocks of a fixed length, which the compiler turns into vector code.
    for (; i + kBlock <= size; i += kBlock) {
      const char* p = data + i;
      const char* q = before + i;
      unsigned ends = 0;
      for (std::size_t k = 0; k < kBlock; ++k)
        ends += static_cast<unsigned>(p[k] == '\r') + static_cast<unsigned>((p[k] == '\n') & (q[k] != '\r'));
      n += ends;
    }
    for (; i < size; ++i) n += (data[i] == '\r') + ((data[i] == '\n') & (before[i] != '\r'));
    const char last = data[size - 1];
    lineOpen = last != '\r' && last != '\n';
    buffer[0] = last;
  }
  ::close(fd);
  return n + (lineOpen ? 1 : 0);
}

}  // namespace kvt
