/*
 * Develops an orthogonal choice, from a ready-made table when the lookup finds one and otherwise
 * by a greedy construction. The construction first packs columns that pairwise share fewer than k
 * numbers, then walks the m-subsets and gathers those not yet served into partial columns, which
 * are closed or filled up at random. Packing must end before completion starts, because both write
 * to the same store and the same index of kept columns. OrthogonalRun chooses the route and
 * reports to the shell; each route ends in FinishOrthogonalDevelopment, which publishes the result
 * or empties the store of a stopped run.
 */
#include "reduced/orthogonal_development.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <span>

#include "conditions/engine/development_statistics.h"
#include "conditions/engine/run_utilities.h"
#include "core/numeric.h"
#include "core/shared_tables.h"
#include "core/text_file.h"
#include "reduced/development_tables.h"
#include "reduced/position_mapper.h"
#include "reduced/reduced_lookup.h"

namespace kvt {

namespace {

// Back colour of Labba(3) while the greedy route runs (C0C0FF, light red).
constexpr long kGreedyCounterColour = 12632319;
// Width of the board's progress picture when it is first shown, in twips.
constexpr long kProgressStartTwips = 30;
// Shortest interval between two progress displays.
constexpr std::chrono::milliseconds kDisplayInterval{200};

}  // namespace

MessageRequest StoreFullMessage(Long storeCapacity) {
  MessageRequest m;
  m.style = 113;
  m.caption = "Interruzione calcolo:";
  m.lines[1] = "E stato superato il numero di";
  m.lines[2] = "colonne accettate:" + Str(storeCapacity);
  m.lines[3] = "Calcolo interrotto";
  return m;
}

Long TableReductionFactor(Long guaranteeSetting) {
  switch (guaranteeSetting) {
    case 2: return 4;
    case 3: return 3;
    case 4: return 2;
    default: return 1;
  }
}

// --- OrthogonalGreedy ---

OrthogonalGreedy::OrthogonalGreedy(Setup setup, ColumnsState& columns, const std::atomic<bool>& stop, Poll poll)
    : setup_(std::move(setup)), c_(columns), stop_(stop), poll_(std::move(poll)) {
  // A candidate shares more than MaxSharedNumbers with a kept column exactly
  // when one of its k-subsets lies in that column.
  kept_.Reset(setup_.MaxSharedNumbers + 1);
}

// Reports progress before testing the stop, so the poll that ends the work still shows its count.
// The caller learns the reason from end_. Relaxed ordering is enough because no other data is read
// on the strength of the flag.
bool OrthogonalGreedy::StopAtPoll(std::int64_t done, std::int64_t total) {
  if (poll_) poll_(done, total);
  if (!stop_.load(std::memory_order_relaxed)) return false;
  end_ = End::Stopped;
  return true;
}

bool OrthogonalGreedy::KeepPacked(const ColumnNumbers& column) {
  // FinalColumnCount rises before the capacity test and so also counts the refused column: with a
  // capacity of 100, the next one leaves it at 101 and StoredColumnCount at 100.
  ++c_.FinalColumnCount;
  if (c_.StoredColumnCount >= c_.StoreCapacity) {
    end_ = End::StoreFull;
    return false;
  }
  ++c_.StoredColumnCount;
  c_.ColumnsStore.Rows()[static_cast<std::size_t>(c_.StoredColumnCount)] = column;
  kept_.AddRow(column.data(), setup_.width);
  ++packed_;
  return true;
}

// The packing of rows of fewer than five numbers, in the same lexicographic
// order; the stop is seen once per value of the second number.
bool OrthogonalGreedy::PackNarrow() {
  const std::vector<std::uint8_t>& a = setup_.numbers;
  const int n = static_cast<int>(a.size());
  const int w = setup_.width;
  if (w < 1 || n < w) return true;
  const std::int64_t total = Binomial(n, w);
  std::int64_t enumerated = 0;
  int idx[5];
  for (int i = 0; i < w; ++i) idx[i] = i;
  for (;;) {
    ColumnNumbers column{};
    std::uint64_t mask = 0;
    for (int i = 0; i < w; ++i) {
      column[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(idx[i])];
      mask |= 1ull << column[static_cast<std::size_t>(i)];
    }
    ++enumerated;
    if (PassesFixedFilter(mask) && !kept_.SharesWithSubset(column.data(), w))
      if (!KeepPacked(column)) return false;
    // Finds the rightmost index that can still advance, then restarts those after it: with n 6 and
    // w 3, indexes 0 4 5 have the last two at their limits, so the first moves and 1 2 3 follows.
    // A result of -1 means all combinations were seen.
    int i = w - 1;
    while (i >= 0 && idx[i] == n - w + i) --i;
    // Polls only when an index before the third has to move: for w 4 when i is 1 or less, for w 1
    // only at the end. The test comes before the exit so that the last poll reports the full
    // total.
    if (i < std::min(w - 1, 2) && StopAtPoll(enumerated, total)) return false;
    if (i < 0) return true;
    ++idx[i];
    for (int j = i + 1; j < w; ++j) idx[j] = idx[j - 1] + 1;
  }
}

// Keeps each combination that fits with the columns already kept; a kept column stays, so the
// order of the walk decides the result. The masks m1 to m4 carry the numbers chosen so far,
// leaving one bit to add in the innermost loop. With fewer than five numbers no loop runs and the
// call succeeds with nothing packed.
bool OrthogonalGreedy::Pack() {
  if (setup_.width != 5) return PackNarrow();
  const std::vector<std::uint8_t>& a = setup_.numbers;
  const int n = static_cast<int>(a.size());
  const std::int64_t total = Binomial(n, 5);
  std::int64_t enumerated = 0;
  ColumnNumbers column{};
  for (int i1 = 0; i1 < n - 4; ++i1) {
    column[0] = a[static_cast<std::size_t>(i1)];
    const std::uint64_t m1 = 1ull << column[0];
    for (int i2 = i1 + 1; i2 < n - 3; ++i2) {
      column[1] = a[static_cast<std::size_t>(i2)];
      const std::uint64_t m2 = m1 | 1ull << column[1];
      for (int i3 = i2 + 1; i3 < n - 2; ++i3) {
        column[2] = a[static_cast<std::size_t>(i3)];
        const std::uint64_t m3 = m2 | 1ull << column[2];
        for (int i4 = i3 + 1; i4 < n - 1; ++i4) {
          column[3] = a[static_cast<std::size_t>(i4)];
          const std::uint64_t m4 = m3 | 1ull << column[3];
          for (int i5 = i4 + 1; i5 < n; ++i5) {
            column[4] = a[static_cast<std::size_t>(i5)];
            ++enumerated;
            if (!PassesFixedFilter(m4 | 1ull << column[4])) continue;
            if (kept_.SharesWith(column)) continue;
            if (!KeepPacked(column)) return false;
          }
        }
      }
      // Polling once per second number keeps the atomic read out of the inner loops; a stop is
      // therefore seen only after the current pair of first numbers is finished.
      if (StopAtPoll(enumerated, total)) return false;
    }
  }
  return true;
}

bool OrthogonalGreedy::KeepCompleted(ColumnNumbers column) {
  // A row holds at most five positions: a plain insertion sort (std::sort on
  // a width known only at run time trips a false bounds warning).
  const int width = std::min(static_cast<int>(column.size()), static_cast<int>(setup_.width));
  for (int i = 1; i < width; ++i)
    for (int j = i; j > 0 && column[static_cast<std::size_t>(j - 1)] > column[static_cast<std::size_t>(j)]; --j)
      std::swap(column[static_cast<std::size_t>(j - 1)], column[static_cast<std::size_t>(j)]);
  // Here FinalColumnCount is itself the slot index, so on entry it has to equal the number of
  // stored rows, which a packing that ran to its end ensures. The second bound guards the real
  // size of the store, whose entry 0 is not used.
  ++c_.FinalColumnCount;
  if (c_.FinalColumnCount > c_.StoreCapacity ||
      c_.FinalColumnCount > static_cast<Long>(c_.ColumnsStore.Rows().size()) - 1) {
    end_ = End::StoreFull;
    return false;
  }
  c_.ColumnsStore.Rows()[static_cast<std::size_t>(c_.FinalColumnCount)] = column;
  kept_.AddRow(column.data(), setup_.width);
  return true;
}

// Extends the open partial columns with the numbers of S they lack, or starts a new one when S
// went into none. With width 5, a partial holding 1 2 3 and S = 3 4 5 gives two missing numbers
// and size 5, so the column closes and is kept. A full store is signalled through end_ alone,
// which the caller has to test.
void OrthogonalGreedy::OfferSubset(const std::uint8_t* s, std::uint64_t mask) {
  const int m = setup_.m;
  bool placed = false;
  // S goes to every open partial column it fits, in slot order; a closed
  // slot takes the last open one, which S does not visit again.
  for (std::size_t j = 0; j < partials_.size(); ++j) {
    Partial& p = partials_[j];
    const std::uint64_t missing = mask & ~p.mask;
    const int count = __builtin_popcountll(missing);
    if (count < 1 || p.size + count > setup_.width) continue;
    for (int i = 0; i < m; ++i)
      if (missing & 1ull << s[i]) p.places[p.size++] = s[i];
    p.mask |= missing;
    placed = true;
    if (p.size < setup_.width) continue;
    ++closed_;
    if (!KeepCompleted(p.places)) return;
    if (j + 1 != partials_.size()) p = partials_.back();
    partials_.pop_back();
  }
  if (placed) return;
  Partial p;
  p.size = static_cast<std::uint8_t>(m);
  for (int i = 0; i < m; ++i) p.places[static_cast<std::size_t>(i)] = s[i];
  p.mask = mask;
  partials_.push_back(p);
  mostPartials_ = std::max(mostPartials_, partials_.size());
}

bool OrthogonalGreedy::CompleteOrthogonalGuarantee() {
  const std::vector<std::uint8_t>& a = setup_.numbers;
  const int n = static_cast<int>(a.size());
  const int m = setup_.m;
  partials_.clear();
  // Outside these bounds the completion is left out and the counts stand, since KeepPacked has
  // moved both together.
  if (m < 2 || m > 4 || m >= setup_.width || n < m) return true;
  const std::int64_t total = Binomial(n, m);
  std::int64_t enumerated = 0;
  int idx[4];
  for (int i = 0; i < m; ++i) idx[i] = i;
  for (;;) {
    std::uint8_t s[4];
    std::uint64_t mask = 0;
    for (int i = 0; i < m; ++i) {
      s[i] = a[static_cast<std::size_t>(idx[i])];
      mask |= 1ull << s[i];
    }
    ++enumerated;
    // A subset with k of its numbers in one kept column is already served: for k 2 and m 3, S = 4
    // 9 12 is passed over once a column holds 4 and 9. Columns closed by OfferSubset enter kept_
    // at once and so spare later subsets.
    if (PassesFixedFilter(mask) && !kept_.SharesWithSubset(s, m)) {
      OfferSubset(s, mask);
      if (end_ != End::Running) return false;
    }
    int i = m - 1;
    while (i >= 0 && idx[i] == n - m + i) --i;
    // The stop is seen once per first number (m = 3, 4) or at the end (m = 2).
    if ((i < 1 && m >= 3) || (i < 0 && m == 2))
      if (StopAtPoll(enumerated, total)) return false;
    if (i < 0) break;
    ++idx[i];
    for (int j = i + 1; j < m; ++j) idx[j] = idx[j - 1] + 1;
  }
  // Partials still open are filled only after the last subset, because until then later subsets
  // could still use their free places.
  Fill();
  if (end_ != End::Running) return false;
  // KeepCompleted raised only FinalColumnCount, so the stored count is brought level here; a stop
  // or a full store returns earlier and leaves it behind.
  c_.StoredColumnCount = c_.FinalColumnCount;
  return true;
}

void OrthogonalGreedy::Fill() {
  if (partials_.empty()) return;
  const std::vector<std::uint8_t>& a = setup_.numbers;
  const std::uint32_t n = static_cast<std::uint32_t>(a.size());
  ShuffleGenerator generator;  // the same seed at every fill
  for (const Partial& p : partials_) {
    ColumnNumbers row = p.places;
    std::uint64_t mask = p.mask;
    for (std::size_t place = p.size; place < static_cast<std::size_t>(setup_.width); ++place) {
      std::uint8_t x = 0;
      do {
        x = a[generator.Below(n)];
      } while (mask & 1ull << x);
      row[place] = x;
      mask |= 1ull << x;
    }
    ++filled_;
    if (!KeepCompleted(row)) return;
  }
  partials_.clear();
}

// --- the engine ---

namespace {

// State of one run. It keeps references to the run, the outcome and the program folder, so it must
// not outlive the call that creates it. stopped_ has to be set before FinishOrthogonalDevelopment,
// which reads it to choose between publishing and discarding.
class OrthogonalRun {
 public:
  OrthogonalRun(EngineRun& run, ShellHooks* hooks, const std::filesystem::path& home, DevelopmentOutcome& outcome)
      : run_(run), sys_(run.in.system), c_(run.columns), hooks_(hooks), home_(home), o_(outcome) {}

