/*
 * Scores columns against the drawn numbers by intersecting bit masks, and keeps the drawn numbers'
 * marks. For the current system, each column's hits go to the totals and to a SlipCounter, which
 * turns runs of columns into result rows. For all saved systems, pool workers score one system
 * each into separate slots, and a single pass then merges the slots in name order. Running scans
 * report through the atomics of ScrutinyLive and poll `stop` at intervals. The rest loads, checks,
 * edits, draws and saves the marks, and reads the end of the archive.
 */
#include "analysis/scrutiny.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <random>

#include "analysis/column_stream.h"
#include "archive/draw_line.h"
#include "archive/line_source.h"
#include "core/number_items.h"
#include "core/numeric.h"
#include "core/program_state.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "core/worker_pool.h"
#include "development/overlap_index.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"

namespace kvt {

namespace {

// Bit n set for each number marked 1.
std::uint64_t HitMask(const Marks& marks) {
  // Only the value 1 counts as drawn; an entry holding 2 or more sets no bit.
  std::uint64_t m = 0;
  for (int n = 1; n <= 55; ++n)
    if (marks[n] == 1) m |= 1ull << n;
  return m;
}

// Groups the columns, in the order they are added, into slips of perSlip_ and writes a row for
// each slip with a column of two or more hits. Call Add for each column, then Finish once for a
// last slip that is not full. It holds references to the name and the rows, so both must outlive
// it.
class SlipCounter {
 public:
  SlipCounter(Long perSlip, const std::string& name, std::vector<ResultRow>& rows)
      : perSlip_(perSlip < 1 ? 1 : perSlip), name_(name), rows_(rows) {}
  void Add(int hits) {
    ++fill_;
    if (hits >= 2) {
      // slipHits_ and hasWin_ change together here, so a slip without a win leaves slipHits_ all
      // zero and needs no clearing.
      ++slipHits_[static_cast<std::size_t>(hits)];
      hasWin_ = true;
    }
    if (fill_ == perSlip_) {
      // Slips without a win are numbered too, so the number in a row is the slip's position in the
      // system, not the row's position in the list.
      ++slip_;
      fill_ = 0;
      if (hasWin_) WriteRow(true);
      hasWin_ = false;
    }
  }
  void Finish() {
    if (fill_ < 1) return;
    ++slip_;
    // Once the list is full, an unfinished last slip is dropped and the row already there is kept.
    if (hasWin_ && static_cast<Long>(rows_.size()) < kMaxWinRows) WriteRow(false);
  }

