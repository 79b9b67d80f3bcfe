/*
 * Runs one set operation on one or two saved columnar systems and writes the outcome as a new
 * system. Open takes the column counts from the .sse files, opens the .cna sources and creates the
 * destination's .cna in a ReplacingSet. Run then picks the operation by its name, streams columns
 * through it, builds the .sse from the sources' predictions and the final count, and commits both
 * files together. Failures and stops inside the operations travel as a thrown Abort, which Open
 * and Run turn into an outcome. A run uses up its open sources, so one Open serves one Run.
 */
#include "system/set_operations.h"

#include <algorithm>
#include <random>
#include <vector>

#include "analysis/subset_counts.h"
#include "archive/line_source.h"
#include "core/program_folder.h"
#include "core/program_random.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "development/overlap_index.h"
#include "system/columns_file.h"
#include "system/system_merge.h"

namespace kvt {

namespace {

// Compared with sums of column counts: in ProgressStep it spaces the looks at the stop flag, in
// Shuffle it decides when random drawing gives way to writing the rest in order.
constexpr Long kReportEvery = 5000000;
// Caps only the memory reserved ahead; a table with more rows than this still grows as they are
// read.
constexpr Long kReserveLimit = 4000000;
constexpr const char* kTitle = "Sistema Colonnare";

std::filesystem::path SystemPath(const std::filesystem::path& home, const std::string& name,
                                 const char* extension) {
  return ResolvePath(home, "kvt\\" + name + extension);
}

// A column as a key: its five numbers in file order, so that two keys are
// equal exactly when the two columns' texts are.
std::uint64_t ColumnKey(const ColumnNumbers& c) {
  // The first number lands in the lowest byte: 1 2 3 4 5 gives 0x0504030201. Column numbers are
  // 1..55, so no key is 0, which ColumnKeySet needs for its empty slots. The same five numbers in
  // another order give another key, so Equality and RemoveEqual treat them as different columns.
  std::uint64_t k = 0;
  for (int i = 0; i < 5; ++i) k |= static_cast<std::uint64_t>(c[static_cast<std::size_t>(i)]) << (8 * i);
  return k;
}

// Works on a copy, so the caller can still write the column in its file order.
ColumnNumbers Ascending(ColumnNumbers c) {
  std::sort(c.begin(), c.end());
  return c;
}

// Open addressing over non-zero keys; sized once for the columns it will
// hold, so a lookup costs a probe or two whatever the system's size.
class ColumnKeySet {
 public:
  explicit ColumnKeySet(Long expected) {
    // The smallest power of two, from 16 up, that holds twice the expected keys plus two: 100 keys
    // need 202, so 256 slots. A power of two lets `mask_` stand in for a modulo, and at least one
    // slot stays empty, which ends every probe.
    std::size_t size = 16;
    while (size < static_cast<std::size_t>(expected) * 2 + 2) size <<= 1;
    slots_.assign(size, 0);
    mask_ = size - 1;
  }
  // False when the key was there already.
  bool Insert(std::uint64_t key) {
    std::size_t i = Hash(key) & mask_;
    while (slots_[i] != 0) {
      if (slots_[i] == key) return false;
      i = (i + 1) & mask_;
    }
    slots_[i] = key;
    // Keeps the table at most half full. The constructor's size already covers the expected
    // number, so this happens only when more distinct keys arrive than were announced.
    if (++count_ * 2 > slots_.size()) Grow();
    return true;
  }
  bool Contains(std::uint64_t key) const {
    std::size_t i = Hash(key) & mask_;
    while (slots_[i] != 0) {
      if (slots_[i] == key) return true;
      i = (i + 1) & mask_;
    }
    return false;
  }

