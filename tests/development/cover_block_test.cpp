// The greedy cover of a block picks the same rows in the same order as the
// plain pair-by-pair cover: every row scored against every other, the
// highest score taken once brought up to date, the last row moving into
// each freed place.
#include "development/cover_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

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

TEST(CoverBlock, PicksTheSameRowsInTheSameOrderAsThePairByPairCover) {
  std::vector<ColumnNumbers> pending;  // the block's columns, to leave repeats out
  std::mt19937 rng(99);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int bySubsetsRounds = 0;
  for (int round = 0; round < 60; ++round) {
    const int shared = round < 50 ? 1 + round % 4 : pick(0, 5);
    const int numbers = pick(9, 30);
    const bool repeats = round % 7 == 6;  // a column twice: scored pair by pair
    CoverBlock block;
    block.Reset(shared);
    PairCover reference(shared);
    const auto addColumns = [&](int count) {
      for (int i = 0; i < count; ++i) {
        ColumnNumbers c{};
        std::vector<int> taken;
        while (taken.size() < 5) {
          const int n = pick(1, numbers);
          if (std::find(taken.begin(), taken.end(), n) == taken.end()) taken.push_back(n);
        }
        std::sort(taken.begin(), taken.end());
        for (std::size_t k = 0; k < 5; ++k) c[k] = static_cast<std::uint8_t>(taken[k]);
        if (!repeats && std::find_if(pending.begin(), pending.end(), [&](const ColumnNumbers& p) { return p == c; }) != pending.end())
          continue;
        pending.push_back(c);
        block.Add(c);
        reference.Add(c);
      }
    };
    pending.clear();
    addColumns(pick(50, 400));
    // Rounds of scoring and picking down to a floor, then more rows, as the
    // reductions do.
    for (int pass = 0; pass < 3; ++pass) {
      ASSERT_TRUE(block.ScoreRows({}, {}));
      reference.Score();
      const long floor = pass < 2 ? reference.Count() / 2 : 0;
      while (reference.Count() > floor) {
        const long expected = reference.Pick();
        const long got = block.PickBest();
        ASSERT_EQ(got, expected) << "round " << round << " pass " << pass;
        ASSERT_EQ(block.Row(got), reference.At(expected));
        const ColumnNumbers kept = reference.At(expected);
        ASSERT_EQ(block.RemoveNear(kept), reference.Remove(kept));
        ASSERT_EQ(block.Count(), reference.Count());
      }
      pending.clear();
      for (long i = 1; i <= reference.Count(); ++i) pending.push_back(reference.At(i));
      if (pass < 2) addColumns(pick(20, 200));
    }
    bySubsetsRounds += shared >= 1 && shared <= 4 && !repeats;
    EXPECT_EQ(block.PickBest(), 0);
  }
  EXPECT_GT(bySubsetsRounds, 30);
}

}  // namespace
}  // namespace kvt