 private:
  void WriteRow(bool mayOverflow) {
    if (static_cast<Long>(rows_.size()) < kMaxWinRows) {
      ResultRow row;
      for (int k = 2; k <= 5; ++k) {
        // Hits of k go in cell k - 1: a slip with two columns of 3 hits shows "2" in cell 2. The
        // count is zeroed through the reference, ready for the next slip.
        Long& c = slipHits_[static_cast<std::size_t>(k)];
        if (c > 0) row[static_cast<std::size_t>(k - 1)] = std::to_string(c);
        c = 0;
      }
      row[5] = std::to_string(slip_);
      row[0] = name_;
      rows_.push_back(std::move(row));
    } else if (mayOverflow) {
      // The list is full, so its last row is turned into a notice. Later winning slips write the
      // same texts again, and the list stops growing.
      ResultRow& row = rows_.back();
      row[1] = "Troppe";
      row[2] = "vincite";
      row[3] = "fine...!";
      row[4] = "avanzamento";
      row[5].clear();
      slipHits_.fill(0);
    }
  }
  Long perSlip_;
  const std::string& name_;
  std::vector<ResultRow>& rows_;
  Long fill_ = 0, slip_ = 0;
  bool hasWin_ = false;
  std::array<Long, 6> slipHits_{};
};

void Publish(ScrutinyLive* live, const std::array<Long, 6>& counts, Long read, Long lastHits) {
  if (!live) return;
  // Relaxed stores give no order between the fields, so a reader may see hit counts and
  // columnsRead from slightly different moments.
  for (std::size_t k = 0; k < 6; ++k) live->hitCounts[k].store(counts[k], std::memory_order_relaxed);
  live->columnsRead.store(read, std::memory_order_relaxed);
  live->lastHits.store(lastHits, std::memory_order_relaxed);
}

// Sets the pace of both publishing and polling `stop`: a stop is noticed after at most 4096 more
// columns.
constexpr Long kPublishEvery = 4096;

}  // namespace

Long ColumnsPerSlip(const ProgramState& s) {
  switch (s.settings.SlipType) {
    case 0: return 5;
    case 1: return 1;
    default: {
      const Long n = static_cast<Long>(s.settings.PanelsAcross) * s.settings.PanelsDown;
      // Never below 1, so that a slip always holds a column.
      return n < 1 ? 1 : n;
    }
  }
}

Long BarStep(Long total) {
  if (total <= 2000) return 0;
  // 2500 gives 2 and 3500 gives 4 under the default rounding mode.
  return static_cast<Long>(std::nearbyint(static_cast<double>(total) / 1000.0));  // halves to even
}

double BarHeightTwips(Long count, Long total) {
  if (total <= 0) return 0;
  // 250 columns of 1000 give 872.5 twips, a quarter of the full 3490.
  return static_cast<double>(count) * 0.349 / static_cast<double>(total) * 10000.0;
}

ScrutinyResult ScrutinizeColumns(const ProgramState& s, const Marks& marks, const std::atomic<bool>& stop,
                                 ScrutinyLive* live) {
  ScrutinyResult r;
  const ColumnsState& c = s.columns;
  const Long n = c.TotalColumnCount;
  r.total = n;
  if (live) live->Reset();
  const std::uint64_t hitMask = HitMask(marks);
  SlipCounter slips(ColumnsPerSlip(s), s.system.CurrentSystemName, r.rows);
  // Columns 1..stored come from memory and stored + 1..n from the overflow file, so the slip
  // numbering runs on across the two.
  const Long stored = std::min(n, c.StoredColumnCount);
  std::array<Long, 6>& counts = r.hitCounts;
  Long read = 0;
  bool stopped = false;
  auto count = [&](const ColumnNumbers& col) {
    const int hits = SharedNumbers(ColumnMask(col), hitMask);
    ++counts[static_cast<std::size_t>(hits)];
    r.lastHits = hits;
    slips.Add(hits);
    ++read;
    if ((read % kPublishEvery) == 0) {
      Publish(live, counts, read, hits);
      if (stop.load(std::memory_order_relaxed)) stopped = true;
    }
  };
  const auto rows = c.ColumnsStore.Rows();
  for (Long i = 1; i <= stored && !stopped; ++i) {
    // Rows are indexed from 1, so the store needs at least stored + 1 entries.
    if (static_cast<std::size_t>(i) >= rows.size()) {
      r.end = ScrutinyEnd::Failed;
      r.failure = "Colonne del sistema non disponibili.";
      break;
    }
    count(rows[static_cast<std::size_t>(i)]);
  }
  if (!stopped && r.end != ScrutinyEnd::Failed && stored < n) {
    ColumnStream overflow(s.Path(kOverflowFileRelPath));
    if (!overflow.IsOpen()) {
      r.end = ScrutinyEnd::Failed;
      r.failure = "Impossibile leggere il file delle colonne eccedenti (kvt.kvt).";
    }
    ColumnNumbers col{};
    // The test on r.end also skips the loop when the file did not open, and ends it after a short
    // or bad read, since `break` inside the switch leaves only the switch.
    for (Long i = stored + 1; i <= n && !stopped && r.end != ScrutinyEnd::Failed; ++i) {
      switch (overflow.Next(col)) {
        case ColumnStream::Got::Column: count(col); break;
        case ColumnStream::Got::End:
          r.end = ScrutinyEnd::Failed;
          r.failure = "Il file delle colonne eccedenti (kvt.kvt) e' piu' corto del sistema.";
          break;
        case ColumnStream::Got::Bad:
          r.end = ScrutinyEnd::Failed;
          r.failure = "Il file delle colonne eccedenti (kvt.kvt) contiene una colonna non valida.";
          break;
      }
    }
  }
  if (stopped && r.end != ScrutinyEnd::Failed) r.end = ScrutinyEnd::Stopped;
  r.columnsRead = read;
  Publish(live, counts, read, r.lastHits);
  // A failed run keeps the slip rows written so far but gets neither the unfinished slip nor the
  // totals row. A stopped run gets both.
  if (r.end == ScrutinyEnd::Failed) return r;
  slips.Finish();
  ResultRow totals;
  totals[0] = "Vincite";
  for (int k = 2; k <= 5; ++k) totals[static_cast<std::size_t>(k - 1)] = std::to_string(counts[static_cast<std::size_t>(k)]);
  r.rows.push_back(std::move(totals));
  return r;
}

bool ScrutinizeSavedSystem(const ProgramState& s, const std::string& name, const Marks& marks,
                           const std::atomic<bool>& stop, ResultRow& row, bool& stopped) {
  stopped = false;
  const std::filesystem::path sse = s.Path("kvt\\" + name + ".sse");
  std::error_code ec;
  // On an error such as a missing file, file_size returns the largest value rather than 0, so `ec`
  // has to be tested as well.
  if (std::filesystem::file_size(sse, ec) == 0 || ec) return false;
  SavedSystem summary;
  // A count that does not read gives no row, rather than a row of zeros; so
  // does a system whose files do not read whole (a cut columns file would
  // count fewer columns than the row states).
  if (!ReadSavedSystemSummary(s, name, summary) || !summary.totalRead || !IsReadableSavedSystem(summary)) return false;
  ColumnStream columns(s.Path("kvt\\" + name + ".cna"));
  if (!columns.IsOpen()) return false;
  const std::uint64_t hitMask = HitMask(marks);
  std::array<Long, 6> counts{};
  ColumnNumbers col{};
  for (Long c = 1; c <= summary.total; ++c) {
    const ColumnStream::Got got = columns.Next(col);
    if (got == ColumnStream::Got::End) break;
    if (got == ColumnStream::Got::Bad) return false;
    ++counts[static_cast<std::size_t>(SharedNumbers(ColumnMask(col), hitMask))];
    if ((c % 1001) == 0 && stop.load(std::memory_order_relaxed)) {
      // The row is still built from the columns counted so far and the result is true; only
      // `stopped` tells the caller that the counts are partial.
      stopped = true;
      break;
    }
  }
  row = {};
  row[0] = name;
  for (int k = 2; k <= 5; ++k) row[static_cast<std::size_t>(k - 1)] = std::to_string(counts[static_cast<std::size_t>(k)]);
  row[5] = std::to_string(summary.total);
  return true;
}

AllSystemsResult ScrutinizeAllSystems(const ProgramState& s, const Marks& marks, const std::atomic<bool>& stop,
                                      ScrutinyLive* live) {
  AllSystemsResult r;
  if (live) live->Reset();
  const std::vector<std::string> names = ListColumnsFileNames(s);
  // Each system is read on its own by the pool's workers; the rows are
  // merged back in name order.
  struct One {
    ResultRow row;
    bool ok = false, stopped = false, done = false;
  };
  std::vector<One> found(names.size());
  // fetch_add hands each index to one worker, so the slots of `found` are written without a lock.
  // After a stop the workers still take the remaining indexes, but only flag them as stopped. The
  // merge below reads the slots unlocked too, so it relies on Run returning after all jobs have
  // ended.
  std::atomic<std::size_t> next{0};
  std::atomic<Long> finished{0};
  const int workers = std::max(1, std::min<int>(EngineThreadCount(), static_cast<int>(names.size())));
  auto job = [&](int) {
    for (std::size_t i; (i = next.fetch_add(1)) < names.size();) {
      One& one = found[i];
      if (stop.load(std::memory_order_relaxed)) {
        one.stopped = true;
      } else {
        one.ok = ScrutinizeSavedSystem(s, names[i], marks, stop, one.row, one.stopped);
      }
      one.done = true;
      const Long n = finished.fetch_add(1) + 1;
      // In this run columnsRead counts systems dealt with, including those that give no row, and
      // not columns.
      if (live) live->columnsRead.store(n, std::memory_order_relaxed);
    }
  };
  if (!names.empty()) WorkerPool::Shared().Run(workers, job);
  Long systems = 0;
  for (One& one : found) {
    if (one.ok) {
      // The notice appears only when a further readable system turns up: exactly 4999 of them fill
      // the list without it.
      if (systems >= kMaxSystemRows) {
        ResultRow full;
        full[1] = "Troppi";
        full[2] = "sistemi...";
        r.rows.push_back(std::move(full));
        r.tooMany = true;
        r.end = ScrutinyEnd::Stopped;
        break;
      }
      r.rows.push_back(std::move(one.row));
      r.rows.push_back(ResultRow{});
      ++systems;
    }
    // Tested after the row is added, so a partly read system is still listed. The merge ends at
    // the first stopped system in name order, even if workers finished later ones.
    if (one.stopped) {
      r.end = ScrutinyEnd::Stopped;
      break;
    }
  }
  return r;
}

// ----------------------------------------------------------- drawn column

void ReadMarksFile(const std::filesystem::path& path, Marks& marks) {
  LineSource src(path);
  int n = 1;
  if (src.IsOpen()) {
    std::string_view line;
    for (; n <= 55 && src.Next(line); ++n) {
      std::size_t i = 0;
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      long long v = 0;
      bool any = false, neg = false;
      if (i < line.size() && (line[i] == '-' || line[i] == '+')) neg = line[i++] == '-';
      // The bound on v ends the loop after at most four significant digits, so a long run of
      // digits cannot overflow. Whatever follows the digits is ignored: "12 x" reads as 12, while
      // "1000" is out of range and gives 0.
      while (i < line.size() && line[i] >= '0' && line[i] <= '9' && v < 1000) {
        v = v * 10 + (line[i++] - '0');
        any = true;
      }
      if (neg) v = -v;
      marks[n] = any && v >= 1 && v <= 55 ? static_cast<Long>(v) : 0;
    }
  }
  // `n` carries on from the loop above, so this covers just the entries that got no line, or all
  // 55 when the file did not open.
  for (; n <= 55; ++n)
    if (marks[n] < 1 || marks[n] > 55) marks[n] = 0;
}

bool WriteMarksFile(const std::filesystem::path& path, const Marks& marks, WriteResult* why) {
  std::string out;
  for (int n = 1; n <= 55; ++n) out += NumberItem(marks[n]) + "\r\n";
  const WriteResult r = WriteFileReplacing(path, out);
  if (why) *why = r;
  return r == WriteResult::Ok;
}

std::string WinningMarksDamage(const std::filesystem::path& path) {
  const WholeLinesRead read = ReadWholeLines(path);
  // A file that cannot be opened counts as undamaged; LoadWinningMarks then goes on to
  // ReadMarksFile, which keeps the marks that are in range.
  if (!read.opened) return {};
  if (read.nul) return NulBytesDamage(read);
  // Read as far as its lines go (a mark outside 1..55 reads as 0): only a
  // line that is no number, a cut last line or lines past the 55th are damage.
  if (read.lines.size() > 55) return LineCountDamage(read.lines.size(), 55);
  if (!read.lastEnded) return kLastLineCut;
  for (std::size_t k = 0; k < read.lines.size(); ++k) {
    NumberItems in(read.lines[k]);
    long long v = 0;
    if (in.Next(kLongMin, kLongMax, v) != NumberItems::Got::Value || !in.AtEnd())
      return LineDamage(k + 1, "non è il segno di un numero", read.lines[k]);
  }
  return {};
}

void LoadWinningMarks(const ProgramState& s, Marks& marks, std::string* damage) {
  const std::filesystem::path path = s.Path(kWinningMarksFileRelPath);
  const std::string why = WinningMarksDamage(path);
  if (damage) *damage = why;
  // The check has to come first, because ReadMarksFile turns an unreadable line into 0 without
  // reporting it.
  if (why.empty()) ReadMarksFile(path, marks);
}

bool SaveWinningMarks(const ProgramState& s, const Marks& marks, WriteResult* why) {
  return WriteMarksFile(s.Path(kWinningMarksFileRelPath), marks, why);
}

int CountMarked(const Marks& marks) {
  int c = 0;
  for (int n = 1; n <= 55; ++n) c += marks[n] == 1;
  return c;
}

void MarkNumber(Marks& marks, int n, MarkMode mode) {
  if (n < 1 || n > 55) return;
  switch (mode) {
    case MarkMode::Toggle:
      // A 2 becomes 0 and then falls through to the last branch, so one toggle turns it into 1, or
      // leaves it 0 when five numbers are already marked.
      if (marks[n] == 2) marks[n] = 0;
      if (marks[n] == 1) marks[n] = 0;
      else if (marks[n] == 0 && CountMarked(marks) < 5) marks[n] = 1;
      break;
    case MarkMode::Mark:
      if (CountMarked(marks) < 5) marks[n] = 1;
      break;
    case MarkMode::Unmark: marks[n] = 0; break;
  }
}

UniformSource ClockSeededUniform() {
  // The generator is shared because std::function copies its target: copies of the source continue
  // one sequence instead of repeating it.
  auto gen = std::make_shared<std::mt19937_64>(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); };
}

