// The damages of a saved system (kvt\<name>.sse and .cna) that every list
// and reader of saved systems must catch, each made on a copy of a whole one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "file_lines.h"

namespace kvt::testing {

struct SystemSpoil {
  const char* name;
  void (*apply)(const std::filesystem::path& kvt, const std::string& name);
};

namespace spoiled_detail {

inline void CutTo40Percent(const std::filesystem::path& file) {
  const std::string whole = ReadBytes(file);
  WriteBytes(file, whole.substr(0, whole.size() * 40 / 100));
}

// The bytes with line `index` (from 0) replaced by `line`; lines end in CR LF.
inline std::string WithLine(const std::string& bytes, std::size_t index, const std::string& line) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < index; ++i) at = bytes.find("\r\n", at) + 2;
  return bytes.substr(0, at) + line + bytes.substr(bytes.find("\r\n", at));
}

// The first line with its ninth item, the column count, as `text`.
inline std::string WithColumnCount(const std::string& bytes, const std::string& text) {
  std::size_t at = 0;
  for (int k = 1; k <= 9; ++k) {
    at = bytes.find_first_not_of(' ', at);
    const std::size_t end = bytes.find(' ', at);
    if (k == 9) return bytes.substr(0, at) + text + bytes.substr(end);
    at = end;
  }
  return bytes;
}

}  // namespace spoiled_detail

// A cut columns file, a line of garbage in it, a cut system file, a count
// of 500 or of -5 in the system file's head, the system file saved as
// UTF-16LE with its mark.
inline std::vector<SystemSpoil> SystemSpoils() {
  using namespace spoiled_detail;
  return {
      {"its .cna cut to 40 % of its bytes",
       [](const std::filesystem::path& kvt, const std::string& n) { CutTo40Percent(kvt / (n + ".cna")); }},
      {"a line of garbage at line 50 of its .cna",
       [](const std::filesystem::path& kvt, const std::string& n) {
         const std::filesystem::path cna = kvt / (n + ".cna");
         WriteBytes(cna, WithLine(ReadBytes(cna), 49, "x 7 ?? zz"));
       }},
      {"its .sse cut to 40 % of its bytes",
       [](const std::filesystem::path& kvt, const std::string& n) { CutTo40Percent(kvt / (n + ".sse")); }},
      {"its .sse stating 500 columns",
       [](const std::filesystem::path& kvt, const std::string& n) {
         const std::filesystem::path sse = kvt / (n + ".sse");
         WriteBytes(sse, WithColumnCount(ReadBytes(sse), "500"));
       }},
      {"its .sse stating -5 columns",
       [](const std::filesystem::path& kvt, const std::string& n) {
         const std::filesystem::path sse = kvt / (n + ".sse");
         WriteBytes(sse, WithColumnCount(ReadBytes(sse), "-5"));
       }},
      {"its .sse saved as UTF-16LE",
       [](const std::filesystem::path& kvt, const std::string& n) {
         const std::filesystem::path sse = kvt / (n + ".sse");
         WriteBytes(sse, TwoByteForm(ReadBytes(sse)));
       }},
  };
}

// kvt\<to>.sse and .cna copied from kvt\<from>, then spoiled.
inline void CopySpoiledSystem(const std::filesystem::path& kvt, const std::string& from, const std::string& to,
                              const SystemSpoil& spoil) {
  for (const char* ext : {".sse", ".cna"})
    std::filesystem::copy_file(kvt / (from + ext), kvt / (to + ext), std::filesystem::copy_options::overwrite_existing);
  spoil.apply(kvt, to);
}

}  // namespace kvt::testing
