#include "development/engine/recompute_run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "conditions/engine/development_statistics.h"
#include "conditions/engine/quadri_test.h"
#include "core/program_folder.h"
#include "core/state/columns_store.h"
#include "core/state/development_statistics_state.h"
#include "core/state/run_state.h"
#include "core/text_file.h"
#include "core/numeric.h"
#include "core/worker_pool.h"
#include "development/cover_lookahead.h"
#include "development/difference_reduction.h"
#include "development/engine/column_tester.h"
#include "development/overlap_index.h"
#include "development/percentage_reduction.h"
#include "system/columns_file.h"
#include "system/item_reader.h"

namespace kvt {

namespace {

// Columns read between two looks at the progress and the stop request.
constexpr Long kCadence = 2500;
// The cover reduction's batches: a batch starts above 2000 pending columns
// and keeps columns until 1000 or fewer are pending; a passed column is
// compared with the last 2000 kept columns.
constexpr Long kPendingTrigger = 2000;
constexpr Long kPendingFloor = 1000;
constexpr std::size_t kRecentKept = 2000;
// Columns a worker judges at a time, and chunks judged between two passes of
// keeping.
constexpr std::size_t kChunk = 1024;
constexpr std::size_t kBatchChunks = 64;

bool IsSeparator(char ch) { return ch == ' ' || ch == ',' || ch == '\t' || ch == '\r' || ch == '\n'; }

enum Verdict : std::uint8_t { kRejected = 0, kPassed = 1, kCut = 2 };

}  // namespace

namespace {

// The code of a read item: 1..55 a number, kBadNumber a number outside
// 1..55, kNotNumber an item that is no number.
constexpr std::uint8_t kBadNumber = 0;
constexpr std::uint8_t kNotNumber = 255;

// The class of a character in a columns file: a separator, a digit or
// anything else.
enum CharClass : std::uint8_t { kSeparator, kDigit, kOther };
constexpr std::array<CharClass, 256> kCharClasses = [] {
  std::array<CharClass, 256> classes{};
  classes.fill(kOther);
  for (char ch : {' ', ',', '\t', '\r', '\n'}) classes[static_cast<unsigned char>(ch)] = kSeparator;
  for (int ch = '0'; ch <= '9'; ++ch) classes[static_cast<std::size_t>(ch)] = kDigit;
  return classes;
}();

inline std::uint8_t NumberCode(unsigned value) {
  return value >= 1 && value <= 55 ? static_cast<std::uint8_t>(value) : kBadNumber;
}

// A line of five numbers in 3-character fields ending in CR LF, as the
// program writes them: every field a blank and one or two digits (" 7 ",
// " 12") or every field one or two digits and a blank ("7  ", "12 "). Puts
// the five codes into `codes`; false when the line is laid out otherwise.
bool ReadFieldLine(const unsigned char* t, std::uint8_t* codes) {
  if (t[15] != '\r' || t[16] != '\n') return false;
  const int lead = t[0] == ' ' ? 1 : 0;  // where the digits start in a field
  for (int k = 0; k < 5; ++k) {
    const unsigned char* f = t + 3 * k;
    const unsigned d0 = f[lead] - '0', d1 = f[lead + 1] - '0';
    if (d0 > 9 || f[2 * (1 - lead)] != ' ') return false;
    if (f[lead + 1] == ' ') codes[k] = NumberCode(d0);
    else if (d1 <= 9) codes[k] = NumberCode(d0 * 10 + d1);
    else return false;
  }
  return true;
}

// Calls item(code) for every item of data[from, to); `from` and `to` lie on
// separators or at the ends.
template <class Item>
void ForEachItem(std::string_view data, std::size_t from, std::size_t to, Item&& item) {
  const auto* text = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t pos = from;
  for (;;) {
    // A whole line in the program's own layout, after a separator.
    std::uint8_t codes[5];
    if (to - pos >= 17 && (pos == from || kCharClasses[text[pos - 1]] == kSeparator) &&
        ReadFieldLine(text + pos, codes)) {
      for (std::uint8_t code : codes) item(code);
      pos += 17;
      continue;
    }
    // Separators up to a line end; the next line may be read whole.
    bool lineEnd = false;
    while (pos < to && kCharClasses[text[pos]] == kSeparator)
      if (text[pos++] == '\n') {
        lineEnd = true;
        break;
      }
    if (lineEnd) continue;
    if (pos >= to) return;
    // Numbers of one or two digits, nearly every item of a columns file.
    if (kCharClasses[text[pos]] == kDigit) {
      const unsigned d0 = text[pos] - '0';
      if (pos + 1 == to || kCharClasses[text[pos + 1]] == kSeparator) {
        item(NumberCode(d0));
        pos += 1;
        continue;
      }
      if (kCharClasses[text[pos + 1]] == kDigit && (pos + 2 == to || kCharClasses[text[pos + 2]] == kSeparator)) {
        item(NumberCode(d0 * 10 + (text[pos + 1] - '0')));
        pos += 2;
        continue;
      }
    }
    long value = 0;
    bool number = true;
    for (CharClass c; pos < to && (c = kCharClasses[text[pos]]) != kSeparator; ++pos) {
      if (c != kDigit) number = false;
      else if (value < 1000) value = value * 10 + (text[pos] - '0');
    }
    item(!number ? kNotNumber : NumberCode(static_cast<unsigned>(value)));
  }
}

// The fault of the items of one column read in order (first fault first),
// or 0; `count` items, fewer than five at the end of the file.
// `seen` receives the column's numbers as bits.
int ColumnFault(const std::uint8_t* items, std::size_t count, std::uint64_t& seen) {
  seen = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (items[k] == kNotNumber) return kErrorTypeMismatch;
    if (items[k] == kBadNumber || ((seen >> items[k]) & 1u)) return kErrorOutOfRange;
    seen |= 1ull << items[k];
  }
  return count < 5 ? kErrorInputPastEnd : 0;
}

// Cuts the column of five items into `out`, sorted; its fault, or 0.
int CutColumn(const std::uint8_t* items, ColumnNumbers& out) {
  std::uint64_t numbers = 0;
  if (const int e = ColumnFault(items, 5, numbers)) return e;
  // The five bits in ascending order: the column sorted.
  for (std::uint8_t& n : out) {
    n = static_cast<std::uint8_t>(std::countr_zero(numbers));
    numbers &= numbers - 1;
  }
  return 0;
}

// The item lists kept for the next reading (a recompute reads the same
// large file again and again), unless another reading holds them; very
// large lists are not kept.
constexpr std::size_t kKeptItemsLimit = std::size_t{1} << 28;
std::mutex& KeptItemsMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<std::vector<std::uint8_t>>& KeptItemLists() {
  static std::vector<std::vector<std::uint8_t>> lists;
  return lists;
}
void ReleaseItemLists(std::vector<std::vector<std::uint8_t>>& lists) {
  std::size_t kept = 0;
  for (const auto& list : lists) kept += list.size();
  if (&lists == &KeptItemLists() && kept > kKeptItemsLimit) std::vector<std::vector<std::uint8_t>>().swap(lists);
}

// Reads the items of data[from, to) into `list` (sized for them); returns
// how many.
std::size_t ReadItems(std::string_view data, std::size_t from, std::size_t to, std::vector<std::uint8_t>& list) {
  const std::size_t room = (to - from) / 2 + 1;  // an item takes two characters at least
  if (list.size() < room) list.resize(room);
  std::uint8_t* at = list.data();
  ForEachItem(data, from, to, [&](std::uint8_t code) { *at++ = code; });
  return static_cast<std::size_t>(at - list.data());
}

// The items of a columns file, read in parts at once: parts that end on a
// separator, each read into its own list; the columns are then cut from the
// lists as if they lay end to end in file order, each part cutting those
// that begin in it. The lists are kept for the next reading (a recompute
// reads the same large file again and again), unless another reading holds
// them.
class ColumnItems {
 public:
  ColumnItems(std::string_view data, int threads)
      : parts_(WorkerPool::OnPoolThread() ? 1 : static_cast<std::size_t>(std::max(1, threads))),
        lock_(KeptItemsMutex(), std::try_to_lock) {
    std::vector<std::size_t> bounds{0};
    for (std::size_t p = 1; p < parts_; ++p) {
      std::size_t at = std::max(bounds.back(), data.size() / parts_ * p);
      while (at < data.size() && !IsSeparator(data[at])) ++at;
      bounds.push_back(at);
    }
    bounds.push_back(data.size());
    lists_ = lock_.owns_lock() ? &KeptItemLists() : &ownLists_;
    if (lists_->size() < parts_) lists_->resize(parts_);
    counts_.assign(parts_, 0);
    ForEachPart([&](std::size_t p) { counts_[p] = ReadItems(data, bounds[p], bounds[p + 1], (*lists_)[p]); });
    first_.assign(parts_ + 1, 0);
    for (std::size_t p = 0; p < parts_; ++p) first_[p + 1] = first_[p] + counts_[p];
  }
  ~ColumnItems() { ReleaseItemLists(*lists_); }
  ColumnItems(const ColumnItems&) = delete;
  ColumnItems& operator=(const ColumnItems&) = delete;

