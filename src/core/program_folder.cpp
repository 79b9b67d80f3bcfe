#include "core/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "core/file_verdicts.h"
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

bool HoldsDefaults(const fs::path& folder) {
  std::error_code ec;
  return !folder.empty() && fs::is_directory(folder / "kvt", ec) && fs::is_directory(folder / "zemo", ec);
}

namespace {

// The folder named by the kBuildDefaultsFile of the build folder that holds
// `exe`, when it lies in one: the nearest folder above it with a
// CMakeCache.txt. Nothing for an installed program.
std::optional<fs::path> ReadBuildDefaultsFile(const fs::path& exe) {
  std::error_code ec;
  for (fs::path folder = exe.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (fs::is_regular_file(folder / "CMakeCache.txt", ec)) {
      std::string bytes;
      if (ReadRegularFile(folder / kBuildDefaultsFile, bytes, 64 * 1024) != FileReadStatus::Ok) return std::nullopt;
      const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
      if (line.empty() || line.front() != '/') return std::nullopt;
      return fs::path(line);
    }
    if (folder == folder.root_path()) break;
  }
  return std::nullopt;
}

}  // namespace

DefaultsLookup FindDefaultsFolder(const fs::path& executable) {
  DefaultsLookup out;
  const auto tryFolder = [&out](const fs::path& folder) {
    out.lookedIn.push_back(folder);
    if (HoldsDefaults(folder)) out.found = folder;
    return !out.found.empty();
  };
  // Named by hand: that folder or none, so a mistyped name is told.
  if (const char* d = std::getenv("KVT_DEFAULTS"); d && *d) {
    tryFolder(fs::path(d));
    return out;
  }
  if (executable.empty()) return out;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(executable, ec);
  if (ec) exe = executable;
  if (tryFolder(exe.parent_path().parent_path() / "share" / "kvt-serovanta")) return out;
  // A program run where it was built reads the sources' data/ (which the
  // build fills with the reduced tables), as its build folder names it.
  if (const std::optional<fs::path> data = ReadBuildDefaultsFile(exe)) tryFolder(*data);
  return out;
}

DefaultsLookup FindDefaultsFolder() {
  std::error_code ec;
  return FindDefaultsFolder(fs::read_symlink("/proc/self/exe", ec));
}

fs::path DefaultsFolder() {
  const DefaultsLookup lookup = FindDefaultsFolder();
  if (!lookup.found.empty()) return lookup.found;
  // Never "": a relative name would be read from the current folder.
  return lookup.lookedIn.empty() ? fs::path("/nonexistent/kvt-serovanta") : lookup.lookedIn.front();
}

bool IsNewProgramFolder(const fs::path& home) {
  std::error_code ec;
  return !fs::is_directory(ResolvePath(home, "zemo"), ec);
}

std::string DefaultsMissingWords(const DefaultsLookup& lookup, const fs::path& home) {
  std::string out = "Non si trovano i file con cui il programma comincia (archivi, tabelle dei ridotti, guida).\n";
  out += lookup.lookedIn.size() == 1 ? "Cercati nella cartella:\n" : "Cercati nelle cartelle:\n";
  for (const fs::path& p : lookup.lookedIn) out += "    " + p.string() + "\n";
  out += "La cartella del programma " + home.string() + " non è stata riempita.\n";
  out += "Reinstallare il programma, oppure indicare la cartella dei file con la variabile KVT_DEFAULTS.";
  return out;
}

std::vector<std::string> ParseShippedList(std::string_view bytes) {
  std::vector<std::string> out;
  TextReader lines{std::string(bytes)};
  for (std::string line; lines.ReadRawLine(line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '/') continue;
    if (std::any_of(line.begin(), line.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '\\'; }))
      continue;
    bool outward = false;
    for (std::size_t at = 0; at <= line.size();) {
      const std::size_t slash = std::min(line.find('/', at), line.size());
      const std::string_view part = std::string_view(line).substr(at, slash - at);
      if (part == "." || part == ".." || (part.empty() && slash < line.size())) outward = true;
      at = slash + 1;
    }
    if (!outward) out.push_back(std::move(line));
  }
  return out;
}

