// The greedy cover of a block picks the same rows in the same order as the
// plain pair-by-pair cover: every row scored against every other, the
// highest score taken once brought up to date, the last row moving into
// each freed place.
#include "development/cover_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <random>
#include <utility>
#include <vector>

#include "core/scoped_hook.h"
#include "core/worker_pool.h"
#include "../support/stopped_runs.h"

namespace kvt {
namespace {

class PairCover {
 public:
  explicit PairCover(int shared) : shared_(shared) {}
  void Add(const ColumnNumbers& c) { rows_.push_back({c, ColumnMask(c), 0, 0}); }
  void Score() {
    for (Row& r : rows_) {
      r.score = 0;
      for (const Row& o : rows_) r.score += SharedNumbers(r.mask, o.mask) >= shared_;
      r.live = r.score;
    }
  }
  long Pick() {
    for (;;) {
      if (rows_.empty()) return 0;
      std::size_t best = 0;
      for (std::size_t i = 1; i < rows_.size(); ++i)
        if (rows_[i].score > rows_[best].score) best = i;
      if (rows_[best].live < rows_[best].score) {
        rows_[best].score = rows_[best].live;
        continue;
      }
      return static_cast<long>(best) + 1;
    }
  }
  long Remove(const ColumnNumbers& c) {
    const std::uint64_t m = ColumnMask(c);
    std::vector<std::uint64_t> gone;
    for (const Row& r : rows_)
      if (SharedNumbers(m, r.mask) >= shared_) gone.push_back(r.mask);
    for (Row& r : rows_) {
      if (SharedNumbers(m, r.mask) >= shared_) continue;
      for (std::uint64_t g : gone) r.live -= SharedNumbers(g, r.mask) >= shared_;
    }
    for (std::size_t i = 0; i < rows_.size();) {
      if (SharedNumbers(m, rows_[i].mask) >= shared_) {
        rows_[i] = rows_.back();
        rows_.pop_back();
      } else {
        ++i;
      }
    }
    return static_cast<long>(gone.size());
  }
  const ColumnNumbers& At(long i) const { return rows_[static_cast<std::size_t>(i - 1)].numbers; }
  long Count() const { return static_cast<long>(rows_.size()); }

 private:
  struct Row {
    ColumnNumbers numbers;
    std::uint64_t mask;
    long score, live;
  };
  int shared_;
  std::vector<Row> rows_;
};

// Whether a column may come twice in a block (it is then scored pair by
// pair): never, at random, or once among the rows added after the first
// picks (to rows that were scored by their lists).
enum class Repeats { Never, Any, Later };

// One block against the reference: `first` rows, then rounds of scoring and
// picking down to a floor, with `more` rows added between them, as the
// reductions do. Columns of five numbers of 1..`numbers`.
//
// With `madeKeys`, every scoring is handed the new rows' keys made apart,
// as the worker looking ahead makes them: from candidates among which the
// rows added lie, with columns that were not added between them; the
// scorings that took them are counted into *madeKeys.
void PlayBlock(std::mt19937& rng, int shared, int numbers, Repeats repeats, std::pair<int, int> first,
               std::pair<int, int> more, std::size_t crewKeys = CoverBlock::kCrewKeys, Long* madeKeys = nullptr) {
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<ColumnNumbers> pending;  // the block's columns, to leave repeats out
  CoverBlock block;
  block.Reset(shared);
  block.SetCrewKeys(crewKeys);
  PairCover reference(shared);
  std::vector<ColumnNumbers> candidates;
  std::vector<std::uint32_t> rowOf;
  std::vector<std::uint64_t> keys, scratch;
  std::size_t added = 0;
  const auto randomColumn = [&] {
    ColumnNumbers c{};
    std::vector<int> taken;
    while (taken.size() < 5) {
      const int n = pick(1, numbers);
      if (std::find(taken.begin(), taken.end(), n) == taken.end()) taken.push_back(n);
    }
    std::sort(taken.begin(), taken.end());
    for (std::size_t k = 0; k < 5; ++k) c[k] = static_cast<std::uint8_t>(taken[k]);
    return c;
  };
  const auto addColumns = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const ColumnNumbers c = randomColumn();
      if (madeKeys && pick(0, 2) == 0) {
        candidates.push_back(randomColumn());
        rowOf.push_back(CoverBlock::kNotAdded);
      }
      if (repeats != Repeats::Any && std::find(pending.begin(), pending.end(), c) != pending.end()) continue;
      pending.push_back(c);
      block.Add(c);
      reference.Add(c);
      candidates.push_back(c);
      rowOf.push_back(static_cast<std::uint32_t>(added++));
    }
  };
  addColumns(pick(first.first, first.second));
  for (int pass = 0; pass < 3; ++pass) {
    if (madeKeys) {
      CoverBlock::MakeFourKeys(candidates.data(), candidates.size(), keys, scratch);
      block.UseMadeKeys({&keys, &rowOf, added});
    }
    ASSERT_TRUE(block.ScoreRows({}, {}));
    candidates.clear();
    rowOf.clear();
    added = 0;
    // Different columns and 1..4 shared numbers: by the lists, not pair by
    // pair; a column twice: pair by pair.
    const bool twice = repeats == Repeats::Later && pass == 1;
    const bool known = repeats == Repeats::Never || (repeats == Repeats::Later && pass < 2);
    if (known && shared >= 1 && shared <= 4) {
      ASSERT_EQ(block.Listed(), !twice) << "shared " << shared << " pass " << pass;
    }
    reference.Score();
    const long floor = pass < 2 ? reference.Count() / 2 : 0;
    while (reference.Count() > floor) {
      const long expected = reference.Pick();
      const long got = block.PickBest();
      ASSERT_EQ(got, expected) << "shared " << shared << " pass " << pass;
      ASSERT_EQ(block.Row(got), reference.At(expected));
      const ColumnNumbers kept = reference.At(expected);
      ASSERT_EQ(block.RemoveNear(kept), reference.Remove(kept));
      ASSERT_EQ(block.Count(), reference.Count());
    }
    pending.clear();
    for (long i = 1; i <= reference.Count(); ++i) pending.push_back(reference.At(i));
    if (pass == 0 && repeats == Repeats::Later && !pending.empty()) {
      const ColumnNumbers again = pending[pending.size() / 2];
      pending.push_back(again);
      block.Add(again);
      reference.Add(again);
      candidates.push_back(again);
      rowOf.push_back(static_cast<std::uint32_t>(added++));
    }
    if (pass < 2) addColumns(pick(more.first, more.second));
  }
  EXPECT_EQ(block.PickBest(), 0);
  if (madeKeys) *madeKeys = block.ScoringsWithMadeKeys();
}