 private:
  // The slot comes from the low bits alone, while a key's later numbers sit in its high bytes. The
  // shifts and the multiplication bring those down, so that columns sharing their first numbers do
  // not crowd into the same slots.
  static std::size_t Hash(std::uint64_t k) {
    k ^= k >> 29;
    k *= 0xbf58476d1ce4e5b9ull;
    k ^= k >> 32;
    return static_cast<std::size_t>(k);
  }
  // Every key must be placed again, since its slot depends on the mask. The count starts from 0
  // because Insert counts the keys anew; with the slots doubled, these inserts stay under half
  // full and do not call Grow again.
  void Grow() {
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, 0);
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (std::uint64_t k : old)
      if (k != 0) Insert(k);
  }
  std::vector<std::uint64_t> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

// Thrown to leave an operation from any depth. Open and Run catch it and copy its fields into the
// result, so it does not leave SetOperationRun.
struct Abort {
  SetOperationOutcome outcome;
  WriteResult why = WriteResult::Ok;
  std::string file;  // NotWritten: the file that failed
};

// For endings that are not a write failure: a damaged source, a stop, a system too large or a
// missing sign.
[[noreturn]] void Fail(SetOperationOutcome outcome) { throw Abort{outcome, WriteResult::Ok, {}}; }

// A write that failed, told apart from a damaged source: both end the run,
// but only the second is the sources' fault.
[[noreturn]] void FailWrite(WriteResult why, const std::filesystem::path& file) {
  // Any status other than DiskFull becomes Failed, so a NotWritten outcome never carries Ok as its
  // reason.
  throw Abort{SetOperationOutcome::NotWritten, why == WriteResult::DiskFull ? WriteResult::DiskFull : WriteResult::Failed,
              file.filename().string()};
}

// The most numbers a column may share with a kept one before Coverage drops it. 0 means that the
// name is no coverage operation, which IsMergeGroup and Run both test for.
int CoverageLimitOf(std::string_view operation) {
  if (operation == "Copertura N.1") return 4;
  if (operation == "Copertura N.2") return 3;
  if (operation == "Copertura N.3") return 2;
  if (operation == "Copertura N.4") return 1;
  return 0;
}


// The operations whose header joins the predictions of both systems. "Sottrazione" and "Confronta
// Colonne" read a second system too, but their results are part of the first, so they keep the
// first one's prediction line.
bool IsMergeGroup(std::string_view op) {
  return op == "OR" || op == "XOR" || op == "AND" || CoverageLimitOf(op) > 0 || op == "Somma Colonne";
}

// A position past the end, or a character that is no digit, counts as 0.
int DigitValue(const std::string& text, std::size_t at) {
  if (at >= text.size()) return 0;
  const char ch = text[at];
  return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

}  // namespace

// The operations that read the first system alone. Open goes by the request's
// SingleSystemOperation instead, so the caller has to keep the two in agreement: with that flag at
// 1 no second system is opened, and the other operations read from one.
bool IsSingleSystemOperation(std::string_view op) {
  return op == "Mescola Colonne" || op == "Spezza Colonne" || op == "Sostituzione di Segni" ||
         op == "Elimina colonne uguali";
}

// Counts the numbers of `s` met in `c`, and the longest run of them that are neighbours in both
// columns. A match moves on in both columns at once; a mismatch moves on in `c` only and breaks
// the run. When `c` is used up, the next number of `s` starts again from the beginning of `c`.
// With c = 3 10 20 30 40 and s = 3 10 25 30 50, 3 and 10 make a run of 2, 25 breaks it and 30
// matches alone: 3 points, longest run 2.
ComparisonPoints ComparePositions(const ColumnNumbers& c, const ColumnNumbers& s) {
  ComparisonPoints out;
  int run = 0;
  int a = 0;
  while (a < 5) {
    bool ended = false;
    for (int b = 0; b < 5; ++b) {
      if (c[static_cast<std::size_t>(b)] == s[static_cast<std::size_t>(a)]) {
        ++run;
        ++out.points;
        out.longestRun = std::max(out.longestRun, run);
        // The last number of `s` has matched, so nothing is left to compare; moving on would index
        // past the column.
        if (a == 4) {
          ended = true;
          break;
        }
        ++a;
      } else {
        run = 0;
      }
    }
    if (ended) break;
    ++a;
  }
  return out;
}

// Gives the digits 0..5 found in the text, each once and ascending: "3 1,3" becomes "13".
// `initial` stands in only for a blank text; one with other characters but no such digit gives an
// empty string.
std::string TidyAllowedRuns(std::string_view text, std::string_view initial) {
  std::string t = Trim(text);
  if (t.empty()) t = std::string(initial);
  bool present[6] = {};
  for (char ch : t)
    if (ch >= '0' && ch <= '5') present[ch - '0'] = true;
  std::string out;
  for (int d = 0; d <= 5; ++d)
    if (present[d]) out += static_cast<char>('0' + d);
  return out;
}

// Builds the result's .sse text from the source .sse files. Run calls it after the operation, when
// the number of columns is known, and before the commit, so that a destination bearing a source's
// name still finds the old header here.
bool SetOperationHeader(const std::filesystem::path& home, const SetOperationRequest& request, Long columns,
                        std::string& header) {
  const ColumnarExtra extra{};
  const std::string& op = request.SetOperation;
  TextReader first;
  if (!first.Open(SystemPath(home, request.FirstSystemName, ".sse")) || first.AtEnd()) return false;
  long long value = 0;
  // Steps over the twenty values of the first line to reach the prediction.
  for (int k = 0; k < 20; ++k) first.ReadInt(value);

  if (IsMergeGroup(op)) {
    TextReader second;
    if (!second.Open(SystemPath(home, request.SecondSystemName, ".sse")) || second.AtEnd()) return false;
    for (int k = 0; k < 20; ++k) second.ReadInt(value);
    ColumnarPrediction prediction{};
    for (std::size_t n = 1; n <= 55; ++n) {
      long long a = 0, b = 0;
      if (!first.ReadInt(a) || !second.ReadInt(b)) break;
      // For each number the stronger mark of the two systems wins: 2 over 1, and 1 over 0. If
      // either file ends early, the numbers not reached keep 0.
      prediction[n] = a == 2 || b == 2 ? 2 : (a == 1 || b == 1 ? 1 : 0);
    }
    header = ColumnarHeaderText(columns, prediction, extra, kTitle);
    return true;
  }
  if (op == "Sostituzione di Segni") {
    ColumnarPrediction prediction{};
    for (std::size_t n = 1; n <= 55; ++n) {
      long long a = 0;
      if (!first.ReadInt(a)) break;
      prediction[n] = a == 1 || a == 2 ? static_cast<int>(a) : 0;
    }
    // Every pair, in order, as the columns get them.
    for (int k = 1; k <= 5; ++k) {
      const int from = request.ReplacedNumber[static_cast<std::size_t>(k)];
      const int to = request.ReplacingNumber[static_cast<std::size_t>(k)];
      // A pair of equal numbers changes no column, so nor the prediction.
      if (from < 1 || from > 55 || to < 1 || to > 55 || from == to) continue;
      // The mark moves with the number, and a 2 arrives as a 1. Going in order lets pairs chain:
      // with 1 to 2 and then 2 to 3, a mark on 1 ends on 3, as a 1 in a column does in
      // ReplaceSigns.
      if (prediction[static_cast<std::size_t>(from)] > 0) {
        prediction[static_cast<std::size_t>(to)] = 1;
        prediction[static_cast<std::size_t>(from)] = 0;
      }
    }
    header = ColumnarHeaderText(columns, prediction, extra, kTitle);
    return true;
  }
  // The first system's prediction line as it stands.
  std::string line;
  first.ReadRawLine(line);
  header = ColumnarHeaderTextWithLine(columns, line, extra, kTitle);
  return true;
}

// ------------------------------------------------------------------ run

class SetOperationRun::Impl {
 public:
  Impl(std::filesystem::path home, SetOperationRequest request)
      : home_(std::move(home)), r_(std::move(request)) {}

