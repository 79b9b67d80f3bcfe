/*
 * Walks the lines of the crossword, cuts them into runs of numbered cells and turns a run of more
 * than four cells into columns appended to the store. RunCrosswordDevelopment grows the store,
 * probes the index file, lets CrosswordRun::Run do the walk and then writes the index bytes.
 * During the walk marks_ carries the current run's numbers from Run to DevelopLineSystem, which
 * picks a guarantee code and hands over to the integral or the table developer; both append
 * through StoreColumn. A full store or an unusable table sets ended_, an outside request sets
 * stop_, and Stopping() joins the two so that the loops unwind.
 */
#include "crossword/crossword_development.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/safe_file.h"
#include "core/text_file.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_lines.h"
#include "development/overlap_index.h"
#include "reduced/reduced_lookup.h"

namespace kvt {

namespace {

// Indexed by guarantee code: 0 integral, 1 to 3 reduced, 4 to 6 orthogonal. DevelopLineSystem
// branches on the same ranges, so the order must stay.
constexpr std::array<const char*, 7> kTypeTexts{
    "Sistema Integrale",
    "Sistema Ridotto Garanzia 4 su 5 Numeri",
    "Sistema Ridotto Garanzia 3 su 5 Numeri",
    "Sistema Ridotto Garanzia 2 su 5 Numeri",
    "Sistema Ortogonale Garanzia 4 su 4 Numeri",
    "Sistema Ortogonale Garanzia 3 su 3 Numeri",
    "Sistema Ortogonale Garanzia 2 su 2 Numeri",
};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The table of an orthogonal guarantee one hit above the fixed count: every
// number in play once, in rows of 5 - fixed positions beside the fixed
// positions 1..fixed; the last row is completed with the first positions in
// play. No file holds it: any line of such a guarantee gets it here.
ReducedLookup SingleCoverTable(int inPlay, int fixed) {
  ReducedLookup table;
  table.status = ReducedTableStatus::Found;
  const int width = 5 - fixed;
  RowMarks fixedMarks = 0;
  for (int p = 1; p <= fixed; ++p) fixedMarks |= RowMarks{1} << p;
  for (int first = 0; first < inPlay; first += width) {
    RowMarks row = fixedMarks;
    // Plain positions start after the fixed ones, and an index past the end wraps to the start.
    // With 7 in play and 3 fixed the width is 2: the rows add positions 4-5, 6-7, 8-9, and the
    // last one 10 with 4 again.
    for (int i = 0; i < width; ++i) row |= RowMarks{1} << (fixed + 1 + (first + i < inPlay ? first + i : first + i - inPlay));
    table.marks.push_back(row);
  }
  return table;
}

long long Choose5(int n) {
  if (n < 5) return 0;
  long long c = 1;
  // The division leaves no remainder, because c is a binomial coefficient after each step: for n =
  // 7 it runs 7, 21, 35, 35, 21.
  for (int i = 0; i < 5; ++i) c = c * (n - i) / (i + 1);
  return c;
}

// The walk's state for one run.
class CrosswordRun {
 public:
  CrosswordRun(const CrosswordRunInput& input, ColumnsState& columns, ReducedState& reduced,
               const std::atomic<bool>& stop, CrosswordRunProgress& progress)
      : in_(input), cw_(input.crossword), c_(columns), reduced_(reduced), stop_(stop), progress_(progress) {
    // The smaller of the two limits, so that StoreColumn never writes past the rows really
    // allocated.
    capacity_ = std::min(c_.StoreCapacity, c_.ColumnsStore.Capacity());
    // One bit per possible column, rounded up to whole 64-bit words. The vector stays empty when
    // duplicates are kept, and Remember and StoreColumn take that emptiness as the switch.
    if (cw_.CrosswordRemoveDuplicates == 1) earlier_.assign((SubsetRankCount(5) + 63) / 64, 0);
    // Columns already in the store count as earlier ones.
    for (Long i = 1; i <= c_.StoredColumnCount; ++i) Remember(c_.ColumnsStore.Rows()[static_cast<std::size_t>(i)]);
  }

  CrosswordRunResult Run();

