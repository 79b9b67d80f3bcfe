// What every harness shares: a program folder of its own in the temporary
// directory, whole-file reads and writes, and a check that stops the run
// with a message (libFuzzer then keeps the input that broke it).
#pragma once


#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/support/temp_home.h"

namespace kvt::fuzz {

#define FUZZ_CHECK(cond)                                                          \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                               \
    }                                                                             \
  } while (0)

// A program folder with zemo\ and kvt\, made once per process under a
// name the system makes unique (harnesses run side by side), removed at exit.
inline const std::filesystem::path& Home() {
  static const kvt::testing::TempHome folder;
  static const bool made =
      std::filesystem::create_directories(folder / "zemo") && std::filesystem::create_directories(folder / "kvt");
  (void)made;
  return folder.path();
}

inline void Put(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Get(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Splits the input at each "\x00\x00" (so that one input can carry several
// files); at most `parts` pieces, the last one taking the rest.
inline std::vector<std::string> Split(std::string_view data, std::size_t parts) {
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    const std::size_t at = data.find(std::string_view("\0\0", 2));
    if (at == std::string_view::npos) break;
    out.emplace_back(data.substr(0, at));
    data.remove_prefix(at + 2);
  }
  out.emplace_back(data);
  out.resize(parts);
  return out;
}

// Every file under the program folder with its bytes: what "nothing changed"
// compares.
inline std::vector<std::pair<std::string, std::string>> Snapshot() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Home()))
    if (e.is_regular_file()) out.emplace_back(e.path().lexically_relative(Home()).string(), Get(e.path()));
  std::sort(out.begin(), out.end());
  return out;
}

inline void ClearHome() {
  for (const char* d : {"zemo", "kvt"}) {
    std::error_code ec;
    std::filesystem::remove_all(Home() / d, ec);
    std::filesystem::create_directories(Home() / d);
  }
}

// An input that steers a harness reading files from a fresh program folder:
// two bytes choosing the reader and a detail, then the file's bytes. The
// folder is emptied first; false when the input is too short or too long.
struct SteeredInput {
  std::uint8_t choice = 0, detail = 0;
  std::string bytes;
};
inline bool TakeSteeredInput(const std::uint8_t* data, std::size_t size, SteeredInput& out) {
  if (size < 2 || size > 200000) return false;
  out.choice = data[0];
  out.detail = data[1];
  out.bytes.assign(reinterpret_cast<const char*>(data) + 2, size - 2);
  ClearHome();
  return true;
}

}  // namespace kvt::fuzz
