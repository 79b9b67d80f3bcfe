// The keeper of the current system: its numbers in play, its columns and
// every counter drawn from them, its name and the changed mark. Every route
// that changes one of them goes through here:
// - the numbers in play change (the board's clicks, keys and drags, "Tutti"
//   and "Nessuno", the statistics windows' "Esporta in Pronostico", the play
//   on delays' "Adatta al pronostico", the statistical prediction):
//   ChangeNumbersInPlay, which takes the developed columns away with them;
// - the developed columns go (new development settings, a condition editor
//   after its live recount, a crossword or pyramid at work in the store):
//   ClearDevelopedColumns;
// - another system's columns stand in place of the current ones (ready-made
//   and personal reduced tables, a crossword answered "SI", text import, set
//   operations): AdoptAsNewSystem, a new name of its own;
// - the column viewer's columns saved into the system in use:
//   TakeColumnsIntoStore;
// - a window works in the columns store for a while (the pyramid, the
//   ready-made slips and listings, the crossword editor and its development):
//   BorrowedColumnSet lends it an empty system and gives the current one back
//   whole, unless the window made its own system the current one;
// - a condition editor closed with "Annulla" or Esc gives the system back as
//   it found it, the columns its live recount replaced and the marks too,
//   and a window that only reads the system leaves the marks as it found
//   them when it changed nothing: SystemAsFound;
// - a saved system opened (the systems manager's Apri, in both versions and
//   in the steps of a re-elaboration) is read whole into an OpenedSystem,
//   apart from the current one, and only a whole read takes its place
//   (OpenedSystem::TakeAsCurrent); a refused open leaves the current system
//   as it was;
// - a save that would write a system without columns over a saved system
//   whose files hold columns asks first: ConfirmSaveOverSavedColumns; one
//   over saved files that do not read whole asks "Sostituire il file?" and
//   replaces both: ConfirmReplaceDamagedSystem;
// - every save of the current system (Salva, Salva con nome, the question
//   before Apri, Nuovo, the shut-down and the merge, the crossword and the
//   text import) goes through SaveCurrentSystem, which asks that question;
// - the changed mark and the conditions-changed mark are written here only
//   (MarkSystemChanged, MarkSystemUnchanged, MarkColumnsOutOfDate,
//   ClearColumnsOutOfDate): a window or engine that changes the numbers, the
//   columns, the conditions or the settings says so through them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "system/columns_file.h"

