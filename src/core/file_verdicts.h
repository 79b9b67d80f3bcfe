// What a reading of a file concluded, kept with what tells, without reading
// it again, that the file has not changed since: lists that judge every file
// of a folder (the saved systems, whose columns files run to tens of
// megabytes) read a file through only once it changed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

struct stat;

namespace kvt {

// Its size, the times of its last write and of its last change, and its
// inode. No program can set the time of change (any write, rename over it or
// change of its attributes moves it to now), and a file saved by replacing
// it is a new inode: a file that keeps all four has not been written since.
// Only a rewrite of the same size within the same tick of the system clock
// as the stamp taken, or the clock set back, escapes it (since Linux 6.13, on
// the usual file systems, not even the first: a change after a stamp was
// taken gets a time of its own).
struct FileStamp {
  std::uintmax_t size = 0;
  long long written = 0;  // ns
  long long changed = 0;  // ns
  unsigned long long inode = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st);
// The stamp of the file at `path` (links followed); none when it is not there.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& path);

// Verdicts by file and by question (a file may be judged by more than one
// rule: a system file in either layout, a columns file for a count). Safe to
// use from several threads; a copy shares the verdicts of the original (a
// scratch state on a worker judges into the program's).
class FileVerdicts {
 public:
  FileVerdicts();
  // The verdict kept for `path` and `question` while the file has `stamp`.
  std::optional<bool> Find(const std::filesystem::path& path, const std::string& question,
                           const FileStamp& stamp) const;
  void Keep(const std::filesystem::path& path, const std::string& question, const FileStamp& stamp, bool verdict);

  // The clock of the files' times, for KeepRead.
  static long long Now();
  // How long after its last change a file's reading may keep its verdict.
  static long long SettleNs();
  // Keeps the verdict of a reading that began at `startedAt` (Now()) on the
  // file stamped `before`, when the file still has that stamp and its last
  // change lies a tick of the files' clock before the reading began: a write
  // later in the same tick would leave the stamp as it was.
  void KeepRead(const std::filesystem::path& path, const std::string& question, const FileStamp& before,
                long long startedAt, bool verdict);

  // `judge` reads the file and gives its verdict; it runs only when no
  // verdict is kept for the file as it is now. A file that changed while it
  // was being judged keeps no verdict. No verdict is kept of a missing file.
  // A file as it is now being judged already by another thread (the start's
  // judging ahead, a list's check) is not read twice: this waits for that
  // judging and gives its verdict.
  template <typename Judge>
  bool Judged(const std::filesystem::path& path, const std::string& question, Judge&& judge) {
    const long long startedAt = Now();
    const std::optional<FileStamp> before = StampOfFile(path);
    if (!before) return std::forward<Judge>(judge)();
    if (const std::optional<bool> kept = Find(path, question, *before)) return *kept;
    Judging judging(*this, path, question, *before);
    if (const std::optional<bool> joined = judging.Joined()) return *joined;
    const bool verdict = std::forward<Judge>(judge)();
    KeepRead(path, question, *before, startedAt, verdict);
    judging.Give(verdict);
    return verdict;
  }

  // The verdict of a file the program has just written itself, judged by
  // `judge` and kept by the stamp the file has (when it kept that stamp
  // through the judging): the writer knows no other write came in the tick
  // of its own, which KeepRead must allow for.
  template <typename Judge>
  bool JudgedWritten(const std::filesystem::path& path, const std::string& question, Judge&& judge) {
    const std::optional<FileStamp> before = StampOfFile(path);
    const bool verdict = std::forward<Judge>(judge)();
    if (before && StampOfFile(path) == before) Keep(path, question, *before, verdict);
    return verdict;
  }

 private:
  struct Kept {
    FileStamp stamp;
    bool verdict = false;
  };
  // A judging in progress, which other askers of the same file as it was
  // then wait for.
  struct InProgress {
    FileStamp stamp;
    bool done = false;
    bool given = false;
    bool verdict = false;
  };
  using Key = std::pair<std::string, std::string>;
  struct Shared {
    std::mutex mutex;
    std::condition_variable judged;
    std::map<Key, Kept> kept;
    std::map<Key, std::shared_ptr<InProgress>> judging;
  };
  // Leads the judging of a file, or joins the one in progress; a leader
  // that leaves without giving its verdict (its judge threw) lets the
  // waiting askers judge for themselves.
  class Judging {
   public:
    Judging(FileVerdicts& verdicts, const std::filesystem::path& path, const std::string& question,
            const FileStamp& stamp);
    ~Judging();
    Judging(const Judging&) = delete;
    Judging& operator=(const Judging&) = delete;
    // The verdict of the judging joined; none when this leads one.
    std::optional<bool> Joined() const { return joined_; }
    void Give(bool verdict);

   private:
    Shared& shared_;
    Key key_;
    std::shared_ptr<InProgress> led_;
    std::optional<bool> joined_;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace kvt
