/*
 * Merges two saved systems into a third by streaming their columns files into a new one and
 * writing a header file built from both. MergeSystems reads the two counts, then takes one of
 * three paths: plain copy, removal of columns of the second that equal one of the first, or a
 * greedy reduction by GuaranteeReducer. The reducer keeps a table of pending columns and a ring of
 * those last written, both compared as bit masks. Progress goes out through atomic counters while
 * the merge runs. The header is built after the columns because it states how many were written,
 * and both files are put in place by one commit at the end.
 */
#include "system/system_merge.h"

#include <unordered_set>

#include "archive/line_source.h"
#include "core/program_folder.h"
#include "core/safe_file.h"
#include "core/text_file.h"
#include "development/overlap_index.h"
#include "system/columns_file.h"
#include "system/saved_systems.h"

namespace kvt {

namespace {

std::filesystem::path SystemPath(const std::filesystem::path& home, const std::string& name,
                                 const char* extension) {
  return ResolvePath(home, "kvt\\" + name + extension);
}

// The columns of one columns file, line by line.
class ColumnSource {
 public:
  explicit ColumnSource(const std::filesystem::path& path) : in_(path) {}
  bool IsOpen() const { return in_.IsOpen(); }
  // The next line and its column; false at the end, on a read error or
  // when the line is no column.
  bool Next(std::string_view& line, ColumnNumbers& column) {
    if (!in_.Next(line)) return false;
    return ParseMergeColumn(line, column);
  }
  bool Next(ColumnNumbers& column) {
    std::string_view line;
    return Next(line, column);
  }

