// Files replaced only once the new one is whole: written to a temporary name
// in the same folder, flushed, then renamed over the old one. Files saved
// together are replaced as one set: a crash at any moment leaves, once the
// next start-up or load has finished what was left, either every old file or
// every new one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {

enum class [[nodiscard]] WriteResult { Ok, DiskFull, Failed };

// How a replacing write reaches the disk: flushed before the rename (every
// save), or left to one flush of the file system that the caller makes
// before anything relies on the file (a batch of many files, such as the
// shipped defaults copied into a new program folder; FlushFileSystem).
enum class Durability { Flushed, Deferred };

// Writes `bytes` to `path`, replacing an existing file only when the whole
// new content is on disk. On failure the old file is untouched.
WriteResult WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes,
                               Durability durability = Durability::Flushed);

// Puts every file written on the file system holding `folder` on disk (one
// syncfs, or a sync where that fails): the end of a batch of deferred writes.
// DiskFull or Failed when the system reported a failure to write back.
WriteResult FlushFileSystem(const std::filesystem::path& folder);
// How many flushes to disk (of a file, a folder or a file system) the
// program's writes have made so far.
long long FileSystemFlushes();

// For writers that need a path of their own (a library writing the file):
// a fresh temporary in the target's folder, made empty under a name nobody
// can guess (empty when none can be made), and its rename over the target
// once the writer has finished (false, temporary removed, on failure).
// Beside a file outside the program folder (one the user chose), where no
// start-up looks, the temporary is first noted in a record of the program
// folder: after a kill the next start-up removes it (CleanUpInterruptedSaves).
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target);
[[nodiscard]] bool ReplaceWithTemporary(const std::filesystem::path& temp, const std::filesystem::path& target);
// The same end for a large file: the temporary put on disk first, then
// renamed; on failure (a full disk, the rename refused) it is removed and
// the target kept.
WriteResult InstallTemporary(const std::filesystem::path& temp, const std::filesystem::path& target);
// Why such a writer's work on `temp` failed, as a replacing write tells it:
// a full disk when the system said so (`error`, the errno the writer left:
// ENOSPC, EDQUOT), when the file's disk has no room left or the simulated
// full disk is reached; Failed otherwise.
WriteResult FailedWriteCause(const std::filesystem::path& temp, int error);

// The program folder. A replacing write of a file named inside it (the
// paths the program builds from it) is refused, nothing written, when a link
// takes the file's folder out of it: the start-up tells the user that such a
// folder is neither read nor written. Files named elsewhere (exports the
// user chose) are written as named. Set by the start-up (an empty path: no
// folder); returns the one it replaces, so tests set it through a ScopedHook.
std::filesystem::path SetProgramFolder(std::filesystem::path home);
// The one SetProgramFolder set (empty when none is).
std::filesystem::path CurrentProgramFolder();

// Every writer here looks up the kind of the file it writes (UserFileKindOf
// in core/user_files): a file of the program folder that no kind of the
// list names is noted. In the program its write goes ahead, so that no save
// fails on the list's account; the tests refuse it (as Failed, nothing
// written) and fail the test that made it, so that every test that saves
// anything walks the list. The tests of the writers' own workings, on files
// of any name, let such writes go unnoted (through a ScopedHook). Returns the
// setting it replaces.
enum class NoKindWrites { Noted, Refused, Written };
NoKindWrites SetWritesOfNoKind(NoKindWrites how);
// The files of no kind noted (written or refused) since the last call, forgotten.
std::vector<std::filesystem::path> TakeWritesOfNoKind();

// What stands in the way of writing a file of the program folder.
enum class ProgramFileStatus {
  Ok,
  OutsideFolder,  // a link (of the file or of a folder on the way) leads out of the program folder
  DanglingLink,   // a link in the file's place leads to no file: nothing is made through it
  Folder,         // a folder in the file's place
  NotAFile,       // a pipe, a device or a socket in the file's place
  Missing,        // the file's folder is missing
  DiskFull,
  Failed,
  SharedFile,     // the file has another name too (a hard link): writing it in place would change that one
  NoFile,         // nothing of that name to delete
};

enum class WriteOpening {
  Truncate,  // emptied once it is known as a plain file, created when missing
  Append,    // kept, written at its end, created when missing
};

// The one way a file of the program folder `home` is opened to write in
// place (a file the program rewrites as it goes; a file replaced whole goes
// through WriteFileReplacing). Never waits: a pipe or a device in the file's
// place is refused before anything is written, a link is followed only to a
// file inside `home`, nothing is created through a link. A file with another
// name too (a hard link) is never written through: emptied, it is replaced
// by a new file of its own; appended to, it is refused. A descriptor to
// close, or -1 with `status` telling why.
[[nodiscard]] int OpenProgramFileToWrite(const std::filesystem::path& home, const std::filesystem::path& path, WriteOpening how,
                           ProgramFileStatus* status = nullptr);

// Creates the file empty when it is missing and leaves it as it is when it
// is there (the "open for appending and close" of a file read next), the
// same way. Ok when a plain file is there afterwards.
[[nodiscard]] ProgramFileStatus CreateProgramFileWhenMissing(const std::filesystem::path& home, const std::filesystem::path& path);

// Empties the file the same way (Ok when it is an empty plain file after).
[[nodiscard]] ProgramFileStatus EmptyProgramFile(const std::filesystem::path& home, const std::filesystem::path& path);

