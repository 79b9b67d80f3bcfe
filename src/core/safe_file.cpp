#include "core/safe_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include "core/text_file.h"
#include "core/user_files.h"

namespace kvt {

namespace fs = std::filesystem;

namespace {
std::atomic<long long> gDiskFullAfter{-1};
std::atomic<long long> gWrittenSoFar{0};
std::mutex gNameNumbersMutex;
std::function<unsigned long long()> gNameNumbers;

constexpr std::string_view kTempMark = ".kvt-tmp-";
constexpr std::string_view kJournalPrefix = ".kvt-set-";
constexpr std::string_view kJournalHeader = "kvt-set 1";
// In a journal, in place of a temporary: the target is removed.
constexpr std::string_view kRemovalMark = "-";

unsigned long long UnguessableNumber() {
  unsigned long long n = 0;
  if (::getrandom(&n, sizeof n, 0) == static_cast<ssize_t>(sizeof n)) return n;
  static std::mutex m;
  static std::random_device device;
  std::lock_guard<std::mutex> lock(m);
  return (static_cast<unsigned long long>(device()) << 32) ^ device();
}

// A number nobody can guess, so that nothing can be planted in advance at
// the name of a temporary still to come.
unsigned long long NameNumber() {
  {
    std::lock_guard<std::mutex> lock(gNameNumbersMutex);
    if (gNameNumbers) return gNameNumbers();
  }
  return UnguessableNumber();
}

std::string Suffix() { return std::to_string(::getpid()) + "-" + std::to_string(NameNumber()); }

fs::path TempNameFor(const fs::path& target) {
  return target.parent_path() / ("." + target.filename().string() + std::string(kTempMark) + Suffix());
}

bool NoteOutsideTemporary(const fs::path& temp);
void ForgetOutsideTemporary(const fs::path& temp);

// Makes a new temporary beside `target`: created here and now, never a file,
// a link or anything else that stood at its name (another name is tried).
// `noted`: one outside the program folder is noted in its record first, so
// that from the moment it exists a kill leaves it named there.
int CreateTemporaryBeside(const fs::path& target, fs::path& temp, bool noted = false) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    temp = TempNameFor(target);
    const bool inRecord = noted && NoteOutsideTemporary(temp);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    const int error = errno;
    if (inRecord) ForgetOutsideTemporary(temp);  // what stands at the name is not ours
    errno = error;
    if (errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

WriteResult ErrnoResult() {
  return (errno == ENOSPC || errno == EDQUOT) ? WriteResult::DiskFull : WriteResult::Failed;
}

std::atomic<long long> gFlushes{0};
// The simulated failing flushes of the file system: how many pass, and how
// many were made since it was set.
std::atomic<long long> gFlushesAllowed{-1};
std::atomic<long long> gFileSystemFlushes{0};

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ++gFlushes;
  ::fsync(fd);
  ::close(fd);
}

// "<digits>-<digits>" to its end; the first number is the process id.
bool PidAndCounter(std::string_view t, long long* pid) {
  const std::size_t dash = t.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 >= t.size() || dash > 10) return false;
  long long p = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i == dash) continue;
    if (t[i] < '0' || t[i] > '9') return false;
    if (i < dash) p = p * 10 + (t[i] - '0');
  }
  if (pid) *pid = p;
  return true;
}