  std::size_t Total() const { return first_[parts_]; }

  // Cuts the Total() / 5 whole columns into out[0..), each sorted; returns
  // how many come before the first fault, and sets `error` to that fault, or
  // to the fault of the items after the last whole column, or to 0.
  std::size_t CutColumns(ColumnNumbers* out, int& error) const {
    const std::size_t whole = Total() / 5;
    std::vector<std::size_t> faultAt(parts_, whole);
    std::vector<int> fault(parts_, 0);
    ForEachPart([&](std::size_t p) {
      const std::uint8_t* mine = (*lists_)[p].data();
      std::array<std::uint8_t, 5> spill{};
      for (std::size_t i = (first_[p] + 4) / 5, end = std::min(whole, (first_[p + 1] + 4) / 5); i < end; ++i) {
        const std::size_t local = 5 * i - first_[p];
        const std::uint8_t* c = mine + local;
        if (local + 5 > counts_[p]) {
          for (std::size_t k = 0; k < 5; ++k) spill[k] = ItemAt(5 * i + k);
          c = spill.data();
        }
        if (const int e = CutColumn(c, out[i])) {
          faultAt[p] = i;
          fault[p] = e;
          return;
        }
      }
    });
    for (std::size_t p = 0; p < parts_; ++p)
      if (fault[p] != 0) {
        error = fault[p];
        return faultAt[p];
      }
    error = 0;
    if (const std::size_t rest = Total() % 5) {
      std::array<std::uint8_t, 5> items{};
      for (std::size_t k = 0; k < rest; ++k) items[k] = ItemAt(5 * whole + k);
      std::uint64_t numbers = 0;
      error = ColumnFault(items.data(), rest, numbers);
    }
    return whole;
  }

