/*
 * Thins the passed columns to a smaller set in which a kept column stands for those near it, until
 * a given share of them is represented. Run prepares the files, counters and indexes; Reduce then
 * feeds the store rows and the lines of kvt.kvt into a block, from which the best columns are
 * picked greedily. Picks go into a ring whose older entries spill to kvt2.kvt, and
 * FinishPercentReduction rebuilds the store and kvt.kvt from both. An error is recorded by Fail
 * and from then on acts like a stop request, which empties the system. The functions after the
 * class connect a run to the engine and the board.
 */
#include "development/percentage_reduction.h"

#include <memory>
#include <vector>

#include "conditions/engine/development_statistics.h"
#include "conditions/engine/redevelopment.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/worker_pool.h"
#include "development/difference_reduction.h"
#include "development/overlap_index.h"
#include "system/board_logic.h"
#include "system/columns_file.h"
#include "system/item_reader.h"

namespace kvt {

namespace {

constexpr int kErrorInputPastEnd = 62;
constexpr int kErrorFileNotFound = 53;

// The next line's five numbers (1..55); false at the end of the data or on
// a line that does not hold them.
enum class LineRead { Column, End, Damaged };
// Moves p past what it reads, so repeated calls walk the data. Blank lines are skipped, and a line
// with fewer than five numbers is Damaged because the line end is no digit. The order of the
// numbers and repeats are not tested, so the writer must have put them in ascending order for the
// ranks to be right. After Damaged, p stands inside the line and reading should not go on.
LineRead ReadColumnLine(const char*& p, const char* end, ColumnNumbers& out) {
  while (p < end && (*p == '\r' || *p == '\n' || *p == ' ' || *p == '\t')) ++p;
  if (p >= end) return LineRead::End;
  for (int k = 0; k < 5; ++k) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == ',')) ++p;
    if (p >= end || *p < '0' || *p > '9') return LineRead::Damaged;
    unsigned v = 0;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9') {
      v = v * 10 + static_cast<unsigned>(*p++ - '0');
      // Stops at the third digit, so v cannot overflow; "100" and "007" are both damaged.
      if (++digits > 2) return LineRead::Damaged;
    }
    if (v < 1 || v > 55) return LineRead::Damaged;
    out[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v);
  }
  // Only blanks may follow the fifth number. p stops at the line end, which the next call skips.
  while (p < end && *p != '\n') {
    if (*p != ' ' && *p != '\r' && *p != '\t') return LineRead::Damaged;
    ++p;
  }
  return LineRead::Column;
}

// Serves one run: the counters start at their initial values and Run does not reset them all. It
// holds references to the settings, columns, statistics, stop flag and progress function, which
// must outlive it.
class PercentReducer {
 public:
  PercentReducer(const PercentReductionSettings& settings, ColumnsState& columns,
                 DevelopmentStatistics& statistics, const std::atomic<bool>& stop,
                 const PercentProgressFn& progress)
      : settings_(settings), c_(columns), stats_(statistics), stop_(stop), progress_(progress) {}

  PercentReductionOutcome Run();

 private:
  // A recorded error counts as a stop, so the loops need only this one test.
  bool Stopped() const { return errorNumber_ != 0 || stop_.load(std::memory_order_relaxed); }
  void Fail(int errorNumber) {
    // The first error is kept, since later ones may only follow from it.
    if (errorNumber_ == 0) errorNumber_ = errorNumber;
  }
  void Reduce();
  // false: go straight to the end (target reached or stop).
  bool AfterBlock();
  void ScorePercentBlock(Long nextStoreRow);
  void SelectPercentCover(Long nextStoreRow);
  bool SpillKeptColumn();
  void FinishPercentReduction();
  void ShowPercentProgress();
  // At 100 percent there is no target, and the reduction runs until the input is used up.
  bool TargetReached() const {
    return settings_.ReductionPercent < 100.0f && RepresentedCount_ >= RepresentedTarget_;
  }

  const PercentReductionSettings& settings_;
  ColumnsState& c_;
  DevelopmentStatistics& stats_;
  const std::atomic<bool>& stop_;
  const PercentProgressFn& progress_;

