#include "core/program_folder.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/safe_file.h"
#include "core/text_file.h"

namespace kvt {

namespace fs = std::filesystem;

fs::path DefaultProgramHome() {
  if (const char* h = std::getenv("KVT_HOME"); h && *h) return fs::path(h);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "kvt-serovanta";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "kvt-serovanta";
}

fs::path DefaultsFolder() {
  std::error_code ec;
  if (const char* d = std::getenv("KVT_DEFAULTS"); d && *d) return fs::path(d);
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path installed = exe.parent_path().parent_path() / "share" / "kvt-serovanta" / "data";
    if (fs::is_directory(installed, ec)) return installed;
  }
#ifdef KVT_DEFAULTS_DIR
  return fs::path(KVT_DEFAULTS_DIR);
#else
  return fs::path("data");
#endif
}

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace

fs::path ResolvePath(const fs::path& home, std::string_view relPath) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : relPath) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  fs::path p = home;
  bool exists = true;
  std::error_code ec;
  for (const auto& part : parts) {
    if (exists) {
      fs::path exact = p / part;
      if (fs::exists(exact, ec)) {
        p = exact;
        continue;
      }
      bool found = false;
      for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualNoCase(it->path().filename().string(), part)) {
          p = it->path();
          found = true;
          break;
        }
      }
      if (found) continue;
      exists = false;
    }
    p /= part;
  }
  return p;
}

bool EnsureProgramFolder(const fs::path& home, const fs::path& defaults) {
  std::error_code ec;
  fs::create_directories(home, ec);
  if (ec) return false;
  if (!fs::is_directory(defaults, ec)) return true;
  bool ok = true;
  for (fs::recursive_directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    fs::path rel = fs::relative(it->path(), defaults, ec);
    if (ec) return false;
    if (rel.filename() == ".keep") continue;
    // Match existing names without regard to case, as the program does.
    fs::path target = ResolvePath(home, rel.generic_string());
    if (it->is_directory()) {
      if (!fs::exists(target)) fs::create_directories(target, ec);
      if (ec) ok = false;
    } else if (!fs::exists(target)) {
      fs::create_directories(target.parent_path(), ec);
      fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
      if (ec) ok = false;
    }
    ec.clear();
  }
  return ok && !ec;
}

namespace {

// A fingerprint of a file's bytes (FNV-1a, 64 bits), the same on every build.
std::string Fingerprint(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = digits[h & 15];
  return out;
}

}  // namespace

bool RefreshShippedFolder(const fs::path& home, const fs::path& defaults, std::string_view folder) {
  std::error_code ec;
  const fs::path source = defaults / std::string(folder);
  if (!fs::is_directory(source, ec)) return true;
  const fs::path target = ResolvePath(home, folder);
  const fs::path record = target / ".installati";
  // "<fingerprint> <relative path>" per line: each file as it was installed.
  std::map<std::string, std::string> installed;
  std::string bytes;
  if (ReadFileBytes(record, bytes)) {
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 17 && line[16] == ' ') installed[line.substr(17)] = line.substr(0, 16);
    }
  }
  bool ok = true;
  std::map<std::string, std::string> now;
  for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string rel = fs::relative(it->path(), source, ec).generic_string();
    if (ec) return false;
    std::string shipped;
    if (!ReadFileBytes(it->path(), shipped)) {
      ok = false;
      continue;
    }
    const std::string fresh = Fingerprint(shipped);
    const fs::path path = ResolvePath(target, rel);
    std::string present;
    const bool there = ReadFileBytes(path, present);
    const std::string current = there ? Fingerprint(present) : std::string();
    auto was = installed.find(rel);
    if (current == fresh) {
      now[rel] = fresh;
    } else if (!there || (was != installed.end() && was->second == current)) {
      // Missing, or still the program's own copy: the shipped file takes its place.
      fs::create_directories(path.parent_path(), ec);
      ec.clear();
      if (WriteFileReplacing(path, shipped) == WriteResult::Ok) now[rel] = fresh;
      else ok = false;
    } else if (was != installed.end()) {
      now[rel] = was->second;  // the user's own version: kept, and still known as changed
    }
  }
  if (ec) return false;
  if (now != installed) {
    std::string out;
    for (const auto& [rel, print] : now) out += print + " " + rel + "\r\n";
    if (WriteFileReplacing(record, out) != WriteResult::Ok) ok = false;
  }
  return ok;
}

}  // namespace kvt
