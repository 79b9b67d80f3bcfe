// The orthogonal development (SviluppoOrtogonale): with an orthogonal choice
// and nothing in play, the whole system is the orthogonal table of the
// prediction mapped onto its numbers, or, when there is no table, columns
// built by greedy packing and completed so that every m numbers in play
// meet some column in k of them.
//
// It runs on the run's worker thread like the development engine: writes
// the columns store and its counters, shows progress through ShellHooks,
// polls the stop flag at its fixed points only, and hands back what it
// decided for the system in a DevelopmentOutcome and its message boxes in
// the run's messages.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "conditions/engine/redevelopment.h"
#include "core/shell_hooks.h"
#include "core/state/columns_store.h"
#include "development/engine/development_run.h"
#include "development/overlap_index.h"

namespace kvt {

// The store-full box of the packing and the completion.
MessageRequest StoreFullMessage(Long storeCapacity);

// ReductionFactor after a table: 4, 3, 2 for the guarantees 2, 3, 4, else 1.
Long TableReductionFactor(Long guaranteeSetting);

// The greedy stages over the numbers in play: packing of the 5-number
// columns that share at most MaxSharedNumbers (k - 1) numbers with every
// column kept before them, then completion of every m-subset no kept column meets in k numbers.
// Kept columns go to rows 1, 2, ... of `columns.ColumnsStore` (allocated by
// the caller to StoreCapacity rows) with FinalColumnCount and
// StoredColumnCount kept up to date.
class OrthogonalGreedy {
 public:
  enum class End { Running, Stopped, StoreFull };
  struct Setup {
    std::vector<std::uint8_t> numbers;  // a(1)..a(n), ascending
    std::uint64_t fixedMask = 0;        // bit per fixed number
    int fixedFilter = 0;                // PredictionFixedCount: subsets must hold this many fixed numbers
    int MaxSharedNumbers = 0;  // k - 1: the most numbers a candidate may share with a kept column
    int m = 0;
    // Numbers per column: 5 for the development; the table tool builds
    // narrower tables (places after the width hold 0).
    int width = 5;
  };
  // Called at each poll point before the stop flag is read: the stage's
  // subsets enumerated so far and its total.
  using Poll = std::function<void(std::int64_t done, std::int64_t total)>;

  OrthogonalGreedy(Setup setup, ColumnsState& columns, const std::atomic<bool>& stop, Poll poll);

  // False when the stage ended the run (a stop seen at a poll, a full store).
  bool Pack();
  bool CompleteOrthogonalGuarantee();

  End Ended() const { return end_; }
  Long Packed() const { return packed_; }
  Long Closed() const { return closed_; }
  Long Filled() const { return filled_; }
  // Most partial columns open at once during the completion.
  std::size_t MostPartialColumns() const { return mostPartials_; }

 private:
  struct Partial {
    std::uint8_t size = 0;
    std::array<std::uint8_t, 5> places{};
    std::uint64_t mask = 0;
  };
  bool PassesFixedFilter(std::uint64_t mask) const {
    return setup_.fixedFilter <= 0 || __builtin_popcountll(mask & setup_.fixedMask) == setup_.fixedFilter;
  }
  bool StopAtPoll(std::int64_t done, std::int64_t total);
  // A candidate kept by the packing; false when the store is full.
  bool KeepPacked(const ColumnNumbers& column);
  bool PackNarrow();
  // A column closed or filled in the completion; false when the store is full.
  bool KeepCompleted(ColumnNumbers column);
  void OfferSubset(const std::uint8_t* s, std::uint64_t mask);
  void Fill();

  Setup setup_;
  ColumnsState& c_;
  const std::atomic<bool>& stop_;
  Poll poll_;
  SubsetCountIndex kept_;  // k-subsets of the kept columns
  std::vector<Partial> partials_;
  End end_ = End::Running;
  Long packed_ = 0;
  Long closed_ = 0;
  Long filled_ = 0;
  std::size_t mostPartials_ = 0;
};

// The engine behind DevelopmentEngines::DevelopOrthogonal.
class OrthogonalEngine {
 public:
  // `home`: the program folder (table files); `hooks` may be null.
  OrthogonalEngine(std::filesystem::path home, ShellHooks* hooks);
  void DevelopOrthogonal(EngineRun& run);
  const DevelopmentOutcome& Outcome() const { return outcome_; }

 private:
  std::filesystem::path home_;
  ShellHooks* hooks_;
  DevelopmentOutcome outcome_;
};

}  // namespace kvt