  // The block, the ring index and the store index are all set to this value, so that they agree on
  // which columns are near.
  int shared_ = 4;
  CoverBlock block_;
  // Slots are used from 1, like store rows; slot 0 stays unused.
  std::vector<ColumnNumbers> ring_ = std::vector<ColumnNumbers>(kKeptRingRows + 2);
  Long KeptRingLength_ = 0;
  bool KeptRingWrapped_ = false;
  SubsetCountIndex ringIndex_;  // ring rows 1..KeptRingLength
  StoreRowsBySubset storeRows_;
  Long RepresentedCount_ = 0;
  Long RepresentedTarget_ = 0;
  Long StoreInputCount_ = 0;
  // True while lines of kvt.kvt are still to come; it also lets SelectPercentCover leave a
  // remainder in the block.
  bool ReadingOverflow_ = false;
  std::unique_ptr<MappedFile> overflow_;
  std::unique_ptr<ReplacingFile> spill_;
  std::string spillLine_;
  std::unique_ptr<ColumnEvaluator> evaluator_;
  int parityPatterns_ = 0;
  int sequelaPatterns_ = 0;
  int errorNumber_ = 0;
  // Whether the end of the reduction emptied the columns. A stop pressed
  // after that moment comes too late: the run ends as the columns stand.
  bool endedStopped_ = false;
};

PercentReductionOutcome PercentReducer::Run() {
  PercentReductionOutcome out;
  // ListPosition: 5, 6, 7, ... for the prediction's numbers.
  ConditionInputs inputs = settings_.inputs;
  {
    std::int32_t place = 5;
    for (int n = 1; n <= 55; ++n)
      inputs.PredictionPositions[n] = settings_.Prediction[n] > 0 ? place++ : 0;
  }
  // PreparePercentStatistics.
  EraseDevelopmentStatistics(stats_);
  for (int p = 1; p <= 11; ++p) {
    // A parity row counts when at least one of its five values is 1 or less. Both pattern counts
    // are taken once here and passed along with the kept columns to the statistics.
    bool set = false;
    for (int k = 1; k <= 5; ++k) set = set || inputs.ParityPatterns(p, k) <= 1;
    parityPatterns_ += set;
    sequelaPatterns_ += inputs.SequelaPatterns(p, 0) > 0;
  }
  if (settings_.StatisticsSwitch > 0) evaluator_ = std::make_unique<ColumnEvaluator>(inputs);

  // The spill file, emptied; its lines go to a new file put in place at the end.
  const auto spillPath = settings_.home / "kvt" / "kvt2.kvt";
  (void)WriteFileReplacing(spillPath, std::string_view());  // the spill file below replaces it whole, its own failure told
  spill_ = std::make_unique<ReplacingFile>(spillPath);
  if (!spill_->IsOpen()) {
    // Nothing was changed: the conditioned columns stay the system.
    out.message = RunFailureMessage(spill_->Status() == WriteResult::DiskFull ? kErrorDiskFull
                                                                            : kErrorWriteFailed,
                                    settings_.contactLine);
    out.conditioned = c_.PassedColumnCount;
    out.shownCount = c_.PassedColumnCount;
    return out;
  }
  // More columns passed than are stored, so the rest are read from kvt.kvt. If that file cannot be
  // opened, the run returns before any column or column count is touched.
  if (c_.PassedColumnCount > c_.StoredColumnCount) {
    overflow_ = std::make_unique<MappedFile>(settings_.home / "kvt" / "kvt.kvt");
    if (!overflow_->IsOpen()) {
      out.message = RunFailureMessage(kErrorFileNotFound, settings_.contactLine);
      out.conditioned = c_.PassedColumnCount;
      out.shownCount = c_.PassedColumnCount;
      return out;
    }
    StoreInputCount_ = c_.StoredColumnCount;
    ReadingOverflow_ = true;
  } else {
    StoreInputCount_ = c_.PassedColumnCount;
    ReadingOverflow_ = false;
  }
  // Bounds the store pass and the subset index to rows that exist.
  StoreInputCount_ = std::max<Long>(0, std::min(StoreInputCount_, c_.ColumnsStore.Capacity()));
  // Counts the picks from here on. It is cleared only after the early returns, so a run that
  // cannot start leaves the old count standing.
  c_.FinalColumnCount = 0;
  if (settings_.ReductionPercent < 100.0f)
    RepresentedTarget_ = PercentTarget(c_.PassedColumnCount, settings_.ReductionPercent);

  shared_ = NearShared(settings_.ReductionFactor);
  block_.Reset(shared_);
  ringIndex_.Reset(shared_);
  // The index has to be built before the first pick, which already looks up the unread rows near
  // it.
  if (StoreInputCount_ > 0) storeRows_.Build(c_.ColumnsStore, StoreInputCount_, shared_);

  // The blocks are scored over a crew of workers kept for the reduction,
  // when they are large enough for it.
  const bool crewScored = CoverBlock::ScoredOverACrew(static_cast<std::size_t>(kPercentBlockRows), shared_);
  // The crew has one thread when the blocks are too small to share out or when this run is itself
  // on a pool thread.
  WorkerCrew::Run(crewScored && !WorkerPool::OnPoolThread() ? EngineThreadCount() : 1, [this] { Reduce(); });
  // After a stop the passed count is 0 and this shows nothing.
  ShowPercentProgress();

  out.RepresentedTarget = RepresentedTarget_;
  out.RepresentedCount = RepresentedCount_;
  out.stopped = endedStopped_;
  if (errorNumber_ != 0) out.message = RunFailureMessage(errorNumber_, settings_.contactLine);
  if (!out.stopped) {
    out.conditioned = c_.PassedColumnCount;
    out.reduced = c_.FinalColumnCount;
    // When nothing was kept, the passed columns are still the count to show. With 1000 represented
    // and 120 kept, shownCount is 120 and eliminated is 880.
    out.shownCount = c_.FinalColumnCount > 0 ? c_.FinalColumnCount : c_.PassedColumnCount;
    out.eliminated = RepresentedCount_ - out.shownCount;
    if (c_.FinalColumnCount > 0)
      out.ratioText = ReductionRatioText(c_.RepresentedColumnCount, c_.FinalColumnCount);
  }
  return out;
}

