// The subset index, the orthogonal checks and the removal of superfluous
// columns, held against plain scans of the kept rows.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>

#include "development/guarantee_checks.h"
#include "development/overlap_index.h"
#include "scan_reference.h"

namespace kvt {
namespace {

using testing::AllColumns;
using testing::Col;
using testing::Range;

Long LimitOf(Long choice) { return GuaranteeOverlapLimitOf(choice); }

// Five distinct numbers from 1 to maxNumber in rising order: the set drops repeats and sorts, so
// they can be copied straight across. maxNumber has to be at least 5, or the loop never fills the
// set; the callers here pass 8 or more.
Col RandomColumn(std::mt19937& rng, int maxNumber) {
  std::set<int> s;
  while (s.size() < 5) s.insert(static_cast<int>(rng() % static_cast<unsigned>(maxNumber)) + 1);
  Col c{};
  int i = 0;
  for (int n : s) c[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(n);
  return c;
}

TEST(SubsetRank, EverySubsetOfFiftyFiveHasItsOwnRank) {
  // Three checks together make the ranks a one-to-one numbering: each rank lies below
  // SubsetRankCount(k), none comes twice, and the number of subsets walked equals that count. So
  // no rank is left unused either.
  for (int k = 1; k <= 5; ++k) {
    std::vector<bool> seen(SubsetRankCount(k), false);
    std::uint8_t a[5];
    std::uint64_t subsets = 0;
    // Walk every k-subset of 1..55.
    for (int i = 0; i < k; ++i) a[i] = static_cast<std::uint8_t>(i + 1);
    for (;;) {
      const std::uint32_t r = SubsetRank(a, k);
      ASSERT_LT(r, seen.size());
      ASSERT_FALSE(seen[r]);
      seen[r] = true;
      ++subsets;
      // Finds the rightmost position that can still grow; position i can go no higher than 55 - (k
      // - 1 - i). For k = 2, {1, 55} has its last place at 55, so i falls to 0, the 1 becomes 2
      // and the place after it restarts at 3, giving {2, 3}.
      int i = k - 1;
      while (i >= 0 && a[i] == 55 - (k - 1 - i)) --i;
      if (i < 0) break;
      ++a[i];
      for (int j = i + 1; j < k; ++j) a[j] = static_cast<std::uint8_t>(a[j - 1] + 1);
    }
    EXPECT_EQ(subsets, SubsetRankCount(k)) << "k " << k;
  }
  EXPECT_EQ(SubsetRankCount(4), 341055u);
  EXPECT_EQ(SubsetRankCount(5), 3478761u);
}

TEST(SubsetIndexes, AnswerAsAScanOfTheKeptColumns) {
  std::mt19937 rng(11);
  // k = 0 is a real case: two columns always share at least zero numbers, so the answer is row 1
  // as soon as a row exists, and 0 before that.
  for (int k = 0; k <= 5; ++k) {
    SubsetCountIndex counts;
    counts.Reset(k);
    FirstRowIndex first;
    first.Reset(k);
    std::vector<Col> rows{Col{}};
    // A multiset, since the random columns can repeat: taking out one copy must leave the others
    // counted, and a plain set would lose them all.
    std::multiset<Col> present;
    for (int step = 0; step < 400; ++step) {
      const Col c = RandomColumn(rng, 16);
      // First sharing row over the appended rows.
      Long expectFirst = 0;
      for (Long r = 1; r < static_cast<Long>(rows.size()) && expectFirst == 0; ++r)
        if (testing::Common(rows[static_cast<std::size_t>(r)], c) >= k) expectFirst = r;
      // Both queries come before c is added below; asked afterwards, c would find itself and every
      // answer would be yes.
      ASSERT_EQ(first.FirstSharing(c), expectFirst) << "k " << k << " step " << step;
      bool shares = false;
      for (const Col& p : present) shares = shares || testing::Common(p, c) >= k;
      ASSERT_EQ(counts.SharesWith(c), shares) << "k " << k << " step " << step;
      rows.push_back(c);
      first.Add(static_cast<Long>(rows.size()) - 1, c);
      // About one step in three drops a column, from the counting index only; `rows` is never
      // shortened. Remove reads through the iterator and therefore has to precede the erase.
      if (!present.empty() && rng() % 3 == 0) {
        auto it = present.begin();
        std::advance(it, rng() % present.size());
        counts.Remove(*it);
        present.erase(it);
      }
      counts.Add(c);
      present.insert(c);
    }
  }
}

// One index through several runs, each of other rows and other k: a run
// never finds the rows of the one before it.
TEST(SubsetIndexes, FirstRowsOfARunAreItsOwn) {
  std::mt19937 rng(23);
  FirstRowIndex first;
  // 4 and 5 come back after other sizes, so entries left behind by an earlier run of the same k
  // would show up as wrong first rows.
  for (const int k : {4, 5, 4, 3, 5, 2}) {
    first.Reset(k);
    std::vector<Col> rows{Col{}};
    for (int step = 0; step < 300; ++step) {
      const Col c = RandomColumn(rng, 14);
      Long expectFirst = 0;
      for (Long r = 1; r < static_cast<Long>(rows.size()) && expectFirst == 0; ++r)
        if (testing::Common(rows[static_cast<std::size_t>(r)], c) >= k) expectFirst = r;
      ASSERT_EQ(first.FirstSharing(c), expectFirst) << "k " << k << " step " << step;
      if (rng() % 2 == 0) {
        rows.push_back(c);
        first.Add(static_cast<Long>(rows.size()) - 1, c);
      }
    }
  }
}

TEST(StoreRowsBySubset, HandsOutEachNearRowFromTheGivenRowOn) {
  std::mt19937 rng(5);
  ColumnMatrix store;
  store.Allocate(3000);
  for (Long r = 1; r <= 3000; ++r) store.Rows()[static_cast<std::size_t>(r)] = RandomColumn(rng, 20);
  for (int k = 1; k <= 4; ++k) {
    StoreRowsBySubset index;
    index.Build(store, 2500, k);
    // Rows already handed out for this k. A near row must appear the first time a query reaches
    // it; afterwards a query may leave it out, so only rows not yet taken are demanded.
    std::vector<bool> taken(3001, false);
    Long from = 1;
    for (int step = 0; step < 200; ++step) {
      from += static_cast<Long>(rng() % 20);
      const Col c = RandomColumn(rng, 20);
      std::set<Long> got;
      index.TakeSharing(c, from, 2500, [&](Long r) { got.insert(r); });
      for (Long r = from; r <= 2500; ++r) {
        const bool near = testing::Common(store.Rows()[static_cast<std::size_t>(r)], c) >= k;
        if (near && !taken[static_cast<std::size_t>(r)]) {
          ASSERT_TRUE(got.count(r)) << "k " << k << " row " << r;
        }
        if (got.count(r)) {
          ASSERT_TRUE(near);
          taken[static_cast<std::size_t>(r)] = true;
        }
      }
      for (Long r : got) ASSERT_GE(r, from);
    }
  }
}

TEST(GuaranteeChecks, SubsetSizeOfEachChoice) {
  const int expected[11] = {0, 4, 3, 2, 4, 4, 4, 3, 3, 2, 0};
  for (Long choice = 0; choice <= 10; ++choice)
    EXPECT_EQ(GuaranteeSubsetSize(choice), expected[choice]) << choice;
}

TEST(GuaranteeChecks, NewAndSurplusChecksAnswerAsTheScan) {
  std::mt19937 rng(27);
  for (Long choice = 1; choice <= 9; ++choice) {
    const int s = GuaranteeSubsetSize(choice);
    const Long limit = LimitOf(choice);
    for (int trial = 0; trial < 30; ++trial) {
      const int maxNumber = 8 + static_cast<int>(rng() % 10);
      const long n = static_cast<long>(rng() % 40);
      std::vector<Col> rows{Col{}};
      for (long i = 0; i < n; ++i) rows.push_back(RandomColumn(rng, maxNumber));
      ColumnMatrix store;
      store.Allocate(n + 1);
      for (long r = 1; r <= n; ++r) store.Rows()[static_cast<std::size_t>(r)] = rows[static_cast<std::size_t>(r)];
      GuaranteeIndex index;
      index.Build(store, n, s, limit);
      for (int q = 0; q < 20; ++q) {
        const Col c = RandomColumn(rng, maxNumber);
        const int expect = testing::CoverageScan(rows, n, c, s, limit, 0, false);
        const int got = s == 4 ? CheckNewColumnQuads(index, c)
                        : s == 3 ? CheckNewColumnTriples(index, c)
                                 : CheckNewColumnPairs(index, c);
        ASSERT_EQ(got, expect) << "choice " << choice;
      }
      for (long r = 1; r <= n; ++r) {
        // Row r is itself counted in the index, so its own subsets alone must not make it surplus.
        // The scan is told r for the same reason, where the query above passes 0.
        const int expect = testing::CoverageScan(rows, n, rows[static_cast<std::size_t>(r)], s, limit, r, true);
        const int got = s == 4 ? CheckSurplusColumnQuads(index, store, r)
                        : s == 3 ? CheckSurplusColumnTriples(index, store, r)
                                 : CheckSurplusColumnPairs(index, store, r);
        ASSERT_EQ(got, expect) << "choice " << choice << " row " << r;
      }
    }
  }
}

TEST(GuaranteeChecks, TableCases) {
  ColumnMatrix store;
  store.Allocate(10);
  const Col kept{1, 2, 3, 4, 5};
  store.Rows()[1] = kept;
  GuaranteeIndex quads;
  quads.Build(store, 0, 4, 3);
  // An empty store keeps every column.
  EXPECT_EQ(CheckNewColumnQuads(quads, kept), 0);
  quads.Build(store, 1, 4, 3);
  // A column equal to a kept one adds nothing.
  EXPECT_EQ(CheckNewColumnQuads(quads, kept), 1);
  // {1, 2, 3, 6} shares only three numbers with the kept column, which does not exceed the limit
  // of 3, so one quad stays uncovered and the answer is 0. A quad counts as covered only when it
  // shares more than the limit.
  EXPECT_EQ(CheckNewColumnQuads(quads, Col{1, 2, 3, 4, 6}), 0);
  // Limit 0: one shared number of every subset covers it.
  GuaranteeIndex pairsAny;
  pairsAny.Build(store, 1, 2, 0);
  EXPECT_EQ(CheckNewColumnPairs(pairsAny, Col{1, 6, 7, 8, 9}), 0);  // {6,7} uncovered
  // With these two rows each pair of {1, 6, 7, 8, 9} touches a row: 1 is in row 1, 6 in row 2, 7
  // and 8 in row 3. 9 is in none, but each pair with 9 has one of the other four beside it.
  store.Rows()[2] = Col{6, 10, 11, 12, 13};
  store.Rows()[3] = Col{7, 8, 14, 15, 16};
  pairsAny.Build(store, 3, 2, 0);
  EXPECT_EQ(CheckNewColumnPairs(pairsAny, Col{1, 6, 7, 8, 9}), 1);
  // Any other choice's limit 4 is never passed.
  GuaranteeIndex never;
  never.Build(store, 3, 4, 4);
  EXPECT_EQ(CheckNewColumnQuads(never, kept), 0);
}

// The orthogonal path of a run over every column of `numbers`, then the
// removal of superfluous columns.
struct OrthogonalRun {
  ColumnsState c;
  Long enumerated = 0;
  Long keptBeforeRemoval = 0;
  // Walks the columns in order and keeps one only if the check finds a subset that the earlier
  // ones leave uncovered. Each kept column goes to the store and to the index in the same step, or
  // later answers would rest on other rows.
  explicit OrthogonalRun(Long choice, const std::vector<int>& numbers) {
    c.StoreCapacity = 5000;
    c.ColumnsStore.Allocate(c.StoreCapacity);
    const int s = GuaranteeSubsetSize(choice);
    GuaranteeIndex index;
    index.Build(c.ColumnsStore, 0, s, LimitOf(choice));
    for (const Col& col : AllColumns(numbers)) {
      ++enumerated;
      ++c.PassedColumnCount;
      const int answer = s == 4 ? CheckNewColumnQuads(index, col)
                         : s == 3 ? CheckNewColumnTriples(index, col)
                                  : CheckNewColumnPairs(index, col);
      if (answer != 0) continue;
      ++c.FinalColumnCount;
      c.ColumnsStore.Rows()[static_cast<std::size_t>(++c.StoredColumnCount)] = col;
      index.Add(col);
    }
    keptBeforeRemoval = c.StoredColumnCount;
    std::atomic<bool> stop{false};
    SurplusRemovalRun run;
    run.OrthogonalChoice = choice;
    run.GuaranteeOverlapLimit = LimitOf(choice);
    run.EnumeratedColumnCount = &enumerated;
    run.StopRequest = &stop;
    EXPECT_TRUE(EliminaColonneInPiu(c, run));
  }
};

TEST(GuaranteeChecks, OrthogonalRunsOverOneToTen) {
  struct Case {
    Long choice;
    Long kept;
    Long afterRemoval;
  };
  // Ten numbers give 252 columns. Choices 1 and 5 both work with quads, yet keep 126 and 3: the
  // difference comes from their overlap limits alone. Removal takes nothing away in these runs,
  // and PassedColumnCount keeps the full 252.
  for (const Case& k : {Case{3, 21, 21}, Case{2, 56, 56}, Case{1, 126, 126}, Case{5, 3, 3}}) {
    OrthogonalRun run(k.choice, Range(1, 10));
    EXPECT_EQ(run.keptBeforeRemoval, k.kept) << "choice " << k.choice;
    EXPECT_EQ(run.c.StoredColumnCount, k.afterRemoval) << "choice " << k.choice;
    EXPECT_EQ(run.c.FinalColumnCount, k.afterRemoval) << "choice " << k.choice;
    EXPECT_EQ(run.c.PassedColumnCount, 252);
  }
}

TEST(GuaranteeChecks, RunCoverageFollowsTheStoreAsTheScan) {
  std::mt19937 rng(4);
  for (Long choice = 1; choice <= 9; ++choice) {
    ColumnMatrix store;
    store.Allocate(400);
    std::vector<Col> rows{Col{}};
    Long stored = 0;
    // One object serves a whole choice and is told nothing but the store and its row count at each
    // query, so it has to pick up newly stored rows by itself.
    RunCoverage coverage;
    for (int i = 0; i < 600; ++i) {
      const Col c = RandomColumn(rng, 14);
      const bool covered = coverage.EverySubsetCovered(choice, LimitOf(choice), c, store, stored);
      ASSERT_EQ(covered, testing::CoverageScan(rows, stored, c, GuaranteeSubsetSize(choice), LimitOf(choice), 0,
                                               false) == 1)
          << "choice " << choice << " column " << i;
      if (!covered && stored < 400) {
        store.Rows()[static_cast<std::size_t>(++stored)] = c;
        rows.push_back(c);
      }
      if (i == 300) {  // a new run: the store emptied
        // The old rows stay in the store's memory; the lower count is the only sign of the new
        // run. resize(1) keeps the filler row 0 of the reference.
        stored = 0;
        rows.resize(1);
      }
    }
  }
}

TEST(EliminaColonneInPiu, RemovesAsTheScanDoes) {
  std::mt19937 rng(99);
  for (Long choice = 1; choice <= 3; ++choice) {
    for (int trial = 0; trial < 40; ++trial) {
      const long n = 1 + static_cast<long>(rng() % 60);
      std::vector<Col> rows{Col{}};
      for (long i = 0; i < n; ++i) {
        // Some twins among the rows.
        if (i > 0 && rng() % 6 == 0) rows.push_back(rows[1 + rng() % static_cast<unsigned>(i)]);
        else rows.push_back(RandomColumn(rng, 9 + static_cast<int>(rng() % 6)));
      }
      ColumnsState c;
      c.StoreCapacity = 100;
      c.ColumnsStore.Allocate(100);
      for (long r = 1; r <= n; ++r) c.ColumnsStore.Rows()[static_cast<std::size_t>(r)] = rows[static_cast<std::size_t>(r)];
      c.StoredColumnCount = n;
      c.FinalColumnCount = n;
      long final = n;
      // The scan changes `rows` and `final` in place, so the store must be filled before it. The
      // loop below then compares row by row, so the order that removal leaves counts too, not just
      // the totals.
      const long stored = testing::EliminateScan(rows, n, GuaranteeSubsetSize(choice), LimitOf(choice), final);
      SurplusRemovalRun run;
      run.OrthogonalChoice = choice;
      run.GuaranteeOverlapLimit = LimitOf(choice);
      ASSERT_TRUE(EliminaColonneInPiu(c, run));
      ASSERT_EQ(c.StoredColumnCount, stored);
      ASSERT_EQ(c.FinalColumnCount, final);
      for (long r = 1; r <= stored; ++r)
        ASSERT_EQ(c.ColumnsStore.Rows()[static_cast<std::size_t>(r)], rows[static_cast<std::size_t>(r)]) << r;
    }
  }
}

TEST(EliminaColonneInPiu, TwinExaminedFirstGoesAndOtherChoicesLeaveTheStore) {
  ColumnsState c;
  c.ColumnsStore.Allocate(10);
  c.ColumnsStore.Rows()[1] = Col{1, 2, 3, 4, 5};
  c.ColumnsStore.Rows()[2] = Col{6, 7, 8, 9, 10};
  c.ColumnsStore.Rows()[3] = Col{1, 2, 3, 4, 5};
  c.StoredColumnCount = 3;
  c.FinalColumnCount = 3;
  Long enumerated = 0;
  SurplusRemovalRun run;
  run.EnumeratedColumnCount = &enumerated;
  for (Long choice : {0, 4, 5, 9}) {
    run.OrthogonalChoice = choice;
    run.GuaranteeOverlapLimit = LimitOf(choice);
    EXPECT_TRUE(EliminaColonneInPiu(c, run));
    EXPECT_EQ(c.StoredColumnCount, 3);
    EXPECT_EQ(c.FinalColumnCount, 3);
    EXPECT_EQ(enumerated, 3);  // set once, from the store
  }
  run.OrthogonalChoice = 1;
  run.GuaranteeOverlapLimit = 3;
  EXPECT_TRUE(EliminaColonneInPiu(c, run));
  // Row 1 went; the last row moved into its place.
  EXPECT_EQ(c.StoredColumnCount, 2);
  EXPECT_EQ(c.FinalColumnCount, 2);
  // Shifting the rows down would have put {6, 7, 8, 9, 10} in row 1. The moved row has lost its
  // twin by now and therefore stays.
  EXPECT_EQ(c.ColumnsStore.Rows()[1], (Col{1, 2, 3, 4, 5}));
  EXPECT_EQ(c.ColumnsStore.Rows()[2], (Col{6, 7, 8, 9, 10}));
}

TEST(EliminaColonneInPiu, StopSeenAfterFiftyOneRowsLeavesTheMarks) {
  ColumnsState c;
  c.ColumnsStore.Allocate(200);
  for (Long r = 1; r <= 120; ++r) c.ColumnsStore.Rows()[static_cast<std::size_t>(r)] = Col{1, 2, 3, 4, 5};
  c.StoredColumnCount = 120;
  c.FinalColumnCount = 120;
  std::atomic<bool> stop{false};
  int ticks = 0;
  SurplusRemovalRun run;
  run.OrthogonalChoice = 1;
  run.GuaranteeOverlapLimit = 3;
  run.StopRequest = &stop;
  run.ShowRunProgress = [&] {
    ++ticks;
    stop = true;
  };
  EXPECT_FALSE(EliminaColonneInPiu(c, run));
  EXPECT_EQ(ticks, 1);
  // 51 rows examined, each a twin of later rows: all marked, none moved.
  EXPECT_EQ(c.FinalColumnCount, 120 - 51);
  EXPECT_EQ(c.StoredColumnCount, 120);
  // A first number of 0 is the mark of a removed row. FinalColumnCount falls with each mark, from
  // 120 to 69, while StoredColumnCount falls only when rows are moved, so after a stop the two
  // differ.
  EXPECT_EQ(c.ColumnsStore.Rows()[51][0], 0);
  EXPECT_EQ(c.ColumnsStore.Rows()[52][0], 1);
}

}  // namespace
}  // namespace kvt
