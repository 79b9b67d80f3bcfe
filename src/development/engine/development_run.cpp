#include "development/engine/development_run.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "conditions/engine/development_statistics.h"
#include "conditions/engine/quadri_test.h"
#include "conditions/engine/rules_in_use.h"
#include "core/numeric.h"
#include "core/program_folder.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "core/worker_pool.h"
#include "development/engine/column_tester.h"
#include "development/percentage_reduction.h"
#include "reduced/development_tables.h"
#include "system/board_logic.h"
#include "system/columns_file.h"
#include "system/current_system.h"

namespace kvt {

namespace {

constexpr int kErrorDeviceIo = 57;
// How long the keeper of a run on several threads spins for the block it
// keeps next before it sleeps: some tens of microseconds.
constexpr int kKeeperSpins = 4000;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}
constexpr std::size_t kOverflowBufferBytes = 1 << 16;

// How long a run works alone before it judges from its pace whether the
// rest is long enough to wake the workers for: a millisecond or more.
constexpr std::chrono::microseconds kLeadSample{50};
constexpr std::chrono::microseconds kWorthWaking{1000};
// The fewest columns a thread takes at once when the blocks are small.
constexpr Long kClaimedColumns = 4096;
// Rows cleared in pieces of this many, taken one at a time by each thread.
constexpr std::size_t kClearedRowsAtOnce = std::size_t{1} << 16;

// Whether every byte of `bytes` is 0, read a strip at a time.
bool AllZero(std::span<const unsigned char> bytes) {
  constexpr std::size_t kStrip = 4096;
  std::size_t at = 0;
  for (; at + kStrip <= bytes.size(); at += kStrip) {
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < kStrip; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + at + i, 8);
      any |= word;
    }
    if (any != 0) return false;
  }
  return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(),
                     [](unsigned char b) { return b == 0; });
}

// Clears piece `c` of `rows`, in pieces of kClearedRowsAtOnce. A piece
// clear already is only read, which costs far less than writing it (a run
// that keeps few columns finds most of the store clear).
void ClearPiece(std::span<ColumnNumbers> rows, std::size_t c) {
  const std::size_t at = c * kClearedRowsAtOnce;
  const std::span<ColumnNumbers> piece = rows.subspan(at, std::min(kClearedRowsAtOnce, rows.size() - at));
  if (AllZero({reinterpret_cast<const unsigned char*>(piece.data()), piece.size_bytes()})) return;
  std::fill(piece.begin(), piece.end(), ColumnNumbers{});
}
// Line 2 of the unexpected-error message: where to report it.
constexpr const char* kContactLine = "Segnalate l'errore all'assistenza del programma";

}  // namespace

void RunReductions::BeginRun(const RunReductionSetup& setup) {
  coverage_ = RunCoverage{};
  difference_ = DifferenceReduction{};
  if (!setup.nearChecks) return;
  DifferenceReductionRun run;
  run.columns = setup.columns;
  run.overflow = setup.overflow;
  run.statistics = setup.statistics;
  run.evaluator = setup.evaluator;
  run.parityPatterns = setup.parityPatterns;
  run.sequelaPatterns = setup.sequelaPatterns;
  run.StopRequest = setup.StopRequest;
  run.yield = setup.showProgress;
  difference_.Begin(run, setup.ReductionFactor);
}

bool RunReductions::EverySubsetCovered(int orthogonalChoice, const ColumnNumbers& column, const ColumnMatrix& store,
                                       Long stored) {
  return coverage_.EverySubsetCovered(orthogonalChoice, GuaranteeOverlapLimitOf(orthogonalChoice), column, store,
                                      stored);
}

DifferenceReduction::NearRow RunReductions::NearKeptRow(const ColumnNumbers& column) {
  return difference_.CheckAgainstKeptRows(column);
}

void RunReductions::NoteStoredRow(Long row, const ColumnNumbers& column) { difference_.NoteStoredRow(row, column); }

bool RunReductions::AddToBlock(const ColumnNumbers& column) {
  if (!difference_.AddToBlock(column)) return false;
  difference_.MoreColumnsPending = 1;
  difference_.ReduceBlockByDifference();
  return true;
}

void RunReductions::FinishBlocks() { difference_.FinishRun(); }

int RunReductions::ErrorNumber() const { return difference_.ErrorNumber(); }

bool RunReductions::RemoveSuperfluousColumns(int orthogonalChoice, ColumnsState& columns,
                                             const std::atomic<bool>& stop, Long* enumerated,
                                             const std::function<void()>& showProgress) {
  SurplusRemovalRun run;
  run.OrthogonalChoice = orthogonalChoice;
  run.GuaranteeOverlapLimit = GuaranteeOverlapLimitOf(orthogonalChoice);
  run.EnumeratedColumnCount = enumerated;
  run.StopRequest = &stop;
  run.ShowRunProgress = showProgress;
  return EliminaColonneInPiu(columns, run);
}

void ApplyDevelopmentOutcome(ProgramState& s, const DevelopmentOutcome& o) {
  if (!o.ran) return;
  if (!o.SystemTitle.empty()) s.system.SystemTitle = o.SystemTitle;
  s.system.ColumnDifference = o.ColumnDifference;
  s.system.ReductionFactor = o.ReductionFactor;
  if (o.ChangesSystem != 0) MarkSystemChanged(s);
  if (o.DevelopmentDone != 0) s.system.DevelopmentDone = o.DevelopmentDone;
  if (o.UnsavedColumns != 0) s.columns.UnsavedColumns = o.UnsavedColumns;
  s.system.SystemCostText = o.SystemCostText;
  if (o.ReductionPercent) s.system.ReductionPercent = *o.ReductionPercent;
  if (o.ColumnDifferenceOn) s.system.ColumnDifferenceOn = *o.ColumnDifferenceOn;
  if (o.ReducedKey) s.reduced.ReducedKey = *o.ReducedKey;
  if (o.FixedCount) s.reduced.FixedCount = *o.FixedCount;
}

std::string DevelopedSystemTitle(const SystemState& sys, Long stored, std::int64_t integral) {
  std::string title;
  if (sys.OrthogonalChoice >= 1) {
    // An orthogonal system is known by its guarantee (the listing reads it).
    int m = 0, k = 0;
    Long overlapLimit = 0;
    SetOrthogonalGuarantee(sys.OrthogonalChoice, m, k, title, overlapLimit);
    return title;
  }
  title = sys.ReductionFactor > 1 ? "Sistema Cond. + Rid." : "Sistema Condizionato";
  if (sys.ColumnDifference >= 1) title = "Differ. tra Colonne:" + Str(sys.ColumnDifference);
  if (stored == integral && sys.ReductionFactor <= 1 && sys.PredictionFixedCount == 0) title = "Sistema Integrale";
  return title;
}

void ComputeStoredSystemStatistics(const RunSnapshot& in, ColumnsState& columns,
                                   DevelopmentStatistics& statistics) {
  columns.EraseWinResults();
  EraseDevelopmentStatistics(statistics);
  if (in.system.StatisticsSwitch <= 0) return;
  const ConditionsInPlay lists = ListConditionsInPlay(in.conditions, in.filters, in.system.PredictionFixedCount);
  const ColumnEvaluator evaluator(in.inputs);
  ColumnValues values;
  const Long rows = std::min(columns.StoredColumnCount, columns.ColumnsStore.Capacity());
  for (Long r = 1; r <= rows; ++r) {
    const ColumnNumbers column{columns.ColumnsStore(r, 1), columns.ColumnsStore(r, 2), columns.ColumnsStore(r, 3),
                               columns.ColumnsStore(r, 4), columns.ColumnsStore(r, 5)};
    if (column[0] < 1 || column[4] > 55) continue;
    evaluator.Evaluate(column, values);
    AccumulateColumnStatistics(statistics, values, column, lists.ParityPatternCount, lists.SequelaCount);
    AccumulateDigitPositions(statistics, values);
  }
}