// Store rows come first, then overflow lines, then whatever is left in the block. A finish in
// either pass skips the rest of the input but still goes through FinishPercentReduction, which
// settles the store, the files and the counters.
void PercentReducer::Reduce() {
  auto rows = c_.ColumnsStore.Rows();
  bool finish = false;
  // Store pass.
  for (Long i = 1; i <= StoreInputCount_ && !finish; ++i) {
    const ColumnNumbers& row = rows[static_cast<std::size_t>(i)];
    if (row[0] == 0) continue;  // a kept column already stands for it
    block_.Add(row);
    if (block_.Count() == kPercentBlockRows) {
      // Rows up to i have been read, so picks from this block mark near rows only from i + 1 on.
      ScorePercentBlock(i + 1);
      finish = !AfterBlock();
    }
  }
  // Overflow pass.
  if (!finish && ReadingOverflow_) {
    const std::string_view data = overflow_->View();
    const char* p = data.data();
    const char* end = p + data.size();
    ColumnNumbers column{};
    for (;;) {
      const LineRead r = ReadColumnLine(p, end, column);
      if (r == LineRead::End) break;
      if (r == LineRead::Damaged) {
        // A damaged line makes the whole run end as stopped, rather than with a system built from
        // part of the columns.
        Fail(kErrorInputPastEnd);
        finish = true;
        break;
      }
      // Unread lines cannot be marked ahead as store rows are, so a line is compared with the ring
      // on arrival and counted as represented without entering the block.
      if (ringIndex_.SharesWith(column)) {
        ++RepresentedCount_;
        continue;
      }
      block_.Add(column);
      if (block_.Count() == kPercentBlockRows) {
        // A start beyond StoreInputCount_ tells SelectPercentCover that no store rows are left to
        // mark.
        ScorePercentBlock(StoreInputCount_ + 1);
        if (!AfterBlock()) {
          finish = true;
          break;
        }
      }
    }
    if (!finish) {
      // Cleared before the last block is scored, so that the block is emptied instead of leaving a
      // remainder.
      ReadingOverflow_ = false;
      if (TargetReached()) {
        finish = true;
      } else if (progress_) {
        PercentProgress pr;
        pr.reduced = c_.FinalColumnCount;
        pr.finalColumns = c_.FinalColumnCount;
        pr.conditioned = RepresentedCount_;
        progress_(pr);
      }
    }
  }
  if (!finish) {
    // With 0 here the early return for a remainder no longer applies, and a start row of 1 lies
    // past the end, so store marking is skipped as well.
    StoreInputCount_ = 0;
    if (block_.Count() > 0) ScorePercentBlock(1);
  }
  // The mapping has to be released before FinishPercentReduction replaces kvt.kvt, since Windows
  // refuses to replace a file that is still mapped.
  overflow_.reset();
  FinishPercentReduction();
}

