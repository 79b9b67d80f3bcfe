// The subset-count kernel against a direct count of hits.
#include "analysis/subset_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace kvt