  SetOperationOutcome Open(SetOperationResult& result);
  void Run(SetOperationResult& result, const std::atomic<bool>& stop, SetOperationCounters& counters);

 private:
  // One columns file read from its start.
  std::unique_ptr<LineSource> OpenColumns(const std::string& name) {
    auto source = std::make_unique<LineSource>(SystemPath(home_, name, ".cna"));
    if (!source->IsOpen()) Fail(SetOperationOutcome::Damaged);
    return source;
  }
  // The next line; a required read fails at the end of the file, a
  // tolerant one gives false.
  bool ReadLine(LineSource& in, bool required, std::string_view& line) {
    // A tolerant read forgives only a file that ends before its stated count; a read error fails
    // the run in both modes.
    if (in.Next(line)) return true;
    if (required || in.Failed()) Fail(SetOperationOutcome::Damaged);
    return false;
  }
  // The next column: five different numbers 1..55, else the run fails.
  bool ReadColumn(LineSource& in, bool required, ColumnNumbers& column) {
    std::string_view line;
    if (!ReadLine(in, required, line)) return false;
    if (!ParseMergeColumn(line, column)) Fail(SetOperationOutcome::Damaged);
    return true;
  }
  void WriteResultLine(std::string_view line) {
    if (!out_->Write(line) || !out_->Write("\r\n")) FailWrite(out_->Status(), out_->Target());
  }
  // Parsed columns are formatted anew into `line_`, whose memory is reused from column to column.
  // Operations that copy text unparsed use WriteResultLine, which adds the line end itself.
  void WriteColumn(const ColumnNumbers& column) {
    line_.clear();
    AppendColumnsFileLine(line_, column);
    if (!out_->Write(line_)) FailWrite(out_->Status(), out_->Target());
  }
  void Publish() {
    counters_->ResultColumnCount.store(shownResult_, std::memory_order_relaxed);
    counters_->EliminatedColumnCount.store(eliminated_, std::memory_order_relaxed);
  }
  // The shared progress step: the counters are published at every step
  // (the window reads them on its timer); the stop is honoured when about
  // five million comparisons have passed since the last report.
  void ProgressStep(Long amount, Long index) {
    // Relaxed order is enough here, as the counters are only shown and no other data depends on
    // them.
    counters_->Done.store(index, std::memory_order_relaxed);
    Publish();
    accumulator_ += amount;
    // `amount` is roughly the comparisons one row stands for, usually the size of a system. With
    // 2,000,000 columns the third step reaches 6,000,000 and looks at the stop flag; with 10
    // columns the sum grows slowly, so every 65,536th step looks as well.
    if (accumulator_ > kReportEvery || (++steps_ & 0xFFFF) == 0) {
      if (accumulator_ > kReportEvery) accumulator_ = 0;
      if (stop_->load(std::memory_order_relaxed)) Fail(SetOperationOutcome::Stopped);
    }
  }
  // Rows 1..count of a system's columns as keys, in order.
  void FillTable(LineSource& in, Long count, bool required, std::vector<ColumnNumbers>& table) {
    table.clear();
    // A damaged count must not reserve memory for columns that are not there.
    table.reserve(static_cast<std::size_t>(std::min<Long>(count, kReserveLimit)));
    ColumnNumbers c;
    for (Long i = 1; i <= count && ReadColumn(in, required, c); ++i) table.push_back(c);
  }