std::string ShowKeptRunCounters(ShellHooks* hooks, const SystemState& system, ColumnsState& c) {
  const Long count = c.FinalColumnCount >= 1 ? c.FinalColumnCount : c.PassedColumnCount;
  const std::string cost = FormatSystemCostText(system.ColumnPrice, system.DrawsToPlay, count);
  if (hooks) {
    hooks->SetBoardCounter(4, Str(c.PassedColumnCount));
    hooks->SetBoardCounter(3, Str(c.FinalColumnCount));
    hooks->SetStatusPanel(4, "Colonne finali = " + Str(count));
  }
  if (c.FinalColumnCount > 0) {
    c.RepresentedColumnCount = c.PassedColumnCount;
    if (hooks) {
      hooks->SetBoardCounter(9, Str(c.RepresentedColumnCount));
      hooks->SetBoardCounter(8, ReductionRatioText(c.RepresentedColumnCount, c.FinalColumnCount));
    }
  }
  if (hooks) hooks->SetBoardCounter(2, cost);
  return cost;
}

// One development: the form variables of SviluppoS and its routines.
class DevelopmentRunner {
 public:
  DevelopmentRunner(DevelopmentEngine& engine, EngineRun& run)
      : e_(engine), run_(run), in_(run.in), sys_(run.in.system), c_(run.columns) {
    for (int n = 1; n <= 55; ++n)
      if (sys_.Prediction[n] >= 1) {
        numbers_[static_cast<std::size_t>(++count_)] = static_cast<std::uint8_t>(n);
        numberMask_ |= 1ull << n;
      }
    combinations_ = Binomial(count_, 5);
  }

  void Drive();
  std::int64_t Enumerated() const { return enumerated_; }

 private:
  // --- routes of the driver ---
  bool ReducedAsSystem();
  // The key and fixed count a table lookup left become the system's.
  void KeepTableKey(const ReducedTableAnswer& table) {
    if (table.ReducedKey) e_.outcome_.ReducedKey = table.ReducedKey;
    if (table.FixedCount) e_.outcome_.FixedCount = table.FixedCount;
  }
  void FilterTableColumns(const std::vector<ColumnNumbers>& rows);
  // `keepRows`: a store already of the size keeps its rows until the run
  // has written its columns, and the rows past them are cleared then.
  void AllocateStore(bool keepRows = false) {
    const std::int64_t rows = std::min<std::int64_t>(c_.StoreCapacity, combinations_ + 100001);
    if (keepRows) storeToClear_ = c_.ColumnsStore.AllocateKeepingRows(static_cast<Long>(rows));
    else c_.ColumnsStore.Allocate(static_cast<Long>(rows));
  }
  // The rows past the stored columns, when the store kept its rows.
  std::span<ColumnNumbers> StoreTail() {
    if (!storeToClear_) return {};
    const auto rows = c_.ColumnsStore.Rows();
    const std::size_t from = std::min(rows.size(), static_cast<std::size_t>(std::max<Long>(0, c_.StoredColumnCount)) + 1);
    return rows.subspan(from);
  }
  void ClearStoreTail();

  // --- the run ---
  void DevelopConditionedColumns();
  void PrepareRun();
  void Enumerate();

  // --- blocks of the first two positions ---
  // A worker's scratch: what the tester needs, and the statistics of the
  // columns it passes when every passed column is kept.
  // On a cache line of its own: workers write their scratch per column.
  struct alignas(64) Scratch {
    ColumnTester::PrefixCounts prefix;
    ColumnValues values;
    ColumnRuleCounters counters;
    std::unique_ptr<DevelopmentStatistics> statistics;
    ColumnTester::PrefixCounts statisticsPrefix;
    ColumnValues statisticsValues;
  };
  Scratch MakeScratch() const;
  // The columns of block `b` that pass the conditions and the quadri, in
  // order, from `passed` on (room for every column of the block), or
  // straight into the store when every column passes and the store holds
  // them all; how many were written to `passed`, or -1 when a stop or
  // `abort` cut the block short.
  std::int64_t FillBlock(std::size_t b, Scratch& scratch, ColumnNumbers* passed,
                         const std::atomic<bool>& abort) const;
  // Room for `rows` passed columns, kept by the engine from run to run.
  ColumnNumbers* BlockColumns(std::size_t rows);
  // Blocks first..end of a run whose passed columns are all kept and fit
  // the store (or are only counted): filled side by side in any order, then
  // copied into the store side by side.
  void FillBlocksSideBySide(std::size_t first, int threads);
  // The keeping step of a filled block; false when the run must end.
  bool KeepBlock(std::size_t b, std::span<const ColumnNumbers> passed);
  // Adds a worker's statistics to the run's.
  void MergeScratch(Scratch& scratch);
  // A column that passed the conditions; false when the run must end.
  bool Keep(const ColumnNumbers& column);
  bool StoreOrOverflow(const ColumnNumbers& column);
  // One overflow line; false with the error number when the file fails.
  bool WriteOverflowLine(const ColumnNumbers& column, int& errorNumber);
  // Removes the superfluous columns of an orthogonal choice 1..3.
  void RemoveSuperfluousColumns();
  void WriteRow(const ColumnNumbers& column) {
    ++c_.StoredColumnCount;
    c_.ColumnsStore.SetColumn(c_.StoredColumnCount, column[0], column[1], column[2], column[3], column[4]);
  }
  // `patterns`: the odd/even patterns counted, 1..patterns.
  void AddStatistics(const ColumnNumbers& column, Long patterns);
  // Progress units of finished columns; false when a stop was seen.
  bool Advance(std::int64_t columns);
  void EndOfRun();

  // --- progress and end ---
  void ShowRunProgress();
  void FinishRun();
  void Fail(int errorNumber);
  bool StopSeen() {
    if (run_.Stopped()) stopped_ = true;
    return stopped_;
  }

  // --- overflow file ---
  bool OpenOverflow();
  bool FlushOverflow();
  bool FlushOverflowBuffer(int& errorNumber);
  void CloseOverflow();
  void EmptyOverflow();

  DevelopmentEngine& e_;
  EngineRun& run_;
  RunSnapshot& in_;
  SystemState& sys_;
  ColumnsState& c_;
  ShellHooks* hooks() const { return e_.hooks_; }

  std::array<std::uint8_t, 56> numbers_{};  // NumbersInPlay, 1..count_
  std::uint64_t numberMask_ = 0;             // bit n for each of them
  int count_ = 0;
  std::int64_t combinations_ = 0;

  Long given_ = 0;
  std::int64_t enumerated_ = 0;
  std::int64_t progressCounter_ = 0;
  std::int64_t progressWeight_ = 0;
  bool stopped_ = false;
  bool failed_ = false;