std::vector<std::string> MissingDefaults(const fs::path& defaults) {
  std::string bytes;
  if (ReadRegularFile(defaults / kShippedListFile, bytes, 16 << 20) != FileReadStatus::Ok) return {};
  std::vector<std::string> missing;
  std::vector<std::string> missingFolders;  // "help/": what lies under them is not named again
  for (const std::string& entry : ParseShippedList(bytes)) {
    if (std::any_of(missingFolders.begin(), missingFolders.end(),
                    [&](const std::string& f) { return entry.compare(0, f.size(), f) == 0; }))
      continue;
    const bool folder = entry.back() == '/';
    std::error_code ec;
    const fs::file_status st = fs::status(defaults / entry, ec);
    if (folder ? fs::is_directory(st) : fs::is_regular_file(st)) continue;
    std::string named = folder ? entry.substr(0, entry.size() - 1) : entry;
    for (char& c : named)
      if (c == '/') c = '\\';
    if (folder) {
      named += " (la cartella intera)";
      missingFolders.push_back(entry);
    }
    missing.push_back(std::move(named));
  }
  return missing;
}

std::string DefaultsIncompleteWords(const fs::path& defaults, const std::vector<std::string>& missing,
                                    std::size_t named) {
  std::string out = "Mancano alcuni dei file con cui il programma comincia, nella cartella " + defaults.string() + ":\n";
  for (std::size_t i = 0; i < missing.size() && i < named; ++i) out += "    " + missing[i] + "\n";
  if (missing.size() > named) out += "    ... e altri " + std::to_string(missing.size() - named) + "\n";
  out += "Il resto è stato installato nella cartella del programma.\n";
  out += "Reinstallare il programma per avere anche questi.";
  return out;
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

namespace {
// The files of the shipped `folders`, made durable in one step.
bool InstallShippedFolders(const fs::path& home, const fs::path& defaults, const std::vector<std::string>& folders,
                           ShippedFilesReport& out);
}  // namespace

bool EnsureProgramFolder(const fs::path& home, const fs::path& defaults, ShippedFilesReport* report) {
  std::error_code ec;
  fs::create_directories(home, ec);
  if (ec) return false;
  if (!fs::is_directory(defaults, ec)) return true;
  ShippedFilesReport local;
  ShippedFilesReport& out = report ? *report : local;
  bool ok = true;
  // The folder tree first, its empty folders too (installed empty, or holding
  // a ".keep" in the sources).
  for (fs::recursive_directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_directory(fe)) continue;
    const std::string rel = it->path().lexically_relative(defaults).generic_string();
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
  std::vector<std::string> folders;
  for (fs::directory_iterator it(defaults, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_directory(fe)) continue;
    const std::string folder = it->path().filename().string();
    if (std::find(out.throughLinks.begin(), out.throughLinks.end(), ProgramPathOf(folder, "")) !=
        out.throughLinks.end())
      continue;
    folders.push_back(folder);
  }
  if (ec) return false;
  return InstallShippedFolders(home, defaults, folders, out) && ok;
}

namespace {

// What tells that a file still has the content it had when last seen.
using Stamp = FileStamp;

// A fingerprint that holds for a file as long as it keeps its stamp.
struct Known {
  std::string print;
  Stamp stamp;
  bool operator==(const Known&) const = default;
};

// What the record says of one shipped file: its fingerprint as installed,
// and, when known, the fingerprints of its copy and of the shipped file
// with their stamps.
struct Recorded {
  std::string print;
  std::optional<Known> copy;
  std::optional<Known> shipped;
  bool operator==(const Recorded&) const = default;
};

bool IsFingerprint(std::string_view t) {
  return t.size() == 16 && std::all_of(t.begin(), t.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

template <typename Number>
bool ParseNumber(std::string_view t, Number& n) {
  const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), n);
  return err == std::errc() && end == t.data() + t.size() && !t.empty();
}

// "<fingerprint>,<size>,<written>,<changed>,<inode>", or nothing.
std::optional<Known> ParseKnown(std::string_view t) {
  std::string_view f[5];
  for (int i = 0; i < 5; ++i) {
    const std::size_t comma = i < 4 ? t.find(',') : t.size();
    if (comma == std::string_view::npos) return std::nullopt;
    f[i] = t.substr(0, comma);
    t.remove_prefix(std::min(t.size(), comma + 1));
  }
  Known k;
  if (!IsFingerprint(f[0]) || !ParseNumber(f[1], k.stamp.size) || !ParseNumber(f[2], k.stamp.written) ||
      !ParseNumber(f[3], k.stamp.changed) || !ParseNumber(f[4], k.stamp.inode))
    return std::nullopt;
  k.print = std::string(f[0]);
  return k;
}

std::string KnownText(const std::optional<Known>& k) {
  if (!k) return {};
  return k->print + "," + std::to_string(k->stamp.size) + "," + std::to_string(k->stamp.written) + "," +
         std::to_string(k->stamp.changed) + "," + std::to_string(k->stamp.inode);
}

// The record, one line per installed file, "<fingerprint> <relative path>",
// each followed by a line of what is known of its copy and of the shipped
// file: "+<copy>;<shipped>" (see ParseKnown; either may be empty). The
// second line holds no blank, so that a version that knew only the first
// kind of line (the 17th character a blank) passes over it; a folder whose
// record has no such lines reads every file once and records them.
std::map<std::string, Recorded> ParseRecord(std::string_view bytes) {
  std::map<std::string, Recorded> installed;
  Recorded* last = nullptr;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t nl = bytes.find('\n', pos);
    if (nl == std::string_view::npos) nl = bytes.size();
    std::string_view line = bytes.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > 17 && line[16] == ' ') {
      last = &(installed[std::string(line.substr(17))] = Recorded{std::string(line.substr(0, 16)), {}, {}});
    } else if (last && !line.empty() && line[0] == '+' && line.find(';') != std::string_view::npos) {
      const std::size_t semi = line.find(';');
      last->copy = ParseKnown(line.substr(1, semi - 1));
      last->shipped = ParseKnown(line.substr(semi + 1));
      last = nullptr;
    } else {
      last = nullptr;
    }
  }
  return installed;
}