bool ProcessRunning(long long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool IsJournalName(std::string_view name, long long* pid) {
  return name.substr(0, kJournalPrefix.size()) == kJournalPrefix &&
         PidAndCounter(name.substr(kJournalPrefix.size()), pid);
}

// The real path of the program folder, resolved once for as long as the
// same folder stands at its name (a start checks thousands of files against
// it): a folder put in its place is resolved again.
fs::path CanonicalRoot(const fs::path& home) {
  struct Resolved {
    fs::path name, real;
    dev_t device = 0;
    ino_t inode = 0;
  };
  static std::mutex mutex;
  static Resolved last;
  struct stat st {};
  if (::stat(home.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(home, ec);
    return ec ? fs::path() : real;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The real path must still name that folder too: the folder moved and
    // a link to its new place put at the name keeps the inode, while its
    // old real path may now hold another folder.
    struct stat at {};
    if (last.name == home && last.device == st.st_dev && last.inode == st.st_ino &&
        ::stat(last.real.c_str(), &at) == 0 && at.st_dev == st.st_dev && at.st_ino == st.st_ino)
      return last.real;
  }
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(home, ec);
  if (ec) return {};
  std::lock_guard<std::mutex> lock(mutex);
  last = {home, real, st.st_dev, st.st_ino};
  return real;
}

// `real` (a folder's real path, as the system tells it) with `name` in it
// lies inside the real program folder `root`.
bool ResolvedInside(const fs::path& real, const fs::path& name, const fs::path& root) {
  const fs::path rel = real.lexically_normal().lexically_relative(root);
  if (root.empty() || rel.empty() || rel.is_absolute()) return false;
  for (const fs::path& part : rel)
    if (part == "..") return false;
  return !name.empty() && name != "." && name != "..";
}

}  // namespace

bool InsideFolder(const fs::path& target, const fs::path& home) {
  std::error_code ec;
  const fs::path root = CanonicalRoot(home);
  if (root.empty()) return false;
  const fs::path folder = fs::weakly_canonical(target.parent_path(), ec);
  if (ec) return false;
  const fs::path rel = folder.lexically_relative(root);
  if (rel.empty() || rel.is_absolute()) return false;
  for (const fs::path& part : rel)
    if (part == "..") return false;
  const fs::path name = target.filename();
  return !name.empty() && name != "." && name != "..";
}

// ------------------------------------------------- files of the program folder

namespace {

std::mutex gProgramFolderMutex;
fs::path gProgramFolder;

fs::path ProgramFolder() {
  std::lock_guard<std::mutex> lock(gProgramFolderMutex);
  return gProgramFolder;
}

std::atomic<NoKindWrites> gNoKindWrites{NoKindWrites::Noted};
std::mutex gNoKindMutex;
std::vector<fs::path> gWritesOfNoKind;

// True when `target` may be written: a file of some kind of the list, or
// (noted) one of none while such writes are not refused.
bool KindAllowsWrite(const fs::path& target) {
  const NoKindWrites how = gNoKindWrites.load();
  if (how == NoKindWrites::Written || UserFileKindOf(target)) return true;
  {
    std::lock_guard<std::mutex> lock(gNoKindMutex);
    // A program that goes on writing such a file keeps one note of it.
    if (gWritesOfNoKind.size() < 64 &&
        std::find(gWritesOfNoKind.begin(), gWritesOfNoKind.end(), target) == gWritesOfNoKind.end())
      gWritesOfNoKind.push_back(target);
  }
  return how != NoKindWrites::Refused;
}

fs::path AbsoluteNormal(const fs::path& p) {
  std::error_code ec;
  const fs::path a = fs::absolute(p, ec);
  fs::path n = (ec ? p : a).lexically_normal();
  if (!n.empty() && n.filename().empty()) n = n.parent_path();  // "a/b/" as "a/b"
  return n;
}

// True when `path` is named inside `root` (by the names, no link resolved).
bool NamedUnder(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p)
    if (p == path.end() || *p != *r) return false;
  return true;
}

bool NamedInside(const fs::path& path, const fs::path& home) {
  return !home.empty() && NamedUnder(AbsoluteNormal(path), AbsoluteNormal(home));
}

// A file the program names inside its folder that a link takes out of it.
bool LeadsOutOfProgramFolder(const fs::path& target) {
  const fs::path home = ProgramFolder();
  return NamedInside(target, home) && !InsideFolder(target, AbsoluteNormal(home));
}

// The one check before a file's name is deleted or renamed: the folder of
// `path`, opened, and when `path` is named inside `home` only a folder that
// lies inside it, the folder opened being the one checked (a link swapped in
// on the way meanwhile changes nothing). -1 with the reason.
int OpenFolderToChange(const fs::path& home, const fs::path& path, ProgramFileStatus* why) {
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") {
    *why = ProgramFileStatus::Failed;
    return -1;
  }
  const bool named = NamedInside(path, home);
  std::error_code ec;
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (named) folder = fs::weakly_canonical(folder, ec);
  if (ec) {
    *why = named ? ProgramFileStatus::OutsideFolder : ProgramFileStatus::Failed;
    return -1;
  }
  if (named && !ResolvedInside(folder, name, CanonicalRoot(home))) {
    *why = ProgramFileStatus::OutsideFolder;
    return -1;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (named ? O_NOFOLLOW : 0));
  if (fd < 0) {
    *why = errno == ENOENT || errno == ENOTDIR ? ProgramFileStatus::Missing
           : errno == ELOOP                    ? ProgramFileStatus::OutsideFolder
                                               : ProgramFileStatus::Failed;
    return -1;
  }
  if (named) {
    char real[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), real, sizeof real);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof real &&
        !ResolvedInside(fs::path(std::string(real, static_cast<std::size_t>(n))), name, CanonicalRoot(home))) {
      ::close(fd);
      *why = ProgramFileStatus::OutsideFolder;
      return -1;
    }
  }
  return fd;
}

