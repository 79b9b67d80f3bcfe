// The saved systems of the folder kvt: their list with titles and column
// totals, the reserved name of the archive copy, and the deletion of a
// system's files.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/basic_types.h"

namespace kvt {

struct ProgramState;

// The layout of a system file: this version's, or the previous version's
// (fewer condition ids in a few records).
enum class SystemFileLayout { Current, Previous };

// The draw archive kept as a columnar system; no window saves another system
// under this name, whatever its letter case (the folder is matched without
// regard to case, so "Archivio" would overwrite it).
inline constexpr std::string_view kArchiveSystemName = "archivio";
bool IsReservedSystemName(std::string_view name);

// Shown for a system whose title line is empty.
inline constexpr std::string_view kUnknownSystemTitle = "Sistema Sconosciuto";

struct SavedSystem {
  std::string title;  // the title line, or "Sistema Sconosciuto"
  std::string name;   // file name without ".sse", lower case
  Long total = 0;     // ninth number of the first line: the columns file's columns
  // The ninth number read as a count of columns (0 .. the largest Long);
  // false for a short header or an absurd count, such as 99999999999999999999.
  bool totalRead = false;
  // The file holds something, but the twenty values of its first line are
  // not all there as numbers: no reader of systems can open it.
  bool headerDamaged = false;
  // The file holds nothing: a system of no columns.
  bool empty = false;
  // Both files read whole by the one rule (SavedSystemReadsWhole); set by
  // ReadSavedSystemSummary only.
  bool whole = false;
  // Read as far as it is known (VerdictReading::AsKnown): the verdict of the
  // one rule needs a file read through, which a SavedSystemChecks does off
  // the window's thread; `whole` is false meanwhile.
  bool pending = false;
};

// How a list learns each system's verdict of the one rule: by reading its
// files through where no verdict is kept for them as they are now
// (Through), or only from the verdicts kept (AsKnown), the others left
// pending for a SavedSystemChecks, so that the list shows at once.
enum class VerdictReading { Through, AsKnown };

// Reads the title and column total of one system file, and whether the
// system reads whole (SavedSystemReadsWhole, in `layout`). A file that cannot
// be read, is empty or is cut short keeps what could be read (total 0 and the
// unknown title otherwise). False when the file cannot be opened.
bool ReadSavedSystemSummary(const ProgramState& s, const std::string& name, SavedSystem& out,
                            SystemFileLayout layout = SystemFileLayout::Current,
                            VerdictReading reading = VerdictReading::Through);
// The head alone of the system file at `sse` (the name taken from it):
// `whole` stays false.
bool ReadSavedSystemSummaryAt(const std::filesystem::path& sse, SavedSystem& out);

// The first line of a system file as a count of columns can be taken from
// it: empty (a system of no columns), or its twenty values with a column
// total of 0 or more. Only the head: a system can be read only when
// IsReadableSavedSystem says so.
bool SavedSystemHeadReads(const SavedSystem& summary);

// The one rule by which a saved system reads whole, which every list and
// every reader of saved systems goes by: its system file reads whole (as the
// open reads it, in `layout`), and its columns file holds the columns the
// system file states, every one a column and no more (a system of no
// columns may have none). Both files are read through: a cut file, a line
// that is no column and a count the files do not agree on are all caught.
// A system it refuses is listed with no count and refused by the readers in
// the open's words (ShowSystemDamagedMessage).
bool SavedSystemReadsWhole(const ProgramState& s, const std::string& name, const SavedSystem& summary,
                           SystemFileLayout layout = SystemFileLayout::Current);
// The verdict of that rule as far as the verdicts kept for the two files as
// they are now give it, reading neither through: none when one of them
// must still be read.
std::optional<bool> KnownSavedSystemVerdict(const ProgramState& s, const std::string& name,
                                            const SavedSystem& summary,
                                            SystemFileLayout layout = SystemFileLayout::Current);
// The summary's verdict of that rule (SavedSystem::whole).
bool IsReadableSavedSystem(const SavedSystem& summary);

// Judges the saved system `name` that the program has just written (a save,
// a merge, a set operation, a copy into the folder) by the one rule, and
// keeps both files' verdicts by their stamps as they now stand, so that no
// list reads them again. Call it where the writing ran, off the window's
// thread, with the state the writer went by (or a scratch of it).
void KeepWrittenSystemVerdicts(const ProgramState& s, const std::string& name);
// The system file's alone, judged from the `bytes` just written as
// kvt\<name>.sse (the save, which keeps its columns file's itself).
void KeepWrittenSystemFileVerdict(const ProgramState& s, const std::string& name, const std::string& bytes);

// A scratch state for work on a worker thread that judges saved systems:
// the program folder, the store's capacity and the program's verdicts.
std::unique_ptr<ProgramState> SavedSystemsScratch(const ProgramState& s);

// The checks, by the one rule, of the saved systems a window lists as
// known: each one asked is judged on the worker pool, and the window's
// thread collects the verdicts as they come. A file being judged by other
// work at the same time (the start's judging ahead, another window's check,
// a list read through) is read once, for all of them (FileVerdicts). The
// work reads only a scratch state; it goes on, and keeps its verdicts for
// later lists, when this goes.
class SavedSystemChecks {
 public:
  explicit SavedSystemChecks(const ProgramState& s);
  ~SavedSystemChecks();
  SavedSystemChecks(const SavedSystemChecks&) = delete;
  SavedSystemChecks& operator=(const SavedSystemChecks&) = delete;