namespace kvt {

struct ProgramState;
struct DevelopmentStatistics;
class ShellHooks;

// True while the system holds developed columns or a counter drawn from them.
bool HoldsDevelopedColumns(const ProgramState& s);

// Empties the store, its counters (the represented count and with it the
// reduction ratio too) and what was derived from the columns, clears the
// conditions-modified mark, and switches off the commands that need columns;
// the board's counters of columns follow. A system that held columns is
// marked as changed. Leaves the overflow file, the prediction, the
// conditions and the name alone.
void ClearDevelopedColumns(ProgramState& s);

// The numbers in play become `next` (0 out, 1 in play, 2 fixed; 1..55).
// When they differ from the current ones the system is marked as changed and
// its developed columns go with every counter drawn from them: columns made
// of other numbers are no system of these. The caller redraws the board.
// False when nothing changed.
bool ChangeNumbersInPlay(ProgramState& s, const Bounded<Long, 0, 55>& next);

// CurrentSystemName := `ownName`, or the first free default name when it is
// empty, as "Nuovo" names a system; the captions follow.
void TakeNewSystemName(ProgramState& s, const std::string& ownName = {});

// Another system's columns now stand in place of the current ones (a
// ready-made or personal reduced table, a crossword): the system is a new one
// as far as its name goes (TakeNewSystemName), so that no save writes it over
// the saved system that was open.
// Counts of an earlier run that the adopted columns do not have (the
// represented columns and their ratio) go, and the prediction board is
// redrawn from the state, so that its counters describe the adopted system.
// The caller has set the columns and their counters before.
void AdoptAsNewSystem(ProgramState& s, const std::string& ownName = {});

// The system in memory differs from its files: F2, Apri and Nuovo ask
// before they let it go.
void MarkSystemChanged(ProgramState& s);
// The system in memory is the one on disk (saved, loaded, new), or the user
// let its changes go.
void MarkSystemUnchanged(ProgramState& s);
// A condition changed: the system is marked changed and, when it holds
// developed columns, they are marked out of date (the "Condizioni
// Modificate" notice, and Imposta sistema clears them), unless a live
// recount follows at once (`recountFollows`).
void MarkColumnsOutOfDate(ProgramState& s, bool recountFollows = false);
// The columns agree with the conditions again (a development started,
// columns put in the store in place of the developed ones).
void ClearColumnsOutOfDate(ProgramState& s);

// The columns of the column viewer put into the store as the system in use:
// the counters follow them (a represented count drawn from the columns that
// went goes too), the system is marked changed and its columns are to be
// saved. False, with nothing changed, when they do not fit in the store.
bool TakeColumnsIntoStore(ProgramState& s, const std::vector<ColumnNumbers>& columns);

// The current system set aside while a window works in the store: the store,
// its counters, flags and analysis results, the development statistics, the
// conditions-modified mark, title, name, prediction, fixed count, shares,
// reduction factor, SystemModified and the recompute request (with the
// board's lock that goes with it) are swapped out for an empty set, and
// swapped back when the object goes, unless the window made a system of its
// own the current one (AdoptAsNewSystem) and said so with LetGo. Given back,
// the board, the "Condizioni Modificate" notice and the commands that need
// columns show it again.
class BorrowedColumnSet {
 public:
  explicit BorrowedColumnSet(ProgramState& s);
  ~BorrowedColumnSet();
  BorrowedColumnSet(const BorrowedColumnSet&) = delete;
  BorrowedColumnSet& operator=(const BorrowedColumnSet&) = delete;

  // Another system, adopted meanwhile, is the current one: the lent system
  // is not given back.
  void LetGo() { lent_ = false; }

 private:
  void Swap();
  ProgramState& s_;
  bool lent_ = true;
  ColumnMatrix store_;
  Long stored_ = 0, total_ = 0, passed_ = 0, final_ = 0, represented_ = 0;
  Integer toSave_ = 0, unsaved_ = 0, developed_ = 0;
  Byte conditionsModified_ = 0;
  std::unique_ptr<DevelopmentStatistics> statistics_;
  Bounded2<std::string, 0, 3, 0, 5> winChart_;
  Bounded<Long, 0, 55> occurrences_;
  Bounded2<std::string, 0, 100, 0, 7> winDistribution_;
  std::string title_, name_;
  Bounded<Long, 0, 55> prediction_;
  Long fixedCount_ = 0, modified_ = 0, quota_ = 0, reductionFactor_ = 1;
  Byte recompute_ = 0;
};

// The system as a window found it when it opened: the conditions, the
// numbers in play and the two marks; and, kept aside by the live recount
// before the window's first run replaces them (KeepColumns), the columns with
// every counter drawn from them (the store, its counts and save flags, the
// overflow file, the development statistics and win results, the title and
// the development settings a run writes).
class SystemAsFound {
 public:
  explicit SystemAsFound(const ProgramState& s);
  ~SystemAsFound();
  SystemAsFound(const SystemAsFound&) = delete;
  SystemAsFound& operator=(const SystemAsFound&) = delete;

  // Before a run for the window: the first one keeps the columns aside.
  void KeepColumns(const ProgramState& s);
  bool ColumnsKept() const { return columns_ != nullptr; }

  // "Annulla" or Esc, once the window has put its copies of the tables back.
  // With the conditions and numbers as found, the columns kept aside come
  // back with their counters, and the marks are as found. Otherwise (a window
  // opened from this one kept its own changes) the marks stay, and columns a
  // run made meanwhile from tables that were let go go too
  // (ClearDevelopedColumns). The overflow file is put back first: when it
  // cannot be (a full disk), or could not be read when the columns went
  // aside, no columns come back either (ClearDevelopedColumns, the system
  // marked changed) and the user is told, so that no board, count or save
  // pairs the store with columns of another run. The board and the notice
  // show the system left.
  void GiveBack(ProgramState& s);