std::string RecordText(const std::map<std::string, Recorded>& now) {
  std::string text;
  for (const auto& [rel, r] : now) {
    text += r.print + " " + rel + "\r\n";
    if (r.copy || r.shipped) text += "+" + KnownText(r.copy) + ";" + KnownText(r.shipped) + "\r\n";
  }
  return text;
}

// One shipped file and its copy, their bytes read only when a decision
// cannot be taken from the record and the sizes.
class ShippedFile {
 public:
  ShippedFile(fs::path shipped, const Stamp& shippedStamp, fs::path copy, const Stamp& copyStamp,
              const Recorded* recorded, std::uintmax_t& bytesRead)
      : shippedPath_(std::move(shipped)), copyPath_(std::move(copy)), bytesRead_(bytesRead) {
    shippedKnown_.stamp = shippedStamp;
    copyKnown_.stamp = copyStamp;
    if (recorded && recorded->shipped && recorded->shipped->stamp == shippedStamp) fresh_ = recorded->shipped->print;
    if (recorded && recorded->copy && recorded->copy->stamp == copyStamp) current_ = recorded->copy->print;
  }

  const Stamp& ShippedStamp() const { return shippedKnown_.stamp; }
  const Stamp& CopyStamp() const { return copyKnown_.stamp; }
  // What stood in the copy's place when it had to be read and could not.
  FileReadStatus CopyStatus() const { return copyStatus_; }
  bool Failed() const { return failed_; }