  void Ask(const std::string& name, SystemFileLayout layout = SystemFileLayout::Current);
  // The systems judged since the last call, each as ReadSavedSystemSummary
  // reads it, in the order their verdicts came.
  std::vector<SavedSystem> Collect();
  // Some system asked for has a verdict not collected yet, or still to come.
  bool Waiting() const;

 private:
  struct Shared;
  std::shared_ptr<const ProgramState> scratch_;
  std::shared_ptr<Shared> shared_;
};

// Called on the worker, with the system's name, as a SavedSystemChecks
// check begins: tests hold the check there. Returns the hook it replaces
// (set it through a ScopedHook).
using SavedSystemCheckHook = std::function<void(const std::string& name)>;
SavedSystemCheckHook SetSavedSystemCheckHook(SavedSystemCheckHook hook);

// Every kvt\*.sse, sorted by lower-case name, damaged ones too (the systems
// manager deletes them), each read by the one rule in `layout`. Files whose
// name could not be used to open them again (path characters) are left out.
std::vector<SavedSystem> ListSavedSystems(const ProgramState& s,
                                         SystemFileLayout layout = SystemFileLayout::Current,
                                         VerdictReading reading = VerdictReading::Through);

// Every saved system judged by the one rule ahead of the lists, on the
// worker pool, one system a task, while the program starts: the systems
// manager and every other list then find the verdicts kept, however large
// the systems. The work reads only a scratch state of its own (the program
// folder, the store's capacity) and the program's verdicts; it stops, and is
// waited for, when this goes.
class SavedSystemsJudgedAhead {
 public:
  explicit SavedSystemsJudgedAhead(const ProgramState& s);
  ~SavedSystemsJudgedAhead();
  SavedSystemsJudgedAhead(const SavedSystemsJudgedAhead&) = delete;
  SavedSystemsJudgedAhead& operator=(const SavedSystemsJudgedAhead&) = delete;
  bool Finished() const;

 private:
  void JudgeNext();
  std::unique_ptr<ProgramState> scratch_;
  std::vector<std::string> names_;
  std::size_t next_ = 0;  // only the task in flight touches it
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::condition_variable finishedWake_;
  bool finished_ = false;
};

// The lower-case names, less their four-character extension, of the files
// of `folder` ending in `tail` (any letter case), sorted.
std::vector<std::string> ListFileNamesEndingIn(const std::filesystem::path& folder, std::string_view tail);

// The lower-case names of every kvt\*.cna (any letter case of the
// extension), without the extension, sorted.
std::vector<std::string> ListColumnsFileNames(const ProgramState& s);

// The systems that have a columns file kvt\<name>.cna, sorted by lower-case
// name. One whose system file cannot be opened is left out; one that does
// not read whole (IsReadableSavedSystem) is listed as such. Each shows what
// its saved files hold, the current system too, whatever it holds in
// memory since; only the current system's columns saved without a system
// file show its total and title from memory.
std::vector<SavedSystem> ListColumnarSystems(const ProgramState& s,
                                             VerdictReading reading = VerdictReading::Through);

// The saved picchetto columns picchetto\<name>.txt (lower-case names without
// the extension, sorted); the current picchetti "picchetto.txt" and
// "salvpicchetto.txt" are never listed.
std::vector<std::string> ListSavedPicchettoFiles(const ProgramState& s);
// Deletes picchetto\<name>.txt; nothing for a name that is not a plain
// file name or one of the two files of the current picchetti.
void DeleteSavedPicchettoFile(const ProgramState& s, const std::string& name);

// The column total as the list shows it: Str of the number (" 120").
std::string SavedSystemTotalText(Long total);
// The same of a listed system: empty for one whose file cannot be read, which
// has no total to show.
std::string SavedSystemTotalText(const SavedSystem& summary);

// Deletes kvt\<name>.cna and then kvt\<name>.sse; a missing file is passed
// over. Does nothing for a name that is not a plain file name.
void DeleteSavedSystemFiles(const ProgramState& s, const std::string& name);

}  // namespace kvt