  void Equality();
  void RemoveEqual();
  void Coverage(int limit);
  void Shuffle();
  void Sum();
  void Split();
  void Compare();
  void ReplaceSigns();

  std::filesystem::path home_;
  SetOperationRequest r_;
  // The counts stated by the .sse files. They bound the loops over the .cna files, so lines beyond
  // them are not read.
  Long n1_ = 0, n2_ = 0;
  std::unique_ptr<LineSource> first_, second_;
  std::unique_ptr<ReplacingSet> set_;
  // Belongs to `set_`, so it is set to null wherever the set is dropped. Run takes a null here as
  // a sign that Open did not succeed.
  ReplacingFile* out_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  SetOperationCounters* counters_ = nullptr;
  // `shownResult_` is the figure for the window and can run ahead of `result_`, the columns really
  // written: OR adds the second system's count from the start.
  Long result_ = 0, eliminated_ = 0, shownResult_ = 0, conflicts_ = 0, tooLarge_ = 0;
  Long accumulator_ = 0;
  std::uint32_t steps_ = 0;
  std::string line_;
};

SetOperationOutcome SetOperationRun::Impl::Open(SetOperationResult& result) {
  auto count = [&](const std::string& name, Long& n) {
    switch (ReadSystemColumnCount(SystemPath(home_, name, ".sse"), n)) {
      case SystemCountRead::Ok: return SetOperationOutcome::Completed;
      case SystemCountRead::Empty: return SetOperationOutcome::EmptySystemFile;
      case SystemCountRead::Failed: break;
    }
    return SetOperationOutcome::Damaged;
  };
  const bool single = r_.SingleSystemOperation == 1;
  // Both counts are read before any file is created, so an empty or damaged system file ends here
  // without touching the destination.
  SetOperationOutcome o = count(r_.FirstSystemName, n1_);
  if (o != SetOperationOutcome::Completed) return o;
  result.FirstSystemColumnCount = n1_;
  if (!single) {
    o = count(r_.SecondSystemName, n2_);
    if (o != SetOperationOutcome::Completed) return o;
    result.SecondSystemColumnCount = n2_;
  }
  try {
    if (!single) second_ = OpenColumns(r_.SecondSystemName);
    first_ = OpenColumns(r_.FirstSystemName);
  } catch (const Abort& a) {
    return a.outcome;
  }
  set_ = std::make_unique<ReplacingSet>();
  // The destination is opened before the work starts, so a folder or disk that refuses it is
  // reported before a long run.
  out_ = &set_->Add(SystemPath(home_, r_.DestinationName, ".cna"));
  if (!out_->IsOpen()) {
    result.WriteFailure = out_->Status() == WriteResult::DiskFull ? WriteResult::DiskFull : WriteResult::Failed;
    result.UnwrittenFile = out_->Target().filename().string();
    set_.reset();
    out_ = nullptr;
    return SetOperationOutcome::NotWritten;
  }
  return SetOperationOutcome::Completed;
}

void SetOperationRun::Impl::Run(SetOperationResult& result, const std::atomic<bool>& stop,
                                SetOperationCounters& counters) {
  stop_ = &stop;
  counters_ = &counters;
  counters.Done = 0;
  counters.ResultColumnCount = 0;
  counters.EliminatedColumnCount = 0;
  const std::string& op = r_.SetOperation;
  try {
    if (!out_) Fail(SetOperationOutcome::Damaged);
    if (op == "OR" || op == "AND" || op == "XOR" || op == "Sottrazione") Equality();
    else if (CoverageLimitOf(op) > 0) Coverage(CoverageLimitOf(op));
    else if (op == "Mescola Colonne") Shuffle();
    else if (op == "Somma Colonne") Sum();
    else if (op == "Spezza Colonne") Split();
    else if (op == "Confronta Colonne") Compare();
    else if (op == "Sostituzione di Segni") ReplaceSigns();
    else if (op == "Elimina colonne uguali") RemoveEqual();
    // The sources are closed before the commit, since the destination may bear the name of one of
    // them and Windows can refuse to replace an open file.
    first_.reset();
    second_.reset();
    // Columns still in the buffer must be written out, and a full disk noticed, before the header
    // states their number.
    if (!out_->FlushBuffer()) FailWrite(out_->Status(), out_->Target());
    std::string header;
    if (!SetOperationHeader(home_, r_, result_, header)) Fail(SetOperationOutcome::Damaged);
    const auto sse = SystemPath(home_, r_.DestinationName, ".sse");
    if (!set_->AddBytes(sse, header)) FailWrite(set_->Status(), sse);
    // Until this point the new .cna and .sse are temporaries; committing them as one set keeps a
    // new columns file from being paired with an old header.
    if (const WriteResult committed = set_->Commit(); committed != WriteResult::Ok) FailWrite(committed, out_->Target());
    result.outcome = SetOperationOutcome::Completed;
  } catch (const Abort& a) {
    result.outcome = a.outcome;
    result.WriteFailure = a.why;
    result.UnwrittenFile = a.file;
    // The temporaries go with the set; older files stay as they were.
    first_.reset();
    second_.reset();
    set_.reset();
    out_ = nullptr;
  } catch (const std::bad_alloc&) {
    result.outcome = SetOperationOutcome::Damaged;
    set_.reset();
    out_ = nullptr;
  }
  // Filled in on every path, so a stopped or failed run reports how far it came.
  result.ResultColumnCount = result_;
  result.EliminatedColumnCount = eliminated_;
  result.ConflictCount = conflicts_;
  result.TooLargeCount = tooLarge_;
  counters.ResultColumnCount = result_;
  counters.EliminatedColumnCount = eliminated_;
}

// Looks up each first-system column among the second system's keys. With first = B, C and second =
// A, B: OR writes C, then A and B, with 1 eliminated; AND writes B; "Sottrazione" writes C; XOR
// writes C, then A in a second pass with the roles exchanged, and counts 2 eliminated, since B is
// met once in each pass. Repeats inside one system are not merged.
void SetOperationRun::Impl::Equality() {
  const std::string& op = r_.SetOperation;
  std::vector<ColumnNumbers> table;
  FillTable(*second_, n2_, true, table);
  second_.reset();
  ColumnKeySet keys(static_cast<Long>(table.size()));
  for (const ColumnNumbers& c : table) keys.Insert(ColumnKey(c));

  const bool keepFound = op == "AND";
  const bool onlyWrittenStep = op == "XOR";
  const Long shownBase = op == "OR" ? n2_ : 0;
  ColumnNumbers c;
  for (Long i = 1; i <= n1_ && ReadColumn(*first_, false, c); ++i) {
    const bool found = keys.Contains(ColumnKey(c));
    // AND keeps the columns found, the other three those not found; one comparison serves both
    // cases.
    if (found == keepFound) {
      WriteColumn(c);
      shownResult_ = shownBase + ++result_;
    } else {
      ++eliminated_;
      if (onlyWrittenStep) continue;
    }
    ProgressStep(n1_, i);
  }
  first_.reset();

  if (op == "OR") {
    // The whole second system follows, its own repeats included. The shown figure has counted
    // these columns since the first step, so it does not jump here.
    for (const ColumnNumbers& t : table) WriteColumn(t);
    result_ += static_cast<Long>(table.size());
    shownResult_ = result_;
  } else if (op == "XOR") {
    // The first pass has used up both sources, so they are opened again from the start. The table
    // is refilled with the first system, which means only one system's columns are held at a time.
    first_ = OpenColumns(r_.FirstSystemName);
    second_ = OpenColumns(r_.SecondSystemName);
    FillTable(*first_, n1_, true, table);
    first_.reset();
    ColumnKeySet firstKeys(static_cast<Long>(table.size()));
    for (const ColumnNumbers& t : table) firstKeys.Insert(ColumnKey(t));
    for (Long i = 1; i <= n2_ && ReadColumn(*second_, false, c); ++i) {
      if (!firstKeys.Contains(ColumnKey(c))) {
        WriteColumn(c);
        shownResult_ = ++result_;
      } else {
        ++eliminated_;
      }
      ProgressStep(n1_, i);
    }
    second_.reset();
  }
  Publish();
}

void SetOperationRun::Impl::RemoveEqual() {
  std::vector<ColumnNumbers> table;
  FillTable(*first_, n1_, false, table);
  first_.reset();
  ColumnKeySet seen(static_cast<Long>(table.size()));
  // The first occurrence of each column stays, in its place.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (seen.Insert(ColumnKey(table[i]))) {
      WriteColumn(table[i]);
      shownResult_ = ++result_;
    } else {
      ++eliminated_;
    }
    ProgressStep(n1_, static_cast<Long>(i) + 1);
  }
  Publish();
}