  const std::string* ShippedBytes() {
    if (!shippedRead_) {
      shippedRead_ = true;
      if (ReadFileBytes(shippedPath_, shipped_)) bytesRead_ += shipped_.size();
      else failed_ = true;
    }
    return failed_ ? nullptr : &shipped_;
  }
  const std::string* CopyBytes() {
    if (!copyRead_) {
      copyRead_ = true;
      copyStatus_ = ReadRegularFile(copyPath_, copy_);
      if (copyStatus_ == FileReadStatus::Ok) bytesRead_ += copy_.size();
      else failed_ = true;
    }
    return failed_ ? nullptr : &copy_;
  }
  // The shipped file's fingerprint and the copy's; nothing when unreadable.
  std::optional<std::string> Fresh() {
    if (!fresh_) {
      if (const std::string* bytes = ShippedBytes()) fresh_ = Fingerprint(*bytes);
    }
    return fresh_;
  }
  std::optional<std::string> Current() {
    if (!current_) {
      const std::string* bytes = CopyBytes();
      if (!bytes) return std::nullopt;
      current_ = shippedRead_ && !failed_ && *bytes == shipped_ && fresh_ ? *fresh_ : Fingerprint(*bytes);
    }
    return current_;
  }
  // The copy is the same as shipped.
  bool CopyAsShipped() {
    if (CopyStamp().size != ShippedStamp().size) return false;
    const std::optional<std::string> fresh = Fresh();
    const std::optional<std::string> current = Current();
    return current && fresh && *current == *fresh;
  }
  // The copy is shorter than shipped and the same as far as it goes.
  bool CopyCutShort() {
    if (CopyStamp().size >= ShippedStamp().size) return false;
    const std::string* copy = CopyBytes();
    const std::string* shipped = ShippedBytes();
    return copy && shipped && std::string_view(*shipped).substr(0, copy->size()) == *copy;
  }
  // The copy still has `print` (a file `size` bytes long when that is known).
  bool CopyIs(const std::string& print, std::optional<std::uintmax_t> size) {
    if (size && *size != CopyStamp().size) return false;
    const std::optional<std::string> current = Current();
    return current && *current == print;
  }

  // What is known now, for the record.
  std::optional<Known> KnownCopy() const {
    if (!current_) return std::nullopt;
    return Known{*current_, copyKnown_.stamp};
  }
  std::optional<Known> KnownShipped() const {
    if (!fresh_) return std::nullopt;
    return Known{*fresh_, shippedKnown_.stamp};
  }
  // After the shipped file is installed as the copy.
  void Installed(std::optional<Stamp> copyStamp) {
    current_.reset();
    if (copyStamp && fresh_) {
      copyKnown_.stamp = *copyStamp;
      current_ = fresh_;
    }
  }

 private:
  fs::path shippedPath_, copyPath_;
  std::uintmax_t& bytesRead_;
  Known shippedKnown_, copyKnown_;
  std::optional<std::string> fresh_, current_;
  std::string shipped_, copy_;
  bool shippedRead_ = false, copyRead_ = false, failed_ = false;
  FileReadStatus copyStatus_ = FileReadStatus::Ok;
};

// The size of `r`'s file as installed, when the record tells it.
std::optional<std::uintmax_t> InstalledSize(const Recorded& r) {
  if (r.copy && r.copy->print == r.print) return r.copy->stamp.size;
  if (r.shipped && r.shipped->print == r.print) return r.shipped->stamp.size;
  return std::nullopt;
}

// What stands at `path` for a reader, and its stamp when it is a file,
// without reading it and without waiting.
FileReadStatus ProbeWithStamp(const fs::path& path, Stamp& stamp) {
  FileReadStatus status = FileReadStatus::Failed;
  const int fd = OpenFileToRead(path, &status);
  if (fd < 0) return status;
  struct stat st {};
  if (::fstat(fd, &st) == 0) stamp = StampOf(st);
  else status = FileReadStatus::Failed;
  ::close(fd);
  return status;
}

}  // namespace