// The one way the program deletes a file. A file named inside `home` is
// deleted only when its folder lies inside `home` (a folder linked out holds
// someone else's files), and only the name: a link there is removed, never
// what it leads to; a folder of that name is left. A file named elsewhere
// (one the user chose) is deleted as named. Ok once it is gone; NoFile when
// nothing was there.
[[nodiscard]] ProgramFileStatus RemoveProgramFile(const std::filesystem::path& home, const std::filesystem::path& path);
// Removes a temporary that TemporaryPathBeside made and its writer gives
// up, with its note in the record of temporaries outside the program folder
// (the note kept while the file could not be removed).
ProgramFileStatus RemoveTemporary(const std::filesystem::path& temp);

// For the user, what kept the file from being written ("una pipe o un
// dispositivo al posto del file", ...); empty when there is no reason to name.
std::string NotWrittenWords(ProgramFileStatus status);
// The same for a file not deleted ("file inesistente", ...).
std::string NotRemovedWords(ProgramFileStatus status);

// For tests: when set, every WriteFileReplacing after `bytesAllowed` written
// bytes fails as if the disk were full. Reset with -1 (the default). Returns
// the limit it replaces; tests set it through a ScopedHook.
long long SimulateDiskFullAfter(long long bytesAllowed);

// For tests: when set, every FlushFileSystem after the first `flushesAllowed`
// fails as on a full disk. Reset with -1 (the default). Returns the number it
// replaces; tests set it through a ScopedHook.
long long SimulateFailedFlushesAfter(long long flushesAllowed);

// For tests: the numbers the temporaries' names are made of, in place of
// unguessable ones (an empty function puts those back). Returns the source it
// replaces; tests set it through a ScopedHook.
std::function<unsigned long long()> SetTemporaryNameNumbers(std::function<unsigned long long()> numbers);

// Streams a large file to a temporary name; Commit renames it over the target.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::filesystem::path target, Durability durability = Durability::Flushed);
  ~ReplacingFile();  // removes the temporary file if not committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Write(std::string_view bytes);
  // Puts what is buffered on disk now.
  bool FlushBuffer() { return fd_ >= 0 && status_ == WriteResult::Ok && Flush(); }
  // Flushes, syncs and closes the temporary file without renaming it: the
  // first half of a Commit, used by a set.
  WriteResult Prepare();
  WriteResult Commit();
  WriteResult Status() const { return status_; }
  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& TempPath() const { return temp_; }

 private:
  friend class ReplacingSet;
  bool Install();  // renames a prepared temporary over the target
  void DropTemporary();  // removes the temporary (and its note, outside the program folder)
  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  bool prepared_ = false;
  Durability durability_ = Durability::Flushed;
  WriteResult status_ = WriteResult::Ok;
  std::string buffer_;
  bool Flush();
};

// Several files replaced together. Each is written to its temporary; Commit
// syncs them all, records the set in a small journal beside the first file,
// renames them back to back and drops the journal. A crash before the
// journal leaves the old set (the temporaries are stale and removed later);
// a crash after it is finished by FinishInterruptedSaves.
class ReplacingSet {
 public:
  ReplacingSet();
  ~ReplacingSet();
  ReplacingSet(const ReplacingSet&) = delete;
  ReplacingSet& operator=(const ReplacingSet&) = delete;

  // A file of the set, to be streamed; owned by the set.
  ReplacingFile& Add(const std::filesystem::path& target);
  // A file of the set with its whole content.
  bool AddBytes(const std::filesystem::path& target, std::string_view bytes);
  // A file that the new set no longer holds: removed with the set's renames
  // (a folder of that name is left alone).
  void Remove(const std::filesystem::path& target);
  // Flushes, syncs and closes every file without renaming one: what a
  // Commit does first, and what may take long on a slow disk. After it a
  // set can still be dropped (the temporaries go), its targets untouched.
  WriteResult Prepare();
  WriteResult Commit();
  // The first failure among the files so far (Ok when none).
  WriteResult Status() const;

 private:
  std::vector<std::unique_ptr<ReplacingFile>> files_;
  std::vector<std::filesystem::path> removals_;
  bool committed_ = false;
};

// True when `target`'s folder lies inside `home` (links resolved on both)
// and `target` names a file of it (not "." or "..").
bool InsideFolder(const std::filesystem::path& target, const std::filesystem::path& home);

// True when the name is one of the program's own temporaries or journals
// (".<name>.kvt-tmp-<pid>-<n>", ".kvt-set-<pid>-<n>"); `pid` gets the
// process that made it.
bool IsProgramTemporaryName(std::string_view name, long long* pid = nullptr);

// Finishes every set in `folder` whose journal was left by a process that is
// no longer running: the temporaries still there are renamed over their
// targets. A journal naming a file outside `home` (the program folder) is
// dropped with nothing renamed. Returns how many sets were finished.
int FinishInterruptedSaves(const std::filesystem::path& folder, const std::filesystem::path& home);
// Removes, directly in `folder`, the program's temporaries and journals left
// by processes no longer running. Never touches any other file. Returns how
// many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);
// Both, over `home` and its folders (two levels down): every interrupted set
// finished first, then the stale temporaries removed; and what the records
// in `home` note outside it, of processes no longer running: the sets whose
// journals they note finished (each within its journal's folder), then the
// temporaries removed (only plain files under the program's own temporary
// names of the process that noted them: never a link, a folder or another
// file).
struct CleanupCount {
  int setsFinished = 0;
  int temporariesRemoved = 0;
};
CleanupCount CleanUpInterruptedSaves(const std::filesystem::path& home);

}  // namespace kvt