TEST(CoverBlock, PicksTheSameRowsInTheSameOrderAsThePairByPairCover) {
  std::mt19937 rng(99);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int bySubsetsRounds = 0;
  for (int round = 0; round < 60; ++round) {
    const int shared = round < 50 ? 1 + round % 4 : pick(0, 5);
    const int numbers = pick(9, 30);
    const Repeats repeats = round % 7 == 6 ? Repeats::Any : round % 7 == 3 ? Repeats::Later : Repeats::Never;
    PlayBlock(rng, shared, numbers, repeats, {50, 400}, {20, 200});
    if (::testing::Test::HasFatalFailure()) return;
    bySubsetsRounds += shared >= 1 && shared <= 4 && repeats == Repeats::Never;
  }
  EXPECT_GT(bySubsetsRounds, 30);
}

// The new rows' keys made apart from the block (sorted, with candidates
// that were not added between them): the scorings that carry the last
// one's lists take them, and the picks are the reference's; the first
// scoring, which carries nothing, makes its own.
TEST(CoverBlock, KeysMadeApartGiveTheSamePicks) {
  std::mt19937 rng(2027);
  for (int round = 0; round < 12; ++round) {
    const Repeats repeats = round % 4 == 3 ? Repeats::Later : Repeats::Never;
    Long made = -1;
    PlayBlock(rng, 4, 12 + round * 2, repeats, {300, 2400}, {100, 1200}, CoverBlock::kCrewKeys, &made);
    if (::testing::Test::HasFatalFailure()) return;
    // A repeated column is scored pair by pair, with the keys taken or not.
    if (repeats == Repeats::Never) {
      EXPECT_EQ(made, 2) << "round " << round;
    }
  }
}

// Blocks scored over a crew of workers (the recompute's sizes, set to take
// the crew's route), its leader held now and then: the same picks as the
// reference, whoever scored which rows.
TEST(CoverBlock, ScoredOverACrewPicksTheSameRowsAsThePairByPairCover) {
  std::mt19937 rng(7);
  const testing::HeldCrewLeaders held;
  WorkerCrew::Run(4, [&] {
    ASSERT_NE(WorkerCrew::Led(), nullptr);
    for (const auto& [shared, repeats] : {std::pair{4, Repeats::Never}, std::pair{3, Repeats::Never},
                                          std::pair{2, Repeats::Never}, std::pair{4, Repeats::Later}}) {
      PlayBlock(rng, shared, shared == 4 ? 26 : 40, repeats, {1600, 2400}, {700, 1200}, 0);
      if (::testing::Test::HasFatalFailure()) return;
    }
  });
}

std::atomic<int> gCrewJobs{0};
void CountCrewJob() { ++gCrewJobs; }

// A scoring hands its steps to the crew only when they are worth handing
// out: the blocks of the recompute and of the percentage reduction (2,001
// rows, some 1,000 of them new at each later scoring) are scored by the
// leader alone, and so are not held up by a worker the machine runs late;
// a block of many thousand new rows goes over the crew.
TEST(CoverBlock, OnlyALargeScoringGoesOverTheCrew) {
  const ScopedHook count(SetCrewJobOpeningHook, &CountCrewJob);
  const auto jobsOfScoring = [](int shared, std::size_t rows) {
    std::vector<ColumnNumbers> columns;
    for (int a = 1; a <= 36 && columns.size() < rows; ++a)
      for (int b = a + 1; b <= 36 && columns.size() < rows; ++b)
        for (int c = b + 1; c <= 36 && columns.size() < rows; ++c)
          for (int d = c + 1; d <= 36 && columns.size() < rows; ++d)
            for (int e = d + 1; e <= 36 && columns.size() < rows; ++e)
              columns.push_back({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
                                 static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)});
    CoverBlock block;
    block.Reset(shared);
    for (const ColumnNumbers& column : columns) block.Add(column);
    gCrewJobs = 0;
    WorkerCrew::Run(3, [&] { EXPECT_TRUE(block.ScoreRows({}, {})); });
    return gCrewJobs.load();
  };
  for (const int shared : {4, 3, 2}) {
    SCOPED_TRACE("shared " + std::to_string(shared));
    EXPECT_FALSE(CoverBlock::ScoredOverACrew(2001, shared));
    EXPECT_EQ(jobsOfScoring(shared, 2001), 0);
  }
  EXPECT_TRUE(CoverBlock::ScoredOverACrew(20000, 4));
  EXPECT_GT(jobsOfScoring(4, 20000), 0);
}

}  // namespace
}  // namespace kvt