// The first system is only the starting cover and is not written; the result holds the second
// system's columns that nothing kept so far covers. With "Copertura N.3" the limit is 2, so after
// 1 2 3 4 5 the candidate 1 2 3 40 50 is dropped for sharing the triple 1 2 3. "Copertura N.1" has
// limit 4 and drops only the same five numbers.
void SetOperationRun::Impl::Coverage(int limit) {
  if (n1_ > r_.StoreCapacity) {
    tooLarge_ = n1_;
    Fail(SetOperationOutcome::TooLarge);
  }
  // A candidate sharing more than `limit` numbers with a kept column holds
  // one of that column's (limit + 1)-subsets.
  SubsetCountIndex kept;
  kept.Reset(limit + 1);
  ColumnNumbers c;
  for (Long i = 1; i <= n1_ && ReadColumn(*first_, false, c); ++i) kept.Add(Ascending(c));
  first_.reset();
  for (Long i = 1; i <= n2_ && ReadColumn(*second_, false, c); ++i) {
    const ColumnNumbers sorted = Ascending(c);
    if (kept.SharesWith(sorted)) {
      ++eliminated_;
    } else {
      // A column written joins the cover and can rule out later ones, so the result depends on the
      // second system's order. The index gets the ascending copy, the file the column as it was
      // read.
      kept.Add(sorted);
      WriteColumn(c);
      shownResult_ = ++result_;
    }
    ProgressStep(n1_, i);
  }
  second_.reset();
  Publish();
}