// `plainFileOnly`: nothing but a plain file is removed (NotAFile for a link
// or a device, neither it nor what it leads to touched).
ProgramFileStatus RemoveName(const fs::path& home, const fs::path& path, bool plainFileOnly = false) {
  ProgramFileStatus why = ProgramFileStatus::Failed;
  const int dir = OpenFolderToChange(home, path, &why);
  if (dir < 0) return why == ProgramFileStatus::Missing ? ProgramFileStatus::NoFile : why;
  const std::string name = path.filename().string();
  ProgramFileStatus out = ProgramFileStatus::Ok;
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    out = errno == ENOENT ? ProgramFileStatus::NoFile : ProgramFileStatus::Failed;
  else if (S_ISDIR(st.st_mode))
    out = ProgramFileStatus::Folder;
  else if (plainFileOnly && !S_ISREG(st.st_mode))
    out = ProgramFileStatus::NotAFile;
  else if (::unlinkat(dir, name.c_str(), 0) != 0)
    out = errno == ENOENT ? ProgramFileStatus::NoFile
          : errno == EISDIR ? ProgramFileStatus::Folder
                            : ProgramFileStatus::Failed;
  ::close(dir);
  return out;
}

// Renames `from` over `to` through the same check on both folders.
bool RenameName(const fs::path& home, const fs::path& from, const fs::path& to) {
  ProgramFileStatus why = ProgramFileStatus::Failed;
  const int fromDir = OpenFolderToChange(home, from, &why);
  if (fromDir < 0) return false;
  const int toDir = OpenFolderToChange(home, to, &why);
  if (toDir < 0) {
    ::close(fromDir);
    return false;
  }
  const bool ok = ::renameat(fromDir, from.filename().c_str(), toDir, to.filename().c_str()) == 0;
  ::close(fromDir);
  ::close(toDir);
  return ok;
}

// Removes a file (or a link) of a set; true when none is there any more.
bool RemoveFileOf(const fs::path& home, const fs::path& target) {
  const ProgramFileStatus st = RemoveName(home, target);
  return st == ProgramFileStatus::Ok || st == ProgramFileStatus::NoFile;
}

}  // namespace

ProgramFileStatus RemoveProgramFile(const fs::path& home, const fs::path& path) { return RemoveName(home, path); }

// ------------------------------------------ temporaries outside the folder

