// The columns of the current system: clearing them, the columns file
// kvt\<name>.cna (one column a line, the overflow columns first) and the
// overflow file kvt\kvt.kvt that holds the columns beyond the store.
//
// Columns file line written from the store: five 3-character fields, each the
// number with a leading blank, left-aligned (" 1  5  12 33 41", 15 chars).
// Overflow line: five number items (" 1  5  12  33  41 ", 18 chars).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "core/safe_file.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

struct ProgramState;

// What a long load or save of columns reports to its window: the progress
// window "FineApri" (save) or the systems manager's progress strip (load).
// A save reports Commit once its files are whole and on disk, just before
// their renames: the last moment its "Annulla" can act, and the moment the
// window disables it.
struct ColumnsProgress {
  enum class Kind { Begin, Step, Commit, End };
  Kind kind = Kind::Step;
  std::string caption;      // window caption (save)
  std::string description;  // LabCarSal(0): "Salvataggio sistema " LF name LF " ATTENDI"
  std::string total;        // LabCarSal(1): the system's column count
  std::string done;         // LabCarSal(2): lines the file holds so far (save)
  long long widthTwips = 0;  // filled length of the strip, full 4,300 (load)
};
using ColumnsProgressFn = std::function<void(const ColumnsProgress&)>;

// Full length of the load's progress strip, in twips.
inline constexpr long long kLoadProgressFullTwips = 4300;

// Fills the store and the overflow file from kvt\<CurrentSystemName>.cna,
// TotalColumnCount saying how many columns the file holds: the first
// TotalColumnCount - StoredColumnCount go to the overflow file and the rest
// to the store, StoredColumnCount being min(TotalColumnCount, StoreCapacity).
// An overflow line is copied as its text with the leading blanks removed
// (up to the line's end), once it is checked to hold a column.
// On a cancel (LoadSaveContinue set to 0) or a failure (missing or short
// file, a number outside 1..55, an overflow line that is no column, an
// overflow file that cannot be written) the store is left empty with zero
// counters and an empty overflow file; a failure also tells the user, except
// for a missing file of a system without columns (TotalColumnCount 0: saved
// without them). An overflow file that cannot be written is told as such,
// never as a damaged system; a system that needs no overflow loads even then.
// True on success.
bool LoadColumnsFile(ProgramState& s, const ColumnsProgressFn& progress = {});

// How a read of a columns file apart from the current system ended.
enum class ColumnsReadEnd {
  Read,                // every column read
  Cancelled,           // "Annulla" (LoadSaveContinue set to 0)
  Damaged,             // missing while columns are counted, short, a line that is no column, too long
  NoColumnsSaved,      // no file, and none counted: a system saved without its columns
  OverflowUnwritable,  // the columns beyond the store could not be written (`spill` says why)
};
// The columns of the saved system `name`, `total` of them as its system
// file counts, read as LoadColumnsFile reads them but into `store` (rows 1 to
// min(total, StoreCapacity), allocated to StoreCapacity) and, beyond the
// store, into `overflow`, which is left for the caller to commit. Nothing of
// the current system is touched but the job's flags (the main window locked,
// LoadSaveContinue, ProgressFormBusy), so that a read that does not end in
// Read leaves it as it was.
ColumnsReadEnd ReadColumnsFileApart(ProgramState& s, const std::string& name, Long total, ColumnMatrix& store,
                                    ReplacingFile& overflow, WriteResult& spill,
                                    const ColumnsProgressFn& progress = {});

// Whether kvt\<name>.cna holds the `total` columns its system file states,
// by the walk ReadColumnsFileApart takes (the store's capacity in `s`
// splitting the overflow lines from the stored columns), read through to its
// end: a cut file, a line that is no column and a file of more columns are
// all refused. A missing file holds the columns of a system of none.
bool ColumnsFileHoldsColumns(const ProgramState& s, const std::string& name, Long total);
// The question under which that verdict is kept (ProgramState::readVerdicts):
// the count and the share of it the store takes.
std::string ColumnsFileQuestion(const ProgramState& s, Long total);
// After a save of the current system's columns file: its verdict, so that no
// list and no later save reads again what was just written from memory.
void KeepWrittenColumnsVerdict(const ProgramState& s);

// Writes kvt\<CurrentSystemName>.cna: the overflow file's lines, then the
// stored columns. The old file is replaced only once the new one is whole; a
// cancel or a failure keeps the old file and the columns in memory (a full
// disk or an unwritable file is told to the user). True on success, which
// clears ColumnsToSave, UnsavedColumns and SystemModified.
[[nodiscard]] bool SaveColumnsFile(ProgramState& s, const ColumnsProgressFn& progress = {});