 private:
  void ForEachPart(const std::function<void(std::size_t)>& job) const {
    if (parts_ <= 1) {
      job(0);
      return;
    }
    WorkerPool::Shared().Run(static_cast<int>(parts_), [&](int w) { job(static_cast<std::size_t>(w)); });
  }
  // Item g of the file, for the few columns that run into the next parts.
  std::uint8_t ItemAt(std::size_t g) const {
    const std::size_t p = static_cast<std::size_t>(std::upper_bound(first_.begin(), first_.end(), g) - first_.begin()) - 1;
    return (*lists_)[p][g - first_[p]];
  }

  std::size_t parts_;
  std::unique_lock<std::mutex> lock_;
  std::vector<std::vector<std::uint8_t>> ownLists_;
  std::vector<std::vector<std::uint8_t>>* lists_ = nullptr;
  std::vector<std::size_t> counts_;  // the items of each part
  std::vector<std::size_t> first_;   // the first item of each part
};

// The columns of a columns file read part by part while the caller keeps
// those of the parts before: workers of the pool read the parts ahead, in
// file order, each into its own list of items, and cut the part's columns
// as if it began on a column (so it does when the parts hold whole lines of
// five numbers); the caller takes the parts in order, reading one itself
// when no worker has taken it yet, and cuts again a part that begins inside
// a column. The columns, and the first fault, are those of ColumnItems for
// any count of workers.
class ColumnParts {
 public:
  ColumnParts(std::string_view data, std::size_t partBytes)
      : data_(data), lock_(KeptItemsMutex(), std::try_to_lock) {
    // Parts end at a line end where there is one within the part, else at a
    // separator.
    bounds_.push_back(0);
    const std::size_t step = std::max<std::size_t>(partBytes, 1);
    while (bounds_.back() < data.size()) {
      const std::size_t from = bounds_.back();
      if (data.size() - from <= step) break;
      std::size_t at = data.find('\n', from + step);
      if (at == std::string_view::npos || at - from > 2 * step) {
        at = from + step;
        while (at < data.size() && !IsSeparator(data[at])) ++at;
      }
      if (at >= data.size()) break;
      bounds_.push_back(at);
    }
    bounds_.push_back(data.size());
    parts_ = bounds_.size() - 1;
    lists_ = lock_.owns_lock() ? &KeptItemLists() : &ownLists_;
    if (lists_->size() < parts_) lists_->resize(parts_);
    // Sized here, so that no worker allocates: each part's list, and its
    // columns from a place of its own (a column per five items, one more
    // for the one that runs into the next part).
    firstColumn_.assign(parts_ + 1, 0);
    for (std::size_t p = 0; p < parts_; ++p) {
      const std::size_t room = (bounds_[p + 1] - bounds_[p]) / 2 + 1;
      if ((*lists_)[p].size() < room) (*lists_)[p].resize(room);
      firstColumn_[p + 1] = firstColumn_[p] + room / 5 + 1;
    }
    columns_ = std::make_unique_for_overwrite<ColumnNumbers[]>(firstColumn_[parts_]);
    counts_.assign(parts_, 0);
    cut_.assign(parts_, 0);
    fault_.assign(parts_, 0);
    firstItem_.assign(1, 0);
    state_ = std::make_unique<std::atomic<std::uint8_t>[]>(parts_);
  }
  ~ColumnParts() { ReleaseItemLists(*lists_); }
  ColumnParts(const ColumnParts&) = delete;
  ColumnParts& operator=(const ColumnParts&) = delete;

  std::size_t Parts() const { return parts_; }
  // Work for the first reader that finds nothing left to read: serve()
  // until stop(), which comes once the body has returned.
  struct AfterReading {
    std::function<void()> serve, stop;
  };
  // Runs body() while up to threads - 1 workers of the pool read the parts
  // ahead; they read no more once it returns, and those that have not come
  // by then are not waited for.
  void ReadAheadDuring(int threads, const std::function<void()>& body, const AfterReading& after = {}) {
    const int readers = std::min<int>(threads - 1, static_cast<int>(parts_) - 1);
    if (readers < 1 || WorkerPool::OnPoolThread()) {
      body();
      return;
    }
    std::atomic<bool> serving{false};
    WorkerPool::Shared().Share(readers, [&](int) {
      ReadAhead();
      if (after.serve && !quit_.load() && !serving.exchange(true)) after.serve();
    }, [&] {
      struct Quit {
        std::atomic<bool>& quit;
        const AfterReading& after;
        ~Quit() {
          quit.store(true);
          if (after.stop) after.stop();
        }
      } const quit{quit_, after};
      body();
    });
  }
  // Whether every part has been read (no worker reads any more).
  bool AllRead() const { return ready_.load(std::memory_order_acquire) == parts_; }