  ConditionsInPlay lists_;
  RuleCountsInUse counts_;
  std::unique_ptr<ColumnTester> tester_;
  std::unique_ptr<QuadriTester> quadri_;
  ActiveQuadriList activeQuadri_;
  Long orQuadri_ = 0;
  int maxShared_ = 0;
  bool nearChecks_ = false;  // kept store rows reject near columns
  ColumnDifferenceCheck difference_;
  Long storeLimit_ = 0;
  bool statistics_ = false;
  bool storeToClear_ = false;  // the store kept the rows of an earlier run
  ColumnValues values_;
  ColumnTester::PrefixCounts prefix_;  // what the current column's first positions give

  // How a passed column is kept, decided once per run.
  enum class KeepPath : std::uint8_t {
    Percentage,  // every passed column to the store or the overflow file
    Orthogonal,  // kept when some of its subsets are not yet covered
    Ordinary,    // near checks, block reduction or column difference
    Plain,       // every passed column kept, counted only in count-only mode
  };
  KeepPath path_ = KeepPath::Plain;
  // The first two positions' indices of each block, in the sequential order.
  std::vector<std::array<std::uint8_t, 2>> blocks_;
  // Every column passes and the store holds them all: workers write the
  // columns to their rows (the block's first row after `blockRows_[b]`).
  bool direct_ = false;
  // The columns of the blocks before each block, and of them all at the end.
  std::vector<Long> blockRows_;
  // The workers count the statistics of the columns they pass.
  bool workerStatistics_ = false;

  std::FILE* overflow_ = nullptr;
  std::vector<char> overflowBuffer_;
  std::string overflowRefused_;  // why the overflow file could not be opened, for the user

  // Columns that the block reduction keeps beyond the store.
  struct OverflowSink : OverflowColumns {
    DevelopmentRunner* runner = nullptr;
    bool Append(const ColumnNumbers& column, int& errorNumber) override {
      return runner->WriteOverflowLine(column, errorNumber);
    }
  } overflowSink_;
};

void DevelopmentEngine::Develop(EngineRun& run) {
  outcome_ = DevelopmentOutcome{};
  usedSubsetIndex_ = false;
  DevelopmentRunner runner(*this, run);
  runner.Drive();
  enumerated_ = runner.Enumerated();
}

void DevelopmentEngine::ReduceByPercent(EngineRun& run) {
  const PercentReductionOutcome out = RunPercentReduction(run, home_, kContactLine, hooks_);
  outcome_.ran = true;
  outcome_.stopped = out.stopped;
  if (hooks_) outcome_.SystemCostText = ShowPercentReductionBoard(*hooks_, run.in.system, out);
  else outcome_.SystemCostText = out.stopped ? "0" : FormatSystemCostText(run.in.system.ColumnPrice,
                                                                          run.in.system.DrawsToPlay, out.shownCount);
}

DevelopmentEngine::DevelopmentEngine(std::filesystem::path home, ShellHooks* hooks)
    : home_(std::move(home)), hooks_(hooks) {}

void DevelopmentRunner::Drive() {
  e_.outcome_.ran = true;
  e_.outcome_.ColumnDifference = sys_.ColumnDifference;
  e_.outcome_.ReductionFactor = sys_.ReductionFactor;
  run_.producedColumns = true;

  if (sys_.ReductionPercent == 100.0f && sys_.ReductionFactor > 1) {
    if (ReducedAsSystem() && sys_.OrthogonalChoice == 0) {
      ComputeStoredSystemStatistics(in_, c_, run_.statistics);
      return;
    }
  }
  // The columns of the prediction's reduced or orthogonal table, filtered
  // through the conditions; with none, the development runs on its own.
  Long tableCount = 0;
  if (sys_.ReductionFactor > 1 || sys_.OrthogonalChoice > 1) {
    ReducedTableAnswer table = e_.tables_->LoadReducedTableForDevelopment(sys_);
    for (MessageRequest& m : table.messages) run_.messages.push_back(std::move(m));
    KeepTableKey(table);
    if (table.status == ReducedTableStatus::Found && !table.columns.empty()) {
      tableCount = static_cast<Long>(table.columns.size());
      FilterTableColumns(table.columns);
      if (failed_) return;
    }
  }
  if (sys_.OrthogonalChoice >= 1 && sys_.OrthogonalChoice <= 4 && c_.StoredColumnCount > 0) {
    c_.FinalColumnCount = c_.StoredColumnCount;
    RemoveSuperfluousColumns();
  }
  if (StopSeen()) {
    FinishRun();
    return;
  }
  if (tableCount > 0) {
    if (tableCount == c_.StoredColumnCount) {
      enumerated_ = combinations_;
      c_.FinalColumnCount = c_.StoredColumnCount;
      ComputeStoredSystemStatistics(in_, c_, run_.statistics);
      ShowRunProgress();
      FinishRun();
    } else {
      given_ = c_.StoredColumnCount;
      DevelopConditionedColumns();
    }
    return;
  }
  given_ = 0;
  AllocateStore(true);
  DevelopConditionedColumns();
}

bool DevelopmentRunner::ReducedAsSystem() {
  for (int id = 0; id <= 200; ++id)
    if (in_.conditions.ConditionActive[id] != 0) return false;
  for (int q = 0; q <= 20; ++q)
    if (in_.filters.QuadroActive[q] != 0) return false;
  int fixed = 0, m = 0;
  for (int n = 1; n <= 55; ++n) {
    if (sys_.Prediction[n] == 2) ++fixed;
    if (sys_.Prediction[n] == 1) ++m;
  }
  const std::string key = DevelopmentReducedKey(m, fixed, sys_.GuaranteeSetting);
  e_.outcome_.ReducedKey = key;
  e_.outcome_.FixedCount = static_cast<std::int16_t>(fixed);
  ReducedTableAnswer table = e_.tables_->OpenReducedTable(key, sys_);
  for (MessageRequest& msg : table.messages) run_.messages.push_back(std::move(msg));
  KeepTableKey(table);
  // A table of 20000 columns or more is not taken as the system.
  if (table.status != ReducedTableStatus::Found || table.columns.empty() || table.columns.size() >= 20000)
    return false;
  const std::vector<ColumnNumbers>& rows = table.columns;
  const Long count = static_cast<Long>(rows.size());
  const std::int64_t integral = Binomial(m, 5);
  enumerated_ = integral;
  c_.PassedColumnCount = static_cast<Long>(integral);
  c_.FinalColumnCount = count;
  if (c_.ColumnsStore.Capacity() < count) c_.ColumnsStore.Allocate(std::max(count, c_.StoreCapacity));
  c_.StoredColumnCount = 0;
  for (Long r = 0; r < count; ++r) WriteRow(rows[static_cast<std::size_t>(r)]);
  ShowRunProgress();
  FinishRun();
  return true;
}

// The table's columns that pass the conditions in play, kept in the store
// in table order. Nothing else is counted: no overflow file, no nearness,
// no statistics. A stop is seen between columns; a store too small for the
// kept columns fails the run.
void DevelopmentRunner::FilterTableColumns(const std::vector<ColumnNumbers>& rows) {
  AllocateStore();
  c_.StoredColumnCount = c_.PassedColumnCount = c_.FinalColumnCount = c_.TotalColumnCount = 0;
  e_.outcome_.UnsavedColumns = -1;
  e_.outcome_.DevelopmentDone = -1;
  e_.outcome_.ChangesSystem = 1;
  RunColumnJudges judges = BuildRunColumnJudges(in_, e_.filterSubsetIndex_);
  counts_ = judges.counts;
  const ColumnTester& tester = *judges.tester;
  const QuadriTester* quadri = judges.quadri.get();
  ColumnValues values;
  ColumnRuleCounters counters;
  ColumnTester::PrefixCounts prefix = tester.MakePrefixCounts();
  const Long limit = std::min(c_.StoreCapacity, c_.ColumnsStore.Capacity());
  for (ColumnNumbers column : rows) {
    if (StopSeen()) return;
    std::sort(column.begin(), column.end());
    if (column[0] < 1 || column[4] > 55) continue;
    if (!tester.Test(column, values, counters, prefix)) continue;
    if (quadri && quadri->Test(column, &run_.StopRequest) == kQuadriRejected) continue;
    if (StopSeen()) return;
    if (c_.StoredColumnCount >= limit) {
      Fail(kErrorOutOfRange);
      return;
    }
    WriteRow(column);
    c_.PassedColumnCount = c_.StoredColumnCount;
  }
}

