// The overlap checks of an orthogonal guarantee: whether a column adds a
// subset of numbers that the kept columns do not cover yet, and the removal
// of kept columns that became superfluous (EliminaColonneInPiu).
//
// A kept column covers an s-number subset when it holds more than
// GuaranteeOverlapLimit of its numbers, that is at least limit + 1 of them:
// the question is whether some kept column shares limit + 1 numbers with the
// subset, answered from an index over the (limit + 1)-subsets of the kept
// columns. Answers are those of a scan of the store rows in order.
#pragma once

#include <atomic>
#include <functional>

#include "core/state/basic_types.h"
#include "core/state/columns_store.h"
#include "development/overlap_index.h"

namespace kvt {

// The subset size each OrthogonalChoice checks: 4 for 1, 4, 5, 6; 3 for 2,
// 7, 8; 2 for 3 and 9; 0 for any other choice.
int GuaranteeSubsetSize(Long orthogonalChoice);

// The kept columns of an orthogonal run, indexed for the checks of one
// subset size and limit. It must hold exactly the store rows that a scan
// would read: rows 1 to StoredColumnCount that are not marked deleted.
class GuaranteeIndex {
 public:
  // Empty index for `subsetSize` (2..4) and GuaranteeOverlapLimit.
  void Reset(int subsetSize, Long overlapLimit);
  // Reset, then the store rows 1..n whose first number is not 0.
  void Build(const ColumnMatrix& store, Long n, int subsetSize, Long overlapLimit);
  void Add(const ColumnNumbers& column) { kept_.Add(column); }
  void Remove(const ColumnNumbers& column) { kept_.Remove(column); }
  int SubsetSize() const { return subsetSize_; }
  // MsgAnswer: 1 when every subset of the column is covered, else 0.
  int Check(const ColumnNumbers& column) const;

 private:
  int subsetSize_ = 0;
  bool never_ = false;
  SubsetCountIndex kept_;  // (limit + 1)-subsets of the kept columns
};

// Coverage of a newly passed column (ColumnUnderTest) by the indexed kept
// columns; the index's subset size must be 4, 3 or 2 respectively. Result:
// MsgAnswer, 1 = every subset covered (the column adds nothing).
int CheckNewColumnQuads(const GuaranteeIndex& kept, const ColumnNumbers& ColumnUnderTest);
int CheckNewColumnTriples(const GuaranteeIndex& kept, const ColumnNumbers& ColumnUnderTest);
int CheckNewColumnPairs(const GuaranteeIndex& kept, const ColumnNumbers& ColumnUnderTest);

// Surplus check of store row `row` against the other indexed rows (the
// index must hold row `row`; it does again on return).
int CheckSurplusColumnQuads(GuaranteeIndex& kept, const ColumnMatrix& store, Long row);
int CheckSurplusColumnTriples(GuaranteeIndex& kept, const ColumnMatrix& store, Long row);
int CheckSurplusColumnPairs(GuaranteeIndex& kept, const ColumnMatrix& store, Long row);

// GuaranteeOverlapLimit as the orthogonal table lookup sets it for each
// choice: 1 -> 3, 2 -> 2, 3 -> 1, 4 -> 2, 5 -> 1, 6 -> 0, 7 -> 1, 8 -> 0,
// 9 -> 0, any other -> 4.
Long GuaranteeOverlapLimitOf(Long orthogonalChoice);

// The coverage check of a run whose store rows are only appended between
// calls: the index follows rows 1..stored as they grow (and is built again
// when the store was emptied or the choice changed).
class RunCoverage {
 public:
  // True when every subset of the choice's size is covered (MsgAnswer 1).
  bool EverySubsetCovered(Long orthogonalChoice, Long overlapLimit, const ColumnNumbers& column,
                          const ColumnMatrix& store, Long stored);

 private:
  GuaranteeIndex index_;
  Long indexed_ = 0;
  Long choice_ = -1;
  Long limit_ = 0;
};

// What EliminaColonneInPiu reads and writes besides the store.
struct SurplusRemovalRun {
  Long OrthogonalChoice = 0;
  Long GuaranteeOverlapLimit = 4;
  Long* EnumeratedColumnCount = nullptr;  // the development form's count; may be null
  const std::atomic<bool>* StopRequest = nullptr;
  std::function<void()> ShowRunProgress;  // refreshed every 51 rows
};

// Removes the superfluous columns of the store when OrthogonalChoice is 1, 2
// or 3 (the 4-, 3- or 2-number check): a row goes when, at its own turn,
// every subset of it is covered by the rows still present; FinalColumnCount
// drops by one for each, the holes are filled from the last rows and
// FinalColumnCount := StoredColumnCount. False when a stop request was seen
// (the removed rows keep their 0 mark; the run then empties the system).
bool EliminaColonneInPiu(ColumnsState& columns, const SurplusRemovalRun& run);

}  // namespace kvt