  void DevelopOrthogonal();
  // An unexpected failure: the run closes as a stopped one.
  void FailAndFinish() {
    // If the exception came from inside FinishOrthogonalDevelopment itself, that method runs a
    // second time, now on the stopped branch that resets the counts.
    stopped_ = true;
    run_.failed = true;
    FinishOrthogonalDevelopment();
  }

 private:
  void TableRoute(const ReducedLookup& table, const NumberMarks& marks, const std::string& key);
  void TableMarksToColumns(const ReducedLookup& table);
  bool CheckReducedTable(const NumberMarks& marks, const std::string& key, Long count);
  void GreedyRoute(int k, int m);
  void EnsureAscendingColumns();
  void FinishOrthogonalDevelopment();
  void ShowProgress(std::int64_t done, std::int64_t total);
  void EndAsStopped() {
    stopped_ = true;
    run_.failed = true;  // the run ends as a stopped one, with no restart
  }

  EngineRun& run_;
  const SystemState& sys_;
  ColumnsState& c_;
  ShellHooks* hooks_;
  const std::filesystem::path& home_;
  DevelopmentOutcome& o_;
  bool stopped_ = false;
  std::chrono::steady_clock::time_point lastDisplay_{};
};

void OrthogonalRun::DevelopOrthogonal() {
  if (hooks_) hooks_->SetStatusPanel(4, "Colonne finali = 0");
  o_.UnsavedColumns = -1;
  o_.DevelopmentDone = -1;

  int m = 0, k = 0;
  Long overlapLimit = 0;
  std::string guaranteeTitle;  // the run's end titles the system
  SetOrthogonalGuarantee(sys_.OrthogonalChoice, m, k, guaranteeTitle, overlapLimit);

  const NumberMarks marks = MarksOfPrediction(sys_.Prediction);
  int fixed = 0, free = 0;
  for (int n = 1; n <= 55; ++n) {
    if (marks[static_cast<std::size_t>(n)] == 2) ++fixed;
    if (marks[static_cast<std::size_t>(n)] == 1) ++free;
  }
  ReducedState state;
  state.FixedCount = static_cast<std::int16_t>(fixed);
  state.ReducedKey = OrthogonalReducedKey(free, fixed, k, m);
  const LookupContext context{home_, [this](const MessageRequest& msg) { run_.messages.push_back(msg); }};
  const ReducedLookup table = ApriRidProgramma2(state, context);
  o_.ReducedKey = state.ReducedKey;
  o_.FixedCount = state.FixedCount;

  // A found table without rows is treated like no table and goes to the greedy route.
  if (table.status == ReducedTableStatus::Found && table.Count() >= 1) {
    TableRoute(table, marks, state.ReducedKey);
    return;
  }
  if (table.status == ReducedTableStatus::NotCompatible) {
    // Its box is among the run's messages; the rows do not fit.
    EndAsStopped();
    FinishOrthogonalDevelopment();
    return;
  }
  GreedyRoute(k, m);
}

void OrthogonalRun::TableRoute(const ReducedLookup& table, const NumberMarks& marks, const std::string& key) {
  TableMarksToColumns(table);
  c_.FinalColumnCount = table.Count();
  if (!CheckReducedTable(marks, key, table.Count())) EndAsStopped();
  else c_.StoredColumnCount = table.Count();
  FinishOrthogonalDevelopment();
}

void OrthogonalRun::TableMarksToColumns(const ReducedLookup& table) {
  c_.ForecastColumnCount = 0;
  EraseDevelopmentStatistics(run_.statistics);
  c_.EraseWinResults();
  const Long count = table.Count();
  c_.StoredColumnCount = c_.TotalColumnCount = c_.FinalColumnCount = count;
  c_.ColumnsToSave = -1;
  // A table larger than the store capacity is still taken whole: capacity 1000 and 1500 rows
  // allocate 1500.
  c_.ColumnsStore.Allocate(std::max(c_.StoreCapacity, count));
  c_.PassedColumnCount = 0;
  const std::vector<ColumnNumbers> positions = CompactRowMarks(table.marks);
  std::copy(positions.begin(), positions.end(), c_.ColumnsStore.Rows().begin() + 1);
}

bool OrthogonalRun::CheckReducedTable(const NumberMarks& marks, const std::string& key, Long count) {
  // The one mapping of table positions (fixed positions first), which also
  // sorts every column; a one-row table is mapped like any other.
  PositionMapOptions options;
  options.singleRowTakesSmallest = false;
  const std::span<ColumnNumbers> rows = c_.ColumnsStore.Rows().subspan(1, static_cast<std::size_t>(count));
  if (MapPositionsToNumbers(rows, marks, options) != PositionMapOutcome::Ok) {
    run_.messages.push_back(TamperedTableMessage(key));
    return false;
  }
  // Reached only when the mapping succeeded; a failed one leaves these fields as they were.
  o_.ColumnDifferenceOn = 0;
  o_.ColumnDifference = 0;
  o_.ChangesSystem = 1;
  o_.UnsavedColumns = -1;
  o_.ReductionPercent = 100.0f;
  o_.ReductionFactor = TableReductionFactor(sys_.GuaranteeSetting);
  return true;
}

void OrthogonalRun::GreedyRoute(int k, int m) {
  o_.UnsavedColumns = -1;
  c_.EraseWinResults();
  if (hooks_) hooks_->SetBoardCounter(2, "");
  c_.FinalColumnCount = c_.PassedColumnCount = c_.StoredColumnCount = c_.TotalColumnCount = 0;
  EraseDevelopmentStatistics(run_.statistics);
  c_.ColumnsStore.Allocate(c_.StoreCapacity);
  c_.ColumnsToSave = -1;
  o_.ChangesSystem = 1;

  OrthogonalGreedy::Setup setup;
  // Going upward through 1..55 makes setup.numbers ascending, and thereby the packed columns too.
  for (int n = 1; n <= 55; ++n) {
    if (sys_.Prediction[n] < 1) continue;
    setup.numbers.push_back(static_cast<std::uint8_t>(n));
    if (sys_.Prediction[n] == 2) setup.fixedMask |= 1ull << n;
  }
  setup.fixedFilter = static_cast<int>(sys_.PredictionFixedCount);
  // For k 3 two packed columns may share at most 2 numbers, so no three numbers stand together in
  // two of them.
  setup.MaxSharedNumbers = k - 1;
  setup.m = m;  // the completion stage of the choice

  if (hooks_ && Binomial(static_cast<int>(setup.numbers.size()), 5) > 0) {
    hooks_->SetRunProgress(0, kProgressStartTwips, std::string());
    hooks_->SetBoardRunProgressVisible(true);
  }
  if (hooks_) hooks_->SetReducedCounterColour(kGreedyCounterColour);

  OrthogonalGreedy greedy(std::move(setup), c_, run_.StopRequest,
                          [this](std::int64_t done, std::int64_t total) { ShowProgress(done, total); });
  // The order of the tests is the order of work: a stop already requested skips both stages, and a
  // packing cut short skips the completion. A full store also marks the run as failed and adds a
  // message, whereas a stop request only sets stopped_.
  if (run_.Stopped() || !greedy.Pack() || !greedy.CompleteOrthogonalGuarantee()) {
    if (greedy.Ended() == OrthogonalGreedy::End::StoreFull) {
      run_.messages.push_back(StoreFullMessage(c_.StoreCapacity));
      EndAsStopped();
    } else {
      stopped_ = true;
    }
    FinishOrthogonalDevelopment();
    return;
  }
  EnsureAscendingColumns();
}

void OrthogonalRun::ShowProgress(std::int64_t done, std::int64_t total) {
  // The caller's progress at every poll (it spaces its own displays); the
  // board a few times a second.
  run_.Progress(done, total, c_.FinalColumnCount);
  const auto now = std::chrono::steady_clock::now();
  if (!hooks_ || now - lastDisplay_ < kDisplayInterval) return;
  lastDisplay_ = now;
  hooks_->SetRunProgress(0, ProgressWidthTwips(0, done, total), std::string());
  hooks_->SetBoardCounter(3, Str(c_.FinalColumnCount));
}

void OrthogonalRun::EnsureAscendingColumns() {
  const std::span<ColumnNumbers> rows = c_.ColumnsStore.Rows();
  for (Long r = 1; r <= c_.StoredColumnCount; ++r) {
    ColumnNumbers& col = rows[static_cast<std::size_t>(r)];
    // Three insertion passes: in 1 2 3 5 4 the first already swaps the last two. Five-number
    // columns from Pack and KeepCompleted arrive ascending and pass through unchanged.
    for (const std::size_t start : {std::size_t{4}, std::size_t{3}, std::size_t{4}})
      for (std::size_t p = start; p > 0 && col[p] < col[p - 1]; --p) std::swap(col[p], col[p - 1]);
  }
  FinishOrthogonalDevelopment();
}

void OrthogonalRun::FinishOrthogonalDevelopment() {
  if (hooks_) hooks_->SetBoardRunProgressVisible(false);
  c_.TotalColumnCount = c_.FinalColumnCount;
  o_.stopped = stopped_;
  if (stopped_) {
    c_.ColumnsToSave = 0;
    // A stopped run keeps no partial result: the counts go to 0 and the store is allocated anew,
    // whatever had been kept.
    c_.FinalColumnCount = c_.StoredColumnCount = c_.TotalColumnCount = 0;
    c_.ColumnsStore.Allocate(c_.StoreCapacity);
    EraseDevelopmentStatistics(run_.statistics);
    o_.SystemCostText = "0";
    if (hooks_) {
      hooks_->SetBoardCounter(3, Str(0));
      hooks_->SetStatusPanel(4, "Colonne finali = 0");
      hooks_->SetBoardCounter(2, "0");
    }
    run_.producedColumns = false;
    return;
  }
  const Long count = c_.FinalColumnCount >= 1 ? c_.FinalColumnCount : c_.PassedColumnCount;
  o_.SystemCostText = FormatSystemCostText(sys_.ColumnPrice, sys_.DrawsToPlay, count);
  o_.SystemTitle = DevelopedSystemTitle(sys_, c_.StoredColumnCount, Binomial(CountPredictionNumbers(sys_), 5));
  if (hooks_) {
    hooks_->SetBoardCounter(3, Str(c_.FinalColumnCount));
    hooks_->SetStatusPanel(4, "Colonne finali = " + Str(c_.FinalColumnCount));
    hooks_->SetBoardCounter(2, o_.SystemCostText);
  }
  run_.producedColumns = true;
}

}  // namespace

OrthogonalEngine::OrthogonalEngine(std::filesystem::path home, ShellHooks* hooks)
    : home_(std::move(home)), hooks_(hooks) {}

void OrthogonalEngine::DevelopOrthogonal(EngineRun& run) {
  outcome_ = DevelopmentOutcome{};
  outcome_.ran = true;
  // Seeded from the system because the greedy route does not set these two; only a mapped table
  // replaces them.
  outcome_.ColumnDifference = run.in.system.ColumnDifference;
  outcome_.ReductionFactor = run.in.system.ReductionFactor;
  OrthogonalRun orthogonal(run, hooks_, home_, outcome_);
  try {
    orthogonal.DevelopOrthogonal();
  } catch (const std::exception&) {
    orthogonal.FailAndFinish();
  }
}

}  // namespace kvt
