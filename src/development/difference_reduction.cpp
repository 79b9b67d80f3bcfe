/*
 * Thins the passed columns of a run, keeping one column for those near it, and sends what the
 * store cannot hold to an overflow. Begin takes the run and indexes the rows already stored.
 * PassColumn checks a column against the kept rows and puts it in the block; a block over its
 * trigger is scored and reduced to its floor, and FinishRun empties what is left. A failure is
 * held in errorNumber_, which Stopped() treats like a stop request, so both end a run the same
 * way.
 */
#include "development/difference_reduction.h"

#include "conditions/engine/development_statistics.h"
#include "core/text_file.h"

namespace kvt {

void AppendOverflowLine(std::string& out, const ColumnNumbers& column) {
  for (std::uint8_t n : column) {
    out += ' ';
    if (n >= 10) out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
    out += ' ';
  }
  out += "\r\n";
}

MessageRequest RunFailureMessage(int errorNumber, const std::string& contactLine) {
  MessageRequest m;
  m.style = 113;
  if (errorNumber == kErrorDiskFull) {
    m.caption = "Disco pieno:";
    m.lines[2] = "Spazio sul disco esaurito elaborazione interrotta";
  } else {
    m.caption = "Errore:";
    m.lines[0] = "Errore  imprevisto  N° = " + Str(errorNumber);
    m.lines[1] = contactLine;
    m.lines[2] = "con il numero dell'errore e Il nome";
    m.lines[3] = "della finestra dove si e verificato grazie.";
  }
  return m;
}

namespace {
// Everything but DiskFull becomes error 75, Ok included, so this is asked only once a write or
// commit has failed.
int ErrorOf(WriteResult r) { return r == WriteResult::DiskFull ? kErrorDiskFull : kErrorWriteFailed; }
}  // namespace

bool OverflowLineWriter::Append(const ColumnNumbers& column, int& errorNumber) {
  line_.clear();
  AppendOverflowLine(line_, column);
  if (!file_.Write(line_)) {
    errorNumber = ErrorOf(file_.Status());
    return false;
  }
  ++lines_;
  return true;
}

bool OverflowLineWriter::Commit(int& errorNumber) {
  const WriteResult r = file_.Commit();
  if (r == WriteResult::Ok) return true;
  errorNumber = ErrorOf(r);
  return false;
}


// --- DifferenceReduction ---

void DifferenceReduction::Begin(const DifferenceReductionRun& run, Long reductionFactor) {
  run_ = run;
  shared_ = NearShared(reductionFactor);
  block_.Reset(shared_);
  MoreColumnsPending = 0;
  LastNearRow = 0;
  errorNumber_ = 0;
  nearIndex_.Reset(shared_);
  const ColumnsState& c = *run_.columns;
  const auto rows = c.ColumnsStore.Rows();
  // Rows count from 1, and the smaller of the two counts keeps the loop inside the matrix.
  const Long n = std::min(c.StoredColumnCount, c.ColumnsStore.Capacity());
  if (run_.indexKeptRows)
    for (Long r = 1; r <= n; ++r) nearIndex_.Add(r, rows[static_cast<std::size_t>(r)]);
}

bool DifferenceReduction::Stopped() const {
  return errorNumber_ != 0 || (run_.StopRequest && run_.StopRequest->load(std::memory_order_relaxed));
}

DifferenceReduction::NearRow DifferenceReduction::CheckAgainstKeptRows(const ColumnNumbers& column) {
  const ColumnsState& c = *run_.columns;
  // The last rejecting row is tried before the index. The range test also covers 0, which means no
  // row yet. A hit here need not be the first near row, which is why byScan is false.
  if (LastNearRow >= 1 && LastNearRow <= c.StoredColumnCount &&
      SharedNumbers(ColumnMask(c.ColumnsStore.Rows()[static_cast<std::size_t>(LastNearRow)]),
                    ColumnMask(column)) >= shared_)
    return {LastNearRow, false};
  const Long row = nearIndex_.FirstSharing(column);
  if (row == 0) return {};
  LastNearRow = row;
  return {row, true};
}

bool DifferenceReduction::AddToBlock(const ColumnNumbers& column) {
  block_.Add(column);
  // With the trigger at 600, the 600th column still fits and the 601st asks for the reduction.
  return block_.Count() > ReductionBlockTrigger;
}

void DifferenceReduction::ReduceBlockByDifference() {
  if (!block_.ScoreRows(run_.yield, [this] { return Stopped(); })) return;
  SelectBlockCover();
}

void DifferenceReduction::SelectBlockCover() {
  ColumnsState& c = *run_.columns;
  for (;;) {
    const Long best = block_.PickBest();
    if (best == 0) return;
    const ColumnNumbers column = block_.Row(best);
    ++c.FinalColumnCount;
    if (!KeepReducedColumn(column)) return;  // the run ends as a stopped run
    if (run_.kept) run_.kept(column);
    if (run_.statistics && run_.evaluator)
      AccumulateColumnStatistics(*run_.statistics, *run_.evaluator, column, run_.parityPatterns,
                                 run_.sequelaPatterns);
    // This takes out the kept column too: it shares all five numbers with itself and shared_ is at
    // most 5. The block therefore shrinks on every turn and the loop ends.
    block_.RemoveNear(column);
    if (MoreColumnsPending == 1 && block_.Count() <= ReductionBlockFloor) return;
  }
}

bool DifferenceReduction::KeepReducedColumn(const ColumnNumbers& column) {
  ColumnsState& c = *run_.columns;
  if (c.StoredColumnCount < c.StoreCapacity) {
    // StoreCapacity decides when the overflow takes over, while Capacity() is the matrix's own
    // limit. It is tested before the count is raised, so a failure leaves the stored rows as they
    // were.
    if (c.StoredColumnCount + 1 > c.ColumnsStore.Capacity()) {
      errorNumber_ = kErrorOutOfRange;
      return false;
    }
    ++c.StoredColumnCount;
    c.ColumnsStore.Rows()[static_cast<std::size_t>(c.StoredColumnCount)] = column;
    if (run_.indexKeptRows) nearIndex_.Add(c.StoredColumnCount, column);
    return true;
  }
  // Error 9 stands when there is no overflow; a failing Append puts its own number in its place.
  int error = kErrorOutOfRange;
  if (run_.overflow && run_.overflow->Append(column, error)) return true;
  errorNumber_ = error;
  return false;
}

bool DifferenceReduction::PassColumn(const ColumnNumbers& column) {
  if (run_.columns->FinalColumnCount >= 1 && CheckAgainstKeptRows(column).row != 0) return true;
  if (AddToBlock(column)) {
    // Set before the reduction, so that SelectBlockCover stops at the floor and leaves the
    // remaining rows to compete with later columns.
    MoreColumnsPending = 1;
    ReduceBlockByDifference();
  }
  return false;
}

void DifferenceReduction::FinishRun() {
  MoreColumnsPending = 0;
  if (block_.Count() >= 1 && !Stopped()) ReduceBlockByDifference();
}

// --- ColumnDifferenceCheck ---

void ColumnDifferenceCheck::Begin(const ColumnMatrix& store, Long n, Long maxSharedNumbers) {
  // Rejecting means sharing more than the maximum: with 3 allowed, the index holds subsets of 4.
  kept_.Reset(static_cast<int>(maxSharedNumbers) + 1);
  const auto rows = store.Rows();
  for (Long r = 1; r <= n && r <= store.Capacity(); ++r) kept_.Add(rows[static_cast<std::size_t>(r)]);
}

}  // namespace kvt