  // The columns that begin in part p, up to the first fault; `error` is
  // that fault, or the fault of the items after the file's last whole
  // column when they begin here, or 0. Parts are taken in order, from the
  // caller only.
  std::span<const ColumnNumbers> Columns(std::size_t p, int& error) {
    error = 0;
    Known(p + 1);
    const std::size_t first = firstItem_[p], count = counts_[p];
    ColumnNumbers* out = columns_.get() + firstColumn_[p];
    const std::uint8_t* items = (*lists_)[p].data();
    // Items before `from` end the column begun in an earlier part.
    const std::size_t from = (5 - first % 5) % 5;
    if (from >= count) return {};
    std::size_t n = 0;
    if (from == 0) {
      n = cut_[p];
      error = fault_[p];
    } else {
      for (std::size_t at = from; at + 5 <= count; at += 5, ++n)
        if ((error = CutColumn(items + at, out[n])) != 0) break;
    }
    const std::size_t rest = (count - from) % 5;
    if (error != 0 || rest == 0) return {out, n};
    // The last column runs into the next parts, or is the file's last items.
    std::array<std::uint8_t, 5> spill{};
    std::size_t got = 0;
    for (std::size_t k = count - rest; k < count; ++k) spill[got++] = items[k];
    for (std::size_t q = p + 1; q < parts_ && got < 5; ++q) {
      Known(q + 1);
      for (std::size_t k = 0; k < counts_[q] && got < 5; ++k) spill[got++] = (*lists_)[q][k];
    }
    if (got < 5) {
      std::uint64_t numbers = 0;
      error = ColumnFault(spill.data(), got, numbers);
      return {out, n};
    }
    if ((error = CutColumn(spill.data(), out[n])) == 0) ++n;
    return {out, n};
  }

 private:
  static constexpr std::uint8_t kWaiting = 0, kTaken = 1, kReady = 2;

  // Reads part p and cuts its whole columns from its first item on.
  void Read(std::size_t p) {
    const std::size_t count = ReadItems(data_, bounds_[p], bounds_[p + 1], (*lists_)[p]);
    const std::uint8_t* items = (*lists_)[p].data();
    ColumnNumbers* out = columns_.get() + firstColumn_[p];
    std::size_t n = 0;
    int fault = 0;
    for (; 5 * n + 5 <= count; ++n)
      if ((fault = CutColumn(items + 5 * n, out[n])) != 0) break;
    counts_[p] = count;
    cut_[p] = n;
    fault_[p] = fault;
  }
  bool Claim(std::size_t p) {
    std::uint8_t waiting = kWaiting;
    return state_[p].compare_exchange_strong(waiting, kTaken, std::memory_order_acq_rel);
  }
  void Done(std::size_t p) {
    state_[p].store(kReady, std::memory_order_release);
    state_[p].notify_all();
    ready_.fetch_add(1, std::memory_order_acq_rel);
  }
  void ReadAhead() {
    while (!quit_.load(std::memory_order_relaxed)) {
      const std::size_t p = next_.fetch_add(1);
      if (p >= parts_) break;
      if (!Claim(p)) continue;
      Read(p);
      Done(p);
    }
  }
  // Parts below `parts` read, and where each begins among the items.
  void Known(std::size_t parts) {
    while (firstItem_.size() <= parts) {
      const std::size_t p = firstItem_.size() - 1;
      if (Claim(p)) {
        Read(p);
        Done(p);
      } else {
        for (std::uint8_t now; (now = state_[p].load(std::memory_order_acquire)) != kReady;) state_[p].wait(now);
      }
      firstItem_.push_back(firstItem_.back() + counts_[p]);
    }
  }

  std::string_view data_;
  std::unique_lock<std::mutex> lock_;
  std::vector<std::vector<std::uint8_t>> ownLists_;
  std::vector<std::vector<std::uint8_t>>* lists_ = nullptr;
  std::vector<std::size_t> bounds_;
  std::size_t parts_ = 0;
  std::vector<std::size_t> firstColumn_;  // where each part's columns go
  std::unique_ptr<ColumnNumbers[]> columns_;
  // By part, set by whoever read it: its items, its whole columns from its
  // first item up to the first fault, and that fault.
  std::vector<std::size_t> counts_, cut_;
  std::vector<int> fault_;
  std::vector<std::size_t> firstItem_;  // the caller's: the first item of each part known
  std::unique_ptr<std::atomic<std::uint8_t>[]> state_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> ready_{0};
  std::atomic<bool> quit_{false};
};

std::size_t gPartBytes = std::size_t{1} << 20;

}  // namespace

std::size_t SetRecomputePartBytes(std::size_t bytes) { return std::exchange(gPartBytes, bytes); }

ColumnList ReadColumnList(std::string_view data, int threads) {
  const ColumnItems items(data, threads);
  ColumnList out;
  out.columns.resize(items.Total() / 5);
  out.columns.resize(items.CutColumns(out.columns.data(), out.error));
  return out;
}

MessageRequest RecomputeFailureMessage(int errorNumber) {
  MessageRequest m;
  m.style = 64;
  if (errorNumber == kErrorDiskFull) {
    m.caption = "Disco Pieno";
    m.lines[0] = "Spazio sul disco esaurito elaborazione interrotta";
  } else {
    m.caption = "Errore!";
    m.lines[0] = "Errore  imprevisto  N° = " + Str(errorNumber);
    m.lines[1] = "con il numero dell'errore e Il nome";
    m.lines[2] = "della finestra dove si e verificato, grazie.";
  }
  return m;
}