bool PercentReducer::AfterBlock() {
  if (TargetReached()) return false;
  if (Stopped()) return false;
  if (progress_) {
    PercentProgress pr;
    pr.reduced = c_.FinalColumnCount;
    pr.finalColumns = c_.FinalColumnCount;
    pr.conditioned = RepresentedCount_;
    progress_(pr);
  }
  ShowPercentProgress();
  return true;
}

void PercentReducer::ScorePercentBlock(Long nextStoreRow) {
  // When scoring reports false, nothing is picked from the block; the caller's own stop test then
  // ends the pass.
  if (!block_.ScoreRows({}, [this] { return Stopped(); })) return;
  SelectPercentCover(nextStoreRow);
}

// Picks the best row, records it, and takes the columns near it out of the block and the unread
// store rows, adding them to RepresentedCount_. It ends when no row is left to pick, the target is
// reached, a spill fails, or a small remainder may wait for more input.
void PercentReducer::SelectPercentCover(Long s) {
  auto rows = c_.ColumnsStore.Rows();
  for (;;) {
    const Long best = block_.PickBest();
    if (best == 0) return;
    // A copy, because RemoveNear changes the block while the column is still needed.
    const ColumnNumbers column = block_.Row(best);
    ++c_.FinalColumnCount;
    if (++KeptRingLength_ > kKeptRingRows) {
      KeptRingLength_ = 1;
      KeptRingWrapped_ = true;
      ringIndex_.Clear();  // only rows 1..KeptRingLength are compared from now on
    }
    // Must come before the slot is overwritten, as it writes the column still there. With a ring
    // of R slots, pick R + 1 goes to slot 1 and first sends pick 1 to the file.
    if (KeptRingWrapped_ && !SpillKeptColumn()) return;
    ring_[static_cast<std::size_t>(KeptRingLength_)] = column;
    ringIndex_.Add(column);
    if (evaluator_)
      AccumulateColumnStatistics(stats_, *evaluator_, column, parityPatterns_, sequelaPatterns_);
    RepresentedCount_ += block_.RemoveNear(column);
    if (s <= StoreInputCount_) {
      // TakeSharing can hand out a row more than once, so the 0 test makes it count once. The mark
      // also makes Reduce skip the row later. s grows from block to block, as TakeSharing
      // requires.
      storeRows_.TakeSharing(column, s, StoreInputCount_, [&](Long r) {
        std::uint8_t& first = rows[static_cast<std::size_t>(r)][0];
        if (first != 0) {
          first = 0;
          ++RepresentedCount_;
        }
      });
    }
    // Tested after each pick, so the reduction can end inside a block; the rows still in it are
    // then neither kept nor represented.
    if (TargetReached()) return;
    // While more input may follow, 1000 rows or fewer stay in the block and are scored again
    // together with the next ones.
    if ((StoreInputCount_ > kPercentBlockRows || ReadingOverflow_) && block_.Count() <= 1000) return;
    if (block_.Count() == 0) return;
  }
}

bool PercentReducer::SpillKeptColumn() {
  spillLine_.clear();
  AppendOverflowLine(spillLine_, ring_[static_cast<std::size_t>(KeptRingLength_)]);
  if (spill_->Write(spillLine_)) return true;
  Fail(spill_->Status() == WriteResult::DiskFull ? kErrorDiskFull : kErrorWriteFailed);
  return false;
}