// One columns file line: the five 3-character fields and CR LF.
void AppendColumnsFileLine(std::string& out, const ColumnNumbers& column);
// The next number of a columns file: blanks, commas and line ends separate;
// false at the end or when the number is not whole or lies outside 1..55.
bool ReadColumnsFileNumber(const char*& p, const char* end, std::uint8_t& out);
// The next column of a columns file as the load reads it: five numbers
// (ReadColumnsFileNumber), different and ascending. False for anything else.
bool ReadColumnsFileColumn(const char*& p, const char* end, ColumnNumbers& out);
// True when nothing but separators (blanks, commas, line ends) is left: a
// columns file holds no more columns than its system file records.
bool OnlyColumnsFileSeparatorsLeft(const char* p, const char* end);
// How often each number 1..55 stands in the first `total` columns of the
// columns file `path` (fewer when the file holds fewer); `progress` gets the
// columns read every hundred. False when the file cannot be read or a
// column holds no five numbers 1..55.
bool ReadColumnNumberCounts(const std::filesystem::path& path, Long total, std::array<Long, 56>& counts,
                            const std::function<void(Long)>& progress = {});

// kvt\kvt.kvt emptied; errors ignored.
void EmptyOverflowFile(ProgramState& s);
// kvt\<name>.cna replaced by a copy of kvt\kvt.kvt (removed, and Failed
// returned, when there is no overflow file); the write's result.
WriteResult CopyOverflowToColumnsFile(ProgramState& s);

// The main window's commands that need columns; Enable does nothing while
// the store holds no column.
void DisableColumnCommands(ProgramState& s);
void EnableColumnCommands(ProgramState& s);

// --- the pieces that the system file writer shares, to replace the system
// file and the columns file together ---
class ReplacingFile;
enum class ColumnsWriteOutcome { Ok, Cancelled, DiskFull, Failed, OverflowShort };
// Writes the columns file's content to `file` and flushes it (not committed).
ColumnsWriteOutcome WriteColumnsContent(ProgramState& s, ReplacingFile& file,
                                        const ColumnsProgressFn& progress);
// Tells the user why the file "<name><extension>" was not saved (a cancel
// names the system).
void ReportColumnsSaveFailure(ProgramState& s, ColumnsWriteOutcome outcome,
                              const std::string& extension = ".cna");
// Tells why a system's file could not be written, in the save's words:
// "Disco pieno:" on a full disk, else "impossibile scrivere il file ... nella
// cartella kvt" (a read-only or refused folder). `systemFile` is the system's
// file name ("unito.cna"), `notDone` what did not happen to it ("non e stato
// salvato"), `unwritten` the file that failed when it is another one
// ("kvt.kvt"), `then` a last line on what followed. Nothing for
// WriteResult::Ok.
void ReportSystemFileNotWritten(ProgramState& s, WriteResult why, const std::string& systemFile,
                                const std::string& notDone, const std::string& unwritten = "",
                                const std::string& then = "");
// "Il sistema ( <name>.cna ) Non esiste o e stato manomesso!" and its lines,
// of the current system or of the saved system `name`.
void ShowSystemDamagedMessage(ProgramState& s, const std::string& name = "");
// While a load or save of columns runs: the main window locked, the
// progress window kept open (ProgressFormBusy), LoadSaveContinue at -1.
class ColumnsJobScope {
 public:
  ColumnsJobScope(ProgramState& s, const ColumnsProgressFn& progress, ColumnsProgress begin);
  ~ColumnsJobScope();
  ColumnsJobScope(const ColumnsJobScope&) = delete;
  ColumnsJobScope& operator=(const ColumnsJobScope&) = delete;

 private:
  ProgramState& s_;
  const ColumnsProgressFn& progress_;
};
// The progress window of a save that locks nothing of the main window (an
// export, a viewer's columns): LoadSaveContinue at -1 and the window kept
// open (ProgressFormBusy) while it lasts, `begin` reported at its start and
// End at its end.
class SaveProgressScope {
 public:
  SaveProgressScope(ProgramState& s, const ColumnsProgressFn& progress, ColumnsProgress begin);
  ~SaveProgressScope();
  SaveProgressScope(const SaveProgressScope&) = delete;
  SaveProgressScope& operator=(const SaveProgressScope&) = delete;

 private:
  ProgramState& s_;
  const ColumnsProgressFn& progress_;
};
// The progress window's texts of a save.
ColumnsProgress SaveProgressBegin(const ProgramState& s);
// For tests: called on the save's own thread after each report of a save
// shown in the program's progress window (its start, its steps, its last
// look at "Annulla"), as a slower machine or disk would take that long
// there. Returns the one it replaces; tests set it through a ScopedHook.
using SaveReportHook = std::function<void(const ColumnsProgress&)>;
SaveReportHook SetSaveReportHook(SaveReportHook hook);
// A save's last look at "Annulla", its files whole and on disk and their
// renames next: reports Commit and tells whether the save goes on
// (LoadSaveContinue not 0). Past it nothing stops the save.
bool SaveGoesOnToCommit(const ProgramState& s, const ColumnsProgressFn& progress);
// Tells the user that "Annulla" stopped the save of `what` ("Il sistema (
// kvt1 )", "Il file colonne.txt") and that the files on disk stay as they
// were.
void ReportSaveCancelled(ProgramState& s, const std::string& what);
// A save's progress shown in the program's progress window (the hooks'
// ShowSaveProgress).
ColumnsProgressFn SaveProgressOfHooks(ProgramState& s);

// The paths of the two files of the current system and the overflow file.
std::string ColumnsFileRelPath(const ProgramState& s);   // "kvt\<name>.cna"
inline constexpr const char* kOverflowFileRelPath = "kvt\\kvt.kvt";

}  // namespace kvt