// Draws random positions and writes each line the first time it is hit; an emptied entry marks a
// line already written. As fewer lines remain, misses grow frequent, and a long row of them ends
// the drawing. Blank lines look like written ones and are left out.
void SetOperationRun::Impl::Shuffle() {
  if (n1_ <= 0) Fail(SetOperationOutcome::Damaged);
  // The lines read; the draws run over the system's count, and a position
  // beyond a short file is an entry never filled.
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::min<Long>(n1_, kReserveLimit)));
  std::string_view line;
  for (Long i = 1; i <= n1_ && ReadLine(*first_, false, line); ++i) lines.emplace_back(line);
  first_.reset();
  // Used only when the request brings no random source; its fixed seed then gives the same order
  // every time.
  std::mt19937 fallback(ProgramRandom::kFixedSeed);
  auto draw = [&]() -> double {
    if (r_.random) return r_.random();
    return std::uniform_real_distribution<double>(0.0, 1.0)(fallback);
  };
  const Long filled = static_cast<Long>(lines.size());
  Long misses = 0;
  for (;;) {
    Long i = static_cast<Long>(draw() * static_cast<double>(n1_));
    // A draw of exactly 1.0 would point one past the last position.
    if (i >= n1_) i = n1_ - 1;
    if (i < filled && !lines[static_cast<std::size_t>(i)].empty()) {
      std::string& entry = lines[static_cast<std::size_t>(i)];
      WriteResultLine(entry);
      shownResult_ = ++result_;
      counters_->ResultColumnCount.store(shownResult_, std::memory_order_relaxed);
      // Swapping with a new string gives the line's memory back at once, where clear() could keep
      // it.
      std::string().swap(entry);
      misses = 0;
      continue;
    }
    // Only misses in a row count, each weighing the system's size: 1,000 columns take 5,001 of
    // them to pass 5,000,000. The lines left are then written in file order.
    misses += n1_;
    if (misses > kReportEvery) {
      counters_->Done.store(n1_, std::memory_order_relaxed);
      for (std::string& rest : lines)
        if (!rest.empty()) {
          WriteResultLine(rest);
          ++result_;
        }
      shownResult_ = result_;
      break;
    }
  }
  Publish();
}