namespace {

constexpr std::string_view kRecordPrefix = ".kvt-out-";
constexpr std::string_view kRecordHeader = "kvt-out 1";
// A record holds a few lines a job; one larger was not written by the program.
constexpr std::uintmax_t kLargestRecord = 16 << 20;

// The temporaries this process made beside files outside the program folder
// and has not yet renamed or removed, and the record in the program folder
// that names them: "+<path>" once noted (before the file exists), "-<path>"
// once gone. The record goes when the last of them does.
struct OutsideTemporaries {
  std::mutex mutex;
  fs::path home, record;
  std::set<fs::path> live;
};

OutsideTemporaries& Outside() {
  static OutsideTemporaries outside;
  return outside;
}

// One line at the record's end (the record made first, with its header,
// when `fresh`); `flush`: on disk before the file it names is made.
bool WriteToRecord(const fs::path& home, const fs::path& record, const std::string& line, bool fresh, bool flush) {
  const int fd = OpenProgramFileToWrite(home, record, fresh ? WriteOpening::Truncate : WriteOpening::Append);
  if (fd < 0) return false;
  const std::string text = fresh ? std::string(kRecordHeader) + "\n" + line : line;
  std::size_t off = 0;
  bool ok = true;
  while (ok && off < text.size()) {
    const ssize_t n = ::write(fd, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) off += static_cast<std::size_t>(n);
  }
  if (ok && flush) ok = ::fdatasync(fd) == 0;
  ::close(fd);
  return ok;
}

bool NoteOutsideTemporary(const fs::path& temp) {
  const fs::path home = ProgramFolder();
  // Inside the program folder, the start-up's sweep of its folders finds it.
  if (home.empty() || NamedInside(temp, home)) return false;
  const fs::path named = AbsoluteNormal(temp);
  // A name no line can hold is not noted (the temporary is made all the same:
  // the print or the export must not fail on the program folder's account).
  if (named.native().find('\n') != std::string::npos) return false;
  OutsideTemporaries& o = Outside();
  std::lock_guard<std::mutex> lock(o.mutex);
  const bool fresh = o.record.empty();
  if (fresh) {
    o.home = home;
    o.record = home / (std::string(kRecordPrefix) + std::to_string(::getpid()) + "-" + std::to_string(UnguessableNumber()));
  }
  if (!WriteToRecord(o.home, o.record, "+" + named.native() + "\n", fresh, true)) {
    if (fresh && o.live.empty()) {
      RemoveName(o.home, o.record);
      o.record.clear();
    }
    return false;
  }
  o.live.insert(named);
  return true;
}

void ForgetOutsideTemporary(const fs::path& temp) {
  OutsideTemporaries& o = Outside();
  std::lock_guard<std::mutex> lock(o.mutex);
  const fs::path named = AbsoluteNormal(temp);
  if (o.live.erase(named) == 0) return;
  if (o.live.empty()) {
    RemoveName(o.home, o.record);
    o.record.clear();
  } else {
    WriteToRecord(o.home, o.record, "-" + named.native() + "\n", false, false);
  }
}

// The one rule for removing a file outside the program folder unasked: the
// name a record of process `pid` noted, absolute and without "." or "..",
// whose last part is one of the program's temporary names (not a journal)
// made by that same process. RemoveName then removes it only when a plain
// file stands there: a link is never followed nor removed, a folder, pipe
// or device left.
bool IsNotedTemporary(const fs::path& path, long long pid) {
  if (!path.is_absolute() || path != path.lexically_normal() || path.filename().empty()) return false;
  const std::string name = path.filename().string();
  long long made = 0;
  if (!IsProgramTemporaryName(name, &made) || name.starts_with(kJournalPrefix)) return false;
  return made == pid;
}

bool FinishJournal(const fs::path& folder, const fs::path& journal, const fs::path& home);

// A set's journal that a record of process `pid` noted beside files outside
// the program folder: absolute, without "." or "..", under a journal's name
// of that same process.
bool IsNotedJournal(const fs::path& path, long long pid) {
  if (!path.is_absolute() || path != path.lexically_normal() || path.filename().empty()) return false;
  long long made = 0;
  return IsJournalName(path.filename().string(), &made) && made == pid;
}

// Finishes the sets whose journals the records of processes no longer
// running note outside the program folder (each within its own folder),
// removes the temporaries they note, then the records.
void RemoveNotedTemporaries(const fs::path& home, CleanupCount& c) {
  std::error_code ec;
  std::vector<std::pair<fs::path, long long>> records;
  for (const auto& e : fs::directory_iterator(home, ec)) {
    const std::string name = e.path().filename().string();
    long long pid = 0;
    std::error_code fe;
    if (!name.starts_with(kRecordPrefix) || !PidAndCounter(std::string_view(name).substr(kRecordPrefix.size()), &pid) ||
        e.is_symlink(fe) || !e.is_regular_file(fe) || ProcessRunning(pid))
      continue;
    records.emplace_back(e.path(), pid);
  }
  for (const auto& [record, pid] : records) {
    std::string bytes;
    if (ReadRegularFile(record, bytes, kLargestRecord) == FileReadStatus::Ok) {
      std::set<fs::path> noted;
      std::size_t at = 0;
      bool header = true;
      // Only whole lines: a kill while a line was written leaves it without its end.
      for (std::size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string_view line(bytes.data() + at, end - at);
        if (header) {
          if (line != kRecordHeader) break;
          header = false;
        } else if (line.size() > 1 && line[0] == '+') {
          noted.insert(fs::path(std::string(line.substr(1))));
        } else if (line.size() > 1 && line[0] == '-') {
          noted.erase(fs::path(std::string(line.substr(1))));
        }
      }
      // A set decided before the kill is finished first: its journal names
      // temporaries that are noted too.
      for (const fs::path& journal : noted) {
        std::error_code fe;
        if (!IsNotedJournal(journal, pid) || fs::symlink_status(journal, fe).type() != fs::file_type::regular) continue;
        if (FinishJournal(journal.parent_path(), journal, journal.parent_path())) ++c.setsFinished;
        RemoveName(home, journal, true);
      }
      for (const fs::path& temp : noted)
        if (IsNotedTemporary(temp, pid) && RemoveName(home, temp, true) == ProgramFileStatus::Ok) ++c.temporariesRemoved;
    }
    RemoveName(home, record);
  }
}

}  // namespace

fs::path TemporaryPathBeside(const fs::path& target) {
  if (LeadsOutOfProgramFolder(target) || !KindAllowsWrite(target)) return {};
  fs::path temp;
  const int fd = CreateTemporaryBeside(target, temp, true);
  if (fd < 0) return {};
  ::close(fd);
  return temp;
}

ProgramFileStatus RemoveTemporary(const fs::path& temp) {
  const ProgramFileStatus st = RemoveName(ProgramFolder(), temp);
  if (st == ProgramFileStatus::Ok || st == ProgramFileStatus::NoFile) ForgetOutsideTemporary(temp);
  return st;
}

bool ReplaceWithTemporary(const fs::path& temp, const fs::path& target) {
  if (temp.empty()) return false;
  const fs::path home = ProgramFolder();
  if (RenameName(home, temp, target)) {
    ForgetOutsideTemporary(temp);
    return true;
  }
  // The rename's failure is the answer, whatever the removal does.
  (void)RemoveTemporary(temp);
  return false;
}

WriteResult InstallTemporary(const fs::path& temp, const fs::path& target) {
  if (temp.empty()) return WriteResult::Failed;
  const fs::path home = ProgramFolder();
  WriteResult result = WriteResult::Ok;
  const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    result = WriteResult::Failed;
  } else {
    // The writer's bytes count against a simulated full disk as the program's own do.
    const long long limit = gDiskFullAfter.load();
    if (limit >= 0 && gWrittenSoFar.load() + st.st_size > limit)
      result = WriteResult::DiskFull;
    else
      gWrittenSoFar += st.st_size;
    if (result == WriteResult::Ok && ::fsync(fd) != 0) result = ErrnoResult();
  }
  if (fd >= 0) ::close(fd);
  if (result == WriteResult::Ok && !RenameName(home, temp, target)) result = WriteResult::Failed;
  if (result != WriteResult::Ok) (void)RemoveTemporary(temp);
  else ForgetOutsideTemporary(temp);
  return result;
}

