// The cover reduction of a recompute looked at ahead of its keeping, on a
// worker beside it.
//
// A passed column is compared with the last kept columns, then enters the
// block; a full block is reduced, keeping columns that join those compared
// with while the oldest leave. While the keeping reduces a block, the
// worker goes over the columns that follow: one near a kept column that
// will still be compared with when the block is done (the kept ones but the
// oldest `spare`, as long as the reduction keeps no more than `spare`) is
// settled; for the others, those that may enter the next block, it makes
// and sorts the four-number keys that block's scoring needs. The keeping
// then compares only those others and, when its next block's new rows are
// all among them, scores it from the keys made. What the keeping does, and
// the columns it keeps, are the same with or without the worker: it never
// waits for it, and a look that comes late, or that a reduction keeping
// more than `spare` columns made void, is not used.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/state/basic_types.h"
#include "development/cover_block.h"
#include "development/overlap_index.h"

namespace kvt {

class CoverLookahead {
 public:
  // Columns compared with the last `recent` kept ones, sharing four numbers;
  // `spare` as above (from `recent` on, no kept column is sure to stay).
  CoverLookahead(std::size_t recent, std::size_t spare);
  CoverLookahead(const CoverLookahead&) = delete;
  CoverLookahead& operator=(const CoverLookahead&) = delete;

  // The columns looked at from one place on: at most this many, and the
  // look ends once this many may enter the block.
  static constexpr std::size_t kMostColumns = 8192;
  static constexpr std::size_t kMostCandidates = 2048;

  // The worker's: serves the looks asked for until Stop().
  void Serve();
  // Any thread: Serve() returns as soon as it can.
  void Stop();

  // The keeping's (one thread). Every kept column, in the order kept.
  void NoteKept(const ColumnNumbers& column);
  // A block is full and is about to be reduced: asks for a look at the
  // columns from[0..n) that follow it (those with passed[i] 1 reach
  // the keeping), unless the worker is still busy with the last one.
  void Ask(const ColumnNumbers* from, const std::uint8_t* passed, std::size_t n);
  // The reduction of the block kept `kept` columns: more than `spare`, and
  // the look asked for it is void.
  void Reduced(std::size_t kept);
  // A passed column of the stretch asked for, in order: kNear when it is
  // near a kept column compared with, kOpen when it may enter the block,
  // kUnknown when the look cannot say.
  enum Verdict : std::uint8_t { kUnknown, kNear, kOpen };
  Verdict Look(const ColumnNumbers* column);
  // The column looked at last entered the block.
  void Added();
  // The keys of the rows added since the last Ask, when the look made them
  // all: for CoverBlock::UseMadeKeys, good until the look after next.
  bool MadeKeys(CoverBlock::MadeKeys& made);

 private:
  enum Stage : std::uint8_t { kAsked, kJudged, kMade, kDropped };
  struct Job {
    // Set by the keeping before the job is asked for.
    const ColumnNumbers* from = nullptr;
    std::size_t count = 0;
    std::vector<std::uint8_t> passed;
    std::vector<ColumnNumbers> kept;  // kept since the last job, in order
    std::atomic<bool> cancel{false};
    // Set by the worker, read once the stage says so: by column, 0 near,
    // 1 open, 2 not passed; how many it judged; the open ones' keys.
    std::atomic<std::uint8_t> stage{kDropped};
    std::vector<std::uint8_t> verdict;
    std::size_t judged = 0;
    std::size_t candidates = 0;
    std::vector<std::uint64_t> keys;
    // The keeping's: by candidate, its place among the rows added.
    std::vector<std::uint32_t> rowOf;
  };
  void Do(Job& job);

  const std::size_t spare_;
  // The worker's: the newest kept columns but `spare`, by subsets, those
  // sure to stay compared with.
  RecentColumnsIndex staying_;
  std::vector<ColumnNumbers> candidates_;
  std::vector<std::uint64_t> scratch_;

  Job jobs_[2];
  std::atomic<Job*> asked_{nullptr};
  std::atomic<std::uint32_t> bell_{0};
  std::atomic<bool> stop_{false};

  // The keeping's.
  Job* job_ = nullptr;  // the last asked for
  bool open_ = false;   // its verdicts are read for the columns now kept
  bool judgedSeen_ = false;
  bool allOpen_ = false;  // every row added since the Ask was open
  Verdict last_ = kUnknown;
  std::uint32_t openSeen_ = 0;
  std::vector<std::uint32_t> added_;  // the candidates added, in order
  std::vector<ColumnNumbers> pendingKept_;
};

// A reduction keeps at most this many columns for the looks taken during
// it to hold (tests ask for fewer, to see looks made void); returns the
// count it replaces.
std::size_t SetCoverLookaheadSpare(std::size_t spare);
std::size_t CoverLookaheadSpare();
// Whether the keeping waits for the worker where it would go on without
// it (tests, to see every look used whatever the machine runs late); only
// where a worker is sure to come. Returns the setting it replaces.
bool SetCoverLookaheadWaits(bool waits);

}  // namespace kvt