void DevelopmentRunner::DevelopConditionedColumns() {
  PrepareRun();
  if (!failed_ && !StopSeen()) {
    Enumerate();
    ClearStoreTail();
    if (!failed_ && !StopSeen() && sys_.OrthogonalChoice >= 1 && sys_.OrthogonalChoice <= 3)
      RemoveSuperfluousColumns();
  }
  if (!failed_) EndOfRun();
}

void DevelopmentRunner::RemoveSuperfluousColumns() {
  Long enumerated = static_cast<Long>(std::min<std::int64_t>(enumerated_, 2147483647));
  const bool done = e_.reductions_->RemoveSuperfluousColumns(static_cast<int>(sys_.OrthogonalChoice), c_,
                                                             run_.StopRequest, &enumerated,
                                                             [this] { ShowRunProgress(); });
  if (enumerated_ == 0) enumerated_ = enumerated;
  if (!done) stopped_ = true;
}

void DevelopmentRunner::PrepareRun() {
  DevelopmentOutcome& o = e_.outcome_;
  RunColumnJudges judges = BuildRunColumnJudges(in_, e_.filterSubsetIndex_);
  counts_ = judges.counts;
  activeQuadri_ = judges.activeQuadri;
  orQuadri_ = judges.orQuadri;
  lists_ = judges.lists;
  if (sys_.ReductionFactor == 0) sys_.ReductionFactor = 1;
  o.DevelopmentDone = -1;
  if (sys_.GuaranteeSetting > 20) sys_.ColumnDifference = sys_.GuaranteeSetting - 20;
  maxShared_ = MaxSharedNumbersOf(sys_.ColumnDifference);
  o.ColumnDifference = sys_.ColumnDifference;
  o.ReductionFactor = sys_.ReductionFactor;
  o.UnsavedColumns = -1;

  std::int64_t quadroColumns = 0;
  for (int q = 1; q <= 20; ++q) quadroColumns += in_.filters.QuadroColumnCount[q];
  progressWeight_ = RoundHalfEven(static_cast<double>(lists_.FilterColumnsInPlay + quadroColumns) / 10.0);
  statistics_ = sys_.StatisticsSwitch >= 1 && in_.CountOnlyMode == 0;
  if (sys_.StatisticsSwitch >= 1) progressWeight_ += 5;
  if (sys_.OrthogonalChoice >= 1) progressWeight_ += 500;

  c_.EraseWinResults();
  if (hooks()) hooks()->SetBoardCounter(2, "");
  c_.FinalColumnCount = c_.PassedColumnCount = c_.StoredColumnCount = c_.TotalColumnCount = 0;
  enumerated_ = 0;
  c_.ForecastColumnCount = 0;
  EraseDevelopmentStatistics(run_.statistics);

  if (!OpenOverflow()) {
    Fail(kErrorWriteFailed);
    return;
  }
  o.ChangesSystem = 1;

  tester_ = std::move(judges.tester);
  e_.usedSubsetIndex_ = tester_->FiltersBySubsets();
  prefix_ = tester_->MakePrefixCounts();
  quadri_ = std::move(judges.quadri);

  if (hooks()) {
    if (in_.RecountOwner == 0) hooks()->SetBoardRunProgressVisible(true);
    hooks()->SetReducedCounterColour(sys_.ReductionFactor >= 2 ? 0xFFFF80 : 0xC0C0FF);
    if (sys_.ColumnDifference >= 1) {
      hooks()->SetBoardCounter(7, "0");
      hooks()->SetReducedCounterColour(0xFFFF80);
    }
  }
  storeLimit_ = std::min(c_.StoreCapacity, c_.ColumnsStore.Capacity());

  if (given_ > 0) {
    c_.StoredColumnCount = given_;
    c_.FinalColumnCount = given_;
    c_.TotalColumnCount = 0;
    if (sys_.OrthogonalChoice == 0 && statistics_)
      for (Long r = 1; r <= given_; ++r)
        AddStatistics({c_.ColumnsStore(r, 1), c_.ColumnsStore(r, 2), c_.ColumnsStore(r, 3), c_.ColumnsStore(r, 4),
                       c_.ColumnsStore(r, 5)},
                      lists_.ParityPatternCount);
  }

  // The ordinary path compares passed columns with the kept rows.
  const bool ordinary = sys_.OrthogonalChoice < 1 && !(sys_.ReductionPercent < 100.0f && sys_.ReductionFactor > 1);
  nearChecks_ = ordinary && (sys_.ReductionFactor > 1 || sys_.ColumnDifference >= 1 || given_ > 0);
  RunReductionSetup setup;
  setup.columns = &c_;
  setup.nearChecks = nearChecks_;
  setup.ReductionFactor = sys_.ReductionFactor;
  overflowSink_.runner = this;
  setup.overflow = &overflowSink_;
  if (statistics_) {
    setup.statistics = &run_.statistics;
    setup.evaluator = &tester_->Evaluator();
    setup.parityPatterns = lists_.ParityPatternCount;
    setup.sequelaPatterns = lists_.SequelaCount;
  }
  setup.StopRequest = &run_.StopRequest;
  setup.showProgress = [this] { ShowRunProgress(); };
  e_.reductions_->BeginRun(setup);
  if (ordinary && sys_.ReductionFactor <= 1 && sys_.ColumnDifference >= 1)
    difference_.Begin(c_.ColumnsStore, std::min(c_.StoredColumnCount, c_.ColumnsStore.Capacity()), maxShared_);

  if (sys_.ReductionPercent < 100.0f && sys_.ReductionFactor > 1) path_ = KeepPath::Percentage;
  else if (sys_.OrthogonalChoice >= 1) path_ = KeepPath::Orthogonal;
  else if (nearChecks_ || sys_.ReductionFactor > 1 || sys_.ColumnDifference >= 1) path_ = KeepPath::Ordinary;
  else path_ = KeepPath::Plain;
  workerStatistics_ = path_ == KeepPath::Plain && statistics_;
}

void DevelopmentRunner::AddStatistics(const ColumnNumbers& column, Long patterns) {
  tester_->Evaluate(column, values_, prefix_, ColumnEvaluator::kAllParts);
  AccumulateColumnStatistics(run_.statistics, values_, column, static_cast<int>(patterns),
                             static_cast<int>(lists_.SequelaCount));
  AccumulateDigitPositions(run_.statistics, values_);
}

bool DevelopmentRunner::Advance(std::int64_t columns) {
  enumerated_ += columns;
  progressCounter_ += columns * (progressWeight_ + 1);
  if (progressCounter_ > kProgressTick - 1) {
    progressCounter_ = 0;
    ShowRunProgress();
    if (StopSeen()) return false;
  }
  return true;
}