WriteResult FailedWriteCause(const fs::path& temp, int error) {
  std::error_code ec;
  const long long limit = gDiskFullAfter.load();
  if (error == ENOSPC || error == EDQUOT) return WriteResult::DiskFull;
  if (limit >= 0 && gWrittenSoFar.load() >= limit) return WriteResult::DiskFull;
  // A writer that keeps errno to itself: a disk left with less than a
  // block's room is what stopped it.
  constexpr std::uintmax_t kRoomOfAFullDisk = 1 << 20;
  const fs::space_info room = fs::space(temp.parent_path().empty() ? fs::path(".") : temp.parent_path(), ec);
  if (!ec && room.available < kRoomOfAFullDisk) return WriteResult::DiskFull;
  return WriteResult::Failed;
}

fs::path CurrentProgramFolder() { return ProgramFolder(); }

NoKindWrites SetWritesOfNoKind(NoKindWrites how) { return gNoKindWrites.exchange(how); }

std::vector<fs::path> TakeWritesOfNoKind() {
  std::lock_guard<std::mutex> lock(gNoKindMutex);
  return std::exchange(gWritesOfNoKind, {});
}

fs::path SetProgramFolder(fs::path home) {
  std::lock_guard<std::mutex> lock(gProgramFolderMutex);
  return std::exchange(gProgramFolder, std::move(home));
}