RandomColumnOutcome DrawRandomColumn(const Bounded<Long, 0, 55>& prediction, Marks& marks, int cap, bool withFixed,
                                     const UniformSource& uniform) {
  RandomColumnOutcome out;
  for (int n = 1; n <= 55; ++n) marks[n] = 0;
  int inPlay = 0;
  for (int n = 1; n <= 55; ++n) inPlay += prediction[n] > 0;
  // A cap of zero or less leaves nothing to draw at random.
  int size = std::min({inPlay, 5, cap});
  int fixed = 0;
  if (withFixed)
    for (int n = 1; n <= 55; ++n)
      if (prediction[n] == 2) {
        marks[n] = 1;
        ++fixed;
        --size;
      }
  // Each fixed number moves one from size to fixed, so the sum is still the minimum taken above.
  // With 8 numbers in play, cap 5 and 2 fixed, size is 3 and the sum 5, which enables the check.
  out.enableCheck = size + fixed > 4;
  for (int i = 0; i < size; ++i) {
    bool left = false;
    // The loop below repeats until it hits an unmarked number in play, so it would never end if
    // none were left.
    for (int n = 1; n <= 55 && !left; ++n) left = marks[n] == 0 && prediction[n] > 0;
    if (!left) {
      out.runScrutiny = false;
      return out;
    }
    int n;
    do {
      // 0.5 gives 28. Rejecting unusable numbers and drawing again keeps the usable ones equally
      // likely; the range test covers a source that returns 1.0, which would give 56.
      n = static_cast<int>(uniform() * 55) + 1;
    } while (n < 1 || n > 55 || marks[n] != 0 || prediction[n] <= 0);
    marks[n] = 1;
  }
  return out;
}