DevelopmentRunner::Scratch DevelopmentRunner::MakeScratch() const {
  Scratch s;
  s.prefix = tester_->MakePrefixCounts();
  if (workerStatistics_) {
    s.statistics = std::make_unique<DevelopmentStatistics>();
    EraseDevelopmentStatistics(*s.statistics);
    s.statisticsPrefix = tester_->MakePrefixCounts();
  }
  return s;
}

void DevelopmentRunner::MergeScratch(Scratch& scratch) {
  if (scratch.statistics) MergeDevelopmentStatistics(run_.statistics, *scratch.statistics);
  scratch.statistics.reset();
}

ColumnNumbers* DevelopmentRunner::BlockColumns(std::size_t rows) {
  if (e_.blockColumnsRows_ < rows) {
    e_.blockColumns_.reset();
    e_.blockColumns_.reset(new ColumnNumbers[rows]);  // left as it is: written before it is read
    e_.blockColumnsRows_ = rows;
  }
  return e_.blockColumns_.get();
}

std::int64_t DevelopmentRunner::FillBlock(std::size_t b, Scratch& s, ColumnNumbers* const passed,
                                          const std::atomic<bool>& abort) const {
  ColumnNumbers* out = passed;
  const int n = count_;
  const ColumnTester& tester = *tester_;
  const std::atomic<bool>& stop = run_.StopRequest;
  const auto cut = [&] {
    return stop.load(std::memory_order_relaxed) || abort.load(std::memory_order_relaxed);
  };
  const int i1 = blocks_[b][0], i2 = blocks_[b][1];
  ColumnNumbers column{};
  column[0] = numbers_[static_cast<std::size_t>(i1)];
  column[1] = numbers_[static_cast<std::size_t>(i2)];
  if (direct_) {
    // Every column passes: straight into the block's rows of the store.
    ColumnNumbers* row = c_.ColumnsStore.Rows().data() + blockRows_[b] + 1;
    for (int i3 = i2 + 1; i3 <= n - 2; ++i3) {
      column[2] = numbers_[static_cast<std::size_t>(i3)];
      for (int i4 = i3 + 1; i4 <= n - 1; ++i4) {
        column[3] = numbers_[static_cast<std::size_t>(i4)];
        for (int i5 = i4 + 1; i5 <= n; ++i5) {
          column[4] = numbers_[static_cast<std::size_t>(i5)];
          *row++ = column;
        }
      }
      if (cut()) return -1;
    }
    return 0;
  }
  ColumnTester::PrefixCounts& prefix = s.prefix;
  if (!tester.EnterPosition(1, column, prefix) || !tester.EnterPosition(2, column, prefix)) return cut() ? -1 : 0;
  s.counters.Reset();
  const bool everyColumnPasses = tester.PassesEverything();
  for (int i3 = i2 + 1; i3 <= n - 2; ++i3) {
    if (cut()) return -1;
    column[2] = numbers_[static_cast<std::size_t>(i3)];
    if (!tester.EnterPosition(3, column, prefix)) continue;
    for (int i4 = i3 + 1; i4 <= n - 1; ++i4) {
      column[3] = numbers_[static_cast<std::size_t>(i4)];
      if (!tester.EnterPosition(4, column, prefix)) continue;
      // The fifth numbers in order: those no check rejects outright, each
      // judged whole only where some check needs it.
      ColumnTester::FifthVerdicts fifths;
      if (!everyColumnPasses) fifths = tester.JudgeFifths(column, prefix);
      const std::uint64_t after = numberMask_ & ~((2ull << column[3]) - 1);
      for (std::uint64_t left = after & ~fifths.rejected; left != 0; left &= left - 1) {
        column[4] = static_cast<std::uint8_t>(std::countr_zero(left));
        if (((fifths.toTest >> column[4]) & 1u) &&
            !(tester.EnterPosition(5, column, prefix) && tester.Test(column, s.values, s.counters, prefix)))
          continue;
        if (quadri_) {
          const Long verdict = quadri_->Test(column, &stop);
          if (cut()) return -1;
          if (verdict == kQuadriRejected) continue;
        }
        *out++ = column;
        if (s.statistics) {
          tester.Evaluate(column, s.statisticsValues, s.statisticsPrefix, ColumnEvaluator::kAllParts);
          AccumulateColumnStatistics(*s.statistics, s.statisticsValues, column,
                                     static_cast<int>(lists_.ParityConditionCount),
                                     static_cast<int>(lists_.SequelaCount));
          AccumulateDigitPositions(*s.statistics, s.statisticsValues);
        }
      }
    }
  }
  return out - passed;
}

bool DevelopmentRunner::KeepBlock(std::size_t b, std::span<const ColumnNumbers> passed) {
  const std::int64_t columns = Binomial(count_ - blocks_[b][1], 3);
  switch (path_) {
    case KeepPath::Plain: {
      if (direct_) {
        c_.PassedColumnCount += static_cast<Long>(columns);
        c_.StoredColumnCount += static_cast<Long>(columns);
        break;
      }
      c_.PassedColumnCount += static_cast<Long>(passed.size());
      if (in_.CountOnlyMode != 0) break;
      const std::size_t room =
          static_cast<std::size_t>(std::max<Long>(0, storeLimit_ - c_.StoredColumnCount));
      const std::size_t stored = std::min(room, passed.size());
      std::copy_n(passed.begin(), stored, c_.ColumnsStore.Rows().begin() + c_.StoredColumnCount + 1);
      c_.StoredColumnCount += static_cast<Long>(stored);
      for (std::size_t i = stored; i < passed.size(); ++i) {
        int error = 0;
        if (!WriteOverflowLine(passed[i], error)) {
          Fail(error);
          return false;
        }
      }
      break;
    }
    default:
      for (const ColumnNumbers& column : passed)
        if (!Keep(column)) return false;
      break;
  }
  return Advance(columns);
}

