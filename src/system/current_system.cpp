/*
 * Keeps the system in memory consistent while its columns are cleared, replaced, lent, put back or
 * saved. The counters, the store, the marks for unsaved and out-of-date columns and the board's
 * hooks all hang on one ProgramState, so a change to the columns goes through functions that
 * update them together. A window may work on the current state in two ways: a scoped loan that
 * swaps the columns out and back, or a snapshot taken beforehand and compared or restored
 * afterwards. An opened system is read into a second ProgramState and moved over in one step.
 * Saving asks its questions first, then writes inside a long job.
 */
#include "system/current_system.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "conditions/engine/development_statistics.h"
#include "core/numeric.h"
#include "core/text_file.h"
#include "printing/shares.h"
#include "core/program_state.h"
#include "core/settings_files.h"
#include "core/user_names.h"
#include "system/columns_file.h"
#include "system/item_reader.h"
#include "core/safe_file.h"
#include "system/saved_systems.h"
#include "system/system_file.h"

namespace kvt {

// One nonzero value is enough, flags included: a system with every counter at 0 but
// DevelopmentDone at -1 still counts as holding a development, so ChangeNumbersInPlay will clear
// it.
bool HoldsDevelopedColumns(const ProgramState& s) {
  const ColumnsState& c = s.columns;
  return c.StoredColumnCount != 0 || c.TotalColumnCount != 0 || c.PassedColumnCount != 0 ||
         c.FinalColumnCount != 0 || c.RepresentedColumnCount != 0 || c.UnsavedColumns != 0 ||
         s.system.DevelopmentDone != 0;
}

// Brings counters, results, store and board back to a system without a development. The numbers in
// play and the conditions themselves stay; of the conditions only the out-of-date mark is reset.
void ClearDevelopedColumns(ProgramState& s) {
  ColumnsState& c = s.columns;
  // Must be read before the counters are zeroed below, since it decides whether the system is
  // marked changed.
  const bool held = c.StoredColumnCount > 0 || c.TotalColumnCount > 0;
  c.EraseWinResults();
  EraseDevelopmentStatistics(s.developmentStatistics);
  s.hooks->SetBoardCounter(3, "0");
  s.hooks->SetBoardCounter(4, "0");
  s.hooks->SetBoardCounter(5, "0");
  // The represented columns and their ratio were drawn from the columns
  // that go: a later save would carry them into a system without any.
  s.hooks->SetBoardCounter(8, "0");
  s.hooks->SetBoardCounter(9, "0");
  s.hooks->SetStatusPanel(4, "Colonne finali = 0");
  c.StoredColumnCount = 0;
  c.TotalColumnCount = 0;
  c.ColumnsToSave = 0;
  s.system.SystemCostText.clear();
  c.FinalColumnCount = 0;
  c.PassedColumnCount = 0;
  c.RepresentedColumnCount = 0;
  // The store is left allocated at full capacity rather than released: TakeColumnsIntoStore
  // refuses columns when it finds no allocated store.
  c.ColumnsStore.Allocate(c.StoreCapacity);
  c.UnsavedColumns = 0;
  s.system.DevelopmentDone = 0;
  s.conditions.ConditionsModified = 0;
  // Clearing a system that had no columns is no change, so it does not by itself lead to the
  // question of saving.
  if (held) MarkSystemChanged(s);
  s.hooks->SetConditionsModifiedLabelVisible(false);
  DisableColumnCommands(s);
}

void MarkSystemChanged(ProgramState& s) { s.system.SystemModified = 1; }

void MarkSystemUnchanged(ProgramState& s) { s.system.SystemModified = 0; }

// The system is marked changed in both cases; the out-of-date mark is left alone when a recount
// follows, because the columns will match the conditions again.
void MarkColumnsOutOfDate(ProgramState& s, bool recountFollows) {
  MarkSystemChanged(s);
  // A live recount brings the columns up to date at once.
  if (recountFollows) return;
  // Without a development there are no columns to be out of date, so the mark is set only when
  // DevelopmentDone is -1.
  if (s.system.DevelopmentDone == -1) s.conditions.ConditionsModified = 1;
  // The label follows the mark, not this call: a mark already at 1 keeps it visible, and with no
  // development it is hidden.
  s.hooks->SetConditionsModifiedLabelVisible(s.conditions.ConditionsModified == 1);
}

void ClearColumnsOutOfDate(ProgramState& s) {
  s.conditions.ConditionsModified = 0;
  s.hooks->SetConditionsModifiedLabelVisible(false);
}

// Replaces the stored columns by a list held wholly in memory. A list too long for the store is
// refused before anything is touched, so on false the old columns and counters still stand.
bool TakeColumnsIntoStore(ProgramState& s, const std::vector<ColumnNumbers>& columns) {
  ColumnsState& c = s.columns;
  const Long count = static_cast<Long>(columns.size());
  // An empty list passes even with no allocated store, as no row is written then.
  if (count > 0 && (!c.ColumnsStore.IsAllocated() || c.ColumnsStore.Capacity() < count)) return false;
  c.EraseWinResults();
  // Store rows count from 1 and the list from 0: columns[0] goes to row 1, and row 0 is not used.
  for (Long r = 1; r <= count; ++r)
    c.ColumnsStore.Rows()[static_cast<std::size_t>(r)] = columns[static_cast<std::size_t>(r - 1)];
  // Total equal to stored says that no column lies in the overflow file, so a text left there is
  // not taken as part of this system.
  c.StoredColumnCount = c.TotalColumnCount = c.PassedColumnCount = count;
  // A final count of 0 stays 0, while a positive one follows the list: with 80 columns given, 120
  // becomes 80 but 0 remains 0.
  if (c.FinalColumnCount > 0) c.FinalColumnCount = count;
  // The represented columns and their ratio were drawn from the columns
  // that went.
  c.RepresentedColumnCount = 0;
  // Only a list with columns leaves something unsaved, whereas ColumnsToSave is set even for an
  // empty one, since the columns changed either way.
  c.UnsavedColumns = count > 0 ? -1 : 0;
  c.ColumnsToSave = -1;
  ShellHooks& h = *s.hooks;
  h.SetBoardCounter(4, Str(c.PassedColumnCount));
  h.SetBoardCounter(3, Str(c.FinalColumnCount));
  h.SetBoardCounter(8, "0");
  h.SetBoardCounter(9, "0");
  // The panel and the cost use the final count when there is one, else the passed count. With
  // final 0 and passed 80 they show 80, while board counter 3 still shows 0.
  const Long shown = c.FinalColumnCount >= 1 ? c.FinalColumnCount : c.PassedColumnCount;
  h.SetStatusPanel(4, "Colonne finali = " + Str(shown));
  FormatSystemCost(s.system, shown);
  h.SetBoardCounter(2, s.system.SystemCostText);
  // The columns just taken are the ones in force, so an earlier out-of-date mark no longer
  // applies; the system still has to be saved.
  ClearColumnsOutOfDate(s);
  MarkSystemChanged(s);
  if (count > 0)
    EnableColumnCommands(s);
  else
    DisableColumnCommands(s);
  return true;
}

// Takes new values for the numbers 1..55 and drops the columns developed from the old ones.
// Returns false, with nothing cleared or marked, when all 55 are equal; element 0 is not compared.
bool ChangeNumbersInPlay(ProgramState& s, const Bounded<Long, 0, 55>& next) {
  SystemState& sys = s.system;
  bool changed = false;
  for (int n = 1; n <= 55 && !changed; ++n) changed = sys.Prediction[n] != next[n];
  if (!changed) return false;
  Long fixed = 0;
  for (int n = 1; n <= 55; ++n) {
    sys.Prediction[n] = next[n];
    // The value 2 stands for a fixed number: with 2 at 7 and 31 and no other 2, the fixed count
    // becomes 2. It is recounted from nothing so that it cannot drift from the table.
    fixed += next[n] == 2 ? 1 : 0;
  }
  sys.PredictionFixedCount = fixed;
  if (HoldsDevelopedColumns(s)) ClearDevelopedColumns(s);
  // Needed besides the clearing, which marks the system only when it held stored or counted
  // columns.
  MarkSystemChanged(s);
  return true;
}

// An empty ownName means that the user gave none, and the name then comes from CeilFileSi. The
// captions are told after the name is set, as they show it.
void TakeNewSystemName(ProgramState& s, const std::string& ownName) {
  s.system.CurrentSystemName = ownName.empty() ? CeilFileSi(s.home) : ownName;
  s.hooks->CaptionsFollowName();
}

void AdoptAsNewSystem(ProgramState& s, const std::string& ownName) {
  TakeNewSystemName(s, ownName);
  s.columns.RepresentedColumnCount = 0;
  s.hooks->RefreshPredictionBoard();
}

// ------------------------------------------------------------- the loan

namespace {

// The board, the conditions board's notice and the column commands show the
// system given back.
void ShowSystemGivenBack(ProgramState& s) {
  // Reads the state as it now stands, so the values must be back in place before this runs.
  s.hooks->SetConditionsModifiedLabelVisible(s.conditions.ConditionsModified == 1);
  if (s.columns.StoredColumnCount >= 1)
    EnableColumnCommands(s);
  else
    DisableColumnCommands(s);
  s.hooks->RefreshPredictionBoard();
}

}  // namespace

// Sets the current columns aside in the members and puts the members' initial values in their
// place. The statistics object must exist before Swap, which dereferences it.
BorrowedColumnSet::BorrowedColumnSet(ProgramState& s)
    : s_(s), statistics_(std::make_unique<DevelopmentStatistics>()) {
  Swap();
}

BorrowedColumnSet::~BorrowedColumnSet() {
  // A system adopted meanwhile is the current one now: the lent one goes.
  if (!lent_) return;
  // The second swap undoes the first. It has to come before the hooks below, which read the
  // request and the counters of the system given back.
  Swap();
  // The board's lock for a re-elaboration too: the window may have undone it.
  s_.hooks->ShowRecomputeLock(s_.system.RecomputeRequest == 1);
  ShowSystemGivenBack(s_);
}

// The exchange is its own inverse, so one function both lends and gives back. A field added here
// is covered in both directions; one left out, such as StoreCapacity, stays shared between the
// window and the lent system.
void BorrowedColumnSet::Swap() {
  ColumnsState& c = s_.columns;
  SystemState& sys = s_.system;
  using std::swap;
  swap(store_, c.ColumnsStore);
  swap(stored_, c.StoredColumnCount);
  swap(total_, c.TotalColumnCount);
  swap(passed_, c.PassedColumnCount);
  swap(final_, c.FinalColumnCount);
  swap(represented_, c.RepresentedColumnCount);
  swap(toSave_, c.ColumnsToSave);
  swap(unsaved_, c.UnsavedColumns);
  swap(winChart_, c.WinChartTexts);
  swap(occurrences_, c.NumberOccurrences);
  swap(winDistribution_, c.WinDistributionCells);
  swap(developed_, sys.DevelopmentDone);
  swap(conditionsModified_, s_.conditions.ConditionsModified);
  swap(*statistics_, s_.developmentStatistics);
  swap(title_, sys.SystemTitle);
  swap(name_, sys.CurrentSystemName);
  swap(prediction_, sys.Prediction);
  swap(fixedCount_, sys.PredictionFixedCount);
  swap(modified_, sys.SystemModified);
  swap(quota_, sys.QuotaCount);
  swap(reductionFactor_, sys.ReductionFactor);
  swap(recompute_, sys.RecomputeRequest);
}

// ------------------------------------------------------ the system as found

// The board's counter of the columns a run eliminated.
constexpr int kEliminatedCounter = 5;

// Value copies of what the columns are developed from. They are compared to tell whether a
// snapshot of columns still belongs to the conditions in force.
struct SystemAsFound::Tables {
  ConditionsState conditions;
  FiltersState filters;
  RulesState rules;
  Bounded<Long, 0, 55> prediction;
  Bounded<Integer, 0, 10> extraValues;
};

// What a development overwrites, copied by KeepColumns. A null columns_ means that no copy is
// held, either because none was taken or because it was already used or let go.
struct SystemAsFound::Columns {
  // Rows 1..StoredColumnCount of the store, and the store's size.
  std::vector<ColumnNumbers> rows;
  // Kept apart from the rows, which cover only the filled part: the store must come back at its
  // full size, not at the size of its content.
  Long capacity = 0;
  bool allocated = false;
  Long stored = 0, total = 0, passed = 0, finalCount = 0, represented = 0, forecast = 0, recomputeSource = 0;
  Integer toSave = 0, unsaved = 0, developed = 0;
  // No value means that no text was kept; overflowUnread then tells a system without such columns
  // from one whose file could not be read.
  std::optional<std::string> overflow;  // the columns beyond the store
  bool overflowUnread = false;          // there were some, but their file could not be read
  DevelopmentStatistics statistics;
  Bounded2<std::string, 0, 3, 0, 5> winChart;
  Bounded<Long, 0, 55> occurrences;
  Bounded2<std::string, 0, 100, 0, 7> winDistribution;
  std::string title, cost, reducedKey;
  std::string eliminated;  // the board's "Col. Eliminate", a run's count
  Long reductionFactor = 1, columnDifference = 0, columnDifferenceOn = 0;
  Single reductionPercent = 100.0f;
  std::int16_t fixedCount = 0;
};

// Copies the tables and marks at once but leaves the columns to KeepColumns, as they can be large.
// The count of developments begun lets GiveBack notice a run made without a columns snapshot.
SystemAsFound::SystemAsFound(const ProgramState& s)
    : tables_(std::make_unique<Tables>(Tables{s.conditions, s.filters, s.rules, s.system.Prediction,
                                              s.system.EuroNumberChoice})),
      modified_(s.system.SystemModified),
      conditionsModified_(s.conditions.ConditionsModified),
      developmentsBegun_(s.run.DevelopmentsBegun) {}

// Defined here because the unique_ptr members can delete Tables and Columns only where these are
// complete types.
SystemAsFound::~SystemAsFound() = default;

// Must be called before the run that replaces the columns. The first copy holds: a later call
// returns at once, so that a second run cannot overwrite the system as found with the first run's
// result.
void SystemAsFound::KeepColumns(const ProgramState& s) {
  if (columns_) return;
  auto k = std::make_unique<Columns>();
  const ColumnsState& c = s.columns;
  const SystemState& y = s.system;
  k->allocated = c.ColumnsStore.IsAllocated();
  k->capacity = c.ColumnsStore.Capacity();
  const auto rows = c.ColumnsStore.Rows();
  // The bound counts row 0, and a negative count is taken as 0. With 3 stored columns in a store
  // of 1001 rows, held is 4 and rows 1..3 are copied; with none stored, held is at most 1 and
  // nothing is.
  const std::size_t held = std::min<std::size_t>(rows.size(), static_cast<std::size_t>(std::max<Long>(0, c.StoredColumnCount)) + 1);
  if (held > 1) k->rows.assign(rows.begin() + 1, rows.begin() + static_cast<std::ptrdiff_t>(held));
  k->stored = c.StoredColumnCount;
  k->total = c.TotalColumnCount;
  k->passed = c.PassedColumnCount;
  k->finalCount = c.FinalColumnCount;
  k->represented = c.RepresentedColumnCount;
  k->forecast = c.ForecastColumnCount;
  k->recomputeSource = c.RecomputeSourceCount;
  k->toSave = c.ColumnsToSave;
  k->unsaved = c.UnsavedColumns;
  k->developed = y.DevelopmentDone;
  // A total above the stored count is the sign that columns lie in the overflow file: total 1200
  // with 1000 stored means 200 there. Their text is kept in memory because a run rewrites that
  // file.
  if (c.TotalColumnCount > c.StoredColumnCount) {
    std::string bytes;
    if (ReadWholeFile(s.Path(kOverflowFileRelPath), bytes))
      k->overflow = std::move(bytes);
    else
      k->overflowUnread = true;
  }
  k->statistics = s.developmentStatistics;
  k->winChart = c.WinChartTexts;
  k->occurrences = c.NumberOccurrences;
  k->winDistribution = c.WinDistributionCells;
  k->title = y.SystemTitle;
  k->cost = y.SystemCostText;
  k->reducedKey = s.reduced.ReducedKey;
  k->fixedCount = s.reduced.FixedCount;
  k->reductionFactor = y.ReductionFactor;
  k->columnDifference = y.ColumnDifference;
  k->columnDifferenceOn = y.ColumnDifferenceOn;
  k->reductionPercent = y.ReductionPercent;
  // This count is read back from the board's own text, then set there again by GiveBack.
  k->eliminated = s.hooks->BoardCounter(kEliminatedCounter);
  // Assigned last, so a copy that throws halfway leaves no partial snapshot behind.
  columns_ = std::move(k);
}

// True while the numbers in play, the extra values, filters, rules and conditions equal those
// copied at the start, even if they were changed and changed back in between.
bool SystemAsFound::TablesAsFound(const ProgramState& s) const {
  const Tables& f = *tables_;
  if (s.system.Prediction != f.prediction || s.system.EuroNumberChoice != f.extraValues) return false;
  if (!(s.filters == f.filters) || !(s.rules == f.rules)) return false;
  // The mark is no condition.
  ConditionsState now = s.conditions;
  // The mark is made equal in a copy of the conditions, so that columns merely gone out of date do
  // not pass for an edited condition.
  now.ConditionsModified = f.conditions.ConditionsModified;
  return now == f.conditions;
}

// Needs a snapshot, since columns_ is dereferenced unchecked. The cheap counters are compared
// first, then the rows, and the overflow file is read only when all before it agree.
bool SystemAsFound::ColumnsAsKept(const ProgramState& s) const {
  const Columns& k = *columns_;
  const ColumnsState& c = s.columns;
  const SystemState& y = s.system;
  if (c.StoredColumnCount != k.stored || c.TotalColumnCount != k.total || c.PassedColumnCount != k.passed ||
      c.FinalColumnCount != k.finalCount || c.RepresentedColumnCount != k.represented)
    return false;
  if (y.SystemTitle != k.title || y.ReductionFactor != k.reductionFactor || y.ColumnDifference != k.columnDifference ||
      y.ColumnDifferenceOn != k.columnDifferenceOn || y.ReductionPercent != k.reductionPercent)
    return false;
  const auto rows = c.ColumnsStore.Rows();
  // The kept rows begin at store row 1, so 3 of them need a store of at least 4 rows; the size
  // test keeps the comparison inside the store.
  if (rows.size() < k.rows.size() + 1 || !std::equal(k.rows.begin(), k.rows.end(), rows.begin() + 1)) return false;
  if (c.TotalColumnCount > c.StoredColumnCount) {
    std::string bytes;
    // A text that could not be read, then or now, counts as a difference, so the caller goes on to
    // restore instead of assuming equality.
    if (!k.overflow || !ReadWholeFile(s.Path(kOverflowFileRelPath), bytes) || bytes != *k.overflow) return false;
  }
  return true;
}

void SystemAsFound::RestoreMarks(ProgramState& s) const {
  s.system.SystemModified = modified_;
  s.conditions.ConditionsModified = conditionsModified_;
}

// Undoes what a window did to the columns. With the tables changed, the old columns no longer fit
// and any new development is cleared; with the tables as found, the snapshot goes back, or just
// the marks if there is none. The snapshot is used up in each case that had one.
void SystemAsFound::GiveBack(ProgramState& s) {
  if (!TablesAsFound(s)) {
    // Columns made meanwhile from tables let go are no system of the
    // conditions in force.
    if (columns_ || s.run.DevelopmentsBegun != developmentsBegun_) {
      ClearDevelopedColumns(s);
      s.hooks->RefreshPredictionBoard();
    }
    columns_.reset();
    return;
  }
  if (!columns_) {
    // Nothing was developed for the window: only the marks go back.
    RestoreMarks(s);
    s.hooks->SetConditionsModifiedLabelVisible(s.conditions.ConditionsModified == 1);
    return;
  }
  Columns& k = *columns_;
  // The columns beyond the store come first: a run wrote the overflow file
  // anew, and a store given back beside the run's overflow would be a system
  // of columns that are not its own, which a later save would write.
  const WriteResult overflowBack =
      k.overflow ? WriteFileReplacing(s.Path(kOverflowFileRelPath), *k.overflow) : WriteResult::Ok;
  // Either failure means that only part of the system could return, so all of its columns are
  // cleared rather than keeping the stored part alone.
  if (overflowBack != WriteResult::Ok || k.overflowUnread) {
    // Destroys what k refers to; the lines after this use overflowBack, not k.
    columns_.reset();
    ClearDevelopedColumns(s);
    // Even when the run left none: the saved columns are not in memory.
    MarkSystemChanged(s);
    s.hooks->RefreshPredictionBoard();
    const std::string file = s.system.CurrentSystemName + ".cna";
    const std::string cleared = "Le colonne sviluppate sono state tolte.";
    if (overflowBack != WriteResult::Ok)
      ReportSystemFileNotWritten(s, overflowBack, file, "non è stato ripristinato", "kvt.kvt", cleared);
    else
      s.Message(113, "Avviso:", "Il sistema ( " + file + " ) non è stato ripristinato:",
                "il file delle colonne in più ( kvt\\kvt.kvt ) non si è potuto leggere.", cleared);
    return;
  }
  ColumnsState& c = s.columns;
  SystemState& y = s.system;
  // A store that was not allocated goes back as an empty matrix, so that IsAllocated answers as it
  // did before.
  if (k.allocated) {
    c.ColumnsStore.Allocate(k.capacity);
    std::copy(k.rows.begin(), k.rows.end(), c.ColumnsStore.Rows().begin() + 1);
  } else {
    c.ColumnsStore = ColumnMatrix();
  }
  c.StoredColumnCount = k.stored;
  c.TotalColumnCount = k.total;
  c.PassedColumnCount = k.passed;
  c.FinalColumnCount = k.finalCount;
  c.RepresentedColumnCount = k.represented;
  c.ForecastColumnCount = k.forecast;
  c.RecomputeSourceCount = k.recomputeSource;
  c.ColumnsToSave = k.toSave;
  c.UnsavedColumns = k.unsaved;
  y.DevelopmentDone = k.developed;
  s.developmentStatistics = std::move(k.statistics);
  c.WinChartTexts = std::move(k.winChart);
  c.NumberOccurrences = k.occurrences;
  c.WinDistributionCells = std::move(k.winDistribution);
  y.SystemTitle = std::move(k.title);
  y.SystemCostText = std::move(k.cost);
  s.reduced.ReducedKey = std::move(k.reducedKey);
  s.reduced.FixedCount = k.fixedCount;
  y.ReductionFactor = k.reductionFactor;
  y.ColumnDifference = k.columnDifference;
  y.ColumnDifferenceOn = k.columnDifferenceOn;
  y.ReductionPercent = k.reductionPercent;
  // Taken out before the reset destroys the snapshot, because it is set only after the board has
  // been refreshed.
  const std::string eliminated = std::move(k.eliminated);
  columns_.reset();
  // Has to precede ShowSystemGivenBack, which shows the out-of-date label by the restored mark.
  RestoreMarks(s);
  ShowSystemGivenBack(s);
  if (!eliminated.empty()) s.hooks->SetBoardCounter(kEliminatedCounter, eliminated);
}

// For a window closed without cancelling. Changed tables are left in force with whatever columns
// go with them; equal tables and equal columns need only their marks back; equal tables with
// different columns go through the full restore.
void SystemAsFound::LeaveAsFoundUnlessChanged(ProgramState& s) {
  if (!TablesAsFound(s)) return;
  if (columns_ && ColumnsAsKept(s)) {
    // A rerun that gave the same columns may have flagged them as unsaved. The flags as found
    // return, read before the snapshot is let go.
    s.columns.ColumnsToSave = columns_->toSave;
    s.columns.UnsavedColumns = columns_->unsaved;
    columns_.reset();
    RestoreMarks(s);
    s.hooks->SetConditionsModifiedLabelVisible(s.conditions.ConditionsModified == 1);
    return;
  }
  GiveBack(s);
}

// ------------------------------------------------------- an opened system

namespace {

// The counters and results drawn from the columns, the store left out.
void CopyColumnCounters(const ColumnsState& from, ColumnsState& to) {
  // The capacity goes along because it decides how a columns file is split: 1500 columns with a
  // capacity of 1000 make 1000 stored and 500 in the overflow.
  to.StoreCapacity = from.StoreCapacity;
  to.StoredColumnCount = from.StoredColumnCount;
  to.TotalColumnCount = from.TotalColumnCount;
  to.PassedColumnCount = from.PassedColumnCount;
  to.FinalColumnCount = from.FinalColumnCount;
  to.RepresentedColumnCount = from.RepresentedColumnCount;
  to.ColumnsToSave = from.ColumnsToSave;
  to.UnsavedColumns = from.UnsavedColumns;
  to.WinChartTexts = from.WinChartTexts;
  to.NumberOccurrences = from.NumberOccurrences;
  to.WinDistributionCells = from.WinDistributionCells;
}

}  // namespace

// Prepares a separate state for the reader, starting from the current system's values, so that a
// field the reader does not set keeps its present value. The store itself is not copied, only its
// counters.
OpenedSystem::OpenedSystem(const ProgramState& s, ShellHooks& effects) : read_(std::make_unique<ProgramState>()) {
  ProgramState& t = *read_;
  t.home = s.home;
  // Only the address is kept, so the effects object must outlive the reading done through this
  // state.
  t.hooks = &effects;
  t.system = s.system;
  t.conditions = s.conditions;
  t.filters = s.filters;
  t.rules = s.rules;
  t.developmentStatistics = s.developmentStatistics;
  t.shell.ChosenFileName = s.shell.ChosenFileName;
  t.archive.CurrentDelays = s.archive.CurrentDelays;
  CopyColumnCounters(s.columns, t.columns);
}

OpenedSystem::~OpenedSystem() = default;

// Makes the system read the current one; home and hooks of `s` stay its own. Meant to be called
// once, as most of the read state is moved from. The counters are taken even when withColumns is
// false, but the store is then left as it is.
void OpenedSystem::TakeAsCurrent(ProgramState& s, bool withColumns) {
  ProgramState& t = *read_;
  s.system = std::move(t.system);
  s.conditions = std::move(t.conditions);
  s.filters = std::move(t.filters);
  s.rules = std::move(t.rules);
  s.developmentStatistics = std::move(t.developmentStatistics);
  s.shell.ChosenFileName = std::move(t.shell.ChosenFileName);
  s.archive.CurrentDelays = t.archive.CurrentDelays;
  CopyColumnCounters(t.columns, s.columns);
  if (withColumns) {
    using std::swap;
    // The swap hands the former store to the read state, which releases it when this object goes.
    swap(s.columns.ColumnsStore, t.columns.ColumnsStore);
    // These counts were kept for the rows just swapped out and would not match the new store.
    s.columns.SubsetCountsKept.Drop();
  }
}

// ------------------------------------------------------------ the save net

std::optional<Long> SavedColumnCount(const ProgramState& s, const std::string& name) {
  // No value means that the count is unknown (a bad name, an unreadable summary or one without a
  // total), which differs from a known 0.
  if (!IsValidUserFileName(name)) return std::nullopt;
  SavedSystem saved;
  if (!ReadSavedSystemSummary(s, name, saved) || !saved.totalRead) return std::nullopt;
  std::error_code ec;
  // A system file that counts 500 columns beside no .cna gives 0, as there are no saved columns to
  // lose. The error_code overload keeps a failed lookup from throwing; it too gives 0.
  if (saved.total > 0 && !std::filesystem::is_regular_file(s.Path("kvt\\" + name + ".cna"), ec)) return Long{0};
  return saved.total;
}

// Asks only when memory holds no columns and the saved system is known to have some; in all other
// cases it returns true without a message.
bool ConfirmSaveOverSavedColumns(ProgramState& s) {
  if (s.columns.TotalColumnCount > 0 || s.columns.StoredColumnCount > 0) return true;
  const std::string& name = s.system.CurrentSystemName;
  const std::optional<Long> saved = SavedColumnCount(s, name);
  if (!saved || *saved <= 0) return true;
  const int answer = s.Message(104, "Salva sistema:  " + name + ".sse",
                               "Il sistema salvato ''" + name + "'' ha " + std::to_string(*saved) + " colonne,",
                               "quello in memoria ne ha 0.",
                               "Salvando, le " + std::to_string(*saved) + " colonne salvate andranno perse.",
                               "Salvare comunque?");
  return IsYes(answer);
}

// True only for a system whose summary can be read but whose files fail both the present check and
// the Previous layout. With no summary to read it is false, so a first save under a new name
// raises no question.
bool SavedFilesDoNotReadWhole(const ProgramState& s, const std::string& name) {
  SavedSystem saved;
  if (!ReadSavedSystemSummary(s, name, saved) || IsReadableSavedSystem(saved)) return false;
  // A system of the previous version, opened by its own reader, is saved in
  // this version's layout as before: it read whole.
  return !SavedSystemReadsWhole(s, name, saved, SystemFileLayout::Previous);
}

bool ConfirmReplaceDamagedSystem(ProgramState& s) {
  const std::string& name = s.system.CurrentSystemName;
  const int answer = s.Message(104, "Salva sistema:  " + name + ".sse",
                               "Il sistema salvato ''" + name + "'' non si è potuto leggere per intero:",
                               "i suoi file ( " + name + ".sse e " + name + ".cna )",
                               "saranno sostituiti da quello in memoria.", "Sostituire il file?");
  return IsYes(answer);
}

namespace {

// False covers a question answered no as well as a write that failed or was cancelled; callers
// cannot tell them apart.
bool SaveAskingFirst(ProgramState& s, const ColumnsProgressFn& progress) {
  // Files that did not read whole (a refused open leaves their name on the
  // board) are replaced only when the user says so, and then as a pair:
  // their counts are none of the system's, so the question of the saved
  // columns is not asked of them.
  if (SavedFilesDoNotReadWhole(s, s.system.CurrentSystemName)) {
    if (!ConfirmReplaceDamagedSystem(s)) return false;
    return WriteSystemFile(s, progress, true);
  }
  if (!ConfirmSaveOverSavedColumns(s)) return false;
  return WriteSystemFile(s, progress);
}

}  // namespace

bool SaveCurrentSystem(ProgramState& s, const ColumnsProgressFn& progress) {
  // Millions of columns take a while to write: the windows keep serving
  // their events meanwhile, their input held.
  bool saved = false;
  // The lambda writes to a local by reference, and `saved` is returned right after, so RunLongJob
  // has to finish the job before it returns.
  s.hooks->RunLongJob([&] { saved = SaveAskingFirst(s, progress); });
  return saved;
}

// Tells the caller whether the system in memory may be let go: NotAsked, Saved and Declined allow
// it, Kept does not. An empty `save` falls back on SaveCurrentSystem.
SaveAnswer AskSaveModifiedSystem(ProgramState& s, const SystemSaver& save) {
  if (s.system.SystemModified != 1) return SaveAnswer::NotAsked;
  try {
    const std::string file = s.system.CurrentSystemName + ".cna";
    const int answer = s.Message(120, "Nome sistema = " + file, "", "", "Salvare il sistema?  " + file, "");
    // Answer 1 saves and 2 declines; anything else falls through to Kept. A save that did not
    // succeed is Kept too, so the changes are not dropped after it.
    if (answer == 1) {
      const bool saved = save ? save(s) : SaveCurrentSystem(s);
      return saved ? SaveAnswer::Saved : SaveAnswer::Kept;
    }
    if (answer == 2) return SaveAnswer::Declined;
  } catch (...) {
  }
  return SaveAnswer::Kept;
}

// The flag is only ever set to 1 here, never reset, so the caller must clear it before the call.
void AskSaveModifiedSystem(ProgramState& s, Long& cancelled, const ColumnsProgressFn& progress) {
  const SaveAnswer answer =
      AskSaveModifiedSystem(s, [&progress](ProgramState& state) { return SaveCurrentSystem(state, progress); });
  if (answer == SaveAnswer::Kept) cancelled = 1;
}

}  // namespace kvt
