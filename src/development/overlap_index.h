// Indexes over the k-number subsets of 1..55 (k = 1..5) of a set of kept
// columns, so that "does a kept column share at least k numbers with this
// one" is answered from the C(5, k) subsets of the one column instead of a
// scan of every kept column. A kept column shares k numbers or more with a
// column exactly when it contains one of the column's k-subsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/state/basic_types.h"
#include "core/state/columns_store.h"

namespace kvt {

// Rank of a k-subset of 1..55 given ascending, 0 To C(55, k) - 1 (the
// combinatorial number system).
std::uint32_t SubsetRank(const std::uint8_t* ascending, int k);
// C(55, k) for k = 0..5.
std::uint32_t SubsetRankCount(int k);
// What the number n adds at 0-based place i of an ascending subset: the rank
// of T with n appended (n above every number of T) is
// SubsetRank(T) + SubsetRankStep(|T|, n).
std::uint32_t SubsetRankStep(int place, int n);

// The k-subsets of a column's five positions in lexicographic order of
// positions ({1,2,3,4}, {1,2,3,5}, ... for k = 4), as the checks take them.
struct PositionSubsets {
  int count = 0;
  std::uint8_t positions[10][5] = {};  // 0-based positions
};
const PositionSubsets& SubsetsOfFive(int k);

// Bit n set for each number n of the column.
inline std::uint64_t ColumnMask(const ColumnNumbers& c) {
  return (1ull << c[0]) | (1ull << c[1]) | (1ull << c[2]) | (1ull << c[3]) | (1ull << c[4]);
}
inline int SharedNumbers(std::uint64_t a, std::uint64_t b) { return __builtin_popcountll(a & b); }

// How many indexed columns hold each k-subset; columns come and go.
// k of 0 or less: every indexed column shares "k" numbers with anything.
class SubsetCountIndex {
 public:
  void Reset(int k);  // empty, for k-subsets (k above 5 is taken as 5)
  int K() const { return k_; }
  void Add(const ColumnNumbers& column) { Change(column, +1); }
  void Remove(const ColumnNumbers& column) { Change(column, -1); }
  // A row of `size` (k to 5) ascending numbers: its k-subsets.
  void AddRow(const std::uint8_t* ascending, int size);
  void Clear();  // every count to 0, k kept
  long long Columns() const { return columns_; }
  // Some indexed column shares k numbers or more with `column`.
  bool SharesWith(const ColumnNumbers& column) const;
  // Some indexed column holds at least k of the `size` ascending numbers.
  bool SharesWithSubset(const std::uint8_t* ascending, int size) const;
  // How many indexed columns hold the k-subset of that rank (k of 1 or more).
  std::uint32_t CountAtRank(std::uint32_t rank) const { return counts_[rank]; }
  // How many indexed columns hold the k ascending numbers.
  std::uint32_t Count(const std::uint8_t* ascending) const {
    return k_ <= 0 ? static_cast<std::uint32_t>(columns_) : counts_[SubsetRank(ascending, k_)];
  }

 private:
  void Change(const ColumnNumbers& column, int delta);
  bool Held(std::uint32_t rank) const { return (held_[rank / 64] >> (rank % 64)) & 1u; }
  int k_ = 0;
  long long columns_ = 0;
  std::vector<std::uint32_t> counts_;
  // By rank, a bit: some column holds the subset. The questions read this
  // (C(55, 4) bits stay in the cache, the counts do not).
  std::vector<std::uint64_t> held_;
};

// The last `size` columns added, by their k-subsets: once `size` are there,
// the oldest leaves as each new one comes.
class RecentColumnsIndex {
 public:
  void Reset(int k, std::size_t size);
  void Add(const ColumnNumbers& column);
  // Some of the last columns shares k numbers or more with `column`.
  bool SharesWith(const ColumnNumbers& column) const { return index_.SharesWith(column); }

 private:
  SubsetCountIndex index_;
  std::size_t size_ = 0;
  std::vector<ColumnNumbers> ring_;
  std::size_t next_ = 0;  // the slot the next column overwrites, once full
};

// For rows that are only ever appended (store rows 1, 2, ...): the first row
// that holds each k-subset, so that the first near row of a scan from row 1
// is the least first row over the column's k-subsets.
//
// Most questions find none of the column's subsets held: a bit per subset
// answers them (C(55, 4) bits stay in the cache, a table of rows does not);
// the table of first rows is read only for the subsets held, and its
// entries only once written in the run, so that it is never cleared.
class FirstRowIndex {
 public:
  void Reset(int k);
  int K() const { return k_; }
  void Add(Long row, const ColumnNumbers& column);  // rows in increasing order
  // The least indexed row sharing k numbers or more with `column`; 0: none.
  Long FirstSharing(const ColumnNumbers& column) const;

 private:
  bool Held(std::uint32_t rank) const { return (held_[rank / 64] >> (rank % 64)) & 1u; }
  int k_ = 0;
  Long firstRow_ = 0;  // the least row added (for k <= 0)
  std::vector<std::uint64_t> held_;
  std::unique_ptr<Long[]> first_;  // by rank: read only where held_ is set
  std::size_t firstSize_ = 0;
};

// The rows of a fixed range of store rows grouped by k-subset, consumed in
// increasing row order: once the rows from some row on that hold a subset
// have been handed out, they are never handed out again. The percentage
// reduction marks every not-yet-read store row near a kept column with it,
// each row's entries visited about once over the whole reduction.
class StoreRowsBySubset {
 public:
  // Rows 1..n of `store`; rows whose first number is 0 are left out.
  void Build(const ColumnMatrix& store, Long n, int k);
  // Calls visit(row) for each indexed row from `fromRow` to `toRow` that
  // shares k numbers or more with `column` (a row may come more than once),
  // and forgets those rows and every row before `fromRow` for the subsets
  // of `column`. `fromRow` must never decrease from call to call.
  template <class Visit>
  void TakeSharing(const ColumnNumbers& column, Long fromRow, Long toRow, Visit&& visit);

 private:
  int k_ = 0;
  std::vector<std::uint32_t> start_;  // per subset: next entry (its cursor)
  std::vector<std::uint32_t> end_;
  std::vector<std::uint32_t> rows_;
  Long n_ = 0;
};

template <class Visit>
void StoreRowsBySubset::TakeSharing(const ColumnNumbers& column, Long fromRow, Long toRow,
                                    Visit&& visit) {
  if (k_ <= 0) {
    for (Long r = fromRow; r <= toRow && r <= n_; ++r) visit(r);
    return;
  }
  const PositionSubsets& subsets = SubsetsOfFive(k_);
  for (int t = 0; t < subsets.count; ++t) {
    std::uint8_t numbers[5];
    for (int i = 0; i < k_; ++i) numbers[i] = column[subsets.positions[t][i]];
    const std::uint32_t rank = SubsetRank(numbers, k_);
    std::uint32_t at = start_[rank];
    const std::uint32_t end = end_[rank];
    while (at < end && static_cast<Long>(rows_[at]) < fromRow) ++at;
    while (at < end && static_cast<Long>(rows_[at]) <= toRow) visit(static_cast<Long>(rows_[at++]));
    start_[rank] = at;
  }
}

}  // namespace kvt