void DevelopmentRunner::Enumerate() {
  const int n = count_;
  if (n < 5) return;
  // Block b: the columns whose first two positions are blocks_[b]; its
  // first row follows the rows of the blocks before it.
  blocks_.clear();
  blockRows_.clear();
  Long rows = 0;
  for (int i1 = 1; i1 <= n - 4; ++i1)
    for (int i2 = i1 + 1; i2 <= n - 3; ++i2) {
      blocks_.push_back({static_cast<std::uint8_t>(i1), static_cast<std::uint8_t>(i2)});
      blockRows_.push_back(rows);
      rows += static_cast<Long>(Binomial(n - i2, 3));
    }
  blockRows_.push_back(rows);
  direct_ = path_ == KeepPath::Plain && in_.CountOnlyMode == 0 && !workerStatistics_ && !quadri_ &&
            tester_->PassesEverything() && c_.StoredColumnCount == 0 && storeLimit_ >= rows;

  const std::size_t count = blocks_.size();
  const auto largestBlock = static_cast<std::size_t>(Binomial(n - 2, 3));
  // A run on a thread of the pool (another engine's worker) stays on it.
  const int threads = WorkerPool::OnPoolThread()
                          ? 1
                          : static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(EngineThreadCount()), count));
  std::atomic<bool> abort{false};
  // The first blocks run here one after the other, and all of them on one
  // thread: a run that ends within the lead never wakes the workers, whose
  // hand-over would cost it more than they save. A run that the columns
  // done so far show to be long wakes them sooner.
  std::size_t first = 0;
  {
    Scratch scratch = MakeScratch();
    ColumnNumbers* const passed = BlockColumns(largestBlock);
    const auto started = std::chrono::steady_clock::now();
    // The clock is read before the first block and then once some
    // thousands of columns have gone by.
    Long checked = -kClaimedColumns;
    for (; first < count; ++first) {
      if (threads > 1 && blockRows_[first] - checked >= kClaimedColumns) {
        checked = blockRows_[first];
        const auto spent = std::chrono::steady_clock::now() - started;
        if (spent >= e_.sequentialLead_) break;
        if (checked > 0 && spent >= kLeadSample && spent * (static_cast<double>(rows) / static_cast<double>(checked) - 1.0) >=
                                        kWorthWaking)
          break;
      }
      const std::int64_t filled = FillBlock(first, scratch, passed, abort);
      if (filled < 0) {
        StopSeen();
        return;
      }
      if (!KeepBlock(first, {passed, static_cast<std::size_t>(filled)}) || StopSeen()) return;
    }
    MergeScratch(scratch);
    if (first == count) return;
  }

  // Every passed column is kept with no regard to the others and the store
  // has room for all the columns left: no block waits for the ones before it.
  if (path_ == KeepPath::Plain && !direct_ &&
      (in_.CountOnlyMode != 0 || storeLimit_ - c_.StoredColumnCount >= rows - blockRows_[first])) {
    FillBlocksSideBySide(first, threads);
    return;
  }

  // The workers fill blocks in any order, each into the slot of its block;
  // the keeping step (this thread) takes them in the sequential order. A
  // worker takes a block only once the keeper has freed its slot (columns
  // written straight to the store need no slot).
  // Slots enough that a worker seldom waits for the keeper on a busy
  // machine, at most 24 MB of them even if every column of the largest
  // blocks passed.
  const std::size_t slotCount =
      std::max<std::size_t>(2 * static_cast<std::size_t>(threads),
                            std::min<std::size_t>(32 * static_cast<std::size_t>(threads),
                                                  (std::size_t{24} << 20) / (sizeof(ColumnNumbers) * largestBlock + 1)));
  // The hand-over takes no lock while neither side has to wait: a side
  // about to sleep announces it (awaited, sleepers) and then checks again,
  // the other side publishes and then looks for a sleeper to wake.
  enum : std::uint8_t { kPending, kFilled, kCut };
  const std::unique_ptr<std::atomic<std::uint8_t>[]> state(new std::atomic<std::uint8_t>[count]);
  for (std::size_t b = 0; b < count; ++b) state[b].store(kPending, std::memory_order_relaxed);
  // Slot i: room for the largest block from slots + i * largestBlock, and
  // how many columns the block filled into it holds.
  ColumnNumbers* const slots = BlockColumns(slotCount * largestBlock);
  std::vector<std::int64_t> slotFilled(slotCount);
  const auto fillSlot = [&](std::size_t b, Scratch& scratch) {
    const std::int64_t filled = FillBlock(b, scratch, slots + (b % slotCount) * largestBlock, abort);
    slotFilled[b % slotCount] = filled;
    return filled >= 0;
  };
  std::mutex mutex;
  std::condition_variable filled;
  std::atomic<std::size_t> kept{first};        // blocks taken by the keeper
  std::atomic<std::size_t> awaited{SIZE_MAX};  // the block the keeper sleeps for
  std::atomic<int> sleepers{0};                // workers waiting for a slot
  // Per worker: the block whose slot it waits for, and its own wake-up, so
  // that a freed slot wakes the one worker it lets go on.
  const std::unique_ptr<std::atomic<std::size_t>[]> slotWanted(new std::atomic<std::size_t>[static_cast<std::size_t>(threads)]);
  for (int w = 0; w < threads; ++w) slotWanted[static_cast<std::size_t>(w)].store(SIZE_MAX);
  std::vector<std::condition_variable> freed(static_cast<std::size_t>(threads));
  std::atomic<std::size_t> next{first};
  // One scratch per worker, and the keeper's: it fills the block it waits
  // for itself when no worker has taken it yet.
  std::vector<Scratch> scratches(static_cast<std::size_t>(threads) + 1);

  const auto work = [&](int w) {
    Scratch& scratch = scratches[static_cast<std::size_t>(w)];
    scratch = MakeScratch();
    for (;;) {
      const std::size_t b = next.fetch_add(1);
      if (b >= count) return;
      if (!direct_ && kept.load() + slotCount <= b) {
        std::atomic<std::size_t>& wanted = slotWanted[static_cast<std::size_t>(w)];
        std::unique_lock lock(mutex);
        wanted = b;
        ++sleepers;
        freed[static_cast<std::size_t>(w)].wait(lock, [&] { return abort.load() || kept.load() + slotCount > b; });
        --sleepers;
        wanted = SIZE_MAX;
      }
      if (abort.load()) return;
      const bool whole = fillSlot(b, scratch);
      state[b].store(whole ? kFilled : kCut);
      if (awaited.load() == b) {
        { std::lock_guard lock(mutex); }
        filled.notify_one();
      }
      if (!whole) return;
    }
  };
  const auto keep = [&] {
    const auto end = [&] {
      {
        std::lock_guard lock(mutex);
        abort = true;
      }
      for (std::condition_variable& wake : freed) wake.notify_all();
    };
    Scratch& own = scratches.back();
    own = MakeScratch();
    for (std::size_t b = first; b < count; ++b) {
      std::size_t untaken = b;
      if (state[b].load() == kPending && next.compare_exchange_strong(untaken, b + 1)) {
        const bool whole = fillSlot(b, own);
        state[b].store(whole ? kFilled : kCut);
      }
      // While a worker fills block b, the keeper fills the next untaken
      // blocks whose slots are free, then waits a moment before it sleeps:
      // small blocks are filled sooner than a sleeper wakes.
      for (int spins = 0; state[b].load() == kPending && spins < kKeeperSpins && !StopSeen();) {
        std::size_t ahead = next.load();
        if (ahead < count && ahead < b + slotCount && next.compare_exchange_strong(ahead, ahead + 1)) {
          const bool whole = fillSlot(ahead, own);
          state[ahead].store(whole ? kFilled : kCut);
          if (!whole) break;
          continue;
        }
        ++spins;
        CpuRelax();
      }
      if (state[b].load() == kPending) {
        std::unique_lock lock(mutex);
        awaited = b;
        while (state[b].load() == kPending && !StopSeen())
          filled.wait_for(lock, std::chrono::milliseconds(5));
        awaited = SIZE_MAX;
      }
      if (state[b].load() != kFilled) {
        StopSeen();
        end();
        return;
      }
      const std::size_t slot = b % slotCount;
      if (!KeepBlock(b, {slots + slot * largestBlock, static_cast<std::size_t>(slotFilled[slot])}) || StopSeen()) {
        end();
        return;
      }
      kept.store(b + 1);
      if (sleepers.load() > 0)
        for (int w = 0; w < threads; ++w)
          if (slotWanted[static_cast<std::size_t>(w)].load() < b + 1 + slotCount) {
            { std::lock_guard lock(mutex); }
            freed[static_cast<std::size_t>(w)].notify_one();
          }
    }
  };
  WorkerPool::Shared().Share(threads, work, keep);
  if (!stopped_)
    for (Scratch& scratch : scratches) MergeScratch(scratch);
}