  // A window that only reads the system (an assistant that develops it
  // again for its statistics) closes. Unless it changed the conditions, it
  // leaves the system as found: when its runs made again the very columns,
  // counters and title kept aside, only the marks and the columns' save
  // flags go back (the statistics the runs gathered stay); otherwise, as
  // after a stopped run, the columns kept aside come back too (GiveBack).
  // Conditions it changed leave the system as its runs made it.
  void LeaveAsFoundUnlessChanged(ProgramState& s);

 private:
  struct Tables;
  struct Columns;
  bool TablesAsFound(const ProgramState& s) const;
  bool ColumnsAsKept(const ProgramState& s) const;
  void RestoreMarks(ProgramState& s) const;
  std::unique_ptr<Tables> tables_;
  std::unique_ptr<Columns> columns_;
  Long modified_ = 0;
  Byte conditionsModified_ = 0;
  Long developmentsBegun_ = 0;
};

// A saved system being read apart from the current one: a scratch state that
// starts as a copy of the current system's parts (the numbers, conditions,
// filters, rules, settings, title, name, marks, counters and the delays a
// system file brings back; not its columns), so that a read of the
// conditions alone lays them over what is there. The reader fills State();
// its window effects go to `effects` meanwhile.
class OpenedSystem {
 public:
  OpenedSystem(const ProgramState& s, ShellHooks& effects);
  ~OpenedSystem();
  OpenedSystem(const OpenedSystem&) = delete;
  OpenedSystem& operator=(const OpenedSystem&) = delete;

  ProgramState& State() { return *read_; }

  // The whole read stands in place of the current system: every part the
  // copy took, and, with `withColumns`, the columns read into the scratch
  // store (the columns beyond the store are the caller's, already in place).
  // Without, the current columns stay (a conditions-only read).
  void TakeAsCurrent(ProgramState& s, bool withColumns);

 private:
  std::unique_ptr<ProgramState> read_;
};

// The columns that the files of the saved system `name` hold: the total its
// system file gives, when its columns file is there; nothing otherwise.
std::optional<Long> SavedColumnCount(const ProgramState& s, const std::string& name);

// Before a save of the current system: when it holds no column and the saved
// system of its name holds some, the user is asked, with both counts, whether
// the saved columns may go. True when the save may go on ("Sì"); "Annulla"
// and Esc keep the saved files.
bool ConfirmSaveOverSavedColumns(ProgramState& s);

// Whether the saved system `name` is there (its system file) and does not
// read whole (IsReadableSavedSystem) in either layout.
bool SavedFilesDoNotReadWhole(const ProgramState& s, const std::string& name);
// Before a save over such files: "Sostituire il file?", naming both files.
// True on "Sì".
bool ConfirmReplaceDamagedSystem(ProgramState& s);

// The one save of the current system: over saved files that do not read
// whole, ConfirmReplaceDamagedSystem and then both files replaced as one set;
// else ConfirmSaveOverSavedColumns, then its files (WriteSystemFile). False
// when the user kept the saved files or the write failed (the user was told);
// the system stays marked changed then. It runs as a long job of the hooks
// (RunLongJob), so that the windows keep serving their events meanwhile.
[[nodiscard]] bool SaveCurrentSystem(ProgramState& s, const ColumnsProgressFn& progress = {});

// The user's answer to "Salvare il sistema?".
enum class SaveAnswer { NotAsked, Saved, Declined, Kept };
using SystemSaver = std::function<bool(ProgramState&)>;
// Asks "Salvare il sistema?" when the system is marked changed: "Sì" saves
// with `save` (SaveCurrentSystem when empty; Saved, or Kept when it did not
// save), "No" gives Declined; "Annulla", Esc or a failure while asking give
// Kept. Kept means nothing may be let go: the caller stops.
SaveAnswer AskSaveModifiedSystem(ProgramState& s, const SystemSaver& save);
// The same with SaveCurrentSystem, for callers that keep a cancel flag: 1
// on Kept.
void AskSaveModifiedSystem(ProgramState& s, Long& cancelled, const ColumnsProgressFn& progress = {});

}  // namespace kvt
