// The subset-count kernel against a direct count of hits.
#include "analysis/subset_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "core/shared_tables.h"

namespace kvt {
namespace {

std::uint64_t Mask(const std::uint8_t* numbers, int size) {
  std::uint64_t m = 0;
  for (int i = 0; i < size; ++i) m |= 1ull << numbers[i];
  return m;
}

ColumnNumbers RandomColumn(std::mt19937& rng, int top) {
  std::vector<std::uint8_t> pool;
  for (int n = 1; n <= top; ++n) pool.push_back(static_cast<std::uint8_t>(n));
  std::shuffle(pool.begin(), pool.end(), rng);
  return {pool[0], pool[1], pool[2], pool[3], pool[4]};  // not sorted: the kernel sorts
}

TEST(SubsetCounts, ProfilesOfEveryOutcomeMatchADirectCount) {
  std::mt19937 rng(62);
  for (int trial = 0; trial < 12; ++trial) {
    // Columns over 1..top; the numbers in play a random part of 1..18, so
    // columns hold numbers outside the prediction too.
    const int top = 8 + trial % 11;
    const int columnCount = 1 + static_cast<int>(rng() % 40);
    std::vector<ColumnNumbers> columns;
    SubsetCounts counts;
    for (int i = 0; i < columnCount; ++i) {
      columns.push_back(RandomColumn(rng, top));
      ASSERT_TRUE(counts.Add(columns.back()));
    }
    if (trial % 3 == 0) {  // a repeated column
      columns.push_back(columns.front());
      ASSERT_TRUE(counts.Add(columns.back()));
    }
    std::vector<std::uint8_t> numbers;
    for (int n = 1; n <= 18; ++n)
      if (rng() % 3 != 0) numbers.push_back(static_cast<std::uint8_t>(n));
    const int n = static_cast<int>(numbers.size());
    ASSERT_EQ(counts.Columns(), static_cast<long long>(columns.size()));
    for (int k = 1; k <= 5; ++k) {
      long long outcomes = 0;
      std::vector<std::uint8_t> previous;
      counts.ForEachOutcome(numbers.data(), n, k, 0, [&](const std::uint8_t* outcome, const HitProfile& p) {
        ++outcomes;
        std::vector<std::uint8_t> now(outcome, outcome + k);
        EXPECT_TRUE(previous.empty() || previous < now) << "lexicographic order";
        previous = now;
        HitProfile direct;
        const std::uint64_t m = Mask(outcome, k);
        for (const ColumnNumbers& c : columns) ++direct.exact[static_cast<std::size_t>(__builtin_popcountll(m & Mask(c.data(), 5)))];
        EXPECT_EQ(p.exact, direct.exact) << "k " << k << " trial " << trial;
        EXPECT_EQ(counts.Profile(outcome, k).exact, direct.exact);
        return true;
      });
      EXPECT_EQ(outcomes, Binomial(n, k)) << k;
    }
  }
}

TEST(SubsetCounts, RequiredNumbersFilterTheOutcomes) {
  SubsetCounts counts;
  ASSERT_TRUE(counts.Add({1, 2, 3, 4, 5}));
  std::vector<std::uint8_t> numbers;
  for (int n = 1; n <= 20; ++n) numbers.push_back(static_cast<std::uint8_t>(n));
  const std::uint8_t fixed[4] = {3, 9, 14, 20};
  for (int f = 0; f <= 4; ++f) {
    const std::uint64_t required = Mask(fixed, f);
    long long seen = 0;
    counts.ForEachOutcome(numbers.data(), 20, 5, required, [&](const std::uint8_t* o, const HitProfile&) {
      EXPECT_EQ(Mask(o, 5) & required, required);
      ++seen;
      return true;
    });
    EXPECT_EQ(seen, Binomial(20 - f, 5 - f)) << f;
  }
  // A visit that says stop ends the walk.
  int visits = 0;
  EXPECT_FALSE(counts.ForEachOutcome(numbers.data(), 20, 2, 0, [&](const std::uint8_t*, const HitProfile&) {
    return ++visits < 3;
  }));
  EXPECT_EQ(visits, 3);
}

TEST(SubsetCounts, DamagedColumnsAreRefusedAndHoldingReadsTheCounts) {
  SubsetCounts counts;
  EXPECT_FALSE(counts.Add({1, 2, 3, 4, 4}));
  EXPECT_FALSE(counts.Add({0, 2, 3, 4, 5}));
  EXPECT_FALSE(counts.Add({1, 2, 3, 4, 56}));
  EXPECT_TRUE(counts.Add({55, 1, 30, 2, 7}));
  EXPECT_TRUE(counts.Add({1, 2, 3, 4, 5}));
  EXPECT_EQ(counts.Columns(), 2);
  const std::uint8_t pair[2] = {1, 2}, triple[3] = {1, 7, 55}, none[1] = {54};
  EXPECT_EQ(counts.Holding(pair, 2), 2);
  EXPECT_EQ(counts.Holding(triple, 3), 1);
  EXPECT_EQ(counts.Holding(none, 1), 0);
  EXPECT_EQ(counts.Holding(nullptr, 0), 2);

  ColumnMatrix store;
  store.Allocate(4);
  store.SetColumn(1, 1, 2, 3, 4, 5);
  store.SetColumn(2, 9, 8, 7, 6, 5);
  store.SetColumn(3, 1, 1, 2, 3, 4);
  counts.Reset();
  EXPECT_TRUE(counts.AddStoreRows(store, 2));
  EXPECT_EQ(counts.Columns(), 2);
  counts.Reset();
  EXPECT_FALSE(counts.AddStoreRows(store, 3));
}

// Every set of 1 to 5 numbers of 1..55 in ascending order, by size.
template <class Visit>
void ForEverySet(int size, Visit&& visit) {
  std::uint8_t set[5];
  const auto walk = [&](auto&& self, int depth, int from) -> void {
    if (depth == size) {
      visit(static_cast<const std::uint8_t*>(set));
      return;
    }
    for (int x = from; x <= 55 - (size - depth - 1); ++x) {
      set[depth] = static_cast<std::uint8_t>(x);
      self(self, depth + 1, x + 1);
    }
  };
  walk(walk, 0, 1);
}

void ExpectSameCounts(const SubsetCounts& built, const SubsetCounts& added) {
  ASSERT_EQ(built.Columns(), added.Columns());
  for (int size = 1; size <= 5; ++size) {
    long long differ = 0;
    ForEverySet(size, [&](const std::uint8_t* set) { differ += built.Holding(set, size) != added.Holding(set, size); });
    EXPECT_EQ(differ, 0) << "sets of " << size;
  }
}

// A large set of columns is counted over the workers, the smaller sets'
// counts following from those of the sets of five: the counts are those of
// the columns counted one by one, repeated and unsorted columns too.
TEST(SubsetCounts, TheBuildOverTheWorkersCountsAsColumnByColumn) {
  std::mt19937 rng(137);
  std::vector<ColumnNumbers> columns;
  for (int i = 0; i < 30000; ++i) columns.push_back(RandomColumn(rng, i % 3 == 0 ? 20 : 55));
  for (int i = 0; i < 500; ++i) columns.push_back(columns[static_cast<std::size_t>(rng() % 1000)]);
  SubsetCounts added;
  for (const ColumnNumbers& c : columns) ASSERT_TRUE(added.Add(c));
  for (int threads : {1, 4}) {
    SubsetCounts built;
    ASSERT_TRUE(built.Add({1, 2, 3, 4, 5}));  // counted before: the build starts afresh
    std::atomic<long long> indexed{0};
    ASSERT_TRUE(built.Build(columns, threads, nullptr, &indexed));
    EXPECT_EQ(indexed.load(), static_cast<long long>(columns.size()));
    ExpectSameCounts(built, added);
  }
  // A damaged column anywhere fails the build.
  columns[23456] = {3, 9, 9, 12, 40};
  SubsetCounts damaged;
  EXPECT_FALSE(damaged.Build(columns, 4));
}

// The walk over the workers visits every outcome once with the profile of
// the walk in order, a required number in or out of the list.
TEST(SubsetCounts, TheSharedWalkVisitsEveryOutcomeOnceWithItsProfile) {
  std::mt19937 rng(55);
  std::vector<ColumnNumbers> columns;
  for (int i = 0; i < 400; ++i) columns.push_back(RandomColumn(rng, 30));
  SubsetCounts counts;
  ASSERT_TRUE(counts.Build(columns, 4));
  std::vector<std::uint8_t> numbers;
  for (int n = 1; n <= 30; ++n)
    if (n % 4 != 0) numbers.push_back(static_cast<std::uint8_t>(n));
  const int n = static_cast<int>(numbers.size());
  const std::uint8_t fixed[3] = {5, 14, 4};  // 4 is not in play
  for (int k = 1; k <= 5; ++k)
    for (int f = 0; f <= 3; ++f) {
      const std::uint64_t required = Mask(fixed, f);
      std::map<std::vector<std::uint8_t>, HitProfile> inOrder;
      counts.ForEachOutcome(numbers.data(), n, k, required, [&](const std::uint8_t* o, const HitProfile& p) {
        inOrder[std::vector<std::uint8_t>(o, o + k)] = p;
        return true;
      });
      using Seen = std::vector<std::pair<std::vector<std::uint8_t>, HitProfile>>;
      std::vector<Seen> seen;
      ASSERT_TRUE(counts.ForEachOutcomeShared(numbers.data(), n, k, required, 4, seen,
                                              [&](Seen& mine, const std::uint8_t* o, const HitProfile& p) {
                                                mine.emplace_back(std::vector<std::uint8_t>(o, o + k), p);
                                                return true;
                                              }));
      std::map<std::vector<std::uint8_t>, HitProfile> shared;
      std::size_t visits = 0;
      for (const Seen& mine : seen)
        for (const auto& [outcome, profile] : mine) {
          shared[outcome] = profile;
          ++visits;
        }
      EXPECT_EQ(visits, inOrder.size()) << "k " << k << " fixed " << f;
      ASSERT_EQ(shared.size(), inOrder.size()) << "k " << k << " fixed " << f;
      for (const auto& [outcome, profile] : inOrder) EXPECT_EQ(shared[outcome].exact, profile.exact);
    }
  // A visit that stops ends the walk.
  std::vector<int> visited;
  EXPECT_FALSE(counts.ForEachOutcomeShared(numbers.data(), n, 5, 0, 4, visited,
                                           [](int& v, const std::uint8_t*, const HitProfile&) { return ++v < 10; }));
}

// The counts of the store's columns are kept for the next analysis while
// the columns stay the same, built again once one changes, and go with the
// system's columns.
TEST(SubsetCounts, TheKeptCountsServeUntilTheColumnsChange) {
  ColumnsState c;
  c.ColumnsStore.Allocate(40000);
  std::mt19937 rng(7);
  for (Long r = 1; r <= 30000; ++r) c.ColumnsStore.Rows()[static_cast<std::size_t>(r)] = RandomColumn(rng, 55);
  std::atomic<bool> stop{false};
  std::atomic<long long> indexed{0};
  const auto first = CountsOfStoreRows(&c.SubsetCountsKept, c.ColumnsStore, 30000, stop, &indexed);
  ASSERT_TRUE(first);
  EXPECT_EQ(indexed.load(), 30000);
  const auto again = CountsOfStoreRows(&c.SubsetCountsKept, c.ColumnsStore, 30000, stop);
  EXPECT_EQ(again.get(), first.get());

  // One number of one column changed: counted again, the new column held.
  ColumnNumbers& changed = c.ColumnsStore.Rows()[17000];
  changed = {1, 2, 3, 4, 5};
  const auto renewed = CountsOfStoreRows(&c.SubsetCountsKept, c.ColumnsStore, 30000, stop);
  ASSERT_TRUE(renewed);
  EXPECT_NE(renewed.get(), first.get());
  const std::uint8_t five[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(renewed->Holding(five, 5), first->Holding(five, 5) + 1);
  // Fewer rows are other columns.
  EXPECT_NE(CountsOfStoreRows(&c.SubsetCountsKept, c.ColumnsStore, 29999, stop).get(), renewed.get());

  // The system's columns go: so do the kept counts.
  const auto kept = CountsOfStoreRows(&c.SubsetCountsKept, c.ColumnsStore, 30000, stop);
  c.EraseWinResults();
  EXPECT_FALSE(c.SubsetCountsKept.counts);
  EXPECT_NE(CountsOfStoreRows(&c.SubsetCountsKept, c.ColumnsStore, 30000, stop).get(), kept.get());
  // A damaged row is told, and nothing is kept for it.
  c.ColumnsStore.Rows()[5] = {1, 1, 2, 3, 4};
  bool damaged = false;
  EXPECT_FALSE(CountsOfStoreRows(&c.SubsetCountsKept, c.ColumnsStore, 30000, stop, nullptr, &damaged));
  EXPECT_TRUE(damaged);
  EXPECT_FALSE(c.SubsetCountsKept.counts);
}

}  // namespace
}  // namespace kvt