// One recompute: the variables of SvilRicalcolaSistema and its routines.
class RecomputeRunner {
 public:
  RecomputeRunner(RecomputeEngine& engine, EngineRun& run)
      : e_(engine), run_(run), in_(run.in), sys_(run.in.system), c_(run.columns),
        overflow_(ResolvePath(engine.home_, kOverflowFileRelPath)) {}

  void Run();

 private:
  enum class Mode : std::uint8_t { Plain, Difference, Percentage, Cover };

  void SetUp();
  void ReadColumns();
  // Judges and keeps the columns of the list in order; false when the run
  // must end. The cover's scorings go over a crew only if `crewAllowed`.
  bool JudgeAndKeep(std::span<const ColumnNumbers> list, bool crewAllowed);
  // Judges the columns in store rows 1..total and keeps the passed ones in
  // place from row 1 (plain keeping, every column fits); false when the run
  // must end.
  bool JudgeInStore(std::span<ColumnNumbers> rows, std::size_t total);
  bool EndOfColumn();
  // Judges columns[0..n) into verdicts, on the pool's workers when it pays.
  void Judge(const ColumnNumbers* columns, std::size_t n, std::vector<std::uint8_t>& verdicts);
  // A passed column, by the mode of the run; false when the run must end.
  bool Keep(const ColumnNumbers& column);
  bool StoreKeptColumn(const ColumnNumbers& column);
  void NoteKept(const ColumnNumbers& column);
  void CountDistributions(const ColumnNumbers& column);
  void ShowRecomputeProgress();
  void Finish();
  void Fail(int errorNumber);
  void Discard();
  void EmptyOverflow();
  bool Stopped() {
    if (run_.Stopped()) stopped_ = true;
    return stopped_;
  }
  ShellHooks* hooks() const { return e_.hooks_; }

  RecomputeEngine& e_;
  EngineRun& run_;
  RunSnapshot& in_;
  SystemState& sys_;
  ColumnsState& c_;
  OverflowLineWriter overflow_;

  RunColumnJudges judges_;
  Mode mode_ = Mode::Plain;
  Long storeLimit_ = 0;
  Long read_ = 0;
  Long cadence_ = 0;
  bool statistics_ = false;
  bool stopped_ = false;
  bool failed_ = false;

  ColumnDifferenceCheck difference_;
  DifferenceReduction cover_;
  RecentColumnsIndex recent_;  // the last kept columns, by subsets
  // The cover looked at ahead by a worker, while the file is read in parts
  // on more threads; the batch of columns being kept and their verdicts.
  std::unique_ptr<CoverLookahead> lookahead_;
  const ColumnNumbers* batchColumns_ = nullptr;
  const std::uint8_t* batchVerdicts_ = nullptr;
  std::size_t batchSize_ = 0;

  ColumnValues values_;
  ColumnTester::PrefixCounts prefix_;
};

RecomputeEngine::RecomputeEngine(std::filesystem::path home, ShellHooks* hooks)
    : home_(std::move(home)), hooks_(hooks) {}

void RecomputeEngine::Recompute(EngineRun& run) {
  outcome_ = DevelopmentOutcome{};
  columnsRead_ = scoringsWithMadeKeys_ = 0;
  RecomputeRunner runner(*this, run);
  runner.Run();
}

void RecomputeRunner::Run() {
  run_.producedColumns = true;
  SetUp();
  if (!failed_) ReadColumns();
  if (!failed_) Finish();
  e_.columnsRead_ = read_;
  e_.scoringsWithMadeKeys_ = cover_.Block().ScoringsWithMadeKeys();
}

void RecomputeRunner::SetUp() {
  DevelopmentOutcome& o = e_.outcome_;
  o.ran = true;
  judges_ = BuildRunColumnJudges(in_);
  if (sys_.ReductionFactor == 0) sys_.ReductionFactor = 1;
  o.DevelopmentDone = -1;
  o.SystemTitle = "Sistema Rielaborato";
  if (sys_.GuaranteeSetting > 20) sys_.ColumnDifference = sys_.GuaranteeSetting - 20;
  if (sys_.ColumnDifference >= 1) o.SystemTitle = "Differ. tra Colonne" + Str(sys_.ColumnDifference);
  o.ColumnDifference = sys_.ColumnDifference;
  o.ReductionFactor = sys_.ReductionFactor;
  o.UnsavedColumns = -1;
  o.ChangesSystem = 1;

  c_.EraseWinResults();
  if (hooks()) hooks()->SetBoardCounter(2, "");
  c_.FinalColumnCount = c_.PassedColumnCount = c_.TotalColumnCount = c_.StoredColumnCount = 0;
  EraseDevelopmentStatistics(run_.statistics);
  c_.ColumnsToSave = -1;
  c_.ColumnsStore.Allocate(c_.StoreCapacity);
  storeLimit_ = std::min(c_.StoreCapacity, c_.ColumnsStore.Capacity());
  if (c_.RecomputeSourceCount < 1) c_.RecomputeSourceCount = 1;

  if (hooks()) {
    if (in_.RecountOwner == 0) {
      hooks()->SetRunProgress(0, 30, std::string());
      hooks()->SetBoardRunProgressVisible(true);
    }
    if (sys_.ReductionFactor < 2) {
      hooks()->SetBoardCounter(7, Str(6 - sys_.ReductionFactor));
      hooks()->SetReducedCounterColour(0xC0C0FF);
    } else {
      hooks()->SetReducedCounterColour(0xFFFF80);
    }
    if (sys_.ColumnDifference >= 1) {
      hooks()->SetBoardCounter(7, "0");
      hooks()->SetReducedCounterColour(0xFFFF80);
    }
  }

  statistics_ = sys_.StatisticsSwitch > 0;
  prefix_ = judges_.tester->MakePrefixCounts();
  if (sys_.ReductionPercent < 100.0f && sys_.ReductionFactor > 1) {
    mode_ = Mode::Percentage;
  } else if (sys_.ReductionFactor > 1) {
    mode_ = Mode::Cover;
    DifferenceReductionRun reduction;
    reduction.columns = &c_;
    reduction.overflow = &overflow_;
    if (statistics_) {
      reduction.statistics = &run_.statistics;
      reduction.evaluator = &judges_.tester->Evaluator();
      reduction.parityPatterns = judges_.lists.ParityPatternCount;
      reduction.sequelaPatterns = judges_.lists.SequelaCount;
    }
    reduction.StopRequest = &run_.StopRequest;
    reduction.kept = [this](const ColumnNumbers& column) { NoteKept(column); };
    reduction.indexKeptRows = false;
    cover_.Begin(reduction, sys_.ReductionFactor);
    cover_.ReductionBlockTrigger = kPendingTrigger;
    cover_.ReductionBlockFloor = kPendingFloor;
    recent_.Reset(NearShared(sys_.ReductionFactor), kRecentKept);
  } else if (sys_.ColumnDifference >= 1) {
    mode_ = Mode::Difference;
    difference_.Begin(c_.ColumnsStore, 0, MaxSharedNumbersOf(sys_.ColumnDifference));
  } else {
    mode_ = Mode::Plain;
  }
}