namespace {

// A folder's record, to be written once the files it names are on disk.
struct PendingRecord {
  fs::path path;
  std::string text;
  std::string name;  // as the program names it
};

// RefreshShippedFolder's files, each written with `durability`; the record
// that names them is left to the caller in `record` (when it changes),
// `wrote` is set when a file was written, and the files written without a
// flush of their own are added to `deferred`.
bool InstallShippedFiles(const fs::path& home, const fs::path& defaults, std::string_view folder,
                         ShippedFilesReport& out, Durability durability, std::optional<PendingRecord>& record,
                         bool& wrote, std::vector<std::string>& deferred) {
  std::error_code ec;
  const fs::path source = defaults / std::string(folder);
  if (!fs::is_directory(source, ec)) return true;
  const fs::path target = ResolvePath(home, folder);
  if (!ReachedInside(target, home)) {
    out.throughLinks.push_back(ProgramPathOf(folder, ""));
    return false;
  }
  if (!fs::is_directory(target, ec)) {
    out.foldersMissing.push_back(ProgramPathOf(folder, ""));
    return false;
  }
  const fs::path recordPath = target / ".installati";
  std::map<std::string, Recorded> installed;
  std::string recordBytes;
  if (ReadFileBytes(recordPath, recordBytes)) {
    out.bytesRead += recordBytes.size();
    installed = ParseRecord(recordBytes);
  }
  bool ok = true;
  std::map<std::string, Recorded> now;
  // A copy that is no link lies where its folder leads: each folder's way
  // is resolved once.
  std::map<fs::path, bool> folderInside;
  auto reachedInside = [&](const fs::path& path) {
    std::error_code le;
    if (fs::symlink_status(path, le).type() == fs::file_type::symlink) return ReachedInside(path, home);
    const auto [at, added] = folderInside.try_emplace(path.parent_path(), false);
    if (added) at->second = ReachedInside(path, home);
    return at->second;
  };
  for (fs::recursive_directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    // A hidden file of the shipped tree (".keep" of an empty folder) is no
    // file of the program.
    if (!it->is_regular_file() || it->path().filename().string().front() == '.') continue;
    const std::string rel = it->path().lexically_relative(source).generic_string();
    if (ec) return false;
    struct stat shippedStat {};
    if (::stat(it->path().c_str(), &shippedStat) != 0) {
      ok = false;
      continue;
    }
    const fs::path path = ResolvePath(target, rel);
    if (!reachedInside(path)) {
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
    Stamp copyStamp;
    const FileReadStatus probed = ProbeWithStamp(path, copyStamp);
    if (probed != FileReadStatus::Ok && probed != FileReadStatus::Missing) {
      // A folder, a pipe or a device stands in the file's place: left there.
      out.notFiles.push_back({ProgramPathOf(folder, rel), probed});
      ok = false;
      continue;
    }
    const bool there = probed == FileReadStatus::Ok;
    const auto was = installed.find(rel);
    const Recorded* recorded = was != installed.end() ? &was->second : nullptr;
    ShippedFile file(it->path(), StampOf(shippedStat), path, copyStamp, recorded, out.bytesRead);
    // Each question is answered from the record and the sizes when they
    // tell, from the bytes only when they do not.
    bool install = false;
    if (there && file.CopyAsShipped()) {
      install = false;
    } else if (!there) {
      install = true;
    } else if (!recorded) {
      // A copy cut short (by a full disk, before installs were whole) is no
      // one's work: shorter than shipped and the same as far as it goes.
      install = file.CopyCutShort();
    } else {
      // Still the program's own copy: it follows the shipped file.
      install = file.CopyIs(recorded->print, InstalledSize(*recorded));
    }
    if (file.Failed()) {
      if (file.CopyStatus() != FileReadStatus::Ok && file.CopyStatus() != FileReadStatus::Missing)
        out.notFiles.push_back({ProgramPathOf(folder, rel), file.CopyStatus()});
      if (recorded) now[rel] = *recorded;
      ok = false;
      continue;
    }
    if (install) {
      // Missing, cut, or still the program's own copy: the shipped file takes its place.
      const std::string* shipped = file.ShippedBytes();
      const std::optional<std::string> fresh = file.Fresh();
      if (!shipped || !fresh) {
        if (recorded) now[rel] = *recorded;
        ok = false;
        continue;
      }
      fs::create_directories(path.parent_path(), ec);
      ec.clear();
      // A copy the record vouches for is flushed before it takes the old
      // one's place: cut short there, it would no longer match the record
      // and would pass for the user's own, never mended.
      const Durability how = recorded ? Durability::Flushed : durability;
      const WriteResult written = WriteFileReplacing(path, *shipped, how);
      wrote = true;
      if (written == WriteResult::Ok) {
        if (how == Durability::Deferred) deferred.push_back(ProgramPathOf(folder, rel));
        struct stat st {};
        file.Installed(::stat(path.c_str(), &st) == 0 ? std::optional<Stamp>(StampOf(st)) : std::nullopt);
        now[rel] = Recorded{*fresh, file.KnownCopy(), file.KnownShipped()};
      } else {
        out.notInstalled.push_back(ProgramPathOf(folder, rel));
        if (written == WriteResult::DiskFull) out.diskFull = true;
        if (recorded) now[rel] = *recorded;
        ok = false;
      }
    } else if (file.KnownCopy() && file.KnownShipped() && file.KnownCopy()->print == file.KnownShipped()->print) {
      now[rel] = Recorded{file.KnownShipped()->print, file.KnownCopy(), file.KnownShipped()};  // as shipped
    } else if (recorded) {
      // The user's own version: kept, and still known as changed. What was
      // known and is not now stays: it names a stamp no file has any more
      // (a time of change never comes back), and rewriting the record for
      // it would only make each start write.
      now[rel] = Recorded{recorded->print, file.KnownCopy() ? file.KnownCopy() : recorded->copy,
                          file.KnownShipped() ? file.KnownShipped() : recorded->shipped};
    }
  }
  if (ec) return false;
  // A record not in the program's own form (lines it passed over, a name
  // told twice) is written again, so that it names each file once.
  if (now != installed || RecordText(now) != recordBytes) record = PendingRecord{recordPath, RecordText(now), ProgramPathOf(folder, ".installati")};
  return ok;
}

bool WriteRecord(const PendingRecord& record, ShippedFilesReport& out, Durability durability) {
  const WriteResult r = WriteFileReplacing(record.path, record.text, durability);
  if (r == WriteResult::DiskFull) out.diskFull = true;
  return r == WriteResult::Ok;
}

bool InstallShippedFolders(const fs::path& home, const fs::path& defaults, const std::vector<std::string>& folders,
                           ShippedFilesReport& out) {
  // The copies are made durable together: every file written, then one
  // flush of the file system, and only then the records that name them (a
  // start cut short before finds copies no record vouches for, compared
  // with the shipped files again), flushed in turn.
  bool ok = true, wrote = false;
  std::vector<PendingRecord> records;
  std::vector<std::string> deferred;
  for (const std::string& folder : folders) {
    std::optional<PendingRecord> record;
    if (!InstallShippedFiles(home, defaults, folder, out, Durability::Deferred, record, wrote, deferred)) ok = false;
    if (record) records.push_back(std::move(*record));
  }
  // A failed flush leaves the copies of this start unsure: they are told as
  // not installed (a full disk as such), and the next start, finding no
  // record that vouches for them, compares them with the shipped files again.
  const auto flushFailed = [&](WriteResult why, const std::vector<std::string>& unsure) {
    for (const std::string& file : unsure)
      if (std::find(out.notInstalled.begin(), out.notInstalled.end(), file) == out.notInstalled.end())
        out.notInstalled.push_back(file);
    if (why == WriteResult::DiskFull) out.diskFull = true;
    return false;
  };
  if (wrote) {
    if (const WriteResult flushed = FlushFileSystem(home); flushed != WriteResult::Ok)
      return flushFailed(flushed, deferred);
  }
  if (records.empty()) return ok;
  for (const PendingRecord& record : records)
    if (!WriteRecord(record, out, Durability::Deferred)) ok = false;
  if (const WriteResult flushed = FlushFileSystem(home); flushed != WriteResult::Ok) {
    // Only the records were left to the disk when no copy was.
    std::vector<std::string> unsure = deferred;
    if (unsure.empty())
      for (const PendingRecord& record : records) unsure.push_back(record.name);
    return flushFailed(flushed, unsure);
  }
  return ok;
}

}  // namespace

bool RefreshShippedFolder(const fs::path& home, const fs::path& defaults, std::string_view folder,
                          ShippedFilesReport* report) {
  ShippedFilesReport local;
  ShippedFilesReport& out = report ? *report : local;
  std::optional<PendingRecord> record;
  bool wrote = false;
  std::vector<std::string> deferred;
  bool ok = InstallShippedFiles(home, defaults, folder, out, Durability::Flushed, record, wrote, deferred);
  if (record && !WriteRecord(*record, out, Durability::Flushed)) ok = false;
  return ok;
}


}  // namespace kvt