void DevelopmentRunner::ClearStoreTail() {
  const std::span<ColumnNumbers> tail = StoreTail();
  storeToClear_ = false;
  // A few pieces are cleared sooner than a worker wakes.
  const std::size_t pieces = (tail.size() + kClearedRowsAtOnce - 1) / kClearedRowsAtOnce;
  ShareChunks(pieces >= 8 ? EngineThreadCount() : 1, pieces, [&](std::size_t c) { ClearPiece(tail, c); });
}

void DevelopmentRunner::FillBlocksSideBySide(std::size_t first, int threads) {
  const std::size_t count = blocks_.size();
  const bool store = in_.CountOnlyMode == 0;
  // Block b's passed columns from its own place in the engine's room (the
  // rows of the blocks before it further on); in count-only mode each
  // thread reuses the room of one block and only the counts stay.
  const auto largestBlock = static_cast<std::size_t>(Binomial(count_ - 2, 3));
  std::vector<std::int64_t> filled(store ? count - first : 0);
  std::vector<Scratch> scratches(static_cast<std::size_t>(threads) + 1);
  // Each on a cache line of its own: every thread reads `abort` often and
  // adds to the others once a claim.
  alignas(64) std::atomic<std::size_t> next{first};
  alignas(64) std::atomic<bool> abort{false};
  alignas(64) std::atomic<std::int64_t> enumerated{0};
  alignas(64) std::atomic<std::int64_t> passed{0};
  const Long passedBefore = c_.PassedColumnCount;

  // A thread takes blocks in claims of some thousands of columns, so that
  // the small blocks at the end of each first number are not fought over
  // one by one: claimEnd[b] ends the claim that starts at block b.
  std::vector<std::size_t> claimEnd(count);
  for (std::size_t b = first, e = first; b < count; ++b) {
    e = std::max(e, b + 1);
    while (e < count && blockRows_[e] - blockRows_[b] < kClaimedColumns) ++e;
    claimEnd[b] = e;
  }
  ColumnNumbers* const room =
      BlockColumns(store ? static_cast<std::size_t>(blockRows_[count] - blockRows_[first])
                         : (static_cast<std::size_t>(threads) + 1) * largestBlock);
  // Fills the next untaken claim on thread `w`; false when none is left or
  // the run was cut.
  const auto fillNext = [&](std::size_t w) {
    std::size_t b = next.load();
    while (b < count && !next.compare_exchange_weak(b, claimEnd[b])) {
    }
    if (b >= count) return false;
    const std::size_t end = claimEnd[b];
    std::int64_t passedHere = 0;
    for (std::size_t c = b; c < end; ++c) {
      ColumnNumbers* const into = store ? room + (blockRows_[c] - blockRows_[first]) : room + w * largestBlock;
      const std::int64_t columns = FillBlock(c, scratches[w], into, abort);
      if (columns < 0) {
        abort.store(true);
        return false;
      }
      if (store) filled[c - first] = columns;
      passedHere += columns;
    }
    passed.fetch_add(passedHere, std::memory_order_relaxed);
    enumerated.fetch_add(blockRows_[end] - blockRows_[b], std::memory_order_relaxed);
    return true;
  };
  std::int64_t shown = 0;
  // The progress of every thread's blocks; false when a stop was seen.
  const auto advance = [&] {
    c_.PassedColumnCount = passedBefore + static_cast<Long>(passed.load());
    const std::int64_t now = enumerated.load();
    const bool going = Advance(now - shown);
    shown = now;
    return going;
  };
  const auto work = [&](int w) {
    scratches[static_cast<std::size_t>(w)] = MakeScratch();
    while (fillNext(static_cast<std::size_t>(w))) {
    }
  };
  // This thread fills blocks too and shows the progress of all.
  const auto lead = [&] {
    scratches.back() = MakeScratch();
    while (fillNext(static_cast<std::size_t>(threads)))
      if (!advance()) {
        abort.store(true);
        return;
      }
  };
  WorkerPool::Shared().Share(threads, work, lead);
  if (abort.load() || !advance()) {
    StopSeen();
    return;
  }
  for (Scratch& scratch : scratches) MergeScratch(scratch);
  if (!store) return;

  // Each block's first row follows the columns of the blocks before it.
  std::vector<Long> at(filled.size());
  Long row = c_.StoredColumnCount;
  for (std::size_t i = 0; i < filled.size(); ++i) {
    at[i] = row;
    row += static_cast<Long>(filled[i]);
  }
  // The blocks are copied and the rows past them cleared side by side.
  ColumnNumbers* const rows = c_.ColumnsStore.Rows().data();
  c_.StoredColumnCount = row;
  const std::span<ColumnNumbers> tail = StoreTail();
  storeToClear_ = false;
  std::atomic<std::size_t> nextCopy{first}, nextClear{0};
  const auto copy = [&](int) {
    for (std::size_t b = nextCopy.load(); b < count;) {
      if (!nextCopy.compare_exchange_weak(b, claimEnd[b])) continue;
      for (const std::size_t end = claimEnd[b]; b < end; ++b)
        std::copy_n(room + (blockRows_[b] - blockRows_[first]), filled[b - first], rows + at[b - first] + 1);
      b = nextCopy.load();
    }
    for (std::size_t c; (c = nextClear.fetch_add(1)) * kClearedRowsAtOnce < tail.size();) ClearPiece(tail, c);
  };
  WorkerPool::Shared().Share(threads, copy, [&] { copy(threads); });
}

bool DevelopmentRunner::Keep(const ColumnNumbers& column) {
  ++c_.PassedColumnCount;
  switch (path_) {
    case KeepPath::Percentage:
    case KeepPath::Plain:
      if (path_ == KeepPath::Plain && in_.CountOnlyMode != 0) return true;
      return StoreOrOverflow(column);
    case KeepPath::Orthogonal:
      if (e_.reductions_->EverySubsetCovered(static_cast<int>(sys_.OrthogonalChoice), column, c_.ColumnsStore,
                                             c_.StoredColumnCount))
        return true;
      if (c_.StoredColumnCount >= c_.ColumnsStore.Capacity()) {
        Fail(kErrorOutOfRange);
        return false;
      }
      ++c_.FinalColumnCount;
      WriteRow(column);
      return true;
    case KeepPath::Ordinary:
      break;
  }

  if (c_.FinalColumnCount >= 1) {
    // Near a kept row: fewer than ReductionFactor of the row's numbers
    // lie outside the column.
    const DifferenceReduction::NearRow near = e_.reductions_->NearKeptRow(column);
    if (near.row != 0) {
      if (near.byScan) progressWeight_ = near.row;
      return true;
    }
  }
  if (sys_.ReductionFactor > 1) {
    // The block's kept columns go to the store (or the overflow) there.
    if (e_.reductions_->AddToBlock(column)) {
      if (const int error = e_.reductions_->ErrorNumber()) {
        Fail(error);
        return false;
      }
      if (StopSeen()) return false;
      ShowRunProgress();
    }
    return true;
  }
  if (sys_.ColumnDifference >= 1) {
    if (difference_.Rejects(column)) return true;
    ++c_.FinalColumnCount;
    progressWeight_ = 100;
  }
  if (in_.CountOnlyMode != 0) return true;
  const Long before = c_.StoredColumnCount;
  if (!StoreOrOverflow(column)) return false;
  if (c_.StoredColumnCount > before) {
    if (nearChecks_) e_.reductions_->NoteStoredRow(c_.StoredColumnCount, column);
    if (sys_.ColumnDifference >= 1) difference_.NoteStoredRow(column);
  }
  // The patterns with a cell set, whether in play or not.
  if (statistics_) AddStatistics(column, lists_.ParityConditionCount);
  return true;
}