int OpenProgramFileToWrite(const fs::path& home, const fs::path& path, WriteOpening how, ProgramFileStatus* status) {
  auto refuse = [&](ProgramFileStatus why) {
    if (status) *status = why;
    return -1;
  };
  if (!InsideFolder(path, home)) return refuse(ProgramFileStatus::OutsideFolder);
  if (!KindAllowsWrite(path)) return refuse(ProgramFileStatus::Failed);
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
  if (ec) return refuse(ProgramFileStatus::Failed);
  fs::path target = folder / path.filename();
  fs::file_status st = fs::symlink_status(target, ec);
  if (st.type() == fs::file_type::symlink) {
    // Followed only to a file that is there, inside the folder.
    const fs::path reached = fs::canonical(target, ec);
    if (ec) return refuse(ProgramFileStatus::DanglingLink);
    if (!InsideFolder(reached, home)) return refuse(ProgramFileStatus::OutsideFolder);
    target = reached;
    st = fs::symlink_status(target, ec);
  }
  // Looked at before it is opened: opening a pipe or a device to write may
  // wait, or do something of its own.
  switch (st.type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular: break;
    case fs::file_type::directory: return refuse(ProgramFileStatus::Folder);
    default: return refuse(ProgramFileStatus::NotAFile);
  }
  // Without waiting and without following a link that appeared meanwhile.
  int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  if (how == WriteOpening::Append) flags |= O_APPEND;
  int fd = ::open(target.c_str(), flags, 0644);
  if (fd < 0) {
    switch (errno) {
      case ENXIO: return refuse(ProgramFileStatus::NotAFile);
      case EISDIR: return refuse(ProgramFileStatus::Folder);
      case ENOENT:
      case ENOTDIR: return refuse(ProgramFileStatus::Missing);
      case ENOSPC:
      case EDQUOT: return refuse(ProgramFileStatus::DiskFull);
      default: return refuse(ProgramFileStatus::Failed);
    }
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    const bool isFolder = S_ISDIR(opened.st_mode);
    ::close(fd);
    return refuse(isFolder ? ProgramFileStatus::Folder : ProgramFileStatus::NotAFile);
  }
  if (opened.st_nlink > 1) {
    // Another name shares the file (one outside the folder, maybe): what is
    // appended would show there. What is emptied gets a file of its own.
    ::close(fd);
    if (how == WriteOpening::Append) return refuse(ProgramFileStatus::SharedFile);
    if (const ProgramFileStatus removed = RemoveName(home, target); removed != ProgramFileStatus::Ok)
      return refuse(removed);
    fd = ::open(target.c_str(), flags | O_EXCL, 0644);
    if (fd < 0) return refuse(errno == ENOSPC || errno == EDQUOT ? ProgramFileStatus::DiskFull : ProgramFileStatus::Failed);
  }
  // Emptied only now that it is known as a plain file.
  if (how == WriteOpening::Truncate && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return refuse(ProgramFileStatus::Failed);
  }
  if (const int fl = ::fcntl(fd, F_GETFL); fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  if (status) *status = ProgramFileStatus::Ok;
  return fd;
}

namespace {
ProgramFileStatus OpenAndClose(const fs::path& home, const fs::path& path, WriteOpening how) {
  ProgramFileStatus status = ProgramFileStatus::Failed;
  if (const int fd = OpenProgramFileToWrite(home, path, how, &status); fd >= 0) ::close(fd);
  return status;
}
}  // namespace

ProgramFileStatus CreateProgramFileWhenMissing(const fs::path& home, const fs::path& path) {
  const ProgramFileStatus st = OpenAndClose(home, path, WriteOpening::Append);
  // A plain file is there: nothing is written to it.
  return st == ProgramFileStatus::SharedFile ? ProgramFileStatus::Ok : st;
}

ProgramFileStatus EmptyProgramFile(const fs::path& home, const fs::path& path) {
  return OpenAndClose(home, path, WriteOpening::Truncate);
}

std::string NotWrittenWords(ProgramFileStatus status) {
  switch (status) {
    case ProgramFileStatus::Ok: return {};
    case ProgramFileStatus::OutsideFolder: return "un collegamento che porta fuori dalla cartella del programma";
    case ProgramFileStatus::DanglingLink: return "un collegamento a un file che non c'e";
    case ProgramFileStatus::Folder: return "una cartella al posto del file";
    case ProgramFileStatus::NotAFile: return "una pipe o un dispositivo al posto del file";
    case ProgramFileStatus::Missing: return "la cartella del file manca";
    case ProgramFileStatus::DiskFull: return "spazio sul disco esaurito";
    case ProgramFileStatus::Failed: return "il file non si può scrivere";
    case ProgramFileStatus::SharedFile: return "un file che ha anche un altro nome (un collegamento fisso)";
    case ProgramFileStatus::NoFile: return "il file non c'e";
  }
  return {};
}

std::string NotRemovedWords(ProgramFileStatus status) {
  switch (status) {
    case ProgramFileStatus::NoFile: return "file inesistente";
    case ProgramFileStatus::Failed: return "il file non si può eliminare";
    default: return NotWrittenWords(status);
  }
}

long long SimulateDiskFullAfter(long long bytesAllowed) {
  gWrittenSoFar = 0;
  return gDiskFullAfter.exchange(bytesAllowed);
}

std::function<unsigned long long()> SetTemporaryNameNumbers(std::function<unsigned long long()> numbers) {
  std::lock_guard<std::mutex> lock(gNameNumbersMutex);
  return std::exchange(gNameNumbers, std::move(numbers));
}

// ------------------------------------------------------------ ReplacingFile

ReplacingFile::ReplacingFile(fs::path target, Durability durability)
    : target_(std::move(target)), durability_(durability) {
  if (LeadsOutOfProgramFolder(target_) || !KindAllowsWrite(target_)) {
    status_ = WriteResult::Failed;
    return;
  }
  // Beside a file outside the program folder (an export, a copy to a
  // medium), noted for the next start-up, which sweeps only its own folders.
  fd_ = CreateTemporaryBeside(target_, temp_, true);
  if (fd_ < 0) status_ = ErrnoResult();
  buffer_.reserve(1 << 20);
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (fd_ >= 0 || prepared_) DropTemporary();
}

void ReplacingFile::DropTemporary() {
  const ProgramFileStatus st = RemoveName(ProgramFolder(), temp_);
  if (st == ProgramFileStatus::Ok || st == ProgramFileStatus::NoFile) ForgetOutsideTemporary(temp_);
}

bool ReplacingFile::Flush() {
  std::size_t off = 0;
  while (off < buffer_.size()) {
    long long limit = gDiskFullAfter.load();
    std::size_t chunk = buffer_.size() - off;
    if (limit >= 0) {
      long long room = limit - gWrittenSoFar.load();
      if (room <= 0) {
        status_ = WriteResult::DiskFull;
        return false;
      }
      if (static_cast<long long>(chunk) > room) chunk = static_cast<std::size_t>(room);
    }
    ssize_t n = ::write(fd_, buffer_.data() + off, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      status_ = ErrnoResult();
      return false;
    }
    gWrittenSoFar += n;
    off += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0 || status_ != WriteResult::Ok) return false;
  buffer_.append(bytes);
  if (buffer_.size() >= (1 << 20)) return Flush();
  return true;
}

WriteResult ReplacingFile::Prepare() {
  if (fd_ < 0) return status_ == WriteResult::Ok && !prepared_ ? WriteResult::Failed : status_;
  if (status_ == WriteResult::Ok) Flush();
  if (status_ == WriteResult::Ok && durability_ == Durability::Flushed) {
    ++gFlushes;
    if (::fsync(fd_) != 0) status_ = ErrnoResult();
  }
  ::close(fd_);
  fd_ = -1;
  prepared_ = true;
  if (status_ != WriteResult::Ok) {
    DropTemporary();
    prepared_ = false;
  }
  return status_;
}

bool ReplacingFile::Install() {
  if (!prepared_ || status_ != WriteResult::Ok) return false;
  if (!RenameName(ProgramFolder(), temp_, target_)) {
    status_ = WriteResult::Failed;
    return false;
  }
  ForgetOutsideTemporary(temp_);
  prepared_ = false;
  return true;
}

WriteResult ReplacingFile::Commit() {
  if (Prepare() != WriteResult::Ok) return status_;
  if (!Install()) {
    DropTemporary();
    prepared_ = false;
  }
  return status_;
}

WriteResult WriteFileReplacing(const fs::path& path, std::string_view bytes, Durability durability) {
  ReplacingFile f(path, durability);
  if (!f.IsOpen()) return f.Status();
  f.Write(bytes);
  return f.Commit();
}

long long FileSystemFlushes() { return gFlushes.load(); }

long long SimulateFailedFlushesAfter(long long flushesAllowed) {
  gFileSystemFlushes = 0;
  return gFlushesAllowed.exchange(flushesAllowed);
}

WriteResult FlushFileSystem(const fs::path& folder) {
  ++gFlushes;
  const long long allowed = gFlushesAllowed.load();
  if (allowed >= 0 && ++gFileSystemFlushes > allowed) return WriteResult::DiskFull;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    const int r = ::syncfs(fd);
    const int error = errno;
    ::close(fd);
    if (r == 0) return WriteResult::Ok;
    if (error == ENOSPC || error == EDQUOT) return WriteResult::DiskFull;
    if (error == EIO) return WriteResult::Failed;
  }
  ::sync();
  return WriteResult::Ok;
}