// Joins the two files line by line without parsing them, so equal columns stay. Both must hold
// their stated number of lines, or the run ends as Damaged. The progress index starts again at 1
// for the second system.
void SetOperationRun::Impl::Sum() {
  std::string_view line;
  for (Long i = 1; i <= n1_; ++i) {
    ReadLine(*first_, true, line);
    WriteResultLine(line);
    shownResult_ = ++result_;
    ProgressStep(n1_, i);
  }
  for (Long i = 1; i <= n2_; ++i) {
    ReadLine(*second_, true, line);
    WriteResultLine(line);
    shownResult_ = ++result_;
    ProgressStep(n2_, i);
  }
  Publish();
}

// Copies lines RangeFrom..RangeTo, both included and counted from 1. It reads on to the stated
// count after the range, so a columns file cut short is refused even when the range itself is
// whole.
void SetOperationRun::Impl::Split() {
  std::string_view line;
  for (Long i = 1; i <= n1_; ++i) {
    ReadLine(*first_, true, line);
    if (r_.RangeFrom <= i && i <= r_.RangeTo) {
      WriteResultLine(line);
      shownResult_ = ++result_;
      ProgressStep(n1_, i);
    }
  }
  Publish();
}

// Keeps a first-system column when, for every number of points 0..5, the chosen second-system
// columns giving that many points number between PointsMin and PointsMax. The second system is the
// one held in memory, hence the capacity test on its count.
void SetOperationRun::Impl::Compare() {
  if (n2_ > r_.StoreCapacity) {
    tooLarge_ = n2_;
    Fail(SetOperationOutcome::TooLarge);
  }
  bool differentiated = false;
  bool allowed[6][6] = {};
  for (std::size_t p = 0; p <= 5; ++p) {
    const std::string& runs = r_.AllowedRuns[p];
    // Runs are undifferentiated when the text for p points begins with the digits 0..p, as "0123"
    // does for 3. "02" for 3 points has 2 where 1 is expected, so it takes the slower path and
    // counts three points only if the longest run is 0 or 2.
    for (std::size_t j = 0; j <= p; ++j)
      if (DigitValue(runs, j) != static_cast<int>(j)) differentiated = true;
    for (std::size_t j = 0; j < runs.size(); ++j) {
      const int r = DigitValue(runs, j);
      // Keeps the digit inside the six columns of `allowed`.
      if (r > 5) Fail(SetOperationOutcome::Damaged);
      allowed[p][r] = true;
    }
  }
  std::vector<ColumnNumbers> chosen;
  ColumnNumbers c;
  for (Long i = 1; i <= n2_; ++i) {
    // Rows outside the range are still read and checked, so a damaged row anywhere within the
    // stated count fails the run.
    ReadColumn(*second_, true, c);
    if (r_.RangeFrom <= i && i <= r_.RangeTo) chosen.push_back(c);
  }
  second_.reset();

  // Without differentiated runs every comparison counts and only the points
  // matter: the subset-count kernel gives them per first column at once.
  std::unique_ptr<SubsetCounts> kernel;
  if (!differentiated) {
    kernel = std::make_unique<SubsetCounts>();
    kernel->Reset();
    for (const ColumnNumbers& s : chosen)
      if (!kernel->Add(s)) Fail(SetOperationOutcome::Damaged);
  }
  for (Long i = 1; i <= n1_ && ReadColumn(*first_, false, c); ++i) {
    std::array<Long, 6> counts{};
    if (kernel) {
      const ColumnNumbers sorted = Ascending(c);
      const HitProfile profile = kernel->Profile(sorted.data(), 5);
      for (std::size_t p = 0; p <= 5; ++p) counts[p] = static_cast<Long>(profile.exact[p]);
    } else {
      for (const ColumnNumbers& s : chosen) {
        const ComparisonPoints cp = ComparePositions(c, s);
        // A comparison whose run is not allowed is left out altogether; it does not count under
        // fewer points.
        if (allowed[cp.points][cp.longestRun]) ++counts[static_cast<std::size_t>(cp.points)];
      }
    }
    bool passes = true;
    for (std::size_t p = 0; p <= 5 && passes; ++p)
      passes = r_.PointsMin[p] <= counts[p] && counts[p] <= r_.PointsMax[p];
    if (passes) {
      WriteColumn(c);
      shownResult_ = ++result_;
    } else {
      ++eliminated_;
    }
    ProgressStep(n1_, i);
  }
  first_.reset();
  Publish();
}