bool DevelopmentRunner::StoreOrOverflow(const ColumnNumbers& column) {
  if (c_.StoredColumnCount < storeLimit_) {
    WriteRow(column);
    return true;
  }
  int error = 0;
  if (!WriteOverflowLine(column, error)) {
    Fail(error);
    return false;
  }
  return true;
}

bool DevelopmentRunner::WriteOverflowLine(const ColumnNumbers& column, int& errorNumber) {
  // One line: " n " for each number, then CR LF.
  char line[32];
  std::size_t len = 0;
  for (const std::uint8_t v : column) {
    line[len++] = ' ';
    if (v >= 10) line[len++] = static_cast<char>('0' + v / 10);
    line[len++] = static_cast<char>('0' + v % 10);
    line[len++] = ' ';
  }
  line[len++] = '\r';
  line[len++] = '\n';
  overflowBuffer_.insert(overflowBuffer_.end(), line, line + len);
  if (overflowBuffer_.size() >= kOverflowBufferBytes) return FlushOverflowBuffer(errorNumber);
  return true;
}

void DevelopmentRunner::EndOfRun() {
  ShowRunProgress();
  c_.RepresentedColumnCount = 0;
  if (hooks()) {
    hooks()->SetBoardCounter(9, "0");
    hooks()->SetBoardCounter(8, "0");
  }
  if (sys_.ReductionPercent == 100.0f && sys_.ReductionFactor >= 2 && !StopSeen()) {
    e_.reductions_->FinishBlocks();
    if (const int error = e_.reductions_->ErrorNumber()) {
      Fail(error);
      return;
    }
  }
  ShowRunProgress();
  if (!failed_ && overflow_ && !FlushOverflow()) return;  // the failure ended the run
  FinishRun();
}

void DevelopmentRunner::ShowRunProgress() {
  if (enumerated_ < 1) return;
  const Long count = c_.FinalColumnCount >= 1 ? c_.FinalColumnCount : c_.PassedColumnCount;
  const int owner = in_.RecountOwner;
  const std::int64_t total = std::max<std::int64_t>(combinations_, 1);
  if (hooks()) {
    if (!RecountOwnerWindow(owner).empty()) {
      const long full = owner == 0 ? kBoardProgressTwips : kEditorProgressTwips;
      const long width = static_cast<long>(std::min<std::int64_t>(enumerated_, total) * full / total);
      hooks()->SetRunProgress(owner, width, owner == 0 ? std::string() : "Sistema" + Str(count));
    }
    hooks()->SetBoardCounter(4, Str(c_.PassedColumnCount));
    hooks()->SetBoardCounter(3, Str(c_.FinalColumnCount));
    const std::int64_t eliminated =
        enumerated_ - (c_.FinalColumnCount != 0 ? c_.FinalColumnCount : c_.PassedColumnCount);
    hooks()->SetBoardCounter(5, Str(eliminated));
  }
  run_.Progress(enumerated_, combinations_, count);
}

void DevelopmentRunner::FinishRun() {
  DevelopmentOutcome& o = e_.outcome_;
  if (hooks()) hooks()->SetBoardRunProgressVisible(false);
  if (in_.CountOnlyMode != 1)
    c_.TotalColumnCount = c_.FinalColumnCount >= 1 ? c_.FinalColumnCount : c_.PassedColumnCount;
  CloseOverflow();
  StopSeen();
  o.stopped = stopped_;
  if (stopped_) {
    c_.ColumnsToSave = 0;
    c_.FinalColumnCount = c_.PassedColumnCount = c_.StoredColumnCount = c_.TotalColumnCount = 0;
    c_.ColumnsStore.Allocate(c_.StoreCapacity);
    EraseDevelopmentStatistics(run_.statistics);
    EmptyOverflow();
    o.SystemCostText.clear();
    if (hooks()) {
      hooks()->SetBoardCounter(5, "0");
      hooks()->SetBoardCounter(4, "0");
      hooks()->SetBoardCounter(3, "0");
      hooks()->SetBoardCounter(2, "0");
      hooks()->SetStatusPanel(4, "Colonne finali = 0");
    }
    run_.producedColumns = false;
    return;
  }
  c_.ColumnsToSave = -1;
  o.ChangesSystem = 1;
  o.SystemCostText = ShowKeptRunCounters(hooks(), sys_, c_);
  o.SystemTitle = DevelopedSystemTitle(sys_, c_.StoredColumnCount, combinations_);
}

void DevelopmentRunner::Fail(int errorNumber) {
  stopped_ = true;
  failed_ = true;
  run_.failed = true;
  if (overflow_) {
    std::fclose(overflow_);
    overflow_ = nullptr;
  }
  overflowBuffer_.clear();
  EmptyOverflow();
  if (overflowRefused_.empty()) {
    run_.messages.push_back(RunFailureMessage(errorNumber, kContactLine));
  } else {
    MessageRequest m;
    m.style = 113;
    m.caption = "Errore:";
    m.lines[0] = "Il file delle colonne in piu ( kvt\\kvt.kvt ) non si può scrivere:";
    m.lines[1] = overflowRefused_ + ".";
    m.lines[2] = "Sviluppo non eseguito.";
    run_.messages.push_back(m);
  }
  FinishRun();
}

bool DevelopmentRunner::OpenOverflow() {
  const std::filesystem::path path = ResolvePath(e_.home_, kOverflowFileRelPath);
  std::error_code ec;
  if (InsideFolder(path, e_.home_)) std::filesystem::create_directories(path.parent_path(), ec);
  ProgramFileStatus status = ProgramFileStatus::Failed;
  const int fd = OpenProgramFileToWrite(e_.home_, path, WriteOpening::Truncate, &status);
  overflow_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (fd >= 0 && !overflow_) ::close(fd);
  if (fd < 0) overflowRefused_ = NotWrittenWords(status);
  overflowBuffer_.clear();
  overflowBuffer_.reserve(kOverflowBufferBytes + 64);
  return overflow_ != nullptr;
}

bool DevelopmentRunner::FlushOverflow() {
  int error = 0;
  if (FlushOverflowBuffer(error)) return true;
  Fail(error);
  return false;
}

bool DevelopmentRunner::FlushOverflowBuffer(int& errorNumber) {
  if (!overflow_) return true;
  if (!overflowBuffer_.empty()) {
    errno = 0;
    const std::size_t written = std::fwrite(overflowBuffer_.data(), 1, overflowBuffer_.size(), overflow_);
    const bool ok = written == overflowBuffer_.size() && std::fflush(overflow_) == 0;
    overflowBuffer_.clear();
    if (!ok) {
      errorNumber = errno == ENOSPC ? kErrorDiskFull : kErrorDeviceIo;
      return false;
    }
  }
  return true;
}

void DevelopmentRunner::CloseOverflow() {
  if (!overflow_) return;
  FlushOverflow();
  if (overflow_) {
    std::fclose(overflow_);
    overflow_ = nullptr;
  }
}

void DevelopmentRunner::EmptyOverflow() {
  // The counts are zero here, so nothing reads what a failed emptying
  // leaves; the next run writes the file anew.
  (void)EmptyProgramFile(e_.home_, ResolvePath(e_.home_, kOverflowFileRelPath));
}

}  // namespace kvt