// ------------------------------------------------------------- ReplacingSet

ReplacingSet::ReplacingSet() = default;
ReplacingSet::~ReplacingSet() = default;  // uncommitted temporaries go with their files

ReplacingFile& ReplacingSet::Add(const fs::path& target) {
  files_.push_back(std::make_unique<ReplacingFile>(target));
  return *files_.back();
}

bool ReplacingSet::AddBytes(const fs::path& target, std::string_view bytes) {
  ReplacingFile& f = Add(target);
  return f.Write(bytes) && f.FlushBuffer();
}

void ReplacingSet::Remove(const fs::path& target) { removals_.push_back(target); }

WriteResult ReplacingSet::Status() const {
  for (const auto& f : files_)
    if (f->Status() != WriteResult::Ok) return f->Status();
  return WriteResult::Ok;
}

WriteResult ReplacingSet::Prepare() {
  if (committed_) return WriteResult::Failed;
  for (auto& f : files_)
    if (f->Prepare() != WriteResult::Ok) return f->Status();
  return WriteResult::Ok;
}

WriteResult ReplacingSet::Commit() {
  if (files_.empty() && removals_.empty()) return WriteResult::Ok;
  if (committed_) return WriteResult::Failed;
  if (const WriteResult prepared = Prepare(); prepared != WriteResult::Ok) {
    committed_ = true;
    return prepared;
  }
  committed_ = true;
  if (files_.size() == 1 && removals_.empty())
    return files_[0]->Install() ? WriteResult::Ok : files_[0]->Status();
  // A folder where a file of the set goes would stop the renames half way:
  // the set fails before the first one.
  for (auto& f : files_) {
    std::error_code ec;
    if (fs::symlink_status(f->Target(), ec).type() == fs::file_type::directory) {
      f->status_ = WriteResult::Failed;
      return WriteResult::Failed;
    }
  }

  // The journal: every target with its temporary (or the removal mark),
  // relative to the journal's folder. It appears whole (itself written by
  // rename) or not at all.
  const fs::path folder = (files_.empty() ? removals_[0] : files_[0]->Target()).parent_path();
  const fs::path journalPath = folder / (std::string(kJournalPrefix) + Suffix());
  std::string journal = std::string(kJournalHeader) + "\n";
  for (const auto& f : files_) {
    journal += f->Target().lexically_relative(folder).generic_string();
    journal += '\t';
    journal += f->TempPath().filename().string();
    journal += '\n';
  }
  for (const fs::path& r : removals_) {
    journal += r.lexically_relative(folder).generic_string();
    journal += '\t';
    journal += kRemovalMark;
    journal += '\n';
  }
  journal += "end\n";
  // A journal outside the program folder (a set copied to a medium) is noted
  // before it exists, for the next start-up to finish its set.
  const bool noted = NoteOutsideTemporary(journalPath);
  if (WriteResult r = WriteFileReplacing(journalPath, journal); r != WriteResult::Ok) {
    if (noted) ForgetOutsideTemporary(journalPath);
    return r;
  }
  SyncFolder(folder);

  // From here the set is decided: a failure leaves the journal for the next
  // start-up to finish.
  std::set<fs::path> folders;
  bool all = true;
  for (auto& f : files_) {
    if (!f->Install()) all = false;
    folders.insert(f->Target().parent_path());
  }
  const fs::path home = ProgramFolder();
  for (const fs::path& r : removals_) {
    if (!RemoveFileOf(home, r)) all = false;
    folders.insert(r.parent_path());
  }
  if (!all) {
    // The temporaries not renamed stay with the journal, for the next
    // start-up to finish the set.
    for (auto& f : files_) f->prepared_ = false;
    return WriteResult::Failed;
  }
  for (const fs::path& d : folders) SyncFolder(d);
  RemoveName(home, journalPath);
  if (noted) ForgetOutsideTemporary(journalPath);
  return WriteResult::Ok;
}

