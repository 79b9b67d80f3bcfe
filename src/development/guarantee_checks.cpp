/*
 * Decides whether the kept columns already cover a column's s-number subsets, and uses that answer
 * to drop columns from the store. GuaranteeIndex turns the overlap limit into k = limit + 1 and
 * asks its count index about the s-subsets in turn. RunCoverage keeps such an index in step with a
 * store that grows during a run, while EliminaColonneInPiu builds one over the stored rows and
 * takes columns out as it goes. Columns must be ascending, because the index finds subsets by
 * rank.
 */
#include "development/guarantee_checks.h"

#include <algorithm>
#include <cassert>

namespace kvt {

int GuaranteeSubsetSize(Long orthogonalChoice) {
  switch (orthogonalChoice) {
    case 1: case 4: case 5: case 6: return 4;
    case 2: case 7: case 8: return 3;
    case 3: case 9: return 2;
    default: return 0;
  }
}

Long GuaranteeOverlapLimitOf(Long orthogonalChoice) {
  static const Long limits[10] = {4, 3, 2, 1, 2, 1, 0, 1, 0, 0};
  return orthogonalChoice >= 1 && orthogonalChoice <= 9 ? limits[orthogonalChoice] : 4;
}

// Adds only the rows stored since the last call, so rows already indexed must not be changed in
// place. With indexed_ 3 and stored 5, rows 4 and 5 are added. Unlike Build, it does not test for
// the 0 mark, so the store must hold no deleted rows here.
bool RunCoverage::EverySubsetCovered(Long orthogonalChoice, Long overlapLimit, const ColumnNumbers& column,
                                     const ColumnMatrix& store, Long stored) {
  stored = std::min(stored, store.Capacity());
  if (orthogonalChoice != choice_ || overlapLimit != limit_ || stored < indexed_) {
    choice_ = orthogonalChoice;
    limit_ = overlapLimit;
    index_.Build(store, 0, GuaranteeSubsetSize(orthogonalChoice), overlapLimit);
    indexed_ = 0;
  }
  const auto rows = store.Rows();
  for (; indexed_ < stored; ++indexed_) index_.Add(rows[static_cast<std::size_t>(indexed_ + 1)]);
  return index_.Check(column) == 1;
}

// Choice 1 gives size 4 and limit 3, so k = 4 and one kept column must hold the whole subset;
// choice 4 gives limit 2, so three shared numbers are enough.
void GuaranteeIndex::Reset(int subsetSize, Long overlapLimit) {
  subsetSize_ = subsetSize;
  // A limit at or above the subset size is never passed: nothing is covered.
  const Long k = overlapLimit + 1;
  never_ = k > subsetSize;
  // Add and Remove still run on an index that never covers, so it gets the smallest table, k = 1
  // with 55 counts.
  kept_.Reset(never_ ? 1 : static_cast<int>(k));
}

void GuaranteeIndex::Build(const ColumnMatrix& store, Long n, int subsetSize, Long overlapLimit) {
  Reset(subsetSize, overlapLimit);
  const auto rows = store.Rows();
  for (Long r = 1; r <= n; ++r) {
    const ColumnNumbers& c = rows[static_cast<std::size_t>(r)];
    if (c[0] != 0) kept_.Add(c);
  }
}

int GuaranteeIndex::Check(const ColumnNumbers& column) const {
  const int s = subsetSize_;
  if (s < 1 || s > 5) return 0;
  if (never_) return 0;
  const PositionSubsets& subsets = SubsetsOfFive(s);
  for (int t = 0; t < subsets.count; ++t) {
    std::uint8_t numbers[5];
    for (int i = 0; i < s; ++i) numbers[i] = column[subsets.positions[t][i]];
    if (!kept_.SharesWithSubset(numbers, s)) return 0;
  }
  return 1;
}

namespace {

int CheckNew(const GuaranteeIndex& kept, const ColumnNumbers& column, int size) {
  assert(kept.SubsetSize() == size);
  (void)size;
  return kept.Check(column);
}

int CheckSurplus(GuaranteeIndex& kept, const ColumnMatrix& store, Long row, int size) {
  assert(kept.SubsetSize() == size);
  (void)size;
  const ColumnNumbers column = store.Rows()[static_cast<std::size_t>(row)];
  // The column leaves the index first, or it would cover its own subsets.
  kept.Remove(column);
  const int answer = kept.Check(column);
  kept.Add(column);
  return answer;
}

}  // namespace

int CheckNewColumnQuads(const GuaranteeIndex& kept, const ColumnNumbers& c) { return CheckNew(kept, c, 4); }
int CheckNewColumnTriples(const GuaranteeIndex& kept, const ColumnNumbers& c) { return CheckNew(kept, c, 3); }
int CheckNewColumnPairs(const GuaranteeIndex& kept, const ColumnNumbers& c) { return CheckNew(kept, c, 2); }

int CheckSurplusColumnQuads(GuaranteeIndex& kept, const ColumnMatrix& store, Long row) {
  return CheckSurplus(kept, store, row, 4);
}
int CheckSurplusColumnTriples(GuaranteeIndex& kept, const ColumnMatrix& store, Long row) {
  return CheckSurplus(kept, store, row, 3);
}
int CheckSurplusColumnPairs(GuaranteeIndex& kept, const ColumnMatrix& store, Long row) {
  return CheckSurplus(kept, store, row, 2);
}

bool EliminaColonneInPiu(ColumnsState& columns, const SurplusRemovalRun& run) {
  if (run.EnumeratedColumnCount && *run.EnumeratedColumnCount == 0)
    *run.EnumeratedColumnCount = columns.StoredColumnCount;
  if (run.OrthogonalChoice < 1 || run.OrthogonalChoice > 3) return true;
  const int size = run.OrthogonalChoice == 1 ? 4 : run.OrthogonalChoice == 2 ? 3 : 2;

  ColumnMatrix& store = columns.ColumnsStore;
  const Long n = std::min(columns.StoredColumnCount, store.Capacity());
  GuaranteeIndex kept;
  kept.Build(store, n, size, run.GuaranteeOverlapLimit);
  auto rows = store.Rows();
  for (Long r = 1; r <= n; ++r) {
    ColumnNumbers& row = rows[static_cast<std::size_t>(r)];
    if (row[0] != 0) {
      const ColumnNumbers column = row;
      kept.Remove(column);
      // A covered column stays out of the index, so later rows are judged without it: of two equal
      // rows the first goes, and the second must then be covered by others to go too.
      if (kept.Check(column) == 1) {
        row[0] = 0;
        --columns.FinalColumnCount;
      } else {
        kept.Add(column);
      }
    }
    if (r % 51 == 0) {
      if (run.ShowRunProgress) run.ShowRunProgress();
      if (run.StopRequest && run.StopRequest->load(std::memory_order_relaxed)) return false;
    }
  }

  // Close the holes from the end of the store.
  for (Long i = 1; i <= n && i <= columns.StoredColumnCount;) {
    if (rows[static_cast<std::size_t>(i)][0] == 0) {
      // i stays put, since the row moved in may itself be marked. With 5 rows and holes at 2 and
      // 5, row 2 takes the 0 of row 5, then row 4, and 3 rows remain.
      rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(columns.StoredColumnCount)];
      --columns.StoredColumnCount;
    } else {
      ++i;
    }
  }
  columns.FinalColumnCount = columns.StoredColumnCount;
  return true;
}

}  // namespace kvt