// Rebuilds the system from the ring and the spill file. Each step runs only while Stopped() is
// false, so an error or a stop on the way leads to the emptying at the end instead of a partial
// system.
void PercentReducer::FinishPercentReduction() {
  ColumnsState& c = c_;
  c.ColumnsStore.Allocate(c.StoreCapacity);
  const Long kept = c.FinalColumnCount;
  std::string spilled;
  // The spill file is needed only when the ring has wrapped; otherwise it is dropped uncommitted
  // and the ring alone holds the picks.
  if (!Stopped() && kept > kKeptRingRows) {
    const WriteResult r = spill_->Commit();
    if (r != WriteResult::Ok) Fail(r == WriteResult::DiskFull ? kErrorDiskFull : kErrorWriteFailed);
    else if (!ReadWholeFile(settings_.home / "kvt" / "kvt2.kvt", spilled)) Fail(kErrorInputPastEnd);
  }
  spill_.reset();

  // The kept columns in their order: spilled lines, then the ring; those
  // beyond the store's capacity make the new overflow file.
  std::string overflowLines;
  Long placed = 0;
  // Numbers the columns as they come and sends those past the capacity to the overflow text. With
  // a capacity of 1000 and 1200 kept, rows 1 to 1000 go to the store and 200 lines to kvt.kvt.
  auto place = [&](const ColumnNumbers& column) {
    ++placed;
    if (placed <= c.StoreCapacity) c.ColumnsStore.Rows()[static_cast<std::size_t>(placed)] = column;
    else AppendOverflowLine(overflowLines, column);
  };
  if (!Stopped()) {
    if (kept > kKeptRingRows) {
      const char* p = spilled.data();
      const char* end = p + spilled.size();
      ColumnNumbers column{};
      // One line was spilled for each pick beyond the ring's size, so exactly this many are
      // expected; a missing or damaged one is an error.
      for (Long j = 1; j <= kept - kKeptRingRows; ++j) {
        if (ReadColumnLine(p, end, column) != LineRead::Column) {
          Fail(kErrorInputPastEnd);
          break;
        }
        place(column);
      }
      // Once more than kKeptRingRows were kept, all slots are filled and are read whole, in slot
      // order.
      for (Long r = 1; r <= kKeptRingRows && !Stopped(); ++r) place(ring_[static_cast<std::size_t>(r)]);
    } else {
      for (Long r = 1; r <= kept; ++r) {
        if (ring_[static_cast<std::size_t>(r)][0] == 0) break;
        place(ring_[static_cast<std::size_t>(r)]);
      }
    }
  }
  // The overflow file now holds only kept columns (none: empty), so no
  // conditioned column is read back as part of the reduced system.
  if (!Stopped()) {
    const WriteResult r = WriteFileReplacing(settings_.home / "kvt" / "kvt.kvt", overflowLines);
    if (r != WriteResult::Ok) Fail(r == WriteResult::DiskFull ? kErrorDiskFull : kErrorWriteFailed);
  }

  // Read once, so that the emptying below and the outcome reported by Run agree even if the flag
  // changes in between.
  endedStopped_ = Stopped();
  // The store, the counts, the statistics and the overflow file are emptied together, so none of
  // them describes columns that the others no longer hold.
  if (endedStopped_) {
    c.ColumnsStore.Allocate(c.StoreCapacity);
    c.RepresentedColumnCount = 0;
    c.ColumnsToSave = 0;
    c.FinalColumnCount = 0;
    c.PassedColumnCount = 0;
    c.StoredColumnCount = 0;
    c.TotalColumnCount = 0;
    EraseDevelopmentStatistics(stats_);
    // The counts are zero: nothing reads what a failed emptying leaves.
    (void)WriteFileReplacing(settings_.home / "kvt" / "kvt.kvt", std::string_view());
    return;
  }
  c.RepresentedColumnCount = RepresentedCount_;
  // placed may exceed the store, and TotalColumnCount above StoredColumnCount then shows that the
  // rest is in kvt.kvt. PassedColumnCount is left alone, because Run still reports it as the
  // conditioned count.
  c.StoredColumnCount = std::min(placed, c.StoreCapacity);
  c.TotalColumnCount = placed;
  c.FinalColumnCount = placed;
}

void PercentReducer::ShowPercentProgress() {
  if (!progress_) return;
  // Guarantees a bar total of at least 1 and leaves the display alone until something is
  // represented.
  if (c_.PassedColumnCount < 1 || RepresentedCount_ < 1) return;
  PercentProgress pr;
  pr.bar = true;
  pr.done = RepresentedCount_;
  pr.total = c_.PassedColumnCount;
  // With a reduction factor below 2 the system count shown is that of the passed columns, not of
  // the kept ones.
  pr.systemCount = settings_.ReductionFactor < 2 ? c_.PassedColumnCount : c_.FinalColumnCount;
  pr.conditioned = c_.PassedColumnCount;
  pr.reduced = c_.FinalColumnCount;
  pr.eliminated = RepresentedCount_ - (c_.FinalColumnCount != 0 ? c_.FinalColumnCount : c_.PassedColumnCount);
  progress_(pr);
}

}  // namespace

