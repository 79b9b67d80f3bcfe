#include "core/program_folder.h"

#include <algorithm>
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

// The program's way of naming a file of its folder: "zemo\\quadri.csv".
std::string ProgramPathOf(std::string_view folder, std::string_view rel) {
  std::string out(folder);
  if (!out.empty() && !rel.empty()) out += '\\';
  out += rel;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// True when `path` (links resolved, the last one too) lies inside `home`: a
// link that leaves the program folder is neither read nor written through.
bool ReachedInside(const fs::path& path, const fs::path& home) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  return !ec && InsideFolder(resolved, home);
}

}  // namespace

bool EnsureProgramFolder(const fs::path& home, const fs::path& defaults, ShippedFilesReport* report) {
  std::error_code ec;
  fs::create_directories(home, ec);
  if (ec) return false;
  if (!fs::is_directory(defaults, ec)) return true;
  ShippedFilesReport local;
  ShippedFilesReport& out = report ? *report : local;
  bool ok = true;
  // The folder tree first (the shipped empty folders hold a ".keep").
  for (fs::recursive_directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_directory(fe)) continue;
    const std::string rel = fs::relative(it->path(), defaults, fe).generic_string();
    if (fe) return false;
    // Match existing names without regard to case, as the program does.
    const fs::path target = ResolvePath(home, rel);
    if (!ReachedInside(target, home)) {
      out.throughLinks.push_back(ProgramPathOf(rel, ""));
      it.disable_recursion_pending();
      ok = false;
      continue;
    }
    if (!fs::exists(target, fe)) fs::create_directories(target, fe);
    if (fe) ok = false;
  }
  if (ec) return false;
  // Then the files of each shipped folder, installed whole or not at all.
  for (fs::directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_directory(fe)) continue;
    const std::string folder = it->path().filename().string();
    if (std::find(out.throughLinks.begin(), out.throughLinks.end(), ProgramPathOf(folder, "")) !=
        out.throughLinks.end())
      continue;
    if (!RefreshShippedFolder(home, defaults, folder, &out)) ok = false;
  }
  return ok && !ec;
}

bool RefreshShippedFolder(const fs::path& home, const fs::path& defaults, std::string_view folder,
                          ShippedFilesReport* report) {
  std::error_code ec;
  const fs::path source = defaults / std::string(folder);
  if (!fs::is_directory(source, ec)) return true;
  ShippedFilesReport local;
  ShippedFilesReport& out = report ? *report : local;
  const fs::path target = ResolvePath(home, folder);
  if (!ReachedInside(target, home)) {
    out.throughLinks.push_back(ProgramPathOf(folder, ""));
    return false;
  }
  if (!fs::is_directory(target, ec)) {
    out.foldersMissing.push_back(ProgramPathOf(folder, ""));
    return false;
  }
  const fs::path record = target / ".installati";
  // "<fingerprint> <relative path>" per line: each file as it was installed.
  std::map<std::string, std::string> installed;
  std::string bytes;
  if (ReadFileBytes(record, bytes)) {
    out.bytesRead += bytes.size();
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 17 && line[16] == ' ') installed[line.substr(17)] = line.substr(0, 16);
    }
  }
  bool ok = true;
  std::map<std::string, std::string> now;
  for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    // A hidden file of the shipped tree (".keep" of an empty folder) is no
    // file of the program.
    if (!it->is_regular_file() || it->path().filename().string().front() == '.') continue;
    const std::string rel = fs::relative(it->path(), source, ec).generic_string();
    if (ec) return false;
    std::string shipped;
    if (!ReadFileBytes(it->path(), shipped)) {
      ok = false;
      continue;
    }
    out.bytesRead += shipped.size();
    const fs::path path = ResolvePath(target, rel);
    if (!ReachedInside(path, home)) {
      // A link leaving the program folder: told by the first name on the way
      // that leads out (a folder's link once for all its files).
      std::string told = ProgramPathOf(folder, rel);
      std::string walked;
      for (const fs::path& part : fs::path(rel)) {
        walked += (walked.empty() ? "" : "/") + part.string();
        if (!ReachedInside(ResolvePath(target, walked), home)) {
          told = ProgramPathOf(folder, walked);
          break;
        }
      }
      if (std::find(out.throughLinks.begin(), out.throughLinks.end(), told) == out.throughLinks.end())
        out.throughLinks.push_back(told);
      ok = false;
      continue;
    }
    const std::string fresh = Fingerprint(shipped);
    std::string present;
    const FileReadStatus read = ReadRegularFile(path, present);
    if (read == FileReadStatus::Ok) out.bytesRead += present.size();
    if (read != FileReadStatus::Ok && read != FileReadStatus::Missing) {
      // A folder, a pipe or a device stands in the file's place: left there.
      out.notFiles.push_back({ProgramPathOf(folder, rel), read});
      ok = false;
      continue;
    }
    const bool there = read == FileReadStatus::Ok;
    const std::string current = !there ? std::string() : present == shipped ? fresh : Fingerprint(present);
    auto was = installed.find(rel);
    // A copy cut short (by a full disk, before installs were whole) is no
    // one's work: shorter than shipped and the same as far as it goes.
    const bool cut = there && was == installed.end() && present.size() < shipped.size() &&
                     std::string_view(shipped).substr(0, present.size()) == present;
    if (current == fresh) {
      now[rel] = fresh;
    } else if (!there || cut || (was != installed.end() && was->second == current)) {
      // Missing, cut, or still the program's own copy: the shipped file takes its place.
      fs::create_directories(path.parent_path(), ec);
      ec.clear();
      const WriteResult written = WriteFileReplacing(path, shipped);
      if (written == WriteResult::Ok) {
        now[rel] = fresh;
      } else {
        out.notInstalled.push_back(ProgramPathOf(folder, rel));
        if (written == WriteResult::DiskFull) out.diskFull = true;
        if (was != installed.end()) now[rel] = was->second;
        ok = false;
      }
    } else if (was != installed.end()) {
      now[rel] = was->second;  // the user's own version: kept, and still known as changed
    }
  }
  if (ec) return false;
  if (now != installed) {
    std::string text;
    for (const auto& [rel, print] : now) text += print + " " + rel + "\r\n";
    if (const WriteResult r = WriteFileReplacing(record, text); r != WriteResult::Ok) {
      if (r == WriteResult::DiskFull) out.diskFull = true;
      ok = false;
    }
  }
  return ok;
}

}  // namespace kvt
