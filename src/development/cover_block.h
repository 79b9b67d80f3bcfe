// A block of columns for the greedy cover of the reductions by difference
// and by percentage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "conditions/engine/column_values.h"
#include "core/state/basic_types.h"
#include "development/overlap_index.h"

namespace kvt {

// Scored once (1 + the other rows near each row: sharing at least
// `sharedNumbers` numbers), then the row with the highest count, the first
// in block order on a tie, is kept; the rows near it leave, the last row
// moving into each freed place, and the counts of the rows near those that
// left go down.
//
// The scoring counts the subsets of the block's columns in a table and
// reads each row's count off its own subsets; the rows of each subset are
// listed, so that a removal visits only the rows it concerns (or, when many
// rows leave, the rows that stay are counted against a table of the leaving
// rows' subsets), and a pass over the counts names the next pick. Blocks
// that repeat a column, and the counts of 0 and 5 shared numbers, are
// scored pair by pair instead; the picks are the same.
class CoverBlock {
 public:
  // A scoring shares its steps over the crew of the calling thread only
  // when it makes this many subset keys or more: a smaller one is done
  // sooner by the leader alone than its steps are handed out and its
  // results brought back to the leader's cache.
  static constexpr std::size_t kCrewKeys = std::size_t{1} << 16;
  // Whether a scoring of `newRows` rows new to the block, under
  // `sharedNumbers`, goes over a crew: the engines hold one only then.
  static bool ScoredOverACrew(std::size_t newRows, int sharedNumbers);
  // The keys from which this block's scorings go over a crew (kCrewKeys
  // unless changed: tests have small blocks take the crew's route).
  void SetCrewKeys(std::size_t keys) { crewKeys_ = keys; }

  // The four-number keys of rows about to be added, made elsewhere (by a
  // worker, ahead of the block): `keys` hold rank << 32 | candidate << 4 |
  // subset, sorted, and `rowOf` by candidate the place of its row among the
  // rows added since the last scoring, or kNotAdded; `rows` rows were added.
  static constexpr std::uint32_t kNotAdded = UINT32_MAX;
  struct MadeKeys {
    const std::vector<std::uint64_t>* keys = nullptr;
    const std::vector<std::uint32_t>* rowOf = nullptr;
    std::size_t rows = 0;
  };
  // Makes those keys for the candidates columns[0..n), sorted.
  static void MakeFourKeys(const ColumnNumbers* columns, std::size_t n, std::vector<std::uint64_t>& keys,
                           std::vector<std::uint64_t>& scratch);
  // The next scoring takes `made` in place of making the new rows' keys
  // itself when it carries the lists of the last one (four shared numbers)
  // and the new rows are those `made` names; else it makes them as ever.
  // They must stay as they are until then.
  void UseMadeKeys(const MadeKeys& made) { made_ = made; }
  // The scorings that took keys made elsewhere.
  Long ScoringsWithMadeKeys() const { return scoringsWithMadeKeys_; }

  void Reset(int sharedNumbers);
  void Add(const ColumnNumbers& column);
  Long Count() const { return static_cast<Long>(rows_.size()); }
  const ColumnNumbers& Row(Long i) const { return rows_[static_cast<std::size_t>(i - 1)].numbers; }
  // The row's count of near rows, itself included, as it stands.
  Long Score(Long i) const {
    const Entry& e = rows_[static_cast<std::size_t>(i - 1)];
    return indexed_ ? live_[e.id] : e.live;
  }
  // Scores every row; after every 201 rows `yield`, then the stop request:
  // false, with the scores left half done, when a stop was seen.
  bool ScoreRows(const std::function<void()>& yield, const std::function<bool()>& stopped);
  // Whether the block is scored by its subsets' lists (else pair by pair,
  // as a block with a repeated column is).
  bool Listed() const { return indexed_; }
  // The row to keep next (1-based); 0 when the block is empty.
  Long PickBest();
  // Removes every row near `column`; returns how many left.
  Long RemoveNear(const ColumnNumbers& column);
  bool Near(std::uint64_t a, std::uint64_t b) const { return SharedNumbers(a, b) >= shared_; }

 private:
  struct Entry {
    ColumnNumbers numbers;
    std::uint64_t mask;
    Long live;         // rows of the block near it now, itself included (live_ once indexed)
    std::uint32_t id;  // its index in the subset lists
  };
  // `repeated` set (and false returned) when a column repeats.
  bool ScoreBySubsets(const std::function<void()>& yield, const std::function<bool()>& stopped, bool& repeated);
  bool ScorePairs(const std::function<void()>& yield, const std::function<bool()>& stopped);
  Long RemoveNearByScan(std::uint64_t mask);
  Long RemoveNearBySubsets(std::uint64_t mask);
  // The lists of the s-subsets (s = shared_) of a column that some row
  // holds, by where each starts.
  template <class Visit>
  void ForEachListedSubset(std::uint64_t mask, Visit&& visit) const;
  // The same for a row of the block, by its id.
  template <class Visit>
  void ForEachListOfRow(std::uint32_t id, Visit&& visit) const;
  int shared_ = 4;
  MadeKeys made_;
  Long scoringsWithMadeKeys_ = 0;
  std::size_t crewKeys_ = kCrewKeys;
  std::vector<Entry> rows_;
  Long undescribed_ = 0;  // rows that are not five different numbers 1..55
  std::vector<std::uint64_t> removed_;

  // Leaves the lists: the counts back into the rows.
  void Unindex();

  // Built by ScoreBySubsets, kept up to date by RemoveNearBySubsets.
  bool indexed_ = false;
  // The lists can serve the next scoring (four shared numbers), and do:
  // rows before carriedRows_ are the lists' rows that stay, under ids that
  // placeOf_ maps to their places.
  bool carriable_ = false, carried_ = false;
  std::size_t carriedRows_ = 0;
  std::vector<std::int32_t> live_;            // by id: the row's count; 0 or less once it left
  std::vector<std::uint32_t> placeOf_;        // by id
  std::vector<std::uint32_t> stamp_;          // by id: the last removal that visited it
  std::uint32_t stampNow_ = 0;
  std::uint32_t picked_ = 0;                  // the id PickBest named last
  // The s-subsets' keys sorted by rank: a run of one rank is the list of the
  // rows holding that subset, named by where it starts.
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> listRows_;       // by key: its row's id
  std::vector<std::uint32_t> runEnd_;         // by a list's start: its end
  std::vector<std::uint32_t> rowLists_;       // by id: the lists of its s-subsets
  std::size_t listsPerRow_ = 0;
  // The scoring's: keys by row, the other rows holding each row's subsets,
  // the counts by row, bins of ranks.
  std::vector<std::uint64_t> keysBuffer_;
  std::vector<std::uint32_t> others_;
  std::vector<std::int64_t> near_;
  std::vector<std::uint32_t> binCount_, binStart_, binAt_, taskBins_;
  std::vector<std::uint64_t> merged_;            // a carried scoring's new keys
  std::vector<std::uint32_t> taskOld_, taskOut_;  // its tasks' carried keys and merges
  std::vector<std::uint32_t> leaving_, places_;   // a removal's ids and freed places
  std::vector<std::uint32_t> subsetCounts_[5];  // by size 1..4 and rank: many rows leaving at once
};

}  // namespace kvt
