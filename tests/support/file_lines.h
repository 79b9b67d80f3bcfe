// The lines of the program's text files (CR LF), for the tests that spoil a
// sound file one line at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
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

// `bytes` as a text editor's "Unicode" save makes it: UTF-16LE with its
// mark, each single-byte character in two bytes, low byte first.
inline std::string TwoByteForm(const std::string& bytes) {
  std::string wide = "\xFF\xFE";
  for (char ch : bytes) {
    wide += ch;
    wide += '\0';
  }
  return wide;
}

// The damaged forms of a sound file the tests of the file kinds walk, with
// their names: cut to 40 % (inside a line), its first three lines, line
// `line` missing, line `line` garbage, the two-byte form.
inline std::vector<std::pair<std::string, std::string>> DamagedForms(const std::string& sound, std::size_t line) {
  const std::vector<std::string> lines = SplitCrLfLines(sound);
  std::string cut = sound.substr(0, sound.size() * 4 / 10);
  if (!cut.empty() && cut.back() == '\n') cut.pop_back();
  std::vector<std::string> three(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, lines.size())));
  return {{"cut to 40 %", cut},
          {"its first three lines", JoinCrLfLines(three)},
          {"a line missing", WithoutLine(lines, line)},
          {"a line of garbage", WithLine(lines, line, "x 7 ?? zz")},
          {"saved as UTF-16LE", TwoByteForm(sound)}};
}

}  // namespace kvt::testing
