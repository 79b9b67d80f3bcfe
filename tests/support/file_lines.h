// The lines of the program's text files (CR LF), for the tests that spoil a
// sound file one line at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvt::testing {

// The lines of `bytes`; a last line without its end is kept as it stands.
inline std::vector<std::string> SplitCrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(at));
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Every line ended.
inline std::string JoinCrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// `lines` with line `number` (from 1) made `text`, joined.
inline std::string WithLine(std::vector<std::string> lines, std::size_t number, const std::string& text) {
  lines.at(number - 1) = text;
  return JoinCrLfLines(lines);
}

// `lines` without line `number` (from 1), joined.
inline std::string WithoutLine(std::vector<std::string> lines, std::size_t number) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(number - 1));
  return JoinCrLfLines(lines);
}

// The same text as UTF-16LE with its byte-order mark, as a text editor's
// "Unicode" save makes it (each byte of the single-byte text widened).
inline std::string Utf16LeWithMark(const std::string& text) {
  std::string out = "\xff\xfe";
  for (char c : text) out += std::string{c, '\0'};
  return out;
}

}  // namespace kvt::testing