void RecomputeRunner::ReadColumns() {
  const std::filesystem::path path = ResolvePath(e_.home_, "kvt\\" + sys_.CurrentSystemName + ".cna");
  const MappedFile file(path);
  if (!file.IsOpen()) {
    Fail(kErrorFileNotFound);
    return;
  }
  const int threads = WorkerPool::OnPoolThread() ? 1 : std::max(1, EngineThreadCount());
  int error = 0;
  if (mode_ != Mode::Plain && threads > 1) {
    // The parts ahead are read while the columns of those before are kept;
    // the scorings take the crew once nothing is left to read. (Alone, the
    // file is read whole first: the keeping's tables then stay in cache.)
    ColumnParts parts(file.View(), gPartBytes);
    bool going = true;
    // The cover by four shared numbers is looked at ahead by the first
    // reader done reading.
    ColumnParts::AfterReading after;
    if (mode_ == Mode::Cover && NearShared(sys_.ReductionFactor) == 4 && parts.Parts() > 1) {
      lookahead_ = std::make_unique<CoverLookahead>(kRecentKept, CoverLookaheadSpare());
      after = {[this] { lookahead_->Serve(); }, [this] { lookahead_->Stop(); }};
    }
    parts.ReadAheadDuring(threads, [&] {
      for (std::size_t p = 0; p < parts.Parts() && error == 0 && going; ++p)
        going = JudgeAndKeep(parts.Columns(p, error), parts.AllRead());
    }, after);
    lookahead_.reset();
    if (!going) return;
  } else {
    const ColumnItems items(file.View(), threads);
    const std::size_t whole = items.Total() / 5;
    if (mode_ == Mode::Plain && static_cast<Long>(whole) <= storeLimit_) {
      // Every column fits in the store: cut there and kept in place, the
      // passed ones moved down over the rejected ones.
      const std::span<ColumnNumbers> rows = c_.ColumnsStore.Rows();
      const std::size_t total = items.CutColumns(rows.data() + 1, error);
      const bool done = JudgeInStore(rows, total);
      // Rows past the kept columns stay empty, as the store is allocated.
      std::fill(rows.begin() + 1 + c_.StoredColumnCount, rows.begin() + 1 + static_cast<std::ptrdiff_t>(total),
                ColumnNumbers{});
      if (!done) return;
    } else {
      // Not cleared first: the columns up to `total` are all cut into it,
      // and its pages are first touched by the workers that cut them.
      const auto columns = std::make_unique_for_overwrite<ColumnNumbers[]>(whole);
      const std::size_t total = items.CutColumns(columns.get(), error);
      if (!JudgeAndKeep(std::span<const ColumnNumbers>(columns.get(), total), true)) return;
    }
  }
  if (error != 0) Fail(error);
}

bool RecomputeRunner::JudgeAndKeep(std::span<const ColumnNumbers> list, bool crewAllowed) {
  const std::size_t batch = kBatchChunks * kChunk;
  std::vector<std::uint8_t> verdicts;
  // The cover scores its blocks over a crew of workers kept for the batch,
  // when they are large enough for it.
  const bool crewScored = mode_ == Mode::Cover && CoverBlock::ScoredOverACrew(static_cast<std::size_t>(kPendingTrigger) + 1,
                                                                              NearShared(sys_.ReductionFactor));
  const int crew = crewScored && crewAllowed && !WorkerPool::OnPoolThread() ? EngineThreadCount() : 1;
  for (std::size_t from = 0; from < list.size(); from += batch) {
    const std::size_t n = std::min(batch, list.size() - from);
    const ColumnNumbers* columns = list.data() + from;
    Judge(columns, n, verdicts);
    batchColumns_ = columns;
    batchVerdicts_ = verdicts.data();
    batchSize_ = n;
    bool going = true;
    WorkerCrew::Run(crew, [&] {
      for (std::size_t i = 0; i < n; ++i) {
        if (verdicts[i] == kCut) {
          stopped_ = true;
          going = false;
          return;
        }
        if ((verdicts[i] == kPassed && !Keep(columns[i])) || !EndOfColumn()) {
          going = false;
          return;
        }
      }
    });
    if (!going) return false;
  }
  return true;
}

