// The developed columns of the current system: five bytes a column. Columns
// that do not fit live in the overflow file kvt\kvt.kvt.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/bounded_array.h"
#include "core/state/basic_types.h"

namespace kvt {

// The full capacity: above C(55,5) = 3,478,761.
inline constexpr Long kFullStoreCapacity = 3480000;

// The store's memory: zeroed by the system (calloc), so that a large block
// comes without its pages touched, and rows that start as zero are not
// written again. The pages are touched later, on a worker (see
// PrefaultWritable), or by the first writes.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  // Value-initialised elements of a trivial type are the zeros already there.
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    if constexpr (!std::is_trivially_default_constructible_v<U>) ::new (static_cast<void*>(p)) U();
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

// Element (c, k) is the k-th number of column c, c = 0 To Capacity(), k = 1
// To 5. Each column's five bytes lie together (row c is Rows()[c]), as the
// engines build, test and shuffle whole columns.
class ColumnMatrix {
 public:
  // Re-creates the matrix as (0 To capacity, 1 To 5), every element 0.
  void Allocate(Long capacity) {
    if (AllocateKeepingRows(capacity)) std::fill(rows_.begin(), rows_.end(), ColumnNumbers{});
  }
  // As Allocate, but a matrix already of that size keeps what its rows
  // hold: true then, and the caller clears every row it does not write.
  bool AllocateKeepingRows(Long capacity) {
    assert(capacity >= 0);
    const std::size_t rows = static_cast<std::size_t>(capacity) + 1;
    if (rows == rows_.size()) return true;
    Storage().swap(rows_);
    Storage(rows).swap(rows_);  // zeros from the system, pages untouched
    return false;
  }
  // Shut-down: a single element.
  void Release() {
    Storage().swap(rows_);
    rows_.assign(1, ColumnNumbers{});
  }
  bool IsAllocated() const { return !rows_.empty(); }
  // The highest column index (StoreCapacity after a full allocation).
  Long Capacity() const { return static_cast<Long>(rows_.size()) - 1; }

  std::uint8_t& operator()(Long c, int k) {
    assert(c >= 0 && static_cast<std::size_t>(c) < rows_.size() && k >= 1 && k <= 5);
    return rows_[static_cast<std::size_t>(c)][static_cast<std::size_t>(k - 1)];
  }
  std::uint8_t operator()(Long c, int k) const {
    assert(c >= 0 && static_cast<std::size_t>(c) < rows_.size() && k >= 1 && k <= 5);
    return rows_[static_cast<std::size_t>(c)][static_cast<std::size_t>(k - 1)];
  }
  // Every row, 0 To Capacity(); row 0 is never a column of the system.
  std::span<ColumnNumbers> Rows() { return rows_; }
  std::span<const ColumnNumbers> Rows() const { return rows_; }
  void SetColumn(Long c, std::uint8_t n1, std::uint8_t n2, std::uint8_t n3, std::uint8_t n4,
                 std::uint8_t n5) {
    assert(c >= 0 && static_cast<std::size_t>(c) < rows_.size());
    rows_[static_cast<std::size_t>(c)] = ColumnNumbers{n1, n2, n3, n4, n5};
  }

 private:
  using Storage = std::vector<ColumnNumbers, ZeroedAllocator<ColumnNumbers>>;
  Storage rows_;
};

class SubsetCounts;  // analysis/subset_counts.h

// The subset counts the win analyses built last, kept for the next one
// until the columns change: they name the columns they count (how many and
// a fingerprint of their bytes), and go with the system's columns.
struct KeptSubsetCounts {
  std::mutex mutex;
  std::shared_ptr<const SubsetCounts> counts;
  long long columns = 0;
  std::uint64_t fingerprint = 0;
  void Drop() {
    std::lock_guard<std::mutex> lock(mutex);
    counts.reset();
  }
};

// The store, its counters and flags, and the results derived from the columns.
struct ColumnsState {
  ColumnMatrix ColumnsStore;
  Long StoreCapacity = kFullStoreCapacity;  // set at start-up; never below 2,120,000 there
  Long StoredColumnCount = 0;  // columns held in the store
  Long TotalColumnCount = 0;   // columns of the system (store + overflow file)
  Long PassedColumnCount = 0;  // columns that passed the conditions
  Long FinalColumnCount = 0;   // columns left after a reduction; 0 when none ran
  Long RepresentedColumnCount = 0;  // columns the reduced columns stand for
  Long ForecastColumnCount = 0;
  Long RecomputeSourceCount = 0;  // columns the next recompute re-filters
  Integer ColumnsToSave = 0;   // -1: a finished column set the columns file lacks
  Integer UnsavedColumns = 0;  // -1: the store holds columns no columns file holds
  // Set by the windows' "Annulla" from the UI thread while a load or save
  // runs on a worker; -1 = go on.
  std::atomic<Integer> LoadSaveContinue{0};
  std::atomic<Integer> ProgressFormBusy{0};  // -1 while a load or save of columns runs

  // The columns of the whole system: the store's and the overflow file's
  // (a system shown by its store alone looks smaller on a machine short of
  // memory).
  Long SystemColumnCount() const { return std::max(TotalColumnCount, StoredColumnCount); }

  // Last results of the win analyses; emptied with the columns.
  Bounded2<std::string, 0, 3, 0, 5> WinChartTexts;
  Bounded<Long, 0, 55> NumberOccurrences;
  Bounded2<std::string, 0, 100, 0, 7> WinDistributionCells;

  // The counts of the analyses, kept between them (a cache: read and
  // renewed by analyses that only read the columns).
  mutable KeptSubsetCounts SubsetCountsKept;

  void EraseWinResults() {
    WinChartTexts.Fill(std::string());
    NumberOccurrences.Fill(0);
    WinDistributionCells.Fill(std::string());
    SubsetCountsKept.Drop();
  }
};

}  // namespace kvt