// The target is (passed + 1) * percent / 100, rounded half to even: 999 passed at 50 percent gives
// 500, while 4 passed gives 2.5 and so 2.
Long PercentTarget(Long passedColumnCount, Single reductionPercent) {
  return static_cast<Long>(RoundHalfEven(static_cast<double>(passedColumnCount + 1.0) / 100.0 *
                                         static_cast<double>(reductionPercent)));
}

PercentReductionOutcome SwiluppoRid(const PercentReductionSettings& settings, ColumnsState& columns,
                                    DevelopmentStatistics& statistics,
                                    const std::atomic<bool>& StopRequest,
                                    const PercentProgressFn& progress) {
  PercentReducer reducer(settings, columns, statistics, StopRequest, progress);
  return reducer.Run();
}

// A negative value leaves its counter as it is, so a caller can report only some of the figures.
void ShowPercentProgressOnBoard(ShellHooks& h, const PercentProgress& p) {
  if (p.reduced >= 0) h.SetBoardCounter(3, Str(p.reduced));
  if (p.conditioned >= 0) h.SetBoardCounter(4, Str(p.conditioned));
  if (p.eliminated >= 0) h.SetBoardCounter(5, Str(p.eliminated));
  if (p.finalColumns >= 0) h.SetStatusPanel(4, "Colonne finali = " + Str(p.finalColumns));
}

// Copies the settings out of the run's snapshot, runs the reduction and translates its outcome for
// the engine. The callback refers to run and hooks, which is sound because it is only used during
// the call.
PercentReductionOutcome RunPercentReduction(EngineRun& run, const std::filesystem::path& home,
                                            const std::string& contactLine, ShellHooks* hooks) {
  PercentReductionSettings settings;
  settings.home = home;
  settings.Prediction = run.in.system.Prediction;
  settings.ReductionPercent = run.in.system.ReductionPercent;
  settings.ReductionFactor = run.in.system.ReductionFactor;
  settings.StatisticsSwitch = run.in.system.StatisticsSwitch;
  settings.inputs = run.in.inputs;
  settings.contactLine = contactLine;
  const PercentReductionOutcome out =
      SwiluppoRid(settings, run.columns, run.statistics, run.StopRequest, [&run, hooks](const PercentProgress& p) {
        if (hooks) ShowPercentProgressOnBoard(*hooks, p);
        if (p.bar) run.Progress(p.done, p.total, p.systemCount);
      });
  if (out.message) {
    run.messages.push_back(*out.message);
    // A message alone is not a failure: when the run could not start, the conditioned columns
    // remain the system and producedColumns stays true. A stop by the user sets neither a message
    // nor failed.
    if (out.stopped) run.failed = true;
  }
  run.producedColumns = !out.stopped;
  return out;
}

// Returns the cost text as well as showing it, so the caller can store the same text. A stopped
// run shows zeros throughout, matching the emptied system.
std::string ShowPercentReductionBoard(ShellHooks& h, const SystemState& system,
                                      const PercentReductionOutcome& outcome) {
  if (outcome.stopped) {
    for (int i : {5, 4, 3, 9, 8}) h.SetBoardCounter(i, "0");
    h.SetBoardCounter(2, "0");
    h.SetStatusPanel(4, "Colonne finali = 0");
    return "0";
  }
  h.SetBoardCounter(4, Str(outcome.conditioned));
  h.SetBoardCounter(3, Str(outcome.reduced));
  h.SetBoardCounter(5, Str(outcome.eliminated));
  h.SetBoardCounter(9, Str(outcome.RepresentedCount));
  if (!outcome.ratioText.empty()) h.SetBoardCounter(8, outcome.ratioText);
  h.SetStatusPanel(4, "Colonne finali = " + Str(outcome.shownCount));
  // The cost follows shownCount, so it covers the passed columns when none were kept.
  const std::string cost = FormatSystemCostText(system.ColumnPrice, system.DrawsToPlay, outcome.shownCount);
  h.SetBoardCounter(2, cost);
  return cost;
}

// Shows the message, if there is one, before the board is updated, then keeps the returned cost
// text in the system state. state.hooks is used without a test and must be set.
void ShowPercentReductionEnd(ProgramState& state, const PercentReductionOutcome& outcome) {
  if (outcome.message) state.Message(outcome.message->style, outcome.message->caption,
                                     outcome.message->lines[0], outcome.message->lines[1],
                                     outcome.message->lines[2], outcome.message->lines[3]);
  state.system.SystemCostText = ShowPercentReductionBoard(*state.hooks, state.system, outcome);
}

}  // namespace kvt