bool RecomputeRunner::JudgeInStore(std::span<ColumnNumbers> rows, std::size_t total) {
  const std::size_t batch = kBatchChunks * kChunk;
  std::vector<std::uint8_t> verdicts;
  for (std::size_t from = 0; from < total; from += batch) {
    const std::size_t n = std::min(batch, total - from);
    const ColumnNumbers* columns = rows.data() + 1 + from;
    Judge(columns, n, verdicts);
    for (std::size_t i = 0; i < n; ++i) {
      if (verdicts[i] == kCut) {
        stopped_ = true;
        return false;
      }
      if (verdicts[i] == kPassed) {
        ++c_.PassedColumnCount;
        ColumnNumbers& kept = rows[static_cast<std::size_t>(++c_.StoredColumnCount)];
        if (&kept != columns + i) kept = columns[i];
        if (statistics_) CountDistributions(kept);
      }
      if (!EndOfColumn()) return false;
    }
  }
  return true;
}

// The end of every column: the look at the progress and the stop.
bool RecomputeRunner::EndOfColumn() {
  ++read_;
  if (++cadence_ > kCadence - 1) {
    cadence_ = 0;
    if (c_.PassedColumnCount >= 1) ShowRecomputeProgress();
    if (Stopped()) return false;
  }
  return true;
}

void RecomputeRunner::Judge(const ColumnNumbers* columns, std::size_t n, std::vector<std::uint8_t>& verdicts) {
  verdicts.assign(n, kCut);
  const ColumnTester& tester = *judges_.tester;
  const QuadriTester* quadri = judges_.quadri.get();
  if (!quadri && tester.PassesEverything()) {
    std::fill(verdicts.begin(), verdicts.end(), kPassed);
    return;
  }
  const std::atomic<bool>& stop = run_.StopRequest;
  std::atomic<std::size_t> next{0};
  // Each worker judges whole chunks; a stop leaves the rest cut.
  const auto work = [&](int) {
    ColumnTester::PrefixCounts prefix = tester.MakePrefixCounts();
    ColumnValues values;
    ColumnRuleCounters counters;
    for (;;) {
      const std::size_t from = next.fetch_add(kChunk);
      if (from >= n || stop.load(std::memory_order_relaxed)) return;
      const std::size_t to = std::min(n, from + kChunk);
      for (std::size_t i = from; i < to; ++i) {
        const ColumnNumbers& column = columns[i];
        if (!tester.Test(column, values, counters, prefix)) {
          verdicts[i] = kRejected;
          continue;
        }
        if (quadri) {
          const Long result = quadri->Test(column, &stop);
          // A stop seen inside the quadri test: the column is not counted.
          if (stop.load(std::memory_order_relaxed)) return;
          if (result == kQuadriRejected) {
            verdicts[i] = kRejected;
            continue;
          }
        }
        verdicts[i] = kPassed;
      }
    }
  };
  const int chunks = static_cast<int>((n + kChunk - 1) / kChunk);
  const int threads = WorkerPool::OnPoolThread() ? 1 : std::min(EngineThreadCount(), chunks);
  if (threads <= 1) {
    work(0);
    return;
  }
  // Workers busy elsewhere (reading the parts ahead) are not waited for.
  WorkerPool::Shared().Share(threads - 1, work, [&] { work(threads - 1); });
}

bool RecomputeRunner::Keep(const ColumnNumbers& column) {
  ++c_.PassedColumnCount;
  switch (mode_) {
    case Mode::Percentage:
      return StoreKeptColumn(column);
    case Mode::Cover: {
      // Near one of the last kept columns: it stands for this one.
      const CoverLookahead::Verdict ahead = lookahead_ ? lookahead_->Look(&column) : CoverLookahead::kUnknown;
      if (ahead == CoverLookahead::kNear || recent_.SharesWith(column)) return true;
      const bool full = cover_.AddToBlock(column);
      if (lookahead_) lookahead_->Added();
      if (full) {
        cover_.MoreColumnsPending = 1;
        const Long keptBefore = c_.FinalColumnCount;
        if (lookahead_) {
          // The block's new rows' keys, when the look made them; then a look
          // at the columns after this one while the block is reduced.
          CoverBlock::MadeKeys made;
          if (lookahead_->MadeKeys(made)) cover_.UseMadeKeys(made);
          const std::size_t next = static_cast<std::size_t>(&column - batchColumns_) + 1;
          lookahead_->Ask(&column + 1, batchVerdicts_ + next, batchSize_ - next);
        }
        cover_.ReduceBlockByDifference();
        if (lookahead_) lookahead_->Reduced(static_cast<std::size_t>(c_.FinalColumnCount - keptBefore));
        if (const int error = cover_.ErrorNumber()) {
          Fail(error);
          return false;
        }
        if (Stopped()) return false;
        ShowRecomputeProgress();
      }
      return true;
    }
    case Mode::Difference:
      if (difference_.Rejects(column)) return true;
      ++c_.FinalColumnCount;
      break;
    case Mode::Plain:
      break;
  }
  const bool inStore = c_.StoredColumnCount < storeLimit_;
  if (!StoreKeptColumn(column)) return false;
  // Only the columns in the store take part in the difference check.
  if (mode_ == Mode::Difference && inStore) difference_.NoteStoredRow(column);
  if (statistics_) CountDistributions(column);
  return true;
}