 private:
  bool Stopping() const { return ended_ || stop_.load(std::memory_order_relaxed); }
  // The first reason wins; a later call leaves result_.end alone.
  void End(CrosswordRunEnd why) {
    if (!ended_) result_.end = why;
    ended_ = true;
  }
  void Remember(const ColumnNumbers& col) {
    if (earlier_.empty()) return;
    const std::uint32_t r = SubsetRank(col.data(), 5);
    earlier_[r / 64] |= std::uint64_t{1} << (r % 64);
  }
  // Needs a filled earlier_; StoreColumn tests for that before calling.
  bool Earlier(const ColumnNumbers& col) const {
    const std::uint32_t r = SubsetRank(col.data(), 5);
    return (earlier_[r / 64] >> (r % 64)) & 1u;
  }
  // Appends one column, or counts it as equal to an earlier system's.
  void StoreColumn(const ColumnNumbers& col);
  void DevelopLineSystem(int familyElement, int cells, int fixedCells);
  void DevelopIntegralLineSystem();
  void DevelopTableLineSystem(bool orthogonal, int k);

  const CrosswordRunInput& in_;
  const CrosswordState& cw_;
  ColumnsState& c_;
  ReducedState& reduced_;
  const std::atomic<bool>& stop_;
  CrosswordRunProgress& progress_;
  CrosswordRunResult result_;
  Long capacity_ = 0;
  bool ended_ = false;
  std::vector<std::uint64_t> earlier_;  // a bit per column rank, when removing
  NumberMarks marks_{};                 // the run's numbers: 1 plain, 2 fixed
  // Counts of different plain and fixed numbers in marks_. DevelopLineSystem refreshes them before
  // either developer reads them.
  int inPlay_ = 0;
  int fixed_ = 0;
  std::string lineText_;
};

void CrosswordRun::StoreColumn(const ColumnNumbers& col) {
  // Tested before the capacity, so a duplicate met when the store is full is counted as removed
  // and does not end the run.
  if (!earlier_.empty() && Earlier(col)) {
    ++result_.removed;
    progress_.removed.store(result_.removed, std::memory_order_relaxed);
    return;
  }
  if (c_.StoredColumnCount >= capacity_) {
    End(CrosswordRunEnd::StoreFull);
    result_.messages.push_back(CrosswordMemoryMessage(static_cast<long long>(c_.StoredColumnCount) + 1, c_.StoreCapacity));
    return;
  }
  // Stored columns are numbered from 1, so the count is raised first and then serves as the index
  // of the new row.
  ++c_.StoredColumnCount;
  c_.ColumnsStore.Rows()[static_cast<std::size_t>(c_.StoredColumnCount)] = col;
  progress_.stored.store(c_.StoredColumnCount, std::memory_order_relaxed);
}

void CrosswordRun::DevelopLineSystem(int familyElement, int cells, int fixedCells) {
  // Counts numbers, not cells: five cells holding 3, 8, 8, 20 and 41 give only four numbers and
  // develop nothing, though those played plain are still noted in result_.played.
  inPlay_ = fixed_ = 0;
  for (int n = 1; n <= 55; ++n) {
    if (marks_[static_cast<std::size_t>(n)] == 1) {
      ++inPlay_;
      result_.played[static_cast<std::size_t>(n)] = 1;
    } else if (marks_[static_cast<std::size_t>(n)] == 2) {
      ++fixed_;
    }
  }
  // Fewer than five different numbers make no system.
  if (inPlay_ + fixed_ < 5) return;
  const int code = LineSystemCode(cw_, familyElement, inPlay_, fixed_);
  if (code < 0 || code > 6) return;
  ++result_.systems;
  progress_.systems.store(result_.systems, std::memory_order_relaxed);
  // Columns of one system are compared only with earlier systems' columns.
  const Long first = c_.StoredColumnCount + 1;
  // Codes 0 to 3 give factors 1 to 4; an orthogonal system leaves the factor of the system before
  // it.
  if (code <= 3) result_.reductionFactor = code + 1;
  if (code == 0) {
    DevelopIntegralLineSystem();
  } else if (code <= 3) {
    // k is the guaranteed hit count: codes 1, 2, 3 give 4, 3, 2 here, and codes 4, 5, 6 give 4, 3,
    // 2 in the orthogonal branch.
    DevelopTableLineSystem(false, 5 - code);
  } else {
    DevelopTableLineSystem(true, 8 - code);
  }
  for (Long i = first; i <= c_.StoredColumnCount; ++i) Remember(c_.ColumnsStore.Rows()[static_cast<std::size_t>(i)]);
  lineText_ += LineSystemDescription(code, cells, fixedCells);
}

void CrosswordRun::DevelopIntegralLineSystem() {
  std::array<std::uint8_t, 56> x{};
  int n = 0;
  std::uint64_t fixedMask = 0;
  // Going up through the values leaves x ascending, so every column built from it is ascending
  // too. Values reach 55 at most and fit the 64-bit masks.
  for (int v = 1; v <= 55; ++v) {
    if (marks_[static_cast<std::size_t>(v)] == 0) continue;
    x[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(v);
    if (marks_[static_cast<std::size_t>(v)] == 2) fixedMask |= std::uint64_t{1} << v;
  }
  if (n < 5) {
    End(CrosswordRunEnd::Stopped);
    return;
  }
  const long long total = Choose5(n);
  long long done = 0;
  progress_.barTwips.store(30, std::memory_order_relaxed);
  auto bit = [&](int i) { return std::uint64_t{1} << x[static_cast<std::size_t>(i)]; };
  ColumnNumbers col{};
  for (int i1 = 0; i1 < n - 4; ++i1) {
    col[0] = x[static_cast<std::size_t>(i1)];
    for (int i2 = i1 + 1; i2 < n - 3; ++i2) {
      col[1] = x[static_cast<std::size_t>(i2)];
      const std::uint64_t m2 = bit(i1) | bit(i2);
      for (int i3 = i2 + 1; i3 < n - 2; ++i3) {
        col[2] = x[static_cast<std::size_t>(i3)];
        const std::uint64_t m3 = m2 | bit(i3);
        for (int i4 = i3 + 1; i4 < n - 1; ++i4) {
          col[3] = x[static_cast<std::size_t>(i4)];
          const std::uint64_t m4 = m3 | bit(i4);
          for (int i5 = i4 + 1; i5 < n; ++i5) {
            ++done;
            // Keeps only columns that hold all the fixed numbers. With 7 numbers, 2 of them fixed,
            // 10 of the 21 combinations pass; done has already counted the skipped ones, so the
            // bar still reaches its full 4300.
            if (fixed_ > 0 && __builtin_popcountll((m4 | bit(i5)) & fixedMask) != fixed_) continue;
            col[4] = x[static_cast<std::size_t>(i5)];
            StoreColumn(col);
            if (ended_) return;
          }
        }
      }
      // Progress and the stop request are handled once per pair of leading numbers, which keeps
      // the atomics out of the innermost loops. Leaving here on a stop does not set ended_; Run
      // fills in the reason at its end.
      progress_.barTwips.store(static_cast<long>(done * 4300 / total), std::memory_order_relaxed);
      if (Stopping()) return;
    }
  }
}

void CrosswordRun::DevelopTableLineSystem(bool orthogonal, int k) {
  // The lookups take the fixed count and the key from reduced_, so both are set before either is
  // called.
  reduced_.FixedCount = static_cast<std::int16_t>(fixed_);
  reduced_.ReducedKey = LineSystemKey(orthogonal, inPlay_, fixed_, k);
  std::vector<MessageRequest>& boxes = result_.messages;
  // This code runs on a worker thread, so boxes raised by the lookup are collected for the caller
  // to show later.
  const LookupContext context{in_.home, [&boxes](const MessageRequest& m) { boxes.push_back(m); }};
  // Orthogonal with one hit more than the fixed count, for example k = 3 with 2 fixed: the rows
  // are built in memory instead of looked up. A system of just five numbers is left to the lookup
  // and its no-table key.
  const bool singleCover = orthogonal && k - fixed_ == 1 && inPlay_ + fixed_ > 5;
  const ReducedLookup table = singleCover ? SingleCoverTable(inPlay_, fixed_)
                              : orthogonal ? ApriRidProgramma2(reduced_, context)
                                           : ApriRidProgramma(reduced_, context);
  // A reduced table must have fewer than 200000 rows; an orthogonal one has no such limit.
  const bool accepted = table.status == ReducedTableStatus::Found && table.Count() > 0 &&
                        (orthogonal || table.Count() < 200000);
  if (!accepted) {
    // An incompatible table ends the run in the same way, but without the text about missing
    // tables.
    if (table.status != ReducedTableStatus::NotCompatible) {
      result_.missingTableText = "Mancano dei Ridotti:" + reduced_.ReducedKey +
                                 "\nNell'aggiornamento non sono inseriti i ridotti\n"
                                 "si consiglia di scaricare l'intero programma.\ne reinstallare il programma.";
    }
    End(CrosswordRunEnd::MissingTable);
    return;
  }
  std::vector<ColumnNumbers> rows;
  // A table that does not fit tells so itself; none of its rows is stored.
  if (!MapReducedPositionsToNumbers(table, marks_, reduced_.ReducedKey, context, rows, true)) {
    End(CrosswordRunEnd::MissingTable);
    return;
  }
  for (const ColumnNumbers& row : rows) {
    StoreColumn(row);
    if (ended_) return;
  }
}

CrosswordRunResult CrosswordRun::Run() {
  TextWriter index;
  const std::vector<CrosswordLine> lines = CrosswordLines(cw_);
  const bool secondary = CrosswordFamilyWalked(5000, cw_.CrosswordRows, cw_.CrosswordColumns,
                                               cw_.CrosswordMainDiagonals == 1, true) &&
                         cw_.CrosswordSecondaryDiagonals == 1;
  // Starts from the columns already stored, so that the first line is not credited with them.
  Long lastRecorded = c_.StoredColumnCount;
  int familyElement = 2;
  for (int marker : kCrosswordLineMarkers) {
    if (marker >= 6000 && !secondary) break;
    index.Text(std::to_string(marker)).NextZone().Text("0").EndLine();
    // A marker not named here keeps the element of the marker before it, so familyElement has to
    // live outside the loop.
    if (marker == 1000) familyElement = 2;
    if (marker == 2000) familyElement = 1;
    if (marker == 3000) familyElement = 3;
    if (marker == 5000) familyElement = 4;
    for (const CrosswordLine& line : lines) {
      if (line.marker != marker) continue;
      marks_.fill(0);
      lineText_.clear();
      int cells = 0;
      int fixedCells = 0;
      for (int i = 0; i < line.length; ++i) {
        const int code = cw_.CrosswordGrid(line.RowAt(i), line.ColAt(i));
        if (IsNumberedCell(code)) {
          const bool isFixed = IsFixedCell(code);
          marks_[static_cast<std::size_t>(CellNumber(code))] = isFixed ? 2 : 1;
          ++cells;
          fixedCells += isFixed ? 1 : 0;
          continue;
        }
        // An empty or black cell closes the run. Runs of four cells or fewer are dropped, and one
        // line can develop several systems, whose descriptions gather in lineText_.
        if (cells > 4) DevelopLineSystem(familyElement, cells, fixedCells);
        if (Stopping()) break;
        marks_.fill(0);
        cells = fixedCells = 0;
      }
      // The run that reaches the end of the line has no closing cell and is developed here. After
      // a stop inside the loop, cells still holds the old count, hence the test first.
      if (!Stopping() && cells > 4) DevelopLineSystem(familyElement, cells, fixedCells);
      if (Stopping()) break;
      if (c_.StoredColumnCount != lastRecorded) {
        // Only a line that added columns gets an entry, and the number written is one past its
        // last column: a line that takes the count from 0 to 21 writes 22. A line cut short by a
        // stop has already left the loop and gets none.
        index.Number(line.lineNumber).NextZone().Number(static_cast<long long>(c_.StoredColumnCount) + 1).EndLine();
        index.Line(lineText_);
        lastRecorded = c_.StoredColumnCount;
      }
    }
    if (Stopping()) break;
  }
  // A reason recorded through End has precedence over the user's stop.
  if (!ended_ && stop_.load()) result_.end = CrosswordRunEnd::Stopped;
  progress_.barTwips.store(-1);
  result_.indexBytes = index.Bytes();
  return std::move(result_);
}

}  // namespace

std::string LineSystemTypeText(int code) {
  std::string t = kTypeTexts[static_cast<std::size_t>(code >= 0 && code <= 6 ? code : 0)];
  t.resize(kTypeTextWidth, ' ');
  return t;
}

std::string LineSystemKey(bool orthogonal, int inPlay, int fixed, int k) {
  // Five numbers make a single column, and fixed numbers that reach k leave no hit to guarantee,
  // so neither case has a table to name.
  if (inPlay + fixed <= 5 || fixed >= k) return orthogonal ? kNoTableKeyO : kNoTableKeyR;
  // Fixed numbers stand in every column, so the table only covers the remaining places and hits.
  // With 10 plain, 2 fixed and k = 4, g is 2 and w is 3: "R3N10F0G23" or "O3N10F0G22V01".
  const int g = k - fixed;
  const int w = 5 - fixed;
  const std::string head = std::string(orthogonal ? "O" : "R") + std::to_string(w) + "N" + TwoDigits(inPlay) + "F0G";
  return orthogonal ? head + std::to_string(g) + std::to_string(g) + "V01" : head + std::to_string(g) + std::to_string(w);
}

int LineSystemCode(const CrosswordState& cw, int familyElement, int inPlay, int fixed) {
  switch (cw.CrosswordMode) {
    case 1: return cw.CrosswordGuarantees[5];
    case 2: return cw.CrosswordGuarantees[std::clamp(familyElement, 0, 6)];
    case 3: {
      const int length = inPlay + fixed;
      // Keeps the row within 1..84; anything outside is developed as integral. Length 12 with 2
      // fixed reads row 1 + 4 * 7 + 2 = 31.
      if (length < 5 || length > 25 || fixed > 3) return 0;
      return cw.CrosswordAdvancedTable[AdvancedTableRow(length, fixed)];
    }
    default: return -1;
  }
}

std::string LineSystemDescription(int code, int cells, int fixedCells) {
  std::string played = std::to_string(cells - fixedCells);
  // Pads a single digit to two characters; the max keeps resize from cutting a longer number.
  played.resize(std::max<std::size_t>(2, played.size()), ' ');
  return LineSystemTypeText(code) + "Numeri " + played + " + " + Str(fixedCells) + " Fisse     ";
}

MessageRequest CrosswordMemoryMessage(long long total, Long capacity) {
  MessageRequest m;
  m.style = 113;
  m.caption = "Memoria Insufficiente:";
  m.lines = {"", "Troppe Colonne" + Str(total), "Con questa memoria si possono",
             "memorizzare Max = " + Str(capacity) + "   Colonne"};
  return m;
}

CrosswordRunResult RunCrosswordDevelopment(const CrosswordRunInput& input, ColumnsState& columns,
                                           ReducedState& reduced, const std::atomic<bool>& stop,
                                           CrosswordRunProgress& progress) {
  if (columns.ColumnsStore.Capacity() < columns.StoreCapacity) {
    // The store grows to its capacity keeping the columns it holds.
    ColumnMatrix grown;
    grown.Allocate(columns.StoreCapacity);
    const auto held = columns.ColumnsStore.Rows();
    std::copy(held.begin(), held.end(), grown.Rows().begin());
    std::swap(columns.ColumnsStore, grown);
  }
  // An index file that cannot be made stops the run before anything is
  // developed; the finished one replaces it once whole.
  if (WriteFileReplacing(input.indexPath, std::string_view()) != WriteResult::Ok) {
    CrosswordRunResult refused;
    refused.end = CrosswordRunEnd::IndexUnwritable;
    return refused;
  }
  CrosswordRun run(input, columns, reduced, stop, progress);
  CrosswordRunResult result = run.Run();
  // Written after a stopped run too, with the lines finished so far. A failed write changes only
  // the result of a completed run, so an earlier reason to stop is not hidden.
  if (WriteFileReplacing(input.indexPath, result.indexBytes) != WriteResult::Ok && !result.Stopped())
    result.end = CrosswordRunEnd::IndexUnwritable;
  return result;
}

}  // namespace kvt