// ----------------------------------------------------------- archive tail

bool LoadArchiveTail(const ProgramState& s, std::vector<std::string>& tail) {
  tail.clear();
  LineSource src(s.Path("zemo\\archivio.cna"));
  if (!src.IsOpen()) return false;
  std::deque<std::string> last;
  std::string_view line;
  while (src.Next(line)) {
    // Dropping the oldest line before adding one keeps at most kArchiveTailSize lines in memory,
    // however long the archive is.
    if (last.size() == static_cast<std::size_t>(kArchiveTailSize)) last.pop_front();
    std::string text(line.substr(0, 29));
    // Short lines are padded with blanks, so every entry has exactly 29 characters.
    text.resize(29, ' ');
    last.push_back(std::move(text));
  }
  // `tail` is filled only after the whole file was read, so an error midway leaves it empty.
  if (src.Failed()) return false;
  tail.assign(last.begin(), last.end());
  return true;
}

std::string ArchiveDateLabel(std::string_view line) {
  // The length is tested first because substr throws when it starts past the end. A short line
  // gives blanks, so the label always has 14 characters.
  std::string date(line.size() > 18 ? line.substr(18, 10) : std::string_view());
  date.resize(10, ' ');
  return "Del " + date;
}

void MarkDrawOfLine(std::string_view line, Marks& marks) {
  for (int n = 0; n <= 55; ++n) marks[n] = 0;
  const Draw d = ParseDrawLine(line);
  for (int n : d.numbers)
    if (n >= 1 && n <= 55) marks[n] = 1;
}

}  // namespace kvt