bool RecomputeRunner::StoreKeptColumn(const ColumnNumbers& column) {
  if (c_.StoredColumnCount < storeLimit_) {
    ++c_.StoredColumnCount;
    c_.ColumnsStore.Rows()[static_cast<std::size_t>(c_.StoredColumnCount)] = column;
    return true;
  }
  int error = kErrorWriteFailed;
  if (overflow_.Append(column, error)) return true;
  Fail(error);
  return false;
}

void RecomputeRunner::NoteKept(const ColumnNumbers& column) {
  recent_.Add(column);
  if (lookahead_) lookahead_->NoteKept(column);
}

void RecomputeRunner::CountDistributions(const ColumnNumbers& column) {
  judges_.tester->Evaluate(column, values_, prefix_, ColumnEvaluator::kAllParts);
  AccumulateColumnStatistics(run_.statistics, values_, column, judges_.lists.ParityPatternCount,
                             judges_.lists.SequelaCount);
  AccumulateDigitPositions(run_.statistics, values_);
}

void RecomputeRunner::ShowRecomputeProgress() {
  if (read_ < 1 || c_.RecomputeSourceCount < 1) return;
  const Long count = c_.FinalColumnCount >= 1 ? c_.FinalColumnCount : c_.PassedColumnCount;
  const int owner = in_.RecountOwner;
  if (hooks()) {
    if (!RecountOwnerWindow(owner).empty())
      hooks()->SetRunProgress(owner, ProgressWidthTwips(owner, read_, c_.RecomputeSourceCount),
                              owner == 0 ? std::string() : "Sistema" + Str(count));
    hooks()->SetBoardCounter(4, Str(c_.PassedColumnCount));
    hooks()->SetBoardCounter(3, Str(c_.FinalColumnCount));
    hooks()->SetBoardCounter(5, Str(read_ - (c_.FinalColumnCount != 0 ? c_.FinalColumnCount : c_.PassedColumnCount)));
  }
  run_.Progress(read_, c_.RecomputeSourceCount, count);
}

void RecomputeRunner::Finish() {
  DevelopmentOutcome& o = e_.outcome_;
  c_.RepresentedColumnCount = 0;
  if (hooks()) {
    hooks()->SetBoardCounter(9, "0");
    hooks()->SetBoardCounter(8, "0");
  }
  if (mode_ == Mode::Cover && sys_.ReductionPercent == 100.0f && !Stopped()) {
    cover_.FinishRun();
    if (const int error = cover_.ErrorNumber()) {
      Fail(error);
      return;
    }
  }
  ShowRecomputeProgress();
  const Long count = c_.FinalColumnCount >= 1 ? c_.FinalColumnCount : c_.PassedColumnCount;
  if (hooks()) {
    hooks()->SetStatusPanel(4, "Colonne finali = " + Str(count));
    hooks()->SetBoardRunProgressVisible(false);
  }
  c_.TotalColumnCount = count;
  if (Stopped()) {
    Discard();
    return;
  }
  int error = 0;
  if (!overflow_.Commit(error)) {
    Fail(error);
    return;
  }
  o.stopped = false;
  o.SystemCostText = ShowKeptRunCounters(hooks(), sys_, c_);
}

void RecomputeRunner::Fail(int errorNumber) {
  failed_ = true;
  stopped_ = true;
  run_.failed = true;
  run_.messages.push_back(RecomputeFailureMessage(errorNumber));
  if (hooks()) hooks()->SetBoardRunProgressVisible(false);
  Discard();
}

// A stopped or failed run: nothing of it is kept.
void RecomputeRunner::Discard() {
  DevelopmentOutcome& o = e_.outcome_;
  o.stopped = true;
  c_.ColumnsToSave = 0;
  c_.FinalColumnCount = c_.PassedColumnCount = c_.StoredColumnCount = c_.TotalColumnCount = 0;
  c_.RepresentedColumnCount = 0;
  c_.ColumnsStore.Allocate(c_.StoreCapacity);
  EraseDevelopmentStatistics(run_.statistics);
  EmptyOverflow();
  o.SystemCostText = FormatSystemCostText(sys_.ColumnPrice, sys_.DrawsToPlay, 0);
  if (hooks()) {
    hooks()->SetBoardCounter(5, "0");
    hooks()->SetBoardCounter(4, "0");
    hooks()->SetBoardCounter(3, "0");
    hooks()->SetStatusPanel(4, "Colonne finali = 0");
    hooks()->SetBoardCounter(2, Str(0));
  }
  run_.producedColumns = false;
}

void RecomputeRunner::EmptyOverflow() {
  OverflowLineWriter empty(ResolvePath(e_.home_, kOverflowFileRelPath));
  int ignored = 0;
  empty.Commit(ignored);
}

}  // namespace kvt