// ------------------------------------------------------------ interruptions

bool IsProgramTemporaryName(std::string_view name, long long* pid) {
  if (name.empty() || name[0] != '.') return false;
  if (IsJournalName(name, pid)) return true;
  const std::size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  return PidAndCounter(name.substr(mark + kTempMark.size()), pid);
}

namespace {

// Finishes one journal; false when it could not be read as whole or names a
// file outside the program folder (then nothing is renamed).
bool FinishJournal(const fs::path& folder, const fs::path& journal, const fs::path& home) {
  std::ifstream in(journal, std::ios::binary);
  if (!in) return false;
  std::string line;
  if (!std::getline(in, line) || line != kJournalHeader) return false;
  // A temporary to rename over its target, or (empty) a target to remove.
  std::vector<std::pair<fs::path, fs::path>> moves;
  bool ended = false;
  while (std::getline(in, line)) {
    if (line == "end") {
      ended = true;
      break;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return false;
    const fs::path relative(line.substr(0, tab));
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    const fs::path target = folder / relative;
    if (!InsideFolder(target, home)) return false;
    const std::string tempName = line.substr(tab + 1);
    if (tempName == kRemovalMark) {
      moves.emplace_back(fs::path(), target);
      continue;
    }
    long long pid = 0;
    if (tempName.find('/') != std::string::npos || !IsProgramTemporaryName(tempName, &pid)) return false;
    moves.emplace_back(target.parent_path() / tempName, target);
  }
  if (!ended) return false;
  // The program writes its temporaries as plain files: a temporary that is a
  // link, a folder or a device was planted, and renaming it would put it in
  // place of the user's file. Such a set is dropped whole, before any rename.
  std::vector<bool> present(moves.size(), false);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (moves[i].first.empty()) continue;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(moves[i].first, ec);
    if (st.type() == fs::file_type::not_found) continue;  // renamed before the interruption
    if (ec || st.type() != fs::file_type::regular) return false;
    present[i] = true;
  }
  std::set<fs::path> folders;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const auto& [temp, target] = moves[i];
    if (temp.empty()) RemoveFileOf(home, target);
    else if (present[i]) RenameName(home, temp, target);
    folders.insert(target.parent_path());
  }
  for (const fs::path& d : folders) SyncFolder(d);
  return true;
}

}  // namespace

int FinishInterruptedSaves(const fs::path& folder, const fs::path& home) {
  int finished = 0;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  std::vector<fs::path> journals;
  for (const auto& e : it) {
    long long pid = 0;
    const std::string name = e.path().filename().string();
    std::error_code fe;
    if (!IsJournalName(name, &pid) || !e.is_regular_file(fe) || ProcessRunning(pid)) continue;
    journals.push_back(e.path());
  }
  for (const fs::path& j : journals) {
    if (FinishJournal(folder, j, home)) ++finished;
    RemoveName(home, j);
  }
  return finished;
}

int RemoveStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  std::vector<fs::path> stale;
  for (const auto& e : it) {
    long long pid = 0;
    const std::string name = e.path().filename().string();
    std::error_code fe;
    if (!IsProgramTemporaryName(name, &pid) || e.is_symlink(fe) || !e.is_regular_file(fe) ||
        ProcessRunning(pid))
      continue;
    stale.push_back(e.path());
  }
  const fs::path home = ProgramFolder();
  for (const fs::path& p : stale)
    if (RemoveName(home, p) == ProgramFileStatus::Ok) ++removed;
  return removed;
}

CleanupCount CleanUpInterruptedSaves(const fs::path& home) {
  std::vector<fs::path> folders{home};
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(home, ec)) {
    std::error_code fe;
    if (e.is_symlink(fe) || !e.is_directory(fe)) continue;
    folders.push_back(e.path());
    for (const auto& f : fs::directory_iterator(e.path(), fe)) {
      std::error_code ge;
      if (!f.is_symlink(ge) && f.is_directory(ge)) folders.push_back(f.path());
    }
  }
  CleanupCount c;
  for (const fs::path& f : folders) c.setsFinished += FinishInterruptedSaves(f, home);
  for (const fs::path& f : folders) c.temporariesRemoved += RemoveStaleTemporaries(f);
  RemoveNotedTemporaries(home, c);
  return c;
}

}  // namespace kvt
