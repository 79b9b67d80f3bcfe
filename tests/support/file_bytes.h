// Whole files as bytes, for the tests of the program's own files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kvt::testing {

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The text as an editor's "Unicode" save makes it: the mark, then each
// character in two bytes, low first.
inline std::string Utf16LeWithMark(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace kvt::testing