 private:
  LineSource in_;
};

bool WriteColumn(ReplacingFile& out, const ColumnNumbers& column) {
  std::string line;
  AppendColumnsFileLine(line, column);
  return out.Write(line);
}

// Adds the CR LF itself, so the line must be passed without one.
bool WriteRawLine(ReplacingFile& out, std::string_view line) {
  return out.Write(line) && out.Write("\r\n");
}

// Plain copy of `count` lines (checked to be columns) as they stand.
bool CopyLines(ColumnSource& in, Long count, ReplacingFile& out, MergeCounters& counters, Long shownBase,
               std::unordered_set<std::uint64_t>* masks) {
  std::string_view line;
  ColumnNumbers column;
  for (Long j = 1; j <= count; ++j) {
    // A file with fewer than count lines, or with a line that is no column, ends the copy with
    // false; lines beyond count are never read.
    if (!in.Next(line, column)) return false;
    if (!WriteRawLine(out, line)) return false;
    if (masks) masks->insert(ColumnMask(column));
    // With shownBase 1000, the first line of the second system shows 1001, so the figure runs on
    // across the two copies.
    counters.ColumnsWritten.store(shownBase + j, std::memory_order_relaxed);
  }
  return true;
}

}  // namespace

// Reads five different numbers from the start of the line, in any order. On false, column may
// already hold the numbers read before the bad one.
bool ParseMergeColumn(std::string_view line, ColumnNumbers& column) {
  const char* p = line.data();
  const char* end = p + line.size();
  std::uint64_t seen = 0;
  for (int k = 0; k < 5; ++k) {
    std::uint8_t n = 0;
    if (!ReadColumnsFileNumber(p, end, n)) return false;
    // One bit per number catches a repeat: 7 after an earlier 7 finds bit 7 set and refuses the
    // line. The shift is defined only for n below 64, so this leans on the range
    // ReadColumnsFileNumber lets through.
    if (seen & (1ull << n)) return false;
    seen |= 1ull << n;
    column[static_cast<std::size_t>(k)] = n;
  }
  return true;
}

// count is set only when the answer is Ok; for Empty and Failed it keeps the caller's value.
SystemCountRead ReadSystemColumnCount(const std::filesystem::path& sse, Long& count) {
  // Read by the rule every reader of saved systems goes by: a count that is
  // not a number (or a file in another encoding) is damage, never 0 columns.
  SavedSystem summary;
  if (!ReadSavedSystemSummaryAt(sse, summary)) return SystemCountRead::Failed;
  if (summary.empty) return SystemCountRead::Empty;
  if (!SavedSystemHeadReads(summary)) return SystemCountRead::Failed;
  count = summary.total;
  return SystemCountRead::Ok;
}

// Combines the prediction and extra values of both system files into the text of the new one.
// False only when a file cannot be read; one that ends early still gives a header.
bool WriteMergedHeader(const std::filesystem::path& firstSse, const std::filesystem::path& secondSse,
                       Long columnsWritten, std::string& header) {
  std::string a, b;
  if (!ReadFileBytes(firstSse, a) || !ReadFileBytes(secondSse, b)) return false;
  TextReader ra(std::move(a)), rb(std::move(b));
  // The first 20 numbers of each file are passed over, so both readers stand at the prediction.
  // Their results are not checked here: an early end shows in the loops below.
  long long skip = 0;
  for (int k = 0; k < 20; ++k) {
    ra.ReadInt(skip);
    rb.ReadInt(skip);
  }
  // 2 before 1: a number fixed in either system is fixed, one in play in
  // either is in play. Either file ending leaves the rest at 0.
  auto combine = [](long long x, long long y) { return x == 2 || y == 2 ? 2 : (x == 1 || y == 1 ? 1 : 0); };
  ColumnarPrediction prediction{};
  ColumnarExtra extra{};
  bool more = true;
  // Entries are numbered from 1, so index 0 stays 0. Once a read fails, more also keeps the second
  // loop from running, since later values would no longer line up.
  for (std::size_t i = 1; i <= 55 && more; ++i) {
    long long x = 0, y = 0;
    more = ra.ReadInt(x) && rb.ReadInt(y);
    if (more) prediction[i] = combine(x, y);
  }
  for (std::size_t i = 1; i <= 10 && more; ++i) {
    long long x = 0, y = 0;
    more = ra.ReadInt(x) && rb.ReadInt(y);
    if (more) extra[i] = combine(x, y);
  }
  header = ColumnarHeaderText(columnsWritten, prediction, extra, "Sistema Unito");
  return true;
}

// Outcomes are returned, not thrown. The counts of written and eliminated columns enter the result
// only on MergeCompleted, while FirstColumnCount is set as soon as it is known, so it is there
// even when the first system is refused as too large.
SystemMergeResult MergeSystems(const std::filesystem::path& home, const MergeRequest& request,
                         const std::atomic<bool>& stop, MergeCounters& counters) {
  SystemMergeResult result;
  counters.ColumnsWritten = 0;
  counters.ColumnsEliminated = 0;
  counters.Finishing = false;
  auto fail = [&](MergeOutcome outcome) {
    result.outcome = outcome;
    return result;
  };

  const auto firstSse = SystemPath(home, request.FirstSystemName, ".sse");
  const auto secondSse = SystemPath(home, request.SecondSystemName, ".sse");
  Long n1 = 0, n2 = 0;
  switch (ReadSystemColumnCount(firstSse, n1)) {
    case SystemCountRead::Empty: return fail(MergeOutcome::MergeEmptySystemFile);
    case SystemCountRead::Failed: return fail(MergeOutcome::MergeFileError);
    case SystemCountRead::Ok: break;
  }
  result.FirstColumnCount = n1;
  if (n1 > kMergeFirstLimit) return fail(MergeOutcome::MergeFirstTooLarge);
  switch (ReadSystemColumnCount(secondSse, n2)) {
    case SystemCountRead::Empty: return fail(MergeOutcome::MergeEmptySystemFile);
    case SystemCountRead::Failed: return fail(MergeOutcome::MergeFileError);
    case SystemCountRead::Ok: break;
  }

  ColumnSource first(SystemPath(home, request.FirstSystemName, ".cna"));
  ColumnSource second(SystemPath(home, request.SecondSystemName, ".cna"));
  if (!first.IsOpen() || !second.IsOpen()) return fail(MergeOutcome::MergeFileError);
  // Both new files go to temporaries, put in place together at the end; a
  // failure leaves any older files of that name as they were.
  ReplacingSet set;
  const auto newCna = SystemPath(home, request.MergedSystemName, ".cna");
  const auto newSse = SystemPath(home, request.MergedSystemName, ".sse");
  ReplacingFile& out = set.Add(newCna);
  // A write that failed is told apart from a source that is damaged: both
  // end the run, but only the second is the sources' fault.
  auto notWritten = [&](WriteResult why, const std::filesystem::path& file) {
    result.outcome = MergeOutcome::MergeNotWritten;
    result.WriteFailure = why == WriteResult::DiskFull ? WriteResult::DiskFull : WriteResult::Failed;
    result.UnwrittenFile = file.filename().string();
    return result;
  };
  auto failed = [&] {
    return out.Status() != WriteResult::Ok ? notWritten(out.Status(), newCna) : fail(MergeOutcome::MergeFileError);
  };
  if (!out.IsOpen()) return notWritten(out.Status(), newCna);

  Long written = 0, eliminated = 0;
  // An option outside 2 to 4, with EliminateEqual at 1, falls to the removal of equal columns.
  const bool reduced = request.EliminateEqual == 1 && request.MergeOption >= 2 && request.MergeOption <= 4;
  if (request.EliminateEqual == 0) {
    if (!CopyLines(first, n1, out, counters, 0, nullptr)) return failed();
    if (!CopyLines(second, n2, out, counters, n1, nullptr)) return failed();
    written = n1 + n2;
  } else if (!reduced) {
    // Equal as sets: the same five numbers in any order.
    std::unordered_set<std::uint64_t> firstMasks;
    // Only the first system's masks are kept. Columns repeated inside one system therefore stay:
    // with 3 columns in the first and 4 in the second, one of them equal to a column of the first,
    // 6 are written and 1 eliminated.
    firstMasks.reserve(static_cast<std::size_t>(n1) * 2 + 1);
    if (!CopyLines(first, n1, out, counters, 0, &firstMasks)) return failed();
    written = n1;
    ColumnNumbers column;
    for (Long j = 1; j <= n2; ++j) {
      if (!second.Next(column)) return failed();
      if (firstMasks.count(ColumnMask(column))) {
        counters.ColumnsEliminated.store(++eliminated, std::memory_order_relaxed);
        continue;
      }
      if (!WriteColumn(out, column)) return failed();
      counters.ColumnsWritten.store(++written, std::memory_order_relaxed);
    }
  } else {
    GuaranteeReducer reducer;
    auto next = [&](bool fromFirst, ColumnNumbers& column) {
      return (fromFirst ? first : second).Next(column);
    };
    auto write = [&](const ColumnNumbers& column) { return WriteColumn(out, column); };
    // A stop is not a failure here: the call returns true and the columns written so far are saved
    // as the merged system.
    if (!reducer.ReduceWithGuarantee(n1, n2, request.MergeOption, next, write, stop, counters))
      return failed();
    written = reducer.ColumnsWritten();
    // Columns never read after a stop count as eliminated.
    eliminated = n1 + n2 - written;
  }
  // The buffer is emptied before the header is built, so a late write error ends the run before
  // the count is put into the header.
  if (!out.FlushBuffer()) return failed();
  counters.ColumnsWritten = written;
  counters.ColumnsEliminated = eliminated;

  std::string header;
  if (!WriteMergedHeader(firstSse, secondSse, written, header)) return fail(MergeOutcome::MergeFileError);
  if (!set.AddBytes(newSse, header)) return notWritten(set.Status(), newSse);
  if (written > kMergeLongFinish) counters.Finishing = true;
  const WriteResult committed = set.Commit();
  counters.Finishing = false;
  if (committed != WriteResult::Ok) return notWritten(committed, newCna);

  result.outcome = MergeOutcome::MergeCompleted;
  result.ColumnsWritten = written;
  result.ColumnsEliminated = eliminated;
  return result;
}

// ------------------------------------------------------------- reduction

GuaranteeReducer::GuaranteeReducer()
    : pending_(kPendingLimit + 2), pendingMask_(kPendingLimit + 2), ringMask_(kRingSize + 2) {}

// A and B cover each other when they share at least k numbers.
bool GuaranteeReducer::Covers(std::uint64_t a, std::uint64_t b) const { return SharedNumbers(a, b) >= k_; }

void GuaranteeReducer::Publish() {
  counters_->ColumnsWritten.store(written_, std::memory_order_relaxed);
  counters_->ColumnsEliminated.store(eliminated_, std::memory_order_relaxed);
}

// Fills the hole with the last row, so row order is not kept and row j holds a different column
// afterwards. A caller walking the table must look at j again.
void GuaranteeReducer::RemovePendingRow(int j) {
  pending_[static_cast<std::size_t>(j)] = pending_[static_cast<std::size_t>(pendingCount_)];
  pendingMask_[static_cast<std::size_t>(j)] = pendingMask_[static_cast<std::size_t>(pendingCount_)];
  --pendingCount_;
}

// Counts, for each pending row, how many rows it covers, itself included, then starts the
// selection. False means either a stop or a failed write; failed_ tells them apart.
bool GuaranteeReducer::CountCoverage() {
  for (int i = 1; i <= pendingCount_; ++i) pending_[static_cast<std::size_t>(i)].coverage = 1;
  for (int i = 1; i <= pendingCount_; ++i) {
    const std::uint64_t a = pendingMask_[static_cast<std::size_t>(i)];
    Long found = 0;
    // Each pair is compared once and credited to both sides. If row 2 covers rows 1 and 3, which
    // do not cover each other, the counts become 2, 3 and 2, and row 2 is taken first.
    for (int j = i + 1; j <= pendingCount_; ++j) {
      if (Covers(a, pendingMask_[static_cast<std::size_t>(j)])) {
        ++found;
        ++pending_[static_cast<std::size_t>(j)].coverage;
      }
    }
    pending_[static_cast<std::size_t>(i)].coverage += found;
    if (stop_->load(std::memory_order_relaxed)) return false;
  }
  return SelectCoveringColumns();
}

// Greedy choice: writes the column covering the most pending rows, drops the rows it covers and
// repeats.
bool GuaranteeReducer::SelectCoveringColumns() {
  for (;;) {
    // The largest count; on equal counts the lowest row.
    int best = 0;
    Long bestCount = 0;
    for (int r = 1; r <= pendingCount_; ++r) {
      if (pending_[static_cast<std::size_t>(r)].coverage > bestCount) {
        bestCount = pending_[static_cast<std::size_t>(r)].coverage;
        best = r;
      }
    }
    if (bestCount == 0) return true;
    const ColumnNumbers current = pending_[static_cast<std::size_t>(best)].column;
    const std::uint64_t mask = pendingMask_[static_cast<std::size_t>(best)];
    // The counts are lazy: recount the candidate before taking it.
    Long c = 0;
    for (int j = 1; j <= pendingCount_; ++j)
      if (Covers(mask, pendingMask_[static_cast<std::size_t>(j)])) ++c;
    // Rows only leave during the selection, so a stored count can be too high but never too low. A
    // candidate whose recount still equals the stored maximum is therefore a true maximum;
    // otherwise the lower count is stored and the search starts again.
    if (c < bestCount) {
      pending_[static_cast<std::size_t>(best)].coverage = c;
      continue;
    }
    ++written_;
    // The ring fills slots 1 to kRingSize, then overwrites from slot 1 on, so the oldest written
    // column is forgotten first.
    if (ringCount_ < kRingSize) {
      ringMask_[static_cast<std::size_t>(++ringCount_)] = mask;
    } else {
      if (ringPosition_ == kRingSize) ringPosition_ = 0;
      ringMask_[static_cast<std::size_t>(++ringPosition_)] = mask;
    }
    if (!(*write_)(current)) {
      failed_ = true;
      return false;
    }
    // What it covers leaves the table, the last row moving into each hole.
    for (int j = 1; j <= pendingCount_;) {
      if (Covers(mask, pendingMask_[static_cast<std::size_t>(j)])) {
        RemovePendingRow(j);
        eliminated_ = readFirst_ + readSecond_ - pendingCount_;
      } else {
        ++j;
      }
    }
    if (stop_->load(std::memory_order_relaxed)) return false;
    Publish();
    // During reading the selection ends once kPendingKeep rows or fewer remain, leaving those to
    // be weighed against columns still to come. In the final flush it goes on until the table is
    // empty.
    if (pendingCount_ <= kPendingKeep && !finalFlush_) return true;
  }
}

// Reads all of the first system before the second. Returns false when a column cannot be read or
// written, true at the end or on a stop; a stop while reading leaves the pending rows unwritten.
bool GuaranteeReducer::ReduceWithGuarantee(Long n1, Long n2, int mergeOption, const NextColumn& next,
                                           const WriteColumn& write, const std::atomic<bool>& stop,
                                           MergeCounters& counters) {
  // Option 2 asks for 4 shared numbers, option 3 for 3 and option 4 for 2, so a higher option lets
  // one column cover more.
  k_ = 6 - mergeOption;
  pendingCount_ = ringCount_ = ringPosition_ = lastRingHit_ = 0;
  readFirst_ = readSecond_ = written_ = eliminated_ = 0;
  finalFlush_ = failed_ = false;
  // These pointers refer to the caller's arguments and are good only during this call, in which
  // CountCoverage and SelectCoveringColumns use them.
  write_ = &write;
  stop_ = &stop;
  counters_ = &counters;

  ColumnNumbers current{};
  std::uint64_t mask = 0;
  for (;;) {
    if (readFirst_ < n1) {
      if (!next(true, current)) return false;
      ++readFirst_;
      mask = ColumnMask(current);
    } else {
      // A column of the second system covered by a pending one is dropped
      // at once, without touching the figures.
      bool found = false;
      while (readSecond_ < n2) {
        if (!next(false, current)) return false;
        ++readSecond_;
        mask = ColumnMask(current);
        bool covered = false;
        for (int r = 1; r <= pendingCount_; ++r) {
          if (Covers(pendingMask_[static_cast<std::size_t>(r)], mask)) {
            covered = true;
            break;
          }
        }
        if (!covered) {
          found = true;
          break;
        }
      }
      if (!found) break;
    }

    if (written_ > 0) {
      // Tries the slot that covered an earlier column before scanning the whole ring. Slots start
      // at 1, so 0 means no hit yet.
      if (lastRingHit_ > 0 && lastRingHit_ < ringCount_ &&
          Covers(ringMask_[static_cast<std::size_t>(lastRingHit_)], mask))
        continue;
      bool covered = false;
      for (int r = 1; r <= ringCount_; ++r) {
        if (Covers(ringMask_[static_cast<std::size_t>(r)], mask)) {
          lastRingHit_ = r;
          eliminated_ = readFirst_ + readSecond_ - pendingCount_;
          Publish();
          covered = true;
          break;
        }
      }
      if (covered) continue;
      // One past the last slot switches the shortcut off until a later scan hits or the ring has
      // grown beyond that slot, which then holds a valid mask.
      lastRingHit_ = ringCount_ + 1;
    }

    ++pendingCount_;
    pending_[static_cast<std::size_t>(pendingCount_)] = Row{0, current};
    pendingMask_[static_cast<std::size_t>(pendingCount_)] = mask;
    if (pendingCount_ > kPendingLimit) {
      // The result is not needed: a failed write shows in failed_, and a stop is seen by the test
      // at the end of the loop.
      CountCoverage();
      if (failed_) return false;
    }
    if (stop.load(std::memory_order_relaxed)) return true;
  }

  if (pendingCount_ > 0) {
    finalFlush_ = true;
    CountCoverage();
    if (failed_) return false;
  }
  Publish();
  return true;
}

}  // namespace kvt