// Applies up to five replacements to rows ReplaceFrom..ReplaceTo. A column holding both a number
// to replace and a number to put in is a conflict: with 7 to 12, the column 7 12 20 31 40 keeps
// its numbers and is counted. So the result has as many columns as the first system.
void SetOperationRun::Impl::ReplaceSigns() {
  std::uint64_t replaced = 0, replacing = 0;
  for (std::size_t k = 1; k <= 5; ++k) {
    // The masks gather all pairs before any column is read, because the conflict test looks across
    // pairs: a number going out by one pair and one coming in by another also conflict.
    const int from = r_.ReplacedNumber[k], to = r_.ReplacingNumber[k];
    // A pair with one number only, or a number no column can hold.
    if ((from == 0) != (to == 0) || from < 0 || from > 55 || to < 0 || to > 55) Fail(SetOperationOutcome::MissingSign);
    if (from == 0) continue;
    replaced |= 1ull << from;
    replacing |= 1ull << to;
  }
  ColumnNumbers c;
  for (Long i = 1; i <= n1_; ++i) {
    ReadColumn(*first_, true, c);
    // Rows outside the range keep their order of numbers; those inside are written ascending, even
    // when nothing in them was replaced.
    if (i < r_.ReplaceFrom || i > r_.ReplaceTo) {
      WriteColumn(c);
      shownResult_ = ++result_;
      continue;
    }
    const std::uint64_t mask = ColumnMask(c);
    bool conflict = (mask & replaced) != 0 && (mask & replacing) != 0;
    ColumnNumbers changed = c;
    if (!conflict && (mask & replaced) != 0) {
      // The pairs work one after another on the same copy, so a number put in by one pair can be
      // replaced by a later one, as in the header's prediction.
      for (std::size_t k = 1; k <= 5; ++k) {
        const int from = r_.ReplacedNumber[k];
        if (from == 0) continue;
        for (std::uint8_t& n : changed)
          if (n == from) n = static_cast<std::uint8_t>(r_.ReplacingNumber[k]);
      }
      // Two pairs putting in the same number would leave it twice.
      if (__builtin_popcountll(ColumnMask(changed)) != 5) conflict = true;
    }
    if (conflict) {
      ++conflicts_;
      changed = c;
    }
    ProgressStep(n1_, i);
    WriteColumn(Ascending(changed));
    shownResult_ = ++result_;
  }
  first_.reset();
  Publish();
}

// ------------------------------------------------------------- interface

SetOperationRun::SetOperationRun(std::filesystem::path home, SetOperationRequest request)
    : impl_(std::make_unique<Impl>(std::move(home), std::move(request))) {}

// Defined here, where Impl is complete, as the unique_ptr needs to destroy it.
SetOperationRun::~SetOperationRun() = default;

// Keeps the outcome in `result_`, where Run looks before it starts.
SetOperationOutcome SetOperationRun::Open() {
  const SetOperationOutcome o = impl_->Open(result_);
  result_.outcome = o;
  return o;
}

// After an Open that failed, this gives back the same result and leaves the counters untouched.
// The caller must keep `stop` and `counters` alive for the whole call, since the operations reach
// them through pointers.
SetOperationResult SetOperationRun::Run(const std::atomic<bool>& stop, SetOperationCounters& counters) {
  if (result_.outcome != SetOperationOutcome::Completed) return result_;
  impl_->Run(result_, stop, counters);
  return result_;
}

}  // namespace kvt
